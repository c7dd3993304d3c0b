// Runs of the report component with scripted layout-set events, in viewer and automatic mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "base/rtl/files.h"
#include "base/rtl/textfile.h"
#include "report/render/pagina_opslag.h"
#include "report/render/render_test_util.h"
#include "report/ui/frm_ravlon.h"
#include "ui_test_util.h"

namespace report {
namespace {

using uitest::RavlonTest;

// A QWidget without a parent is a window of its own, so venster is accepted further down. A null
// owner and a child widget must both be refused from inside the constructor, with one and the same
// text.
TEST(RavlonportCreate, OwnerMustBeAWindow) {
  QWidget venster;
  QWidget kind(&venster);
  // The cast is needed because a braced list in a range-for must deduce one element type; a bare
  // nullptr beside a QWidget* would not compile.
  for (QWidget* eigenaar : {static_cast<QWidget*>(nullptr), &kind}) {
    try {
      TLxRavlonport c(eigenaar);
      ADD_FAILURE() << "geen fout";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), "Ravlonport kan alleen een formulier als eigenaar hebben");
    }
  }
  TLxRavlonport c(&venster);
  EXPECT_EQ(c.Versie(), "RAVLON 2.16 - 13 maart 2009");
  EXPECT_EQ(c.OpenDialog.Title, "Open datasets");
  EXPECT_TRUE(c.OpenDialog.MultiSelect);
}

// Returning true from the event without adding a line is a way to say that there is nothing to
// report. Execute must then stop before the definition is read, with no message and no window, and
// leave the owner showing and not closed.
TEST_F(RavlonTest, TrueWithoutLinesReturnsQuietly) {
  component_->DataDef = (dir_ / "geen.dsd").string();  // would raise if it were read
  // This line stands for one left by an earlier run. It could be shown if it survived, so the
  // empty list seen in the handler and the absence of a window together prove that it was dropped.
  component_->LayoutSets().Add(Regel(MaakLys("oud.lys", "Oud"), "Oud"));
  int gevraagd = 0;
  component_->OnNeedLayoutSet = [&](TLxRavlonport& sender, bool aAutoRun, bool&,
                                    rtl::TStringList& aLayoutSets, rtl::TStringList&) {
    EXPECT_EQ(&sender, component_.get());
    EXPECT_FALSE(aAutoRun);
    EXPECT_EQ(aLayoutSets.Count(), 0);  // emptied before the event
    ++gevraagd;
    return true;
  };
  eigenaar_.show();
  component_->Execute(rmBekijken);
  EXPECT_EQ(gevraagd, 1);
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_TRUE(Vensters().empty());
  EXPECT_TRUE(eigenaar_.isVisible());
  EXPECT_EQ(eigenaar_.gesloten, 0);
}

