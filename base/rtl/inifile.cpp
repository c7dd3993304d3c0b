/*
 * Reads and changes INI files by working on their lines as text. Each call of TIniFile loads the
 * file into a fresh Document, finds its lines there and, for a change, edits them in place and
 * writes all of them back with WriteTextLines. Classify decides what a line is, for lookups,
 * listings and changes alike, so they agree on what counts as a section or key. The object itself
 * holds nothing but the file name, so two calls in a row may see different contents if the file
 * changed in between.
 */
#include "base/rtl/inifile.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"

namespace rtl {

namespace {

// Takes off blanks and tabs only; text made of nothing else gives an empty view.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// One line of the file as the profile functions see it.
struct Line {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string_view name;   // section name, or key trimmed
  std::string_view value;  // raw text after the first '='
};

// The views in the result point into raw, so they hold only as long as that line is neither
// changed nor moved.
Line Classify(std::string_view raw) {
  const std::string_view t = Trim(raw);
  if (!t.empty() && t.front() == '[') {
    // The last ']' closes the name, so "[a]b]" is section "a]b", and text after it is ignored.
    // Blanks inside the brackets belong to the name.
    const size_t close = t.rfind(']');
    // Without a ']' the line is nothing at all, not even a key when it has an '=': "[x=1" is
    // skipped.
    if (close == std::string_view::npos) return {};
    return {Line::kSection, t.substr(1, close - 1), {}};
  }
  if (!t.empty() && t.front() == ';') return {};
  const size_t eq = raw.find('=');
  if (eq == std::string_view::npos) return {};
  // The split is at the first '=': "a = b=c" gives key "a" and value " b=c", whose blank Unquote
  // removes later.
  return {Line::kKey, Trim(raw.substr(0, eq)), raw.substr(eq + 1)};
}

std::string Unquote(std::string_view raw) {
  std::string_view v = Trim(raw);
  // The length test keeps a lone quote from being taken for both ends of a pair. Blanks inside the
  // quotes survive, as trimming comes first.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

// Tells the first time a name is met, letter case ignored; a long section stays linear.
class FirstOccurrence {
 public:
  bool IsNew(std::string_view name) { return seen_.insert(casefold::UpperCase(name)).second; }

 private:
  std::unordered_set<std::string> seen_;
};

// The file's lines and where the first section of a given name lies in them.
class Document {
 public:
  explicit Document(const std::string& fileName) {
    // A folder under this name is passed on to ReadTextLines as well, so that it does not pass for
    // a missing file and read as empty.
    if (FileExists(fileName) || DirectoryExists(fileName)) lines_ = ReadTextLines(fileName);
  }

  std::vector<std::string>& lines() { return lines_; }
  const std::vector<std::string>& lines() const { return lines_; }

  // [header, end) of the first section named so, header excluded from the keys.
  std::optional<std::pair<size_t, size_t>> Section(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const Line line = Classify(lines_[i]);
      if (line.kind != Line::kSection || !casefold::Equal(line.name, section)) continue;
      // For the lines "[A]", "x=1", "", "[B]" section A gives (0, 3): blank lines and comments
      // before the next header belong to it.
      size_t end = i + 1;
      while (end < lines_.size() && Classify(lines_[end]).kind != Line::kSection) ++end;
      return std::make_pair(i, end);
    }
    return std::nullopt;
  }

  // Gives an index into lines_, valid until lines are added or removed. Keys in a later section of
  // the same name are not found.
  std::optional<size_t> Key(std::string_view section, std::string_view ident) const {
    const auto range = Section(section);
    if (!range) return std::nullopt;
    for (size_t i = range->first + 1; i < range->second; ++i) {
      const Line line = Classify(lines_[i]);
      if (line.kind == Line::kKey && casefold::Equal(line.name, ident)) return i;
    }
    return std::nullopt;
  }

  // The first line of each key of the section, in file order: a key that occurs again is
  // read from its first line.
  std::vector<size_t> KeyLines(std::string_view section) const {
    std::vector<size_t> keys;
    const auto range = Section(section);
    if (!range) return keys;
    FirstOccurrence first;
    for (size_t i = range->first + 1; i < range->second; ++i) {
      const Line line = Classify(lines_[i]);
      if (line.kind == Line::kKey && first.IsNew(line.name)) keys.push_back(i);
    }
    return keys;
  }

  bool HasKeys(std::string_view section) const {
    const auto range = Section(section);
    if (!range) return false;
    for (size_t i = range->first + 1; i < range->second; ++i)
      if (Classify(lines_[i]).kind == Line::kKey) return true;
    return false;
  }

 private:
  std::vector<std::string> lines_;
};

// A line break in any part would add lines of its own to the file, such as a false section header.
// WriteString checks before it reads, so a refusal leaves the file untouched.
void CheckSingleLine(const std::string& fileName, std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    throw EFileError("Kan bestand " + fileName +
                     " niet schrijven: een sectie, sleutel of waarde bevat een regeleinde");
  }
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view def) const {
  const Document doc(fileName_);
  const auto key = doc.Key(section, ident);
  // The default is for a missing key only; a key with nothing after its '=' gives an empty string.
  if (!key) return std::string(def);
  return Unquote(Classify(doc.lines()[*key]).value);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident,
                           std::string_view value) {
  CheckSingleLine(fileName_, section);
  CheckSingleLine(fileName_, ident);
  CheckSingleLine(fileName_, value);
  Document doc(fileName_);
  auto& lines = doc.lines();
  if (const auto key = doc.Key(section, ident)) {
    // The key keeps its spelling; only the value changes.
    const std::string name(Classify(lines[*key]).name);
    // The value goes in as given, without added quotes, so a reader gets it back without its outer
    // blanks.
    lines[*key] = name + "=" + std::string(value);
  } else if (const auto range = doc.Section(section)) {
    // After the last non-blank line of the section, so that blank lines before the next
    // section stay where they are.
    size_t at = range->second;
    while (at > range->first + 1 && Trim(lines[at - 1]).empty()) --at;
    // With "[A]", "x=1", "", "[B]" the position moves from 3 back to 2, so the new key follows
    // "x=1". The loop above stops right after the header, so a section of blank lines gets the key
    // there.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                 std::string(ident) + "=" + std::string(value));
  } else {
    // One blank line sets the new section apart, unless the file is empty or already ends with
    // one.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::string(ident) + "=" + std::string(value));
  }
  WriteTextLines(fileName_, lines);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const {
  std::string text = ReadString(section, ident, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // StrToIntDef is given the '$' form: "0x1F" becomes "$1F". A bare "0x" is left as it is and
    // has no digits to convert.
    text = "$" + text.substr(2);
  }
  return StrToIntDef(text, def);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
  // The default travels as 1 or 0 through the integer reading: "2" is true, while "True" gives the
  // default.
  return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) const {
  const std::string text = ReadString(section, ident, "");
  double value = def;
  // Returns def itself on failure, so the result does not depend on what the conversion left in
  // value.
  if (text.empty() || !TryStrToFloat(text, value)) return def;
  return value;
}

void TIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  // The conversion takes its decimal separator from FormatSettings(), as does the one in
  // ReadFloat, so writer and reader need the same setting.
  WriteString(section, ident, FloatToStr(value));
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) const {
  keys.Clear();
  const Document doc(fileName_);
  for (size_t at : doc.KeyLines(section)) keys.Add(std::string(Classify(doc.lines()[at]).name));
}

void TIniFile::ReadSections(TStringList& sections) const {
  sections.Clear();
  const Document doc(fileName_);
  FirstOccurrence first;
  for (const auto& raw : doc.lines()) {
    const Line line = Classify(raw);
    // Sections without keys are listed too, although SectionExists answers false for them.
    if (line.kind == Line::kSection && first.IsNew(line.name)) sections.Add(std::string(line.name));
  }
}

void TIniFile::ReadSectionValues(std::string_view section, TStringList& lines) const {
  lines.Clear();
  const Document doc(fileName_);
  for (size_t at : doc.KeyLines(section)) {
    const Line line = Classify(doc.lines()[at]);
    // Uses the first line of a repeated key and the same unquoting, so each value equals what
    // ReadString gives.
    lines.Add(std::string(line.name) + "=" + Unquote(line.value));
  }
}

bool TIniFile::SectionExists(std::string_view section) const {
  return Document(fileName_).HasKeys(section);
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  return Document(fileName_).Key(section, ident).has_value();
}

void TIniFile::EraseSection(std::string_view section) {
  Document doc(fileName_);
  const auto range = doc.Section(section);
  // Nothing found means nothing written, so a missing file is not created by erasing.
  if (!range) return;
  auto& lines = doc.lines();
  // Removes the header together with its keys, comments and blank lines, up to the next header.
  // Only the first section of that name goes.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->first),
              lines.begin() + static_cast<std::ptrdiff_t>(range->second));
  WriteTextLines(fileName_, lines);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  Document doc(fileName_);
  const auto key = doc.Key(section, ident);
  if (!key) return;
  auto& lines = doc.lines();
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*key));
  WriteTextLines(fileName_, lines);
}

}  // namespace rtl
