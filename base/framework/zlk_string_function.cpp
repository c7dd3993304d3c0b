/*
 * Text helpers that filter characters, verify check digits, convert numbers and dates, pad,
 * replace and trim. The converters fall back to 0 or to the current date or time when a text does
 * not parse, so a caller cannot tell such a text from a real value; FourCharCode raises an error
 * instead. The character filters know plain ASCII only, while CapitalizeAt and ReplaceTextAll
 * change or compare letter case through rtl::casefold.
 */
#include "base/framework/zlk_string_function.h"

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"

namespace zlk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

template <class Keep>
std::string Filter(std::string_view s, Keep keep) {
  std::string out;
  for (char c : s)
    if (keep(c)) out += c;
  return out;
}

// Drops NUL characters along with c. The result is a view into the caller's text, which the public
// trim functions copy into a string.
std::string_view TrimRightIf(std::string_view s, char c) {
  while (!s.empty() && (s.back() == c || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeftIf(std::string_view s, char c) {
  while (!s.empty() && (s.front() == c || s.front() == '\0')) s.remove_prefix(1);
  return s;
}

// The settings of this deliverable with '.' as decimal separator, for texts that are always
// written with a point. The global settings stay as they are.
rtl::TFormatSettings PointSettings() {
  rtl::TFormatSettings fs = rtl::FormatSettings();
  fs.DecimalSeparator = '.';
  return fs;
}

}  // namespace

std::string AlphaNumOnly(std::string_view s) {
  return Filter(s, [](char c) { return IsDigit(c) || IsAsciiLetter(c); });
}

std::string IdentifierChars(std::string_view s) {
  return Filter(s, [](char c) { return IsDigit(c) || IsAsciiLetter(c) || c == '_'; });
}

std::string LettersUpper(std::string_view s) {
  std::string out = Filter(s, IsAsciiLetter);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string DigitsOnly(std::string_view s) { return Filter(s, IsDigit); }

// An empty text passes, as no character fails the test; CheckDigitOk therefore tests for emptiness
// itself.
bool IsAllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

std::string CapitalizeAt(std::string_view s, int n) {
  std::string out(s);
  if (n < 1 || n > static_cast<int>(out.size())) return out;
  char& c = out[n - 1];
  c = rtl::casefold::Upper(c);
  // As n is 1-based, out[n] is the character after the capital: "ijssel" with n = 1 becomes
  // "IJssel", because Dutch capitalises both letters of the pair.
  if (c == 'I' && n < static_cast<int>(out.size()) && out[n] == 'j') out[n] = 'J';
  return out;
}

// Weights 3 and 1 alternate from the digit left of the check digit; a lengte of 0 or less accepts
// any length. For "12345670" the sum is 21+6+15+4+9+2+3 = 60, so the check digit must be 0. The
// outer % 10 is needed here, since 10 - 0 would otherwise give 10.
bool CheckDigitOk(std::string_view s, int lengte) {
  if (s.empty() || (lengte > 0 && static_cast<int>(s.size()) != lengte) || !IsAllDigits(s))
    return false;
  int sum = 0;
  int weight = 3;
  for (size_t i = s.size() - 1; i-- > 0;) {
    sum += (s[i] - '0') * weight;
    weight = 4 - weight;
  }
  return (10 - sum % 10) % 10 == s.back() - '0';
}

bool IsEanCode(std::string_view s) {
  return (s.size() == 13 || s.size() == 8) && CheckDigitOk(s, static_cast<int>(s.size()));
}

int32_t FourCharCode(std::string_view s) {
  // Reading four bytes of a shorter text would take whatever follows it in memory.
  if (s.size() < 4)
    throw rtl::EConvertError("'" + std::string(s) + "' has fewer than four characters");
  // Shifting in the fourth character first leaves the first one in the lowest byte: "ABCD" gives
  // 0x44434241. The unsigned cast keeps bytes above 127 from setting the higher bits.
  uint32_t code = 0;
  for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(s[i]);
  return static_cast<int32_t>(code);
}

std::string FloatToStrPoint(int decimalen, double x) {
  const rtl::TFormatSettings fs = PointSettings();
  if (decimalen < 0) return rtl::FloatToStr(x, fs);
  return rtl::FloatToStrF(x, rtl::TFloatFormat::ffFixed, 10, decimalen, fs);
}

double StrToFloatPoint(std::string_view s) {
  double value = 0;
  return rtl::TryStrToFloat(s, value, PointSettings()) ? value : 0;
}

double StrToFloatSafe(std::string_view s) {
  double value = 0;
  return rtl::TryStrToFloat(s, value) ? value : 0;
}

int StrToIntSafe(std::string_view s) {
  int value = 0;
  return rtl::TryStrToInt(s, value) ? value : 0;
}

int StrToIntFromPos(std::string_view s, int van) {
  // van is 1-based, so "AB12" with van = 3 converts "12"; values below 1 start at the beginning.
  const size_t from = van < 1 ? 0 : static_cast<size_t>(van - 1);
  return from >= s.size() ? StrToIntSafe({}) : StrToIntSafe(s.substr(from));
}

rtl::TDateTime StrToDateOrToday(std::string_view s) {
  rtl::TDateTime value = 0;
  return rtl::TryStrToDate(s, value) ? value : rtl::Date();
}

rtl::TDateTime StrToDateTimeOrNow(std::string_view s) {
  rtl::TDateTime value = 0;
  return rtl::TryStrToDateTime(s, value) ? value : rtl::Now();
}

rtl::TDateTime StrToTimeOrNow(std::string_view s) {
  rtl::TDateTime value = 0;
  return rtl::TryStrToTime(s, value) ? value : rtl::Time();
}

int CountChar(std::string_view s, char c) {
  int n = 0;
  for (char x : s)
    if (x == c) ++n;
  return n;
}

std::string CharString(char c, int n) { return n > 0 ? std::string(n, c) : std::string(); }

std::string Blanks(int n) { return CharString(' ', n); }

// A text already at or over lengte comes back whole, because CharString gives nothing for a count
// of 0 or less: "7" to 3 with '0' is "007", "1234" stays "1234".
std::string PadLeftChar(std::string_view s, int lengte, char c) {
  return CharString(c, lengte - static_cast<int>(s.size())) + std::string(s);
}

std::string PadRightBlanks(std::string_view s, int lengte) {
  return std::string(s) + Blanks(lengte - static_cast<int>(s.size()));
}

std::string ReplaceTextAll(std::string_view s, std::string_view oud, std::string_view nieuw) {
  // An empty search text would match everywhere without moving i forward, and the loop would never
  // end.
  if (oud.empty()) return std::string(s);
  auto matches_at = [&](size_t pos) {
    for (size_t k = 0; k < oud.size(); ++k)
      if (rtl::casefold::Upper(s[pos + k]) != rtl::casefold::Upper(oud[k])) return false;
    return true;
  };
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (i + oud.size() <= s.size() && matches_at(i)) {
      out += nieuw;
      // The search resumes after the match in the source, so inserted text is not searched again:
      // replacing "a" by "aa" in "aa" gives "aaaa" and stops.
      i += oud.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string TrimRightBlanks(std::string_view s) { return std::string(TrimRightIf(s, ' ')); }
std::string TrimLeftBlanks(std::string_view s) { return std::string(TrimLeftIf(s, ' ')); }
std::string TrimBlanks(std::string_view s) {
  return std::string(TrimLeftIf(TrimRightIf(s, ' '), ' '));
}
std::string TrimRightChar(std::string_view s, char c) { return std::string(TrimRightIf(s, c)); }
std::string TrimLeftChar(std::string_view s, char c) { return std::string(TrimLeftIf(s, c)); }
std::string TrimChar(std::string_view s, char c) {
  return std::string(TrimLeftIf(TrimRightIf(s, c), c));
}

}  // namespace zlk
