// The identities the tables of every reviewed output set must satisfy, and the output
// definitions against what the writer wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "base/rtl/textfile.h"
#include "model/output/uitvoer_definities.h"
#include "model/output_sample_util.h"

namespace {

namespace fs = std::filesystem;
using outputtest::Number;
using outputtest::OutputSet;
using outputtest::Table;

const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";

struct Kept {
  const char* name;
  // Rows of TABSALDOROSE whose price is a mean over several feeds of a kind, weighted by their
  // DS: there quantity x price is only near the amount.
  std::set<int> gemiddeldePrijs;
};
const Kept kKept[] = {
    {"starter_economie", {}},    {"starter_voeding", {}},      {"nuka_capaciteit", {}},
    {"nuka_voerschema", {8, 9}}, {"nuka_rantsoen", {7, 8, 9}},
};

OutputSet Load(const char* name) {
  return outputtest::Parse(rtl::ReadFileBytes((kSamples / (std::string(name) + ".qdm")).string()));
}

// Cell of a row (row 1-based as the table numbers it).
const std::string& Cell(const Table& t, int row, size_t cell) {
  static const std::string none;
  if (row < 1 || row > static_cast<int>(t.rows.size()) || cell >= t.rows[row - 1].size()) {
    ADD_FAILURE() << "no cell " << row << "," << cell;
    return none;
  }
  return t.rows[row - 1][cell];
}
double Num(const Table& t, int row, size_t cell) {
  const std::string& c = Cell(t, row, cell);
  return c.empty() ? 0 : Number(c);
}

// Two figures of a table written as singles with six decimals.
void ExpectSame(double a, double b, const std::string& what) {
  EXPECT_NEAR(a, b, 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)})) << what;
}

