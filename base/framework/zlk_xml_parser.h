// A small XML parser for the subset the framework writes and reads: an optional declaration,
// elements with attributes, one text or CDATA section per element and nested elements. No
// comments, document types or processing instructions; text after a child element is skipped.
// The parser is itself the root element of the tree it builds. Text is Windows-1252 bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zlk {

class TvexXMLParser2;
class TzlkDomNode;

struct TvexXMLAttribute2 {
  std::string Value;
  std::string Name;
};

// An element: name, text, attributes in order of first appearance, owned children.
class TvexXMLNode2 {
 public:
  explicit TvexXMLNode2(TvexXMLParser2* parser = nullptr, TvexXMLNode2* parent = nullptr);
  virtual ~TvexXMLNode2();
  TvexXMLNode2(const TvexXMLNode2&) = delete;
  TvexXMLNode2& operator=(const TvexXMLNode2&) = delete;

  const std::string& Name() const { return name_; }
  // The part of the name before the first ":", empty without one.
  const std::string& Prefix() const { return prefix_; }
  const std::string& Text() const { return text_; }
  // Set whenever the text holds "<" or ">"; the writer then uses a CDATA section.
  bool CData() const { return cdata_; }
  TvexXMLParser2* Parser() const { return parser_; }
  TvexXMLNode2* Parent() const { return parent_; }

  void SetName(std::string name);
  void SetText(std::string text);

  int ChildCount() const { return static_cast<int>(children_.size()); }
  // None when out of range.
  TzlkDomNode* Child(int index) const;
  // A new empty child appended at the end; the node owns it.
  TzlkDomNode* AddChild();
  void ClearChildren();
  TzlkDomNode* FirstChild() const;
  // None when this is the last child or has no parent.
  TzlkDomNode* NextSibling() const;

  int AttributeCount() const { return static_cast<int>(attributes_.size()); }
  // Empty when the index is out of range or the name (compared exactly) is absent.
  std::string GetAttribute(int index) const;
  std::string GetAttribute(std::string_view name) const;
  std::string GetAttributeName(int index) const;
  // By index: only when in range. By name: an existing attribute takes the value, an unknown
  // name is appended.
  void SetAttribute(int index, std::string value);
  void SetAttribute(std::string_view name, std::string value);
  int IndexOfAttribute(std::string_view name) const;
  // Appends without looking for the name; the caller knows it is new.
  void AppendAttribute(std::string name, std::string value);
  void ClearAttributes();

 private:
  std::string name_;
  std::string prefix_;
  std::string text_;
  bool cdata_ = false;
  TvexXMLParser2* parser_;
  TvexXMLNode2* parent_;
  std::vector<std::unique_ptr<TzlkDomNode>> children_;
  std::vector<TvexXMLAttribute2> attributes_;
};

// The reading operations the framework's loaders use on any node of a tree.
class TzlkDomNode : public TvexXMLNode2 {
 public:
  using TvexXMLNode2::TvexXMLNode2;

  std::string AttributeName(int index) const { return GetAttributeName(index); }
  // The attribute by name with its entities decoded.
  std::string AttributeValue(std::string_view name) const;
  // The first child whose name equals name, letter case ignored; none otherwise.
  TzlkDomNode* ChildByName(std::string_view name) const;
  // True when no child has a non-empty text (also without children).
  bool ChildrenWithoutText() const;
  // The own text, else the non-empty texts of the children that do not start with a line feed,
  // joined; entities decoded.
  std::string NodeText() const;
};

// ChildByName that also answers none for no node.
TzlkDomNode* ChildByName(const TzlkDomNode* node, std::string_view name);

// Parses a text into the tree under itself. Parse never raises: a fault ends the parse with
// an error text and the tree as far as it was built.
class TvexXMLParser2 : public TzlkDomNode {
 public:
  TvexXMLParser2();
  ~TvexXMLParser2() override;

  // Reads the whole file as the text and parses it; raises rtl::EFileError when the file
  // cannot be read.
  void LoadFromFile(const std::string& fileName);
  void SetXML(std::string text);
  // Parses the current text; returns the error text, empty on success.
  std::string Parse();
  // The tree as indented text with a declaration line, CR LF between lines.
  std::string GetXML() const;

  const std::string& XML() const { return xml_; }
  const std::string& ErrorText() const { return errorText_; }
  // Holds the declaration's attributes (version, encoding).
  TvexXMLNode2& Declaration() { return declaration_; }
  const TvexXMLNode2& Declaration() const { return declaration_; }

  // Elements nested deeper than this end the parse with an error, so that a crafted text
  // cannot exhaust the stack.
  static constexpr int kMaxDepth = 256;

 private:
  TvexXMLNode2* ParseElement(TvexXMLNode2* open, int depth);
  void ParseText(TvexXMLNode2* node);
  void ParseAttributes(TvexXMLNode2* node, std::string_view text);
  size_t Find(std::string_view what, size_t from) const;

  std::string xml_;
  size_t pos_ = 1;  // 1-based character index into xml_
  bool rootFilled_ = false;
  std::string errorText_;
  TvexXMLNode2 declaration_;
};

// A document owns one parser; the parsed tree is reached through Parser().
class TzlkXMLDocument : public TzlkDomNode {
 public:
  TzlkXMLDocument();
  ~TzlkXMLDocument() override;

  void LoadFromFile(const std::string& fileName) { parser_->LoadFromFile(fileName); }
  void LoadFromText(std::string text) { parser_->SetXML(std::move(text)); }
  TvexXMLParser2* Parser() const { return parser_.get(); }

 private:
  std::unique_ptr<TvexXMLParser2> parser_;
};

}  // namespace zlk
