/*
 * Checks that the composite reader turns byte streams into the right object trees and refuses
 * damaged ones with a precise error. Small helpers build the bytes of records in two forms: the
 * property form holds bare values in name order, the named form holds pairs of name and value in
 * free order. The tests pass these bytes to Read, which picks the form, or to ReadError and Reden,
 * which give back the text of the failure. Offsets in the expected messages count from the first
 * byte of the stream, so changing a fixture shifts them. The classes must be in the type
 * dictionary before anything is read, which SetUp takes care of.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/framework/zlk_filer.h"
#include "base/rtl/errors.h"
#include "composite_reader_classes.h"

using namespace ldrtest;

namespace zlk {
namespace {

// Bytes assembled by hand from the stream layout (not by the writer under test).
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  // Appending one char at a time keeps zero bytes, at which a string made from a plain literal
  // would stop.
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}
// A short string without kind byte: length byte, characters.
std::string Str(const std::string& text) { return static_cast<char>(text.size()) + text; }
// A typed string value (kind 06).
std::string VStr(const std::string& text) { return "\x06" + Str(text); }
// 10-byte extended floats (kind 05): mantissa with explicit leading bit, exponent biased 16383.
const std::string kExt1 = Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
// The last two bytes are 0xBFFE, little-endian: the sign bit plus exponent 0x3FFE, which is 16382
// or one below the bias. With mantissa 1.0 that gives -(2^-1) = -0.5.
const std::string kExtMinusHalf = Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0xBF});
// Exponent 0x3FF5 is 16373, ten below the bias, and the mantissa is about 1.024, so the value is
// 1.024 / 1024 = 0.001. It has more digits than a double and must round to exactly the double
// 0.001.
const std::string kExtThousandth =
    Bytes({0x05, 0x3B, 0xDF, 0x4F, 0x8D, 0x97, 0x6E, 0x12, 0x83, 0xF5, 0x3F});
// Ends a list of values or a list of children. A leaf record therefore closes with two of them:
// one after its properties and one for its empty child list. Made with Bytes because the literal
// "\x00" would give an empty string.
const std::string kEnd = Bytes({0x00});

// Property form of a TLdrPoint: Actief, Kleur (ordinals), Naam, [OID only above 0], Prijs.
std::string PointRecord(int actief, int kleur, const std::string& naam, const std::string& prijs) {
  // For naam "d" the offsets within the record are: class name 0, Actief 10, Kleur 12, Naam 14,
  // Prijs 17, and the two end bytes at 28 and 29, so 30 bytes in all. The offsets expected in the
  // tests below rest on this layout.
  return Str("TLdrPoint") + Bytes({0x02, actief, 0x02, kleur}) + VStr(naam) + prijs + kEnd + kEnd;
}

// A root with a part, a list with a context name and two children, a part set by the reader.
std::string PropertyFixture() {
  // The class name takes 9 bytes, so the record of Deel starts at offset 9. In a list record the
  // context name, without a kind byte, comes before the properties; the first end byte closes the
  // properties and the second comes after the children.
  return Str("TLdrRoot") +
         /* Deel  */ PointRecord(1, 0, "d", kExt1) +
         /* Lijst */ Str("TLdrList") + Str("ctx") + VStr("LT") + kEnd +
         PointRecord(0, 1, "x", kExtMinusHalf) + PointRecord(0, 2, "y", kExtThousandth) + kEnd +
         /* Naam  */ VStr("root") +
         /* Optie */ PointRecord(1, 2, "o", kExt1) +
         /* Versie */ Bytes({0x02, 0x07}) + kEnd + kEnd;
}

// The same tree in the named form, pairs in another order than the property list.
std::string NamedPoint(const std::string& flag, const std::string& kleur, const std::string& naam,
                       const std::string& prijs) {
  // Here an enumeration is kind 07 with the value's name, not an ordinal, and the Boolean is a
  // single kind byte without data, passed in as flag.
  return Str("TLdrPoint") + Str("Prijs") + prijs + Str("Naam") + VStr(naam) + Str("Kleur") +
         "\x07" + Str(kleur) + Str("Actief") + flag + kEnd + kEnd;
}

