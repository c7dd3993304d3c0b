#include "report/render/pagina_opslag.h"

#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <cmath>
#include <limits>

#include "base/rtl/errors.h"
#include "report/render/qt_canvas.h"

namespace report {

struct TPaginaBronnen {
  TQtFonts fonts;
  std::vector<TFont> font_lijst;  // the fonts of the texts, by number
  std::vector<QImage> beelden;
};

// Keeps every call on the current page; measures with the fonts the page is drawn in.
class TQtPaginaOpslag::TOpnameCanvas : public Canvas {
 public:
  explicit TOpnameCanvas(TQtPaginaOpslag& opslag) : opslag_(opslag) {}

  void FillRect(const TRect& rect) override { Nieuw(TTekenOpdracht::kVul).vak = rect; }
  void Rectangle(const TRect& rect) override { Nieuw(TTekenOpdracht::kRechthoek).vak = rect; }

  void TextRect(const TRect& clip, int x, int y, std::string_view text) override {
    // Only what can show in the cell is kept.
    text = TQtFonts::Zichtbaar(Bronnen().fonts.Van(Font()), text, x, clip.left, clip.right);
    TVoorbeeldPagina& pagina = *opslag_.paginas_.back();
    if (pagina.teksten_.size() + text.size() > std::numeric_limits<uint32_t>::max())
      throw rtl::Exception("De voorbeeldpagina is te groot");
    TTekenOpdracht& o = Nieuw(TTekenOpdracht::kTekst);
    o.vak = clip;
    o.punt = {x, y};
    o.font = FontNummer();
    o.begin = static_cast<uint32_t>(pagina.teksten_.size());
    o.lengte = static_cast<uint32_t>(text.size());
    pagina.teksten_.append(text);
  }

  int TextWidth(std::string_view text) override { return Bronnen().fonts.Breedte(Font(), text); }
  int TextHeight(std::string_view) override { return Bronnen().fonts.Hoogte(Font()); }

  void StretchDraw(const TRect& rect, const TGraphic& graphic) override {
    const QImage beeld = QtBeeld(graphic);
    // A report shows its logo on every page: the image is kept once.
    std::vector<QImage>& beelden = Bronnen().beelden;
    size_t i = 0;
    while (i < beelden.size() && beelden[i].cacheKey() != beeld.cacheKey()) ++i;
    if (i == beelden.size()) beelden.push_back(beeld);
    TTekenOpdracht& o = Nieuw(TTekenOpdracht::kBeeld);
    o.vak = rect;
    o.begin = static_cast<uint32_t>(i);
  }

 protected:
  void DrawLine(TPoint from, TPoint to) override {
    Nieuw(TTekenOpdracht::kLijn).vak = {from.x, from.y, to.x, to.y};
  }

 private:
  TPaginaBronnen& Bronnen() { return *opslag_.bronnen_; }

  TTekenOpdracht& Nieuw(TTekenOpdracht::Soort soort) {
    TTekenOpdracht& o = opslag_.paginas_.back()->opdrachten_.emplace_back();
    o.soort = soort;
    o.pen = Pen();
    o.brush = Brush();
    return o;
  }

  uint16_t FontNummer() {
    std::vector<TFont>& fonts = Bronnen().font_lijst;
    if (laatste_font_ < fonts.size() && fonts[laatste_font_] == Font()) return laatste_font_;
    size_t i = 0;
    while (i < fonts.size() && !(fonts[i] == Font())) ++i;
    if (i == fonts.size()) {
      if (i > std::numeric_limits<uint16_t>::max())
        throw rtl::Exception("Te veel lettertypen in het voorbeeld");
      fonts.push_back(Font());
    }
    laatste_font_ = static_cast<uint16_t>(i);
    return laatste_font_;
  }

  TQtPaginaOpslag& opslag_;
  uint16_t laatste_font_ = 0;
};

namespace {

// The canvas a page is shown on. Texts are laid out from the top of their line, as a page kept
// as a picture plays them back; at zooms other than 100% that puts glyphs on other subpixels
// than a text drawn at its baseline, and pages look the same at every zoom as they always did.
class TSpeelCanvas : public TQtCanvas {
 public:
  using TQtCanvas::TQtCanvas;

