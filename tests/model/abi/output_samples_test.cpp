// The sample jobs under tests/model/samples run through the model library into their output
// sets and progress files, which must equal the reviewed files beside them.
//
// MARBO_UPDATE_SAMPLES=1 writes the files of the in-process runs over the reviewed ones instead;
// review every change by hand before committing it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/rtl/datetime.h"
#include "base/rtl/textfile.h"
#include "model/abi/dzm_api.h"
#include "model/model_test_util.h"
#include "model/output_sample_util.h"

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

// A sample with some answers changed: page, question, new value.
struct Variant {
  const char* sample;
  const char* name;
  std::vector<std::vector<std::string>> answers;
  bool keeps;
  const char* errorLine;  // a line the progress file must hold, or nullptr
  std::function<void(const outputtest::OutputSet&)> check;
};

std::string ChangeAnswers(const std::string& job, const std::vector<std::vector<std::string>>& a) {
  std::string out;
  for (const std::string& line : outputtest::Lines(job)) {
    std::string l = line;
    for (const auto& answer : a)
      if (l.rfind(answer[0] + "\t" + answer[1] + "\t", 0) == 0)
        l = answer[0] + "\t" + answer[1] + "\t" + answer[2];
    out += l + "\r\n";
  }
  return out;
}

bool AllEmpty(const outputtest::Table& t) {
  for (const auto& row : t.rows)
    for (const auto& cell : row)
      if (!cell.empty()) return false;
  return true;
}

