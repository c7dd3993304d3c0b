// The builder of the lookup database, read back through the input component's database class.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/rtl/errors.h"
#include "input/engine/lookup_database.h"
#include "support/test_util.h"
#include "tools/sqlcomp/sql_source.h"

namespace {

using input::DbValue;
using input::LookupDatabase;

// Compiles a source written as UTF-8 and reads the result through LookupDatabase, which hands text
// back as single bytes. The expected strings are therefore Windows-1252 bytes, not the bytes of
// the source.
TEST(SqlComp, BuildsADatabaseWithWindows1252Text) {
  testutil::TempDir dir;
  // A byte-order mark, CR LF line ends and UTF-8 text as an editor may leave them.
  testutil::WriteBytes(
      dir / "bron.sql",
      "\xEF\xBB\xBF-- proef\r\n"
      "CREATE TABLE t (naam TEXT COLLATE NOCASE, prijs REAL);\r\n"
      "INSERT INTO t VALUES ('Ros\xC3\xA9 startbrok', 26), ('\xE2\x82\xAC', 1);\r\n");
  sqlcomp::CompileFile(dir / "bron.sql", dir / "uit.sqlite");

  LookupDatabase db((dir / "uit.sqlite").string());
  input::DbTable t = db.ReadTable("t");
  ASSERT_EQ(t.records.size(), 2u);
  // The two source bytes C3 A9 are one character, U+00E9, which Windows-1252 stores as the single
  // byte E9.
  EXPECT_EQ(t.records[0][0].AsText(), "Ros\xE9 startbrok");
  // The euro sign takes three bytes in UTF-8 (E2 82 AC) and is byte 80 in Windows-1252.
  EXPECT_EQ(t.records[1][0].AsText(), "\x80");
  EXPECT_DOUBLE_EQ(t.records[0][1].AsFloat(), 26);
  // The compared column ignores the case of the ASCII letters.
  auto rows =
      db.Query("SELECT prijs FROM t WHERE naam = :V1", {DbValue::Text("ROS\xE9 STARTBROK")});
  ASSERT_EQ(rows.rows.size(), 1u);
  // Nothing is left beside the target.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  // The source and the database make two, so a temporary or journal file left by the build would
  // show up as a third.
  EXPECT_EQ(files, 2);
}

// Messages are compared whole, including the part SQLite words itself, so a library release that
// rephrases an error needs these strings changed too.
TEST(SqlComp, FaultsNameTheirLine) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"CREATE TABLE t (a INTEGER);\n\nINSERT INTO t VALUS (1);\n",
       "line 3: near \"VALUS\": syntax error"},
      // The fault's own line inside a statement of several lines where SQLite points at it,
      // else the line the statement begins on.
      {"CREATE TABLE t (a INTEGER);\nINSERT INTO t\n  VALUES (1),\n  (2 3);\n",
       "line 4: near \"3\": syntax error"},
      {"CREATE TABLE t (a INTEGER);\n\n  INSERT INTO t\n  VALUES (1),\n  (2, 3);\n",
       "line 3: all VALUES must have the same number of terms"},
      {"CREATE TABLE t (a INTEGER CHECK (a > 0));\n-- commentaar\n\n  INSERT INTO t\n VALUES (0);",
       "line 4: CHECK constraint failed: a > 0"},
      {"CREATE TABLE t (a TEXT UNIQUE);\nINSERT INTO t VALUES ('x');\nINSERT INTO t VALUES ('x');",
       "line 3: UNIQUE constraint failed: t.a"},
      {"CREATE TABLE t (a TEXT);\nINSERT INTO t VALUES ('\xE2\x89\x88');\n",
       "line 2: invalid UTF-8 or a character outside Windows-1252"},
      {"CREATE TABLE t (a TEXT);\n-- \xE9\n",
       "line 2: invalid UTF-8 or a character outside Windows-1252"},
      {"SELECT 1;\nSELECT x;\n", "line 2: no such column: x"},
      {"SELECT 1;\n", "the source makes no table"},
      {"-- niets\n", "the source makes no table"},
  };
  for (const Case& c : cases) {
    try {
      sqlcomp::Compile(c.source);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.source;
    }
  }
  try {
    // The length is given because a string built from the bare literal would end at the NUL: 25
    // bytes of the first line plus 12 of the second make 37.
    sqlcomp::Compile(std::string("CREATE TABLE t (a TEXT);\nSELECT '\0';\n", 37));
    ADD_FAILURE() << "NUL accepted";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "line 2: NUL byte in the source");
  }
}

TEST(SqlComp, AFailedBuildLeavesTheOldFile) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "goed.sql",
                       "CREATE TABLE t (a INTEGER);\nINSERT INTO t VALUES (7);\n");
  testutil::WriteBytes(dir / "fout.sql", "CREATE TABLE t (a INTEGER);\nINSERT INTO t VALUES (;\n");
  sqlcomp::CompileFile(dir / "goed.sql", dir / "uit.sqlite");
  std::string before = testutil::ReadBytes(dir / "uit.sqlite");
  // The CREATE TABLE of fout.sql is valid and only its second line fails, so the build has a good
  // statement behind it when it breaks; the target must still hold the bytes of the good build.
  EXPECT_THROW(sqlcomp::CompileFile(dir / "fout.sql", dir / "uit.sqlite"), rtl::Exception);
  EXPECT_EQ(testutil::ReadBytes(dir / "uit.sqlite"), before);
  LookupDatabase db((dir / "uit.sqlite").string());
  EXPECT_EQ(db.ReadTable("t").records.at(0).at(0).AsInteger(), 7);
  // A source that cannot be read must leave the target alone as well.
  EXPECT_THROW(sqlcomp::CompileFile(dir / "ontbreekt.sql", dir / "uit.sqlite"), rtl::Exception);
  EXPECT_EQ(testutil::ReadBytes(dir / "uit.sqlite"), before);
}

}  // namespace
