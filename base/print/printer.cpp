/*
 * Keeps one printer reachable through a property on the application object and carries choices
 * between it and Qt's print and page set-up dialogs. Printer() returns the registered printer or
 * makes and registers one; TPrinterEigenaar registers its own and puts the earlier one back.
 * Around a print dialog the printer's state passes through several hands: the paper is kept by
 * HoudPapier, the dialog's own fields are read by DialoogKeuze, and NeemPaginaKeuze turns both
 * into a page list while it clears the same choices from the printer. TPapierVanPrinter works the
 * other way and fills Qt's dialogs from the printer as they open.
 */
#include "base/print/printer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVariant>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "base/print/afdruk_systeem.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"

namespace forms {

namespace {

// The property on the application object that holds the printer's address.
constexpr char kSleutel[] = "marbo.printer";
// Holds the address of the printer whose set-up was confirmed, not a plain flag, so a printer
// registered later does not count as set up because an earlier one was.
constexpr char kIngesteld[] = "marbo.printer.ingesteld";

// Null without an application object, and also before a printer was registered: a property that
// was not set reads as a null pointer.
QPrinter* Geregistreerd() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return nullptr;
  return static_cast<QPrinter*>(app->property(kSleutel).value<void*>());
}

// The property holds a bare address and owns nothing; whoever made the printer frees it.
// Registering null makes the next Printer() call create a new one.
void Registreer(QPrinter* printer) {
  if (QCoreApplication* app = QCoreApplication::instance())
    app->setProperty(kSleutel, QVariant::fromValue(static_cast<void*>(printer)));
}

// The job options the print dialog leaves on a CUPS printer (its property for them has this
// number in Qt's print support); a fake or PDF printer has none.
constexpr auto kCupsOpties = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

// The caller owns the result and has to register it or delete it.
QPrinter* NieuwePrinter() {
  // Qt asks the print service for its printers: not while it hangs.
  PeilAfdrukDienst();
  auto* printer = new QPrinter(QPrinter::HighResolution);
  // Without a printer in the system it prints to a file: A4 with the printable area the report
  // lays its pages out on (770 x 1087 design pixels at (12, 18)), as the PDF export writes it.
  if (printer->outputFormat() == QPrinter::PdfFormat)
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(9, 13.5, 9, 13.5), QPageLayout::Point));
  return printer;
}

}  // namespace

// A printer registered by a TPrinterEigenaar is returned at once and gets no destroyed handler
// here, so it is not deleted twice. One made here lives until the application object is destroyed.
QPrinter& Printer() {
  if (QPrinter* printer = Geregistreerd()) return *printer;
  QPrinter* printer = NieuwePrinter();
  Registreer(printer);
  QObject::connect(QCoreApplication::instance(), &QObject::destroyed,
                   [printer] { delete printer; });
  return *printer;
}

bool PrinterIngesteld() {
  // Asked by every report window: it makes no printer (and so never asks the print system)
  // when none was made yet, as in a batch.
  QCoreApplication* app = QCoreApplication::instance();
  QPrinter* printer = Geregistreerd();
  // The test for a null printer is needed: without a printer and without a confirmed set-up both
  // addresses are null and would compare equal.
  return app && printer && app->property(kIngesteld).value<void*>() == printer;
}

// Calls Printer(), so unlike PrinterIngesteld it makes a printer when there is none yet.
void ZetPrinterIngesteld() {
  if (QCoreApplication* app = QCoreApplication::instance())
    app->setProperty(kIngesteld, QVariant::fromValue(static_cast<void*>(&Printer())));
}

bool MaakPrinterKlaarVoorInstelling(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
    return true;
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  if (printers.isEmpty()) return false;
  // The printer's own name is tried first, then the system's default, then the first in the list;
  // the default may be empty or absent from the list.
  QString naam = printer.printerName();
  if (!printers.contains(naam)) naam = QPrinterInfo::defaultPrinterName();
  if (!printers.contains(naam)) naam = printers.first();
  // Taken before the output changes and put back last, because choosing another printer can bring
  // in that printer's own paper.
  const QPageLayout layout = printer.pageLayout();
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(naam);
  printer.setPageLayout(layout);
  // The format is read back because the request for native output need not have been honoured.
  return printer.outputFormat() == QPrinter::NativeFormat;
}

