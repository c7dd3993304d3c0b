#include "report/render/qt_graphic.h"

#include <QFile>
#include <QImageReader>

#include "base/forms/qt_text.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"

namespace report {

std::unique_ptr<TGraphic> TQtGraphicLoader::Load(const std::string& file) {
  // The header loader decides the kind and refuses what is no BMP or ICO file.
  const std::unique_ptr<TGraphic> kop = THeaderGraphicLoader().Load(file);
  QImageReader reader(QFile::decodeName(rtl::ToPath(file).c_str()));
  QImage image = reader.read();
  if (image.isNull()) {
    throw rtl::Exception("Afbeelding " + file +
                         " kan niet gelezen worden: " + FromQString(reader.errorString()));
  }
  auto g = std::make_unique<TQtGraphic>(kop->Kind(), std::move(image));
  g->SetLoaded(file, g->Image().width(), g->Image().height());
  return g;
}

}  // namespace report
