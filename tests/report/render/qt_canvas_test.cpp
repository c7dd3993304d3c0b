// The canvas on QPainter: colours, fonts, lines on their pixels, pictures.
#include "report/render/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "base/rtl/errors.h"
#include "report/engine/graphic.h"
#include "report/render/pagina_opslag.h"
#include "report/render/qt_graphic.h"
#include "support/test_util.h"

namespace report {
namespace {

// Draws lines, rectangles, texts and pictures through TQtCanvas onto small white images and checks
// the result pixel by pixel, then loads picture files through TQtGraphicLoader to see which it
// accepts and which it refuses. Single drawings go through Teken, which hands a test a new canvas
// on a 40 by 40 image and returns the image once painting has ended. Tests about what a canvas
// remembers between calls keep one painter and one canvas for the whole test and end the painter
// before they read pixels. Expected text widths and colours depend on the fonts installed, so
// texts are mostly compared with each other or by thresholds.
TEST(QtCanvas, ColoursAndFonts) {
  EXPECT_EQ(QtKleur(0x0000FF), QColor(255, 0, 0));  // $BBGGRR
  // The lowest byte is red: 0x123456 splits into blue 0x12, green 0x34 and red 0x56, which QColor
  // takes in the opposite order.
  EXPECT_EQ(QtKleur(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(QtKleur(clWindow), QColor(255, 255, 255));
  EXPECT_EQ(QtKleur(clBtnFace), QColor(0xF0, 0xF0, 0xF0));

  TFont f;
  f.name = "Arial";
  f.size = 10;
  f.style = fsBold | fsUnderline;
  const QFont q = QtFont(f);
  // Ten points at 96 pixels per inch are 10 * 96 / 72 = 13.3, kept as 13 whole pixels.
  EXPECT_EQ(q.pixelSize(), 13);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.underline());
  EXPECT_FALSE(q.italic());
  EXPECT_EQ(q.family(), "Arial");  // the stored name stays
  EXPECT_EQ(QFontInfo(q).family(), "Liberation Sans");
}

// Fills the image white and lets the test draw on it.
template <class F>
QImage Teken(F f) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TQtCanvas canvas(painter);
  f(canvas);
  // Painting ends before the image is returned; otherwise the painter would still be active on it
  // while the return value is made.
  painter.end();
  return image;
}

// Collects the pure black pixels row by row from the top, each row from the left. Expected lists
// must have that order, and a line blurred to grey would be missing from the result.
std::vector<QPoint> Zwart(const QImage& image) {
  std::vector<QPoint> p;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) p.emplace_back(x, y);
  return p;
}

TEST(QtCanvas, LinesAndRectanglesCoverThePixelsOfTheScreen) {
  // A line stops before its end point.
  auto h = Zwart(Teken([](Canvas& c) {
    c.MoveTo(2, 5);
    c.LineTo(6, 5);
  }));
  EXPECT_EQ(h, (std::vector<QPoint>{{2, 5}, {3, 5}, {4, 5}, {5, 5}}));
  auto v = Zwart(Teken([](Canvas& c) {
    c.MoveTo(3, 1);
    c.LineTo(3, 4);
  }));
  EXPECT_EQ(v, (std::vector<QPoint>{{3, 1}, {3, 2}, {3, 3}}));

  // Outline inside the rectangle, right and bottom exclusive; inside the brush.
  const QImage r = Teken([](Canvas& c) {
    c.Brush().color = 0x00FF00;
    // With right 8 and bottom 6 exclusive, the outline's last column is x = 7 and its last row y =
    // 5.
    c.Rectangle({2, 2, 8, 6});
  });
  EXPECT_EQ(r.pixel(2, 2), qRgb(0, 0, 0));
  EXPECT_EQ(r.pixel(7, 5), qRgb(0, 0, 0));
  EXPECT_EQ(r.pixel(8, 5), qRgb(255, 255, 255));
  EXPECT_EQ(r.pixel(7, 6), qRgb(255, 255, 255));
  EXPECT_EQ(r.pixel(4, 4), qRgb(0, 255, 0));

  const QImage f = Teken([](Canvas& c) {
    c.Brush().color = clBtnFace;
    c.FillRect({0, 0, 3, 3});
  });
  EXPECT_EQ(f.pixel(2, 2), qRgb(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(f.pixel(3, 3), qRgb(255, 255, 255));
}

TEST(QtCanvas, TextStaysInsideItsClipOnTheBrush) {
  const QImage t = Teken([](Canvas& c) {
    c.Brush().color = 0xC0C0C0;
    c.TextRect({0, 0, 20, 20}, 2, 2, "WWWWWWWW");
  });
  // The brush has grey value 192, so a pixel below 100 can come only from the strokes of the
  // letters.
  bool tekst = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) tekst |= qGray(t.pixel(x, y)) < 100;
  EXPECT_TRUE(tekst);
  // Eight letters W run well past x = 20, so a white column at 25 shows that the rectangle cuts
  // the text off.
  for (int y = 0; y < 40; ++y) EXPECT_EQ(t.pixel(25, y), qRgb(255, 255, 255));
  EXPECT_EQ(t.pixel(19, 19), qRgb(0xC0, 0xC0, 0xC0));
}

TEST(QtGraphicLoader, ReadsBitmapsAndRefusesMetafiles) {
  testutil::TempDir dir;
  QImage rood(4, 2, QImage::Format_RGB32);
  rood.fill(Qt::red);
  ASSERT_TRUE(rood.save(QString::fromStdString((dir / "rood.bmp").string()), "BMP"));
  TQtGraphicLoader loader;
  auto g = loader.Load((dir / "rood.bmp").string());
  EXPECT_EQ(g->Kind(), TGraphicKind::gkBitmap);
  EXPECT_EQ(g->Width(), 4);
  EXPECT_EQ(g->Height(), 2);
  // The picture of 4 by 2 is stretched to 8 by 4 and covers x 10 to 17 and y 10 to 13.
  const QImage beeld = Teken([&](Canvas& c) { c.StretchDraw({10, 10, 18, 14}, *g); });
  EXPECT_EQ(beeld.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(beeld.pixel(17, 13), qRgb(255, 0, 0));
  EXPECT_EQ(beeld.pixel(18, 14), qRgb(255, 255, 255));

  // Read again from memory, but never a picture that changed on disk.
  auto zelfde = loader.Load((dir / "rood.bmp").string());
  EXPECT_EQ(zelfde->File(), (dir / "rood.bmp").string());
  EXPECT_EQ(static_cast<const TQtGraphic&>(*zelfde).Image().pixel(0, 0), qRgb(255, 0, 0));
  // Other size and colour under the same path: a picture remembered by its path alone would still
  // be 4 wide and red.
  QImage blauw(6, 3, QImage::Format_RGB32);
  blauw.fill(Qt::blue);
  ASSERT_TRUE(blauw.save(QString::fromStdString((dir / "rood.bmp").string()), "BMP"));
  auto nieuw = loader.Load((dir / "rood.bmp").string());
  EXPECT_EQ(nieuw->Width(), 6);
  EXPECT_EQ(static_cast<const TQtGraphic&>(*nieuw).Image().pixel(0, 0), qRgb(0, 0, 255));

  testutil::WriteBytes(dir / "logo.wmf", std::string(64, '\0'));
  EXPECT_THROW(loader.Load((dir / "logo.wmf").string()), rtl::Exception);
  // Two bytes give the signature of a bitmap and nothing of its header.
  testutil::WriteBytes(dir / "kapot.bmp", "BM");
  EXPECT_THROW(loader.Load((dir / "kapot.bmp").string()), rtl::Exception);
}

// A picture whose data ends before its header says would be drawn from memory that holds
// anything: it is refused as one that cannot be read.
TEST(QtGraphicLoader, RefusesPicturesCutShort) {
  testutil::TempDir dir;
  // Takes the image by value, so filling it leaves the caller's alone, and returns the bytes of
  // the saved file for the cases below to cut.
  auto bewaar = [&](QImage beeld, const char* naam, const char* soort) {
    beeld.fill(Qt::red);
    const std::string pad = (dir / naam).string();
    EXPECT_TRUE(beeld.save(QString::fromStdString(pad), soort));
    return testutil::ReadBytes(pad);
  };
  // 240 pixels of 3 bytes make rows of 720 bytes; 120 rows and 54 bytes of headers give the 86454
  // that the messages below name.
  const std::string bmp = bewaar(QImage(240, 120, QImage::Format_RGB888), "heel.bmp", "BMP");
  const std::string ico = bewaar(QImage(32, 32, QImage::Format_ARGB32), "heel.ico", "ICO");
  QImage palet(40, 10, QImage::Format_Indexed8);
  palet.setColorCount(2);
  palet.setColor(0, qRgb(255, 0, 0));
  palet.setColor(1, qRgb(0, 0, 255));
  palet.fill(1);
  const std::string pal = (dir / "palet.bmp").string();
  ASSERT_TRUE(palet.save(QString::fromStdString(pal), "BMP"));
  const std::string acht = testutil::ReadBytes(pal);
  // Offset 28 lies 14 bytes into the info header, after the file header of 14. Without a palette
  // in the file, the cut at 60 bytes would not fall inside one.
  ASSERT_LE(static_cast<int>(acht[28]), 8);  // bits a pixel: with a palette
  // The cuts fall in different parts of a file: in the pixels, one byte before the end, inside the
  // 54 bytes of headers, in the palette that follows them, and halfway through an icon. The whole
  // files are there to show that the length check does not refuse good ones.
  const struct {
    const char* naam;
    std::string bytes;
    std::string reden;  // empty: read whole
  } gevallen[] = {
      {"heel.bmp", bmp, ""},
      {"kort.bmp", bmp.substr(0, 300), "(300 van 86454 bytes)"},
      {"byte.bmp", bmp.substr(0, bmp.size() - 1), "(86453 van 86454 bytes)"},
      {"kop.bmp", bmp.substr(0, 40), "(40 van 54 bytes)"},
      {"palet.bmp", acht, ""},
      {"palet_kort.bmp", acht.substr(0, 60), "(60 van " + std::to_string(acht.size()) + " bytes)"},
      {"heel.ico", ico, ""},
      {"kort.ico", ico.substr(0, ico.size() / 2),
       "(" + std::to_string(ico.size() / 2) + " van " + std::to_string(ico.size()) + " bytes)"},
  };
  TQtGraphicLoader loader;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string pad = (dir / g.naam).string();
    testutil::WriteBytes(pad, g.bytes);
    if (g.reden.empty()) {
      EXPECT_NO_THROW(loader.Load(pad));
      continue;
    }
    // Caught by hand because the text of the message counts too; a load that raises nothing is
    // reported by the ADD_FAILURE.
    try {
      loader.Load(pad);
      ADD_FAILURE() << "read";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), "Afbeelding " + pad +
                                 " kan niet gelezen worden: het bestand is korter dan zijn kop "
                                 "aangeeft " +
                                 g.reden);
    }
  }
}

