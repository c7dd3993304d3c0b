#include "input/engine/lx_netwerk.h"

#include <gtest/gtest.h>

#include <string>

#include "base/rtl/errors.h"
#include "support/test_util.h"

namespace input {
namespace {

using namespace std::string_literals;

// Records written out byte by byte: kind, end-of-block value, unused value, from, to, third
// text (8 each), flag, question number.
const std::string kRecords[] = {
    // A "?" block for question 12 that ends here: 1 to 10, default 5.
    "?"s + "\xFF\xFF\xFF\xFF"s + "\x09\x00\x00\x00"s + "1       " + "10      " + "5       " + "x" +
        "\x0C\x00\x00\x00"s,
    // "V" adds a value, with NULs as padding.
    "V"s + "\x00\x00\x00\x00"s + "\x00\x00\x00\x00"s + " ja\0\0\0\0\0"s + "\0\0\0\0\0\0\0\0"s +
        "  nee   " + " " + "\x0D\x00\x00\x00"s,
    // A "B" test on question 7, range 2 to 4.
    "B"s + "\x00\x00\x00\x00"s + "\x00\x00\x00\x00"s + "2       " + "4       " + "V7      " + " " +
        "\x00\x00\x00\x00"s,
    // Scope record: 300 = 0x12C in bytes 14-17.
    "S"s + "\x00\x00\x00\x00"s + "\x00\x00\x00\x00"s + "    " + "\x2C\x01\x00\x00"s + "        " +
        "        " + " " + "\x00\x00\x00\x00"s,
    // "I" with a default that is no number and a text over all three columns.
    "I"s + "\x01\x00\x00\x00"s + "\x00\x00\x00\x00"s + "Rood    " + "wit     " + "Vx      " + " " +
        "\xFF\xFF\xFF\x7F"s,
};
const std::string kStomp = "N"s + "\xFF\xFF\xFF\xFF"s + "kort";

struct Verwacht {
  char karakter;
  eTypeBlok soort;
  int32_t eindeBlok, ongebruikt;
  const char *van, *tot, *derde;
  int getal;
  int32_t vraag;
  const char* namen;
};

const Verwacht kVerwacht[] = {
    {'?', tbVraag, -1, 9, "1", "10", "5", 0, 12, "1       10      5"},
    {'V', tbOnbekend, 0, 0, "ja", "", "nee", 0, 13, ""},
    {'B', tbOnbekend, 0, 0, "2", "4", "V7", 7, 0, "2       4       V7"},
    {'S', tbOnbekend, 0, 0, "\x2C\x01", "", "", 0, 0, "    \x2C\x01"},
    {'I', tbInitial, 1, 0, "Rood", "wit", "Vx", 0, 0x7FFFFFFF, "Rood    wit     Vx"},
};

class NetwerkTest : public ::testing::Test {
 protected:
  NetwerkTest() {
    std::string bytes;
    for (const auto& r : kRecords) {
      EXPECT_EQ(r.size(), 38u);
      bytes += r;
    }
    testutil::WriteBytes(dir_ / "p.net", bytes + kStomp);
    file_ = dir_.Dir() + "p.net";
  }
  testutil::TempDir dir_;
  std::string file_;
};

TEST_F(NetwerkTest, SplitsEachRecordIntoItsFields) {
  TNetwerk n(file_);
  for (int i = 0; i < 5; ++i) {
    const Verwacht& v = kVerwacht[i];
    SCOPED_TRACE(i + 1);
    ASSERT_EQ(n.LeesKnoop(i + 1), 38);
    EXPECT_EQ(n.Karakter(), v.karakter);
    EXPECT_EQ(n.Soort(), v.soort);
    EXPECT_EQ(n.EindeBlok(), v.eindeBlok);
    EXPECT_EQ(n.Ongebruikt(), v.ongebruikt);
    EXPECT_EQ(n.VanTekst(), v.van);
    EXPECT_EQ(n.TotTekst(), v.tot);
    EXPECT_EQ(n.DerdeTekst(), v.derde);
    EXPECT_EQ(n.Getal(), v.getal);
    EXPECT_EQ(n.VraagNummer(), v.vraag);
    EXPECT_EQ(n.Tekst(), kRecords[i]);
  }
}

TEST_F(NetwerkTest, NamenJoinsTheThreeTextsTrimmedOnTheRight) {
  TNetwerk n(file_);
  for (int i : {0, 2, 4}) {
    n.LeesKnoop(i + 1);
    EXPECT_EQ(n.Namen(), kVerwacht[i].namen) << i;
  }
  n.LeesKnoop(2);
  EXPECT_EQ(n.Namen(), " ja"s + std::string(13, '\0') + "  nee");
}

TEST_F(NetwerkTest, KindCharacters) {
  const std::pair<char, eTypeBlok> soorten[] = {
      {'?', tbVraag},    {'!', tbOnderdrukt}, {'@', tbInfo},     {'I', tbInitial},
      {'i', tbOnbekend}, {'V', tbOnbekend},   {'N', tbOnbekend}, {'\0', tbOnbekend}};
  for (const auto& [c, soort] : soorten) {
    testutil::WriteBytes(dir_ / "s.net", std::string(1, c) + std::string(37, ' '));
    TNetwerk n(dir_.Dir() + "s.net");
    ASSERT_EQ(n.LeesKnoop(1), 38);
    EXPECT_EQ(n.Soort(), soort) << c;
  }
}

TEST_F(NetwerkTest, CutRecordEndsReadingAndKeepsTheFields) {
  TNetwerk n(file_);
  ASSERT_EQ(n.LeesKnoop(1), 38);
  EXPECT_EQ(n.LeesKnoop(6), 9);
  EXPECT_EQ(n.Karakter(), '?');
  EXPECT_EQ(n.VraagNummer(), 12);
  for (int nr : {7, 0, -3, 2147483647}) EXPECT_EQ(n.LeesKnoop(nr), 0) << nr;
  EXPECT_EQ(n.LeesKnoop(1), 38);
  EXPECT_EQ(n.Karakter(), '?');
}

TEST_F(NetwerkTest, ScopeReferenceLeavesTheCurrentRecord) {
  TNetwerk n(file_);
  ASSERT_EQ(n.LeesKnoop(3), 38);
  EXPECT_EQ(n.Verwijzing(4), 300);
  EXPECT_EQ(n.Karakter(), 'B');
  EXPECT_EQ(n.Getal(), 7);
  EXPECT_EQ(n.Verwijzing(3), 0x20202020);  // the current record's own bytes 14-17
  EXPECT_EQ(n.Verwijzing(6), 0);           // cut short
  EXPECT_EQ(n.Verwijzing(99), 0);
  EXPECT_EQ(n.Verwijzing(0), 0);
  // The scope record is read for its fields when asked for, even though the file read it last.
  ASSERT_EQ(n.LeesKnoop(4), 38);
  EXPECT_EQ(n.Karakter(), 'S');
  EXPECT_EQ(n.LeesKnoop(5), 38);
  EXPECT_EQ(n.VraagNummer(), 0x7FFFFFFF);
}

TEST_F(NetwerkTest, MissingFileRaises) {
  EXPECT_THROW(TNetwerk(dir_.Dir() + "weg.net"), rtl::EFileError);
}

}  // namespace
}  // namespace input
