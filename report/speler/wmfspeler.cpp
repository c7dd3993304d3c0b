// wmfspeler: plays one Windows metafile through libwmf into a PNG, in a process of its own. libwmf
// can loop or spend minutes on some files; the program that starts this one stops it when it takes
// too long, which it cannot do with libwmf inside itself.
//
//   wmfspeler <longest side in pixels>   < metafile   > answer
//
// The answer is "P" and the PNG, or "F" and the reason (Dutch) why the file cannot be drawn; the
// exit status is 0 for both. Anything else means the play broke off.
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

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

// Writes the answer whole and ends without running exit handlers: libwmf's leftovers are the
// system's to free.
[[noreturn]] void Antwoord(char soort, const std::string& inhoud) {
  std::string uit(1, soort);
  uit += inhoud;
  size_t gedaan = 0;
  while (gedaan < uit.size()) {
    const ssize_t n = write(STDOUT_FILENO, uit.data() + gedaan, uit.size() - gedaan);
    if (n <= 0) _exit(2);
    gedaan += static_cast<size_t>(n);
  }
  _exit(0);
}

[[noreturn]] void Fout(const std::string& reden) { Antwoord('F', reden); }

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

int main(int argc, char** argv) {
  const long langsteZijde = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (langsteZijde < 1 || langsteZijde > 10000) return 2;
  std::string bestand;
  char buffer[65536];
  for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
    if (n < 0) return 2;
    bestand.append(buffer, static_cast<size_t>(n));
  }

  wmfAPI_Options opties;
  std::memset(&opties, 0, sizeof opties);
  opties.function = wmf_gd_function;
  wmfAPI* api = nullptr;
  // Errors come back as codes and are answered; the library stays silent.
  const unsigned long vlaggen =
      WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, vlaggen, &opties) != wmf_E_None) {
    Fout("de WMF-bibliotheek kan niet starten");
  }
  auto* functies = static_cast<wmfFunctionReference*>(api->function_reference);
  GdTekenaars tekenaars{functies->draw_ellipse, functies->draw_polygon};
  api->user_data = &tekenaars;
  functies->draw_ellipse = TekenEllips;
  wmf_error_t fout = wmf_mem_open(api, reinterpret_cast<unsigned char*>(bestand.data()),
                                  static_cast<long>(bestand.size()));
  if (fout != wmf_E_None) Fout(Reden(fout));
  wmfD_Rect kader;
  fout = wmf_scan(api, 0, &kader);
  if (fout != wmf_E_None) Fout(Reden(fout));
  const double b = kader.BR.x - kader.TL.x;
  const double h = kader.BR.y - kader.TL.y;
  if (!(b > 0) || !(h > 0)) Fout("het WMF-bestand tekent niets");
  const double schaal = static_cast<double>(langsteZijde) / std::max(b, h);
  wmf_gd_t* gd = WMF_GD_GetData(api);
  std::string png;
  gd->type = wmf_gd_png;
  gd->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
  gd->sink.context = &png;
  gd->sink.function = Png;
  gd->bbox = kader;
  gd->width = static_cast<unsigned>(std::max(1L, std::lround(b * schaal)));
  gd->height = static_cast<unsigned>(std::max(1L, std::lround(h * schaal)));
  fout = wmf_play(api, 0, &kader);
  if (fout != wmf_E_None) Fout(Reden(fout));
  // The device writes its PNG when it closes.
  wmf_api_destroy(api);
  if (png.empty()) Fout("het WMF-bestand kan niet getekend worden");
  Antwoord('P', png);
}
