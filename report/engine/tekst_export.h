// The text export: the cells of every page as TAB-separated lines, a form-feed line between
// pages, saved as Windows-1252 with CR LF.
#pragma once

#include <string>
#include <vector>

namespace report {

// The line between two pages: one form-feed character.
inline constexpr char kPaginaScheiding[] = "\f";

// Tidies the collected lines: a line that starts with TAB loses that TAB (the rest is kept
// whole), and every TAB followed by ".", "x" or "_" and five blanks becomes a single TAB
// (exact and case-sensitive, left to right, a replacement is not looked at again).
void SchoonExportRegels(std::vector<std::string>& regels);

}  // namespace report
