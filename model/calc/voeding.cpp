/*
 * Simulates day by day what a group eats and how it grows, and answers questions about intake,
 * purchase, cost and weight per phase. Bereken sets the starting points, runs the rearing (phase
 * 0, for a Nuka group) and the fattening (phases 1 and 2), derives the feed shares and hands the
 * results to the group. Both runs fill tables of day records, each day building on the one before.
 * The queries read those tables, so they need a finished calculation; phase 3 stands for the whole
 * period. Use, purchase and cost are derived from the summed intake in that order.
 */
#include "model/calc/voeding.h"

#include <algorithm>
#include <cmath>

#include "base/rtl/casefold.h"
#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/groep.h"
#include "model/calc/rekenset.h"
#include "model/calc/run_state.h"
#include "model/calc/typecast.h"
#include "model/calc/voer.h"

namespace dzm {

namespace {

constexpr const char* kMelkpoeder = "MELKPOEDER";
constexpr int kSchemaWeken = RecRantsoen::kScheduleWeeks;

// What PerVoer works out for a feed.
enum { kVerbruik, kAankoop, kKosten };

// Number of feeds of a kind a day record holds (index 1..n).
int AantalOpDag(char Soort) {
  switch (Soort) {
    case 'K':
      return 3;
    case 'G':
    case 'P':
      return 5;
    default:
      return 0;
  }
}

// Whether DsOpname answers for this pair.
bool PaarToegestaan(char Soort, int Index) {
  switch (Soort) {
    case 'M':
      // Milk powder is a single feed, so 0 and 1 give the same sum: SomDagen ignores the index for
      // this kind.
      return Index == 0 || Index == 1;
    case 'K':
    case 'G':
    case 'P':
      return Index >= 0 && Index <= AantalOpDag(Soort);
    case 'T':
      return Index == 0;
    default:
      return false;
  }
}

// The pairs of the use, purchase and cost queries: one feed, or "T" 0 for all.
bool VoerPaarToegestaan(char Soort, int Index) {
  // Index 0 of a kind is refused here because losses and price belong to one feed. A total over
  // feeds goes through "T", which PerVoer builds feed by feed.
  switch (Soort) {
    case 'M':
      return Index == 1;
    case 'K':
    case 'G':
    case 'P':
      return Index >= 1 && Index <= AantalOpDag(Soort);
    case 'T':
      return Index == 0;
    default:
      return false;
  }
}

// Sets a kind's total (index 0) to the sum of its feeds.
template <size_t N>
void Totaal(std::array<float, N>& ds) {
  // Starts at 1, so a total already in index 0 is not counted again; the sum is kept in double and
  // rounded to single once.
  double som = 0;
  for (size_t i = 1; i < N; ++i) som += ds[i];
  ds[0] = static_cast<float>(som);
}

// The ration's share (in %) of one feed in a phase 0..3.
float Aandeel(const RecRantsoen& r, char Soort, int Index, int fase) {
  const int slot = RecRantsoen::PhaseSlot(fase);
  if (slot < 0 || Index < 1) return 0;
  switch (Soort) {
    case 'K':
      return Index <= RecRantsoen::kConcentrates ? r.ConcentrateShares[slot][Index - 1] : 0;
    case 'G':
      return Index <= RecRantsoen::kRawMaterials ? r.RawMaterialShares[slot][Index - 1] : 0;
    case 'P':
      return Index <= RecRantsoen::kProducts ? r.ProductShares[slot][Index - 1] : 0;
    default:
      return 0;
  }
}

// Gives write access to the ration itself. Unlike Aandeel it checks nothing: the phase must have a
// slot, the index must lie within the kind's array, and a kind other than K or G lands in the
// products.
float& AandeelRef(RecRantsoen& r, char Soort, int Index, int fase) {
  const int slot = RecRantsoen::PhaseSlot(fase);
  switch (Soort) {
    case 'K':
      return r.ConcentrateShares[slot][Index - 1];
    case 'G':
      return r.RawMaterialShares[slot][Index - 1];
    default:
      return r.ProductShares[slot][Index - 1];
  }
}

// The index is not checked here; RantsoenVoer tests it against the ration's count first, which
// also keeps unknown kinds out.
const std::string& VoerNaam(const RecRantsoen& r, char Soort, int Index) {
  switch (Soort) {
    case 'K':
      return r.ConcentrateNames[Index - 1];
    case 'G':
      return r.RawMaterialNames[Index - 1];
    default:
      return r.ProductNames[Index - 1];
  }
}

// The per-feed values of a day record for a kind, as one array view.
float* DsVoer(RecDag& d, char Soort) {
  switch (Soort) {
    case 'K':
      return d.DsKrachtvoer.data();
    case 'G':
      return d.DsGrondstof.data();
    default:
      return d.DsProduct.data();
  }
}

// The order is part of the results: BerekenAandelen numbers its output by it, so K fills places
// 0-2, G 3-7 and P 8-12. The feed table in BerekenOpfok uses the same order for its rows.
constexpr char kSoorten[] = {'K', 'G', 'P'};

}  // namespace

TVoeding::TVoeding(TRosevlees* owner) : TModelObject(owner) {}

// The group is read here for its planned period lengths, so it may not be null. These lengths are
// starting values: the simulation replaces them with the lengths it finds.
void TVoeding::Init(std::string naam, TGroepRose* groep, int32_t leeftijdAankoop, int32_t melkDagen,
                    bool tweeFasen, const std::array<float, 3>& opnamePct,
                    std::string eindCriterium, float eindGewichtOpfok, float eindGewichtFase1) {
  Naam = std::move(naam);
  Groep = groep;
  LeeftijdAankoop = leeftijdAankoop;
  MelkDagen = melkDagen;
  TweeFasen = tweeFasen;
  OpnamePct = opnamePct;
  EindCriterium = std::move(eindCriterium);
  EindGewichtOpfok = eindGewichtOpfok;
  EindGewichtFase1 = eindGewichtFase1;
  OpfokDagen = groep->OpfokDuur;
  DagenFase1 = groep->DuurFase1;
  DagenFase2 = groep->DuurFase2;
  MestDagen = groep->DuurFase1 + groep->DuurFase2;
}

bool TVoeding::Nuka() const { return Groep->IsNuka(); }

bool TVoeding::VoerSchema() const {
  return rtl::casefold::Equal(Groep->Rantsoen.RearingMethod, "VOERSCHEMA");
}

// --- The calculation

void TVoeding::Bereken() {
  if (RunStopped()) return;
  ProgressLine("  Voeding");
  // Without a group the job could not be built; that was reported when it was read.
  if (Groep) {
    // The order matters: BepaalFasen sets the first days and the start weight, BerekenDagen
    // simulates from them, and BerekenAandelen sums the stored days. When the simulation refuses
    // its input, the group receives no results.
    BepaalFasen();
    if (BerekenDagen()) {
      BerekenAandelen();
      FeedingResults r;
      r.EindGewicht = EindGewicht;
      r.EindKarkas = EindKarkas;
      r.EindRendement = EindRendement;
      r.OpfokDagen = OpfokDagen;
      r.MestDagen = MestDagen;
      r.DagenFase1 = DagenFase1;
      r.DagenFase2 = DagenFase2;
      r.AandelenTotaal = AandelenTotaal;
      r.DsVerbruikTotaal = DsVerbruik('T', 0, 3);
      r.DsVerbruikMelkOpfok = DsVerbruik('M', 1, 0);
      Groep->NeemVoedingOver(r);
    }
  }
  // Also reached without a group or after a refused input, so the progress bar still gets this
  // step's part.
  ProgressStep(*RosekalverenTc(this));
}

void TVoeding::BepaalFasen() {
  if (!Nuka()) {
    // The first fattening day is the day after purchase, as the first rearing day of a young
    // calf is; the whole period and the output's day table count from that day.
    EersteDagMest = LeeftijdAankoop + 1;
    StartGewichtMest = Groep->BeginGewicht;
  } else {
    // With purchase at age 14 and a planned rearing of 70 days, rearing starts at age 15 and
    // fattening at 15 + 70 = 85. That second age is provisional: BerekenOpfok sets it again from
    // the length it really finds.
    EersteDagOpfok = LeeftijdAankoop + 1;
    GewichtAankoop = Groep->BeginGewicht;
    EersteDagMest = EersteDagOpfok + OpfokDagen;
  }
  // A given end weight leaves the duration to be found, and any other input type the weight.
  // BerekenMesterij picks its stop test by this.
  TeBerekenen = Groep->TypeInvoerGroei == "GEWICHT" ? "MESTDUUR" : "GEWICHT";
}

bool TVoeding::BerekenDagen() {
  if (Nuka()) {
    // The growth curve takes the logarithm of this amount less 29, which does not exist at 29 or
    // below. Written as a negated test, it refuses a NaN as well.
    if (!(Groep->MelkpoederKg > 29)) {
      Foutmelding("Melkpoeder per kalf moet meer dan 29 kg zijn voor de groeicurve: " +
                  rtl::FloatToStr(Groep->MelkpoederKg));
      return false;
    }
    if (!BerekenOpfok()) return false;
  }
  // Needs StartGewichtMest and EersteDagMest, which for a Nuka group are final only after
  // BerekenOpfok.
  BerekenMesterij();
  // Must be set before BerekenAandelen and the totals in Bereken, because the queries they use
  // check it.
  Berekend = true;
  return true;
}

// --- Fixed formulas

float TVoeding::GewichtOpLeeftijd(float p, int leeftijd) const {
  if (!(p > 29)) {
    Foutmelding("Melkpoeder per kalf moet meer dan 29 kg zijn voor de groeicurve: " +
                rtl::FloatToStr(p));
    return 0;
  }
  // An S-shaped curve in age that rises from 39.9 kg towards a ceiling set by the milk powder.
  // With p = 30 the logarithm is 0 and the ceiling part 320.5; at age 133 the double exponential
  // is about 0.367, giving roughly 157 kg.
  return static_cast<float>((10.193 * std::log(p - 29.0) + 320.5) *
                                std::exp(-std::exp(-0.0115 * (leeftijd - 133.3))) +
                            39.9);
}

// A group named STARTER uses its real start weight, others the weight the growth curve gives for
// the day before fattening. The capacity correction after the milk period is built on this.
float TVoeding::StartGewicht() const {
  if (Groep->Naam == "STARTER") return StartGewichtMest;
  return GewichtOpLeeftijd(Groep->MelkpoederKg, EersteDagMest - 1);
}

// Without rearing there is no first rearing day to count from, so the milk period is placed as if
// that day were age 15.
int TVoeding::LeeftijdEindMelk() const {
  return Nuka() ? MelkDagen + EersteDagOpfok : MelkDagen + 15;
}

float TVoeding::OpnameCapaciteit(int leeftijd, float ds, float vevi, float p) const {
  TCapaciteit capaciteit(*this);
  return capaciteit(leeftijd, ds, vevi, p);
}

// Keeps what stays equal from day to day: the correction after the milk period and the two ration
// factors. The correction depends on the start weight and the first fattening day, so one object
// may serve a run only while those two stand still. That is why rearing and fattening each make
// their own.
float TVoeding::TCapaciteit::operator()(int leeftijd, float ds, float vevi, float p) {
  const TVoeding& v = v_;
  float e = 0;
  if (v.LeeftijdEindMelk() < leeftijd) {
    if (e_) {
      e = *e_;
    } else {
      // Animals heavier than the curve for 35 kg of milk powder eat more after the milk period,
      // lighter ones less: 10 kg of difference shifts the intake by about 0.305.
      e = static_cast<float>((v.StartGewicht() - v.GewichtOpLeeftijd(35, v.EersteDagMest - 1)) *
                             0.030542);
      // A growth curve that cannot be drawn gives its error line on every day, as it did.
      if (v.Groep->Naam == "STARTER" || v.Groep->MelkpoederKg > 29) e_ = e;
    }
  }
  // The factors are worked out again when the ration changes, as it can between the two fattening
  // phases.
  if (!rantsoen_ || vevi != vevi_ || p != p_) {
    // The energy factor falls from 1 to 0.849 as the feed gets richer, and the phosphorus factor
    // rises from about 0.914 to 1. At 1150 VEVI the first is 0.151 / 2 + 0.849 = 0.9245; at 2.5 g
    // P the second is about 0.946.
    f1_ = static_cast<float>(0.151 / (std::exp((vevi / 1000.0 - 1.15) * 33.5) + 1) + 0.849);
    f2_ = static_cast<float>(std::exp(-std::exp((p / 1000.0 - 0.0025) * -5881.0)) * 0.08585 +
                             0.91415);
    vevi_ = vevi;
    p_ = p;
    rantsoen_ = true;
  }
  const float f1 = f1_;
  const float f2 = f2_;
  // The dry matter factor is 1 at 60 % dry matter. At ds = 0.735 and age 100 it is 0.011531 * 13.5
  // + 1, about 1.156.
  const float f3 =
      static_cast<float>(((leeftijd - 100) * -6.991e-5 + 0.011531) * (ds * 100.0 - 60) + 1);
  const float f4 = static_cast<float>(std::exp(-std::exp((leeftijd - 94) * -0.011765)) * 8.6786);
  float c = static_cast<float>(static_cast<double>(f1) * f2 * f3 * f4 + e);
  if (v.Nuka()) {
    // During the milk period the intake is held back by a factor that climbs from l to 1 with age.
    // With 56 milk days and 35 kg of powder l is 1.6 * 0.34 = 0.544, and at the age where milk
    // ends the factor has reached about 0.89. Without milk powder l is set to 0 to avoid the
    // division.
    const double l =
        v.Groep->MelkpoederKg == 0 ? 0.0 : v.MelkDagen / double{v.Groep->MelkpoederKg} * 0.34;
    c = static_cast<float>(
        c *
        (l + (1 - l) * std::exp(-std::exp(-0.154 * (leeftijd - (v.LeeftijdEindMelk() - 8.314))))));
  }
  return c;
}

// Days 1-7 give week 1 and day 8 gives week 2; days past the end of the schedule keep using its
// last week. The day must be at least 1, since the caller subtracts 1 to index the schedule.
int TVoeding::WeekNummer(int s) { return std::min((s + 6) / 7, kSchemaWeken); }

float TVoeding::GewichtOpDag(int leeftijd) const {
  const float p = Groep->MelkpoederKg;
  // The curve is shifted to pass through the purchase weight on the day before rearing starts. A
  // calf bought 3 kg above the curve stays 3 kg above it.
  return static_cast<float>(double{GewichtOpLeeftijd(p, leeftijd)} +
                            (GewichtAankoop - double{GewichtOpLeeftijd(p, EersteDagOpfok - 1)}));
}

float TVoeding::DsOpnameOpDag(int leeftijd, float ds, float vevi, float p) const {
  TCapaciteit capaciteit(*this);
  return DsOpnameOpDag(capaciteit, leeftijd, ds, vevi, p);
}

float TVoeding::DsOpnameOpDag(TCapaciteit& capaciteit, int leeftijd, float ds, float vevi,
                              float p) const {
  return static_cast<float>(double{capaciteit(leeftijd, ds, vevi, p)} * OpnamePct[0] / 100);
}

float TVoeding::MelkpoederOpDag(int s, float dsMelkProduct, float dsGehalte) const {
  const int n = MelkDagen;
  if (s > n) return 0;
  // Worked out in kg of product and turned into dry matter at the end. The bands are tested in
  // order, so in a short milk period the first fourteen days take precedence over the last seven.
  // With 35 kg over 56 days, the days between get (35 - 10.45) / 35, about 0.70 kg; a total below
  // 10.45 kg gives them 0.
  double kg;
  if (s <= 2)
    kg = 0.4;
  else if (s <= 6)
    kg = 0.55;
  else if (s <= 10)
    kg = 0.6;
  else if (s <= 14)
    kg = 0.65;
  else if (s >= n - 6)
    kg = 0.35;  // the last seven days
  else if (n == 21)
    kg = 0;
  else
    // What is left after the first fourteen days (8 kg) and the last seven (2.45 kg), spread
    // evenly over the days between.
    kg = std::max(0.0, (dsMelkProduct - 8 - 2.45) / (n - 21));
  return static_cast<float>(kg * dsGehalte);
}

int TVoeding::LeeftijdOpDag(int p) const { return p + EersteDagMest - 1; }

float TVoeding::DsOpnameMesterij(int leeftijd, int fase, float ds, float vevi, float p) const {
  TCapaciteit capaciteit(*this);
  return DsOpnameMesterij(capaciteit, leeftijd, fase, ds, vevi, p);
}

// The phase picks the percentage of the capacity that is really eaten; OpnamePct[0] belongs to the
// rearing.
float TVoeding::DsOpnameMesterij(TCapaciteit& capaciteit, int leeftijd, int fase, float ds,
                                 float vevi, float p) const {
  return static_cast<float>(double{capaciteit(leeftijd, ds, vevi, p)} * OpnamePct[fase] / 100);
}

// Weight follows from all energy eaten since fattening began, levelling off towards 667 kg. No
// energy gives the start weight back; from 200 kg, 1,000,000 VEVI gives about 391 kg. VeviCum
// therefore has to restart on the first fattening day instead of running on from the rearing.
float TVoeding::GewichtUitVevi(float veviCum) const {
  const double w0 = StartGewichtMest;
  return static_cast<float>(w0 + (1 - std::exp(-0.05253 * veviCum / 100000)) * (667 - w0));
}

// A straight line: 318 kg live gives 174.5 kg of carcass, and 500 kg gives about 280.2.
float TVoeding::Karkasgewicht(float gewEind) {
  return static_cast<float>((gewEind - 318.0) * 0.581 + 174.5);
}

float TVoeding::Kenmerk(const std::string& kenmerk, int fase) const {
  return Groep->KenmerkRantsoen(kenmerk, fase);
}

// --- Rearing

bool TVoeding::BerekenOpfok() {
  const RecRantsoen& rantsoen = Groep->Rantsoen;
  const bool schema = VoerSchema();
  const bool weken = rtl::casefold::Equal(EindCriterium, "WEKEN");
  // The day loop tests for WEKEN and treats anything else as a weight, so an unknown criterion has
  // to be refused before it.
  if (!weken && !rtl::casefold::Equal(EindCriterium, "KG")) {
    Foutmelding("Onbekend eindcriterium opfok: " + EindCriterium);
    return false;
  }
  // The schedule feeds concentrate 1; without it the rearing would silently feed nothing by it.
  if (schema && AantalInRantsoen('K') < 1) {
    Foutmelding("Opfok volgens VOERSCHEMA zonder krachtvoer 1 in het rantsoen");
    return false;
  }

  // The feeds are looked up once, so a missing feed is reported once.
  TVoer* melk = Groep->ZoekVoer(kMelkpoeder);
  const float melkDs = melk ? melk->DS : 0;
  const float melkVevi = melk ? melk->VEVI : 0;
  // Back from dry matter to kg of product, because the daily milk amounts are in product;
  // MelkpoederOpDag multiplies by the same content again. A missing milk powder has content 0,
  // which Quotient turns into 0.
  const float melkKg = Quotient(Groep->DsMelkpoeder, melkDs, "TVoeding.BerekenOpfok");
  std::array<std::array<TVoer*, 6>, 3> voer{};
  for (int k = 0; k < 3; ++k)
    for (int i = 1; i <= AantalInRantsoen(kSoorten[k]); ++i)
      voer[k][i] = RantsoenVoer(kSoorten[k], i);

  float ds = 0, vevi = 0, p = 0;
  if (schema) {
    // Under a schedule the capacity is that of a standard rearing feed, in the units the
    // capacity takes: kg DS per kg product, VEVI per kg DS, g P per kg DS.
    ds = 0.735f;
    vevi = 1150;
    p = 2.5f;
  } else {
    ds = Kenmerk("DS", 0);
    vevi = Kenmerk("VEVI", 0);
    p = Kenmerk("P", 0);
  }

  TCapaciteit capaciteit(*this);
  int laatste = 0;
  for (int s = 1; s <= kDagenOpfok && laatste == 0; ++s) {
    RecDag& d = DagenOpfok[s - 1];
    // Clearing the record leaves feeds that are not set below at 0, such as concentrates 2 and 3
    // under a schedule.
    d = RecDag{};
    d.Dag = s;
    d.Fase = 0;
    d.Leeftijd = EersteDagOpfok + s - 1;
    d.GewBegin = s == 1 ? GewichtAankoop : DagenOpfok[s - 2].GewEind;
    d.GewEind = GewichtOpDag(d.Leeftijd);
    d.GroeiDag = d.GewEind - d.GewBegin;
    d.DsMelk = MelkpoederOpDag(s, melkKg, melkDs);

    const float dsDag = std::max(0.0f, DsOpnameOpDag(capaciteit, d.Leeftijd, ds, vevi, p));
    if (!schema) {
      for (char soort : kSoorten) {
        float* q = DsVoer(d, soort);
        for (int i = 1; i <= AantalOpDag(soort); ++i)
          q[i] = static_cast<float>(double{dsDag} * Aandeel(rantsoen, soort, i, 0) / 100);
      }
    } else {
      const float kv1 = voer[0][1] ? voer[0][1]->DS : 0;
      // The schedule is in kg of product, so the feed's dry matter content converts it.
      // Concentrate comes first and is not cut to the capacity; the other kinds divide what is
      // left. With content 0.88, 1.5 kg scheduled and a capacity of 2.0, concentrate takes 1.32
      // and 0.68 remains.
      d.DsKrachtvoer[1] =
          static_cast<float>(double{kv1} * rantsoen.FeedSchedule[WeekNummer(s) - 1]);
      const double rest = std::max(0.0, double{dsDag} - d.DsKrachtvoer[1]);
      for (char soort : {'G', 'P'}) {
        float* q = DsVoer(d, soort);
        for (int i = 1; i <= AantalOpDag(soort); ++i)
          q[i] = static_cast<float>(rest * Aandeel(rantsoen, soort, i, 0) / 100);
      }
    }
    Totaal(d.DsKrachtvoer);
    Totaal(d.DsGrondstof);
    Totaal(d.DsProduct);
    // Milk powder stays out of this total; SomDagen adds it where a sum over all feed is asked.
    d.DsTotaal = static_cast<float>(double{d.DsKrachtvoer[0]} + d.DsGrondstof[0] + d.DsProduct[0]);

    // Energy is summed per feed eaten; a feed that could not be found adds none.
    double v = double{melkVevi} * d.DsMelk;
    for (int k = 0; k < 3; ++k) {
      const float* q = DsVoer(d, kSoorten[k]);
      for (int i = 1; i <= AantalInRantsoen(kSoorten[k]); ++i)
        if (voer[k][i]) v += double{voer[k][i]->VEVI} * q[i];
    }
    d.Vevi = static_cast<float>(v);
    d.VeviCum = s == 1 ? d.Vevi : static_cast<float>(double{DagenOpfok[s - 2].VeviCum} + d.Vevi);

    if (weken) {
      // OpfokDagen still holds the planned length here. A plan below 1 or beyond the day table is
      // never met and ends in the error after the loop.
      if (s == OpfokDagen) laatste = s;
    } else if (rtl::Round(d.GewEind) >= EindGewichtOpfok) {
      laatste = s;
    }
  }
  if (laatste == 0) {
    Foutmelding("Einde opfok niet bereikt in 120 dagen");
    return false;
  }
  OpfokDagen = laatste;

  if (schema) {
    // The schedule decides the concentrate, so the rearing's shares are the realised ones.
    std::array<std::array<double, 6>, 3> som{};
    // Shares are taken over the summed intake and not averaged per day, so days with a high intake
    // weigh more: 30 kg of a feed in a total of 120 kg is 25 %. They are written into the group's
    // own ration, where Aandeel finds them for phase 0 from then on.
    double totaal = 0;
    for (int s = 1; s <= OpfokDagen; ++s) {
      RecDag& d = DagenOpfok[s - 1];
      for (int k = 0; k < 3; ++k)
        for (int i = 1; i <= AantalOpDag(kSoorten[k]); ++i) som[k][i] += DsVoer(d, kSoorten[k])[i];
      totaal += double{d.DsKrachtvoer[0]} + d.DsGrondstof[0] + d.DsProduct[0];
    }
    for (int k = 0; k < 3; ++k)
      for (int i = 1; i <= AantalOpDag(kSoorten[k]); ++i)
        AandeelRef(Groep->Rantsoen, kSoorten[k], i, 0) =
            totaal == 0 ? 0.0f : static_cast<float>(som[k][i] / totaal * 100);
  }

  // The handover to the fattening: its start weight is the end weight of the last rearing day, and
  // its first day follows directly on that day.
  StartGewichtMest = DagenOpfok[OpfokDagen - 1].GewEind;
  EersteDagMest = EersteDagOpfok + OpfokDagen;
  return true;
}

// --- Fattening

void TVoeding::BerekenMesterij() {
  const RecRantsoen& rantsoen = Groep->Rantsoen;
  const bool kg = rtl::casefold::Equal(EindCriterium, "KG");
  // When phase 1 ends at a weight, its length is not known yet, so every day counts as phase 1
  // until that weight is reached. With a given duration, phase 2 keeps its planned length: phase 1
  // found at day 120 and 200 planned days end the fattening at day 320.
  if (kg && TweeFasen) DagenFase1 = kDagenMest;

  // The ration of a phase, looked up once.
  std::array<bool, 3> bekend{};
  std::array<float, 3> dsRantsoen{}, veviRantsoen{}, pRantsoen{};
  TCapaciteit capaciteit(*this);

  // What ends the fattening.
  const bool opMestduur = TeBerekenen == "MESTDUUR";
  const bool levend = Groep->SoortEindGewicht == "LEVEND";
  const bool opKarkas = Groep->SoortEindGewicht == "KARKAS";

  bool eindeGevonden = false;
  bool fase1Gevonden = false;
  // Runs through the whole table even after the end is found, so ZoekDag can also answer for later
  // ages. SomDagen stops at MestDagen and leaves those days out.
  for (int p = 1; p <= kDagenMest; ++p) {
    RecDag& d = DagenMest[p - 1];
    d = RecDag{};
    // A fattening in one phase is phase 2 throughout.
    const int fase = TweeFasen && p <= DagenFase1 ? 1 : 2;
    if (!bekend[fase]) {
      dsRantsoen[fase] = Kenmerk("DS", fase);
      veviRantsoen[fase] = Kenmerk("VEVI", fase);
      pRantsoen[fase] = Kenmerk("P", fase);
      bekend[fase] = true;
    }
    d.Dag = p;
    d.Fase = static_cast<uint8_t>(fase);
    d.Leeftijd = LeeftijdOpDag(p);
    // Here the total comes from the capacity and the feeds are parts of it, while the rearing adds
    // its total up from the feeds. The energy is likewise taken from the ration as a whole.
    d.DsTotaal = DsOpnameMesterij(capaciteit, d.Leeftijd, fase, dsRantsoen[fase],
                                  veviRantsoen[fase], pRantsoen[fase]);
    for (char soort : kSoorten) {
      float* q = DsVoer(d, soort);
      for (int i = 1; i <= AantalOpDag(soort); ++i)
        q[i] = static_cast<float>(double{d.DsTotaal} * Aandeel(rantsoen, soort, i, fase) / 100);
    }
    Totaal(d.DsKrachtvoer);
    Totaal(d.DsGrondstof);
    Totaal(d.DsProduct);
    d.DsMelk = 0;
    d.Vevi = static_cast<float>(double{veviRantsoen[fase]} * d.DsTotaal);
    d.VeviCum = p == 1 ? d.Vevi : static_cast<float>(double{DagenMest[p - 2].VeviCum} + d.Vevi);
    d.GewBegin = p == 1 ? StartGewichtMest : DagenMest[p - 2].GewEind;
    d.GewEind = GewichtUitVevi(d.VeviCum);
    d.GroeiDag = d.GewEind - d.GewBegin;

    // The first day that meets the end fixes the results; later days are stored but may not change
    // them.
    if (eindeGevonden) continue;
    const float karkas = Karkasgewicht(d.GewEind);
    bool einde;
    if (opMestduur)
      einde = (levend && d.GewEind >= Groep->EindGewichtLevend) ||
              (opKarkas && karkas >= Groep->EindGewichtKarkas);
    else
      einde = p >= DagenFase1 + DagenFase2;
    // Tested before the end is handled, so when both weights are reached on one day phase 1 takes
    // that day and phase 2 gets length 0.
    if (TweeFasen && kg && !fase1Gevonden && rtl::Round(d.GewEind) >= EindGewichtFase1) {
      DagenFase1 = p;
      fase1Gevonden = true;
    }
    if (einde) {
      eindeGevonden = true;
      MestDagen = p;
      DagenFase2 = MestDagen - DagenFase1;
      EindGewicht = d.GewEind;
      EindKarkas = karkas;
      // Carcass as a percentage of live weight: 280.2 kg from 500 kg is about 56 %.
      EindRendement =
          EindGewicht == 0 ? 0.0f : static_cast<float>(double{EindKarkas} / EindGewicht * 100);
    }
  }
  if (!eindeGevonden) Foutmelding("Eindgewicht nog niet bereikt in 500 dagen");
}

void TVoeding::BerekenAandelen() {
  // Milk powder is left out, so these are shares of the dry feed over the whole period. Without
  // intake they are all 0.
  const double som = double{DsOpname('G', 0, 3)} + DsOpname('K', 0, 3) + DsOpname('P', 0, 3);
  int n = 0;
  for (char soort : kSoorten)
    for (int i = 1; i <= AantalOpDag(soort); ++i)
      AandelenTotaal[n++] = som == 0 ? 0.0f : static_cast<float>(DsOpname(soort, i, 3) / som * 100);
}

// --- Queries

void TVoeding::ControleerBerekend() const {
  if (!Berekend)
    Foutmelding("Functie mag nog niet aangeroepen worden. Voeding is nog niet doorgerekend");
}

// While such an object lives, the queries keep their sums and day indexes in vast_. Of nested
// objects the outermost creates and clears the store, so an inner one does not empty it early. The
// days may not be calculated again in that time, because stored sums are not refreshed.
TVoeding::TVasteDagen::TVasteDagen(const TVoeding& voeding)
    : voeding_(voeding), eigen_(!voeding.vast_) {
  if (eigen_) voeding_.vast_.emplace();
}

TVoeding::TVasteDagen::~TVasteDagen() {
  if (eigen_) voeding_.vast_.reset();
}

TVoeding::TDagIndex TVoeding::MaakDagIndex(const RecDag* dagen, size_t aantal) {
  TDagIndex index;
  // A highest age below the lowest means no day seen yet. If that remains so, the index is empty
  // and finds nothing.
  int laag = 0, hoog = -1;
  for (size_t i = 0; i < aantal; ++i) {
    if (dagen[i].Dag == 0) continue;
    const int l = dagen[i].Leeftijd;
    if (hoog < laag) laag = hoog = l;
    laag = std::min(laag, l);
    hoog = std::max(hoog, l);
  }
  // Ages too far apart would need a huge table; the index then stays unusable and ZoekDag searches
  // the days one by one. The subtraction is done in 64 bits so that it cannot overflow.
  if (int64_t{hoog} - laag > 100000) return index;
  index.bruikbaar = true;
  index.basis = laag;
  // One place per age, counted from the lowest, with -1 where no day has that age. Ages 15 to 84
  // give 70 places, and age 20 is at place 5.
  index.eerste.assign(static_cast<size_t>(hoog - laag + 1), -1);
  for (size_t i = 0; i < aantal; ++i) {
    if (dagen[i].Dag == 0) continue;
    int& eerste = index.eerste[static_cast<size_t>(dagen[i].Leeftijd - laag)];
    // The first day of an age wins, as it does in the search without an index.
    if (eerste < 0) eerste = static_cast<int>(i);
  }
  return index;
}

double TVoeding::SomDagen(char Soort, int Index, int Fase) const {
  // Points at the entry reserved for this question, which is filled after the summing; a question
  // asked before is answered at once.
  std::map<std::tuple<char, int, int>, double>::iterator bewaard;
  if (vast_) {
    bool nieuw = false;
    std::tie(bewaard, nieuw) = vast_->sommen.try_emplace({Soort, Index, Fase}, 0.0);
    if (!nieuw) return bewaard->second;
  }
  // The days to add up: the rearing, and the stored fattening days of the phase (whatever the
  // period lengths say), in day order.
  const bool opfok = (Fase == 0 || Fase == 3) && (Soort != 'M' || Nuka());
  // An empty range, so phase 0 and unknown phases add no fattening days.
  int eersteMest = 1, laatsteMest = 0;
  if (Fase >= 1 && Fase <= 3) {
    laatsteMest = std::min(MestDagen, kDagenMest);
    // The border between the phases is the group's. With 120 days in phase 1 and MestDagen 320,
    // phase 1 adds days 1-120, phase 2 days 121-320 and phase 3 all 320.
    const int duurFase1 = Groep ? Groep->DuurFase1 : DagenFase1;
    if (Fase == 1) laatsteMest = std::min(laatsteMest, duurFase1);
    if (Fase == 2) eersteMest = std::max(1, duurFase1 + 1);
  }
  auto optellen = [&](auto waarde) {
    double som = 0;
    if (opfok)
      for (const RecDag& d : DagenOpfok) som += waarde(d);
    for (int i = eersteMest; i <= laatsteMest; ++i) som += waarde(DagenMest[i - 1]);
    return som;
  };
  double som;
  switch (Soort) {
    case 'M':
      som = optellen([](const RecDag& d) { return d.DsMelk; });
      break;
    case 'K':
      som = optellen([Index](const RecDag& d) { return d.DsKrachtvoer[Index]; });
      break;
    case 'G':
      som = optellen([Index](const RecDag& d) { return d.DsGrondstof[Index]; });
      break;
    case 'P':
      som = optellen([Index](const RecDag& d) { return d.DsProduct[Index]; });
      break;
    default:
      som = optellen([](const RecDag& d) { return d.DsTotaal + d.DsMelk; });
      break;
  }
  if (vast_) bewaard->second = som;
  return som;
}

float TVoeding::DsOpname(char Soort, int Index, int Fase) const {
  ControleerBerekend();
  if (!PaarToegestaan(Soort, Index)) {
    Foutmelding("DsOpname kan niet worden aangeroepen voor deze combinatie");
    return 0;
  }
  return static_cast<float>(SomDagen(Soort, Index, Fase));
}

int TVoeding::AantalInRantsoen(char Soort) const {
  const RecRantsoen& r = Groep->Rantsoen;
  switch (Soort) {
    case 'K':
      // The counts are clamped to the array sizes, so loops over the ration's feeds stay inside
      // the share and name arrays.
      return std::clamp<int>(r.ConcentrateCount, 0, RecRantsoen::kConcentrates);
    case 'G':
      return std::clamp<int>(r.RawMaterialCount, 0, RecRantsoen::kRawMaterials);
    case 'P':
      return std::clamp<int>(r.ProductCount, 0, RecRantsoen::kProducts);
    default:
      return 0;
  }
}

TVoer* TVoeding::RantsoenVoer(char Soort, int Index) const {
  if (Index < 1 || Index > AantalInRantsoen(Soort)) return nullptr;
  return Groep->ZoekVoer(VoerNaam(Groep->Rantsoen, Soort, Index));
}

float TVoeding::PerVoer(char Soort, int Index, int Fase, int wat) const {
  // Losses and price differ per feed, so the total is the sum of separate answers, not one
  // calculation on the total intake.
  if (Soort == 'T') {
    double som = 0;
    if (Nuka()) som += PerVoer('M', 1, Fase, wat);
    for (char soort : kSoorten)
      for (int i = 1; i <= AantalInRantsoen(soort); ++i) som += PerVoer(soort, i, Fase, wat);
    return static_cast<float>(som);
  }

  // Use: the intake with the feed loss of the dry feed; milk powder has none.
  float verbruik;
  if (Soort == 'M') {
    if (!Nuka()) return 0;
    verbruik = DsOpname('M', 1, Fase);
  } else {
    // An index that is allowed but not filled in this ration gives 0 without an error line.
    if (Index > AantalInRantsoen(Soort)) return 0;
    // What is lost has to be supplied as well, hence a division: an intake of 95 with 5 % feed
    // loss is a use of 100.
    verbruik = Quotient(DsOpname(Soort, Index, Fase), 1 - Groep->Rantsoen.FeedLossPct / 100.0,
                        "TVoeding.DsVerbruik");
  }
  if (wat == kVerbruik) return verbruik;

  // Purchase: the use with the storage loss of the feed.
  TVoer* voer = Soort == 'M' ? Groep->ZoekVoer(kMelkpoeder) : RantsoenVoer(Soort, Index);
  if (!voer) return 0;
  // With 10 % storage loss a use of 100 needs a purchase of about 111.1; the cost is that amount
  // times the price per kg of dry matter.
  const float aankoop = Quotient(verbruik, 1 - voer->CONS / 100.0, "TVoeding.DsAankoop");
  if (wat == kAankoop) return aankoop;
  return static_cast<float>(double{aankoop} * voer->DsPrijs());
}

float TVoeding::DsVerbruik(char Soort, int Index, int Fase) const {
  ControleerBerekend();
  if (!VoerPaarToegestaan(Soort, Index)) {
    Foutmelding("DsVerbruik kan niet worden aangeroepen voor deze combinatie");
    return 0;
  }
  return PerVoer(Soort, Index, Fase, kVerbruik);
}

float TVoeding::DsAankoop(char Soort, int Index, int Fase) const {
  ControleerBerekend();
  if (!VoerPaarToegestaan(Soort, Index)) {
    Foutmelding("DsAankoop kan niet worden aangeroepen voor deze combinatie");
    return 0;
  }
  return PerVoer(Soort, Index, Fase, kAankoop);
}

float TVoeding::KostenAankoop(char Soort, int Index, int Fase) const {
  ControleerBerekend();
  if (!VoerPaarToegestaan(Soort, Index)) {
    Foutmelding("KostenAankoop kan niet worden aangeroepen voor deze combinatie");
    return 0;
  }
  return PerVoer(Soort, Index, Fase, kKosten);
}

bool TVoeding::ZoekDag(int Leeftijd, RecDag& Dag) const {
  ControleerBerekend();
  // The member pointer names the index that belongs to the table searched, since rearing and
  // fattening each have their own. Without a match Dag is left as it was.
  auto zoek = [&](const auto& dagen, std::optional<TDagIndex> TVast::*index) {
    if (vast_) {
      // The output looks up every day in turn: by an index of the first day of each age.
      std::optional<TDagIndex>& ix = (*vast_).*index;
      if (!ix) ix = MaakDagIndex(dagen.data(), dagen.size());
      if (ix->bruikbaar) {
        const int64_t plaats = int64_t{Leeftijd} - ix->basis;
        if (plaats < 0 || plaats >= static_cast<int64_t>(ix->eerste.size())) return false;
        const int i = ix->eerste[static_cast<size_t>(plaats)];
        if (i < 0) return false;
        Dag = dagen[static_cast<size_t>(i)];
        return true;
      }
    }
    // Days never simulated hold zeros and are no day of any age.
    for (const RecDag& d : dagen)
      if (d.Dag != 0 && d.Leeftijd == Leeftijd) {
        Dag = d;
        return true;
      }
    return false;
  };
  if (Leeftijd < EersteDagMest ? zoek(DagenOpfok, &TVast::opfok) : zoek(DagenMest, &TVast::mest))
    return true;
  Foutmelding("Geen gegevens gevonden voor leeftijd = " + rtl::IntToStr(Leeftijd));
  return false;
}

// Phases begin at an age in days, not at a day number. Bought at age 14, with 70 days of rearing
// and 120 in phase 1, they begin at 15, 85 and 205.
int TVoeding::BeginFase(int Fase) const {
  ControleerBerekend();
  switch (Fase) {
    case 0:
      return EersteDagOpfok;
    case 1:
      return EersteDagMest;
    case 2:
      return EersteDagMest + Groep->DuurFase1;
    case 3:
      return LeeftijdAankoop + 1;
    default:
      return 0;
  }
}

// The last day is included, so a phase that begins at 15 and lasts 70 days ends at 84. A phase of
// length 0 ends the day before it begins, which makes its number of days 0 in VoerkostenPerDag.
int TVoeding::EindFase(int Fase) const {
  ControleerBerekend();
  switch (Fase) {
    case 0:
      return BeginFase(0) + Groep->OpfokDuur - 1;
    case 1:
      return BeginFase(1) + Groep->DuurFase1 - 1;
    case 2:
      return BeginFase(2) + Groep->DuurFase2 - 1;
    case 3:
      return BeginFase(3) + Groep->MestDuur - 1;
    default:
      return 0;
  }
}

float TVoeding::GewichtBegin(int Fase) const {
  RecDag d;
  ZoekDag(BeginFase(Fase), d);
  return d.GewBegin;
}

float TVoeding::GewichtEind(int Fase) const {
  RecDag d;
  ZoekDag(EindFase(Fase), d);
  return d.GewEind;
}

float TVoeding::TotaleDsOpname(int Fase) const { return DsOpname('T', 0, Fase); }

float TVoeding::VeviOpname(int Fase) const {
  // The ration's energy value applies to the dry feed, so milk powder is first taken out of the
  // total. Its own energy is then added from the group's full amount, for the rearing and the
  // whole period.
  double vevi =
      double{Kenmerk("VEVI", Fase)} * (double{DsOpname('T', 0, Fase)} - DsOpname('M', 1, Fase));
  if ((Fase == 0 || Fase == 3) && Nuka()) {
    if (TVoer* melk = Groep->ZoekVoer(kMelkpoeder))
      vevi += double{melk->VEVI} * Groep->DsMelkpoeder;
  }
  return static_cast<float>(vevi);
}

float TVoeding::Voederconversie(int Fase) const {
  const double groei = double{GewichtEind(Fase)} - GewichtBegin(Fase);
  // No growth gives 0 without an error line here, whereas VoerkostenPerKgGroei leaves that case to
  // Quotient.
  if (groei == 0) return 0;
  return Quotient(VeviOpname(Fase) / 1000.0, groei, "TVoeding.Voederconversie");
}

// An average weighted by share: 40 % at 0.30 and 60 % at 0.20 gives 0.24.
float TVoeding::PrijsPerKgDs(int Fase) const {
  ControleerBerekend();
  return static_cast<float>(
      double{Groep->AandeelKrachtvoer(Fase)} * Groep->KenmerkKrachtvoer("PRDS", Fase) / 100 +
      double{Groep->AandeelGrondstof(Fase)} * Groep->KenmerkGrondstoffen("PRDS", Fase) / 100 +
      double{Groep->AandeelProduct(Fase)} * Groep->KenmerkProducten("PRDS", Fase) / 100);
}

float TVoeding::VoerkostenPerDag(int Fase) const {
  return Quotient(KostenAankoop('T', 0, Fase), EindFase(Fase) - BeginFase(Fase) + 1,
                  "TVoeding.VoerkostenPerDag");
}

float TVoeding::VoerkostenPerKgGroei(int Fase) const {
  const double groei = double{GewichtEind(Fase)} - GewichtBegin(Fase);
  // The explanation is looked up just when the growth is 0, so other errors keep the short
  // context.
  return Quotient(KostenAankoop('T', 0, Fase), groei,
                  "TVoeding.VoerkostenPerKgGroei" + (groei == 0 ? ZonderGroei(Fase) : ""));
}

std::string TVoeding::ZonderGroei(int Fase) const {
  static const char* const kFasen[] = {"de opfok", "mestfase 1", "mestfase 2", "de hele periode"};
  std::string regel =
      std::string(": geen groei in ") + (Fase >= 0 && Fase <= 3 ? kFasen[Fase] : "");
  // The fattening grows by the energy eaten: a ration whose feeds all lack it gives none.
  std::string zonder;
  bool energie = false;
  for (char soort : kSoorten) {
    for (int i = 1; i <= AantalInRantsoen(soort); ++i) {
      // Feeds with no share in the phase, or not found, say nothing about its energy and are
      // skipped.
      if (Aandeel(Groep->Rantsoen, soort, i, Fase) <= 0) continue;
      const TVoer* voer = RantsoenVoer(soort, i);
      if (voer == nullptr) continue;
      if (voer->VEVI != 0) {
        energie = true;
      } else {
        zonder += (zonder.empty() ? "" : ", ") + std::string("voer ") + voer->Naam +
                  voer->NulIn(TVoer::kVevi);
      }
    }
  }
  // One feed with energy is enough to drop this reason. The list is given when every feed that
  // counted lacks energy and there was at least one.
  if (!energie && !zonder.empty()) regel += "; het rantsoen heeft geen energie (" + zonder + ")";
  return regel;
}

}  // namespace dzm
