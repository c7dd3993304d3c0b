/*
 * Fills the run's output writer in two steps: first the set and farm data, later the economics and
 * feeding tables. Both steps work on the shared objects in Dzm_g and do nothing while the ones
 * they test for are absent. An exception from the content becomes two error lines, and values
 * written before it are not taken back here. Functions set with ZetUitvoerStappen replace a whole
 * step, its checks included.
 */
#include "model/output/uitvoer_inhoud.h"

#include <exception>
#include <optional>
#include <utility>

#include "base/rtl/casefold.h"
#include "base/rtl/datetime.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/identificatie.h"
#include "model/calc/rekenset.h"
#include "model/calc/run_state.h"
#include "model/calc/voeding.h"
#include "model/job/leesjob.h"
#include "model/output/uitvoer_ravlon.h"

namespace dzm {

namespace {

// Whether the output may be written at all: a run that went wrong or was cancelled keeps no
// output set, nor does a set that is not to be kept.
bool MagSchrijven() {
  return !RunStopped() && Dzm_g::Bedrijf && Dzm_g::Bedrijf->Bewaren && Dzm_g::Uitvoer;
}

// Step 1 or 2 maps to element 0 or 1; other numbers fall outside the array. An empty function
// means the step is not replaced.
TUitvoerStap& VervangStap(int stap) {
  static TUitvoerStap stappen[2];
  return stappen[stap - 1];
}

void MeldUitvoerFout(const char* stap, const std::string& melding) {
  Foutmelding("Fout bij uitvoer maken van " + Identificatie(idProgNaam) + stap);
  Foutmelding(melding);
}

}  // namespace

std::string SoortNaam(const std::string& Code) {
  const std::string hoofd = rtl::casefold::UpperCase(Code);
  if (hoofd == "NUKA") return "Nuka";
  if (hoofd == "STARTER") return "Starter";
  if (hoofd == "BIO") return "Biologisch";
  if (hoofd == "GANG") return "Gangbaar";
  // Must come before naam[0] is touched. Other codes are rebuilt letter by letter: "vLEES" gives
  // "Vlees".
  if (Code.empty()) return "";
  std::string naam = Code;
  naam[0] = rtl::casefold::Upper(naam[0]);
  for (size_t i = 1; i < naam.size(); ++i) naam[i] = rtl::casefold::Lower(naam[i]);
  return naam;
}

void SchrijfAlgemeen(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf) {
  Uitvoer.VulVar("DATUM", rtl::FormatDateTime("dd-mm-yy", rtl::Date()));
  Uitvoer.VulVar("VERSIE", Identificatie(idVolledig));
  Uitvoer.VulVar("NAAMINV", Bedrijf.Naam);
  // The report choice later gives this one the set's plan number.
  Uitvoer.VulVar("NAAMSET", Bedrijf.Naam);
  Uitvoer.VulVar("OMSCHR", Bedrijf.Omschrijving);
  Uitvoer.VulVar("VALUTA", Bedrijf.Valuta);
}

void SchrijfBedrijf(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf, const TLeesjob& Job) {
  Uitvoer.VulVar("RTYPEBEDRIJF", SoortNaam(Bedrijf.TypeBedrijf));
  Uitvoer.VulVar("RSRTBEDRIJF", SoortNaam(Bedrijf.Onderneming->SoortKalf));
  const std::string& regio = Job.Regio;
  // The size is tested before the characters are read, as the answer may be empty. A code that
  // fits none of the three branches leaves REGIO unwritten.
  if (regio.size() >= 2 && regio[0] == 'N' && regio[1] == 'L')
    Uitvoer.VulVar("REGIO", "Nederland");
  else if (regio.size() >= 2 && regio[0] == 'N' && regio[1] == 'W')
    Uitvoer.VulVar("REGIO", "Noord- en West-Nederland");
  else if (!regio.empty() && regio[0] == 'Z')
    Uitvoer.VulVar("REGIO", "Zuid Nederland");
  Uitvoer.VulVar("NROSEPLAATS", Job.AantalPlaatsen);
}

void ZetUitvoerStappen(TUitvoerStap Stap1, TUitvoerStap Stap2) {
  VervangStap(1) = std::move(Stap1);
  VervangStap(2) = std::move(Stap2);
}

void MaakUitvoer1() {
  // Stands before the checks and outside the try, so a replacement also runs without a farm and
  // its exceptions reach the caller.
  if (VervangStap(1)) return VervangStap(1)();
  // Leesjob is tested here and not in MagSchrijven, because only this step reads the job.
  if (!MagSchrijven() || !Dzm_g::Leesjob) return;
  try {
    SchrijfAlgemeen(*Dzm_g::Uitvoer, *Dzm_g::Bedrijf);
    SchrijfBedrijf(*Dzm_g::Uitvoer, *Dzm_g::Bedrijf, *Dzm_g::Leesjob);
  } catch (const std::exception& e) {
    MeldUitvoerFout(" (1)", e.what());
  }
}

void MaakUitvoer2() {
  if (VervangStap(2)) return VervangStap(2)();
  if (!MagSchrijven()) return;
  try {
    Voortgangsmelding("  Uitvoertabellen maken");
    // Lives until both writers are done and is also destroyed when one throws; it stays empty when
    // there is no Voedingdeel.
    std::optional<TVoeding::TVasteDagen> vast;
    if (const TVoeding* v = Dzm_g::Bedrijf->Onderneming->Voedingdeel.get()) vast.emplace(*v);
    SchrijfEconomie(*Dzm_g::Uitvoer, *Dzm_g::Bedrijf);
    SchrijfVoeding(*Dzm_g::Uitvoer, *Dzm_g::Bedrijf);
  } catch (const std::exception& e) {
    MeldUitvoerFout(" (2)", e.what());
  }
}

}  // namespace dzm
