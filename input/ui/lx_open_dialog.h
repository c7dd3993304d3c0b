// The plan open dialog: a file-open dialog that shows, for every file of a folder, the
// description and the currency read from inside it, and accepts a multiple choice only when the
// chosen files agree in currency. An output set whose currency cannot be read (GetBekendeValuta)
// is listed greyed, with why, and cannot be chosen. The input window opens one input set with it;
// the model library's report choice adds output sets with it (its own copy, linked into dzm.so).
//
// TLxOpenDialog itself holds no window: Execute creates the form, shows it modally and frees it,
// so the currency helpers can be used without a display.
#pragma once

#include <QDialog>
#include <set>
#include <string>
#include <vector>

#include "input/engine/lx_open_dialog_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace input {

// The dialog's settings, result and currency helpers are plain (TLxOpenDialogState); this adds
// the window.
class TLxOpenDialog : public TLxOpenDialogState {
 public:
  static const std::string& Versie();

  // Shows the dialog modally; true when at least one file was accepted. Errors are shown in a
  // box and give false.
  bool Execute(QWidget* parent = nullptr);
};

// The window of TLxOpenDialog. Its grid keeps its own selection of rows (0-based data rows).
class TOpenDialogFrm : public QDialog {
 public:
  TOpenDialogFrm(TLxOpenDialog& dialog, QWidget* parent = nullptr);

  // Fills the grid from the current folder and mask.
  void VulGrdBestanden();
  // Description and currency of one file; the currency stays empty for a file that cannot be
  // read (it is then not listed) and is "nvt" for a file that declares none. An output set whose
  // currency GetBekendeValuta refuses gets no currency either, and in Reden why.
  void GetFileInfo(const std::string& FileName, std::string& Omschrijving, std::string& Valuta,
                   std::string& Reden) const;
  // The grid currency of a data row without blanks.
  std::string GetGridValuta(int Row) const;
  // The current folder without a trailing '/'.
  std::string Pad() const;
  // Goes to another folder and refills.
  void ZetMap(const std::string& folder);

  // A chosen file and its currency.
  struct TKeuze {
    std::string naam;
    std::string valuta;
  };
  // OK: the selected rows, in grid order.
  void BtnOkClick();
  // Takes the chosen files under the currency rule and closes with OK.
  void Bevestig(const std::vector<TKeuze>& gekozen);
  void BtnAnnulerenClick();
  // Enter in the file-name edit: a folder is entered, a mask lists the folder under it, the name
  // of a file of the folder chooses that file.
  void edtFileEnter();
  void CbxFilterChange();
  void WijzigValuta();

  // The selection as the user makes it; Row is a data row.
  void GridEnter(int Row);
  void GridMouseUp(int Row, Qt::KeyboardModifiers modifiers);
  void GridKeyUp(int Key, int Row, Qt::KeyboardModifiers modifiers);
  const std::set<int>& Selectie() const { return selectie_; }
  // The real file name of a data row (the grid shows it in lower case).
  std::string RijBestand(int Row) const;
  // Why a data row cannot be chosen (its currency cannot be read); empty when it can.
  std::string RijReden(int Row) const;

  QLineEdit* edtFile;
  QComboBox* CbxFilter;
  QListWidget* LstDirectory;
  QLabel* LblPath;
  QComboBox* CbxDrive;
  QTableWidget* GrdBestanden;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QCheckBox* ChkGld;
  QCheckBox* ChkEur;
  QCheckBox* ChkNvt;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool EnkeleKeuze() const;
  // Says why the file of a row that cannot be chosen is refused.
  void MeldGeweigerd(const std::string& naam, const std::string& reden) const;
  // Takes the rows that cannot be chosen out of the selection.
  void ZonderGeweigerd();
  // Whether the currency filter lists a file of this currency.
  bool Aangeboden(const std::string& valuta) const;
  std::string FilterMasker() const;
  void VulMappen();
  void Herteken();
  void PasKolommenAan();

  TLxOpenDialog& dialog_;
  std::string map_;     // current folder, with a trailing '/'
  std::string masker_;  // current mask, possibly several separated by ';'
  std::set<int> selectie_;
  bool getoond_ = false;
};

}  // namespace input
