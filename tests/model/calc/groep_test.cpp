// The calf group: key figures from the entered values, numbers, revenues and costs per calf,
// ration properties and the takeover of the feeding results, checked against hand-computed
// cases and against the identities between its totals and their parts.
#include "model/calc/groep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "group_fixture.h"

namespace {

using dzm::RecRantsoen;
using grouptest::GroupInput;

// Single-precision results against values worked out by hand.
void ExpectClose(double actual, double expected) {
  // Expected values above 1 get a relative margin and smaller ones a fixed 2e-6. This leaves room
  // for the few roundings of a chain of singles; tests about the rounding itself compare with
  // EXPECT_EQ instead.
  EXPECT_NEAR(actual, expected, 2e-6 * std::max(1.0, std::fabs(expected)));
}

class GroepTest : public grouptest::GroupTest {
 protected:
  // The standard plan with its ration and feeds and the economics filled.
  dzm::TGroepRose& StandardGroup(GroupInput in = {}) {
    // The feeds must exist before the group is made, or its ration names are reported as unknown.
    // Any ration the caller put in the input is overwritten here, so tests that need another
    // ration call MakeGroup themselves.
    AddRationFeeds();
    in.Rantsoen = ConcentrateAndProduct();
    dzm::TGroepRose& g = MakeGroup(in);
    InitEconomie();
    return g;
  }
};

TEST_F(GroepTest, NumbersOfAPlanWithEmptyDaysAndMortality) {
  GroupInput in;
  in.TypeInvoerGroei = "MESTDUUR";
  in.GroeiPerDag = 1000;
  dzm::TGroepRose& g = MakeGroup(in);  // 180 days, 5 empty, 2 %, 500 places
  // Mortality counts for half in the occupancy, as if the calves drop out evenly over the period:
  // 1 - 0.02 / 2 = 0.99. Deliveries take the full 2 %: 365 / 185 rounds x 0.98 = 1.9335 per place,
  // and divided by the occupancy that is 2.0073 per calf present.
  ExpectClose(g.Bezetting(), 0.99 * 180 / 185);
  ExpectClose(g.Bezetting(), 0.9632432);
  ExpectClose(g.AantalAanwezig(), 481.62162);
  ExpectClose(g.RondesPerJaar(), 1.9729730);
  ExpectClose(g.AfgeleverdPerPlaats(), 1.9335135);
  ExpectClose(g.AfgeleverdPerAanwezig(), 2.0072952);
  ExpectClose(g.AantalAfgeleverd(), 1.9335135 * 500);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, NumbersWithoutEmptyDaysOrMortality) {
  GroupInput in;
  in.Leegstand = 0;
  in.Uitval = 0;
  dzm::TGroepRose& g = MakeGroup(in);
  EXPECT_FLOAT_EQ(g.Bezetting(), 1);
  EXPECT_FLOAT_EQ(g.AantalAanwezig(), 500);
  ExpectClose(g.AfgeleverdPerAanwezig(), 365.0 / 180);
}

TEST_F(GroepTest, NumbersOfAPlanWithoutDaysAreZero) {
  GroupInput in;
  in.MestDuur = 0;
  in.Leegstand = 0;
  dzm::TGroepRose& g = MakeGroup(in);
  // With no fattening and no empty days the length of a round is zero, which would be the divisor
  // of both the occupancy and the rounds per year. Such a plan counts as not filled in yet, so the
  // figures are 0 and no error is flagged.
  EXPECT_EQ(g.Bezetting(), 0);
  EXPECT_EQ(g.RondesPerJaar(), 0);
  EXPECT_EQ(g.AfgeleverdPerAanwezig(), 0);
  EXPECT_EQ(g.GroeiPerDag, 0);
  EXPECT_FALSE(Failed());
}

// Each input type is given the two figures it names (the third entered as 0 or wrong) and must
// complete the same plan: 50 to 290 kg live in 300 days at 800 g per day, 60 % dressing.
TEST_F(GroepTest, EveryGrowthInputTypeCompletesTheSamePlan) {
  struct Case {
    const char* type;
    const char* soort;
    float levend, karkas;
    int32_t dagen;
    float groei;
  };
  // The plan closes on itself: 50 + 300 x 0.8 = 290 live, and 290 x 0.60 = 174 carcass. The 7 days
  // in the second case are a wrong entry that the calculation has to replace by 300.
  const Case cases[] = {
      {"GEWICHT_GROEI", "LEVEND", 290, 0, 0, 800},
      {"GEWICHT", "LEVEND", 290, 0, 7, 800},
      {"GEWICHT", "KARKAS", 0, 174, 0, 800},
      {"GEWICHT_MESTDUUR", "LEVEND", 290, 0, 300, 0},
      {"GEWICHT_MESTDUUR", "KARKAS", 0, 174, 300, 0},
      {"GROEI_MESTDUUR", "LEVEND", 0, 0, 300, 800},
      {"MESTDUUR", "KARKAS", 0, 0, 300, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.soort);
    GroupInput in;
    in.TypeInvoerGroei = c.type;
    in.SoortEindGewicht = c.soort;
    in.BeginGewicht = 50;
    in.EindGewichtLevend = c.levend;
    in.EindGewichtKarkas = c.karkas;
    in.MestDuur = c.dagen;
    in.GroeiPerDag = c.groei;
    in.Rendement = 60;
    dzm::TGroepRose& g = MakeGroup(in);
    ExpectClose(g.EindGewichtLevend, 290);
    ExpectClose(g.EindGewichtKarkas, 174);
    EXPECT_EQ(g.MestDuur, 300);
    ExpectClose(g.GroeiPerDag, 800);
  }
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, PeriodLengthRoundsHalvesToEven) {
  GroupInput in;
  in.TypeInvoerGroei = "GEWICHT_GROEI";
  in.BeginGewicht = 50;
  in.EindGewichtLevend = 300;
  in.GroeiPerDag = 800;  // 312.5 days
  // 250 kg at 0.8 kg a day lands exactly on the half, where rounding up would give 313.
  EXPECT_EQ(MakeGroup(in).MestDuur, 312);
}

TEST_F(GroepTest, GivenEndWeightWithoutGrowthKeepsTheEnteredLength) {
  GroupInput in;
  in.TypeInvoerGroei = "GEWICHT";
  in.GroeiPerDag = 0;
  // The length would be worked out as growth over growth per day; with a daily growth of 0 that
  // division is skipped and the entered 180 days stand.
  EXPECT_EQ(MakeGroup(in).MestDuur, 180);
}

TEST_F(GroepTest, UnknownInputTypesGiveErrorLines) {
  GroupInput in;
  in.TypeInvoerGroei = "GROEI";
  in.SoortEindGewicht = "SLACHT";
  MakeGroup(in);
  // Both errors must appear, in this order: the unknown kind of end weight does not stop the check
  // of the input type.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Onbekende soort eindgewicht: SLACHT",
                                               "Onbekende soort TypeInvoerGroei: GROEI"}));
  EXPECT_TRUE(Failed());
}

