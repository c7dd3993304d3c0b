/*
 * Checks how a tab-separated data definition is turned into a store of variables and tables,
 * looked up by key, and a palette tree whose nodes point at the same objects. Most tests write a
 * small definition to disk, read it through the fixture and inspect the store, the tree and the
 * messages shown to the user. Broken input has to end in an exception that names file and line,
 * while a duplicate key gives only a warning. The later tests read the real definitions, in
 * guilders and in euros, and compare them with the names the model writes and with a table of
 * expected names and units.
 */
#include "report/engine/dsd_lezer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "report_test_util.h"

namespace report {
namespace {

using reporttest::Regel;
using reporttest::ReportTest;

const std::string kKop = "VarID\tOuderID\tUniek\tTabel\tSleutel\tNaam\tEenheid\tDecimalen\r\n";

// The test framework builds a new fixture object for each test, so store and tree start empty and
// nothing carries over between tests.
class DsdTest : public ReportTest {
 protected:
  // Keeps the path in bestand_, because messages contain it and tests need it to build the
  // expected text.
  void Lees(const std::string& inhoud) {
    bestand_ = Bestand("test.dsd", inhoud);
    LeesDSDBestand(bestand_, opslag_, boom_);
  }
  // Returns the message of the exception, or a fixed text when the reading succeeds. Whatever was
  // read before the error can still be inspected in opslag_ and boom_.
  std::string Fout(const std::string& inhoud) {
    try {
      Lees(inhoud);
    } catch (const rtl::Exception& e) {
      return e.what();
    }
    return "(geen fout)";
  }
  // Gives null both for an unknown key and for a key whose object is of another class, so callers
  // check for null where the key may be missing.
  TOpslagElement* Element(const std::string& sleutel) {
    return dynamic_cast<TOpslagElement*>(opslag_.Zoek(sleutel));
  }

