// The readers that take a variable or a table column out of an output set, and the chart figures
// made from them: on small hand-made sets and on the reviewed sample output sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/rtl/numbers.h"
#include "model/model_test_util.h"
#include "model/output/alg_graf.h"
#include "model/output/graf_dzm_plannen.h"
#include "model/output/graf_voe_plannen.h"
#include "model/output_sample_util.h"
#include "support/test_util.h"

namespace {

namespace fs = std::filesystem;
using modeltest::CrLf;

// The samples are read straight from the source tree, so tests may open them but must write their
// own sets in the work folder.
const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";

std::string Sample(const char* naam) { return (kSamples / (std::string(naam) + ".qdm")).string(); }

// Each test gets a fresh work folder, and the inherited scripted message service records the boxes
// the readers show, so a test can check both the result and whether something was reported.
class ChartReaderTest : public modeltest::ProgramFolderTest {
 protected:
  // Each call writes the same set.qdm, so a later call replaces the earlier set and an earlier
  // path then leads to the new content. Read a set before making the next one, or write a second
  // file under its own name as BudgetPlansTakeTheirRows does.
  std::string Set(const std::string& bytes) {
    const fs::path pad = work_ / "set.qdm";
    testutil::WriteBytes(pad, bytes);
    return pad.string();
  }
};

TEST_F(ChartReaderTest, VariableIsMatchedWithoutCaseAndComesBackUpperCase) {
  // Each line is a trap: NAAMSETX only begins with the wanted name, the cell after the second tab
  // is not part of the value, and the second NAAMSET loses to the first. OMSCHR shows that a value
  // may also run to the end of its line.
  const std::string set =
      Set(CrLf({"(--- DZM-NUKA ---)", "NAAMSETX\tfout", "NaamSet\tMijn plan\tnog",
                "NAAMSET\ttweede", "OMSCHR\tZonder tweede tab"}));
  // The old text shows that the reader replaces what the caller had, also when the variable is not
  // found.
  std::string waarde = "oud";
  dzm::LeesUitvoerVariabele(set, waarde, "naamset");
  EXPECT_EQ(waarde, "MIJN PLAN");
  dzm::LeesUitvoerVariabele(set, waarde, "OMSCHR");
  EXPECT_EQ(waarde, "ZONDER TWEEDE TAB");
  // An absent variable in an existing set gives an empty text without a box; only an absent file
  // is reported.
  dzm::LeesUitvoerVariabele(set, waarde, "VALUTA");
  EXPECT_EQ(waarde, "");
  EXPECT_TRUE(messages_->Records().empty());
}

TEST_F(ChartReaderTest, ColumnRunsToTheClosingLine) {
  // TABA is the beginning of TABAB, which stands first and must not be taken for it.
  const std::string set =
      Set(CrLf({"(TABAB", "ITEM\tX\tY", "1\tab1\tab2", ")TABAB", "(TABA", "ITEM\tX\tY", "1\tx1\ty1",
                "2\tx2", "3\tx3\ty3", ")TABA", "(TABC", "ITEM\tZ", "1\tz", ")TABC"}));
  struct Case {
    const char* tabel;
    const char* kolom;
    std::vector<std::string> lijst;
  };
  // The closing line is read as one more row, so a found column gives one entry more than the
  // table has rows. For X that line has no second cell and adds "", while for ITEM its first cell
  // is the text ")TABA" itself. Callers have to allow for this extra entry.
  const Case cases[] = {
      {"taba", "x", {"x1", "x2", "x3", ""}},
      {"TABA", "Y", {"y1", "", "y3", ""}},  // the last column; row 2 lacks it
      {"TABA", "ITEM", {"1", "2", "3", ")TABA"}},
      {"TABA", "Q", {}},  // no such column: nothing, reading stops at the table
      {"TABD", "X", {}},  // no such table
      {"TABAB", "Y", {"ab2", ""}},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that the cases expecting an empty list prove that the reader clears it.
    std::vector<std::string> lijst{"oud"};
    dzm::LeesUitvoerKolom(set, lijst, c.tabel, c.kolom);
    EXPECT_EQ(lijst, c.lijst) << c.tabel << " " << c.kolom;
  }
}

TEST_F(ChartReaderTest, MissingSetIsReportedAndGivesNothing) {
  const std::string set = (work_ / "weg.qdm").string();
  std::string waarde = "oud";
  dzm::LeesUitvoerVariabele(set, waarde, "NAAMSET");
  std::vector<std::string> lijst{"oud"};
  dzm::LeesUitvoerKolom(set, lijst, "TABVOEDAG", "GEW");
  EXPECT_EQ(waarde, "");
  EXPECT_TRUE(lijst.empty());
  // One box for each of the two calls: the readers report on their own and do not remember that
  // the file was already found missing.
  ASSERT_EQ(messages_->Records().size(), 2u);
  for (const auto& r : messages_->Records()) {
    EXPECT_EQ(r.request.text, "Uitvoerfile niet gevonden :" + set);
    EXPECT_EQ(r.request.kind, rtl::mtError);
    EXPECT_EQ(r.request.buttons, rtl::TMsgDlgButtons(rtl::mbOK));
  }
}

// The feeding plans against the day table of the reviewed output sets.
TEST_F(ChartReaderTest, FeedingPlansFollowTheDayTable) {
  for (const char* naam : {"nuka_rantsoen", "nuka_capaciteit", "starter_voeding"}) {
    SCOPED_TRACE(naam);
    // The set is parsed a second time by the test's own parser, which serves as the reference for
    // what the plan reader made of the same file.
    const outputtest::OutputSet set = outputtest::Parse(testutil::ReadBytes(Sample(naam)));
    auto plannen = dzm::grafvoe::LeesPlannen({Sample(naam)});
    ASSERT_EQ(plannen.size(), 1u);
    const dzm::grafvoe::TPlan& plan = *plannen[0];
    std::string naamset = set.variables.at("NAAMSET");
    for (char& c : naamset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(plan.Naam, naamset);

    // Contents are stored per thousand, so 960 becomes 0.96. A variable the set lacks counts as 0,
    // which makes the expected intake 0 as well.
    auto gehalte = [&](const char* var) {
      auto it = set.variables.find(var);
      return it == set.variables.end() ? 0.0 : outputtest::Number(it->second) / 1000;
    };
    const double mp = gehalte("DSGEHMP");
    // Indexed by the day's Soort: 1 rearing, 2 growing, 3 finishing. Entry 0 makes the expected
    // concentrate 0 for a day whose Soort is 0.
    const double kv[4] = {0, gehalte("DSGEHKVOPFOK"), gehalte("DSGEHKVGROEI"),
                          gehalte("DSGEHKVAFMEST")};
    EXPECT_FLOAT_EQ(plan.DsGehalte[0], mp);

    const outputtest::Table& alg = set.tables.at("TABVOEALG");
    // The third row's fifth cell holds the length in weeks; the plan keeps it in whole days.
    const int mestduur =
        static_cast<int>(std::lround(outputtest::Number(alg.rows.at(2).at(4)) * 7));
    EXPECT_EQ(plan.MestDuur, mestduur);

    const outputtest::Table& dagen = set.tables.at("TABVOEDAG");
    const std::vector<std::string> kop = outputtest::SplitTabs(dagen.description);
    // Columns are found by their key, not by a fixed position. An unknown key gives the number of
    // keys, and rij.at then throws for a row with no more cells than that, instead of comparing a
    // wrong cell.
    auto kolom = [&](const char* kolomNaam) {
      return static_cast<size_t>(std::find(kop.begin(), kop.end(), kolomNaam) - kop.begin());
    };
    // Must stop the test here, because the loop below indexes the rows up to 350.
    ASSERT_EQ(dagen.rows.size(), 350u);
    for (size_t d = 0; d < 350; ++d) {
      const auto& rij = dagen.rows[d];
      const dzm::grafvoe::TDag& dag = plan.Dagen[d];
      auto getal = [&](const char* k) { return outputtest::Number(rij.at(kolom(k))); };
      // Stops at the first wrong age: once the days are shifted, the comparisons after it would
      // only repeat the same error.
      ASSERT_EQ(dag.LFT, static_cast<int>(getal("LFT"))) << d;
      EXPECT_EQ(dag.FASE, rij.at(kolom("FASE")));
      EXPECT_FLOAT_EQ(dag.GEW, getal("GEW"));
      EXPECT_FLOAT_EQ(dag.GR, getal("GR"));
      EXPECT_FLOAT_EQ(dag.OPNDS, getal("OPNDS"));
      EXPECT_FLOAT_EQ(dag.OPNPR, getal("OPNPR"));
      EXPECT_FLOAT_EQ(dag.OPNVEVI, getal("OPNVEVI"));
      EXPECT_FLOAT_EQ(dag.VCVEVI, getal("VCVEVI"));
      EXPECT_FLOAT_EQ(dag.VCVEVICUM, getal("VCVEVICUM"));
      // The table gives the intake as product and the plan as dry matter, hence the factor. The
      // tolerance is absolute because the product is worked out here in double and in the plan
      // stored as a rounded figure.
      EXPECT_NEAR(dag.OPNMP, getal("OPNMP") * mp, 1e-5);
      EXPECT_NEAR(dag.OPNKV, getal("OPNKV") * kv[dag.Soort], 1e-5);
    }
    EXPECT_EQ(plan.EindLeeftijd, plan.Dagen[0].LFT + mestduur);
  }
}

TEST_F(ChartReaderTest, ConcentrateTakesTheContentOfTheDaysOwnPhase) {
  // Rearing, growing, then a day without phase text (it keeps "Groei"), then finishing.
  std::vector<std::string> regels{"(--- DZM-NUKA-UITBETSYS ---)",
                                  "(--- VOED ---)",
                                  "NAAMSET\tp",
                                  "DSGEHMP\t960",
                                  "DSGEHKVOPFOK\t800",
                                  "DSGEHKVGROEI\t500",
                                  "DSGEHKVAFMEST\t250",
                                  "(TABVOEALG",
                                  "ITEM\tTOTAAL",
                                  "\t1",
                                  "\t4",
                                  "\t0.5",
                                  ")TABVOEALG",
                                  "(TABVOEDAG",
                                  "ITEM\tLFT\tFASE\tOPNMP\tOPNKV"};
  const char* fasen[] = {"Opfok", "Groei", "", "Afmesten"};
  // Ages 10 to 13 with the same intake each day, so that only the phase can make the concentrate
  // figures differ.
  for (int d = 0; d < 4; ++d)
    regels.push_back(std::to_string(d + 1) + "\t" + std::to_string(10 + d) + "\t" + fasen[d] +
                     "\t1\t2");
  regels.push_back(")TABVOEDAG");
  std::string bytes;
  for (const std::string& r : regels) bytes += r + "\r\n";
  auto plannen = dzm::grafvoe::LeesPlannen({Set(bytes)});
  // The concentrate is 2 each day: 2 x 0.8 = 1.6 in rearing, 2 x 0.5 = 1.0 in growing and on the
  // day without text, 2 x 0.25 = 0.5 in finishing. Milk powder has one content for all phases: 1 x
  // 0.96.
  const auto& dagen = plannen.at(0)->Dagen;
  EXPECT_FLOAT_EQ(dagen[0].OPNKV, 1.6f);
  EXPECT_FLOAT_EQ(dagen[1].OPNKV, 1.0f);
  EXPECT_FLOAT_EQ(dagen[2].OPNKV, 1.0f);
  EXPECT_FLOAT_EQ(dagen[3].OPNKV, 0.5f);
  EXPECT_FLOAT_EQ(dagen[3].OPNMP, 0.96f);
  EXPECT_EQ(dagen[4].LFT, 0);          // no data: zero
  EXPECT_EQ(plannen[0]->MestDuur, 4);  // 0.5 weeks x 7 = 3.5, to even
  // The first day's age plus the length: 10 + 4.
  EXPECT_EQ(plannen[0]->EindLeeftijd, 14);
}

TEST_F(ChartReaderTest, FeedingPlanFailsOnShortOrBrokenTables) {
  // The length stands in the third row of TABVOEALG, which is absent here, as is the whole day
  // table.
  const std::string kort = Set(CrLf({"(--- DZM-NUKA-UITBETSYS ---)", "(--- VOED ---)", "(TABVOEALG",
                                     "ITEM\tTOTAAL", "\t1", "\t2", ")TABVOEALG"}));
  EXPECT_ANY_THROW(dzm::grafvoe::LeesPlannen({kort}));
  const std::string tekst = Set(
      CrLf({"(--- DEEL-VOED ---)", "(--- VOED ---)", "(TABVOEALG", "ITEM\tTOTAAL", "\t1", "\t2",
            "\t3", ")TABVOEALG", "(TABVOEDAG", "ITEM\tLFT\tGEW", "1\t10\tzwaar", ")TABVOEDAG"}));
  // A damaged set says which file, where and what, in Dutch.
  try {
    // Caught by hand because the text of the error is compared too, which EXPECT_ANY_THROW cannot
    // do. ADD_FAILURE covers the case that nothing is thrown.
    dzm::grafvoe::LeesPlannen({tekst});
    ADD_FAILURE() << "geen fout";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Uitvoerset " + tekst +
                  " is beschadigd: TABVOEDAG, kolom GEW, rij 1: 'zwaar' is geen getal");
  }
  // The bad cell is in the middle row, which pins the row number in the message as counted from 1.
  // An age must be a whole number, so its message differs from that for a weight.
  const std::string leeftijd = Set(CrLf(
      {"(--- DEEL-VOED ---)", "(--- VOED ---)", "(TABVOEALG", "ITEM\tTOTAAL", "\t1", "\t2", "\t3",
       ")TABVOEALG", "(TABVOEDAG", "ITEM\tLFT", "1\t10", "2\tx", "3\t12", ")TABVOEDAG"}));
  try {
    dzm::grafvoe::LeesPlannen({leeftijd});
    ADD_FAILURE() << "geen fout";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Uitvoerset " + leeftijd +
                                         " is beschadigd: TABVOEDAG, kolom LFT, rij 2: 'x' is geen "
                                         "geheel getal");
  }
  // A missing file is an error for the feeding plans, whereas the budget reader answers with a
  // plan without a name.
  EXPECT_ANY_THROW(dzm::grafvoe::LeesPlannen({(work_ / "weg.qdm").string()}));
  // A length or an age that no day count holds.
  for (const char* weken : {"1e10", "-1e10", "1e300", "1"}) {
    // The first three lengths are already too large once multiplied by 7: 1e10 weeks is 7e10 days.
    // With "1" the length is a harmless 7 days, but the first day's age is the largest 32-bit
    // integer, so the end age 2147483647 + 7 does not fit.
    const std::string groot =
        Set(CrLf({"(--- DEEL-VOED ---)", "(--- VOED ---)", "(TABVOEALG", "ITEM\tTOTAAL", "\t1",
                  "\t2", std::string("\t") + weken, ")TABVOEALG", "(TABVOEDAG", "ITEM\tLFT",
                  "1\t2147483647", ")TABVOEDAG"}));
    EXPECT_ANY_THROW(dzm::grafvoe::LeesPlannen({groot})) << weken;
  }
}

