// The alignment dialog: aligns the selected objects left, right or centred with an offset, or
// under the first selected one.
#pragma once

#include <QDialog>

#include "base/forms/lxform.h"

class QPushButton;
class QSpinBox;

namespace report {

class TGetalVelden;
class TRapport;
class TRadioGroep;

class TFrmUitlijnen : public forms::TLxForm<QDialog> {
 public:
  TFrmUitlijnen(TRapport& rapport, QWidget* owner);

  // Resets the dialog (offset 0, "Links") and shows it modally.
  void ToonDialoog();
  void Reset();
  // Aligns the report page's selection.
  // Aligns the selection; false, with nothing moved, when the offset field refuses its text.
  bool Toepassen();

  TRadioGroep* GrpHorizontaal;
  QSpinBox* EdtVerschuiving;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QPushButton* BtnToepassen;

 private:
  TGetalVelden* velden_;
  TRapport& rapport_;
};

}  // namespace report
