#include "report/engine/layoutset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "base/rtl/typed_stream.h"
#include "lys_fixture.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"

namespace report {
namespace {

using reporttest::Bytes;
using reporttest::LysBestand;
using reporttest::Pagina;
using reporttest::RapportTest;

// Field n is the text that ends at TAB n, counted from 1, and a number outside the line's fields
// gives an empty string. Only the first 254 characters of a line take part: "a", "b" and "c" with
// their TABs use 6, so the last field keeps 254 - 6 = 248 of its 300.
TEST(TabVeld, FieldsByTheirTabs) {
  const std::string lang(300, 'x');
  struct Case {
    std::string regel;
    int n;
    std::string veld;
  };
  const Case cases[] = {
      {"a.lys\tTitel\t0\t1\t", 1, "a.lys"},
      {"a.lys\tTitel\t0\t1\t", 2, "Titel"},
      {"a.lys\tTitel\t0\t1\t", 3, "0"},
      {"a.lys\tTitel\t0\t1\t", 4, "1"},
      {"a.lys\tTitel\t0\t1\t", 5, ""},
      {"a.lys\tTitel\t0\t1\t", 0, ""},
      {lang, 1, std::string(254, 'x')},
      {lang, 2, ""},
      {lang, 4, ""},
      // Without the final TAB the last field runs up to character 254 of the line.
      {"a\tb\tc\t" + lang, 4, std::string(248, 'x')},
      {"a\tb\tc\t7", 4, "7"},
      {"a\tb", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regel.substr(0, 20) + " n=" + std::to_string(c.n));
    EXPECT_EQ(TabVeld(c.regel, c.n), c.veld);
  }
}

// The code holds the same four characters with the first in the lowest byte: in hexadecimal '2' is
// 32, '.' is 2E, '1' is 31 and '6' is 36, which together read 36312E32.
TEST(LayoutSetVersie, CharactersOfTheComponentVersion) {
  EXPECT_EQ(TLayoutSet::VersieTekens(), "2.16");
  EXPECT_EQ(TLayoutSet::VersieCode(), 0x36312E32u);
}

class LayoutSetTest : public RapportTest {
 protected:
  // Writes the two-page test file and gives back its path, ready to be the first field of a layout
  // line. A second call with the same name writes the same contents again.
  std::string Proef(const std::string& naam = "proef.lys") {
    return Bestand(naam, reporttest::ProefBestand());
  }
};

// Follows one file from its line to its objects. The checks before ToonPagina look at names,
// header values and streams; those after it look at the objects, the margins and the version of
// the shown page.
TEST_F(LayoutSetTest, HandMadeFileReadsIntoItsObjects) {
  Laad({Proef() + "\tProefrapport\t0\t1\t"});
  TLayoutSet* set = rapport_.LayoutSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->AantalPaginas(), 2);
  EXPECT_EQ(set->PaginaNaam(0), "Pagina 1");
  EXPECT_EQ(set->PaginaNaam(1), "Leeg");
  // The title comes from the file's header; the "Proefrapport" in the layout line does not replace
  // it.
  EXPECT_EQ(set->titel, "Proef");
  EXPECT_EQ(set->plannen, 1);
  EXPECT_EQ(set->HuidigePagina(), 0);
  EXPECT_EQ(set->Pagina(0).grafiek, 1);
  // A page may have a stream of 0 bytes. It is a valid page without objects of its own.
  EXPECT_TRUE(set->Pagina(1).eigen.empty());
  EXPECT_TRUE(rapport_.Opgeslagen());

  rapport_.ToonPagina();
  EXPECT_EQ(rapport_.LayoutVersie(), 216);
  const auto& o = rapport_.Objecten();
  // The page's own two objects come first, then the six of the every-page stream: four margin
  // lines, the header and the footer. The indexes below rest on that order.
  ASSERT_EQ(o.size(), 8u);
  auto* logo = dynamic_cast<TLogoObject*>(o[0].get());
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Left(), 8);
  EXPECT_EQ(logo->Top(), 120);
  EXPECT_EQ(logo->Plaatje().Width(), 240);
  EXPECT_EQ(logo->Plaatje().Height(), 120);
  auto* icoon = dynamic_cast<TBitmapObject*>(o[1].get());
  ASSERT_NE(icoon, nullptr);
  EXPECT_EQ(icoon->Plaatje().Soort(), 0);
  EXPECT_EQ(icoon->Plaatje().Width(), 32);
  // The margin lines keep the order of the file, where kinds 0 to 3 are top, bottom, left and
  // right. Their positions 32, 1040, 56 and 738 are what Marges returns.
  for (int i = 0; i < 4; ++i) {
    auto* lijn = dynamic_cast<TKantlijnObject*>(o[2 + static_cast<size_t>(i)].get());
    ASSERT_NE(lijn, nullptr);
    EXPECT_EQ(lijn->Soort(), i);
  }
  EXPECT_EQ(rapport_.Marges().boven, 32);
  EXPECT_EQ(rapport_.Marges().onder, 1040);
  EXPECT_EQ(rapport_.Marges().links, 56);
  EXPECT_EQ(rapport_.Marges().rechts, 738);