// Font() and Brush() hand out references, so the canvas is not told of a change and has to notice
// it at the next call. Going from size 10 to 20 and back must give the first width again.
TEST(QtCanvas, MeasuresAndFillsAfterEveryChange) {
  QImage beeld(100, 40, QImage::Format_RGB32);
  beeld.fill(Qt::white);
  QPainter painter(&beeld);
  TQtCanvas c(painter);
  const int klein = c.TextWidth("WWW");
  c.Font().size = 20;
  EXPECT_GT(c.TextWidth("WWW"), klein);
  EXPECT_GT(c.TextWidth("WWW"), c.TextWidth("WW"));
  c.Font().size = 10;
  EXPECT_EQ(c.TextWidth("WWW"), klein);

  // The text rectangle's own brush over a fill of another colour, and the same fill again after
  // something else was drawn on it.
  c.Brush().color = 0xC0C0C0;
  c.FillRect({0, 0, 50, 20});
  c.Brush().color = 0x00FF00;
  // The narrow letter stays near x = 2, so pixel (45, 15) shows the background: green over the
  // earlier grey.
  c.TextRect({0, 0, 50, 20}, 2, 2, "i");
  c.Brush().color = 0xC0C0C0;
  c.FillRect({50, 0, 100, 20});
  c.Pen().color = clBlack;
  c.MoveTo(50, 10);
  c.LineTo(100, 10);
  // An empty text still fills its rectangle. The brush is the same as for the fill before the
  // line, yet the fill must be done again to cover the black pixels at y = 10.
  c.TextRect({50, 0, 100, 20}, 52, 2, "");
  painter.end();
  EXPECT_EQ(beeld.pixel(45, 15), qRgb(0, 0xFF, 0));
  EXPECT_EQ(beeld.pixel(90, 10), qRgb(0xC0, 0xC0, 0xC0));
}

