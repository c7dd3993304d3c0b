// The output-set writer and its definition file.
#include "model/output/uitvoer_ravlon.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>

#include "base/rtl/errors.h"
#include "model/model_test_util.h"
#include "model/output/uitvoer_definities.h"

namespace {

using dzm::TUitvoerRavlon;
using modeltest::CrLf;

// The test definitions assembled by hand from the file layout: a list of tables (name,
// description, rows, cells, numbered) and a list of variable names, names in byte order.
std::string HandDss() {
  std::string b;
  b += '\x01';
  // A string is the tag 6, one length byte and the bytes themselves, so this helper can't write
  // one longer than 255 bytes.
  auto str = [&](const std::string& s) {
    b += '\x06';
    b += static_cast<char>(s.size());
    b += s;
  };
  // Rows and cells each follow a tag 2 as one signed byte, which limits this helper to 127. The
  // last byte is 9 for a numbered table and 8 for one that is not.
  auto tabel = [&](const std::string& n, const std::string& o, int r, int k, bool g) {
    str(n);
    str(o);
    b += '\x02';
    b += static_cast<char>(r);
    b += '\x02';
    b += static_cast<char>(k);
    b += g ? '\x09' : '\x08';
  };
  // The cell count includes the first cell of a row, which holds the row number in a numbered
  // table. TABN with 3 cells therefore takes two values per row, while TABA with 3 takes three.
  tabel("TAB1", "E\xE9n cel", 2, 1, false);
  tabel("TABA", "Tabel A", 4, 3, false);
  tabel("TABE", "Leeg blok", 2, 2, false);
  tabel("TABG", "Genummerd, nooit geschreven", 2, 2, true);
  tabel("TABN", "Genummerd", 3, 3, true);
  // A zero closes the list of tables; the next byte opens the list of names, which is closed the
  // same way.
  b += '\x00';
  b += '\x01';
  // Keep new names in byte order: the lookup relies on it and can miss a name that is out of
  // place.
  for (const char* v : {"DATUM", "GETAL", "LETTER", "NAAM", "WAAR"}) str(v);
  b += '\x00';
  return b;
}

class UitvoerTest : public modeltest::ProgramFolderTest {
 protected:
  std::string Dss() const { return Home() + "dzm.DSS"; }
};

TEST_F(UitvoerTest, CompiledDefinitionsEqualTheHandAssembledLayout) {
  // Compares whole files, so a change to the test definitions or to the byte layout has to be made
  // in HandDss as well.
  EXPECT_EQ(modeltest::TestDss(), HandDss());
}

TEST_F(UitvoerTest, WritesTheOutputSetInCreationOrderWithEmptyBlocksLast) {
  TUitvoerRavlon u(Dss());
  u.UitvoerBestand = Folder(work_) + "set.qdm";
  // These become the first lines of the file. Without them the writer refuses to produce its
  // contents.
  u.Deelprogrammas = {"(--- DZM-NUKA-UITBETSYS ---)", "(--- VOED ---)"};
  u.VulVar("NAAM", "Proef");
  // The first write to a table creates its whole block, here four rows between NAAM and GETAL. The
  // later write to row 1 fills a line of that block and does not move it.
  u.VulCel("TABA", 3, 2, 2.5);
  u.VulVar("GETAL", 12);
  u.VulVar("NAAM", "Tweede");  // stays at the place of the first write
  // Two values for three cells: the writer puts the row number in front itself. Rows 1 and 3 still
  // appear, with their number and empty cells.
  u.VulRij("TABN", 2, {1.25f, true});
  u.VulVar("WAAR", true);
  u.VulVar("LETTER", 'x');
  u.VulCel("TABA", 1, 1, "a");
  // Saving adds the tables that were not written, TAB1 and TABE, as empty blocks at the end. TABG
  // was not written either, but it is numbered and stays out.
  u.Opslaan();
  EXPECT_EQ(testutil::ReadBytes(work_ / "set.qdm"), CrLf({"(--- DZM-NUKA-UITBETSYS ---)",
                                                          "(--- VOED ---)",
                                                          "NAAM\tTweede",
                                                          "(TABA",
                                                          "Tabel A",
                                                          "\ta\t",
                                                          "\t\t",
                                                          "\t\t2.500000",
                                                          "\t\t",
                                                          ")TABA",
                                                          "GETAL\t12",
                                                          "(TABN",
                                                          "Genummerd",
                                                          "1\t\t",
                                                          "2\t1.250000\tTRUE",
                                                          "3\t\t",
                                                          ")TABN",
                                                          "WAAR\tTRUE",
                                                          "LETTER\tx",
                                                          "(TAB1",
                                                          "E\xE9n cel",
                                                          "",
                                                          "",
                                                          ")TAB1",
                                                          "(TABE",
                                                          "Leeg blok",
                                                          "\t",
                                                          "\t",
                                                          ")TABE"}));
}

TEST_F(UitvoerTest, CellsReplaceOnlyTheirOwnPlace) {
  TUitvoerRavlon u(Dss());
  // A full row of an unnumbered table starts at column 0, so x lands in column 0, y in 1 and z in
  // 2. VulCel refuses column 0, which leaves VulRij as the way to fill that first cell here.
  u.VulRij("TABA", 2, {"x", "y", "z"});
  u.VulCel("TABA", 2, 2, "Z");
  u.VulCel("TABA", 2, 1, "Y");
  u.VulRij("TABN", 1, {"p", "q"});
  // In a numbered table column 0 is the row number, so column 2 is the second value: q becomes 7
  // and the line reads 1, p, 7.
  u.VulCel("TABN", 1, 2, 7);
  // GetDef gives the position of the definition and Item the definition itself. RegelIndex points
  // at the description line, one below the opening line, so adding 2 reaches row 2.
  const int r = u.TabelDefs.Item(u.TabelDefs.GetDef("TABA")).RegelIndex;
  EXPECT_EQ(u.Regels[r + 2], "x\tY\tZ");
  const int n = u.TabelDefs.Item(u.TabelDefs.GetDef("TABN")).RegelIndex;
  EXPECT_EQ(u.Regels[n + 1], "1\tp\t7");
}

TEST_F(UitvoerTest, ASetMadeAfterOthersHoldsOnlyItsOwnText) {
  // The lines of a set done with lend their room to the next: none of their text may stay.
  {
    TUitvoerRavlon u(Dss());
    // Long texts in the rows of the table, so that a reused line that was not cleared would show
    // in the short lines checked below.
    for (int r = 1; r <= 4; ++r) u.VulRij("TABA", r, {"oud oud oud", 123456.789, "oud"});
    u.VulRij("TABN", 2, {"oud", "oud"});
    u.VulVar("NAAM", "oud");
  }
  TUitvoerRavlon u(Dss());
  u.VulRij("TABN", 3, {"p", "q"});
  u.VulCel("TABA", 1, 2, "z");
  const int n = u.TabelDefs.Item(u.TabelDefs.GetDef("TABN")).RegelIndex;
  const int a = u.TabelDefs.Item(u.TabelDefs.GetDef("TABA")).RegelIndex;
  EXPECT_EQ(std::vector<std::string>(u.Regels.begin() + n + 1, u.Regels.begin() + n + 4),
            (std::vector<std::string>{"1\t\t", "2\t\t", "3\tp\tq"}));
  EXPECT_EQ(std::vector<std::string>(u.Regels.begin() + a + 1, u.Regels.begin() + a + 5),
            (std::vector<std::string>{"\t\tz", "\t\t", "\t\t", "\t\t"}));
  // Each block has an opening line, a description and a closing line: 3 + 3 rows for TABN and 3 +
  // 4 for TABA make 13.
  EXPECT_EQ(u.Regels.size(), 13u);
}

TEST_F(UitvoerTest, ValuesAreFormattedAsTheReportsReadThem) {
  struct Case {
    // The type of the value picks the format: floating-point values get six decimals, integers
    // none. A count passed as a double would therefore read 12.000000 instead of 12. An empty
    // string is a valid value, unlike a TWaarde without a value, which is refused.
    dzm::TWaarde waarde;
    const char* tekst;
  } cases[] = {{2.5, "2.500000"},  {-0.1, "-0.100000"},
               {0.1f, "0.100000"}, {1234567.891, "1234567.891000"},
               {12, "12"},         {int64_t{-3}, "-3"},
               {true, "TRUE"},     {false, "FALSE"},
               {'q', "q"},         {"tekst met\xE9", "tekst met\xE9"},
               {std::string(), ""}};
  for (const auto& c : cases) EXPECT_EQ(TUitvoerRavlon::MaakString(c.waarde), c.tekst);
}

TEST_F(UitvoerTest, RefusedWritesRaiseTheirMessages) {
  // The messages are compared in full, including the double space before "tabel" in the column
  // messages and the space at the end of the one about missing headers.
  struct Case {
    const char* naam;
    std::function<void(TUitvoerRavlon&)> doe;
    std::string melding;
  } cases[] = {
      {"unknown name", [](auto& u) { u.VulVar("ONBEKEND", 1); },
       "TDefList.GetDef: Onbekende Variabele of Tabelnaam ONBEKEND"},
      {"variable as table", [](auto& u) { u.VulCel("NAAM", 1, 1, 1); },
       "TDefList.GetDef: Onbekende Variabele of Tabelnaam NAAM"},
      {"row 0", [](auto& u) { u.VulCel("TABA", 0, 1, 1); },
       "TUitvoerRavlon.VulCel: Illegaal Rijnr 0 bij wegschrijven tabel TABA"},
      {"row beyond", [](auto& u) { u.VulCel("TABA", 5, 1, 1); },
       "TUitvoerRavlon.VulCel: Illegaal Rijnr 5 bij wegschrijven tabel TABA"},
      {"column 0", [](auto& u) { u.VulCel("TABA", 1, 0, 1); },
       "TUitvoerRavlon.VulCel: Illegaal Kolomnr 0 bij wegschrijven  tabel TABA"},
      {"column beyond", [](auto& u) { u.VulCel("TABA", 1, 3, 1); },
       "TUitvoerRavlon.VulCel: Illegaal Kolomnr 3 bij wegschrijven  tabel TABA"},
      {"one cell has no column", [](auto& u) { u.VulCel("TAB1", 1, 1, 1); },
       "TUitvoerRavlon.VulCel: Illegaal Kolomnr 1 bij wegschrijven  tabel TAB1"},
      {"row count",
       [](auto& u) {
         // TABA is not numbered and expects three values, so two are refused.
         u.VulRij("TABA", 1, {1, 2});
       },
       "TUitvoerRavlon.VulRij: Aantal Kolommen klopt niet TABA"},
      {"numbered row count",
       [](auto& u) {
         // TABN has three cells too, but its number is filled in by the writer; a third value is
         // one too many.
         u.VulRij("TABN", 1, {1, 2, 3});
       },
       "TUitvoerRavlon.VulRij: Aantal Kolommen klopt niet TABN"},
      {"row number",
       [](auto& u) {
         // The number of values is right here, so that the row check is what fails: TABN has three
         // rows.
         u.VulRij("TABN", 4, {1, 2});
       },
       "TUitvoerRavlon.VulRij: Rijnummer klopt niet TABN"},
      {"no value", [](auto& u) { u.VulVar("GETAL", dzm::TWaarde()); },
       "TUitvoerRavlon.MaakString: variabele type niet toegestaan"},
      {"infinite", [](auto& u) { u.VulVar("GETAL", std::numeric_limits<double>::infinity()); },
       "TUitvoerRavlon.MaakString: getal is oneindig of ongedefinieerd"},
      {"undefined in a cell", [](auto& u) { u.VulCel("TABA", 1, 1, std::nanf("")); },
       "TUitvoerRavlon.MaakString: getal is oneindig of ongedefinieerd"},
      {"no headers", [](auto& u) { u.Inhoud(); },
       "TUitvoerRavlon.Destroy: Deelprogrammas niet ingevuld "},
  };
  for (const auto& c : cases) {
    // A new writer per case, so that one refused write can't influence the next.
    TUitvoerRavlon u(Dss());
    try {
      c.doe(u);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.naam << ": no exception";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.melding) << c.naam;
    }
  }
}

