/*
 * Reads a file as fixed-length records numbered from 1, by position or in sequence. Seeking only
 * sets the offset kept in the object; the raw read uses that offset, moves it past the bytes it
 * got and keeps them in a one-record buffer. Asking again for the buffered record number is
 * answered from memory, and a record ending in '>' is joined with those after it.
 */
#include "input/engine/lx_frm_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "base/framework/zlk_string_function.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"

using zlk::TrimRightBlanks;

namespace input {

TFrmFile::TFrmFile(std::string_view fileName, int recordSize)
    : naam_(fileName), recordSize_(recordSize) {
  if (recordSize < 1) throw rtl::Exception("Ongeldige recordlengte");
  const std::string& naam = naam_;
  int err = 0;
  fd_ = rtl::OpenToRead(rtl::ToPath(fileName), err);
  if (fd_ < 0)
    throw rtl::EFileError("Kan bestand " + naam + " niet openen" + rtl::FileErrorReason(err));
  // One byte extra, so a full record still leaves room for the closing NUL.
  buffer_.assign(static_cast<size_t>(recordSize_) + 1, '\0');
}

TFrmFile::~TFrmFile() {
  if (fd_ >= 0) ::close(fd_);
}

int TFrmFile::LeesRuw(std::string& text) {
  text.clear();
  std::string gelezen(static_cast<size_t>(recordSize_), '\0');
  size_t n = 0;
  while (n < gelezen.size()) {
    const ssize_t r = ::pread(fd_, gelezen.data() + n, gelezen.size() - n,
                              static_cast<off_t>(positie_ + static_cast<int64_t>(n)));
    if (r < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    // End of file: a shorter last record is still returned with the bytes it has.
    if (r == 0) break;
    n += static_cast<size_t>(r);
  }
  if (n == 0) return 0;
  gelezen.resize(n);
  // The buffer follows what was read, so that the buffered record and its number always agree;
  // a read that does not start on a record boundary holds no numbered record.
  std::memcpy(buffer_.data(), gelezen.data(), n);
  buffer_[n] = '\0';
  // With recordSize_ 80, offset 160 gives record 3, while offset 200 gives 0, which never matches
  // a requested record.
  laatste_ = positie_ % recordSize_ == 0 && positie_ / recordSize_ < std::numeric_limits<int>::max()
                 ? static_cast<int>(positie_ / recordSize_) + 1
                 : 0;
  positie_ += static_cast<int64_t>(n);
  text = std::move(gelezen);
  return static_cast<int>(n);
}

int TFrmFile::LeesVolgend(std::string& text) { return LeesRuw(text); }

int TFrmFile::ZoekRecord(int n) {
  if (laatste_ > 0 && n == laatste_ + 1 &&
      positie_ == static_cast<int64_t>(laatste_) * recordSize_) {
    return 0;
  }
  if (n < 1) return EINVAL;
  const int64_t positie = static_cast<int64_t>(n - 1) * recordSize_;
  // Leaves room for a whole record after the offset, so the read cannot run past off_t.
  if (positie > std::numeric_limits<off_t>::max() - recordSize_) return EINVAL;
  positie_ = positie;
  return 0;
}

int TFrmFile::LeesRecord(int n, std::string& text) {
  if (n > 0 && n == laatste_) {
    text.assign(buffer_.data());  // up to the first NUL
    return static_cast<int>(text.size());
  }
  if (ZoekRecord(n) != 0) {
    text.clear();
    return 0;
  }
  return LeesRuw(text);
}

int TFrmFile::LeesMetVervolg(int n, std::string& text) {
  std::string stuk;
  if (LeesRecord(n, stuk) <= 0) {
    text.clear();
    return 0;
  }
  std::string samen;
  for (;;) {
    std::string kaal = TrimRightBlanks(stuk);
    std::string volgend;
    // The '>' is dropped only once a next record has been read; at end of file the last piece
    // keeps it. "AB>  " followed by "CD " gives "ABCD ", since only continued pieces lose their
    // trailing blanks.
    if (kaal.empty() || kaal.back() != '>' || LeesVolgend(volgend) <= 0) {
      samen += stuk;
      break;
    }
    kaal.pop_back();
    samen += kaal;
    stuk = std::move(volgend);
  }
  text = std::move(samen);
  return static_cast<int>(text.size());
}

}  // namespace input