 protected:
  void TekenTekst(QPointF basislijn, const QString& tekst, const TFontCache& f) override {
    QPainter& painter = Painter();
    if (f.qfont.underline() || f.qfont.strikeOut()) {
      // A picture plays back the glyphs as above and the lines as drawn with the baseline.
      QPicture opname;
      QPainter p(&opname);
      p.setFont(f.qfont);
      p.setPen(painter.pen());
      p.drawText(basislijn, tekst);
      p.end();
      painter.save();
      // drawPicture scales by the device's resolution over the picture's on its own.
      if (const QPaintDevice* device = painter.device())
        painter.scale(double(opname.logicalDpiX()) / device->logicalDpiX(),
                      double(opname.logicalDpiY()) / device->logicalDpiY());
      painter.drawPicture(0, 0, opname);
      painter.restore();
      return;
    }
    painter.drawText(QRectF(basislijn.x(), basislijn.y() - f.metrics.ascent(), 1, 1),
                     Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight, tekst);
  }
};

}  // namespace

void TVoorbeeldPagina::Teken(QPainter& painter) const {
  if (!bronnen_) return;
  TPaginaBronnen& bronnen = *bronnen_;
  TSpeelCanvas canvas(painter, &bronnen.fonts);
  int font = -1;
  for (const TTekenOpdracht& o : opdrachten_) {
    canvas.Pen() = o.pen;
    canvas.Brush() = o.brush;
    switch (o.soort) {
      case TTekenOpdracht::kLijn:
        canvas.MoveTo(o.vak.left, o.vak.top);
        canvas.LineTo(o.vak.right, o.vak.bottom);
        break;
      case TTekenOpdracht::kVul:
        canvas.FillRect(o.vak);
        break;
      case TTekenOpdracht::kRechthoek:
        canvas.Rectangle(o.vak);
        break;
      case TTekenOpdracht::kTekst:
        if (o.font != font) {
          font = o.font;
          canvas.Font() = bronnen.font_lijst[o.font];
        }
        canvas.TextRect(o.vak, o.punt.x, o.punt.y,
                        std::string_view(teksten_).substr(o.begin, o.lengte));
        break;
      case TTekenOpdracht::kBeeld:
        canvas.StretchDraw(o.vak, bronnen.beelden[o.begin]);
        break;
    }
  }
}

void TVoorbeeldPagina::Krimp() {
  opdrachten_.shrink_to_fit();
  teksten_.shrink_to_fit();
}

TQtPaginaOpslag::TQtPaginaOpslag() = default;

TQtPaginaOpslag::~TQtPaginaOpslag() = default;

void TQtPaginaOpslag::BeginDoc() {
  if (open_) return;
  if (klaar_) CleanUp();
  open_ = true;
  bronnen_ = std::make_shared<TPaginaBronnen>();
  canvas_ = std::make_unique<TOpnameCanvas>(*this);
  BeginPagina();
  huidig_ = 1;
}

void TQtPaginaOpslag::EndDoc() {
  if (!open_) return;
  canvas_.reset();
  if (!paginas_.empty()) paginas_.back()->Krimp();
  open_ = false;
  klaar_ = true;
  huidig_ = paginas_.empty() ? 0 : 1;
}

void TQtPaginaOpslag::CleanUp() {
  canvas_.reset();
  paginas_.clear();
  bronnen_.reset();
  open_ = false;
  klaar_ = false;
  huidig_ = 0;
}

Canvas& TQtPaginaOpslag::PaginaCanvas() {
  if (!canvas_) throw rtl::Exception("Er is geen voorbeeldpagina open");
  return *canvas_;
}

void TQtPaginaOpslag::NieuwePagina() {
  if (!open_ || !canvas_) throw rtl::Exception("Er is geen voorbeeldpagina open");
  BeginPagina();
  huidig_ = AantalPaginas();
}

void TQtPaginaOpslag::ZetHuidigePagina(int n) {
  if (n >= 1 && n <= AantalPaginas()) huidig_ = n;
}

const TVoorbeeldPagina* TQtPaginaOpslag::Pagina(int n) const {
  if (n < 1 || n > AantalPaginas()) return nullptr;
  return paginas_[static_cast<size_t>(n - 1)].get();
}

void TQtPaginaOpslag::LeesPrinter(const QPrinter& printer) { maten_ = PrinterMaten(printer); }

void TQtPaginaOpslag::BeginPagina() {
  if (!paginas_.empty()) paginas_.back()->Krimp();
  paginas_.push_back(std::make_unique<TVoorbeeldPagina>());
  paginas_.back()->bronnen_ = bronnen_;
  // A page starts with the canvas of a new page.
  canvas_->Font() = TFont{};
  canvas_->Pen() = TPen{};
  canvas_->Brush() = TBrush{};
  canvas_->MoveTo(0, 0);
}

TPaginaMaten PrinterMaten(const QPrinter& printer) {
  // A report prints in portrait, whatever the set-up chose.
  QPageLayout layout = printer.pageLayout();
  layout.setOrientation(QPageLayout::Portrait);
  // In millimetres: Qt keeps inches to two decimals only, which loses a pixel of A4's height.
  const QRectF papier = layout.fullRect(QPageLayout::Millimeter);
  const QRectF vak = layout.paintRect(QPageLayout::Millimeter);
  auto px = [](double mm) { return static_cast<int>(std::lround(mm / 25.4 * 96.0)); };
  TPaginaMaten m;
  m.papier_breedte = px(papier.width());
  m.papier_hoogte = px(papier.height());
  m.breedte = px(vak.width());
  m.hoogte = px(vak.height());
  m.offset_x = px(vak.left());
  m.offset_y = px(vak.top());
  return m;
}

}  // namespace report
