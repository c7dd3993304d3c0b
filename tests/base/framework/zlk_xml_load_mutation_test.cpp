// Damaged documents for the loader of composite trees: truncated, unbalanced and unknown
// elements, huge numbers and counts, deep nesting, bad entities and bytes outside
// Windows-1252. Each either loads a whole tree or ends in the framework's error; it never
// crashes, hangs or leaks, and a document the parser does not take whole hands out no tree.
// The damage is drawn from a fixed seed, so every run tries the same documents.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/framework/zlk_xml_load.h"
#include "base/rtl/errors.h"
#include "composite_reader_classes.h"

using namespace ldrtest;

namespace zlk {
namespace {

// A plan with every kind of property, parts, a list with a context name and items of two
// classes given by element name and by "ClassType".
const std::string kPlan =
    "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
    "<TLdrRoot Naam=\"Plan &amp; co\">\r\n"
    "  <Deel Actief=\"J\" Kleur=\"Blauw\" Prijs=\"12.5\"><Naam>deel</Naam></Deel>\r\n"
    "  <Lijst ContextName=\"items\">\r\n"
    "    <TLdrPoint Naam=\"a\" Prijs=\"1.25\" Kleur=\"Groen\"/>\r\n"
    "    <Item ClassType=\"TLdrItem\" OID=\"12\" Aantal=\"42\" Actief=\"T\" Datum=\"40710.5\"\r\n"
    "          Extra=\"vrij\" Gewicht=\"61.5\" Groot=\"9000000000\" Kleur=\"Rood\" Letter=\"Z\"\r\n"
    "          Naam=\"item\" Prijs=\"3.75\"/>\r\n"
    "    <TLdrItem><Aantal>-7</Aantal><Naam>caf\xE9 &lt;1&gt;</Naam><Gewicht>0.5</Gewicht>"
    "</TLdrItem>\r\n"
    "    <TLdrPoint><CompositeData>Naam=c\xFEPrijs=2\xFEKleur=1</CompositeData></TLdrPoint>\r\n"
    "    <TLdrPoint><AttributeData>Naam=\"d\" Actief=\"True\"</AttributeData></TLdrPoint>\r\n"
    "  </Lijst>\r\n"
    "  <Optie ClassType=\"TLdrPoint\" Naam=\"optie\" Prijs=\"0.5\"/>\r\n"
    "</TLdrRoot>\r\n";

const std::string kSmall = "<TLdrRoot Naam='x'><Lijst><TLdrPoint Naam='p'/></Lijst></TLdrRoot>";

const char* const kTags[] = {"<Onbekend>",
                             "</Onbekend>",
                             "<Onbekend a='1'/>",
                             "</Lijst>",
                             "</TLdrRoot>",
                             "<Lijst>",
                             "<Deel>",
                             "</Deel>",
                             "<TLdrPoint Naam='n'>",
                             "<Item ClassType='TLdrItem' Aantal='1'/>",
                             "<Optie ClassType='Onbekend' Naam='o'/>",
                             "<Optie ClassType='TLdrList'/>",
                             "<![CDATA[",
                             "]]>",
                             "<?xml version='1.0'?>",
                             "<",
                             ">",
                             "/>",
                             "='",
                             "\""};
const char* const kNumbers[] = {"99999999999999999999",
                                "-2147483649",
                                "2147483648",
                                "1e400",
                                "-1e400",
                                "1e39",
                                "-3.5e38",
                                "1e-400",
                                "NaN",
                                "INF",
                                "-inf",
                                "0x7FFFFFFF",
                                "$FFFFFFFFFFFFFFFFFF",
                                "1.7976931348623157e308",
                                "4.9e-324",
                                "-0",
                                "1.",
                                ".5e",
                                "12abc"};
const char* const kEntities[] = {"&",          "&#",     "&#;",     "&#999999999999;",
                                 "&#x110000;", "&#0;",   "&amp",    "&lt;&gt",
                                 "&onbekend;", "&#254;", "&&amp;;", "&#60;TLdrRoot&#62;"};
// The five bytes Windows-1252 leaves undefined, a NUL, UTF-8 (whole and broken) and a mark.
const std::string kBytes[] = {
    "\x81", "\x8D",         "\x8F",     "\x90",         "\x9D", std::string(1, '\0'),
    "\xFF", "\xE2\x82\xAC", "\xC3\x28", "\xEF\xBB\xBF", "\xFE"};

class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}

  size_t Below(size_t n) { return n == 0 ? 0 : rng_() % n; }
  template <class T, size_t N>
  const T& Pick(const T (&list)[N]) {
    return list[Below(N)];
  }

  // One kind of damage at a random place.
  void Damage(std::string& text) {
    const size_t at = Below(text.size() + 1);
    switch (Below(9)) {
      case 0:  // truncation
        text.resize(at);
        break;
      case 1:  // a span lost
        text.erase(at, 1 + Below(40));
        break;
      case 2:  // unbalanced or unknown elements
        text.insert(at, Pick(kTags));
        break;
      case 3:  // a huge or malformed number for a value
        ReplaceValue(text, Pick(kNumbers));
        break;
      case 4:  // a long run of digits for a value
        ReplaceValue(text, std::string(1 + Below(2000), static_cast<char>('1' + Below(9))));
        break;
      case 5:
        text.insert(at, Pick(kEntities));
        break;
      case 6:
        text.insert(at, Pick(kBytes));
        break;
      case 7:
        Nest(text);
        break;
      default:
        Repeat(text);
        break;
    }
  }