TEST_F(UitvoerTest, ARefusedValueLeavesTheLineAsItWas) {
  TUitvoerRavlon u(Dss());
  u.VulVar("GETAL", 1.0);
  // The value has to be turned into text before the line is touched; otherwise the refused NaN
  // would cost the 1.000000 already there.
  EXPECT_THROW(u.VulVar("GETAL", std::nan("")), rtl::Exception);
  EXPECT_EQ(u.Regels, std::vector<std::string>{"GETAL\t1.000000"});
}

TEST_F(UitvoerTest, NoHeadersWritesNoFile) {
  TUitvoerRavlon u(Dss());
  u.UitvoerBestand = Folder(work_) + "set.qdm";
  // The headers have to be checked before the file is opened, or a refused save would leave an
  // empty file behind.
  EXPECT_THROW(u.Opslaan(), rtl::Exception);
  EXPECT_FALSE(std::filesystem::exists(work_ / "set.qdm"));
}

TEST_F(UitvoerTest, TabPositie) {
  // The result is the zero-based place just after the given tab, which is where that cell starts;
  // cell 0 starts at 0.
  EXPECT_EQ(dzm::TabPositie("a\tb\tc", 0), 0);
  EXPECT_EQ(dzm::TabPositie("a\tb\tc", 1), 2);
  EXPECT_EQ(dzm::TabPositie("a\tb\tc", 2), 4);
  // With too few tabs the end of the text counts as one more tab: five characters give 6, and an
  // empty text gives 1. The end of a last cell can thus be worked out like that of any other, as
  // the next start minus one.
  EXPECT_EQ(dzm::TabPositie("a\tb\tc", 3), 6);
  EXPECT_EQ(dzm::TabPositie("", 1), 1);
}

