// The search window: finds a term in the texts of the answered questions and scrolls a found
// question into view. The history of terms lives as long as the window; the input window keeps
// its first lines in the settings file.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "base/forms/lxform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace rtl {
class TIniFile;
}  // namespace rtl

namespace input {

class TVraag;
class TVraagList;

class TlxFrmZoek : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmZoek(QWidget* owner = nullptr);

  // The list searched; none finds nothing.
  void SetVraagList(TVraagList* list) { list_ = list; }

  // Searches for the combo's term (nothing for an empty one).
  void BtnZoekenClick();
  // Whether the term stands in the text under the window's options.
  bool Past(const std::string& tekst, const std::string& term) const;
  // A click on a result scrolls its question into view; a double click closes too.
  void LstZoekClick(int index);
  void LstZoekDblClick(int index);
  TVraag* Resultaat(int index) const;
  // Raised after a double click has closed the window on a found question.
  std::function<void(TVraag*)> OnSprong;

  std::vector<std::string> Historie() const;
  void VoegHistorieToe(const std::string& term);
  // Section "Zoeken": the two options and the history under "1" to "5".
  void LeesInstellingen(const rtl::TIniFile& ini);
  void BewaarInstellingen(rtl::TIniFile& ini) const;

  // Modal through the message service.
  int ShowModal();

  QLabel* LblZoekterm;
  QComboBox* CbxZoek;
  QCheckBox* ChkKapitalen;
  QCheckBox* ChkHeelWoord;
  QPushButton* BtnZoeken;
  QPushButton* BtnSluiten;
  QListWidget* LstZoek;
  QLabel* LblnItems;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TVraagList* list_ = nullptr;     // not owned
  std::vector<TVraag*> gevonden_;  // the question of each result line; not owned
};

}  // namespace input
