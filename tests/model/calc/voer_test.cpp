// Feeds: contents per kg DS and the prices in every unit.
#include "model/calc/voer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenvenster.h"
#include "model/model_test_util.h"

namespace {

namespace Dzm_g = dzm::Dzm_g;

// Each test gets its own farm and its own calculation window. Voer puts a record into a new feed
// of that farm, and the test then reads the feed's fields and prices. Problems do not come back as
// return values: they show as lines in the window and as its error flag, so tests check both.
class VoerTest : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
  }
  const std::vector<std::string>& Regels() const { return Dzm_g::RekenVenster->LstVoortgang(); }
  // The lines and the error flag are separate state. Both are reset so that a later case in the
  // same test is judged on its own messages.
  void Wis() {
    Dzm_g::RekenVenster->WisVoortgang();
    Dzm_g::RekenVenster->FoutOpgetreden = false;
  }
  // The farm owns the feed, and each call adds another one. The farm holds its feeds by pointer,
  // so a reference from an earlier call stays usable while the list grows.
  dzm::TVoer& Voer(const dzm::RecVoedermiddel& rec) {
    dzm::TVoer& v = bedrijf_.NieuwVoer();
    v.Init(rec);
    return v;
  }
  // A feed of 800 g DS per kg product and 1200 VEVI per kg DS, given in either content unit.
  static dzm::RecVoedermiddel Rec(const std::string& gehalte, const std::string& prijs,
                                  float prijsWaarde) {
    dzm::RecVoedermiddel r;
    r.KeyName = "KV1";
    r.Description = "Krachtvoer";
    r.ContentUnit = gehalte;
    r.PriceUnit = prijs;
    r.Ds = 800;
    std::string sleutel;
    // Blanks and capitals are dropped before the test below, so " Kg DS " counts as kgds. The cast
    // to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : gehalte)
      if (c != ' ') sleutel += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Both branches describe the same feed: 1200 VEVI per kg DS times 0.8 kg DS is 960 per kg
    // product. Expected results therefore do not depend on the content unit.
    const bool perProduct = sleutel == "kg";
    r.Vevi = perProduct ? 960 : 1200;
    r.Dve = perProduct ? 80 : 100;
    r.P = perProduct ? 4 : 5;
    r.Cons = 2;
    r.Price = prijsWaarde;
    return r;
  }

  // As a member it is constructed before SetUp runs, so before the new window exists.
  dzm::TBedrijf bedrijf_;
};

TEST_F(VoerTest, ContentsPerKgDs) {
  // The factor turns a content per kg product into one per kg DS: 1000 / 800 = 1.25. Contents
  // already given per kg DS keep factor 1.
  const std::pair<const char*, float> eenheden[] = {
      {"kg", 1.25f}, {"kgds", 1}, {"KG", 1.25f}, {" Kg DS ", 1}};
  for (const auto& [eenheid, factor] : eenheden) {
    dzm::TVoer& v = Voer(Rec(eenheid, "kg", 20));
    // The unit is kept as it was given, blanks and capitals included. Only its interpretation
    // ignores them.
    EXPECT_EQ(v.EenheidGehalte, eenheid);
    EXPECT_FLOAT_EQ(v.Omrekenfactor, factor) << eenheid;
    EXPECT_FLOAT_EQ(v.DS, 0.8f) << eenheid;
    EXPECT_FLOAT_EQ(v.VEVI, 1200) << eenheid;
    EXPECT_FLOAT_EQ(v.DVE, 100) << eenheid;
    EXPECT_FLOAT_EQ(v.P, 5) << eenheid;
    EXPECT_FLOAT_EQ(v.CONS, 2) << eenheid;  // a loss percentage: never converted
  }
  dzm::RecVoedermiddel r;
  r.ContentUnit = "kg";
  r.Ds = 880;
  r.Vevi = 1000;
  dzm::TVoer& v = Voer(r);
  EXPECT_FLOAT_EQ(v.DsGehalte(), 0.88f);
  EXPECT_FLOAT_EQ(v.VEVI, 1000 / 0.88f);
  EXPECT_TRUE(Regels().empty());

  // An unknown content unit is reported by Init itself, before a price is asked for.
  r.ContentUnit = "gram";
  Voer(r);
  EXPECT_EQ(Regels(), std::vector<std::string>{"Voer.Init: Onbekende eenheden in eenhhoev :gram"});
}

