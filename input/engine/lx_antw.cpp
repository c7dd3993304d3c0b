/*
 * Holds the answers to questions: text, whole and broken numbers, dates, days and times, together
 * with ranges, pairs and lists of them. Entered text is parsed into a stored text or number by
 * Make or SetStrAntw, and read back as a value, as plain text or in display form. Compare looks
 * from this answer to the other one, so a positive result means that the other is the larger;
 * ranges build on that direction. Reference answers store a VerwLink instead of a value of their
 * own and fetch the current answer of the linked question when read. The free routines at the end
 * classify definitions, split loop codes and ask the user about input problems.
 */
#include "input/engine/lx_antw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/framework/zlk_csv_string.h"
#include "base/framework/zlk_date_function.h"
#include "base/framework/zlk_math_function.h"
#include "base/framework/zlk_string_function.h"
#include "base/framework/zlk_time_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag.h"

using zlk::CompareFloat;
using zlk::CompareInt;
using zlk::DayOfYear;
using zlk::FloatToStrPoint;
using zlk::MinutesToTimeText;
using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::StrToDateOrToday;
using zlk::StrToFloatSafe;
using zlk::StrToIntSafe;
using zlk::TCsvString;
using zlk::TimeTextToMinutes;
using zlk::TPersistent;
using zlk::TrimBlanks;
using zlk::TrimRightBlanks;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;
using zlk::YearsSinceDate;

namespace input {

namespace {

// String comparison may return a number of any size; this brings it back to -1, 0 or 1, so -7
// becomes -1.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Gives the other answer as a T, or throws EInvalidCast when it is of another kind, so that a
// comparison between unlike answers fails loudly instead of giving an order.
template <class T>
const T& CastTo(const TAntwAbstract* other) {
  const T* typed = zlk::ObjectAs<T>(other);
  if (typed == nullptr) throw EInvalidCast();
  return *typed;
}

// Counts positions from 1. A start of 0 or past the end gives an empty text, where substr would
// throw; a count that runs past the end is cut short, so Copy("050324", 5, 4) gives "24".
std::string Copy(std::string_view s, size_t from1, size_t count) {
  if (from1 < 1 || from1 > s.size()) return {};
  return std::string(s.substr(from1 - 1, count));
}

// The current answer of a referenced question, as the family asks it.
template <class T>
const T* ReferencedAntw(const VerwLink& link) {
  // A link without a question and a question without an answer both give null, which the callers
  // turn into 0. An answer of the wrong kind is not null but throws in CastTo.
  if (link.vraag == nullptr || link.vraag->Antw() == nullptr) return nullptr;
  return &CastTo<T>(link.vraag->Antw());
}

// Parsing is left to the SetStrAntw of T. Types whose entered form differs from their stored form,
// such as dates, days and times, have their own Make instead.
template <class T>
std::unique_ptr<T> MakeWithText(TZlkCompositeAbstract* owner, const std::string& text) {
  auto made = NewComposite<T>(owner);
  made->SetStrAntw(text);
  return made;
}

}  // namespace

// ============================================================================ TAntwAbstract, TAntw

const zlk::ClassInfo& TAntwAbstract::StaticClass() {
  // The class description is built once, on the first call, and refers to that of the base class,
  // which makes a chain up to the root. OID is registered as a property that is never stored.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwAbstract>("TAntwAbstract", &TlxVimanoLeaf::StaticClass())
          .Integer("OID", &TAntwAbstract::GetOID, &TAntwAbstract::SetOID, zlk::Stored::Never()));
  return info;
}

// An answer with a value of its own depends on no question; types that hold other answers override
// this and pass the call on.
bool TAntwAbstract::CheckDependencies(uint16_t) { return false; }

// A type without an order of its own counts as equal to whatever it is compared with.
int TAntwAbstract::Compare(const TAntwAbstract*) const { return 0; }

const zlk::ClassInfo& TAntw::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntw>("TAntw", &TAntwAbstract::StaticClass())
          .String("StrAntw", &TAntw::GetStrAntw,
                  [](TAntw& a, const std::string& v) { a.SetStrAntw(v); }));
  return info;
}

// ============================================================================ TAntwAlpha

const zlk::ClassInfo& TAntwAlpha::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwAlpha>("TAntwAlpha", &TAntw::StaticClass()));
  return info;
}

std::unique_ptr<TAntwAlpha> TAntwAlpha::Make(TZlkCompositeAbstract* owner,
                                             const std::string& text) {
  return MakeWithText<TAntwAlpha>(owner, text);
}

// An empty text is ignored and the earlier answer stays; emptying goes through ClearText, as
// TAntwVerwijs::Clear does. Trailing blanks go, leading ones stay: " AB  " becomes " AB".
void TAntwAlpha::SetStrAntw(const std::string& text) {
  if (!text.empty()) text_ = TrimRightBlanks(text);
}

