// The report choice: the rewrite of the chosen output sets, the layout-set lines, the sets a
// user adds, and the export in automatic mode.
#include "model/output/rapport_keuze.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "model/abi/dzm_api.h"
#include "model/model_test_util.h"

namespace {

using dzm::TRapportKeuze;
using modeltest::CrLf;

// The value ends in a slash because file names are glued straight onto it.
const std::string kSamples = std::string(MARBO_SOURCE_DIR) + "/tests/model/samples/";

// Gives the untouched bytes of a shipped sample. Tests rewrite copies in the work folder and
// compare them with this, so a sample itself must not be written to.
std::string Sample(const std::string& name) { return testutil::ReadBytes(kSamples + name); }

// The table of plan properties for (input-set name, description) pairs, written out by hand.
std::string Block(const std::vector<std::pair<std::string, std::string>>& plans) {
  // The table opens with its name and a column line; neither counts towards the fixed number of
  // rows below.
  std::string r = "(TABPLANNEN\r\nITEM\tTEKST\r\n";
  int rows = 0;
  for (size_t i = 0; i < plans.size(); ++i) {
    // Plans are numbered from 1, so the first pair becomes SET1. The text written here is four
    // lines: a lone tab, the set number with an empty value, the input-set name and the
    // description.
    r += "\t\r\nSET" + std::to_string(i + 1) + "\t\r\nNaam invoerset\t" + plans[i].first +
         "\r\nOmschrijving\t" + plans[i].second + "\r\n";
    rows += 4;
  }
  // The table has 50 rows whatever the number of plans: one plan takes 4 rows and leaves 46 empty
  // lines, three plans take 12 and leave 38.
  for (; rows < 50; ++rows) r += "\r\n";
  return r + ")TABPLANNEN\r\n";
}

// Changes the first occurrence only. A text that is not found fails the test but returns the input
// unchanged, so a sample that has drifted from the expected lines shows up here and not as a
// puzzling difference later.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const size_t i = s.find(from);
  EXPECT_NE(i, std::string::npos) << from;
  if (i != std::string::npos) s.replace(i, from.size(), to);
  return s;
}

// A small output set with the given part headers.
std::string SmallSet(const std::vector<std::string>& parts, const std::string& name,
                     const std::string& valuta = "eur",
                     const std::string& versie = "DZM 2010.02 - 17 juni 2011") {
  // One header line is written per part, so {"DZM", "HUISV", "ARBEID"} gives three header lines
  // above the variables.
  std::string r;
  for (const std::string& p : parts) r += "(--- " + p + " ---)\r\n";
  // The same name goes into NAAMINV and NAAMSET, because the rewrite replaces only the second:
  // after it the input-set name must still be there to fill the plans table. For the name "a" the
  // description reads "Plan a".
  r += "VERSIE\t" + versie + "\r\nNAAMINV\t" + name + "\r\nNAAMSET\t" + name + "\r\nOMSCHR\tPlan " +
       name + "\r\n";
  // An empty currency leaves the whole line out, which is how the tests make a plan without
  // amounts. That differs from a VALUTA line with an empty value, which is refused as unreadable.
  if (!valuta.empty()) r += "VALUTA\t" + valuta + "\r\n";
  return r;
}

// The fixture holds the dialog object and builds files in the work folder, where the code under
// test may rewrite them. Tests call SchrijfPlannenTabel directly, or go through Run, which drives
// the whole choice with a callback in the place of the user.
class ReportChoiceTest : public modeltest::ProgramFolderTest {
 protected:
  std::string CopySample(const std::string& name) {
    const std::string path = Folder(work_) + name;
    // This copy throws when the target exists, so a test that needs the same sample twice must
    // remove the earlier copy or check for it first.
    std::filesystem::copy_file(kSamples + name, path);
    return path;
  }
  // Replaces a file of the same name, so the loops over cases can start each round from fresh
  // bytes even after the previous round rewrote the file.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Folder(work_) + name;
    testutil::WriteBytes(path, bytes);
    return path;
  }
  std::string Line(const std::string& file, const std::string& title, int plan,
                   int chart = 1) const {
    // Builds a line as KiesRapport returns it, with a tab after the last field too:
    // Line("alg.lys", "Algemeen", 0) is the home folder with alg.lys, then Algemeen, 0 and 1, each
    // followed by a tab. Plans count from 0 here, while the set names count from SET1.
    return Home() + file + "\t" + title + "\t" + std::to_string(plan) + "\t" +
           std::to_string(chart) + "\t";
  }
  void NewChoice() {
    // A new object drops the ticks, the currency and the plan errors of an earlier run, so cases
    // in a loop do not influence one another.
    keuze_ = std::make_unique<TRapportKeuze>();
    // Sets added by the user are held against this version: a VERSIE line with "DZM 2010.02 - 17
    // juni 2011" is accepted, one with "DZM 2009.01" is refused.
    keuze_->Versie = "2010.02";
    keuze_->DlgOpenNG.Filter = "DZM uitvoersets (*.qdm)|*.qdm|alle bestanden(*.*)|*.*";
  }
  // The dialog's run with the user's actions in `user`; it closes with OK unless that says no.
  bool Run(std::vector<std::string>& sets, std::vector<std::string>& layouts, bool& euro,
           std::function<bool(TRapportKeuze&)> user) {
    // An object made beforehand is kept, so a test can set AutoRun first and have it count in this
    // run. The object also outlives the run, which lets tests read PlanFouten and the chosen
    // currency afterwards.
    if (!keuze_) NewChoice();
    return keuze_->KiesRapport(euro, layouts, sets, user);
  }
  // Returns the texts of every message recorded so far in the test, oldest first. The list keeps
  // growing, so loops note its size before a case and compare only what came after.
  std::vector<std::string> Texts() const {
    std::vector<std::string> r;
    for (const auto& rec : messages_->Records()) r.push_back(rec.request.text);
    return r;
  }

  // Empty until NewChoice is called, directly or by the first Run; tests that call
  // SchrijfPlannenTabel themselves leave it empty.
  std::unique_ptr<TRapportKeuze> keuze_;
};

TEST_F(ReportChoiceTest, RewriteOfOneSet) {
  const std::string set = CopySample("starter_economie.qdm");
  // The rewrite may change two things only: the value of NAAMSET becomes the set's number, and the
  // plans table is added at the end. Comparing whole files proves that every other byte survives.
  const std::string expected = Replace(Sample("starter_economie.qdm"),
                                       "NAAMSET\tstarter_economie\r\n", "NAAMSET\tSET1\r\n") +
                               Block({{"starter_economie", "Starters, alleen economie"}});
  dzm::SchrijfPlannenTabel({set});
  EXPECT_EQ(testutil::ReadBytes(set), expected);
  EXPECT_FALSE(std::filesystem::exists(work_ / "txt.tmp"));
  // A second report over the same set replaces its table instead of adding one.
  dzm::SchrijfPlannenTabel({set});
  // Comparing with the same bytes shows that a repeat has no effect: the old table is taken out
  // before the new one is added, and SET1 is again replaced by SET1.
  EXPECT_EQ(testutil::ReadBytes(set), expected);
  EXPECT_TRUE(messages_->Records().empty());
}

TEST_F(ReportChoiceTest, RewriteKnowsThePlansTableOnlyByItsOwnLines) {
  // The input-set name and the description name the table: every table of the set stays as
  // it was.
  const std::string original =
      Replace(Replace(Sample("starter_economie.qdm"), "OMSCHR\tStarters, alleen economie\r\n",
                      "OMSCHR\tVergelijk met (TABPLANNEN en )TABPLANNEN\r\n"),
              "NAAMINV\tstarter_economie\r\n", "NAAMINV\tTABPLANNEN\r\n");
  // The table's name now stands as the value of NAAMINV, and both its start and end marks stand
  // inside the description. A search for those texts anywhere in the file would cut away ordinary
  // lines; only a line that consists of the mark counts.
  const std::string set = Write("plannen.qdm", original);
  const std::string expected =
      Replace(original, "NAAMSET\tstarter_economie\r\n", "NAAMSET\tSET1\r\n") +
      Block({{"TABPLANNEN", "Vergelijk met (TABPLANNEN en )TABPLANNEN"}});
  dzm::SchrijfPlannenTabel({set});
  EXPECT_EQ(testutil::ReadBytes(set), expected);
  dzm::SchrijfPlannenTabel({set});
  EXPECT_EQ(testutil::ReadBytes(set), expected);

  // Lines after a whole table of plan properties stay.
  const std::string plain = SmallSet({"DZM"}, "a");
  // The set as it should come out, still without a plans table: only the NAAMSET line differs.
  const std::string numbered = Replace(plain, "NAAMSET\ta\r\n", "NAAMSET\tSET1\r\n");
  // The old table sits in the middle, listing a plan x with description y, and one line follows
  // it. That makes it visible whether removal stops at the table's end line or runs on to the end
  // of the file.
  const std::string after = Write("a.qdm", plain + Block({{"x", "y"}}) + "NA\t1\r\n");
  dzm::SchrijfPlannenTabel({after});
  // The old table is gone, the line after it has moved up, and the new table stands at the end
  // with values taken from the set's own NAAMINV and OMSCHR.
  EXPECT_EQ(testutil::ReadBytes(after), numbered + "NA\t1\r\n" + Block({{"a", "Plan a"}}));
  EXPECT_TRUE(messages_->Records().empty());
}

