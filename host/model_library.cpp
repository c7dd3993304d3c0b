#include "host/model_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"

namespace host {

namespace fs = std::filesystem;

std::string ResolveModelPath(const std::string& name, const std::string& programFolder) {
  fs::path path = rtl::ToPath(name);
  // A bare name or a relative path is a file in the program folder: dlopen would search the
  // system's library path, and a relative path would be taken from the current folder.
  if (!path.is_absolute()) path = rtl::ToPath(programFolder) / path;
  return rtl::FromPath(fs::absolute(path).lexically_normal());
}

TModelLibrary::~TModelLibrary() { Unload(); }

namespace {

// Why the file cannot be a library to load: empty when the loader may try it.
std::string LibraryFileFault(const std::string& path) {
  int err = 0;
  const int fd = rtl::OpenToRead(rtl::ToPath(path), err);
  if (fd < 0) {
    switch (err) {
      case ENOENT:
      case ENOTDIR:
        return "het bestand bestaat niet";
      case EACCES:
      case EPERM:
        return "geen toegang";
      case ENAMETOOLONG:
        return "de naam is te lang";
      case EISDIR:
        return "het is een map";
      case rtl::kNoRegularFile:
        return "het is geen gewoon bestand";
      default:
        return "het bestand kan niet worden gelezen";
    }
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return "het bestand kan niet worden gelezen";
  const auto size = static_cast<uint64_t>(st.st_size);
  auto read = [fd](void* into, size_t count, uint64_t at) {
    return ::pread(fd, into, count, static_cast<off_t>(at)) == static_cast<ssize_t>(count);
  };

  Elf64_Ehdr header{};
  if (size < EI_NIDENT || !read(header.e_ident, EI_NIDENT, 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
    return "het is geen programmabibliotheek (geen ELF-bestand)";
  // Another class or byte order is for the loader to refuse with its own reason.
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB) return {};
  const std::string cut = "het bestand is beschadigd of onvolledig: ";
  if (size < sizeof header || !read(&header, sizeof header, 0))
    return cut + "het is korter dan zijn kop";
  if (header.e_phnum == 0 || header.e_phentsize != sizeof(Elf64_Phdr))
    return cut + "de programmakoppen ontbreken";
  const uint64_t tableEnd = header.e_phoff + uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
  if (header.e_phoff > size || tableEnd < header.e_phoff || tableEnd > size)
    return cut + "de programmakoppen liggen buiten het bestand";
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr ph{};
    if (!read(&ph, sizeof ph, header.e_phoff + uint64_t{i} * sizeof ph))
      return cut + "de programmakoppen kunnen niet worden gelezen";
    // The loader maps each loadable segment from the file: a part past its end would fault on
    // first use instead of failing the load.
    if (ph.p_type == PT_LOAD && (ph.p_offset > size || ph.p_filesz > size - ph.p_offset))
      return cut + "een te laden deel ligt buiten het bestand (" + std::to_string(size) + " bytes)";
  }
  return {};
}

// A load tried in a child process.
struct TLoadTest {
  std::string path;
  pid_t pid = -1;
  int answer = -1;  // read end of the pipe on which the child says how the load went
};

enum class TLoadTestResult { Loaded, Refused, BrokeOff, NotTried };

TLoadTest StartTest(const std::string& path) {
  TLoadTest test{path};
  // Everything the child needs is made before the fork: in a child of a process with threads
  // only async-signal-safe calls are sound, and apart from the load itself the child makes
  // no other.
  const std::string file = rtl::ToPath(path).string();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return test;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The loader's own complaint would come without context: the parent says what happened.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::close(fds[0]);
    const char answer = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr ? 'J' : 'N';
    [[maybe_unused]] const ssize_t n = ::write(fds[1], &answer, 1);
    ::_exit(0);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return test;
  }
  test.pid = pid;
  test.answer = fds[0];
  return test;
}

// Waits for the child's answer; a child that gives none in time is stopped.
TLoadTestResult FinishTest(TLoadTest& test, int limitMs) {
  if (test.pid < 0) return TLoadTestResult::NotTried;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  char answer = 0;
  ssize_t n = 0;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd p{test.answer, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) {
      do n = ::read(test.answer, &answer, 1);
      while (n < 0 && errno == EINTR);
    }
    break;
  }
  ::close(test.answer);
  // Without an answer the child died in the load, or still hangs in it.
  if (n != 1) ::kill(test.pid, SIGKILL);
  int status = 0;
  while (::waitpid(test.pid, &status, 0) < 0 && errno == EINTR) {
  }
  test.pid = -1;
  if (n != 1) return TLoadTestResult::BrokeOff;
  return answer == 'J' ? TLoadTestResult::Loaded : TLoadTestResult::Refused;
}

// The try started ahead; stopped at the end of the program when nothing took it.
struct TPendingTest {
  std::optional<TLoadTest> test;
  ~TPendingTest() { Discard(); }
  void Discard() {
    if (test) FinishTest(*test, 0);
    test.reset();
  }
};

TPendingTest& Pending() {
  static TPendingTest pending;
  return pending;
}

}  // namespace

