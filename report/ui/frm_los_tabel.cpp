/*
 * Edits a table's rows on a working list: each line of the list widget carries its text and, in
 * the item data, a pointer to the table's own row object. Vul fills the list, the buttons move,
 * insert and remove lines there, and Toepassen writes order, texts and title height back together.
 * Closing without applying therefore leaves the rows as they were last applied. Objects of removed
 * lines are remembered until the destructor, which still uses the table, so the table must outlive
 * the dialog.
 */
#include "report/ui/frm_los_tabel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/frm_weergave.h"

using forms::dtInteger;
using forms::FromQString;
using forms::TLxForm;
using forms::TlxSpinEdit;
using forms::ToQString;

namespace report {

namespace {

constexpr int kObjectRol = Qt::UserRole;
// Shown in place of an empty text: Vul puts it in and Toepassen takes it out again, so both have
// to use this same constant.
const QString kLeeg = ">";

// The pointer travels as an integer in the item data and Object casts it back. A null object marks
// a line for which Toepassen still has to make a row. The item has no owner until the caller puts
// it in the list.
QListWidgetItem* Regel(const QString& tekst, TVarObject* object) {
  auto* item = new QListWidgetItem(tekst);
  item->setData(kObjectRol, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
  return item;
}

}  // namespace

TFrmLosTabel::TFrmLosTabel(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmLosTabel");
  setWindowTitle("Losse variabelen tabel");
  setWindowFlags(Qt::Dialog);
  auto* hoofd = new QVBoxLayout(this);
  auto* titel = new QGroupBox("Titel", this);
  auto* titelForm = new QFormLayout(titel);
  EdtTitelhoogte = new TlxSpinEdit(titel);
  EdtTitelhoogte->setObjectName("EdtTitelhoogte");
  EdtTitelhoogte->SetDataType(dtInteger);
  // Vul passes the same limits, 0 and 160, to ZetSpinWaarde; change them together.
  EdtTitelhoogte->SetMinMax("0|160");
  BtnBewerk = new QPushButton("&Bewerk...", titel);
  BtnBewerk->setObjectName("BtnBewerk");
  titelForm->addRow("Hoogte", EdtTitelhoogte);
  titelForm->addRow(BtnBewerk);
  hoofd->addWidget(titel);

  auto* vars = new QGroupBox("Variabelen", this);
  auto* varsLayout = new QHBoxLayout(vars);
  LstVars = new QListWidget(vars);
  LstVars->setObjectName("LstVars");
  LstVars->setSelectionMode(QAbstractItemView::ExtendedSelection);
  varsLayout->addWidget(LstVars);
  auto* kolom = new QVBoxLayout;
  auto knop = [&](const char* naam, const char* hint, Qt::ArrowType pijl, const char* tekst) {
    auto* b = new QToolButton(vars);
    b->setObjectName(naam);
    b->setToolTip(hint);
    if (pijl != Qt::NoArrow) b->setArrowType(pijl);
    if (tekst) b->setText(tekst);
    kolom->addWidget(b);
    return b;
  };
  BtnNaarBoven = knop("BtnNaarBoven", "Schuif item naar boven", Qt::UpArrow, nullptr);
  BtnNaarBeneden = knop("BtnNaarBeneden", "Schuif Item naar Beneden", Qt::DownArrow, nullptr);
  // The hint text's "|" only ends the short hint.
  BtnLegeRegel = knop("BtnLegeRegel", "Lege regel invoegen", Qt::NoArrow, "+");
  BtnVerwijderRegel = knop("BtnVerwijderRegel", "regel verwijderen", Qt::NoArrow, "-");
  BtnWeergave = new QPushButton("&Weergave...", vars);
  BtnWeergave->setObjectName("BtnWeergave");
  kolom->addWidget(BtnWeergave);
  kolom->addStretch();
  varsLayout->addLayout(kolom);
  hoofd->addWidget(vars);

  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "&Ok", "Annuleren");
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;
  velden_ = new TGetalVelden(this);
  // A number field has to be registered here, or Controleer in Toepassen passes over it.
  velden_->Voeg(EdtTitelhoogte, "Hoogte");
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);