TEST_F(ReportChoiceTest, ASetThatIsNotWholeIsLeftAsItWasAndSaid) {
  const std::string plain = SmallSet({"DZM"}, "a");
  // The end line is left off on purpose; each case decides whether to add it.
  const std::string table = "(TABINVROSE\r\nITEM\tBEDRAG\r\nKalveren\t1.000000\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string table;  // the table without its end line
  };
  // The expected name is that of the table left open, not of one that follows it. In the first
  // case TABINVROSE does have its end line, yet the message must name TABPLANNEN. The third case
  // puts NAAMSET inside an open table, where numbering it would change a row of a damaged file.
  const Case cases[] = {
      {"plan properties without their end line, sets lines after them",
       plain + "(TABPLANNEN\r\nITEM\tTEKST\r\n\t\r\n" + table + ")TABINVROSE\r\nNA\t1\r\n",
       "TABPLANNEN"},
      {"another table without its end line", plain + table + "NA\t1\r\n", "TABINVROSE"},
      {"the set name inside such a table",
       "(--- DZM ---)\r\n(TABINVROSE\r\nITEM\tBEDRAG\r\nNAAMSET\tb\r\nOMSCHR\tPlan b\r\n",

       "TABINVROSE"},
      {"a table without its column line", plain + "(TABINVROSE\r\n", "TABINVROSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up over the cases, so the count before this one marks where its own messages
    // start. It is signed because it is added to an iterator.
    const auto voor = static_cast<std::ptrdiff_t>(Texts().size());
    const std::string first = Write("eerste.qdm", c.bytes);
    // The sound set stands second and must come out as SET2: a damaged set keeps its place in the
    // numbering. It gets no plans table either, since that goes only into the first set, so
    // nothing but its NAAMSET line changes.
    const std::string second = Write("tweede.qdm", plain);
    const std::vector<std::string> fouten = dzm::SchrijfPlannenTabel({first, second});
    // Compared before anything else: a set that cannot be rewritten whole must keep its exact
    // bytes.
    EXPECT_EQ(testutil::ReadBytes(first), c.bytes);
    const std::string fout = first +
                             ": de planeigenschappen zijn niet geschreven: de uitvoerset is "
                             "beschadigd: tabel " +
                             c.table + " heeft geen einde";
    // The same text comes back to the caller and is shown as a message, once each. A caller
    // without a window depends on the returned list.
    EXPECT_EQ(fouten, std::vector<std::string>{fout});
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + voor, texts.end()),
              std::vector<std::string>{fout});
    // The other sets are still numbered.
    EXPECT_EQ(testutil::ReadBytes(second), Replace(plain, "NAAMSET\ta\r\n", "NAAMSET\tSET2\r\n"));
  }

  // In a whole set the rows of a table are rows: a set name there is left as it stands.
  const std::string rows = "(TABX\r\nITEM\tA\r\nNAAMSET\tx\r\n)TABX\r\n";
  // Unlike the third case above, this table is closed. The set is therefore whole, and the rewrite
  // changes the NAAMSET variable outside the table while the row with the same name keeps its x.
  const std::string set = Write("heel.qdm", plain + rows);
  EXPECT_TRUE(dzm::SchrijfPlannenTabel({set}).empty());
  EXPECT_EQ(testutil::ReadBytes(set), Replace(plain, "NAAMSET\ta\r\n", "NAAMSET\tSET1\r\n") + rows +
                                          Block({{"a", "Plan a"}}));
}

TEST_F(ReportChoiceTest, ASetBrokenIntoOrCutBetweenTablesIsLeftAsItWasAndSaid) {
  // The output definitions of the program: the tables that are not numbered stand in every set.
  const std::vector<std::string> tabellen =
      dzm::VasteTabellen(std::string(MARBO_BIN_DIR) + "/dzm.DSS");
  // Checked with ASSERT because the cases below depend on it: with an empty list no table is
  // counted as missing, and the cut sets would pass as whole.
  ASSERT_FALSE(tabellen.empty());
  EXPECT_EQ(std::count(tabellen.begin(), tabellen.end(), "TABVOEVOER"), 1);
  EXPECT_EQ(std::count(tabellen.begin(), tabellen.end(), "TABSALDOROSE"), 0);  // numbered
  // A definitions file that does not exist gives an empty list and no exception, which in turn
  // switches the check for missing tables off.
  EXPECT_TRUE(dzm::VasteTabellen(Folder(work_) + "geen.DSS").empty());

  const std::string sample = Sample("nuka_capaciteit.qdm");
  // Returns the sample up to and including the given line. A cut exactly between two tables leaves
  // every remaining table closed, so only the list of fixed tables can reveal that something is
  // gone.
  auto tot = [&](const std::string& regel) {
    return sample.substr(0, sample.find(regel) + regel.size());
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  // The first two cases break a table from within: any line that starts a table is damage there,
  // even for a name such as TABX that no definition knows, and even directly after the opening
  // line. The last two are cut cleanly and count as incomplete instead. One missing table is
  // reported in the singular, several are listed together in the plural.
  const Case cases[] = {
      {"a table's start inside a table",
       Replace(sample, "\r\n)TABSALDOROSE", "\r\n(TABPLANNEN\r\n)TABSALDOROSE"),
       "de uitvoerset is beschadigd: tabel TABSALDOROSE bevat de regel \"(TABPLANNEN\""},
      {"any table's start, in place of the column line",
       Replace(sample, "(TABINVROSE\r\n", "(TABINVROSE\r\n(TABX\r\n"),
       "de uitvoerset is beschadigd: tabel TABINVROSE bevat de regel \"(TABX\""},
      {"cut after the last table but one", tot(")TABVOEVOER\r\n"),
       "de uitvoerset is onvolledig: tabel TABVOEECN ontbreekt"},
      {"cut after the ration", tot(")TABRANTSOEN\r\n"),
       "de uitvoerset is onvolledig: de tabellen TABGEHRANTSOEN, TABVOEALG, TABVOEECN, TABVOERES, "
       "TABVOEVOER ontbreken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto voor = static_cast<std::ptrdiff_t>(Texts().size());
    const std::string set = Write("kapot.qdm", c.bytes);
    // The second argument is what makes the cut cases fail; without it the rewrite has no way to
    // know which tables belong in a set.
    const std::vector<std::string> fouten = dzm::SchrijfPlannenTabel({set}, tabellen);
    EXPECT_EQ(testutil::ReadBytes(set), c.bytes);
    const std::string fout = set + ": de planeigenschappen zijn niet geschreven: " + c.reason;
    EXPECT_EQ(fouten, std::vector<std::string>{fout});
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + voor, texts.end()),
              std::vector<std::string>{fout});
  }
  // The whole sample passes.
  const std::string heel = CopySample("nuka_capaciteit.qdm");
  // Guards against a check that is too strict: the same sample, uncut and with the same list, must
  // give no error.
  EXPECT_TRUE(dzm::SchrijfPlannenTabel({heel}, tabellen).empty());
}

