#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_xml_load.h"
#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"

using zlk::LoadCompositeFromXml;
using zlk::NewComposite;
using zlk::TzlkLoadResult;

namespace input {
namespace {

// fixtures/evaluatie.xml, page P1: 1 choice "rose"/"blank" (default rose) with a test on "blank";
// 2 integer: suppressed with default 0 when question 1 is "blank", else asked with default 500
// in 100-2000; 3 float asked with question 2 as default, 0.50-5000; 4 without blocks. Page "alt "
// holds question 5, whose only allowed answer is "alt"; then the closing page.
class Evaluatie : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterVimanoClasses();
    TzlkLoadResult r = LoadCompositeFromXml(
        TProgramma::StaticClass(),
        std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/evaluatie.xml", 0, nullptr);
    ASSERT_NE(r.owned, nullptr);
    programma_.reset(static_cast<TProgramma*>(r.owned.release()));
    list_ = programma_->VraagList();
    window_.SetVisible(true);
    window_.SetVraagList(list_);
    previous_ = SetInvoerScherm(&window_);
    list_->ResetAntwoorden();
  }
  void TearDown() override {
    SetInvoerScherm(previous_);
    list_->Attentie()->BijwerkenMarkeringen(0);
  }
  TVraag* Q(int i) { return list_->Vraag(i); }
  // One step of the user: the current question is confirmed, evaluation goes on after it.
  int Volgende() {
    list_->SetHuidig(list_->Huidig() + 1);
    return list_->EvaluateNext();
  }
  std::string Cell(int row, int col) {
    return window_.Grid().rows.at(static_cast<size_t>(row)).cells.at(static_cast<size_t>(col));
  }

  std::unique_ptr<TProgramma> programma_;
  TVraagList* list_ = nullptr;
  HeadlessInputWindow window_;
  InputWindow* previous_ = nullptr;
};

TEST_F(Evaluatie, AsksQuestionByQuestionIntoTheGrid) {
  EXPECT_EQ(list_->EvaluateNext(), 1);
  EXPECT_EQ(list_->Huidig(), 1);
  ASSERT_EQ(window_.Grid().RowCount(), 2);  // the page row and the question row
  EXPECT_EQ(Cell(0, 0), "Bedrijf");
  EXPECT_EQ(Cell(0, 1), "  Bedrijf");
  EXPECT_EQ(Cell(1, 0), "1");
  EXPECT_EQ(Cell(1, 1), "   Soort kalveren");
  EXPECT_EQ(Cell(1, 2), "rose");
  EXPECT_EQ(Q(1)->Rij(), 1);
  EXPECT_EQ(Q(1)->Toestand(), vtBeantwoord);
  ASSERT_EQ(window_.PaginaChooser().items.size(), 1u);
  EXPECT_TRUE(window_.OpslaanEnabled());

  // The editor is laid over the answer and filled.
  const EditorModel& combo = window_.Editor(EditorSoort::kKeuze);
  EXPECT_TRUE(combo.visible);
  EXPECT_EQ(combo.tag, 1);
  EXPECT_EQ(combo.items, (std::vector<std::string>{"rose", "blank"}));
  EXPECT_EQ(combo.item_index, 0);
  EXPECT_EQ(window_.StatusTekst(), "Standaard: rose  (rose, blank)");
  EXPECT_EQ(window_.StandaardHint(), "Standaard: rose|");
  EXPECT_EQ(window_.PaginaChooser().selected, 0);

  EXPECT_EQ(Volgende(), 1);
  EXPECT_EQ(Cell(2, 1), "   Aantal rose kalveren");
  EXPECT_EQ(Cell(2, 2), "500");
  const EditorModel& spin = window_.Editor(EditorSoort::kSpin);
  EXPECT_TRUE(spin.visible);
  EXPECT_FALSE(combo.visible);
  EXPECT_EQ(spin.range_list, "100|2000");
  EXPECT_EQ(spin.data_type, SpinDataType::dtInteger);
  EXPECT_EQ(spin.decimals, 0);
  EXPECT_EQ(spin.increment, 1.0);
  EXPECT_EQ(spin.value, 500);
  EXPECT_EQ(spin.tag, 2);

  EXPECT_EQ(Volgende(), 1);
  EXPECT_EQ(Cell(3, 2), "500");  // the default refers to question 2

  // Question 4 has no block (0, then settled), the alternatives page is not evaluated.
  EXPECT_EQ(Volgende(), 1);
  EXPECT_EQ(list_->Huidig(), 5);
  EXPECT_EQ(Q(4)->Toestand(), vtNieuw);
  EXPECT_EQ(Q(5)->Toestand(), vtNieuw);
  EXPECT_EQ(window_.Grid().RowCount(), 4);
  EXPECT_TRUE(window_.Rekenen());
}

TEST_F(Evaluatie, AlternativesPageIsEvaluatedWithAutoRun) {
  window_.SetAutoRun(true);
  list_->SetHuidig(5);
  list_->SetGeevalueerd(4);
  EXPECT_EQ(list_->EvaluateStep(), 1);
  EXPECT_EQ(Q(5)->Toestand(), vtBeantwoord);
  EXPECT_EQ(Q(5)->GetAntwText(), "alt");
  EXPECT_EQ(list_->EvaluateStep(), 2);  // already evaluated on the "alt" page: no scrolling
}

TEST_F(Evaluatie, AnAnswerOutsideTheRangeStopsTheWalk) {
  list_->SetInvoerAntw(Q(1), "rose");
  list_->SetInvoerAntw(Q(2), "5000");
  list_->SetHuidig(2);
  list_->SetGeevalueerd(1);
  list_->SetBereikt(1);
  EXPECT_EQ(list_->EvaluateNext(), 1);  // -2 first, then 1 on the second step
  EXPECT_EQ(list_->Huidig(), 2);
  EXPECT_EQ(list_->Redenen() & rdBuitenMogelijkheden, rdBuitenMogelijkheden);
}

TEST_F(Evaluatie, NoBlockResetsAndNotesOnlyOutsideNew) {
  list_->SetHuidig(4);
  EXPECT_EQ(Q(4)->Evaluate(), 0);
  EXPECT_EQ(list_->Redenen(), 0);
  Q(4)->SetToestand(vtBeantwoord);
  EXPECT_EQ(Q(4)->Evaluate(), 0);
  EXPECT_EQ(list_->Redenen(), rdGeenBlok);
  EXPECT_EQ(Q(4)->Toestand(), vtNieuw);
}

TEST_F(Evaluatie, ChangedEarlierAnswerMarksTheLaterQuestions) {
  for (bool nieuwe_standaard : {true, false}) {
    SCOPED_TRACE(nieuwe_standaard);
    window_.SetNieuweStandaard(nieuwe_standaard);
    window_.WisVanaf(1, false);  // as a new set starts: out of the grid, then reset
    list_->ResetAntwoorden();
    list_->EvaluateNext();
    Volgende();
    Volgende();
    Volgende();
    ASSERT_EQ(list_->Bereikt(), 5);

    // The user changes question 1 in its editor.
    window_.ToonVraagRij(Q(1)->Rij());
    EXPECT_EQ(list_->Huidig(), 1);
    EditorModel& combo = window_.Editor(EditorSoort::kKeuze);
    ASSERT_TRUE(combo.on_change);
    combo.SetItemIndex(1);
    combo.on_change();
    EXPECT_EQ(Q(1)->GetAntwText(), "blank");
    EXPECT_EQ(Cell(1, 2), "blank");
    EXPECT_EQ(window_.Grid().RowCount(), 2);  // everything after it left the grid
    EXPECT_FALSE(Q(2)->Gesteld());
    EXPECT_EQ(list_->Geevalueerd(), 1);
    EXPECT_EQ(Q(1)->Markering(), 1);
    EXPECT_TRUE(list_->Attentie()->Contains(Q(1)));
    EXPECT_FALSE(window_.Ongewijzigd());

    // Question 2 is suppressed now: the test saw the changed answer.
    EXPECT_EQ(list_->EvaluateNext(), 1);  // question 1 itself stands
    list_->SetHuidig(2);
    EXPECT_EQ(list_->EvaluateStep(), 2);
    EXPECT_TRUE(list_->Gewijzigd());
    EXPECT_EQ(list_->Redenen(), rdVoorwaarde | rdNuOnderdrukt | rdStandaard);
    EXPECT_EQ(Q(2)->Toestand(), vtOnderdrukt);
    EXPECT_EQ(Q(2)->GetAntwText(), "0");
    EXPECT_EQ(Q(2)->Markering(), 2);
    EXPECT_EQ(Q(1)->Markering(), 2);  // raised as evaluation passed

    // Question 3's default refers to question 2: noted only with "Nieuwe standaard".
    list_->SetHuidig(3);
    EXPECT_EQ(list_->EvaluateNext(), 1);
    EXPECT_EQ(list_->Gewijzigd(), nieuwe_standaard);
    EXPECT_EQ(list_->Redenen(), nieuwe_standaard ? (rdStandaard | rdVerwijzing) : 0);
  }
}

// The later questions leave the grid when an earlier answer changes, not the set: saved, it
// holds them as they were, and opening it again gives every answer.
TEST_F(Evaluatie, ASetSavedAfterAChangeKeepsTheAnswersAfterIt) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "set.dat",
                       "P1\t1\trose\r\nP1\t2\t800\r\nP1\t3\t12.5\r\nalt \t1\talt\r\n*EOD\r\n");
  list_->ReadInvoerSet(dir.Dir() + "set.dat");
  list_->EvaluateFrom(1, list_->Huidig());  // as the window opens a set

  // The user changes question 2 in its editor.
  window_.ToonVraagRij(Q(2)->Rij());
  EditorModel& spin = window_.Editor(EditorSoort::kSpin);
  ASSERT_TRUE(spin.on_change);
  spin.value = 900;
  spin.text = "900";
  spin.on_change();
  ASSERT_EQ(list_->Geevalueerd(), 2);

  EXPECT_EQ(list_->WriteInvoerSet(dir.Dir() + "uit.dat"), 4);
  EXPECT_EQ(testutil::ReadBytes(dir / "uit.dat"),
            "P1\t1\trose\tSoort kalveren\r\n"
            "P1\t2\t900\tAantal rose kalveren\r\n"
            "P1\t3\t12.5\tPrijs\r\n"
            "alt \t1\talt\tAlternatief\r\n"
            "*EOD\r\n");
  list_->ResetAntwoorden();
  list_->ReadInvoerSet(dir.Dir() + "uit.dat");
  list_->EvaluateFrom(1, list_->Huidig());
  EXPECT_EQ(list_->Geevalueerd(), 5);
  EXPECT_EQ((std::vector<std::string>{Q(1)->GetAntwText(), Q(2)->GetAntwText(), Q(3)->GetAntwText(),
                                      Q(5)->GetAntwText()}),
            (std::vector<std::string>{"rose", "900", "12.5", "alt"}));
}

