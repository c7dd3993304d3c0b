// The main window's runs with scripted components: the command-line batch, the job loop, the
// error log, the interactive commands and their dialogs. The model is dzm.so on the sample
// jobs, or a scripted model library where a test needs what dzm.so does not do.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "fake_components.h"
#include "host/marbomnf.h"
#include "host_test_util.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using hosttest::FakeInput;
using hosttest::FakeReport;
using testutil::ReadBytes;
using testutil::WriteBytes;

// The sample jobs stay in the source tree; tests work on copies in the work folder, because a run
// writes its files beside the input set.
const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";

// Compares whole lines, so a message that has the wanted text as a mere part does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Shared ground for the run tests: a program folder, a work folder, and a main window whose input
// and report components are fakes. A test calls Settings first, since the window reads them while
// it is made, then Start or Batch. Scripted behaviour goes in between Start and the command that
// runs it. The fakes belong to the window, so input_ and report_ may be used just as long as that
// window lives.
class Runs : public ::testing::Test {
 protected:
  // The settings with the model library (dzm.so in the program folder unless named).
  void Settings(const std::string& dll = "dzm.so", bool keepJobs = false) {
    // keepJobs decides whether the job files made for a run stay behind: "1" keeps them, "0" has
    // them deleted afterwards.
    home_.WriteSettings("[Gebruik]\nOpslaanRekenset=" + std::string(keepJobs ? "1" : "0") +
                        "\n[ProgGegevens]\nDLL=" + dll + "\n");
    // Tests call Settings more than once on the same folder, and creating a link that already
    // exists throws, so the links are made the first time only. Another library name gets no links
    // at all.
    if (dll == "dzm.so" && !fs::exists(home_.path() / "dzm.so")) {
      home_.LinkModel();
      // The model's output definitions.
      fs::create_symlink(MARBO_BIN_DIR "/dzm.DSS", home_.path() / "dzm.DSS");
    }
  }
  // Makes a window but runs nothing, so that a test can still script the fakes. With fakeInput
  // false no input factory is given, the window uses its own component, and input_ keeps pointing
  // at the fake of an earlier window, if there was one.
  std::unique_ptr<TFrmMarbomain> Start(std::vector<std::string> params = {},
                                       bool fakeInput = true) {
    TStartOptions options{std::move(params), "marbo"};
    if (fakeInput) {
      options.MakeInput = [this](QWidget&) {
        auto input = std::make_unique<FakeInput>();
        // The plain pointer is taken before ownership passes to the window. Tests use input_ and
        // report_ straight after Start, so both factories have to run while the window is being
        // made.
        input_ = input.get();
        return input;
      };
    }
    options.MakeReport = [this](QWidget&) {
      auto report = std::make_unique<FakeReport>();
      // Copied at the moment the report component is made: a change to askLayoutSets_ has an
      // effect on the next window, not on one that exists.
      report->AskLayoutSets = askLayoutSets_;
      report_ = report.get();
      return report;
    };
    // Lines of successive windows pile up in out_; a test that compares the whole output of a
    // later run clears it first.
    options.BatchLines = [this](const std::string& line) { out_.push_back(line); };
    return std::make_unique<TFrmMarbomain>(std::move(options));
  }
  // The command-line batch of a new main window, which stays until the next one.
  int Batch(std::vector<std::string> params) {
    // The old window goes before the new one is made; the assignment alone would let the two exist
    // side by side for a while. The window is kept in frm_ so that input_ and report_ can be
    // inspected after the batch.
    frm_.reset();
    frm_ = Start(std::move(params));
    return frm_->RunCommandLineBatch();
  }
  // A sample job as an input set of the work folder.
  std::string Sample(const std::string& sample, const std::string& name) {
    // Overwriting lets a loop ask for the same name again and start each pass from an unchanged
    // sample.
    fs::copy_file(kSamples / (sample + ".job"), work_ / name, fs::copy_options::overwrite_existing);
    return W(name);
  }
  std::string W(const std::string& name) const { return work_.Dir() + name; }
  bool Exists(const std::string& name) const { return fs::exists(work_ / name); }
  template <class T>
  static T* Child(QObject& window, const char* name) {
    // A name that is not found is reported with EXPECT, as ASSERT returns without a value and
    // cannot be used in a function that returns one.
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // Members are destroyed in reverse order, so the window in frm_ is gone before the two folders
  // it works in are removed.
  hosttest::ProgramHome home_;
  testutil::TempDir work_;
  std::unique_ptr<TFrmMarbomain> frm_;
  bool askLayoutSets_ = true;  // the scripted model has no report choice
  FakeInput* input_ = nullptr;
  FakeReport* report_ = nullptr;
  std::vector<std::string> out_;
};

class RunsWithDzm : public Runs {
 protected:
  // A skip in SetUp also keeps the test body from running, so these tests drop out as skipped, not
  // as failed, in a build without dzm.so.
  void SetUp() override {
#ifndef HOST_DZM_SO
    GTEST_SKIP() << "the model library is not built";
#endif
  }
};

TEST_F(RunsWithDzm, BatchCalculatesASetAndWritesItsReport) {
  // The pass without kept jobs comes first: it ends with no Plan1.job in the folder, so the one
  // found after the second pass was made by that pass.
  for (bool keep : {false, true}) {
    Settings("dzm.so", keep);
    const std::string set = Sample("starter_economie", "Plan1.dat");
    out_.clear();
    EXPECT_EQ(Batch({"/u=j", set}), kExitOk) << keep;
    // Compared as a whole: first the input set as it was given, then the output set, and no other
    // line.
    EXPECT_EQ(out_, (std::vector<std::string>{set, W("Plan1.qdm")}));
    EXPECT_TRUE(Exists("Plan1.qdm") && Exists("Plan1.log") && Exists("Plan1.pdf"));
    EXPECT_EQ(Exists("Plan1.job"), keep);
    EXPECT_FALSE(Exists("Plan1.err") || Exists("Error.log"));
    // Byte for byte equal to the sample: the run works on a job file of its own and leaves the
    // user's input set alone.
    EXPECT_EQ(ReadBytes(set), ReadBytes(kSamples / "starter_economie.job"));
    // One element means the input component ran once; its value says that it was told this is an
    // unattended run.
    EXPECT_EQ(input_->AutoRunSeen, std::vector<bool>{true});
    EXPECT_EQ(input_->AutoInvoerSets().Count(), 0);  // cleared after the run
    // ASSERT, because the next line takes the first element.
    ASSERT_EQ(report_->Runs.size(), 1u);
    const FakeReport::Run& run = report_->Runs[0];
    EXPECT_EQ(run.modus, rmBekijken);
    EXPECT_TRUE(run.autoRun);
    EXPECT_TRUE(run.grafisch);
    EXPECT_EQ(run.dataSets, std::vector<std::string>{W("Plan1.qdm")});
    EXPECT_FALSE(run.layoutSets.empty());  // the model's report choice answered
  }
  EXPECT_TRUE(home_.Shown().empty());
}

TEST_F(RunsWithDzm, ReportOnlyWhenAskedAndTwoPlansMakeOnePdf) {
  Settings();
  const std::string a = Sample("starter_economie", "a.dat");
  const std::string b = Sample("starter_voeding", "b.dat");
  // The switch may stand after the sets, and the extra "/x" neither stops the batch nor counts as
  // a set. With "/u=n" the plan is calculated but the report component is not run.
  EXPECT_EQ(Batch({a, "/x", "/u=n"}), kExitOk);
  EXPECT_TRUE(report_->Runs.empty());
  EXPECT_FALSE(Exists("a.pdf"));

  // The switch is read in capitals too, and may come first. Two plans give one report run with
  // both output sets, and the PDF takes its name from the first: a.pdf and no b.pdf.
  EXPECT_EQ(Batch({"/U=J", a, b}), kExitOk);
  ASSERT_EQ(report_->Runs.size(), 1u);
  EXPECT_EQ(report_->Runs[0].dataSets, (std::vector<std::string>{W("a.qdm"), W("b.qdm")}));
  EXPECT_TRUE(Exists("a.pdf"));
  EXPECT_FALSE(Exists("b.pdf"));

  // Cleared so that the pointer used below can come from the new window only; the previous one
  // still lives in frm_. Start is used instead of Batch because FailPdf has to be set after the
  // fake exists and before the batch runs. The calculation itself succeeds, so the failed status
  // comes from the PDF.
  report_ = nullptr;
  auto frm = Start({"/u=j", a});
  report_->FailPdf = true;
  EXPECT_EQ(frm->RunCommandLineBatch(), kExitFailed);
}

// An alternative plan that could not be made fails the batch: the component's line names it,
// and the set's own plan and its report are still made.
TEST_F(RunsWithDzm, AnAlternativeThatCouldNotBeMadeFailsTheBatch) {
  Settings();
  const std::string set = Sample("starter_economie", "Plan1.dat");
  auto frm = Start({"/u=j", set});
  const std::string fout =
      "alternatief Kxx is niet gemaakt: De map is niet door het programma gemaakt";
  // Set between making the window and running the batch, as the fake does not exist earlier.
  input_->AltFouten = {fout};
  EXPECT_EQ(frm->RunCommandLineBatch(), kExitFailed);
  // The component's line is put between the set and its output set, with "Invoerset", the full
  // path and a colon before it. The output set in the list shows that the plan went on after the
  // failed alternative.
  EXPECT_EQ(out_,
            (std::vector<std::string>{set, "Invoerset " + set + ": " + fout, W("Plan1.qdm")}));
  EXPECT_TRUE(Exists("Plan1.qdm") && Exists("Plan1.pdf"));
}

TEST_F(RunsWithDzm, SetsThatCannotBeReadFailTheBatchAndTheRestRuns) {
  Settings();
  const std::string job = ReadBytes(kSamples / "starter_voeding.job");
  // All of the sample up to its end mark: readable content that just stops too early.
  const std::string cut = job.substr(0, job.find("*EOD"));
  // The length is given because the bytes hold a null, at which a plain C string would end. The
  // literal is split after \x7f because a, b and c are hexadecimal digits and would otherwise be
  // read as part of that escape.
  const std::string noise(
      "\x9c\x01\xff\x00\x7f"
      "abc\t\t\r",
      9);
  struct Case {
    const char* what;
    bool exists;
    std::string content;
  };
  const Case cases[] = {{"cut off", true, cut}, {"noise", true, noise}, {"missing", false, {}}};
  for (const Case& c : cases) {
    // Files of the previous case are removed first: "missing" needs bad.dat to be absent, and
    // good.pdf has to come from this case. Removing a file that is not there is no error.
    fs::remove(work_ / "bad.dat");
    fs::remove(work_ / "good.pdf");
    if (c.exists) WriteBytes(work_ / "bad.dat", c.content);
    const std::string good = Sample("starter_economie", "good.dat");
    out_.clear();
    // The good set goes first because the report depends on the first plan; with the bad one in
    // front there would be no PDF to check.
    EXPECT_EQ(Batch({"/u=j", good, W("bad.dat")}), kExitFailed) << c.what;
    // Cut off and noise get the same reason, since both lack the end mark; a file that is absent
    // gets its own.
    const std::string reason =
        c.exists ? " is niet volledig gelezen: het einde ontbreekt" : " bestaat niet";
    EXPECT_TRUE(Contains(out_, "Invoerset " + W("bad.dat") + reason)) << c.what;
    EXPECT_EQ(Exists("bad.dat"), c.exists) << c.what;
    if (c.exists) {
      // A set that could not be read is left exactly as it was found, and the check above makes
      // sure that a missing one is not created.
      EXPECT_EQ(ReadBytes(work_ / "bad.dat"), c.content) << c.what;
    }
    EXPECT_FALSE(Exists("bad.job") || Exists("bad.qdm")) << c.what;
    EXPECT_TRUE(Exists("good.qdm") && Exists("good.pdf")) << c.what;
  }
}

TEST_F(RunsWithDzm, SetTheModelCannotCalculateGoesToTheErrorLog) {
  Settings();
  const std::string set = Sample("eindgewicht_onhaalbaar", "onhaalbaar.dat");
  EXPECT_EQ(Batch({"/u=j", set}), kExitFailed);
  const std::string log = ReadBytes(work_ / "Error.log");
  EXPECT_NE(log.find("Eindgewicht nog niet bereikt in 500 dagen"), std::string::npos) << log;
  // An entry in the error log closes with its own line end and two empty lines, which keep it
  // apart from the next.
  EXPECT_TRUE(log.ends_with("kan niet verder doorgerekend worden\r\n\r\n\r\n")) << log;
  // The text of the job's error file has moved to Error.log, so the .err file is gone, and the job
  // file with it.
  EXPECT_FALSE(Exists("onhaalbaar.err") || Exists("onhaalbaar.qdm") || Exists("onhaalbaar.pdf"));
  EXPECT_FALSE(Exists("onhaalbaar.job"));
  EXPECT_TRUE(report_->Runs.empty());  // the first job has no output set: no report
  // The whole output in its order: the set, the reason, an empty line, the two summary lines that
  // lead to the log, and last why there is no report. The reason is one line, where the log holds
  // the model's longer text.
  EXPECT_EQ(out_, (std::vector<std::string>{
                      set,
                      "Invoerset " + set +
                          " is niet doorgerekend: Eindgewicht nog niet bereikt in 500 dagen",
                      "", "Er zijn fouten opgetreden in 1 of meerdere rekensets",
                      "Zie foutmelding in " + W("Error.log"),
                      "Rapport niet gemaakt: het eerste plan (" + set + ") is niet berekend"}));
}

TEST_F(RunsWithDzm, AProgressFileThatCannotBeWrittenIsNamedWithItsReason) {
  Settings();
  const std::string set = Sample("starter_economie", "Plan1.dat");
  // A folder in the place of the log file cannot be opened for writing whatever rights the user
  // has, so this also works when the tests run as root.
  fs::create_directory(work_ / "Plan1.log");
  EXPECT_EQ(Batch({"/u=j", set}), kExitFailed);
  EXPECT_TRUE(Contains(out_, "Kan bestand " + W("Plan1.log") + " niet schrijven: dit is een map"))
      << testing::PrintToString(out_);
  // The plan is calculated and reported all the same; its progress is in the error file.
  EXPECT_TRUE(Exists("Plan1.qdm"));
  EXPECT_EQ(report_->Runs.size(), 1u);
  // The progress text that could not go to Plan1.log is found in Plan1.err instead. That file
  // therefore stays, although the calculation went well.
  EXPECT_NE(ReadBytes(work_ / "Plan1.err").find("is goed gegaan"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(work_ / "Plan1.log"));
}

TEST_F(RunsWithDzm, NothingCanRun) {
  Settings();
  // A switch alone names no set. The message ends after its colon because there is no name to put
  // there, and the input component is not run.
  EXPECT_EQ(Batch({"/u=j"}), kExitNothing);
  EXPECT_EQ(out_, std::vector<std::string>{"Onbekende invoerfile: "});
  EXPECT_EQ(input_->Executions, 0);

  // This build's own input component, without its question program.
  const std::string set = Sample("starter_economie", "Plan1.dat");
  // This window stands beside the one in frm_, whose fake input_ still points to; nothing below
  // reads input_ until Batch has made a new one.
  auto frm = Start({set}, false);
  EXPECT_EQ(frm->RunCommandLineBatch(), kExitNothing);
  EXPECT_TRUE(
      Contains(home_.Shown(), "Bestand " + home_.path().string() + "/dzm.wgx niet gevonden"));
  EXPECT_FALSE(Exists("Plan1.job"));

  // Here the window and its fake input are made, yet the batch gives up before running the input:
  // first because the library cannot be found, then because there is no settings file at all.
  Settings("nothere.so");
  EXPECT_EQ(Batch({set}), kExitNothing);
  EXPECT_EQ(input_->Executions, 0);
  fs::remove(home_.path() / "marbo.ini");
  EXPECT_EQ(Batch({set}), kExitNothing);
  EXPECT_EQ(input_->Executions, 0);
}

TEST_F(RunsWithDzm, FolderNamedLikeTheSetSurvives) {
  Settings();
  const std::string set = Sample("starter_economie", "Plan1.dat");
  // The folder bears the set's name without extension, which is just what is given on the command
  // line. The batch has to take Plan1.dat for it, and may not clear away or write into the folder.
  fs::create_directory(work_ / "Plan1");
  WriteBytes(work_ / "Plan1" / "eigen.txt", "van de gebruiker");
  // The parameter "Plan1" is relative, so it can be found only with the work folder as the current
  // one.
  hosttest::CurrentFolder inWork(work_.path());
  EXPECT_EQ(Batch({"Plan1", "/u=j"}), kExitOk);
  EXPECT_EQ(ReadBytes(work_ / "Plan1" / "eigen.txt"), "van de gebruiker");
  EXPECT_TRUE(Exists("Plan1.qdm"));
}

TEST_F(RunsWithDzm, InvoerCalculatesTheJobAndShowsTheFirstOutputSet) {
  for (bool keep : {false, true}) {
    Settings("dzm.so", keep);
    auto frm = Start();
    // The script stands in for the user: it is called when the input component runs, and hands two
    // finished jobs to the window through Jobs().
    input_->Interactive = [this](FakeInput& input) {
      input.Jobs().Add(Sample("starter_economie", "Plan1.job"));
      input.Jobs().Add(Sample("starter_voeding", "Plan2.job"));
    };
    report_->AskChart = true;  // the chart button: no screen to show the charts on
    // click() returns after the handler has finished, so all results of the run can be checked
    // directly below.
    Child<QPushButton>(*frm, "BtnInvoer")->click();
    ASSERT_EQ(report_->Runs.size(), 1u);
    const FakeReport::Run& run = report_->Runs[0];
    EXPECT_EQ(run.modus, rmBekijken);
    EXPECT_FALSE(run.autoRun);
    // Both jobs are calculated, but the report that opens by itself gets the first output set
    // alone, unlike the command-line batch, which passes them all.
    EXPECT_EQ(run.dataSets, std::vector<std::string>{W("Plan1.qdm")});
    EXPECT_FALSE(run.layoutSets.empty());
    EXPECT_TRUE(Exists("Plan2.qdm"));
    EXPECT_EQ(Exists("Plan1.job") && Exists("Plan2.job"), keep);
    EXPECT_EQ(hosttest::Lines(frm->UitvoerSets()),
              (std::vector<std::string>{W("Plan1.qdm"), W("Plan2.qdm")}));
    // home_ outlives the windows and its messages add up: one after the first pass, two after the
    // second, which is one chart message a run.
    EXPECT_EQ(home_.Shown().size(), keep ? 2u : 1u);
    EXPECT_EQ(home_.Shown().back(),
              "Fout bij tonen van grafieken: er is geen beeldscherm beschikbaar");
    // A window that stayed busy would ignore the next run command.
    EXPECT_FALSE(frm->Busy());
  }
}

TEST_F(RunsWithDzm, InvoerWithAFailingJobNamesTheErrorLog) {
  Settings();
  struct Case {
    std::vector<std::string> samples;
    std::string message;
  };
  // The wording depends on the number of jobs, not on the number that failed: one job gets the
  // plain message, two jobs with one failure get "in 1 of meerdere rekensets".
  const Case cases[] = {
      {{"eindgewicht_onhaalbaar"}, "Er zijn fouten opgetreden; Zie foutmelding in "},
      {{"eindgewicht_onhaalbaar", "starter_economie"},
       "Er zijn fouten opgetreden in 1 of meerdere rekensets; Zie foutmelding in "},
  };
  for (const Case& c : cases) {
    fs::remove(work_ / "Error.log");
    auto frm = Start();
    input_->Interactive = [&](FakeInput& input) {
      for (std::size_t i = 0; i < c.samples.size(); ++i)
        input.Jobs().Add(Sample(c.samples[i], "p" + std::to_string(i) + ".job"));
    };
    // Messages of the earlier case are still in the records, so the new ones are counted from
    // here: a single message for the whole run.
    const std::size_t before = home_.Messages().Records().size();
    Child<QAction>(*frm, "MitInvoer")->trigger();
    ASSERT_EQ(home_.Messages().Records().size(), before + 1);
    EXPECT_EQ(home_.Messages().Records().back().request.text, c.message + W("Error.log"));
    EXPECT_TRUE(Exists("Error.log"));
    EXPECT_FALSE(Exists("p0.err"));
    // A report only on an output set.
    EXPECT_EQ(report_->Runs.size(), c.samples.size() - 1);
  }
}

// These tests need no dzm.so and so are not skipped with the others. The lines in a set tell the
// scripted model what to do, such as failing with a text, failing silently or letting events
// through; a set without such lines succeeds and gives a .tst output set.
class RunsWithScript : public Runs {
 protected:
  void SetUp() override {
    Settings(HOST_SCRIPT_MODEL);
    askLayoutSets_ = false;
  }
  // Each line in "lines" brings its own line end. The end mark is added here, since a set without
  // it is refused as incomplete: "fout Kapot\r\n" becomes "fout Kapot\r\n*EOD\r\n".
  std::string Set(const std::string& name, const std::string& lines) {
    WriteBytes(work_ / name, lines + "*EOD\r\n");
    return W(name);
  }
};

TEST_F(RunsWithScript, FailedJobsGoToTheErrorLogAndTheLoopGoesOn) {
  // Three outcomes in one batch: a failure that leaves no message, a failure with a text, and a
  // success at the end that shows the loop went on.
  const std::string a = Set("a.dat", "stil\r\n");
  const std::string b = Set("b.dat", "fout Kapot\r\n");
  const std::string c = Set("c.dat", "");
  EXPECT_EQ(Batch({"/u=j", a, b, c}), kExitFailed);
  // A failure without a text still gets an entry, built from the names of its job file and of the
  // error file that is absent. Both entries end with the same empty lines and stand in job order.
  EXPECT_EQ(ReadBytes(work_ / "Error.log"), "Rekenset " + W("a.job") +
                                                " is niet doorgerekend; er is geen foutmelding " +
                                                W("a.err") + "\r\n\r\n\r\nKapot\r\n\r\n\r\n");
  EXPECT_FALSE(Exists("b.err"));
  EXPECT_TRUE(Exists("c.tst"));
  EXPECT_TRUE(Contains(out_, W("c.tst")));
  EXPECT_TRUE(report_->Runs.empty());  // the first job failed

  // A log that cannot be saved keeps the error files.
  fs::remove(work_ / "Error.log");
  // With a folder in its place the log cannot be written. The error file is then the one place
  // that still holds the model's text, so it must not be deleted.
  fs::create_directory(work_ / "Error.log");
  EXPECT_EQ(Batch({b}), kExitFailed);
  EXPECT_TRUE(Exists("b.err"));
  EXPECT_FALSE(home_.Shown().empty());
}

TEST_F(RunsWithScript, EveryReportThatIsNotWholeIsSaid) {
  askLayoutSets_ = true;  // the scripted model's report choice
  // One batch and what it must say. A set is written as a name, or as a name and a model command
  // with a colon between them.
  struct Case {
    const char* what;
    std::vector<std::string> sets;  // name, content before "*EOD"
    int status;
    std::vector<std::string> lines;  // on the output, after the sets' own
    size_t reports;
  };
  const std::string maxLine = ": niet in het rapport, dat ten hoogste 4 plannen bevat";
  // The limit is four plans. With five, e.tst gets a line; with six, e.tst and f.tst each get one.
  // The report on the first four is still made, so "reports" is 1, but the status is failed
  // because the report is not whole.
  const Case cases[] = {
      {"four plans", {"a", "b", "c", "d"}, kExitOk, {}, 1},
      {"five plans",
       {"a", "b", "c", "d", "e"},
       kExitFailed,
       {"Rapport onvolledig: " + W("e.tst") + maxLine},
       1},
      {"six plans",
       {"a", "b", "c", "d", "e", "f"},
       kExitFailed,
       {"Rapport onvolledig: " + W("e.tst") + maxLine,
        "Rapport onvolledig: " + W("f.tst") + maxLine},
       1},
      {"a plan not rewritten",
       {"a", "b:planfout"},
       kExitFailed,
       {"Rapport onvolledig: " + W("b.tst") + ": de planeigenschappen zijn niet geschreven"},
       1},
      {"the first plan not calculated",
       {"a:stil", "b"},
       kExitFailed,
       {"Rapport niet gemaakt: het eerste plan (" + W("a.dat") + ") is niet berekend"},
       0},
      {"no plan",
       {"a:stil"},
       kExitFailed,
       {"Rapport niet gemaakt: het eerste plan (" + W("a.dat") + ") is niet berekend"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> params = {"/u=j"};
    for (const std::string& set : c.sets) {
      // "b:planfout" gives the file b.dat with the line "planfout". Without a colon find returns
      // npos, substr then takes the whole name, and the set gets no command.
      const size_t colon = set.find(':');
      const std::string name = set.substr(0, colon) + ".dat";
      params.push_back(Set(name, colon == std::string::npos ? "" : set.substr(colon + 1) + "\r\n"));
    }
    out_.clear();
    EXPECT_EQ(Batch(params), c.status);
    std::vector<std::string> report;
    // Keeps the lines about the report and drops those about sets and errors. The comparison that
    // follows is exact, so an extra line or another order fails too.
    for (const std::string& line : out_)
      if (line.starts_with("Rapport ")) report.push_back(line);
    EXPECT_EQ(report, c.lines);
    EXPECT_EQ(report_->Runs.size(), c.reports);
    // The plan not rewritten reaches the report with its number in this report.
    if (std::string(c.what) == "a plan not rewritten") {
      EXPECT_EQ(
          report_->KeuzeOnvolledig,
          std::vector<std::string>{W("b.tst") + ": de planeigenschappen zijn niet geschreven"});
      // One list for each plan in the report: nothing for a, which was written properly, and for b
      // the set name with its place, 2.
      EXPECT_EQ(report_->PlanAanvullingen,
                (std::vector<std::vector<std::string>>{{}, {"NAAMSET\tSET2"}}));
    }
  }
}

TEST_F(RunsWithScript, BatchFlagAsEachCommandSetsIt) {
  for (int jobs : {1, 2}) {
    auto frm = Start();
    input_->Interactive = [&](FakeInput& input) {
      for (int i = 0; i < jobs; ++i) {
        // The names differ between the passes: i10 for one job, i20 and i21 for two. The .runs
        // files of one pass are thus not mistaken for those of the other.
        const std::string name = "i" + std::to_string(jobs) + std::to_string(i);
        WriteBytes(work_ / (name + ".job"), "*EOD\r\n");
        input.Jobs().Add(W(name + ".job"));
      }
    };
    Child<QPushButton>(*frm, "BtnInvoer")->click();
    // Interactive input sets the flag when there is more than one job. The command-line batch at
    // the end sets it even for a single set.
    const std::string flag = jobs > 1 ? "1\n" : "0\n";
    for (int i = 0; i < jobs; ++i)
      EXPECT_EQ(ReadBytes(work_ / ("i" + std::to_string(jobs) + std::to_string(i) + ".runs")),
                flag);
  }
  EXPECT_EQ(Batch({Set("c.dat", "")}), kExitOk);
  EXPECT_EQ(ReadBytes(work_ / "c.runs"), "1\n");
}

TEST_F(RunsWithScript, AnotherPassWhileTheModelAsks) {
  // Replaces the library that SetUp named with the scripted one that can ask for another pass;
  // this works because no window has been made yet.
  Settings(HOST_SCRIPT_MODEL_OVAR);
  const std::string a = Set("a.dat", "");
  const std::string b = Set("b.dat", "");
  struct Case {
    std::string answers;
    int passes;
    int status;
  };
  // With "001" the third pass is the last, so the batch ends well after 3. With "0" no pass ever
  // gets a 1, and the batch stops itself at 100 with a failed status.
  for (const Case& c : {Case{"001", 3, kExitOk}, Case{"0", 100, kExitFailed}}) {
    WriteBytes(work_ / "b.dat.ovar", c.answers);
    // The log grows by two bytes a pass, so it has to start empty: 3 passes give 6 bytes and 100
    // give 200. More than that would mean the model was asked more than once a pass.
    fs::remove(work_ / "b.dat.ovarlog");
    out_.clear();
    EXPECT_EQ(Batch({a, b}), c.status) << c.answers;
    EXPECT_EQ(input_->Executions, c.passes) << c.answers;
    // The last input set is asked, once a pass.
    EXPECT_EQ(ReadBytes(work_ / "b.dat.ovarlog").size(), 2u * c.passes) << c.answers;
    EXPECT_EQ(
        Contains(out_, "Gestopt na 100 rondes: de veebezetting van " + b + " is niet bepaald"),
        c.passes == 100);
  }
  // A pass that makes no job ends the batch.
  EXPECT_EQ(Batch({W("x.dat")}), kExitFailed);
  EXPECT_EQ(input_->Executions, 1);
}

TEST_F(RunsWithScript, RunThatRaisedStillDeletesItsJobs) {
  auto frm = Start();
  // The component is told to fail and also to leave a job on disk, so the clean-up after the
  // failure has something to delete.
  input_->Fail = true;
  input_->Interactive = [this](FakeInput& input) {
    WriteBytes(work_ / "i.job", "*EOD\r\n");
    input.Jobs().Add(W("i.job"));
  };
  Child<QPushButton>(*frm, "BtnInvoer")->click();
  EXPECT_EQ(home_.Shown(), std::vector<std::string>{"Invoer mislukt"});
  EXPECT_FALSE(Exists("i.job") || Exists("i.tst"));
  EXPECT_FALSE(frm->Busy());

  // In the command-line batch nothing was calculated: nothing could run.
  const std::string set = Set("c.dat", "");
  // The new window has a fake of its own and input_ now points to that one, so the failure has to
  // be set again.
  frm_ = Start({set});
  input_->Fail = true;
  EXPECT_EQ(frm_->RunCommandLineBatch(), kExitNothing);
  EXPECT_FALSE(Exists("c.job") || Exists("c.tst"));
  // The list of sets is emptied after a failure as well, so a later run does not take them up
  // again.
  EXPECT_EQ(input_->AutoInvoerSets().Count(), 0);
}

TEST_F(RunsWithScript, RunCommandsDuringAJobLoopDoNothing) {
  auto frm = Start();
  // The three ways to start work: input, report and interactive batch. Each has to be ignored
  // while jobs are running.
  auto clickAll = [&frm] {
    Child<QPushButton>(*frm, "BtnInvoer")->click();
    Child<QPushButton>(*frm, "BtnUitvoer")->click();
    Child<QAction>(*frm, "MitStarten")->trigger();
  };
  input_->Interactive = [&](FakeInput& input) {
    WriteBytes(work_ / "e.job", "events\r\n*EOD\r\n");
    input.Jobs().Add(W("e.job"));
    // A timer of zero fires as soon as events are handled. The "events" job lets that happen in
    // the middle of the calculation, so the clicks arrive while the window is busy. With the
    // window as context, the call lapses if the window is gone.
    QTimer::singleShot(0, frm.get(), clickAll);  // runs while the model lets events through
  };
  Child<QPushButton>(*frm, "BtnInvoer")->click();
  EXPECT_EQ(input_->Executions, 1);
  EXPECT_EQ(report_->Runs.size(), 1u);  // the run's own report only
  // No dialog window was opened, so the batch command stopped before its first question.
  EXPECT_TRUE(home_.Messages().WindowRecords().empty());
  EXPECT_TRUE(Exists("e.tst"));
  EXPECT_FALSE(Exists("e.job"));

  // "Invoer" during the job loop of the interactive batch.
  fs::create_directory(work_ / "map");
  WriteBytes(work_ / "map" / "s.dat", "events\r\n*EOD\r\n");
  frm->WijzigDirDialog().SetDirectory(W("map"));
  // Set before the batch starts, as trigger() returns only when the batch is over.
  QTimer::singleShot(0, frm.get(), [&frm] { Child<QPushButton>(*frm, "BtnInvoer")->click(); });
  Child<QAction>(*frm, "MitStarten")->trigger();
  // The first run and this batch make 2; a third would mean that the click got through.
  EXPECT_EQ(input_->Executions, 2);
  EXPECT_TRUE(Exists("map/s.tst"));
  EXPECT_EQ(home_.Messages().WindowRecords().size(), 2u);  // the batch's own two dialogs
}

TEST_F(RunsWithScript, InteractiveBatchOverAFolderFillsTheListAndTheLog) {
  auto frm = Start();
  // First the log file: before a batch has run there is nothing to save, which is said; the
  // name is kept for the batch.
  home_.Messages().QueueAnswer(rtl::mrOk);
  frm->DlgOpslaanLogBestand().FileName = W("batch.log");
  Child<QAction>(*frm, "MitOpslaanlogbestand")->trigger();
  EXPECT_EQ(frm->LogBestand(), W("batch.log"));
  EXPECT_FALSE(Exists("batch.log"));
  EXPECT_EQ(home_.Messages().Records().back().request.text,
            "Er is nog geen batch gedraaid, dus er is geen log om op te slaan. Het log van de "
            "volgende batch wordt opgeslagen in " +
                W("batch.log"));

  fs::create_directory(work_ / "map");
  const std::string map = W("map/");
  WriteBytes(work_ / "map" / "a.dat", "*EOD\r\n");
  // An extension in capitals counts as an input set, c.txt does not. The expected order ignores
  // case: by byte value "B.DAT" would come before "a.dat".
  WriteBytes(work_ / "map" / "B.DAT", "fout Stuk\r\n*EOD\r\n");
  WriteBytes(work_ / "map" / "c.txt", "*EOD\r\n");
  frm->WijzigDirDialog().SetDirectory(W("map"));
  EXPECT_EQ(frm->WijzigDirDialog().FileNames(), (std::vector<std::string>{"a.dat", "B.DAT"}));
  // One answer for each dialog on the way: the choice between folder and files, then the folder
  // itself.
  home_.Messages().QueueAnswers({rtl::mrOk, rtl::mrOk});
  Child<QAction>(*frm, "MitStarten")->trigger();
  // All input sets come first, then the failures and output sets, and the summary last. The list
  // box therefore reads the same way as the output of the command-line batch.
  const std::vector<std::string> lines{map + "a.dat",
                                       map + "B.DAT",
                                       "Invoerset " + map + "B.DAT is niet doorgerekend: Stuk",
                                       map + "a.tst",
                                       "",
                                       "Er zijn fouten opgetreden in 1 of meerdere rekensets",
                                       "Zie foutmelding in " + map + "Error.log"};
  EXPECT_EQ(frm->ListBoxLines(), lines);
  // Shown, the list box has a row for each line.
  frm->show();
  auto* list = Child<QListWidget>(*frm, "ListBox1");
  ASSERT_EQ(list->count(), static_cast<int>(lines.size()));
  for (int i = 0; i < list->count(); ++i)
    EXPECT_EQ(list->item(i)->text().toStdString(), lines[static_cast<size_t>(i)]);
  // The input component is not told that this is an unattended run, where the command-line batch
  // does tell it.
  EXPECT_EQ(input_->AutoRunSeen, std::vector<bool>{false});
  std::string log;
  // The log file holds the lines of the list box, each with CR LF after it, the empty one too.
  for (const std::string& line : lines) log += line + "\r\n";
  EXPECT_EQ(ReadBytes(work_ / "batch.log"), log);
  EXPECT_EQ(ReadBytes(work_ / "map" / "Error.log"), "Stuk\r\n\r\n\r\n");
  EXPECT_FALSE(Exists("map/a.job") || Exists("map/B.job") || Exists("map/B.err"));
  EXPECT_TRUE(report_->Runs.empty());
  EXPECT_TRUE(out_.empty());  // the list box only

  // "Rapportage" and "Invoer" clear the list box; the batch's log can still be saved.
  Child<QAction>(*frm, "MitRapportage")->trigger();
  // The batch itself made no report, so this one comes from the command just given.
  EXPECT_EQ(report_->Runs.size(), 1u);
  EXPECT_TRUE(frm->ListBoxLines().empty());
  Child<QAction>(*frm, "MitInvoer")->trigger();
  home_.Messages().QueueAnswer(rtl::mrOk);
  frm->DlgOpslaanLogBestand().FileName = W("later.log");
  Child<QAction>(*frm, "MitOpslaanlogbestand")->trigger();
  // Equal to the batch's log although the list box is empty by now: the log is kept apart from
  // what the list shows.
  EXPECT_EQ(ReadBytes(work_ / "later.log"), log);

  // The other choice: files from the open dialog.
  frm->SelectDatDialog().SetItemIndex(1);
  frm->DlgBatchStarten().Files = {map + "a.dat"};
  home_.Messages().QueueAnswers({rtl::mrOk, rtl::mrOk});
  Child<QAction>(*frm, "MitStarten")->trigger();
  // An exact match, so the lines of the first batch are gone and not added to.
  EXPECT_EQ(frm->ListBoxLines(), (std::vector<std::string>{map + "a.dat", map + "a.tst"}));
}

TEST_F(RunsWithScript, InteractiveBatchTakesTheSetsSavedSinceTheStart) {
  auto frm = Start();
  fs::create_directory(work_ / "map");
  const std::string map = W("map/");
  WriteBytes(work_ / "map" / "a.dat", "*EOD\r\n");
  // The dialog has looked at the folder here, while it holds a.dat alone. The batch has to look
  // again when it starts, or plan.dat would be missed.
  frm->WijzigDirDialog().SetDirectory(W("map"));
  // Saved after the main window was made, before the batch.
  WriteBytes(work_ / "map" / "plan.dat", "*EOD\r\n");
  home_.Messages().QueueAnswers({rtl::mrOk, rtl::mrOk});
  Child<QAction>(*frm, "MitStarten")->trigger();
  EXPECT_EQ(frm->ListBoxLines(), (std::vector<std::string>{map + "a.dat", map + "plan.dat",
                                                           map + "a.tst", map + "plan.tst"}));
}

// "Batch" > "Starten...": a folder highlighted in the folder dialog is the folder that runs; the
// sets of the folder that was open stay as they were.
TEST_F(RunsWithScript, InteractiveBatchRunsTheHighlightedFolder) {
  auto frm = Start();
  fs::create_directory(work_ / "map");
  WriteBytes(work_ / "ouder.dat", "*EOD\r\n");
  WriteBytes(work_ / "map" / "a.dat", "*EOD\r\n");
  TWijzigDirDialog& dialog = frm->WijzigDirDialog();
  dialog.SetDirectory(work_.Dir());
  QListWidget* folders = dialog.DirectoryLB;
  // The folder is merely made current, not opened: the dialog still shows the parent folder with
  // ouder.dat when OK is given.
  folders->setCurrentItem(folders->item(folders->count() - 1));  // "map", as a click does
  home_.Messages().QueueAnswers({rtl::mrOk, rtl::mrOk});
  Child<QAction>(*frm, "MitStarten")->trigger();
  EXPECT_EQ(frm->ListBoxLines(), (std::vector<std::string>{W("map/a.dat"), W("map/a.tst")}));
  EXPECT_EQ(input_->Executions, 1);
  EXPECT_FALSE(Exists("ouder.tst"));
}

TEST_F(RunsWithScript, CancelledBatchRunsAndWritesNothing) {
  auto frm = Start();
  home_.Messages().QueueAnswer(rtl::mrOk);
  frm->DlgOpslaanLogBestand().FileName = W("batch.log");
  Child<QAction>(*frm, "MitOpslaanlogbestand")->trigger();
  // Known content in the chosen log file shows whether a cancelled batch empties or rewrites it.
  WriteBytes(work_ / "batch.log", "oud\r\n");
  WriteBytes(work_ / "a.dat", "*EOD\r\n");
  frm->WijzigDirDialog().SetDirectory(work_.Dir());
  // Both choices are prepared so that a batch which did go on would find a.dat. Two choices with
  // two moments to cancel make four attempts, and the input component may not run in any of them.
  for (int item : {0, 1}) {
    frm->SelectDatDialog().SetItemIndex(item);
    frm->DlgBatchStarten().Files = {W("a.dat")};
    // Annuleren in the choice, then in the folder or file dialog.
    for (bool choose : {false, true}) {
      if (choose)
        home_.Messages().QueueAnswers({rtl::mrOk, rtl::mrCancel});
      else
        home_.Messages().QueueAnswer(rtl::mrCancel);
      Child<QAction>(*frm, "MitStarten")->trigger();
      EXPECT_EQ(input_->Executions, 0);
      EXPECT_EQ(ReadBytes(work_ / "batch.log"), "oud\r\n");
      EXPECT_TRUE(frm->ListBoxLines().empty());
      EXPECT_FALSE(Exists("a.job"));
    }
  }
}

TEST_F(RunsWithScript, LogFileIsRefusedInTheProgramFolder) {
  auto frm = Start();
  fs::create_directory_symlink(home_.path(), work_ / "link");
  // Three spellings of one folder: direct, through a symbolic link, and with "./" in it. Comparing
  // the names as text would miss the last two, so the folder has to be resolved.
  for (const std::string& name :
       {home_.Folder() + "batch.log", W("link/batch.log"), home_.Folder() + "./x.log"}) {
    // The first answer accepts the file name, the second closes the refusal, and the third cancels
    // the dialog that has come back.
    home_.Messages().QueueAnswers({rtl::mrOk, rtl::mrOk, rtl::mrCancel});
    frm->DlgOpslaanLogBestand().FileName = name;
    const std::size_t before = home_.Messages().Records().size();
    Child<QAction>(*frm, "MitOpslaanlogbestand")->trigger();
    ASSERT_EQ(home_.Messages().Records().size(), before + 1) << name;
    EXPECT_EQ(home_.Messages().Records().back().request.text,
              "Bestand mag niet in deze directory opgeslagen worden!");
    EXPECT_EQ(home_.Messages().PendingAnswers(), 0u);  // Annuleren ended it
    EXPECT_TRUE(frm->LogBestand().empty()) << name;
  }
  EXPECT_FALSE(fs::exists(home_.path() / "batch.log") || fs::exists(home_.path() / "x.log"));
}

}  // namespace
}  // namespace host
