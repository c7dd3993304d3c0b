// The model tree: lookups, casts along the owners, and the order and progress of the
// calculation.
#include "model/calc/bedrijf.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/calc/dzm_g.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/rekenset.h"
#include "model/calc/rekenvenster.h"
#include "model/calc/typecast.h"
#include "model/calc/voeding.h"
#include "model/calc/voer.h"
#include "model/model_test_util.h"

namespace {

namespace Dzm_g = dzm::Dzm_g;
using Regels = std::vector<std::string>;

// Runs a test's action each time the window gets its turn.
class Beurt : public dzm::TRekenVensterWeergave {
 public:
  // An empty action is allowed: the default in Venster gives a window whose turns do nothing.
  explicit Beurt(std::function<void(dzm::TFrmRekenVenster&)> actie) : actie_(std::move(actie)) {}
  void VerwerkBerichten() override {
    // The action runs inside the calculation's own call, so what it does to the window, or throws,
    // takes effect in the middle of Bereken.
    if (actie_) actie_(*venster_);
  }

 private:
  std::function<void(dzm::TFrmRekenVenster&)> actie_;
};

// Each test starts with a fresh window in the global Dzm_g::RekenVenster, through which the model
// reports its lines, bar and flags. Tests that need an action or a second run call Venster again.
class BedrijfTest : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Venster();
  }
  // A fresh run window with its cancel button, as the model's answer leaves it.
  dzm::TFrmRekenVenster& Venster(std::function<void(dzm::TFrmRekenVenster&)> actie = nullptr) {
    // Assigning here drops the previous window, so a reference from an earlier call may not be
    // used afterwards.
    Dzm_g::RekenVenster =
        std::make_unique<dzm::TFrmRekenVenster>(std::make_unique<Beurt>(std::move(actie)));
    Dzm_g::RekenVenster->ZetKnop(true, "Annuleer");
    return *Dzm_g::RekenVenster;
  }
  const Regels& Lijst() const { return Dzm_g::RekenVenster->LstVoortgang(); }
  // Adds a feed to the farm and initialises it with just a name and a unit. The farm keeps the
  // object; the returned reference serves to compare addresses with what the lookups give.
  dzm::TVoer& Voer(dzm::TBedrijf& b, const std::string& naam) {
    dzm::RecVoedermiddel r;
    r.KeyName = naam;
    r.ContentUnit = "kgds";
    dzm::TVoer& v = b.NieuwVoer();
    v.Init(r);
    return v;
  }
  // The order of the flags differs from Init, which takes the economics before the feeding. All
  // four are bool, so the compiler would not notice a swap.
  static void Delen(dzm::TBedrijf& b, bool voeding, bool economie, bool huisvesting, bool arbeid) {
    b.Onderneming->Init(economie, voeding, huisvesting, arbeid, "NUKA", 100, 0, 0, 0, 0, 0);
  }
};

TEST_F(BedrijfTest, Lookups) {
  dzm::TBedrijf b;
  dzm::TVoer& kv1 = Voer(b, "KV1");
  dzm::TVoer& kv2 = Voer(b, "KV2");
  EXPECT_EQ(b.AantalVoeders(), 2);
  // Addresses are compared, not contents, so a lookup that returned an equal copy would fail.
  EXPECT_EQ(b.ZoekVoer("KV2"), &kv2);
  // Positions count from one: with two feeds 1 and 2 are valid, while 0 and 3 are the misses tried
  // below.
  EXPECT_EQ(b.Voer(1), &kv1);
  EXPECT_EQ(b.Voer(2), &kv2);
  dzm::TDieren& dieren = *b.Onderneming->Dierdeel;
  auto& groep = dieren.NieuweGroep<dzm::TGroepRose>();
  groep.Init("NUKA", "GEWICHT", "LEVEND", 47, 300, 170, 210, 60, 70, 80, 1200, 14, 3, 45, 380, 56,
             0, {0, 0, 0, 0}, "OPG", 3.8f, 0, {});
  EXPECT_EQ(dieren.ZoekGroep("NUKA"), &groep);
  EXPECT_EQ(dieren.Groep(1), &groep);
  EXPECT_EQ(dieren.AantalGroepen(), 1);
  ASSERT_EQ(groep.AantalVoeders(), 2);  // references to the farm's feeds
  EXPECT_EQ(groep.ZoekVoer("KV1"), &kv1);
  EXPECT_EQ(groep.Voer(2), &kv2);
  // Hits must leave the list empty; otherwise the exact list of misses further down could not be
  // compared.
  EXPECT_TRUE(Lijst().empty());

  // Names are compared exactly; a miss is an error line of the run and nothing.
  EXPECT_EQ(b.ZoekVoer("kv1"), nullptr);
  EXPECT_EQ(b.Voer(0), nullptr);
  EXPECT_EQ(b.Voer(3), nullptr);
  EXPECT_EQ(dieren.ZoekGroep("Nuka"), nullptr);
  EXPECT_EQ(dieren.Groep(0), nullptr);
  EXPECT_EQ(dieren.Groep(2), nullptr);
  EXPECT_EQ(groep.ZoekVoer("KV3"), nullptr);
  EXPECT_EQ(groep.Voer(3), nullptr);
  // The lines stand in the order of the calls. That order matters, because the farm and the group
  // give the same text for position 3.
  EXPECT_EQ(Lijst(), (Regels{"Onbekende voersoort in Voeders :kv1", "Onbekende index in Voer :0",
                             "Onbekende index in Voer :3", "Onbekende Groep in Groep :Nuka",
                             "Onbekende index in Groep :0", "Onbekende index in Groep :2",
                             "Onbekende voersoort in Voer :KV3", "Onbekende index in Voer :3"}));
  // A miss also raises the error flag, which makes a later Bereken on this window skip its work.
  EXPECT_TRUE(Dzm_g::RekenVenster->FoutOpgetreden);
}

