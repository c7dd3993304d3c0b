// The help window: the question's or the page's help, its choice between them and its height.
#include "input/ui/lx_frm_help.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>

#include "venster_fixture.h"

namespace {

using inputtest::VensterTest;

TEST_F(VensterTest, HelpWindowHeightsAndRadioButtons) {
  TlxFrmHelp& h = *w_->FrmHelp;
  // A question without help on a page with help.
  h.ToonToelichting(Q(2));
  EXPECT_EQ(h.MemHelp->toPlainText(), QStringLiteral("Geen toelichting beschikbaar"));
  EXPECT_FALSE(h.RbVraag->isEnabled());
  EXPECT_TRUE(h.RbVragenblok->isEnabled());
  EXPECT_EQ(h.height(), 186);
  h.RbVragenblok->click();
  EXPECT_EQ(h.MemHelp->toPlainText(), QStringLiteral("Algemene gegevens van het bedrijf"));
  EXPECT_EQ(h.windowTitle(), QStringLiteral("Toelichting bij pagina Algemeen"));
  // Twelve lines: 12 x 13 + 104.
  h.RbVraag->setChecked(true);
  h.ToonToelichting(Q(10));
  EXPECT_EQ(h.windowTitle(), QStringLiteral("Toelichting bij vraag 10"));
  EXPECT_EQ(h.MemHelp->document()->blockCount(), 12);
  EXPECT_EQ(h.height(), 260);
  EXPECT_FALSE(h.RbVragenblok->isEnabled());
}

}  // namespace
