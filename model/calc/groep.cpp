#include "model/calc/groep.h"

#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/rekenset.h"
#include "model/calc/typecast.h"
#include "model/calc/voer.h"

namespace dzm {

// --- TGroep

TGroep::TGroep(TDieren* owner) : TModelObject(owner) {}

void TGroep::Init(std::string naam, float aantal) {
  Naam = std::move(naam);
  Aantal = aantal;
}

void TGroep::VoegVoerToe(TVoer* voer) { VoerLijst.push_back(voer); }

TVoer* TGroep::ZoekVoer(const std::string& Naam) const {
  for (TVoer* v : VoerLijst)
    if (v->Naam == Naam) return v;
  Foutmelding("Onbekende voersoort in Voer :" + Naam);
  return nullptr;
}

TVoer* TGroep::Voer(uint8_t Index) const {
  if (Index >= 1 && Index <= VoerLijst.size()) return VoerLijst[Index - 1];
  Foutmelding("Onbekende index in Voer :" + rtl::IntToStr(Index));
  return nullptr;
}

// --- TGroepRose

void TGroepRose::Init(std::string naam, std::string typeInvoerGroei, std::string soortEindGewicht,
                      float beginGewicht, float eindGewichtLevend, float eindGewichtKarkas,
                      int32_t mestDuur, int32_t opfokDuur, int32_t duurFase1, int32_t duurFase2,
                      float groeiPerDag, float leegstand, float uitval, float melkpoederKg,
                      float dsDroogvoer, float rendement, float vleeskleur,
                      const std::array<float, 4>& klassen, std::string uitbetalingssysteem,
                      float prijsToeslag, float vastePrijs, const RecRantsoen& rantsoen) {
  TGroep::Init(std::move(naam), 0);
  TypeInvoerGroei = std::move(typeInvoerGroei);
  SoortEindGewicht = std::move(soortEindGewicht);
  BeginGewicht = beginGewicht;
  EindGewichtLevend = eindGewichtLevend;
  EindGewichtKarkas = eindGewichtKarkas;
  MestDuur = mestDuur;
  OpfokDuur = opfokDuur;
  DuurFase1 = duurFase1;
  DuurFase2 = duurFase2;
  GroeiPerDag = groeiPerDag;
  Leegstand = leegstand;
  Uitval = uitval;
  MelkpoederKg = melkpoederKg;
  DsDroogvoer = dsDroogvoer;
  Rendement = rendement;
  Vleeskleur = vleeskleur;
  Klassen = klassen;
  Uitbetalingssysteem = std::move(uitbetalingssysteem);
  PrijsToeslag = prijsToeslag;
  VastePrijs = vastePrijs;
  Rantsoen = rantsoen;
  for (const auto& voer : BedrijfTc(this)->VoerLijst) VoegVoerToe(voer.get());
  BerekenKengetallen();
}

// The key figures and the takeover of the feeding results belong to the group's budget
// calculation; until it is there the group keeps the entered values.
void TGroepRose::BerekenKengetallen() {}

void TGroepRose::NeemVoedingOver() {}

}  // namespace dzm
