/*
 * Checks the in-memory store of report values, from single cells up to whole tables. A value list
 * holds a number or a text per row, an element holds one such list per plan, and a table holds the
 * row names plus its columns, which are elements. The store takes ownership through Neem and makes
 * an object findable by key through Add, so Neem comes first. Nieuwplan then gives the indexed
 * elements a new value list, and values can be written after that. Tests that expect warnings use
 * ReportTest, which records them.
 */
#include "report/engine/opslag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/rtl/stringlist.h"
#include "report_test_util.h"

namespace report {
namespace {

using reporttest::ReportTest;

TEST(WaardenLijst, TextOfNumbersTextsAndEmptyRows) {
  TWaardenLijst lijst;
  lijst.ZetGetal(0, 1234.5);
  lijst.ZetTekst(2, "Gangbaar");
  // Row 1 was never set, but writing row 2 stretches the list to three rows.
  EXPECT_EQ(lijst.Count(), 3);
  EXPECT_EQ(lijst.WaardeTekst(0, 2), "1234.50");
  // 1234.5 lies exactly halfway: 1235 means that halves go away from zero, where rounding to even
  // would give 1234.
  EXPECT_EQ(lijst.WaardeTekst(0, 0), "1235");
  // With -1 there is no fixed number of decimals and the number keeps the digits it needs.
  EXPECT_EQ(lijst.WaardeTekst(0, -1), "1234.5");
  EXPECT_EQ(lijst.WaardeTekst(2, 4), "Gangbaar");
  EXPECT_TRUE(lijst.IsLeeg(1));
  EXPECT_TRUE(lijst.IsLeeg(7));
  EXPECT_EQ(lijst.WaardeTekst(1, 2), "");
  EXPECT_EQ(lijst.WaardeTekst(99, 2), "");
  EXPECT_TRUE(lijst.IsGetalWaarde(0));
  EXPECT_FALSE(lijst.IsGetalWaarde(2));
  // A row that already holds a value takes the new one.
  lijst.ZetTekst(0, "x");
  EXPECT_FALSE(lijst.IsGetalWaarde(0));
}

TEST(ZetWaarde, NumberWhenTheTextReadsAsOne) {
  struct Case {
    std::string tekst;
    bool getal;
    std::string als2;
  };
  // Only a decimal point makes a number; a comma, a date or "inf" leaves the text as it came,
  // inner blanks included. Blanks around a number are dropped, and a tiny negative one rounds to
  // 0.00 without a minus sign.
  const Case cases[] = {{"12.5", true, "12.50"},
                        {"-0.000001", true, "0.00"},
                        {"297", true, "297.00"},
                        {" 3.8 ", true, "3.80"},
                        {"1,5", false, "1,5"},
                        {"", false, ""},
                        {"17-06-11", false, "17-06-11"},
                        {"inf", false, "inf"},
                        {"*                                        220", false,
                         "*                                        220"}};
  for (const Case& c : cases) {
    TOpslagElement element("x", "", "", true);
    element.NieuwPlan();
    ZetWaarde(&element, 0, 3, c.tekst);
    SCOPED_TRACE(c.tekst);
    EXPECT_EQ(element.Waarden(0)->IsGetalWaarde(3), c.getal);
    // An empty text is a stored value too: IsLeeg is true for rows that were never written.
    EXPECT_FALSE(element.Waarden(0)->IsLeeg(3));
    EXPECT_EQ(element.WaardeTekst(0, 3, 2), c.als2);
  }
  // No element, or no such plan: nothing happens.
  ZetWaarde(nullptr, 0, 0, "1");
  TOpslagElement zonderPlan("x", "", "", true);
  ZetWaarde(&zonderPlan, 0, 0, "1");
  EXPECT_EQ(zonderPlan.WaardeTekst(0, 0, 0), "");
}

TEST_F(ReportTest, ElementDecimalsUnitAndFullName) {
  TOpslagElement geen("Groei", "g", "", true);
  EXPECT_EQ(geen.Decimalen(), -1);
  EXPECT_FALSE(geen.HeeftDecimalen());
  EXPECT_EQ(geen.EenheidTekst(true), "(g)");
  EXPECT_EQ(geen.EenheidTekst(false), "g");
  EXPECT_TRUE(Meldingen().empty());

  // Unlike an empty string, which silently means -1, text that is no number also gives -1 but
  // shows one warning. The constructor does not throw.
  TOpslagElement fout("Groei", "", "2a", true);
  EXPECT_EQ(fout.Decimalen(), -1);
  EXPECT_EQ(fout.EenheidTekst(true), "");
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen()[0],
            "TOpslagElement.Create: kan decimalen string niet converteren in eenheden bestand");

  // Zero decimals is a real setting, distinct from the -1 of an element without one.
  TOpslagElement nul("Groei", "", "0", false);
  EXPECT_TRUE(nul.HeeftDecimalen());

