// The feeding simulation: its fixed formulas, the rearing and fattening days, the end criteria
// and the queries on the simulated period.
#include "model/calc/voeding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/groep.h"
#include "model/calc/model_records.h"
#include "model/calc/rekenvenster.h"
#include "model/calc/voer.h"

namespace {

using dzm::RecDag;
using dzm::TVoeding;

// The answers of one feeding job. The default is a young calf ("NUKA") bought at 14 days and
// 46 kg, reared 8 weeks on 50 kg milk replacer and dry feed by its capacity, then fattened in
// two phases of 100 days and onwards until 380 kg live.
struct Job {
  std::string SoortKalf = "NUKA";
  std::string TypeInvoerGroei = "GEWICHT";
  std::string SoortEindGewicht = "LEVEND";
  float BeginGewicht = 46;
  float EindGewichtLevend = 380;
  float EindGewichtKarkas = 0;
  int32_t MestDuur = 0;
  int32_t OpfokDuur = 56;
  int32_t DuurFase1 = 100;
  int32_t DuurFase2 = 100;
  float GroeiPerDag = 1200;
  float MelkpoederKg = 50;
  float Rendement = 56;
  int32_t LeeftijdAankoop = 14;
  int32_t MelkDagen = 56;
  bool TweeFasen = true;
  std::array<float, 3> OpnamePct{100, 100, 100};
  std::string EindCriterium = "WEKEN";
  float EindGewichtOpfok = 0;
  float EindGewichtFase1 = 0;
  dzm::RecRantsoen Rantsoen = Ration();

  // Concentrate KV1, raw material GR1 and product PR1; 2 % feed loss.
  static dzm::RecRantsoen Ration() {
    dzm::RecRantsoen r;
    r.FeedLossPct = 2;
    r.ConcentrateCount = 1;
    r.ConcentrateNames[0] = "KV1";
    r.RawMaterialCount = 1;
    r.RawMaterialNames[0] = "GR1";
    r.ProductCount = 1;
    r.ProductNames[0] = "PR1";
    auto set = [&r](int fase, float kv, float gr, float pr) {
      const int slot = dzm::RecRantsoen::PhaseSlot(fase);
      r.ConcentrateShares[slot][0] = kv;
      r.RawMaterialShares[slot][0] = gr;
      r.ProductShares[slot][0] = pr;
    };
    set(0, 70, 30, 0);
    set(1, 50, 20, 30);
    set(2, 40, 30, 30);
    set(3, 50, 25, 25);
    r.RearingMethod = "capaciteit";
    return r;
  }
};

class VoedingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dzm::Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
    bedrijf_ = std::make_unique<dzm::TBedrijf>();
    // Contents per kg DS; prices per kg DS.
    AddFeed("MELKPOEDER", 960, 1900, 4.0f, 0.5f, 2.10f);
    AddFeed("KV1", 880, 1100, 4.5f, 1, 0.30f);
    AddFeed("GR1", 870, 1150, 3.0f, 2, 0.22f);
    AddFeed("PR1", 550, 1050, 2.5f, 5, 0.15f);
  }
  void TearDown() override {
    bedrijf_.reset();
    dzm::Dzm_g::RekenVenster.reset();
  }

  void AddFeed(const std::string& naam, float dsGram, float vevi, float p, float cons,
               float prijs) {
    dzm::RecVoedermiddel rec;
    rec.KeyName = naam;
    rec.ContentUnit = "kgds";
    rec.PriceUnit = "kgds";
    rec.Ds = dsGram;
    rec.Vevi = vevi;
    rec.P = p;
    rec.Cons = cons;
    rec.Price = prijs;
    bedrijf_->NieuwVoer().Init(rec);
  }

  // Builds the model of the job as the job reader does.
  TVoeding& Build(const Job& j) {
    dzm::TRosevlees& rose = *bedrijf_->Onderneming;
    rose.Init(false, true, false, false, j.SoortKalf, 500, 0, 0, 0, 0, 0);
    rose.Dierdeel->Init(0, 0, 0, 0);
    groep_ = &rose.Dierdeel->NieuweGroep<dzm::TGroepRose>();
    groep_->Init(j.SoortKalf, j.TypeInvoerGroei, j.SoortEindGewicht, j.BeginGewicht,
                 j.EindGewichtLevend, j.EindGewichtKarkas, j.MestDuur, j.OpfokDuur, j.DuurFase1,
                 j.DuurFase2, j.GroeiPerDag, 0, 0, j.MelkpoederKg, 0, j.Rendement, 0, {0, 0, 0, 0},
                 "OPG", 0, 0, j.Rantsoen);
    TVoeding& v = *rose.Voedingdeel;
    v.Init("voeding", groep_, j.LeeftijdAankoop, j.MelkDagen, j.TweeFasen, j.OpnamePct,
           j.EindCriterium, j.EindGewichtOpfok, j.EindGewichtFase1);
    return v;
  }

  TVoeding& Run(const Job& j) {
    TVoeding& v = Build(j);
    v.Bereken();
    return v;
  }

  const std::vector<std::string>& Lines() const { return dzm::Dzm_g::RekenVenster->LstVoortgang(); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> r;
    for (const auto& l : Lines())
      if (!l.empty() && l != "  Voeding") r.push_back(l);
    return r;
  }
  bool Failed() const { return dzm::Dzm_g::RekenVenster->FoutOpgetreden; }

  std::unique_ptr<dzm::TBedrijf> bedrijf_;
  dzm::TGroepRose* groep_ = nullptr;
};

