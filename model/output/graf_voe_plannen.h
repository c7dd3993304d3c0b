// The figures of the feeding charts: per output set its 350 simulated days, the length of the
// fattening and the dry-matter contents; and the axis ranges of the six chart kinds.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dzm::grafvoe {

inline constexpr int AantalDagen = 350;

class TDag {
 public:
  int LFT = 0;
  std::string FASE;
  int Soort = 0;  // phase kind: 1 rearing, 2 growing, 3 finishing; 0 before any phase
  float GEW = 0;
  float GR = 0;
  float OPNDS = 0;
  float OPNMP = 0;
  float OPNKV = 0;
  float OPNPR = 0;
  float OPNVEVI = 0;
  float VCVEVI = 0;
  float VCVEVICUM = 0;
};

class TPlan {
 public:
  std::string Naam;
  // Whether the set holds the feeding part; without it the plan has its name only.
  bool Voeding = false;
  std::array<TDag, AantalDagen> Dagen{};
  int MestDuur = 0;  // fattening length in days
  int EindLeeftijd = 0;
  // Dry matter per kg: 0 milk powder, 1 concentrate in rearing, 2 in growing, 3 in finishing.
  std::array<float, 4> DsGehalte{};
};

// Chart kinds 1..6.
struct TSoortGrafiek {
  const char* Naam;     // the name in the kind list
  double Stap;          // left-axis step
  int KleineStreepjes;  // minor ticks
  std::vector<const char*> Legenda;
};
const TSoortGrafiek& SoortGrafiek(int soort);  // soort 1..6
// The kind whose name is exactly the text, or 0.
int SoortVanNaam(const std::string& naam);

// The value a chart of the kind draws for a day (kind 3: the whole dry-matter intake).
float Waarde(const TDag& dag, int soort);

// One plan per set path, in list order. A set without the feeding part gives a plan with its
// name only. Raises when a set cannot be read, when it is not whole (as the report choice tests
// it before a rewrite), or, in a set with the feeding part, when a table is missing or too short
// or a cell is no number; the message names the set and says why.
std::vector<std::unique_ptr<TPlan>> LeesPlannen(const std::vector<std::string>& sets);

struct TAsBereik {
  double Minimum = 0;
  double Maximum = 0;
};
// Left axis of a kind over all days of all plans (days without data count as 0).
TAsBereik LinkerAs(const std::vector<std::unique_ptr<TPlan>>& plannen, int soort);
// Bottom axis over the ages of all days of all plans, never beyond 400 days.
TAsBereik OnderAs(const std::vector<std::unique_ptr<TPlan>>& plannen);

// Colour of a legend item as the class library's colour value (blue, green, red from the high
// byte down).
int SerieKleur(int n);

}  // namespace dzm::grafvoe
