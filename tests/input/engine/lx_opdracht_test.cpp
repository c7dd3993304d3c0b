/*
 * Checks the command strings with which an answer is calculated or looked up instead of typed in.
 * CreateAntw turns such a definition into an answer with a command behind it; reading the answer's
 * value runs the command, which takes its operands from other questions of the list and, for a
 * lookup, its rows from a SQLite file made for the test. A command keeps its result until an
 * operand changes or the cache is reset, which the tests follow through RunCount. The later tests
 * put these answers in blocks, as ranges and defaults, and in a program loaded from XML, where
 * evaluating the questions runs them.
 */
#include "input/engine/lx_opdracht.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_date_function.h"
#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/datetime.h"
#include "base/rtl/errors.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"

using zlk::CloneComposite;
using zlk::LoadCompositeFromXml;
using zlk::NewComposite;
using zlk::SameComposite;
using zlk::TzlkCompositeReader;
using zlk::TzlkCompositeWriter;
using zlk::TzlkLoadResult;

namespace input {
namespace {

// Runs the SQL on the file, which sqlite3_open creates when it does not exist; on an existing
// database it adds to what is there. A failed assertion returns from this helper only, with the
// failure recorded against the test.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before sqlite3_free releases it, and the connection is closed before the
  // result is checked, so a failing script does not leave the file open.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Several tests lean on details of these rows: 0.3000000001 lies just off 0.3, codes.code is text
// so that '2' and '2.0' differ, and voeders.soort has no NOCASE, unlike voeders.naam. Row order
// matters too, since a table lookup gives its first match.
const char* const kDatabase = R"sql(
CREATE TABLE kalf (soort TEXT COLLATE NOCASE, gmin REAL, gmax REAL, gewicht REAL, prijs REAL,
                   leeftijd INTEGER);
INSERT INTO kalf VALUES ('NUKA', 40, 60, 46.5, 2.5, 14), ('STARTER', 60, 90, 75, 3.1, 42);
CREATE TABLE regios (code TEXT COLLATE NOCASE);
INSERT INTO regios VALUES ('NL'), ('NW'), ('ZN');
CREATE TABLE voeders (naam TEXT COLLATE NOCASE, soort TEXT, ds REAL, dagen INTEGER);
INSERT INTO voeders VALUES ('MAISMEEL', 'G', 0.3000000001, 10), ('GERST', 'G', 2.5, 20),
  ('O''BRIEN', 'K', 3.5, 30), ('STARTBROK', 'K', 0.88, 40);
CREATE TABLE codes (code TEXT, naam TEXT);
INSERT INTO codes VALUES ('2', 'TWEE'), ('2.5', 'TWEEENHALF'), ('36526', 'DATUM');
)sql";

// A question list built in code: one question per type code, numbered from 1 (no pages).
class Opdracht : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterVimanoClasses();
    // The file has to exist with its tables before the lookup database is made on it. The list
    // then borrows the pointer, which db_ keeps alive.
    MakeDatabase(dir_ / input::kLookupDatabaseFile, kDatabase);
    db_ = std::make_unique<input::LookupDatabase>((dir_ / input::kLookupDatabaseFile).string());
    list_ = NewComposite<TVraagList>();
    list_->SetDatabase(db_.get());
    previous_ = SetInvoerScherm(&window_);
  }
  void TearDown() override { SetInvoerScherm(previous_); }

  // Questions of the given type codes appended to the list.
  void Vragen(const std::string& types) {
    for (char t : types) {
      // The question is released from its unique_ptr because the list takes it over on AddTo.
      CreateVraagOfType(t, list_.get(), list_.get()).release()->AddTo(list_.get(), -1);
    }
  }
  TVraag* Q(int nr) { return list_->Vraag(nr); }
  // The column, counted from 0, chooses which result column of a lookup the answer reads; 2 is the
  // third.
  std::unique_ptr<TAntw> Antw(int nr, const std::string& definition, int column = 2) {
    return Q(nr)->CreateAntw(nullptr, definition, column);
  }
  // The answer has to be a number answer, as the pointer cast gives null for another kind.
  static double Value(const TAntw* a) {
    return static_cast<double>(dynamic_cast<const TAntwGetal*>(a)->Value());
  }
  void SetDate(int nr, const char* ddmmyyyy) {
    const std::string t = ddmmyyyy;
    // The string is taken apart by position: "29022000" gives year 2000 from index 4, month 2 from
    // index 2 and day 29 from index 0.
    dynamic_cast<TAntwDate*>(Q(nr)->Antw())
        ->SetDate(rtl::EncodeDate(std::stoi(t.substr(4)), std::stoi(t.substr(2, 2)),
                                  std::stoi(t.substr(0, 2))));
  }
  static std::string Text(const TAntw* a) { return dynamic_cast<const TAntwAlpha*>(a)->Value(); }
  // The command is borrowed from the answer, so the pointer is good for no longer than the answer
  // that owns it.
  static TRsOpdracht* Command(const TAntw* a) { return dynamic_cast<const RsAntw*>(a)->Command(); }
  // The message of the error f raises; empty when none.
  template <typename F>
  static std::string ErrorOf(F f) {
    try {
      f();
    } catch (const rtl::Exception& e) {
      return e.what();
    }
    return {};
  }

  // Members are destroyed from the last to the first, so the list goes before the database it
  // points to, and the database before the folder its file is in.
  testutil::TempDir dir_;
  std::unique_ptr<input::LookupDatabase> db_;
  std::unique_ptr<TVraagList> list_;
  HeadlessInputWindow window_;
  InputWindow* previous_ = nullptr;
};

