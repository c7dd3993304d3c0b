// The budget and feeding chart windows offscreen: what their charts hold after reading the
// output sets, choosing a kind, selecting and copying, and printing a choice of charts to PDF.
#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/model_test_util.h"
#include "model/ui/alg_graf_qt.h"
#include "model/ui/graf_dzm.h"
#include "model/ui/graf_voe.h"
#include "model/ui/pijl_annotatie.h"
#include "support/test_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";
std::string Sample(const char* naam) { return (kSamples / (std::string(naam) + ".qdm")).string(); }

// Gives the chart's first axis in that direction, or null when there is none or it is no value
// axis, as with the category axis under the bars. Callers use the result unchecked, so ask for a
// direction known to hold a QValueAxis.
QValueAxis* As(QChart* chart, Qt::Orientation richting) {
  return qobject_cast<QValueAxis*>(chart->axes(richting).value(0));
}

// Sends a left press at the widget's middle straight to it, with no release after it, and returns
// once it is handled. For a chart pass its viewport(), not the view: a graphics view takes its
// mouse events there.
void Klik(QWidget* widget) {
  QPointF punt(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent druk(QEvent::MouseButtonPress, punt, widget->mapToGlobal(punt), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &druk);
}

// A pig farm's output set with both options (the calf model writes none such).
std::string VarkensSet() {
  // The amounts let the expected sums be worked out by hand: in TABKOSTPRIJSBIG the rows 10 + 8 +
  // 20 + 5 + 3 make 46, leaving 15 of the 61. The text 2400 stands once, in row 1 of TABSALDOZEUG,
  // where a test puts a word in its place.
  return modeltest::CrLf({"(--- DZM-ZEUGEN-VLEES ---)",
                          "NAAMSET\tVarkens",
                          "(TABSALDOZEUG",
                          "ITEM\tBEDRAG",
                          "1\t2400",
                          "2\t0",
                          "3\t0",
                          "4\t0",
                          "5\t150",
                          "6\t0",
                          "7\t0",
                          "8\t0",
                          "9\t0",
                          "10\t0",
                          "11\t0",
                          "12\t0",
                          "13\t-40",
                          ")TABSALDOZEUG",
                          "(TABKOSTPRIJSBIG",
                          "ITEM\tBIG",
                          "1\t61",
                          "2\t10",
                          "3\t8",
                          "4\t0",
                          "5\t20",
                          "6\t5",
                          "7\t0",
                          "8\t3",
                          ")TABKOSTPRIJSBIG",
                          "(TABSALDOVLEES",
                          "ITEM\tBEDRAG",
                          "1\t260",
                          "2\t0",
                          "3\t180",
                          "4\t0",
                          "5\t0",
                          "6\t0",
                          "7\t0",
                          "8\t0",
                          "9\t0",
                          "10\t30",
                          ")TABSALDOVLEES",
                          "(TABKOSTPRIJSVLEES",
                          "ITEM\tVLEES",
                          "1\t3.2",
                          "2\t0.2",
                          "3\t0.3",
                          "4\t0",
                          "5\t0.9",
                          "6\t0",
                          "7\t1.1",
                          "8\t0.1",
                          ")TABKOSTPRIJSVLEES"});
}

class ChartWindowTest : public modeltest::ProgramFolderTest {
 protected:
  std::string Set(const char* naam, const std::string& bytes) {
    const fs::path pad = work_ / naam;
    testutil::WriteBytes(pad, bytes);
    return pad.string();
  }
  // Lists the recorded messages in the order of the record; nothing here clears it. A test with
  // several steps must therefore compare the whole list or leave out what was there before.
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& r : messages_->Records()) t.push_back(r.request.text);
    return t;
  }
};

// One plan is given, yet the axis and the bar sets must hold four slots. The second constructor
// argument decides the currency word: false gives gulden here, true gives euro in the pig test
// below.
TEST_F(ChartWindowTest, BudgetChartsOfACalfSetShowZeroBarsInFourSlots) {
  dzm::TFrmGrafDZM venster(0, false, {Sample("nuka_rantsoen")});
  EXPECT_EQ(venster.windowTitle(), "Bedrijfsbegroting - Grafisch");
  ASSERT_TRUE(venster.InitGrafieken());
  struct Chart {
    dzm::TGrafiekView* view;
    const char* titel;
    int sets;
    double stap;
    int streepjes;
  };
  // The last two numbers are the step and its small ticks: 4 ticks cut 500 into parts of 100, 50
  // into parts of 10 and 0.5 into parts of 0.1, while 1 tick halves the 20.
  const Chart charts[] = {{venster.CrtSaldoZeug, "Saldo zeug (excl.)", 3, 500, 4},
                          {venster.CrtSaldoVlees, "Saldo vleesvarken (excl.)", 3, 50, 4},
                          {venster.CrtKostprijsBig, "Kostprijs big", 6, 20, 1},
                          {venster.CrtKostprijsVlees, "Kostprijs vlees", 6, 0.5, 4}};
  for (const Chart& c : charts) {
    SCOPED_TRACE(c.titel);
    QChart* chart = c.view->chart();
    EXPECT_EQ(chart->title(), c.titel);
    EXPECT_FALSE(c.view->isHidden());
    QValueAxis* links = As(chart, Qt::Vertical);
    EXPECT_EQ(links->titleText(), "gulden");
    EXPECT_EQ(links->min(), 0);
    EXPECT_EQ(links->max(), c.stap);  // nothing above 0: one step
    EXPECT_EQ(links->tickInterval(), c.stap);
    EXPECT_EQ(links->minorTickCount(), c.streepjes);
    auto* onder = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_EQ(onder->count(), 4);
    EXPECT_EQ(onder->at(0), "NUKA_RANTSOEN");
    // Unused slots carry blank names. QBarCategoryAxis does not take a category it already has, so
    // the blanks must differ from slot to slot; trimming makes the comparison independent of how.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(onder->at(i).trimmed(), "");
    auto series = chart->series();
    ASSERT_EQ(series.size(), 1);
    auto sets = qobject_cast<QAbstractBarSeries*>(series[0])->barSets();
    ASSERT_EQ(sets.size(), c.sets);
    for (QBarSet* set : sets) {
      ASSERT_EQ(set->count(), 4);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(set->at(i), 0);
        EXPECT_TRUE(set->isBarSelected(i));  // drawn black
      }
    }
  }
  EXPECT_EQ(venster.BrsSaldoZeug[2]->label(), "Kosten aankoop");
  EXPECT_EQ(venster.BrsKostprijsV[4]->label(), "Big");
  EXPECT_EQ(venster.BrsKostprijsB[4]->label(), "Neven-omzet");
}

