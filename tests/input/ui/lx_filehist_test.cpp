// The recent-files menu: where its items and separators go, what it keeps and what it stores.
#include "input/ui/lx_filehist.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <filesystem>

#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/inifile.h"
#include "support/test_util.h"

using forms::FromQString;

namespace input {
namespace {

// The menu as the user sees it: captions, "-" for separators; hidden items in brackets.
std::vector<std::string> Shape(const QMenu& menu) {
  std::vector<std::string> r;
  for (QAction* a : menu.actions()) {
    std::string s = a->isSeparator() ? "-" : FromQString(a->text());
    r.push_back(a->isVisible() ? s : "[" + s + "]");
  }
  return r;
}

// "&Bestand" of the input window, where the list goes at position 4.
void FillBestand(QMenu& menu) {
  for (const char* t : {"&Nieuw...", "&Openen...", "Op&slaan", "Ops&laan als..."})
    menu.addAction(QString::fromLatin1(t));
  menu.addSeparator();
  for (const char* t : {"&Invoer sluiten", "Invoer sluiten en &rekenen"})
    menu.addAction(QString::fromLatin1(t));
  menu.addAction(QStringLiteral("&Afsluiten"))->setVisible(false);
}

class FilehistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillBestand(menu_);
    hist_.SetBestandMenu(&menu_);
    hist_.SetInvoegPositie(4);
    hist_.OnClick = [this](TLxFilehistMenu* sender, const std::string& name) {
      EXPECT_EQ(sender, &hist_);
      clicks_.push_back(name);
    };
  }
  // An existing file in the test folder (sub-folders made as needed).
  std::string File(const std::string& name) {
    const std::string path = dir_.Dir() + name;
    std::filesystem::create_directories(rtl::ToPath(path).parent_path());
    testutil::WriteBytes(rtl::ToPath(path), "x");
    return path;
  }
  void Click(int index) {
    QAction* item = hist_.Item(index);
    ASSERT_NE(item, nullptr);
    item->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  testutil::TempDir dir_;
  QMenu menu_;
  TLxFilehistMenu hist_;
  std::vector<std::string> clicks_;
};

TEST_F(FilehistTest, InputWindowMenuFramesTheListWithOneSeparatorOfItsOwn) {
  const auto before = Shape(menu_);
  const std::string a = File("Plan A.dat");
  hist_.VoegBestandToe(a);
  EXPECT_EQ(Shape(menu_),
            (std::vector<std::string>{"&Nieuw...", "&Openen...", "Op&slaan", "Ops&laan als...", "-",
                                      "&1 plan a.dat", "-", "&Invoer sluiten",
                                      "Invoer sluiten en &rekenen", "[&Afsluiten]"}));
  EXPECT_EQ(menu_.actions()[5], hist_.Item(0));
  EXPECT_EQ(FromQString(hist_.Item(0)->statusTip()), "Bestand " + a + " openen");

  const std::string b = File("b.dat");
  hist_.VoegBestandToe(b);
  EXPECT_EQ(Shape(menu_)[5], "&1 b.dat");
  EXPECT_EQ(Shape(menu_)[6], "&2 plan a.dat");

  Click(1);
  EXPECT_EQ(Shape(menu_)[5], "&1 b.dat");
  EXPECT_EQ(Shape(menu_)[6], "-");
  Click(0);
  EXPECT_EQ(Shape(menu_), before);
  EXPECT_EQ(clicks_, (std::vector<std::string>{a, b}));
  EXPECT_EQ(hist_.Count(), 0);

  // The next file frames itself again.
  hist_.VoegBestandToe(a);
  EXPECT_EQ(Shape(menu_)[5], "&1 plan a.dat");
  EXPECT_EQ(Shape(menu_).size(), before.size() + 2);
}

TEST(FilehistPositions, SeparatorsComeAndGoWithTheList) {
  struct Case {
    int positie;
    std::vector<std::string> shape;  // with one file "f.dat" on a menu "a", "b", "-", "c"
  } cases[] = {
      {0, {"&1 f.dat", "-", "a", "b", "-", "c"}},
      {1, {"a", "-", "&1 f.dat", "-", "b", "-", "c"}},
      {2, {"a", "b", "-", "&1 f.dat", "-", "c"}},
      {4, {"a", "b", "-", "c", "-", "&1 f.dat", "-"}},
      {9, {"a", "b", "-", "c", "-", "&1 f.dat", "-"}},  // kept at the end of the menu
  };
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "F.dat", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.positie);
    QMenu menu;
    menu.addAction(QStringLiteral("a"));
    menu.addAction(QStringLiteral("b"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("c"));
    const auto before = Shape(menu);
    TLxFilehistMenu hist;
    hist.SetBestandMenu(&menu);
    hist.SetInvoegPositie(c.positie);
    EXPECT_EQ(hist.InvoegPositie(), std::min(c.positie, 4));
    hist.VoegBestandToe(dir.Dir() + "F.dat");
    EXPECT_EQ(Shape(menu), c.shape);
    hist.Item(0)->trigger();
    EXPECT_EQ(Shape(menu), before);
  }
}

