// The report window offscreen: the viewer's commands, paging, the chart button, zoom, the window
// size, the export commands' default names and folder guard, printing.
#include "report/ui/frm_ravlon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "base/print/afdruk_systeem.h"
#include "base/print/printer.h"
#include "base/rtl/files.h"
#include "base/rtl/textfile.h"
#include "model/ui/alg_graf_qt.h"
#include "report/engine/wmf_fixture.h"
#include "report/render/afdruk.h"
#include "report/render/pagina_opslag.h"
#include "report/render/qt_graphic.h"
#include "report/render/render_test_util.h"
#include "report/render/voorbeeld.h"
#include "report/render/wmf_beeld.h"
#include "report/ui/frm_loading.h"
#include "ui_test_util.h"

namespace report {
namespace {

class FrmRavlonTest : public uitest::RavlonTest {
 protected:
  // The window with the data of two plans and the given lines loaded into its preview.
  std::unique_ptr<TFrmRavlon> Venster(const std::vector<std::string>& regels) {
    auto frm = std::make_unique<TFrmRavlon>(*component_, &eigenaar_);
    TPaletNode boom;
    LeesDSDBestand(uitest::kDsd, frm->Rapport().Opslag(), frm->PaletBoom());
    LeesUitvoerSet(Set("starter_voeding"), frm->Rapport().Opslag());
    LeesUitvoerSet(Set("nuka_capaciteit"), frm->Rapport().Opslag());
    rtl::TStringList lijst;
    for (const std::string& r : regels) lijst.Add(r);
    frm->PaginaOpslag().BeginDoc();
    if (!regels.empty()) frm->LaadLayoutSets(lijst);
    frm->PaginaOpslag().EndDoc();
    return frm;
  }

  // Three pages; the second's line has no chart (-1), the third's chart 0.
  std::unique_ptr<TFrmRavlon> DriePaginas() {
    return Venster({Regel(MaakLys("een.lys", "Een"), "Een", 0, 1),
                    Regel(MaakLys("twee.lys", "Twee"), "Twee", 1, -1),
                    Regel(MaakLys("drie.lys", "Drie"), "Drie", 0, 0)});
  }

  // The messages after the first `voor`.
  std::vector<std::string> MeldingenNa(size_t voor) const {
    std::vector<std::string> m = Meldingen();
    m.erase(m.begin(), m.begin() + static_cast<long>(std::min(voor, m.size())));
    return m;
  }

  static void Toets(QWidget* w, int key) {
    QKeyEvent druk(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druk);
  }
};

TEST_F(FrmRavlonTest, ViewerHidesTheEditor) {
  auto frm = DriePaginas();
  // Every command of the layout editor is on in the editor.
  for (QAction* a :
       {frm->MitLayouteditor, frm->MitNieuw, frm->MitOpslaan, frm->MitInfo1, frm->MitZoekVarenTab,
        frm->MitOvzVarenTab, frm->MitLayoutOvzVarenTab, frm->MitWijzig})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(frm->SpeedButton1->isEnabled());
  EXPECT_TRUE(frm->MitOpenen->isVisible());
  EXPECT_TRUE(frm->BtnOpen->isEnabled());

  component_->GrafischeUitvoer = true;
  frm->ZetBekijken(true);
  EXPECT_FALSE(frm->BtnOpen->isEnabled());
  for (QAction* a :
       {frm->MitOpenen, frm->MitLayouteditor, frm->MitZoekVarenTab, frm->MitOvzVarenTab}) {
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
  }
  frm->show();
  for (QToolButton* b : {frm->btnEditer, frm->BtnWijzigLijnen}) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->isVisible());
  }
  EXPECT_TRUE(frm->BtnGrafisch->isVisible());
  // The hint of the control under the mouse stands in the status panel.
  QStatusTipEvent hint(frm->BtnGrafisch->statusTip());
  QCoreApplication::sendEvent(frm.get(), &hint);
  EXPECT_EQ(frm->PnlStatusBar->text().toStdString(), "Grafische weergave");
  // Showing and printing pages changes nothing in the layout set.
  EXPECT_EQ(frm->PnlGewijzigd->text().toStdString(), "");
  EXPECT_FALSE(frm->MitStreepje->isVisible());
  EXPECT_FALSE(frm->MitHelp->menuAction()->isVisible());
  EXPECT_TRUE(frm->BtnGrafisch->isEnabled());
  // Preview mode: its toolbar, not the editor's.
  EXPECT_FALSE(frm->PnlSpeedbarRapport->isHidden());
  EXPECT_TRUE(frm->PnlSpeedbarLayout->isHidden());
  EXPECT_FALSE(frm->MnuLayout->menuAction()->isVisible());
}

