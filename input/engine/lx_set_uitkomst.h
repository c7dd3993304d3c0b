// What an unattended input run made of one of its sets: the one result the input component
// gives and the host reads.
#pragma once

#include <string>
#include <vector>

namespace input {

// What an unattended run made of one of its input sets.
enum class TSetUitkomst {
  Verwerkt,             // read whole; job written and listed; set written back
  Ontbreekt,            // no such file: nothing made
  Beschadigd,           // not read whole or refused: no job, the file left as it was
  NietTeruggeschreven,  // job made; the set was left as it was
  Gewijzigd,            // the file changed after it was read: no job; the file left as it is
  Mislukt,              // any other failure: no job
};

struct TSetResultaat {
  std::string InvoerSet;
  TSetUitkomst Uitkomst = TSetUitkomst::Verwerkt;
  std::string Reden;  // Dutch; empty when done
  // Alternative plans of the set that could not be made, each with its reason; the run fails.
  std::vector<std::string> AltFouten;
};

}  // namespace input
