#include "report/engine/tekst_export.h"

#include <string_view>

namespace report {

namespace {

// Every occurrence of `van`, scanning on after each replacement.
void VervangAlles(std::string& s, std::string_view van, std::string_view naar) {
  std::string uit;
  size_t begin = 0;
  for (size_t pos = s.find(van); pos != std::string::npos; pos = s.find(van, begin)) {
    uit.append(s, begin, pos - begin);
    uit.append(naar);
    begin = pos + van.size();
  }
  if (begin == 0) return;
  uit.append(s, begin, std::string::npos);
  s = std::move(uit);
}

}  // namespace

void SchoonExportRegels(std::vector<std::string>& regels) {
  for (std::string& regel : regels) {
    if (regel.empty()) continue;
    // Wide tables make lines of many hundreds of characters; they are kept whole.
    if (regel.front() == '\t') regel.erase(0, 1);
    VervangAlles(regel, "\t.     ", "\t");
    VervangAlles(regel, "\tx     ", "\t");
    VervangAlles(regel, "\t_     ", "\t");
  }
}

}  // namespace report
