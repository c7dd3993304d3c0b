// The command-line batch as a user runs it: build/bin/marbo on copies of the shipped sample sets,
// without a display. Prints
//  - sets per second for a batch of N copies of one sample through input, job and model, no report
//    (marbo /u=n set1.dat ... setN.dat, the program's start included);
//  - the batch's CPU per set beside the sum of its parts run in this process on the same sample,
//    and their ratio. The batch's figure is (CPU of N copies - CPU of 1 copy) / (N - 1): the start,
//    the loading of the question program and the closing are in both runs and drop out. The parts
//    are those the batch runs for each set: reading the set and evaluating it in automatic mode
//    (a headless window, as bench_dzm_wgx), writing its job, and the model's run through dzm.so
//    (as marbo_bench); the set's own durable write-back is printed beside them, not in the sum;
//  - the time of the whole command for a four-plan report to PDF (marbo /u=j a.dat b.dat c.dat
//    d.dat), from start to the PDF on disk.
//  - the time of a set with 10,000 lines the question program does not know (marbo /u=n);
//  - the time and the peak memory of a set whose description is 50 MB (marbo /u=j).
// Each figure is the median of a few rounds after one untimed round. Run it on the release build
// after the program folder (build/bin) has been built.
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/marbo_spawn.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag_list.h"
#include "model/abi/dzm_api.h"
#include "tools/wgxcomp/wgx_source.h"

using input::HeadlessInputWindow;
using input::InputWindow;
using input::InvoerSetResultaat;
using input::RegisterVimanoClasses;
using input::SetInvoerScherm;
using input::TProgramma;
using input::TVraagList;

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

struct Opties {
  std::string bin = MARBO_BIN_DIR;
  std::string sample = "nuka_capaciteit";
  int aantal = 100;
  int rondes = 5;
  bool bewaar = false;
};

