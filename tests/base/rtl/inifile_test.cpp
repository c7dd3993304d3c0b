/*
 * Tests rtl::TIniFile on settings files on disk: reading with defaults, changing keys in place,
 * listing, erasing and failing writes. The fixture writes kSettings before each test, and the
 * tests look either at the values read or at the whole file through Slurp. Some tests replace the
 * file while ini_ exists and expect the next read to show the new text, so an object must not hold
 * on to old contents. Names match in either letter case, and of a repeated section or key the
 * first one counts for reading.
 */
#include "base/rtl/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/rtl/errors.h"
#include "scratch_folder.h"

namespace {

using rtltest::ScratchFolder;
using rtltest::Slurp;
using rtltest::Spit;

// A settings file as people edit them: comments, blank lines, blanks around '=', quotes,
// LF and CR LF mixed, a section twice.
const char kSettings[] =
    "; instellingen\r\n"
    "[Gebruik]\r\n"
    "Applicatie = Vimano  \r\n"
    "VersieControle=1\n"
    "OpslaanRekenset=True\r\n"
    "\r\n"
    "[Zoeken]\r\n"
    "Hoofd-/kleine letters=1\r\n"
    "1=\"  vee  \"\r\n"
    "2='kalf'\r\n"
    "3=\"half\r\n"
    "Hex=0x1F\r\n"
    "Leeg=\r\n"
    "geen sleutel\r\n"
    "\r\n"
    "[gebruik]\r\n"
    "Applicatie=Tweede\r\n";

class IniFileTest : public ::testing::Test {
 protected:
  // SetUp runs after the members are made, so ini_ is constructed for a file that does not exist
  // yet.
  void SetUp() override { Spit(file_, kSettings); }
  ScratchFolder dir_;
  // Members are initialised in the order they are declared: file_ needs dir_ and ini_ needs file_,
  // so this order must stay.
  std::string file_ = dir_ / "marbo.ini";
  rtl::TIniFile ini_{file_};
};

TEST_F(IniFileTest, ReadString) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // A matching pair of quotes is taken off and the blanks inside it stay; a single quote mark at
  // the front is part of the value. "Leeg=" is a key with an empty value and does not give the
  // default, while a line without '=' is no key at all.
  const Case cases[] = {
      {"Gebruik", "Applicatie", "Vimano"},  // first section of the name counts
      {"GEBRUIK", "applicatie", "Vimano"},
      {"zoeken", "HOOFD-/KLEINE LETTERS", "1"},
      {"Zoeken", "1", "  vee  "},
      {"Zoeken", "2", "kalf"},
      {"Zoeken", "3", "\"half"},
      {"Zoeken", "Leeg", ""},
      {"Zoeken", "geen sleutel", "standaard"},
      {"Zoeken", "Ontbreekt", "standaard"},
      {"Geen", "Applicatie", "standaard"},
      {"; instellingen", "x", "standaard"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini_.ReadString(c.section, c.key, "standaard"), c.value) << c.key;
  }
}

TEST_F(IniFileTest, ReadIntegerAndBool) {
  struct Case {
    const char* key;
    int integer;  // default 7
    bool falseDefault;
    bool trueDefault;
  };
  // Where the two bool columns are equal the value came from the file; where they differ the
  // default came through. 0x1F is read as 31, and being nonzero it counts as true.
  const Case cases[] = {
      {"VersieControle", 1, true, true},
      {"OpslaanRekenset", 7, false, true},  // "True" is no integer: the default
      {"Applicatie", 7, false, true},
      {"Ontbreekt", 7, false, true},
      {"Leeg", 7, false, true},
      {"Hex", 31, true, true},
  };
  for (const auto& c : cases) {
    // Hex and Leeg stand in [Zoeken]; the other keys are asked from [Gebruik], where Ontbreekt is
    // absent.
    const char* section =
        std::string(c.key) == "Hex" || std::string(c.key) == "Leeg" ? "Zoeken" : "Gebruik";
    EXPECT_EQ(ini_.ReadInteger(section, c.key, 7), c.integer) << c.key;
    EXPECT_EQ(ini_.ReadBool(section, c.key, false), c.falseDefault) << c.key;
    EXPECT_EQ(ini_.ReadBool(section, c.key, true), c.trueDefault) << c.key;
  }
  // The file is replaced behind ini_, which must see the new text. A stored 0 then wins over a
  // default of true.
  Spit(file_, "[s]\r\nnul=0\r\n");
  EXPECT_FALSE(ini_.ReadBool("s", "nul", true));
}

