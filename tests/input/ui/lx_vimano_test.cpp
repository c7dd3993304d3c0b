// The input component driven directly: its start (question program, settings, lookup database),
// the unattended run over a list of sets and the interactive run with the window.
#include "input/ui/lx_vimano.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "base/forms/spin_edit.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"
#include "input/ui/lx_frm_auto_vimano.h"
#include "input/ui/lx_frm_dialog.h"
#include "input/ui/lx_frm_help.h"
#include "input/ui/lx_frm_vimano.h"
#include "input/ui/lx_frm_waarom.h"
#include "input/ui/lx_frm_zoek.h"
#include "input/ui/lx_open_dialog.h"
#include "input/ui/lx_timer_speed_button.h"
#include "input/ui/lx_vraag_grid.h"
#include "support/hand_klik.h"
#include "support/test_util.h"

namespace input {
namespace {

const std::string kProgramma =
    std::string(MARBO_SOURCE_DIR) + "/tests/input/ui/fixtures/vimano.xml";

void MaakDatabase(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE regio (code TEXT COLLATE NOCASE, naam TEXT)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

bool Bevat(const rtl::TStringList& list, const std::string& deel) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i].find(deel) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Regels(const rtl::TStringList& list) {
  std::vector<std::string> r;
  for (int i = 0; i < list.Count(); ++i) r.push_back(list[i]);
  return r;
}

class VimanoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("MARBO_HOME", home_.Dir().c_str(), 1);
    auto scripted = std::make_unique<rtl::TScriptedMessageService>();
    scripted_ = scripted.get();
    messages_ = std::make_unique<rtl::TScopedMessages>(std::move(scripted));
    MaakDatabase(home_ / "vimano.sqlite");
    testutil::WriteBytes(home_ / "vimano.net", "");
    v_.Vragen = kProgramma;
    v_.Netwerk = home_.Dir() + "vimano.net";
    v_.Tabellen = home_.Dir();
  }
  void TearDown() override { unsetenv("MARBO_HOME"); }

  std::string Set(const std::string& naam, const std::string& bytes) {
    testutil::WriteBytes(work_ / naam, bytes);
    return work_.Dir() + naam;
  }

  testutil::TempDir home_;
  testutil::TempDir work_;
  rtl::TScriptedMessageService* scripted_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> messages_;
  TlxVimano v_;
};

TEST_F(VimanoTest, MissingProgramFilesStopBeforeAnythingIsMade) {
  v_.Netwerk = home_.Dir() + "geen.net";
  try {
    v_.Execute(nullptr);
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Bestand " + home_.Dir() + "geen.net niet gevonden");
  }
  EXPECT_EQ(input::CurrentLookupDatabase(), nullptr);
  EXPECT_EQ(v_.Venster(), nullptr);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(),
                           QApplication::topLevelWidgets().end(),
                           [](QWidget* w) { return w->isVisible(); }));

  v_.Netwerk = home_.Dir() + "vimano.net";
  v_.Vragen = home_.Dir() + "geen.xml";
  EXPECT_THROW(v_.Execute(nullptr), rtl::EFileError);
}

TEST_F(VimanoTest, DatabaseFolderFromTheSettings) {
  // The table folder by default; a Path in the "_Params" section of the named section wins.
  std::string gezien;
  v_.OnVensterKlaar = [&](TlxFrmVimano&) {
    ASSERT_NE(v_.Database(), nullptr);
    EXPECT_EQ(input::CurrentLookupDatabase(), v_.Database());
    gezien = v_.Database()->FileName();
  };
  v_.AutoRun = true;
  v_.AutoInvoerSets.Add(work_.Dir() + "weg.dat");
  v_.Execute(nullptr);
  EXPECT_EQ(gezien, home_.Dir() + "vimano.sqlite");
  EXPECT_EQ(input::CurrentLookupDatabase(), nullptr);

  MaakDatabase(work_ / "tabellen" / "vimano.sqlite");
  testutil::WriteBytes(home_ / "marbo.ini",
                       "[Gebruik]\r\nApplicatie=Eigen\r\n[Eigen_Params]\r\nPath=" + work_.Dir() +
                           "tabellen\r\nPassword=geheim\r\n");
  v_.Execute(nullptr);
  EXPECT_EQ(gezien, work_.Dir() + "tabellen/vimano.sqlite");
  // A second run starts with empty lists.
  EXPECT_EQ(v_.Resultaten.size(), 1u);
  EXPECT_EQ(v_.Rekensets.Count(), 0);

  // No database where the settings say: the run does not start.
  testutil::WriteBytes(home_ / "marbo.ini", "[Vimano_Params]\r\nPath=" + work_.Dir() + "leeg\r\n");
  EXPECT_THROW(v_.Execute(nullptr), input::EDatabaseError);
  EXPECT_EQ(v_.Venster(), nullptr);
}

TEST_F(VimanoTest, VersionFromTheFirstQualifyingHelpText) {
  std::string xml = testutil::ReadBytes(kProgramma);
  xml.replace(xml.rfind("</TProgramma>"), 13,
              "<LHelp><THelp TypeHelp=\"thOpvraagbaar\" Tekst=\"Versie 2.1 van mei\"/>"
              "<THelp TypeHelp=\"thOpvraagbaar\" Tekst=\"Versie 3.0\"/></LHelp></TProgramma>");
  testutil::WriteBytes(work_ / "prog.xml", xml);
  v_.Vragen = work_.Dir() + "prog.xml";
  v_.AutoRun = true;
  v_.AutoInvoerSets.Add(work_.Dir() + "weg.dat");
  // A version left from an earlier run gives way to the program's first text.
  v_.FrwVersie = "Oud 1.0";
  v_.Execute(nullptr);
  EXPECT_EQ(v_.FrwVersie, "Versie 2.1 van mei");
}

TEST_F(VimanoTest, UnattendedRunOverGoodAndDamagedSets) {
  const std::string goed_inhoud = "ALG\t1\tPlan\r\nALG\t2\tblank\r\nALG\t3\t5000\r\n*EOD\r\n";
  const std::string onbekend_inhoud = "ALG\t1\tPlan\r\nXYZ\t1\tfoo\r\nALG\t2\trose\r\n*EOD\r\n";
  const std::string kort_inhoud = "ALG\t1\tPlan\r\nALG\t2\trose\r\n";
  const std::string rommel_inhoud = std::string("\x01\xff\x13\x00\x7f\x80zz\x02", 10);
  const std::string job_inhoud = "ALG\t1\tPlan\r\n*EOD\r\n";
  const std::string goed = Set("goed.dat", goed_inhoud);
  const std::string onbekend = Set("onbekend.dat", onbekend_inhoud);
  const std::string kort = Set("kort.dat", kort_inhoud);
  const std::string rommel = Set("rommel.dat", rommel_inhoud);
  const std::string job = Set("eigen.JOB", job_inhoud);
  const std::string weg = work_.Dir() + "weg.dat";
  for (const std::string& f : {goed, onbekend, kort, rommel, weg, job}) v_.AutoInvoerSets.Add(f);
  v_.AutoRun = true;
  bool zichtbaar = true;
  v_.OnVensterKlaar = [&](TlxFrmVimano& w) { zichtbaar = w.isVisible(); };
  v_.Execute(nullptr);
  EXPECT_FALSE(zichtbaar);
  EXPECT_TRUE(v_.OnderdrukSchermen);

  EXPECT_EQ(Regels(v_.Rekensets),
            (std::vector<std::string>{work_.Dir() + "goed.job", work_.Dir() + "onbekend.job"}));
  EXPECT_NE(testutil::ReadBytes(goed), goed_inhoud);
  EXPECT_NE(testutil::ReadBytes(goed).find("*EOD"), std::string::npos);
  EXPECT_EQ(testutil::ReadBytes(onbekend), onbekend_inhoud);
  EXPECT_EQ(testutil::ReadBytes(kort), kort_inhoud);
  EXPECT_EQ(testutil::ReadBytes(rommel), rommel_inhoud);
  EXPECT_EQ(testutil::ReadBytes(job), job_inhoud);
  for (const char* niet : {"kort.job", "rommel.job", "weg.job", "weg.dat"})
    EXPECT_FALSE(std::filesystem::exists(work_ / niet)) << niet;

  ASSERT_EQ(v_.Resultaten.size(), 6u);
  const TSetUitkomst verwacht[] = {TSetUitkomst::Verwerkt,   TSetUitkomst::NietTeruggeschreven,
                                   TSetUitkomst::Beschadigd, TSetUitkomst::Beschadigd,
                                   TSetUitkomst::Ontbreekt,  TSetUitkomst::Beschadigd};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(v_.Resultaten[i].Uitkomst, verwacht[i]) << v_.Resultaten[i].InvoerSet;
    EXPECT_EQ(v_.Resultaten[i].InvoerSet, v_.AutoInvoerSets[static_cast<int>(i)]);
  }

  EXPECT_TRUE(Bevat(v_.Meldingen, "N.v.t.")) << testing::PrintToString(Regels(v_.Meldingen));
  EXPECT_TRUE(Bevat(v_.Meldingen, "Overschreven met"));
  EXPECT_TRUE(Bevat(v_.Meldingen, "Invoerset " + kort + " is niet verwerkt: het einde (*EOD)"));
  EXPECT_TRUE(Bevat(v_.Meldingen, "Invoerset " + rommel + " is niet verwerkt"));
  EXPECT_TRUE(Bevat(v_.Meldingen, "Invoerset " + weg + " bestaat niet"));
  EXPECT_TRUE(Bevat(v_.Meldingen, "Invoerset " + job + " is niet verwerkt: de extensie .JOB"));
  EXPECT_TRUE(Bevat(v_.Meldingen, "Invoerset " + onbekend + " is niet teruggeschreven"));
  // Each set's lines begin with its name.
  EXPECT_EQ(v_.Meldingen[0], goed);
  EXPECT_TRUE(scripted_->Records().empty());
  EXPECT_EQ(v_.Venster(), nullptr);
}

TEST_F(VimanoTest, AJobThatCannotBeWrittenIsNotListed) {
  const std::string inhoud = "ALG\t1\tPlan\r\n*EOD\r\n";
  const std::string set = Set("vast.dat", inhoud);
  std::filesystem::create_directory(work_ / "vast.job");
  v_.AutoRun = true;
  v_.AutoInvoerSets.Add(set);
  v_.Execute(nullptr);
  ASSERT_EQ(v_.Resultaten.size(), 1u);
  EXPECT_EQ(v_.Resultaten[0].Uitkomst, TSetUitkomst::Mislukt);
  EXPECT_EQ(v_.Rekensets.Count(), 0);
  EXPECT_EQ(testutil::ReadBytes(set), inhoud);
  EXPECT_TRUE(Bevat(v_.Meldingen, "Invoerset " + set + " is niet verwerkt: "));
}

// "Annuleer" clicked in the code and, as a user's click is, delivered as an event while the
// batch is busy with a set: either way that set is finished and the next is not started.
TEST_F(VimanoTest, AnnuleerStopsTheRunAfterTheCurrentSet) {
  for (const bool alsGebeurtenis : {false, true}) {
    SCOPED_TRACE(alsGebeurtenis ? "click as an event" : "click in the code");
    QWidget owner;
    owner.show();
    TlxVimano v(&owner);
    v.Vragen = v_.Vragen;
    v.Netwerk = v_.Netwerk;
    v.Tabellen = v_.Tabellen;
    const std::string p = alsGebeurtenis ? "e" : "c";
    const std::string eerste = Set(p + "a.dat", "ALG\t1\tPlan\r\n*EOD\r\n");
    const std::string tweede = Set(p + "b.dat", "ALG\t1\tPlan\r\n*EOD\r\n");
    v.AutoInvoerSets.Add(eerste);
    v.AutoInvoerSets.Add(tweede);
    bool owner_uit = false;
    v.OnGetValues = [&](TlxFrmVimano* w, TVraagList*, eVimanoStatus&) {
      owner_uit = !owner.isEnabled();
      ASSERT_NE(w->FrmAutoVimano, nullptr);
      if (alsGebeurtenis) {
        QMetaObject::invokeMethod(w->FrmAutoVimano->BtnAnnuleer, "click", Qt::QueuedConnection);
      } else {
        w->FrmAutoVimano->BtnAnnuleer->click();
      }
    };
    v.Execute(nullptr);
    EXPECT_TRUE(owner_uit);
    EXPECT_TRUE(owner.isEnabled());
    ASSERT_EQ(v.Resultaten.size(), 2u);
    EXPECT_EQ(v.Resultaten[0].Uitkomst, TSetUitkomst::Verwerkt);
    EXPECT_EQ(v.Resultaten[1].Uitkomst, TSetUitkomst::Mislukt);
    EXPECT_EQ(Regels(v.Rekensets), std::vector<std::string>{work_.Dir() + p + "a.job"});
    EXPECT_FALSE(std::filesystem::exists(work_ / (p + "b.job")));
    EXPECT_TRUE(Bevat(v.Meldingen,
                      "Invoerset " + tweede + " is niet verwerkt: de verwerking is afgebroken"));
  }
}

