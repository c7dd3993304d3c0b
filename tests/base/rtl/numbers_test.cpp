/*
 * Pins down the exact text and rounding of the number conversions, in tables of an input and what
 * must come out. Formatting rounds halves away from zero on the decimal digits, whereas Round
 * takes them to the even neighbour. Texts that cannot be read raise EConvertError, and the Try
 * forms report false and leave the variable as it was. Separators come from TFormatSettings and
 * not from the locale: the tests at the end run ConversionSample before and during a switch to a
 * decimal comma and compare the two texts.
 */
#include "base/rtl/numbers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/rtl/errors.h"

namespace rtl {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Arguments of every integer kind must land on the integer alternative, never on double.
static_assert(std::is_same_v<std::variant_alternative_t<0, FormatArg>, int64_t>);
// These are checked while compiling, so a constructor that picks the wrong alternative stops the
// build. The index must be right because Format refuses an integer for %f and a double for %d.
static_assert(FormatArg(5).index() == 0);
static_assert(FormatArg(5u).index() == 0);
static_assert(FormatArg(static_cast<short>(5)).index() == 0);
static_assert(FormatArg(5LL).index() == 0);
static_assert(FormatArg(2.5).index() == 1);
static_assert(FormatArg(2.5f).index() == 1);

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
  // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is 0.30000000000000004 as a
  // double and prints as 0.3. Rounding comes before the choice of notation, so 9999999999999999
  // turns into 1E16. Plain notation is used below 1E15 and from 0.0001 up; negative zero shows no
  // sign.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {-1.5, "-1.5"},
      {100, "100"},
      {1.05, "1.05"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},
      {1234567890123456789.0, "1.23456789012346E18"},
      {1e20, "1E20"},
      {-2.5e100, "-2.5E100"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {1e-5, "1E-5"},
      {1.5e-5, "1.5E-5"},
      {1e-300, "1E-300"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNan, "NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(FloatToStrF, AllFormats) {
  using enum TFloatFormat;
  // The value is first rounded to precision significant digits, then laid out: 1.23456 with
  // precision 3 and 4 decimals becomes 1.23 and is filled up to 1.2300. A value too large for the
  // precision, such as 1e16 with 15, goes over to an exponent.
  struct Case {
    double value;
    TFloatFormat format;
    // For ffExponent and ffGeneral, digits is the least number of exponent digits: 1e-5 with 2
    // gives 1E-05, and -12345 with 0 gives E+4. For the fixed kinds it is the number of decimals.
    int precision, digits;
    const char* text;
  } cases[] = {
      {1.5, ffFixed, 15, 2, "1.50"},
      {2.5, ffFixed, 15, 0, "3"},
      {0.125, ffFixed, 15, 2, "0.13"},
      {-0.125, ffFixed, 15, 2, "-0.13"},
      {-0.001, ffFixed, 15, 2, "0.00"},
      {1.23456, ffFixed, 3, 4, "1.2300"},
      {1e16, ffFixed, 15, 2, "1E16"},
      {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
      {-1234567, ffNumber, 15, 0, "-1,234,567"},
      {123, ffNumber, 15, 1, "123.0"},
      {999.5, ffNumber, 15, 0, "1,000"},
      {1.5, ffExponent, 4, 2, "1.500E+00"},
      {-12345, ffExponent, 3, 0, "-1.23E+4"},
      {0.00015, ffExponent, 15, 3, "1.50000000000000E-004"},
      {0, ffExponent, 3, 2, "0.00E+00"},
      {123.456, ffGeneral, 4, 0, "123.5"},
      {12345, ffGeneral, 4, 0, "1.235E4"},
      {1e20, ffGeneral, 15, 2, "1E20"},
      {1e-5, ffGeneral, 15, 2, "1E-05"},
      {0.1, ffGeneral, 17, 0, "0.10000000000000001"},
      {-1234.5, ffCurrency, 15, 2, "\x80 -1,234.50"},
      {kNan, ffFixed, 15, 2, "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text)
        << c.value << " format " << static_cast<int>(c.format);
  }
}

TEST(FloatToStrF, SeventeenDigitsReadBackExactly) {
  // Seventeen significant digits tell any two doubles apart. The list goes to the edges of the
  // range: the smallest normal number, the largest one and the smallest above zero. The comparison
  // is exact on purpose.
  for (double v : {0.1, 1.0 / 3, 2.2250738585072014e-308, 1.7976931348623157e308, 123456.789e-20,
                   -9007199254740993.0, 5e-324}) {
    EXPECT_EQ(StrToFloat(FloatToStrF(v, TFloatFormat::ffGeneral, 17, 0)), v) << v;
  }
}

TEST(FormatFloat, Pictures) {
  struct Case {
    // Sections stand for positive, negative and zero. A negative section brings its own sign, so
    // ";0" shows -5 as "5"; when it is empty or absent the first is used with a minus. A value
    // that rounds to zero goes to the zero section: -0.001 with two decimals gives "nul".
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      // Rounding: halves away from zero on the decimal digits, from 17 significant digits.
      {"0.000000", 0.0078125, "0.007813"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.5, "1"},
      {"0.0", 0.95, "0.9"},  // 0.94999999999999996 as a double
      {"0.00", 1.005, "1.00"},
      {"0.0", 9.96, "10.0"},
      {"0.000", 0.0005, "0.001"},
      // Something that rounds to zero shows no minus sign.
      {"0", -0.4, "0"},
      {"0.00", -0.001, "0.00"},
      // Sections.
      {",0.00;-,0.00", -1234.5, "-1,234.50"},
      {"0.00;(0.00)", -5, "(5.00)"},
      {"0.00;(0.00);'nul'", 0, "nul"},
      {"0.00;(0.00);'nul'", -0.001, "nul"},
      {"0.00;;'nul'", -5, "-5.00"},
      {"0.00;(0.00)", 0, "0.00"},
      {";0", -5, "5"},
      // Digit places and thousands.
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,###,##0.00", 0, "0.00"},
      {"#,##0", -1234567, "-1,234,567"},
      {"#,##0", 999, "999"},
      {"000", 5, "005"},
      {"0", 1234, "1234"},
      {"#", 0, ""},
      {"#.##", 0.5, ".5"},
      {"0.##", 1, "1"},
      {"0.##", 1.5, "1.5"},
      {".00", 0.5, ".50"},
      {".00", 12.5, "12.50"},
      // Literals.
      {"0':'00", 1230, "12:30"},
      {"\"Totaal: \"0.0", 3.14159, "Totaal: 3.1"},
      {"0.0 'kg'", -2.25, "-2.3 kg"},
      {"0.0 'a;b'", 1, "1.0 a;b"},
      {"0 x", 7, "7 x"},
      // Exponents.
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.00E-00", 12345, "1.23E04"},
      {"0.00E+00", 0.00012345, "1.23E-04"},
      {"0.0e-0", 0, "0.0e0"},
      {"0.00E+00", -12345, "-1.23E+04"},
      // Fall-backs to the general format.
      {"", 1.5, "1.5"},
      {"0", 1e20, "1E20"},
      {"0.00", kInf, "INF"},
  };
  // Digits fill the places from the right, and literals between them stay put, so 1230 becomes
  // "12:30". Surplus digits before the point are kept, as 1234 with "0" shows. A semicolon inside
  // quotes does not start a section, and "E-" shows the sign of a negative exponent only.
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format;
}

// The plain pictures "0" to "0.000000" take a shorter road than the others; an empty literal
// sends the same picture down the general one, and both must give the same text.
TEST(FormatFloat, PlainPicturesRoundAsAnyOther) {
  std::vector<double> values = {
      0,         -0.0,      0.5,        1.5,           -2.5,       0.0000005, 5e-7,      2.5e-7,
      1.0000005, 0.0000015, 12.3456785, 99999.9999995, 99999.5,    100000.0,  123456.75, 1e-9,
      -1e-30,    0x1p-30,   0.125,      0.0078125,     1175.75232, 0.95,      1.005,     9.96};
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20111);
  for (int i = 0; i < 5000; ++i) {
    const int magnitude = static_cast<int>(random() % 14) - 8;  // 1e-8 .. 1e5
    // The shift leaves 53 random bits, as many as a double holds, and ldexp brings them into the
    // range from 0 up to but not including 1. The power of ten then spreads the values over many
    // sizes.
    const double v =
        std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, magnitude);
    values.push_back(i % 2 ? v : -v);
    values.push_back(static_cast<float>(v));  // the model's figures are mostly single precision
    // Exact halves of a decimal place and their neighbours.
    const double half = (static_cast<double>(random() % 2000000) + 0.5) / 1e6;
    // For example 7.5 / 1e6 = 0.0000075, halfway between two values of six decimals. Division
    // leaves most of these slightly off in binary, so the neighbours on both sides are tried as
    // well.
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1.0));
    values.push_back((static_cast<double>(random() % 4096) + 0.5) / 1024);  // exact in binary
  }
  // Counts along with the pictures below, 0 for "0" up to 6 for "0.000000", so their order must
  // not change.
  int decimals = 0;
  for (const char* format : {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000"}) {
    const std::string general = std::string(format) + "''";
    for (double v : values) {
      const std::string text = FormatFloat(general, v);
      // ASSERT stops at the first difference; 30024 values in seven pictures could otherwise flood
      // the output.
      ASSERT_EQ(FormatFloat(format, v), text) << format << " " << v;
      // The "x" in front shows that AppendFixed adds to the text and does not replace it.
      std::string fixed = "x";
      AppendFixed(fixed, v, decimals);
      ASSERT_EQ(fixed, "x" + text) << format << " " << v;
    }
    ++decimals;
  }
  // The appending form gives the same text after what stands.
  for (const char* format : {"0.000000", "0", "#,##0.00"}) {
    // Among these are a negative value that vanishes in rounding and two that fall back to the
    // general format, since the appending form must handle those alike.
    for (double v : {0.0, -0.0000004, 0.0000005, 1175.75232, -123456.75, 1e20, kInf}) {
      std::string text = "x\t";
      AppendFormatFloat(text, format, v);
      EXPECT_EQ(text, "x\t" + FormatFloat(format, v)) << format << " " << v;
    }
  }
  TFormatSettings fs;
  fs.DecimalSeparator = ',';
  // The picture has no comma, so no thousands are marked off.
  EXPECT_EQ(FormatFloat("0.00", -1234.5, fs), "-1234,50");
}

TEST(FormatFloat, UsesTheSeparatorsOfTheSettings) {
  TFormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  // In the picture the comma and point keep their fixed meaning; only the output takes its
  // separators from the settings.
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, fs), "1.234,50");
  EXPECT_EQ(FloatToStr(0.25, fs), "0,25");
  EXPECT_EQ(StrToFloat("0,25", fs), 0.25);
  // The point is the thousands separator here, and reading does not accept it as a decimal sign.
  EXPECT_THROW(StrToFloat("0.25", fs), EConvertError);
}

