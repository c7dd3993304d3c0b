/*
 * Makes, links, copies, compares, walks and frees trees of leaves and lists, and gives leaves
 * their object ids. The links are raw pointers kept on both sides: a composite records its
 * containers as referrers, while an owner records what it owns and a list its children, so a
 * change to one side needs the matching change to the other. The factories construct an object and
 * then run Create; cloning takes the same path before CopyFrom fills the copy. Tree walks go
 * through VisitComposite, which calls back into each composite for its parts and children.
 */
#include "base/framework/zlk_composite.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "base/framework/zlk_data_dictionary.h"
#include "base/framework/zlk_oid_generator.h"
#include "base/framework/zlk_xml_load.h"

namespace zlk {

namespace {

// From the back: a list lets its items go from the last one, so a long list is freed in linear
// time. Equal entries are the same pointer, so which of them goes makes no difference.
void EraseOne(std::vector<TZlkCompositeAbstract*>& list, const TZlkCompositeAbstract* item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  // base() of a reverse iterator lies one place past the element it shows, so the iterator is
  // moved on first: for the last of three entries base() is the end, and next(it).base() is index
  // 2.
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

// ============================================================================
// TZlkCompositeAbstract

const zlk::ClassInfo& TZlkCompositeAbstract::StaticClass() {
  // The record is built on the first call, and the parent's StaticClass() among the arguments
  // makes the parent's record exist before this one, whatever the order in which source files are
  // initialised.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TZlkCompositeAbstract>("TZlkCompositeAbstract", &TPersistent::StaticClass())
          .Composite());
  return info;
}

std::unique_ptr<TZlkCompositeAbstract> TZlkCompositeAbstract::CreateComposite(
    const zlk::ClassInfo& cls, TZlkCompositeAbstract* owner, const std::string& context_name) {
  std::unique_ptr<TObject> made = cls.Construct();
  TZlkCompositeAbstract* composite = made->AsComposite();
  // The exact type is compared because a record could also yield an object of some other composite
  // class. Up to release() the first pointer still owns the object, so the throw frees it.
  if (composite == nullptr || std::type_index(typeid(*made)) != cls.Type()) {
    throw rtl::Exception("Class " + cls.Name() + " does not make its own composites");
  }
  made.release();
  std::unique_ptr<TZlkCompositeAbstract> result(composite);
  result->Create(owner, context_name);
  return result;
}

std::unique_ptr<TZlkCompositeAbstract> TZlkCompositeAbstract::CreateBlank(
    const zlk::ClassInfo& cls, TZlkCompositeAbstract* owner, const std::string& context_name) {
  std::unique_ptr<TZlkCompositeAbstract> result = CreateComposite(cls, owner, context_name);
  result->state_ = 1;
  return result;
}

void TZlkCompositeAbstract::Create(TZlkCompositeAbstract* owner, const std::string& context_name) {
  // A class without a record of its own would be cloned, listed and streamed as its parent.
  if (std::type_index(typeid(*this)) != ClassType().Type()) {
    throw rtl::Exception("A class derived from " + ClassName() + " has no class record of its own");
  }
  owner_ = nullptr;
  SetOwner(owner);
  visit_parts_ = true;
  state_ = 0;
  SetOID(0);
  SetContextName(context_name);
  // Comes last so that parts made by overrides find the owner and the context already in place.
  InitFields();
}

TZlkCompositeAbstract::~TZlkCompositeAbstract() {
  DetachFromContainers();
  // Composites that outlive their owner (kept on Delete, held by another list) lose the link.
  for (TZlkCompositeAbstract* c : owned_) {
    // The link is cut by hand: SetOwner(nullptr) would erase from owned_ while this loop walks it.
    c->owner_ = nullptr;
    EraseOne(c->referrers_, this);
  }
}

void TZlkCompositeAbstract::DetachFromContainers() {
  // Dropping the owner takes its own entry out of referrers_, which leaves the entries added by
  // containers. A list that holds this object twice has two entries and is asked twice, as
  // RemoveChild takes out one at a time.
  SetOwner(nullptr);
  while (!referrers_.empty()) {
    const size_t before = referrers_.size();
    TZlkCompositeAbstract* container = referrers_.back();
    container->RemoveChild(this);
    // A container that is no list does not let go by itself; drop it here rather than loop.
    if (referrers_.size() == before && !referrers_.empty() && referrers_.back() == container) {
      referrers_.pop_back();
    }
  }
}

void TZlkCompositeAbstract::Assign(const TPersistent* source) {
  CopyFrom(source, true);
  Changed();
}

bool TZlkCompositeAbstract::IsGenericVisitor(TZlkCompositeVisitorAbstract* visitor) const {
  return visitor != nullptr;
}

// With both base tests accepting any visitor, VisitComposite picks AcceptVisitor. A class reaches
// AcceptGenericVisitor by overriding this test to answer false.
bool TZlkCompositeAbstract::IsVisitorFor(TZlkCompositeVisitorAbstract* visitor) const {
  return visitor != nullptr;
}

void TZlkCompositeAbstract::CopyFrom(const TPersistent* source, bool deep) {
  const TZlkCompositeAbstract* src = source != nullptr ? source->AsComposite() : nullptr;
  // A null source, or one that is no composite, leaves this object as it was. At this level a
  // shallow copy takes over the context but not the state.
  if (src == nullptr) return;
  if (deep) {
    // The source's owner is not adopted: a copy belongs where it is put.
    visit_parts_ = src->visit_parts_;
    state_ = src->state_;
  }
  context_ = src->context_;
}

void TZlkCompositeAbstract::VisitParts(TZlkCompositeVisitorAbstract* visitor) {
  for (const zlk::PropInfo* prop : ClassType().ClassProperties()) {
    if (!prop->IsReadable()) continue;
    TObject* held = prop->GetObject(*this);
    TZlkCompositeAbstract* part = held != nullptr ? held->AsComposite() : nullptr;
    // Empty properties and objects that are no composites are passed over before EnterProperty, so
    // the visitor hears a name only when a part follows it.
    if (part == nullptr) continue;
    visitor->EnterProperty(prop->Name());
    VisitComposite(part, visitor);
  }
}

zlk::CompositeContext* TZlkCompositeAbstract::GetContext() const {
  if (context_ != nullptr) return context_;
  // An object without a context of its own takes the nearest one up the owner chain. The test
  // against this stops an object that owns itself from recursing without end.
  if (owner_ != nullptr && owner_ != this) return owner_->GetContext();
  return nullptr;
}

std::string TZlkCompositeAbstract::GetContextName() const {
  if (zlk::CompositeContext* c = GetContext()) return c->ContextName();
  return ClassName();
}

// Not the same set as the active states: 5 is modified but not active, 0 and 2 are active but not
// modified, and 1, the blank new item, is neither.
bool TZlkCompositeAbstract::IsModified() const { return state_ == 3 || state_ == 4 || state_ == 5; }

int TZlkCompositeAbstract::GetContextKind() const {
  if (zlk::CompositeContext* c = GetContext()) return c->ContextKind();
  return 0;
}

bool TZlkCompositeAbstract::IsSameClass(const TZlkCompositeAbstract* other) const {
  return other != nullptr && ClassName() == other->ClassName();
}

bool TZlkCompositeAbstract::IsSame(const TZlkCompositeAbstract* other) const {
  return IsSameClass(other) && IsSameIdentity(other);
}

void TZlkCompositeAbstract::ForEachLeaf(const TZlkLeafEvent& callback) {
  // The false argument leaves VisitDone switched on, so this walk also calls it on the composites
  // it visits, besides handing the leaves to the callback.
  TZlkCompositeVisitorAbstract visitor(false);
  visitor.OnVisitLeaf = callback;
  VisitComposite(this, &visitor);
}

void TZlkCompositeAbstract::AttachObserver(zlk::Observer* observer) {
  if (zlk::Subject* s = GetSubject()) AttachToSubject(s, observer);
}

void TZlkCompositeAbstract::DetachObserver(zlk::Observer* observer) {
  if (zlk::Subject* s = GetSubject()) DetachFromSubject(s, observer);
}

void TZlkCompositeAbstract::Changed() {
  // The base update count of -1 counts as suppressed, so a class must override GetUpdateCount
  // before Changed reports anything. NotifyObservers called directly does not look at the count.
  if (!IsChangeSuppressed()) NotifyObservers(0);
}

void TZlkCompositeAbstract::NotifyObservers(uint8_t value) {
  zlk::Subject* subject = GetSubject();
  // Two things are needed for a message: a subject and an event from CreateChangeEvent. The base
  // class answers null for both, so a class that overrides just one of them stays silent.
  if (subject == nullptr) return;
  std::unique_ptr<zlk::ChangeEvent> event = CreateChangeEvent();
  if (!event) return;
  event->SetValue(value);
  PublishToSubject(subject, *event);
}

int TZlkCompositeAbstract::BeginUpdate() {
  SetUpdateCount(GetUpdateCount() + 1);
  // Read back through the getter instead of computed, because the base setter ignores the value:
  // there the answer stays -1.
  return GetUpdateCount();
}

int TZlkCompositeAbstract::EndUpdate() {
  int count = GetUpdateCount();
  // Calls nest: going from 2 to 1 stays silent, and going from 1 to 0 reports one change for the
  // whole group. A count of 0 or -1 is left alone, so a surplus call reports nothing.
  if (count > 0) {
    SetUpdateCount(count - 1);
    count = GetUpdateCount();
    if (count == 0) Changed();
  }
  return count;
}

bool TZlkCompositeAbstract::IsChangeSuppressed() const {
  const int count = GetUpdateCount();
  return count == -1 || count > 0;
}

bool TZlkCompositeAbstract::IsEqual(const TZlkCompositeAbstract* other) const {
  // Compares nothing but the state; leaves and lists call this first and then add their own tests.
  return other != nullptr && other->state_ == state_;
}

TZlkCompositeAbstract* TZlkCompositeAbstract::AddTo(TZlkCompositeAbstract* list, int) {
  SetOwner(list);
  Changed();
  return this;
}

std::string TZlkCompositeAbstract::GetAttributeData() const { return ObjectToText(this); }

void TZlkCompositeAbstract::SetAttributeData(const std::string& text) {
  LoadObjectFromText(ClassName(), text, this);
}

int32_t TZlkCompositeAbstract::AssignOID(const std::string& name) {
  // Only an id of exactly 0 asks for a new one. The base GetOID answers -1, so a composite that
  // keeps no id is left out.
  if (GetOID() == 0 && !IsList()) {
    // An empty name falls back on the strategy name: the base gives "OID", hence the key "sOID".
    // The kind passed on is the strategy name even when the caller gave another name. If no
    // fitting strategy is found, the id stays 0 and is returned so.
    zlk::CacheResult r = FacStrategy().GetStrategy("s" + (name.empty() ? GetStrategyName() : name));
    if (auto* strategy = dynamic_cast<TZlkCompositeStrategyAbstract*>(r.object)) {
      strategy->SetKind(GetStrategyName());
      RunStrategy(strategy, this, 1, 1);
    }
  }
  return GetOID();
}

void TZlkCompositeAbstract::AddReferrer(TZlkCompositeAbstract* container) {
  // A list's child has its list twice (as container and as owner): room for both at once.
  if (referrers_.empty()) referrers_.reserve(2);
  referrers_.push_back(container);
}

void TZlkCompositeAbstract::RemoveReferrer(TZlkCompositeAbstract* container) {
  EraseOne(referrers_, container);
}

void TZlkCompositeAbstract::SetOwner(TZlkCompositeAbstract* owner) {
  // The old link is removed on both sides before the new one is made, so setting the same owner
  // again leaves one referrer entry for it and not two.
  if (owner_ != nullptr) {
    RemoveReferrer(owner_);
    EraseOne(owner_->owned_, this);
  }
  owner_ = owner;
  if (owner != nullptr) {
    AddReferrer(owner);
    owner->owned_.push_back(this);
  }
}

void TZlkCompositeAbstract::SetContextName(const std::string& name) {
  // An empty name clears the object's own context, after which GetContext looks to the owner.
  context_ = name.empty() ? nullptr : ContextFlyweight().GetContextObject(name);
}

int32_t TZlkCompositeAbstract::OwnerOID() const {
  return (owner_ != nullptr && owner_ != this) ? owner_->GetOID() : -1;
}

bool TZlkCompositeAbstract::IsActiveState(uint8_t state) {
  return state == 0 || state == 2 || state == 3 || state == 4;
}

// ============================================================================ TZlkCompositeLeaf

const zlk::ClassInfo& TZlkCompositeLeaf::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TZlkCompositeLeaf>("TZlkCompositeLeaf",
                                           &TZlkCompositeAbstract::StaticClass())
          .Integer("OID", &TZlkCompositeLeaf::GetOID, &TZlkCompositeLeaf::SetOID,
                   zlk::Stored::When("OIDStored", &TZlkCompositeLeaf::OIDStored)));
  return info;
}

