/*
 * Implements the questions of a question program, one class per type of answer, and the steps that
 * give a question its value. CreateVraagOfType picks the class from a type code, and the question
 * then makes its own answer, blocks and tests through virtual methods, so that they fit the type.
 * A definition text is classified and becomes a literal, a reference to another question or a
 * command; a block's default reaches the question through SetFromBlok and TakeValue. Value and
 * state are kept apart: the base class resets the state and the derived classes the value. The
 * last methods swap, keep, restore and snapshot answers.
 */
#include "input/engine/lx_vraag.h"

#include "base/framework/zlk_string_function.h"
#include "base/framework/zlk_time_function.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_frm_file.h"
#include "input/engine/lx_vraag_list.h"

using zlk::CloneComposite;
using zlk::MinutesToTimeText;
using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::StrToIntSafe;
using zlk::TPersistent;
using zlk::TrimRightBlanks;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

namespace {

// References are compared by the object id they name, so that two loads of one program compare.
bool SameReference(const TZlkCompositeAbstract* a, const TZlkCompositeAbstract* b) {
  // Two absent references are equal, and an absent one differs from any present one. Otherwise the
  // ids decide, so blocks with id 3 in two separate loads count as the same.
  if (a == nullptr || b == nullptr) return a == b;
  return a->GetOID() == b->GetOID();
}

// Gives nullptr for a value of another class as well as for no value, which lets the TakeValue
// methods try one form after another.
template <class T>
const T* As(const TAntwAbstract* a) {
  return dynamic_cast<const T*>(a);
}

}  // namespace

// ============================================================================ TVraag

const zlk::ClassInfo& TVraag::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraag>("TVraag", &TlxVimanoItem::StaticClass())
          .Class<TAntwBlokList>("LAntwBlok", &TVraag::LAntwBlok)
          .Class<TTestList>("LTest", &TVraag::LTest));
  return info;
}

// NewAntw is virtual and comes last, so the question starts with an answer of its own type.
// Overrides call this method first and then set their own defaults, as some of them replace a
// value set here.
void TVraag::InitFields() {
  TlxVimanoItem::InitFields();
  invoer_regel_.clear();
  gesteld_ = false;
  beantwoord_ = false;
  blok_ = nullptr;
  rij_ = -1;
  strategy_name_.clear();
  toestand_ = vtNieuw;
  markering_ = 0;
  l_antw_blok_ = NewComposite<TAntwBlokList>(this);
  l_test_ = NewComposite<TTestList>(this);
  SetAntw(NewAntw());
}

// Takes ownership of the answer and makes this question its owner, unless it already is. Passing
// none leaves the question without an answer, which is why the text methods test antw_.
void TVraag::SetAntw(std::unique_ptr<TAntw> antw) {
  antw_ = std::move(antw);
  if (antw_ != nullptr && antw_->Owner() != this) antw_->SetOwner(this);
}

void TVraag::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoItem::CopyFrom(source, deep);
  const auto* s = dynamic_cast<const TVraag*>(source);
  if (s == nullptr) return;
  invoer_regel_ = s->invoer_regel_;
  gesteld_ = s->gesteld_;
  beantwoord_ = s->beantwoord_;
  // The block, and further down the question list, are copied as bare pointers: the copy refers to
  // the same block and list as the source and owns neither.
  blok_ = s->blok_;
  rij_ = s->rij_;
  strategy_name_ = s->strategy_name_;
  toestand_ = s->toestand_;
  markering_ = s->markering_;
  vraag_list_ = s->vraag_list_;
  ReplacePart(this, s->l_antw_blok_.get(), l_antw_blok_, deep);
  ReplacePart(this, s->l_test_.get(), l_test_, deep);
  ReplacePart(this, s->antw_.get(), antw_, deep);
  // The kept answer is cloned in full even when deep is false, so two questions do not share one.
  gehouden_ = s->gehouden_ != nullptr ? CloneComposite(s->gehouden_.get(), true) : nullptr;
}

// The question lists are compared just by being present or absent, since two loads of one program
// have different list objects. The block is compared by id for the same reason.
bool TVraag::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TVraag*>(other);
  return TlxVimanoItem::IsEqual(other) && o != nullptr && o->invoer_regel_ == invoer_regel_ &&
         o->gesteld_ == gesteld_ && o->beantwoord_ == beantwoord_ &&
         SameReference(o->blok_, blok_) && o->rij_ == rij_ && o->strategy_name_ == strategy_name_ &&
         o->toestand_ == toestand_ && o->markering_ == markering_ &&
         (o->vraag_list_ == nullptr) == (vraag_list_ == nullptr) &&
         SameComposite(l_antw_blok_.get(), o->l_antw_blok_.get()) &&
         SameComposite(l_test_.get(), o->l_test_.get()) &&
         SameComposite(antw_.get(), o->antw_.get()) &&
         SameComposite(gehouden_.get(), o->gehouden_.get());
}

void TVraag::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitVraag(this);
}

void TVraag::SetTekst(const std::string& v) { tekst_ = v; }

// Takes the default whatever the state of the question; SetFromBlok, in contrast, lets
// PickStandaard choose and passes the state along for it to change.
void TVraag::TakeBlokStandaard(TAntwBlok* blok) {
  if (blok != nullptr && blok->Standaard() != nullptr) TakeValue(blok->Standaard());
}

void TVraag::SetFromBlok(TAntwBlok* blok, uint8_t& state) {
  if (blok == nullptr) return;
  // When the block offers no default, the question's present value stays as it was.
  if (const TAntwAbstract* d = blok->PickStandaard(state)) TakeValue(d);
}

