#include "model/calc/economie.h"

#include "model/calc/bedrijf.h"
#include "model/calc/run_state.h"
#include "model/calc/typecast.h"

namespace dzm {

TEconomie::TEconomie(TRosevlees* owner) : TModelObject(owner) {}

void TEconomie::Init(const RecKosten& kosten, const std::array<float, 9>& huisvesting,
                     float renteGebouwen, float renteDieren, float voerVoorraad, float grondWaarde,
                     const std::array<float, 16>& arbeid) {
  Kosten = kosten;
  Huisvesting = huisvesting;
  RenteGebouwen = renteGebouwen;
  RenteDieren = renteDieren;
  VoerVoorraad = voerVoorraad;
  GrondWaarde = grondWaarde;
  Arbeid = arbeid;
  SoortKalf = RosekalverenTc(this)->SoortKalf;
}

void TEconomie::Bereken() {
  if (RunStopped()) return;
  ProgressLine("  Saldoberekening");
  ProgressStep(*RosekalverenTc(this));
}

}  // namespace dzm