// Without a handler the component's own lists are used as they stand. Three output sets go in and
// the middle one does not exist, so the plans are renumbered without a gap: starter_voeding is
// plan 0 and nuka_capaciteit, third in the list, is plan 1.
TEST_F(RavlonTest, UnassignedEventUsesTheGivenLinesAndPlans) {
  // A missing output set between two: the two that exist become plans 0 and 1.
  component_->DataSets().Add(Set("starter_voeding"));
  component_->DataSets().Add((dir_ / "sets" / "weg.qdm").string());
  component_->DataSets().Add(Set("nuka_capaciteit"));
  component_->LayoutSets().Add(Regel(MaakLys("een.lys", "Eerste"), "Een"));
  component_->LayoutSets().Add(Regel(MaakLys("twee.lys", "Tweede", 2), "Twee", 0));
  std::vector<std::string> naamInv;
  int paginas = 0;
  // The viewer exists just while its modal window is open, and Huidig() is null again once Execute
  // returns. What the test wants to know about the report is therefore checked here or copied into
  // the locals outside the lambda.
  service_->bijVenster = [&](const rtl::TModalWindow& w) {
    EXPECT_EQ(w.caption, " Rapportage ");
    TFrmRavlon* frm = TFrmRavlon::Huidig();
    // An ASSERT inside a lambda leaves the lambda, not the test. If it fails, paginas stays 0 and
    // naamInv stays empty, so the checks after Execute fail as well instead of passing unnoticed.
    ASSERT_NE(frm, nullptr);
    paginas = frm->PaginaOpslag().AantalPaginas();
    TOpslagList& opslag = frm->Rapport().Opslag();
    EXPECT_EQ(opslag.AantalPlannen(), 2);
    auto* e = dynamic_cast<TOpslagElement*>(opslag.Zoek("NAAMINV"));
    ASSERT_NE(e, nullptr);
    // The first argument is the plan and the second the row, so this reads row 0 of NAAMINV for
    // plan 0 and then for plan 1.
    for (int p = 0; p < 2; ++p) naamInv.push_back(e->WaardeTekst(p, 0, -1));
    EXPECT_FALSE(eigenaar_.isVisible());  // the window takes the owner's place
  };
  eigenaar_.show();
  EXPECT_TRUE(component_->Execute(rmBekijken));
  EXPECT_EQ(paginas, 2);
  EXPECT_EQ(naamInv, (std::vector<std::string>{"starter_voeding", "nuka_capaciteit"}));
  // The report is not the one asked for: the missing plan is named.
  EXPECT_EQ(
      component_->Onvolledig(),
      std::vector<std::string>{"uitvoerset " + (dir_ / "sets" / "weg.qdm").string() +
                               ": bestand niet gevonden; het plan staat niet in het rapport"});
  EXPECT_TRUE(eigenaar_.isVisible());
  EXPECT_EQ(TFrmRavlon::Huidig(), nullptr);
  // Unlike an unreadable layout set, a missing output set costs no layout line: both lines are
  // still in the list after the run.
  EXPECT_EQ(Regels(component_->LayoutSets()).size(), 2u);
}

TEST_F(RavlonTest, EuroReadsTheEuroDefinitions) {
  component_->DataDef = MARBO_SOURCE_DIR "/data/dzm.dsd";
  component_->OnNeedLayoutSet = [&](TLxRavlonport&, bool, bool& aEuro,
                                    rtl::TStringList& aLayoutSets, rtl::TStringList& aDataSets) {
    aEuro = true;
    aDataSets.Add(Set("starter_voeding"));
    aLayoutSets.Add(Regel(MaakLys("een.lys", "Eerste"), "Een"));
    return true;
  };
  EXPECT_EQ(component_->DataDefBestand(), MARBO_SOURCE_DIR "/data/dzm.dsd");
  EXPECT_TRUE(component_->Execute(rmBekijken));
  EXPECT_TRUE(component_->Euro);
  EXPECT_EQ(component_->DataDefBestand(), MARBO_SOURCE_DIR "/data/dzme.dsd");

  // Without the euro file beside it the run stops before anything is shown.
  std::filesystem::copy_file(uitest::kDsd, dir_ / "dzm.dsd");
  // Euro is still on from the first run and the handler sets it again, so this name leads to
  // dzme.dsd in dir_. Just the plain dzm.dsd was copied there, which makes the lookup fail.
  component_->DataDef = (dir_ / "dzm.dsd").string();
  eigenaar_.show();
  try {
    component_->Execute(rmBekijken);
    ADD_FAILURE() << "geen fout";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Data definitie bestand " + (dir_ / "dzme.dsd").string() + " niet gevonden");
  }
  // The exception reaches the caller with the owner still on screen. A host that catches it would
  // otherwise be left running without a visible window.
  EXPECT_TRUE(eigenaar_.isVisible());
  EXPECT_EQ(Vensters().size(), 1u);  // only the first run's window
}