std::string TVraag::DisplayText() const { return antw_ != nullptr ? antw_->DisplayText() : ""; }

// Resets the state of the question and drops a kept answer, but leaves the value in antw_ alone. A
// type with a value of its own overrides this, calls it first and then clears that value.
void TVraag::ResetAntw() {
  beantwoord_ = false;
  toestand_ = vtNieuw;
  invoer_regel_.clear();
  standaard_zonder_invoer_ = false;
  vervangen_door_blok_ = false;
  invoer_geweigerd_ = false;
  gehouden_.reset();
}

// A question without a specific type gets a plain answer for a definition of any kind except 0,
// and the definition's text is not put into it. Types that understand definitions override this
// with CreateKindAntw.
std::unique_ptr<TAntw> TVraag::CreateAntw(TZlkCompositeAbstract* owner,
                                          const std::string& definition, int) {
  if (ClassifyAntwSpec(definition) == 0) return nullptr;
  return NewComposite<TAntw>(owner);
}

std::unique_ptr<TAntw> TVraag::CreateKindAntw(TZlkCompositeAbstract* owner,
                                              const std::string& definition, int column) {
  // The kind of definition selects the route: 0 gives no answer, 1 a literal, 2 a reference to
  // another question, and the remaining kinds a command. Kind 3 is a calculation and the others go
  // to the database, with kind 5 passed on as a flag.
  const int kind = ClassifyAntwSpec(definition);
  switch (kind) {
    case 0:
      return nullptr;
    case 1:
      return CreateLiteralAntw(owner, definition);
    case 2:
      return CreateReferenceAntw(owner, definition);
    default:
      return CreateCommandAntw(owner, definition, column, kind);
  }
}

std::unique_ptr<TAntw> TVraag::CreateReferenceAntw(TZlkCompositeAbstract* owner,
                                                   const std::string& definition) {
  // The number follows a one-character mark, so the definition must not be empty. The target is
  // looked up now, so questions must be in the list before a definition refers to them. Without a
  // list the reference is made with no target.
  const int nr = StrToIntSafe(definition.substr(1));
  TVraag* target = vraag_list_ != nullptr ? vraag_list_->VraagByNr(nr) : nullptr;
  return NewVerwAntw(owner, target);
}

// The types that support references override this; for the others a reference definition gives no
// answer.
std::unique_ptr<TAntw> TVraag::NewVerwAntw(TZlkCompositeAbstract*, TVraag*) { return nullptr; }

std::unique_ptr<TAntw> TVraag::CreateCommandAntw(TZlkCompositeAbstract* owner,
                                                 const std::string& definition, int column,
                                                 int kind) {
  // A '*' question holds text, so its commands are made as for 'A'. Type codes outside the six
  // families, such as 'L' or 'V', get no command answer.
  char family = TypeCode();
  if (family == '*') family = 'A';
  if (std::string_view("AFDINT").find(family) == std::string_view::npos) return nullptr;
  std::string text;
  // While a program is being loaded, a command whose text cannot be read gives no answer at all.
  if (!LeesSpecTekst(definition, text)) return nullptr;
  if (kind == 3) return CreateRekenAntw(family, owner, vraag_list_, text);
  // Column 0 stands for the lower bound, 1 for the upper bound and anything else for the default.
  // ReadNetwerk passes 2 when it wants a block's default.
  const uint8_t waarde = column == 0 ? wrMinimum : (column == 1 ? wrMaximum : wrStandaard);
  return CreateDbAntw(family, owner, vraag_list_, text, waarde, kind == 5);
}

// The block is tied to this question and appended to its list, which holds it from then on; the
// returned pointer is for use, not for deletion. Types whose bounds are numbers override this to
// make a numeric block.
TAntwBlok* TVraag::NewAntwBlok(TZlkCompositeAbstract* owner) {
  auto blok = TOptie::Make<TAntwBlok>(owner, this);
  blok->AddTo(l_antw_blok_.get(), -1);
  return blok.release();
}

TTest* TVraag::NewTest(TZlkCompositeAbstract* owner) {
  auto test = TOptie::Make<TTest>(owner, this);
  test->AddTo(l_test_.get(), -1);
  // The id is taken after the test was added, so the first test gets 1. Setting it earlier would
  // start at 0.
  test->SetOID(l_test_->Count());
  return test.release();
}

std::string TVraag::GetAntwText() const { return antw_ != nullptr ? antw_->StrAntw() : ""; }

void TVraag::SetAntwText(const std::string& text) {
  if (antw_ != nullptr) antw_->SetStrAntw(text);
}

std::string TVraag::GetFileText() const { return antw_ != nullptr ? antw_->FileText() : ""; }

// Follows the chain of owners upwards to the nearest page, so a question nested in a repeating
// group also finds its page. A question that is not under a page gives nullptr.
TPagina* TVraag::GetPagina() const {
  for (TZlkCompositeAbstract* o = Owner(); o != nullptr; o = o->Owner()) {
    if (auto* page = dynamic_cast<TPagina*>(o)) return page;
  }
  return nullptr;
}

std::string TVraag::GetKeuzeTekst() const {
  return blok_ != nullptr ? GetKeuzeTekstBlok(blok_) : "";
}

bool TVraag::LeesSpecTekst(const std::string& definition, std::string& text) const {
  // The same definition reads differently during and after the load. With the question file at
  // hand, what follows the first two characters is a record number: for "120" there, the text is
  // read from record 120 and its continuation. Without the file, "120" is the text itself.
  if (vraag_list_ != nullptr && vraag_list_->VraagBestand() != nullptr) {
    text.clear();
    const int nr = definition.size() > 2 ? StrToIntSafe(definition.substr(2)) : 0;
    // A missing or non-positive number, or a failed read, leaves the text empty. In this branch an
    // empty text is reported as failure; in the branch without a file it is accepted.
    if (nr <= 0 || vraag_list_->VraagBestand()->LeesMetVervolg(nr, text) <= 0) text.clear();
    text = TrimRightBlanks(text);
    return !text.empty();
  }
  text = definition.size() > 2 ? definition.substr(2) : std::string();
  return true;
}

