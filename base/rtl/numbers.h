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

// Text to integer: optional blanks around, optional sign, decimal digits; "$" or "0x" hex as the
// class library allows. Raises EConvertError "'<S>' is not a valid integer value".
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, int64_t& value);
int StrToIntDef(std::string_view s, int def);

// Text to float with the decimal separator of the settings; blanks around allowed, exponent
// allowed, "inf", "nan" and hexadecimal refused. Raises EConvertError
// "'<S>' is not a valid floating point value".
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const TFormatSettings& fs);
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs);

std::string IntToStr(int64_t value);
std::string IntToHex(int64_t value, int digits);

// General format with 15 significant digits: 0.1 + 0.2 gives "0.3"; exponent form
// ("1.5E20", "1E-5") where the class library uses it.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& fs);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// The class library's FloatToStrF: Precision significant digits, Digits decimals (ffFixed,
// ffNumber) or exponent digits (ffExponent).
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs);

// FormatFloat: up to three sections separated by ';' (positive; negative; zero), '0' and '#'
// digit places, ',' thousands, '.' decimal point, "E+"/"E-" exponent, quoted literals ('..' and
// ".."), other characters literal. Halves are rounded away from zero on the decimal digits.
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs);

// Rounding to an integer: halves to even (Round(2.5) = 2, Round(3.5) = 4). Trunc cuts towards 0.
int64_t Round(double value);
int64_t Trunc(double value);
double Frac(double value);
double Int(double value);

// The class library's Format for the directives the system uses: %s %d %u %x %f %g %e %n %m
// with optional index "N:", "-" left alignment, width and ".precision", and "%%".
// A directive whose argument has the wrong type raises EConvertError.
using FormatArg = std::variant<int64_t, double, std::string>;
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace rtl
