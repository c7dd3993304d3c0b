// The command-line batch as a user runs it: build/bin/marbo on copies of the shipped sample sets,
// without a display. Prints
//  - sets per second for a batch of N copies of one sample through input, job and model, no report
//    (marbo /u=n set1.dat ... setN.dat, the program's start included);
//  - the time of the whole command for a four-plan report to PDF (marbo /u=j a.dat b.dat c.dat
//    d.dat), from start to the PDF on disk.
// Each figure is the median of a few rounds after one untimed round. Run it on the release build
// after the program folder (build/bin) has been built.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

  if (o.bewaar)
    std::printf("work folder: %s\n", map.c_str());
  else
    fs::remove_all(map);  // made by mkdtemp above and holding only this program's files
  return resultaat;
}
