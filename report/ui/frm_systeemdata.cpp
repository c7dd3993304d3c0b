/*
 * Builds the dialog that edits one system-data label and carries its values between the widgets
 * and the label. Vul remembers the label and copies its values into the widgets; Toepassen writes
 * them back through the same pointer, so the label must stay alive while the dialog is in use. The
 * apply button writes and leaves the dialog open, OK closes it only when the write succeeds, and
 * Annuleren closes it without writing.
 */
#include "report/ui/frm_systeemdata.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "report/engine/labels.h"
#include "report/engine/objecten.h"
#include "report/ui/dialoog_hulp.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace report {

TFrmSysteemdata::TFrmSysteemdata(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmSysteemdata");
  setWindowTitle("Systeemdata");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* hoofd = new QVBoxLayout(this);
  hoofd->addWidget(new QLabel("Tekst", this));
  EdtTekst = new QLineEdit(this);
  EdtTekst->setObjectName("EdtTekst");
  EdtTekst->setMaxLength(256);
  hoofd->addWidget(EdtTekst);
  ChkGrijs = new QCheckBox("Achtergrond grijs", this);
  ChkGrijs->setObjectName("ChkGrijs");
  hoofd->addWidget(ChkGrijs);
  BtnFont = new QPushButton("Wijzig lettertype...", this);
  BtnFont->setObjectName("BtnFont");
  hoofd->addWidget(BtnFont);
  GrpSysInfo = new TRadioGroep(
      "Systeem info", {"Tijd", "Datum", "Datum en tijd", "Paginanummer", "Rapporttitel"}, this);
  GrpSysInfo->setObjectName("GrpSysInfo");
  hoofd->addWidget(GrpSysInfo);
  ChkPosSysInfo = new QCheckBox("Systeem info voor tekst", this);
  ChkPosSysInfo->setObjectName("ChkPosSysInfo");
  hoofd->addWidget(ChkPosSysInfo);
  GrpAfmetingen = new TRadioGroep("Afmetingen", {"Automatisch", "Paginabreed"}, this);
  GrpAfmetingen->setObjectName("GrpAfmetingen");
  hoofd->addWidget(GrpAfmetingen);
  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "OK", "Annuleren");
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;

  // Index 4, Rapporttitel, is refused with a message, and the choice falls back to index 0, Tijd,
  // whatever was chosen before.
  GrpSysInfo->bijKlik = [this](int soort) {
    if (soort != 4) return;
    rtl::Messages().ShowMessage(kTitelUit);
    GrpSysInfo->SetItemIndex(0);
  };
  connect(BtnFont, &QPushButton::clicked, this, [this] {
    TFont f = font_;
    font_ok_ = KiesLettertype(this, f);
    if (font_ok_) font_ = f;
  });
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSysteemdata::Vul(TSysteemData& label) {
  label_ = &label;
  ChkGrijs->setChecked(label.GetGrijs());
  EdtTekst->setText(ToQString(label.Tekst()));
  font_ = label.Font();
  // Until a font is chosen in the dialog, Toepassen leaves the label's own font alone.
  font_ok_ = false;
  ChkPosSysInfo->setChecked(label.TekstNa());
  GrpSysInfo->SetItemIndex(label.Soort());
  GrpAfmetingen->SetItemIndex(label.AutoSize() ? 0 : 1);
  EdtTekst->setFocus();
}

void TFrmSysteemdata::BewerkSysteemData(TSysteemData& label) {
  Vul(label);
  ToonModaal(*this);
}

bool TFrmSysteemdata::Toepassen() {
  if (!label_) return true;
  std::string tekst;
  // The text is converted before anything is written, so a refused character leaves the label as
  // it was.
  try {
    tekst = FromQString(EdtTekst->text());
  } catch (const rtl::EEncodingError&) {
    rtl::Messages().ShowMessage(kGeen1252);
    return false;
  }
  TSysteemData& l = *label_;
  if (font_ok_) l.Font() = font_;
  // Both size flags are cleared first, so at most one is switched on here; without a choice in the
  // group neither is.
  l.SetAutoSize(false);
  l.SetPaginabreed(false);
  if (GrpAfmetingen->ItemIndex() == 0) l.SetAutoSize(true);
  if (GrpAfmetingen->ItemIndex() == 1) l.SetPaginabreed(true);
  l.SetGrijs(ChkGrijs->isChecked());
  l.SetTekst(tekst);
  l.SetTekstNa(ChkPosSysInfo->isChecked());
  l.SetTekst(tekst);  // shown again with the information on its new side
  // An index of -1 means no choice and keeps the label's kind; the cast would turn it into 255.
  if (GrpSysInfo->ItemIndex() >= 0) l.SetSoort(static_cast<uint8_t>(GrpSysInfo->ItemIndex()));
  // The cast gives null for an owner of another type, which is then not told of the change.
  if (auto* object = dynamic_cast<TSysDataObject*>(l.Owner())) object->Changed();
  return true;
}

}  // namespace report
