// The alternative dialog: the basis answers beside the alternative's, editing them, the columns
// that hold their texts, and the step of its spin editor.
#include "input/ui/lx_frm_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "alt_fixture.h"
#include "base/forms/spin_edit.h"
#include "base/rtl/messages.h"
#include "input/ui/lx_alt.h"

namespace input {
namespace {

using test::AltTest;
using test::kRente;

TEST(SpinStapTest, DecimalsAndIncrementFollowTheSpan) {
  struct Geval {
    double min, max;
    int decimals;
    double increment;
  };
  const Geval gevallen[] = {
      {0, 0, 2, 0.01},      // span 1: no step
      {0, 0.5, 1, 0.1},     // 1.5
      {0.5, 10, 0, 1},      // 10.5
      {0, 20, 0, 1},        // 21
      {100, 2000, 0, 100},  // 1901
      {0, 99999, 0, 1000},  // 100000
  };
  for (const Geval& g : gevallen) {
    const TSpinStap s = SpinStap(g.min, g.max);
    EXPECT_EQ(s.decimals, g.decimals) << g.min << ".." << g.max;
    EXPECT_DOUBLE_EQ(s.increment, g.increment) << g.min << ".." << g.max;
  }
}

TEST_F(AltTest, DialogShowsBasisAndAlternative) {
  Laad();
  w_->DlgOpslaan.FileName = dir_.Dir() + "plan1.dat";
  TlxFrmDialog& d = *w_->FrmDialog;
  TAlt& a = *w_->AltLijst()[0];
  d.Vul("Meer plaatsen", &a, list_, &w_->AltAntwoorden(), w_->DlgOpslaan.FileName);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Meer plaatsen"));
  ASSERT_EQ(d.GrdVragen->rowCount(), 2);
  EXPECT_EQ(d.GrdVragen->horizontalHeaderItem(1)->text(), QStringLiteral("PLAN1"));
  EXPECT_EQ(d.GrdVragen->horizontalHeaderItem(2)->text(), QStringLiteral("Alternatief"));
  EXPECT_EQ(d.Cel(1, 0), "Aantal plaatsen");
  EXPECT_EQ(d.Cel(1, 1), "500");
  EXPECT_EQ(d.Cel(1, 2), "800");
  // "@9 " is the display answer of question 9, the currency.
  EXPECT_EQ(d.Cel(2, 0), "Plaatsen bij eur valuta");
  EXPECT_EQ(d.Cel(2, 2), "info");
  d.Toon();
  EXPECT_EQ(d.HuidigeRij(), 1);
  EXPECT_TRUE(d.EdtFloat->isVisibleTo(&d));
  EXPECT_EQ(d.EdtFloat->Decimals(), 0);
  EXPECT_DOUBLE_EQ(d.EdtFloat->Increment(), 100);
  EXPECT_EQ(d.Info(2), "800");

  // Typing alone takes nothing; the value checked (by a click on a cell, Enter or OK) writes
  // the cell and works out the info row again; the basis answer stays.
  d.EdtFloat->setText(QStringLiteral("1500"));
  EXPECT_EQ(d.Cel(1, 2), "800");
  EXPECT_EQ(d.Info(2), "800");
  emit d.GrdVragen->cellClicked(0, 2);
  EXPECT_EQ(d.Cel(1, 2), "1500");
  EXPECT_EQ(d.Info(2), "1500");
  EXPECT_EQ(list_->VraagByNr(a.vragen[0]->vraag)->GetAntwText(), "800");

  // OK stores it, marks the set as new and the alternative as holding values.
  w_->SetNieuweSet(false);
  d.BtnOKClick();
  EXPECT_EQ(d.result(), 1);
  EXPECT_EQ(a.vragen[0]->value, "1500");
  EXPECT_TRUE(a.heeft_waarden);
  EXPECT_TRUE(w_->NieuweSet());
  EXPECT_TRUE(d.Vragen().empty());
}

TEST_F(AltTest, DialogColumnsHoldTheirHeadingsAndValues) {
  Laad();
  TlxFrmDialog& d = *w_->FrmDialog;
  TAlt& a = *w_->AltLijst()[0];
  const QTableWidget& g = *d.GrdVragen;
  d.Vul("Meer plaatsen", &a, list_, &w_->AltAntwoorden(), dir_.Dir() + "p.dat");
  const int vraagkolom = g.columnWidth(0);
  d.Vul("Meer plaatsen", &a, list_, &w_->AltAntwoorden(),
        dir_.Dir() + "nuka_rantsoen_met_een_lange_naam.dat");
  d.show();
  QApplication::processEvents();
  const QFontMetrics kop(g.horizontalHeader()->font());
  for (int col = 1; col < 3; ++col)
    EXPECT_GT(g.columnWidth(col), kop.horizontalAdvance(g.horizontalHeaderItem(col)->text()))
        << col;
  EXPECT_EQ(g.columnWidth(0), vraagkolom);  // the set's long name widens its own column only
  // The questions' captions are shown whole.
  for (int row = 0; row < g.rowCount(); ++row) {
    const QTableWidgetItem* item = g.item(row, 0);
    ASSERT_NE(item, nullptr) << row;
    EXPECT_LE(QFontMetrics(item->font()).horizontalAdvance(item->text()), g.columnWidth(0)) << row;
  }
  // Every row and column in view: no scroll bars, the window as wide as the grid.
  EXPECT_FALSE(g.verticalScrollBar()->isVisible());
  EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
  EXPECT_GE(g.viewport()->width(), g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2));
  EXPECT_GE(g.viewport()->height(), g.rowCount() * g.rowHeight(0));
  EXPECT_GE(d.width(), g.x() + g.width());
  EXPECT_GE(d.BtnAnnuleren->geometry().right(), g.geometry().right() - 10);  // under its right edge
  d.close();
}

TEST_F(AltTest, DialogEqualToTheBasisChangesNothing) {
  Laad();
  // The alternative's value equals the basis answer.
  list_->VraagByNr(kRente)->SetAntwText("8");
  TlxFrmDialog& d = *w_->FrmDialog;
  TAlt& c = *w_->AltLijst()[2];
  d.Vul("Andere rente", &c, list_, &w_->AltAntwoorden(), "");
  ASSERT_EQ(d.GrdVragen->rowCount(), 2);
  // "Valuta|ECO 5": the alternative shows eur beside the basis eur.
  EXPECT_EQ(d.Cel(2, 1), "eur");
  d.Toon();
  d.BtnOKClick();
  ASSERT_EQ(berichten_->Records().size(), 1u);
  EXPECT_EQ(berichten_->Records()[0].request.text, "Alternatief en basisset zijn gelijk!");
  EXPECT_FALSE(c.heeft_waarden);
  EXPECT_TRUE(c.vragen[0]->value.empty());
  // With AutoRun the dialog says nothing.
  d.AutoRun = true;
  d.BtnOKClick();
  EXPECT_EQ(berichten_->Records().size(), 1u);

  // The choice editor lists the answers without "leeg"; a value "leeg" shows empty.
  c.vragen[1]->value = "leeg";
  d.Vul("Andere rente", &c, list_, &w_->AltAntwoorden(), "");
  EXPECT_EQ(d.Cel(2, 2), "");
  d.PlaatsEditor(2);
  EXPECT_EQ(d.CbxAlpha->count(), 2);
  EXPECT_EQ(d.CbxAlpha->currentText(), QStringLiteral("eur"));
  d.CbxAlpha->setCurrentIndex(1);
  EXPECT_EQ(d.Cel(2, 2), "gld");
}

TEST_F(AltTest, ANumberOutsideItsRangesIsRefusedAndTheEditorKeepsIt) {
  Laad();
  TlxFrmDialog& d = *w_->FrmDialog;
  TAlt& c = *w_->AltLijst()[2];  // row 1: Rente 0-20; row 2: Valuta
  d.Vul("Andere rente", &c, list_, &w_->AltAntwoorden(), "");
  d.Toon();
  ASSERT_EQ(d.HuidigeRij(), 1);
  const std::string cel = d.Cel(1, 2);
  // 25 typed: the 2 was inside the range, the 5 takes it out.
  d.EdtFloat->setText(QStringLiteral("2"));
  d.EdtFloat->setText(QStringLiteral("25"));
  // Neither Enter, OK nor another row takes it, nor the 2 typed on the way; the editor keeps
  // the text.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d.EdtFloat, &enter);
  d.BtnOKClick();
  emit d.GrdVragen->cellClicked(1, 2);
  EXPECT_EQ(d.Cel(1, 2), cel);
  EXPECT_NE(d.result(), 1);
  EXPECT_EQ(d.Vragen().size(), 2u);  // still open
  EXPECT_EQ(d.HuidigeRij(), 1);
  EXPECT_FALSE(d.EdtFloat->isHidden());
  EXPECT_EQ(d.EdtFloat->text(), QStringLiteral("25"));
  EXPECT_TRUE(c.vragen[0]->value.empty());
  EXPECT_FALSE(c.heeft_waarden);
  EXPECT_TRUE(berichten_->Records().empty());

  // A value inside: a click on the second row edits that row, and OK stores both.
  d.EdtFloat->setText(QStringLiteral("12"));
  emit d.GrdVragen->cellClicked(1, 2);
  EXPECT_EQ(d.HuidigeRij(), 2);
  d.CbxAlpha->setCurrentIndex(d.CbxAlpha->findText(QStringLiteral("gld")));
  d.BtnOKClick();
  EXPECT_EQ(d.result(), 1);
  EXPECT_EQ(c.vragen[0]->value, "12");
  EXPECT_EQ(c.vragen[1]->value, "gld");
}

}  // namespace
}  // namespace input
