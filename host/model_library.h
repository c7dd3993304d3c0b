// The model library as the host sees it: one shared object, loaded from an absolute path, whose
// exports are looked up by name when they are used. The calls convert between the host's own
// strings and lists and the callback structs of the library's C interface.
#pragma once

#include <string>
#include <vector>

#include "base/rtl/stringlist.h"
#include "model/abi/dzm_api.h"

namespace host {

// The library file named in the settings. A bare name is looked up in the program folder only,
// never in the current folder nor on the system's library path; a name with a folder part is
// taken as it is. Either way the result is an absolute, normalised path.
std::string ResolveModelPath(const std::string& name, const std::string& programFolder);

// The loader trusts the file it maps: a library damaged inside can kill the process in the
// middle of the load, without a word. Every load is therefore tried first in a child process
// (fork, load, report, _exit), and the library is refused when the child does not come back
// from it in time.
//
// StartLoadTest starts that try ahead, for the library the program is about to load: called
// before the program starts its first thread, the child finds no lock held by another thread,
// and it loads while the program sets itself up, so that the start waits for it no longer than
// before. Load takes a try started for its path, or makes its own.
void StartLoadTest(const std::string& path);

class TModelLibrary {
 public:
  TModelLibrary() = default;
  ~TModelLibrary();
  TModelLibrary(const TModelLibrary&) = delete;
  TModelLibrary& operator=(const TModelLibrary&) = delete;

  // Loads the library at an absolute path; raises rtl::Exception "Kan <path> niet laden".
  // The try in a child may take `testLimitMs`; one that takes longer counts as broken off.
  void Load(const std::string& path, int testLimitMs = kLoadTestLimitMs);
  static constexpr int kLoadTestLimitMs = 15000;
  void Unload();
  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Path() const { return path_; }

  // The export's address, or null when the library (or no library) has none by that name.
  void* FindExport(const char* name) const;
  // The export's address; raises rtl::Exception "Kan <name> niet vinden" when it is missing.
  void* RequireExport(const char* name) const;
  template <class Fn>
  Fn Bind(const char* name) const {
    return reinterpret_cast<Fn>(RequireExport(name));
  }

 private:
  void* handle_ = nullptr;
  std::string path_;
};

// Identificatie(index, text): `passed` is what the text holds before the call (the library may
// leave it as it is).
std::string CallIdentificatie(dzm_Identificatie_fn fn, unsigned char index,
                              std::string passed = {});
// DllVersies(list): the library may add lines to the list.
void CallDllVersies(dzm_DllVersies_fn fn, rtl::TStringList& lijst);

// The exports that are bound anew at each use.
// RunRekenProc: the path of the kept output set, or empty. `nietOpgeslagen`, when given,
// receives the progress lines that the library could not save as a file (its last lines say
// why), and is empty when it saved them.
std::string RunRekenProc(const TModelLibrary& library, void* appHandle, const std::string& jobFile,
                         bool batch, std::vector<std::string>* nietOpgeslagen = nullptr);
// KiesLayout: a failure inside the library is raised again with the library's message.
// `planFouten`, when given, receives the chosen output sets that could not be rewritten, each
// "<output set>: <reason>"; `aanvullingen`, one entry per chosen set, the output-set lines the
// report reads for such a set in place of its own (empty for the others).
bool KiesLayout(const TModelLibrary& library, bool autoRun, bool& euro,
                rtl::TStringList& layoutSets, rtl::TStringList& dataSets,
                std::vector<std::string>* planFouten = nullptr,
                std::vector<std::vector<std::string>>* aanvullingen = nullptr);
void Grafieken(const TModelLibrary& library, int windowState, rtl::TStringList& dataSets, bool euro,
               unsigned char grafiek);

}  // namespace host