void StartLoadTest(const std::string& path) {
  Pending().Discard();
  // What the check refuses is never handed to the loader, not even in the child.
  if (path.empty() || path.front() != '/' || !LibraryFileFault(path).empty()) return;
  Pending().test = StartTest(path);
}

void TModelLibrary::Load(const std::string& path, int testLimitMs) {
  Unload();
  path_ = path;
  // Only an absolute path: with a bare name dlopen would search places of its own.
  if (path.empty() || path.front() != '/') throw rtl::Exception("Kan " + path + " niet laden");
  // A damaged file would crash the loader: it is refused before it gets there.
  if (const std::string fault = LibraryFileFault(path); !fault.empty())
    throw rtl::Exception("Kan " + path + " niet laden: " + fault);
  TLoadTest test;
  if (Pending().test && Pending().test->path == path) {
    test = *Pending().test;
    Pending().test.reset();
  } else {
    Pending().Discard();
    test = StartTest(path);
  }
  // A child that could not be made leaves the load as it always was.
  if (FinishTest(test, testLimitMs) == TLoadTestResult::BrokeOff)
    throw rtl::Exception("Kan " + path +
                         " niet laden: het bestand is beschadigd (het laden brak af)");
  const std::string file = rtl::ToPath(path).string();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // The loader's own reason, without the file's name it starts with.
    const char* error = dlerror();
    std::string reason = error ? error : "";
    if (reason.starts_with(file + ": ")) reason.erase(0, file.size() + 2);
    bool lossless = true;
    reason = rtl::Utf8ToCp1252Lossy(reason, lossless);
    throw rtl::Exception("Kan " + path + " niet laden" + (reason.empty() ? "" : ": " + reason));
  }
}

void TModelLibrary::Unload() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

void* TModelLibrary::FindExport(const char* name) const {
  if (!handle_) return nullptr;
  return dlsym(handle_, name);
}

void* TModelLibrary::RequireExport(const char* name) const {
  void* address = FindExport(name);
  if (!address) throw rtl::Exception(std::string("Kan ") + name + " niet vinden");
  return address;
}

namespace {

// The callbacks run inside the library: nothing may unwind through it. A failure is kept and
// raised again once the call has returned.
class TextArg {
 public:
  explicit TextArg(std::string value = {}) : value_(std::move(value)) {
    arg_.self = this;
    arg_.get = [](void* self) { return static_cast<TextArg*>(self)->value_.c_str(); };
    arg_.assign = [](void* self, const char* bytes, size_t len) {
      auto* t = static_cast<TextArg*>(self);
      try {
        t->value_.assign(bytes ? bytes : "", bytes ? len : 0);
      } catch (...) {
        t->error_ = std::current_exception();
      }
    };
  }
  TextArg(const TextArg&) = delete;
  TextArg& operator=(const TextArg&) = delete;
  const dzm_text* Arg() const { return &arg_; }
  std::string Take() {
    if (error_) std::rethrow_exception(error_);
    return std::move(value_);
  }

