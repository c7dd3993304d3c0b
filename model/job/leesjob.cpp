#include "model/job/leesjob.h"

#include "base/rtl/errors.h"
#include "model/calc/rekenset.h"

namespace dzm {

namespace {

std::string ZonderSpaties(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

// Blanks and control characters off both ends.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

}  // namespace

TLeesjob::TLeesjob(std::vector<std::string> regels) : regels_(std::move(regels)) {}

TLeesjob::~TLeesjob() = default;

bool TLeesjob::LeesJob() {
  bool result = false;
  try {
    size_t i = 0;
    std::string regel;
    for (;;) {
      // At the end of the file an empty line is read, which ends the reading.
      regel = i < regels_.size() ? regels_[i++] : std::string();
      size_t p1 = regel.find('\t');
      if (p1 == std::string::npos) break;
      std::string rest = regel.substr(p1 + 1);
      size_t p2 = rest.find('\t');
      if (p2 == std::string::npos) continue;  // one TAB only: skipped
      SelectPagina(ZonderSpaties(regel.substr(0, p1)), ZonderSpaties(rest.substr(0, p2)),
                   Trim(rest.substr(p2 + 1)));
    }
    result = regel.find("*EOD") != std::string::npos;
    InitObjecten();
  } catch (const rtl::Exception& e) {
    Foutmelding("Fout bij lezen van job.dat: " + e.Message());
  }
  return result;
}

void TLeesjob::SelectPagina(const std::string&, const std::string&, const std::string&) {}

void TLeesjob::InitObjecten() {}

}  // namespace dzm