std::string NamedFixture() {
  // Kind 08 is false and 09 is true; the property form uses an integer 0 or 1 instead.
  const std::string f = Bytes({0x08}), t = Bytes({0x09});
  return Str("TLdrRoot") + Str("Naam") + VStr("root") + Str("Versie") + Bytes({0x02, 0x07}) +
         Str("Optie") + NamedPoint(t, "Blauw", "o", kExt1) + Str("Lijst") + Str("TLdrList") +
         Str("ctx") + Str("Titel") + VStr("LT") + kEnd +
         NamedPoint(f, "Groen", "x", kExtMinusHalf) + NamedPoint(f, "Blauw", "y", kExtThousandth) +
         kEnd + Str("Deel") + NamedPoint(t, "Rood", "d", kExt1) + kEnd + kEnd;
}

std::unique_ptr<TLdrPoint> Point(bool actief, TKleur kleur, const std::string& naam, double prijs) {
  auto p = NewComposite<TLdrPoint>();
  p->actief = actief;
  p->kleur = kleur;
  p->naam = naam;
  p->prijs = prijs;
  return p;
}

// Must match both fixtures value by value; their ordinals 0, 1 and 2 are Rood, Groen and Blauw
// here.
std::unique_ptr<TLdrRoot> ExpectedRoot() {
  auto root = NewComposite<TLdrRoot>();
  root->naam = "root";
  // SetDeel and SetOptie copy from a temporary that dies at the end of the statement, whereas Add
  // below takes over the leaf itself.
  root->SetDeel(Point(true, TKleur::Rood, "d", 1.0).get());
  root->SetOptie(Point(true, TKleur::Blauw, "o", 1.0).get());
  root->Lijst()->titel = "LT";
  root->Lijst()->Add(Point(false, TKleur::Groen, "x", -0.5));
  root->Lijst()->Add(Point(false, TKleur::Blauw, "y", 0.001));
  return root;
}

class CompositeReader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLoaderTestClasses(); }

  // Reads one record and hands its tree to the caller; the reader is gone on return. With whole
  // set, bytes left behind the record count as a failure, so a reader that stops too early is
  // noticed even when the tree looks right.
  static std::unique_ptr<TZlkCompositeAbstract> Read(const std::string& bytes, bool named,
                                                     bool whole = true) {
    auto reader = TzlkCompositeReader::FromBytes(bytes);
    auto result = named ? reader->ReadCompositeNamed() : reader->ReadComposite();
    if (whole) {
      EXPECT_TRUE(reader->Reader().AtEnd());
    }
    return result;
  }
  // The message of the read error the bytes end in ("" when they read without one).
  static std::string ReadError(const std::string& bytes, bool named) {
    // Only an EReadError is turned into text. Another exception passes through and fails the
    // calling test, which keeps a wrong error type from going unnoticed.
    try {
      Read(bytes, named);
    } catch (const rtl::EReadError& e) {
      return e.what();
    }
    return {};
  }
  // The offset and the Dutch wording a program shows its user, as "offset: reason".
  static std::string Reden(const std::string& bytes, bool named) {
    // Reads the bytes again from the start and takes the position and the reason as separate
    // values instead of cutting them out of the message.
    try {
      Read(bytes, named);
    } catch (const EZlkLeesFout& e) {
      return std::to_string(e.Positie()) + ": " + e.Reden();
    }
    return {};
  }
};

TEST_F(CompositeReader, HandAssembledFixturesOfBothFormsGiveTheExpectedTree) {
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "named form" : "property form");
    auto read = Read(named ? NamedFixture() : PropertyFixture(), named);
    auto* root = dynamic_cast<TLdrRoot*>(read.get());
    // An ASSERT, since the lines below dereference root.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsEqual(ExpectedRoot().get()));
    ASSERT_EQ(root->Lijst()->Count(), 2);
    auto* y = dynamic_cast<TLdrPoint*>(root->Lijst()->GetItem(1));
    EXPECT_EQ(y->naam, "y");
    // Exact comparison is intended: the extended value must round to the nearest double.
    EXPECT_EQ(y->prijs, 0.001);
    EXPECT_EQ(dynamic_cast<TLdrPoint*>(root->Lijst()->GetItem(0))->prijs, -0.5);
    // Children belong to the list and not to the root that holds the list, while Optie belongs to
    // the root.
    EXPECT_EQ(root->Lijst()->GetItem(0)->Owner(), root->Lijst());
    ASSERT_NE(root->Optie(), nullptr);
    EXPECT_EQ(root->Optie()->Owner(), root);
    EXPECT_EQ(root->Optie()->naam, "o");
  }
}

