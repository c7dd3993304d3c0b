/*
 * Parses XML text into a tree of nodes and writes such a tree back as text. The parser object is
 * itself the root element: Parse clears it, reads the declaration and lets ParseElement fill it,
 * recursing for each child while pos_ moves forward through xml_. Texts and attribute values are
 * kept as written; entities are decoded when read through AttributeValue or NodeText. A syntax
 * fault is thrown inside and comes out as the parser's error text, which callers must check after
 * loading, since the tree may then be partly filled. Positions count from 1 and are made
 * zero-based where the string is accessed.
 */
#include "base/framework/zlk_xml_parser.h"

#include <iterator>
#include <unordered_map>
#include <utility>

#include "base/framework/zlk_xml_string.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"

namespace zlk {

namespace {

constexpr size_t kNotFound = 0;

// Blanks and control characters, as the class library's Trim removes them.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsTrimmed(s.back())) s.remove_suffix(1);
  return s;
}

// A fault of the text being parsed; turned into the parser's error text.
class XmlSyntaxError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TvexXMLNode2

TvexXMLNode2::TvexXMLNode2(TvexXMLParser2* parser, TvexXMLNode2* parent)
    : parser_(parser), parent_(parent) {}

TvexXMLNode2::~TvexXMLNode2() = default;

void TvexXMLNode2::SetName(std::string name) {
  size_t colon = name.find(':');
  // For "a:b" the prefix is "a", while the name keeps the whole "a:b".
  prefix_ = colon == std::string::npos ? std::string() : name.substr(0, colon);
  name_ = std::move(name);
}

void TvexXMLNode2::SetText(std::string text) {
  // A text with "<" or ">" is written as a CDATA section, as it would otherwise read back as
  // markup.
  cdata_ = text.find_first_of("<>") != std::string::npos;
  text_ = std::move(text);
}

TzlkDomNode* TvexXMLNode2::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

TzlkDomNode* TvexXMLNode2::AddChild() {
  // The nodes lie behind pointers, so one handed out stays valid while more children are added,
  // until ClearChildren.
  children_.push_back(std::make_unique<TzlkDomNode>(parser_, this));
  return children_.back().get();
}

void TvexXMLNode2::ClearChildren() { children_.clear(); }

TzlkDomNode* TvexXMLNode2::FirstChild() const { return Child(0); }

TzlkDomNode* TvexXMLNode2::NextSibling() const {
  if (parent_ == nullptr) return nullptr;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) {
      return i + 1 < siblings.size() ? siblings[i + 1].get() : nullptr;
    }
  }
  return nullptr;
}

std::string TvexXMLNode2::GetAttribute(int index) const {
  if (index < 0 || index >= AttributeCount()) return {};
  return attributes_[static_cast<size_t>(index)].Value;
}

std::string TvexXMLNode2::GetAttribute(std::string_view name) const {
  int i = IndexOfAttribute(name);
  return i < 0 ? std::string() : attributes_[static_cast<size_t>(i)].Value;
}

std::string TvexXMLNode2::GetAttributeName(int index) const {
  if (index < 0 || index >= AttributeCount()) return {};
  return attributes_[static_cast<size_t>(index)].Name;
}

void TvexXMLNode2::SetAttribute(int index, std::string value) {
  if (index < 0 || index >= AttributeCount()) return;
  attributes_[static_cast<size_t>(index)].Value = std::move(value);
}

void TvexXMLNode2::SetAttribute(std::string_view name, std::string value) {
  int i = IndexOfAttribute(name);
  if (i >= 0) {
    attributes_[static_cast<size_t>(i)].Value = std::move(value);
  } else {
    attributes_.push_back({std::move(value), std::string(name)});
  }
}

