// The sizes an output definition file may give its tables. The compiler of the definitions
// makes no larger file and the output writer reads none: a larger table would exhaust memory
// when its block is built, so it comes only from a damaged file.
#pragma once

#include <cstdint>

namespace dzm::uitvoergrenzen {

inline constexpr int kMaxRijen = 99999;
inline constexpr int kMaxKolommen = 9999;
// Row lines times their cells, a row line without cells counting as one.
inline constexpr int64_t kMaxCellenTabel = 250000;
inline constexpr int64_t kMaxCellenBestand = 1000000;  // all tables together

inline int64_t Cellen(int rijen, int kolommen) {
  return int64_t{rijen} * (kolommen > 1 ? kolommen : 1);
}

}  // namespace dzm::uitvoergrenzen