TEST_F(ReportChoiceTest, ARowOutOfPlaceOrFeedingWithoutItsDaysLeavesTheSetAsItWas) {
  const std::string dss = std::string(MARBO_BIN_DIR) + "/dzm.DSS";
  const std::vector<std::string> tabellen = dzm::VasteTabellen(dss);
  // These are the tables whose rows start with their own row number, which allows a lost or
  // swapped line to be noticed. TABVOEVOER is left out because its rows start with names.
  const std::vector<std::string> genummerd = dzm::GenummerdeTabellen(dss);
  EXPECT_EQ(std::count(genummerd.begin(), genummerd.end(), "TABINVROSE"), 1);
  EXPECT_EQ(std::count(genummerd.begin(), genummerd.end(), "TABVOEVOER"), 0);  // feeds by name
  EXPECT_TRUE(dzm::GenummerdeTabellen(Folder(work_) + "geen.DSS").empty());

  const std::string capaciteit = Sample("nuka_capaciteit.qdm");
  const std::string rantsoen = Sample("nuka_rantsoen.qdm");
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"a row's line lost", Replace(capaciteit, "3\t55.513634\r\n", ""),
       "de uitvoerset is beschadigd: tabel TABINVROSE: op rij 3 staat de regel van rij 4"},
      {"two rows swapped",
       Replace(capaciteit, "4\t220.177063\r\n5\t1177.165039\r\n",
               "5\t1177.165039\r\n4\t220.177063\r\n"),
       "de uitvoerset is beschadigd: tabel TABINVROSE: op rij 4 staat de regel van rij 5"},
      {"feeding in its headers, cut before its days",
       rantsoen.substr(0, rantsoen.find(")TABVOEECN\r\n") + 12),
       "de uitvoerset is onvolledig: tabel TABVOEDAG ontbreekt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto voor = static_cast<std::ptrdiff_t>(Texts().size());
    const std::string set = Write("kapot.qdm", c.bytes);
    // Written anew in every round, because the call below numbers it and adds the plans table.
    const std::string heel = Write("heel.qdm", capaciteit);
    // The sound set goes first, so it becomes SET1 and carries the table, while the damaged one in
    // second place must stay untouched.
    const std::vector<std::string> fouten =
        dzm::SchrijfPlannenTabel({heel, set}, tabellen, genummerd);
    EXPECT_EQ(testutil::ReadBytes(set), c.bytes);
    const std::string fout = set + ": de planeigenschappen zijn niet geschreven: " + c.reason;
    EXPECT_EQ(fouten, std::vector<std::string>{fout});
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + voor, texts.end()),
              std::vector<std::string>{fout});
    // The sound set beside it is numbered and holds the plans.
    EXPECT_NE(testutil::ReadBytes(heel).find("NAAMSET\tSET1\r\n"), std::string::npos);
  }
  // A set without feeding needs no days.
  const std::string economie = CopySample("starter_economie.qdm");
  EXPECT_TRUE(dzm::SchrijfPlannenTabel({economie}, tabellen, genummerd).empty());
}

// A field the writer fills with a number that holds none was changed after the set was written:
// the set is damaged, named, left as it was, and the report reads that field empty.
TEST_F(ReportChoiceTest, AValueThatIsNoNumberIsDamageAndIsNotShown) {
  // The definitions are read once and both lists below are drawn from them, so the number fields
  // and the numbered tables describe the same output format.
  const dzm::TUitvoerDefinities defs =
      dzm::LeesUitvoerDefinities(std::string(MARBO_BIN_DIR) + "/dzm.DSS");
  const dzm::TGetalVelden getallen = dzm::GetalVelden(defs);
  const std::vector<std::string> genummerd = dzm::GenummerdeTabellen(defs);
  const std::string capaciteit = Sample("nuka_capaciteit.qdm");
  // This line and the two below must match the sample to the byte, because Replace looks them up
  // literally; a changed sample makes Replace report the missing text.
  const std::string plaatsen = "NROSEPLAATS\t600.000000\r\n";
  const std::string rij5 = "5\t1177.165039\r\n";
  // A quantity in the balance may carry a star and padding in front of its number. Only the start
  // of the row is given here, up to the unit, since the columns after it must be kept.
  const std::string kwantum = "2\t*" + std::string(40, ' ') + "220\t kg\t";
  // The lines of table `tabel` in `bytes`, the one that starts with `rij` given as `leeg`.
  auto blok = [](const std::string& bytes, const std::string& tabel, const std::string& rij,
                 const std::string& leeg) {
    // The line break belongs to the search text, so a table whose name merely begins with this one
    // is not taken for it.
    const size_t begin = bytes.find("(" + tabel + "\r\n");
    const size_t end = bytes.find(")" + tabel + "\r\n");
    std::vector<std::string> regels;
    // The loop still runs when the position equals that of the end mark, so the closing line is
    // part of the result. Lines are returned without their line breaks, as the report receives
    // them.
    for (size_t at = begin; at <= end;) {
      const size_t eol = bytes.find("\r\n", at);
      regels.push_back(bytes.substr(at, eol - at));
      // The line is matched by its beginning but replaced as a whole, so the caller has to write
      // out the columns that should remain.
      if (bytes.compare(at, rij.size(), rij) == 0) regels.back() = leeg;
      at = eol + 2;
    }
    return regels;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> change;
    std::string reason;
    std::vector<std::string> emptied;  // what the report reads after the set
  };
  // For a damaged table the report gets the entire table again, not just the one row: row 5 keeps
  // its number and loses its value.
  const std::vector<std::string> invrose = blok(capaciteit, "TABINVROSE", rij5, "5\t");
  // Variables come before tables in what the report receives, also when the test damages the table
  // row first.
  std::vector<std::string> beide = {"NROSEPLAATS\t"};
  beide.insert(beide.end(), invrose.begin(), invrose.end());
  // A value is refused as a whole when any part of it is no number: '6x00' is not read as 6, and a
  // decimal comma does not pass for a point. The message shows the run of blanks after the star as
  // a single one. With two bad values there is one message, naming the variable and counting the
  // remaining value; the report still gets both fields empty.
  const Case cases[] = {
      {"letters",
       {{rij5, "5\tabc\r\n"}},
       "tabel TABINVROSE, rij 5, kolom WAARDE: 'abc' is geen getal",
       invrose},
      {"a decimal comma",
       {{rij5, "5\t1177,165039\r\n"}},
       "tabel TABINVROSE, rij 5, kolom WAARDE: '1177,165039' is geen getal",
       invrose},
      {"a variable",
       {{plaatsen, "NROSEPLAATS\t6x00\r\n"}},
       "variabele NROSEPLAATS: '6x00' is geen getal",
       {"NROSEPLAATS\t"}},
      {"a quantity of the balance, with its star",
       {{kwantum, "2\t*" + std::string(40, ' ') + "2x0\t kg\t"}},
       "tabel TABSALDOROSE, rij 2, kolom HOEVEELHEID: '* 2x0' is geen getal",
       blok(capaciteit, "TABSALDOROSE", kwantum, "2\t\t kg\t3.800000\t  /kg\t836.672852")},
      {"two values",
       {{rij5, "5\tabc\r\n"}, {plaatsen, "NROSEPLAATS\tzes\r\n"}},
       "variabele NROSEPLAATS: 'zes' is geen getal (en nog 1 waarde die geen getal is)",
       beide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = capaciteit;
    for (const auto& [from, to] : c.change) bytes = Replace(bytes, from, to);
    const auto voor = static_cast<std::ptrdiff_t>(Texts().size());
    const std::string set = Write("kapot.qdm", bytes);
    std::vector<std::vector<std::string>> aanvullingen;
    // The list of fixed tables is left empty, so only row numbers and values are tested here. The
    // fourth argument is an output: per set, the lines the report should read on top of the file.
    const std::vector<std::string> fouten =
        dzm::SchrijfPlannenTabel({set}, {}, genummerd, &aanvullingen, getallen);
    EXPECT_EQ(testutil::ReadBytes(set), bytes);
    const std::string fout =
        set +
        ": de planeigenschappen zijn niet geschreven: de uitvoerset is beschadigd: " + c.reason;
    EXPECT_EQ(fouten, std::vector<std::string>{fout});
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + voor, texts.end()),
              std::vector<std::string>{fout});
    // Its number and the plans table first, then the fields emptied.
    ASSERT_EQ(aanvullingen.size(), 1u);
    // There is one entry per set given. This set is the only one and therefore the first, so its
    // entry also carries the plans table between the number and the emptied fields.
    const std::vector<std::string>& lines = aanvullingen[0];
    // Stops the test before the subtraction below could step in front of the first line.
    ASSERT_GE(lines.size(), c.emptied.size());
    EXPECT_EQ(lines.front(), "NAAMSET\tSET1");
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.emptied.size()),
                                       lines.end()),
              c.emptied);
    // The charts are told the same.
    EXPECT_EQ(dzm::SetSchade(rtl::ReadTextLines(set), {}, genummerd, getallen),
              "de uitvoerset is beschadigd: " + c.reason);
  }
  // Every shipped sample holds what its fields hold: numbers, texts, and numbers with a star.
  for (const char* name : {"nuka_capaciteit.qdm", "nuka_rantsoen.qdm", "nuka_voerschema.qdm",
                           "starter_economie.qdm", "starter_voeding.qdm"}) {
    // An empty string means no damage. The file name goes with the check because the loop would
    // otherwise not tell which sample failed.
    EXPECT_EQ(dzm::SetSchade(rtl::ReadTextLines(kSamples + name), {}, genummerd, getallen), "")
        << name;
  }
}