// fixtures/fasen.xml, page VOE: 5 "JA" or "NEE"; 5.2 not asked and 6.2 suppressed when 5 is
// NEE, else asked in 1-300 (defaults 70 and 150); 7 a price in 0.10-5 whose default 0 lies
// outside; 8 asked in 0-20. The window opens a set as it does, the user changes 5 in its editor,
// and the set is saved.
class Opslaan : public ::testing::Test {
 protected:
  void SetUp() override {
    programma_ = TProgramma::Laad(
        std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/fasen.xml", "");
    list_ = programma_->VraagList();
    window_.SetVisible(true);
    window_.SetVraagList(list_);
    previous_ = SetInvoerScherm(&window_);
  }
  void TearDown() override { SetInvoerScherm(previous_); }

  void Open(const std::string& f) {
    window_.WisVanaf(1, false);
    list_->ResetAntwoorden();
    list_->ReadInvoerSet(f);
    list_->EvaluateFrom(1, list_->Huidig());
  }
  void Kies(const char* antwoord) {
    window_.ToonVraagRij(list_->Vraag(1)->Rij());
    EditorModel& combo = window_.Editor(EditorSoort::kKeuze);
    combo.SetItemIndex(std::string(antwoord) == "JA" ? 0 : 1);
    ASSERT_TRUE(combo.on_change);
    combo.on_change();
  }
  void LoopNaarHetEinde() {
    for (int i = 0; i < 10 && window_.VolgendeEnabled(); ++i) list_->Stap(window_, true, false);
  }
  // What the window shows and what the questions hold.
  std::vector<std::string> Beeld() {
    std::vector<std::string> beeld;
    for (const GridRow& row : window_.Grid().rows) {
      beeld.push_back(row.cells[0] + "|" + row.cells[1] + "|" + row.cells[2]);
    }
    for (int p = 1; p < list_->Count(); ++p) {
      const TVraag* q = list_->Vraag(p);
      beeld.push_back(q->GetAntwText() + " " + std::to_string(q->Toestand()) + " " +
                      std::to_string(q->Gesteld()) + " " + std::to_string(q->Rij()));
    }
    for (const EditorModel* e :
         {&window_.Editor(EditorSoort::kKeuze), &window_.Editor(EditorSoort::kSpin)}) {
      beeld.push_back(e->text + " " + std::to_string(e->tag) + " " + std::to_string(e->visible));
    }
    beeld.push_back(std::to_string(list_->Huidig()) + " " + std::to_string(list_->Geevalueerd()) +
                    " " + std::to_string(list_->Bereikt()) + " " +
                    std::to_string(list_->Attentie()->Count()));
    return beeld;
  }

  std::unique_ptr<TProgramma> programma_;
  TVraagList* list_ = nullptr;
  HeadlessInputWindow window_;
  InputWindow* previous_ = nullptr;
  testutil::TempDir dir_;
};

// A save writes what a walk to the end would: the answers of questions no longer asked are left
// out, those asked again or anew come in, an answer outside every bound stays out; the window
// is left as it was, and the set opens again without a word.
TEST_F(Opslaan, ASaveWritesTheSetAWalkToTheEndWouldWrite) {
  const std::string prijs = "VOE\t7\t0.85\r\nVOE\t8\t3\r\n";
  const std::string twee = "VOE\t5\tJA\r\nVOE\t5.2\t80\r\nVOE\t6.2\t150\r\n";
  struct Geval {
    const char* naam;
    std::string set;
    std::function<void()> doe;
    std::string opgeslagen;
    bool opent_stil;
  };
  const Geval gevallen[] = {
      {"een fase, niet verder gelopen", twee + prijs, [&] { Kies("NEE"); },
       "VOE\t5\tNEE\tMesterij in twee fasen\r\n"
       "VOE\t7\t0.85\tVoerprijs (euro per kg)\r\n"
       "VOE\t8\t3\tVoerverlies (%)\r\n*EOD\r\n",
       true},
      {"weer twee fasen", twee + prijs,
       [&] {
         Kies("NEE");
         LoopNaarHetEinde();
         Kies("JA");
       },
       "VOE\t5\tJA\tMesterij in twee fasen\r\n"
       "VOE\t5.2\t80\tDuur van mestfase 1 (dagen)\r\n"
       "VOE\t6.2\t150\tDuur van mestfase 2 (dagen)\r\n"
       "VOE\t7\t0.85\tVoerprijs (euro per kg)\r\n"
       "VOE\t8\t3\tVoerverlies (%)\r\n*EOD\r\n",
       true},
      {"twee fasen nieuw gevraagd", "VOE\t5\tNEE\r\n" + prijs, [&] { Kies("JA"); },
       "VOE\t5\tJA\tMesterij in twee fasen\r\n"
       "VOE\t5.2\t70\tDuur van mestfase 1 (dagen)\r\n"
       "VOE\t6.2\t150\tDuur van mestfase 2 (dagen)\r\n"
       "VOE\t7\t0.85\tVoerprijs (euro per kg)\r\n"
       "VOE\t8\t3\tVoerverlies (%)\r\n*EOD\r\n",
       true},
      // The price 0 stops the evaluation: it is not written, the answer after it as held.
      {"gestopt", twee + "VOE\t7\t0\r\nVOE\t8\t3\r\n", [&] { Kies("NEE"); },
       "VOE\t5\tNEE\tMesterij in twee fasen\r\n"
       "VOE\t8\t3\tVoerverlies (%)\r\n*EOD\r\n",
       false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    auto script = std::make_unique<rtl::TScriptedMessageService>();
    rtl::TScriptedMessageService* seen = script.get();
    rtl::TScopedMessages scope(std::move(script));
    testutil::WriteBytes(dir_ / "set.dat", g.set + "*EOD\r\n");
    Open(dir_.Dir() + "set.dat");
    g.doe();
    const std::vector<std::string> voor = Beeld();
    list_->WriteInvoerSetNaEvaluatie(dir_.Dir() + "uit.dat");
    EXPECT_EQ(testutil::ReadBytes(dir_ / "uit.dat"), g.opgeslagen);
    EXPECT_EQ(Beeld(), voor);
    EXPECT_EQ(&InvoerScherm(), &window_);
    EXPECT_TRUE(window_.Log().empty());
    EXPECT_TRUE(seen->Records().empty());
    if (!g.opent_stil) continue;

    // Opened again: no question, every answer evaluated, written back the same.
    Open(dir_.Dir() + "uit.dat");
    EXPECT_TRUE(seen->Records().empty());
    EXPECT_EQ(list_->Geevalueerd(), list_->Count() - 1);
    list_->WriteInvoerSetNaEvaluatie(dir_.Dir() + "weer.dat");
    EXPECT_EQ(testutil::ReadBytes(dir_ / "weer.dat"), g.opgeslagen);
  }
}

TEST_F(Evaluatie, SuppressedAgainWithItsDefaultNotesNothing) {
  list_->SetInvoerAntw(Q(1), "blank");
  list_->EvaluateFrom(1, 2);
  ASSERT_EQ(Q(2)->Toestand(), vtOnderdrukt);
  ASSERT_EQ(Q(2)->GetAntwText(), "0");
  Q(2)->SetMarkering(0);
  list_->SetBereikt(5);
  list_->SetGeevalueerd(1);
  list_->SetHuidig(2);
  EXPECT_EQ(list_->EvaluateStep(), 2);
  EXPECT_EQ(Q(2)->Markering(), 0);
  EXPECT_EQ(list_->Redenen(), 0);  // question 1 did not change: its use notes nothing
  EXPECT_FALSE(list_->Attentie()->Contains(Q(2)));
}

TEST_F(Evaluatie, ChangedPanelTextOnceEvaluationBegan) {
  window_.SetOngewijzigd(false);
  EXPECT_EQ(window_.GewijzigdTekst(), "");
  list_->EvaluateNext();
  window_.SetOngewijzigd(true);
  window_.SetOngewijzigd(false);
  EXPECT_EQ(window_.GewijzigdTekst(), " Gewijzigd");
  window_.SetOngewijzigd(true);
  EXPECT_EQ(window_.GewijzigdTekst(), " Ongewijzigd");
}

TEST_F(Evaluatie, QuestionAskedAgainAfterSuppressionWithNieuweVraag) {
  for (bool nieuwe_vraag : {true, false}) {
    SCOPED_TRACE(nieuwe_vraag);
    window_.SetNieuweVraag(nieuwe_vraag);
    list_->ResetAntwoorden();
    list_->SetInvoerAntw(Q(1), "blank");
    list_->EvaluateFrom(1, 2);
    EXPECT_EQ(Q(2)->Toestand(), vtOnderdrukt);
    list_->SetBereikt(5);
    list_->SetInvoerAntw(Q(1), "rose");
    list_->SetGeevalueerd(1);
    list_->SetHuidig(2);
    // Not the suppressed default 0, outside 100-2000: the block's own default, as to a new one.
    EXPECT_EQ(list_->EvaluateStep(), 1);
    EXPECT_EQ(Q(2)->Toestand(), vtBeantwoord);
    EXPECT_EQ(Q(2)->GetAntwText(), "500");
    EXPECT_EQ((list_->Redenen() & rdNietEerderGesteld) != 0, nieuwe_vraag);
  }
}

TEST_F(Evaluatie, InputSetChecksAskAndStop) {
  auto script = std::make_unique<rtl::TScriptedMessageService>();
  rtl::TScriptedMessageService* seen = script.get();
  rtl::TScopedMessages scope(std::move(script));

  // Question 2 must be asked but the set has no value: kind 1; Yes goes on (107), No stops (106).
  for (auto [answer, result] : {std::pair{rtl::mrYes, 107}, std::pair{rtl::mrNo, 106}}) {
    list_->ResetAntwoorden();
    list_->SetInvoerAntw(Q(1), "rose");
    seen->QueueAnswer(answer);
    EXPECT_EQ(list_->EvaluateFrom(1, 5), result);
    EXPECT_EQ(list_->Huidig(), 2);  // stopped at the question
    EXPECT_TRUE(list_->BuitenEvaluatie());
  }
  ASSERT_EQ(seen->Records().size(), 2u);
  EXPECT_EQ(seen->Records()[0].request.text,
            "Vraag P1 2 ontbreekt in invoerbestand !\r\r Doorgaan met inlezen, gestelde vragen "
            "laten staan ?");
  EXPECT_GT(window_.EventsProcessed(), 0);

  // Suppressed but the set has a value: kind 2.
  list_->ResetAntwoorden();
  list_->SetInvoerAntw(Q(1), "blank");
  list_->SetInvoerAntw(Q(2), "7");
  seen->QueueAnswer(rtl::mrYes);
  EXPECT_EQ(list_->EvaluateFrom(1, 5), 107);
  EXPECT_EQ(seen->Records().back().request.text,
            "Vraag P1 2 niet verwacht in invoerbestand !\r\r Doorgaan met inlezen, gestelde vragen "
            "laten staan ?");
  EXPECT_EQ(Q(2)->Toestand(), vtOnderdrukt);

  // The "alt" question never asks, also when evaluated.
  window_.SetAutoRun(true);
  const size_t before = seen->Records().size();
  list_->ResetAntwoorden();
  EXPECT_EQ(list_->EvaluateFrom(5, 5), 1);
  EXPECT_EQ(seen->Records().size(), before);

  // Outside EvaluateFrom nothing is asked.
  list_->ResetAntwoorden();
  list_->SetInvoerAntw(Q(1), "rose");
  list_->SetHuidig(2);
  list_->SetGeevalueerd(1);
  EXPECT_EQ(list_->EvaluateStep(), 1);
  EXPECT_EQ(seen->Records().size(), before);
}

TEST_F(Evaluatie, EvaluateFromStopsAtAnAnswerOutsideTheRange) {
  list_->SetInvoerAntw(Q(1), "rose");
  list_->SetInvoerAntw(Q(2), "50");
  list_->SetInvoerAntw(Q(3), "2");
  EXPECT_EQ(list_->EvaluateFrom(1, 5), -2);
  EXPECT_EQ(list_->Huidig(), 2);
  EXPECT_FALSE(window_.Rekenen());
}

TEST_F(Evaluatie, PageCommandsFollowTheChosenPage) {
  EXPECT_EQ(list_->EvaluateNext(), 1);
  // Placing question 1's editor chose its page, the only line: help, but nowhere to go.
  ASSERT_EQ(window_.PaginaChooser().selected, 0);
  EXPECT_TRUE(window_.PaginaToelichtingEnabled());
  EXPECT_FALSE(window_.EersteEnabled());
  EXPECT_FALSE(window_.LaatsteEnabled());
  window_.VoegPaginaToe(list_->Pagina(2), nullptr);
  struct Case {
    int line;
    bool help, eerste, laatste;
  };
  for (const Case c : {Case{0, true, false, true}, Case{1, false, true, false}}) {
    SCOPED_TRACE(c.line);
    window_.PaginaChooser().selected = c.line;
    window_.UpdatePaginaKnoppen();
    EXPECT_EQ(window_.PaginaToelichtingEnabled(), c.help);
    EXPECT_EQ(window_.EersteEnabled(), c.eerste);
    EXPECT_EQ(window_.LaatsteEnabled(), c.laatste);
  }
  // Without a chosen line the commands stay as they were.
  window_.PaginaChooser().selected = -1;
  window_.UpdatePaginaKnoppen();
  EXPECT_TRUE(window_.EersteEnabled());
}

TEST_F(Evaluatie, AskedRowsScrollTheGridOnlyWhenTheyDoNotFit) {
  VraagGrid& g = window_.Grid();
  g.visible_rows = 3;
  list_->EvaluateNext();
  Volgende();  // page row, questions 1 and 2: they fit
  ASSERT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.top_row, 0);
  Volgende();  // question 3 below the view: the grid ends at the bottom
  ASSERT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.top_row, 1);
  // Going back to question 3 keeps the top row the rows left can have.
  list_->SetBereikt(3);
  EXPECT_TRUE(window_.WisVanaf(3, false));
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.top_row, 0);
}

