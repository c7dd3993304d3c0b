// The model library as the host sees it: loaded with dlopen, reached through its header only.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "model/abi/dzm_api.h"
#include "model/calc/build_settings.h"
#include "model/calc/dzm_g.h"
#include "model/calc/identificatie.h"
#include "model/model_test_util.h"

namespace {

using modeltest::CrLf;

// Both dlopen and the nm command below use this path, so the symbols listed are those of the
// library that is loaded.
const std::string kLibrary = std::string(MARBO_BIN_DIR) + "/dzm.so";

// A caller's string behind the callbacks of the boundary.
struct Text {
  std::string value;
  // The first member hands `this` to both callbacks, so the struct must stay where it was made
  // while the boundary uses `c`. The read callback returns a pointer into `value`, which the next
  // write can invalidate; the write callback takes a length and replaces the whole text.
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

// The same arrangement for a list of strings: count, read by index, append and clear, in that
// order. The read callback does not check its index, so it must stay below the count. Appending
// adds to what is there; a test that reuses a list clears it itself.
struct List {
  std::vector<std::string> lines;
  dzm_list c{
      this, [](void* s) { return static_cast<List*>(s)->lines.size(); },
      [](void* s, size_t i) { return static_cast<List*>(s)->lines[i].c_str(); },
      [](void* s, const char* b, size_t n) { static_cast<List*>(s)->lines.emplace_back(b, n); },
      [](void* s) { static_cast<List*>(s)->lines.clear(); }};
};

class LibraryTest : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    // The base fixture prepares its folders first. The static handle means that dlopen runs once
    // per process, so library state carries over from one test to the next. RTLD_NOW makes an
    // unresolved symbol fail here and not at a later call, and RTLD_LOCAL keeps the library's
    // names out of the lookup for libraries loaded afterwards.
    ProgramFolderTest::SetUp();
    // Loaded once and kept, as the host keeps it for its whole life.
    static void* handle = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    handle_ = handle;
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  // `F` is the function pointer type that the header gives for the export. Nothing checks the
  // cast, so name and type must be paired by hand at each call.
  template <class F>
  F Bind(const char* name) {
    void* p = dlsym(handle_, name);
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F>(p);
  }
  // The text is filled with `before` prior to the call, so a test can tell an answer that was
  // emptied from one that was left alone.
  std::string Id(unsigned char index, const std::string& before = "vooraf") {
    Text t{before};
    Bind<dzm_Identificatie_fn>("Identificatie")(index, &t.c);
    return t.value;
  }

  void* handle_ = nullptr;
};

TEST_F(LibraryTest, ExportsExactlyTheSixNames) {
  // Global symbols only: a sanitizer build leaves a few local typeinfo entries in the dynamic
  // symbol table, which no one can bind to.
  std::string cmd = "nm -D --defined-only --extern-only '" + kLibrary + "'";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    // The name is the last column of an nm line: "0000 T CleanUp" gives "CleanUp". Without a space
    // rfind returns npos, and npos + 1 wraps to 0, which keeps the whole line.
    names.insert(l.substr(l.rfind(' ') + 1));
  }
  // A failed nm must stop the test here, or its missing output would look like a library without
  // exports.
  ASSERT_EQ(pclose(p), 0);
  // Comparing whole sets catches an extra export as well as a missing one.
  EXPECT_EQ(names, (std::set<std::string>{"CleanUp", "DllVersies", "Grafieken", "Identificatie",
                                          "KiesLayout", "RunRekenProc"}));
}

TEST_F(LibraryTest, IdentificationTable) {
  const std::string home = Home();
  // The position in this array is the index passed to Identificatie, so the order of the rows is
  // part of the contract.
  const std::string expected[20] = {"DZM 2010.02 - 17 juni 2011",
                                    "DZM",
                                    "Stalwaak Zuvuzovidode",
                                    "2010.02",
                                    "17 juni 2011",
                                    dzm::build::kProgrammeur,
                                    home + "dzm.dsd",
                                    "qdm",
                                    "DZM uitvoersets (*.qdm)|*.qdm|alle bestanden(*.*)|*.*",
                                    home + "dzm.wgx",
                                    home + "dzm.wgx",
                                    home,
                                    "2010.02",
                                    "1",
                                    "logo5wit.bmp",
                                    dzm::build::kWebAdres,
                                    dzm::build::kVersieAdres,
                                    "versie.txt",
                                    dzm::build::kDownloadAdres,
                                    dzm::build::kHelpdesk};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Id(static_cast<unsigned char>(i)), expected[i]) << i;
  // An index past the table empties the text; the "vooraf" that Id puts in does not survive.
  EXPECT_EQ(Id(20), "");
  EXPECT_EQ(Id(255), "");
}