// QPainter draws text with its pen, which the blue line changes while the font stays as it was.
// The second text must still come out red, and the third must take the new style and colour.
TEST(QtCanvas, TextKeepsItsColourAcrossLinesAndFonts) {
  QImage beeld(120, 40, QImage::Format_RGB32);
  beeld.fill(Qt::white);
  QPainter painter(&beeld);
  TQtCanvas c(painter);
  c.Brush().style = TBrushStyle::bsClear;
  c.Font().size = 20;
  c.Font().style = fsBold;
  c.Font().color = 0x0000FF;  // red
  c.TextRect({0, 0, 40, 36}, 4, 0, "I");
  c.Pen().color = 0xFF0000;  // a blue line between two red texts
  c.MoveTo(0, 38);
  c.LineTo(120, 38);
  c.TextRect({40, 0, 80, 36}, 44, 0, "I");
  c.Font().style = 0;
  c.Font().color = 0x00FF00;  // green
  c.TextRect({80, 0, 120, 36}, 84, 0, "I");
  painter.end();
  // The most coloured pixel of each text.
  auto kleur = [&](int van) {
    QColor beste(Qt::white);
    // Each text has 40 columns of its own, and the rows stop at 35, above the blue line at y = 38.
    for (int y = 0; y < 36; ++y)
      for (int x = van; x < van + 40; ++x)
        if (qGray(beeld.pixel(x, y)) < beste.lightness()) beste = QColor(beeld.pixel(x, y));
    return beste;
  };
  EXPECT_EQ(kleur(0), QColor(255, 0, 0));
  EXPECT_EQ(kleur(40), QColor(255, 0, 0));
  EXPECT_EQ(kleur(80), QColor(0, 255, 0));
}

