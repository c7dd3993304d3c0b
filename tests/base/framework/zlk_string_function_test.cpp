/*
 * Checks the string helpers: character filters, capitals, check digits, conversions between text
 * and numbers or dates, padding, replacing and trimming. The conversions with a fallback give 0 or
 * the current date and time for bad text, whereas FourCharCode throws. Two tests change shared
 * runtime state, the decimal separator and the clock, and put it back at their end.
 */
#include <gtest/gtest.h>

#include "base/framework/zlk_string_function.h"
#include "base/rtl/errors.h"

namespace zlk {
namespace {

TEST(StringFunctionTest, Filters) {
  // The accented \xE9 is dropped by the filters, which keep plain ASCII letters and digits.
  const std::string s = "Ab_1 -z9\xE9.";
  EXPECT_EQ(AlphaNumOnly(s), "Ab1z9");
  EXPECT_EQ(IdentifierChars(s), "Ab_1z9");
  EXPECT_EQ(LettersUpper(s), "ABZ");
  EXPECT_EQ(DigitsOnly(s), "19");
  EXPECT_TRUE(IsAllDigits("0123"));
  // An empty text passes, so a caller that needs at least one digit must test for that itself.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12 3"));
}

TEST(StringFunctionTest, CapitalizeAt) {
  struct Case {
    const char* s;
    int n;
    const char* expected;
  };
  // Positions count from 1, and one outside the text changes nothing. The pair ij counts as one
  // letter, so both characters become capitals, but only when the pair starts at the given
  // position: 1ij stays as it is.
  const Case cases[] = {
      {"ijsselmeer", 1, "IJsselmeer"},
      {"van ijzendoorn", 5, "van IJzendoorn"},
      {"iJ", 1, "IJ"},
      {"ik", 1, "Ik"},
      {"Ij", 1, "IJ"},
      {"jan", 1, "Jan"},
      {"i", 1, "I"},
      {"abc", 4, "abc"},
      {"abc", 0, "abc"},
      {"\xE9\xE9n", 1, "\xC9\xE9n"},  // een with accents
      {"1ij", 1, "1ij"},
  };
  for (const Case& c : cases) EXPECT_EQ(CapitalizeAt(c.s, c.n), c.expected) << c.s;
}

TEST(StringFunctionTest, CheckDigits) {
  // Weights 1 and 3 alternate from the right, starting with 1 for the check digit; this code adds
  // up to 90, a multiple of 10. The second argument is the required length, and 0 accepts other
  // lengths, though not an empty text.
  EXPECT_TRUE(CheckDigitOk("4006381333931", 13));
  EXPECT_FALSE(CheckDigitOk("4006381333932", 13));
  EXPECT_TRUE(CheckDigitOk("4006381333931", 0));
  EXPECT_FALSE(CheckDigitOk("4006381333931", 12));
  EXPECT_FALSE(CheckDigitOk("", 0));
  EXPECT_FALSE(CheckDigitOk("40063813339a1", 0));
  EXPECT_TRUE(CheckDigitOk("96385074", 8));
  EXPECT_TRUE(IsEanCode("4006381333931"));
  EXPECT_TRUE(IsEanCode("96385074"));
  EXPECT_FALSE(IsEanCode("96385075"));
  EXPECT_FALSE(IsEanCode("0000000000"));  // right check digit, wrong length
}

TEST(StringFunctionTest, FourCharCode) {
  EXPECT_EQ(FourCharCode("ABCD"), 0x44434241);
  // The length is passed along because the text contains zero bytes. The first byte is the lowest:
  // 0x10 + 0x27 * 256 = 10000, and the bytes after the fourth are ignored.
  EXPECT_EQ(FourCharCode(std::string("\x10\x27\x00\x00xyz", 7)), 10000);
  EXPECT_EQ(FourCharCode("\xFF\xFF\xFF\xFF"), -1);
  EXPECT_THROW(FourCharCode("ABC"), rtl::EConvertError);
  EXPECT_THROW(FourCharCode(""), rtl::EConvertError);
}

TEST(StringFunctionTest, NumberTexts) {
  EXPECT_EQ(StrToIntSafe("42"), 42);
  EXPECT_EQ(StrToIntSafe("4x"), 0);
  EXPECT_EQ(StrToIntSafe(""), 0);
  EXPECT_EQ(StrToIntFromPos("ab123", 3), 123);
  // A start beyond the end gives 0, and position 0 reads from the beginning.
  EXPECT_EQ(StrToIntFromPos("ab123", 9), 0);
  EXPECT_EQ(StrToIntFromPos("123", 0), 123);
  EXPECT_DOUBLE_EQ(StrToFloatSafe("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(StrToFloatSafe("2,5"), 0);
  EXPECT_DOUBLE_EQ(StrToFloatPoint("-0.125"), -0.125);
  EXPECT_DOUBLE_EQ(StrToFloatPoint("nan"), 0);
}

TEST(StringFunctionTest, FloatToStrPointLeavesTheSettingsAlone) {
  rtl::TFormatSettings& fs = rtl::FormatSettings();
  const char saved = fs.DecimalSeparator;
  fs.DecimalSeparator = ',';
  EXPECT_EQ(FloatToStrPoint(-1, 2.5), "2.5");
  // The sum is stored as slightly more than 0.3. With -1 there is no fixed number of decimals, and
  // the tiny excess is not shown.
  EXPECT_EQ(FloatToStrPoint(-1, 0.1 + 0.2), "0.3");
  EXPECT_EQ(FloatToStrPoint(2, 3.14159), "3.14");
  EXPECT_EQ(FloatToStrPoint(0, 7), "7");
  EXPECT_DOUBLE_EQ(StrToFloatPoint("1.5"), 1.5);
  EXPECT_EQ(fs.DecimalSeparator, ',');
  fs.DecimalSeparator = saved;
}

TEST(StringFunctionTest, DatesOrNow) {
  const rtl::TDateTime now = rtl::EncodeDate(2025, 6, 1) + rtl::EncodeTime(10, 15, 0, 0);
  rtl::SetClock([now] { return now; });
  EXPECT_EQ(StrToDateOrToday("3-4-2020"), rtl::EncodeDate(2020, 4, 3));
  EXPECT_EQ(StrToDateOrToday("morgen"), rtl::EncodeDate(2025, 6, 1));
  EXPECT_EQ(StrToDateTimeOrNow("3-4-2020 12:00"), rtl::EncodeDate(2020, 4, 3) + 0.5);
  EXPECT_EQ(StrToDateTimeOrNow(""), now);
  EXPECT_DOUBLE_EQ(StrToTimeOrNow("12:00"), 0.5);
  // Compared with a margin, since cutting the time out of a large day count loses some precision.
  EXPECT_NEAR(StrToTimeOrNow("12:99"), rtl::EncodeTime(10, 15, 0, 0), 1e-9);
  rtl::ResetClock();
}

TEST(StringFunctionTest, CountsAndPadding) {
  EXPECT_EQ(CountChar("a;b;;c", ';'), 3);
  EXPECT_EQ(CharString('x', 3), "xxx");
  EXPECT_EQ(CharString('x', -2), "");
  EXPECT_EQ(Blanks(2), "  ");
  EXPECT_EQ(PadLeftChar("7", 3, '0'), "007");
  EXPECT_EQ(PadLeftChar("1234", 3, '0'), "1234");
  EXPECT_EQ(PadRightBlanks("ab", 4), "ab  ");
  EXPECT_EQ(PadRightBlanks("abcde", 4), "abcde");
}

TEST(StringFunctionTest, ReplaceTextAll) {
  EXPECT_EQ(ReplaceTextAll("Aap aap AAP", "aap", "noot"), "noot noot noot");
  // Replacing runs once from left to right and does not reread its own output, so the third a is
  // left over.
  EXPECT_EQ(ReplaceTextAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceTextAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceTextAll("\xC9\xE9n", "\xE9", "e"), "een");
  EXPECT_EQ(ReplaceTextAll("ab", "b", ""), "a");
}

TEST(StringFunctionTest, Trimming) {
  // Zero bytes are trimmed like blanks. The length of 9 is given because the text would otherwise
  // end at the first zero byte.
  const std::string s(" \0ab c\0 \0", 9);
  EXPECT_EQ(TrimRightBlanks(s), std::string(" \0ab c", 6));
  EXPECT_EQ(TrimLeftBlanks(s), std::string("ab c\0 \0", 7));
  EXPECT_EQ(TrimBlanks(s), "ab c");
  EXPECT_EQ(TrimBlanks("   "), "");
  // The literal is split so that the 0 after \0 is not read as part of the escape. Zero bytes at
  // the end go together with the given character.
  EXPECT_EQ(TrimRightChar(std::string("00120\0"
                                      "0",
                                      7),
                          '0'),
            "0012");
  EXPECT_EQ(TrimLeftChar("00120", '0'), "120");
  EXPECT_EQ(TrimChar("-x-", '-'), "x");
  EXPECT_EQ(TrimChar(" x ", '-'), " x ");
}

}  // namespace
}  // namespace zlk
