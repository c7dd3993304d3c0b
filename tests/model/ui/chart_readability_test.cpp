// The text of the chart windows as a person reads it, offscreen, over the sample output sets:
// axis labels whole, evenly stepped, apart and inside their chart; legend items apart and whole;
// budget category names whole; printing lays out the same readable labels.
#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model_test_util.h"
#include "model/ui/alg_graf_qt.h"
#include "model/ui/graf_dzm.h"
#include "model/ui/graf_voe.h"
#include "model/ui/leesbare_grafiek.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";
std::string Sample(const char* naam) { return (kSamples / (std::string(naam) + ".qdm")).string(); }
const std::vector<std::string> kVierPlannen = {Sample("nuka_rantsoen"), Sample("starter_voeding"),
                                               Sample("nuka_capaciteit"),
                                               Sample("nuka_voerschema")};
const char* const kSoorten[] = {"Gewicht",     "Groei",           "Opname ds",
                                "Opname VEVI", "Voederconversie", "Voederconversie cumulatief"};

// Lets the window lay out and fit its labels, as the event loop does on a screen.
void Rust() {
  for (int i = 0; i < 12; ++i) QApplication::processEvents();
}

struct Tekst {
  QString tekst;
  QRectF rect;  // in chart coordinates
};

// Every text the chart kit shows in the chart: title, axis titles and labels.
std::vector<Tekst> Teksten(QChart* chart) {
  std::vector<Tekst> teksten;
  for (QGraphicsItem* item : chart->scene()->items()) {
    auto* tekst = dynamic_cast<QGraphicsTextItem*>(item);
    if (!tekst || !tekst->isVisible() || tekst->toPlainText().trimmed().isEmpty()) continue;
    if (!chart->isAncestorOf(tekst)) continue;
    teksten.push_back({dzm::LabelTekst(tekst->toHtml()),
                       chart->mapRectFromScene(tekst->mapRectToScene(tekst->boundingRect()))});
  }
  return teksten;
}

bool Getal(const QString& tekst, double& waarde) {
  bool ok = false;
  waarde = tekst.toDouble(&ok);
  return ok;
}

std::string Naam(const QRectF& r) {
  return QStringLiteral("(%1,%2 %3x%4)")
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .toStdString();
}

// The labels of a value axis: whole, the axis's minimum first, one even step (the given step or
// a round multiple of it) between them up to the last step inside the range.
void ControleerWaardenAs(QChart* chart, const std::vector<Tekst>& teksten, Qt::Orientation richting,
                         double stap) {
  auto* as = qobject_cast<QValueAxis*>(chart->axes(richting).value(0));
  ASSERT_NE(as, nullptr);
  if (stap == 0) stap = as->property("dzmStap").toDouble();  // the window's own choice
  EXPECT_FALSE(as->labelsTruncated());
  if (as->max() <= as->min()) return;
  const QRectF plot = chart->plotArea();
  std::vector<double> waarden;
  for (const Tekst& t : teksten) {
    double w;
    const bool naast = richting == Qt::Vertical ? t.rect.right() <= plot.left() + 1
                                                : t.rect.top() >= plot.bottom() - 1;
    if (naast && Getal(t.tekst, w)) waarden.push_back(w);
  }
  std::sort(waarden.begin(), waarden.end());
  ASSERT_GE(waarden.size(), 1u);
  EXPECT_DOUBLE_EQ(waarden.front(), as->min());
  double verschil = waarden.size() > 1 ? waarden[1] - waarden[0] : as->max() - as->min() + stap;
  for (size_t i = 1; i < waarden.size(); ++i)
    EXPECT_NEAR(waarden[i] - waarden[i - 1], verschil, 1e-6) << "uneven labels";
  // A round multiple of the step: 1, 2 or 5 times a power of ten.
  const double factor = verschil / stap;
  const double tien = std::pow(10, std::floor(std::log10(factor) + 1e-9));
  const double rond = factor / tien;
  EXPECT_TRUE(std::abs(rond - 1) < 1e-6 || std::abs(rond - 2) < 1e-6 || std::abs(rond - 5) < 1e-6)
      << "step " << verschil;
  EXPECT_GT(waarden.back() + verschil, as->max() - 1e-6) << "labels stop short of the top";
}

