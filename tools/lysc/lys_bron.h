// The readable source of a layout set (".lyt") and its two directions: compiling it into a
// layout-set file with the engine's own objects, and writing a layout-set file back as source.
//
// A source is UTF-8 text, one statement a line, ";" starts a comment outside quotes. Texts are
// in double quotes ("" for a quote inside). A statement is a keyword, its positional arguments
// and then fields as name-value pairs; a field left out keeps what the engine gives a new object
// or computes from the data definition. "einde" closes a header, footer or loose-variables table
// block. Numbers lists take ranges ("0-15").
#pragma once

#include <string>
#include <vector>

#include "report/engine/rapport.h"

namespace lysbron {

// An error in a source, with the file and line it stands on.
class EBronFout : public std::exception {
 public:
  EBronFout(std::string bestand, int regel, std::string tekst);
  const char* what() const noexcept override { return melding_.c_str(); }

 private:
  std::string melding_;
};

// Compiles a source file onto the report surface, whose store holds the data definition: makes
// the new layout set as the editor does and every page with its objects. Every key must exist in
// the store and, when given, in each of the extra stores (other data definitions the sets are
// used with). Raises EBronFout.
void Compileer(const std::string& bestand, report::TRapport& rapport,
               const std::vector<const report::TOpslagList*>& andereOpslagen = {});

// The source of the layout set loaded on the surface (in UTF-8): every page shown in turn, each
// object written with the fields in which it differs from what compiling its statement alone
// gives.
std::string Bron(report::TRapport& rapport);

}  // namespace lysbron