TEST_F(VimanoTest, WithAParentTheWindowStaysInsideIt) {
  QWidget owner;
  owner.show();
  auto parent = std::make_unique<QWidget>(&owner);
  parent->show();
  {
    TlxVimano v(&owner);
    v.Vragen = v_.Vragen;
    v.Netwerk = v_.Netwerk;
    v.Tabellen = v_.Tabellen;
    v.InvoerSet = Set("a.dat", "ALG\t1\tPlan\r\n*EOD\r\n");
    v.Execute(parent.get());
    ASSERT_NE(v.Venster(), nullptr);
    EXPECT_EQ(v.Venster()->parentWidget(), parent.get());
    EXPECT_TRUE(v.Venster()->isVisible());
    EXPECT_TRUE(owner.isVisible());
    EXPECT_EQ(&InvoerScherm(), static_cast<InputWindow*>(v.Venster()));
    // The window keeps its lookups while it is shown.
    EXPECT_EQ(input::CurrentLookupDatabase(), v.Database());
  }
  EXPECT_EQ(input::CurrentLookupDatabase(), nullptr);
  parent.reset();
}

TEST_F(VimanoTest, AltMarkerAsksForTheWindow) {
  // Without an owner form nothing is shown and the run ends once the set is open.
  v_.AutoInvoerSets.Add(TlxVimano::kAltMarker);
  v_.AutoInvoerSets.Add(Set("a.dat", "ALG\t1\tPlan\r\n*EOD\r\n"));
  v_.InvoerSet = work_.Dir() + "a.dat";
  int gevraagd = 0;
  v_.OnGetValues = [&](TlxFrmVimano* sender, TVraagList*, eVimanoStatus&) {
    EXPECT_EQ(sender, v_.Venster());
    ++gevraagd;
  };
  v_.Execute(nullptr);
  EXPECT_EQ(gevraagd, 1);
  EXPECT_TRUE(v_.Resultaten.empty());
  EXPECT_EQ(v_.Rekensets.Count(), 0);
}

// A whole set of the program in tests/input/ui/fixtures/vimano.xml.
const std::string kVolledigeSet =
    "ALG\t1\tPlan\r\nALG\t2\trose\r\nALG\t3\t300\r\nALG\t4\t2.5\r\nALG\t5\t74\r\n"
    "DIER\t6\t45292\r\nDIER\t7\t450\r\nECO\t9\teur\r\nECO\t10\t5\r\n*EOD\r\n";

// The interactive run with an owner form: the test acts inside the window once it is shown.
class VimanoVensterTest : public VimanoTest {
 protected:
  void SetUp() override {
    VimanoTest::SetUp();
    owner_ = std::make_unique<QWidget>();
    owner_->setWindowTitle(QStringLiteral("Marbo"));
    owner_->setGeometry(100, 120, 700, 500);
    owner_->show();
    v2_ = std::make_unique<TlxVimano>(owner_.get());
    v2_->Vragen = v_.Vragen;
    v2_->Netwerk = v_.Netwerk;
    v2_->Tabellen = v_.Tabellen;
  }
  // The window asks the shipped question program, with its database and settings; false when
  // the program is not built.
  bool MetProgrammaVragen() {
    const std::filesystem::path bin = MARBO_BIN_DIR;
    if (!std::filesystem::exists(bin / "dzm.wgx")) return false;
    const auto over = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(bin / "vimano.sqlite", home_ / "vimano.sqlite", over);
    std::filesystem::copy_file(bin / "marbo.ini", home_ / "marbo.ini", over);
    v2_->Vragen = v2_->Netwerk = (bin / "dzm.wgx").string();
    return true;
  }
  // The shipped sample `naam` copied into the work folder and opened as marbo opens it
  // (alternatives on); `origineel` gets its bytes. The copy's path.
  std::string OpenVoorbeeld(const char* naam, std::string& origineel) {
    const std::filesystem::path bin = MARBO_BIN_DIR;
    origineel = testutil::ReadBytes(bin / "voorbeelden" / naam);
    const std::string set = Set(naam, origineel);
    v2_->InvoerSet = set;
    v2_->Alternatieven = true;
    return set;
  }
  void TearDown() override {
    v2_.reset();
    owner_.reset();
    VimanoTest::TearDown();
  }
  // Runs the window and does `actie` in it once its loop runs.
  void Run(const std::function<void(TlxFrmVimano& w)>& actie) {
    v2_->OnVensterKlaar = [&](TlxFrmVimano& w) {
      // Opening the set lets events run: the action waits for the modal loop.
      auto* timer = new QTimer(&w);
      timer->setInterval(5);
      QObject::connect(timer, &QTimer::timeout, &w, [&w, &actie, this, timer] {
        if (!w.isVisible()) return;
        timer->stop();
        owner_verborgen_ = !owner_->isVisible();
        actie(w);
        // Whatever the action left open, the window closes now.
        if (w.isVisible()) {
          scripted_->QueueAnswers({rtl::mrNo, rtl::mrNo, rtl::mrNo});
          w.done(2);
        }
      });
      timer->start();
    };
    v2_->Execute(nullptr);
  }
  std::unique_ptr<QWidget> owner_;
  std::unique_ptr<TlxVimano> v2_;
  bool owner_verborgen_ = false;
};

TEST_F(VimanoVensterTest, CloseAndCalculateListsTheJobAsWrittenByHand) {
  const std::string set = Set("plan.dat", kVolledigeSet);
  v2_->InvoerSet = set;
  QRect venster;
  Run([&](TlxFrmVimano& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Marbo   invoer - plan.dat"));
    w.setGeometry(40, 50, 640, 480);
    venster = w.geometry();
    w.MitSluitenenrekenenClick();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), 1);
  });
  EXPECT_TRUE(owner_verborgen_);
  EXPECT_TRUE(owner_->isVisible());
  EXPECT_EQ(owner_->geometry(), venster);
  EXPECT_EQ(Regels(v2_->Rekensets), std::vector<std::string>{work_.Dir() + "plan.job"});
  // Page by page in program order; the display question with its value, the ALT page none.
  EXPECT_EQ(testutil::ReadBytes(work_ / "plan.job"),
            "ALG\t1\tPlan\r\nALG\t2\trose\r\nALG\t3\t300\r\nALG\t4\t2.5\r\nALG\t5\t74\r\n"
            "DIER\t6\t45292\r\nDIER\t7\t450\r\nDIER\t8\t14\r\nECO\t9\teur\r\nECO\t10\t5\r\n"
            "*EOD\r\n");
  EXPECT_EQ(testutil::ReadBytes(set), kVolledigeSet);
}

TEST_F(VimanoVensterTest, SavingAsATable) {
  const std::string set = Set("PLAN.DAT", kVolledigeSet);
  v2_->InvoerSet = set;
  std::vector<std::string> keuzes;
  Run([&](TlxFrmVimano& w) {
    w.KiesOpslaan = [&](const std::string&, const std::string&) {
      if (keuzes.empty()) return std::string();
      std::string k = keuzes.front();
      keuzes.erase(keuzes.begin());
      return k;
    };
    // The program's folder and the system's own extensions are refused; the dialog comes again.
    keuzes = {home_.Dir() + "x.dat", home_.Dir() + "./y.dat", work_.Dir() + "x.job",
              work_.Dir() + "x.XLS", work_.Dir() + "a.b.dat"};
    EXPECT_TRUE(w.DialoogOpslaan());
    ASSERT_EQ(scripted_->WindowRecords().size(), 4u);
    EXPECT_EQ(scripted_->WindowRecords()[0].caption, "Fout");
    EXPECT_EQ(scripted_->WindowRecords()[0].text,
              "Invoersets mogen niet opgeslagen worden in de directory \r"
              " waar de programmatuur ge\xEFnstalleerd is!");
    EXPECT_EQ(scripted_->WindowRecords()[1].text, scripted_->WindowRecords()[0].text);
    EXPECT_NE(scripted_->WindowRecords()[2].text.find(".job"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work_ / "x.job"));
    // A report's text export is refused the same way.
    EXPECT_EQ(scripted_->WindowRecords()[3].text,
              "Invoersets mogen niet de extensie .XLS hebben; die gebruikt het programma voor "
              "zijn eigen bestanden.");
    EXPECT_FALSE(std::filesystem::exists(work_ / "x.XLS"));
    EXPECT_EQ(w.VragenLijst()->Vraag(1)->Antw()->StrAntw(), "a");
    EXPECT_EQ(w.DlgOpslaan.FileName, work_.Dir() + "a.b.dat");
    EXPECT_NE(testutil::ReadBytes(work_ / "a.b.dat").find("ALG\t1\ta\r\n"), std::string::npos);
    // Cancelled: no current name any more.
    EXPECT_FALSE(w.DialoogOpslaan());
    EXPECT_TRUE(w.DlgOpslaan.FileName.empty());
  });
  EXPECT_EQ(testutil::ReadBytes(set), kVolledigeSet);
}