TEST_F(FilehistTest, EntriesKeepTheirLetterCaseAndDuplicatesGoToTheTop) {
  const std::string mixed = File("Bedrijf/Plan Ros\xE9.DAT");
  const std::string lower = File("bedrijf/plan ros\xE9.dat");
  const std::string other = File("ander.dat");
  hist_.VoegBestandToe(mixed);
  hist_.VoegBestandToe(other);
  hist_.VoegBestandToe(lower);  // another file on Linux: its own entry
  // The same file by another way of writing it moves to the top.
  hist_.VoegBestandToe(dir_.Dir() + "Bedrijf/../Bedrijf/./Plan Ros\xE9.DAT");
  EXPECT_EQ(hist_.Bestanden(), (std::vector<std::string>{mixed, lower, other}));
  EXPECT_EQ(FromQString(hist_.Item(0)->text()), "&1 plan ros\xE9.dat");
  EXPECT_EQ(FromQString(hist_.Item(1)->text()), "&2 plan ros\xE9.dat");
  EXPECT_EQ(menu_.actions().size(), 8 + 1 + 3);

  struct Case {
    TFileHistOptions options;
    std::string caption;
  } cases[] = {{fhHoofdLetters, "&1 PLAN ROS\xC9.DAT"},
               {fhToonPad, "&1 " + rtl::casefold::LowerCase(mixed)},
               {fhToonPad | fhHoofdLetters, "&1 " + rtl::casefold::UpperCase(mixed)}};
  for (const Case& c : cases) {
    hist_.Options = c.options;
    hist_.VoegBestandToe(mixed);
    EXPECT_EQ(FromQString(hist_.Item(0)->text()), c.caption);
    EXPECT_EQ(hist_.Bestanden()[0], mixed);
  }
  // A '&' of the name shows as itself.
  hist_.Options = 0;
  hist_.VoegBestandToe(File("R&D.dat"));
  EXPECT_EQ(FromQString(hist_.Item(0)->text()), "&1 r&&d.dat");
}

TEST_F(FilehistTest, MaxBestandenBoundsTheList) {
  std::vector<std::string> files;
  for (int i = 0; i < 22; ++i) files.push_back(File("f" + std::to_string(i) + ".dat"));
  hist_.SetMaxBestanden(30);
  EXPECT_EQ(hist_.MaxBestanden(), 20);
  for (const auto& f : files) hist_.VoegBestandToe(f);
  EXPECT_EQ(hist_.Count(), 20);
  EXPECT_EQ(hist_.Bestanden().front(), files[21]);
  EXPECT_EQ(hist_.Bestanden().back(), files[2]);
  EXPECT_EQ(FromQString(hist_.Item(19)->text()), "&20 f2.dat");
  EXPECT_EQ(menu_.actions().size(), 8 + 1 + 20);

  hist_.SetMaxBestanden(-1);  // ignored
  EXPECT_EQ(hist_.MaxBestanden(), 20);
  hist_.SetMaxBestanden(2);
  EXPECT_EQ(hist_.Bestanden(), (std::vector<std::string>{files[21], files[20]}));
  EXPECT_EQ(menu_.actions().size(), 8 + 1 + 2);

  // Position and menu stay while there are entries.
  QMenu other;
  hist_.SetBestandMenu(&other);
  hist_.SetInvoegPositie(1);
  EXPECT_EQ(hist_.BestandMenu(), &menu_);
  EXPECT_EQ(hist_.InvoegPositie(), 4);

  hist_.SetMaxBestanden(0);
  EXPECT_EQ(hist_.Count(), 0);
  EXPECT_EQ(menu_.actions().size(), 8);
  hist_.VoegBestandToe(files[0]);  // nothing is kept with a maximum of 0
  EXPECT_EQ(menu_.actions().size(), 8);
}