TEST_F(ReportChoiceTest, ASetLeftAsItWasIsGivenToTheReportUnderItsNumberHere) {
  // Plan 2 of an earlier report, broken into since: its lines still say SET2.
  const std::string kapot = Replace(
      Replace(Sample("nuka_capaciteit.qdm"), "NAAMSET\tnuka_capaciteit\r\n", "NAAMSET\tSET2\r\n"),
      "(TABINVROSE\r\n", "(TABINVROSE\r\n(TABX\r\n");
  // Name and description as they stand in NAAMINV and OMSCHR of the damaged file. Both lines are
  // still readable, so a damaged set is listed among the plans.
  const std::pair<std::string, std::string> planKapot = {
      "nuka_capaciteit", "Nuka, opfok op capaciteit, twee mestfasen"};
  const std::pair<std::string, std::string> planB = {"starter_voeding",
                                                     "Starters, voeding en economie"};
  struct Case {
    const char* what;
    size_t plaats;  // of the damaged set among two
  };
  // The place matters because the first set normally holds the plans table. With the damaged set
  // first, that table has to reach the report by another way.
  for (const Case c : {Case{"the first plan", 0}, Case{"the second plan", 1}}) {
    SCOPED_TRACE(c.what);
    const std::string k = Write("kapot.qdm", kapot);
    // The previous round left a rewritten copy here; it has to go both because copying onto an
    // existing file fails and because this round needs the sample's original NAAMSET line.
    std::filesystem::remove(Folder(work_) + "starter_voeding.qdm");
    const std::string b = CopySample("starter_voeding.qdm");
    std::vector<std::string> sets = {b};
    // Place 0 gives the damaged set followed by the sound one, place 1 the reverse.
    sets.insert(sets.begin() + static_cast<std::ptrdiff_t>(c.plaats), k);
    std::vector<std::vector<std::string>> aanvullingen;
    EXPECT_EQ(dzm::SchrijfPlannenTabel(sets, {}, {}, &aanvullingen).size(), 1u);
    EXPECT_EQ(testutil::ReadBytes(k), kapot);

    // The report reads the damaged set under its number in this report; when it is the first,
    // the plans table it cannot hold comes with it, listing every plan.
    const std::string nummer = "SET" + std::to_string(c.plaats + 1);
    // One list per set, in the order given. The entry of the sound set stays empty, since its file
    // already holds the right lines.
    std::vector<std::vector<std::string>> verwacht(2);
    // The number comes from the place in this report. In the first round the file still says SET2
    // while the report must read SET1.
    verwacht[c.plaats] = {"NAAMSET\t" + nummer};
    if (c.plaats == 0) {
      const std::vector<std::string> blok = dzm::MaakTabPlannen({planKapot, planB});
      verwacht[0].insert(verwacht[0].end(), blok.begin(), blok.end());
    }
    EXPECT_EQ(aanvullingen, verwacht);
    // The sound set is numbered and, as the first, holds the plans table.
    const std::string heel = testutil::ReadBytes(b);
    // The sound set takes the other number: with the damaged set at place 0 this is 2 - 0, so
    // SET2; at place 1 it is SET1.
    EXPECT_NE(heel.find("NAAMSET\tSET" + std::to_string(2 - c.plaats) + "\r\n"), std::string::npos);
    // Only a sound set in first place gets the table in its file. When the damaged set is first,
    // the table is not moved to the second file but handed over separately.
    EXPECT_EQ(heel.find("(TABPLANNEN") != std::string::npos, c.plaats == 1);
  }
}

TEST_F(ReportChoiceTest, RewriteOfSeveralSets) {
  const std::string a = CopySample("nuka_capaciteit.qdm");
  const std::string b = CopySample("starter_voeding.qdm");
  const std::string c = CopySample("nuka_rantsoen.qdm");
  // The replacement drops the line break together with the name, so this text is not a valid set
  // yet. The helper below puts in a number and the line break, which lets one text serve for any
  // place in the report.
  const std::string plainA =
      Replace(Sample("nuka_capaciteit.qdm"), "NAAMSET\tnuka_capaciteit\r\n", "NAAMSET\tSET");
  const std::string plainB =
      Replace(Sample("starter_voeding.qdm"), "NAAMSET\tstarter_voeding\r\n", "NAAMSET\tSET");
  const std::string plainC =
      Replace(Sample("nuka_rantsoen.qdm"), "NAAMSET\tnuka_rantsoen\r\n", "NAAMSET\tSET");
  const std::pair<std::string, std::string> planA = {"nuka_capaciteit",
                                                     "Nuka, opfok op capaciteit, twee mestfasen"};
  const std::pair<std::string, std::string> planB = {"starter_voeding",
                                                     "Starters, voeding en economie"};
  const std::pair<std::string, std::string> planC = {
      "nuka_rantsoen", "Nuka, meerdere krachtvoeders, grondstoffen en producten"};
  auto numbered = [](const std::string& plain, int n) {
    return Replace(plain, "NAAMSET\tSET", "NAAMSET\tSET" + std::to_string(n) + "\r\n");
  };

  dzm::SchrijfPlannenTabel({a, b, c});
  // The first file describes all three plans, in the order of the call; the other two change in
  // their NAAMSET line only.
  EXPECT_EQ(testutil::ReadBytes(a), numbered(plainA, 1) + Block({planA, planB, planC}));
  EXPECT_EQ(testutil::ReadBytes(b), numbered(plainB, 2));
  EXPECT_EQ(testutil::ReadBytes(c), numbered(plainC, 3));

  // Another report in another order: the old table goes with the first place.
  dzm::SchrijfPlannenTabel({c, a});
  // This set was third and had no table; now it is first and lists the two plans of this report,
  // with the plan left out gone from the list.
  EXPECT_EQ(testutil::ReadBytes(c), numbered(plainC, 1) + Block({planC, planA}));
  // The table this file held as first set must disappear, otherwise two sets of one report would
  // each claim to list the plans.
  EXPECT_EQ(testutil::ReadBytes(a), numbered(plainA, 2));
  EXPECT_TRUE(messages_->Records().empty());
}

TEST_F(ReportChoiceTest, AUsersFileAndAnotherRunInTheFolderAreLeftAlone) {
  // A fixed temporary name would be truncated, then renamed onto the set.
  testutil::WriteBytes(work_ / "txt.tmp", "van de gebruiker");
  // The user's file stands in the same folder under a name that a rewrite might pick for its
  // temporary file, so the rewrite has to choose a name that is free.
  const std::string set = CopySample("starter_economie.qdm");
  EXPECT_TRUE(dzm::SchrijfPlannenTabel({set}).empty());
  EXPECT_EQ(testutil::ReadBytes(work_ / "txt.tmp"), "van de gebruiker");
  EXPECT_NE(testutil::ReadBytes(set).find("NAAMSET\tSET1\r\n"), std::string::npos);
  // Nothing of the rewrite is left beside them.
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(work_.path()))
    namen.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"starter_economie.qdm", "txt.tmp"}));
}

