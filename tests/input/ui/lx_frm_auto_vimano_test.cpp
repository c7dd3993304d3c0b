// The batch window: its lines in a font of one width and its cancel button.
#include "input/ui/lx_frm_auto_vimano.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

namespace input {
namespace {

TEST(AutoVimanoTest, LinesInAFixedPitchFont) {
  TlxFrmAutoVimano w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Auto-Vimano"));
  EXPECT_TRUE(QFontInfo(w.LstRegels->font()).fixedPitch());
  // Really of one width, also where the system's monospace family is not fixed pitch to Qt.
  const QFontMetrics fm(w.LstRegels->font());
  EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iii")),
            fm.horizontalAdvance(QStringLiteral("WWW")));
  w.VoegRegelToe("/sets/a.dat");
  w.VoegRegelToe("ALG 2     vervangen door 'Ros\xE9'");
  EXPECT_EQ(w.Regels(),
            (std::vector<std::string>{"/sets/a.dat", "ALG 2     vervangen door 'Ros\xE9'"}));
  w.WisRegels();
  EXPECT_TRUE(w.Regels().empty());
  // Lines that came while nothing showed them are there once the window shows.
  w.VoegRegelToe("/sets/b.dat");
  w.open();
  w.VoegRegelToe("XYZ 1     --> N.v.t.");
  ASSERT_EQ(w.LstRegels->count(), 2);
  EXPECT_EQ(w.LstRegels->item(0)->text(), QStringLiteral("/sets/b.dat"));
  EXPECT_EQ(w.LstRegels->item(1)->text(), QStringLiteral("XYZ 1     --> N.v.t."));
  w.BtnAnnuleer->click();
  EXPECT_EQ(w.result(), 2);
  EXPECT_EQ(w.BtnAnnuleer->text(), QStringLiteral("Annuleer"));
}

}  // namespace
}  // namespace input
