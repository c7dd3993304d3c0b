// The display-settings dialog of one or more variable objects: order, unit and value alignment,
// brackets, widths, decimals (one object only), grey values, parent description and zeros.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "base/forms/lxform.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace forms {
class TlxSpinEdit;
}  // namespace forms

namespace report {

class TGetalVelden;
class TRadioGroep;
class TVarObject;

// An entry: a text with its variable object, or none for a blank line.
using TWeergaveLijst = std::vector<std::pair<std::string, TVarObject*>>;

class TFrmWeergave : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmWeergave(QWidget* owner);

  // Fills the dialog from the list's model object and shows it modally; an empty list shows
  // nothing.
  void BewerkVariabelen(const TWeergaveLijst& lijst);
  // Fills without showing; false for an empty list.
  bool Vul(const TWeergaveLijst& lijst);
  // Writes the settings to every variable object of the list; false, with nothing written, when
  // a width field refuses its text.
  bool Toepassen();

  TRadioGroep* GrpVolgorde;
  TRadioGroep* GrpEenheidUitlijn;
  TRadioGroep* GrpEenheidWeergave;
  TRadioGroep* GrpWaarde;
  forms::TlxSpinEdit* EdtOmschrijvingBreedte;
  forms::TlxSpinEdit* EdtEenheidBreedte;
  forms::TlxSpinEdit* EdtTotaleBreedte;
  forms::TlxSpinEdit* EdtDecimalen;
  QLabel* LblDecimalen;
  QCheckBox* CbxWrgvOuderOmschr;
  QCheckBox* CbxGrijs;
  QCheckBox* ChkNulWrgv;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QPushButton* BtnToepassen;

 private:
  TGetalVelden* velden_;
  TWeergaveLijst lijst_;
};

// Sets a range spin edit's ranges so that they hold `waarde`, then shows it.
void ZetSpinWaarde(forms::TlxSpinEdit& edit, int laag, int hoog, int waarde);

}  // namespace report
