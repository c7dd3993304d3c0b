/*
 * Lets the user choose which columns and items of a table are shown and set their widths,
 * alignment and line counts. Vul copies the table's columns and items into kolommen_ and items_
 * and spreads an entry for each over an available and a shown list; the handlers change only these
 * copies, and Toepassen writes them back to the table. An entry carries the place of its copy, so
 * it still finds it after moving between lists. The orientation decides which lists the width and
 * alignment settings work on. While code rather than the user fills the widgets, vullen_ is true
 * and keeps the handlers from writing.
 */
#include "report/ui/frm_tabel_wijzig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "base/rtl/numbers.h"
#include "report/engine/maxtabel.h"
#include "report/ui/dialoog_hulp.h"

using forms::TLxForm;
using forms::ToQString;

namespace report {

namespace {

// An entry holds the place of its copy, which is its table index.
constexpr int kPlekRol = Qt::UserRole;

// The place stays with the entry wherever it moves, while its row changes with the list's
// contents.
int Plek(const QListWidgetItem* item) { return item->data(kPlekRol).toInt(); }

// Focuses and selects the entry, as a click does.
void Focus(QListWidget* lijst, int rij) {
  // The row must exist, since item() gives null outside the list; callers check the count first.
  lijst->setCurrentRow(rij);
  lijst->item(rij)->setSelected(true);
}

// A list group with its four speed buttons.
struct Groep {
  QGroupBox* box;
  QListWidget* beschikbaar;
  QListWidget* tonen;
  QToolButton* excl;
  QToolButton* exclAll;
  QToolButton* incl;
  QToolButton* inclAll;
};

// The object names are built from `soort`: "Kol" gives LbxKolBeschikbaar, LbxKolTonen and
// BtnInclAllKol. The widgets belong to the group box and through it to `parent`; the returned
// struct only passes their pointers on.
Groep MaakGroep(QWidget* parent, const char* titel, const char* soort) {
  Groep g{};
  g.box = new QGroupBox(titel, parent);
  auto* rooster = new QGridLayout(g.box);
  rooster->addWidget(new QLabel("Beschikbaar", g.box), 0, 0);
  rooster->addWidget(new QLabel("Zichtbaar", g.box), 0, 2);
  g.beschikbaar = new QListWidget(g.box);
  g.beschikbaar->setObjectName(QString("Lbx") + soort + "Beschikbaar");
  g.tonen = new QListWidget(g.box);
  g.tonen->setObjectName(QString("Lbx") + soort + "Tonen");
  for (QListWidget* l : {g.beschikbaar, g.tonen})
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  rooster->addWidget(g.beschikbaar, 1, 0);
  rooster->addWidget(g.tonen, 1, 2);
  auto* pijlen = new QVBoxLayout;
  auto knop = [&](const QString& naam, const char* tekst) {
    auto* b = new QToolButton(g.box);
    b->setObjectName(naam);
    b->setText(tekst);
    pijlen->addWidget(b);
    return b;
  };
  // The buttons stand from top to bottom in the order of these calls.
  g.incl = knop(QString("BtnIncl") + soort, ">");
  g.inclAll = knop(QString("BtnInclAll") + soort, ">>");
  g.excl = knop(QString("BtnExcl") + soort, "<");
  g.exclAll = knop(QString("BtnExclAll") + soort, "<<");
  rooster->addLayout(pijlen, 1, 1);
  return g;
}

}  // namespace

// The signals are connected after the widgets are built, because setting a range can change a
// value and would otherwise run a handler: the range 1 to 3 lifts EdtnRijen from 0 to 1.
TFrmTabelWijzig::TFrmTabelWijzig(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmTabelWijzig");
  setWindowTitle("Wijzig Tabel");
  auto* hoofd = new QVBoxLayout(this);
  GrpOrientatie = new TRadioGroep("Orientatie", {"Gespiegeld", "Standaard"}, this);
  GrpOrientatie->setObjectName("GrpOrientatie");
  hoofd->addWidget(GrpOrientatie);

  auto* lijsten = new QHBoxLayout;
  const Groep kol = MaakGroep(this, "Kolommen", "Kol");
  LbxKolBeschikbaar = kol.beschikbaar;
  LbxKolTonen = kol.tonen;
  BtnExclKol = kol.excl;
  BtnExclAllKol = kol.exclAll;
  BtnInclKol = kol.incl;
  BtnInclAllKol = kol.inclAll;
  const Groep rij = MaakGroep(this, "Items", "Rij");
  LbxRijBeschikbaar = rij.beschikbaar;
  LbxRijTonen = rij.tonen;
  BtnExclRij = rij.excl;
  BtnExclAllRij = rij.exclAll;
  BtnInclRij = rij.incl;
  BtnInclAllRij = rij.inclAll;
  lijsten->addWidget(kol.box);
  lijsten->addWidget(rij.box);
  hoofd->addLayout(lijsten);
  Chktotaal = new QCheckBox("Totaal berekenen", this);
  Chktotaal->setObjectName("Chktotaal");
  // The box stays out of sight, but ToonInstellingen still sets it and AutoBreedte reads it in the
  // mirrored orientation.
  Chktotaal->setVisible(false);

  auto* onder = new QHBoxLayout;
  auto* titel = new QGroupBox("Titel", this);
  auto* titelForm = new QFormLayout(titel);
  EdtTitelhoogte = new QSpinBox(titel);
  EdtTitelhoogte->setObjectName("EdtTitelhoogte");
  EdtTitelhoogte->setRange(0, 100);
  EdtTitelhoogte->setSingleStep(16);
  btnWijzigTitel = new QPushButton("&Bewerken", titel);
  btnWijzigTitel->setObjectName("btnWijzigTitel");
  titelForm->addRow("Hoogte", EdtTitelhoogte);
  titelForm->addRow(btnWijzigTitel);
  onder->addWidget(titel);

  GrpInstellingen = new QGroupBox("KolomInstellingen", this);
  GrpInstellingen->setObjectName("GrpInstellingen");
  auto* instForm = new QFormLayout(GrpInstellingen);
  EdtWidth = new QSpinBox(GrpInstellingen);
  EdtWidth->setObjectName("EdtWidth");
  EdtWidth->setRange(0, 500);
  EdtDec = new QSpinBox(GrpInstellingen);
  EdtDec->setObjectName("EdtDec");
  EdtDec->setRange(0, 9);
  EdtDec->setVisible(false);
  cbxAlign = new QComboBox(GrpInstellingen);
  cbxAlign->setObjectName("cbxAlign");
  cbxAlign->addItems({"Links", "Rechts", "Midden"});
  instForm->addRow("Breedte", EdtWidth);
  instForm->addRow("Uitlijning", cbxAlign);
  onder->addWidget(GrpInstellingen);

  auto* rest = new QVBoxLayout;
  ChkNulWrgv = new QCheckBox("Nullen weergeven", this);
  ChkNulWrgv->setObjectName("ChkNulWrgv");
  rest->addWidget(ChkNulWrgv);
  auto* beschrijving = new QGroupBox("Beschrijving", this);
  auto* beschrijvingForm = new QFormLayout(beschrijving);
  EdtBreedteEersteKolom = new QSpinBox(beschrijving);
  EdtBreedteEersteKolom->setObjectName("EdtBreedteEersteKolom");
  EdtBreedteEersteKolom->setRange(0, 700);
  beschrijvingForm->addRow("Breedte", EdtBreedteEersteKolom);
  rest->addWidget(beschrijving);
  ChkEenheidMetHaakjes = new QCheckBox("Haakjes om Eenheden", this);
  ChkEenheidMetHaakjes->setObjectName("ChkEenheidMetHaakjes");
  rest->addWidget(ChkEenheidMetHaakjes);
  auto* regels = new QGroupBox("Aantal Regels", this);
  auto* regelsLayout = new QHBoxLayout(regels);
  EdtnRijen = new QSpinBox(regels);
  EdtnRijen->setObjectName("EdtnRijen");
  EdtnRijen->setRange(1, 3);
  regelsLayout->addWidget(EdtnRijen);
  rest->addWidget(regels);
  ChkAutoKolBreedte = new QCheckBox("KolomBreedte Automatisch", this);
  ChkAutoKolBreedte->setObjectName("ChkAutoKolBreedte");
  rest->addWidget(ChkAutoKolBreedte);
  onder->addLayout(rest);
  hoofd->addLayout(onder);

  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "&Ok", "&Annuleren");
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtTitelhoogte, "Hoogte");
  velden_->Voeg(EdtWidth, "Breedte");
  velden_->Voeg(EdtDec, "Decimalen");
  velden_->Voeg(EdtBreedteEersteKolom, "Beschrijving Breedte");
  velden_->Voeg(EdtnRijen, "Aantal Regels");
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);

  for (QListWidget* l : {LbxKolBeschikbaar, LbxKolTonen, LbxRijBeschikbaar, LbxRijTonen}) {
    connect(l, &QListWidget::itemClicked, this, [this, l] { LijstKlik(l); });
  }
  // The Excl buttons move entries from shown to available and the Incl buttons the other way; the
  // last argument moves the whole list instead of the selection.
  connect(BtnExclKol, &QToolButton::clicked, this,
          [this] { Verplaats(LbxKolTonen, LbxKolBeschikbaar, false); });
  connect(BtnExclAllKol, &QToolButton::clicked, this,
          [this] { Verplaats(LbxKolTonen, LbxKolBeschikbaar, true); });
  connect(BtnInclKol, &QToolButton::clicked, this,
          [this] { Verplaats(LbxKolBeschikbaar, LbxKolTonen, false); });
  connect(BtnInclAllKol, &QToolButton::clicked, this,
          [this] { Verplaats(LbxKolBeschikbaar, LbxKolTonen, true); });
  connect(BtnExclRij, &QToolButton::clicked, this,
          [this] { Verplaats(LbxRijTonen, LbxRijBeschikbaar, false); });
  connect(BtnExclAllRij, &QToolButton::clicked, this,
          [this] { Verplaats(LbxRijTonen, LbxRijBeschikbaar, true); });
  connect(BtnInclRij, &QToolButton::clicked, this,
          [this] { Verplaats(LbxRijBeschikbaar, LbxRijTonen, false); });
  connect(BtnInclAllRij, &QToolButton::clicked, this,
          [this] { Verplaats(LbxRijBeschikbaar, LbxRijTonen, true); });
  GrpOrientatie->bijKlik = [this](int) { GrpOrientatieClick(); };

  // Settings apply at once to the selected entries, but only when the user edits them.
  connect(EdtWidth, &QSpinBox::valueChanged, this, [this](int w) {
    if (!vullen_) VoorGeselecteerd(AsTonen(), [w](TVTCelLayout& c) { c.breedte = w; });
  });
  connect(EdtDec, &QSpinBox::editingFinished, this, [this] {
    const int d = EdtDec->value();
    if (!vullen_) VoorGeselecteerd(AsTonen(), [d](TVTCelLayout& c) { c.decimalen = d; });
  });
  // The signal activated comes only from a user's choice, not from setCurrentIndex. The index is
  // stored as it is: 0 Links, 1 Rechts, 2 Midden.
  connect(cbxAlign, &QComboBox::activated, this, [this](int a) {
    if (vullen_ || a < 0) return;
    VoorGeselecteerd(AsTonen(), [a](TVTCelLayout& c) { c.uitlijning = static_cast<uint8_t>(a); });
  });
  // The line count goes to the selection in the other shown list, not to the one that width and
  // alignment work on.
  connect(EdtnRijen, &QSpinBox::valueChanged, this, [this](int n) {
    if (!vullen_) VoorGeselecteerd(AndereTonen(), [n](TVTCelLayout& c) { c.regels = n; });
  });
  // The cast holds because Layout takes the entries of a column list from kolommen_, which
  // contains TVTKolom objects.
  connect(Chktotaal, &QCheckBox::toggled, this, [this](bool aan) {
    if (vullen_) return;
    VoorGeselecteerd(LbxKolTonen,
                     [aan](TVTCelLayout& c) { static_cast<TVTKolom&>(c).totaal = aan; });
  });
  // Switching the automatic width off only frees the width field; the widths shared out before
  // stay as they are.
  connect(ChkAutoKolBreedte, &QCheckBox::toggled, this, [this](bool aan) {
    EdtWidth->setEnabled(!aan);
    if (aan && !vullen_) AutoBreedte();
  });
  // The description column takes its width from the same space, so a change there means sharing
  // out the rest again.
  connect(EdtBreedteEersteKolom, &QSpinBox::valueChanged, this, [this] {
    if (!vullen_ && ChkAutoKolBreedte->isChecked()) AutoBreedte();
  });
  // This opens the editor of the table's own title, not of a copy, so it does not wait for
  // Toepassen.
  connect(btnWijzigTitel, &QPushButton::clicked, this, [this] {
    if (tabel_) tabel_->Titel().Edit();
  });
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmTabelWijzig::~TFrmTabelWijzig() = default;

