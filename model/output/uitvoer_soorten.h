// What the writer puts in the variables and table columns of an output set. Most hold a number
// (or nothing); a few hold a text the report shows as it stands, or a number marked with a star.
// A field that holds what its kind never holds was changed after the writer wrote it: the report
// choice and the charts call such a set damaged, and the report does not show that value.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/output/uitvoer_definities.h"

namespace dzm {

enum class TVeldSoort {
  Getal,
  // A number with a star beside it: "*" and blanks before it (a quantity of the balance) or
  // "*" after it (a feed value outside the range the model trusts); a blank alone is no value.
  GemarkeerdGetal,
  Tekst,
};

TVeldSoort VariabeleSoort(std::string_view naam);
// `genummerd`: the table's rows carry their number under ITEM.
TVeldSoort KolomSoort(std::string_view tabel, std::string_view kolom, bool genummerd);

// Whether `waarde` is what a field of that kind holds: a number as the report reads one (decimal
// point '.'). An empty field holds no value and always fits.
bool IsWaardeVanSoort(std::string_view waarde, TVeldSoort soort);

// The fields of the output definitions that hold a number: the variables, and per table its
// columns (the table's description is its column line) other than the text ones. Names are
// found without regard to letter case, as the report finds them.
struct TGetalVelden {
  struct TTabel {
    std::string naam;
    std::vector<std::pair<std::string, TVeldSoort>> kolommen;
  };
  std::vector<std::string> Variabelen;
  std::vector<TTabel> Tabellen;

  bool Leeg() const { return Variabelen.empty() && Tabellen.empty(); }
  bool IsGetalVariabele(std::string_view naam) const;
  // The table's number columns; nullptr when the definitions do not know the table.
  const TTabel* Tabel(std::string_view naam) const;
  // The kind of a column of that table: Tekst when it is no number column.
  static TVeldSoort Soort(const TTabel& tabel, std::string_view kolom);
};

TGetalVelden GetalVelden(const TUitvoerDefinities& definities);
// Empty (nothing checked) when the file cannot be read.
TGetalVelden GetalVelden(const std::string& definitieBestand);

// The output definitions as the checks of a set take them: empty, so that nothing is checked,
// when the file is missing or cannot be read (the calculation has said why).
TUitvoerDefinities DefinitiesVoorControle(const std::string& definitieBestand);

}  // namespace dzm