TEST_F(ReportChoiceTest, FailedRewriteLeavesTheSetWholeAndIsReturned) {
  const std::string set = CopySample("starter_voeding.qdm");
  // A folder of its own for the second set shows that a failure in one folder does not end the
  // work in another.
  testutil::TempDir other;
  const std::string second = Folder(other) + "tweede.qdm";
  std::filesystem::copy_file(kSamples + "starter_economie.qdm", second);
  // Room for the second set, not for the first: as on a full disk.
  const auto room = static_cast<rlim_t>(std::filesystem::file_size(second) + 100);
  // The test only means something if the first set is too big for the limit. This stops it when
  // the samples change in size so that both would fit.
  ASSERT_GT(std::filesystem::file_size(set), room);

  std::vector<std::string> fouten;
  {
    // Writing past the file size limit raises a signal that ends the process by default. Ignored,
    // it makes the write return an error, as a full disk does.
    const sighandler_t vorige = ::signal(SIGXFSZ, SIG_IGN);
    rlimit oud{};
    ::getrlimit(RLIMIT_FSIZE, &oud);
    rlimit grens = oud;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    grens.rlim_cur = room;
    ::setrlimit(RLIMIT_FSIZE, &grens);
    // The only call made under the limit, because the limit holds for every file this process
    // writes. The second set fits: its new name SET2 is shorter than the old one, and the plans
    // table goes to the first set only.
    fouten = dzm::SchrijfPlannenTabel({set, second});
    ::setrlimit(RLIMIT_FSIZE, &oud);
    ::signal(SIGXFSZ, vorige);
  }
  // The old contents must still be complete, which requires that the new text is written elsewhere
  // first and takes the set's place only after it was written in full.
  EXPECT_EQ(testutil::ReadBytes(set), Sample("starter_voeding.qdm"));
  ASSERT_EQ(messages_->Records().size(), 1u);
  EXPECT_EQ(messages_->Records()[0].request.kind, rtl::mtError);
  // Searching backwards from position 0 is a test for "starts with". The rest of the message is
  // left free, as it can hold the system's own wording of the cause.
  EXPECT_EQ(messages_->Records()[0].request.text.rfind("Kan bestand " + set + " niet schrijven", 0),
            0u);
  ASSERT_EQ(fouten.size(), 1u);
  EXPECT_EQ(fouten[0].rfind(set + ": de planeigenschappen zijn niet geschreven", 0), 0u)
      << fouten[0];
  // The other set, in its own folder, is rewritten all the same.
  EXPECT_NE(testutil::ReadBytes(second).find("NAAMSET\tSET2\r\n"), std::string::npos);
}

TEST_F(ReportChoiceTest, UnreadableSetIsReportedAndTheOthersAreDone) {
  const std::string set = CopySample("starter_economie.qdm");
  // The first path has no file. Its error names the path in the returned list, while the message
  // on screen is a general one.
  const std::vector<std::string> fouten =
      dzm::SchrijfPlannenTabel({Folder(work_) + "weg.qdm", set});
  ASSERT_EQ(fouten.size(), 1u);
  EXPECT_EQ(fouten[0].rfind(Folder(work_) + "weg.qdm: ", 0), 0u) << fouten[0];
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Er zijn fouten opgetreden bij het maken van de planeigenschappen."});
  // The readable set keeps its second place and becomes SET2, without a plans table. The table
  // does not move to the first set that can be read.
  EXPECT_EQ(testutil::ReadBytes(set),
            Replace(Sample("starter_economie.qdm"), "NAAMSET\tstarter_economie\r\n",
                    "NAAMSET\tSET2\r\n"));
  // A path that could not be read must not come into being through the rewrite.
  EXPECT_FALSE(std::filesystem::exists(work_ / "weg.qdm"));
}