TEST_F(VimanoVensterTest, CapitalExtensionGivesItsJob) {
  v2_->InvoerSet = Set("PLAN.DAT", kVolledigeSet);
  Run([&](TlxFrmVimano& w) { w.MitSluitenenrekenenClick(); });
  EXPECT_EQ(Regels(v2_->Rekensets), std::vector<std::string>{work_.Dir() + "PLAN.job"});
  // A second run: empty lists, and the owner's caption once.
  Run([&](TlxFrmVimano& w) {
    EXPECT_EQ(v2_->Rekensets.Count(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Marbo   invoer - plan.dat"));
  });
}

TEST_F(VimanoVensterTest, NeeOnAChangedNamedSetWritesTheJobAndKeepsTheSet) {
  const std::string set = Set("plan.dat", kVolledigeSet);
  v2_->InvoerSet = set;
  Run([&](TlxFrmVimano& w) {
    w.BtnVVorClick();  // any step changes the set
    ASSERT_FALSE(w.Ongewijzigd());
    scripted_->QueueAnswer(rtl::mrNo);
    w.MitSluitenenrekenenClick();
    ASSERT_FALSE(scripted_->WindowRecords().empty());
    EXPECT_EQ(scripted_->WindowRecords()[0].text, "Invoerset plan.dat opslaan ?");
  });
  EXPECT_EQ(Regels(v2_->Rekensets), std::vector<std::string>{work_.Dir() + "plan.job"});
  EXPECT_EQ(testutil::ReadBytes(set), kVolledigeSet);
}

TEST_F(VimanoVensterTest, UnnamedSetGetsInvoerJobInTheWindowsFolder) {
  Run([&](TlxFrmVimano& w) {
    w.Map = work_.Dir();
    w.BtnVVolClick();
    // Ja without choosing a file leaves the window open.
    scripted_->QueueAnswer(rtl::mrYes);
    w.KiesOpslaan = [](const std::string&, const std::string&) { return std::string(); };
    w.MitSluitenenrekenenClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scripted_->WindowRecords().at(0).text, "Huidige invoerset opslaan ?");
    // Nee is no choice here: the question offers Ja and Annuleren; the unsaved set is taken as
    // it stands once the user says it is not to be kept.
    w.SetOngewijzigd(true);
    w.MitSluitenenrekenenClick();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(Regels(v2_->Rekensets), std::vector<std::string>{work_.Dir() + "invoer.job"});
  EXPECT_TRUE(std::filesystem::exists(work_ / "invoer.job"));
}

TEST_F(VimanoVensterTest, FixedFileModePutsInvoerJobFirst) {
  v2_->AutoBestand = true;
  v2_->InvoerSet = Set("plan.dat", kVolledigeSet);
  Run([&](TlxFrmVimano& w) {
    w.Map = work_.Dir();
    w.KiesOpslaan = [&](const std::string&, const std::string&) { return work_.Dir() + "m.dat"; };
    w.BtnMaakJobClick();
    EXPECT_EQ(Regels(*w.Rekensets), std::vector<std::string>{work_.Dir() + "m.job"});
    w.MitSluitenenrekenenClick();
  });
  EXPECT_EQ(Regels(v2_->Rekensets),
            (std::vector<std::string>{work_.Dir() + "invoer.job", work_.Dir() + "m.job"}));
}

TEST_F(VimanoVensterTest, KeyChordOnThePageChooserShowsTheJobButton) {
  v2_->InvoerSet = Set("plan.dat", kVolledigeSet);
  Run([&](TlxFrmVimano& w) {
    auto chord = [&] {
      w.CbxPagina->setFocus();
      QKeyEvent key(QEvent::KeyPress, Qt::Key_I,
                    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
      QApplication::sendEvent(w.CbxPagina, &key);
    };
    ASSERT_TRUE(w.BtnMaakJob->isHidden());
    const QRect kiezer = w.CbxPagina->geometry();
    chord();
    EXPECT_FALSE(w.BtnMaakJob->isHidden());
    // The job button beside close-and-calculate; the page chooser makes room for it on its line
    // and keeps its right edge.
    const QRect knop = w.BtnMaakJob->geometry();
    EXPECT_GT(knop.left(), w.BtnSluitEnReken->geometry().right());
    EXPECT_GT(w.CbxPagina->x(), knop.right());
    EXPECT_EQ(w.CbxPagina->y(), kiezer.y());
    EXPECT_EQ(w.CbxPagina->geometry().right(), kiezer.right());
    EXPECT_EQ(w.BtnMaakJob->isEnabled(), w.BtnSluitEnReken->isEnabled());
    // The job button refuses a place the system writes itself, then writes set and job.
    std::vector<std::string> keuzes = {work_.Dir() + "m.log", work_.Dir() + "m.dat"};
    w.KiesOpslaan = [&](const std::string&, const std::string&) {
      std::string k = keuzes.front();
      keuzes.erase(keuzes.begin());
      return k;
    };
    w.BtnMaakJobClick();
    EXPECT_EQ(scripted_->WindowRecords().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(work_ / "m.log"));
    EXPECT_TRUE(std::filesystem::exists(work_ / "m.dat"));
    EXPECT_EQ(Regels(*w.Rekensets), std::vector<std::string>{work_.Dir() + "m.job"});
    chord();
    EXPECT_TRUE(w.BtnMaakJob->isHidden());
    EXPECT_EQ(w.CbxPagina->geometry(), kiezer);  // back in its own place
    w.MitVimanosluitenClick();
  });
  // "Invoer sluiten" keeps the jobs made.
  EXPECT_EQ(Regels(v2_->Rekensets), std::vector<std::string>{work_.Dir() + "m.job"});
}

TEST_F(VimanoVensterTest, ClosingWithTheCloseBoxDeletesTheJobsMadeOnlyWhenItCloses) {
  v2_->InvoerSet = Set("plan.dat", kVolledigeSet);
  Run([&](TlxFrmVimano& w) {
    w.KiesOpslaan = [&](const std::string&, const std::string&) { return work_.Dir() + "m.dat"; };
    w.BtnMaakJobClick();
    ASSERT_TRUE(std::filesystem::exists(work_ / "m.job"));
    w.BtnVVolClick();
    // Annuleren keeps the window and every job.
    scripted_->QueueAnswer(rtl::mrCancel);
    w.done(2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(std::filesystem::exists(work_ / "m.job"));
    EXPECT_EQ(w.Rekensets->Count(), 1);
    scripted_->QueueAnswer(rtl::mrNo);
    w.done(2);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_FALSE(std::filesystem::exists(work_ / "m.job"));
  EXPECT_EQ(v2_->Rekensets.Count(), 0);
  EXPECT_TRUE(std::filesystem::exists(work_ / "m.dat"));
}

TEST_F(VimanoVensterTest, OpeningASetWithAlternativesWarns) {
  const std::string set = Set("plan.dat", kVolledigeSet);
  std::filesystem::create_directories(work_ / "plan");
  testutil::WriteBytes(work_ / "plan" / "ALT1.QDM", "x");
  Run([&](TlxFrmVimano& w) {
    scripted_->QueueAnswer(rtl::mrOk);
    w.OpenInvoerSetEnControleer(set);
    ASSERT_EQ(scripted_->WindowRecords().size(), 1u);
    EXPECT_EQ(scripted_->WindowRecords()[0].caption, "OVAR Vendel");
    EXPECT_EQ(scripted_->WindowRecords()[0].text,
              "Er bestaan al alternatieven bij deze invoerset (plan).\r\r"
              "Bij wijzigingen in deze invoerset worden bestaande\r"
              "alternatieven verwijderd. Om dit te voorkomen dient u\r"
              "deze invoerset nu eerst onder een andere naam op te slaan.");
  });
}

TEST_F(VimanoVensterTest, TheSystemsOwnFilesAreNotOpenedAsSets) {
  const std::string job = Set("plan.JOB", "ALG\t1\tPlan\r\n*EOD\r\n");
  const std::string set = Set("plan.dat", kVolledigeSet);
  Run([&](TlxFrmVimano& w) {
    std::vector<std::string> keuzes = {job, set};
    w.KiesOpenen = [&] {
      std::string k = keuzes.front();
      keuzes.erase(keuzes.begin());
      return k;
    };
    w.MitOpenenClick();
    ASSERT_EQ(scripted_->WindowRecords().size(), 1u);
    EXPECT_EQ(scripted_->WindowRecords()[0].caption, "Fout");
    EXPECT_EQ(w.DlgOpslaan.FileName, set);
    EXPECT_EQ(w.VragenLijst()->Vraag(1)->Antw()->StrAntw(), "Plan");
  });
}

TEST_F(VimanoVensterTest, SavedOnClosingAfterAChangeTheSetKeepsTheAnswersAfterIt) {
  const std::string set = Set("plan.dat", kVolledigeSet);
  v2_->InvoerSet = set;
  Run([&](TlxFrmVimano& w) {
    // Back to question 3, a new number typed and Enter: the questions after it leave the grid.
    TVraagList* list = w.VragenLijst();
    w.ToonVraagRij(list->Vraag(3)->Rij());
    ASSERT_TRUE(w.EdtSpin->isVisible());
    w.EdtSpin->setFocus();
    w.EdtSpin->setText(QStringLiteral("350"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.EdtSpin, &enter);
    ASSERT_LT(list->Geevalueerd(), 9);
    // "Invoer sluiten", Ja to saving, and the save dialog confirmed on the set's own name.
    w.KiesOpslaan = [&](const std::string& map, const std::string& naam) { return map + naam; };
    scripted_->QueueAnswer(rtl::mrYes);
    w.MitVimanosluitenClick();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(testutil::ReadBytes(set),
            "ALG\t1\tplan\r\n"
            "ALG\t2\trose\tSoort kalveren\r\n"
            "ALG\t3\t350\tAantal plaatsen rose kalveren\r\n"
            "ALG\t4\t2.5\tPrijs per kg\r\n"
            "ALG\t5\t74\tOpzetdag\r\n"
            "DIER\t6\t45292\tStartdatum\r\n"
            "DIER\t7\t450\tVoertijd\r\n"
            "ECO\t9\teur\tValuta\r\n"
            "ECO\t10\t5\tRente\r\n"
            "*EOD\r\n");

  // Opened again: every answer, without a question about the set.
  const size_t gevraagd = scripted_->Records().size();
  Run([&](TlxFrmVimano& w) {
    TVraagList* list = w.VragenLijst();
    EXPECT_EQ(list->Geevalueerd(), 10);
    EXPECT_EQ(list->Vraag(3)->GetAntwText(), "350");
    EXPECT_EQ(list->Vraag(9)->GetAntwText(), "eur");
    EXPECT_EQ(list->Vraag(10)->GetAntwText(), "5");
    EXPECT_EQ(scripted_->Records().size(), gevraagd);
  });
}

TEST_F(VimanoVensterTest, AValueItsQuestionCannotTakeIsRefusedAsTheBatchRefusesIt) {
  // Question 3 is an integer whose default is 500 for "rose"; question 4 a number.
  struct Geval {
    std::string regel;
    int vraag;
    std::string standaard;
  };
  const std::vector<Geval> gevallen = {
      {"ALG\t3\t\r\n", 3, "500"},     {"ALG\t3\tabc\r\n", 3, "500"}, {"ALG\t3\t3.5\r\n", 3, "500"},
      {"ALG\t3\t0x10\r\n", 3, "500"},  // a whole number is decimal text
      {"ALG\t4\t2,5\r\n", 4, "2.5"},
  };
  auto set_met = [](const Geval& g) {
    std::string inhoud = kVolledigeSet;
    const std::string oud = g.vraag == 3 ? "ALG\t3\t300\r\n" : "ALG\t4\t2.5\r\n";
    inhoud.replace(inhoud.find(oud), oud.size(), g.regel);
    return inhoud;
  };
  // The batch's lines for the same sets.
  for (size_t i = 0; i < gevallen.size(); ++i)
    v_.AutoInvoerSets.Add(Set("batch" + std::to_string(i) + ".dat", set_met(gevallen[i])));
  v_.AutoRun = true;
  v_.Execute(nullptr);
  std::vector<std::string> batch;
  for (const std::string& regel : Regels(v_.Meldingen)) {
    if (regel.find("Geweigerd") == std::string::npos) continue;
    batch.push_back(regel);
    std::replace(batch.back().begin(), batch.back().end(), '\t', ' ');
  }
  ASSERT_EQ(batch.size(), gevallen.size()) << testing::PrintToString(Regels(v_.Meldingen));

  for (size_t i = 0; i < gevallen.size(); ++i) {
    const Geval& g = gevallen[i];
    SCOPED_TRACE(g.regel);
    v2_->InvoerSet = Set("plan" + std::to_string(i) + ".dat", set_met(g));
    const size_t meldingen = scripted_->WindowRecords().size();
    Run([&](TlxFrmVimano& w) {
      QApplication::processEvents();
      // One message with the batch's line; the question holds its default, is the current one
      // and marked for attention, and the set counts as changed.
      const auto& records = scripted_->WindowRecords();
      ASSERT_EQ(records.size(), meldingen + 1);
      EXPECT_NE(records.back().text.find(batch[i]), std::string::npos) << records.back().text;
      TVraagList* list = w.VragenLijst();
      TVraag* q = list->Vraag(g.vraag);
      EXPECT_EQ(q->GetAntwText(), g.standaard);
      EXPECT_EQ(list->Huidig(), g.vraag);
      EXPECT_TRUE(w.IsAttentieVraag(q));
      EXPECT_EQ(w.PnlGewijzigd->text(), QStringLiteral(" Gewijzigd"));
      // "Volgende attentie vraag" goes on to the end, each question in the grid once.
      w.BtnVlgAttVrgClick();
      EXPECT_EQ(list->Geevalueerd(), 10);
      std::vector<const void*> rijen;
      for (const GridRow& r : w.Grid().rows)
        if (r.object != nullptr) rijen.push_back(r.object);
      EXPECT_EQ(std::set<const void*>(rijen.begin(), rijen.end()).size(), rijen.size());
      w.KiesOpslaan = [&](const std::string& map, const std::string&) {
        return map + "hersteld.dat";
      };
      w.MitOpslaanalsClick();
    });
    const std::string hersteld = testutil::ReadBytes(work_ / "hersteld.dat");
    EXPECT_NE(hersteld.find("ALG\t" + std::to_string(g.vraag) + "\t" + g.standaard + "\t"),
              std::string::npos)
        << hersteld;
  }
}

// Answers from the script while the mouse rests on the grid: a box or message over it takes the
// mouse off the grid, and its closing puts it back, as the window system does.
class MuisOpRooster : public rtl::TScriptedMessageService {
 public:
  QWidget* Rooster = nullptr;

 protected:
  rtl::TModalResult Show(const rtl::TMessageRequest& request) override {
    return Over([&] { return TScriptedMessageService::Show(request); });
  }
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& window) override {
    return Over([&] { return TScriptedMessageService::ShowWindow(window); });
  }

 private:
  rtl::TModalResult Over(const std::function<rtl::TModalResult()>& toon) {
    if (Rooster == nullptr) return toon();
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(Rooster, &weg);
    const rtl::TModalResult r = toon();
    QEnterEvent terug(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(Rooster, &terug);
    return r;
  }
};

TEST_F(VimanoVensterTest, AfterTheMissingAnswerQuestionTheRefusedValuesNameTheirDefaults) {
  // Lines taken out of the whole set, lines changed, and what the window then says and saves.
  struct Geval {
    std::vector<std::string> zonder;
    std::vector<std::pair<std::string, std::string>> vervang;
    std::vector<std::string> vragen;  // the missing answers named, in order
    std::vector<std::string> regels;  // the refused lines named, in order
    int eerste;                       // the question put in front of the user
    std::string hint;
    std::vector<std::string> opgeslagen;
  };
  const std::string vraag_na =
      " ontbreekt in invoerbestand !\r\r Doorgaan met inlezen, gestelde "
      "vragen laten staan ?";
  const std::vector<Geval> gevallen = {
      {{"ALG\t2\trose\r\n"},
       {{"ALG\t3\t300\r\n", "ALG\t3\tabc\r\n"},
        {"ALG\t4\t2.5\r\n", "ALG\t4\tx\r\n"},
        {"ECO\t10\t5\r\n", "ECO\t10\t\r\n"}},
       {"ALG 2"},
       {"ALG 3 abc --> Geweigerd: geen geheel getal; standaardwaarde: 500",
        "ALG 4 x --> Geweigerd: geen getal; standaardwaarde: 2.5",
        "ECO 10  --> Geweigerd: geen waarde; standaardwaarde: 5"},
       3,
       "Standaard: 500  (100 - 2000)",
       {"ALG\t2\trose\t", "ALG\t3\t500\t", "ALG\t4\t2.5\t", "ECO\t10\t5\t"}},
      // A page without the line before the refused one.
      {{"DIER\t6\t45292\r\n"},
       {{"ECO\t10\t5\r\n", "ECO\t10\t3.5\r\n"}},
       {"DIER 6"},
       {"ECO 10 3.5 --> Geweigerd: geen geheel getal; standaardwaarde: 5"},
       10,
       "Standaard: 5  (0 - 20)",
       {"DIER\t6\t45292\t", "ECO\t10\t5\t"}},
      // Refused before and after the missing answer.
      {{"ALG\t5\t74\r\n"},
       {{"ALG\t4\t2.5\r\n", "ALG\t4\tx\r\n"}, {"ECO\t10\t5\r\n", "ECO\t10\tabc\r\n"}},
       {"ALG 5"},
       {"ALG 4 x --> Geweigerd: geen getal; standaardwaarde: 2.5",
        "ECO 10 abc --> Geweigerd: geen geheel getal; standaardwaarde: 5"},
       4,
       "Standaard: 2.5  (0.5 - 10)",
       {"ALG\t4\t2.5\t", "ALG\t5\t74\t", "ECO\t10\t5\t"}},
      // Two missing answers before the refused one: each is asked.
      {{"ALG\t2\trose\r\n", "DIER\t7\t450\r\n"},
       {{"ECO\t10\t5\r\n", "ECO\t10\t\r\n"}},
       {"ALG 2", "DIER 7"},
       {"ECO 10  --> Geweigerd: geen waarde; standaardwaarde: 5"},
       10,
       "Standaard: 5  (0 - 20)",
       {"ALG\t2\trose\t", "DIER\t7\t450\t", "ECO\t10\t5\t"}},
  };
  auto dienst = std::make_unique<MuisOpRooster>();
  MuisOpRooster* muis = dienst.get();
  rtl::TScopedMessages scope(std::move(dienst));
  rtl::TScriptedMessageService* vorige = std::exchange(scripted_, muis);
  for (size_t i = 0; i < gevallen.size(); ++i) {
    const Geval& g = gevallen[i];
    SCOPED_TRACE(i);
    std::string inhoud = kVolledigeSet;
    for (const std::string& regel : g.zonder) inhoud.erase(inhoud.find(regel), regel.size());
    for (const auto& [oud, nieuw] : g.vervang) inhoud.replace(inhoud.find(oud), oud.size(), nieuw);
    const std::string set = Set("plan.dat", inhoud);
    const std::string opgeslagen = "opgeslagen" + std::to_string(i) + ".dat";
    const size_t gevraagd = scripted_->Records().size();
    const size_t meldingen = scripted_->WindowRecords().size();
    // "Doorgaan met inlezen, gestelde vragen laten staan ?": Ja, each time.
    for (size_t k = 0; k < g.vragen.size(); ++k) scripted_->QueueAnswer(rtl::mrYes);
    Run([&](TlxFrmVimano& w) {
      // Opened as "Openen" opens it, in the window on its first question.
      muis->Rooster = w.GrdVragen;
      w.OpenInvoerSetEnControleer(set);
      muis->Rooster = nullptr;
      const auto& records = scripted_->Records();
      ASSERT_EQ(records.size(), gevraagd + g.vragen.size());
      for (size_t k = 0; k < g.vragen.size(); ++k)
        EXPECT_EQ(records[gevraagd + k].request.text, "Vraag " + g.vragen[k] + vraag_na);
      // Then one message that names every refused line with the default it took.
      const auto& lijsten = scripted_->WindowRecords();
      ASSERT_EQ(lijsten.size(), meldingen + 1);
      std::string lijst =
          "Invoerset plan.dat: deze waarden zijn geweigerd;\rde vragen krijgen hun "
          "standaardwaarde.\r";
      for (const std::string& regel : g.regels) lijst += "\r" + regel;
      EXPECT_EQ(lijsten.back().text, lijst);
      // The first of them is current, marked, and its hint is the one shown.
      TVraagList* list = w.VragenLijst();
      TVraag* q = list->Vraag(g.eerste);
      EXPECT_EQ(list->Huidig(), g.eerste);
      EXPECT_TRUE(w.IsAttentieVraag(q));
      EXPECT_EQ(w.PnlStatusBar->text().toStdString(), " " + g.hint);
      EXPECT_EQ(w.EdtSpin->statusTip().toStdString(), g.hint);
      EXPECT_EQ(w.PnlGewijzigd->text(), QStringLiteral(" Gewijzigd"));
      // Saved at once: the defaults the message named.
      w.KiesOpslaan = [&](const std::string& map, const std::string&) { return map + opgeslagen; };
      w.MitOpslaanalsClick();
      // Closed here, so that the next set's questions get their own answers.
      w.done(2);
      EXPECT_FALSE(w.isVisible());
    });
    const std::string bytes = testutil::ReadBytes(work_ / opgeslagen);
    for (const std::string& regel : g.opgeslagen)
      EXPECT_NE(bytes.find("\r\n" + regel), std::string::npos) << regel << "\n" << bytes;
  }
  scripted_ = vorige;
}

TEST_F(VimanoVensterTest, TheShippedSampleWithoutALineAndWithARefusedOne) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  const std::filesystem::path bin = MARBO_BIN_DIR;
  const std::string voorbeeld = testutil::ReadBytes(bin / "voorbeelden" / "nuka_rantsoen.dat");
  // The sample without "VOEALG 5.2" (asked: its default 70 is taken) and with one line more or
  // changed.
  struct Geval {
    std::string regel;
    std::string melding;  // the refused line as the message names it
    std::string huidig;   // the question put in front of the user
    bool gemarkeerd;
    std::string opgeslagen;  // the line a save writes for it, or none
  };
  const std::vector<Geval> gevallen = {
      {"RHUIECN\t2.2\tx\r\n", "RHUIECN 2.2 x --> Geweigerd: geen getal; standaardwaarde: 1.5",
       "RHUIECN 2.2", true, "RHUIECN\t2.2\t1.5\t"},
      // Weeks end the first phase: its weight is not asked, and the user stays on the missing
      // answer.
      {"VOEALG\t5.3\tx\r\n", "VOEALG 5.3 x --> Geweigerd: geen getal; standaardwaarde: 0",
       "VOEALG 5.2", false, ""},
  };
  for (size_t i = 0; i < gevallen.size(); ++i) {
    const Geval& g = gevallen[i];
    SCOPED_TRACE(g.regel);
    std::string inhoud = voorbeeld;
    const size_t weg = inhoud.find("VOEALG\t5.2\t");
    ASSERT_NE(weg, std::string::npos);
    inhoud.erase(weg, inhoud.find("\r\n", weg) + 2 - weg);
    const std::string code = g.regel.substr(0, g.regel.find('\t', g.regel.find('\t') + 1) + 1);
    if (const size_t oud = inhoud.find(code); oud != std::string::npos) {
      inhoud.replace(oud, inhoud.find("\r\n", oud) + 2 - oud, g.regel);
    } else {
      inhoud.insert(weg, g.regel);
    }
    v2_->InvoerSet = Set("nuka.dat", inhoud);
    const std::string opgeslagen = "opgeslagen" + std::to_string(i) + ".dat";
    const size_t gevraagd = scripted_->Records().size();
    scripted_->QueueAnswer(rtl::mrYes);
    Run([&](TlxFrmVimano& w) {
      QApplication::processEvents();
      ASSERT_EQ(scripted_->Records().size(), gevraagd + 1);
      EXPECT_EQ(scripted_->Records().back().request.text,
                "Vraag VOEALG 5.2 ontbreekt in invoerbestand !\r\r Doorgaan met inlezen, "
                "gestelde vragen laten staan ?");
      ASSERT_FALSE(scripted_->WindowRecords().empty());
      const std::string lijst = scripted_->WindowRecords().back().text;
      EXPECT_NE(lijst.find("\r\r" + g.melding), std::string::npos) << lijst;
      TVraagList* list = w.VragenLijst();
      TVraag* q = list->Vraag(list->Huidig());
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(zlk::TrimRightBlanks(q->GetPagina()->Naam()) + " " + q->Naam(), g.huidig);
      EXPECT_EQ(w.IsAttentieVraag(q), g.gemarkeerd);
      w.KiesOpslaan = [&](const std::string& map, const std::string&) { return map + opgeslagen; };
      w.MitOpslaanalsClick();
      w.done(2);
    });
    const std::string bytes = testutil::ReadBytes(work_ / opgeslagen);
    EXPECT_NE(bytes.find("\r\nVOEALG\t5.2\t70\t"), std::string::npos);
    if (!g.opgeslagen.empty()) {
      EXPECT_NE(bytes.find("\r\n" + g.opgeslagen), std::string::npos);
    }
    EXPECT_EQ(bytes.find("\tx\t"), std::string::npos);
  }
}

TEST_F(VimanoVensterTest, NoCommandSavesOrClosesOverAValueEnterWouldRefuse) {
  const std::string set = Set("plan.dat", kVolledigeSet);
  v2_->InvoerSet = set;
  const std::vector<std::pair<const char*, std::function<void(TlxFrmVimano&)>>> opdrachten = {
      {"Opslaan", [](TlxFrmVimano& w) { w.MitOpslaanClick(); }},
      {"Ctrl+S", [](TlxFrmVimano& w) { w.MitOpslaan->trigger(); }},
      {"Opslaan als", [](TlxFrmVimano& w) { w.MitOpslaanalsClick(); }},
      {"Invoer sluiten", [](TlxFrmVimano& w) { w.MitVimanosluitenClick(); }},
      {"Invoer sluiten en rekenen", [](TlxFrmVimano& w) { w.MitSluitenenrekenenClick(); }},
      {"sluitknop", [](TlxFrmVimano& w) { w.close(); }},
      {"Afsluiten", [](TlxFrmVimano& w) { w.MitAfsluitenClick(); }},
      {"Nieuw", [](TlxFrmVimano& w) { w.MitNieuwClick(); }},
      {"Maak job", [](TlxFrmVimano& w) { w.BtnMaakJobClick(); }},
  };
  Run([&](TlxFrmVimano& w) {
    int gekozen = 0;
    w.KiesOpslaan = [&](const std::string& map, const std::string& naam) {
      ++gekozen;
      return map + naam;
    };
    TVraagList* list = w.VragenLijst();
    w.ToonVraagRij(list->Vraag(3)->Rij());
    ASSERT_TRUE(w.EdtSpin->isVisible());
    const size_t gevraagd = scripted_->WindowRecords().size();
    for (const auto& [naam, opdracht] : opdrachten) {
      SCOPED_TRACE(naam);
      // Typed as a person types 5000 in a question of 100 to 2000: 500 is taken on the way.
      w.EdtSpin->setText(QStringLiteral("500"));
      w.EdtSpin->setText(QStringLiteral("5000"));
      opdracht(w);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("5000"));
      EXPECT_EQ(list->Huidig(), 3);
      EXPECT_EQ(gekozen, 0);
      EXPECT_EQ(scripted_->WindowRecords().size(), gevraagd);
      EXPECT_EQ(v2_->Rekensets.Count(), 0);
      EXPECT_EQ(testutil::ReadBytes(set), kVolledigeSet);
    }
    // A valid value not confirmed with Enter is saved.
    w.EdtSpin->setText(QStringLiteral("350"));
    w.MitOpslaan->trigger();
    EXPECT_EQ(gekozen, 1);
  });
  EXPECT_NE(testutil::ReadBytes(set).find("ALG\t3\t350\t"), std::string::npos);
}

TEST_F(VimanoVensterTest, ARefusedSaveOrCloseSaysWhyInTheStatusLine) {
  // A beep alone says nothing on many desktops, and the status line showed the last hint.
  const std::string set = Set("plan.dat", kVolledigeSet);
  v2_->InvoerSet = set;
  const std::string melding =
      " ALG 3 \"Aantal plaatsen rose kalveren\": \"5000\" is geweigerd; toegestaan: 100 - 2000.";
  Run([&](TlxFrmVimano& w) {
    w.KiesOpslaan = [](const std::string& map, const std::string& naam) { return map + naam; };
    TVraagList* list = w.VragenLijst();
    w.ToonVraagRij(list->Vraag(3)->Rij());
    ASSERT_TRUE(w.EdtSpin->isVisible());
    auto hint = [&w](const char* tekst) {
      QStatusTipEvent tip(QString::fromLatin1(tekst));
      QApplication::sendEvent(&w, &tip);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> opdrachten = {
        {"Enter",
         [&w] {
           QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
           QApplication::sendEvent(w.EdtSpin, &enter);
         }},
        {"Ctrl+S", [&w] { w.MitOpslaan->trigger(); }},
        {"Opslaan als", [&w] { w.MitOpslaanalsClick(); }},
        {"Invoer sluiten", [&w] { w.MitVimanosluiten->trigger(); }},
        {"Invoer sluiten en rekenen", [&w] { w.MitSluitenenrekenenClick(); }},
        {"sluitknop", [&w] { w.close(); }},
    };
    for (const auto& [naam, opdracht] : opdrachten) {
      SCOPED_TRACE(naam);
      w.EdtSpin->setText(QStringLiteral("5000"));
      hint("Invoer sluiten");  // the mouse on the menu item
      opdracht();
      QApplication::processEvents();
      ASSERT_TRUE(w.isVisible());
      EXPECT_EQ(w.PnlStatusBar->text().toStdString(), melding);
      // The mouse leaving it does not take the reason away; another hint shows while it is on.
      hint("");
      EXPECT_EQ(w.PnlStatusBar->text().toStdString(), melding);
      hint("Opslaan");
      EXPECT_EQ(w.PnlStatusBar->text().toStdString(), " Opslaan");
      hint("");
      EXPECT_EQ(w.PnlStatusBar->text().toStdString(), melding);
      // Nor the mouse on the grid or the editor, whose hint is the question's.
      ASSERT_FALSE(w.StatusTekst().empty());
      hint(w.StatusTekst().c_str());
      EXPECT_EQ(w.PnlStatusBar->text().toStdString(), melding);
    }
    // A value taken ends it: the next question says its own.
    w.EdtSpin->setText(QStringLiteral("350"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.EdtSpin, &enter);
    EXPECT_EQ(list->Huidig(), 4);
    EXPECT_EQ(w.PnlStatusBar->text().indexOf(QStringLiteral("geweigerd")), -1);
    hint("");
    EXPECT_EQ(w.PnlStatusBar->text().indexOf(QStringLiteral("geweigerd")), -1);
  });
  EXPECT_EQ(testutil::ReadBytes(set), kVolledigeSet);
}

// Answers from the script, and first does what the test asks while the question is open.
class TerwijlGevraagd : public rtl::TScriptedMessageService {
 public:
  std::function<void()> Intussen;

 protected:
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& window) override {
    if (Intussen) std::exchange(Intussen, nullptr)();
    return TScriptedMessageService::ShowWindow(window);
  }
};

TEST_F(VimanoVensterTest, ASaveOverASetSavedElsewhereMeanwhileAsksFirst) {
  // Another window, or a batch that wrote the set back, saved it after this window opened it.
  const std::string set = Set("plan.dat", kVolledigeSet);
  const std::string elders = work_.Dir() + "plan2.dat";
  auto met = [](std::string bytes, const std::string& van, const std::string& naar) {
    bytes.replace(bytes.find(van), van.size(), naar);
    return bytes;
  };
  const std::string ander = met(kVolledigeSet, "ALG\t4\t2.5", "ALG\t4\t3.5");
  const std::string nog_eens = met(kVolledigeSet, "ALG\t4\t2.5", "ALG\t4\t4.5");
  const std::string vraag =
      "Invoerset plan.dat is gewijzigd sinds dit venster hem opende of opsloeg,\r"
      "door een ander venster of een andere run van het programma.\r\r"
      "Opslaan vervangt die wijzigingen door de invoer van dit venster.\r"
      "Toch opslaan ?";
  struct Geval {
    const char* naam;
    std::vector<rtl::TModalResult> antwoorden;
    bool nog_eens_opgeslagen;  // saved once more while the question is open
  } gevallen[] = {
      {"Annuleren", {rtl::mrCancel}, false},
      {"Ja", {rtl::mrYes}, false},
      {"Opslaan als", {4}, false},
      {"Ja, en intussen weer opgeslagen", {rtl::mrYes, rtl::mrYes}, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testutil::WriteBytes(set, kVolledigeSet);
    std::filesystem::remove(elders);
    auto dienst = std::make_unique<TerwijlGevraagd>();
    TerwijlGevraagd* d = dienst.get();
    rtl::TScopedMessages scope(std::move(dienst));
    scripted_ = d;
    v2_->InvoerSet = set;
    bool ongewijzigd = false;
    Run([&](TlxFrmVimano& w) {
      w.KiesOpslaan = [&](const std::string& map, const std::string& naam) {
        // "Opslaan als" in the question chooses another name.
        return d->WindowRecords().empty() ? map + naam : elders;
      };
      // Nothing saved elsewhere: the window's own saves ask nothing, the second neither.
      TVraagList* list = w.VragenLijst();
      list->SetInvoerAntw(list->Vraag(3), "310");
      w.BtnVVorClick();
      w.MitOpslaanClick();
      ASSERT_TRUE(w.Ongewijzigd());
      list->SetInvoerAntw(list->Vraag(3), "320");
      w.BtnVVorClick();
      w.MitOpslaanClick();
      ASSERT_TRUE(w.Ongewijzigd());
      ASSERT_TRUE(d->WindowRecords().empty());
      const std::string eigen = testutil::ReadBytes(set);

      rtl::SaveFileAtomic(set, ander);
      list->SetInvoerAntw(list->Vraag(3), "350");
      w.BtnVVorClick();
      if (g.nog_eens_opgeslagen) d->Intussen = [&] { rtl::SaveFileAtomic(set, nog_eens); };
      for (rtl::TModalResult a : g.antwoorden) d->QueueAnswer(a);
      w.MitOpslaanClick();
      ASSERT_EQ(d->WindowRecords().size(), g.antwoorden.size());
      for (const auto& r : d->WindowRecords()) EXPECT_EQ(r.text, vraag);
      ongewijzigd = w.Ongewijzigd();
      EXPECT_NE(eigen, ander);
      // Closing asks nothing more: the set is saved, or the user chose not to.
      if (!ongewijzigd) w.SetOngewijzigd(true);
    });
    const std::string nu = testutil::ReadBytes(set);
    if (g.antwoorden.front() == rtl::mrYes) {
      // Saved over it, as the user chose: the window's answers, 2.5 among them.
      EXPECT_TRUE(ongewijzigd);
      EXPECT_NE(nu.find("ALG\t3\t350\t"), std::string::npos);
      EXPECT_NE(nu.find("ALG\t4\t2.5\t"), std::string::npos);
    } else {
      // The other save is kept whole.
      EXPECT_EQ(nu, ander);
    }
    if (g.antwoorden.front() == 4) {
      EXPECT_TRUE(ongewijzigd);
      EXPECT_NE(testutil::ReadBytes(elders).find("ALG\t3\t350\t"), std::string::npos);
    } else {
      EXPECT_FALSE(std::filesystem::exists(elders));
    }
    if (g.antwoorden.front() == rtl::mrCancel) EXPECT_FALSE(ongewijzigd);
  }
}

TEST_F(VimanoVensterTest, ASaveWaitsWhileAnotherRunHoldsTheSet) {
  const std::string set = Set("plan.dat", kVolledigeSet);
  v2_->InvoerSet = set;
  Run([&](TlxFrmVimano& w) {
    // Another run at work on the folder's sets holds their lock file.
    const std::string slot = work_.Dir() + ".marbo.lock";
    const int ander = ::open(slot.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(ander, 0);
    struct flock alles {};
    alles.l_type = F_WRLCK;
    alles.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(ander, F_OFD_SETLK, &alles), 0);
    TVraagList* list = w.VragenLijst();
    list->SetInvoerAntw(list->Vraag(3), "350");
    try {
      w.OpslaanInvoerSet(set);
      ADD_FAILURE() << "saved while another run holds the set";
    } catch (const rtl::EFileError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Invoerset " + set +
                    " is niet opgeslagen: een andere run van het programma werkt er nu mee. Sla "
                    "hem straks opnieuw op.");
    }
    EXPECT_TRUE(testutil::ReadBytes(set) == kVolledigeSet);
    // Once that run is done (or killed) the save goes through and leaves no lock file behind.
    ::close(ander);
    w.OpslaanInvoerSet(set);
    EXPECT_NE(testutil::ReadBytes(set).find("ALG\t3\t350\t"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(slot));
  });
}

TEST_F(VimanoVensterTest, ReadStoppedAtAnUnknownCodeKeepsTheAnswersRead) {
  // The unknown code follows the answer of question 6; Ja goes on reading.
  v2_->InvoerSet = Set("plan.dat",
                       "ALG\t1\tPlan\r\nALG\t2\trose\r\nALG\t3\t300\r\nALG\t4\t2.5\r\n"
                       "ALG\t5\t74\r\nDIER\t6\t45292\r\nXYZ\t1\tfoo\r\n*EOD\r\n");
  scripted_->QueueAnswer(rtl::mrYes);
  Run([&](TlxFrmVimano& w) {
    TVraagList* list = w.VragenLijst();
    EXPECT_EQ(w.Lezing().Opgeslagen, 6);
    EXPECT_EQ(list->Vraag(1)->Antw()->StrAntw(), "Plan");
    EXPECT_EQ(list->Vraag(3)->Antw()->StrAntw(), "300");
    EXPECT_EQ(w.DlgOpslaan.FileName, work_.Dir() + "plan.dat");
  });
}

// Shares of a phase that do not add up to 100 % are no ration: the step past the last of them
// is refused as a value outside its bounds is, and the window says why.
TEST_F(VimanoVensterTest, SharesThatAreNoRationStopTheStepPastThem) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  const std::filesystem::path bin = MARBO_BIN_DIR;
  std::filesystem::copy_file(bin / "voorbeelden" / "starter_voeding.dat", work_ / "plan.dat");
  v2_->InvoerSet = work_.Dir() + "plan.dat";
  Run([&](TlxFrmVimano& w) {
    TVraagList* list = w.VragenLijst();
    TVraag* laatste = list->FindVraag("RANTSOEN", "5.3.1");
    TVraag* totaal = list->FindVraag("RANTSOEN", "5.T");
    ASSERT_TRUE(laatste != nullptr && totaal != nullptr);
    auto typ = [&](const char* waarde) {
      w.ToonVraagRij(laatste->Rij());
      ASSERT_TRUE(w.EdtSpin->isVisible());
      w.EdtSpin->setFocus();
      w.EdtSpin->setText(QString::fromLatin1(waarde));
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(w.EdtSpin, &enter);
    };
    const size_t gemeld = scripted_->Records().size();
    typ("55");  // 50 + 20 + 55
    EXPECT_EQ(list->Huidig(), laatste->GetOID());
    EXPECT_EQ(totaal->GetAntwText(), "125");
    ASSERT_EQ(scripted_->Records().size(), gemeld + 1);
    EXPECT_EQ(scripted_->Records().back().request.text,
              "RANTSOEN 5.T \"Totaal mestfase 2 (%)\" is 125; toegestaan: 99.35 - 100.65. De "
              "aandelen van een fase tellen op tot 100 %.");
    typ("30");
    EXPECT_GT(list->Huidig(), totaal->GetOID());
    EXPECT_EQ(totaal->GetAntwText(), "100");
    EXPECT_EQ(scripted_->Records().size(), gemeld + 1);
  });
}

// Shares that are no ration reached without the step past them (opened so, or typed without
// Enter) are refused by every command that writes a job, as the batch refuses the set: no job,
// the check's message, the user on the last share marked for attention.
TEST_F(VimanoVensterTest, NoCommandWritesAJobForSharesThatAreNoRation) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  const std::filesystem::path bin = MARBO_BIN_DIR;
  std::string inhoud = testutil::ReadBytes(bin / "voorbeelden" / "starter_voeding.dat");
  const std::string twintig = "RANTSOEN\t5.2.1\t20\t";
  ASSERT_NE(inhoud.find(twintig), std::string::npos);
  inhoud.replace(inhoud.find(twintig), twintig.size(), "RANTSOEN\t5.2.1\t45\t");
  const std::string set = Set("plan.dat", inhoud);
  v2_->InvoerSet = set;
  const std::string melding =
      "RANTSOEN 5.T \"Totaal mestfase 2 (%)\" is 125; toegestaan: 99.35 - 100.65. De aandelen "
      "van een fase tellen op tot 100 %.";
  const std::vector<std::pair<const char*, std::function<void(TlxFrmVimano&)>>> opdrachten = {
      {"Invoer sluiten en rekenen", [](TlxFrmVimano& w) { w.MitSluitenenrekenenClick(); }},
      {"Maak job", [](TlxFrmVimano& w) { w.BtnMaakJobClick(); }},
      // The first alternative button writes the basis set's job.
      {"alternatief",
       [](TlxFrmVimano& w) {
         QToolButton* knop = w.AltKnoppen.at(0);
         knop->setChecked(true);
         w.BtnAltClick(0, false);
         EXPECT_FALSE(knop->isChecked());
       }},
  };
  Run([&](TlxFrmVimano& w) {
    TVraagList* list = w.VragenLijst();
    TVraag* aandeel = list->FindVraag("RANTSOEN", "5.2.1");
    TVraag* laatste = list->FindVraag("RANTSOEN", "5.3.1");
    ASSERT_TRUE(aandeel != nullptr && laatste != nullptr);
    w.KiesOpslaan = [](const std::string& map, const std::string&) { return map + "m.dat"; };
    auto geweigerd = [&] {
      for (const auto& [naam, opdracht] : opdrachten) {
        SCOPED_TRACE(naam);
        const size_t gemeld = scripted_->Records().size();
        opdracht(w);
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(scripted_->Records().size(), gemeld + 1);
        EXPECT_EQ(scripted_->Records().back().request.text, melding);
        EXPECT_EQ(list->Huidig(), laatste->GetOID());
        EXPECT_TRUE(w.IsAttentieVraag(laatste));
        EXPECT_EQ(v2_->Rekensets.Count(), 0);
        EXPECT_FALSE(std::filesystem::exists(work_ / "plan.job"));
        EXPECT_FALSE(std::filesystem::exists(work_ / "m.dat"));
      }
    };
    // Opened so.
    geweigerd();
    // Mended in the editor without Enter, the job is written with the value typed.
    auto typ = [&](const char* waarde) {
      aandeel->ScrollIntoView();
      w.ToonVraagRij(aandeel->Rij());
      ASSERT_TRUE(w.EdtSpin->isVisible());
      w.EdtSpin->setText(QString::fromLatin1(waarde));
    };
    typ("20");
    // Nee: the set stays as it was.
    scripted_->QueueAnswer(rtl::mrNo);
    w.MitSluitenenrekenenClick();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(Regels(v2_->Rekensets), std::vector<std::string>{work_.Dir() + "plan.job"});
  EXPECT_NE(testutil::ReadBytes(work_ / "plan.job").find("RANTSOEN\t5.2.1\t20\r\n"),
            std::string::npos);
  EXPECT_EQ(testutil::ReadBytes(set), inhoud);

  // A good set made into no ration in the editor, without Enter: refused all the same.
  std::filesystem::remove(work_ / "plan.job");
  std::string goed = inhoud;
  goed.replace(goed.find("RANTSOEN\t5.2.1\t45\t"), twintig.size(), twintig);
  v2_->InvoerSet = Set("goed.dat", goed);
  Run([&](TlxFrmVimano& w) {
    TVraagList* list = w.VragenLijst();
    TVraag* aandeel = list->FindVraag("RANTSOEN", "5.2.1");
    aandeel->ScrollIntoView();
    w.ToonVraagRij(aandeel->Rij());
    ASSERT_TRUE(w.EdtSpin->isVisible());
    w.EdtSpin->setText(QStringLiteral("45"));
    const size_t gemeld = scripted_->Records().size();
    w.MitSluitenenrekenenClick();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(scripted_->Records().size(), gemeld + 1);
    EXPECT_EQ(scripted_->Records().back().request.text, melding);
  });
  EXPECT_EQ(v2_->Rekensets.Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(work_ / "goed.job"));
  EXPECT_EQ(testutil::ReadBytes(work_ / "goed.dat"), goed);
}

// Every way of leaving a number checks it as Enter does: a refused one stays in the editor,
// nothing moves and nothing of it is taken or saved, and the status line says why.
TEST_F(VimanoVensterTest, EveryWayOfLeavingARefusedNumberKeepsItAndSaysWhy) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  std::string origineel;
  const std::string set = OpenVoorbeeld("nuka_rantsoen.dat", origineel);
  Run([&](TlxFrmVimano& w) {
    w.KiesOpslaan = [](const std::string& map, const std::string& naam) { return map + naam; };
    TVraagList* list = w.VragenLijst();
    TVraag* duur = list->FindVraag("VOEALG", "5.2");
    ASSERT_TRUE(duur != nullptr && duur->Gesteld());
    ASSERT_EQ(duur->GetAntwText(), "80");
    duur->ScrollIntoView();
    w.Vernieuw();
    ASSERT_EQ(list->Huidig(), duur->GetOID());
    ASSERT_TRUE(w.EdtSpin->isVisible());
    ASSERT_TRUE(w.Ongewijzigd());
    const QString gewijzigd_tekst = w.PnlGewijzigd->text();
    ASSERT_NE(gewijzigd_tekst, QStringLiteral(" Gewijzigd"));
    // Keys as the user presses them in the answer (the window sees them first).
    auto toets = [&w](int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      const QString& tekst = {}) {
      QKeyEvent e(QEvent::KeyPress, key, mods, tekst);
      QApplication::sendEvent(w.EdtSpin, &e);
      QApplication::processEvents();
    };
    auto typ = [&](const std::string& waarde) {
      w.EdtSpin->setFocus();
      w.EdtSpin->selectAll();
      toets(Qt::Key_Backspace);
      for (char c : waarde) toets(c, Qt::NoModifier, QString(QChar::fromLatin1(c)));
    };
    auto klik = [&w](int row) {
      const QPointF at = w.GrdVragen->CelRect(1, row).center();
      const QPointF scherm = w.GrdVragen->viewport()->mapToGlobal(at);
      QMouseEvent druk(QEvent::MouseButtonPress, at, scherm, Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(w.GrdVragen->viewport(), &druk);
      QMouseEvent los(QEvent::MouseButtonRelease, at, scherm, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
      QApplication::sendEvent(w.GrdVragen->viewport(), &los);
    };
    // A row in view: another question that can be chosen, a page row.
    auto rij_in_beeld = [&w](const std::function<bool(zlk::TZlkCompositeAbstract*)>& past) {
      const VraagGrid& g = w.Grid();
      for (int r = g.top_row; r < std::min(g.RowCount(), g.top_row + g.visible_rows); ++r)
        if (past(g.rows[static_cast<size_t>(r)].object)) return r;
      return -1;
    };
    const int vraag_rij = rij_in_beeld([duur](zlk::TZlkCompositeAbstract* o) {
      auto* q = dynamic_cast<TVraag*>(o);
      return q != nullptr && q != duur && q->Toestand() != vtDisplay;
    });
    const int pagina_rij = rij_in_beeld(
        [](zlk::TZlkCompositeAbstract* o) { return dynamic_cast<TPagina*>(o) != nullptr; });
    ASSERT_GE(vraag_rij, 0);
    ASSERT_GE(pagina_rij, 0);
    ASSERT_NE(w.CbxPagina->currentIndex(), 0);
    bool zoeken_open = false;
    auto actie = [](QAction* a) {
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
      a->trigger();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> wegen = {
        {"Enter", [&] { toets(Qt::Key_Return); }},
        {"Page Down", [&] { toets(Qt::Key_PageDown); }},
        {"Page Up", [&] { toets(Qt::Key_PageUp); }},
        {"Ctrl+Down", [&] { toets(Qt::Key_Down, Qt::ControlModifier); }},
        {"een andere rij", [&] { klik(vraag_rij); }},
        {"een paginarij", [&] { klik(pagina_rij); }},
        {"de paginalijst", [&] { emit w.CbxPagina->activated(0); }},
        {"Zoek tekst",
         [&] {
           // Were the search opened, it would wait for the user: it is closed at once.
           QTimer::singleShot(0, &w, [&] {
             zoeken_open = w.FrmZoek->isVisible();
             if (zoeken_open) w.FrmZoek->reject();
           });
           w.MitZoeken->trigger();
           QApplication::processEvents();
         }},
        {"Eerste", [&] { actie(w.MitEerste); }},
        {"Eén terug", [&] { actie(w.MitEenTerug); }},
        {"Eén verder", [&] { actie(w.MitEenVerder); }},
        {"Tab", [&] { toets(Qt::Key_Tab); }},
        {"Shift+Tab", [&] { toets(Qt::Key_Backtab, Qt::ShiftModifier); }},
    };
    const std::string vraag = "VOEALG 5.2 \"Duur van mestfase 1 (dagen)\": ";
    for (const std::string waarde : {"900", "1234", "-5", ""}) {
      const std::string melding =
          vraag + (waarde.empty() ? "er is geen antwoord" : "\"" + waarde + "\" is geweigerd") +
          "; toegestaan: 1 - 300.";
      for (const auto& [naam, weg] : wegen) {
        SCOPED_TRACE(std::string(naam) + " na " + waarde);
        typ(waarde);
        weg();
        EXPECT_FALSE(zoeken_open);
        EXPECT_EQ(list->Huidig(), duur->GetOID());
        EXPECT_EQ(w.GrdVragen->RijOp(0) >= 0 ? w.Grid().selected_row : -1, duur->Rij());
        EXPECT_EQ(duur->GetAntwText(), "80");
        EXPECT_EQ(w.EdtSpin->text().toStdString(), waarde);
        EXPECT_EQ(w.PnlStatusBar->text().toStdString(), " " + melding);
        // A refused step leaves the set unchanged.
        EXPECT_TRUE(w.Ongewijzigd());
        EXPECT_EQ(w.PnlGewijzigd->text(), gewijzigd_tekst);
        // Nor is anything saved over it.
        w.MitOpslaan->trigger();
        EXPECT_EQ(testutil::ReadBytes(set), origineel);
        EXPECT_EQ(w.PnlStatusBar->text().toStdString(), " " + melding);
        // Escape puts the answer back and says so.
        toets(Qt::Key_Escape);
        EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("80"));
        EXPECT_EQ(w.PnlStatusBar->text().toStdString(),
                  " " + vraag + (waarde.empty() ? "de lege invoer" : "\"" + waarde + "\"") +
                      " is niet overgenomen; het antwoord blijft 80.");
        EXPECT_EQ(list->Huidig(), duur->GetOID());
      }
    }
    // The close box refuses it too, and asks nothing.
    typ("900");
    const size_t gevraagd = scripted_->WindowRecords().size();
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(scripted_->WindowRecords().size(), gevraagd);
    // The arrows step a refused number to a bound, a change the user sees: taken at once, and
    // the refusal is no longer what the status line says.
    toets(Qt::Key_Down);
    EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("300"));
    EXPECT_EQ(duur->GetAntwText(), "300");
    EXPECT_TRUE(w.Weigering().empty());
    EXPECT_EQ(w.PnlStatusBar->text().indexOf(QStringLiteral("geweigerd")), -1);
    typ("80");
    toets(Qt::Key_Return);
    EXPECT_EQ(duur->GetAntwText(), "80");

    // A value that passes is taken once, when the answer is left: the walk after it stays while
    // it is typed and is worked out again then.
    TVraag* uitval = list->FindVraag("MESTALG", "5.2");
    ASSERT_TRUE(uitval != nullptr && uitval->Gesteld());
    ASSERT_EQ(uitval->GetAntwText(), "2.5");
    uitval->ScrollIntoView();
    w.Vernieuw();
    const int rijen = w.Grid().RowCount();
    int genomen = 0;
    QObject::connect(w.EdtSpin, &forms::TlxSpinEdit::Changed, &w, [&genomen] { ++genomen; });
    typ("3");
    EXPECT_EQ(uitval->GetAntwText(), "2.5");
    EXPECT_EQ(w.Grid().RowCount(), rijen);
    EXPECT_EQ(genomen, 0);
    toets(Qt::Key_PageDown);
    EXPECT_EQ(uitval->GetAntwText(), "3");
    EXPECT_EQ(genomen, 1);
    EXPECT_LT(w.Grid().RowCount(), rijen);
    EXPECT_FALSE(w.Ongewijzigd());
    w.MitOpslaan->trigger();
    EXPECT_TRUE(w.Ongewijzigd());
  });
  // Only the changed answer and the alternative that follows it differ.
  std::string verwacht = origineel;
  for (const auto& [van, naar] : std::vector<std::pair<std::string, std::string>>{
           {"MESTALG\t5.2\t2.5\t", "MESTALG\t5.2\t3\t"}, {"ALT\t3.1\t3.5\t", "ALT\t3.1\t4\t"}}) {
    ASSERT_NE(verwacht.find(van), std::string::npos) << van;
    verwacht.replace(verwacht.find(van), van.size(), naar);
  }
  EXPECT_EQ(testutil::ReadBytes(set), verwacht);
}

// A letter button leaves the answer too: a changed number typed there is taken first, which
// drops the alternatives until the questions after it are answered again. Nothing is saved or
// made from the old ones.
TEST_F(VimanoVensterTest, ALetterButtonTakesATypedNumberAndMakesNoAlternativeOfTheOldAnswers) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  std::string origineel;
  const std::string set = OpenVoorbeeld("nuka_rantsoen.dat", origineel);
  Run([&](TlxFrmVimano& w) {
    TVraagList* list = w.VragenLijst();
    TVraag* duur = list->FindVraag("VOEALG", "5.2");
    ASSERT_TRUE(duur != nullptr && duur->Gesteld());
    ASSERT_FALSE(w.AltKnoppen.empty());
    // The buttons come once the questions are answered to the end.
    for (int i = 0; i < 3 && !w.BtnSluitEnReken->isEnabled(); ++i) w.Navigeer(true, false, false);
    QToolButton* knop = w.AltKnoppen[0];
    ASSERT_TRUE(knop->isEnabled());
    duur->ScrollIntoView();
    w.Vernieuw();
    const size_t vensters = scripted_->WindowRecords().size();
    w.EdtSpin->setFocus();
    w.EdtSpin->setText(QStringLiteral("85"));
    knop->click();
    QApplication::processEvents();
    EXPECT_EQ(duur->GetAntwText(), "85");
    EXPECT_FALSE(w.Ongewijzigd());
    EXPECT_FALSE(knop->isChecked());
    EXPECT_FALSE(knop->isEnabled());
    EXPECT_EQ(scripted_->WindowRecords().size(), vensters);
    EXPECT_TRUE(w.Rekensets->Count() == 0);
  });
  EXPECT_EQ(testutil::ReadBytes(set), origineel);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(set).replace_extension(".job")));
}

// The values of an alternative that is off follow the plan in a save, as the batch writes them
// back and as the next opening gives them: not what they were when the set was opened.
TEST_F(VimanoVensterTest, ASaveWritesAnAlternativeThatIsOffAsTheBatchDoes) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  const std::filesystem::path bin = MARBO_BIN_DIR;
  struct Geval {
    const char* wat;
    const char* pagina;
    const char* code;
    const char* getypt;
    std::string regel;  // the alternative's value in the saved set
  };
  const Geval gevallen[] = {
      {"mortality 2 -> 3.5, U off", "MESTALG", "5.2", "3.5", "ALT\t3.1\t4.5\t"},
      {"calf price 290 -> 300, K off", "RDIEECN", "2", "300", "ALT\t1.1\t330\t"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    std::filesystem::copy_file(bin / "voorbeelden" / "starter_voeding.dat", work_ / "plan.dat",
                               std::filesystem::copy_options::overwrite_existing);
    v2_->InvoerSet = work_.Dir() + "plan.dat";
    // As marbo runs the window.
    v2_->Alternatieven = true;
    Run([&](TlxFrmVimano& w) {
      TVraag* q = w.VragenLijst()->FindVraag(g.pagina, g.code);
      ASSERT_NE(q, nullptr);
      q->ScrollIntoView();
      w.ToonVraagRij(q->Rij());
      ASSERT_TRUE(w.EdtSpin->isVisible());
      w.EdtSpin->setFocus();
      w.EdtSpin->setText(QString::fromLatin1(g.getypt));
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(w.EdtSpin, &enter);
      // "Opslaan", confirmed on the set's own name.
      w.KiesOpslaan = [](const std::string& map, const std::string& naam) { return map + naam; };
      w.MitOpslaanClick();
      EXPECT_TRUE(w.Ongewijzigd());
    });
    const std::string opgeslagen = testutil::ReadBytes(work_ / "plan.dat");
    EXPECT_NE(opgeslagen.find(g.regel), std::string::npos) << opgeslagen;
    // The batch takes the saved set as it stands.
    TlxVimano batch;
    batch.Vragen = batch.Netwerk = v2_->Vragen;
    batch.Tabellen = v2_->Tabellen;
    batch.AutoRun = true;
    batch.Alternatieven = true;
    batch.AutoInvoerSets.Add(work_.Dir() + "plan.dat");
    batch.Execute(nullptr);
    for (const std::string& regel : Regels(batch.Meldingen))
      EXPECT_EQ(regel.find("-->"), std::string::npos) << regel;
    EXPECT_EQ(testutil::ReadBytes(work_ / "plan.dat"), opgeslagen);
  }
}

// One click on an arrow of the answer is one step, also when the step works the questions after
// it out again: the question stays where it is on the page, under the mouse. Held, the arrow
// steps on until it is released. A refused number steps to its first minimum.
TEST_F(VimanoVensterTest, OneClickOnAnArrowIsOneStepAndTheQuestionStaysUnderTheMouse) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  std::string origineel;
  OpenVoorbeeld("nuka_rantsoen.dat", origineel);
  Run([&](TlxFrmVimano& w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TVraag* duur = w.VragenLijst()->FindVraag("VOEALG", "5.2");
    ASSERT_TRUE(duur != nullptr && duur->Gesteld());
    duur->ScrollIntoView();
    w.Vernieuw();
    ASSERT_EQ(w.EdtSpin->text(), QStringLiteral("80"));
    QToolButton* op = w.EdtSpin->Button()->UpButton();
    const int top = w.Grid().top_row;
    const QRect plek = w.EdtSpin->geometry();

    testutil::HandKlik(op);
    EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("81"));
    QTest::qWait(1000);
    EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("81"));
    EXPECT_EQ(duur->GetAntwText(), "81");
    EXPECT_EQ(w.Grid().top_row, top);
    EXPECT_EQ(w.EdtSpin->geometry(), plek);

    const QPoint pijl = testutil::InVenster(op, {});
    testutil::HandDruk(op);
    QTest::qWait(700);
    testutil::HandLos(w.windowHandle(), pijl);
    const double los = w.EdtSpin->Value();
    EXPECT_GE(los, 82);
    QTest::qWait(600);
    EXPECT_EQ(w.EdtSpin->Value(), los);
    EXPECT_EQ(w.Grid().top_row, top);
    EXPECT_EQ(w.EdtSpin->geometry(), plek);

    w.EdtSpin->setFocus();
    w.EdtSpin->selectAll();
    QTest::keyClicks(w.EdtSpin, QStringLiteral("900"));
    ASSERT_EQ(w.EdtSpin->text(), QStringLiteral("900"));
    testutil::HandKlik(op);
    EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("1"));
    QTest::qWait(600);
    EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("1"));
    EXPECT_EQ(duur->GetAntwText(), "1");
  });
}

// The alternative's dialog is shown and waits for the test's clicks; every other window answers
// from the script.
class AlternatiefEcht : public rtl::TScriptedMessageService {
 protected:
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& window) override {
    if (window.text == "Alternatief" && window.run) return window.run();
    return TScriptedMessageService::ShowWindow(window);
  }
};

// Clicks with `klik` and runs `doe` in the modal dialog that opens over `venster`, once it is up.
void InDialoog(QWidget* venster, const std::function<void()>& klik,
               const std::function<void(QWidget*)>& doe) {
  QTimer wacht;
  wacht.setInterval(10);
  QObject::connect(&wacht, &QTimer::timeout, venster, [venster, &wacht, &doe] {
    QWidget* dialoog = QApplication::activeModalWidget();
    if (dialoog == nullptr || dialoog == venster || !dialoog->isVisible()) return;
    wacht.stop();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialoog));
    doe(dialoog);
  });
  wacht.start();
  klik();
  EXPECT_FALSE(wacht.isActive()) << "no dialog opened";
}

