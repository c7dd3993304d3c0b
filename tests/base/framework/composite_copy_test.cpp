// Copy, clone, ReplacePart and equality of composites.
#include <gtest/gtest.h>

#include "composite_test_classes.h"

namespace zlk {
namespace {

class CompositeCopy : public ::testing::Test {
 protected:
  // The destruction counter is static, so it carries its value from one test to the next.
  // Resetting it here lets each test state an absolute count.
  void SetUp() override { TTestItem::Destroyed() = 0; }
};

TEST_F(CompositeCopy, ReplacePartWithTheHeldValueKeepsIt) {
  auto holder = MakeItem("h");
  auto value = MakeItem("d");
  holder->SetDeel(value.get());
  TTestItem* held = holder->Deel();
  ASSERT_NE(held, value.get());  // the holder keeps its own copy
  EXPECT_EQ(held->Naam(), "d");
  EXPECT_EQ(held->Owner(), holder.get());
  // Passing the part already held must change nothing. Cloning it and freeing the old one would
  // change the pointer, leave `held` dangling and raise the destruction count to 1.
  holder->SetDeel(held);
  EXPECT_EQ(holder->Deel(), held);
  EXPECT_EQ(TTestItem::Destroyed(), 0);
}

TEST_F(CompositeCopy, ReplacePartWithNoneFreesTheOldPart) {
  auto holder = MakeItem("h");
  auto value = MakeItem("d");
  holder->SetDeel(value.get());
  // `value` is still alive at this point, so the single destruction counted below is the holder's
  // own copy and not the item that was passed in.
  holder->SetDeel(nullptr);
  EXPECT_EQ(holder->Deel(), nullptr);
  EXPECT_EQ(TTestItem::Destroyed(), 1);
}

TEST_F(CompositeCopy, ReplacedPartKeepsTheOldNonZeroState) {
  auto holder = MakeItem("h");
  auto first = MakeItem("1");
  auto second = MakeItem("2");
  holder->SetDeel(first.get());
  holder->Deel()->SetState(3);
  // The replacement takes its name from `second`, but the state 3 set on the old part is carried
  // over to the new copy.
  holder->SetDeel(second.get());
  EXPECT_EQ(holder->Deel()->Naam(), "2");
  EXPECT_EQ(holder->Deel()->State(), 3);
}

TEST_F(CompositeCopy, ReplacePartTakesAValueThatLivesInsideTheOldPart) {
  auto holder = MakeItem("h");
  auto outer = MakeItem("outer");
  auto inner = MakeItem("inner");
  outer->SetDeel(inner.get());
  holder->SetDeel(outer.get());
  // The new value is the old part's own part: it must be copied before the old part goes.
  holder->SetDeel(holder->Deel()->Deel());
  ASSERT_NE(holder->Deel(), nullptr);
  EXPECT_EQ(holder->Deel()->Naam(), "inner");
}

TEST_F(CompositeCopy, ReplacePartOnAListHolderMakesTheCloneAChild) {
  auto list = NewComposite<TZlkCompositeList>();
  auto value = MakeItem("d");
  std::unique_ptr<TTestItem> part;
  // The clone lands in `part`, which owns it, and is also listed as child 0 of the list. Both ends
  // must stay in step, because the list would otherwise keep a pointer to a freed item.
  ReplacePart(list.get(), value.get(), part, true);
  EXPECT_EQ(list->IndexOf(part.get()), 0);
  part.reset();  // the part leaves the list when it goes
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(CompositeCopy, DeepCloneCopiesEverythingButTheOwner) {
  auto list = NewComposite<TZlkCompositeList>();
  // The item gets the list as its owner and is also added as its child, so the source carries
  // links to the list. The clone must carry neither, hence the null owner and zero referrers
  // expected below.
  TTestItem* source = list->Add(NewComposite<TTestItem>(list.get()));
  source->SetNaam("bron");
  source->SetOID(12);
  source->SetState(2);
  auto part = MakeItem("deel");
  source->SetDeel(part.get());
  source->Lijst()->Add(MakeItem("kind"));

  std::unique_ptr<TZlkCompositeAbstract> clone = CloneComposite(source, true);
  auto* copy = dynamic_cast<TTestItem*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Owner(), nullptr);
  EXPECT_EQ(copy->ReferrerCount(), 0);
  EXPECT_EQ(copy->GetOID(), 12);
  EXPECT_EQ(copy->State(), 2);
  EXPECT_EQ(copy->Deel()->Naam(), "deel");
  // Nested objects are cloned too and linked to their new parent: the part belongs to `copy`, and
  // the child belongs to the copy's own `Lijst()` rather than the source's.
  EXPECT_EQ(copy->Deel()->Owner(), copy);
  ASSERT_EQ(copy->Lijst()->Count(), 1);
  EXPECT_EQ(copy->Lijst()->GetItem(0)->Owner(), copy->Lijst());
  EXPECT_TRUE(copy->IsEqual(source));
  // Cloning an item that sits in a list must not enter the clone in that list.
  EXPECT_EQ(list->Count(), 1);

  // With false, the id 12 and state 2 stay behind and the new object reports 0 for both.
  std::unique_ptr<TZlkCompositeAbstract> shallow = CloneComposite(source, false);
  EXPECT_EQ(shallow->GetOID(), 0);
  EXPECT_EQ(shallow->State(), 0);
  EXPECT_EQ(CloneComposite(nullptr, true), nullptr);
}

TEST_F(CompositeCopy, ListCopyAppendsClonesOfTheChildrenAndNestedLists) {
  auto source = NewComposite<TTestList>();
  source->Add(MakeItem("a", 1));
  auto sub = NewComposite<TTestList>();
  sub->Add(MakeItem("b", 2));
  // `sub` is empty after the move, so the nested list can only be reached through its parent from
  // here on.
  source->Add(std::move(sub));

  auto copy = NewComposite<TTestList>();
  copy->CopyFrom(source.get(), true);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_EQ(copy->GetItem(1)->Count(), 1);
  EXPECT_EQ(copy->GetItem(1)->Owner(), copy.get());
  // Equality is asked from both sides, so a comparison that only worked from one of the two lists
  // would show up.
  EXPECT_TRUE(copy->IsEqual(source.get()));
  EXPECT_TRUE(source->IsEqual(copy.get()));
  copy->CopyFrom(source.get(), true);  // a list does not empty itself first
  EXPECT_EQ(copy->Count(), 4);
}

TEST_F(CompositeCopy, AssignIsADeepCopy) {
  auto source = MakeItem("a", 5);
  source->SetState(4);
  auto target = MakeItem("b");
  // The object id is copied along with the name and state, so afterwards source and target both
  // report id 5.
  target->Assign(source.get());
  EXPECT_EQ(target->Naam(), "a");
  EXPECT_EQ(target->GetOID(), 5);
  EXPECT_EQ(target->State(), 4);
}

TEST_F(CompositeCopy, EqualityOfLeavesAndLists) {
  // Framework leaves compare object ids; the input model's leaves do not.
  auto a = MakeItem("x", 1);
  auto b = MakeItem("x", 2);
  EXPECT_FALSE(a->IsEqual(b.get()));
  auto p = NewComposite<TTestAntw>();
  auto q = NewComposite<TTestAntw>();
  p->SetOID(1);
  q->SetOID(2);
  EXPECT_TRUE(p->IsEqual(q.get()));
  // The ids 1 and 2 were ignored above, but a differing state is enough to make these leaves
  // unequal.
  q->SetState(2);
  EXPECT_FALSE(p->IsEqual(q.get()));

  auto list = NewComposite<TTestList>();
  list->Add(MakeItem("a", 1));
  list->Add(MakeItem("b", 2));
  std::unique_ptr<TZlkCompositeAbstract> copy = CloneComposite(list.get(), true);
  EXPECT_TRUE(list->IsEqual(copy.get()));
  // Moving the first child down gives b, a. The same children in another order no longer count as
  // equal.
  copy->Move(copy->GetItem(0), false);
  EXPECT_FALSE(list->IsEqual(copy.get()));

  // The free function accepts null on either side: two nulls are the same, while one null never
  // matches an object.
  EXPECT_TRUE(SameComposite(nullptr, nullptr));
  EXPECT_FALSE(SameComposite(nullptr, a.get()));
  EXPECT_FALSE(SameComposite(a.get(), nullptr));
  EXPECT_TRUE(SameComposite(a.get(), a.get()));
}

TEST_F(CompositeCopy, IdentityComparesClassAndObjectIds) {
  auto a = MakeItem("x", 1);
  auto b = MakeItem("y", 1);
  auto c = NewComposite<TTestAntw>();
  c->SetOID(1);
  // The names x and y differ, yet class and id agree, so the items are the same. `c` shares id 1
  // but has another class and is therefore not the same.
  EXPECT_TRUE(a->IsSame(b.get()));
  EXPECT_FALSE(a->IsSame(c.get()));
  EXPECT_FALSE(a->IsSame(nullptr));

  auto l1 = NewComposite<TTestList>();
  auto l2 = NewComposite<TTestList>();
  l1->Add(MakeItem("a", 3));
  l2->Add(MakeItem("b", 3));
  // For lists the outcome depends on the children's ids: 3 against 3 matches in spite of the
  // different names, and changing one to 4 breaks it.
  EXPECT_TRUE(l1->IsSame(l2.get()));
  l2->GetItem(0)->SetOID(4);
  EXPECT_FALSE(l1->IsSame(l2.get()));
}

TEST_F(CompositeCopy, BlankItemsAndClassRecordsOfTheirOwn) {
  auto blank = TZlkCompositeAbstract::CreateBlank(TTestItem::StaticClass(), nullptr, "");
  EXPECT_EQ(blank->State(), 1);
  EXPECT_EQ(blank->ClassName(), "TTestItem");
  EXPECT_EQ(TTestItem::GetClassName(), "TTestItem");
  // This class inherits its parent's record without declaring one. Creation must raise, since the
  // object would otherwise pass for a plain TTestItem.
  class NoRecord : public TTestItem {};
  try {
    NewComposite<NoRecord>();
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "A class derived from TTestItem has no class record of its own");
  }
}

}  // namespace
}  // namespace zlk