TEST_F(VoerTest, FeedWithoutDs) {
  dzm::RecVoedermiddel r;
  r.KeyName = "WATER";
  r.ContentUnit = "kg";
  dzm::TVoer& leeg = Voer(r);  // nothing per kg product over nothing: 0
  EXPECT_EQ(leeg.VEVI, 0);
  EXPECT_EQ(leeg.Omrekenfactor, 0);
  EXPECT_TRUE(Regels().empty());

  // 100 VEVI per kg product cannot be spread over 0 DS. The content becomes 0, and this time a
  // line and the error flag tell of it.
  r.Vevi = 100;
  dzm::TVoer& v = Voer(r);
  EXPECT_EQ(v.VEVI, 0);
  EXPECT_EQ(Regels(), std::vector<std::string>{"Deling door nul in gehalten van voer WATER"});
  EXPECT_TRUE(Dzm_g::RekenVenster->FoutOpgetreden);

  Wis();
  r.Vevi = 0;
  r.PriceUnit = "kg";
  r.Price = 0;
  dzm::TVoer& gratis = Voer(r);
  EXPECT_EQ(gratis.DsPrijs(), 0);
  EXPECT_TRUE(Regels().empty());
  // 5 per kg over 0 DS has no price per kg DS or per kVEVI, so both give 0 with a line of their
  // own. KgPrijs needs no division for this unit and still gives 5.
  r.Price = 5;
  dzm::TVoer& duur = Voer(r);
  EXPECT_EQ(duur.DsPrijs(), 0);
  EXPECT_EQ(duur.VeviPrijs(), 0);
  EXPECT_FLOAT_EQ(duur.KgPrijs(), 5);
  EXPECT_EQ(Regels(), (std::vector<std::string>{"Deling door nul in dsprijs van voer WATER",
                                                "Deling door nul in veviprijs van voer WATER"}));
}

// A feed from a set names the answer that was 0, so that the line says what to mend.
TEST_F(VoerTest, AZeroDivisorOfASetsFeedNamesItsAnswer) {
  struct Case {
    const char* eenheid;  // content unit and price unit
    float ds, vevi;
    std::vector<std::string> regels;  // of the contents, then of the price per kVEVI
  };
  const Case cases[] = {
      {"kg",
       0,
       1000,
       {"Deling door nul in gehalten van voer SNIJMAIS: VOEKWAL 5.1.1.1 (drogestofgehalte) is 0",
        "Deling door nul in veviprijs van voer SNIJMAIS: VOEKWAL 5.1.1.1 (drogestofgehalte) is "
        "0"}},
      {"kg",
       375,
       0,
       {"Deling door nul in veviprijs van voer SNIJMAIS: VOEKWAL 5.1.1.2 (VEVI) is 0"}},
      {"kgds",
       375,
       0,
       {"Deling door nul in veviprijs van voer SNIJMAIS: VOEKWAL 5.1.1.2 (VEVI) is 0"}},
      // Priced by its energy, a feed without it costs nothing per kg: nothing is divided.
      {"kvevi", 375, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.eenheid) + " " + std::to_string(c.ds) + " " +
                 std::to_string(c.vevi));
    Wis();
    dzm::RecVoedermiddel r;
    r.KeyName = "SNIJMAIS";
    // The slot is the front part of the question number in the message: 5.1 with .1.1 for the dry
    // matter or .1.2 for the VEVI. Without a slot the line stops after the feed's name.
    r.Slot = "5.1";
    // Here kvevi serves as a price unit only, so that case gives its contents per kg DS.
    r.ContentUnit = std::string(c.eenheid) == "kvevi" ? "kgds" : c.eenheid;
    r.PriceUnit = c.eenheid;
    r.Ds = c.ds;
    r.Vevi = c.vevi;
    r.Price = 45;
    dzm::TVoer& v = Voer(r);
    // The result is dropped on purpose: the call is made for the line it may add after those of
    // Init.
    v.VeviPrijs();
    EXPECT_EQ(Regels(), c.regels);
  }
}