TEST_F(IniFileTest, RewriteKeepsEverythingItDoesNotTouch) {
  ini_.WriteString("zoeken", "HOOFD-/KLEINE LETTERS", "0");
  ini_.WriteBool("Gebruik", "OpslaanRekenset", true);
  std::string expected = kSettings;
  // Changes the first occurrence only. If the text is not found, find gives npos and
  // std::string::replace throws, so a misspelt expectation cannot pass unnoticed.
  auto replace = [&](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("Hoofd-/kleine letters=1", "Hoofd-/kleine letters=0");  // spelling of the key kept
  replace("OpslaanRekenset=True", "OpslaanRekenset=1");
  replace("VersieControle=1\n", "VersieControle=1\r\n");  // written with CR LF throughout
  EXPECT_EQ(Slurp(file_), expected);
}

TEST_F(IniFileTest, NewKeysAndSections) {
  ini_.WriteInteger("ZOEKEN", "4", 12);
  ini_.WriteString("Kaders", "ktBuiten", "1");
  const std::string text = Slurp(file_);
  // The new key comes after the last filled line of its section and before the blank line, so the
  // sections stay apart.
  EXPECT_NE(text.find("geen sleutel\r\n4=12\r\n\r\n[gebruik]"), std::string::npos) << text;
  // An unknown section goes to the end of the file, with a blank line in front of it.
  EXPECT_TRUE(text.ends_with("Applicatie=Tweede\r\n\r\n[Kaders]\r\nktBuiten=1\r\n")) << text;
}

TEST_F(IniFileTest, SectionsAndKeys) {
  rtl::TStringList list;
  ini_.ReadSections(list);
  // The second [gebruik] is not listed again; the spelling met first stands. Each call also
  // replaces what the list held before.
  EXPECT_EQ(list.Text(), "Gebruik\r\nZoeken\r\n");
  ini_.ReadSection("zoeken", list);
  EXPECT_EQ(list.Text(), "Hoofd-/kleine letters\r\n1\r\n2\r\n3\r\nHex\r\nLeeg\r\n");
  ini_.ReadSectionValues("Gebruik", list);
  EXPECT_EQ(list.Text(), "Applicatie=Vimano\r\nVersieControle=1\r\nOpslaanRekenset=True\r\n");

  EXPECT_TRUE(ini_.SectionExists("ZOEKEN"));
  EXPECT_FALSE(ini_.SectionExists("Kaders"));
  EXPECT_TRUE(ini_.ValueExists("Zoeken", "leeg"));
  EXPECT_FALSE(ini_.ValueExists("Zoeken", "geen sleutel"));

  Spit(file_, "[Leeg]\r\n; alleen commentaar\r\n");
  EXPECT_FALSE(ini_.SectionExists("Leeg"));  // a section without keys does not count
}

// The recent-files and preference sections are read whole; a key met again in another letter
// case counts once, with its first value.
TEST_F(IniFileTest, LongSectionsKeepTheFirstOfRepeatedKeys) {
  std::string text = "[Recent]\r\n";
  // Comparing each new key with all earlier ones would take about 200 million comparisons for
  // 20000 keys, so this size also shows up a slow search for repeats.
  for (int i = 0; i < 20000; ++i)
    text += "Bestand" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  // One repeat stands in the same section and one in a second section of that name. Neither adds a
  // key or changes a value, so both counts below stay at 20000.
  text += "BESTAND7=herhaald\r\n; commentaar\r\n[RECENT]\r\nbestand8=tweede sectie\r\n[Leeg]\r\n";
  Spit(file_, text);

  rtl::TStringList keys;
  ini_.ReadSection("recent", keys);
  ASSERT_EQ(keys.Count(), 20000);
  EXPECT_EQ(keys[0], "Bestand0");
  EXPECT_EQ(keys[19999], "Bestand19999");
  rtl::TStringList values;
  ini_.ReadSectionValues("Recent", values);
  ASSERT_EQ(values.Count(), 20000);
  EXPECT_EQ(values[7], "Bestand7=7");
  EXPECT_EQ(values[8], "Bestand8=8");
  EXPECT_TRUE(ini_.SectionExists("RECENT"));
  EXPECT_FALSE(ini_.SectionExists("leeg"));
  rtl::TStringList sections;
  ini_.ReadSections(sections);
  // [Leeg] is listed here although SectionExists denies it: the list goes by headers, the question
  // by keys.
  EXPECT_EQ(sections.Text(), "Recent\r\nLeeg\r\n");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  ini_.DeleteKey("Gebruik", "versiecontrole");
  ini_.EraseSection("ZOEKEN");
  ini_.DeleteKey("Gebruik", "Ontbreekt");
  ini_.EraseSection("Ontbreekt");
  // Erasing [Zoeken] also took the blank line at its end, so one blank line remains between the
  // two sections left. Deleting what is not there changed nothing.
  EXPECT_EQ(Slurp(file_),
            "; instellingen\r\n[Gebruik]\r\nApplicatie = Vimano  \r\nOpslaanRekenset=True\r\n"
            "\r\n[gebruik]\r\nApplicatie=Tweede\r\n");
}

TEST_F(IniFileTest, NumbersRoundTrip) {
  ini_.WriteFloat("Prijzen", "Kalf", 152.5);
  ini_.WriteInteger("Prijzen", "Aantal", -40);
  EXPECT_DOUBLE_EQ(ini_.ReadFloat("prijzen", "kalf", 0), 152.5);
  // "Vimano" is no number, so the default comes back.
  EXPECT_DOUBLE_EQ(ini_.ReadFloat("Gebruik", "Applicatie", 2.5), 2.5);
  EXPECT_EQ(ini_.ReadInteger("Prijzen", "Aantal", 0), -40);
  ini_.WriteBool("Prijzen", "Euro", false);
  EXPECT_EQ(ini_.ReadString("Prijzen", "Euro", ""), "0");
}

TEST(IniFile, MissingFileReadsEmptyAndIsMadeByTheFirstWrite) {
  ScratchFolder dir;
  rtl::TIniFile ini(dir / "nieuw.ini");
  EXPECT_EQ(ini.ReadString("a", "b", "x"), "x");
  // Deleting from a missing file must not create it; the empty listing below proves that.
  ini.DeleteKey("a", "b");
  ini.EraseSection("a");
  EXPECT_FALSE(rtl::TIniFile(dir / "nieuw.ini").ValueExists("a", "b"));
  EXPECT_EQ(dir.Listing(), "");
  ini.WriteString("Voorkeuren", "Vraagnummer tonen", "1");
  // The first section of a new file gets no blank line before it.
  EXPECT_EQ(Slurp(dir / "nieuw.ini"), "[Voorkeuren]\r\nVraagnummer tonen=1\r\n");
}

TEST(IniFile, FailedWritesRaiseAndLeaveTheOldFile) {
  ScratchFolder dir;
  const std::string file = dir / "marbo.ini";
  // The line of semicolons is a comment to the reader and brings the file to 2032 bytes, well over
  // the limit of 1024 set below.
  const std::string old = "[Gebruik]\r\nOpslaanRekenset=0\r\n" + std::string(2000, ';') + "\r\n";
  Spit(file, old);
  rtl::TIniFile ini(file);
  {
    // The limit ends with this block, so the next write can fail on its value alone.
    rtltest::FileSizeLimit limit(1024);  // the rewrite does not fit: as on a full disk
    EXPECT_THROW(ini.WriteBool("Gebruik", "OpslaanRekenset", true), rtl::EFileError);
  }
  // A line break in a value would put "[inbraak]" on a line of its own, where it would read as a
  // section.
  EXPECT_THROW(ini.WriteString("a", "b", "regel\r\n[inbraak]"), rtl::EFileError);
  EXPECT_EQ(Slurp(file), old);
  // The listing shows that no half-written helper file stays behind.
  EXPECT_EQ(dir.Listing(), "marbo.ini;");

  // Root is not held back by permission bits, so this part would not fail as expected there. The
  // folder is made read-only and not the file: what must fail is a write that has to create a file
  // beside the old one.
  if (!rtltest::RunningAsRoot()) {
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_THROW(ini.WriteBool("Gebruik", "OpslaanRekenset", true), rtl::EFileError);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(dir.Listing(), "marbo.ini;");
  }
}

}  // namespace
