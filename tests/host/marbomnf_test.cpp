/*
 * Makes the real main window on a temporary program folder and checks what start-up leaves in it:
 * titles, the info box, visible commands, messages and layout. The constructor reads marbo.ini and
 * loads the model library it names, so each test prepares the folder before it calls Start. The
 * version check is a separate step, Init, which leaves room to change the address after the window
 * is made. Messages are recorded in the shared program folder object and add up over several
 * windows, so tests with a loop count from a mark.
 */
#include "host/marbomnf.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "base/print/afdruk_systeem.h"
#include "base/rtl/inifile.h"
#include "base/rtl/numbers.h"
#include "fake_components.h"
#include "host_test_util.h"

namespace host {
namespace {

namespace fs = std::filesystem;

using hosttest::CurrentFolder;
using hosttest::Lines;

// Needs dzm.so for the whole group, even where a test names another library; without it the tests
// are skipped.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef HOST_DZM_SO
    GTEST_SKIP() << "the model library is not built";
#endif
  }
  // Gives no component factories, so the window makes its own input and report components.
  // Parameters also silence the printer warning at start-up, which some tests use to keep it out
  // of their messages.
  std::unique_ptr<TFrmMarbomain> Start(std::vector<std::string> params = {}) {
    return std::make_unique<TFrmMarbomain>(TStartOptions{std::move(params), "marbo"});
  }
  template <class T>
  static T* Child(QObject& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  hosttest::ProgramHome home_;
};

TEST_F(MainWindow, StartsWithTheModelLibraryAndItsIdentification) {
  home_.WriteSettings("[Gebruik]\r\nOpslaanRekenset=1\r\n[ProgGegevens]\r\nDLL=dzm.so\r\n");
  home_.LinkModel();
  // The copy gets the mixed-case name that the info box is expected to give; on a file system that
  // tells case apart the original name would not match.
  fs::copy_file(MARBO_BIN_DIR "/logo5wit.bmp", home_.path() / "Logo5Wit.BMP");

  auto frm = Start();
  EXPECT_TRUE(home_.Shown().empty());
  EXPECT_FALSE(frm->TerminateRequested());
  EXPECT_EQ(frm->ModelPad(), home_.Folder() + "dzm.so");
  EXPECT_EQ(frm->windowTitle(), QStringLiteral("Stalwaak Zuvuzovidode"));
  EXPECT_EQ(rtl::ApplicationTitle(), "Stalwaak Zuvuzovidode");
  EXPECT_EQ(Child<QLabel>(*frm, "LblProggegs")->text(), QStringLiteral("DZM, versie 2010.02"));
  // Called by hand because Qt holds back the resize event of a window that has not been shown.
  frm->FormResize();
  EXPECT_EQ(Child<QLabel>(*frm, "LblPrognaam")->text(), QStringLiteral("Stalwaak Zuvuzovidode"));
  EXPECT_FALSE(Child<QLabel>(*frm, "ImgLogo")->pixmap().isNull());

  const TLxInfoBox& info = frm->LxInfoBox();
  EXPECT_EQ(info.ProgAfkorting, "DZM");
  EXPECT_EQ(info.ProgNaam, "Stalwaak Zuvuzovidode");
  EXPECT_EQ(info.Versie, "2010.02");
  EXPECT_EQ(info.Datum, "17 juni 2011");
  EXPECT_EQ(info.VersieFile, "versie.txt");
  EXPECT_EQ(info.Logo, home_.Folder() + "Logo5Wit.BMP");
  // Each entry is a kind and a description with a tab between them: the model first, then the
  // program, then its input and output components.
  EXPECT_EQ(Lines(info.Dlls()),
            (std::vector<std::string>{
                "Reken\tdzm build 1 - 17 juni 2011", "Marbo\tMARBO 5.17 - 26 augustus 2009",
                "Invoer\tVIMANO 3.11 - 6 september 2007", "Uitvoer\tRAVLON 2.16 - 13 maart 2009"}));

  // The question and definition files share the library's base name, dzm, and are looked for in
  // the program folder.
  EXPECT_EQ(frm->Vimano().Vragen(), home_.Folder() + "dzm.wgx");
  EXPECT_EQ(frm->Vimano().Tabellen(), home_.Folder());
  EXPECT_TRUE(frm->Vimano().Alternatieven());
  EXPECT_EQ(frm->Ravlonport1().DataDef(), home_.Folder() + "dzm.dsd");
  EXPECT_EQ(frm->Ravlonport1().OpenDialogDefaultExt(), "qdm");

  EXPECT_TRUE(Child<QAction>(*frm, "MitBatch")->isVisible());
  EXPECT_TRUE(Child<QAction>(*frm, "MitOpslaanrekenset")->isVisible());
  // Follows OpslaanRekenset=1 in the settings. VersieControle is not set there, so its command
  // further down is visible but not checked.
  EXPECT_TRUE(Child<QAction>(*frm, "MitOpslaanrekenset")->isChecked());
  EXPECT_TRUE(frm->VersieControleMogelijk());
  EXPECT_TRUE(Child<QAction>(*frm, "MitVersiecontrole")->isVisible());
  EXPECT_FALSE(Child<QAction>(*frm, "MitControleUitvoeren")->isChecked());
}

TEST_F(MainWindow, ModelWithoutVersionAddressHidesTheVersionCommands) {
  // The settings ask for a version check that this model cannot support. The commands are hidden,
  // yet the check mark still follows the setting.
  home_.WriteSettings(std::string("[Gebruik]\nVersieControle=1\n[ProgGegevens]\nDLL=") +
                      HOST_FAKE_MODEL + "\n");
  auto frm = Start();
  EXPECT_EQ(frm->windowTitle(), QStringLiteral("Proefmodel"));
  EXPECT_FALSE(frm->VersieControleMogelijk());
  EXPECT_FALSE(Child<QAction>(*frm, "MitVersiecontrole")->isVisible());
  EXPECT_FALSE(Child<QAction>(*frm, "MitControleUitvoeren")->isVisible());
  EXPECT_TRUE(Child<QAction>(*frm, "MitControleUitvoeren")->isChecked());
  // The web address and help desk the model leaves empty keep the program's own.
  EXPECT_EQ(frm->LxInfoBox().WebAdres, TLxInfoBox().WebAdres);
  EXPECT_FALSE(frm->LxInfoBox().Helpdesk.empty());
  // The logo the model names is not there.
  EXPECT_TRUE(frm->LxInfoBox().Logo.empty());
  // The model's own module lines follow the host's, their names in upper case.
  const rtl::TStringList& dlls = frm->LxInfoBox().Dlls();
  // The program's four lines plus one from the model make 5, so index 4 is the model's own.
  ASSERT_EQ(dlls.Count(), 5);
  EXPECT_EQ(dlls[0], "Reken\tfake_model build 7 - 2 mei 2020");
  EXPECT_EQ(dlls[4], "Reken\tREKENKERN 3.2 Extra");

  frm->Init();  // asks for the check, but there is nowhere to check
  EXPECT_TRUE(home_.Shown().empty());
}

TEST_F(MainWindow, MissingSettingsFileIsToldAndStartUpGoesOnWithDefaults) {
  // The library is put in place but no settings are written, so its name is the one thing that is
  // lacking.
  home_.LinkModel();
  auto frm = Start();
  ASSERT_FALSE(home_.Messages().Records().empty());
  const auto& first = home_.Messages().Records()[0].request;
  EXPECT_EQ(first.text, "Het INI-bestand " + home_.Folder() +
                            "marbo.ini bestaat niet\nNeem contact op met uw leverancier.");
  EXPECT_EQ(first.kind, rtl::mtError);
  EXPECT_TRUE(frm->TerminateRequested());
  // Without settings no library is named, even with one in the program folder.
  EXPECT_EQ(home_.Shown().back(), "Kan " + home_.Folder() + " niet laden");
  EXPECT_TRUE(frm->windowTitle().isEmpty());
  EXPECT_FALSE(frm->OpslaanRekenset());
  EXPECT_FALSE(frm->VersieControle());
}

TEST_F(MainWindow, LibraryThatCannotBeBoundStopsStartUpWithItsMessage) {
  testutil::TempDir work;
  // A working library in the current folder: if the search looked there, it would load and the
  // expected message would not come.
  fs::create_symlink(HOST_DZM_SO, work.path() / "planted.so");
  const std::string cwd = work.path().string() + "/";
  struct Case {
    std::string dll;
    std::string message;
  };
  const Case cases[] = {
      {"nothere.so", "Kan " + home_.Folder() + "nothere.so niet laden"},
      // A bare name is never taken from the current folder.
      {"planted.so", "Kan " + home_.Folder() + "planted.so niet laden"},
      // A name with a folder part is taken as it stands, made a full path.
      {"sub/../sub/x.so", "Kan " + cwd + "sub/x.so niet laden"},
      {HOST_NO_IDENTIFICATIE, "Kan Identificatie niet vinden"},
  };
  CurrentFolder inWork(work.path());
  for (const Case& c : cases) {
    home_.WriteSettings("[ProgGegevens]\nDLL=" + c.dll + "\n");
    const std::size_t before = home_.Messages().Records().size();
    auto frm = Start();
    std::vector<std::string> shown;
    for (std::size_t i = before; i < home_.Messages().Records().size(); ++i) {
      const auto& request = home_.Messages().Records()[i].request;
      // These windows start without parameters, so a machine without a printer adds its own
      // warning; it says nothing about the library and is left out.
      if (!hosttest::IsPrinterWarning(request.text)) shown.push_back(request.text);
    }
    // Exactly one message: after the failed load, start-up does not go on to complain about files
    // that belong to the model.
    EXPECT_EQ(shown, std::vector<std::string>{c.message}) << c.dll;
    EXPECT_TRUE(frm->windowTitle().isEmpty()) << c.dll;
    EXPECT_FALSE(Child<QAction>(*frm, "MitBatch")->isVisible()) << c.dll;
  }
}

// A print system that stands as told and has no printer.
class Dienst : public forms::TAfdrukSysteem {
 public:
  explicit Dienst(forms::TAfdrukDienst dienst) : dienst_(dienst) {}
  forms::TAfdrukDienst Peil() override { return dienst_; }
  forms::TPrinterToestand Toestand(const std::string&) override { return {}; }
  std::string Verstuur(const std::string&, const std::string&, const std::string&,
                       const std::vector<forms::TAfdrukOptie>&) override {
    return {};
  }