 private:
  // The text between the quotes of a random attribute, or of a random element's text.
  void ReplaceValue(std::string& text, const std::string& value) {
    const size_t from = Below(text.size());
    size_t open = text.find_first_of("\">", from);
    if (open == std::string::npos) return;
    const char close = text[open] == '"' ? '"' : '<';
    const size_t end = text.find(close, open + 1);
    if (end == std::string::npos) return;
    text.replace(open + 1, end - open - 1, value);
  }
  // Elements nested around a random place: parts of parts, or unknown ones; sometimes beyond
  // what the parser takes.
  void Nest(std::string& text) {
    const size_t depth = 1 + Below(400);
    const bool known = Below(2) == 0;
    const std::string open = known ? "<Deel ClassType='TLdrRoot'>" : "<X>";
    const std::string close = known ? "</Deel>" : "</X>";
    std::string nest;
    for (size_t i = 0; i < depth; ++i) nest += open;
    for (size_t i = 0; i < depth; ++i) nest += close;
    const size_t gt = text.find('>', Below(text.size()));
    text.insert(gt == std::string::npos ? text.size() : gt + 1, nest);
  }
  // Huge counts: an element repeated many times, or an element with many attributes.
  void Repeat(std::string& text) {
    // Mostly a few hundred, now and then tens of thousands.
    const size_t count = 1 + Below(Below(20) == 0 ? 20000 : 500);
    if (Below(2) == 0) {
      const size_t lt = text.find('<', Below(text.size()));
      const size_t gt = lt == std::string::npos ? lt : text.find('>', lt);
      if (gt == std::string::npos) return;
      const std::string element = text.substr(lt, gt - lt + 1);
      std::string many;
      many.reserve(element.size() * count);
      for (size_t i = 0; i < count; ++i) many += element;
      text.insert(gt + 1, many);
    } else {
      const size_t blank = text.find(' ', Below(text.size()));
      if (blank == std::string::npos) return;
      std::string many;
      for (size_t i = 0; i < count; ++i)
        many += " A" + std::to_string(i % 5000) + "='" + std::to_string(i) + "'";
      text.insert(blank, many);
    }
  }

  std::mt19937 rng_;
};

// Every number in the tree is finite, and the tree can be written out as text again.
void ExpectWholeTree(TZlkCompositeAbstract& root, const std::string& context) {
  root.ForEachLeaf([&](TZlkCompositeAbstract* leaf) {
    if (auto* p = dynamic_cast<TLdrPoint*>(leaf)) {
      EXPECT_TRUE(std::isfinite(p->prijs)) << context;
    }
    if (auto* item = dynamic_cast<TLdrItem*>(leaf)) {
      EXPECT_TRUE(std::isfinite(item->prijs)) << context;
      EXPECT_TRUE(std::isfinite(item->gewicht)) << context;
      EXPECT_TRUE(std::isfinite(item->datum)) << context;
    }
    (void)ObjectToText(leaf);
  });
}

// Loads the text; true when a tree came out. Any failure but the framework's own error ends
// the test with it.
bool Load(const std::string& text, const std::string& context) {
  TzlkLoadResult r;
  try {
    r = LoadCompositeFromXml(TLdrRoot::StaticClass(), text, 1, nullptr);
  } catch (const rtl::Exception& e) {
    EXPECT_FALSE(std::string(e.what()).empty()) << context;
    return false;
  }
  if (r.owned == nullptr) return false;
  ExpectWholeTree(*r.owned, context);
  return true;
}

class XmlLoadMutation : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLoaderTestClasses(); }
};

TEST_F(XmlLoadMutation, TheFixturesLoad) {
  EXPECT_TRUE(Load(kPlan, "plan"));
  EXPECT_TRUE(Load(kSmall, "small"));
}

// A document cut anywhere before the end of its root element hands out no tree.
TEST_F(XmlLoadMutation, EveryTruncationHandsOutNoTree) {
  for (const std::string& fixture : {kPlan, kSmall}) {
    const size_t end = fixture.rfind('>') + 1;
    for (size_t n = 0; n < end; ++n)
      EXPECT_FALSE(Load(fixture.substr(0, n), "cut at " + std::to_string(n))) << n;
  }
}

TEST_F(XmlLoadMutation, DamagedDocumentsLoadWholeOrEndInAnError) {
  Mutator mutator(20261216);
  int loaded = 0, refused = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string text = mutator.Below(3) == 0 ? kSmall : kPlan;
    const size_t edits = 1 + mutator.Below(3);
    for (size_t e = 0; e < edits; ++e) mutator.Damage(text);
    (Load(text, "round " + std::to_string(round)) ? loaded : refused)++;
  }
  // Both outcomes occur, so the damage reaches the loader as well as the parser.
  EXPECT_GT(loaded, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace zlk
