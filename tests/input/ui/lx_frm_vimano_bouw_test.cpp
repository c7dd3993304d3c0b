// The input window as it is made: title, size, menus, tool bar and grid columns, the recent files
// in its file menu, and the window inside a parent.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/forms/spin_edit.h"
#include "base/rtl/messages.h"
#include "input/ui/lx_filehist.h"
#include "input/ui/lx_frm_vimano.h"
#include "input/ui/lx_timer_speed_button.h"
#include "support/test_util.h"
#include "venster_fixture.h"

namespace input {
namespace {

using test::VensterTest;

TEST_F(VensterTest, MadeAsTheInputWindow) {
  EXPECT_EQ(w_->windowTitle(), QStringLiteral("invoer"));
  EXPECT_LE(w_->width(), 800);
  EXPECT_LE(w_->height(), 600);
  EXPECT_EQ(w_->BottomDockPanel->height(), 0);
  EXPECT_FALSE(w_->MitAfsluiten->isVisible());
  EXPECT_FALSE(w_->BtnMaakJob->isVisible());
  EXPECT_EQ(w_->MitBestand->actions().at(4)->isSeparator(), true);
  EXPECT_EQ(w_->MitStandaard->shortcut(), QKeySequence(Qt::Key_Insert));
  EXPECT_EQ(w_->MitVToelichting->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(w_->BtnVVol->toolTip(), QStringLiteral("Volgende vraag"));
  EXPECT_EQ(w_->CbxPagina->toolTip(), QStringLiteral("Kies een andere pagina"));
  EXPECT_EQ(w_->DlgOpenen.PagVrValuta, "ALG 6");
  // Without question numbers their column is gone: the text and the answer share the grid, the
  // text the wider.
  const std::array<int, 3> zonder = w_->Grid().col_widths;
  EXPECT_EQ(zonder[0], 0);
  EXPECT_GT(zonder[1], zonder[2]);
  EXPECT_GT(zonder[2], 0);
  // With numbers their column takes its room from the other two; the grid keeps its width.
  w_->SetKolomBreedte(true);
  const std::array<int, 3> met = w_->Grid().col_widths;
  EXPECT_GT(met[0], 0);
  EXPECT_LT(met[0], met[2]);
  EXPECT_LT(met[1], zonder[1]);
  EXPECT_LT(met[2], zonder[2]);
  EXPECT_GT(met[1], met[2]);
  EXPECT_EQ(met[0] + met[1] + met[2], zonder[0] + zonder[1] + zonder[2]);
}

TEST_F(VensterTest, ANarrowWindowKeepsItsButtonsApartAndItsAnswersInView) {
  Naar(3);  // an integer: the spin edit with its buttons
  for (const bool nummers : {false, true}) {
    w_->SetKolomBreedte(nummers);
    for (const int breedte : {800, 700, 600, 300}) {
      SCOPED_TRACE(std::to_string(breedte) + (nummers ? " with numbers" : ""));
      w_->resize(breedte, 600);
      QApplication::processEvents();
      EXPECT_GE(w_->width(), std::min(breedte, 800));
      EXPECT_LE(w_->width(), std::max(breedte, w_->minimumWidth()));
      // The tool bar: nothing lies over anything else, all of it within the bar.
      std::vector<QWidget*> balk;
      for (QWidget* c : w_->PnlSpeedbar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) balk.push_back(c);
      ASSERT_GT(balk.size(), 10u);
      for (size_t i = 0; i < balk.size(); ++i) {
        EXPECT_TRUE(w_->PnlSpeedbar->rect().contains(balk[i]->geometry()))
            << balk[i]->objectName().toStdString();
        for (size_t j = i + 1; j < balk.size(); ++j)
          EXPECT_FALSE(balk[i]->geometry().intersects(balk[j]->geometry()))
              << balk[i]->objectName().toStdString() << " " << balk[j]->objectName().toStdString();
      }
      EXPECT_GE(w_->CbxPagina->width(), 150);
      // The grid: the answer column within the grid's view, at least its minimum wide, and the
      // editor on it with its buttons in view.
      const std::array<int, 3> k = w_->Grid().col_widths;
      const int ruimte = w_->GrdVragen->viewport()->width();
      EXPECT_LE(k[0] + k[1] + k[2] + 2, ruimte);
      EXPECT_GE(k[2], 160);
      if (breedte >= 800) {
        EXPECT_EQ(k[2], nummers ? 225 : 280);
      }
      ASSERT_TRUE(w_->EdtSpin->isVisible());
      EXPECT_LE(w_->EdtSpin->geometry().right(), w_->GrdVragen->geometry().left() + ruimte + 2);
    }
  }
}

TEST_F(VensterTest, RecentFilesGoBetweenTheMenusSeparators) {
  const std::string set = dir_.Dir() + "Mijn Set.dat";
  testutil::WriteBytes(set, "*EOD\r\n");
  w_->FhmBestandHistorie->VoegBestandToe(set);
  const QList<QAction*> items = w_->MitBestand->actions();
  EXPECT_TRUE(items.at(4)->isSeparator());
  EXPECT_EQ(items.at(5)->text(), QStringLiteral("&1 mijn set.dat"));
  EXPECT_TRUE(items.at(6)->isSeparator());
  w_->close();
  // The entry keeps its letter case: it loads again and still names the file.
  TlxFrmVimano ander;
  ASSERT_EQ(ander.FhmBestandHistorie->Count(), 1);
  EXPECT_EQ(ander.FhmBestandHistorie->Bestanden().at(0), set);
}

TEST(VensterInOuder, FillsItsParentWithoutBorder) {
  rtl::TScopedMessages messages(std::make_unique<rtl::TScriptedMessageService>());
  QWidget ouder;
  ouder.resize(640, 480);
  auto* w = new TlxFrmVimano(&ouder);
  ouder.show();
  w->show();
  QApplication::processEvents();
  EXPECT_FALSE(w->isWindow());
  EXPECT_EQ(w->geometry(), ouder.rect());
}

}  // namespace
}  // namespace input
