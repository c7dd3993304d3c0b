/*
 * Checks the parsers that split a record, passed in as a string of bytes, into typed fields. Two
 * of the tests run a table of raw records and expected fields through one loop. Their short rows
 * pin down what missing columns give: zero, false or empty text.
 */
#include "input/engine/lx_frm_record.h"

#include <gtest/gtest.h>

#include <string>

namespace input {
namespace {

using namespace std::string_literals;

const std::string k54Blanks(54, ' ');

TEST(FrmRecordTest, ItemRecordColumns) {
  struct Geval {
    std::string record;
    const char* naam;
    int32_t helpStart, nummer;
    std::string tekst;
    char soort;
  };
  const std::string tekst = "Aantal kalveren" + std::string(39, ' ');
  // Numbers are signed and little-endian, so F8 FF FF FF gives -8. In the cut record the two
  // missing high bytes count as zero, so 05 01 gives 0x105.
  const Geval gevallen[] = {
      // help start 100000 + 7 (0x000186A7), first question 3
      {"PAG1    "s + "\xA7\x86\x01\x00"s + "\x03\x00\x00\x00"s + tekst + " ", "PAG1    ", 7, 3,
       tekst, ' '},
      // exactly 100000 (0x000186A0) is not reduced
      {"V12     "s + "\xA0\x86\x01\x00"s + "\x00\x00\x00\x00"s + tekst + "I", "V12     ", 100000, 0,
       tekst, 'I'},
      // no help of its own: the negated number of the record where the next help begins
      {"*EOV    "s + "\xF8\xFF\xFF\xFF"s + "\x2A\x00\x00\x00"s + k54Blanks + "\0"s, "*EOV    ", -8,
       42, k54Blanks, '\0'},
      // cut short in the middle of the help start
      {"KORT"s + "    " + "\x05\x01"s, "KORT    ", 0x105, 0, "", '\0'},
      {"", "", 0, 0, "", '\0'},
  };
  for (const auto& g : gevallen) {
    const FrmItemRecord r = LeesItemRecord(g.record);
    EXPECT_EQ(r.Naam, g.naam);
    EXPECT_EQ(r.HelpStart, g.helpStart) << g.naam;
    EXPECT_EQ(r.Nummer, g.nummer) << g.naam;
    EXPECT_EQ(r.Tekst, g.tekst) << g.naam;
    EXPECT_EQ(r.Soort, g.soort) << g.naam;
  }
}

TEST(FrmRecordTest, ProgramName) {
  // The first byte is skipped and the next seven are kept, blanks included, so none of the x's
  // come through.
  EXPECT_EQ(ProgrammaNaam(" DZM    " + std::string(63, 'x')), "DZM    ");
  EXPECT_EQ(ProgrammaNaam(" AB"), "AB");
  EXPECT_EQ(ProgrammaNaam(""), "");
}

TEST(FrmRecordTest, HelpRecordColumns) {
  struct Geval {
    std::string record;
    bool verplicht, isM;
    std::string tekst;
  };
  const std::string regel = "Vul het aantal in" + std::string(37, ' ');
  // The first byte is not part of the text, so "m:x" gives ":x". Ordinary text keeps its 54
  // columns without the dashes after them, while text behind "M:" loses blanks and NULs at both
  // ends.
  const Geval gevallen[] = {
      {"!" + regel + std::string(16, '-'), true, false, regel},
      {" " + regel + std::string(16, '-'), false, false, regel},
      {"?" + regel, false, false, regel},
      {" M:  Aantal \0\0  "s + std::string(55, ' '), false, true, "Aantal"},
      {"!M:", true, true, ""},
      {"m:x", false, false, ":x"},
      {"", false, false, ""},
  };
  for (const auto& g : gevallen) {
    const FrmHelpRecord r = LeesHelpRecord(g.record);
    EXPECT_EQ(r.Verplicht, g.verplicht) << g.record;
    EXPECT_EQ(r.IsMTekst, g.isM) << g.record;
    EXPECT_EQ(r.Tekst, g.tekst) << g.record;
  }
}

}  // namespace
}  // namespace input
