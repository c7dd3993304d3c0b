#include <gtest/gtest.h>

#include "host/version_check.h"

namespace host {
namespace {

TEST(VersionFile, ReadsFourLinesWithAnyLineEnds) {
  struct Case {
    std::string body;
    TVersionInfo want;
  };
  const Case cases[] = {
      {"DZM\r\n2010.03\r\n1 juli 2012\r\nhttp://localhost/d\r\n",
       {"DZM", "2010.03", "1 juli 2012", "http://localhost/d"}},
      {"A\nB\nC\nD", {"A", "B", "C", "D"}},
      {"A\rB\rC\rD\r", {"A", "B", "C", "D"}},
      // Runs of line ends and NUL characters between lines are one separator.
      {std::string("A\r\n\r\n\0\nB\n\n\nC\0D", 15), {"A", "B", "C", "D"}},
      {"A\nB", {"A", "B", "", ""}},
      {"", {"", "", "", ""}},
      // A line end at the start gives an empty first line.
      {"\nB\nC", {"", "B", "C", ""}},
      {"A\nB\nC\nD\nE\n", {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    TVersionInfo got = ParseVersionFile(c.body);
    EXPECT_EQ(got.Naam, c.want.Naam) << c.body;
    EXPECT_EQ(got.Versie, c.want.Versie) << c.body;
    EXPECT_EQ(got.Datum, c.want.Datum) << c.body;
    EXPECT_EQ(got.Download, c.want.Download) << c.body;
  }
}

}  // namespace
}  // namespace host
