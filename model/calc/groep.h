// The calf group: TGroep with its references to the farm's feeds and the budget figures every
// group has, and the rosé veal group TGroepRose that the job reader makes for the calf types
// "NUKA" and "STARTER". Money figures are per calf delivered (one round) unless said otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/calc/model_object.h"
#include "model/calc/model_records.h"

namespace dzm {

class TDieren;
class TEconomie;
class TRosevlees;
class TVoer;

class TGroep : public TModelObject {
 public:
  explicit TGroep(TDieren* owner);
  std::string ClassName() const override { return "TGroep"; }

  void Init(std::string naam, float aantal);
  void VoegVoerToe(TVoer* voer);
  // The first feed of the group whose key name is exactly Naam; none: error line and nullptr.
  TVoer* ZoekVoer(const std::string& naam) const;
  // The feed at the 1-based Index; out of range: error line and nullptr.
  TVoer* Voer(uint8_t Index) const;
  int AantalVoeders() const { return static_cast<int>(VoerLijst.size()); }

  // Average number of animals present.
  virtual float AantalAanwezig() const { return Aantal; }
  // Puts the yearly amount of every feed of the ration into the feeds.
  virtual void BerekenVoerhoeveelheden() = 0;
  // Kinds are decided by their first letter; an unknown kind gives an error line and 0.
  virtual float Opbrengst(const std::string& Soort) const = 0;
  virtual float ToegKosten(const std::string& Soort) const = 0;
  virtual float KostenVoer(const std::string& Soort) const = 0;
  virtual float RenteDierkapitaal() const = 0;
  virtual float KostenMest() const = 0;
  virtual float AfgeleverdPerAanwezig() const = 0;
  virtual float AfgeleverdPerPlaats() const = 0;

  // Revenues less allocated costs per calf delivered; ZonderRenteMest also takes off the
  // interest on the animal capital and the manure costs; PerAfgeleverd and PerAanwezig together
  // make it the balance per year.
  float Saldo(bool ZonderRenteMest, bool PerAfgeleverd, bool PerAanwezig) const;
  float RentePerAanwezig() const;
  // Revenues less the calf and the feed.
  float SaldoVoerKalf() const;

  std::vector<TVoer*> VoerLijst;  // the farm's feeds, not owned
  std::string Naam;               // the calf type
  float Aantal = 0;
};

// What the feeding simulation hands to the group when it has run.
struct FeedingResults {
  float EindGewicht = 0;    // live weight on the last fattening day
  float EindKarkas = 0;     // carcass weight on that day
  float EindRendement = 0;  // dressing percentage
  int32_t OpfokDagen = 0;
  int32_t MestDagen = 0;
  int32_t DagenFase1 = 0;
  int32_t DagenFase2 = 0;
  // Realised shares over the whole period: concentrates 1..3, raw materials 1..5, products 1..5.
  std::array<float, 13> AandelenTotaal{};
  float DsVerbruikTotaal = 0;     // DS used over the whole period, milk powder included
  float DsVerbruikMelkOpfok = 0;  // milk-powder DS used in the rearing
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

  // Key figures from the entered values, when the economics or the feeding is calculated.
  void BerekenKengetallen();
  // Completes whichever of end weight, growth and period length was not entered.
  void BerekenGewichtGroei();
  // Splits the dry-feed DS over concentrates, raw materials and products.
  void BerekenDsVerdeling();
  void BerekenVoerhoeveelheden() override;
  // Replaces the entered figures by the simulated ones.
  void NeemVoedingOver(const FeedingResults& voeding);

  // Asked for every simulated day: compared as a view, which the compiler does in place.
  bool IsNuka() const { return std::string_view(Naam) == "NUKA"; }

  // Numbers.
  float Bezetting() const;  // occupancy of the places
  float AantalAanwezig() const override;
  float RondesPerJaar() const;
  float AfgeleverdPerPlaats() const override;
  float AfgeleverdPerAanwezig() const override;
  float AantalAfgeleverd() const;  // per year

