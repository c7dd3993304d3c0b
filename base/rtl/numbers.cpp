#include "base/rtl/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "base/rtl/errors.h"

namespace rtl {
namespace {

// ---------------------------------------------------------------------------------------------
// Decimal digits of a double

// Seventeen significant digits tell every double apart; all decimal rounding starts from them.
constexpr int kMaxDigits = 17;

// A finite value as value = 0.digits x 10^exponent. digits holds no leading or trailing zeros;
// empty digits means zero (then exponent is 0 and negative is false).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

void TrimTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.negative = false;
    d.exponent = 0;
  }
}

DecimalDigits ToDecimal(double value) {
  DecimalDigits d;
  if (value == 0) return d;
  d.negative = std::signbit(value);
  char buf[48];
  // "d.dddddddddddddddde+XX": correctly rounded, independent of any locale.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           kMaxDigits - 1);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  d.digits.push_back(text[0]);
  if (e > 2) d.digits.append(text.substr(2, e - 2));
  const char* exp_begin = text.data() + e + 1;
  if (*exp_begin == '+') ++exp_begin;
  int exp10 = 0;
  std::from_chars(exp_begin, text.data() + text.size(), exp10);
  d.exponent = exp10 + 1;
  TrimTrailingZeros(d);
  return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void KeepDigits(DecimalDigits& d, int keep) {
  if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    TrimTrailingZeros(d);
    return;
  }
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') --i;
    if (i < 0) {
      d.digits = "1";
      ++d.exponent;
    } else {
      ++d.digits[static_cast<size_t>(i)];
      d.digits.resize(static_cast<size_t>(i) + 1);
    }
  }
  TrimTrailingZeros(d);
}

// Rounds to at most `precision` significant digits and at most `decimals` digits after the point.
void RoundDecimal(DecimalDigits& d, int precision, int decimals) {
  if (d.digits.empty()) return;
  int keep = std::min(precision, d.exponent + decimals);
  KeepDigits(d, keep);
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

void AppendInt(std::string& out, uint64_t value, int min_digits = 1) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  for (int n = static_cast<int>(res.ptr - buf); n < min_digits; ++n) out += '0';
  out.append(buf, res.ptr);
}

void AppendExponent(std::string& out, int exponent, bool plus_sign, int min_digits) {
  out += 'E';
  if (exponent < 0)
    out += '-';
  else if (plus_sign)
    out += '+';
  AppendInt(out, static_cast<uint64_t>(std::abs(exponent)), min_digits);
}

// ---------------------------------------------------------------------------------------------
// FloatToStrF

// Shortest form with `precision` significant digits; exponent form when the value has more
// integer digits than the precision or lies below 0.0001.
std::string FormatGeneral(double value, int precision, int exp_digits, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  precision = std::clamp(precision, 2, kMaxDigits);
  exp_digits = std::clamp(exp_digits, 0, 4);
  DecimalDigits d = ToDecimal(value);
  KeepDigits(d, precision);
  if (d.digits.empty()) return "0";
  std::string out;
  if (d.negative) out += '-';
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent > precision || d.exponent < -3) {
    out += d.digits[0];
    if (n > 1) {
      out += fs.DecimalSeparator;
      out.append(d.digits, 1);
    }
    AppendExponent(out, d.exponent - 1, false, exp_digits);
  } else if (d.exponent <= 0) {
    out += '0';
    out += fs.DecimalSeparator;
    out.append(static_cast<size_t>(-d.exponent), '0');
    out += d.digits;
  } else {
    out.append(d.digits, 0, static_cast<size_t>(std::min(n, d.exponent)));
    if (n < d.exponent) out.append(static_cast<size_t>(d.exponent - n), '0');
    if (n > d.exponent) {
      out += fs.DecimalSeparator;
      out.append(d.digits, static_cast<size_t>(d.exponent));
    }
  }
  return out;
}

