#include "base/print/printer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>

namespace forms {

namespace {

// The property on the application object that holds the printer's address.
constexpr char kSleutel[] = "marbo.printer";
constexpr char kIngesteld[] = "marbo.printer.ingesteld";

QPrinter* Geregistreerd() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return nullptr;
  return static_cast<QPrinter*>(app->property(kSleutel).value<void*>());
}

void Registreer(QPrinter* printer) {
  if (QCoreApplication* app = QCoreApplication::instance())
    app->setProperty(kSleutel, QVariant::fromValue(static_cast<void*>(printer)));
}

QPrinter* NieuwePrinter() {
  auto* printer = new QPrinter(QPrinter::HighResolution);
  // Without a printer in the system it prints to a file: A4 with the printable area the report
  // lays its pages out on (770 x 1087 design pixels at (12, 18)), as the PDF export writes it.
  if (printer->outputFormat() == QPrinter::PdfFormat)
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(9, 13.5, 9, 13.5), QPageLayout::Point));
  return printer;
}

}  // namespace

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
  return app && printer && app->property(kIngesteld).value<void*>() == printer;
}

void ZetPrinterIngesteld() {
  if (QCoreApplication* app = QCoreApplication::instance())
    app->setProperty(kIngesteld, QVariant::fromValue(static_cast<void*>(&Printer())));
}

bool MaakPrinterKlaarVoorInstelling(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
    return true;
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  if (printers.isEmpty()) return false;
  QString naam = printer.printerName();
  if (!printers.contains(naam)) naam = QPrinterInfo::defaultPrinterName();
  if (!printers.contains(naam)) naam = printers.first();
  const QPageLayout layout = printer.pageLayout();
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(naam);
  printer.setPageLayout(layout);
  return printer.outputFormat() == QPrinter::NativeFormat;
}

void HoudPapier(QPrinter& printer, const QPageLayout& voor, const QDialog& dialoog) {
  for (const QDialog* eigenschappen : dialoog.findChildren<QDialog*>())
    if (eigenschappen->result() == QDialog::Accepted &&
        qstrcmp(eigenschappen->metaObject()->className(), "QPrintPropertiesDialog") == 0)
      return;  // the user chose the paper in the dialog
  if (printer.pageLayout().pageSize().isEquivalentTo(voor.pageSize())) return;
  printer.setPageSize(voor.pageSize());
}

TPrinterEigenaar::TPrinterEigenaar() : printer_(NieuwePrinter()), vorige_(Geregistreerd()) {
  Registreer(printer_);
}

TPrinterEigenaar::~TPrinterEigenaar() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app && app->property(kIngesteld).value<void*>() == printer_)
    app->setProperty(kIngesteld, QVariant());
  if (Geregistreerd() == printer_) Registreer(vorige_);
  delete printer_;
}

}  // namespace forms