TEST_F(ChartWindowTest, BudgetChartsOfAPigSet) {
  const std::string set = Set("varkens.qdm", VarkensSet());
  dzm::TFrmGrafDZM venster(0, true, {set, set});
  ASSERT_TRUE(venster.InitGrafieken());
  QValueAxis* links = As(venster.CrtSaldoZeug->chart(), Qt::Vertical);
  EXPECT_EQ(links->titleText(), "euro");
  // The axis ends at the first step above the highest bar: 2400 in steps of 500 gives 2500.
  // Likewise 260 by 50 gives 300, 61 by 20 gives 80 and 3.2 by 0.5 gives 3.5.
  EXPECT_EQ(links->max(), 2500);
  EXPECT_EQ(As(venster.CrtSaldoVlees->chart(), Qt::Vertical)->max(), 300);
  EXPECT_EQ(As(venster.CrtKostprijsBig->chart(), Qt::Vertical)->max(), 80);
  EXPECT_EQ(As(venster.CrtKostprijsVlees->chart(), Qt::Vertical)->max(), 3.5);
  auto* onder =
      qobject_cast<QBarCategoryAxis*>(venster.CrtSaldoZeug->chart()->axes(Qt::Horizontal)[0]);
  ASSERT_EQ(onder->count(), 4);  // two plans of one name keep two slots
  EXPECT_EQ(onder->at(0).trimmed(), "VARKENS");
  EXPECT_EQ(onder->at(1).trimmed(), "VARKENS");
  // Slot 1 is the second plan, the same file again, so it must show 2400 too. Having a value, its
  // bar must not be marked as selected, the mark that zero bars carry.
  EXPECT_EQ(venster.BrsSaldoZeug[0]->at(1), 2400);
  EXPECT_FALSE(venster.BrsSaldoZeug[0]->isBarSelected(1));
  EXPECT_EQ(venster.BrsSaldoZeug[1]->at(0), 110);  // other costs -40 plus the purchase 150
  EXPECT_EQ(venster.BrsSaldoZeug[2]->at(0), 150);
  // The last set is what remains of the cost price after the other rows: 61 - 46 = 15.
  EXPECT_EQ(venster.BrsKostprijsB[5]->at(0), 61 - (10 + 8 + 20 + 5 + 3));
  EXPECT_TRUE(venster.BrsKostprijsB[3]->isBarSelected(0) == false);
  EXPECT_TRUE(venster.BrsSaldoZeug[0]->isBarSelected(2));  // an empty slot
}

// Toon makes the charts itself, so InitGrafieken is not called first. The good set must open and
// close without a message; the damaged one must give one message and stay off the screen.
TEST_F(ChartWindowTest, BudgetShowsAndFails) {
  {
    dzm::TFrmGrafDZM venster(0, false, {Sample("starter_voeding")});
    // Queued before Toon, because Toon does not return until the window is closed; the timer fires
    // inside its event loop. Without it the test would wait here for a user.
    QTimer::singleShot(0, &venster, [&] { venster.close(); });
    venster.Toon();                          // shown modally until closed
    EXPECT_TRUE(venster.Plannen().empty());  // freed on closing
    EXPECT_TRUE(Teksten().empty());
  }
  std::string kapot = VarkensSet();
  // Turns the first amount into a word of the same length, so that reading this one number fails
  // while the rest of the file stays as it was. No timer is needed now, since the window must not
  // appear.
  kapot.replace(kapot.find("2400"), 4, "veel");
  dzm::TFrmGrafDZM venster(0, false, {Set("kapot.qdm", kapot)});
  venster.Toon();
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Fout bij initialiseren van grafieken"});
  EXPECT_FALSE(venster.isVisible());
}

// The Copy button follows the selection: a press on a chart selects and frames it, a press on the
// panel around the charts lifts the selection, and after a copy the button is off again.
TEST_F(ChartWindowTest, CopyNeedsASelectedChart) {
  dzm::TFrmGrafDZM venster(0, false, {Sample("nuka_rantsoen")});
  ASSERT_TRUE(venster.InitGrafieken());
  venster.show();  // clicks reach a window on the screen
  QApplication::processEvents();
  EXPECT_FALSE(venster.BtnCopy->isEnabled());
  Klik(venster.CrtKostprijsBig->viewport());
  EXPECT_EQ(venster.Geselecteerd(), venster.CrtKostprijsBig);
  EXPECT_EQ(venster.CrtKostprijsBig->frameShape(), QFrame::Box);
  EXPECT_TRUE(venster.BtnCopy->isEnabled());
  Klik(venster.PnlCharts);
  EXPECT_EQ(venster.Geselecteerd(), nullptr);
  EXPECT_EQ(venster.CrtKostprijsBig->frameShape(), QFrame::NoFrame);
  Klik(venster.CrtSaldoVlees->viewport());
  QApplication::clipboard()->clear();
  venster.BtnCopy->click();
  EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
  EXPECT_EQ(QApplication::clipboard()->pixmap().size(), venster.CrtSaldoVlees->size());
  EXPECT_FALSE(venster.BtnCopy->isEnabled());
}

