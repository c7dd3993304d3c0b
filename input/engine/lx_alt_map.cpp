#include "input/engine/lx_alt_map.h"

#include <filesystem>
#include <system_error>

#include "base/rtl/encoding.h"
#include "base/rtl/files.h"
#include "base/rtl/textfile.h"

namespace input {

namespace {

namespace fs = std::filesystem;

// A manifest line names a plain file of the folder, nothing outside it.
bool GewoneNaam(const std::string& naam) {
  return !naam.empty() && naam != "." && naam != ".." &&
         naam.find_first_of("/\\:") == std::string::npos;
}

// Deletes a regular file or a link itself (never what a link points to).
void VerwijderBestand(const fs::path& pad) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(pad, ec);
  if (ec) return;
  if (fs::is_regular_file(st) || fs::is_symlink(st)) fs::remove(pad, ec);
}

}  // namespace

void NoteerInAltMap(const std::string& folder, const std::string& naam) {
  if (!GewoneNaam(naam)) return;
  const std::string manifest = rtl::IncludeTrailingPathDelimiter(folder) + kAltManifest;
  std::vector<std::string> regels;
  if (rtl::FileExists(manifest)) regels = rtl::ReadTextLines(manifest);
  for (const std::string& r : regels)
    if (r == naam) return;
  regels.push_back(naam);
  rtl::WriteTextLines(manifest, regels, rtl::Durability::Durable);
}

void VerwijderMap(const std::string& folder) {
  if (rtl::ExcludeTrailingPathDelimiter(folder).empty()) return;
  const std::string map = rtl::IncludeTrailingPathDelimiter(folder);
  try {
    std::error_code ec;
    // A link in place of the folder is not followed.
    if (fs::is_symlink(rtl::ToPath(rtl::ExcludeTrailingPathDelimiter(map)), ec)) return;
    const std::string manifest = map + kAltManifest;
    if (!fs::is_regular_file(fs::symlink_status(rtl::ToPath(manifest), ec))) return;
    for (const std::string& naam : rtl::ReadTextLines(manifest)) {
      if (!GewoneNaam(naam)) continue;
      VerwijderBestand(rtl::ToPath(map + naam));
      for (const char* ext : {".qdm", ".log", ".err"})
        VerwijderBestand(rtl::ToPath(map + rtl::ChangeFileExt(naam, ext)));
    }
    VerwijderBestand(rtl::ToPath(manifest));
    // Only an empty folder goes.
    fs::remove(rtl::ToPath(rtl::ExcludeTrailingPathDelimiter(map)), ec);
  } catch (...) {
    // Deletion failures are ignored.
  }
}

}  // namespace input
