// The progress window on Qt.
#include "model/ui/rekenvenster_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "model/calc/rekenvenster.h"

namespace {

// Finds the window by object name, visible or not, and gives null when none exists.
QWidget* Window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "FrmRekenVenster") return w;
  return nullptr;
}

// Holds only when the tests run on Qt's offscreen platform.
TEST(RekenVensterQt, OffscreenIsNoDisplay) { EXPECT_FALSE(dzm::ToontVensters()); }

TEST(RekenVensterQt, ShowsTheWindowState) {
  // Constructing the state object already creates the window, still hidden.
  dzm::TFrmRekenVenster v(dzm::MaakQtWeergave());
  QWidget* w = Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Rekenen");
  EXPECT_EQ(w->size(), QSize(472, 453));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w->isVisible());

  v.ZetNaamVersie("STALWAAK ZUVUZOVIDODE", "DZM 2010.02  - 17 juni 2011");
  // A single byte E9 is é in Latin-1 but not valid UTF-8, so the window has to convert the text.
  v.ZetNaamInv("proef\xE9");
  v.ZetZichtbaar(true);
  v.Meld("een");
  v.MeldFout("twee");
  v.ZetVoortgang(40);
  v.ZetKnop(true, "Annuleer");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>("LblNaam")->text(), "STALWAAK ZUVUZOVIDODE");
  EXPECT_EQ(w->findChild<QLabel*>("LblNaamInv")->text(), QString::fromUtf8("proefé"));
  auto* lst = w->findChild<QListWidget*>("LstVoortgang");
  ASSERT_EQ(lst->count(), 2);
  // The newest line becomes the current one: row 1 of 2, with errors in the same list as ordinary
  // messages.
  EXPECT_EQ(lst->currentRow(), 1);
  EXPECT_EQ(w->findChild<QProgressBar*>("Voortgang")->value(), 40);

  auto* knop = w->findChild<QPushButton*>("BtnSluiten");
  EXPECT_TRUE(knop->isVisible());
  EXPECT_EQ(knop->text(), "Annuleer");
  knop->click();
  EXPECT_TRUE(v.Afgebroken);

  // The window closes only while the run waits for it.
  v.Wachten = false;
  // A close event starts out accepted, so a false here means the window refused it. sendEvent
  // delivers directly, which lets the outcome be read on the next line.
  QCloseEvent weigeren;
  QApplication::sendEvent(w, &weigeren);
  EXPECT_FALSE(weigeren.isAccepted());
  v.Wachten = true;
  QCloseEvent toestaan;
  QApplication::sendEvent(w, &toestaan);
  EXPECT_TRUE(toestaan.isAccepted());
  // Accepting the close also ends the waiting.
  EXPECT_FALSE(v.Wachten);

  v.WisVoortgang();
  EXPECT_EQ(lst->count(), 0);
}

TEST(RekenVensterQt, ReleasingTheWindowRemovesIt) {
  { dzm::TFrmRekenVenster v(dzm::MaakQtWeergave()); }
  // No event loop runs in between, so a window left to deleteLater would still be found here.
  EXPECT_EQ(Window(), nullptr);
}

}  // namespace
