// Print jobs on the application's printer, handed to a print system that a test plays.
#include "base/print/print_opdracht.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <QTranslator>
#include <QVariant>
#include <filesystem>
#include <optional>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/print/afdruk_systeem.h"
#include "base/print/printer.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "support/test_util.h"

namespace forms {
namespace {

std::string PdfInfo(const std::string& pdf, const std::string& sleutel) {
  QProcess p;
  p.start("pdfinfo", {QString::fromStdString(pdf)});
  p.waitForFinished(60000);
  const std::string uit = p.readAllStandardOutput().toStdString();
  const size_t pos = uit.find(sleutel + ":");
  if (pos == std::string::npos) return {};
  const size_t begin = uit.find_first_not_of(' ', pos + sleutel.size() + 1);
  return uit.substr(begin, uit.find('\n', begin) - begin);
}

// The print system as a test plays it: it refuses or fails as told and keeps a copy of every
// job it takes.
class NepSysteem : public TAfdrukSysteem {
 public:
  explicit NepSysteem(const std::filesystem::path& map) : map_(map) {}
  TAfdrukDienst Peil() override { return dienst; }
  TPrinterToestand Toestand(const std::string& printer) override {
    gevraagd.push_back(printer);
    return toestand;
  }
  std::string Verstuur(const std::string& printer, const std::string& bestand,
                       const std::string& titel, const std::vector<TAfdrukOptie>& opties) override {
    Opdracht o{printer, titel, opties, (map_ / ("job" + std::to_string(jobs.size()) + ".pdf"))};
    std::filesystem::copy_file(bestand, o.kopie, std::filesystem::copy_options::overwrite_existing);
    bestanden.push_back(bestand);
    jobs.push_back(o);
    return fout;
  }
  struct Opdracht {
    std::string printer;
    std::string titel;
    std::vector<TAfdrukOptie> opties;
    std::filesystem::path kopie;
  };
  TAfdrukDienst dienst = TAfdrukDienst::Antwoordt;
  TPrinterToestand toestand;
  std::string fout;
  std::vector<std::string> gevraagd;
  std::vector<std::string> bestanden;
  std::vector<Opdracht> jobs;

 private:
  std::filesystem::path map_;
};

class PrintOpdrachtTest : public ::testing::Test {
 protected:
  PrintOpdrachtTest() {
    auto nep = std::make_unique<NepSysteem>(dir_.path());
    nep_ = nep.get();
    vorige_ = ZetAfdrukSysteem(std::move(nep));
  }
  ~PrintOpdrachtTest() override { ZetAfdrukSysteem(std::move(vorige_)); }

  // A printer that prints on the queue "Kantoor". Without a print service Qt knows no queue
  // by that name, so the name is given to the printer's engine as the system's dialog would.
  static void NaarKantoor(QPrinter& printer) {
    printer.setOutputFileName(QString());
    printer.printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Kantoor"));
    ASSERT_EQ(printer.printerName(), QStringLiteral("Kantoor"));
  }

  // Two pages with a mark each.
  static void TweePaginas(TPrintOpdracht& opdracht) {
    QPainter& p = opdracht.Begin();
    p.drawText(100, 100, QStringLiteral("een"));
    opdracht.NieuwePagina();
    p.drawText(100, 100, QStringLiteral("twee"));
    opdracht.Einde();
  }

  std::vector<std::string> Meldingen() const {
    std::vector<std::string> r;
    for (const auto& m : messages_->Records()) r.push_back(m.request.text);
    return r;
  }

