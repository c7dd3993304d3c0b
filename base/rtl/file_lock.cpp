#include "base/rtl/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "base/rtl/os_path.h"

namespace rtl {

namespace {

std::mutex& Guard() {
  static std::mutex m;
  return m;
}

// The locks this process holds, by lock file; a lock goes when its last holder does.
std::map<std::string, std::weak_ptr<FileLock>>& Held() {
  static auto* held = new std::map<std::string, std::weak_ptr<FileLock>>;
  return *held;
}

// Opens the lock file, made when missing; in a folder that cannot be written an existing one
// is still opened. -1 when neither can be.
int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
  return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

std::shared_ptr<FileLock> FileLock::Hold(std::string_view lockFile, Result& result) {
  result = Result::NotPossible;
  std::filesystem::path os = detail::OsPath(lockFile);
  std::error_code ec;
  // One key for every way of naming the file.
  if (const auto folder = std::filesystem::weakly_canonical(os.parent_path().empty()
                                                                ? std::filesystem::path(".")
                                                                : os.parent_path(),
                                                            ec);
      !ec)
    os = folder / os.filename();
  const std::string path = os.string();

  std::lock_guard lock(Guard());
  auto& held = Held();
  if (auto it = held.find(path); it != held.end()) {
    if (std::shared_ptr<FileLock> shared = it->second.lock()) {
      result = Result::Held;
      return shared;
    }
    held.erase(it);
  }
  // A lock file that the run holding it removed meanwhile is taken anew.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = OpenLockFile(path);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      if (err == EWOULDBLOCK) result = Result::Busy;
      return nullptr;
    }
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) {
      std::shared_ptr<FileLock> made(new FileLock(path, fd));
      held[path] = made;
      result = Result::Held;
      return made;
    }
    ::close(fd);
  }
  return nullptr;
}

FileLock::~FileLock() {
  struct stat held {};
  struct stat now {};
  // Only the program's own lock file goes: empty, and still the one locked.
  if (::fstat(fd_, &held) == 0 && held.st_size == 0 && ::lstat(path_.c_str(), &now) == 0 &&
      now.st_dev == held.st_dev && now.st_ino == held.st_ino)
    ::unlink(path_.c_str());
  ::close(fd_);
  std::lock_guard lock(Guard());
  auto& map = Held();
  if (auto it = map.find(path_); it != map.end() && it->second.expired()) map.erase(it);
}

}  // namespace rtl