TEST_F(FilehistTest, OnlyExistingFilesOnASetMenuAreAdded) {
  hist_.VoegBestandToe(dir_.Dir() + "weg.dat");
  hist_.VoegBestandToe(dir_.Dir());  // a folder
  EXPECT_EQ(hist_.Count(), 0);
  TLxFilehistMenu loose;
  loose.VoegBestandToe(File("a.dat"));
  EXPECT_EQ(loose.Count(), 0);
  EXPECT_EQ(menu_.actions().size(), 8);
}

TEST_F(FilehistTest, SavedAndLoadedInStoredOrderWithoutFilesThatAreGone) {
  const std::string a = File("Sets/Plan A.dat");
  const std::string b = File("b.dat");
  const std::string c = File("Sets/C.Dat");
  hist_.VoegBestandToe(c);
  hist_.VoegBestandToe(b);
  hist_.VoegBestandToe(a);
  rtl::TIniFile ini(dir_.Dir() + "marbo.ini");
  ini.WriteString("BestandHistorie", "FileHistItem5", "blijft");
  hist_.BewaarHistorie(ini, "BestandHistorie");
  EXPECT_EQ(ini.ReadInteger("BestandHistorie", "FileHistCount", 0), 3);
  EXPECT_EQ(ini.ReadString("BestandHistorie", "FileHistItem0", ""), a);
  EXPECT_EQ(ini.ReadString("BestandHistorie", "FileHistItem2", ""), c);
  EXPECT_EQ(ini.ReadString("BestandHistorie", "FileHistItem5", ""), "blijft");

  std::filesystem::remove(dir_ / "b.dat");
  QMenu menu;
  FillBestand(menu);
  TLxFilehistMenu loaded;
  loaded.SetBestandMenu(&menu);
  loaded.SetInvoegPositie(4);
  std::string chosen;
  loaded.OnClick = [&](TLxFilehistMenu*, const std::string& name) { chosen = name; };
  loaded.LaadHistorie(ini, "BestandHistorie");
  EXPECT_EQ(loaded.Bestanden(), (std::vector<std::string>{a, c}));
  EXPECT_EQ(FromQString(loaded.Item(0)->text()), "&1 plan a.dat");

  // The mixed-case entry opens again: the chosen name is the file itself.
  loaded.Item(0)->trigger();
  EXPECT_EQ(chosen, a);
  EXPECT_TRUE(std::filesystem::exists(rtl::ToPath(chosen)));
  loaded.VoegBestandToe(chosen);
  EXPECT_EQ(loaded.Bestanden(), (std::vector<std::string>{a, c}));
}

TEST_F(FilehistTest, DamagedCountsLoadNothingOrNoMoreThanTheListHolds) {
  rtl::TIniFile ini(dir_.Dir() + "marbo.ini");
  for (const char* count : {"-3", "twee", "2147483647"}) {
    ini.WriteString("BestandHistorie", "FileHistCount", count);
    hist_.LaadHistorie(ini, "BestandHistorie");
    EXPECT_EQ(hist_.Count(), 0);
  }
  ini.WriteString("BestandHistorie", "FileHistItem0", File("a.dat"));
  hist_.LaadHistorie(ini, "BestandHistorie");
  EXPECT_EQ(hist_.Count(), 1);
}

}  // namespace
}  // namespace input