TEST_F(FrmRavlonTest, PagingStopsAtTheEnds) {
  auto frm = DriePaginas();
  ASSERT_EQ(frm->PaginaOpslag().AantalPaginas(), 3);
  EXPECT_EQ(frm->PnlPaginaInfo->text().toStdString(), "Pagina 1 van 3");
  EXPECT_FALSE(frm->BtnEerstePagina->isEnabled());
  EXPECT_FALSE(frm->BtnVorigePagina->isEnabled());
  EXPECT_TRUE(frm->BtnVolgendePagina->isEnabled());

  Toets(frm->EdtSmerig, Qt::Key_PageDown);
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 2);
  Toets(frm->EdtSmerig, Qt::Key_End);
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 3);
  EXPECT_EQ(frm->PnlPaginaInfo->text().toStdString(), "Pagina 3 van 3");
  EXPECT_FALSE(frm->BtnVolgendePagina->isEnabled());
  EXPECT_FALSE(frm->BtnLaatstePagina->isEnabled());
  EXPECT_TRUE(frm->BtnVorigePagina->isEnabled());
  Toets(frm->EdtSmerig, Qt::Key_PageDown);
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 3);
  EXPECT_EQ(frm->PaginaOpslag().HuidigePagina(), 3);
  Toets(frm->EdtSmerig, Qt::Key_PageUp);
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 2);
  Toets(frm->EdtSmerig, Qt::Key_Home);
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 1);
  frm->BtnLaatstePagina->click();
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 3);
  frm->BtnEerstePagina->click();
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 1);
}

TEST_F(FrmRavlonTest, ChartButtonFollowsThePagesChartNumber) {
  component_->GrafischeUitvoer = true;
  std::vector<int> grafieken;
  QWidget* afzender = nullptr;
  bool verborgen = false;
  component_->DataSets().Add("a.qdm");
  component_->Euro = true;
  component_->OnNeedGrafiek = [&](QWidget* sender, TWindowState staat, rtl::TStringList& sets,
                                  bool euro, std::uint8_t grafiek) {
    afzender = sender;
    verborgen = sender->isHidden();
    EXPECT_EQ(staat, wsNormal);
    EXPECT_EQ(sets.Count(), 1);
    EXPECT_TRUE(euro);
    grafieken.push_back(grafiek);
  };
  auto frm = DriePaginas();
  frm->show();
  EXPECT_TRUE(frm->BtnGrafisch->isEnabled());
  frm->BtnGrafisch->click();
  frm->NaarVoorbeeldPagina(2);
  EXPECT_FALSE(frm->BtnGrafisch->isEnabled());
  frm->NaarVoorbeeldPagina(3);
  EXPECT_TRUE(frm->BtnGrafisch->isEnabled());
  frm->BtnGrafisch->click();
  EXPECT_EQ(grafieken, (std::vector<int>{1, 0}));
  EXPECT_EQ(afzender, frm.get());
  EXPECT_TRUE(verborgen);
  EXPECT_TRUE(frm->isVisible());

  component_->GrafischeUitvoer = false;
  frm->NaarVoorbeeldPagina(1);
  EXPECT_FALSE(frm->BtnGrafisch->isEnabled());
}

TEST_F(FrmRavlonTest, SizeAtMost800By600) {
  EXPECT_EQ(TFrmRavlon::FormMaat({1024, 768}), QSize(800, 600));
  EXPECT_EQ(TFrmRavlon::FormMaat({640, 480}), QSize(640, 480));
  auto frm = Venster({});
  const QSize scherm = frm->screen()->size();
  EXPECT_EQ(frm->size(), TFrmRavlon::FormMaat(scherm));
  EXPECT_EQ(frm->windowTitle().toStdString(), "");
  EXPECT_EQ(frm->CbxZoom->currentText().toStdString(), "100%");
  EXPECT_EQ(frm->CbxZoom->count(), 7);
}

