/*
 * Draws arrows over a chart from end points kept in the values of one series. The points become
 * pixels only during painting, so an arrow follows a zoomed axis or a resized plot without being
 * changed itself. Changing the list, the plot area or a watched axis merely asks for a repaint.
 */
#include "model/ui/pijl_annotatie.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QValueAxis>
#include <cmath>

namespace dzm {

TPijlAnnotatie::TPijlAnnotatie(QChart* chart, QAbstractSeries* serie)
    : QGraphicsObject(chart), chart_(chart), serie_(serie) {
  setZValue(10);
  connect(chart, &QChart::plotAreaChanged, this, [this] { update(); });
  // Only value axes already attached to the chart are watched, so attach them before making this
  // object.
  for (QAbstractAxis* as : chart->axes())
    if (auto* waarden = qobject_cast<QValueAxis*>(as))
      connect(waarden, &QValueAxis::rangeChanged, this, [this] { update(); });
}

void TPijlAnnotatie::Clear() {
  pijlen_.clear();
  update();
}

void TPijlAnnotatie::Add(QPointF van, QPointF naar) {
  pijlen_.push_back({van, naar});
  update();
}

QRectF TPijlAnnotatie::boundingRect() const { return chart_->rect(); }

void TPijlAnnotatie::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (pijlen_.empty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setClipRect(chart_->plotArea().adjusted(-1, -1, 1, 1));
  painter->setPen(QPen(Qt::black, 2));
  painter->setBrush(Qt::black);
  for (const Pijl& pijl : pijlen_) {
    QPointF van = chart_->mapToPosition(pijl.van, serie_);
    QPointF naar = chart_->mapToPosition(pijl.naar, serie_);
    QLineF lijn(van, naar);
    // Below one pixel the shaft gives no usable direction for a head.
    if (lijn.length() < 1) continue;
    painter->drawLine(lijn);
    // The head: two sides of 10 pixels at 25 degrees from the shaft.
    const double hoek = std::atan2(van.y() - naar.y(), van.x() - naar.x());
    const double zijde = 10, spreiding = 25 * M_PI / 180;
    QPolygonF kop;
    // A shaft running right to (100, 0) has hoek at 180 degrees, which puts the corners near
    // (90.9, -4.2) and (90.9, 4.2).
    kop << naar
        << naar + QPointF(zijde * std::cos(hoek + spreiding), zijde * std::sin(hoek + spreiding))
        << naar + QPointF(zijde * std::cos(hoek - spreiding), zijde * std::sin(hoek - spreiding));
    painter->drawPolygon(kop);
  }
  painter->restore();
}

}  // namespace dzm