// Compares this question's place with the current one. An earlier question is reported when the
// current place has reached its mark and it is on the attention list: with current 10, this
// question 7 and mark 8, the list is flagged as changed and the result is true. With mark 12
// nothing is noted.
bool TVraag::NoteerReden(uint16_t reasons) {
  if (vraag_list_ == nullptr) return false;
  const int32_t nr = GetOID();
  const int32_t huidig = vraag_list_->Huidig();
  if (nr < huidig) {
    if (huidig >= markering_ && vraag_list_->Attentie()->Contains(this)) {
      vraag_list_->SetGewijzigd(true);
      vraag_list_->AddReden(reasons);
      return true;
    }
    return false;
  }
  // The current question notes the reasons and goes on the attention list, which is what a later
  // call for it looks at. The result stays false, as for questions still to come.
  if (nr == huidig) {
    vraag_list_->AddReden(reasons);
    vraag_list_->Attentie()->AddVraag(this);
  }
  return false;
}

// Redirects the default of the first block, and that only if it is a reference; a literal or
// command default is left untouched.
void TVraag::SetStandaardVerwijzing(TVraag* target) {
  TAntwBlok* first = l_antw_blok_->Blok(0);
  if (first != nullptr && first->Standaard() != nullptr && first->Standaard()->IsVerw()) {
    first->Standaard()->SetVerwVraag(target);
  }
}

// ============================================================================ Choice and data

const zlk::ClassInfo& TVraagAlpha::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagAlpha>("TVraagAlpha", &TVraag::StaticClass()));
  return info;
}

std::unique_ptr<TAntw> TVraagAlpha::NewAntw() { return NewComposite<TAntwAlpha>(this); }

// A text answer gives its stored value, any other type its text form. The old text is cleared
// first in both cases. The value must not be null, which the callers in TVraag check beforehand.
void TVraagAlpha::TakeValue(const TAntwAbstract* value) {
  if (const auto* a = As<TAntwAlpha>(value)) {
    AntwAlpha()->ClearText();
    AntwAlpha()->SetStrAntw(a->Value());
  } else {
    AntwAlpha()->ClearText();
    AntwAlpha()->SetStrAntw(value->StrAntw());
  }
}

void TVraagAlpha::ResetAntw() {
  TVraag::ResetAntw();
  AntwAlpha()->ClearText();
}

// Replaces the plain answer of the base class by one that reads literals, references and commands.
// The date, day, time and number types do the same.
std::unique_ptr<TAntw> TVraagAlpha::CreateAntw(TZlkCompositeAbstract* owner,
                                               const std::string& definition, int column) {
  return CreateKindAntw(owner, definition, column);
}

std::unique_ptr<TAntw> TVraagAlpha::CreateLiteralAntw(TZlkCompositeAbstract* owner,
                                                      const std::string& definition) {
  return TAntwAlpha::Make(owner, definition);
}

std::unique_ptr<TAntw> TVraagAlpha::NewVerwAntw(TZlkCompositeAbstract* owner, TVraag* target) {
  return TAntwAlphaVerw::Make(owner, target);
}

const zlk::ClassInfo& TVraagData::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagData>("TVraagData", &TVraagAlpha::StaticClass()));
  return info;
}

// The block is ignored: a text already present counts as answered, and otherwise the name of the
// set that was read is filled in as a default. With neither, the state is left unchanged for the
// caller.
void TVraagData::SetFromBlok(TAntwBlok*, uint8_t& state) {
  if (!GetAntwText().empty()) {
    state = vtBeantwoord;
    return;
  }
  // The data the program fills itself, the set's name: a set that lacks it takes the name of
  // its file, as a save in the window gives it, so that the line names it and the set written
  // back holds it.
  if (VraagList() != nullptr && !VraagList()->GelezenSetNaam().empty()) {
    Antw()->SetStrAntw(VraagList()->GelezenSetNaam());
    state = vtStandaard;
  }
}

// Does something just in automatic mode and just while the text is empty, so an answer that was
// given is not replaced. The state is worked on as a copy and then stored through SetToestand.
void TVraagData::Ask(TAntwBlok* blok) {
  if (!AutomaticMode() || !GetAntwText().empty()) return;
  uint8_t state = Toestand();
  SetFromBlok(blok, state);
  SetToestand(state);
}

void TVraagData::InitFields() {
  TVraagAlpha::InitFields();
  waarde1_ = 80;
  waarde2_ = 7;
}

void TVraagData::CopyFrom(const TPersistent* source, bool deep) {
  TVraagAlpha::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TVraagData*>(source)) {
    waarde1_ = s->waarde1_;
    waarde2_ = s->waarde2_;
  }
}

bool TVraagData::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TVraagData*>(other);
  return TVraagAlpha::IsEqual(other) && o != nullptr && o->waarde1_ == waarde1_ &&
         o->waarde2_ == waarde2_;
}

// ============================================================================ Date, day, time

const zlk::ClassInfo& TVraagDate::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagDate>("TVraagDate", &TVraag::StaticClass()));
  return info;
}

std::unique_ptr<TAntw> TVraagDate::NewAntw() { return TAntwDate::Make(this, ""); }

