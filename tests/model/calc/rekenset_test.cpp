// The calculation run of one set: its progress and error files, its output set and its window.
#include "model/calc/rekenset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenvenster.h"
#include "model/job/leesjob.h"
#include "model/model_test_util.h"
#include "model/output/uitvoer_inhoud.h"

namespace {

using modeltest::CrLf;
namespace fs = std::filesystem;

// Stands in for the job reader's answers: makes the model root as the answer that asks for it
// does, then lets the test set the root's fields.
class NepLeesjob : public dzm::TLeesjob {
 public:
  // Both arguments are moved in: the job's lines go to the base class, and vul waits until LeesJob
  // has made the model.
  NepLeesjob(std::vector<std::string> regels, std::function<void(dzm::TBedrijf&)> vul)
      : TLeesjob(std::move(regels)), vul_(std::move(vul)) {}
  bool LeesJob() override {
    // Reported before the model exists. The good runs below expect neither this line in their
    // files nor a failed ending because of it.
    dzm::Foutmelding("verdwijnt met de regels van voor het model");
    dzm::MaakModel();
    dzm::Dzm_g::Bedrijf->Init(Naam, "Omschrijving", true);
    // This value comes back in the header of the output set, as in DZM-NUKA-UITBETSYS.
    dzm::Dzm_g::Bedrijf->Onderneming->SoortKalf = "NUKA";
    // Runs last, so a test can overrule what Init and the line above have set. An empty function
    // is skipped, as calling one would throw.
    if (vul_) vul_(*dzm::Dzm_g::Bedrijf);
    return true;
  }

 private:
  std::function<void(dzm::TBedrijf&)> vul_;
};

// Each test writes a job, usually sets a reader with MetModel, calls Run and then compares the
// files beside the job. Without MetModel the run meets the job's real text, as in the tests of
// unreadable and incomplete jobs.
class RunTest : public modeltest::ProgramFolderTest {
 protected:
  // The run is tested on small output definitions of its own: the model's content stays out.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    dzm::ZetUitvoerStappen([] {}, [] {});
  }
  void TearDown() override {
    // The steps are kept outside the fixture, so without this the empty ones would stay in place
    // for later tests in the same process.
    dzm::ZetUitvoerStappen(nullptr, nullptr);
    ProgramFolderTest::TearDown();
  }
  // Writes the bytes as given, so a job must carry its own CR LF, and returns the full path that
  // Run needs.
  std::string Job(const std::string& name, const std::string& bytes) {
    testutil::WriteBytes(work_ / name, bytes);
    return Folder(work_) + name;
  }
  // The maker is called during the run, after this method has returned, so it holds its own copy
  // of vul.
  void MetModel(std::function<void(dzm::TBedrijf&)> vul = nullptr) {
    dzm::ZetLeesjobMaker([vul](std::vector<std::string> regels) {
      return std::make_unique<NepLeesjob>(std::move(regels), vul);
    });
  }
  std::string Run(const std::string& job, bool batch = false) {
    // Starts filled, so an empty result shows that the run itself cleared it.
    std::string out = "niet leeg";
    dzm::DoorrekenenRekenset(job, batch, out);
    return out;
  }
  std::string Bytes(const std::string& name) { return testutil::ReadBytes(work_ / name); }
  bool Exists(const std::string& name) { return fs::exists(work_ / name); }
};

TEST_F(RunTest, JobWithoutEndMark) {
  // Stands for the output set of an earlier run, which must go even when the new run fails.
  testutil::WriteBytes(work_ / "set1.qdm", "oud");
  // The *EOD comes after the line einde and does not count as the end mark: the run must still
  // report a reading error.
  std::string job = Job("set1.job", "ALG\t7.1\tJA\r\nALG\t1\r\neinde\r\n*EOD\r\n");
  EXPECT_EQ(Run(job), "");
  EXPECT_EQ(Bytes("set1.err"), CrLf({"Fout bij het inlezen van rekenset : set1.job", "",
                                     "Rekenset set1 kan niet verder doorgerekend worden"}));
  EXPECT_FALSE(Exists("set1.qdm"));  // the old output set is gone
  EXPECT_FALSE(Exists("set1.log"));
  EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);  // released
}