TEST_F(FrmRavlonTest, ZoomChoicesSetTheScrollRanges) {
  auto frm = DriePaginas();
  frm->show();
  TVoorbeeldControl* p = frm->SbxPreview;
  // The scroll range is the paper at the zoom with the grey border around it.
  auto bereik = [&] { return p->verticalScrollBar()->maximum() + p->viewport()->height(); };
  const std::vector<std::pair<int, int>> keuzes = {{0, 50}, {1, 75}, {2, 100}, {3, 150}, {4, 200}};
  for (auto [keuze, zoom] : keuzes) {
    p->verticalScrollBar()->setValue(40);
    frm->CbxZoom->setCurrentIndex(keuze);
    frm->ZetZoom();
    EXPECT_EQ(p->Zoom(), zoom);
    if (zoom >= 100) {
      EXPECT_EQ(bereik(), std::lround(1123 * zoom / 100.0) + 2 * TVoorbeeldControl::kRand);
      EXPECT_EQ(p->horizontalScrollBar()->maximum() + p->viewport()->width(),
                std::lround(794 * zoom / 100.0) + 2 * TVoorbeeldControl::kRand);
    }
    EXPECT_EQ(p->verticalScrollBar()->value(), 0);
  }
  frm->CbxZoom->setCurrentIndex(5);  // "Pagina breedte"
  frm->ZetZoom();
  EXPECT_EQ(p->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(p->verticalScrollBar()->maximum(), 0);
  frm->CbxZoom->setCurrentIndex(6);  // "Volledige pagina"
  frm->ZetZoom();
  EXPECT_EQ(p->verticalScrollBar()->maximum(), 0);
}

TEST_F(FrmRavlonTest, ExportProposesTheInputSetsNameAndGuardsTheProgramFolder) {
  auto frm = DriePaginas();
  auto* naam = dynamic_cast<TOpslagElement*>(frm->Rapport().Opslag().Zoek("NAAMINV"));
  ZetWaarde(naam, 0, 0, "Proefbedrijf Oost");
  // Another spelling of the program folder is the program folder.
  frm->DlgExporteer.InitialDir = dir_.Dir() + "sets/..";
  messages_->QueueAnswers({rtl::mrOk, rtl::mrCancel});
  frm->MitExporteerClick();
  EXPECT_EQ(Vensters(),
            (std::vector<std::string>{"Opslaan als xls-bestand", "Opslaan als xls-bestand"}));
  EXPECT_EQ(Meldingen(),
            (std::vector<std::string>{"Bestand mag niet in deze directory opgeslagen worden!"}));
  EXPECT_EQ(frm->DlgExporteer.FileName, "");  // cancelled
  EXPECT_FALSE(rtl::FileExists(dir_.Dir() + "Proefbedri.xls"));

  // Elsewhere the text is written; its name was proposed from the input set's name.
  std::filesystem::create_directory(dir_ / "uit");
  frm->DlgExporteer.InitialDir = dir_.Dir() + "uit";
  messages_->QueueAnswer(rtl::mrOk);
  frm->MitExporteerClick();
  const std::string xls = dir_.Dir() + "uit/Proefbedri.xls";
  ASSERT_TRUE(rtl::FileExists(xls));
  // One form-feed line between pages.
  int scheidingen = 0;
  for (const std::string& r : rtl::ReadTextLines(xls)) scheidingen += r == "\f";
  EXPECT_EQ(scheidingen, 2);

  // A '/' in the name would make a folder of it.
  ZetWaarde(naam, 0, 0, "A/B");
  frm->DlgPdfBestand.InitialDir = dir_.Dir() + "uit";
  messages_->QueueAnswer(rtl::mrOk);
  frm->MitOpslaanPdfClick();
  EXPECT_EQ(frm->DlgPdfBestand.FileName, "A_B.pdf");
  EXPECT_EQ(rendertest::PdfInfo(dir_.Dir() + "uit/A_B.pdf", "Pages"), "3");
}

TEST_F(FrmRavlonTest, PrintingWithoutPagesAndWithThem) {
  forms::TPrinterEigenaar eigenaar;
  auto leeg = Venster({});
  leeg->ToonPaginas();
  EXPECT_EQ(leeg->PnlPaginaInfo->text().toStdString(), "Pagina 1 van 1");
  leeg->AfdrukkenMetDialoog();
  EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Er valt niets te printen"}));
  EXPECT_TRUE(Vensters().empty());

  auto frm = DriePaginas();
  const std::string pdf = dir_.Dir() + "afdruk.pdf";
  frm->Printer().setOutputFileName(QString::fromStdString(pdf));
  messages_->QueueAnswer(rtl::mrOk);
  frm->AfdrukkenMetDialoog();
  EXPECT_EQ(rendertest::PdfInfo(pdf, "Pages"), "3");
}

// The print system as a test plays it: every job it takes is kept, or it fails as told.
class NepAfdrukSysteem : public forms::TAfdrukSysteem {
 public:
  forms::TAfdrukDienst Peil() override {
    ++peilingen;
    return dienst;
  }
  forms::TPrinterToestand Toestand(const std::string&) override { return {}; }
  std::string Verstuur(const std::string& printer, const std::string& bestand, const std::string&,
                       const std::vector<forms::TAfdrukOptie>&) override {
    printers.push_back(printer);
    if (fout.empty()) std::filesystem::copy_file(bestand, kopie);
    return fout;
  }
  forms::TAfdrukDienst dienst = forms::TAfdrukDienst::Antwoordt;
  int peilingen = 0;
  std::string kopie;
  std::string fout;
  std::vector<std::string> printers;
};

TEST_F(FrmRavlonTest, ThePagesAskedForOnThePaperOfTheSetUpOrTheFailureSaid) {
  forms::TPrinterEigenaar eigenaar;
  auto frm = Venster({Regel(MaakLys("een.lys", "Een"), "Een", 0, 1),
                      Regel(MaakLys("twee.lys", "Twee"), "Twee", 0, 1),
                      Regel(MaakLys("drie.lys", "Drie"), "Drie", 0, 1),
                      Regel(MaakLys("vier.lys", "Vier"), "Vier", 0, 1),
                      Regel(MaakLys("vijf.lys", "Vijf"), "Vijf", 0, 1)});
  ASSERT_EQ(frm->Rapport().AantalLayoutPaginas(), 5);
  QPrinter& printer = frm->Printer();
  EXPECT_EQ(&printer, &forms::Printer());
  // What the page set-up and the print dialog leave on the printer: A5, the page list "2,5".
  printer.setPageSize(QPageSize(QPageSize::A5));
  auto kiesPaginas = [&] {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2,5")));
  };
  const std::string pdf = dir_.Dir() + "lijst.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf));
  kiesPaginas();
  frm->DrukAfZoalsGekozen(5);
  ASSERT_EQ(rendertest::PdfInfo(pdf, "Pages"), "2");
  EXPECT_NE(rendertest::PdfTekst(pdf, 1).find("Twee"), std::string::npos);
  EXPECT_NE(rendertest::PdfTekst(pdf, 2).find("Vijf"), std::string::npos);
  EXPECT_NE(rendertest::PdfInfo(pdf, "Page size").find("(A5)"), std::string::npos);
  // The page list went into the job once: the printer keeps none for the print system.
  EXPECT_TRUE(printer.pageRanges().isEmpty());

  // The same on a printer's queue; and a hand-over that fails is said, naming the printer.
  auto nep = std::make_unique<NepAfdrukSysteem>();
  NepAfdrukSysteem& systeem = *nep;
  systeem.kopie = dir_.Dir() + "wachtrij.pdf";
  auto vorige = forms::ZetAfdrukSysteem(std::move(nep));
  printer.setOutputFileName(QString());
  printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Kantoor"));
  kiesPaginas();
  frm->DrukAfZoalsGekozen(5);
  EXPECT_EQ(rendertest::PdfInfo(systeem.kopie, "Pages"), "2");
  // Where the file of the first print went; nothing of the job that reached the queue.
  EXPECT_EQ(Meldingen(), std::vector<std::string>{"Afgedrukt naar bestand " + pdf});
  systeem.fout = "het afdruksysteem is niet bereikbaar";
  frm->AfdrukkenMetDialoog();
  EXPECT_EQ(Meldingen().back(),
            "Afdrukken op Kantoor is mislukt: het afdruksysteem is niet bereikbaar");
  EXPECT_EQ(systeem.printers, (std::vector<std::string>{"Kantoor", "Kantoor"}));
  EXPECT_FALSE(frm->Rapport().IsPrinting());
  forms::ZetAfdrukSysteem(std::move(vorige));
}

// The print dialog of the kit, filled in as a user would, while the window would show it.
QPrintDialog* PrintDialoog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QPrintDialog*>(w)) return d;
  return nullptr;
}

