// Arrows drawn over a chart in its values (an arrow from a value point to another), kept in
// place when the chart's plot area or axes change.
#pragma once

#include <QGraphicsObject>
#include <QPointF>
#include <vector>

class QAbstractSeries;
class QChart;

namespace dzm {

class TPijlAnnotatie : public QGraphicsObject {
 public:
  struct Pijl {
    QPointF van;
    QPointF naar;
  };

  // Drawn in the axes of the series, which must belong to the chart.
  TPijlAnnotatie(QChart* chart, QAbstractSeries* serie);

  void Clear();
  void Add(QPointF van, QPointF naar);
  const std::vector<Pijl>& Pijlen() const { return pijlen_; }
  int Tag = 0;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QChart* chart_;
  QAbstractSeries* serie_;
  std::vector<Pijl> pijlen_;
};

}  // namespace dzm
