#include "model/ui/leesbare_grafiek.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QHash>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace dzm {

namespace {

const char* const kStap = "dzmStap";
const char* const kStreepjes = "dzmKleineStreepjes";
const char* const kNamen = "dzmNamen";
const char* const kLetter = "dzmLetter";

constexpr double kKleinstePunt = 7;  // the smallest font a name or legend may take
constexpr double kTussenruimte = 6;  // room between two labels side by side

// The size of a text as the chart kit lays out its labels (a text item, half a pixel of margin).
// Labels come back at every layout, so their sizes are kept.
QSizeF TekstMaat(const QFont& letter, const QString& html) {
  static QHash<QString, QSizeF> bekend;
  const QString sleutel = letter.key() + QLatin1Char('\n') + html;
  if (auto it = bekend.constFind(sleutel); it != bekend.constEnd()) return *it;
  QGraphicsTextItem item;
  item.document()->setDocumentMargin(0.5);
  item.setFont(letter);
  item.setHtml(html);
  if (bekend.size() > 4000) bekend.clear();
  return *bekend.insert(sleutel, item.boundingRect().size());
}

QString WaardeLabel(const QValueAxis* as, double waarde) {
  const QByteArray opmaak = as->labelFormat().toLatin1();
  if (opmaak.isEmpty()) return QString::number(waarde);
  return QString::asprintf(opmaak.constData(), waarde);
}

// Every second, fifth, tenth ... step carries a label where the labels of one step would touch.
void PasAsAan(const QChart* chart, QValueAxis* as) {
  const double stap = as->property(kStap).toDouble();
  if (!(stap > 0)) return;
  const int streepjes = as->property(kStreepjes).toInt();
  const double bereik = as->max() - as->min();
  const bool staand = as->orientation() == Qt::Vertical;
  const double lengte = staand ? chart->plotArea().height() : chart->plotArea().width();
  int factor = 1;
  if (bereik > 0 && lengte > 0 && as->labelsVisible()) {
    double nodig = 0;
    // The widest labels stand at the ends of a range; of a long range only those are measured.
    const double stappen = std::floor(bereik / stap + 1e-9);
    auto meet = [&](double j) {
      const QSizeF maat = TekstMaat(as->labelsFont(), WaardeLabel(as, as->min() + j * stap));
      nodig = std::max(nodig, staand ? maat.height() + 2 : maat.width() + kTussenruimte);
    };
    for (int j = 0; j <= 100 && j <= stappen; ++j) meet(j);
    for (int j = 0; j < 100 && stappen - j > 100; ++j) meet(stappen - j);
    // Round steps: 1, 2, 5, 10, 20 ... times the given one.
    constexpr int kRond[] = {1, 2, 5};
    for (int i = 1; i < 25 && factor * stap <= bereik && lengte * factor * stap / bereik < nodig;
         ++i) {
      factor = kRond[i % 3];
      for (int t = 0; t < i / 3; ++t) factor *= 10;
    }
  }
  const double interval = factor * stap;
  // The minor ticks keep their places while they stand apart; closer, the given number of them
  // lies between two labels.
  int kleine = factor * (streepjes + 1) - 1;
  if (bereik > 0 && lengte * stap / (streepjes + 1) / bereik < 3) kleine = streepjes;
  if (as->tickInterval() != interval) as->setTickInterval(interval);
  if (as->minorTickCount() != kleine) as->setMinorTickCount(kleine);
}

// A name cut after each blank, underscore and hyphen.
QStringList Stukken(const QString& naam) {
  QStringList stukken;
  QString stuk;
  for (QChar c : naam) {
    stuk += c;
    if (c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('-')) {
      stukken << stuk;
      stuk.clear();
    }
  }
  if (!stuk.isEmpty()) stukken << stuk;
  return stukken;
}

double Breedte(const QFont& letter, const QString& regel) {
  return TekstMaat(letter, regel.toHtmlEscaped()).width();
}

// The lines of a name wrapped where it breaks, as few as fit in the width.
QStringList Regels(const QFont& letter, const QString& naam, double breedte) {
  QStringList regels;
  QString regel;
  for (const QString& stuk : Stukken(naam)) {
    if (!regel.isEmpty() && Breedte(letter, (regel + stuk).trimmed()) > breedte) {
      regels << regel.trimmed();
      regel.clear();
    }
    regel += stuk;
  }
  if (!regel.trimmed().isEmpty() || regels.isEmpty()) regels << regel.trimmed();
  return regels;
}

// A name that does not fit even so: as many whole pieces as fit on the first line, the rest on
// the second, cut at its end.
QStringList Gesneden(const QFont& letter, const QString& naam, double breedte) {
  auto kort = [&](QString tekst) {
    while (tekst.size() > 1 && Breedte(letter, tekst + QChar(0x2026)) > breedte) tekst.chop(1);
    return tekst + QChar(0x2026);
  };
  QString eerste;
  for (const QString& stuk : Stukken(naam)) {
    if (Breedte(letter, (eerste + stuk).trimmed()) > breedte) break;
    eerste += stuk;
  }
  if (eerste.trimmed().isEmpty()) return {kort(naam)};
  const QString rest = naam.mid(eerste.size()).trimmed();
  if (rest.isEmpty()) return {eerste.trimmed()};
  return {eerste.trimmed(), Breedte(letter, rest) > breedte ? kort(rest) : rest};
}

bool Past(const QFont& letter, const QStringList& regels, double breedte) {
  if (regels.size() > 2) return false;
  for (const QString& r : regels)
    if (Breedte(letter, r) > breedte) return false;
  return true;
}

QString Html(const QStringList& regels) {
  QStringList delen;
  for (const QString& r : regels) delen << r.toHtmlEscaped();
  return delen.join(QStringLiteral("<br>"));
}

// The category names in the largest font at which each fits its slot, on one or two lines;
// at the smallest font a name too long even then keeps its start.
void PasCategorieenAan(const QChart* chart, QBarCategoryAxis* as) {
  const QStringList namen = as->property(kNamen).toStringList();
  if (namen.isEmpty()) return;
  QFont basis = as->property(kLetter).value<QFont>();
  const double plot = chart->plotArea().width();
  if (plot <= 0) return;
  const double breedte = plot / namen.size() - 2;
  QFont letter = basis;
  bool past = false;
  for (double punt = basis.pointSizeF(); !past && punt >= kKleinstePunt; punt -= 1) {
    letter.setPointSizeF(punt);
    past = std::all_of(namen.begin(), namen.end(), [&](const QString& naam) {
      return Past(letter, Regels(letter, naam.trimmed(), breedte), breedte);
    });
  }
  QStringList labels;
  for (const QString& naam : namen) {
    QStringList regels = Regels(letter, naam.trimmed(), breedte);
    if (!Past(letter, regels, breedte)) regels = Gesneden(letter, naam.trimmed(), breedte);
    // Trailing blanks keep repeated names apart for the axis, as given.
    qsizetype blanks = 0;
    while (blanks < naam.size() && naam[naam.size() - 1 - blanks] == QLatin1Char(' ')) ++blanks;
    QString label = Html(regels) + QString(blanks, QLatin1Char(' '));
    while (labels.contains(label)) label += QLatin1Char(' ');  // two names cut alike
    labels << label;
  }
  if (as->labelsFont() != letter) as->setLabelsFont(letter);
  if (as->categories() != labels) as->setCategories(labels);
}

}  // namespace

