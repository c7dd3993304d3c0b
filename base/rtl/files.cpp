/*
 * Turns the program's Windows-1252 file names into operating-system paths and back, and searches
 * folders, splits names, and tests, renames and deletes files with them. Names go out through
 * detail::OsPath and come in through detail::NameOf, while the splitting helpers work on the text
 * alone and never touch the disk. Folder searches share one path: Entries reads the folder, then
 * FindFileInFolder or ListFiles picks from its result. The one thing kept between calls is the
 * program's own folder, which ProgramFolder reads once.
 */
#include "base/rtl/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/os_path.h"

namespace fs = std::filesystem;

namespace rtl {

namespace {

size_t LastDelimiter(std::string_view s, std::string_view delimiters) {
  return s.find_last_of(delimiters);
}

bool Matches(std::string_view name, std::string_view mask) {
  // Greedy match with one back-track point per '*'; linear enough for file names.
  size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // The star is tested before the plain comparison, so that a '*' in the name itself cannot use
    // up the mask's star as an ordinary character.
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || casefold::Upper(mask[m]) == casefold::Upper(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and the rest of the mask is tried
      // again. With "abc.dat" and "*.dat" the '.' fails on 'a', 'b' and 'c', then fits at n = 3
      // and the rest follows.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Mask characters left over found nothing to match: "ab" does not fit "ab?".
  return m == mask.size();
}

// The folder's entries as Windows-1252 names; entries whose names have no such form are left
// out, since nothing in the program could name them.
std::vector<std::pair<std::string, bool>> Entries(std::string_view folder) {
  std::vector<std::pair<std::string, bool>> entries;
  std::error_code ec;
  fs::directory_iterator it(detail::OsPath(folder.empty() ? "." : folder), ec);
  // An error while opening or stepping ends the loop quietly; the caller gets what was read so
  // far, or nothing.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    try {
      std::error_code typeError;
      // is_directory answers false when the type cannot be found out, so such an entry counts as a
      // file.
      const bool isFile = !it->is_directory(typeError);
      entries.emplace_back(detail::NameOf(it->path().filename()), isFile);
    } catch (const Exception&) {
    }
  }
  return entries;
}

}  // namespace

std::string ProgramFolder() {
  // Read on every call, so a change of the variable takes effect at once, unlike the cached folder
  // below.
  const char* home = std::getenv("MARBO_HOME");
  if (home != nullptr && *home != '\0') {
    // A relative folder is taken from the current folder, here, where it is read: the names
    // made from it are then never taken relative to it again.
    fs::path map(home);
    if (map.is_relative()) {
      std::error_code ec;
      const fs::path hier = fs::current_path(ec);
      // The clean-up is textual: "../data" from "/srv/app" gives "/srv/data", without looking at
      // links. If the current folder is unknown the name stays relative.
      if (!ec) map = (hier / map).lexically_normal();
    }
    return IncludeTrailingPathDelimiter(detail::NameOf(map));
  }
  // The program's own folder does not change while it runs: read once.
  static const std::string folder = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : IncludeTrailingPathDelimiter(detail::NameOf(exe.parent_path()));
  }();
  // A failed read is cached as an empty string, so every later call that gets here throws as well.
  if (folder.empty()) throw EFileError("Kan de map van het programma niet bepalen");
  return folder;
}