// Case is ignored and the other text comes first: with "a" here and "B" there the result is 1. The
// other answer must be a TAntwAlpha or derived from it, or CastTo throws.
int TAntwAlpha::Compare(const TAntwAbstract* other) const {
  const std::string theirs = CastTo<TAntwAlpha>(other).Value();
  const std::string mine = Value();
  // "{NN}" stands for any given text.
  if (rtl::casefold::Equal(mine, "{NN}")) return theirs.empty() ? 1 : 0;
  return Sign(rtl::casefold::Compare(theirs, mine));
}

// Builds a quoted SQL literal: blanks go at both ends and a quote inside the text is doubled, so
// O'Neil becomes 'O''Neil' and an empty answer becomes ''.
std::string TAntwAlpha::SqlText() const {
  std::string quoted = "'";
  for (char c : TrimBlanks(text_)) {
    quoted += c;
    if (c == '\'') quoted += c;
  }
  return quoted + "'";
}

// The base copies its part first. A source of another class brings no text, and text_ then keeps
// what it had.
void TAntwAlpha::CopyFrom(const TPersistent* source, bool deep) {
  TAntw::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwAlpha*>(source)) text_ = s->text_;
}

// Stricter than Compare: the stored texts must match exactly, so "ab" and "AB" compare as 0 but
// are not equal here.
bool TAntwAlpha::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwAlpha*>(other);
  return TAntw::IsEqual(other) && o != nullptr && o->text_ == text_;
}

// Adds only a class name of its own to the description; the properties are those of TAntwAlpha.
const zlk::ClassInfo& TAntwData::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwData>("TAntwData", &TAntwAlpha::StaticClass()));
  return info;
}

// ============================================================================ Numbers

const zlk::ClassInfo& TAntwGetal::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwGetal>("TAntwGetal", &TAntw::StaticClass()));
  return info;
}

void TAntwGetal::CopyFrom(const TPersistent* source, bool deep) {
  TAntw::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwGetal*>(source)) value_ = s->value_;
}

// Tests the stored numbers for exact equality, without the rounding that IntValue applies.
bool TAntwGetal::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwGetal*>(other);
  return TAntw::IsEqual(other) && o != nullptr && o->value_ == value_;
}

const zlk::ClassInfo& TAntwFloat::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwFloat>("TAntwFloat", &TAntwGetal::StaticClass()));
  return info;
}

std::unique_ptr<TAntwFloat> TAntwFloat::Make(TZlkCompositeAbstract* owner,
                                             const std::string& text) {
  return MakeWithText<TAntwFloat>(owner, text);
}

std::string TAntwFloat::GetStrAntw() const { return rtl::FloatToStr(static_cast<double>(Value())); }

// Blank text leaves the earlier number in place; it does not set 0.
void TAntwFloat::SetStrAntw(const std::string& text) {
  const std::string t = TrimBlanks(text);
  if (!t.empty()) value_ = StrToFloatSafe(t);
}

// Casts to TAntwGetal and not to TAntwFloat, so a whole number or a date can be compared with too.
// The other value goes first, the order on which TAntwSet::Reversed relies.
int TAntwFloat::Compare(const TAntwAbstract* other) const {
  return CompareFloat(static_cast<double>(CastTo<TAntwGetal>(other).Value()),
                      static_cast<double>(Value()));
}

const zlk::ClassInfo& TAntwDate::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwDate>("TAntwDate", &TAntwFloat::StaticClass()));
  return info;
}

// Goes through ParseDate because the inherited SetStrAntw would read the text as a plain number.
// An empty text therefore gives today, not an untouched value.
std::unique_ptr<TAntwDate> TAntwDate::Make(TZlkCompositeAbstract* owner, const std::string& text) {
  auto made = NewComposite<TAntwDate>(owner);
  made->value_ = made->ParseDate(text);
  return made;
}

// Takes the date as it is, without a detour through text and the separator setting.
std::unique_ptr<TAntwDate> TAntwDate::CreateFromDate(TZlkCompositeAbstract* owner,
                                                     rtl::TDateTime date) {
  auto made = NewComposite<TAntwDate>(owner);
  made->value_ = date;
  return made;
}

// The value counts days, with the time of day as its fraction; it is rounded to a whole day before
// it is formatted.
std::string TAntwDate::DisplayText() const {
  const double day = static_cast<double>(rtl::Round(static_cast<double>(Value())));
  return rtl::FormatDateTime("dd/mm/yyyy", day);
}

rtl::TDateTime TAntwDate::ParseDate(const std::string& text) const {
  if (text.empty()) return rtl::Date();
  const char sep = rtl::FormatSettings().DateSeparator;
  if (text.find(sep) == std::string::npos) {
    // Without a separator the text is cut at fixed positions: with "-" as separator "05032024"
    // becomes "05-03-2024". A shorter year is allowed, since Copy stops at the end: "050324"
    // becomes "05-03-24".
    const std::string joined = Copy(text, 1, 2) + sep + Copy(text, 3, 2) + sep + Copy(text, 5, 4);
    return StrToDateOrToday(joined);
  }
  return StrToDateOrToday(text);
}

int TAntwDate::AgeInYears() const { return YearsSinceDate(GetDate()); }

