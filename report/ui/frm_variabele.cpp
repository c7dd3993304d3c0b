/*
 * Shows the palette tree in an outline, with panels below it, and turns a drag from either into
 * new objects on the design surface. A press in the outline only arms a drag; the first move with
 * the left button down picks the node and its kind and calls BeginSleep, which a panel calls at
 * once on its press. From then on an event filter on the whole application follows the mouse, sets
 * the cursor and, on release, passes the target to the drop method for the outline or for the
 * panels. The source, kind, node and column of the drag are kept in members shared by these steps.
 */
#include "report/ui/frm_variabele.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "report/engine/ext_func.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/ui/design_surface.h"
#include "report/ui/hand_cursors.h"

using forms::TLxForm;
using forms::ToQString;

namespace report {

namespace {

// The outline's rows are 13 pixels high.
class RijHoogte : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the height is replaced. The width stays the delegate's own, because the column sizes
  // itself to its contents.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(13);
    return s;
  }
};

// Where the drop point goes down the page for each variable made.
constexpr int kRegelHoogte = 16;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TOutline, TSleepPaneel

void TOutline::mousePressEvent(QMouseEvent* event) {
  // The base class goes first so that the pressed row is already the current item when the drag
  // code asks for it.
  QTreeWidget::mousePressEvent(event);
  if (bij_druk) bij_druk(event);
}

void TOutline::mouseMoveEvent(QMouseEvent* event) {
  if (bij_beweeg) bij_beweeg(event);
  // With the left button down the palette drags; the outline's own selection drag stays out.
  if (!(event->buttons() & Qt::LeftButton)) QTreeWidget::mouseMoveEvent(event);
}

void TOutline::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (bij_los) bij_los(event);
}

void TOutline::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (bij_dubbelklik) bij_dubbelklik();
}

TSleepPaneel::TSleepPaneel(const QString& tekst, QWidget* parent) : QLabel(tekst, parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAlignment(Qt::AlignCenter);
  setMinimumHeight(28);
  setCursor(HandCursor());
}

