// "Invoer" of the main window with this build's own components on the shipped program folder:
// the input window closed by close-and-calculate, the job through dzm.so and the report window on
// the first output set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>

#include "fake_components.h"
#include "host/marbomnf.h"
#include "host_test_util.h"
#include "input/ui/lx_frm_vimano.h"

using input::TlxFrmVimano;

namespace host {
namespace {

namespace fs = std::filesystem;

// Each test works in two temporary folders: home_ stands for the program folder and work_ holds
// the input sets and what is made from them.
class MainRoadWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body, so an incomplete build does not count as a
    // failure.
    if (!fs::exists(kBin / "dzm.wgx") || !fs::exists(kBin / "dzm.so"))
      GTEST_SKIP() << "the program folder is not built whole";
  }
  // The shipped program folder, its settings a copy (the components write theirs on closing).
  void Home(bool keepJobs) {
    // Links instead of copies keep this quick, but marbo.ini must not be a link, or the settings
    // written on closing would end up in the shared folder. Names already present are passed over,
    // because a test may call Home twice and create_symlink throws on an existing name.
    for (const fs::directory_entry& e : fs::directory_iterator(kBin))
      if (e.path().filename() != "marbo.ini" && !fs::exists(home_.path() / e.path().filename()))
        fs::create_symlink(e.path(), home_.path() / e.path().filename());
    // Read afresh from the shipped folder on each call, so a second round does not inherit
    // settings saved by the first.
    std::string ini = testutil::ReadBytes(kBin / "marbo.ini");
    const std::string key = "OpslaanRekenset=0";
    ASSERT_NE(ini.find(key), std::string::npos);
    if (keepJobs) ini.replace(ini.find(key), key.size(), "OpslaanRekenset=1");
    testutil::WriteBytes(home_.path() / "marbo.ini", ini);
  }
  std::string Sample(const std::string& name, const std::string& as) {
    fs::copy_file(kBin / "voorbeelden" / (name + ".dat"), work_ / (as + ".dat"),
                  fs::copy_options::overwrite_existing);
    return work_.Dir() + as + ".dat";
  }
  // Clicks "Invoer"; once the input window shows, `act` runs in it.
  void Invoer(TFrmMarbomain& frm, const std::function<void(TlxFrmVimano&)>& act) {
    // The timer has to run before the click: click() returns only after the button's handler is
    // done, so the window can be reached only from the event loop that runs inside that call.
    QTimer timer;
    timer.setInterval(5);
    bool done = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<TlxFrmVimano*>(w); v && v->isVisible() && !done) {
          // Set before `act` runs, since `act` may process events itself and another tick must not
          // start it again.
          done = true;
          timer.stop();
          act(*v);
        }
    });
    timer.start();
    frm.findChild<QPushButton*>(QStringLiteral("BtnInvoer"))->click();
    EXPECT_TRUE(done) << "the input window did not show";
  }
  const fs::path kBin = MARBO_BIN_DIR;
  hosttest::ProgramHome home_;
  testutil::TempDir work_;
};

TEST_F(MainRoadWindow, CloseAndCalculateCalculatesAndShowsTheReport) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "jobs kept" : "jobs deleted");
    Home(keep);
    // Another name in each round, so files left by the first cannot satisfy the checks of the
    // second.
    const std::string set = Sample("starter_economie", keep ? "plan_b" : "plan_a");
    // Takes off the four characters of ".dat"; the output and job files are expected beside the
    // set under the same stem.
    const std::string stem = set.substr(0, set.size() - 4);
    TFrmMarbomain frm(TStartOptions{{}, "marbo"});
    // Both rounds share one message service, so only the growth of its list says something about
    // this round.
    const std::size_t windows = home_.Messages().WindowRecords().size();
    Invoer(frm, [&](TlxFrmVimano& w) {
      w.OpenInvoerSet(set, false);
      w.MitSluitenenrekenenClick();
    });
    EXPECT_TRUE(fs::exists(stem + ".qdm"));
    EXPECT_EQ(fs::exists(stem + ".job"), keep);
    EXPECT_EQ(hosttest::Lines(frm.UitvoerSets()), std::vector<std::string>{stem + ".qdm"});
    // The report window ran modally on the output set.
    ASSERT_EQ(home_.Messages().WindowRecords().size(), windows + 1);
    EXPECT_EQ(home_.Messages().WindowRecords().back().text, "Rapport");
    EXPECT_FALSE(frm.Busy());
  }
}

TEST_F(MainRoadWindow, AFailingJobNamesTheErrorLog) {
  Home(false);
  std::string set = testutil::ReadBytes(Sample("starter_voeding", "onhaalbaar"));
  const std::string from = "MESTALG\t4.2\t400\t";
  // Without this check a changed sample would make replace throw on npos instead of giving a clear
  // failure.
  ASSERT_NE(set.find(from), std::string::npos);
  set.replace(set.find(from), from.size(), "MESTALG\t4.2\t700\t");
  testutil::WriteBytes(work_ / "onhaalbaar.dat", set);
  TFrmMarbomain frm(TStartOptions{{}, "marbo"});
  const std::size_t windows = home_.Messages().WindowRecords().size();
  Invoer(frm, [&](TlxFrmVimano& w) {
    w.OpenInvoerSet(work_.Dir() + "onhaalbaar.dat", false);
    w.MitSluitenenrekenenClick();
  });
  // Only the log may remain in the work folder: the job's own error file and the job itself have
  // to be gone.
  EXPECT_TRUE(fs::exists(work_ / "Error.log"));
  EXPECT_FALSE(fs::exists(work_ / "onhaalbaar.err"));
  EXPECT_FALSE(fs::exists(work_ / "onhaalbaar.job"));
  const std::vector<std::string> shown = home_.Shown();
  ASSERT_FALSE(shown.empty());
  // Only the last box is compared, as others may have been shown before it.
  EXPECT_EQ(shown.back(),
            "Er zijn fouten opgetreden; Zie foutmelding in " + work_.Dir() + "Error.log");
  EXPECT_EQ(home_.Messages().WindowRecords().size(), windows);  // no report
}

}  // namespace
}  // namespace host