  std::string bestand_;
  // Declared before boom_ and therefore destroyed after it: the nodes, which point at elements of
  // the store, go first.
  TOpslagList opslag_;
  TPaletNode boom_;
};

// Seven tabs are the minimum and give eight fields; the last may be empty, but its tab may not be
// left out.
TEST(ParseRegel, EightFieldsFromSevenTabs) {
  auto v = ParseRegel("1\t0\t1\t0\tA\tNaam\tkg\t");
  EXPECT_EQ(v[4], "A");
  EXPECT_EQ(v[6], "kg");
  EXPECT_EQ(v[7], "");
  // Ten columns here: the fields after the eighth are dropped without an error, and the eighth
  // does not absorb them.
  v = ParseRegel("1\t0\t1\t0\tA\tNaam\tkg\t2\tover\tbodig");
  EXPECT_EQ(v[7], "2");
  v = ParseRegel("\t\t\t\t\t\t\t");
  for (const auto& veld : v) EXPECT_EQ(veld, "");
  // Six tabs give only seven fields, one short; the empty line and the line without tabs fail on
  // the same rule.
  for (const char* kort : {"1\t0\t1\t0\tA\tNaam\tkg", "", "zonder tabs"}) {
    try {
      ParseRegel(kort);
      ADD_FAILURE() << kort;
    } catch (const rtl::Exception& e) {
      // At this level the message has no file or line number; the same text gets that prefix when
      // it comes out of LeesDSDBestand.
      EXPECT_STREQ(e.what(), "te weinig kolommen (8 nodig, gescheiden door tabs)");
    }
  }
}

TEST_F(DsdTest, OnlyTheFirstLineGivesAnEmptyStoreAndTree) {
  Lees(kKop);
  EXPECT_EQ(opslag_.Count(), 0);
  EXPECT_TRUE(boom_.kinderen.empty());
  // A file without even a heading is accepted as an empty definition.
  Lees("");
  EXPECT_EQ(opslag_.Count(), 0);
}

// A line with a VarID but no key is a group and exists only in the tree. A line that is not unique
// gets its parent's key in front, so B below A becomes A.B. For a table the last two columns
// change meaning: unit -1 announces fixed items and 0 variable items, and the decimals give the
// number of rows. TAB with -1 and 2 is therefore followed by its ITEM line and two item lines
// without a VarID.
TEST_F(DsdTest, GroupsVariablesAndTablesMakeKeysAndTree) {
  Lees(kKop + Regel({"1", "0", "1", "0", "", "Groep", "", ""}) +
       Regel({"2", "1", "1", "0", "A", "Variabele A", "kg", "1"}) +
       Regel({"3", "2", "0", "0", "B", "Onder A", "", ""}) +
       Regel({"4", "2", "1", "1", "TAB", "Tabel onder A", "-1", "2"}) +
       Regel({"5", "4", "0", "0", "ITEM", "Post", "", ""}) +
       Regel({"", "4", "0", "0", "", "Stal", "m2", "0"}) +
       Regel({"", "4", "0", "0", "", "Voer", "", ""}) +
       Regel({"6", "4", "0", "0", "W", "Waarde", "", "2"}) +
       Regel({"7", "4", "0", "0", "P", "Prijs", "euro", ""}) +
       Regel({"8", "1", "1", "1", "VAR", "Variabele items", "0", "3"}) +
       Regel({"9", "8", "0", "0", "ITEM", "Voer", "", ""}) +
       Regel({"10", "8", "0", "0", "KG", "Kilo", "", ""}) +
       "11\t0\t1\t0\tC\tTop C\t\t\n");  // LF only, the last line
  EXPECT_TRUE(Meldingen().empty());
  std::vector<std::string> sleutels;
  // The store runs in key order, not in file order: C is read last but comes third, and TAB.P
  // precedes TAB.W although W was read first.
  for (int i = 0; i < opslag_.Count(); ++i) sleutels.push_back(opslag_.Sleutel(i));
  const std::vector<std::string> verwacht = {"A",     "A.B",   "C",   "TAB",
                                             "TAB.P", "TAB.W", "VAR", "VAR.KG"};
  EXPECT_EQ(sleutels, verwacht);

  auto* a = Element("A");
  EXPECT_EQ(a->Eenheid(), "kg");
  EXPECT_EQ(a->Decimalen(), 1);
  EXPECT_TRUE(a->Uniek());
  EXPECT_FALSE(a->Sleepbaar());  // a table hangs below it
  EXPECT_TRUE(Element("A.B")->Sleepbaar());
  // The prefix is the name of the parent variable, not its key. Columns of a table get none, as
  // TAB.W shows below.
  EXPECT_EQ(Element("A.B")->Voorvoegsel(), "Variabele A");
  EXPECT_FALSE(Element("A.B")->Uniek());

  auto* tab = opslag_.TabelBijNaam("TAB");
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->VariabeleItems());
  EXPECT_EQ(tab->Omschrijving(), "Tabel onder A");
  // The name on the ITEM line becomes the heading of the item column; that line does not count as
  // a column itself.
  EXPECT_EQ(tab->ItemKop(), "Post");
  EXPECT_EQ(tab->AantalRijen(), 2);
  EXPECT_EQ(tab->BlokGrootte(), 2);
  EXPECT_EQ(tab->ItemNaam(1), "Voer");
  // With true as second argument the unit comes in brackets; with false it comes bare.
  EXPECT_EQ(tab->ItemEenheid(0, true), "(m2)");
  EXPECT_EQ(tab->ItemDecimalen(0), 0);
  // 255 marks an item whose decimals were left empty, which differs from an explicit 0 as in the
  // item before it.
  EXPECT_EQ(tab->ItemDecimalen(1), 255);
  ASSERT_EQ(tab->Count(), 2);
  // Within the table the columns keep the order of the file, W then P, unlike the sorted store.
  EXPECT_EQ(tab->KolomSleutel(0), "W");
  EXPECT_EQ(tab->Kolom(1), Element("TAB.P"));
  EXPECT_EQ(Element("TAB.W")->Tabel(), tab);
  EXPECT_EQ(Element("TAB.W")->Voorvoegsel(), "");
  EXPECT_TRUE(tab->HeeftEenheden());

