/*
 * Draws one page of a store as white paper on grey, with the zoom and the two scroll bars deciding
 * where it lands. A new store or zoom first recomputes the scroll ranges and then asks for a
 * repaint; a resize recomputes the ranges too. Painting derives the paper's rectangle afresh from
 * viewport size, zoom and scroll values, so no position is kept that could go stale.
 */
#include "report/render/voorbeeld.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "report/render/pagina_opslag.h"

namespace report {

// Translating before scaling keeps `plaats` in device pixels: at `plaats` 10 and `schaal` 2, a
// design x of 5 lands on 20.
void SpeelPagina(QPainter& painter, const TVoorbeeldPagina& pagina, QPointF plaats, double schaal) {
  painter.save();
  painter.translate(plaats);
  painter.scale(schaal, schaal);
  pagina.Teken(painter);
  painter.restore();
}

TVoorbeeldControl::TVoorbeeldControl(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setAutoFillBackground(false);
}

void TVoorbeeldControl::SetPaginas(const TQtPaginaOpslag* paginas) {
  paginas_ = paginas;
  pagina_ = paginas_ ? paginas_->HuidigePagina() : 0;
  ZetScrollBereik();
  viewport()->update();
}

void TVoorbeeldControl::SetPageNumber(int n) {
  if (!paginas_ || n < 1 || n > paginas_->AantalPaginas() || n == pagina_) return;
  pagina_ = n;
  viewport()->update();
}

void TVoorbeeldControl::SetZoom(int procent) {
  zoom_ = std::clamp(procent, 1, 1000);
  ZetScrollBereik();
  viewport()->update();
}

void TVoorbeeldControl::ZoomPaginaBreedte() {
  const int w = viewport()->width() - 2 * kRand;
  // Multiplying before dividing keeps whole percents: 600 pixels of room for paper 800 wide gives
  // 75. A view narrower than its two borders gives a negative width, which ends up as 1 percent.
  SetZoom(std::max(1, w * 100 / std::max(1, Maten().papier_breedte)));
}

void TVoorbeeldControl::ZoomVolledigePagina() {
  const TPaginaMaten m = Maten();
  const int zw = (viewport()->width() - 2 * kRand) * 100 / std::max(1, m.papier_breedte);
  const int zh = (viewport()->height() - 2 * kRand) * 100 / std::max(1, m.papier_hoogte);
  SetZoom(std::max(1, std::min(zw, zh)));
}

TPaginaMaten TVoorbeeldControl::Maten() const {
  return paginas_ ? paginas_->Maten() : TPaginaMaten{};
}

QSize TVoorbeeldControl::PapierGrootte() const {
  const TPaginaMaten m = Maten();
  return QSize(static_cast<int>(std::lround(m.papier_breedte * zoom_ / 100.0)),
               static_cast<int>(std::lround(m.papier_hoogte * zoom_ / 100.0)));
}

QRect TVoorbeeldControl::PapierVak() const {
  const QSize papier = PapierGrootte();
  // Centred while narrower than the view.
  const int x = std::max(kRand, (viewport()->width() - papier.width()) / 2);
  return QRect(QPoint(x - horizontalScrollBar()->value(), kRand - verticalScrollBar()->value()),
               papier);
}

void TVoorbeeldControl::ScrollNaarBegin() {
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void TVoorbeeldControl::ZetScrollBereik() {
  const QSize papier = PapierGrootte();
  const QSize view = viewport()->size();
  // Both borders count: paper of 1200 in a view of 1000 scrolls from 0 to 220, and at 220 the
  // paper's right edge stands at 990, leaving 10 grey pixels.
  horizontalScrollBar()->setRange(0, std::max(0, papier.width() + 2 * kRand - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, papier.height() + 2 * kRand - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
}

void TVoorbeeldControl::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
  if (!paginas_) return;
  const QRect papier = PapierVak();
  painter.fillRect(papier, Qt::white);
  const TVoorbeeldPagina* pagina = paginas_->Pagina(pagina_);
  if (!pagina) return;
  const TPaginaMaten m = Maten();
  const double schaal = zoom_ / 100.0;
  // Set only after the paper is filled, so that a drawing larger than the paper does not run onto
  // the grey.
  painter.setClipRect(papier);
  SpeelPagina(painter, *pagina,
              QPointF(papier.left() + m.offset_x * schaal, papier.top() + m.offset_y * schaal),
              schaal);
}

void TVoorbeeldControl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ZetScrollBereik();
}

void TVoorbeeldControl::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace report
