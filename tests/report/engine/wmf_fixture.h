// Small Windows metafiles for the tests: a placeable header, the standard header, the records
// given and an end record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace wmffixture {

inline void Le(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A record: size in words, function, parameters.
inline std::string Record(uint16_t functie, const std::string& parameters) {
  std::string r;
  Le(r, static_cast<uint32_t>(3 + parameters.size() / 2), 4);
  Le(r, functie, 2);
  return r + parameters;
}

// A device-independent bitmap of w x h at 24 bits with a header of `kop` bytes (12 and 40 are
// valid; 12 is the core header with 16-bit sizes).
inline std::string Dib(uint32_t kop, int32_t w = 4, int32_t h = 4, uint16_t bits = 24) {
  std::string d;
  Le(d, kop, 4);
  Le(d, static_cast<uint32_t>(w), kop == 12 ? 2 : 4);
  Le(d, static_cast<uint32_t>(h), kop == 12 ? 2 : 4);
  Le(d, 1, 2);
  Le(d, bits, 2);
  if (kop != 12) d += std::string(24, '\0');
  const int64_t regel = (static_cast<int64_t>(w) * 24 + 31) / 32 * 4;
  if (w > 0 && h > 0 && w < 64 && h < 64) d += std::string(static_cast<size_t>(regel * h), '\0');
  return d;
}

// STRETCHDIB drawing `dib` into 100 x 100.
inline std::string StretchDib(const std::string& dib) {
  std::string p;
  Le(p, 0x00CC0020, 4);                                                     // SRCCOPY
  for (uint32_t v : {0u, 4u, 4u, 0u, 0u, 100u, 100u, 0u, 0u}) Le(p, v, 2);  // colour use, frames
  return Record(0x0F43, p + dib);
}

// A placeable metafile of 100 x 100 twips-per-inch units holding `records` and an end record;
// `grootste` overrides the header's largest record (0: computed).
inline std::string Metafile(const std::vector<std::string>& records, uint32_t grootste = 0) {
  std::string body;
  uint32_t max = 3;
  for (const auto& r : records) {
    body += r;
    max = std::max<uint32_t>(max, static_cast<uint32_t>(r.size() / 2));
  }
  body += Record(0, "");
  std::string kop;
  Le(kop, 0x9AC6CDD7u, 4);
  for (uint32_t v : {0u, 0u, 0u, 100u, 100u, 1440u}) Le(kop, v, 2);
  Le(kop, 0, 4);
  uint16_t som = 0;
  for (size_t i = 0; i < 20; i += 2) {
    som ^= static_cast<uint16_t>(static_cast<unsigned char>(kop[i]) |
                                 (static_cast<unsigned char>(kop[i + 1]) << 8));
  }
  Le(kop, som, 2);
  Le(kop, 1, 2);
  Le(kop, 9, 2);
  Le(kop, 0x300, 2);
  Le(kop, static_cast<uint32_t>((18 + body.size()) / 2), 4);
  Le(kop, 0, 2);
  Le(kop, grootste ? grootste : max, 4);
  Le(kop, 0, 2);
  return kop + body;
}

// The metafile whose bitmap header claims 0 bytes: libwmf reads it for ever.
inline std::string HangendeMetafile() { return Metafile({StretchDib(Dib(0))}); }

// The same bitmap after a record of function 0 and 4 words: libwmf ends only at an end record of
// 3 words and plays on into the bitmap.
inline std::string HangendeMetafileNaLangEinde(uint32_t kop) {
  return Metafile({Record(0, std::string(2, '\0')), StretchDib(Dib(kop))});
}

// One line of `tekens` characters in a font `hoogte` units high: libwmf's font engine draws a
// line of 20,000 characters 32767 units high for minutes.
inline std::string LangeTekst(int tekens = 20000, uint16_t hoogte = 32767) {
  std::string font;
  for (uint32_t v : {uint32_t{hoogte}, 0u, 0u, 0u, 400u}) Le(font, v, 2);
  font += std::string(8, '\0');
  font += std::string("Arial") + std::string(3, '\0');
  std::string select;
  Le(select, 0, 2);
  std::string tekst;
  Le(tekst, static_cast<uint32_t>(tekens), 2);
  tekst += std::string(static_cast<size_t>(tekens + tekens % 2), 'W');
  Le(tekst, 50, 2);  // y, x
  Le(tekst, 0, 2);
  std::string m = Metafile({Record(0x02FB, font), Record(0x012D, select), Record(0x0521, tekst)});
  m[32] = 1;  // the header's number of objects: the font
  return m;
}

}  // namespace wmffixture
