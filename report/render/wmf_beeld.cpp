#include "report/render/wmf_beeld.h"

#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "report/engine/wmf_controle.h"

namespace report {

namespace {

std::string Reden(wmf_error_t fout) {
  switch (fout) {
    case wmf_E_InsMem:
      // The records were checked: a size in them asks for more than there is.
      return "het WMF-bestand vraagt meer geheugen dan er is";
    case wmf_E_BadFile:
      return "het WMF-bestand is beschadigd";
    case wmf_E_BadFormat:
      return "geen geldig WMF-bestand";
    case wmf_E_EOF:
      return "het bestand houdt te vroeg op";
    default:
      return "het WMF-bestand kan niet getekend worden";
  }
}

[[noreturn]] void Fout(const std::string& file, const std::string& reden) {
  throw rtl::Exception("Afbeelding " + file + " kan niet gelezen worden: " + reden);
}

struct ApiWeg {
  void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

int Png(void* doel, char* buffer, int lengte) {
  static_cast<std::string*>(doel)->append(buffer, static_cast<size_t>(lengte));
  return lengte;
}

// The gd device fills an ellipse as a chord from 0 to 360 degrees, which covers nothing. The
// ellipse is therefore filled as a polygon without outline, and its outline drawn by the device
// with a hollow brush. The device's own functions stay in the API's user data while it plays.
struct GdTekenaars {
  void (*ellips)(wmfAPI*, wmfDrawArc_t*) = nullptr;
  void (*veelhoek)(wmfAPI*, wmfPolyLine_t*) = nullptr;
};

void TekenEllips(wmfAPI* api, wmfDrawArc_t* boog) {
  const auto* device = static_cast<const GdTekenaars*>(api->user_data);
  if (TO_FILL(boog)) {
    constexpr int kPunten = 360;
    const double mx = (boog->TL.x + boog->BR.x) / 2.0;
    const double my = (boog->TL.y + boog->BR.y) / 2.0;
    const double rx = (boog->BR.x - boog->TL.x) / 2.0;
    const double ry = (boog->BR.y - boog->TL.y) / 2.0;
    std::vector<wmfD_Coord> punten(kPunten);
    for (int i = 0; i < kPunten; ++i) {
      const double hoek = 2 * std::numbers::pi * i / kPunten;
      punten[static_cast<size_t>(i)].x = static_cast<float>(mx + rx * std::cos(hoek));
      punten[static_cast<size_t>(i)].y = static_cast<float>(my + ry * std::sin(hoek));
    }
    wmfPen geenPen = *boog->dc->pen;
    geenPen.lopnStyle = PS_NULL;
    wmfDC vulling = *boog->dc;
    vulling.pen = &geenPen;
    wmfPolyLine_t veelhoek{&vulling, punten.data(), static_cast<U16>(kPunten)};
    device->veelhoek(api, &veelhoek);
  }
  if (TO_DRAW(boog)) {
    wmfBrush hol = *boog->dc->brush;
    hol.lbStyle = BS_NULL;
    wmfDC omtrek = *boog->dc;
    omtrek.brush = &hol;
    wmfDrawArc_t lijn = *boog;
    lijn.dc = &omtrek;
    device->ellips(api, &lijn);
  }
}

}  // namespace

QImage LeesWmf(const std::string& file, int langsteZijde) {
  // libwmf trusts the file's record sizes and bitmap headers; some damage there makes it loop
  // for good, so nothing reaches it unchecked.
  ControleerWmf(file, rtl::ReadFileBytes(file));
  wmfAPI_Options opties;
  std::memset(&opties, 0, sizeof opties);
  opties.function = wmf_gd_function;
  wmfAPI* ruw = nullptr;
  // Errors come back as codes and are reported with the file; the library stays silent.
  const unsigned long vlaggen =
      WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&ruw, vlaggen, &opties) != wmf_E_None) {
    if (ruw) wmf_api_destroy(ruw);
    Fout(file, "de WMF-bibliotheek kan niet starten");
  }
  std::unique_ptr<wmfAPI, ApiWeg> api(ruw);
  auto* functies = static_cast<wmfFunctionReference*>(api->function_reference);
  GdTekenaars tekenaars{functies->draw_ellipse, functies->draw_polygon};
  api->user_data = &tekenaars;
  functies->draw_ellipse = TekenEllips;
  const std::string pad = rtl::ToPath(file).string();
  wmf_error_t fout = wmf_file_open(api.get(), pad.c_str());
  if (fout != wmf_E_None) {
    Fout(file, fout == wmf_E_BadFile ? "het bestand kan niet geopend worden" : Reden(fout));
  }
  wmfD_Rect kader;
  fout = wmf_scan(api.get(), 0, &kader);
  if (fout != wmf_E_None) Fout(file, Reden(fout));
  const double b = kader.BR.x - kader.TL.x;
  const double h = kader.BR.y - kader.TL.y;
  if (!(b > 0) || !(h > 0)) Fout(file, "het WMF-bestand tekent niets");
  const double schaal = langsteZijde / std::max(b, h);
  wmf_gd_t* gd = WMF_GD_GetData(api.get());
  std::string png;
  gd->type = wmf_gd_png;
  gd->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
  gd->sink.context = &png;
  gd->sink.function = Png;
  gd->bbox = kader;
  gd->width = static_cast<unsigned>(std::max(1L, std::lround(b * schaal)));
  gd->height = static_cast<unsigned>(std::max(1L, std::lround(h * schaal)));
  fout = wmf_play(api.get(), 0, &kader);
  if (fout != wmf_E_None) Fout(file, Reden(fout));
  QImage beeld;
  if (png.empty() || !beeld.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                         static_cast<int>(png.size()), "PNG")) {
    Fout(file, "het WMF-bestand kan niet getekend worden");
  }
  return beeld;
}

}  // namespace report
