/*
 * Checks how the question list writes its answers to a set file and a job file and reads a set
 * back, down to the exact bytes. The program comes from an XML fixture; VulAntwoorden gives its
 * questions values and states, WriteInvoerSet or WriteJob puts them on disk, and ReadInvoerSet
 * stores lines as answers and reports counts and flags. The headless window, installed as the
 * current input screen, holds the mode that decides whether an unusable line is logged or put to
 * the user. Loops over several sets reset the answers first, since values, states and positions
 * would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_xml_load.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"

using zlk::LoadCompositeFromXml;
using zlk::TzlkLoadResult;

namespace input {
namespace {

// fixtures/invoerset.xml: page ALG with questions 100 (choice; its text refers to position 2),
// 300 (integer), 200 (long text), 400 (float), 500 (reference), 600 (choice) and 700 (plain,
// no answer); page ALT with 1, 1.1 and 0.9; the closing page. Three pages: question n has the
// program-wide number n + 3.
const std::string kFixtures = std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/";

// The question lines of the job of VulAntwoorden.
const std::string kJobRegels =
    "ALG\t100\tPlan A  B\r\n"
    "ALG\t300\t250\r\n"
    "ALG\t200\tLange tekst met TAB\r\n"
    "ALG\t400\t2.5\r\n"
    "ALG\t500\tALG\t300\t250\r\n"
    "ALG\t600\teur\r\n";

class InvoerSet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes before the load, which has to make objects out of the class names in the
    // XML.
    RegisterVimanoClasses();
    TzlkLoadResult r =
        LoadCompositeFromXml(TProgramma::StaticClass(), kFixtures + "invoerset.xml", 0, nullptr);
    // On failure this returns from SetUp and gtest skips the test body, so no test runs with a
    // null list_.
    ASSERT_NE(r.owned, nullptr);
    // The load was asked for a TProgramma, which is what the static_cast relies on. programma_
    // takes over ownership, while list_ is borrowed from it and lives no longer than it does.
    programma_.reset(static_cast<TProgramma*>(r.owned.release()));
    list_ = programma_->VraagList();
    previous_ = SetInvoerScherm(&window_);
    list_->ResetAntwoorden();
  }
  void TearDown() override { SetInvoerScherm(previous_); }

  TVraag* Q(int i) const { return list_->Vraag(i); }
  // The state is set after the text, so that the given state stands whatever SetAntwText does to
  // it.
  void Zet(int i, const std::string& value, uint8_t toestand) {
    Q(i)->SetAntwText(value);
    Q(i)->SetToestand(toestand);
  }
  // Answers in every state the files tell apart.
  void VulAntwoorden() {
    Zet(1, "Plan\tA\r\nB", vtBeantwoord);
    Zet(2, "250", vtMaximum);
    Zet(3, "Lange tekst met\tTAB", vtBeantwoord);
    Zet(4, "2.5", vtOnderdrukt);
    Zet(5, "ALG\t300\t250", vtStandaard);
    Zet(6, "eur", vtBeantwoord);      // beyond the furthest evaluated question
    Q(7)->SetToestand(vtBeantwoord);  // no answer object; beyond too
    Zet(8, "alt", vtBeantwoord);      // page ALT, beyond too
    Zet(9, "x", vtNietGesteld);
    list_->SetGeevalueerd(5);
  }
  // Puts a set on disk byte for byte and returns its path. The name is fixed, so a later call in
  // the same test replaces the earlier set.
  std::string Schrijf(const std::string& text) {
    testutil::WriteBytes(dir_ / "set.dat", text);
    return dir_.Dir() + "set.dat";
  }
  std::string Pad(const std::string& name) const { return dir_.Dir() + name; }

  testutil::TempDir dir_;
  std::unique_ptr<TProgramma> programma_;
  TVraagList* list_ = nullptr;
  HeadlessInputWindow window_;
  InputWindow* previous_ = nullptr;
};

TEST_F(InvoerSet, WritesEveryAnsweredQuestionInPageOrder) {
  VulAntwoorden();
  Q(2)->SetTekst("Aantal kalveren\rper ronde");
  // Seven lines count: 100, 300, 200, 500, 600, 700 and 1. The end mark does not, while the plain
  // question 700 does, with an empty value field.
  EXPECT_EQ(list_->WriteInvoerSet(Pad("uit.dat")), 7);
  // A TAB, CR or LF inside a value or text becomes a blank; the long text has three fields;
  // the suppressed and the not asked answers are left out; the answers beyond position 5 are
  // written as held.
  EXPECT_EQ(testutil::ReadBytes(dir_ / "uit.dat"),
            "ALG\t100\tPlan A  B\tNaam van het plan voor 250 kalveren\r\n"
            "ALG\t300\t250\tAantal kalveren per ronde\r\n"
            "ALG\t200\tLange tekst met TAB\r\n"
            "ALG\t500\tALG\t300\t250\tVerwijzing\r\n"
            "ALG\t600\teur\tValuta\r\n"
            "ALG\t700\t\tKop\r\n"
            "ALT\t1\talt\tAlternatief prijs\r\n"
            "*EOD\r\n");
}

TEST_F(InvoerSet, WritesTheJobWithSuppressedAnswersAndWithoutPageAlt) {
  VulAntwoorden();
  // Counted: the six answers of ALG in a job state and the one of ALT; the plain question has
  // no answer and counts not.
  EXPECT_EQ(list_->WriteJob(Pad("uit.job")), 7);
  // The file has six lines for a count of 7, because the answer of page ALT is counted but left
  // out. Unlike the set, the job holds the suppressed 400 and no question texts.
  EXPECT_EQ(testutil::ReadBytes(dir_ / "uit.job"), kJobRegels + "*EOD\r\n");
}

TEST_F(InvoerSet, AlternativeLineBeforeTheEndMark) {
  VulAntwoorden();
  struct Case {
    std::string tekst;
    std::string regel;
  };
  // The first word is padded to eight columns and the rest is cut at fifteen characters, so "301.1
  // 12.5 en meer" ends at "en m". A text without a separator leaves the first eight columns blank
  // and goes into the second part, where the alphabet stops at O. A TAB separates as a blank does.
  const std::vector<Case> cases = {
      {"ALG 300 1", "ALG     300 1"},
      {"RANTSOEN    301.1 12.5 en meer", "RANTSOEN301.1 12.5 en m"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "        ABCDEFGHIJKLMNO"},
      {"ALG ", "ALG     "},
      {"ALG\t300", "ALG     300"},
  };
  window_.SetAlternatievenBeschikbaar(true);
  for (const Case& c : cases) {
    // Position 10 is question 0.9 of page ALT; the line before the end mark is made from its text,
    // not from an answer.
    Q(10)->SetTekst(c.tekst);
    list_->WriteJob(Pad("alt.job"));
    const std::string job = testutil::ReadBytes(dir_ / "alt.job");
    EXPECT_EQ(job, kJobRegels + c.regel + "\r\n*EOD\r\n") << c.tekst;
  }
  // In automatic mode the component's list of sets counts as alternatives too.
  window_.SetAlternatievenBeschikbaar(false);
  Q(10)->SetTekst("ALG 300 1");
  window_.SetBatchBezig(true);
  window_.SetAutoInvoerSets(true);
  list_->WriteJob(Pad("auto.job"));
  EXPECT_NE(testutil::ReadBytes(dir_ / "auto.job").find("ALG     300 1\r\n*EOD\r\n"),
            std::string::npos);
  // Automatic mode stays on here, so the missing line shows that this mode alone does not bring
  // the alternative line.
  window_.SetAutoInvoerSets(false);
  list_->WriteJob(Pad("geen.job"));
  EXPECT_EQ(testutil::ReadBytes(dir_ / "geen.job").find("ALG     300 1"), std::string::npos);
}

TEST_F(InvoerSet, TabAndFixedColumnLinesGiveTheSameAnswer) {
  const std::string lang54 = "Een lange tekst die tot en met kolom zeventig doorloop";
  // In a fixed-column line the value starts at column 17, so 54 characters end exactly at column
  // 70 and the next one tests the cut.
  ASSERT_EQ(lang54.size(), 54u);
  struct Case {
    std::string regel;
    int positie;
    std::string antwoord;
  };
  // Fixed columns hold the page code in 1-8, the question code in 9-16 and the value from 17 on.
  // There the long text loses its "Y" after column 70, while the same text in a TAB line keeps
  // "meer". Blanks around the fields and the case of the page code do not matter, and a field
  // after the value is not part of the answer.
  const std::vector<Case> cases = {
      {"ALG\t300\t1", 2, "1"},
      {"ALG     300     1", 2, "1"},
      {"ALG     300     1234567890", 2, "1234567"},
      {" ALG\t 300 \t12\tTekst", 2, "12"},
      {"alg     100     plan", 1, "plan"},
      {"ALG\t200\t" + lang54 + "meer", 3, lang54 + "meer"},
      {"ALG     200     " + lang54 + "Y", 3, lang54},
      {"ALG\t500\tALG\t300\t250\tVerwijzing", 5, "ALG\t300\t250"},
  };
  for (const Case& c : cases) {
    list_->ResetAntwoorden();
    const InvoerSetResultaat r = list_->ReadInvoerSet(Schrijf(c.regel + "\r\n*EOD\r\n"));
    EXPECT_EQ(r.Opgeslagen, 1) << c.regel;
    EXPECT_TRUE(r.EodGelezen);
    EXPECT_FALSE(r.Onderbroken());
    TVraag* q = Q(c.positie);
    EXPECT_EQ(q->GetAntwText(), c.antwoord) << c.regel;
    EXPECT_EQ(q->Toestand(), vtBeantwoord);
    EXPECT_TRUE(q->Beantwoord());
    // The line is kept as it was read, including the part that was cut from the answer.
    EXPECT_EQ(q->InvoerRegel(), c.regel);
    // Both positions go straight to the question of the line, even when the questions before it
    // have no answer: the line for 500 gives 5.
    EXPECT_EQ(list_->Huidig(), c.positie);
    EXPECT_EQ(list_->Bereikt(), c.positie);
  }
}

TEST_F(InvoerSet, ReadBackWhatWasWritten) {
  VulAntwoorden();
  // A TAB in the referenced value.
  dynamic_cast<TAntwVerwijs*>(Q(5)->Antw())->AntwVerwijs()->SetStrAntw("2\t5");
  list_->SetGeevalueerd(9);
  EXPECT_EQ(list_->WriteInvoerSet(Pad("heen.dat")), 7);
  list_->ResetAntwoorden();
  const InvoerSetResultaat r = list_->ReadInvoerSet(Pad("heen.dat"));
  // One less than was written: the line of question 700 has no value, and that question has no
  // answer object to store one in.
  EXPECT_EQ(r.Opgeslagen, 6);
  EXPECT_EQ(Q(1)->GetAntwText(), "Plan A  B");
  EXPECT_EQ(Q(2)->GetAntwText(), "250");
  EXPECT_EQ(Q(3)->GetAntwText(), "Lange tekst met TAB");
  EXPECT_EQ(Q(5)->GetAntwText(), "ALG\t300\t2 5");
  EXPECT_EQ(Q(5)->Antw()->FileText(), "ALG\t300\t2 5");
  EXPECT_EQ(Q(6)->GetAntwText(), "eur");
  EXPECT_EQ(Q(8)->GetAntwText(), "alt");
  EXPECT_EQ(list_->Bereikt(), 8);
  // Written again, the set is the same.
  list_->SetGeevalueerd(9);
  // Reading did not answer the plain question, so its state is set by hand; without it the line of
  // 700 would be missing from the second file.
  Q(7)->SetToestand(vtBeantwoord);
  list_->WriteInvoerSet(Pad("terug.dat"));
  EXPECT_EQ(testutil::ReadBytes(dir_ / "terug.dat"), testutil::ReadBytes(dir_ / "heen.dat"));
}

TEST_F(InvoerSet, AnEmptyReferenceKeepsItsThreeFields) {
  Q(5)->SetToestand(vtBeantwoord);
  list_->SetGeevalueerd(5);
  list_->WriteInvoerSet(Pad("leeg.dat"));
  // Four TABs stand between 500 and the text because the three value fields are written even when
  // empty. With fewer, Verwijzing would move into the place of a value field on reading.
  EXPECT_EQ(testutil::ReadBytes(dir_ / "leeg.dat"), "ALG\t500\t\t\t\tVerwijzing\r\n*EOD\r\n");
  list_->ResetAntwoorden();
  EXPECT_EQ(list_->ReadInvoerSet(Pad("leeg.dat")).Opgeslagen, 1);
  EXPECT_EQ(Q(5)->InvoerRegel(), "ALG\t500\t\t\t\tVerwijzing");
  list_->SetGeevalueerd(5);
  list_->WriteInvoerSet(Pad("weer.dat"));
  EXPECT_EQ(testutil::ReadBytes(dir_ / "weer.dat"), testutil::ReadBytes(dir_ / "leeg.dat"));
}

TEST_F(InvoerSet, AlternativeCodesAreRecorded) {
  const InvoerSetResultaat r =
      list_->ReadInvoerSet(Schrijf("alt\t1.1\tja\r\n"
                                   "ALT     1.1     nee\r\n"
                                   "Alt\t1\tx\r\n"
                                   "*EOD\r\n"));
  EXPECT_EQ(r.Opgeslagen, 3);
  // Code 1 of page ALT is stored but not recorded. A repeated 1.1 is recorded again, and the three
  // stored lines count as three although they concern two questions.
  EXPECT_EQ(window_.AltAntwoorden(), (std::vector<std::string>{"1.1", "1.1"}));
}

TEST_F(InvoerSet, EndMarkEndsReadingInCapitalsOnly) {
  // In automatic mode the line "*eod" is skipped and counted without a message box.
  window_.SetBatchBezig(true);
  InvoerSetResultaat r = list_->ReadInvoerSet(
      Schrijf("ALG\t100\ta\r\n*eod\r\nALG\t600\tb\r\n*EODX\r\nALG\t300\t7\r\n"));
  // Only 100 and 600 are stored: "*eod" in small letters is an unknown line, whereas "*EODX"
  // already ends the reading because it begins with the mark. The 7 for question 300 is therefore
  // not stored.
  EXPECT_EQ(r.Opgeslagen, 2);
  EXPECT_TRUE(r.EodGelezen);
  EXPECT_EQ(r.Overgeslagen, 1);
  EXPECT_EQ(Q(6)->GetAntwText(), "b");
  EXPECT_EQ(Q(2)->Toestand(), vtNieuw);
  // What follows the mark is counted, so that the set is not written back without it: blank
  // lines and further marks hold no answer.
  EXPECT_EQ(r.NaEod, 1);
  list_->ResetAntwoorden();
  r = list_->ReadInvoerSet(Schrijf("ALG\t100\ta\r\n*EOD\r\n  \r\n*EOD\r\n"));
  EXPECT_EQ(r.NaEod, 0);
  list_->ResetAntwoorden();
  r = list_->ReadInvoerSet(Schrijf("ALG\t100\ta\r\n"));
  EXPECT_EQ(r.Opgeslagen, 1);
  // A set without the mark is read to its end; this flag is what tells the two apart.
  EXPECT_FALSE(r.EodGelezen);
  EXPECT_EQ(r.NaEod, 0);
}

TEST_F(InvoerSet, AutomaticModeLogsAndSkipsUnknownLines) {
  window_.SetBatchBezig(true);
  rtl::TScopedMessages scope(std::make_unique<rtl::TScriptedMessageService>());
  const InvoerSetResultaat r =
      list_->ReadInvoerSet(Schrijf("ALG\t100\ta\r\n"
                                   "XXX\t1\t2\tmeer\r\n"
                                   "\r\n"
                                   "ALG     999     3      rest\r\n"
                                   "ALG\t99\r\n"
                                   "ALG\t300\t5\r\n"
                                   "*EOD\r\n"));
  EXPECT_EQ(r.Opgeslagen, 2);
  EXPECT_EQ(r.Overgeslagen, 3);
  EXPECT_FALSE(r.Onderbroken());
  // The log opens and closes with an empty entry. A TAB line is logged up to its third field, so
  // "meer" is dropped, and a fixed-column line up to column 24, which leaves the "r" of "rest".
  // The blank line in the set is neither logged nor counted as skipped.
  EXPECT_EQ(window_.Log(), (std::vector<std::string>{"", "XXX\t1\t2\t--> N.v.t.",
                                                     "ALG     999     3      r--> N.v.t.",
                                                     "ALG\t99\t--> N.v.t.", ""}));
  EXPECT_EQ(list_->Bereikt(), 2);
}

TEST_F(InvoerSet, ProblemBoxGoesOnOrStops) {
  const std::string set =
      "ALG\t100\ta\r\n"
      "ALG\t600\tb\r\n"
      "XXX\t1\t2\r\n"
      "ALG\t999\t2\r\n"
      "ALG\t300\t5\r\n"
      "*EOD\r\n";
  struct Case {
    std::vector<rtl::TModalResult> antwoorden;
    int opgeslagen;
    bool gestopt;
    bool overgeslagen;
  };
  // Yes twice: a problem after position 6 keeps the values read and tells where it was.
  const std::vector<Case> cases = {
      {{rtl::mrYes, rtl::mrYes}, 3, false, true},
      {{rtl::mrNo}, 2, true, false},
      {{rtl::mrYes, rtl::mrNo}, 2, true, true},
  };
  for (const Case& c : cases) {
    auto script = std::make_unique<rtl::TScriptedMessageService>();
    rtl::TScriptedMessageService* seen = script.get();
    // The scope takes over the service and lives until the end of the loop body, so the borrowed
    // pointer seen stays valid for the checks below.
    rtl::TScopedMessages scope(std::move(script));
    for (rtl::TModalResult a : c.antwoorden) seen->QueueAnswer(a);
    list_->ResetAntwoorden();
    const InvoerSetResultaat r = list_->ReadInvoerSet(Schrijf(set));
    EXPECT_EQ(r.Opgeslagen, c.opgeslagen);
    EXPECT_EQ(r.Gestopt, c.gestopt);
    EXPECT_EQ(r.ProbleemOvergeslagen, c.overgeslagen);
    // Position 6 is question 600, the last one stored before the first problem. After a single No
    // nothing was passed over, and the position stays 0.
    EXPECT_EQ(r.ProbleemPositie, c.overgeslagen ? 6 : 0);
    // A problem answered with Yes counts as skipped, the one answered with No does not: Yes then
    // No gives 2 - 1 = 1.
    EXPECT_EQ(r.Overgeslagen, static_cast<int>(c.antwoorden.size()) - (c.gestopt ? 1 : 0));
    EXPECT_TRUE(r.Onderbroken());
    EXPECT_EQ(r.EodGelezen, !c.gestopt);
    // One box is shown for each problem up to the stop, so the queue is used up exactly.
    EXPECT_EQ(seen->PendingAnswers(), 0u);
    ASSERT_EQ(seen->Records().size(), c.antwoorden.size());
    EXPECT_EQ(seen->Records()[0].request.text,
              "Onbekende paginacode XXX !\r\r Doorgaan met inlezen ?");
    EXPECT_EQ(Q(1)->GetAntwText(), "a");
    EXPECT_EQ(Q(6)->GetAntwText(), "b");
    EXPECT_EQ(Q(2)->Toestand(), c.opgeslagen == 3 ? vtBeantwoord : vtNieuw);
  }
  EXPECT_TRUE(window_.Log().empty());
}

TEST_F(InvoerSet, MissingFilesRaise) {
  EXPECT_THROW(list_->ReadInvoerSet(Pad("weg.dat")), rtl::EFileError);
  EXPECT_THROW(list_->WriteInvoerSet(Pad("geen/map/set.dat")), rtl::EFileError);
  EXPECT_THROW(list_->WriteJob(Pad("geen/map/set.job")), rtl::EFileError);
  window_.SetBatchBezig(true);
  EXPECT_THROW(list_->ReadInvoerSet(Pad("weg.dat")), rtl::EFileError);
  // Even when the file cannot be opened, the opening and closing empty entries are both in the log
  // by the time the error comes out.
  EXPECT_EQ(window_.Log(), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace input
