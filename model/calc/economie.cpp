/*
 * Answers questions about the farm's yearly money by working each figure out anew from the stored
 * settings, the enterprise and the calf group. Queries that take a kind switch on its first
 * letter, and a total calls the same method again for its parts. Arbeidsinkomen stands at the top
 * of the chain: it uses Resultaat, which uses Saldo and NietToegKosten. Init needs an enterprise
 * that is already filled, because the calf type copied there is the name by which the group is
 * found.
 */
#include "model/calc/economie.h"

#include "model/calc/bedrijf.h"
#include "model/calc/groep.h"
#include "model/calc/hulpfuncties.h"
#include "model/calc/rekenset.h"
#include "model/calc/run_state.h"
#include "model/calc/typecast.h"

namespace dzm {

namespace {

// Past the end this gives '\0', which matches no case, so an empty kind ends in the error line of
// the switch.
char Letter(const std::string& s, size_t i) { return i < s.size() ? s[i] : '\0'; }

std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

TEconomie::TEconomie(TRosevlees* owner) : TModelObject(owner) {}

void TEconomie::Init(const RecKosten& kosten, const std::array<float, 9>& huisvesting,
                     float renteGebouwen, float renteDieren, float voerVoorraad, float grondWaarde,
                     const std::array<float, 16>& arbeid) {
  Kosten = kosten;
  Huisvesting = huisvesting;
  RenteGebouwen = renteGebouwen;
  RenteDieren = renteDieren;
  VoerVoorraad = voerVoorraad;
  GrondWaarde = grondWaarde;
  Arbeid = arbeid;
  // A copy: if the enterprise's calf type changes later, Groep() still searches for the old name.
  SoortKalf = Rosevlees()->SoortKalf;
}

void TEconomie::Bereken() {
  if (RunStopped()) return;
  ProgressLine("  Saldoberekening");
  ProgressStep(*Rosevlees());
}

TRosevlees* TEconomie::Rosevlees() const {
  if (!rosevlees_) rosevlees_ = RosekalverenTc(this);
  return rosevlees_;
}

// A group with the right name but another class also gives nullptr, then without an error line.
// The search is repeated at each call, and so is its error line.
const TGroepRose* TEconomie::Groep() const {
  return dynamic_cast<const TGroepRose*>(Rosevlees()->Dierdeel->ZoekGroep(SoortKalf));
}

// An amount per "ronde", in upper or lower case, is spread over the fattening days; an amount in
// another unit is taken as already per day. 30 per round over 200 days gives 0.15, which
// ToegKosten multiplies by MestDuur to 30 again.
float TEconomie::PerDay(const std::string& unit, float amount) const {
  if (AsciiLower(unit) != "ronde") return amount;
  const TGroepRose* g = Groep();
  return g ? static_cast<float>(VeiligDelen(amount, g->MestDuur)) : 0;
}

float TEconomie::KostenGezondheid() const { return PerDay(Kosten.HealthUnit, Kosten.HealthCosts); }

float TEconomie::KostenAlgemeen() const { return PerDay(Kosten.GeneralUnit, Kosten.GeneralCosts); }

// The numbers 0, 3 and 6 are the starts of the three-value blocks in Huisvesting. The total passes
// Soort on to each building, so an unknown Soort gives its error line three times.
float TEconomie::Kostenhuisvesting(const std::string& Gebouw, const std::string& Soort) const {
  switch (Letter(Gebouw, 0)) {
    case 'S':
      return OneBuilding(0, Soort);
    case 'G':
      return OneBuilding(3, Soort);
    case 'V':
      return OneBuilding(6, Soort);
    case 'T':
      return static_cast<float>(double{Kostenhuisvesting("STAL", Soort)} +
                                Kostenhuisvesting("GRPH", Soort) +
                                Kostenhuisvesting("VOER", Soort));
    default:
      Foutmelding("Economie : Onbekend soort gebouw bij rosekalveren :" + Gebouw);
      return 0;
  }
}

// With 100 places, an investment of 1000 per place and 5% depreciation, the yearly depreciation is
// 100 * 1000 * 5 / 100 = 5000.
float TEconomie::OneBuilding(int first, const std::string& Soort) const {
  const double plaatsen = Rosevlees()->AantalPlaatsen;
  const double investering = Huisvesting[first];
  switch (Letter(Soort, 0)) {
    case 'A':
      return static_cast<float>(plaatsen * investering * Huisvesting[first + 1] / 100);
    case 'O':
      return static_cast<float>(plaatsen * investering * Huisvesting[first + 2] / 100);
    case 'R':
      // Interest is charged on half the investment: at 4% the same building costs 100 * 1000 / 2 *
      // 4 / 100 = 2000.
      return static_cast<float>(plaatsen * investering / 2 * RenteGebouwen / 100);
    case 'T':
      return static_cast<float>(double{OneBuilding(first, "AFSCHRIJVING")} +
                                OneBuilding(first, "ONDERHOUD") + OneBuilding(first, "RENTE"));
    default:
      Foutmelding("Economie : Onbekend soort Kostenhuisvesting bij rosekalveren :" + Soort);
      return 0;
  }
}

float TEconomie::Kostengrond(const std::string& Soort) const {
  switch (Letter(Soort, 0)) {
    case 'R':
    case 'T': {
      // Interest is the one land cost, so R and T share this branch. GrondWaarde is per calf
      // present, hence the factor AantalAanwezig and not the number of places.
      const TGroepRose* g = Groep();
      if (!g) return 0;
      return static_cast<float>(double{GrondWaarde} * RenteGebouwen / 100 * g->AantalAanwezig());
    }
    default:
      Foutmelding("Stal : Onbekend soort Kostengrond bij rosekalveren :" + Soort);
      return 0;
  }
}

// Own and permanent labour are units times hours per unit times rate: 1.5 * 2000 * 20 = 60000.
// Casual labour is hours times rate; the other three are yearly amounts taken as entered.
float TEconomie::kostenarbeid(const std::string& Soort) const {
  switch (Letter(Soort, 0)) {
    case 'A':
      return static_cast<float>(double{AjeOndernemer()} * UrenPerAje() * TariefOndernemer());
    case 'V':
      return static_cast<float>(double{UrenPerAje()} * AjeVast() * TariefVast());
    case 'L':
      return static_cast<float>(double{UrenLos()} * TariefLos());
    case 'P':
      return KostenPartner();
    case 'G':
      return KostenGezin();
    case 'O':
      return KostenOverig();
    case 'T':
      return static_cast<float>(double{kostenarbeid("ARBEIDOND")} + kostenarbeid("VASTEARBEID") +
                                kostenarbeid("LOSSEARBEID") + kostenarbeid("PARTNER") +
                                kostenarbeid("GEZINOVERIG") + kostenarbeid("OVERIG"));
    default:
      Foutmelding("Groep : Onbekende soort arbeid bij kostenarbeid :" + Soort);
      return 0;
  }
}

float TEconomie::KostenMest() const {
  const TGroepRose* g = Groep();
  if (!g) return 0;
  // The group's figure is per calf and round; the two factors bring it to a farm year: 20 * 2 *
  // 180 = 7200.
  return static_cast<float>(double{g->KostenMest()} * g->AfgeleverdPerAanwezig() *
                            g->AantalAanwezig());
}

float TEconomie::AlgemeneKosten() const { return 0; }

float TEconomie::Rentekosten(bool MetGebouwenGrond) const {
  const TGroepRose* g = Groep();
  // Without a group the animal interest counts as 0, but the interest on buildings is still added
  // below.
  double rente = g ? double{g->AantalAanwezig()} * g->RentePerAanwezig() : 0;
  if (MetGebouwenGrond)
    rente += double{Kostenhuisvesting("TOTAAL", "RENTE")} + Kostengrond("RENTE");
  return static_cast<float>(rente);
}

float TEconomie::Saldo(bool ZonderRenteMest) const {
  const TGroepRose* g = Groep();
  return g ? g->Saldo(ZonderRenteMest, true, true) : 0;
}

// Three kinds start with A, so there the second letter decides. For the others one letter is
// enough, which is why "ONRZ" reaches maintenance.
float TEconomie::NietToegKosten(const std::string& Soort) const {
  switch (Letter(Soort, 0)) {
    case 'A':
      switch (Letter(Soort, 1)) {
        case 'F':
          return Kostenhuisvesting("TOTAAL", "AFSCHRIJVINGEN");
        case 'L':
          return AlgemeneKosten();
        case 'R':
          return kostenarbeid("TOTAAL");
        default:
          Foutmelding(" Onbekend soort NietToegKosten bij rosekalveren :" + Soort);
          return 0;
      }
    case 'M':
      return KostenMest();
    case 'O':
      return Kostenhuisvesting("TOTAAL", "ONDERHOUD");
    case 'R':
      return Rentekosten(true);
    case 'T':
      return static_cast<float>(double{NietToegKosten("ARBEID")} +
                                NietToegKosten("AFSCHRIJVINGEN") + NietToegKosten("ONRZ") +
                                NietToegKosten("ALGEMEEN") + NietToegKosten("MEST") +
                                NietToegKosten("RENTE"));
    default:
      Foutmelding("Onbekend soort NietToegKosten bij rosekalveren :" + Soort);
      return 0;
  }
}

// Saldo(false) leaves animal interest and manure in the balance because NietToegKosten("TOTAAL")
// holds both; Saldo(true) would subtract them twice.
float TEconomie::Resultaat() const {
  return static_cast<float>(double{Saldo(false)} - NietToegKosten("TOTAAL"));
}

// Adds back the farmer's own labour, which Resultaat took off within the labour total: a result of
// -10000 with 60000 own labour gives an income of 50000.
float TEconomie::Arbeidsinkomen() const {
  return static_cast<float>(double{Resultaat()} + kostenarbeid("ARBEIDOND"));
}

}  // namespace dzm
