// Every text of a shown layout page against its field: each object prints on a recording canvas
// that measures with the fonts the report prints in (the Qt canvas, as the report window
// measures), and every text it draws must lie inside the rectangle it is drawn in and clear of
// every other text of the page. The faults name the object and the text.
#pragma once

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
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

// The faults of the page the report shows now; `waar` names set and page. The report measures
// on `canvas` too, so that what it lays out and what is checked agree.
inline std::vector<std::string> Fouten(TRapport& r, MetendeCanvas& canvas,
                                       const std::string& waar) {
  struct Geplaatst {
    std::string wie;
    TRect vak;
  };
  std::vector<Geplaatst> teksten;
  std::vector<std::string> fouten;
  Canvas* vorige = r.OutputCanvas();
  r.SetOutputCanvas(&canvas);
  for (const auto& o : r.Objecten()) {
    canvas.Clear();
    o->Print(o->Left(), o->Top());
    const std::string object = waar + " / " + ObjectNaam(*o);
    for (const TCanvasOp& op : canvas.Of(TCanvasOp::kText)) {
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
        if (getekend.left < t.vak.right && t.vak.left < getekend.right &&
            getekend.top < t.vak.bottom && t.vak.top < getekend.bottom) {
          fouten.push_back(wie + ": over " + t.wie);
        }
      }
      teksten.push_back({wie, getekend});
    }
  }
  canvas.Clear();
  r.SetOutputCanvas(vorige);
  return fouten;
}

}  // namespace report::passing