// Every button the mouse reaches while the answer holds a number it refuses, clicked as a hand
// clicks it. A button that leaves the answer, saves, closes or opens refuses the number as Enter
// does: it stays, nothing moves, nothing is saved or asked, and the status line says why. The
// help, "Waarom" and the default do their own work. In the dialogs over the window, OK of the
// alternative refuses a number of its own and Annuleren closes; the open dialog's Ok is refused
// as opening is, Annuleer closes.
TEST_F(VimanoVensterTest, EveryButtonClickedOverARefusedNumberRefusesItOrDoesItsOwnWork) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  auto dienst = std::make_unique<AlternatiefEcht>();
  rtl::TScriptedMessageService* echt = dienst.get();
  rtl::TScopedMessages scope(std::move(dienst));
  scripted_ = echt;
  std::string origineel;
  const std::string set = OpenVoorbeeld("nuka_rantsoen.dat", origineel);
  // Alternatives made from the set earlier: an opening that goes on would say so.
  std::filesystem::create_directory(work_ / "nuka_rantsoen");
  testutil::WriteBytes(work_ / "nuka_rantsoen" / "Kxx.dat", origineel);
  Run([&](TlxFrmVimano& w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    int opslaan_gekozen = 0;  // the save dialog shown
    w.KiesOpslaan = [&opslaan_gekozen](const std::string&, const std::string&) {
      ++opslaan_gekozen;
      return std::string();
    };
    TVraagList* list = w.VragenLijst();
    TVraag* duur = list->FindVraag("VOEALG", "5.2");
    ASSERT_TRUE(duur != nullptr && duur->Gesteld());
    // The letter buttons come once the questions are answered to the end.
    for (int i = 0; i < 3 && !w.BtnSluitEnReken->isEnabled(); ++i) w.Navigeer(true, false, false);
    duur->ScrollIntoView();
    w.Vernieuw();
    ASSERT_EQ(w.AltKnoppen.size(), 3u);
    const std::string melding =
        " VOEALG 5.2 \"Duur van mestfase 1 (dagen)\": \"900\" is geweigerd; toegestaan: 1 - 300.";
    auto escape = [&w] {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(w.EdtSpin, &esc);
    };
    // What the dialog showed right after the click in it.
    bool dialoog_open = false;
    QString dialoog_tekst;
    auto openen = [&](bool ok) {
      InDialoog(
          &w, [&w] { testutil::HandKlik(w.BtnOpenen); },
          [&, ok](QWidget* d) {
            auto* kiezer = dynamic_cast<TOpenDialogFrm*>(d);
            ASSERT_NE(kiezer, nullptr);
            if (ok) {
              int rij = 0;
              QTableWidget* sets = kiezer->GrdBestanden;
              while (rij < sets->rowCount() && kiezer->RijBestand(rij) != "nuka_rantsoen.dat")
                ++rij;
              ASSERT_LT(rij, sets->rowCount());
              testutil::HandKlik(sets->viewport(),
                                 sets->visualItemRect(sets->item(rij, 0)).center());
            }
            testutil::HandKlik(ok ? kiezer->BtnOk : kiezer->BtnAnnuleren);
            dialoog_open = kiezer->isVisible();
          });
    };
    auto alternatief = [&](bool ok) {
      InDialoog(
          &w, [&w] { testutil::HandKlik(w.AltKnoppen[2]); },
          [&, ok](QWidget* d) {
            ASSERT_EQ(d, w.FrmDialog);
            forms::TlxSpinEdit* veld = w.FrmDialog->EdtFloat;
            ASSERT_TRUE(veld->hasFocus());
            veld->selectAll();
            QTest::keyClicks(veld, QStringLiteral("900"));
            testutil::HandKlik(ok ? w.FrmDialog->BtnOK : w.FrmDialog->BtnAnnuleren);
            dialoog_open = w.FrmDialog->isVisible();
            dialoog_tekst = veld->text();
            if (dialoog_open) w.FrmDialog->reject();
          });
    };
    enum class Na { kGeweigerd, kHelp, kWaarom, kStandaard, kDialoogWeigert, kDialoogDicht };
    struct Geval {
      const char* knop;
      std::function<void()> klik;
      Na na;
      bool getypt = true;  // 900 typed in the answer first; else the dialog opens over 80
    };
    auto knop = [](QToolButton* b) {
      return [b] {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        testutil::HandKlik(b);
      };
    };
    const std::vector<Geval> gevallen = {
        {"K", knop(w.AltKnoppen[0]), Na::kGeweigerd},
        {"V", knop(w.AltKnoppen[1]), Na::kGeweigerd},
        {"U", knop(w.AltKnoppen[2]), Na::kGeweigerd},
        {"Invoer sluiten",
         [&w] {
           testutil::HandKlik(w.MnuHoofdmenu,
                              w.MnuHoofdmenu->actionGeometry(w.MitBestand->menuAction()).center());
           ASSERT_TRUE(QTest::qWaitForWindowExposed(w.MitBestand));
           testutil::HandKlik(w.MitBestand,
                              w.MitBestand->actionGeometry(w.MitVimanosluiten).center());
         },
         Na::kGeweigerd},
        {"Invoer sluiten en rekenen", knop(w.BtnSluitEnReken), Na::kGeweigerd},
        {"Opslaan", knop(w.BtnOpslaan), Na::kGeweigerd},
        {"Nieuw", knop(w.BtnNieuw), Na::kGeweigerd},
        {"Openen, Ok", [&] { openen(true); }, Na::kGeweigerd},
        {"Openen, Annuleer", [&] { openen(false); }, Na::kDialoogDicht},
        {"Volgende vraag", knop(w.BtnVVol), Na::kGeweigerd},
        {"Vorige vraag", knop(w.BtnVVor), Na::kGeweigerd},
        {"Volgende attentie vraag", knop(w.BtnVlgAttVrg), Na::kGeweigerd},
        {"Zoek", knop(w.BtnZoek), Na::kGeweigerd},
        {"Pagina-toelichting", knop(w.BtnPagToelichting), Na::kHelp},
        {"Waarom", knop(w.BtnVWaarom), Na::kWaarom},
        {"U, OK", [&] { alternatief(true); }, Na::kDialoogWeigert, false},
        {"U, Annuleren", [&] { alternatief(false); }, Na::kDialoogDicht, false},
        {"Standaard", knop(w.BtnStandAntw), Na::kStandaard},
    };
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(g.knop);
      w.FrmHelp->hide();
      w.FrmWaarom->hide();
      // The last refusal is put away first: the status line must say this one.
      escape();
      w.EdtSpin->setFocus();
      w.EdtSpin->selectAll();
      if (g.getypt) QTest::keyClicks(w.EdtSpin, QStringLiteral("900"));
      const QString voor = w.EdtSpin->text();
      const size_t gevraagd = scripted_->WindowRecords().size();
      dialoog_open = true;
      dialoog_tekst.clear();
      g.klik();
      QTest::qWait(50);
      ASSERT_TRUE(w.isVisible());
      EXPECT_EQ(list->Huidig(), duur->GetOID());
      EXPECT_EQ(scripted_->WindowRecords().size(), gevraagd)
          << scripted_->WindowRecords().back().text;
      for (QToolButton* letter : w.AltKnoppen) EXPECT_FALSE(letter->isChecked());
      switch (g.na) {
        case Na::kGeweigerd:
          EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("900"));
          EXPECT_EQ(duur->GetAntwText(), "80");
          EXPECT_EQ(w.PnlStatusBar->text().toStdString(), melding);
          EXPECT_EQ(testutil::ReadBytes(set), origineel);
          EXPECT_EQ(opslaan_gekozen, 0);
          EXPECT_EQ(w.Rekensets->Count(), 0);
          EXPECT_FALSE(w.FrmZoek->isVisible());
          break;
        case Na::kHelp:
        case Na::kWaarom:
          EXPECT_TRUE(g.na == Na::kHelp ? w.FrmHelp->isVisible() : w.FrmWaarom->isVisible());
          EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("900"));
          EXPECT_EQ(duur->GetAntwText(), "80");
          break;
        case Na::kStandaard:
          EXPECT_EQ(w.EdtSpin->text(), QStringLiteral("70"));
          EXPECT_EQ(duur->GetAntwText(), "70");
          EXPECT_EQ(w.PnlStatusBar->text().indexOf(QStringLiteral("geweigerd")), -1);
          break;
        case Na::kDialoogWeigert:
          EXPECT_TRUE(dialoog_open);
          EXPECT_EQ(dialoog_tekst, QStringLiteral("900"));
          EXPECT_EQ(duur->GetAntwText(), "80");
          break;
        case Na::kDialoogDicht:
          EXPECT_FALSE(dialoog_open);
          EXPECT_EQ(w.EdtSpin->text(), voor);
          EXPECT_EQ(duur->GetAntwText(), "80");
          break;
      }
    }
  });
}

