/*
 * Keeps objects by name and builds them on demand from registered classes. A lookup enters through
 * TzlkCacheAbstract::Get: a hit in entries_ is returned at once, while a miss goes to CreateEntry,
 * which in a factory finds the class reference of that name, builds an instance and stores it in
 * entries_ if the reference asks for caching. The result carries ownership only for an instance
 * that was not cached, so the caller must hold it while using the object. Classes must be
 * registered before they are requested. Singletons live apart, in a registry that lasts until
 * program end.
 */
#include "base/framework/zlk_managers.h"

#include <algorithm>

#include "base/framework/zlk_composite.h"

namespace zlk {

// --- Singletons

// Class name -> instance, unsorted, looked up with letter case ignored. Frees the instances at
// program end.
class SingletonRegistry {
 public:
  static SingletonRegistry& Get() {
    static SingletonRegistry registry;
    return registry;
  }
  ~SingletonRegistry() {
    // Every instance is marked before the first one is destroyed, so no destructor can meet
    // another registered instance still unmarked. Destruction then runs from the last added to the
    // first, so a singleton's destructor can still reach those registered before it.
    for (auto& [name, instance] : items_) instance->released_ = true;
    while (!items_.empty()) items_.pop_back();
  }
  TzlkSingleton* Find(const std::string& name) const {
    for (const auto& [n, instance] : items_) {
      if (zlk::SameName(n, name)) return instance.get();
    }
    return nullptr;
  }
  // Makes no test for duplicates: of two entries with the same name, Find returns the one added
  // first.
  void Add(const std::string& name, std::unique_ptr<TzlkSingleton> instance) {
    items_.emplace_back(name, std::move(instance));
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TzlkSingleton>>> items_;
};

const zlk::ClassInfo& TzlkSingleton::StaticClass() {
  // The local static is built on the first call, and the parent's StaticClass() in its arguments
  // completes the parent first, so static initialisation order between source files does not
  // matter.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkSingleton>("TzlkSingleton", &TObject::StaticClass()));
  return info;
}

TzlkSingleton* TzlkSingleton::Find(const std::string& name) {
  return SingletonRegistry::Get().Find(name);
}

void TzlkSingleton::Register(const std::string& name, std::unique_ptr<TzlkSingleton> instance) {
  SingletonRegistry::Get().Add(name, std::move(instance));
}

// --- Name lists

int NameList::IndexOf(const std::string& name) const {
  auto it = std::lower_bound(
      items_.begin(), items_.end(), name,
      [](const auto& item, const auto& n) { return CompareNames(item.first, n) < 0; });
  // lower_bound gives the insertion point even when the name is absent, so the match must still be
  // confirmed.
  if (it == items_.end() || !SameName(it->first, name)) return -1;
  return static_cast<int>(it - items_.begin());
}

// Keeps the list sorted, which the binary searches depend on. An equal name goes behind those
// present: adding "b" to a, b, c returns 2, while IndexOf("b") still gives 1. Indexes at or after
// the new position shift by one.
int NameList::Add(std::string name, std::unique_ptr<TObject> object) {
  auto it = std::upper_bound(
      items_.begin(), items_.end(), name,
      [](const auto& n, const auto& item) { return CompareNames(n, item.first) < 0; });
  it = items_.emplace(it, std::move(name), std::move(object));
  return static_cast<int>(it - items_.begin());
}

// Hands ownership to the caller. The object is moved out first, so the erase destroys only an
// empty pointer and the entry is gone before the object can be freed.
std::unique_ptr<TObject> NameList::Take(int index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  std::unique_ptr<TObject> object = std::move(items_[static_cast<size_t>(index)].second);
  items_.erase(items_.begin() + index);
  return object;
}

const ClassInfo& CompositeContext::StaticClass() {
  static const ClassInfo info(
      ClassBuilder<CompositeContext>("CompositeContext", &TzlkObjectAbstract::StaticClass()));
  return info;
}

// --- Managers

const zlk::ClassInfo& TzlkManagerBase::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkManagerBase>("TzlkManagerBase", &TzlkObjectAbstract::StaticClass()));
  return info;
}