// The radio index itself is compared with the constant, so kStandaard must equal the place of
// "Standaard" in the group, which is 1.
bool TFrmTabelWijzig::Standaard() const {
  return GrpOrientatie->ItemIndex() == TMaxTabel::kStandaard;
}

bool TFrmTabelWijzig::IsKolomLijst(const QListWidget* lijst) const {
  return lijst == LbxKolTonen || lijst == LbxKolBeschikbaar;
}

bool TFrmTabelWijzig::IsTonen(const QListWidget* lijst) const {
  return lijst == LbxKolTonen || lijst == LbxRijTonen;
}

// Goes from a row to the copy behind it by way of the entry's place. With columns 0, 1 and 2 and
// column 1 hidden, row 1 of LbxKolTonen holds place 2 and gives kolommen_[2]. The row must exist;
// a place outside the copies makes at() throw.
TVTCelLayout& TFrmTabelWijzig::Layout(QListWidget* lijst, int rij) const {
  const size_t plek = static_cast<size_t>(Plek(lijst->item(rij)));
  if (IsKolomLijst(lijst)) return *kolommen_.at(plek);
  return *items_.at(plek);
}

// Calls f with the copy behind each selected entry; the table itself sees the change only after
// Toepassen.
template <class F>
void TFrmTabelWijzig::VoorGeselecteerd(QListWidget* lijst, F&& f) {
  for (int i = 0; i < lijst->count(); ++i)
    if (lijst->item(i)->isSelected()) f(Layout(lijst, i));
}