void TSleepPaneel::mousePressEvent(QMouseEvent* event) {
  // A left press starts the drag at once, without waiting for a move. Other buttons keep the
  // label's normal handling.
  if (event->button() == Qt::LeftButton && bij_druk) {
    bij_druk();
    return;
  }
  QLabel::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TFrmVariabele

TFrmVariabele::TFrmVariabele(DesignSurface& vlak, TPaletNode& boom, QWidget* parent)
    // A tool window of the report window: above that window, but not above the dialogs it opens.
    : TLxForm<QWidget>(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                   Qt::MSWindowsFixedSizeDialogHint),
      vlak_(vlak),
      rapport_(vlak.Rapport()),
      boom_(boom) {
  setObjectName("FrmVariabele");
  setWindowTitle("Variabelen");
  auto* kolom = new QVBoxLayout(this);
  kolom->setContentsMargins(4, 4, 4, 4);
  kolom->setSpacing(4);

  OlnVariabelen = new TOutline(this);
  OlnVariabelen->setObjectName("OlnVariabelen");
  OlnVariabelen->setHeaderHidden(true);
  OlnVariabelen->setUniformRowHeights(true);
  OlnVariabelen->setItemDelegate(new RijHoogte(OlnVariabelen));
  // A double click belongs to OlnVariabelenDblClick, which adds rows and opens the item itself;
  // the outline's own toggle would interfere with that.
  OlnVariabelen->setExpandsOnDoubleClick(false);
  // Long names stay whole: the column is as wide as its longest name and scrolls sideways; the
  // tooltip shows the name as well.
  OlnVariabelen->setTextElideMode(Qt::ElideNone);
  OlnVariabelen->header()->setStretchLastSection(false);
  OlnVariabelen->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  OlnVariabelen->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  OlnVariabelen->viewport()->setCursor(HandCursor());
  OlnVariabelen->setContextMenuPolicy(Qt::CustomContextMenu);
  OlnVariabelen->bij_druk = [this](QMouseEvent* e) { OlnVariabelenMouseDown(e); };
  OlnVariabelen->bij_beweeg = [this](QMouseEvent* e) { OlnVariabelenMouseMove(e); };
  OlnVariabelen->bij_los = [this](QMouseEvent* e) { OlnVariabelenMouseUp(e); };
  OlnVariabelen->bij_dubbelklik = [this] { OlnVariabelenDblClick(); };
  kolom->addWidget(OlnVariabelen, 1);

  auto paneel = [this](const char* naam, const char* tekst) {
    auto* p = new TSleepPaneel(QString::fromLatin1(tekst), this);
    p->setObjectName(naam);
    // The panels all drag as kPaneel, so PaneelEndDrag tells them apart by their pointer.
    p->bij_druk = [this, p] { BeginSleep(p, kPaneel); };
    return p;
  };
  PnlSysInfo = paneel("PnlSysInfo", "Systeem data");
  PnlTekst = paneel("PnlTekst", "Tekst");
  PnlVarTabel = paneel("PnlVarTabel", "Var tabel");
  PnlLogo = paneel("PnlLogo", "Logo");
  PnlBitmap = paneel("PnlBitmap", "Bitmap");
  PnlGrafiek = paneel("PnlGrafiek", "Grafiek");
  PnlBitmap->hide();
  PnlGrafiek->hide();
  PnlGrafiek->setEnabled(false);
  auto* rij1 = new QHBoxLayout;
  rij1->addWidget(PnlSysInfo);
  rij1->addWidget(PnlTekst);
  auto* rij2 = new QHBoxLayout;
  rij2->addWidget(PnlVarTabel);
  rij2->addWidget(PnlLogo);
  rij2->addWidget(PnlBitmap);
  rij2->addWidget(PnlGrafiek);
  kolom->addLayout(rij1);
  kolom->addLayout(rij2);

  BtnOk = new QPushButton("&Ok", this);
  BtnOk->setObjectName("BtnOk");
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch();
  knoppen->addWidget(BtnOk);
  kolom->addLayout(knoppen);

  PopupMenu = new QMenu(this);
  MitExpandtree = PopupMenu->addAction("&Expand tree", this, [this] { MitExpandtreeClick(); });
  MitFullexpand = PopupMenu->addAction("&Full expand", this, [this] { MitFullexpandClick(); });
  MitFullcollapse =
      PopupMenu->addAction("Full &collapse", this, [this] { MitFullcollapseClick(); });
  connect(OlnVariabelen, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(OlnVariabelen->viewport()->mapToGlobal(p)); });

  setFixedSize(260, 480);
  // These are the widgets that BeginSleep records as bron_ and that Accepteert presents to the
  // surface's RapportDragOver.
  vlak_.ZetSleepBronnen(
      {OlnVariabelen, PnlSysInfo, PnlTekst, PnlVarTabel, PnlLogo, PnlBitmap, PnlGrafiek});
}

TFrmVariabele::~TFrmVariabele() {
  // The override cursor belongs to the application and would outlive the palette if a drag were
  // still running.
  if (Sleept()) EindeSleep();
}

// Fills the outline on the first showing only; later ones keep the rows and what was expanded. An
// outline that stayed empty is tried again at the next showing.
void TFrmVariabele::showEvent(QShowEvent* event) {
  // The data definitions are read after the palette is made.
  if (OlnVariabelen->topLevelItemCount() == 0) VulBoom();
  QWidget::showEvent(event);
}

void TFrmVariabele::VulBoom() {
  OlnVariabelen->clear();
  // The map is keyed by item pointers, and clear() has just deleted those items. The root node
  // gets no row of its own: its children are the top level.
  nodes_.clear();
  for (const auto& kind : boom_.kinderen) {
    auto* item = new QTreeWidgetItem(OlnVariabelen);
    VulItem(item, kind.get());
  }
}

