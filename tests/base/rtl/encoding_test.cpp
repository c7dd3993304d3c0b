/*
 * Checks conversion between Windows-1252 strings and UTF-8, for text and for file paths. The
 * strict functions give an exact result or throw EEncodingError with a message that is itself
 * Windows-1252; the lossy one puts '?' and reports the loss through a flag. Test data is mostly
 * written as byte escapes, so it does not depend on how the source is saved.
 */
#include "base/rtl/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "base/rtl/errors.h"

namespace rtl {
namespace {

TEST(Encoding, CharactersBothWays) {
  // From A0 up a byte equals its code point: E9 is U+00E9, in UTF-8 C3 A9. Bytes 80 to 9F mostly
  // differ: 80 is U+20AC. A hex escape swallows any hex digits after it, so mind the letters a to
  // f in new rows.
  struct Case {
    std::string cp1252;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {"Kalf 12", "Kalf 12"},
      {"\x80", "\xE2\x82\xAC"},                      // euro sign
      {"Ros\xE9 kalf", "Ros\xC3\xA9 kalf"},          // é
      {"\x8A\x9F\xFF", "\xC5\xA0\xC5\xB8\xC3\xBF"},  // Š Ÿ ÿ
      {"\x93x\x94", "\xE2\x80\x9Cx\xE2\x80\x9D"},    // curly quotes
      {"\x99", "\xE2\x84\xA2"},                      // trade mark
      {"\xA0\xB0", "\xC2\xA0\xC2\xB0"},              // no-break space, degree
      // The five undefined bytes stand for the control characters of the same number.
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Encoding, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  // Byte 0 is left out because a file name cannot hold it.
  EXPECT_EQ(FromPath(ToPath(all.substr(1))), all.substr(1));
}

TEST(Encoding, RefusesWhatTheCodePageCannotHold) {
  // A valid character without a Windows-1252 byte shows as one '?' plus its code point; malformed
  // input shows one '?' per byte and no number. U+0080 is refused although byte 80 exists, as that
  // byte means the euro sign.
  struct Case {
    std::string utf8;
    std::string message;
  } cases[] = {
      {"Zo\xC3\xAB \xE2\x98\x83",  // Zoë ☃
       "Tekst bevat tekens die niet in Windows-1252 passen: \"Zo\xEB ?\" (U+2603)"},
      {"\xF0\x9F\x90\x84", "Tekst bevat tekens die niet in Windows-1252 passen: \"?\" (U+1F404)"},
      {"\xC2\x80", "Tekst bevat tekens die niet in Windows-1252 passen: \"?\" (U+0080)"},
      {"\xC4\x80", "Tekst bevat tekens die niet in Windows-1252 passen: \"?\" (U+0100)"},
      {"ab\xFF", "Tekst is geen geldige UTF-8: \"ab?\""},
      {"\xC3", "Tekst is geen geldige UTF-8: \"?\""},                 // cut short
      {"\xC3\xA9\xA9", "Tekst is geen geldige UTF-8: \"\xE9?\""},     // stray continuation
      {"\xC0\xAF", "Tekst is geen geldige UTF-8: \"??\""},            // overlong '/'
      {"\xED\xA0\x80", "Tekst is geen geldige UTF-8: \"???\""},       // surrogate
      {"\xF4\x90\x80\x80", "Tekst is geen geldige UTF-8: \"????\""},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    try {
      Utf8ToCp1252(c.utf8);
      // ADD_FAILURE, unlike FAIL, lets the remaining rows run.
      ADD_FAILURE() << c.message;
    } catch (const EEncodingError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(Encoding, LongTextIsShortenedInTheMessage) {
  // The snowman comes after the 100 characters that the message keeps, so only its code point
  // still points to it.
  std::string text(300, 'a');
  text += "\xE2\x98\x83";
  try {
    Utf8ToCp1252(text);
    FAIL();
  } catch (const EEncodingError& e) {
    EXPECT_EQ(e.Message(), "Tekst bevat tekens die niet in Windows-1252 passen: \"" +
                               std::string(100, 'a') + "...\" (U+2603)");
  }
}

TEST(Encoding, FileNames) {
  std::filesystem::path p = ToPath("/tmp/Ros\xE9/\x80 prijs.dat");
  // The path holds UTF-8 bytes, so the single byte E9 has become two.
  EXPECT_EQ(p.native(), "/tmp/Ros\xC3\xA9/\xE2\x82\xAC prijs.dat");
  EXPECT_EQ(p.filename().native(), "\xE2\x82\xAC prijs.dat");
  EXPECT_EQ(FromPath(p), "/tmp/Ros\xE9/\x80 prijs.dat");
  try {
    FromPath(std::filesystem::path("/tmp/\xE2\x98\x83.dat"));
    FAIL();
  } catch (const EEncodingError& e) {
    EXPECT_EQ(e.Message(),
              "Bestandsnaam bevat tekens die niet in Windows-1252 passen: \"/tmp/?.dat\" (U+2603)");
  }
  // A name on disk can be any bytes; a lone E9 is not UTF-8 and must throw instead of yielding a
  // different name.
  EXPECT_THROW(FromPath(std::filesystem::path("/tmp/\xE9.dat")), EEncodingError);
}

}  // namespace
TEST(Encoding, TellsUtf8FromWindows1252AndTakesWhatItCan) {
  // Plain ASCII does not count as UTF-8 here, since it reads the same in both encodings, and one
  // malformed byte makes the answer false for the whole text.
  struct Case {
    std::string bytes;
    bool utf8;           // LooksLikeUtf8
    std::string cp1252;  // Utf8ToCp1252Lossy
    bool lossless;
  };
  const Case cases[] = {
      {"", false, "", true},
      {"plain ascii\tNaam\r\n", false, "plain ascii\tNaam\r\n", true},
      {"Caf\xC3\xA9 M\xC3\xBCller", true, "Caf\xE9 M\xFCller", true},
      {"\xE2\x82\xAC 5", true, "\x80 5", true},          // the euro sign
      {"plan_\xC5\x91", true, "plan_?", false},          // o with double acute: not in 1252
      {"\xF0\x9F\x90\x84 kalf", true, "? kalf", false},  // beyond the BMP
      {"Caf\xE9", false, "Caf?", false},                 // Windows-1252, no UTF-8
      {"\xC3\xA9\xE9", false, "\xE9?", false},           // UTF-8 and then a stray byte
      {"\xC0\xAF", false, "??", false},                  // an overlong form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(rtl::LooksLikeUtf8(c.bytes), c.utf8);
    // Starts as the opposite of the expected value, so the test fails if the function never sets
    // it.
    bool lossless = !c.lossless;
    EXPECT_EQ(rtl::Utf8ToCp1252Lossy(c.bytes, lossless), c.cp1252);
    EXPECT_EQ(lossless, c.lossless);
  }
}

}  // namespace rtl