  TOpslagElement e("Groei per dag", "", "1", false);
  // Setting the prefix alone changes nothing; it shows in the full name once ZetMetVoorvoegsel
  // switches it on.
  e.ZetVoorvoegsel("Opfok ");
  EXPECT_EQ(e.VolledigeNaam(), "Groei per dag");
  e.ZetMetVoorvoegsel(true);
  EXPECT_EQ(e.VolledigeNaam(), "Opfok groei per dag");
  EXPECT_EQ(e.Naam(), "groei per dag");  // the lowered letter stays
  TOpslagElement leeg("", "", "", true);
  leeg.ZetVoorvoegsel("Opfok");
  leeg.ZetMetVoorvoegsel(true);
  EXPECT_EQ(leeg.VolledigeNaam(), "Opfok");
  // Lowering the first letter must also work on Windows-1252 letters outside ASCII (C9 becomes
  // E9), and happens here although no prefix was set.
  TOpslagElement accent("\xC9\xE9n", "", "", true);  // Één
  accent.ZetMetVoorvoegsel(true);
  EXPECT_EQ(accent.VolledigeNaam(), "\xE9\xE9n");
}

TEST(TabelOpslag, VoegItemToeFillsTheBlocksOfEarlierPlans) {
  TTabelOpslagList leeg(true);
  leeg.ZetAantalRijen(3);
  // With 3 rows per plan, the block of plan 2 starts at 2 * 3 = 6. Indexes 0 to 5 are filled with
  // copies of the new item, so that it lands at 6.
  EXPECT_EQ(leeg.VoegItemToe(2, "x", "", ""), 6);
  ASSERT_EQ(leeg.AantalItems(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(leeg.ItemNaam(i), "x");

  TTabelOpslagList gevuld(true);
  gevuld.ZetAantalRijen(3);
  for (const char* naam : {"a", "b", "c"}) gevuld.VoegItemToe(0, naam, "", "");
  EXPECT_EQ(gevuld.VoegItemToe(2, "x", "kg", "1"), 6);
  const char* verwacht[] = {"a", "b", "c", "x", "x", "x", "x"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(gevuld.ItemNaam(i), verwacht[i]);
  // Item 4 is one of the filling copies; it carries the unit and decimals of the new item as well
  // as its name.
  EXPECT_EQ(gevuld.ItemEenheid(4, true), "(kg)");
  EXPECT_EQ(gevuld.ItemDecimalen(4), 1);

  // A plan that already has its items appends behind them.
  EXPECT_EQ(gevuld.VoegItemToe(0, "y", "", ""), 7);
}

TEST(TabelOpslag, ItemAttributesAndShift) {
  TOpslagList opslag;
  // Neem without Add is enough to tie the table to the store: ZetEerstePlan below moves its shift.
  auto* tabel = opslag.Neem(std::make_unique<TTabelOpslagList>(true));
  tabel->ZetAantalRijen(2);
  tabel->VoegItemToe(0, "a", "123456789012345678901234", "");
  tabel->VoegItemToe(0, "b", "", "3");
  tabel->VoegItemToe(1, "c", "", "");
  // The unit of 24 characters is cut to 20.
  EXPECT_EQ(tabel->ItemEenheid(0, false), "12345678901234567890");
  // An item without decimals gives 255, while an index past the last item gives -1.
  EXPECT_EQ(tabel->ItemDecimalen(0), 255);
  EXPECT_EQ(tabel->ItemDecimalen(1), 3);
  EXPECT_EQ(tabel->ItemDecimalen(9), -1);
  EXPECT_EQ(tabel->ItemEenheid(1, true), "");
  EXPECT_EQ(tabel->ItemEenheid(9, true), "");
  EXPECT_EQ(tabel->ItemVerschuiving(), 0);
  EXPECT_EQ(tabel->ItemNaam(0), "a");
  opslag.ZetEerstePlan(1);
  // The shift is the first plan times the rows per plan, 1 * 2 = 2, so name 0 is now read from
  // item 2.
  EXPECT_EQ(tabel->ItemVerschuiving(), 2);
  EXPECT_EQ(tabel->ItemNaam(0), "c");
  EXPECT_EQ(tabel->ItemNaam(1), "");  // plan 1 has one item only
  // Units and decimals are not shifted.
  EXPECT_EQ(tabel->ItemDecimalen(1), 3);

  TTabelOpslagList vast(false);
  vast.ZetAantalRijen(2);
  vast.VoegItemToe(0, "Stal", "", "");
  EXPECT_EQ(vast.ItemVerschuiving(), 0);  // fixed items are shared by all plans
  EXPECT_EQ(vast.ItemNaam(0), "Stal");
  // Here a decimals text that is no number throws, where an element only warns.
  EXPECT_THROW(vast.VoegItemToe(0, "x", "", "twee"), rtl::EConvertError);
}

TEST(TabelOpslag, UnitsAndDecimalsOfTheColumns) {
  TTabelOpslagList tabel(false);
  TOpslagElement kaal("a", "", "", false);
  TOpslagElement metEenheid("b", "kg", "", false);
  TOpslagElement metDecimalen("c", "", "2", false);
  // The table keeps the pointer and does not own the column: these elements live on the stack, and
  // Kolom returns the same address.
  tabel.VoegKolomToe("A", &kaal);
  EXPECT_FALSE(tabel.HeeftEenheden());
  EXPECT_FALSE(tabel.HeeftDecimalen());
  tabel.VoegKolomToe("B", &metEenheid);
  tabel.VoegKolomToe("C", &metDecimalen);
  EXPECT_TRUE(tabel.HeeftEenheden());
  EXPECT_TRUE(tabel.HeeftDecimalen());
  EXPECT_EQ(tabel.Count(), 3);
  EXPECT_EQ(tabel.Kolom(1), &metEenheid);
  EXPECT_EQ(tabel.IndexVanKolom("c"), 2);
  EXPECT_EQ(tabel.IndexVanKolom("D"), -1);
}

TEST_F(ReportTest, StoreKeysIgnoreLetterCase) {
  TOpslagList opslag;
  auto* a = opslag.Neem(std::make_unique<TOpslagElement>("a", "", "", true));
  auto* b = opslag.Neem(std::make_unique<TOpslagElement>("b", "", "", true));
  auto* t = opslag.Neem(std::make_unique<TTabelOpslagList>(false));
  auto* kolom = opslag.Neem(std::make_unique<TOpslagElement>("w", "", "", false));
  opslag.Add("NROSE", a);
  opslag.Add("datum", b);
  opslag.Add("TABMESTR", t);
  opslag.Add("TABMESTR.WAARDE", kolom);
  EXPECT_THROW(opslag.Add("nrose", b), rtl::EStringListError);
  ASSERT_EQ(opslag.Count(), 4);
  // Sorting ignores case as well: by byte value the capitals of NROSE would come before "datum".
  EXPECT_EQ(opslag.Sleutel(0), "datum");  // sorted
  EXPECT_EQ(opslag.Zoek("Nrose"), a);
  EXPECT_EQ(opslag.IndexOf("DATUM"), 0);
  EXPECT_EQ(opslag.IndexOf("ONBEKEND"), -1);

  EXPECT_EQ(opslag.TabelBijNaam("tabmestr"), t);
  // The column is found under the joined key TABMESTR.WAARDE in the store; it was never added to
  // the table itself.
  EXPECT_EQ(opslag.TabelVarBijNaam("tabmestr", "waarde"), kolom);
  EXPECT_TRUE(Meldingen().empty());
  // The key exists but belongs to an element, so it counts as not found.
  EXPECT_EQ(opslag.TabelBijNaam("NROSE"), nullptr);
  EXPECT_EQ(opslag.TabelBijNaam("TABX"), nullptr);
  EXPECT_EQ(opslag.TabelVarBijNaam("TABMESTR", "PRIJS"), nullptr);
  EXPECT_EQ(opslag.TabelVarBijNaam("TABMESTR", ""), nullptr);
  const std::vector<std::string> verwacht = {
      "TOpslagList.TabelBijNaam: kan NROSE niet vinden",
      "TOpslagList.TabelBijNaam: kan TABX niet vinden",
      "TOpslagList.TabelVarBijNaam: kan TABMESTR, PRIJS niet vinden",
      "TOpslagList.TabelVarBijNaam: kan TABMESTR,  niet vinden"};
  EXPECT_EQ(Meldingen(), verwacht);

  // Every element gets a value list per plan; tables have none of their own.
  EXPECT_EQ(opslag.AantalPlannen(), 0);
  // Nieuwplan returns the index of the plan it made, counted from 0.
  EXPECT_EQ(opslag.Nieuwplan(), 0);
  EXPECT_EQ(opslag.Nieuwplan(), 1);
  EXPECT_EQ(opslag.AantalPlannen(), 2);
  EXPECT_EQ(a->AantalPlannen(), 2);
  EXPECT_EQ(kolom->AantalPlannen(), 2);
  // An element that is owned but kept out of the index gets no plans.
  auto* los = opslag.Neem(std::make_unique<TOpslagElement>("los", "", "", true));
  opslag.Nieuwplan();
  EXPECT_EQ(los->AantalPlannen(), 0);
}

TEST(OpslagList, NieuwplanRefusesElementsOutOfStep) {
  TOpslagList opslag;
  auto* a = opslag.Neem(std::make_unique<TOpslagElement>("a", "", "", true));
  opslag.Add("A", a);
  // The next plan would be index 1 for this element but 0 for the store. Nieuwplan must refuse
  // that, or values would end up under another plan.
  a->NieuwPlan();  // one plan ahead of the store
  try {
    opslag.Nieuwplan();
    FAIL() << "no error";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "TOpslagList.Nieuwplan: Result klopt niet.");
  }
}

}  // namespace
}  // namespace report