  auto* kop = dynamic_cast<TContainerObject*>(o[6].get());
  auto* voet = dynamic_cast<TContainerObject*>(o[7].get());
  ASSERT_TRUE(kop && voet);
  EXPECT_EQ(kop->Soort(), 0);
  EXPECT_EQ(kop->Top(), 32);
  EXPECT_EQ(kop->Left(), 56);
  // The room between the margins: 738 - 56.
  EXPECT_EQ(kop->Width(), 682);
  EXPECT_FALSE(kop->LijnAan(TContainerObject::kBoven));
  EXPECT_TRUE(kop->LijnAan(TContainerObject::kOnder));
  EXPECT_EQ(kop->Lijn(TContainerObject::kOnder), 2);
  ASSERT_EQ(kop->Objecten().size(), 2u);
  auto* sys = dynamic_cast<TSysDataObject*>(kop->Objecten()[0]);
  ASSERT_NE(sys, nullptr);
  // The file stores just "Pagina" for this label; its kind 3 adds the number of the shown page.
  EXPECT_EQ(sys->Label().Caption(), "Pagina 1");
  EXPECT_EQ(sys->Width(), 100);
  auto* tekst = dynamic_cast<TTekstObject*>(kop->Objecten()[1]);
  ASSERT_NE(tekst, nullptr);
  EXPECT_EQ(tekst->Memo().Lines(), (std::vector<std::string>{"Rapport", "Tweede regel"}));
  EXPECT_EQ(tekst->Memo().Font().size, 12);
  EXPECT_EQ(tekst->Memo().Font().style, fsBold);
  EXPECT_EQ(voet->Soort(), 1);
  EXPECT_EQ(voet->Top(), 1040 - 35);
  ASSERT_EQ(voet->Objecten().size(), 1u);
  // The stored text of this label is empty. Kind 1 fills in the date, which the fixture's fixed
  // clock gives.
  EXPECT_EQ(dynamic_cast<TSysDataObject*>(voet->Objecten()[0])->Label().Caption(), "3-2-2025");
  EXPECT_TRUE(set->kantlijnen && set->koptekst && set->voettekst);
  EXPECT_TRUE(Meldingen().empty());

  // The empty page shows only the every-page objects.
  rapport_.GaNaarPagina(1);
  EXPECT_EQ(rapport_.Objecten().size(), 6u);
}

// Once a page has been shown there are objects in memory, so the file must survive being read into
// them and written again. One byte of difference means that reader and writer disagree about a
// record.
TEST_F(LayoutSetTest, ShownAndSavedFileIsWrittenBackByteForByte) {
  const std::string bestand = Proef();
  Laad({bestand + "\t\t0\t0\t"});
  rapport_.ToonPagina();
  const std::string kopie = (dir_ / "kopie.lys").string();
  rapport_.BewaarLayoutSet(kopie);
  const std::string geschreven = testutil::ReadBytes(kopie);
  EXPECT_EQ(geschreven, reporttest::ProefBestand());
  EXPECT_EQ(rapport_.Bestandsnaam(), kopie);
  EXPECT_TRUE(rapport_.Opgeslagen());
  // A backup is made of a file that is overwritten, and here the target did not exist yet.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "kopie.ly~"));

  // The index offset is the file size minus the index's size.
  rtl::TReader reader(geschreven);
  const uint32_t index = reader.ReadRawUInt32();
  TLayOutSetIndex gelezen;
  gelezen.Lees(reader, index, index);
  // Writing the index again gives its length. If the offset equals the file size less that length,
  // the index ends exactly where the file ends.
  rtl::TWriter w;
  gelezen.Schrijf(w);
  EXPECT_EQ(index, geschreven.size() - w.Bytes().size());
}

