// Files and folders. Names are Windows-1252 text with '/' between folders; they cross to the
// operating system in one place. The letter case of a name is never changed on the way: only
// the program's own data files are looked up without regard to case (FindProgramFile).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

inline constexpr char PathDelim = '/';

// The folder of the running program, ending in '/' (as the class library's ExtractFilePath of
// the program's path gives it). The environment variable MARBO_HOME, when set and not empty,
// names the folder instead, a relative one from the current folder; a missing '/' at its end is
// added.
std::string ProgramFolder();

// The file Name inside Folder: the existing file whose name equals Name without regard to letter
// case (an exact match first; among several others the first in byte order), or else
// Folder + Name as given. Name is a plain file name.
std::string FindFileInFolder(std::string_view folder, std::string_view name);
// FindFileInFolder(ProgramFolder(), name).
std::string FindProgramFile(std::string_view name);

// DOS mask test without regard to letter case: '*' any run of characters, '?' exactly one.
bool MatchesMask(std::string_view name, std::string_view mask);
// Names (without folder) of the files in Folder that match Mask, sorted without regard to case.
// Folders are left out; "*.*" and "*" take every file. A folder that cannot be read gives none.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view mask);

// The class library's file-name helpers, with '/' as the only separator.
std::string ExtractFileExt(std::string_view fileName);  // "a.b.dat" -> ".dat"
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
std::string ExtractFilePath(std::string_view fileName);  // up to and including the last '/'
std::string ExtractFileDir(std::string_view fileName);   // the same without the last '/'
std::string ExtractFileName(std::string_view fileName);  // after the last '/'
std::string IncludeTrailingPathDelimiter(std::string_view folder);
std::string ExcludeTrailingPathDelimiter(std::string_view folder);

bool FileExists(std::string_view fileName);  // an existing file that is no folder

// What tells one version of a file from another, for keeping what was read from a file as long
// as it stays the same: the file itself (device and inode), its size and its modification time.
struct TFileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0;  // nanoseconds since 1970
  bool operator==(const TFileStamp&) const = default;
};
// The stamp of an existing file that is no folder; nullopt for anything else.
std::optional<TFileStamp> FileStamp(std::string_view fileName);
// Whether the file may yet change without a new stamp: the file system's clock is coarse, so
// a file changed within the last second can be changed again with the same time and size.
// What was read from such a file is not to be kept.
bool StampTooRecent(const TFileStamp& stamp);
bool DirectoryExists(std::string_view folderName);
bool DeleteFile(std::string_view fileName);  // false when it could not be deleted
// False when the old name does not exist or the new name is taken (an existing file is not
// replaced, as with the class library).
bool RenameFile(std::string_view oldName, std::string_view newName);

// The system's temporary folder, ending in '/'. It stands in for "c:\temp", "c:\tmp" and the
// Windows temporary folder.
std::string TempFolder();

// Folder joined with a file name that came from a data file. Refuses, with EFileError, a name
// that could reach outside the folder: empty, absolute, with a drive, with '/' or '\', "." or
// "..".
std::string SafeChildPath(std::string_view folder, std::string_view name);

}  // namespace rtl
