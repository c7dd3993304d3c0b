/*
 * Checks reading and writing of input sets line by line. LeesRegel returns a line's length and
 * fills in its text, as Windows-1252 even when the file is UTF-8, and gives -1 for an end mark,
 * the end of the file or a file that cannot be read from. Written lines reach the disk when Sluit
 * is called, and failures to open, write or save raise EFileError.
 */
#include "input/engine/lx_data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/rtl/errors.h"
#include "support/test_util.h"

namespace input {
namespace {

TEST(DataFileTest, ReadsLinesUpToEndMarks) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "set.dat",
                       "abc\r\n\r\n*eod\n*EOD\r\nna\tEOD\r\n*EODX rest\r\n*EO\r\nlaatste");
  TDataFile f(dir.Dir() + "set.dat", false);
  // A line starting with *EOD in capitals gives -1 but keeps its text, and reading can go on after
  // it; at the end of the file the text is empty. An empty line gives 0, so callers must test for
  // a negative result, not for zero.
  const std::vector<std::pair<int, std::string>> verwacht = {
      {3, "abc"},         {0, ""},    {4, "*eod"},    {-1, "*EOD"}, {6, "na\tEOD"},
      {-1, "*EODX rest"}, {3, "*EO"}, {7, "laatste"}, {-1, ""},     {-1, ""}};
  for (const auto& [lengte, regel] : verwacht) {
    std::string line = "oud";
    EXPECT_EQ(f.LeesRegel(line), lengte) << regel;
    EXPECT_EQ(line, regel);
  }
  f.Sluit();
  std::string line;
  EXPECT_EQ(f.LeesRegel(line), -1);
}

TEST(DataFileTest, MissingFileRaises) {
  testutil::TempDir dir;
  EXPECT_THROW(TDataFile(dir.Dir() + "weg.dat", false), rtl::EFileError);
  EXPECT_THROW(TDataFile(dir.Dir(), false), rtl::EFileError);
}

TEST(DataFileTest, ReadsUtf8SetsAndMarksWhatWindows1252Lacks) {
  struct Geval {
    const char* wat;
    std::string bytes;
    std::vector<std::string> regels;  // as read, Windows-1252
    std::vector<bool> geweigerd;
  };
  // The byte-order mark is a literal of its own because the A of ALG is a hex digit and would
  // otherwise be taken into the \xBF escape.
  const Geval gevallen[] = {
      {"Windows-1252", "ALG\t2\tCaf\xE9\r\n*EOD\r\n", {"ALG\t2\tCaf\xE9"}, {false}},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF"
       "ALG\t1\tx\r\nALG\t2\tCaf\xC3\xA9\r\n",
       {"ALG\t1\tx", "ALG\t2\tCaf\xE9"},
       {false, false}},
      {"UTF-8 without a mark", "ALG\t2\tM\xC3\xBCller\r\n", {"ALG\t2\tM\xFCller"}, {false}},
      {"a byte-order mark on plain ASCII",
       "\xEF\xBB\xBF"
       "ALG\t1\tx\r\n",
       {"ALG\t1\tx"},
       {false}},
      {"a character Windows-1252 lacks",
       "ALG\t1\tCaf\xC3\xA9\r\nALG\t2\tplan_\xC5\x91\r\nALG\t3\tx\r\n",
       {"ALG\t1\tCaf\xE9", "ALG\t2\tplan_?", "ALG\t3\tx"},
       {false, true, false}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    testutil::TempDir dir;
    testutil::WriteBytes(dir / "set.dat", g.bytes);
    TDataFile f(dir.Dir() + "set.dat", false);
    for (size_t i = 0; i < g.regels.size(); ++i) {
      std::string line;
      EXPECT_GE(f.LeesRegel(line), 0);
      EXPECT_EQ(line, g.regels[i]);
      // The flag belongs to the line just read: in the last case it is set for the second line and
      // off again for the third.
      EXPECT_EQ(f.RegelGeweigerd(), g.geweigerd[i]) << i;
    }
  }
}

TEST(DataFileTest, AFileWithNulBytesIsNoInputSet) {
  testutil::TempDir dir;
  // The length is given because a plain C string would end at the first NUL, after 7 bytes. The 17
  // bytes run up to the last 1 and leave out the CR LF.
  testutil::WriteBytes(dir / "x.dat", std::string("\x7F"
                                                  "ELF\x02\x01\x01\0\0\0ALG\t1\t1\r\n",
                                                  17));
  try {
    TDataFile f(dir.Dir() + "x.dat", false);
    FAIL();
  } catch (const rtl::EFileError& e) {
    EXPECT_EQ(e.Message().rfind("Bestand " + dir.Dir() + "x.dat is geen invoerset: ", 0), 0u)
        << e.Message();
  }
}

TEST(DataFileTest, WritesLinesWithCrLfOnClosing) {
  testutil::TempDir dir;
  const std::string naam = dir.Dir() + "job.dat";
  testutil::WriteBytes(dir / "job.dat", "oud\r\n");
  {
    // A job file: derived from its input set, saved without a flush, still whole or not at all.
    TDataFile f(naam, true, rtl::Durability::Derived);
    f.SchrijfRegel("een\ttwee");
    f.SchrijfRegel("*EOD");
    // The old content is still there while lines are being written; Sluit replaces it as a whole.
    EXPECT_EQ(testutil::ReadBytes(dir / "job.dat"), "oud\r\n");
    std::string line;
    EXPECT_EQ(f.LeesRegel(line), -1);
    f.Sluit();
    EXPECT_THROW(f.SchrijfRegel("te laat"), rtl::EFileError);
  }
  EXPECT_EQ(testutil::ReadBytes(dir / "job.dat"), "een\ttwee\r\n*EOD\r\n");
  // Writing broken off before closing leaves the file as it was.
  {
    TDataFile f(naam, true);
    f.SchrijfRegel("half");
  }
  EXPECT_EQ(testutil::ReadBytes(dir / "job.dat"), "een\ttwee\r\n*EOD\r\n");
  TDataFile lezer(naam, false);
  EXPECT_THROW(lezer.SchrijfRegel("x"), rtl::EFileError);
}

TEST(DataFileTest, FailedSaveRaises) {
  testutil::TempDir dir;
  // The directory does not exist, yet opening and writing pass: the error comes from Sluit, so a
  // caller learns there whether the file was saved.
  TDataFile f(dir.Dir() + "geen/map/job.dat", true);
  f.SchrijfRegel("x");
  EXPECT_THROW(f.Sluit(), rtl::EFileError);
}

}  // namespace
}  // namespace input