void TZlkCompositeLeaf::CopyFrom(const TPersistent* source, bool deep) {
  TZlkCompositeAbstract::CopyFrom(source, deep);
  const TZlkCompositeAbstract* src = source != nullptr ? source->AsComposite() : nullptr;
  if (const TZlkCompositeLeaf* leaf = src != nullptr ? src->AsLeaf() : nullptr;
      leaf != nullptr && deep) {
    // A shallow copy keeps the 0 set by InitFields, so AssignOID can still give it an id of its
    // own.
    oid_ = leaf->oid_;
  }
}

void TZlkCompositeLeaf::AcceptGenericVisitor(TZlkCompositeVisitorAbstract* visitor) {
  visitor->VisitLeaf(this);
}

void TZlkCompositeLeaf::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  visitor->VisitLeaf(this);
}

void TZlkCompositeLeaf::InitFields() { oid_ = 0; }

bool TZlkCompositeLeaf::IsSameIdentity(const TZlkCompositeAbstract* other) const {
  // Ids are compared as they stand, so two leaves that both still have id 0 count as the same.
  return other != nullptr && other->GetOID() == oid_;
}

bool TZlkCompositeLeaf::IsEqual(const TZlkCompositeAbstract* other) const {
  if (!TZlkCompositeAbstract::IsEqual(other)) return false;
  const auto* leaf = dynamic_cast<const TZlkCompositeLeaf*>(other);
  // It is this object, not the other one, that decides whether ids matter, so the answer may
  // depend on which side is asked.
  return leaf != nullptr && (IgnoresOIDInEquality() || leaf->oid_ == oid_);
}

