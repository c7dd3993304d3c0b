/*
 * Builds the model tree of one set and runs it. The root makes the enterprise and the enterprise
 * makes its three parts, all in their constructors; the Init methods only store settings.
 * TBedrijf::Bereken passes control to TRosevlees::Bereken, which calls the selected parts. Lookups
 * hand out borrowed pointers and give nullptr after an error line, so a caller has to test the
 * result.
 */
#include "model/calc/bedrijf.h"

#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/identificatie.h"
#include "model/calc/rekenset.h"
#include "model/calc/run_state.h"
#include "model/calc/voeding.h"
#include "model/calc/voer.h"

namespace dzm {

// --- TDieren

TDieren::TDieren(TRosevlees* owner) : TModelObject(owner) {}

TDieren::~TDieren() = default;

void TDieren::Init(float kalfprijs, float slachtpremie, float spreidingGewicht,
                   float spreidingVlees) {
  Kalfprijs = kalfprijs;
  Slachtpremie = slachtpremie;
  SpreidingGewicht = spreidingGewicht;
  SpreidingVlees = spreidingVlees;
}

TGroep* TDieren::ZoekGroep(const std::string& Naam) const {
  for (const auto& g : Groepen)
    if (g->Naam == Naam) return g.get();
  Foutmelding("Onbekende Groep in Groep :" + Naam);
  return nullptr;
}

// Index 0 is refused before the subtraction, since Groepen[0 - 1] would read far outside the
// vector. With 3 groups, 1 to 3 reach elements 0 to 2.
TGroep* TDieren::Groep(uint8_t Index) const {
  if (Index >= 1 && Index <= Groepen.size()) return Groepen[Index - 1].get();
  Foutmelding("Onbekende index in Groep :" + rtl::IntToStr(Index));
  return nullptr;
}

// --- TRosevlees

TRosevlees::TRosevlees(TBedrijf* owner)
    : TModelObject(owner),
      Dierdeel(std::make_unique<TDieren>(this)),
      Economiedeel(std::make_unique<TEconomie>(this)),
      Voedingdeel(std::make_unique<TVoeding>(this)) {}

// The explicit resets free feeding and economics while the animals still exist, whatever order the
// members are declared in.
TRosevlees::~TRosevlees() {
  Voedingdeel.reset();
  Economiedeel.reset();
  Dierdeel.reset();
}

// Has to run before TEconomie::Init, which copies SoortKalf from here, and before
// TGroepRose::Init, whose key figures read the part flags and AantalPlaatsen.
void TRosevlees::Init(bool deelEconomie, bool deelVoeding, bool deelHuisvesting, bool deelArbeid,
                      std::string soortKalf, float aantalPlaatsen, uint8_t /*ongebruikt*/,
                      float mestProductie, float plaatsingsRuimte, float kostenPlaatsing,
                      float kostenAfvoer) {
  DeelEconomie = deelEconomie;
  DeelVoeding = deelVoeding;
  DeelHuisvesting = deelHuisvesting;
  DeelArbeid = deelArbeid;
  SoortKalf = std::move(soortKalf);
  AantalPlaatsen = aantalPlaatsen;
  MestProductie = mestProductie;
  PlaatsingsRuimte = plaatsingsRuimte;
  KostenPlaatsing = kostenPlaatsing;
  KostenAfvoer = kostenAfvoer;
}

int TRosevlees::AantalDelen() const {
  return int{DeelEconomie} + int{DeelVoeding} + int{DeelHuisvesting} + int{DeelArbeid};
}

void TRosevlees::Bereken() {
  if (DeelVoeding) Voedingdeel->Bereken();
  if (DeelEconomie) Economiedeel->Bereken();
  ProgressLine("");
}

// --- TBedrijf

TBedrijf::TBedrijf() : TModelObject(nullptr), Onderneming(std::make_unique<TRosevlees>(this)) {}

TBedrijf::~TBedrijf() {
  Onderneming.reset();
  VoerLijst.clear();
}

void TBedrijf::Init(std::string naam, std::string omschrijving, bool bewaren) {
  Naam = std::move(naam);
  Omschrijving = std::move(omschrijving);
  Bewaren = bewaren;
}

// Each feed has its own allocation, so the returned reference stays valid when the vector grows.
// TGroepRose::Init copies the pointers present at that moment; make the feeds first.
TVoer& TBedrijf::NieuwVoer() {
  VoerLijst.push_back(std::make_unique<TVoer>(this));
  return *VoerLijst.back();
}

TVoer* TBedrijf::ZoekVoer(const std::string& naam) const {
  for (const auto& v : VoerLijst)
    if (v->Naam == naam) return v.get();
  Foutmelding("Onbekende voersoort in Voeders :" + naam);
  return nullptr;
}

TVoer* TBedrijf::Voer(int Index) const {
  if (Index >= 1 && Index <= AantalVoeders()) return VoerLijst[Index - 1].get();
  Foutmelding("Onbekende index in Voer :" + rtl::IntToStr(Index));
  return nullptr;
}

// A run that is already stopped writes just the first blank line. Only rtl::Exception becomes
// error lines here; other exceptions go on to the caller.
void TBedrijf::Bereken() {
  ProgressLine("");
  try {
    if (!RunStopped()) {
      ProgressLine("- Stalwaak Davuzorezidu");
      ProgressLine("");
      Onderneming->Bereken();
    }
  } catch (const rtl::Exception& e) {
    Foutmelding("Fout bij doorrekenen van " + Identificatie(idProgNaam));
    Foutmelding(e.Message());
  }
}

}  // namespace dzm
