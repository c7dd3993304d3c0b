/*
 * Checks how a group of repeated questions is filled from the answers to the code questions before
 * it. After Load, a test types codes and calls IsAllowed on the group's block, which gathers the
 * answered sources as items, sorts them by code and lets the slots' defaults refer to them. The
 * tests call it again after changing codes or states, before they look at the slots. Answers typed
 * in a slot follow their item, but stay put while a set is being evaluated.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/framework/zlk_xml_load.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"

using zlk::CloneComposite;
using zlk::LoadCompositeFromXml;
using zlk::NewComposite;
using zlk::TzlkLoadResult;

namespace input {
namespace {

// fixtures/groep.xml: code questions A, B and C (positions 1-3), the group G (4) with one item
// source per code question, sorted by code, and three slots of three questions (5-13: code,
// description, own number), then question 14 and the end marker.
class Groep : public ::testing::Test {
 protected:
  void SetUp() override { RegisterVimanoClasses(); }

  void Load(int tel_min = 1) {
    std::ifstream in(std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/groep.xml");
    std::stringstream s;
    s << in.rdbuf();
    std::string xml = s.str();
    // The 10 is the length of the replaced text, quotes included; if the fixture no longer held
    // it, find would give npos and replace would throw std::out_of_range. With 2, the list has 3 +
    // 1 + 6 + 2 = 12 questions instead of 15.
    if (tel_min != 1)
      xml.replace(xml.find("TelMin=\"1\""), 10, "TelMin=\"" + std::to_string(tel_min) + "\"");
    TzlkLoadResult r = LoadCompositeFromXml(TProgramma::StaticClass(), xml, 1, nullptr);
    ASSERT_NE(r.owned, nullptr);
    programma_.reset(static_cast<TProgramma*>(r.owned.release()));
    list_ = programma_->VraagList();
    list_->SetHuidig(4);
  }
  TVraag* Q(int i) { return list_->Vraag(i); }
  TAntwBlokCollectie* Blok() {
    return static_cast<TAntwBlokCollectie*>(Q(4)->LAntwBlok()->Blok(0));
  }
  void Code(int q, const std::string& code) { list_->SetInvoerAntw(Q(q), code); }
  // Gives the code question whose item holds the slot that q belongs to, or nullptr once the slot
  // is emptied.
  TVraag* Verwijst(int q) { return Q(q)->LAntwBlok()->Blok(0)->Standaard()->VerwVraag(); }
  void TearDown() override {
    if (list_ != nullptr) list_->Attentie()->BijwerkenMarkeringen(0);
  }

  std::unique_ptr<TProgramma> programma_;
  TVraagList* list_ = nullptr;
};

TEST_F(Groep, ItemsSortedByCodeTakeTheSlots) {
  Load();
  ASSERT_EQ(list_->Count(), 15);
  Code(1, "30");
  Code(2, "10");
  Code(3, "20");
  EXPECT_TRUE(Blok()->IsAllowed());
  ASSERT_EQ(Blok()->Items()->Count(), 3);
  EXPECT_EQ(Verwijst(5), Q(2));   // slot 1: B
  EXPECT_EQ(Verwijst(8), Q(3));   // slot 2: C
  EXPECT_EQ(Verwijst(11), Q(1));  // slot 3: A
  EXPECT_EQ(Q(5)->LAntwBlok()->Blok(0)->Standaard()->StrAntw(), "10");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Blok()->Items()->Item(k - 1)->Nummer(), k);
}

// The codes put B, C and A in the slots, with own answers 1, 2 and 3 at positions 7, 10 and 13.
// Without B, C and A each move up one slot and take their answers along, so the three positions
// read 2, 3 and the empty 0.
TEST_F(Groep, ADroppedItemMovesTheOthersAnswersBySwaps) {
  Load();
  Code(1, "30");
  Code(2, "10");
  Code(3, "20");
  // This first call hands out the slots, so that the numbers typed next belong to B, C and A.
  Blok()->IsAllowed();
  Code(7, "1");                      // B's own answer
  Code(10, "2");                     // C's
  Code(13, "3");                     // A's
  Q(2)->SetToestand(vtNietGesteld);  // B is no longer asked
  Blok()->IsAllowed();
  ASSERT_EQ(Blok()->Items()->Count(), 2);
  EXPECT_EQ(Verwijst(5), Q(3));
  EXPECT_EQ(Verwijst(8), Q(1));
  EXPECT_EQ(Verwijst(11), nullptr);
  EXPECT_EQ(Q(7)->GetAntwText(), "2");
  EXPECT_EQ(Q(10)->GetAntwText(), "3");
  EXPECT_EQ(Q(13)->GetAntwText(), "0");  // the last slot is emptied
  EXPECT_EQ(Q(13)->Toestand(), vtNietGesteld);
  EXPECT_FALSE(Q(13)->Beantwoord());
  EXPECT_EQ(Q(7)->Toestand(), vtBeantwoord);
}

TEST_F(Groep, ANewSourceDuringReevaluationIsFlagged) {
  Load();
  Code(1, "30");
  Code(3, "20");
  Blok()->IsAllowed();
  ASSERT_EQ(Blok()->Items()->Count(), 2);
  EXPECT_FALSE(list_->Gewijzigd());
  // Beyond the 15 questions, so the group counts as reached before and the next IsAllowed is a
  // re-evaluation. B's code 10 then sorts ahead of 20 and 30 and takes slot 1.
  list_->SetBereikt(20);
  Code(2, "10");
  Blok()->IsAllowed();
  EXPECT_TRUE(list_->Gewijzigd());
  EXPECT_TRUE(list_->Attentie()->Contains(Q(5)));  // the first question of B's slot
  EXPECT_EQ(Verwijst(5), Q(2));
}

TEST_F(Groep, InsideEvaluateFromNothingMoves) {
  Load();
  Code(7, "1");
  Code(10, "2");
  Code(13, "3");
  Code(1, "30");
  Code(2, "10");
  Code(3, "20");
  // Stands for a running EvaluateFrom: the answers already sit in their slots, so handing out the
  // items must set the references without moving 1, 2 and 3.
  list_->SetBuitenEvaluatie(false);
  Blok()->IsAllowed();
  EXPECT_EQ(Q(7)->GetAntwText(), "1");
  EXPECT_EQ(Q(10)->GetAntwText(), "2");
  EXPECT_EQ(Q(13)->GetAntwText(), "3");
  EXPECT_EQ(Verwijst(5), Q(2));
  list_->SetBuitenEvaluatie(true);
}

TEST_F(Groep, OnlyTheSlotsTheExpansionMade) {
  Load(2);
  ASSERT_EQ(list_->Count(), 12);  // two slots of three
  // With two slots, position 11 is the first question after the group, just where a third slot
  // would have started (5 + 2 * 3). Neither placing the third item nor emptying slots may touch
  // its 42.
  TVraag* after = Q(11);
  ASSERT_EQ(after->Naam(), "14");
  list_->SetInvoerAntw(after, "42");
  Code(1, "30");
  Code(2, "10");
  Code(3, "20");
  Blok()->IsAllowed();
  EXPECT_EQ(Blok()->Items()->Count(), 3);  // the third item has no slot
  EXPECT_EQ(after->GetAntwText(), "42");
  EXPECT_EQ(after->Toestand(), vtBeantwoord);
  Q(2)->SetToestand(vtNietGesteld);
  Q(3)->SetToestand(vtNietGesteld);
  Blok()->IsAllowed();
  EXPECT_EQ(after->GetAntwText(), "42");
  EXPECT_EQ(after->Toestand(), vtBeantwoord);
  EXPECT_EQ(Verwijst(8), nullptr);  // slot 2 emptied
}

TEST_F(Groep, ACopyOfTheBlockHasItsOwnItemsWithTheSameSources) {
  Load();
  Code(1, "30");
  Code(2, "10");
  EXPECT_TRUE(Blok()->IsAllowed());
  ASSERT_EQ(Blok()->Items()->Count(), 2);
  // Switched off by hand, so that the loop below also compares a flag that was changed after
  // IsAllowed.
  Blok()->Items()->Item(1)->SetAanwezig(false);
  auto copy = CloneComposite(Blok(), true);
  auto* kopie = dynamic_cast<TAntwBlokCollectie*>(copy.get());
  ASSERT_NE(kopie, nullptr);
  ASSERT_NE(kopie->Items(), Blok()->Items());
  ASSERT_EQ(kopie->Items()->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TAntwCollected* bron = Blok()->Items()->Item(i);
    const TAntwCollected* item = kopie->Items()->Item(i);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, bron);
    EXPECT_EQ(item->Owner(), kopie->Items());
    EXPECT_EQ(item->Bron(), bron->Bron());  // the same source, not a copy of it
    EXPECT_EQ(item->Nummer(), bron->Nummer());
    EXPECT_EQ(item->Aanwezig(), bron->Aanwezig());
    ASSERT_NE(item->CodeKopie(), nullptr);
    EXPECT_NE(item->CodeKopie(), bron->CodeKopie());
    EXPECT_EQ(item->CodeKopie()->StrAntw(), bron->CodeKopie()->StrAntw());
    EXPECT_TRUE(item->VergelijkCode(bron->Bron()));
  }
  // The copy outlives the block's own items.
  Blok()->Items()->Clear();
  EXPECT_EQ(kopie->Items()->Item(0)->CodeKopie()->StrAntw(), "10");
}

TEST_F(Groep, NoSourcesOrNoGroup) {
  Load();
  EXPECT_TRUE(Blok()->IsAllowed());  // nothing present: every slot emptied
  EXPECT_EQ(Blok()->Items()->Count(), 0);
  EXPECT_EQ(Q(5)->Toestand(), vtNietGesteld);
  auto alpha = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  auto blok = TOptie::Make<TAntwBlokCollectie>(nullptr, alpha.get());
  // With a collection added, the block does not lack sources altogether; what it lacks is a group
  // around its question, and that is refused rather than treated as empty.
  blok->LAntw()->Add(NewComposite<TAntwCollectie>());
  EXPECT_FALSE(blok->IsAllowed());
}

}  // namespace
}  // namespace input
