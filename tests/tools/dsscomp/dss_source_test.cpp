// The compiler of the output definitions, read back by the model library's reader.
#include "tools/dsscomp/dss_source.h"

#include <gtest/gtest.h>

#include <string>

#include "base/rtl/errors.h"
#include "model/output/uitvoer_definities.h"
#include "support/test_util.h"

namespace {

TEST(DssComp, CompiledFileReadsBackSorted) {
  testutil::TempDir dir;
  // The source mixes a comment, blank lines, tabs, repeated spaces and one CRLF line, with the
  // names out of order, so one round trip covers both the parsing and the sorting.
  testutil::WriteBytes(dir / "bron.txt",
                       "# test\n\nVAR ZZ\nVAR AA\n"
                       "TABEL Tb 3 4 ja  Omschrijving met  ruimte \r\n"
                       "TABEL TA\t1\t1\tnee\n"
                       "VAR A_1\n");
  dsscomp::CompileFile(dir / "bron.txt", dir / "uit.DSS");
  auto defs = dzm::LeesUitvoerDefinities((dir / "uit.DSS").string());
  ASSERT_EQ(defs.Tabellen.size(), 2u);
  EXPECT_EQ(defs.Tabellen[0].first, "TA");
  EXPECT_EQ(defs.Tabellen[0].second.Omschrijving, "");
  EXPECT_FALSE(defs.Tabellen[0].second.Genummerd);
  EXPECT_EQ(defs.Tabellen[1].first, "Tb");
  // The description is the rest of the line: the blanks around it and the carriage return go, the
  // double space inside it stays.
  EXPECT_EQ(defs.Tabellen[1].second.Omschrijving, "Omschrijving met  ruimte");
  EXPECT_EQ(defs.Tabellen[1].second.Rijen, 3);
  EXPECT_EQ(defs.Tabellen[1].second.Kolommen, 4);
  EXPECT_TRUE(defs.Tabellen[1].second.Genummerd);
  // The order is by byte value: 'A' (65) comes before '_' (95), so AA precedes A_1.
  EXPECT_EQ(defs.Variabelen, (std::vector<std::string>{"AA", "A_1", "ZZ"}));
}

// 300 does not fit in one byte and 70000 does not fit in 16 bits, so a value stored too narrowly
// would read back changed.
TEST(DssComp, LargeValuesUseTheWiderIntegerKinds) {
  auto bytes =
      dsscomp::Compile(dsscomp::ParseSource("TABEL T 70000 3 nee x\nTABEL U 300 300 nee y\n"));
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "t.DSS", bytes);
  auto defs = dzm::LeesUitvoerDefinities((dir / "t.DSS").string());
  EXPECT_EQ(defs.Tabellen.at(0).second.Rijen, 70000);
  EXPECT_EQ(defs.Tabellen.at(1).second.Kolommen, 300);
}

TEST(DssComp, FaultsNameTheirLine) {
  struct Case {
    const char* source;
    const char* start;
  } cases[] = {
      {"VAR A\nVAR A\n", "line 2: variable A defined twice"},
      {"TABEL T 1 1 nee\nTABEL T 1 1 nee\n", "line 2: table T defined twice"},
      {"TABEL T 0 1 nee\n", "line 1: rows must be"},
      {"TABEL T 1 x nee\n", "line 1: cells must be"},
      {"TABEL T 1 10000 nee\n", "line 1: cells must be"},
      {"TABEL T 99999 9999 nee\n",
       "line 1: table T has 999890001 cells (rows x cells), more than 250000"},
      {"TABEL A 25000 10 nee\nTABEL B 25000 10 nee\nTABEL C 25000 10 nee\n"
       "TABEL D 25000 10 nee\nTABEL E 1 1 nee\n",
       "line 5: the tables hold more than 1000000 cells together"},
      {"TABEL T 1 1 misschien\n", "line 1: numbered must be"},
      {"TABEL T 1\n", "line 1: cells must be"},
      {"VAR A-B\n", "line 1: name 'A-B'"},
      {"VAR\n", "line 1: name missing"},
      {"VAR A B\n", "line 1: text after"},
      {"\n\nTABLE T 1 1 nee\n", "line 3: unknown keyword"},
      {"TABEL T 1 1 nee \xE2\x82\n", "line 1: "},
  };
  for (const auto& c : cases) {
    try {
      dsscomp::ParseSource(c.source);
      // Reached only when the source was accepted; the loop still goes on to the remaining cases.
      ADD_FAILURE() << c.source;
    } catch (const rtl::Exception& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the rest of the message is free.
      EXPECT_EQ(e.Message().rfind(c.start, 0), 0u) << e.Message();
    }
  }
}

}  // namespace