TEST_F(SampleTest, PlansWithoutPartsOrWithNothingToDivide) {
  const Variant variants[] = {
      // Feeding without economics: no economics figures; of its tables only those not
      // numbered stand, empty.
      {"starter_voeding",
       "alleen_voeding",
       {{"ALGROSE", "3", "VOED"}},
       true,
       nullptr,
       [](const outputtest::OutputSet& set) {
         EXPECT_EQ(set.headers,
                   (std::vector<std::string>{"(--- DZM-STARTER-UITBETSYS ---)", "(--- VOED ---)"}));
         for (const char* name : {"RBEZET", "NROSE", "NROSEAFL"})
           EXPECT_FALSE(set.variables.count(name)) << name;
         for (const char* name : {"TABINVROSE", "TABSALDOROSE", "TABBEGROTINGR", "TABVOER"})
           EXPECT_FALSE(set.tables.count(name)) << name;
         ASSERT_TRUE(set.tables.count("TABARBEIDR"));
         EXPECT_TRUE(AllEmpty(set.tables.at("TABARBEIDR")));
         ASSERT_TRUE(set.tables.count("TABVOEDAG"));
         EXPECT_EQ(set.tables.at("TABVOEDAG").rows[0][3], "Mest");
       }},
      // Hours without hours per labour-year unit cannot be turned into units.
      {"starter_economie",
       "uren_zonder_aje",
       {{"RARBTEC", "2", "0"}},
       false,
       "Deling door nul in uitvoer TABARBEIDR rij 3",
       nullptr},
      // No hours at all: no units either, and that is no error.
      {"starter_economie",
       "geen_uren",
       {{"RARBTEC", "2", "0"}, {"RARBTEC", "2.3", "0"}, {"RARBTEC", "2.7", "0"}},
       true,
       nullptr,
       [](const outputtest::OutputSet& set) {
         const auto& t = set.tables.at("TABARBEIDR");
         for (int row = 0; row < 7; ++row) EXPECT_EQ(t.rows[row][2], "0.000000") << row + 1;
         for (int row = 2; row < 6; ++row) EXPECT_EQ(t.rows[row][1], "0.000000") << row + 1;
         EXPECT_EQ(t.rows[6][1], "0.600000");  // the farmer's units as entered
         EXPECT_EQ(t.rows[6][3], "0.000000");  // no rate without hours
       }},
      // Family and other labour paid by the year without hours: no rate, and no error.
      {"starter_economie",
       "arbeid_zonder_uren",
       {{"RARBECN", "6", "3000"}, {"RARBECN", "7", "1500"}},
       true,
       nullptr,
       [](const outputtest::OutputSet& set) {
         const auto& t = set.tables.at("TABARBEIDR");
         for (int row = 4; row < 6; ++row) {
           EXPECT_EQ(t.rows[row][1], "0.000000") << row + 1;
           EXPECT_EQ(t.rows[row][2], "0.000000") << row + 1;
           EXPECT_EQ(t.rows[row][3], "0.000000") << row + 1;
         }
         // Their cost still counts in the total over the hours there are.
         EXPECT_GT(outputtest::Number(t.rows[6][3]), 0);
       }},
      // A ration without raw materials is a normal plan.
      {"starter_economie",
       "zonder_grondstoffen",
       {{"VOEMID", "4", "0"},
        {"RANTSOEN", "2.1.1", "60"},
        {"RANTSOEN", "2.2.1", "0"},
        {"RANTSOEN", "2.3.1", "40"}},
       true,
       nullptr,
       [](const outputtest::OutputSet& set) {
         EXPECT_EQ(set.tables.at("TABINVROSE").rows[12][1], "0.000000");
         const auto& saldo = set.tables.at("TABSALDOROSE").rows[7];
         EXPECT_EQ(outputtest::Number(saldo[1]), 0);
         EXPECT_EQ(saldo[5], "0.000000");
         EXPECT_EQ(set.tables.at("TABVOER").rows[2][1], "0.000000");
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const std::string job = (work_ / (std::string(v.name) + ".job")).string();
    testutil::WriteBytes(
        job,
        ChangeAnswers(testutil::ReadBytes(kSamples / (std::string(v.sample) + ".job")), v.answers));
    Text result;
    RunRekenProc(nullptr, job.c_str(), 1, &result.c);
    EXPECT_EQ(result.value.empty(), !v.keeps);
    const std::string progress = Out({v.name, v.keeps}, v.keeps ? ".log" : ".err");
    if (v.errorLine) {
      EXPECT_NE(progress.find(std::string(v.errorLine) + "\r\n"), std::string::npos) << progress;
    } else {
      EXPECT_EQ(progress.find("Fout"), std::string::npos) << progress;
      EXPECT_EQ(progress.find("Deling"), std::string::npos) << progress;
    }
    if (v.check) v.check(outputtest::Parse(Out({v.name, v.keeps}, ".qdm")));
  }
}

// Ages and day counts the feeding cannot hold stop the run before it is built: the error line
// names the question and its value, the error file stays and no output set is kept.
TEST_F(SampleTest, DayAnswersOutsideTheSimulationStopTheRun) {
  const std::vector<std::string> questions[] = {
      {"MESTALG", "4"}, {"VOEALG", "3.2"}, {"VOEALG", "4.2"}, {"VOEALG", "5.2"}, {"VOEALG", "6.2"}};
  const char* const values[] = {"2147483647", "-2147483648", "-1",
                                "1001",       "99999999999", "-99999999999999999999"};
  int n = 0;
  for (const char* sample : {"starter_voeding", "nuka_capaciteit"}) {
    for (const auto& q : questions) {
      for (const char* value : values) {
        SCOPED_TRACE(std::string(sample) + " " + q[0] + " " + q[1] + " = " + value);
        const std::string name = "dagen" + std::to_string(++n);
        const fs::path job = work_ / (name + ".job");
        testutil::WriteBytes(
            job, ChangeAnswers(testutil::ReadBytes(kSamples / (std::string(sample) + ".job")),
                               {{q[0], q[1], value}}));
        Text result{"vooraf"};
        RunRekenProc(nullptr, job.c_str(), 1, &result.c);
        EXPECT_EQ(result.value, "");
        EXPECT_FALSE(fs::exists(work_ / (name + ".qdm")));
        EXPECT_FALSE(fs::exists(work_ / (name + ".log")));
        const std::string err = Out({name.c_str(), false}, ".err");
        EXPECT_NE(err.find("Ongeldige waarde " + std::string(value) + " bij vraag " + q[1] +
                           " op pagina " + q[0] + ": toegestaan is 0 tot en met 1000 dagen\r\n"),
                  std::string::npos)
            << err;
      }
    }
  }

  // The bounds themselves are accepted, and without the feeding the answers enter no
  // calculation and are not looked at.
  const Variant accepted[] = {
      {"starter_voeding", "leeftijd_0", {{"MESTALG", "4", "0"}}, true, nullptr, nullptr},
      {"starter_voeding", "leeftijd_1000", {{"MESTALG", "4", "1000"}}, true, nullptr, nullptr},
      {"nuka_capaciteit", "melkdagen_1000", {{"VOEALG", "3.2", "1000"}}, true, nullptr, nullptr},
      {"starter_economie",
       "zonder_voeding",
       {{"MESTALG", "4", "2147483647"}, {"VOEALG", "5.2", "-1"}},
       true,
       nullptr,
       nullptr},
  };
  for (const Variant& v : accepted) {
    SCOPED_TRACE(v.name);
    const fs::path job = work_ / (std::string(v.name) + ".job");
    testutil::WriteBytes(
        job,
        ChangeAnswers(testutil::ReadBytes(kSamples / (std::string(v.sample) + ".job")), v.answers));
    Text result;
    RunRekenProc(nullptr, job.c_str(), 1, &result.c);
    const std::string progress = testutil::ReadBytes(
        work_ / (std::string(v.name) + (result.value.empty() ? ".err" : ".log")));
    EXPECT_EQ(progress.find("Ongeldige waarde"), std::string::npos) << progress;
  }
}

// Output definitions over the bounds end the run with its error file before any table is built.
TEST_F(SampleTest, OversizedOutputDefinitionsEndTheRunWithItsErrorFile) {
  testutil::WriteBytes(home_ / "dzm.DSS", modeltest::DssMetTabellen(1, 99999, 9999));
  const Sample s{"starter_voeding", false};
  EXPECT_EQ(Run(s, &RunRekenProc), "");
  EXPECT_FALSE(fs::exists(work_ / "starter_voeding.qdm"));
  EXPECT_NE(Out(s, ".err").find("Tabel T1 is te groot: 99999 rijen van 9999 cellen, meer dan "
                                "250000 cellen\r\n"),
            std::string::npos)
      << Out(s, ".err");
}

// No infinite or undefined number reaches an output set.
TEST(SampleFiles, HoldOnlyFiniteNumbers) {
  for (const Sample& s : kSampleJobs) {
    if (!s.keeps) continue;
    std::string bytes = testutil::ReadBytes(kSamples / (std::string(s.name) + ".qdm"));
    for (char& c : bytes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(bytes.find("inf"), std::string::npos) << s.name;
    EXPECT_EQ(bytes.find("nan"), std::string::npos) << s.name;
  }
}

}  // namespace