// What holds for every chart: no label cut, every text inside the chart and apart from the rest.
void ControleerTeksten(QChart* chart, const std::vector<Tekst>& teksten,
                       const std::vector<QRectF>& andere = {}, bool namenGesneden = false) {
  for (QAbstractAxis* as : chart->axes()) EXPECT_FALSE(as->labelsTruncated());
  const QRectF binnen = chart->rect().adjusted(-0.5, -0.5, 0.5, 0.5);
  std::vector<QRectF> alle = andere;
  for (const Tekst& t : teksten) {
    const bool naam = t.rect.top() >= chart->plotArea().bottom() - 1;
    if (!(namenGesneden && naam)) {
      EXPECT_FALSE(t.tekst.contains(QChar(0x2026)) || t.tekst.contains(QLatin1String("...")))
          << t.tekst.toStdString();
    }
    EXPECT_TRUE(binnen.contains(t.rect)) << t.tekst.toStdString() << Naam(t.rect);
    // The kit's text boxes carry half a pixel of margin around the text proper.
    alle.push_back(t.rect.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  for (size_t i = 0; i < alle.size(); ++i)
    for (size_t j = i + 1; j < alle.size(); ++j)
      EXPECT_FALSE(alle[i].intersects(alle[j])) << Naam(alle[i]) << " and " << Naam(alle[j]);
}

struct Maat {
  int breedte, hoogte;
};

class ReadableChartsTest : public modeltest::ProgramFolderTest,
                           public ::testing::WithParamInterface<Maat> {};
using ReadableFeedingTest = ReadableChartsTest;
using ReadableBudgetTest = ReadableChartsTest;

std::string MaatNaam(const ::testing::TestParamInfo<Maat>& info) {
  return std::to_string(info.param.breedte) + "x" + std::to_string(info.param.hoogte);
}

TEST_P(ReadableFeedingTest, EveryKind) {
  dzm::TFrmGrafVoe venster;
  venster.ZetPlannen(0, kVierPlannen);
  ASSERT_TRUE(venster.InitGrafieken());
  venster.show();
  venster.resize(GetParam().breedte, GetParam().hoogte);
  Rust();
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(kSoorten[k]);
    venster.CbxGrafiek->setCurrentText(kSoorten[k]);
    Rust();
    const double stappen[] = {50, 200, 1, 100, 1, 1};
    for (dzm::TGrafiekView* view : venster.ChtGrafiek) {
      SCOPED_TRACE(view->objectName().toStdString());
      QChart* chart = view->chart();
      const auto teksten = Teksten(chart);
      ControleerTeksten(chart, teksten);
      ControleerWaardenAs(chart, teksten, Qt::Vertical, stappen[k]);
      ControleerWaardenAs(chart, teksten, Qt::Horizontal, 0);
    }
    // The legend strip: shapes and labels apart, each label whole and inside the strip; an item
    // whose label leaves room keeps its place at its third of the chart's width.
    std::vector<QRect> delen;
    int getoond = 0;
    for (int t = 0; t < 12; ++t) {
      if (venster.Shape[t]->isHidden()) continue;
      ++getoond;
      QLabel* label = venster.LblSoort[t];
      EXPECT_FALSE(label->isHidden());
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
      EXPECT_LE(label->geometry().right(), venster.PnlLegenda->width());
      // Just right of its shape, on the same line.
      const QRect vorm = venster.Shape[t]->geometry();
      EXPECT_GT(label->x(), vorm.right());
      EXPECT_LE(label->x(), vorm.right() + 4);
      EXPECT_LE(label->geometry().top(), vorm.bottom());
      EXPECT_GE(label->geometry().bottom(), vorm.top());
      EXPECT_EQ(label->font(), venster.ChtGrafiek[0]->chart()->axes().first()->labelsFont());
      delen.push_back(venster.Shape[t]->geometry());
      delen.push_back(label->geometry());
    }
    EXPECT_EQ(getoond, k == 2 ? 3 : 1);
    EXPECT_GE(venster.Shape[0]->x(), 0);
    EXPECT_LT(venster.Shape[0]->x(), venster.ChtGrafiek[0]->width() / 3);
    for (size_t i = 0; i < delen.size(); ++i)
      for (size_t j = i + 1; j < delen.size(); ++j) EXPECT_FALSE(delen[i].intersects(delen[j]));
  }
}

TEST_P(ReadableBudgetTest, NamesAndLegends) {
  dzm::TFrmGrafDZM venster(0, true, kVierPlannen);
  ASSERT_TRUE(venster.InitGrafieken());
  venster.show();
  venster.resize(GetParam().breedte, GetParam().hoogte);
  Rust();
  const double stappen[] = {500, 50, 20, 0.5};
  int i = 0;
  for (dzm::TGrafiekView* view : {venster.CrtSaldoZeug, venster.CrtSaldoVlees,
                                  venster.CrtKostprijsBig, venster.CrtKostprijsVlees}) {
    SCOPED_TRACE(view->objectName().toStdString());
    QChart* chart = view->chart();
    const auto teksten = Teksten(chart);
    dzm::TLegenda* legenda = nullptr;
    for (QGraphicsItem* item : chart->childItems())
      if (auto* l = dynamic_cast<dzm::TLegenda*>(item)) legenda = l;
    ASSERT_NE(legenda, nullptr);
    // Every bar set has its item, its text whole, inside the chart and below the plot.
    auto sets = qobject_cast<QAbstractBarSeries*>(chart->series().value(0))->barSets();
    ASSERT_EQ(legenda->Items().size(), static_cast<size_t>(sets.size()));
    std::vector<QRectF> legendaDelen;
    for (size_t s = 0; s < legenda->Items().size(); ++s) {
      const auto& item = legenda->Items()[s];
      EXPECT_EQ(item.getoond, sets[s]->label());
      EXPECT_EQ(item.kleur, sets[s]->color());
      for (const QRectF& r : {item.vorm, item.tekst}) {
        EXPECT_TRUE(chart->rect().contains(r)) << Naam(r);
        EXPECT_GE(r.top(), chart->plotArea().bottom());
        legendaDelen.push_back(r);
      }
    }
    ControleerTeksten(chart, teksten, legendaDelen);
    ControleerWaardenAs(chart, teksten, Qt::Vertical, stappen[i++]);
    // The plan names stand whole under their bars (wrapped where they break, perhaps).
    QStringList onder;
    for (const Tekst& t : teksten)
      if (t.rect.top() >= chart->plotArea().bottom() - 1) onder << QString(t.tekst).remove('\n');
    for (const std::string& set : kVierPlannen)
      EXPECT_TRUE(onder.contains(QString::fromStdString(fs::path(set).stem().string()).toUpper()))
          << set << " in " << onder.join('|').toStdString();
  }
}

TEST_F(ReadableChartsTest, AWideRangeKeepsFewLabelsAndTicks) {
  // One day weighs a million kilos: twenty thousand steps of 50 on the axis.
  const fs::path set = work_ / "zwaar.qdm";
  testutil::WriteBytes(
      set, modeltest::CrLf({"(--- VOED ---)", "NAAMSET\tzwaar", "(TABVOEALG", "ITEM\tTOTAAL", "\t1",
                            "\t2", "\t20", ")TABVOEALG", "(TABVOEDAG", "ITEM\tLFT\tGEW",
                            "1\t20\t50", "2\t21\t1000000", "3\t22\t52", ")TABVOEDAG"}));
  dzm::TFrmGrafVoe venster;
  venster.ZetPlannen(0, {set.string()});
  ASSERT_TRUE(venster.InitGrafieken());
  venster.show();
  venster.CbxGrafiek->setCurrentText("Opname ds");
  Rust();
  venster.CbxGrafiek->setCurrentText("Gewicht");
  Rust();
  QChart* chart = venster.ChtGrafiek[0]->chart();
  EXPECT_EQ(qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical)[0])->max(), 1000050);
  const auto teksten = Teksten(chart);
  ControleerTeksten(chart, teksten);
  ControleerWaardenAs(chart, teksten, Qt::Vertical, 50);
  // Ticks and labels for what can be seen, not for every step of the range.
  EXPECT_LT(chart->scene()->items().size(), 2000);
}