// --- Calculations

TEST_F(Opdracht, AgesAndMovedDates) {
  Vragen("DDF");
  SetDate(1, "01032000");
  // The operands come first and the operator after them, with "(" between the parts; "=1" is the
  // answer of question 1 and the last character gives the decimals. Subtracting two dates gives
  // whole years: from 2 March 1990 to 1 March 2000 is a day short of ten, hence 9.
  auto age = Antw(3, "==(=1(=2(-(0");
  ASSERT_EQ(age->ClassName(), "TAntwFloatReken");
  SetDate(2, "02031990");
  EXPECT_EQ(Value(age.get()), 9);
  SetDate(2, "01031990");
  EXPECT_EQ(Value(age.get()), 10);

  struct Case {
    const char* start;
    const char* definition;
    int y, m, d;
  };
  // An amount below one counts its tenths as months: 0.6 takes 1 March to 1 September. From one up
  // it is rounded to whole years, so 1.5 moves two. When the target month is too short the last
  // day is used, as for 31 January plus one month.
  const Case cases[] = {
      {"01032000", "==(=1(0.6(+(0", 2000, 9, 1},   // six months
      {"01032000", "==(=1(2(-(0", 1998, 3, 1},     // two years back
      {"29022000", "==(=1(1(+(0", 2001, 2, 28},    // 29 February
      {"31012000", "==(=1(0.1(*(0", 2000, 2, 29},  // any other operator moves forward, clamped
      {"01032000", "==(=1(1.5(+(0", 2002, 3, 1},   // rounds to two years
      {"01032000", "==(=1(0.05(+(0", 2000, 3, 1},  // rounds to no change
  };
  for (const Case& c : cases) {
    SetDate(1, c.start);
    auto moved = Q(2)->CreateAntw(nullptr, c.definition, 2);
    ASSERT_EQ(moved->ClassName(), "TAntwDateReken");
    EXPECT_EQ(dynamic_cast<TAntwDate*>(moved.get())->GetDate(), rtl::EncodeDate(c.y, c.m, c.d))
        << c.start << " " << c.definition;
  }
}

TEST_F(Opdracht, TodayNumbersDecimalsAndClamp) {
  Vragen("DFIF");
  for (const char* definition : {"==(TODAY(0", "==(today(0", "==(ToDaY(0"}) {
    auto today = Antw(1, definition);
    EXPECT_EQ(dynamic_cast<TAntwDate*>(today.get())->GetDate(), rtl::Date()) << definition;
  }
  struct Case {
    int nr;
    const char* definition;
    long double expected;
  };
  Q(4)->SetAntwText("0");
  // The integer limits both fit in seven characters, the minus sign included, which is why the
  // lower one has a digit less. The repeated product of 1e300 would be 1e900, beyond the range of
  // a double, and gives 0 like the other results that cannot be used.
  const Case cases[] = {
      {2, "==(10(3(/(2", 3.33L},             // decimals from the last character
      {2, "==(10(3(/(0", 3},                 //
      {2, "==(10(=4(/(2", 0},                // dividing by an answer of 0
      {2, "==(10(0(/(2", 0},                 //
      {2, "==(-8(0.5(^(2", 0},               // no real root: 0, not NaN
      {2, "==(1e300(1e300(*(1e300(*(0", 0},  // overflow
      {2, "==(abc(2(+(0", 2},                // no number: 0
      {2, "==(5(+(0", 5},                    // a missing operand is 0
      {3, "==(12345678(0", 9999999},         // clamped
      {3, "==(-1234567(0", -999999},         //
      {3, "==(2.5(0", 2},                    // halves to even
      {3, "==(3.5(0", 4},                    //
      {2, "==(=99(1(+(0", 1},                // an unknown question counts 0
  };
  for (const Case& c : cases) {
    auto a = Antw(c.nr, c.definition);
    EXPECT_NEAR(static_cast<double>(Value(a.get())), static_cast<double>(c.expected), 1e-12)
        << c.definition;
  }
  // A date moved past year 9999 ("date + date") gives 0.
  SetDate(1, "01012000");
  auto far = Antw(1, "==(=1(=1(+(0");
  EXPECT_EQ(dynamic_cast<TAntwDate*>(far.get())->GetDate(), 0);
}

