/*
 * Builds a modal dialog over a TRapportKeuze that the caller owns and that must outlive the
 * window. Each click on a set or report control goes to that object first, after which Bijwerken
 * rewrites the controls from it, so the widgets hold no state of their own. The flag bijwerken_
 * keeps that rewriting from being taken for user input. Closing runs through done, which can
 * refuse an OK.
 */
#include "model/ui/kies_layout_qt.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "base/forms/qt_text.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "input/ui/lx_open_dialog.h"

using forms::TLxForm;
using forms::ToQString;
using input::TLxOpenDialog;
using input::TLxOpenDialogState;

namespace dzm {

namespace {

// A set's row: its file name (without folder) up to x = 300, its currency at x + 310.
class TSetDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // An entry is a path, optionally followed by a bar and the currency. "data/plan1|EUR" has its
  // bar at 10 and its last slash at 4, so "plan1" is drawn at the left and "EUR" 310 pixels
  // further. Without a bar the whole entry is the path; without a slash the whole path is the
  // name.
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool gekozen = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, option.palette.color(gekozen ? QPalette::Highlight : QPalette::Base));
    p->setPen(option.palette.color(gekozen ? QPalette::HighlightedText : QPalette::Text));
    const QString entry = index.data(Qt::DisplayRole).toString();
    const int streep = entry.indexOf('|');
    const QString pad = streep < 0 ? entry : entry.left(streep);
    const QString valuta = streep < 0 ? QString() : entry.mid(streep + 1);
    const QString naam = pad.mid(pad.lastIndexOf('/') + 1);
    const QRect r = option.rect;
    p->drawText(QRect(r.left(), r.top(), 300, r.height()), Qt::AlignVCenter | Qt::AlignLeft, naam);
    p->drawText(QRect(r.left() + 310, r.top(), r.width() - 310, r.height()),
                Qt::AlignVCenter | Qt::AlignLeft, valuta);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The same 16 pixels as the "Set n :" labels and the list height in the constructor; change
    // them together, or the labels no longer stand beside their rows.
    s.setHeight(16);
    return s;
  }
};

void ToonFout(const std::exception& e) { rtl::Messages().ShowException(e); }

// The plan open dialog on the choice's settings; what it returns goes back into them.
bool ToonOpenDialoog(TLxOpenDialogState& instellingen) {
  TLxOpenDialog dialoog;
  // Assigning through the base reference replaces only the settings part of the dialog, not the
  // dialog itself.
  static_cast<TLxOpenDialogState&>(dialoog) = instellingen;
  const bool gekozen = dialoog.Execute();
  // This happens after a cancel too, so the settings then take whatever state the dialog ended
  // with.
  instellingen = dialoog;
  return gekozen;
}

}  // namespace

