// The model root of one calculation set, with the fields the calculation run reads: the set's
// name and description, whether its output set and its model are kept, and which parts of the
// program the enterprise calculates. The farm calculation itself hangs below it.
#pragma once

#include <memory>
#include <string>

namespace dzm {

// The rosé veal enterprise.
class TRosevlees {
 public:
  bool DeelEconomie = false;
  bool DeelVoeding = false;
  bool DeelHuisvesting = false;
  bool DeelArbeid = false;
  std::string SoortKalf;  // "NUKA" or "STARTER"
};

class TBedrijf {
 public:
  TBedrijf();
  ~TBedrijf();
  TBedrijf(const TBedrijf&) = delete;
  TBedrijf& operator=(const TBedrijf&) = delete;

  void Init(std::string naam, std::string omschrijving, bool bewaren);
  // Calculates the model; every calculation part first tests the run's cancel and error flags.
  void Bereken();

  std::string Naam;
  std::string Omschrijving;
  bool Bewaren = false;
  bool ModelBewaren = false;
  std::string Valuta;
  std::string TypeBedrijf;
  std::unique_ptr<TRosevlees> Onderneming;
};

}  // namespace dzm