TZlkCompositeAbstract* TZlkCompositeLeaf::AddTo(TZlkCompositeAbstract* list, int index) {
  if (list == nullptr) return nullptr;
  TZlkCompositeList* target = list->AsList();
  if (target == nullptr) return TZlkCompositeAbstract::AddTo(list, index);
  // This holds back the leaf's own change messages, not those of the list, which reports through
  // its own count. The catch block ends the update too, so a failed insert leaves the count
  // balanced.
  BeginUpdate();
  try {
    // The value -1 has to be sorted out here, since Insert would raise a list index error for it.
    if (index == -1) {
      target->Add(this);
    } else {
      target->Insert(index, this);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  // The owner is set after the insertion, so an index error leaves the old owner in place. The
  // leaf now has the list twice among its referrers, once as container and once as owner.
  SetOwner(list);
  return this;
}

// ============================================================================ TZlkCompositeList

const zlk::ClassInfo& TZlkCompositeList::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkCompositeList>(
                                       "TZlkCompositeList", &TZlkCompositeAbstract::StaticClass())
                                       .List());
  return info;
}

TZlkCompositeList::~TZlkCompositeList() {
  // Has to happen here: once the base destructor runs, items_ is gone and a RemoveChild call on
  // this object would reach the empty base version.
  Clear();
  // Children that Clear could not take out no longer refer back to this list.
  for (TZlkCompositeAbstract* child : items_) child->RemoveReferrer(this);
  items_.clear();
}

