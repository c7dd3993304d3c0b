// The alternative dialog: the values of one alternative beside the basis set's answers. Only the
// editable rows take input; the derived rows ("info") are worked out again after every change.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/forms/lxform.h"

class QComboBox;
class QPushButton;
class QTableWidget;
namespace forms {
class TlxSpinEdit;
}  // namespace forms

namespace input {

class TAlt;
class TVraag;
class TVraagList;

// Decimals and increment of the spin edit for a range from minimum to maximum.
struct TSpinStap {
  int decimals;
  double increment;
};
TSpinStap SpinStap(double minimum, double maximum);

class TlxFrmDialog : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmDialog(QWidget* owner = nullptr);

  // Fills the grid with the alternative's values; set_naam is the current set's file name.
  void Vul(const std::string& caption, TAlt* alt, TVraagList* list,
           const std::vector<std::string>* alt_antwoorden, const std::string& set_naam);
  // Selects the first editable row, places its editor and works out the derived rows.
  void Toon();
  // Shown modally through the message service; the modal result.
  int ShowModal();
  // OK: stores the rows that differ from the basis; false when nothing was stored.
  void BtnOKClick();
  // Places the editor of a row over its value (a click on the cell).
  void PlaatsEditor(int row);
  // The derived rows again, with the values up to each.
  void BerekenInfo();
  // Insert in the spin edit: the derived default of the current row.
  void StandaardInvoegen();
  // Closed: the question numbers go.
  void Sluit();

  bool AutoRun = false;
  std::function<void()> OnNieuweSet;

  QTableWidget* GrdVragen;
  forms::TlxSpinEdit* EdtFloat;
  QComboBox* CbxAlpha;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuleren;

  const std::vector<int>& Vragen() const { return vragen_; }
  int HuidigeRij() const { return rij_; }
  std::string Cel(int row, int col) const;
  // The derived value of an "info" row.
  std::string Info(int row) const;
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TVraag* RijVraag(int row) const;
  bool IsInfo(int row) const;
  // False (with a beep, the editor keeping its text) for a number outside the row's ranges.
  bool EditorGeldig();
  std::string Bijschrift(const TVraag* q) const;
  std::string Afgeleid(int row);
  void ZetCel(int row, int col, const std::string& text);
  // Column widths for what the grid holds; the grid as wide as its columns.
  void PasKolommenAan();

  TAlt* alt_ = nullptr;
  TVraagList* list_ = nullptr;
  const std::vector<std::string>* alt_antwoorden_ = nullptr;
  std::vector<int> vragen_;
  int bewerkbaar_ = 0;
  int rij_ = -1;
  bool vullend_ = false;
};

}  // namespace input