TEST(Round, HalvesToEven) {
  // 0.49999999999999994 must give 0: adding 0.5 and cutting off would give 1, because the sum
  // itself rounds up to 1.0. For 4503599627370497, where doubles lie 1 apart, the same trick would
  // land on the next even number.
  struct Case {
    double value;
    int64_t rounded;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {2.4999999, 2},
      {-0.6, -1},
      {0.49999999999999994, 0},
      {1e15 + 0.5, 1000000000000000},
      {4503599627370497.0, 4503599627370497},
      {-9.2233720368547758e18, INT64_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.rounded) << c.value;
  // An int64_t ends just above 9.22e18, so these values cannot be held and must raise.
  for (double bad : {kNan, kInf, 9.3e18, -1e19}) EXPECT_THROW(Round(bad), EConvertError) << bad;
}

TEST(Round, TruncFracInt) {
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
  EXPECT_THROW(Trunc(kNan), EConvertError);
  // The fraction keeps the sign of the value, so Int and Frac add up to it again: -2.0 + -0.5 =
  // -2.5.
  EXPECT_EQ(Frac(-2.5), -0.5);
  EXPECT_EQ(Int(-2.5), -2.0);
}

TEST(StrToInt, AcceptedTexts) {
  // Leading blanks are skipped. Hexadecimal is marked by "$", "0x" or "x", and its digits fill the
  // 32 bits as they stand: "$FFFFFFFF" is -1, while the decimal 2147483648 is refused below as too
  // large.
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"12", 12},
      {" 12", 12},
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"$FF", 255},
      {"0x1a", 26},
      {"X10", 16},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusedTexts) {
  for (const char* text : {"", " ", "12 ", "1.5", "1e3", "- 1", "--1", "abc", "12a", "$", "0x",
                           "2147483648", "-2147483649", "$1FFFFFFFF", "99999999999999999999"}) {
    // A value unlike any likely result, to show that a refusal leaves the variable untouched.
    int value = 42;
    EXPECT_FALSE(TryStrToInt(text, value)) << text;
    EXPECT_EQ(value, 42) << text;
    EXPECT_EQ(StrToIntDef(text, -1), -1) << text;
    try {
      StrToInt(text);
      // Reached only if StrToInt did not throw.
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      // The message quotes the text as given, blanks included.
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

TEST(StrToInt, SixtyFourBits) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  // Sixteen hex digits fill all 64 bits, which gives -1 again.
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64(" 4294967296"), 4294967296);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_THROW(StrToInt64("-9223372036854775809"), EConvertError);
}

TEST(StrToFloat, AcceptedTexts) {
  // Blanks on both sides are allowed here, whereas StrToInt refuses them at the end. A number too
  // small for a double, 1e-400, becomes 0, while 1e400 is refused as too large.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5},
      {" 1.5 ", 1.5},
      {"-0.25", -0.25},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1.5E-3", 0.0015},
      {"1E+2", 100},
      {"0", 0},
      {"007.50", 7.5},
      {"1e-400", 0},
      {"0.1", 0.1},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"4.9e-324", 4.9e-324},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
  // Zero and negative zero compare equal, so the sign has to be asked for separately.
  EXPECT_TRUE(std::signbit(StrToFloat("-0")));
}

