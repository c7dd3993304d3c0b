// Helpers of the report component tests: a program folder of its own with the logo, output sets
// copied from the samples, small layout sets made with the engine's objects, and an owner window.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/lys_fixture.h"
#include "report/engine/objecten.h"
#include "report/engine/palet_boom.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/engine/variabelen.h"
#include "report/ui/ravlonport.h"

namespace uitest {

inline const std::string kSamples = MARBO_SOURCE_DIR "/tests/model/samples/";
inline const std::string kDsd = MARBO_SOURCE_DIR "/data/dzm.dsd";

// A window that counts how often it was asked to close.
class Eigenaar : public QWidget {
 public:
  int gesloten = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++gesloten;
    QWidget::closeEvent(event);
  }
};

// A scripted message service that lets the test look at the report window while the run
// would show it.
class VensterService : public rtl::TScriptedMessageService {
 public:
  std::function<void(const rtl::TModalWindow&)> bijVenster;

 protected:
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& venster) override {
    if (bijVenster) bijVenster(venster);
    return TScriptedMessageService::ShowWindow(venster);
  }
};

class RavlonTest : public reporttest::RapportTest {
 protected:
  RavlonTest() {
    auto service = std::make_unique<VensterService>();
    service_ = service.get();
    messages_ = service_;
    scoped_ = std::make_unique<rtl::TScopedMessages>(std::move(service));
    component_ = std::make_unique<report::TLxRavlonport>(&eigenaar_);
    component_->DataDef = kDsd;
  }
  ~RavlonTest() override {
    component_.reset();
    scoped_.reset();
  }

  // A sample output set copied into the test's folder.
  std::string Set(const std::string& naam) {
    const std::filesystem::path doel = dir_ / "sets" / (naam + ".qdm");
    std::filesystem::create_directories(doel.parent_path());
    std::filesystem::copy_file(kSamples + naam + ".qdm", doel,
                               std::filesystem::copy_options::overwrite_existing);
    return doel.string();
  }

  // A one-page layout set with a text object that shows `tekst` and a loose-variables table of
  // NAAMINV for each plan side by side.
  std::string MaakLys(const std::string& naam, const std::string& tekst, int plannen = 1) {
    report::TRapport maker;
    report::TPaletNode boom;
    report::LeesDSDBestand(kDsd, maker.Opslag(), boom);
    maker.ZetLayoutSet(std::make_unique<report::TLayoutSet>(maker, plannen, false));
    maker.LayoutSet()->plannen = plannen;
    auto memo = std::make_unique<report::TTekstObject>(&maker);
    memo->SetBounds(56, 176, 600, 32);
    memo->Memo().Lines() = {tekst};
    maker.VoegObjectToe(std::move(memo));
    auto los = std::make_unique<report::TLosVarTabel>(&maker);
    los->SetBounds(56, 240, 600, 32);
    auto var = std::make_unique<report::TVarObject>(los.get());
    var->KoppelElement(dynamic_cast<report::TOpslagElement*>(maker.Opslag().Zoek("NAAMINV")));
    los->VoegToe(std::move(var), {0, 0});
    maker.VoegObjectToe(std::move(los));
    const std::string bestand = (dir_ / naam).string();
    maker.BewaarLayoutSet(bestand);
    return bestand;
  }

  // A layout-set line: file, title, first plan, chart number.
  static std::string Regel(const std::string& bestand, const std::string& titel, int plan = 0,
                           int grafiek = 1) {
    return bestand + "\t" + titel + "\t" + std::to_string(plan) + "\t" + std::to_string(grafiek) +
           "\t";
  }

  std::vector<std::string> Regels(const rtl::TStringList& lijst) const {
    std::vector<std::string> r;
    for (int i = 0; i < lijst.Count(); ++i) r.push_back(lijst[i]);
    return r;
  }

  // Captions of the modal windows the run would have shown.
  std::vector<std::string> Vensters() const {
    std::vector<std::string> r;
    for (const auto& w : messages_->WindowRecords()) r.push_back(w.caption);
    return r;
  }

  VensterService* service_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> scoped_;
  Eigenaar eigenaar_;
  std::unique_ptr<report::TLxRavlonport> component_;
};

}  // namespace uitest