TEST_F(FrmRavlonTest, ThePagesAndCopiesOfThePrintDialogAsTheUserChoseThem) {
  forms::TPrinterEigenaar eigenaar;
  auto frm = Venster({Regel(MaakLys("een.lys", "Een"), "Een", 0, 1),
                      Regel(MaakLys("twee.lys", "Twee"), "Twee", 0, 1),
                      Regel(MaakLys("drie.lys", "Drie"), "Drie", 0, 1),
                      Regel(MaakLys("vier.lys", "Vier"), "Vier", 0, 1)});
  frm->ToonPaginas();
  frm->NaarVoorbeeldPagina(3);
  ASSERT_EQ(frm->PnlPaginaInfo->text().toStdString(), "Pagina 3 van 4");
  struct Geval {
    const char* keuze;  // the range button taken
    QString lijst;
    int set, kopieen;
    std::vector<std::string> paginas;
    std::string melding;
    bool omgekeerd = false;
  } gevallen[] = {
      {"printSelection", "", 0, 1, {"Drie"}},
      {"printCurrentPage", "", 0, 1, {"Drie"}},
      {"printAll", "", 0, 1, {"Een", "Twee", "Drie", "Vier"}},
      {"pagesRadioButton", "2-4", 2, 2, {"Twee", "Vier", "Twee", "Vier"}},
      {"pagesRadioButton", "1-4", 1, 1, {"Een", "Drie"}},
      {"pagesRadioButton", "abc", 0, 1, {}, "Ongeldige pagina-aanduiding: abc"},
      {"pagesRadioButton", "5-2", 0, 1, {}, "Ongeldige pagina-aanduiding: 5-2"},
      // "Omgekeerd": the last page first, in every copy.
      {"pagesRadioButton", "1-4", 1, 1, {"Drie", "Een"}, "", true},
      {"printAll",
       "",
       0,
       2,
       {"Vier", "Drie", "Twee", "Een", "Vier", "Drie", "Twee", "Een"},
       "",
       true},
  };
  // Confirming the dialog makes the kit ask the print service for the printer: the program asks
  // it first, within its own time limit.
  auto nep = std::make_unique<NepAfdrukSysteem>();
  NepAfdrukSysteem& systeem = *nep;
  auto vorige = forms::ZetAfdrukSysteem(std::move(nep));
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.keuze) + " " + g.lijst.toStdString());
    const std::string pdf = dir_.Dir() + "keuze" + std::to_string(++n) + ".pdf";
    int kopieenGetoond = 0;
    bool omgekeerdGetoond = true;
    int gepeild = -1;
    service_->bijVenster = [&](const rtl::TModalWindow&) {
      QPrintDialog* d = PrintDialoog();
      ASSERT_NE(d, nullptr);
      d->show();  // as exec shows it
      kopieenGetoond = d->findChild<QSpinBox*>("copies")->value();
      omgekeerdGetoond = d->findChild<QCheckBox*>("reverse")->isChecked();
      d->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf));
      d->findChild<QRadioButton*>(g.keuze)->setChecked(true);
      d->findChild<QLineEdit*>("pagesLineEdit")->setText(g.lijst);
      auto* set = d->findChild<QComboBox*>("pageSetCombo");
      set->setEnabled(true);  // as it is for a printer's queue
      set->setCurrentIndex(g.set);
      d->findChild<QSpinBox*>("copies")->setValue(g.kopieen);
      d->findChild<QCheckBox*>("reverse")->setChecked(g.omgekeerd);
      const int voor = systeem.peilingen;
      d->accept();
      gepeild = systeem.peilingen - voor;
    };
    const size_t eerder = Meldingen().size();
    frm->AfdrukkenMetDialoog();
    service_->bijVenster = nullptr;
    EXPECT_EQ(gepeild, 1);
    // The dialog starts at one copy in page order, whatever was printed before.
    EXPECT_EQ(kopieenGetoond, 1);
    EXPECT_FALSE(omgekeerdGetoond);
    EXPECT_EQ(frm->Printer().copyCount(), 1);
    ASSERT_EQ(Meldingen().size(), eerder + 1);
    if (!g.melding.empty()) {
      EXPECT_EQ(Meldingen().back(), g.melding);
      EXPECT_FALSE(std::filesystem::exists(pdf));
      continue;
    }
    EXPECT_EQ(Meldingen().back(), "Afgedrukt naar bestand " + pdf);
    ASSERT_EQ(rendertest::PdfInfo(pdf, "Pages"), std::to_string(g.paginas.size()));
    for (size_t i = 0; i < g.paginas.size(); ++i)
      EXPECT_NE(rendertest::PdfTekst(pdf, static_cast<int>(i) + 1).find(g.paginas[i]),
                std::string::npos)
          << i;
  }
  forms::ZetAfdrukSysteem(std::move(vorige));
}

