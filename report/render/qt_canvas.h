// The report canvas on a QPainter: screen, recorded preview pages, printer and PDF alike.
// Objects draw in design pixels (96 per inch); the painter's transform maps them to the device,
// so fonts are made by pixel size and never scaled twice.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "report/engine/canvas.h"

class QPainter;

namespace report {

// A colour of the class library on the device: $BBGGRR, system colours as the report shows them
// (window white, button face #F0F0F0; others black).
QColor QtKleur(TColor kleur);
// The font by pixel size; the stored family is kept and left to fontconfig ("Arial" becomes
// Liberation Sans).
QFont QtFont(const TFont& font);

// The image of a picture: a Qt picture's own, or read from its file now (null when it cannot be
// read or the picture is empty).
QImage QtBeeld(const TGraphic& graphic);

// Fonts made once with their metrics, and the widths of texts measured in them: tables print
// thousands of cells in a handful of fonts, and repeat their units, names and figures.
class TQtFonts {
 public:
  struct TFontCache {
    TFont font;
    QFont qfont;
    QFontMetrics metrics;
    std::unordered_map<QString, int> breedtes;
    // The advance of each Windows-1252 character, filled when a long text first needs it.
    std::vector<double> tekens;
  };
  // Texts longer than this are measured character by character and drawn only where they can
  // show: no cell is that wide, and shaping a text of megabytes costs seconds and gigabytes.
  static constexpr size_t kLangeTekst = 1000;

  TFontCache& Van(const TFont& font);
  // The width of the text in the font, each text shaped once.
  static int Breedte(TFontCache& font, const QString& tekst);
  int Breedte(const TFont& font, std::string_view tekst);
  // The part of a text drawn from `x` that can show between `links` and `rechts`; `x` moves to
  // where that part begins. A text of up to kLangeTekst characters is given whole.
  static std::string_view Zichtbaar(TFontCache& font, std::string_view tekst, int& x, int links,
                                    int rechts);
  int Hoogte(const TFont& font) { return Van(font).metrics.height(); }

 private:
  std::vector<std::unique_ptr<TFontCache>> fonts_;
  TFontCache* laatste_ = nullptr;
};

class TQtCanvas : public Canvas {
 public:
  // Draws on the painter, which must stay active while the canvas is used. Fonts come from
  // `fonts` when given (it must outlive the canvas), else the canvas makes its own.
  explicit TQtCanvas(QPainter& painter, TQtFonts* fonts = nullptr);

  void FillRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void TextRect(const TRect& clip, int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void StretchDraw(const TRect& rect, const TGraphic& graphic) override;
  // The image scaled into the rectangle; a null image draws nothing.
  void StretchDraw(const TRect& rect, const QImage& beeld);

  QPainter& Painter() { return painter_; }
  // The device went on to a new page: nothing drawn before counts on it.
  void NieuwePagina();

 protected:
  void DrawLine(TPoint from, TPoint to) override;
  using TFontCache = TQtFonts::TFontCache;
  // The text in the painter's font and pen, its baseline's left end at `basislijn`.
  virtual void TekenTekst(QPointF basislijn, const QString& tekst, const TFontCache& f);

 private:
  void ZetPen();

  QPainter& painter_;
  std::unique_ptr<TQtFonts> eigen_fonts_;
  TQtFonts& fonts_;
  // What TextRect last gave the painter; ZetPen changes the pen.
  const TFontCache* painter_font_ = nullptr;
  std::optional<TColor> tekst_pen_;
  std::optional<std::pair<QRect, QColor>> laatste_vulling_;
};

}  // namespace report
