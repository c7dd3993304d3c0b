/*
 * Reads the clocks, reduces timings to a median, and manages the work folder and the model library
 * for a figure. A figure subtracts two clock readings per run and passes the differences to
 * Median. It asks WorkFolder::File for the path of each file, because the destructor unlinks only
 * paths handed out there. ModelLibrary keeps its first handle for the rest of the process, so a
 * later call with another library path still gets that one.
 */
#include "bench/bench.h"

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bench {

namespace {

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double CpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }
double WallSeconds() { return Seconds(CLOCK_MONOTONIC); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  // Nothing before mid is now larger than values[mid], so an even count finds its lower middle as
  // the maximum of that front part: {4, 1, 3, 2} gives 3 and 2, so 2.5.
  std::nth_element(values.begin(), values.begin() + static_cast<long>(mid), values.end());
  double m = values[mid];
  if (values.size() % 2 == 0)
    m = (m + *std::max_element(values.begin(), values.begin() + static_cast<long>(mid))) / 2;
  return m;
}

WorkFolder::WorkFolder(const Options& options) : keep_(options.keep) {
  std::string pattern = options.folder;
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  pattern += "marbo-bench-XXXXXX";
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a work folder in " + options.folder);
  // The slash comes only now, since mkdtemp needs the X's at the end.
  path_ = pattern + '/';
}

WorkFolder::~WorkFolder() {
  if (keep_) {
    std::printf("work folder kept: %s\n", path_.c_str());
    return;
  }
  // Names whose file was never made fail here harmlessly; rmdir then needs an empty folder.
  for (const std::string& f : files_) ::unlink(f.c_str());
  ::rmdir(path_.c_str());
}

std::string WorkFolder::File(const std::string& name) {
  files_.push_back(path_ + name);
  return files_.back();
}

void* ModelLibrary(const Options& options) {
  static void* handle = nullptr;
  if (handle) return handle;
  const std::filesystem::path lib = std::filesystem::absolute(options.library);
  // The library finds its settings and definitions in the program folder; beside the host that
  // is its own folder.
  setenv("MARBO_HOME", lib.parent_path().c_str(), 0);
  handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw std::runtime_error(dlerror());
  return handle;
}

}  // namespace bench
