/*
 * Draws a print job into a PDF file and, when it is meant for a printer, hands that file to the
 * printer's queue. Begin checks the printer and opens the device, the caller paints and calls
 * NieuwePagina between pages, and Einde finishes the file and sends it. Afbreken, also run by the
 * destructor, drops a job that did not get to Einde. An empty printer_naam_ marks a job that goes
 * to a file the user keeps; otherwise the PDF is a temporary file that lives until Sluit.
 */
#include "base/print/print_opdracht.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <exception>

#include "base/forms/qt_text.h"
#include "base/print/printer.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"

namespace forms {

namespace {

// A name from the system may hold characters our texts cannot; a message then leaves them out.
std::string Tekst(const QString& tekst) {
  try {
    return FromQString(tekst);
  } catch (const std::exception&) {
    return tekst.toLatin1().toStdString();
  }
}

}  // namespace

TPrintOpdracht::TPrintOpdracht(const QPrinter& instellingen, std::string titel)
    : instellingen_(instellingen), titel_(std::move(titel)) {}

TPrintOpdracht::~TPrintOpdracht() { Afbreken(); }

QPainter& TPrintOpdracht::Begin() {
  Sluit();
  const bool naarBestand = !instellingen_.outputFileName().isEmpty();
  printer_naam_ = naarBestand ? std::string() : Tekst(instellingen_.printerName());
  naam_ = naarBestand ? Tekst(instellingen_.outputFileName()) : printer_naam_;
  QString uitvoer = instellingen_.outputFileName();
  gestopt_.clear();
  // Asked first, also for a file: the kit asks the print service when the job's device is made.
  const std::string dienst = DienstReden(PeilAfdrukDienst());
  // The state of the print service counts only for a printer; a job to a file goes on without it.
  if (!naarBestand) {
    if (printer_naam_.empty()) throw rtl::Exception("Er is geen printer ge\xEFnstalleerd.");
    // A printer that refuses jobs is known before a page is drawn.
    if (!dienst.empty()) throw rtl::Exception("Afdrukken op " + naam_ + " kan niet: " + dienst);
    const TPrinterToestand toestand = AfdrukSysteem().Toestand(printer_naam_);
    const std::string reden = Weigering(toestand);
    if (!reden.empty()) throw rtl::Exception("Afdrukken op " + naam_ + " kan niet: " + reden);
    // A stopped printer is no refusal: its queue still takes the job, so the notice is kept until
    // Einde has sent it.
    gestopt_ = GestoptMelding(printer_naam_, toestand);
    tijdelijk_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/marbo-XXXXXX.pdf");
    if (!tijdelijk_->open())
      throw rtl::Exception("Afdrukken op " + naam_ +
                           " kan niet beginnen: er kan geen tijdelijk bestand gemaakt worden");
    uitvoer = tijdelijk_->fileName();
    // Closing keeps the file and its name, so that the device can write to it; the file goes when
    // tijdelijk_ is destroyed.
    tijdelijk_->close();
  }
  // A device of its own, always PDF, takes over the settings; instellingen_ itself is not painted
  // on. The settings have to be in place before the painter begins.
  apparaat_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  apparaat_->setOutputFormat(QPrinter::PdfFormat);
  apparaat_->setOutputFileName(uitvoer);
  apparaat_->setResolution(instellingen_.resolution());
  apparaat_->setFullPage(instellingen_.fullPage());
  apparaat_->setPageLayout(instellingen_.pageLayout());
  apparaat_->setColorMode(instellingen_.colorMode());
  apparaat_->setDocName(ToQString(titel_));
  apparaat_->setCreator(instellingen_.creator());
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(apparaat_.get())) {
    Sluit();
    throw rtl::Exception("Afdrukken op " + naam_ + " kan niet beginnen");
  }
  // Stored only once it has begun, so a set painter_ means an open job for NieuwePagina, Einde and
  // Afbreken.
  painter_ = std::move(painter);
  return *painter_;
}

