/*
 * Checks a line of separated fields: counting them, finding their positions, reading one or a
 * range, and replacing one. Fields are numbered from 1, and numbers outside the line give empty
 * results instead of errors.
 */
#include <gtest/gtest.h>

#include "base/framework/zlk_csv_string.h"

namespace zlk {
namespace {

TEST(CsvStringTest, FieldsAndRanges) {
  TCsvString csv("a;;c", ';');
  EXPECT_EQ(csv.FieldCount(), 3);
  struct Case {
    int i, j;
    const char* expected;
  };
  // A range includes both ends and the separators between them, so 1 to 2 of "a;;c" is "a;". The
  // parts that lie outside the line are dropped.
  const Case cases[] = {
      {1, 1, "a"},  {2, 2, ""},     {3, 3, "c"}, {1, 2, "a;"},
      {2, 3, ";c"}, {1, 3, "a;;c"}, {3, 9, "c"},  // past the end: what exists
      {4, 4, ""},   {9, 12, ""},    {2, 1, ""},   // j < i
      {0, 0, ""},   {0, 1, "a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(csv.GetFieldRange(c.i, c.j), c.expected) << c.i << ".." << c.j;
  EXPECT_EQ(csv.GetField(3), "c");
}

TEST(CsvStringTest, CountsAndPositions) {
  // Empty text has no fields, yet a lone separator already makes two empty ones.
  EXPECT_EQ(TCsvString("", '\t').FieldCount(), 0);
  EXPECT_EQ(TCsvString("x", '\t').FieldCount(), 1);
  EXPECT_EQ(TCsvString("\t", '\t').FieldCount(), 2);
  EXPECT_EQ(TCsvString("", '\t').GetField(1), "");

  const TCsvString csv("ab;c;;de", ';');
  // FieldStart is an offset from 0, FindSeparator a position from 1, so the separator at 3 is
  // followed by the field at offset 3. What does not exist gives 9, the length 8 plus 1.
  EXPECT_EQ(csv.FieldStart(0), 0);
  EXPECT_EQ(csv.FieldStart(1), 0);
  EXPECT_EQ(csv.FieldStart(2), 3);
  EXPECT_EQ(csv.FieldStart(4), 6);
  EXPECT_EQ(csv.FieldStart(5), 9);
  EXPECT_EQ(csv.FindSeparator(1, 1), 3);
  EXPECT_EQ(csv.FindSeparator(3, 1), 3);
  EXPECT_EQ(csv.FindSeparator(4, 2), 6);
  EXPECT_EQ(csv.FindSeparator(4, 3), 9);
  EXPECT_EQ(csv.FindSeparator(-5, 1), 3);
}

TEST(CsvStringTest, FieldAsInt) {
  const TCsvString csv("12\tx\t-7\t", '\t');
  EXPECT_EQ(csv.GetFieldAsInt(1), 12);
  EXPECT_EQ(csv.GetFieldAsInt(2), 0);
  EXPECT_EQ(csv.GetFieldAsInt(3), -7);
  EXPECT_EQ(csv.GetFieldAsInt(4), 0);
  EXPECT_EQ(csv.GetFieldAsInt(9), 0);
}

TEST(CsvStringTest, SetField) {
  struct Case {
    const char* text;
    int i;
    const char* value;
    const char* expected;
    int count;
  };
  // A value is inserted as it is, so "p;q" adds a field. Separators are added to reach a field
  // past the end, but not for an empty value, and field 0 is ignored.
  const Case cases[] = {
      {"a;b;c", 2, "xy", "a;xy;c", 3},
      {"a;b;c", 2, "", "a;;c", 3},
      {"a;b;c", 1, "p;q", "p;q;b;c", 4},
      {"a;b;c", 3, "z", "a;b;z", 3},
      {"a;b", 4, "x", "a;b;;x", 4},  // past the end: the text lands in field 4
      {"a;b", 4, "", "a;b", 2},
      {"", 1, "x", "x", 1},
      {"", 2, "x", ";x", 2},
      {"a", 0, "x", "a", 1},
  };
  for (const Case& c : cases) {
    TCsvString csv(c.text, ';');
    csv.SetField(c.i, c.value);
    EXPECT_EQ(csv.Text(), c.expected) << c.text << " " << c.i;
    EXPECT_EQ(csv.FieldCount(), c.count) << c.text << " " << c.i;
  }
  TCsvString csv("a;b", ';');
  // The count and the fields must follow the new text, not the old.
  csv.SetText("1;2;3;4");
  EXPECT_EQ(csv.FieldCount(), 4);
  EXPECT_EQ(csv.GetField(4), "4");
}

}  // namespace
}  // namespace zlk