TEST_F(ChartReaderTest, SetWithoutFeedingPartIsAPlanWithItsNameOnly) {
  // Economics only: empty cells in TABVOEALG and no TABVOEDAG.
  auto plannen = dzm::grafvoe::LeesPlannen({Sample("starter_economie"), Sample("nuka_capaciteit")});
  // Plans come back in the order of the paths, and a set without feeding keeps its place without
  // disturbing the one after it.
  ASSERT_EQ(plannen.size(), 2u);
  const dzm::grafvoe::TPlan& plan = *plannen[0];
  EXPECT_EQ(plan.Naam, "STARTER_ECONOMIE");
  EXPECT_FALSE(plan.Voeding);
  EXPECT_EQ(plan.MestDuur, 0);
  EXPECT_EQ(plan.EindLeeftijd, 0);
  for (const auto& dag : plan.Dagen) {
    EXPECT_EQ(dag.LFT, 0);
    EXPECT_EQ(dag.GEW, 0);
  }
  EXPECT_TRUE(plannen[1]->Voeding);
  EXPECT_GT(plannen[1]->MestDuur, 0);
}

TEST(ChartAxes, RangesOfTheFeedingCharts) {
  using dzm::grafvoe::TPlan;
  std::vector<std::unique_ptr<TPlan>> plannen;
  plannen.push_back(std::make_unique<TPlan>());
  plannen.push_back(std::make_unique<TPlan>());
  // All zero: the axes run from 0 to 0.
  EXPECT_EQ(dzm::grafvoe::LinkerAs(plannen, 1).Maximum, 0);
  EXPECT_EQ(dzm::grafvoe::LinkerAs(plannen, 1).Minimum, 0);
  // The highest weight is in one plan and the ages are in the other, so the axes are right only if
  // they look at all plans and not just the first.
  plannen[0]->Dagen[5].GEW = 230;
  plannen[1]->Dagen[0].LFT = 15;
  plannen[1]->Dagen[1].LFT = 180;
  auto gewicht = dzm::grafvoe::LinkerAs(plannen, 1);
  EXPECT_EQ(gewicht.Minimum, 0);
  EXPECT_EQ(gewicht.Maximum, 250);
  auto leeftijd = dzm::grafvoe::OnderAs(plannen);
  EXPECT_EQ(leeftijd.Minimum, 0);
  EXPECT_EQ(leeftijd.Maximum, 190);
  // An age beyond the chart's limit does not stretch the axis: it ends at 400, not past 455.
  plannen[1]->Dagen[2].LFT = 455;
  EXPECT_EQ(dzm::grafvoe::OnderAs(plannen).Maximum, 400);
  // A negative value lies two steps further down: -0.5 / 1 truncates to 0, less 2.
  plannen[0]->Dagen[3].VCVEVI = -0.5f;
  EXPECT_EQ(dzm::grafvoe::LinkerAs(plannen, 5).Minimum, -2);
  // Kind 3 scales on the whole dry-matter intake.
  plannen[0]->Dagen[3].OPNDS = 2.2f;
  // Larger than the dry-matter intake of the same day on purpose: were the concentrate counted,
  // the axis would have to reach 9 instead of 3.
  plannen[0]->Dagen[3].OPNKV = 9;
  EXPECT_EQ(dzm::grafvoe::LinkerAs(plannen, 3).Maximum, 3);
}

