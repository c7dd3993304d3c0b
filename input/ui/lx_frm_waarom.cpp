/*
 * Shows which tests decide whether a question is asked, in a grid that also sets the size of the
 * window. ToonWaarom fills a header and a row per tested question, or one single cell when there
 * are no tests, and then has PasGrootteAan fit the widths and height. The first cell of a test row
 * carries a pointer to its question. A right click gets that pointer through RijVraag and calls
 * ToonWaarom with it, so the user can go back from condition to condition. enkel_ records which of
 * the two layouts the grid has.
 */
#include "input/ui/lx_frm_waarom.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "base/forms/qt_text.h"
#include "base/framework/zlk_string_function.h"
#include "input/engine/lx_vraag.h"

using forms::TLxForm;
using forms::ToQString;
using zlk::TrimBlanks;

namespace input {

namespace {

constexpr int kRijHoogte = 25;
// Rows in view at most; more scroll.
constexpr int kMaxRijen = 8;
// The question text gives way first when the columns are wider than the screen.
constexpr int kVraagtekst = 2;
constexpr int kMinVraagtekst = 200;

// The flags leave out editing. The caller must pass the item to setItem, which makes the table its
// owner.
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
  // Rows are 24 pixels high, or the font height plus 8 if that is more: a font height of 20 gives
  // 28.
  Grd1->verticalHeader()->setDefaultSectionSize(
      std::max(kRijHoogte - 1, Grd1->fontMetrics().height() + 8));
  Grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Grd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd1->setWordWrap(false);
  Grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without this policy Qt does not send customContextMenuRequested, and the right click below
  // would do nothing.
  Grd1->setContextMenuPolicy(Qt::CustomContextMenu);
  for (int c = 0; c < 4; ++c) Grd1->setColumnWidth(c, breedtes_[static_cast<size_t>(c)]);
  // The sum, 608, matches breedtes_. PasGrootteAan reads this width back if the first question
  // shown needs only the single cell.
  Grd1->setFixedWidth(54 + 50 + 375 + 129 + 2 * Grd1->frameWidth());
  BtnSluit = new QPushButton(QStringLiteral("&Sluit"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grd1);
  layout->addWidget(BtnSluit, 0, Qt::AlignHCenter);
  // Ties the window to its size hint, so it grows and shrinks when PasGrootteAan gives the grid a
  // new fixed size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnSluit, &QPushButton::clicked, this, &QDialog::close);
  // A right click on a row shows why its tested question is asked.
  connect(Grd1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // rowAt gives -1 below the last row, which RijVraag turns into null.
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
  setWindowTitle(ToQString("Waarom wordt vraag " + TrimBlanks(vraag->Naam()) + " gesteld."));
  TAntwBlok* blok = vraag->Blok();
  TTestVerwList* tests = blok != nullptr ? blok->LTestVerw() : nullptr;
  if (tests == nullptr) return;
  // Set only after the checks: without a block or a test list, vraag_ and the rows stay as they
  // were.
  vraag_ = vraag;
  // Deletes the items but not the rows; setRowCount takes care of those. After a right click the
  // question pointer was already read from its cell, so it outlasts the item.
  Grd1->clearContents();
  if (tests->Count() == 0) {
    enkel_ = true;
    Grd1->setColumnCount(1);
    Grd1->setRowCount(1);
    Grd1->setItem(0, 0, Cel("Deze vraag wordt altijd gesteld."));
    PasGrootteAan();
    return;
  }
  enkel_ = false;
  Grd1->setColumnCount(4);
  Grd1->setRowCount(1);
  const char* kop[4] = {"Blok", "Nummer", "Vraagtekst", "Antwoord"};
  for (int c = 0; c < 4; ++c) Grd1->setItem(0, c, Cel(kop[c]));
  TVraagList* list = vraag->VraagList();
  for (int i = 0; i < tests->Count(); ++i) {
    TTestVerw* verw = tests->TestVerw(i);
    TVraag* getest = verw != nullptr ? verw->GetTestVraag() : nullptr;
    if (getest == nullptr) continue;
    // Taken from the grid and not from i, because tests without a question are skipped: of three
    // tests with the middle one skipped, the rows are 1 and 2.
    const int row = Grd1->rowCount();
    Grd1->setRowCount(row + 1);
    const TPagina* page = getest->GetPagina();
    auto* eerste = Cel(page != nullptr ? page->Tekst() : std::string());
    // RijVraag reads the same role, type and column back, so the two must change together. The
    // cell does not own the question.
    eerste->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(getest)));
    Grd1->setItem(row, 0, eerste);
    Grd1->setItem(row, 1, Cel(getest->Naam()));
    Grd1->setItem(
        row, 2,
        Cel(list != nullptr ? list->ExpandTekst(getest->ProgrammaNummer()) : getest->Tekst()));
    Grd1->setItem(row, 3, Cel(getest->DisplayText()));
  }
  PasGrootteAan();
}

void TlxFrmWaarom::PasGrootteAan() {
  // Every column as wide as its texts (the four at least as wide as they were designed), within
  // the screen; every row in view up to a maximum, the grid no higher than its rows.
  const int kolommen = Grd1->columnCount();
  std::vector<int> breedte(static_cast<size_t>(kolommen));
  int totaal = 0;
  for (int c = 0; c < kolommen; ++c) {
    // QTableView makes sizeHintForColumn protected; through the base class it is public, and the
    // virtual call still reaches the table's own version.
    int w = static_cast<QAbstractItemView*>(Grd1)->sizeHintForColumn(c) + 8;
    if (!enkel_) w = std::max(w, breedtes_[static_cast<size_t>(c)]);
    breedte[static_cast<size_t>(c)] = w;
    totaal += w;
  }
  const int rand = 2 * Grd1->frameWidth();
  const int balk = Grd1->verticalScrollBar()->sizeHint().width();
  // The header counts as a row, so eight tests make nine rows and need the scroll bar.
  const bool schuift = Grd1->rowCount() > kMaxRijen;
  if (const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const int ruimte = scherm->availableGeometry().width() - 60 - rand - (schuift ? balk : 0);
    if (!enkel_ && totaal > ruimte) {
      int& tekst = breedte[kVraagtekst];
      // Takes off the excess but stops at 200. A text column of 375 with 300 too many gives up
      // 175; the other columns never shrink, so the grid can stay wider than the room.
      const int minder = std::min(totaal - ruimte, tekst - kMinVraagtekst);
      if (minder > 0) {
        tekst -= minder;
        totaal -= minder;
      }
    }
  }
  if (enkel_) {
    // The one cell spans the grid as it was.
    const int grid = Grd1->width() - rand - (schuift ? balk : 0);
    // With a grid of 608 inside its frame and a text of 300, the column and the total both become
    // 608. A longer text widens the grid instead.
    if (breedte[0] < grid) {
      totaal += grid - breedte[0];
      breedte[0] = grid;
    }
  }
  for (int c = 0; c < kolommen; ++c) Grd1->setColumnWidth(c, breedte[static_cast<size_t>(c)]);
  int hoogte = 0;
  for (int r = 0; r < Grd1->rowCount() && r < kMaxRijen; ++r) hoogte += Grd1->rowHeight(r);
  Grd1->setFixedSize(totaal + rand + (schuift ? balk : 0), hoogte + rand);
}

}  // namespace input
