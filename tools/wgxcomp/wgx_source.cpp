/*
 * Turns the XML source of a question program into a binary stream and refuses a source whose
 * names, references or lookups do not hold. The text is blanked of comments, scanned into nodes
 * and checked by Compiler, which gathers its changes as edits at text offsets and applies them to
 * a copy at the end. CompileFile loads that result, writes the stream, reads it back and compares
 * it with the same XML loaded directly, then runs the lookups. Compiler::Run must come before the
 * other public methods of Compiler, which answer from what it gathered.
 */
#include "tools/wgxcomp/wgx_source.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/framework/zlk_composite.h"
#include "base/framework/zlk_data_dictionary.h"
#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/casefold.h"
#include "base/rtl/numbers.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_opdracht.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"

using input::EInvalidCast;
using input::RegisterVimanoClasses;
using input::TAntw;
using input::TAntwAbstract;
using input::TAntwBlok;
using input::tbInfo;
using input::tbOnderdrukt;
using input::tbVraag;
using input::TDbQuery;
using input::TDbTable;
using input::THelpList;
using input::TPagina;
using input::TPaginaList;
using input::TProgramma;
using input::TRsOpdracht;
using input::TVraag;
using input::TVraagList;
using zlk::LoadCompositeFromXml;
using zlk::NewComposite;
using zlk::RttiDataDictionary;
using zlk::TZlkCompositeAbstract;
using zlk::TzlkCompositeReader;
using zlk::TzlkCompositeWriter;
using zlk::TZlkRttiMetaData;
using zlk::TZlkRttiMetaField;
using zlk::TzlkRttiXmlLoad;

namespace wgxcomp {

SourceError::SourceError(int line, const std::string& text)
    : rtl::Exception("line " + std::to_string(line) + ": " + text), line_(line) {}

// CheckPageOrder compares these codes with the source's pages from the first on, case included.
// There are 16, so an accepted program has 17 pages: these and one closing page.
const std::vector<std::string>& ModelPages() {
  static const std::vector<std::string> pages = {
      "ALG",     "ALGROSE", "MESTALG", "VOEALG",  "VOEMID",  "VOEKWAL", "RANTSOEN", "RDIEECN",
      "RSLACHT", "RHUITEC", "RHUIECN", "RARBTEC", "RARBECN", "RMST",    "ROVE",     "ALT"};
  return pages;
}

namespace {

// Counted in the code as written, blanks around it included; "RANTSOEN" just fits.
constexpr size_t kMaxCode = 8;

// --- The source as elements with their lines

struct Attr {
  std::string name;
  std::string raw;  // as written (entities not decoded)
  size_t pos = 0;   // offset of the raw value in the text
  // The line of the attribute's name; its value may start on a later one.
  int line = 0;
};

// A node owns its children and points back to its parent without owning it. Nodes stay at one
// address while the root lives, which Compiler relies on when it keeps Node pointers in its lists
// and maps.
struct Node {
  std::string name;
  int line = 0;
  size_t name_end = 0;  // offset right after the element name: where an attribute can go
  std::vector<Attr> attrs;
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;
  // Holds the run before the first child or the end tag; text after a child is dropped.
  std::string text;  // the element's own text (raw)
  size_t text_pos = 0;
  int text_line = 0;

  // Null when the attribute is missing. Case counts in names, here and in Child.
  const Attr* Find(std::string_view n) const {
    for (const Attr& a : attrs)
      if (a.name == n) return &a;
    return nullptr;
  }
  Node* Child(std::string_view n) const {
    for (const auto& c : children)
      if (c->name == n) return c.get();
    return nullptr;
  }
};

// Decodes the five named entities and numeric ones below 256, which become a single Windows-1252
// byte: "&#233;" and "&#xE9;" both give E9. Anything else between "&" and ";" is copied as
// written, so "&#8364;" stays seven characters long.
std::string Decode(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    size_t semi = raw.find(';', i);
    // No ";" follows anywhere, so the "&" stands for itself.
    if (semi == std::string_view::npos) {
      out += raw[i];
      continue;
    }
    std::string_view e = raw.substr(i + 1, semi - i - 1);
    if (e == "lt")
      out += '<';
    else if (e == "gt")
      out += '>';
    else if (e == "amp")
      out += '&';
    else if (e == "quot")
      out += '"';
    else if (e == "apos")
      out += '\'';
    else if (e.size() > 1 && e[0] == '#') {
      int base = (e[1] == 'x' || e[1] == 'X') ? 16 : 10;
      std::string digits(e.substr(base == 16 ? 2 : 1));
      long code = 0;
      // Six digits at most keep std::stol in range: FFFFFF is 16777215, which fits a 32-bit long.
      // "&#;" and "&#x;" have no digits and stay as they are.
      const bool number =
          !digits.empty() &&
          digits.find_first_not_of(base == 16 ? "0123456789abcdefABCDEF" : "0123456789") ==
              std::string::npos &&
          digits.size() <= 6;
      if (number) code = std::stol(digits, nullptr, base);
      if (number && code < 256) {
        out += static_cast<char>(code);
      } else {
        out += raw.substr(i, semi - i + 1);
      }
    } else {
      out += raw.substr(i, semi - i + 1);
    }
    // The loop's own step then passes the semicolon.
    i = semi;
  }
  return out;
}

// A missing attribute and an empty one look the same to the caller; use Find where the difference
// matters.
std::string AttrValue(const Node& n, std::string_view name) {
  const Attr* a = n.Find(name);
  return a == nullptr ? std::string() : Decode(a->raw);
}

// Compared as unsigned, since a letter beyond ASCII such as E9 would be negative as a signed char
// and be cut off as a blank.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Comments become blanks, so that every line keeps its number.
std::string StripComments(std::string_view source) {
  if (source.substr(0, 3) == "\xEF\xBB\xBF")
    throw SourceError(1, "a UTF-8 byte-order mark: the source must be Windows-1252");
  std::string out(source);
  size_t at = 0;
  while ((at = out.find("<!--", at)) != std::string::npos) {
    // The search starts after the four opening characters, so the dashes of "<!-->" do not serve
    // as its end too.
    size_t end = out.find("-->", at + 4);
    if (end == std::string::npos) {
      int line = 1 + static_cast<int>(std::count(out.begin(), out.begin() + at, '\n'));
      throw SourceError(line, "comment without its end \"-->\"");
    }
    // Overwriting instead of erasing also keeps every byte offset, and the edits of Compiler are
    // offsets into this blanked text.
    for (size_t i = at; i < end + 3; ++i)
      if (out[i] != '\n' && out[i] != '\r') out[i] = ' ';
    at = end + 3;
  }
  return out;
}

// Reads elements, attributes and text from left to right with one position and one line counter.
// The first fault throws SourceError; there is no recovery. The text is held by reference and must
// outlive the scanner, while the nodes copy what they need.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : t_(text) {}

