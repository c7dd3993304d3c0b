/*
 * Builds a real SQLite file from SQL text with the plain sqlite3 API, then opens it through
 * LookupDatabase and checks what queries, table reads and failed opens give back. The fixture
 * makes a new file and a new connection for each of its tests, so no test sees the changes of
 * another. Faults are compared as message texts: ErrorOf runs a call and turns the EDatabaseError
 * it raises into a string. The conversions of single values are tested apart at the end and need
 * no database.
 */
#include "input/engine/lookup_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "support/test_util.h"

namespace input {
namespace {

// Writes a database file from SQL text, as a build of the shipped database would.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A fatal assertion returns from the function it stands in, so this helper has to return void.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // On success error stays null, and a std::string may not be made from a null pointer. The text
  // is copied here because the next line frees it.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  // The result is judged only after the close, so that SQL that fails does not leave the
  // connection open.
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The rowids are out of step with the order of inserting (20, 10, 30, 40), so that a read in rowid
// order can be told from one in insert order. X'E9' puts one byte in the text that is not valid
// UTF-8 there. The other tables each bring a case of their own: quotes in the name, no rowid, and
// a computed field between two stored ones.
const char* const kVoeders = R"sql(
CREATE TABLE voeders (naam TEXT COLLATE NOCASE, soort TEXT, ds INTEGER, vevi REAL, prijs NUMERIC,
                      omschrijving VARCHAR(40), extra);
INSERT INTO voeders (rowid, naam, soort, ds, vevi, prijs, omschrijving)
  VALUES (20, 'GERST', 'G', 870, 1170.0, 18, 'Gerst');
INSERT INTO voeders (rowid, naam, soort, ds, vevi, prijs, omschrijving)
  VALUES (10, 'CCM', 'G', 620, 1230.0, 120, 'CCM');
INSERT INTO voeders (rowid, naam, soort, ds, vevi, prijs, omschrijving)
  VALUES (30, 'STARTBROK', 'K', 880, 1170.5, 26, 'Ros' || CAST(X'E9' AS TEXT) || ' startbrok');
INSERT INTO voeders (rowid, naam, soort, ds, vevi, prijs, omschrijving)
  VALUES (40, 'O''BRIEN', 'X', NULL, NULL, NULL, NULL);
CREATE TABLE "vreemde ""naam""" (a INT, b DECIMAL(5,2), c DOUBLE PRECISION, d CLOB, e BLOB,
                                  f FLOATING POINT);
INSERT INTO "vreemde ""naam""" VALUES (1, 2.5, 3.25, 'x', NULL, 7);
CREATE TABLE sleutel (k TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID;
INSERT INTO sleutel VALUES ('b', 2), ('a', 1);
CREATE TABLE afgeleid (a INT, g INT GENERATED ALWAYS AS (a * 10), b TEXT);
INSERT INTO afgeleid (a, b) VALUES (1, 'x');
)sql";

class LookupDatabaseTest : public ::testing::Test {
 protected:
  // The file has to be complete before LookupDatabase is made, because opening a missing file
  // raises.
  void SetUp() override {
    file_ = (dir_ / kLookupDatabaseFile).string();
    MakeDatabase(file_, kVoeders);
    db_ = std::make_unique<LookupDatabase>(file_);
  }

  // The message of the EDatabaseError that f raises; empty when none is raised.
  template <typename F>
  std::string ErrorOf(F f) {
    // Only EDatabaseError becomes a message. Another exception passes through and fails the test,
    // and a call that does not raise gives an empty text, which differs from the expected
    // messages.
    try {
      f();
    } catch (const EDatabaseError& e) {
      return e.what();
    }
    return {};
  }

  testutil::TempDir dir_;
  std::string file_;
  // Declared after dir_ and therefore destroyed before it, so the connection is gone when the
  // folder's object goes.
  std::unique_ptr<LookupDatabase> db_;
};

// A marker takes its value by its number, not by its place in the statement: :V2 comes first in
// the text and still gets the second value, so energie is 1170 * 2 = 2340.
TEST_F(LookupDatabaseTest, QueryBindsParametersAsValues) {
  DbRows r = db_->Query("SELECT naam, ds, vevi * :V2 AS energie FROM voeders WHERE naam = :V1 ",
                        {DbValue::Text("gerst"), DbValue::Real(2)});
  ASSERT_EQ(r.columns, (std::vector<std::string>{"naam", "ds", "energie"}));
  // Column names are found in any letter case, and a name that was not selected gives -1 instead
  // of an error.
  EXPECT_EQ(r.ColumnIndex("ENERGIE"), 2);
  EXPECT_EQ(r.ColumnIndex("prijs"), -1);
  ASSERT_EQ(r.rows.size(), 1u);
  // The column compares with NOCASE, so gerst finds the row, and the stored spelling comes back.
  EXPECT_EQ(r.rows[0][0].AsText(), "GERST");
  EXPECT_EQ(r.rows[0][1].kind(), DbValue::Kind::Integer);
  EXPECT_EQ(r.rows[0][1].AsInteger(), 870);
  EXPECT_DOUBLE_EQ(r.rows[0][2].AsFloat(), 2340);

  // A value holding a quote stays a value: it matches its own row, and text built to change
  // the statement matches nothing.
  r = db_->Query("SELECT naam FROM voeders WHERE naam = :V1", {DbValue::Text("o'brien")});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsText(), "O'BRIEN");
  // The marker is written :v1 here, so its letter may be small as well.
  r = db_->Query("SELECT naam FROM voeders WHERE naam = :v1", {DbValue::Text("x' OR '1'='1")});
  EXPECT_TRUE(r.rows.empty());