// Half the last unit of a quantity text ("*    12.5" is 12.45..12.55); 0 for a plain number.
double HalfUnit(const std::string& cell) {
  if (cell.empty() || cell[0] != '*') return 5e-7;
  const size_t dot = cell.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(cell.size() - dot - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

TEST(OutputIdentities, BalancePerCalf) {
  for (const Kept& k : kKept) {
    SCOPED_TRACE(k.name);
    const OutputSet set = Load(k.name);
    ASSERT_TRUE(set.tables.count("TABSALDOROSE"));
    const Table& t = set.tables.at("TABSALDOROSE");
    auto bedrag = [&](int row) { return Num(t, row, 5); };
    ExpectSame(bedrag(1), bedrag(2) + bedrag(3), "row 1 = rows 2 + 3");
    ExpectSame(bedrag(5), bedrag(6) + bedrag(7) + bedrag(8) + bedrag(9), "row 5 = rows 6..9");
    ExpectSame(bedrag(10), bedrag(1) - bedrag(4) - bedrag(5), "row 10 = row 1 - 4 - 5");
    ExpectSame(bedrag(21), bedrag(4) + bedrag(5), "row 21 = rows 4 + 5");

    // Quantity x price = amount, prices per 100 kg and percentages scaled.
    const struct {
      int row;
      double scale;
    } products[] = {{2, 1},  {3, 1},  {4, 1},     {6, 1},  {7, 0.01},  {8, 0.01}, {9, 1},
                    {12, 1}, {13, 1}, {14, 0.01}, {16, 1}, {17, 0.01}, {19, 1},   {20, 1}};
    for (const auto& p : products) {
      if (k.gemiddeldePrijs.count(p.row)) continue;
      const std::string& qc = Cell(t, p.row, 1);
      if (qc.empty()) continue;  // a row the calf type does not have
      const double q = Number(qc), dq = HalfUnit(qc);
      const double pr = Number(Cell(t, p.row, 3)), dp = HalfUnit(Cell(t, p.row, 3));
      const double a = bedrag(p.row);
      const double tol =
          (dq * std::fabs(pr) + dp * std::fabs(q) + dq * dp) * p.scale + 1e-5 * std::fabs(a) + 1e-4;
      EXPECT_NEAR(q * pr * p.scale, a, tol) << "row " << p.row;
    }
  }
}

// The milk-powder price of the prices table is the balance's, per kg, whatever unit it was
// entered in (nuka_voerschema prices it per 100 kg, the other young-calf plans per kg).
TEST(OutputIdentities, MilkPowderPricePerKgAsInTheBalance) {
  int gezien = 0;
  for (const Kept& k : kKept) {
    SCOPED_TRACE(k.name);
    const OutputSet set = Load(k.name);
    const Table& prijzen = set.tables.at("TABRPRIJS");
    const Table& saldo = set.tables.at("TABSALDOROSE");
    if (Cell(saldo, 6, 1).empty()) {
      EXPECT_TRUE(Cell(prijzen, 3, 1).empty());  // no milk powder for older calves
      continue;
    }
    ExpectSame(Num(prijzen, 3, 1), Num(saldo, 6, 3), "milk powder per kg");
    ++gezien;
  }
  EXPECT_EQ(gezien, 3);
}

TEST(OutputIdentities, FarmBudget) {
  for (const Kept& k : kKept) {
    SCOPED_TRACE(k.name);
    const OutputSet set = Load(k.name);
    const Table& t = set.tables.at("TABBEGROTINGR");
    auto r = [&](int row) { return Num(t, row, 1); };
    ExpectSame(r(9), r(1) - r(2), "row 9 = row 1 - row 2");
    ExpectSame(r(2), r(3) + r(4) + r(5) + r(6) + r(7) + r(8), "row 2 = rows 3..8");
    ExpectSame(r(11), r(9) + r(10), "row 11 = row 9 + row 10");
  }
}

TEST(OutputIdentities, CalvesDeliveredPerYear) {
  for (const Kept& k : kKept) {
    SCOPED_TRACE(k.name);
    const OutputSet set = Load(k.name);
    const Table& inv = set.tables.at("TABINVROSE");
    const double perPlaats = Num(inv, 7, 1) * (1 - Num(inv, 10, 1) / 100);
    ExpectSame(Number(set.variables.at("NROSEAFL")),
               perPlaats * Number(set.variables.at("NROSEPLAATS")), "NROSEAFL");
    ExpectSame(Number(set.variables.at("NROSEAFL")),
               Num(inv, 9, 1) * Number(set.variables.at("NROSE")), "delivered per calf present");
  }
}

TEST(OutputIdentities, FeedUseAndEconomics) {
  for (const Kept& k : kKept) {
    SCOPED_TRACE(k.name);
    const OutputSet set = Load(k.name);
    const Table& voer = set.tables.at("TABVOEVOER");
    const Table& ecn = set.tables.at("TABVOEECN");
    if (Cell(voer, 20, 0).empty()) continue;  // no feeding calculated
    const double perAanwezig = Num(set.tables.at("TABINVROSE"), 9, 1);
    const double aanwezig = Number(set.variables.at("NROSE"));
    double som[7] = {};
    int feeds = 0;
    for (int row = 2; row <= 19; ++row) {
      if (Cell(voer, row, 0).empty()) {
        EXPECT_TRUE(Cell(ecn, row, 0).empty()) << row;
        continue;
      }
      ASSERT_EQ(row, feeds + 2) << "rows from 2 on without gaps";
      ++feeds;
      ExpectSame(Num(voer, row, 4), Num(voer, row, 1) + Num(voer, row, 2) + Num(voer, row, 3),
                 "phase 3 = phases 0 + 1 + 2, row " + std::to_string(row));
      for (size_t c = 1; c <= 6; ++c) som[c] += Num(voer, row, c);
      EXPECT_EQ(Cell(ecn, row, 0), Cell(voer, row, 0));
      ExpectSame(Num(ecn, row, 1), Num(voer, row, 5), "purchase");
      ExpectSame(Num(ecn, row, 2), Num(voer, row, 6), "costs");
      ExpectSame(Num(ecn, row, 3), Num(ecn, row, 2) * perAanwezig, "per calf present");
      ExpectSame(Num(ecn, row, 4), Num(ecn, row, 3) * aanwezig, "per year");
    }
    EXPECT_GT(feeds, 0);
    EXPECT_EQ(Cell(voer, 20, 0), "Totaal");
    for (size_t c = 1; c <= 6; ++c)
      ExpectSame(Num(voer, 20, c), som[c], "row 20 column " + std::to_string(c));
    ExpectSame(Num(ecn, 20, 3), Num(ecn, 20, 2) * perAanwezig, "total per calf present");
    // The feed costs of the balance are the purchase costs of the feeding.
    ExpectSame(Num(set.tables.at("TABSALDOROSE"), 5, 5), Num(voer, 20, 6), "feed costs");
  }
}

// Every table and variable of the output definitions, with its size, against what the writer
// wrote in the reviewed output sets.
TEST(OutputDefinitions, MatchWhatTheWriterWrites) {
  const auto defs = dzm::LeesUitvoerDefinities(std::string(MARBO_BIN_DIR) + "/dzm.DSS");
  auto upper = [](const std::string& n) {
    return std::none_of(n.begin(), n.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  for (size_t i = 0; i < defs.Tabellen.size(); ++i) {
    const auto& [name, def] = defs.Tabellen[i];
    EXPECT_TRUE(upper(name)) << name;
    if (i > 0) EXPECT_LT(defs.Tabellen[i - 1].first, name);
    EXPECT_NE(name, "TABPLANNEN");
    const auto keys = outputtest::SplitTabs(def.Omschrijving);
    EXPECT_EQ(static_cast<int>(keys.size()), def.Kolommen) << name << ": a key for every cell";
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "ITEM"), 1) << name;
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << name;
  }
  for (size_t i = 0; i < defs.Variabelen.size(); ++i) {
    EXPECT_TRUE(upper(defs.Variabelen[i])) << defs.Variabelen[i];
    if (i > 0) EXPECT_LT(defs.Variabelen[i - 1], defs.Variabelen[i]);
  }

  std::set<std::string> written;
  for (const Kept& k : kKept) {
    SCOPED_TRACE(k.name);
    const OutputSet set = Load(k.name);
    for (const auto& [name, value] : set.variables) {
      EXPECT_TRUE(std::count(defs.Variabelen.begin(), defs.Variabelen.end(), name)) << name;
      written.insert(name);
    }
    for (const auto& [name, table] : set.tables) {
      auto def = std::find_if(defs.Tabellen.begin(), defs.Tabellen.end(),
                              [&](const auto& t) { return t.first == name; });
      ASSERT_NE(def, defs.Tabellen.end()) << name;
      const dzm::TTabDef& d = def->second;
      EXPECT_EQ(table.description, d.Omschrijving) << name;
      ASSERT_EQ(static_cast<int>(table.rows.size()), d.Rijen) << name;
      bool any = false;
      for (int r = 0; r < d.Rijen; ++r) {
        const auto& cells = table.rows[r];
        EXPECT_EQ(static_cast<int>(cells.size()), d.Kolommen) << name << " row " << r + 1;
        if (d.Genummerd) EXPECT_EQ(cells[0], std::to_string(r + 1)) << name;
        for (size_t c = 1; c < cells.size(); ++c) any = any || !cells[c].empty();
      }
      if (any) written.insert(name);
    }
  }
  // Every definition is used by some sample.
  for (const auto& [name, def] : defs.Tabellen) EXPECT_TRUE(written.count(name)) << name;
  for (const auto& name : defs.Variabelen) EXPECT_TRUE(written.count(name)) << name;
}

}  // namespace
