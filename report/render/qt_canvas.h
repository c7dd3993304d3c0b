// The report canvas on a QPainter: screen, recorded preview pages, printer and PDF alike.
// Objects draw in design pixels (96 per inch); the painter's transform maps them to the device,
// so fonts are made by pixel size and never scaled twice.
#pragma once

#include <QColor>
#include <QFont>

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

 protected:
  void DrawLine(TPoint from, TPoint to) override;

 private:
  void ZetPen();

  QPainter& painter_;
};

}  // namespace report
