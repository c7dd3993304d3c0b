// A fresh folder for one test, removed with its content afterwards; and whole-file helpers that
// bypass the code under test.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_util.h"

namespace rtltest {

// A test folder that hands out names as the run-time library takes them: text with '/'.
class ScratchFolder : public testutil::TempDir {
 public:
  std::string operator/(const std::string& name) const { return Dir() + name; }

  // Names of everything in the folder, sorted.
  std::string Listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + ";";
    return out;
  }
};

inline std::string Slurp(const std::string& file) { return testutil::ReadBytes(file); }
inline void Spit(const std::string& file, const std::string& bytes) {
  testutil::WriteBytes(file, bytes);
}

// While it lives, writing a file beyond Bytes fails (EFBIG) as on a full disk; this works for
// root too, unlike a read-only folder.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

inline bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace rtltest
