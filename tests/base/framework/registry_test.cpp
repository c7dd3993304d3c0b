// Class records, sorted property lists and the type dictionary.
#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "base/framework/zlk_class_listing.h"
#include "composite_test_classes.h"

namespace zlk {
namespace {

// The properties are declared in mixed order and mixed case, so a sorted listing cannot come from
// the order of declaration.
class TSortProbe : public TZlkCompositeLeaf {
  ZLK_CLASS(TSortProbe)

 public:
  int64_t groot = 0;
  zlk::Value var;
};

const zlk::ClassInfo& TSortProbe::StaticClass() {
  // One getter serves all the integer properties whose value does not matter. No setter goes with
  // it, which makes them read-only.
  auto zero = [](const TSortProbe&) { return 0; };
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TSortProbe>("TSortProbe", &TZlkCompositeLeaf::StaticClass())
          .Integer("b", zero)
          .Integer("Abc", zero)
          .Variant("Var", &TSortProbe::var, &TSortProbe::var)
          .Integer("ab", zero)
          .Integer("A_B", zero)
          .Int64("Groot", &TSortProbe::groot, &TSortProbe::groot)
          .Integer("AZ", zero)
          .Integer("naam", zero)
          .Integer("LHelp", zero));
  return info;
}

std::vector<std::string> PropertyNames(const zlk::ClassInfo& cls) {
  std::vector<std::string> names;
  // Properties() also yields inherited records, which is how OID gets into a list for a class that
  // declares nine names of its own.
  for (const zlk::PropInfo* p : cls.Properties()) names.push_back(p->Name());
  return names;
}

TEST(Registry, PropertiesSortByNameWithCaseIgnoredAndPrefixesFirst) {
  // Letters compare as capitals, so '_' (after 'Z') sorts behind every letter.
  const std::vector<std::string> expected = {"ab",    "Abc",   "AZ",   "A_B", "b",
                                             "Groot", "LHelp", "naam", "OID", "Var"};
  EXPECT_EQ(PropertyNames(TSortProbe::StaticClass()), expected);
  // The shorter name is a prefix of the longer one and comes first, whatever the case of its
  // letters.
  EXPECT_LT(zlk::CompareNames("Tekst", "tekstX"), 0);
  EXPECT_EQ(zlk::CompareNames("OID", "oid"), 0);
  EXPECT_GT(zlk::CompareNames("b", "AZ"), 0);
}

TEST(Registry, ReDeclaredPropertyHidesTheInheritedOne) {
  const zlk::ClassInfo& base = TTestItem::StaticClass();
  const zlk::ClassInfo& derived = TTestAntw::StaticClass();
  // Equal lists mean that the OID declared again in TTestAntw takes the place of the inherited one
  // and is not added beside it.
  EXPECT_EQ(PropertyNames(base), PropertyNames(derived));
  const zlk::PropInfo* base_oid = base.FindProperty("OID");
  const zlk::PropInfo* oid = derived.FindProperty("oid");
  // Each class answers with its own record for the same name, so the parent's behaviour is
  // untouched by the new declaration.
  ASSERT_NE(oid, base_oid);
  EXPECT_EQ(oid->DeclaredIn(), &derived);
  EXPECT_EQ(base_oid->DeclaredIn(), &TZlkCompositeLeaf::StaticClass());

  auto item = MakeItem("x");
  auto antw = NewComposite<TTestAntw>();
  EXPECT_FALSE(base_oid->IsStored(*item));  // id 0 is not written
  item->SetOID(3);
  antw->SetOID(3);
  EXPECT_TRUE(base_oid->IsStored(*item));
  // With the same id 3 the parent's record says stored and this one does not: the new declaration
  // brings its own storage rule.
  EXPECT_FALSE(oid->IsStored(*antw));
}

TEST(Registry, ClassRecordsKnowTheirKindAndAncestry) {
  EXPECT_TRUE(TTestList::StaticClass().IsList());
  EXPECT_TRUE(TTestList::StaticClass().IsComposite());
  EXPECT_FALSE(TTestItem::StaticClass().IsList());
  EXPECT_TRUE(TTestItem::StaticClass().IsComposite());
  EXPECT_FALSE(TzlkObjectAbstract::StaticClass().IsComposite());
  EXPECT_TRUE(TTestAntw::StaticClass().InheritsFrom(TZlkCompositeLeaf::StaticClass()));
  EXPECT_FALSE(TTestItem::StaticClass().InheritsFrom(TTestAntw::StaticClass()));
  EXPECT_FALSE(TzlkClassRefAbstract::StaticClass().CanCreate());
  // Constructing a class that cannot be created raises; it does not return null. CanCreate lets a
  // caller ask beforehand.
  EXPECT_THROW(TzlkClassRefAbstract::StaticClass().Construct(), rtl::Exception);
  try {
    // Property names are unique without regard to case, so "getal" collides with "Getal" while the
    // record is being built. The message gives the second spelling.
    zlk::ClassInfo twice(zlk::ClassBuilder<TTestItem>("TTwice", &TTestItem::StaticClass())
                             .Integer("Getal", &TTestItem::Getal)
                             .Integer("getal", &TTestItem::Getal));
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Duplicate property getal in class TTwice");
  }
}

TEST(Registry, SimpleValuesAndPartsThroughThePropertyRecords) {
  const zlk::ClassInfo& cls = TTestItem::StaticClass();
  auto item = MakeItem("");
  cls.FindProperty("Naam")->SetValue(*item, zlk::Value::String("abc"));
  cls.FindProperty("Getal")->SetValue(*item, zlk::Value::Integer(42));
  // A boolean travels as its ordinal, 0 or 1, and a character as a string of one letter; reading
  // gives the same kinds back.
  cls.FindProperty("Vlag")->SetValue(*item, zlk::Value::Integer(1));
  cls.FindProperty("Letter")->SetValue(*item, zlk::Value::String("Q"));
  // 1.25 has an exact binary form, so the plain comparisons below hold without a tolerance.
  cls.FindProperty("Bedrag")->SetValue(*item, zlk::Value::Float(1.25L));
  EXPECT_EQ(item->Naam(), "abc");
  EXPECT_EQ(item->Getal(), 42);
  EXPECT_TRUE(item->Vlag());
  EXPECT_EQ(item->letter, 'Q');
  EXPECT_EQ(item->bedrag, 1.25);
  EXPECT_EQ(cls.FindProperty("Naam")->GetValue(*item), zlk::Value::String("abc"));
  EXPECT_EQ(cls.FindProperty("Vlag")->GetValue(*item), zlk::Value::Integer(1));
  EXPECT_EQ(cls.FindProperty("Letter")->GetValue(*item), zlk::Value::String("Q"));
  EXPECT_EQ(cls.FindProperty("Bedrag")->GetValue(*item).AsFloat(), 1.25L);
  EXPECT_EQ(cls.FindProperty("Vlag")->Enum()->NameOf(1), "True");
  // Enum names are found without regard to case, though NameOf returns the declared spelling.
  EXPECT_EQ(cls.FindProperty("Vlag")->Enum()->OrdinalOf("false"), 0);
  EXPECT_EQ(cls.FindProperty("Bedrag")->GetFloatType(), zlk::FloatType::kCurrency);
  // Text is not converted for an integer property, even when it reads as a number.
  EXPECT_THROW(cls.FindProperty("Getal")->SetValue(*item, zlk::Value::String("1")), rtl::Exception);

  auto probe = NewComposite<TSortProbe>();
  const zlk::ClassInfo& pc = TSortProbe::StaticClass();
  // 2 to the power 40 does not fit in 32 bits, so a value cut short on the way in would show.
  pc.FindProperty("Groot")->SetValue(*probe, zlk::Value::Integer(int64_t{1} << 40));
  pc.FindProperty("Var")->SetValue(*probe, zlk::Value::String("v"));
  EXPECT_EQ(probe->groot, int64_t{1} << 40);
  EXPECT_EQ(pc.FindProperty("Var")->GetValue(*probe), zlk::Value::String("v"));
  EXPECT_FALSE(pc.FindProperty("b")->IsWritable());

  const zlk::PropInfo* deel = cls.FindProperty("Deel");
  auto part = MakeItem("deel");
  deel->SetObject(*item, part.get());
  EXPECT_NE(item->Deel(), part.get());  // a copy, the caller keeps its own
  // Reading gives the item's own part, not another copy, so the item remains its owner.
  EXPECT_EQ(deel->GetObject(*item), item->Deel());
  auto wrong = NewComposite<TZlkCompositeList>();
  deel->SetObject(*item, wrong.get());  // not of the property's class: ignored
  // An object of the wrong class leaves the earlier part in place; the property is not cleared.
  EXPECT_EQ(item->Deel()->Naam(), "deel");
  EXPECT_EQ(deel->ClassType(), &TTestItem::StaticClass());
  EXPECT_FALSE(cls.FindProperty("Lijst")->IsWritable());
}

// A class of its own C++ type that shares its parent's record.
class TUnrecordedList : public TZlkCompositeList {};

// Property access remembers which classes it has checked: an object of another class must
// still be refused each time, before and after objects of the right classes went through.
TEST(Registry, PropertyRecordsRefuseObjectsOfOtherClassesEveryTime) {
  const zlk::PropInfo* naam = TTestItem::StaticClass().FindProperty("Naam");
  const zlk::PropInfo* deel = TTestItem::StaticClass().FindProperty("Deel");
  auto item = MakeItem("i");
  auto antw = NewComposite<TTestAntw>();
  auto list = NewComposite<TZlkCompositeList>();
  TUnrecordedList unrecorded;
  // The later rounds run after the classes have been seen once, so they also cover what was
  // remembered in the first.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(naam->GetValue(*item), zlk::Value::String("i"));
    // A descendant of the declaring class is accepted, here TTestAntw for a property of TTestItem.
    naam->SetValue(*antw, zlk::Value::String("a"));
    EXPECT_EQ(antw->Naam(), "a");
    // Simple values raise on an object of a foreign class, while SetObject below silently ignores
    // a part of a foreign class.
    EXPECT_THROW(naam->GetValue(*list), std::bad_cast);
    EXPECT_THROW(naam->SetValue(unrecorded, zlk::Value::String("u")), std::bad_cast);
    deel->SetObject(*item, list.get());  // not of the property's class: ignored
    deel->SetObject(*item, &unrecorded);
    EXPECT_EQ(item->Deel(), nullptr);
  }
  deel->SetObject(*item, antw.get());  // a descendant is one
  ASSERT_NE(item->Deel(), nullptr);
  EXPECT_EQ(item->Deel()->Naam(), "a");
}

