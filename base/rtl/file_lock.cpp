#include "base/rtl/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "base/rtl/os_path.h"

namespace rtl {

// One lock file of a folder, open while this process holds any lock in it.
struct FileLock::Folder {
  std::string path;  // as the operating system names it
  int fd = -1;
  ~Folder();
};

namespace {

std::mutex& Guard() {
  static std::mutex m;
  return m;
}

// What this process holds: the lock files by path, the locks by lock file and name.
std::map<std::string, std::weak_ptr<FileLock::Folder>>& Folders() {
  static auto* folders = new std::map<std::string, std::weak_ptr<FileLock::Folder>>;
  return *folders;
}
std::map<std::string, std::weak_ptr<FileLock>>& Locks() {
  static auto* locks = new std::map<std::string, std::weak_ptr<FileLock>>;
  return *locks;
}

// The byte of a name: far apart for different names (FNV-1a), inside what any file system's
// locks reach.
long long OffsetOf(std::string_view name) {
  uint64_t h = 14695981039346656037ULL;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return static_cast<long long>(h >> 2);
}

// A record lock of the open file description, so that it goes with the descriptor and not
// with any other descriptor of the file the process closes. Length 0: the whole file.
bool Lock(int fd, short type, long long offset, long long length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool SameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat now {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
         now.st_ino == held.st_ino;
}

}  // namespace

FileLock::Folder::~Folder() {
  // Unlocked by every other process too: no run holds anything here, and the file goes. A run
  // that opened it meanwhile finds, once it has its lock, that the name no longer leads to it.
  struct stat st {};
  if (Lock(fd, F_WRLCK, 0, 0) && ::fstat(fd, &st) == 0 && st.st_size == 0 && SameFile(fd, path))
    ::unlink(path.c_str());
  ::close(fd);
}

FileLock::FileLock(std::shared_ptr<Folder> folder, std::string key, long long offset)
    : folder_(std::move(folder)), key_(std::move(key)), offset_(offset) {}

std::shared_ptr<FileLock> FileLock::Hold(std::string_view lockFile, std::string_view name,
                                         Result& result) {
  result = Result::NotPossible;
  std::filesystem::path os = detail::OsPath(lockFile);
  std::error_code ec;
  // One key for every way of naming the folder.
  const auto folder = std::filesystem::weakly_canonical(
      os.parent_path().empty() ? std::filesystem::path(".") : os.parent_path(), ec);
  if (!ec) os = folder / os.filename();
  const std::string path = os.string();
  const std::string key = path + '\n' + std::string(name);
  const long long offset = OffsetOf(name);

  std::lock_guard guard(Guard());
  if (auto it = Locks().find(key); it != Locks().end()) {
    if (std::shared_ptr<FileLock> shared = it->second.lock()) {
      result = Result::Held;
      return shared;
    }
    Locks().erase(it);
  }
  std::shared_ptr<Folder> open;
  if (auto it = Folders().find(path); it != Folders().end()) open = it->second.lock();
  if (open != nullptr) {
    // While this process holds a lock in it, no other removes the file.
    if (!Lock(open->fd, F_WRLCK, offset, 1)) {
      if (errno == EAGAIN || errno == EACCES) result = Result::Busy;
      return nullptr;
    }
  } else {
    // A lock file that another run removed meanwhile is taken anew.
    for (int attempt = 0; attempt < 10 && open == nullptr; ++attempt) {
      const int fd =
          ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
      struct stat st {};
      if (fd < 0) return nullptr;
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
      }
      if (!Lock(fd, F_WRLCK, offset, 1)) {
        const int err = errno;
        ::close(fd);
        if (err == EAGAIN || err == EACCES) result = Result::Busy;
        return nullptr;
      }
      if (!SameFile(fd, path)) {
        ::close(fd);
        continue;
      }
      open = std::make_shared<Folder>();
      open->path = path;
      open->fd = fd;
      Folders()[path] = open;
    }
    if (open == nullptr) return nullptr;
  }
  std::shared_ptr<FileLock> made(new FileLock(open, key, offset));
  Locks()[key] = made;
  result = Result::Held;
  return made;
}

FileLock::~FileLock() {
  Lock(folder_->fd, F_UNLCK, offset_, 1);
  std::lock_guard guard(Guard());
  if (auto it = Locks().find(key_); it != Locks().end() && it->second.expired()) Locks().erase(it);
  if (folder_.use_count() == 1) {
    if (auto it = Folders().find(folder_->path); it != Folders().end()) Folders().erase(it);
  }
}

}  // namespace rtl
