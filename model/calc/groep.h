// The calf group: TGroep with its references to the farm's feeds, and the rosé veal group
// TGroepRose that the job reader makes for the calf types "NUKA" and "STARTER".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/calc/model_object.h"
#include "model/calc/model_records.h"

namespace dzm {

class TDieren;
class TVoer;

class TGroep : public TModelObject {
 public:
  explicit TGroep(TDieren* owner);
  std::string ClassName() const override { return "TGroep"; }

  void Init(std::string naam, float aantal);
  void VoegVoerToe(TVoer* voer);
  // The first feed of the group whose key name is exactly Naam; none: error line and nullptr.
  TVoer* ZoekVoer(const std::string& Naam) const;
  // The feed at the 1-based Index; out of range: error line and nullptr.
  TVoer* Voer(uint8_t Index) const;
  int AantalVoeders() const { return static_cast<int>(VoerLijst.size()); }

  virtual float AantalAanwezig() const { return Aantal; }

  std::vector<TVoer*> VoerLijst;  // the farm's feeds, not owned
  std::string Naam;               // the calf type
  float Aantal = 0;
};

class TGroepRose : public TGroep {
 public:
  using TGroep::TGroep;
  std::string ClassName() const override { return "TGroepRose"; }

  // Stores the group's answers, takes every feed of the farm in the farm's order and works out
  // the key figures from the entered values.
  void Init(std::string naam, std::string typeInvoerGroei, std::string soortEindGewicht,
            float beginGewicht, float eindGewichtLevend, float eindGewichtKarkas, int32_t mestDuur,
            int32_t opfokDuur, int32_t duurFase1, int32_t duurFase2, float groeiPerDag,
            float leegstand, float uitval, float melkpoederKg, float dsDroogvoer, float rendement,
            float vleeskleur, const std::array<float, 4>& klassen, std::string uitbetalingssysteem,
            float prijsToeslag, float vastePrijs, const RecRantsoen& rantsoen);

  // Key figures from the entered values.
  void BerekenKengetallen();
  // Takes over the results of the feeding simulation.
  void NeemVoedingOver();

  std::string TypeInvoerGroei;
  std::string SoortEindGewicht;
  float BeginGewicht = 0;
  float EindGewichtLevend = 0;
  float EindGewichtKarkas = 0;
  int32_t MestDuur = 0;
  int32_t OpfokDuur = 0;
  int32_t DuurFase1 = 0;
  int32_t DuurFase2 = 0;
  float GroeiPerDag = 0;
  float Leegstand = 0;
  float Uitval = 0;
  float MelkpoederKg = 0;
  float DsMelkpoeder = 0;
  float DsDroogvoer = 0;
  float DsKrachtvoer = 0;
  float DsGrondstof = 0;
  float DsProduct = 0;
  float Rendement = 0;
  float Vleeskleur = 0;
  std::array<float, 4> Klassen{};   // grading shares, kept without effect
  std::string Uitbetalingssysteem;  // always "OPG", kept without effect
  float PrijsToeslag = 0;
  float VastePrijs = 0;
  RecRantsoen Rantsoen;
};

}  // namespace dzm