void ZetAsStap(QChart* chart, QValueAxis* as, double stap, int kleineStreepjes) {
  as->setProperty(kStap, stap);
  as->setProperty(kStreepjes, kleineStreepjes);
  as->setTickType(QValueAxis::TicksDynamic);
  PasAsAan(chart, as);
}

void ZetBereik(QValueAxis* as, double minimum, double maximum) {
  if (maximum - minimum > as->tickInterval()) as->setTickInterval(maximum - minimum);
  as->setRange(minimum, maximum);
}

void ZetCategorieen(QChart* chart, QBarCategoryAxis* as, const QStringList& namen) {
  if (!as->property(kLetter).isValid()) as->setProperty(kLetter, as->labelsFont());
  as->setProperty(kNamen, namen);
  if (namen.isEmpty()) {
    as->clear();
    return;
  }
  as->setCategories(namen);
  PasCategorieenAan(chart, as);
}

namespace {

void PasAssenAan(QChart* chart) {
  for (QAbstractAxis* as : chart->axes()) {
    if (auto* waarden = qobject_cast<QValueAxis*>(as))
      PasAsAan(chart, waarden);
    else if (auto* namen = qobject_cast<QBarCategoryAxis*>(as))
      PasCategorieenAan(chart, namen);
  }
}

}  // namespace

void HoudLeesbaar(QChart* chart) {
  for (QAbstractAxis* as : chart->axes()) as->setTruncateLabels(false);
  // After the layout that moved the plot, not inside it.
  QObject::connect(
      chart, &QChart::plotAreaChanged, chart, [chart] { PasAssenAan(chart); },
      Qt::QueuedConnection);
}

