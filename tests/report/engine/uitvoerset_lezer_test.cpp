#include "report/engine/uitvoerset_lezer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "report/engine/dsd_lezer.h"
#include "report_test_util.h"

namespace report {
namespace {

using reporttest::Regel;
using reporttest::ReportTest;

// A small definition: two variables, a table with two fixed items and a table whose three
// items per plan come from the sets.
const std::string kDsd = "kop\r\n" + Regel({"1", "0", "1", "0", "", "Groep", "", ""}) +
                         Regel({"2", "1", "1", "0", "NAAM", "Naam", "", ""}) +
                         Regel({"3", "1", "1", "0", "GETAL", "Getal", "kg", "1"}) +
                         Regel({"4", "1", "1", "1", "TABVAST", "Vast", "-1", "2"}) +
                         Regel({"5", "4", "0", "0", "ITEM", "Post", "", ""}) +
                         Regel({"", "4", "0", "0", "", "Eerste", "", ""}) +
                         Regel({"", "4", "0", "0", "", "Tweede", "", ""}) +
                         Regel({"6", "4", "0", "0", "A", "A", "", ""}) +
                         Regel({"7", "4", "0", "0", "B", "B", "", ""}) +
                         Regel({"8", "1", "1", "1", "TABVAR", "Variabel", "0", "3"}) +
                         Regel({"9", "8", "0", "0", "ITEM", "Voer", "", ""}) +
                         Regel({"10", "8", "0", "0", "KG", "Kilo", "", ""});

class UitvoerTest : public ReportTest {
 protected:
  UitvoerTest() { LeesDSDBestand(Bestand("t.dsd", kDsd), opslag_, boom_); }

  int Lees(const std::string& inhoud) {
    laatste_ = Bestand("set" + std::to_string(n_++) + ".qdm", inhoud);
    return LeesUitvoerSet(laatste_, opslag_);
  }
  // A warning about the set `set` (the last one read by Lees): it names the set.
  std::string Over(const std::string& tekst, std::string set = {}) const {
    return "Uitvoerset " + (set.empty() ? laatste_ : set) + ": " + tekst;
  }
  TOpslagElement* E(const std::string& sleutel) {
    return dynamic_cast<TOpslagElement*>(opslag_.Zoek(sleutel));
  }
  std::string W(const std::string& sleutel, int plan, int rij) {
    return E(sleutel)->WaardeTekst(plan, rij, 2);
  }
  bool Leeg(const std::string& sleutel, int plan, int rij) {
    return E(sleutel)->Waarden(plan)->IsLeeg(rij);
  }