// A missing layout set is one that cannot be read: it and the sets after it are left out and
// named, as when one is cut short.
TEST_F(RavlonTest, MissingLayoutSetsAreDroppedWithAMessageEachAndTheSetsAfterThem) {
  const std::string weg = (dir_ / "weg.lys").string();
  // This file exists and can be read. It is left out purely because of its place after the missing
  // one, which is why its reason below names weg as the cause.
  const std::string twee = MaakLys("twee.lys", "Tweede");
  component_->DataSets().Add(Set("starter_voeding"));
  component_->OnNeedLayoutSet = [&](TLxRavlonport&, bool, bool&, rtl::TStringList& aLayoutSets,
                                    rtl::TStringList&) {
    aLayoutSets.Add(Regel(MaakLys("een.lys", "Eerste"), "Een"));
    aLayoutSets.Add(Regel(weg, "Weg"));
    aLayoutSets.Add(Regel(twee, "Twee"));
    // The same missing file is listed a second time to show that lines are judged one by one and
    // that duplicates are not merged.
    aLayoutSets.Add(Regel(weg, "Weer weg"));
    return true;
  };
  int paginas = 0;
  QString balk;
  service_->bijVenster = [&](const rtl::TModalWindow&) {
    paginas = TFrmRavlon::Huidig()->PaginaOpslag().AantalPaginas();
    balk = TFrmRavlon::Huidig()->PnlOnvolledig->text();
  };
  EXPECT_TRUE(component_->Execute(rmBekijken));
  // Four lines give two boxes, for the second and the fourth, because a box follows from a file
  // not being there. The third line exists and gets none, although it is left out too.
  EXPECT_EQ(Meldingen(), (std::vector<std::string>{"lys file " + weg + " niet gevonden",
                                                   "lys file " + weg + " niet gevonden"}));
  // The run takes the left-out lines from the component's own list, 4 down to 1, so a second
  // Execute would start with the readable line alone.
  EXPECT_EQ(component_->LayoutSets().Count(), 1);
  EXPECT_EQ(paginas, 1);
  // Onvolledig() gives the cause once. The first weg is "niet gevonden", while twee and the second
  // weg are both put down to that first failure, even though the second weg is missing as well.
  const std::vector<std::string> weggelaten{weg + ": bestand niet gevonden",
                                            twee + ": niet ingelezen na de fout in " + weg,
                                            weg + ": niet ingelezen na de fout in " + weg};
  EXPECT_EQ(component_->Onvolledig(), weggelaten);
  for (const std::string& regel : weggelaten)
    EXPECT_TRUE(balk.contains(QString::fromStdString(regel))) << balk.toStdString();
}

