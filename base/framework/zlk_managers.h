// The framework's general services: singletons keyed by class name, named caches, class
// factories with their class-reference entries, and the two factory singletons (shared context
// objects and composite strategies).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/framework/zlk_class.h"

namespace zlk {

// --- Singletons

// Asking for the instance of a singleton class yields the one instance registered under the
// class name (letter case ignored): the first request makes it, registers it and calls Init.
// Instances live to the end of the program; callers never free them.
class TzlkSingleton : public TObject {
  ZLK_CLASS(TzlkSingleton)

 public:
  template <class T>
  static T& Instance() {
    static_assert(std::is_base_of_v<TzlkSingleton, T>);
    const std::string& name = T::StaticClass().Name();
    if (TzlkSingleton* found = Find(name)) return dynamic_cast<T&>(*found);
    auto made = std::make_unique<T>();
    T& result = *made;
    Register(name, std::move(made));
    static_cast<TzlkSingleton&>(result).Init();
    return result;
  }
  // Set when the registry releases the instance at program end.
  bool Released() const { return released_; }

 protected:
  // Called once, right after the one instance is made.
  virtual void Init() {}

 private:
  friend class SingletonRegistry;
  static TzlkSingleton* Find(const std::string& name);
  static void Register(const std::string& name, std::unique_ptr<TzlkSingleton> instance);
  bool released_ = false;
};

// Name -> owned object, kept sorted by name with letter case ignored (the class library's
// sorted string list, case-insensitive).
class NameList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Name(int index) const { return items_.at(index).first; }
  TObject* Object(int index) const { return items_.at(index).second.get(); }
  int IndexOf(const std::string& name) const;
  // Inserts at the sorted place; returns the index.
  int Add(std::string name, std::unique_ptr<TObject> object);
  std::unique_ptr<TObject> Take(int index);

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TObject>>> items_;
};

// What a cache hands out: an entry it keeps (owned is empty), or a new instance that the caller
// owns (owned holds it).
struct CacheResult {
  TObject* object = nullptr;
  std::unique_ptr<TObject> owned;
  explicit operator bool() const { return object != nullptr; }
};

// The object a context flyweight hands out for a name: its name, the class of its items and a
// kind number.
class CompositeContext : public TzlkObjectAbstract {
  ZLK_CLASS(CompositeContext)

 public:
  virtual std::string ContextName() const = 0;
  virtual const ClassInfo* ItemClass() const = 0;
  virtual int ContextKind() const = 0;
};

// --- Managers, caches and factories

class TzlkManagerBase : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkManagerBase)

 protected:
  // The set-up hook of the managers. Caches and factories make their lists as members, since
  // C++ does not dispatch virtual calls from a base constructor; nothing else is left for it.
  virtual void Init() {}
};

class TzlkCacheAbstract : public TzlkManagerBase {
  ZLK_CLASS(TzlkCacheAbstract)

 public:
  ~TzlkCacheAbstract() override;

  // The entry kept under the normalised name, else whatever CreateEntry makes.
  zlk::CacheResult Get(const std::string& name, int id = 0, bool raise = true,
                       void* data = nullptr);
  int IndexOfName(const std::string& name) const { return GetList().IndexOf(NormalizeName(name)); }
  bool IsRegistered(const std::string& name) const { return IndexOfName(name) != -1; }
  // Takes entry `index` out of the cached entries; frees it when `free`, else hands it back.
  std::unique_ptr<TObject> RemoveAt(int index, bool free);
  void ClearEntries();
  const zlk::NameList& Entries() const { return entries_; }

 protected:
  virtual std::string NormalizeName(const std::string& name) const { return name; }
  virtual zlk::CacheResult CreateEntry(const std::string& name, int id, bool raise, void* data);
  virtual const zlk::NameList& GetList() const { return entries_; }
  // The index of the id as decimal text in GetList.
  virtual int IndexOfId(int id) const;

  zlk::NameList entries_;
};

// A registered class: owned data, cache flag, class, id and name.
class TzlkClassRefAbstract : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkClassRefAbstract)

 public:
  TzlkClassRefAbstract(std::string name, int id, const zlk::ClassInfo& cls, bool cache,
                       std::unique_ptr<TObject> data)
      : data_(std::move(data)), cache_(cache), class_(&cls), id_(id), name_(std::move(name)) {}

  // A new instance of the class; `owner` is meant for components and ignored by the others.
  virtual std::unique_ptr<TObject> CreateInstance(intptr_t owner) const = 0;

  TObject* Data() const { return data_.get(); }
  bool Cache() const { return cache_; }
  const zlk::ClassInfo& Class() const { return *class_; }
  int Id() const { return id_; }
  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<TObject> data_;
  bool cache_;
  const zlk::ClassInfo* class_;
  int id_;
  std::string name_;
};

// Composites: made through their set-up with no owner and an empty context name.
class TzlkClassRefComposite : public TzlkClassRefAbstract {
  ZLK_CLASS(TzlkClassRefComposite)

 public:
  using TzlkClassRefAbstract::TzlkClassRefAbstract;
  std::unique_ptr<TObject> CreateInstance(intptr_t owner) const override;
};

// Any other class: made by its plain constructor.
class TzlkClassRefObject : public TzlkClassRefAbstract {
  ZLK_CLASS(TzlkClassRefObject)

 public:
  using TzlkClassRefAbstract::TzlkClassRefAbstract;
  std::unique_ptr<TObject> CreateInstance(intptr_t owner) const override;
};

class TzlkFactoryAbstract : public TzlkCacheAbstract {
  ZLK_CLASS(TzlkFactoryAbstract)

 public:
  ~TzlkFactoryAbstract() override;

  // Raises "Registering a duplicate RefName <...>" / "Registering a duplicate RefId <...>".
  virtual void Register(const std::string& name, int id, const zlk::ClassInfo& cls, bool cache,
                        std::unique_ptr<TObject> data = nullptr);
  // Frees the class reference and the cached instance of the name; nothing when absent.
  void Unregister(const std::string& name);
  void CheckUnique(const std::string& name, int id) const;
  // Raises "Request for invalid ClassName <...> in factory <...>" when `raise` is set.
  TzlkClassRefAbstract* FindRef(const std::string& name, bool raise) const;
  const zlk::NameList& ClassRefs() const { return class_refs_; }

 protected:
  zlk::CacheResult CreateEntry(const std::string& name, int id, bool raise, void* data) override;
  const zlk::NameList& GetList() const override { return class_refs_; }
  int IndexOfId(int id) const override;
  virtual std::unique_ptr<TObject> CreateInstance(const TzlkClassRefAbstract& ref, intptr_t owner);
  zlk::CacheResult CreateFromRef(const TzlkClassRefAbstract& ref, const std::string& name, int id,
                                 void* data);

 private:
  zlk::NameList class_refs_;
};

// Shared context objects by name. Contexts are meant to be registered with the cache flag; an
// instance made without it is not kept and not handed out.
class TzlkContextFlyweight : public TzlkFactoryAbstract {
  ZLK_CLASS(TzlkContextFlyweight)

 public:
  zlk::CompositeContext* GetContextObject(const std::string& name);
};
TzlkContextFlyweight& ContextFlyweight();

// Composite strategies by name.
class TzlkFacStrategy : public TzlkFactoryAbstract {
  ZLK_CLASS(TzlkFacStrategy)

 public:
  zlk::CacheResult GetStrategy(const std::string& name, int id = 0, void* data = nullptr);
};
TzlkFacStrategy& FacStrategy();

}  // namespace zlk
