/*
 * Keeps one value whose kind can change at run time (a boolean, character, number, date, time,
 * duration, text, object or callback) and converts it on request to the common types. Setters
 * release what the former kind held, write the new payload and finish in Store, which announces
 * the change. Conversions start from Resolve, which turns a callback into the plain kind it
 * yields, so their switches deal with plain kinds only. Amounts take their number of decimals as
 * text from the locale singleton, whose SetCountry picks them by country and by today's date. A
 * separate scanner at the end checks the form of e-mail addresses.
 */
#include "base/framework/zlk_adt.h"

#include <cmath>

#include "base/framework/zlk_string_function.h"
#include "base/framework/zlk_time_function.h"
#include "base/rtl/numbers.h"

namespace zlk {

using namespace zlk::adt;

// The info is built on the first call, and the parent's StaticClass runs as part of that. The
// class chain therefore doesn't depend on the order in which source files initialize their
// globals.
const zlk::ClassInfo& TzlkADT::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkADT>("TzlkADT", &TzlkObjectAbstract::StaticClass()));
  return info;
}

const zlk::ClassInfo& TzlkLocaleSingleton::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkLocaleSingleton>("TzlkLocaleSingleton", &TzlkSingleton::StaticClass()));
  return info;
}

// --- TzlkADT

struct TzlkADT::Resolved {
  // The kind decides which of the other fields counts: byte for a boolean (0 or 1) or a character
  // code, integer for whole numbers and durations, number for amounts, floats, dates and times (in
  // days), text for both text kinds.
  uint8_t kind;
  uint8_t byte;
  int integer;
  double number;
  std::string text;
};

// Releases the payload through SetKind rather than Store, so destruction does not run
// ValueChanged.
TzlkADT::~TzlkADT() { SetKind(kEmpty); }

// Frees only what the former kind owned; plain byte, integer and number fields may keep stale
// values, since the kind tells which one is read. For an unchanged kind it returns at once and the
// payload stays, so setters that must drop an old payload of their own kind go to kEmpty first.
void TzlkADT::SetKind(uint8_t kind) {
  if (kind == kind_) return;
  const uint8_t old = Kind();
  if (old == kFixedText || old == kText) text_.clear();
  if (old == kObject) object_.reset();
  // Relies on the callback kinds being numbered in one unbroken run from kBooleanCallback to
  // kTextCallback; a new callback kind has to lie inside it to be released here.
  if (old >= kBooleanCallback && old <= kTextCallback) {
    read_boolean_ = nullptr;
    read_char_ = nullptr;
    read_number_ = nullptr;
    read_integer_ = nullptr;
    read_text_ = nullptr;
  }
  kind_ = kind;
}

// Comes last in a setter: ValueChanged must find both the kind and the payload in place.
void TzlkADT::Store(uint8_t kind) {
  kind_ = kind;
  ValueChanged();
}

void TzlkADT::SetBoolean(bool value) {
  SetKind(kBoolean);
  byte_ = value ? 1 : 0;
  Store(kBoolean);
}

void TzlkADT::SetChar(char value) {
  SetKind(kChar);
  byte_ = static_cast<uint8_t>(value);
  Store(kChar);
}

void TzlkADT::SetInteger(int value) {
  SetKind(kInteger);
  integer_ = value;
  Store(kInteger);
}

void TzlkADT::SetAmount(double value) {
  SetKind(kAmount);
  number_ = value;
  Store(kAmount);
}

void TzlkADT::SetDate(rtl::TDateTime value) {
  SetKind(kDate);
  // Drops the time of day, so 37000.75 is kept as 37000; AsDate can then return the number as it
  // is.
  number_ = rtl::Int(value);
  Store(kDate);
}

void TzlkADT::SetDateTime(rtl::TDateTime value) {
  SetKind(kDateTime);
  number_ = value;
  Store(kDateTime);
}

void TzlkADT::SetFloat(double value) {
  SetKind(kFloat);
  number_ = value;
  Store(kFloat);
}

void TzlkADT::SetHours(int value) {
  SetKind(kHours);
  integer_ = value;
  Store(kHours);
}

