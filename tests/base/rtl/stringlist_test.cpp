/*
 * Pins down how a string list finds, orders, pairs and saves its lines. The cases build a small
 * list and check indexes, exceptions or the whole content; for the last, Joined closes each line
 * with a semicolon, so that empty lines show up too. The file case makes and reads its files with
 * helpers that bypass the list.
 */
#include "base/rtl/stringlist.h"

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace {

std::string Joined(const rtl::TStringList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) out += list[i] + ";";
  return out;
}

TEST(StringList, IndexOfIgnoresLetterCase) {
  rtl::TStringList list;
  list.Add("Alpha");
  list.Add("\xC9\xE9n");  // Één
  list.Add("beta");
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  // C9 and E9 are the capital and small form of one letter, so folding must reach beyond ASCII.
  EXPECT_EQ(list.IndexOf("\xE9\xE9N"), 1);
  EXPECT_EQ(list.IndexOf("BETA"), 2);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
}

TEST(StringList, SortedAddFollowsDuplicatesRule) {
  struct Case {
    rtl::TDuplicates duplicates;
    int indexOfDuplicate;  // -2: raises
    const char* lines;
  };
  const Case cases[] = {
      {rtl::dupIgnore, 1, "appel;Peer;"},
      {rtl::dupAccept, 1, "appel;PEER;Peer;"},
      {rtl::dupError, -2, "appel;Peer;"},
  };
  for (const auto& c : cases) {
    rtl::TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.duplicates);
    list.Add("Peer");
    list.Add("appel");
    if (c.indexOfDuplicate == -2) {
      EXPECT_THROW(list.Add("PEER"), rtl::EStringListError);
    } else {
      // With appel at 0 and Peer at 1, dupIgnore returns the place of the line already there,
      // while dupAccept puts PEER in before it at 1.
      EXPECT_EQ(list.Add("PEER"), c.indexOfDuplicate);
    }
    EXPECT_EQ(Joined(list), c.lines);
  }
}

TEST(StringList, FindGivesPlaceOfMissingLine) {
  rtl::TStringList list;
  list.SetSorted(true);
  for (const char* s : {"d", "b", "f"}) list.Add(s);
  int index = -1;
  EXPECT_TRUE(list.Find("B", index));
  EXPECT_EQ(index, 0);
  // The order is b, d, f, so e would belong at 2, before f.
  EXPECT_FALSE(list.Find("e", index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(list.IndexOf("F"), 2);
}

TEST(StringList, ObjectsTravelWithTheirLines) {
  int one = 1, two = 2;
  rtl::TStringList list;
  list.AddObject("z", &one);
  list.AddObject("a", &two);
  list.Add("m");
  list.Sort();
  EXPECT_EQ(Joined(list), "a;m;z;");
  EXPECT_EQ(list.Objects(0), &two);
  EXPECT_EQ(list.Objects(1), nullptr);
  EXPECT_EQ(list.IndexOfObject(&one), 2);

  // Lines with an object compare equal, so only the place of m, which has none, is certain.
  list.CustomSort([](const rtl::TStringList& l, int a, int b) {
    return l.Objects(a) == l.Objects(b) ? 0 : (l.Objects(a) == nullptr ? -1 : 1);
  });
  EXPECT_EQ(list[0], "m");
}

TEST(StringList, MisuseRaises) {
  rtl::TStringList list;
  list.Add("x");
  EXPECT_THROW(list[1], rtl::EStringListError);
  EXPECT_THROW(list.Delete(-1), rtl::EStringListError);
  EXPECT_THROW(list.Insert(2, "y"), rtl::EStringListError);
  // From here on the order decides the place of a line, so even the valid index 0 is refused.
  list.SetSorted(true);
  EXPECT_THROW(list.Insert(0, "y"), rtl::EStringListError);
  EXPECT_THROW(list.SetStrings(0, "y"), rtl::EStringListError);
}

TEST(StringList, NamesAndValues) {
  rtl::TStringList list;
  list.SetText("Kleur=rood\nGEEN\nMaat= groot=xl\n");
  EXPECT_EQ(list.Names(0), "Kleur");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.Values("kleur"), "rood");
  // The name ends at the first equals sign; the space and the second sign belong to the value.
  EXPECT_EQ(list.Values("maat"), " groot=xl");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.Values("geen"), "");

  list.SetValues("KLEUR", "blauw");
  list.SetValues("Nieuw", "1");
  // An empty value removes the line.
  list.SetValues("Maat", "");
  EXPECT_EQ(list.Text(), "KLEUR=blauw\r\nGEEN\r\nNieuw=1\r\n");
}

TEST(StringList, FilesUseCrLf) {
  rtltest::ScratchFolder dir;
  rtltest::Spit(dir / "in.txt", "een\ntwee\r\n\r\ndrie");
  rtl::TStringList list;
  list.LoadFromFile(dir / "in.txt");
  EXPECT_EQ(Joined(list), "een;twee;;drie;");
  list.SaveToFile(dir / "uit.txt");
  EXPECT_EQ(rtltest::Slurp(dir / "uit.txt"), "een\r\ntwee\r\n\r\ndrie\r\n");
}

}  // namespace
