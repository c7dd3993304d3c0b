// Factories, caches, singletons, the context flyweight, object ids, strategies and observers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/framework/zlk_oid_generator.h"
#include "composite_test_classes.h"

namespace zlk {
namespace {

// Each destruction adds to a counter that lives in a function-local static, so it is shared by all
// instances and carries over from one test to the next. A test that counts must set it to 0 first.
class TTestThing : public TzlkObjectAbstract {
  ZLK_CLASS(TTestThing)

 public:
  ~TTestThing() override { ++Destroyed(); }
  static int& Destroyed() {
    static int n = 0;
    return n;
  }
};

// The record is built on the first call and names the parent's record, which is how ancestry is
// known. Later calls return the same object, so class records can be compared by address.
const zlk::ClassInfo& TTestThing::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestThing>("TTestThing", &TzlkObjectAbstract::StaticClass()));
  return info;
}

class TTestFactory : public TzlkFactoryAbstract {
  ZLK_CLASS(TTestFactory)
};

const zlk::ClassInfo& TTestFactory::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestFactory>("TTestFactory", &TzlkFactoryAbstract::StaticClass()));
  return info;
}

// Only rtl::Exception is turned into text; another exception type passes through and fails the
// test. When nothing is raised the marker text comes back, which matches none of the expected
// messages, so a missing refusal shows up as a plain mismatch.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const rtl::Exception& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(Factory, DuplicateNamesAndIdsAreRefused) {
  TTestFactory f;
  const zlk::ClassInfo& thing = TTestThing::StaticClass();
  f.Register("Alpha", 0, thing, false);
  EXPECT_EQ(MessageOf([&] { f.Register("Alpha", 0, thing, false); }),
            "Registering a duplicate RefName <Alpha (0)>");
  // The id 3 is still free, so it is the name alone that collides: names compare without case, and
  // the message keeps the spelling of the refused call.
  EXPECT_EQ(MessageOf([&] { f.Register("ALPHA", 3, thing, false); }),
            "Registering a duplicate RefName <ALPHA (3)>");
  f.Register("Beta", 0, thing, false);  // two names with id 0 are fine
  f.Register("Gamma", 7, thing, false);
  // Here the name is new and the id is taken by Gamma. The refused call must leave nothing behind,
  // which the last check on Delta confirms.
  EXPECT_EQ(MessageOf([&] { f.Register("Delta", 7, thing, false); }),
            "Registering a duplicate RefId <7 (Delta)>");
  EXPECT_TRUE(f.IsRegistered("gamma"));
  EXPECT_FALSE(f.IsRegistered("Delta"));
}

TEST(Factory, CachedEntriesAreSharedOthersAreNew) {
  TTestThing::Destroyed() = 0;
  {
    // The factory and the results live in an inner block, so that everything they own is gone
    // before the final count.
    TTestFactory f;
    f.Register("Shared", 0, TTestThing::StaticClass(), true);
    f.Register("Fresh", 0, TTestThing::StaticClass(), false);
    zlk::CacheResult a = f.Get("Shared");
    zlk::CacheResult b = f.Get("sHARED");
    EXPECT_EQ(a.object, b.object);
    // A cached object stays with its factory: the result only points at it and owns nothing. That
    // pointer is dead once the entry is unregistered, so a and b may not be used after that.
    EXPECT_EQ(a.owned, nullptr);
    zlk::CacheResult c = f.Get("Fresh");
    zlk::CacheResult d = f.Get("fresh");
    EXPECT_NE(c.object, d.object);
    // For an uncached entry the result itself owns the new object and frees it when it goes out of
    // scope.
    EXPECT_EQ(c.owned.get(), c.object);
    EXPECT_EQ(c.object->ClassName(), "TTestThing");

    EXPECT_EQ(MessageOf([&] { f.Get("Nope"); }),
              "Request for invalid ClassName <Nope> in factory <TTestFactory>");
    // With false as the last argument an unknown name gives an empty result, which tests as false,
    // instead of an exception.
    EXPECT_FALSE(f.Get("Nope", 0, false));

    f.Unregister("SHARED");
    EXPECT_EQ(TTestThing::Destroyed(), 1);  // the cached one; c and d are still held here
    EXPECT_FALSE(f.IsRegistered("Shared"));
    // Fresh has not been unregistered, yet the count is 0: an uncached registration does not count
    // as an entry here.
    EXPECT_EQ(f.Entries().Count(), 0);
    // An unknown name is accepted silently; an exception here would end the test.
    f.Unregister("Unknown");
    // The name is free again after Unregister, and the next Get yields a second cached object that
    // goes down with the factory.
    f.Register("Shared", 0, TTestThing::StaticClass(), true);
    f.Get("Shared");
  }
  // Two cached objects, one freed by Unregister and one with the factory, plus c and d make 4.
  EXPECT_EQ(TTestThing::Destroyed(), 4);
}

