#include "input/ui/lx_frm_waarom.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/forms/qt_text.h"
#include "base/framework/zlk_string_function.h"
#include "input/engine/lx_vraag.h"

using forms::TLxForm;
using forms::ToQString;
using zlk::TrimRightBlanks;

namespace input {

namespace {

constexpr int kRijHoogte = 25;
constexpr int kMaxHoogte = 103;

QTableWidgetItem* Cel(const std::string& text) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TlxFrmWaarom::TlxFrmWaarom(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmWaarom"));
  setWindowTitle(QStringLiteral("Waarom wordt een vraag gesteld"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  Grd1 = new QTableWidget(0, 4, this);
  Grd1->setObjectName(QStringLiteral("Grd1"));
  Grd1->horizontalHeader()->hide();
  Grd1->verticalHeader()->hide();
  Grd1->verticalHeader()->setDefaultSectionSize(kRijHoogte - 1);
  Grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd1->setContextMenuPolicy(Qt::CustomContextMenu);
  for (int c = 0; c < 4; ++c) Grd1->setColumnWidth(c, breedtes_[static_cast<size_t>(c)]);
  Grd1->setFixedWidth(54 + 50 + 375 + 129 + Grd1->verticalScrollBar()->sizeHint().width() + 4);
  BtnSluit = new QPushButton(QStringLiteral("&Sluit"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grd1);
  layout->addWidget(BtnSluit, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnSluit, &QPushButton::clicked, this, &QDialog::close);
  // A right click on a row shows why its tested question is asked.
  connect(Grd1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int row = Grd1->rowAt(pos.y());
    if (TVraag* q = RijVraag(row)) ToonWaarom(q);
  });
}

TVraag* TlxFrmWaarom::RijVraag(int row) const {
  if (enkel_ || row < 1 || row >= Grd1->rowCount()) return nullptr;
  const QTableWidgetItem* item = Grd1->item(row, 0);
  return item != nullptr ? static_cast<TVraag*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TlxFrmWaarom::ToonWaarom(TVraag* vraag) {
  if (vraag == nullptr) return;
  setWindowTitle(
      ToQString("Waarom wordt vraag   " + TrimRightBlanks(vraag->Naam()) + "   gesteld."));
  TAntwBlok* blok = vraag->Blok();
  TTestVerwList* tests = blok != nullptr ? blok->LTestVerw() : nullptr;
  if (tests == nullptr) return;
  vraag_ = vraag;
  Grd1->clearContents();
  if (tests->Count() == 0) {
    if (!enkel_) {
      for (int c = 0; c < 4; ++c) breedtes_[static_cast<size_t>(c)] = Grd1->columnWidth(c);
    }
    enkel_ = true;
    Grd1->setColumnCount(1);
    Grd1->setColumnWidth(0, Grd1->viewport()->width());
    Grd1->setRowCount(1);
    Grd1->setItem(0, 0, Cel("Deze vraag wordt altijd gesteld."));
    Grd1->setFixedHeight(27);
    return;
  }
  enkel_ = false;
  Grd1->setColumnCount(4);
  for (int c = 0; c < 4; ++c) Grd1->setColumnWidth(c, breedtes_[static_cast<size_t>(c)]);
  Grd1->setRowCount(1);
  const char* kop[4] = {"Blok", "Nummer", "Vraagtekst", "Antwoord"};
  for (int c = 0; c < 4; ++c) Grd1->setItem(0, c, Cel(kop[c]));
  TVraagList* list = vraag->VraagList();
  for (int i = 0; i < tests->Count(); ++i) {
    TTestVerw* verw = tests->TestVerw(i);
    TVraag* getest = verw != nullptr ? verw->GetTestVraag() : nullptr;
    if (getest == nullptr) continue;
    const int row = Grd1->rowCount();
    Grd1->setRowCount(row + 1);
    const TPagina* page = getest->GetPagina();
    auto* eerste = Cel(page != nullptr ? page->Tekst() : std::string());
    eerste->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(getest)));
    Grd1->setItem(row, 0, eerste);
    Grd1->setItem(row, 1, Cel(getest->Naam()));
    Grd1->setItem(
        row, 2,
        Cel(list != nullptr ? list->ExpandTekst(getest->ProgrammaNummer()) : getest->Tekst()));
    Grd1->setItem(row, 3, Cel(getest->DisplayText()));
  }
  Grd1->setFixedHeight(std::min(Grd1->rowCount() * kRijHoogte + 2, kMaxHoogte));
}

}  // namespace input