TEST_F(Opdracht, DefinitionErrorsAndParsingAgain) {
  Vragen("FF");
  // The definition is parsed while the answer is made, so a bad question number raises here and
  // not at the first reading.
  EXPECT_THROW(Antw(1, "==(=x(1(+(0"), rtl::EConvertError);
  EXPECT_THROW(Antw(1, "==(1(x"), rtl::EConvertError);  // decimals that are no digit
  auto reken = NewComposite<TReken>();
  reken->SetOpdracht("(1");
  // The decimals are known right after SetOpdracht, and a second call on the same object replaces
  // them: first 0, then 3.
  EXPECT_EQ(reken->Decimals(), 0);
  reken->SetOpdracht("==(1(2(+(3");
  EXPECT_EQ(reken->Decimals(), 3);
  reken->ParseOpdracht();
  reken->ParseOpdracht();
  // The tokens are 1, 2 and +. The leading "==" and the closing decimals are not among them.
  EXPECT_EQ(reken->Tokens()->Count(), 3);  // rebuilt, not doubled
  EXPECT_EQ(reken->Evaluate(wrDefault), 3);
}

TEST_F(Opdracht, KeepsItsResultWhileTheOperandsStay) {
  Vragen("FF");
  Q(1)->SetAntwText("2");
  auto a = Antw(2, "==(=1(10(*(0");
  TRsOpdracht* c = Command(a.get());
  EXPECT_EQ(Value(a.get()), 20);
  EXPECT_EQ(Value(a.get()), 20);
  // Two readings with the same operand make one run; the second gets the kept result.
  EXPECT_EQ(c->RunCount(), 1);
  Q(1)->SetAntwText("3");
  EXPECT_EQ(Value(a.get()), 30);
  EXPECT_EQ(c->RunCount(), 2);
  list_->ResetOpzoekCache();
  EXPECT_EQ(Value(a.get()), 30);
  // The operand is still 3, so this third run comes from the cache reset alone.
  EXPECT_EQ(c->RunCount(), 3);
}

// A calculation in a repeating group refers to the copy of its own loop: "5{i}" becomes the
// number 5 + offset and "{i}" alone the loop value.
TEST_F(Opdracht, CalculationsInRepeatingGroups) {
  const std::string xml = R"xml(<?xml version='1.0' encoding='ISO-8859-1'?>
<TProgramma Naam="LUS">
  <LPagina>
    <TPagina OID="1" Naam="P1" Tekst="Groep">
      <LVraag>
        <TVraagInteger OID="1" Naam="1" Tekst="Voor"/>
        <TVraagCollectie OID="2" Naam="G" Tekst="Groep" TelNaam="i" TelMin="1" TelMax="2">
          <LVraag>
            <TVraagInteger OID="3" Naam="3{i}" Tekst="Aantal {i}"/>
            <TVraagInteger OID="4" Naam="4{i}" Tekst="Maal tien {i}">
              <LAntwBlok><TAntwBlokGetal TypeBlok="tbOnderdrukt">
                <Standaard ClassType="TAntwIntegerReken" Waarde="wrDefault">
                  <RsOpdracht ClassType="TRekenInt" Opdracht="==(=5{i}(10(*({i}(+(0"/>
                </Standaard>
              </TAntwBlokGetal></LAntwBlok>
            </TVraagInteger>
          </LVraag>
        </TVraagCollectie>
      </LVraag>
    </TPagina>
    <TPagina OID="2" Naam="*EOP" Tekst="Einde">
      <LVraag><TVraag OID="7" Naam="*EOV"/></LVraag>
    </TPagina>
  </LPagina>
</TProgramma>
)xml";
  const std::string file = (dir_ / "lus.xml").string();
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the load opens the file.
  std::ofstream(file, std::ios::binary) << xml;
  TzlkLoadResult r = LoadCompositeFromXml(TProgramma::StaticClass(), file, 0, nullptr);
  ASSERT_NE(r.owned, nullptr);
  std::unique_ptr<TProgramma> programma(static_cast<TProgramma*>(r.owned.release()));
  TVraagList* vragen = programma->VraagList();
  // The group is unrolled into the list: the first question, the group itself, two questions for
  // each of the two loop values, and the closing one make 7.
  ASSERT_EQ(vragen->Count(), 7);
  TAntw* eerste = vragen->Vraag(4)->LAntwBlok()->Blok(0)->Standaard();
  TAntw* tweede = vragen->Vraag(6)->LAntwBlok()->Blok(0)->Standaard();
  // Question n has number n + 2 here because of the two pages, so number 5 is position 3. A loop
  // holds two questions, which makes the reference of the second loop 5 + 2 = 7, position 5.
  EXPECT_EQ(Command(eerste)->Opdracht(), "==(=5(10(*(1(+(0");
  EXPECT_EQ(Command(tweede)->Opdracht(), "==(=7(10(*(2(+(0");
  vragen->Vraag(3)->SetAntwText("2");
  vragen->Vraag(5)->SetAntwText("4");
  // The first copy gives 2 * 10 + 1 and the second 4 * 10 + 2, so each reads the count and the
  // loop value of its own loop.
  EXPECT_EQ(Value(eerste), 21);
  EXPECT_EQ(Value(tweede), 42);
}

// --- Lookups