TEST_F(ReportChoiceTest, LayoutSetLines) {
  using dzm::TRapportVak;
  struct Case {
    const char* what;
    std::vector<std::string> sets;  // sample names, or small sets written below
    std::function<void(TRapportKeuze&)> user;
    std::vector<std::string> lines;  // file, title, plan, chart joined by '|'
  };
  const std::string both1 = "nuka_capaciteit.qdm", both2 = "starter_voeding.qdm";
  Write("bijprod.qdm", SmallSet({"DZM-NUKA-BIJPROD"}, "bijprod"));
  Write("huisv.qdm", SmallSet({"DZM", "HUISV", "ARBEID"}, "huisv"));
  // With this table the small set has the days that go with its feeding part; without it the page
  // per day would be withheld, as in the cases further down.
  const std::string dagen = "(TABVOEDAG\r\nITEM\tDAG\r\n1\t1\r\n)TABVOEDAG\r\n";
  Write("deel.qdm", SmallSet({"DEEL", "VOED"}, "deel") + dagen);
  const std::string rantsoen = Sample("nuka_rantsoen.qdm");
  // Cut just before the table per day: the feeding part is still announced in the headers, but the
  // days are gone.
  Write("zonderdagen.qdm", rantsoen.substr(0, rantsoen.find("(TABVOEDAG\r\n")));
  // The report stops reading at a table broken into: the days after it are not read.
  Write("gestopt.qdm", Replace(Sample(both1), "(TABINVROSE\r\n", "(TABINVROSE\r\n(TABX\r\n"));
  // Plans in these lines count from 0, and a page for one plan appears only for plans that have
  // its data. By-products show it: only the second set has that part, so rosevmd.lys comes with
  // plan 1 alone. The last number selects the chart, which differs from 1 for the housing (2) and
  // labour (3) summaries.
  const Case cases[] = {
      {"default choice",
       {both1, both2},
       nullptr,
       {"alg.lys|Algemeen|0|1", "skort.lys|Verkort overzicht|0|1", "seco.lys|Economie|0|1",
        "svoe.lys|Voeding|0|1"}},
      {"short overview and feeding results",
       {both1, both2},
       [](TRapportKeuze& k) {
         // The three summaries start ticked, so a click on one of them switches it off, while a
         // click on an unticked box such as CbxResVoe switches it on.
         k.VakClick(dzm::CbxSEco);
         k.VakClick(dzm::CbxSVoe);
         k.VakClick(dzm::CbxResVoe);
       },
       {"alg.lys|Algemeen|0|1", "skort.lys|Verkort overzicht|0|1", "voeres.lys|Resultaten|0|1",
        "voeres.lys|Resultaten|1|1"}},
      {"economics of a set with by-products",
       {"starter_economie.qdm", "bijprod.qdm"},
       [](TRapportKeuze& k) { k.GroepClick(dzm::CbxEco); },
       {"alg.lys|Algemeen|0|1", "skort.lys|Verkort overzicht|0|1", "seco.lys|Economie|0|1",
        "ecoinv.lys|Uitgangspunten |0|1", "ecores.lys|Saldo|0|1", "ecoinv.lys|Uitgangspunten |1|1",
        "rosevmd.lys|Uitgangspunten |1|1", "ecores.lys|Saldo|1|1"}},
      {"housing and labour summaries",
       {"huisv.qdm"},
       [](TRapportKeuze& k) {
         k.VakClick(dzm::CbxSkort);
         k.VakClick(dzm::CbxSEco);
         k.VakClick(dzm::CbxSHui);
         k.VakClick(dzm::CbxSArb);
       },
       {"alg.lys|Algemeen|0|1", "shuisv.lys|Huisvesting|0|2", "sarbeid.lys|Arbeid|0|3"}},
      {"a part set counts as the farm part",
       {"deel.qdm"},
       [](TRapportKeuze& k) { k.VakClick(dzm::CbxDagVoe); },
       {"alg.lys|Algemeen|0|1", "skort.lys|Verkort overzicht|0|1", "svoe.lys|Voeding|0|1",
        "voedag.lys|Uitvoer per dag|0|1"}},
      // Its pages would show days without their values.
      {"a set with feeding but without its days",
       {"zonderdagen.qdm", both1},
       [](TRapportKeuze& k) {
         // Switching the summaries off leaves the general page and the page per day, so the
         // expected lines show directly that plan 0 is skipped and plan 1 is not.
         k.VakClick(dzm::CbxSkort);
         k.VakClick(dzm::CbxSEco);
         k.VakClick(dzm::CbxSVoe);
         k.VakClick(dzm::CbxDagVoe);
       },
       {"alg.lys|Algemeen|0|1", "voedag.lys|Uitvoer per dag|1|1"}},
      {"a set whose reading stops before its days",
       {"gestopt.qdm", both1},
       [](TRapportKeuze& k) {
         k.VakClick(dzm::CbxSkort);
         k.VakClick(dzm::CbxSEco);
         k.VakClick(dzm::CbxSVoe);
         k.VakClick(dzm::CbxDagVoe);
       },
       {"alg.lys|Algemeen|0|1", "voedag.lys|Uitvoer per dag|1|1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sets;
    for (const std::string& s : c.sets) {
      // The small sets were written above, and a sample may have been copied by an earlier case.
      // Such a copy already carries a SET number, which does not affect the choice of pages.
      if (!std::filesystem::exists(work_ / s)) CopySample(s);
      sets.push_back(Folder(work_) + s);
    }
    std::vector<std::string> layouts;
    bool euro = false;
    NewChoice();
    EXPECT_TRUE(Run(sets, layouts, euro, [&](TRapportKeuze& k) {
      // A case without actions leaves the default ticks and closes with OK.
      if (c.user) c.user(k);
      return true;
    }));
    std::vector<std::string> expected;
    for (const std::string& l : c.lines) {
      std::string f[4];
      size_t begin = 0;
      for (int i = 0; i < 4; ++i) {
        const size_t bar = l.find('|', begin);
        f[i] = l.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin);
        // After the last field there is no bar, and adding 1 to npos wraps to 0. That is harmless
        // because the loop ends there.
        begin = bar + 1;
      }
      expected.push_back(Line(f[0], f[1], std::stoi(f[2]), std::stoi(f[3])));
    }
    EXPECT_EQ(layouts, expected) << c.what;
    // The flag started as false, so a true value must come from the currency of the sets.
    EXPECT_TRUE(euro) << c.what;
    std::vector<std::string> chosen;
    for (const std::string& s : c.sets) chosen.push_back(Folder(work_) + s);
    EXPECT_EQ(sets, chosen) << c.what;
  }
}

TEST_F(ReportChoiceTest, CancelTouchesNothing) {
  const std::string set = CopySample("starter_voeding.qdm");
  std::vector<std::string> sets = {set}, layouts;
  bool euro = false;
  // The result is true although the user cancelled, so it cannot be used to tell OK from Cancel;
  // the empty list of layouts does that.
  EXPECT_TRUE(Run(sets, layouts, euro, [](TRapportKeuze&) { return false; }));
  EXPECT_EQ(sets, std::vector<std::string>{set});
  EXPECT_TRUE(layouts.empty());
  EXPECT_FALSE(euro);
  EXPECT_EQ(testutil::ReadBytes(set), Sample("starter_voeding.qdm"));
}

TEST_F(ReportChoiceTest, AutomaticModeTakesTheDefaultChoice) {
  const std::string set = CopySample("starter_economie.qdm");
  std::vector<std::string> sets = {set}, layouts;
  bool euro = false;
  NewChoice();
  keuze_->AutoRun = true;
  bool asked = false;
  // The callback would cancel the dialog if it were called. That makes a wrong call visible twice:
  // in the flag and in an empty list of layouts.
  Run(sets, layouts, euro, [&](TRapportKeuze&) {
    asked = true;
    return false;
  });
  EXPECT_FALSE(asked);
  // There is no feeding summary among these lines: this sample has no feeding part, and a default
  // tick yields no page for a part the set lacks.
  EXPECT_EQ(layouts, (std::vector<std::string>{Line("alg.lys", "Algemeen", 0),
                                               Line("skort.lys", "Verkort overzicht", 0),
                                               Line("seco.lys", "Economie", 0)}));
  EXPECT_TRUE(euro);
  // Automatic mode is more than a choice of pages: the set is numbered too, as after OK in the
  // dialog.
  EXPECT_NE(testutil::ReadBytes(set).find("NAAMSET\tSET1\r\n"), std::string::npos);
}

TEST_F(ReportChoiceTest, AtMostFourGivenSets) {
  std::vector<std::string> sets;
  for (int i = 0; i < 5; ++i)
    sets.push_back(Write("p" + std::to_string(i) + ".qdm", SmallSet({"DZM"}, "p", "gld")));
  // Copied before the run, because Run shortens the caller's list to the sets that are really
  // used.
  const std::vector<std::string> firstFour(sets.begin(), sets.begin() + 4);
  std::vector<std::string> layouts;
  // Starts opposite to the expected outcome, so a flag that is left alone fails the test.
  bool euro = true;
  Run(sets, layouts, euro, nullptr);
  // The surplus set leads to a message and is dropped while the report goes on. Adding too many
  // sets in the dialog raises an exception with the same text instead.
  EXPECT_EQ(Texts(), std::vector<std::string>{dzm::kTeveelPlannen});
  EXPECT_EQ(sets, firstFour);
  EXPECT_FALSE(euro);
  EXPECT_EQ(keuze_->DlgOpenNG.SelValuta, "gld");
}

// One report, one currency: a given plan whose currency is another than the report's is left
// out and said; a plan without amounts ("nvt") fixes none, the first plan with one does.
TEST_F(ReportChoiceTest, GivenPlansOfAnotherCurrencyAreLeftOutAndSaid) {
  struct Case {
    std::vector<std::string> currencies;  // of the plans given, in order ("": no VALUTA line)
    std::vector<size_t> kept;
    bool euro;
    std::vector<std::string> said;  // per plan left out: "<n>: <currency> <report's>"
  };
  // In the third case the first plan has no currency, so the second one decides for eur; plans
  // without amounts fit any report. The last case shows that capitals make no difference: GLD
  // belongs with gld.
  const std::vector<Case> cases{
      {{"eur", "gld", "eur"}, {0, 2}, true, {"1: gld eur"}},
      {{"gld", "eur"}, {0}, false, {"1: eur gld"}},
      {{"", "eur", "gld", ""}, {0, 1, 3}, true, {"2: gld eur"}},
      {{"gld", "", "GLD"}, {0, 1, 2}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.currencies));
    std::vector<std::string> sets, layouts;
    for (size_t i = 0; i < c.currencies.size(); ++i)
      sets.push_back(Write("p" + std::to_string(i) + ".qdm",
                           SmallSet({"DZM"}, "p" + std::to_string(i), c.currencies[i])));
    const std::vector<std::string> given = sets;
    std::vector<std::string> kept, said;
    for (size_t k : c.kept) kept.push_back(given[k]);
    for (const std::string& s : c.said) {
      const size_t n = std::stoul(s.substr(0, s.find(':')));
      // The notation "1: gld eur" is read by position: the plan's currency starts at 3 and the
      // report's at 7. This needs a plan number of one digit and currency codes of three letters.
      said.push_back(given[n] + ": niet in het rapport: de valuta (" + s.substr(3, 3) +
                     ") is niet die van het rapport (" + s.substr(7, 3) + ")");
    }
    // Starts as the opposite of what is expected, so the run has to set it in every case.
    bool euro = !c.euro;
    const size_t before = Texts().size();
    NewChoice();
    keuze_->AutoRun = true;
    Run(sets, layouts, euro, nullptr);
    EXPECT_EQ(sets, kept);
    EXPECT_EQ(euro, c.euro);
    EXPECT_EQ(keuze_->PlanFouten, said);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(
        std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end()),
        said);
    // A plan left out is not rewritten as a plan of this report.
    for (size_t i = 0; i < given.size(); ++i) {
      // A kept plan must have a SET number in its file and a plan left out must not. The small
      // sets are named p0, p1 and so on, so the text can only come from a rewrite.
      const bool in = std::find(kept.begin(), kept.end(), given[i]) != kept.end();
      EXPECT_EQ(testutil::ReadBytes(given[i]).find("NAAMSET\tSET") != std::string::npos, in)
          << given[i];
    }
  }
}