TEST_F(RunTest, JobThatBuildsNoModel) {
  // An end mark anywhere in the last line read counts; without a model there is nothing to do.
  std::string job = Job("leeg.job", "ALG\t2\tOmschrijving\r\nxx *EOD xx\r\n");
  EXPECT_EQ(Run(job, true), "");
  // The same report as for a job without its end mark: the first line names the job file with its
  // extension, the last names the set without it.
  EXPECT_EQ(Bytes("leeg.err"), CrLf({"Fout bij het inlezen van rekenset : leeg.job", "",
                                     "Rekenset leeg kan niet verder doorgerekend worden"}));
  EXPECT_FALSE(Exists("leeg.qdm"));
}

TEST_F(RunTest, UnreadableJobStillLeavesAnErrorFile) {
  std::string job = Folder(work_) + "weg.job";
  std::string reden;
  try {
    // The test reads the missing file itself to learn the reason, so the expected line follows the
    // wording of ReadTextLines and the system.
    rtl::ReadTextLines(job);
  } catch (const rtl::Exception& e) {
    reden = e.Message();
  }
  // An empty reason would make the comparison below accept a report that gives none.
  ASSERT_FALSE(reden.empty());
  EXPECT_EQ(Run(job), "");
  EXPECT_EQ(Bytes("weg.err"), CrLf({"Fout bij het inlezen van rekenset : weg.job", reden, "",
                                    "Rekenset weg kan niet verder doorgerekend worden"}));
}

TEST_F(RunTest, KeptOutputSet) {
  std::string job = Job("proef.job", "*EOD\r\n");
  // DeelVoeding shows up twice below: as the Voeding line in the progress file and as the VOED
  // header in the output set.
  MetModel([](dzm::TBedrijf& b) { b.Onderneming->DeelVoeding = true; });
  EXPECT_EQ(Run(job), Folder(work_) + "proef.qdm");
  EXPECT_EQ(Bytes("proef.log"), CrLf({"proef", "", "- Stalwaak Davuzorezidu", "", "  Voeding", "",
                                      "", "Rekenset proef is goed gegaan"}));
  EXPECT_FALSE(Exists("proef.err"));
  // The accented letter is expected as the single byte E9, not as UTF-8. The steps from SetUp do
  // nothing, so the blocks hold their titles and empty cells.
  EXPECT_EQ(Bytes("proef.qdm"),
            CrLf({"(--- DZM-NUKA-UITBETSYS ---)", "(--- VOED ---)", "(TAB1", "E\xE9n cel", "", "",
                  ")TAB1", "(TABA", "Tabel A", "\t\t", "\t\t", "\t\t", "\t\t", ")TABA", "(TABE",
                  "Leeg blok", "\t", "\t", ")TABE"}));
  // A run that does not keep its model must release all three globals.
  EXPECT_EQ(dzm::Dzm_g::Bedrijf, nullptr);
  EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);
  EXPECT_EQ(dzm::Dzm_g::Uitvoer, nullptr);
}

TEST_F(RunTest, OutputSetNotToBeKept) {
  std::string job = Job("nee.job", "*EOD\r\n");
  // A good run whose output set is not kept returns no path and puts its progress in the .err file
  // instead of the .log file, though the last line still says it went well.
  MetModel([](dzm::TBedrijf& b) { b.Bewaren = false; });
  EXPECT_EQ(Run(job), "");
  EXPECT_EQ(Bytes("nee.err"), CrLf({"nee", "", "- Stalwaak Davuzorezidu", "", "", "",
                                    "Rekenset nee is goed gegaan"}));
  EXPECT_FALSE(Exists("nee.qdm"));
}