TEST(VimanoProgramma, SampleSetsOfTheShippedProgramGiveTheirJobs) {
  const std::filesystem::path bin = MARBO_BIN_DIR;
  if (!std::filesystem::exists(bin / "dzm.wgx")) GTEST_SKIP() << "dzm.wgx is not built";
  testutil::TempDir home;
  testutil::TempDir work;
  setenv("MARBO_HOME", home.Dir().c_str(), 1);
  rtl::TScopedMessages messages(std::make_unique<rtl::TScriptedMessageService>());
  std::filesystem::copy_file(bin / "vimano.sqlite", home / "vimano.sqlite");
  std::filesystem::copy_file(bin / "marbo.ini", home / "marbo.ini");
  TlxVimano v;
  v.Vragen = v.Netwerk = (bin / "dzm.wgx").string();
  v.Tabellen = home.Dir();
  v.AutoRun = true;
  const std::vector<std::string> namen = {"starter_economie", "starter_voeding", "nuka_capaciteit",
                                          "nuka_rantsoen", "nuka_voerschema"};
  for (const std::string& naam : namen) {
    std::filesystem::copy_file(bin / "voorbeelden" / (naam + ".dat"), work / (naam + ".dat"));
    v.AutoInvoerSets.Add(work.Dir() + naam + ".dat");
  }
  v.Execute(nullptr);
  ASSERT_EQ(v.Rekensets.Count(), 5) << testing::PrintToString(Regels(v.Meldingen));
  // The first help text of the program with a digit on both sides of its first point.
  EXPECT_EQ(v.FrwVersie, "DZM vraagprogramma versie 1.00 (december 2026)");
  for (size_t i = 0; i < namen.size(); ++i) {
    const std::string& naam = namen[i];
    EXPECT_EQ(v.Resultaten[i].Uitkomst, TSetUitkomst::Verwerkt) << v.Resultaten[i].Reden;
    EXPECT_EQ(v.Rekensets[static_cast<int>(i)], work.Dir() + naam + ".job");
    // Written back unchanged.
    EXPECT_EQ(testutil::ReadBytes(work / (naam + ".dat")),
              testutil::ReadBytes(bin / "voorbeelden" / (naam + ".dat")))
        << naam;
    // A job that ends as the model's reader wants, with the set's name.
    const std::string job = testutil::ReadBytes(work / (naam + ".job"));
    EXPECT_TRUE(job.ends_with("\r\n*EOD\r\n")) << naam;
    EXPECT_NE(job.find("ALG\t1\t" + naam + "\r\n"), std::string::npos) << naam;
  }
  unsetenv("MARBO_HOME");
}

