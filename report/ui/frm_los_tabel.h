// The loose-variables table dialog: the title's height and text, and the order of the table's
// variable objects, with blank lines and removed lines.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "base/forms/lxform.h"

class QListWidget;
class QPushButton;
class QToolButton;
namespace forms {
class TlxSpinEdit;
}  // namespace forms

namespace report {

class TGetalVelden;
class TLosVarTabel;
class TVarObject;

class TFrmLosTabel : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmLosTabel(QWidget* owner);
  // Frees the objects of removed lines whose removal was applied.
  ~TFrmLosTabel() override;

  // Fills and shows modally; a missing table shows nothing.
  void BewerkTabel(TLosVarTabel* tabel);
  void Vul(TLosVarTabel* tabel);
  // Writes the dialog into the table; false, with nothing written, when the height field
  // refuses its text.
  bool Toepassen();
  void ZetKnoppen();

  void BtnNaarBovenClick();
  void BtnNaarBenedenClick();
  void BtnLegeRegelClick();
  void BtnVerwijderRegelClick();
  void BtnBewerkClick();
  void BtnWeergaveClick();

  // The object of line i (null for a blank line).
  TVarObject* Object(int i) const;

  forms::TlxSpinEdit* EdtTitelhoogte;
  QPushButton* BtnBewerk;
  QListWidget* LstVars;
  QToolButton* BtnNaarBoven;
  QToolButton* BtnNaarBeneden;
  QToolButton* BtnLegeRegel;
  QToolButton* BtnVerwijderRegel;
  QPushButton* BtnWeergave;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QPushButton* BtnToepassen;

 private:
  void Verschuif(int richting);

  TGetalVelden* velden_;
  TLosVarTabel* tabel_ = nullptr;
  std::vector<TVarObject*> verwijderd_;  // objects of removed lines
};

}  // namespace report
