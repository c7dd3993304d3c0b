// The whole report as the command line makes it: the four sample plans, rewritten by the report
// choice with every report it offers ticked, over the shipped layout sets in automatic mode.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "model/output/rapport_keuze.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/rapport.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/render/pagina_opslag.h"
#include "report/render/render_test_util.h"
#include "report/ui/frm_ravlon.h"
#include "report/ui/ravlonport.h"
#include "support/test_util.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// The order matters: the fixture adds the copies to DataSets in this order, and the tests use the
// same numbers, so plan 1 is nuka_capaciteit and plan 3 nuka_rantsoen.
const std::vector<std::string> kPlannen = {"starter_voeding", "nuka_capaciteit", "nuka_voerschema",
                                           "nuka_rantsoen"};

// Every report the dialog offers, ticked.
bool AllesAangevinkt(dzm::TRapportKeuze& k) {
  // One pass in enum order. Each box is asked for its state when its turn comes, so the effect of
  // an earlier click on a later box is taken into account, while boxes already passed are not
  // looked at again.
  for (int v = 0; v < dzm::kAantalVakken; ++v) {
    const auto vak = static_cast<dzm::TRapportVak>(v);
    if (dzm::VakDef(vak).zichtbaar && k.VakIngeschakeld(vak) && !k.VakGevinkt(vak)) k.VakClick(vak);
  }
  return true;
}

// Sets up an automatic run over copies of the sample plans. The OnNeedLayoutSet handler answers
// the report choice from code, so a test prepares the plan files and toevoegen_, calls Execute,
// and then reads the files beside the first plan and planFouten_.
class AutoRapportTest : public ::testing::Test {
 protected:
  AutoRapportTest() {
    if (const char* h = std::getenv("MARBO_HOME")) oud_home_ = h;
    setenv("MARBO_HOME", MARBO_BIN_DIR, 1);
    for (const std::string& naam : kPlannen) {
      // The plans are copied because the report choice writes into them and some tests damage
      // them; the samples in the source tree must stay as they are.
      const fs::path doel = dir_ / (naam + ".qdm");
      fs::copy_file(MARBO_SOURCE_DIR "/tests/model/samples/" + naam + ".qdm", doel);
      component_.DataSets().Add(doel.string());
    }
    component_.DataDef = rtl::FindProgramFile("dzm.dsd");
    component_.AutoRun = true;
    // Runs inside Execute, so toevoegen_ has to be filled before that call. The paths are copied
    // out, handed to KiesRapport, and the list is refilled with what it leaves. Lines from
    // toevoegen_ come after the chosen ones. The lambda holds this fixture, so another component
    // given the same handler still reports its plan errors in planFouten_.
    component_.OnNeedLayoutSet = [this](TLxRavlonport&, bool, bool& aEuro,
                                        rtl::TStringList& aLayoutSets,
                                        rtl::TStringList& aDataSets) {
      dzm::TRapportKeuze keuze;
      const std::string dss = rtl::FindProgramFile("dzm.DSS");
      keuze.Tabellen = dzm::VasteTabellen(dss);
      keuze.Genummerd = dzm::GenummerdeTabellen(dss);
      std::vector<std::string> sets, regels;
      for (int i = 0; i < aDataSets.Count(); ++i) sets.push_back(aDataSets[i]);
      keuze.KiesRapport(aEuro, regels, sets, AllesAangevinkt);
      planFouten_ = keuze.PlanFouten;
      aDataSets.Clear();
      for (const std::string& s : sets) aDataSets.Add(s);
      for (const std::string& r : regels) aLayoutSets.Add(r + extra_);
      for (const std::string& r : toevoegen_) aLayoutSets.Add(r);
      return true;
    };
  }
  ~AutoRapportTest() override {
    // An empty oud_home_ stands for a variable that was not set, so it is removed again instead of
    // being left pointing at the build's folder for later tests.
    if (oud_home_.empty()) {
      unsetenv("MARBO_HOME");
    } else {
      setenv("MARBO_HOME", oud_home_.c_str(), 1);
    }
  }

  // The .pdf and .err files of a run take their names from this path, with the extension changed.
  std::string Eerste() const { return component_.DataSets()[0]; }

