// The application's printer: one printer object with its settings (printer, paper, margins) for
// the whole run, shared by the report window and the model library's chart windows. Both
// deliverables carry their own copy of this code, so the printer is kept on the application
// object, where every copy finds the same one.
#pragma once

#include <QObject>
#include <QPrintDialog>
#include <QStringList>
#include <string>
#include <vector>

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

// Asks the print service before a print dialog opens, waiting a few seconds at most. When it does
// not answer the user is told so and the dialog offers printing to a file only.
void PeilVoorDialoog();

// The kit's print dialog, which asks the print service again, a few seconds at most, when the
// user confirms it: taking the choice makes the kit ask the service for the chosen printer
// without a time limit, and a service that stopped answering while the dialog was open would hold
// the program for minutes. When it does not answer, the kit's questions fail at once and the
// job's own check says so.
class TPrintDialoog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;
  void accept() override;
};

// The job options a print dialog left on the printer (name, value, name, value ...).
QStringList DialoogOpties(const QPrinter& printer);
void ZetDialoogOpties(QPrinter& printer, const QStringList& opties);

enum class TPaginaSet { Alle, Oneven, Even };
bool InPaginaSet(int pagina, TPaginaSet set);

// What a confirmed print dialog asked for beyond what it leaves on the printer: what its page
// list field held when its page list was chosen (Qt keeps the list it had when the field holds
// none), and the even or odd pages, in the document's own page numbers.
struct TDialoogKeuze {
  std::string paginaTekst;
  TPaginaSet set = TPaginaSet::Alle;
};
TDialoogKeuze DialoogKeuze(const QDialog& dialoog);

// The pages a confirmed print dialog asked for, of a document of `aantal` pages with page
// `huidig` on screen: every page, the page on screen (selection or current page) or the pages of
// its page list, then only the even or odd ones when it asked for that, the last first when it
// asked for the reverse order; once, the copies are `kopieen`. Leaves the printer without page
// range, page list, page set, reverse order and copies: the program chooses the pages, and the
// print system must not choose again among the pages printed.
// Raises rtl::Exception for a page list that is none.
struct TPaginaKeuze {
  std::vector<int> paginas;
  int kopieen = 1;
};
TPaginaKeuze NeemPaginaKeuze(QPrinter& printer, int aantal, int huidig,
                             const TDialoogKeuze& dialoog);

// While it lives, the page set-up dialog and the print dialog's properties open on the paper,
// orientation and margins of the printer, as it stands when they show: the kit's dialogs open on
// the queue's default paper otherwise.
class TPapierVanPrinter : public QObject {
 public:
  explicit TPapierVanPrinter(const QPrinter& printer);
  ~TPapierVanPrinter() override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  const QPrinter& printer_;
};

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
