#include "report/render/qt_canvas.h"

#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/forms/qt_text.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "report/engine/graphic.h"
#include "report/render/qt_graphic.h"
#include "report/render/wmf_beeld.h"

using forms::ToQString;

namespace report {

QColor QtKleur(TColor kleur) {
  if (IsSysteemKleur(kleur)) {
    if (kleur == clWindow) return QColor(0xFF, 0xFF, 0xFF);
    if (kleur == clBtnFace) return QColor(0xF0, 0xF0, 0xF0);
    return QColor(0, 0, 0);
  }
  const auto u = static_cast<uint32_t>(kleur);
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                static_cast<int>((u >> 16) & 0xFF));
}

QFont QtFont(const TFont& font) {
  QFont f(ToQString(font.name));
  f.setPixelSize(std::max(1, FontPixelSize(font.size)));
  f.setBold((font.style & fsBold) != 0);
  f.setItalic((font.style & fsItalic) != 0);
  f.setUnderline((font.style & fsUnderline) != 0);
  f.setStrikeOut((font.style & fsStrikeOut) != 0);
  return f;
}

QImage QtBeeld(const TGraphic& graphic) {
  if (graphic.Empty()) return {};
  if (const auto* qt = dynamic_cast<const TQtGraphic*>(&graphic)) return qt->Image();
  // A picture loaded without Qt: read it now.
  if (graphic.Kind() == TGraphicKind::gkMetafile) {
    try {
      return LeesWmf(graphic.File());
    } catch (const rtl::Exception&) {
      return {};  // told of when it was loaded
    }
  }
  QImageReader reader(QFile::decodeName(rtl::ToPath(graphic.File()).c_str()));
  return reader.read();
}

TQtFonts::TFontCache& TQtFonts::Van(const TFont& font) {
  if (laatste_ && laatste_->font == font) return *laatste_;
  for (const auto& f : fonts_) {
    if (f->font == font) {
      laatste_ = f.get();
      return *laatste_;
    }
  }
  QFont f = QtFont(font);
  QFontMetrics m(f);
  fonts_.push_back(std::make_unique<TFontCache>(TFontCache{font, f, m, {}, {}}));
  laatste_ = fonts_.back().get();
  return *laatste_;
}

int TQtFonts::Breedte(TFontCache& font, const QString& tekst) {
  auto& breedtes = font.breedtes;
  if (auto it = breedtes.find(tekst); it != breedtes.end()) return it->second;
  if (breedtes.size() > 50000) breedtes.clear();
  const int b = font.metrics.horizontalAdvance(tekst);
  breedtes.emplace(tekst, b);
  return b;
}

