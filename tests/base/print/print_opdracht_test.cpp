// Print jobs on the application's printer, handed to a print system that a test plays.
#include "base/print/print_opdracht.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QVariant>
#include <filesystem>

#include "base/print/afdruk_systeem.h"
#include "base/print/printer.h"
#include "base/rtl/errors.h"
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
  std::string Weigering(const std::string& printer) override {
    gevraagd.push_back(printer);
    return weigering;
  }
  std::string Verstuur(const std::string& printer, const std::string& bestand,
                       const std::string& titel, const std::vector<TAfdrukOptie>& opties) override {
    Opdracht o{printer, titel, opties, (map_ / ("job" + std::to_string(jobs.size()) + ".pdf"))};
    std::filesystem::copy_file(bestand, o.kopie);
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
  std::string weigering;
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

TEST_F(PrintOpdrachtTest, APrinterThatRefusesOrAHandOverThatFailsIsSaid) {
  struct Geval {
    std::string weigering, fout, melding;
    bool getekend;
  } gevallen[] = {
      {"de printer neemt geen opdrachten aan (Onderhoud)", "",
       "Afdrukken op Kantoor kan niet: de printer neemt geen opdrachten aan (Onderhoud)", false},
      {"", "het afdruksysteem is niet bereikbaar",
       "Afdrukken op Kantoor is mislukt: het afdruksysteem is niet bereikbaar", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.melding);
    nep_->weigering = g.weigering;
    nep_->fout = g.fout;
    nep_->jobs.clear();
    QPrinter& printer = Printer();
    NaarKantoor(printer);
    TPrintOpdracht opdracht(printer, "Grafieken");
    try {
      TweePaginas(opdracht);
      ADD_FAILURE() << "no message";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), g.melding);
    }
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

TEST_F(PrintOpdrachtTest, PrintingToAFileWritesItAndAsksNoQueue) {
  QPrinter& printer = Printer();
  const std::string pdf = (dir_ / "uit.pdf").string();
  printer.setOutputFileName(QString::fromStdString(pdf));
  TPrintOpdracht opdracht(printer, "Rapport");
  TweePaginas(opdracht);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_TRUE(nep_->gevraagd.empty());
  EXPECT_TRUE(nep_->jobs.empty());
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