// The previous contents go to the same name with the extension .ly~, and a backup that was already
// there is replaced.
TEST_F(LayoutSetTest, SavingOverAFileKeepsItAsBackup) {
  const std::string bestand = Proef();
  Bestand("proef.ly~", "oude reservekopie");
  Laad({bestand + "\t\t0\t0\t"});
  rapport_.ToonPagina();
  rapport_.LayoutSet()->titel = "Nieuw";
  rapport_.BewaarLayoutSet(bestand);
  EXPECT_EQ(testutil::ReadBytes(dir_ / "proef.ly~"), reporttest::ProefBestand());
  rapport_.LayoutEntries() = {bestand + "\t\t0\t0\t"};
  rapport_.LaadLayoutSet(0);
  EXPECT_EQ(rapport_.LayoutSet()->titel, "Nieuw");
}

TEST_F(LayoutSetTest, SaveThatCannotWriteKeepsTheOldFile) {
  const std::string bestand = Proef();
  Laad({bestand + "\t\t0\t0\t"});
  // An ordinary file takes the name "map", so no file can be created below it and the save has to
  // fail.
  Bestand("map", "een bestand, geen map");
  try {
    rapport_.BewaarLayoutSet((dir_ / "map" / "x.lys").string());
    FAIL() << "opslaan had moeten mislukken";
  } catch (const rtl::EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("niet schrijven"), std::string::npos) << e.what();
  }
  EXPECT_EQ(testutil::ReadBytes(bestand), reporttest::ProefBestand());
  // The name is still empty: a failed save does not take over the path it was given.
  EXPECT_EQ(rapport_.Bestandsnaam(), "");
}

// No page was shown, so there are no objects to write from. The save has to pass the stored
// streams on as they were read, the page without bytes included.
TEST_F(LayoutSetTest, ViewerThatNeverShowedAPageSavesItsStreamsUnchanged) {
  Laad({Proef() + "\t\t0\t0\t"});
  const std::string kopie = (dir_ / "kopie.lys").string();
  rapport_.BewaarLayoutSet(kopie);
  EXPECT_EQ(testutil::ReadBytes(kopie), reporttest::ProefBestand());
}

// Two files of 3 and 2 pages merged as entries 0 and 1.
TEST_F(LayoutSetTest, FilesMergeIntoOnePageList) {
  const std::string leeg = reporttest::LegePagina();
  const std::string elke = Bytes().Begin().End().str();
  const std::string a =
      Bestand("a.lys", LysBestand({{"A1", leeg}, {"A2", leeg}, {"A3", ""}}, 2, "Titel A", 1, elke));
  const std::string b =
      Bestand("b.lys", LysBestand({{"B1", leeg}, {"B2", leeg}}, 1, "Titel B", 1, elke));
  // Fields 3 and 4 are the first plan and the grafiek value. The first file has 2 plans per page
  // from plan 0, which gives plans 0 to 1; the second has 1 from plan 2, which gives 2 to 2. The
  // word "geen" is no number and becomes -1.
  Laad({a + "\tA\t0\t1\t", b + "\tB\t2\tgeen\t"});
  TLayoutSet& set = *rapport_.LayoutSet();
  ASSERT_EQ(set.AantalPaginas(), 5);
  const char* namen[] = {"A1", "A2", "A3", "B1", "B2"};
  struct Verwacht {
    int entry, plannen, eerste, laatste, grafiek;
  };
  const Verwacht verwacht[] = {
      {0, 2, 0, 1, 1}, {0, 2, 0, 1, 1}, {0, 2, 0, 1, 1}, {1, 1, 2, 2, -1}, {1, 1, 2, 2, -1}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const THuidigeStreams& p = set.Pagina(i);
    EXPECT_EQ(set.PaginaNaam(i), namen[i]);
    EXPECT_EQ(p.entry, verwacht[i].entry);
    EXPECT_EQ(p.plannen, verwacht[i].plannen);
    EXPECT_EQ(p.eerste_plan, verwacht[i].eerste);
    EXPECT_EQ(p.laatste_plan, verwacht[i].laatste);
    EXPECT_EQ(p.grafiek, verwacht[i].grafiek);
  }
  // The file loaded last gives the title, while the number of plans stays 2 although that file has
  // 1.
  EXPECT_EQ(set.titel, "Titel B");
  EXPECT_EQ(set.plannen, 2);
  // The second file's current page 1 is counted on from the three pages already in the list.
  EXPECT_EQ(set.HuidigePagina(), 3 + 1);
  // Each file's pages share that file's every-page stream.
  EXPECT_EQ(set.Pagina(0).elke, set.Pagina(2).elke);
  EXPECT_EQ(set.Pagina(3).elke, set.Pagina(4).elke);
  EXPECT_NE(set.Pagina(0).elke, set.Pagina(3).elke);

  // The same file on two lines appears twice, once for each plan range.
  Laad({a + "\t\t0\t0\t", a + "\t\t1\t0\t"});
  EXPECT_EQ(rapport_.LayoutSet()->AantalPaginas(), 6);
  EXPECT_EQ(rapport_.LayoutSet()->Pagina(4).eerste_plan, 1);
}

