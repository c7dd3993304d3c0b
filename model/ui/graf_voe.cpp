/*
 * Shows daily figures of up to four plans against age, a chart per plan, for one of six kinds that
 * the user picks in a combo box. The constructor builds the lines, areas and arrows for every kind
 * in advance, without points. ZetPlannen must come before Toon: it stores the set names that
 * InitGrafieken reads. Opening the window only prepares axes and choices; picking a kind runs
 * VulCharts, which empties everything and fills the series of that kind alone. The plans and
 * soort_, the current kind, are the state on which axes, legend and layout depend.
 */
#include "model/ui/graf_voe.h"

#include <QAreaSeries>
#include <QChart>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

#include "base/forms/qt_text.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "model/ui/alg_graf_qt.h"
#include "model/ui/grafiek_knoppen.h"
#include "model/ui/leesbare_grafiek.h"
#include "model/ui/pijl_annotatie.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace dzm {

namespace {

// The colour number holds red in its lowest byte and blue in its third. For example 0xFF8000 gives
// red 0, green 128 and blue 255.
QColor Kleur(int n) {
  const int bgr = grafvoe::SerieKleur(n);
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Gives the first axis in that direction, or null when there is none or it is not a value axis.
QValueAxis* As(QChart* chart, Qt::Orientation richting) {
  const auto assen = chart->axes(richting);
  return assen.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(assen.first());
}

}  // namespace

TFrmGrafVoe::TFrmGrafVoe() : TLxForm<QDialog>(nullptr, Qt::Window) {
  setObjectName("FrmGrafVoe");
  setWindowTitle(ToQString("Stalwaak Davuzorezidu - grafisch"));
  resize(640, 459);

  PnlGrafiek = new QWidget(this);
  PnlGrafiek->setObjectName("PnlGrafiek");
  PnlGrafiek->installEventFilter(this);

  // Charts and kinds count from 1 in names and tags but from 0 in the arrays, hence the minus 1 at
  // each array access.
  for (int n = 1; n <= 4; ++n) {
    auto* chart = new QChart;
    chart->legend()->setVisible(false);
    auto* onder = new QValueAxis;
    onder->setLabelFormat(QStringLiteral("%g"));
    auto* links = new QValueAxis;
    links->setLabelFormat(QStringLiteral("%.0f"));
    links->setGridLineVisible(false);
    links->setMinorGridLineVisible(false);
    // Until a kind is chosen the left axis has no range of its own: it shows nothing rather
    // than the labels of an empty default range.
    links->setVisible(false);
    chart->addAxis(onder, Qt::AlignBottom);
    chart->addAxis(links, Qt::AlignLeft);
    HoudLeesbaar(chart);
    Serien& s = serien_[n - 1];
    for (int k = 1; k <= 6; ++k) {
      auto* lijn = new QLineSeries;
      lijn->setObjectName(QStringLiteral("LnsGrafiek%1%2").arg(n).arg(k));
      lijn->setProperty("Tag", 10 * n + k);
      lijn->setPen(QPen(Kleur(1), 2));
      lijn->setPointsVisible(false);
      chart->addSeries(lijn);
      lijn->attachAxis(onder);
      lijn->attachAxis(links);
      s.lijnen[k - 1] = lijn;
    }
    // Stacked from the bottom: concentrate, moist products, milk powder.
    const int kleuren[3] = {2, 3, 1};
    for (int a = 0; a < 3; ++a) {
      // The bottom area has no lower border and so rests on the bottom of the plot; code that
      // touches lowerSeries must allow for null. The other two have their own copy of the border
      // they share with the area beneath, as each area owns its borders.
      auto* vlak = new QAreaSeries(new QLineSeries, a == 0 ? nullptr : new QLineSeries);
      // The area series does not own its borders.
      vlak->upperSeries()->setParent(vlak);
      if (vlak->lowerSeries()) vlak->lowerSeries()->setParent(vlak);
      vlak->setObjectName(QStringLiteral("AreaGrafiek%1%2").arg(n).arg(a + 1));
      vlak->setProperty("Tag", 10 * n + a + 1);
      vlak->setPen(Qt::NoPen);
      vlak->setBrush(Kleur(kleuren[a]));
      chart->addSeries(vlak);
      vlak->attachAxis(onder);
      vlak->attachAxis(links);
      s.vlakken[a] = vlak;
    }
    // The arrows are tied to the first line. That line stays in the chart for every kind, since
    // switching kinds clears points but removes no series.
    s.pijlen = new TPijlAnnotatie(chart, s.lijnen[0]);
    s.pijlen->Tag = 10 * n;
    // The view's tag is the chart number, which WisSeries compares with the number of plans.
    auto* view = new TGrafiekView(n, chart, PnlGrafiek);
    view->setObjectName(QStringLiteral("ChtGrafiek%1").arg(n));
    // A plan without the feeding part has nothing to draw: its chart says so.
    auto* leeg = new QLabel(QStringLiteral("Geen voedingsgegevens"), view);
    leeg->setObjectName(QStringLiteral("LblGeenVoeding%1").arg(n));
    leeg->setAlignment(Qt::AlignCenter);
    // The label covers the whole view, so without this it would catch the clicks that select the
    // chart.
    leeg->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont groot = leeg->font();
    groot.setPointSizeF(groot.pointSizeF() * 1.5);
    leeg->setFont(groot);
    leeg->hide();
    LblGeenVoeding[n - 1] = leeg;
    view->Klik = [this](TGrafiekView* g) { ChtGrafiekClick(g); };
    ChtGrafiek[n - 1] = view;
  }

  PnlSpeedBar = new QWidget(PnlGrafiek);
  PnlSpeedBar->setObjectName("PnlSpeedBar");
  PnlSpeedBar->setAutoFillBackground(true);
  PnlSpeedBar->installEventFilter(this);
  SpeedButton1 = MaakSnelknop(PnlSpeedBar, "SpeedButton1", QStyle::SP_ArrowBack,
                              QStringLiteral("Terug naar Rapporten"));
  SpeedButton1->move(4, 2);
  BtnAfdrukken =
      MaakSnelknop(PnlSpeedBar, "BtnAfdrukken", QStyle::SP_FileIcon, QStringLiteral("Afdrukken"));
  BtnAfdrukken->move(33, 2);
  BtnCopy = MaakSnelknop(PnlSpeedBar, "BtnCopy", QStyle::SP_FileDialogContentsView,
                         QStringLiteral("Naar KlemBord"));
  BtnCopy->move(62, 2);
  // A plain choice of the six kinds: no text of the user's own.
  CbxGrafiek = new QComboBox(PnlSpeedBar);
  CbxGrafiek->setObjectName("CbxGrafiek");
  CbxGrafiek->setEditable(false);
  CbxGrafiek->setFixedWidth(249);
  CbxGrafiek->setPlaceholderText(QStringLiteral("Kies een grafiek"));
  CbxGrafiek->setCurrentIndex(-1);
  // The bar is 30 pixels high, so the box is held to at most 26 even where the style asks for
  // more.
  CbxGrafiek->setFixedHeight(std::min(CbxGrafiek->sizeHint().height(), 26));
  ImgNgLogo = MaakLogo(PnlSpeedBar);

  PnlLegenda = new QWidget(PnlGrafiek);
  PnlLegenda->setObjectName("PnlLegenda");
  // The strip speaks in the charts' small font.
  PnlLegenda->setFont(As(ChtGrafiek[0]->chart(), Qt::Vertical)->labelsFont());
  // Twelve pairs of shape and label are made, all hidden; ZetLegenda shows one or three of them.
  for (int t = 1; t <= 12; ++t) {
    auto* vorm = new QFrame(PnlLegenda);
    vorm->setObjectName(QStringLiteral("Shape%1").arg(t));
    vorm->setProperty("Tag", t);
    vorm->setFrameShape(QFrame::Box);
    vorm->setAutoFillBackground(true);
    vorm->hide();
    Shape[t - 1] = vorm;
    auto* label = new QLabel(PnlLegenda);
    label->setObjectName(QStringLiteral("LblSoort%1").arg(t));
    label->setProperty("Tag", t);
    label->hide();
    LblSoort[t - 1] = label;
  }

  connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);
  connect(BtnAfdrukken, &QToolButton::clicked, this, [this] {
    try {
      BtnAfdrukkenClick();
    } catch (const std::exception& e) {
      rtl::Messages().ShowException(e);
    }
  });
  connect(BtnCopy, &QToolButton::clicked, this, [this] { BtnCopyClick(); });
  connect(CbxGrafiek, &QComboBox::currentTextChanged, this, [this] {
    // An exception may not leave a slot, so a failure while drawing is shown as a message and the
    // window stays open.
    try {
      VulCharts();
    } catch (const std::exception& e) {
      rtl::Messages().ShowException(e);
    }
  });
  ZetKopieerKnop();
  // The window is not visible yet and gets its resize event only on showing, so the layout is done
  // here at once. The order counts: the bar takes its width from the panel that the first call
  // sizes.
  PnlChartsResize();
  PnlSpeedbarResize();
}