// A given set whose currency the plan open dialog never offers, or that is no output set any
// more, is no plan: as the first plan it stops the report, later it is left out and said; either
// way its file is left byte for byte as it was, and the other plans are made.
TEST_F(ReportChoiceTest, GivenSetsOfAnUnknownCurrencyOrNoOutputSetAreNoPlan) {
  const std::string good = SmallSet({"DZM"}, "goed");
  const std::string kop = "(--- DZM ---)\r\n";
  // Cuts off exactly the header line, so the text begins at VERSIE and each case can put its own
  // first line before it.
  const std::string noHeader = good.substr(kop.size());
  const std::string unknown = "onbekende valuta ";
  const std::string noOutputSet = "het is geen uitvoerset: ";
  // The message goes on with the line that was found, between quotes. A tab in it is shown as a
  // blank, which is why the case without a header expects "VERSIE DZM" although the file has a tab
  // there.
  const std::string firstLine =
      "het heeft geen kopregel \"(--- DZM-... ---)\" of \"(--- DEEL-... ---)\" van dit model; "
      "de eerste regel is ";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;  // with "de valuta ..." or "het is geen uitvoerset: ..." before it
    bool currency;
  };
  // A currency must match to the letter, so a trailing blank is refused, and two VALUTA lines that
  // disagree are refused too. In the binary case the literal is split after \x7F because the E
  // that follows would be read as another hex digit, and the length 10 is given because the text
  // contains zero bytes.
  const std::vector<Case> cases{
      {"usd", Replace(good, "VALUTA\teur", "VALUTA\tusd"),
       unknown + "\"usd\" (eur of gld verwacht)", true},
      {"an empty value", Replace(good, "VALUTA\teur", "VALUTA\t"),
       "de regel VALUTA heeft geen waarde (eur of gld verwacht)", true},
      {"a trailing blank", Replace(good, "VALUTA\teur", "VALUTA\teur "),
       unknown + "\"eur \" (eur of gld verwacht)", true},
      // The report would show the later value, the check read the first.
      {"two values", Replace(good, "VALUTA\teur\r\n", "VALUTA\teur\r\nVALUTA\tgld\r\n"),
       "de regel VALUTA staat er meer dan eens in, met verschillende waarden", true},
      {"no header line", noHeader, firstLine + "\"VERSIE DZM 2010.02 - 17 juni 2011\"", false},
      {"a damaged header line", "(--- ZZZ ---)\r\n" + noHeader, firstLine + "\"(--- ZZZ ---)\"",
       false},
      // The model writes no set without its farm part: it would leave every plan without pages.
      {"a header without the farm part", "(--- VOED ---)\r\n" + noHeader,
       firstLine + "\"(--- VOED ---)\"", false},
      // A header line damaged inside still names the farm part: it is no header line.
      {"a header line without its opening", "X--- DZM ---)\r\n" + noHeader,
       firstLine + "\"X--- DZM ---)\"", false},
      {"a header line of another part", "(--- DZMX ---)\r\n" + noHeader,
       firstLine + "\"(--- DZMX ---)\"", false},
      {"a header line cut short", "(--- DZM --\r\n" + noHeader, firstLine + "\"(--- DZM --\"",
       false},
      {"cut to 10 bytes", good.substr(0, 10), firstLine + "\"(--- DZM -\"", false},
      {"empty", "", "het bestand is leeg", false},
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "het is geen tekstbestand", false},
  };
  for (const Case& c : cases) {
    // Each damaged file is tried in both roles, since the first plan stops the report while a
    // later one is merely left out.
    for (const bool first : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (first ? ", first plan" : ", later plan"));
      const std::string bad = Write("slecht.qdm", c.bytes);
      const std::string a = Write("a.qdm", good), b = Write("b.qdm", Replace(good, "goed", "b"));
      // As a later plan the bad set stands between two good ones, which shows that the plan after
      // it is still handled.
      std::vector<std::string> sets =
          first ? std::vector<std::string>{bad, a} : std::vector<std::string>{a, bad, b};
      std::vector<std::string> layouts;
      bool euro = false;
      NewChoice();
      // Nobody is there to answer, so the reason has to reach the caller through the exception or
      // through PlanFouten.
      keuze_->AutoRun = true;
      if (first) {
        try {
          Run(sets, layouts, euro, nullptr);
          ADD_FAILURE() << "no report without its first plan";
        } catch (const rtl::Exception& e) {
          EXPECT_EQ(e.what(),
                    c.currency ? "de valuta van uitvoerset " + bad +
                                     " kan niet gelezen worden: " + c.reason
                               : "het eerste plan (" + bad + ") is geen uitvoerset: " + c.reason);
        }
        // The good set keeps its bytes as well: the exception comes before any file has been
        // numbered.
        EXPECT_EQ(testutil::ReadBytes(a), good);
      } else {
        Run(sets, layouts, euro, nullptr);
        EXPECT_EQ(sets, (std::vector<std::string>{a, b}));
        // Both kinds of fault share the opening words and differ in the middle part, followed by
        // the same reason as in the exception for a first plan.
        const std::string said =
            bad + ": niet in het rapport: " +
            (c.currency ? "de valuta kan niet gelezen worden: " : noOutputSet) + c.reason;
        EXPECT_EQ(keuze_->PlanFouten, std::vector<std::string>{said});
        EXPECT_EQ(Texts().back(), said);
        // This set was third in the list and becomes SET2, since a plan left out gives up its
        // number. That differs from a damaged set found during the rewrite, which keeps its
        // number.
        EXPECT_NE(testutil::ReadBytes(b).find("NAAMSET\tSET2\r\n"), std::string::npos);
        EXPECT_TRUE(euro);
        EXPECT_FALSE(layouts.empty());
      }
      // Compared inside EXPECT_TRUE, so a failure does not print the raw bytes of the binary case.
      EXPECT_TRUE(testutil::ReadBytes(bad) == c.bytes);
    }
  }
}

TEST_F(ReportChoiceTest, AddedSets) {
  const std::string given = Write("oud.qdm", SmallSet({"DZM"}, "oud", "eur", "DZM 2009.01"));
  const std::string other = Write("ander.qdm", SmallSet({"DZM"}, "ander", "eur", "DZM 2009.01"));
  const std::string nvt = Write("nvt.qdm", SmallSet({"DZM"}, "nvt", ""));
  std::vector<std::string> sets = {given}, layouts;
  bool euro = false;
  std::vector<std::string> fifth;
  Run(sets, layouts, euro, [&](TRapportKeuze& k) {
    // The given set is taken whatever its version; added ones must carry this version.
    EXPECT_EQ(k.Sets().size(), 1u);
    k.DlgOpenNG.SelValuta = "nvt";  // as the open dialog leaves it after a choice of "nvt" sets
    // Each entry is a path and a currency, joined by a bar. Of these three only the last is taken:
    // the first carries another version and the second is already in the list. Refusing one entry
    // does not stop the ones after it.
    k.VoegToe({other + "|eur", given + "|eur", nvt + "|nvt"});
    EXPECT_EQ(k.Sets().size(), 2u);
    // The open dialog sets its currency to "nvt" for a choice of only "nvt" sets; the report
    // stays in euro while a euro set is listed.
    EXPECT_EQ(k.DlgOpenNG.SelValuta, "eur");
    // Two sets are listed now, so two of these three still fit and the last is one too many.
    for (int i = 0; i < 3; ++i)
      fifth.push_back(Write("v" + std::to_string(i) + ".qdm", SmallSet({"DZM"}, "v")) + "|eur");
    // The inner catch checks the text and throws again, because EXPECT_THROW looks at the type
    // only.
    EXPECT_THROW(
        {
          try {
            k.VoegToe(fifth);
          } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), dzm::kTeveelPlannen);
            throw;
          }
        },
        rtl::Exception);
    // The sets are taken one by one, so those added before the limit was reached remain in the
    // list after the exception.
    EXPECT_EQ(k.Sets().size(), 4u);  // the sets before it stay
    EXPECT_FALSE(k.BtnToevoegAan());
    return true;
  });
  // The two refusals were shown as messages. The text about too many plans is not among them,
  // since it left VoegToe as an exception.
  EXPECT_EQ(Texts(), (std::vector<std::string>{other + " hoort niet bij deze versie.",
                                               given + " is al geselecteerd."}));
  EXPECT_EQ(sets, (std::vector<std::string>{given, nvt, Folder(work_) + "v0.qdm",
                                            Folder(work_) + "v1.qdm"}));
  EXPECT_TRUE(euro);
}