TEST_F(GroepTest, KeyFiguresWaitForEconomicsOrFeeding) {
  // The fixture already has feeding switched off, so this leaves neither part selected. It has to
  // come before MakeGroup, because the group decides while it is being filled in whether to work
  // out its key figures.
  Rose().DeelEconomie = false;
  AddRationFeeds();
  GroupInput in;
  in.Rantsoen = ConcentrateAndProduct();
  dzm::TGroepRose& g = MakeGroup(in);
  EXPECT_EQ(g.GroeiPerDag, 0);
  EXPECT_EQ(g.DsKrachtvoer, 0);
  EXPECT_EQ(bedrijf_->Voer(1)->Hoeveelheid, 0);
  EXPECT_EQ(g.AantalVoeders(), 2);  // the feeds are taken in any case
}

TEST_F(GroepTest, DryFeedSplitAndYearlyAmounts) {
  dzm::TGroepRose& g = StandardGroup();
  EXPECT_FLOAT_EQ(g.DsKrachtvoer, 480);
  EXPECT_FLOAT_EQ(g.DsGrondstof, 0);
  EXPECT_FLOAT_EQ(g.DsProduct, 320);
  const double delivered = 1.9335135 * 500;  // calves per year
  // Amounts are bought product, so the dry matter is divided by the DS content: 966.76 calves x
  // 480 / 0.88 is about 527322 kg. The 2 % storage loss of KV1 is left out here and returns only
  // in the feed costs.
  ExpectClose(bedrijf_->ZoekVoer("KV1")->Hoeveelheid, delivered * 480 / 0.88);
  ExpectClose(bedrijf_->ZoekVoer("PR1")->Hoeveelheid, delivered * 320 / 0.25);
}