// One run of marbo in `map`; its exit status, or -1 when it did not end normally.
int Marbo(const Opties& o, const fs::path& map, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* naam : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(naam));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QString::fromStdString(map.string()));
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(QString::fromStdString(o.bin + "/marbo"), args);
  if (!p.waitForFinished(600000)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// CPU time (user and system) of the ended child processes so far.
double KindCpu() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// One run of marbo in `map` outside QProcess, for its own peak memory (kB); the exit status, or
// -1 when it did not end normally.
int MarboPiek(const Opties& o, const fs::path& map, const std::vector<std::string>& args,
              long& piekKb) {
  const bench::MarboRun run = bench::RunMarbo(o.bin, map, args);
  piekKb = run.peakKb;
  return run.status;
}

// A copy of the sample with `extra` put before its "*EOD" and `van`, when given, replaced.
bool MaakSet(const fs::path& bron, const fs::path& doel, const std::string& van,
             const std::string& door, const std::string& extra) {
  std::ifstream in(bron, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t eod = bytes.find("*EOD");
  if (eod == std::string::npos) return false;
  bytes.insert(eod, extra);
  if (!van.empty()) {
    const size_t at = bytes.find(van);
    if (at == std::string::npos) return false;
    bytes.replace(at, van.size(), door);
  }
  std::ofstream(doel, std::ios::binary) << bytes;
  return true;
}

double Mediaan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The median time in seconds of `rondes` runs (one more, untimed, first), and the median CPU
// time of the program in `cpu`; negative on failure. The two differ by the waits for the disk
// (an input set is written back and flushed to disk) and for a busy machine.
double Meet(const Opties& o, const fs::path& map, const QStringList& args, int verwacht,
            double& cpu) {
  std::vector<double> tijden;
  std::vector<double> cpus;
  for (int i = 0; i <= o.rondes; ++i) {
    const auto t0 = Klok::now();
    const double c0 = KindCpu();
    const int status = Marbo(o, map, args);
    const double s = std::chrono::duration<double>(Klok::now() - t0).count();
    if (i > 0) cpus.push_back(KindCpu() - c0);
    if (status != verwacht) {
      std::fprintf(stderr, "marbo ended with exit status %d\n", status);
      return -1;
    }
    if (i > 0) tijden.push_back(s);
  }
  cpu = Mediaan(cpus);
  return Mediaan(tijden);
}

// The CPU time in ms of each step the batch takes for one set, measured in this process.
struct Delen {
  std::vector<double> lezen;  // the set read and evaluated in automatic mode
  std::vector<double> job;    // its job written
  std::vector<double> model;  // the model's run on the job
  std::vector<double> terug;  // the set written back (durable), not counted in the parts
  std::vector<double> som;    // lezen + job + model of each round
};

struct Tekst {
  std::string waarde;
  dzm_text c{this, [](void* s) { return static_cast<Tekst*>(s)->waarde.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Tekst*>(s)->waarde.assign(b, n); }};
};

// The parts of one set, `rondes` times after one untimed round, on a copy of the sample in `map`.
// Throws std::runtime_error when a step does not do what it does in the batch.
Delen MeetDelen(const Opties& o, const fs::path& map, int rondes) {
  const fs::path bin = o.bin;
  bench::Options model;
  model.library = (bin / "dzm.so").string();
  auto run =
      reinterpret_cast<dzm_RunRekenProc_fn>(dlsym(bench::ModelLibrary(model), "RunRekenProc"));
  if (!run) throw std::runtime_error("RunRekenProc not found in " + model.library);

  RegisterVimanoClasses();
  input::LookupDatabase db((bin / input::kLookupDatabaseFile).string());
  input::SetCurrentLookupDatabase(&db);
  const std::unique_ptr<TProgramma> programma = wgxcomp::LoadWgx(bin / "dzm.wgx", &db);
  TVraagList* list = programma->VraagList();
  HeadlessInputWindow venster;
  venster.SetBatchBezig(true);
  venster.SetAutoRun(true);
  venster.SetAutoInvoerSets(true);
  venster.SetVraagList(list);
  InputWindow* vorig = SetInvoerScherm(&venster);
  struct Herstel {
    InputWindow* vorig;
    ~Herstel() {
      SetInvoerScherm(vorig);
      input::SetCurrentLookupDatabase(nullptr);
    }
  } herstel{vorig};

  const fs::path set = map / "deel.dat";
  const std::string job = (map / "deel.job").string();
  fs::copy_file(fs::path(o.bin) / "voorbeelden" / (o.sample + ".dat"), set);
  Delen d;
  for (int i = 0; i <= rondes; ++i) {
    const double c0 = bench::CpuSeconds();
    // As the batch opens a set: the answers of the previous one go, the set is read and every
    // question evaluated (the last, the closing one, excepted).
    list->ResetAntwoorden();
    const InvoerSetResultaat lezing = list->ReadInvoerSet(set.string());
    list->EvaluateFrom(1, list->Count() - 1);
    const double c1 = bench::CpuSeconds();
    list->WriteJob(job);
    const double c2 = bench::CpuSeconds();
    Tekst uitvoer;
    run(nullptr, job.c_str(), 1, &uitvoer.c);
    const double c3 = bench::CpuSeconds();
    list->WriteInvoerSet(set.string());
    const double c4 = bench::CpuSeconds();
    if (!lezing.EodGelezen || lezing.Opgeslagen == 0 || lezing.Overgeslagen > 0)
      throw std::runtime_error(set.string() + " was not read whole");
    if (uitvoer.waarde.empty())
      throw std::runtime_error("the model's run on " + job + " kept no output set");
    if (i == 0) continue;  // the first run sets up the model's settings and definitions
    d.lezen.push_back((c1 - c0) * 1e3);
    d.job.push_back((c2 - c1) * 1e3);
    d.model.push_back((c3 - c2) * 1e3);
    d.terug.push_back((c4 - c3) * 1e3);
    d.som.push_back((c3 - c0) * 1e3);
  }
  return d;
}

double Gemiddeld(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

int Gebruik() {
  std::puts(
      "batch_bench [--bin FOLDER] [--sample NAME] [--count N] [--rounds N] [--keep]\n"
      "  --bin     the program folder (default: the build's bin)\n"
      "  --sample  the sample set copied for the batch (default: nuka_capaciteit)\n"
      "  --count   sets in the batch (default: 100)\n"
      "  --rounds  timed rounds of each figure (default: 5)\n"
      "  --keep    leave the work folder for inspection");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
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
    } else if (a == "--count" && waarde) {
      o.aantal = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--rounds" && waarde) {
      o.rondes = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  const fs::path voorbeelden = fs::path(o.bin) / "voorbeelden";
  if (!fs::exists(fs::path(o.bin) / "marbo") || !fs::exists(voorbeelden / (o.sample + ".dat"))) {
    std::fprintf(stderr, "%s/marbo or its sample %s is missing: build build/bin first\n",
                 o.bin.c_str(), o.sample.c_str());
    return 1;
  }

  std::string sjabloon = (fs::temp_directory_path() / "batch_bench.XXXXXX").string();
  if (!mkdtemp(sjabloon.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path map = sjabloon;
  int resultaat = 0;

  // The batch of copies, no report.
  QStringList batch{QStringLiteral("/u=n")};
  for (int i = 1; i <= o.aantal; ++i) {
    const std::string naam = "set" + std::to_string(i) + ".dat";
    fs::copy_file(voorbeelden / (o.sample + ".dat"), map / naam);
    batch << QString::fromStdString(naam);
  }
  double cpuBatch = 0;
  const double sBatch = Meet(o, map, batch, 0, cpuBatch);
  if (sBatch > 0)
    std::printf(
        "batch of %d x %s (input, job, model; no report): %.3f s, %.1f sets/s "
        "(CPU %.3f s, %.1f sets per CPU second)\n",
        o.aantal, o.sample.c_str(), sBatch, o.aantal / sBatch, cpuBatch, o.aantal / cpuBatch);
  else
    resultaat = 1;

  // The batch's CPU per set beside its parts. A batch of one copy holds all the batch costs once
  // (start, question program, closing): the difference to N copies is what the sets cost.
  if (sBatch > 0 && o.aantal > 1) {
    double cpuEen = 0;
    const double sEen =
        Meet(o, map, {QStringLiteral("/u=n"), QStringLiteral("set1.dat")}, 0, cpuEen);
    try {
      const Delen d = MeetDelen(o, map, std::max(o.aantal, 20));
      const double perSet = (cpuBatch - cpuEen) / (o.aantal - 1) * 1e3;
      const double som = Gemiddeld(d.som);
      std::printf("batch of 1 x %s: CPU %.3f s (start, question program, closing)\n",
                  o.sample.c_str(), cpuEen);
      std::printf("batch CPU per set: %.3f ms ((CPU of %d - CPU of 1) / %d)\n", perSet, o.aantal,
                  o.aantal - 1);
      std::printf("parts of a set in this process, CPU ms: median / mean of %zu runs\n",
                  d.som.size());
      std::printf("  set read and evaluated (automatic mode)  %8.3f %8.3f\n", Mediaan(d.lezen),
                  Gemiddeld(d.lezen));
      std::printf("  job written                              %8.3f %8.3f\n", Mediaan(d.job),
                  Gemiddeld(d.job));
      std::printf("  model's run (RunRekenProc)               %8.3f %8.3f\n", Mediaan(d.model),
                  Gemiddeld(d.model));
      std::printf("  sum of the parts                         %8.3f %8.3f\n", Mediaan(d.som), som);
      std::printf("  (not in the sum) set written back        %8.3f %8.3f\n", Mediaan(d.terug),
                  Gemiddeld(d.terug));
      std::printf("batch CPU per set / sum of the parts (means): %.2f\n", perSet / som);
      if (sEen <= 0) resultaat = 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "parts of a set: %s\n", e.what());
      resultaat = 1;
    }
  }

  // Four plans to one PDF.
  const char* plannen[] = {"nuka_capaciteit", "nuka_rantsoen", "nuka_voerschema",
                           "starter_economie"};
  QStringList rapport{QStringLiteral("/u=j")};
  for (const char* plan : plannen) {
    fs::copy_file(voorbeelden / (std::string(plan) + ".dat"), map / (std::string(plan) + ".dat"));
    rapport << QString::fromLatin1(plan);
  }
  double cpuRapport = 0;
  const double sRapport = Meet(o, map, rapport, 0, cpuRapport);
  if (sRapport > 0 && fs::exists(map / "nuka_capaciteit.pdf"))
    std::printf("4-plan command to PDF (marbo /u=j, start to end): %.3f s (CPU %.3f s)\n", sRapport,
                cpuRapport);
  else
    resultaat = 1;

  // 10,000 lines the question program does not know: each is logged, none slows the next.
  {
    std::string extra;
    for (int i = 0; i < 10000; ++i) extra += "XYZ\t" + std::to_string(i) + "\t1\tonbekend\r\n";
    const fs::path bron = voorbeelden / "nuka_capaciteit.dat";
    double cpu = 0;
    const bool gemaakt = MaakSet(bron, map / "onbekend.dat", "", "", extra);
    // The set is not written back (its lines were not all known): every round reads the same.
    const double s =
        gemaakt ? Meet(o, map, {QStringLiteral("/u=n"), QStringLiteral("onbekend")}, 1, cpu) : -1;
    if (s > 0)
      std::printf("set with 10,000 unknown lines (marbo /u=n, start to end): %.3f s (CPU %.3f s)\n",
                  s, cpu);
    else
      resultaat = 1;
  }

  // A description of 50 MB, cut to its text box: time and peak memory of the whole command.
  {
    const std::string van = "ALG\t2\tNuka, opfok op capaciteit, twee mestfasen";
    const std::string door = "ALG\t2\t" + std::string(50u << 20, 'x');
    const fs::path bron = voorbeelden / "nuka_capaciteit.dat";
    std::vector<double> tijden;
    long piek = 0;
    bool goed = true;
    for (int i = 0; i <= o.rondes && goed; ++i) {
      // The run writes the set back cut: each round starts from the long one.
      goed = MaakSet(bron, map / "lang.dat", van, door, "");
      long kb = 0;
      const auto t0 = Klok::now();
      goed = goed && MarboPiek(o, map, {"/u=j", "lang"}, kb) == 0;
      const double sec = std::chrono::duration<double>(Klok::now() - t0).count();
      if (i > 0) tijden.push_back(sec);
      piek = std::max(piek, kb);
    }
    if (goed)
      std::printf("set with a 50 MB description (marbo /u=j, start to PDF): %.3f s, peak %.0f MB\n",
                  Mediaan(tijden), piek / 1024.0);
    else
      resultaat = 1;
  }

  if (o.bewaar)
    std::printf("work folder: %s\n", map.c_str());
  else
    fs::remove_all(map);  // made by mkdtemp above and holding only this program's files
  return resultaat;
}
