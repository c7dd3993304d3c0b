// The data table dialog: orientation, the shown columns and items with their cell settings, the
// title, the name column, units, zeros and automatic widths of a full data table. It edits
// private copies of the cell layouts and writes them back on "&Toepassen" and OK.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "base/forms/lxform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace report {

class TGetalVelden;
class TMaxTabel;
class TRadioGroep;
class TVTCelLayout;
class TVTKolom;
class TVTItem;

class TFrmTabelWijzig : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmTabelWijzig(QWidget* owner);
  ~TFrmTabelWijzig() override;

  void BewerkTabel(TMaxTabel* tabel);
  void Vul(TMaxTabel* tabel);
  // Writes the dialog into the table; false, with nothing written, when a number field refuses
  // its text.
  bool Toepassen();
  // Shares the usable width out over the shown entries of the settings axis.
  void AutoBreedte();
  void Verplaats(QListWidget* bron, QListWidget* doel, bool alles);
  // The settings of the list's focused entry (lists of the settings axis only).
  void ToonInstellingen(QListWidget* lijst);
  // A click on a list.
  void LijstKlik(QListWidget* lijst);
  void GrpOrientatieClick();

  // The copy behind a list entry.
  TVTCelLayout& Layout(QListWidget* lijst, int rij) const;

  TRadioGroep* GrpOrientatie;
  QListWidget* LbxKolBeschikbaar;
  QListWidget* LbxKolTonen;
  QToolButton* BtnExclKol;
  QToolButton* BtnExclAllKol;
  QToolButton* BtnInclKol;
  QToolButton* BtnInclAllKol;
  QListWidget* LbxRijBeschikbaar;
  QListWidget* LbxRijTonen;
  QToolButton* BtnExclRij;
  QToolButton* BtnExclAllRij;
  QToolButton* BtnInclRij;
  QToolButton* BtnInclAllRij;
  QCheckBox* Chktotaal;
  QSpinBox* EdtTitelhoogte;
  QPushButton* btnWijzigTitel;
  QGroupBox* GrpInstellingen;
  QSpinBox* EdtWidth;
  QSpinBox* EdtDec;
  QComboBox* cbxAlign;
  QCheckBox* ChkNulWrgv;
  QSpinBox* EdtBreedteEersteKolom;
  QCheckBox* ChkEenheidMetHaakjes;
  QSpinBox* EdtnRijen;
  QCheckBox* ChkAutoKolBreedte;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
  QPushButton* BtnToepassen;

 private:
  TGetalVelden* velden_;
  bool Standaard() const;
  // The shown and available lists of the settings axis and of the other one.
  QListWidget* AsTonen() const { return Standaard() ? LbxKolTonen : LbxRijTonen; }
  QListWidget* AsBeschikbaar() const { return Standaard() ? LbxKolBeschikbaar : LbxRijBeschikbaar; }
  QListWidget* AndereTonen() const { return Standaard() ? LbxRijTonen : LbxKolTonen; }
  bool IsKolomLijst(const QListWidget* lijst) const;
  bool IsTonen(const QListWidget* lijst) const;
  void ZetKnoppen();
  void DeselecteerBehalve(QListWidget* lijst);
  void ToonRegels();
  // Runs `f` on the copy of every selected entry of the list.
  template <class F>
  void VoorGeselecteerd(QListWidget* lijst, F&& f);
  void ZetSpin(QSpinBox* spin, int laag, int hoog, int waarde);

  TMaxTabel* tabel_ = nullptr;
  std::vector<std::unique_ptr<TVTKolom>> kolommen_;  // copies, at their table index
  std::vector<std::unique_ptr<TVTItem>> items_;
  bool vullen_ = false;  // controls are being filled: nothing applies
};

}  // namespace report
