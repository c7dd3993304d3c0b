/*
 * Loads the display settings of one variable object into a dialog and writes them back to a whole
 * list of objects. Vul keeps the list, picks a model object from it and fills the fields;
 * Toepassen checks the number fields and then copies the settings to the objects of the kept list.
 * The list holds bare pointers, so the objects must outlive the dialog's use of them. Since the
 * fields show the model alone, applying overwrites differing settings in the other objects. Ok and
 * Toepassen share one write path, and Annuleren does not undo what was applied before.
 */
#include "report/ui/frm_weergave.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/spin_edit.h"
#include "report/engine/variabelen.h"
#include "report/ui/dialoog_hulp.h"

using forms::dtInteger;
using forms::TLxForm;
using forms::TlxSpinEdit;

namespace report {

namespace {

// The range is one string, low and high split by a bar: "0|700" runs from 0 to 700.
TlxSpinEdit* MaakSpin(QWidget* parent, const char* naam, const std::string& bereik) {
  auto* edit = new TlxSpinEdit(parent);
  edit->setObjectName(naam);
  edit->SetDataType(dtInteger);
  edit->SetMinMax(bereik);
  return edit;
}

}  // namespace

// With laag 0 and hoog 700, a value of 850 gives the range "0|850", a value of -5 gives "-5|700"
// and 300 leaves "0|700".
void ZetSpinWaarde(TlxSpinEdit& edit, int laag, int hoog, int waarde) {
  // The ranges widen to hold a value outside them, so filling never changes the object.
  edit.SetMinMax(std::to_string(std::min(laag, waarde)) + "|" +
                 std::to_string(std::max(hoog, waarde)));
  // Comes after the range, so that the value lies inside it when it is set.
  edit.SetValue(waarde);
}

TFrmWeergave::TFrmWeergave(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmWeergave");
  setWindowTitle("Weergave variabelen");
  setWindowFlags(Qt::Dialog);
  auto* hoofd = new QVBoxLayout(this);
  auto* groepen = new QGridLayout;
  GrpVolgorde = new TRadioGroep("Volgorde", {"Waarde, Eenheid", "Eenheid, Waarde"}, this);
  GrpVolgorde->setObjectName("GrpVolgorde");
  GrpEenheidUitlijn = new TRadioGroep("Eenheid uitlijning", {"Links", "Rechts"}, this);
  GrpEenheidUitlijn->setObjectName("GrpEenheidUitlijn");
  GrpEenheidWeergave = new TRadioGroep("Eenheid weergave", {"(Tussen haakjes)", "Normaal"}, this);
  GrpEenheidWeergave->setObjectName("GrpEenheidWeergave");
  GrpWaarde = new TRadioGroep("Waarde uitlijning", {"Links", "Rechts"}, this);
  GrpWaarde->setObjectName("GrpWaarde");
  groepen->addWidget(GrpVolgorde, 0, 0);
  groepen->addWidget(GrpEenheidUitlijn, 0, 1);
  groepen->addWidget(GrpEenheidWeergave, 1, 0);
  groepen->addWidget(GrpWaarde, 1, 1);
  hoofd->addLayout(groepen);

  auto* breedte = new QGroupBox("Breedte instellingen", this);
  auto* form = new QFormLayout(breedte);
  EdtOmschrijvingBreedte = MaakSpin(breedte, "EdtOmschrijvingBreedte", "0|700");
  EdtEenheidBreedte = MaakSpin(breedte, "EdtEenheidBreedte", "0|700");
  EdtTotaleBreedte = MaakSpin(breedte, "EdtTotaleBreedte", "1|700");
  EdtTotaleBreedte->SetMaxLength(3);
  form->addRow("Omschrijving", EdtOmschrijvingBreedte);
  form->addRow("Eenheid", EdtEenheidBreedte);
  form->addRow("Totale  Breedte", EdtTotaleBreedte);
  hoofd->addWidget(breedte);
  EdtDecimalen = MaakSpin(this, "EdtDecimalen", "0|10");
  LblDecimalen = new QLabel("Aantal decimalen", this);
  // The decimals field is in no layout and starts hidden, but Vul still fills it and Toepassen
  // reads it when the list has one entry.
  EdtDecimalen->setVisible(false);
  LblDecimalen->setVisible(false);
  CbxWrgvOuderOmschr = new QCheckBox("Weergave Ouderomschrijving", this);
  CbxWrgvOuderOmschr->setObjectName("CbxWrgvOuderOmschr");
  CbxGrijs = new QCheckBox("Achtergrond waarde grijs", this);
  CbxGrijs->setObjectName("CbxGrijs");
  ChkNulWrgv = new QCheckBox("Nullen weergeven", this);
  ChkNulWrgv->setObjectName("ChkNulWrgv");
  hoofd->addWidget(CbxWrgvOuderOmschr);
  hoofd->addWidget(CbxGrijs);
  hoofd->addWidget(ChkNulWrgv);
  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "&Ok", "&Annuleren");
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtOmschrijvingBreedte, "Omschrijving");
  velden_->Voeg(EdtEenheidBreedte, "Eenheid");
  velden_->Voeg(EdtTotaleBreedte, "Totale  Breedte");
  velden_->Voeg(EdtDecimalen, "Aantal decimalen");
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    // A refused field keeps the dialog open; accept runs after the settings are written.
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the first object whose Element() is set as the model, and failing that the first object at
// all. For null, A without an Element and B with one, the model is B. When no entry has an object
// the fields stay as they were, but lijst_ has already been replaced.
bool TFrmWeergave::Vul(const TWeergaveLijst& lijst) {
  lijst_ = lijst;
  TVarObject* model = nullptr;
  for (const auto& [tekst, object] : lijst_) {
    if (object && object->Element()) {
      model = object;
      break;
    }
  }
  if (!model) {
    for (const auto& [tekst, object] : lijst_) {
      if (object) {
        model = object;
        break;
      }
    }
  }
  if (!model) return false;
  ZetSpinWaarde(*EdtOmschrijvingBreedte, 0, 700, model->NaamLabel().Width());
  ZetSpinWaarde(*EdtEenheidBreedte, 0, 700, model->EenheidLabel().Width());
  ZetSpinWaarde(*EdtTotaleBreedte, 1, 700, model->Width());
  GrpEenheidWeergave->SetItemIndex(model->Haakjes() ? 0 : 1);
  // An alignment other than right shows as Links, and applying then writes left.
  GrpWaarde->SetItemIndex(model->Velden().GetAlignment() == taRightJustify ? 1 : 0);
  GrpVolgorde->SetItemIndex(model->EenheidVoor() ? 1 : 0);
  GrpEenheidUitlijn->SetItemIndex(model->EenheidLabel().Alignment() == taRightJustify ? 1 : 0);
  ZetSpinWaarde(*EdtDecimalen, 0, 10, model->Decimalen());
  CbxGrijs->setChecked(model->Velden().GetGrijs());
  CbxWrgvOuderOmschr->setChecked(model->OuderNaam());
  ChkNulWrgv->setChecked(model->ToonNullen());
  return true;
}

