#include "model/output/uitvoer_inhoud.h"

namespace dzm {

// The model writes no content yet: an output set holds its part headers and the empty blocks
// of its tables.
void MaakUitvoer1() {}

void MaakUitvoer2() {}

}  // namespace dzm
