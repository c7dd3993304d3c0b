// The system-data dialog: text, grey background, font, kind, its place before or after the text
// and the size of a system-data label.
#pragma once

#include <QDialog>

#include "base/forms/lxform.h"
#include "report/engine/canvas.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace report {

class TSysteemData;
class TRadioGroep;

class TFrmSysteemdata : public forms::TLxForm<QDialog> {
 public:
  static constexpr const char* kTitelUit =
      "RapportTitel is uitgeschakeld! Werkt niet goed (zie UtilsObj r 1110)";

  explicit TFrmSysteemdata(QWidget* owner);

  // Fills the dialog from the label and shows it modally.
  void BewerkSysteemData(TSysteemData& label);
  void Vul(TSysteemData& label);
  // False when the text holds a character outside Windows-1252 (refused with a message).
  bool Toepassen();

  QLineEdit* EdtTekst;
  QCheckBox* ChkGrijs;
  QPushButton* BtnFont;
  TRadioGroep* GrpSysInfo;
  QCheckBox* ChkPosSysInfo;
  TRadioGroep* GrpAfmetingen;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QPushButton* BtnToepassen;

 private:
  TSysteemData* label_ = nullptr;
  TFont font_;
  bool font_ok_ = false;
};

}  // namespace report
