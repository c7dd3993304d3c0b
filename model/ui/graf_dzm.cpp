/*
 * Builds a window with four bar charts of plan figures, where the user can select a chart to copy
 * it, or open a dialog to print. The constructor makes the charts with empty bar sets and only
 * stores the names of the data sets. Toon then has InitGrafieken read the plans, empty the charts
 * and fill them, in that order, and runs the window only when this succeeds. Clearing and filling
 * change the values in the bar sets but keep the objects, so the stored pointers stay usable. One
 * pointer holds the selected chart, and the copy button follows it.
 */
#include "model/ui/graf_dzm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLegend>
#include <QPen>
#include <QScreen>
#include <QStackedBarSeries>
#include <QStyle>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/forms/qt_text.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "model/ui/alg_graf_qt.h"
#include "model/ui/grafiek_knoppen.h"
#include "model/ui/leesbare_grafiek.h"

using forms::ToQString;

namespace dzm {

namespace {

// The first three colours serve all four charts, the last three only the stacked cost price
// charts.
const QColor kGroen(0, 128, 0);
const QColor kBlauw(0, 0, 255);
const QColor kLichtgeel(255, 255, 160);
const QColor kOranje(255, 128, 0);
const QColor kTaling(0, 128, 128);
const QColor kLichtrood(255, 128, 128);

constexpr int kSlots = 4;  // four plans side by side at most

// Makes one chart with N bar sets and hands the sets back through the last argument, so that
// VulCharts can fill them later without searching the chart. Titles, colours and sets belong
// together by index. The sets stay empty here; the number of categories is known only once the
// plans are read.
template <size_t N>
TGrafiekView* MaakChart(QWidget* parent, const char* naam, const char* titel, bool gestapeld,
                        const char* seriePrefix, const std::array<const char*, N>& titels,
                        const std::array<QColor, N>& kleuren, std::array<QBarSet*, N>& sets) {
  auto* chart = new QChart;
  chart->setTitle(ToQString(titel));
  QAbstractBarSeries* serie = gestapeld ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                        : static_cast<QAbstractBarSeries*>(new QBarSeries);
  // Bars side by side take the full width of their category; stacked bars keep the default width.
  if (!gestapeld) serie->setBarWidth(1.0);
  for (size_t i = 0; i < N; ++i) {
    auto* set = new QBarSet(ToQString(titels[i]));
    // Names count from 1: the set at index 0 of "BrsSaldoZeug" becomes "BrsSaldoZeug1".
    set->setObjectName(QString::fromLatin1(seriePrefix) + QString::number(i + 1));
    set->setColor(kleuren[i]);
    set->setPen(QPen(Qt::black, 2));
    set->setSelectedColor(Qt::black);  // bars that are not above 0 show black
    serie->append(set);
    sets[i] = set;
  }
  serie->setLabelsVisible(false);
  chart->addSeries(serie);
  auto* onder = new QBarCategoryAxis;
  onder->setGridLineVisible(false);
  auto* links = new QValueAxis;
  links->setLabelFormat(QStringLiteral("%g"));
  links->setTitleText(QStringLiteral("gulden"));
  chart->addAxis(onder, Qt::AlignBottom);
  chart->addAxis(links, Qt::AlignLeft);
  // An axis can be attached only when both it and the series are already in the chart, hence
  // addSeries and addAxis come first.
  serie->attachAxis(onder);
  serie->attachAxis(links);
  // The legend under the plot, without frame, wraps where the kit's would cut its texts.
  chart->legend()->setVisible(false);
  new TLegenda(chart, std::vector<QBarSet*>(sets.begin(), sets.end()));
  HoudLeesbaar(chart);
  // The view gets tag 0 for each of the four charts, which matters for the visibility test in
  // WisSeries.
  auto* view = new TGrafiekView(0, chart, parent);
  view->setObjectName(naam);
  return view;
}

// Gives the chart's first horizontal axis, or null when there is none or it is of another kind;
// callers test for null before using it.
QBarCategoryAxis* Categorieen(TGrafiekView* view) {
  const auto assen = view->chart()->axes(Qt::Horizontal);
  return assen.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(assen.first());
}

// The labels of the four slots. The category axis keeps each label once, so labels that repeat
// (two plans of one name, the blank empty slots) are told apart by trailing blanks.
QStringList SlotLabels(const std::vector<std::unique_ptr<grafdzm::TPlan>>& plannen) {
  QStringList labels;
  // There are at least four labels, more if there are more plans. Two plans both named "A" give
  // "A", "A " with one blank, then one blank and two blanks for the empty slots. VulCharts adds a
  // bar to each set per label, so a dropped label would put bars and categories out of step.
  for (int i = 0; i < std::max<int>(kSlots, plannen.size()); ++i) {
    QString label =
        i < static_cast<int>(plannen.size()) ? ToQString(plannen[i]->Naam) : QStringLiteral(" ");
    while (labels.contains(label)) label += QLatin1Char(' ');
    labels << label;
  }
  return labels;
}

}  // namespace

TFrmGrafDZM::TFrmGrafDZM(int aWindowState, bool aEuro, const std::vector<std::string>& aDataSets)
    : QDialog(nullptr, Qt::Window) {
  setObjectName("FrmGrafDZM");
  setWindowTitle(ToQString("Bedrijfsbegroting - Grafisch"));

  PnlCharts = new QWidget(this);
  PnlCharts->setObjectName("PnlCharts");
  // The panel's own mouse presses go through eventFilter, where they clear the selection.
  PnlCharts->installEventFilter(this);

  PnlSpeedbar = new QWidget(this);
  PnlSpeedbar->setObjectName("PnlSpeedbar");
  PnlSpeedbar->setAutoFillBackground(true);
  PnlSpeedbar->installEventFilter(this);
  BtnSluiten = MaakSnelknop(PnlSpeedbar, "BtnSluiten", QStyle::SP_DialogCloseButton, QString());
  BtnSluiten->move(4, 3);
  BtnAfdrukken =
      MaakSnelknop(PnlSpeedbar, "BtnAfdrukken", QStyle::SP_FileIcon, QStringLiteral("Afdrukken"));
  BtnAfdrukken->move(33, 3);
  BtnCopy = MaakSnelknop(PnlSpeedbar, "BtnCopy", QStyle::SP_FileDialogContentsView,
                         QStringLiteral("Naar KlemBord"));
  BtnCopy->move(62, 3);
  ImgNgLogo = MaakLogo(PnlSpeedbar);

  CrtSaldoZeug =
      MaakChart<3>(PnlCharts, "CrtSaldoZeug", "Saldo zeug (excl.)", false, "BrsSaldoZeug",
                   {"Opbrengsten", "Toeg. kosten overig", "Kosten aankoop"},
                   {kGroen, kBlauw, kLichtgeel}, BrsSaldoZeug);
  CrtSaldoVlees =
      MaakChart<3>(PnlCharts, "CrtSaldoVlees", "Saldo vleesvarken (excl.)", false, "BrsSaldoVlees",
                   {"Opbrengsten", "Toeg. kosten overig", "Kosten aankoop"},
                   {kGroen, kBlauw, kLichtgeel}, BrsSaldoVlees);
  CrtKostprijsBig =
      MaakChart<6>(PnlCharts, "CrtKostprijsBig", "Kostprijs big", true, "BrsKostprijsB",
                   {"Arbeid", "Huisvesting", "Voer", "Gezondheid", "Neven-omzet", "Overig"},
                   {kGroen, kBlauw, kLichtgeel, kOranje, kTaling, kLichtrood}, BrsKostprijsB);
  CrtKostprijsVlees =
      MaakChart<6>(PnlCharts, "CrtKostprijsVlees", "Kostprijs vlees", true, "BrsKostprijsV",
                   {"Arbeid", "Huisvesting", "Voer", "Gezondheid", "Big", "Overig"},
                   {kGroen, kBlauw, kLichtgeel, kOranje, kTaling, kLichtrood}, BrsKostprijsV);

  for (TGrafiekView* chart : Charts()) {
    chart->Klik = [this](TGrafiekView* g) { ChartClick(g); };
    // Only the unit in the axis title changes; the amounts are drawn as they were read.
    if (aEuro)
      for (QAbstractAxis* as : chart->chart()->axes(Qt::Vertical))
        as->setTitleText(QStringLiteral("euro"));
  }

  connect(BtnSluiten, &QToolButton::clicked, this, &QWidget::close);
  connect(BtnAfdrukken, &QToolButton::clicked, this, [this] {
    // An exception may not travel out of a slot into Qt's event loop, so it is caught and shown
    // here.
    try {
      BtnAfdrukkenClick();
    } catch (const std::exception& e) {
      rtl::Messages().ShowException(e);
    }
  });
  connect(BtnCopy, &QToolButton::clicked, this, [this] { BtnCopyClick(); });

  QSize maat(800, 600);
  if (QScreen* scherm = QGuiApplication::primaryScreen())
    maat = maat.boundedTo(scherm->availableGeometry().size());
  resize(maat);
  if (aWindowState == 1)
    setWindowState(Qt::WindowMinimized);
  else if (aWindowState == 2)
    setWindowState(Qt::WindowMaximized);
  // The names are only stored; reading waits for InitGrafieken, which can report a failure.
  sets_ = aDataSets;
  ZetKopieerKnop();
  // A window that is not yet visible gets its resize event only when it is shown, so both layouts
  // are also done here by hand.
  PnlChartsResize();
  PnlSpeedbarResize();
}

TFrmGrafDZM::~TFrmGrafDZM() = default;

std::vector<TGrafiekView*> TFrmGrafDZM::Charts() const {
  return {CrtSaldoZeug, CrtSaldoVlees, CrtKostprijsBig, CrtKostprijsVlees};
}

void TFrmGrafDZM::Toon() {
  if (InitGrafieken()) {
    exec();
  } else {
    close();
    rtl::Messages().ShowMessage("Fout bij initialiseren van grafieken");
  }
}

// Turns any exception into false. When reading throws, plannen_ has not been assigned yet and the
// charts have not been touched. The plans must come first, because the two steps after it take
// their number of slots from plannen_.
bool TFrmGrafDZM::InitGrafieken() {
  try {
    LeesPlannen();
    WisSeries();
    VulCharts();
    return true;
  } catch (...) {
    return false;
  }
}

void TFrmGrafDZM::LeesPlannen() { plannen_ = grafdzm::LeesPlannen(sets_); }

void TFrmGrafDZM::WisSeries() {
  for (TGrafiekView* chart : Charts()) {
    for (QAbstractSeries* serie : chart->chart()->series()) {
      if (auto* bars = qobject_cast<QAbstractBarSeries*>(serie)) {
        for (QBarSet* set : bars->barSets()) {
          // The black marking of a bar is a selection, so it is cleared along with the values; a
          // refill then starts with no bar marked.
          set->deselectAllBars();
          if (set->count() > 0) set->remove(0, set->count());
        }
      }
    }
    if (QBarCategoryAxis* as = Categorieen(chart)) ZetCategorieen(chart->chart(), as, {});
    // With tag 0 this holds even for an empty list of plans, so the four charts stay visible and
    // the number of plans shows only in the slots.
    bool zichtbaar = chart->Tag() <= static_cast<int>(plannen_.size());
    chart->setVisible(zichtbaar);
    chart->setEnabled(zichtbaar);
  }
}

void TFrmGrafDZM::VulCharts() {
  // Values are appended below, so without emptying first a second call would put its bars behind
  // the old ones.
  WisSeries();
  using Waarde = std::function<float(const grafdzm::TPlan&, int)>;
  // One row of the table that drives the filling: which sets of a chart take which figure, and how
  // its left axis is scaled. The lists sets and index run in parallel and must have the same
  // length.
  struct Vulling {
    TGrafiekView* chart;
    std::vector<QBarSet*> sets;  // in the order the bars are added
    std::vector<int> index;      // figure of each set
    Waarde waarde;
    std::function<float(const grafdzm::TPlan&)> grootste;
    double stap;
    int streepjes;
  };
  // The figures used for bars start at index 1. In the first row both lists are swapped together:
  // set 2 takes figure 3 and set 1 takes figure 2, so a set still gets the figure one above its
  // own index. For the stacked charts figure 0 sets the height of the axis, while figures 1 to 6
  // are the bars.
  const std::vector<Vulling> vullingen{
      {CrtSaldoZeug,
       {BrsSaldoZeug[0], BrsSaldoZeug[2], BrsSaldoZeug[1]},
       {1, 3, 2},
       [](const grafdzm::TPlan& p, int i) { return p.SaldoZeug[i]; },
       [](const grafdzm::TPlan& p) {
         // The bars stand side by side, so the highest single bar decides the axis, not their sum.
         return std::max({p.SaldoZeug[1], p.SaldoZeug[2], p.SaldoZeug[3]});
       },
       500,
       4},
      {CrtSaldoVlees,
       {BrsSaldoVlees[0], BrsSaldoVlees[1], BrsSaldoVlees[2]},
       {1, 2, 3},
       [](const grafdzm::TPlan& p, int i) { return p.SaldoVlees[i]; },
       [](const grafdzm::TPlan& p) {
         return std::max({p.SaldoVlees[1], p.SaldoVlees[2], p.SaldoVlees[3]});
       },
       50,
       4},
      {CrtKostprijsBig,
       {BrsKostprijsB.begin(), BrsKostprijsB.end()},
       {1, 2, 3, 4, 5, 6},
       [](const grafdzm::TPlan& p, int i) { return p.KostprijsBig[i]; },
       [](const grafdzm::TPlan& p) { return p.KostprijsBig[0]; },
       20,
       1},
      {CrtKostprijsVlees,
       {BrsKostprijsV.begin(), BrsKostprijsV.end()},
       {1, 2, 3, 4, 5, 6},
       [](const grafdzm::TPlan& p, int i) { return p.KostprijsVlees[i]; },
       [](const grafdzm::TPlan& p) { return p.KostprijsVlees[0]; },
       0.5,
       4},
  };
  const QStringList labels = SlotLabels(plannen_);
  for (const Vulling& v : vullingen) {
    double grootste = 0;
    // Starting from 0 keeps negative figures from pulling the maximum below the axis minimum of 0.
    // The plans share this one maximum, so their bars can be compared by height.
    for (const auto& plan : plannen_) grootste = std::max<double>(grootste, v.grootste(*plan));
    ZetLinkerAs(v.chart->chart(), v.streepjes, 0, grafdzm::AsMaximum(grootste, v.stap), v.stap);
    if (QBarCategoryAxis* as = Categorieen(v.chart)) ZetCategorieen(v.chart->chart(), as, labels);
    // With two plans, slots 0 and 1 get figures and slots 2 and 3 get zeros, so that each set has
    // as many values as there are labels.
    for (int slot = 0; slot < labels.size(); ++slot) {
      for (size_t s = 0; s < v.sets.size(); ++s) {
        QBarSet* set = v.sets[s];
        double waarde =
            slot < static_cast<int>(plannen_.size()) ? v.waarde(*plannen_[slot], v.index[s]) : 0.0;
        set->append(waarde);
        // The bar just appended is the last one, hence count minus 1. The negated test also
        // catches a value that is not a number, which a test for 0 or less would miss.
        if (!(waarde > 0)) set->selectBar(set->count() - 1);
      }
    }
  }
}

void TFrmGrafDZM::WisSelectie() {
  geselecteerd_ = nullptr;
  for (TGrafiekView* chart : Charts()) chart->ZetGeselecteerd(false);
  ZetKopieerKnop();
}

void TFrmGrafDZM::ZetKopieerKnop() { BtnCopy->setEnabled(geselecteerd_ != nullptr); }

void TFrmGrafDZM::ChartClick(TGrafiekView* grafiek) {
  // Clearing first keeps at most one chart selected; a click on the selected chart leaves it
  // selected.
  WisSelectie();
  geselecteerd_ = grafiek;
  grafiek->ZetGeselecteerd(true);
  ZetKopieerKnop();
}

void TFrmGrafDZM::BtnCopyClick() {
  if (geselecteerd_) {
    geselecteerd_->ZetGeselecteerd(false);  // the border is no part of the picture
    KopieerNaarKlembord(geselecteerd_);
  }
  // The selection ends after copying, which also disables the copy button until the next click on
  // a chart.
  WisSelectie();
}

std::unique_ptr<TFrmPrintGrafieken> TFrmGrafDZM::MaakPrintDialoog() {
  auto dialoog = std::make_unique<TFrmPrintGrafieken>(this);
  // The dialog gets plain pointers to this window's charts, so it must not outlive the window.
  for (TGrafiekView* chart : Charts())
    dialoog->GrafiekLijst.emplace_back(EersteTitelRegel(chart), chart);
  return dialoog;
}

void TFrmGrafDZM::BtnAfdrukkenClick() {
  WisSelectie();
  auto dialoog = MaakPrintDialoog();
  dialoog->exec();
}

void TFrmGrafDZM::PnlChartsResize() {
  const int W = width(), H = height();
  // For a window of 800 by 600, h is 265 and w is 400. The charts are then 388 by 249, the rows
  // start at 40 and 297, the columns at 8 and 404, which leaves 8 pixels between the charts.
  const int h = static_cast<int>(rtl::Round((H - 70) / 2.0));
  const int w = static_cast<int>(rtl::Round(W / 2.0));
  PnlCharts->setGeometry(0, 0, W, H);
  CrtSaldoZeug->setGeometry(8, 40, w - 12, h - 16);
  CrtSaldoVlees->setGeometry(w + 4, 40, w - 12, h - 16);
  CrtKostprijsBig->setGeometry(8, h + 32, w - 12, h - 16);
  CrtKostprijsVlees->setGeometry(w + 4, h + 32, w - 12, h - 16);
}

void TFrmGrafDZM::PnlSpeedbarResize() {
  PnlSpeedbar->setGeometry(0, 0, width(), 31);
  // The chart panel covers the whole window, so the bar has to lie above it to stay visible and
  // clickable.
  PnlSpeedbar->raise();
  ImgNgLogo->move(PnlSpeedbar->width() - ImgNgLogo->width() - 4, 3);
}

void TFrmGrafDZM::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PnlChartsResize();
  PnlSpeedbarResize();
}

bool TFrmGrafDZM::eventFilter(QObject* object, QEvent* event) {
  if ((object == PnlCharts || object == PnlSpeedbar) && event->type() == QEvent::MouseButtonPress)
    WisSelectie();
  // The press is only observed, not consumed; the panel still handles it as usual.
  return QDialog::eventFilter(object, event);
}

void TFrmGrafDZM::closeEvent(QCloseEvent* event) {
  // After closing, the list of sets is empty too, so a later InitGrafieken on this object would
  // have no sets to read.
  plannen_.clear();
  sets_.clear();
  QDialog::closeEvent(event);
}

}  // namespace dzm
