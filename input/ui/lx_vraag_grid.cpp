/*
 * Paints a scrolling grid of questions straight from a shared row model and turns mouse input into
 * callbacks for its owner. The model holds the rows, the selection, the top row and the visible
 * row count; resizing writes the visible row count into it and scrolling the top row, and painting
 * and hit testing then read them back. After a change to the model the owner has to call Vernieuw,
 * which brings the scroll bar into line and repaints. A click never changes the selection here: it
 * is only reported.
 */
#include "input/ui/lx_vraag_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "base/forms/qt_text.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag.h"

using forms::ToQString;

namespace input {

namespace {

constexpr int kInspringen = 3;

}  // namespace

// The model is held by reference, so it must outlive the widget.
TVraagGridWidget::TVraagGridWidget(VraagGrid& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
  setObjectName(QStringLiteral("GrdVragen"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Button);
  viewport()->setAutoFillBackground(true);
  // The keyboard stays in the current answer's editor: a click on a row is a choice the window
  // checks first, and a refused one must not take the keyboard away.
  setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setTracking(true);
}

QColor TVraagGridWidget::InactiveCaption() { return QColor(0x80, 0x80, 0x80); }
QColor TVraagGridWidget::InactiveCaptionText() { return QColor(0xD4, 0xD0, 0xC8); }

// Right and bottom are exclusive: left 10 and right 60 give a width of 50, pixels 10 to 59.
QRect TVraagGridWidget::CelRect(int col, int row) const {
  const TRect r = model_.CellRect(col, row);
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Each row takes row_height + 1 pixels. With height 20 and top row 5, y = 45 gives 5 + 45 / 21 =
// row 7. Below the last row the result is -1. A negative y is refused first, because integer
// division rounds towards zero and would turn -5 into the top row.
int TVraagGridWidget::RijOp(int y) const {
  if (y < 0) return -1;
  const int row = model_.top_row + y / (model_.row_height + 1);
  return row < model_.RowCount() ? row : -1;
}

void TVraagGridWidget::Vernieuw() {
  // Setting the range or value can make Qt call scrollContentsBy; the flag keeps that call from
  // overwriting the model's top row and raising OnGescrold.
  bijwerken_ = true;
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, model_.MaxTopRow());
  bar->setPageStep(std::max(1, model_.visible_rows));
  model_.SetTopRow(model_.top_row);
  bar->setValue(model_.top_row);
  bijwerken_ = false;
  viewport()->update();
}

void TVraagGridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Counts whole rows only, and at least one: 100 pixels at row height 20 give 4. It must be set
  // before Vernieuw, which uses it for the page step.
  model_.visible_rows = std::max(1, viewport()->height() / (model_.row_height + 1));
  Vernieuw();
  if (OnVerplaatst) OnVerplaatst();
}

void TVraagGridWidget::moveEvent(QMoveEvent* event) {
  QAbstractScrollArea::moveEvent(event);
  if (OnVerplaatst) OnVerplaatst();
}

void TVraagGridWidget::scrollContentsBy(int, int) {
  if (bijwerken_) return;
  // The model is updated before the callback, so a handler that asks for cell positions gets the
  // scrolled ones.
  model_.top_row = verticalScrollBar()->value();
  if (OnGescrold) OnGescrold();
  viewport()->update();
}

void TVraagGridWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (OnRechtsKlik) OnRechtsKlik(event->globalPosition().toPoint() - QPoint(5, 5));
    return;
  }
  const int row = RijOp(static_cast<int>(event->position().y()));
  // Only questions that are more than information can be chosen.
  auto* q = row < 0 ? nullptr : dynamic_cast<TVraag*>(model_.rows[static_cast<size_t>(row)].object);
  // Page rows and the end row hold no TVraag, so the cast gives null for them, as it does for a
  // click below the rows.
  if (q == nullptr || q->Toestand() == vtDisplay) {
    if (OnKlikNaast) OnKlikNaast();
    return;
  }
  if (OnRijGekozen) OnRijGekozen(row);
}

void TVraagGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  QAbstractScrollArea::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton && OnMuisLos) OnMuisLos();
}

void TVraagGridWidget::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  // One row beyond the whole ones is drawn, for the part of a row left at the bottom edge.
  const int last = std::min(model_.RowCount(), model_.top_row + model_.visible_rows + 1);
  for (int row = model_.top_row; row < last; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (model_.col_widths[static_cast<size_t>(col)] <= 0) continue;
      TekenCel(p, col, row);
    }
  }
}

void TVraagGridWidget::TekenCel(QPainter& p, int col, int row) {
  const GridRow& r = model_.rows[static_cast<size_t>(row)];
  const QRect rect = CelRect(col, row);
  const QString tekst = ToQString(r.cells[static_cast<size_t>(col)]);
  auto* q = dynamic_cast<TVraag*>(r.object);
  const bool selected = row == model_.selected_row;
  QFont font = this->font();
  // The editor lies over the answer of the selected question.
  if (selected && q != nullptr && col == 2) return;
  // Only columns 0 and 1 get this far. The palette's highlight colours are swapped here, and the
  // fill runs one pixel further right and down than the cell.
  if (selected && q != nullptr && IsAttentie && IsAttentie(q)) {
    const QPalette& pal = palette();
    p.fillRect(rect.adjusted(0, 0, 1, 1), pal.color(QPalette::HighlightedText));
    font.setBold(true);
    p.setFont(font);
    p.setPen(pal.color(QPalette::Highlight));
    p.drawText(rect.adjusted(kInspringen, kInspringen, 0, 0), Qt::AlignLeft | Qt::AlignTop, tekst);
    // Raised once per cell drawn, so possibly twice in one paint.
    if (OnAttentieGetekend) OnAttentieGetekend(q);
    return;
  }
  if (dynamic_cast<TPagina*>(r.object) != nullptr) {
    p.fillRect(rect, InactiveCaption());
    if (col != 1) return;
    font.setBold(true);
    p.setFont(font);
    p.setPen(InactiveCaptionText());
    p.drawText(rect.adjusted(kInspringen, kInspringen, 0, 0), Qt::AlignLeft | Qt::AlignTop, tekst);
    return;
  }
  if (q != nullptr) {
    p.fillRect(rect, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::ButtonText));
    if (col == 2 && q->Toestand() == vtDisplay) {
      QFont klein = font;
      // A font sized in pixels reports -1 points, and Qt needs a size above zero, hence the lower
      // bound of 1.
      klein.setPointSizeF(std::max(1.0, font.pointSizeF() - 2));
      p.setFont(klein);
      p.drawText(rect.adjusted(0, kInspringen, -kInspringen, 0), Qt::AlignRight | Qt::AlignTop,
                 QStringLiteral("info"));
      // Set after the small copy was taken, so the answer is bold and "info" is not.
      font.setBold(true);
    }
    p.setFont(font);
    p.drawText(rect.adjusted(kInspringen, kInspringen, 0, 0), Qt::AlignLeft | Qt::AlignTop, tekst);
    return;
  }
  // The empty grid's one row is no end row.
  if (row == 0) {
    p.fillRect(rect, palette().color(QPalette::Button));
    return;
  }
  // The end row.
  p.fillRect(rect, InactiveCaption());
  if (col != 1) return;
  font.setBold(true);
  p.setFont(font);
  p.setPen(InactiveCaptionText());
  const QString einde = QStringLiteral("Einde invoer");
  const int w = rect.width();
  // The text appears three times across the cell: at width 300 it starts at 3, 100 and 200, each
  // box ending at the cell's right edge.
  for (int x : {kInspringen, w / 3, 2 * w / 3}) {
    p.drawText(QRect(rect.left() + x, rect.top() + kInspringen, w - x, rect.height()),
               Qt::AlignLeft | Qt::AlignTop, einde);
  }
}

}  // namespace input
