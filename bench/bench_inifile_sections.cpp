// Reading whole sections of a settings file, as the recent-files and preference sections are
// read: a file with one section of N keys, read with ReadSection, ReadSectionValues and
// SectionExists. Prints the time of each call per section size.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/rtl/inifile.h"
#include "base/rtl/stringlist.h"
#include "base/rtl/textfile.h"

namespace {

template <class F>
double Millis(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "marbo_bench_inifile";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "marbo.ini").string();
  std::printf("%8s %14s %20s %16s\n", "keys", "ReadSection", "ReadSectionValues", "SectionExists");
  for (int n : {1000, 5000, 20000, 100000}) {
    std::vector<std::string> lines = {"[Algemeen]", "Taal=NL", "[Recent]"};
    for (int i = 0; i < n; ++i)
      lines.push_back("Bestand" + std::to_string(i) + "=/home/boer/plannen/plan" +
                      std::to_string(i) + ".dat");
    lines.push_back("[Voorkeuren]");
    lines.push_back("Melding=1");
    rtl::WriteTextLines(file, lines);

    rtl::TIniFile ini(file);
    rtl::TStringList list;
    bool exists = false;
    const double section = Millis([&] { ini.ReadSection("recent", list); });
    const double values = Millis([&] { ini.ReadSectionValues("recent", list); });
    const double found = Millis([&] { exists = ini.SectionExists("recent"); });
    if (list.Count() != n || !exists) {
      std::fprintf(stderr, "wrong result for %d keys\n", n);
      return 1;
    }
    std::printf("%8d %11.1f ms %17.1f ms %13.1f ms\n", n, section, values, found);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
