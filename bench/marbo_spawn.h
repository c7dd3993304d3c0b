// One run of build/bin/marbo outside QProcess, so that the benchmarks read its own CPU time and
// peak memory from the kernel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct MarboRun {
  int status = -1;  // the exit status, or -1 when it did not start or end normally
  double cpu = 0;   // user + system, s
  double wall = 0;  // s
  long peakKb = 0;  // maximum resident set size
};

// marbo of the program folder `bin` with `args`, in the folder `folder`, its output to /dev/null
// and without a display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM left out).
MarboRun RunMarbo(const std::string& bin, const std::filesystem::path& folder,
                  const std::vector<std::string>& args);

}  // namespace bench