// Every phase sum of every kind and feed: the whole period is the rearing and both fattening
// phases together, for the intake and for what follows from it.
void ExpectPhasesAddUp(const TVoeding& v) {
  struct Pair {
    char soort;
    int index;
  };
  const Pair pairs[] = {{'T', 0}, {'M', 0}, {'M', 1}, {'K', 0}, {'K', 1}, {'K', 2},
                        {'G', 0}, {'G', 1}, {'P', 0}, {'P', 1}, {'P', 5}};
  for (const Pair& p : pairs) {
    const float whole = v.DsOpname(p.soort, p.index, 3);
    const float parts = v.DsOpname(p.soort, p.index, 0) + v.DsOpname(p.soort, p.index, 1) +
                        v.DsOpname(p.soort, p.index, 2);
    EXPECT_NEAR(whole, parts, 1e-5 * std::max(1.0f, whole)) << p.soort << p.index;
  }
  for (const Pair& p : {Pair{'T', 0}, Pair{'M', 1}, Pair{'K', 1}, Pair{'G', 1}, Pair{'P', 1}}) {
    float parts = 0;
    for (int f = 0; f <= 2; ++f) parts += v.KostenAankoop(p.soort, p.index, f);
    EXPECT_NEAR(v.KostenAankoop(p.soort, p.index, 3), parts, 1e-4) << p.soort << p.index;
  }
}