TEST_F(LibraryTest, SettingsAreReadOnEveryCall) {
  // Section and key are found whatever their case, but the value keeps its own. For "dzm" the
  // program name is not filled in, so index 2 leaves the caller's text standing; "DZM" below does
  // give the name.
  WriteIni("[proggegevens]\r\nprog=dzm\r\n");
  EXPECT_EQ(Id(1), "dzm");
  EXPECT_EQ(Id(2, "zoals gegeven"), "zoals gegeven");
  WriteIni("[ProgGegevens]\r\nPROG=DZM\r\n");
  EXPECT_EQ(Id(2, "zoals gegeven"), "Stalwaak Zuvuzovidode");

  // A file unchanged for an hour is read as often; rewritten with the same length, it still
  // gives its new value at the next call.
  const std::string ini = Home() + "marbo.ini";
  // Sets the modification time back 3600 seconds and leaves the access time alone, so the file
  // looks long unchanged without the test having to wait.
  auto verouder = [&] {
    timespec tijden[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, ini.c_str(), tijden, 0), 0);
  };
  WriteIni("[ProgGegevens]\r\nPROG=XYZ\r\n");
  verouder();
  EXPECT_EQ(Id(1), "XYZ");
  EXPECT_EQ(Id(1), "XYZ");
  // XYZ and ABC are equally long, so the file size cannot reveal the change. Making the file old
  // again afterwards must not bring XYZ back.
  WriteIni("[ProgGegevens]\r\nPROG=ABC\r\n");
  EXPECT_EQ(Id(1), "ABC");
  verouder();
  EXPECT_EQ(Id(1), "ABC");
  // Without the file the abbreviation falls back to its default, DZM, and not to the ABC read
  // last.
  std::filesystem::remove(ini);
  EXPECT_EQ(Id(1), "DZM");
}

TEST_F(LibraryTest, ReportChoiceThroughTheBoundary) {
  const std::string set = Folder(work_) + "plan.qdm";
  testutil::WriteBytes(set, CrLf({"(--- DZM-STARTER-UITBETSYS ---)", "(--- VOED ---)",
                                  "VERSIE\tDZM 2010.02 - 17 juni 2011", "NAAMINV\tplan",
                                  "NAAMSET\tplan", "OMSCHR\tEen plan", "VALUTA\teur",
                                  // The tables of the test definitions that every set holds, and
                                  // the days that every set with feeding holds.
                                  "(TAB1", "ITEM", ")TAB1", "(TABA", "ITEM", ")TABA", "(TABE",
                                  "ITEM", ")TABE", "(TABVOEDAG", "ITEM", ")TABVOEDAG"}));
  Text fout;
  List layouts, sets;
  sets.lines = {set};
  // Starts at 0 so that the 1 expected below must come from the call; the set has VALUTA eur.
  int euro = 0;
  auto kies = Bind<dzm_KiesLayout_fn>("KiesLayout");
  EXPECT_EQ(kies(1, &euro, &layouts.c, &sets.c, &fout.c), 1) << fout.value;
  EXPECT_EQ(euro, 1);
  EXPECT_EQ(sets.lines, std::vector<std::string>{set});
  const std::string home = Home();
  EXPECT_EQ(layouts.lines,
            (std::vector<std::string>{
                home + "alg.lys\tAlgemeen\t0\t1\t", home + "skort.lys\tVerkort overzicht\t0\t1\t",
                home + "seco.lys\tEconomie\t0\t1\t", home + "svoe.lys\tVoeding\t0\t1\t"}));
  // The call rewrites the set file itself: NAAMSET was "plan" and is now "SET1". The list of sets
  // still holds the same path.
  EXPECT_NE(testutil::ReadBytes(set).find("NAAMSET\tSET1\r\n"), std::string::npos);

  // A set that cannot be read: the failure and its message reach the caller.
  sets.lines = {Folder(work_) + "ontbreekt.qdm"};
  layouts.lines.clear();
  EXPECT_EQ(kies(1, &euro, &layouts.c, &sets.c, &fout.c), -1);
  EXPECT_NE(fout.value.find("ontbreekt.qdm"), std::string::npos) << fout.value;
}