TEST(ChartAxes, KindNamesAndColours) {
  // The name must match exactly, case included, unlike the variable names of a set. 0 means no
  // chart, which is also the answer for the prompt line of the list.
  EXPECT_EQ(dzm::grafvoe::SoortVanNaam("Opname VEVI"), 4);
  EXPECT_EQ(dzm::grafvoe::SoortVanNaam("opname vevi"), 0);
  EXPECT_EQ(dzm::grafvoe::SoortVanNaam("Kies een grafiek -->"), 0);
  EXPECT_EQ(dzm::grafvoe::SerieKleur(1), 0x800000);
  EXPECT_EQ(dzm::grafvoe::SerieKleur(3), 0xA6CAF0);
  EXPECT_EQ(dzm::grafvoe::SerieKleur(4), 14030928);
}

// A pig farm's output set, as the budget charts read it.
std::string VarkensSet(const std::string& naam, const std::string& opties) {
  // The options go into the heading line only; all four tables are written whatever they are. A
  // test can thus show that the heading, not the presence of a table, decides what is read.
  std::vector<std::string> r{"(--- DZM-" + opties + " ---)", "NAAMSET\t" + naam};
  // Writes one table in the form the column reader expects: opening line, keys, rows numbered from
  // 1, closing line. The value at index i therefore stands in row i + 1.
  auto tabel = [&](const char* t, const char* kolom, const std::vector<std::string>& waarden) {
    r.push_back(std::string("(") + t);
    r.push_back(std::string("ITEM\t") + kolom);
    for (size_t i = 0; i < waarden.size(); ++i)
      r.push_back(std::to_string(i + 1) + "\t" + waarden[i]);
    r.push_back(std::string(")") + t);
  };
  // Rows named in the comments are the ones read.
  tabel("TABSALDOZEUG", "BEDRAG",
        {"2400", "0", "0", "0", "150", "0", "0", "0", "0", "0", "0", "0", "900"});  // 0, 4, 12
  tabel("TABKOSTPRIJSBIG", "BIG",
        {"60", "10", "8", "0", "20", "5", "0", "3"});  // 0 total; 1, 2, 4, 5, 7
  tabel("TABSALDOVLEES", "BEDRAG",
        {"260", "0", "180", "0", "0", "0", "0", "0", "0", "30"});  // 0, 9, 2
  tabel("TABKOSTPRIJSVLEES", "VLEES",
        {"3.2", "0.2", "0.3", "0", "0.9", "0", "1.1", "0.1"});  // 0 total; 1, 2, 6, 7, 4
  std::string s;
  for (auto& l : r) s += l + "\r\n";
  return s;
}