TEST_F(Opdracht, QueryReferencesBecomeBoundParameters) {
  Vragen("FFFFFFFFFFFA");
  auto a = Antw(1, "=#SELECT ds, dagen, ds FROM voeders WHERE naam = (=A12 AND 1 = 1 (2");
  auto* query = dynamic_cast<TDbQueryGetal*>(Command(a.get()));
  ASSERT_NE(query, nullptr);
  // The reference "(=A12" is replaced by a named parameter, and the closing "(2" is taken off as
  // the decimals. The condition after the reference stays in the query.
  EXPECT_EQ(query->Sql(), "SELECT ds, dagen, ds FROM voeders WHERE naam = :V1 AND 1 = 1");
  ASSERT_EQ(query->Parameters()->Count(), 1);
  EXPECT_EQ(query->Parameters()->GetAntw(0)->ClassName(), "TAntwAlphaVerw");

  auto text = Antw(12, "=#SELECT naam, soort, ds FROM voeders WHERE naam = (=A12 AND 1 = 1 (0", 0);
  // The blanks around the value do not stop the match, and the NOCASE column takes care of the
  // small letters.
  Q(12)->SetAntwText("  o'brien ");  // a quote is only a value
  EXPECT_EQ(Text(text.get()), "O'BRIEN");
  EXPECT_EQ(Value(a.get()), 3.5);
  Q(12)->SetAntwText("onbekend");  // no row: empty and 0
  EXPECT_EQ(Text(text.get()), "");
  EXPECT_EQ(Value(a.get()), 0);

  // A numeric answer on a text query is an invalid cast.
  auto wrong = NewComposite<TAntwFloatQuery>();
  wrong->AdoptRsOpdracht(TRsOpdracht::Make<TDbQueryAlpha>(wrong.get(), list_.get(), "SELECT 1 (0"));
  // Making the answer and giving it the text query both succeed; the mismatch shows when the value
  // is read.
  EXPECT_THROW(wrong->Value(), EInvalidCast);
}

// A number parameter stands in the query as its number text: a whole number compares with a
// text field as "2", not "2.0", and a value a hair off its text matches what the text says.
TEST_F(Opdracht, NumberParametersStandAsTheirNumberText) {
  Vragen("FADA");
  auto naam = Antw(2, "=#SELECT naam, naam, naam FROM codes WHERE code = (=F1 (0");
  auto datum = Antw(4, "=#SELECT naam, naam, naam FROM codes WHERE code = (=D3 (0");
  auto naar_ds = Antw(2, "=#SELECT naam, naam, naam FROM voeders WHERE ds = (=F1 (0");
  struct Case {
    double value;
    const char* naam;
    const char* naar_ds;
  };
  // The value 2 matches the code '2'. 2.5 matches both the text '2.5' and the number 2.5 of GERST.
  // The double just above 0.88 has the number text 0.88 and so finds STARTBROK, which a comparison
  // with the value itself would miss.
  for (const Case& c : {Case{2, "TWEE", ""}, Case{2.5, "TWEEENHALF", "GERST"},
                        Case{std::nextafter(0.88, 1.0), "", "STARTBROK"}}) {
    dynamic_cast<TAntwGetal*>(Q(1)->Antw())->SetValue(c.value);
    EXPECT_EQ(Text(naam.get()), c.naam) << c.value;
    EXPECT_EQ(Text(naar_ds.get()), c.naar_ds) << c.value;
  }
  // A date parameter stands in the query as its day number, here 36526, and not as a written date.
  dynamic_cast<TAntwDate*>(Q(3)->Antw())->SetDate(36526);
  EXPECT_EQ(Text(datum.get()), "DATUM");
}

TEST_F(Opdracht, CommandsUsedInTurnRunOnlyForNewValues) {
  Vragen("FA");
  auto a = Antw(1, "=#SELECT ds, ds, ds FROM voeders WHERE naam = (=A2 (2");
  auto b = Antw(1, "=#SELECT dagen, dagen, dagen FROM voeders WHERE naam = (=A2 (0");
  Q(2)->SetAntwText("GERST");
  // The two commands are read by turns with the same parameter value. Each has to keep a result of
  // its own: one result shared between them would make every turn a new run.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Value(a.get()), 2.5);
    EXPECT_EQ(Value(b.get()), 20);
  }
  EXPECT_EQ(Command(a.get())->RunCount(), 1);
  EXPECT_EQ(Command(b.get())->RunCount(), 1);
  Q(2)->SetAntwText("STARTBROK");
  EXPECT_EQ(Value(a.get()), 0.88);
  EXPECT_EQ(Value(b.get()), 40);
  EXPECT_EQ(Command(a.get())->RunCount(), 2);
}