const zlk::ClassInfo& TAntwInteger::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwInteger>("TAntwInteger", &TAntwGetal::StaticClass()));
  return info;
}

std::unique_ptr<TAntwInteger> TAntwInteger::Make(TZlkCompositeAbstract* owner,
                                                 const std::string& text) {
  return MakeWithText<TAntwInteger>(owner, text);
}

// Written from IntValue, so it is a whole number even when the stored value has a fraction.
std::string TAntwInteger::GetStrAntw() const { return std::to_string(IntValue()); }

// Blank text keeps the earlier number, but text that is no whole number, such as "12a", sets 0.
// Digits beyond the range give the nearest end of the range.
void TAntwInteger::SetStrAntw(const std::string& text) {
  const std::string t = TrimBlanks(text);
  if (!t.empty()) value_ = ReadWhole(t).value_or(0);
}

// Reads an optional sign and digits, with blanks around them allowed. Returns nothing for an empty
// text, a lone sign or any other character; in that case beyond is not written, so the caller must
// set it beforehand or test the result first.
std::optional<int> TAntwInteger::ReadWhole(std::string_view text, bool* beyond) {
  const std::string t = TrimBlanks(text);
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
  if (i == t.size()) return std::nullopt;
  // Digits beyond the range only decide which end: the rest is counted, not computed.
  constexpr int64_t kGrens = int64_t{std::numeric_limits<int>::max()} + 1;
  // Wider than the result, so that 2147483648, the size of the lowest integer, can be held before
  // the sign is applied.
  int64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    // Growth stops once the limit is passed, so the sum stays below 10 times 2147483648 plus 10
    // and cannot overflow. For "-99999999999" it stops at 9999999999 after ten digits; the digits
    // after that are still checked for being digits.
    if (magnitude <= kGrens) magnitude = magnitude * 10 + (t[i] - '0');
  }
  const int64_t value = negative ? -magnitude : magnitude;
  const int64_t clamped =
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // Only a clamped value counts as beyond: "-2147483648" fits and gives false, while "2147483648"
  // becomes 2147483647 and gives true.
  if (beyond != nullptr) *beyond = clamped != value;
  return static_cast<int>(clamped);
}

// Asks for a TAntwInteger, so a float answer or a date throws here, although TAntwFloat::Compare
// accepts whole numbers the other way round.
int TAntwInteger::Compare(const TAntwAbstract* other) const {
  return CompareInt(CastTo<TAntwInteger>(other).IntValue(), IntValue());
}

// The range test comes before the conversion, because converting a NaN, an infinity or a number
// that does not fit has no defined result in C++. Such values read as 0.
int TAntwInteger::IntValue() const {
  const long double v = Value();
  // The whole range of an integer, its lowest value included.
  if (!std::isfinite(v) || v > 2147483647.0L || v < -2147483648.0L) return 0;
  return static_cast<int>(rtl::Round(static_cast<double>(v)));
}

const zlk::ClassInfo& TAntwDay::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwDay>("TAntwDay", &TAntwInteger::StaticClass()));
  return info;
}

// The entered form is day and month, the stored form the day of the year, so the text goes through
// ParseDay. The inherited SetStrAntw would store "0103" as 103 instead of 60.
std::unique_ptr<TAntwDay> TAntwDay::Make(TZlkCompositeAbstract* owner, const std::string& text) {
  auto made = NewComposite<TAntwDay>(owner);
  made->value_ = made->ParseDay(text);
  return made;
}

// The base is the day before 1 January 2001, so day number 1 shows as 01/01 and 60 as 01/03. The
// year must match the one in ParseDay, or dates after February would shift in a leap year.
std::string TAntwDay::DisplayText() const {
  return rtl::FormatDateTime("dd/mm", rtl::EncodeDate(2000, 12, 31) + IntValue());
}

int TAntwDay::ParseDay(const std::string& text) const {
  if (text.empty()) return 0;
  const int n = StrToIntSafe(text);
  rtl::TDateTime date = 0;
  // The number is read as day times 100 plus month: "0103" gives 103, so month 3 and day 1. The
  // year 2001 has no leap day, which makes 29 February fail and return 0, as other impossible
  // dates do.
  if (!rtl::TryEncodeDate(2001, n % 100, n / 100, date)) return 0;
  return DayOfYear(date);
}

const zlk::ClassInfo& TAntwTime::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwTime>("TAntwTime", &TAntwInteger::StaticClass()));
  return info;
}

// The value is kept in minutes, so the text goes through ParseTime and not through SetStrAntw,
// which would read it as a plain whole number.
std::unique_ptr<TAntwTime> TAntwTime::Make(TZlkCompositeAbstract* owner, const std::string& text) {
  auto made = NewComposite<TAntwTime>(owner);
  made->value_ = made->ParseTime(text);
  return made;
}

std::string TAntwTime::DisplayText() const { return MinutesToTimeText(IntValue()); }

