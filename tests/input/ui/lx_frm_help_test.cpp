// The help window: the question's or the page's help, its choice between them and its height.
#include "input/ui/lx_frm_help.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>

#include "venster_fixture.h"

namespace input {
namespace {

using test::VensterTest;

TEST_F(VensterTest, HelpWindowHeightsAndRadioButtons) {
  TlxFrmHelp& h = *w_->FrmHelp;
  const int gemaakt = TlxFrmHelp(nullptr).height();
  // A question without help on a page with help.
  h.ToonToelichting(Q(2));
  EXPECT_EQ(h.MemHelp->toPlainText(), QStringLiteral("Geen toelichting beschikbaar"));
  EXPECT_FALSE(h.RbVraag->isEnabled());
  EXPECT_TRUE(h.RbVragenblok->isEnabled());
  EXPECT_EQ(h.height(), gemaakt);  // a short help keeps the height the window was made with
  h.RbVragenblok->click();
  EXPECT_EQ(h.MemHelp->toPlainText(), QStringLiteral("Algemene gegevens van het bedrijf"));
  EXPECT_EQ(h.windowTitle(), QStringLiteral("Toelichting bij pagina Algemeen"));
  // Twelve lines: the window grows for them, within the screen.
  h.RbVraag->setChecked(true);
  h.ToonToelichting(Q(10));
  EXPECT_EQ(h.windowTitle(), QStringLiteral("Toelichting bij vraag 10"));
  EXPECT_EQ(h.MemHelp->document()->blockCount(), 12);
  EXPECT_GT(h.height(), gemaakt);
  EXPECT_LE(h.height(), QGuiApplication::primaryScreen()->availableGeometry().height());
  EXPECT_FALSE(h.RbVragenblok->isEnabled());
}

}  // namespace
}  // namespace input