TEST_F(UitvoerTest, MissingDefinitionFile) {
  std::string pad = Folder(work_) + "geen.DSS";
  try {
    TUitvoerRavlon u(pad);
    // FAIL returns from the test and throws nothing, so the handler below doesn't see it.
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Het bestand met de uitvoerdefinities " + pad +
                               " bestaat niet; zet het terug in de programmamap of installeer "
                               "het programma opnieuw");
  }
}

TEST_F(UitvoerTest, NamesOutOfOrderAreNotFound) {
  // The length 3 is given because the text contains a zero byte. The literals are split because B,
  // A and C are hex digits and would otherwise be read as part of the escape before them.
  std::string b = std::string("\x01\x00\x01", 3) +
                  "\x06\x01"
                  "B"
                  "\x06\x01"
                  "A"
                  "\x06\x01"
                  "C" +
                  std::string(1, '\0');
  testutil::WriteBytes(work_ / "x.DSS", b);
  TUitvoerRavlon u(Folder(work_) + "x.DSS");
  // C is larger than both names before it and is still found. A stands behind the larger B and is
  // missed, although it is in the file.
  EXPECT_NO_THROW(u.VulVar("C", 1));
  EXPECT_THROW(u.VulVar("A", 1), rtl::Exception);
}

TEST_F(UitvoerTest, DamagedDefinitionFilesFailWithAMessage) {
  const std::string good = HandDss();
  // Tag 4 announces a four-byte number, low byte first: 2147483647 rows. This must end in a
  // message and not in an attempt to build the table.
  std::string oversized = std::string("\x01\x06\x01T\x06\x01O\x04", 8) +
                          std::string("\xff\xff\xff\x7f", 4) + "\x02\x01\x08" +
                          std::string("\x00\x01\x00", 3);
  // The row count FF is a signed byte and reads as -1.
  std::string negative = std::string("\x01\x06\x01T\x06\x01O\x02\xff\x02\x01\x08", 12) +
                         std::string("\x00\x01\x00", 3);
  // In order: cut off halfway, the last closing byte gone, an empty file, a wrong first byte, too
  // many rows, a negative row count, and a string that announces 255 bytes but has none.
  const std::string cases[] = {good.substr(0, good.size() / 2),
                               good.substr(0, good.size() - 1),
                               std::string(),
                               std::string("\x02", 1),
                               oversized,
                               negative,
                               std::string("\x01\x06\xff", 3)};
  const std::string pad = Folder(work_) + "x.DSS";
  for (const auto& bytes : cases) {
    testutil::WriteBytes(work_ / "x.DSS", bytes);
    // The messages pile up over the cases, so the count is taken before each one to see that a
    // failure adds exactly one.
    size_t before = messages_->Records().size();
    std::string fout;
    try {
      TUitvoerRavlon u(pad);
    } catch (const rtl::Exception& e) {
      fout = e.Message();
    }
    // An empty text means that the constructor threw nothing. The asserts stop the test here,
    // since the last record would then belong to an earlier case or not exist.
    ASSERT_FALSE(fout.empty());
    ASSERT_EQ(messages_->Records().size(), before + 1);
    // The box names the damaged file and what is wrong in it.
    EXPECT_EQ(messages_->Records().back().request.text,
              "fout bij inlezen definities " + pad + ": " + fout);
  }
}