TEST_F(GroepTest, RevenuesAndAllocatedCostsPerCalf) {
  dzm::TGroepRose& g = StandardGroup();
  ExpectClose(g.EindGewichtKarkas, 168.2);
  ExpectClose(g.Opbrengst("ROSEVLEES"), 5 * 168.2);
  EXPECT_FLOAT_EQ(g.Opbrengst("SLACHTPREMIE"), 10);
  ExpectClose(g.Opbrengst("TOTAAL"), 851);

  // 30 per 100 kg at 88 % DS is 0.3409 per kg DS; times 480 and divided by 0.98 that makes 166.98.
  // PR1 is priced per kg DS and has no loss, so it is simply 64.
  const double kv = 30 / 0.88 / 100 * 480 / 0.98;  // price per kg DS x DS / (1 - storage loss)
  const double pr = 0.2 * 320;
  ExpectClose(g.KostenVoer("KV"), kv);
  ExpectClose(g.KostenVoer("PR"), pr);
  EXPECT_EQ(g.KostenVoer("GR"), 0);
  EXPECT_EQ(g.KostenVoer("MELK"), 0);  // starter calves get no milk powder
  ExpectClose(g.KostenVoer("TOTAAL"), kv + pr);

  ExpectClose(g.ToegKosten("GEZONDHEID"), 0.10 * 180);
  ExpectClose(g.ToegKosten("ALGEMEEN"), 18);  // 18 per round, per day and back
  EXPECT_FLOAT_EQ(g.ToegKosten("KALF"), 400);
  // Feed, health and general costs build up during the round and count for half, the calf is paid
  // at the start and counts in full: 266.98 x 0.5 + 400 = 533.49. Mortality costs are left out of
  // the capital because they are themselves derived from it.
  const double kapitaal = (kv + pr + 18 + 18) * 0.5 + 400;
  ExpectClose(g.DierkapitaalPerDier(), kapitaal);
  // Dividing by the 2.0073 calves delivered per calf present turns the capital into a yearly share
  // per delivered calf, about 265.78. Mortality is 2 % of that, and the interest is 5 % of the
  // same share with the feed stock of 20 added.
  ExpectClose(g.Investering("DIER"), kapitaal / 2.0072952);
  ExpectClose(g.Investering("VOER"), 20 / 2.0072952);
  ExpectClose(g.ToegKosten("UITVAL"), kapitaal / 2.0072952 * 0.02);
  ExpectClose(g.RenteDierkapitaal(), 0.05 * (kapitaal + 20) / 2.0072952);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, TotalsAreTheSumsOfTheirParts) {
  dzm::TGroepRose& g = StandardGroup();
  ExpectClose(g.Opbrengst("TOTAAL"), g.Opbrengst("ROSEVLEES") + g.Opbrengst("SLACHTPREMIE"));
  ExpectClose(g.KostenVoer("TOTAAL"),
              g.KostenVoer("MELK") + g.KostenVoer("KV") + g.KostenVoer("GR") + g.KostenVoer("PR"));
  ExpectClose(g.ToegKosten("VOER"), g.KostenVoer("TOTAAL"));
  ExpectClose(g.ToegKosten("OVERIG"),
              g.ToegKosten("GEZONDHEID") + g.ToegKosten("ALGEMEEN") + g.ToegKosten("UITVAL"));
  ExpectClose(g.ToegKosten("TOTAAL"),
              g.ToegKosten("KALF") + g.ToegKosten("VOER") + g.ToegKosten("OVERIG"));
  ExpectClose(g.Investering("TOTAAL"), g.Investering("DIER") + g.Investering("VOER"));
  ExpectClose(g.PercentagePlaatsing() + g.PercentageAfvoer(), 100);

  const double saldo = g.Opbrengst("TOTAAL") - g.ToegKosten("TOTAAL");
  ExpectClose(g.Saldo(false, false, false), saldo);
  // The first flag takes off interest and manure, the second converts from a delivered calf to a
  // calf present, and the third goes on to the whole group. The last step works because deliveries
  // per calf present times calves present equals the calves delivered.
  const double zonder = saldo - g.RenteDierkapitaal() - g.KostenMest();
  ExpectClose(g.Saldo(true, false, false), zonder);
  ExpectClose(g.Saldo(true, true, false), zonder * g.AfgeleverdPerAanwezig());
  ExpectClose(g.Saldo(true, true, true), zonder * g.AantalAfgeleverd());
  ExpectClose(g.RentePerAanwezig(), g.RenteDierkapitaal() * g.AfgeleverdPerAanwezig());
  ExpectClose(g.SaldoVoerKalf(),
              g.Opbrengst("TOTAAL") - g.ToegKosten("KALF") - g.ToegKosten("VOER"));
  EXPECT_TRUE(Lines().empty());
}

