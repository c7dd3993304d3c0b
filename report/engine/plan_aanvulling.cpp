/*
 * Parses output-set text into the store for one plan. A line that opens with "(" starts a table
 * block: the key, a line of column names, then rows up to ")" plus the key; any other non-empty
 * line holds a key and a value. Both forms look the key up in the store and hand the text to
 * ZetWaarde.
 */
#include "report/engine/plan_aanvulling.h"

#include <cstdint>
#include <string_view>

#include "report/engine/tekst.h"

namespace report {

void LeesPlanAanvulling(const std::vector<std::string>& regels, TOpslagList& opslag, int plan) {
  size_t k = 0;
  while (k < regels.size()) {
    const std::string& regel = regels[k++];
    if (!regel.empty() && regel[0] == '(') {
      const std::string sleutel = regel.substr(1);
      const std::string eind = ")" + sleutel;
      auto* tabel = dynamic_cast<TTabelOpslagList*>(opslag.Zoek(sleutel));
      std::vector<std::string> kolommen;
      if (k < regels.size() && regels[k] != eind) {
        std::string_view rest = regels[k++];
        while (!rest.empty()) kolommen.emplace_back(NextField(rest));
      }
      for (int positie = 0; k < regels.size() && regels[k] != eind; ++positie, ++k) {
        // An unknown table's rows are still stepped over, so they are not taken for variable
        // lines.
        if (tabel == nullptr) continue;
        int rij = positie;
        if (tabel->VariabeleItems()) {
          // With blocks of 5 rows, position 2 of plan 3 goes to row 3 * 5 + 2 = 17; position 5
          // would already fall in plan 4's block.
          if (positie >= tabel->BlokGrootte()) continue;
          rij = static_cast<int>(static_cast<int64_t>(plan) * tabel->BlokGrootte() + positie);
        }
        std::string_view rest = regels[k];
        for (const std::string& kolom : kolommen) {
          const std::string veld(NextField(rest));
          if (kolom == "ITEM") {
            if (tabel->VariabeleItems()) tabel->ZetItemNaam(rij, veld);
            continue;
          }
          auto* element = dynamic_cast<TOpslagElement*>(opslag.Zoek(sleutel + "." + kolom));
          if (element != nullptr) ZetWaarde(element, plan, rij, veld);
        }
      }
      ++k;  // the end line
      continue;
    }
    if (regel.empty()) continue;
    std::string_view rest = regel;
    const std::string sleutel(NextField(rest));
    const std::string waarde(NextField(rest));
    if (auto* element = dynamic_cast<TOpslagElement*>(opslag.Zoek(sleutel)))
      ZetWaarde(element, plan, 0, waarde);
  }
}

}  // namespace report
