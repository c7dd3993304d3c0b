// What the readers of picture files share: little-endian numbers from the file's bytes, and the
// one message for a picture that cannot be read.
#pragma once

#include <cstdint>
#include <string>

#include "base/rtl/errors.h"

namespace report::afbeelding {

// The `bytes`-byte little-endian number at `at` of `b`; the caller knows it lies inside.
inline uint32_t Le(const std::string& b, uint64_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

[[noreturn]] inline void GeenPlaatje(const std::string& file, const std::string& waarom) {
  throw rtl::Exception("Afbeelding " + file + " kan niet gelezen worden: " + waarom);
}

}  // namespace report::afbeelding