TEST(Registry, DictionaryRegistersDescribesAndCreates) {
  // The dictionary is shared by all tests, so the registration lasts only as long as this object.
  ScopedRegistration reg({&TTestItem::StaticClass(), &TTestAntw::StaticClass()});
  TZlkRttiDataDictionary& dict = RttiDataDictionary();
  try {
    dict.RegisterClasses({&TTestItem::StaticClass()});
    FAIL();
  } catch (const rtl::Exception& e) {
    // The wording is that of the factories, with id 0 because classes are registered without an id
    // of their own.
    EXPECT_STREQ(e.what(), "Registering a duplicate RefName <TTestItem (0)>");
  }

  TZlkRttiMetaData* meta = dict.FindMetaData("TTestItem");
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(dict.FindMetaData("ttestitem"), meta);  // made once, found with any case
  EXPECT_EQ(dict.FindMetaData("TTestList"), nullptr);
  std::vector<int> codes;
  for (int i = 0; i < meta->Count(); ++i) codes.push_back(meta->Field(i)->GetTypeCode());
  // The fields follow the sorted property order: Bedrag 7, Deel 10, Getal 9, Letter 2, Lijst 10,
  // Naam 14, OID 9, Vlag 1. That puts Naam at index 5, counted from 0.
  EXPECT_EQ(codes, (std::vector<int>{7, 10, 9, 2, 10, 14, 9, 1}));
  EXPECT_EQ(meta->IndexOf("Naam"), 5);
  // Unlike the lookup of a class, the lookup of a field by IndexOf minds the case.
  EXPECT_EQ(meta->IndexOf("naam"), -1);
  EXPECT_EQ(meta->FieldByName("Nope"), nullptr);

  std::unique_ptr<TZlkCompositeAbstract> made = dict.CreateObject("TTestAntw");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClassName(), "TTestAntw");
  EXPECT_EQ(made->Owner(), nullptr);
  EXPECT_NE(static_cast<TTestItem*>(made.get())->Lijst(), nullptr);  // set-up ran
  // A class that is not registered gives null here, not an exception.
  EXPECT_EQ(dict.CreateObject("TTestList"), nullptr);

  // Only properties that hold an object are counted, Deel and Lijst out of the eight.
  EXPECT_EQ(dict.ClassPropertyCount("TTestItem"), 2);
  EXPECT_EQ(dict.ClassPropertyCount("Nope"), 0);
  // These positions count from 1, in contrast to Field, so both 0 and 3 fall outside the two
  // properties and give null.
  EXPECT_EQ(dict.ClassProperty(made.get(), 1)->GetName(), "Deel");
  EXPECT_EQ(dict.ClassProperty(made.get(), 2)->GetName(), "Lijst");
  EXPECT_EQ(dict.ClassProperty(made.get(), 3), nullptr);
  EXPECT_EQ(dict.ClassProperty(made.get(), 0), nullptr);

  TZlkRttiMetaField* lijst = dict.ClassProperty(made.get(), 2);
  try {
    // A read-only property raises instead of returning false. The message names the class of the
    // object at hand, TTestAntw, not the parent class.
    lijst->CheckWritable(made.get());
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Object van type 'TTestAntw' heeft geen SetProc voor property 'Lijst'");
  }
  EXPECT_TRUE(dict.ClassProperty(made.get(), 1)->CheckWritable(made.get()));

  // This class is not in the scoped registration above, so the dictionary knows it by itself. Its
  // single field is OID.
  ASSERT_NE(dict.FindMetaData("TZlkCompositeLeaf"), nullptr);  // the framework's own
  EXPECT_EQ(dict.FindMetaData("TZlkCompositeLeaf")->Count(), 1);
}

