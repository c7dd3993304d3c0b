// The design surface driven with the mouse: selection, grab handles, moving, resizing, bands,
// margin lines, the popup and deleting.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "ontwerp_test_util.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"

namespace report {
namespace {

using ontwerptest::OntwerpTest;

class DesignSurfaceTest : public OntwerpTest {
 protected:
  DesignSurfaceTest() {
    NieuweSet();
    a_ = Tekst(104, 240);
    b_ = Tekst(304, 240);
    vlak_->viewport()->update();
  }
  TTekstObject* a_;
  TTekstObject* b_;
};

TEST_F(DesignSurfaceTest, ClicksSelectAndShiftToggles) {
  Klik({110, 250});
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{a_});
  EXPECT_EQ(ZichtbareHandles(), 8);
  EXPECT_FALSE(vlak_->HoekMarkeringen());

  // Shift adds; with two selected only the grey corner marks show.
  Klik({310, 250}, Qt::ShiftModifier);
  EXPECT_EQ(Selectie(), (std::vector<TRapportObject*>{a_, b_}));
  EXPECT_EQ(ZichtbareHandles(), 0);
  EXPECT_TRUE(vlak_->HoekMarkeringen());

  // Shift on a selected object takes it out.
  Klik({110, 250}, Qt::ShiftModifier);
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{b_});
  EXPECT_EQ(ZichtbareHandles(), 8);
  EXPECT_FALSE(vlak_->HoekMarkeringen());

  // The background without Ctrl empties the selection.
  Klik({500, 500});
  EXPECT_TRUE(Selectie().empty());
  EXPECT_EQ(ZichtbareHandles(), 0);

  // An object that is not selectable clears it too.
  Klik({110, 250});
  b_->SetSelecteerbaar(false);
  Klik({310, 250});
  EXPECT_TRUE(Selectie().empty());
}

TEST_F(DesignSurfaceTest, BandsSelectTheSameBothWays) {
  Klik({110, 250});
  // Ctrl on the background starts a band and keeps nothing selected.
  QTest::mousePress(Vp(), Qt::LeftButton, Qt::ControlModifier, {96, 200});
  EXPECT_TRUE(Selectie().empty());
  QTest::mouseMove(Vp(), {250, 300});
  ASSERT_EQ(vlak_->Omtrekken().size(), 1u);
  EXPECT_EQ(vlak_->Omtrekken()[0], QRect(96, 200, 154, 100));
  EXPECT_EQ(Vp()->cursor().shape(), Qt::CrossCursor);
  QTest::mouseRelease(Vp(), Qt::LeftButton, Qt::ControlModifier, {250, 300});
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{a_});
  EXPECT_TRUE(vlak_->Omtrekken().empty());

  Sleep({400, 300}, {96, 200}, Qt::ControlModifier);
  EXPECT_EQ(Selectie(), (std::vector<TRapportObject*>{a_, b_}));
  Klik({500, 500});
  Sleep({96, 200}, {400, 300}, Qt::ControlModifier);
  EXPECT_EQ(Selectie(), (std::vector<TRapportObject*>{a_, b_}));
}

TEST_F(DesignSurfaceTest, SnapReadsTheGridAndTheMargins) {
  rapport_.Marges().links = 0;
  EXPECT_EQ(vlak_->Snap({13, 20}), QPoint(8, 16));
  rapport_.Marges().links = 40;
  EXPECT_EQ(vlak_->Snap({3, 5}), QPoint(48, 0));
  rapport_.Marges().rechts = 600;
  EXPECT_EQ(vlak_->Snap({610, 5}), QPoint(592, 0));
  // Scrolled: the vertical position goes to a multiple of 16 first.
  rapport_.Marges().links = 0;
  vlak_->verticalScrollBar()->setValue(20);
  EXPECT_EQ(vlak_->Snap({13, 20}), QPoint(8, 16));
  EXPECT_EQ(vlak_->verticalScrollBar()->value(), 16);
  vlak_->verticalScrollBar()->setValue(0);
  // Scrolled, then put back to the top left without the bars (as saving does): the bars follow.
  vlak_->verticalScrollBar()->setValue(64);
  EXPECT_EQ(a_->Top(), 240 - 64);
  rapport_.ScrollNaar(0, 0);
  EXPECT_EQ(vlak_->Snap({13, 20}), QPoint(8, 16));
  EXPECT_EQ(vlak_->verticalScrollBar()->value(), 0);
  EXPECT_EQ(a_->Top(), 240);
}