TEST_F(Opdracht, TableLookupsAndTheirPredicates) {
  Vragen("FIAF");
  struct Case {
    const char* definition;
    const char* expected;
  };
  Q(2)->SetAntwText("25");
  Q(3)->SetAntwText("k");
  // After the table and its three result fields come triples of field, operator and value, and
  // then the decimals. "=A3" reads question 3, while "!AG" is the fixed text G. The triples must
  // all hold: dagen up to 20 together with soort K finds nothing, as the K rows have 30 and 40.
  // The "k" of question 3 finds K although that column is not NOCASE.
  const Case cases[] = {
      {"=#(voeders(naam(naam(naam(soort(=(=A3(0", "O'BRIEN"},        // first match, case ignored
      {"=#(voeders(naam(naam(naam(soort(#(!AG(0", "O'BRIEN"},        // "#": differs
      {"=#(voeders(naam(naam(naam(ds(=(!F0.3(0", "MAISMEEL"},        // float tolerance
      {"=#(voeders(naam(naam(naam(dagen(>(=I2(0", "O'BRIEN"},        // integer field
      {"=#(voeders(naam(naam(naam(dagen(](!I30(0", "O'BRIEN"},       // >=
      {"=#(voeders(naam(naam(naam(dagen(<(!I20(0", "MAISMEEL"},      // <
      {"=#(voeders(naam(naam(naam(dagen([(!I20(soort(=(!AK(0", ""},  // <= and K: none
      {"=#(voeders(naam(naam(naam(x(=(?A(0", "MAISMEEL"},            // skipped triple
      {"=#(voeders(naam(naam(naam(0", "MAISMEEL"},                   // no predicates
  };
  for (const Case& c : cases) {
    auto a = Antw(3, c.definition);
    EXPECT_EQ(Text(a.get()), c.expected) << c.definition;
  }
  // Integer results halve to even; the three columns.
  auto ds = Antw(2, "=#(voeders(ds(ds(ds(naam(=(!AGERST(0");
  // GERST has 2.5 here, which goes to the even 2, whereas the 3.5 of O'BRIEN below goes to 4.
  EXPECT_EQ(dynamic_cast<TAntwInteger*>(ds.get())->IntValue(), 2);
  auto* table = dynamic_cast<TDbTableInteger*>(Command(ds.get()));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetIntResult(0), 2);
  auto obrien = Antw(2, "=#(voeders(ds(dagen(ds(naam(=(!AO'BRIEN(0", 1);
  // The result is asked of the command before the answer's value has been read, so GetIntResult
  // has to run the lookup itself. It can give the third column although this answer reads the
  // second.
  EXPECT_EQ(dynamic_cast<TDbTableInteger*>(Command(obrien.get()))->GetIntResult(2), 4);
  EXPECT_EQ(Value(obrien.get()), 30);  // column 1: dagen
}

TEST_F(Opdracht, ListLookups) {
  Vragen("AA");
  Q(2)->SetAntwText("K");
  // A list lookup names one result field instead of three, and its answer holds the values of all
  // matching records.
  auto list = Antw(1, "=$(voeders(naam(soort(=(=A2(0", 0);
  ASSERT_EQ(list->ClassName(), "TAntwAlphaTableMulti");
  auto* multi = dynamic_cast<TAntwAlpha*>(list.get());
  EXPECT_TRUE(multi->IsMulti());
  // The value has the items on separate lines, while the display text puts them on one line with
  // commas.
  EXPECT_EQ(multi->Value(), "O'BRIEN\r\nSTARTBROK");
  EXPECT_EQ(multi->DisplayText(), "O'BRIEN, STARTBROK");
  auto b = TAntwAlpha::Make(nullptr, "startbrok");
  // A list answer compares equal when one of its items matches, case ignored, so this test shows
  // whether a value is among the allowed ones.
  EXPECT_EQ(multi->Compare(b.get()), 0);
  auto c = TAntwAlpha::Make(nullptr, "gerst");
  EXPECT_NE(multi->Compare(c.get()), 0);
  Q(2)->SetAntwText("X");
  EXPECT_EQ(multi->Value(), "");
  // The text starts as "?" so that the check below sees it really being emptied when no record
  // matches.
  std::string result = "?";
  dynamic_cast<TDbTableAlphaMulti*>(Command(list.get()))->GetResult(2, result);
  EXPECT_EQ(result, "");

  auto query = Antw(1, "=*SELECT code FROM regios ORDER BY code DESC (0", 0);
  ASSERT_EQ(query->ClassName(), "TAntwAlphaQueryMulti");
  // The items keep the order of the query, here descending.
  EXPECT_EQ(query->DisplayText(), "ZN, NW, NL");
  auto nw = TAntwAlpha::Make(nullptr, "nw");
  EXPECT_EQ(query->Compare(nw.get()), 0);
  auto none = Antw(1, "=*SELECT code FROM regios WHERE 0 (0", 0);
  EXPECT_EQ(none->StrAntw(), "");
  EXPECT_FALSE(dynamic_cast<TAntwAlpha*>(Antw(1, "=#(regios(code(code(code(0").get())->IsMulti());
}

