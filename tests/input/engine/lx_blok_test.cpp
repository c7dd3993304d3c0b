// Blocks of allowed answers: the default they pick, their hints and choice texts, the tests they
// ask and the sources of a collection.
#include "input/engine/lx_blok.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blok_fixture.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::NewComposite;

namespace input {
namespace {

using test::RangeFixture;

// Lends an answer without handing over ownership. Eight slots are filled in turn, so a pointer
// stays valid for the next seven calls and the eighth destroys its answer.
TAntwInteger* Int(int v) {
  static std::unique_ptr<TAntwInteger> keep[8];
  static int next = 0;
  keep[next % 8] = TAntwInteger::Make(nullptr, std::to_string(v));
  return keep[next++ % 8].get();
}

// The fixture's ranges are 0 - 10 and 20 - 30. The answer 14 lies between them, 4 from 10 and 6
// from 20, so 10 is picked. The state goes in as the question's situation and comes back telling
// what was picked, here the upper end of a range.
TEST(Blok, NumberBlockPicksTheNearestBound) {
  RangeFixture f;
  ASSERT_EQ(f.blok->ClassName(), "TAntwBlokGetal");
  ASSERT_EQ(f.blok->LAntw()->Count(), 2);
  f.q->AntwInteger()->SetIntValue(14);
  uint8_t state = vtBeantwoord;
  TAntwAbstract* pick = f.blok->PickStandaard(state);
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->StrAntw(), "10");
  EXPECT_EQ(state, vtMaximum);