TFrmGrafVoe::~TFrmGrafVoe() = default;

void TFrmGrafVoe::ZetPlannen(int aWindowState, const std::vector<std::string>& aDataSets) {
  QSize maat(800, 600);
  if (QScreen* scherm = QGuiApplication::primaryScreen())
    maat = maat.boundedTo(scherm->availableGeometry().size());
  resize(maat);
  if (aWindowState == 1)
    setWindowState(Qt::WindowMinimized);
  else if (aWindowState == 2)
    setWindowState(Qt::WindowMaximized);
  PnlChartsResize();
  PnlSpeedbarResize();
  // Plans from an earlier use go at once, while the new ones are read only in InitGrafieken. Until
  // then the list is empty, which the layout treats as four charts. The current kind is not reset
  // here.
  plannen_.clear();
  sets_ = aDataSets;
  ZetKopieerKnop();
}

void TFrmGrafVoe::Toon() {
  if (InitGrafieken()) {
    exec();
  } else {
    close();
    // The set and what is wrong in it, so that the user knows which plan to calculate again.
    rtl::Messages().ShowMessage("Fout bij initialisatie van grafieken" +
                                (fout_.empty() ? std::string() : ":\n" + fout_));
  }
}

// Reading comes first because the axes, the visibility of the charts and the choices all depend on
// the plans. No points are drawn here. An exception at any step gives false, with its text kept in
// fout_ for Toon.
bool TFrmGrafVoe::InitGrafieken() {
  fout_.clear();
  try {
    LeesPlannen();
    ZetAssen();
    WisSeries();
    VulGrafiekKeuze();
    return true;
  } catch (const std::exception& e) {
    fout_ = e.what();
    return false;
  } catch (...) {
    return false;
  }
}