void TFrmVariabele::VulItem(QTreeWidgetItem* item, TPaletNode* node) {
  // "#" breaks a caption in the report; here it reads as a blank.
  const QString naam = ToQString(HekjesNaarSpaties(node->naam));
  item->setText(0, naam);
  item->setToolTip(0, naam);
  // Each row is registered here. A row left out of the map would be unknown to Node, and so could
  // not be dragged or double clicked.
  nodes_[item] = node;
  for (const auto& kind : node->kinderen) VulItem(new QTreeWidgetItem(item), kind.get());
}

// Searches the map by value, since it is keyed by item; gives null for a node without a row. The
// cast is needed because the keys are const pointers.
QTreeWidgetItem* TFrmVariabele::Item(const TPaletNode* node) const {
  for (const auto& [item, n] : nodes_)
    if (n == node) return const_cast<QTreeWidgetItem*>(item);
  return nullptr;
}

// A null or unknown item gives null, so callers can pass the result of itemAt or currentItem
// unchecked.
TPaletNode* TFrmVariabele::Node(const QTreeWidgetItem* item) const {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : it->second;
}

// Searches depth first and returns the first match, a node before its own children. It compares
// the stored name, in which "#" is still "#", not the caption in the outline. The root's own name
// is not compared.
TPaletNode* TFrmVariabele::ZoekNode(const std::string& naam) const {
  std::function<TPaletNode*(TPaletNode&)> zoek = [&](TPaletNode& n) -> TPaletNode* {
    for (const auto& kind : n.kinderen) {
      if (kind->naam == naam) return kind.get();
      if (TPaletNode* gevonden = zoek(*kind)) return gevonden;
    }
    return nullptr;
  };
  return zoek(boom_);
}

// --- Popup --------------------------------------------------------------------------------

void TFrmVariabele::MitExpandtreeClick() {
  if (QTreeWidgetItem* item = OlnVariabelen->currentItem()) item->setExpanded(true);
}

void TFrmVariabele::MitFullexpandClick() { OlnVariabelen->expandAll(); }

void TFrmVariabele::MitFullcollapseClick() { OlnVariabelen->collapseAll(); }

// --- Dragging from the tree -----------------------------------------------------------------

void TFrmVariabele::OlnVariabelenMouseDown(QMouseEvent* event) {
  // Only arms the drag. Starting it on the first move leaves plain clicks and double clicks to the
  // outline.
  if (event->button() == Qt::LeftButton) links_neer_ = true;
}

void TFrmVariabele::OlnVariabelenMouseMove(QMouseEvent* event) {
  // The button is up, so an earlier press is over, even if its release never came here.
  if (!(event->buttons() & Qt::LeftButton)) {
    links_neer_ = false;
    return;
  }
  // Two rows are tested: the one under the pointer here, and further on the current one, which is
  // what gets dragged. An element that is not Sleepbaar in either place disarms the drag until the
  // next press.
  const TPaletNode* onder = Node(OlnVariabelen->itemAt(event->position().toPoint()));
  if (auto* element = onder ? dynamic_cast<TOpslagElement*>(onder->object) : nullptr;
      element && !element->Sleepbaar()) {
    links_neer_ = false;
    return;
  }
  if (!links_neer_ || Sleept()) return;
  TPaletNode* node = Node(OlnVariabelen->currentItem());
  if (!node) return;
  if (auto* element = dynamic_cast<TOpslagElement*>(node->object);
      element && !element->Sleepbaar()) {
    links_neer_ = false;
    return;
  }
  links_neer_ = false;
  sleep_node_ = node;
  // Cleared so that a column from an earlier drag cannot linger; only a kKolom drag sets it.
  kolom_ = nullptr;
  // The node's object decides the kind: a table list is kTabel, an element with a table kKolom, an
  // element without one kVariabele. What is left, such as an item row with no object, stays kItem.
  int soort = kItem;
  if (dynamic_cast<TTabelOpslagList*>(node->object)) {
    soort = kTabel;
  } else if (auto* element = dynamic_cast<TOpslagElement*>(node->object)) {
    if (element->Tabel()) {
      soort = kKolom;
      kolom_ = element;
    } else {
      soort = kVariabele;
    }
  }
  BeginSleep(OlnVariabelen, soort);
}

