#include "report/engine/graphic.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/rtl/beeld_kop.h"
#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/textfile.h"
#include "report/engine/afbeelding_bytes.h"
#include "report/engine/wmf_controle.h"

namespace report {

namespace {

using afbeelding::GeenPlaatje;
using afbeelding::Le;

// A file whose picture ends before its header says: what is missing would be drawn from
// memory that holds anything.
void KorterDanKop(const std::string& file, const std::string& b) {
  if (const uint64_t nodig = rtl::BeeldLengteVolgensKop(b); b.size() < nodig) {
    GeenPlaatje(file, "het bestand is korter dan zijn kop aangeeft (" + std::to_string(b.size()) +
                          " van " + std::to_string(nodig) + " bytes)");
  }
}

// BITMAPFILEHEADER, then a BITMAPCOREHEADER (16-bit sizes) or a larger info header (32-bit
// signed sizes; a negative height is a top-down bitmap).
void LeesBmp(const std::string& file, const std::string& b, int& w, int& h) {
  if (b.size() < 26 || b.compare(0, 2, "BM") != 0) GeenPlaatje(file, "geen BMP-bestand");
  const uint32_t kop = Le(b, 14, 4);
  if (kop == 12) {
    w = static_cast<int>(Le(b, 18, 2));
    h = static_cast<int>(Le(b, 20, 2));
  } else if (kop >= 40 && b.size() >= 26) {
    w = static_cast<int32_t>(Le(b, 18, 4));
    h = static_cast<int32_t>(Le(b, 22, 4));
    if (h < 0 && h != INT32_MIN) h = -h;
  } else {
    GeenPlaatje(file, "onbekende BMP-kop");
  }
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) GeenPlaatje(file, "ongeldige afmetingen");
  KorterDanKop(file, b);
}

// ICONDIR (reserved 0, type 1, count), then the first ICONDIRENTRY; 0 stands for 256.
void LeesIco(const std::string& file, const std::string& b, int& w, int& h) {
  if (b.size() < 22 || Le(b, 0, 2) != 0 || Le(b, 2, 2) != 1 || Le(b, 4, 2) == 0) {
    GeenPlaatje(file, "geen ICO-bestand");
  }
  w = static_cast<unsigned char>(b[6]);
  h = static_cast<unsigned char>(b[7]);
  if (w == 0) w = 256;
  if (h == 0) h = 256;
  KorterDanKop(file, b);
}

// A placeable metafile (key $9AC6CDD7, its frame in units of 1/inch) or a bare one (type 1 or 2,
// header of 9 words, version $100 or $300). A bare one has no size of its own.
void LeesWmf(const std::string& file, const std::string& b, int& w, int& h) {
  size_t kop = 0;
  w = h = 0;
  if (b.size() >= 22 && Le(b, 0, 4) == 0x9AC6CDD7u) {
    const auto links = static_cast<int16_t>(Le(b, 6, 2));
    const auto boven = static_cast<int16_t>(Le(b, 8, 2));
    const auto rechts = static_cast<int16_t>(Le(b, 10, 2));
    const auto onder = static_cast<int16_t>(Le(b, 12, 2));
    const int inch = static_cast<int>(Le(b, 14, 2));
    if (inch > 0) {
      w = static_cast<int>(std::lround(std::abs(rechts - links) * 96.0 / inch));
      h = static_cast<int>(std::lround(std::abs(onder - boven) * 96.0 / inch));
    }
    kop = 22;
  }
  const bool metafile = b.size() >= kop + 18 && (Le(b, kop, 2) == 1 || Le(b, kop, 2) == 2) &&
                        Le(b, kop + 2, 2) == 9 &&
                        (Le(b, kop + 4, 2) == 0x100 || Le(b, kop + 4, 2) == 0x300);
  if (!metafile) GeenPlaatje(file, "geen WMF-bestand");
  ControleerWmf(file, b);
}

std::unique_ptr<TGraphicLoader>& Current() {
  static std::unique_ptr<TGraphicLoader> loader = std::make_unique<THeaderGraphicLoader>();
  return loader;
}

}  // namespace

std::unique_ptr<TGraphic> THeaderGraphicLoader::Load(const std::string& file) {
  const std::string ext = rtl::casefold::UpperCase(rtl::ExtractFileExt(file));
  TGraphicKind kind;
  if (ext == ".BMP") {
    kind = TGraphicKind::gkBitmap;
  } else if (ext == ".ICO") {
    kind = TGraphicKind::gkIcon;
  } else if (ext == ".WMF") {
    kind = TGraphicKind::gkMetafile;
  } else {
    GeenPlaatje(file, "dit soort afbeelding wordt niet ondersteund");
  }
  const std::string bytes = rtl::ReadFileBytes(file);
  int w = 0;
  int h = 0;
  if (kind == TGraphicKind::gkBitmap) {
    LeesBmp(file, bytes, w, h);
  } else if (kind == TGraphicKind::gkIcon) {
    LeesIco(file, bytes, w, h);
  } else {
    LeesWmf(file, bytes, w, h);
  }
  auto g = std::make_unique<TGraphic>(kind);
  g->SetLoaded(file, w, h);
  return g;
}

TGraphicLoader& GraphicLoader() { return *Current(); }

std::unique_ptr<TGraphicLoader> SetGraphicLoader(std::unique_ptr<TGraphicLoader> loader) {
  if (!loader) loader = std::make_unique<THeaderGraphicLoader>();
  std::swap(loader, Current());
  return loader;
}

}  // namespace report