  auto* var = opslag_.TabelBijNaam("VAR");
  EXPECT_TRUE(var->VariabeleItems());
  // The definition names no items for such a table; its 3 sets only the block size.
  EXPECT_EQ(var->AantalItems(), 0);
  EXPECT_EQ(var->BlokGrootte(), 3);

  // The palette tree: Groep (A (B, TAB (W, P)), VAR (KG)), C.
  ASSERT_EQ(boom_.kinderen.size(), 2u);
  const TPaletNode& groep = *boom_.kinderen[0];
  EXPECT_EQ(groep.naam, "Groep");
  // A group has no object, so code that walks the tree must allow for null here.
  EXPECT_EQ(groep.object, nullptr);
  ASSERT_EQ(groep.kinderen.size(), 2u);
  const TPaletNode& nodeA = *groep.kinderen[0];
  EXPECT_EQ(nodeA.object, a);
  ASSERT_EQ(nodeA.kinderen.size(), 2u);
  EXPECT_EQ(nodeA.kinderen[1]->object, tab);
  // Only W and P become nodes; the ITEM line and the fixed items stay out of the tree.
  EXPECT_EQ(nodeA.kinderen[1]->kinderen.size(), 2u);
  EXPECT_EQ(boom_.kinderen[1]->naam, "Top C");
  EXPECT_EQ(boom_.kinderen[1]->ouder, &boom_);
}

// One broken definition with the message it must give. The file part of the message is left out,
// since the path is only known when the case runs.
struct FoutGeval {
  const char* naam;
  std::string inhoud;
  int regel;  // the line the message names
  std::string fout;
};

TEST_F(DsdTest, ErrorsEndTheReadingAndNameTheFileAndTheLine) {
  const std::string groep = Regel({"1", "0", "1", "0", "", "Groep", "", ""});
  // Announces three fixed items but supplies none, so each case can add too few of them in its own
  // way.
  const std::string tabel3 = Regel({"2", "1", "1", "1", "T", "Tabel", "-1", "3"}) +
                             Regel({"3", "2", "0", "0", "ITEM", "Post", "", ""});
  // A fixed item is recognised by its place after the ITEM line and has no VarID.
  const std::string item = Regel({"", "2", "0", "0", "", "Item", "", ""});
  // Starts with the quote that closes the rejected value, so each case puts its own value in
  // front. The bound comes from the reader's constant and follows it when it changes.
  const std::string rijen =
      "\" van tabel T is geen geheel getal van 0 tot " + std::to_string(kMaxDsdRijen);
  const std::vector<FoutGeval> gevallen = {
      {"six tabs", kKop + "1\t0\t1\t0\tA\tNaam\t\r\n", 2,
       "te weinig kolommen (8 nodig, gescheiden door tabs)"},
      {"parent not an integer", kKop + groep + Regel({"2", "x", "1", "0", "A", "A", "", ""}), 3,
       "OuderID \"x\" is geen geheel getal; waarschijnlijk klopt het aantal items van de tabel "
       "niet met het aantal achter de tabelnaam"},
      {"unknown parent", kKop + Regel({"7", "3", "1", "0", "A", "A", "", ""}), 2,
       "OuderID 3 van VarID 7 is niet terug te vinden"},
      {"parent deeper than the current line",
       kKop + groep + Regel({"2", "1", "1", "0", "A", "A", "", ""}) +
           Regel({"3", "2", "1", "0", "B", "B", "", ""}) +
           Regel({"4", "1", "1", "0", "C", "C", "", ""}) +
           Regel({"5", "3", "1", "0", "D", "D", "", ""}),
       6, "OuderID 3 van VarID 5 is niet terug te vinden"},
      {"empty VarID", kKop + Regel({"", "0", "1", "0", "A", "A", "", ""}), 2,
       "VarID is niet gevuld (sleutel A)"},
      {"VarID not an integer",
       kKop + Regel({"\x01"
                     "14",
                     "0", "1", "0", "A", "A", "", ""}),
       2, "VarID \"\\x0114\" is geen geheel getal"},
      {"table not unique", kKop + groep + Regel({"2", "1", "0", "1", "T", "Tabel", "-1", "3"}), 3,
       "tabel T (VarID 2) moet uniek zijn"},
      {"row count not an integer",
       kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "-1", "drie"}), 3,
       "het aantal rijen \"drie" + rijen},
      {"row count negative", kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "0", "-1"}), 3,
       "het aantal rijen \"-1" + rijen},
      {"row count oversized",
       kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "0", "2000000000"}), 3,
       "het aantal rijen \"2000000000" + rijen},
      {"line after a table is no ITEM line",
       kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "-1", "3"}) +
           Regel({"9", "2", "0", "0", "W", "Waarde", "", ""}),
       4, "de regel met ITEM van tabel T ontbreekt"},
      {"ITEM line of another parent",
       kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "0", "3"}) +
           Regel({"3", "1", "0", "0", "ITEM", "Post", "", ""}),
       4, "de regel met ITEM van tabel T ontbreekt"},
      {"ITEM in other letter case",
       kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "0", "3"}) +
           Regel({"3", "2", "0", "0", "Item", "Post", "", ""}),
       4, "de regel met ITEM van tabel T ontbreekt"},
      {"table at the end of the file",
       kKop + groep + Regel({"2", "1", "1", "1", "T", "Tabel", "0", "3"}), 3,
       "de regel met ITEM na tabel T ontbreekt"},
      {"two of three fixed items, then a variable",
       kKop + groep + tabel3 + item + item + Regel({"4", "2", "0", "0", "W", "Waarde", "", ""}), 7,
       "tabel T heeft 2 in plaats van 3 vaste items"},
      {"fixed items cut off by the end of the file", kKop + groep + tabel3 + item, 5,
       "het bestand houdt op voor de 3 vaste items van tabel T"},
      {"item decimals not an integer",
       kKop + groep + tabel3 + Regel({"", "2", "0", "0", "", "Item", "", "x"}), 5,
       "het aantal decimalen \"x\" is geen geheel getal"},
      {"variable decimals not an integer", kKop + Regel({"1", "0", "1", "0", "A", "A", "", "2,"}),
       2, "het aantal decimalen \"2,\" is geen geheel getal"},
      {"not unique at the top level", kKop + Regel({"1", "0", "0", "0", "A", "A", "", ""}), 2,
       "variabele A op het bovenste niveau moet uniek zijn"},
  };
  for (const FoutGeval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // Each case needs its own store and tree, because a failed reading leaves behind what it had
    // already added.
    TOpslagList opslag;
    TPaletNode boom;
    const std::string pad = Bestand("fout.dsd", g.inhoud);
    try {
      LeesDSDBestand(pad, opslag, boom);
      ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Data definitie bestand " + pad + ", regel " +
                                           std::to_string(g.regel) + ": " + g.fout);
    }
  }
}

