/*
 * Makes allowed answers and ranges out of definition texts, matches a question's current answer
 * against them and picks a replacement for an answer that does not fit. A test or block finds its
 * question through its owner's owner, so the list it is placed in decides whose answer is read.
 * Tests and the references to them point at each other: a link is made through SetTest, and
 * whichever side is destroyed first undoes it. Where the first answer or a range's minimum is a
 * lookup, that answer owns the command, and the default and the range's maximum read other columns
 * of it.
 */
#include "input/engine/lx_blok.h"

#include <algorithm>
#include <cmath>

#include "base/framework/zlk_csv_string.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::StrToIntSafe;
using zlk::TCsvString;
using zlk::TPersistent;
using zlk::TrimBlanks;
using zlk::TrimChar;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

namespace {

// The names carry no values of their own, so their order has to follow that of eTypeBlok.
const zlk::EnumInfo& TypeBlokInfo() {
  static const zlk::EnumInfo info{
      "eTypeBlok", {"tbOnbekend", "tbVraag", "tbOnderdrukt", "tbInfo", "tbInitial", "tbCollect"}};
  return info;
}

// The allowed text, in its own spelling, that matched `given` without regard to case: the item
// itself, or the line of a looked-up list; empty when none does or any text would ("{NN}").
std::string EigenSpelling(const TAntwAlpha& item, const std::string& given) {
  const std::string text = item.Value();
  if (!item.IsMulti()) {
    if (rtl::casefold::Equal(text, "{NN}")) return {};
    return rtl::casefold::Equal(text, given) ? text : std::string();
  }
  // A list is walked line by line: "Ja\r\nNee" (7 characters) gives "Ja" from 0 to 2, then "Nee"
  // from 4 to 7, and the next start, 9, ends the loop. The last line needs no CR LF after it,
  // because a search that finds none takes the end of the text.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (rtl::casefold::Equal(line, given)) return line;
    start = end + 2;
  }
  return {};
}

}  // namespace

// ============================================================================ TOptie

const zlk::ClassInfo& TOptie::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TOptie>("TOptie", &TlxVimanoLeaf::StaticClass())
          .Class<TAntwList>("LAntw", &TOptie::LAntw));
  return info;
}

void TOptie::InitFields() {
  TlxVimanoLeaf::InitFields();
  vraag_oid_ = -1;
  l_antw_ = NewComposite<TAntwList>(this);
}

// The id of a question that can be reached goes before the stored one, which only serves while
// there is no question.
int32_t TOptie::GetVraagOID() const {
  TVraag* q = Vraag();
  return q != nullptr ? q->GetOID() : vraag_oid_;
}

void TOptie::SetVraag(TVraag* vraag) {
  vraag_ = vraag;
  vraag_oid_ = vraag != nullptr ? vraag->GetOID() : -1;
}

// The owner is asked again on each call, so an option that was moved or copied under another
// question answers with that one. The stored pointer is the fallback for an option that does not
// lie under a question yet.
TVraag* TOptie::VraagFromOwner() const {
  // A test in a question's LTest, a block in its LAntwBlok: the owner's owner is the question.
  if (Owner() != nullptr) {
    if (auto* q = zlk::ObjectAs<TVraag>(Owner()->Owner())) {
      vraag_ = q;
      return q;
    }
  }
  return vraag_;
}

void TOptie::AppendAntw(const std::string& definition, int column) {
  TVraag* q = Vraag();
  if (q == nullptr) return;
  std::unique_ptr<TAntw> antw = q->CreateAntw(l_antw_.get(), definition, column);
  if (antw != nullptr) antw.release()->AddTo(l_antw_.get(), -1);
}

