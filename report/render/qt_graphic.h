// Pictures of report objects with their image, read through QImageReader. Installed as the
// engine's picture loader by the Qt side, so that objects read from a page stream can be drawn.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "report/engine/graphic.h"

namespace report {

class TQtGraphic : public TGraphic {
 public:
  TQtGraphic(TGraphicKind kind, QImage image) : TGraphic(kind), image_(std::move(image)) {}
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

// BMP, ICO and WMF files (metafiles through libwmf). A file that cannot be read raises
// rtl::Exception naming it and saying why.
class TQtGraphicLoader : public TGraphicLoader {
 public:
  std::unique_ptr<TGraphic> Load(const std::string& file) override;

 private:
  struct Gelezen {
    std::filesystem::file_time_type tijd;
    std::uintmax_t grootte = 0;
    TGraphicKind kind;
    QImage image;
    int breedte = 0;  // as the header loader found it
    int hoogte = 0;
  };
  std::map<std::string, Gelezen> gelezen_;  // by file name
};

}  // namespace report