// A value that is not a date is ignored and the present date stays, unlike in the text type, which
// accepts any answer by its text.
void TVraagDate::TakeValue(const TAntwAbstract* value) {
  if (const auto* d = As<TAntwDate>(value)) AntwDate()->SetDate(d->GetDate());
}

void TVraagDate::ResetAntw() {
  TVraag::ResetAntw();
  // A date has no empty form here: after a reset the answer is the current day. Whether the
  // question was answered must therefore be read from its state and not from the value.
  AntwDate()->SetDate(rtl::Date());
}

std::unique_ptr<TAntw> TVraagDate::CreateAntw(TZlkCompositeAbstract* owner,
                                              const std::string& definition, int column) {
  return CreateKindAntw(owner, definition, column);
}

std::unique_ptr<TAntw> TVraagDate::CreateLiteralAntw(TZlkCompositeAbstract* owner,
                                                     const std::string& definition) {
  return TAntwDate::Make(owner, definition);
}

// Dates use the numeric kinds of block and test, not the plain ones of the base class. Day, time
// and number questions make the same choice.
TAntwBlok* TVraagDate::NewAntwBlok(TZlkCompositeAbstract* owner) {
  auto blok = TOptie::Make<TAntwBlokGetal>(owner, this);
  blok->AddTo(LAntwBlok(), -1);
  return blok.release();
}

TTest* TVraagDate::NewTest(TZlkCompositeAbstract* owner) {
  auto test = TOptie::Make<TTestGetal>(owner, this);
  test->AddTo(LTest(), -1);
  test->SetOID(LTest()->Count());
  return test.release();
}

std::unique_ptr<TAntw> TVraagDate::NewVerwAntw(TZlkCompositeAbstract* owner, TVraag* target) {
  return TAntwDateVerw::Make(owner, target);
}

const zlk::ClassInfo& TVraagDay::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagDay>("TVraagDay", &TVraag::StaticClass()));
  return info;
}

std::unique_ptr<TAntw> TVraagDay::NewAntw() { return TAntwDay::Make(this, ""); }

// Accepts any integer answer, as a day is held as a whole number; other values leave the answer as
// it was.
void TVraagDay::TakeValue(const TAntwAbstract* value) {
  if (const auto* d = As<TAntwInteger>(value)) AntwDay()->SetIntValue(d->IntValue());
}

void TVraagDay::ResetAntw() {
  TVraag::ResetAntw();
  AntwDay()->SetIntValue(0);
}

std::string TVraagDay::NormalizeInput(const std::string& raw) const {
  // The number counts days from 31 December 2000, so 1 to 365 run through 2001, a year without 29
  // February. Input 1 gives "0101", 32 gives "0102" and 60 gives "0103". Zero, and so also a
  // number outside the limits, gives "3112".
  int n = StrToIntSafe(raw);
  // Beyond the calendar nothing sensible can be shown; such a value reads as none.
  if (n < -600000 || n > 2900000) n = 0;
  return rtl::FormatDateTime("ddmm", rtl::EncodeDate(2000, 12, 31) + n);
}

std::unique_ptr<TAntw> TVraagDay::CreateAntw(TZlkCompositeAbstract* owner,
                                             const std::string& definition, int column) {
  return CreateKindAntw(owner, definition, column);
}

std::unique_ptr<TAntw> TVraagDay::CreateLiteralAntw(TZlkCompositeAbstract* owner,
                                                    const std::string& definition) {
  return TAntwDay::Make(owner, definition);
}

TAntwBlok* TVraagDay::NewAntwBlok(TZlkCompositeAbstract* owner) {
  auto blok = TOptie::Make<TAntwBlokGetal>(owner, this);
  blok->AddTo(LAntwBlok(), -1);
  return blok.release();
}

TTest* TVraagDay::NewTest(TZlkCompositeAbstract* owner) {
  auto test = TOptie::Make<TTestGetal>(owner, this);
  test->AddTo(LTest(), -1);
  test->SetOID(LTest()->Count());
  return test.release();
}

std::unique_ptr<TAntw> TVraagDay::NewVerwAntw(TZlkCompositeAbstract* owner, TVraag* target) {
  return TAntwDayVerw::Make(owner, target);
}

const zlk::ClassInfo& TVraagTime::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagTime>("TVraagTime", &TVraag::StaticClass()));
  return info;
}

std::unique_ptr<TAntw> TVraagTime::NewAntw() { return TAntwTime::Make(this, ""); }

// A time gives its minutes, and a plain integer is read as a number of minutes: 90 becomes an hour
// and a half. Any other value is ignored.
void TVraagTime::TakeValue(const TAntwAbstract* value) {
  if (const auto* t = As<TAntwTime>(value)) {
    AntwTime()->SetMinutes(t->GetMinutes());
  } else if (const auto* i = As<TAntwInteger>(value)) {
    AntwTime()->SetMinutes(i->IntValue());
  }
}

void TVraagTime::ResetAntw() {
  TVraag::ResetAntw();
  AntwTime()->SetMinutes(0);
}

// The input is a number of minutes. If the conversion throws, the raw text is returned unchanged,
// so the user's input stays visible instead of the error ending the call.
std::string TVraagTime::NormalizeInput(const std::string& raw) const {
  try {
    return MinutesToTimeText(StrToIntSafe(raw));
  } catch (const rtl::Exception&) {
    return raw;
  }
}

std::unique_ptr<TAntw> TVraagTime::CreateAntw(TZlkCompositeAbstract* owner,
                                              const std::string& definition, int column) {
  return CreateKindAntw(owner, definition, column);
}

