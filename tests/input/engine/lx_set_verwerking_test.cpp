/*
 * Runs VerwerkInvoerSet on sets written to a temporary folder and checks the outcome, the reason,
 * the bytes left in the set, and the job written and listed. The step that opens a set is a
 * callback: some tests return a canned reading to force an outcome, others really read and
 * evaluate the file. The fixtures load a question program and hand its list to a headless window.
 * That list keeps its answers and the point its evaluation reached between calls, so a loop over
 * cases has to put it back first. The last test needs no fixture and checks the log text made from
 * a result.
 */
#include "input/engine/lx_set_verwerking.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "support/test_util.h"

namespace input {
namespace {

// Compared byte for byte after a call: still equal means the set was not written back. The canned
// openings never parse it, so it need not be a readable set.
const std::string kOrigineel = "de set zoals de gebruiker hem gaf\r\n";

// The openings a set can have; the window's own opening is replaced by what each case needs.
TSetOpening Gelezen(int opgeslagen, int overgeslagen = 0, bool eod = true) {
  TSetOpening o;
  // Without this the opening counts as refused: a default TSetOpening{} gives "de set kon niet
  // worden gelezen", whatever the counts say.
  o.Geopend = true;
  o.Lezing.Opgeslagen = opgeslagen;
  o.Lezing.Overgeslagen = overgeslagen;
  o.Lezing.EodGelezen = eod;
  return o;
}

// A question program of the fixtures, behind a headless window in a batch.
class BatchProgramma : public ::testing::Test {
 protected:
  // Puts window_ in place as the current input window and keeps the one it replaces for TearDown.
  // The path is built from the source folder, so the tests do not depend on the working directory.
  void Laad(const char* xml) {
    programma_ = TProgramma::Laad(
        std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/" + xml, "");
    list_ = programma_->VraagList();
    window_.SetBatchBezig(true);
    window_.SetVraagList(list_);
    previous_ = SetInvoerScherm(&window_);
  }
  // Runs before the members are destroyed; otherwise the global would keep pointing at a window_
  // that no longer exists.
  void TearDown() override { SetInvoerScherm(previous_); }

  // Declared before window_ and so destroyed after it: the window was given a list that belongs to
  // this program.
  std::unique_ptr<TProgramma> programma_;
  TVraagList* list_ = nullptr;
  HeadlessInputWindow window_;
  InputWindow* previous_ = nullptr;
  testutil::TempDir dir_;
  // Paths of the jobs made. Empty at the start of a test, as gtest builds a new fixture for each,
  // but it grows over the cases of a loop.
  rtl::TStringList rekensets_;
};

// For tests whose callback leaves the answers alone: the list must already be evaluated before a
// set is processed.
class SetVerwerking : public BatchProgramma {
 protected:
  void SetUp() override {
    Laad("evaluatie.xml");
    list_->ResetAntwoorden();
    // Evaluated as an opened set is: its defaults are what writing it back gives.
    list_->EvaluateFrom(1, list_->Count() - 1);
  }
};

TEST_F(SetVerwerking, EachWayASetCanEndWithItsReasonAndItsFiles) {
  struct Geval {
    const char* naam;  // the set's file; made unless it is "ontbreekt.dat"
    // Empty where the set must be refused before it is opened. Calling it then would throw
    // std::bad_function_call, and the count of openings must stay 0.
    std::function<TSetOpening()> open;
    TSetUitkomst uitkomst;
    const char* reden;
    bool job;              // its job is written and listed
    bool teruggeschreven;  // the set was written again
  };
  // The first two are turned down on the path alone. An EFileError from the callback marks the set
  // as damaged, while another rtl::Exception makes it a failure; in both the message becomes the
  // reason. From "eenregel.dat" on, lines that were not recognised or not read no longer stop the
  // job, they just keep the set from being written back.
  const Geval gevallen[] = {
      {"ontbreekt.dat", nullptr, TSetUitkomst::Ontbreekt, "bestand niet gevonden", false, false},
      {"eigen.JOB", nullptr, TSetUitkomst::Beschadigd,
       "de extensie .JOB is voor bestanden van het programma", false, false},
      {"geweigerd.dat", [] { return TSetOpening{}; }, TSetUitkomst::Beschadigd,
       "de set kon niet worden gelezen", false, false},
      {"onleesbaar.dat", []() -> TSetOpening { throw rtl::EFileError("Leesfout in de set"); },
       TSetUitkomst::Beschadigd, "Leesfout in de set", false, false},
      {"opzoeken.dat", []() -> TSetOpening { throw rtl::Exception("Tabel ontbreekt"); },
       TSetUitkomst::Mislukt, "Tabel ontbreekt", false, false},
      {"zondereinde.dat", [] { return Gelezen(3, 0, false); }, TSetUitkomst::Beschadigd,
       "het einde (*EOD) ontbreekt", false, false},
      {"leeg.dat", [] { return Gelezen(0); }, TSetUitkomst::Beschadigd, "er is geen waarde gelezen",
       false, false},
      {"geleverd.dat",
       [] {
         // Nothing stored and no *EOD, which refuses "leeg.dat" and "zondereinde.dat" above;
         // delivered answers lift both checks.
         TSetOpening o = Gelezen(0, 0, false);
         o.WaardenGeleverd = true;  // the host's handler gave the answers
         return o;
       },
       TSetUitkomst::Verwerkt, "", true, true},
      {"eenregel.dat", [] { return Gelezen(3, 1); }, TSetUitkomst::NietTeruggeschreven,
       "1 regel is niet herkend", true, false},
      {"tweeregels.dat", [] { return Gelezen(3, 2); }, TSetUitkomst::NietTeruggeschreven,
       "2 regels zijn niet herkend", true, false},
      {"naeod.dat",
       [] {
         TSetOpening o = Gelezen(3);
         o.Lezing.NaEod = 2;  // answers after an early "*EOD"
         return o;
       },
       TSetUitkomst::NietTeruggeschreven, "2 regels na *EOD zijn niet gelezen", true, false},
      {"ingekort.dat",
       [this] {
         // Lowered during the opening, so the mark has to be looked at after the callback returns,
         // not before.
         list_->SetGeevalueerd(2);  // the evaluation stopped at question 2
         return Gelezen(4);
       },
       TSetUitkomst::NietTeruggeschreven,
       "de evaluatie stopte bij vraag P1 2; de antwoorden daarna zijn niet nagekeken", true, false},
      {"heel.dat", [] { return Gelezen(1); }, TSetUitkomst::Verwerkt, "", true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string f = dir_.Dir() + g.naam;
    if (std::string(g.naam) != "ontbreekt.dat") testutil::WriteBytes(f, kOrigineel);
    // Undoes what "ingekort.dat" did: with the mark left at 2, "heel.dat" would also be reported
    // as cut short and not be written back.
    list_->SetGeevalueerd(list_->Count() - 1);
    int geopend = 0;
    // The wrapper counts the openings and checks that the path is passed on unchanged.
    const TSetResultaat r = VerwerkInvoerSet(f, *list_, rekensets_, [&](const std::string& set) {
      EXPECT_EQ(set, f);
      ++geopend;
      return g.open();
    });
    EXPECT_EQ(r.InvoerSet, f);
    EXPECT_EQ(r.Uitkomst, g.uitkomst);
    EXPECT_EQ(r.Reden, g.reden);
    EXPECT_TRUE(r.AltFouten.empty());
    EXPECT_EQ(geopend, g.open ? 1 : 0);
    const std::string job = rtl::ChangeFileExt(f, ".job");
    EXPECT_EQ(rtl::FileExists(job), g.job);
    EXPECT_EQ(rekensets_.IndexOf(job) >= 0, g.job);
    if (std::string(g.naam) != "ontbreekt.dat")
      EXPECT_EQ(testutil::ReadBytes(f) != kOrigineel, g.teruggeschreven);
  }
}

// No TJobHerkomst is passed, so the second run of the same set is processed again instead of
// refused; its job path is already in the list and must not be added twice.
TEST_F(SetVerwerking, AJobIsListedOnce) {
  const std::string f = dir_.Dir() + "set.dat";
  testutil::WriteBytes(f, kOrigineel);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(VerwerkInvoerSet(f, *list_, rekensets_, [](const std::string&) { return Gelezen(1); })
                  .Uitkomst,
              TSetUitkomst::Verwerkt);
  ASSERT_EQ(rekensets_.Count(), 1);
  EXPECT_EQ(rekensets_[0], dir_.Dir() + "set.job");
}

// fixtures/fasen.xml, page VOE: 5 "JA" or "NEE" (default JA); 5.2 not asked and 6.2 suppressed
// when 5 is NEE, else asked in 1-300; 7 a price in 0.10-5 whose default 0 lies outside (as a
// lookup that found nothing gives); 8 asked in 0-20.
class SetTerugschrijven : public BatchProgramma {
 protected:
  // No evaluation here: the callback of the test resets, reads and evaluates for each set.
  void SetUp() override { Laad("fasen.xml"); }
};

TEST_F(SetTerugschrijven, NotAskedAnswersAreDroppedAnEvaluationCutShortLeavesTheSet) {
  // The shared tail of the first two sets. 0.85 lies within 0.10-5, so the evaluation gets past
  // question 7 and reaches 8.
  const std::string prijs = "VOE\t7\t0.85\r\nVOE\t8\t3\r\n*EOD\r\n";
  struct Geval {
    const char* naam;
    std::string set;
    TSetUitkomst uitkomst;
    const char* reden;
    std::string terug;  // the set afterwards; empty: as it was
  };
  // Lines go in as page, question and answer, and come back with the question's text as a fourth
  // field. In the last two sets the price 0 is below 0.10 and the evaluation stops at 7. The set
  // is then kept even when no answer follows the price, so the stop itself decides, not the
  // presence of unchecked answers.
  const Geval gevallen[] = {
      {"twee fasen", "VOE\t5\tJA\r\nVOE\t5.2\t70\r\nVOE\t6.2\t150\r\n" + prijs,
       TSetUitkomst::Verwerkt, "",
       "VOE\t5\tJA\tMesterij in twee fasen\r\n"
       "VOE\t5.2\t70\tDuur van mestfase 1 (dagen)\r\n"
       "VOE\t6.2\t150\tDuur van mestfase 2 (dagen)\r\n"
       "VOE\t7\t0.85\tVoerprijs (euro per kg)\r\n"
       "VOE\t8\t3\tVoerverlies (%)\r\n*EOD\r\n"},
      // The answers of the second phase left in: no line for a question not asked or suppressed.
      {"een fase", "VOE\t5\tNEE\r\nVOE\t5.2\t70\r\nVOE\t6.2\t150\r\n" + prijs,
       TSetUitkomst::Verwerkt, "",
       "VOE\t5\tNEE\tMesterij in twee fasen\r\n"
       "VOE\t7\t0.85\tVoerprijs (euro per kg)\r\n"
       "VOE\t8\t3\tVoerverlies (%)\r\n*EOD\r\n"},
      // A price that no bound can mend stops the evaluation: question 8 was never looked at.
      {"gestopt", "VOE\t5\tNEE\r\nVOE\t5.2\t70\r\nVOE\t7\t0\r\nVOE\t8\t3\r\n*EOD\r\n",
       TSetUitkomst::NietTeruggeschreven,
       "de evaluatie stopte bij vraag VOE 7; de antwoorden daarna zijn niet nagekeken", ""},
      {"gestopt zonder antwoord erna", "VOE\t5\tJA\r\nVOE\t7\t0\r\n*EOD\r\n",
       TSetUitkomst::NietTeruggeschreven,
       "de evaluatie stopte bij vraag VOE 7; de antwoorden daarna zijn niet nagekeken", ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string f = dir_.Dir() + "set.dat";
    testutil::WriteBytes(f, g.set);
    // Opened as the unattended run opens a set.
    const TSetResultaat r = VerwerkInvoerSet(f, *list_, rekensets_, [&](const std::string& set) {
      // The cases share one list: without the reset, answers of the previous set would remain for
      // questions this set does not mention. Reading comes next and evaluation last, since it
      // works on the answers just read.
      list_->ResetAntwoorden();
      TSetOpening o;
      o.Lezing = list_->ReadInvoerSet(set);
      o.Geopend = true;
      list_->EvaluateFrom(1, list_->Count() - 1);
      return o;
    });
    EXPECT_EQ(r.Uitkomst, g.uitkomst);
    EXPECT_EQ(r.Reden, g.reden);
    EXPECT_EQ(testutil::ReadBytes(f), g.terug.empty() ? g.set : g.terug);
    EXPECT_TRUE(rtl::FileExists(dir_.Dir() + "set.job"));
  }
}

TEST_F(SetVerwerking, WhatIsNoSetFileIsNamedForWhatItIs) {
  struct Geval {
    std::string naam;
    const char* reden;
  };
  // 304 characters, above the 255 that common file systems allow for one name.
  const std::string lang = std::string(300, 'n') + ".dat";  // longer than a name may be
  std::filesystem::create_directory(dir_.path() / "map.dat");
  // In the third the long name comes after an existing folder, and the reason must still be the
  // name, not the folder.
  const Geval gevallen[] = {{"map.dat", "het is een map, geen invoerset"},
                            {lang, "de naam is te lang"},
                            {"map.dat/" + lang, "de naam is te lang"}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string f = dir_.Dir() + g.naam;
    const TSetResultaat r = VerwerkInvoerSet(f, *list_, rekensets_, [](const std::string&) {
      // Reaching the callback is itself the failure; the return after it merely satisfies the
      // signature.
      ADD_FAILURE() << "opened";
      return Gelezen(1);
    });
    EXPECT_EQ(r.Uitkomst, TSetUitkomst::Beschadigd);
    EXPECT_EQ(r.Reden, g.reden);
    EXPECT_EQ(rekensets_.Count(), 0);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "map.dat"));
}

TEST_F(SetVerwerking, ASetWhoseJobAnEarlierSetMadeIsNotProcessed) {
  // Holds which set a job came from. Passing it to VerwerkInvoerSet turns on the check for a
  // second set with the same job.
  TJobHerkomst herkomst;
  const std::string a = dir_.Dir() + "a.dat";
  testutil::WriteBytes(a, kOrigineel);
  auto open = [](const std::string&) { return Gelezen(1); };
  ASSERT_EQ(VerwerkInvoerSet(a, *list_, rekensets_, open, &herkomst).Uitkomst,
            TSetUitkomst::Verwerkt);
  // The caller records the job after a successful run; the refusals below rest on this entry.
  herkomst.Neem(rekensets_[0], a);
  const std::string job = testutil::ReadBytes(dir_.path() / "a.job");
  // Must exist, or the path "sub/../a.2009" does not resolve.
  std::filesystem::create_directory(dir_.path() / "sub");
  // Another extension, the same set again, and the same folder by another way.
  for (const std::string& naam :
       {std::string("a.txt"), std::string("a.dat"), std::string("sub/../a.2009")}) {
    SCOPED_TRACE(naam);
    const std::string b = dir_.Dir() + naam;
    // "a.dat" is still there from the first run and keeps its content; the other two are new
    // files.
    if (!std::filesystem::exists(b)) testutil::WriteBytes(b, "van een ander\r\n");
    list_->SetGeevalueerd(list_->Count() - 1);
    int geopend = 0;
    const TSetResultaat r = VerwerkInvoerSet(
        b, *list_, rekensets_,
        [&](const std::string&) {
          ++geopend;
          return Gelezen(1);
        },
        &herkomst);
    EXPECT_EQ(r.Uitkomst, TSetUitkomst::Mislukt);
    // The paths appear as they were given, not resolved: for "sub/../a.2009" the job is named as
    // "sub/../a.job", although it is recognised as the same file as "a.job".
    EXPECT_EQ(r.Reden, "de job " + rtl::ChangeFileExt(b, ".job") + " en de uitvoerset " +
                           rtl::ChangeFileExt(b, ".qdm") + " zouden die van invoerset " + a +
                           " overschrijven; geef een van beide een andere naam");
    EXPECT_EQ(geopend, 0);
  }
  EXPECT_EQ(rekensets_.Count(), 1);
  EXPECT_EQ(testutil::ReadBytes(dir_.path() / "a.job"), job);
  // Another name is another job.
  const std::string c = dir_.Dir() + "A.dat";
  // Names are compared with regard to case, so "A.job" does not clash with "a.job".
  testutil::WriteBytes(c, kOrigineel);
  EXPECT_EQ(VerwerkInvoerSet(c, *list_, rekensets_, open, &herkomst).Uitkomst,
            TSetUitkomst::Verwerkt);
}

TEST_F(SetVerwerking, ALinkStaysALinkAndAReadOnlySetIsLeftAlone) {
  namespace fs = std::filesystem;
  fs::create_directory(dir_.path() / "echt");
  const std::string doel = dir_.Dir() + "echt/set.dat";
  testutil::WriteBytes(doel, kOrigineel);
  // The target is relative to the folder of the link, not to the working directory.
  fs::create_symlink("echt/set.dat", dir_.path() / "link.dat");
  const std::string link = dir_.Dir() + "link.dat";
  auto open = [](const std::string&) { return Gelezen(1); };
  EXPECT_EQ(VerwerkInvoerSet(link, *list_, rekensets_, open).Uitkomst, TSetUitkomst::Verwerkt);
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "link.dat"));
  EXPECT_NE(testutil::ReadBytes(doel), kOrigineel);  // written through the link
  // The job is named after the link and stands beside it, not in "echt" beside the real file.
  EXPECT_TRUE(rtl::FileExists(dir_.Dir() + "link.job"));

