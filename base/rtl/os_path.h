// Internal to the run-time library: the file units hand names to the operating system and take
// them back only through these two, so that the encoding rule lives in one place.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/rtl/encoding.h"

namespace rtl::detail {

inline std::filesystem::path OsPath(std::string_view name) { return ToPath(name); }

// Raises EEncodingError for a name outside Windows-1252.
inline std::string NameOf(const std::filesystem::path& path) { return FromPath(path); }

// The name of a temporary file beside the file `name` (a plain name as the system holds it):
// prefix + name + suffix, with the name cut (at a character's start) so that the whole stays
// within the system's 255 bytes: a file whose name fits can always be saved.
inline std::string TempFileName(std::string_view prefix, std::string name,
                                std::string_view suffix) {
  constexpr size_t kNameMax = 255;
  const size_t room = kNameMax - std::min(kNameMax, prefix.size() + suffix.size());
  if (name.size() > room) {
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return std::string(prefix) + name + std::string(suffix);
}

}  // namespace rtl::detail