int TAntwTime::ParseTime(const std::string& text) const {
  if (text.empty()) return 0;
  // Text that cannot be read as a time gives 0 minutes, the same as an empty text. Only
  // rtl::Exception is caught; other exceptions pass on to the caller.
  try {
    return TimeTextToMinutes(text);
  } catch (const rtl::Exception&) {
    return 0;
  }
}

// ============================================================================ TAntwLang

const zlk::ClassInfo& TAntwLang::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwLang>("TAntwLang", &TAntw::StaticClass()));
  return info;
}

std::unique_ptr<TAntwLang> TAntwLang::Make(TZlkCompositeAbstract* owner, const std::string& text) {
  return MakeWithText<TAntwLang>(owner, text);
}

// Unlike TAntwAlpha, an empty text does replace the old one; TAntwVerwijs::Clear depends on this.
void TAntwLang::SetStrAntw(const std::string& text) { text_ = TrimRightBlanks(text); }

// Compares case-sensitively, and reads the other answer as text through StrAntw, so no cast is
// made that could throw on another kind.
int TAntwLang::Compare(const TAntwAbstract* other) const {
  return Sign(other->StrAntw().compare(text_));
}

void TAntwLang::CopyFrom(const TPersistent* source, bool deep) {
  TAntw::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwLang*>(source)) text_ = s->text_;
}

bool TAntwLang::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwLang*>(other);
  return TAntw::IsEqual(other) && o != nullptr && o->text_ == text_;
}

// ============================================================================ TAntwVerwijs

const zlk::ClassInfo& TAntwVerwijs::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwVerwijs>("TAntwVerwijs", &TAntw::StaticClass())
          .Class<TAntw>("AntwVerwijs", &TAntwVerwijs::AntwVerwijs, &TAntwVerwijs::SetAntwVerwijs));
  return info;
}

// The inner answer is made before the text is set, so a new reference has a text answer inside
// even when the text is empty.
std::unique_ptr<TAntwVerwijs> TAntwVerwijs::Make(TZlkCompositeAbstract* owner,
                                                 const std::string& text) {
  auto made = NewComposite<TAntwVerwijs>(owner);
  made->antw_verwijs_ = NewComposite<TAntwAlpha>(made.get());
  made->SetStrAntw(text);
  return made;
}

// Made without inner answer: a stream or XML brings its own, of the referenced question's class,
// which would not fit into a text answer made here.
void TAntwVerwijs::InitFields() {
  TAntw::InitFields();
  antw_verwijs_.reset();
  verwijzing_.clear();
}

std::string TAntwVerwijs::GetStrAntw() const {
  // An emptied reference reads as empty, not as a lone TAB.
  if (antw_verwijs_ == nullptr || verwijzing_.empty()) return verwijzing_;
  // Gives the form that SetStrAntw splits again: verwijzing_ already holds two fields with a TAB
  // between them, and the inner answer adds the third.
  return verwijzing_ + '\t' + antw_verwijs_->StrAntw();
}

void TAntwVerwijs::SetStrAntw(const std::string& text) {
  // An emptied reference is empty, not a lone TAB.
  if (text.empty()) {
    Clear();
    return;
  }
  TCsvString fields(text, '\t');
  std::string value;
  // Two forms are accepted. With TABs the first two fields form the reference and the third is the
  // value; without them the text is read as three columns of eight characters.
  if (fields.FieldCount() > 1) {
    verwijzing_ = fields.GetField(1) + '\t' + fields.GetField(2);
    value = TrimRightBlanks(fields.GetField(3));
  } else {
    // The columns start at 1, 9 and 17. "ABC", five blanks, "DEF", five blanks and "X" give ABC
    // and DEF joined by a TAB, with X as the value.
    verwijzing_ = TrimRightBlanks(Copy(text, 1, 8)) + '\t' + TrimRightBlanks(Copy(text, 9, 8));
    value = TrimRightBlanks(Copy(text, 17, 8));
  }
  // An inner answer that is already there keeps its class and only receives the text. A new text
  // answer is made only when there is a value to hold.
  if (antw_verwijs_ == nullptr && !value.empty()) antw_verwijs_ = NewComposite<TAntwAlpha>(this);
  if (antw_verwijs_ != nullptr) antw_verwijs_->SetStrAntw(value);
}

// On this side only the inner value takes part, not the reference; a missing inner answer counts
// as an empty text.
int TAntwVerwijs::Compare(const TAntwAbstract* other) const {
  const std::string mine = antw_verwijs_ != nullptr ? antw_verwijs_->StrAntw() : std::string();
  return Sign(rtl::casefold::Compare(other->StrAntw(), mine));
}

void TAntwVerwijs::Clear() {
  verwijzing_.clear();
  // The inner object stays, so its class is kept. A TAntwAlpha needs ClearText, because its
  // SetStrAntw ignores an empty text. A number inside keeps its value, but GetStrAntw reads as
  // empty once verwijzing_ is empty.
  if (auto* alpha = dynamic_cast<TAntwAlpha*>(antw_verwijs_.get())) alpha->ClearText();
  if (auto* lang = dynamic_cast<TAntwLang*>(antw_verwijs_.get())) lang->SetStrAntw("");
}