void TFrmGrafVoe::LeesPlannen() { plannen_ = grafvoe::LeesPlannen(sets_); }

void TFrmGrafVoe::ZetAssen() {
  // Without a valid kind the left axes are left alone, so at first opening they stay hidden as the
  // constructor made them. With one, the four charts get the same range, so that plans can be
  // compared by height.
  if (soort_ >= 1 && soort_ <= 6) {
    const grafvoe::TAsBereik bereik = grafvoe::LinkerAs(plannen_, soort_);
    const grafvoe::TSoortGrafiek& soort = grafvoe::SoortGrafiek(soort_);
    for (TGrafiekView* view : ChtGrafiek) {
      ZetLinkerAs(view->chart(), soort.KleineStreepjes, bereik.Minimum, bereik.Maximum, soort.Stap);
      if (QValueAxis* as = As(view->chart(), Qt::Vertical)) as->setVisible(true);
    }
  }
  const grafvoe::TAsBereik leeftijd = grafvoe::OnderAs(plannen_);
  for (TGrafiekView* view : ChtGrafiek)
    if (QValueAxis* as = As(view->chart(), Qt::Horizontal)) {
      ZetBereik(as, leeftijd.Minimum, leeftijd.Maximum);
      // Ages in round steps, at most about ten of them.
      double stap = 10;
      // The step grows only while it would give more than ten parts. A range of 400 gives 40 parts
      // of 10, then 20 parts of 20, then 8 parts of 50, and stays at 50. Above 1000 the step
      // remains 100 and there are more than ten.
      for (double s : {20.0, 50.0, 100.0})
        if ((leeftijd.Maximum - leeftijd.Minimum) / stap > 10) stap = s;
      // Anchored at 0, the ticks fall on multiples of the step wherever the range begins: from 25
      // with step 10 the first is at 30.
      as->setTickAnchor(0);
      ZetAsStap(view->chart(), as, stap, 0);
    }
  // The double bound leaves plans after the fourth without a chart instead of running past the
  // array.
  for (size_t i = 0; i < plannen_.size() && i < ChtGrafiek.size(); ++i) {
    QChart* chart = ChtGrafiek[i]->chart();
    chart->setTitle(ToQString(plannen_[i]->Naam));
    if (QValueAxis* as = As(chart, Qt::Horizontal)) as->setTitleText(QStringLiteral("Leeftijd"));
  }
}

