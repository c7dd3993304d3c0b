// The why window: which answers of earlier questions make the current question asked.
#pragma once

#include <QDialog>
#include <array>

#include "base/forms/lxform.h"

class QPushButton;
class QTableWidget;

namespace input {

class TVraag;

class TlxFrmWaarom : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmWaarom(QWidget* owner = nullptr);

  // Fills the window for the question: one row per test of its current block.
  void ToonWaarom(TVraag* vraag);
  TVraag* Vraag() const { return vraag_; }
  void Vergeet() { vraag_ = nullptr; }
  // The question a row (below the header) tests; none for the header or an empty row.
  TVraag* RijVraag(int row) const;

  QTableWidget* Grd1;
  QPushButton* BtnSluit;

 private:
  // Columns as wide as their texts, rows in view; the window follows the grid.
  void PasGrootteAan();

  TVraag* vraag_ = nullptr;  // not owned
  // The columns are at least as wide as designed.
  std::array<int, 4> breedtes_{54, 50, 375, 129};
  bool enkel_ = false;  // the grid shows the one cell "always asked"
};

}  // namespace input