// The dialog prints twice: first with no box checked, which must give a message and no file, then
// with boxes 0 and 3, so that the text of the PDF can show the chosen charts present and an
// unchosen one absent.
TEST_F(ChartWindowTest, PrintDialogPrintsTheChosenChartsToPdf) {
  dzm::TFrmGrafDZM venster(0, false, {Sample("nuka_rantsoen")});
  ASSERT_TRUE(venster.InitGrafieken());
  auto dialoog = venster.MaakPrintDialoog();
  EXPECT_EQ(dialoog->windowTitle(), "Afdrukken van Grafieken");
  EXPECT_TRUE(dialoog->RbLiggend->isChecked());
  dialoog->show();
  auto vakjes = dialoog->Vakjes();
  ASSERT_EQ(vakjes.size(), 4u);
  const char* titels[] = {"Saldo zeug (excl.)", "Saldo vleesvarken (excl.)", "Kostprijs big",
                          "Kostprijs vlees"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vakjes[i]->text(), titels[i]);
    EXPECT_FALSE(vakjes[i]->isChecked());
    EXPECT_EQ(vakjes[i]->property("Tag").toInt(), i);
    // One under the other in this order, left-aligned, inside the dialog.
    EXPECT_TRUE(vakjes[i]->parentWidget()->rect().contains(vakjes[i]->geometry()));
    if (i > 0) {
      EXPECT_EQ(vakjes[i]->x(), vakjes[0]->x());
      EXPECT_GT(vakjes[i]->y(), vakjes[i - 1]->geometry().bottom());
    }
  }

  const fs::path pdf = work_ / "grafieken.pdf";
  dialoog->Printer().setOutputFileName(QString::fromStdString(pdf.string()));
  dialoog->BtnPrint->click();  // nothing checked
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Er is geen grafiek geselecteerd!!!!"});
  EXPECT_EQ(messages_->Records()[0].request.kind, rtl::mtError);
  EXPECT_FALSE(fs::exists(pdf));

  vakjes[0]->setChecked(true);
  vakjes[3]->setChecked(true);
  // Noted before printing, since the dialog's choice, landscape here, can differ from what the
  // printer had; printing must leave the printer's own setting as it was.
  const auto orientatie = dialoog->Printer().pageLayout().orientation();
  dialoog->BtnPrint->click();
  EXPECT_EQ(dialoog->Printer().pageLayout().orientation(), orientatie);  // put back
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(testutil::ReadBytes(pdf).substr(0, 5), "%PDF-");
  const std::string tekst = modeltest::PdfTekst(pdf);
  EXPECT_NE(tekst.find("Saldo zeug (excl.)"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Kostprijs vlees"), std::string::npos);
  EXPECT_EQ(tekst.find("Kostprijs big"), std::string::npos);
  EXPECT_NE(tekst.find("gulden"), std::string::npos);
  EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\f'), 2);  // a page each
  EXPECT_TRUE(dialoog->isVisible());                           // stays open after printing
  dialoog->BtnOk->click();
  EXPECT_EQ(dialoog->result(), QDialog::Accepted);
}

// The window is a member of the fixture, so it is built before SetUp runs. Open gives it plans and
// makes the charts; Kies then picks a kind, which fills the series. Tests that go through Toon set
// the plans themselves, as Toon makes the charts.
class FeedingChartTest : public ChartWindowTest {
 protected:
  void Open(std::vector<std::string> sets) {
    venster.ZetPlannen(0, sets);
    ASSERT_TRUE(venster.InitGrafieken());
  }
  // Picks by the visible text through the combo box. The list is not editable, so a text that
  // equals no item leaves the choice as it was.
  void Kies(const char* soort) { venster.CbxGrafiek->setCurrentText(QString::fromUtf8(soort)); }
  dzm::TFrmGrafVoe venster;
};

TEST_F(FeedingChartTest, TwoPlansShowTwoChartsAndTheKindList) {
  EXPECT_EQ(venster.windowTitle(), "Stalwaak Davuzorezidu - grafisch");
  Open({Sample("nuka_rantsoen"), Sample("starter_voeding")});
  // isHidden() is asked and not isVisible(): the window itself has not been shown, and until then
  // isVisible() is false for its children whatever their own state.
  EXPECT_FALSE(venster.ChtGrafiek[0]->isHidden());
  EXPECT_FALSE(venster.ChtGrafiek[1]->isHidden());
  EXPECT_TRUE(venster.ChtGrafiek[2]->isHidden());
  EXPECT_TRUE(venster.ChtGrafiek[3]->isHidden());
  EXPECT_EQ(venster.ChtGrafiek[0]->chart()->title(), "NUKA_RANTSOEN");
  EXPECT_EQ(venster.ChtGrafiek[1]->chart()->title(), "STARTER_VOEDING");
  EXPECT_EQ(As(venster.ChtGrafiek[0]->chart(), Qt::Horizontal)->titleText(), "Leeftijd");
  // A plain choice: the user picks a kind, he types none.
  EXPECT_FALSE(venster.CbxGrafiek->isEditable());
  EXPECT_EQ(venster.CbxGrafiek->currentIndex(), -1);
  EXPECT_EQ(venster.CbxGrafiek->placeholderText(), "Kies een grafiek -->");
  QStringList namen;
  for (int i = 0; i < venster.CbxGrafiek->count(); ++i) namen << venster.CbxGrafiek->itemText(i);
  EXPECT_EQ(namen, (QStringList{"Gewicht", "Groei", "Opname ds", "Opname VEVI", "Voederconversie",
                                "Voederconversie cumulatief"}));
  // 0 stands for no kind yet; later tests see the list index plus one, so Gewicht is 1 and Opname
  // ds is 3.
  EXPECT_EQ(venster.Soort(), 0);
  // Four series kinds per chart: six lines, three areas; the arrows lie over them.
  EXPECT_EQ(venster.ChtGrafiek[0]->chart()->series().size(), 9);
  // A number is ten times the chart plus the line within it, both counted from 1: 11 is the first
  // line of chart 1, 46 the sixth of chart 4. Areas are numbered alike, with 1 to 3 as the second
  // digit.
  EXPECT_EQ(venster.Lijn(11)->objectName(), "LnsGrafiek11");
  EXPECT_EQ(venster.Lijn(46)->property("Tag").toInt(), 46);
  auto dialoog = venster.MaakPrintDialoog();
  ASSERT_EQ(dialoog->GrafiekLijst.size(), 4u);  // hidden charts too
  EXPECT_EQ(dialoog->GrafiekLijst[1].first, "STARTER_VOEDING");
  EXPECT_EQ(dialoog->GrafiekLijst[3].first, "");
}

// The loops cover the four charts, with and without a plan: picking a kind must bring the value
// axis back on the hidden ones too. The axis has a visible flag of its own, which can be read
// while the window is unshown.
TEST_F(FeedingChartTest, NoValueAxisBeforeAKindAndEveryPrintBoxSaysWhatItPrints) {
  Open({Sample("nuka_rantsoen"), Sample("starter_voeding")});
  // No kind chosen: no values, so no value labels of an empty range.
  for (auto* view : venster.ChtGrafiek)
    EXPECT_FALSE(As(view->chart(), Qt::Vertical)->isVisible()) << view->Tag();
  Kies("Groei");
  for (auto* view : venster.ChtGrafiek)
    EXPECT_TRUE(As(view->chart(), Qt::Vertical)->isVisible()) << view->Tag();

  auto dialoog = venster.MaakPrintDialoog();
  dialoog->show();
  const auto vakjes = dialoog->Vakjes();
  ASSERT_EQ(vakjes.size(), 4u);
  const char* teksten[] = {"NUKA_RANTSOEN", "STARTER_VOEDING", "Grafiek 3", "Grafiek 4"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vakjes[i]->text(), teksten[i]);
    EXPECT_EQ(vakjes[i]->isEnabled(), i < 2) << i;  // the charts without a plan print nothing
  }
  dialoog->close();
}

