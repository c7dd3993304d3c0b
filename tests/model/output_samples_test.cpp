// The sample jobs under tests/model/samples run through the model library into their output
// sets and progress files, which must equal the reviewed files beside them.
//
// MARBO_UPDATE_SAMPLES=1 writes the files of the in-process runs over the reviewed ones instead;
// review every change by hand before committing it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/rtl/datetime.h"
#include "base/rtl/textfile.h"
#include "model/abi/dzm_api.h"
#include "model_test_util.h"
#include "output_sample_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";
const std::string kLibrary = std::string(MARBO_BIN_DIR) + "/dzm.so";
// The day the in-process runs take as today.
constexpr int kJaar = 2011, kMaand = 6, kDag = 17;
const char* const kDatum = "17-06-11";

struct Sample {
  const char* name;
  bool keeps;  // the run keeps an output set
};
const Sample kSampleJobs[] = {
    {"starter_economie", true}, {"starter_voeding", true}, {"nuka_capaciteit", true},
    {"nuka_voerschema", true},  {"nuka_rantsoen", true},   {"eindgewicht_onhaalbaar", false},
};

struct Text {
  std::string value;
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

bool Updating() {
  const char* u = std::getenv("MARBO_UPDATE_SAMPLES");
  return u && *u && std::string(u) != "0";
}

class SampleTest : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::copy_file(fs::path(MARBO_BIN_DIR) / "dzm.DSS", home_ / "dzm.DSS",
                  fs::copy_options::overwrite_existing);
  }

  // Copies the sample's job into the work folder and runs it; the result string.
  std::string Run(const Sample& s, dzm_RunRekenProc_fn run) {
    const fs::path job = work_ / (std::string(s.name) + ".job");
    fs::copy_file(kSamples / (std::string(s.name) + ".job"), job,
                  fs::copy_options::overwrite_existing);
    Text result{"vooraf"};
    run(nullptr, job.c_str(), 1, &result.c);
    return result.value;
  }

  std::string Out(const Sample& s, const char* ext) {
    return testutil::ReadBytes(work_ / (std::string(s.name) + ext));
  }

  // The files a run leaves, each compared with (or, when updating, written as) its reviewed
  // file; DATUM of a run outside the in-process clock is today's date.
  void CheckFiles(const Sample& s, const std::string& result, bool update,
                  const std::string& datum) {
    const std::string qdm = (work_ / (std::string(s.name) + ".qdm")).string();
    const char* progress = s.keeps ? ".log" : ".err";
    EXPECT_EQ(result, s.keeps ? qdm : "") << s.name;
    EXPECT_EQ(fs::exists(qdm), s.keeps) << s.name;
    EXPECT_FALSE(fs::exists(work_ / (std::string(s.name) + (s.keeps ? ".err" : ".log"))));
    std::vector<std::pair<std::string, std::string>> files = {{progress, Out(s, progress)}};
    if (s.keeps) {
      std::string set = Out(s, ".qdm");
      const std::string line = "DATUM\t" + datum + "\r\n";
      const size_t at = set.find(line);
      EXPECT_NE(at, std::string::npos) << s.name;
      if (at != std::string::npos)
        set.replace(at, line.size(), "DATUM\t" + std::string(kDatum) + "\r\n");
      files.emplace_back(".qdm", set);
    }
    for (const auto& [ext, bytes] : files) {
      const fs::path reviewed = kSamples / (std::string(s.name) + ext);
      if (update) {
        testutil::WriteBytes(reviewed, bytes);
        continue;
      }
      EXPECT_EQ(bytes, testutil::ReadBytes(reviewed)) << s.name << ext;
    }
  }
};

// In-process, with the clock fixed, so that DATUM is the reviewed one.
TEST_F(SampleTest, InProcessRunsGiveTheReviewedFiles) {
  rtl::SetClock([] { return rtl::EncodeDate(kJaar, kMaand, kDag) + 0.5; });
  for (const Sample& s : kSampleJobs) {
    const std::string result = Run(s, &RunRekenProc);
    CheckFiles(s, result, Updating(), kDatum);
  }
  rtl::ResetClock();
}

// As the host runs them: the library loaded with dlopen, its own clock the system's.
TEST_F(SampleTest, LoadedLibraryGivesTheReviewedFiles) {
  if (Updating()) GTEST_SKIP() << "updating the reviewed files";
  static void* handle = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto run = reinterpret_cast<dzm_RunRekenProc_fn>(dlsym(handle, "RunRekenProc"));
  ASSERT_NE(run, nullptr);
  for (const Sample& s : kSampleJobs) {
    const std::string before = rtl::FormatDateTime("dd-mm-yy", rtl::Date());
    const std::string result = Run(s, run);
    const std::string after = rtl::FormatDateTime("dd-mm-yy", rtl::Date());
    // A run across midnight may carry either day.
    const std::string set = Out(s, ".qdm");
    const std::string datum =
        set.find("DATUM\t" + before + "\r\n") != std::string::npos ? before : after;
    CheckFiles(s, result, false, datum);
  }
}

}  // namespace
