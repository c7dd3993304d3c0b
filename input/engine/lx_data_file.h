// A small text file read line by line (input sets, job files) or written line by line. Lines
// are Windows-1252 bytes; they are read with CR LF, LF or CR ends and written with CR LF.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/rtl/textfile.h"

namespace input {

class TDataFile {
 public:
  // Opens the file for reading, or for writing anew. A file that cannot be read raises
  // rtl::EFileError, as does one that holds a NUL byte: no text file does. A file that starts
  // with the UTF-8 byte-order mark, or whose bytes are UTF-8 with multi-byte characters, is read
  // as UTF-8 (what is written is always Windows-1252). A file written is saved with the given
  // durability: an input set is durable, a job file derived from it is not.
  TDataFile(std::string_view fileName, bool forWriting,
            rtl::Durability durability = rtl::Durability::Durable);
  // Closes without raising. A file written and not closed with Sluit is left as it was, so
  // that writing broken off by an error never leaves half a file.
  ~TDataFile();
  TDataFile(const TDataFile&) = delete;
  TDataFile& operator=(const TDataFile&) = delete;

  // The next line and its length; -1 at the end of the file and for a line whose first four
  // characters are "*EOD" (letter case counts). -1 on a file opened for writing.
  int LeesRegel(std::string& line);
  // Whether a line beginning with "*EOD" was read, so that a -1 of LeesRegel tells the end
  // mark from the end of the file.
  bool EodGelezen() const { return eod_; }
  // Whether the line last read held a character Windows-1252 lacks (shown as '?').
  bool RegelGeweigerd() const { return geweigerd_; }
  // The lines not yet read: after the end mark, what a set holds beyond it.
  std::vector<std::string> Rest() const {
    if (schrijven_ || !open_ || volgende_ >= regels_.size()) return {};
    return {regels_.begin() + static_cast<std::ptrdiff_t>(volgende_), regels_.end()};
  }
  // Adds a line to a file opened for writing.
  void SchrijfRegel(std::string_view line);
  // Closes the file; a file opened for writing is saved as a whole now. A failure raises
  // rtl::EFileError. Further calls do nothing. `voorHernoemen` (or else what VoorVervangen set)
  // is called right before the saved copy takes the file's name; what it raises ends the save
  // and leaves the file as it is.
  void Sluit(const rtl::BeforeRename& voorHernoemen = {});
  // For a file opened for writing: the check Sluit runs right before the saved content replaces
  // the file when it is given none of its own.
  void VoorVervangen(rtl::BeforeRename controle) { voor_vervangen_ = std::move(controle); }

  // The bytes of a file opened for reading, as they were read, or of a file written, as Sluit
  // saved them: what tells later whether the file is still the one read or written.
  const std::shared_ptr<const std::string>& Inhoud() const { return inhoud_; }

  bool VoorSchrijven() const { return schrijven_; }
  const std::string& BestandsNaam() const { return naam_; }

 private:
  std::string naam_;
  bool schrijven_;
  rtl::Durability durability_;
  bool open_ = true;
  bool eod_ = false;
  bool geweigerd_ = false;
  std::vector<std::string> regels_;
  std::vector<bool> onvertaalbaar_;  // per line of a UTF-8 file
  std::shared_ptr<const std::string> inhoud_;
  std::function<void()> voor_vervangen_;
  size_t volgende_ = 0;
};

}  // namespace input