TEST_F(RavlonTest, APlanTheChoiceLeftAsItWasShowsItsNumberAndTheWindowSaysTheReportIsIncomplete) {
  // Plan 2 of an earlier report, broken into since, chosen as the first plan now.
  const std::string kapot = Set("nuka_capaciteit");
  std::string bytes = testutil::ReadBytes(kapot);
  // The first edit gives the set the label SET2 that it had as second plan elsewhere. The second
  // opens another table inside TABINVROSE, so that reading that table fails. Each text must be
  // found before it is replaced, since replace() at npos throws.
  for (const auto& [van, naar] :
       {std::pair<std::string, std::string>{"NAAMSET\tnuka_capaciteit\r\n", "NAAMSET\tSET2\r\n"},
        {"(TABINVROSE\r\n", "(TABINVROSE\r\n(TABX\r\n"}}) {
    ASSERT_NE(bytes.find(van), std::string::npos);
    bytes.replace(bytes.find(van), van.size(), naar);
  }
  testutil::WriteBytes(kapot, bytes);
  const std::string heel = Set("starter_voeding");
  const std::string reden = kapot + ": de planeigenschappen zijn niet geschreven";
  bool beschadigd = true;
  component_->OnNeedLayoutSet = [&](TLxRavlonport& sender, bool, bool&,
                                    rtl::TStringList& aLayoutSets, rtl::TStringList& aDataSets) {
    // The event empties the layout lines but hands over the output sets as they were. This handler
    // runs twice, so without Clear the second report would have four plans instead of two.
    aDataSets.Clear();
    aDataSets.Add(beschadigd ? kapot : heel);
    aDataSets.Add(heel);
    aLayoutSets.Add(Regel(MaakLys("een.lys", "Eerste", 2), "Een"));
    // The second run sets neither PlanAanvullingen nor KeuzeOnvolledig. That its report has no bar
    // shows that Execute does not carry the first run's values over.
    if (beschadigd) {
      // There is one entry for each output set, in the same order, written in the line format of
      // the sets themselves. The first supplies a name and a plans table for the damaged set; the
      // empty second one leaves starter_voeding as it was read, so that plan keeps its own name.
      sender.PlanAanvullingen = {{"NAAMSET\tSET1", "(TABPLANNEN", "ITEM\tTEKST", "\t", "SET1\t",
                                  "Naam invoerset\tnuka_capaciteit", "Omschrijving\tNuka", "\t",
                                  "SET2\t", "Naam invoerset\tstarter_voeding", ")TABPLANNEN"},
                                 {}};
      sender.KeuzeOnvolledig = {reden};
    }
    return true;
  };
  std::vector<std::string> namen, plannen, items;
  QLabel* balk = nullptr;
  bool balkGetoond = false;
  QString balkTekst;
  service_->bijVenster = [&](const rtl::TModalWindow&) {
    TFrmRavlon* frm = TFrmRavlon::Huidig();
    ASSERT_NE(frm, nullptr);
    TOpslagList& opslag = frm->Rapport().Opslag();
    auto* naam = dynamic_cast<TOpslagElement*>(opslag.Zoek("NAAMSET"));
    auto* tabel = dynamic_cast<TTabelOpslagList*>(opslag.Zoek("TABPLANNEN"));
    auto* tekst = dynamic_cast<TOpslagElement*>(opslag.Zoek("TABPLANNEN.TEKST"));
    ASSERT_TRUE(naam && tabel && tekst);
    namen = {naam->WaardeTekst(0, 0, -1), naam->WaardeTekst(1, 0, -1)};
    // The callback runs for the second report too. Without clearing, these two would hold the rows
    // of both reports, while namen is assigned as a whole and needs no clearing.
    plannen.clear();
    items.clear();
    // Seven rows are the lines between the ITEM header and the closing )TABPLANNEN above. The tab
    // splits each one: row 2, "Naam invoerset\tnuka_capaciteit", gives that item name and that
    // value, and "SET1\t" gives a name with an empty value.
    for (int r = 0; r < 7; ++r) {
      items.push_back(tabel->ItemNaam(r));
      plannen.push_back(tekst->WaardeTekst(0, r, -1));
    }
    balk = frm->PnlOnvolledig;
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false when the
    // form around it is not on screen, which would say nothing about the bar.
    balkGetoond = !balk->isHidden();
    balkTekst = balk->text();
  };
  EXPECT_TRUE(component_->Execute(rmBekijken));
  // The damaged set still said SET2: its column carries its number in this report, and the
  // plans table the first set could not take lists both plans.
  EXPECT_EQ(namen, (std::vector<std::string>{"SET1", "starter_voeding"}));
  EXPECT_EQ(items, (std::vector<std::string>{"", "SET1", "Naam invoerset", "Omschrijving", "",
                                             "SET2", "Naam invoerset"}));
  EXPECT_EQ(plannen, (std::vector<std::string>{"", "", "nuka_capaciteit", "Nuka", "", "",
                                               "starter_voeding"}));
  EXPECT_TRUE(balkGetoond);
  EXPECT_TRUE(balkTekst.startsWith("Dit rapport is onvolledig:\n")) << balkTekst.toStdString();
  // The bar joins two sources: the reason handed over with the choice, and the damage to
  // TABINVROSE that was found while the set was being read.
  EXPECT_TRUE(balkTekst.contains(QString::fromStdString(reden)));
  EXPECT_TRUE(balkTekst.contains("tabel TABINVROSE is beschadigd")) << balkTekst.toStdString();
  // The new name and the plans table live in the report alone. The chosen file must keep its
  // bytes, damage included.
  EXPECT_EQ(testutil::ReadBytes(kapot), bytes);

  // The next report, of whole sets, has no bar and reads the sets' own names.
  beschadigd = false;
  EXPECT_TRUE(component_->Execute(rmBekijken));
  EXPECT_EQ(namen, (std::vector<std::string>{"starter_voeding", "starter_voeding"}));
  EXPECT_FALSE(balkGetoond);
}