void TFrmVariabele::OlnVariabelenMouseUp(QMouseEvent* /*event*/) { links_neer_ = false; }

// Starts a drag for an outline row or a panel; a second one is ignored while the first runs. An
// outline drag must have set sleep_node_ and kolom_ before this call.
void TFrmVariabele::BeginSleep(QWidget* bron, int soort) {
  if (Sleept()) return;
  bron_ = bron;
  soort_ = soort;
  if (bron != OlnVariabelen) sleep_node_ = nullptr;
  QApplication::setOverrideCursor(HandDragCursor());
  // The filter sits on the application because the pointer leaves the palette during the drag.
  qApp->installEventFilter(this);
}

// Undoes BeginSleep: override cursors stack, so the one set there needs exactly one restore.
// soort_, sleep_node_ and kolom_ are left alone, because the drop is handled after this call and
// still reads them.
void TFrmVariabele::EindeSleep() {
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  bron_ = nullptr;
  links_neer_ = false;
}

bool TFrmVariabele::eventFilter(QObject* watched, QEvent* event) {
  // The widgets' events only: the windows pass them on to whoever holds the mouse.
  if (!Sleept() || !watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const Doel doel = ZoekDoel(watched, static_cast<QMouseEvent*>(event));
      QApplication::changeOverrideCursor(Accepteert(doel) ? HandDragCursor()
                                                          : QCursor(Qt::ForbiddenCursor));
      // Swallowed, so that no widget reacts to the move, the outline included.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      // Releasing another button is swallowed too and the drag goes on.
      if (me->button() != Qt::LeftButton) return true;
      const Doel doel = ZoekDoel(watched, me);
      // Asked before EindeSleep, because Accepteert reads bron_ and EindeSleep clears it; bron is
      // copied for the same reason. The drop itself then runs with the filter and the cursor
      // already gone.
      const bool neemt = Accepteert(doel);
      QWidget* bron = bron_;
      EindeSleep();
      if (!neemt) return true;
      if (bron == OlnVariabelen) {
        OlnVariabelenEndDrag(doel);
      } else {
        PaneelEndDrag(bron, doel);
      }
      vlak_.viewport()->update();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Further presses do nothing while a drag is running. Events other than these mouse events
      // pass through untouched.
      return true;
    default:
      return false;
  }
}

// Finds what lies under the pointer: an object, the bare page, or neither when it is outside the
// surface's viewport. Neither gives an empty Doel, which Accepteert refuses.
TFrmVariabele::Doel TFrmVariabele::ZoekDoel(QObject* ontvanger, QMouseEvent* event) const {
  const QPoint globaal = event->globalPosition().toPoint();
  auto* w = static_cast<QWidget*>(ontvanger);
  // True when the event went to a widget outside the palette's window. That widget and its local
  // position are then used as they are; otherwise the global position decides.
  const bool eigen = w->window() != window();
  // The source keeps the mouse while the button is down: then what lies under it counts.
  if (!eigen) w = QApplication::widgetAt(globaal);
  QWidget* vp = vlak_.viewport();
  if (!w || !(w == vp || vp->isAncestorOf(w))) return {};
  const QPoint p = eigen ? w->mapTo(vp, event->position().toPoint()) : vp->mapFromGlobal(globaal);
  Doel doel;
  doel.object = vlak_.ObjectOnder(p);
  if (doel.object) {
    // Relative to the object's top left corner: an object at (100, 40) with the pointer at (112,
    // 45) gives (12, 5). On the page the point stays in viewport coordinates.
    doel.punt = p - vlak_.ObjectRect(*doel.object).topLeft();
  } else {
    doel.pagina = true;
    doel.punt = p;
  }
  return doel;
}

