// Whole files and text lines. Text stays Windows-1252 bytes as read; lines are written with
// CR LF and read with CR LF, LF or a lone CR. Every failure raises EFileError with a Dutch
// message naming the file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// The whole file as bytes.
std::string ReadFileBytes(std::string_view fileName);

// The reason of an open, read or write failure for the errors a user can do something about,
// as ": <reason>", or empty for the others.
std::string FileErrorReason(int err);
// The failure of OpenToRead for a name that is no regular file (a FIFO, a device, a socket):
// such a file could hold its reader for good or give bytes without end.
inline constexpr int kNoRegularFile = 0x10000;

// Opens a regular file to read: a descriptor, or -1 with the reason in `err` (an errno value,
// EISDIR for a folder, kNoRegularFile). The name is looked at before it is opened, so that
// nothing that is no regular file is ever opened, and what was opened is looked at again, so
// that a name swapped in between cannot slip through.
int OpenToRead(const std::filesystem::path& file, int& err);
// The whole file as bytes; false with the reason in `err` as OpenToRead gives it.
bool TryReadFileBytes(const std::filesystem::path& file, std::string& bytes, int& err);

// Splits text into lines at CR LF, LF or CR. A line end at the very end does not make an empty
// last line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// What a saved file must survive, by the kind of file; the caller says which kind it writes.
enum class Durability {
  // Made by a person and not to be made again (input sets, layout sets, settings, the output
  // sets the report choice rewrites, exports): on disk before the save returns, so that a crash
  // or power cut right after it loses nothing.
  Durable,
  // Derived by a run from what a person made, and written again by the next run (a
  // calculation's output set and its progress file, job files): the operating system writes it
  // back in its own time, so a batch is not bound by the disk's flush time. While the system
  // runs a reader still never sees half of such a file; a crash of the machine may lose it or
  // leave it empty, and the next run makes it again.
  Derived,
};

std::vector<std::string> ReadTextLines(std::string_view fileName);
// Writes the lines with CR LF, atomically (see SaveFileAtomic).
void WriteTextLines(std::string_view fileName, const std::vector<std::string>& lines,
                    Durability durability = Durability::Durable);

// Replaces the file's content as a whole: writes a temporary file in the same folder and
// renames it over the target; a durable file is flushed to disk before the rename and the
// rename itself after it. On any failure the old file stays as it was, the temporary file is
// removed and EFileError "Kan bestand <name> niet schrijven" is raised. An existing target
// keeps its permissions. `beforeReplace`, when given, runs once the new content is written
// (and flushed), right before the rename: the last moment to find that the target is no longer
// what the caller may replace. What it raises passes on, the old file left as it was.
void SaveFileAtomic(std::string_view fileName, std::string_view bytes,
                    Durability durability = Durability::Durable,
                    const std::function<void()>& beforeReplace = {});

// The leftovers of saves that never ended (a program killed while SaveFileAtomic wrote): the
// hidden temporary files beside a file, "." + its name + ".tmp" + a number. The folder is
// looked at once, when this is made, so that the removal for each of many files costs the
// same however full the folder is.
class SaveLeftovers {
 public:
  explicit SaveLeftovers(std::string_view folder);
  // Removes the leftovers of saves of the file `fileName` (its folder part is ignored) and
  // gives their paths. What another save still writes, and anything that is no regular file,
  // stays.
  std::vector<std::string> Remove(std::string_view fileName);

 private:
  std::filesystem::path folder_;
  std::multimap<std::string, std::string> byBase_;  // the saved file's name, the leftover's
};

}  // namespace rtl