// The minimum is made first, because its kind decides where the maximum comes from: with a float
// or integer lookup as minimum, tot is not read at all. One bound is enough for a range. The
// pointer returned is only for looking at, since the range has already been handed to LAntw.
TAntwSet* TOptie::AppendRange(const std::string& van, const std::string& tot) {
  TVraag* q = Vraag();
  if (q == nullptr) return nullptr;
  auto range = NewComposite<TAntwSet>(l_antw_.get());
  std::unique_ptr<TAntw> minimum = q->CreateAntw(range.get(), van, 0);
  // A looked-up minimum gives the maximum too, from the same lookup.
  std::unique_ptr<TAntw> maximum;
  if (TRsOpdracht* lookup = OwnLookupOf(minimum.get(), 'F')) {
    maximum = CreateDbVerwAntw('F', range.get(), q->VraagList(), wrMaximum, lookup);
  } else if (TRsOpdracht* query = OwnLookupOf(minimum.get(), 'I')) {
    maximum = CreateDbVerwAntw('I', range.get(), q->VraagList(), wrMaximum, query);
  } else {
    maximum = q->CreateAntw(range.get(), tot, 1);
  }
  // Only numbers make a range.
  if (dynamic_cast<TAntwGetal*>(minimum.get()) != nullptr) {
    range->AdoptMinimum(std::unique_ptr<TAntwGetal>(static_cast<TAntwGetal*>(minimum.release())));
  }
  if (dynamic_cast<TAntwGetal*>(maximum.get()) != nullptr) {
    range->AdoptMaximum(std::unique_ptr<TAntwGetal>(static_cast<TAntwGetal*>(maximum.release())));
  }
  if (range->Minimum() == nullptr && range->Maximum() == nullptr) return nullptr;
  TAntwSet* raw = range.release();
  raw->AddTo(l_antw_.get(), -1);
  return raw;
}

// Equal texts give one answer, not two: "J" and "J" append a single "J", while "J" and "N" append
// both. An empty text is skipped, and tot keeps column 1 even when van was empty.
void TOptie::AddAntwoorden(const std::string& van, const std::string& tot) {
  if (!van.empty()) AppendAntw(van, 0);
  if (!tot.empty() && tot != van) AppendAntw(tot, 1);
}

// The question is shared with the source, not copied. A test or block that is later placed under
// another question picks that one up through VraagFromOwner.
void TOptie::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TOptie*>(source)) {
    vraag_ = s->vraag_;
    vraag_oid_ = s->vraag_oid_;
    ReplacePart(this, s->l_antw_.get(), l_antw_, deep);
  }
}

// Questions are compared by id and not by pointer, so options of two separate copies of a question
// can still be equal.
bool TOptie::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TOptie*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr && o->GetVraagOID() == GetVraagOID() &&
         SameComposite(l_antw_.get(), o->l_antw_.get());
}

// ============================================================================ Tests

const zlk::ClassInfo& TTest::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TTest>("TTest", &TOptie::StaticClass())
                                       .Integer("OID", &TTest::GetOID, &TTest::SetOID));
  return info;
}

TTest::~TTest() {
  // References that outlive their test keep its id and stop pointing at it.
  for (TTestVerw* verw : verwijzingen_) {
    verw->SetOID(GetOID());
    // The pointer is cleared directly, not with SetTest(nullptr): that would call Unregister and
    // erase from the vector this loop is walking.
    verw->test_ = nullptr;
  }
}

// A reference is entered once at most, however often it is registered.
void TTest::Register(TTestVerw* verw) {
  if (std::find(verwijzingen_.begin(), verwijzingen_.end(), verw) == verwijzingen_.end()) {
    verwijzingen_.push_back(verw);
  }
}

void TTest::Unregister(TTestVerw* verw) {
  verwijzingen_.erase(std::remove(verwijzingen_.begin(), verwijzingen_.end(), verw),
                      verwijzingen_.end());
}

// A test without values never holds, and notes no reason. Otherwise the reason is noted before the
// answer is looked at, so it is recorded even when the question has no answer yet. Compare is
// called on the test's value with the given answer as argument; a list lookup relies on that
// direction to match any one of its rows.
bool TTest::Holds() {
  TVraag* q = Vraag();
  if (q == nullptr || LAntw()->Count() == 0) return false;
  q->NoteerReden(rdVoorwaarde);
  if (q->Antw() == nullptr) return false;
  for (int i = 0; i < LAntw()->Count(); ++i) {
    TAntwAbstract* a = LAntw()->GetAntwAbstract(i);
    if (a != nullptr && a->Compare(q->Antw()) == 0) return true;
  }
  return false;
}