void TAntwVerwijs::SetAntwVerwijs(const TAntw* value) {
  ReplacePart(this, value, antw_verwijs_, true);
}

// Takes over the object itself; an earlier inner answer is destroyed. The owner is then set to
// this reference, and null simply leaves it without an inner answer.
void TAntwVerwijs::AdoptAntwVerwijs(std::unique_ptr<TAntw> value) {
  antw_verwijs_ = std::move(value);
  if (antw_verwijs_ != nullptr) antw_verwijs_->SetOwner(this);
}

void TAntwVerwijs::CopyFrom(const TPersistent* source, bool deep) {
  TAntw::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwVerwijs*>(source)) {
    verwijzing_ = s->verwijzing_;
    ReplacePart(this, s->antw_verwijs_.get(), antw_verwijs_, deep);
  }
}

bool TAntwVerwijs::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwVerwijs*>(other);
  return TAntw::IsEqual(other) && o != nullptr && o->verwijzing_ == verwijzing_ &&
         SameComposite(antw_verwijs_.get(), o->antw_verwijs_.get());
}

// ============================================================================ TRsOperator

const zlk::ClassInfo& TRsOperator::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TRsOperator>("TRsOperator", &TAntw::StaticClass())
          .Char("RsOperator", &TRsOperator::RsOperator, &TRsOperator::SetRsOperator));
  return info;
}

// Keeps only the first character of the text; an empty text gives a blank as the operator.
std::unique_ptr<TRsOperator> TRsOperator::Make(TZlkCompositeAbstract* owner,
                                               const std::string& text) {
  auto made = NewComposite<TRsOperator>(owner);
  made->operator_ = text.empty() ? ' ' : text[0];
  return made;
}

void TRsOperator::CopyFrom(const TPersistent* source, bool deep) {
  TAntw::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TRsOperator*>(source)) operator_ = s->operator_;
}

bool TRsOperator::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TRsOperator*>(other);
  return TAntw::IsEqual(other) && o != nullptr && o->operator_ == operator_;
}

// ============================================================================ TAntwSet

const zlk::ClassInfo& TAntwSet::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwSet>("TAntwSet", &TAntwAbstract::StaticClass())
          .Class<TAntwGetal>("Minimum", &TAntwSet::Minimum, &TAntwSet::SetMinimum)
          .Class<TAntwGetal>("Maximum", &TAntwSet::Maximum, &TAntwSet::SetMaximum));
  return info;
}

// A missing bound counts as having no dependency.
bool TAntwSet::CheckDependencies(uint16_t reason) {
  if (minimum_ != nullptr && minimum_->CheckDependencies(reason)) return true;
  return maximum_ != nullptr && maximum_->CheckDependencies(reason);
}

// Compare is negative when the maximum is the smaller one, as with minimum 10 and maximum 5. The
// order is worked out on each call and not stored, because a bound can be a reference whose value
// changes with its question.
bool TAntwSet::Reversed() const {
  return minimum_ != nullptr && maximum_ != nullptr && minimum_->Compare(maximum_.get()) < 0;
}

// The lowest bound whatever the order of entry: minimum 10 and maximum 5 give 5. A single bound
// serves as both ends, so Lower and Upper are either both null or both set; the methods below test
// only one of them for that reason.
TAntwGetal* TAntwSet::Lower() const {
  if (minimum_ == nullptr) return maximum_.get();
  if (maximum_ == nullptr) return minimum_.get();
  return Reversed() ? maximum_.get() : minimum_.get();
}

TAntwGetal* TAntwSet::Upper() const {
  if (maximum_ == nullptr) return minimum_.get();
  if (minimum_ == nullptr) return maximum_.get();
  return Reversed() ? minimum_.get() : maximum_.get();
}

std::string TAntwSet::HintText() const {
  TAntwGetal* lo = Lower();
  TAntwGetal* hi = Upper();
  if (lo == nullptr) return {};
  std::string text = lo->DisplayText();
  // Equal ends are shown once, as in a range with one bound; otherwise the two display texts are
  // joined by a dash.
  if (lo->Compare(hi) != 0) text += " - " + hi->DisplayText();
  return text;
}

// Writes both ends as numbers with a bar between them, even when they are equal, where HintText
// would give just one.
std::string TAntwSet::EditorListText() const {
  TAntwGetal* lo = Lower();
  TAntwGetal* hi = Upper();
  if (lo == nullptr) return {};
  return FloatToStrPoint(-1, static_cast<double>(lo->Value())) + "|" +
         FloatToStrPoint(-1, static_cast<double>(hi->Value()));
}

// Places the other answer against the range, ends included: for 5 to 10, 3 gives -1, 7 gives 0 and
// 12 gives 1. A range without bounds gives 0 for any answer.
int TAntwSet::Compare(const TAntwAbstract* other) const {
  TAntwGetal* lo = Lower();
  TAntwGetal* hi = Upper();
  if (lo == nullptr) return 0;
  if (lo->Compare(other) < 0) return -1;
  if (hi->Compare(other) > 0) return 1;
  return 0;
}