TEST_F(Evaluatie, GoingBackToTheStartEmptiesTheGrid) {
  list_->EvaluateNext();
  Volgende();
  ASSERT_EQ(window_.Grid().RowCount(), 3);
  EXPECT_TRUE(window_.WisVanaf(1, false));
  EXPECT_EQ(window_.Grid().RowCount(), 0);
  for (int k = 0; k < kEditorCount; ++k) {
    EXPECT_FALSE(window_.Editor(static_cast<EditorSoort>(k)).visible);
  }
  EXPECT_TRUE(window_.PaginaChooser().items.empty());  // the page went with its last question
  EXPECT_FALSE(window_.OpslaanEnabled());
  EXPECT_FALSE(Q(1)->Gesteld());
  EXPECT_EQ(Q(1)->Rij(), -1);
  EXPECT_EQ(Q(1)->GetAntwText(), "rose");  // answers stay
  // Asked again into the empty grid: page row 0, question row 1.
  list_->SetHuidig(1);
  EXPECT_EQ(list_->EvaluateNext(), 1);
  EXPECT_EQ(window_.Grid().RowCount(), 2);
  EXPECT_EQ(Q(1)->Rij(), 1);
}

TEST_F(Evaluatie, GoingBackPastASuppressedQuestionKeepsTheRowsBeforeIt) {
  list_->SetInvoerAntw(Q(1), "blank");  // question 2 is suppressed: no row
  list_->SetInvoerAntw(Q(3), "2");
  list_->EvaluateFrom(1, 3);
  ASSERT_EQ(Q(2)->Rij(), -1);
  ASSERT_EQ(window_.Grid().RowCount(), 3);
  list_->SetBereikt(3);
  window_.ToonVraagRij(Q(3)->Rij());
  EXPECT_TRUE(window_.WisVanaf(3, false));
  EXPECT_EQ(window_.Grid().RowCount(), 2);  // the page row and question 1
  EXPECT_EQ(window_.Grid().rows[1].object, Q(1));
  EXPECT_FALSE(Q(3)->Gesteld());
  EXPECT_TRUE(Q(1)->Gesteld());
}

