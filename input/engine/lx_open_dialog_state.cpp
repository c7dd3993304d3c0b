/*
 * Finds the currency that a text file of KEY TAB value lines declares, and splits the
 * "path|currency" entries of accepted files. LeesValutaRegel does the search for both readers:
 * GetValuta takes its first match whatever the value, while GetBekendeValuta reads on for
 * contradicting lines and refuses a currency outside its list. A file that cannot be read gives
 * false and a message instead of an exception. The object itself is not changed: the key comes
 * from VarValuta and results go to the caller's arguments.
 */
#include "input/engine/lx_open_dialog_state.h"

#include <exception>
#include <string_view>
#include <vector>

#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"

namespace input {

namespace {

// The text between the first and the second TAB, or from the first TAB to the end.
std::string TweedeVeld(const std::string& regel) {
  // For "VAL", TAB, "EUR", TAB, "x" the first TAB is at 3 and the second at 7, so three characters
  // from position 4 are taken: "EUR".
  const size_t tab = regel.find('\t');
  if (tab == std::string::npos) return "";
  const size_t einde = regel.find('\t', tab + 1);
  return regel.substr(tab + 1, einde == std::string::npos ? std::string::npos : einde - tab - 1);
}

}  // namespace

bool TLxOpenDialogState::LeesValutaRegel(const std::vector<std::string>& regels,
                                         std::string& Valuta, bool& gevonden, bool* anders) const {
  // The TAB belongs to the key, so a longer key that merely begins with VarValuta does not match.
  const std::string sleutel = VarValuta + '\t';
  Valuta.clear();
  gevonden = false;
  if (anders != nullptr) *anders = false;
  for (const std::string& regel : regels) {
    if (regel.size() >= sleutel.size() &&
        rtl::casefold::Equal(std::string_view(regel).substr(0, sleutel.size()), sleutel)) {
      const std::string waarde = rtl::casefold::LowerCase(TweedeVeld(regel));
      if (!gevonden) {
        Valuta = waarde;
        gevonden = true;
        // Without anders the first match decides. This return also keeps a null anders from
        // reaching the assignment below.
        if (anders == nullptr) return true;
      } else if (waarde != Valuta) {
        *anders = true;
        return true;
      }
    }
  }
  return true;
}

bool TLxOpenDialogState::GetValuta(const std::string& aFileName, std::string& Valuta,
                                   std::string* aFout) const {
  try {
    bool gevonden = false;
    // The lines are read before LeesValutaRegel clears Valuta, so a failed read leaves the
    // caller's value alone.
    return LeesValutaRegel(rtl::ReadTextLines(aFileName), Valuta, gevonden);
  } catch (const std::exception& e) {
    if (aFout != nullptr) {
      *aFout = e.what();
    } else {
      rtl::Messages().MessageDlg(std::string("Fout in Opndlgng.GetValuta: ") + e.what(),
                                 rtl::mtError, rtl::mbOK);
    }
    return false;
  }
}

bool TLxOpenDialogState::GetBekendeValuta(const std::string& aFileName, std::string& Valuta,
                                          std::string& aFout) const {
  std::vector<std::string> regels;
  try {
    regels = rtl::ReadTextLines(aFileName);
  } catch (const std::exception& e) {
    aFout = e.what();
    return false;
  }
  return GetBekendeValuta(regels, Valuta, aFout);
}

bool TLxOpenDialogState::GetBekendeValuta(const std::vector<std::string>& regels,
                                          std::string& Valuta, std::string& aFout) const {
  // Collected in a local, so that Valuta keeps its old value on every path that returns false.
  std::string valuta;
  bool gevonden = false;
  bool anders = false;
  LeesValutaRegel(regels, valuta, gevonden, &anders);
  // The report takes a repeated line's last value, this reader the first: which one the set
  // means cannot be told.
  if (anders) {
    aFout = "de regel " + VarValuta + " staat er meer dan eens in, met verschillende waarden";
    return false;
  }
  // The currencies the dialog lists (its check boxes): any other is never offered.
  if (gevonden && valuta != "gld" && valuta != "eur" && valuta != "nvt") {
    if (valuta.empty()) {
      aFout = "de regel " + VarValuta + " heeft geen waarde (eur of gld verwacht)";
    } else {
      // Control bytes shown as '?', and the value quoted, so that a blank after it shows.
      std::string getoond = valuta.substr(0, 40);
      // The cast keeps bytes from 0x80 up, negative where char is signed, from being taken for
      // control bytes.
      for (char& c : getoond)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
      aFout = "onbekende valuta \"" + getoond + "\" (eur of gld verwacht)";
    }
    return false;
  }
  Valuta = valuta;
  return true;
}

void TLxOpenDialogState::GetItemBestand(const std::string& Entry, std::string& Path) {
  // Without a bar find gives npos, and substr then takes the whole entry as the path.
  Path = Entry.substr(0, Entry.find('|'));
}

void TLxOpenDialogState::GetItemValuta(const std::string& Entry, std::string& Valuta) {
  const size_t i = Entry.find('|');
  Valuta = i == std::string::npos ? "" : Entry.substr(i + 1);
}

}  // namespace input
