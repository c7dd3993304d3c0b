// The six exports of the model library: each sets the library's formats, lets no exception
// out, and reaches the caller's strings and lists only through their callbacks.
#include <QApplication>
#include <exception>
#include <string>
#include <vector>

#include "base/forms/lxform.h"
#include "base/forms/qt_messages.h"
#include "base/rtl/messages.h"
#include "model/abi/dzm_api.h"
#include "model/calc/dzm_g.h"
#include "model/calc/identificatie.h"
#include "model/calc/rekenset.h"
#include "model/calc/rekenvenster.h"
#include "model/output/rapport_keuze.h"
#include "model/ui/graf_dzm.h"
#include "model/ui/graf_voe.h"
#include "model/ui/kies_layout_qt.h"
#include "model/ui/rekenvenster_qt.h"

using forms::RemoveLxFormHook;

namespace {

void Assign(const dzm_text* t, const std::string& s) {
  if (t && t->assign) t->assign(t->self, s.data(), s.size());
}

// The library's boxes and a run's progress window: windows when it may show them, else lines
// on stderr and a view that shows nothing. The library has its own message service (it links
// its own copy of the base library); the engine gets the windows only from here.
void KiesVensters() {
  static bool qt = false;
  bool wil = dzm::ToontVensters();
  if (wil != qt) {
    if (wil) {
      rtl::SetMessages(std::make_unique<forms::TQtMessageService>());
      dzm::ZetWeergaveMaker(dzm::MaakQtWeergave);
    } else {
      rtl::SetMessages(nullptr);
      dzm::ZetWeergaveMaker(nullptr);
    }
    qt = wil;
  }
}

void Begin() {
  dzm::ZetFormaten();
  KiesVensters();
  // The library's boxes carry the program's title, as the program's own do.
  forms::NeemProgrammaTitelOver();
}

std::vector<std::string> Lees(const dzm_list* l) {
  std::vector<std::string> r;
  if (!l || !l->count || !l->item) return r;
  const size_t n = l->count(l->self);
  for (size_t i = 0; i < n; ++i) {
    const char* s = l->item(l->self, i);
    r.emplace_back(s ? s : "");
  }
  return r;
}

void Schrijf(const dzm_list* l, const std::vector<std::string>& regels) {
  if (!l || !l->clear || !l->add) return;
  l->clear(l->self);
  for (const std::string& r : regels) l->add(l->self, r.data(), r.size());
}

void VerwerkBerichten() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Formats as soon as the host loads the library. When the host unloads it while its
// application lives on, the windows' application hook must go with the library's code.
struct Initialisatie {
  Initialisatie() {
    dzm::ZetFormaten();
    RemoveLxFormHook();  // nothing to remove yet; makes the hook's holder outlive this object
  }
  ~Initialisatie() { RemoveLxFormHook(); }
} initialisatie;

}  // namespace

