/*
 * Checks the composite writer by reading its output back, by comparing one small record byte for
 * byte, and by asking for records it must refuse. Item and Tree build objects with values at the
 * edges of the stream format, the writer turns them into bytes in the property or the named form,
 * and the reader must return an equal tree from the same form. A writer and reader that share a
 * mistake would still agree, which is why the byte comparison stands beside the round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/framework/zlk_filer.h"
#include "base/rtl/errors.h"
#include "composite_reader_classes.h"

using namespace ldrtest;

namespace zlk {
namespace {

// Has a ClassInfo like the other classes but is never put in the dictionary, which is what the
// last check below depends on.
class TLdrUnregistered : public TZlkCompositeLeaf {
  ZLK_CLASS(TLdrUnregistered)
};
const zlk::ClassInfo& TLdrUnregistered::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TLdrUnregistered>("TLdrUnregistered", &TZlkCompositeLeaf::StaticClass()));
  return info;
}

std::unique_ptr<TLdrItem> Item(int seed) {
  auto i = NewComposite<TLdrItem>();
  i->SetOID(seed);
  // For seed 1 this is -40000, below the 16-bit minimum of -32768. Likewise 2^40 below needs more
  // than 32 bits, and 300 characters do not fit a length of one byte. Odd and even seeds differ in
  // actief and extra, so Tree covers both values of the Boolean and an empty string.
  i->aantal = -40000 * seed;
  i->actief = seed % 2 == 1;
  i->datum = 36526.75;
  i->extra = seed % 2 == 1 ? zlk::Value::String("x=y") : zlk::Value::String("");
  i->gewicht = 0.25f;
  i->groot = int64_t{1} << 40;
  i->kleur = TKleur::Blauw;
  i->letter = 'q';
  i->naam = std::string(300, 'n');  // a long string
  i->prijs = 0.1;
  return i;
}

// Optie stays null, so the round trip also covers an absent part. The point keeps id 0, while the
// two items carry ids 1 and 2.
std::unique_ptr<TLdrRoot> Tree() {
  auto root = NewComposite<TLdrRoot>();
  root->naam = "Dié \"root\"";
  root->Deel()->naam = "deel";
  root->Deel()->prijs = 1e-300;
  root->Lijst()->titel = "lijst";
  root->Lijst()->Add(Item(1));
  root->Lijst()->Add(Item(2));
  auto p = NewComposite<TLdrPoint>();
  p->kleur = TKleur::Groen;
  root->Lijst()->Add(std::move(p));
  return root;
}

class CompositeWriter : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLoaderTestClasses(); }
};

TEST_F(CompositeWriter, WrittenTreesReadBackEqualInBothForms) {
  auto tree = Tree();
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "named form" : "property form");
    TzlkCompositeWriter w;
    if (named) {
      w.WriteCompositeNamed(tree.get());
    } else {
      w.WriteComposite(tree.get());
    }
    auto reader = TzlkCompositeReader::FromBytes(w.Bytes());
    auto back = named ? reader->ReadCompositeNamed() : reader->ReadComposite();
    EXPECT_TRUE(reader->Reader().AtEnd());
    ASSERT_NE(back, nullptr);
    // Compared in both directions, because each side tests the other against its own class.
    EXPECT_TRUE(back->IsEqual(tree.get()));
    EXPECT_TRUE(tree->IsEqual(back.get()));
  }
}

// The expected record is 10 + 2 + 2 + 2 + 11 + 2 = 29 bytes. The explicit lengths are needed, as
// the literals contain zero bytes.
TEST_F(CompositeWriter, PropertyFormOfALeafWithoutIdLeavesTheIdOut) {
  auto p = NewComposite<TLdrPoint>();
  TzlkCompositeWriter w;
  w.WriteComposite(p.get());
  // name, Actief, Kleur, Naam, Prijs, list end, list end: no value for the id.
  const std::string expected = std::string("\x09TLdrPoint", 10) + std::string("\x02\x00", 2) +
                               std::string("\x02\x00", 2) + std::string("\x06\x00", 2) +
                               std::string("\x05\0\0\0\0\0\0\0\0\0\0", 11) +
                               std::string("\x00\x00", 2);
  EXPECT_EQ(w.Bytes(), expected);
}

TEST_F(CompositeWriter, RefusesWhatTheReaderCouldNotReadBack) {
  // The framework leaf stores its id only when above 0, which the reader cannot know before
  // reading it.
  auto p = NewComposite<TLdrPoint>();
  p->SetOID(4);
  TzlkCompositeWriter w;
  // In the property form nothing marks whether an id is present, so an id of 4 would be taken for
  // the next value.
  EXPECT_THROW(w.WriteComposite(p.get()), rtl::EWriteError);
  // The named form carries the name, so it can.
  TzlkCompositeWriter named;
  named.WriteCompositeNamed(p.get());
  auto back = TzlkCompositeReader::FromBytes(named.Bytes())->ReadCompositeNamed();
  EXPECT_EQ(back->GetOID(), 4);

  // A class the dictionary does not know.
  auto plain = NewComposite<TLdrUnregistered>();
  EXPECT_THROW(TzlkCompositeWriter().WriteComposite(plain.get()), rtl::EWriteError);
}

}  // namespace
}  // namespace zlk