TEST_F(ChartReaderTest, BudgetPlansTakeTheirRows) {
  const std::string beide = Set(VarkensSet("Varkens", "ZEUGEN-VLEES"));
  // Needs a file of its own, since a second Set would overwrite the one with both options.
  const fs::path zeugen = work_ / "zeugen.qdm";
  testutil::WriteBytes(zeugen, VarkensSet("Zeugen", "ZEUGEN"));
  auto plannen = dzm::grafdzm::LeesPlannen({beide, zeugen.string(), Sample("nuka_rantsoen")});
  ASSERT_EQ(plannen.size(), 3u);
  const auto& p = *plannen[0];
  EXPECT_EQ(p.Naam, "VARKENS");
  EXPECT_FLOAT_EQ(p.SaldoZeug[1], 2400);
  EXPECT_FLOAT_EQ(p.SaldoZeug[2], 900 + 150);  // the purchase is added to the other costs
  EXPECT_FLOAT_EQ(p.SaldoZeug[3], 150);
  EXPECT_FLOAT_EQ(p.KostprijsBig[0], 60);
  EXPECT_FLOAT_EQ(p.KostprijsBig[3], 20);
  EXPECT_FLOAT_EQ(p.KostprijsBig[5], 3);
  // The last entry is what the named costs leave of the total: 60 - 46 = 14.
  EXPECT_FLOAT_EQ(p.KostprijsBig[6], 60 - (10 + 8 + 20 + 5 + 3));
  EXPECT_FLOAT_EQ(p.SaldoVlees[1], 260);
  EXPECT_FLOAT_EQ(p.SaldoVlees[2], 30 + 180);
  // The figures do not keep the order of the table: 1.1 stands after 0.9 there but comes before it
  // here.
  EXPECT_FLOAT_EQ(p.KostprijsVlees[3], 1.1f);
  EXPECT_FLOAT_EQ(p.KostprijsVlees[5], 0.9f);
  // 3.2 - 2.6 = 0.6, compared with a tolerance because the tenths are not exact in binary and the
  // rounding adds up over the subtractions.
  EXPECT_NEAR(p.KostprijsVlees[6], 3.2 - (0.2 + 0.3 + 1.1 + 0.1 + 0.9), 1e-5);
  // Only the sow option: the meat figures stay 0.
  EXPECT_FLOAT_EQ(plannen[1]->SaldoZeug[1], 2400);
  EXPECT_FLOAT_EQ(plannen[1]->SaldoVlees[1], 0);
  // Had the meat tables been read in spite of the heading, 0.6 would stand here.
  EXPECT_FLOAT_EQ(plannen[1]->KostprijsVlees[6], 0);
  // A calf set has neither option: only its name.
  EXPECT_EQ(plannen[2]->Naam, "NUKA_RANTSOEN");
  EXPECT_FLOAT_EQ(plannen[2]->SaldoZeug[1], 0);
  EXPECT_FLOAT_EQ(plannen[2]->KostprijsBig[6], 0);
}