TEST_F(LayoutSetTest, FirstLineMustShowPlanZero) {
  Laad({Proef() + "\t\t0\t0\t"});
  rapport_.LayoutEntries() = {Proef() + "\t\t1\t0\t"};
  EXPECT_THROW(rapport_.LaadLayoutSet(0), rtl::Exception);
  EXPECT_FALSE(rapport_.HeeftLayoutSet());
}

// Every damaged form of the file: a Dutch error naming the fault, and the page list as before.
TEST_F(LayoutSetTest, DamagedFilesAreRefusedWholeAndLeaveThePageList) {
  const std::string goed = reporttest::ProefBestand();
  const std::string elke = reporttest::ProefElkePagina();
  std::vector<std::pair<std::string, std::string>> slecht;  // bytes, expected fault
  // Each shorter form of the good file, from 0 bytes up to one byte short, must be refused. The
  // empty fault text fits whatever message comes, since looking for an empty string succeeds at
  // position 0.
  for (size_t n = 0; n < goed.size(); ++n) slecht.emplace_back(goed.substr(0, n), "");
  // Puts another index offset in the first four bytes, lowest byte first: 3 becomes 03 00 00 00.
  auto metIndex = [&](uint32_t offset) {
    std::string b = goed;
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<char>(offset >> (8 * i));
    return b;
  };
  slecht.emplace_back(metIndex(0xFFFFFFFF), "index op positie 4294967295");
  // Position 3 lies inside the offset field itself; the contents begin at byte 8, after the offset
  // and the four version characters.
  slecht.emplace_back(metIndex(3), "index op positie 3");
  slecht.emplace_back(LysBestand({{"P", reporttest::LegePagina()}}, 1, "x", 0, elke, "abcd"),
                      "versie \"abcd\" is geen getal");
  slecht.emplace_back(LysBestand({{"P", reporttest::LegePagina()}}, 0, "x", 0, elke),
                      "aantal plannen per pagina 0");
  slecht.emplace_back(LysBestand({{"P", reporttest::LegePagina()}}, 11, "x", 0, elke),
                      "aantal plannen per pagina 11");
  slecht.emplace_back(LysBestand({{"P", reporttest::LegePagina()}}, 1, "x", 1, elke),
                      "huidige pagina 1 bestaat niet");
  slecht.emplace_back(LysBestand({}, 1, "x", 0, elke), "geen pagina's");
  // A page stream may be empty, but one that has bytes must begin with four version characters,
  // and "ab" has two.
  slecht.emplace_back(LysBestand({{"P", "ab"}}, 1, "x", 0, elke), "begint niet met een versie");
  {
    // A page that reaches past the index, and an every-page size beyond the file.
    std::string b = LysBestand({{"P", reporttest::LegePagina()}}, 1, "x", 0, elke);
    Bytes index;
    index.Begin().Str("P").Int(8).Int(100000).End();
    // Puts the offset together again from its highest byte down to its lowest, so that the file
    // can be cut just before its index and given the false one, which claims 100000 bytes for the
    // page.
    uint32_t idx = 0;
    for (int i = 3; i >= 0; --i)
      idx = (idx << 8) | static_cast<unsigned char>(b[static_cast<size_t>(i)]);
    slecht.emplace_back(b.substr(0, idx) + index.str(), "ligt niet binnen het bestand");
    std::string groot = b;
    // The size follows the header. Offset and version take 8 bytes and the header values 19 + 1 +
    // 2 + 3 + 2 = 27, so it stands at byte 35. The values here must equal those the file was built
    // with, or other bytes get changed.
    const size_t grootteAt =
        8 + Bytes().Str("TQLMLayoutSet0.01").Bool(false).Int(1).Str("x").Int(0).size();
    for (int i = 0; i < 4; ++i) groot[grootteAt + static_cast<size_t>(i)] = '\xFF';
    slecht.emplace_back(groot, "elke-pagina-stroom van 4294967295 bytes");
  }

  Laad({Proef() + "\t\t0\t0\t"});
  // Page 1 is shown because the file itself opens on page 0: a failed load that reset the current
  // page would go unnoticed there.
  rapport_.GaNaarPagina(1);
  for (size_t i = 0; i < slecht.size(); ++i) {
    SCOPED_TRACE("geval " + std::to_string(i));
    rapport_.LayoutEntries().resize(1);
    rapport_.LayoutEntries().push_back(Bestand("slecht.lys", slecht[i].first) + "\t\t0\t0\t");
    try {
      rapport_.LaadLayoutSet(1);
      ADD_FAILURE() << "geen fout";
    } catch (const rtl::Exception& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind("Ongeldig LYS-bestand: ", 0), 0u) << m;
      EXPECT_NE(m.find(slecht[i].second), std::string::npos) << m;
    }
    EXPECT_EQ(rapport_.LayoutSet()->AantalPaginas(), 2);
    EXPECT_EQ(rapport_.LayoutSet()->HuidigePagina(), 1);
  }
}