// A picture that cannot be read is said once in a report, however many pages show it and
// whether they are previewed or exported; its file is played once.
TEST_F(FrmRavlonTest, APictureThatCannotBeReadIsSaidOncePerReport) {
  // A player that counts its plays and breaks off; the report window reads pictures with the
  // loader it installs itself.
  const std::string gespeeld = dir_.Dir() + "gespeeld";
  const std::string speler = dir_.Dir() + "speler.sh";
  testutil::WriteBytes(speler, "#!/bin/sh\necho >> '" + gespeeld + "'\nexit 1\n");
  std::filesystem::permissions(speler, std::filesystem::perms::owner_all);
  WmfSpelerInstellen(speler);
  struct Terug {
    ~Terug() { WmfSpelerInstellen(MARBO_BIN_DIR "/wmfspeler"); }
  } terug;
  const std::string wmf = dir_.Dir() + "kapot.wmf";
  std::string lys;
  {
    TRapport maker;
    maker.ZetLayoutSet(std::make_unique<TLayoutSet>(maker, 1, false));
    maker.LayoutSet()->plannen = 1;
    auto plaatje = std::make_unique<TBitmapObject>(&maker);
    plaatje->Plaatje().LaadBestand(wmf);
    plaatje->SetBounds(56, 176, 250, 46);
    maker.VoegObjectToe(std::move(plaatje));
    lys = (dir_ / "plaatje.lys").string();
    maker.BewaarLayoutSet(lys);
  }
  // The file comes after the set is made: the report is the first to play it.
  testutil::WriteBytes(wmf, wmffixture::Metafile({wmffixture::StretchDib(wmffixture::Dib(40))}));
  const size_t voor = Meldingen().size();

  // Two pages that show it, previewed and then exported.
  auto frm = Venster({Regel(lys, "Een"), Regel(lys, "Twee")});
  ASSERT_EQ(frm->PaginaOpslag().AantalPaginas(), 2);
  TPdfSchrijver pdf(TRapport::Versie());
  pdf.SetFilename(dir_.Dir() + "plaatje.pdf");
  EXPECT_TRUE(frm->Rapport().ExportPDF(pdf, 1, 2, 1));
  const std::string melding =
      "Afbeelding " + wmf + " kan niet gelezen worden: het tekenen van het WMF-bestand brak af";
  EXPECT_EQ(MeldingenNa(voor), std::vector<std::string>{melding});
  EXPECT_EQ(frm->Rapport().Onvolledig(), std::vector<std::string>{"a" + melding.substr(1)});
  EXPECT_EQ(rtl::ReadFileBytes(gespeeld), "\n");
}

