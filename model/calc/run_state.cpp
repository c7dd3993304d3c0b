/*
 * Lets calculation steps see whether to go on, report progress and divide without passing on
 * infinity or NaN. A failed division returns 0 and, when there is a window, sets its error flag,
 * so RunStopped then gives true.
 */
#include "model/calc/run_state.h"

#include <cmath>
#include <limits>

#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenset.h"
#include "model/calc/rekenvenster.h"

namespace dzm {

bool RunStopped() {
  const TFrmRekenVenster* v = Dzm_g::RekenVenster.get();
  return v && (v->Afgebroken || v->FoutOpgetreden);
}

void ProgressLine(const std::string& regel) { Voortgangsmelding(regel); }

void ProgressStep(TRosevlees& onderneming) {
  const int delen = onderneming.AantalDelen();
  // A step only runs for a selected part, so there is at least one.
  if (delen > 0) onderneming.VoortgangPct += 100.0f / static_cast<float>(delen);
  if (TFrmRekenVenster* v = Dzm_g::RekenVenster.get()) {
    // The unrounded total stays in the object, so rounding errors do not add up: three parts give
    // about 33.3, 66.7 and 100.
    v->ZetVoortgang(static_cast<int>(rtl::Round(onderneming.VoortgangPct)));
    v->VerwerkBerichten();
  }
}

float Quotient(double Teller, double Noemer, std::string_view Context) {
  if (Noemer == 0) {
    // 0/0 quietly gives 0; 5/0 is reported.
    if (Teller == 0) return 0;
    Foutmelding("Deling door nul in " + std::string(Context));
    return 0;
  }
  const double q = Teller / Noemer;
  // Checked before the cast, since a double such as 1e39 does not fit in a float.
  if (!std::isfinite(q) || std::fabs(q) > std::numeric_limits<float>::max()) {
    Foutmelding("Ongeldige uitkomst in " + std::string(Context));
    return 0;
  }
  return static_cast<float>(q);
}

}  // namespace dzm
