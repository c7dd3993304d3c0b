// The shipped question program against the model: every question that a job can carry is a
// line the job reader knows or ignores; the sample sets are what the engine writes and give the
// reviewed output sets; an empty set calculates without errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/datetime.h"
#include "base/rtl/textfile.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "model/abi/dzm_api.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenvenster.h"
#include "model/job/leesjob.h"
#include "model/model_test_util.h"
#include "tools/wgxcomp/wgx_source.h"

using input::HeadlessInputWindow;
using input::InputWindow;
using input::InvoerSetResultaat;
using input::RegisterVimanoClasses;
using input::SetInvoerScherm;
using input::TAntwBlok;
using input::TPagina;
using input::TPaginaList;
using input::TProgramma;
using input::TVraag;
using input::TVraagGetal;
using input::TVraagList;
using input::vtMaximum;
using input::vtMinimum;

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(MARBO_SOURCE_DIR) / "tests/model/samples";
const fs::path kSets = fs::path(MARBO_SOURCE_DIR) / "data/voorbeelden";
// The sample sets, each named after the reviewed job whose model answers it holds.
const char* const kSetNames[] = {"nuka_capaciteit", "nuka_rantsoen", "nuka_voerschema",
                                 "starter_economie", "starter_voeding"};
// The day the reviewed output sets carry.
constexpr int kJaar = 2011, kMaand = 6, kDag = 17;

// A value of the question's own kind: its first allowed answer or its default for text
// questions (so yes/no questions give "JA" or "NEE"), 0 for numbers.
std::string Waarde(const TVraag& vraag) {
  if (dynamic_cast<const TVraagGetal*>(&vraag) != nullptr) return "0";
  for (int b = 0; b < vraag.LAntwBlok()->Count(); ++b) {
    TAntwBlok* blok = vraag.LAntwBlok()->Blok(b);
    if (blok->LAntw()->Count() > 0 && blok->LAntw()->GetAntw(0) != nullptr)
      return blok->LAntw()->GetAntw(0)->StrAntw();
    if (blok->Standaard() != nullptr && !blok->Standaard()->StrAntw().empty())
      return blok->Standaard()->StrAntw();
  }
  return "x";
}

struct Text {
  std::string value;
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

class VraagprogrammaJob : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::copy_file(fs::path(MARBO_BIN_DIR) / "dzm.DSS", home_ / "dzm.DSS",
                  fs::copy_options::overwrite_existing);
    dzm::Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
    RegisterVimanoClasses();
    programma_ = wgxcomp::LoadWgx(MARBO_BIN_DIR "/dzm.wgx", &db_);
    list_ = programma_->VraagList();
    window_.SetVraagList(list_);
    previous_ = SetInvoerScherm(&window_);
  }
  void TearDown() override {
    SetInvoerScherm(previous_);
    rtl::ResetClock();
    ProgramFolderTest::TearDown();
  }

  // Reads a set and evaluates every question, as opening a set does.
  void Open(const fs::path& set) {
    list_->ResetAntwoorden();
    const InvoerSetResultaat r = list_->ReadInvoerSet(set.string());
    EXPECT_FALSE(r.Onderbroken()) << set;
    EXPECT_EQ(r.Overgeslagen, 0) << set;
    list_->EvaluateFrom(1, list_->Count());
  }

  // Runs a job in-process; the output set's path, empty when the run kept none.
  std::string Calculate(const fs::path& job) {
    Text result{"vooraf"};
    RunRekenProc(nullptr, job.c_str(), 0, &result.c);
    return result.value;
  }

  // Log lines of the automatic mode that tell a value was not taken as it stood.
  std::vector<std::string> Changes(size_t from = 0) const {
    std::vector<std::string> lines;
    for (size_t i = from; i < window_.Log().size(); ++i) {
      const std::string& l = window_.Log()[i];
      if (l.find("Overschreven") != std::string::npos || l.find("Geweigerd") != std::string::npos ||
          l.find("N.v.t.") != std::string::npos)
        lines.push_back(l);
    }
    return lines;
  }

  input::LookupDatabase db_{MARBO_BIN_DIR "/vimano.sqlite"};
  std::unique_ptr<TProgramma> programma_;
  TVraagList* list_ = nullptr;
  HeadlessInputWindow window_;
  InputWindow* previous_ = nullptr;
};

