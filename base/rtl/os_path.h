// Internal to the run-time library: the one place where the file units hand a Windows-1252 name
// to the operating system and take one back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rtl::detail {

inline std::filesystem::path OsPath(std::string_view name) {
  return std::filesystem::path(std::string(name));
}

inline std::string NameOf(const std::filesystem::path& path) { return path.string(); }

}  // namespace rtl::detail