void TFrmWeergave::BewerkVariabelen(const TWeergaveLijst& lijst) {
  if (Vul(lijst)) ToonModaal(*this);
}

bool TFrmWeergave::Toepassen() {
  // Checked before the loop, so a refusal cannot leave some objects changed and others not.
  if (!velden_->Controleer()) return false;
  // Counts entries, blank ones included. With more than one, each object keeps its own number of
  // decimals.
  const bool een = lijst_.size() == 1;
  for (const auto& [tekst, o] : lijst_) {
    if (!o) continue;
    o->SetWidth(EdtTotaleBreedte->AsInteger());
    o->EenheidLabel().SetAlignment(GrpEenheidUitlijn->ItemIndex() == 1 ? taRightJustify
                                                                       : taLeftJustify);
    o->EenheidLabel().SetWidth(EdtEenheidBreedte->AsInteger());
    o->SetEenheidVoor(GrpVolgorde->ItemIndex() == 1);
    o->SetHaakjes(GrpEenheidWeergave->ItemIndex() == 0);
    o->Velden().SetAlignment(GrpWaarde->ItemIndex() == 1 ? taRightJustify : taLeftJustify);
    o->Velden().SetGrijs(CbxGrijs->isChecked());
    if (een) o->SetDecimalen(EdtDecimalen->AsInteger());
    o->NaamLabel().SetWidth(EdtOmschrijvingBreedte->AsInteger());
    o->SetOuderNaam(CbxWrgvOuderOmschr->isChecked());
    // Runs after the label width and the parent setting are in place.
    o->ToonNaam();
    o->SetToonNullen(ChkNulWrgv->isChecked());
    o->Changed();
  }
  return true;
}

}  // namespace report