  std::string oud_home_;
  testutil::TempDir dir_;
  rtl::TScopedMessages messages_{std::make_unique<rtl::TScriptedMessageService>()};
  // Declared before component_, which takes its address on construction; members are destroyed in
  // reverse order, so the owner also outlives the component.
  QWidget eigenaar_;
  TLxRavlonport component_{&eigenaar_};
  std::string extra_;
  std::vector<std::string> toevoegen_;
  std::vector<std::string> planFouten_;
};

TEST_F(AutoRapportTest, TheFourPlanReportAsPdf) {
  ASSERT_TRUE(component_.Execute(rmBekijken));
  const std::string pdf = rtl::ChangeFileExt(Eerste(), ".pdf");
  ASSERT_TRUE(rtl::FileExists(pdf));
  // The other tests find their messages in the .err file, so its absence here means the run had
  // nothing to report.
  EXPECT_FALSE(rtl::FileExists(rtl::ChangeFileExt(Eerste(), ".err")));
  EXPECT_EQ(eigenaar_.isVisible(), false);

  // The pages each line brought, with its set's title and first plan.
  struct Pagina {
    std::string bestand, titel;
    int plannen, plan;
  };
  std::vector<Pagina> paginas;
  // After Execute this holds the lines the handler gave. Fields are separated by tabs and counted
  // from 1: the first is the layout file, the third the index of the first plan. A third field of
  // 2 makes the page expect the name kPlannen[2], nuka_voerschema.
  const rtl::TStringList& regels = component_.LayoutSets();
  ASSERT_GT(regels.Count(), 5);
  for (int i = 0; i < regels.Count(); ++i) {
    TRapport r;
    // Each layout set is loaded by itself to learn its title and number of pages. Plan 0 is filled
    // in for every line, since no plan data is read here; the real plan index comes from the line
    // itself.
    r.LayoutEntries() = {TabVeld(regels[i], 1) + "\t\t0\t1\t"};
    r.LaadLayoutSet(0);
    for (int p = 0; p < r.AantalLayoutPaginas(); ++p)
      paginas.push_back({rtl::ExtractFileName(TabVeld(regels[i], 1)), r.LayoutSet()->titel,
                         r.LayoutSet()->plannen, std::stoi(TabVeld(regels[i], 3))});
  }
  const int n = static_cast<int>(paginas.size());
  // Must hold before the loop below, which asks the PDF for pages 1 to n and pairs page p with
  // paginas[p - 1].
  ASSERT_EQ(rendertest::PdfInfo(pdf, "Pages"), std::to_string(n));

  int samenvattingen = 0;
  for (int p = 1; p <= n; ++p) {
    const Pagina& pg = paginas[static_cast<size_t>(p - 1)];
    SCOPED_TRACE(pg.bestand + " pagina " + std::to_string(p));
    const std::string tekst = rendertest::PdfTekst(pdf, p);
    EXPECT_NE(tekst.find(pg.titel), std::string::npos) << tekst;
    // A page for one plan has to name that plan. The others are summaries over several plans and
    // go on to the checks below.
    if (pg.plannen == 1) {
      EXPECT_NE(tekst.find(kPlannen[static_cast<size_t>(pg.plan)]), std::string::npos) << tekst;
      continue;
    }
    ++samenvattingen;
    // The plans by the names the report choice gave them.
    EXPECT_TRUE(rendertest::RegelMet(tekst, {"SET1", "SET2", "SET3", "SET4"})) << tekst;
    // Both summaries carry this line, with one amount for each of the four plans.
    if (pg.bestand == "skort.lys" || pg.bestand == "seco.lys") {
      EXPECT_TRUE(rendertest::RegelMet(
          tekst, {"Saldo per afgeleverd kalf", "246.35", "316.97", "439.28", "284.61"}))
          << tekst;
    }
  }
  EXPECT_EQ(samenvattingen, 4);  // alg and the three summaries the dialog offers

  // An A4 sheet with the report's page at (12, 18).
  const QImage blad = rendertest::PdfPagina(pdf, 1, dir_.path().string());
  // A4 at 96 dots per inch: 210 mm gives 793.7 and 297 mm gives 1122.5, rounded up. The cut-out
  // below depends on this size: 12 + 770 leaves 12 pixels at the right, and 18 + 1087 leaves 18 at
  // the bottom.
  ASSERT_EQ(blad.size(), QSize(794, 1123));
  const QImage een = blad.copy(12, 18, 770, 1087);
  // The logo's rose inside the header.
  bool roze = false;
  // One pixel near the colour is enough, and both loops stop there. Each channel may differ by at
  // most 11, so red runs from 225 to 247, which allows for smoothing and scaling of the logo.
  for (int y = 16; y < 152 && !roze; ++y) {
    for (int x = 56; x < 738 && !roze; ++x) {
      const QColor c = een.pixelColor(x, y);
      roze = std::abs(c.red() - 236) < 12 && std::abs(c.green() - 143) < 12 &&
             std::abs(c.blue() - 160) < 12;
    }
  }
  EXPECT_TRUE(roze);

  // The text export of the same report: a form-feed line between pages.
  component_.AutoRun = false;
  // The form is built on the component that has just run, so it uses the data sets and layout
  // lines left by Execute. The data definition is read first, then the plans, then the layouts,
  // all against the same storage.
  TFrmRavlon frm(component_, &eigenaar_);
  TPaletNode boom;
  LeesDSDBestand(component_.DataDefBestand(), frm.Rapport().Opslag(), boom);
  for (int i = 0; i < component_.DataSets().Count(); ++i)
    LeesUitvoerSet(component_.DataSets()[i], frm.Rapport().Opslag());
  frm.LaadLayoutSets(component_.LayoutSets());
  ASSERT_EQ(frm.PaginaOpslag().AantalPaginas(), n);
  const std::string xls = (dir_ / "rapport.xls").string();
  frm.Rapport().ExporteerTekst(xls);
  int scheidingen = 0;
  // The comparison adds 1 for each line that is just a form feed. They stand between pages and not
  // after the last, so three pages would give two.
  for (const std::string& r : rtl::ReadTextLines(xls)) scheidingen += r == "\f";
  EXPECT_EQ(scheidingen, n - 1);
}

