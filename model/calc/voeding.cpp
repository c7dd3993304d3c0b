#include "model/calc/voeding.h"

#include "model/calc/bedrijf.h"
#include "model/calc/groep.h"
#include "model/calc/run_state.h"
#include "model/calc/typecast.h"

namespace dzm {

TVoeding::TVoeding(TRosevlees* owner) : TModelObject(owner) {}

void TVoeding::Init(std::string naam, TGroepRose* groep, int32_t leeftijdAankoop, int32_t melkDagen,
                    bool tweeFasen, const std::array<float, 3>& opnamePct,
                    std::string eindCriterium, float eindGewichtOpfok, float eindGewichtFase1) {
  Naam = std::move(naam);
  Groep = groep;
  LeeftijdAankoop = leeftijdAankoop;
  MelkDagen = melkDagen;
  TweeFasen = tweeFasen;
  OpnamePct = opnamePct;
  EindCriterium = std::move(eindCriterium);
  EindGewichtOpfok = eindGewichtOpfok;
  EindGewichtFase1 = eindGewichtFase1;
  OpfokDagen = groep->OpfokDuur;
  DagenFase1 = groep->DuurFase1;
  DagenFase2 = groep->DuurFase2;
  MestDagen = groep->DuurFase1 + groep->DuurFase2;
}

void TVoeding::Bereken() {
  if (RunStopped()) return;
  ProgressLine("  Voeding");
  Simuleer();
  ProgressStep(*RosekalverenTc(this));
}

// The day-by-day simulation belongs to the feeding calculation; until it is there the group
// keeps its entered values.
void TVoeding::Simuleer() {}

}  // namespace dzm