std::string FormatExponent(double value, int precision, int exp_digits, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  precision = std::clamp(precision, 2, kMaxDigits);
  exp_digits = std::clamp(exp_digits, 0, 4);
  DecimalDigits d = ToDecimal(value);
  KeepDigits(d, precision);
  std::string mantissa = d.digits;
  mantissa.resize(static_cast<size_t>(precision), '0');
  std::string out;
  if (d.negative) out += '-';
  out += mantissa[0];
  out += fs.DecimalSeparator;
  out.append(mantissa, 1);
  AppendExponent(out, d.digits.empty() ? 0 : d.exponent - 1, true, exp_digits);
  return out;
}

// The digits before the point, with thousands separators when asked.
std::string IntegerPart(const DecimalDigits& d, bool thousands, const TFormatSettings& fs) {
  if (d.exponent <= 0) return "0";
  std::string out;
  for (int place = d.exponent, i = 0; place >= 1; --place, ++i) {
    out += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    if (thousands && place > 1 && place % 3 == 1) out += fs.ThousandSeparator;
  }
  return out;
}

std::string FormatFixed(double value, int precision, int decimals, bool thousands,
                        const TFormatSettings& fs, bool* negative = nullptr) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  precision = std::clamp(precision, 2, kMaxDigits);
  decimals = std::clamp(decimals, 0, 18);
  DecimalDigits d = ToDecimal(value);
  RoundDecimal(d, precision, decimals);
  if (d.exponent > precision) return FormatGeneral(value, precision, 0, fs);
  std::string body = IntegerPart(d, thousands, fs);
  if (decimals > 0) {
    body += fs.DecimalSeparator;
    for (int j = 0; j < decimals; ++j) {
      int i = d.exponent + j;  // index of the j-th decimal in digits
      body += (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(i)]
                                                                : '0';
    }
  }
  if (negative) {
    *negative = d.negative;
    return body;
  }
  return d.negative ? "-" + body : body;
}

// The Dutch regional currency: euro sign, a blank, then the number; the minus after the blank.
std::string FormatCurrency(double value, int decimals, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  bool negative = false;
  std::string body = FormatFixed(value, kMaxDigits, decimals, true, fs, &negative);
  return std::string("\x80 ") + (negative ? "-" : "") + body;
}

// ---------------------------------------------------------------------------------------------
// FormatFloat

// One section of a FormatFloat picture, as the scan finds it.
struct Picture {
  std::string_view text;
  int digit_count = 0;     // '0' and '#' places (those after an exponent excluded)
  int decimal_index = -1;  // places before the decimal point
  int min_int = 0;         // integer places that always show a digit
  int min_dec = 0;         // decimals that always show
  bool thousands = false;
  bool scientific = false;
};

// Index just past a quoted literal that starts at i (an unclosed quote runs to the end).
size_t SkipQuoted(std::string_view s, size_t i) {
  char quote = s[i++];
  while (i < s.size() && s[i] != quote) ++i;
  return i < s.size() ? i + 1 : i;
}

struct Sections {
  std::string_view text[3];
  size_t count = 0;
};

Sections SplitSections(std::string_view format) {
  Sections sections;
  size_t start = 0, i = 0;
  while (i < format.size() && sections.count < 2) {
    char c = format[i];
    if (c == '\'' || c == '"') {
      i = SkipQuoted(format, i);
    } else if (c == ';') {
      sections.text[sections.count++] = format.substr(start, i - start);
      start = ++i;
    } else {
      ++i;
    }
  }
  // The third section ends at a further ';' too; anything after it is ignored.
  size_t end = start;
  while (end < format.size() && format[end] != ';') {
    end = (format[end] == '\'' || format[end] == '"') ? SkipQuoted(format, end) : end + 1;
  }
  sections.text[sections.count++] = format.substr(start, end - start);
  return sections;
}

// The pictures "0", "0.0" ... "0.000000", which the output sets write thousands of numbers
// with: their number of decimals, or -1 for any other picture.
int PlainDecimals(std::string_view format) {
  if (format == "0") return 0;
  if (format.size() < 3 || format.size() > 8 || format[0] != '0' || format[1] != '.') return -1;
  for (size_t i = 2; i < format.size(); ++i)
    if (format[i] != '0') return -1;
  return static_cast<int>(format.size()) - 2;
}