// A total of single figures is summed in full precision and rounded once, so it is the exact
// sum of its parts rounded to a single, whatever the plan.
TEST_F(GroepTest, TotalsAreRoundedOnce) {
  // The parts arrive as singles widened to double, so the one rounding is the cast at the end.
  auto once = [](std::initializer_list<double> parts) {
    double sum = 0;
    for (double p : parts) sum += p;
    return static_cast<float>(sum);
  };
  for (float uitval : {2.0f, 3.3f, 1.7f, 0.9f}) {
    SCOPED_TRACE(uitval);
    // Each round needs a fresh farm, since StandardGroup would otherwise add the same feeds and a
    // further group to the previous one. It also renews the progress window, so the check for an
    // empty list covers this plan alone.
    SetUp();
    GroupInput in;
    in.Uitval = uitval;
    in.Leegstand = 7 + uitval;
    in.PrijsToeslag = 4.37f + uitval;
    dzm::TGroepRose& g = StandardGroup(in);
    EXPECT_EQ(g.ToegKosten("OVERIG"),
              once({g.ToegKosten("GEZONDHEID"), g.ToegKosten("ALGEMEEN"), g.ToegKosten("UITVAL")}));
    EXPECT_EQ(g.ToegKosten("TOTAAL"),
              once({g.ToegKosten("KALF"), g.ToegKosten("VOER"), g.ToegKosten("OVERIG")}));
    EXPECT_EQ(g.KostenVoer("TOTAAL"), once({g.KostenVoer("MELK"), g.KostenVoer("KV"),
                                            g.KostenVoer("GR"), g.KostenVoer("PR")}));
    EXPECT_EQ(g.Saldo(false, false, false),
              once({g.Opbrengst("TOTAAL"), -double{g.ToegKosten("TOTAAL")}}));
    // The factors have to be multiplied before rounding: taking the rounded balance per calf and
    // scaling that up could end on a neighbouring single.
    EXPECT_EQ(g.Saldo(false, true, true),
              static_cast<float>((double{g.Opbrengst("TOTAAL")} - g.ToegKosten("TOTAAL")) *
                                 g.AfgeleverdPerAanwezig() * g.AantalAanwezig()));
    EXPECT_TRUE(Lines().empty());
  }
}

// Growth per day and the share of manure placed are worked out in full and rounded once.
TEST_F(GroepTest, GrowthAndManureShareRoundedOnce) {
  for (int dagen : {173, 187, 199, 211, 223}) {
    SCOPED_TRACE(dagen);
    SetUp();
    // Set after SetUp, which puts the room back to 200. The values of about 125 to 132 stay well
    // below the manure of the year, so the share is really calculated and not capped at 100.
    Rose().PlaatsingsRuimte = 100 + dagen / 7.0f;
    dzm::TGroepRose& g = StandardGroup();
    dzm::FeedingResults v;
    v.EindGewicht = 291.3f + dagen / 10.0f;
    v.MestDagen = dagen;
    g.NeemVoedingOver(v);
    // Multiplying by 1000 comes before the division, all in double; another order could change the
    // last bit and break the exact comparison.
    EXPECT_EQ(g.GroeiPerDag,
              static_cast<float>((double{g.EindGewichtLevend} - g.BeginGewicht) * 1000 / dagen));
    EXPECT_EQ(g.PercentagePlaatsing(),
              static_cast<float>(double{Rose().PlaatsingsRuimte} * 100 / g.MestPerJaar()));
  }
}