TEST_F(FeedingChartTest, WeightChartDrawsEveryDayAndTheArrow) {
  Open({Sample("nuka_rantsoen"), Sample("starter_voeding")});
  Kies("Gewicht");
  EXPECT_EQ(venster.Soort(), 1);
  for (int n = 1; n <= 2; ++n) {
    // Plannen() counts from 0 while charts, lines and arrows count from 1, hence n - 1 here and 10
    // * n + 1 on the next line.
    const dzm::grafvoe::TPlan& plan = *venster.Plannen()[n - 1];
    QLineSeries* lijn = venster.Lijn(10 * n + 1);
    int dagen = 0;
    float zwaarste = 0;
    for (const auto& dag : plan.Dagen) {
      if (dag.LFT <= 400) ++dagen;
      zwaarste = std::max(zwaarste, dag.GEW);
    }
    ASSERT_EQ(lijn->count(), dagen);
    EXPECT_EQ(lijn->at(0), QPointF(plan.Dagen[0].LFT, plan.Dagen[0].GEW));
    EXPECT_EQ(lijn->pen().color(), QColor(0, 0, 128));
    EXPECT_EQ(venster.Lijn(10 * n + 2)->count(), 0);
    EXPECT_EQ(venster.Vlak(10 * n + 1)->upperSeries()->count(), 0);
    auto pijlen = venster.Pijlen(n)->Pijlen();
    ASSERT_EQ(pijlen.size(), 1u);
    // The arrow rises from the age axis at the end age to the weight on the last fattening day.
    // Days count from 0, so that day is Dagen[MestDuur - 1].
    EXPECT_EQ(pijlen[0].van, QPointF(plan.EindLeeftijd, 0));
    EXPECT_EQ(pijlen[0].naar, QPointF(plan.EindLeeftijd, plan.Dagen[plan.MestDuur - 1].GEW));
    (void)zwaarste;
  }
  float zwaarste = 0;
  for (const auto& plan : venster.Plannen())
    for (const auto& dag : plan->Dagen) zwaarste = std::max(zwaarste, dag.GEW);
  // The fourth chart has no plan, yet its axis must fit the heaviest day of both plans, which
  // shows that the charts share one range.
  QValueAxis* links = As(venster.ChtGrafiek[3]->chart(), Qt::Vertical);
  EXPECT_EQ(links->min(), 0);
  // One step more than the whole steps reached: 430 kg gives 8 + 1 steps, so 450, and exactly 450
  // gives 9 + 1, so 500. The heaviest day thus stays below the top.
  EXPECT_EQ(links->max(), (static_cast<int>(zwaarste / 50) + 1) * 50);
  EXPECT_EQ(links->tickInterval(), 50);
  EXPECT_EQ(links->minorTickCount(), 4);
  EXPECT_EQ(links->labelFormat(), "%.0f");
  QValueAxis* onder = As(venster.ChtGrafiek[0]->chart(), Qt::Horizontal);
  EXPECT_EQ(onder->min(), 0);
  EXPECT_LE(onder->max(), 400);
  EXPECT_FALSE(venster.Shape[0]->isHidden());
  EXPECT_EQ(venster.LblSoort[0]->text(), "= Gewicht (kg)");
  EXPECT_TRUE(venster.Shape[1]->isHidden());
  EXPECT_EQ(venster.Shape[0]->width(), 25);
}

