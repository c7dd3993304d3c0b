/*
 * Checks how composite trees are loaded from XML, how a field is set from and turned into text,
 * and how one object goes to text and back. The document tests send literal XML through LoadRoot,
 * which lets the loader create a TLdrRoot, and then look at its parts and list items. SetUp
 * registers the test classes first, because the loader and the metadata lookup find classes by
 * name. Three outcomes are kept apart: a tree, an empty result when nothing fits, and an rtl
 * exception for a malformed tag or an enumeration text without a match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/framework/zlk_xml_load.h"
#include "base/rtl/errors.h"
#include "composite_reader_classes.h"

using namespace ldrtest;

namespace zlk {
namespace {

class XmlLoad : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLoaderTestClasses(); }

  // The null target makes the loader create the object itself, so the tree arrives in r.owned and
  // its ownership passes to the caller. Null means that nothing was loaded, which is not the same
  // as a parser fault: that raises.
  static std::unique_ptr<TLdrRoot> LoadRoot(const std::string& xml) {
    TzlkLoadResult r = LoadCompositeFromXml(TLdrRoot::StaticClass(), xml, 1, nullptr);
    if (r.owned == nullptr) return nullptr;
    EXPECT_NE(dynamic_cast<TLdrRoot*>(r.owned.get()), nullptr);
    return std::unique_ptr<TLdrRoot>(static_cast<TLdrRoot*>(r.owned.release()));
  }
  // Gives null for an item of another class. Tests assert Count before they index, so a short list
  // stops the test there.
  static TLdrPoint* Item(TLdrRoot& root, int i) {
    return dynamic_cast<TLdrPoint*>(root.Lijst()->GetItem(i));
  }
};

// Properties arrive here in four ways: as attribute, child element, CompositeData and
// AttributeData. Each &#254; has to become the single byte 0xFE, which separates CompositeData
// fields, before the values can be compared.
const char* const kDocument = R"(<?xml version='1.0' encoding='ISO-8859-1'?>
<TLdrRoot Naam="attribuut &amp; zo">
  <Naam>element</Naam>
  <Deel Actief="J" Kleur="Groen"><Naam>deel</Naam><Prijs>-0.5</Prijs></Deel>
  <Lijst ContextName="ctx">
    <TLdrPoint Naam="a" Prijs="1.0"/>
    <Item ClassType="TLdrPoint"><Naam>b</Naam><Actief>N</Actief></Item>
    <TLdrPoint>alleen tekst</TLdrPoint>
    <TLdrPoint/>
    <TLdrPoint><CompositeData>Naam=x=y&#254;Kleur=2&#254;Prijs=0.001</CompositeData></TLdrPoint>
    <TLdrPoint><AttributeData>Naam="q r" Actief="True"</AttributeData></TLdrPoint>
  </Lijst>
  <Optie ClassType="TLdrPoint" Naam="optie"/>
</TLdrRoot>)";

TEST_F(XmlLoad, LoadsTheDocumentShape) {
  std::string xml = kDocument;
  // The document holds character 254 as an entity-free byte in CompositeData.
  for (size_t at; (at = xml.find("&#254;")) != std::string::npos;) xml.replace(at, 6, "\xFE");
  auto root = LoadRoot(xml);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->naam, "attribuut & zo");  // the attribute wins over the child element
  EXPECT_TRUE(root->Deel()->actief);
  EXPECT_EQ(root->Deel()->kleur, TKleur::Groen);
  EXPECT_EQ(root->Deel()->naam, "deel");
  EXPECT_EQ(root->Deel()->prijs, -0.5);
  // Items without attributes or children are not loaded.
  ASSERT_EQ(root->Lijst()->Count(), 4);
  // The list holds six elements, of which the text-only and the empty one are skipped. Index 2 is
  // therefore the CompositeData element and index 3 the AttributeData one.
  EXPECT_EQ(Item(*root, 0)->naam, "a");
  EXPECT_EQ(Item(*root, 0)->prijs, 1.0);
  EXPECT_EQ(Item(*root, 1)->naam, "b");
  EXPECT_FALSE(Item(*root, 1)->actief);
  EXPECT_EQ(Item(*root, 2)->naam, "x=y");  // a CompositeData value keeps its "="
  // CompositeData gave the ordinal 2 here, not the name of the value.
  EXPECT_EQ(Item(*root, 2)->kleur, TKleur::Blauw);
  EXPECT_EQ(Item(*root, 2)->prijs, 0.001);
  EXPECT_EQ(Item(*root, 3)->naam, "q r");
  EXPECT_TRUE(Item(*root, 3)->actief);
  EXPECT_EQ(Item(*root, 0)->Owner(), root->Lijst());
  ASSERT_NE(root->Optie(), nullptr);
  EXPECT_EQ(root->Optie()->naam, "optie");
}

TEST_F(XmlLoad, OnlyARootElementNamedLikeTheClassIsLoaded) {
  EXPECT_EQ(LoadRoot("<TLdrPoint Naam='x'/>"), nullptr);
  // Empty text gives no tree and no exception, although the parser on its own reports "Missing <"
  // for it.
  EXPECT_EQ(LoadRoot(""), nullptr);
  EXPECT_NE(LoadRoot("<tldrroot Naam='x'/>"), nullptr);
}

TEST_F(XmlLoad, EmptyPartWithoutRegisteredClassStaysEmpty) {
  // Optie is null until a ClassType names its class. The TLdrPoint inside must not be taken as the
  // part instead.
  auto root = LoadRoot("<TLdrRoot><Optie Naam='x'><TLdrPoint Naam='y'/></Optie></TLdrRoot>");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Optie(), nullptr);
}

TEST_F(XmlLoad, AMissingPartElementDoesNotCatchTheNextElement) {
  // No "Deel" element: the part stays as it is and the list items become items.
  auto root = LoadRoot(
      "<TLdrRoot><Lijst><TLdrPoint Naam='a'/><TLdrPoint Naam='b'/></Lijst>"
      "</TLdrRoot>");
  ASSERT_NE(root, nullptr);
  // A name "a" here would mean that the search for Deel had run on into the list.
  EXPECT_EQ(root->Deel()->naam, "");
  ASSERT_EQ(root->Lijst()->Count(), 2);
  EXPECT_EQ(Item(*root, 1)->naam, "b");
}

TEST_F(XmlLoad, AnUnknownItemDoesNotUnbalanceTheListStack) {
  // The Optie after the list shows that the root is the current object again once the list closes,
  // even though its first item was skipped.
  auto root = LoadRoot(
      "<TLdrRoot><Lijst><Onbekend a='1'/><TLdrPoint Naam='p'/></Lijst>"
      "<Optie ClassType='TLdrPoint' Naam='o'/></TLdrRoot>");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Lijst()->Count(), 1);
  EXPECT_EQ(Item(*root, 0)->naam, "p");
  ASSERT_NE(root->Optie(), nullptr);
  EXPECT_EQ(root->Optie()->naam, "o");
}

TEST_F(XmlLoad, MalformedDocumentRaisesTheParserErrorText) {
  try {
    LoadRoot("<TLdrRoot Naam='x'><Lijst><TLdrPoint Naam=p/></Lijst></TLdrRoot>");
    FAIL() << "no error";
  } catch (const rtl::EReadError& e) {
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // snippet and position that follow in the message stay out of the comparison.
    EXPECT_EQ(
        std::string(e.what()).rfind("missing value delimiter when parsing attributes near ", 0),
        0u);
  }
}

TEST_F(XmlLoad, LoadsIntoATargetAndFromAFile) {
  const auto file = std::filesystem::temp_directory_path() / "xml_load_test_program.xml";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // loader opens it.
  std::ofstream(file, std::ios::binary) << "<TLdrRoot Naam='uit bestand'/>";
  auto target = NewComposite<TLdrRoot>();
  // With 0 as third argument the text is a file name; LoadRoot passes 1 for a text that is the
  // document itself.
  TzlkLoadResult r = LoadCompositeFromXml(TLdrRoot::StaticClass(), file.string(), 0, target.get());
  std::filesystem::remove(file);
  // A given target is filled in place and stays with its caller, hence the empty owned pointer.
  EXPECT_EQ(r.object, target.get());
  EXPECT_EQ(r.owned, nullptr);
  EXPECT_EQ(target->naam, "uit bestand");
  // The file is gone by now. A missing file gives an empty result here, whereas TzlkXMLDocument
  // raises for it.
  EXPECT_FALSE(LoadCompositeFromXml(TLdrRoot::StaticClass(), file.string(), 0, nullptr));
}

TEST_F(XmlLoad, WrittenDocumentLoadsTheSameTree) {
  std::string xml = kDocument;
  for (size_t at; (at = xml.find("&#254;")) != std::string::npos;) xml.replace(at, 6, "\xFE");
  TvexXMLParser2 parser;
  parser.SetXML(xml);
  ASSERT_EQ(parser.ErrorText(), "");
  auto first = LoadRoot(xml);
  // Only the second tree has passed through the parser's writer, so a difference points to
  // something lost in writing or in reading that back.
  auto second = LoadRoot(parser.GetXML());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->IsEqual(second.get()));
}

TEST_F(XmlLoad, ValueTexts) {
  auto item = NewComposite<TLdrItem>();
  TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData("TLdrItem");
  ASSERT_NE(meta, nullptr);
  auto set = [&](const std::string& name, const std::string& text) {
    SetValueText(*meta->RttiField(meta->IndexOf(name)), *item, text);
  };
  auto get = [&](const std::string& name) {
    return GetValueText(*meta->RttiField(meta->IndexOf(name)), *item);
  };
  struct Case {
    const char* field;
    const char* text;
    const char* back;
  };
  // One item serves all cases, so their order matters: Aantal holds 42 when "4x" arrives, and the
  // 0 read back shows that a bad number resets the field instead of leaving the old value.
  const Case cases[] = {
      {"Aantal", "42", "42"},
      {"Aantal", "4x", "0"},
      {"Groot", "1099511627776", "1099511627776"},
      {"Prijs", "0.1", "0.1"},
      {"Prijs", "1,5", "0"},
      {"Prijs", "2.5E-3", "0.0025"},
      {"Letter", "xyz", "x"},
      {"Letter", "", " "},
      {"Naam", "a=b", "a=b"},
      {"Actief", "J", "True"},
      {"Actief", "n", "False"},
      {"Actief", "1", "True"},
      {"Actief", "y", "True"},
      {"Actief", "False", "False"},
      {"Actief", "true", "True"},
      {"Kleur", "Groen", "Groen"},
      {"Kleur", "2", "Blauw"},
      {"Kleur", "blauw", "Blauw"},
      {"Extra", "12", "12"},
      {"Gewicht", "61.5", "61.5"},
      {"Gewicht", "1e39", "0"},  // more than a single holds: no number for it
      {"Gewicht", "-1e39", "0"},
  };
  for (const Case& c : cases) {
    set(c.field, c.text);
    EXPECT_EQ(get(c.field), c.back) << c.field << " from '" << c.text << "'";
  }
  // The one-letter answers belong to Booleans only; other enumerations want a value name.
  EXPECT_THROW(set("Kleur", "J"), rtl::EConvertError);
  // Blauw is ordinal 2 and 3 has no value, so an ordinal is checked against the enumeration.
  // Unlike bad numbers, which become 0, a bad enumeration text raises.
  EXPECT_THROW(set("Kleur", "3"), rtl::EConvertError);
  EXPECT_THROW(set("Actief", "Misschien"), rtl::EConvertError);
}

TEST_F(XmlLoad, ObjectTextRoundTrip) {
  auto p = NewComposite<TLdrPoint>();
  p->actief = true;
  p->kleur = TKleur::Blauw;
  p->naam = "a=b";
  p->prijs = 12.5;
  const std::string text = ObjectToText(p.get());
  // A hex escape takes in every hex digit that follows, so \xFE can stand directly before K, N, O
  // or P, but a field starting with A to F would need the literal split. Only the first "="
  // separates name from value, which lets "a=b" survive.
  EXPECT_EQ(text, "Actief=True\xFEKleur=Blauw\xFENaam=a=b\xFEOID=0\xFEPrijs=12.5");
  TzlkLoadResult back = LoadObjectFromText("TLdrPoint", text, nullptr);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back.object->IsEqual(p.get()));
  EXPECT_FALSE(LoadObjectFromText("TOnbekend", text, nullptr));

  // The composite's own attribute data goes the same way.
  EXPECT_EQ(p->GetAttributeData(), text);
  auto q = NewComposite<TLdrPoint>();
  // The unknown name Onbekend is passed over without an error, and the known fields are still set.
  q->SetAttributeData("Naam=q\xFEPrijs=2.5\xFEOnbekend=1");
  EXPECT_EQ(q->naam, "q");
  EXPECT_EQ(q->prijs, 2.5);
  // The full text overwrites what the previous call left: naam goes from "q" to "a=b" and prijs
  // from 2.5 to 12.5.
  q->SetAttributeData(p->GetAttributeData());
  EXPECT_TRUE(q->IsEqual(p.get()));
}

// Random damage to a document either loads or raises; it never crashes or leaks.
TEST_F(XmlLoad, MutatedDocumentsNeverCrash) {
  const std::string seed = kDocument;
  const std::string alphabet = "<>/='\"TLdrPointItem ";
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(99);
  for (int round = 0; round < 1500; ++round) {
    std::string text = seed;
    int edits = 1 + static_cast<int>(rng() % 4);
    // An erase can empty the text, and the modulo by its size below would then divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0:
          text.erase(at, 1 + rng() % 6);
          break;
        case 1:
          text.insert(at, 1, alphabet[rng() % alphabet.size()]);
          break;
        default:
          text[at] = static_cast<char>(rng() % 256);
          break;
      }
    }
    try {
      // Only rtl exceptions count as a refusal; one of another type leaves the loop and fails the
      // test.
      LoadRoot(text);
    } catch (const rtl::Exception&) {
    }
  }
}

}  // namespace
}  // namespace zlk