TEST(Factory, CompositeClassesAreMadeThroughTheirSetUp) {
  TTestFactory f;
  f.Register("Item", 0, TTestItem::StaticClass(), false);
  zlk::CacheResult r = f.Get("Item");
  // The result still owns the object, so item is valid only as long as r is. A Lijst that is not
  // null shows that the set-up ran and not just the constructor.
  auto* item = dynamic_cast<TTestItem*>(r.object);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->Lijst(), nullptr);
  EXPECT_EQ(item->Owner(), nullptr);
}

class TTestSingleton : public TzlkSingleton {
  ZLK_CLASS(TTestSingleton)

 public:
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};

const zlk::ClassInfo& TTestSingleton::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestSingleton>("TTestSingleton", &TzlkSingleton::StaticClass()));
  return info;
}

TEST(Singleton, OneInstanceInitialisedOnce) {
  TTestSingleton& a = TzlkSingleton::Instance<TTestSingleton>();
  TTestSingleton& b = TzlkSingleton::Instance<TTestSingleton>();
  EXPECT_EQ(&a, &b);
  // Two calls to Instance, one call to Init: the second call only finds the existing object.
  EXPECT_EQ(a.inits, 1);
  EXPECT_FALSE(a.Released());
}

TEST(OidGenerator, IdsFromDayAndTimeIncreaseStrictly) {
  TzlkOidGeneratorBasic g;
  double now = 45000.5;  // noon
  // The lambda holds now by reference, so assigning to the variable moves the generator's clock.
  g.SetClock([&] { return now; });
  g.Init();
  // 64-bit: 45000 * 100000 is beyond the 32-bit range.
  EXPECT_EQ(g.NextOID(), int64_t{4500043200});
  EXPECT_EQ(g.NextOID(), int64_t{4500043201});  // same second: the next value
  // An id asked for under a name continues the same sequence here: 43201 is followed by 43202.
  EXPECT_EQ(g.NextOIDFor("sX"), int64_t{4500043202});
  // Ten seconds after noon is second 43210 of the day. That is past the last id given, so the
  // clock's value is used and not the last id plus one.
  now += 10.0 / 86400;
  EXPECT_EQ(g.NextOID(), int64_t{4500043210});
  // With -1 the last id is only returned; another value, such as 5 on the next line, replaces it.
  EXPECT_EQ(g.SetLastOID("", -1), int64_t{4500043210});
  EXPECT_EQ(g.SetLastOID("", 5), 5);
  // With the last id set back to 5 the clock value is ahead again, and as the clock has not moved,
  // 4500043210 is given a second time. Lowering the last id can therefore repeat ids.
  EXPECT_EQ(g.NextOID(), int64_t{4500043210});
  // At midnight the seconds part is 0, giving 45001 * 100000. A day uses at most 86400 of its
  // 100000 values, so a new day starts above the previous one.
  now = 45001.0;
  EXPECT_EQ(g.DayNumber(), 45001);
  EXPECT_EQ(g.NextOID(), int64_t{4500100000});
}

