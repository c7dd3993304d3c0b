// Reader of the data definition file (".dsd"): a TAB-separated tree of groups, variables and
// tables that fills the value store and the palette tree of a report run.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "report/engine/opslag.h"
#include "report/engine/palet_boom.h"
#include "report/engine/voortgang.h"

namespace report {

// Levels below the root that a file may nest.
inline constexpr int kMaxDsdNiveau = 25;
// Rows a table may declare; more cannot be meant and would let one plan's block eat memory.
inline constexpr int kMaxDsdRijen = 100000;

// Splits one line into its eight fields; fewer than seven TABs raise an error.
std::array<std::string, 8> ParseRegel(std::string_view regel);

// Reads the file into the store and under the root of the palette tree. Every error ends the
// reading with an exception; what was read before stays. Duplicate keys are warnings.
void LeesDSDBestand(const std::string& bestand, TOpslagList& opslag, TPaletNode& boom,
                    TVoortgang* voortgang = nullptr);

}  // namespace report