  // The default is picked for a new question only. One that was already answered still goes to the
  // bound nearest its answer.
  f.blok->SetStandaard(Int(25));
  state = vtNieuw;
  EXPECT_EQ(f.blok->PickStandaard(state)->StrAntw(), "25");
  EXPECT_EQ(state, vtStandaard);
  state = vtBeantwoord;
  EXPECT_EQ(f.blok->PickStandaard(state)->StrAntw(), "10");
  EXPECT_EQ(state, vtMaximum);
}

TEST(Blok, PlainBlockPicksDefaultThenFirstAllowed) {
  auto q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  uint8_t state = vtBeantwoord;
  // With neither a default nor allowed answers there is nothing to pick, and the state falls back
  // to new.
  EXPECT_EQ(blok->PickStandaard(state), nullptr);
  EXPECT_EQ(state, vtNieuw);
  blok->AddAntwoorden("vlees", "rose");
  EXPECT_EQ(blok->PickStandaard(state)->StrAntw(), "vlees");
  EXPECT_EQ(state, vtMinimum);
  // The answer passed here is destroyed at the end of this statement, so the block has to keep a
  // copy of its own for the pick below.
  blok->SetStandaard(TAntwAlpha::Make(nullptr, "rose").get());
  EXPECT_EQ(blok->PickStandaard(state)->StrAntw(), "rose");
  EXPECT_EQ(state, vtStandaard);
}

TEST(Blok, AllowedAnswersHintAndChoiceTexts) {
  RangeFixture f;
  f.blok->SetStandaard(Int(5));
  EXPECT_EQ(GetHintTekst(f.blok), "Standaard: 5  (0 - 10, 20 - 30)");
  EXPECT_EQ(GetKeuzeTekstBlok(f.blok), "0|10|20|30");
  // 15 falls in the gap between the ranges, while 30 is a bound and belongs to its range.
  f.q->AntwInteger()->SetIntValue(15);
  EXPECT_FALSE(f.blok->IsAllowed());
  f.q->AntwInteger()->SetIntValue(30);
  EXPECT_TRUE(f.blok->IsAllowed());

  auto q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  EXPECT_TRUE(blok->IsAllowed());  // no allowed answers: anything goes
  EXPECT_EQ(GetHintTekst(blok), "Standaard: <geen>  ()");
  blok->AddAntwoorden("a", "a");  // the same text twice is one value
  blok->AddAntwoorden("b", "c");
  // Choices of texts are separated by line ends, those of the number block above by bars.
  EXPECT_EQ(GetKeuzeTekstBlok(blok), "a\r\nb\r\nc");
  q->SetAntwText("B");
  EXPECT_TRUE(blok->IsAllowed());
  q->SetAntwText("d");
  EXPECT_FALSE(blok->IsAllowed());
}

// The list must not stop at the first reference that fails, because asking a test also notes the
// use of its question.
TEST(Blok, AllTrueAsksEveryReference) {
  auto list = NewComposite<TVraagList>();
  list->SetHuidig(5);
  std::unique_ptr<TVraagAlpha> questions[3];
  auto owner = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  TAntwBlok* blok = owner->NewAntwBlok(owner->LAntwBlok());
  for (auto& q : questions) {
    q = TVraag::Make<TVraagAlpha>(nullptr, list.get());
    q->SetOID(5);  // each is the question being evaluated, so each use is noted
    TTest* test = q->NewTest(q->LTest());
    test->AddAntwoorden("ja", "");
    // Ownership passes to the block's list of references, which is why the pointer is released
    // first.
    TTestVerw::Make(nullptr, test).release()->AddTo(blok->LTestVerw(), -1);
  }
  questions[0]->SetAntwText("nee");
  questions[1]->SetAntwText("ja");
  questions[2]->SetAntwText("ja");
  EXPECT_FALSE(blok->LTestVerw()->AllTrue());
  // The first question already fails, so stopping there would have noted one use instead of three.
  EXPECT_EQ(list->Attentie()->Count(), 3);
  EXPECT_EQ(list->Redenen(), rdVoorwaarde);
  questions[0]->SetAntwText("JA");
  EXPECT_TRUE(blok->LTestVerw()->AllTrue());
  list->Attentie()->BijwerkenMarkeringen(0);
}

TEST(Blok, TestAndReferenceUnlinkEachOtherWhicheverGoesFirst) {
  auto q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  q->SetOID(3);
  TTest* test = q->NewTest(q->LTest());
  auto ref = TTestVerw::Make(nullptr, test);
  EXPECT_EQ(ref->OIDTest(), 1);
  EXPECT_EQ(ref->OIDVraag(), 3);
  // Destroying the question takes its test along. The reference then drops its pointer but keeps
  // the number of the test, and without a test it does not hold.
  q.reset();  // the test goes first
  EXPECT_EQ(ref->Test(), nullptr);
  EXPECT_EQ(ref->OIDTest(), 1);
  EXPECT_FALSE(ref->Holds());

  auto q2 = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  TTest* test2 = q2->NewTest(q2->LTest());
  auto ref2 = TTestVerw::Make(nullptr, test2);
  auto copy = CloneComposite(ref2.get(), true);  // a copy links to the same test
  ref2.reset();                                  // the references go first
  copy.reset();
  // The test outlives both references here, so they must have signed off from it, or it would
  // reach for destroyed objects now.
  q2.reset();
}

TEST(Blok, CollectionSourcesFromTheDefinition) {
  auto list = NewComposite<TVraagList>();
  for (int i = 1; i <= 4; ++i) {
    auto q = i == 3 ? std::unique_ptr<TVraag>(TVraag::Make<TVraagInteger>(nullptr, list.get()))
                    : std::unique_ptr<TVraag>(TVraag::Make<TVraagAlpha>(nullptr, list.get()));
    // Question 3 is the only integer one, which shows below in the class of its reference.
    q->SetOID(i);
    q.release()->AddTo(list.get(), -1);
  }
  auto group = TVraag::Make<TVraagCollectie>(nullptr, list.get());
  TAntwBlok* blok = group->NewAntwBlok(group->LAntwBlok());
  ASSERT_EQ(blok->ClassName(), "TAntwBlokCollectie");
  // Each opening bracket starts a source: the number of the code question and, after a comma, that
  // of the description. This text gives 1 with 2, 3 alone, and 9, which is not in the list but
  // still counts as a source.
  blok->AddAntwoorden("x(1,2(3(9", "");
  ASSERT_EQ(blok->LAntw()->Count(), 3);
  TAntwCollectie* first = blok->LAntw()->GetAntwCollectie(0);
  EXPECT_EQ(first->AntwVerwCode()->ClassName(), "TAntwAlphaVerw");
  EXPECT_EQ(first->AntwVerwCode()->VerwVraag(), list->Vraag(1));
  EXPECT_EQ(first->AntwVerwOmschr()->VerwVraag(), list->Vraag(2));
  EXPECT_EQ(blok->LAntw()->GetAntwCollectie(1)->AntwVerwCode()->ClassName(), "TAntwIntegerVerw");
  EXPECT_EQ(blok->LAntw()->GetAntwCollectie(1)->AntwVerwOmschr(), nullptr);
  EXPECT_EQ(blok->LAntw()->GetAntwCollectie(2)->AntwVerwCode(), nullptr);  // no question 9

  // A source counts when its code question is asked.
  EXPECT_FALSE(CollectieSourceActive(first));
  list->Vraag(1)->SetToestand(vtBeantwoord);
  EXPECT_TRUE(CollectieSourceActive(first));
  list->Vraag(1)->SetToestand(vtNietGesteld);
  EXPECT_FALSE(CollectieSourceActive(first));
}

}  // namespace
}  // namespace input