TEST_F(CompositeReader, ObjectIdIsReadOnlyWhenTheStoredTestHolds) {
  // TLdrPoint keeps the framework's rule: an object id of 0 is not in the record.
  auto p = Read(PointRecord(0, 0, "a", kExt1), false);
  EXPECT_EQ(p->GetOID(), 0);
  // TLdrItem stores its id always, so the record holds it (here 5) in its sorted place.
  std::string item = Str("TLdrItem") + Bytes({0x02, 0x03, 0x02, 0x01}) + kExt1 + VStr("v") +
                     kExtMinusHalf + Bytes({0x02, 0x09}) + Bytes({0x02, 0x02}) + VStr("z") +
                     VStr("naam") + Bytes({0x02, 0x05}) + kExtThousandth + kEnd + kEnd;
  auto read = Read(item, false);
  auto* i = dynamic_cast<TLdrItem*>(read.get());
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->aantal, 3);
  EXPECT_EQ(i->datum, 1.0);
  EXPECT_EQ(i->extra, zlk::Value::String("v"));
  EXPECT_EQ(i->gewicht, -0.5f);
  // The record stores 9 as kind 02 with a single byte, so the reader must accept a small integer
  // kind for an Int64 property.
  EXPECT_EQ(i->groot, 9);
  EXPECT_EQ(i->kleur, TKleur::Blauw);
  EXPECT_EQ(i->letter, 'z');
  EXPECT_EQ(i->GetOID(), 5);
  EXPECT_EQ(i->prijs, 0.001);
}

TEST_F(CompositeReader, NilRecordLeavesThePropertyAsItWas) {
  std::string bytes = PropertyFixture();
  // Replace the Optie record by "nil".
  const std::string optie = PointRecord(1, 2, "o", kExt1);
  // "nil" stands where a class name would and is the whole record: 4 bytes, with no end bytes
  // after it.
  bytes.replace(bytes.find(optie), optie.size(), Str("nil"));
  auto read = Read(bytes, false);
  EXPECT_EQ(dynamic_cast<TLdrRoot*>(read.get())->Optie(), nullptr);
  EXPECT_EQ(Read(Str("nil"), false), nullptr);
}

TEST_F(CompositeReader, ReadsIntoAnExistingTarget) {
  auto target = NewComposite<TLdrRoot>();
  // Remembered before the read to tell filling the part from replacing it. Optie is still null at
  // this point, so the reader has to make that one.
  TLdrPoint* deel = target->Deel();
  TzlkCompositeReader::FromBytes(PropertyFixture())->ReadComposite(*target);
  EXPECT_EQ(target->Deel(), deel);  // the part was filled, not replaced
  EXPECT_TRUE(target->IsEqual(ExpectedRoot().get()));
}

