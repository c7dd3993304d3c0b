// The input component driven directly: its start (question program, settings, lookup database),
// the unattended run over a list of sets and the interactive run with the window.
#include "input/ui/lx_vimano.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag_list.h"
#include "support/test_util.h"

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
  testutil::WriteBytes(home_ / "marbo.ini", "[Gebruik]\r\nApplicatie=Eigen\r\n[Eigen_Params]\r\nPath=" +
                                                work_.Dir() + "tabellen\r\nPassword=geheim\r\n");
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

}  // namespace