  // Manure.
  float MestPerRonde() const;
  float MestPerJaar() const;
  float PercentagePlaatsing() const;
  float PercentageAfvoer() const;
  float KostenMest() const override;

  // Revenues and costs per calf delivered.
  float Opbrengst(const std::string& Soort) const override;
  float OpbrengstVlees() const;
  float Vleesprijs() const;
  float Basisprijs() const;
  float ToegKosten(const std::string& Soort) const override;
  float KostenKalf() const;
  float KostenUitval() const;
  float KostenVoer(const std::string& Soort) const override;

  // Capital and interest.
  float DierkapitaalPerDier() const;
  float Investering(const std::string& Soort) const;  // per calf delivered
  float RenteDierkapitaal() const override;

  // Ration: shares of a kind in a phase (0 rearing, 1 and 2 fattening, 3 whole period) and the
  // properties of a kind or of the whole dry ration.
  float AandeelKrachtvoer(int Fase) const;
  float AandeelGrondstof(int Fase) const;
  float AandeelProduct(int Fase) const;
  float KenmerkKrachtvoer(const std::string& Kenmerk, int Fase) const;
  float KenmerkGrondstoffen(const std::string& Kenmerk, int Fase) const;
  float KenmerkProducten(const std::string& Kenmerk, int Fase) const;
  float KenmerkRantsoen(const std::string& Kenmerk, int Fase) const;
  float Voederconversie() const;  // whole period

  std::string TypeInvoerGroei;   // which two of end weight, growth and period are given
  std::string SoortEindGewicht;  // "LEVEND" or "KARKAS"
  float BeginGewicht = 0;        // kg live at purchase
  float EindGewichtLevend = 0;   // kg
  float EindGewichtKarkas = 0;   // kg
  int32_t MestDuur = 0;          // days of the whole period
  int32_t OpfokDuur = 0;
  int32_t DuurFase1 = 0;
  int32_t DuurFase2 = 0;
  float GroeiPerDag = 0;  // g per day over the whole period
  float Leegstand = 0;    // empty days between rounds
  float Uitval = 0;       // mortality %
  float MelkpoederKg = 0;
  float DsMelkpoeder = 0;  // kg DS per calf
  float DsDroogvoer = 0;   // kg DS per calf
  float DsKrachtvoer = 0;
  float DsGrondstof = 0;
  float DsProduct = 0;
  float Rendement = 0;  // dressing %
  float Vleeskleur = 0;
  std::array<float, 4> Klassen{};   // grading shares, kept without effect
  std::string Uitbetalingssysteem;  // always "OPG", kept without effect
  float PrijsToeslag = 0;           // per kg carcass
  float VastePrijs = 0;             // per kg carcass
  RecRantsoen Rantsoen;

 private:
  // One kind of dry feed in the ration: its names, how many are used, its shares per phase.
  struct Kind {
    const std::string* names;
    int used;
    const float* shares;  // of the phase
    int slots;
  };
  enum class FeedKind { Concentrate, RawMaterial, Product };
  // The kind in phase Fase; shares nullptr for an unknown phase.
  Kind KindIn(FeedKind kind, int Fase) const;
  float Aandeel(FeedKind kind, int Fase) const;
  float Kenmerk(FeedKind kind, const std::string& Kenmerk, int Fase) const;
  float DsOf(FeedKind kind) const;  // the kind's DS per calf
  float FeedCosts(FeedKind kind) const;
  void SetYearlyAmounts(FeedKind kind, float delivered);

  // The enterprise and the animals that own it (an owner never changes), looked up once.
  TRosevlees& Rosevlees() const;
  TDieren& Dieren() const;
  TEconomie& Economie() const;
  mutable TRosevlees* rosevlees_ = nullptr;
  mutable TDieren* dieren_ = nullptr;
};

}  // namespace dzm
