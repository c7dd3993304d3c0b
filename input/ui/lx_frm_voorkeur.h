// The input window's preferences: question numbers, which help opens by itself, which reasons
// make a question an attention question, and whether the alternative buttons show. A box takes
// effect as soon as it is clicked; the settings file keeps all but the attention mask.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "base/forms/lxform.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace rtl {
class TIniFile;
}  // namespace rtl

namespace input {

class TlxFrmVoorkeur : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmVoorkeur(QWidget* owner = nullptr);

  // Ticks the attention boxes from a mask and keeps the mask as given.
  void SetAttentie(uint16_t mask);
  // The reason bits that make a changed question an attention question.
  uint16_t Attentie() const { return attentie_; }

  // The preferences as the window and the question engine read them.
  bool VraagnummerTonen() const;
  bool PaginaToelichting() const;
  bool VraagToelichting() const;
  bool AlternatiefZichtbaar() const;

  // Whether the component offers alternatives; without them the dialog says "Niet beschikbaar".
  void SetAlternatievenBeschikbaar(bool on);
  bool AlternatievenBeschikbaar() const { return altBeschikbaar_; }

  // Section "Voorkeuren": read when a run starts, written when the input window closes.
  // "Alternatief zichtbaar" is written only while alternatives are available.
  void LeesInstellingen(const rtl::TIniFile& ini);
  void BewaarInstellingen(rtl::TIniFile& ini) const;

  // Modal through the message service; an unattended run and a test get OK.
  int ShowModal();

  // Clicking "&Vraagnummer tonen" changes the grid's column widths at once.
  std::function<void(bool numbers)> OnVraagnummerTonen;
  // "&OK" while alternatives are available: the alternative buttons follow the tick.
  std::function<void(bool visible)> OnAlternatiefZichtbaar;

  void BtnOkClick();

  QTabWidget* Notebook;
  QCheckBox* CbxVraagnrTonen;
  QCheckBox* ChkPaginaTl;
  QCheckBox* ChkVragenTl;
  QCheckBox* ChkNieuwDefeoRanges;
  QCheckBox* ChkNieuweVraag;
  QCheckBox* ChkEerderAntwBuitenRange;
  QCheckBox* ChkOverig;
  QCheckBox* ChkPnlZichtbaar;
  QLabel* LblAltNietBeschikbaar;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Herbereken();
  void ToonAlternatief();

  uint16_t attentie_ = 0;
  bool altBeschikbaar_ = false;
};

}  // namespace input
