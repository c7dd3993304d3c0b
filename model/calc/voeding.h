// The feeding of the calf group: the day-by-day simulation of rearing and fattening and the
// queries on its days.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/calc/model_object.h"

namespace dzm {

class TGroepRose;
class TRosevlees;

class TVoeding : public TModelObject {
 public:
  explicit TVoeding(TRosevlees* owner);
  std::string ClassName() const override { return "TVoeding"; }

  // Stores the answers and takes the period lengths from the group.
  void Init(std::string naam, TGroepRose* groep, int32_t leeftijdAankoop, int32_t melkDagen,
            bool tweeFasen, const std::array<float, 3>& opnamePct, std::string eindCriterium,
            float eindGewichtOpfok, float eindGewichtFase1);
  // The feeding step of the run.
  void Bereken();

  std::string Naam;
  bool Berekend = false;
  TGroepRose* Groep = nullptr;       // not owned
  std::array<float, 3> OpnamePct{};  // rearing, fattening phase 1, fattening phase 2
  int32_t MelkDagen = 0;
  int32_t LeeftijdAankoop = 0;
  int32_t OpfokDagen = 0;
  int32_t MestDagen = 0;
  int32_t DagenFase1 = 0;
  int32_t DagenFase2 = 0;
  bool TweeFasen = false;
  std::string EindCriterium;  // "WEKEN" or "KG"
  float EindGewichtOpfok = 0;
  float EindGewichtFase1 = 0;

 private:
  // The simulation: phases, days, shares; the group then takes the results over.
  void Simuleer();
};

}  // namespace dzm
