// Composite objects: the object model under every persistent object of the input component.
//
// Ownership goes through referrers. Every composite keeps the containers that hold it: its owner
// and every list that added or inserted it. A list frees a child it deletes only when no other
// container holds it; a composite being freed takes itself out of every list that still holds
// it. Parts held by a property (fields of derived classes) are owned by the holder through
// std::unique_ptr and set with ReplacePart.
//
// Construction has two phases: the C++ constructor makes the plain object, then the virtual
// set-up Create(owner, context name) runs (it ends with InitFields, where derived classes make
// their parts). NewComposite<T>, CreateComposite and the class factories do both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_class.h"
#include "base/framework/zlk_managers.h"
#include "base/framework/zlk_observer.h"

namespace zlk {

class TZlkCompositeAbstract;
class TZlkCompositeLeaf;
class TZlkCompositeList;
class TZlkCompositeVisitorAbstract;

using TZlkLeafEvent = std::function<void(TZlkCompositeAbstract* composite)>;
using TZlkBeforeVisitEvent = std::function<void(TZlkCompositeAbstract* composite, bool& proceed)>;
using TZlkCompareEvent = std::function<int(TZlkCompositeAbstract* a, TZlkCompositeAbstract* b)>;

class TZlkCompositeAbstract : public TPersistent {
  ZLK_CLASS(TZlkCompositeAbstract)

 public:
  TZlkCompositeAbstract() = default;
  ~TZlkCompositeAbstract() override;

  // Both phases of construction for any composite class. Raises for an abstract class and for a
  // class that has no class record of its own.
  static std::unique_ptr<TZlkCompositeAbstract> CreateComposite(const zlk::ClassInfo& cls,
                                                                TZlkCompositeAbstract* owner,
                                                                const std::string& context_name);
  // As CreateComposite, then the state becomes 1 (a blank new item).
  static std::unique_ptr<TZlkCompositeAbstract> CreateBlank(const zlk::ClassInfo& cls,
                                                            TZlkCompositeAbstract* owner,
                                                            const std::string& context_name);

  // The set-up phase of construction ("virtual constructor"); called once by the factories.
  // Overrides call the inherited one first.
  virtual void Create(TZlkCompositeAbstract* owner, const std::string& context_name);

  TZlkCompositeAbstract* AsComposite() override { return this; }
  const TZlkCompositeAbstract* AsComposite() const override { return this; }
  // The composite as a leaf or a list, nullptr when it is the other kind.
  virtual TZlkCompositeLeaf* AsLeaf() { return nullptr; }
  virtual const TZlkCompositeLeaf* AsLeaf() const { return nullptr; }
  virtual TZlkCompositeList* AsList() { return nullptr; }
  virtual const TZlkCompositeList* AsList() const { return nullptr; }

