// The program itself, started as a user or a script would start it.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host_test_util.h"
#include "support/test_util.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// marbo with the program folder `home`, started in the folder `work`.
// `program`: what to start instead of marbo (a shell that starts it), empty: marbo.
// `stdoutFile`: where standard output goes instead of the run's `out`.
// `closedReader`: standard output is a pipe whose reader has gone before the program starts
// (as `marbo ... | head -1` once head has its line).
ProgramRun Marbo(const std::filesystem::path& home, const std::filesystem::path& work,
                 const QStringList& args, const QString& display = {},
                 const QStringList& extraEnv = {}, const QString& program = {},
                 const QString& stdoutFile = {}, bool closedReader = false) {
  QProcess process;
  int pipeEnds[2] = {-1, -1};
  if (closedReader && ::pipe2(pipeEnds, O_CLOEXEC) == 0) {
    ::close(pipeEnds[0]);
    const int writer = pipeEnds[1];
    // After the process's own channels are set up, before the program starts.
    process.setChildProcessModifier([writer] { ::dup2(writer, STDOUT_FILENO); });
  }
  struct CloseWriter {
    int fd;
    ~CloseWriter() {
      if (fd >= 0) ::close(fd);
    }
  } closeWriter{pipeEnds[1]};
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MARBO_HOME"), QString::fromStdString(home.string()));
  // As a script on a server starts it: no display of any kind, no runtime folder.
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "MARBO_QT_WARNINGS"})
    env.remove(QString::fromLatin1(name));
  if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
  for (const QString& e : extraEnv) env.insert(e.section('=', 0, 0), e.section('=', 1));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(work.string()));
  if (!stdoutFile.isEmpty()) process.setStandardOutputFile(stdoutFile);
  process.start(program.isEmpty() ? QStringLiteral(HOST_MARBO_EXE) : program, args);
  ProgramRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

ProgramRun Marbo(const testutil::TempDir& home, const QStringList& args) {
  return Marbo(home.path(), home.path(), args);
}

