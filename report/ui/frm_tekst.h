// The text dialog: the lines, grey background, page width, position and font of a free text or a
// table title.
#pragma once

#include <QDialog>

#include "base/forms/lxform.h"
#include "report/engine/canvas.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace report {

class TGetalVelden;
class TTekst;

class TFrmTekst : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmTekst(QWidget* owner);

  // Fills the dialog from the text and shows it modally; "&Toepassen" and OK write back.
  void BewerkTekst(TTekst& tekst);
  // Fills without showing.
  void Vul(TTekst& tekst);
  // Writes the dialog into the text. A line with a character outside Windows-1252, or a position
  // field that refuses its text, is refused with a message and nothing is written; false then.
  bool Toepassen();

  QPlainTextEdit* EdtMemo;
  QCheckBox* ChkGrijs;
  QCheckBox* ChkPagBreed;
  QSpinBox* EdtTop;
  QSpinBox* EdtLeft;
  QPushButton* BtnFont;
  QPushButton* BtnOk;
  QPushButton* BtnToepassen;
  QPushButton* BtnAnnuleren;

 private:
  void BtnFontClick();

  TGetalVelden* velden_;
  TTekst* tekst_ = nullptr;
  QString gevuld_;  // the text as filled
  TFont font_;
  bool font_ok_ = false;  // the font dialog's last use ended with OK
};

}  // namespace report
