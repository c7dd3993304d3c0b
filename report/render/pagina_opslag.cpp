#include "report/render/pagina_opslag.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "base/rtl/errors.h"
#include "report/render/qt_canvas.h"

namespace report {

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
  if (!open_) throw rtl::Exception("Er is geen voorbeeldpagina open");
  EindPagina();
  BeginPagina();
  huidig_ = AantalPaginas();
}

void TQtPaginaOpslag::ZetHuidigePagina(int n) {
  if (n >= 1 && n <= AantalPaginas()) huidig_ = n;
}

const QPicture* TQtPaginaOpslag::Pagina(int n) const {
  if (n < 1 || n > AantalPaginas()) return nullptr;
  return paginas_[static_cast<size_t>(n - 1)].get();
}

void TQtPaginaOpslag::LeesPrinter(const QPrinter& printer) { maten_ = PrinterMaten(printer); }

void TQtPaginaOpslag::BeginPagina() {
  paginas_.push_back(std::make_unique<QPicture>());
  painter_ = std::make_unique<QPainter>(paginas_.back().get());
  canvas_ = std::make_unique<TQtCanvas>(*painter_);
}

void TQtPaginaOpslag::EindPagina() {
  canvas_.reset();
  if (painter_) painter_->end();
  painter_.reset();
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