std::string FindFileInFolder(std::string_view folder, std::string_view name) {
  const std::string dir = folder.empty() ? std::string() : IncludeTrailingPathDelimiter(folder);
  const std::string plain = dir + std::string(name);
  // A name with a '/' is not searched for, since Entries yields plain names that could never equal
  // it.
  if (name.empty() || name.find(PathDelim) != std::string_view::npos) return plain;
  std::error_code ec;
  if (fs::exists(detail::OsPath(plain), ec)) return plain;
  std::string best;
  for (const auto& [entry, isFile] : Entries(folder)) {
    // The system lists a folder in no fixed order, so the smallest name is kept to give the same
    // answer each time. For "data.txt", "DATA.TXT" wins over "Data.txt", as 'A' comes before 'a'.
    if (casefold::Equal(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? plain : dir + best;
}

std::string FindProgramFile(std::string_view name) {
  return FindFileInFolder(ProgramFolder(), name);
}

bool MatchesMask(std::string_view name, std::string_view mask) { return Matches(name, mask); }

std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask) {
  // "*.*" needs its own case because Matches would demand a dot and leave out a file such as
  // "README".
  const bool all = mask == "*" || mask == "*.*";
  std::vector<std::string> names;
  for (auto& [entry, isFile] : Entries(folder)) {
    if (isFile && (all || Matches(entry, mask))) names.push_back(std::move(entry));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = casefold::Compare(a, b);
    // Names that differ in case alone compare equal; the byte order then decides, since std::sort
    // does not keep equal elements in place.
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

std::string ExtractFileExt(std::string_view fileName) {
  // Searching for '/' as well keeps a dot in a folder name from passing for an extension:
  // "map.1/lijst" has none.
  const size_t i = LastDelimiter(fileName, "./");
  if (i == std::string_view::npos || fileName[i] != '.') return "";
  return std::string(fileName.substr(i));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
  size_t i = LastDelimiter(fileName, "./");
  // Without an extension the new one is simply appended: "map.1/lijst" with ".txt" gives
  // "map.1/lijst.txt". The extension brings its own dot.
  if (i == std::string_view::npos || fileName[i] != '.') i = fileName.size();
  return std::string(fileName.substr(0, i)) + std::string(extension);
}

std::string ExtractFilePath(std::string_view fileName) {
  const size_t i = LastDelimiter(fileName, "/");
  if (i == std::string_view::npos) return "";
  return std::string(fileName.substr(0, i + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
  const size_t i = LastDelimiter(fileName, "/");
  if (i == std::string_view::npos) return "";
  // The root keeps its '/', as does a run of separators.
  if (i == 0 || fileName[i - 1] == PathDelim) return std::string(fileName.substr(0, i + 1));
  return std::string(fileName.substr(0, i));
}

std::string ExtractFileName(std::string_view fileName) {
  const size_t i = LastDelimiter(fileName, "/");
  return std::string(i == std::string_view::npos ? fileName : fileName.substr(i + 1));
}

std::string IncludeTrailingPathDelimiter(std::string_view folder) {
  std::string result(folder);
  // An empty folder becomes "/", the root, so callers that mean the current folder by it must test
  // for empty first, as FindFileInFolder and SafeChildPath do.
  if (result.empty() || result.back() != PathDelim) result += PathDelim;
  return result;
}

std::string ExcludeTrailingPathDelimiter(std::string_view folder) {
  std::string result(folder);
  if (!result.empty() && result.back() == PathDelim) result.pop_back();
  return result;
}

bool FileExists(std::string_view fileName) {
  std::error_code ec;
  const auto status = fs::status(detail::OsPath(fileName), ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

std::optional<TFileStamp> FileStamp(std::string_view fileName) {
  struct stat st {};
  // stat follows a symbolic link, so the stamp is that of the file it points to.
  if (::stat(detail::OsPath(fileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    return std::nullopt;
  return TFileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                    static_cast<int64_t>(st.st_size),
                    int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

bool StampTooRecent(const TFileStamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A file changed at 10.2 s is still too recent at 11.0 s, as 11.2 > 11.0. A time in the future
  // counts as recent too.
  return stamp.modified + 1000000000 > int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

bool DirectoryExists(std::string_view folderName) {
  std::error_code ec;
  return fs::is_directory(detail::OsPath(folderName), ec);
}

bool DeleteFile(std::string_view fileName) {
  return ::unlink(detail::OsPath(fileName).c_str()) == 0;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
  const auto from = detail::OsPath(oldName);
  const auto to = detail::OsPath(newName);
  // The system tests for the new name and renames in one step, so a file that appears meanwhile is
  // not replaced.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // errno must be read before any other call can change it. Other errors, such as a name already
  // taken, are final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag: check first.
  std::error_code ec;
  // symlink_status looks at the link itself, so a link that points nowhere still counts as a taken
  // name.
  if (fs::exists(fs::symlink_status(to, ec))) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string TempFolder() {
  return IncludeTrailingPathDelimiter(detail::NameOf(fs::temp_directory_path()));
}

std::string SafeChildPath(std::string_view folder, std::string_view name) {
  // A ':' in second place refuses "c:x" as well as "c:\x".
  const bool drive = name.size() >= 2 && name[1] == ':';
  if (name.empty() || name == "." || name == ".." || drive ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    // The set searched above has an explicit length of 3 because it contains a NUL, at which a
    // plain literal would end.
    throw EFileError("Ongeldige bestandsnaam '" + std::string(name) +
                     "': de naam mag geen map, station of pad bevatten");
  }
  if (folder.empty()) return std::string(name);
  return IncludeTrailingPathDelimiter(folder) + std::string(name);
}

}  // namespace rtl