TEST_F(CompositeReader, FaultsEndInReadErrorsNamingWhatAndWhere) {
  struct Case {
    std::string bytes;
    bool named;
    std::string message;
    std::string reden;
  };
  const std::string deel = PointRecord(1, 0, "d", kExt1);
  // Swaps the record of Deel in the property fixture, at offset 9. The bytes in deel must equal
  // those in the fixture exactly, or find gives npos and replace throws.
  auto withDeel = [&](const std::string& replacement) {
    std::string b = PropertyFixture();
    return b.replace(b.find(deel), deel.size(), replacement);
  };
  // The offset points at the item at fault. In the Paars case it is the value: 10 bytes of class
  // name plus 6 of property name give 16. In the last case a second float stands where the end
  // byte belongs: 10 + 2 + 2 + 2 + 11 = 27.
  const std::vector<Case> cases = {
      {Str("TOnbekend") + kEnd + kEnd, false, "Unknown class TOnbekend at byte offset 0",
       "0: onbekende klasse TOnbekend"},
      {withDeel(Str("TLdrList") + Str("") + VStr("") + kEnd + kEnd), false,
       "A record of class TLdrList cannot be read into an object of class TLdrPoint at byte "
       "offset 9",
       "9: een object van klasse TLdrList waar klasse TLdrPoint hoort"},
      {withDeel(Str("TLdrItem") + kEnd), false,
       "A record of class TLdrItem cannot be read into an object of class TLdrPoint at byte "
       "offset 9",
       "9: een object van klasse TLdrItem waar klasse TLdrPoint hoort"},
      {Str("TLdrPoint") + Str("Gewicht") + kExt1 + kEnd + kEnd, true,
       "Class TLdrPoint has no property Gewicht at byte offset 10",
       "10: klasse TLdrPoint heeft geen eigenschap Gewicht"},
      {Str("TLdrPoint") + Str("Kleur") + "\x07" + Str("Paars") + kEnd + kEnd, true,
       "Invalid value Paars for property TLdrPoint.Kleur at byte offset 16",
       "16: ongeldige waarde Paars voor eigenschap TLdrPoint.Kleur"},
      {Str("TLdrPoint") + Bytes({0x02, 0x00, 0x02, 0x03}) + VStr("") + kExt1 + kEnd + kEnd, false,
       "Value 3 out of range for property TLdrPoint.Kleur at byte offset 12",
       "12: waarde 3 buiten het bereik van eigenschap TLdrPoint.Kleur"},
      {Str("TLdrPoint") + Bytes({0x02, 0x00, 0x02, 0x00}) + VStr("") + kExt1 + kExt1 + kEnd, false,
       "End of the values of class TLdrPoint expected at byte offset 27",
       "27: einde van de waarden van klasse TLdrPoint verwacht"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadError(c.bytes, c.named), c.message);
    EXPECT_EQ(Reden(c.bytes, c.named), c.reden);
  }
  // A value of the wrong kind, and a long string whose length runs past the end.
  std::string wrong = ReadError(Str("TLdrPoint") + Bytes({0x02, 0x00}) + VStr("x"), false);
  // rfind with start 0 is a prefix test; the rest of the message comes from a lower layer and is
  // not pinned down here.
  EXPECT_EQ(wrong.rfind("Property TLdrPoint.Kleur: ", 0), 0u) << wrong;
  // Kind 0C has a four-byte length, here 0x7FFFFFFF or 2147483647, with a single character behind
  // it. The reader must report this as an error on Naam.
  std::string oversized = ReadError(
      Str("TLdrPoint") + Bytes({0x02, 0x00, 0x02, 0x00, 0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), false);
  EXPECT_EQ(oversized.rfind("Property TLdrPoint.Naam: ", 0), 0u) << oversized;
  const std::string reden = Reden(Str("TLdrPoint") + Bytes({0x02, 0x00}) + VStr("x"), false);
  EXPECT_EQ(reden.rfind("12: eigenschap TLdrPoint.Kleur: Ongeldige waarde in stroom", 0), 0u)
      << reden;
}

// A leaf whose part can be read but never set.
class TLdrVast : public TZlkCompositeLeaf {
  ZLK_CLASS(TLdrVast)

 public:
  // Returns null, so there is no existing part to fill, and without a setter a newly read one
  // cannot be stored either.
  TLdrPoint* Deel() const { return nullptr; }
};

const zlk::ClassInfo& TLdrVast::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TLdrVast>("TLdrVast", &TZlkCompositeLeaf::StaticClass())
          .Class<TLdrPoint>("Deel", &TLdrVast::Deel));
  return info;
}

