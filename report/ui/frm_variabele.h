// The layout editor's object palette "Variabelen": the tree of groups, variables, tables and
// table columns of the data definitions, and the panels for system data, texts, loose-variables
// tables and logos. What is dragged from it onto the report page, into a header or footer, or
// into a loose-variables table becomes a new report object there.
//
// The drag is the palette's own: the target is whatever lies under the mouse when the button
// comes up (on the page the report object there, a label counting as its object).
#pragma once

#include <QLabel>
#include <QPoint>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <map>

#include "base/forms/lxform.h"
#include "report/engine/palet_boom.h"

class QAction;
class QMenu;
class QPushButton;

namespace report {

class DesignSurface;
class TContainerObject;
class TLosVarTabel;
class TRapport;
class TRapportObject;
class TVarObject;

// The outline control: a tree that hands its mouse to the palette.
class TOutline : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  std::function<void(QMouseEvent*)> bij_druk;
  std::function<void(QMouseEvent*)> bij_beweeg;
  std::function<void(QMouseEvent*)> bij_los;
  std::function<void()> bij_dubbelklik;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A panel that starts dragging as soon as it is pressed.
class TSleepPaneel : public QLabel {
 public:
  TSleepPaneel(const QString& tekst, QWidget* parent);
  std::function<void()> bij_druk;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TFrmVariabele : public forms::TLxForm<QWidget> {
 public:
  // What a drag from the tree carries.
  enum Soort { kTabel = 0, kItem = 1, kVariabele = 2, kKolom = 3, kPaneel = -1 };

  TFrmVariabele(DesignSurface& vlak, TPaletNode& boom, QWidget* parent = nullptr);
  ~TFrmVariabele() override;

  // Fills the tree from the palette tree (again); the data definitions are read by then.
  void VulBoom();
  // The tree item of a node and the node of an item (null: none).
  QTreeWidgetItem* Item(const TPaletNode* node) const;
  TPaletNode* Node(const QTreeWidgetItem* item) const;
  // The first node with this caption, depth first (null: none); for finding a node by name.
  TPaletNode* ZoekNode(const std::string& naam) const;

  // Whether a drag is under way, and the kind it carries.
  bool Sleept() const { return bron_ != nullptr; }
  int SleepSoort() const { return soort_; }

  TOutline* OlnVariabelen;
  TSleepPaneel* PnlSysInfo;
  TSleepPaneel* PnlTekst;
  TSleepPaneel* PnlVarTabel;
  TSleepPaneel* PnlLogo;
  TSleepPaneel* PnlBitmap;
  TSleepPaneel* PnlGrafiek;
  QPushButton* BtnOk;
  QMenu* PopupMenu;
  QAction* MitExpandtree;
  QAction* MitFullexpand;
  QAction* MitFullcollapse;

  void OlnVariabelenMouseDown(QMouseEvent* event);
  void OlnVariabelenMouseMove(QMouseEvent* event);
  void OlnVariabelenMouseUp(QMouseEvent* event);
  void OlnVariabelenDblClick();
  void MitExpandtreeClick();
  void MitFullexpandClick();
  void MitFullcollapseClick();
  void BtnOkClick() { close(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Where a drag would land: the page, a report object on it, or nothing.
  struct Doel {
    bool pagina = false;
    TRapportObject* object = nullptr;
    QPoint punt;  // in the target's own coordinates
  };

  void VulItem(QTreeWidgetItem* item, TPaletNode* node);
  void BeginSleep(QWidget* bron, int soort);
  void EindeSleep();
  Doel ZoekDoel(QObject* ontvanger, QMouseEvent* event) const;
  bool Accepteert(const Doel& doel) const;
  // The drops, by source.
  void OlnVariabelenEndDrag(const Doel& doel);
  void PaneelEndDrag(const QWidget* paneel, const Doel& doel);

  // Makes the variable object of the node (with its non-unique ancestors first, and its
  // sub-variables after it) in the owner: the page when both are null. The point moves 16
  // pixels down for every object made. Null when nothing was made.
  TVarObject* MaakVarObjecten(TLosVarTabel* tabel, TContainerObject* container, bool metOuders,
                              QPoint& punt, int inspringen, const TPaletNode* node,
                              bool metKinderen);
  void PlaatsObject(TRapportObject& object, QPoint punt);
  // A table cell for an item node under a column: its table, its column and its row. Null
  // when the node is no such item.
  std::unique_ptr<TVarObject> MaakCel(const TPaletNode* node, TLosVarTabel* tabel);

  DesignSurface& vlak_;
  TRapport& rapport_;
  TPaletNode& boom_;
  std::map<const QTreeWidgetItem*, TPaletNode*> nodes_;
  bool links_neer_ = false;  // the left button went down on the tree
  QWidget* bron_ = nullptr;  // the drag's source while one is under way
  int soort_ = kPaneel;
  TOpslagElement* kolom_ = nullptr;
  TPaletNode* sleep_node_ = nullptr;
};

}  // namespace report
