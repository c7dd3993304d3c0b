/*
 * Turns typed text into tidy, checked values: names, phone numbers, postcodes, bank accounts,
 * barcodes, e-mail, numbers, dates and times. Prettify reshapes the text, Complete fills in
 * missing parts of a date or time, and Validate raises EZlkError on wrong content. They read the
 * text with AsString and mostly write back through SetValueText, which skips an unchanged text.
 * Number formatters share a sorted list of ranges; date and time formatters match the pieces
 * between separators with the parts of the edit format. CreatePrettify finds a formatter by name
 * in the registry.
 */
#include "base/framework/zlk_prettify.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/framework/zlk_date_function.h"
#include "base/framework/zlk_exception.h"
#include "base/framework/zlk_math_function.h"
#include "base/framework/zlk_messages.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/numbers.h"

namespace zlk {

// The info is a static inside the function, so it is built on the first request and builds the
// parent's info before its own. Parent has to be the direct base class, or the class tree seen at
// run time differs from the C++ one.
#define ZLK_PRETTIFY_CLASS_INFO(ClassName, Parent)                         \
  const zlk::ClassInfo& ClassName::StaticClass() {                         \
    static const zlk::ClassInfo info(                                      \
        zlk::ClassBuilder<ClassName>(#ClassName, &Parent::StaticClass())); \
    return info;                                                           \
  }

ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyAbstract, TzlkADT)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyAlphaNumBase, TzlkPrettifyAbstract)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyCapFirst, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyInitCap, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyUpperCase, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyLowerCase, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyAlphaNumeric, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyAlphaNumUnderscore, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyStrNumeric, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyNaam, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyVoorletters, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyTelefoon, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyStrDateDMY, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyPostcode, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyBankGiro, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyEANBase, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyEAN8, TzlkPrettifyEANBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyEAN13, TzlkPrettifyEANBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyEmailBase, TzlkPrettifyAlphaNumBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyEmail, TzlkPrettifyEmailBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyEmailList, TzlkPrettifyEmailBase)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyNumeric, TzlkPrettifyAbstract)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyCurrency, TzlkPrettifyNumeric)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyCurrencyPlus, TzlkPrettifyCurrency)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyDateTimeAbstract, TzlkPrettifyAbstract)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyDate, TzlkPrettifyDateTimeAbstract)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyDateLong, TzlkPrettifyDate)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyDateShort, TzlkPrettifyDate)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyDayMonth, TzlkPrettifyDate)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyTime, TzlkPrettifyDateTimeAbstract)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyTimeLong, TzlkPrettifyTime)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyTimeShort, TzlkPrettifyTime)
ZLK_PRETTIFY_CLASS_INFO(TzlkPrettifyHours, TzlkPrettifyTime)

#undef ZLK_PRETTIFY_CLASS_INFO

namespace {

using zlk::adt::kAmount;
using zlk::adt::kDate;
using zlk::adt::kDateTime;
using zlk::adt::kFloat;
using zlk::adt::kTime;

// The value is finite, so a number beyond 1e13 falls outside even a range left open with "+".
constexpr double kUnbounded = 1e13;  // what "-" and "+" stand for in a range text

std::string UpperText(std::string s) {
  for (char& c : s) c = rtl::casefold::Upper(c);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
// The date and time formatters use this as their test for a filled field: a text with only
// separators and blanks counts as empty.
bool HasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), IsDigit); }

// Empty parts are kept, so "a||b" gives three parts and an empty text gives one empty part; the
// result holds at least one element.
std::vector<std::string> Split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find(separator, start);
    // Without a further separator `end` is npos, and substr cuts the oversized length down to the
    // rest of the text.
    parts.emplace_back(s.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// Only the space character is dropped; tabs and other white space stay.
std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

}  // namespace

// --- Base

TzlkPrettifyAbstract::TzlkPrettifyAbstract()
    : country_(static_cast<int16_t>(TzlkLocaleSingleton::Instance().Country())) {
  SetText("");
}

// The listener gets the value written in the edit format, which goes through the number or the
// date depending on Kind. Without a listener nothing is formatted, and without an edit format the
// stored text is passed.
void TzlkPrettifyAbstract::ValueChanged() {
  if (!on_change_) return;
  const std::string format = EditFormat();
  std::string text;
  if (format.empty()) {
    text = AsString();
  } else {
    switch (Kind()) {
      case kAmount:
      case kFloat:
        text = rtl::FormatFloat(format, AsFloat());
        break;
      case kDate:
      case kDateTime:
      case kTime:
        text = rtl::FormatDateTime(format, AsDateTime());
        break;
      default:
        text = AsString();  // a text is passed as it stands
        break;
    }
  }
  on_change_(*this, text);
}