TEST_F(CompositeReader, PartForAPropertyWithoutWriteAccessGivesTheDictionaryRefusal) {
  // TLdrVast exists only in this test and is registered here, once; SetUp has already registered
  // TLdrPoint, which its record contains.
  static const bool registered = [] {
    RttiDataDictionary().RegisterClasses({&TLdrVast::StaticClass()});
    return true;
  }();
  (void)registered;
  const std::string expected = "Object van type 'TLdrVast' heeft geen SetProc voor property 'Deel'";
  for (bool named : {false, true}) {
    // The named form needs the property name before the part; in the property form the part's
    // place alone says that it is Deel.
    const std::string bytes = Str("TLdrVast") +
                              (named ? Str("Deel") + NamedPoint("\x08", "Rood", "d", kExt1)
                                     : PointRecord(0, 0, "d", kExt1)) +
                              kEnd + kEnd;
    try {
      Read(bytes, named);
      ADD_FAILURE() << "no refusal";
    } catch (const rtl::Exception& e) {
      // The complete text is compared, so the refusal must arrive without a read error's offset or
      // prefix. ADD_FAILURE does not throw and so cannot end up in this handler.
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
  // "nil" asks nothing of the property.
  EXPECT_NE(Read(Str("TLdrVast") + Str("nil") + kEnd + kEnd, false), nullptr);
}

TEST_F(CompositeReader, EveryTruncationEndsInAnError) {
  for (bool named : {false, true}) {
    const std::string full = named ? NamedFixture() : PropertyFixture();
    // Runs from the empty string up to one byte short of the full stream. Even that last case
    // lacks the end byte of the root and must fail, since ReadError gives "" for a successful
    // read.
    for (size_t n = 0; n < full.size(); ++n) {
      EXPECT_NE(ReadError(full.substr(0, n), named), "") << "length " << n;
    }
  }
}

TEST_F(CompositeReader, DeepNestingEndsInAnError) {
  // Lists as children of lists, each record opened and never closed.
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += Str("TLdrList") + Str("") + VStr("") + kEnd;
  // The nesting limit must be reached before the 1000 open records run out; otherwise the error
  // would be about the end of the data.
  EXPECT_EQ(ReadError(bytes, false).rfind("Object records nested too deeply", 0), 0u);
}

TEST_F(CompositeReader, ListChildThatAListCannotHoldIsDropped) {
  // A list is never inserted into another list; the record is read and let go.
  std::string bytes = Str("TLdrList") + Str("") + VStr("outer") + kEnd + Str("TLdrList") + Str("") +
                      VStr("inner") + kEnd + kEnd + PointRecord(0, 0, "p", kExt1) + kEnd;
  // The inner record must be consumed completely although it is dropped, or the point after it
  // would be read from the wrong offset. Read also checks that no bytes remain.
  auto read = Read(bytes, false);
  ASSERT_EQ(read->Count(), 1);
  EXPECT_EQ(dynamic_cast<TLdrPoint*>(read->GetItem(0))->naam, "p");
}

TEST_F(CompositeReader, TraceReportsOffsets) {
  std::vector<std::string> lines;
  auto reader = TzlkCompositeReader::FromBytes(PointRecord(1, 0, "a", kExt1));
  // The callback gets the offset where an item starts and its depth: 0 for the record itself and 1
  // for its values. Naam at 14 takes 3 bytes, so Prijs follows at 17.
  reader->SetTrace([&](size_t offset, int depth, const std::string& text) {
    lines.push_back(std::to_string(offset) + ":" + std::to_string(depth) + ":" + text);
  });
  reader->ReadComposite();
  EXPECT_EQ(lines, (std::vector<std::string>{"0:0:TLdrPoint", "10:1:Actief = True (1)",
                                             "12:1:Kleur = Rood (0)", "14:1:Naam = 'a'",
                                             "17:1:Prijs = 1"}));
}

// Random damage to valid streams never crashes the reader and never leaks.
TEST_F(CompositeReader, MutatedStreamsNeverCrash) {
  // The fixed seed gives the same edits on each run, so a failing round can be repeated.
  std::mt19937 rng(4711);
  for (bool named : {false, true}) {
    const std::string seed = named ? NamedFixture() : PropertyFixture();
    for (int round = 0; round < 3000; ++round) {
      std::string bytes = seed;
      int edits = 1 + static_cast<int>(rng() % 4);
      // Stops when an edit has emptied the string, because the remainder by size 0 below would be
      // undefined.
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        size_t at = rng() % bytes.size();
        switch (rng() % 3) {
          case 0:
            bytes[at] = static_cast<char>(rng() % 256);
            break;
          case 1:
            // Removes 1 to 4 bytes; near the end of the string erase takes just what is left.
            bytes.erase(at, 1 + rng() % 4);
            break;
          default:
            // A low value from 0 to 15 covers the end byte and the kind bytes used in these
            // fixtures, which shifts the rest of the stream while often still looking like a valid
            // item.
            bytes.insert(at, 1, static_cast<char>(rng() % 16));
            break;
        }
      }
      try {
        // Bytes may remain here: damage can make a record end early and still read well. Either a
        // tree or an rtl::Exception is a good outcome; an exception of another type fails the
        // test.
        Read(bytes, named, false);
      } catch (const rtl::Exception&) {
      }
    }
  }
}

}  // namespace
}  // namespace zlk
