// The frame-line options dialog: seven switches of the frame-line set with three sample tables
// drawn with the chosen lines.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "base/forms/lxform.h"

class QCheckBox;
class QPainter;
class QPushButton;
class QTabWidget;

namespace report {

class TRapport;

class TFrmPreview : public forms::TLxForm<QDialog> {
 public:
  // Checks the boxes from the report page's set.
  TFrmPreview(TRapport& rapport, QWidget* owner);

  // The set of the checked boxes.
  uint8_t Kaders() const;

  // The samples, drawn on a cleared 8-point Arial painter.
  static void TekenVarVoorbeeld(QPainter& p, uint8_t kaders);
  static void TekenTabkolxRijVoorbeeld(QPainter& p, uint8_t kaders);
  static void TekenTabRijxKolVoorbeeld(QPainter& p, uint8_t kaders);

  QCheckBox* ChkBuiten;
  QCheckBox* ChkTussenW;
  QCheckBox* ChkTussenRij;
  QCheckBox* ChkOnderTitel;
  QCheckBox* ChkOnderKoltitel;
  QCheckBox* ChkVoorEenh;
  QCheckBox* ChkVeersteW;
  QTabWidget* Notebook;
  QWidget* PbxKolxRijVoorbeeld;
  QWidget* PbxRijxKolVoorbeeld;
  QWidget* PbxVarVoorbeeld;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

 protected:
  // After OK the report page takes the set and the settings file is written.
  void done(int r) override;

 private:
  void CbxClicked();

  TRapport& rapport_;
  std::array<QCheckBox*, 7> boxes_{};
};

}  // namespace report