// A table or a file of more cells than the compiler of the definitions makes is refused before
// any block is built; the bounds themselves are read.
TEST_F(UitvoerTest, TablesOverTheBoundsAreRefused) {
  using modeltest::DssMetTabellen;
  // Three limits meet here. A table may have 250000 cells: 25000 rows of 10 fit, 25001 do not. The
  // tables together may have 1000000: four of those fit and the fifth is refused. Rows stop at
  // 99999 and cells per row at 9999, even where the product is small, as with 100000 rows of 1.
  struct Case {
    std::string bytes;
    const char* error;  // nullptr: read
  } cases[] = {
      {DssMetTabellen(1, 99999, 9999),
       "Tabel T1 is te groot: 99999 rijen van 9999 cellen, meer dan 250000 cellen"},
      {DssMetTabellen(1, 25001, 10),
       "Tabel T1 is te groot: 25001 rijen van 10 cellen, meer dan 250000 cellen"},
      {DssMetTabellen(1, 99999, 0), nullptr},  // a row line without cells counts as one
      {DssMetTabellen(1, 25000, 10), nullptr},
      {DssMetTabellen(4, 25000, 10), nullptr},
      {DssMetTabellen(5, 25000, 10),
       "De tabellen zijn samen te groot: meer dan 1000000 cellen bij tabel T5"},
      {DssMetTabellen(1, 100000, 1), "Ongeldige afmeting 100000 van tabel T1 op positie 12"},
      {DssMetTabellen(1, 1, 10000), "Ongeldige afmeting 10000 van tabel T1 op positie 14"},
  };
  for (const auto& c : cases) {
    testutil::WriteBytes(work_ / "x.DSS", c.bytes);
    const size_t before = messages_->Records().size();
    try {
      TUitvoerRavlon u(Folder(work_) + "x.DSS");
      // Reached when the file was read, which is right only for a case without an error text.
      EXPECT_EQ(c.error, nullptr);
    } catch (const rtl::EReadError& e) {
      ASSERT_NE(c.error, nullptr) << e.Message();
      EXPECT_EQ(e.Message(), c.error);
      ASSERT_EQ(messages_->Records().size(), before + 1);
      EXPECT_EQ(messages_->Records().back().request.text,
                "fout bij inlezen definities " + Folder(work_) + "x.DSS: " + c.error);
    }
  }
}

