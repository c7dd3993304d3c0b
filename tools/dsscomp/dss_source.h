// Compiles the readable source of the output definitions into the binary ".DSS" file that the
// model library's output writer reads.
//
// Source: UTF-8 text, one definition a line; blank lines and lines starting with '#' are
// skipped. Fields are separated by blanks or TABs:
//   TABEL <name> <rows> <cells per row line> <ja|nee: numbered> <description (rest of the line)>
//   VAR <name>
// Names are letters, digits and '_'. The compiled lists are sorted by name in byte order,
// because the writer looks names up by binary search.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/output/uitvoer_grenzen.h"

namespace dsscomp {

struct Table {
  std::string name;
  std::string description;  // Windows-1252
  int rows = 0;
  int cells = 0;  // cells per row line, the row-number cell of a numbered table included
  bool numbered = false;
};

struct Definitions {
  std::vector<Table> tables;
  std::vector<std::string> variables;
};

// Limits of the values a source may give: those the output writer reads.
inline constexpr int kMaxRows = dzm::uitvoergrenzen::kMaxRijen;
inline constexpr int kMaxCells = dzm::uitvoergrenzen::kMaxKolommen;
inline constexpr int64_t kMaxTableCells = dzm::uitvoergrenzen::kMaxCellenTabel;   // rows x cells
inline constexpr int64_t kMaxFileCells = dzm::uitvoergrenzen::kMaxCellenBestand;  // all tables

// Parses a source; raises rtl::Exception "line N: ..." on the first fault.
Definitions ParseSource(std::string_view utf8);
// The binary file's bytes, names sorted.
std::string Compile(Definitions defs);
// Reads source, writes target (atomically).
void CompileFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace dsscomp