void TPrintOpdracht::NieuwePagina() {
  if (!painter_) throw rtl::Exception("Er wordt niet afgedrukt");
  if (!apparaat_->newPage()) throw rtl::Exception("Afdrukken op " + naam_ + " is mislukt");
}

// Without an open job this does nothing, so a second call sends nothing twice. The device's state
// is read before the device is destroyed, and a job that failed while drawing is not sent.
void TPrintOpdracht::Einde() {
  if (!painter_) return;
  const bool klaar = painter_->end();
  painter_.reset();
  const bool fout = !klaar || apparaat_->printerState() == QPrinter::Error;
  apparaat_.reset();  // the file is whole now
  std::string reden;
  if (!fout && !printer_naam_.empty())
    reden = AfdrukSysteem().Verstuur(printer_naam_,
                                     QFile::encodeName(tijdelijk_->fileName()).toStdString(),
                                     titel_, Opties(instellingen_));
  // After Verstuur, which needs the temporary file, and before the exceptions, so that a failure
  // leaves no file or device behind. naam_ and gestopt_ survive it for the messages below.
  Sluit();
  if (fout) throw rtl::Exception("Afdrukken op " + naam_ + " is mislukt");
  if (!reden.empty()) throw rtl::Exception("Afdrukken op " + naam_ + " is mislukt: " + reden);
  // What the user cannot see otherwise: where a file went, and that the job waits.
  if (printer_naam_.empty())
    rtl::Messages().MessageDlg("Afgedrukt naar bestand " + naam_, rtl::mtInformation, rtl::mbOK);
  else if (!gestopt_.empty())
    rtl::Messages().MessageDlg(gestopt_, rtl::mtInformation, rtl::mbOK);
}

// Nothing reaches the queue this way, as only Einde sends. Without an open job only the cleaning
// up remains.
void TPrintOpdracht::Afbreken() {
  if (painter_) {
    apparaat_->abort();
    painter_->end();
  }
  Sluit();
}

// The painter goes before the device it paints on, and the device before the file it writes to.
void TPrintOpdracht::Sluit() {
  painter_.reset();
  apparaat_.reset();
  tijdelijk_.reset();  // removes the job's file
}

std::vector<TAfdrukOptie> TPrintOpdracht::Opties(const QPrinter& printer) {
  std::vector<TAfdrukOptie> opties;
  // What the print dialog's properties chose, but for the pages and copies: the program prints
  // exactly the pages and copies asked for.
  const QStringList dialoog = DialoogOpties(printer);
  // The list alternates names and values; a last name without a value is passed over. "media" and
  // "sides" are skipped because they are added below from the printer's settings, so neither is
  // given twice.
  for (qsizetype i = 0; i + 1 < dialoog.size(); i += 2) {
    const QString& naam = dialoog[i];
    if (dialoog[i + 1].isEmpty() || naam == QLatin1String("page-ranges") ||
        naam == QLatin1String("page-set") || naam == QLatin1String("copies") ||
        naam == QLatin1String("media") || naam == QLatin1String("sides"))
      continue;
    opties.push_back({Tekst(naam), Tekst(dialoog[i + 1])});
  }
  const QPageLayout layout = printer.pageLayout();
  // A custom size has no standard name to pass on, so no "media" is sent for it.
  if (layout.pageSize().id() != QPageSize::Custom)
    opties.push_back({"media", Tekst(layout.pageSize().key())});
  switch (printer.duplex()) {
    case QPrinter::DuplexNone:
      opties.push_back({"sides", "one-sided"});
      break;
    case QPrinter::DuplexLongSide:
      opties.push_back({"sides", "two-sided-long-edge"});
      break;
    case QPrinter::DuplexShortSide:
      opties.push_back({"sides", "two-sided-short-edge"});
      break;
    // Automatic turns on the long edge in portrait and on the short edge in landscape.
    case QPrinter::DuplexAuto:
      opties.push_back({"sides", layout.orientation() == QPageLayout::Landscape
                                     ? "two-sided-short-edge"
                                     : "two-sided-long-edge"});
      break;
  }
  return opties;
}

}  // namespace forms