TEST_F(VraagprogrammaJob, EveryQuestionIsALineTheReaderKnows) {
  TPaginaList* pages = programma_->LPagina();
  int lines = 0;
  // The alternatives page never reaches a job; the closing page ends the program.
  for (int p = 1; p <= pages->Count() - 2; ++p) {
    TPagina* page = pages->Pagina(p);
    for (int q = 1; q <= page->LVraag()->Count(); ++q) {
      TVraag* vraag = page->LVraag()->Vraag(q);
      dzm::Dzm_g::RekenVenster->WisVoortgang();
      dzm::TLeesjob job({});
      job.SelectPagina(page->Naam(), vraag->Naam(), Waarde(*vraag));
      const auto& voortgang = dzm::Dzm_g::RekenVenster->LstVoortgang();
      EXPECT_TRUE(voortgang.empty()) << page->Naam() << " " << vraag->Naam() << ": "
                                     << (voortgang.empty() ? "" : voortgang.front());
      ++lines;
    }
  }
  EXPECT_GT(lines, 300);
}

// Read and evaluated as the user opens them, the sets raise no problem box (so they hold no
// value of a suppressed question), and written again they are the same bytes.
TEST_F(VraagprogrammaJob, SampleSetsAreWhatTheEngineWrites) {
  window_.SetVisible(true);
  for (const char* name : kSetNames) {
    SCOPED_TRACE(name);
    const fs::path set = kSets / (std::string(name) + ".dat");
    const size_t boxes = messages_->Records().size();
    Open(set);
    EXPECT_EQ(messages_->Records().size(), boxes);
    list_->SetGeevalueerd(list_->Count());
    list_->WriteInvoerSet((work_ / (std::string(name) + ".dat")).string());
    EXPECT_EQ(testutil::ReadBytes(work_ / (std::string(name) + ".dat")), testutil::ReadBytes(set));
  }
}

// In automatic mode, with the date fixed, the sets take every value as it stands, and their
// jobs give the reviewed output sets.
TEST_F(VraagprogrammaJob, SampleSetsGiveTheReviewedOutputSets) {
  rtl::SetClock([] { return rtl::EncodeDate(kJaar, kMaand, kDag) + 0.5; });
  window_.SetBatchBezig(true);
  for (const char* name : kSetNames) {
    SCOPED_TRACE(name);
    Open(kSets / (std::string(name) + ".dat"));
    EXPECT_EQ(Changes(), std::vector<std::string>{});
    const fs::path job = work_ / (std::string(name) + ".job");
    list_->WriteJob(job.string());
    const std::string qdm = Calculate(job);
    ASSERT_EQ(qdm, (work_ / (std::string(name) + ".qdm")).string())
        << testutil::ReadBytes(work_ / (std::string(name) + ".err"));
    EXPECT_EQ(testutil::ReadBytes(qdm),
              testutil::ReadBytes(kSamples / (std::string(name) + ".qdm")));
  }
}

// An empty set as NUKA and as STARTER: every question takes its default or is left out by its
// conditions, the job holds no line of the alternatives page and only answer lines before
// "*EOD", and the model calculates it without an error line.
TEST_F(VraagprogrammaJob, EmptySetsCalculateWithoutErrors) {
  window_.SetBatchBezig(true);
  for (const char* soort : {"NUKA", "STARTER"}) {
    SCOPED_TRACE(soort);
    const fs::path leeg = work_ / "leeg.dat";
    testutil::WriteBytes(leeg, std::string("ALGROSE\t7\t") + soort + "\r\n*EOD\r\n");
    Open(leeg);
    EXPECT_EQ(Changes(), std::vector<std::string>{});
    for (int i = 1; i < list_->Count(); ++i) {
      TVraag* q = list_->Vraag(i);
      EXPECT_NE(q->Toestand(), vtMinimum) << q->Naam() << " at " << i;
      EXPECT_NE(q->Toestand(), vtMaximum) << q->Naam() << " at " << i;
    }
    const fs::path job = work_ / (std::string("leeg_") + soort + ".job");
    list_->WriteJob(job.string());
    const std::vector<std::string> lines = rtl::ReadTextLines(job.string());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "*EOD");
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_NE(lines[i].find('\t'), std::string::npos) << lines[i];
      EXPECT_NE(lines[i].rfind("ALT\t", 0), 0u) << lines[i];
    }
    const std::string qdm = Calculate(job);
    EXPECT_FALSE(qdm.empty()) << testutil::ReadBytes(fs::path(job).replace_extension(".err"));
    EXPECT_FALSE(fs::exists(fs::path(job).replace_extension(".err")));
  }
}