void TZlkCompositeList::CopyFrom(const TPersistent* source, bool deep) {
  TZlkCompositeAbstract::CopyFrom(source, deep);
  const TZlkCompositeAbstract* composite = source != nullptr ? source->AsComposite() : nullptr;
  const TZlkCompositeList* src = composite != nullptr ? composite->AsList() : nullptr;
  if (src == nullptr) return;
  // The count is read once, so a list copied onto itself goes from 3 children to 6 instead of
  // growing without end. Copies are appended after whatever the list already holds.
  const int n = src->Count();
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<TZlkCompositeAbstract> clone = CloneComposite(src->GetItem(i), deep);
    if (!clone) continue;
    TZlkCompositeAbstract* raw = clone.release();
    raw->AddTo(this, -1);
    // AddTo of a list only sets its owner; the copy still belongs among the children.
    if (IndexOf(raw) < 0) Add(raw);
  }
}

void TZlkCompositeList::AcceptGenericVisitor(TZlkCompositeVisitorAbstract* visitor) {
  visitor->VisitList(this);
}

void TZlkCompositeList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  visitor->VisitList(this);
}

void TZlkCompositeList::VisitParts(TZlkCompositeVisitorAbstract* visitor) {
  TZlkCompositeAbstract::VisitParts(visitor);
  for (int i = 0; i < Count(); ++i) VisitComposite(GetItem(i), visitor);
}