void TAntwSet::SetMinimum(const TAntwGetal* value) { ReplacePart(this, value, minimum_, true); }
void TAntwSet::SetMaximum(const TAntwGetal* value) { ReplacePart(this, value, maximum_, true); }

// Ownership passes to the range, and an earlier minimum is destroyed. The bounds need not be in
// order, since Lower and Upper sort them out.
void TAntwSet::AdoptMinimum(std::unique_ptr<TAntwGetal> value) {
  minimum_ = std::move(value);
  if (minimum_ != nullptr) minimum_->SetOwner(this);
}

void TAntwSet::AdoptMaximum(std::unique_ptr<TAntwGetal> value) {
  maximum_ = std::move(value);
  if (maximum_ != nullptr) maximum_->SetOwner(this);
}

void TAntwSet::CopyFrom(const TPersistent* source, bool deep) {
  TAntwAbstract::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwSet*>(source)) {
    ReplacePart(this, s->minimum_.get(), minimum_, deep);
    ReplacePart(this, s->maximum_.get(), maximum_, deep);
  }
}

// Compares the bounds as they were entered, so 5 to 10 and 10 to 5 are different ranges here
// although they cover the same values.
bool TAntwSet::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwSet*>(other);
  return TAntwAbstract::IsEqual(other) && o != nullptr &&
         SameComposite(minimum_.get(), o->minimum_.get()) &&
         SameComposite(maximum_.get(), o->maximum_.get());
}

// ============================================================================ TAntwCollectie

const zlk::ClassInfo& TAntwCollectie::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwCollectie>("TAntwCollectie", &TAntwAbstract::StaticClass())
          .Class<TAntw>("AntwVerwCode", &TAntwCollectie::AntwVerwCode,
                        &TAntwCollectie::SetAntwVerwCode)
          .Class<TAntw>("AntwVerwOmschr", &TAntwCollectie::AntwVerwOmschr,
                        &TAntwCollectie::SetAntwVerwOmschr));
  return info;
}

void TAntwCollectie::SetAntwVerwCode(const TAntw* value) { ReplacePart(this, value, code_, true); }
void TAntwCollectie::SetAntwVerwOmschr(const TAntw* value) {
  ReplacePart(this, value, omschr_, true);
}

// The pair becomes the owner of the answer passed in; null removes the code.
void TAntwCollectie::AdoptAntwVerwCode(std::unique_ptr<TAntw> value) {
  code_ = std::move(value);
  if (code_ != nullptr) code_->SetOwner(this);
}

void TAntwCollectie::AdoptAntwVerwOmschr(std::unique_ptr<TAntw> value) {
  omschr_ = std::move(value);
  if (omschr_ != nullptr) omschr_->SetOwner(this);
}

void TAntwCollectie::CopyFrom(const TPersistent* source, bool deep) {
  TAntwAbstract::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwCollectie*>(source)) {
    ReplacePart(this, s->code_.get(), code_, deep);
    ReplacePart(this, s->omschr_.get(), omschr_, deep);
  }
}

bool TAntwCollectie::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAntwCollectie*>(other);
  return TAntwAbstract::IsEqual(other) && o != nullptr &&
         SameComposite(code_.get(), o->code_.get()) &&
         SameComposite(omschr_.get(), o->omschr_.get());
}

// ============================================================================ Reference answers

void VerwLink::Set(TVraag* q) {
  // The number and loop part are recorded beside the pointer, so the link can still name its
  // question when there is no pointer. Without a question the number is -1.
  vraag = q;
  if (q != nullptr) {
    oid_vraag = q->GetOID();
    loop_define = LoopPart(q->Naam(), true);
  } else {
    oid_vraag = -1;
    loop_define.clear();
  }
}

// A linked question goes before the recorded text, so a change of its name shows at once. The same
// holds for the number in OIDVraag.
std::string VerwLink::LoopDefine() const {
  return vraag != nullptr ? LoopPart(vraag->Naam(), true) : loop_define;
}

int32_t VerwLink::OIDVraag() const { return vraag != nullptr ? vraag->GetOID() : oid_vraag; }

bool VerwLink::CheckDependencies(uint16_t reason) const {
  if (vraag == nullptr) return false;
  // Adds the rdVerwijzing bit to the reason, which tells the question that the request came
  // through a reference. The cast is needed because the bitwise or yields an int.
  return vraag->NoteerReden(static_cast<uint16_t>(reason | rdVerwijzing));
}

// Links are compared by what they name, so that the same program loaded twice compares equal.
bool VerwLink::operator==(const VerwLink& other) const {
  // A link with a question and one without are unequal even when number and loop part agree.
  return (vraag == nullptr) == (other.vraag == nullptr) && OIDVraag() == other.OIDVraag() &&
         LoopDefine() == other.LoopDefine();
}

