// The binary output definition file (".DSS"): a stream of typed values holding the list of
// tables (name, description, rows, cells per row line, numbered) and the list of variable names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/output/uitvoer_ravlon.h"

namespace dzm {

struct TUitvoerDefinities {
  std::vector<std::pair<std::string, TTabDef>> Tabellen;
  std::vector<std::string> Variabelen;
};

// Reads the file; raises rtl::Exception ("Het bestand met de uitvoerdefinities ... bestaat
// niet; ..." when it is missing, the stream reader's error when it is damaged, after the message
// box "fout bij inlezen definities " that names the file and that error).
TUitvoerDefinities LeesUitvoerDefinities(const std::string& bestand);

}  // namespace dzm