TEST_F(FeedingChartTest, DryMatterIsStackedAndOtherTextsChangeNothing) {
  Open({Sample("nuka_capaciteit")});
  Kies("Opname ds");
  EXPECT_EQ(venster.Soort(), 3);
  const dzm::grafvoe::TPlan& plan = *venster.Plannen()[0];
  EXPECT_EQ(venster.Lijn(13)->count(), 0);
  QAreaSeries* kv = venster.Vlak(11);
  QAreaSeries* pr = venster.Vlak(12);
  QAreaSeries* mp = venster.Vlak(13);
  ASSERT_EQ(mp->upperSeries()->count(), 350);
  const auto& dag = plan.Dagen[10];
  // The areas are stacked, Vlak 11 lowest and Vlak 13 on top. Values of 2, 1 and 3 would give
  // upper edges at 2, 3 and 6, with the top area starting at 3, the upper edge of the one beneath.
  EXPECT_FLOAT_EQ(kv->upperSeries()->at(10).y(), dag.OPNKV);
  EXPECT_FLOAT_EQ(pr->upperSeries()->at(10).y(), dag.OPNKV + dag.OPNPR);
  EXPECT_FLOAT_EQ(mp->lowerSeries()->at(10).y(), dag.OPNKV + dag.OPNPR);
  EXPECT_FLOAT_EQ(mp->upperSeries()->at(10).y(), dag.OPNKV + dag.OPNPR + dag.OPNMP);
  EXPECT_EQ(mp->brush().color(), QColor(0, 0, 128));
  EXPECT_EQ(kv->brush().color(), QColor(0, 128, 128));
  EXPECT_EQ(pr->brush().color(), QColor(240, 202, 166));
  ASSERT_EQ(venster.Pijlen(1)->Pijlen().size(), 1u);
  // The arrow's tip is held against the day's own total, OPNDS, and not against the sum of the
  // three parts.
  EXPECT_FLOAT_EQ(venster.Pijlen(1)->Pijlen()[0].naar.y(), plan.Dagen[plan.MestDuur - 1].OPNDS);
  for (int t = 0; t < 3; ++t) EXPECT_FALSE(venster.LblSoort[t]->isHidden());
  EXPECT_EQ(venster.LblSoort[1]->text(), "= Kv + droge prod (kg ds)");
  EXPECT_TRUE(venster.LblSoort[3]->isHidden());

  const QValueAxis* links = As(venster.ChtGrafiek[0]->chart(), Qt::Vertical);
  const double max = links->max();
  // The list matches whole texts, so "Opname" does not pick "Opname ds" and the box keeps its
  // item. The kind, the points, the axis and the arrow must then stay as they are.
  venster.CbxGrafiek->setCurrentText("Opname");  // no kind: the same chart again
  EXPECT_EQ(venster.Soort(), 3);
  EXPECT_EQ(mp->upperSeries()->count(), 350);
  EXPECT_EQ(links->max(), max);
  EXPECT_EQ(venster.Pijlen(1)->Pijlen().size(), 1u);
  Kies("Groei");
  EXPECT_EQ(venster.Soort(), 2);
  // A change of kind has to empty the areas, or the old stack would stand behind the growth line.
  EXPECT_EQ(mp->upperSeries()->count(), 0);
  EXPECT_EQ(venster.Lijn(12)->count(), 350);
  EXPECT_TRUE(venster.LblSoort[1]->isHidden());
}

TEST_F(FeedingChartTest, DaysPastFourHundredAndANilFatteningAreNotDrawn) {
  // The ages 399, 400 and 401 lie on both sides of the limit, and the 0 in TABVOEALG gives a
  // fattening of no days.
  Open({Set("kort.qdm",
            modeltest::CrLf({"(--- VOED ---)", "NAAMSET\tkort", "(TABVOEALG", "ITEM\tTOTAAL", "\t1",
                             "\t2", "\t0", ")TABVOEALG", "(TABVOEDAG", "ITEM\tLFT\tGEW",
                             "1\t399\t500", "2\t400\t501", "3\t401\t502", ")TABVOEDAG"}))});
  Kies("Gewicht");
  QLineSeries* lijn = venster.Lijn(11);
  // Days without data count as age 0 and are drawn; the day of age 401 is not.
  ASSERT_EQ(lijn->count(), 349);
  for (const QPointF& p : lijn->points()) EXPECT_LE(p.x(), 400);
  // A fattening of no days has no last day to point at: the index MestDuur - 1 would be -1.
  EXPECT_TRUE(venster.Pijlen(1)->Pijlen().empty());
  EXPECT_EQ(As(venster.ChtGrafiek[0]->chart(), Qt::Horizontal)->max(), 400);
  // 500, 501 and 502 each reach ten whole steps of 50, so the top is (10 + 1) * 50 = 550 whether
  // or not the undrawn day counts.
  EXPECT_EQ(As(venster.ChtGrafiek[0]->chart(), Qt::Vertical)->max(), 550);
}

// The second plan has no feeding data, yet it keeps its chart and title. The first chart is
// checked beside it, so that the empty series cannot come from nothing having been drawn at all.
TEST_F(FeedingChartTest, AnEconomicsOnlyPlanGetsAnEmptyChart) {
  venster.ZetPlannen(0, {Sample("nuka_capaciteit"), Sample("starter_economie")});
  QTimer::singleShot(0, &venster, [&] {
    EXPECT_FALSE(venster.ChtGrafiek[1]->isHidden());
    EXPECT_TRUE(venster.ChtGrafiek[2]->isHidden());
    EXPECT_EQ(venster.ChtGrafiek[1]->chart()->title(), "STARTER_ECONOMIE");
    for (const char* soort : {"Gewicht", "Opname ds"}) {
      Kies(soort);
      EXPECT_GT(venster.Lijn(11)->count() + venster.Vlak(13)->upperSeries()->count(), 0);
      EXPECT_EQ(venster.Pijlen(1)->Pijlen().size(), 1u);
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(venster.Lijn(20 + k)->count(), 0) << soort;
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(venster.Vlak(20 + k)->upperSeries()->count(), 0);
      EXPECT_TRUE(venster.Pijlen(2)->Pijlen().empty());
    }
    venster.SpeedButton1->click();
  });
  venster.Toon();
  EXPECT_TRUE(Teksten().empty());
}

