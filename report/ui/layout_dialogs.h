// The four dialogs of the layout editor that act on the layout set as a whole: its pages, its
// properties, the page margins and the standard positions of header and footer.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "base/forms/lxform.h"
#include "report/engine/layoutset.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace forms {
class TlxSpinEdit;
}  // namespace forms

namespace report {

class TGetalVelden;
class TRapport;

// "Layoutset pagina's": the page list, on which pages are added, renamed and removed.
class TFrmLayoutSetPaginas : public forms::TLxForm<QDialog> {
 public:
  // Works on the list in place; `huidig` is the index of the current page.
  TFrmLayoutSetPaginas(std::vector<TPaginaRegel>& paginas, int huidig, int plannen,
                       QWidget* parent = nullptr);

  // Shown modally through the message service; returns the modal result.
  int ShowModal();
  // The page to show afterwards, as TRapportUI::PaginasDialoog gives it.
  int Gekozen(bool ok) const;
  bool Gewijzigd() const { return gewijzigd_; }

  QLineEdit* EdtNieuwePagina;
  QPushButton* BtnToevoegen;
  QListWidget* LstPaginas;
  QPushButton* BtnWijzig;
  QPushButton* BtnVerwijderen;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleer;

  void BtnToevoegenClick();
  void BtnVerwijderenClick();
  void BtnWijzigClick();

 private:
  void VulLijst();
  void ZetVerwijderen();

  std::vector<TPaginaRegel>& paginas_;
  const THuidigeStreams* huidig_;  // null once removed
  int plannen_;
  bool gewijzigd_ = false;
};

// "Layoutset eigenschappen": title, plans per page, margin lines, header and footer.
class TFrmLayoutsetEigenschappen : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmLayoutsetEigenschappen(QWidget* parent = nullptr);

  // Fills the dialog from the set (a new set, with 0 plans, gets 1 and no Annuleren).
  void Vul(const TLayoutSet& set);
  // Writes the dialog into the set and marks it changed.
  void BewaarEigenschappen(TLayoutSet& set) const;
  // Vul, shown modally, BewaarEigenschappen on OK. A dialog without Annuleren is always left
  // with OK. True when the set was written.
  bool ToonEigenschappen(TLayoutSet& set);

  QLineEdit* EdtTitel;
  forms::TlxSpinEdit* EdtAantalPlannen;
  QCheckBox* CbxKopTekst;
  QCheckBox* CbxVoetTekst;
  QCheckBox* Cbxkantlijn;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;

  // Escape and the close box cannot leave while Annuleren is disabled.
  void reject() override;

 private:
  TGetalVelden* velden_;
};

// "Marges": the four margins, top and left as positions, bottom and right as distances from the
// printable page's edges.
class TFrmEigenschappen : public forms::TLxForm<QDialog> {
 public:
  explicit TFrmEigenschappen(TRapport& rapport, QWidget* parent = nullptr);

  // Sets the margins the fields show; false, with nothing set, when a field refuses its text.
  bool Toepassen();
  int ShowModal();

  forms::TlxSpinEdit* EdtBoven;
  forms::TlxSpinEdit* EdtOnder;
  forms::TlxSpinEdit* EdtLinks;
  forms::TlxSpinEdit* EdtRechts;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;
  QPushButton* BtnToepassen;

 private:
  TRapport& rapport_;
  TGetalVelden* velden_;
};

// "Standaard maken LYS-bestanden": the standard positions of margins, header and footer.
class TFrmStandaard : public forms::TLxForm<QDialog> {
 public:
  // The positions on the surface's page are shown at once.
  TFrmStandaard(TRapport& rapport, const std::string& bestand, QWidget* parent = nullptr);

  int ShowModal();
  // Puts margins, header and footer objects at their standard places.
  void Toepassen();
  void BtnOKClick();

  // The position rows in table order: margins left and right, title, logo, version, date,
  // page number, NG marker; each with its current-value label and standard spin edit.
  struct Positie {
    QLabel* links;
    QLabel* top;
    forms::TlxSpinEdit* std_links;
    forms::TlxSpinEdit* std_top;
  };
  enum Rij { kMarges, kTitel, kLogo, kVersie, kDatum, kNr, kNG, kRijen };
  const Positie& Rij(int rij) const { return rijen_.at(static_cast<size_t>(rij)); }

  QComboBox* CbxStandaard;
  QLineEdit* EdtLYS;
  QPushButton* BtnLYS;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuleren;

 private:
  void Toon();
  TRapport& rapport_;
  std::vector<Positie> rijen_;
};

}  // namespace report