int TZlkCompositeList::ActiveCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](auto* c) { return IsActiveState(c->State()); }));
}

bool TZlkCompositeList::IsModified() const {
  // The list's own state plays no part. A nested list answers for its children in turn, and an
  // empty list is unmodified.
  return std::any_of(items_.begin(), items_.end(), [](auto* c) { return c->IsModified(); });
}

TZlkCompositeAbstract* TZlkCompositeList::GetItem(int index) const {
  // Answers null instead of raising, unlike Delete and Insert. GetByOID relies on this: an id that
  // is not found gives index -1 and so null.
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

int32_t TZlkCompositeList::GetOID() const {
  // A list has no id of its own and speaks for its owner; nested lists pass the question up until
  // a composite with an id or the top, which gives -1.
  return (Owner() != nullptr && Owner() != this) ? Owner()->GetOID() : -1;
}

bool TZlkCompositeList::IsSameIdentity(const TZlkCompositeAbstract* other) const {
  // The count test also turns away leaves, whose count is -1 and so never equals that of a list.
  // After it, children are compared pairwise, so the same ids in another order do not match.
  if (other == nullptr || other->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (!GetItem(i)->IsSameClass(other->GetItem(i)) ||
        !GetItem(i)->IsSameIdentity(other->GetItem(i))) {
      return false;
    }
  }
  return true;
}

void TZlkCompositeList::RemoveChild(TZlkCompositeAbstract* child) {
  // Neither frees the child nor reports a change, because the call comes from a child that is
  // leaving its containers as it is destroyed. Delete is the way to remove a child and free it.
  auto it = std::find(items_.begin(), items_.end(), child);
  if (it != items_.end()) items_.erase(it);
  child->RemoveReferrer(this);
}

void TZlkCompositeList::ForEachLeaf(const TZlkLeafEvent& callback) {
  for (int i = 0; i < Count(); ++i) GetItem(i)->ForEachLeaf(callback);
}

void TZlkCompositeList::Propagate(int value) {
  for (int i = 0; i < Count(); ++i) GetItem(i)->Propagate(value);
}

TZlkCompositeAbstract* TZlkCompositeList::Add(TZlkCompositeAbstract* item) {
  if (item != nullptr) {
    // Each entry in items_ is matched by one referrer entry. The same item may be added twice, and
    // must then be taken out twice before the list has let go of it.
    item->AddReferrer(this);
    items_.push_back(item);
    Changed();
  }
  return item;
}

TZlkCompositeAbstract* TZlkCompositeList::AddNew() {
  zlk::CompositeContext* context = GetContext();
  // The class of the new item comes from the context, so a list without a context, or with one
  // that names no item class, makes nothing.
  if (context == nullptr || context->ItemClass() == nullptr) return nullptr;
  // The empty context name lets the item use the list's context through its owner link. Owner link
  // and Add together give it two referrer entries for this list, as AddTo does for a leaf.
  std::unique_ptr<TZlkCompositeAbstract> item = CreateBlank(*context->ItemClass(), this, "");
  return Add(item.release());
}

void TZlkCompositeList::Remove(TZlkCompositeAbstract* item, bool keep) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index, keep);
}