std::unique_ptr<TAntw> TVraagTime::CreateLiteralAntw(TZlkCompositeAbstract* owner,
                                                     const std::string& definition) {
  return TAntwTime::Make(owner, definition);
}

TAntwBlok* TVraagTime::NewAntwBlok(TZlkCompositeAbstract* owner) {
  auto blok = TOptie::Make<TAntwBlokGetal>(owner, this);
  blok->AddTo(LAntwBlok(), -1);
  return blok.release();
}

TTest* TVraagTime::NewTest(TZlkCompositeAbstract* owner) {
  auto test = TOptie::Make<TTestGetal>(owner, this);
  test->AddTo(LTest(), -1);
  test->SetOID(LTest()->Count());
  return test.release();
}

std::unique_ptr<TAntw> TVraagTime::NewVerwAntw(TZlkCompositeAbstract* owner, TVraag* target) {
  return TAntwTimeVerw::Make(owner, target);
}

// ============================================================================ Numbers

const zlk::ClassInfo& TVraagGetal::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagGetal>("TVraagGetal", &TVraag::StaticClass()));
  return info;
}

// The values set here are starting points for the derived number types; TVraagInteger replaces the
// number of decimals after calling this.
void TVraagGetal::InitFields() {
  TVraag::InitFields();
  decimal_places_ = -1;
  increment_ = 0;
}

// The two number settings sit in this shared base, so the float and integer types need no CopyFrom
// or IsEqual of their own.
void TVraagGetal::CopyFrom(const TPersistent* source, bool deep) {
  TVraag::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TVraagGetal*>(source)) {
    decimal_places_ = s->decimal_places_;
    increment_ = s->increment_;
  }
}

bool TVraagGetal::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TVraagGetal*>(other);
  return TVraag::IsEqual(other) && o != nullptr && o->decimal_places_ == decimal_places_ &&
         o->increment_ == increment_;
}

TAntwBlok* TVraagGetal::NewAntwBlok(TZlkCompositeAbstract* owner) {
  auto blok = TOptie::Make<TAntwBlokGetal>(owner, this);
  blok->AddTo(LAntwBlok(), -1);
  return blok.release();
}

TTest* TVraagGetal::NewTest(TZlkCompositeAbstract* owner) {
  auto test = TOptie::Make<TTestGetal>(owner, this);
  test->AddTo(LTest(), -1);
  test->SetOID(LTest()->Count());
  return test.release();
}

const zlk::ClassInfo& TVraagFloat::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagFloat>("TVraagFloat", &TVraagGetal::StaticClass())
          .Integer(
              "DecimalPlaces", &TVraagFloat::GetDecimalPlaces,
              [](TVraagFloat& q, int32_t v) { q.SetDecimalPlaces(v); }, zlk::Stored::Never())
          .Float("Increment", zlk::FloatType::kDouble, &TVraagFloat::GetIncrement,
                 [](TVraagFloat& q, double v) { q.SetIncrement(v); }));
  return info;
}

std::unique_ptr<TAntw> TVraagFloat::NewAntw() { return TAntwFloat::Make(this, ""); }

// Any numeric answer will do, including an integer, since its value fits a float question without
// rounding by this method.
void TVraagFloat::TakeValue(const TAntwAbstract* value) {
  if (const auto* g = As<TAntwGetal>(value)) AntwFloat()->SetValue(g->Value());
}

void TVraagFloat::ResetAntw() {
  TVraag::ResetAntw();
  AntwFloat()->SetValue(0);
}

// For a float question the "M:" text is the number of decimals: with "2" the value 3.14159 is
// shown as 3.14, with the decimal sign of the current format settings. The text must therefore be
// a whole number. Without it the answer's own display text is used.
std::string TVraagFloat::DisplayText() const {
  if (MTekst().empty()) return TVraag::DisplayText();
  return rtl::FloatToStrF(static_cast<double>(AntwFloat()->Value()), rtl::TFloatFormat::ffFixed, 10,
                          rtl::StrToInt(MTekst()));
}

std::unique_ptr<TAntw> TVraagFloat::CreateAntw(TZlkCompositeAbstract* owner,
                                               const std::string& definition, int column) {
  return CreateKindAntw(owner, definition, column);
}

std::unique_ptr<TAntw> TVraagFloat::CreateLiteralAntw(TZlkCompositeAbstract* owner,
                                                      const std::string& definition) {
  return TAntwFloat::Make(owner, definition);
}

std::unique_ptr<TAntw> TVraagFloat::NewVerwAntw(TZlkCompositeAbstract* owner, TVraag* target) {
  return TAntwFloatVerw::Make(owner, target);
}

const zlk::ClassInfo& TVraagInteger::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagInteger>("TVraagInteger", &TVraagGetal::StaticClass())
          .Float("Increment", zlk::FloatType::kDouble, &TVraagInteger::GetIncrement,
                 [](TVraagInteger& q, double v) { q.SetIncrement(v); }));
  return info;
}

// The base class must run first: it sets the number of decimals to -1, which would otherwise undo
// the 0 set here.
void TVraagInteger::InitFields() {
  TVraagGetal::InitFields();
  decimal_places_ = 0;
}

std::unique_ptr<TAntw> TVraagInteger::NewAntw() { return TAntwInteger::Make(this, ""); }

// An integer answer is tried first and taken as it is. Another number goes through a double and is
// rounded, so 2.6 becomes 3. Text and other values change nothing.
void TVraagInteger::TakeValue(const TAntwAbstract* value) {
  if (const auto* i = As<TAntwInteger>(value)) {
    AntwInteger()->SetIntValue(i->IntValue());
  } else if (const auto* g = As<TAntwGetal>(value)) {
    AntwInteger()->SetIntValue(static_cast<int>(rtl::Round(static_cast<double>(g->Value()))));
  }
}

