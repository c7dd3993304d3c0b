// Values a plan gets from elsewhere than its output set: the report choice gives a set it had to
// leave as it was the values its rewrite would have given it.
#pragma once

#include <string>
#include <vector>

#include "report/engine/opslag.h"

namespace report {

// Reads output-set lines (variable lines and table blocks, as an output set holds them) into
// plan `plan`, each value in place of the one the plan holds under that name. Rows of a table
// with variable items take their place in the plan's own block. Names the store does not know
// are passed over: they were checked where the lines were made.
void LeesPlanAanvulling(const std::vector<std::string>& regels, TOpslagList& opslag, int plan);

}  // namespace report
