// The help window: the question's or the page's help, its choice between them and its height.
#include "input/ui/lx_frm_help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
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

TEST_F(VensterTest, HelpLinesBecomeParagraphsWithRoomAround) {
  TlxFrmHelp& h = *w_->FrmHelp;
  h.RbVraag->setChecked(true);
  h.ToonToelichting(Q(4));
  // The hand-broken lines of one paragraph are one line to the window, which wraps them itself.
  EXPECT_EQ(h.MemHelp->toPlainText(),
            QStringLiteral("De prijs zonder btw, voor een kilo voer zoals het uit de fabriek komt."
                           "\n\nKortingen tellen niet mee."));
  h.show();
  QApplication::processEvents();
  const QRect raam = h.rect();
  for (QWidget* w : {static_cast<QWidget*>(h.RbVraag), static_cast<QWidget*>(h.RbVragenblok),
                     static_cast<QWidget*>(h.BtnSluiten)}) {
    const QRect g = w->geometry();
    EXPECT_GE(g.left() - raam.left(), 4) << w->objectName().toStdString();
    EXPECT_GE(raam.right() - g.right(), 4);
    EXPECT_GE(raam.bottom() - g.bottom(), 4);
  }
  EXPECT_GT(h.MemHelp->document()->documentMargin(), 2);
  h.close();
}

TEST(HelpAlineas, JoinsTheLinesOfAParagraph) {
  struct Geval {
    QStringList regels;
    QStringList alineas;
  };
  const Geval gevallen[] = {
      // A line going on with a small letter after one that ends no sentence.
      {{"Met voeding volgt de mestduur uit het eindgewicht, of het eindgewicht uit de",
        "duur van de fasen (pagina Voeding algemeen)."},
       {"Met voeding volgt de mestduur uit het eindgewicht, of het eindgewicht uit de duur van "
        "de fasen (pagina Voeding algemeen)."}},
      // A capital starts a line of its own: lists and titles stay as they are.
      {{"NUKA: nuchtere kalveren.", "STARTER: opgefokte kalveren."},
       {"NUKA: nuchtere kalveren.", "STARTER: opgefokte kalveren."}},
      {{"DZM vraagprogramma versie 1.00", "Vragen voor de begroting"},
       {"DZM vraagprogramma versie 1.00", "Vragen voor de begroting"}},
      // After the end of a sentence a small letter starts anew; an empty line parts paragraphs.
      {{"Zie hieronder.", "eur: euro", "", "en verder"},
       {"Zie hieronder.", "eur: euro", "", "en verder"}},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(HelpAlineas(g.regels), g.alineas) << g.regels.join('|').toStdString();
}

}  // namespace
}  // namespace input
