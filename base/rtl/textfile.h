// Whole files and text lines. Text stays Windows-1252 bytes as read; lines are written with
// CR LF and read with CR LF, LF or a lone CR. Every failure raises EFileError with a Dutch
// message naming the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// The whole file as bytes.
std::string ReadFileBytes(std::string_view fileName);

// Splits text into lines at CR LF, LF or CR. A line end at the very end does not make an empty
// last line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

std::vector<std::string> ReadTextLines(std::string_view fileName);
// Writes the lines with CR LF, atomically (see SaveFileAtomic).
void WriteTextLines(std::string_view fileName, const std::vector<std::string>& lines,
                    bool sync = true);

// Replaces the file's content as a whole: writes a temporary file in the same folder, flushes it
// to disk and renames it over the target. On any failure the old file stays as it was, the
// temporary file is removed and EFileError "Kan bestand <name> niet schrijven" is raised.
// An existing target keeps its permissions. Without sync the file is renamed unflushed: for
// files a run derives and writes again, so that a batch is not bound by the disk's flush time.
void SaveFileAtomic(std::string_view fileName, std::string_view bytes, bool sync = true);

}  // namespace rtl