bool TzlkPrettifyAbstract::UsesFourDigitYear() const { return HasFourDigitYear(); }

// Comparing first means that a second Prettify on a text that is already tidy does not set the
// value again.
void TzlkPrettifyAbstract::SetValueText(std::string_view text) {
  if (text != AsString()) SetText(text);
}

// --- Text formatters

void TzlkPrettifyCapFirst::Prettify() { SetValueText(CapitalizeAt(AsString(), 1)); }

// Lowering the whole text first removes capitals further on, which TzlkPrettifyCapFirst leaves
// alone.
void TzlkPrettifyInitCap::Prettify() {
  SetValueText(CapitalizeAt(rtl::casefold::LowerCase(AsString()), 1));
}

void TzlkPrettifyUpperCase::Prettify() { SetValueText(UpperText(AsString())); }

void TzlkPrettifyLowerCase::Prettify() { SetValueText(rtl::casefold::LowerCase(AsString())); }

void TzlkPrettifyAlphaNumeric::Prettify() { SetValueText(AlphaNumOnly(AsString())); }

void TzlkPrettifyAlphaNumUnderscore::Prettify() {
  std::string s = AsString();
  // Blanks become underscores before IdentifierChars sees the text, so words stay apart instead of
  // depending on how that call treats a space.
  std::replace(s.begin(), s.end(), ' ', '_');
  SetValueText(IdentifierChars(s));
}

void TzlkPrettifyStrNumeric::Prettify() { SetValueText(DigitsOnly(AsString())); }

// Lowers everything and then raises the letters that start a word. "JAN VAN 'T HOF-DE BOER"
// becomes "Jan Van 't Hof-De Boer".
void TzlkPrettifyNaam::Prettify() {
  std::string s = rtl::casefold::LowerCase(AsString());
  const auto in = [](char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
  };
  for (size_t i = 0; i + 1 < s.size(); ++i) {  // the last character stays as it is
    const char c = s[i];
    if (rtl::casefold::Upper(c) == c) continue;  // no lower-case letter
    // A word starts at the beginning of the text or after a blank, quote, hyphen, underscore or
    // dot.
    if (i > 0 && !in(s[i - 1], " '-_.")) continue;
    // A single letter before a blank, quote, hyphen or underscore stays small, as in "'t Hof" and
    // "d'Hondt". The dot is not in this set, so the initials in "j.p. smit" do become "J.P. Smit".
    if (in(s[i + 1], " '-_")) continue;
    s = CapitalizeAt(s, static_cast<int>(i) + 1);
  }
  SetValueText(s);
}

// A dot follows each character that LettersUpper returns, so the letters J and P give "J.P." and a
// text without letters becomes empty.
void TzlkPrettifyVoorletters::Prettify() {
  std::string out;
  for (char c : LettersUpper(AsString())) {
    out += c;
    out += '.';
  }
  SetValueText(out);
}

// Splits the digits into an area part in brackets and groups of two, for country 31 only.
// "0612345678" becomes "(06) 12 34 56 78", "0201234567" becomes "(020) 1 23 45 67" and
// "0592123456" becomes "(0592) 12 34 56".
void TzlkPrettifyTelefoon::Prettify() {
  if (country_ != 31) return;
  static constexpr std::string_view kThreeDigitAreas[] = {
      "010", "013", "015", "020", "023", "024", "026", "030", "033", "035",
      "036", "038", "040", "043", "045", "046", "050", "053", "055", "058",
      "070", "071", "072", "073", "074", "075", "076", "077", "078", "079"};
  const std::string digits = DigitsOnly(AsString());
  // 0 means no area part: this holds for numbers without a leading 0 and for those starting with
  // "00".
  size_t area = 0;
  if (digits.size() >= 2 && digits[0] == '0') {
    const char second = digits[1];
    if (second == '6') {
      area = 2;
    } else if (second == '8' || second == '9') {
      area = 4;
    } else if (second != '0') {
      const std::string_view first3 = std::string_view(digits).substr(0, 3);
      area = std::find(std::begin(kThreeDigitAreas), std::end(kThreeDigitAreas), first3) !=
                     std::end(kThreeDigitAreas)
                 ? 3
                 : 4;
    }
  }
  // A number still being typed can be shorter than its area part: "02" is not in the table, gets
  // length 4 and is cut back to 2. Without this, the substr for the rest would throw.
  area = std::min(area, digits.size());
  std::string out;
  if (area > 0) out = "(" + digits.substr(0, area) + ") ";
  const std::string rest = digits.substr(area);
  std::vector<std::string> groups;
  size_t i = 0;
  // After a three-digit area the first digit stands alone whatever the count, so groups do not
  // shift while typing: "020123" gives "(020) 1 23" and one digit more gives "(020) 1 23 4".
  // Without an area part it stands alone only when the count is odd, as in "1 23 45".
  if (!rest.empty() && (area == 3 || (area == 0 && rest.size() % 2 == 1))) {
    groups.push_back(rest.substr(0, 1));
    i = 1;
  }
  for (; i < rest.size(); i += 2) groups.push_back(rest.substr(i, 2));
  SetValueText(out + Join(groups, " "));
}

