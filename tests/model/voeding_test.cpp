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

}  // namespace