TEST_F(ChartReaderTest, BudgetPlansOfMissingOrBrokenSets) {
  const std::string weg = (work_ / "weg.qdm").string();
  auto plannen = dzm::grafdzm::LeesPlannen({weg});
  // The missing set still yields a plan, so the plans stay in step with the paths given, and it is
  // reported once although a budget plan draws on several tables.
  ASSERT_EQ(plannen.size(), 1u);
  EXPECT_EQ(plannen[0]->Naam, "");
  ASSERT_EQ(messages_->Records().size(), 1u);
  EXPECT_EQ(messages_->Records()[0].request.text, "Uitvoerfile niet gevonden :" + weg);

  std::string kapot = VarkensSet("X", "ZEUGEN");
  // Damages the first 2400 in the text, the first amount of TABSALDOZEUG.
  kapot.replace(kapot.find("2400"), 4, "veel");
  const std::string kapotSet = Set(kapot);
  try {
    dzm::grafdzm::LeesPlannen({kapotSet});
    ADD_FAILURE() << "geen fout";
  } catch (const std::exception& e) {
    const std::string m = e.what();
    // rfind with position 0 tests whether the message begins with this text. The row number after
    // it is left open; the end of the message is checked separately.
    EXPECT_EQ(
        m.rfind("Uitvoerset " + kapotSet + " is beschadigd: TABSALDOZEUG, kolom BEDRAG, rij ", 0),
        0u)
        << m;
    EXPECT_NE(m.find("'veel' is geen getal"), std::string::npos) << m;
  }
  // The maximum is a whole number of steps and at least one: 2400 falls in the fifth step of 500
  // and gives 2500, while 0 and -20 give a single step. The feeding charts differ here, with an
  // axis from 0 to 0 when all is zero.
  EXPECT_EQ(dzm::grafdzm::AsMaximum(0, 500), 500);
  EXPECT_EQ(dzm::grafdzm::AsMaximum(2400, 500), 2500);
  EXPECT_EQ(dzm::grafdzm::AsMaximum(-20, 50), 50);
}

}  // namespace