// Sample sets with lines changed as a person might type them. The engine hands the model what
// it reads: a choice in the item's own spelling, no number where a number is asked, no feed
// schedule without a concentrate, and only regions the model names.
TEST_F(VraagprogrammaJob, TypedValuesReachTheModelAsItReadsThem) {
  rtl::SetClock([] { return rtl::EncodeDate(kJaar, kMaand, kDag) + 0.5; });
  window_.SetBatchBezig(true);
  struct Case {
    const char* set;
    std::vector<std::pair<std::string, std::string>> typed;  // line start -> as typed
    std::vector<std::string> jobLines;                       // the job holds these
    std::vector<std::string> log;                            // the changes logged
    bool sameAsReviewed;  // the output set is the reviewed one of the sample
  };
  const Case cases[] = {
      {"nuka_rantsoen",
       {{"ALGROSE\t4.2\tNEE", "ALGROSE\t4.2\tnee"},
        {"MESTALG\t2\tMESTDUUR", "MESTALG\t2\tmestduur"}},
       {"ALGROSE\t4.2\tNEE", "MESTALG\t2\tMESTDUUR"},
       {},
       true},
      {"nuka_rantsoen",
       {{"MESTALG\t5.2\t2.5", "MESTALG\t5.2\t2,5"}},
       {"MESTALG\t5.2\t3.5"},  // the default of a NUKA calf
       {"MESTALG\t5.2\t2,5\t--> Geweigerd: geen getal; standaardwaarde: 3.5"},
       false},
      {"nuka_rantsoen",
       {{"ALGROSE\t8\tNW", "ALGROSE\t8\tNH"}},
       {"ALGROSE\t8\tNL"},
       {"ALGROSE\t8\tNH\t--> Overschreven met standaard (gewone vraag): NL"},
       false},
      {"nuka_voerschema",
       {{"VOEMID\t3\t1", "VOEMID\t3\t0"}},
       {"VOEMID\t3\t0", "RANTSOEN\t3\tCAPACITEIT"},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front().second);
    std::string text = testutil::ReadBytes(kSets / (std::string(c.set) + ".dat"));
    for (const auto& [line, typed] : c.typed) {
      const size_t at = text.find("\n" + line + "\t");
      ASSERT_NE(at, std::string::npos) << line;
      text.replace(at + 1, line.size(), typed);
    }
    const fs::path set = work_ / (std::string(c.set) + ".dat");
    testutil::WriteBytes(set, text);
    const size_t logged = window_.Log().size();
    Open(set);
    const fs::path job = work_ / (std::string(c.set) + ".job");
    list_->WriteJob(job.string());
    const std::string jobText = testutil::ReadBytes(job);
    for (const std::string& line : c.jobLines)
      EXPECT_NE(jobText.find("\n" + line + "\r\n"), std::string::npos) << line;
    // The schedule is asked only with a concentrate to feed by it.
    if (std::string(c.set) == "nuka_voerschema")
      EXPECT_EQ(jobText.find("\nRANTSOEN\t3.99."), std::string::npos);
    if (!c.log.empty()) {
      const std::vector<std::string> changes = Changes(logged);
      for (const std::string& line : c.log)
        EXPECT_NE(std::find(changes.begin(), changes.end(), line), changes.end())
            << line << "\n"
            << testing::PrintToString(changes);
    } else if (std::string(c.set) == "nuka_rantsoen") {
      EXPECT_EQ(Changes(logged), std::vector<std::string>{});
    }
    const std::string qdm = Calculate(job);
    ASSERT_FALSE(qdm.empty()) << testutil::ReadBytes(fs::path(job).replace_extension(".err"));
    if (c.sameAsReviewed)
      EXPECT_EQ(testutil::ReadBytes(qdm),
                testutil::ReadBytes(kSamples / (std::string(c.set) + ".qdm")));
  }
}

// The model does not take a feed schedule without a concentrate 1 to feed by it: the plan
// fails with its error line and keeps no output set.
TEST_F(VraagprogrammaJob, AScheduleWithoutConcentrateIsRefused) {
  std::string text = testutil::ReadBytes(kSamples / "nuka_voerschema.job");
  const std::string count = "\nVOEMID\t3\t1\r\n";
  ASSERT_NE(text.find(count), std::string::npos);
  text.replace(text.find(count), count.size(), "\nVOEMID\t3\t0\r\n");
  const fs::path job = work_ / "schema.job";
  testutil::WriteBytes(job, text);
  EXPECT_EQ(Calculate(job), "");
  EXPECT_FALSE(fs::exists(work_ / "schema.qdm"));
  EXPECT_NE(testutil::ReadBytes(work_ / "schema.err")
                .find("Opfok volgens VOERSCHEMA zonder krachtvoer 1 in het rantsoen"),
            std::string::npos);
}

}  // namespace