TEST_F(FrmRavlonTest, ThePreviewFollowsPaperChosenInTheChartWindow) {
  forms::TPrinterEigenaar eigenaar;
  auto frm = DriePaginas();
  ASSERT_EQ(frm->PaginaOpslag().Maten().papier_breedte, 794);
  // The chart window's printer choice, on the printer both share. The pages keep their size:
  // paper smaller than theirs is said once when it is chosen.
  QPageSize::PageSizeId papier = QPageSize::A4;
  component_->OnNeedGrafiek = [&](QWidget*, TWindowState, rtl::TStringList&, bool, std::uint8_t) {
    forms::Printer().setPageSize(QPageSize(papier));
  };
  const auto klein = [](const std::string& maat) {
    return "Het papier (" + maat +
           " mm) is kleiner dan de pagina's van het rapport (210 x 297 mm): een deel van elke "
           "pagina valt buiten het papier en wordt niet getoond en niet afgedrukt.";
  };
  const struct {
    QPageSize::PageSizeId papier;
    int breedte;
    std::string melding;  // empty: none
  } stappen[] = {
      {QPageSize::Letter, 816, klein("216 x 279")},
      {QPageSize::Letter, 816, ""},  // the same paper again
      {QPageSize::A5, 559, klein("148 x 210")},
      {QPageSize::A4, 794, ""},
      {QPageSize::A3, 1123, ""},
      {QPageSize::A5, 559, klein("148 x 210")},
  };
  for (const auto& s : stappen) {
    SCOPED_TRACE(s.breedte);
    papier = s.papier;
    const size_t voor = Meldingen().size();
    frm->BtnGrafischClick();
    EXPECT_EQ(frm->PaginaOpslag().Maten().papier_breedte, s.breedte);
    EXPECT_EQ(MeldingenNa(voor),
              s.melding.empty() ? std::vector<std::string>{} : std::vector<std::string>{s.melding});
  }
  EXPECT_TRUE(forms::PrinterIngesteld());
  // A rebuilt preview on the same paper says nothing again.
  const size_t voor = Meldingen().size();
  frm->VernieuwVoorbeeld();
  EXPECT_EQ(Meldingen().size(), voor);
}

TEST_F(FrmRavlonTest, ChartPrintingAndTheReportShareOnePrinterForTheRun) {
  forms::TPrinterEigenaar eigenaar;
  auto frm = DriePaginas();
  frm->Printer().setPageSize(QPageSize(QPageSize::A5));
  {
    dzm::TFrmPrintGrafieken grafieken(nullptr);
    EXPECT_EQ(&grafieken.Printer(), &frm->Printer());
    EXPECT_TRUE(
        grafieken.Printer().pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    grafieken.Printer().setPageSize(QPageSize(QPageSize::A3));
  }
  // The next report window of the run starts from the same printer.
  auto volgende = DriePaginas();
  EXPECT_TRUE(volgende->Printer().pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A3)));
}

