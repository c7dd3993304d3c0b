// Whether the command-line batch's cost per set stays the same as the batch grows: build/bin/marbo
// /u=n on N copies of one sample set, for a few N. Prints for each N the CPU of the whole run, the
// CPU per set ((CPU of N - CPU of 1) / (N - 1): the start and the closing drop out), the peak
// memory, and between two sizes the marginal CPU and memory per set (what the sets beyond the
// smaller batch cost each). Then the time, CPU and peak memory of one set with many lines the
// question program does not know (each is logged). One round each: the runs are long. Run it
// on the release build after the program folder (build/bin) has been built.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/marbo_spawn.h"

namespace {

namespace fs = std::filesystem;

struct Opties {
  std::string bin = MARBO_BIN_DIR;
  std::string sample = "nuka_capaciteit";
  std::vector<int> aantallen{1000, 10000};
  int regels = 1000000;
  bool bewaar = false;
};

struct Meting {
  int status = -1;
  double cpu = 0;   // user + system, s
  double tijd = 0;  // wall clock, s
  long piekKb = 0;
};

// marbo with `args` in `map`, its output to /dev/null, without a display.
Meting Marbo(const Opties& o, const fs::path& map, const std::vector<std::string>& args) {
  const bench::MarboRun run = bench::RunMarbo(o.bin, map, args);
  Meting m;
  m.status = run.status;
  m.cpu = run.cpu;
  m.tijd = run.wall;
  m.piekKb = run.peakKb;
  return m;
}

std::string Lees(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Gebruik() {
  std::puts(
      "batch_scale_bench [--bin FOLDER] [--sample NAME] [--sizes N,N,...] [--lines N] [--keep]\n"
      "  --bin     the program folder (default: the build's bin)\n"
      "  --sample  the sample set copied for the batch (default: nuka_capaciteit)\n"
      "  --sizes   batch sizes (default: 1000,10000; a batch of 1 runs too)\n"
      "  --lines   unknown lines in the one-set run (default: 1000000; 0: no such run)\n"
      "  --keep    leave the work folder for inspection");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Opties o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool waarde = i + 1 < argc;
    if (a == "--help") return Gebruik();
    if (a == "--keep") {
      o.bewaar = true;
    } else if (a == "--bin" && waarde) {
      o.bin = argv[++i];
    } else if (a == "--sample" && waarde) {
      o.sample = argv[++i];
    } else if (a == "--sizes" && waarde) {
      o.aantallen.clear();
      for (const char* p = argv[++i]; *p;) {
        char* eind = nullptr;
        const long n = std::strtol(p, &eind, 10);
        if (eind == p) break;
        if (n > 1) o.aantallen.push_back(static_cast<int>(n));
        p = *eind == ',' ? eind + 1 : eind;
      }
      std::sort(o.aantallen.begin(), o.aantallen.end());
    } else if (a == "--lines" && waarde) {
      o.regels = std::max(0, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  const fs::path bron = fs::path(o.bin) / "voorbeelden" / (o.sample + ".dat");
  if (!fs::exists(fs::path(o.bin) / "marbo") || !fs::exists(bron) || o.aantallen.empty()) {
    std::fprintf(stderr, "%s/marbo or its sample %s is missing: build build/bin first\n",
                 o.bin.c_str(), o.sample.c_str());
    return 1;
  }
  std::string sjabloon = (fs::temp_directory_path() / "batch_scale_bench.XXXXXX").string();
  if (!mkdtemp(sjabloon.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path map = sjabloon;
  int resultaat = 0;

  std::vector<std::string> namen;
  for (int i = 1; i <= o.aantallen.back(); ++i) {
    namen.push_back("set" + std::to_string(i) + ".dat");
    fs::copy_file(bron, map / namen.back());
  }
  auto batch = [&](int n) {
    std::vector<std::string> args{"/u=n"};
    args.insert(args.end(), namen.begin(), namen.begin() + n);
    return Marbo(o, map, args);
  };
  const Meting een = batch(1);
  if (een.status != 0) {
    std::fprintf(stderr, "marbo on 1 set ended with %d\n", een.status);
    return 1;
  }
  std::printf("batch of 1 x %s: CPU %.3f s, peak %.1f MB\n", o.sample.c_str(), een.cpu,
              een.piekKb / 1024.0);
  std::vector<Meting> metingen;
  for (int n : o.aantallen) {
    const Meting m = batch(n);
    metingen.push_back(m);
    if (m.status != 0) {
      std::fprintf(stderr, "marbo on %d sets ended with %d\n", n, m.status);
      resultaat = 1;
      continue;
    }
    std::printf(
        "batch of %d: %.1f s, CPU %.2f s, CPU per set %.3f ms ((CPU of %d - CPU of 1) / %d), "
        "peak %.1f MB\n",
        n, m.tijd, m.cpu, (m.cpu - een.cpu) / (n - 1) * 1e3, n, n - 1, m.piekKb / 1024.0);
  }
  for (size_t k = 1; k < metingen.size(); ++k) {
    const int a = o.aantallen[k - 1], b = o.aantallen[k];
    const Meting &ma = metingen[k - 1], &mb = metingen[k];
    if (ma.status != 0 || mb.status != 0) continue;
    std::printf("sets %d to %d: CPU %.3f ms a set, peak memory %+.0f bytes a set\n", a + 1, b,
                (mb.cpu - ma.cpu) / (b - a) * 1e3,
                static_cast<double>(mb.piekKb - ma.piekKb) * 1024.0 / (b - a));
  }

  if (o.regels > 0) {
    // Lines the question program does not know: each is logged; the set is not written back.
    std::string bytes = Lees(bron);
    std::string extra;
    for (int i = 0; i < o.regels; ++i)
      extra += "XYZ\t" + std::to_string(i) + "\t1\tonbekende regel van de bank\r\n";
    bytes.insert(bytes.find("*EOD"), extra);
    std::ofstream(map / "onbekend.dat", std::ios::binary) << bytes;
    const Meting m = Marbo(o, map, {"/u=n", "onbekend.dat"});
    if (m.status == 1)
      std::printf("one set with %d unknown lines (%.0f MB): %.2f s, CPU %.2f s, peak %.1f MB\n",
                  o.regels, static_cast<double>(bytes.size()) / (1 << 20), m.tijd, m.cpu,
                  m.piekKb / 1024.0);
    else {
      std::fprintf(stderr, "marbo on the set with unknown lines ended with %d\n", m.status);
      resultaat = 1;
    }
  }

  if (o.bewaar)
    std::printf("work folder: %s\n", map.c_str());
  else
    fs::remove_all(map);  // made by mkdtemp above and holding only this program's files
  return resultaat;
}
