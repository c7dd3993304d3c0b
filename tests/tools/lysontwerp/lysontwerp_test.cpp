// The layout editor's start: the output sets' currency chooses the data definitions, sets and
// --euro that disagree are said before anything runs, and a set opened over euro plans is saved
// as it was.
#include <gtest/gtest.h>

#include <QToolButton>
#include <filesystem>

#include "base/rtl/textfile.h"
#include "report/ui/frm_ravlon.h"
#include "report/ui/ui_test_util.h"
#include "support/test_util.h"
#include "tools/lysontwerp/ontwerp.h"

namespace lysontwerp {
namespace {

class LysontwerpTest : public uitest::RavlonTest {
 protected:
  // A sample output set (the samples are in euro) under another name, in the given currency.
  std::string SetIn(const std::string& naam, const std::string& valuta) {
    std::string tekst = rtl::ReadFileBytes(Set("starter_voeding"));
    const std::string regel = "VALUTA\teur";
    const size_t at = tekst.find(regel);
    EXPECT_NE(at, std::string::npos);
    tekst.replace(at, regel.size(), "VALUTA\t" + valuta);
    const std::string bestand = (dir_ / "sets" / (naam + ".qdm")).string();
    testutil::WriteBytes(bestand, tekst);
    return bestand;
  }

  // The unit and the first plan's value of the first row of "Saldo per afgeleverd kalf" as the
  // report window's editor shows them.
  struct Getoond {
    std::string eenheid, waarde;
  };
  static Getoond SaldoRij(report::TFrmRavlon& frm) {
    frm.show();
    frm.btnEditer->click();
    EXPECT_EQ(frm.Modus(), 1);
    report::TRapport& r = frm.Rapport();
    for (const auto& o : r.Objecten()) {
      auto* t = dynamic_cast<report::TTabelKolomTabel*>(o.get());
      if (!t || r.Opslag().SleutelVan(t->Kolom()) != "TABSALDOROSE.BEDRAG") continue;
      report::TVarObject& rij = *t->RijLijst().front().object;
      return {rij.EenheidLabel().Caption(), rij.Velden().Veld(0).Caption()};
    }
    ADD_FAILURE() << "geen tabel TABSALDOROSE.BEDRAG";
    return {};
  }

