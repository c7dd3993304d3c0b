// Keeps the text of a chart readable at every size. The chart kit cuts a label it finds too big
// to "..." and drops labels that run into each other, here and there; instead, the labels of a
// value axis thin out evenly (every second step, then every fifth, tenth ...), category names wrap
// or take a smaller font before they are cut, and a legend wraps onto more rows.
#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QString>
#include <QStringList>
#include <vector>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QValueAxis;

namespace dzm {

// Lets the chart keep its labels readable whenever its plot changes size: labels are never cut
// by the chart kit, value axes follow the step given with ZetAsStap, category axes the names
// given with ZetCategorieen.
void HoudLeesbaar(QChart* chart);

// The step of a value axis's labels and the minor ticks between two steps. Where the labels of
// that step cannot all stand apart, every second (fifth, tenth ...) step carries a label, the
// minor ticks keeping their places.
void ZetAsStap(QChart* chart, QValueAxis* as, double stap, int kleineStreepjes);

// The range of a value axis. The kit makes a tick and its label for every step in the range at
// once, so the step is widened first: a wide range never meets a narrow step of before.
void ZetBereik(QValueAxis* as, double minimum, double maximum);

// The names of a category axis, shown whole: on one line, wrapped where they break (blank,
// underscore, hyphen) or in a smaller font; a name that cannot fit even so keeps its start.
void ZetCategorieen(QChart* chart, QBarCategoryAxis* as, const QStringList& namen);

// Fits the chart's labels to its present size and lays it out again at once (for printing and
// for tests; on screen it follows by itself).
void PasLeesbaarAan(QChart* chart);

// The text of a label without its markup (line breaks become blanks).
QString LabelTekst(const QString& label);

// A legend under the chart's plot, in the chart's small font: one item (colour box and text) for
// each bar set, in rows that wrap, so that no text is cut while there is room for it at all.
class TLegenda : public QGraphicsObject {
 public:
  struct Item {
    QRectF vorm;   // the colour box, in chart coordinates
    QRectF tekst;  // the text's rectangle
    QString
        getoond;  // the text as drawn (the whole label, unless even one item on a row cannot fit)
    QColor kleur;
  };

  TLegenda(QChart* chart, std::vector<QBarSet*> sets);

  const std::vector<Item>& Items() const { return items_; }
  QFont Letter() const { return letter_; }
  // Places the items for the chart's present width and makes room under the plot for them.
  void Plaats();

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QChart* chart_;
  std::vector<QBarSet*> sets_;
  std::vector<Item> items_;
  QFont basis_;     // the chart's small font
  QFont letter_;    // the font the items take at the present width
  int ondermarge_;  // the chart's own bottom margin, under the legend
};

}  // namespace dzm
