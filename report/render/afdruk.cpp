#include "report/render/afdruk.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "report/render/qt_canvas.h"

using forms::ToQString;

namespace report {

// --- Printer ----------------------------------------------------------------------------------

TPrinterApparaat::TPrinterApparaat(QPrinter& printer) : printer_(printer), opdracht_(printer, {}) {}

TPrinterApparaat::~TPrinterApparaat() { Afbreken(); }

void TPrinterApparaat::BeginDoc() {
  if (canvas_) return;
  printer_.setPageOrientation(QPageLayout::Portrait);
  printer_.setCopyCount(1);
  QPainter& painter = opdracht_.Begin();
  // Design pixels to printer pixels; the origin is the printable area's corner already.
  const double schaal = opdracht_.Apparaat().resolution() / 96.0;
  painter.scale(schaal, schaal);
  canvas_ = std::make_unique<TQtCanvas>(painter);
}

Canvas& TPrinterApparaat::PaginaCanvas() {
  if (!canvas_) throw rtl::Exception("Er wordt niet afgedrukt");
  return *canvas_;
}

void TPrinterApparaat::NieuwePagina() {
  if (!canvas_) throw rtl::Exception("Er wordt niet afgedrukt");
  opdracht_.NieuwePagina();
  canvas_->NieuwePagina();
}

void TPrinterApparaat::EndDoc() {
  if (!canvas_) return;
  canvas_.reset();
  opdracht_.Einde();
}

void TPrinterApparaat::Afbreken() {
  canvas_.reset();
  opdracht_.Afbreken();
}

// --- PDF --------------------------------------------------------------------------------------

namespace {

// Qt writes page sizes in whole points (595 x 842 for A4); A4 is 595.28 x 841.89. The entry is
// put right in the finished file: both texts are equally long, so every offset stays valid.
const QByteArray kQtMediaBox = "/MediaBox [0 0 595.000000 842.000000]";
const QByteArray kMediaBox = "/MediaBox [0 0 595.275591 841.889764]";
static_assert(sizeof("/MediaBox [0 0 595.000000 842.000000]") ==
              sizeof("/MediaBox [0 0 595.275591 841.889764]"));
// Qt flips the page at its whole-point height; the real page is this much lower, in points.
constexpr double kHoogteVerschil = 842.0 - 841.889764;

}  // namespace

TPdfSchrijver::TPdfSchrijver(std::string maker) : maker_(std::move(maker)) {}

TPdfSchrijver::~TPdfSchrijver() { Sluit(); }

void TPdfSchrijver::BeginDoc() {
  if (painter_) return;
  bytes_.clear();
  // A report of some dozens of pages: no growing step by step.
  bytes_.reserve(4 << 20);
  buffer_ = std::make_unique<QBuffer>(&bytes_);
  buffer_->open(QIODevice::WriteOnly);
  writer_ = std::make_unique<QPdfWriter>(buffer_.get());
  writer_->setResolution(96);
  writer_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer_->setCreator(ToQString(maker_));
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(writer_.get())) {
    Sluit();
    throw rtl::Exception("Kan bestand " + filename_ + " niet schrijven");
  }
  // The report's page stands at the printable area's place; the drawing moves down by what the
  // whole-point page is higher than A4, so that it stands where it belongs on the real page.
  painter->translate(kLinks, kBoven + kHoogteVerschil / 0.75);
  painter_ = std::move(painter);
  canvas_ = std::make_unique<TQtCanvas>(*painter_);
}

Canvas& TPdfSchrijver::PaginaCanvas() {
  if (!canvas_) throw rtl::Exception("Er wordt geen pdf-bestand gemaakt");
  return *canvas_;
}

void TPdfSchrijver::NieuwePagina() {
  if (!writer_) throw rtl::Exception("Er wordt geen pdf-bestand gemaakt");
  writer_->newPage();
  if (canvas_) canvas_->NieuwePagina();
}

void TPdfSchrijver::EndDoc() {
  if (!painter_) return;
  canvas_.reset();
  const bool klaar = painter_->end();
  painter_.reset();
  writer_.reset();
  buffer_.reset();
  QByteArray bytes = std::move(bytes_);
  bytes_.clear();
  if (!klaar) throw rtl::Exception("Kan bestand " + filename_ + " niet schrijven");
  bytes.replace(kQtMediaBox, kMediaBox);
  rtl::SaveFileAtomic(filename_, std::string_view(bytes.constData(), bytes.size()));
}

void TPdfSchrijver::Afbreken() { Sluit(); }

void TPdfSchrijver::Sluit() {
  canvas_.reset();
  if (painter_) painter_->end();
  painter_.reset();
  writer_.reset();
  buffer_.reset();
  bytes_.clear();
}

}  // namespace report