TEST_F(Evaluatie, UserKeepingTheSetOpenStopsGoingBack) {
  list_->EvaluateNext();
  window_.SetOngewijzigd(false);
  window_.SetOpslaanAntwoord(false);
  EXPECT_FALSE(window_.WisVanaf(1, true));
  EXPECT_EQ(window_.Grid().RowCount(), 2);
}

TEST_F(Evaluatie, AutomaticModeMakesNoRowsAndLogs) {
  window_.SetBatchBezig(true);
  struct Case {
    const char* value;  // as read from the input set for question 2
    const char* log;    // empty: taken
  };
  const Case cases[] = {
      {"500", ""},
      {"5000", "P1\t2\t5000\t--> Overschreven met maximum  (gewone vraag): 2000"},
      {"50", "P1\t2\t50\t--> Overschreven met minimum  (gewone vraag): 100"},
      // No value is refused as no number is, never read as 0; "=5" is no reference and no
      // number.
      {"", "P1\t2\t\t--> Geweigerd: geen waarde; standaardwaarde: 500"},
      {"=5", "P1\t2\t=5\t--> Geweigerd: geen geheel getal; standaardwaarde: 500"},
      // A whole number is decimal text, of any length.
      {"0x10", "P1\t2\t0x10\t--> Geweigerd: geen geheel getal; standaardwaarde: 500"},
      {"99999999999", "P1\t2\t99999999999\t--> Overschreven met maximum  (gewone vraag): 2000"},
      {"-99999999999", "P1\t2\t-99999999999\t--> Overschreven met minimum  (gewone vraag): 100"},
  };
  auto evaluate = [&](const Case& c) {
    SCOPED_TRACE(c.value);
    list_->ResetAntwoorden();
    list_->SetInvoerAntw(Q(1), "rose");
    // As reading a set does: a value that is no number is not taken.
    if (Q(2)->InvoerFout(c.value).empty()) list_->SetInvoerAntw(Q(2), c.value);
    Q(2)->SetInvoerRegel(std::string("P1\t2\t") + c.value);
    const size_t before = window_.Log().size();
    list_->EvaluateFrom(1, 2);
    if (std::string(c.log).empty()) {
      EXPECT_EQ(window_.Log().size(), before);
    } else {
      ASSERT_EQ(window_.Log().size(), before + 1);
      EXPECT_EQ(window_.Log().back(), c.log);
    }
  };
  for (const Case& c : cases) evaluate(c);
  // Without a range the ends of the integers take the place of a number beyond them, named.
  Q(2)->LAntwBlok()->Blok(1)->LAntw()->Clear();
  evaluate({"99999999999",
            "P1\t2\t99999999999\t--> Overschreven met grootste geheel getal: "
            "2147483647"});
  evaluate({"-99999999999",
            "P1\t2\t-99999999999\t--> Overschreven met kleinste geheel getal: "
            "-2147483648"});
  evaluate({"2147483647", ""});
  EXPECT_EQ(window_.Grid().RowCount(), 1);  // only the empty row it started with
  EXPECT_TRUE(window_.Grid().rows[0].Empty());
  EXPECT_TRUE(window_.PaginaChooser().items.empty());

  // A suppressed question is not written back: its line says the set's value goes.
  list_->ResetAntwoorden();
  list_->SetInvoerAntw(Q(1), "blank");
  list_->SetInvoerAntw(Q(2), "12");
  Q(2)->SetInvoerRegel("P1      2       12      ");
  list_->EvaluateFrom(1, 2);
  EXPECT_EQ(window_.Log().back(),
            "P1      2       12      --> Vervallen: de vraag wordt niet meer gesteld");
}