TEST_F(RunTest, PartHeaders) {
  // The first header names the program or the part, and each part that is switched on adds a
  // header of its own, in the order feeding, housing, labour. HUIS is written as HUISV. With all
  // three parts on and voed in small letters, the first header says DEEL-DZM.
  struct Case {
    const char* programma;
    const char* deel;
    bool voeding, huisvesting, arbeid;
    std::vector<std::string> koppen;
  } cases[] = {
      {"", "DZM", false, false, false, {"(--- DZM-NUKA-UITBETSYS ---)"}},
      {"DEEL", "VOED", true, false, false, {"(--- DEEL-VOED ---)", "(--- VOED ---)"}},
      {"DEEL", "HUIS", false, true, false, {"(--- DEEL-HUISV ---)", "(--- HUISV ---)"}},
      {"DEEL", "ARBEID", false, false, true, {"(--- DEEL-ARBEID ---)", "(--- ARBEID ---)"}},
      {"DEEL",
       "voed",
       true,
       true,
       true,
       {"(--- DEEL-DZM ---)", "(--- VOED ---)", "(--- HUISV ---)", "(--- ARBEID ---)"}},
  };
  for (const auto& c : cases) {
    std::string job = Job("kop.job", "*EOD\r\n");
    // MetModel cannot be used here, as the reader's own ProgrammaOfDeel and Deelprogramma must be
    // set too. Capturing c by reference holds because Run calls the maker within the same turn of
    // the loop.
    dzm::ZetLeesjobMaker([&c](std::vector<std::string> regels) {
      auto j = std::make_unique<NepLeesjob>(std::move(regels), [&c](dzm::TBedrijf& b) {
        b.Onderneming->DeelVoeding = c.voeding;
        b.Onderneming->DeelHuisvesting = c.huisvesting;
        b.Onderneming->DeelArbeid = c.arbeid;
      });
      j->ProgrammaOfDeel = c.programma;
      j->Deelprogramma = c.deel;
      return j;
    });
    // Stops the test when no set was kept, as there would be no file to read the headers from.
    ASSERT_NE(Run(job, true), "");
    auto regels = rtl::ReadTextLines(Folder(work_) + "kop.qdm");
    // Compares the leading lines only. A shorter file is filled up with empty lines, so a missing
    // header still shows as a difference.
    regels.resize(c.koppen.size());
    EXPECT_EQ(regels, c.koppen) << c.deel;
  }
}

TEST_F(RunTest, CancelledRunNeverWaitsWithoutADisplay) {
  std::string job = Job("stop.job", "*EOD\r\n");
  MetModel();
  // The cancel is asked at once but counts only once the button offers it.
  messages_->CancelProgressAt(0);
  // Although this is no batch, Run must come back by itself: without a display nobody can press
  // the button. The cancelled run gets its own closing line and keeps no set.
  EXPECT_EQ(Run(job, false), "");
  EXPECT_EQ(Bytes("stop.err"), CrLf({"stop", "", "Rekenset stop is afgebroken"}));
  EXPECT_FALSE(Exists("stop.qdm"));
  EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);
}

TEST_F(RunTest, MissingDefinitionFile) {
  fs::remove(home_ / "dzm.DSS");
  std::string job = Job("def.job", "*EOD\r\n");
  MetModel();
  EXPECT_EQ(Run(job), "");
  // The job itself was read, so the report opens with the name of the set and not with the reading
  // error.
  EXPECT_EQ(Bytes("def.err"), CrLf({"def", "Fout bij initialiseren plan",
                                    "Het bestand met de uitvoerdefinities " + Home() +
                                        "dzm.DSS bestaat niet; zet het terug in de programmamap "
                                        "of installeer het programma opnieuw",
                                    "", "", "Rekenset def kan niet verder doorgerekend worden"}));
}

TEST_F(RunTest, DefinitionFileFoundWithoutRegardToCase) {
  // Where file names are case-sensitive, a lookup by the exact name would now miss the file.
  fs::rename(home_ / "dzm.DSS", home_ / "DZM.dss");
  std::string job = Job("case.job", "*EOD\r\n");
  MetModel();
  EXPECT_NE(Run(job), "");
}