TEST_F(GroepTest, OnlyTheFirstLetterOfAKindCounts) {
  dzm::TGroepRose& g = StandardGroup();
  const float concentrates = g.KostenVoer("KV");
  EXPECT_EQ(g.KostenVoer("K"), concentrates);
  EXPECT_EQ(g.KostenVoer("KALF"), concentrates);  // a feed kind here, the calf in ToegKosten
  // The same key can therefore mean different things per method: KV is concentrate in KostenVoer,
  // but here its K selects the calf of 400. A new kind needs a first letter that its method does
  // not use yet.
  EXPECT_EQ(g.ToegKosten("KV"), 400);
  EXPECT_EQ(g.Opbrengst("ROSEKALF"), g.Opbrengst("ROSEVLEES"));
}

TEST_F(GroepTest, UnknownKindsGiveTheirErrorLineAndZero) {
  dzm::TGroepRose& g = StandardGroup();
  struct Case {
    std::function<float()> query;
    const char* line;
  };
  const Case cases[] = {
      {[&] { return g.Opbrengst("XX"); }, "Groep : Onbekend soort opbrengst bij rosekalveren :XX"},
      {[&] { return g.ToegKosten("XX"); },
       "Groep : Onbekend soort ToegKosten bij rosekalveren :XX"},
      {[&] { return g.KostenVoer(""); }, "Groep : Onbekend soort kosten voer :"},
      {[&] { return g.Investering("XX"); }, "Groep : Onbekend soort investering:XX"},
      {[&] { return g.KenmerkKrachtvoer("ZOUT", 3); },
       "Groep : Onbekend soort kenmerk in krachtvoer:ZOUT"},
      {[&] { return g.KenmerkGrondstoffen("ZOUT", 3); },
       "Groep : Onbekend soort kenmerk in grondstoffen:ZOUT"},
      {[&] { return g.KenmerkProducten("ZOUT", 3); },
       "Groep : Onbekend soort kenmerk in producten:ZOUT"},
      {[&] { return g.KenmerkKrachtvoer("VEVI", 4); }, "Onbekende fase in krachtvoer"},
      {[&] { return g.KenmerkGrondstoffen("VEVI", 4); }, "Onbekende fase in grondstoffen"},
      {[&] { return g.KenmerkProducten("VEVI", 4); }, "Onbekende fase in product"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ClearLines();
    EXPECT_EQ(c.query(), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(Failed());
  }
  ClearLines();
  EXPECT_EQ(g.AandeelProduct(5), 0);
  // A single call writes the line five times and still answers 0, so the number of repeats is part
  // of the check.
  EXPECT_EQ(Lines(), std::vector<std::string>(5, "Onbekende fase in product"));
}

TEST_F(GroepTest, RationPropertiesOfAPhase) {
  AddFeed("KV1", 880, 1100, 0, 0.25f);
  AddFeed("KV2", 900, 1200, 0, 0.35f);
  AddFeed("GR1", 500, 900, 0, 0.15f);
  RecRantsoen r;
  r.ConcentrateCount = 2;
  r.ConcentrateNames = {"KV1", "KV2", ""};
  r.RawMaterialCount = 1;
  r.RawMaterialNames[0] = "GR1";
  // Shares are stored by slot and not by phase number, so tests index them through PhaseSlot.
  const int fase1 = RecRantsoen::PhaseSlot(1);
  r.ConcentrateShares[fase1] = {30, 10, 0};
  r.RawMaterialShares[fase1][0] = 60;
  GroupInput in;
  in.Rantsoen = r;
  dzm::TGroepRose& g = MakeGroup(in);

  EXPECT_FLOAT_EQ(g.AandeelKrachtvoer(1), 40);
  EXPECT_FLOAT_EQ(g.AandeelGrondstof(1), 60);
  EXPECT_FLOAT_EQ(g.AandeelProduct(1), 0);
  ExpectClose(g.KenmerkKrachtvoer("VEVI", 1), (1100 * 30 + 1200 * 10) / 40.0);
  ExpectClose(g.KenmerkKrachtvoer("PRDS", 1), (0.25 * 30 + 0.35 * 10) / 40.0);
  // DS is averaged over the product, not over the DS.
  const double productPerDs = 30 / 0.88 + 10 / 0.90;
  // 30 kg DS of KV1 is 34.09 kg of product and 10 kg of KV2 is 11.11 kg, so the mix holds 40 /
  // 45.20 = 0.885 DS. Weighting the two contents by their DS shares would give 0.885 as well at
  // three digits, but fail the tolerance.
  ExpectClose(g.KenmerkKrachtvoer("DS", 1), 40 / productPerDs);
  ExpectClose(g.KenmerkRantsoen("DS", 1), 100 / (productPerDs + 60 / 0.5));
  // Weights are the shares of each kind: 40 x 1125 for the concentrates and 60 x 900 for the raw
  // material make 990.
  ExpectClose(g.KenmerkRantsoen("VEVI", 1), (40 * 1125.0 + 60 * 900) / 100);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, RationWithoutAKindOrWithoutAnyFeedCalculates) {
  dzm::TGroepRose& g = StandardGroup();  // no raw materials; phase 2 has no feed at all
  // A kind without any share has nothing to average, which is a normal ration and not an error.
  // The DS content of the whole ration must then skip that kind instead of dividing by its content
  // of 0.
  EXPECT_EQ(g.KenmerkGrondstoffen("VEVI", 3), 0);
  EXPECT_EQ(g.KenmerkGrondstoffen("DS", 3), 0);
  ExpectClose(g.KenmerkRantsoen("DS", 3), 100 / (60 / 0.88 + 40 / 0.25));
  EXPECT_EQ(g.KenmerkRantsoen("DS", 2), 0);
  EXPECT_EQ(g.KenmerkRantsoen("VEVI", 2), 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, FeedConversionOverTheWholePeriod) {
  dzm::TGroepRose& g = StandardGroup();
  // Ration VEVI (60 x 1100 + 40 x 1000) / 100 per kg DS, 800 kg DS, 220 kg growth.
  ExpectClose(g.Voederconversie(), 1060 * 0.8 / 220);
}

TEST_F(GroepTest, YoungCalvesAddTheMilkPowder) {
  AddFeed("MELKPOEDER", 960, 1500, 1, 2.0f, "kg");
  GroupInput in;
  in.Naam = "NUKA";
  in.MelkpoederKg = 60;
  dzm::TGroepRose& g = StandardGroup(in);
  // The name NUKA makes the group count milk powder: 60 kg at 960 g DS is 57.6 kg DS. At 2.0 per
  // kg of product that costs 120, or 121.21 after the 1 % storage loss.
  ExpectClose(g.DsMelkpoeder, 0.96 * 60);
  ExpectClose(g.KostenVoer("MELK"), 2.0 / 0.96 * 57.6 / 0.99);
  ExpectClose(bedrijf_->ZoekVoer("MELKPOEDER")->Hoeveelheid, 1.9335135 * 500 * 60);
  // Milk adds 1500 x 57.6 / 1000 = 86.4 to the 848 of the dry feed, which lifts the conversion
  // from 3.85 to 4.25.
  ExpectClose(g.Voederconversie(), (1060 * 0.8 + 1500 * 57.6 / 1000) / 220);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, StarterCalvesIgnoreAMilkPowderFeed) {
  AddFeed("MELKPOEDER", 960, 1500, 1, 2.0f, "kg");
  GroupInput in;
  in.MelkpoederKg = 60;
  dzm::TGroepRose& g = StandardGroup(in);
  EXPECT_EQ(g.DsMelkpoeder, 0);
  EXPECT_EQ(g.KostenVoer("MELK"), 0);
  EXPECT_EQ(bedrijf_->ZoekVoer("MELKPOEDER")->Hoeveelheid, 0);
}

TEST_F(GroepTest, MissingFeedIsReportedAndCountsAsNothing) {
  AddFeed("KV1", 880, 1100, 2, 30, "100kg");  // PR1 is missing
  GroupInput in;
  in.Rantsoen = ConcentrateAndProduct();
  dzm::TGroepRose& g = MakeGroup(in);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Onbekende voersoort in Voer :PR1"});
  // Making the group has already raised the flag; clearing it here means the failure checked at
  // the end comes from the later steps.
  ClearLines();
  InitEconomie();
  ExpectClose(g.KostenVoer("TOTAAL"), g.KostenVoer("KV"));
  EXPECT_TRUE(Failed());
}

TEST_F(GroepTest, FeedLookupsByNameAndIndex) {
  AddRationFeeds();
  dzm::TGroepRose& g = MakeGroup({});
  // Indexes start at 1, and the group hands out the farm's own feed objects, so a change made
  // through either is seen by both.
  EXPECT_EQ(g.Voer(2), bedrijf_->ZoekVoer("PR1"));
  EXPECT_EQ(g.ZoekVoer("KV1"), bedrijf_->Voer(1));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(g.Voer(3), nullptr);
  EXPECT_EQ(g.ZoekVoer("kv1"), nullptr);  // key names are exact
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Onbekende index in Voer :3",
                                               "Onbekende voersoort in Voer :kv1"}));
}

