// The table-column table dialog: the title, and which rows of the table's column are shown.
#pragma once

#include <QDialog>

#include "base/forms/lxform.h"

class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace report {

class TGetalVelden;
class TTabelKolomTabel;

class TFrmWzgTabkol : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmWzgTabkol(QWidget* owner);

  // Fills and shows modally; a missing table shows nothing.
  void BewerkTabel(TTabelKolomTabel* tabel);
  void Vul(TTabelKolomTabel* tabel);
  // Writes the dialog into the table; false, with nothing written, when the height field
  // refuses its text.
  bool Toepassen();
  // Moves the selected entries (or all) from one list to the other.
  void Verplaats(QListWidget* bron, QListWidget* doel, bool alles);
  void BtnWeerGveClick();

  QSpinBox* EdtTitelHoogte;
  QPushButton* BtnBewerkTitel;
  QPushButton* BtnWeerGve;
  QListWidget* lbxNietZicht;
  QListWidget* lbxZicht;
  QToolButton* btnMkZicht;
  QToolButton* BtnMkAlZicht;
  QToolButton* BtnMkOnZicht;
  QToolButton* MkAllOnZicht;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QPushButton* BtnToepassen;

 private:
  TGetalVelden* velden_;
  void Selecteer();

  TTabelKolomTabel* tabel_ = nullptr;
};

}  // namespace report