// The feeding window is designed at 640 x 459 and opens at 800 x 600; the budget window opens at
// 800 x 600.
INSTANTIATE_TEST_SUITE_P(Maten, ReadableFeedingTest,
                         ::testing::Values(Maat{640, 459}, Maat{800, 600}, Maat{1280, 960}),
                         MaatNaam);
INSTANTIATE_TEST_SUITE_P(Maten, ReadableBudgetTest,
                         ::testing::Values(Maat{800, 600}, Maat{1280, 960}), MaatNaam);

TEST_F(ReadableBudgetTest, NamesTooLongForASmallWindowKeepTheirStart) {
  dzm::TFrmGrafDZM venster(0, false, kVierPlannen);
  ASSERT_TRUE(venster.InitGrafieken());
  venster.show();
  venster.resize(640, 459);
  Rust();
  QChart* chart = venster.CrtKostprijsVlees->chart();
  auto* as = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  ASSERT_EQ(as->count(), 4);
  EXPECT_LT(as->labelsFont().pointSizeF(), chart->axes(Qt::Vertical)[0]->labelsFont().pointSizeF());
  int gesneden = 0;
  for (int i = 0; i < 4; ++i) {
    QString label = dzm::LabelTekst(as->at(i)).remove('\n');
    const QString naam =
        QString::fromStdString(fs::path(kVierPlannen[i]).stem().string()).toUpper();
    if (label.endsWith(QChar(0x2026))) {
      ++gesneden;
      label.chop(1);
    }
    EXPECT_TRUE(naam.startsWith(label)) << label.toStdString();
    EXPECT_GE(label.size(), 5);
  }
  EXPECT_GT(gesneden, 0);
  // The names, cut by us and not by the kit, stand apart.
  auto teksten = Teksten(chart);
  std::erase_if(teksten, [&](const Tekst& t) { return t.rect.top() < chart->plotArea().bottom(); });
  EXPECT_EQ(teksten.size(), 4u);
  ControleerTeksten(chart, teksten, {}, true);
}