// Two sets damaged alike: each box, and each line of the bar, says which set it is about.
TEST_F(RavlonTest, EveryWarningAboutADamagedSetNamesTheSet) {
  // The third row of TABINVROSE lost: its reading stops there.
  auto zonderRij3 = [&](const std::string& naam) {
    const std::string set = Set(naam);
    std::string bytes = testutil::ReadBytes(set);
    const std::string kop = "(TABINVROSE\r\nITEM\tWAARDE\r\n1\t";
    // The search gives the position of the line end before row 2, and adding 2 steps over "\r\n"
    // to the digit itself. Row 3 is found the same way from there, and the erase takes its own
    // line end along, so row 4 follows directly on row 2.
    const size_t rij2 = bytes.find("\r\n2\t", bytes.find(kop)) + 2;
    const size_t rij3 = bytes.find("\r\n", rij2) + 2;
    // Checks that the offset really points at row 3 before anything is cut; the expected message
    // depends on exactly that row being gone.
    EXPECT_EQ(bytes.compare(rij3, 2, "3\t"), 0);
    bytes.erase(rij3, bytes.find("\r\n", rij3) + 2 - rij3);
    testutil::WriteBytes(set, bytes);
    return set;
  };
  const std::string a = zonderRij3("nuka_capaciteit");
  const std::string b = zonderRij3("starter_voeding");
  component_->OnNeedLayoutSet = [&](TLxRavlonport&, bool, bool&, rtl::TStringList& aLayoutSets,
                                    rtl::TStringList& aDataSets) {
    aDataSets.Clear();
    aDataSets.Add(a);
    aDataSets.Add(b);
    aLayoutSets.Add(Regel(MaakLys("een.lys", "Eerste", 2), "Een"));
    return true;
  };
  QString balk;
  service_->bijVenster = [&](const rtl::TModalWindow&) {
    balk = TFrmRavlon::Huidig()->PnlOnvolledig->text();
  };
  EXPECT_TRUE(component_->Execute(rmBekijken));
  // Both sets fail in the same way, so their boxes differ by the path in front of this text alone.
  // The bar words it differently: a small first letter, no quotes around the table and no remark
  // about the rest of the set.
  const std::string fout =
      ": Tabel \"TABINVROSE\" is beschadigd: op rij 3 staat de regel van rij 4; de rest van de "
      "uitvoerset is niet ingelezen.";
  EXPECT_EQ(Meldingen(),
            (std::vector<std::string>{"Uitvoerset " + a + fout, "Uitvoerset " + b + fout}));
  for (const auto& record : messages_->Records()) EXPECT_EQ(record.request.kind, rtl::mtWarning);
  for (const std::string& set : {a, b}) {
    EXPECT_TRUE(balk.contains(QString::fromStdString(
        "uitvoerset " + set +
        ": tabel TABINVROSE is beschadigd: op rij 3 staat de regel van rij 4")))
        << balk.toStdString();
  }
}