// The properties dialog is a private class of Qt, so it is recognised by its class name. Opening
// it and cancelling does not count as choosing paper.
void HoudPapier(QPrinter& printer, const QPageLayout& voor, const QDialog& dialoog) {
  for (const QDialog* eigenschappen : dialoog.findChildren<QDialog*>())
    if (eigenschappen->result() == QDialog::Accepted &&
        qstrcmp(eigenschappen->metaObject()->className(), "QPrintPropertiesDialog") == 0)
      return;  // the user chose the paper in the dialog
  // Compares the dimensions, not the names, so the same paper under another name is left alone.
  // When they differ only the page size is put back; the orientation stays as the dialog left it.
  if (printer.pageLayout().pageSize().isEquivalentTo(voor.pageSize())) return;
  printer.setPageSize(voor.pageSize());
}

void PeilVoorDialoog() {
  if (PeilAfdrukDienst() == TAfdrukDienst::AntwoordtNiet)
    rtl::Messages().MessageDlg(
        "Het afdruksysteem antwoordt niet: er kan alleen naar een bestand afgedrukt worden.",
        rtl::mtWarning, rtl::mbOK);
}

void TPrintDialoog::accept() {
  // Has to come before the base class's accept, which questions the service itself. The outcome is
  // not used, as accepting goes on either way.
  PeilAfdrukDienst();
  QPrintDialog::accept();
}

QStringList DialoogOpties(const QPrinter& printer) {
  // An engine that does not know the property gives an invalid QVariant, which reads as an empty
  // list.
  if (QPrintEngine* engine = printer.printEngine())
    return engine->property(kCupsOpties).toStringList();
  return {};
}

void ZetDialoogOpties(QPrinter& printer, const QStringList& opties) {
  if (QPrintEngine* engine = printer.printEngine()) engine->setProperty(kCupsOpties, opties);
}

bool InPaginaSet(int pagina, TPaginaSet set) {
  switch (set) {
    case TPaginaSet::Even:
      return pagina % 2 == 0;
    case TPaginaSet::Oneven:
      return pagina % 2 == 1;
    case TPaginaSet::Alle:
      break;
  }
  return true;
}

// The widgets are looked up by object name. Where one is missing its default stays: no page text,
// all pages.
TDialoogKeuze DialoogKeuze(const QDialog& dialoog) {
  TDialoogKeuze keuze;
  const auto* lijst = dialoog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
  const auto* veld = dialoog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
  if (lijst && veld && lijst->isChecked()) {
    const QString tekst = veld->text().trimmed();
    try {
      keuze.paginaTekst = FromQString(tekst);
    } catch (const std::exception&) {
      // Keeps text that FromQString refuses from being lost: NeemPaginaKeuze still receives
      // something non-empty to judge.
      keuze.paginaTekst = tekst.toLatin1().toStdString();
    }
  }
  // The dialog offers all, odd and even pages, in that order, where it may choose them.
  const auto* set = dialoog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
  if (set && set->isEnabled() && set->count() == 3)
    keuze.set = set->currentIndex() == 1   ? TPaginaSet::Oneven
                : set->currentIndex() == 2 ? TPaginaSet::Even
                                           : TPaginaSet::Alle;
  return keuze;
}

TPaginaKeuze NeemPaginaKeuze(QPrinter& printer, int aantal, int huidig,
                             const TDialoogKeuze& dialoog) {
  // These choices are read before the lines below reset them on the printer.
  const QPrinter::PrintRange bereik = printer.printRange();
  const QPageRanges lijst = printer.pageRanges();
  const bool omgekeerd = printer.pageOrder() == QPrinter::LastPageFirst;
  TPaginaKeuze keuze;
  keuze.kopieen = std::max(1, printer.copyCount());
  printer.setPrintRange(QPrinter::AllPages);
  printer.setPageRanges(QPageRanges());
  printer.setPageOrder(QPrinter::FirstPageFirst);
  printer.setCopyCount(1);
  QStringList opties = DialoogOpties(printer);
  // Steps through name and value pairs. After a removal `i` stays, since the next pair has moved
  // into its place: page-set, even, sides, one-sided becomes sides, one-sided. A last name without
  // a value is not touched.
  for (qsizetype i = 0; i + 1 < opties.size();)
    if (opties[i] == QLatin1String("page-set"))
      opties.remove(i, 2);
    else
      i += 2;
  ZetDialoogOpties(printer, opties);
  // Checked after the reset, so a refused page list does not stay behind on the printer for the
  // next job.
  if (!dialoog.paginaTekst.empty() &&
      QPageRanges::fromString(ToQString(dialoog.paginaTekst)).isEmpty())
    throw rtl::Exception("Ongeldige pagina-aanduiding: " + dialoog.paginaTekst);
  std::vector<int> paginas;
  if (bereik == QPrinter::Selection || bereik == QPrinter::CurrentPage) {
    // Page 9 of 5 becomes page 5; an empty document still gives page 1.
    paginas.push_back(std::clamp(huidig, 1, std::max(aantal, 1)));
  } else if (bereik == QPrinter::PageRange && !lijst.isEmpty()) {
    // Each range is cut to the document: 3-99 of 5 pages gives 3, 4, 5. A page range choice with
    // an empty list falls through to all pages.
    for (const QPageRanges::Range& r : lijst.toRangeList())
      for (int j = std::max(r.from, 1); j <= std::min(r.to, aantal); ++j) paginas.push_back(j);
  } else {
    for (int j = 1; j <= aantal; ++j) paginas.push_back(j);
  }
  // Odd or even goes by the document's page number, not the place in the list: 2-5 with Oneven
  // gives 3, 5, and reversed 5, 3. The result can be empty, as for page 4 alone with Oneven.
  for (int j : paginas)
    if (InPaginaSet(j, dialoog.set)) keuze.paginas.push_back(j);
  if (omgekeerd) std::reverse(keuze.paginas.begin(), keuze.paginas.end());
  return keuze;
}