using ReadablePrintTest = modeltest::ProgramFolderTest;

TEST_F(ReadablePrintTest, PrintedChartsKeepTheirLabelsWhole) {
  dzm::TFrmGrafDZM begroting(0, false, kVierPlannen);
  ASSERT_TRUE(begroting.InitGrafieken());
  begroting.show();
  dzm::TFrmGrafVoe voeding;
  voeding.ZetPlannen(0, kVierPlannen);
  ASSERT_TRUE(voeding.InitGrafieken());
  voeding.show();
  voeding.CbxGrafiek->setCurrentText("Opname VEVI");
  Rust();
  const QSizeF scherm = voeding.ChtGrafiek[0]->chart()->size();
  const double interval =
      qobject_cast<QValueAxis*>(voeding.ChtGrafiek[0]->chart()->axes(Qt::Vertical)[0])
          ->tickInterval();

  struct Geval {
    QWidget* venster;
    std::unique_ptr<dzm::TFrmPrintGrafieken> dialoog;
    std::vector<const char*> verwacht;
  } gevallen[] = {
      {&begroting,
       begroting.MaakPrintDialoog(),
       {"Toeg. kosten overig", "Kosten aankoop", "Neven-omzet", "Gezondheid", "NUKA_VOERSCHEMA",
        "STARTER_VOEDING", "gulden"}},
      {&voeding, voeding.MaakPrintDialoog(), {"NUKA_RANTSOEN", "Leeftijd", "8000", "4000"}},
  };
  int n = 0;
  for (Geval& g : gevallen) {
    g.dialoog->show();
    const fs::path pdf = work_ / ("grafiek" + std::to_string(n++) + ".pdf");
    g.dialoog->Printer().setOutputFileName(QString::fromStdString(pdf.string()));
    for (QCheckBox* vakje : g.dialoog->Vakjes()) vakje->setChecked(true);
    g.dialoog->BtnPrint->click();
    const std::string tekst = modeltest::PdfTekst(pdf);
    EXPECT_EQ(tekst.find("\xE2\x80\xA6"), std::string::npos) << tekst;  // no label cut to "…"
    EXPECT_EQ(tekst.find("..."), std::string::npos) << tekst;
    for (const char* woord : g.verwacht) EXPECT_NE(tekst.find(woord), std::string::npos) << woord;
    g.dialoog->close();
  }
  // Back on screen at the window's size, with the labels it had.
  Rust();
  EXPECT_EQ(voeding.ChtGrafiek[0]->chart()->size(), scherm);
  EXPECT_EQ(qobject_cast<QValueAxis*>(voeding.ChtGrafiek[0]->chart()->axes(Qt::Vertical)[0])
                ->tickInterval(),
            interval);
}

}  // namespace
