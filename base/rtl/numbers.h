// Number conversions with the behaviour of the class library the system was designed on.
// None of them depends on the C locale: they format and parse with std::to_chars /
// std::from_chars and our own code. Separators come from FormatSettings() ('.' and ',').
// Infinite and undefined numbers are never accepted from text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "base/rtl/format_settings.h"

namespace rtl {

// Text to integer: optional leading blanks, optional sign, decimal digits; hexadecimal after "$",
// "x" or "0x" as the class library allows (it fills the bits: "$FFFFFFFF" is -1). Trailing
// characters, blanks included, and values outside the type are refused with EConvertError
// "'<S>' is not a valid integer value".
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, int64_t& value);
int StrToIntDef(std::string_view s, int def);

// Text to float with the decimal separator of the settings; blanks around allowed, exponent
// allowed, "inf", "nan", hexadecimal and values beyond the range of a double refused (a value
// too small for a double gives 0). Raises EConvertError
// "'<S>' is not a valid floating point value".
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const TFormatSettings& fs);
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs);

std::string IntToStr(int64_t value);
// IntToStr(value) appended to out.
void AppendIntToStr(std::string& out, int64_t value);
// Upper-case hexadecimal with at least `digits` digits; a negative value shows its 64 bits.
std::string IntToHex(int64_t value, int digits);

// General format with 15 significant digits: 0.1 + 0.2 gives "0.3". Exponent form ("1.5E20",
// "1E-5") when the value has more than 15 integer digits or lies below 0.0001 ("0.0001" stays).
// Infinite and undefined numbers give "INF", "-INF" and "NAN": callers keep them out of files.
// A value that rounds to zero is written without a minus sign, here and in all formats below.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& fs);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// The class library's FloatToStrF: Precision significant digits (2..17), Digits decimals (ffFixed,
// ffNumber, ffCurrency) or minimum exponent digits (ffGeneral, ffExponent; 0..4). ffFixed and
// ffNumber fall back to the general format when the value has more integer digits than Precision.
// ffCurrency writes the regional currency: "\x80 1,234.50", "\x80 -1,234.50".
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs);

// FormatFloat: up to three sections separated by ';' (positive; negative; zero), '0' and '#'
// digit places, ',' thousands, '.' decimal point, "E+"/"E-" exponent, quoted literals ('..' and
// ".."), other characters literal; an empty or absent section falls back to the first. Halves
// are rounded away from zero on the 17 significant decimal digits of the value. A value that
// rounds to zero takes the zero section.
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs);
// FormatFloat(format, value) appended to out; for writers of many numbers.
void AppendFormatFloat(std::string& out, std::string_view format, double value);
// AppendFormatFloat with the picture "0" or "0." followed by `decimals` zeros (0..6), without
// reading the picture; the value must be finite.
void AppendFixed(std::string& out, double value, int decimals);
// The text of AppendFixed written into buf, which has room for kFixedRoom characters; gives the
// length written.
constexpr size_t kFixedRoom = 32;
size_t FormatFixed(char* buf, double value, int decimals);

// Rounding to an integer: halves to even (Round(2.5) = 2, Round(3.5) = 4). Trunc cuts towards 0.
// Both raise EConvertError "Invalid floating point operation" for a value outside int64_t.
int64_t Round(double value);
int64_t Trunc(double value);
double Frac(double value);
double Int(double value);

// The class library's Format for the directives the system uses: %s %d %u %x %f %g %e %n %m
// with optional index "N:", "-" left alignment, width and ".precision", and "%%".
// %d, %u, %x take integers, %s text, the others doubles (%e: 15 digits and a three-digit
// exponent, %f %n %m: 2 decimals, %g: 15 digits, unless a precision is given). A directive whose
// argument has the wrong type or is missing raises EConvertError. Any integer argument type
// becomes the int64_t alternative.
using FormatArg = std::variant<int64_t, double, std::string>;
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace rtl
