// Advisory locks on the files of a person's folder, held by this process while it works on
// them, so that a second run of the program leaves them alone meanwhile. The locks are the
// operating system's record locks on one small hidden lock file per folder, one byte per name:
// they go with the process, also with one that is killed, and are never left behind; a batch
// of any size holds one descriptor per folder.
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

  // Holds the lock of `name` in the lock file `lockFile` (made when missing). Within one process
  // a lock held already is shared: it lasts while any of its holders lives. Busy and NotPossible
  // give none.
  static std::shared_ptr<FileLock> Hold(std::string_view lockFile, std::string_view name,
                                        Result& result);

  // Lets the lock go; the last lock of a lock file that no other process uses removes the file
  // (when it is still the one locked and empty, as the program makes it).
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  struct Folder;

 private:
  FileLock(std::shared_ptr<Folder> folder, std::string key, long long offset);
  std::shared_ptr<Folder> folder_;
  std::string key_;
  long long offset_;
};

}  // namespace rtl