  connect(LstVars, &QListWidget::itemSelectionChanged, this, [this] { ZetKnoppen(); });
  connect(BtnNaarBoven, &QToolButton::clicked, this, [this] { BtnNaarBovenClick(); });
  connect(BtnNaarBeneden, &QToolButton::clicked, this, [this] { BtnNaarBenedenClick(); });
  connect(BtnLegeRegel, &QToolButton::clicked, this, [this] { BtnLegeRegelClick(); });
  connect(BtnVerwijderRegel, &QToolButton::clicked, this, [this] { BtnVerwijderRegelClick(); });
  connect(BtnBewerk, &QPushButton::clicked, this, [this] { BtnBewerkClick(); });
  connect(BtnWeergave, &QPushButton::clicked, this, [this] { BtnWeergaveClick(); });
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    // When the height is refused the dialog stays open, so that the text can be corrected.
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmLosTabel::~TFrmLosTabel() {
  if (!tabel_) return;
  // A removed object is freed only when the table no longer holds it, which is tested by address
  // over the present rows. If a line was removed but never applied, its object is still found
  // there and is left alone; after Toepassen it is not found and goes to Vrij.
  for (TVarObject* o : verwijderd_) {
    bool inTabel = false;
    for (int i = 0; i < tabel_->AantalRijen() && !inTabel; ++i) inTabel = &tabel_->Rij(i) == o;
    if (!inTabel) tabel_->Vrij(o);
  }
}

TVarObject* TFrmLosTabel::Object(int i) const {
  return reinterpret_cast<TVarObject*>(LstVars->item(i)->data(kObjectRol).value<quintptr>());
}

void TFrmLosTabel::Vul(TLosVarTabel* tabel) {
  // A null table is stored as well: Toepassen then succeeds without writing and the destructor has
  // nothing to do.
  tabel_ = tabel;
  if (!tabel) return;
  ZetSpinWaarde(*EdtTitelhoogte, 0, 160, tabel->Titel().Height());
  LstVars->clear();
  for (int i = 0; i < tabel->AantalRijen(); ++i) {
    const std::string& tekst = tabel->RijNaam(i);
    LstVars->addItem(Regel(tekst.empty() ? kLeeg : ToQString(tekst), &tabel->Rij(i)));
  }
  ZetKnoppen();
}

void TFrmLosTabel::BewerkTabel(TLosVarTabel* tabel) {
  if (!tabel) return;
  Vul(tabel);
  ToonModaal(*this);
}

// Up is off when the first line is selected and down when the last one is, the same limits
// Verschuif tests for itself. Inserting and removing want exactly one selected line, because both
// work from the current row.
void TFrmLosTabel::ZetKnoppen() {
  const int n = LstVars->count();
  const int geselecteerd = static_cast<int>(LstVars->selectedItems().size());
  BtnNaarBoven->setEnabled(n > 0 && !LstVars->item(0)->isSelected());
  BtnNaarBeneden->setEnabled(n > 0 && !LstVars->item(n - 1)->isSelected());
  BtnLegeRegel->setEnabled(geselecteerd == 1);
  BtnVerwijderRegel->setEnabled(geselecteerd == 1);
}

// Moves the selected lines one place, starting at the side they move to. Of five lines, rows 2 and
// 3 going down are taken as 3 and then 2: 3 goes to 4, 2 goes to 3, and the old row 4 ends at 2.
// Taken the other way round, the second step would pick up the line just moved.
void TFrmLosTabel::Verschuif(int richting) {
  const int n = LstVars->count();
  std::vector<int> rijen;
  for (int i = 0; i < n; ++i)
    if (LstVars->item(i)->isSelected()) rijen.push_back(i);
  if (rijen.empty()) return;
  if (richting < 0 && rijen.front() == 0) return;
  if (richting > 0 && rijen.back() == n - 1) return;
  // The line beside the block jumps to its other side; the block keeps its selection.
  if (richting > 0) std::reverse(rijen.begin(), rijen.end());
  // Taking a line out changes the selection, so without the blocker ZetKnoppen would run on
  // half-moved lists; it runs once at the end instead.
  const QSignalBlocker blok(LstVars);
  for (int i : rijen) {
    QListWidgetItem* item = LstVars->takeItem(i);
    LstVars->insertItem(i + richting, item);
    item->setSelected(true);
  }
  // NoUpdate moves the current row without touching the selection, which has just been restored
  // for the whole block.
  LstVars->setCurrentRow(rijen.back() + richting, QItemSelectionModel::NoUpdate);
  ZetKnoppen();
}

void TFrmLosTabel::BtnNaarBovenClick() { Verschuif(-1); }
void TFrmLosTabel::BtnNaarBenedenClick() { Verschuif(1); }

void TFrmLosTabel::BtnLegeRegelClick() {
  const int rij = LstVars->currentRow();
  // The new line comes below the current one; without a current row (-1) it becomes the first
  // line.
  LstVars->insertItem(rij + 1, Regel(kLeeg, nullptr));
  ZetKnoppen();
}

void TFrmLosTabel::BtnVerwijderRegelClick() {
  const int rij = LstVars->currentRow();
  if (rij < 0) return;
  // The object is only noted here, because the table holds it until new rows are applied.
  if (TVarObject* o = Object(rij)) verwijderd_.push_back(o);
  // takeItem hands the item to the caller, hence the delete.
  delete LstVars->takeItem(rij);
  ZetKnoppen();
}

void TFrmLosTabel::BtnBewerkClick() {
  if (tabel_) tabel_->Titel().Edit();
}

void TFrmLosTabel::BtnWeergaveClick() {
  TWeergaveLijst lijst;
  for (int i = 0; i < LstVars->count(); ++i) {
    // A blank line that was not applied yet has no object to set a display for and is left out.
    if (TVarObject* o = Object(i)) lijst.emplace_back(FromQString(LstVars->item(i)->text()), o);
  }
  TFrmWeergave dialoog(this);
  dialoog.BewerkVariabelen(lijst);
}

bool TFrmLosTabel::Toepassen() {
  if (!tabel_) return true;
  if (!velden_->Controleer()) return false;
  tabel_->Titel().SetHeight(EdtTitelhoogte->AsInteger());
  if (LstVars->count() > 0) {
    // The object on the first line gives the whole table its width; a first line without an object
    // leaves the width as it is.
    if (TVarObject* eerste = Object(0)) tabel_->SetWidth(eerste->Width());
  }
  std::vector<std::pair<std::string, TVarObject*>> rijen;
  for (int i = 0; i < LstVars->count(); ++i) {
    QListWidgetItem* item = LstVars->item(i);
    TVarObject* o = Object(i);
    if (!o) {
      // The table takes ownership of the new object. Its pointer goes back into the item, so that
      // a second Toepassen reuses it instead of adding another.
      o = tabel_->Neem(std::make_unique<TVarObject>(tabel_));
      item->setData(kObjectRol, QVariant::fromValue(reinterpret_cast<quintptr>(o)));
    }
    if (item->text() == kLeeg) item->setText({});
    rijen.emplace_back(FromQString(item->text()), o);
  }
  ZetKnoppen();
  // The rows are replaced together, in list order. Objects that are no longer listed drop out here
  // but are freed only in the destructor.
  tabel_->ZetRijen(std::move(rijen));
  // Laid out again, the title taking the table's width with it.
  tabel_->Changed();
  return true;
}

}  // namespace report