  // --- Virtual operations
  virtual void Assign(const TPersistent* source);
  virtual bool IsGenericVisitor(TZlkCompositeVisitorAbstract* visitor) const;
  virtual std::unique_ptr<zlk::ChangeEvent> CreateChangeEvent() const { return nullptr; }
  virtual void VisitDone() {}
  virtual void CopyFrom(const TPersistent* source, bool deep);
  virtual void AcceptGenericVisitor(TZlkCompositeVisitorAbstract*) {}
  // The published class-typed parts in property order, each announced with EnterProperty.
  virtual void VisitParts(TZlkCompositeVisitorAbstract* visitor);
  virtual void AcceptVisitor(TZlkCompositeVisitorAbstract*) {}
  virtual std::string GetOIDKind() const { return "OID"; }
  virtual std::string GetStrategyName() const { return GetOIDKind(); }
  virtual zlk::CompositeContext* GetContext() const;
  virtual int Count() const { return -1; }
  virtual int ActiveCount() const { return -1; }
  virtual std::string GetContextName() const;
  virtual bool IsModified() const;
  virtual int GetContextKind() const;
  virtual TZlkCompositeAbstract* GetItem(int) const { return nullptr; }
  virtual int32_t GetOID() const { return -1; }
  virtual int32_t GetKey() const { return GetOID(); }
  virtual int GetSortIndex() const { return -1; }
  virtual zlk::Subject* GetSubject() const { return nullptr; }
  virtual int GetUpdateCount() const { return -1; }
  virtual void InitFields() {}
  virtual bool IgnoresOIDInEquality() const { return false; }
  virtual bool IsSameClass(const TZlkCompositeAbstract* other) const;
  virtual bool IsSameIdentity(const TZlkCompositeAbstract*) const { return true; }
  virtual void RemoveChild(TZlkCompositeAbstract*) {}
  // Calls `callback` for every leaf of the tree.
  virtual void ForEachLeaf(const TZlkLeafEvent& callback);
  virtual void SetState(uint8_t value) { state_ = value; }
  virtual void SetOID(int32_t) {}
  virtual void SetSortIndex(int) {}
  virtual void SetUpdateCount(int) {}
  virtual bool VisitsParts(TZlkCompositeVisitorAbstract*) const { return visit_parts_; }
  virtual void Propagate(int) {}
  virtual bool IsVisitorFor(TZlkCompositeVisitorAbstract* visitor) const;
  // A list holds `item` afterwards; the base only answers it.
  virtual TZlkCompositeAbstract* Add(TZlkCompositeAbstract* item) { return item; }
  virtual void AttachObserver(zlk::Observer* observer);
  virtual void Changed();
  // The published simple properties as name=value pairs joined by character 254, through the
  // type dictionary; empty for a class it does not know.
  virtual std::string GetAttributeData() const;
  virtual TZlkCompositeAbstract* AddNew() { return nullptr; }
  virtual void Remove(TZlkCompositeAbstract*, bool) {}
  virtual void DetachObserver(zlk::Observer* observer);
  virtual void Loaded() {}
  virtual int IndexOf(const TZlkCompositeAbstract*) const { return -1; }
  virtual int IndexOfOID(int32_t) const { return -1; }
  virtual TZlkCompositeAbstract* Insert(int, TZlkCompositeAbstract*) { return nullptr; }
  virtual bool IsEqual(const TZlkCompositeAbstract* other) const;
  virtual TZlkCompositeAbstract* LastActive() const { return nullptr; }
  // Makes `list` the owner; a leaf also enters a composite list (at `index`, -1 = at the end).
  virtual TZlkCompositeAbstract* AddTo(TZlkCompositeAbstract* list, int index);
  // Gives a leaf without object id a new one through the strategy "s" + name.
  virtual int32_t AssignOID(const std::string& name);
  virtual std::string GetText(int) const { return {}; }
  virtual void Move(TZlkCompositeAbstract*, bool) {}
  // Sets the published properties named in such a text.
  virtual void SetAttributeData(const std::string& text);

  // --- Ownership and containers
  void AddReferrer(TZlkCompositeAbstract* container);
  // Removes one occurrence of `container`.
  void RemoveReferrer(TZlkCompositeAbstract* container);
  int ReferrerCount() const { return static_cast<int>(referrers_.size()); }
  // Referrers less the owner.
  int OtherReferrerCount() const { return ReferrerCount() - (owner_ != nullptr ? 1 : 0); }
  const std::vector<TZlkCompositeAbstract*>& Referrers() const { return referrers_; }
  void SetOwner(TZlkCompositeAbstract* owner);
  TZlkCompositeAbstract* Owner() const { return owner_; }
  void SetContextName(const std::string& name);
  int32_t OwnerOID() const;
  bool IsList() const { return Count() >= 0; }
  bool IsSame(const TZlkCompositeAbstract* other) const;
  uint8_t State() const { return state_; }
  // Active states: 0, 2, 3 and 4.
  static bool IsActiveState(uint8_t state);

  // --- Change notification
  int BeginUpdate();
  int EndUpdate();
  bool IsChangeSuppressed() const;
  void NotifyObservers(uint8_t value);

 protected:
  // Leaves every container: the owner link first, then each list that still holds it.
  void DetachFromContainers();

 private:
  friend class TZlkCompositeList;
  bool visit_parts_ = false;
  uint8_t state_ = 0;
  zlk::CompositeContext* context_ = nullptr;  // shared, never owned
  std::vector<TZlkCompositeAbstract*> referrers_;
  TZlkCompositeAbstract* owner_ = nullptr;
  // Composites whose owner this is, so that they lose the link when this one goes first.
  std::vector<TZlkCompositeAbstract*> owned_;
};

class TZlkCompositeLeaf : public TZlkCompositeAbstract {
  ZLK_CLASS(TZlkCompositeLeaf)

