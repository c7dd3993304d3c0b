// The farm model of one calculation set: the root TBedrijf with its feeds, the rosé veal
// enterprise TRosevlees with its three parts, and the animal part TDieren with its calf groups.
//
// Ownership follows the tree: the root owns the enterprise and the feeds, the enterprise owns
// the animals, the economics and the feeding, the animals own the groups. A group refers to the
// root's feeds without owning them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/calc/model_object.h"

namespace dzm {

class TBedrijf;
class TDieren;
class TEconomie;
class TGroep;
class TRosevlees;
class TVoeding;
class TVoer;

// The animal part: the calf groups and the prices per calf.
class TDieren : public TModelObject {
 public:
  explicit TDieren(TRosevlees* owner);
  ~TDieren() override;
  std::string ClassName() const override { return "TDieren"; }

  void Init(float kalfprijs, float slachtpremie, float spreidingGewicht, float spreidingVlees);

  // Makes a group of class G owned by the animals and appends it to Groepen.
  template <class G>
  G& NieuweGroep() {
    auto groep = std::make_unique<G>(this);
    G& result = *groep;
    Groepen.push_back(std::move(groep));
    return result;
  }

  // The first group named exactly Naam; none: error line and nullptr.
  TGroep* ZoekGroep(const std::string& Naam) const;
  // The group at the 1-based Index; out of range: error line and nullptr.
  TGroep* Groep(uint8_t Index) const;
  int AantalGroepen() const { return static_cast<int>(Groepen.size()); }

  std::vector<std::unique_ptr<TGroep>> Groepen;
  float Kalfprijs = 0;         // purchase price per calf
  float Slachtpremie = 0;      // slaughter premium per calf
  float SpreidingGewicht = 0;  // standard deviation of the carcass weight
  float SpreidingVlees = 0;    // standard deviation of the meat-colour score
};

// The rosé veal enterprise: which parts are calculated, the calf type and the farm's places and
// manure figures.
class TRosevlees : public TModelObject {
 public:
  explicit TRosevlees(TBedrijf* owner);
  ~TRosevlees() override;
  std::string ClassName() const override { return "TRosevlees"; }

  void Init(bool deelEconomie, bool deelVoeding, bool deelHuisvesting, bool deelArbeid,
            std::string soortKalf, float aantalPlaatsen, uint8_t ongebruikt, float mestProductie,
            float plaatsingsRuimte, float kostenPlaatsing, float kostenAfvoer);

  // Number of selected parts (the four part flags).
  int AantalDelen() const;
  // Feeding, then economics, each when selected; housing and labour only select output.
  void Bereken();

  float VoortgangPct = 0;  // progress of the run in %

  // Made in this order, freed in the reverse order.
  std::unique_ptr<TDieren> Dierdeel;
  std::unique_ptr<TEconomie> Economiedeel;
  std::unique_ptr<TVoeding> Voedingdeel;

  bool DeelEconomie = false;  // the whole program was chosen
  bool DeelVoeding = false;
  bool DeelHuisvesting = false;
  bool DeelArbeid = false;
  std::string SoortKalf;  // "NUKA" or "STARTER"
  float AantalPlaatsen = 0;
  float MestProductie = 0;     // manure per place per year
  float PlaatsingsRuimte = 0;  // room for placing manure on own land per year
  float KostenPlaatsing = 0;   // per unit of manure placed
  float KostenAfvoer = 0;      // per unit of manure disposed of
};

// The model root.
class TBedrijf : public TModelObject {
 public:
  TBedrijf();
  ~TBedrijf() override;
  std::string ClassName() const override { return "TBedrijf"; }

  void Init(std::string naam, std::string omschrijving, bool bewaren);

  // Appends a new feed owned by the root; the caller fills it with TVoer::Init.
  TVoer& NieuwVoer();
  // The first feed whose key name is exactly Naam; none: error line and nullptr.
  TVoer* ZoekVoer(const std::string& naam) const;
  // The feed at the 1-based Index; out of range: error line and nullptr.
  TVoer* Voer(int Index) const;
  int AantalVoeders() const { return static_cast<int>(VoerLijst.size()); }

  // Calculates the model; every calculation part first tests the run's cancel and error flags.
  void Bereken();

  std::string Naam;          // set name
  std::string Omschrijving;  // set description
  bool Bewaren = false;      // the output set is written and kept
  // The feeds in the order they were made; declared before the enterprise so that the
  // enterprise, whose groups refer to them, goes first.
  std::vector<std::unique_ptr<TVoer>> VoerLijst;
  std::unique_ptr<TRosevlees> Onderneming;
  bool ModelBewaren = false;  // keep the model after the run
  std::string Valuta;         // currency code
  std::string TypeBedrijf;    // "BIO" or "GANG"
};

}  // namespace dzm