// The second line refers to parent 9, which does not exist. Reading is not rolled back: A stays in
// both store and tree, so a caller that catches the error holds a partial definition.
TEST_F(DsdTest, WhatWasReadBeforeAnErrorStays) {
  EXPECT_NE(Fout(kKop + Regel({"1", "0", "1", "0", "A", "A", "", ""}) +
                 Regel({"2", "9", "1", "0", "B", "B", "", ""})),
            "(geen fout)");
  EXPECT_NE(Element("A"), nullptr);
  EXPECT_EQ(boom_.kinderen.size(), 1u);
}

TEST_F(DsdTest, NestingBeyondTheLevelStackIsRefused) {
  std::string inhoud = kKop;
  for (int i = 1; i <= kMaxDsdNiveau + 1; ++i) {
    inhoud += Regel({std::to_string(i), std::to_string(i - 1), "1", "0", "K" + std::to_string(i),
                     "Niveau", "", ""});
  }
  const std::string fout = Fout(inhoud);
  EXPECT_EQ(fout, "Data definitie bestand " + bestand_ + ", regel " +
                      std::to_string(kMaxDsdNiveau + 2) + ": VarID " +
                      std::to_string(kMaxDsdNiveau + 1) +
                      " is te diep genest (meer dan 25 niveaus)");
  EXPECT_EQ(opslag_.Count(), kMaxDsdNiveau);
}