TEST(VimanoProgramma, ShippedAlternativesMakeTheirSetsUnattended) {
  const std::filesystem::path bin = MARBO_BIN_DIR;
  if (!std::filesystem::exists(bin / "dzm.wgx")) GTEST_SKIP() << "dzm.wgx is not built";
  testutil::TempDir home;
  testutil::TempDir work;
  setenv("MARBO_HOME", home.Dir().c_str(), 1);
  auto scripted = std::make_unique<rtl::TScriptedMessageService>();
  rtl::TScriptedMessageService* berichten = scripted.get();
  rtl::TScopedMessages messages(std::move(scripted));
  std::filesystem::copy_file(bin / "vimano.sqlite", home / "vimano.sqlite");
  std::filesystem::copy_file(bin / "marbo.ini", home / "marbo.ini");
  // The sample with the calf price and the mortality switched on.
  std::string set = testutil::ReadBytes(bin / "voorbeelden" / "nuka_capaciteit.dat");
  for (const char* nr : {"1", "3"}) {
    const std::string van = std::string("ALT\t") + nr + "\tNEE";
    set.replace(set.find(van), van.size(), std::string("ALT\t") + nr + "\tJA");
  }
  testutil::WriteBytes(work / "plan.dat", set);
  TlxVimano v;
  v.Vragen = v.Netwerk = (bin / "dzm.wgx").string();
  v.Tabellen = home.Dir();
  v.AutoRun = true;
  v.Alternatieven = true;
  v.AutoInvoerSets.Add(work.Dir() + "plan.dat");
  v.Execute(nullptr);
  const std::string map = work.Dir() + "plan/";
  EXPECT_EQ(Regels(v.Rekensets), (std::vector<std::string>{work.Dir() + "plan.job", map + "xxU.job",
                                                           map + "Kxx.job", map + "KxU.job"}))
      << testing::PrintToString(Regels(v.Meldingen));
  EXPECT_EQ(v.Resultaten.at(0).Uitkomst, TSetUitkomst::Verwerkt) << v.Resultaten[0].Reden;
  EXPECT_TRUE(berichten->Records().empty());
  // The calf price of the alternative set differs from the basis set's.
  auto regel = [](const std::string& job, const std::string& begin) {
    const size_t at = job.find(begin);
    return at == std::string::npos ? std::string() : job.substr(at, job.find('\r', at) - at);
  };
  const std::string basis = testutil::ReadBytes(work / "plan.job");
  const std::string kalf = testutil::ReadBytes(map + "Kxx.job");
  EXPECT_NE(regel(kalf, "RDIEECN\t2\t"), "");
  EXPECT_NE(regel(kalf, "RDIEECN\t2\t"), regel(basis, "RDIEECN\t2\t"));
  EXPECT_EQ(regel(testutil::ReadBytes(map + "xxU.job"), "RDIEECN\t2\t"),
            regel(basis, "RDIEECN\t2\t"));
  unsetenv("MARBO_HOME");
}