void TFrmTabelWijzig::ZetSpin(QSpinBox* spin, int laag, int hoog, int waarde) {
  // A value outside the range widens it, so filling never changes an entry.
  spin->setRange(std::min(laag, waarde), std::max(hoog, waarde));
  // The range has to be set first, since setValue clamps to it. A width of 620 with limits 0 and
  // 500 gets the range 0 to 620, and a later call with 80 brings it back to 0 to 500. The spin box
  // still signals the new value, so callers set vullen_ around this.
  spin->setValue(waarde);
}

// With null the dialog only forgets its table: the widgets keep their contents, and Verplaats,
// AutoBreedte and Toepassen then change nothing.
void TFrmTabelWijzig::Vul(TMaxTabel* tabel) {
  tabel_ = tabel;
  if (!tabel) return;
  vullen_ = true;
  kolommen_.clear();
  items_.clear();
  for (QListWidget* l : {LbxKolBeschikbaar, LbxKolTonen, LbxRijBeschikbaar, LbxRijTonen})
    l->clear();
  int plek = 0;
  // The place counts along with the table's own order, so place i is both kolommen_[i] and the
  // table's column i; Toepassen relies on this when it copies back.
  for (auto& [naam, kolom] : tabel->Kolommen()) {
    auto kopie = std::make_unique<TVTKolom>(kolom->tabel, kolom->index);
    kopie->Kopieer(*kolom);
    auto* item = new QListWidgetItem(ToQString(naam));
    item->setData(kPlekRol, plek++);
    (kopie->zichtbaar ? LbxKolTonen : LbxKolBeschikbaar)->addItem(item);
    kolommen_.push_back(std::move(kopie));
  }
  plek = 0;
  for (auto& [naam, it] : tabel->Items()) {
    auto kopie = std::make_unique<TVTItem>(it->tabel, it->index);
    kopie->Kopieer(*it);
    kopie->kop = it->kop;
    auto* item = new QListWidgetItem(ToQString(naam));
    item->setData(kPlekRol, plek++);
    (kopie->zichtbaar ? LbxRijTonen : LbxRijBeschikbaar)->addItem(item);
    items_.push_back(std::move(kopie));
  }
  // The orientation is set before the titles and lists below are chosen, because Standaard reads
  // it from this group. A value other than kGespiegeld shows as index 1.
  GrpOrientatie->SetItemIndex(tabel->orientatie == TMaxTabel::kGespiegeld ? 0 : 1);
  ChkNulWrgv->setChecked(tabel->ToonNullen());
  ChkEenheidMetHaakjes->setChecked(tabel->haakjes);
  ChkAutoKolBreedte->setChecked(tabel->auto_breedte);
  // Set here as well, because toggled is not emitted when the check box already had this state.
  EdtWidth->setEnabled(!tabel->auto_breedte);
  ZetSpin(EdtTitelhoogte, 0, 100, tabel->Titel().Height());
  ZetSpin(EdtBreedteEersteKolom, 0, 700, tabel->NaamBreedte());
  GrpInstellingen->setTitle(Standaard() ? "Kolom Instellingen" : "Item Instellingen");
  ChkAutoKolBreedte->setText(Standaard() ? "KolomBreedte Automatisch" : "ItemBreedte Automatisch");
  // The first shown entry gets the focus, or the first available one when none is shown; the
  // settings can be edited only in the first case.
  QListWidget* lijst = AsTonen()->count() > 0 ? AsTonen() : AsBeschikbaar();
  if (lijst->count() > 0) Focus(lijst, 0);
  ToonInstellingen(lijst);
  GrpInstellingen->setEnabled(lijst == AsTonen());
  // The line count starts at 1 and takes an entry's own value once a click in a shown list runs
  // ToonRegels.
  ZetSpin(EdtnRijen, 1, 3, 1);
  ZetKnoppen();
  vullen_ = false;
}

