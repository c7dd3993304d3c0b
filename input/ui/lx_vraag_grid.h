// The question grid on screen: it draws the rows of the window's grid model itself (page rows,
// question rows with their answers, the attention cell and the end row) and reports clicks.
// The editor of the current question lies over the answer cell of the selected row.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

namespace input {

class VraagGrid;
class TVraagList;
class TVraag;

class TVraagGridWidget : public QAbstractScrollArea {
 public:
  TVraagGridWidget(VraagGrid& model, QWidget* parent = nullptr);

  // The colours of the platform's caption bar when inactive.
  static QColor InactiveCaption();
  static QColor InactiveCaptionText();

  // Whether the row's question is an attention question shown as such.
  std::function<bool(TVraag*)> IsAttentie;
  // Raised while the attention cell is drawn.
  std::function<void(TVraag*)> OnAttentieGetekend;
  // A row was clicked (left button) and may be selected.
  std::function<void(int row)> OnRijGekozen;
  // A click chose no question: a page row, an information row, the end row or below the rows.
  std::function<void()> OnKlikNaast;
  std::function<void()> OnMuisLos;
  std::function<void(const QPoint& global)> OnRechtsKlik;
  // The top row changed by scrolling.
  std::function<void()> OnGescrold;
  // The grid moved or changed size (the editor lies over it, on its parent).
  std::function<void()> OnVerplaatst;

  // The model changed: scroll range, top row and drawing follow it.
  void Vernieuw();
  int RijOp(int y) const;
  QRect CelRect(int col, int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void TekenCel(class QPainter& p, int col, int row);

  VraagGrid& model_;
  bool bijwerken_ = false;  // the scroll bar is set from the model
};

}  // namespace input