TEST_F(VoedingTest, GrowthCurve) {
  const TVoeding& v = Build(Job{});
  EXPECT_NEAR(v.GewichtOpLeeftijd(50, 14), 46.71599, 1e-4);
  EXPECT_NEAR(v.GewichtOpLeeftijd(50, 240), 302.11033, 1e-4);
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, GrowthCurveNeedsMoreThan29KgMilkPowder) {
  const TVoeding& v = Build(Job{});
  EXPECT_EQ(v.GewichtOpLeeftijd(29, 100), 0);
  EXPECT_EQ(v.GewichtOpLeeftijd(-5, 100), 0);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(VoedingTest, CapacityOfAStarterCalf) {
  Job j;
  j.SoortKalf = "STARTER";
  j.MelkDagen = 0;
  TVoeding& v = Build(j);
  v.StartGewichtMest = 130;
  v.EersteDagMest = 100;
  EXPECT_NEAR(v.OpnameCapaciteit(100, 0.45f, 1100, 4.0f), 3.16429, 1e-4);
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, CarcassWeight) { EXPECT_NEAR(TVoeding::Karkasgewicht(380), 210.522, 1e-4); }

TEST_F(VoedingTest, WeekOfTheRearingSchedule) {
  const std::pair<int, int> cases[] = {{1, 1},  {7, 1},    {8, 2},    {14, 2},
                                       {15, 3}, {112, 16}, {113, 16}, {120, 16}};
  for (auto [s, week] : cases) EXPECT_EQ(TVoeding::WeekNummer(s), week) << s;
}

TEST_F(VoedingTest, MilkSchedule) {
  TVoeding& v = Build(Job{});
  struct Case {
    int melkDagen;
    std::vector<float> kg;  // kg product on days 1.. (and 0 on the day after the last)
  };
  const float m = (25 - 8 - 2.45f) / 9;  // 30 days: what is left over the 9 days between
  const Case cases[] = {
      {10, {0.4f, 0.4f, 0.55f, 0.55f, 0.55f, 0.55f, 0.6f, 0.6f, 0.6f, 0.6f, 0}},
      {21, {0.4f,  0.4f,  0.55f, 0.55f, 0.55f, 0.55f, 0.6f,  0.6f,  0.6f,  0.6f,  0.65f,
            0.65f, 0.65f, 0.65f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0}},
      {30, {0.4f,  0.4f,  0.55f, 0.55f, 0.55f, 0.55f, 0.6f,  0.6f,  0.6f, 0.6f, 0.65f,
            0.65f, 0.65f, 0.65f, m,     m,     m,     m,     m,     m,    m,    m,
            m,     0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0.35f, 0}},
  };
  for (const Case& c : cases) {
    v.MelkDagen = c.melkDagen;
    double som = 0;
    for (size_t s = 1; s <= c.kg.size(); ++s) {
      // 25 kg milk powder of 96 % DS in all.
      const float ds = v.MelkpoederOpDag(static_cast<int>(s), 25, 0.96f);
      EXPECT_NEAR(ds, c.kg[s - 1] * 0.96, 1e-6) << c.melkDagen << " day " << s;
      som += ds;
    }
    if (c.melkDagen == 30) {
      EXPECT_NEAR(som, 25 * 0.96, 1e-5);
    }
  }
  // Too little powder for the days between leaves them without milk.
  v.MelkDagen = 30;
  EXPECT_EQ(v.MelkpoederOpDag(20, 9, 0.96f), 0);
  EXPECT_FALSE(Failed());
}

Job StarterJob() {
  // A reared calf bought at 99 days and 130 kg, fattened 180 days in one phase.
  Job j;
  j.SoortKalf = "STARTER";
  j.LeeftijdAankoop = 99;
  j.BeginGewicht = 130;
  j.MelkpoederKg = 0;
  j.MelkDagen = 0;
  j.OpfokDuur = 0;
  j.TypeInvoerGroei = "GEWICHT_MESTDUUR";
  j.MestDuur = 180;
  j.TweeFasen = false;
  j.DuurFase1 = 0;
  j.DuurFase2 = 180;
  return j;
}

TEST_F(VoedingTest, NukaRearingAndTwoFatteningPhases) {
  const TVoeding& v = Run(Job{});
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_TRUE(v.Berekend);
  EXPECT_EQ(Lines().front(), "  Voeding");

  EXPECT_EQ(v.EersteDagOpfok, 15);
  EXPECT_EQ(v.OpfokDagen, 56);
  EXPECT_EQ(v.EersteDagMest, 71);
  EXPECT_NEAR(v.StartGewichtMest, 83.50561, 1e-4);
  EXPECT_EQ(v.MestDagen, 209);
  EXPECT_EQ(v.DagenFase1, 100);
  EXPECT_EQ(v.DagenFase2, 109);
  EXPECT_NEAR(v.EindGewicht, 380.25381, 1e-4);
  EXPECT_NEAR(v.EindKarkas, 210.66946, 1e-4);
  EXPECT_NEAR(v.EindRendement, 55.40233, 1e-4);

  // The milk powder of the rearing is the group's milk powder in DS.
  EXPECT_NEAR(v.DsOpname('M', 1, 0), 48, 1e-4);
  const float totaal[] = {100.03545f, 461.92279f, 769.66858f, 1331.62683f};
  for (int f = 0; f <= 3; ++f) EXPECT_NEAR(v.TotaleDsOpname(f), totaal[f], 1e-3) << f;
  ExpectPhasesAddUp(v);

  const int begin[] = {15, 71, 171, 15};
  const int eind[] = {70, 170, 279, 279};
  for (int f = 0; f <= 3; ++f) {
    EXPECT_EQ(v.BeginFase(f), begin[f]) << f;
    EXPECT_EQ(v.EindFase(f), eind[f]) << f;
  }
  EXPECT_EQ(v.GewichtBegin(3), 46);
  EXPECT_EQ(v.GewichtEind(0), v.GewichtBegin(1));
  EXPECT_EQ(v.GewichtEind(1), v.GewichtBegin(2));
  EXPECT_EQ(v.GewichtEind(2), v.EindGewicht);
  EXPECT_EQ(v.GewichtEind(3), v.EindGewicht);

  // The days change phase where the phases say.
  EXPECT_EQ(v.DagenMest[99].Fase, 1);
  EXPECT_EQ(v.DagenMest[100].Fase, 2);
  EXPECT_EQ(v.DagenMest[0].GewBegin, v.DagenOpfok[55].GewEind);
  // Every fattening day eats the capacity of its own age and its phase's ration, to the bit,
  // though the simulation works out what stays the same from day to day only once.
  for (int p = 1; p <= v.MestDagen; ++p) {
    const RecDag& d = v.DagenMest[p - 1];
    const float ds = groep_->KenmerkRantsoen("DS", d.Fase);
    const float vevi = groep_->KenmerkRantsoen("VEVI", d.Fase);
    const float fosfor = groep_->KenmerkRantsoen("P", d.Fase);
    ASSERT_EQ(d.DsTotaal, v.DsOpnameMesterij(d.Leeftijd, d.Fase, ds, vevi, fosfor)) << p;
  }

  // The group has the simulated period.
  EXPECT_EQ(groep_->OpfokDuur, 56);
  EXPECT_EQ(groep_->DuurFase1, 100);
  EXPECT_EQ(groep_->DuurFase2, 109);
  EXPECT_EQ(groep_->MestDuur, 265);
  EXPECT_EQ(groep_->EindGewichtLevend, v.EindGewicht);
  float aandelen = 0;
  for (float a : v.AandelenTotaal) aandelen += a;
  EXPECT_NEAR(aandelen, 100, 1e-4);
  EXPECT_NEAR(v.AandelenTotaal[0],
              v.DsOpname('K', 1, 3) / (v.TotaleDsOpname(3) - v.DsOpname('M', 1, 3)) * 100, 1e-4);
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, StarterFattening) {
  const TVoeding& v = Run(StarterJob());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  ASSERT_TRUE(v.Berekend);
  EXPECT_EQ(v.DagenOpfok[0].Dag, 0);  // no rearing
  EXPECT_EQ(v.EersteDagMest, 100);
  EXPECT_EQ(v.DagenMest[0].Leeftijd, 100);
  EXPECT_EQ(v.MestDagen, 180);
  EXPECT_EQ(v.DagenFase2, 180);
  EXPECT_NEAR(v.EindGewicht, 398.63153, 1e-4);
  EXPECT_NEAR(v.TotaleDsOpname(3), 1200.41724, 1e-3);
  // Day 1 eats the capacity of the phase-2 ration at its age.
  EXPECT_NEAR(
      v.DagenMest[0].DsTotaal,
      v.OpnameCapaciteit(100, groep_->KenmerkRantsoen("DS", 2), groep_->KenmerkRantsoen("VEVI", 2),
                         groep_->KenmerkRantsoen("P", 2)),
      1e-6);
  for (char soort : {'T', 'M', 'K', 'G', 'P'}) EXPECT_EQ(v.DsOpname(soort, 0, 0), 0);
  ExpectPhasesAddUp(v);

  // The whole period is the fattening, day for day.
  EXPECT_EQ(v.BeginFase(3), 100);
  EXPECT_EQ(v.BeginFase(3), v.BeginFase(1));
  EXPECT_EQ(v.EindFase(3), 279);
  EXPECT_EQ(v.EindFase(3), v.DagenMest[179].Leeftijd);
  EXPECT_EQ(v.GewichtBegin(3), 130);
  EXPECT_EQ(v.GewichtEind(3), v.EindGewicht);
  EXPECT_EQ(groep_->MestDuur, 180);
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, CarcassEndWeightDecidesTheLength) {
  Job j = StarterJob();
  j.TypeInvoerGroei = "GEWICHT";
  j.SoortEindGewicht = "KARKAS";
  j.EindGewichtKarkas = 200;
  const TVoeding& v = Run(j);
  ASSERT_TRUE(v.Berekend);
  const int p = v.MestDagen;
  ASSERT_GT(p, 1);
  EXPECT_GE(TVoeding::Karkasgewicht(v.DagenMest[p - 1].GewEind), 200);
  EXPECT_LT(TVoeding::Karkasgewicht(v.DagenMest[p - 2].GewEind), 200);
  EXPECT_EQ(v.EindKarkas, TVoeding::Karkasgewicht(v.EindGewicht));
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, WeightsEndTheRearingAndTheFirstPhase) {
  Job j;
  j.EindCriterium = "kg";
  j.EindGewichtOpfok = 80;
  j.EindGewichtFase1 = 220;
  const TVoeding& v = Run(j);
  ASSERT_TRUE(v.Berekend);
  const int s = v.OpfokDagen;
  ASSERT_GT(s, 1);
  EXPECT_GE(std::lround(v.DagenOpfok[s - 1].GewEind), 80);
  EXPECT_LT(std::lround(v.DagenOpfok[s - 2].GewEind), 80);
  EXPECT_EQ(v.EersteDagMest, v.EersteDagOpfok + s);
  const int f1 = v.DagenFase1;
  ASSERT_GT(f1, 1);
  EXPECT_GE(std::lround(v.DagenMest[f1 - 1].GewEind), 220);
  EXPECT_LT(std::lround(v.DagenMest[f1 - 2].GewEind), 220);
  EXPECT_EQ(v.DagenMest[f1 - 1].Fase, 1);
  EXPECT_EQ(v.DagenMest[f1].Fase, 2);
  EXPECT_EQ(v.DagenFase2, v.MestDagen - f1);
  ExpectPhasesAddUp(v);
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, RearingByFeedSchedule) {
  Job j;
  j.Rantsoen.RearingMethod = "voerschema";
  const int opfok = dzm::RecRantsoen::PhaseSlot(0);
  j.Rantsoen.ConcentrateShares[opfok][0] = 0;
  j.Rantsoen.RawMaterialShares[opfok][0] = 60;
  j.Rantsoen.ProductShares[opfok][0] = 40;
  for (int w = 0; w < 16; ++w) j.Rantsoen.FeedSchedule[w] = 0.25f * w;  // week 1: none
  const TVoeding& v = Run(j);
  ASSERT_TRUE(v.Berekend);

  // The capacity of the standard rearing feed: DS 0.735, VEVI 1150 per kg DS, P 2.5 g per kg DS.
  for (int s : {1, 8, 30, 56}) {
    const RecDag& d = v.DagenOpfok[s - 1];
    const float kap = std::max(0.0f, v.DsOpnameOpDag(d.Leeftijd, 0.735f, 1150, 2.5f));
    // Concentrate 1 (88 % DS) by the schedule of the day's week.
    EXPECT_NEAR(d.DsKrachtvoer[1], 0.88f * 0.25f * (TVoeding::WeekNummer(s) - 1), 1e-6) << s;
    EXPECT_EQ(d.DsKrachtvoer[0], d.DsKrachtvoer[1]);
    const float rest = std::max(0.0f, kap - d.DsKrachtvoer[1]);
    EXPECT_NEAR(d.DsGrondstof[1], rest * 0.6f, 1e-5) << s;
    EXPECT_NEAR(d.DsProduct[1], rest * 0.4f, 1e-5) << s;
  }
  EXPECT_GT(v.DsOpname('K', 1, 0), 0);

  // The rearing's shares become the realised ones.
  const auto& r = groep_->Rantsoen;
  const float droog = v.DsOpname('K', 0, 0) + v.DsOpname('G', 0, 0) + v.DsOpname('P', 0, 0);
  EXPECT_NEAR(r.ConcentrateShares[opfok][0], v.DsOpname('K', 1, 0) / droog * 100, 1e-3);
  EXPECT_NEAR(r.RawMaterialShares[opfok][0], v.DsOpname('G', 1, 0) / droog * 100, 1e-3);
  EXPECT_NEAR(
      r.ConcentrateShares[opfok][0] + r.RawMaterialShares[opfok][0] + r.ProductShares[opfok][0],
      100, 1e-3);
  EXPECT_FALSE(Failed());
}

TEST_F(VoedingTest, RearingThatDoesNotEndIsAnError) {
  struct Case {
    std::string criterium;
    int32_t opfokDuur;
    float eindGewicht;
    std::string fout;
    std::string methode = "capaciteit";
    int32_t krachtvoeders = 1;
  };
  const Case cases[] = {
      {"WEKEN", 0, 0, "Einde opfok niet bereikt in 120 dagen"},
      {"WEKEN", 121, 0, "Einde opfok niet bereikt in 120 dagen"},
      {"KG", 56, 400, "Einde opfok niet bereikt in 120 dagen"},
      {"MAANDEN", 56, 0, "Onbekend eindcriterium opfok: MAANDEN"},
      // A feed schedule with no concentrate to feed by it.
      {"WEKEN", 56, 0, "Opfok volgens VOERSCHEMA zonder krachtvoer 1 in het rantsoen", "VOERSCHEMA",
       0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Job j;
    j.EindCriterium = c.criterium;
    j.OpfokDuur = c.opfokDuur;
    j.EindGewichtOpfok = c.eindGewicht;
    j.Rantsoen.RearingMethod = c.methode;
    j.Rantsoen.ConcentrateCount = c.krachtvoeders;
    const TVoeding& v = Run(j);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.fout}) << c.criterium << c.opfokDuur;
    EXPECT_FALSE(v.Berekend);
    EXPECT_EQ(v.DagenMest[0].Dag, 0);  // no fattening after a failed rearing
  }
}