// Reads the digits as day, month and year and puts the date separator between them. With "-" as
// separator, "5121999" becomes "05-12-1999": 5 cannot start a two-digit day, 12 is taken whole and
// the rest is the year.
void TzlkPrettifyStrDateDMY::Prettify() {
  const std::string digits = DigitsOnly(AsString());
  const char separator = rtl::FormatSettings().DateSeparator;
  size_t i = 0;
  // Day and month of one or two digits: a first digit that cannot start two gets a "0".
  const auto take = [&](char highest_first) {
    if (digits[i] > highest_first) return "0" + digits.substr(i++, 1);
    const std::string part = digits.substr(i, 2);
    i += part.size();
    return part;
  };
  std::string out;
  if (i < digits.size()) out += take('3');
  // A separator is written only when digits follow it, so a partly typed date does not end in one.
  if (i < digits.size()) out += separator + take('1');
  if (i < digits.size()) out += separator + digits.substr(i);
  SetValueText(out);
}

// Strips the text to capitals and digits and then cuts it to the form of the country. For 31,
// "1234abc" becomes "1234 AB"; 32 keeps four characters and 49 keeps five. Other countries get no
// cut and no blank.
void TzlkPrettifyPostcode::Prettify() {
  std::string s = AlphaNumOnly(UpperText(AsString()));
  switch (country_) {
    case 31:
      if (s.size() > 4) s = s.substr(0, 4) + " " + s.substr(4, 2);
      break;
    case 32:
      s = s.substr(0, 4);
      break;
    case 49:
      s = s.substr(0, 5);
      break;
    default:
      break;
  }
  SetValueText(s);
}

// An empty postcode passes. For 31 the two letters must already be capitals, which Prettify sees
// to; countries without a case here are not checked.
void TzlkPrettifyPostcode::Validate() {
  const std::string text = WithoutBlanks(TrimBlanks(AsString()));
  if (text.empty()) return;
  // The number part must be all digits: comparing texts alone would let "12A4" through.
  const auto number_from = [&](size_t length, std::string_view lowest) {
    const std::string number = text.substr(0, length);
    // Comparing as text equals comparing as numbers here, because both sides have the same length
    // and hold digits only: "0999" is below "1000".
    return number.size() == length && IsAllDigits(number) && number >= lowest;
  };
  bool ok = true;
  switch (country_) {
    case 31: {
      // The start is limited to the length of the text, since substr throws its own exception
      // beyond the end; a short text now ends in the postcode message.
      const std::string letters = text.substr(std::min<size_t>(4, text.size()), 2);
      ok = number_from(4, "1000") && letters.size() == 2 && IsUpperAscii(letters[0]) &&
           IsUpperAscii(letters[1]);
      break;
    }
    case 32:
      ok = number_from(4, "1000");
      break;
    case 49:
      ok = number_from(5, "10000");
      break;
    default:
      break;
  }
  if (!ok) throw EZlkError(kMsgInvalidPostcode);
}

std::string TzlkPrettifyPostcode::EditMask() const {
  return TzlkLocaleSingleton::Instance().PostcodeMask(country_);
}

void TzlkPrettifyBankGiro::Prettify() {
  if (country_ != 31) return;
  const std::string digits = DigitsOnly(AsString());
  const std::string separator = digits.size() == 9 ? "." : " ";
  std::vector<std::string> groups;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const bool last_odd = digits.size() - i == 3;  // the odd digit joins the last pair
    groups.push_back(digits.substr(i, last_odd ? 3 : 2));
    // The last group took three digits while the loop steps by two, so going on would write the
    // final digit twice.
    if (last_odd) break;
  }
  SetValueText(Join(groups, separator));
}

