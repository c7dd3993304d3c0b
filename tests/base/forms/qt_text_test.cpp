/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions. Each of the 256
 * byte values must survive the round trip, while text that the code page cannot hold must raise
 * EEncodingError rather than lose characters.
 */
#include "base/forms/qt_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/rtl/errors.h"

namespace forms {
namespace {

TEST(QtText, CharactersBothWays) {
  // Bytes 81, 8D, 8F, 90 and 9D have no character in Windows-1252 and map to the control codes of
  // the same number. The last case gives its length, since its zero byte would otherwise end the
  // string.
  struct Case {
    std::string cp1252;
    QString text;
  } cases[] = {
      {"", QString()},
      {"Kalf 12", u"Kalf 12"_qs},
      {"\x80 12,50", u"\u20AC 12,50"_qs},
      {"Ros\xE9 \x93kalf\x94", u"Ros\u00E9 \u201Ckalf\u201D"_qs},
      {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"_qs},
      {"\x8C\x9C\x9F\xFF", u"\u0152\u0153\u0178\u00FF"_qs},
      {std::string("a\0b", 3), QString(reinterpret_cast<const QChar*>(u"a\0b"), 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToQString(c.cp1252), c.text) << c.cp1252;
    EXPECT_EQ(FromQString(c.text), c.cp1252) << c.cp1252;
  }
}

TEST(QtText, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  QString text = ToQString(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(FromQString(text), all);
}

TEST(QtText, RefusesWhatTheCodePageCannotHold) {
  try {
    FromQString(u"Zo\u00EB \u2603"_qs);
    FAIL();
  } catch (const rtl::EEncodingError& e) {
    EXPECT_EQ(e.Message(),
              "Tekst bevat tekens die niet in Windows-1252 passen: \"Zo\xEB ?\" (U+2603)");
  }
  EXPECT_THROW(FromQString(u"koe \U0001F404"_qs), rtl::EEncodingError);
  EXPECT_THROW(FromQString(QString(QChar(0xD800))), rtl::EEncodingError);  // lone surrogate
  // Byte 80 is the euro sign, so U+0080 has no byte left to stand for it.
  EXPECT_THROW(FromQString(QString(QChar(0x0080))), rtl::EEncodingError);
}

}  // namespace
}  // namespace forms