// A text of megabytes in a cell of a hundred pixels: what shows is drawn as the text's own head
// or tail would be, and a recorded page keeps only that part.
TEST(QtCanvas, LongTextIsDrawnOnlyWhereItShows) {
  const std::string kop = "Beschrijving van het plan ";
  const std::string lang = kop + std::string(5'000'000, 'x') + "EINDE";
  const TRect cel{10, 4, 110, 30};
  // Passes the painter along with the canvas, because a recorded page is played on a painter.
  auto beeld = [&](auto teken) {
    QImage image(140, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvas c(painter);
    c.Brush().style = TBrushStyle::bsClear;
    teken(c, painter);
    painter.end();
    return image;
  };
  auto buitenCel = [&](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!(x >= cel.left && x < cel.right && y >= cel.top && y < cel.bottom) &&
            image.pixel(x, y) != qRgb(255, 255, 255))
          return true;
    return false;
  };

  // Left aligned: the head of the text, pixel for pixel; directly and through a recorded page.
  const QImage verwacht =
      beeld([&](Canvas& c, QPainter&) { c.TextRect(cel, 12, 6, lang.substr(0, 60)); });
  // The first 60 characters, 26 of the head and 34 times x, already run past the cell's edge at
  // 110, so the whole text must give the same pixels.
  const QImage direct = beeld([&](Canvas& c, QPainter&) { c.TextRect(cel, 12, 6, lang); });
  TQtPaginaOpslag opslag;
  opslag.BeginDoc();
  // The page's canvas has a brush of its own; the clear brush set in `beeld` does not reach it.
  opslag.PaginaCanvas().Brush().style = TBrushStyle::bsClear;
  opslag.PaginaCanvas().TextRect(cel, 12, 6, lang);
  opslag.EndDoc();
  const QImage opgenomen = beeld([&](Canvas&, QPainter& p) { opslag.Pagina(1)->Teken(p); });
  EXPECT_TRUE(direct == verwacht);
  EXPECT_TRUE(opgenomen == verwacht);
  EXPECT_FALSE(buitenCel(direct));

  // Right aligned by its measured width: the end of the text stands against the cell's edge.
  const QImage rechts = beeld([&](Canvas& c, QPainter&) {
    EXPECT_GT(c.TextWidth(lang), 5'000'000);
    // The text starts almost five million pixels or more left of the cell, so the part to draw has
    // to be found from its far end.
    c.TextRect(cel, cel.right - c.TextWidth(lang), 6, lang);
  });
  const QImage einde = beeld(
      [&](Canvas& c, QPainter&) { c.TextRect(cel, cel.right - c.TextWidth("EINDE"), 6, "EINDE"); });
  EXPECT_FALSE(buitenCel(rechts));
  int verschil = 0;
  // Compares the last 20 columns, 520 pixels in all, where fewer than 8 may differ by more than
  // half the grey range; the left-aligned case has to match exactly.
  for (int y = cel.top; y < cel.bottom; ++y)
    for (int x = cel.right - 20; x < cel.right; ++x)
      verschil += std::abs(qGray(rechts.pixel(x, y)) - qGray(einde.pixel(x, y))) > 128;
  EXPECT_LT(verschil, 8);
}

}  // namespace
}  // namespace report