// Only numbers of nine digits are tested; other lengths pass. The digits weigh 9 down to 1 and the
// sum must divide by 11: 123456789 gives 165 = 15 * 11 and passes, 123456788 gives 164 and fails.
void TzlkPrettifyBankGiro::Validate() {
  if (country_ != 31) return;
  const std::string digits = DigitsOnly(AsString());
  if (digits.size() != 9) return;
  int sum = 0;
  for (int i = 1; i <= 9; ++i) sum += (digits[i - 1] - '0') * (10 - i);
  if (sum % 11 != 0) throw EZlkError(kMsgInvalidBankAccount);
}

void TzlkPrettifyEANBase::Prettify() {
  SetValueText(PadLeftChar(DigitsOnly(AsString()), CodeLength(), '0'));
}

// Pads again, so the check does not depend on an earlier Prettify. Only blanks are trimmed here,
// so other stray characters do reach CheckDigitOk.
void TzlkPrettifyEANBase::Validate() {
  const std::string code = PadLeftChar(TrimBlanks(AsString()), CodeLength(), '0');
  if (!CheckDigitOk(code, CodeLength()))
    throw EZlkError(rtl::Format(kMsgInvalidBarcode, {FormatName()}));
}

namespace {

// Drops the blanks inside the address as well, and at most one closing dot.
std::string TidyEmail(std::string_view address) {
  std::string s = WithoutBlanks(address);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// An empty address is accepted, which also lets a list end in ";" or hold an empty entry.
void CheckEmail(std::string_view address) {
  const std::string s = TrimBlanks(address);
  if (!s.empty() && !IsValidEmail(s)) throw EZlkError(kMsgInvalidEmail);
}

}  // namespace

void TzlkPrettifyEmail::Prettify() { SetValueText(TidyEmail(AsString())); }

void TzlkPrettifyEmail::Validate() { CheckEmail(AsString()); }

// Empty entries survive the split and join, so the number of semicolons stays the same.
void TzlkPrettifyEmailList::Prettify() {
  std::vector<std::string> addresses = Split(AsString(), ';');
  for (std::string& a : addresses) a = TidyEmail(a);
  SetValueText(Join(addresses, ";"));
}

void TzlkPrettifyEmailList::Validate() {
  for (const std::string& a : Split(AsString(), ';')) CheckEmail(a);
}

// --- Numbers

TzlkPrettifyNumeric::TzlkPrettifyNumeric() { SetDecimals(2); }

// Two decimals give ",0.00" and none gives ",0."; a negative count is treated as 0.
std::string TzlkPrettifyNumeric::NumberMask() const {
  return ",0." + std::string(std::max(decimals_, 0), '0');
}

std::string TzlkPrettifyNumeric::DisplayFormat() const {
  const std::string mask = NumberMask();
  return mask + ";-" + mask;
}

// The edit format is a stored copy of the display format, so it has to be renewed whenever the
// decimals change.
void TzlkPrettifyNumeric::SetDecimals(int n) {
  decimals_ = n;
  edit_format_ = DisplayFormat();
}

// Without decimals the step becomes a whole number of at least 1: 2.6 turns into 3 and 0.4 into 1.
// The decimals are looked at only in this call, so set them before the increment.
void TzlkPrettifyNumeric::SetIncrement(double x) {
  increment_ = decimals_ == 0 ? std::max(1.0, static_cast<double>(rtl::Round(x))) : x;
}

// The ranges are in ascending order, so the last one holds the highest bound. 0 is also the answer
// when there are no ranges.
double TzlkPrettifyNumeric::MaxValue() const { return ranges_.empty() ? 0 : ranges_.back().second; }

double TzlkPrettifyNumeric::MinValue() const { return ranges_.empty() ? 0 : ranges_.front().first; }

// Replaces the ranges by a single one that runs from the present minimum to x. Without ranges, a
// maximum of 100 gives 0 to 100 and a maximum of -5 gives -5 to -5; two zero bounds remove the
// limit.
void TzlkPrettifyNumeric::SetMaxValue(double x) {
  const double low = std::min(x, MinValue());
  if (IsZero(x) && IsZero(low))
    SetRangeText("");
  else
    SetRangeText(FloatToStrPoint(-1, low) + "|" + FloatToStrPoint(-1, x));
}

// Without ranges, a minimum of 10 gives 10 to 10, and SetMaxValue(100) then widens it to 10 to
// 100. In between, SetRangeText has already pulled the current value to 10.
void TzlkPrettifyNumeric::SetMinValue(double x) {
  const double high = std::max(x, MaxValue());
  if (IsZero(x) && IsZero(high))
    SetRangeText("");
  else
    SetRangeText(FloatToStrPoint(-1, x) + "|" + FloatToStrPoint(-1, high));
}

// The text lists low and high bounds in turn, all parted by "|": "-|0|10|20" allows anything up to
// 0 and 10 to 20. Ranges must come in ascending order, which MinValue, MaxValue and Step rely on.
// An empty text removes the limits.
void TzlkPrettifyNumeric::SetRangeText(std::string_view text) {
  std::vector<std::pair<double, double>> ranges;
  if (!text.empty()) {
    const std::vector<std::string> values = Split(text, '|');
    const std::string quoted(text);
    if (values.size() % 2 != 0) throw EZlkError(rtl::Format(kMsgOddValueCount, {quoted}));
    if (values.size() / 2 > kMaxRanges) throw EZlkError(rtl::Format(kMsgTooManyValues, {quoted}));
    const auto read = [](const std::string& v) {
      const std::string t = TrimBlanks(v);
      if (t == "-") return -kUnbounded;
      if (t == "+") return kUnbounded;
      return StrToFloatPoint(t);
    };
    for (size_t i = 0; i < values.size(); i += 2) {
      const double low = read(values[i]);
      const double high = read(values[i + 1]);
      const int number = static_cast<int>(ranges.size()) + 1;
      if (CompareFloat(high, low) < 0)
        throw EZlkError("Maximum is kleiner dan het minimum in range " + std::to_string(number));
      // Only a real overlap is refused; a range may start at the very bound where the previous one
      // ends.
      if (!ranges.empty() && CompareFloat(low, ranges.back().second) < 0)
        throw EZlkError("Range " + std::to_string(number - 1) + " en " + std::to_string(number) +
                        " overlappen elkaar");
      ranges.emplace_back(low, high);
    }
  }
  // Only a text without errors replaces the ranges.
  ranges_ = std::move(ranges);
  range_text_.assign(text);
  // New ranges can shut out the current value, which then moves to the nearest bound.
  const double value = AsFloat();
  if (!IsAllowed(value)) SetFloat(Nearest(value));
}

// Bounds belong to the range and are compared with the tolerance of CompareFloat, so a value a
// rounding error past a bound still passes.
bool TzlkPrettifyNumeric::IsAllowed(double x) const {
  if (ranges_.empty()) return true;
  return std::any_of(ranges_.begin(), ranges_.end(), [x](const auto& r) {
    return CompareFloat(x, r.first) >= 0 && CompareFloat(x, r.second) <= 0;
  });
}

double TzlkPrettifyNumeric::Nearest(double x) const {
  if (IsAllowed(x)) return x;
  double best = x;
  double distance = std::numeric_limits<double>::infinity();
  for (const auto& [low, high] : ranges_) {
    for (double bound : {low, high}) {
      // The strict comparison lets the earlier bound win a tie: with 0 to 10 and 20 to 30, a value
      // of 15 goes to 10 and 17 goes to 20.
      if (std::fabs(x - bound) < distance) {
        distance = std::fabs(x - bound);
        best = bound;
      }
    }
  }
  return best;
}

void TzlkPrettifyNumeric::Validate() {
  if (IsAllowed(AsFloat())) return;
  throw EZlkError(rtl::Format(kMsgValueOutOfRange, {ReplaceTextAll(range_text_, "|", ",")}));
}

// Moves the value by one increment and jumps over gaps between ranges. With 0 to 10 and 20 to 30
// and a step of 1, up from 10 tries 11 and lands on 20, down from 20 tries 19 and lands on 10, and
// up from 30 stays at 30.
void TzlkPrettifyNumeric::Step(bool up) {
  const double value = AsFloat();
  const double candidate = up ? value + Increment() : value - Increment();
  double result = value;  // beyond the outermost bounds the value stays
  if (IsAllowed(candidate)) {
    result = candidate;
  } else if (up) {
    for (const auto& r : ranges_) {
      if (CompareFloat(r.first, candidate) > 0) {
        result = r.first;
        break;
      }
    }
  } else {
    // Walks from the highest range down, so the first hit is the closest upper bound below the
    // candidate.
    for (auto r = ranges_.rbegin(); r != ranges_.rend(); ++r) {
      if (CompareFloat(r->second, candidate) < 0) {
        result = r->second;
        break;
      }
    }
  }
  if (CompareFloat(result, value) != 0) SetFloat(result);
}

TzlkPrettifyCurrency::TzlkPrettifyCurrency() { SetDecimals(0); }

// The argument is ignored: the number of decimals comes from the locale.
void TzlkPrettifyCurrency::SetDecimals(int) {
  TzlkPrettifyNumeric::SetDecimals(TzlkLocaleSingleton::Instance().CurrencyDecimals());
}

// Needed although the base constructor made the same call: during that call the object was not yet
// of this class, so the stored edit format lacked the currency text.
TzlkPrettifyCurrencyPlus::TzlkPrettifyCurrencyPlus() { SetDecimals(0); }

std::string TzlkPrettifyCurrencyPlus::DisplayFormat() const {
  const TzlkLocaleSingleton& locale = TzlkLocaleSingleton::Instance();
  // The currency text's "," and "." are literals, not number places.
  std::string currency;
  for (char c : locale.CurrencyString()) {
    if (c == ',' || c == '.')
      currency += std::string("\"") + c + "\"";
    else
      currency += c;
  }
  const std::string mask = NumberMask();
  std::string section;
  // The locale's number picks the place of the currency text: before or after the number, and with
  // or without a blank. With "kr.", two decimals and format 2 the section is kr"." ,0.00 and
  // negative amounts get a minus in front of the whole.
  switch (locale.CurrencyFormat()) {
    case 0:
      section = currency + mask;
      break;
    case 1:
      section = mask + currency;
      break;
    case 2:
      section = currency + " " + mask;
      break;
    default:
      section = mask + " " + currency;
      break;
  }
  return section + ";-" + section;
}

// --- Dates and times

TzlkPrettifyDateTimeAbstract::Part TzlkPrettifyDateTimeAbstract::PartOf(char letter) const {
  // Finds the part of the edit format that starts with the letter, in either case. Positions count
  // from 1 and the width is at least 2: in "d-m-yyyy", D gives position 1 and width 2, and Y gives
  // position 3 and width 4. An absent letter gives the default Part, which callers recognise by
  // position 0.
  const std::vector<std::string> parts = Split(EditFormat(), Separator());
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].empty() && rtl::casefold::Upper(parts[i][0]) == rtl::casefold::Upper(letter))
      return {static_cast<int>(i) + 1, std::max(2, static_cast<int>(parts[i].size()))};
  }
  return {};
}