TEST_F(AutoRapportTest, AMissingLayoutSetGoesToTheErrorFile) {
  const std::string weg = std::string(MARBO_BIN_DIR) + "/weg.lys";
  toevoegen_ = {weg + "\tWeg\t0\t1\t"};
  // A layout set that cannot be found does not fail the run: Execute still returns true and the
  // PDF is made, as checked at the end.
  EXPECT_TRUE(component_.Execute(rmBekijken));
  const std::string err = testutil::ReadBytes(rtl::ChangeFileExt(Eerste(), ".err"));
  // The whole file is compared, so any further message in it would fail the test as well.
  EXPECT_EQ(err, "Rapport " + rtl::ExtractFileName(rtl::ChangeFileExt(Eerste(), ".pdf")) +
                     ":\r\nFout: lys file " + weg + " niet gevonden\r\n");
  EXPECT_TRUE(rtl::FileExists(rtl::ChangeFileExt(Eerste(), ".pdf")));
}

// No output set as the first plan: no report, and the set is left as it is.
TEST_F(AutoRapportTest, AnOutputSetWithoutItsHeaderLineIsNamed) {
  std::string bytes = testutil::ReadBytes(Eerste());
  ASSERT_EQ(bytes.rfind("(---", 0), 0u);
  // Replaces the text before the first line feed and puts the carriage return back, so the line
  // still ends in CR LF and only its content is wrong.
  bytes.replace(0, bytes.find('\n'), "kapot\r");
  testutil::WriteBytes(Eerste(), bytes);
  // Unlike a missing layout set, a first plan that is no output set ends the run with an
  // exception. The message must still be in Fouten and in the .err file.
  EXPECT_THROW(component_.Execute(rmBekijken), std::exception);
  ASSERT_FALSE(component_.Fouten().empty());
  const std::string fout = component_.Fouten().back();
  EXPECT_EQ(fout, "het eerste plan (" + Eerste() +
                      ") is geen uitvoerset: het heeft geen kopregel \"(--- DZM-... ---)\" of "
                      "\"(--- DEEL-... ---)\" van dit model; de eerste regel is \"kapot\"");
  const std::string err = testutil::ReadBytes(rtl::ChangeFileExt(Eerste(), ".err"));
  EXPECT_NE(err.find(fout), std::string::npos) << err;
  EXPECT_EQ(testutil::ReadBytes(Eerste()), bytes);
}