int TZlkCompositeList::IndexOf(const TZlkCompositeAbstract* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TZlkCompositeList::IndexOfOID(int32_t oid) const {
  for (int i = 0; i < Count(); ++i) {
    if (GetItem(i)->GetOID() == oid) return i;
  }
  return -1;
}

TZlkCompositeAbstract* TZlkCompositeList::Insert(int index, TZlkCompositeAbstract* item) {
  if (item != nullptr) {
    // The index is checked before anything changes.
    if (index < 0 || index > Count()) RaiseListIndexError(index);
    item->AddReferrer(this);
    items_.insert(items_.begin() + index, item);
    Changed();
  }
  return item;
}

bool TZlkCompositeList::IsEqual(const TZlkCompositeAbstract* other) const {
  if (!TZlkCompositeAbstract::IsEqual(other)) return false;
  const auto* list = dynamic_cast<const TZlkCompositeList*>(other);
  if (list == nullptr || list->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (!GetItem(i)->IsEqual(list->GetItem(i))) return false;
  }
  return true;
}

TZlkCompositeAbstract* TZlkCompositeList::LastActive() const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (IsActiveState((*it)->State())) return *it;
  }
  return nullptr;
}

void TZlkCompositeList::Move(TZlkCompositeAbstract* item, bool up) {
  if (item == nullptr) return;
  const int from = IndexOf(item);
  if (from < 0) return;
  int to = from;
  // Inactive neighbours are jumped over and keep their places. With states 0, 5, 0, moving the
  // last item up passes index 1 and swaps indexes 2 and 0. If no active neighbour is left on that
  // side, nothing changes.
  do {
    to += up ? -1 : 1;
    if (to < 0 || to >= Count()) return;
  } while (!IsActiveState(GetItem(to)->State()));
  TZlkCompositeAbstract* other = GetItem(to);
  // Sort indexes are exchanged along with the places, so that they still agree with the order. The
  // base answer of -1, or a 0, means there is nothing to exchange.
  if (item->GetSortIndex() > 0) {
    const int mine = item->GetSortIndex();
    item->SetSortIndex(other->GetSortIndex());
    other->SetSortIndex(mine);
  }
  std::swap(items_[static_cast<size_t>(from)], items_[static_cast<size_t>(to)]);
}

void TZlkCompositeList::Delete(int index, bool keep) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  TZlkCompositeAbstract* child = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  // The entry and its referrer go before the child is freed; otherwise the child's destructor
  // would call RemoveChild on this list.
  child->RemoveReferrer(this);
  // The owner's entry does not count as a hold. A leaf put in with AddTo has 2 referrers; 1 is
  // left after the line above, less 1 for the owner gives 0, and it is freed. If a second list
  // holds it, the result is 1 and it lives on.
  if (!keep && child->OtherReferrerCount() == 0) delete child;
  Changed();
}

void TZlkCompositeList::Clear() {
  // Leaving early keeps an empty list from reporting a change through EndUpdate.
  if (items_.empty()) return;
  BeginUpdate();
  while (!items_.empty()) {
    const size_t before = items_.size();
    try {
      // Taking the last child means erase has nothing to shift. Each round shortens the list by at
      // least one, either here or in the catch block, so the loop ends even when a Delete raises.
      Delete(Count() - 1, false);
    } catch (...) {
      // One child that fails to go does not stop the others.
      if (items_.size() == before) {
        items_.back()->RemoveReferrer(this);
        items_.pop_back();
      }
    }
  }
  EndUpdate();
}