TEST_F(BedrijfTest, CastsAlongTheOwners) {
  dzm::TBedrijf b;
  // The parts are there as soon as the farm is constructed; no Init is needed before walking the
  // owners.
  dzm::TRosevlees* r = b.Onderneming.get();
  dzm::TDieren* d = r->Dierdeel.get();
  dzm::TGroep* g = &d->NieuweGroep<dzm::TGroepRose>();
  dzm::TVoer* v = &Voer(b, "KV1");
  dzm::TEconomie* e = r->Economiedeel.get();
  dzm::TVoeding* vo = r->Voedingdeel.get();

  // The feeding part is left out on purpose: BedrijfTc refuses it, as the first of the error cases
  // below expects.
  for (const dzm::TModelObject* o : std::vector<const dzm::TModelObject*>{g, d, e, r, v})
    EXPECT_EQ(dzm::BedrijfTc(o), &b) << o->ClassName();
  // The feed is missing here because RosekalverenTc refuses it.
  for (const dzm::TModelObject* o : std::vector<const dzm::TModelObject*>{g, d, vo, e})
    EXPECT_EQ(dzm::RosekalverenTc(o), r) << o->ClassName();
  EXPECT_EQ(dzm::DierenTc(g), d);

  // Each case holds a cast that must throw and its full message, which names the class of the
  // object passed, or nil for a null pointer.
  struct Fout {
    std::function<void()> cast;
    std::string melding;
  } fouten[] = {
      {[&] { dzm::BedrijfTc(vo); }, "BedrijfTc: aItem van onbekend type: TVoeding"},
      {[&] { dzm::BedrijfTc(&b); }, "BedrijfTc: aItem van onbekend type: TBedrijf"},
      {[&] { dzm::RosekalverenTc(v); }, "RosekalverenTc: aItem van onbekend type: TVoer"},
      {[&] { dzm::DierenTc(e); }, "DierenTc: aItem van onbekend type: TEconomie"},
      {[&] { dzm::DierenTc(nullptr); }, "DierenTc: aItem van onbekend type: nil"},
  };
  for (const auto& f : fouten) {
    try {
      f.cast();
      // Reached only when the cast returns normally; without this line a cast that stopped
      // throwing would pass unnoticed.
      ADD_FAILURE() << f.melding;
    } catch (const rtl::Exception& ex) {
      EXPECT_EQ(ex.Message(), f.melding);
    }
  }

  // A part outside a farm fails the check on the result.
  dzm::TDieren los(nullptr);
  auto& wees = los.NieuweGroep<dzm::TGroepRose>();
  // The group's direct owner is still found. Just the casts that must climb past the herd, whose
  // owner is null, fail, and with EInvalidCast instead of an unknown type message.
  EXPECT_EQ(dzm::DierenTc(&wees), &los);
  EXPECT_THROW(dzm::BedrijfTc(&wees), dzm::EInvalidCast);
  EXPECT_THROW(dzm::RosekalverenTc(&los), dzm::EInvalidCast);
}