void TFrmGrafVoe::WisSeries() {
  for (size_t n = 0; n < ChtGrafiek.size(); ++n) {
    Serien& s = serien_[n];
    // Only the points go; the series stay in the chart with their axes, ready for the next
    // filling.
    for (QLineSeries* lijn : s.lijnen) lijn->clear();
    for (QAreaSeries* vlak : s.vlakken) {
      vlak->upperSeries()->clear();
      if (vlak->lowerSeries()) vlak->lowerSeries()->clear();
    }
    s.pijlen->Clear();
    TGrafiekView* view = ChtGrafiek[n];
    bool zichtbaar = view->Tag() <= static_cast<int>(plannen_.size());
    view->setVisible(zichtbaar);
    view->setEnabled(zichtbaar);
    // The order of the test matters: a visible chart has number n + 1 within the number of plans,
    // so only then does plannen_[n] exist.
    LblGeenVoeding[n]->setVisible(zichtbaar && !plannen_[n]->Voeding);
  }
  // The places of the charts depend on how many plans there are, so a new number needs a new
  // layout.
  PnlChartsResize();
}

void TFrmGrafVoe::VulGrafiekKeuze() {
  // Emptying and filling the box changes its current text, which would otherwise run VulCharts
  // before the user has chosen anything.
  QSignalBlocker stil(CbxGrafiek);
  CbxGrafiek->clear();
  if (!plannen_.empty())
    for (int k = 1; k <= 6; ++k) CbxGrafiek->addItem(ToQString(grafvoe::SoortGrafiek(k).Naam));
  CbxGrafiek->setPlaceholderText(QStringLiteral("Kies een grafiek -->"));
  CbxGrafiek->setCurrentIndex(-1);
}

void TFrmGrafVoe::VulCharts() {
  const int gekozen = grafvoe::SoortVanNaam(FromQString(CbxGrafiek->currentText()));
  // A text that matches no kind gives 0 and leaves the current kind standing, so the charts are
  // redrawn for that one.
  if (gekozen != 0) soort_ = gekozen;
  if (soort_ < 1 || soort_ > 6) return;
  WisSeries();
  ZetAssen();
  ZetLegenda();
  for (size_t i = 0; i < plannen_.size() && i < ChtGrafiek.size(); ++i) {
    const grafvoe::TPlan& plan = *plannen_[i];
    if (!plan.Voeding) continue;  // nothing to draw, no arrow
    Serien& s = serien_[i];
    QList<QPointF> punten, kv, kvpr, alles;
    for (const grafvoe::TDag& dag : plan.Dagen) {
      // Days above age 400 are left out; age 400 itself is still drawn.
      if (dag.LFT > 400) continue;
      if (soort_ == 3) {
        // The areas are stacked by adding up. With 2, 1 and 0.5 for OPNKV, OPNPR and OPNMP the
        // borders lie at 2, 3 and 3.5, so the top border shows the total.
        kv << QPointF(dag.LFT, dag.OPNKV);
        kvpr << QPointF(dag.LFT, dag.OPNKV + dag.OPNPR);
        alles << QPointF(dag.LFT, dag.OPNKV + dag.OPNPR + dag.OPNMP);
      } else {
        punten << QPointF(dag.LFT, grafvoe::Waarde(dag, soort_));
      }
    }
    if (soort_ == 3) {
      s.vlakken[0]->upperSeries()->replace(kv);
      // The lower border of this area takes the same points as the upper border of the one
      // beneath, so the two meet without gap or overlap.
      s.vlakken[1]->lowerSeries()->replace(kv);
      s.vlakken[1]->upperSeries()->replace(kvpr);
      s.vlakken[2]->lowerSeries()->replace(kvpr);
      s.vlakken[2]->upperSeries()->replace(alles);
    } else {
      s.lijnen[soort_ - 1]->replace(punten);
    }
    // MestDuur counts days from 1, so 120 reads Dagen[119]. Outside the range the plan gets no
    // arrow, which also keeps the index within the days. Both points lie at the end age, one at 0
    // and one at the value of that day.
    if (plan.MestDuur >= 1 && plan.MestDuur <= grafvoe::AantalDagen)
      s.pijlen->Add(
          QPointF(plan.EindLeeftijd, 0),
          QPointF(plan.EindLeeftijd, grafvoe::Waarde(plan.Dagen[plan.MestDuur - 1], soort_)));
  }
}