  rtl::TScriptedMessageService* messages_ = new rtl::TScriptedMessageService;
  rtl::TScopedMessages scoped_{std::unique_ptr<rtl::TMessageService>(messages_)};
  testutil::TempDir dir_;
  TPrinterEigenaar eigenaar_;
  NepSysteem* nep_ = nullptr;
  std::unique_ptr<TAfdrukSysteem> vorige_;
};

TEST_F(PrintOpdrachtTest, AJobReachesTheQueueOnTheChosenPaper) {
  QPrinter& printer = Printer();
  NaarKantoor(printer);
  printer.setPageSize(QPageSize(QPageSize::A5));
  TPrintOpdracht opdracht(printer, "Rapport");
  TweePaginas(opdracht);

  EXPECT_EQ(nep_->gevraagd, std::vector<std::string>{"Kantoor"});
  ASSERT_EQ(nep_->jobs.size(), 1u);
  const auto& job = nep_->jobs[0];
  EXPECT_EQ(job.printer, "Kantoor");
  EXPECT_EQ(job.titel, "Rapport");
  EXPECT_EQ(PdfInfo(job.kopie.string(), "Pages"), "2");
  const std::string maat = PdfInfo(job.kopie.string(), "Page size");
  EXPECT_NE(maat.find("(A5)"), std::string::npos) << maat;
  const std::vector<TAfdrukOptie> opties{{"media", "A5"}, {"sides", "one-sided"}};
  EXPECT_EQ(job.opties, opties);
  // The job's file goes once it is handed over; the printer is ready for the next.
  EXPECT_FALSE(std::filesystem::exists(nep_->bestanden[0]));
  EXPECT_FALSE(opdracht.Actief());
  EXPECT_EQ(printer.printerState(), QPrinter::Idle);
}

TEST_F(PrintOpdrachtTest, EveryStateOfThePrintServiceIsSaidInDutch) {
  struct Geval {
    TAfdrukDienst dienst;
    TPrinterToestand toestand;
    std::string fout, melding;
    bool getekend;
    std::string bericht;  // told after a job that went
  } gevallen[] = {
      {TAfdrukDienst::Antwoordt,
       {"", false, false, "Onderhoud"},
       "",
       "Afdrukken op Kantoor kan niet: de printer neemt geen opdrachten aan (Onderhoud)",
       false},
      // CUPS's own words when the administrator gave no reason are no reason.
      {TAfdrukDienst::Antwoordt,
       {"", false, false, "Rejecting Jobs"},
       "",
       "Afdrukken op Kantoor kan niet: de printer neemt geen opdrachten aan",
       false},
      {TAfdrukDienst::Antwoordt,
       {},
       "het afdruksysteem is niet bereikbaar",
       "Afdrukken op Kantoor is mislukt: het afdruksysteem is niet bereikbaar",
       true},
      {TAfdrukDienst::NietBereikbaar,
       {},
       "",
       "Afdrukken op Kantoor kan niet: het afdruksysteem is niet bereikbaar",
       false},
      {TAfdrukDienst::AntwoordtNiet,
       {},
       "",
       "Afdrukken op Kantoor kan niet: het afdruksysteem antwoordt niet",
       false},
      {TAfdrukDienst::Antwoordt,
       {"het afdruksysteem kent deze printer niet", true, false, ""},
       "",
       "Afdrukken op Kantoor kan niet: het afdruksysteem kent deze printer niet",
       false},
      // A stopped queue takes the job and holds it.
      {TAfdrukDienst::Antwoordt,
       {"", true, true, "Paused"},
       "",
       "",
       true,
       "De printer Kantoor is gestopt: de opdracht wacht tot de printer weer aanstaat"},
      {TAfdrukDienst::Antwoordt,
       {"", true, true, "Papier op"},
       "",
       "",
       true,
       "De printer Kantoor is gestopt (Papier op): de opdracht wacht tot de printer weer "
       "aanstaat"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.melding + g.bericht);
    nep_->dienst = g.dienst;
    nep_->toestand = g.toestand;
    nep_->fout = g.fout;
    nep_->jobs.clear();
    const size_t eerder = messages_->Records().size();
    QPrinter& printer = Printer();
    NaarKantoor(printer);
    TPrintOpdracht opdracht(printer, "Grafieken");
    try {
      TweePaginas(opdracht);
      EXPECT_EQ(g.melding, "") << "no message";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), g.melding);
    }
    const std::vector<std::string> alle = Meldingen();
    const std::vector<std::string> verteld(alle.begin() + static_cast<long>(eerder), alle.end());
    EXPECT_EQ(verteld,
              g.bericht.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.bericht});
    // Refused: nothing drawn or handed over. Failed: handed over once, its file gone.
    EXPECT_EQ(nep_->jobs.size(), g.getekend ? 1u : 0u);
    for (const std::string& b : nep_->bestanden) EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_FALSE(opdracht.Actief());
    // The printer takes settings again: it was never left printing.
    EXPECT_EQ(printer.printerState(), QPrinter::Idle);
    printer.setPageSize(QPageSize(QPageSize::A5));
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
  }
}

