/*
 * Holds the canvas parts that do not depend on a device, and a canvas that records instead of
 * drawing. Moves and connected lines all end in DrawLine, the one line primitive an implementation
 * supplies. The recording canvas copies the pen, brush or font in force into each operation, so
 * later changes of state leave earlier records alone. Those records can be filtered by kind or
 * turned into text for comparison.
 */
#include "report/engine/canvas.h"

#include <cmath>
#include <cstdlib>

#include "report/engine/graphic.h"

namespace report {

// A size of 8 gives 10.67 and so 11 pixels; -8 gives 11 as well.
int FontPixelSize(int points) {
  return static_cast<int>(std::lround(std::abs(points) * 96.0 / 72.0));
}

void Canvas::LineTo(int x, int y) {
  DrawLine(pen_pos_, {x, y});
  pen_pos_ = {x, y};
}

// A single point only moves the pen; n points give n - 1 lines and leave the pen at the last one.
void Canvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  MoveTo(points.front().x, points.front().y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
}

std::string KleurTekst(TColor c) {
  if (c == clWindow) return "clWindow";
  if (c == clBtnFace) return "clBtnFace";
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto u = static_cast<uint32_t>(c);
  std::string s = "$";
  // Starting at bit 28 writes eight digits, which keeps the high bit of a system colour; starting
  // at bit 20 writes six, so 0x0000FF becomes "$0000FF".
  for (int shift = IsSysteemKleur(c) ? 28 : 20; shift >= 0; shift -= 4)
    s += kHex[(u >> shift) & 0xF];
  return s;
}

namespace {

std::string Punt(TPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string Vak(const TRect& r) { return Punt({r.left, r.top}) + "-" + Punt({r.right, r.bottom}); }

std::string PenTekst(const TPen& p) {
  // Indexed by the enum's value, so the order must stay that of TPenStyle.
  static const char* kStijl[] = {"solid", "dash", "dot", "clear"};
  return "pen=" + KleurTekst(p.color) + "/" + std::to_string(p.width) + "/" +
         kStijl[static_cast<int>(p.style)];
}

std::string BrushTekst(const TBrush& b) {
  return "brush=" + (b.style == TBrushStyle::bsClear ? std::string("clear") : KleurTekst(b.color));
}

std::string FontTekst(const TFont& f) {
  std::string s = "font=" + f.name + "/" + std::to_string(FontPixelSize(f.size)) + "px";
  // A plain font has no style part: the default gives "font=Arial/13px/$000000", and bold with
  // underline puts "/bu" before the colour.
  if (f.style) {
    s += "/";
    if (f.style & fsBold) s += "b";
    if (f.style & fsItalic) s += "i";
    if (f.style & fsUnderline) s += "u";
    if (f.style & fsStrikeOut) s += "s";
  }
  return s + "/" + KleurTekst(f.color);
}

}  // namespace

std::string TCanvasOp::ToString() const {
  switch (kind) {
    case kLine:
      return "line " + Punt(from) + "-" + Punt(to) + " " + PenTekst(pen);
    case kFill:
      return "fill " + Vak(rect) + " " + BrushTekst(brush);
    case kRectangle:
      return "rectangle " + Vak(rect) + " " + PenTekst(pen) + " " + BrushTekst(brush);
    case kText:
      return "text " + Punt(from) + " clip " + Vak(rect) + " " + FontTekst(font) + " " +
             BrushTekst(brush) + " '" + text + "'";
    case kPicture:
      return "picture " + Vak(rect) + " " + text;
  }
  // Reached only when kind holds none of the listed values.
  return {};
}

void RecordingCanvas::FillRect(const TRect& rect) {
  TCanvasOp op;
  op.kind = TCanvasOp::kFill;
  op.rect = rect;
  op.brush = Brush();
  ops_.push_back(op);
}

void RecordingCanvas::Rectangle(const TRect& rect) {
  TCanvasOp op;
  op.kind = TCanvasOp::kRectangle;
  op.rect = rect;
  op.pen = Pen();
  op.brush = Brush();
  ops_.push_back(op);
}

void RecordingCanvas::TextRect(const TRect& clip, int x, int y, std::string_view text) {
  TCanvasOp op;
  op.kind = TCanvasOp::kText;
  op.rect = clip;
  op.from = {x, y};
  op.text = std::string(text);
  op.font = Font();
  op.brush = Brush();
  ops_.push_back(op);
}

// Counts bytes, not characters: "abc" at 13 pixels is 3 x 7 = 21, while a character of two bytes
// in UTF-8 counts as two.
int RecordingCanvas::TextWidth(std::string_view text) {
  return static_cast<int>(text.size()) * ((FontPixelSize(Font().size) + 1) / 2);
}

// The text plays no part, so the height is that of one line, even for an empty text.
int RecordingCanvas::TextHeight(std::string_view) {
  return static_cast<int>(std::lround(FontPixelSize(Font().size) * 1.15));
}

void RecordingCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  if (graphic.Empty()) return;
  TCanvasOp op;
  op.kind = TCanvasOp::kPicture;
  op.rect = rect;
  const std::string& f = graphic.File();
  // Leaves the folder out, so the record does not depend on where the picture lies. Without a
  // slash find_last_of returns npos, which plus 1 wraps to 0 and keeps the whole name.
  op.text = f.substr(f.find_last_of('/') + 1);
  ops_.push_back(op);
}

void RecordingCanvas::DrawLine(TPoint from, TPoint to) {
  TCanvasOp op;
  op.kind = TCanvasOp::kLine;
  op.from = from;
  op.to = to;
  op.pen = Pen();
  ops_.push_back(op);
}

std::vector<std::string> RecordingCanvas::Lines() const {
  std::vector<std::string> lines;
  for (const TCanvasOp& op : ops_) lines.push_back(op.ToString());
  return lines;
}

// Returns copies, which stay usable after Clear.
std::vector<TCanvasOp> RecordingCanvas::Of(TCanvasOp::Kind kind) const {
  std::vector<TCanvasOp> r;
  for (const TCanvasOp& op : ops_)
    if (op.kind == kind) r.push_back(op);
  return r;
}

}  // namespace report