namespace {

const std::vector<double>& Tekens(TQtFonts::TFontCache& font) {
  if (font.tekens.empty()) {
    const QFontMetricsF metrics(font.qfont);
    font.tekens.resize(256);
    for (int c = 0; c < 256; ++c)
      font.tekens[c] = metrics.horizontalAdvance(ToQString(std::string(1, static_cast<char>(c))));
  }
  return font.tekens;
}

double Teken(const std::vector<double>& tekens, char c) {
  return tekens[static_cast<unsigned char>(c)];
}

int AlsInt(double v) {
  return static_cast<int>(std::lround(
      std::clamp<double>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace

int TQtFonts::Breedte(const TFont& font, std::string_view tekst) {
  TFontCache& f = Van(font);
  if (tekst.size() <= kLangeTekst) return Breedte(f, ToQString(tekst));
  const std::vector<double>& tekens = Tekens(f);
  double b = 0;
  for (char c : tekst) b += Teken(tekens, c);
  return AlsInt(b);
}

std::string_view TQtFonts::Zichtbaar(TFontCache& font, std::string_view tekst, int& x, int links,
                                     int rechts) {
  if (tekst.size() <= kLangeTekst) return tekst;
  const std::vector<double>& tekens = Tekens(font);
  // A glyph may reach beyond its advance (italics, overhangs): a margin of a line's height.
  const double marge = font.metrics.height();
  const double van = links - marge;
  const double tot = rechts + marge;
  double pos = x;
  size_t begin = 0;
  while (begin < tekst.size() && pos + Teken(tekens, tekst[begin]) < van)
    pos += Teken(tekens, tekst[begin++]);
  // Characters without width do not widen the part; a cap on their number keeps it small.
  const size_t max = static_cast<size_t>(std::max(tot - van, 0.0)) * 4 + 256;
  size_t eind = begin;
  for (double p = pos; eind < tekst.size() && p <= tot && eind - begin < max;)
    p += Teken(tekens, tekst[eind++]);
  x = AlsInt(pos);
  return tekst.substr(begin, eind - begin);
}

TQtCanvas::TQtCanvas(QPainter& painter, TQtFonts* fonts)
    : painter_(painter),
      eigen_fonts_(fonts ? nullptr : std::make_unique<TQtFonts>()),
      fonts_(fonts ? *fonts : *eigen_fonts_) {}

void TQtCanvas::ZetPen() {
  tekst_pen_.reset();
  const TPen& p = Pen();
  if (p.style == TPenStyle::psClear) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(QtKleur(p.color));
  pen.setWidth(std::max(1, p.width));  // width 0 is one pixel, as on the screen
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (p.style == TPenStyle::psDash) pen.setStyle(Qt::DashLine);
  if (p.style == TPenStyle::psDot) pen.setStyle(Qt::DotLine);
  painter_.setPen(pen);
}

void TQtCanvas::FillRect(const TRect& r) {
  laatste_vulling_.reset();
  if (Brush().style == TBrushStyle::bsClear) return;
  const QRect vak(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const QColor kleur = QtKleur(Brush().color);
  painter_.fillRect(vak, kleur);
  laatste_vulling_.emplace(vak, kleur);
}

void TQtCanvas::NieuwePagina() {
  laatste_vulling_.reset();
  painter_font_ = nullptr;
  tekst_pen_.reset();
}

void TQtCanvas::Rectangle(const TRect& r) {
  laatste_vulling_.reset();
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  const bool vullen = Brush().style != TBrushStyle::bsClear;
  if (Pen().style == TPenStyle::psClear) {
    // Without a pen the filled part stops one pixel short of right and bottom.
    if (vullen && w > 1 && h > 1)
      painter_.fillRect(QRect(r.left, r.top, w - 1, h - 1), QtKleur(Brush().color));
    return;
  }
  ZetPen();
  painter_.setBrush(vullen ? QBrush(QtKleur(Brush().color)) : QBrush(Qt::NoBrush));
  // The pen lies inside the rectangle: its outer edge on left/top and right/bottom (exclusive).
  const double pw = std::max(1, Pen().width);
  painter_.drawRect(QRectF(r.left + pw / 2, r.top + pw / 2, w - pw, h - pw));
}

void TQtCanvas::DrawLine(TPoint from, TPoint to) {
  laatste_vulling_.reset();
  if (Pen().style == TPenStyle::psClear) return;
  ZetPen();
  // A line of odd width covers the pixels right of and below its end points, as on the screen,
  // and stops before the end point: move it half a pixel across its direction.
  const double half = std::max(1, Pen().width) % 2 ? 0.5 : 0.0;
  const double dx = from.y == to.y ? 0.0 : half;
  const double dy = from.x == to.x ? 0.0 : half;
  painter_.drawLine(QPointF(from.x + dx, from.y + dy), QPointF(to.x + dx, to.y + dy));
}

void TQtCanvas::TextRect(const TRect& clip, int x, int y, std::string_view text) {
  const QRect vak(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  if (vak.isEmpty()) return;
  if (Brush().style != TBrushStyle::bsClear) {
    // A label fills its cell and then its text rectangle, the same one: once is enough.
    const QColor kleur = QtKleur(Brush().color);
    if (!laatste_vulling_ || laatste_vulling_->first != vak || laatste_vulling_->second != kleur)
      painter_.fillRect(vak, kleur);
  }
  laatste_vulling_.reset();
  if (text.empty()) return;
  TFontCache& f = fonts_.Van(Font());
  const QString tekst = ToQString(TQtFonts::Zichtbaar(f, text, x, vak.left(), vak.right() + 1));
  // Each change of font or pen is a new graphics state in a PDF: set them when they differ.
  if (painter_font_ != &f) {
    painter_.setFont(f.qfont);
    painter_font_ = &f;
  }
  if (tekst_pen_ != Font().color) {
    painter_.setPen(QtKleur(Font().color));
    tekst_pen_ = Font().color;
  }
  // Only text that would cross its rectangle needs the clip; a clip per cell makes every cell
  // a graphics state of its own in a PDF.
  const QRect nodig(x, y, TQtFonts::Breedte(f, tekst) + 1, f.metrics.height());
  if (vak.contains(nodig)) {
    TekenTekst(QPointF(x, y + f.metrics.ascent()), tekst, f);
    return;
  }
  painter_.save();
  painter_.setClipRect(vak, Qt::IntersectClip);
  TekenTekst(QPointF(x, y + f.metrics.ascent()), tekst, f);
  painter_.restore();
}

void TQtCanvas::TekenTekst(QPointF basislijn, const QString& tekst, const TFontCache&) {
  painter_.drawText(basislijn, tekst);
}

int TQtCanvas::TextWidth(std::string_view text) { return fonts_.Breedte(Font(), text); }

int TQtCanvas::TextHeight(std::string_view) { return fonts_.Hoogte(Font()); }

void TQtCanvas::StretchDraw(const TRect& r, const TGraphic& graphic) {
  StretchDraw(r, QtBeeld(graphic));
}

void TQtCanvas::StretchDraw(const TRect& r, const QImage& beeld) {
  laatste_vulling_.reset();
  if (beeld.isNull()) return;
  painter_.drawImage(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), beeld);
}

}  // namespace report
