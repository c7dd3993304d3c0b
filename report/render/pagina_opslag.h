// The preview page store: a document of pages recorded as QPictures in design pixels, with the
// page metrics the report lays out on (A4 until a printer set-up gives others).
#pragma once

#include <QPicture>
#include <memory>
#include <string>
#include <vector>

#include "report/engine/rapport.h"
#include "report/engine/uitvoer.h"

class QPainter;
class QPrinter;

namespace report {

class TQtCanvas;

class TQtPaginaOpslag : public TPaginaOpslag {
 public:
  TQtPaginaOpslag();
  ~TQtPaginaOpslag() override;

  // Begins a document with its first page (page count 1). Nothing happens while a document is
  // open; a finished one is cleaned up first.
  void BeginDoc();
  // Ends the document: it is finished and its first page current.
  void EndDoc();
  // Frees every page; no document is open or finished afterwards.
  void CleanUp();
  bool Open() const { return open_; }
  bool Klaar() const { return klaar_; }

  const std::string& Titel() const { return titel_; }
  void ZetTitel(std::string titel) { titel_ = std::move(titel); }

  // The canvas of the page being recorded; rtl::Exception when no document is open.
  Canvas& PaginaCanvas() override;
  void NieuwePagina() override;

  int AantalPaginas() const { return static_cast<int>(paginas_.size()); }
  // The page shown, 1 to the page count (0 without pages).
  int HuidigePagina() const { return huidig_; }
  // Ignored outside 1 to the page count.
  void ZetHuidigePagina(int n);
  // Page n (1-based), null outside the document. A page being recorded is not complete yet.
  const QPicture* Pagina(int n) const;

  const TPaginaMaten& Maten() const { return maten_; }
  void ZetMaten(const TPaginaMaten& maten) { maten_ = maten; }
  // Takes paper, printable area and its offsets from the printer, in design pixels.
  void LeesPrinter(const QPrinter& printer);

 private:
  void BeginPagina();
  void EindPagina();

  std::vector<std::unique_ptr<QPicture>> paginas_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
  std::string titel_;
  bool open_ = false;
  bool klaar_ = false;
  int huidig_ = 0;
  TPaginaMaten maten_;
};

// Printer metrics in design pixels (96 per inch) as the printer's page layout gives them.
TPaginaMaten PrinterMaten(const QPrinter& printer);

}  // namespace report