TEST_F(AutoRapportTest, AnOutputSetWithATableWithoutItsEndIsNamed) {
  std::string bytes = testutil::ReadBytes(component_.DataSets()[1]);
  const size_t eind = bytes.find(")TABINVROSE\r\n");
  ASSERT_NE(eind, std::string::npos);
  // 13 is the length of the whole closing line: 11 characters and CR LF. The table's rows stay
  // untouched.
  bytes.erase(eind, 13);
  testutil::WriteBytes(component_.DataSets()[1], bytes);
  EXPECT_TRUE(component_.Execute(rmBekijken));
  const std::vector<std::string>& onvolledig = component_.Onvolledig();
  EXPECT_NE(
      std::find(onvolledig.begin(), onvolledig.end(),
                "uitvoerset " + component_.DataSets()[1] + ": tabel TABINVROSE heeft geen einde"),
      onvolledig.end());
  // The warning reaches the error file as every box of an automatic run does.
  const std::string err = testutil::ReadBytes(rtl::ChangeFileExt(Eerste(), ".err"));
  EXPECT_NE(err.find("Tabel \"TABINVROSE\" heeft geen einde"), std::string::npos) << err;
  // The report choice left the damaged set as it was.
  EXPECT_EQ(testutil::ReadBytes(component_.DataSets()[1]), bytes);
}