void TFrmTabelWijzig::BewerkTabel(TMaxTabel* tabel) {
  if (!tabel) return;
  Vul(tabel);
  ToonModaal(*this);
}

// The buttons follow the number of entries, not the selection, so this must run after entries have
// moved. A single-arrow button can therefore be pressed with nothing selected, and Verplaats then
// moves nothing.
void TFrmTabelWijzig::ZetKnoppen() {
  BtnExclKol->setEnabled(LbxKolTonen->count() > 0);
  BtnExclAllKol->setEnabled(LbxKolTonen->count() > 0);
  BtnInclKol->setEnabled(LbxKolBeschikbaar->count() > 0);
  BtnInclAllKol->setEnabled(LbxKolBeschikbaar->count() > 0);
  BtnExclRij->setEnabled(LbxRijTonen->count() > 0);
  BtnExclAllRij->setEnabled(LbxRijTonen->count() > 0);
  BtnInclRij->setEnabled(LbxRijBeschikbaar->count() > 0);
  BtnInclAllRij->setEnabled(LbxRijBeschikbaar->count() > 0);
}

// Shows the settings of the list's current entry. Lists of the other direction are ignored, as
// their entries have no part in these fields.
void TFrmTabelWijzig::ToonInstellingen(QListWidget* lijst) {
  if (lijst != AsTonen() && lijst != AsBeschikbaar()) return;
  // The old value is put back at the end instead of false, because Vul calls this while it is
  // still filling.
  const bool oud = vullen_;
  vullen_ = true;
  const int rij = lijst->currentRow();
  if (lijst->count() == 0 || rij < 0) {
    EdtWidth->setValue(0);
    EdtDec->setMaximum(0);
    EdtDec->setValue(0);
    cbxAlign->setCurrentIndex(-1);
  } else {
    const TVTCelLayout& c = Layout(lijst, rij);
    ZetSpin(EdtWidth, 0, 500, c.breedte);
    // The upper limit comes from the entry itself and is widened for a stored value outside it:
    // with a limit of 2 and 3 stored, the range is 0 to 3.
    const int eigen = c.Decimalen(c.index);
    EdtDec->setRange(std::min(0, c.decimalen), std::max(eigen, c.decimalen));
    EdtDec->setValue(c.decimalen);
    // An alignment above 2 has no line in the box and shows as no choice.
    cbxAlign->setCurrentIndex(c.uitlijning <= 2 ? c.uitlijning : -1);
  }
  if (Standaard()) {
    // The total belongs to the current shown column, even when `lijst` is the available list. The
    // test on k comes first, since Layout needs an existing row.
    const int k = LbxKolTonen->currentRow();
    Chktotaal->setChecked(k >= 0 && static_cast<TVTKolom&>(Layout(LbxKolTonen, k)).totaal);
  }
  vullen_ = oud;
}

