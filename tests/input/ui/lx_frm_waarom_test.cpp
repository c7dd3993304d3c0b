// The why window: the questions whose answers make a question asked, or that it is always asked.
#include "input/ui/lx_frm_waarom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>
#include <vector>

#include "venster_fixture.h"

namespace input {
namespace {

using test::VensterTest;

TEST_F(VensterTest, WhyWindowRows) {
  TlxFrmWaarom& why = *w_->FrmWaarom;
  Naar(2);
  w_->cbxAlpha->setCurrentIndex(1);
  emit w_->cbxAlpha->activated(1);
  Toets(Qt::Key_Return);
  ASSERT_EQ(Huidig(), 3);
  why.ToonWaarom(Q(3));
  EXPECT_EQ(why.windowTitle(), QStringLiteral("Waarom wordt vraag 3 gesteld."));
  ASSERT_EQ(why.Grd1->rowCount(), 2);
  ASSERT_EQ(why.Grd1->columnCount(), 4);
  const char* kop[] = {"Blok", "Nummer", "Vraagtekst", "Antwoord"};
  const char* rij[] = {"Algemeen", "2", "Soort kalveren", "blank"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(why.Grd1->item(0, c)->text().toStdString(), kop[c]);
    EXPECT_EQ(why.Grd1->item(1, c)->text().toStdString(), rij[c]);
  }
  // Every row in view, with less than a row to spare.
  const auto rijen = [&why] {
    int hoog = 0;
    for (int r = 0; r < why.Grd1->rowCount(); ++r) hoog += why.Grd1->rowHeight(r);
    return hoog;
  };
  why.show();
  QApplication::processEvents();
  EXPECT_GE(why.Grd1->viewport()->height(), rijen());
  EXPECT_LT(why.Grd1->viewport()->height(), rijen() + why.Grd1->rowHeight(0));
  // Every text whole in its column, every row in view without a scroll bar.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 2; ++r) {
      const QString tekst = why.Grd1->item(r, c)->text();
      EXPECT_GE(why.Grd1->columnWidth(c), why.Grd1->fontMetrics().horizontalAdvance(tekst) + 6)
          << tekst.toStdString();
    }
  }
  EXPECT_FALSE(why.Grd1->verticalScrollBar()->isVisible());
  int kolommen = 0;
  for (int c = 0; c < 4; ++c) kolommen += why.Grd1->columnWidth(c);
  EXPECT_GE(why.Grd1->viewport()->width(), kolommen);
  EXPECT_TRUE(why.rect().contains(why.Grd1->geometry()));
  const int tweeRijen = why.Grd1->height();
  std::vector<int> breedtes;
  for (int c = 0; c < 4; ++c) breedtes.push_back(why.Grd1->columnWidth(c));
  EXPECT_EQ(why.RijVraag(1), Q(2));
  EXPECT_EQ(why.RijVraag(0), nullptr);

  // A block without tests: always asked, in one cell.
  Naar(4);
  why.ToonWaarom(Q(4));
  EXPECT_EQ(why.windowTitle(), QStringLiteral("Waarom wordt vraag 4 gesteld."));
  ASSERT_EQ(why.Grd1->columnCount(), 1);
  EXPECT_EQ(why.Grd1->item(0, 0)->text(), QStringLiteral("Deze vraag wordt altijd gesteld."));
  QApplication::processEvents();
  EXPECT_GE(why.Grd1->viewport()->height(), rijen());
  EXPECT_LT(why.Grd1->height(), tweeRijen);
  EXPECT_GE(why.Grd1->columnWidth(0),
            why.Grd1->fontMetrics().horizontalAdvance(why.Grd1->item(0, 0)->text()));
  // The four widths come back.
  why.ToonWaarom(Q(3));
  ASSERT_EQ(why.Grd1->columnCount(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(why.Grd1->columnWidth(c), breedtes[c]) << c;
  why.close();
}

}  // namespace
}  // namespace input