 private:
  std::string value_;
  dzm_text arg_{};
  std::exception_ptr error_;
};

class ListArg {
 public:
  explicit ListArg(rtl::TStringList& list) : list_(list) {
    arg_.self = this;
    arg_.count = [](void* self) -> size_t { return static_cast<ListArg*>(self)->list_.Count(); };
    arg_.item = [](void* self, size_t i) -> const char* {
      auto& l = static_cast<ListArg*>(self)->list_;
      return i < static_cast<size_t>(l.Count()) ? l[static_cast<int>(i)].c_str() : "";
    };
    arg_.add = [](void* self, const char* bytes, size_t len) {
      auto* a = static_cast<ListArg*>(self);
      try {
        a->list_.Add(std::string(bytes ? bytes : "", bytes ? len : 0));
      } catch (...) {
        if (!a->error_) a->error_ = std::current_exception();
      }
    };
    arg_.clear = [](void* self) { static_cast<ListArg*>(self)->list_.Clear(); };
  }
  ListArg(const ListArg&) = delete;
  ListArg& operator=(const ListArg&) = delete;
  const dzm_list* Arg() const { return &arg_; }
  void Check() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  rtl::TStringList& list_;
  dzm_list arg_{};
  std::exception_ptr error_;
};

}  // namespace

std::string CallIdentificatie(dzm_Identificatie_fn fn, unsigned char index, std::string passed) {
  TextArg text(std::move(passed));
  fn(index, text.Arg());
  return text.Take();
}

void CallDllVersies(dzm_DllVersies_fn fn, rtl::TStringList& lijst) {
  ListArg list(lijst);
  fn(list.Arg());
  list.Check();
}

std::string RunRekenProc(const TModelLibrary& library, void* appHandle, const std::string& jobFile,
                         bool batch, std::vector<std::string>* nietOpgeslagen) {
  auto fn = library.Bind<dzm_RunRekenProc_fn>("RunRekenProc");
  TextArg result;
  fn(appHandle, jobFile.c_str(), batch ? 1 : 0, result.Arg());
  std::string text = result.Take();
  if (nietOpgeslagen) nietOpgeslagen->clear();
  // The result ends at the first LF; the progress lines no file holds follow, each after one.
  const size_t end = text.find('\n');
  if (end == std::string::npos) return text;
  for (size_t start = end + 1;;) {
    const size_t next = text.find('\n', start);
    if (nietOpgeslagen)
      nietOpgeslagen->push_back(
          text.substr(start, next == std::string::npos ? std::string::npos : next - start));
    if (next == std::string::npos) break;
    start = next + 1;
  }
  text.resize(end);
  return text;
}

bool KiesLayout(const TModelLibrary& library, bool autoRun, bool& euro,
                rtl::TStringList& layoutSets, rtl::TStringList& dataSets,
                std::vector<std::string>* planFouten,
                std::vector<std::vector<std::string>>* aanvullingen) {
  auto fn = library.Bind<dzm_KiesLayout_fn>("KiesLayout");
  ListArg layouts(layoutSets);
  ListArg sets(dataSets);
  TextArg fout;
  int euroArg = euro ? 1 : 0;
  int result = fn(autoRun ? 1 : 0, &euroArg, layouts.Arg(), sets.Arg(), fout.Arg());
  layouts.Check();
  sets.Check();
  std::string message = fout.Take();
  if (result < 0) throw rtl::Exception(message);
  euro = euroArg != 0;
  if (aanvullingen) aanvullingen->assign(static_cast<size_t>(dataSets.Count()), {});
  for (size_t start = 0; start < message.size();) {
    size_t end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    const std::string line = message.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    if (line[0] != '\t') {
      if (planFouten) planFouten->push_back(line);
      continue;
    }
    // TAB, the set's index, TAB, an output-set line for it.
    const size_t tab = line.find('\t', 1);
    size_t index = 0;
    if (tab == std::string::npos || !aanvullingen) continue;
    const auto [p, ec] = std::from_chars(line.data() + 1, line.data() + tab, index);
    if (ec != std::errc() || p != line.data() + tab || index >= aanvullingen->size()) continue;
    (*aanvullingen)[index].push_back(line.substr(tab + 1));
  }
  return result != 0;
}

void Grafieken(const TModelLibrary& library, int windowState, rtl::TStringList& dataSets, bool euro,
               unsigned char grafiek) {
  auto fn = library.Bind<dzm_Grafieken_fn>("Grafieken");
  ListArg sets(dataSets);
  TextArg fout;
  int result = fn(windowState, sets.Arg(), euro ? 1 : 0, grafiek, fout.Arg());
  sets.Check();
  std::string message = fout.Take();
  if (result < 0) throw rtl::Exception(message);
}

}  // namespace host