TEST_F(FrmRavlonTest, PrinterSetUpWithoutAPrinterSaysSo) {
  // The test main keeps the machine's print service out of reach: no queue is installed here.
  ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
  forms::TPrinterEigenaar eigenaar;
  auto frm = DriePaginas();
  ASSERT_EQ(frm->Printer().outputFormat(), QPrinter::PdfFormat);
  // Why there is no printer, as the print service stands.
  const std::pair<forms::TAfdrukDienst, std::string> gevallen[] = {
      {forms::TAfdrukDienst::Afwezig, "Er is geen printer ge\xEFnstalleerd"},
      {forms::TAfdrukDienst::Antwoordt, "Er is geen printer ge\xEFnstalleerd"},
      {forms::TAfdrukDienst::NietBereikbaar, "Het afdruksysteem is niet bereikbaar"},
  };
  for (const auto& [dienst, waarom] : gevallen) {
    auto nep = std::make_unique<NepAfdrukSysteem>();
    nep->dienst = dienst;
    auto vorige = forms::ZetAfdrukSysteem(std::move(nep));
    frm->MitPaginainstellingClick();
    forms::ZetAfdrukSysteem(std::move(vorige));
    EXPECT_EQ(Meldingen().back(), waarom + ": er is geen printer om in te stellen.");
  }
  EXPECT_EQ(Meldingen().size(), 3u);
  EXPECT_EQ(frm->PaginaOpslag().Maten().papier_breedte, 794);
}

TEST_F(FrmRavlonTest, InfoShowsTheVersion) {
  auto frm = Venster({});
  frm->MitInfoClick();
  EXPECT_EQ(Meldingen(), (std::vector<std::string>{"RAVLON 2.16 - 13 maart 2009"}));
}

TEST_F(FrmRavlonTest, LoadingBarShowsWhatIsReadUnlessSilent) {
  TFrmLoading laden;
  EXPECT_EQ(laden.windowTitle().toStdString(), "Laden");
  EXPECT_EQ(laden.size(), QSize(452, 83));
  laden.ZetStil(true);
  laden.ToonVoortgang("Inlezen", "Bestand:", "a.qdm", 40);
  EXPECT_FALSE(laden.isVisible());
  laden.ZetStil(false);
  laden.ToonVoortgang("Inlezen", "Bestand:", "a.qdm", 40);
  laden.ToonVoortgang({}, {}, {}, 60);
  EXPECT_TRUE(laden.isVisible());
  EXPECT_EQ(laden.windowTitle().toStdString(), "Inlezen");
  EXPECT_EQ(laden.LblOnderdeel->text().toStdString(), "Bestand:");
  EXPECT_EQ(laden.LblName->text().toStdString(), "a.qdm");
  EXPECT_EQ(laden.GgeLoad->value(), 60);
  laden.Sluit();
  EXPECT_FALSE(laden.isVisible());
}

TEST_F(FrmRavlonTest, OpenShowsTheChosenLayoutSet) {
  auto frm = DriePaginas();
  frm->DlgOpenen.FileName = MaakLys("ander.lys", "Ander");
  messages_->QueueAnswer(rtl::mrOk);
  frm->MitOpenenClick();
  EXPECT_EQ(Vensters(), std::vector<std::string>{"Openen"});
  EXPECT_EQ(frm->PaginaOpslag().AantalPaginas(), 1);
  EXPECT_EQ(frm->Rapport().LayoutEntries(),
            std::vector<std::string>{frm->DlgOpenen.FileName + "\t\t0\t0\t"});
  EXPECT_EQ(frm->PnlPaginaInfo->text().toStdString(), "Pagina 1 van 1");
  EXPECT_FALSE(frm->BtnGrafisch->isEnabled());  // chart 0, but no chart output offered
}

// The pages of several layout sets loaded into the editor are one new set: saving asks for a
// new name and never writes them over one of the sets they came from.
TEST_F(FrmRavlonTest, PagesOfSeveralLayoutSetsAreSavedAsANewSetNeverOverOne) {
  const std::string een = MaakLys("een.lys", "Een");
  const std::string twee = MaakLys("twee.lys", "Twee");
  const std::string eenVoor = rtl::ReadFileBytes(een);
  const std::string tweeVoor = rtl::ReadFileBytes(twee);
  const std::string samen = dir_.Dir() + "samen.lys";
  auto frm = Venster({Regel(een, "Een", 0, 1), Regel(twee, "Twee", 0, 1)});
  frm->show();
  frm->ZetModus(1);
  ASSERT_EQ(frm->Rapport().AantalLayoutPaginas(), 2);
  EXPECT_EQ(frm->windowTitle().toStdString().find(".lys"), std::string::npos);

  // The save dialog each time it shows: the name it proposes, then the user's answer (first one
  // of the loaded sets, then a new file).
  std::vector<std::string> voorgesteld;
  const std::string antwoorden[] = {een, samen};
  service_->bijVenster = [&](const rtl::TModalWindow& v) {
    if (v.caption != "Opslaan als") return;
    voorgesteld.push_back(frm->DlgOpslaan.FileName);
    frm->DlgOpslaan.FileName = antwoorden[std::min<size_t>(voorgesteld.size() - 1, 1)];
  };
  messages_->QueueAnswers({rtl::mrOk, rtl::mrOk, rtl::mrOk, rtl::mrOk});
  frm->MitOpslaanClick();  // Ctrl+S
  EXPECT_EQ(Vensters(), (std::vector<std::string>{"Opslaan als", "Opslaan als"}));
  EXPECT_EQ(voorgesteld, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Meldingen(),
            (std::vector<std::string>{
                "De pagina's van alle geladen layoutsets (een.lys, twee.lys) worden samen in "
                "\xE9\xE9n nieuw bestand opgeslagen. Kies de naam van dat bestand.",
                een + " is een van de geladen layoutsets en blijft zoals het is. Kies een nieuwe "
                      "naam."}));
  EXPECT_EQ(rtl::ReadFileBytes(een), eenVoor);
  EXPECT_EQ(rtl::ReadFileBytes(twee), tweeVoor);
  auto weer = Venster({Regel(samen, "", 0, 1)});
  EXPECT_EQ(weer->Rapport().AantalLayoutPaginas(), 2);

  // Saved as one set, it is that file from now on: saving again asks nothing.
  EXPECT_TRUE(frm->Rapport().Opgeslagen());
  EXPECT_EQ(frm->DlgOpslaan.FileName, samen);
  frm->MitOpslaanClick();
  EXPECT_EQ(Vensters().size(), 2u);
  EXPECT_EQ(Meldingen().size(), 2u);
  service_->bijVenster = nullptr;
}