TEST_F(VoedingTest, TooLittleMilkPowderForTheGrowthCurve) {
  Job j;
  j.MelkpoederKg = 29;
  const TVoeding& v = Run(j);
  EXPECT_EQ(Errors(), std::vector<std::string>{
                          "Melkpoeder per kalf moet meer dan 29 kg zijn voor de groeicurve: 29"});
  EXPECT_FALSE(v.Berekend);
}

TEST_F(VoedingTest, EndWeightNotReachedIn500Days) {
  Job j = StarterJob();
  j.TypeInvoerGroei = "GEWICHT";
  j.EindGewichtLevend = 700;
  const TVoeding& v = Run(j);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Eindgewicht nog niet bereikt in 500 dagen"});
  EXPECT_EQ(v.DagenMest[499].Dag, 500);
  EXPECT_EQ(v.EindGewicht, 0);
  EXPECT_TRUE(v.Berekend);
}

TEST_F(VoedingTest, NothingWhenTheRunHasStopped) {
  TVoeding& v = Build(Job{});
  dzm::Dzm_g::RekenVenster->Afgebroken = true;
  v.Bereken();
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(v.Berekend);
}

TEST_F(VoedingTest, UsePurchaseAndCostsPerFeed) {
  const TVoeding& v = Run(Job{});
  const float kv = v.DsOpname('K', 1, 3);
  EXPECT_NEAR(v.DsVerbruik('K', 1, 3), kv / 0.98, 1e-3);
  EXPECT_NEAR(v.DsAankoop('K', 1, 3), kv / 0.98 / 0.99, 1e-3);
  EXPECT_NEAR(v.KostenAankoop('K', 1, 3), kv / 0.98 / 0.99 * 0.30, 1e-3);
  // No feed loss on milk powder, only the storage loss.
  EXPECT_EQ(v.DsVerbruik('M', 1, 0), v.DsOpname('M', 1, 0));
  EXPECT_NEAR(v.KostenAankoop('M', 1, 0), 48 / 0.995 * 2.10, 1e-3);
  // The total is milk powder and every feed of the ration.
  for (int f = 0; f <= 3; ++f) {
    float som = 0;
    for (auto [soort, i] : {std::pair{'M', 1}, {'K', 1}, {'G', 1}, {'P', 1}})
      som += v.KostenAankoop(soort, i, f);
    EXPECT_NEAR(v.KostenAankoop('T', 0, f), som, 1e-3) << f;
  }
  EXPECT_NEAR(v.VoerkostenPerDag(3), v.KostenAankoop('T', 0, 3) / 265, 1e-5);
  EXPECT_NEAR(v.VoerkostenPerKgGroei(3), v.KostenAankoop('T', 0, 3) / (v.EindGewicht - 46), 1e-5);
  EXPECT_NEAR(v.Voederconversie(3), v.VeviOpname(3) / 1000 / (v.EindGewicht - 46), 1e-5);
  EXPECT_FALSE(Failed());

  // A feed of the ration that is all lost cannot be used up.
  groep_->Rantsoen.FeedLossPct = 100;
  EXPECT_EQ(v.DsVerbruik('K', 1, 3), 0);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Deling door nul in TVoeding.DsVerbruik"});
}