TEST(Registry, UnregisteredClassesAreGone) {
  {
    ScopedRegistration reg({&TTestList::StaticClass()});
    EXPECT_NE(RttiDataDictionary().FindMetaData("TTestList"), nullptr);
  }
  // The inner block has ended the registration, so neither the description nor the creation by
  // name may still find the class.
  EXPECT_EQ(RttiDataDictionary().FindMetaData("TTestList"), nullptr);
  EXPECT_EQ(RttiDataDictionary().CreateObject("TTestList"), nullptr);
}

TEST(Registry, FieldListingOfRegisteredClasses) {
  ScopedRegistration reg(
      {&TTestItem::StaticClass(), &TTestAntw::StaticClass(), &TTestList::StaticClass()});
  std::ostringstream out;
  // Classes are written in the order asked for, each with its inherited properties and with the
  // type codes the dictionary also gives. OID shows the difference between parent and descendant:
  // stored on a condition against not stored. An unknown name becomes a line of its own and does
  // not stop the listing.
  WriteClassFields(out, {"TTestItem", "TTestAntw", "TTestList", "Nope"});
  EXPECT_EQ(out.str(),
            "TTestItem : TZlkCompositeLeaf\n"
            "  Bedrag\t7\tstored\tread-write\n"
            "  Deel\t10\tstored\tread-write\tTTestItem\n"
            "  Getal\t9\tstored\tread-write\n"
            "  Letter\t2\tstored\tread-write\n"
            "  Lijst\t10\tstored\tread-only\tTZlkCompositeList\n"
            "  Naam\t14\tstored\tread-write\n"
            "  OID\t9\tstored if OIDStored\tread-write\n"
            "  Vlag\t1\tnot stored\tread-write\tBoolean\n"
            "TTestAntw : TTestItem\n"
            "  Bedrag\t7\tstored\tread-write\n"
            "  Deel\t10\tstored\tread-write\tTTestItem\n"
            "  Getal\t9\tstored\tread-write\n"
            "  Letter\t2\tstored\tread-write\n"
            "  Lijst\t10\tstored\tread-only\tTZlkCompositeList\n"
            "  Naam\t14\tstored\tread-write\n"
            "  OID\t9\tnot stored\tread-write\n"
            "  Vlag\t1\tnot stored\tread-write\tBoolean\n"
            "TTestList : TZlkCompositeList, list\n"
            "Nope: not registered\n");
}

}  // namespace
}  // namespace zlk