void TVraagInteger::ResetAntw() {
  TVraag::ResetAntw();
  AntwInteger()->SetIntValue(0);
}

std::unique_ptr<TAntw> TVraagInteger::CreateAntw(TZlkCompositeAbstract* owner,
                                                 const std::string& definition, int column) {
  return CreateKindAntw(owner, definition, column);
}

std::unique_ptr<TAntw> TVraagInteger::CreateLiteralAntw(TZlkCompositeAbstract* owner,
                                                        const std::string& definition) {
  return TAntwInteger::Make(owner, definition);
}

std::unique_ptr<TAntw> TVraagInteger::NewVerwAntw(TZlkCompositeAbstract* owner, TVraag* target) {
  return TAntwIntegerVerw::Make(owner, target);
}

// ============================================================================ Long text

const zlk::ClassInfo& TVraagLang::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagLang>("TVraagLang", &TVraag::StaticClass())
          .Boolean(
              "Required", &TVraagLang::GetRequired, [](TVraagLang& q, bool v) { q.SetRequired(v); },
              zlk::Stored::Never())
          .String("StrategyName", &TVraagLang::StrategyName, &TVraagLang::SetStrategyName,
                  zlk::Stored::Never()));
  return info;
}

// The strategy name is set after the base call because TVraag::InitFields clears it.
void TVraagLang::InitFields() {
  TVraag::InitFields();
  limiet_ = 240;
  max_lengte_ = 999;
  required_ = false;
  strategy_name_ = "Default";
}

std::unique_ptr<TAntw> TVraagLang::NewAntw() { return TAntwLang::Make(this, ""); }

// Text that is already there wins and sets the state to answered; the block's default is looked at
// just for an empty text. The order matters, as the default would otherwise overwrite what the set
// gave.
void TVraagLang::SetFromBlok(TAntwBlok* blok, uint8_t& state) {
  if (!GetAntwText().empty()) {
    state = vtBeantwoord;
    return;
  }
  // A text the set does not give takes the block's default, as any other answer does: an
  // empty text would reach the plan without a word.
  if (blok == nullptr) return;
  if (const TAntwAbstract* d = blok->PickStandaard(state)) TakeValue(d);
}

// Any answer with a text form is accepted, so a default of another class comes in as its text.
void TVraagLang::TakeValue(const TAntwAbstract* value) {
  if (const auto* a = dynamic_cast<const TAntw*>(value)) Antw()->SetStrAntw(a->StrAntw());
}

// The recorded length of a shortened text belongs to the value and goes with it.
void TVraagLang::ResetAntw() {
  TVraag::ResetAntw();
  Antw()->SetStrAntw("");
  ingekort_ = 0;
}

// Shortens the text in place to max_lengte_ bytes and reports whether it did. With the initial
// limit of 999, a text of 1200 bytes keeps its first 999 and ingekort_ becomes 1200; one of
// exactly 999 stays whole and ingekort_ is 0. A negative limit counts as 0, since turning it into
// an unsigned size would make it huge.
bool TVraagLang::KortIn(std::string& value) {
  const size_t max = static_cast<size_t>(std::max(max_lengte_, 0));
  ingekort_ = 0;
  if (value.size() <= max) return false;
  ingekort_ = value.size();
  value.resize(max);
  value.shrink_to_fit();
  return true;
}

// The definition is not classified: whatever it starts with, it becomes the long text itself, so
// references and commands do not apply to this type.
std::unique_ptr<TAntw> TVraagLang::CreateAntw(TZlkCompositeAbstract* owner,
                                              const std::string& definition, int) {
  if (definition.empty()) return nullptr;
  return TAntwLang::Make(owner, definition);
}

void TVraagLang::CopyFrom(const TPersistent* source, bool deep) {
  TVraag::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TVraagLang*>(source)) {
    limiet_ = s->limiet_;
    max_lengte_ = s->max_lengte_;
    required_ = s->required_;
    ingekort_ = s->ingekort_;
  }
}

// The recorded length of a shortened text is copied by CopyFrom but not compared here, so two
// questions that differ in that alone are equal.
bool TVraagLang::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TVraagLang*>(other);
  return TVraag::IsEqual(other) && o != nullptr && o->limiet_ == limiet_ &&
         o->max_lengte_ == max_lengte_ && o->required_ == required_;
}

// ============================================================================ Reference

const zlk::ClassInfo& TVraagVerwijs::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagVerwijs>("TVraagVerwijs", &TVraag::StaticClass()));
  return info;
}

std::unique_ptr<TAntw> TVraagVerwijs::NewAntw() { return TAntwVerwijs::Make(this, ""); }

// Clear comes before the new text, so that nothing of the earlier reference is left when the text
// is set. The value must not be null; the callers check that.
void TVraagVerwijs::TakeValue(const TAntwAbstract* value) {
  auto* antw = static_cast<TAntwVerwijs*>(Antw());
  antw->Clear();
  antw->SetStrAntw(value->StrAntw());
}

void TVraagVerwijs::ResetAntw() {
  TVraag::ResetAntw();
  static_cast<TAntwVerwijs*>(Antw())->Clear();
}

