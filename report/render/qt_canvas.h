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

class TQtCanvas : public Canvas {
 public:
  // Draws on the painter, which must stay active while the canvas is used.
  explicit TQtCanvas(QPainter& painter);

  void FillRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void TextRect(const TRect& clip, int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void StretchDraw(const TRect& rect, const TGraphic& graphic) override;

  QPainter& Painter() { return painter_; }
  // The device went on to a new page: nothing drawn before counts on it.
  void NieuwePagina();

 protected:
  void DrawLine(TPoint from, TPoint to) override;
  // The image scaled into the rectangle; a page store may keep it apart from the page.
  virtual void TekenBeeld(const QRect& doel, const QImage& beeld);

 private:
  struct TFontCache {
    TFont font;
    QFont qfont;
    QFontMetrics metrics;
    std::unordered_map<QString, int> breedtes;
  };
  const TFontCache& QtFontVan(const TFont& font);
  // The width of the text in the current font (QtFontVan first).
  int Breedte(const QString& tekst);
  void ZetPen();
  // The rectangle filled with the colour, as QPainter::fillRect fills it.
  void Vul(const QRect& vak, const QColor& kleur);

  QPainter& painter_;
  // Drawing is recorded (a preview page): state changes are stored, not just applied.
  bool opname_ = false;
  std::vector<std::unique_ptr<TFontCache>> fonts_;
  TFontCache* font_cache_ = nullptr;  // the current font, one of fonts_
  // What TextRect last gave the painter; ZetPen changes the pen.
  const TFontCache* painter_font_ = nullptr;
  std::optional<TColor> tekst_pen_;
  std::optional<std::pair<QRect, QColor>> laatste_vulling_;
};

}  // namespace report