TEST(OidGenerator, TheGeneratorClassIsASetting) {
  EXPECT_EQ(OidGenerator().ClassName(), "TzlkOidGeneratorBasic");
  EXPECT_EQ(&OidGenerator(), &OidGenerator());
  // A class that is no generator is refused when it is set, not when the first id is asked for.
  EXPECT_THROW(SetOidGeneratorClass(TTestThing::StaticClass()), rtl::Exception);
  SetOidGeneratorClass(TzlkOidGeneratorBasic::StaticClass());
  EXPECT_GT(OidGenerator().NextOID(), int64_t{0});
}

TEST(Strategy, AssignOIDGivesLeavesWithoutIdAnId) {
  auto leaf = MakeItem("x");
  EXPECT_NE(leaf->AssignOID(""), 0);
  auto named = MakeItem("y");
  EXPECT_NE(named->AssignOID("ZLK"), 0);
  auto kept = MakeItem("z", 5);
  EXPECT_EQ(kept->AssignOID(""), 5);
  auto list = NewComposite<TZlkCompositeList>();
  // A list is no leaf and gets no id; -1 tells so.
  EXPECT_EQ(list->AssignOID(""), -1);
  auto other = MakeItem("w");
  // The given name gets an "s" in front before the strategy factory is asked, which is why the
  // message speaks of sXYZ.
  EXPECT_EQ(MessageOf([&] { other->AssignOID("XYZ"); }),
            "Request for invalid ClassName <sXYZ> in factory <TzlkFacStrategy>");
}

// Notes its target before it raises, so the test can tell that the target was set during Execute
// and cleared afterwards.
class FailingStrategy : public TZlkCompositeStrategyAbstract {
  ZLK_CLASS(FailingStrategy)

 public:
  void Execute() override {
    seen = Target();
    throw std::runtime_error("fail");
  }
  TZlkCompositeAbstract* seen = nullptr;
};

const zlk::ClassInfo& FailingStrategy::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<FailingStrategy>(
      "FailingStrategy", &TZlkCompositeStrategyAbstract::StaticClass()));
  return info;
}

TEST(Strategy, RunStrategyClearsTheTargetAlsoWhenExecuteRaises) {
  FailingStrategy s;
  auto leaf = MakeItem("x");
  EXPECT_THROW(RunStrategy(&s, leaf.get(), 1, 1), std::runtime_error);
  EXPECT_EQ(s.seen, leaf.get());
  EXPECT_EQ(s.Target(), nullptr);
  // Only the target is cleared after the run; the mode stays as it was set.
  EXPECT_EQ(s.GetMode(), 1);
  // Execute would raise, and the mode would become 2, if the call went any further than the check
  // for null.
  RunStrategy(&s, nullptr, 2, 2);  // nothing without a composite
  EXPECT_EQ(s.GetMode(), 1);
}

class RecordingObserver : public zlk::Observer {
 public:
  void Update(zlk::Subject&, const zlk::ChangeEvent& e) override { values.push_back(e.GetValue()); }
  std::vector<int> values;
};

TEST(Observer, SubjectsKeepTheirLastEventAndTellTheirObservers) {
  zlk::Subject subject;
  RecordingObserver early;
  RecordingObserver late;
  AttachToSubject(&subject, &early);
  // Attaching the same observer again has no effect; otherwise early would hold 3 twice.
  AttachToSubject(&subject, &early);
  zlk::ChangeEvent event;
  event.SetValue(3);
  PublishToSubject(&subject, event);
  EXPECT_EQ(early.values, std::vector<int>{3});
  // The subject keeps an event of its own, not the caller's, so the caller can go on to change and
  // reuse its event.
  ASSERT_NE(subject.LastEvent(), &event);
  AttachToSubject(&subject, &late);  // told the last event at once
  EXPECT_EQ(late.values, std::vector<int>{3});
  DetachFromSubject(&subject, &early);
  event.SetValue(4);
  PublishToSubject(&subject, event);
  EXPECT_EQ(early.values, std::vector<int>{3});
  EXPECT_EQ(late.values, (std::vector<int>{3, 4}));
}