// Read from a set in automatic mode, a choice takes the item's own spelling (the model reads it
// as spelled), and a value that is no number of the question's kind is refused: the question
// keeps its default and the log says why.
TEST_F(Evaluatie, AutomaticModeSpellsChoicesAsOfferedAndRefusesWhatIsNoNumber) {
  window_.SetBatchBezig(true);
  testutil::TempDir dir;
  struct Case {
    const char* q1;
    const char* q2;
    const char* q3;
    std::vector<std::string> answers;  // of questions 1 to 3 afterwards
    std::vector<std::string> log;      // the lines that say a value was not taken
  };
  const Case cases[] = {
      {"ROSE", "700", "12.5", {"rose", "700", "12.5"}, {}},
      {"Rose",
       "700",
       "2,5",
       {"rose", "700", "700"},
       {"P1\t3\t2,5\t--> Geweigerd: geen getal; standaardwaarde: 700"}},
      {"rose",
       "1.5",
       "veel",
       {"rose", "500", "500"},
       {"P1\t2\t1.5\t--> Geweigerd: geen geheel getal; standaardwaarde: 500",
        "P1\t3\tveel\t--> Geweigerd: geen getal; standaardwaarde: 500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q3);
    testutil::WriteBytes(dir / "set.dat", std::string("P1\t1\t") + c.q1 + "\r\nP1\t2\t" + c.q2 +
                                              "\r\nP1\t3\t" + c.q3 + "\r\n*EOD\r\n");
    list_->ResetAntwoorden();
    const size_t before = window_.Log().size();
    list_->ReadInvoerSet(dir.Dir() + "set.dat");
    list_->EvaluateFrom(1, 3);
    EXPECT_EQ(
        (std::vector<std::string>{Q(1)->GetAntwText(), Q(2)->GetAntwText(), Q(3)->GetAntwText()}),
        c.answers);
    std::vector<std::string> log;
    for (size_t i = before; i < window_.Log().size(); ++i)
      if (window_.Log()[i].find("-->") != std::string::npos) log.push_back(window_.Log()[i]);
    EXPECT_EQ(log, c.log);
  }
}

TEST(EvaluatieLog, RefusedDataAndLongText) {
  HeadlessInputWindow window;
  window.SetBatchBezig(true);
  InputWindow* previous = SetInvoerScherm(&window);
  auto alpha = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  EXPECT_EQ(alpha->LogInvoerValue("P\tA\tx"), 0);
  EXPECT_EQ(window.Log().back(), "P\tA\tx\t--> Geweigerd");
  auto data = TVraag::Make<TVraagData>(nullptr, nullptr);
  data->SetAntwText("ander.dat");
  EXPECT_EQ(data->LogInvoerValue("P\tD\tdzm.dat"), 0);
  EXPECT_EQ(window.Log().back(), "P\tD\tdzm.dat\t--> Overschreven met naam invoerfile: ander.dat");
  auto day = TVraag::Make<TVraagDay>(nullptr, nullptr);
  day->AntwDay()->SetIntValue(74);
  EXPECT_EQ(day->LogInvoerValue("P\tN\t74"), 1);  // the day number read as "1503"

  auto lang = TVraag::Make<TVraagLang>(nullptr, nullptr);
  lang->SetAntwText("standaard tekst");
  EXPECT_EQ(lang->LogInvoerValue("P\tL\teigen tekst"), 0);
  ASSERT_GE(window.Log().size(), 3u);
  const auto& log = window.Log();
  EXPECT_EQ(log[log.size() - 3], "P\tL\teigen tekst");
  EXPECT_EQ(log[log.size() - 2], "\t\t\t--> Overschreven met standaardantwoord:");
  EXPECT_EQ(log[log.size() - 1], "\t\t\tstandaard tekst");
  EXPECT_EQ(lang->LogInvoerValue("P\tL\tstandaard tekst"), 1);
  lang->SetAntwText("");
  EXPECT_EQ(lang->LogInvoerValue("P\tL\tweg"), 0);
  EXPECT_EQ(window.Log().back(), "\t\t\t-->Geweigerd");
  EXPECT_EQ(lang->LogInvoerValue("P\tL\t"), 1);
  SetInvoerScherm(previous);
}

TEST(EvaluatieLog, ReferenceComparesTheQuestionItNamesAndItsValue) {
  HeadlessInputWindow window;
  window.SetBatchBezig(true);
  InputWindow* previous = SetInvoerScherm(&window);
  auto verwijs = TVraag::Make<TVraagVerwijs>(nullptr, nullptr);
  struct Case {
    const char* antwoord;  // the answer after evaluation
    const char* regel;     // the input-set line
    const char* log;       // empty: taken
  };
  const Case cases[] = {
      {"ALG\tX\t12", "ALG\tV1\tALG\tX\t12", ""},
      {"alg\tx\t12", "ALG\tV1\tALG\tX\t12\ttoelichting", ""},  // letter case ignored
      {"ALG\tX\t15", "ALG\tV1\tALG\tX\t12",
       "ALG\tV1\tALG\t--> Overschreven met standaard (gewone vraag): ALG\tX\t15"},
      {"ALG\tY\t12", "ALG\tV1\tALG\tX\t12",
       "ALG\tV1\tALG\t--> Overschreven met standaard (gewone vraag): ALG\tY\t12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regel);
    verwijs->ResetAntw();
    verwijs->SetAntwText(c.antwoord);
    verwijs->SetToestand(vtStandaard);
    const size_t before = window.Log().size();
    EXPECT_EQ(verwijs->LogInvoerValue(c.regel), std::string(c.log).empty() ? 1 : 0);
    if (std::string(c.log).empty()) {
      EXPECT_EQ(window.Log().size(), before);
    } else {
      ASSERT_EQ(window.Log().size(), before + 1);
      EXPECT_EQ(window.Log().back(), c.log);
    }
  }
  verwijs->ResetAntw();
  EXPECT_EQ(verwijs->LogInvoerValue("ALG\tV1\tALG\tX\t12"), 0);
  EXPECT_EQ(window.Log().back(), "ALG\tV1\tALG\t--> Geweigerd");
  SetInvoerScherm(previous);
}

TEST(EvaluatieAsk, DefaultsOfUnansweredQuestions) {
  HeadlessInputWindow window;
  InputWindow* previous = SetInvoerScherm(&window);
  auto alpha = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  alpha->SetAntwText("vorige");
  TAntwBlok* ab = alpha->NewAntwBlok(alpha->LAntwBlok());
  alpha->Ask(ab);
  EXPECT_EQ(alpha->GetAntwText(), "vorige");  // neither default nor allowed answers
  ab->AddAntwoorden("eerste", "tweede");
  alpha->Ask(ab);
  EXPECT_EQ(alpha->GetAntwText(), "eerste");

  auto f = TVraag::Make<TVraagFloat>(nullptr, nullptr);
  f->SetAntwText("3.5");
  f->Ask(f->NewAntwBlok(f->LAntwBlok()));
  EXPECT_EQ(f->GetAntwText(), "0");
  auto i = TVraag::Make<TVraagInteger>(nullptr, nullptr);
  i->SetAntwText("9");
  i->Ask(i->NewAntwBlok(i->LAntwBlok()));
  EXPECT_EQ(i->GetAntwText(), "0");
  i->SetBeantwoord(true);  // an answered question keeps its value
  i->SetAntwText("9");
  i->Ask(i->LAntwBlok()->Blok(0));
  EXPECT_EQ(i->GetAntwText(), "9");
  SetInvoerScherm(previous);
}

TEST(EvaluatieAsk, DateAndTimeGoIntoTheirEditorsWithoutChangeEvents) {
  HeadlessInputWindow window;
  InputWindow* previous = SetInvoerScherm(&window);
  int changes = 0;
  window.Editor(EditorSoort::kDatum).on_change = [&] { ++changes; };
  window.Editor(EditorSoort::kTijd).on_change = [&] { ++changes; };
  auto date = TVraag::Make<TVraagDate>(nullptr, nullptr);
  TAntwBlok* db = date->NewAntwBlok(date->LAntwBlok());
  db->SetStandaard(TAntwDate::Make(nullptr, "15031999").get());
  date->Ask(db);
  EXPECT_EQ(window.Editor(EditorSoort::kDatum).text, "15-03-1999");
  EXPECT_EQ(window.Grid().rows.back().cells[2], "15-03-1999");
  auto time = TVraag::Make<TVraagTime>(nullptr, nullptr);
  TAntwBlok* tb = time->NewAntwBlok(time->LAntwBlok());
  tb->SetStandaard(TAntwTime::Make(nullptr, "7:30").get());
  time->Ask(tb);
  EXPECT_EQ(window.Editor(EditorSoort::kTijd).value, 450);
  EXPECT_EQ(window.Grid().rows.back().cells[2], "7:30");
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(window.Editor(EditorSoort::kTijd).on_change);  // put back afterwards
  window.Editor(EditorSoort::kTijd).SetValue(1);
  EXPECT_EQ(changes, 1);
  SetInvoerScherm(previous);
}

// Questions whose answer refers to a text question: reading it as a date or time fails.
class OnleesbareDatum : public TVraagDate {
  ZLK_CLASS(OnleesbareDatum)

 public:
  void VerwijsNaar(TVraag* tekst) { SetAntw(TAntwDateVerw::Make(this, tekst)); }
};

const zlk::ClassInfo& OnleesbareDatum::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<OnleesbareDatum>("OnleesbareDatum", &TVraagDate::StaticClass()));
  return info;
}

class OnleesbareTijd : public TVraagTime {
  ZLK_CLASS(OnleesbareTijd)

 public:
  void VerwijsNaar(TVraag* tekst) { SetAntw(TAntwTimeVerw::Make(this, tekst)); }
};

const zlk::ClassInfo& OnleesbareTijd::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<OnleesbareTijd>("OnleesbareTijd", &TVraagTime::StaticClass()));
  return info;
}