// The shipped question program run unattended, alternatives on, over sets made from a sample.
class ShippedAlternatives : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(bin_ / "dzm.wgx")) GTEST_SKIP() << "dzm.wgx is not built";
    setenv("MARBO_HOME", home_.Dir().c_str(), 1);
    std::filesystem::copy_file(bin_ / "vimano.sqlite", home_ / "vimano.sqlite");
    std::filesystem::copy_file(bin_ / "marbo.ini", home_ / "marbo.ini");
  }
  void TearDown() override { unsetenv("MARBO_HOME"); }

  // nuka_capaciteit as plan.dat, with the lines that start as given replaced whole.
  std::string Plan(const std::vector<std::pair<std::string, std::string>>& lines,
                   const std::string& extra = "") {
    std::string set = testutil::ReadBytes(bin_ / "voorbeelden" / "nuka_capaciteit.dat");
    for (const auto& [start, line] : lines) {
      const size_t at = set.find("\n" + start + "\t");
      EXPECT_NE(at, std::string::npos) << start;
      if (at == std::string::npos) continue;
      set.replace(at + 1, set.find('\r', at) - at - 1, line);
    }
    set.insert(set.find("*EOD"), extra);
    testutil::WriteBytes(work_ / "plan.dat", set);
    return work_.Dir() + "plan.dat";
  }
  std::unique_ptr<TlxVimano> Run(const std::string& set) {
    auto v = std::make_unique<TlxVimano>();
    v->Vragen = v->Netwerk = (bin_ / "dzm.wgx").string();
    v->Tabellen = home_.Dir();
    v->AutoRun = true;
    v->Alternatieven = true;
    v->AutoInvoerSets.Add(set);
    v->Execute(nullptr);
    return v;
  }
  std::vector<std::string> Jobs(std::initializer_list<const char*> alternatives) const {
    std::vector<std::string> jobs = {work_.Dir() + "plan.job"};
    for (const char* a : alternatives) jobs.push_back(work_.Dir() + "plan/" + a + ".job");
    return jobs;
  }

  const std::filesystem::path bin_ = MARBO_BIN_DIR;
  testutil::TempDir home_;
  testutil::TempDir work_;
  rtl::TScopedMessages messages_{std::make_unique<rtl::TScriptedMessageService>()};
};

