// The farm economics: the cost settings of the budget. Its calculation step only reports
// progress; the figures are worked out when the output asks for them.
#pragma once

#include <array>
#include <string>

#include "model/calc/model_object.h"
#include "model/calc/model_records.h"

namespace dzm {

class TRosevlees;

class TEconomie : public TModelObject {
 public:
  explicit TEconomie(TRosevlees* owner);
  std::string ClassName() const override { return "TEconomie"; }

  // Stores the settings and takes the calf type from the enterprise.
  void Init(const RecKosten& kosten, const std::array<float, 9>& huisvesting, float renteGebouwen,
            float renteDieren, float voerVoorraad, float grondWaarde,
            const std::array<float, 16>& arbeid);
  void Bereken();

  float RenteGebouwen = 0;  // interest % on buildings and land
  float RenteDieren = 0;    // interest % on the animal and feed capital
  RecKosten Kosten;
  // Per building STAL, GRPH, VOER: investment per place, depreciation %, maintenance %.
  std::array<float, 9> Huisvesting{};
  std::array<float, 16> Arbeid{};  // labour inputs
  float VoerVoorraad = 0;          // capital in feed stock per calf present
  float GrondWaarde = 0;           // land value per calf present
  std::string SoortKalf;
};

}  // namespace dzm
