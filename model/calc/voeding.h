// The feeding of the calf group: the day-by-day simulation of rearing and fattening and the
// queries on its days.
//
// Young calves ("NUKA") are first reared on milk replacer and dry feed, then every calf type is
// fattened until its end weight or for a given number of days. Each simulated day keeps one
// RecDag; the calf group and the output read the period through the queries below.
//
// Numbers are worked out in double precision and stored as singles where the fields are singles,
// so that every day starts from the rounded values of the day before.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/calc/model_object.h"

namespace dzm {

class TGroepRose;
class TRosevlees;
class TVoer;

// One simulated day.
struct RecDag {
  int32_t Dag = 0;       // day within the rearing or the fattening, from 1; 0: not simulated
  uint8_t Fase = 0;      // 0 rearing, 1 fattening phase 1, 2 fattening phase 2
  int32_t Leeftijd = 0;  // age in days
  float DsTotaal = 0;    // dry feed, kg DS per day: concentrates + raw materials + products
  float DsMelk = 0;      // milk-powder DS, kg per day (rearing only)
  // Index 0 holds the kind's total, 1.. one feed each.
  std::array<float, 4> DsKrachtvoer{};
  std::array<float, 6> DsGrondstof{};
  std::array<float, 6> DsProduct{};
  float Vevi = 0;      // VEVI eaten on the day
  float VeviCum = 0;   // VEVI eaten from the first day of the rearing or fattening up to this day
  float GewBegin = 0;  // kg at the start of the day
  float GewEind = 0;   // kg at the end of the day
  float GroeiDag = 0;  // GewEind - GewBegin
};

class TVoeding : public TModelObject {
 public:
  static constexpr int kDagenOpfok = 120;
  static constexpr int kDagenMest = 500;
  // The ages and day counts a job may give the feeding (age at purchase, milk days, rearing and
  // phase lengths): 0 up to twice the fattening it simulates. Longer periods end in the
  // simulation's own error lines, and no sum of these values comes near the integer limits.
  static constexpr int32_t kMaxDagen = 2 * kDagenMest;

  explicit TVoeding(TRosevlees* owner);
  std::string ClassName() const override { return "TVoeding"; }

  // Stores the answers and takes the period lengths from the group.
  void Init(std::string naam, TGroepRose* groep, int32_t leeftijdAankoop, int32_t melkDagen,
            bool tweeFasen, const std::array<float, 3>& opnamePct, std::string eindCriterium,
            float eindGewichtOpfok, float eindGewichtFase1);
  // The feeding step of the run: the days, the shares over the whole period, and the group
  // takes the results over.
  void Bereken();

  // While one lives, the sums over the days are kept once worked out: for the output, which
  // asks for the same sums many times and changes no day.
  class TVasteDagen {
   public:
    explicit TVasteDagen(const TVoeding& voeding);
    ~TVasteDagen();
    TVasteDagen(const TVasteDagen&) = delete;
    TVasteDagen& operator=(const TVasteDagen&) = delete;

   private:
    const TVoeding& voeding_;
    bool eigen_;  // the outermost one, which ends the keeping
  };

  // Steps of the calculation.
  void BepaalFasen();
  // The rearing (NUKA) and the fattening; false when the days could not be simulated (the error
  // line is given).
  bool BerekenDagen();
  bool BerekenOpfok();
  void BerekenMesterij();
  void BerekenAandelen();

  // Growth curve of a calf that got p kg milk powder, in kg at the age in days. p must exceed
  // 29 kg; otherwise an error line and 0.
  float GewichtOpLeeftijd(float p, int leeftijd) const;
  // Weight the intake capacity starts from.
  float StartGewicht() const;
  // Intake capacity in kg DS per day at the age, for a ration with DS in kg DS per kg product,
  // VEVI per kg DS and P in g per kg DS.
  float OpnameCapaciteit(int leeftijd, float ds, float vevi, float p) const;
  int LeeftijdEindMelk() const;
  // Week of the rearing schedule for rearing day s: 1 to 16.
  static int WeekNummer(int s);

  // Rearing helpers.
  float GewichtOpDag(int leeftijd) const;
  float DsOpnameOpDag(int leeftijd, float ds, float vevi, float p) const;
  // Milk-powder DS in kg on rearing day s; DsMelkProduct is the whole rearing's milk powder in
  // kg product and DsGehalte the powder's DS content.
  float MelkpoederOpDag(int s, float dsMelkProduct, float dsGehalte) const;

  // Fattening helpers.
  int LeeftijdOpDag(int p) const;
  // Phase 1 or 2, with that phase's ration.
  float DsOpnameMesterij(int leeftijd, int fase, float ds, float vevi, float p) const;
  float GewichtUitVevi(float veviCum) const;
  static float Karkasgewicht(float gewEind);

