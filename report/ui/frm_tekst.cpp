/*
 * Edits one text at a time in a modal dialog. Vul copies the lines, font, flags and the owner's
 * position into the controls and remembers which text they came from; Toepassen copies them back.
 * OK closes the dialog only when Toepassen returns true, while the apply button leaves it open.
 * The checks that can refuse run before the first write, so a refusal leaves the text as it was.
 */
#include "report/ui/frm_tekst.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "report/engine/ext_func.h"
#include "report/engine/labels.h"
#include "report/engine/rapport.h"
#include "report/ui/dialoog_hulp.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace report {

TFrmTekst::TFrmTekst(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmTekst");
  setWindowTitle("Tekst");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* hoofd = new QVBoxLayout(this);
  hoofd->addWidget(new QLabel("Tekst", this));
  EdtMemo = new QPlainTextEdit(this);
  EdtMemo->setObjectName("EdtMemo");
  EdtMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  EdtMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  EdtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  hoofd->addWidget(EdtMemo);
  ChkGrijs = new QCheckBox("Achtergrond grijs", this);
  ChkGrijs->setObjectName("ChkGrijs");
  ChkPagBreed = new QCheckBox("Paginabreed", this);
  ChkPagBreed->setObjectName("ChkPagBreed");
  hoofd->addWidget(ChkGrijs);
  hoofd->addWidget(ChkPagBreed);
  auto* plaats = new QFormLayout;
  EdtTop = new QSpinBox(this);
  EdtTop->setObjectName("EdtTop");
  EdtLeft = new QSpinBox(this);
  EdtLeft->setObjectName("EdtLeft");
  plaats->addRow("Top", EdtTop);
  plaats->addRow("Left", EdtLeft);
  hoofd->addLayout(plaats);
  BtnFont = new QPushButton("Wijzig lettertype...", this);
  BtnFont->setObjectName("BtnFont");
  hoofd->addWidget(BtnFont);
  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "&Ok", "&Annuleren", true);
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtTop, "Top");
  velden_->Voeg(EdtLeft, "Left");
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);

  connect(BtnFont, &QPushButton::clicked, this, [this] { BtnFontClick(); });
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTekst::Vul(TTekst& tekst) {
  tekst_ = &tekst;
  ChkGrijs->setChecked(tekst.GetGrijs());
  QStringList regels;
  for (const std::string& r : tekst.Lines()) regels << ToQString(r);
  // Toepassen compares the editor with this joined form. No lines and one empty line both join to
  // an empty string, so for untouched text only the stored lines can tell them apart.
  gevuld_ = regels.join('\n');
  EdtMemo->setPlainText(gevuld_);
  font_ = tekst.Font();
  // A font chosen for an earlier text must not reach this one: Toepassen writes font_ only while
  // this flag is set.
  font_ok_ = false;
  ChkPagBreed->setChecked(tekst.Paginabreed());
  const auto* object = dynamic_cast<const TRapportObject*>(tekst.Owner());
  const TRapport* r = tekst.Rapport();
  // Without a report the width is 0, and without a report object as owner the position is 0, 0.
  const int breedte = r ? r->GridBreedte() : 0;
  const int top = object ? object->Top() : 0;
  const int left = object ? object->Left() : 0;
  // A position beyond the usable width widens the range, so filling never moves the object.
  EdtTop->setRange(std::min(0, top), std::max(breedte, top));
  EdtLeft->setRange(std::min(0, left), std::max(breedte, left));
  // The ranges are set first because a spin box clamps its value to them. With a width of 700 and
  // a Left of 750, Left runs from 0 to 750 and shows 750.
  EdtTop->setValue(top);
  EdtLeft->setValue(left);
  EdtMemo->setFocus();
}

void TFrmTekst::BewerkTekst(TTekst& tekst) {
  Vul(tekst);
  ToonModaal(*this);
}

void TFrmTekst::BtnFontClick() {
  // The font dialog works on a copy, so a cancelled choice leaves font_ alone.
  TFont f = font_;
  font_ok_ = KiesLettertype(this, f);
  if (font_ok_) font_ = f;
}

bool TFrmTekst::Toepassen() {
  if (!tekst_) return true;
  if (!velden_->Controleer()) return false;
  std::vector<std::string> regels;
  // The conversion can throw halfway through the lines. They gather in a local list, so a half
  // converted text never reaches the object.
  try {
    const QString tekst = EdtMemo->toPlainText();
    // Untouched text keeps its lines as they were (an empty last line included).
    if (tekst == gevuld_) {
      regels = tekst_->Lines();
    } else if (!tekst.isEmpty()) {
      // Splitting an empty string would give one empty line, so an emptied editor skips this and
      // leaves no lines. "a" followed by a line break gives two: "a" and an empty one.
      for (const QString& r : tekst.split('\n')) regels.push_back(FromQString(r));
    }
  } catch (const rtl::EEncodingError&) {
    rtl::Messages().ShowMessage(kGeen1252);
    return false;
  }
  // The applied text is the new starting point: a second apply without typing takes the stored
  // lines again.
  gevuld_ = EdtMemo->toPlainText();
  TTekst& t = *tekst_;
  if (font_ok_) t.Font() = font_;
  t.SetGrijs(ChkGrijs->isChecked());
  t.Lines() = std::move(regels);
  t.SetPaginabreed(ChkPagBreed->isChecked());
  // Lines, font and grey are written with the set: applied, they change it.
  if (TRapport* r = t.Rapport()) r->SetOpgeslagen(false);
  auto* object = dynamic_cast<TRapportObject*>(t.Owner());
  // An owner that is not a report object has no position or size to set here.
  if (!object) return true;
  if (t.Paginabreed() && t.Rapport()) {
    TRapport& r = *t.Rapport();
    // Size follows from the new font and lines, so they are written first. With an "A" 15 pixels
    // high, three lines give (15 + 1) * 3 = 48.
    object->SetWidth(r.GridBreedte() - 1);
    const int a = TekstHoogte(r.MeetCanvas(), "A", t.Font());
    object->SetHeight((a + 1) * static_cast<int>(t.Lines().size()));
    object->Changed();
  }
  if (EdtTop->value() != object->Top() || EdtLeft->value() != object->Left()) {
    object->SetTop(EdtTop->value());
    object->SetLeft(EdtLeft->value());
    object->Moved();
  }
  return true;
}

}  // namespace report