// The surface has the first say, whatever the target. After that the bare page takes any kind,
// while an object decides by kind.
bool TFrmVariabele::Accepteert(const Doel& doel) const {
  if (!vlak_.RapportDragOver(bron_)) return false;
  if (doel.pagina) return true;
  // A column table's rows are its column's cells: a row dropped in would not be saved with it.
  if (dynamic_cast<TTabelKolomTabel*>(doel.object)) return false;
  return doel.object && doel.object->DragOver(soort_);
}

// --- Drops ----------------------------------------------------------------------------------

void TFrmVariabele::OlnVariabelenEndDrag(const Doel& doel) {
  rapport_.SetOpgeslagen(false);
  const TPaletNode* node = sleep_node_;
  if (doel.pagina) {
    switch (soort_) {
      case kVariabele: {
        // MaakVarObjecten moves this point down for each variable it makes. The selection is
        // cleared beforehand, so only the last variable ends up selected.
        QPoint p = vlak_.Snap(doel.punt);
        rapport_.SelectedObjectClear();
        if (TVarObject* laatste = MaakVarObjecten(nullptr, nullptr, true, p, 0, node, true))
          laatste->Selecteer();
        break;
      }
      case kItem: {
        const QPoint p = vlak_.Snap(doel.punt);
        rapport_.SelectedObjectClear();
        // MaakCel gives null for a row that is not a cell, and then nothing is placed.
        if (auto cel = MaakCel(node, nullptr)) {
          cel->Uitlijnen(0, 0);
          cel->SetTop(p.y());
          rapport_.VoegObjectToe(std::move(cel))->Selecteer();
        }
        break;
      }
      case kTabel: {
        // Bound before it is placed: selecting lays it out, and laid out without its columns
        // it would keep the width of its name column alone.
        auto tabel = std::make_unique<TMaxTabel>(&rapport_);
        tabel->KoppelTabel(dynamic_cast<TTabelOpslagList*>(node->object));
        tabel->Layout();
        PlaatsObject(*rapport_.VoegObjectToe(std::move(tabel)), doel.punt);
        break;
      }
      case kKolom: {
        auto tabel = std::make_unique<TTabelKolomTabel>(&rapport_);
        // OlnVariabelenMouseMove sets kolom_ together with kKolom, and only for an element that
        // has a table, so neither pointer is null here. The column is coupled before the rows are
        // filled.
        tabel->KoppelKolom(kolom_, kolom_->Tabel());
        tabel->VulRijen();
        PlaatsObject(*rapport_.VoegObjectToe(std::move(tabel)), doel.punt);
        break;
      }
      default:
        break;
    }
  } else if (auto* tabel = dynamic_cast<TLosVarTabel*>(doel.object)) {
    if (soort_ == kVariabele) {
      // The point is relative to the table. The last variable is not used here, as the table is
      // what gets selected.
      QPoint p = doel.punt;
      MaakVarObjecten(tabel, nullptr, true, p, 0, node, true);
      rapport_.SelectedObjectClear();
      tabel->Selecteer();
    } else if (soort_ == kItem) {
      rapport_.SelectedObjectClear();
      if (auto cel = MaakCel(node, tabel))
        tabel->VoegToe(std::move(cel), {doel.punt.x(), doel.punt.y()});
      // The table, not the row: a row freed on its own would stay in the table's list.
      tabel->Selecteer();
    }
  } else if (auto* container = dynamic_cast<TContainerObject*>(doel.object);
             container && container->Soort() <= 1 && soort_ == kVariabele) {
    QPoint p = vlak_.Snap(doel.punt);
    rapport_.SelectedObjectClear();
    if (TVarObject* laatste = MaakVarObjecten(nullptr, container, true, p, 0, node, true))
      laatste->Selecteer();
  }
  vlak_.HerstelHandles();
}

