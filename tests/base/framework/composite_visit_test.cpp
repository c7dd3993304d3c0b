// Visiting order and the visitor's hooks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "composite_test_classes.h"

namespace zlk {
namespace {

// Items by name; lists as "[" and their owner's label (their class name without owner).
std::string Label(TZlkCompositeAbstract* c) {
  // A list inside an item takes that item's name, so the Lijst of root is "[root"; the top list
  // has no owner and becomes "[TTestList".
  if (auto* item = dynamic_cast<TTestItem*>(c)) return item->Naam();
  return "[" + (c->Owner() != nullptr ? Label(c->Owner()) : c->ClassName());
}

// Writes down every step of a walk.
class RecordingVisitor : public TZlkCompositeVisitorAbstract {
 public:
  using TZlkCompositeVisitorAbstract::TZlkCompositeVisitorAbstract;
  // Property names get a dot in log to set them apart from objects. leaves holds just the leaf
  // labels and after the order in which objects are finished, so a test can compare one aspect by
  // itself.
  void EnterProperty(const std::string& name) override { log.push_back("." + name); }
  void VisitLeaf(TZlkCompositeAbstract* c) override {
    log.push_back(Label(c));
    leaves.push_back(Label(c));
  }
  void VisitList(TZlkCompositeAbstract* c) override { log.push_back(Label(c)); }
  void AfterVisit(TZlkCompositeAbstract* c) override { after.push_back(Label(c)); }
  std::vector<std::string> log;
  std::vector<std::string> leaves;
  std::vector<std::string> after;
};

// root(Deel: d(Deel: dd), Lijst: [l1, l2]) inside list [root, tail]
std::unique_ptr<TTestList> SampleTree() {
  auto top = NewComposite<TTestList>();
  TTestItem* root = top->Add(MakeItem("root"));
  auto dd = MakeItem("dd");
  auto d = MakeItem("d");
  // SetDeel copies, so the tree is built from the inside out: d must have its part before it is
  // copied into root. A part added to d afterwards would not reach the tree.
  d->SetDeel(dd.get());
  root->SetDeel(d.get());
  root->Lijst()->Add(MakeItem("l1"));
  root->Lijst()->Add(MakeItem("l2"));
  top->Add(MakeItem("tail"));
  return top;
}

TEST(CompositeVisit, ObjectThenPartsByPropertyNameThenChildren) {
  auto tree = SampleTree();
  RecordingVisitor v;
  VisitComposite(tree.get(), &v);
  // Every item also holds its own (here empty) Lijst.
  const std::vector<std::string> expected = {
      "[TTestList", "root",   ".Deel",  "d",      ".Deel", "dd",     ".Lijst",
      "[dd",        ".Lijst", "[d",     ".Lijst", "[root", "l1",     ".Lijst",
      "[l1",        "l2",     ".Lijst", "[l2",    "tail",  ".Lijst", "[tail"};
  EXPECT_EQ(v.log, expected);
  // Six items, the six lists they hold and the top list make 13. The Lijst of dd is the first
  // object finished, since an object is finished after its contents, and the top list is the last.
  EXPECT_EQ(v.after.size(), 13u);
  EXPECT_EQ(v.after.front(), "[dd");
  EXPECT_EQ(v.after.back(), "[TTestList");
}

// Inserts a copy behind every item named "grow" it meets, as the loop expansion does.
class GrowingVisitor : public RecordingVisitor {
 public:
  void VisitLeaf(TZlkCompositeAbstract* c) override {
    RecordingVisitor::VisitLeaf(c);
    auto* item = static_cast<TTestItem*>(c);
    // Without an owner there is no list to insert into. The copy has another name, so meeting it
    // later in the walk does not add a further one.
    if (item->Naam() != "grow" || c->Owner() == nullptr) return;
    TZlkCompositeAbstract* list = c->Owner();
    auto copy = MakeItem("copy");
    // Ownership passes from the unique_ptr to the list. The index is looked up at this moment, as
    // earlier insertions move later children.
    copy.release()->AddTo(list, list->IndexOf(c) + 1);
  }
};

TEST(CompositeVisit, ChildrenInsertedDuringTheWalkAreReached) {
  auto list = NewComposite<TTestList>();
  list->Add(NewComposite<TTestItem>(list.get()))->SetNaam("a");
  list->Add(NewComposite<TTestItem>(list.get()))->SetNaam("grow");
  list->Add(NewComposite<TTestItem>(list.get()))->SetNaam("z");
  GrowingVisitor v;
  VisitComposite(list.get(), &v);
  const std::vector<std::string> expected = {"a", "grow", "copy", "z"};
  // The copy goes in behind the child being visited, so the walk must look at the current number
  // of children and not at the 3 it started with.
  EXPECT_EQ(v.leaves, expected);
  EXPECT_EQ(list->Count(), 4);
}

TEST(CompositeVisit, BeforeVisitCanSkipAWholeBranch) {
  auto tree = SampleTree();
  RecordingVisitor v;
  // Refusing root also leaves out its parts and children, and no AfterVisit follows for it; the
  // walk goes on with tail.
  v.OnBeforeVisit = [](TZlkCompositeAbstract* c, bool& proceed) { proceed = Label(c) != "root"; };
  VisitComposite(tree.get(), &v);
  const std::vector<std::string> expected = {"[TTestList", "tail", ".Lijst", "[tail"};
  EXPECT_EQ(v.log, expected);
  const std::vector<std::string> after = {"[tail", "tail", "[TTestList"};
  EXPECT_EQ(v.after, after);
}

// Counts the VisitDone calls an object receives, which the visitor itself does not record.
class DoneCounter : public TTestItem {
  ZLK_CLASS(DoneCounter)

 public:
  void VisitDone() override { ++done; }
  int done = 0;
};

const zlk::ClassInfo& DoneCounter::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<DoneCounter>("DoneCounter", &TTestItem::StaticClass()));
  return info;
}

TEST(CompositeVisit, VisitDoneUnlessSkipped) {
  auto item = NewComposite<DoneCounter>();
  RecordingVisitor normal;
  VisitComposite(item.get(), &normal);
  // The constructor argument true turns VisitDone off for this walk, so the count stays at 1; a
  // walk with a null visitor leaves it unchanged too.
  RecordingVisitor skipping(true);
  VisitComposite(item.get(), &skipping);
  EXPECT_EQ(item->done, 1);
  VisitComposite(item.get(), nullptr);
  EXPECT_EQ(item->done, 1);
}

TEST(CompositeVisit, AfterVisitRunsWhenTheVisitRaises) {
  auto tree = SampleTree();
  RecordingVisitor v;
  v.OnBeforeVisit = [](TZlkCompositeAbstract* c, bool&) {
    if (Label(c) == "dd") throw std::runtime_error("stop");
  };
  EXPECT_THROW(VisitComposite(tree.get(), &v), std::runtime_error);
  // dd fails before its visit begins and is therefore absent. The objects already entered around
  // it still get AfterVisit, from the inside out, before the exception reaches the caller.
  const std::vector<std::string> after = {"d", "root", "[TTestList"};
  EXPECT_EQ(v.after, after);
}

TEST(CompositeVisit, ForEachLeafReachesEveryLeafOfTheTree) {
  auto tree = SampleTree();
  std::vector<std::string> seen;
  tree->ForEachLeaf([&](TZlkCompositeAbstract* c) { seen.push_back(Label(c)); });
  // The same order as the visitor's walk: an item, then its part, then its list's children. The
  // lists themselves are not passed to the callback.
  const std::vector<std::string> expected = {"root", "d", "dd", "l1", "l2", "tail"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace zlk
