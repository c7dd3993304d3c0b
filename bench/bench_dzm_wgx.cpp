// The shipped question program: reading dzm.wgx from the program folder and finishing it with
// Loaded, and evaluating an empty set in automatic mode (every question takes its default), as
// the batch does for each set. Prints the median and the slowest of the runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_filer.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag_list.h"

namespace {

template <class F>
double Millis(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Print(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %8.3f ms   slowest %8.3f ms   (%zu runs)\n", what,
              times[times.size() / 2], times.back(), times.size());
}

std::unique_ptr<TProgramma> Load(const std::filesystem::path& file) {
  TzlkCompositeReader reader{file};
  auto root = reader.ReadComposite();
  auto* p = dynamic_cast<TProgramma*>(root.get());
  if (p == nullptr) return nullptr;
  root.release();
  std::unique_ptr<TProgramma> programma(p);
  programma->Loaded();
  return programma;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path file =
      argc > 1 ? std::filesystem::path(argv[1])
               : std::filesystem::path(argv[0]).parent_path() / ".." / "bin" / "dzm.wgx";
  RegisterVimanoClasses();
  constexpr int kRuns = 50;
  std::vector<double> load, read, loaded;
  std::unique_ptr<TProgramma> programma;
  try {
    for (int i = 0; i < kRuns; ++i) {
      load.push_back(Millis([&] { programma = Load(file); }));
      std::unique_ptr<TZlkCompositeAbstract> root;
      read.push_back(Millis([&] { root = TzlkCompositeReader(file).ReadComposite(); }));
      loaded.push_back(Millis([&] { root->Loaded(); }));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_dzm_wgx: %s: %s\n", file.string().c_str(), e.what());
    return 1;
  }
  if (programma == nullptr) {
    std::fprintf(stderr, "bench_dzm_wgx: %s holds no question program\n", file.string().c_str());
    return 1;
  }
  std::printf("%s: %d pages, %d questions\n", file.string().c_str(), programma->LPagina()->Count(),
              programma->VraagList()->Count());
  Print("read dzm.wgx and Loaded", load);
  Print("  of which reading", read);
  Print("  of which Loaded", loaded);

  TVraagList* list = programma->VraagList();
  HeadlessInputWindow window;
  window.SetBatchBezig(true);
  window.SetVraagList(list);
  InputWindow* previous = SetInvoerScherm(&window);
  std::vector<double> evaluate;
  int result = 0;
  for (int i = 0; i < kRuns; ++i)
    evaluate.push_back(Millis([&] {
      list->ResetAntwoorden();
      result = list->EvaluateFrom(1, list->Count());
    }));
  SetInvoerScherm(previous);
  Print("empty set evaluated in automatic mode", evaluate);
  // A figure of a run that stopped early says little: say where it stopped.
  if (list->Huidig() < list->Count())
    std::printf("  stopped at question %d of %d (step result %d)\n", list->Huidig(), list->Count(),
                result);
  return 0;
}
