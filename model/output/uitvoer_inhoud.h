// The content of the output set, written through the run's output writer: MaakUitvoer1 after
// the job has been read (the set and the farm), MaakUitvoer2 after the calculation.
#pragma once

namespace dzm {

void MaakUitvoer1();
void MaakUitvoer2();

}  // namespace dzm