void TFrmGrafVoe::ZetLegenda() {
  // Everything is hidden and recoloured first, so nothing of the previous kind remains. Shape t
  // gets colour t: the first shape matches the lines and the top area, the second the bottom area,
  // the third the middle one.
  for (int t = 1; t <= 12; ++t) {
    QFrame* vorm = Shape[t - 1];
    vorm->hide();
    LblSoort[t - 1]->hide();
    vorm->resize(25, vorm->height());
    QPalette kleur = vorm->palette();
    kleur.setColor(QPalette::Window, Kleur(t));
    vorm->setPalette(kleur);
  }
  if (soort_ < 1 || soort_ > 6) return;
  const auto& teksten = grafvoe::SoortGrafiek(soort_).Legenda;
  for (size_t t = 0; t < teksten.size(); ++t) {
    LblSoort[t]->setText(ToQString(teksten[t]));
    // The label has to take the width of its new text now, because PlaatsLegenda computes the next
    // free place from that width.
    LblSoort[t]->adjustSize();
  }
  const int zichtbaar = soort_ == 3 ? 3 : 1;
  for (int t = 0; t < zichtbaar; ++t) {
    Shape[t]->show();
    LblSoort[t]->show();
  }
  PlaatsLegenda();
}

void TFrmGrafVoe::PlaatsLegenda() {
  // Each item at its third of a chart's width, unless the label before it reaches that far:
  // then right after that label, so that no text runs under the next shape.
  constexpr int kTussen = 12;
  const int w = static_cast<int>(rtl::Round(width() / 2.0));
  int vrij = 0;  // where the next shown shape may start at the earliest
  for (int t = 1; t <= 12; ++t) {
    // Maps the twelve items to positions: 1 to 3 keep theirs, 4 shares position 1, and 5 to 12
    // take 1 to 8.
    const int k = t <= 3 ? t : t == 4 ? 1 : t - 4;
    // At a window width of 800, w is 400 and the first shape comes at 32 with its label at 59, the
    // second at 162 and 189. If the first label is 130 wide, the next free place is 59 + 130 + 12
    // = 201, so the second shape moves to 201 and its label by the same 39 to 228.
    int vorm = static_cast<int>(rtl::Round((k - 0.75) * (w - 12) / 3));
    int label = static_cast<int>(rtl::Round((w - 12) * (k - 0.75) / 3 + 27));
    // isHidden looks only at the item's own state. A test for visibility would fail for all items
    // as long as the window itself is not shown.
    const bool getoond = !Shape[t - 1]->isHidden();
    if (getoond && vorm < vrij) {
      label += vrij - vorm;
      vorm = vrij;
    }
    Shape[t - 1]->setGeometry(vorm, 4, 25, 13);
    LblSoort[t - 1]->move(label, 2);
    // Hidden items are placed too but claim no room.
    if (getoond) vrij = label + LblSoort[t - 1]->width() + kTussen;
  }
}

QLineSeries* TFrmGrafVoe::Lijn(int tag) const {
  const int n = tag / 10, k = tag % 10;
  if (n < 1 || n > 4 || k < 1 || k > 6) return nullptr;
  return serien_[n - 1].lijnen[k - 1];
}

QAreaSeries* TFrmGrafVoe::Vlak(int tag) const {
  const int n = tag / 10, k = tag % 10;
  // There are three areas per chart, so 24 is a line's tag but gives null here.
  if (n < 1 || n > 4 || k < 1 || k > 3) return nullptr;
  return serien_[n - 1].vlakken[k - 1];
}

TPijlAnnotatie* TFrmGrafVoe::Pijlen(int chart) const {
  if (chart < 1 || chart > 4) return nullptr;
  return serien_[chart - 1].pijlen;
}

void TFrmGrafVoe::WisSelectie() {
  geselecteerd_ = nullptr;
  for (TGrafiekView* view : ChtGrafiek) view->ZetGeselecteerd(false);
  ZetKopieerKnop();
}

void TFrmGrafVoe::ZetKopieerKnop() { BtnCopy->setEnabled(geselecteerd_ != nullptr); }

void TFrmGrafVoe::ChtGrafiekClick(TGrafiekView* grafiek) {
  // The old selection goes first, so that only the clicked chart has a border and is the one to be
  // copied.
  WisSelectie();
  geselecteerd_ = grafiek;
  grafiek->ZetGeselecteerd(true);
  ZetKopieerKnop();
}

