/*
 * Builds dialogs as local objects, so each is gone when its function returns, and turns the
 * outcome into a plain answer for the caller. Where a Bewerk call works on the object it is
 * handed, the answer is read from result() after that call; elsewhere ToonModaal gives it
 * directly. Wijzig starts from the selection in rapport_ and either passes the work to the
 * object's own Edit or gathers variable objects into a list for one dialog.
 */
#include "report/ui/object_dialogen.h"

#include "base/forms/file_dialog.h"
#include "base/rtl/errors.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/frm_los_tabel.h"
#include "report/ui/frm_preview.h"
#include "report/ui/frm_systeemdata.h"
#include "report/ui/frm_tabel_wijzig.h"
#include "report/ui/frm_tekst.h"
#include "report/ui/frm_uitlijnen.h"
#include "report/ui/frm_weergave.h"
#include "report/ui/frm_wzg_container.h"
#include "report/ui/frm_wzg_tabkol.h"

namespace report {

// A dynamic_cast also matches classes derived from the one tested, so a new class must be tested
// above its base or it gets the base's name. A class without a test of its own ends up with its
// nearest listed base, or TRapportObject.
std::string KlasseNaam(const TRapportObject& o) {
  // Most derived first.
  if (dynamic_cast<const TTabVarObject*>(&o)) return "TTabVarObject";
  if (dynamic_cast<const TVarObject*>(&o)) return "TVarObject";
  if (dynamic_cast<const TTabelKolomTabel*>(&o)) return "TTabelKolomTabel";
  if (dynamic_cast<const TLosVarTabel*>(&o)) return "TLosVarTabel";
  if (dynamic_cast<const TMaxTabel*>(&o)) return "TMaxTabel";
  if (dynamic_cast<const TSysDataObject*>(&o)) return "TSysDataObject";
  if (dynamic_cast<const TTekstObject*>(&o)) return "TTekstObject";
  if (dynamic_cast<const TLogoObject*>(&o)) return "TLogoObject";
  if (dynamic_cast<const TBitmapObject*>(&o)) return "TBitmapObject";
  if (dynamic_cast<const TKantlijnObject*>(&o)) return "TKantlijnObject";
  if (dynamic_cast<const TContainerObject*>(&o)) return "TContainerObject";
  return "TRapportObject";
}

// A single variable object takes the list route too, as a list of one. With nothing selected the
// loop does not run and the dialog is called with an empty list.
void TObjectDialogen::Wijzig() {
  const int n = rapport_.SelectedObjectCount();
  if (n == 1 && !dynamic_cast<TVarObject*>(rapport_.SelectedObjects(0))) {
    rapport_.SelectedObjects(0)->Edit();
    return;
  }
  TWeergaveLijst lijst;
  for (int i = 0; i < n; ++i) {
    TRapportObject* o = rapport_.SelectedObjects(i);
    auto* var = dynamic_cast<TVarObject*>(o);
    if (!var) {
      // Thrown while the list is still being built, so a mixed selection opens no dialog at all.
      throw rtl::Exception("TFrmHoofdFormulier.MitWijzigClick: " + KlasseNaam(*o) + " in de lijst");
    }
    // The entry holds a pointer to the selected object, not a copy of it.
    lijst.emplace_back(var->NaamLabel().Caption(), var);
  }
  TFrmWeergave dialoog(owner_);
  dialoog.BewerkVariabelen(lijst);
}

void TObjectDialogen::Uitlijnen() {
  if (rapport_.SelectedObjectCount() == 0) return;
  TFrmUitlijnen dialoog(rapport_, owner_);
  dialoog.ToonDialoog();
}

bool TObjectDialogen::Omkadering() {
  TFrmPreview dialoog(rapport_, owner_);
  return ToonModaal(dialoog);
}

bool TObjectDialogen::SysteemDataDialoog(TSysteemData& label) {
  TFrmSysteemdata dialoog(owner_);
  dialoog.BewerkSysteemData(label);
  return dialoog.result() == QDialog::Accepted;
}

bool TObjectDialogen::TekstDialoog(TTekst& memo) {
  TFrmTekst dialoog(owner_);
  dialoog.BewerkTekst(memo);
  return dialoog.result() == QDialog::Accepted;
}

// The widths are written back after OK alone; on cancel the function returns before the
// assignment.
bool TObjectDialogen::ContainerLijnenDialoog(std::array<int, 4>& breedtes) {
  TFrmWzgContainer dialoog(owner_);
  dialoog.ToonLijnen(breedtes);
  if (!ToonModaal(dialoog)) return false;
  breedtes = dialoog.Breedtes();
  return true;
}

bool TObjectDialogen::LosTabelDialoog(TLosVarTabel& tabel) {
  TFrmLosTabel dialoog(owner_);
  dialoog.BewerkTabel(&tabel);
  return dialoog.result() == QDialog::Accepted;
}

bool TObjectDialogen::TabelKolomDialoog(TTabelKolomTabel& tabel) {
  TFrmWzgTabkol dialoog(owner_);
  dialoog.BewerkTabel(&tabel);
  return dialoog.result() == QDialog::Accepted;
}

bool TObjectDialogen::DataTabelDialoog(TMaxTabel& tabel) {
  TFrmTabelWijzig dialoog(owner_);
  dialoog.BewerkTabel(&tabel);
  return dialoog.result() == QDialog::Accepted;
}

// Cancelling and an empty file name both give nullopt, so a caller that gets a value has a
// non-empty name.
std::optional<std::string> TObjectDialogen::KiesBestand(const std::string& filter) {
  forms::TFileDialog dialoog(forms::TFileDialog::Open);
  dialoog.Title = "Openen";
  dialoog.Filter = filter;
  if (!dialoog.Execute(owner_) || dialoog.FileName.empty()) return std::nullopt;
  return dialoog.FileName;
}

}  // namespace report