void TFrmVariabele::PaneelEndDrag(const QWidget* paneel, const Doel& doel) {
  rapport_.SetOpgeslagen(false);
  auto* container = dynamic_cast<TContainerObject*>(doel.object);
  // Hands the object to the report or to the container under the pointer. When neither applies,
  // for instance in a container with inContainer false, the object is destroyed with its pointer.
  // Only an object put on the page is selected.
  auto plaats = [&](std::unique_ptr<TRapportObject> object, bool inContainer) {
    if (doel.pagina) {
      PlaatsObject(*rapport_.VoegObjectToe(std::move(object)), doel.punt);
    } else if (container && inContainer) {
      container->VoegToe(std::move(object), doel.punt.x(), doel.punt.y());
    }
  };
  // An object owned by what it is dropped on.
  auto eigenaar = [&]() -> TEigenaar {
    // The owner is fixed when the object is constructed, so it has to match the place that plaats
    // will choose.
    return container ? TEigenaar(container) : TEigenaar(&rapport_);
  };
  if (!doel.pagina && !container) return;
  if (paneel == PnlSysInfo) {
    plaats(std::make_unique<TSysDataObject>(eigenaar()), true);
  } else if (paneel == PnlTekst) {
    plaats(std::make_unique<TTekstObject>(eigenaar()), true);
  } else if (paneel == PnlVarTabel && doel.pagina) {
    // Variable tables and bitmaps go on the page only; system data, texts and logos may also go
    // into a container.
    plaats(std::make_unique<TLosVarTabel>(&rapport_), false);
  } else if (paneel == PnlLogo) {
    plaats(std::make_unique<TLogoObject>(eigenaar()), true);
  } else if (paneel == PnlBitmap && doel.pagina) {
    auto plaatje = std::make_unique<TBitmapObject>(&rapport_);
    plaatje->KiesPlaatje();
    plaats(std::move(plaatje), false);
  }
  vlak_.HerstelHandles();
}

// Only the height of the drop counts: alignment 0 with offset 0 is the alignment dialog's "Links".
// The object must already be in the report, and it becomes the only one selected.
void TFrmVariabele::PlaatsObject(TRapportObject& object, QPoint punt) {
  const QPoint p = vlak_.Snap(punt);
  object.Uitlijnen(0, 0);
  object.SetTop(p.y());
  rapport_.SelectedObjectClear();
  object.Selecteer();
}

// Makes the variable of a node, with its parents above and its children below when asked, and
// returns the last one made. The point is shared by reference, so each variable lands 16 pixels
// under the previous one. Take C under B under A, with only A Uniek, dropped at height 100: A
// comes at 100 with indent 0, B at 116 with indent 1, C at 132 with indent 2, and C's first child
// at 148 with indent 3.
TVarObject* TFrmVariabele::MaakVarObjecten(TLosVarTabel* tabel, TContainerObject* container,
                                           bool metOuders, QPoint& punt, int inspringen,
                                           const TPaletNode* node, bool metKinderen) {
  // A group line or a table stands for no variable, and nothing is made through it.
  auto* element = node ? dynamic_cast<TOpslagElement*>(node->object) : nullptr;
  if (!element) return nullptr;
  // Climbs until an element is Uniek or a parent has no element. The parents are made without
  // their children, or the siblings of this node would come along.
  if (metOuders && !element->Uniek()) {
    if (TVarObject* ouder =
            MaakVarObjecten(tabel, container, true, punt, inspringen, node->ouder, false))
      inspringen = ouder->Inspringen() + 1;
  }
  // The table goes before the container and the container before the report, the same order as the
  // placing below.
  const TEigenaar eigenaar = tabel       ? TEigenaar(tabel)
                             : container ? TEigenaar(container)
                                         : TEigenaar(&rapport_);
  auto object = std::make_unique<TVarObject>(eigenaar);
  object->Uitlijnen(0, 0);
  object->SetTop(punt.y());
  object->SetInspringen(inspringen);
  object->KoppelElement(element);
  TVarObject* laatste = nullptr;
  if (tabel) {
    laatste = tabel->VoegToe(std::move(object), {punt.x(), punt.y()});
  } else if (container) {
    // The casts rely on VoegToe and VoegObjectToe giving back the object they were handed.
    laatste = static_cast<TVarObject*>(container->VoegToe(std::move(object), punt.x(), punt.y()));
  } else {
    laatste = static_cast<TVarObject*>(rapport_.VoegObjectToe(std::move(object)));
  }
  punt.ry() += kRegelHoogte;
  if (metKinderen) {
    // The parent has just been made, so the children do not ask for it again. A child without an
    // element gives null: it and everything under it are skipped, and laatste stays as it was.
    for (const auto& kind : node->kinderen) {
      if (TVarObject* o =
              MaakVarObjecten(tabel, container, false, punt, inspringen + 1, kind.get(), true))
        laatste = o;
    }
  }
  return laatste;
}