void TzlkADT::SetObject(std::unique_ptr<TObject> value) {
  SetKind(kEmpty);  // a previous object goes first, also when the new one is the same kind
  kind_ = kObject;
  object_ = std::move(value);
  Store(kObject);
}

void TzlkADT::SetFixedText(std::string_view value) {
  SetKind(kFixedText);
  text_.assign(value);
  Store(kFixedText);
}

void TzlkADT::SetMinutes(int value) {
  SetKind(kMinutes);
  integer_ = value;
  Store(kMinutes);
}

void TzlkADT::SetSeconds(int value) {
  SetKind(kSeconds);
  integer_ = value;
  Store(kSeconds);
}

// The copy has to precede SetKind: going from kFixedText to kText clears text_, and a view of it
// would lose its characters before they were stored.
void TzlkADT::SetText(std::string_view value) {
  std::string copy(value);  // the value may be a view of our own text
  SetKind(kText);
  text_ = std::move(copy);
  Store(kText);
}

void TzlkADT::SetTime(rtl::TDateTime value) {
  SetKind(kTime);
  // Keeps only the part of a day, without its sign: both 2.25 and -2.25 become 0.25, or 06:00.
  // AsTime and AsMinutes count on a stored time lying from 0 up to but not including 1.
  number_ = std::fabs(rtl::Frac(value));
  Store(kTime);
}

void TzlkADT::SetBooleanCallback(std::function<bool()> read) {
  // Passing through kEmpty drops the former function even when the kind stays the same, which
  // SetKind(kBooleanCallback) would not do. The other callback setters follow the same order.
  SetKind(kEmpty);
  kind_ = kBooleanCallback;
  read_boolean_ = std::move(read);
  Store(kBooleanCallback);
}

void TzlkADT::SetCharCallback(std::function<char()> read) {
  SetKind(kEmpty);
  kind_ = kCharCallback;
  read_char_ = std::move(read);
  Store(kCharCallback);
}

void TzlkADT::SetDateTimeCallback(std::function<rtl::TDateTime()> read) {
  SetKind(kEmpty);
  kind_ = kDateTimeCallback;
  // Shares read_number_ with the float callback; the kind alone tells Resolve whether the result
  // is a date-time or a float.
  read_number_ = std::move(read);
  Store(kDateTimeCallback);
}

void TzlkADT::SetFloatCallback(std::function<double()> read) {
  SetKind(kEmpty);
  kind_ = kFloatCallback;
  read_number_ = std::move(read);
  Store(kFloatCallback);
}

void TzlkADT::SetIntegerCallback(std::function<int()> read) {
  SetKind(kEmpty);
  kind_ = kIntegerCallback;
  read_integer_ = std::move(read);
  Store(kIntegerCallback);
}

void TzlkADT::SetTextCallback(std::function<std::string()> read) {
  SetKind(kEmpty);
  kind_ = kTextCallback;
  read_text_ = std::move(read);
  Store(kTextCallback);
}

// Takes a snapshot for one conversion. A callback is called here and its result gets the matching
// plain kind, so a kIntegerCallback returning 5 converts just like a stored integer 5. A callback
// that holds no function yields false, a zero character, 0 or an empty text.
TzlkADT::Resolved TzlkADT::Resolve() const {
  Resolved r{Kind(), byte_, integer_, number_, {}};
  switch (r.kind) {
    case kFixedText:
    case kText:
      r.text = text_;
      break;
    case kBooleanCallback:
      r = {kBoolean, static_cast<uint8_t>(read_boolean_ && read_boolean_() ? 1 : 0), 0, 0, {}};
      break;
    case kCharCallback:
      r = {kChar, static_cast<uint8_t>(read_char_ ? read_char_() : '\0'), 0, 0, {}};
      break;
    case kDateTimeCallback:
      r = {kDateTime, 0, 0, read_number_ ? read_number_() : 0, {}};
      break;
    case kFloatCallback:
      r = {kFloat, 0, 0, read_number_ ? read_number_() : 0, {}};
      break;
    case kIntegerCallback:
      r = {kInteger, 0, read_integer_ ? read_integer_() : 0, 0, {}};
      break;
    case kTextCallback:
      r = {kText, 0, 0, 0, read_text_ ? read_text_() : std::string()};
      break;
    default:
      break;
  }
  return r;
}