  // `open` is the path from the root to the element being read. A new element goes under its last
  // entry and an end tag must name that entry. Its plain pointers stay valid because the tree owns
  // the nodes.
  std::unique_ptr<Node> Parse() {
    std::unique_ptr<Node> root;
    std::vector<Node*> open;
    while (pos_ < t_.size()) {
      size_t lt = t_.find('<', pos_);
      // Text after the last tag is ignored, but an element still open is reported after the loop.
      if (lt == std::string::npos) {
        Advance(t_.size());
        break;
      }
      // Taken once, at the first tag after the start tag. Comments are blanks by now and do not
      // cut the run short.
      if (!open.empty() && open.back()->children.empty() && open.back()->text.empty()) {
        open.back()->text = t_.substr(pos_, lt - pos_);
        open.back()->text_pos = pos_;
        open.back()->text_line = line_;
      }
      Advance(lt);
      if (t_.compare(pos_, 2, "<?") == 0) {
        size_t end = t_.find("?>", pos_);
        if (end == std::string::npos) Fail("declaration without its end \"?>\"");
        // The loaders take the text as Windows-1252 bytes, whatever a declaration says.
        const std::string decl = t_.substr(pos_, end - pos_);
        // "encoding=" has 9 characters and the quote is one more, so the name starts 10 further
        // on, and "windows-1252" is 12 long. A declaration that names no encoding passes.
        const size_t enc = decl.find("encoding=");
        if (enc != std::string::npos &&
            !rtl::casefold::Equal(decl.substr(enc + 10, 12), "windows-1252"))
          Fail("the source must be Windows-1252: " + decl.substr(enc));
        Advance(end + 2);
        continue;
      }
      if (t_.compare(pos_, 2, "</") == 0) {
        size_t end = t_.find('>', pos_);
        if (end == std::string::npos) Fail("end tag without \">\"");
        std::string name = Trim(t_.substr(pos_ + 2, end - pos_ - 2));
        if (open.empty() || open.back()->name != name)
          Fail("end tag </" + name + "> closes " +
               (open.empty() ? std::string("nothing") : "<" + open.back()->name + ">"));
        open.pop_back();
        Advance(end + 1);
        continue;
      }
      auto node = std::make_unique<Node>();
      node->line = line_;
      size_t p = pos_ + 1;
      while (p < t_.size() && !IsSpace(t_[p]) && t_[p] != '>' && t_[p] != '/') ++p;
      node->name = t_.substr(pos_ + 1, p - pos_ - 1);
      node->name_end = p;
      if (node->name.empty()) Fail("element without a name");
      Advance(p);
      bool closed = false;
      for (;;) {
        while (pos_ < t_.size() && IsSpace(t_[pos_])) Advance(pos_ + 1);
        // Tested in each round, so a tag cut off by the end of the text cannot keep the loop
        // going.
        if (pos_ >= t_.size()) Fail("element <" + node->name + "> without its end");
        if (t_[pos_] == '>') {
          Advance(pos_ + 1);
          break;
        }
        if (t_.compare(pos_, 2, "/>") == 0) {
          Advance(pos_ + 2);
          closed = true;
          break;
        }
        Attr a;
        a.line = line_;
        size_t eq = t_.find('=', pos_);
        if (eq == std::string::npos) Fail("attribute without a value");
        a.name = Trim(t_.substr(pos_, eq - pos_));
        // The name is all that stands before the next "=". An attribute without a value would
        // swallow the one after it: in `a b="1"` the name would be "a b", and the blank gets it
        // refused here.
        if (a.name.empty() ||
            a.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                     "0123456789_:.-") != std::string::npos)
          Fail(a.name + " is no attribute name");
        size_t q = eq + 1;
        while (q < t_.size() && IsSpace(t_[q])) ++q;
        if (q >= t_.size() || (t_[q] != '"' && t_[q] != '\''))
          Fail("attribute " + a.name + " without quotes");
        // Only the same kind of quote ends the value, so the other kind may stand inside it.
        size_t qe = t_.find(t_[q], q + 1);
        if (qe == std::string::npos) Fail("attribute " + a.name + " without its closing quote");
        a.pos = q + 1;
        a.raw = t_.substr(q + 1, qe - q - 1);
        if (node->Find(a.name) != nullptr) Fail("attribute " + a.name + " given twice");
        node->attrs.push_back(std::move(a));
        Advance(qe + 1);
      }
      // Taken before the move, which empties `node`; the element may still have to go on the
      // stack.
      Node* raw = node.get();
      if (open.empty()) {
        if (root != nullptr) Fail("a second root element <" + node->name + ">");
        root = std::move(node);
      } else {
        raw->parent = open.back();
        open.back()->children.push_back(std::move(node));
      }
      if (!closed) open.push_back(raw);
    }
    if (!open.empty()) Fail("element <" + open.back()->name + "> is not closed");
    if (root == nullptr) throw SourceError(0, "no root element");
    return root;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  // Moves forward only, counting the line ends it passes. A change of pos_ that bypasses it would
  // put later messages on the wrong line.
  void Advance(size_t to) {
    line_ += static_cast<int>(
        std::count(t_.begin() + static_cast<long>(pos_), t_.begin() + static_cast<long>(to), '\n'));
    pos_ = to;
  }
  [[noreturn]] void Fail(const std::string& what) const { throw SourceError(line_, what); }