// Writes the shared members of a reference class: its properties, creation, copying, comparison
// and visiting. StrAntw is never stored, since it follows from the question; LoopDefine and
// OIDVraag are what identifies it. Make sets only the pointer, because the getters then read from
// the question itself. A copy refers to the same question. AcceptVisitor casts without a check, so
// the visitor must be a TlxVisitorVimanoAbstract.
#define LX_VERW_DEFINE(Class, Base, Visit)                                                       \
  const zlk::ClassInfo& Class::StaticClass() {                                                   \
    static const zlk::ClassInfo info(                                                            \
        zlk::ClassBuilder<Class>(#Class, &Base::StaticClass())                                   \
            .String("LoopDefine", &Class::LoopDefine, &Class::SetLoopDefine)                     \
            .Integer("OIDVraag", &Class::OIDVraag, &Class::SetOIDVraag)                          \
            .String(                                                                             \
                "StrAntw", &Class::GetStrAntw,                                                   \
                [](Class& a, const std::string& v) { a.SetStrAntw(v); }, zlk::Stored::Never())); \
    return info;                                                                                 \
  }                                                                                              \
  std::unique_ptr<Class> Class::Make(TZlkCompositeAbstract* owner, TVraag* vraag) {              \
    auto made = NewComposite<Class>(owner);                                                      \
    made->link_.vraag = vraag;                                                                   \
    return made;                                                                                 \
  }                                                                                              \
  void Class::InitFields() {                                                                     \
    Base::InitFields();                                                                          \
    link_ = VerwLink();                                                                          \
  }                                                                                              \
  void Class::CopyFrom(const TPersistent* source, bool deep) {                                   \
    Base::CopyFrom(source, deep);                                                                \
    if (const auto* s = dynamic_cast<const Class*>(source)) link_ = s->link_;                    \
  }                                                                                              \
  bool Class::IsEqual(const TZlkCompositeAbstract* other) const {                                \
    const auto* o = dynamic_cast<const Class*>(other);                                           \
    return Base::IsEqual(other) && o != nullptr && o->link_ == link_;                            \
  }                                                                                              \
  void Class::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {                             \
    static_cast<TlxVisitorVimanoAbstract*>(visitor)->Visit(this);                                \
  }

// Each class derives from the plain answer of its kind, so a reference fits wherever such an
// answer is expected, for instance a number reference as a bound of a TAntwSet.
LX_VERW_DEFINE(TAntwAlphaVerw, TAntwAlpha, VisitAntwAlphaVerw)
LX_VERW_DEFINE(TAntwFloatVerw, TAntwFloat, VisitAntwFloatVerw)
LX_VERW_DEFINE(TAntwDateVerw, TAntwDate, VisitAntwDateVerw)
LX_VERW_DEFINE(TAntwIntegerVerw, TAntwInteger, VisitAntwIntegerVerw)
LX_VERW_DEFINE(TAntwDayVerw, TAntwDay, VisitAntwDayVerw)
LX_VERW_DEFINE(TAntwTimeVerw, TAntwTime, VisitAntwTimeVerw)

#undef LX_VERW_DEFINE

std::string TAntwAlphaVerw::Value() const {
  // The text is fetched anew on each call and also left in text_, which SqlText of the base class
  // reads directly. An unlinked or unanswered question gives an empty text.
  text_ = link_.vraag != nullptr && link_.vraag->Antw() != nullptr ? link_.vraag->Antw()->StrAntw()
                                                                   : std::string();
  return text_;
}

long double TAntwFloatVerw::Value() const {
  // Accepts any numeric answer, so a float reference may point to a question with a whole number
  // or a date. The other reference kinds ask for their own class.
  const auto* a = ReferencedAntw<TAntwGetal>(link_);
  return a != nullptr ? a->Value() : 0;
}

rtl::TDateTime TAntwDateVerw::GetDate() const {
  const auto* a = ReferencedAntw<TAntwDate>(link_);
  return a != nullptr ? a->GetDate() : 0;
}

long double TAntwIntegerVerw::Value() const {
  const auto* a = ReferencedAntw<TAntwInteger>(link_);
  // Uses IntValue, so the result is whole and within the range of an int; the stored number is
  // refreshed along with it.
  value_ = a != nullptr ? a->IntValue() : 0;
  return value_;
}

long double TAntwDayVerw::Value() const {
  const auto* a = ReferencedAntw<TAntwDay>(link_);
  return a != nullptr ? a->IntValue() : 0;
}

long double TAntwTimeVerw::Value() const {
  const auto* a = ReferencedAntw<TAntwTime>(link_);
  return a != nullptr ? a->GetMinutes() : 0;
}

// ============================================================================ TAntwList

const zlk::ClassInfo& TAntwList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwList>("TAntwList", &TlxVimanoList::StaticClass()));
  return info;
}