TEST_F(DesignSurfaceTest, MovesKeepObjectsInsideTheMargins) {
  const TMarges m = rapport_.Marges();
  ASSERT_EQ(m.links, 56);
  // A move on the grid.
  Sleep({110, 250}, {126, 282});
  EXPECT_EQ(a_->Left(), 120);
  EXPECT_EQ(a_->Top(), 272);
  EXPECT_FALSE(rapport_.Opgeslagen());
  EXPECT_EQ(paneel_, "Gewijzigd");

  // Past the left margin: one pixel inside it. Snapping keeps the mouse right of the margin, so
  // the object's own offset takes it past.
  Sleep({150, 280}, {24, 280});
  EXPECT_EQ(a_->Left(), m.links + 1);
  // Past the bottom margin: its bottom on the margin.
  Sleep({110, 280}, {110, 1200});
  vlak_->verticalScrollBar()->setValue(0);
  EXPECT_EQ(a_->Top() + a_->Height(), m.onder);
}

TEST_F(DesignSurfaceTest, MovingSeveralMovesEach) {
  Klik({110, 250});
  Klik({310, 250}, Qt::ShiftModifier);
  Sleep({110, 250}, {110, 282});
  EXPECT_EQ(a_->Top(), 272);
  EXPECT_EQ(b_->Top(), 272);
  EXPECT_EQ(a_->Left(), 104);
}

TEST_F(DesignSurfaceTest, EachHandleResizesItsEdgesWithItsCursor) {
  struct Rij {
    int handle;
    Qt::CursorShape cursor;
    QRect na;  // after dragging by (+16, +32)
  };
  const QRect r(104, 240, 96, 32);
  const Rij rijen[] = {
      {1, Qt::SizeFDiagCursor, QRect(120, 272, 80, 0)},
      {2, Qt::SizeVerCursor, QRect(104, 272, 96, 0)},
      {3, Qt::SizeBDiagCursor, QRect(104, 272, 112, 0)},
      {4, Qt::SizeHorCursor, QRect(120, 240, 80, 32)},
      {5, Qt::SizeHorCursor, QRect(104, 240, 112, 32)},
      {6, Qt::SizeBDiagCursor, QRect(120, 240, 80, 64)},
      {7, Qt::SizeVerCursor, QRect(104, 240, 96, 64)},
      {8, Qt::SizeFDiagCursor, QRect(104, 240, 112, 64)},
  };
  for (const Rij& rij : rijen) {
    SCOPED_TRACE(rij.handle);
    a_->SetBounds(r.left(), r.top(), r.width(), r.height());
    rapport_.SelectedObjectClear();
    Klik({110, 250});
    QTest::mouseMove(Vp(), vlak_->Handle(rij.handle)->Centre());
    EXPECT_EQ(Vp()->cursor().shape(), rij.cursor);
    SleepHandle(rij.handle, {16, 32});
    EXPECT_EQ(vlak_->ObjectRect(*a_), rij.na);
  }
  // Dragged past the opposite edge the rectangle turns over: no size goes negative.
  a_->SetBounds(104, 240, 96, 32);
  rapport_.SelectedObjectClear();
  Klik({110, 250});
  SleepHandle(5, {-128, 0});
  EXPECT_EQ(vlak_->ObjectRect(*a_), QRect(72, 240, 32, 32));
  SleepHandle(7, {0, -64});
  EXPECT_EQ(vlak_->ObjectRect(*a_), QRect(72, 208, 32, 32));
}