TEST(EvaluatieAsk, ChangeHandlerComesBackWhenFillingTheEditorFails) {
  HeadlessInputWindow window;
  InputWindow* previous = SetInvoerScherm(&window);
  auto tekst = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  int changes = 0;
  auto probeer = [&](TVraag* q, EditorSoort soort) {
    EditorModel& e = window.Editor(soort);
    e.on_change = [&] { ++changes; };
    q->SetBeantwoord(true);  // its own value goes into the editor
    EXPECT_THROW(q->Ask(q->NewAntwBlok(q->LAntwBlok())), EInvalidCast);
    ASSERT_TRUE(e.on_change);
    e.SetValue(e.value + 1);
  };
  auto date = TVraag::Make<OnleesbareDatum>(nullptr, nullptr);
  date->VerwijsNaar(tekst.get());
  probeer(date.get(), EditorSoort::kDatum);
  EXPECT_EQ(changes, 1);
  auto time = TVraag::Make<OnleesbareTijd>(nullptr, nullptr);
  time->VerwijsNaar(tekst.get());
  probeer(time.get(), EditorSoort::kTijd);
  EXPECT_EQ(changes, 2);
  SetInvoerScherm(previous);
}

TEST(EvaluatieAsk, PlaceEditorFillsTheSpinFromTheBlock) {
  HeadlessInputWindow window;
  window.SetAlternatievenOnder(true, 40);
  InputWindow* previous = SetInvoerScherm(&window);
  auto f = TVraag::Make<TVraagFloat>(nullptr, nullptr);
  f->SetOID(7);
  TAntwBlok* fb = f->NewAntwBlok(f->LAntwBlok());
  fb->AddAntwoorden("0", "10");
  fb->SetStandaard(TAntwFloat::Make(nullptr, "2.50").get());
  f->Ask(fb);
  EXPECT_TRUE(f->PlaceEditor({10, 20, 110, 38}));
  const EditorModel& spin = window.Editor(EditorSoort::kSpin);
  EXPECT_EQ(spin.decimals, 1);  // "2.5": the default as its text shows it
  EXPECT_EQ(spin.range_list, "0|10");
  EXPECT_EQ(spin.data_type, SpinDataType::dtExtended);
  EXPECT_EQ(spin.value, 2.5);
  EXPECT_EQ(spin.tag, 7);
  EXPECT_EQ(spin.help_context, 7);
  EXPECT_EQ(spin.bounds.left, 10);
  EXPECT_EQ(spin.bounds.top, 60);
  EXPECT_EQ(spin.bounds.right, 112);
  EXPECT_EQ(spin.bounds.bottom, 80);
  EXPECT_FALSE(f->PlaceEditor({10, 20, 110, 38}));  // already bound

  // A spin value within 1E-8 of 0 becomes 0.
  window.Editor(EditorSoort::kSpin).value = 5e-9;
  f->EditorChanged();
  EXPECT_EQ(f->GetAntwText(), "0");
  SetInvoerScherm(previous);
}

}  // namespace