// A result of no use (no row, no record, an empty number) is counted each time it is handed
// out, with its reason; a result of use, even 0 or an empty list item's text, is not.
TEST_F(Opdracht, LookupsCountTheResultsOfNoUseTheyHandOut) {
  // The tables already exist, so this adds two rows: LEEG without a ds and NUL with a ds of 0. The
  // cases need both, as a missing number counts as of no use and a 0 does not.
  MakeDatabase(dir_ / input::kLookupDatabaseFile,
               "INSERT INTO voeders VALUES ('LEEG', 'P', NULL, 0), ('NUL', 'P', 0, 0)");
  Vragen("FA");
  struct Case {
    const char* naam;
    int vraag;  // 1: a number answer, 2: a text answer
    const char* definition;
    const char* reason;  // empty: of use
  };
  // For a query the reason gives the column counted from 1, so column 2 of the answer is "kolom
  // 3"; for a table lookup it gives the field name instead.
  const Case cases[] = {
      {"GERST", 1, "=#SELECT ds, ds, ds FROM voeders WHERE naam = (=A2 (2", ""},
      {"NUL", 1, "=#SELECT ds, ds, ds FROM voeders WHERE naam = (=A2 (2", ""},
      {"ONBEKEND", 1, "=#SELECT ds, ds, ds FROM voeders WHERE naam = (=A2 (2",
       "de opzoekopdracht gaf geen rij"},
      {"LEEG", 1, "=#SELECT 0, 1, ds FROM voeders WHERE naam = (=A2 (2",
       "kolom 3 van de opzoekopdracht is leeg"},
      {"NUL", 1, "=#(voeders(ds(ds(ds(naam(=(=A2(2", ""},
      {"LEEG", 1, "=#(voeders(ds(ds(ds(naam(=(=A2(2", "veld ds is leeg"},
      {"ONBEKEND", 1, "=#(voeders(ds(ds(ds(naam(=(=A2(2",
       "tabel voeders heeft geen passend record"},
      {"ONBEKEND", 2, "=#(voeders(soort(soort(soort(naam(=(=A2(0",
       "tabel voeders heeft geen passend record"},
      {"X", 2, "=$(voeders(naam(soort(=(=A2(0", "tabel voeders heeft geen passend record"},
      {"ONBEKEND", 2, "=*SELECT naam FROM voeders WHERE naam = (=A2 (0",
       "de opzoekopdracht gaf geen rij"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.naam) + " " + c.definition);
    Q(2)->SetAntwText(c.naam);
    auto a = Antw(c.vraag, c.definition, c.vraag == 1 ? 2 : 0);
    // The counter does not belong to this list or answer, so the test looks at how much it grows.
    const uint64_t before = OnbruikbaarOpzoeken();
    // The parameter does not change between the two readings, yet both are counted: a kept result
    // of no use counts again when it is handed out.
    for (int i = 0; i < 2; ++i) (void)a->StrAntw();
    EXPECT_EQ(OnbruikbaarOpzoeken() - before, *c.reason == '\0' ? 0u : 2u);
    if (*c.reason != '\0') EXPECT_EQ(OnbruikbaarOpzoekenReden(), c.reason);
  }
}

TEST_F(Opdracht, FailuresNameTheCommand) {
  Vragen("FA");
  const char* definitions[] = {
      "=#(onbekend(a(b(c(0",                         // no such table
      "=#(voeders(naam(naam(onbekend(0",             // no such result field
      "=#(voeders(naam(naam(naam(onbekend(=(!A1(0",  // no such predicate field
      "=#SELECT naam FROM voeders (0",               // too few columns
      "=#SELECT * FROM onbekend (0",                 // failing query
      "=#DELETE FROM voeders (0",                    // not a read
      "=#SELECT 1, 2, 3; SELECT 4, 5, 6 (0",         // two statements
  };
  for (const char* definition : definitions) {
    auto a = Antw(1, definition);
    // Making the answer raises nothing, even for a table that does not exist; the error comes when
    // the value is read.
    const std::string message = ErrorOf([&] { Value(a.get()); });
    // rfind from position 0 tests whether the message begins with this text. The command is quoted
    // without the first two characters of the definition, so "=#(onbekend(a(b(c(0" appears as
    // "(onbekend(a(b(c(0".
    EXPECT_EQ(message.rfind("Fout in opzoekopdracht \"" + std::string(definition + 2), 0), 0u)
        << definition << ": " << message;
  }
  // Without a database.
  list_->SetDatabase(nullptr);
  auto a = Antw(1, "=#(voeders(naam(naam(naam(0");
  EXPECT_NE(ErrorOf([&] { Value(a.get()); }).find("geen opzoekdatabase"), std::string::npos);
}

// --- Bound answers in blocks, and programs