TEST_F(DesignSurfaceTest, ObjectsInAContainerStayInIt) {
  TContainerObject* kop = Container(0);
  ASSERT_NE(kop, nullptr);
  ASSERT_FALSE(kop->Objecten().empty());
  TRapportObject* titel = kop->Objecten().back();
  const QRect r = vlak_->ObjectRect(*titel);
  // The object inside wins over its container.
  EXPECT_EQ(vlak_->ObjectOnder(r.topLeft() + QPoint(4, 4)), titel);
  EXPECT_EQ(vlak_->ObjectOnder(QPoint(kop->Left() + kop->Width() - 2, kop->Top() + 2)), kop);
  Sleep(r.topLeft() + QPoint(4, 4), r.topLeft() + QPoint(4, 200));
  EXPECT_EQ(titel->Top() + titel->Height(), kop->Height());
  // Its handles stand at its place on the page.
  EXPECT_EQ(vlak_->Handle(1)->Centre(), vlak_->ObjectRect(*titel).topLeft());
}

TEST_F(DesignSurfaceTest, DraggedMarginLinesMoveTheirMargins) {
  TKantlijnObject* links = Kantlijn(2);
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->Left(), 56);
  QTest::mousePress(Vp(), Qt::LeftButton, {}, {56, 600});
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{links});
  QTest::mouseMove(Vp(), {88, 600});
  // A lone margin line moves as a band down the page.
  ASSERT_EQ(vlak_->Omtrekken().size(), 1u);
  EXPECT_EQ(vlak_->Omtrekken()[0], QRect(87, 0, 3, rapport_.VertScrollRange()));
  QTest::mouseRelease(Vp(), Qt::LeftButton, {}, {88, 600});
  EXPECT_EQ(rapport_.Marges().links, 88);
  EXPECT_EQ(links->Left(), 88);

  // The right line, left of the header's edge.
  TKantlijnObject* rechts = Kantlijn(3);
  ASSERT_EQ(rechts->Left(), 738);
  Sleep({738, 600}, {706, 600});
  EXPECT_EQ(rapport_.Marges().rechts, 704);
  EXPECT_EQ(rechts->Left(), 704);
}

TEST_F(DesignSurfaceTest, RightClickOpensThePopupAndOtherWindowsPassUntouched) {
  QMenu menu;
  menu.addAction(QStringLiteral("&Verwijder"));
  vlak_->SetPopupMenu(&menu);
  QTest::mousePress(Vp(), Qt::RightButton, {}, {110, 250});
  EXPECT_TRUE(menu.isVisible());
  menu.hide();

  struct Teller : QWidget {
    int kliks = 0;
    void mousePressEvent(QMouseEvent*) override { ++kliks; }
  };
  Teller ander;
  ander.resize(50, 50);
  ander.show();
  QTest::mouseClick(&ander, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(ander.kliks, 1);
  // The scroll bars are no part of the page either.
  struct Kijker : QObject {
    int drukken = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      drukken += e->type() == QEvent::MouseButtonPress;
      return false;
    }
  } kijker;
  QScrollBar* balk = vlak_->verticalScrollBar();
  balk->installEventFilter(&kijker);
  QTest::mouseClick(balk, Qt::LeftButton, {}, {balk->width() / 2, balk->height() - 30});
  EXPECT_EQ(kijker.drukken, 1);
  balk->removeEventFilter(&kijker);

  venster_.reset();
  QTest::mouseClick(&ander, Qt::LeftButton, {}, {10, 10});
  EXPECT_EQ(ander.kliks, 2);
}