extern "C" {

void RunRekenProc(void* aAppHandle, const char* aJobFile, int aBatch, const dzm_text* aUitvoerSet) {
  try {
    Begin();
    if (!dzm::Dzm_g::AppHandle) dzm::Dzm_g::AppHandle = aAppHandle;
    // In a batch no box may wait for a person: boxes take their default answer.
    struct Automatisch {
      explicit Automatisch(bool aan) : vorig(rtl::Messages().Automatic()) {
        rtl::Messages().SetAutomatic(aan);
      }
      ~Automatisch() { rtl::Messages().SetAutomatic(vorig); }
      bool vorig;
    } automatisch(aBatch != 0);
    std::string uitvoer;
    std::vector<std::string> nietOpgeslagen;
    dzm::DoorrekenenRekenset(aJobFile ? aJobFile : "", aBatch != 0, uitvoer, &nietOpgeslagen);
    // A progress list that no file holds follows the result, each line after a LF.
    for (const std::string& regel : nietOpgeslagen) uitvoer += "\n" + regel;
    Assign(aUitvoerSet, uitvoer);
  } catch (...) {
    try {
      Assign(aUitvoerSet, std::string());
      VerwerkBerichten();
    } catch (...) {
    }
  }
}

void Identificatie(unsigned char aIndex, const dzm_text* aTekst) {
  try {
    Begin();
    if (auto tekst = dzm::IdentificatieTekst(aIndex)) Assign(aTekst, *tekst);
  } catch (...) {
  }
}

void DllVersies(const dzm_list*) {}

int KiesLayout(int aAutoRun, int* aEuro, const dzm_list* aLayoutSets, const dzm_list* aDataSets,
               const dzm_text* aFout) {
  try {
    Begin();
    // Automatic, or no window to show: nothing may wait for a person.
    const bool toont = dzm::ToontVensters() && !aAutoRun;
    struct Automatisch {
      explicit Automatisch(bool aan) : vorig(rtl::Messages().Automatic()) {
        rtl::Messages().SetAutomatic(aan || vorig);
      }
      ~Automatisch() { rtl::Messages().SetAutomatic(vorig); }
      bool vorig;
    } automatisch(!toont);

    dzm::TRapportKeuze keuze;
    keuze.Versie = dzm::Identificatie(dzm::idVersieNummer);
    keuze.DlgOpenNG.Filter = dzm::Identificatie(dzm::idUitvoerFilter);
    keuze.AutoRun = aAutoRun != 0;
    // The output definitions say what every set holds; read once, so that definitions that
    // cannot be read are said once. Without them nothing is checked.
    const dzm::TUitvoerDefinities defs =
        dzm::DefinitiesVoorControle(dzm::UitvoerDefinitieBestand());
    keuze.Tabellen = dzm::VasteTabellen(defs);
    keuze.Genummerd = dzm::GenummerdeTabellen(defs);
    keuze.Getallen = dzm::GetalVelden(defs);
    std::vector<std::string> layoutSets = Lees(aLayoutSets);
    std::vector<std::string> dataSets = Lees(aDataSets);
    bool euro = aEuro && *aEuro;
    dzm::TRapportKeuze::TToonDialoog toon;
    if (toont) toon = [](dzm::TRapportKeuze& k) { return dzm::ToonKiesLayout(k); };
    const bool resultaat = keuze.KiesRapport(euro, layoutSets, dataSets, toon);
    Schrijf(aLayoutSets, layoutSets);
    Schrijf(aDataSets, dataSets);
    if (aEuro) *aEuro = euro ? 1 : 0;
    // The chosen sets that could not be rewritten: the report lacks their plan properties.
    std::string fouten;
    for (const std::string& fout : keuze.PlanFouten) fouten += (fouten.empty() ? "" : "\n") + fout;
    // What the report reads in place of the lines of a set left as it was.
    for (size_t i = 0; i < keuze.PlanAanvullingen.size(); ++i)
      for (const std::string& regel : keuze.PlanAanvullingen[i])
        fouten += (fouten.empty() ? "\t" : "\n\t") + std::to_string(i) + '\t' + regel;
    Assign(aFout, fouten);
    return resultaat ? 1 : 0;
  } catch (const std::exception& e) {
    try {
      Assign(aFout, e.what());
    } catch (...) {
    }
  } catch (...) {
  }
  return -1;
}

int Grafieken(int aWindowState, const dzm_list* aDataSets, int aEuro, unsigned char aGrafiek,
              const dzm_text* aFout) {
  try {
    Begin();
    if (aGrafiek > 1) return 0;  // no such chart: nothing to show
    // Without a screen to show them on (no application, or a headless one) the charts cannot
    // be shown, and a modal window there would wait for ever.
    if (!dzm::ToontVensters()) {
      Assign(aFout, "Fout bij tonen van grafieken: er is geen beeldscherm beschikbaar");
      return -1;
    }
    const std::vector<std::string> sets = Lees(aDataSets);
    if (aGrafiek == 0) {
      dzm::TFrmGrafDZM venster(aWindowState, aEuro != 0, sets);
      venster.Toon();
    } else {
      dzm::TFrmGrafVoe venster;
      venster.ZetPlannen(aWindowState, sets);
      venster.Toon();
    }
    return 0;
  } catch (const std::exception& e) {
    try {
      Assign(aFout, e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      Assign(aFout, "Fout bij tonen van grafieken");
    } catch (...) {
    }
  }
  return -1;
}

void CleanUp(void) {
  try {
    dzm::CleanUpModel();
  } catch (...) {
  }
}

}  // extern "C"