// A damaged layout set is told of with its line and with what the reader found wrong; the sets
// read before it stay.
TEST_F(FrmRavlonTest, DamagedLayoutSetTellsItsLineAndTheReadersFault) {
  const std::string goed = MaakLys("goed.lys", "Goed");
  const std::string heel = rtl::ReadFileBytes(goed);
  const struct {
    const char* naam;
    std::string inhoud;
  } gevallen[] = {
      {"tekst.lys", "geen layoutset"},
      {"kort.lys", heel.substr(0, heel.size() / 2)},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string pad = dir_.Dir() + g.naam;
    testutil::WriteBytes(pad, g.inhoud);
    const std::string regel = Regel(pad, "Kapot", 1, 1);
    const size_t voor = Meldingen().size();
    auto frm = Venster({Regel(goed, "Goed", 0, 1), regel});
    ASSERT_EQ(Meldingen().size(), voor + 1);
    const std::string melding = Meldingen().back();
    EXPECT_EQ(melding.rfind("Fout bij inlezen LYS-bestand " + regel, 0), 0u) << melding;
    EXPECT_NE(melding.find("Ongeldig LYS-bestand"), std::string::npos) << melding;
    EXPECT_EQ(frm->PaginaOpslag().AantalPaginas(), 1);
  }
}

TEST_F(FrmRavlonTest, EditorModeSwapsToolbarsAndMenusAndAsksBeforeLeaving) {
  auto frm = DriePaginas();
  frm->show();
  frm->NaarVoorbeeldPagina(2);
  frm->ZetModus(1);
  EXPECT_EQ(frm->Modus(), 1);
  EXPECT_TRUE(frm->PnlHoofd->isVisible());
  EXPECT_TRUE(frm->PnlSpeedbarLayout->isVisible());
  EXPECT_FALSE(frm->SbxPreview->isVisible());
  EXPECT_FALSE(frm->PnlSpeedbarRapport->isVisible());
  EXPECT_TRUE(frm->MnuLayout->menuAction()->isVisible());
  EXPECT_FALSE(frm->MitBestand->menuAction()->isVisible());
  EXPECT_TRUE(frm->MitHelp->menuAction()->isVisible());
  EXPECT_EQ(frm->Rapport().LayoutSet()->HuidigePagina(), 1);  // the page that was shown

  // Unsaved changes: Cancel keeps the editor, No lets it go.
  frm->Rapport().SetOpgeslagen(false);
  messages_->QueueAnswer(rtl::mrCancel);
  frm->MitRapportageClick();
  EXPECT_EQ(frm->Modus(), 1);
  EXPECT_TRUE(frm->PnlHoofd->isVisible());
  messages_->QueueAnswer(rtl::mrCancel);
  EXPECT_FALSE(frm->close());
  messages_->QueueAnswer(rtl::mrNo);
  frm->MitRapportageClick();
  EXPECT_EQ(frm->Modus(), 0);
  EXPECT_TRUE(frm->SbxPreview->isVisible());
  EXPECT_EQ(frm->SbxPreview->PageNumber(), 2);  // back at the layout page's preview page
  EXPECT_EQ(frm->PaginaOpslag().AantalPaginas(), 3);
  const std::string vraag = "Bestand " + frm->DlgOpslaan.FileName + " opslaan ?";
  EXPECT_EQ(Meldingen(), (std::vector<std::string>{vraag, vraag, vraag}));
}

}  // namespace
}  // namespace report