void TFrmGrafVoe::BtnCopyClick() {
  if (geselecteerd_) {
    geselecteerd_->ZetGeselecteerd(false);  // the border is no part of the picture
    KopieerNaarKlembord(geselecteerd_);
  }
  WisSelectie();
}

std::unique_ptr<TFrmPrintGrafieken> TFrmGrafVoe::MaakPrintDialoog() {
  auto dialoog = std::make_unique<TFrmPrintGrafieken>(this);
  // All four views go into the list, hidden ones too. The print dialog names a chart without a
  // title by its number and disables its check box while the chart is hidden.
  for (TGrafiekView* view : ChtGrafiek)
    dialoog->GrafiekLijst.emplace_back(EersteTitelRegel(view), view);
  return dialoog;
}

void TFrmGrafVoe::BtnAfdrukkenClick() {
  WisSelectie();
  auto dialoog = MaakPrintDialoog();
  dialoog->exec();
}

void TFrmGrafVoe::PnlChartsResize() {
  // Two by two for four plans (and before any are read); fewer plans share the same area: one
  // fills it, two lie one above the other, three take the top row and the whole bottom row.
  const int W = width(), H = height();
  const int h = static_cast<int>(rtl::Round((H - 70) / 2.0));
  const int w = static_cast<int>(rtl::Round(W / 2.0));
  PnlGrafiek->setGeometry(0, 0, W, H);
  const QRect links(8, 40, w - 12, h - 16), rechts(w + 4, 40, w - 12, h - 16);
  const QRect linksOnder(8, h + 32, w - 12, h - 16), rechtsOnder(w + 4, h + 32, w - 12, h - 16);
  // A united rectangle also takes in the 8 pixels between its parts: at a width of 800 two charts
  // of 388 become one of 784.
  const QRect boven = links.united(rechts), onder = linksOnder.united(rechtsOnder);
  const int n = plannen_.empty() ? 4 : static_cast<int>(std::min<size_t>(plannen_.size(), 4));
  std::array<QRect, 4> plek{links, rechts, linksOnder, rechtsOnder};
  if (n == 1) {
    plek[0] = boven.united(onder);
  } else if (n == 2) {
    plek[0] = boven;
    plek[1] = onder;
  } else if (n == 3) {
    plek[2] = onder;
  }
  for (size_t i = 0; i < ChtGrafiek.size(); ++i) {
    ChtGrafiek[i]->setGeometry(plek[i]);
    // The label is a child of the view and takes the view's own rectangle, so the view must have
    // its new size first.
    LblGeenVoeding[i]->setGeometry(ChtGrafiek[i]->rect());
  }
  // The lower charts end about 54 pixels above the bottom edge, which leaves this strip free just
  // beneath them.
  PnlLegenda->setGeometry(0, H - 50, 2 * (w - 12) + 16, 22);
  PlaatsLegenda();
}

void TFrmGrafVoe::PnlSpeedbarResize() {
  // Takes the width of PnlGrafiek, so PnlChartsResize has to run first; otherwise the logo and the
  // combo box would be placed for the old width.
  PnlSpeedBar->setGeometry(0, 0, PnlGrafiek->width(), 30);
  PnlSpeedBar->raise();
  const int breedte = PnlSpeedBar->width();
  ImgNgLogo->move(breedte - ImgNgLogo->width() - 4, 2);
  CbxGrafiek->move(static_cast<int>(rtl::Round(breedte / 2.0 - CbxGrafiek->width() / 2.0)),
                   std::max(0, (PnlSpeedBar->height() - CbxGrafiek->height()) / 2));
}

void TFrmGrafVoe::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PnlChartsResize();
  PnlSpeedbarResize();
}

bool TFrmGrafVoe::eventFilter(QObject* object, QEvent* event) {
  if ((object == PnlGrafiek || object == PnlSpeedBar) && event->type() == QEvent::MouseButtonPress)
    WisSelectie();
  // The press is passed on after clearing the selection. A press on a chart does not come here,
  // since the view accepts it.
  return QDialog::eventFilter(object, event);
}

void TFrmGrafVoe::closeEvent(QCloseEvent* event) {
  // Plans and set names are both dropped, so the window needs ZetPlannen again before it can show
  // anything a second time.
  plannen_.clear();
  sets_.clear();
  QDialog::closeEvent(event);
}

}  // namespace dzm