void TZlkCompositeList::Sort(const TZlkCompareEvent& compare) {
  if (!compare) return;
  BeginUpdate();
  try {
    const size_t n = items_.size();
    // Written as p + 1 < n because n - 1 would wrap round to a huge value for an empty list.
    for (size_t p = 0; p + 1 < n; ++p) {
      size_t candidate = p;
      for (size_t b = p + 1; b < n; ++b) {
        // For 3, 1, 2 the candidate moves to the 1, and the swap gives 1, 3, 2; the next round
        // gives 1, 2, 3. Equal items may change their order: with 2a, 2b, 1 the first swap yields
        // 1, 2b, 2a.
        if (compare(items_[candidate], items_[b]) > 0) candidate = b;
      }
      std::swap(items_[candidate], items_[p]);
    }
  } catch (...) {
    // Items are only ever swapped, so after an exception from compare the list is partly sorted
    // but still holds every item.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ============================================================================ Visitors

const zlk::ClassInfo& TZlkCompositeVisitorAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkCompositeVisitorAbstract>(
      "TZlkCompositeVisitorAbstract", &TZlkVisitorAbstract::StaticClass()));
  return info;
}

void TZlkCompositeVisitorAbstract::VisitLeaf(TZlkCompositeAbstract* composite) {
  if (OnVisitLeaf) OnVisitLeaf(composite);
}

void VisitComposite(TZlkCompositeAbstract* composite, TZlkCompositeVisitorAbstract* visitor) {
  if (visitor == nullptr || composite == nullptr) return;
  bool proceed = true;
  if (visitor->OnBeforeVisit) visitor->OnBeforeVisit(composite, proceed);
  // A refusal skips the composite with everything below it, and neither BeforeVisit nor AfterVisit
  // is called for it.
  if (!proceed) return;
  visitor->BeforeVisit(composite);
  try {
    if (composite->IsVisitorFor(visitor)) {
      composite->AcceptVisitor(visitor);
    } else if (composite->IsGenericVisitor(visitor)) {
      composite->AcceptGenericVisitor(visitor);
    }
    // Parts and children are visited inside this call, so their BeforeVisit and AfterVisit pairs
    // nest within this one, and VisitDone runs on a list after its children.
    if (composite->VisitsParts(visitor)) composite->VisitParts(visitor);
    if (!visitor->SkipVisitDone()) composite->VisitDone();
  } catch (...) {
    // AfterVisit is called on this path as well, so a visitor that keeps a stack or a depth stays
    // in step when an exception passes through.
    visitor->AfterVisit(composite);
    throw;
  }
  visitor->AfterVisit(composite);
}

// ============================================================================ Strategies

const zlk::ClassInfo& TZlkCompositeStrategyAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkCompositeStrategyAbstract>(
      "TZlkCompositeStrategyAbstract", &TzlkObjectAbstract::StaticClass()));
  return info;
}

const zlk::ClassInfo& TZlkStrategyAssignOID::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkStrategyAssignOID>(
      "TZlkStrategyAssignOID", &TZlkCompositeStrategyAbstract::StaticClass()));
  return info;
}

void TZlkStrategyAssignOID::Execute() {
  auto* leaf = dynamic_cast<TZlkCompositeLeaf*>(Target());
  // Does nothing for a missing target, a list, or a leaf that already has an id. The kind then
  // picks the number series: "OID" uses the general one, while a kind such as "ZLK" asks for the
  // series "sZLK".
  if (leaf == nullptr || leaf->GetOID() != 0) return;
  // The generator counts in 64 bits; the object id field keeps the low 32 bits.
  const int64_t id =
      kind_ != "OID" ? OidGenerator().NextOIDFor("s" + kind_) : OidGenerator().NextOID();
  leaf->SetOID(static_cast<int32_t>(id));
}

void RunStrategy(TZlkCompositeStrategyAbstract* strategy, TZlkCompositeAbstract* composite,
                 int mode, intptr_t data) {
  if (strategy == nullptr || composite == nullptr) return;
  strategy->SetTarget(composite);
  strategy->SetMode(mode);
  strategy->SetData(data);
  try {
    strategy->Execute();
  } catch (...) {
    // Cleared on failure too, so that a strategy used again later holds no pointer to a composite
    // that may be gone by then. Mode and data keep their last values.
    strategy->SetTarget(nullptr);
    throw;
  }
  strategy->SetTarget(nullptr);
}

// ============================================================================ Free routines

