#include "report/render/qt_graphic.h"

#include <QFile>
#include <QImageReader>
#include <filesystem>

#include "base/forms/qt_text.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"

namespace report {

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
      auto g = std::make_unique<TQtGraphic>(it->second.kind, it->second.image);
      g->SetLoaded(file, g->Image().width(), g->Image().height());
      return g;
    }
  }
  // The header loader decides the kind and refuses what is no BMP or ICO file.
  const std::unique_ptr<TGraphic> kop = THeaderGraphicLoader().Load(file);
  QImageReader reader(QFile::decodeName(pad.c_str()));
  QImage image = reader.read();
  if (image.isNull()) {
    throw rtl::Exception("Afbeelding " + file +
                         " kan niet gelezen worden: " + FromQString(reader.errorString()));
  }
  if (!ec) gelezen_[file] = {tijd, grootte, kop->Kind(), image};
  auto g = std::make_unique<TQtGraphic>(kop->Kind(), std::move(image));
  g->SetLoaded(file, g->Image().width(), g->Image().height());
  return g;
}

}  // namespace report