 public:
  TZlkCompositeLeaf* AsLeaf() override { return this; }
  const TZlkCompositeLeaf* AsLeaf() const override { return this; }
  void CopyFrom(const TPersistent* source, bool deep) override;
  void AcceptGenericVisitor(TZlkCompositeVisitorAbstract* visitor) override;
  void AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) override;
  int32_t GetOID() const override { return oid_; }
  void InitFields() override;
  bool IsSameIdentity(const TZlkCompositeAbstract* other) const override;
  void SetOID(int32_t value) override { oid_ = value; }
  bool IsEqual(const TZlkCompositeAbstract* other) const override;
  TZlkCompositeAbstract* AddTo(TZlkCompositeAbstract* list, int index) override;

  // The stored test of OID: only ids above 0 are written.
  bool OIDStored() const { return oid_ > 0; }

 private:
  int32_t oid_ = 0;
};

class TZlkCompositeList : public TZlkCompositeAbstract {
  ZLK_CLASS(TZlkCompositeList)

 public:
  ~TZlkCompositeList() override;

  TZlkCompositeList* AsList() override { return this; }
  const TZlkCompositeList* AsList() const override { return this; }
  void CopyFrom(const TPersistent* source, bool deep) override;
  void AcceptGenericVisitor(TZlkCompositeVisitorAbstract* visitor) override;
  void VisitParts(TZlkCompositeVisitorAbstract* visitor) override;
  void AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) override;
  int Count() const override { return static_cast<int>(items_.size()); }
  int ActiveCount() const override;
  bool IsModified() const override;
  int GetContextKind() const override { return 26; }
  TZlkCompositeAbstract* GetItem(int index) const override;
  int32_t GetOID() const override;
  bool IsSameIdentity(const TZlkCompositeAbstract* other) const override;
  void RemoveChild(TZlkCompositeAbstract* child) override;
  void ForEachLeaf(const TZlkLeafEvent& callback) override;
  void Propagate(int value) override;
  // Appends `item`; the list frees it on Delete or Clear when no other container holds it.
  TZlkCompositeAbstract* Add(TZlkCompositeAbstract* item) override;
  template <class T>
  T* Add(std::unique_ptr<T> item) {
    T* raw = item.release();
    Add(static_cast<TZlkCompositeAbstract*>(raw));
    return raw;
  }
  TZlkCompositeAbstract* AddNew() override;
  void Remove(TZlkCompositeAbstract* item, bool keep) override;
  int IndexOf(const TZlkCompositeAbstract* item) const override;
  int IndexOfOID(int32_t oid) const override;
  // Raises EListError for an index outside 0..Count.
  TZlkCompositeAbstract* Insert(int index, TZlkCompositeAbstract* item) override;
  bool IsEqual(const TZlkCompositeAbstract* other) const override;
  TZlkCompositeAbstract* LastActive() const override;
  void Move(TZlkCompositeAbstract* item, bool up) override;
  virtual TZlkCompositeAbstract* GetByOID(int32_t oid) const { return GetItem(IndexOfOID(oid)); }
  // Takes the child out; frees it unless `keep` or another container still holds it. A kept
  // child that nothing else holds is the caller's to free. Raises EListError for a bad index.
  virtual void Delete(int index, bool keep);

  void Clear();
  TZlkCompositeAbstract* Last() const { return items_.empty() ? nullptr : items_.back(); }
  // Selection sort with `compare` (a > 0 answer moves B before the candidate).
  void Sort(const TZlkCompareEvent& compare);

 private:
  std::vector<TZlkCompositeAbstract*> items_;
};

// Both phases of construction for class T.
template <class T>
std::unique_ptr<T> NewComposite(TZlkCompositeAbstract* owner = nullptr,
                                const std::string& context_name = {}) {
  auto made = std::make_unique<T>();
  made->Create(owner, context_name);
  return made;
}

// --- Visitors

class TZlkCompositeVisitorAbstract : public TZlkVisitorAbstract {
  ZLK_CLASS(TZlkCompositeVisitorAbstract)

 public:
  explicit TZlkCompositeVisitorAbstract(bool skip_visit_done = false, int first = 0, int second = 0)
      : skip_visit_done_(skip_visit_done), first_(first), second_(second) {}

