// The question grid as drawn: the end row.
#include "input/ui/lx_vraag_grid.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include "venster_fixture.h"

namespace {

using inputtest::VensterTest;

TEST_F(VensterTest, EndRowShowsEindeInvoerThreeTimes) {
  Naar(10);
  Toets(Qt::Key_Return);
  const int end = w_->Grid().RowCount() - 1;
  ASSERT_EQ(Rij(end).object, nullptr);
  w_->GrdVragen->viewport()->repaint();
  const QImage image = w_->GrdVragen->viewport()->grab().toImage();
  const QRect cel = w_->GrdVragen->CelRect(1, end);
  ASSERT_GT(cel.bottom(), 0);
  ASSERT_LT(cel.bottom(), image.height());
  const QColor tekst = TVraagGridWidget::InactiveCaptionText();
  const QColor vlak = TVraagGridWidget::InactiveCaption();
  const int w = cel.width();
  // Text in each third, starting at 3, w/3 and 2w/3.
  for (int deel = 0; deel < 3; ++deel) {
    const int van = cel.left() + (deel == 0 ? 3 : deel * w / 3);
    int n = 0;
    for (int x = van; x < van + 60; ++x) {
      for (int y = cel.top(); y < cel.bottom(); ++y) n += image.pixelColor(x, y) == tekst;
    }
    EXPECT_GT(n, 10) << "deel " << deel;
  }
  EXPECT_EQ(image.pixelColor(cel.left() + w / 3 - 2, cel.bottom() - 1), vlak);
}

}  // namespace
