// Every text of a shown layout page against its field: each object prints on a recording canvas
// that measures with the fonts the report prints in (the Qt canvas, as the report window
// measures), and every text it draws must lie inside the rectangle it is drawn in and clear of
// every other text of the page. The faults name the object and the text.
#pragma once

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "report/engine/canvas.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"
#include "report/render/qt_canvas.h"

namespace report::passing {

// Records the drawing and measures texts in the real fonts.
class MetendeCanvas : public RecordingCanvas {
 public:
  MetendeCanvas() : beeld_(8, 8, QImage::Format_ARGB32), painter_(&beeld_), qt_(painter_) {}
  int TextWidth(std::string_view tekst) override {
    qt_.Font() = Font();
    return qt_.TextWidth(tekst);
  }
  int TextHeight(std::string_view tekst) override {
    qt_.Font() = Font();
    return qt_.TextHeight(tekst);
  }

 private:
  QImage beeld_;
  QPainter painter_;
  TQtCanvas qt_;
};

inline std::string ObjectNaam(const TRapportObject& o) {
  static const std::map<int, const char*> kNamen = {
      {1, "systeemdata"}, {2, "tekst"},       {3, "variabele"}, {4, "datatabel"},
      {5, "tabelcel"},    {7, "losvartabel"}, {8, "logo"},      {9, "plaatje"},
      {10, "kolomtabel"}, {11, "kantlijn"},   {12, "kop/voet"}};
  const auto it = kNamen.find(o.TypeCode());
  return std::string(it == kNamen.end() ? "object" : it->second) + " top " +
         std::to_string(o.Top());
}

// The faults of the page the report shows now; `waar` names set and page. Every object prints
// where the report prints it (TRapport::DrukTops), in the report's order. The report measures on
// `canvas` too, so that what it lays out and what is checked agree. A text is at fault when it
// does not fit its field, lies over another text, or is covered by what an object draws after it
// (a filled band, a cell's background, a picture).
inline std::vector<std::string> Fouten(TRapport& r, MetendeCanvas& canvas,
                                       const std::string& waar) {
  struct Geplaatst {
    std::string wie;
    TRect vak;
  };
  auto snijdt = [](const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  std::vector<Geplaatst> teksten;
  std::vector<std::string> fouten;
  Canvas* vorige = r.OutputCanvas();
  r.SetOutputCanvas(&canvas);
  const std::vector<int> tops = r.DrukTops();
  for (size_t i = 0; i < r.Objecten().size(); ++i) {
    const TRapportObject& o = *r.Objecten()[i];
    canvas.Clear();
    const_cast<TRapportObject&>(o).Print(o.Left(), tops[i]);
    const std::string object = waar + " / " + ObjectNaam(o);
    for (const TCanvasOp& op : canvas.Ops()) {
      // What covers the texts drawn before it: a fill, a filled rectangle, a text's background,
      // a picture.
      std::optional<TRect> dekt;
      if (op.kind == TCanvasOp::kPicture) dekt = op.rect;
      if ((op.kind == TCanvasOp::kFill || op.kind == TCanvasOp::kRectangle ||
           op.kind == TCanvasOp::kText) &&
          op.brush.style != TBrushStyle::bsClear)
        dekt = op.rect;
      if (dekt) {
        const std::string wat = object + (op.kind == TCanvasOp::kText ? " / \"" + op.text + "\""
                                          : op.kind == TCanvasOp::kPicture ? " / plaatje"
                                                                           : " / vlak");
        for (const Geplaatst& t : teksten) {
          if (t.wie.compare(0, object.size() + 3, object + " / ") != 0 && snijdt(*dekt, t.vak))
            fouten.push_back(t.wie + ": onder " + wat);
        }
      }
      if (op.kind != TCanvasOp::kText) continue;
      if (op.text.find_first_not_of(' ') == std::string::npos) continue;
      canvas.Font() = op.font;
      const int b = canvas.TextWidth(op.text);
      const int h = canvas.TextHeight(op.text);
      const TRect vak{op.from.x, op.from.y, op.from.x + b, op.from.y + h};
      const TRect& veld = op.rect;
      const std::string wie = object + " / \"" + op.text + "\"";
      if (vak.left < veld.left || vak.right > veld.right) {
        fouten.push_back(wie + ": " + std::to_string(b) + " breed in een veld van " +
                         std::to_string(veld.left) + " tot " + std::to_string(veld.right) +
                         ", getekend vanaf " + std::to_string(vak.left));
      } else if (vak.top < veld.top || vak.bottom > veld.bottom) {
        fouten.push_back(wie + ": " + std::to_string(h) + " hoog in een veld van " +
                         std::to_string(veld.bottom - veld.top));
      }
      // What shows of it: the text cut to its field.
      const TRect getekend{std::max(vak.left, veld.left), std::max(vak.top, veld.top),
                           std::min(vak.right, veld.right), std::min(vak.bottom, veld.bottom)};
      if (getekend.left >= getekend.right || getekend.top >= getekend.bottom) continue;
      for (const Geplaatst& t : teksten) {
        if (snijdt(getekend, t.vak)) fouten.push_back(wie + ": over " + t.wie);
      }
      teksten.push_back({wie, getekend});
    }
  }
  canvas.Clear();
  r.SetOutputCanvas(vorige);
  return fouten;
}

}  // namespace report::passing