// Definitions unchanged for an hour are read once; a file written anew, or damaged, counts again
// at the next writer.
TEST_F(UitvoerTest, DefinitionsKeptWhileTheFileIsUnchanged) {
  const std::string pad = Folder(work_) + "x.DSS";
  // Sets the modification time an hour back and leaves the access time alone, so that the file
  // counts as unchanged long enough to be kept. The assert inside leaves only this lambda, not the
  // test.
  auto verouder = [&] {
    timespec tijden[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, pad.c_str(), tijden, 0), 0);
  };
  // A file of one variable name.
  auto metVariabele = [](const std::string& naam) {
    return std::string("\x01\x00\x01\x06", 4) + static_cast<char>(naam.size()) + naam +
           std::string(1, '\0');
  };
  testutil::WriteBytes(work_ / "x.DSS", metVariabele("A"));
  verouder();
  // The second round may use the kept definitions and must accept the same name as the first.
  for (int keer = 0; keer < 2; ++keer) {
    TUitvoerRavlon u(pad);
    EXPECT_NO_THROW(u.VulVar("A", 1));
  }
  // Both versions are aged by an hour and can end up with the same modification time in seconds.
  // The longer name makes the file 8 bytes instead of 7.
  testutil::WriteBytes(work_ / "x.DSS", metVariabele("BB"));
  verouder();
  {
    TUitvoerRavlon u(pad);
    EXPECT_THROW(u.VulVar("A", 1), rtl::Exception);
    EXPECT_NO_THROW(u.VulVar("BB", 1));
  }
  testutil::WriteBytes(work_ / "x.DSS", "\x02");
  // The braces matter: with parentheses this would declare a variable named pad instead of opening
  // the file.
  EXPECT_THROW(TUitvoerRavlon{pad}, rtl::Exception);
  std::filesystem::remove(pad);
  // Definitions kept from earlier must not stand in for a file that is gone.
  EXPECT_THROW(TUitvoerRavlon{pad}, rtl::Exception);
}

TEST_F(UitvoerTest, AnyOtherTypeByteReadsAsNotNumbered) {
  // The type byte is 2 here, neither 8 nor 9. The two bytes pairs before it give 1 row of 2 cells,
  // and the three bytes at the end close the tables and add an empty list of names.
  std::string b = std::string("\x01\x06\x01T\x06\x01O\x02\x01\x02\x02\x02", 12) +
                  std::string("\x00\x01\x00", 3);
  testutil::WriteBytes(work_ / "x.DSS", b);
  auto defs = dzm::LeesUitvoerDefinities(Folder(work_) + "x.DSS");
  // Stops the test when the list is empty, before its first element is used.
  ASSERT_EQ(defs.Tabellen.size(), 1u);
  EXPECT_FALSE(defs.Tabellen[0].second.Genummerd);
  EXPECT_EQ(defs.Tabellen[0].second.Rijen, 1);
  EXPECT_EQ(defs.Tabellen[0].second.Kolommen, 2);
}

}  // namespace