TEST(StrToFloat, RefusedTexts) {
  // The names of infinity and NaN and the hexadecimal forms are refused, although the C function
  // strtod takes them. Only blanks are trimmed, so a tab at the end is an error.
  for (const char* text : {"",      " ",    "1,5",   "1,000.5", "inf", "INF",  "-Infinity", "nan",
                           "NaN",   "0x1A", "0x1p3", "1e",      "1e+", "e5",   ".",         "-",
                           "1.5.2", "1 5",  "1e400", "-1e400",  "--1", "1.5f", "1.5\t"}) {
    double value = 42;
    EXPECT_FALSE(TryStrToFloat(text, value)) << text;
    EXPECT_EQ(value, 42) << text;
    try {
      StrToFloat(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST(IntToStr, DecimalAndHex) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-1234567890123), "-1234567890123");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  // The second argument is a minimum: zeros are added up to it, but 0xABCDEF with 2 keeps its six
  // digits. Negative numbers show all 64 bits.
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(Format, Directives) {
  int hours = 24;  // a plain int argument picks the integer alternative
  std::string name = "EAN13";
  // An index such as "%1:s" also moves the place from which plain directives go on: after "%0:s"
  // the next "%s" takes argument 1, hence "b a b". The star in "%*d" takes the width from an
  // argument of its own, here 5 before 42. Arguments left over are ignored.
  struct Case {
    const char* format;
    std::initializer_list<FormatArg> args;
    const char* text;
  } cases[] = {
      {"Ongeldige %s-barcode ingevuld", {name}, "Ongeldige EAN13-barcode ingevuld"},
      {"Max. %d uren toegestaan", {hours}, "Max. 24 uren toegestaan"},
      {"%5d|%-5d|%.3d", {42, 42, -7}, "   42|42   |-007"},
      {"%*d", {5, 42}, "   42"},
      {"%D %U", {3, 4}, "3 4"},
      {"%x %.4x", {255, 255}, "FF 00FF"},
      {"%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"%.3s|%-4s|%4s", {"abcdef", "ab", "ab"}, "abc|ab  |  ab"},
      {"%.2f", {0.125}, "0.13"},
      {"%f", {1.0}, "1.00"},
      {"%8.3f", {-3.14159}, "  -3.142"},
      {"%.0f", {2.5}, "3"},
      {"%g", {0.1 + 0.2}, "0.3"},
      {"%g", {1e20}, "1E20"},
      {"%e", {123.456}, "1.23456000000000E+002"},
      {"%.3e", {123.456}, "1.23E+002"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {1234.5}, "1,235"},
      {"%m", {-1234.5}, "\x80 -1,234.50"},
      {"100%%", {}, "100%"},
      {"geen", {1}, "geen"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
}

TEST(Format, WrongArgumentsAreConversionErrors) {
  // Integers and doubles are not converted into each other, so %d refuses 1.5 and %f refuses 1.
  // Running out of arguments has a message of its own, also for an index past the end as in
  // "%2:d".
  struct Case {
    const char* format;
    std::initializer_list<FormatArg> args;
    const char* message;
  } cases[] = {
      {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
      {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
      {"%s", {5}, "Format '%s' invalid or incompatible with argument"},
      {"%q", {1}, "Format '%q' invalid or incompatible with argument"},
      {"abc %", {}, "Format 'abc %' invalid or incompatible with argument"},
      {"%d %d", {1}, "No argument for format '%d %d'"},
      {"%2:d", {1}, "No argument for format '%2:d'"},
  };
  for (const Case& c : cases) {
    try {
      Format(c.format, c.args);
      ADD_FAILURE() << c.format;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Under a locale with a decimal comma nothing changes.

// Everything the conversions produce for a fixed set of inputs, in one text.
std::string ConversionSample() {
  // The bars keep the results apart, so a difference can be traced to one conversion.
  std::string s;
  s += FloatToStr(1234.5) + "|" + FloatToStr(1.5e-5) + "|";
  s += FloatToStrF(1234567.891, TFloatFormat::ffNumber, 15, 2) + "|";
  s += FloatToStrF(0.5, TFloatFormat::ffExponent, 4, 2) + "|";
  s += FormatFloat("#,##0.00;-#,##0.00", -1234.5) + "|";
  s += Format("%.2f %g %e %n %d", {3.14159, 0.25, 2.5, 9876.5, 7}) + "|";
  s += FloatToStr(StrToFloat(" 2.75 ")) + "|" + FloatToStr(StrToFloat("1.5E3")) + "|";
  double v = 0;
  // The outcome is written as words: a reader that followed the locale would accept "2,75" and
  // change the sample.
  s += TryStrToFloat("2,75", v) ? "comma accepted" : "comma refused";
  return s;
}

// A C++ locale facet with comma and point exchanged, for code that formats through streams or
// facets.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the number 3, not the character '3': groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

// Switches the C locale to one with a decimal comma: an installed one, or one built with
// localedef into a temporary folder. Restores everything when it goes.
class CommaCLocale {
 public:
  CommaCLocale() {
    // The text is copied at once, because a later setlocale call may overwrite what the pointer
    // shows.
    saved_ = setlocale(LC_ALL, nullptr);
    // Stays empty when the variable is not set, so the destructor knows whether to restore or
    // remove it.
    if (const char* p = getenv("LOCPATH")) saved_locpath_ = p;
    for (const char* name : {"nl_NL.UTF-8", "nl_NL.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
      // A locale that is not installed gives null and changes nothing, so the next name can be
      // tried. On success dir_ stays empty and there is nothing to remove later.
      if (setlocale(LC_ALL, name)) return;
    }
    std::string templ = (std::filesystem::temp_directory_path() / "marbo-locale-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, hence the writable buffer.
    if (!mkdtemp(templ.data())) return;
    // Noted before localedef runs, so the folder is removed even if the build fails.
    dir_ = templ;
    std::string command = "localedef -i nl_NL -f UTF-8 '" + templ + "/nl_NL.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", templ.c_str(), 1);
    // The result is not looked at here; active() tells whether the switch worked.
    setlocale(LC_ALL, "nl_NL.UTF-8");
  }
  ~CommaCLocale() {
    setlocale(LC_ALL, saved_.c_str());
    if (saved_locpath_)
      setenv("LOCPATH", saved_locpath_->c_str(), 1);
    else
      unsetenv("LOCPATH");
    if (!dir_.empty()) {
      // With an error code a failed removal is ignored and does not throw out of the destructor.
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  // Asks the C library for the decimal point in force, which covers each way the constructor can
  // give up.
  bool active() const { return std::string(localeconv()->decimal_point) == ","; }

 private:
  std::string saved_;
  std::optional<std::string> saved_locpath_;
  std::filesystem::path dir_;
};

TEST(NumbersUnderLocale, DecimalCommaCLocaleChangesNothing) {
  const std::string expected = ConversionSample();
  // Checked against a fixed text first, so this part counts even where the rest is skipped for
  // lack of a locale.
  EXPECT_EQ(expected,
            "1234.5|1.5E-5|1,234,567.89|5.000E-01|-1,234.50|3.14 0.25 2.50000000000000E+000 "
            "9,876.50 7|2.75|1500|comma refused");
  // Must come after the expected text is made, which has to stem from the locale before the
  // switch.
  CommaCLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma available or buildable";
  EXPECT_EQ(ConversionSample(), expected);
}

TEST(NumbersUnderLocale, DecimalCommaGlobalLocaleChangesNothing) {
  const std::string expected = ConversionSample();
  // The new locale owns the facet and deletes it, so there is no delete here.
  std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  // Makes sure the switch took effect; without it the comparison below would prove nothing.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  std::string actual = ConversionSample();
  // Put back before the comparison, so that nothing after this line runs under the comma.
  std::locale::global(saved);
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace rtl