// Unknown type codes end the page's reading with an error instead of reading on out of step.
TEST_F(LayoutSetTest, UnknownTypeCodesEndTheReading) {
  const std::string leegElke = Bytes().Begin().End().str();
  struct Case {
    std::string pagina;
    std::string elke;
    std::string fout;
  };
  // Which codes are known depends on the place. Code 11 is a margin line in the every-page stream
  // but is refused in a page's own; code 1 is system data in a page or container but is refused
  // loose in the every-page stream. The third case has the known code 2 with a record that breaks
  // off, so just the page's name is looked for.
  const Case cases[] = {
      {"2.16" + Bytes().Begin().Int(6).End().str(), leegElke, "Onbekend objecttype 6"},
      {"2.16" + Bytes().Begin().Int(11).Int(0).Int(5).End().str(), leegElke,
       "Onbekend objecttype 11"},
      {"2.16" + Bytes().Begin().Int(2).Int(5).End().str(), leegElke, "pagina \"P\""},
      {"", Bytes().Begin().Int(1).End().str(), "Onbekend objecttype 1"},
      {"", Bytes().Begin().Int(11).Int(7).Int(5).End().str(), "Ongeldige soort kantlijn 7"},
      {"",
       Bytes()
           .Begin()
           .Int(12)
           .Basis(0, 0, 10, 10)
           .Raw(std::string(4, '\0'))
           .Int(0)
           .Begin()
           .Int(4)
           .End()
           .End()
           .str(),
       "Onbekend objecttype 4 in kop- of voettekst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fout);
    rapport_.VrijLayoutSet();
    const std::string bestand =
        Bestand("code.lys", LysBestand({{"P", c.pagina}}, 1, "x", 0, c.elke));
    // This load succeeds, since it does not look into the object records. The fault comes out when
    // ToonPagina reads them.
    Laad({bestand + "\t\t0\t0\t"});
    try {
      rapport_.ToonPagina();
      ADD_FAILURE() << "geen fout";
    } catch (const rtl::Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.fout), std::string::npos) << e.what();
      // The file is named: a report of several layout sets says which one is damaged.
      EXPECT_EQ(
          std::string(e.what()).rfind("Ongeldig LYS-bestand " + bestand + ": pagina \"P\": ", 0),
          0u)
          << e.what();
    }
    EXPECT_TRUE(rapport_.Objecten().empty());
  }
}

// The argument 3 gives 2 plans per page, as 1 gives 0 in the next test. No file is involved: the
// set makes its margin lines, header and footer itself, on a printable page of 770 by 1087 pixels.
TEST_F(LayoutSetTest, NewSetMakesTheEveryPageObjectsOnThePrintablePage) {
  rapport_.ZetLayoutSet(std::make_unique<TLayoutSet>(rapport_, 3, false));
  TLayoutSet& set = *rapport_.LayoutSet();
  EXPECT_EQ(set.plannen, 2);
  EXPECT_EQ(set.AantalPaginas(), 1);
  EXPECT_EQ(set.Huidig()->plannen, 2);
  EXPECT_EQ(set.Huidig()->laatste_plan, 1);
  ASSERT_EQ(rapport_.Objecten().size(), 6u);
  auto* voet = dynamic_cast<TContainerObject*>(rapport_.Objecten()[5].get());
  ASSERT_NE(voet, nullptr);
  // The footer stands on the printable page's bottom margin.
  EXPECT_EQ(rapport_.Marges().onder, 1087);
  EXPECT_EQ(voet->Top(), 1087 - 35);
  EXPECT_EQ(rapport_.Marges().rechts, 770 - 32);
  EXPECT_EQ(voet->Width(), 770 - 32 - 56);
  // The every-page stream holds the six records already.
  rapport_.ToonPagina();
  // Showing replaces the objects instead of adding to them, so six stay six.
  EXPECT_EQ(rapport_.Objecten().size(), 6u);
}