// --- Caches

const zlk::ClassInfo& TzlkCacheAbstract::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkCacheAbstract>("TzlkCacheAbstract", &TzlkManagerBase::StaticClass()));
  return info;
}

TzlkCacheAbstract::~TzlkCacheAbstract() { ClearEntries(); }

// On a hit the id, raise and data arguments play no part, and the cache remains the owner of the
// object.
zlk::CacheResult TzlkCacheAbstract::Get(const std::string& name, int id, bool raise, void* data) {
  const std::string key = NormalizeName(name);
  const int index = entries_.IndexOf(key);
  if (index >= 0) return {entries_.Object(index), nullptr};
  return CreateEntry(key, id, raise, data);
}

// With free set the object is destroyed here and the result is null; otherwise the caller receives
// it.
std::unique_ptr<TObject> TzlkCacheAbstract::RemoveAt(int index, bool free) {
  std::unique_ptr<TObject> entry = entries_.Take(index);
  if (free) entry.reset();
  return entry;
}

void TzlkCacheAbstract::ClearEntries() {
  while (entries_.Count() > 0) entries_.Take(entries_.Count() - 1).reset();
}

zlk::CacheResult TzlkCacheAbstract::CreateEntry(const std::string&, int, bool, void*) { return {}; }

int TzlkCacheAbstract::IndexOfId(int id) const { return GetList().IndexOf(std::to_string(id)); }

// --- Class references

const zlk::ClassInfo& TzlkClassRefAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkClassRefAbstract>(
      "TzlkClassRefAbstract", &TzlkObjectAbstract::StaticClass()));
  return info;
}

const zlk::ClassInfo& TzlkClassRefComposite::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkClassRefComposite>(
      "TzlkClassRefComposite", &TzlkClassRefAbstract::StaticClass()));
  return info;
}

std::unique_ptr<TObject> TzlkClassRefComposite::CreateInstance(intptr_t) const {
  return TZlkCompositeAbstract::CreateComposite(Class(), nullptr, "");
}

const zlk::ClassInfo& TzlkClassRefObject::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkClassRefObject>(
      "TzlkClassRefObject", &TzlkClassRefAbstract::StaticClass()));
  return info;
}

std::unique_ptr<TObject> TzlkClassRefObject::CreateInstance(intptr_t) const {
  return Class().Construct();
}

// --- Factories

const zlk::ClassInfo& TzlkFactoryAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkFactoryAbstract>(
      "TzlkFactoryAbstract", &TzlkCacheAbstract::StaticClass()));
  return info;
}

// Runs before the base destructor, so the class references are freed while cached instances still
// exist; those follow in ClearEntries.
TzlkFactoryAbstract::~TzlkFactoryAbstract() {
  while (class_refs_.Count() > 0) class_refs_.Take(class_refs_.Count() - 1).reset();
}

void TzlkFactoryAbstract::Register(const std::string& name, int id, const zlk::ClassInfo& cls,
                                   bool cache, std::unique_ptr<TObject> data) {
  // Checked before anything is built or added, so a refused registration leaves the list
  // unchanged.
  CheckUnique(name, id);
  std::unique_ptr<TzlkClassRefAbstract> ref;
  if (cls.IsComposite()) {
    ref = std::make_unique<TzlkClassRefComposite>(name, id, cls, cache, std::move(data));
  } else {
    ref = std::make_unique<TzlkClassRefObject>(name, id, cls, cache, std::move(data));
  }
  class_refs_.Add(name, std::move(ref));
}

void TzlkFactoryAbstract::Unregister(const std::string& name) {
  const int ref = class_refs_.IndexOf(name);
  if (ref >= 0) class_refs_.Take(ref).reset();
  const int entry = entries_.IndexOf(NormalizeName(name));
  // The cached instance must go too, because Get looks in entries_ first and would keep returning
  // it. Pointers obtained earlier to that instance end here.
  if (entry >= 0) RemoveAt(entry, true);
}