  // Windows-1252 bytes go in and come out as they are; a marker used twice takes one value.
  r = db_->Query("SELECT omschrijving FROM voeders WHERE omschrijving = :V1 OR :V1 IS NULL",
                 {DbValue::Text("Ros\xE9 startbrok")});
  // The second use must get the value too. Left unbound it would be NULL, the IS NULL part would
  // hold for each row, and four rows would come back instead of one.
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsText(), "Ros\xE9 startbrok");

  // No row is no error; NULL parameters and trailing semicolons and comments are accepted.
  r = db_->Query("SELECT naam FROM voeders WHERE ds = :V1; -- klaar\n", {DbValue()});
  // The columns are known even without rows. No row matches, not even the one whose ds is NULL,
  // since a comparison with NULL is not true in SQL.
  EXPECT_EQ(r.columns.size(), 1u);
  EXPECT_TRUE(r.rows.empty());
  // The third value has no marker and is ignored. GERST (870) and STARTBROK (880) lie above 700,
  // and of these only GERST has soort G, so the count is 1.
  r = db_->Query("SELECT count(*) FROM voeders WHERE ds > :V1 AND soort = :V2",
                 {DbValue::Integer(700), DbValue::Text("G"), DbValue::Text("ongebruikt")});
  EXPECT_EQ(r.rows.at(0).at(0).AsInteger(), 1);
  // A read need not begin with SELECT: VALUES and WITH are accepted too.
  r = db_->Query("VALUES (:V1, 2, 3), (4, 5, 6)", {DbValue::Text("min")});
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].AsText(), "min");
  r = db_->Query("WITH t(x) AS (SELECT ds FROM voeders) SELECT max(x) FROM t", {});
  EXPECT_EQ(r.rows.at(0).at(0).AsInteger(), 880);
}

// Each statement runs with two values, which puts the parameter cases on both sides of the range:
// :V0 is no known marker at all, while :V3 is a proper marker that lacks a value. The faults of
// SQLite itself are passed on inside the message.
TEST_F(LookupDatabaseTest, QueryRefusesAllButOneRead) {
  struct Case {
    const char* sql;
    const char* fault;
  } cases[] = {
      {"DELETE FROM voeders", "alleen een leesopdracht"},
      {"UPDATE voeders SET ds = 0", "alleen een leesopdracht"},
      {"INSERT INTO voeders (naam) VALUES ('X')", "alleen een leesopdracht"},
      {"DROP TABLE voeders", "alleen een leesopdracht"},
      {"ATTACH 'ander.sqlite' AS ander", "alleen een leesopdracht"},
      {"PRAGMA writable_schema = 1", "alleen een leesopdracht"},
      {"BEGIN", "alleen een leesopdracht"},
      {"SELECT 1; DELETE FROM voeders", "\xE9\xE9n SQL-opdracht"},
      {"SELECT 1; SELECT 2", "\xE9\xE9n SQL-opdracht"},
      {"", "de opdracht is leeg"},
      {"  -- niets\n", "de opdracht is leeg"},
      {"SELECT :X", "onbekende parameter :X"},
      {"SELECT ?", "onbekende parameter ?"},
      {"SELECT :V0", "onbekende parameter :V0"},
      {"SELECT :V3", "geen waarde voor parameter :V3"},
      {"SELEC 1", "fout in de SQL-opdracht (near \"SELEC\": syntax error)"},
      {"SELECT * FROM ontbreekt", "no such table: ontbreekt"},
      {"SELECT onbekend FROM voeders", "no such column: onbekend"},
  };
  for (const Case& c : cases) {
    std::string message = ErrorOf([&] {
      db_->Query(c.sql, {DbValue::Integer(1), DbValue::Integer(2)});
    });
    // Searching backwards from position 0 can only match at the start, so this asks that the
    // message begins with the database's name.
    EXPECT_EQ(message.rfind("Database " + file_ + ": ", 0), 0u) << c.sql << ": " << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << c.sql << ": " << message;
  }
  // Four rows means that none of the refused statements ran, including the DELETE placed behind a
  // valid SELECT.
  EXPECT_EQ(db_->Query("SELECT count(*) FROM voeders", {}).rows[0][0].AsInteger(), 4);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ander.sqlite"));
}