TEST_F(RunTest, OutputSetThatCannotBeSavedIsAnErrorOfTheRun) {
  std::string job = Job("vol.job", "*EOD\r\n");
  // LeesJob calls this function, so the folder appears during the run and does not stand there
  // beforehand like the set of an earlier run.
  MetModel([this](dzm::TBedrijf&) {
    // A folder where the output set should go: saving it fails.
    fs::create_directory(work_ / "vol.qdm");
  });
  EXPECT_EQ(Run(job), "");
  // The run is not called good: the failed save comes first, then why the run ended.
  auto regels = rtl::ReadTextLines(Folder(work_) + "vol.err");
  // Without parts a run first writes five lines: the name, an empty line, the farm and two empty
  // lines. The failed save is therefore at index 5. The assert guards the indexes used below.
  ASSERT_EQ(regels.size(), 8u);
  // rfind from position 0 tests the start of the line, so the reason that follows the file name is
  // left free.
  EXPECT_EQ(regels[5].rfind("Kan bestand " + Folder(work_) + "vol.qdm niet schrijven", 0), 0u)
      << regels[5];
  EXPECT_EQ(regels[6], "");
  EXPECT_EQ(regels[7], "Rekenset vol kan niet verder doorgerekend worden");
  for (const std::string& regel : regels) EXPECT_EQ(regel.find("goed gegaan"), std::string::npos);
  EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);
  EXPECT_EQ(dzm::Dzm_g::Uitvoer, nullptr);
}

TEST_F(RunTest, AProgressFileThatCannotBeWrittenIsToldInTheErrorFile) {
  std::string job = Job("map.job", "*EOD\r\n");
  // A folder with the name of the progress file makes writing it fail. The run must leave that
  // folder in place.
  fs::create_directory(work_ / "map.log");
  MetModel();
  // The plan itself is calculated and kept.
  EXPECT_EQ(Run(job), Folder(work_) + "map.qdm");
  EXPECT_TRUE(fs::is_directory(work_ / "map.log"));
  const auto regels = rtl::ReadTextLines(Folder(work_) + "map.err");
  ASSERT_GE(regels.size(), 2u);
  // The closing line comes before the failed write, as the list is already complete when it is
  // being saved.
  EXPECT_EQ(regels[regels.size() - 2], "Rekenset map is goed gegaan");
  EXPECT_EQ(regels.back(),
            "Kan bestand " + Folder(work_) + "map.log niet schrijven: dit is een map");
}

