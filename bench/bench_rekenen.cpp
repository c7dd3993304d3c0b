// The calculation run: every sample job through RunRekenProc in a batch, round after round, into
// a folder of its own; per job the median CPU and wall time of one run and the runs per second.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "model/abi/dzm_api.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

struct Text {
  std::string value;
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

struct Job {
  std::string name;
  std::string file;
  bool keeps = false;  // the run keeps an output set
  std::vector<double> cpu, wall;
};

}  // namespace

int BenchRekenen(const Options& options) {
  auto run = reinterpret_cast<dzm_RunRekenProc_fn>(dlsym(ModelLibrary(options), "RunRekenProc"));
  if (!run) throw std::runtime_error("RunRekenProc not found in " + options.library);

  WorkFolder folder(options);
  std::vector<Job> jobs;
  std::vector<fs::path> sources;
  for (const auto& e : fs::directory_iterator(options.samples))
    if (e.path().extension() == ".job") sources.push_back(e.path());
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    Job job;
    job.name = source.stem().string();
    job.file = folder.File(job.name + ".job");
    fs::copy_file(source, job.file);
    for (const char* ext : {".qdm", ".log", ".err"}) folder.File(job.name + ext);
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) throw std::runtime_error("no sample jobs in " + options.samples);

  // The first round warms up (the library's first run sets up its settings and definitions) and
  // tells which jobs keep their output set; every later run must do the same.
  for (Job& job : jobs) {
    Text result;
    run(nullptr, job.file.c_str(), 1, &result.c);
    job.keeps = !result.value.empty();
  }
  const double batchWall0 = WallSeconds(), batchCpu0 = CpuSeconds();
  for (int round = 0; round < options.rounds; ++round) {
    for (Job& job : jobs) {
      Text result;
      const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
      run(nullptr, job.file.c_str(), 1, &result.c);
      const double wall1 = WallSeconds(), cpu1 = CpuSeconds();
      if (result.value.empty() == job.keeps)
        throw std::runtime_error(job.name + ": the run gave another result than the first");
      job.cpu.push_back(cpu1 - cpu0);
      job.wall.push_back(wall1 - wall0);
    }
  }
  const double batchWall = WallSeconds() - batchWall0, batchCpu = CpuSeconds() - batchCpu0;

  std::printf("calculation run: %zu sample jobs x %d rounds in %s\n", jobs.size(), options.rounds,
              folder.Path().c_str());
  std::printf("%-24s %-9s %12s %12s %10s\n", "job", "result", "CPU ms/run", "wall ms/run",
              "runs/s");
  std::vector<double> allCpu, allWall;
  for (const Job& job : jobs) {
    double wall = 0;
    for (double w : job.wall) wall += w;
    std::printf("%-24s %-9s %12.3f %12.3f %10.0f\n", job.name.c_str(), job.keeps ? "set" : "no set",
                Median(job.cpu) * 1e3, Median(job.wall) * 1e3,
                static_cast<double>(job.wall.size()) / wall);
    allCpu.insert(allCpu.end(), job.cpu.begin(), job.cpu.end());
    allWall.insert(allWall.end(), job.wall.begin(), job.wall.end());
  }
  const double runs = static_cast<double>(allWall.size());
  std::printf("%-24s %-9s %12.3f %12.3f %10.0f\n", "all (median)", "", Median(allCpu) * 1e3,
              Median(allWall) * 1e3, runs / batchWall);
  std::printf("%-24s %-9s %12.3f %12.3f\n", "all (mean)", "", batchCpu / runs * 1e3,
              batchWall / runs * 1e3);
  return 0;
}

}  // namespace bench