std::vector<int> TzlkPrettifyDateTimeAbstract::Widths() const {
  std::vector<int> widths;
  for (const std::string& part : Split(EditFormat(), Separator()))
    widths.push_back(std::max(2, static_cast<int>(part.size())));
  return widths;
}

std::vector<std::string> TzlkPrettifyDateTimeAbstract::Pieces(std::string_view text) const {
  std::vector<std::string> pieces = Split(text, Separator());
  for (std::string& p : pieces) p = TrimBlanks(p);
  return pieces;
}

// Pads the typed pieces with zeros to the widths of the edit format and drops pieces beyond it.
// With "hh:nn:ss", "8:5" becomes "08:05"; when `all` is set, missing and empty parts are filled
// too and it becomes "08:05:00".
std::string TzlkPrettifyDateTimeAbstract::Aligned(std::string_view text, bool all) const {
  const std::vector<int> widths = Widths();
  const std::vector<std::string> pieces = Pieces(text);
  const size_t count = all ? widths.size() : std::min(widths.size(), pieces.size());
  std::vector<std::string> out;
  for (size_t i = 0; i < count; ++i) {
    const std::string piece = i < pieces.size() ? pieces[i] : std::string();
    out.push_back(piece.empty() && !all ? piece : PadLeftChar(piece, widths[i], '0'));
  }
  return Join(out, std::string(1, Separator()));
}