// Keys are compared without regard to letter case, across variables and tables alike: ABC and the
// table Abc both collide with abc. The first one keeps the key.
TEST_F(DsdTest, DuplicateKeysWarnAndStayOutOfTheStore) {
  Lees(kKop + Regel({"1", "0", "1", "0", "abc", "Eerste", "", ""}) +
       Regel({"2", "0", "1", "0", "ABC", "Tweede", "", ""}) +
       Regel({"3", "0", "1", "1", "Abc", "Tabel", "0", "1"}) +
       Regel({"4", "3", "0", "0", "ITEM", "Post", "", ""}) +
       Regel({"5", "3", "0", "0", "W", "Waarde", "", ""}));
  const std::vector<std::string> verwacht = {
      "Sleutel \" ABC\" komt meerdere keren voor in DSD-Bestand " + bestand_ + ", regel 3",
      "Sleutel \" Abc\" komt meerdere keren voor in DSD-Bestand " + bestand_ + ", regel 4"};
  EXPECT_EQ(Meldingen(), verwacht);
  // A duplicate is a warning with only an OK button and reading goes on, as the column read after
  // the table shows.
  EXPECT_EQ(messages_->Records()[0].request.kind, rtl::mtWarning);
  EXPECT_TRUE(messages_->Records()[0].request.buttons == rtl::mbOK);
  ASSERT_EQ(boom_.kinderen.size(), 3u);  // all three are shown in the palette
  EXPECT_EQ(Element("abc")->Naam(), "Eerste");
  EXPECT_EQ(opslag_.Count(), 2);  // abc and Abc.W
  // The duplicate's column is still its own; plans reach only what is in the store.
  auto* kolom = Element("Abc.W");
  ASSERT_NE(kolom, nullptr);
  EXPECT_NE(kolom->Tabel(), nullptr);
  // The new plan reaches Abc.W through its own key in the store, although its table is not there.
  opslag_.Nieuwplan();
  EXPECT_EQ(kolom->AantalPlannen(), 1);
}

TEST_F(DsdTest, ProgressShowsTheFileAndEndsClosed) {
  // Records each call as one string, so the order of progress and closing can be checked as well
  // as the contents.
  struct Log : TVoortgang {
    std::vector<std::string> regels;
    void ToonVoortgang(const std::string&, const std::string& deel, const std::string& naam,
                       int pct) override {
      regels.push_back(deel + "|" + naam + "|" + std::to_string(pct));
    }
    void Sluit() override { regels.push_back("sluit"); }
  } log;
  const std::string pad =
      Bestand("Model.DSD", kKop + Regel({"1", "0", "1", "0", "A", "A", "", ""}));
  LeesDSDBestand(pad, opslag_, boom_, &log);
  ASSERT_EQ(log.regels.size(), 3u);
  // The path between the label and the file name depends on the test folder, so only the two ends
  // are compared. The file is created as Model.DSD but has to be shown in lower case.
  EXPECT_EQ(log.regels[0].substr(0, 18), "DataDefinitieSet:|");
  EXPECT_NE(log.regels[0].find("model.dsd|0"), std::string::npos);
  // The final call has empty texts and 100 percent and must come before the closing.
  EXPECT_EQ(log.regels[1], "||100");
  EXPECT_EQ(log.regels[2], "sluit");
}

