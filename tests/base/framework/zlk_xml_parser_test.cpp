/*
 * Checks the XML parser, its node tree and writer, the document wrapper and the string helpers for
 * entities and attribute lists. The parser object is itself the root node, so the tests read
 * names, texts and children straight from it after SetXML. A fault in the text does not raise: it
 * is left in ErrorText, and the nodes built before it can stay readable. That is why tests look at
 * ErrorText before they trust the tree. GetXML writes the tree in a fixed layout, which the
 * expected strings spell out to the byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/framework/zlk_xml_parser.h"
#include "base/framework/zlk_xml_string.h"

namespace zlk {
namespace {

// The writer puts this line before a tree that was parsed without a declaration. It also turns up
// inside ErrorText, which ends with the tree written so far.
const std::string kDefaultHead = "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n";

// Attribute names and values of a node as "n=v;" pairs, for compact checks.
std::string Attributes(const TvexXMLNode2& node) {
  std::string s;
  for (int i = 0; i < node.AttributeCount(); ++i) {
    s += node.GetAttributeName(i) + "=" + node.GetAttribute(i) + ";";
  }
  return s;
}

TEST(XmlParser, DocumentWithoutDeclarationWritesDefaultDeclaration) {
  TvexXMLParser2 p;
  p.SetXML("<root a='1'>hello<child/></root>");
  EXPECT_EQ(p.ErrorText(), "");
  EXPECT_EQ(p.Name(), "root");
  EXPECT_EQ(p.Text(), "hello");
  ASSERT_EQ(p.ChildCount(), 1);
  EXPECT_EQ(p.Child(0)->Name(), "child");
  // The parent is the parser itself, since no separate document node stands above the root.
  EXPECT_EQ(p.Child(0)->Parent(), &p);
  EXPECT_EQ(p.GetXML(), kDefaultHead + "<root a='1'>hello\r\n  <child/>\r\n</root>");
}

TEST(XmlParser, DeclarationAttributesAreWrittenBack) {
  TvexXMLParser2 p;
  p.SetXML("<?xml version=\"1.1\" encoding=\"UTF-8\"?>\n<r>x</r>");
  EXPECT_EQ(p.ErrorText(), "");
  EXPECT_EQ(p.Declaration().GetAttribute("encoding"), "UTF-8");
  // Double quotes become single ones and the line feed becomes \r\n: the writer keeps the
  // declaration's values, not its spelling.
  EXPECT_EQ(p.GetXML(), "<?xml version='1.1' encoding='UTF-8' ?>\r\n<r>x</r>");
}

TEST(XmlParser, EndTagOfAnotherNameClosesTheOpenElement) {
  TvexXMLParser2 p;
  // The </x> closes b, so c becomes the second child of a. Reading stops at </a>, which is why the
  // unfinished element after it is no fault.
  p.SetXML("<a><b>t</x><c/></a>trailing <ignored>");
  EXPECT_EQ(p.ErrorText(), "");
  ASSERT_EQ(p.ChildCount(), 2);
  EXPECT_EQ(p.Child(0)->Name(), "b");
  EXPECT_EQ(p.Child(0)->Text(), "t");
  EXPECT_EQ(p.Child(1)->Name(), "c");
}

TEST(XmlParser, EmptyElementKeepsAttributeOrderAndLastValueOfRepeatedName) {
  TvexXMLParser2 p;
  p.SetXML("<e a=\"x'y\" b='q\"r' a=\"2\" />");
  EXPECT_EQ(p.ErrorText(), "");
  EXPECT_EQ(p.ChildCount(), 0);
  // The second a replaces the value but keeps the first one's place, so a stays at index 0.
  EXPECT_EQ(Attributes(p), "a=2;b=q\"r;");
  EXPECT_EQ(p.IndexOfAttribute("b"), 1);
  // Attribute names are matched by exact case, unlike the child names in ChildByName. An index out
  // of range or an unknown name reads as an empty string.
  EXPECT_EQ(p.IndexOfAttribute("B"), -1);
  EXPECT_EQ(p.GetAttribute(5), "");
  EXPECT_EQ(p.GetAttribute("none"), "");
  // A value holding an apostrophe is written between quotation marks.
  EXPECT_EQ(p.GetXML(), kDefaultHead + "<e a='2' b='q\"r'/>");
  p.SetAttribute("a", "it's");
  EXPECT_EQ(p.GetXML(), kDefaultHead + "<e a=\"it's\" b='q\"r'/>");
}

TEST(XmlParser, TextIsTheTextBeforeTheFirstChildOnly) {
  TvexXMLParser2 p;
  p.SetXML("<a>  first <b/> second </a>");
  // The text is trimmed, and "second" is dropped because it comes after a child.
  EXPECT_EQ(p.Text(), "first");
  ASSERT_EQ(p.ChildCount(), 1);
  EXPECT_EQ(p.Child(0)->Text(), "");
}

TEST(XmlParser, CDataSectionIsTrimmedAndWrittenBackAsCData) {
  TvexXMLParser2 p;
  p.SetXML("<a><![CDATA[ 1 < 2 ]]></a>");
  EXPECT_EQ(p.ErrorText(), "");
  EXPECT_EQ(p.Text(), "1 < 2");
  EXPECT_TRUE(p.CData());
  EXPECT_EQ(p.GetXML(), kDefaultHead + "<a><![CDATA[1 < 2]]></a>");

  // Parsed as plain text, this element is still written as CDATA once its text holds a ">", and
  // its children follow the section.
  TvexXMLParser2 q;
  q.SetXML("<a>x<b/></a>");
  q.SetText("a>b");
  EXPECT_EQ(q.GetXML(), kDefaultHead + "<a><![CDATA[a>b]]>\r\n  <b/>\r\n</a>");
}

TEST(XmlParser, NamePrefix) {
  TvexXMLParser2 p;
  p.SetXML("<ns:a><b/></ns:a>");
  EXPECT_EQ(p.Name(), "ns:a");
  EXPECT_EQ(p.Prefix(), "ns");
  EXPECT_EQ(p.Child(0)->Prefix(), "");
}

TEST(XmlParser, ErrorTextNamesFaultPositionAndTreeSoFar) {
  TvexXMLParser2 p;
  p.SetXML("<a x = \"1\"/>");
  // The blank before "=" passes, but the delimiter must follow "=" directly. The tag is 12
  // characters long and the position is 13, one past it and counted from 1. The tree at the end
  // shows a without the attribute that failed.
  EXPECT_EQ(p.ErrorText(),
            "missing value delimiter when parsing attributes near <a x = \"1\"/>\r\n"
            "Error position=13\r\n" +
                kDefaultHead + "<a/>");
}

TEST(XmlParser, ErrorSnippetStartsTwentyCharactersBeforeThePosition) {
  TvexXMLParser2 p;
  std::string text = "<root><item>" + std::string(40, 'x') + "</item><bad a=1/></root>";
  p.SetXML(text);
  // The <bad tag starts at index 59 and is 10 long, so pos is 70. The snippet then starts at index
  // 49, on the last three x characters, and ends with the text after 27 of its 50 characters.
  size_t pos = text.find("<bad") + 1 + std::string("<bad a=1/>").size();
  std::string near = text.substr(pos - 1 - 20, 50);
  EXPECT_EQ(p.ErrorText().substr(0, p.ErrorText().find("\r\n")),
            "missing value delimiter when parsing attributes near " + near);
  EXPECT_NE(p.ErrorText().find("\r\nError position=" + std::to_string(pos) + "\r\n"),
            std::string::npos);
  // The tree keeps what was built before the fault.
  ASSERT_EQ(p.ChildCount(), 2);
  EXPECT_EQ(p.Child(0)->Text(), std::string(40, 'x'));
  // The element with the fault is in the tree too, as it was added before its attributes were
  // read.
  EXPECT_EQ(p.Child(1)->Name(), "bad");
}

TEST(XmlParser, FaultMessages) {
  struct Case {
    const char* xml;
    const char* message;
  };
  // The last two cases differ in where the text ends: after a finished child the parser wants
  // another tag, while inside b it is still reading text.
  const Case cases[] = {
      {"", "Missing <"},
      {"no tag", "Missing <"},
      {"<a", "Missing >"},
      {"<a>text", "Expected < when parsing text"},
      {"<a><![CDATA[x", "Expected ]]> when parsing CDATA section"},
      {"<a b>", "missing = when parsing attributes"},
      {"<a b=>", "missing value delimiter when parsing attributes"},
      {"<a b=\"1>", "Expected closing \" when parsing attributes"},
      {"<a b='1>", "Expected closing ' when parsing attributes"},
      {"<a><b/>", "Missing <"},
      {"<a><b>", "Expected < when parsing text"},
  };
  for (const Case& c : cases) {
    TvexXMLParser2 p;
    p.SetXML(c.xml);
    // Cutting at " near " drops the snippet and position. A message without that word is compared
    // whole.
    EXPECT_EQ(p.ErrorText().substr(0, p.ErrorText().find(" near ")), c.message) << c.xml;
  }
  TvexXMLParser2 p;
  p.SetXML("<?xml version='1.0' <a/>");
  // A fault in the declaration comes without snippet, position or tree, so the whole text is
  // compared.
  EXPECT_EQ(p.ErrorText(), "Missing ?> in xml declaration.");
}

TEST(XmlParser, EachParseStartsFromAnEmptyRoot) {
  TvexXMLParser2 p;
  p.SetXML("<a x='1'>t<b/></a>");
  // Without a reset the attribute, text and child of the first parse would show up under c.
  p.SetXML("<c/>");
  EXPECT_EQ(p.ErrorText(), "");
  EXPECT_EQ(p.Name(), "c");
  EXPECT_EQ(p.AttributeCount(), 0);
  EXPECT_EQ(p.ChildCount(), 0);
  EXPECT_EQ(p.Text(), "");
}

TEST(XmlParser, DeepNestingEndsInAnError) {
  std::string text;
  // No end tags follow, so a parser without a depth limit would report a missing "<" at the end of
  // the text instead. The 26 characters compared below are exactly the fixed part of the message.
  for (int i = 0; i < 5000; ++i) text += "<a>";
  TvexXMLParser2 p;
  p.SetXML(text);
  EXPECT_EQ(p.ErrorText().substr(0, 26), "Elements nested too deeply");
}

TEST(XmlParser, ParsingWrittenTextGivesTheSameTree) {
  TvexXMLParser2 p;
  p.SetXML(
      "<?xml version='1.0' encoding='ISO-8859-1'?><Programma naam='a &amp; b' t=\"it's\">"
      "<Paginas ContextName='x'><TPagina OID='1'>Tekst<Sub/></TPagina>"
      "<TPagina><![CDATA[a<b]]></TPagina></Paginas><Leeg></Leeg></Programma>");
  ASSERT_EQ(p.ErrorText(), "");
  std::string written = p.GetXML();
  TvexXMLParser2 q;
  q.SetXML(written);
  ASSERT_EQ(q.ErrorText(), "");
  // The two written texts are compared with each other and not with the source, because writing
  // changes quotes and layout. A second pass must change nothing more.
  EXPECT_EQ(q.GetXML(), written);
}

TEST(XmlDomNode, ReadingOperations) {
  TvexXMLParser2 p;
  p.SetXML("<a v='x &amp; y &unknown;'><One>1</One><two/><Three>fish &amp; chips</Three></a>");
  ASSERT_EQ(p.ErrorText(), "");
  // AttributeValue and NodeText decode entities, while Text keeps them as they stand in the
  // document. An unknown entity is left untouched.
  EXPECT_EQ(p.AttributeValue("v"), "x & y &unknown;");
  EXPECT_EQ(p.AttributeName(0), "v");
  EXPECT_EQ(p.ChildByName("ONE"), p.Child(0));
  EXPECT_EQ(p.ChildByName("four"), nullptr);
  // The free function accepts a null parent, so lookups can be chained without a check at each
  // step.
  EXPECT_EQ(ChildByName(nullptr, "one"), nullptr);
  EXPECT_EQ(p.Child(2)->NodeText(), "fish & chips");
  EXPECT_EQ(p.Child(2)->Text(), "fish &amp; chips");
  EXPECT_EQ(p.FirstChild()->NextSibling(), p.Child(1));
  EXPECT_EQ(p.Child(2)->NextSibling(), nullptr);
  EXPECT_EQ(p.NextSibling(), nullptr);
  // The child One has text, which makes this false; an element without children, as below, counts
  // as true.
  EXPECT_FALSE(p.ChildrenWithoutText());
  EXPECT_TRUE(p.Child(1)->ChildrenWithoutText());
  // Without an own text the children's texts are joined, leaving out empty ones and those
  // that start with a line feed.
  p.Child(1)->SetText("\nskip");
  EXPECT_EQ(p.NodeText(), "1fish & chips");
}

TEST(XmlDocument, LoadsFileAndText) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto file = dir / "xml_parser_test_document.xml";
  std::ofstream(file, std::ios::binary) << "<r><c a='1'/></r>";
  TzlkXMLDocument doc;
  doc.LoadFromFile(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(doc.Parser()->ErrorText(), "");
  EXPECT_EQ(doc.Parser()->Child(0)->GetAttribute("a"), "1");
  // The same document object is loaded again, and the new root takes the place of the old one.
  doc.LoadFromText("<s/>");
  EXPECT_EQ(doc.Parser()->Name(), "s");
  // A file that cannot be opened raises, unlike a fault in the XML, which only fills ErrorText.
  EXPECT_THROW(doc.LoadFromFile((dir / "xml_parser_test_missing.xml").string()), std::exception);
}

TEST(XmlStrings, DecodeXmlEntities) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Entity names match in any case but need their semicolon, and a longer name such as &ampere; is
  // not cut down to &amp. In "&&lt;" the first ampersand stays and the second starts the entity.
  const Case cases[] = {
      {"a &lt;b&gt; &amp; &apos;c&quot;", "a <b> & 'c\""},
      {"&#60;&#62;&#38;&#39;&#34;", "<>&'\""},
      {"&LT;&Amp;", "<&"},
      {"&nbsp; & &amp", "&nbsp; & &amp"},
      {"&ampere;", "&ampere;"},
      {"&&lt;", "&<"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeXmlEntities(c.in), c.out) << c.in;
}

TEST(XmlStrings, SplitAttributeList) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitAttributeList(""), V{});
  // Names and values alternate, and what follows the last closing quote comes as a final field,
  // empty here.
  EXPECT_EQ(SplitAttributeList("a=\"1\" b=\"two\""), (V{"a", "1", "b", "two", ""}));
  // A doubled quote does not end the value, and both characters stay in it.
  EXPECT_EQ(SplitAttributeList("a=\"x\"\"y\" b=\"2\""), (V{"a", "x\"\"y", "b", "2", ""}));
  EXPECT_EQ(SplitAttributeList("a=\"&lt;\" tail"), (V{"a", "<", "tail"}));
  // Leading blanks are dropped, and a value without closing quote runs to the end of the text.
  EXPECT_EQ(SplitAttributeList("  a=\"1"), (V{"a", "1"}));
  // Empty fields after a value are taken into it, two at a time.
  EXPECT_EQ(SplitAttributeList("a=\"1\"\""), (V{"a", "1\"\""}));
}

// Random damage to a valid text never crashes the parser or its writer.
TEST(XmlParser, MutatedTextsNeverCrash) {
  const std::string seed =
      "<?xml version='1.0'?><P a='1' b=\"2\"><L ContextName='c'><I x='&amp;'>t</I>"
      "<I><![CDATA[<>]]></I></L><Q/></P>";
  const std::string alphabet = "<>/='\"?![]CDAT &;x \n";
  std::mt19937 rng(12345);
  for (int round = 0; round < 4000; ++round) {
    std::string text = seed;
    int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          text.erase(at, 1 + rng() % 8);
          break;
        case 1:
          text.insert(at, 1, alphabet[rng() % alphabet.size()]);
          break;
        case 2:
          text[at] = static_cast<char>(rng() % 256);
          break;
        default:
          // A cut at 0 empties the text; the loop condition then stops further edits, which would
          // take a remainder by zero.
          text = text.substr(0, at);
          break;
      }
    }
    TvexXMLParser2 p;
    // No try block stands around this, as SetXML has to keep each fault in ErrorText. Writing and
    // reading the half-built tree afterwards must work as well.
    p.SetXML(text);
    (void)p.GetXML();
    (void)p.NodeText();
    (void)SplitAttributeList(text);
  }
}

}  // namespace
}  // namespace zlk