TEST_F(Opdracht, BlocksShareTheirLookupAndFreeItOnce) {
  Vragen("AF");
  Q(1)->SetAntwText("starter");
  auto blok = TOptie::Make<TAntwBlokGetal>(nullptr, Q(2));
  // One definition fills the whole block: the first result field is the minimum, the second the
  // maximum and the third the default.
  blok->AddAntwoorden("=#(kalf(gmin(gmax(gewicht(soort(=(=A1(1", "");
  TAntwSet* range = blok->LAntw()->GetAntwSet(0);
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(range->Maximum()->ClassName(), "TAntwFloatDbVerw");
  ASSERT_EQ(blok->Standaard()->ClassName(), "TAntwFloatDbVerw");
  TRsOpdracht* lookup = dynamic_cast<RsAntw*>(range->Minimum())->RsOpdracht();
  // The minimum holds the command, and the maximum and the default refer to it. That is why the
  // three values below cost a single run.
  EXPECT_EQ(Command(range->Maximum()), lookup);
  EXPECT_EQ(Command(blok->Standaard()), lookup);
  EXPECT_EQ(Value(range->Minimum()), 60);
  EXPECT_EQ(Value(range->Maximum()), 90);
  EXPECT_EQ(Value(blok->Standaard()), 75);
  EXPECT_EQ(lookup->RunCount(), 1);

  // A copy reads its own block's lookup; the source can go first.
  auto copy = CloneComposite(blok.get(), true);
  auto* copied = dynamic_cast<TAntwBlokGetal*>(copy.get());
  TRsOpdracht* own = dynamic_cast<RsAntw*>(copied->LAntw()->GetAntwSet(0)->Minimum())->RsOpdracht();
  // The copy must not point back to the lookup of its source. Its default refers to the command of
  // its own minimum, so it can still be read after the source block is gone.
  EXPECT_NE(own, lookup);
  EXPECT_EQ(Command(copied->Standaard()), own);
  EXPECT_TRUE(copied->IsEqual(blok.get()));
  blok.reset();
  EXPECT_EQ(Value(copied->Standaard()), 75);

  // A text block: the default reads column 2 of its first answer's lookup; a list lookup gives
  // no default.
  auto text = TOptie::Make<TAntwBlok>(nullptr, Q(1));
  text->AddAntwoorden("=#SELECT 'a', 'b', soort FROM kalf WHERE soort = (=A1 (0", "");
  ASSERT_NE(text->Standaard(), nullptr);
  EXPECT_EQ(text->Standaard()->ClassName(), "TAntwAlphaDbVerw");
  // The default takes the third column, in the spelling of the table and not the "starter" that
  // was typed in.
  EXPECT_EQ(text->Standaard()->StrAntw(), "STARTER");
  auto list = TOptie::Make<TAntwBlok>(nullptr, Q(1));
  list->AddAntwoorden("=$(regios(code(0", "");
  EXPECT_EQ(list->Standaard(), nullptr);
}

