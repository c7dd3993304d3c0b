// marbo_bench: speed figures of the system, measured as a user meets them. Run it on a release
// build; each figure prints its own lines.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/bench.h"

namespace {

// The usage text, the check of names and the run loop all read this table, so a row added here
// shows up in all three.
const bench::Figure kFigures[] = {
    {"rekenen", "the calculation run of the sample jobs through dzm.so", &bench::BenchRekenen},
};

void Usage() {
  std::printf(
      "usage: marbo_bench [figure...] [--rounds N] [--folder DIR] [--lib dzm.so] [--samples DIR]"
      " [--keep]\n"
      "  --folder  where the work folder is made (default: the current folder; take a\n"
      "            disk-backed one: a memory file system hides the cost of writing)\n"
      "figures (default: all):\n");
  for (const auto& f : kFigures) std::printf("  %-10s %s\n", f.name, f.what);
}

bool Known(const std::string& name) {
  for (const auto& f : kFigures)
    if (name == f.name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Options options;
  options.folder = ".";
  options.library = std::string(MARBO_BIN_DIR) + "/dzm.so";
  options.samples = std::string(MARBO_SOURCE_DIR) + "/tests/model/samples";
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the word after the option and moves i onto it, so that the loop does not read it
    // again: for "--rounds 50" at i = 1, i becomes 2 and the loop goes on at 3. With no word left
    // the program ends with 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--rounds")
      options.rounds = std::atoi(value().c_str());
    else if (a == "--folder")
      options.folder = value();
    else if (a == "--lib")
      options.library = value();
    else if (a == "--samples")
      options.samples = value();
    else if (a == "--keep")
      options.keep = true;
    else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a.rfind("-", 0) == 0 || !Known(a)) {
      // A misspelt name must stop here, because the run loop would just match no figure and return
      // 0.
      Usage();
      return 2;
    } else {
      wanted.push_back(a);
    }
  }
  // atoi gives 0 for text without a number, so "--rounds abc" ends here too.
  if (options.rounds < 1) {
    Usage();
    return 2;
  }
  int status = 0;
  for (const auto& f : kFigures) {
    // Without names every figure runs; otherwise the table sets the order, and a name given twice
    // runs once.
    bool run = wanted.empty();
    for (const auto& w : wanted) run = run || w == f.name;
    if (!run) continue;
    try {
      status |= f.run(options);
    } catch (const std::exception& e) {
      // A figure that throws does not stop the ones after it, but the exit status stays 1.
      std::fprintf(stderr, "%s: %s\n", f.name, e.what());
      status = 1;
    }
  }
  return status;
}