  const std::string& t_;
  size_t pos_ = 0;
  int line_ = 1;
};

// --- The program as the compiler sees it

struct Question {
  // Points into the tree that Compiler::root_ owns.
  Node* node;
  std::string code;
  int position;                          // from 1 over the whole program
  int page;                              // from 1
  // Index 0 is test 1; a test without a Label has an empty entry, which keeps the count right.
  std::vector<std::string> test_labels;  // in LTest order
};

struct Page {
  Node* node;
  std::string code;
  std::vector<int> questions;  // positions
};

// Replaces `len` characters at `pos` by `text`; a length of 0 inserts. The offsets count in the
// text before any edit is made.
struct Edit {
  size_t pos;
  size_t len;
  std::string text;
};

// A text shorter than the prefix gives false, as substr stops at its end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Splits a text at `sep`, keeping empty parts.
std::vector<std::string> Split(const std::string& s, char sep) {
  // A text without `sep` gives one part, itself; "A((B" split at "(" gives "A", "" and "B".
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = s.find(sep, from);
    parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

// Compiles one source per object. The lists are filled and not reset, so a second Run() would find
// the first page there already and refuse it.
class Compiler {
 public:
  // A null database is allowed: commands are then checked for their form but not against tables or
  // by running queries.
  Compiler(std::string text, const input::LookupDatabase* db) : text_(std::move(text)), db_(db) {}

  // The order matters. Pages and questions are numbered before anything is resolved, because a
  // reference needs the final count of pages. The classes are checked before the references, and
  // no edit is applied until every check has passed.
  Resolved Run() {
    RegisterVimanoClasses();
    root_ = Scanner(text_).Parse();
    if (root_->name != "TProgramma")
      throw SourceError(root_->line, "the root element must be <TProgramma>");
    CollectPages();
    CheckPageOrder();
    AssignIds();
    CheckClasses(*root_, "TProgramma");
    ResolveReferences(*root_, nullptr);
    CheckBlocks();
    CheckCommands(*root_);
    CheckAlternatives();

    Resolved r;
    r.pages = static_cast<int>(pages_.size());
    r.questions = static_cast<int>(questions_.size());
    // Applied from the back, so that the offsets of edits still to come hold. Inserting the 8
    // characters of ` OID="1"` at offset 100 first would shift an edit at 200 to 208.
    std::sort(edits_.begin(), edits_.end(),
              [](const Edit& a, const Edit& b) { return a.pos > b.pos; });
    r.xml = text_;
    for (const Edit& e : edits_) r.xml.replace(e.pos, e.len, e.text);
    return r;
  }

  // "PAGE CODE" of the question at a position.
  std::string QuestionName(int position) const {
    if (position < 1 || position > static_cast<int>(questions_.size())) return "?";
    const Question& q = questions_[static_cast<size_t>(position) - 1];
    return pages_[static_cast<size_t>(q.page) - 1].code + " " + q.code;
  }

  // The line of the command of the question at a position whose resolved text is `opdracht`;
  // the question's own line when none matches.
  int CommandLine(int position, const std::string& opdracht) const {
    if (position < 1 || position > static_cast<int>(questions_.size())) return 0;
    const Question& q = questions_[static_cast<size_t>(position) - 1];
    // commands_ holds only nodes with an Opdracht, so Find cannot give null here. Two equal
    // commands in one question both give the line of the first.
    for (const auto& [node, text] : commands_)
      if (text == opdracht && Owner(node) == &q) return node->Find("Opdracht")->line;
    return q.node->line;
  }

  // Where the blocks of the question at a position start, in LAntwBlok order.
  std::vector<int> BlockLines(int position) const {
    // Stays empty for a position out of range or a question without blocks, so the caller must
    // test the index.
    std::vector<int> lines;
    if (position < 1 || position > static_cast<int>(questions_.size())) return lines;
    if (Node* list = questions_[position - 1].node->Child("LAntwBlok"))
      for (const auto& b : list->children) lines.push_back(b->line);
    return lines;
  }

 private:
  // Numbers by place: `position` runs on across pages, while a code need only be unique within its
  // page. A question put in between shifts the numbers of all that follow, and references by name
  // move along with it.
  void CollectPages() {
    Node* list = root_->Child("LPagina");
    if (list == nullptr) throw SourceError(root_->line, "the program has no <LPagina>");
    int position = 0;
    for (const auto& p : list->children) {
      Page page{p.get(), AttrValue(*p, "Naam"), {}};
      CheckCode(*p, page.code, "page");
      // Case and outer blanks are ignored here just as in FindQuestion, so a name there can fit
      // one page only.
      for (const Page& other : pages_)
        if (rtl::casefold::Equal(Trim(other.code), Trim(page.code)))
          throw SourceError(p->line, "page " + page.code + " is there twice");
      const int page_nr = static_cast<int>(pages_.size()) + 1;
      std::map<std::string, int> codes;  // upper-cased trimmed code -> line
      if (Node* vragen = p->Child("LVraag")) {
        for (const auto& v : vragen->children) {
          const std::string cls = ClassOf(*v);
          if (cls == "TVraagCollectie")
            throw SourceError(v->line,
                              "repeating groups are not supported: questions are numbered by "
                              "their place in the source");
          Question q{v.get(), AttrValue(*v, "Naam"), ++position, page_nr, {}};
          CheckCode(*v, q.code, "question");
          auto [it, fresh] = codes.emplace(rtl::casefold::UpperCase(Trim(q.code)), v->line);
          if (!fresh)
            throw SourceError(v->line, "code " + q.code + " is twice on page " + page.code +
                                           " (first at line " + std::to_string(it->second) + ")");
          if (Node* tests = v->Child("LTest"))
            for (const auto& t : tests->children) q.test_labels.push_back(AttrValue(*t, "Label"));
          page.questions.push_back(q.position);
          questions_.push_back(std::move(q));
        }
      }
      pages_.push_back(std::move(page));
    }
  }

  static void CheckCode(const Node& n, const std::string& code, const char* what) {
    // Emptiness is judged on the trimmed code, length on the code as written.
    if (Trim(code).empty()) throw SourceError(n.line, std::string(what) + " without a code (Naam)");
    if (code.size() > kMaxCode)
      throw SourceError(n.line, std::string(what) + " code " + code + " is longer than " +
                                    std::to_string(kMaxCode) + " characters");
  }

  // Walks the model and not the source, so the first place that differs is named. When a page in
  // the middle is missing, the message points at the page standing in its place.
  void CheckPageOrder() const {
    const auto& model = ModelPages();
    for (size_t i = 0; i < model.size(); ++i) {
      if (i >= pages_.size())
        throw SourceError(root_->Child("LPagina")->line,
                          "page " + model[i] + " is missing (pages: " + PageList() + ")");
      if (pages_[i].code != model[i])
        throw SourceError(pages_[i].node->line, "page " + pages_[i].code + " where page " +
                                                    model[i] + " must stand (pages: " + PageList() +
                                                    ")");
    }
    // With 16 model pages exactly 17 must be there; index 17 is then the first page too many, and
    // its line is reported.
    if (pages_.size() != model.size() + 1)
      throw SourceError(
          pages_.size() > model.size() + 1 ? pages_[model.size() + 1].node->line
                                           : root_->Child("LPagina")->line,
          "after page ALT exactly one closing page must follow (pages: " + PageList() + ")");
    if (pages_.back().questions.size() != 1)
      throw SourceError(pages_.back().node->line,
                        "the closing page must hold exactly one question, the end marker");
  }

  std::string PageList() const {
    std::string s;
    for (const Page& p : pages_) s += (s.empty() ? "" : ", ") + p.code;
    return s;
  }

  // Pages count from 1, questions from 1 over the whole program, and tests from 1 again in each
  // question. ResolveText writes the same question positions and test numbers, so the two must go
  // on counting alike.
  void AssignIds() {
    for (size_t i = 0; i < pages_.size(); ++i) SetOid(*pages_[i].node, static_cast<int>(i) + 1);
    for (const Question& q : questions_) {
      SetOid(*q.node, q.position);
      if (Node* tests = q.node->Child("LTest")) {
        int k = 0;
        for (const auto& t : tests->children) SetOid(*t, ++k);
      }
    }
  }

  void SetOid(const Node& n, int oid) {
    // Refused, because the insertion below would otherwise give the element the attribute twice.
    if (n.Find("OID") != nullptr)
      throw SourceError(n.line, "OID is given by the compiler, not by the source");
    edits_.push_back({n.name_end, 0, " OID=\"" + std::to_string(oid) + "\""});
  }

  // --- Class and property names

  static std::string ClassOf(const Node& n) {
    // A ClassType attribute goes before the element's name.
    std::string cls = AttrValue(n, "ClassType");
    return cls.empty() ? n.name : cls;
  }

  // The loaders would skip an unknown class without a word.
  static void Known(const std::string& cls, int line) {
    if (RttiDataDictionary().FindMetaData(cls) == nullptr)
      throw SourceError(line, "unknown class " + cls);
  }

  // The class of the object a class-typed property holds once its owner is made; empty when
  // the property starts empty.
  std::string PropertyObjectClass(const std::string& owner_cls, const std::string& prop) {
    // Makes a throwaway object of the owner class and looks at what its making put in the
    // property. The result, an empty one too, is kept in made_, so a class that returns often in
    // the source is made once per property.
    const std::string key = owner_cls + "." + prop;
    auto it = made_.find(key);
    if (it != made_.end()) return it->second;
    std::string cls;
    if (auto obj = RttiDataDictionary().CreateObject(owner_cls)) {
      TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData(owner_cls);
      auto* field = dynamic_cast<TZlkRttiMetaField*>(meta->FieldByName(prop));
      if (field != nullptr && field->IsClassProperty())
        if (auto* held = dynamic_cast<TZlkCompositeAbstract*>(field->Prop().GetObject(*obj)))
          cls = held->ClassName();
    }
    made_[key] = cls;
    return cls;
  }

  // `n` is an object of class `cls`: its attributes are simple properties, its child elements
  // class-typed properties of that class.
  void CheckClasses(const Node& n, const std::string& cls) {
    // Must come first: `meta` would be null for an unknown class and is used without a test.
    Known(cls, n.line);
    TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData(cls);
    for (const Attr& a : n.attrs) {
      // Both are read by this compiler itself: ClassType chooses the class, Label names a test for
      // "[[%PAGE CODE LABEL]]".
      if (a.name == "ClassType" || a.name == "Label") continue;
      auto* field = dynamic_cast<TZlkRttiMetaField*>(meta->FieldByName(a.name));
      if (field == nullptr || field->IsClassProperty())
        throw SourceError(a.line, "class " + cls + " has no property " + a.name);
    }
    for (const auto& c : n.children) {
      auto* field = dynamic_cast<TZlkRttiMetaField*>(meta->FieldByName(c->name));
      if (field == nullptr)
        throw SourceError(c->line, "class " + cls + " has no property " + c->name);
      if (!field->IsClassProperty()) continue;  // a simple property as an element
      const std::string held = PropertyObjectClass(cls, c->name);
      auto held_obj = held.empty() ? nullptr : RttiDataDictionary().CreateObject(held);
      // Three cases: the items of a list are checked each by its own class; an object made along
      // with its owner by the class it has; a property that starts empty by the class the element
      // names.
      if (held_obj != nullptr && held_obj->IsList()) {
        for (const auto& item : c->children) CheckClasses(*item, ClassOf(*item));
      } else if (!held.empty()) {
        CheckClasses(*c, held);
      } else {
        CheckClasses(*c, ClassOf(*c));
      }
    }
  }

  // --- Names of questions

  const Question* FindQuestion(const std::string& page, const std::string& code) const {
    // Null when either name is unknown; NamedQuestion turns that into a message.
    for (const Page& p : pages_) {
      if (!rtl::casefold::Equal(Trim(p.code), Trim(page))) continue;
      for (int pos : p.questions)
        if (rtl::casefold::Equal(Trim(questions_[pos - 1].code), Trim(code)))
          return &questions_[pos - 1];
    }
    return nullptr;
  }

  // Gives a question or throws, so callers use the result without a test. The page is tried first,
  // so that the message tells a wrong page from a wrong code.
  const Question* NamedQuestion(const std::string& page, const std::string& code, int line) const {
    bool page_known = false;
    for (const Page& p : pages_) page_known |= rtl::casefold::Equal(Trim(p.code), Trim(page));
    if (!page_known) throw SourceError(line, "unknown page " + page);
    const Question* q = FindQuestion(page, code);
    if (q == nullptr) throw SourceError(line, "unknown question " + page + " " + code);
    return q;
  }

  // Which question an element belongs to: its own or an enclosing question element.
  const Question* Owner(const Node* n) const {
    // The result points into questions_, which does not grow after CollectPages. CommandLine
    // relies on that when it compares two such pointers.
    for (; n != nullptr; n = n->parent)
      for (const Question& q : questions_)
        if (q.node == n) return &q;
    return nullptr;
  }

  // Resolves every [[...]] of `raw` (at `pos` in the text); the resolved text.
  std::string ResolveText(const std::string& raw, size_t pos, int line, const Question* owner,
                          std::vector<std::string>* tokens = nullptr, bool edit = true) {
    // Copies the text between the references and puts a number for each. `tokens` receives the
    // mark and the name as written, such as "#ALG 1.1", with a blank for the plain form. With
    // `edit` false the text is returned but no change is recorded.
    std::string out;
    size_t from = 0;
    for (;;) {
      size_t at = raw.find("[[", from);
      if (at == std::string::npos) break;
      size_t end = raw.find("]]", at + 2);
      if (end == std::string::npos) throw SourceError(line, "\"[[\" without \"]]\"");
      std::string body = raw.substr(at + 2, end - at - 2);
      char kind = ' ';
      if (!body.empty() && (body[0] == '#' || body[0] == '%')) {
        kind = body[0];
        body.erase(0, 1);
      }
      std::istringstream words(body);
      std::vector<std::string> w;
      for (std::string s; words >> s;) w.push_back(s);
      // The body is split at blanks, so a code with a blank inside it cannot be referred to.
      if (w.size() != (kind == '%' ? 3u : 2u))
        throw SourceError(line, "[[" + raw.substr(at + 2, end - at - 2) + "]] is no " +
                                    (kind == '%' ? "[[%PAGE CODE LABEL]]" : "[[PAGE CODE]]"));
      const Question* q = NamedQuestion(w[0], w[1], line);
      // Within a question only earlier ones may be named. Elements outside any question have no
      // owner and may name all of them.
      if (owner != nullptr && q->position >= owner->position)
        throw SourceError(line,
                          (q->position == owner->position ? "reference to its own question "
                                                          : "reference to the later question ") +
                              w[0] + " " + w[1] + " in " + pages_[owner->page - 1].code + " " +
                              owner->code);
      // The plain form counts the pages before the questions. With 17 pages the question at
      // position 5 becomes 22 as "[[PAGE CODE]]" and 5 as "[[#PAGE CODE]]".
      int value = kind == '#' ? q->position : q->position + static_cast<int>(pages_.size());
      if (kind == '%') {
        // Tests count from 1, so 0 means not found. Labels must agree in case, and the first of
        // two equal ones is taken.
        value = 0;
        for (size_t k = 0; k < q->test_labels.size() && value == 0; ++k)
          if (q->test_labels[k] == w[2]) value = static_cast<int>(k) + 1;
        if (value == 0)
          throw SourceError(line, "unknown test " + w[2] + " of " + w[0] + " " + w[1]);
      }
      if (tokens != nullptr) tokens->push_back(std::string(1, kind) + w[0] + " " + w[1]);
      out += raw.substr(from, at - from) + std::to_string(value);
      // `raw` must be the text as written: decoding entities first would shorten it and put the
      // edit in the wrong place.
      if (edit) edits_.push_back({pos + at, end + 2 - at, std::to_string(value)});
      from = end + 2;
    }
    return out + raw.substr(from);
  }

  void ResolveReferences(const Node& n, const Question* owner) {
    // On entering a question element it becomes the owner for everything below it.
    for (const Question& q : questions_)
      if (q.node == &n) owner = &q;
    for (const Attr& a : n.attrs) {
      std::vector<std::string> tokens;
      ResolveText(a.raw, a.pos, a.line, owner, &tokens);
      if (a.name == "Opdracht" || a.name == "Tekst") CheckNumbers(a, tokens);
      if (a.name == "OIDVraag" || a.name == "OIDTest") {
        const char want = a.name == "OIDVraag" ? '#' : '%';
        // The reference must fill the whole value: one token of the right kind, "[[" at the start
        // and "]]" at the very end.
        if (tokens.size() != 1 || tokens[0][0] != want || a.raw.find("]]") + 2 != a.raw.size() ||
            a.raw.rfind("[[", 0) != 0)
          throw SourceError(a.line, a.name + " takes one " +
                                        (want == '#' ? "[[#PAGE CODE]]" : "[[%PAGE CODE LABEL]]") +
                                        ", no number");
        // Kept without the mark, so that the two attributes of one element can be compared by
        // question.
        resolved_refs_[&n][a.name] = tokens[0].substr(1);
      }
    }
    auto it = resolved_refs_.find(&n);
    // Compared only when the element has both attributes; the names are compared as written, apart
    // from case.
    if (it != resolved_refs_.end() && it->second.size() == 2 &&
        !rtl::casefold::Equal(it->second["OIDVraag"], it->second["OIDTest"]))
      throw SourceError(n.line, "OIDTest names a test of " + it->second["OIDTest"] +
                                    ", OIDVraag the question " + it->second["OIDVraag"]);
    if (!n.text.empty()) ResolveText(n.text, n.text_pos, n.text_line, owner);
    for (const auto& c : n.children) ResolveReferences(*c, owner);
  }

  // Commands name questions by their program-wide number, texts after "@" by their position;
  // neither holds a number written by hand.
  static void CheckNumbers(const Attr& a, const std::vector<std::string>& tokens) {
    const bool command = a.name == "Opdracht";
    for (const std::string& t : tokens)
      if (t[0] != (command ? ' ' : '#'))
        throw SourceError(a.line, a.name + " names questions as " +
                                      (command ? "[[PAGE CODE]]" : "@[[#PAGE CODE]]"));
    const std::string& raw = a.raw;
    // Looks at the raw text, where a proper reference still shows "[" after the mark. In a table
    // text the operator "=" also gives "(=", but a "(" follows it, so it passes.
    for (size_t at = 0; (at = raw.find(command ? "(=" : "@", at)) != std::string::npos; ++at) {
      size_t next = at + (command ? 2 : 1);
      // One letter may stand between "(=" and the number, so "(=A22" is refused like "(=22".
      if (command && next < raw.size() && std::isalpha(static_cast<unsigned char>(raw[next])))
        ++next;
      if (next < raw.size() && std::isdigit(static_cast<unsigned char>(raw[next])))
        throw SourceError(a.line, "question number written by hand in " + a.name + ": " +
                                      Decode(raw.substr(at, 12)));
    }
  }

  // --- Blocks

  static int TypeBlokOf(const Node& block) {
    const std::string v = AttrValue(block, "TypeBlok");
    // A single character is read as yes or no; yes gives 1, the index of "tbVraag" in the list
    // below.
    if (v.size() == 1) return std::string("1JjTtYy").find(v[0]) != std::string::npos ? 1 : 0;
    static const char* names[] = {"tbOnbekend", "tbVraag",   "tbOnderdrukt",
                                  "tbInfo",     "tbInitial", "tbCollect"};
    // CheckBlocks compares this index with the enum value, so the names must stand in the order of
    // the enum. A missing or unknown name gives 0.
    for (int i = 0; i < 6; ++i)
      if (v == names[i]) return i;
    return 0;
  }

  void CheckBlocks() const {
    for (const Question& q : questions_) {
      Node* list = q.node->Child("LAntwBlok");
      if (list == nullptr) continue;
      for (const auto& b : list->children) {
        if (TypeBlokOf(*b) != tbVraag) continue;
        Node* allowed = b->Child("LAntw");
        // A Standaard element is enough by its presence, and so is one entry in LAntw.
        if (b->Child("Standaard") == nullptr && (allowed == nullptr || allowed->children.empty()))
          throw SourceError(b->line, "asked question " + pages_[q.page - 1].code + " " + q.code +
                                         " has neither a default nor allowed answers");
      }
    }
  }

  // --- Commands

  void CheckCommands(const Node& n) {
    if (const Attr* a = n.Find("Opdracht")) {
      const std::string cls = ClassOf(n);
      // Resolved a second time, now without edits: ResolveReferences has recorded them, and a
      // second edit at the same offset would overwrite text behind the number.
      const std::string text = ResolveText(a->raw, a->pos, a->line, Owner(&n), nullptr, false);
      commands_.emplace_back(&n, Decode(text));
      const bool query = StartsWith(cls, "TDbQuery");
      // A query needs the blank as well, because CheckQuery cuts exactly three characters: "...
      // (2" loses " (2".
      const size_t s = text.size();
      const bool ends = query ? (s >= 3 && text[s - 3] == ' ' && text[s - 2] == '(' &&
                                 std::isdigit(static_cast<unsigned char>(text[s - 1])))
                              : (s >= 2 && text[s - 2] == '(' &&
                                 std::isdigit(static_cast<unsigned char>(text[s - 1])));
      if (!ends)
        throw SourceError(a->line, cls + " text must end in " +
                                       (query ? "a blank, \"(\" and" : "\"(\" and") +
                                       " the number of decimals: " + Decode(text));
      if (db_ != nullptr && query) CheckQuery(cls, Decode(text), a->line);
      if (db_ != nullptr && StartsWith(cls, "TDbTable")) CheckTable(cls, Decode(text), a->line);
    }
    for (const auto& c : n.children) CheckCommands(*c);
  }

  // The query as the engine runs it: the three last characters dropped, every "(=" reference
  // up to the next blank a parameter.
  void CheckQuery(const std::string& cls, const std::string& text, int line) const {
    std::string sql = text.substr(0, text.size() - 3);
    int count = 0;
    // Each round replaces one "(=", so the loop ends; the parameters are named :V1, :V2 and so on
    // from left to right.
    for (size_t at; (at = sql.find("(=")) != std::string::npos;) {
      size_t end = sql.find(' ', at);
      if (end == std::string::npos) end = sql.size();
      // Skips "(=" and the one character after it: "(=A22" gives "22". The minimum keeps the start
      // inside the reference when that character is missing, and the empty number is then refused.
      const std::string number = sql.substr(std::min(at + 3, end), end - std::min(at + 3, end));
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        throw SourceError(line, cls + " reference without a question: " + sql.substr(at, end - at));
      sql.replace(at, end - at, ":V" + std::to_string(++count));
    }
    const size_t want = cls == "TDbQueryAlphaMulti" ? 1 : 3;
    try {
      // Bound to default-made values, one per parameter: this tests that the statement runs and
      // how many columns it has, not which rows it finds.
      input::DbRows rows = db_->Query(sql, std::vector<input::DbValue>(static_cast<size_t>(count)));
      if (rows.columns.size() < want)
        throw SourceError(line, cls + " gives " + std::to_string(rows.columns.size()) +
                                    " columns, not " + std::to_string(want) + ": " + sql);
    } catch (const input::EDatabaseError& e) {
      throw SourceError(line, cls + " does not run: " + e.Message());
    }
  }

  void CheckTable(const std::string& cls, const std::string& text, int line) const {
    // The parts are: text before the first "(", the table, one or three result fields, then groups
    // of field, operator and value, and last the decimals. With three results
    // "X(T(A(B(C(K(=(!Av(0" gives nine parts and one group, K = v.
    const std::vector<std::string> parts = Split(text, '(');
    const size_t results = cls.find("Multi") != std::string::npos ? 1 : 3;
    if (parts.size() < 2 + results)
      throw SourceError(
          line, cls + " names no table and " + std::to_string(results) + " result fields: " + text);
    input::DbTable table;
    try {
      table = db_->ReadTable(parts[1]);
    } catch (const input::EDatabaseError& e) {
      throw SourceError(line, cls + " does not run: " + e.Message());
    }
    for (size_t i = 2; i < 2 + results; ++i)
      if (table.FieldIndex(parts[i]) < 0)
        throw SourceError(line, cls + ": table " + parts[1] + " has no field " + parts[i]);
    bool literal_only = true;
    std::vector<std::pair<int, std::string>> literals;  // field, value
    // The bound leaves the decimals out: in nine parts the group at 5 ends at 7, and the next
    // would start at 8, the decimals.
    for (size_t i = 2 + results; i + 2 < parts.size(); i += 3) {
      const std::string& field = parts[i];
      const std::string& value = parts[i + 2];
      const int f = table.FieldIndex(field);
      if (f < 0) throw SourceError(line, cls + ": table " + parts[1] + " has no field " + field);
      if (value.empty() || (value[0] != '!' && value[0] != '=')) {
        throw SourceError(line, cls + ": the value of " + field +
                                    " must begin with \"!\" (a literal) or \"=\" (a question)");
      }
      if (value[0] == '=') {
        literal_only = false;
      } else if (parts[i + 1] == "=") {
        // The value starts after the "!" and one more character: "!Av" means "v". A value that
        // ends there is compared as an empty text.
        literals.emplace_back(f, value.size() > 2 ? value.substr(2) : std::string());
      }
    }
    // A list whose predicates are all literal equalities must offer something.
    if (results == 1 && literal_only) {
      // One record that meets every equality is enough. Without any predicate the first record
      // will do, so only an empty table is refused.
      for (const auto& r : table.records) {
        bool all = true;
        for (const auto& [f, v] : literals)
          all = all && rtl::casefold::Equal(r[static_cast<size_t>(f)].AsText(), v);
        if (all) return;
      }
      throw SourceError(line, cls + " finds no record in " + parts[1] + ": " + text);
    }
  }

  // --- The alternatives page: the questions its texts name after "|" and "=>"

  void CheckAlternatives() const {
    for (const Page& p : pages_) {
      if (p.code != "ALT") continue;
      for (int pos : p.questions) {
        const Question& q = questions_[pos - 1];
        const std::string tekst = AttrValue(*q.node, "Tekst");
        const size_t points = static_cast<size_t>(std::count(q.code.begin(), q.code.end(), '.'));
        // Passes over codes that start with "0" or have no point. For the others the number of
        // points tells which mark is looked for: "1.2" is read after "|", "1.2.1" after "=>". A
        // text without its mark is not checked.
        if (q.code.empty() || q.code[0] == '0' || points == 0) continue;
        size_t at = tekst.find("=>");
        if (points >= 2 && at != std::string::npos) CheckNamed(tekst.substr(at + 2), q);
        at = tekst.find('|');
        if (points == 1 && at != std::string::npos) CheckNamed(tekst.substr(at + 1), q);
      }
    }
  }

  void CheckNamed(const std::string& words, const Question& q) const {
    std::istringstream in(words);
    std::string page, code;
    in >> page >> code;
    NamedQuestion(page, code, q.node->line);
  }

  std::string text_;
  const input::LookupDatabase* db_;
  std::unique_ptr<Node> root_;
  std::vector<Page> pages_;
  std::vector<Question> questions_;
  std::vector<Edit> edits_;
  // Keyed "class.property"; an empty value says that the property starts empty.
  std::map<std::string, std::string> made_;
  std::map<const Node*, std::map<std::string, std::string>> resolved_refs_;
  std::vector<std::pair<const Node*, std::string>> commands_;  // resolved command texts
};

// --- Checks on the loaded program

// Runs every lookup of the program through the engine, with the answers as they stand.
void RunLookups(TProgramma& programma, const Compiler& compiler) {
  // The list counts from 1 over the whole program, so `i` is also the position that Compiler uses
  // in its messages. CompileFile has compared the number of questions before it calls this.
  TVraagList* list = programma.VraagList();
  for (int i = 1; i <= list->Count(); ++i) {
    list->Vraag(i)->ForEachLeaf([&](TZlkCompositeAbstract* leaf) {
      auto* query = dynamic_cast<TDbQuery*>(leaf);
      auto* table = dynamic_cast<TDbTable*>(leaf);
      if (query == nullptr && table == nullptr) return;
      try {
        if (query != nullptr) query->Refresh();
        if (table != nullptr) table->Refresh();
      } catch (const rtl::Exception& e) {
        throw SourceError(
            compiler.CommandLine(i, static_cast<TRsOpdracht*>(leaf)->Opdracht()),
            "the lookup of " + compiler.QuestionName(i) + " does not run: " + e.Message());
      }
    });
  }
}

bool ConstantAnswer(const TAntw* a) {
  // Matched on the exact class name, so a descendant with another name does not count. A null
  // answer is not constant either.
  static const std::set<std::string> constants = {"TAntwAlpha", "TAntwData",    "TAntwFloat",
                                                  "TAntwDate",  "TAntwInteger", "TAntwDay",
                                                  "TAntwTime",  "TAntwLang"};
  return a != nullptr && constants.count(a->ClassName()) > 0;
}

bool Allowed(const TAntwBlok& blok) {
  // `blok` must have a default; the caller makes sure by asking ConstantAnswer first. Null entries
  // in the list are passed over.
  for (int i = 0; i < blok.LAntw()->Count(); ++i) {
    TAntwAbstract* a = blok.LAntw()->GetAntwAbstract(i);
    if (a == nullptr) continue;
    try {
      if (a->Compare(blok.Standaard()) == 0) return true;
    } catch (const EInvalidCast&) {
      // another family: no match
    }
  }
  return false;
}

// Works on the program as authored, where block k still matches the k-th block element in the
// source. That is how a fault gets its line; a block beyond the known lines gets 0.
void CheckHiddenDefaults(const TProgramma& programma, const Compiler& compiler) {
  int position = 0;
  TPaginaList* pages = programma.LPagina();
  for (int i = 1; i <= pages->Count(); ++i) {
    TPagina* page = pages->Pagina(i);
    for (int j = 1; j <= page->LVraag()->Count(); ++j) {
      TVraag* vraag = page->LVraag()->Vraag(j);
      // Counted before the null test, so that an empty place does not put later positions out of
      // step with Compiler.
      ++position;
      if (vraag == nullptr) continue;
      const std::vector<int> lines = compiler.BlockLines(position);
      for (int k = 0; k < vraag->LAntwBlok()->Count(); ++k) {
        TAntwBlok* blok = vraag->LAntwBlok()->Blok(k);
        if (blok == nullptr || (blok->TypeBlok() != tbOnderdrukt && blok->TypeBlok() != tbInfo))
          continue;
        // The order of these tests matters: ConstantAnswer rules out a missing default before
        // Allowed compares with it. An empty list of allowed answers sets no limit.
        if (blok->LAntw()->Count() == 0 || !ConstantAnswer(blok->Standaard()) || Allowed(*blok))
          continue;
        throw SourceError(k < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(k)] : 0,
                          std::string(blok->TypeBlok() == tbInfo ? "display" : "suppressed") +
                              " question " + page->Naam() + " " + vraag->Naam() + ": default " +
                              blok->Standaard()->StrAntw() + " is not among its allowed answers");
      }
    }
  }
}