namespace {

class CountingWindow : public HeadlessInputWindow {
 public:
  void Beep() override { ++beeps; }
  void SetFocus(EditorSoort soort) override { focus = static_cast<int>(soort); }
  int beeps = 0;
  int focus = -1;
};

TEST(EvaluatieEditors, ChoiceEditorTakesTheDefaultAndRefusesNoSelection) {
  CountingWindow window;
  window.SetVisible(true);
  InputWindow* previous = SetInvoerScherm(&window);
  window.OnDisplayAntw = [](TVraag*, std::string& text) { text += "!"; };
  auto q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  q->SetOID(3);
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  blok->AddAntwoorden("ja", "nee");
  blok->SetStandaard(TAntwAlpha::Make(nullptr, "nee").get());
  q->SetAntwText("misschien");
  q->SetBeantwoord(true);
  q->Ask(blok);
  EXPECT_EQ(window.Grid().rows[0].cells[2], "misschien!");  // the host may change the text
  window.OnDisplayAntw = nullptr;
  // Laid over its cell with an answer that is not in the list: the default is used.
  EXPECT_TRUE(q->PlaceEditor(window.Grid().CellRect(2, q->Rij())));
  const EditorModel& combo = window.Editor(EditorSoort::kKeuze);
  EXPECT_EQ(combo.items, (std::vector<std::string>{"ja", "nee"}));
  EXPECT_EQ(combo.item_index, 1);
  EXPECT_EQ(q->GetAntwText(), "nee");
  EXPECT_EQ(window.StandaardHint(), "Standaard: nee|");
  EXPECT_TRUE(window.StandaardEnabled());
  window.Editor(EditorSoort::kKeuze).SetItemIndex(-1);
  window.Editor(EditorSoort::kKeuze).on_exit();
  EXPECT_EQ(window.beeps, 1);
  EXPECT_EQ(window.focus, static_cast<int>(EditorSoort::kKeuze));
  SetInvoerScherm(previous);
}

TEST(EvaluatieEditors, ChoiceEditorFindsAnAnswerInAnotherCase) {
  CountingWindow window;
  window.SetVisible(true);
  InputWindow* previous = SetInvoerScherm(&window);
  auto q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  q->SetOID(3);
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  blok->AddAntwoorden("ja", "nee");
  blok->SetStandaard(TAntwAlpha::Make(nullptr, "nee").get());
  // A set may hold "JA" where the program offers "ja": the user's answer stays.
  q->SetAntwText("JA");
  q->SetBeantwoord(true);
  q->Ask(blok);
  EXPECT_TRUE(q->PlaceEditor(window.Grid().CellRect(2, q->Rij())));
  EXPECT_EQ(window.Editor(EditorSoort::kKeuze).item_index, 0);
  EXPECT_TRUE(rtl::casefold::Equal(q->GetAntwText(), "ja"));
  SetInvoerScherm(previous);
}

TEST(EvaluatieEditors, LongTextInputTypeAndRequiredAnswer) {
  HeadlessInputWindow window;
  InputWindow* previous = SetInvoerScherm(&window);
  auto q = TVraag::Make<TVraagLang>(nullptr, nullptr);
  q->SetOID(4);
  q->SetMTekst("R");
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  q->Ask(blok);
  EXPECT_TRUE(q->PlaceEditor({0, 0, 100, 18}));
  const EditorModel& box = window.Editor(EditorSoort::kTekst);
  EXPECT_EQ(box.input_type, "R");
  EXPECT_EQ(box.max_length, 999);
  EXPECT_FALSE(q->RequiredFilled());
  window.Editor(EditorSoort::kTekst).SetText("Een opmerking");
  EXPECT_EQ(q->GetAntwText(), "Een opmerking");
  EXPECT_TRUE(q->RequiredFilled());
  EXPECT_FALSE(window.Ongewijzigd());
  EXPECT_TRUE(window.NieuweSet());
  SetInvoerScherm(previous);
}

TEST(EvaluatieEditors, FurthestQuestionAfterAChangeIsHighlighted) {
  HeadlessInputWindow window;
  InputWindow* previous = SetInvoerScherm(&window);
  auto list = NewComposite<TVraagList>();
  auto q = TVraag::Make<TVraagInteger>(nullptr, list.get());
  q->SetOID(2);
  list->SetGeevalueerd(2);
  list->SetGewijzigd(true);
  q->Ask(q->NewAntwBlok(q->LAntwBlok()));
  q->PlaceEditor({0, 0, 100, 18});
  EXPECT_EQ(window.Editor(EditorSoort::kSpin).color, KleurRol::kHighlightText);
  EXPECT_EQ(window.Editor(EditorSoort::kSpin).font_color, KleurRol::kHighlight);
  EXPECT_EQ(list->Huidig(), 2);
  SetInvoerScherm(previous);
}

// The window's steps through the list, with editors whose content the test sets as a user left
// it: the spin editor refuses while `spin_geldig` is off; the choice box holds `keuze`.
class StapVenster : public HeadlessInputWindow {
 public:
  bool EditorGeldig(EditorSoort soort) override {
    ++geldig_gevraagd;
    return soort != EditorSoort::kSpin || spin_geldig;
  }
  int EditorKeuze() override { return keuze; }
  void Beep() override { ++beeps; }
  bool spin_geldig = true;
  int keuze = 0;
  int geldig_gevraagd = 0;
  int beeps = 0;
};

class Stappen : public Evaluatie {
 protected:
  void SetUp() override {
    Evaluatie::SetUp();
    SetInvoerScherm(&venster_);
    venster_.SetVisible(true);
    venster_.SetVraagList(list_);
    ASSERT_EQ(list_->EvaluateNext(), 1);  // question 1 asked, its editor filled
  }
  StapVenster venster_;
};

TEST_F(Stappen, TheFirstQuestionPassesAndTheSpinEditorIsCheckedAndTaken) {
  // The first question (the set's name) is never checked, even with nothing chosen.
  venster_.keuze = -1;
  ASSERT_TRUE(list_->Stap(venster_, true, false));
  EXPECT_FALSE(venster_.Ongewijzigd());  // a step marks the set changed
  ASSERT_EQ(list_->Huidig(), 2);
  EditorModel& spin = venster_.Editor(EditorSoort::kSpin);

  venster_.spin_geldig = false;
  spin.text = "700";
  spin.value = 700;
  EXPECT_FALSE(list_->Stap(venster_, true, false));
  EXPECT_EQ(list_->Huidig(), 2);
  EXPECT_EQ(Q(2)->GetAntwText(), "500");

  venster_.spin_geldig = true;
  EXPECT_TRUE(list_->Stap(venster_, true, false));
  EXPECT_EQ(Q(2)->GetAntwText(), "700");
  EXPECT_EQ(list_->Huidig(), 3);
  EXPECT_EQ(Q(3)->GetAntwText(), "700");  // question 3's default refers to question 2

  // Back from question 3 to question 2; in automatic mode the editor is checked, not taken.
  venster_.SetBatchBezig(true);
  EXPECT_TRUE(list_->Stap(venster_, false, false));
  EXPECT_EQ(list_->Huidig(), 2);
  const int gevraagd = venster_.geldig_gevraagd;
  spin.text = "900";
  spin.value = 900;
  EXPECT_TRUE(list_->Stap(venster_, true, false));
  EXPECT_EQ(venster_.geldig_gevraagd, gevraagd + 1);
  EXPECT_EQ(Q(2)->GetAntwText(), "700");
}

TEST(StappenKeuze, TheChoiceEditorRefusesNoChoiceWithABeep) {
  // The set's name, then a choice between "ja" and "nee" without default.
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "keuze.xml", R"(<?xml version='1.0' encoding='ISO-8859-1'?>
<TProgramma Naam="KEUZE">
  <LPagina>
    <TPagina OID="1" Naam="P1" Tekst="Keuze">
      <LVraag>
        <TVraagAlpha OID="1" Naam="1" Tekst="Naam">
          <LAntwBlok><TAntwBlok TypeBlok="tbVraag"/></LAntwBlok>
        </TVraagAlpha>
        <TVraagAlpha OID="2" Naam="2" Tekst="Ja of nee">
          <LAntwBlok><TAntwBlok TypeBlok="tbVraag">
            <LAntw><TAntwAlpha StrAntw="ja"/><TAntwAlpha StrAntw="nee"/></LAntw>
          </TAntwBlok></LAntwBlok>
        </TVraagAlpha>
      </LVraag>
    </TPagina>
    <TPagina OID="2" Naam="*EOP" Tekst="Einde">
      <LVraag><TVraag OID="3" Naam="*EOV"/></LVraag>
    </TPagina>
  </LPagina>
</TProgramma>
)");
  std::unique_ptr<TProgramma> programma = TProgramma::Laad(dir.Dir() + "keuze.xml", "");
  TVraagList* list = programma->VraagList();
  StapVenster venster;
  venster.SetVisible(true);
  venster.SetVraagList(list);
  InputWindow* previous = SetInvoerScherm(&venster);
  list->ResetAntwoorden();
  ASSERT_EQ(list->EvaluateNext(), 1);
  ASSERT_TRUE(list->Stap(venster, true, false));
  ASSERT_EQ(list->Huidig(), 2);