// A damaged set beside sound ones: said by the report choice, which leaves it as it was, and by
// the reader, which stores nothing from the damage on; no page shows a value out of its place.
TEST_F(AutoRapportTest, DamagedOutputSetsAreSaidAndShowNoValueOutOfPlace) {
  const std::string capaciteit = testutil::ReadBytes(component_.DataSets()[1]);
  const std::string rantsoen = testutil::ReadBytes(component_.DataSets()[3]);
  // Works on a copy and changes the first match. When the text is not found the case fails and the
  // set comes back undamaged.
  auto vervang = [](std::string s, const std::string& van, const std::string& naar) {
    const size_t i = s.find(van);
    EXPECT_NE(i, std::string::npos) << van;
    return i == std::string::npos ? s : s.replace(i, van.size(), naar);
  };
  struct Geval {
    const char* wat;
    int plan;
    std::string inhoud;
    std::string lezer;  // what the reader says; empty: nothing
    std::string keuze;  // why the report choice left it
  };
  // Rows carry their own number, which is how a shift is noticed: without the line of row 3, row
  // 4's line stands third. The third case ends at "5\t11", where a growth of 1177 could pass for
  // 11. The last one is cut just after a table's closing line, so what remains is well formed and
  // only the report choice misses the next table.
  const Geval gevallen[] = {
      {"a row's line lost", 1, vervang(capaciteit, "3\t55.513634\r\n", ""),
       "tabel TABINVROSE is beschadigd: op rij 3 staat de regel van rij 4",
       "de uitvoerset is beschadigd: tabel TABINVROSE: op rij 3 staat de regel van rij 4"},
      {"two rows swapped", 1,
       vervang(capaciteit, "4\t220.177063\r\n5\t1177.165039\r\n",
               "5\t1177.165039\r\n4\t220.177063\r\n"),
       "tabel TABINVROSE is beschadigd: op rij 4 staat de regel van rij 5",
       "de uitvoerset is beschadigd: tabel TABINVROSE: op rij 4 staat de regel van rij 5"},
      {"cut inside the growth's row", 1, capaciteit.substr(0, capaciteit.find("5\t1177.") + 4),
       "tabel TABINVROSE heeft geen einde",
       "de uitvoerset is beschadigd: tabel TABINVROSE heeft geen einde"},
      {"feeding cut before its days", 3, rantsoen.substr(0, rantsoen.find(")TABVOEECN\r\n") + 12),
       "", "de uitvoerset is onvolledig: tabel TABVOEDAG ontbreekt"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // All four files are put back, as the previous case damaged one and the report choice may have
    // written in the others.
    for (size_t i = 0; i < kPlannen.size(); ++i) {
      fs::copy_file(MARBO_SOURCE_DIR "/tests/model/samples/" + kPlannen[i] + ".qdm",
                    component_.DataSets()[static_cast<int>(i)],
                    fs::copy_options::overwrite_existing);
    }
    const std::string set = component_.DataSets()[g.plan];
    testutil::WriteBytes(set, g.inhoud);
    // A new component for each case, so messages do not carry over. The handler refills this
    // component's own list, and component_ keeps the original paths.
    TLxRavlonport component(&eigenaar_);
    component.DataSets().Assign(component_.DataSets());
    component.DataDef = component_.DataDef;
    component.AutoRun = true;
    component.OnNeedLayoutSet = component_.OnNeedLayoutSet;
    EXPECT_TRUE(component.Execute(rmBekijken));
    EXPECT_EQ(testutil::ReadBytes(set), g.inhoud);
    // Exactly one message: the three sound plans must give none.
    EXPECT_EQ(planFouten_, std::vector<std::string>{
                               set + ": de planeigenschappen zijn niet geschreven: " + g.keuze});
    const std::vector<std::string>& onvolledig = component.Onvolledig();
    if (g.lezer.empty()) {
      // The streamed text is evaluated only when the expectation fails, thus when the list has a
      // first entry.
      EXPECT_TRUE(onvolledig.empty()) << onvolledig.front();
    } else {
      ASSERT_FALSE(onvolledig.empty());
      EXPECT_EQ(onvolledig.front(), "uitvoerset " + set + ": " + g.lezer);
    }
    // The day pages only of the plans that hold their days.
    for (int i = 0; i < component.LayoutSets().Count(); ++i) {
      const std::string& regel = component.LayoutSets()[i];
      // With plan 3 cut before its days, no day page may point to it. In the other cases -1 is
      // compared, which no plan index equals.
      if (rtl::ExtractFileName(TabVeld(regel, 1)) == "voedag.lys")
        EXPECT_NE(std::stoi(TabVeld(regel, 3)), g.plan == 3 ? 3 : -1) << regel;
    }
    // No value of the damaged plan under another label: its growth per day is not shown.
    const std::string pdf = rtl::ChangeFileExt(Eerste(), ".pdf");
    std::string groei;
    // Takes the first page with the growth line and keeps that line from its label to the line's
    // end.
    for (int p = 1; p <= std::stoi(rendertest::PdfInfo(pdf, "Pages")) && groei.empty(); ++p) {
      const std::string tekst = rendertest::PdfTekst(pdf, p);
      const size_t at = tekst.find("Groei per dag");
      if (at != std::string::npos) groei = tekst.substr(at, tekst.find('\n', at) - at);
    }
    ASSERT_FALSE(groei.empty());
    std::vector<std::string> waarden;
    // Splitting on white space drops empty columns, so a plan without a value shows up as a
    // shorter list.
    std::istringstream woorden(groei.substr(groei.find("(g)") + 3));
    for (std::string w; woorden >> w;) waarden.push_back(w);
    // The growth of plan 1 is row 5 of TABINVROSE, 1177.165039, printed as 1177. Each damage to
    // that plan starts at or before this row, so the value is not stored and three remain. Plan
    // 3's damage lies elsewhere and leaves all four.
    const std::vector<std::string> verwacht =
        g.plan == 1 ? std::vector<std::string>{"1358", "1173", "1176"}
                    : std::vector<std::string>{"1358", "1177", "1173", "1176"};
    EXPECT_EQ(waarden, verwacht) << groei;
  }
}

TEST_F(AutoRapportTest, WithoutOutputSetsItFailsWithoutWaiting) {
  component_.DataSets().Clear();
  // Capturing has to start before Execute, because without a first plan there is no name for an
  // .err file and the message goes to stderr.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(component_.Execute(rmBekijken));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  EXPECT_TRUE(rtl::ListFiles(dir_.Dir(), "*.err").empty());
}

}  // namespace
}  // namespace report
