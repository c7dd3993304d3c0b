// The preview control: shows one recorded page of a page store on white paper of the physical
// size, the drawing at the printer's offsets, at a zoom. It knows nothing of how pages are made.
#pragma once

#include <QAbstractScrollArea>

#include "report/engine/rapport.h"

class QPainter;

namespace report {

class TQtPaginaOpslag;
struct TVoorbeeldPagina;

// Draws a recorded page at `plaats` (device pixels) at `schaal` device pixels per design pixel;
// the painter's state is as before afterwards.
void SpeelPagina(QPainter& painter, const TVoorbeeldPagina& pagina, QPointF plaats, double schaal);

class TVoorbeeldControl : public QAbstractScrollArea {
 public:
  // Grey space around the paper, in screen pixels.
  static constexpr int kRand = 10;

  explicit TVoorbeeldControl(QWidget* parent = nullptr);

  // The pages shown (not owned; null shows none). Goes to the store's current page.
  void SetPaginas(const TQtPaginaOpslag* paginas);
  // The page shown (1-based). A page below 1, above the page count or equal to the current one
  // is ignored.
  int PageNumber() const { return pagina_; }
  void SetPageNumber(int n);
  // Zoom in percent.
  int Zoom() const { return zoom_; }
  void SetZoom(int procent);
  // "Pagina breedte": the paper's width fills the view.
  void ZoomPaginaBreedte();
  // "Volledige pagina": the whole paper fits in the view.
  void ZoomVolledigePagina();
  // Where the paper stands in the viewport at the current scroll position.
  QRect PapierVak() const;
  // Back to the page's top left corner.
  void ScrollNaarBegin();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  TPaginaMaten Maten() const;
  QSize PapierGrootte() const;
  void ZetScrollBereik();

  const TQtPaginaOpslag* paginas_ = nullptr;
  int pagina_ = 0;
  int zoom_ = 100;
};

}  // namespace report
