// The farm economics: housing, land, labour, manure and interest of the year, the balance, the
// result and the labour income, checked against hand-computed cases and the budget's identities.
#include "model/calc/economie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "group_fixture.h"

namespace {

using grouptest::GroupInput;

// The tolerance is relative above 1 and a flat 2e-6 below it: an expected 25000 may be off by
// 0.05, while a value near zero is not held to an unreachable precision.
void ExpectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 2e-6 * std::max(1.0, std::fabs(expected)));
}

// Labour: 2000 hours per unit; the farmer 1 unit at 25, permanent staff 0.5 unit at 20, 300
// casual hours at 15; partner, family and others 5000, 1000 and 500 a year.
const std::array<float, 16> kArbeid = {0,  2000, 1,  0.5f, 300, 0,    500,  100,
                                       50, 0,    25, 20,   15,  5000, 1000, 500};

class EconomieTest : public grouptest::GroupTest {
 protected:
  // The nine housing values run in threes per building: price per place, then depreciation and
  // maintenance in percent. Values left out are zero, so the default plan has costs for STAL
  // alone. The feeds go in before the group, because making the group already looks them up by
  // name.
  dzm::TGroepRose& Plan(std::array<float, 9> huisvesting = {1000, 5, 2}) {
    AddRationFeeds();
    GroupInput in;
    in.Rantsoen = ConcentrateAndProduct();
    dzm::TGroepRose& g = MakeGroup(in);
    InitEconomie(huisvesting, kArbeid);
    return g;
  }
};