void TTest::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitTest(this);
}

const zlk::ClassInfo& TTestGetal::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestGetal>("TTestGetal", &TTest::StaticClass()));
  return info;
}

// Both texts become the bounds of one range, where the base class would append them as two
// separate values. AppendRange has already put the range in LAntw, so its result is not needed.
void TTestGetal::AddAntwoorden(const std::string& van, const std::string& tot) {
  AppendRange(van, tot);
}

// ============================================================================ TTestVerw

const zlk::ClassInfo& TTestVerw::StaticClass() {
  // OID is left out of the stream because OIDTest carries the same number: SetOIDTest writes it to
  // OID, and OIDTest reads it from there while no test is linked.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestVerw>("TTestVerw", &TlxVimanoLeaf::StaticClass())
          .String("LoopDefine", &TTestVerw::LoopDefine, &TTestVerw::SetLoopDefine)
          .Integer("OID", &TTestVerw::GetOID, &TTestVerw::SetOID, zlk::Stored::Never())
          .Integer("OIDTest", &TTestVerw::OIDTest, &TTestVerw::SetOIDTest)
          .Integer("OIDVraag", &TTestVerw::OIDVraag, &TTestVerw::SetOIDVraag));
  return info;
}

// Without this the test would keep a pointer to a deleted reference and write through it in its
// own destructor.
TTestVerw::~TTestVerw() {
  if (test_ != nullptr) test_->Unregister(this);
}

std::unique_ptr<TTestVerw> TTestVerw::Make(TZlkCompositeAbstract* owner, TTest* test) {
  auto made = NewComposite<TTestVerw>(owner);
  made->SetTest(test);
  return made;
}

// Keeps both sides in step: the old test forgets this reference before the new one learns of it.
// Linking the same test again changes nothing.
void TTestVerw::SetTest(TTest* test) {
  if (test == test_) return;
  if (test_ != nullptr) test_->Unregister(this);
  test_ = test;
  if (test_ != nullptr) test_->Register(this);
}

// SetTest(nullptr) rather than a plain assignment, so that a reference that was already linked is
// also taken off its test's list.
void TTestVerw::InitFields() {
  TlxVimanoLeaf::InitFields();
  SetOID(0);
  loop_define_.clear();
  oid_vraag_ = 0;
  SetTest(nullptr);
}

// While linked, the loop part follows the current name of the test's question; the stored text
// counts only when there is no test or the test has no question.
std::string TTestVerw::LoopDefine() const {
  if (test_ != nullptr && test_->Vraag() != nullptr) return LoopPart(test_->Vraag()->Naam(), true);
  return loop_define_;
}

int32_t TTestVerw::OIDTest() const { return test_ != nullptr ? test_->GetOID() : GetOID(); }

int32_t TTestVerw::OIDVraag() const { return test_ != nullptr ? test_->GetVraagOID() : oid_vraag_; }

// The question is set on the test itself, so other references to the same test see the change too.
// The id and loop part are stored here as well, but the getters return them only once the test can
// no longer supply them.
void TTestVerw::SetVraag(TVraag* vraag) {
  if (test_ != nullptr) test_->SetVraag(vraag);
  oid_vraag_ = vraag != nullptr ? vraag->GetOID() : -1;
  loop_define_ = vraag != nullptr ? LoopPart(vraag->Naam(), true) : std::string();
}

TVraag* TTestVerw::GetTestVraag() const { return test_ != nullptr ? test_->Vraag() : nullptr; }

bool TTestVerw::Holds() { return test_ != nullptr && test_->Holds(); }

// Reads the source through its getters, so the copy stores the values as they are now and not what
// was last streamed. The copy then points at the same test, not at a copy of it, and registers
// there as a reference of its own.
void TTestVerw::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TTestVerw*>(source)) {
    loop_define_ = s->LoopDefine();
    oid_vraag_ = s->OIDVraag();
    SetOID(s->OIDTest());
    SetTest(s->test_);
  }
}

