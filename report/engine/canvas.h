// The surface report objects draw on. The engine knows only this interface: the Qt side draws on
// a QPainter (screen, printer, PDF), tests use RecordingCanvas. Coordinates are design pixels
// (96 per inch); any scaling to a device happens inside the implementation, never in the objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class TGraphic;

// A colour as the class library keeps it: $00BBGGRR, or a system colour $800000nn that stays
// symbolic until a device resolves it.
using TColor = int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline bool IsSysteemKleur(TColor c) { return (static_cast<uint32_t>(c) & 0x80000000u) != 0; }

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
  std::string name = "Arial";
  int size = 10;  // points; the class library's negative sizes are pixel heights
  uint8_t style = 0;
  TColor color = clBlack;
  bool operator==(const TFont&) const = default;
};

// Fonts are made by pixel size, so that a scaled device does not scale them twice:
// round(|points| x 96 / 72), halves away from zero.
int FontPixelSize(int points);

enum class TPenStyle { psSolid, psDash, psDot, psClear };
struct TPen {
  TColor color = clBlack;
  int width = 1;
  TPenStyle style = TPenStyle::psSolid;
  bool operator==(const TPen&) const = default;
};

enum class TBrushStyle { bsSolid, bsClear };
struct TBrush {
  TColor color = clWhite;
  TBrushStyle style = TBrushStyle::bsSolid;
  bool operator==(const TBrush&) const = default;
};

struct TPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPoint&) const = default;
};

// Right and bottom are exclusive, as the class library's rectangles.
struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const TRect&) const = default;
};

enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The drawing state, as the class library's canvas keeps it; every call below uses it.
  TFont& Font() { return font_; }
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  const TFont& Font() const { return font_; }
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }

  void MoveTo(int x, int y) { pen_pos_ = {x, y}; }
  // A line with the pen from the pen position to (x, y), which becomes the pen position.
  void LineTo(int x, int y);
  // Connected lines through the points.
  void Polyline(const std::vector<TPoint>& points);

  // The rectangle filled with the brush, no outline.
  virtual void FillRect(const TRect& rect) = 0;
  // Outline with the pen, inside with the brush (unless clear).
  virtual void Rectangle(const TRect& rect) = 0;
  // The text with its top-left corner at (x, y), cut off at `clip`; behind the text the brush
  // colour unless the brush is clear.
  virtual void TextRect(const TRect& clip, int x, int y, std::string_view text) = 0;
  // Measures in the current font.
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  // The picture scaled into the rectangle; an empty picture draws nothing.
  virtual void StretchDraw(const TRect& rect, const TGraphic& graphic) = 0;

 protected:
  virtual void DrawLine(TPoint from, TPoint to) = 0;

 private:
  TFont font_;
  TPen pen_;
  TBrush brush_;
  TPoint pen_pos_;
};

// One drawing call as RecordingCanvas keeps it, with the state it used.
struct TCanvasOp {
  enum Kind { kLine, kFill, kRectangle, kText, kPicture } kind = kLine;
  TRect rect;        // fill, rectangle, picture; the clip of a text
  TPoint from, to;   // line; the position of a text in `from`
  std::string text;  // text; the picture's file for a picture
  TFont font;        // text
  TPen pen;          // line, rectangle
  TBrush brush;      // fill, rectangle, text
  std::string ToString() const;
};

// Records every call and measures with fixed metrics, so that tests can predict every position:
// a character is ceil(pixel size / 2) wide, a line of text round(pixel size x 1.15) high
// (Arial 10: 13 pixels, 7 wide, 15 high).
class RecordingCanvas : public Canvas {
 public:
  void FillRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void TextRect(const TRect& clip, int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void StretchDraw(const TRect& rect, const TGraphic& graphic) override;

  const std::vector<TCanvasOp>& Ops() const { return ops_; }
  // Every call as one line of text (see TCanvasOp::ToString).
  std::vector<std::string> Lines() const;
  // Only the texts, or only the lines, in drawing order.
  std::vector<TCanvasOp> Of(TCanvasOp::Kind kind) const;
  void Clear() { ops_.clear(); }

 protected:
  void DrawLine(TPoint from, TPoint to) override;

 private:
  std::vector<TCanvasOp> ops_;
};

// "$BBGGRR" for a colour, its name for a system colour ("clWindow", "clBtnFace", "$800000nn").
std::string KleurTekst(TColor c);

}  // namespace report
