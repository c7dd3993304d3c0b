// Reader of one output set (".qdm") as the next plan of the value store.
#pragma once

#include <string>
#include <vector>

#include "report/engine/opslag.h"
#include "report/engine/voortgang.h"

namespace report {

// Starts a new plan and stores every variable value and table cell whose key the store knows.
// Unknown and repeated names are warnings; reading goes on. Returns the plan's index. With
// `weggelaten`, each table, column or variable whose values found no place in the store is added
// to it, once, in Dutch: the report shows the plan without them. A table block that reaches the
// end of the file, in which another table starts, or in which a row of a table with fixed items
// carries another item's number, ends the reading and goes first, so that it is named however
// many names follow. The last line of a block without its end may be cut short: it is not stored.
int LeesUitvoerSet(const std::string& bestand, TOpslagList& opslag, TVoortgang* voortgang = nullptr,
                   std::vector<std::string>* weggelaten = nullptr);

}  // namespace report
