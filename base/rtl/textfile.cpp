#include "base/rtl/textfile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "base/rtl/errors.h"
#include "base/rtl/os_path.h"

namespace rtl {

namespace {

[[noreturn]] void ReadFailed(std::string_view fileName, int err) {
  throw EFileError("Kan bestand " + std::string(fileName) + " niet lezen" + FileErrorReason(err));
}

[[noreturn]] void WriteFailed(std::string_view fileName, int err) {
  throw EFileError("Kan bestand " + std::string(fileName) + " niet schrijven" +
                   FileErrorReason(err));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now so that a failure of close (a late write error) can be seen.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string FileErrorReason(int err) {
  switch (err) {
    case ENOENT:
      return ": het bestand of de map bestaat niet";
    case EACCES:
    case EPERM:
      return ": geen toegang";
    case EROFS:
      return ": de schijf is alleen-lezen";
    case ENOSPC:
    case EDQUOT:
      return ": de schijf is vol";
    case EISDIR:
      return ": dit is een map";
    case kNoRegularFile:
      return ": het is geen gewoon bestand";
    default:
      return "";
  }
}

int OpenToRead(const std::filesystem::path& path, int& err) {
  auto fault = [&err](const struct stat& st) {
    err = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? 0 : kNoRegularFile;
    return err != 0;
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    err = errno;
    return -1;
  }
  if (fault(st)) return -1;
  // Without waiting: should a FIFO have taken the name since, the open returns at once and the
  // second look refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || fault(st)) {
    if (err == 0) err = errno;
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool TryReadFileBytes(const std::filesystem::path& file, std::string& bytes, int& err) {
  bytes.clear();
  Fd fd(OpenToRead(file, err));
  if (fd.get() < 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

std::string ReadFileBytes(std::string_view fileName) {
  std::string bytes;
  int err = 0;
  if (!TryReadFileBytes(detail::OsPath(fileName), bytes, err)) ReadFailed(fileName, err);
  return bytes;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A plain scan: find_first_of looks up every character in its set on its own.
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> ReadTextLines(std::string_view fileName) {
  return SplitLines(ReadFileBytes(fileName));
}

void WriteTextLines(std::string_view fileName, const std::vector<std::string>& lines,
                    Durability durability) {
  SaveFileAtomic(fileName, JoinLines(lines), durability);
}

void SaveFileAtomic(std::string_view fileName, std::string_view bytes, Durability durability,
                    const std::function<void()>& beforeReplace) {
  const auto target = detail::OsPath(fileName);
  if (target.filename().empty()) WriteFailed(fileName, EISDIR);
  const auto folder = target.parent_path();

  // A hidden name next to the target, so that the rename stays inside one file system.
  static thread_local std::mt19937 random{std::random_device{}()};
  std::filesystem::path temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = folder / detail::TempFileName(".", target.filename().string(),
                                         ".tmp" + std::to_string(random() % 1000000));
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) WriteFailed(fileName, errno);
  Fd fd(raw);
  // A save in progress holds its temporary file until the file has its name, so that the
  // removal of leftovers of a killed run never takes it for one (SaveLeftovers). The
  // second descriptor keeps the hold when the first is closed to see its late write errors.
  ::flock(fd.get(), LOCK_EX | LOCK_NB);
  const Fd hold(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));

  auto fail = [&](int err) {
    if (fd.get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    WriteFailed(fileName, err);
  };

  struct stat st {};
  const bool replacesFile = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (replacesFile) {
    if (::fchmod(fd.get(), st.st_mode & 07777) != 0) fail(errno);
  }
  if (!WriteAll(fd.get(), bytes)) fail(errno);
  const bool durable = durability == Durability::Durable;
  if (durable && ::fsync(fd.get()) != 0) fail(errno);
  if (fd.Close() != 0) fail(errno);
  if (beforeReplace) {
    try {
      beforeReplace();
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (!durable && replacesFile &&
      ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    // Exchanging the names replaces the file as atomically as a rename, without the write-back
    // that some file systems (ext4) start when a rename replaces a file: a derived file need not
    // be on disk yet. The old content, now under the temporary name, goes; should that fail, a
    // hidden file is left and the save itself still stands.
    ::unlink(temp.c_str());
    return;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
  if (!durable) return;

  // Make the rename itself durable. The new content is in place already, so a folder that
  // cannot be synced (some file systems refuse) is no reason to report the save as failed.
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

namespace {

constexpr std::string_view kTempMark = ".tmp";
constexpr size_t kTempDigits = 6;  // SaveFileAtomic's numbers run below 1,000,000

// The part of a temporary name of SaveFileAtomic between its leading point and ".tmp" and the
// digits; empty for any other name.
std::string TempBase(const std::string& entry) {
  const size_t mark = entry.rfind(kTempMark);
  if (entry.size() < 2 || entry[0] != '.' || mark == std::string::npos || mark < 2) return {};
  const size_t digits = entry.size() - mark - kTempMark.size();
  if (digits == 0 || digits > kTempDigits) return {};
  for (size_t i = mark + kTempMark.size(); i < entry.size(); ++i)
    if (entry[i] < '0' || entry[i] > '9') return {};
  return entry.substr(1, mark - 1);
}

// Removes the leftover unless it is no regular file (never a link followed) or a save still
// holds it.
bool RemoveLeftover(const std::filesystem::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat held {};
  if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return false;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Still the file that was looked at, not one that took its name meanwhile.
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino)
    return false;
  return ::unlink(path.c_str()) == 0;
}

}  // namespace

SaveLeftovers::SaveLeftovers(std::string_view folder)
    : folder_(detail::OsPath(folder.empty() ? "." : folder)) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder_, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string entry = it->path().filename().string();
    std::string base = TempBase(entry);
    if (!base.empty()) byBase_.emplace(std::move(base), std::move(entry));
  }
}

std::vector<std::string> SaveLeftovers::Remove(std::string_view fileName) {
  std::vector<std::string> removed;
  if (byBase_.empty()) return removed;
  const std::string name = detail::OsPath(fileName).filename().string();
  if (name.empty()) return removed;
  for (size_t digits = 1; digits <= kTempDigits; ++digits) {
    // A long name is cut in the temporary name, by as much as its number needs.
    const std::string suffix = std::string(kTempMark) + std::string(digits, '0');
    const std::string base = detail::TempFileName(".", name, suffix).substr(1);
    const std::string cut = base.substr(0, base.size() - suffix.size());
    for (auto it = byBase_.lower_bound(cut); it != byBase_.end() && it->first == cut;) {
      const std::string& entry = it->second;
      if (entry.size() != 1 + cut.size() + suffix.size()) {
        ++it;
        continue;
      }
      if (RemoveLeftover(folder_ / entry)) removed.push_back(detail::NameOf(folder_ / entry));
      it = byBase_.erase(it);
    }
  }
  return removed;
}

}  // namespace rtl
