// The shipped lookup database, as the build put it in the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "input/engine/lookup_database.h"

namespace {

using input::DbTable;
using input::DbValue;
using input::LookupDatabase;

// Each test reads a table whole or runs a parameterised query, then holds the result against
// literal values or the sample jobs. The fixture object is built anew for each test, so each opens
// the database itself and no state passes between them.
class VimanoTest : public ::testing::Test {
 protected:
  LookupDatabase db_{MARBO_BIN_DIR "/vimano.sqlite"};

  // Gives one field's text per record, in record order, so comparing the result also checks the
  // number of rows and their order. An unknown field fails the expectation but yields empty
  // strings, so index -1 is not used and the test runs on.
  std::vector<std::string> Column(const DbTable& t, const char* field) {
    int i = t.FieldIndex(field);
    EXPECT_GE(i, 0) << field;
    std::vector<std::string> values;
    for (const auto& r : t.records) values.push_back(i < 0 ? "" : r[i].AsText());
    return values;
  }
};

TEST_F(VimanoTest, FeedsOfTheFactSheet) {
  DbTable t = db_.ReadTable("voeders");
  EXPECT_EQ(Column(t, "naam"),
            (std::vector<std::string>{"MELKPOEDER", "OPFOKKORREL", "STARTBROK", "AFMESTBROK",
                                      "MAISMEEL", "GERST", "SOJASCHROOT", "CCM", "SNIJMAIS",
                                      "BIERBOSTEL", "PERSPULP", "TARWESTRO"}));
  EXPECT_EQ(Column(t, "soort"),
            (std::vector<std::string>{"M", "K", "K", "K", "G", "G", "G", "G", "P", "P", "P", "P"}));
  // Text comes back in a single-byte encoding: \xE9 is one byte, not a UTF-8 pair.
  EXPECT_EQ(Column(t, "omschrijving")[2], "Ros\xE9 startbrok");
  EXPECT_EQ(Column(t, "omschrijving")[8], "Snijma\xEFskuil");
  for (const char* field : {"ds", "vevi", "dve", "oeb", "re", "zetm", "ca", "p", "cons", "prijs"}) {
    int i = t.FieldIndex(field);
    ASSERT_GE(i, 0) << field;
    EXPECT_TRUE(t.fields[i].IsNumeric()) << field;
  }
  for (const std::string& unit : Column(t, "eenheidprijs"))
    EXPECT_TRUE(unit == "kg" || unit == "100kg" || unit == "ton") << unit;

  // Compared text ignores letter case, in queries as in table lookups.
  auto rows = db_.Query("SELECT naam, eenheidgehalte FROM voeders WHERE omschrijving = :V1",
                        {DbValue::Text("ROS\xE9 STARTBROK")});
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0][0].AsText(), "STARTBROK");
  // Lower-case "k" must find the three rows stored with "K".
  rows = db_.Query("SELECT naam FROM voeders WHERE soort = :V1", {DbValue::Text("k")});
  EXPECT_EQ(rows.rows.size(), 3u);
}

// The reviewed sample jobs take their feed contents from the same fact sheet: every feed they
// give per kg DS holds the database's figures.
TEST_F(VimanoTest, SampleJobsAgreeWithTheFeeds) {
  DbTable t = db_.ReadTable("voeders");
  // The order matters: position k pairs with job item 1.(k+1), so "ds" is held against 1.1 and "p"
  // against 1.8.
  const char* fields[] = {"ds", "vevi", "dve", "oeb", "re", "zetm", "ca", "p"};
  int checked = 0;
  std::filesystem::path samples = MARBO_SOURCE_DIR "/tests/model/samples";
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".job") continue;
    // Slot "a.b" -> item "c.d" -> value.
    std::map<std::string, std::map<std::string, std::string>> slots;
    for (const std::string& line : rtl::ReadTextLines(entry.path().string())) {
      // The prefix with its tab is 8 characters long, so the number starts at index 8.
      if (line.rfind("VOEKWAL\t", 0) != 0) continue;
      size_t tab = line.find('\t', 8);
      std::string number = line.substr(8, tab - 8);
      size_t dot = number.find('.', number.find('.') + 1);
      slots[number.substr(0, dot)][number.substr(dot + 1)] = line.substr(tab + 1);
    }
    for (auto& [slot, items] : slots) {
      // Indexing adds an empty string for an absent item, so a slot without 99.4 is skipped too.
      if (items["99.4"] != "kgds") continue;
      std::string where = entry.path().filename().string() + " " + slot;
      int row = -1;
      // Unlike the queries, this comparison is case-sensitive. Without a match row stays -1, and
      // the assertion below ends the test before it is used as an index.
      for (size_t r = 0; r < t.records.size(); ++r)
        if (t.records[r][t.FieldIndex("naam")].AsText() == items["99.1"]) row = static_cast<int>(r);
      ASSERT_GE(row, 0) << where;
      for (int k = 0; k < 8; ++k)
        EXPECT_DOUBLE_EQ(t.records[row][t.FieldIndex(fields[k])].AsFloat(),
                         rtl::StrToFloat(items["1." + std::to_string(k + 1)]))
            << where << " " << fields[k];
      EXPECT_DOUBLE_EQ(t.records[row][t.FieldIndex("cons")].AsFloat(),
                       rtl::StrToFloat(items["2.1"]))
          << where;
      ++checked;
    }
  }
  // Without this count the test would also pass if no slot had been compared.
  EXPECT_GT(checked, 20);
}

TEST_F(VimanoTest, CalfTypesRegionsAndCurrencies) {
  DbTable kalf = db_.ReadTable("kalftypen");
  EXPECT_EQ(Column(kalf, "soort"), (std::vector<std::string>{"NUKA", "STARTER"}));
  EXPECT_TRUE(kalf.fields[kalf.FieldIndex("leeftijd")].IsInteger());
  EXPECT_EQ(Column(kalf, "gewicht"), (std::vector<std::string>{"47", "100"}));
  EXPECT_EQ(Column(kalf, "prijs"), (std::vector<std::string>{"120", "290"}));

  DbTable regios = db_.ReadTable("regios");
  EXPECT_EQ(Column(regios, "code"), (std::vector<std::string>{"NL", "NW", "ZN"}));

  // A default price in guilders, with the feed and the currency as parameters.
  auto rows = db_.Query(
      "SELECT v.prijs * k.koers FROM voeders v, valuta k WHERE v.naam = :V1 AND k.code = :V2",
      {DbValue::Text("afmestbrok"), DbValue::Text("GLD")});
  // Both conditions together narrow the cross join to one row; the assertion guards the index
  // below.
  ASSERT_EQ(rows.rows.size(), 1u);
  // The feed's price of 24 times the guilder rate, 52.88904.
  EXPECT_DOUBLE_EQ(rows.rows[0][0].AsFloat(), 24 * 2.20371);
  DbTable valuta = db_.ReadTable("valuta");
  // The codes are stored in lower case, so the query with "GLD" above also relies on case being
  // ignored.
  EXPECT_EQ(Column(valuta, "code"), (std::vector<std::string>{"eur", "gld"}));
  EXPECT_EQ(Column(valuta, "koers"), (std::vector<std::string>{"1", "2.20371"}));
}

}  // namespace