TEST_F(DsdTest, MissingFileIsAFileError) {
  EXPECT_THROW(LeesDSDBestand((dir_ / "geen.dsd").string(), opslag_, boom_), rtl::EFileError);
}

// The names the model writes, from the source of its output definitions.
struct Uitvoerdefinities {
  // Each table with its column keys in the order of the definition, the item column included.
  std::vector<std::pair<std::string, std::vector<std::string>>> tabellen;
  std::vector<std::string> variabelen;
};

// A VAR line gives only a name. A TABEL line has a name, three further words and then the column
// keys separated by tabs; lines of other kinds are skipped.
Uitvoerdefinities LeesUitvoerdefinities() {
  Uitvoerdefinities defs;
  // A file that cannot be opened gives empty lists here, not an error; the minimum counts in the
  // test that uses them catch that.
  std::ifstream in(std::string(MARBO_SOURCE_DIR) + "/data/dzm_dss.txt");
  std::string regel;
  while (std::getline(in, regel)) {
    std::istringstream woorden(regel);
    std::string soort, naam;
    woorden >> soort >> naam;
    if (soort == "VAR") defs.variabelen.push_back(naam);
    if (soort != "TABEL") continue;
    std::string rijen, cellen, genummerd, kolommen;
    // These three words are read only to get past them to the columns.
    woorden >> rijen >> cellen >> genummerd;
    std::getline(woorden, kolommen);
    std::vector<std::string> keys;
    // Reading a word stops before the separator, so the rest of the line still begins with it and
    // the first character is dropped. A TABEL line without anything after the three words would
    // make substr throw.
    std::istringstream k(kolommen.substr(1));
    std::string key;
    while (std::getline(k, key, '\t')) keys.push_back(key);
    defs.tabellen.push_back({naam, keys});
  }
  return defs;
}

// Combines the fixture's store and tree with a file name as parameter, so that each definition
// gets its own run.
class ShippedDsdTest : public DsdTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedDsdTest, DefinesEveryNameTheModelWrites) {
  const std::string pad = std::string(MARBO_SOURCE_DIR) + "/data/" + GetParam();
  LeesDSDBestand(pad, opslag_, boom_);
  EXPECT_TRUE(Meldingen().empty());
  const Uitvoerdefinities defs = LeesUitvoerdefinities();
  // Without these minimums the loops below would pass on empty lists without checking anything.
  ASSERT_GT(defs.tabellen.size(), 15u);
  ASSERT_GT(defs.variabelen.size(), 15u);
  for (const auto& v : defs.variabelen) {
    SCOPED_TRACE(v);
    EXPECT_NE(Element(v), nullptr);
  }
  auto tabellen = defs.tabellen;
  // This table is added by hand to a copy of the list, so that it goes through the same checks as
  // those from the definitions.
  tabellen.push_back({"TABPLANNEN", {"ITEM", "TEKST"}});
  for (const auto& [naam, kolommen] : tabellen) {
    SCOPED_TRACE(naam);
    auto* tabel = dynamic_cast<TTabelOpslagList*>(opslag_.Zoek(naam));
    ASSERT_NE(tabel, nullptr);
    EXPECT_FALSE(tabel->Omschrijving().empty());
    EXPECT_FALSE(tabel->ItemKop().empty());
    // ITEM is first in the model's list but is no column in the store, so counts and indexes shift
    // by one. For ITEM and TEKST the table has one column, and TEKST has index 0.
    ASSERT_EQ(kolommen.at(0), "ITEM");
    EXPECT_EQ(tabel->Count(), static_cast<int>(kolommen.size()) - 1);
    for (size_t c = 1; c < kolommen.size(); ++c) {
      // The order counts too, not only the presence: the columns must stand in the same order as
      // in the model's definitions.
      EXPECT_EQ(tabel->IndexVanKolom(kolommen[c]), static_cast<int>(c) - 1) << kolommen[c];
      EXPECT_NE(Element(naam + "." + kolommen[c]), nullptr);
    }
  }
  // Tables whose rows are feeds or days take their items from the output sets.
  for (const char* variabel :
       {"TABVOEKWAL", "TABRANTSOEN", "TABVOEVOER", "TABVOEECN", "TABVOEDAG", "TABPLANNEN"}) {
    EXPECT_TRUE(opslag_.TabelBijNaam(variabel)->VariabeleItems()) << variabel;
  }
  EXPECT_EQ(opslag_.TabelBijNaam("TABVOEDAG")->BlokGrootte(), 350);
  EXPECT_EQ(opslag_.TabelBijNaam("TABPLANNEN")->BlokGrootte(), 50);
  EXPECT_EQ(opslag_.TabelBijNaam("TABSALDOROSE")->AantalItems(), 21);
}

