#include "report/engine/wmf_controle.h"

#include <cstdint>

#include "report/engine/afbeelding_bytes.h"

namespace report {

namespace {

using afbeelding::GeenPlaatje;
using afbeelding::Le;

// Records that carry a device-independent bitmap: the bitmap's place after the record's size and
// function (in bytes), and where its colour use is (-1: RGB colours). DIBBITBLT and DIBSTRETCHBLT
// without a bitmap are as long as their function's high byte plus 3 words. SETDIBTODEV may hold
// fewer scan lines than its bitmap is high.
struct TBitmapRecord {
  uint16_t functie;
  int bitmap;
  int kleurgebruik;
  bool kanZonder;
  bool heleBitmap;
};
constexpr TBitmapRecord kBitmapRecords[] = {
    {0x0940, 16, -1, true, true},   // DIBBITBLT
    {0x0B41, 20, -1, true, true},   // DIBSTRETCHBLT
    {0x0F43, 22, 4, false, true},   // STRETCHDIB
    {0x0D33, 18, 0, false, false},  // SETDIBTODEV
    {0x0142, 4, 2, false, true},    // DIBCREATEPATTERNBRUSH
};

// The bitmap of record `nr`, in bytes [begin, eind) of the file.
void ControleerBitmap(const std::string& file, const std::string& b, uint64_t begin, uint64_t eind,
                      bool paletKleuren, bool heleBitmap, uint64_t nr) {
  const std::string waar = "record " + std::to_string(nr) + ": ";
  if (eind - begin < 4) GeenPlaatje(file, waar + "de bitmap ontbreekt");
  const uint32_t kop = Le(b, begin, 4);
  if (kop != 12 && kop < 40) {
    GeenPlaatje(file,
                waar + "de bitmapkop heeft een ongeldige lengte (" + std::to_string(kop) + ")");
  }
  if (kop > eind - begin) GeenPlaatje(file, waar + "de bitmapkop is langer dan het record");
  int64_t breedte;
  int64_t hoogte;
  uint32_t bits;
  uint32_t compressie = 0;
  uint64_t kleuren = 0;
  if (kop == 12) {
    breedte = Le(b, begin + 4, 2);
    hoogte = Le(b, begin + 6, 2);
    bits = Le(b, begin + 10, 2);
  } else {
    breedte = static_cast<int32_t>(Le(b, begin + 4, 4));
    hoogte = static_cast<int32_t>(Le(b, begin + 8, 4));
    bits = Le(b, begin + 14, 2);
    compressie = Le(b, begin + 16, 4);
    kleuren = Le(b, begin + 32, 4);
  }
  if (hoogte < 0) hoogte = -hoogte;
  if (breedte <= 0 || hoogte <= 0 || breedte > 65535 || hoogte > 65535) {
    GeenPlaatje(file, waar + "de bitmap heeft ongeldige afmetingen (" + std::to_string(breedte) +
                          " x " + std::to_string(hoogte) + ")");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    GeenPlaatje(file,
                waar + "de bitmap heeft een ongeldige kleurdiepte (" + std::to_string(bits) + ")");
  }
  if (compressie != 0 || !heleBitmap) return;  // run-length coded: its length is its own
  if (kleuren == 0 && bits <= 8) kleuren = uint64_t{1} << bits;
  const uint64_t kleur = paletKleuren ? 2 : (kop == 12 ? 3 : 4);
  const uint64_t regel = (static_cast<uint64_t>(breedte) * bits + 31) / 32 * 4;
  const uint64_t nodig = kop + kleuren * kleur + regel * static_cast<uint64_t>(hoogte);
  if (nodig > eind - begin) GeenPlaatje(file, waar + "de bitmap is groter dan het record");
}

}  // namespace

void ControleerWmf(const std::string& file, const std::string& b) {
  const uint64_t lengte = b.size();
  uint64_t pos = lengte >= 22 && Le(b, 0, 4) == 0x9AC6CDD7u ? 22 : 0;
  if (lengte < pos + 18) GeenPlaatje(file, "de kop van het WMF-bestand is onvolledig");
  if (Le(b, pos + 2, 2) != 9)
    GeenPlaatje(file, "de kop van het WMF-bestand heeft een ongeldige lengte");
  const uint64_t grootste = Le(b, pos + 12, 4);
  if (grootste < 3 || grootste * 2 > lengte - pos) {
    GeenPlaatje(file, "de kop van het WMF-bestand geeft een ongeldige recordlengte (" +
                          std::to_string(grootste) + ")");
  }
  pos += 18;
  for (uint64_t nr = 1;; ++nr) {
    if (lengte - pos < 6) GeenPlaatje(file, "het bestand houdt op voor het eindrecord");
    const uint64_t woorden = Le(b, pos, 4);
    const auto functie = static_cast<uint16_t>(Le(b, pos + 4, 2));
    if (woorden < 3 || woorden * 2 > lengte - pos) {
      GeenPlaatje(file, "record " + std::to_string(nr) + " heeft een ongeldige lengte (" +
                            std::to_string(woorden) + " woorden)");
    }
    if (woorden > grootste) {
      GeenPlaatje(file,
                  "record " + std::to_string(nr) + " is langer dan de kop van het bestand opgeeft");
    }
    // The end record: the player stops only at one of 3 words, and reads a longer one as any
    // other record.
    if (functie == 0 && woorden == 3) return;
    for (const TBitmapRecord& r : kBitmapRecords) {
      if (r.functie != functie) continue;
      if (r.kanZonder && woorden == static_cast<uint64_t>(functie >> 8) + 3) break;
      const uint64_t eind = pos + woorden * 2;
      if (6 + static_cast<uint64_t>(r.bitmap) > woorden * 2) {
        GeenPlaatje(file, "record " + std::to_string(nr) + " is te kort");
      }
      const bool palet = r.kleurgebruik >= 0 && Le(b, pos + 6 + r.kleurgebruik, 2) == 1;
      ControleerBitmap(file, b, pos + 6 + r.bitmap, eind, palet, r.heleBitmap, nr);
    }
    pos += woorden * 2;
  }
}

}  // namespace report