TEST_F(GroepTest, ManurePlacedAndDisposedOf) {
  dzm::TGroepRose& g = StandardGroup();
  const double perRonde = 1.0 / 365 * 180;
  ExpectClose(g.MestPerRonde(), perRonde);
  ExpectClose(g.MestPerJaar(), 481.62162);
  // There is room for 200 of the 481.62 produced, 41.5 %. Per round of 0.493 that part costs 5 and
  // the rest 15, together about 5.35 per calf.
  const double placed = 200 / 481.62162 * 100;
  ExpectClose(g.PercentagePlaatsing(), placed);
  ExpectClose(g.KostenMest(), placed * perRonde / 100 * 5 + (100 - placed) * perRonde / 100 * 15);
}

TEST_F(GroepTest, RoomForMoreThanTheManureOfTheYearPlacesAll) {
  Rose().PlaatsingsRuimte = 1000;
  dzm::TGroepRose& g = StandardGroup();
  // Uncapped, the share would be about 208 %, and the remainder to dispose of would turn negative
  // and lower the manure costs.
  EXPECT_EQ(g.PercentagePlaatsing(), 100);
  EXPECT_EQ(g.PercentageAfvoer(), 0);
  ExpectClose(g.KostenMest(), 1.0 / 365 * 180 * 5);
}

