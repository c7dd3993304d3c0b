/*
 * Moves the selected report objects sideways by one of four choices. Choices 0 to 2 go to each
 * object's own Uitlijnen together with the offset; choice 3 gives them all the Left of the first
 * selected object and ignores the offset. ToonDialoog resets the controls before each showing, and
 * OK closes only when Toepassen returns true.
 */
#include "report/ui/frm_uitlijnen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "report/engine/rapport.h"
#include "report/ui/dialoog_hulp.h"

using forms::TLxForm;

namespace report {

TFrmUitlijnen::TFrmUitlijnen(TRapport& rapport, QWidget* owner)
    : TLxForm<QDialog>(owner), rapport_(rapport) {
  setObjectName("FrmUitlijnen");
  setWindowTitle("Uitlijnen");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* hoofd = new QVBoxLayout(this);
  GrpHorizontaal =
      new TRadioGroep("Horizontaal", {"Links", "Rechts", "Midden", "Recht onder elkaar"}, this);
  GrpHorizontaal->setObjectName("GrpHorizontaal");
  hoofd->addWidget(GrpHorizontaal);
  auto* form = new QFormLayout;
  EdtVerschuiving = new QSpinBox(this);
  EdtVerschuiving->setObjectName("EdtVerschuiving");
  EdtVerschuiving->setRange(-200, 200);
  EdtVerschuiving->setKeyboardTracking(false);  // a typed number is evened when it is done
  form->addRow("Verschuiving", EdtVerschuiving);
  hoofd->addLayout(form);
  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "&OK", "&Annuleren");
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtVerschuiving, "Verschuiving");
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);

  // Offsets stay even: an odd one loses its remainder towards zero.
  connect(EdtVerschuiving, &QSpinBox::valueChanged, this, [this](int v) {
    // 7 becomes 6 and -7 becomes -6. setValue fires this handler again, which then finds an even
    // number and stops.
    if (v % 2 != 0) EdtVerschuiving->setValue(v - v % 2);
  });
  // Choice 3 uses no offset, so its field is switched off.
  GrpHorizontaal->bijKlik = [this](int keuze) { EdtVerschuiving->setEnabled(keuze != 3); };
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmUitlijnen::Reset() {
  EdtVerschuiving->setValue(0);
  GrpHorizontaal->SetItemIndex(0);
  // An earlier showing may have ended on choice 3 with the field disabled.
  EdtVerschuiving->setEnabled(true);
  EdtVerschuiving->setSingleStep(TRapport::kGridX);
}

void TFrmUitlijnen::ToonDialoog() {
  Reset();
  ToonModaal(*this);
}

bool TFrmUitlijnen::Toepassen() {
  if (!velden_->Controleer()) return false;
  const int keuze = GrpHorizontaal->ItemIndex();
  const int n = rapport_.SelectedObjectCount();
  // Nothing selected or nothing chosen still counts as success, so OK closes the dialog.
  if (n == 0 || keuze < 0) return true;
  TRapportObject* eerste = rapport_.SelectedObjects(0);
  // The first object sets the line for choice 3. It is in the loop as well and simply gets its own
  // Left back.
  const int left = eerste->Left();
  for (int i = 0; i < n; ++i) {
    TRapportObject* o = rapport_.SelectedObjects(i);
    if (keuze == 3) {
      o->SetLeft(left);
      o->Moved();
    } else {
      o->Uitlijnen(keuze, EdtVerschuiving->value());
    }
  }
  return true;
}

}  // namespace report
