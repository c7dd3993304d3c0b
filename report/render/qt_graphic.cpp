#include "report/render/qt_graphic.h"

#include <QFile>
#include <QImageReader>
#include <filesystem>

#include "base/forms/qt_text.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "report/render/wmf_beeld.h"

using forms::FromQString;

namespace report {

namespace {

// A bitmap or icon is as large as its image; a metafile's image is drawn large for scaling, its
// size is the one its header gives.
std::unique_ptr<TGraphic> Maak(const std::string& file, TGraphicKind kind, const QImage& image,
                               const TGraphic& kop) {
  auto g = std::make_unique<TQtGraphic>(kind, image);
  if (kind == TGraphicKind::gkMetafile && kop.Width() > 0) {
    g->SetLoaded(file, kop.Width(), kop.Height());
  } else {
    g->SetLoaded(file, image.width(), image.height());
  }
  return g;
}

}  // namespace

std::unique_ptr<TGraphic> TQtGraphicLoader::Load(const std::string& file) {
  // Every page of a report reads its header's logo again: a file that did not change since it
  // was read is taken from memory.
  std::error_code ec;
  const std::filesystem::path pad = rtl::ToPath(file);
  const auto tijd = std::filesystem::last_write_time(pad, ec);
  const auto grootte = ec ? 0 : std::filesystem::file_size(pad, ec);
  if (!ec) {
    auto it = gelezen_.find(file);
    if (it != gelezen_.end() && it->second.tijd == tijd && it->second.grootte == grootte) {
      TGraphic kop(it->second.kind);
      kop.SetSize(it->second.breedte, it->second.hoogte);
      return Maak(file, it->second.kind, it->second.image, kop);
    }
  }
  // The header loader decides the kind and refuses what is no BMP, ICO or WMF file.
  const std::unique_ptr<TGraphic> kop = THeaderGraphicLoader().Load(file);
  QImage image;
  if (kop->Kind() == TGraphicKind::gkMetafile) {
    image = LeesWmf(file);
  } else {
    QImageReader reader(QFile::decodeName(pad.c_str()));
    image = reader.read();
    if (image.isNull()) {
      throw rtl::Exception("Afbeelding " + file +
                           " kan niet gelezen worden: " + FromQString(reader.errorString()));
    }
  }
  if (!ec) gelezen_[file] = {tijd, grootte, kop->Kind(), image, kop->Width(), kop->Height()};
  return Maak(file, kop->Kind(), image, *kop);
}

}  // namespace report