  venster.keuze = -1;
  EXPECT_FALSE(list->Stap(venster, true, false));
  EXPECT_EQ(list->Huidig(), 2);
  EXPECT_EQ(venster.beeps, 1);

  venster.keuze = 1;
  int p = 2;
  EXPECT_TRUE(list->NeemAntwoord(venster, p));
  EXPECT_EQ(p, 2);
  EXPECT_EQ(list->Vraag(2)->GetAntwText(), "nee");
  EXPECT_EQ(venster.beeps, 1);
  SetInvoerScherm(previous);
}

// Question 2 suppressed by "blank" and asked again by "rose": the editor offers what the user
// gave before, or the default when the user never answered it; never the suppressed default 0.
TEST_F(Stappen, AQuestionAskedAgainOffersItsOwnAnswerOrItsDefault) {
  struct Geval {
    const char* naam;
    const char* gegeven;  // typed in question 2 before it was suppressed; none: never asked
    const char* aangeboden;
  };
  const Geval gevallen[] = {{"eerder beantwoord", "800", "800"}, {"nooit gesteld", nullptr, "500"}};
  EditorModel& combo = venster_.Editor(EditorSoort::kKeuze);
  EditorModel& spin = venster_.Editor(EditorSoort::kSpin);
  auto kies = [&](int item) {  // the user picks question 1's answer and walks on
    venster_.ToonVraagRij(Q(1)->Rij());
    combo.SetItemIndex(item);
    ASSERT_TRUE(combo.on_change);
    combo.on_change();
    ASSERT_TRUE(list_->Stap(venster_, true, false));
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    venster_.WisVanaf(1, false);
    list_->ResetAntwoorden();
    ASSERT_EQ(list_->EvaluateNext(), 1);
    if (g.gegeven != nullptr) {
      ASSERT_TRUE(list_->Stap(venster_, true, false));
      ASSERT_EQ(list_->Huidig(), 2);
      spin.text = g.gegeven;
      spin.value = std::stod(g.gegeven);
      ASSERT_TRUE(list_->Stap(venster_, true, false));
      ASSERT_EQ(Q(2)->GetAntwText(), g.gegeven);
    }
    kies(1);
    ASSERT_EQ(Q(2)->Toestand(), vtOnderdrukt);
    ASSERT_EQ(Q(2)->GetAntwText(), "0");
    kies(0);
    ASSERT_EQ(list_->Huidig(), 2);
    EXPECT_EQ(Q(2)->GetAntwText(), g.aangeboden);
    EXPECT_EQ(spin.text, g.aangeboden);
    EXPECT_EQ(venster_.Grid().rows.at(static_cast<size_t>(Q(2)->Rij())).cells[2], g.aangeboden);
    // Enter takes it and goes on.
    EXPECT_TRUE(list_->Stap(venster_, true, false));
    EXPECT_EQ(list_->Huidig(), 3);
    EXPECT_EQ(Q(2)->GetAntwText(), g.aangeboden);
  }
}

TEST_F(Stappen, TheEndClosesTheGridAndKeepsTheLastQuestion) {
  // Passed over: the alternatives page always, nothing past the list.
  EXPECT_TRUE(list_->Overgeslagen(5));
  EXPECT_FALSE(list_->Overgeslagen(2));
  EXPECT_FALSE(list_->Overgeslagen(list_->Count()));

  venster_.EnableVolgende(true);
  ASSERT_TRUE(list_->Stap(venster_, true, false));
  ASSERT_TRUE(list_->Stap(venster_, true, false));
  ASSERT_EQ(list_->Huidig(), 3);
  // Question 4 has no block: the step stops on the alternatives page's question, which the
  // user does not answer; the next step finds nothing more to ask.
  EXPECT_TRUE(list_->Stap(venster_, true, false));
  EXPECT_EQ(list_->Huidig(), 5);
  EXPECT_TRUE(venster_.VolgendeEnabled());
  EXPECT_TRUE(list_->Stap(venster_, true, false));
  EXPECT_EQ(list_->Huidig(), 3);
  EXPECT_FALSE(venster_.VolgendeEnabled());
  EXPECT_TRUE(venster_.Rekenen());
  EXPECT_TRUE(venster_.Grid().rows.back().Empty());
  EXPECT_EQ(venster_.Grid().top_row, venster_.Grid().MaxTopRow());
}

}  // namespace
}  // namespace input
