// The preview page store: a document of pages in design pixels, with the page metrics the report
// lays out on (A4 until a printer set-up gives others). A page keeps the canvas calls the report
// made on it and makes them again on the painter that shows it: recording is cheap, and a page is
// drawn by the same canvas code as on a printer.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "report/engine/canvas.h"
#include "report/engine/rapport.h"
#include "report/engine/uitvoer.h"

class QPainter;
class QPrinter;

namespace report {

class TQtFonts;

// One canvas call of a page with the state it was made in.
struct TTekenOpdracht {
  enum Soort : uint8_t { kLijn, kVul, kRechthoek, kTekst, kBeeld };
  Soort soort = kLijn;
  uint16_t font = 0;  // a text's font, in the document's fonts
  // Fill, rectangle and image; a text's clip; a line from (left, top) to (right, bottom).
  TRect vak;
  TPoint punt;  // a text's position
  TPen pen;
  TBrush brush;
  // A text in the page's texts; an image by its number in the document's images (`begin`).
  uint32_t begin = 0;
  uint32_t lengte = 0;
};

// What the pages of a document share: the fonts with their metrics, and the images.
struct TPaginaBronnen;

class TVoorbeeldPagina {
 public:
  // Draws the page in design pixels on the painter as it stands (its transform places and scales
  // the page). The painter's pen, brush and font are changed.
  void Teken(QPainter& painter) const;

 private:
  friend class TQtPaginaOpslag;
  // A finished page keeps no room to grow.
  void Krimp();
  std::vector<TTekenOpdracht> opdrachten_;
  std::string teksten_;  // every text of the page after one another
  std::shared_ptr<TPaginaBronnen> bronnen_;
};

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

  // The canvas of the page being recorded; rtl::Exception when no document is open. Texts are
  // measured as on the screen.
  Canvas& PaginaCanvas() override;
  void NieuwePagina() override;

  int AantalPaginas() const { return static_cast<int>(paginas_.size()); }
  // The page shown, 1 to the page count (0 without pages).
  int HuidigePagina() const { return huidig_; }
  // Ignored outside 1 to the page count.
  void ZetHuidigePagina(int n);
  // Page n (1-based), null outside the document. A page being recorded is not complete yet.
  const TVoorbeeldPagina* Pagina(int n) const;

  const TPaginaMaten& Maten() const { return maten_; }
  void ZetMaten(const TPaginaMaten& maten) { maten_ = maten; }
  // Takes paper, printable area and its offsets from the printer, in design pixels.
  void LeesPrinter(const QPrinter& printer);

 private:
  class TOpnameCanvas;

  void BeginPagina();

  std::vector<std::unique_ptr<TVoorbeeldPagina>> paginas_;
  std::shared_ptr<TPaginaBronnen> bronnen_;  // of the document open or finished
  std::unique_ptr<TOpnameCanvas> canvas_;    // while a document is open
  std::string titel_;
  bool open_ = false;
  bool klaar_ = false;
  int huidig_ = 0;
  TPaginaMaten maten_;
};

// Printer metrics in design pixels (96 per inch) as the printer's page layout gives them.
TPaginaMaten PrinterMaten(const QPrinter& printer);

}  // namespace report
