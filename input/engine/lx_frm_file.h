// Record files of a question program: fixed-size records numbered from 1, read by number, with
// texts that run on into the following records. Read failures come back as results (0 bytes,
// 0 length), never as exceptions; only opening raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace input {

// Size of a record of the question-definition file.
inline constexpr int kFrmRecordSize = 71;

class TFrmFile {
 public:
  // Opens the file read-only at byte 0. A file that cannot be opened (missing, a folder, no
  // access) raises rtl::EFileError; a record size below 1 raises rtl::Exception.
  TFrmFile(std::string_view fileName, int recordSize);
  ~TFrmFile();
  TFrmFile(const TFrmFile&) = delete;
  TFrmFile& operator=(const TFrmFile&) = delete;

  // Reads up to one record at the current position: the bytes read (NULs included), 0 at the
  // end of the file or on an I/O error (text empty then).
  int LeesRuw(std::string& text);
  // LeesRuw, counting one record further when something was read.
  int LeesVolgend(std::string& text);
  // 0 when record n can be read next; otherwise moves to its first byte. Non-zero for a
  // record number below 1 or one whose position does not fit a file offset.
  int ZoekRecord(int n);
  // Record n: the record read last comes from the buffer, up to its first NUL; any other is
  // read from the file. 0 when it cannot be read.
  int LeesRecord(int n, std::string& text);
  // Record n and, while the text (less trailing blanks and NULs) ends in '>', the records after
  // it, joined without the '>' marks. A mark on the last record of the file stays.
  int LeesMetVervolg(int n, std::string& text);

  int RecordSize() const { return recordSize_; }
  const std::string& BestandsNaam() const { return naam_; }
  // Number of the record read last; 0 before the first read.
  int RecordNummer() const { return laatste_; }

 private:
  std::string naam_;
  int fd_ = -1;
  int recordSize_;
  int laatste_ = 0;
  int64_t positie_ = 0;
  // The record read last, with a NUL after the bytes that came.
  std::vector<char> buffer_;
};

}  // namespace input
