// The window "Rapportkeuze": the user arranges up to 4 output sets and ticks the reports wanted.
// It shows the state of a TRapportKeuze and hands every action to it.
#pragma once

#include <QDialog>
#include <array>

#include "base/forms/lxform.h"
#include "model/output/rapport_keuze.h"

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;
class QToolButton;

namespace dzm {

class TFrmKiesLayout : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmKiesLayout(TRapportKeuze& keuze);

  // Puts the state of the choice into the controls.
  void Bijwerken();

  QListWidget* LstSets;
  QToolButton* BtnNaarBoven;
  QToolButton* BtnNaarBeneden;
  QPushButton* BtnToevoeg;
  QPushButton* BtnVerwijder;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuleer;
  QFrame* TabSheetDzm;
  std::array<QCheckBox*, kAantalVakken> Vakken{};
  std::array<QCheckBox*, kAantalGroepen> Groepen{};

 protected:
  // The close test: OK only with a report ticked.
  void done(int result) override;

 private:
  TRapportKeuze& keuze_;
  bool bijwerken_ = false;
};

// Shows the window modally; true when it closed with OK.
bool ToonKiesLayout(TRapportKeuze& keuze);

}  // namespace dzm