  // Queries. Soort: "M" milk powder, "K" concentrate, "G" raw material, "P" product, "T" all;
  // Index 0: every feed of the kind; Fase: 0 rearing, 1 and 2 fattening, 3 whole period.
  void ControleerBerekend() const;
  float DsOpname(char Soort, int Index, int Fase) const;
  float DsVerbruik(char Soort, int Index, int Fase) const;
  float DsAankoop(char Soort, int Index, int Fase) const;
  float KostenAankoop(char Soort, int Index, int Fase) const;
  // The day of that age; none: error line, Dag left as it was, false.
  bool ZoekDag(int Leeftijd, RecDag& Dag) const;
  int BeginFase(int Fase) const;
  int EindFase(int Fase) const;
  float GewichtBegin(int Fase) const;
  float GewichtEind(int Fase) const;
  float TotaleDsOpname(int Fase) const;
  float VeviOpname(int Fase) const;
  float Voederconversie(int Fase) const;
  float PrijsPerKgDs(int Fase) const;
  float VoerkostenPerDag(int Fase) const;
  float VoerkostenPerKgGroei(int Fase) const;

  std::string Naam;
  bool Berekend = false;
  TGroepRose* Groep = nullptr;  // not owned
  std::string TeBerekenen;      // "MESTDUUR" (run to the end weight) or "GEWICHT" (given days)
  std::array<RecDag, kDagenOpfok> DagenOpfok{};  // rearing days 1..120
  std::array<RecDag, kDagenMest> DagenMest{};    // fattening days 1..500
  // Shares in % of the dry-feed DS of the whole period: concentrates 1..3, raw materials 1..5,
  // products 1..5.
  std::array<float, 13> AandelenTotaal{};
  std::array<float, 3> OpnamePct{};  // rearing, fattening phase 1, fattening phase 2
  int32_t MelkDagen = 0;
  int32_t LeeftijdAankoop = 0;
  int32_t EersteDagOpfok = 0;
  float GewichtAankoop = 0;
  int32_t EersteDagMest = 0;
  float StartGewichtMest = 0;
  int32_t OpfokDagen = 0;
  int32_t MestDagen = 0;
  int32_t DagenFase1 = 0;
  int32_t DagenFase2 = 0;
  float EindGewicht = 0;
  float EindKarkas = 0;
  float EindRendement = 0;
  bool TweeFasen = false;
  std::string EindCriterium;  // "WEKEN" or "KG"
  float EindGewichtOpfok = 0;
  float EindGewichtFase1 = 0;

 private:
  bool Nuka() const;
  bool VoerSchema() const;
  // Sum over the stored days of one feed or kind; refused pairs give 0 without a line.
  double SomDagen(char Soort, int Index, int Fase) const;
  // The feed behind kind and index of the ration; nullptr for an index beyond the ration's
  // feeds of that kind (without a line) or an unknown feed (with the group's line).
  TVoer* RantsoenVoer(char Soort, int Index) const;
  int AantalInRantsoen(char Soort) const;
  // One feed's use, purchase or costs, or the total over the ration.
  float PerVoer(char Soort, int Index, int Fase, int wat) const;
  float Kenmerk(const std::string& kenmerk, int fase) const;
  // Why a phase has no growth, for the line of a division by it: the phase, and the answers
  // that left its ration without energy.
  std::string ZonderGroei(int Fase) const;

  // OpnameCapaciteit for the days of one simulation: the terms that do not change from day to
  // day (the weight term, and the ration terms while the ration stays the same) are worked out
  // once, with the same arithmetic.
  class TCapaciteit {
   public:
    explicit TCapaciteit(const TVoeding& voeding) : v_(voeding) {}
    float operator()(int leeftijd, float ds, float vevi, float p);

   private:
    const TVoeding& v_;
    std::optional<float> e_;  // the weight term, once it is needed and comes without an error
    bool rantsoen_ = false;
    float vevi_ = 0, p_ = 0, f1_ = 0, f2_ = 0;
  };
  float DsOpnameOpDag(TCapaciteit& capaciteit, int leeftijd, float ds, float vevi,
                      float p) const;
  float DsOpnameMesterij(TCapaciteit& capaciteit, int leeftijd, int fase, float ds, float vevi,
                         float p) const;

  // The first simulated day of each age in a run of days, at age - basis; -1 for none.
  struct TDagIndex {
    bool bruikbaar = false;  // false: ages too far apart for an index
    int basis = 0;
    std::vector<int> eerste;
  };
  static TDagIndex MaakDagIndex(const RecDag* dagen, size_t aantal);

  // What is kept while a TVasteDagen lives: the sums by kind, index and phase, and the indexes
  // of the days by age.
  struct TVast {
    std::map<std::tuple<char, int, int>, double> sommen;
    std::optional<TDagIndex> opfok, mest;
  };
  mutable std::optional<TVast> vast_;
};

}  // namespace dzm
