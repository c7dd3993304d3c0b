// The layout editor's start: what its command line asks, the currency of the output sets (which
// chooses the data definitions), and the report component run in design mode.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace lysontwerp {

struct TOpdracht {
  std::vector<std::string> uitvoerSets;
  std::vector<std::string> layoutSets;  // the files, in the order given
  bool euro = false;                    // --euro given
  std::string fout;                     // a name the program cannot hold, said
};

// "--euro", layout sets (".lys") and output sets, in any order, as the system gives them
// (UTF-8); the names are kept in Windows-1252, as the program holds text.
TOpdracht LeesOpdracht(const std::vector<std::string>& args);

// The currency the report shows the sets in: euro when they say "eur" (VALUTA), guilders when
// they say "gld"; sets without either (no amounts) leave it to --euro. When the sets disagree
// among themselves or with --euro, or one cannot be read (also one of another currency, which
// the report choice never offers either), `fout` says so and nothing runs.
struct TValuta {
  bool euro = false;
  std::string fout;
};
TValuta KiesValuta(const TOpdracht& opdracht);

// Shows the report window over the sets with the data definitions of their currency (`dataDef`
// the guilder file; its euro variant beside it). 0 once the window closes; 1 when the run failed
// (said in a box); 2 when nothing could run (no output set: the use on standard error; sets whose
// currency disagrees, or a name the program cannot hold: said in a box).
int Ontwerp(const std::vector<std::string>& args, const std::string& dataDef, QWidget& eigenaar);

}  // namespace lysontwerp