TEST_F(DesignSurfaceTest, DeletingFreesEachObjectOnce) {
  Klik({110, 250});
  vlak_->VerwijderSelectie();
  EXPECT_EQ(rapport_.Objecten().size(), 4u + 2u + 1u);
  rapport_.SetOpgeslagen(true);

  // An object in the header, then the header itself: the object goes with its container.
  TContainerObject* kop = Container(0);
  TRapportObject* titel = kop->Objecten().back();
  Klik(vlak_->ObjectRect(*titel).topLeft() + QPoint(2, 2));
  Klik(QPoint(kop->Left() + kop->Width() - 2, kop->Top() + 2), Qt::ShiftModifier);
  ASSERT_EQ(Selectie(), (std::vector<TRapportObject*>{titel, kop}));
  vlak_->VerwijderSelectie();
  EXPECT_EQ(Container(0), nullptr);
  EXPECT_TRUE(Selectie().empty());
  EXPECT_FALSE(rapport_.Opgeslagen());

  // The other way round.
  TContainerObject* voet = Container(1);
  TRapportObject* datum = voet->Objecten().front();
  rapport_.SelectedObjectAdd(voet);
  rapport_.SelectedObjectAdd(datum);
  vlak_->VerwijderSelectie();
  EXPECT_EQ(Container(1), nullptr);
}

TEST_F(DesignSurfaceTest, NewSetFreesASelectedContainerAndMarginLine) {
  rapport_.SelectedObjectAdd(Container(0)->Objecten().front());
  rapport_.SelectedObjectAdd(Container(0));
  rapport_.SelectedObjectAdd(Kantlijn(1));
  vlak_->HerstelHandles();
  NieuweSet();
  EXPECT_TRUE(Selectie().empty());
  vlak_->repaint();
  EXPECT_NE(Container(0), nullptr);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

TEST_F(DesignSurfaceTest, InfoDescribesTheObject) {
  auto element = [&](const char* sleutel) {
    return dynamic_cast<TOpslagElement*>(rapport_.Opslag().Zoek(sleutel));
  };
  auto* los =
      static_cast<TLosVarTabel*>(rapport_.VoegObjectToe(std::make_unique<TLosVarTabel>(&rapport_)));
  los->SetBounds(56, 400, 600, 32);
  for (const char* sleutel : {"NAAMINV", "VERSIE"}) {
    auto var = std::make_unique<TVarObject>(los);
    var->KoppelElement(element(sleutel));
    los->VoegToe(std::move(var), {0, 32});
  }
  auto* var =
      static_cast<TVarObject*>(rapport_.VoegObjectToe(std::make_unique<TVarObject>(&rapport_)));
  auto* los_var =
      static_cast<TVarObject*>(rapport_.VoegObjectToe(std::make_unique<TVarObject>(&rapport_)));
  var->KoppelElement(element("VERSIE"));
  auto* sys = rapport_.VoegObjectToe(std::make_unique<TSysDataObject>(&rapport_));
  // Cells: bound, on a key the store lacks, and on a row the table does not have.
  auto cel = [&](const char* kolom, int rij) {
    auto* c = static_cast<TTabVarObject*>(
        rapport_.VoegObjectToe(std::make_unique<TTabVarObject>(&rapport_)));
    c->KoppelCel("TABVOEVOER", kolom, rij);
    return c;
  };
  auto* cel_goed = cel("TABVOEVOER.KOSTEN", 19);
  auto* cel_weg = cel("TABVOEVOER.WEG", 19);
  auto* cel_rij = cel("TABVOEVOER.KOSTEN", 99);
  TContainerObject* kop = Container(0);
  const std::pair<const TRapportObject*, std::optional<std::string>> rijen[] = {
      {a_, "Text"},
      {sys, "Systeemdata"},
      {kop, "KopTekst"},
      {Container(1), "VoetTekst"},
      {var, "Losse Variabele VERSIE"},
      {los, "Losse Variabelen Tabel:  NAAMINV,  VERSIE"},
      {kop->Objecten().front(), "Nog geen Informatie beschikbaar"},  // the logo
      {los_var, std::nullopt},                                       // bound to nothing
      {cel_goed, "Variabele Uit Tabel TABVOEVOER.KOSTEN"},
      {cel_weg, std::nullopt},
      {cel_rij, std::nullopt},
  };
  for (const auto& [object, tekst] : rijen)
    EXPECT_EQ(ObjectInfo(*object, rapport_.Opslag()), tekst);
}

}  // namespace
}  // namespace report