namespace {

// Marks a dialog that ToonPapier has already filled.
constexpr char kPapierGezet[] = "marbo.papier.gezet";

// Puts the page layout into a page set-up widget of the kit: paper, orientation, margins.
void ToonPapier(QWidget& venster, const QPageLayout& layout) {
  if (auto* maat = venster.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
    // Entries without a page size in their data are passed over; with no equivalent paper the
    // choice stays as it was.
    for (int i = 0; i < maat->count(); ++i) {
      const QVariant data = maat->itemData(i);
      if (data.canConvert<QPageSize>() &&
          qvariant_cast<QPageSize>(data).isEquivalentTo(layout.pageSize())) {
        maat->setCurrentIndex(i);
        break;
      }
    }
  }
  const char* richting = layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait";
  // click() also emits the clicked signal, which setChecked() would not.
  if (auto* knop = venster.findChild<QRadioButton*>(QLatin1String(richting))) knop->click();
  QPageLayout::Unit eenheid = QPageLayout::Millimeter;
  if (auto* eenheden = venster.findChild<QComboBox*>(QStringLiteral("unitCombo")))
    if (eenheden->currentData().canConvert<QPageLayout::Unit>())
      eenheid = qvariant_cast<QPageLayout::Unit>(eenheden->currentData());
  // The margins are converted to the unit the dialog shows, so 9 points appear as about 3.2 in
  // millimetres. They go last because choosing paper or orientation can change the margin fields.
  const QMarginsF marges = layout.margins(eenheid);
  const std::pair<const char*, double> velden[] = {{"leftMargin", marges.left()},
                                                   {"topMargin", marges.top()},
                                                   {"rightMargin", marges.right()},
                                                   {"bottomMargin", marges.bottom()}};
  for (const auto& [naam, waarde] : velden)
    if (auto* veld = venster.findChild<QDoubleSpinBox*>(QLatin1String(naam)))
      veld->setValue(waarde);
}

}  // namespace

// A filter on the application object sees the events of its widgets, so dialogs that Qt makes
// itself are caught too. The printer is held by reference and must outlive this object.
TPapierVanPrinter::TPapierVanPrinter(const QPrinter& printer) : printer_(printer) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TPapierVanPrinter::~TPapierVanPrinter() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TPapierVanPrinter::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::Show && object->isWidgetType()) {
    const char* soort = object->metaObject()->className();
    if ((qstrcmp(soort, "QPageSetupDialog") == 0 ||
         qstrcmp(soort, "QPrintPropertiesDialog") == 0) &&
        !object->property(kPapierGezet).toBool()) {
      // Once for each dialog: shown again, it shows what the user chose in it.
      object->setProperty(kPapierGezet, true);
      ToonPapier(*static_cast<QWidget*>(object), printer_.pageLayout());
    }
  }
  // The base class answers false, so the Show event still reaches the dialog.
  return QObject::eventFilter(object, event);
}

// The earlier printer is read before the body registers the new one; the other way round `vorige_`
// would point at the owner's own printer.
TPrinterEigenaar::TPrinterEigenaar() : printer_(NieuwePrinter()), vorige_(Geregistreerd()) {
  Registreer(printer_);
}

TPrinterEigenaar::~TPrinterEigenaar() {
  QCoreApplication* app = QCoreApplication::instance();
  // Clears the confirmation along with its printer, so a later printer that happens to get the
  // same address does not pass for set up.
  if (app && app->property(kIngesteld).value<void*>() == printer_)
    app->setProperty(kIngesteld, QVariant());
  // The earlier printer returns only when this one is still registered; the property must be
  // changed before the delete, or it would point at freed memory.
  if (Geregistreerd() == printer_) Registreer(vorige_);
  delete printer_;
}

}  // namespace forms