// FormatFloat for a plain picture without the decimal digits of the general path: the value
// in units of the last decimal, rounded exactly in integers. Rounding from the 17 significant
// digits can differ from rounding the exact value only when the exact value lies within half a
// unit of the 17th digit of a half; below 1e5 that is closer than 2^-20 of a unit, and such a
// value is left to the general path. Writes into buf (room for 32 characters) and gives the
// length written, or 0 for the general path.
template <int Decimals>
size_t FormatPlainWith(double value, char decimalSeparator, char* buf) {
  constexpr uint64_t kScale = [] {
    uint64_t p = 1;
    for (int i = 0; i < Decimals; ++i) p *= 10;
    return p;
  }();
  const double a = std::fabs(value);
  if (!(a < 1e5)) return 0;
  uint64_t units = 0;
  if (a >= 0x1p-30) {  // anything smaller is far below half a unit
    // a = mantissa / 2^shift exactly; a normal number here, so 36 <= shift <= 82.
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    // The scaled value (below 2^73) in units with 21 bits of their fraction: 15 <= k <= 61.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kScale;
    const auto hi = static_cast<uint64_t>(scaled >> 64), lo = static_cast<uint64_t>(scaled);
    const int k = shift - 21;
    const uint64_t t = (lo >> k) | (hi << (64 - k));
    // The fraction in 2^-21 of a unit, cut off: within 2^-20 of a unit of the half (and a
    // little more, for what was cut off) is left to the general path.
    const uint64_t fraction = t & ((uint64_t{1} << 21) - 1);
    constexpr uint64_t kHalf = uint64_t{1} << 20;
    if (fraction + 2 >= kHalf && fraction <= kHalf + 2) return 0;
    units = (t >> 21) + (fraction > kHalf ? 1 : 0);
  }
  char* p = buf;
  if (units != 0 && value < 0) *p++ = '-';
  // The digits two at a time: the whole part (below 1e5 + 1) from the right, then the
  // fraction's Decimals digits straight into place.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint32_t whole = static_cast<uint32_t>(units / kScale);
  char digits[16] = {};  // 8 places for the digits, then room to copy 8 bytes from any of them
  char* const end = digits + 8;
  char* q = end;
  while (whole >= 10) {
    q -= 2;
    std::memcpy(q, kPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (q == end || whole != 0) *--q = static_cast<char>('0' + whole);
  std::memcpy(p, q, 8);  // one fixed copy; what lies beyond the digits is written over
  p += end - q;
  if constexpr (Decimals > 0) {
    *p++ = decimalSeparator;
    uint32_t fraction = static_cast<uint32_t>(units % kScale);
    int i = Decimals;
#pragma GCC unroll 3
    for (; i >= 2; i -= 2, fraction /= 100)
      std::memcpy(p + i - 2, kPairs + 2 * (fraction % 100), 2);
    if (i == 1) p[0] = static_cast<char>('0' + fraction);
    p += Decimals;
  }
  return static_cast<size_t>(p - buf);
}

size_t FormatPlain(double value, int decimals, char decimalSeparator, char* buf) {
  switch (decimals) {
    case 0:
      return FormatPlainWith<0>(value, decimalSeparator, buf);
    case 1:
      return FormatPlainWith<1>(value, decimalSeparator, buf);
    case 2:
      return FormatPlainWith<2>(value, decimalSeparator, buf);
    case 3:
      return FormatPlainWith<3>(value, decimalSeparator, buf);
    case 4:
      return FormatPlainWith<4>(value, decimalSeparator, buf);
    case 5:
      return FormatPlainWith<5>(value, decimalSeparator, buf);
    case 6:
      return FormatPlainWith<6>(value, decimalSeparator, buf);
    default:
      return 0;
  }
}

Picture ScanPicture(std::string_view text) {
  Picture p;
  p.text = text;
  int first_zero = std::numeric_limits<int>::max();
  int last_zero = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    switch (c) {
      case '#':
        ++p.digit_count;
        ++i;
        break;
      case '0':
        first_zero = std::min(first_zero, p.digit_count);
        ++p.digit_count;
        last_zero = p.digit_count;
        ++i;
        break;
      case '.':
        if (p.decimal_index < 0) p.decimal_index = p.digit_count;
        ++i;
        break;
      case ',':
        p.thousands = true;
        ++i;
        break;
      case 'E':
      case 'e':
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
          p.scientific = true;
          ++i;
          while (i < text.size() && text[i] == '0') ++i;
        }
        break;
      case '\'':
      case '"':
        i = SkipQuoted(text, i);
        break;
      default:
        ++i;
    }
  }
  if (p.decimal_index < 0) p.decimal_index = p.digit_count;
  p.min_dec = std::max(0, last_zero - p.decimal_index);
  p.min_int =
      first_zero == std::numeric_limits<int>::max() ? 0 : std::max(0, p.decimal_index - first_zero);
  return p;
}

