/*
 * Turns the settings of a calf group into weights, durations, feed amounts, revenues, costs and
 * interest. TGroepRose::Init stores the input, borrows the root's feeds, settles growth, splits
 * the dry matter over the feed kinds and writes yearly amounts into the feeds. NeemVoedingOver
 * later puts feeding results in place of that input and repeats the last two steps. Other figures
 * are computed from the fields on request, so they need Init first. Amounts and feed costs rest on
 * the ration shares of phase 3.
 */
#include "model/calc/groep.h"

#include <algorithm>
#include <limits>

#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/economie.h"
#include "model/calc/hulpfuncties.h"
#include "model/calc/rekenset.h"
#include "model/calc/run_state.h"
#include "model/calc/typecast.h"
#include "model/calc/voer.h"

namespace dzm {

namespace {

char FirstLetter(const std::string& s) { return s.empty() ? '\0' : s[0]; }

float Guarded(double teller, double noemer) {
  return static_cast<float>(VeiligDelen(teller, noemer));
}

// The milk feed has to carry exactly this name, capitals included; otherwise ZoekVoer writes an
// error line and the milk is left out of the figures.
const char* const kMelkpoeder = "MELKPOEDER";

}  // namespace

// --- TGroep

TGroep::TGroep(TDieren* owner) : TModelObject(owner) {}

void TGroep::Init(std::string naam, float aantal) {
  Naam = std::move(naam);
  Aantal = aantal;
}

// The group borrows the pointer and the root stays its owner. It must not be null, because
// ZoekVoer reads the name of the entries without a test.
void TGroep::VoegVoerToe(TVoer* voer) { VoerLijst.push_back(voer); }

TVoer* TGroep::ZoekVoer(const std::string& naam) const {
  for (TVoer* v : VoerLijst)
    if (v->Naam == naam) return v;
  Foutmelding("Onbekende voersoort in Voer :" + naam);
  return nullptr;
}

TVoer* TGroep::Voer(uint8_t Index) const {
  if (Index >= 1 && Index <= VoerLijst.size()) return VoerLijst[Index - 1];
  Foutmelding("Onbekende index in Voer :" + rtl::IntToStr(Index));
  return nullptr;
}

// Starts from the balance per delivered calf and scales it by each factor asked for. With 100 per
// delivered calf, 2 deliveries per calf present and 180 present, the first factor gives 200 and
// both give 36000.
float TGroep::Saldo(bool ZonderRenteMest, bool PerAfgeleverd, bool PerAanwezig) const {
  double saldo = double{Opbrengst("TOTAAL")} - ToegKosten("TOTAAL");
  // When the flag is set, interest and manure are taken off here. With false the caller still has
  // to account for them, as TEconomie::Resultaat does.
  if (ZonderRenteMest) saldo -= double{RenteDierkapitaal()} + KostenMest();
  if (PerAfgeleverd) saldo *= AfgeleverdPerAanwezig();
  if (PerAanwezig) saldo *= AantalAanwezig();
  return static_cast<float>(saldo);
}

// RenteDierkapitaal is per delivered calf, so the deliveries per calf present make it a yearly
// amount for one calf present.
float TGroep::RentePerAanwezig() const { return RenteDierkapitaal() * AfgeleverdPerAanwezig(); }

// Only calf and feed are subtracted; health, general costs and losses stay in this balance.
float TGroep::SaldoVoerKalf() const {
  return static_cast<float>(double{Opbrengst("TOTAAL")} - ToegKosten("KALF") - ToegKosten("VOER"));
}

// --- TGroepRose: filling and key figures

void TGroepRose::Init(std::string naam, std::string typeInvoerGroei, std::string soortEindGewicht,
                      float beginGewicht, float eindGewichtLevend, float eindGewichtKarkas,
                      int32_t mestDuur, int32_t opfokDuur, int32_t duurFase1, int32_t duurFase2,
                      float groeiPerDag, float leegstand, float uitval, float melkpoederKg,
                      float dsDroogvoer, float rendement, float vleeskleur,
                      const std::array<float, 4>& klassen, std::string uitbetalingssysteem,
                      float prijsToeslag, float vastePrijs, const RecRantsoen& rantsoen) {
  TGroep::Init(std::move(naam), 0);
  TypeInvoerGroei = std::move(typeInvoerGroei);
  SoortEindGewicht = std::move(soortEindGewicht);
  BeginGewicht = beginGewicht;
  EindGewichtLevend = eindGewichtLevend;
  EindGewichtKarkas = eindGewichtKarkas;
  MestDuur = mestDuur;
  OpfokDuur = opfokDuur;
  DuurFase1 = duurFase1;
  DuurFase2 = duurFase2;
  GroeiPerDag = groeiPerDag;
  Leegstand = leegstand;
  Uitval = uitval;
  MelkpoederKg = melkpoederKg;
  DsDroogvoer = dsDroogvoer;
  Rendement = rendement;
  Vleeskleur = vleeskleur;
  Klassen = klassen;
  Uitbetalingssysteem = std::move(uitbetalingssysteem);
  PrijsToeslag = prijsToeslag;
  VastePrijs = vastePrijs;
  Rantsoen = rantsoen;
  // The feeds must be in the list before BerekenKengetallen, which looks them up by name. The list
  // is not emptied first, so a second Init would enter them twice.
  for (const auto& voer : BedrijfTc(this)->VoerLijst) VoegVoerToe(voer.get());
  BerekenKengetallen();
}

// The order matters: the first step settles MestDuur and the weights, the second the dry matter
// per kind, and the third needs both for the yearly amounts.
void TGroepRose::BerekenKengetallen() {
  const TRosevlees& r = Rosevlees();
  if (!r.DeelEconomie && !r.DeelVoeding) return;
  BerekenGewichtGroei();
  BerekenDsVerdeling();
  BerekenVoerhoeveelheden();
}

// First derives live or carcass weight from the other, then fills in whichever of growth, duration
// and end weight the input type leaves open.
void TGroepRose::BerekenGewichtGroei() {
  if (SoortEindGewicht == "KARKAS") {
    // A carcass of 180 at a Rendement of 60 gives a live weight of 180 / 0.60 = 300.
    EindGewichtLevend = Guarded(EindGewichtKarkas, Rendement / 100.0);
  } else if (SoortEindGewicht == "LEVEND") {
    EindGewichtKarkas = static_cast<float>(Rendement / 100.0 * EindGewichtLevend);
  } else if (!SoortEindGewicht.empty()) {
    // An empty kind does not get here: it keeps both weights as entered, without an error line.
    Foutmelding("Onbekende soort eindgewicht: " + SoortEindGewicht);
  }

  const double groei = double{EindGewichtLevend} - BeginGewicht;
  if (TypeInvoerGroei == "GEWICHT_GROEI" || TypeInvoerGroei == "GEWICHT") {
    // With a growth of practically zero the entered MestDuur stays as it is.
    if (GroeiPerDag > 0.00001) {
      // The factor 1000 sets growth in grams against weight in kilograms: from 50 to 300 at 1250 a
      // day takes 250 / 1250 * 1000 = 200 days.
      const double dagen = groei / GroeiPerDag * 1000;
      // A growth per day near zero would give a length no day count can hold.
      if (dagen < std::numeric_limits<int32_t>::min() ||
          dagen > std::numeric_limits<int32_t>::max())
        Foutmelding("Ongeldige uitkomst in BerekenGewichtGroei");
      else
        MestDuur = static_cast<int32_t>(rtl::Round(dagen));
    }
  } else if (TypeInvoerGroei == "GEWICHT_MESTDUUR") {
    GroeiPerDag = static_cast<float>(VeiligDelen(groei, MestDuur) * 1000);
  } else if (TypeInvoerGroei == "GROEI_MESTDUUR" || TypeInvoerGroei == "MESTDUUR") {
    // The same sum the other way round: 200 days at 1250 on top of 50 gives 300.
    EindGewichtLevend =
        static_cast<float>(static_cast<double>(MestDuur) * GroeiPerDag / 1000 + BeginGewicht);
    // The carcass weight has to follow the new live weight, so it replaces what the first step
    // used or derived.
    EindGewichtKarkas = static_cast<float>(Rendement / 100.0 * EindGewichtLevend);
  } else {
    Foutmelding("Onbekende soort TypeInvoerGroei: " + TypeInvoerGroei);
  }
}

// Splits DsDroogvoer by the phase 3 shares: 800 with shares of 30, 60 and 10 gives 240, 480 and
// 80. Milk powder is no part of DsDroogvoer and gets its own dry matter, only for a group where
// IsNuka() holds.
void TGroepRose::BerekenDsVerdeling() {
  if (IsNuka()) {
    if (const TVoer* melk = ZoekVoer(kMelkpoeder)) DsMelkpoeder = melk->DsGehalte() * MelkpoederKg;
  }
  DsKrachtvoer = static_cast<float>(AandeelKrachtvoer(3) * double{DsDroogvoer} / 100);
  DsGrondstof = static_cast<float>(AandeelGrondstof(3) * double{DsDroogvoer} / 100);
  DsProduct = static_cast<float>(AandeelProduct(3) * double{DsDroogvoer} / 100);
}

void TGroepRose::BerekenVoerhoeveelheden() {
  const TRosevlees& r = Rosevlees();
  // Tested here as well as in BerekenKengetallen, because NeemVoedingOver calls this method
  // directly.
  if (!r.DeelEconomie && !r.DeelVoeding) return;
  const float afgeleverd = AfgeleverdPerAanwezig() * AantalAanwezig();
  if (IsNuka()) {
    if (TVoer* melk = ZoekVoer(kMelkpoeder)) melk->ZetHoeveelheid(afgeleverd * MelkpoederKg);
  }
  SetYearlyAmounts(FeedKind::Concentrate, afgeleverd);
  SetYearlyAmounts(FeedKind::RawMaterial, afgeleverd);
  SetYearlyAmounts(FeedKind::Product, afgeleverd);
}

// Divides the dry matter of a kind over its feeds and turns it into product. Take 240 dry matter
// and shares 10 and 20: the first feed gets 240 * 10 / 30 = 80, which at a DsGehalte of 0.8 is 100
// product per calf, or 36000 for 360 delivered calves.
void TGroepRose::SetYearlyAmounts(FeedKind kind, float delivered) {
  const Kind k = KindIn(kind, 3);
  // This total covers all slots while the loop stops at k.used, so the amounts add up to the
  // kind's dry matter only when the shares stand in used slots.
  const double total = Aandeel(kind, 3);
  for (int i = 0; i < k.used; ++i) {
    TVoer* voer = ZoekVoer(k.names[i]);
    // The part of a feed that is not found is dropped, not spread over the others.
    if (!voer) continue;
    const double ds = VeiligDelen(double{DsOf(kind)} * k.shares[i], total);
    voer->ZetHoeveelheid(static_cast<float>(delivered * VeiligDelen(ds, voer->DsGehalte())));
  }
}

void TGroepRose::NeemVoedingOver(const FeedingResults& voeding) {
  EindGewichtLevend = voeding.EindGewicht;
  EindGewichtKarkas = voeding.EindKarkas;
  Rendement = voeding.EindRendement;
  OpfokDuur = voeding.OpfokDagen;
  DuurFase1 = voeding.DagenFase1;
  DuurFase2 = voeding.DagenFase2;
  // For a group where IsNuka() holds the rearing days count in the duration: 60 + 180 = 240.
  // Otherwise only the fattening days do.
  MestDuur = IsNuka() ? voeding.OpfokDagen + voeding.MestDagen : voeding.MestDagen;
  // Needs the new end weight and the new MestDuur, so it follows both assignments.
  GroeiPerDag =
      Quotient((double{EindGewichtLevend} - BeginGewicht) * 1000, MestDuur, "NeemVoedingOver");
  // The totals arrive as one row: positions 0 to 2 are concentrates, 3 to 7 raw materials and the
  // rest products. A change in the slot counts of RecRantsoen has to be followed here.
  const auto& a = voeding.AandelenTotaal;
  const int fase3 = RecRantsoen::PhaseSlot(3);
  std::copy(a.begin(), a.begin() + 3, Rantsoen.ConcentrateShares[fase3].begin());
  std::copy(a.begin() + 3, a.begin() + 8, Rantsoen.RawMaterialShares[fase3].begin());
  std::copy(a.begin() + 8, a.end(), Rantsoen.ProductShares[fase3].begin());
  // Takes the milk of the rearing period off the total, leaving the dry feed that the phase 3
  // shares divide.
  DsDroogvoer = voeding.DsVerbruikTotaal - voeding.DsVerbruikMelkOpfok;
  // BerekenKengetallen is not used here: its growth step would work out weight, growth or duration
  // again from the input type, over the values just taken over.
  BerekenDsVerdeling();
  BerekenVoerhoeveelheden();
}

// --- Numbers

float TGroepRose::Bezetting() const {
  // Calves that are lost count for half the round. With Uitval 4, 200 days and 10 days empty: 0.98
  // * 200 / 210 = 0.933 calf present per place.
  return Guarded((1 - Uitval * 0.5 / 100) * MestDuur, static_cast<double>(MestDuur) + Leegstand);
}

float TGroepRose::AantalAanwezig() const { return Bezetting() * Rosevlees().AantalPlaatsen; }

float TGroepRose::RondesPerJaar() const {
  // 200 days plus 10 empty days give 365 / 210 = 1.74 rounds a year.
  return Guarded(365, static_cast<double>(MestDuur) + Leegstand);
}

float TGroepRose::AfgeleverdPerPlaats() const {
  return static_cast<float>(RondesPerJaar() * (1 - Uitval / 100.0));
}

float TGroepRose::AfgeleverdPerAanwezig() const {
  // Deliveries per place over calves present per place: 1.669 / 0.933 = 1.79 a year. The empty
  // days are in both figures and cancel out.
  return Guarded(AfgeleverdPerPlaats(), Bezetting());
}

float TGroepRose::AantalAfgeleverd() const { return AfgeleverdPerAanwezig() * AantalAanwezig(); }

// --- Manure

float TGroepRose::MestPerRonde() const {
  return static_cast<float>(Rosevlees().MestProductie / 365.0 * MestDuur);
}

float TGroepRose::MestPerJaar() const { return Rosevlees().MestProductie * AantalAanwezig(); }

float TGroepRose::PercentagePlaatsing() const {
  const float pct =
      Quotient(double{Rosevlees().PlaatsingsRuimte} * 100, MestPerJaar(), "PercentagePlaatsing");
  // Room beyond the manure produced counts as 100%, which keeps PercentageAfvoer from going below
  // 0. Room for 450 against 900 produced gives 50.
  return std::min(100.0f, pct);
}

float TGroepRose::PercentageAfvoer() const { return 100 - PercentagePlaatsing(); }

// Costs for one calf over one round. With 3 units of manure, half placed at 2 and half disposed of
// at 10, this is 3 + 15 = 18.
float TGroepRose::KostenMest() const {
  const TRosevlees& r = Rosevlees();
  const double perRonde = MestPerRonde();
  return static_cast<float>(PercentagePlaatsing() * perRonde / 100 * r.KostenPlaatsing +
                            PercentageAfvoer() * perRonde / 100 * r.KostenAfvoer);
}

// --- Revenues and allocated costs

float TGroepRose::Opbrengst(const std::string& Soort) const {
  // Amounts are per delivered calf; the total is the meat revenue plus the slaughter premium.
  switch (FirstLetter(Soort)) {
    case 'R':
      return OpbrengstVlees();
    case 'S':
      return Dieren().Slachtpremie;
    case 'T':
      return Opbrengst("ROSEVLEES") + Opbrengst("SLACHTPREMIE");
    default:
      Foutmelding("Groep : Onbekend soort opbrengst bij rosekalveren :" + Soort);
      return 0;
  }
}

float TGroepRose::OpbrengstVlees() const { return Vleesprijs() * EindGewichtKarkas; }

float TGroepRose::Vleesprijs() const { return Basisprijs() + PrijsToeslag; }

float TGroepRose::Basisprijs() const { return VastePrijs; }

// Costs per delivered calf. Health and general costs come per day and are multiplied by MestDuur;
// OVERIG joins these two with the losses, and TOTAAL adds calf and feed to that.
float TGroepRose::ToegKosten(const std::string& Soort) const {
  switch (FirstLetter(Soort)) {
    case 'A':
      return Economie().KostenAlgemeen() * MestDuur;
    case 'G':
      return Economie().KostenGezondheid() * MestDuur;
    case 'K':
      return KostenKalf();
    case 'U':
      return KostenUitval();
    case 'V':
      return KostenVoer("TOTAAL");
    case 'O':
      return static_cast<float>(double{ToegKosten("GEZONDHEID")} + ToegKosten("ALGEMEEN") +
                                ToegKosten("UITVAL"));
    case 'T':
      return static_cast<float>(double{ToegKosten("KALF")} + ToegKosten("VOER") +
                                ToegKosten("OVERIG"));
    default:
      Foutmelding("Groep : Onbekend soort ToegKosten bij rosekalveren :" + Soort);
      return 0;
  }
}

float TGroepRose::KostenKalf() const { return Dieren().Kalfprijs; }

float TGroepRose::KostenUitval() const {
  // The loss percentage is taken over the animal capital per delivered calf: 4% of 300 is 12.
  return static_cast<float>(Investering("DIER") * double{Uitval} / 100);
}

float TGroepRose::KostenVoer(const std::string& Soort) const {
  switch (FirstLetter(Soort)) {
    case 'M': {
      // Returns before the lookup, so a group without milk gets no error line for a missing milk
      // feed.
      if (!IsNuka()) return 0;
      const TVoer* melk = ZoekVoer(kMelkpoeder);
      if (!melk) return 0;
      // Dividing by 1 - CONS / 100 charges more than is eaten: at CONS 10, 90 dry matter costs as
      // much as 100.
      return Quotient(double{melk->DsPrijs()} * DsMelkpoeder, 1 - melk->CONS / 100.0, "KostenVoer");
    }
    case 'K':
      return FeedCosts(FeedKind::Concentrate);
    case 'G':
      return FeedCosts(FeedKind::RawMaterial);
    case 'P':
      return FeedCosts(FeedKind::Product);
    case 'T':
      return static_cast<float>(double{KostenVoer("MELK")} + KostenVoer("KV") + KostenVoer("GR") +
                                KostenVoer("PR"));
    default:
      Foutmelding("Groep : Onbekend soort kosten voer :" + Soort);
      return 0;
  }
}

// Uses the same division over the feeds as SetYearlyAmounts, but per calf and in money: 80 dry
// matter at a DsPrijs of 0.25 and CONS 10 costs 20 / 0.9 = 22.22.
float TGroepRose::FeedCosts(FeedKind kind) const {
  const Kind k = KindIn(kind, 3);
  const double total = Aandeel(kind, 3);
  double kosten = 0;
  for (int i = 0; i < k.used; ++i) {
    const TVoer* voer = ZoekVoer(k.names[i]);
    if (!voer) continue;
    const double ds = Quotient(double{DsOf(kind)} * k.shares[i], total, "KostenVoer");
    kosten += Quotient(voer->DsPrijs() * ds, 1 - voer->CONS / 100.0, "KostenVoer");
  }
  return static_cast<float>(kosten);
}

// --- Capital and interest

float TGroepRose::DierkapitaalPerDier() const {
  // Running costs build up during the round and count for half, the calf for its full price: 430 *
  // 0.5 + 300 = 515. The costs are named one by one because OVERIG includes the losses, which ask
  // for this capital again and would recurse without end.
  return static_cast<float>(
      (double{ToegKosten("VOER")} + ToegKosten("GEZONDHEID") + ToegKosten("ALGEMEEN")) * 0.5 +
      KostenKalf());
}

// Capital per calf present is shared by the calves delivered from it in a year: 600 with 2
// deliveries is 300 per delivered calf.
float TGroepRose::Investering(const std::string& Soort) const {
  switch (FirstLetter(Soort)) {
    case 'D':
      return Quotient(DierkapitaalPerDier(), AfgeleverdPerAanwezig(), "Investering");
    case 'V':
      return Quotient(Economie().VoerVoorraad, AfgeleverdPerAanwezig(), "Investering");
    case 'T':
      return Investering("DIER") + Investering("VOER");
    default:
      Foutmelding("Groep : Onbekend soort investering:" + Soort);
      return 0;
  }
}

// Interest for one delivered calf: 5% over 300 animal and 20 feed capital is 16.
float TGroepRose::RenteDierkapitaal() const {
  return static_cast<float>(double{Economie().RenteDieren} * Investering("TOTAAL") / 100);
}

// --- Ration

TGroepRose::Kind TGroepRose::KindIn(FeedKind kind, int Fase) const {
  // A negative slot marks an unknown phase. The shares pointer is then null and the names stay
  // usable, so callers that accept any phase test shares first. The pointers lead into Rantsoen
  // and are not copies.
  const int slot = RecRantsoen::PhaseSlot(Fase);
  const RecRantsoen& r = Rantsoen;
  // A count beyond the slots of the record cannot name more feeds than it holds.
  auto used = [](int32_t count, int slots) { return std::clamp<int32_t>(count, 0, slots); };
  switch (kind) {
    case FeedKind::Concentrate:
      return {r.ConcentrateNames.data(), used(r.ConcentrateCount, RecRantsoen::kConcentrates),
              slot < 0 ? nullptr : r.ConcentrateShares[slot].data(), RecRantsoen::kConcentrates};
    case FeedKind::RawMaterial:
      return {r.RawMaterialNames.data(), used(r.RawMaterialCount, RecRantsoen::kRawMaterials),
              slot < 0 ? nullptr : r.RawMaterialShares[slot].data(), RecRantsoen::kRawMaterials};
    case FeedKind::Product:
    default:
      return {r.ProductNames.data(), used(r.ProductCount, RecRantsoen::kProducts),
              slot < 0 ? nullptr : r.ProductShares[slot].data(), RecRantsoen::kProducts};
  }
}

namespace {

// The index is a FeedKind cast to int and is not checked, so the order of the texts here and in
// the next two functions must follow the values of that type.
const char* PhaseError(int kind) {
  static const char* const texts[] = {"Onbekende fase in krachtvoer",
                                      "Onbekende fase in grondstoffen",
                                      "Onbekende fase in product"};
  return texts[kind];
}

const char* QueryName(int kind) {
  static const char* const names[] = {"KenmerkKrachtvoer", "KenmerkGrondstoffen",
                                      "KenmerkProducten"};
  return names[kind];
}

const char* PropertyError(int kind) {
  static const char* const texts[] = {"Groep : Onbekend soort kenmerk in krachtvoer:",
                                      "Groep : Onbekend soort kenmerk in grondstoffen:",
                                      "Groep : Onbekend soort kenmerk in producten:"};
  return texts[kind];
}

// The properties a feed answers by name (TVoer::Kenmerk).
bool IsFeedProperty(const std::string& naam) {
  // Names must match exactly. A property added to TVoer::Kenmerk also has to be added here, or it
  // is refused before a feed is asked.
  static const char* const names[] = {"DS", "VEVI", "DVE",  "OEB",   "RE",     "ZETM",
                                      "CA", "P",    "CONS", "PRHKG", "PRVEVI", "PRDS"};
  for (const char* n : names)
    if (naam == n) return true;
  return false;
}

}  // namespace

float TGroepRose::Aandeel(FeedKind kind, int Fase) const {
  const Kind k = KindIn(kind, Fase);
  if (!k.shares) {
    // An unknown phase gives the error line once for each slot of the kind, not once per call.
    for (int i = 0; i < k.slots; ++i) Foutmelding(PhaseError(static_cast<int>(kind)));
    return 0;
  }
  double sum = 0;
  for (int i = 0; i < k.slots; ++i) sum += k.shares[i];
  return static_cast<float>(sum);
}

float TGroepRose::AandeelKrachtvoer(int Fase) const { return Aandeel(FeedKind::Concentrate, Fase); }

float TGroepRose::AandeelGrondstof(int Fase) const { return Aandeel(FeedKind::RawMaterial, Fase); }

float TGroepRose::AandeelProduct(int Fase) const { return Aandeel(FeedKind::Product, Fase); }

float TGroepRose::DsOf(FeedKind kind) const {
  switch (kind) {
    case FeedKind::Concentrate:
      return DsKrachtvoer;
    case FeedKind::RawMaterial:
      return DsGrondstof;
    case FeedKind::Product:
    default:
      return DsProduct;
  }
}

// Weighted mean of a feed property within one kind. Shares 10 and 20 become weights 1/3 and 2/3,
// so VEVI values of 900 and 1200 give 1100.
float TGroepRose::Kenmerk(FeedKind kind, const std::string& Kenmerk, int Fase) const {
  const Kind k = KindIn(kind, Fase);
  if (!k.shares) {
    Foutmelding(PhaseError(static_cast<int>(kind)));
    return 0;
  }
  if (!IsFeedProperty(Kenmerk)) {
    Foutmelding(PropertyError(static_cast<int>(kind)) + Kenmerk);
    return 0;
  }
  // Must be at least as long as the largest slot count, because the loops below run to k.slots.
  std::array<double, 5> weight{};
  for (int i = 0; i < k.slots; ++i) {
    weight[i] = k.shares[i];
    // DS is averaged over the product: DS shares become product shares first.
    if (Kenmerk == "DS" && !k.names[i].empty() && weight[i] > 0) {
      // Equal shares at DsGehalte 0.5 and 1 weigh 2 to 1 as product. A feed that is not found gets
      // weight 0, so the loop below skips it and its error line is not repeated.
      const TVoer* voer = ZoekVoer(k.names[i]);
      weight[i] =
          voer ? Quotient(weight[i], voer->DsGehalte(), QueryName(static_cast<int>(kind))) : 0;
    }
  }
  double sum = 0;
  for (int i = 0; i < k.slots; ++i) sum += weight[i];
  for (int i = 0; i < k.slots; ++i) weight[i] = VeiligDelen(weight[i], sum);

  double result = 0;
  for (int i = 0; i < k.used; ++i) {
    if (k.names[i].empty() || weight[i] <= 0) continue;
    const TVoer* voer = ZoekVoer(k.names[i]);
    // For a property other than DS the weight of a missing feed is still in the sum, so the mean
    // comes out lower.
    if (!voer) continue;
    result += double{voer->Kenmerk(Kenmerk).value_or(0)} * weight[i];
  }
  return static_cast<float>(result);
}

float TGroepRose::KenmerkKrachtvoer(const std::string& Kenmerk, int Fase) const {
  // The parameter hides the method of the same name, so the call needs this->.
  return this->Kenmerk(FeedKind::Concentrate, Kenmerk, Fase);
}

float TGroepRose::KenmerkGrondstoffen(const std::string& Kenmerk, int Fase) const {
  return this->Kenmerk(FeedKind::RawMaterial, Kenmerk, Fase);
}

float TGroepRose::KenmerkProducten(const std::string& Kenmerk, int Fase) const {
  return this->Kenmerk(FeedKind::Product, Kenmerk, Fase);
}

// Combines the three kinds by their shares in percent: 30, 60 and 10 with VEVI 1000, 900 and 1100
// give 300 + 540 + 110 = 950.
float TGroepRose::KenmerkRantsoen(const std::string& Kenmerk, int Fase) const {
  const double k = AandeelKrachtvoer(Fase);
  const double g = AandeelGrondstof(Fase);
  const double p = AandeelProduct(Fase);
  if (Kenmerk == "DS") {
    // DS cannot be averaged over dry matter shares; each share is first turned into product.
    // Shares of 50 at DS 400 and 50 at DS 800 give 100 / (0.125 + 0.0625) = 533, not 600.
    const double noemer = VeiligDelen(k, KenmerkKrachtvoer("DS", Fase)) +
                          VeiligDelen(g, KenmerkGrondstoffen("DS", Fase)) +
                          VeiligDelen(p, KenmerkProducten("DS", Fase));
    // A phase without any dry feed has no DS content: nothing over nothing.
    return Quotient(k + g + p == 0 ? 0 : 100, noemer, "KenmerkRantsoen");
  }
  return static_cast<float>((k * KenmerkKrachtvoer(Kenmerk, Fase) +
                             g * KenmerkGrondstoffen(Kenmerk, Fase) +
                             p * KenmerkProducten(Kenmerk, Fase)) /
                            100);
}

float TGroepRose::Voederconversie() const {
  // DsDroogvoer leaves milk out, so milk is added separately below. 950 VEVI over 800 dry matter
  // is 760 thousand; over a growth of 250 that gives 3.04.
  double vevi = double{KenmerkRantsoen("VEVI", 3)} * DsDroogvoer / 1000;
  if (IsNuka()) {
    if (const TVoer* melk = ZoekVoer(kMelkpoeder)) vevi += double{melk->VEVI} * DsMelkpoeder / 1000;
  }
  return Guarded(vevi, double{EindGewichtLevend} - BeginGewicht);
}

// --- The model around the group

TRosevlees& TGroepRose::Rosevlees() const {
  // Looked up through the owners at first use, then kept. The result is dereferenced, so a group
  // has to be made under an enterprise.
  if (!rosevlees_) rosevlees_ = RosekalverenTc(this);
  return *rosevlees_;
}

TDieren& TGroepRose::Dieren() const {
  if (!dieren_) dieren_ = DierenTc(this);
  return *dieren_;
}

// The enterprise frees its economics before its animals, so this must not be used while a group is
// being destroyed.
TEconomie& TGroepRose::Economie() const { return *Rosevlees().Economiedeel; }

}  // namespace dzm