TEST_F(FeedingChartTest, ChartsShareTheWindowTwoByTwo) {
  for (const QSize maat : {QSize(800, 600), QSize(1000, 700), QSize(640, 480)}) {
    SCOPED_TRACE(std::to_string(maat.width()) + "x" + std::to_string(maat.height()));
    venster.resize(maat);  // a hidden window gets its resize event only when shown
    // Both handlers are called by hand, because the charts, the legend and the speed bar must have
    // their places before the rectangles are read.
    venster.PnlChartsResize();
    venster.PnlSpeedbarResize();
    const QRect raam(QPoint(0, 0), maat);
    const QRect balk = venster.PnlSpeedBar->geometry();
    const QRect legenda = venster.PnlLegenda->geometry();
    QRect g[4];
    for (int i = 0; i < 4; ++i) g[i] = venster.ChtGrafiek[i]->geometry();

    // Two by two, of one size, apart, between the speed bar and the legend strip.
    EXPECT_EQ(g[0].top(), g[1].top());
    EXPECT_EQ(g[2].top(), g[3].top());
    EXPECT_EQ(g[0].left(), g[2].left());
    EXPECT_EQ(g[1].left(), g[3].left());
    EXPECT_GT(g[1].left(), g[0].right());
    EXPECT_GT(g[2].top(), g[0].bottom());
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(g[i].size(), g[0].size());
      EXPECT_TRUE(raam.contains(g[i]));
      EXPECT_GT(g[i].top(), balk.bottom());
      EXPECT_LT(g[i].bottom(), legenda.top());
      for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(g[i].intersects(g[j])) << j;
    }
    // The charts share the window: the same margin left and right, nearly half its width each.
    EXPECT_NEAR(g[0].left(), raam.right() - g[1].right(), 1);
    EXPECT_GT(2 * g[0].width(), raam.width() * 9 / 10);
    EXPECT_GT(3 * g[0].height(), raam.height());

    // The speed bar along the top with the kind list in its middle; the legend strip under the
    // charts, as wide as the two side by side.
    EXPECT_EQ(balk.topLeft(), QPoint(0, 0));
    EXPECT_EQ(balk.width(), raam.width());
    EXPECT_TRUE(balk.contains(venster.CbxGrafiek->geometry()));
    EXPECT_NEAR(venster.CbxGrafiek->geometry().left(),
                balk.right() - venster.CbxGrafiek->geometry().right(), 1);
    EXPECT_TRUE(raam.contains(legenda));
    EXPECT_LE(legenda.left(), g[2].left());
    EXPECT_GE(legenda.right(), g[3].right());

    // The legend's items each at their third of a chart's width; tag 4 stands in place 1.
    const int derde = g[0].width() / 3;
    // In a chart 390 wide a third is 130: the first item starts between 0 and 129, and the next
    // two follow 130 further on each, give or take a pixel of rounding.
    EXPECT_GE(venster.Shape[0]->x(), 0);
    EXPECT_LT(venster.Shape[0]->x(), derde);
    EXPECT_NEAR(venster.Shape[1]->x() - venster.Shape[0]->x(), derde, 1);
    EXPECT_NEAR(venster.Shape[2]->x() - venster.Shape[1]->x(), derde, 1);
    EXPECT_EQ(venster.Shape[3]->x(), venster.Shape[0]->x());
    EXPECT_EQ(venster.LblSoort[3]->x(), venster.LblSoort[0]->x());
    EXPECT_GT(venster.LblSoort[0]->x(), venster.Shape[0]->geometry().right());
  }
}

TEST_F(FeedingChartTest, ChartsFillTheWindowForThePlansShown) {
  const std::vector<std::string> alle{Sample("nuka_rantsoen"), Sample("starter_voeding"),
                                      Sample("nuka_capaciteit"), Sample("nuka_voerschema")};
  for (size_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(std::to_string(n) + " plans");
    // The same window gets one plan more each round, so a chart hidden in the round before must
    // appear and the room must be divided anew.
    Open(std::vector<std::string>(alle.begin(), alle.begin() + static_cast<long>(n)));
    venster.resize(800, 600);
    venster.PnlChartsResize();
    const QRect raam(0, 0, 800, 600);
    const QRect balk = venster.PnlSpeedBar->geometry();
    const QRect legenda = venster.PnlLegenda->geometry();
    std::vector<QRect> g;
    for (auto* view : venster.ChtGrafiek)
      if (!view->isHidden()) g.push_back(view->geometry());
    ASSERT_EQ(g.size(), n);
    int vlak = 0, onderkant = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      EXPECT_TRUE(raam.contains(g[i]));
      EXPECT_GT(g[i].top(), balk.bottom());
      EXPECT_LT(g[i].bottom(), legenda.top());
      for (size_t j = i + 1; j < g.size(); ++j) EXPECT_FALSE(g[i].intersects(g[j]));
      vlak += g[i].width() * g[i].height();
      onderkant = std::max(onderkant, g[i].bottom());
    }
    // Together they take most of the room between the speed bar and the legend, which stands
    // right below them.
    const int ruimte = raam.width() * (legenda.top() - balk.bottom());
    // With 500 pixels between bar and legend the room would be 800 * 500 = 400000, and the charts
    // would have to cover more than 320000 of it; the margins get the rest.
    EXPECT_GT(vlak, ruimte * 8 / 10) << vlak << " of " << ruimte;
    EXPECT_LT(legenda.top() - onderkant, 12);
    // Every chart at least as wide as one of four.
    for (const QRect& r : g) EXPECT_GE(r.width(), raam.width() / 2 - 16);
  }
}

