// The figures of the budget charts: per output set the sow and fattening-pig margins and the
// cost prices of a piglet and of meat, read from the set's tables.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dzm::grafdzm {

class TPlan {
 public:
  std::string Naam;
  std::array<float, 4> SaldoZeug{};  // [1..3]; [0] unused
  std::array<float, 4> SaldoVlees{};
  std::array<float, 11> KostprijsBig{};  // [0] total, [1..6] the parts shown, [7..10] unused
  std::array<float, 11> KostprijsVlees{};
};

// One plan per set path, in list order. A set without part DZM gives a plan with neither name
// nor figures. Raises when a cell is no number or a table has too few rows.
std::vector<std::unique_ptr<TPlan>> LeesPlannen(const std::vector<std::string>& sets);

// Axis maximum for a step: one step above the largest value (and never below one step).
double AsMaximum(double grootste, double stap);

}  // namespace dzm::grafdzm