  std::string Skort() {
    const std::string bestand = (dir_ / "skort.lys").string();
    std::filesystem::copy_file(MARBO_BIN_DIR "/skort.lys", bestand);
    return bestand;
  }
};

TEST_F(LysontwerpTest, TheSetsCurrencyChoosesTheDataDefinitionsAndADisagreementIsSaid) {
  const std::string eur = SetIn("in_euro", "eur");
  const std::string eur2 = SetIn("ook_euro", "eur");
  const std::string gld = SetIn("in_gulden", "gld");
  const std::string nvt = SetIn("zonder_bedragen", "nvt");
  const std::string hoofdletters = SetIn("in_hoofdletters", "EUR");
  // Currencies the report choice never offers: their amounts would show as guilders.
  const std::string xyz = SetIn("in_xyz", "xyz");
  const std::string leeg = SetIn("valuta_leeg", "");
  const std::string weg = (dir_ / "sets" / "weg.qdm").string();
  const std::string lys = Skort();
  const std::string nietGelezen = " kan niet gelezen worden: ";
  struct Geval {
    std::vector<std::string> args;
    std::string eenheid;  // shown; empty: nothing runs
    std::string melding;  // said in a box
  };
  const std::vector<Geval> gevallen = {
      {{eur, lys}, "(euro)", ""},
      {{"--euro", eur, eur2, lys}, "(euro)", ""},
      {{gld, lys}, "(gld)", ""},
      {{nvt, lys}, "(gld)", ""},
      {{nvt, "--euro", lys}, "(euro)", ""},
      {{nvt, eur, lys}, "(euro)", ""},
      {{"--euro", gld, lys},
       "",
       "--euro past niet bij de uitvoersets: " + gld +
           " is in gulden. Laat --euro weg of geef uitvoersets in euro."},
      {{eur, nvt, gld, lys},
       "",
       "De uitvoersets hebben verschillende valuta: " + gld + " is in gulden, " + eur +
           " in euro. Een rapport toont de bedragen in \xE9\xE9n valuta: geef uitvoersets van "
           "\xE9\xE9n "
           "valuta."},
      {{eur, weg, lys}, "", "De valuta van uitvoerset " + weg + nietGelezen},
      {{hoofdletters, lys}, "(euro)", ""},
      {{xyz, lys},
       "",
       "De valuta van uitvoerset " + xyz + nietGelezen +
           "onbekende valuta \"xyz\" (eur of gld verwacht)"},
      {{"--euro", eur, leeg, lys},
       "",
       "De valuta van uitvoerset " + leeg + nietGelezen +
           "de regel VALUTA heeft geen waarde (eur of gld verwacht)"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.args.front() + " ... " + std::to_string(g.args.size()));
    const size_t eerder = Meldingen().size();
    Getoond getoond;
    bool venster = false;
    service_->bijVenster = [&](const rtl::TModalWindow&) {
      venster = true;
      getoond = SaldoRij(*report::TFrmRavlon::Huidig());
    };
    const int uitkomst = Ontwerp(g.args, uitest::kDsd, eigenaar_);
    EXPECT_EQ(venster, !g.eenheid.empty());
    if (g.eenheid.empty()) {
      EXPECT_EQ(uitkomst, 2);
      ASSERT_EQ(Meldingen().size(), eerder + 1);
      // A file that cannot be read adds the system's reason.
      EXPECT_EQ(Meldingen().back().substr(0, g.melding.size()), g.melding);
      continue;
    }
    EXPECT_EQ(uitkomst, 0);
    EXPECT_EQ(Meldingen().size(), eerder) << Meldingen().back();
    EXPECT_EQ(getoond.eenheid, g.eenheid);
    EXPECT_FALSE(getoond.waarde.empty());
  }
}

// Opened over euro plans, "Editor" and Ctrl+S without a change: the designed guilder units stay
// in the file; with a real edit the edit is saved and the units still stay as designed.
TEST_F(LysontwerpTest, ASaveWithoutAChangeLeavesTheSetAsItWasInEitherCurrency) {
  for (const std::string valuta : {"eur", "gld"}) {
    SCOPED_TRACE(valuta);
    const std::string set = SetIn("plan_" + valuta, valuta);
    const std::string lys = Skort();
    const std::string voor = rtl::ReadFileBytes(lys);
    ASSERT_NE(voor.find("gld/jaar"), std::string::npos);
    service_->bijVenster = [&](const rtl::TModalWindow&) {
      report::TFrmRavlon& frm = *report::TFrmRavlon::Huidig();
      EXPECT_EQ(SaldoRij(frm).eenheid, valuta == "eur" ? "(euro)" : "(gld)");
      frm.MitOpslaan->trigger();
    };
    EXPECT_EQ(Ontwerp({set, lys}, uitest::kDsd, eigenaar_), 0);
    EXPECT_EQ(rtl::ReadFileBytes(lys), voor);

    // A real edit in euro: the table moved down is saved so, the units as designed.
    service_->bijVenster = [&](const rtl::TModalWindow&) {
      report::TFrmRavlon& frm = *report::TFrmRavlon::Huidig();
      SaldoRij(frm);
      for (const auto& o : frm.Rapport().Objecten())
        if (auto* t = dynamic_cast<report::TTabelKolomTabel*>(o.get())) t->SetTop(t->Top() + 8);
      frm.Rapport().SetOpgeslagen(false);
      frm.MitOpslaan->trigger();
    };
    EXPECT_EQ(Ontwerp({set, lys}, uitest::kDsd, eigenaar_), 0);
    const std::string na = rtl::ReadFileBytes(lys);
    EXPECT_NE(na, voor);
    EXPECT_NE(na.find("gld/jaar"), std::string::npos);
    EXPECT_EQ(na.find("euro"), std::string::npos);
    std::filesystem::remove(lys);
  }
}

// The command line gives names as the system holds them (UTF-8): letters beyond ASCII are found
// and shown as typed; a name the program cannot hold is refused before anything runs.
TEST_F(LysontwerpTest, NamesBeyondAsciiAreTakenAsTyped) {
  const std::filesystem::path map = dir_ / "\u00E9\u00E9n";
  std::filesystem::create_directories(map);
  const std::string set = (map / "plan.qdm").string();
  std::filesystem::copy_file(SetIn("plan", "eur"), set);
  const std::string lys = (map / "\u00DCn\u00EFcode.lys").string();  // UTF-8 on disk
  std::filesystem::copy_file(Skort(), lys);
  service_->bijVenster = [&](const rtl::TModalWindow&) {
    report::TFrmRavlon& frm = *report::TFrmRavlon::Huidig();
    EXPECT_EQ(SaldoRij(frm).eenheid, "(euro)");
    frm.Rapport().SetOpgeslagen(false);
    frm.MitOpslaan->trigger();
  };
  EXPECT_EQ(Ontwerp({set, lys}, uitest::kDsd, eigenaar_), 0);
  // Saved into the file it was read from, the old one kept beside it.
  EXPECT_TRUE(std::filesystem::exists(map / "\u00DCn\u00EFcode.ly~"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map), {}), 3);

  // In messages the name stands as typed too (held in Windows-1252).
  const std::string weg = (map / "weg.qdm").string();
  const std::string wegGetoond = dir_.Dir() + "\xE9\xE9n/weg.qdm";
  struct Geval {
    std::vector<std::string> args;
    std::string melding;  // what the box's text holds
  };
  const std::vector<Geval> gevallen = {
      {{set, weg}, " " + wegGetoond + " "},
      {{set, (dir_ / "\xE6\x97\xA5.qdm").string()},  // 日: not in Windows-1252
       "De naam " + dir_.Dir() + "?.qdm heeft een teken dat niet in Windows-1252 staat"},
      {{set, dir_.Dir() + "\xE9.qdm"},  // a Latin-1 byte: no UTF-8
       "De naam " + dir_.Dir() + "?.qdm heeft een teken dat niet in Windows-1252 staat"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.args.back());
    const size_t eerder = Meldingen().size();
    EXPECT_EQ(Ontwerp(g.args, uitest::kDsd, eigenaar_), 2);
    ASSERT_EQ(Meldingen().size(), eerder + 1);
    EXPECT_NE(Meldingen().back().find(g.melding), std::string::npos) << Meldingen().back();
  }
}

TEST_F(LysontwerpTest, WithoutAnOutputSetItSaysHowToUseIt) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Ontwerp({"--euro", Skort()}, uitest::kDsd, eigenaar_), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "gebruik: lysontwerp [--euro] uitvoerset.qdm ... [layoutset.lys ...]\n");
  EXPECT_TRUE(Vensters().empty());
}

}  // namespace
}  // namespace lysontwerp
