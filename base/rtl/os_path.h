// Internal to the run-time library: the file units hand names to the operating system and take
// them back only through these two, so that the encoding rule lives in one place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/rtl/encoding.h"

namespace rtl::detail {

inline std::filesystem::path OsPath(std::string_view name) { return ToPath(name); }

// Raises EEncodingError for a name outside Windows-1252.
inline std::string NameOf(const std::filesystem::path& path) { return FromPath(path); }

}  // namespace rtl::detail