// Builds one 9 for each position of the padded parts, so "dd-mm-yyyy" gives "!99-99-9999;1; ".
std::string TzlkPrettifyDateTimeAbstract::EditMask() const {
  std::vector<std::string> digits;
  for (int width : Widths()) digits.emplace_back(width, '9');
  return "!" + Join(digits, std::string(1, Separator())) + ";1; ";
}

char TzlkPrettifyDateTimeAbstract::FilterKey(int, char key) {
  // The key itself is not in the text yet, so typing "-" after "5" turns the text into "05" before
  // the separator is added.
  if (key == Separator()) SetValueText(Aligned(AsString(), false));
  return key;
}

int TzlkPrettifyDateTimeAbstract::DefaultYear() const { return rtl::CurrentYear(); }

std::string TzlkPrettifyDate::DisplayFormat() const {
  return rtl::FormatSettings().ShortDateFormat;
}

char TzlkPrettifyDate::Separator() const { return rtl::FormatSettings().DateSeparator; }

// Returns false for a text without digits, raises EZlkError for an impossible date and otherwise
// fills in `date`. Parts are found by their place in the edit format, so the order of day, month
// and year follows that format.
bool TzlkPrettifyDate::ReadDate(rtl::TDateTime& date) const {
  const std::string text = AsString();
  if (!HasDigit(text)) return false;
  const std::vector<std::string> pieces = Pieces(text);
  const auto piece = [&](char letter) {
    const Part part = PartOf(letter);
    const size_t index = static_cast<size_t>(part.position);
    // A piece that was not typed, or that the format lacks, comes out empty; the defaults below
    // then take over.
    const std::string p = part.position > 0 && index <= pieces.size() ? pieces[index - 1] : "";
    // A part holding anything but digits would otherwise count as 0 and pass unnoticed.
    if (!IsAllDigits(p)) throw EZlkError(kMsgInvalidDate);
    return p;
  };
  const std::string day_text = piece('D');
  const std::string month_text = piece('M');
  const std::string year_text = piece('Y');

  int year_now = 0, month_now = 0, day_now = 0;
  rtl::DecodeDate(rtl::Date(), year_now, month_now, day_now);
  // A format without a year has no year to miss: its dates are days of a year, not moments.
  const bool year_missing = year_text.empty() && PartOf('Y').position > 0;
  const bool month_missing = month_text.empty();
  int year = DefaultYear();
  if (!year_text.empty()) {
    year = StrToIntSafe(year_text);
    // Years below 100 get their century from CenturyOf: if that returns 20 for 25, the year
    // becomes 2025.
    if (year < 100) year += CenturyOf(year) * 100;
  }
  const int month = month_missing ? month_now : StrToIntSafe(month_text);
  // A missing day becomes the first of the month, and a missing month was taken from today.
  const int day = day_text.empty() ? 1 : StrToIntSafe(day_text);
  if (!rtl::TryEncodeDate(year, month, day, date)) throw EZlkError(kMsgInvalidDate);
  // An incomplete date that lies in the past moves forward. On 20 March, "5" becomes 5 April, and
  // day 1 with month 2 becomes 1 February of the next year. A date with both month and year typed
  // stays in the past.
  if (date < rtl::Date()) {
    if (month_missing)
      date = AddMonths(1, date);
    else if (year_missing)
      date = AddMonths(12, date);
  }
  return true;
}