std::unique_ptr<TProgramma> AsProgramma(std::unique_ptr<TZlkCompositeAbstract> root) {
  auto* p = dynamic_cast<TProgramma*>(root.get());
  if (p == nullptr) return nullptr;
  // Ownership passes over only after the cast has succeeded; on a failure `root` still deletes the
  // object.
  root.release();
  return std::unique_ptr<TProgramma>(p);
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw rtl::EFileError("cannot read " + file.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

Resolved Resolve(std::string_view source, const input::LookupDatabase* database) {
  return Compiler(StripComments(source), database).Run();
}

void CompileFile(const std::filesystem::path& source, const std::filesystem::path& database,
                 const std::filesystem::path& target) {
  // Declared before the programs below, so it is destroyed after them; they are given a plain
  // pointer to it.
  input::LookupDatabase db(database.string());
  Compiler compiler(StripComments(ReadAll(source)), &db);
  Resolved resolved = compiler.Run();

  // The program as authored: ids and texts, not yet expanded or linked.
  TzlkRttiXmlLoad loader("TProgramma");
  if (!loader.Open(resolved.xml, 1)) throw SourceError(0, "no program");
  auto authored = AsProgramma(loader.TakeRoot());
  if (authored == nullptr) throw SourceError(1, "no <TProgramma>");
  // Up to here nothing has been written, so a refusal leaves an existing target as it was. After
  // SaveToFile a refusal removes the target.
  CheckHiddenDefaults(*authored, compiler);

  TzlkCompositeWriter writer;
  writer.WriteComposite(authored.get());
  writer.SaveToFile(target);

  // The error code is ignored on purpose of the call: a target that cannot be removed must not
  // hide the reason for refusing.
  auto refuse = [&](const std::string& why) {
    std::error_code ec;
    std::filesystem::remove(target, ec);
    throw SourceError(0, why);
  };
  std::unique_ptr<TProgramma> read;
  try {
    read = LoadWgx(target, &db);
  } catch (const rtl::Exception& e) {
    refuse(target.string() + " does not read back: " + e.Message());
  }

  // The same resolved XML, loaded without passing through the stream, is the measure for what was
  // read back. It gets the database before loading, as LoadWgx gives it before Loaded().
  auto xml = NewComposite<TProgramma>();
  xml->VraagList()->SetDatabase(&db);
  if (!LoadCompositeFromXml(TProgramma::StaticClass(), resolved.xml, 1, xml.get()))
    refuse("the source does not load");
  // Asked in both directions, so neither program's comparison decides alone.
  if (!read->IsEqual(xml.get()) || !xml->IsEqual(read.get()))
    refuse(target.string() + " read and loaded differs from the source loaded as XML");
  // RunLookups names questions by position, so the counts must agree before it runs.
  if (read->LPagina()->Count() != resolved.pages ||
      read->VraagList()->Count() != resolved.questions)
    refuse(target.string() + " holds " + std::to_string(read->LPagina()->Count()) + " pages and " +
           std::to_string(read->VraagList()->Count()) + " questions, the source " +
           std::to_string(resolved.pages) + " and " + std::to_string(resolved.questions));
  if (ProgrammaVersie(*read).empty()) refuse("the program's help holds no version text");
  try {
    // RunLookups turns the engine's exceptions into SourceError, the type caught here; the target
    // is removed and the same error goes on with its line.
    RunLookups(*read, compiler);
  } catch (const SourceError&) {
    std::error_code ec;
    std::filesystem::remove(target, ec);
    throw;
  }
}

std::unique_ptr<TProgramma> LoadWgx(const std::filesystem::path& file,
                                    input::LookupDatabase* database) {
  TzlkCompositeReader reader{file};
  auto programma = AsProgramma(reader.ReadComposite());
  // A stream with bytes left after the program is refused as well as one that holds another class.
  if (programma == nullptr || !reader.Reader().AtEnd())
    throw rtl::EReadError(file.string() + " holds no whole question program");
  // Set before Loaded() is called. A null database leaves the list as it is; the caller keeps
  // ownership.
  if (database != nullptr) programma->VraagList()->SetDatabase(database);
  programma->Loaded();
  return programma;
}

std::string ProgrammaVersie(const TProgramma& programma) {
  THelpList* help = programma.LHelp();
  // Help texts count from 1; without a help list the loop does not run and the result is empty.
  for (int i = 1; help != nullptr && i <= help->Count(); ++i) {
    const std::string& t = help->Help(i)->Tekst();
    const size_t point = t.find('.');
    // Looks at the first point of each text and wants a digit on both sides: "Versie 3.1" is
    // returned whole, while "Zie a. Versie 3.1" is passed over because its first point follows a
    // letter. The bounds keep both neighbours inside the text.
    if (point != std::string::npos && point > 0 && point + 1 < t.size() &&
        std::isdigit(static_cast<unsigned char>(t[point - 1])) &&
        std::isdigit(static_cast<unsigned char>(t[point + 1])))
      return t;
  }
  return {};
}

}  // namespace wgxcomp