TFrmKiesLayout::TFrmKiesLayout(TRapportKeuze& keuze)
    : TLxForm<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      keuze_(keuze) {
  // A dialog function set beforehand is kept. The default is a free function, so it stays valid in
  // keuze_ after this window is gone.
  if (!keuze_.OpenDialoog) keuze_.OpenDialoog = ToonOpenDialoog;
  setObjectName("FrmKiesLayout");
  setWindowTitle(QStringLiteral("Rapportkeuze"));
  setFixedSize(687, 441);
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(13);
  setFont(arial);

  // The output sets of the report, in plan order.
  auto* grpSets = new QGroupBox(QStringLiteral("Uitvoersets in rapport"), this);
  auto* labels = new QVBoxLayout;
  labels->setSpacing(0);
  for (int i = 1; i <= kMaxPlannen; ++i) {
    auto* l = new QLabel(QStringLiteral("Set %1 :").arg(i), grpSets);
    l->setFixedHeight(16);
    labels->addWidget(l);
  }
  labels->addStretch(1);
  LstSets = new QListWidget(grpSets);
  LstSets->setObjectName("LstSets");
  LstSets->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LstSets->setItemDelegate(new TSetDelegate(LstSets));
  LstSets->setFixedHeight(16 * kMaxPlannen + 4);
  BtnNaarBoven = new QToolButton(grpSets);
  BtnNaarBoven->setObjectName("BtnNaarBoven");
  BtnNaarBoven->setArrowType(Qt::UpArrow);
  BtnNaarBeneden = new QToolButton(grpSets);
  BtnNaarBeneden->setObjectName("BtnNaarBeneden");
  BtnNaarBeneden->setArrowType(Qt::DownArrow);
  BtnToevoeg = new QPushButton(QStringLiteral("Toevoegen"), grpSets);
  BtnToevoeg->setObjectName("BtnToevoeg");
  // Push buttons in a dialog are auto-default and take the Enter key once focused; with that off
  // here and on the other buttons, Enter stays with OK.
  BtnToevoeg->setAutoDefault(false);
  BtnVerwijder = new QPushButton(QStringLiteral("Verwijderen"), grpSets);
  BtnVerwijder->setObjectName("BtnVerwijder");
  BtnVerwijder->setAutoDefault(false);
  BtnVerwijder->setEnabled(false);
  auto* pijlen = new QVBoxLayout;
  pijlen->addWidget(BtnNaarBoven);
  pijlen->addWidget(BtnNaarBeneden);
  pijlen->addStretch(1);
  auto* setKnoppen = new QVBoxLayout;
  setKnoppen->addWidget(BtnToevoeg);
  setKnoppen->addWidget(BtnVerwijder);
  setKnoppen->addStretch(1);
  auto* setsLayout = new QHBoxLayout(grpSets);
  setsLayout->addLayout(labels);
  setsLayout->addWidget(LstSets, 1);
  setsLayout->addLayout(pijlen);
  setsLayout->addLayout(setKnoppen);

  // The reports: a page without a tab.
  TabSheetDzm = new QFrame(this);
  TabSheetDzm->setObjectName("TabSheetDzm");
  TabSheetDzm->setFrameShape(QFrame::StyledPanel);
  // The boxes are made first, indexed by TRapportVak, and placed in columns below by their tag: 8
  // for the summaries, otherwise the tag of a group. A report with any other tag would end up in
  // no column. Boxes that are not zichtbaar are made as well, so Bijwerken can go through the
  // array without null checks.
  for (int v = 0; v < kAantalVakken; ++v) {
    const TVakDef& def = VakDef(static_cast<TRapportVak>(v));
    Vakken[v] = new QCheckBox(ToQString(def.caption), TabSheetDzm);
    Vakken[v]->setObjectName(def.naam);
    connect(Vakken[v], &QCheckBox::clicked, this, [this, v] {
      if (bijwerken_) return;
      keuze_.VakClick(static_cast<TRapportVak>(v));
      Bijwerken();
    });
  }
  auto* grpSamen =
      new QGroupBox(QStringLiteral(" Samenvattingen (4 plannen naast elkaar) "), TabSheetDzm);
  auto* samen = new QVBoxLayout(grpSamen);
  for (int v = 0; v < kAantalVakken; ++v) {
    if (VakDef(static_cast<TRapportVak>(v)).tag != 8) continue;
    samen->addWidget(Vakken[v]);
    Vakken[v]->setVisible(VakDef(static_cast<TRapportVak>(v)).zichtbaar);
  }
  samen->addStretch(1);
  auto* blad = new QHBoxLayout(TabSheetDzm);
  blad->addWidget(grpSamen);
  for (int g = 0; g < kAantalGroepen; ++g) {
    const TGroepDef& def = GroepDef(static_cast<TGroepVak>(g));
    auto* frame = new QGroupBox(TabSheetDzm);
    auto* kolom = new QVBoxLayout(frame);
    Groepen[g] = new QCheckBox(ToQString(def.caption), frame);
    Groepen[g]->setObjectName(def.naam);
    // Needed to show a partly ticked group. A user's click would also step through the grey state,
    // but Bijwerken then overrules it with GroepStaat.
    Groepen[g]->setTristate(true);
    connect(Groepen[g], &QCheckBox::clicked, this, [this, g] {
      if (bijwerken_) return;
      keuze_.GroepClick(static_cast<TGroepVak>(g));
      Bijwerken();
    });
    kolom->addWidget(Groepen[g]);
    for (int v = 0; v < kAantalVakken; ++v) {
      const TVakDef& vd = VakDef(static_cast<TRapportVak>(v));
      if (vd.tag != def.tag) continue;
      kolom->addWidget(Vakken[v]);
      Vakken[v]->setVisible(vd.zichtbaar);
    }
    kolom->addStretch(1);
    frame->setVisible(def.zichtbaar);
    blad->addWidget(frame);
  }

  BtnOK = new QPushButton(QStringLiteral("OK"), this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnAnnuleer = new QPushButton(QStringLiteral("Annuleren"), this);
  BtnAnnuleer->setObjectName("BtnAnnuleer");
  BtnAnnuleer->setAutoDefault(false);
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch(1);
  knoppen->addWidget(BtnOK);
  knoppen->addWidget(BtnAnnuleer);

  auto* hoofd = new QVBoxLayout(this);
  hoofd->addWidget(grpSets);
  hoofd->addWidget(TabSheetDzm, 1);
  hoofd->addLayout(knoppen);

  connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnAnnuleer, &QPushButton::clicked, this, [this] { reject(); });
  connect(LstSets, &QListWidget::itemSelectionChanged, this, [this] {
    if (bijwerken_) return;
    // The whole selection is copied to keuze_ before Bijwerken, which empties the list and selects
    // again from keuze_.
    for (int i = 0; i < LstSets->count(); ++i) keuze_.Selecteer(i, LstSets->item(i)->isSelected());
    keuze_.LstSetsClick();
    Bijwerken();
  });
  connect(BtnNaarBoven, &QToolButton::clicked, this, [this] {
    keuze_.BtnNaarBovenClick();
    Bijwerken();
  });
  connect(BtnNaarBeneden, &QToolButton::clicked, this, [this] {
    keuze_.BtnNaarBenedenClick();
    Bijwerken();
  });
  connect(BtnToevoeg, &QPushButton::clicked, this, [this] {
    try {
      keuze_.BtnToevoegClick();
    } catch (const std::exception& e) {
      ToonFout(e);
    }
    // Runs after a failure as well, so the controls show the state in which the choice was left.
    Bijwerken();
    raise();
    activateWindow();
  });
  connect(BtnVerwijder, &QPushButton::clicked, this, [this] {
    try {
      keuze_.BtnVerwijderClick();
    } catch (const std::exception& e) {
      ToonFout(e);
    }
    Bijwerken();
  });

  // The fixed size is already set, so rect() is final: its centre is (343, 220), and on a free
  // area of 1920 x 1080 the window lands at (616, 319).
  if (QScreen* scherm = QGuiApplication::primaryScreen())
    move(scherm->availableGeometry().center() - rect().center());
  // Comes last because it touches every control made above.
  Bijwerken();
}

