// An advisory lock on a file of a person's folder, held by this process while it works on that
// file, so that a second run of the program leaves the file alone meanwhile. The lock is the
// operating system's (flock) on a small hidden lock file: it goes with the process, also with
// one that is killed, and is never left behind.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rtl {

class FileLock {
 public:
  enum class Result {
    Held,         // this process holds the lock
    Busy,         // another process holds it
    NotPossible,  // the lock file cannot be made or locked here (a folder that is read-only)
  };

  // Holds the lock file `lockFile`, made when missing. Within one process a lock held already
  // is shared: the lock lasts while any of its holders lives. Busy and NotPossible give none.
  static std::shared_ptr<FileLock> Hold(std::string_view lockFile, Result& result);

  // Removes the lock file (when it is still the one locked and empty, as the program makes
  // it) and lets the lock go.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;  // as the operating system names it
  int fd_;
};

}  // namespace rtl