void PasLeesbaarAan(QChart* chart) {
  // Fitting may change the room the axes take, and so the plot: a few rounds settle it.
  for (int ronde = 0; ronde < 4; ++ronde) {
    if (chart->layout()) chart->layout()->activate();
    PasAssenAan(chart);
  }
  if (chart->layout()) chart->layout()->activate();
}

QString LabelTekst(const QString& label) {
  QString tekst = QTextDocumentFragment::fromHtml(label).toPlainText();
  tekst.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return tekst;
}

TLegenda::TLegenda(QChart* chart, std::vector<QBarSet*> sets)
    : QGraphicsObject(chart), chart_(chart), sets_(std::move(sets)) {
  setZValue(10);
  // The chart's small font, by pixels, so that a printed page scales it only once.
  QFont basis = chart->axes().isEmpty() ? chart->font() : chart->axes().first()->labelsFont();
  basis_ = basis;
  basis_.setPixelSize(QFontInfo(basis).pixelSize());
  letter_ = basis_;
  ondermarge_ = 6;
  connect(chart, &QGraphicsWidget::geometryChanged, this, [this] { Plaats(); });
}

void TLegenda::Plaats() {
  const QMargins marges = chart_->margins();
  const double breedte = chart_->size().width() - marges.left() - marges.right();
  if (breedte <= 0) return;
  // The largest font in which every item stands whole on a row.
  QFont letter = basis_;
  const int grootste = basis_.pixelSize();
  const int kleinste = static_cast<int>(std::lround(kKleinstePunt * 96 / 72));
  auto tekstBreedte = [](const QFont& f, const QString& t) {
    return std::ceil(QFontMetricsF(f).horizontalAdvance(t)) + 1;
  };
  auto vormMaat = [](const QFont& f) { return std::round(QFontMetricsF(f).height() * 0.7); };
  for (int px = grootste; px >= kleinste; --px) {
    letter.setPixelSize(px);
    bool past = true;
    for (QBarSet* set : sets_)
      if (vormMaat(letter) + 4 + tekstBreedte(letter, set->label()) > breedte) past = false;
    if (past) break;
  }
  const QFontMetricsF maat(letter);
  const double vorm = vormMaat(letter), regelHoogte = std::ceil(maat.height()) + 2;
  const double tussen = 14;

  // Items flow into rows; each row is centred under the plot.
  std::vector<Item> items;
  std::vector<std::pair<size_t, double>> rijen;  // first item and width of each row
  double x = 0, y = 0;
  for (QBarSet* set : sets_) {
    Item item;
    item.kleur = set->color();
    item.getoond = set->label();
    double tekst = tekstBreedte(letter, item.getoond);
    if (vorm + 4 + tekst > breedte) {
      item.getoond = maat.elidedText(item.getoond, Qt::ElideRight, breedte - vorm - 5);
      tekst = tekstBreedte(letter, item.getoond);
    }
    const double totaal = vorm + 4 + tekst;
    if (x > 0 && x + totaal > breedte) {
      x = 0;
      y += regelHoogte;
    }
    if (x == 0) rijen.emplace_back(items.size(), 0.0);
    item.vorm = QRectF(x, y + (regelHoogte - vorm) / 2, vorm, vorm);
    item.tekst = QRectF(x + vorm + 4, y, tekst, regelHoogte);
    rijen.back().second = x + totaal;
    x += totaal + tussen;
    items.push_back(item);
  }
  const double hoogte = rijen.size() * regelHoogte;
  const double top = chart_->size().height() - ondermarge_ - hoogte;
  for (size_t r = 0; r < rijen.size(); ++r) {
    const size_t eind = r + 1 < rijen.size() ? rijen[r + 1].first : items.size();
    const double dx = marges.left() + (breedte - rijen[r].second) / 2;
    for (size_t i = rijen[r].first; i < eind; ++i) {
      items[i].vorm.translate(dx, top);
      items[i].tekst.translate(dx, top);
    }
  }
  prepareGeometryChange();
  items_ = std::move(items);
  letter_ = letter;
  // Room under the axis for the rows; the kit's own legend stays hidden.
  const int onder = static_cast<int>(std::ceil(hoogte)) + ondermarge_ + 6;
  if (marges.bottom() != onder) {
    QMargins nieuw = marges;
    nieuw.setBottom(onder);
    chart_->setMargins(nieuw);
  }
  update();
}

QRectF TLegenda::boundingRect() const { return chart_->rect(); }

void TLegenda::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setFont(letter_);
  for (const Item& item : items_) {
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(item.kleur);
    painter->drawRect(item.vorm);
    painter->drawText(item.tekst, Qt::AlignLeft | Qt::AlignVCenter, item.getoond);
  }
  painter->restore();
}

}  // namespace dzm