// Both currencies must satisfy the same expectations, so a table changed in one file has to be
// changed in the other.
INSTANTIATE_TEST_SUITE_P(Currencies, ShippedDsdTest, ::testing::Values("dzm.dsd", "dzme.dsd"));

// Compares the bytes after replacing each euro by gld, so a difference in spacing, line ends or
// decimals fails as well.
TEST(ShippedDsd, TheEuroFileDiffersOnlyInItsCurrency) {
  const std::string gld = testutil::ReadBytes(std::string(MARBO_SOURCE_DIR) + "/data/dzm.dsd");
  std::string euro = testutil::ReadBytes(std::string(MARBO_SOURCE_DIR) + "/data/dzme.dsd");
  ASSERT_FALSE(gld.empty());
  // A euro left in the guilder file would otherwise surface below only as an unexplained
  // difference.
  EXPECT_EQ(gld.find("euro"), std::string::npos);
  EXPECT_NE(euro.find("euro/kalf"), std::string::npos);
  // The replacement is one character shorter, so the search goes on from p in the changed text and
  // not from an offset found earlier.
  for (size_t p = euro.find("euro"); p != std::string::npos; p = euro.find("euro", p)) {
    euro.replace(p, 4, "gld");
  }
  EXPECT_EQ(euro, gld);
}

// What a row or a column of the report says its value is: name and unit as the model computes
// the value. "{V}" stands for the file's currency.
struct Betekenis {
  const char* tabel;
  int rij;            // an item of the table (0-based); -1: the column below
  const char* kolom;  // a column, when rij is -1
  const char* naam;
  const char* eenheid;
};

// Empty units are checked as well: a row listed with "" must have no unit in the definition. Names
// must match exactly, including each #.
const Betekenis kBetekenissen[] = {
    // kVEVI per kg growth, the first with the feed loss, the second from the intake alone.
    {"TABINVROSE", 14, "", "Voederconv. incl. verlies", "kVEVI/kg"},
    {"TABVOEALG", 9, "", "Voederconv. excl. verlies", "kVEVI/kg"},
    {"TABINVROSE", 8, "", "Afgeleverd per aanwezig kalf", "kalveren/jaar"},
    {"TABSLACHT", 3, "", "Spreiding karkasgewicht", "kg"},
    // Printed per kg whatever unit the price was entered in.
    {"TABRPRIJS", 2, "", "Melkpoeder", "{V}/kg"},
    {"TABHUISVR", 1, "", "Groepshuisvesting", ""},
    {"TABMESTR", 0, "", "Mestproductie per plaats", "m3/jaar"},
    // The farm's room on its own land, set against the manure of the whole farm.
    {"TABMESTR", 1, "", "Plaatsingsruimte eigen land bedrijf", "m3/jaar"},
    {"TABVOEALG", 0, "", "Leeftijd eerste dag", "dagen"},
    {"TABVOEALG", 1, "", "Leeftijd laatste dag", "dagen"},
    // The dry ration alone: no milk powder, no losses.
    {"TABVOERES", 0, "", "Prijs droogvoer", "{V}/kg DS"},
    {"TABVOEVOER", -1, "AANKOOP", "Aankoop", "kg DS"},
    {"TABVOEECN", -1, "AANKOOP", "Aankoop#per kalf", "kg DS"},
    {"TABVOEDAG", -1, "VCDS", "Voerconv.#droog-#voer", "kg DS/kg"},
    {"TABVOEKWAL", -1, "EENHGEHALTE", "Eenheid#gehalte", ""},
    {"TABGEHRANTSOEN", -1, "DS", "Droge#stof", "g/kg"},
    {"TABGEHRANTSOEN", -1, "VEVI", "VEVI", "per kg DS"},
    {"TABGEHRANTSOEN", -1, "DVE", "DVE", "g/kg DS"},
    {"TABGEHRANTSOEN", -1, "OEB", "OEB", "g/kg DS"},
    {"TABGEHRANTSOEN", -1, "RE", "Ruw#eiwit", "g/kg DS"},
    {"TABGEHRANTSOEN", -1, "ZETM", "Zetmeel", "g/kg DS"},
    {"TABGEHRANTSOEN", -1, "CA", "Calcium", "g/kg DS"},
    {"TABGEHRANTSOEN", -1, "P", "Fosfor", "g/kg DS"},
    {"TABGEHRANTSOEN", -1, "CAP", "Ca/P", ""},
};