TEST_F(VoerTest, PricesInEveryUnit) {
  // Price 20 in the unit; DS 0.8 kg per kg product; 1200 VEVI per kg DS.
  struct Case {
    const char* eenheid;
    // Expected prices per kg DS, per 1000 VEVI and per kg product. For "kg": 20 / 0.8 = 25 per kg
    // DS, and 25 / 1.2 = 16.67 per kVEVI. For "kvevi" it runs the other way: 20 * 1.2 = 24 per kg
    // DS, and 24 * 0.8 = 19.2 per kg.
    float ds, vevi, kg;
  } cases[] = {
      {"kgds", 20, 20 / 1.2f, 16},
      {"kg", 25, 25 / 1.2f, 20},
      {"100kg", 0.25f, 0.25f / 1.2f, 0.2f},
      {"ton", 0.025f, 0.025f / 1.2f, 0.02f},
      {"kvevi", 24, 20, 19.2f},  // 20 per 1000 VEVI is 24 per kg DS, whatever the content unit
      {"Ton", 0.025f, 0.025f / 1.2f, 0.02f},
      {" 100 KG", 0.25f, 0.25f / 1.2f, 0.2f},
  };
  for (const char* gehalte : {"kg", "kgds"}) {
    for (const auto& c : cases) {
      dzm::TVoer& v = Voer(Rec(gehalte, c.eenheid, 20));
      const std::string w = std::string(gehalte) + " / " + c.eenheid;
      EXPECT_FLOAT_EQ(v.DsPrijs(), c.ds) << w;
      EXPECT_FLOAT_EQ(v.VeviPrijs(), c.vevi) << w;
      EXPECT_FLOAT_EQ(v.KgPrijs(), c.kg) << w;
      EXPECT_FLOAT_EQ(v.HkgPrijs(), c.kg * 100) << w;
      // The prices agree with each other in every unit.
      EXPECT_FLOAT_EQ(v.DsPrijs() * v.DsGehalte(), v.KgPrijs()) << w;
      EXPECT_FLOAT_EQ(v.VeviPrijs() * v.VEVI / 1000, v.DsPrijs()) << w;
      // Kenmerk returns an optional, so these comparisons also fail when the name is not known.
      EXPECT_EQ(v.Kenmerk("PRDS"), v.DsPrijs());
      EXPECT_EQ(v.Kenmerk("PRVEVI"), v.VeviPrijs());
      EXPECT_EQ(v.Kenmerk("PRHKG"), v.HkgPrijs());
    }
  }
  EXPECT_TRUE(Regels().empty());

  // From 30 per 100 kg to a price per kg product the dry matter plays no part: 0.30, whatever Ds
  // is.
  dzm::RecVoedermiddel r = Rec("kgds", "100kg", 30);
  r.Ds = 880;
  dzm::TVoer& v = Voer(r);
  EXPECT_FLOAT_EQ(v.KgPrijs(), 0.30f);
  EXPECT_FLOAT_EQ(v.HkgPrijs(), 30);
}

// A price per kg product from a price per kVEVI is worked out in full and rounded once.
TEST_F(VoerTest, KgPriceFromKveviRoundedOnce) {
  for (float prijs : {0.137f, 0.1203f, 0.0917f, 0.2291f}) {
    dzm::RecVoedermiddel r = Rec("kgds", "kvevi", prijs);
    r.Ds = 873;
    r.Vevi = 1137;
    const dzm::TVoer& v = Voer(r);
    // The comparison is exact. double{prijs} keeps the whole product in double until the one cast,
    // whereas a price per kg DS rounded to float on the way could change the last bit.
    EXPECT_EQ(v.KgPrijs(), static_cast<float>(double{prijs} * v.DS * v.VEVI / 1000)) << prijs;
  }
}

TEST_F(VoerTest, UnknownPriceUnit) {
  dzm::TVoer& v = Voer(Rec("kgds", "Per Zak", 20));
  EXPECT_EQ(v.DsPrijs(), 0);
  EXPECT_EQ(v.VeviPrijs(), 0);
  EXPECT_EQ(v.KgPrijs(), 0);
  EXPECT_EQ(v.HkgPrijs(), 0);
  // Init accepts the unit without a line; each price call then reports it. HkgPrijs works through
  // KgPrijs, which is why the kgprijs line comes twice. The unit is shown without blanks and in
  // lower case.
  EXPECT_EQ(Regels(),
            (std::vector<std::string>{"Voeders : Onbekende eenheden in dsprijs :perzak",
                                      "Voeders : Onbekende eenheden in veviprijs :perzak",
                                      "Voeders : Onbekende eenheden in kgprijs :perzak",
                                      "Voeders : Onbekende eenheden in kgprijs :perzak"}));
  EXPECT_TRUE(Dzm_g::RekenVenster->FoutOpgetreden);
}

TEST_F(VoerTest, DescriptionAndProperties) {
  dzm::RecVoedermiddel r = Rec("kgds", "kg", 20);
  // A text of only blanks and tabs counts as empty, so the ordinary description is used.
  r.OtherDescription = "  \t ";
  EXPECT_EQ(Voer(r).Omschrijving, "Krachtvoer");
  r.OtherDescription = "Bietenpulp GEPERST";
  EXPECT_EQ(Voer(r).Omschrijving, "Overig - bietenpulp geperst");

  r.Zetm = 400;
  r.Ca = 8;
  r.Re = 170;
  r.Oeb = -10;
  dzm::TVoer& v = Voer(r);
  v.ZetHoeveelheid(1234);
  EXPECT_EQ(v.Hoeveelheid, 1234);
  const std::pair<const char*, float> kenmerken[] = {{"DS", 0.8f}, {"VEVI", 1200}, {"DVE", 100},
                                                     {"OEB", -10}, {"RE", 170},    {"ZETM", 400},
                                                     {"CA", 8},    {"P", 5},       {"CONS", 2}};
  for (const auto& [naam, waarde] : kenmerken) EXPECT_FLOAT_EQ(*v.Kenmerk(naam), waarde) << naam;
  // Names are matched with regard to case. An unknown one gives an empty optional and adds no
  // line.
  EXPECT_FALSE(v.Kenmerk("ds").has_value());
  EXPECT_TRUE(Regels().empty());
}

}  // namespace