// Two references are equal when both or neither are linked and their ids and loop parts agree. The
// tests may be different objects.
bool TTestVerw::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TTestVerw*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr &&
         (o->test_ == nullptr) == (test_ == nullptr) && o->OIDTest() == OIDTest() &&
         o->OIDVraag() == OIDVraag() && o->LoopDefine() == LoopDefine();
}

void TTestVerw::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitTestVerw(this);
}

// ============================================================================ Lists

const zlk::ClassInfo& TTestList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestList>("TTestList", &TlxVimanoList::StaticClass()));
  return info;
}

void TTestList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitTestList(this);
}

const zlk::ClassInfo& TTestVerwList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestVerwList>("TTestVerwList", &TlxVimanoList::StaticClass()));
  return info;
}

bool TTestVerwList::AllTrue() {
  bool all = true;
  for (int i = 0; i < Count(); ++i) {
    TTestVerw* verw = TestVerw(i);
    // There is deliberately no early return on a failure. An item that is no reference, or a
    // reference without a test, counts as false.
    if (verw == nullptr || !verw->Holds()) all = false;
  }
  return all;
}

void TTestVerwList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitTestVerwList(this);
}

const zlk::ClassInfo& TAntwBlokList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwBlokList>("TAntwBlokList", &TlxVimanoList::StaticClass()));
  return info;
}

void TAntwBlokList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitAntwBlokList(this);
}

// ============================================================================ TAntwBlok

const zlk::ClassInfo& TAntwBlok::StaticClass() {
  // The default is written through SetStandaard, so a value that is read in gets copied and an
  // override of that method is respected.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwBlok>("TAntwBlok", &TOptie::StaticClass())
          .Integer("OID", &TAntwBlok::GetOID, &TAntwBlok::SetOID, zlk::Stored::Never())
          .Enumeration<eTypeBlok>("TypeBlok", TypeBlokInfo(), &TAntwBlok::TypeBlok,
                                  &TAntwBlok::SetTypeBlok)
          .Class<TAntw>("Standaard", &TAntwBlok::Standaard,
                        [](TAntwBlok& b, const TAntw* v) { b.SetStandaard(v); })
          .Class<TTestVerwList>("LTestVerw", &TAntwBlok::LTestVerw));
  return info;
}

void TAntwBlok::InitFields() {
  TOptie::InitFields();
  l_test_verw_ = NewComposite<TTestVerwList>(this);
  type_blok_ = tbOnbekend;
  standaard_.reset();
}

// Takes the object itself instead of a copy and makes this block its owner; null removes the
// default.
void TAntwBlok::AdoptStandaard(std::unique_ptr<TAntw> value) {
  standaard_ = std::move(value);
  if (standaard_ != nullptr) standaard_->SetOwner(this);
}

void TAntwBlok::SetStandaard(const TAntw* value) { ReplacePart(this, value, standaard_, true); }

// The default made here owns no command; it reads column wrStandaard of the command held by answer
// 0, so it depends on that answer staying alive. Answer 0 may come from tot when van is empty.
void TAntwBlok::AddAntwoorden(const std::string& van, const std::string& tot) {
  TOptie::AddAntwoorden(van, tot);
  // A text lookup (not a list) as first answer gives the default from its default column.
  TAntwAbstract* first = LAntw()->GetAntwAbstract(0);
  const auto* alpha = dynamic_cast<const TAntwAlpha*>(first);
  TRsOpdracht* lookup = OwnLookupOf(first, 'A');
  if (lookup != nullptr && alpha != nullptr && !alpha->IsMulti()) {
    TVraag* q = Vraag();
    AdoptStandaard(
        CreateDbVerwAntw('A', this, q != nullptr ? q->VraagList() : nullptr, wrStandaard, lookup));
  }
}

bool TAntwBlok::CheckDependencies(uint16_t reason) { return LAntw()->CheckDependencies(reason); }

