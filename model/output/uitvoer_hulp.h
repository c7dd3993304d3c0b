// What the economics and the feeding output share.
#pragma once

#include <string>

#include "base/rtl/errors.h"
#include "model/calc/bedrijf.h"
#include "model/calc/groep.h"

namespace dzm {

// The calf group of the farm's calf type. The lookup gives its own error line when the group is
// missing; the output cannot go on without it.
inline TGroepRose& UitvoerGroep(const TBedrijf& Bedrijf) {
  const TRosevlees& r = *Bedrijf.Onderneming;
  auto* groep = dynamic_cast<TGroepRose*>(r.Dierdeel->ZoekGroep(r.SoortKalf));
  if (!groep) throw rtl::Exception("Invalid class typecast");
  return *groep;
}

inline const char* const kMelkpoeder = "MELKPOEDER";

}  // namespace dzm