// A new set whose properties dialog never ran has no plans per page; the reader refuses such a
// header, so saving refuses it too and leaves the file as it was.
TEST_F(LayoutSetTest, SavingWithoutPlansPerPageIsRefused) {
  const std::string bestand = Bestand("nieuw.lys", "oud");
  rapport_.ZetLayoutSet(std::make_unique<TLayoutSet>(rapport_, 1, false));
  ASSERT_EQ(rapport_.LayoutSet()->plannen, 0);
  try {
    rapport_.BewaarLayoutSet(bestand);
    FAIL() << "opslaan had moeten mislukken";
  } catch (const rtl::Exception& e) {
    EXPECT_NE(e.Message().find("aantal plannen per pagina (0)"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(testutil::ReadBytes(dir_ / "nieuw.lys"), "oud");
  // With one plan per page the same save goes through. Freeing the set before loading makes sure
  // that the value checked last comes from the file.
  rapport_.LayoutSet()->plannen = 1;
  rapport_.BewaarLayoutSet(bestand);
  rapport_.VrijLayoutSet();
  Laad({bestand + "\t\t0\t0\t"});
  EXPECT_EQ(rapport_.LayoutSet()->plannen, 1);
}

class PaginasUI : public TRapportUI {
 public:
  // The list is changed through the reference while the result is false, so the report has to go
  // by gewijzigd and not by the result alone.
  bool PaginasDialoog(std::vector<TPaginaRegel>& paginas, int& gekozen, int,
                      bool& gewijzigd) override {
    paginas.erase(paginas.begin() + gekozen);  // delete the shown page, then Cancel
    gewijzigd = true;
    return false;
  }
};

// The file opens on index 2, page A3. After the dialog has removed it the list holds two pages,
// index 2 no longer exists, and the report falls back to index 0. The removal counts as an unsaved
// change.
TEST_F(LayoutSetTest, PagesDialogThatRemovedTheShownPageShowsTheFirst) {
  const std::string leeg = reporttest::LegePagina();
  Laad({Bestand("a.lys", LysBestand({{"A1", leeg}, {"A2", leeg}, {"A3", leeg}}, 1, "t", 2,
                                    Bytes().Begin().End().str())) +
        "\t\t0\t0\t"});
  PaginasUI ui;
  rapport_.SetUI(&ui);
  rapport_.ToonPagina();
  EXPECT_TRUE(rapport_.NaarPagina(0));
  TLayoutSet& set = *rapport_.LayoutSet();
  EXPECT_EQ(set.AantalPaginas(), 2);
  EXPECT_EQ(set.HuidigePagina(), 0);
  EXPECT_EQ(set.PaginaNaam(1), "A2");
  EXPECT_FALSE(rapport_.Opgeslagen());
  // The dialog object ends with this test body, before the report in the fixture does, so the
  // report must let go of the pointer first.
  rapport_.SetUI(nullptr);
}

TEST_F(LayoutSetTest, NavigationSteps) {
  const std::string leeg = reporttest::LegePagina();
  Laad({Bestand("a.lys", LysBestand({{"A1", leeg}, {"A2", leeg}, {"A3", leeg}}, 1, "t", 0,
                                    Bytes().Begin().End().str())) +
        "\t\t0\t0\t"});
  TLayoutSet& set = *rapport_.LayoutSet();
  struct Stap {
    int code;
    bool verder;
    int pagina;
  };
  // The steps build on one another, so their order matters. Code 1 goes to the first page, 3 to
  // the next and 4 to the last. A step that cannot move returns false and keeps the page: 2 on the
  // first page, 3 and 4 on the last, 1 when already on the first, and the unknown 9.
  const Stap stappen[] = {{2, false, 0}, {3, true, 1}, {4, true, 2},  {3, false, 2},
                          {4, false, 2}, {1, true, 0}, {1, false, 0}, {9, false, 0}};
  for (const Stap& s : stappen) {
    SCOPED_TRACE(s.code);
    EXPECT_EQ(set.Navigeer(s.code), s.verder);
    EXPECT_EQ(set.HuidigePagina(), s.pagina);
  }
}

}  // namespace
}  // namespace report
