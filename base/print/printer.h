// The application's printer: one printer object with its settings (printer, paper, margins) for
// the whole run, shared by the report window and the model library's chart windows. Both
// deliverables carry their own copy of this code, so the printer is kept on the application
// object, where every copy finds the same one.
#pragma once

class QDialog;
class QPageLayout;
class QPrinter;

namespace forms {

// The application's printer. The first call makes it (the system's default printer, or the PDF
// output when there is none) unless a TPrinterEigenaar already gave it. Needs a QApplication.
QPrinter& Printer();

// True once a printer set-up was confirmed in this run: page metrics then come from the printer,
// until then they are A4's.
bool PrinterIngesteld();
void ZetPrinterIngesteld();

// Makes the application's printer ready for a set-up: when it was left printing to a file (the
// print dialog's PDF choice) and the system has printers, it prints on its last printer again, or
// the default one, keeping its paper. False when the system has no printer to set up.
bool MaakPrinterKlaarVoorInstelling(QPrinter& printer);

// After a print dialog on the printer was confirmed: the paper the printer had before it (the
// printer set-up's) stays, unless the user chose paper in the dialog's properties. Qt's dialog
// otherwise gives the printer its queue's default paper.
void HoudPapier(QPrinter& printer, const QPageLayout& voor, const QDialog& dialoog);

// Owns the application's printer while it lives; the program's main makes one right after the
// application object, so that the printer goes before the application does and no loaded
// library has to free it. Without an owner the first Printer() call makes a printer that the
// application object frees. While an owner lives its printer is the application's; afterwards
// the one before it is again.
class TPrinterEigenaar {
 public:
  TPrinterEigenaar();
  ~TPrinterEigenaar();
  TPrinterEigenaar(const TPrinterEigenaar&) = delete;
  TPrinterEigenaar& operator=(const TPrinterEigenaar&) = delete;

 private:
  QPrinter* printer_;
  QPrinter* vorige_;
};

}  // namespace forms
