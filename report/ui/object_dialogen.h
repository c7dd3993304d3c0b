// The property dialogs of the layout editor behind the engine's dialog hooks: the objects' and
// tables' Edit operations reach them through TRapportUI, and the report window's change,
// alignment and frame-line commands call them here. Each dialog is made with the report window
// as owner, shown modally and freed afterwards.
#pragma once

#include <QWidget>
#include <array>

#include "report/engine/rapport.h"

namespace report {

class TRapportObject;

// The class name the change command names in its refusal.
std::string KlasseNaam(const TRapportObject& object);

class TObjectDialogen : public TRapportUI {
 public:
  // `owner`: the report window (not owned).
  TObjectDialogen(TRapport& rapport, QWidget* owner) : rapport_(rapport), owner_(owner) {}

  // The change command (also the surface's double click): one object that is no variable object
  // edits itself, otherwise the display settings of the selected variable objects. A selection
  // that mixes others in raises rtl::Exception. The set is marked modified by what a dialog
  // applies (OK, "&Toepassen"), not by opening or cancelling it.
  void Wijzig();
  // The alignment dialog on the selection (nothing without one); what it applies marks the set
  // modified.
  void Uitlijnen();
  // The frame-line dialog; true when it was closed with OK.
  bool Omkadering();

  bool SysteemDataDialoog(TSysteemData& label) override;
  bool TekstDialoog(TTekst& memo) override;
  bool ContainerLijnenDialoog(std::array<int, 4>& breedtes) override;
  bool LosTabelDialoog(TLosVarTabel& tabel) override;
  bool TabelKolomDialoog(TTabelKolomTabel& tabel) override;
  bool DataTabelDialoog(TMaxTabel& tabel) override;
  // The open-file dialog of the picture command, through the message service.
  std::optional<std::string> KiesBestand(const std::string& filter) override;

 private:
  TRapport& rapport_;
  QWidget* owner_;
};

}  // namespace report