// The window state travels both ways: the viewer opens in the state the owner had, and the owner
// comes back in the state the viewer was left in. Changing it from maximized to minimized in
// between keeps the two directions apart.
TEST_F(RavlonTest, ViewerTakesAndGivesBackTheOwnersState) {
  component_->DataSets().Add(Set("starter_voeding"));
  component_->LayoutSets().Add(Regel(MaakLys("een.lys", "Eerste"), "Een"));
  eigenaar_.showMaximized();
  bool maximaal = false;
  service_->bijVenster = [&](const rtl::TModalWindow&) {
    TFrmRavlon* frm = TFrmRavlon::Huidig();
    maximaal = frm->windowState().testFlag(Qt::WindowMaximized);
    frm->setWindowState(Qt::WindowMinimized);
  };
  component_->Execute(rmBekijken);
  EXPECT_TRUE(maximaal);
  EXPECT_TRUE(eigenaar_.windowState().testFlag(Qt::WindowMinimized));
  // Qt counts a minimized window as visible, so this check and the one above hold together.
  EXPECT_TRUE(eigenaar_.isVisible());
}

// ---- automatic mode -------------------------------------------------------------------------

class AutoRunTest : public RavlonTest {
 protected:
  // Each automatic test starts with two output sets and no layout lines. The first set's path is
  // kept because the .pdf and .err names are made from it by changing the extension.
  AutoRunTest() {
    component_->AutoRun = true;
    eerste_ = Set("starter_voeding");
    component_->DataSets().Add(eerste_);
    component_->DataSets().Add(Set("nuka_capaciteit"));
    een_ = MaakLys("een.lys", "Eerste pagina", 2);
    twee_ = MaakLys("twee.lys", "Tweede pagina");
  }
  std::string eerste_, een_, twee_;
};

// The mode passed is still rmBekijken; AutoRun overrules it, so a PDF is written and no window
// opens. Each of the two lines gives one page, and the second page shows the name of the second
// set.
TEST_F(AutoRunTest, WritesThePdfBesideTheFirstSetAndClosesTheOwner) {
  component_->OnNeedLayoutSet = [&](TLxRavlonport&, bool aAutoRun, bool&,
                                    rtl::TStringList& aLayoutSets, rtl::TStringList&) {
    EXPECT_TRUE(aAutoRun);
    aLayoutSets.Add(Regel(een_, "Een"));
    aLayoutSets.Add(Regel(twee_, "Twee", 1));
    return true;
  };
  EXPECT_FALSE(eigenaar_.isVisible());
  EXPECT_TRUE(component_->Execute(rmBekijken));
  const std::string pdf = rtl::ChangeFileExt(eerste_, ".pdf");
  EXPECT_EQ(rendertest::PdfInfo(pdf, "Pages"), "2");
  EXPECT_NE(rendertest::PdfTekst(pdf, 1).find("Eerste pagina"), std::string::npos);
  EXPECT_NE(rendertest::PdfTekst(pdf, 2).find("nuka_capaciteit"), std::string::npos);
  // An automatic run has nobody to close the host, so the run closes the owner itself, once. The
  // failing runs below expect the same.
  EXPECT_EQ(eigenaar_.gesloten, 1);
  // A host that never showed its window (a command-line run) keeps it out of sight.
  EXPECT_FALSE(eigenaar_.isVisible());
  EXPECT_TRUE(Vensters().empty());
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_FALSE(rtl::FileExists(rtl::ChangeFileExt(eerste_, ".err")));
}