int TvexXMLNode2::IndexOfAttribute(std::string_view name) const {
  for (size_t i = 0; i < attributes_.size(); ++i) {
    // Letter case counts here, unlike in ChildByName.
    if (attributes_[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

void TvexXMLNode2::AppendAttribute(std::string name, std::string value) {
  // Does not look for the name; ParseAttributes checks for duplicates with its map first.
  attributes_.push_back({std::move(value), std::move(name)});
}

void TvexXMLNode2::ClearAttributes() { attributes_.clear(); }

// ---------------------------------------------------------------------------------------------
// TzlkDomNode

std::string TzlkDomNode::AttributeValue(std::string_view name) const {
  return DecodeXmlEntities(GetAttribute(name));
}

TzlkDomNode* TzlkDomNode::ChildByName(std::string_view name) const {
  for (int i = 0; i < ChildCount(); ++i) {
    TzlkDomNode* child = Child(i);
    if (rtl::casefold::Equal(child->Name(), name)) return child;
  }
  return nullptr;
}

TzlkDomNode* ChildByName(const TzlkDomNode* node, std::string_view name) {
  return node == nullptr ? nullptr : node->ChildByName(name);
}

bool TzlkDomNode::ChildrenWithoutText() const {
  for (int i = 0; i < ChildCount(); ++i) {
    if (!Child(i)->Text().empty()) return false;
  }
  return true;
}

std::string TzlkDomNode::NodeText() const {
  // The node's own text wins. Otherwise the texts of the direct children are joined and decoded
  // once as a whole.
  if (!Text().empty()) return DecodeXmlEntities(Text());
  std::string joined;
  for (int i = 0; i < ChildCount(); ++i) {
    const std::string& t = Child(i)->Text();
    if (t.empty() || t.front() == '\n') continue;
    joined += t;
  }
  return DecodeXmlEntities(joined);
}

// ---------------------------------------------------------------------------------------------
// TvexXMLParser2

TvexXMLParser2::TvexXMLParser2() : TzlkDomNode(this, nullptr), declaration_(this, nullptr) {}

TvexXMLParser2::~TvexXMLParser2() = default;

void TvexXMLParser2::LoadFromFile(const std::string& fileName) {
  std::string content;
  int err = 0;
  if (!rtl::TryReadFileBytes(rtl::ToPath(fileName), content, err))
    throw rtl::EFileError("Cannot open file \"" + fileName + "\"");
  xml_ = std::move(content);
  errorText_ = Parse();
}

void TvexXMLParser2::SetXML(std::string text) {
  xml_ = std::move(text);
  errorText_ = Parse();
}

size_t TvexXMLParser2::Find(std::string_view what, size_t from) const {
  // Clamped so that from - 1 cannot wrap below zero. In "<a>", Find(">", 2) gives 3.
  if (from < 1) from = 1;
  if (from > xml_.size()) return kNotFound;
  size_t at = xml_.find(what, from - 1);
  return at == std::string::npos ? kNotFound : at + 1;
}

std::string TvexXMLParser2::Parse() {
  ClearAttributes();
  ClearChildren();
  SetText(std::string());
  pos_ = 1;
  rootFilled_ = false;
  try {
    size_t lt = Find("<", 1);
    if (lt != kNotFound && xml_.compare(lt - 1, 5, "<?xml") == 0) {
      size_t end = Find("?>", lt);
      if (end == kNotFound) return "Missing ?> in xml declaration.";
      // Zero-based index just after "<?xml". For "<?xml a='1'?>" from is 5 and end is 12, so six
      // characters go to ParseAttributes.
      size_t from = lt - 1 + 5;
      ParseAttributes(&declaration_, Trim(std::string_view(xml_).substr(from, end - 1 - from)));
      pos_ = end + 2;
    }
    // One call reads the root element with all it holds; what follows its end tag is not looked
    // at.
    ParseElement(nullptr, 0);
  } catch (const std::exception& e) {
    // The excerpt begins 20 characters back, or at the start for a small pos_, so the unsigned
    // subtraction cannot wrap. GetXML then adds the tree as far as it was built.
    size_t start = pos_ > 20 ? pos_ - 20 : 1;
    std::string near = start <= xml_.size() ? xml_.substr(start - 1, 50) : std::string();
    return std::string(e.what()) + " near " + near + "\r\nError position=" + std::to_string(pos_) +
           "\r\n" + GetXML();
  }
  return {};
}

// Reads one tag from pos_ on and, for a start tag, everything up to its end tag. The return value
// tells the caller which it was: the node passed in as open for an end tag, else the element read.
// In "<a><b/></a>" the call for a loops twice: first b comes back, then a itself, which ends the
// loop.
TvexXMLNode2* TvexXMLParser2::ParseElement(TvexXMLNode2* open, int depth) {
  // Anything before the next "<" is passed over; ParseText has already stored the text that
  // follows a start tag.
  size_t lt = Find("<", pos_);
  if (lt == kNotFound) throw XmlSyntaxError("Missing <");
  size_t gt = Find(">", lt + 1);
  if (gt == kNotFound) throw XmlSyntaxError("Missing >");
  pos_ = gt + 1;
  // The characters between the brackets: for "<ab>" lt is 1 and gt is 4, which gives "ab".
  std::string_view content = std::string_view(xml_).substr(lt, gt - lt - 1);
  if (!content.empty() && content.front() == '/') return open;

  bool empty = !content.empty() && content.back() == '/';
  if (empty) {
    content.remove_suffix(1);
    content = Trim(content);
  }
  std::string_view name = content;
  std::string_view attributes;
  size_t blank = content.find(' ');
  if (blank != std::string_view::npos) {
    name = content.substr(0, blank);
    attributes = Trim(content.substr(blank + 1));
  }

  TvexXMLNode2* node;
  // The first element goes into the parser itself, which makes it the root; open is null then.
  if (!rootFilled_) {
    rootFilled_ = true;
    node = this;
  } else {
    // Each level is one more recursive call, so the limit keeps deep nesting from using up the
    // stack.
    if (depth > kMaxDepth) throw XmlSyntaxError("Elements nested too deeply");
    node = open->AddChild();
  }
  node->SetName(std::string(name));
  if (!attributes.empty()) ParseAttributes(node, attributes);
  if (empty) return node;

  ParseText(node);
  while (ParseElement(node, depth + 1) != node) {
  }
  return node;
}

void TvexXMLParser2::ParseText(TvexXMLNode2* node) {
  size_t lt = Find("<", pos_);
  if (lt == kNotFound) throw XmlSyntaxError("Expected < when parsing text");
  if (xml_.compare(lt - 1, 9, "<![CDATA[") == 0) {
    size_t end = Find("]]>", lt + 9);
    if (end == kNotFound) throw XmlSyntaxError("Expected ]]> when parsing CDATA section");
    size_t from = lt - 1 + 9;
    node->SetText(std::string(Trim(std::string_view(xml_).substr(from, end - 1 - from))));
    pos_ = end + 3;
  } else {
    node->SetText(std::string(Trim(std::string_view(xml_).substr(pos_ - 1, lt - pos_))));
    // Left on the "<", which the next ParseElement call must find. In "<a>hi</a>" pos_ was 4 and
    // lt is 6, giving "hi".
    pos_ = lt;
  }
}

void TvexXMLParser2::ParseAttributes(TvexXMLNode2* node, std::string_view text) {
  // A name met again takes the new value in its first place; the map keeps an element with
  // very many attributes linear.
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < node->AttributeCount(); ++i) index.try_emplace(node->GetAttributeName(i), i);
  std::string_view s = Trim(text);
  while (!s.empty()) {
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) throw XmlSyntaxError("missing = when parsing attributes");
    if (eq + 1 >= s.size() || (s[eq + 1] != '"' && s[eq + 1] != '\'')) {
      throw XmlSyntaxError("missing value delimiter when parsing attributes");
    }
    // A value may hold the other kind of quote, as in "it's"; its own kind ends it.
    char delimiter = s[eq + 1];
    size_t close = s.find(delimiter, eq + 2);
    if (close == std::string_view::npos) {
      throw XmlSyntaxError(std::string("Expected closing ") + delimiter +
                           " when parsing attributes");
    }
    std::string value(s.substr(eq + 2, close - eq - 2));
    // AttributeCount is the index the new attribute gets if it is appended below.
    auto [at, fresh] =
        index.try_emplace(std::string(Trim(s.substr(0, eq))), node->AttributeCount());
    if (fresh)
      node->AppendAttribute(at->first, std::move(value));
    else
      node->SetAttribute(at->second, std::move(value));
    // Each round cuts off one pair, so the loop ends; no blank is needed between pairs.
    s = s.substr(close + 1);
  }
}

namespace {

void WriteNode(std::string& out, const TvexXMLNode2& node, int depth) {
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent;
  out += '<';
  out += node.Name();
  for (int i = 0; i < node.AttributeCount(); ++i) {
    std::string value = node.GetAttribute(i);
    // Values go out unescaped, so the quote must be one the value lacks; a parsed value lacks at
    // least the kind that enclosed it.
    char quote = value.find('\'') == std::string::npos ? '\'' : '"';
    out += ' ';
    out += node.GetAttributeName(i);
    out += '=';
    out += quote;
    out += value;
    out += quote;
  }
  if (node.ChildCount() == 0 && node.Text().empty()) {
    out += "/>";
    return;
  }
  if (node.CData()) {
    out += "><![CDATA[";
    out += node.Text();
    out += "]]>";
  } else {
    out += '>';
    out += node.Text();
  }
  // Without children the end tag follows the text directly, so no line break enters the text.
  if (node.ChildCount() > 0) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      out += "\r\n";
      WriteNode(out, *node.Child(i), depth + 1);
    }
    out += "\r\n";
    out += indent;
  }
  out += "</";
  out += node.Name();
  out += '>';
}

}  // namespace

// Built from the tree and not from xml_, so changes to nodes show; layout and quotes may differ
// from the text read.
std::string TvexXMLParser2::GetXML() const {
  std::string version = declaration_.GetAttribute("version");
  std::string encoding = declaration_.GetAttribute("encoding");
  if (version.empty()) version = "1.0";
  if (encoding.empty()) encoding = "ISO-8859-1";
  std::string out;
  out.reserve(65536);
  out += "<?xml version='" + version + "' encoding='" + encoding + "' ?>\r\n";
  WriteNode(out, *this, 0);
  return out;
}

// ---------------------------------------------------------------------------------------------
// TzlkXMLDocument

TzlkXMLDocument::TzlkXMLDocument() : parser_(std::make_unique<TvexXMLParser2>()) {}

TzlkXMLDocument::~TzlkXMLDocument() = default;

}  // namespace zlk