TAntwAbstract* TAntwList::GetAntwAbstract(int i) const {
  return zlk::ObjectAs<TAntwAbstract>(GetItem(i));
}
TAntw* TAntwList::GetAntw(int i) const { return zlk::ObjectAs<TAntw>(GetItem(i)); }
// This getter and the ones below return null when the item is of another class, so in a mixed list
// the caller must test the result.
TAntwSet* TAntwList::GetAntwSet(int i) const { return dynamic_cast<TAntwSet*>(GetItem(i)); }
TAntwDate* TAntwList::GetAntwDate(int i) const { return dynamic_cast<TAntwDate*>(GetItem(i)); }
TAntwDayVerw* TAntwList::GetAntwDayVerw(int i) const {
  return dynamic_cast<TAntwDayVerw*>(GetItem(i));
}
TAntwTimeVerw* TAntwList::GetAntwTimeVerw(int i) const {
  return dynamic_cast<TAntwTimeVerw*>(GetItem(i));
}
TAntwGetal* TAntwList::GetAntwGetal(int i) const { return dynamic_cast<TAntwGetal*>(GetItem(i)); }
TAntwCollectie* TAntwList::GetAntwCollectie(int i) const {
  return dynamic_cast<TAntwCollectie*>(GetItem(i));
}

bool TAntwList::CheckDependencies(uint16_t reason) const {
  bool any = false;
  for (int i = 0; i < Count(); ++i) {
    // Goes on after the first hit: asking also notes the reason at the linked question, so
    // stopping early would leave later questions without it.
    if (TAntwAbstract* a = GetAntwAbstract(i); a != nullptr && a->CheckDependencies(reason)) {
      any = true;
    }
  }
  return any;
}

// ============================================================================ Routines

bool CollectieSourceActive(const TAntwCollectie* collectie) {
  if (collectie == nullptr || collectie->AntwVerwCode() == nullptr) return false;
  const TAntw* code = collectie->AntwVerwCode();
  // Only a code that refers to a question can have an active source; a code with a value of its
  // own gives false.
  if (!code->IsVerw()) return false;
  const TVraag* q = code->VerwVraag();
  // The link may have no question yet, hence the null test. A question that is new or not asked is
  // not active; any other state is.
  return q != nullptr && q->Toestand() != vtNietGesteld && q->Toestand() != vtNieuw;
}

int InvoerProblemDialog(int kind, const std::string& text) {
  InputWindow& window = InvoerScherm();
  // The arrow is shown while the user has to choose; the hourglass returns only when reading goes
  // on.
  window.ZetCursor(InputWindow::SchermCursor::kPijl);
  std::string message;
  switch (kind) {
    case 1:
      message = "Vraag " + TrimRightBlanks(text) + " ontbreekt in invoerbestand";
      break;
    case 2:
      message = "Vraag " + TrimRightBlanks(text) + " niet verwacht in invoerbestand";
      break;
    case 3:
      message = "Onbekende paginacode " + text;
      break;
    default:
      message = "Onbekend vraagnummer " + text;
      break;
  }
  message += " !\r\r Doorgaan met inlezen";
  // For a missing or unexpected question the prompt also says that questions already asked stay as
  // they are.
  if (kind == 1 || kind == 2) message += ", gestelde vragen laten staan";
  message += " ?";
  int result = rtl::Messages().MessageDlg(message, rtl::mtError, rtl::mbYesNo);
  // For kinds 1 and 2 the answer is turned round: Yes returns mrNo and No returns mrYes, so a
  // caller must not read the result as the button pressed. For the other kinds the button is
  // returned unchanged.
  if (kind == 1 || kind == 2) {
    if (result == rtl::mrYes) {
      result = rtl::mrNo;
    } else if (result == rtl::mrNo) {
      result = rtl::mrYes;
    }
  } else if (result == rtl::mrYes) {
    window.ZetCursor(InputWindow::SchermCursor::kZandloper);  // reading goes on
  }
  // Clears bits 0, 1 and 3 and keeps the rest, whatever the answer was: 0x0F becomes 0x04.
  window.SetAttentie(static_cast<uint16_t>(window.Attentie() & ~0x0B));
  return result;
}

// Sorts a definition by its first two characters: empty gives 0, "abc" 1, "=5" 2, "==5" 3, "=#" or
// "=@" 4, and "=$" or "=*" 5. A lone "<" and "<>" both give 2, since the second character is
// absent or differs from the first.
int ClassifyAntwSpec(std::string_view definition) {
  if (definition.empty()) return 0;
  const char first = definition[0];
  if (first != '<' && first != '=' && first != '>') return 1;
  const char second = definition.size() > 1 ? definition[1] : '\0';
  if (second == '$' || second == '*') return 5;
  if (second == '#' || second == '@') return 4;
  if (second == first) return 3;
  return 2;
}

// Returns the part of a code within braces or the part outside them: "V{2}a" gives "{2}" with
// inside set and "Va" without.
std::string LoopPart(std::string_view code, bool inside) {
  std::string result;
  bool in_loop = false;
  for (char c : code) {
    // The opening brace switches before the test and the closing one after it, so both braces
    // belong to the inside part. Without a closing brace everything up to the end counts as
    // inside.
    if (c == '{') in_loop = true;
    if (in_loop == inside) result += c;
    if (c == '}') in_loop = false;
  }
  return result;
}

}  // namespace input