// Reads a reference to a question by page and code, with an optional value for it. The answer
// keeps the whole definition in any case; the nested answer is added when the question is found,
// so an unknown page or code does not make the call fail.
std::unique_ptr<TAntw> TVraagVerwijs::CreateAntw(TZlkCompositeAbstract* owner,
                                                 const std::string& definition, int column) {
  if (definition.empty()) return nullptr;
  auto antw = TAntwVerwijs::Make(owner, definition);
  std::string page;
  std::string code;
  std::string value;
  const size_t tab = definition.find('\t');
  // With tabs, the parts are page, code and value, and text after a third tab is ignored. "P1",
  // tab, "C1", tab, "5" gives page P1, code C1 and value 5. With a single tab the code runs to the
  // end and there is no value.
  if (tab != std::string::npos) {
    const size_t tab2 = definition.find('\t', tab + 1);
    page = definition.substr(0, tab);
    code =
        definition.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1);
    if (tab2 != std::string::npos) {
      const size_t tab3 = definition.find('\t', tab2 + 1);
      value = definition.substr(tab2 + 1,
                                tab3 == std::string::npos ? std::string::npos : tab3 - tab2 - 1);
    }
  } else {
    // Without tabs the fields have fixed widths: page in the first 8 characters, code in the next
    // 8 and value in the 7 after that. The length is tested before each later part because substr
    // throws when it starts beyond the end.
    page = definition.substr(0, 8);
    code = definition.size() > 8 ? definition.substr(8, 8) : "";
    value = definition.size() > 16 ? definition.substr(16, 7) : "";
  }
  TVraag* target = VraagList() != nullptr ? VraagList()->FindVraag(page, code) : nullptr;
  if (target != nullptr) {
    // The target makes the nested answer, so the value is read by the rules of the target's type,
    // for instance as a number or a date. Blanks that pad the fixed-width field are cut off first.
    antw->AdoptAntwVerwijs(target->CreateAntw(antw.get(), TrimRightBlanks(value), column));
  }
  return antw;
}

// ============================================================================ Repeating group

const zlk::ClassInfo& TVraagCollectie::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagCollectie>("TVraagCollectie", &TVraag::StaticClass())
          .Char("Sortering", &TVraagCollectie::Sortering, &TVraagCollectie::SetSortering)
          .Integer("TelMin", &TVraagCollectie::TelMin, &TVraagCollectie::SetTelMin)
          .Integer("TelMax", &TVraagCollectie::TelMax, &TVraagCollectie::SetTelMax)
          .String("TelNaam", &TVraagCollectie::TelNaam, &TVraagCollectie::SetTelNaam)
          .Class<TVraagList>("LVraag", &TVraagCollectie::LVraag)
          .Integer("VraagCount", &TVraagCollectie::GetVraagCount, &TVraagCollectie::SetVraagCount));
  return info;
}

// A new group starts with equal bounds of 1 and an empty question list of its own. The -1 is a
// marker meaning that no count has been recorded.
void TVraagCollectie::InitFields() {
  TVraag::InitFields();
  sortering_ = 'O';
  tel_min_ = 1;
  tel_max_ = 1;
  tel_naam_ = "I";
  l_vraag_ = NewComposite<TVraagList>(this);
  vraag_count_ = -1;
}

// Keeps the minimum at or below the maximum by moving the other bound along, so the bound set last
// wins. From 1 and 1, a minimum of 3 makes the maximum 3; a maximum of 2 after that brings the
// minimum down to 2.
void TVraagCollectie::SetTelMin(int32_t v) {
  tel_min_ = v;
  if (tel_max_ < v) tel_max_ = v;
}

void TVraagCollectie::SetTelMax(int32_t v) {
  tel_max_ = v;
  if (tel_min_ > v) tel_min_ = v;
}

// Until a count has been recorded the live list is counted; afterwards the recorded number is
// given, also when the list has been emptied.
int32_t TVraagCollectie::GetVraagCount() const {
  return vraag_count_ == -1 ? l_vraag_->Count() : vraag_count_;
}

// Records the number of questions and then empties the list, in that order, since the count would
// be 0 afterwards. On an empty list nothing happens, so a second call does not replace the
// recorded count by 0.
void TVraagCollectie::TakeVraagCount() {
  if (l_vraag_->Count() > 0) {
    vraag_count_ = l_vraag_->Count();
    l_vraag_->Clear();
  }
}

// A group has no value to read from a definition: a non-empty one gives a plain answer that marks
// its presence, an empty one gives none.
std::unique_ptr<TAntw> TVraagCollectie::CreateAntw(TZlkCompositeAbstract* owner,
                                                   const std::string& definition, int) {
  if (definition.empty()) return nullptr;
  return NewComposite<TAntw>(owner);
}

// Groups need their own class of block; tests still come from the base class.
TAntwBlok* TVraagCollectie::NewAntwBlok(TZlkCompositeAbstract* owner) {
  auto blok = TOptie::Make<TAntwBlokCollectie>(owner, this);
  blok->AddTo(LAntwBlok(), -1);
  return blok.release();
}

void TVraagCollectie::CopyFrom(const TPersistent* source, bool deep) {
  TVraag::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TVraagCollectie*>(source)) {
    sortering_ = s->sortering_;
    tel_min_ = s->tel_min_;
    tel_max_ = s->tel_max_;
    tel_naam_ = s->tel_naam_;
    vraag_count_ = s->vraag_count_;
    ReplacePart(this, s->l_vraag_.get(), l_vraag_, deep);
  }
}

// The recorded count is compared as stored, so a group that counts its 3 live questions (-1)
// differs from one that recorded 3.
bool TVraagCollectie::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TVraagCollectie*>(other);
  return TVraag::IsEqual(other) && o != nullptr && o->sortering_ == sortering_ &&
         o->tel_min_ == tel_min_ && o->tel_max_ == tel_max_ && o->tel_naam_ == tel_naam_ &&
         o->vraag_count_ == vraag_count_ && SameComposite(l_vraag_.get(), o->l_vraag_.get());
}

