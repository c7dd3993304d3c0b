// The shipped question program: reading dzm.wgx from the program folder and finishing it with
// Loaded (lookups on vimano.sqlite), and an empty set evaluated in automatic mode (every question
// takes its default) with its job written, as the batch does for each set. Prints the median
// and the slowest of the runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_filer.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag_list.h"
#include "tools/wgxcomp/wgx_source.h"

using input::HeadlessInputWindow;
using input::InputWindow;
using input::RegisterVimanoClasses;
using input::SetInvoerScherm;
using input::TProgramma;
using input::TVraagList;
using zlk::TZlkCompositeAbstract;
using zlk::TzlkCompositeReader;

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

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path bin =
      argc > 1 ? std::filesystem::path(argv[1])
               : std::filesystem::path(argv[0]).parent_path() / ".." / "bin";
  const std::filesystem::path job =
      std::filesystem::temp_directory_path() / "marbo_bench_dzm_wgx.job";
  RegisterVimanoClasses();
  constexpr int kRuns = 50;
  try {
    input::LookupDatabase db((bin / "vimano.sqlite").string());
    std::vector<double> load, read, loaded;
    std::unique_ptr<TProgramma> programma;
    for (int i = 0; i < kRuns; ++i) {
      programma.reset();  // freeing the previous one is no part of loading
      load.push_back(Millis([&] { programma = wgxcomp::LoadWgx(bin / "dzm.wgx", &db); }));
      std::unique_ptr<TZlkCompositeAbstract> root;
      read.push_back(Millis([&] { root = TzlkCompositeReader(bin / "dzm.wgx").ReadComposite(); }));
      auto* p = dynamic_cast<TProgramma*>(root.get());
      p->VraagList()->SetDatabase(&db);
      loaded.push_back(Millis([&] { p->Loaded(); }));
    }
    std::printf("%s: %d pages, %d questions\n", (bin / "dzm.wgx").string().c_str(),
                programma->LPagina()->Count(), programma->VraagList()->Count());
    Print("read dzm.wgx and Loaded", load);
    Print("  of which reading", read);
    Print("  of which Loaded", loaded);

    TVraagList* list = programma->VraagList();
    HeadlessInputWindow window;
    window.SetBatchBezig(true);
    window.SetVraagList(list);
    InputWindow* previous = SetInvoerScherm(&window);
    std::vector<double> evaluate, write;
    int result = 0;
    for (int i = 0; i < kRuns; ++i) {
      evaluate.push_back(Millis([&] {
        list->ResetAntwoorden();
        result = list->EvaluateFrom(1, list->Count());
      }));
      write.push_back(Millis([&] { list->WriteJob(job.string()); }));
    }
    SetInvoerScherm(previous);
    Print("empty set evaluated in automatic mode", evaluate);
    Print("its job written", write);
    std::vector<double> both(evaluate.size());
    for (size_t i = 0; i < both.size(); ++i) both[i] = evaluate[i] + write[i];
    Print("  together", both);
    // A figure of a run that stopped early says little: say where it stopped.
    if (list->Huidig() < list->Count())
      std::printf("  stopped at question %d of %d (step result %d)\n", list->Huidig(),
                  list->Count(), result);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_dzm_wgx: %s\n", e.what());
    return 1;
  }
  std::error_code ec;
  std::filesystem::remove(job, ec);
  return 0;
}