// The notice is a child of its chart's view and fills it, so it lies over the empty chart. It
// depends on the plan's data and not on the kind, so it must stand the same before and after Kies.
TEST_F(FeedingChartTest, APlanWithoutFeedingSaysSo) {
  Open({Sample("nuka_capaciteit"), Sample("starter_economie")});
  EXPECT_TRUE(venster.LblGeenVoeding[0]->isHidden());
  ASSERT_FALSE(venster.LblGeenVoeding[1]->isHidden());
  EXPECT_EQ(venster.LblGeenVoeding[1]->text(), "Geen voedingsgegevens");
  EXPECT_EQ(venster.LblGeenVoeding[1]->parentWidget(), venster.ChtGrafiek[1]);
  EXPECT_EQ(venster.LblGeenVoeding[1]->geometry(), venster.ChtGrafiek[1]->rect());
  EXPECT_TRUE(venster.LblGeenVoeding[2]->isHidden());  // no plan, no chart
  Kies("Gewicht");
  EXPECT_FALSE(venster.LblGeenVoeding[1]->isHidden());
  EXPECT_TRUE(venster.LblGeenVoeding[0]->isHidden());
}

TEST_F(FeedingChartTest, ThePrintChoicesStandWholeInTheirGroup) {
  auto dialoog = venster.MaakPrintDialoog();
  dialoog->show();
  QApplication::processEvents();
  // The choices are placed within the group, so they are held against its contentsRect(); the push
  // buttons are placed in the dialog, hence the group's geometry() for them.
  const QRect groep = dialoog->GrpOrientatie->contentsRect();
  for (QRadioButton* keuze : {dialoog->RbStaand, dialoog->RbLiggend}) {
    SCOPED_TRACE(keuze->text().toStdString());
    // As high as its text needs ("Liggend" with its descenders), inside the group's frame.
    EXPECT_GE(keuze->height(), keuze->sizeHint().height());
    EXPECT_TRUE(groep.contains(keuze->geometry()));
  }
  const QRect buiten = dialoog->GrpOrientatie->geometry();
  for (QPushButton* knop : {dialoog->BtnSetup, dialoog->BtnPrint, dialoog->BtnOk}) {
    EXPECT_FALSE(buiten.intersects(knop->geometry())) << knop->text().toStdString();
    EXPECT_TRUE(dialoog->rect().contains(knop->geometry()));
  }
  dialoog->close();
}

// The missing file is reported first and the failure to make the charts last. The test fixes those
// two messages and leaves open what may come between.
TEST_F(FeedingChartTest, FailureToReadIsReported) {
  const std::string weg = (work_ / "weg.qdm").string();
  venster.ZetPlannen(0, {weg});
  venster.Toon();
  const auto teksten = Teksten();
  ASSERT_FALSE(teksten.empty());
  EXPECT_EQ(teksten.front(), "Uitvoerfile niet gevonden :" + weg);
  EXPECT_EQ(teksten.back(), "Fout bij initialisatie van grafieken:\nKan bestand " + weg +
                                " niet lezen: het bestand of de map bestaat niet");
  EXPECT_FALSE(venster.isVisible());
}