// Writes the value, already rounded for the picture, through the picture.
std::string ApplyPicture(const Picture& p, const DecimalDigits& d, bool put_minus,
                         const TFormatSettings& fs) {
  std::string out;
  if (put_minus) out += '-';
  int digit_place;  // place of the next digit: n..1 before the point, 0, -1, ... after it
  int digit_delta;  // value digits before the point beyond the picture's places (< 0: fewer)
  int exponent = 0;
  if (p.scientific) {
    digit_place = p.decimal_index;
    digit_delta = 0;
    exponent = d.digits.empty() ? 0 : d.exponent - p.decimal_index;
  } else {
    digit_delta = d.exponent - p.decimal_index;
    digit_place = digit_delta > 0 ? d.exponent : p.decimal_index;
  }
  size_t next = 0;  // next value digit
  bool first_place = true;

  auto put_separator_after = [&] {
    if (p.thousands && digit_place > 1 && digit_place % 3 == 1) out += fs.ThousandSeparator;
  };
  auto put_decimal_point = [&] {
    if (next < d.digits.size() || p.min_dec > 0) out += fs.DecimalSeparator;
  };
  auto advance = [&] {
    --digit_place;
    if (digit_place == 0) put_decimal_point();
  };
  auto put_digit = [&] {
    if (next < d.digits.size()) {
      out += d.digits[next++];
    } else if (digit_place > -p.min_dec) {
      out += '0';  // an integer place, or a decimal the picture always shows
    } else {
      return;
    }
    put_separator_after();
  };
  auto put_place = [&] {
    if (first_place && digit_place == 0) put_decimal_point();
    first_place = false;
    if (digit_delta < 0) {
      ++digit_delta;
      if (digit_place <= p.min_int) {
        out += '0';
        put_separator_after();
      }
    } else {
      for (; digit_delta > 0; --digit_delta) {
        put_digit();
        advance();
      }
      put_digit();
    }
    advance();
  };

  std::string_view t = p.text;
  size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    switch (c) {
      case '#':
      case '0':
        put_place();
        ++i;
        break;
      case '.':
      case ',':
        ++i;
        break;
      case '\'':
      case '"': {
        size_t end = SkipQuoted(t, i);
        size_t stop = (end > i + 1 && end <= t.size() && t[end - 1] == c) ? end - 1 : end;
        out.append(t.substr(i + 1, stop - i - 1));
        i = end;
        break;
      }
      case 'E':
      case 'e':
        ++i;
        if (p.scientific && i < t.size() && (t[i] == '+' || t[i] == '-')) {
          bool plus = t[i] == '+';
          ++i;
          int zeros = 0;
          while (i < t.size() && t[i] == '0') ++zeros, ++i;
          out += c;
          if (exponent < 0)
            out += '-';
          else if (plus)
            out += '+';
          AppendInt(out, static_cast<uint64_t>(std::abs(exponent)), std::min(zeros, 4));
        } else {
          out += c;
        }
        break;
      default:
        out += c;
        ++i;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Text to number

template <typename T>
bool ParseInteger(std::string_view s, T& value) {
  using U = std::make_unsigned_t<T>;
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == s.size()) return false;
  U magnitude = 0;
  constexpr U kMax = std::numeric_limits<U>::max();
  for (; i < s.size(); ++i) {
    char c = s[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    if (hex) {
      if (magnitude > (kMax >> 4)) return false;
      magnitude = static_cast<U>(magnitude * 16 + digit);
    } else {
      if (magnitude > (kMax - digit) / 10) return false;
      magnitude = static_cast<U>(magnitude * 10 + digit);
    }
  }
  if (!hex) {
    // Decimal text must lie in the signed range; hexadecimal text fills the bits as they are.
    U limit = static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
  }
  value = static_cast<T>(negative ? static_cast<U>(U{0} - magnitude) : magnitude);
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ParseFloat(std::string_view s, double& value, char decimal_separator) {
  size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  std::string text;
  text.reserve(n - i + 2);
  if (i < n && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') text += '-';
    ++i;
  }
  int digit_count = 0;
  int scale = 0;  // decimal exponent contributed by the mantissa's position of its first non-zero
  bool seen_nonzero = false;
  for (; i < n && IsDigit(s[i]); ++i, ++digit_count) {
    text += s[i];
    if (s[i] != '0') seen_nonzero = true;
    if (seen_nonzero) ++scale;
  }
  if (i < n && s[i] == decimal_separator) {
    text += '.';
    for (++i; i < n && IsDigit(s[i]); ++i, ++digit_count) {
      text += s[i];
      if (s[i] != '0') seen_nonzero = true;
      if (!seen_nonzero) --scale;
    }
  }
  if (digit_count == 0) return false;
  int64_t exp10 = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool exp_negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) exp_negative = s[i++] == '-';
    if (i == n || !IsDigit(s[i])) return false;
    for (; i < n && IsDigit(s[i]); ++i) {
      // Beyond any double's range anyway; capped so that it cannot overflow.
      if (exp10 < 1000000000) exp10 = exp10 * 10 + (s[i] - '0');
    }
    if (exp_negative) exp10 = -exp10;
    text += exp10 < 0 ? "e-" : "e";
    AppendInt(text, static_cast<uint64_t>(std::abs(exp10)));
  }
  if (i != n) return false;
  double result = 0;
  auto res =
      std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    if (scale + exp10 > 0) return false;   // too large for a double
    result = text[0] == '-' ? -0.0 : 0.0;  // too small: zero, as the class library gives
  } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    return false;
  }
  if (!std::isfinite(result)) return false;
  value = result;
  return true;
}