// Writes the completed date back as text; a text without digits is left alone, whereas Validate
// clears it. Wrong input raises the error from ReadDate in both.
void TzlkPrettifyDate::Complete() {
  rtl::TDateTime date = 0;
  if (ReadDate(date)) SetValueText(rtl::FormatDateTime(DisplayFormat(), date));
}

void TzlkPrettifyDate::Validate() {
  rtl::TDateTime date = 0;
  if (ReadDate(date))
    SetDate(date);
  else
    SetValueText("");
}

std::string TzlkPrettifyTime::DisplayFormat() const {
  // Minutes are written as "n" because Validate looks for the part that starts with N: "hh:mm:ss"
  // becomes "hh:nn:ss".
  return ReplaceTextAll(rtl::FormatSettings().LongTimeFormat, "m", "n");
}

// Makes the hour part as wide as the largest number of hours: a maximum of 23 gives "hh" and 999
// gives "hhh". Widths reads this format, so 8 hours is then padded to "008".
std::string TzlkPrettifyTime::EditFormat() const {
  const std::string hours(std::to_string(MaxHours()).size(), 'h');
  std::vector<std::string> parts = Split(DisplayFormat(), Separator());
  for (std::string& p : parts)
    if (!p.empty() && (p[0] == 'h' || p[0] == 'H')) p = hours;
  return Join(parts, std::string(1, Separator()));
}

char TzlkPrettifyTime::Separator() const { return rtl::FormatSettings().TimeSeparator; }

// Only fills out the text, for instance "8" to "08:00:00" with seconds in the format; the limits
// are tested in Validate.
void TzlkPrettifyTime::Complete() {
  const std::string text = AsString();
  if (HasDigit(text)) SetValueText(Aligned(text, true));
}

