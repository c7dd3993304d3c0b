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

TEST(DataFileTest, WritesLinesWithCrLfOnClosing) {
  testutil::TempDir dir;
  const std::string naam = dir.Dir() + "job.dat";
  testutil::WriteBytes(dir / "job.dat", "oud\r\n");
  {
    // A job file: derived from its input set, saved without a flush, still whole or not at all.
    TDataFile f(naam, true, rtl::Durability::Derived);
    f.SchrijfRegel("een\ttwee");
    f.SchrijfRegel("*EOD");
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
  TDataFile f(dir.Dir() + "geen/map/job.dat", true);
  f.SchrijfRegel("x");
  EXPECT_THROW(f.Sluit(), rtl::EFileError);
}

}  // namespace
}  // namespace input
