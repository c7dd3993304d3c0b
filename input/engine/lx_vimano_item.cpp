/*
 * Keeps the named parts of a question program and their help lines as nodes of a composite tree
 * that can be initialised, copied, compared and visited. An item owns its help list and is filled
 * from a file record; derived types add their own fields by extending the same methods, calling
 * the base version first. The item list adds a look-up by code beside its normal order. That index
 * holds bare pointers and is filled by IndexItem, not by adding an item, whereas removal through
 * the list clears the entry before the item goes.
 */
#include "input/engine/lx_vimano_item.h"

#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "input/engine/lx_frm_record.h"

using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::TPersistent;
using zlk::TrimRightBlanks;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

namespace {

// The names stand in the order of the enum values 0, 1 and 2; a new value needs its name at the
// same place.
const zlk::EnumInfo& TypeHelpInfo() {
  static const zlk::EnumInfo info{"eTypeHelp", {"thVerplicht", "thOpvraagbaar", "thOnbekend"}};
  return info;
}

}  // namespace

// ============================================================================ THelp

const zlk::ClassInfo& THelp::StaticClass() {
  // Built on the first call, which also builds the parent's description first, so the order in
  // which source files are initialised does not matter.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<THelp>("THelp", &TlxVimanoLeaf::StaticClass())
          .Integer("OID", &THelp::GetOID, &THelp::SetOID, zlk::Stored::Never())
          .Enumeration<eTypeHelp>("TypeHelp", TypeHelpInfo(), &THelp::TypeHelp, &THelp::SetTypeHelp)
          .String("Tekst", &THelp::Tekst, &THelp::SetTekst));
  return info;
}

void THelp::InitFields() {
  TlxVimanoLeaf::InitFields();
  type_help_ = thOpvraagbaar;
  tekst_.clear();
}

// A source of another class still has its base part copied, while the fields of this class then
// keep their values.
void THelp::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const THelp*>(source)) {
    type_help_ = s->type_help_;
    tekst_ = s->tekst_;
  }
}

bool THelp::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const THelp*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr && o->type_help_ == type_help_ &&
         o->tekst_ == tekst_;
}

// The cast is unchecked: the visitor passed in must be a TlxVisitorVimanoAbstract.
void THelp::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitHelp(this);
}

const zlk::ClassInfo& THelpList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<THelpList>("THelpList", &TlxVimanoList::StaticClass()));
  return info;
}

THelp* THelpList::Help(int i) const { return dynamic_cast<THelp*>(GetItem(i - 1)); }

void THelpList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitHelpList(this);
}

// ============================================================================ Items

const zlk::ClassInfo& TlxVimanoItemBase::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxVimanoItemBase>("TlxVimanoItemBase", &TlxVimanoLeaf::StaticClass())
          .Class<THelpList>("LHelp", &TlxVimanoItemBase::LHelp)
          .String("Naam", &TlxVimanoItemBase::Naam, &TlxVimanoItemBase::SetNaam));
  return info;
}

// The previous list is destroyed here, so a pointer obtained earlier from LHelp() must not be used
// afterwards.
THelpList* TlxVimanoItemBase::NewHelpList() {
  l_help_ = NewComposite<THelpList>(this);
  return l_help_.get();
}

void TlxVimanoItemBase::InitFields() {
  TlxVimanoLeaf::InitFields();
  l_help_ = NewComposite<THelpList>(this);
  naam_.clear();
  help_start_ = 0;
  m_tekst_.clear();
}

void TlxVimanoItemBase::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  // The help start and the "M:" text are not declared as properties in StaticClass, but they do
  // take part in copying and in IsEqual.
  if (const auto* s = dynamic_cast<const TlxVimanoItemBase*>(source)) {
    naam_ = s->naam_;
    help_start_ = s->help_start_;
    m_tekst_ = s->m_tekst_;
    ReplacePart(this, s->l_help_.get(), l_help_, deep);
  }
}