TEST_F(BedrijfTest, ProgressOfTheSelectedParts) {
  // These lines are expected even when no part is selected.
  const Regels kop = {"", "- Stalwaak Davuzorezidu", ""};
  struct Case {
    bool voeding, economie, huisvesting, arbeid;
    // The expected bar is the share of selected parts that were calculated, in rounded percent.
    // Housing and labour count as selected but add no step: with feeding, economics and housing it
    // is 2 of 3, so 67; with economics, housing and labour 1 of 3, so 33. With nothing selected it
    // must stay 0.
    int balk;
    Regels stappen;
  } cases[] = {
      {true, true, false, false, 100, {"  Voeding", "  Saldoberekening"}},
      {true, true, true, true, 50, {"  Voeding", "  Saldoberekening"}},
      {true, true, true, false, 67, {"  Voeding", "  Saldoberekening"}},
      {false, true, true, true, 33, {"  Saldoberekening"}},
      {true, false, false, false, 100, {"  Voeding"}},
      {false, false, true, false, 0, {}},
      {false, false, false, true, 0, {}},
      {false, false, false, false, 0, {}},
  };
  for (const auto& c : cases) {
    // The list and the bar belong to the window, so every case needs a new one to compare against
    // exact values.
    Venster();
    dzm::TBedrijf b;
    Delen(b, c.voeding, c.economie, c.huisvesting, c.arbeid);
    b.Bereken();
    Regels verwacht = kop;
    verwacht.insert(verwacht.end(), c.stappen.begin(), c.stappen.end());
    verwacht.push_back("");
    EXPECT_EQ(Lijst(), verwacht) << c.balk;
    EXPECT_EQ(Dzm_g::RekenVenster->Voortgang(), c.balk);
    EXPECT_FALSE(Dzm_g::RekenVenster->FoutOpgetreden);
  }
}

TEST_F(BedrijfTest, FlagsSetBeforeTheCalculationSkipIt) {
  // The first pass sets the cancel flag, the second the error flag; both must have the same
  // effect.
  for (bool afgebroken : {true, false}) {
    dzm::TFrmRekenVenster& w = Venster();
    (afgebroken ? w.Afgebroken : w.FoutOpgetreden) = true;
    dzm::TBedrijf b;
    Delen(b, true, true, false, false);
    b.Bereken();
    // Not even the heading is written, but the closing empty line still is.
    EXPECT_EQ(Lijst(), Regels{""});
    EXPECT_EQ(w.Voortgang(), 0);
  }
}

TEST_F(BedrijfTest, CancelOrErrorDuringFeedingSkipsTheEconomics) {
  // A cancel pressed during the feeding takes effect at its progress step.
  dzm::TFrmRekenVenster& w = Venster([](dzm::TFrmRekenVenster& v) { v.BtnSluitenClick(); });
  dzm::TBedrijf b;
  Delen(b, true, true, false, false);
  b.Bereken();
  EXPECT_TRUE(w.Afgebroken);
  EXPECT_EQ(Lijst(), (Regels{"", "- Stalwaak Davuzorezidu", "", "  Voeding", ""}));
  // The feeding step itself counts as done, 1 of 2 parts, so the bar stops at 50 instead of
  // falling back to 0.
  EXPECT_EQ(w.Voortgang(), 50);

  // This replaces the first window, so everything about w has to be checked before this point.
  dzm::TFrmRekenVenster& w2 =
      Venster([](dzm::TFrmRekenVenster&) { dzm::Foutmelding("fout in de voeding"); });
  dzm::TBedrijf b2;
  Delen(b2, true, true, false, false);
  b2.Bereken();
  // The error line falls between the step that was running and the closing empty line. The action
  // would report again on every further turn, yet the line is expected once.
  EXPECT_EQ(Lijst(),
            (Regels{"", "- Stalwaak Davuzorezidu", "", "  Voeding", "fout in de voeding", ""}));
  EXPECT_EQ(w2.Voortgang(), 50);
}

TEST_F(BedrijfTest, AnExceptionInTheCalculationBecomesTwoErrorLines) {
  Venster([](dzm::TFrmRekenVenster&) { throw rtl::Exception("kapot"); });
  dzm::TBedrijf b;
  Delen(b, true, true, false, false);
  b.Bereken();
  // Bereken must catch the exception itself, as nothing here does. The list then ends with the
  // exception's message, without the closing empty line that the cancelled and failed runs above
  // still get.
  EXPECT_EQ(Lijst(), (Regels{"", "- Stalwaak Davuzorezidu", "", "  Voeding",
                             "Fout bij doorrekenen van Stalwaak Zuvuzovidode", "kapot"}));
  EXPECT_TRUE(Dzm_g::RekenVenster->FoutOpgetreden);
}

}  // namespace
