// The preview page store: a document of pages recorded as QPictures in design pixels, with the
// page metrics the report lays out on (A4 until a printer set-up gives others).
#pragma once

#include <QImage>
#include <QPicture>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "report/engine/rapport.h"
#include "report/engine/uitvoer.h"

class QPainter;
class QPrinter;

namespace report {

class TQtCanvas;

// A recorded page: pictures replayed one after the other. A picture stores an image by encoding
// it, so an image (the logo on every page) is a picture of its own, recorded once and shared.
struct TVoorbeeldPagina {
  std::vector<std::shared_ptr<const QPicture>> delen;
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

  // The canvas of the page being recorded; rtl::Exception when no document is open.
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
  struct TBeeld {
    QImage beeld;
    QRect doel;
    std::shared_ptr<const QPicture> opname;
  };

  // The first page with the document's painter and canvas; they go at its end.
  void BeginPagina();
  void EindPagina();
  // The painter goes on in a new picture at the end of the last page.
  void BeginDeel();
  // The page goes on in a new picture after the image's.
  void VoegBeeldToe(const QRect& doel, const QImage& beeld);

  std::vector<std::unique_ptr<TVoorbeeldPagina>> paginas_;
  // One painter and canvas for the whole document, so fonts and text widths are made once; the
  // painter records into the last picture of the last page.
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
  std::vector<TBeeld> beelden_;  // images recorded before, kept over documents
  std::string titel_;
  bool open_ = false;
  bool klaar_ = false;
  int huidig_ = 0;
  TPaginaMaten maten_;
};

// Printer metrics in design pixels (96 per inch) as the printer's page layout gives them.
TPaginaMaten PrinterMaten(const QPrinter& printer);

}  // namespace report
