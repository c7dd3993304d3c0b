/*
 * Tests and rewrites short texts, measures one on a canvas and appends cells to export lines. No
 * state is kept between calls; what changes is the text or list the caller hands in.
 */
#include "report/engine/ext_func.h"

#include "base/rtl/numbers.h"

namespace report {

std::string HekjesNaarSpaties(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '#') c = ' ';
  return s;
}

int TekstHoogte(Canvas& canvas, std::string_view text, const TFont& font) {
  // A copy, since the next line overwrites the canvas's font.
  const TFont oud = canvas.Font();
  canvas.Font() = font;
  const int h = canvas.TextHeight(text);
  canvas.Font() = oud;
  return h;
}

bool BestaatUit(std::string_view text, std::string_view set) {
  if (text.empty()) return false;
  for (char c : text)
    if (set.find(c) == std::string_view::npos) return false;
  return true;
}

bool IsNulWaarde(std::string_view text) { return BestaatUit(text, " +-.0Ee"); }

bool IsGetal(std::string_view text) {
  double v;
  return !text.empty() && rtl::TryStrToFloat(text, v);
}

void FormatDecimalen(std::string& text, int n) {
  const std::string nullen = "00000000";
  // The clamp keeps n within the eight zeros: 2 gives the format "0.00", 12 counts as 8, and a
  // negative n counts as 0.
  const size_t aantal = n <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), nullen.size());
  text = rtl::FormatFloat("0." + nullen.substr(0, aantal), rtl::StrToFloat(text));
}

void ExportCel(std::vector<std::string>& lines, int n, std::string_view text) {
  // Trim: every control character and blank at either end.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  std::string s(text.substr(begin, end - begin));
  if (s.size() >= 2) {
    const char c = s[1];
    if (s[0] == '-' && (c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
      // "- totaal" becomes ".- totaal", while "-5" stays as it is.
      s.insert(s.begin(), '.');
    }
    if (s.compare(0, 3, "---") == 0) s = "----------";
  }
  if (n < 0) return;
  if (lines.size() <= static_cast<size_t>(n)) lines.resize(static_cast<size_t>(n) + 1);
  // The tab goes in front of each cell, so a line begins with one.
  lines[static_cast<size_t>(n)] += "\t" + s;
}

}  // namespace report
