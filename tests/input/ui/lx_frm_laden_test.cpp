// The loading window.
#include "input/ui/lx_frm_laden.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace input {
namespace {

// Drives the loading window by calling its timer handler directly, so sixty ticks pass without
// waiting for the 250 ms interval. Each tick must either add one dot or start the line over, and
// the line has to stay left of the right edge of the text above. Showing the window must start the
// timer and hiding it must stop it.
TEST(LadenTest, DotsGrowUpToTheEdgeOfTheTextAbove) {
  TlxFrmLaden laden;
  laden.show();
  EXPECT_EQ(laden.LblBoven->text(), QStringLiteral("Bezig met het laden van de vragen."));
  const QRect boven = laden.LblBoven->geometry();
  EXPECT_LE(std::abs(boven.center().x() - laden.rect().center().x()), 1);
  EXPECT_EQ(laden.Tmr->interval(), 250);
  EXPECT_TRUE(laden.Tmr->isActive());

  const int rand = boven.x() + boven.width();
  int langste = 0;
  bool opnieuw = false;
  for (int i = 0; i < 60; ++i) {
    const int voor = laden.LblGeduld->text().size();
    laden.TmrTimer();
    const QString text = laden.LblGeduld->text();
    const QRect g = laden.LblGeduld->geometry();
    EXPECT_LT(g.x() + g.width(), rand) << text.toStdString();
    if (text == QStringLiteral("Even geduld")) {
      opnieuw = true;
      // The bare text has 11 characters, so a restart must follow a line that already had a dot.
      EXPECT_GT(voor, 11);
    } else {
      EXPECT_EQ(text.size(), voor + 2);
      EXPECT_TRUE(text.endsWith(QStringLiteral(" .")));
    }
    langste = std::max<int>(langste, text.size());
  }
  EXPECT_TRUE(opnieuw);
  // Passing 15 takes three dots: 11 + 3 * 2 = 17.
  EXPECT_GT(langste, 15);
  laden.hide();
  EXPECT_FALSE(laden.Tmr->isActive());

  // A caller's own line and width.
  laden.LblBoven->setText(QStringLiteral("Verwerken invoer set \"plan\" (1 van 12)"));
  laden.setWindowTitle(QStringLiteral("OVAR Vendel"));
  laden.resize(laden.LblBoven->fontMetrics().horizontalAdvance(laden.LblBoven->text()) + 50,
               laden.height());
  laden.show();
  EXPECT_LE(std::abs(laden.LblBoven->geometry().center().x() - laden.rect().center().x()), 1);
  EXPECT_GE(laden.LblBoven->x(), 20);
}

}  // namespace
}  // namespace input