  virtual void EnterProperty(const std::string&) {}
  virtual void VisitLeaf(TZlkCompositeAbstract* composite);
  virtual void VisitList(TZlkCompositeAbstract*) {}
  virtual void AfterVisit(TZlkCompositeAbstract*) {}
  virtual void BeforeVisit(TZlkCompositeAbstract*) {}

  bool SkipVisitDone() const { return skip_visit_done_; }
  int First() const { return first_; }
  int Second() const { return second_; }

  TZlkLeafEvent OnVisitLeaf;
  TZlkBeforeVisitEvent OnBeforeVisit;

 private:
  bool skip_visit_done_;
  int first_;
  int second_;
};

// Walks a tree depth first: the composite, its published composite parts by property name, then
// its children by index (the count is read again at each step, so children inserted during the
// walk are reached).
void VisitComposite(TZlkCompositeAbstract* composite, TZlkCompositeVisitorAbstract* visitor);

// --- Strategies

class TZlkCompositeStrategyAbstract : public TzlkObjectAbstract {
  ZLK_CLASS(TZlkCompositeStrategyAbstract)

 public:
  virtual int GetMode() const { return mode_; }
  virtual void Execute() {}
  virtual intptr_t GetData() const { return data_; }
  // The object-id kind, for strategies that have one.
  virtual void SetKind(const std::string&) {}

  TZlkCompositeAbstract* Target() const { return target_; }
  void SetTarget(TZlkCompositeAbstract* target) { target_ = target; }
  void SetMode(int mode) { mode_ = mode; }
  void SetData(intptr_t data) { data_ = data; }

 private:
  TZlkCompositeAbstract* target_ = nullptr;
  int mode_ = 0;
  intptr_t data_ = 0;
};

// Gives a leaf without object id a new id from the object-id generator.
class TZlkStrategyAssignOID : public TZlkCompositeStrategyAbstract {
  ZLK_CLASS(TZlkStrategyAssignOID)

 public:
  void Execute() override;
  void SetKind(const std::string& kind) override { kind_ = kind; }
  const std::string& Kind() const { return kind_; }

 private:
  std::string kind_;
};

// --- Free routines

// A new instance of the source's class (no owner; with Deep the source's context name), made a
// copy of the source with CopyFrom. Added nowhere. None for none.
std::unique_ptr<TZlkCompositeAbstract> CloneComposite(const TZlkCompositeAbstract* source,
                                                      bool deep);
// Both none, or both there and A.IsEqual(B).
bool SameComposite(const TZlkCompositeAbstract* a, const TZlkCompositeAbstract* b);
// Sets an owned part: answers `old_value` when `new_value` is it; otherwise a clone of
// `new_value` owned by `self` (none for none), which takes over the old part's non-zero state.
// The old part is freed after the clone is made, so the new value may live inside it. The
// caller still owns what it passed as `new_value`.
std::unique_ptr<TZlkCompositeAbstract> ReplacePart(TZlkCompositeAbstract* self,
                                                   const TZlkCompositeAbstract* new_value,
                                                   std::unique_ptr<TZlkCompositeAbstract> old_value,
                                                   bool deep);
// While it lives, a deep ReplacePart whose new value is `part` takes that object itself instead
// of a copy of it (leaving `part` empty): for a reader handing a setter the part it has just
// made and would drop after the copy. One at a time per thread.
class AdoptablePart {
 public:
  explicit AdoptablePart(std::unique_ptr<TZlkCompositeAbstract>& part);
  ~AdoptablePart();
  AdoptablePart(const AdoptablePart&) = delete;
  AdoptablePart& operator=(const AdoptablePart&) = delete;

 private:
  std::unique_ptr<TZlkCompositeAbstract>* previous_;
};
// The same on a typed field: part := ReplacePart(self, new_value, part, deep).
template <class T>
T* ReplacePart(TZlkCompositeAbstract* self, const T* new_value, std::unique_ptr<T>& part,
               bool deep) {
  if (new_value == part.get()) return part.get();
  std::unique_ptr<TZlkCompositeAbstract> result =
      ReplacePart(self, new_value, std::unique_ptr<TZlkCompositeAbstract>(part.release()), deep);
  part.reset(static_cast<T*>(result.release()));
  return part.get();
}
// Sets the strategy's target, mode and data, runs it and clears the target again.
void RunStrategy(TZlkCompositeStrategyAbstract* strategy, TZlkCompositeAbstract* composite,
                 int mode, intptr_t data);

}  // namespace zlk