namespace {

// The character kind converts to numbers and dates as a text of one character.
bool IsTextLike(uint8_t k) { return k == kChar || k == kFixedText || k == kText; }
std::string TextOf(const auto& r) {
  return r.kind == kChar ? std::string(1, static_cast<char>(r.byte)) : r.text;
}
bool IsIntegerKind(uint8_t k) {
  return k == kInteger || k == kInteger2 || k == kHours || k == kMinutes || k == kSeconds;
}
int RoundToInt(double x) { return static_cast<int>(rtl::Round(x)); }
// Rounds down where the / operator rounds toward zero, so that a negative duration splits into an
// earlier day and a time that is not negative. For -1 hour, DivFloor(-1, 24) gives day -1 and
// ModFloor(-1, 24) gives 23 hours; together they are again -1/24 day.
int DivFloor(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int ModFloor(int a, int b) { return a - DivFloor(a, b) * b; }

}  // namespace

bool TzlkADT::AsBoolean() const {
  const Resolved r = Resolve();
  switch (r.kind) {
    case kBoolean:
      return r.byte != 0;
    case kChar:
    case kFixedText:
    case kText: {
      const std::string t = TextOf(r);
      // Only the first character counts, so "Yes", "true" and "1x" are true, while "0", "on" and
      // an empty text are false.
      return !t.empty() && std::string_view("1JTYjty").find(t[0]) != std::string_view::npos;
    }
    case kAmount:
    case kDate:
    case kDateTime:
    case kFloat:
    case kTime:
      return r.number != 0;
    default:
      return IsIntegerKind(r.kind) && r.integer != 0;
  }
}

char TzlkADT::AsChar() const {
  const Resolved r = Resolve();
  switch (r.kind) {
    case kBoolean:
      return r.byte != 0 ? 'T' : 'F';
    case kChar:
      return static_cast<char>(r.byte);
    case kFixedText:
    case kText:
      return r.text.empty() ? '\0' : r.text[0];
    default:
      return '\0';
  }
}

int TzlkADT::AsInteger() const {
  const Resolved r = Resolve();
  if (IsIntegerKind(r.kind)) return r.integer;
  if (IsTextLike(r.kind)) return StrToIntSafe(TextOf(r));
  switch (r.kind) {
    case kBoolean:
      return r.byte != 0 ? 1 : 0;
    case kAmount:
    case kDate:
    case kDateTime:
    case kFloat:
      return RoundToInt(r.number);
    // A time of day ends up here and gives 0; rounding it as the dates above are rounded would
    // turn 18:00 (0.75) into 1.
    default:
      return 0;
  }
}

double TzlkADT::AsFloat() const {
  const Resolved r = Resolve();
  if (IsTextLike(r.kind)) return StrToFloatSafe(TextOf(r));
  switch (r.kind) {
    case kBoolean:
      return r.byte != 0 ? 1 : 0;
    case kAmount:
    case kFloat:
    case kDate:
    case kDateTime:
    case kTime:
      return r.number;
    default:
      // Reached by the integer and duration kinds, which give their plain count (90 minutes is
      // 90.0, not a part of a day), and by empty and object values, which give 0.
      return AsInteger();
  }
}

// Integers, amounts and floats are read as day numbers, and durations as whole days counted from
// day 0: 36 hours is day 1. A boolean, empty or object value gives today's date.
rtl::TDateTime TzlkADT::AsDate() const {
  const Resolved r = Resolve();
  if (IsTextLike(r.kind)) return StrToDateOrToday(TextOf(r));
  switch (r.kind) {
    case kInteger:
    case kInteger2:
      return r.integer;
    case kDate:
      return r.number;
    case kAmount:
    case kFloat:
    case kDateTime:
      return rtl::Int(r.number);
    case kHours:
      return DivFloor(r.integer, 24);
    case kMinutes:
      return DivFloor(r.integer, rtl::kMinsPerDay);
    case kSeconds:
      return DivFloor(r.integer, rtl::kSecsPerDay);
    case kTime:
      return 0;
    default:
      return rtl::Date();
  }
}

rtl::TDateTime TzlkADT::AsDateTime() const {
  const Resolved r = Resolve();
  if (IsTextLike(r.kind)) return StrToDateTimeOrNow(TextOf(r));
  switch (r.kind) {
    case kInteger:
    case kInteger2:
      return r.integer;
    case kAmount:
    case kFloat:
    case kDate:
    case kDateTime:
    case kTime:
      return r.number;
    case kHours:
      // The divisor must be floating point, here and in the two cases below, or the part of a day
      // would be lost: 36 hours is 1.5 days, not 1.
      return r.integer / 24.0;
    case kMinutes:
      return r.integer / static_cast<double>(rtl::kMinsPerDay);
    case kSeconds:
      return r.integer / static_cast<double>(rtl::kSecsPerDay);
    default:
      return rtl::Now();
  }
}

rtl::TDateTime TzlkADT::AsTime() const {
  const Resolved r = Resolve();
  if (IsTextLike(r.kind)) return StrToTimeOrNow(TextOf(r));
  switch (r.kind) {
    case kAmount:
    case kFloat:
    case kDateTime:
      // What is left after taking off the whole days: 2.75 gives 0.75, or 18:00.
      return AsDateTime() - AsDate();
    case kHours:
      return ModFloor(r.integer, 24) / 24.0;
    case kMinutes:
      return ModFloor(r.integer, rtl::kMinsPerDay) / static_cast<double>(rtl::kMinsPerDay);
    case kSeconds:
      return ModFloor(r.integer, rtl::kSecsPerDay) / static_cast<double>(rtl::kSecsPerDay);
    case kTime:
      return r.number;
    default:
      // Whole numbers and dates have no time part. Boolean, empty and object values also give 0
      // here, although AsDateTime gives the present moment for them.
      return 0;
  }
}

int TzlkADT::AsMinutes() const {
  const Resolved r = Resolve();
  if (IsTextLike(r.kind)) return TimeTextToMinutes(TextOf(r));
  switch (r.kind) {
    case kBoolean:
      return r.byte != 0 ? 1 : 0;
    case kInteger:
    case kInteger2:
    case kMinutes:
      // A plain integer is taken as a count of minutes already, unlike in AsDate and AsDateTime,
      // where it counts days.
      return r.integer;
    case kAmount:
    case kFloat:
    case kDateTime:
      // Whole days are ignored: a float or date-time of 1.5 gives 720 minutes, not 2160. Durations
      // in hours do keep their days, so 36 hours gives 2160.
      return RoundToInt(std::fabs(rtl::Frac(r.number)) * rtl::kMinsPerDay);
    case kHours:
      return r.integer * 60;
    case kSeconds:
      // Drops the seconds left over: 90 seconds is 1 minute.
      return r.integer / 60;
    case kTime:
      return RoundToInt(r.number * rtl::kMinsPerDay);
    default:
      return 0;
  }
}

std::string TzlkADT::AsString() const {
  const Resolved r = Resolve();
  switch (r.kind) {
    case kBoolean:
      return r.byte != 0 ? "T" : "F";
    case kChar:
      return std::string(1, static_cast<char>(r.byte));
    case kInteger:
    case kInteger2:
      return rtl::IntToStr(r.integer);
    case kAmount:
      return rtl::FloatToStrF(r.number, rtl::TFloatFormat::ffNumber, 15,
                              TzlkLocaleSingleton::Instance().CurrencyDecimals());
    case kDate:
      return rtl::FormatDateTime("dd-mm-yyyy", r.number);
    case kDateTime:
      // In these formats "nn" stands for minutes, since "mm" is the month.
      return rtl::FormatDateTime("dd-mm-yyyy hh:nn:ss", r.number);
    case kFloat:
      return rtl::FormatFloat("#,###,##0.00", r.number);
    case kHours:
    case kMinutes:
      // Both kinds go through AsMinutes, so 2 hours and 120 minutes give the same text.
      return MinutesToTimeText(AsMinutes());
    case kSeconds:
      return TimeToText(false, AsDateTime());
    case kTime:
      return rtl::FormatDateTime("hh:nn:ss", r.number);
    case kFixedText:
    case kText:
      return r.text;
    default:
      return {};  // empty and object values have no text of their own
  }
}

// --- TzlkLocaleSingleton

void TzlkLocaleSingleton::SetCountry(int code) {
  country_ = code;
  // Judged once, on the day of the call, and then stored: a program that runs on past that date
  // keeps the old currency until SetCountry is called again.
  const bool euro = rtl::Date() >= rtl::EncodeDate(2002, 1, 1);
  switch (code) {
    case 31:
      postcode_mask_ = "9999 >ll;1; ";
      country_letters_ = "NL";
      currency_decimals_ = 2;
      currency_code_ = euro ? "EUR" : "NLG";
      break;
    case 32:
      postcode_mask_ = "9999;1; ";
      country_letters_ = "B";
      currency_decimals_ = euro ? 2 : 0;
      currency_code_ = euro ? "EUR" : "BEF";
      break;
    case 49:
      postcode_mask_ = "99999;1; ";
      country_letters_ = "D";
      currency_decimals_ = 2;
      currency_code_ = euro ? "EUR" : "DEM";
      break;
    default:
      // For any other code the mask and letters become empty, while the currency code and decimals
      // stay as they were.
      postcode_mask_.clear();
      country_letters_.clear();
      break;
  }
}

std::string TzlkLocaleSingleton::PostcodeMask(int code) const {
  switch (code) {
    case 31:
      return "9999 >ll;1; ";
    case 32:
      return "9999;1; ";
    case 49:
      return "99999;1; ";
    default:
      // A code not listed gets the mask of the country last set, which is empty if that one was
      // not listed either.
      return postcode_mask_;
  }
}

// --- E-mail addresses

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAtomChar(unsigned char c) {
  // Bytes from 128 up are let through, so names with UTF-8 letters pass. The dot and "@" are left
  // out, as they are what ends a word in IsValidEmail.
  return IsAsciiLetterOrDigit(c) || c >= 128 ||
         std::string_view("!#$%&'*+-=?^_`{|}~").find(static_cast<char>(c)) !=
             std::string_view::npos;
}

// Scans one atom or quoted string at `i`; false when there is none.
bool ScanWord(std::string_view s, size_t& i) {
  if (i < s.size() && s[i] == '"') {
    for (size_t j = i + 1; j < s.size(); ++j) {
      if (s[j] == '\r') return false;
      if (s[j] == '\\') {
        // Skips the character after a backslash, so an escaped quote does not end the string; a
        // backslash at the very end makes it fail.
        if (++j >= s.size()) return false;
      } else if (s[j] == '"') {
        i = j + 1;
        return true;
      }
    }
    return false;
  }
  const size_t start = i;
  while (i < s.size() && IsAtomChar(static_cast<unsigned char>(s[i]))) ++i;
  return i > start;
}

// A label: letters and digits with hyphens only inside.
bool ScanLabel(std::string_view s, size_t& i) {
  const size_t start = i;
  while (i < s.size() && (IsAsciiLetterOrDigit(static_cast<unsigned char>(s[i])) || s[i] == '-'))
    ++i;
  // The first test also guards s[i - 1], which needs at least one scanned character.
  return i > start && s[start] != '-' && s[i - 1] != '-';
}

}  // namespace

bool IsValidEmail(std::string_view adres) {
  size_t i = 0;
  do {
    if (!ScanWord(adres, i)) return false;
  } while (i < adres.size() && adres[i] == '.' && ++i);
  if (i >= adres.size() || adres[i] != '@') return false;
  ++i;
  int labels = 0;
  do {
    if (!ScanLabel(adres, i)) return false;
    ++labels;
  } while (i < adres.size() && adres[i] == '.' && ++i);
  return i == adres.size() && labels >= 2;
}

}  // namespace zlk
