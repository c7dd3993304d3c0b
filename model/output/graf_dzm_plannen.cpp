#include "model/output/graf_dzm_plannen.h"

#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"
#include "model/calc/hulpfuncties.h"
#include "model/output/alg_graf.h"

namespace dzm::grafdzm {

namespace {

// Fills figures from one column of a table: each pair names the figure and its row (0-based).
template <size_t N>
void Vul(const std::string& set, const char* tabel, const char* kolom,
         std::initializer_list<std::pair<int, size_t>> paren, std::array<float, N>& doel) {
  std::vector<std::string> lijst;
  LeesUitvoerKolom(set, lijst, tabel, kolom);
  for (auto [index, rij] : paren) {
    // A damaged set is named, with where and what.
    const std::string waar = "Uitvoerset " + set + " is beschadigd: " + tabel + ", kolom " + kolom +
                             ", rij " + std::to_string(rij + 1);
    if (rij >= lijst.size()) throw rtl::Exception(waar + " ontbreekt");
    double v = 0;
    if (!rtl::TryStrToFloat(lijst[rij], v))
      throw rtl::Exception(waar + ": '" + lijst[rij] + "' is geen getal");
    doel.at(index) = static_cast<float>(v);
  }
}

// Whether the set's DZM header carries the option; a set that cannot be read has none.
bool HeeftDeel(const std::string& set, const std::string& optie, bool& leesbaar) {
  try {
    return BevatDeelprogramma(set, "DZM", optie);
  } catch (const rtl::EFileError&) {
    leesbaar = false;
    return false;
  }
}

}  // namespace

std::vector<std::unique_ptr<TPlan>> LeesPlannen(const std::vector<std::string>& sets) {
  std::vector<std::unique_ptr<TPlan>> plannen;
  for (const std::string& set : sets) {
    auto plan = std::make_unique<TPlan>();
    bool leesbaar = true;
    bool dzm = HeeftDeel(set, "", leesbaar);
    // A set that cannot be read: the reader tells the user so, and the plan stays empty.
    if (dzm || !leesbaar) LeesUitvoerVariabele(set, plan->Naam, "NAAMSET");
    if (dzm) {
      if (HeeftDeel(set, "ZEUGEN", leesbaar)) {
        Vul(set, "TABSALDOZEUG", "BEDRAG", {{1, 0}, {2, 12}, {3, 4}}, plan->SaldoZeug);
        Vul(set, "TABKOSTPRIJSBIG", "BIG", {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 7}},
            plan->KostprijsBig);
      }
      if (HeeftDeel(set, "VLEES", leesbaar)) {
        Vul(set, "TABSALDOVLEES", "BEDRAG", {{1, 0}, {2, 9}, {3, 2}}, plan->SaldoVlees);
        Vul(set, "TABKOSTPRIJSVLEES", "VLEES", {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 7}, {5, 4}},
            plan->KostprijsVlees);
      }
    }
    plan->SaldoZeug[2] += plan->SaldoZeug[3];
    plan->SaldoVlees[2] += plan->SaldoVlees[3];
    plan->KostprijsBig[6] = plan->KostprijsBig[0];
    plan->KostprijsVlees[6] = plan->KostprijsVlees[0];
    for (int i = 1; i <= 5; ++i) {
      plan->KostprijsBig[6] -= plan->KostprijsBig[i];
      plan->KostprijsVlees[6] -= plan->KostprijsVlees[i];
    }
    plannen.push_back(std::move(plan));
  }
  return plannen;
}

double AsMaximum(double grootste, double stap) {
  if (grootste < 0) grootste = 0;
  return (static_cast<double>(rtl::Trunc(grootste / stap)) + 1) * stap;
}

}  // namespace dzm::grafdzm