// An empty list allows everything, even a missing answer, which is why it is tested before the
// question. With a list, a missing answer is refused. The first match in list order decides, and a
// text match can change the question's answer as a side effect.
bool TAntwBlok::IsAllowed() {
  if (LAntw()->Count() == 0) return true;
  TVraag* q = Vraag();
  if (q == nullptr || q->Antw() == nullptr) return false;
  for (int i = 0; i < LAntw()->Count(); ++i) {
    TAntwAbstract* a = LAntw()->GetAntwAbstract(i);
    if (a == nullptr || a->Compare(q->Antw()) != 0) continue;
    // A choice matches without regard to case, but the model reads it as spelled: the answer
    // takes the item's own spelling.
    const auto* item = dynamic_cast<const TAntwAlpha*>(a);
    const auto* given = dynamic_cast<const TAntwAlpha*>(q->Antw());
    if (item != nullptr && given != nullptr) {
      const std::string eigen = EigenSpelling(*item, given->Value());
      // With item "Rood" and answer "rood" the answer becomes "Rood". An answer already spelled
      // that way is left alone, as is one matched by an item that accepts any text, for which
      // EigenSpelling returns empty.
      if (!eigen.empty() && eigen != given->Value()) q->SetAntwText(eigen);
    }
    return true;
  }
  return false;
}

// The default goes first, then the first allowed answer, then nothing. Here state is only written;
// the version for numbers also reads it. The result stays the property of the block.
TAntwAbstract* TAntwBlok::PickStandaard(uint8_t& state) {
  if (standaard_ != nullptr) {
    state = vtStandaard;
    return standaard_.get();
  }
  if (LAntw()->Count() > 0) {
    state = vtMinimum;
    return LAntw()->GetAntwAbstract(0);
  }
  state = vtNieuw;
  return nullptr;
}

void TAntwBlok::CopyFrom(const TPersistent* source, bool deep) {
  TOptie::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwBlok*>(source)) {
    type_blok_ = s->type_blok_;
    ReplacePart(this, s->standaard_.get(), standaard_, deep);
    ReplacePart(this, s->l_test_verw_.get(), l_test_verw_, deep);
  }
}

bool TAntwBlok::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwBlok*>(other);
  return TOptie::IsEqual(other) && o != nullptr && o->type_blok_ == type_blok_ &&
         SameComposite(standaard_.get(), o->standaard_.get()) &&
         SameComposite(l_test_verw_.get(), o->l_test_verw_.get());
}

void TAntwBlok::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitAntwBlok(this);
}

const zlk::ClassInfo& TAntwBlokGetal::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwBlokGetal>("TAntwBlokGetal", &TAntwBlok::StaticClass()));
  return info;
}

void TAntwBlokGetal::AddAntwoorden(const std::string& van, const std::string& tot) {
  TAntwSet* range = AppendRange(van, tot);
  if (range == nullptr) return;
  for (char family : {'F', 'I'}) {
    if (TRsOpdracht* lookup = OwnLookupOf(range->Minimum(), family)) {
      TVraag* q = Vraag();
      AdoptStandaard(CreateDbVerwAntw(family, this, q != nullptr ? q->VraagList() : nullptr,
                                      wrStandaard, lookup));
    }
  }
}