TEST_F(AutoRunTest, AMissingLayoutSetIsAppendedToTheErrorFile) {
  const std::string err = rtl::ChangeFileExt(eerste_, ".err");
  testutil::WriteBytes(err, "rekenfout\r\n");
  const std::string weg = (dir_ / "weg.lys").string();
  component_->LayoutSets().Add(Regel(een_, "Een"));
  component_->LayoutSets().Add(Regel(weg, "Weg"));
  EXPECT_TRUE(component_->Execute(rmBekijken));
  EXPECT_EQ(rendertest::PdfInfo(rtl::ChangeFileExt(eerste_, ".pdf"), "Pages"), "1");
  // The error file is still open while the test reads it from disk, so its lines must have been
  // written out by then and not be waiting in a buffer.
  EXPECT_TRUE(component_->ErrFile().IsOpen());
  // The run's lines under a line of their own: what the model wrote stays apart.
  EXPECT_EQ(
      testutil::ReadBytes(err),
      "rekenfout\r\nRapport starter_voeding.pdf:\r\nFout: lys file " + weg + " niet gevonden\r\n");
  EXPECT_TRUE(Meldingen().empty());  // nothing waited for an answer
  EXPECT_EQ(eigenaar_.gesloten, 1);

  // The next whole report (the run dropped the missing line) takes its lines out again, and
  // leaves the model's.
  ASSERT_EQ(component_->LayoutSets().Count(), 1);
  // What goes is the block under "Rapport starter_voeding.pdf:", which this run can recognise as
  // its own. The file itself stays because the line from before the runs is still in it.
  EXPECT_TRUE(component_->Execute(rmBekijken));
  EXPECT_EQ(testutil::ReadBytes(err), "rekenfout\r\n");
}

// Without a first set there is no path to make an .err name from, so the message goes to standard
// error and the file name stays empty. Capturing has to begin before Execute, or the text would be
// missed.
TEST_F(AutoRunTest, WithoutOutputSetsItFailsOnStandardError) {
  component_->DataSets().Clear();
  component_->LayoutSets().Add(Regel(een_, "Een"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(component_->Execute(rmBekijken));
  const std::string fout = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fout.empty());
  EXPECT_TRUE(component_->ErrFile().FileName().empty());
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_EQ(eigenaar_.gesloten, 1);
}

TEST_F(AutoRunTest, AFailedPdfIsReportedAndReturnsFalse) {
  component_->LayoutSets().Add(Regel(een_, "Een"));
  // The PDF cannot replace a folder of its name.
  std::filesystem::create_directory(rtl::ChangeFileExt(eerste_, ".pdf"));
  EXPECT_FALSE(component_->Execute(rmBekijken));
  const std::string err = testutil::ReadBytes(rtl::ChangeFileExt(eerste_, ".err"));
  EXPECT_NE(err.find(".pdf"), std::string::npos) << err;
  EXPECT_EQ(eigenaar_.gesloten, 1);

  // Once the PDF is written, the error file no longer says it could not be.
  std::filesystem::remove(rtl::ChangeFileExt(eerste_, ".pdf"));
  // Here the failed run's block was all there was, so taking it out leaves nothing and the file is
  // removed. In the test with the model's own line the file had to stay.
  EXPECT_TRUE(component_->Execute(rmBekijken));
  EXPECT_FALSE(std::filesystem::exists(rtl::ChangeFileExt(eerste_, ".err")));
}

TEST_F(AutoRunTest, ErrorFileKeepsItsFirstName) {
  TErrFile& f = component_->ErrFile();
  EXPECT_TRUE(f.FileName().empty());
  // The name is settled by the first write, not when ErrFile() is asked for. Replacing the sets
  // afterwards must not send "twee" to ander.err, and the heading is written once for both lines.
  EXPECT_TRUE(f.Schrijf("een"));
  component_->DataSets().Clear();
  component_->DataSets().Add((dir_ / "ander.qdm").string());
  EXPECT_TRUE(f.Schrijf("twee"));
  EXPECT_EQ(f.FileName(), rtl::ChangeFileExt(eerste_, ".err"));
  // Each line is on disk at once.
  EXPECT_EQ(testutil::ReadBytes(f.FileName()), "Rapport starter_voeding.pdf:\r\neen\r\ntwee\r\n");
}

}  // namespace
}  // namespace report