// The output keeps the sums while it writes; they are the sums worked out without keeping, and
// a day changed afterwards counts again.
TEST_F(VoedingTest, SumsKeptForTheOutput) {
  TVoeding& v = Run(Job{});
  const float vooraf[4] = {v.DsOpname('K', 1, 3), v.DsOpname('M', 1, 0), v.DsOpname('T', 0, 1),
                           v.KostenAankoop('T', 0, 3)};
  {
    TVoeding::TVasteDagen vast(v);
    TVoeding::TVasteDagen binnen(v);
    for (int keer = 0; keer < 2; ++keer) {
      EXPECT_EQ(v.DsOpname('K', 1, 3), vooraf[0]);
      EXPECT_EQ(v.DsOpname('M', 1, 0), vooraf[1]);
      EXPECT_EQ(v.DsOpname('T', 0, 1), vooraf[2]);
      EXPECT_EQ(v.KostenAankoop('T', 0, 3), vooraf[3]);
    }
  }
  v.DagenMest[0].DsKrachtvoer[1] += 10;
  EXPECT_NEAR(v.DsOpname('K', 1, 3), vooraf[0] + 10, 1e-3);
  EXPECT_FALSE(Failed());

  // Days are found by age as without keeping, the first of an age when two have it; an age
  // without a day gives its error line either way.
  v.DagenMest[5].Leeftijd = v.DagenMest[3].Leeftijd;
  auto zoekAlles = [&] {
    std::vector<std::pair<bool, float>> gevonden;
    for (int leeftijd = v.LeeftijdAankoop - 3; leeftijd < v.LeeftijdAankoop + 600; ++leeftijd) {
      RecDag dag;
      const bool ok = v.ZoekDag(leeftijd, dag);
      gevonden.emplace_back(ok, ok ? dag.GewEind : -1);
    }
    return gevonden;
  };
  const size_t begin = Lines().size();
  const auto zonder = zoekAlles();
  const size_t regels = Lines().size() - begin;
  EXPECT_GT(regels, 0u);
  TVoeding::TVasteDagen vast(v);
  EXPECT_EQ(zoekAlles(), zonder);
  EXPECT_EQ(Lines().size(), begin + 2 * regels);
}