  TOpslagList opslag_;
  TPaletNode boom_;
  int n_ = 0;
  std::string laatste_;
};

TEST_F(UitvoerTest, VariablesAndTablesOfOnePlan) {
  EXPECT_EQ(Lees("(--- DZM ---)\r\n(--- VOED ---)\r\nNAAM\tPlan een\textra\r\nGETAL\t2.5\r\n"
                 "\r\n(TABVAST\r\nITEM\tA\tB\r\n1\t10\tx\r\n2\t20\t\r\n)TABVAST\r\n"
                 "(TABVAR\r\nITEM\tKG\r\nKalvermelk\t43.2\r\n\t\r\nCCM\t323\r\n)TABVAR\r\n"),
            0);
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_EQ(W("NAAM", 0, 0), "Plan een");
  EXPECT_EQ(W("GETAL", 0, 0), "2.50");
  EXPECT_EQ(W("TABVAST.A", 0, 1), "20.00");
  EXPECT_EQ(W("TABVAST.B", 0, 0), "x");
  EXPECT_FALSE(Leeg("TABVAST.B", 0, 1));  // an empty field is an empty text
  EXPECT_EQ(W("TABVAR.KG", 0, 2), "323.00");
  auto* var = opslag_.TabelBijNaam("TABVAR");
  EXPECT_EQ(var->ItemNaam(0), "Kalvermelk");
  EXPECT_EQ(var->ItemNaam(1), "");
  EXPECT_EQ(var->ItemNaam(2), "CCM");
}

TEST_F(UitvoerTest, HeaderLinesOnlyAtTheStartAreDropped) {
  Lees("(--- DZM ---)\r\nx(--- y\r\nNAAM\tn\r\n(--- VOED ---)\r\n");
  EXPECT_EQ(Meldingen(), std::vector<std::string>{Over("Tabel \"--- VOED ---)\" bestaat niet.")});
  EXPECT_EQ(W("NAAM", 0, 0), "n");
}

TEST_F(UitvoerTest, LineShapes) {
  Lees("NAAM\n(TABVAST\nITEM\tA\tB\n1\t5\n2\n)TABVAST\n");
  EXPECT_TRUE(Meldingen().empty());
  // A line without a TAB: the whole line is the key, the value an empty text.
  EXPECT_FALSE(Leeg("NAAM", 0, 0));
  EXPECT_EQ(W("NAAM", 0, 0), "");
  // Missing cells of a short row are empty texts.
  EXPECT_EQ(W("TABVAST.A", 0, 0), "5.00");
  EXPECT_FALSE(Leeg("TABVAST.B", 0, 0));
  EXPECT_FALSE(Leeg("TABVAST.A", 0, 1));
  EXPECT_FALSE(E("TABVAST.A")->Waarden(0)->IsGetalWaarde(1));
}

TEST_F(UitvoerTest, KeysInOtherLetterCaseAreFound) {
  Lees("naam\tn\r\n(tabvast\r\nitem\ta\r\n1\t7\r\n)tabvast\r\n");
  // "item" is no item column: its field is taken as a cell of a column that is not there.
  EXPECT_EQ(Meldingen(), std::vector<std::string>{
                             Over("TOpslagList.TabelVarBijNaam: kan tabvast, item niet vinden")});
  EXPECT_EQ(W("NAAM", 0, 0), "n");
  EXPECT_EQ(W("TABVAST.A", 0, 0), "7.00");
}

TEST_F(UitvoerTest, WarningsOnUnknownAndRepeatedNames) {
  struct Geval {
    const char* naam;
    std::string inhoud;
    std::vector<std::string> meldingen;
  };
  const std::vector<Geval> gevallen = {
      {"unknown variable",
       "ONBEKEND\t1\r\n",
       {"Variabele \"ONBEKEND\" bestaat niet. (niet gevonden in eenhedenbestand)"}},
      {"repeated variable",
       "NAAM\ta\r\nnaam\tb\r\n",
       {"Variabele \"naam\" komt meerdere keren voor in rekenbestand"}},
      {"a table's key as a variable",
       "TABVAST\t1\r\n",
       {"Variabele \"TABVAST\" bestaat niet. (niet gevonden in eenhedenbestand)"}},
      {"unknown table: its lines read as variables",
       "(TABX\r\nITEM\tA\r\n)TABX\r\n",
       {"Tabel \"TABX\" bestaat niet.",
        "Variabele \"ITEM\" bestaat niet. (niet gevonden in eenhedenbestand)",
        "Variabele \")TABX\" bestaat niet. (niet gevonden in eenhedenbestand)"}},
      {"a variable's key as a table",
       "(NAAM\r\n)NAAM\r\n",
       {"Tabel \"NAAM\" bestaat niet.",
        "Variabele \")NAAM\" bestaat niet. (niet gevonden in eenhedenbestand)"}},
      {"repeated table",
       "(TABVAST\r\nITEM\tA\r\n1\t1\r\n)TABVAST\r\n(TABVAST\r\nITEM\tA\r\n1\t2\r\n)TABVAST\r\n",
       {"De Tabel \"TABVAST\" komt meerdere keren voor in rekenbestand"}},
      {"unknown column, once per block",
       "(TABVAST\r\nITEM\tA\tZ\r\n1\t1\t1\r\n2\t2\t2\r\n)TABVAST\r\n",
       {"TOpslagList.TabelVarBijNaam: kan TABVAST, Z niet vinden"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const size_t voor = Meldingen().size();
    Lees(g.inhoud);
    const std::vector<std::string> alle = Meldingen();
    std::vector<std::string> verwacht;
    for (const std::string& m : g.meldingen) verwacht.push_back(Over(m));
    EXPECT_EQ(std::vector<std::string>(alle.begin() + static_cast<long>(voor), alle.end()),
              verwacht);
  }
  EXPECT_EQ(messages_->Records()[0].request.kind, rtl::mtWarning);
  // The later value of a repeated variable wins; a repeated table is read again.
  EXPECT_EQ(W("NAAM", 1, 0), "b");
  EXPECT_EQ(W("TABVAST.A", 5, 0), "2.00");
}

TEST_F(UitvoerTest, ValuesWithoutAPlaceAreNamedOnce) {
  std::vector<std::string> weggelaten;
  LeesUitvoerSet(Bestand("weg.qdm",
                         "NAAM\ta\r\nONBEKEND\t1\r\nONBEKEND\t2\r\n"
                         "(TABX\r\n(TABVAST\r\nITEM\tA\tZ\r\n1\t1\t1\r\n)TABVAST\r\n"
                         "GE\x01TAL\t3\r\n"),
                 opslag_, nullptr, &weggelaten);
  EXPECT_EQ(weggelaten, (std::vector<std::string>{
                            "variabele ONBEKEND staat niet in het data definitie bestand",
                            "tabel TABX staat niet in het data definitie bestand",
                            "kolom TABVAST.Z staat niet in het data definitie bestand",
                            "variabele GE\\x01TAL staat niet in het data definitie bestand"}));
  weggelaten.clear();
  LeesUitvoerSet(Bestand("heel.qdm", "NAAM\tb\r\nGETAL\t1\r\n"), opslag_, nullptr, &weggelaten);
  EXPECT_TRUE(weggelaten.empty());
}

TEST_F(UitvoerTest, ATableWithoutItsEndLineIsSaidAndNamedFirst) {
  struct Geval {
    const char* naam;
    std::string inhoud;
    std::string tabel;
  };
  const std::vector<Geval> gevallen = {
      {"rows to the end of the file",
       "NAAM\ta\r\n(TABVAST\r\nITEM\tA\tB\r\n1\t10\tx\r\nGETAL\t3\r\n", "TABVAST"},
      {"no column line", "NAAM\ta\r\n(TABVAST\r\n", "TABVAST"},
      // However many names come before it.
      {"after names the definitions lack",
       "A1\t1\r\nA2\t1\r\nA3\t1\r\nA4\t1\r\nA5\t1\r\nA6\t1\r\nA7\t1\r\nA8\t1\r\nA9\t1\r\n"
       "A10\t1\r\nA11\t1\r\nNAAM\ta\r\n(TABVAR\r\nITEM\tKG\r\n)TABVAST\r\n",
       "TABVAR"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TOpslagList opslag;
    TPaletNode boom;
    LeesDSDBestand(Bestand("t.dsd", kDsd), opslag, boom);
    const size_t voor = Meldingen().size();
    std::vector<std::string> weggelaten;
    const std::string kapot = Bestand("kapot.qdm", g.inhoud);
    LeesUitvoerSet(kapot, opslag, nullptr, &weggelaten);
    ASSERT_FALSE(weggelaten.empty());
    EXPECT_EQ(weggelaten.front(), "tabel " + g.tabel + " heeft geen einde");
    // The warning box, as for the other faults of a set.
    const std::vector<std::string> alle = Meldingen();
    ASSERT_GT(alle.size(), voor);
    EXPECT_EQ(alle.back(), Over("Tabel \"" + g.tabel + "\" heeft geen einde: de regel \")" +
                                    g.tabel + "\" ontbreekt.",
                                kapot));
    // What was read before it stays.
    EXPECT_EQ(dynamic_cast<TOpslagElement*>(opslag.Zoek("NAAM"))->WaardeTekst(0, 0, 2), "a");
    if (g.tabel == "TABVAST") {
      EXPECT_EQ(weggelaten.size(), 1u);
    }
  }
}

TEST_F(UitvoerTest, ATableStartInsideATableEndsTheReadingAndIsNamedFirst) {
  // Rows after such a line would each land one place off, under another item.
  struct Geval {
    const char* naam;
    std::string blok;
    std::string tabel;
    std::string regel;
  };
  const std::vector<Geval> gevallen = {
      {"fixed items", "(TABVAST\r\nITEM\tA\tB\r\n1\t10\tx\r\n(TABVAR\r\n2\t20\ty\r\n)TABVAST\r\n",
       "TABVAST", "(TABVAR"},
      {"variable items, a start of a table the definitions lack",
       "(TABVAR\r\nITEM\tKG\r\na\t1\r\n(TABPLANNEN\r\nb\t2\r\n)TABVAR\r\n", "TABVAR",
       "(TABPLANNEN"},
      {"in place of the column line", "(TABVAST\r\n(TABVAR\r\nITEM\tKG\r\n)TABVAR\r\n)TABVAST\r\n",
       "TABVAST", "(TABVAR"},
      {"a header line", "(TABVAR\r\nITEM\tKG\r\na\t1\r\n(--- VOED ---)\r\n)TABVAR\r\n", "TABVAR",
       "(--- VOED ---)"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TOpslagList opslag;
    TPaletNode boom;
    LeesDSDBestand(Bestand("t.dsd", kDsd), opslag, boom);
    std::vector<std::string> weggelaten;
    const std::string kapot =
        Bestand("kapot.qdm", "ONBEKEND\t1\r\nNAAM\ta\r\n" + g.blok + "GETAL\t3\r\n");
    LeesUitvoerSet(kapot, opslag, nullptr, &weggelaten);
    EXPECT_EQ(weggelaten, (std::vector<std::string>{
                              "tabel " + g.tabel + " is beschadigd: de regel \"" + g.regel +
                                  "\" staat in de tabel",
                              "variabele ONBEKEND staat niet in het data definitie bestand"}));
    EXPECT_EQ(Meldingen().back(),
              Over("Tabel \"" + g.tabel + "\" is beschadigd: de regel \"" + g.regel +
                       "\" staat in de tabel; de rest van de uitvoerset is "
                       "niet ingelezen.",
                   kapot));
    auto e = [&](const char* sleutel) {
      return dynamic_cast<TOpslagElement*>(opslag.Zoek(sleutel));
    };
    // What was read before it stays; nothing after it is stored, in the block or after it.
    EXPECT_EQ(e("NAAM")->WaardeTekst(0, 0, 2), "a");
    EXPECT_TRUE(e("GETAL")->Waarden(0)->IsLeeg(0));
    EXPECT_TRUE(e("TABVAST.A")->Waarden(0)->IsLeeg(1));
    EXPECT_LE(opslag.TabelBijNaam("TABVAR")->AantalItems(), 1);
  }
}

TEST_F(UitvoerTest, ARowOfAFixedItemsTableOutOfItsPlaceEndsTheReading) {
  // The rows of a fixed-items table are taken by place: after a lost or moved line every value
  // would stand under another item's label.
  struct Geval {
    const char* naam;
    std::string blok;
    std::string fout;  // empty: read whole
  };
  const std::vector<Geval> gevallen = {
      {"the first row's line lost", "(TABVAST\r\nITEM\tA\tB\r\n2\t20\ty\r\n)TABVAST\r\n",
       "op rij 1 staat de regel van rij 2"},
      {"two rows swapped", "(TABVAST\r\nITEM\tA\tB\r\n2\t20\ty\r\n1\t10\tx\r\n)TABVAST\r\n",
       "op rij 1 staat de regel van rij 2"},
      {"the item column not first",
       "(TABVAST\r\nA\tITEM\tB\r\n10\t1\tx\r\n20\t3\ty\r\n)TABVAST\r\n",
       "op rij 2 staat de regel van rij 3"},
      // Rows without a number and the names of a variable-items table are taken as they come.
      {"fixed items without numbers",
       "(TABVAST\r\nITEM\tA\tB\r\n\t10\tx\r\n\t20\ty\r\n)TABVAST\r\n", ""},
      {"variable items named by numbers", "(TABVAR\r\nITEM\tKG\r\n2\t1\r\n1\t2\r\n)TABVAR\r\n", ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TOpslagList opslag;
    TPaletNode boom;
    LeesDSDBestand(Bestand("t.dsd", kDsd), opslag, boom);
    const size_t voor = Meldingen().size();
    std::vector<std::string> weggelaten;
    const std::string rij =
        Bestand("rij.qdm", "ONBEKEND\t1\r\nNAAM\ta\r\n" + g.blok + "GETAL\t3\r\n");
    LeesUitvoerSet(rij, opslag, nullptr, &weggelaten);
    auto e = [&](const char* sleutel) {
      return dynamic_cast<TOpslagElement*>(opslag.Zoek(sleutel));
    };
    EXPECT_EQ(e("NAAM")->WaardeTekst(0, 0, 2), "a");
    if (g.fout.empty()) {
      EXPECT_EQ(Meldingen().size(), voor + 1);  // the unknown variable
      EXPECT_EQ(e("GETAL")->WaardeTekst(0, 0, 0), "3");
      continue;
    }
    EXPECT_EQ(weggelaten, (std::vector<std::string>{
                              "tabel TABVAST is beschadigd: " + g.fout,
                              "variabele ONBEKEND staat niet in het data definitie bestand"}));
    EXPECT_EQ(Meldingen().back(), Over("Tabel \"TABVAST\" is beschadigd: " + g.fout +
                                           "; de rest van de uitvoerset is niet ingelezen.",
                                       rij));
    // No value from the damaged row on, in the block or after it.
    EXPECT_TRUE(e("TABVAST.A")->Waarden(0)->IsLeeg(1));
    EXPECT_TRUE(e("TABVAST.B")->Waarden(0)->IsLeeg(1));
    EXPECT_TRUE(e("GETAL")->Waarden(0)->IsLeeg(0));
  }
}

TEST_F(UitvoerTest, TheLastLineOfABlockWithoutItsEndIsNotShown) {
  // A set cut off inside a row: "2\t2" may be the start of "2\t2000.5".
  Lees("(TABVAR\r\nITEM\tKG\r\na\t1\r\nb\t2\r\n");
  const std::string eerste = laatste_;
  EXPECT_EQ(opslag_.TabelBijNaam("TABVAR")->AantalItems(), 1);
  EXPECT_TRUE(Leeg("TABVAR.KG", 0, 1));
  Lees("NAAM\ta\r\n(TABVAST\r\nITEM\tA\tB\r\n1\t10\tx\r\n2\t2");
  EXPECT_EQ(W("TABVAST.A", 1, 0), "10.00");
  EXPECT_TRUE(Leeg("TABVAST.A", 1, 1));
  EXPECT_EQ(Meldingen(),
            (std::vector<std::string>{
                Over("Tabel \"TABVAR\" heeft geen einde: de regel \")TABVAR\" ontbreekt.", eerste),
                Over("Tabel \"TABVAST\" heeft geen einde: de regel \")TABVAST\" ontbreekt.")}));
}

TEST_F(UitvoerTest, AVariableCutOffAtTheEndOfTheFileIsNotRead) {
  // "GETAL\t60" may be the start of "GETAL\t600": only a line with its end holds a whole value.
  Lees("NAAM\ta\r\nGETAL\t60");
  EXPECT_EQ(W("NAAM", 0, 0), "a");
  EXPECT_TRUE(Leeg("GETAL", 0, 0));
  Lees("NAAM\ta\r\nGETAL\t60\r\n");
  EXPECT_EQ(W("GETAL", 1, 0), "60.00");
}

TEST_F(UitvoerTest, RowsBeyondTheDefinitionsAreNamedAsLeftOut) {
  std::vector<std::string> weggelaten;
  LeesUitvoerSet(Bestand("lang.qdm",
                         "(TABVAR\r\nITEM\tKG\r\na\t1\r\nb\t2\r\nc\t3\r\nd\t4\r\n"
                         "e\t5\r\n)TABVAR\r\nNAAM\tna\r\n"),
                 opslag_, nullptr, &weggelaten);
  EXPECT_EQ(weggelaten, std::vector<std::string>{"tabel TABVAR heeft meer rijen dan de 3 van het "
                                                 "data definitie bestand; de overige rijen zijn "
                                                 "overgeslagen"});
  weggelaten.clear();
  LeesUitvoerSet(Bestand("kort.qdm", "(TABVAR\r\nITEM\tKG\r\na\t1\r\n)TABVAR\r\n"), opslag_,
                 nullptr, &weggelaten);
  EXPECT_TRUE(weggelaten.empty());
}

TEST_F(UitvoerTest, RowIndexComesFromTheItemColumn) {
  // Cells before the item column use the previous row's index; a block without an item column
  // stays at the index last set in this file.
  Lees(
      "(TABVAST\r\nA\tITEM\tB\r\n1\t\t2\r\n3\t\t4\r\n)TABVAST\r\n"
      "(TABVAR\r\nKG\r\n9\r\n)TABVAR\r\n");
  EXPECT_EQ(W("TABVAST.A", 0, 0), "3.00");  // row 2's A went to row 0
  EXPECT_EQ(W("TABVAST.B", 0, 0), "2.00");
  EXPECT_EQ(W("TABVAST.B", 0, 1), "4.00");
  EXPECT_EQ(W("TABVAR.KG", 0, 1), "9.00");
  EXPECT_EQ(opslag_.TabelBijNaam("TABVAR")->AantalItems(), 0);
}

TEST_F(UitvoerTest, VariableItemsRunOnThroughThePlans) {
  const std::string blok = "(TABVAR\r\nITEM\tKG\r\na\t1\r\nb\t2\r\nc\t3\r\n)TABVAR\r\n";
  Lees(blok);
  Lees(blok);
  auto* tabel = opslag_.TabelBijNaam("TABVAR");
  ASSERT_EQ(tabel->AantalItems(), 6);
  EXPECT_EQ(tabel->ItemNaam(3), "a");
  EXPECT_EQ(W("TABVAR.KG", 1, 3), "1.00");
  EXPECT_EQ(W("TABVAR.KG", 1, 5), "3.00");
  EXPECT_TRUE(Leeg("TABVAR.KG", 1, 0));
  opslag_.ZetEerstePlan(1);
  EXPECT_EQ(tabel->ItemVerschuiving(), 3);
  EXPECT_EQ(tabel->ItemNaam(2), "c");

  // A set without the table leaves its block to be filled by the next set's first item.
  Lees("NAAM\tzonder\r\n");
  Lees("(TABVAR\r\nITEM\tKG\r\nx\t7\r\n)TABVAR\r\n");
  EXPECT_EQ(tabel->AantalItems(), 10);
  for (int i = 6; i < 10; ++i) EXPECT_EQ(tabel->ItemNaam(i - 3), i < 6 ? "" : "x");
  EXPECT_EQ(W("TABVAR.KG", 3, 9), "7.00");
  EXPECT_TRUE(Meldingen().empty());
}

TEST_F(UitvoerTest, ExtraRowsOfAVariableItemsTableKeepLaterPlansInPlace) {
  Lees("(TABVAR\r\nITEM\tKG\r\na\t1\r\nb\t2\r\nc\t3\r\nd\t4\r\ne\t5\r\n)TABVAR\r\nNAAM\tna\r\n");
  EXPECT_EQ(Meldingen(), std::vector<std::string>{
                             Over("Tabel \"TABVAR\" heeft meer dan 3 rijen; de overige rijen zijn "
                                  "overgeslagen.")});
  Lees("(TABVAR\r\nITEM\tKG\r\nf\t6\r\n)TABVAR\r\n");
  auto* tabel = opslag_.TabelBijNaam("TABVAR");
  EXPECT_EQ(tabel->AantalItems(), 4);
  EXPECT_EQ(tabel->ItemNaam(3), "f");
  EXPECT_EQ(W("TABVAR.KG", 0, 2), "3.00");
  EXPECT_TRUE(Leeg("TABVAR.KG", 0, 3));
  EXPECT_EQ(W("TABVAR.KG", 1, 3), "6.00");
  EXPECT_EQ(W("NAAM", 0, 0), "na");  // reading went on after the block
}

TEST_F(UitvoerTest, AnExtraRowStoresNoCellAheadOfItsItemColumn) {
  // Cells before the item column go to the previous row's index; an extra row must not do so.
  Lees("(TABVAR\r\nKG\tITEM\r\n1\ta\r\n2\tb\r\n3\tc\r\n4\td\r\n)TABVAR\r\n");
  EXPECT_EQ(Meldingen(), std::vector<std::string>{
                             Over("Tabel \"TABVAR\" heeft meer dan 3 rijen; de overige rijen zijn "
                                  "overgeslagen.")});
  EXPECT_EQ(W("TABVAR.KG", 0, 1), "3.00");
  EXPECT_TRUE(Leeg("TABVAR.KG", 0, 2));
  EXPECT_EQ(opslag_.TabelBijNaam("TABVAR")->AantalItems(), 3);
}

TEST_F(UitvoerTest, ABlockCutOffEndsTheFile) {
  Lees("(TABVAST\r\nITEM\tA\r\n1\t5\r\nNAAM\tgeen variabele meer\r\n");
  EXPECT_EQ(W("TABVAST.A", 0, 0), "5.00");
  EXPECT_TRUE(Leeg("NAAM", 0, 0));  // read as a row of the block
  Lees("NAAM\tvoor\r\n(TABVAST\r\n");
  EXPECT_EQ(W("NAAM", 1, 0), "voor");
  Lees("");
  EXPECT_EQ(opslag_.AantalPlannen(), 3);
}

TEST_F(UitvoerTest, MissingFileIsAFileError) {
  EXPECT_THROW(LeesUitvoerSet((dir_ / "geen.qdm").string(), opslag_), rtl::EFileError);
}

// --- The golden output sets of the model ---

std::vector<std::string> Voorbeelden() {
  std::vector<std::string> sets;
  for (const auto& e : std::filesystem::directory_iterator(std::string(MARBO_SOURCE_DIR) +
                                                           "/tests/model/samples")) {
    if (e.path().extension() == ".qdm") sets.push_back(e.path().string());
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

class VoorbeeldTest : public ReportTest {
 protected:
  VoorbeeldTest() {
    LeesDSDBestand(std::string(MARBO_SOURCE_DIR) + "/data/dzm.dsd", opslag_, boom_);
  }
  std::string W(const std::string& sleutel, int plan, int rij, int decimalen) {
    auto* e = dynamic_cast<TOpslagElement*>(opslag_.Zoek(sleutel));
    return e == nullptr ? "(geen " + sleutel + ")" : e->WaardeTekst(plan, rij, decimalen);
  }
  TOpslagList opslag_;
  TPaletNode boom_;
};

TEST_F(VoorbeeldTest, EverySampleReadsAsAPlanWithoutAMessage) {
  const std::vector<std::string> sets = Voorbeelden();
  ASSERT_EQ(sets.size(), 5u);
  for (const std::string& set : sets) LeesUitvoerSet(set, opslag_);
  EXPECT_EQ(Meldingen(), std::vector<std::string>{});
  EXPECT_EQ(opslag_.AantalPlannen(), 5);

  // Plan 0 is nuka_capaciteit.
  ASSERT_NE(sets[0].find("nuka_capaciteit"), std::string::npos);
  EXPECT_EQ(W("NAAMSET", 0, 0, 0), "nuka_capaciteit");
  EXPECT_EQ(W("VALUTA", 0, 0, 0), "eur");
  EXPECT_EQ(W("REGIO", 0, 0, 0), "Noord- en West-Nederland");
  EXPECT_EQ(W("NROSEPLAATS", 0, 0, 0), "600");
  EXPECT_EQ(W("RBEZET", 0, 0, 4), "0.9407");
  EXPECT_EQ(W("TABINVROSE.WAARDE", 0, 4, 1), "1177.2");  // growth per day, row 5
  EXPECT_EQ(W("TABINVROSE.WAARDE", 0, 5, 0), "297");
  EXPECT_EQ(W("TABSALDOROSE.BEDRAG", 0, 0, 2), "861.67");
  EXPECT_EQ(W("TABSALDOROSE.PRIJSEENHEID", 0, 1, 0), "  /kg");
  EXPECT_EQ(W("TABSALDOROSE.HOEVEELHEID", 0, 1, 0), "*                                        220");
  EXPECT_EQ(W("TABARBEIDR.UREN", 0, 6, 0), "2200");
  EXPECT_EQ(W("TABVOEALG.AFMEST", 0, 1, 0), "311");
  EXPECT_EQ(W("TABSLACHT.WAARDE", 0, 1, 0), "");  // row 2 is never written

  auto* ecn = opslag_.TabelBijNaam("TABVOEECN");
  EXPECT_EQ(ecn->ItemNaam(1), "Kalvermelk");
  EXPECT_EQ(ecn->ItemNaam(19), "Totaal");
  EXPECT_EQ(W("TABVOEECN.KOSTENKALF", 0, 19, 2), "367.80");
  // TABSALDOROSE row 5 (feed) equals TABVOEECN's total per calf.
  EXPECT_EQ(W("TABSALDOROSE.BEDRAG", 0, 4, 2), W("TABVOEECN.KOSTENKALF", 0, 19, 2));

  // Each plan's days sit in its own block of 350 rows.
  auto* dag = opslag_.TabelBijNaam("TABVOEDAG");
  EXPECT_EQ(dag->AantalItems(), 5 * 350);
  for (int plan = 0; plan < 5; ++plan) {
    SCOPED_TRACE(sets[static_cast<size_t>(plan)]);
    const bool voeding = W("TABVOEDAG.DAG", plan, plan * 350, 0) == "1";
    const bool economie =
        sets[static_cast<size_t>(plan)].find("starter_economie") != std::string::npos;
    EXPECT_NE(voeding, economie);  // the economics-only set has no feeding days
    opslag_.ZetEerstePlan(plan);
    if (voeding) {
      EXPECT_EQ(W("TABVOEDAG.DAG", plan, plan * 350 + 349, 0), "350");
      EXPECT_EQ(dag->ItemNaam(9), "10");
    }
  }
}

// A row of a variable-items table is named by the first plan of the page that names it: an
// economics-only plan names no row of the feeding tables, a set damaged before them reads none
// (its block is filled with copies of the next plan's first item). A page of one plan keeps
// that plan's names.
TEST_F(VoorbeeldTest, RowNamesComeFromTheFirstPlanThatNamesThem) {
  const std::string map = std::string(MARBO_SOURCE_DIR) + "/tests/model/samples/";
  const std::string economie = map + "starter_economie.qdm";
  const std::string voeding = map + "nuka_rantsoen.qdm";
  const std::string tekst = testutil::ReadBytes(voeding);
  const std::string kapot = (dir_ / "kapot.qdm").string();
  testutil::WriteBytes(kapot, tekst.substr(0, tekst.find("(TABVOEVOER")) + "(TABVOEVOER\r\n");
  struct Geval {
    std::vector<std::string> sets;
    int eerstePlan, laatstePlan;  // of the page
    std::string totaal, rij1;     // the names of rows 19 and 1
  };
  const std::vector<Geval> gevallen = {
      {{economie, voeding}, 0, 3, "Totaal", "Kalvermelk"},
      {{kapot, voeding}, 0, 3, "Totaal", "Kalvermelk"},
      {{voeding, economie}, 0, 3, "Totaal", "Kalvermelk"},
      {{voeding, economie, voeding}, 1, 2, "Totaal", "Kalvermelk"},
      {{economie}, 0, 3, "", ""},
      {{economie, voeding}, 0, 0, "", ""},
      {{economie, voeding, economie}, 2, 2, "", ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(testing::PrintToString(g.sets) + " plan " + std::to_string(g.eerstePlan) +
                 " tot " + std::to_string(g.laatstePlan));
    TOpslagList opslag;
    TPaletNode boom;
    LeesDSDBestand(std::string(MARBO_SOURCE_DIR) + "/data/dzm.dsd", opslag, boom);
    for (const std::string& set : g.sets) LeesUitvoerSet(set, opslag);
    opslag.ZetEerstePlan(g.eerstePlan);
    opslag.ZetLaatstePlan(g.laatstePlan);
    for (const char* sleutel : {"TABVOEVOER", "TABVOEECN"}) {
      const TTabelOpslagList* tabel = opslag.TabelBijNaam(sleutel);
      ASSERT_NE(tabel, nullptr);
      EXPECT_EQ(tabel->ItemNaam(19), g.totaal) << sleutel;
      EXPECT_EQ(tabel->ItemNaam(1), g.rij1) << sleutel;
    }
  }
}

TEST_F(VoorbeeldTest, DamagedSetsEndQuietlyOrWithAnError) {
  // Every cut of a sample set and a few kinds of garbage: warnings at most, never a crash.
  const std::string set = testutil::ReadBytes(Voorbeelden()[0]);
  ASSERT_FALSE(set.empty());
  std::vector<std::string> beschadigd;
  for (size_t n = 0; n < set.size(); n += 1009) beschadigd.push_back(set.substr(0, n));
  beschadigd.push_back(std::string(5000, '('));
  beschadigd.push_back(std::string(100000, '\t') + "\r\n" + std::string(3, '\0'));
  beschadigd.push_back("(TABVOEDAG\r\n" + std::string(2000, '\t') + "ITEM\r\n" +
                       std::string(3000, 'x') + "\r\n");
  beschadigd.push_back("(TABVOEECN\r\nITEM\tAANKOOP\r\n" + std::string(1000, 'a') + "\r\n");
  // A store of its own each: a variable-items table's rows of plan p lie behind p blocks.
  for (const std::string& inhoud : beschadigd) {
    TOpslagList opslag;
    TPaletNode boom;
    LeesDSDBestand(std::string(MARBO_SOURCE_DIR) + "/data/dzm.dsd", opslag, boom);
    LeesUitvoerSet(Voorbeelden()[1], opslag);
    testutil::WriteBytes(dir_ / "kapot.qdm", inhoud);
    EXPECT_EQ(LeesUitvoerSet((dir_ / "kapot.qdm").string(), opslag), 1);
  }
}

TEST_F(VoorbeeldTest, DamagedDefinitionsEndWithAnErrorOrAWarning) {
  const std::string dsd = testutil::ReadBytes(std::string(MARBO_SOURCE_DIR) + "/data/dzm.dsd");
  int fouten = 0;
  for (size_t n = 0; n < dsd.size(); n += 97) {
    TOpslagList opslag;
    TPaletNode boom;
    testutil::WriteBytes(dir_ / "kapot.dsd", dsd.substr(0, n));
    try {
      LeesDSDBestand((dir_ / "kapot.dsd").string(), opslag, boom);
    } catch (const rtl::Exception&) {
      ++fouten;
    }
  }
  EXPECT_GT(fouten, 0);
}

}  // namespace
}  // namespace report