TEST_F(EconomieTest, HousingOfOneBuilding) {
  Plan();  // 500 places, 1000 a place, 5 % depreciation, 2 % maintenance, 6 % interest
  dzm::TEconomie& e = Economie();
  EXPECT_FLOAT_EQ(e.Kostenhuisvesting("STAL", "AFSCHRIJVING"), 25000);
  EXPECT_FLOAT_EQ(e.Kostenhuisvesting("STAL", "ONDERHOUD"), 10000);
  // Interest is charged over half the building value, 500 x 1000 x 6 % / 2, whereas depreciation
  // and maintenance take their percentage of the full 500000.
  EXPECT_FLOAT_EQ(e.Kostenhuisvesting("STAL", "RENTE"), 15000);
  EXPECT_FLOAT_EQ(e.Kostenhuisvesting("STAL", "TOTAAL"), 50000);
  EXPECT_FLOAT_EQ(e.Kostenhuisvesting("GRPH", "TOTAAL"), 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(EconomieTest, HousingTotalIsTheSumOfNineFigures) {
  Plan({1000, 5, 2, 200, 10, 3, 100, 4, 1});
  dzm::TEconomie& e = Economie();
  double sum = 0;
  for (const char* gebouw : {"STAL", "GRPH", "VOER"})
    for (const char* soort : {"AFSCHRIJVING", "ONDERHOUD", "RENTE"})
      sum += e.Kostenhuisvesting(gebouw, soort);
  // GRPH gives 10000 + 3000 + 3000 on a value of 100000, VOER 2000 + 500 + 1500 on 50000.
  EXPECT_FLOAT_EQ(sum, 50000 + 16000 + 4000);
  EXPECT_FLOAT_EQ(e.Kostenhuisvesting("TOTAAL", "TOTAAL"), sum);
}

// The housing totals are the exact sums of their parts rounded once to a single.
TEST_F(EconomieTest, HousingTotalsAreRoundedOnce) {
  Plan({1013.7f, 4.3f, 1.9f, 211.3f, 9.7f, 3.1f, 97.9f, 4.1f, 1.3f});
  dzm::TEconomie& e = Economie();
  e.RenteGebouwen = 5.7f;
  Rose().AantalPlaatsen = 537;
  for (const char* soort : {"AFSCHRIJVING", "ONDERHOUD", "RENTE", "TOTAAL"}) {
    SCOPED_TRACE(soort);
    // The braces widen the first term to double, which keeps the whole sum in double until the
    // cast. The comparison is exact on purpose: ExpectClose would let an extra rounding of a
    // subtotal pass.
    EXPECT_EQ(e.Kostenhuisvesting("TOTAAL", soort),
              static_cast<float>(double{e.Kostenhuisvesting("STAL", soort)} +
                                 e.Kostenhuisvesting("GRPH", soort) +
                                 e.Kostenhuisvesting("VOER", soort)));
  }
  for (const char* gebouw : {"STAL", "GRPH", "VOER"}) {
    SCOPED_TRACE(gebouw);
    EXPECT_EQ(e.Kostenhuisvesting(gebouw, "TOTAAL"),
              static_cast<float>(double{e.Kostenhuisvesting(gebouw, "AFSCHRIJVING")} +
                                 e.Kostenhuisvesting(gebouw, "ONDERHOUD") +
                                 e.Kostenhuisvesting(gebouw, "RENTE")));
  }
}

TEST_F(EconomieTest, LandInterestCountsTheCalvesPresentOnce) {
  Plan();
  dzm::TEconomie& e = Economie();
  // Land is entered per calf present, so the count 500 x 0.99 x 180 / 185 = 481.62 enters a single
  // time: 6 a calf, about 2889.73 in all.
  ExpectClose(e.Kostengrond("RENTE"), 100 * 6 / 100.0 * 481.62162);
  EXPECT_EQ(e.Kostengrond("TOTAAL"), e.Kostengrond("RENTE"));
}

TEST_F(EconomieTest, LabourByKind) {
  Plan();
  dzm::TEconomie& e = Economie();
  // Own and permanent labour are units x 2000 hours x wage: 1 x 2000 x 25 and 0.5 x 2000 x 20.
  // Casual labour is 300 x 15. The last three are yearly amounts, so their hours, checked below,
  // do not enter the total.
  EXPECT_FLOAT_EQ(e.kostenarbeid("ARBEIDOND"), 50000);
  EXPECT_FLOAT_EQ(e.kostenarbeid("VASTEARBEID"), 20000);
  EXPECT_FLOAT_EQ(e.kostenarbeid("LOSSEARBEID"), 4500);
  EXPECT_FLOAT_EQ(e.kostenarbeid("PARTNER"), 5000);
  EXPECT_FLOAT_EQ(e.kostenarbeid("GEZINOVERIG"), 1000);
  EXPECT_FLOAT_EQ(e.kostenarbeid("OVERIG"), 500);
  EXPECT_FLOAT_EQ(e.kostenarbeid("TOTAAL"), 81000);
  EXPECT_FLOAT_EQ(e.UrenPartner(), 500);
  EXPECT_FLOAT_EQ(e.UrenGezin(), 100);
  EXPECT_FLOAT_EQ(e.UrenOverig(), 50);
}

TEST_F(EconomieTest, CostsPerRoundBecomeCostsPerDayWhateverTheCase) {
  Plan();
  dzm::TEconomie& e = Economie();
  // These replace the fixture's costs, with the period words in other capitals than InitEconomie
  // uses. An amount per round is spread over the 180 days, giving 0.2; an amount per day passes
  // unchanged.
  e.Kosten = {"RONDE", 36, "Dag", 0.25f};
  ExpectClose(e.KostenGezondheid(), 36.0 / 180);
  EXPECT_FLOAT_EQ(e.KostenAlgemeen(), 0.25f);
}

TEST_F(EconomieTest, CostsPerRoundOfAPlanWithoutDaysAreZero) {
  GroupInput in;
  in.MestDuur = 0;
  MakeGroup(in);
  InitEconomie();
  // The fixture enters general costs as 18 per round, so zero days would mean dividing by zero;
  // the answer must be 0 without raising the error flag.
  EXPECT_EQ(Economie().KostenAlgemeen(), 0);
  EXPECT_FALSE(Failed());
}

TEST_F(EconomieTest, YearlyFiguresFromTheGroup) {
  dzm::TGroepRose& g = Plan();
  dzm::TEconomie& e = Economie();
  ExpectClose(e.KostenMest(), g.KostenMest() * g.AantalAfgeleverd());
  ExpectClose(e.Rentekosten(false), g.AantalAanwezig() * g.RentePerAanwezig());
  // With true, the interest on buildings (15000) and on land joins that on the animals.
  ExpectClose(e.Rentekosten(true), e.Rentekosten(false) + 15000 + e.Kostengrond("RENTE"));
  ExpectClose(e.Saldo(false), g.Saldo(false, false, false) * g.AantalAfgeleverd());
  ExpectClose(e.Saldo(true), g.Saldo(true, false, false) * g.AantalAfgeleverd());
  EXPECT_EQ(e.AlgemeneKosten(), 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(EconomieTest, NonAllocatedCostsAndResult) {
  Plan();
  dzm::TEconomie& e = Economie();
  EXPECT_FLOAT_EQ(e.NietToegKosten("AFSCHRIJV"), 25000);
  EXPECT_FLOAT_EQ(e.NietToegKosten("ONRZ"), 10000);
  EXPECT_FLOAT_EQ(e.NietToegKosten("ARBEID"), 81000);
  EXPECT_EQ(e.NietToegKosten("ALGEMEEN"), 0);
  EXPECT_EQ(e.NietToegKosten("MEST"), e.KostenMest());
  EXPECT_EQ(e.NietToegKosten("RENTE"), e.Rentekosten(true));
  const double parts = 81000 + 25000 + 10000 + 0 + double{e.KostenMest()} + e.Rentekosten(true);
  ExpectClose(e.NietToegKosten("TOTAAL"), parts);
  // The result starts from the balance before interest and manure, since both are among the
  // non-allocated costs; starting from Saldo(true) would take them off twice. Labour income then
  // adds back the 50000 of ARBEIDOND alone, so partner and family labour remain costs.
  ExpectClose(e.Resultaat(), e.Saldo(false) - parts);
  ExpectClose(e.Arbeidsinkomen(), e.Resultaat() + 50000.0);
  EXPECT_TRUE(Lines().empty());
}

// The balance without interest and manure less every non-allocated cost equals the balance with
// interest on the animals and manure taken off, less the costs that remain.
TEST_F(EconomieTest, InterestAndManureAreCountedOnce) {
  Plan();
  dzm::TEconomie& e = Economie();
  const double rest = e.NietToegKosten("ARBEID") + e.NietToegKosten("AFSCHRIJV") +
                      e.NietToegKosten("ONRZ") + e.Kostenhuisvesting("TOTAAL", "RENTE") +
                      e.Kostengrond("RENTE");
  ExpectClose(e.Resultaat(), e.Saldo(true) - rest);
}

TEST_F(EconomieTest, UnknownKindsGiveTheirErrorLineAndZero) {
  Plan();
  dzm::TEconomie& e = Economie();
  struct Case {
    std::function<float()> query;
    const char* line;
  };
  const Case cases[] = {
      {[&] { return e.Kostenhuisvesting("KAS", "TOTAAL"); },
       "Economie : Onbekend soort gebouw bij rosekalveren :KAS"},
      {[&] { return e.Kostenhuisvesting("STAL", "X"); },
       "Economie : Onbekend soort Kostenhuisvesting bij rosekalveren :X"},
      {[&] { return e.Kostengrond("AFSCHRIJVING"); },
       "Stal : Onbekend soort Kostengrond bij rosekalveren :AFSCHRIJVING"},
      {[&] { return e.kostenarbeid("X"); }, "Groep : Onbekende soort arbeid bij kostenarbeid :X"},
      {[&] { return e.NietToegKosten("AX"); },
       " Onbekend soort NietToegKosten bij rosekalveren :AX"},
      {[&] { return e.NietToegKosten("X"); }, "Onbekend soort NietToegKosten bij rosekalveren :X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clearing also resets the error flag, so each query has to raise it anew and write exactly
    // its own line.
    ClearLines();
    EXPECT_EQ(c.query(), 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(Failed());
  }
}

TEST_F(EconomieTest, WithoutItsGroupTheFiguresOfTheGroupAreZero) {
  InitEconomie();  // no group of the calf type
  EXPECT_EQ(Economie().Saldo(false), 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Onbekende Groep in Groep :STARTER"});
}

TEST_F(EconomieTest, CalculationStepReportsProgressOnly) {
  Plan();
  Economie().Bereken();
  EXPECT_EQ(Lines(), std::vector<std::string>{"  Saldoberekening"});
  EXPECT_EQ(dzm::Dzm_g::RekenVenster->Voortgang(), 100);  // the only selected part

  // An aborted calculation must not announce its step again: the single line left from the first
  // run is still the only one.
  dzm::Dzm_g::RekenVenster->Afgebroken = true;
  Economie().Bereken();
  EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
