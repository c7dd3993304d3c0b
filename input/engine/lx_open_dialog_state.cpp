#include "input/engine/lx_open_dialog_state.h"

#include <exception>
#include <string_view>

#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"

namespace input {

namespace {

// The text between the first and the second TAB, or from the first TAB to the end.
std::string TweedeVeld(const std::string& regel) {
  const size_t tab = regel.find('\t');
  if (tab == std::string::npos) return "";
  const size_t einde = regel.find('\t', tab + 1);
  return regel.substr(tab + 1, einde == std::string::npos ? std::string::npos : einde - tab - 1);
}

}  // namespace

bool TLxOpenDialogState::GetValuta(const std::string& aFileName, std::string& Valuta,
                                   std::string* aFout) const {
  try {
    const std::string sleutel = VarValuta + '\t';
    for (const std::string& regel : rtl::ReadTextLines(aFileName)) {
      if (regel.size() >= sleutel.size() &&
          rtl::casefold::Equal(std::string_view(regel).substr(0, sleutel.size()), sleutel)) {
        Valuta = rtl::casefold::LowerCase(TweedeVeld(regel));
        return true;
      }
    }
    Valuta.clear();
    return true;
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

void TLxOpenDialogState::GetItemBestand(const std::string& Entry, std::string& Path) {
  Path = Entry.substr(0, Entry.find('|'));
}

void TLxOpenDialogState::GetItemValuta(const std::string& Entry, std::string& Valuta) {
  const size_t i = Entry.find('|');
  Valuta = i == std::string::npos ? "" : Entry.substr(i + 1);
}

}  // namespace input