TEST_F(PrintOpdrachtTest, TheProgramChoosesThePagesAndThePrintSystemNever) {
  QPrinter& printer = Printer();
  NaarKantoor(printer);
  // What a print dialog's properties leave on a CUPS printer, with the pages and copies of the
  // dialog among them.
  ZetDialoogOpties(printer,
                   {"page-set", "even", "number-up", "2", "page-ranges", "2-4", "copies", "2"});
  std::vector<TAfdrukOptie> opties{{"media", "A4"}, {"sides", "one-sided"}};
  // Only a CUPS printer keeps the options; a printer without the print service keeps none.
  if (!DialoogOpties(printer).isEmpty()) opties.insert(opties.begin(), {"number-up", "2"});
  EXPECT_EQ(TPrintOpdracht::Opties(printer), opties);

  // The pages of a document of 6 pages with page 3 on screen, as the print dialog asks them.
  struct Geval {
    QPrinter::PrintRange bereik;
    QString lijst;
    TDialoogKeuze dialoog;
    int kopieen;
    std::vector<int> paginas;
    std::string fout;
  } gevallen[] = {
      {QPrinter::AllPages, "", {}, 1, {1, 2, 3, 4, 5, 6}},
      {QPrinter::Selection, "", {}, 1, {3}},
      {QPrinter::CurrentPage, "", {}, 2, {3}},
      {QPrinter::PageRange, "2,5", {"2,5"}, 1, {2, 5}},
      {QPrinter::PageRange, "5-9", {"5-9"}, 1, {5, 6}},
      {QPrinter::PageRange, "2-4", {"2-4", TPaginaSet::Even}, 2, {2, 4}},
      {QPrinter::PageRange, "3-6", {"3-6", TPaginaSet::Oneven}, 1, {3, 5}},
      {QPrinter::AllPages, "", {"", TPaginaSet::Even}, 1, {2, 4, 6}},
      // A page list that is none: Qt kept the list it had.
      {QPrinter::PageRange, "1-6", {"abc"}, 1, {}, "Ongeldige pagina-aanduiding: abc"},
      {QPrinter::PageRange, "1-6", {"5-2"}, 1, {}, "Ongeldige pagina-aanduiding: 5-2"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.dialoog.paginaTekst + " " + std::to_string(static_cast<int>(g.dialoog.set)));
    printer.setPrintRange(g.bereik);
    printer.setPageRanges(QPageRanges::fromString(g.lijst));
    printer.setCopyCount(g.kopieen);
    try {
      const TPaginaKeuze keuze = NeemPaginaKeuze(printer, 6, 3, g.dialoog);
      EXPECT_EQ(keuze.paginas, g.paginas);
      EXPECT_EQ(keuze.kopieen, g.kopieen);
      EXPECT_EQ(g.fout, "");
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), g.fout);
    }
    // The next dialog starts afresh: no pages or copies stay on the printer.
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    EXPECT_TRUE(printer.pageRanges().isEmpty());
    EXPECT_EQ(printer.copyCount(), 1);
  }
}

TEST_F(PrintOpdrachtTest, PrintingToAFileWritesItAndAsksNoQueue) {
  QPrinter& printer = Printer();
  const std::string pdf = (dir_ / "uit.pdf").string();
  printer.setOutputFileName(QString::fromStdString(pdf));
  TPrintOpdracht opdracht(printer, "Rapport");
  TweePaginas(opdracht);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_TRUE(nep_->gevraagd.empty());
  EXPECT_TRUE(nep_->jobs.empty());
  // Where the file went is said, also when the print service is out of reach.
  EXPECT_EQ(Meldingen(), std::vector<std::string>{"Afgedrukt naar bestand " + pdf});
}

TEST_F(PrintOpdrachtTest, AJobBrokenOffHalfWayLeavesThePrinterReady) {
  QPrinter& printer = Printer();
  NaarKantoor(printer);
  {
    TPrintOpdracht opdracht(printer, "Rapport");
    opdracht.Begin().drawText(10, 10, QStringLiteral("half"));
    // Gone without Einde, as when a page fails to draw.
  }
  EXPECT_TRUE(nep_->jobs.empty());
  printer.setPageSize(QPageSize(QPageSize::A5));
  EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
}

