#include "base/rtl/beeld_kop.h"

namespace rtl {

namespace {

// The `n`-byte little-endian number at `at`; the caller knows it lies inside.
uint64_t Le(std::string_view b, size_t at, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

uint64_t BmpLengte(std::string_view b) {
  // The file header with the size of the header after it.
  if (b.size() < 18) return 18;
  const uint64_t kop = Le(b, 14, 4);
  uint64_t breedte = 0, hoogte = 0, bits = 0, compressie = 0, beeldGrootte = 0;
  if (kop == 12) {
    if (b.size() < 26) return 26;
    breedte = Le(b, 18, 2);
    hoogte = Le(b, 20, 2);
    bits = Le(b, 24, 2);
  } else if (kop >= 40) {
    if (b.size() < 54) return 54;
    // Signed; a negative height is a bitmap stored top down.
    const int64_t w = static_cast<int32_t>(Le(b, 18, 4));
    const int64_t h = static_cast<int32_t>(Le(b, 22, 4));
    breedte = static_cast<uint64_t>(w < 0 ? 0 : w);
    hoogte = static_cast<uint64_t>(h < 0 ? -h : h);
    bits = Le(b, 28, 2);
    compressie = Le(b, 30, 4);
    beeldGrootte = Le(b, 34, 4);
  } else {
    return 0;
  }
  // Uncompressed, also with bit masks (3 and 6): the rows; compressed: the size given, if any.
  uint64_t data = beeldGrootte;
  const bool rijen = compressie == 0 || compressie == 3 || compressie == 6;
  if (rijen && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
    data = (breedte * bits + 31) / 32 * 4 * hoogte;
  return Le(b, 10, 4) + data;
}

}  // namespace

uint64_t BeeldLengteVolgensKop(std::string_view b) {
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return BmpLengte(b);
  // ICONDIR (reserved 0, type 1, count), then the first ICONDIRENTRY.
  if (b.size() >= 6 && Le(b, 0, 2) == 0 && Le(b, 2, 2) == 1 && Le(b, 4, 2) != 0) {
    if (b.size() < 22) return 22;
    return Le(b, 18, 4) + Le(b, 14, 4);
  }
  return 0;
}

}  // namespace rtl