// A composite with an update count and a subject: changes are told once the updates end.
class ObservedItem : public TTestItem {
  ZLK_CLASS(ObservedItem)

 public:
  zlk::Subject* GetSubject() const override { return &subject; }
  int GetUpdateCount() const override { return count; }
  void SetUpdateCount(int v) override { count = v; }
  std::unique_ptr<zlk::ChangeEvent> CreateChangeEvent() const override {
    return std::make_unique<zlk::ChangeEvent>();
  }
  // Mutable because GetSubject is const but hands out a pointer through which observers are
  // attached and told.
  mutable zlk::Subject subject;
  int count = 0;
};

const zlk::ClassInfo& ObservedItem::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<ObservedItem>("ObservedItem", &TTestItem::StaticClass()));
  return info;
}

TEST(Observer, CompositeChangesAreToldOutsideUpdates) {
  auto item = NewComposite<ObservedItem>();
  RecordingObserver o;
  item->AttachObserver(&o);
  item->Changed();
  EXPECT_EQ(o.values.size(), 1u);
  item->BeginUpdate();
  item->Changed();
  EXPECT_EQ(o.values.size(), 1u);
  // EndUpdate returns the count that is left. At 0 the change held back since BeginUpdate is told,
  // which takes the total from 1 to 2.
  EXPECT_EQ(item->EndUpdate(), 0);
  EXPECT_EQ(o.values.size(), 2u);
  item->DetachObserver(&o);
  item->Changed();
  EXPECT_EQ(o.values.size(), 2u);
}

class TTestContext : public zlk::CompositeContext {
  ZLK_CLASS(TTestContext)

 public:
  std::string ContextName() const override { return "Vragen"; }
  const zlk::ClassInfo* ItemClass() const override { return &TTestItem::StaticClass(); }
  int ContextKind() const override { return 7; }
};

const zlk::ClassInfo& TTestContext::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestContext>("TTestContext", &zlk::CompositeContext::StaticClass()));
  return info;
}

TEST(ContextFlyweight, CompositesShareTheContextOfTheirName) {
  // Nothing registers contexts in the product: unknown names give none.
  auto plain = NewComposite<TTestList>(nullptr, "Vragen");
  EXPECT_EQ(plain->GetContext(), nullptr);
  // Without a context the class name serves as the context name.
  EXPECT_EQ(plain->GetContextName(), "TTestList");

  // Registered as cached, so that each lookup of the name, in any case, yields one shared object.
  ContextFlyweight().Register("Vragen", 0, TTestContext::StaticClass(), true);
  {
    auto list = NewComposite<TTestList>(nullptr, "vragen");
    ASSERT_NE(list->GetContext(), nullptr);
    EXPECT_EQ(list->GetContext(), ContextFlyweight().GetContextObject("Vragen"));
    // The name comes from the context, not from the "vragen" given to the list.
    EXPECT_EQ(list->GetContextName(), "Vragen");
    EXPECT_EQ(list->GetContextKind(), 26);
    // AddNew takes the class of the new item from the context's ItemClass and makes the list its
    // owner.
    TZlkCompositeAbstract* added = list->AddNew();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ClassName(), "TTestItem");
    EXPECT_EQ(added->State(), 1);
    EXPECT_EQ(added->Owner(), list.get());
    EXPECT_EQ(list->IndexOf(added), 0);
    EXPECT_EQ(added->GetContextKind(), 7);  // through its owner
    std::unique_ptr<TZlkCompositeAbstract> clone = CloneComposite(list.get(), true);
    EXPECT_EQ(clone->GetContextName(), "Vragen");
  }
  // The list and its clone are gone by now, so nothing still refers to the shared context when it
  // is freed. The flyweight outlives this test, and a name left behind would break the first check
  // on a repeated run.
  ContextFlyweight().Unregister("Vragen");
}

}  // namespace
}  // namespace zlk