class OpdrachtProgramma : public Opdracht {
 protected:
  void SetUp() override {
    Opdracht::SetUp();
    // Set before the load, since the lookups of the loaded program depend on it: unlike the list
    // built in code, vragen_ gets no SetDatabase of its own.
    input::SetCurrentLookupDatabase(db_.get());
    TzlkLoadResult r = LoadCompositeFromXml(
        TProgramma::StaticClass(),
        std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/opdracht.xml", 0, nullptr);
    ASSERT_NE(r.owned, nullptr);
    programma_.reset(static_cast<TProgramma*>(r.owned.release()));
    vragen_ = programma_->VraagList();
    // The window needs the list of this program, because WisVanaf on the window is expected to
    // clear its questions.
    window_.SetVraagList(vragen_);
  }
  void TearDown() override {
    // The global pointer is cleared while db_ still exists, so it does not point to a freed
    // database once the fixture is gone.
    input::SetCurrentLookupDatabase(nullptr);
    Opdracht::TearDown();
  }
  TAntwBlok* Blok(int nr) { return vragen_->Vraag(nr)->LAntwBlok()->Blok(0); }

  std::unique_ptr<TProgramma> programma_;
  TVraagList* vragen_ = nullptr;
};

// fixtures/opdracht.xml, page P1 (two pages: question n has number n + 2): 1 kind NUKA/STARTER;
// 2 weight, its range and default looked up in `kalf` by kind; 3 price, suppressed, a query of
// the kind's price times the weight; 4 the weight times ten, suppressed, an integer calculation;
// 5 region, allowed answers a list lookup of `regios`.
TEST_F(OpdrachtProgramma, LoadsLinksAndEqualsTheProgramBuiltInCode) {
  // The same blocks made from the definitions in code.
  auto blok = TOptie::Make<TAntwBlokGetal>(nullptr, vragen_->Vraag(2));
  // With two pages question 1 has number 3, so "=A3" is the kind; in the same way "=F4" further
  // down is the weight of question 2.
  blok->AddAntwoorden("=#(kalf(gmin(gmax(gewicht(soort(=(=A3(1", "");
  blok->SetTypeBlok(tbVraag);
  EXPECT_TRUE(SameComposite(blok.get(), Blok(2)));
  auto prijs = vragen_->Vraag(3)->CreateAntw(
      nullptr, "=#SELECT 0, 0, prijs * (=F4 FROM kalf WHERE soort = (=A3 (2", 2);
  EXPECT_TRUE(SameComposite(prijs.get(), Blok(3)->Standaard()));
  // The command text is the definition from its third character.
  auto maal = vragen_->Vraag(4)->CreateAntw(nullptr, "====(=4(10(*(0", 2);
  EXPECT_TRUE(SameComposite(maal.get(), Blok(4)->Standaard()));

  // Written as a stream and read back: the same program.
  TzlkCompositeWriter writer;
  writer.WriteComposite(programma_.get());
  auto reader = TzlkCompositeReader::FromBytes(writer.TakeBytes());
  std::unique_ptr<TProgramma> read(dynamic_cast<TProgramma*>(reader->ReadComposite().release()));
  ASSERT_NE(read, nullptr);
  // The program read from the stream gets its Loaded call before it is compared or asked for
  // values; the XML load above is used without one.
  read->Loaded();
  EXPECT_TRUE(read->IsEqual(programma_.get()));

  // The values, of all three.
  vragen_->Vraag(1)->SetAntwText("NUKA");
  vragen_->Vraag(2)->SetAntwText("50");
  TAntwSet* range = Blok(2)->LAntw()->GetAntwSet(0);
  EXPECT_EQ(Value(range->Minimum()), 40);
  EXPECT_EQ(Value(range->Maximum()), 60);
  EXPECT_EQ(Value(Blok(2)->Standaard()), 46.5);
  EXPECT_EQ(Value(blok->Standaard()), 46.5);
  // The price of NUKA, 2.5, times the weight of 50 gives 125, and ten times that weight gives the
  // 500 below.
  EXPECT_EQ(Value(Blok(3)->Standaard()), 125);
  EXPECT_EQ(Value(prijs.get()), 125);
  EXPECT_EQ(Value(Blok(4)->Standaard()), 500);
  EXPECT_EQ(Value(maal.get()), 500);
  auto nw = TAntwAlpha::Make(nullptr, "NW");
  EXPECT_EQ(Blok(5)->LAntw()->GetAntw(0)->Compare(nw.get()), 0);

  // The program read back gets other answers than the first one, so its results show that its
  // commands refer to its own questions.
  read->VraagList()->Vraag(1)->SetAntwText("STARTER");
  read->VraagList()->Vraag(2)->SetAntwText("80");
  TAntwBlok* read_blok = read->VraagList()->Vraag(3)->LAntwBlok()->Blok(0);
  // 3.1 * 80 is 248, but 3.1 has no exact binary form, hence the margin.
  EXPECT_NEAR(static_cast<double>(Value(read_blok->Standaard())), 248, 1e-9);
  EXPECT_EQ(Value(read->VraagList()->Vraag(2)->LAntwBlok()->Blok(0)->Standaard()), 75);
}

TEST_F(OpdrachtProgramma, SuppressedDefaultsFollowTheirAnswers) {
  window_.SetNieuweStandaard(false);
  vragen_->ResetAntwoorden();
  EXPECT_EQ(vragen_->EvaluateNext(), 1);  // 1 asked
  // The current question is moved on by hand between the calls; evaluation then goes on from there
  // until a question has to be asked.
  vragen_->SetHuidig(2);
  EXPECT_EQ(vragen_->EvaluateNext(), 1);  // 2 asked with its looked-up default
  // 46.5 is the weight of NUKA, so question 1 already holds that kind when the default is looked
  // up.
  EXPECT_EQ(Value(vragen_->Vraag(2)->Antw()), 46.5);
  vragen_->SetHuidig(3);
  EXPECT_EQ(vragen_->EvaluateNext(), 1);  // 3 and 4 suppressed, 5 asked
  // 2.5 * 46.5 gives 116.25. Question 4 multiplies the same weight by ten, so the default of
  // question 2 has to be in place before either is evaluated.
  EXPECT_EQ(Value(vragen_->Vraag(3)->Antw()), 116.25);
  EXPECT_EQ(Value(vragen_->Vraag(4)->Antw()), 465);
  auto* query = Command(Blok(3)->Standaard());
  // Later checks compare with this count, since the evaluation so far has already run the query.
  const int runs = query->RunCount();

  // Question 2 changes: the suppressed questions after it are evaluated again.
  vragen_->Vraag(2)->SetAntwText("50");
  // Questions from 3 on are cleared first, so that the evaluation makes their suppressed answers
  // again from the new weight.
  window_.WisVanaf(3, false);
  vragen_->SetHuidig(3);
  EXPECT_EQ(vragen_->EvaluateNext(), 1);
  EXPECT_EQ(Value(vragen_->Vraag(3)->Antw()), 125);
  EXPECT_EQ(Value(vragen_->Vraag(4)->Antw()), 500);
  // The weight is a parameter of the query, so its change from 46.5 to 50 costs one run.
  EXPECT_EQ(query->RunCount(), runs + 1);

  // Evaluated again without a change: the lookup does not run again.
  window_.WisVanaf(3, false);
  vragen_->SetHuidig(3);
  EXPECT_EQ(vragen_->EvaluateNext(), 1);
  EXPECT_EQ(Value(vragen_->Vraag(3)->Antw()), 125);
  // Clearing the answers does not touch the result kept in the command. With the kind and the
  // weight unchanged, question 3 gets its 125 back without another query.
  EXPECT_EQ(query->RunCount(), runs + 1);
}

}  // namespace
}  // namespace input