TEST_F(LookupDatabaseTest, ReadTableInRowidOrderWithFieldTypes) {
  // The names come in the order in which the tables were created, and the doubled quotes of the
  // SQL text are single in the result.
  EXPECT_EQ(db_->TableNames(),
            (std::vector<std::string>{"voeders", "vreemde \"naam\"", "sleutel", "afgeleid"}));

  // The table is found in any letter case, while its name comes back as the schema spells it.
  DbTable t = db_->ReadTable("VOEDERS");
  EXPECT_EQ(t.name, "voeders");
  ASSERT_EQ(t.records.size(), 4u);
  // This is the order of the rowids 10, 20, 30, 40.
  const char* order[] = {"CCM", "GERST", "STARTBROK", "O'BRIEN"};
  int naam = t.FieldIndex("Naam");
  ASSERT_EQ(naam, 0);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(t.records[i][naam].AsText(), order[i]);
  EXPECT_TRUE(t.records[3][t.FieldIndex("ds")].IsNull());
  EXPECT_EQ(t.FieldIndex("ontbreekt"), -1);

  // The flags follow SQLite's reading of the declared type, which looks for parts of words.
  // VARCHAR(40) is text through CHAR, DECIMAL(5,2) holds no known part and is numeric without
  // being integer, and a field declared without a type is neither. The declared text itself is
  // kept unchanged.
  struct FieldCase {
    const char* table;
    const char* field;
    const char* type;
    bool integer, numeric;
  } fields[] = {
      {"voeders", "naam", "TEXT", false, false},
      {"voeders", "ds", "INTEGER", true, true},
      {"voeders", "vevi", "REAL", false, true},
      {"voeders", "prijs", "NUMERIC", false, true},
      {"voeders", "omschrijving", "VARCHAR(40)", false, false},
      {"voeders", "extra", "", false, false},
      {"vreemde \"naam\"", "a", "INT", true, true},
      {"vreemde \"naam\"", "b", "DECIMAL(5,2)", false, true},
      {"vreemde \"naam\"", "c", "DOUBLE PRECISION", false, true},
      {"vreemde \"naam\"", "d", "CLOB", false, false},
      {"vreemde \"naam\"", "e", "BLOB", false, false},
      // SQLite's rules: "POINT" holds "INT".
      {"vreemde \"naam\"", "f", "FLOATING POINT", true, true},
  };
  for (const FieldCase& f : fields) {
    DbTable table = db_->ReadTable(f.table);
    int i = table.FieldIndex(f.field);
    // Fatal, because a field that is not found gives -1, which would then be used as an index.
    ASSERT_GE(i, 0) << f.field;
    EXPECT_EQ(table.fields[i].declaredType, f.type) << f.field;
    EXPECT_EQ(table.fields[i].IsInteger(), f.integer) << f.field;
    EXPECT_EQ(table.fields[i].IsNumeric(), f.numeric) << f.field;
  }
  EXPECT_DOUBLE_EQ(db_->ReadTable("VREEMDE \"NAAM\"").records.at(0).at(1).AsFloat(), 2.5);

  // A table without rowid comes in the order of its key.
  DbTable sleutel = db_->ReadTable("sleutel");
  ASSERT_EQ(sleutel.records.size(), 2u);
  // The row with b was inserted first, so a in front shows the order of the key.
  EXPECT_EQ(sleutel.records[0][0].AsText(), "a");

  // Values stay with their fields when a field is computed.
  DbTable afgeleid = db_->ReadTable("afgeleid");
  ASSERT_EQ(afgeleid.records.size(), 1u);
  // Whether the computed field is listed is left open. What counts is that fields and values agree
  // in number, since otherwise the x of b would turn up under another field.
  ASSERT_EQ(afgeleid.records[0].size(), afgeleid.fields.size());
  EXPECT_EQ(afgeleid.records[0][afgeleid.FieldIndex("b")].AsText(), "x");
}