void TzlkFactoryAbstract::CheckUnique(const std::string& name, int id) const {
  if (IsRegistered(name)) {
    throw rtl::Exception("Registering a duplicate RefName <" + name + " (" + std::to_string(id) +
                         ")>");
  }
  // Zero and negative ids mean "no id" and may repeat: two names can both use 0, but a second
  // class with id 7 is refused.
  if (id > 0 && IndexOfId(id) != -1) {
    throw rtl::Exception("Registering a duplicate RefId <" + std::to_string(id) + " (" + name +
                         ")>");
  }
}

TzlkClassRefAbstract* TzlkFactoryAbstract::FindRef(const std::string& name, bool raise) const {
  const int index = class_refs_.IndexOf(name);
  if (index < 0) {
    if (raise) {
      throw rtl::Exception("Request for invalid ClassName <" + name + "> in factory <" +
                           ClassName() + ">");
    }
    return nullptr;
  }
  return static_cast<TzlkClassRefAbstract*>(class_refs_.Object(index));
}

// Scans linearly because class_refs_ is sorted by name, not id. The index returned refers to
// class_refs_, not to entries_.
int TzlkFactoryAbstract::IndexOfId(int id) const {
  if (id <= 0) return -1;
  for (int i = 0; i < class_refs_.Count(); ++i) {
    if (static_cast<TzlkClassRefAbstract*>(class_refs_.Object(i))->Id() == id) return i;
  }
  return -1;
}

zlk::CacheResult TzlkFactoryAbstract::CreateEntry(const std::string& name, int id, bool raise,
                                                  void* data) {
  TzlkClassRefAbstract* ref = FindRef(name, raise);
  // Reached with null only when raise is false; the caller then gets an empty result instead of an
  // exception.
  if (ref == nullptr) return {};
  return CreateFromRef(*ref, name, id, data);
}

std::unique_ptr<TObject> TzlkFactoryAbstract::CreateInstance(const TzlkClassRefAbstract& ref,
                                                             intptr_t owner) {
  return ref.CreateInstance(owner);
}

zlk::CacheResult TzlkFactoryAbstract::CreateFromRef(const TzlkClassRefAbstract& ref,
                                                    const std::string& name, int id, void*) {
  std::unique_ptr<TObject> instance = CreateInstance(ref, id);
  if (!instance) return {};
  // Taken before the move below, which leaves instance empty.
  TObject* object = instance.get();
  if (ref.Cache()) {
    entries_.Add(NormalizeName(name), std::move(instance));
    return {object, nullptr};
  }
  return {object, std::move(instance)};
}

// --- Context flyweight and strategy factory

const zlk::ClassInfo& TzlkContextFlyweight::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkContextFlyweight>(
      "TzlkContextFlyweight", &TzlkFactoryAbstract::StaticClass()));
  return info;
}

zlk::CompositeContext* TzlkContextFlyweight::GetContextObject(const std::string& name) {
  // Tested first because Get is called with raise set and would throw for an unknown name, whereas
  // this method answers null.
  if (!IsRegistered(name)) return nullptr;
  zlk::CacheResult r = Get(name, 0, true, nullptr);
  // A bare pointer can be returned only if the cache owns the object; an uncached one would be
  // destroyed on return.
  if (r.owned) return nullptr;  // not shared: dropped with r
  return dynamic_cast<zlk::CompositeContext*>(r.object);
}

TzlkContextFlyweight& ContextFlyweight() {
  static TzlkContextFlyweight flyweight;
  return flyweight;
}

const zlk::ClassInfo& TzlkFacStrategy::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkFacStrategy>("TzlkFacStrategy", &TzlkFactoryAbstract::StaticClass()));
  return info;
}

// An unregistered name with no cached entry raises an exception. For a class registered without
// caching, each call builds a new object that lives only as long as the result's ownership is
// held.
zlk::CacheResult TzlkFacStrategy::GetStrategy(const std::string& name, int id, void* data) {
  return Get(name, id, true, data);
}

TzlkFacStrategy& FacStrategy() {
  static TzlkFacStrategy factory;
  return factory;
}

}  // namespace zlk