// Keeps the selection in one list at a time, so a setting does not reach entries still selected
// elsewhere. The current rows remain, and ToonRegels uses them.
void TFrmTabelWijzig::DeselecteerBehalve(QListWidget* lijst) {
  for (QListWidget* l : {LbxKolBeschikbaar, LbxKolTonen, LbxRijBeschikbaar, LbxRijTonen})
    if (l != lijst) l->clearSelection();
}

void TFrmTabelWijzig::ToonRegels() {
  QListWidget* ander = AndereTonen();
  const int rij = ander->currentRow();
  const bool oud = vullen_;
  vullen_ = true;
  // Without a current row the field shows 0, for which ZetSpin widens the range to 0 to 3.
  ZetSpin(EdtnRijen, 1, 3, rij >= 0 && rij < ander->count() ? Layout(ander, rij).regels : 0);
  vullen_ = oud;
}

// A click in the shown list of the other direction refreshes the line count but leaves the
// settings group as it was; a click in an available list switches the group off.
void TFrmTabelWijzig::LijstKlik(QListWidget* lijst) {
  DeselecteerBehalve(lijst);
  ToonInstellingen(lijst);
  if (IsTonen(lijst)) {
    if (lijst == AsTonen()) GrpInstellingen->setEnabled(true);
    ToonRegels();
  } else {
    GrpInstellingen->setEnabled(false);
  }
}

