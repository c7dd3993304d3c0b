#include "report/render/pagina_opslag.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "base/rtl/errors.h"
#include "report/render/qt_canvas.h"

namespace report {

// The page's canvas: images go into pictures of their own.
class TQtPaginaOpslag::TOpnameCanvas : public TQtCanvas {
 public:
  TOpnameCanvas(TQtPaginaOpslag& opslag, QPainter& painter) : TQtCanvas(painter), opslag_(opslag) {}

 protected:
  void TekenBeeld(const QRect& doel, const QImage& beeld) override {
    opslag_.VoegBeeldToe(doel, beeld);
  }

 private:
  TQtPaginaOpslag& opslag_;
};

namespace {

// Different images kept recorded; a report has its logo and perhaps a few more.
constexpr size_t kBewaardeBeelden = 8;

}  // namespace

TQtPaginaOpslag::TQtPaginaOpslag() = default;

TQtPaginaOpslag::~TQtPaginaOpslag() { CleanUp(); }

void TQtPaginaOpslag::BeginDoc() {
  if (open_) return;
  if (klaar_) CleanUp();
  open_ = true;
  BeginPagina();
  huidig_ = 1;
}

void TQtPaginaOpslag::EndDoc() {
  if (!open_) return;
  EindPagina();
  open_ = false;
  klaar_ = true;
  huidig_ = paginas_.empty() ? 0 : 1;
}

void TQtPaginaOpslag::CleanUp() {
  EindPagina();
  paginas_.clear();
  open_ = false;
  klaar_ = false;
  huidig_ = 0;
}

Canvas& TQtPaginaOpslag::PaginaCanvas() {
  if (!canvas_) throw rtl::Exception("Er is geen voorbeeldpagina open");
  return *canvas_;
}

void TQtPaginaOpslag::NieuwePagina() {
  if (!open_ || !painter_) throw rtl::Exception("Er is geen voorbeeldpagina open");
  painter_->end();
  paginas_.push_back(std::make_unique<TVoorbeeldPagina>());
  BeginDeel();
  // A page starts with the canvas of a new page.
  canvas_->Font() = TFont{};
  canvas_->Pen() = TPen{};
  canvas_->Brush() = TBrush{};
  canvas_->MoveTo(0, 0);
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
  paginas_.push_back(std::make_unique<TVoorbeeldPagina>());
  auto deel = std::make_shared<QPicture>();
  paginas_.back()->delen.push_back(deel);
  painter_ = std::make_unique<QPainter>(deel.get());
  canvas_ = std::make_unique<TOpnameCanvas>(*this, *painter_);
}

void TQtPaginaOpslag::BeginDeel() {
  auto deel = std::make_shared<QPicture>();
  paginas_.back()->delen.push_back(deel);
  painter_->begin(deel.get());
  // The painter starts afresh: whatever the canvas gave it before is gone.
  canvas_->NieuwePagina();
}

void TQtPaginaOpslag::EindPagina() {
  canvas_.reset();
  if (painter_) painter_->end();
  painter_.reset();
}

void TQtPaginaOpslag::VoegBeeldToe(const QRect& doel, const QImage& beeld) {
  std::shared_ptr<const QPicture> opname;
  for (const TBeeld& b : beelden_) {
    if (b.doel == doel && (b.beeld.cacheKey() == beeld.cacheKey() || b.beeld == beeld)) {
      opname = b.opname;
      break;
    }
  }
  if (!opname) {
    auto nieuw = std::make_shared<QPicture>();
    QPainter painter(nieuw.get());
    painter.drawImage(doel, beeld);
    painter.end();
    if (beelden_.size() >= kBewaardeBeelden) beelden_.erase(beelden_.begin());
    beelden_.push_back({beeld, doel, nieuw});
    opname = std::move(nieuw);
  }
  painter_->end();
  paginas_.back()->delen.push_back(std::move(opname));
  BeginDeel();
}

TPaginaMaten PrinterMaten(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF papier = layout.fullRect(QPageLayout::Inch);
  const QRectF vak = layout.paintRect(QPageLayout::Inch);
  auto px = [](double inch) { return static_cast<int>(std::lround(inch * 96.0)); };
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