TEST(CupsReden, StatusesInDutch) {
  struct Geval {
    int status;
    std::string tekst, reden;
  } gevallen[] = {
      {0x0506, "Not accepting jobs", "de printer neemt geen opdrachten aan"},
      {0x0406, "", "het afdruksysteem kent deze printer niet"},
      {0x0502, "Connection refused", "het afdruksysteem is niet bereikbaar"},
      {0x0401, "", "afdrukken op deze printer is niet toegestaan"},
      {0x0500, "Papier op", "het afdruksysteem meldt: Papier op"},
      {0x0500, "", "het afdruksysteem gaf fout 1280"},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(CupsReden(g.status, g.tekst), g.reden) << g.status;
}

TEST(ApplicatiePrinter, OneForEveryCopyOfTheCodeAndEveryOwnerInTurn) {
  QPrinter* eerste = &Printer();
  EXPECT_EQ(&Printer(), eerste);
  // The model library's copy of this code finds the same printer.
  void* kopie = dlopen(PRINTER_KOPIE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(kopie, nullptr) << dlerror();
  auto printerVanKopie = reinterpret_cast<void* (*)()>(dlsym(kopie, "PrinterVanKopie"));
  ASSERT_NE(printerVanKopie, nullptr);
  EXPECT_EQ(printerVanKopie(), eerste);
  {
    TPrinterEigenaar eigenaar;
    EXPECT_NE(&Printer(), eerste);
    EXPECT_EQ(printerVanKopie(), &Printer());
    ZetPrinterIngesteld();
    EXPECT_TRUE(PrinterIngesteld());
  }
  EXPECT_EQ(&Printer(), eerste);
  EXPECT_FALSE(PrinterIngesteld());
  dlclose(kopie);
}

TEST(ApplicatiePrinter, TheLoadedCopyTakesTheProgramsTitle) {
  const std::string vorige = rtl::ApplicationTitle();
  void* kopie = dlopen(PRINTER_KOPIE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(kopie, nullptr) << dlerror();
  auto titelVanKopie = reinterpret_cast<const char* (*)()>(dlsym(kopie, "TitelVanKopie"));
  ASSERT_NE(titelVanKopie, nullptr);
  ZetProgrammaTitel("Stalwaak Zuvuzovidode");
  EXPECT_EQ(rtl::ApplicationTitle(), "Stalwaak Zuvuzovidode");
  EXPECT_STREQ(titelVanKopie(), "Stalwaak Zuvuzovidode");
  dlclose(kopie);
  ZetProgrammaTitel(vorige);
}

// The CUPS side against a print service that is gone and against one that takes connections and
// never answers (a socket that listens and never reads). No real print service takes part.
class CupsKantTest : public ::testing::Test {
 protected:
  CupsKantTest() : vorige_(ZetAfdrukSysteem(nullptr)) {
    if (const char* s = std::getenv("CUPS_SERVER")) oud_ = s;
  }
  ~CupsKantTest() override {
    if (oud_)
      setenv("CUPS_SERVER", oud_->c_str(), 1);
    else
      unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    if (luisteraar_ >= 0) close(luisteraar_);
    ZetAfdrukSysteem(std::move(vorige_));
  }
  static void Server(const std::string& server) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    cupsSetServer(nullptr);
  }
  // A port on this machine that takes connections and never answers.
  int Zwijger() {
    luisteraar_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    EXPECT_EQ(bind(luisteraar_, reinterpret_cast<sockaddr*>(&adres), lengte), 0);
    EXPECT_EQ(listen(luisteraar_, 16), 0);
    getsockname(luisteraar_, reinterpret_cast<sockaddr*>(&adres), &lengte);
    return ntohs(adres.sin_port);
  }

  testutil::TempDir dir_;
  std::unique_ptr<TAfdrukSysteem> vorige_;
  std::optional<std::string> oud_;
  int luisteraar_ = -1;
};

TEST_F(CupsKantTest, AServiceGoneOrSilentIsSaidAndNothingWaitsOnIt) {
  TAfdrukSysteem& cups = AfdrukSysteem();
  Server("/nonexistent/marbo-test/cups.sock");
  const TAfdrukDienst weg = cups.Peil();
  EXPECT_TRUE(weg == TAfdrukDienst::NietBereikbaar || weg == TAfdrukDienst::Afwezig);
  // The service stopped while a job was drawn: the hand-over says so, not the socket's error.
  const std::string pdf = (dir_ / "job.pdf").string();
  rtl::SaveFileAtomic(pdf, "%PDF-1.4\n");
  EXPECT_EQ(cups.Verstuur("PDF", pdf, "Rapport", {}), "het afdruksysteem is niet bereikbaar");
  EXPECT_EQ(cups.Toestand("PDF").fout, "het afdruksysteem is niet bereikbaar");

  Server("127.0.0.1:" + std::to_string(Zwijger()));
  EXPECT_EQ(cups.Peil(), TAfdrukDienst::AntwoordtNiet);
  // Until the service is asked again, what the kit asks of it fails at once.
  EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
  EXPECT_EQ(DienstReden(TAfdrukDienst::AntwoordtNiet), "het afdruksysteem antwoordt niet");
}

TEST(ApplicatiePrinter, ThePageSetUpOpensOnThePrintersPaper) {
  TPrinterEigenaar eigenaar;
  QPrinter& printer = Printer();
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                    QMarginsF(10, 12, 10, 12), QPageLayout::Millimeter));
  QPageSetupDialog dialoog(&printer);
  // What the kit's dialog does on a printer's queue: it opens on the queue's default paper.
  auto* maat = dialoog.findChild<QComboBox*>("pageSizeCombo");
  ASSERT_NE(maat, nullptr);
  for (int i = 0; i < maat->count(); ++i)
    if (maat->itemText(i) == QPageSize(QPageSize::A4).name()) maat->setCurrentIndex(i);
  dialoog.findChild<QRadioButton*>("portrait")->click();
  TPapierVanPrinter papier(printer);
  // OK without touching anything.
  QTimer::singleShot(0, &dialoog, &QDialog::accept);
  dialoog.exec();
  const QPageLayout layout = printer.pageLayout();
  EXPECT_TRUE(layout.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)))
      << layout.pageSize().name().toStdString();
  EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
  const QMarginsF marges = layout.margins(QPageLayout::Millimeter);
  EXPECT_NEAR(marges.left(), 10, 0.1);
  EXPECT_NEAR(marges.top(), 12, 0.1);
}