TEST_F(ReportChoiceTest, GroupBoxesAndTheCloseTest) {
  using dzm::TVinkStaat;
  std::vector<std::string> sets = {CopySample("starter_voeding.qdm")}, layouts;
  bool euro = false;
  Run(sets, layouts, euro, [&](TRapportKeuze& k) {
    EXPECT_TRUE(k.GroepIngeschakeld(dzm::CbxVoe));
    EXPECT_FALSE(k.VakIngeschakeld(dzm::CbxKostprijs));
    EXPECT_FALSE(k.GroepIngeschakeld(dzm::CbxHui));
    // A group with no box ticked is off. Its state follows from its boxes: all ticked gives on,
    // some ticked gives grey.
    EXPECT_EQ(k.GroepStaat(dzm::CbxVoe), TVinkStaat::Uit);
    k.GroepClick(dzm::CbxVoe);
    EXPECT_TRUE(k.VakGevinkt(dzm::CbxAlgVoe) && k.VakGevinkt(dzm::CbxResVoe) &&
                k.VakGevinkt(dzm::CbxDagVoe));
    EXPECT_EQ(k.GroepStaat(dzm::CbxVoe), TVinkStaat::Aan);
    k.VakClick(dzm::CbxResVoe);
    EXPECT_EQ(k.GroepStaat(dzm::CbxVoe), TVinkStaat::Grijs);
    k.GroepClick(dzm::CbxVoe);  // grey becomes checked
    EXPECT_TRUE(k.VakGevinkt(dzm::CbxResVoe));
    k.GroepClick(dzm::CbxVoe);
    EXPECT_FALSE(k.VakGevinkt(dzm::CbxAlgVoe));
    EXPECT_EQ(k.GroepStaat(dzm::CbxVoe), TVinkStaat::Uit);

    EXPECT_TRUE(k.MagSluitenMetOk());  // the summaries are ticked by default
    // Clicking the three default summaries clears the last ticks, after which the dialog may not
    // close with OK.
    for (auto v : {dzm::CbxSkort, dzm::CbxSEco, dzm::CbxSVoe}) k.VakClick(v);
    EXPECT_FALSE(k.MagSluitenMetOk());
    // The message comes from the close test itself, so calling it has a visible effect.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Er is geen rapport geselecteerd."});

    // Emptying the list leaves no box ticked nor enabled.
    k.GroepClick(dzm::CbxEco);
    // Removal works on the selection, so the only set in the list has to be selected first.
    k.Selecteer(0, true);
    k.BtnVerwijderClick();
    EXPECT_FALSE(k.GroepIngeschakeld(dzm::CbxEco));
    EXPECT_EQ(k.GroepStaat(dzm::CbxEco), TVinkStaat::Uit);
    EXPECT_FALSE(k.MagSluitenMetOk());
    return false;
  });
}

TEST_F(ReportChoiceTest, MovingAndRemoving) {
  std::vector<std::string> sets, layouts;
  for (const char* n : {"a", "b", "c", "d"})
    sets.push_back(Write(std::string(n) + ".qdm", SmallSet({"DZM"}, n)));
  const std::vector<std::string> given = sets;
  bool euro = false;
  Run(sets, layouts, euro, [&](TRapportKeuze& k) {
    auto order = [&] {
      std::string r;
      // Takes the letter just before ".qdm", the fifth character from the end, so the order of the
      // sets reads as a short word.
      for (const auto& s : k.Sets()) r += s.pad.substr(s.pad.size() - 5, 1);
      return r;
    };
    // With nothing selected there is nothing to move or remove, so these buttons are disabled.
    EXPECT_FALSE(k.BtnNaarBovenAan() || k.BtnNaarBenedenAan() || k.BtnVerwijderAan());
    k.Selecteer(1, true);
    k.Selecteer(2, true);
    EXPECT_TRUE(k.BtnNaarBovenAan() && k.BtnNaarBenedenAan() && k.BtnVerwijderAan());
    k.BtnNaarBovenClick();  // the block moves as a whole
    EXPECT_EQ(order(), "bcad");
    // The block now touches the top, and its first set has no place to move up to.
    EXPECT_FALSE(k.BtnNaarBovenAan());
    // The selection moves along with the sets, so no new selection is needed: the first click
    // turns "bcad" into "abcd", the second gives "adbc".
    k.BtnNaarBenedenClick();
    k.BtnNaarBenedenClick();
    EXPECT_EQ(order(), "adbc");
    EXPECT_FALSE(k.BtnNaarBenedenAan());
    k.BtnVerwijderClick();
    EXPECT_EQ(order(), "ad");
    // With two sets left there is room again below the maximum of four.
    EXPECT_TRUE(k.BtnToevoegAan());
    return true;
  });
  EXPECT_EQ(sets, (std::vector<std::string>{given[0], given[3]}));
}

// The caller's lists behind the callbacks of the boundary.
struct List {
  std::vector<std::string> lines;
  // Holds a pointer to this very object and passes it to every callback, so a copied or moved List
  // would still work on the old one. The callbacks give the number of lines, one line, a way to
  // add and a way to clear. Added lines come with a length and need no closing zero, while a line
  // handed out is valid only until the list changes.
  dzm_list c{
      this, [](void* s) { return static_cast<List*>(s)->lines.size(); },
      [](void* s, size_t i) { return static_cast<List*>(s)->lines[i].c_str(); },
      [](void* s, const char* b, size_t n) { static_cast<List*>(s)->lines.emplace_back(b, n); },
      [](void* s) { static_cast<List*>(s)->lines.clear(); }};
};
struct Text {
  std::string value;
  // The same arrangement for a single text: one callback reads it, the other replaces it as a
  // whole. It also points to its own object and must stay where it is.
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

TEST_F(ReportChoiceTest, ExportWithoutAWindowTakesTheDefaultChoice) {
  // No display: nobody can answer, also when the host does not ask for automatic mode.
  std::filesystem::copy_file(std::string(MARBO_BIN_DIR) + "/dzm.DSS", Home() + "dzm.DSS",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string a = CopySample("nuka_voerschema.qdm");
  const std::string b = CopySample("starter_economie.qdm");
  List layouts, sets;
  sets.lines = {a, b};
  Text fout;
  int euro = 0;
  // The leading 0 is the host not asking for automatic mode; the choice is made without a question
  // all the same. The text is printed on failure because it holds the reason.
  EXPECT_EQ(KiesLayout(0, &euro, &layouts.c, &sets.c, &fout.c), 1) << fout.value;
  EXPECT_EQ(euro, 1);
  EXPECT_EQ(sets.lines, (std::vector<std::string>{a, b}));
  EXPECT_EQ(layouts.lines,
            (std::vector<std::string>{
                Line("alg.lys", "Algemeen", 0), Line("skort.lys", "Verkort overzicht", 0),
                Line("seco.lys", "Economie", 0), Line("svoe.lys", "Voeding", 0)}));
  const std::string first = testutil::ReadBytes(a);
  EXPECT_NE(first.find("NAAMSET\tSET1\r\n"), std::string::npos);
  // The first file lists the second plan as well, which shows that the plans table was built from
  // both sets.
  EXPECT_NE(first.find("Naam invoerset\tstarter_economie\r\n"), std::string::npos);
  EXPECT_NE(testutil::ReadBytes(b).find("NAAMSET\tSET2\r\n"), std::string::npos);
  EXPECT_TRUE(messages_->Records().empty());

  // A set cut short between two tables lacks a table every output set holds: said, left alone.
  const std::string bytes = testutil::ReadBytes(b);
  // Cuts before the table's opening line, so every table that remains is whole and only the
  // definitions can tell that one is missing.
  const std::string cut = bytes.substr(0, bytes.find("(TABVOEVOER\r\n"));
  testutil::WriteBytes(b, cut);
  // The set was second in the run before, so its file says SET2. It is now the only one and has to
  // be read as SET1.
  sets.lines = {b};
  layouts.lines.clear();
  // The result is still 1: a set that could not be rewritten does not stop the report, so a host
  // must look at the text as well as at the result.
  EXPECT_EQ(KiesLayout(0, &euro, &layouts.c, &sets.c, &fout.c), 1);
  // The reason, then the lines the report reads for the set in place of its own: TAB, its
  // index among the sets, TAB, the line.
  const std::string reden = b +
                            ": de planeigenschappen zijn niet geschreven: de uitvoerset is "
                            "onvolledig: tabel TABVOEVOER ontbreekt";
  // The reason stands on the first line. The lines after it begin with a tab, which sets them
  // apart from a reason, and the 0 is the index of the only set. First comes the number, then the
  // plans table line by line, because this set is the first and cannot hold the table itself.
  std::string verwacht = reden + "\n\t0\tNAAMSET\tSET1";
  for (const std::string& regel :
       dzm::MaakTabPlannen({{"starter_economie", "Starters, alleen economie"}}))
    verwacht += "\n\t0\t" + regel;
  EXPECT_EQ(fout.value, verwacht);
  // The corrections travel in the text only; the file on disk stays as it was cut.
  EXPECT_EQ(testutil::ReadBytes(b), cut);
}

}  // namespace
