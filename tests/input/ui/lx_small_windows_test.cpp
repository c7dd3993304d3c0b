// The loading window and the batch window.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "input/ui/lx_frm_auto_vimano.h"
#include "input/ui/lx_frm_laden.h"

namespace input {
namespace {

// Drives the loading window and the batch window directly and reads their public widgets. The
// first test calls the tick handler by hand to grow a dotted text to its limit and back, then
// shows the window again with another line and width. The second passes lines through the batch
// list and ends its dialog with the cancel button.
TEST(LadenTest, DotsGrowUpToTheEdgeOfTheTextAbove) {
  TlxFrmLaden laden;
  laden.show();
  EXPECT_EQ(laden.LblBoven->text(), QStringLiteral("Bezig met het laden van de vragen."));
  const QRect boven = laden.LblBoven->geometry();
  EXPECT_LE(std::abs(boven.center().x() - laden.rect().center().x()), 1);
  EXPECT_EQ(laden.Tmr->interval(), 250);
  EXPECT_TRUE(laden.Tmr->isActive());

  // One past the last pixel of the upper label, since a QRect's right() is x plus width minus one.
  const int rand = boven.x() + boven.width();
  int langste = 0;
  bool opnieuw = false;
  for (int i = 0; i < 60; ++i) {
    const int voor = laden.LblGeduld->text().size();
    // Called directly, so 60 ticks need no 15 seconds of waiting at 250 ms each.
    laden.TmrTimer();
    const QString text = laden.LblGeduld->text();
    const QRect g = laden.LblGeduld->geometry();
    EXPECT_LT(g.x() + g.width(), rand) << text.toStdString();
    if (text == QStringLiteral("Even geduld")) {
      opnieuw = true;
      // The bare text has 11 characters, so a restart must follow at least one added dot.
      EXPECT_GT(voor, 11);
    } else {
      EXPECT_EQ(text.size(), voor + 2);
      EXPECT_TRUE(text.endsWith(QStringLiteral(" .")));
    }
    langste = std::max<int>(langste, text.size());
  }
  EXPECT_TRUE(opnieuw);
  // Lengths run 11, 13, 15, 17, so this demands at least three dots before the text starts over.
  EXPECT_GT(langste, 15);
  laden.hide();
  EXPECT_FALSE(laden.Tmr->isActive());

  // A caller's own line and width.
  laden.LblBoven->setText(QStringLiteral("Verwerken invoer set \"plan\" (1 van 12)"));
  laden.setWindowTitle(QStringLiteral("OVAR Vendel"));
  // The extra 50 pixels leave about 25 on each side of the centred line, which the lower bound of
  // 20 below relies on.
  laden.resize(laden.LblBoven->fontMetrics().horizontalAdvance(laden.LblBoven->text()) + 50,
               laden.height());
  laden.show();
  EXPECT_LE(std::abs(laden.LblBoven->geometry().center().x() - laden.rect().center().x()), 1);
  EXPECT_GE(laden.LblBoven->x(), 20);
}

TEST(AutoVimanoTest, LinesInAFixedPitchFont) {
  TlxFrmAutoVimano w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Auto-Vimano"));
  EXPECT_TRUE(QFontInfo(w.LstRegels->font()).fixedPitch());
  // Really of one width, also where the system's monospace family is not fixed pitch to Qt.
  const QFontMetrics fm(w.LstRegels->font());
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iii")),
            fm.horizontalAdvance(QStringLiteral("WWW")));
  w.VoegRegelToe("/sets/a.dat");
  // The byte E9 alone is not valid UTF-8; it must come back from the list unchanged.
  w.VoegRegelToe("ALG 2     vervangen door 'Ros\xE9'");
  EXPECT_EQ(w.Regels(),
            (std::vector<std::string>{"/sets/a.dat", "ALG 2     vervangen door 'Ros\xE9'"}));
  w.WisRegels();
  EXPECT_TRUE(w.Regels().empty());
  w.open();
  w.BtnAnnuleer->click();
  // Neither of QDialog's own codes, 0 for rejected and 1 for accepted.
  EXPECT_EQ(w.result(), 2);
  EXPECT_EQ(w.BtnAnnuleer->text(), QStringLiteral("Annuleer"));
}

}  // namespace
}  // namespace input
