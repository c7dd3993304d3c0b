// The line dialog of a header or footer container: which of its four sides carry a line, and
// how thick.
#pragma once

#include <QDialog>
#include <array>

#include "base/forms/lxform.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace report {

class TGetalVelden;

class TFrmWzgContainer : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmWzgContainer(QWidget* owner);

  // Loads the four thicknesses: top, bottom, left, right.
  void ToonLijnen(const std::array<int, 4>& breedtes);
  // The four spin values in that order.
  std::array<int, 4> Breedtes() const;

  QCheckBox* ChkBoven;
  QCheckBox* ChkOnder;
  QCheckBox* ChkLinks;
  QCheckBox* ChkRechts;
  QSpinBox* EdtBoven;
  QSpinBox* EdtOnder;
  QSpinBox* EdtLinks;
  QSpinBox* EdtRechts;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;

 private:
  TGetalVelden* velden_;
  std::array<QCheckBox*, 4> checks_{};
  std::array<QSpinBox*, 4> spins_{};
};

}  // namespace report