// Works on its own copy and replaces only the first {V}: "{V}/kg" with gld becomes "gld/kg". A
// text without it comes back unchanged.
std::string MetValuta(std::string tekst, const std::string& valuta) {
  const size_t p = tekst.find("{V}");
  if (p != std::string::npos) tekst.replace(p, 3, valuta);
  return tekst;
}

// The parameter is a file name with the currency expected in it. Unlike ShippedDsdTest this reads
// from the binary folder, so the definitions must have been put there before the test runs.
class BuiltDsdTest : public DsdTest,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(BuiltDsdTest, RowsAndColumnsSayWhatTheirValueIs) {
  const auto [bestand, valuta] = GetParam();
  LeesDSDBestand(std::string(MARBO_BIN_DIR) + "/" + bestand, opslag_, boom_);
  // A duplicate key would leave a line out of the store and make the lookups below fail for
  // another reason, so the test stops here.
  ASSERT_TRUE(Meldingen().empty());
  for (const Betekenis& b : kBetekenissen) {
    SCOPED_TRACE(std::string(b.tabel) + " " + std::to_string(b.rij) + " " + b.kolom);
    const TTabelOpslagList* tabel = opslag_.TabelBijNaam(b.tabel);
    ASSERT_NE(tabel, nullptr);
    // Rows are looked up by position, so inserting an item in a table shifts the later ones and
    // their numbers in kBetekenissen must follow. Columns are looked up by key and may move.
    if (b.rij >= 0) {
      EXPECT_EQ(tabel->ItemNaam(b.rij), b.naam);
      EXPECT_EQ(tabel->ItemEenheid(b.rij, false), MetValuta(b.eenheid, valuta));
    } else {
      const TOpslagElement* kolom = Element(std::string(b.tabel) + "." + b.kolom);
      ASSERT_NE(kolom, nullptr);
      EXPECT_EQ(kolom->Naam(), b.naam);
      EXPECT_EQ(kolom->Eenheid(), MetValuta(b.eenheid, valuta));
    }
  }
  // The balance's prices carry the digits that let quantity x price = amount be checked by
  // hand (297 days x 0.0842 a day); the table's other columns keep theirs.
  EXPECT_EQ(Element("TABSALDOROSE.PRIJS")->Decimalen(), 4);
  EXPECT_EQ(Element("TABSALDOROSE.BEDRAG")->Decimalen(), 2);
}

// Pairs each file with the word that replaces {V}, so one table of expectations serves both
// currencies.
INSTANTIATE_TEST_SUITE_P(Currencies, BuiltDsdTest,
                         ::testing::Values(std::make_pair("dzm.dsd", "gld"),
                                           std::make_pair("dzme.dsd", "euro")));

}  // namespace
}  // namespace report