// Picks the number nearest to the current answer, from the default and the range bounds. With
// answer 12, default 5 and range 1 to 10 the distances are 7, 11 and 2, so 10 is returned with
// vtMaximum. Without a numeric answer the distance is measured from 0. When there is neither a
// numeric default nor a bound, the result is null with vtNieuw.
TAntwAbstract* TAntwBlokGetal::PickStandaard(uint8_t& state) {
  TVraag* q = Vraag();
  const auto* answer = q != nullptr ? dynamic_cast<const TAntwGetal*>(q->Antw()) : nullptr;
  long double base = answer != nullptr ? answer->Value() : 0;
  TAntwAbstract* best = nullptr;
  long double distance = 0;
  if (auto* d = dynamic_cast<TAntwGetal*>(Standaard())) {
    // This reads the state the caller passed in, so it must be set before the call. For vtNieuw
    // the default is measured against itself, giving distance 0, which no bound can beat.
    if (state == vtNieuw) base = d->Value();
    best = d;
    state = vtStandaard;
    distance = std::fabs(base - d->Value());
  } else {
    // From here on vtNieuw means that nothing has been chosen yet, so the first bound is taken
    // whatever its distance.
    state = vtNieuw;
  }
  auto consider = [&](TAntwGetal* bound, uint8_t bound_state) {
    if (bound == nullptr) return;
    const long double d = std::fabs(base - bound->Value());
    // Only a strictly smaller distance replaces the choice, so on a tie the earlier candidate
    // stays: the default before a bound, the lower bound before the upper. Answer 15 with ranges 1
    // to 10 and 20 to 30 gives 10, as 20 is just as far away.
    if (state == vtNieuw || distance > d) {
      best = bound;
      state = bound_state;
      distance = d;
    }
  };
  for (int i = 0; i < LAntw()->Count(); ++i) {
    TAntwSet* range = LAntw()->GetAntwSet(i);
    if (range == nullptr) continue;
    consider(range->Lower(), vtMinimum);
    consider(range->Upper(), vtMaximum);
  }
  return best;
}

const zlk::ClassInfo& TAntwBlokCollectie::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwBlokCollectie>("TAntwBlokCollectie", &TAntwBlok::StaticClass()));
  return info;
}

// Reads groups of question ids, such as "(12,13)(20)"; tot is not used. Splitting at "(" leaves
// the text before the first bracket in field 1, so the loop starts at 2. Field "12,13)" gives 12
// for the code and, once the bracket is trimmed, 13 for the description. "20)" gives a source with
// a code only.
void TAntwBlokCollectie::AddAntwoorden(const std::string& van, const std::string&) {
  TVraag* q = Vraag();
  TVraagList* list = q != nullptr ? q->VraagList() : nullptr;
  TCsvString parts(van, '(');
  for (int p = 2; p <= parts.FieldCount(); ++p) {
    TCsvString numbers(parts.GetField(p), ',');
    auto source = NewComposite<TAntwCollectie>(LAntw());
    for (int k = 1; k <= 2 && k <= numbers.FieldCount(); ++k) {
      const int nr = StrToIntSafe(TrimBlanks(TrimChar(numbers.GetField(k), ')')));
      // A number that is not positive or names no known question leaves just that part of the
      // source unset; the source itself is still appended.
      if (nr <= 0) continue;
      TVraag* target = list != nullptr ? list->VraagByOID(nr) : nullptr;
      if (target == nullptr) continue;
      std::unique_ptr<TAntw> ref = target->NewVerwAntw(source.get(), target);
      if (k == 1) {
        source->AdoptAntwVerwCode(std::move(ref));
      } else {
        source->AdoptAntwVerwOmschr(std::move(ref));
      }
    }
    source.release()->AddTo(LAntw(), -1);
  }
}

// ============================================================================ Texts

std::string GetHintTekst(const TAntwBlok* blok) {
  std::string text = "Standaard: ";
  if (blok != nullptr && blok->Standaard() != nullptr) {
    text += blok->Standaard()->DisplayText() + "  (";
  } else {
    text += "<geen>  (";
  }
  if (blok != nullptr) {
    for (int i = 0; i < blok->LAntw()->Count(); ++i) {
      if (i > 0) text += ", ";
      if (TAntwAbstract* a = blok->LAntw()->GetAntwAbstract(i)) text += a->HintText();
    }
  }
  return text + ")";
}

// Uses the answers' editor texts and separators, unlike the hint with its fixed comma, and leaves
// the default out. A null block gives an empty text.
std::string GetKeuzeTekstBlok(const TAntwBlok* blok) {
  std::string text;
  if (blok == nullptr) return text;
  for (int i = 0; i < blok->LAntw()->Count(); ++i) {
    TAntwAbstract* a = blok->LAntw()->GetAntwAbstract(i);
    if (a == nullptr) continue;
    if (i > 0) text += a->ListSeparator();
    text += a->EditorListText();
  }
  return text;
}

}  // namespace input