  // Read-only by its permission bits, whoever runs the program.
  for (const char* naam : {"alleenlezen.dat", "linknaaralleenlezen.dat"}) {
    SCOPED_TRACE(naam);
    // The rename in the first round took "ro.dat" away, so the second round writes a new file
    // rather than running into the read-only one.
    testutil::WriteBytes(dir_.path() / "ro.dat", kOrigineel);
    // Replaces all permission bits. An administrator account could still write to such a file, so
    // trying to open it for writing would not show that it is read-only.
    fs::permissions(dir_.path() / "ro.dat", fs::perms::owner_read | fs::perms::group_read);
    const std::string f = dir_.Dir() + naam;
    if (std::string(naam) == "alleenlezen.dat")
      fs::rename(dir_.path() / "ro.dat", f);
    else
      fs::create_symlink("ro.dat", f);
    const TSetResultaat r = VerwerkInvoerSet(f, *list_, rekensets_, open);
    EXPECT_EQ(r.Uitkomst, TSetUitkomst::NietTeruggeschreven);
    EXPECT_EQ(r.Reden, "het bestand is alleen-lezen; de set is berekend zoals hij is");
    EXPECT_EQ(testutil::ReadBytes(f), kOrigineel);
    EXPECT_TRUE(rtl::FileExists(rtl::ChangeFileExt(f, ".job")));
    // fs::status follows links, so for the link this looks at "ro.dat": the write permission must
    // not have been switched on along the way.
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::owner_write, fs::perms::none);
  }
}

// A processed set gives no line even with a reason filled in, and a missing set leaves the reason
// out. Beschadigd and Mislukt share one sentence, so the log tells them apart by the reason alone.
TEST(SetUitkomstTekst, TheLogLineOfEachOutcome) {
  const struct {
    TSetUitkomst uitkomst;
    const char* regel;
  } gevallen[] = {
      {TSetUitkomst::Verwerkt, ""},
      {TSetUitkomst::Ontbreekt, "Invoerset a.dat bestaat niet; er is niets voor gemaakt"},
      {TSetUitkomst::Beschadigd, "Invoerset a.dat is niet verwerkt: reden"},
      {TSetUitkomst::NietTeruggeschreven, "Invoerset a.dat is niet teruggeschreven: reden"},
      {TSetUitkomst::Mislukt, "Invoerset a.dat is niet verwerkt: reden"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(UitkomstTekst({"a.dat", g.uitkomst, "reden", {}}), g.regel);
}

}  // namespace
}  // namespace input