 private:
  forms::TAfdrukDienst dienst_;
};

TEST_F(MainWindow, APrintServiceThatIsDownOrSilentIsSaidAsSuchAtStartUp) {
  home_.WriteSettings("[ProgGegevens]\nDLL=dzm.so\n");
  home_.LinkModel();
  const std::pair<forms::TAfdrukDienst, std::string> gevallen[] = {
      {forms::TAfdrukDienst::Afwezig, "Er is geen printer ge\xEFnstalleerd."},
      {forms::TAfdrukDienst::NietBereikbaar, "Het afdruksysteem is niet bereikbaar."},
      {forms::TAfdrukDienst::AntwoordtNiet, "Het afdruksysteem antwoordt niet."},
  };
  for (const auto& [dienst, eerste] : gevallen) {
    // The print system is shared by the whole program. The previous one is kept and put back at
    // the end of each pass, or later tests would run with this one.
    auto vorige = forms::ZetAfdrukSysteem(std::make_unique<Dienst>(dienst));
    const std::size_t eerder = home_.Messages().Records().size();
    auto frm = Start();
    std::vector<std::string> getoond;
    for (std::size_t i = eerder; i < home_.Messages().Records().size(); ++i)
      getoond.push_back(home_.Messages().Records()[i].request.text);
    EXPECT_EQ(getoond,
              std::vector<std::string>{
                  eerste + "\r\nDit kan problemen geven bij het rekenen of rapporten maken."});
    forms::ZetAfdrukSysteem(std::move(vorige));
  }
}

TEST_F(MainWindow, WithParametersThereIsNoPrinterWarning) {
  home_.WriteSettings("[ProgGegevens]\nDLL=dzm.so\n");
  home_.LinkModel();
  auto frm = Start({"set1"});
  // Looks at all recorded messages, so a printer warning would show up here as well.
  EXPECT_TRUE(home_.Messages().Records().empty());
}

TEST_F(MainWindow, StartScreenFollowsTheWindowSize) {
  home_.WriteSettings("[ProgGegevens]\nDLL=dzm.so\n");
  home_.LinkModel();
  auto frm = Start();
  auto* prognaam = Child<QLabel>(*frm, "LblPrognaam");
  auto* proggegs = Child<QLabel>(*frm, "LblProggegs");
  auto* invoer = Child<QPushButton>(*frm, "BtnInvoer");
  auto* uitvoer = Child<QPushButton>(*frm, "BtnUitvoer");
  auto* afsluiten = Child<QPushButton>(*frm, "BtnAfsluiten");
  for (QSize size : {QSize(800, 600), QSize(1900, 1000), QSize(300, 200), QSize(60, 40)}) {
    frm->resize(size);
    frm->FormResize();
    // Read back from the window instead of taken from the requested size, as a window may hold to
    // a minimum size.
    const int w = frm->width();
    const int h = frm->height();
    const int nameSize = prognaam->font().pointSize();
    EXPECT_GE(nameSize, 1) << w;
    EXPECT_LE(nameSize, 72) << w;
    // The font follows the width between two limits: 800 wide allows at most 32 points, 60 wide at
    // most 2, and 1900 wide would allow 76 but stops at 72.
    EXPECT_LE(nameSize, std::max<int64_t>(1, rtl::Round(w / 25.0))) << w;
    EXPECT_GE(proggegs->font().pointSize(), 1) << w;
    // Whole division comes first: a height of 600 gives 85 * 2 = 170.
    EXPECT_EQ(prognaam->y(), (h / 7) * 2) << w;
    EXPECT_EQ(proggegs->y(), prognaam->y() + prognaam->height() + 4) << w;
    EXPECT_EQ(prognaam->x(), (w - prognaam->width()) / 2) << w;
    // The three buttons stay centred as one group with 29-pixel gaps.
    const int b = invoer->width();
    // With buttons of 114 in a width of 800 the group starts at (800 - 402) / 2 = 199 and the next
    // button 143 further, at 342. The expected values use the same whole-number arithmetic as the
    // layout, so the order of the divisions matters.
    EXPECT_EQ(invoer->x(), (w - (3 * b + 60)) / 2) << w;
    EXPECT_EQ(uitvoer->x() - invoer->x(), b + 29) << w;
    EXPECT_EQ(afsluiten->x() - invoer->x(), 2 * (b + 29)) << w;
    // A height of 600 gives 55 * 8 = 440.
    EXPECT_EQ(invoer->y(), ((h - 50) / 10) * 8) << w;
    EXPECT_EQ(afsluiten->y(), invoer->y()) << w;
  }
  // Each button holds its caption in its own font, and is no narrower than 114.
  for (QPushButton* knop : {invoer, uitvoer, afsluiten}) {
    EXPECT_GE(knop->width(), 114) << knop->objectName().toStdString();
    EXPECT_GE(knop->width(), knop->sizeHint().width()) << knop->objectName().toStdString();
    // The ampersand marks the shortcut key and is not drawn, so it is taken out before measuring;
    // text() returns a copy, and the button keeps its caption.
    EXPECT_GE(knop->width(),
              QFontMetrics(knop->font()).horizontalAdvance(knop->text().remove('&')) + 24)
        << knop->objectName().toStdString();
    // One width for all three, so the longest caption decides it.
    EXPECT_EQ(knop->width(), invoer->width());
  }
  // Wide enough, the name gets its full size and fits with 50 pixels to spare.
  frm->resize(1900, 1000);
  frm->FormResize();
  EXPECT_LE(prognaam->width() + 16, frm->width() - 50);
  EXPECT_LE(proggegs->width(), prognaam->width());
}

TEST_F(MainWindow, SettingsTogglesAreWrittenBack) {
  // No [Gebruik] section yet, so both settings start as off and the toggles have to add it. The
  // comment line and the library name have to survive the rewrite.
  home_.WriteSettings("; eigen regel\n[ProgGegevens]\nDLL=dzm.so\n");
  home_.LinkModel();
  auto frm = Start();
  Child<QAction>(*frm, "MitOpslaanrekenset")->trigger();
  Child<QAction>(*frm, "MitControleUitvoeren")->trigger();
  EXPECT_TRUE(frm->OpslaanRekenset());
  // Read anew from disk, so this checks what was saved and not what the window remembers.
  const rtl::TIniFile ini(home_.Folder() + "marbo.ini");
  EXPECT_TRUE(ini.ReadBool("Gebruik", "OpslaanRekenset", false));
  EXPECT_TRUE(ini.ReadBool("Gebruik", "VersieControle", false));
  EXPECT_EQ(ini.ReadString("ProgGegevens", "DLL", ""), "dzm.so");
  EXPECT_TRUE(testutil::ReadBytes(home_.path() / "marbo.ini").starts_with("; eigen regel"));
}

TEST_F(MainWindow, InputWithoutQuestionProgramAndReportSaySo) {
  home_.WriteSettings("[ProgGegevens]\nDLL=dzm.so\n");
  home_.LinkModel();
  auto frm = Start({"x"});
  Child<QAction>(*frm, "MitInvoer")->trigger();
  // The report component runs; this program folder has no data definitions.
  Child<QPushButton>(*frm, "BtnUitvoer")->click();
  EXPECT_EQ(home_.Shown(),
            (std::vector<std::string>{
                "Bestand " + home_.Folder() + "dzm.wgx niet gevonden",
                "Data definitie bestand " + home_.Folder() + "dzm.dsd niet gevonden"}));
}

TEST_F(MainWindow, StartUpCheckRunsOnlyWhenTheSettingsAskForIt) {
  // The test server runs on this machine; a proxy from the system settings could keep the request
  // from reaching it.
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
  hosttest::HttpServer server;
  // The same name, version and date that the model reports, so there is nothing newer to tell the
  // user.
  server.Respond(200, "Stalwaak Zuvuzovidode\n2010.02\n17 juni 2011\n");
  home_.LinkModel();
  for (bool asked : {false, true}) {
    home_.WriteSettings(std::string("[Gebruik]\nVersieControle=") + (asked ? "1" : "0") +
                        "\n[ProgGegevens]\nDLL=dzm.so\n");
    auto frm = Start({"x"});
    // The address has to be replaced between making the window and Init, so that the request goes
    // to the test server and not to the model's own address.
    frm->LxInfoBox().VersieAdres = server.Address() + "/dzm";
    frm->Init();
    // The server's list spans both passes: nothing after the first, one request after the second.
    EXPECT_EQ(server.RequestLines().size(), asked ? 1u : 0u);
  }
  EXPECT_TRUE(home_.Shown().empty());  // the same version: silent at start-up
}

}  // namespace
}  // namespace host