[[noreturn]] void ThrowInvalidInteger(std::string_view s) {
  throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

[[noreturn]] void ThrowInvalidFloat(std::string_view s) {
  throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
}

[[noreturn]] void ThrowInvalidOp() { throw EConvertError("Invalid floating point operation"); }

int64_t ToInt64(double value) {
  // 2^63 is exact as a double; every double below it converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(value >= -kLimit && value < kLimit)) ThrowInvalidOp();
  return static_cast<int64_t>(value);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool TryStrToInt(std::string_view s, int& value) { return ParseInteger(s, value); }
bool TryStrToInt64(std::string_view s, int64_t& value) { return ParseInteger(s, value); }

int StrToInt(std::string_view s) {
  int value = 0;
  if (!ParseInteger(s, value)) ThrowInvalidInteger(s);
  return value;
}

int64_t StrToInt64(std::string_view s) {
  int64_t value = 0;
  if (!ParseInteger(s, value)) ThrowInvalidInteger(s);
  return value;
}

int StrToIntDef(std::string_view s, int def) {
  int value = 0;
  return ParseInteger(s, value) ? value : def;
}

bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs) {
  return ParseFloat(s, value, fs.DecimalSeparator);
}

bool TryStrToFloat(std::string_view s, double& value) {
  return TryStrToFloat(s, value, FormatSettings());
}

double StrToFloat(std::string_view s, const TFormatSettings& fs) {
  double value = 0;
  if (!ParseFloat(s, value, fs.DecimalSeparator)) ThrowInvalidFloat(s);
  return value;
}

double StrToFloat(std::string_view s) { return StrToFloat(s, FormatSettings()); }

std::string IntToStr(int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

void AppendIntToStr(std::string& out, int64_t value) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

std::string IntToHex(int64_t value, int digits) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(value), 16);
  std::string hex(buf, res.ptr);
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
  int pad = std::clamp(digits, 0, 32) - static_cast<int>(hex.size());
  return pad > 0 ? std::string(static_cast<size_t>(pad), '0') + hex : hex;
}

std::string FloatToStr(double value, const TFormatSettings& fs) {
  return FormatGeneral(value, 15, 0, fs);
}