void TVraagCollectie::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitVraagCollectie(this);
}

// ============================================================================ By type code

std::unique_ptr<TVraag> CreateVraagOfType(char type_code, TZlkCompositeAbstract* owner,
                                          TVraagList* list) {
  // An unknown code gives a plain question and not nullptr, which ReadVragen relies on when it
  // fills the result at once. Note that 'N' is the day type and not a number; numbers are 'F' and
  // 'I'.
  switch (type_code) {
    case '*':
      return TVraag::Make<TVraagData>(owner, list);
    case 'A':
      return TVraag::Make<TVraagAlpha>(owner, list);
    case 'D':
      return TVraag::Make<TVraagDate>(owner, list);
    case 'F':
      return TVraag::Make<TVraagFloat>(owner, list);
    case 'I':
      return TVraag::Make<TVraagInteger>(owner, list);
    case 'L':
      return TVraag::Make<TVraagLang>(owner, list);
    case 'N':
      return TVraag::Make<TVraagDay>(owner, list);
    case 'T':
      return TVraag::Make<TVraagTime>(owner, list);
    case 'V':
      return TVraag::Make<TVraagVerwijs>(owner, list);
    case '{':
      return TVraag::Make<TVraagCollectie>(owner, list);
    default:
      return TVraag::Make<TVraag>(owner, list);
  }
}

// ============================================================================ Slots of a group

void TVraag::WisselAntwoorden(TVraag* other) {
  // Swaps the contents and not the answer objects, so both keep their owner and pointers to them
  // stay valid. If either question has no answer object the values stay put, but the state and the
  // answered flag are still exchanged. The other fields, such as block and input line, are not
  // swapped.
  if (other == nullptr || other == this) return;
  if (antw_ != nullptr && other->antw_ != nullptr) {
    // A full copy is needed because the next line overwrites this answer before the other question
    // has received it.
    std::unique_ptr<TZlkCompositeAbstract> mine = CloneComposite(antw_.get(), true);
    antw_->CopyFrom(other->antw_.get(), true);
    other->antw_->CopyFrom(mine.get(), true);
  }
  std::swap(toestand_, other->toestand_);
  std::swap(beantwoord_, other->beantwoord_);
}

void TVraag::BewaarAntwoord() {
  // Keeps a copy only of an answer that was really given, not of a default. In other cases an
  // earlier kept answer stays, so calling this again after the question was taken out does not
  // lose it.
  if (toestand_ == vtBeantwoord && beantwoord_ && antw_ != nullptr) {
    gehouden_ = CloneComposite(antw_.get(), true);
  }
}

void TVraag::HerstelAntwoord(TAntwBlok* blok) {
  // Applies to a question that was suppressed, not asked or just displayed; in other states it
  // holds its own answer and is left alone.
  if (toestand_ != vtOnderdrukt && toestand_ != vtNietGesteld && toestand_ != vtDisplay) return;
  // What the question holds now is the default of the block that took it out.
  beantwoord_ = false;
  if (gehouden_ == nullptr || antw_ == nullptr) return;
  // The kept answer goes back before the block is asked, as the block judges the value the
  // question holds then. If the block does not allow it, the value is still there but the question
  // counts as unanswered. The copy is used up, and the state itself is left for the caller to
  // change.
  antw_->CopyFrom(gehouden_.get(), true);
  gehouden_.reset();
  beantwoord_ = blok == nullptr || blok->IsAllowed();
}

// Takes a snapshot with full copies of the current and the kept answer, so later changes to the
// question do not reach it. The block is held as a bare pointer and must still exist when the
// snapshot is put back.
TVraag::Stand TVraag::NeemStand() const {
  Stand s;
  if (antw_ != nullptr) s.antw = CloneComposite(antw_.get(), true);
  if (gehouden_ != nullptr) s.gehouden = CloneComposite(gehouden_.get(), true);
  s.invoer_regel = invoer_regel_;
  s.gesteld = gesteld_;
  s.beantwoord = beantwoord_;
  s.blok = blok_;
  s.rij = rij_;
  s.toestand = toestand_;
  s.markering = markering_;
  s.invoer_geweigerd = invoer_geweigerd_;
  return s;
}

// The answer object stays and just its contents are replaced, so pointers to it remain valid. The
// snapshot is copied from and not emptied, so it can be put back more than once. A snapshot
// without a kept answer also removes the one the question has.
void TVraag::ZetStand(const Stand& s) {
  if (antw_ != nullptr && s.antw != nullptr) antw_->CopyFrom(s.antw.get(), true);
  gehouden_ = s.gehouden != nullptr ? CloneComposite(s.gehouden.get(), true) : nullptr;
  invoer_regel_ = s.invoer_regel;
  gesteld_ = s.gesteld;
  beantwoord_ = s.beantwoord;
  blok_ = s.blok;
  rij_ = s.rij;
  toestand_ = s.toestand;
  markering_ = s.markering;
  invoer_geweigerd_ = s.invoer_geweigerd;
}

// Clears the value but not the standing of the question. ResetAntw is the way to the type's own
// empty value, 0 for a number or the current day for a date, but it also resets the state; hence
// four fields are saved before it and put back after. What is not saved here, such as the kept
// answer, is gone afterwards.
void TVraag::WisAntwoordWaarde() {
  const uint8_t toestand = toestand_;
  const bool beantwoord = beantwoord_;
  const std::string regel = invoer_regel_;
  const bool geweigerd = invoer_geweigerd_;
  ResetAntw();
  toestand_ = toestand;
  beantwoord_ = beantwoord;
  invoer_regel_ = regel;
  invoer_geweigerd_ = geweigerd;
}

}  // namespace input