std::unique_ptr<TZlkCompositeAbstract> CloneComposite(const TZlkCompositeAbstract* source,
                                                      bool deep) {
  if (source == nullptr) return nullptr;
  std::string context_name;
  if (deep) {
    // The clone is made without an owner and could not inherit a context, so the source's
    // effective one, perhaps its owner's, is looked up by name and is there while Create runs.
    if (zlk::CompositeContext* c = source->GetContext()) context_name = c->ContextName();
  }
  std::unique_ptr<TZlkCompositeAbstract> clone =
      TZlkCompositeAbstract::CreateComposite(source->ClassType(), nullptr, context_name);
  clone->CopyFrom(source, deep);
  return clone;
}

bool SameComposite(const TZlkCompositeAbstract* a, const TZlkCompositeAbstract* b) {
  if (a == nullptr) return b == nullptr;
  return b != nullptr && a->IsEqual(b);
}

namespace {

// Points at the caller's own unique_ptr, not at the object, so that ReplacePart can empty it. It
// is null while no part is on offer.
thread_local std::unique_ptr<TZlkCompositeAbstract>* adoptable_part = nullptr;

}  // namespace

AdoptablePart::AdoptablePart(std::unique_ptr<TZlkCompositeAbstract>& part)
    : previous_(adoptable_part) {
  // The earlier offer is kept in previous_ and put back by the destructor, so these objects must
  // end in the reverse order of their making. The unique_ptr must stay alive as long as its offer
  // stands.
  adoptable_part = &part;
}

AdoptablePart::~AdoptablePart() { adoptable_part = previous_; }

std::unique_ptr<TZlkCompositeAbstract> ReplacePart(TZlkCompositeAbstract* self,
                                                   const TZlkCompositeAbstract* new_value,
                                                   std::unique_ptr<TZlkCompositeAbstract> old_value,
                                                   bool deep) {
  // Setting the part that is already there must not clone and free it; this also covers none
  // replaced by none.
  if (new_value == old_value.get()) return old_value;
  const uint8_t old_state = old_value ? old_value->State() : 0;
  // The clone is made before the old part goes: the new value may live inside the old part.
  std::unique_ptr<TZlkCompositeAbstract> clone;
  // Adoption needs the very same object, not an equal one. Any other new value is cloned, and a
  // shallow call always clones.
  if (deep && new_value != nullptr && adoptable_part != nullptr &&
      adoptable_part->get() == new_value) {
    // Its owner would drop it after the copy: the copy is all that would be left of it.
    clone = std::move(*adoptable_part);
    // The offer is used up, so a later ReplacePart under the same AdoptablePart makes a clone
    // again.
    adoptable_part = nullptr;
  } else {
    clone = CloneComposite(new_value, deep);
  }
  old_value.reset();
  if (!clone) return nullptr;
  TZlkCompositeAbstract* raw = clone.get();
  raw->AddTo(self, -1);
  // An old part in state 3 replaced by a value in state 0 gives a part in state 3. If the old
  // state was 0, or there was no old part, the new part keeps the state it came with.
  if (old_state != 0) raw->SetState(old_state);
  return clone;
}

// ============================================================================ Unit set-up

namespace {

// The framework's own classes: the composites in the type dictionary, the object-id strategy in
// the strategy factory. Removed again at program end.
const char* const kAssignOIDNames[] = {"sOID", "sZLK"};

struct CompositeUnit {
  CompositeUnit() {
    RttiDataDictionary().RegisterClasses(
        {&TZlkCompositeLeaf::StaticClass(), &TZlkCompositeList::StaticClass()});
    // Each key is "s" followed by a strategy name, the form AssignOID looks up. A class that
    // overrides GetStrategyName with another name needs an entry of its own here or elsewhere.
    for (const char* name : kAssignOIDNames) {
      FacStrategy().Register(name, 0, TZlkStrategyAssignOID::StaticClass(), true);
    }
  }
  ~CompositeUnit() {
    // Taken down in the reverse order of the constructor: strategies first, then the classes.
    for (const char* name : kAssignOIDNames) FacStrategy().Unregister(name);
    RttiDataDictionary().UnregisterClasses(
        {&TZlkCompositeLeaf::StaticClass(), &TZlkCompositeList::StaticClass()});
  }
};

// Exists for its constructor and destructor alone, which tie the registrations to the start and
// end of the program.
const CompositeUnit composite_unit;

}  // namespace

}  // namespace zlk