TEST_F(LibraryTest, ChartsReportThatTheyAreMissing) {
  Text fout;
  List sets;
  auto grafieken = Bind<dzm_Grafieken_fn>("Grafieken");
  EXPECT_EQ(grafieken(0, &sets.c, 0, 1, &fout.c), -1);
  EXPECT_FALSE(fout.value.empty());
  // Emptied first, so that the check after chart 2 shows that this call wrote no message.
  fout.value.clear();
  EXPECT_EQ(grafieken(0, &sets.c, 0, 2, &fout.c), 0);  // no such chart: nothing happens
  EXPECT_TRUE(fout.value.empty());
  List modules;
  modules.lines = {"a"};
  Bind<dzm_DllVersies_fn>("DllVersies")(&modules.c);
  // The caller's entry is still there and nothing was added to it.
  EXPECT_EQ(modules.lines, std::vector<std::string>{"a"});
  Bind<dzm_CleanUp_fn>("CleanUp")();
}

TEST_F(LibraryTest, RunsReturnAnEmptyResultWithTheErrorFile) {
  auto run = Bind<dzm_RunRekenProc_fn>("RunRekenProc");
  testutil::WriteBytes(work_ / "a.job", "ALG\t3\t\r\neinde\r\n");
  // Filled beforehand, so an empty result proves that the run cleared it. The error file appears
  // beside the job under the same base name: a.job gives a.err.
  Text result{"vooraf"};
  run(nullptr, (Folder(work_) + "a.job").c_str(), 0, &result.c);
  EXPECT_EQ(result.value, "");
  EXPECT_EQ(testutil::ReadBytes(work_ / "a.err"),
            CrLf({"Fout bij het inlezen van rekenset : a.job", "",
                  "Rekenset a kan niet verder doorgerekend worden"}));

  result.value = "vooraf";
  // There is no b.job in the work folder; a job that cannot be opened also ends in an empty result
  // and an error file.
  run(nullptr, (Folder(work_) + "b.job").c_str(), 1, &result.c);
  EXPECT_EQ(result.value, "");
  EXPECT_TRUE(std::filesystem::exists(work_ / "b.err"));

  result.value = "vooraf";
  run(nullptr, nullptr, 1, &result.c);  // nothing to run: still no exception, and no stray file
  EXPECT_EQ(result.value, "");
  // A null job path treated as an empty name would leave a file called just ".err" in the current
  // directory.
  EXPECT_FALSE(std::filesystem::exists(".err"));
}

// These tests call the functions linked into the test program instead of binding them through
// dlopen, so they can reach AppHandle and the recorded messages directly.
class InProcessTest : public modeltest::ProgramFolderTest {};

// In-process: the library keeps the first window handle it is given.
TEST_F(InProcessTest, RunKeepsTheFirstWindowHandle) {
  // The first handle wins, so one left by an earlier run would hide `eerste`.
  dzm::Dzm_g::AppHandle = nullptr;
  testutil::WriteBytes(work_ / "h.job", "*EOD\r\n");
  const std::string job = Folder(work_) + "h.job";
  Text result;
  // Only the addresses matter: two distinct variables give two distinct handles.
  int eerste = 0, tweede = 0;
  RunRekenProc(&eerste, job.c_str(), 1, &result.c);
  RunRekenProc(&tweede, job.c_str(), 1, &result.c);
  EXPECT_EQ(dzm::Dzm_g::AppHandle, &eerste);
  // `eerste` ends with this test, so the global must not keep pointing to it.
  dzm::Dzm_g::AppHandle = nullptr;
}

TEST_F(InProcessTest, MissingSettingsFileIsToldOnEveryCallAndDefaultsApply) {
  std::filesystem::remove(home_ / "marbo.ini");
  EXPECT_EQ(dzm::IdentificatieTekst(dzm::idProgAfkorting), "DZM");
  EXPECT_EQ(dzm::IdentificatieTekst(dzm::idProgNaam), "Stalwaak Zuvuzovidode");
  // Two calls give two messages, so the warning is not limited to the first. The assertion is
  // fatal because the lines below index into the records.
  ASSERT_EQ(messages_->Records().size(), 2u);
  std::string pad = Home() + "marbo.ini";
  // The message shows the path in lower case. The cast to unsigned char is needed because tolower
  // is undefined for negative values other than EOF, which a plain char can hold.
  for (char& c : pad) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(messages_->Records()[0].request.text,
            "Het INI-bestand " + pad + " bestaat niet\nNeem contact op met uw leverancier.");
  EXPECT_EQ(messages_->Records()[0].request.kind, rtl::mtError);
}

}  // namespace