TEST_F(VoedingTest, RefusedQueries) {
  const TVoeding& v = Run(Job{});
  ASSERT_FALSE(Failed());
  // Feeds the ration does not have are simply nothing.
  EXPECT_EQ(v.DsVerbruik('K', 3, 3), 0);
  EXPECT_EQ(v.DsAankoop('G', 2, 3), 0);
  EXPECT_EQ(v.DsOpname('T', 0, 4), 0);
  EXPECT_FALSE(Failed());

  EXPECT_EQ(v.DsOpname('K', 4, 3), 0);
  EXPECT_EQ(v.DsOpname('T', 1, 3), 0);
  EXPECT_EQ(v.DsOpname('X', 0, 3), 0);
  EXPECT_EQ(v.DsVerbruik('M', 0, 3), 0);
  EXPECT_EQ(v.DsVerbruik('K', 0, 3), 0);
  EXPECT_EQ(v.DsAankoop('T', 1, 3), 0);
  EXPECT_EQ(v.KostenAankoop('G', 6, 3), 0);
  RecDag d;
  d.Dag = 7;
  EXPECT_FALSE(v.ZoekDag(9999, d));
  EXPECT_EQ(d.Dag, 7);
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "DsOpname kan niet worden aangeroepen voor deze combinatie",
                          "DsOpname kan niet worden aangeroepen voor deze combinatie",
                          "DsOpname kan niet worden aangeroepen voor deze combinatie",
                          "DsVerbruik kan niet worden aangeroepen voor deze combinatie",
                          "DsVerbruik kan niet worden aangeroepen voor deze combinatie",
                          "DsAankoop kan niet worden aangeroepen voor deze combinatie",
                          "KostenAankoop kan niet worden aangeroepen voor deze combinatie",
                          "Geen gegevens gevonden voor leeftijd = 9999",
                      }));
}

TEST_F(VoedingTest, QueriesBeforeTheCalculation) {
  const TVoeding& v = Build(Job{});
  EXPECT_EQ(v.DsOpname('T', 0, 3), 0);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{
                "Functie mag nog niet aangeroepen worden. Voeding is nog niet doorgerekend"});
}

}  // namespace

namespace {

TEST_F(VoedingTest, RunsAsTheFeedingStepOfTheFarm) {
  TVoeding& v = Build(Job{});
  bedrijf_->Bereken();
  EXPECT_TRUE(v.Berekend);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"", "- Stalwaak Davuzorezidu", "", "  Voeding", ""}));
  // Feeding is the only part selected, so its step fills the bar.
  EXPECT_EQ(dzm::Dzm_g::RekenVenster->Voortgang(), 100);
  EXPECT_FALSE(Failed());
}

}  // namespace