// A progress list that neither its own file nor the error file can hold goes to the caller,
// with why each file was not saved; a list saved as a file does not.
TEST_F(RunTest, AProgressListNoFileHoldsGoesToTheCaller) {
  const std::string map = ": dit is een map";
  struct Case {
    const char* what;
    const char* job;  // its content; nullptr: no job file
    std::vector<const char*> folders;
    bool kapotteUitvoer;               // the output set cannot be saved
    bool gehouden;                     // the output set is kept
    std::vector<std::string> laatste;  // the last lines given; empty: none given
  };
  const std::string w = Folder(work_);
  // When both files fail, the lines at the end follow the order of the attempts: first the .log
  // file, then the .err file. One saved file is enough for the caller to get nothing.
  const Case cases[] = {
      {"a good run",
       "*EOD\r\n",
       {"set.log", "set.err"},
       false,
       true,
       {"Rekenset set is goed gegaan", "Kan bestand " + w + "set.log niet schrijven" + map,
        "Kan bestand " + w + "set.err niet schrijven" + map}},
      {"a good run whose error file holds the progress", "*EOD\r\n", {"set.log"}, false, true, {}},
      {"a failed run",
       "*EOD\r\n",
       {"set.err"},
       true,
       false,
       {"", "Rekenset set kan niet verder doorgerekend worden",
        "Kan bestand " + w + "set.err niet schrijven" + map}},
      {"a job that cannot be read",
       nullptr,
       {"set.err"},
       false,
       false,
       {"", "Rekenset set kan niet verder doorgerekend worden",
        "Kan bestand " + w + "set.err niet schrijven" + map}},
      {"a failed run whose error file is saved", "*EOD\r\n", {}, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Folders and sets left by the previous case would change the outcome of this one.
    for (const fs::directory_entry& e : fs::directory_iterator(work_.path())) fs::remove_all(e);
    // Without content only the path is made up, so the run finds no job file there.
    const std::string job = c.job ? Job("set.job", c.job) : w + "set.job";
    for (const char* folder : c.folders) fs::create_directory(work_ / folder);
    // The maker stays set after this turn of the loop, so it takes a copy of the flag and no
    // reference to c.
    const bool kapot = c.kapotteUitvoer;
    MetModel([this, kapot](dzm::TBedrijf&) {
      if (kapot) fs::create_directory(work_ / "set.qdm");
    });
    std::string out = "niet leeg";
    // Starts filled, so an empty list afterwards shows that the run cleared it.
    std::vector<std::string> niet{"niet leeg"};
    dzm::DoorrekenenRekenset(job, true, out, &niet);
    EXPECT_EQ(out, c.gehouden ? w + "set.qdm" : "");
    if (c.laatste.empty()) {
      EXPECT_TRUE(niet.empty()) << testing::PrintToString(niet);
      continue;
    }
    ASSERT_GE(niet.size(), c.laatste.size()) << testing::PrintToString(niet);
    // Compares the tail only; the progress lines before it differ from case to case.
    EXPECT_EQ(std::vector<std::string>(niet.end() - static_cast<std::ptrdiff_t>(c.laatste.size()),
                                       niet.end()),
              c.laatste);
  }
}

// A run leaves the progress or error file of this run beside its job, and none of an earlier
// one, as it leaves no output set of an earlier run.
TEST_F(RunTest, TheFilesOfAnEarlierRunGo) {
  struct Case {
    const char* what;
    bool faalt;
    const char *blijft, *weg;
  };
  const Case cases[] = {{"a good run", false, "set.log", "set.err"},
                        {"a failed run", true, "set.err", "set.log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three files get the same text, so a file that the run has written anew can be told from
    // one it left alone.
    for (const char* name : {"set.log", "set.err", "set.qdm"})
      testutil::WriteBytes(work_ / name, "van een eerdere run");
    const std::string job = Job("set.job", "*EOD\r\n");
    const bool faalt = c.faalt;
    MetModel([faalt](dzm::TBedrijf&) {
      // Reported after MaakModel, so this line counts and makes the run fail, unlike the one
      // LeesJob reports before the model exists.
      if (faalt) dzm::Foutmelding("Einde opfok niet bereikt in 120 dagen");
    });
    Run(job, true);
    EXPECT_NE(Bytes(c.blijft), "van een eerdere run");
    EXPECT_FALSE(Exists(c.weg));
    // A failed run keeps no output set, even when nothing hindered saving it.
    EXPECT_EQ(Exists("set.qdm"), !c.faalt);
  }
}

TEST_F(RunTest, AnExceptionInTheRunIsReportedAndEndsIt) {
  std::string job = Job("kapot.job", "*EOD\r\n");
  // A plain standard exception, not one of rtl, leaves LeesJob in the middle of the run. Its text
  // must reach the error file instead of the caller.
  MetModel([](dzm::TBedrijf&) { throw std::runtime_error("onverwacht"); });
  EXPECT_EQ(Run(job), "");
  EXPECT_EQ(Bytes("kapot.err"),
            CrLf({"onverwacht", "", "Rekenset kapot kan niet verder doorgerekend worden"}));
}

TEST_F(RunTest, KeptModelKeepsItsHiddenWindowUntilCleanUp) {
  std::string job = Job("bewaar.job", "*EOD\r\n");
  // Keeps the model after the run, and with it the window, until CleanUpModel is called.
  MetModel([](dzm::TBedrijf& b) { b.ModelBewaren = true; });
  EXPECT_NE(Run(job), "");
  ASSERT_NE(dzm::Dzm_g::Bedrijf, nullptr);
  ASSERT_NE(dzm::Dzm_g::RekenVenster, nullptr);
  EXPECT_FALSE(dzm::Dzm_g::RekenVenster->Zichtbaar());
  // Releases both globals; without this call they would outlive the test.
  dzm::CleanUpModel();
  EXPECT_EQ(dzm::Dzm_g::Bedrijf, nullptr);
  EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);
}

TEST_F(RunTest, RunGlobals) {
  std::string job = Job("glob.job", "*EOD\r\n");
  // Written before the run, which takes AutoRun from it. Batch comes from the second argument of
  // Run.
  WriteIni("[ProgGegevens]\r\nAUTORUN=1\r\n");
  Run(job, true);
  EXPECT_EQ(dzm::Dzm_g::JobDir, Folder(work_));
  EXPECT_TRUE(dzm::Dzm_g::Batch);
  EXPECT_TRUE(dzm::Dzm_g::AutoRun);
  EXPECT_EQ(dzm::Dzm_g::VersieTekst, "DZM 2010.02  - 17 juni 2011");
  // ExeDir is expected in capitals, so the home folder is converted first. The cast to unsigned
  // char is needed because toupper is undefined for negative values.
  std::string upper = Home();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(dzm::Dzm_g::ExeDir, upper);
}

// The window actions on a window without a display.
class ActionTest : public modeltest::ProgramFolderTest {
 protected:
  // Valid only while the global window exists: after MaakRekenVenster and until the action R has
  // released it.
  dzm::TFrmRekenVenster& Venster() { return *dzm::Dzm_g::RekenVenster; }
};

TEST_F(ActionTest, CreateAndInit) {
  dzm::Dzm_g::Batch = true;
  dzm::MaakRekenVenster();
  EXPECT_FALSE(Venster().Zichtbaar());  // a batch shows no window until the model exists
  EXPECT_EQ(Venster().LblNaam(), "STALWAAK ZUVUZOVIDODE");
  EXPECT_EQ(Venster().LblVersie(), "DZM 2010.02  - 17 juni 2011");
  // Leaves a line and the error flag behind, to tell the two actions apart: CREATE keeps the
  // existing window with its line, init empties the list and clears the flag.
  Venster().MeldFout("oud");
  dzm::FormulierAktie("CREATE");
  EXPECT_EQ(Venster().LstVoortgang().size(), 1u);
  dzm::FormulierAktie("init");
  EXPECT_TRUE(Venster().LstVoortgang().empty());
  EXPECT_FALSE(Venster().FoutOpgetreden);
  EXPECT_TRUE(Venster().BtnSluitenZichtbaar());
  EXPECT_EQ(Venster().BtnSluitenTekst(), "Annuleer");
  EXPECT_TRUE(Venster().Zichtbaar());  // also in a batch
  // Releases the window, so Venster() may not be used after this.
  dzm::FormulierAktie("R");
  EXPECT_EQ(dzm::Dzm_g::RekenVenster, nullptr);
  EXPECT_TRUE(messages_->Records().empty());
}

TEST_F(ActionTest, UnknownActionsShowBothBoxes) {
  dzm::FormulierAktie("Xyz");
  dzm::FormulierAktie("");
  // Each unknown action gives two boxes, one for forms in general and one for the DZM forms, so
  // two calls give four. An empty action is unknown too.
  ASSERT_EQ(messages_->Records().size(), 4u);
  EXPECT_EQ(messages_->Records()[0].request.text, "Onbekende aktie voor formulieren : Xyz");
  EXPECT_EQ(messages_->Records()[1].request.text, "Onbekende aktie voor DZM-formulieren : Xyz");
  EXPECT_EQ(messages_->Records()[2].request.text, "Onbekende aktie voor formulieren : ");
  EXPECT_EQ(messages_->Records()[0].request.kind, rtl::mtError);
}

TEST_F(ActionTest, TheButtonByItsCaption) {
  dzm::TFrmRekenVenster v(nullptr);
  // The click acts on the caption, without regard to case. Annuleer marks the run as cancelled but
  // leaves Wachten set; Sluiten is what ends the waiting.
  v.ZetKnop(true, "annuleer");
  v.BtnSluitenClick();
  EXPECT_TRUE(v.Afgebroken);
  EXPECT_TRUE(v.Wachten);
  v.ZetKnop(true, "Sluiten");
  v.BtnSluitenClick();
  EXPECT_FALSE(v.Wachten);
  EXPECT_FALSE(v.FoutOpgetreden);
  // A caption without a meaning is reported as an error in the window's own list.
  v.ZetKnop(true, "Ok");
  v.BtnSluitenClick();
  EXPECT_TRUE(v.FoutOpgetreden);
  EXPECT_EQ(v.LstVoortgang().back(), "Tekst op knop heeft geen betekenis");
  // Wachten is still false from the click on Sluiten, so closing is refused. Once it is set again,
  // closing is allowed and itself ends the waiting.
  EXPECT_FALSE(v.FormCloseQuery());
  v.Wachten = true;
  EXPECT_TRUE(v.FormCloseQuery());
  EXPECT_FALSE(v.Wachten);
}

}  // namespace
