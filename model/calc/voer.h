// One feed of the set: its contents per kg DS, its price in the unit entered and the yearly
// amount the calf group needs.
#pragma once

#include <optional>
#include <string>

#include "model/calc/model_object.h"
#include "model/calc/model_records.h"

namespace dzm {

class TBedrijf;

class TVoer : public TModelObject {
 public:
  explicit TVoer(TBedrijf* owner);
  std::string ClassName() const override { return "TVoer"; }

  // Takes the feed from its job record; contents given per kg product are turned into contents
  // per kg DS. An unknown content unit gives an error line.
  void Init(const RecVoedermiddel& rec);

  void ZetHoeveelheid(float hoeveelheid) { Hoeveelheid = hoeveelheid; }
  float DsGehalte() const { return DS; }  // kg DS per kg product

  // Prices from the price and its unit; an unknown unit gives an error line and 0.
  float DsPrijs() const;    // per kg DS
  float VeviPrijs() const;  // per 1000 VEVI
  float KgPrijs() const;    // per kg product
  float HkgPrijs() const;   // per 100 kg product

  // A property asked by name: DS, VEVI, DVE, OEB, RE, ZETM, CA, P, CONS, PRHKG, PRVEVI, PRDS.
  // Nothing for another name (the asker gives its own error line).
  std::optional<float> Kenmerk(const std::string& naam) const;

  std::string Naam;            // key name
  std::string Omschrijving;    // description shown
  std::string EenheidGehalte;  // content unit as entered
  float Omrekenfactor = 0;     // entered contents x this = contents per kg DS
  std::string EenheidPrijs;    // price unit as entered
  float DS = 0;                // kg DS per kg product
  float VEVI = 0;              // contents per kg DS
  float DVE = 0;
  float OEB = 0;
  float RE = 0;
  float ZETM = 0;
  float CA = 0;
  float P = 0;
  float CONS = 0;         // storage loss in %, as entered
  float Prijs = 0;        // in EenheidPrijs
  float Hoeveelheid = 0;  // kg product per year, set by the calf group
  std::string Slot;       // its question in the set ("5.1"); empty when the job gave none

  // The end of a division error line that names the answer of the set that was 0
  // (": VOEKWAL 5.1.1.2 (VEVI) is 0"); empty for a feed of a job without its questions.
  enum Veld { kDs, kVevi };
  std::string NulIn(Veld veld) const;

 private:
  enum class Price { DS, VEVI, KG };
  float PriceIn(Price soort) const;
};

}  // namespace dzm