std::string FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs) {
  switch (format) {
    case TFloatFormat::ffGeneral:
      return FormatGeneral(value, precision, digits, fs);
    case TFloatFormat::ffExponent:
      return FormatExponent(value, precision, digits, fs);
    case TFloatFormat::ffFixed:
      return FormatFixed(value, precision, digits, false, fs);
    case TFloatFormat::ffNumber:
      return FormatFixed(value, precision, digits, true, fs);
    case TFloatFormat::ffCurrency:
      return FormatCurrency(value, digits, fs);
  }
  return FormatGeneral(value, precision, digits, fs);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings());
}

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (const int decimals = PlainDecimals(format); decimals >= 0) {
    char buf[32];
    if (size_t n = FormatPlain(value, decimals, fs.DecimalSeparator, buf)) return {buf, n};
  }
  const Sections sections = SplitSections(format);
  // An absent or empty section falls back to the first one.
  auto pick = [&](size_t index) {
    if (index < sections.count && !sections.text[index].empty()) return index;
    return size_t{0};
  };
  size_t section = pick(value > 0 ? 0 : value < 0 ? 1 : 2);
  if (sections.text[section].empty()) return FloatToStr(value, fs);
  Picture picture = ScanPicture(sections.text[section]);
  DecimalDigits d = ToDecimal(value);
  if (picture.scientific) {
    KeepDigits(d, std::clamp(picture.digit_count, 1, kMaxDigits));
  } else {
    RoundDecimal(d, kMaxDigits, picture.digit_count - picture.decimal_index);
    if (d.exponent >= 18) return FloatToStr(value, fs);
  }
  if (d.digits.empty() && value != 0) {
    // Rounded away to nothing: written as a zero, without a minus sign.
    section = pick(2);
    if (sections.text[section].empty()) return FloatToStr(0.0, fs);
    picture = ScanPicture(sections.text[section]);
  }
  return ApplyPicture(picture, d, d.negative && section == 0, fs);
}

std::string FormatFloat(std::string_view format, double value) {
  return FormatFloat(format, value, FormatSettings());
}

void AppendFormatFloat(std::string& out, std::string_view format, double value) {
  const TFormatSettings& fs = FormatSettings();
  if (std::isfinite(value)) {
    if (const int decimals = PlainDecimals(format); decimals >= 0) {
      char buf[32];
      if (size_t n = FormatPlain(value, decimals, fs.DecimalSeparator, buf)) {
        out.append(buf, n);
        return;
      }
    }
  }
  out += FormatFloat(format, value, fs);
}

namespace {

// FormatFixed of a value the plain path leaves to the general one; kept out of the way of the
// plain path, which writes nearly every number.
[[gnu::noinline]] size_t FormatFixedGeneral(char* buf, double value, int decimals) {
  static constexpr std::string_view kPicture = "0.000000";
  // At most a sign, 18 whole digits, the separator and 6 decimals, or the general format.
  const std::string text = FormatFloat(kPicture.substr(0, decimals == 0 ? 1 : 2 + decimals), value);
  const size_t n = std::min(text.size(), kFixedRoom);
  std::memcpy(buf, text.data(), n);
  return n;
}

}  // namespace

size_t FormatFixed(char* buf, double value, int decimals) {
  const char separator = FormatSettings().DecimalSeparator;
  // Six decimals, the output set's picture, without the choice of the picture.
  if (size_t n = decimals == 6 ? FormatPlainWith<6>(value, separator, buf)
                               : FormatPlain(value, decimals, separator, buf))
    return n;
  return FormatFixedGeneral(buf, value, decimals);
}

void AppendFixed(std::string& out, double value, int decimals) {
  char buf[kFixedRoom];
  out.append(buf, FormatFixed(buf, value, decimals));
}

int64_t Round(double value) {
  if (!std::isfinite(value)) ThrowInvalidOp();
  double whole = std::trunc(value);
  double rest = value - whole;  // exact
  double step = value < 0 ? -1.0 : 1.0;
  double r = std::fabs(rest);
  if (r > 0.5 || (r == 0.5 && std::fmod(whole, 2.0) != 0)) whole += step;
  return ToInt64(whole);
}

