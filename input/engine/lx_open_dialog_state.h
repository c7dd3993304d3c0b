// What the plan open dialog is set up with and returns, and its currency helpers: the plain part
// of TLxOpenDialog (input/ui), so that the model library's report choice can hold and read it
// without a window. Built into a small library of its own, linked wherever the dialog is.
#pragma once

#include <string>
#include <vector>

namespace input {

class TLxOpenDialogState {
 public:
  // Pairs of description and mask separated by "|"; a filter holding "dat" allows one file only.
  std::string Filter;
  // Result: folder + "/" + the file name of the first chosen row.
  std::string FileName;
  std::string InitialDir;
  std::string Title;
  // Currency already fixed by the caller ("gld", "eur", "nvt" or empty); restricts the list and is
  // updated by a confirmed choice.
  std::string SelValuta;
  // Keys of the description and currency lines (KEY TAB value) of files other than ".dat".
  std::string VarOmschr;
  std::string VarValuta;
  // ".dat" files: page code and question number of the description / currency, e.g. "ALG 2".
  std::string PagVrOmschr;
  std::string PagVrValuta;
  // One entry per accepted file: full path, then "|" and the currency when there is one.
  std::vector<std::string> Bestanden;

  // The currency a file of KEY TAB lines declares under VarValuta, in lower case; empty when it
  // declares none. A file that cannot be read leaves Valuta as it was and gives false: it is
  // reported in a box, or, when aFout is given, its message is put there instead.
  bool GetValuta(const std::string& aFileName, std::string& Valuta,
                 std::string* aFout = nullptr) const;
  // GetValuta for a set whose amounts are to be shown: besides a file that cannot be read, a
  // currency this dialog never offers (neither "gld", "eur" nor "nvt"; an empty value too)
  // cannot be read either, since its amounts would stand under another currency's names. A file
  // without the currency line gives an empty Valuta, as GetValuta does. On false, aFout says why.
  bool GetBekendeValuta(const std::string& aFileName, std::string& Valuta,
                        std::string& aFout) const;
  // The same check on the lines of a set already read.
  bool GetBekendeValuta(const std::vector<std::string>& regels, std::string& Valuta,
                        std::string& aFout) const;
  // The path part and the currency part of an entry of Bestanden.
  static void GetItemBestand(const std::string& Entry, std::string& Path);
  static void GetItemValuta(const std::string& Entry, std::string& Valuta);

 private:
  // The value of the currency line in lower case, and whether there is one. With `anders`, the
  // lines after the first are read too: true there when one of them gives another value.
  bool LeesValutaRegel(const std::vector<std::string>& regels, std::string& Valuta,
                       bool& gevonden, bool* anders = nullptr) const;
};

}  // namespace input
