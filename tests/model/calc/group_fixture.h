// A small farm model for the calf group and economics tests: the model root with its feeds,
// the enterprise, one rosé veal group and the economics, and a progress window without a view
// that collects the error lines.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/model_records.h"
#include "model/calc/rekenvenster.h"
#include "model/calc/voer.h"

namespace grouptest {

// The answers of a group, with the plan most tests start from: starter calves fattened 180
// days from 70 to 290 kg live, 5 empty days, 2 % mortality.
struct GroupInput {
  std::string Naam = "STARTER";
  std::string TypeInvoerGroei = "GEWICHT_MESTDUUR";
  std::string SoortEindGewicht = "LEVEND";
  float BeginGewicht = 70;
  float EindGewichtLevend = 290;
  float EindGewichtKarkas = 0;
  int32_t MestDuur = 180;
  float GroeiPerDag = 0;
  float Leegstand = 5;
  float Uitval = 2;
  float MelkpoederKg = 0;
  float DsDroogvoer = 800;
  float Rendement = 58;
  float PrijsToeslag = 5;
  float VastePrijs = 0;
  dzm::RecRantsoen Rantsoen;
};

class GroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dzm::Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
    bedrijf_ = std::make_unique<dzm::TBedrijf>();
    Rose().Init(/*economie*/ true, /*voeding*/ false, false, false, "STARTER", 500, 0,
                /*mestProductie*/ 1.0f, /*plaatsingsRuimte*/ 200, /*kostenPlaatsing*/ 5,
                /*kostenAfvoer*/ 15);
    Rose().Dierdeel->Init(/*kalfprijs*/ 400, /*slachtpremie*/ 10, 0, 0);
  }
  void TearDown() override {
    bedrijf_.reset();
    dzm::Dzm_g::RekenVenster.reset();
  }

  dzm::TRosevlees& Rose() { return *bedrijf_->Onderneming; }
  dzm::TEconomie& Economie() { return *Rose().Economiedeel; }

  // A feed with contents per kg DS.
  dzm::TVoer& AddFeed(const std::string& naam, float dsGram, float vevi, float cons, float prijs,
                      const std::string& eenheidPrijs = "kgds") {
    dzm::RecVoedermiddel rec;
    rec.KeyName = naam;
    rec.ContentUnit = "kgds";
    rec.PriceUnit = eenheidPrijs;
    rec.Ds = dsGram;
    rec.Vevi = vevi;
    rec.Cons = cons;
    rec.Price = prijs;
    dzm::TVoer& v = bedrijf_->NieuwVoer();
    v.Init(rec);
    return v;
  }

  // One concentrate KV1 and one product PR1, 60 and 40 % of the dry feed of the whole period.
  static dzm::RecRantsoen ConcentrateAndProduct() {
    dzm::RecRantsoen r;
    r.ConcentrateCount = 1;
    r.ConcentrateNames[0] = "KV1";
    r.ProductCount = 1;
    r.ProductNames[0] = "PR1";
    r.ConcentrateShares[dzm::RecRantsoen::PhaseSlot(3)][0] = 60;
    r.ProductShares[dzm::RecRantsoen::PhaseSlot(3)][0] = 40;
    return r;
  }

  void AddRationFeeds() {
    AddFeed("KV1", 880, 1100, 2, 30, "100kg");  // 30 per 100 kg product, 2 % storage loss
    AddFeed("PR1", 250, 1000, 0, 0.2f);         // 0.20 per kg DS
  }

  dzm::TGroepRose& MakeGroup(const GroupInput& in) {
    dzm::TGroepRose& g = Rose().Dierdeel->NieuweGroep<dzm::TGroepRose>();
    g.Init(in.Naam, in.TypeInvoerGroei, in.SoortEindGewicht, in.BeginGewicht, in.EindGewichtLevend,
           in.EindGewichtKarkas, in.MestDuur, 0, 0, 0, in.GroeiPerDag, in.Leegstand, in.Uitval,
           in.MelkpoederKg, in.DsDroogvoer, in.Rendement, 0, {0, 0, 0, 0}, "OPG", in.PrijsToeslag,
           in.VastePrijs, in.Rantsoen);
    return g;
  }

  // Health costs 0.10 per day, general costs 18 per round; interest 6 % on buildings and
  // land, 5 % on animals; feed stock 20 and land 100 per calf present.
  void InitEconomie(std::array<float, 9> huisvesting = {}, std::array<float, 16> arbeid = {}) {
    dzm::RecKosten kosten{"dag", 0.10f, "ronde", 18};
    Economie().Init(kosten, huisvesting, 6, 5, 20, 100, arbeid);
  }

  const std::vector<std::string>& Lines() const { return dzm::Dzm_g::RekenVenster->LstVoortgang(); }
  bool Failed() const { return dzm::Dzm_g::RekenVenster->FoutOpgetreden; }
  void ClearLines() {
    dzm::Dzm_g::RekenVenster->WisVoortgang();
    dzm::Dzm_g::RekenVenster->FoutOpgetreden = false;
  }

  std::unique_ptr<dzm::TBedrijf> bedrijf_;
};

}  // namespace grouptest