TEST_F(FeedingChartTest, ADamagedSetIsNamedWithWhatIsWrongInIt) {
  const std::string heel = testutil::ReadBytes(Sample("nuka_rantsoen"));
  const std::string dag = "1\t1\t15\tOpfok\t1\tOpfok\t46.309959\t";
  // The replacements below count on this row, so a sample that no longer has it stops the test
  // here.
  ASSERT_NE(heel.find(dag), std::string::npos);
  // The shipped output definitions say which tables number their rows.
  fs::copy_file(std::string(MARBO_BIN_DIR) + "/dzm.DSS", Home() + "dzm.DSS",
                fs::copy_options::overwrite_existing);
  // Returns a copy with the first match of van replaced, so heel stays whole for the next case.
  // van must occur in it: std::string::replace throws when the position is npos.
  auto vervang = [&](const std::string& van, const std::string& naar) {
    std::string bytes = heel;
    bytes.replace(bytes.find(van), van.size(), naar);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string reden;  // after the set's name
  };
  // The cases damage the table's structure, its end, its row numbering and a value in turn. To
  // lose day 1 the cut runs from its row up to day 2's; the + 2 takes in the CR LF between them,
  // so no empty line is left.
  const Case cases[] = {
      {"a table start inside the day table", vervang(dag, "(TABX\r\n" + dag),
       ": de uitvoerset is beschadigd: tabel TABVOEDAG bevat de regel \"(TABX\""},
      {"the day table without its end", heel.substr(0, heel.find(")TABVOEDAG")),
       ": de uitvoerset is beschadigd: tabel TABVOEDAG heeft geen einde"},
      // Read by position, day 2's values would be drawn as day 1's.
      {"the first day's line lost",
       vervang(heel.substr(heel.find(dag), heel.find("\r\n2\t2\t") + 2 - heel.find(dag)), ""),
       ": de uitvoerset is beschadigd: tabel TABVOEDAG: op rij 1 staat de regel van rij 2"},
      // The same verdict as the report choice's.
      {"a weight that is no number", vervang(dag, "1\t1\t15\tOpfok\t1\tOpfok\t46.3x\t"),
       ": de uitvoerset is beschadigd: tabel TABVOEDAG, rij 1, kolom GEW: '46.3x' is geen getal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record still holds the messages of earlier cases, so their number is noted and the
    // comparison starts after them.
    const auto voor = static_cast<std::ptrdiff_t>(Teksten().size());
    const std::string set = Set("kapot.qdm", c.bytes);
    // Each case gets a new window, with a sound plan before the damaged one: one bad set must be
    // enough to keep the window shut, and the message must name that set and not the first.
    dzm::TFrmGrafVoe kapot;
    kapot.ZetPlannen(0, {Sample("starter_voeding"), set});
    // Made charts would be shown modally: the test stops short of that.
    ASSERT_FALSE(kapot.InitGrafieken()) << "de grafieken zijn gemaakt";
    kapot.Toon();
    const std::vector<std::string> teksten = Teksten();
    EXPECT_EQ(std::vector<std::string>(teksten.begin() + voor, teksten.end()),
              std::vector<std::string>{"Fout bij initialisatie van grafieken:\nUitvoerset " + set +
                                       c.reden});
    EXPECT_FALSE(kapot.isVisible());
    EXPECT_EQ(testutil::ReadBytes(set), c.bytes);
  }
}

TEST_F(FeedingChartTest, ShowsModallyAndPrintsAPlanToPdf) {
  venster.ZetPlannen(2, {Sample("nuka_voerschema")});
  // The steps run in Toon's event loop, and the last click closes the window so that Toon returns.
  // The checks are EXPECTs, so a failed one still reaches that click; an early return would leave
  // Toon waiting.
  QTimer::singleShot(0, &venster, [&] {
    EXPECT_TRUE(venster.isVisible());
    Kies("Voederconversie cumulatief");
    auto dialoog = venster.MaakPrintDialoog();
    dialoog->show();
    const fs::path pdf = work_ / "voeding.pdf";
    dialoog->Printer().setOutputFileName(QString::fromStdString(pdf.string()));
    dialoog->RbStaand->setChecked(true);
    dialoog->Vakjes()[0]->setChecked(true);
    dialoog->BtnPrint->click();
    const std::string tekst = modeltest::PdfTekst(pdf);
    EXPECT_NE(tekst.find("NUKA_VOERSCHEMA"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Leeftijd"), std::string::npos);
    dialoog->close();
    venster.SpeedButton1->click();
  });
  venster.Toon();
  EXPECT_TRUE(venster.windowState() & Qt::WindowMaximized);
  // Only where the file went.
  EXPECT_EQ(Teksten(),
            std::vector<std::string>{"Afgedrukt naar bestand " + (work_ / "voeding.pdf").string()});
}

// The kit's print dialog, filled in as a user would, while the program would show it.
class KeuzeService : public rtl::TScriptedMessageService {
 public:
  std::function<void()> bijVenster;

 protected:
  // Runs the test's steps at the point where the program would wait for the user, then lets the
  // scripted base class give the answer queued with QueueAnswer.
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& venster) override {
    if (bijVenster) bijVenster();
    return TScriptedMessageService::ShowWindow(venster);
  }
};

// Goes twice through the kit's print dialog: first for three copies of the even pages, then for
// reversed order. The choices must work on the charts while the shared printer keeps one copy and
// its normal page order.
TEST_F(FeedingChartTest, ThePrinterChoicesCopiesAndPagesHoldForTheChartsOnly) {
  Open({Sample("nuka_rantsoen"), Sample("starter_voeding")});
  Kies("Gewicht");
  auto dialoog = venster.MaakPrintDialoog();
  dialoog->show();
  const fs::path pdf = work_ / "keuze.pdf";
  // scope below takes ownership of the service. The bare pointer is kept for setting the hook and
  // queueing answers, and is good for as long as scope lives.
  auto* service = new KeuzeService;
  rtl::TScopedMessages scope{std::unique_ptr<rtl::TMessageService>(service)};
  service->bijVenster = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintDialog*>(w)) {
        d->show();  // as exec shows it
        // These are the object names the kit gives the fields of its own dialog. findChild returns
        // null for a name it does not find, so the test depends on that dialog's make-up.
        d->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf.string()));
        d->findChild<QSpinBox*>("copies")->setValue(3);
        auto* set = d->findChild<QComboBox*>("pageSetCombo");
        set->setEnabled(true);    // as it is for a printer's queue
        set->setCurrentIndex(2);  // even pages
        d->accept();
      }
  };
  // Must come before the click handler, which shows the print dialog through the service and takes
  // this as the user's answer.
  service->QueueAnswer(rtl::mrOk);
  dialoog->BtnSetupClick();
  // Cleared so that a window shown later does not run these steps again.
  service->bijVenster = nullptr;
  EXPECT_EQ(dialoog->Kopieen(), 3);
  // The shared printer keeps no copies: the report's print dialog starts at one.
  EXPECT_EQ(dialoog->Printer().copyCount(), 1);
  dialoog->Vakjes()[0]->setChecked(true);
  dialoog->Vakjes()[1]->setChecked(true);
  dialoog->BtnPrintClick();
  // The even page of the two, the second plan's chart, three times.
  const std::string tekst = modeltest::PdfTekst(pdf);
  EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\f'), 3) << tekst;
  EXPECT_EQ(tekst.find("NUKA_RANTSOEN"), std::string::npos);
  EXPECT_NE(tekst.find("STARTER_VOEDING"), std::string::npos);

  // "Omgekeerd": the last chart first; the shared printer keeps the page order.
  bool omgekeerdGetoond = true;
  service->bijVenster = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintDialog*>(w)) {
        d->show();
        // Read before it is set, to see how the dialog opens. The variable starts as true, so the
        // check below also fails when these steps did not run.
        omgekeerdGetoond = d->findChild<QCheckBox*>("reverse")->isChecked();
        d->findChild<QLineEdit*>("filename")->setText(QString::fromStdString(pdf.string()));
        d->findChild<QSpinBox*>("copies")->setValue(1);
        d->findChild<QCheckBox*>("reverse")->setChecked(true);
        d->accept();
      }
  };
  service->QueueAnswer(rtl::mrOk);
  dialoog->BtnSetupClick();
  service->bijVenster = nullptr;
  EXPECT_FALSE(omgekeerdGetoond);
  EXPECT_EQ(dialoog->Printer().pageOrder(), QPrinter::FirstPageFirst);
  // Both boxes are still checked from the first round, so two pages are expected, one for each
  // plan.
  dialoog->BtnPrintClick();
  const std::string omgekeerd = modeltest::PdfTekst(pdf);
  EXPECT_EQ(std::count(omgekeerd.begin(), omgekeerd.end(), '\f'), 2) << omgekeerd;
  // An ASSERT, because a missing name gives npos, the largest value, and the comparison below
  // would then hold without the chart being there.
  ASSERT_NE(omgekeerd.find("NUKA_RANTSOEN"), std::string::npos);
  EXPECT_LT(omgekeerd.find("STARTER_VOEDING"), omgekeerd.find("NUKA_RANTSOEN"));
}

}  // namespace
