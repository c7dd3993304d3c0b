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

namespace report {

// --- Printer ----------------------------------------------------------------------------------

TPrinterApparaat::TPrinterApparaat(QPrinter& printer) : printer_(printer) {}

TPrinterApparaat::~TPrinterApparaat() { Afbreken(); }

std::string TPrinterApparaat::Naam() const {
  const QString naam =
      printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
  return FromQString(naam);
}

void TPrinterApparaat::BeginDoc() {
  if (painter_) return;
  printer_.setPageOrientation(QPageLayout::Portrait);
  printer_.setCopyCount(1);
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer_))
    throw rtl::Exception("Afdrukken op " + Naam() + " kan niet beginnen");
  // Design pixels to printer pixels; the origin is the printable area's corner already.
  painter->scale(printer_.resolution() / 96.0, printer_.resolution() / 96.0);
  painter_ = std::move(painter);
  canvas_ = std::make_unique<TQtCanvas>(*painter_);
}

Canvas& TPrinterApparaat::PaginaCanvas() {
  if (!canvas_) throw rtl::Exception("Er wordt niet afgedrukt");
  return *canvas_;
}

void TPrinterApparaat::NieuwePagina() {
  if (!painter_) throw rtl::Exception("Er wordt niet afgedrukt");
  if (!printer_.newPage()) throw rtl::Exception("Afdrukken op " + Naam() + " is mislukt");
  canvas_->NieuwePagina();
}

void TPrinterApparaat::EndDoc() {
  if (!painter_) return;
  canvas_.reset();
  const bool klaar = painter_->end();
  painter_.reset();
  if (!klaar || printer_.printerState() == QPrinter::Error)
    throw rtl::Exception("Afdrukken op " + Naam() + " is mislukt");
}

void TPrinterApparaat::Afbreken() {
  if (!painter_) return;
  canvas_.reset();
  printer_.abort();
  painter_->end();
  painter_.reset();
}

// --- PDF --------------------------------------------------------------------------------------

namespace {

// Qt gives page sizes in whole points; 770 x 1087 design pixels are 577.5 x 815.25. The entry is
// put right in the finished file: both texts are equally long, so every offset stays valid.
const QByteArray kQtMediaBox = "/MediaBox [0 0 578.000000 815.000000]";
const QByteArray kMediaBox = "/MediaBox [0 0 577.500000 815.250000]";
static_assert(sizeof("/MediaBox [0 0 578.000000 815.000000]") ==
              sizeof("/MediaBox [0 0 577.500000 815.250000]"));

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
  writer_->setPageLayout(QPageLayout(QPageSize(QSizeF(kBreedte / 96.0, kHoogte / 96.0),
                                               QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer_->setCreator(ToQString(maker_));
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(writer_.get())) {
    Sluit();
    throw rtl::Exception("Kan bestand " + filename_ + " niet schrijven");
  }
  // Qt flips the page at its whole-point height (815); the page is a quarter point higher, so
  // the drawing moves up by that much to stand at the page's top.
  painter->translate(0, -(kHoogte * 0.75 - 815.0) / 0.75);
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