// A set with a line the program does not know is left as it is, also when its alternatives are
// made from it.
TEST_F(ShippedAlternatives, ASetWithAnUnknownLineIsNotWrittenBack) {
  const std::string set =
      Plan({{"ALT\t1", "ALT\t1\tJA\tK|Kalfprijs 10 % hoger<k>"}}, "XYZ\t1\tonbekend\r\n");
  const std::string bytes = testutil::ReadBytes(set);
  std::unique_ptr<TlxVimano> v = Run(set);
  EXPECT_EQ(testutil::ReadBytes(set), bytes);
  EXPECT_EQ(Regels(v->Rekensets), Jobs({"Kxx"})) << testing::PrintToString(Regels(v->Meldingen));
  ASSERT_EQ(v->Resultaten.size(), 1u);
  EXPECT_EQ(v->Resultaten[0].Uitkomst, TSetUitkomst::NietTeruggeschreven);
  EXPECT_TRUE(Bevat(v->Meldingen, "is niet teruggeschreven: 1 regel is niet herkend"));
  // The alternative holds the unknown line no more than the job does, but its price.
  const std::string alt = testutil::ReadBytes(work_ / "plan" / "Kxx.dat");
  EXPECT_EQ(alt.find("XYZ"), std::string::npos);
  EXPECT_NE(alt.find("RDIEECN\t2\t132\t"), std::string::npos) << alt;
}

// Every alternative's default stays in its range, and in the range of the question it changes,
// for any value the basis question allows: at the ends of those ranges, in euro and in guilders,
// each run makes every alternative plan and writes back a set the next run takes as it stands.
TEST_F(ShippedAlternatives, AtTheEndsOfTheRangesEveryRunMakesTheAlternatives) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<std::string> jobs;
  };
  const std::string k = "ALT\t1\tJA\tK|Kalfprijs 10 % hoger<k>";
  const std::string kvu[] = {k, "ALT\t2\tJA\tV|Vleesprijs 20 cent hoger<v>",
                             "ALT\t3\tJA\tU|Uitval 1 % hoger<u>"};
  const Case cases[] = {
      {"25 % mortality, K on",
       {{"MESTALG\t5.2", "MESTALG\t5.2\t25\tUitval (%)"}, {"ALT\t1", k}},
       Jobs({"Kxx"})},
      {"euro, all at their maximum",
       {{"MESTALG\t5.2", "MESTALG\t5.2\t25\tUitval (%)"},
        {"RDIEECN\t2", "RDIEECN\t2\t5000\tAankoopprijs per kalf"},
        {"RSLACHT\t3", "RSLACHT\t3\t50\tVleesprijs per kg karkas"},
        {"ALT\t1", kvu[0]},
        {"ALT\t2", kvu[1]},
        {"ALT\t3", kvu[2]}},
       Jobs({"xxU", "xVx", "xVU", "Kxx", "KxU", "KVx", "KVU"})},
      {"guilders, all at their maximum",
       {{"ALG\t6", "ALG\t6\tgld\tValuta (eur of gld)"},
        {"MESTALG\t5.2", "MESTALG\t5.2\t25\tUitval (%)"},
        {"RDIEECN\t2", "RDIEECN\t2\t11018.55\tAankoopprijs per kalf"},
        {"RSLACHT\t3", "RSLACHT\t3\t110.18\tVleesprijs per kg karkas"},
        {"ALT\t1", kvu[0]},
        {"ALT\t2", kvu[1]},
        {"ALT\t3", kvu[2]}},
       Jobs({"xxU", "xVx", "xVU", "Kxx", "KxU", "KVx", "KVU"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string set = Plan(c.lines);
    std::string written;
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      std::unique_ptr<TlxVimano> v = Run(set);
      EXPECT_EQ(Regels(v->Rekensets), c.jobs) << testing::PrintToString(Regels(v->Meldingen));
      ASSERT_EQ(v->Resultaten.size(), 1u);
      EXPECT_EQ(v->Resultaten[0].Uitkomst, TSetUitkomst::Verwerkt) << v->Resultaten[0].Reden;
      // Nothing read was changed: no value out of its range.
      for (const std::string& regel : Regels(v->Meldingen))
        EXPECT_EQ(regel.find("-->"), std::string::npos) << regel;
      if (run == 2) EXPECT_EQ(testutil::ReadBytes(set), written);
      written = testutil::ReadBytes(set);
    }
    std::filesystem::remove_all(work_ / "plan");
  }
}

// A set without its description opened in the window: asked as any missing answer is, the text
// then holds its default, as the batch gives it ("Ontbreekt; standaardwaarde: Nieuw plan").
TEST_F(VimanoVensterTest, AMissingTextTakesItsDefaultAsTheBatchGivesIt) {
  if (!MetProgrammaVragen()) GTEST_SKIP() << "dzm.wgx is not built";
  const std::filesystem::path bin = MARBO_BIN_DIR;
  std::string inhoud = testutil::ReadBytes(bin / "voorbeelden" / "starter_voeding.dat");
  const std::string omschrijving = "ALG\t2\tStarters, voeding en economie\r\n";
  ASSERT_NE(inhoud.find(omschrijving), std::string::npos);
  inhoud.erase(inhoud.find(omschrijving), omschrijving.size());
  v2_->InvoerSet = Set("plan.dat", inhoud);
  // "Doorgaan met inlezen, gestelde vragen laten staan?": Ja.
  scripted_->QueueAnswer(rtl::mrYes);
  const size_t gevraagd = scripted_->Records().size();
  Run([&](TlxFrmVimano& w) {
    ASSERT_EQ(scripted_->Records().size(), gevraagd + 1);
    EXPECT_EQ(scripted_->Records().back().request.text.rfind("Vraag ALG 2 ontbreekt", 0), 0u);
    EXPECT_EQ(w.VragenLijst()->FindVraag("ALG", "2")->GetAntwText(), "Nieuw plan");
  });
}

}  // namespace
}  // namespace input