TEST(ApplicatiePrinter, APrintDialogLeavesThePaperOfTheSetUp) {
  TPrinterEigenaar eigenaar;
  QPrinter& printer = Printer();
  printer.setPageSize(QPageSize(QPageSize::A5));
  const QPageLayout voor = printer.pageLayout();
  // What the system's dialog does on OK when the user chose no paper: the queue's default.
  printer.setPageSize(QPageSize(QPageSize::A4));
  QDialog dialoog;
  HoudPapier(printer, voor, dialoog);
  EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
}

// The options of the kit's print dialogs in Dutch, also the texts its Dutch catalogue lacks or
// has wrong.
TEST(ApplicatiePrinter, ThePrintDialogsOptionsSpeakDutch) {
  if (InstallDutchTranslations() == nullptr) GTEST_SKIP() << "qtbase_nl is not installed";
  std::vector<std::string> teksten;
  {
    QPrinter printer;
    QPrintDialog dialoog(&printer);
    if (auto* groep = dialoog.findChild<QGroupBox*>(QStringLiteral("duplex")))
      teksten.push_back(groep->title().toStdString());
    for (const char* knop : {"noDuplex", "duplexLong", "duplexShort", "reverse"})
      if (auto* b = dialoog.findChild<QAbstractButton*>(QLatin1String(knop)))
        teksten.push_back(b->text().toStdString());
    // The page set-up, also inside the printer's properties.
    QPageSetupDialog pagina(&printer);
    if (auto* l = pagina.findChild<QLabel*>(QStringLiteral("pageSizeLabel")))
      teksten.push_back(l->text().toStdString());
  }
  // The other tests of this program see the kit's own texts.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  EXPECT_EQ(teksten,
            (std::vector<std::string>{"Dubbelzijdig afdrukken", "Uit", "Binden aan de lange zijde",
                                      "Binden aan de korte zijde", "Omgekeerd", "Paginagrootte:"}));
}

}  // namespace
TEST(ApplicatiePrinter, AskingWhetherItWasSetUpMakesNoPrinter) {
  // A report window asks this in every run, a batch's too: a batch never touches the print
  // system, so the question must not make the printer (which asks it for its queues).
  QCoreApplication* app = QCoreApplication::instance();
  const QVariant voor = app->property("marbo.printer");
  app->setProperty("marbo.printer", QVariant());
  EXPECT_FALSE(PrinterIngesteld());
  EXPECT_FALSE(app->property("marbo.printer").isValid());
  app->setProperty("marbo.printer", voor);
}

}  // namespace forms