// Shares the table's standard width, less the description column, evenly among the shown entries.
// With 700 in all, 200 for the description and three entries, 500 / 3 is cut to 166 each, and 2 is
// left unused.
void TFrmTabelWijzig::AutoBreedte() {
  if (!tabel_) return;
  QListWidget* lijst = AsTonen();
  int n = lijst->count();
  // In the mirrored orientation the total takes a share too: the same 500 over three items and a
  // total gives 125 each.
  if (!Standaard() && Chktotaal->isChecked()) ++n;
  if (lijst->count() == 0 || n == 0) return;  // nothing to share out
  const double ruimte = tabel_->StandaardBreedte() - EdtBreedteEersteKolom->value();
  const int breedte = static_cast<int>(rtl::Trunc(ruimte / n));
  for (int i = 0; i < lijst->count(); ++i) Layout(lijst, i).breedte = breedte;
  const bool oud = vullen_;
  vullen_ = true;
  if (lijst->currentRow() >= 0) ZetSpin(EdtWidth, 0, 500, breedte);
  vullen_ = oud;
}

// Moves the selection, or everything with `alles`, from bron to doel, then brings visibility,
// widths, focus and buttons into line with the new lists.
void TFrmTabelWijzig::Verplaats(QListWidget* bron, QListWidget* doel, bool alles) {
  if (!tabel_) return;
  // Showing everything without a selection picks the first entry, so there is one to focus in the
  // shown list afterwards.
  if (alles && !IsTonen(bron) && bron->selectedItems().isEmpty() && bron->count() > 0) {
    bron->item(0)->setSelected(true);
  }
  int onthouden = -1;
  for (int i = 0; i < bron->count(); ++i) {
    if (bron->item(i)->isSelected()) {
      // From a shown list the row is kept, because the focus stays there; from an available list
      // the place is kept, because the focus follows the entry to its new list.
      onthouden = IsTonen(bron) ? i : Plek(bron->item(i));
      break;
    }
  }
  if (alles || !bron->selectedItems().isEmpty()) {
    // The loop runs backwards because takeItem shifts the rows after the one taken.
    for (int i = bron->count() - 1; i >= 0; --i) {
      if (alles || bron->item(i)->isSelected()) doel->addItem(bron->takeItem(i));
    }
    // Moved entries land at the end in reverse, so the target is emptied and refilled in table
    // order: 0, 3 with 1 and 2 added reads 0, 3, 2, 1 and becomes 0, 1, 2, 3. takeItem hands over
    // ownership, and addItem gives it back to the list.
    std::vector<QListWidgetItem*> items;
    while (doel->count() > 0) items.push_back(doel->takeItem(0));
    std::stable_sort(items.begin(), items.end(),
                     [](QListWidgetItem* a, QListWidgetItem* b) { return Plek(a) < Plek(b); });
    for (QListWidgetItem* item : items) doel->addItem(item);
  }
  // Visibility follows from the list an entry is in, and is set again for all four lists.
  for (QListWidget* l : {LbxKolBeschikbaar, LbxKolTonen, LbxRijBeschikbaar, LbxRijTonen}) {
    for (int i = 0; i < l->count(); ++i) Layout(l, i).zichtbaar = IsTonen(l);
  }
  // The number of shown entries may have changed; the widths are shared out before
  // ToonInstellingen displays one.
  if (ChkAutoKolBreedte->isChecked()) AutoBreedte();
  DeselecteerBehalve(bron);
  bron->clearSelection();
  if (IsTonen(bron)) {
    if (bron->count() > 0) {
      // The focus stays on the same row or on the last one left: moving row 4 out of five entries
      // focuses row 3. With nothing selected, -1 becomes row 0.
      Focus(bron, std::clamp(onthouden, 0, bron->count() - 1));
      ToonInstellingen(bron);
    }
  } else {
    // The sort may have put the entry on another row, so it is looked up by its place.
    for (int i = 0; i < doel->count(); ++i) {
      if (Plek(doel->item(i)) == onthouden) {
        Focus(doel, i);
        ToonInstellingen(doel);
        break;
      }
    }
  }
  ZetKnoppen();
  GrpInstellingen->setEnabled(doel == AsTonen());
}