int64_t Trunc(double value) {
  if (!std::isfinite(value)) ThrowInvalidOp();
  return ToInt64(std::trunc(value));
}

double Frac(double value) { return value - std::trunc(value); }

double Int(double value) { return std::trunc(value); }

// ---------------------------------------------------------------------------------------------
// Format

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  const FormatArg* argv = args.begin();
  const size_t argc = args.size();
  size_t next_arg = 0;
  auto invalid = [&]() -> EConvertError {
    return EConvertError("Format '" + std::string(format) +
                         "' invalid or incompatible with argument");
  };
  auto take = [&]() -> const FormatArg& {
    if (next_arg >= argc)
      throw EConvertError("No argument for format '" + std::string(format) + "'");
    return argv[next_arg++];
  };
  auto take_int = [&]() -> int64_t {
    const FormatArg& a = take();
    if (!std::holds_alternative<int64_t>(a)) throw invalid();
    return std::get<int64_t>(a);
  };
  auto take_double = [&]() -> double {
    const FormatArg& a = take();
    if (!std::holds_alternative<double>(a)) throw invalid();
    return std::get<double>(a);
  };
  // A number in the directive, or '*' for one taken from the arguments; -1 when absent.
  size_t i = 0;
  auto read_number = [&]() -> int64_t {
    if (i < format.size() && format[i] == '*') {
      ++i;
      return take_int();
    }
    if (i >= format.size() || !IsDigit(format[i])) return -1;
    int64_t n = 0;
    for (; i < format.size() && IsDigit(format[i]); ++i) {
      n = n * 10 + (format[i] - '0');
      if (n > 100000) throw invalid();  // no sane directive pads this far
    }
    return n;
  };

  std::string out;
  while (i < format.size()) {
    char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    int64_t number = read_number();
    if (i < format.size() && format[i] == ':') {
      if (number < 0) number = 0;
      next_arg = static_cast<size_t>(number);
      ++i;
      number = -1;
    }
    bool left = false;
    if (number < 0 && i < format.size() && format[i] == '-') {
      left = true;
      ++i;
    }
    int64_t width = number >= 0 ? number : read_number();
    int64_t precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = read_number();
      if (precision < 0) precision = 0;
    }
    if (i >= format.size()) throw invalid();
    char type = format[i++];
    if (type >= 'a' && type <= 'z') type = static_cast<char>(type - 32);
    const TFormatSettings& fs = FormatSettings();
    std::string text;
    switch (type) {
      case 'D': {
        int64_t v = take_int();
        uint64_t magnitude = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : uint64_t(v);
        if (v < 0) text += '-';
        AppendInt(text, magnitude, static_cast<int>(std::max<int64_t>(precision, 1)));
        break;
      }
      case 'U':
        AppendInt(text, static_cast<uint64_t>(take_int()),
                  static_cast<int>(std::max<int64_t>(precision, 1)));
        break;
      case 'X':
        text = IntToHex(take_int(), static_cast<int>(std::min<int64_t>(precision, 32)));
        break;
      case 'S': {
        const FormatArg& a = take();
        if (!std::holds_alternative<std::string>(a)) throw invalid();
        const std::string& s = std::get<std::string>(a);
        text = precision >= 0 ? s.substr(0, static_cast<size_t>(precision)) : s;
        break;
      }
      case 'E':
        text =
            FormatExponent(take_double(), precision < 0 ? 15 : static_cast<int>(precision), 3, fs);
        break;
      case 'F':
      case 'N': {
        int decimals = precision < 0 ? 2 : static_cast<int>(std::min<int64_t>(precision, 18));
        text = FormatFixed(take_double(), kMaxDigits, decimals, type == 'N', fs);
        break;
      }
      case 'G':
        text =
            FormatGeneral(take_double(), precision < 0 ? 15 : static_cast<int>(precision), 0, fs);
        break;
      case 'M':
        text = FormatCurrency(
            take_double(), precision < 0 ? 2 : static_cast<int>(std::min<int64_t>(precision, 18)),
            fs);
        break;
      default:
        throw invalid();
    }
    if (static_cast<int64_t>(text.size()) < width) {
      std::string pad(static_cast<size_t>(width) - text.size(), ' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

}  // namespace rtl
