// Settings files with the behaviour of the Windows profile functions behind the class library's
// INI-file object: sections and keys are found without regard to letter case, keys may hold
// blanks and '/', a value is the text after the first '=' with blanks around key and value
// removed and one pair of surrounding quotes taken off. Lines starting with ';' are comments.
//
// The file is read anew for every call and every write goes to disk at once, atomically. A
// rewrite keeps every line it does not touch, in its order: a changed key stays where it is, a
// new key goes after the last line of its section, a new section at the end of the file. Where a
// section or key occurs twice, the first one counts. Text is Windows-1252; the file is read with
// CR LF or LF and written with CR LF. A missing file reads as empty and is made by the first
// write. A file that exists but cannot be read, and every failed write, raise EFileError.
#pragma once

#include <string>
#include <string_view>

#include "base/rtl/stringlist.h"

namespace rtl {

class TIniFile {
 public:
  explicit TIniFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view def) const;
  // A value with a line break would split the line and is refused with EFileError.
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  // A value that is no integer gives Default; "0x" and "$" hexadecimal are allowed.
  int ReadInteger(std::string_view section, std::string_view ident, int def) const;
  void WriteInteger(std::string_view section, std::string_view ident, int value);
  // An integer test: a value that is no integer (such as "True") gives Default, else non-zero
  // is true.
  bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
  void WriteBool(std::string_view section, std::string_view ident, bool value);  // "1" / "0"
  // A value that is no number gives Default.
  double ReadFloat(std::string_view section, std::string_view ident, double def) const;
  void WriteFloat(std::string_view section, std::string_view ident, double value);

  // The lists are cleared first, then filled in file order.
  void ReadSection(std::string_view section, TStringList& keys) const;
  void ReadSections(TStringList& sections) const;
  void ReadSectionValues(std::string_view section, TStringList& lines) const;  // "key=value"
  // As the class library: true only when the section holds at least one key.
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view ident);
  // Every write is on disk already; kept for callers written against the class library.
  void UpdateFile() {}

 private:
  std::string fileName_;
};

}  // namespace rtl