bool TlxVimanoItemBase::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TlxVimanoItemBase*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr && o->naam_ == naam_ &&
         o->help_start_ == help_start_ && o->m_tekst_ == m_tekst_ &&
         SameComposite(l_help_.get(), o->l_help_.get());
}

const zlk::ClassInfo& TlxVimanoItem::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxVimanoItem>("TlxVimanoItem", &TlxVimanoItemBase::StaticClass())
          .String("Tekst", &TlxVimanoItem::Tekst,
                  [](TlxVimanoItem& item, const std::string& v) { item.SetTekst(v); }));
  return info;
}

// The text goes through the virtual SetTekst, so a derived type that overrides it also handles
// text read from a file. CopyFrom assigns the field directly and skips that step.
void TlxVimanoItem::InitFromRecord(std::string_view record) {
  const FrmItemRecord r = LeesItemRecord(record);
  SetNaam(r.Naam);
  SetHelpStart(r.HelpStart);
  SetTekst(r.Tekst);
}

void TlxVimanoItem::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoItemBase::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TlxVimanoItem*>(source)) tekst_ = s->tekst_;
}

bool TlxVimanoItem::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TlxVimanoItem*>(other);
  return TlxVimanoItemBase::IsEqual(other) && o != nullptr && o->tekst_ == tekst_;
}

// ============================================================================ Item list

const zlk::ClassInfo& TlxVimanoItemList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxVimanoItemList>("TlxVimanoItemList", &TlxVimanoList::StaticClass()));
  return info;
}

// The ordering decides which codes are the same key: "ALT" and "alt" compare as 0, so neither is
// less than the other and they share one entry.
bool TlxVimanoItemList::NoCase::operator()(const std::string& a, const std::string& b) const {
  return rtl::casefold::Compare(a, b) < 0;
}

// The key is a copy of the name at this moment. The item must have its name first, and a later
// SetNaam does not move the entry. emplace leaves an existing entry alone, which is why the first
// item of a code wins.
void TlxVimanoItemList::IndexItem(TlxVimanoItemBase* item) {
  if (item == nullptr) return;
  index_.emplace(TrimRightBlanks(item->Naam()), item);
}

// The code is trimmed the same way as the key, so a blank-padded field from a fixed-width record
// finds its item.
TlxVimanoItemBase* TlxVimanoItemList::FindIndexed(std::string_view code) const {
  auto it = index_.find(TrimRightBlanks(code));
  return it == index_.end() ? nullptr : it->second;
}

// An item that leaves the list leaves the index too.
void TlxVimanoItemList::Unindex(const TZlkCompositeAbstract* child) {
  // Searches by pointer through the whole index, because the item's name may have changed since it
  // was indexed. The pointers are compared and not followed, and erase supplies the next valid
  // position.
  for (auto it = index_.begin(); it != index_.end();) {
    it = it->second == child ? index_.erase(it) : std::next(it);
  }
}

// The index entry goes first, as the child may no longer exist once the base class has removed it.
void TlxVimanoItemList::RemoveChild(TZlkCompositeAbstract* child) {
  Unindex(child);
  TlxVimanoList::RemoveChild(child);
}

void TlxVimanoItemList::Delete(int index, bool keep) {
  // The item has to be looked up before the base class deletes it; afterwards this index would
  // name its successor. The index counts from 0 here, unlike in ItemNr.
  Unindex(GetItem(index));
  TlxVimanoList::Delete(index, keep);
}

TlxVimanoItemBase* ZoekOpNaam(const TlxVimanoItemList* list, std::string_view code) {
  return list == nullptr ? nullptr : list->FindIndexed(code);
}

TlxVimanoItemBase* ItemNr(const TlxVimanoItemList* list, int i) {
  return list == nullptr ? nullptr : dynamic_cast<TlxVimanoItemBase*>(list->GetItem(i - 1));
}

}  // namespace input