// Text that looks like SQL is just the name of a table that does not exist, and it comes back
// unchanged in the message. SQLite's own sqlite_schema counts as not found as well.
TEST_F(LookupDatabaseTest, TableNamesAreMatchedNeverPasted) {
  for (const char* name :
       {"ontbreekt", "voeders; DROP TABLE voeders", "voeders\" --", "sqlite_schema", ""}) {
    std::string message = ErrorOf([&] { db_->ReadTable(name); });
    EXPECT_EQ(message, "Database " + file_ + ": tabel \"" + name + "\" niet gevonden");
  }
  EXPECT_EQ(db_->ReadTable("voeders").records.size(), 4u);
}

TEST_F(LookupDatabaseTest, OpenFailuresNameTheFile) {
  std::string missing = (dir_ / "geen.sqlite").string();
  EXPECT_EQ(ErrorOf([&] { LookupDatabase db(missing); }), "Database " + missing + " niet gevonden");
  // A plain sqlite3_open creates a file that is missing, so a failed open must be seen to leave
  // nothing behind.
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A folder gets the same message as a missing file, whereas the FIFO below gets one of its own.
  EXPECT_EQ(ErrorOf([&] { LookupDatabase db(dir_.Dir()); }),
            "Database " + dir_.Dir() + " niet gevonden");

  // A FIFO would hold the lookup until a writer came.
  const testutil::Fifo fifo(dir_ / "fifo.sqlite");
  const std::string named = (dir_ / "fifo.sqlite").string();
  EXPECT_EQ(ErrorOf([&] { LookupDatabase db(named); }),
            "Kan database " + named + " niet openen: het is geen gewoon bestand");

  std::string text = (dir_ / "tekst.sqlite").string();
  // The text is longer than the header of a SQLite file, so it is refused for its content and not
  // for being too short.
  testutil::WriteBytes(text, std::string(2048, 'x'));
  EXPECT_EQ(ErrorOf([&] { LookupDatabase db(text); }),
            "Kan database " + text + " niet openen: het bestand is geen database");

  // The database is only read: the file stays byte for byte as it was.
  std::string before = testutil::ReadBytes(file_);
  db_->Query("SELECT * FROM voeders", {});
  db_->ReadTable("voeders");
  // Closed before the comparison, so that a write made on closing would show too.
  db_.reset();
  EXPECT_EQ(testutil::ReadBytes(file_), before);
}

// NULL and the empty text read as 0, and blanks around a number are skipped for the number but
// kept in the text. Integers are rounded with halves going to even: 2.5 gives 2, 3.5 gives 4 and
// 12.75 gives 13. The sum 0.1 + 0.2 is not exactly 0.3 as a double, yet its text is the short 0.3.
// Infinity raises in all three conversions.
TEST(DbValueTest, Conversions) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    DbValue value;
    const char* text;  // nullptr: AsText raises
    double number;
    int64_t integer;
    bool numberFails;
  } cases[] = {
      {DbValue(), "", 0, 0, false},
      {DbValue::Integer(-42), "-42", -42, -42, false},
      {DbValue::Real(2.5), "2.5", 2.5, 2, false},
      {DbValue::Real(3.5), "3.5", 3.5, 4, false},
      {DbValue::Real(0.1 + 0.2), "0.3", 0.1 + 0.2, 0, false},
      {DbValue::Text(" 12.75 "), " 12.75 ", 12.75, 13, false},
      {DbValue::Text("7"), "7", 7, 7, false},
      {DbValue::Text(""), "", 0, 0, false},
      {DbValue::Text("abc"), "abc", 0, 0, true},
      {DbValue::Text("1,5"), "1,5", 0, 0, true},
      {DbValue::Real(inf), nullptr, 0, 0, true},
      {DbValue::Real(1e300), "1E300", 1e300, 0, false},
  };
  for (const Case& c : cases) {
    if (c.text) {
      EXPECT_EQ(c.value.AsText(), c.text);
    } else {
      EXPECT_THROW(c.value.AsText(), EDatabaseError);
    }
    if (c.numberFails) {
      EXPECT_THROW(c.value.AsFloat(), EDatabaseError) << c.text;
      EXPECT_THROW(c.value.AsInteger(), EDatabaseError) << c.text;
    } else {
      EXPECT_DOUBLE_EQ(c.value.AsFloat(), c.number) << c.text;
      // Below 1e18 a rounded number fits in 64 bits. The case 1e300 does not: it reads as a float,
      // but asking for its integer must raise.
      if (std::fabs(c.number) < 1e18) {
        EXPECT_EQ(c.value.AsInteger(), c.integer) << c.text;
      } else {
        EXPECT_THROW(c.value.AsInteger(), EDatabaseError) << c.text;
      }
    }
  }
  // The loop has already required that this text raises, so only the wording is looked at here.
  try {
    DbValue::Text("abc").AsFloat();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "\"abc\" is geen getal");
  }
}

}  // namespace
}  // namespace input