TEST_F(GroepTest, ManureRoomWithoutManureIsAnError) {
  Rose().MestProductie = 0;
  dzm::TGroepRose& g = StandardGroup();
  EXPECT_EQ(g.KostenMest(), 0);
  EXPECT_TRUE(Failed());
  // Changing the enterprise after the group was made has effect at once, because the share is
  // worked out at each call. Zero room over zero manure is answered before any division, unlike
  // the case above.
  Rose().PlaatsingsRuimte = 0;  // nothing to place and no room: nothing
  ClearLines();
  EXPECT_EQ(g.PercentagePlaatsing(), 0);
  EXPECT_FALSE(Failed());
}

TEST_F(GroepTest, AllCalvesLostIsAnErrorOfTheCapital) {
  GroupInput in;
  in.Uitval = 100;
  dzm::TGroepRose& g = StandardGroup(in);
  // No deliveries is a valid outcome by itself; the error arises in Investering, which divides the
  // capital by this figure.
  EXPECT_EQ(g.AfgeleverdPerAanwezig(), 0);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(g.Investering("DIER"), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Deling door nul in Investering"});
}

TEST_F(GroepTest, TakesOverTheFeedingResults) {
  dzm::TGroepRose& g = StandardGroup();
  dzm::FeedingResults v;
  v.EindGewicht = 300;
  v.EindKarkas = 175;
  v.EindRendement = 58.5f;
  v.OpfokDagen = 0;
  v.MestDagen = 200;
  v.DagenFase1 = 80;
  v.DagenFase2 = 120;
  // The shares of the whole period sit in one row, with the concentrates from index 0 and the
  // products from index 8; after the takeover they are read back as phase 3.
  v.AandelenTotaal[0] = 70;  // concentrate 1
  v.AandelenTotaal[8] = 30;  // product 1
  v.DsVerbruikTotaal = 900;
  g.NeemVoedingOver(v);

  EXPECT_EQ(g.EindGewichtLevend, 300);
  EXPECT_EQ(g.EindGewichtKarkas, 175);
  EXPECT_EQ(g.Rendement, 58.5f);
  EXPECT_EQ(g.MestDuur, 200);  // the fattening alone for starter calves
  EXPECT_EQ(g.DuurFase1, 80);
  EXPECT_EQ(g.DuurFase2, 120);
  ExpectClose(g.GroeiPerDag, 230.0 / 200 * 1000);
  EXPECT_EQ(g.AandeelKrachtvoer(3), 70);
  EXPECT_EQ(g.AandeelProduct(3), 30);
  EXPECT_EQ(g.DsDroogvoer, 900);
  EXPECT_FLOAT_EQ(g.DsKrachtvoer, 630);
  EXPECT_FLOAT_EQ(g.DsProduct, 270);
  // The yearly amounts have to follow the new plan: a round is now 200 + 5 days, so about 872
  // calves are delivered instead of 967, each eating 900 x 70 % = 630 kg DS of concentrate.
  const double delivered = 365.0 / 205 * 0.98 * 500;
  ExpectClose(bedrijf_->ZoekVoer("KV1")->Hoeveelheid, delivered * 630 / 0.88);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(GroepTest, YoungCalvesCountTheRearingAndTheirMilkSeparately) {
  AddFeed("MELKPOEDER", 960, 1500, 1, 2.0f, "kg");
  GroupInput in;
  in.Naam = "NUKA";
  in.MelkpoederKg = 60;
  dzm::TGroepRose& g = StandardGroup(in);
  dzm::FeedingResults v;
  v.EindGewicht = 290;
  v.OpfokDagen = 42;
  v.MestDagen = 178;
  v.DsVerbruikTotaal = 900;
  v.DsVerbruikMelkOpfok = 57.6f;
  g.NeemVoedingOver(v);
  // For NUKA the rearing belongs to the period, 42 + 178 days. The total DS includes the rearing
  // milk, which is taken off to leave 842.4 dry feed, and growth runs over all 220 days: 220 kg
  // makes 1000 g a day.
  EXPECT_EQ(g.MestDuur, 220);
  EXPECT_EQ(g.OpfokDuur, 42);
  ExpectClose(g.DsDroogvoer, 900 - 57.6);
  ExpectClose(g.GroeiPerDag, 1000);
}

TEST_F(GroepTest, FeedingResultsWithoutDaysButWithGrowthAreAnError) {
  dzm::TGroepRose& g = StandardGroup();
  dzm::FeedingResults v;
  v.EindGewicht = 300;
  g.NeemVoedingOver(v);
  EXPECT_EQ(g.GroeiPerDag, 0);
  // Here the weight does rise, from 70 to 300, so zero days contradict the result and are
  // reported, whereas an entered plan without days passes quietly.
  EXPECT_EQ(Lines(), std::vector<std::string>{"Deling door nul in NeemVoedingOver"});
}

TEST_F(GroepTest, FeedWithoutDsInTheRationIsAnErrorOfItsDsContent) {
  AddFeed("KV0", 0, 1100, 0, 0.25f);
  dzm::RecRantsoen r;
  r.ConcentrateCount = 1;
  r.ConcentrateNames[0] = "KV0";
  r.ConcentrateShares[dzm::RecRantsoen::PhaseSlot(1)][0] = 100;
  GroupInput in;
  in.Rantsoen = r;
  dzm::TGroepRose& g = MakeGroup(in);
  // The share of 100 asks for a product amount of 100 / 0. That is reported, unlike a kind with no
  // share, which gives a quiet 0.
  EXPECT_EQ(g.KenmerkKrachtvoer("DS", 1), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Deling door nul in KenmerkKrachtvoer"});
}

}  // namespace