void TzlkPrettifyTime::Validate() {
  const std::string text = AsString();
  if (!HasDigit(text)) {
    SetValueText("");
    return;
  }
  const std::vector<std::string> pieces = Pieces(text);
  const auto read = [&](char letter) {
    const Part part = PartOf(letter);
    const size_t index = static_cast<size_t>(part.position);
    // A part that is missing or empty counts as 0, so "8" is read as eight o'clock.
    if (part.position == 0 || index > pieces.size() || pieces[index - 1].empty()) return 0;
    int value = 0;
    // The conversion is tested as well, since a long row of digits can be too large for an int.
    if (!IsAllDigits(pieces[index - 1]) || !rtl::TryStrToInt(pieces[index - 1], value))
      throw EZlkError(kMsgInvalidTime);
    return value;
  };
  const int hours = read('H');
  const int minutes = read('N');
  const int seconds = read('S');
  if (minutes >= 60 || seconds >= 60) throw EZlkError(kMsgInvalidTime);
  if (hours > MaxHours()) throw EZlkError(rtl::Format(kMsgMaxHours, {MaxHours()}));
  // More than 23 hours means a length of time, stored as a total instead of a time of day. 100:30
  // becomes 6030 minutes; when the display format shows seconds, 100:30:15 becomes 361815 seconds.
  if (MaxHours() > 23) {
    if (DisplayFormat().find_first_of("sS") != std::string::npos)
      SetSeconds((hours * 60 + minutes) * 60 + seconds);
    else
      SetMinutes(hours * 60 + minutes);
  } else {
    SetTime(rtl::EncodeTime(hours, minutes, seconds, 0));
  }
}

// --- Registry

namespace {

// Gives each class a plain function with the same signature, so the registry can hold them side by
// side. T needs a constructor without arguments.
template <class T>
std::unique_ptr<TzlkPrettifyAbstract> Make() {
  return std::make_unique<T>();
}

}  // namespace

// The list is built on the first call and kept. "Default" makes the base formatter itself, so that
// class must stay one that can be instantiated.
const std::vector<std::pair<std::string, PrettifyMaker>>& PrettifyRegistry() {
  static const std::vector<std::pair<std::string, PrettifyMaker>> registry = {
      {"Default", &Make<TzlkPrettifyAbstract>},
      {"CapFirst", &Make<TzlkPrettifyCapFirst>},
      {"InitCap", &Make<TzlkPrettifyInitCap>},
      {"UpperCase", &Make<TzlkPrettifyUpperCase>},
      {"LowerCase", &Make<TzlkPrettifyLowerCase>},
      {"AlphaNumeric", &Make<TzlkPrettifyAlphaNumeric>},
      {"AlphaNumUnderscore", &Make<TzlkPrettifyAlphaNumUnderscore>},
      {"Bank/Giro", &Make<TzlkPrettifyBankGiro>},
      {"EAN8", &Make<TzlkPrettifyEAN8>},
      {"EAN13", &Make<TzlkPrettifyEAN13>},
      {"Email", &Make<TzlkPrettifyEmail>},
      {"EmailList", &Make<TzlkPrettifyEmailList>},
      {"Naam", &Make<TzlkPrettifyNaam>},
      {"Postcode", &Make<TzlkPrettifyPostcode>},
      {"StrNumeric", &Make<TzlkPrettifyStrNumeric>},
      {"Telefoon", &Make<TzlkPrettifyTelefoon>},
      {"Voorletters", &Make<TzlkPrettifyVoorletters>},
      {"StrDateDMY", &Make<TzlkPrettifyStrDateDMY>},
      {"Numeric", &Make<TzlkPrettifyNumeric>},
      {"Currency", &Make<TzlkPrettifyCurrency>},
      {"CurrencyPlus", &Make<TzlkPrettifyCurrencyPlus>},
      {"Date", &Make<TzlkPrettifyDate>},
      {"dd-mm-yyyy", &Make<TzlkPrettifyDateLong>},
      {"dd-mm-yy", &Make<TzlkPrettifyDateShort>},
      {"dd-mm", &Make<TzlkPrettifyDayMonth>},
      {"Time", &Make<TzlkPrettifyTime>},
      {"hh:nn:ss", &Make<TzlkPrettifyTimeLong>},
      {"hh:nn", &Make<TzlkPrettifyTimeShort>},
      {"hhh:nn", &Make<TzlkPrettifyHours>},
  };
  return registry;
}

// Searches from the top with letter case ignored and returns a new formatter owned by the caller.
// An unknown name gives nullptr, so the result must be tested before use.
std::unique_ptr<TzlkPrettifyAbstract> CreatePrettify(std::string_view format_name) {
  for (const auto& [name, make] : PrettifyRegistry())
    if (rtl::casefold::Equal(name, format_name)) return make();
  return nullptr;
}

}  // namespace zlk
