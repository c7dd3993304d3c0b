// The farm economics: the cost settings of the budget and the yearly figures of the farm worked
// out from them and from the calf group: the costs not allocated to the calves, the balance, the
// result and the labour income. Its calculation step only reports progress; the figures are
// worked out when the output asks for them.
#pragma once

#include <array>
#include <string>

#include "model/calc/model_object.h"
#include "model/calc/model_records.h"

namespace dzm {

class TGroepRose;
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

  // Health and general costs per fattening day.
  float KostenGezondheid() const;
  float KostenAlgemeen() const;

  // The queries below are per year for the farm. Kinds are decided by their first letter (by
  // the first two for NietToegKosten kinds beginning with A); an unknown kind gives an error line
  // and 0.
  float Kostenhuisvesting(const std::string& Gebouw, const std::string& Soort) const;
  float Kostengrond(const std::string& Soort) const;
  float kostenarbeid(const std::string& Soort) const;
  float KostenMest() const;
  float AlgemeneKosten() const;  // general costs not allocated to the calves
  float Rentekosten(bool MetGebouwenGrond) const;
  float Saldo(bool ZonderRenteMest) const;
  float NietToegKosten(const std::string& Soort) const;
  float Resultaat() const;
  float Arbeidsinkomen() const;

  // The labour inputs by name.
  float UrenPerAje() const { return Arbeid[1]; }  // hours per labour-year unit
  float AjeOndernemer() const { return Arbeid[2]; }
  float AjeVast() const { return Arbeid[3]; }
  float UrenLos() const { return Arbeid[4]; }
  float UrenPartner() const { return Arbeid[6]; }
  float UrenGezin() const { return Arbeid[7]; }
  float UrenOverig() const { return Arbeid[8]; }
  float TariefOndernemer() const { return Arbeid[10]; }  // per hour
  float TariefVast() const { return Arbeid[11]; }
  float TariefLos() const { return Arbeid[12]; }
  float KostenPartner() const { return Arbeid[13]; }  // per year
  float KostenGezin() const { return Arbeid[14]; }
  float KostenOverig() const { return Arbeid[15]; }

  float RenteGebouwen = 0;  // interest % on buildings and land
  float RenteDieren = 0;    // interest % on the animal and feed capital
  RecKosten Kosten;
  // Per building STAL, GRPH, VOER: investment per place, depreciation %, maintenance %.
  std::array<float, 9> Huisvesting{};
  std::array<float, 16> Arbeid{};  // labour inputs
  float VoerVoorraad = 0;          // capital in feed stock per calf present
  float GrondWaarde = 0;           // land value per calf present
  std::string SoortKalf;

 private:
  // The enterprise that owns it (an owner never changes), looked up once.
  TRosevlees* Rosevlees() const;
  mutable TRosevlees* rosevlees_ = nullptr;
  // The calf group of SoortKalf; none: the lookup's error line and nullptr.
  const TGroepRose* Groep() const;
  float PerDay(const std::string& unit, float amount) const;
  float OneBuilding(int first, const std::string& Soort) const;
};

}  // namespace dzm
