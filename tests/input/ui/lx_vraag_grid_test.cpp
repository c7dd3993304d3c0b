// The question grid as drawn: the end row.
#include "input/ui/lx_vraag_grid.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include "venster_fixture.h"

namespace input {
namespace {

using test::VensterTest;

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
  // The text in each third of the cell, from near the third's left edge and clear of the next,
  // on the caption colour.
  const int derde = cel.width() / 3;
  for (int deel = 0; deel < 3; ++deel) {
    SCOPED_TRACE(deel);
    const int van = cel.left() + deel * derde;
    int n = 0, achtergrond = 0, eerste = -1, laatste = -1;
    for (int x = van; x < van + derde; ++x) {
      for (int y = cel.top(); y < cel.bottom(); ++y) {
        const QColor c = image.pixelColor(x, y);
        achtergrond += c == vlak;
        if (c != tekst) continue;
        ++n;
        if (eerste < 0) eerste = x;
        laatste = x;
      }
    }
    EXPECT_GT(n, 10);
    EXPECT_LT(eerste, van + derde / 4);
    EXPECT_LT(laatste, van + derde - 1);
    EXPECT_GT(achtergrond, derde * cel.height() / 2);
  }
}

}  // namespace
}  // namespace input
