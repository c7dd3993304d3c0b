// Ownership through referrers, list operations and their edge cases.
#include <gtest/gtest.h>

#include "composite_test_classes.h"

namespace zlk {
namespace {

class CompositeOwnership : public ::testing::Test {
 protected:
  void SetUp() override { TTestItem::Destroyed() = 0; }
};

TEST_F(CompositeOwnership, ChildOwnedAndHeldByOneListIsFreedByDelete) {
  auto list = NewComposite<TZlkCompositeList>();
  // Passing the list as owner adds one referrer and `Add` adds another, so the same list appears
  // twice among the leaf's referrers.
  TTestItem* leaf = list->Add(NewComposite<TTestItem>(list.get()));
  ASSERT_EQ(leaf->ReferrerCount(), 2);
  EXPECT_EQ(leaf->Referrers()[0], list.get());
  EXPECT_EQ(leaf->Referrers()[1], list.get());
  // Both links have to be dropped in this one call. If only the child link went, the count would
  // stop at 1 and the leaf would not be freed.
  list->Delete(0, false);
  EXPECT_EQ(TTestItem::Destroyed(), 1);
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(CompositeOwnership, ChildInTwoListsSurvivesTheFirstDelete) {
  auto a = NewComposite<TZlkCompositeList>();
  auto b = NewComposite<TZlkCompositeList>();
  TTestItem* leaf = a->Add(MakeItem("x"));
  // Adding by raw pointer makes `b` a second holder. Deleting from `a` then only lowers the count
  // to 1, and the delete from `b` frees the leaf.
  b->Add(leaf);
  a->Delete(0, false);
  EXPECT_EQ(TTestItem::Destroyed(), 0);
  EXPECT_EQ(leaf->ReferrerCount(), 1);
  b->Delete(0, false);
  EXPECT_EQ(TTestItem::Destroyed(), 1);
}

TEST_F(CompositeOwnership, ChildOwnedByItsPageListSurvivesTheProgramList) {
  // The input model's questions: held by the program's list and owned by their page's list.
  auto program_list = NewComposite<TZlkCompositeList>();
  auto page_list = NewComposite<TZlkCompositeList>();
  TTestItem* question = program_list->Add(MakeItem("v1"));
  question->AddTo(page_list.get(), -1);
  EXPECT_EQ(question->Owner(), page_list.get());
  // The program list goes first on purpose: the question must survive through its page list, which
  // then frees it.
  program_list.reset();
  EXPECT_EQ(TTestItem::Destroyed(), 0);
  EXPECT_EQ(page_list->Count(), 1);
  page_list.reset();
  EXPECT_EQ(TTestItem::Destroyed(), 1);
}

TEST_F(CompositeOwnership, KeptChildStaysOwnedAndLosesTheLinkWhenTheOwnerGoes) {
  auto list = NewComposite<TZlkCompositeList>();
  TTestItem* leaf = list->Add(NewComposite<TTestItem>(list.get()));
  // Keeping the child removes it from the list but leaves the owner link, so the referrer count
  // falls from 2 to 1.
  list->Delete(0, true);
  // The deletion freed nothing, so the test takes the leaf over here to have it destroyed at the
  // end.
  std::unique_ptr<TTestItem> kept(leaf);
  EXPECT_EQ(TTestItem::Destroyed(), 0);
  EXPECT_EQ(kept->Owner(), list.get());
  EXPECT_EQ(kept->ReferrerCount(), 1);
  list.reset();
  EXPECT_EQ(kept->Owner(), nullptr);
  EXPECT_EQ(kept->ReferrerCount(), 0);
}

TEST_F(CompositeOwnership, ChildHeldElsewhereOutlivesItsOwnerWithoutOwnerLink) {
  auto owner = NewComposite<TZlkCompositeList>();
  auto other = NewComposite<TZlkCompositeList>();
  TTestItem* leaf = owner->Add(NewComposite<TTestItem>(owner.get()));
  other->Add(leaf);
  // The leaf has three referrers here, two from `owner` and one from `other`. Destroying the owner
  // removes its two and clears the owner link, which leaves one.
  owner.reset();
  EXPECT_EQ(TTestItem::Destroyed(), 0);
  EXPECT_EQ(leaf->Owner(), nullptr);
  ASSERT_EQ(leaf->ReferrerCount(), 1);
  EXPECT_EQ(leaf->Referrers()[0], other.get());
  EXPECT_EQ(leaf->GetContextName(), "TTestItem");  // no dangling owner is asked
  other.reset();
  EXPECT_EQ(TTestItem::Destroyed(), 1);
}

TEST_F(CompositeOwnership, FreedChildLeavesEveryListThatHeldIt) {
  auto a = NewComposite<TZlkCompositeList>();
  auto b = NewComposite<TZlkCompositeList>();
  auto leaf = MakeItem("x");
  a->Add(leaf.get());
  b->Add(leaf.get());
  // `b` holds the leaf twice, and both entries must go when the leaf is freed. Removing only the
  // first match would leave a dangling pointer in the list.
  b->Add(leaf.get());
  leaf.reset();
  EXPECT_EQ(a->Count(), 0);
  EXPECT_EQ(b->Count(), 0);
}

TEST_F(CompositeOwnership, AddToPlacesALeafButOnlyOwnsAList) {
  auto list = NewComposite<TZlkCompositeList>();
  list->Add(MakeItem("a"));
  list->Add(MakeItem("c"));
  // The pointer is released because the list becomes the leaf's owner through `AddTo`. Keeping the
  // unique_ptr as well would give it two parties that free it.
  TTestItem* b = MakeItem("b").release();
  EXPECT_EQ(b->AddTo(list.get(), 1), b);
  EXPECT_EQ(list->GetItem(1), b);
  EXPECT_EQ(b->Owner(), list.get());

  auto sub = NewComposite<TZlkCompositeList>();
  // A list passed to `AddTo` only gets its owner set and does not become a child. `sub` still
  // frees it, and does so before `list` because it was declared later.
  sub->AddTo(list.get(), -1);
  EXPECT_EQ(sub->Owner(), list.get());
  EXPECT_EQ(list->IndexOf(sub.get()), -1);
  EXPECT_EQ(MakeItem("x")->AddTo(nullptr, -1), nullptr);
}

TEST_F(CompositeOwnership, BadIndexesRaiseTheListIndexError) {
  auto list = NewComposite<TZlkCompositeList>();
  list->Add(MakeItem("a"));
  auto leaf = MakeItem("b");
  try {
    list->Insert(5, leaf.get());
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  // The failed insert must leave no trace: a referrer registered before the index check would
  // point to a list that does not hold the leaf.
  EXPECT_EQ(leaf->ReferrerCount(), 0);
  EXPECT_THROW(list->Delete(1, false), EListError);
  EXPECT_THROW(list->Delete(-1, false), EListError);
  // Reading outside the range gives null, whereas `Delete` raises for the same kind of index.
  EXPECT_EQ(list->GetItem(-1), nullptr);
  EXPECT_EQ(list->GetItem(list->Count()), nullptr);
  // A leaf answers -1, which keeps it apart from an empty list with its count of 0.
  EXPECT_EQ(leaf->Count(), -1);
  EXPECT_FALSE(leaf->IsList());
  EXPECT_TRUE(list->IsList());
}

// Builds a list of items with the given states; sort index = position + 1.
class StatedItem : public TTestItem {
  ZLK_CLASS(StatedItem)

 public:
  int GetSortIndex() const override { return sort_index_; }
  void SetSortIndex(int v) override { sort_index_ = v; }

 private:
  int sort_index_ = 0;
};

const zlk::ClassInfo& StatedItem::StaticClass() {
  // The record is built once, on the first call. Asking for the parent's record in the arguments
  // makes sure that one exists first.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<StatedItem>("StatedItem", &TTestItem::StaticClass()));
  return info;
}

std::unique_ptr<TZlkCompositeList> ListWithStates(const std::vector<uint8_t>& states) {
  auto list = NewComposite<TZlkCompositeList>();
  for (size_t i = 0; i < states.size(); ++i) {
    auto item = NewComposite<StatedItem>();
    // Names follow the position, so states {0, 1, 5, 2} give a, b, c, d with sort indexes 1 to 4.
    // An order can then be checked as one short string.
    item->SetNaam(std::string(1, static_cast<char>('a' + i)));
    item->SetState(states[i]);
    item->SetSortIndex(static_cast<int>(i) + 1);
    list->Add(std::move(item));
  }
  return list;
}

std::string Names(const TZlkCompositeAbstract& list) {
  std::string s;
  // The cast is unchecked, so this helper may only be given lists whose children are all TTestItem
  // objects.
  for (int i = 0; i < list.Count(); ++i) s += static_cast<TTestItem*>(list.GetItem(i))->Naam();
  return s;
}

TEST_F(CompositeOwnership, MoveStepsOverInactiveNeighbours) {
  struct Case {
    std::vector<uint8_t> states;
    int item;
    bool up;
    const char* order;
  };
  // A move swaps two places and does not shift the items between. In the fourth case d passes c
  // (5) and b (1), then trades places with a (0), giving "dbca" where a shift would give "dabc".
  const Case cases[] = {
      {{0, 0, 0}, 0, true, "abc"},      // first child upwards: nothing
      {{1, 0, 0}, 1, true, "abc"},      // first active child upwards: nothing
      {{0, 0, 0}, 2, false, "abc"},     // last child downwards: nothing
      {{0, 1, 5, 2}, 3, true, "dbca"},  // skips states 1 and 5
      {{0, 6, 4}, 0, false, "cba"},     // skips 6, stops at 4
      {{0, 3}, 0, false, "ba"},
  };
  for (const Case& c : cases) {
    auto list = ListWithStates(c.states);
    list->Move(list->GetItem(c.item), c.up);
    EXPECT_EQ(Names(*list), c.order) << c.item << (c.up ? " up" : " down");
  }
  auto list = ListWithStates({0, 0});
  list->Move(list->GetItem(0), false);
  // The order is now b, a. The item b started with sort index 2 and must now have 1, so the two
  // indexes were exchanged together with the places.
  EXPECT_EQ(list->GetItem(0)->GetSortIndex(), 1);  // the sort indexes move with the places
  EXPECT_EQ(list->GetItem(1)->GetSortIndex(), 2);
  auto stranger = MakeItem("z");
  // An item that is not in the list and a null pointer are both ignored, so the order stays "ba"
  // from the earlier move.
  list->Move(stranger.get(), true);
  list->Move(nullptr, true);
  EXPECT_EQ(Names(*list), "ba");
}

TEST_F(CompositeOwnership, SortIsASelectionSortOnTheCompareResult) {
  auto list = NewComposite<TZlkCompositeList>();
  for (const char* n : {"d", "b", "a", "c"}) list->Add(MakeItem(n));
  // An empty compare function leaves the order as it was.
  list->Sort({});
  EXPECT_EQ(Names(*list), "dbac");
  // The callback follows the sign convention of `std::string::compare`: a negative result places
  // the first argument before the second.
  list->Sort([](TZlkCompositeAbstract* a, TZlkCompositeAbstract* b) {
    return static_cast<TTestItem*>(a)->Naam().compare(static_cast<TTestItem*>(b)->Naam());
  });
  EXPECT_EQ(Names(*list), "abcd");
}

TEST_F(CompositeOwnership, CountsLookupsAndModification) {
  auto list = ListWithStates({0, 1, 3, 5, 4});
  // The states 0, 3 and 4 count as active here, while 1 and 5 do not. The last active child is
  // therefore the fifth, named "e".
  EXPECT_EQ(list->ActiveCount(), 3);
  EXPECT_EQ(static_cast<TTestItem*>(list->LastActive())->Naam(), "e");
  EXPECT_TRUE(list->IsModified());
  list->GetItem(2)->SetOID(7);
  EXPECT_EQ(list->IndexOfOID(7), 2);
  EXPECT_EQ(list->GetByOID(7), list->GetItem(2));
  EXPECT_EQ(list->GetByOID(8), nullptr);
  EXPECT_EQ(list->Last(), list->GetItem(4));
  EXPECT_EQ(list->GetOID(), -1);
  list->SetState(3);
  // The children's states 0, 1 and 2 do not count as a modification, so it is one of 3, 5 and 4
  // that makes the first list modified.
  auto clean = ListWithStates({0, 1, 2});
  clean->SetState(4);
  EXPECT_FALSE(clean->IsModified());  // a list looks only at its children
  EXPECT_TRUE(MakeItem("x")->GetContextKind() == 0);
  EXPECT_EQ(clean->GetContextKind(), 26);
  EXPECT_EQ(NewComposite<TZlkCompositeList>()->AddNew(), nullptr);
}

TEST_F(CompositeOwnership, ClearFreesEveryChildNobodyElseHolds) {
  auto list = NewComposite<TZlkCompositeList>();
  auto other = NewComposite<TZlkCompositeList>();
  for (int i = 0; i < 3; ++i) list->Add(MakeItem("x"));
  // The middle child now has a second holder, so `Clear` empties the list but frees only two of
  // the three items.
  other->Add(list->GetItem(1));
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(TTestItem::Destroyed(), 2);
  EXPECT_EQ(other->Count(), 1);
}

}  // namespace
}  // namespace zlk
