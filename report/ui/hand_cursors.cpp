/*
 * Draws two hand cursors in code and hands out references to them. Each is built once, at its
 * first call, and kept until the program ends; since a QPixmap needs the application object, that
 * call must come after it exists.
 */
#include "report/ui/hand_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace report {

namespace {

// An open hand, or a closed one holding something (a small sheet below the fist).
QCursor TekenHand(bool slepen) {
  QPixmap beeld(32, 32);
  beeld.fill(Qt::transparent);
  QPainter p(&beeld);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  QPainterPath hand;
  if (slepen) {
    hand.addRoundedRect(QRectF(8, 8, 15, 11), 3, 3);
    for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(8.5 + i * 3.5, 5, 3.5, 6), 1.5, 1.5);
  } else {
    hand.addRoundedRect(QRectF(8, 12, 14, 10), 3, 3);
    for (int i = 0; i < 4; ++i) {
      // The outer fingers start at y 13 - 9 = 4 and the inner ones at 2; all end at 14, inside the
      // palm that starts at 12.
      const double lengte = i == 0 || i == 3 ? 9 : 11;
      hand.addRoundedRect(QRectF(8 + i * 3.5, 13 - lengte, 3.5, lengte + 1), 1.5, 1.5);
    }
    hand.addRoundedRect(QRectF(4, 13, 6, 3.5), 1.5, 1.5);  // thumb
  }
  // Merges the overlapping shapes, so no outlines show inside the hand.
  p.drawPath(hand.simplified());
  if (slepen) {
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(QRectF(11.5, 20.5, 12, 8));
  }
  p.end();
  return QCursor(beeld, 14, 4);
}

}  // namespace

const QCursor& HandCursor() {
  static const QCursor cursor = TekenHand(false);
  return cursor;
}

const QCursor& HandDragCursor() {
  static const QCursor cursor = TekenHand(true);
  return cursor;
}

}  // namespace report
