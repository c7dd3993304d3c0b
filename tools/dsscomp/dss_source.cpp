/*
 * Turns the text source of output definitions into sorted binary lists in three stages: a parser
 * goes through the text line by line, a serialiser sorts and writes what was collected, and a file
 * function joins the two with reading and saving. Small helpers cut fields off the current line
 * and check them. A fault throws with its line number, and since parsing and serialising are
 * finished before the save starts, a faulty source leaves the target untouched. The size limits
 * are checked by the parser alone, so definitions built in another way reach the serialiser
 * unchecked.
 */
#include "tools/dsscomp/dss_source.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "base/rtl/typed_stream.h"

namespace dsscomp {

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw rtl::Exception("line " + std::to_string(line) + ": " + what);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Next blank-separated field; empty at the end of the line.
std::string_view NextField(std::string_view& rest) {
  // Fields are views into the source text, not copies. Blanks after the field stay in rest: from
  // "TABEL  A" comes "TABEL", and "  A" remains.
  size_t b = 0;
  while (b < rest.size() && IsBlank(rest[b])) ++b;
  size_t e = b;
  while (e < rest.size() && !IsBlank(rest[e])) ++e;
  std::string_view field = rest.substr(b, e - b);
  rest.remove_prefix(e);
  return field;
}

std::string Name(int line, std::string_view field) {
  if (field.empty()) Fail(line, "name missing");
  for (char c : field) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) Fail(line, "name '" + std::string(field) + "' may hold letters, digits and '_' only");
  }
  return std::string(field);
}

// from_chars takes neither a leading blank nor a plus sign and stops at the first character that
// does not fit, so "12x" is caught by p standing before the end, and a number too large for int by
// ec.
int Count(int line, std::string_view field, const char* what, int max) {
  int value = 0;
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || p != field.data() + field.size() || value < 1 ||
      value > max)
    Fail(line, std::string(what) + " must be a whole number from 1 to " + std::to_string(max) +
                   ", not '" + std::string(field) + "'");
  return value;
}

// Removes CR too, so sources with CR LF line ends give the same fields.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

Definitions ParseSource(std::string_view utf8) {
  Definitions defs;
  std::set<std::string> tables, variables;
  int64_t cells = 0;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view rest = utf8.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines and comments are skipped, so messages match the line numbers of
    // an editor.
    ++lineNo;
    rest = Trim(rest);
    if (rest.empty() || rest.front() == '#') continue;
    std::string_view keyword = NextField(rest);
    if (keyword == "TABEL") {
      Table t;
      t.name = Name(lineNo, NextField(rest));
      t.rows = Count(lineNo, NextField(rest), "rows", kMaxRows);
      t.cells = Count(lineNo, NextField(rest), "cells", kMaxCells);
      const int64_t tableCells = dzm::uitvoergrenzen::Cellen(t.rows, t.cells);
      if (tableCells > kMaxTableCells)
        Fail(lineNo, "table " + t.name + " has " + std::to_string(tableCells) +
                         " cells (rows x cells), more than " + std::to_string(kMaxTableCells));
      cells += tableCells;
      // Checked after each table, so the message names the line of the table that crosses the
      // limit.
      if (cells > kMaxFileCells)
        Fail(lineNo,
             "the tables hold more than " + std::to_string(kMaxFileCells) + " cells together");
      std::string_view numbered = NextField(rest);
      if (numbered == "ja")
        t.numbered = true;
      else if (numbered != "nee")
        Fail(lineNo, "numbered must be 'ja' or 'nee', not '" + std::string(numbered) + "'");
      try {
        t.description = rtl::Utf8ToCp1252(Trim(rest));
      } catch (const rtl::Exception& e) {
        // The conversion knows no line, so its message is thrown again with one.
        Fail(lineNo, e.Message());
      }
      // Tables and variables have separate sets, so one name may serve both; names differing in
      // case count as different.
      if (!tables.insert(t.name).second) Fail(lineNo, "table " + t.name + " defined twice");
      defs.tables.push_back(std::move(t));
    } else if (keyword == "VAR") {
      std::string name = Name(lineNo, NextField(rest));
      if (!Trim(rest).empty()) Fail(lineNo, "text after the variable name");
      if (!variables.insert(name).second) Fail(lineNo, "variable " + name + " defined twice");
      defs.variables.push_back(std::move(name));
    } else {
      Fail(lineNo, "unknown keyword '" + std::string(keyword) + "' (TABEL or VAR)");
    }
  }
  return defs;
}

// Takes the definitions by value, so sorting leaves the caller's copy in its own order.
std::string Compile(Definitions defs) {
  // std::string orders its bytes as unsigned char: the order the writer's lookup needs.
  std::sort(defs.tables.begin(), defs.tables.end(),
            [](const Table& a, const Table& b) { return a.name < b.name; });
  std::sort(defs.variables.begin(), defs.variables.end());
  rtl::TWriter w;
  w.WriteListBegin();
  for (const Table& t : defs.tables) {
    // The order of these writes is the file format: five values per table without field names,
    // then a second list with the bare variable names.
    w.WriteString(t.name);
    w.WriteString(t.description);
    w.WriteInteger(int32_t{t.rows});
    w.WriteInteger(int32_t{t.cells});
    w.WriteBoolean(t.numbered);
  }
  w.WriteListEnd();
  w.WriteListBegin();
  for (const std::string& v : defs.variables) w.WriteString(v);
  w.WriteListEnd();
  return w.TakeBytes();
}

void CompileFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::string text = rtl::ReadFileBytes(rtl::FromPath(source));
  rtl::SaveFileAtomic(rtl::FromPath(target), Compile(ParseSource(text)));
}

}  // namespace dsscomp
