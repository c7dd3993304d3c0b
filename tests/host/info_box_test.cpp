/*
 * Checks the "Info" window and the helpers behind it. A TLxInfoBox holds the program's
 * identification and module list, CreateInfo builds the window from it, and the tests find its
 * widgets by object name and compare texts and pixel positions. Links end in an opener function
 * shared by the whole process, which the fixture replaces with one that records the address. Tests
 * that never show the window ask isHidden, since isVisible is false for a child until its window
 * is shown.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/format_settings.h"
#include "base/rtl/messages.h"
#include "host/lx_infobox.h"
#include "host/lx_infofrm.h"

namespace host {
namespace {

TEST(InfoBox, PutsLowerCaseLongMonthAndDayNames) {
  // Creating a TLxInfoBox changes the format settings of the whole process, so they are copied
  // here and put back at the end.
  const rtl::TFormatSettings saved = rtl::FormatSettings();
  // A value of the test's own, to prove that the constructor leaves the short names alone.
  rtl::FormatSettings().ShortMonthNames[2] = "Mrt";
  TLxInfoBox info;
  const rtl::TFormatSettings& fs = rtl::FormatSettings();
  EXPECT_EQ(fs.LongMonthNames[0], "januari");
  EXPECT_EQ(fs.LongMonthNames[11], "december");
  EXPECT_EQ(fs.LongDayNames[0], "zondag");
  EXPECT_EQ(fs.LongDayNames[6], "zaterdag");
  EXPECT_EQ(fs.ShortMonthNames[2], "Mrt");  // the short names stay as they are
  // The checks above are EXPECTs, which do not end the test, so a failed one still gets here.
  rtl::FormatSettings() = saved;
}

// Up to 40 characters stay on the first line. A longer name is split at a blank, which is dropped:
// 19 b's, a blank and 21 c's make 41 characters and split at the blank. Without a usable blank the
// first part is empty and the second holds the whole name.
TEST(InfoBox, ProgramNameSplitsAfterForty) {
  const std::string forty(40, 'a');
  const std::string name41 = std::string(19, 'b') + ' ' + std::string(21, 'c');
  struct Case {
    std::string naam;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {"Stalwaak Zuvuzovidode", "Stalwaak Zuvuzovidode", ""},
      {forty, forty, ""},
      {name41, std::string(19, 'b'), std::string(21, 'c')},
      // The last blank among the first 39 characters.
      {"aa bb " + std::string(33, 'x') + " yy", "aa bb", std::string(33, 'x') + " yy"},
      {std::string(38, 'a') + " " + std::string(5, 'b'), std::string(38, 'a'), "bbbbb"},
      // A blank first at position 40 does not count.
      {std::string(39, 'a') + " bb", "", std::string(39, 'a') + " bb"},
      {std::string(41, 'z'), "", std::string(41, 'z')},
  };
  for (const Case& c : cases) {
    auto [first, second] = SplitProgramName(c.naam);
    EXPECT_EQ(first, c.first) << c.naam;
    EXPECT_EQ(second, c.second) << c.naam;
  }
}

TEST(InfoBox, WebUrlOpensOnlyWebPages) {
  struct Case {
    const char* address;
    const char* url;
  };
  const Case cases[] = {
      {"www.example.nl", "http://www.example.nl"},
      {"localhost/dzm/download", "http://localhost/dzm/download"},
      {"https://example.nl/a?b=1", "https://example.nl/a?b=1"},
      {"HTTP://example.nl", "http://example.nl"},
      {"file:///etc/passwd", ""},
      {"ftp://example.nl", ""},
      {"javascript:alert(1)", ""},
      {"/usr/bin/xterm", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebUrl(c.address).toString().toStdString(), c.url) << c.address;
  }
}

class AboutWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener captures this fixture, so TearDown must put the previous one back before the
    // object is gone. It returns true, as if a browser had started.
    previous_ = TLxInfoBox::SetUrlOpener([this](const QUrl& url) {
      opened_.push_back(url.toString().toStdString());
      return true;
    });
    info_.ProgAfkorting = "DZM";
    info_.ProgNaam = "Stalwaak Zuvuzovidode";
    info_.Versie = "2010.02";
    info_.Datum = "17 juni 2011";
    info_.Programmeur = "Proefteam";
    info_.Helpdesk = "helpdesk@example.nl";
    info_.WebAdres = "www.example.nl";
  }
  void TearDown() override { TLxInfoBox::SetUrlOpener(previous_); }
  template <class T>
  static T* Child(QWidget& window, const char* name) {
    // ASSERT cannot be used in a function that returns a value, so a missing child is reported by
    // name and the null pointer is passed on.
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  TLxInfoBox info_;
  std::vector<std::string> opened_;
  TLxInfoBox::TUrlOpener previous_;
};

// The modules are added out of order on purpose: the window has to sort them, while the box keeps
// the order of adding.
TEST_F(AboutWindow, ShowsTheIdentificationAndTheModulesSorted) {
  info_.AddDll("Reken", "dzm build 1 - 17 juni 2011");
  info_.AddDll("Marbo", "MARBO 5.17 - 26 augustus 2009");
  info_.AddDll("invoer", "VIMANO 3.11 - 6 september 2007");
  info_.AddDll("Uitvoer", "RAVLON 2.16 - 13 maart 2009");
  auto frm = info_.CreateInfo();
  EXPECT_EQ(frm->windowTitle(), QStringLiteral("Info"));
  EXPECT_EQ(Child<QLabel>(*frm, "LblProgrammaNaam")->text(),
            QStringLiteral("Stalwaak Zuvuzovidode"));
  EXPECT_EQ(Child<QLabel>(*frm, "LblProgrammaNaam")->y(), 30);  // short: 20 pixels lower
  EXPECT_EQ(Child<QLabel>(*frm, "LblProgrammaAfkorting")->text(), QStringLiteral("DZM"));
  EXPECT_EQ(Child<QLabel>(*frm, "LblVersie")->text(), QStringLiteral("2010.02"));
  EXPECT_EQ(Child<QLabel>(*frm, "LblDatum")->text(), QStringLiteral("17 juni 2011"));
  EXPECT_EQ(Child<QLabel>(*frm, "LblProgrammeur")->text(), QStringLiteral("Proefteam"));
  // Compared with the version the loaded SQLite library reports, so a newer library does not break
  // the test.
  EXPECT_EQ(Child<QLabel>(*frm, "LblBDEVersie")->text(), QString::fromLatin1(sqlite3_libversion()));
  EXPECT_EQ(Child<QLabel>(*frm, "LblHelpdesk")->text(), QStringLiteral("helpdesk@example.nl"));
  EXPECT_EQ(Child<QLabel>(*frm, "LblWebsite")->text(), QStringLiteral("http://www.example.nl"));

  auto* list = Child<QListWidget>(*frm, "LstDlls");
  ASSERT_EQ(list->count(), 4);
  // Sorted without regard to letter case.
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("invoer\tVIMANO 3.11 - 6 september 2007"));
  EXPECT_EQ(list->item(1)->text().left(5), QStringLiteral("Marbo"));
  EXPECT_EQ(list->item(3)->text().left(7), QStringLiteral("Uitvoer"));
  // 13 pixels for each module, so 52 for four.
  EXPECT_EQ(list->height(), 4 * 13);
  EXPECT_FALSE(Child<QLabel>(*frm, "LblDlls")->isHidden());
  // The rows one under the other, 18 apart, the module list 14 below the last.
  const char* rijen[] = {"LblProgrammaAfkorting", "LblVersie", "LblDatum", "LblBDEVersie",
                         "LblProgrammeur"};
  // Gives 79, 97, 115, 133 and 151 from top to bottom.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Child<QLabel>(*frm, rijen[i])->y(), 79 + 18 * i) << i;
  EXPECT_EQ(list->y(), 79 + 18 * 5 + 14);
  auto* panel = Child<QFrame>(*frm, "PnlInfo");
  // With the list at 183 the panel is 183 + 52 + 13 = 248 high and the window 396.
  EXPECT_EQ(panel->height(), list->y() + 52 + 13);
  EXPECT_EQ(frm->height(), panel->height() + 148);
  // The module list keeps its own order.
  EXPECT_EQ(info_.Dlls()[0], "Reken\tdzm build 1 - 17 juni 2011");
}

// The opposite shape of the test above: a name on two lines, which starts at 10 instead of 30, no
// modules, and a version text too wide for one line.
TEST_F(AboutWindow, EmptyModuleListAndLongTextsReshapeTheWindow) {
  info_.ProgNaam = std::string(19, 'b') + ' ' + std::string(21, 'c');
  info_.Versie = std::string(120, '9');
  auto frm = info_.CreateInfo();
  auto* naam = Child<QLabel>(*frm, "LblProgrammaNaam");
  EXPECT_EQ(naam->y(), 10);
  EXPECT_EQ(naam->text(),
            QString::fromStdString(std::string(19, 'b') + '\n' + std::string(21, 'c')));
  EXPECT_TRUE(Child<QLabel>(*frm, "LblDlls")->isHidden());
  // A version wider than its label takes a second line: what lies below moves 13 down.
  EXPECT_EQ(Child<QLabel>(*frm, "LblDatum")->y(), 115 + 13);
  // 115 and 151 are the places these rows have with a version of one line. The abbreviation lies
  // above the version and so stays at 79.
  EXPECT_EQ(Child<QLabel>(*frm, "LblProgrammeur")->y(), 151 + 13);
  EXPECT_EQ(Child<QLabel>(*frm, "LblProgrammaAfkorting")->y(), 79);
  auto* panel = Child<QFrame>(*frm, "PnlInfo");
  // Without modules the panel ends below the last row: 151 + 13 + 18 + 13 = 195, which makes the
  // window 343 high.
  EXPECT_EQ(panel->height(), 151 + 13 + 18 + 13);
  EXPECT_EQ(frm->height(), panel->height() + 148);
  auto* footer = Child<QFrame>(*frm, "PnlFooter");
  EXPECT_EQ(footer->y() + footer->height(), frm->height());
}

// All three labels lead to the web address, the helpdesk label too, although its text is a mail
// address.
TEST_F(AboutWindow, LogoAndLinksOpenTheWebAddress) {
  auto frm = info_.CreateInfo();
  for (const char* name : {"LblWebsite", "LblHelpdesk", "ImgLogo"}) {
    QLabel* label = Child<QLabel>(*frm, name);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press before it returns, so opened_ is complete after the loop.
    QApplication::sendEvent(label, &press);
  }
  EXPECT_EQ(opened_, std::vector<std::string>(3, "http://www.example.nl"));
  opened_.clear();
  // The menu's road needs no window, but goes through the same opener.
  GotoWebsite(info_);
  EXPECT_EQ(opened_, std::vector<std::string>{"http://www.example.nl"});
}

TEST_F(AboutWindow, LeavesOutWhatHasNoValue) {
  info_.Datum.clear();
  info_.Programmeur.clear();
  info_.Helpdesk.clear();
  auto frm = info_.CreateInfo();
  // isVisible needs the window really shown, and the events processed.
  frm->show();
  QApplication::processEvents();
  // No caption without its value, and no empty rows between those that are shown.
  std::vector<QLabel*> getoond;
  // Captions are recognised by their text, so all visible labels of the panel are gathered, not
  // just the named ones.
  for (QLabel* l : Child<QFrame>(*frm, "PnlInfo")->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->objectName() == QLatin1String("LblProgrammaNaam")) continue;
    getoond.push_back(l);
    EXPECT_NE(l->text(), QStringLiteral("Ontwikkeld door:"));
    EXPECT_NE(l->text(), QStringLiteral("Versiedatum:"));
  }
  EXPECT_FALSE(Child<QLabel>(*frm, "LblProgrammeur")->isVisible());
  EXPECT_FALSE(Child<QLabel>(*frm, "LblDatum")->isVisible());
  EXPECT_FALSE(Child<QLabel>(*frm, "LblHelpdesk")->isVisible());
  EXPECT_TRUE(Child<QLabel>(*frm, "LblWebsite")->isVisible());
  auto* versie = Child<QLabel>(*frm, "LblVersie");
  auto* database = Child<QLabel>(*frm, "LblBDEVersie");
  EXPECT_TRUE(database->isVisible());
  // With a date the database row lies two rows, 36 pixels, below the version; the empty date row
  // has to close up.
  EXPECT_EQ(database->y(), versie->y() + 18);  // "SQLite versie" right under "Versie"
  for (QLabel* l : getoond) {
    // A caption must move along with its value.
    if (l->text() == QStringLiteral("SQLite versie:")) EXPECT_EQ(l->y(), database->y());
  }
  // The panel ends below its last row.
  auto* panel = Child<QFrame>(*frm, "PnlInfo");
  // The programmer's row is gone as well, which makes the database row the last one: 18 for the
  // row itself and 13 of margin.
  EXPECT_EQ(panel->height(), database->y() + 18 + 13);
  frm->close();
}

TEST_F(AboutWindow, WithoutABrowserTheWebsiteCommandSaysSoWithTheAddress) {
  // A message service for this test alone, so the box is recorded instead of waiting for a user.
  // It makes the cast on the next line valid.
  rtl::TScopedMessages berichten(std::make_unique<rtl::TScriptedMessageService>());
  auto& script = static_cast<rtl::TScriptedMessageService&>(rtl::Messages());
  // Replaces the fixture's opener with one that reports failure. TearDown still restores the
  // opener from before SetUp, as previous_ is not touched here.
  TLxInfoBox::SetUrlOpener([this](const QUrl& url) {
    opened_.push_back(url.toString().toStdString());
    return false;
  });
  GotoWebsite(info_);
  EXPECT_EQ(opened_, std::vector<std::string>{"http://www.example.nl"});
  // An ASSERT, because the next line reads the first record.
  ASSERT_EQ(script.Records().size(), 1u);
  const std::string tekst = script.Records()[0].request.text;
  EXPECT_NE(tekst.find("Er kon geen webbrowser gestart worden"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("http://www.example.nl"), std::string::npos) << tekst;
}

}  // namespace
}  // namespace host
