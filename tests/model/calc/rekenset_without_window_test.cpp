// A calculation run in a program that has no window library at all: the run shows its progress
// through the view it is handed, and without one through a view that shows nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rtl/messages.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenset.h"
#include "model/calc/rekenvenster.h"
#include "support/test_util.h"

namespace {

// A view that keeps what the window was asked to show.
struct Recorded {
  int coupled = 0;
  std::vector<std::string> lines;
};

class RecordingView : public dzm::TRekenVensterWeergave {
 public:
  explicit RecordingView(Recorded& r) : r_(r) {}
  void Koppel(dzm::TFrmRekenVenster* venster) override {
    TRekenVensterWeergave::Koppel(venster);
    ++r_.coupled;
  }
  void RegelToegevoegd() override { r_.lines.push_back(venster_->LstVoortgang().back()); }

 private:
  Recorded& r_;
};

class HomeFolder {
 public:
  HomeFolder() {
    if (const char* h = std::getenv("MARBO_HOME")) old_ = h;
    setenv("MARBO_HOME", home_.path().c_str(), 1);
    testutil::WriteBytes(home_ / "marbo.ini", "[ProgGegevens]\r\nPROG=DZM\r\nAUTORUN=0\r\n");
  }
  ~HomeFolder() {
    if (old_)
      setenv("MARBO_HOME", old_->c_str(), 1);
    else
      unsetenv("MARBO_HOME");
  }

 private:
  testutil::TempDir home_;
  std::optional<std::string> old_;
};

TEST(RunWithoutWindow, ProgressGoesToTheHandedInViewOrNowhere) {
  const std::string expected =
      "Fout bij het inlezen van rekenset : set1.job\r\n\r\n"
      "Rekenset set1 kan niet verder doorgerekend worden\r\n";
  for (bool handedIn : {false, true}) {
    SCOPED_TRACE(handedIn ? "view handed in" : "no view");
    HomeFolder home;
    testutil::TempDir work;
    rtl::TScopedMessages scope(std::make_unique<rtl::TScriptedMessageService>());
    Recorded recorded;
    if (handedIn) dzm::ZetWeergaveMaker([&] { return std::make_unique<RecordingView>(recorded); });
    // A job without its end mark: the run reports it and stops.
    testutil::WriteBytes(work / "set1.job", "ALG\t7.1\tJA\r\nALG\t1\r\neinde\r\n*EOD\r\n");
    std::string out = "niet leeg";
    dzm::DoorrekenenRekenset(work.Dir() + "set1.job", true, out);
    dzm::ZetWeergaveMaker(nullptr);

    EXPECT_EQ(out, "");
    EXPECT_EQ(testutil::ReadBytes(work / "set1.err"), expected);
    EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);
    EXPECT_EQ(recorded.coupled, handedIn ? 1 : 0);
    if (handedIn) {
      const std::vector<std::string> shown = {"Fout bij het inlezen van rekenset : set1.job", "",
                                              "Rekenset set1 kan niet verder doorgerekend worden"};
      EXPECT_EQ(recorded.lines, shown);
    }
  }
}

}  // namespace
