/*
 * Lets the user choose which rows of a column table are visible and set the height of its title.
 * Vul splits the table's RijLijst over two list boxes, Verplaats moves entries between them, and
 * Toepassen writes the resulting split and the height to the table. Each entry carries its
 * record's position in RijLijst, so that list must not be reordered or resized while the dialog is
 * filled. Moves stay in the dialog until Toepassen, whereas the display dialog writes straight to
 * the row objects, so Annuleren here does not take those changes back.
 */
#include "report/ui/frm_wzg_tabkol.h"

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
#include "report/engine/tabellen.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/frm_weergave.h"

using forms::TLxForm;
using forms::ToQString;

namespace report {

namespace {

// An entry holds the place of its row record in the table's list.
constexpr int kRijRol = Qt::UserRole;

// The position in RijLijst, which is not the record's own index field: the first finds the record,
// the second orders the lists.
int Plek(const QListWidgetItem* item) { return item->data(kRijRol).toInt(); }

}  // namespace

TFrmWzgTabkol::TFrmWzgTabkol(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmWzgTabkol");
  setWindowTitle("Wijzig");
  auto* hoofd = new QVBoxLayout(this);
  auto* boven = new QHBoxLayout;
  auto* titel = new QGroupBox("Titel", this);
  auto* titelForm = new QFormLayout(titel);
  EdtTitelHoogte = new QSpinBox(titel);
  EdtTitelHoogte->setObjectName("EdtTitelHoogte");
  EdtTitelHoogte->setRange(0, 160);
  EdtTitelHoogte->setSingleStep(16);
  BtnBewerkTitel = new QPushButton("&Bewerken", titel);
  BtnBewerkTitel->setObjectName("BtnBewerkTitel");
  titelForm->addRow("Hoogte", EdtTitelHoogte);
  titelForm->addRow(BtnBewerkTitel);
  boven->addWidget(titel);
  auto* vars = new QGroupBox("Variabelen", this);
  auto* varsLayout = new QVBoxLayout(vars);
  BtnWeerGve = new QPushButton("&Weergave", vars);
  BtnWeerGve->setObjectName("BtnWeerGve");
  varsLayout->addWidget(BtnWeerGve);
  boven->addWidget(vars);
  hoofd->addLayout(boven);

  auto* lijsten = new QGridLayout;
  lijsten->addWidget(new QLabel("Beschikbaar", this), 0, 0);
  lijsten->addWidget(new QLabel("Zichtbaar", this), 0, 2);
  lbxNietZicht = new QListWidget(this);
  lbxNietZicht->setObjectName("lbxNietZicht");
  lbxZicht = new QListWidget(this);
  lbxZicht->setObjectName("lbxZicht");
  for (QListWidget* l : {lbxNietZicht, lbxZicht})
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lijsten->addWidget(lbxNietZicht, 1, 0);
  lijsten->addWidget(lbxZicht, 1, 2);
  auto* pijlen = new QVBoxLayout;
  auto knop = [&](const char* naam, const char* tekst) {
    auto* b = new QToolButton(this);
    b->setObjectName(naam);
    b->setText(tekst);
    pijlen->addWidget(b);
    return b;
  };
  btnMkZicht = knop("btnMkZicht", ">");
  BtnMkAlZicht = knop("BtnMkAlZicht", ">>");
  BtnMkOnZicht = knop("BtnMkOnZicht", "<");
  MkAllOnZicht = knop("MkAllOnZicht", "<<");
  lijsten->addLayout(pijlen, 1, 1);
  hoofd->addLayout(lijsten);

  const TKnoppen knoppen = MaakKnoppen(this, hoofd, "&Ok", "&Annuleren");
  BtnOk = knoppen.ok;
  BtnAnnuleren = knoppen.annuleren;
  BtnToepassen = knoppen.toepassen;
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtTitelHoogte, "Hoogte");
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);

  // Clicking either list deselects the other.
  connect(lbxNietZicht, &QListWidget::itemPressed, this, [this] { lbxZicht->clearSelection(); });
  connect(lbxZicht, &QListWidget::itemPressed, this, [this] { lbxNietZicht->clearSelection(); });
  connect(btnMkZicht, &QToolButton::clicked, this,
          [this] { Verplaats(lbxNietZicht, lbxZicht, false); });
  connect(BtnMkAlZicht, &QToolButton::clicked, this,
          [this] { Verplaats(lbxNietZicht, lbxZicht, true); });
  connect(BtnMkOnZicht, &QToolButton::clicked, this,
          [this] { Verplaats(lbxZicht, lbxNietZicht, false); });
  connect(MkAllOnZicht, &QToolButton::clicked, this,
          [this] { Verplaats(lbxZicht, lbxNietZicht, true); });
  connect(BtnBewerkTitel, &QPushButton::clicked, this, [this] {
    if (tabel_) tabel_->Titel().Edit();
  });
  connect(BtnWeerGve, &QPushButton::clicked, this, [this] { BtnWeerGveClick(); });
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (Toepassen()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

// A null table is stored too, so that the move, display and apply steps skip their work; the
// fields and lists then keep their old content.
void TFrmWzgTabkol::Vul(TTabelKolomTabel* tabel) {
  tabel_ = tabel;
  if (!tabel) return;
  const int hoogte = tabel->Titel().Height();
  // The range widens to hold the current height: a title of 200 gives 0 to 200, so setValue does
  // not clamp it to 160.
  EdtTitelHoogte->setRange(std::min(0, hoogte), std::max(160, hoogte));
  EdtTitelHoogte->setValue(hoogte);
  lbxZicht->clear();
  lbxNietZicht->clear();
  auto& lijst = tabel->RijLijst();
  std::vector<int> volgorde(lijst.size());
  for (size_t i = 0; i < lijst.size(); ++i) volgorde[i] = static_cast<int>(i);
  // Sorts positions rather than records, so RijLijst itself stays as it is. Records with index 30,
  // 10, 10 give the positions 1, 2, 0; the stable sort keeps equal indexes in list order.
  std::stable_sort(volgorde.begin(), volgorde.end(), [&](int a, int b) {
    return lijst[static_cast<size_t>(a)].index < lijst[static_cast<size_t>(b)].index;
  });
  for (int plek : volgorde) {
    const TViewLijstElement& e = lijst[static_cast<size_t>(plek)];
    auto* item = new QListWidgetItem(ToQString(e.naam));
    item->setData(kRijRol, plek);
    (e.zichtbaar ? lbxZicht : lbxNietZicht)->addItem(item);
  }
  Selecteer();
}

void TFrmWzgTabkol::Selecteer() {
  lbxZicht->clearSelection();
  lbxNietZicht->clearSelection();
  QListWidget* lijst = lbxZicht->count() > 0 ? lbxZicht : lbxNietZicht;
  if (lijst->count() > 0) lijst->setCurrentRow(0);
}

void TFrmWzgTabkol::BewerkTabel(TTabelKolomTabel* tabel) {
  if (!tabel) return;
  Vul(tabel);
  ToonModaal(*this);
}

void TFrmWzgTabkol::Verplaats(QListWidget* bron, QListWidget* doel, bool alles) {
  if (!tabel_) return;
  if (!alles && bron->selectedItems().isEmpty()) return;
  // Runs from the bottom up, because takeItem shifts the rows below the one it removes. takeItem
  // also gives up ownership, which addItem passes to the other list.
  for (int i = bron->count() - 1; i >= 0; --i) {
    if (alles || bron->item(i)->isSelected()) doel->addItem(bron->takeItem(i));
  }
  const auto& lijst = tabel_->RijLijst();
  std::vector<QListWidgetItem*> items;
  while (doel->count() > 0) items.push_back(doel->takeItem(0));
  // Moved entries were appended at the end, so the target is sorted again by index: 1, 4 with 3
  // added becomes 1, 3, 4. The source needs no sort, as removal keeps its order.
  std::stable_sort(items.begin(), items.end(), [&](QListWidgetItem* a, QListWidgetItem* b) {
    return lijst[static_cast<size_t>(Plek(a))].index < lijst[static_cast<size_t>(Plek(b))].index;
  });
  for (QListWidgetItem* item : items) doel->addItem(item);
  Selecteer();
}

void TFrmWzgTabkol::BtnWeerGveClick() {
  if (!tabel_) return;
  auto& lijst = tabel_->RijLijst();
  TWeergaveLijst weergave;
  // Visible rows go first, so a visible object with an Element is preferred over a hidden one as
  // the dialog's model.
  for (QListWidget* l : {lbxZicht, lbxNietZicht}) {
    for (int i = 0; i < l->count(); ++i) {
      TViewLijstElement& e = lijst[static_cast<size_t>(Plek(l->item(i)))];
      weergave.emplace_back(e.naam, e.object.get());
    }
  }
  TFrmWeergave dialoog(this);
  dialoog.BewerkVariabelen(weergave);
}

bool TFrmWzgTabkol::Toepassen() {
  // With no table there is nothing to write, and true lets Ok close the dialog.
  if (!tabel_) return true;
  if (!velden_->Controleer()) return false;
  tabel_->Titel().SetHeight(EdtTitelHoogte->value());
  auto& lijst = tabel_->RijLijst();
  // The table takes the width of the first visible row's object, including a change made through
  // the display dialog: 120 there sets 120 here. With no visible row this step is skipped.
  if (lbxZicht->count() > 0) {
    tabel_->SetWidth(lijst[static_cast<size_t>(Plek(lbxZicht->item(0)))].object->Width());
  }
  for (QListWidget* l : {lbxZicht, lbxNietZicht}) {
    for (int i = 0; i < l->count(); ++i) {
      TViewLijstElement& e = lijst[static_cast<size_t>(Plek(l->item(i)))];
      e.zichtbaar = l == lbxZicht;
      e.object->SetKolomTabelZichtbaar(e.zichtbaar);
    }
  }
  // Comes last, once the flags of both lists are written, so that it runs on the new split.
  tabel_->VulRijen();
  return true;
}

}  // namespace report
