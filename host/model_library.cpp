#include "host/model_library.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <utility>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"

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

void TModelLibrary::Load(const std::string& path) {
  Unload();
  path_ = path;
  // Only an absolute path: with a bare name dlopen would search places of its own.
  if (!path.empty() && path.front() == '/') {
    handle_ = dlopen(rtl::ToPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (!handle_) throw rtl::Exception("Kan " + path + " niet laden");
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
                         bool batch) {
  auto fn = library.Bind<dzm_RunRekenProc_fn>("RunRekenProc");
  TextArg result;
  fn(appHandle, jobFile.c_str(), batch ? 1 : 0, result.Arg());
  return result.Take();
}

bool KiesLayout(const TModelLibrary& library, bool autoRun, bool& euro,
                rtl::TStringList& layoutSets, rtl::TStringList& dataSets) {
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