void TFrmKiesLayout::Bijwerken() {
  // Clearing the list and selecting items emit itemSelectionChanged; without the flag the handler
  // would write a half-built selection to keuze_ and call this method again. It is cleared on the
  // last line, so an early return in between would leave later clicks ignored.
  bijwerken_ = true;
  const auto& sets = keuze_.Sets();
  LstSets->clear();
  QString hint;
  for (const TSetRegel& s : sets) {
    // The item joins the list on construction, which it must do before setSelected, since the
    // selection is kept by the list.
    auto* item = new QListWidgetItem(ToQString(s.Entry()), LstSets);
    item->setSelected(s.geselecteerd);
    if (!hint.isEmpty()) hint += '\n';
    // The rows show bare file names, so the hint gives the full paths, one per line in row order.
    hint += ToQString(s.pad);
  }
  LstSets->setToolTip(hint);
  BtnNaarBoven->setEnabled(keuze_.BtnNaarBovenAan());
  BtnNaarBeneden->setEnabled(keuze_.BtnNaarBenedenAan());
  BtnVerwijder->setEnabled(keuze_.BtnVerwijderAan());
  BtnToevoeg->setEnabled(keuze_.BtnToevoegAan());
  for (int v = 0; v < kAantalVakken; ++v) {
    Vakken[v]->setEnabled(keuze_.VakIngeschakeld(static_cast<TRapportVak>(v)));
    // setChecked does not emit clicked, so this does not reach VakClick.
    Vakken[v]->setChecked(keuze_.VakGevinkt(static_cast<TRapportVak>(v)));
  }
  for (int g = 0; g < kAantalGroepen; ++g) {
    const TGroepVak groep = static_cast<TGroepVak>(g);
    Groepen[g]->setEnabled(keuze_.GroepIngeschakeld(groep));
    const TVinkStaat s = keuze_.GroepStaat(groep);
    Groepen[g]->setCheckState(s == TVinkStaat::Aan     ? Qt::Checked
                              : s == TVinkStaat::Grijs ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
  }
  TabSheetDzm->setVisible(keuze_.TabSheetDzmZichtbaar());
  bijwerken_ = false;
}

// accept and reject both end here, so the test covers the OK button and the Enter key alike. A
// refused OK skips the base call and the window stays open; cancel, Esc and the close button pass
// without a test.
void TFrmKiesLayout::done(int result) {
  if (result == QDialog::Accepted && !keuze_.MagSluitenMetOk()) return;
  QDialog::done(result);
}

// The window works on keuze itself, not on a copy, and a cancel restores nothing here; a caller
// that needs the earlier state must keep it.
bool ToonKiesLayout(TRapportKeuze& keuze) {
  TFrmKiesLayout venster(keuze);
  return venster.exec() == QDialog::Accepted;
}

}  // namespace dzm