// Makes the object for one cell from an item row. The row must have no object of its own, its
// parent must be a column and its grandparent the table that column belongs to; otherwise the
// result is null.
std::unique_ptr<TVarObject> TFrmVariabele::MaakCel(const TPaletNode* node, TLosVarTabel* tabel) {
  if (!node || node->object || !node->ouder || !node->ouder->ouder) return nullptr;
  const TPaletNode* kolomNode = node->ouder;
  auto* kolom = dynamic_cast<TOpslagElement*>(kolomNode->object);
  auto* opslagTabel = dynamic_cast<TTabelOpslagList*>(kolomNode->ouder->object);
  if (!kolom || !opslagTabel || kolom->Tabel() != opslagTabel) return nullptr;
  const auto plek = std::find_if(kolomNode->kinderen.begin(), kolomNode->kinderen.end(),
                                 [&](const auto& k) { return k.get() == node; });
  // The row number is the place among the column's children, so the third child is row 2. This
  // holds because OlnVariabelenDblClick adds the items in table order, starting at 0.
  const int rij = static_cast<int>(plek - kolomNode->kinderen.begin());
  auto cel =
      tabel ? std::make_unique<TTabVarObject>(tabel) : std::make_unique<TTabVarObject>(&rapport_);
  const TOpslagList& opslag = rapport_.Opslag();
  // The cell is coupled through the keys of the table and the column plus the row, not through
  // pointers.
  cel->KoppelCel(opslag.SleutelVan(opslagTabel), opslag.SleutelVan(kolom), rij);
  return cel;
}

// --- Double click: the items of a table with fixed items under a column ---------------------

void TFrmVariabele::OlnVariabelenDblClick() {
  QTreeWidgetItem* item = OlnVariabelen->currentItem();
  TPaletNode* node = Node(item);
  // Only a row without children is filled, so a second double click adds no duplicates.
  if (!node || !node->ouder || !node->kinderen.empty()) return;
  auto* tabel = dynamic_cast<TTabelOpslagList*>(node->ouder->object);
  // The parent's object being a table makes this row one of its columns. Tables with variable
  // items get no rows here.
  if (!tabel || tabel->VariabeleItems()) return;
  for (int i = 0; i < tabel->AantalItems(); ++i) {
    // The null object marks the node as an item: dragging it becomes kItem, and MaakCel accepts
    // only such nodes. The node goes into the palette tree itself, so VulBoom would show it again.
    TPaletNode* kind = node->VoegToe(HekjesNaarSpaties(tabel->ItemNaam(i)), nullptr);
    VulItem(new QTreeWidgetItem(item), kind);
  }
  item->setExpanded(true);
}

}  // namespace report