// Moves the settings to the list that belongs to the new orientation. The widths are shared out
// first, so that ToonInstellingen shows the new one.
void TFrmTabelWijzig::GrpOrientatieClick() {
  if (ChkAutoKolBreedte->isChecked()) AutoBreedte();
  const bool standaard = Standaard();
  GrpInstellingen->setTitle(standaard ? "Kolom Instellingen" : "Item Instellingen");
  ChkAutoKolBreedte->setText(standaard ? "KolomBreedte Automatisch" : "ItemBreedte Automatisch");
  QListWidget* lijst = AsTonen();
  DeselecteerBehalve(lijst);
  if (lijst->count() > 0) Focus(lijst, 0);
  ToonInstellingen(lijst);
  GrpInstellingen->setEnabled(true);
}

// Writes the copies and the table-wide settings to the table. The number fields are checked before
// the first write, so a refusal leaves the table untouched and keeps the dialog open; without a
// table there is nothing to write and the answer is true.
bool TFrmTabelWijzig::Toepassen() {
  if (!tabel_) return true;
  if (!velden_->Controleer()) return false;
  TMaxTabel& t = *tabel_;
  auto& kolommen = t.Kolommen();
  auto& items = t.Items();
  // Copies and originals are paired by place, so the table must keep the order it had in Vul; the
  // second bound stops the loop if it has become shorter.
  for (size_t i = 0; i < kolommen_.size() && i < kolommen.size(); ++i)
    kolommen[i].second->Kopieer(*kolommen_[i]);
  for (size_t i = 0; i < items_.size() && i < items.size(); ++i) {
    items[i].second->Kopieer(*items_[i]);
  }
  t.orientatie = Standaard() ? TMaxTabel::kStandaard : TMaxTabel::kGespiegeld;
  t.SetToonNullenVlag(ChkNulWrgv->isChecked());
  t.Titel().SetHeight(EdtTitelhoogte->value());
  t.SetNaamBreedte(EdtBreedteEersteKolom->value());
  t.haakjes = ChkEenheidMetHaakjes->isChecked();
  t.auto_breedte = ChkAutoKolBreedte->isChecked();
  t.BerekenTotalen();
  // The unit texts depend on the brackets setting, so they are fetched again after it is stored. A
  // column whose index has no column in the data keeps its text.
  if (TTabelOpslagList* tabel = t.Tabel()) {
    for (auto& [naam, item] : items) item->eenheid = tabel->ItemEenheid(item->index, t.haakjes);
    for (auto& [naam, kolom] : kolommen) {
      if (kolom->index < tabel->Count() && tabel->Kolom(kolom->index)) {
        kolom->eenheid = tabel->Kolom(kolom->index)->EenheidTekst(t.haakjes);
      }
    }
  }
  // The first shown column, or the first shown item when mirrored, is kept by its table index; -1
  // means that none is shown.
  QListWidget* eerste = Standaard() ? LbxKolTonen : LbxRijTonen;
  t.eerst_getoond = eerste->count() > 0 ? Layout(eerste, 0).index : -1;
  // The table is told last, when all its new values are in place.
  t.Changed();
  return true;
}

}  // namespace report