TEST(Program, BatchWithoutQuestionProgramSaysSoAndEndsWithNothingRun) {
  testutil::TempDir home;
  std::filesystem::copy_file(MARBO_BIN_DIR "/marbo.ini", home.path() / "marbo.ini");
#ifdef HOST_DZM_SO
  std::filesystem::create_symlink(HOST_DZM_SO, home.path() / "dzm.so");
#endif
  ProgramRun run = Marbo(home, {QStringLiteral("/u=j"), QStringLiteral("set1")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("dzm.wgx niet gevonden"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("printer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Kan "), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "set1.dat"));

  run = Marbo(home, {QStringLiteral("/u=j")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "Onbekende invoerfile: \n");

  std::filesystem::remove(home.path() / "marbo.ini");
  run = Marbo(home, {QStringLiteral("set1")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("bestaat niet"), std::string::npos) << run.err;
}

TEST(Program, WithoutSettingsEndsAfterSayingSo) {
  testutil::TempDir home;
  ProgramRun run = Marbo(home, {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Het INI-bestand " + home.path().string() +
                         "/marbo.ini bestaat niet. Neem contact op met uw leverancier.\n"),
            std::string::npos)
      << run.err;
  // That one message: no second one about a library the settings would have named.
  EXPECT_EQ(run.err.find("niet laden"), std::string::npos) << run.err;
  run = Marbo(home, {QStringLiteral("set1")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.find("niet laden"), std::string::npos) << run.err;
}

namespace fs = std::filesystem;

// The shipped program folder, with its question program, database, layout sets and samples, on a
// copy of the samples in a work folder.
class MainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBin / "dzm.wgx") || !fs::exists(kBin / "dzm.so"))
      GTEST_SKIP() << "the program folder is not built whole";
  }
  std::string Sample(const std::string& name, const std::string& as = "") {
    const std::string target = (as.empty() ? name : as) + ".dat";
    fs::copy_file(kBin / "voorbeelden" / (name + ".dat"), work_ / target,
                  fs::copy_options::overwrite_existing);
    return W(target);
  }
  ProgramRun Run(const QStringList& args, const QString& display = {},
                 const QStringList& extraEnv = {}) {
    return Marbo(kBin, work_.path(), args, display, extraEnv);
  }
  // The environment that makes a fault in the program started (see file_fault_preload.c):
  // `faults` as "FILE_FAULT_...=value" or "HOOK_...=value".
  static QStringList WithFault(QStringList faults) {
    faults << QStringLiteral("LD_PRELOAD=" FILE_FAULT_PRELOAD);
    // The sanitizers' run-time, when the program has it, then comes second: that is as meant.
    const char* asan = std::getenv("ASAN_OPTIONS");
    faults << QStringLiteral("ASAN_OPTIONS=") + QString::fromLocal8Bit(asan ? asan : "") +
                  QStringLiteral(":verify_asan_link_order=0");
    return faults;
  }
  // A program folder like the shipped one, with the files of `own` as given (bytes).
  void ProgramFolder(const testutil::TempDir& home,
                     const std::vector<std::pair<std::string, std::string>>& own) {
    for (const fs::directory_entry& e : fs::directory_iterator(kBin)) {
      bool eigen = false;
      for (const auto& [name, bytes] : own) eigen |= e.path().filename() == name;
      if (!eigen) fs::create_symlink(e.path(), home.path() / e.path().filename());
    }
    for (const auto& [name, bytes] : own) testutil::WriteBytes(home.path() / name, bytes);
  }
  // The sample `sample` as plan.dat with each line of `change` replaced, through "/u=n plan":
  // the exit status, each of `said` on standard output ("Invoerset PLAN " names the set) and
  // the set afterwards, the changed bytes with each of `back` replaced; an output set only
  // when the run went well.
  void ExpectChangedSet(const std::string& sample,
                        const std::vector<std::pair<std::string, std::string>>& change,
                        const std::vector<std::string>& said,
                        const std::vector<std::pair<std::string, std::string>>& back,
                        int exitCode) {
    const std::string set = Sample(sample, "plan");
    std::string bytes = testutil::ReadBytes(set);
    for (const auto& [line, changed] : change) {
      ASSERT_TRUE(Has(bytes, line)) << line;
      bytes.replace(bytes.find(line), line.size(), changed);
    }
    testutil::WriteBytes(set, bytes);
    fs::remove(work_ / "plan.qdm");
    ProgramRun run = Run({QStringLiteral("/u=n"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, exitCode) << run.out << run.err;
    for (std::string line : said) {
      if (line.starts_with("Invoerset PLAN ")) line.replace(10, 4, set);
      EXPECT_TRUE(Has(run.out, line + "\n")) << line << "\n" << run.out;
    }
    std::string expected = bytes;
    for (const auto& [changed, written] : back) {
      ASSERT_TRUE(Has(expected, changed)) << changed;
      expected.replace(expected.find(changed), changed.size(), written);
    }
    EXPECT_EQ(testutil::ReadBytes(set), expected);
    EXPECT_EQ(Exists("plan.qdm"), exitCode == 0);
  }
  // The set with `extra` lines put before its "*EOD".
  std::string WithLines(const std::string& set, const std::string& extra) {
    std::string bytes = testutil::ReadBytes(set);
    bytes.insert(bytes.find("*EOD"), extra);
    return bytes;
  }
  static int PdfPages(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    if (!p.waitForFinished(30000)) return -1;
    const std::string info = p.readAllStandardOutput().toStdString();
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  std::string W(const std::string& name) const { return work_.Dir() + name; }
  bool Exists(const std::string& name) const { return fs::exists(work_ / name); }
  bool Has(const std::string& text, const std::string& part) const {
    return text.find(part) != std::string::npos;
  }
  // A figure of an output set: the value of its line `code`, rounded as the report shows it.
  std::string Figure(const std::string& qdm, const std::string& code) const {
    std::ifstream in(work_ / qdm);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(code + "\t", 0) == 0)
        return std::to_string(std::lround(std::stod(line.substr(code.size() + 1))));
    return "?";
  }
  static std::string PdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
  }
  const fs::path kBin = MARBO_BIN_DIR;
  testutil::TempDir work_;
};

TEST_F(MainRoad, OneSampleToItsPdf) {
  Sample("nuka_capaciteit");
  ProgramRun run = Run({QStringLiteral("/u=j"), QStringLiteral("nuka_capaciteit.dat")});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  for (const char* ext : {".qdm", ".log", ".pdf"})
    EXPECT_TRUE(Exists(std::string("nuka_capaciteit") + ext)) << ext;
  EXPECT_FALSE(Exists("nuka_capaciteit.job"));
  EXPECT_TRUE(Has(run.out, W("nuka_capaciteit.dat") + "\n")) << run.out;
  EXPECT_TRUE(Has(run.out, W("nuka_capaciteit.qdm") + "\n")) << run.out;
  const std::string text = PdfText(work_ / "nuka_capaciteit.pdf");
  EXPECT_TRUE(Has(text, "nuka_capaciteit")) << text;
  EXPECT_TRUE(Has(text, "Nuka, opfok op capaciteit, twee mestfasen")) << text;
  // Calves delivered per year.
  EXPECT_TRUE(Has(text, " " + Figure("nuka_capaciteit.qdm", "NROSEAFL") + "\n")) << text;
}

TEST_F(MainRoad, TwoSamplesInOnePdf) {
  Sample("nuka_capaciteit", "plan_a");
  Sample("starter_voeding", "plan_b");
  ProgramRun run = Run({QStringLiteral("plan_a"), QStringLiteral("plan_b"), QStringLiteral("/U=J")},
                       // A display nobody can reach: the batch opens no window and needs none.
                       QStringLiteral(":97"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Exists("plan_b.qdm"));
  EXPECT_FALSE(Exists("plan_b.pdf"));
  const std::string text = PdfText(work_ / "plan_a.pdf");
  EXPECT_TRUE(Has(text, "Nuka, opfok op capaciteit, twee mestfasen")) << text;
  EXPECT_TRUE(Has(text, "Starters, voeding en economie")) << text;
}

TEST_F(MainRoad, DamagedOrMissingSetFailsAndIsLeftAlone) {
  const std::string good = Sample("nuka_rantsoen", "good");
  std::string whole = testutil::ReadBytes(good);
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
  };
  std::string noise;
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  const Case cases[] = {{"cut before *EOD", whole.substr(0, whole.find("*EOD") - 40)},
                        {"random bytes", noise},
                        {"missing", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* ext : {".qdm", ".pdf", ".log"})
      fs::remove(work_ / (std::string("good") + ext));
    if (!c.bytes.empty()) testutil::WriteBytes(work_ / "bad.dat", c.bytes);
    ProgramRun run = Run({QStringLiteral("/u=j"), QString::fromStdString(good),
                          QString::fromStdString(W("bad.dat"))});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // One line names it, in Dutch.
    const std::string named = "Invoerset " + W("bad.dat") + " ";
    ASSERT_TRUE(Has(run.out, named)) << run.out;
    EXPECT_FALSE(Has(run.out.substr(run.out.find(named) + 1), named)) << run.out;
    // What it quotes of the set reaches the terminal without control characters.
    for (std::size_t i = 0; i < run.out.size(); ++i) {
      const auto b = static_cast<unsigned char>(run.out[i]);
      EXPECT_TRUE(b >= 0x20 || b == '\n' || b == '\t') << static_cast<int>(b);
      // Nor a C1 control (U+0080 to U+009F).
      if (b == 0xC2 && i + 1 < run.out.size())
        EXPECT_FALSE(static_cast<unsigned char>(run.out[i + 1]) < 0xA0) << i;
    }
    if (c.bytes.empty())
      EXPECT_FALSE(Exists("bad.dat"));
    else
      EXPECT_EQ(testutil::ReadBytes(work_ / "bad.dat"), c.bytes);
    EXPECT_FALSE(Exists("bad.job"));
    EXPECT_FALSE(Exists("bad.qdm"));
    EXPECT_TRUE(Exists("good.qdm"));
    EXPECT_TRUE(Exists("good.pdf"));
    EXPECT_EQ(testutil::ReadBytes(good), whole);
    fs::remove(work_ / "bad.dat");
  }
}

TEST_F(MainRoad, SetTheModelCannotCalculateGoesToTheErrorLog) {
  // The end weight of a starter set out of reach in the model's 500 days.
  std::string set = testutil::ReadBytes(Sample("starter_voeding", "onhaalbaar"));
  const std::string from = "MESTALG\t4.2\t400\t";
  ASSERT_NE(set.find(from), std::string::npos);
  set.replace(set.find(from), from.size(), "MESTALG\t4.2\t700\t");
  testutil::WriteBytes(work_ / "onhaalbaar.dat", set);
  ProgramRun run = Run({QStringLiteral("/u=j"), QStringLiteral("onhaalbaar")});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  const std::string log = testutil::ReadBytes(work_ / "Error.log");
  EXPECT_TRUE(Has(log, "Eindgewicht nog niet bereikt in 500 dagen\r\n")) << log;
  EXPECT_EQ(log.substr(log.size() < 6 ? 0 : log.size() - 6), "\r\n\r\n\r\n") << log;
  EXPECT_FALSE(Exists("onhaalbaar.err"));
  EXPECT_FALSE(Exists("onhaalbaar.pdf"));
  EXPECT_TRUE(Has(run.out, "Zie foutmelding in " + W("Error.log"))) << run.out;
}

TEST_F(MainRoad, PlansTheModelCannotCalculateAreNamedWithTheirCause) {
  struct Case {
    const char* what;
    const char* sample;
    std::vector<std::pair<std::string, std::string>> change;  // line start -> as changed
    std::vector<std::string> said;                            // lines on standard output
    std::vector<std::pair<std::string, std::string>> back;    // changed -> written back
    int exitCode;                                             // 1: not calculated
  };
  const Case cases[] = {
      {"no growth without feeding: the period would be 0 days",
       "starter_economie",
       {{"MESTALG\t4.4\t1350\t", "MESTALG\t4.4\t0\t"}},
       {"MESTALG\t4.4\t0\t--> Overschreven met minimum  (gewone vraag): 100"},
       {{"MESTALG\t4.4\t0\t", "MESTALG\t4.4\t100\t"}},
       0},
      {"no manure: nothing to divide the placement room by",
       "starter_economie",
       {{"RMST\t2\t3.5\t", "RMST\t2\t0\t"}},
       {"RMST\t2\t0\t--> Overschreven met minimum  (gewone vraag): 0.1"},
       {{"RMST\t2\t0\t", "RMST\t2\t0.1\t"}},
       0},
      // A feed without DS would leave its contents, prices and share in the ration undivided.
      {"a concentrate without DS",
       "starter_voeding",
       {{"VOEKWAL\t3.1.1.1\t880\t", "VOEKWAL\t3.1.1.1\t0\t"}},
       {"VOEKWAL\t3.1.1.1\t0\t--> Overschreven met minimum  (gewone vraag): 20"},
       {{"VOEKWAL\t3.1.1.1\t0\t", "VOEKWAL\t3.1.1.1\t20\t"}},
       0},
      {"a raw material without DS",
       "starter_voeding",
       {{"VOEKWAL\t4.1.1.1\t620\t", "VOEKWAL\t4.1.1.1\t0\t"}},
       {"VOEKWAL\t4.1.1.1\t0\t--> Overschreven met minimum  (gewone vraag): 20"},
       {{"VOEKWAL\t4.1.1.1\t0\t", "VOEKWAL\t4.1.1.1\t20\t"}},
       0},
      {"a product without DS",
       "starter_voeding",
       {{"VOEKWAL\t5.1.1.1\t375\t", "VOEKWAL\t5.1.1.1\t0\t"}},
       {"VOEKWAL\t5.1.1.1\t0\t--> Overschreven met minimum  (gewone vraag): 20"},
       {{"VOEKWAL\t5.1.1.1\t0\t", "VOEKWAL\t5.1.1.1\t20\t"}},
       0},
      {"milk powder without DS",
       "nuka_capaciteit",
       {{"VOEKWAL\t2.99.1.1\t960\t", "VOEKWAL\t2.99.1.1\t0\t"}},
       {"VOEKWAL\t2.99.1.1\t0\t--> Overschreven met minimum  (gewone vraag): 20"},
       {{"VOEKWAL\t2.99.1.1\t0\t", "VOEKWAL\t2.99.1.1\t20\t"}},
       0},
      // A feed may hold no energy (a mineral mix), but a product's price per kVEVI then has
      // none: the line names the feed and the answer.
      {"a product without VEVI",
       "starter_voeding",
       {{"VOEKWAL\t5.1.1.2\t1000\t", "VOEKWAL\t5.1.1.2\t0\t"}},
       {"Invoerset PLAN is niet doorgerekend: Deling door nul in veviprijs van voer SNIJMAIS: "
        "VOEKWAL 5.1.1.2 (VEVI) is 0"},
       {},
       1},
      // Fattening phase 1 on STARTBROK alone, which then holds no energy: no growth in it.
      {"a phase whose only feed has no VEVI",
       "nuka_rantsoen",
       {{"RANTSOEN\t4.1.2\t40\t", "RANTSOEN\t4.1.2\t100\t"},
        {"RANTSOEN\t4.2.1\t5\t", "RANTSOEN\t4.2.1\t0\t"},
        {"RANTSOEN\t4.2.2\t5\t", "RANTSOEN\t4.2.2\t0\t"},
        {"RANTSOEN\t4.2.3\t3\t", "RANTSOEN\t4.2.3\t0\t"},
        {"RANTSOEN\t4.2.4\t12\t", "RANTSOEN\t4.2.4\t0\t"},
        {"RANTSOEN\t4.3.1\t20\t", "RANTSOEN\t4.3.1\t0\t"},
        {"RANTSOEN\t4.3.2\t8\t", "RANTSOEN\t4.3.2\t0\t"},
        {"RANTSOEN\t4.3.3\t5\t", "RANTSOEN\t4.3.3\t0\t"},
        {"RANTSOEN\t4.3.4\t2\t", "RANTSOEN\t4.3.4\t0\t"},
        {"VOEKWAL\t3.2.1.2\t1170\t", "VOEKWAL\t3.2.1.2\t0\t"}},
       {"Invoerset PLAN is niet doorgerekend: Deling door nul in TVoeding.VoerkostenPerKgGroei: "
        "geen groei in mestfase 1; het rantsoen heeft geen energie (voer STARTBROK: VOEKWAL "
        "3.2.1.2 (VEVI) is 0)"},
       {},
       1},
      {"a concentrate share without concentrates",
       "starter_economie",
       {{"VOEMID\t3\t1\t", "VOEMID\t3\t0\t"}},
       {"Invoerset PLAN is niet verwerkt: RANTSOEN 2.T \"Totaal hele periode (%)\" is 50; "
        "toegestaan: 99.85 - 100.15. De aandelen van de soorten tellen op tot 100 %; een soort "
        "zonder voeders heeft aandeel 0."},
       {},
       1},
      {"a ration of 125 %",
       "starter_voeding",
       {{"RANTSOEN\t5.3.1\t30\t", "RANTSOEN\t5.3.1\t55\t"}},
       {"Invoerset PLAN is niet verwerkt: RANTSOEN 5.T \"Totaal mestfase 2 (%)\" is 125; "
        "toegestaan: 99.35 - 100.65. De aandelen van een fase tellen op tot 100 %."},
       {},
       1},
      {"three times 33.3 is a ration",
       "starter_voeding",
       {{"RANTSOEN\t5.1.1\t50\t", "RANTSOEN\t5.1.1\t33.3\t"},
        {"RANTSOEN\t5.2.1\t20\t", "RANTSOEN\t5.2.1\t33.3\t"},
        {"RANTSOEN\t5.3.1\t30\t", "RANTSOEN\t5.3.1\t33.3\t"}},
       {},
       {},
       0},
      // With the schedule concentrate 1 follows it; raw materials and products share the rest.
      {"the rest beside the feeding schedule at 90 %",
       "nuka_voerschema",
       {{"RANTSOEN\t3.3.1\t50\t", "RANTSOEN\t3.3.1\t40\t"}},
       {"Invoerset PLAN is niet verwerkt: RANTSOEN 3.T \"Totaal opfok (%)\" is 90; toegestaan: "
        "99.5 - 100.5. De aandelen van een fase tellen op tot 100 %."},
       {},
       1},
      {"an end weight the model does not reach",
       "starter_voeding",
       {{"MESTALG\t4.2\t400\t", "MESTALG\t4.2\t700\t"}},
       {"Invoerset PLAN is niet doorgerekend: Eindgewicht nog niet bereikt in 500 dagen"},
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectChangedSet(c.sample, c.change, c.said, c.back, c.exitCode);
  }
}

// The set's name answer (ALG 1) is the set's own: the batch writes it back as the set gives it,
// whatever the file is called, also when it makes the set's alternatives (as the batch of the
// menu, which makes none).
TEST_F(MainRoad, TheBatchWritesTheSetsNameBackAsTheSetGivesIt) {
  const std::string k = "ALT\t1\tNEE\t";
  const std::string u = "ALT\t3\tNEE\t";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> change;  // line start -> as changed
    std::vector<const char*> made;                            // alternative sets made
  };
  const Case cases[] = {
      {"no alternative", {}, {}},
      {"alternative K on", {{k, "ALT\t1\tJA\t"}}, {"Kxx"}},
      {"alternatives K and U on",
       {{k, "ALT\t1\tJA\t"}, {u, "ALT\t3\tJA\t"}},
       {"Kxx", "xxU", "KxU"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(work_ / "plan");
    const std::string set = Sample("nuka_capaciteit", "plan");
    std::string bytes = testutil::ReadBytes(set);
    ASSERT_TRUE(Has(bytes, "ALG\t1\tnuka_capaciteit\t"));
    for (const auto& [line, changed] : c.change) {
      ASSERT_TRUE(Has(bytes, line)) << line;
      bytes.replace(bytes.find(line), line.size(), changed);
    }
    testutil::WriteBytes(set, bytes);
    ProgramRun run = Run({QStringLiteral("/u=n"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(Has(run.out, "-->")) << run.out;
    EXPECT_EQ(testutil::ReadBytes(set), bytes);
    for (const char* a : c.made) {
      EXPECT_TRUE(Exists(std::string("plan/") + a + ".qdm")) << a << "\n" << run.out;
      // A set the batch makes is named after its file, as the window names it.
      EXPECT_TRUE(Has(testutil::ReadBytes(work_ / "plan" / (std::string(a) + ".dat")),
                      std::string("ALG\t1\t") + a + "\t"))
          << a;
    }
  }
}

TEST_F(MainRoad, KeptJobsAndAUsersFolderNamedLikeTheSet) {
  // A program folder like the shipped one whose settings keep the jobs.
  testutil::TempDir home;
  for (const fs::directory_entry& e : fs::directory_iterator(kBin))
    if (e.path().filename() != "marbo.ini")
      fs::create_symlink(e.path(), home.path() / e.path().filename());
  std::string ini = testutil::ReadBytes(kBin / "marbo.ini");
  ASSERT_NE(ini.find("OpslaanRekenset=0"), std::string::npos);
  ini.replace(ini.find("OpslaanRekenset=0"), 17, "OpslaanRekenset=1");
  testutil::WriteBytes(home.path() / "marbo.ini", ini);

  Sample("starter_economie", "Plan1");
  fs::create_directory(work_ / "Plan1");
  testutil::WriteBytes(work_ / "Plan1" / "eigen.txt", "van de gebruiker");
  ProgramRun run =
      Marbo(home.path(), work_.path(), {QStringLiteral("Plan1"), QStringLiteral("/u=j")});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Exists("Plan1.job"));
  EXPECT_TRUE(Exists("Plan1.pdf"));
  EXPECT_EQ(testutil::ReadBytes(work_ / "Plan1" / "eigen.txt"), "van de gebruiker");
}

TEST_F(MainRoad, EveryUnknownLineIsLoggedAndTheSetLeftAlone) {
  const std::string set = Sample("nuka_capaciteit", "onbekend");
  std::string extra;
  for (int i = 0; i < 10000; ++i) extra += "XYZ\t" + std::to_string(i) + "\t1\tonbekend\r\n";
  const std::string bytes = WithLines(set, extra);
  testutil::WriteBytes(set, bytes);
  ProgramRun run = Run({QStringLiteral("/u=n"), QStringLiteral("onbekend")});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // Each line once, in the set's order.
  size_t at = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::string line = "XYZ\t" + std::to_string(i) + "\t1\t-->" + " N.v.t.\n";
    at = run.out.find(line, at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  EXPECT_TRUE(Has(run.out, "10000 regels zijn niet herkend"))
      << run.out.substr(run.out.size() - 300);
  EXPECT_EQ(testutil::ReadBytes(set), bytes);
}

TEST_F(MainRoad, LongDescriptionIsCutToTheTextBoxAndLogged) {
  const std::string set = Sample("nuka_capaciteit", "lang");
  std::string bytes = testutil::ReadBytes(set);
  const std::string from = "ALG\t2\tNuka, opfok op capaciteit, twee mestfasen";
  ASSERT_NE(bytes.find(from), std::string::npos);
  std::string tekst;
  tekst.reserve(50u << 20);
  while (tekst.size() < (50u << 20)) tekst += "Omschrijving " + std::to_string(tekst.size()) + " ";
  bytes.replace(bytes.find(from), from.size(), "ALG\t2\t" + tekst);
  testutil::WriteBytes(set, bytes);
  const size_t lengte = tekst.size();
  tekst.resize(999);
  while (!tekst.empty() && tekst.back() == ' ') tekst.pop_back();

  ProgramRun run = Run({QStringLiteral("/u=j"), QStringLiteral("lang")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "ALG\t2\t(" + std::to_string(lengte) + " tekens)\n"))
      << run.out.substr(0, 400);
  EXPECT_TRUE(Has(run.out,
                  "\t\t\t--> Overschreven met maximum lengte (999 tekens):\n\t\t\t" + tekst + "\n"))
      << run.out.substr(0, 400);
  // The set, the job's output and the report hold the text as far as the box takes it.
  EXPECT_TRUE(Has(testutil::ReadBytes(set), "ALG\t2\t" + tekst + "\r\n"));
  EXPECT_LT(fs::file_size(work_ / "lang.qdm"), 1u << 20);
  EXPECT_TRUE(Exists("lang.pdf"));
  EXPECT_TRUE(Has(PdfText(work_ / "lang.pdf"), "Omschrijving 0 Omschrijving 15"));
}

TEST_F(MainRoad, DamagedLayoutSetFailsTheRunAndNamesTheFile) {
  const std::string whole = testutil::ReadBytes(kBin / "skort.lys");
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: the file is missing
    std::string fault;                 // on standard output, after the file's name
    int pages;                         // of the PDF; 0: none written
  };
  std::string page = whole;
  // The first object of the first page stream: its type code becomes a kind no reader knows.
  const size_t stream = page.find(std::string("2.16\x01\x02", 6), 8);
  ASSERT_NE(stream, std::string::npos);
  page[stream + 5] = 22;
  const Case cases[] = {
      {"missing", std::nullopt, "bestand niet gevonden", 1},
      {"empty", "", "Ongeldig LYS-bestand: het bestand is te kort (0 bytes)", 1},
      {"cut", whole.substr(0, whole.size() / 2), "Ongeldig LYS-bestand: de index", 1},
      {"damaged page", page, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TempDir home;
    ProgramFolder(home, {{"skort.lys", c.bytes.value_or("")}});
    if (!c.bytes) fs::remove(home.path() / "skort.lys");
    const std::string lys = home.Dir() + "skort.lys";
    Sample("nuka_capaciteit", "plan");
    for (const char* ext : {".pdf", ".err"}) fs::remove(work_ / (std::string("plan") + ext));
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string err = testutil::ReadBytes(work_ / "plan.err");
    if (c.pages > 0) {
      EXPECT_TRUE(Has(run.out, "Rapport onvolledig: " + lys + ": " + c.fault)) << run.out;
      // The layout sets after it are named too and left out; the pages of the one before it
      // are kept.
      EXPECT_TRUE(Has(run.out, "Rapport onvolledig: " + home.Dir() + "seco.lys: ")) << run.out;
      EXPECT_EQ(PdfPages(work_ / "plan.pdf"), c.pages);
      EXPECT_TRUE(Has(err, lys)) << err;
    } else {
      const std::string named = "Ongeldig LYS-bestand " + lys + ": pagina ";
      EXPECT_TRUE(Has(run.out, "Rapport niet gemaakt: ")) << run.out;
      EXPECT_TRUE(Has(run.out, named)) << run.out;
      EXPECT_TRUE(Has(run.out, "onbekende waardesoort 22")) << run.out;
      EXPECT_TRUE(Has(err, named)) << err;
      EXPECT_FALSE(Exists("plan.pdf"));
    }
  }
}

// A copy of the shipped lookup database with `sql` run on it.
std::string DatabaseWith(const fs::path& bin, const testutil::TempDir& dir,
                         const std::string& sql) {
  const fs::path kopie = dir / "vimano.sqlite";
  fs::copy_file(bin / "vimano.sqlite", kopie, fs::copy_options::overwrite_existing);
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(kopie.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
  return testutil::ReadBytes(kopie);
}

TEST_F(MainRoad, ALookupDatabaseWithoutWhatTheProgramLooksUpRunsNothing) {
  const struct {
    const char* sql;
    const char* fault;
  } cases[] = {
      {"DELETE FROM regios", "tabel regios is leeg"},
      {"DELETE FROM voeders", "tabel voeders is leeg"},
      {"DELETE FROM valuta", "tabel valuta is leeg"},
      {"DELETE FROM kalftypen", "tabel kalftypen is leeg"},
      {"CREATE TABLE r (code, naam); INSERT INTO r VALUES (NULL, NULL); DROP TABLE regios; "
       "ALTER TABLE r RENAME TO regios",
       "tabel regios heeft geen waarden in veld code"},
      {"ALTER TABLE valuta RENAME COLUMN koers TO rate", "koers"},
      {"DROP TABLE kalftypen", "kalftypen"},
  };
  testutil::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    testutil::TempDir home;
    ProgramFolder(home, {{"vimano.sqlite", DatabaseWith(kBin, dir, c.sql)}});
    const std::string set = Sample("nuka_capaciteit", "plan");
    const std::string bytes = testutil::ReadBytes(set);
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, home.Dir() + "vimano.sqlite")) << run.err;
    EXPECT_TRUE(Has(run.err, c.fault)) << run.err;
    EXPECT_EQ(testutil::ReadBytes(set), bytes);
    EXPECT_FALSE(Exists("plan.job"));
    EXPECT_FALSE(Exists("plan.qdm"));
  }
}

// A lookup value that is empty or no number, a damaged file, a row the set's answers need
// missing: no answer of the set is replaced with what such a lookup gives.
TEST_F(MainRoad, ALookupThatGivesNothingOfUseLeavesTheSetAsItWas) {
  // The table again with one value changed: its NOT NULL may not hold.
  const auto zonder = [](const std::string& tabel, const std::string& wijziging) {
    return "CREATE TABLE t AS SELECT * FROM " + tabel + "; UPDATE t SET " + wijziging +
           "; DROP TABLE " + tabel + "; ALTER TABLE t RENAME TO " + tabel;
  };
  const struct {
    std::string sample;
    std::string sql;  // empty: the file cut by its last byte
    int exitCode;
    std::string fault;
  } cases[] = {
      {"nuka_capaciteit", zonder("valuta", "koers = NULL WHERE code = 'eur'"), 2,
       "tabel valuta, rij 1 (code eur), veld koers heeft geen getal (leeg)"},
      {"starter_economie", "UPDATE valuta SET koers = 'een' WHERE code = 'eur'", 2,
       "tabel valuta, rij 1 (code eur), veld koers heeft geen getal (\"een\")"},
      {"nuka_capaciteit", zonder("voeders", "prijs = NULL WHERE naam = 'GERST'"), 2,
       "tabel voeders, rij 6 (soort G, naam GERST), veld prijs heeft geen getal (leeg)"},
      {"nuka_capaciteit", "UPDATE voeders SET ds = 'droog' WHERE naam = 'STARTBROK'", 2,
       "tabel voeders, rij 3 (soort K, naam STARTBROK), veld ds heeft geen getal (\"droog\")"},
      {"nuka_capaciteit", "UPDATE voeders SET ds = -9e999 WHERE naam = 'STARTBROK'", 2,
       "tabel voeders, rij 3 (soort K, naam STARTBROK), veld ds heeft geen eindig getal"},
      {"starter_voeding", "UPDATE kalftypen SET leeftijd = '' WHERE soort = 'STARTER'", 2,
       "tabel kalftypen, rij 2 (soort STARTER), veld leeftijd heeft geen getal (leeg)"},
      {"nuka_capaciteit", "", 2, "vimano.sqlite niet openen: de database is beschadigd"},
      // The table holds numbers, but not the row of the set's currency: every price lookup
      // finds nothing.
      {"nuka_capaciteit", "DELETE FROM valuta WHERE code = 'eur'", 1,
       "is niet verwerkt: vraag VOEKWAL 2.99.3.1: het opzoeken in de database gaf geen "
       "bruikbare waarde (de opzoekopdracht gaf geen rij)"},
      {"starter_economie", "DELETE FROM valuta WHERE code = 'eur'", 1,
       "het opzoeken in de database gaf geen bruikbare waarde"},
  };
  testutil::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    testutil::TempDir home;
    std::string db = DatabaseWith(kBin, dir, c.sql.empty() ? "SELECT 1" : c.sql);
    if (c.sql.empty()) db.pop_back();
    ProgramFolder(home, {{"vimano.sqlite", db}});
    const std::string set = Sample(c.sample, "plan");
    const std::string bytes = testutil::ReadBytes(set);
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    // What stops the run goes to standard error; what stops one set, to standard output.
    const std::string& said = c.exitCode == 2 ? run.err : run.out;
    EXPECT_TRUE(Has(said, c.exitCode == 2 ? home.Dir() + "vimano.sqlite" : W("plan.dat"))) << said;
    EXPECT_TRUE(Has(said, c.fault)) << run.out << run.err;
    EXPECT_FALSE(Has(run.out, "Overschreven")) << run.out;
    EXPECT_EQ(testutil::ReadBytes(set), bytes);
    EXPECT_FALSE(Exists("plan.job"));
    EXPECT_FALSE(Exists("plan.qdm"));
  }
}

TEST_F(MainRoad, AnswersAfterAnEndMarkLeaveTheSetAsItWas) {
  const std::string set = Sample("nuka_capaciteit", "plan");
  std::string bytes = testutil::ReadBytes(set);
  // The mark moved up by three answer lines.
  size_t at = bytes.rfind("*EOD");
  for (int i = 0; i < 4; ++i) at = bytes.rfind("\r\n", at - 1);
  bytes.insert(at + 2, "*EOD\r\n");
  testutil::WriteBytes(set, bytes);
  ProgramRun run = Run({QStringLiteral("plan")});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_TRUE(Has(
      run.out, "Invoerset " + set + " is niet teruggeschreven: 3 regels na *EOD zijn niet gelezen"))
      << run.out;
  EXPECT_EQ(testutil::ReadBytes(set), bytes);
}

TEST_F(MainRoad, AnswersOfQuestionsNoLongerAskedAreDroppedFromTheSet) {
  const std::string set = Sample("nuka_capaciteit", "plan");
  std::string bytes = testutil::ReadBytes(set);
  // One phase of fattening; the answers of the second phase left in.
  const std::string ja = "VOEALG\t5\tJA\t";
  const size_t at = bytes.find(ja);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, ja.size(), "VOEALG\t5\tNEE\t");
  testutil::WriteBytes(set, bytes);
  ProgramRun run = Run({QStringLiteral("plan")});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string terug = testutil::ReadBytes(set);
  EXPECT_TRUE(Has(terug, "VOEALG\t5\tNEE\t"));
  for (const char* weg : {"VOEALG\t5.2\t", "VOEALG\t8.2\t", "RANTSOEN\t4.1.1\t"})
    EXPECT_FALSE(Has(terug, weg)) << weg;
  EXPECT_TRUE(Exists("plan.qdm"));
}

// Answers a set does not give as a number, does not give at all or gives twice: the batch
// names what it takes in their place and what it drops, and a default that would drop answers
// of the set leaves the set as it was.
TEST_F(MainRoad, AnswersMissingEmptyOrGivenTwiceAreNamed) {
  const std::string uitval = "MESTALG\t5.2\t3.5\tUitval (%)\r\n";
  const std::string schema =
      "RANTSOEN\t3\tVOERSCHEMA\tVoeding in de opfok (CAPACITEIT of VOERSCHEMA)\r\n";
  const std::string gerst = "VOEKWAL\t4.1.3.1\t180\tPrijs GERST (in de prijseenheid)\r\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> damage;  // line -> as damaged
    std::vector<std::string> said;                            // lines on standard output
    std::vector<std::pair<std::string, std::string>> back;    // damaged line -> written back
    int exitCode;  // 1: the set left as it was, not calculated
  };
  const Case cases[] = {
      {"empty mortality",
       {{uitval, "MESTALG\t5.2\t\tUitval (%)\r\n"}},
       {"MESTALG\t5.2\t\t--> Geweigerd: geen waarde; standaardwaarde: 3.5"},
       {{"MESTALG\t5.2\t\tUitval (%)\r\n", uitval}},
       0},
      {"empty feed price",
       {{gerst, "VOEKWAL\t4.1.3.1\t \tPrijs GERST (in de prijseenheid)\r\n"}},
       {"VOEKWAL\t4.1.3.1\t \t--> Geweigerd: geen waarde; standaardwaarde: 18"},
       {{"VOEKWAL\t4.1.3.1\t \tPrijs GERST (in de prijseenheid)\r\n",
         "VOEKWAL\t4.1.3.1\t18\tPrijs GERST (in de prijseenheid)\r\n"}},
       0},
      {"missing mortality",
       {{uitval, ""}},
       {"MESTALG\t5.2\t\t--> Ontbreekt; standaardwaarde: 3.5"},
       {{"VOEALG\t2\t", uitval + "VOEALG\t2\t"}},
       0},
      {"missing feeding scheme",
       {{schema, ""}},
       {"Invoerset PLAN is niet verwerkt: vraag RANTSOEN 3: de set geeft geen antwoord; de "
        "standaardwaarde \"CAPACITEIT\" zou de antwoorden van 16 vragen laten vervallen "
        "(RANTSOEN 3.99.1, RANTSOEN 3.99.2, RANTSOEN 3.99.3, RANTSOEN 3.99.4, RANTSOEN 3.99.5 "
        "en nog 11)"},
       {},
       1},
      {"mortality twice",
       {{uitval, "MESTALG\t5.2\t7\tUitval (%)\r\nMESTALG\t5.2\t3\tUitval (%)\r\n"}},
       {"MESTALG\t5.2\t7\t--> Vervallen: de vraag staat verderop nog eens in de set"},
       {{"MESTALG\t5.2\t7\tUitval (%)\r\nMESTALG\t5.2\t3\t", "MESTALG\t5.2\t3\t"},
        {"ALT\t3.1\t4.5\t", "ALT\t3.1\t4\t"}},
       0},
      // The later line counts also when it gives no number: the default, not the earlier one.
      {"mortality twice, the later one empty",
       {{uitval, "MESTALG\t5.2\t7\tUitval (%)\r\nMESTALG\t5.2\t\tUitval (%)\r\n"}},
       {"MESTALG\t5.2\t7\t--> Vervallen: de vraag staat verderop nog eens in de set",
        "MESTALG\t5.2\t\t--> Geweigerd: geen waarde; standaardwaarde: 3.5"},
       {{"MESTALG\t5.2\t7\tUitval (%)\r\nMESTALG\t5.2\t\tUitval (%)\r\n", uitval}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectChangedSet("nuka_voerschema", c.damage, c.said, c.back, c.exitCode);
  }
}

// Changed sets through the batch: each line names what the set written back holds, a value
// that would drop answers of the set leaves it as it was, and a set refused as a whole gets its
// refusal alone.
TEST_F(MainRoad, WhatTheLinesSayIsWhatTheSetHolds) {
  const std::string uitval = "MESTALG\t5.2\t3\tUitval (%)\r\n";
  const std::string altU = "ALT\t3\tNEE\tU|Uitval 1 % hoger<u>\r\n";
  const std::string altU1 = "ALT\t3.1\t4\tUitval (%)|MESTALG 5.2\r\n";
  struct Case {
    const char* what;
    const char* sample;
    std::vector<std::pair<std::string, std::string>> damage;  // line -> as damaged
    bool cut;                       // the set ends before the first damaged line
    std::vector<std::string> said;  // lines on standard output
    std::vector<std::pair<std::string, std::string>> back;  // damaged line -> written back
    int exitCode;  // 1: the set left as it was, not calculated
  };
  const Case cases[] = {
      {"a bound that would drop a raw material",
       "nuka_capaciteit",
       {{"VOEMID\t4\t1\t", "VOEMID\t4\t-1\t"}},
       false,
       {"Invoerset SET is niet verwerkt: vraag VOEMID 4: het antwoord \"-1\" is niet "
        "toegestaan; het minimum \"0\" zou de antwoorden van 18 vragen laten vervallen (VOEMID "
        "4.1, VOEKWAL 4.1.99.4, VOEKWAL 4.1.99.5, VOEKWAL 4.1.1.1, VOEKWAL 4.1.1.2 en nog 13)"},
       {},
       1},
      {"a choice not allowed, whose default would drop the feeding schedule",
       "nuka_voerschema",
       {{"RANTSOEN\t3\tVOERSCHEMA\t", "RANTSOEN\t3\tSCHEMA\t"}},
       false,
       {"Invoerset SET is niet verwerkt: vraag RANTSOEN 3: het antwoord \"SCHEMA\" is niet "
        "toegestaan; de standaardwaarde \"CAPACITEIT\" zou de antwoorden van 16 vragen laten "
        "vervallen (RANTSOEN 3.99.1, RANTSOEN 3.99.2, RANTSOEN 3.99.3, RANTSOEN 3.99.4, "
        "RANTSOEN 3.99.5 en nog 11)"},
       {},
       1},
      {"cut before its end",
       "nuka_capaciteit",
       {{"RANTSOEN\t2.1.1\t", ""}},
       true,
       {"Invoerset SET is niet verwerkt: het einde (*EOD) ontbreekt"},
       {},
       1},
      // Its values follow the plan: mortality mended to 0 gives 1.
      {"an alternative that is off",
       "nuka_capaciteit",
       {{uitval, "MESTALG\t5.2\t-2\tUitval (%)\r\n"},
        {altU1, "ALT\t3.1\t30\tUitval (%)|MESTALG 5.2\r\n"}},
       false,
       {"MESTALG\t5.2\t-2\t--> Overschreven met minimum  (gewone vraag): 0"},
       {{"MESTALG\t5.2\t-2\t", "MESTALG\t5.2\t0\t"}, {"ALT\t3.1\t30\t", "ALT\t3.1\t1\t"}},
       0},
      // Questions the set's own answer no longer asks: each answer that goes is named.
      {"one fattening phase instead of two",
       "nuka_capaciteit",
       {{"VOEALG\t5\tJA\t", "VOEALG\t5\tNEE\t"}},
       false,
       {"VOEALG\t5.2\t70\t--> Vervallen: de vraag wordt niet meer gesteld",
        "VOEALG\t8.2\t95\t--> Vervallen: de vraag wordt niet meer gesteld",
        "RANTSOEN\t4.1.1\t0\t--> Vervallen: de vraag wordt niet meer gesteld",
        "RANTSOEN\t4.1.2\t60\t--> Vervallen: de vraag wordt niet meer gesteld",
        "RANTSOEN\t4.2.1\t15\t--> Vervallen: de vraag wordt niet meer gesteld",
        "RANTSOEN\t4.3.1\t25\t--> Vervallen: de vraag wordt niet meer gesteld"},
       {{"VOEALG\t5.2\t70\tDuur van mestfase 1 (dagen)\r\n", ""},
        {"VOEALG\t8.2\t95\tVoeropname mestfase 1 (% van de capaciteit)\r\n", ""},
        {"RANTSOEN\t4.1.1\t0\tAandeel OPFOKKORREL mestfase 1 (%)\r\n"
         "RANTSOEN\t4.1.2\t60\tAandeel AFMESTBROK mestfase 1 (%)\r\n"
         "RANTSOEN\t4.2.1\t15\tAandeel CCM mestfase 1 (%)\r\n"
         "RANTSOEN\t4.3.1\t25\tAandeel SNIJMAIS mestfase 1 (%)\r\n",
         ""}},
       0},
      {"an alternative that is on, without its value",
       "nuka_capaciteit",
       {{altU, "ALT\t3\tJA\tU|Uitval 1 % hoger<u>\r\n"}, {altU1, ""}},
       false,
       {"ALT\t3.1\t\t--> Ontbreekt; standaardwaarde: 4"},
       {{"ALT\t3\tJA\tU|Uitval 1 % hoger<u>\r\n", "ALT\t3\tJA\tU|Uitval 1 % hoger<u>\r\n" + altU1}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Named as the sample: the set's name is one of its answers.
    const std::string set = Sample(c.sample);
    std::string bytes = testutil::ReadBytes(set);
    for (const auto& [line, damaged] : c.damage) {
      ASSERT_TRUE(Has(bytes, line)) << line;
      if (c.cut) {
        bytes.erase(bytes.find(line));
        break;
      }
      bytes.replace(bytes.find(line), line.size(), damaged);
    }
    testutil::WriteBytes(set, bytes);
    const std::string qdm = std::string(c.sample) + ".qdm";
    fs::remove(work_ / qdm);
    ProgramRun run = Run({QStringLiteral("/u=n"), QString::fromStdString(set)});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    // The lines about the set's answers: exactly those said.
    std::vector<std::string> said;
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = run.out.substr(at, end - at);
      if (Has(line, "-->") || line.starts_with("Invoerset ")) said.push_back(line);
    }
    std::vector<std::string> expected = c.said;
    for (std::string& line : expected)
      if (line.starts_with("Invoerset SET ")) line.replace(10, 3, set);
    EXPECT_EQ(said, expected) << run.out;
    std::string back = bytes;
    for (const auto& [damaged, written] : c.back) {
      ASSERT_TRUE(Has(back, damaged)) << damaged;
      back.replace(back.find(damaged), damaged.size(), written);
    }
    EXPECT_EQ(testutil::ReadBytes(set), back);
    EXPECT_EQ(Exists(qdm), c.exitCode == 0);
  }
}

// Answers the set does not give as their question reads them: a text that is missing takes its
// default as every other answer does, a whole number is decimal text and one of any length
// beyond its range takes the nearest bound, and a check of shares names each share it counts
// otherwise than the set gives it. What is written back is what the line says, so a second run
// over it is silent; a set left as it was gets the same line again.
TEST_F(MainRoad, MissingTextsWholeNumbersAndSharesCountedAreNamedAsTheSetIsWritten) {
  const std::string plaatsen = "ALGROSE\t9\t350\t";
  const std::string omschrijving = "ALG\t2\tStarters, voeding en economie\r\n";
  const std::string naam = "ALG\t1\tstarter_voeding\tNaam van de invoerset\r\n";
  const std::string eigenNaam =
      "VOEKWAL\t5.1.OV\tNEE\tEigen omschrijving (overig voer) voor SNIJMAIS\r\n";
  const std::string aandeel = "RANTSOEN\t3.2.1\t0\t";
  const std::string totaal =
      "Invoerset SET is niet verwerkt: RANTSOEN 3.T \"Totaal opfok (%)\" is 120; toegestaan: "
      "99.35 - 100.65. De aandelen van een fase tellen op tot 100 %. RANTSOEN 3.2.1 ";
  struct Case {
    const char* what;
    const char* sample;
    std::vector<std::pair<std::string, std::string>> change;  // line -> as changed
    std::vector<std::string> said;                            // lines on standard output
    std::vector<std::pair<std::string, std::string>> back;    // changed line -> written back
    const char* planHolds;  // a line of the output set; none: no output set
  };
  const Case cases[] = {
      {"the description missing",
       "starter_voeding",
       {{omschrijving, ""}},
       {"ALG\t2\t\t--> Ontbreekt; standaardwaarde: Nieuw plan"},
       {{"ALG\t6\t", "ALG\t2\tNieuw plan\r\nALG\t6\t"}},
       "OMSCHR\tNieuw plan\r\n"},
      // The set's name is the program's to fill: the name of its file, as the window saves it.
      {"the set's name missing",
       "starter_voeding",
       {{naam, ""}},
       {"ALG\t1\t\t--> Ontbreekt; standaardwaarde: starter_voeding"},
       {{"ALG\t1.1\t", naam + "ALG\t1.1\t"}},
       "NAAMINV\tstarter_voeding\r\n"},
      {"the set's name empty",
       "starter_voeding",
       {{naam, "ALG\t1\t\tNaam van de invoerset\r\n"}},
       {"ALG\t1\t\t--> Overschreven met naam invoerfile: starter_voeding"},
       {{"ALG\t1\t\t", "ALG\t1\tstarter_voeding\t"}},
       "NAAMINV\tstarter_voeding\r\n"},
      {"a feed's own name asked and missing",
       "nuka_capaciteit",
       {{eigenNaam, "VOEKWAL\t5.1.OV\tJA\tEigen omschrijving (overig voer) voor SNIJMAIS\r\n"}},
       {"VOEKWAL\t5.1.1.99\t\t--> Ontbreekt; standaardwaarde: Overig voer"},
       {{"VOEKWAL\t5.1.OV\tJA\tEigen omschrijving (overig voer) voor SNIJMAIS\r\n",
         "VOEKWAL\t5.1.OV\tJA\tEigen omschrijving (overig voer) voor SNIJMAIS\r\n"
         "VOEKWAL\t5.1.1.99\tOverig voer\r\n"}},
       "Overig - overig voer\t"},
      {"hexadecimal calf places",
       "starter_voeding",
       {{plaatsen, "ALGROSE\t9\t0x10\t"}},
       {"ALGROSE\t9\t0x10\t--> Geweigerd: geen geheel getal; standaardwaarde: 400"},
       {{"ALGROSE\t9\t0x10\t", "ALGROSE\t9\t400\t"}},
       "NROSEPLAATS\t400.000000\r\n"},
      {"hexadecimal with every bit set",
       "starter_voeding",
       {{plaatsen, "ALGROSE\t9\t0xFFFFFFFF\t"}},
       {"ALGROSE\t9\t0xFFFFFFFF\t--> Geweigerd: geen geheel getal; standaardwaarde: 400"},
       {{"ALGROSE\t9\t0xFFFFFFFF\t", "ALGROSE\t9\t400\t"}},
       "NROSEPLAATS\t400.000000\r\n"},
      {"one beyond the integers",
       "starter_voeding",
       {{plaatsen, "ALGROSE\t9\t2147483648\t"}},
       {"ALGROSE\t9\t2147483648\t--> Overschreven met maximum  (gewone vraag): 10000"},
       {{"ALGROSE\t9\t2147483648\t", "ALGROSE\t9\t10000\t"}},
       "NROSEPLAATS\t10000.000000\r\n"},
      {"thirty digits",
       "starter_voeding",
       {{plaatsen, "ALGROSE\t9\t123456789012345678901234567890\t"}},
       {"ALGROSE\t9\t123456789012345678901234567890\t--> Overschreven met maximum  (gewone "
        "vraag): 10000"},
       {{"ALGROSE\t9\t123456789012345678901234567890\t", "ALGROSE\t9\t10000\t"}},
       "NROSEPLAATS\t10000.000000\r\n"},
      {"far below the integers",
       "starter_voeding",
       {{plaatsen, "ALGROSE\t9\t-99999999999\t"}},
       {"ALGROSE\t9\t-99999999999\t--> Overschreven met minimum  (gewone vraag): 1"},
       {{"ALGROSE\t9\t-99999999999\t", "ALGROSE\t9\t1\t"}},
       "NROSEPLAATS\t1.000000\r\n"},
      {"a share with a decimal comma",
       "nuka_capaciteit",
       {{aandeel, "RANTSOEN\t3.2.1\t2,5\t"}},
       {totaal + "\"2,5\" is geweigerd (geen getal); in het totaal telt de standaardwaarde 20."},
       {},
       nullptr},
      {"a share missing",
       "nuka_capaciteit",
       {{aandeel + "Aandeel CCM opfok (%)\r\n", ""}},
       {totaal + "ontbreekt in de set; in het totaal telt de standaardwaarde 20."},
       {},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Named as the sample: the set's name is one of its answers.
    const std::string set = Sample(c.sample);
    std::string bytes = testutil::ReadBytes(set);
    for (const auto& [line, changed] : c.change) {
      ASSERT_TRUE(Has(bytes, line)) << line;
      bytes.replace(bytes.find(line), line.size(), changed);
    }
    testutil::WriteBytes(set, bytes);
    const std::string qdm = std::string(c.sample) + ".qdm";
    std::vector<std::string> expected = c.said;
    for (std::string& line : expected)
      if (line.starts_with("Invoerset SET ")) line.replace(10, 3, set);
    std::string back = bytes;
    for (const auto& [changed, written] : c.back) {
      ASSERT_TRUE(Has(back, changed)) << changed;
      back.replace(back.find(changed), changed.size(), written);
    }
    // The lines about the set's answers, of a run over the set.
    auto run = [&] {
      fs::remove(work_ / qdm);
      const ProgramRun r = Run({QStringLiteral("/u=n"), QString::fromStdString(set)});
      EXPECT_EQ(r.exitCode, c.planHolds != nullptr ? 0 : 1) << r.out << r.err;
      std::vector<std::string> said;
      for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = r.out.substr(at, end - at);
        if (Has(line, "-->") || line.starts_with("Invoerset ")) said.push_back(line);
      }
      return said;
    };
    EXPECT_EQ(run(), expected);
    EXPECT_EQ(testutil::ReadBytes(set), back);
    if (c.planHolds != nullptr) {
      EXPECT_TRUE(Has(testutil::ReadBytes(work_ / qdm), c.planHolds)) << c.planHolds;
      expected.clear();
    } else {
      EXPECT_FALSE(Exists(qdm));
    }
    EXPECT_EQ(run(), expected) << "the second run";
    EXPECT_EQ(testutil::ReadBytes(set), back);
  }
}

TEST_F(MainRoad, PicturesAndDataDefinitionsThatCannotBeReadAreSaid) {
  std::string dsd = testutil::ReadBytes(kBin / "dzme.dsd");
  // The VarID of the third line damaged.
  size_t derde = dsd.find("\r\n", dsd.find("\r\n") + 2) + 2;
  dsd[derde] = '\x01';
  // A variable's key changed: the output set's value has no place.
  std::string anders = testutil::ReadBytes(kBin / "dzme.dsd");
  const size_t naam = anders.find("\tNAAMINV\t");
  ASSERT_NE(naam, std::string::npos);
  anders[naam + 7] = 'X';
  // A layout set's variable that the data definitions do not know: one byte of its key.
  std::string alg = testutil::ReadBytes(kBin / "alg.lys");
  const size_t inv = alg.find("NAAMINV");
  ASSERT_NE(inv, std::string::npos);
  alg[inv + 4] = 'X';
  // Fewer rows defined than the output set holds: the feed totals fall off.
  std::string rijen = testutil::ReadBytes(kBin / "dzme.dsd");
  const size_t voer = rijen.find("\tTABVOEVOER\tVoeropname en aankoop per kalf\t0\t20\r\n");
  ASSERT_NE(voer, std::string::npos);
  rijen.replace(rijen.find("\t20\r\n", voer), 5, "\t1\r\n");
  const struct {
    const char* file;
    std::string bytes;
    std::string line;  // on standard output
    bool pdf;
  } cases[] = {
      {"logo5wit.bmp", "BM kapot",
       "Rapport onvolledig: afbeelding @logo5wit.bmp kan niet gelezen "
       "worden: ",
       true},
      // The header says 86454 bytes: the rest would be drawn from memory that holds anything.
      {"logo5wit.bmp", testutil::ReadBytes(kBin / "logo5wit.bmp").substr(0, 300),
       "Rapport onvolledig: afbeelding @logo5wit.bmp kan niet gelezen worden: het bestand is "
       "korter dan zijn kop aangeeft (300 van 86454 bytes)\n",
       true},
      {"dzme.dsd", dsd, "Rapport niet gemaakt: Data definitie bestand @dzme.dsd, regel 3: VarID \"",
       false},
      {"dzme.dsd", anders,
       "Rapport onvolledig: uitvoerset #plan.qdm: variabele NAAMINV staat niet in het data "
       "definitie bestand",
       true},
      {"alg.lys", alg,
       "Rapport onvolledig: @alg.lys: variabele NAAMXNV staat niet in het data definitie bestand",
       true},
      {"dzme.dsd", rijen,
       "Rapport onvolledig: uitvoerset #plan.qdm: tabel TABVOEVOER heeft meer rijen dan de 1 van "
       "het data definitie bestand; de overige rijen zijn overgeslagen",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testutil::TempDir home;
    ProgramFolder(home, {{c.file, c.bytes}});
    Sample("nuka_capaciteit", "plan");
    fs::remove(work_ / "plan.pdf");
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    std::string line = c.line;
    if (line.find('@') != std::string::npos) line.replace(line.find('@'), 1, home.Dir());
    if (line.find('#') != std::string::npos) line.replace(line.find('#'), 1, work_.Dir());
    EXPECT_TRUE(Has(run.out, line)) << run.out;
    EXPECT_EQ(Exists("plan.pdf"), c.pdf);
  }
}

TEST_F(MainRoad, DamagedProgramFilesAreNamedInDutch) {
  std::string wgx = testutil::ReadBytes(kBin / "dzm.wgx");
  std::string kapot = wgx;
  kapot[997] = 0x7F;
  struct Case {
    const char* file;
    std::string bytes;
    std::string message;  // on standard error
  };
  testutil::TempDir names;
  const Case cases[] = {
      {"dzm.wgx", kapot, "dzm.wgx is beschadigd op positie 997: "},
      // Where the cut falls decides whether a property or a value of it is named first.
      {"dzm.wgx", wgx.substr(0, wgx.size() / 2), "dzm.wgx is beschadigd"},
      {"marbo.ini", "",
       "marbo.ini noemt geen modelbibliotheek: de sleutel DLL in sectie [ProgGegevens] ontbreekt "
       "of is leeg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testutil::TempDir home;
    ProgramFolder(home, {{c.file, c.bytes}});
    Sample("nuka_capaciteit", "plan");
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, home.Dir() + c.message)) << run.err;
    EXPECT_FALSE(Has(run.err, "at byte offset")) << run.err;
  }
}

TEST_F(MainRoad, TheBatchNeverAsksThePrintSystem) {
  // A print server that takes the connection and never answers: asking it would hold the
  // batch; no connection may come at all.
  testutil::TempDir cups;
  QLocalServer server;
  ASSERT_TRUE(server.listen(QString::fromStdString(cups.Dir() + "cups.sock")));
  Sample("nuka_capaciteit", "plan");
  ProgramRun run = Run({QStringLiteral("/u=j"), QStringLiteral("plan")}, {},
                       {QStringLiteral("CUPS_SERVER=") + server.fullServerName()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Exists("plan.pdf"));
  EXPECT_FALSE(server.waitForNewConnection(0)) << "the batch asked the print system";
}

TEST_F(MainRoad, ASetTheBatchCannotTakeFailsAloneWithItsReason) {
  const std::string good = Sample("nuka_capaciteit", "good");
  const std::string whole = testutil::ReadBytes(good);
  fs::create_directory(work_ / "map.dat");
  std::string elf = testutil::ReadBytes(kBin / "dzm.so").substr(0, 3000);
  testutil::WriteBytes(work_ / "programma.dat", elf);
  const std::string lang(300, 'l');
  struct Case {
    const char* what;
    QStringList args;  // after /u=j and before the good set
    std::string line;  // on standard output
    QString shell;     // a shell command line that starts marbo ($0) with these, if any
  };
  const Case cases[] = {
      {"a folder",
       {QStringLiteral("map.dat")},
       "Invoerset " + W("map.dat") + " is niet verwerkt: het is een map, geen invoerset"},
      {"a name over the limit",
       {QString::fromStdString(lang)},
       "Invoerset " + W(lang + ".dat") + " is niet verwerkt: de naam is te lang"},
      {"a program file",
       {QStringLiteral("programma.dat")},
       "Invoerset " + W("programma.dat") + " is niet verwerkt: Bestand " + W("programma.dat") +
           " is geen invoerset: het bevat NUL-tekens, zoals een programma of ander binair bestand"},
      {"a character outside Windows-1252",
       {QString::fromUtf8("plan_\xC5\x91.dat")},
       "Invoerset " + W("plan_?.dat") +
           " is niet verwerkt: de naam heeft een teken dat niet in Windows-1252 staat; geef het "
           "bestand een naam met alleen zulke tekens"},
      {"a name that is no UTF-8",
       {},
       "Invoerset " + W("plan_?.dat") +
           " is niet verwerkt: de naam is geen geldige UTF-8-tekst; geef het bestand een andere "
           "naam",
       QStringLiteral("exec \"$0\" /u=j \"$(printf 'plan_\\377.dat')\" good.dat")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* ext : {".qdm", ".pdf"}) fs::remove(work_ / (std::string("good") + ext));
    ProgramRun run;
    if (c.shell.isEmpty()) {
      run = Run(QStringList{QStringLiteral("/u=j")} + c.args + QStringList{QStringLiteral("good")});
    } else {
      run =
          Marbo(kBin, work_.path(), {QStringLiteral("-c"), c.shell, QStringLiteral(HOST_MARBO_EXE)},
                {}, {}, QStringLiteral("/bin/sh"));
    }
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, c.line + "\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "N.v.t.")) << run.out;
    // The other set runs and gets its report.
    EXPECT_TRUE(Exists("good.qdm"));
    EXPECT_TRUE(Exists("good.pdf"));
    EXPECT_EQ(testutil::ReadBytes(good), whole);
  }
  EXPECT_EQ(testutil::ReadBytes(work_ / "programma.dat"), elf);
  EXPECT_TRUE(fs::is_directory(work_ / "map.dat"));
}

TEST_F(MainRoad, SetsThatWouldShareAnOutputSet) {
  Sample("nuka_capaciteit", "plan");
  fs::copy_file(kBin / "voorbeelden" / "starter_voeding.dat", work_ / "plan.txt");
  ProgramRun run =
      Run({QStringLiteral("/u=j"), QStringLiteral("plan.dat"), QStringLiteral("plan.txt")});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "Invoerset " + W("plan.txt") + " is niet verwerkt: de job " +
                               W("plan.job") + " en de uitvoerset " + W("plan.qdm") +
                               " zouden die van invoerset " + W("plan.dat") +
                               " overschrijven; geef een van beide een andere naam\n"))
      << run.out;
  // The first set's plan and report are its own.
  const std::string text = PdfText(work_ / "plan.pdf");
  EXPECT_TRUE(Has(text, "Nuka, opfok op capaciteit, twee mestfasen")) << text;
  EXPECT_FALSE(Has(text, "Starters")) << text;
}

TEST_F(MainRoad, TheReportLeavesAUsersFilesAlone) {
  testutil::WriteBytes(work_ / "txt.tmp", "van de gebruiker");
  Sample("nuka_capaciteit", "plan_a");
  Sample("starter_voeding", "plan_b");
  ProgramRun run =
      Run({QStringLiteral("/u=j"), QStringLiteral("plan_a"), QStringLiteral("plan_b")});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(testutil::ReadBytes(work_ / "txt.tmp"), "van de gebruiker");
  EXPECT_TRUE(Has(testutil::ReadBytes(work_ / "plan_a.qdm"), "NAAMSET\tSET1\r\n"));
  EXPECT_TRUE(Has(testutil::ReadBytes(work_ / "plan_b.qdm"), "NAAMSET\tSET2\r\n"));
}

// A value that is no number where the output set holds a number, put there by another program
// once the plan was calculated: the report step names the set and the value, leaves the set as
// it was, does not show the value, and the run fails.
TEST_F(MainRoad, AValueThatIsNoNumberInAnOutputSetIsDamage) {
  struct Case {
    const char* what;
    std::string sed;  // the change, in plan_a.qdm
    std::string named;
    std::string shown;  // what the PDF must not hold
  };
  const Case cases[] = {
      {"letters", "/^(TABINVROSE/,/^)TABINVROSE/s/^5\\t[^\\r]*/5\\tabc/",
       "tabel TABINVROSE, rij 5, kolom WAARDE: 'abc' is geen getal", "abc"},
      {"a decimal comma",
       "/^(TABINVROSE/,/^)TABINVROSE/s/^5\\t\\([0-9]*\\)\\.\\([0-9]*\\)/5\\t\\1,\\2/",
       "tabel TABINVROSE, rij 5, kolom WAARDE: '1177,165039' is geen getal", "1177,1"},
      {"a variable", "s/^NROSEPLAATS\\t[^\\r]*/NROSEPLAATS\\t6x00/",
       "variabele NROSEPLAATS: '6x00' is geen getal", "6x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& e : fs::directory_iterator(work_.path())) fs::remove_all(e);
    Sample("nuka_capaciteit", "plan_a");
    Sample("starter_voeding", "plan_b");
    // While the second plan's output set is made, the first one's is there to change.
    const QStringList env =
        WithFault({QStringLiteral("HOOK_FILE=.plan_b.qdm.tmp"), QStringLiteral("HOOK_AT=open"),
                   QString::fromStdString("HOOK_RUN=sed -i '" + c.sed +
                                          "' plan_a.qdm && cp plan_a.qdm veranderd.qdm")});
    const ProgramRun run =
        Run({QStringLiteral("/u=j"), QStringLiteral("plan_a"), QStringLiteral("plan_b")}, {}, env);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string changed = testutil::ReadBytes(work_ / "veranderd.qdm");
    ASSERT_TRUE(Has(changed, c.shown)) << "the hook made no change";
    EXPECT_TRUE(Has(run.out, "\nRapport onvolledig: " + W("plan_a.qdm") +
                                 ": de planeigenschappen zijn niet geschreven: de uitvoerset is "
                                 "beschadigd: " +
                                 c.named + "\n"))
        << run.out;
    EXPECT_TRUE(testutil::ReadBytes(work_ / "plan_a.qdm") == changed);
    // The sound plan beside it is numbered as usual; the report holds both plans.
    EXPECT_TRUE(Has(testutil::ReadBytes(work_ / "plan_b.qdm"), "NAAMSET\tSET2\r\n"));
    const std::string text = PdfText(work_ / "plan_a.pdf");
    EXPECT_TRUE(Has(text, "plan_b")) << text;
    EXPECT_FALSE(Has(text, c.shown)) << text;
  }
}

TEST_F(MainRoad, SetsWrittenInUtf8) {
  const std::string set = Sample("nuka_capaciteit", "utf");
  const std::string cp1252 = testutil::ReadBytes(set);
  const std::string from = "ALG\t2\tNuka, opfok op capaciteit, twee mestfasen";
  ASSERT_TRUE(Has(cp1252, from));
  auto with = [&](const std::string& description) {
    std::string bytes = cp1252;
    bytes.replace(bytes.find(from), from.size(), "ALG\t2\t" + description);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    int status;
    std::string pdf;     // in the report
    std::string stored;  // the set afterwards; empty: as it was
  };
  const Case cases[] = {
      {"with a byte-order mark", "\xEF\xBB\xBF" + with("Caf\xC3\xA9 M\xC3\xBCller"), 0,
       "Caf\xC3\xA9 M\xC3\xBCller", with("Caf\xE9 M\xFCller")},
      {"without one", with("Caf\xC3\xA9 M\xC3\xBCller"), 0, "Caf\xC3\xA9 M\xC3\xBCller",
       with("Caf\xE9 M\xFCller")},
      {"a character Windows-1252 lacks", with("Caf\xC3\xA9 \xC5\x91"), 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::WriteBytes(set, c.bytes);
    ProgramRun run = Run({QStringLiteral("/u=j"), QStringLiteral("utf")});
    EXPECT_EQ(run.exitCode, c.status) << run.out << run.err;
    // What the program writes stays Windows-1252.
    const std::string stored = testutil::ReadBytes(set);
    if (c.stored.empty()) {
      EXPECT_EQ(stored, c.bytes);
      EXPECT_TRUE(Has(run.out,
                      "ALG\t2\tCaf\xC3\xA9 ?\t--> Geweigerd: een teken dat "
                      "Windows-1252 niet kent\n"))
          << run.out;
      EXPECT_TRUE(Has(run.out, "Invoerset " + W("utf.dat") +
                                   " is niet teruggeschreven: 1 regel "
                                   "heeft een teken dat Windows-1252 niet kent\n"))
          << run.out;
    } else {
      EXPECT_EQ(stored, c.stored);
      EXPECT_FALSE(Has(run.out, "N.v.t.")) << run.out;
      const std::string text = PdfText(work_ / "utf.pdf");
      EXPECT_TRUE(Has(text, c.pdf)) << text;
      EXPECT_FALSE(Has(text, "\xC3\x83")) << text;  // no "Ã" of UTF-8 read as Windows-1252
    }
  }
}

TEST_F(MainRoad, AModelLibraryThatIsNoneIsRefusedByName) {
  const std::string dzm = testutil::ReadBytes(kBin / "dzm.so");
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // on standard error, after the library's path
  };
  std::string libm;
  for (const char* path :
       {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6"})
    if (fs::exists(path)) libm = testutil::ReadBytes(path);
  const Case cases[] = {
      {"cut short", dzm.substr(0, hosttest::elf::CutInsideLoadable(dzm)),
       " niet laden: het bestand is beschadigd of onvolledig: een te laden deel ligt buiten het "
       "bestand"},
      {"another library", libm, " is geen modelbibliotheek: Identificatie ontbreekt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes.empty()) continue;
    testutil::TempDir home;
    ProgramFolder(home, {{"dzm.so", c.bytes}});
    Sample("nuka_capaciteit", "plan");
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, home.Dir() + "dzm.so" + c.message)) << run.err;
  }
}

TEST_F(MainRoad, AModelLibraryThatBreaksTheLoaderOffIsRefusedByName) {
  // Damaged inside, not cut: only the loader finds it, and it dies or loops there.
  const std::string dzm = testutil::ReadBytes(kBin / "dzm.so");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"first program header emptied", hosttest::elf::FirstProgramHeaderEmptied(dzm)},
      {"DT_INIT elsewhere", hosttest::elf::DynamicEntrySet(dzm, DT_INIT, 0x10)},
      {"DT_STRTAB elsewhere", hosttest::elf::DynamicEntrySet(dzm, DT_STRTAB, 0x7ff00000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.bytes, dzm);
    testutil::TempDir home;
    ProgramFolder(home, {{"dzm.so", c.bytes}});
    Sample("nuka_capaciteit", "plan");
    fs::remove(work_ / "plan.qdm");
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_EQ(run.err, "marbo: Kan " + home.Dir() +
                           "dzm.so niet laden: het bestand is beschadigd (het laden brak af)\n");
    EXPECT_FALSE(Exists("plan.qdm"));
  }
}

TEST_F(MainRoad, FilesThatAreNoRegularFilesHoldNothingUp) {
  // A FIFO would hold the batch until some writer came; a device could give bytes for ever.
  struct Case {
    const char* file;  // in the program folder; "plan.dat": the input set
    bool fifo;         // else a link to /dev/null
    int status;
    std::string line;  // on standard output, or on standard error when the status is 2
  };
  const std::string refused = " niet lezen: het is geen gewoon bestand";
  const Case cases[] = {
      {"plan.dat", true, 1,
       "Invoerset #plan.dat is niet verwerkt: Kan bestand #plan.dat" + refused},
      {"plan.dat", false, 1,
       "Invoerset #plan.dat is niet verwerkt: Kan bestand #plan.dat" + refused},
      {"skort.lys", true, 1, "Rapport onvolledig: @skort.lys: Kan bestand @skort.lys" + refused},
      {"logo5wit.bmp", true, 1,
       "Rapport onvolledig: afbeelding @logo5wit.bmp kan niet gelezen worden: Kan bestand "
       "@logo5wit.bmp" +
           refused},
      {"dzm.so", true, 2, "Kan @dzm.so niet laden: het is geen gewoon bestand"},
      {"dzm.so", false, 2, "Kan @dzm.so niet laden: het is geen gewoon bestand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.fifo ? " FIFO" : " /dev/null"));
    testutil::TempDir home;
    const bool inputSet = std::string(c.file) == "plan.dat";
    ProgramFolder(home, {});
    const fs::path file = inputSet ? work_ / c.file : home / c.file;
    fs::remove(file);
    fs::remove(work_ / "plan.dat");
    Sample("nuka_capaciteit", "plan");
    if (inputSet) fs::remove(file);
    std::optional<testutil::Fifo> fifo;
    if (c.fifo)
      fifo.emplace(file);
    else
      fs::create_symlink("/dev/null", file);
    ProgramRun run =
        Marbo(home.path(), work_.path(), {QStringLiteral("/u=j"), QStringLiteral("plan")});
    EXPECT_EQ(run.exitCode, c.status) << run.out << run.err;
    std::string line = c.line;
    for (size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, home.Dir());
    for (size_t at; (at = line.find('#')) != std::string::npos;) line.replace(at, 1, work_.Dir());
    EXPECT_TRUE(Has(c.status == 2 ? run.err : run.out, line)) << run.out << run.err;
  }
}

// Faults made at one exact file call of a run, by a hook preloaded into marbo: another program
// saving the set, a second run on the same sets, a run killed while it writes a set back.
TEST_F(MainRoad, OtherProgramsAndKilledRunsAroundTheSets) {
  // When marbo first creates (open) or renames (rename) a file whose name starts with `file`,
  // the shell command `run` runs in the work folder; `kill`: marbo is then killed.
  auto hook = [](const std::string& file, const char* at, const std::string& run, bool kill) {
    QStringList env{QString::fromStdString("HOOK_FILE=" + file),
                    QStringLiteral("HOOK_AT=") + QLatin1String(at),
                    QString::fromStdString("HOOK_RUN=" + run)};
    if (kill) env << QStringLiteral("HOOK_KILL=1");
    return WithFault(env);
  };
  const std::string rantsoen = testutil::ReadBytes(kBin / "voorbeelden" / "nuka_rantsoen.dat");
  // A save by another program of the same size, in the same file and with the time it had.
  std::string opgeslagen = rantsoen;
  const std::string plaatsen = "ALGROSE\t9\t500\t";
  ASSERT_TRUE(Has(opgeslagen, plaatsen));
  opgeslagen.replace(opgeslagen.find(plaatsen), plaatsen.size(), "ALGROSE\t9\t640\t");
  const std::string leftover = ".plan_a.dat.tmp";
  int held = -1;  // a save another program is still writing
  struct Case {
    const char* what;
    std::function<void()> prepare;
    QStringList env;
    QStringList args;
    int status;
    std::vector<std::string> lines;  // on standard output
    std::function<void(const ProgramRun&)> check;
  };
  const Case cases[] = {
      {"a save between reading the set and writing it back",
       [&] {
         testutil::WriteBytes(work_ / "opgeslagen.txt", opgeslagen);
         fs::copy_file(work_ / "plan_a.dat", work_ / "tijd", fs::copy_options::overwrite_existing);
         fs::last_write_time(work_ / "tijd", fs::last_write_time(work_ / "plan_a.dat"));
       },
       hook(".plan_a.job.tmp", "open",
            "cat opgeslagen.txt > plan_a.dat && touch -r tijd plan_a.dat", false),
       {QStringLiteral("/u=n"), QStringLiteral("plan_a"), QStringLiteral("plan_b")},
       1,
       {"Invoerset " + W("plan_a.dat") +
        " is niet teruggeschreven: het bestand is gewijzigd nadat het gelezen is; de set is niet "
        "berekend"},
       [&](const ProgramRun&) {
         EXPECT_TRUE(testutil::ReadBytes(work_ / "plan_a.dat") == opgeslagen);
         // Nothing is made from what was read.
         EXPECT_FALSE(Exists("plan_a.job"));
         EXPECT_FALSE(Exists("plan_a.qdm"));
         EXPECT_TRUE(Exists("plan_b.qdm"));
       }},
      {"a save by rename while the set's new copy is flushed to disk",
       [&] { testutil::WriteBytes(work_ / "opgeslagen.txt", opgeslagen); },
       hook(".plan_a.dat.tmp", "fsync", "cp opgeslagen.txt nieuw.tmp && mv nieuw.tmp plan_a.dat",
            false),
       {QStringLiteral("/u=n"), QStringLiteral("plan_a"), QStringLiteral("plan_b")},
       1,
       {"Invoerset " + W("plan_a.dat") +
        " is niet teruggeschreven: het bestand is gewijzigd nadat het gelezen is; de set is niet "
        "berekend"},
       [&](const ProgramRun&) {
         EXPECT_TRUE(testutil::ReadBytes(work_ / "plan_a.dat") == opgeslagen);
         EXPECT_FALSE(Exists("plan_a.job"));
         EXPECT_FALSE(Exists("plan_a.qdm"));
         EXPECT_TRUE(Exists("plan_b.qdm"));
         // Nor is the copy that was not put in its place left behind.
         for (const fs::directory_entry& e : fs::directory_iterator(work_.path()))
           EXPECT_FALSE(e.path().filename().string().starts_with(".plan_a.dat.tmp")) << e.path();
       }},
      {"the set removed between reading and writing it back",
       {},
       hook(".plan_a.job.tmp", "open", "rm plan_a.dat", false),
       {QStringLiteral("/u=n"), QStringLiteral("plan_a"), QStringLiteral("plan_b")},
       1,
       {"Invoerset " + W("plan_a.dat") +
        " is niet teruggeschreven: het bestand is weggehaald nadat het gelezen is; de set is niet "
        "berekend"},
       [&](const ProgramRun&) {
         EXPECT_FALSE(Exists("plan_a.dat"));
         EXPECT_FALSE(Exists("plan_a.qdm"));
         EXPECT_TRUE(Exists("plan_b.qdm"));
       }},
      {"a second run on the same sets while the first calculates",
       {},
       hook(".plan_a.qdm.tmp", "open",
            std::string("\"") + HOST_MARBO_EXE +
                "\" /u=j plan_a plan_b > tweede.uit 2>&1; echo $? > tweede.status",
            false),
       {QStringLiteral("/u=j"), QStringLiteral("plan_a"), QStringLiteral("plan_b")},
       0,
       {},
       [&](const ProgramRun&) {
         for (const char* file : {"plan_a.qdm", "plan_b.qdm", "plan_a.pdf"})
           EXPECT_TRUE(Exists(file)) << file;
         EXPECT_EQ(testutil::ReadBytes(work_ / "tweede.status"), "1\n");
         const std::string tweede = testutil::ReadBytes(work_ / "tweede.uit");
         for (const char* set : {"plan_a.dat", "plan_b.dat"})
           EXPECT_TRUE(Has(tweede, "Invoerset " + W(set) +
                                       " is niet verwerkt: een andere run van het programma "
                                       "werkt met deze set; hij is niet aangeraakt\n"))
               << tweede;
         EXPECT_TRUE(Has(tweede, "Er zijn geen jobs doorgerekend\n")) << tweede;
       }},
      // Killed once the first of the set's earlier files is removed: its old output set may
      // stay, but never a progress file that says it went well beside no output set.
      {"a run killed while the calculation clears the set's earlier files",
       [&] {
         const ProgramRun earlier = Run({QStringLiteral("/u=n"), QStringLiteral("plan_a")});
         ASSERT_EQ(earlier.exitCode, 0) << earlier.out << earlier.err;
         ASSERT_TRUE(Exists("plan_a.qdm") && Exists("plan_a.log"));
       },
       hook("plan_a.", "unlink", "", true),
       {QStringLiteral("/u=n"), QStringLiteral("plan_a")},
       -1,
       {},
       [&](const ProgramRun&) {
         EXPECT_FALSE(Exists("plan_a.log"));
         EXPECT_TRUE(Exists("plan_a.qdm"));
       }},
      {"the run after one killed while it wrote a set back",
       [&] {
         const ProgramRun killed = Run({QStringLiteral("/u=n"), QStringLiteral("plan_a")}, {},
                                       hook(leftover, "rename", "", true));
         ASSERT_EQ(killed.exitCode, -1) << killed.out << killed.err;
         std::string copy;
         for (const fs::directory_entry& e : fs::directory_iterator(work_.path()))
           if (e.path().filename().string().starts_with(leftover)) copy = e.path().string();
         ASSERT_FALSE(copy.empty());
         EXPECT_TRUE(testutil::ReadBytes(copy) == rantsoen);
         // Leftovers of saves of the set's other files, and files that only look like them.
         for (const char* name :
              {".plan_a.job.tmp12", ".plan_a.qdm.tmp999999", ".plan_a.log.tmp7", ".plan_a.err.tmp0",
               ".plan_a.pdf.tmp123456", ".plan_a.dat.tmp1234567", ".plan_a.dat.tmpx1",
               "plan_a.dat.tmp5", ".plan_c.dat.tmp5", ".plan_a.qdm.tmp77"})
           testutil::WriteBytes(work_ / name, "inhoud");
         testutil::WriteBytes(work_ / "elders.txt", "van de gebruiker");
         fs::create_symlink(work_ / "elders.txt", work_ / ".plan_a.dat.tmp55");
         fs::create_directory(work_ / ".plan_a.dat.tmp66");
         held = ::open((work_ / ".plan_a.qdm.tmp77").c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(::flock(held, LOCK_EX), 0);
       },
       {},
       {QStringLiteral("/u=n"), QStringLiteral("plan_a"), QStringLiteral("plan_b")},
       0,
       {},
       [&](const ProgramRun&) {
         ::close(held);
         std::vector<std::string> left;
         for (const fs::directory_entry& e : fs::directory_iterator(work_.path()))
           if (e.path().filename().string().starts_with("."))
             left.push_back(e.path().filename().string());
         std::sort(left.begin(), left.end());
         EXPECT_EQ(left, (std::vector<std::string>{".plan_a.dat.tmp1234567", ".plan_a.dat.tmp55",
                                                   ".plan_a.dat.tmp66", ".plan_a.dat.tmpx1",
                                                   ".plan_a.qdm.tmp77", ".plan_c.dat.tmp5"}));
         EXPECT_TRUE(Exists("plan_a.dat.tmp5"));
         EXPECT_EQ(testutil::ReadBytes(work_ / "elders.txt"), "van de gebruiker");
         EXPECT_TRUE(testutil::ReadBytes(work_ / "plan_a.dat") == rantsoen);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& e : fs::directory_iterator(work_.path())) fs::remove_all(e);
    Sample("nuka_rantsoen", "plan_a");
    Sample("starter_voeding", "plan_b");
    if (c.prepare) c.prepare();
    if (HasFatalFailure()) return;
    const ProgramRun run = Run(c.args, {}, c.env);
    EXPECT_EQ(run.exitCode, c.status) << run.out << run.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(Has(run.out, line + "\n")) << run.out;
    c.check(run);
  }
}

TEST_F(MainRoad, QtWarningsStayOffTheOutputUnlessAsked) {
  Sample("nuka_capaciteit", "plan");
  ProgramRun run = Run({QStringLiteral("/u=j"), QStringLiteral("plan")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(Has(run.out, "QStandardPaths")) << run.out;
  run = Run({QStringLiteral("/u=j"), QStringLiteral("plan")}, {},
            {QStringLiteral("MARBO_QT_WARNINGS=1")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.err, "QStandardPaths")) << run.err;
}

}  // namespace

namespace {

// Every file the report step reads, each time it reads it, made to fail once: the run either
// names what failed on standard output and ends with 1, or ends with 0 and writes the report a
// clean run writes. (The report's amounts once came out under the guilder's names when the
// first plan's currency could not be read, and the run ended with 0.)
TEST_F(MainRoad, EachReadOfTheReportThatFailsIsNamedOrChangesNothing) {
  Sample("nuka_capaciteit");  // a plan in euro
  const QStringList args{QStringLiteral("/u=j"), QStringLiteral("nuka_capaciteit")};
  const fs::path pdf = work_ / "nuka_capaciteit.pdf";
  const std::string log = W("reads.log");
  const QString files = QStringLiteral("nuka_capaciteit.qdm:.dsd:.lys:.bmp");
  ProgramRun run = Run(args, {},
                       WithFault({QStringLiteral("FILE_FAULT_READ=") + files,
                                  QString::fromStdString("FILE_FAULT_LOG=" + log)}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string clean = PdfText(pdf);
  ASSERT_TRUE(Has(clean, "(euro")) << clean;
  std::vector<std::string> reads;
  {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) reads.push_back(line);
  }
  // The first read of the output set is that of its currency.
  size_t valuta = 0;
  while (valuta < reads.size() && !reads[valuta].ends_with(" " + W("nuka_capaciteit.qdm")))
    ++valuta;
  ASSERT_LT(valuta, reads.size());
  for (size_t n = 1; n <= reads.size(); ++n) {
    SCOPED_TRACE(reads[n - 1]);
    Sample("nuka_capaciteit");
    fs::remove(pdf);
    run = Run(args, {},
              WithFault({QStringLiteral("FILE_FAULT_READ=") + files,
                         QStringLiteral("FILE_FAULT_NTH=") + QString::number(n)}));
    if (run.exitCode == 0) {
      EXPECT_EQ(PdfText(pdf), clean);
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_TRUE(Has(run.out, "\nRapport niet gemaakt: ") || Has(run.out, "\nRapport onvolledig: "))
        << run.out;
    if (n == valuta + 1) {
      EXPECT_TRUE(Has(run.out, "\nRapport niet gemaakt: de valuta van uitvoerset " +
                                   W("nuka_capaciteit.qdm") +
                                   " kan niet gelezen worden: geen toegang\n"))
          << run.out;
      EXPECT_FALSE(fs::exists(pdf));
    }
  }
}

// A plan after the first whose currency cannot be read, or is another than the report's, or
// that is no output set any more, is left out of the report and named: its amounts would stand
// under the other currency's names. When it is the first plan, there is no report. Either way
// its file is left byte for byte as it was.
TEST_F(MainRoad, APlanWhoseCurrencyCannotBeReadOrDiffersIsLeftOut) {
  struct Case {
    std::string what;
    const char* first;  // sample of plan_a, and its currency
    const char* firstCurrency;
    const char* second;  // sample of plan_b, and its currency
    const char* secondCurrency;
    QStringList faults;
    std::string reason;  // why plan_b is not in the report ('@': the damaged set's first line)
    std::string unit;    // of the amounts in the report
    std::string otherUnit;
    // Changed by another program once calculated, as the shell command (F: the file) does it:
    // plan_b, or plan_a when `inFirstPlan` (the report's first plan).
    std::string damage;
    bool inFirstPlan = false;
  };
  std::vector<Case> cases{
      {"cannot be read", "nuka_capaciteit", "eur", "nuka_rantsoen", "eur",
       WithFault(
           {QStringLiteral("FILE_FAULT_READ=plan_b.qdm"), QStringLiteral("FILE_FAULT_NTH=1")}),
       "de valuta kan niet gelezen worden: geen toegang", "(euro)", "(gld)"},
      {"guilders after euro",
       "nuka_capaciteit",
       "eur",
       "starter_voeding",
       "gld",
       {},
       "de valuta (gld) is niet die van het rapport (eur)",
       "(euro)",
       "(gld)"},
      {"euro after guilders",
       "starter_voeding",
       "gld",
       "nuka_capaciteit",
       "eur",
       {},
       "de valuta (eur) is niet die van het rapport (gld)",
       "(gld)",
       "(euro)"},
  };
  const std::string valuta = "sed -i 's/^VALUTA\\t[^\\r]*/VALUTA\\t";
  const std::string noOutputSet =
      "het heeft geen kopregel \"(--- DZM-... ---)\" of \"(--- DEEL-... ---)\" van dit model; "
      "de eerste regel is \"";
  const struct {
    const char* what;
    std::string damage;
    std::string reason;
    bool currency;  // the reason is that of the currency
  } damages[] = {
      {"VALUTA usd", valuta + "usd/' F", "onbekende valuta \"usd\" (eur of gld verwacht)", true},
      {"VALUTA xyz", valuta + "xyz/' F", "onbekende valuta \"xyz\" (eur of gld verwacht)", true},
      {"VALUTA without a value", valuta + "/' F",
       "de regel VALUTA heeft geen waarde (eur of gld verwacht)", true},
      {"its two header lines removed", "sed -i 1,2d F", noOutputSet + "@\"", false},
      {"cut to 10 bytes", "truncate -s 10 F", noOutputSet + "(--- DZM-N\"", false},
      {"emptied", "truncate -s 0 F", "het bestand is leeg", false},
  };
  for (const auto& d : damages) {
    for (const bool first : {false, true}) {
      std::string reason =
          (d.currency ? "de valuta kan niet gelezen worden: " : "het is geen uitvoerset: ") +
          d.reason;
      if (first) {
        reason = d.currency
                     ? "de valuta van uitvoerset " + W("plan_a.qdm") +
                           " kan niet gelezen worden: " + d.reason
                     : "het eerste plan (" + W("plan_a.qdm") + ") is geen uitvoerset: " + d.reason;
      }
      cases.push_back({std::string(d.what) + (first ? " in the first plan" : " in a later plan"),
                       "nuka_capaciteit",
                       "eur",
                       "nuka_rantsoen",
                       "eur",
                       {},
                       reason,
                       "(euro)",
                       "(gld)",
                       d.damage,
                       first});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* file : {"plan_a.pdf", "plan_b.pdf", "veranderd.qdm"}) fs::remove(work_ / file);
    for (const auto& [name, sample, currency] :
         {std::tuple{"plan_a", c.first, c.firstCurrency},
          std::tuple{"plan_b", c.second, c.secondCurrency}}) {
      std::string bytes = testutil::ReadBytes(Sample(sample, name));
      const std::string line = "ALG\t6\teur\t";
      ASSERT_TRUE(Has(bytes, line));
      bytes.replace(bytes.find(line), line.size(), std::string("ALG\t6\t") + currency + "\t");
      testutil::WriteBytes(work_ / (std::string(name) + ".dat"), bytes);
    }
    QStringList faults = c.faults;
    if (!c.damage.empty()) {
      // plan_a once plan_b is being made; plan_b once its progress file is being written.
      std::string run = c.damage + " && cp F veranderd.qdm";
      for (size_t at; (at = run.find(" F")) != std::string::npos;)
        run.replace(at + 1, 1, c.inFirstPlan ? "plan_a.qdm" : "plan_b.qdm");
      faults =
          WithFault({QStringLiteral("HOOK_FILE=") +
                         QLatin1String(c.inFirstPlan ? ".plan_b.qdm.tmp" : ".plan_b.log.tmp"),
                     QStringLiteral("HOOK_AT=open"), QString::fromStdString("HOOK_RUN=" + run)});
    }
    const ProgramRun run = Run(
        {QStringLiteral("/u=j"), QStringLiteral("plan_a"), QStringLiteral("plan_b")}, {}, faults);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    std::string reason = c.reason;
    std::string damaged;
    if (!c.damage.empty()) {
      ASSERT_TRUE(Exists("veranderd.qdm")) << "the hook made no change";
      damaged = testutil::ReadBytes(work_ / "veranderd.qdm");
      EXPECT_TRUE(testutil::ReadBytes(work_ / (c.inFirstPlan ? "plan_a.qdm" : "plan_b.qdm")) ==
                  damaged);
      std::string firstLine = damaged.substr(0, damaged.find_first_of("\r\n"));
      std::replace(firstLine.begin(), firstLine.end(), '\t', ' ');
      if (const size_t at = reason.find('@'); at != std::string::npos)
        reason.replace(at, 1, firstLine);
    }
    if (c.inFirstPlan) {
      EXPECT_TRUE(Has(run.out, "\nRapport niet gemaakt: " + reason + "\n")) << run.out;
      EXPECT_FALSE(Exists("plan_a.pdf"));
      EXPECT_FALSE(Has(testutil::ReadBytes(work_ / "plan_b.qdm"), "NAAMSET\tSET")) << c.what;
      continue;
    }
    EXPECT_TRUE(Has(run.out, "\nRapport onvolledig: " + W("plan_b.qdm") +
                                 ": niet in het rapport: " + reason + "\n"))
        << run.out;
    const std::string text = PdfText(work_ / "plan_a.pdf");
    EXPECT_TRUE(Has(text, "plan_a")) << text;
    EXPECT_FALSE(Has(text, "plan_b")) << text;
    EXPECT_TRUE(Has(text, c.unit)) << text;
    EXPECT_FALSE(Has(text, c.otherUnit)) << text;
    // The plan left out is no plan of this report: its output set keeps its own name.
    EXPECT_FALSE(Has(testutil::ReadBytes(work_ / "plan_b.qdm"), "NAAMSET\tSET")) << c.what;
  }
}

// The report's error file (the first set's ".err") tells of the last report only: a report
// that is made removes what earlier reports wrote there, and leaves alone what others wrote (the
// model's progress when its own file could not be written, a file of the user's).
TEST_F(MainRoad, AReportMadeRemovesTheErrorFileOfItsOwnEarlierFailure) {
  const std::string pdfFailed = "Kan bestand " + W("plan.pdf") + " niet schrijven";
  const std::string older = "Rekenset plan is niet goed gegaan\r\n";
  struct Case {
    const char* what;
    std::string before;                // plan.err before the runs
    std::vector<const char*> earlier;  // folders in the way of the earlier run (none: no run)
    std::vector<const char*> now;      // folders in the way of the run looked at
    bool layoutSetMissing;             // in the run looked at
    int exitCode;
    std::optional<std::string> after;  // plan.err afterwards: none, or exactly this
    std::vector<std::string> has, hasNot;
  };
  const std::vector<Case> cases{
      {"an earlier report failed", "", {"plan.pdf"}, {}, false, 0, std::nullopt, {}, {}},
      {"an earlier report failed, this one lacks pages",
       "",
       {"plan.pdf"},
       {},
       true,
       1,
       "",
       {"skort.lys niet gevonden"},
       {pdfFailed}},
      {"the model's progress of this run",
       "",
       {"plan.pdf"},
       {"plan.log"},
       false,
       1,
       "",
       {"is goed gegaan", "Kan bestand " + W("plan.log") + " niet schrijven"},
       {pdfFailed}},
      {"the model's progress of an earlier run",
       "",
       {"plan.log", "plan.pdf"},
       {},
       false,
       0,
       "",
       {},
       {pdfFailed}},
      // The calculation removes the error file of the set's earlier calculation first.
      {"an older calculation's error file", older, {}, {}, false, 0, std::nullopt, {}, {}},
      {"an older calculation's error file and an earlier report failed",
       older,
       {"plan.pdf"},
       {},
       false,
       0,
       std::nullopt,
       {},
       {}},
  };
  testutil::TempDir home;
  ProgramFolder(home, {});
  fs::remove(home.path() / "skort.lys");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample("nuka_capaciteit", "plan");
    for (const char* ext : {".pdf", ".err", ".log", ".qdm"})
      fs::remove_all(work_ / (std::string("plan") + ext));
    if (!c.before.empty()) testutil::WriteBytes(work_ / "plan.err", c.before);
    const QStringList args{QStringLiteral("/u=j"), QStringLiteral("plan")};
    if (!c.earlier.empty()) {
      for (const char* folder : c.earlier) fs::create_directory(work_ / folder);
      const ProgramRun earlier = Run(args);
      EXPECT_EQ(earlier.exitCode, 1) << earlier.out << earlier.err;
      EXPECT_TRUE(Has(testutil::ReadBytes(work_ / "plan.err"), pdfFailed));
      for (const char* folder : c.earlier) fs::remove(work_ / folder);
    }
    for (const char* folder : c.now) {
      fs::remove(work_ / folder);  // the file the earlier run wrote
      fs::create_directory(work_ / folder);
    }
    const ProgramRun run = c.layoutSetMissing ? Marbo(home.path(), work_.path(), args) : Run(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_GT(PdfPages(work_ / "plan.pdf"), 0);
    const std::string err = Exists("plan.err") ? testutil::ReadBytes(work_ / "plan.err") : "";
    if (!c.after) {
      EXPECT_FALSE(Exists("plan.err")) << err;
    } else if (!c.after->empty()) {
      EXPECT_EQ(err, *c.after);
    }
    for (const std::string& part : c.has) EXPECT_TRUE(Has(err, part)) << part << "\n" << err;
    for (const std::string& part : c.hasNot) EXPECT_FALSE(Has(err, part)) << part << "\n" << err;
    for (const char* folder : c.now) fs::remove(work_ / folder);
  }
}

// What the batch cannot write: its own lines (a full device, a reader that stopped reading)
// fail the run, which still goes on to its end; a job file that cannot be deleted stays,
// named, and the run's results are whole.
TEST_F(MainRoad, WhatTheBatchCannotWriteOrDeleteIsSaid) {
  struct Case {
    const char* name;
    QString stdoutFile;
    bool closedReader;
    QStringList faults;
    int exitCode;
    std::string err;  // on standard error
    std::string out;  // a line of standard output; the job is left
  };
  const std::vector<Case> cases{
      {"full device",
       QStringLiteral("/dev/full"),
       false,
       {},
       1,
       "De regels van de batch konden niet naar de standaarduitvoer geschreven worden: de schijf "
       "is vol\n",
       ""},
      // marbo ... | head -1
      {"a reader that stopped reading",
       {},
       true,
       {},
       1,
       "De regels van de batch konden niet naar de standaarduitvoer geschreven worden: het "
       "programma dat de uitvoer leest, is gestopt\n",
       ""},
      {"job not deleted",
       {},
       false,
       WithFault({QStringLiteral("FILE_FAULT_UNLINK=/plan.job")}),
       0,
       "",
       "Job " + W("plan.job") + " is niet verwijderd: geen toegang\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::directory_entry& e : fs::directory_iterator(work_.path())) fs::remove_all(e);
    Sample("nuka_capaciteit", "plan");
    Sample("starter_voeding", "plan_b");
    const ProgramRun run =
        Marbo(kBin, work_.path(),
              {QStringLiteral("/u=j"), QStringLiteral("plan"), QStringLiteral("plan_b")}, {},
              c.faults, {}, c.stdoutFile, c.closedReader);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    // The run went on to its end: every plan and the report are made, nothing else is left.
    for (const char* made : {"plan.qdm", "plan_b.qdm", "plan.pdf"})
      EXPECT_TRUE(Exists(made)) << made;
    EXPECT_FALSE(Exists("plan_b.job"));
    EXPECT_FALSE(Exists(".marbo.lock"));
    EXPECT_TRUE(Has(run.err, c.err)) << run.err;
    EXPECT_TRUE(Has(run.out, c.out)) << run.out;
    EXPECT_EQ(Exists("plan.job"), !c.out.empty());
  }
}

// A full disk: every line of what could not be written says so, also when the model could not
// write its error file or its progress file.
TEST_F(MainRoad, AFullDiskIsNamedInEachLineItFails) {
  struct Case {
    const char* what;
    QString files;  // whose writes fail
    int exitCode;
    std::vector<std::string> said;  // on standard output
    std::string errorLog;           // in Error.log; empty: no Error.log
    std::vector<const char*> made, notMade;
  };
  const std::string vol = " niet schrijven: de schijf is vol";
  const Case cases[] = {
      {"the output set and the model's error file",
       QStringLiteral("plan.qdm:plan.err"),
       1,
       {"Invoerset " + W("plan.dat") + " is niet doorgerekend: Kan bestand " + W("plan.qdm") + vol},
       "Kan bestand " + W("plan.err") + vol,
       {"plan_b.qdm"},
       {"plan.qdm", "plan.err", "plan.log", "plan.job", "plan.pdf"}},
      {"the progress file and the model's error file",
       QStringLiteral("plan.log:plan.err"),
       1,
       {"Kan bestand " + W("plan.log") + vol},
       "",
       {"plan.qdm", "plan_b.qdm", "plan.pdf"},
       {"plan.log", "plan.err", "plan.job"}},
      {"the job file",
       QStringLiteral("plan.job"),
       1,
       {"Invoerset " + W("plan.dat") + " is niet verwerkt: Kan bestand " + W("plan.job") + vol},
       "",
       {"plan_b.qdm"},
       {"plan.qdm", "plan.job"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& e : fs::directory_iterator(work_.path())) fs::remove_all(e);
    Sample("nuka_rantsoen", "plan");
    Sample("starter_voeding", "plan_b");
    const ProgramRun run =
        Run({QStringLiteral("/u=j"), QStringLiteral("plan"), QStringLiteral("plan_b")}, {},
            WithFault({QStringLiteral("FILE_FAULT_WRITE=") + c.files,
                       QStringLiteral("FILE_FAULT_ERRNO=") + QString::number(ENOSPC)}));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    for (const std::string& line : c.said)
      EXPECT_TRUE(Has(run.out, line + "\n")) << line << "\n" << run.out;
    EXPECT_FALSE(Has(run.out, "er is geen foutmelding")) << run.out;
    EXPECT_FALSE(Has(run.out, "is niet geschreven\n")) << run.out;
    if (c.errorLog.empty()) {
      EXPECT_FALSE(Exists("Error.log"));
    } else {
      const std::string log = testutil::ReadBytes(work_ / "Error.log");
      EXPECT_TRUE(Has(log, c.errorLog + "\r\n")) << log;
    }
    for (const char* file : c.made) EXPECT_TRUE(Exists(file)) << file;
    for (const char* file : c.notMade) EXPECT_FALSE(Exists(file)) << file;
  }
}

// A calculation replaces or removes the progress file and the error file of the set's earlier
// calculation, as it does its output set: what is left beside the set is of the last one.
TEST_F(MainRoad, AProgressFileIsOfTheLastCalculation) {
  // The end of the rearing out of the model's reach: "Einde opfok niet bereikt in 120 dagen".
  const std::pair<std::string, std::string> onhaalbaar{"VOEALG\t4.3\t90\t", "VOEALG\t4.3\t200\t"};
  struct Step {
    std::vector<std::pair<std::string, std::string>> change;  // of the sample
    QStringList faults;
    bool errorLogFolder;  // Error.log cannot be written: the model's error file stays
    int exitCode;
    std::vector<const char*> left, gone;  // afterwards
  };
  struct Case {
    const char* what;
    Step first, second;
  };
  const QStringList logFull =
      WithFault({QStringLiteral("FILE_FAULT_WRITE=plan.log"),
                 QStringLiteral("FILE_FAULT_ERRNO=") + QString::number(ENOSPC)});
  const Case cases[] = {
      {"a failed calculation after a good one",
       {{}, {}, false, 0, {"plan.log", "plan.qdm"}, {}},
       {{onhaalbaar}, {}, false, 1, {"Error.log"}, {"plan.log", "plan.qdm", "plan.err"}}},
      {"a good calculation after one that could not write its progress file",
       {{}, logFull, false, 1, {"plan.err", "plan.qdm"}, {"plan.log"}},
       {{}, {}, false, 0, {"plan.log", "plan.qdm"}, {"plan.err"}}},
      {"a good calculation after a failed one whose error file stayed",
       {{onhaalbaar}, {}, true, 1, {"plan.err"}, {"plan.log", "plan.qdm"}},
       {{}, {}, false, 0, {"plan.log", "plan.qdm"}, {"plan.err"}}},
  };
  const std::string sample = testutil::ReadBytes(kBin / "voorbeelden" / "nuka_voerschema.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& e : fs::directory_iterator(work_.path())) fs::remove_all(e);
    for (const Step* step : {&c.first, &c.second}) {
      SCOPED_TRACE(step == &c.first ? "first run" : "second run");
      std::string bytes = sample;
      for (const auto& [line, changed] : step->change) {
        ASSERT_TRUE(Has(bytes, line)) << line;
        bytes.replace(bytes.find(line), line.size(), changed);
      }
      testutil::WriteBytes(work_ / "plan.dat", bytes);
      fs::remove_all(work_ / "Error.log");
      if (step->errorLogFolder) fs::create_directory(work_ / "Error.log");
      const ProgramRun run =
          Run({QStringLiteral("/u=n"), QStringLiteral("plan")}, {}, step->faults);
      EXPECT_EQ(run.exitCode, step->exitCode) << run.out << run.err;
      for (const char* file : step->left) EXPECT_TRUE(Exists(file)) << file;
      for (const char* file : step->gone) EXPECT_FALSE(Exists(file)) << file;
    }
  }
}

}  // namespace
