#include "model/output/alg_graf.h"

#include <algorithm>
#include <optional>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"

namespace dzm {

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The lines of the set, or nothing after telling the user that it is missing.
std::optional<std::vector<std::string>> LeesRegels(const std::string& FileName) {
  std::string bytes;
  try {
    bytes = rtl::ReadFileBytes(FileName);
  } catch (const rtl::Exception&) {
    rtl::Messages().MessageDlg("Uitvoerfile niet gevonden :" + FileName, rtl::mtError, rtl::mbOK);
    return std::nullopt;
  }
  return rtl::SplitLines(bytes);
}

// Field n (0-based) of a TAB-separated line; empty when the line has fewer fields.
std::string Veld(const std::string& regel, size_t n) {
  size_t begin = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t tab = regel.find('\t', begin);
    if (tab == std::string::npos) return {};
    begin = tab + 1;
  }
  size_t eind = regel.find('\t', begin);
  return regel.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
}

// Index of the column in the column-key line (upper case, a blank appended), or nothing.
std::optional<size_t> KolomIndex(const std::string& kop, const std::string& kolom) {
  size_t pos = kop.find('\t' + kolom + '\t');
  if (pos == std::string::npos) pos = kop.find('\t' + kolom + ' ');
  if (pos != std::string::npos) {
    ++pos;  // past the TAB in front of it
  } else if (StartsWith(kop, kolom + '\t')) {
    pos = 0;
  } else {
    return std::nullopt;
  }
  return static_cast<size_t>(std::count(kop.begin(), kop.begin() + pos, '\t'));
}

}  // namespace

void LeesUitvoerVariabele(const std::string& FileName, std::string& Waarde,
                          const std::string& Naam) {
  Waarde.clear();
  const std::string naam = rtl::casefold::UpperCase(Naam) + '\t';
  auto regels = LeesRegels(FileName);
  if (!regels) return;
  for (const std::string& regel : *regels) {
    std::string hoog = rtl::casefold::UpperCase(regel);
    if (StartsWith(hoog, naam)) {
      Waarde = Veld(hoog, 1);
      return;
    }
  }
}

void LeesUitvoerKolom(const std::string& FileName, std::vector<std::string>& Lijst,
                      const std::string& Tabel, const std::string& Kolom) {
  Lijst.clear();
  const std::string tabel = rtl::casefold::UpperCase(Tabel);
  const std::string kolom = rtl::casefold::UpperCase(Kolom);
  auto regels = LeesRegels(FileName);
  if (!regels) return;
  const std::string begin = '(' + tabel + ' ';
  const std::string einde = ')' + tabel;
  size_t i = 0;
  while (i < regels->size() && !StartsWith(rtl::casefold::UpperCase((*regels)[i]) + ' ', begin))
    ++i;
  if (++i >= regels->size()) return;  // no block, or no column-key line after it
  auto index = KolomIndex(rtl::casefold::UpperCase((*regels)[i]) + ' ', kolom);
  if (!index) return;
  for (++i; i < regels->size(); ++i) {
    const std::string& regel = (*regels)[i];
    Lijst.push_back(Veld(regel, *index));
    if (StartsWith(rtl::casefold::UpperCase(regel), einde)) break;
  }
}

}  // namespace dzm
