// A mouse click as a hand makes it: a press, the program running while the button is held, and a
// release at the same place, both routed by position through the window as the window system
// routes them. A click sent straight to a widget (QTest's widget overloads) reaches it even when
// the press has moved it away, and leaves the application's record of held buttons untouched.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testutil {

// Where a point of `w` lies in its window; `at` is the middle when null.
inline QPoint InVenster(QWidget* w, QPoint at) {
  if (at.isNull()) at = w->rect().center();
  return w->mapTo(w->window(), at);
}

inline void HandDruk(QWidget* w, QPoint at = {}) {
  QTest::mousePress(w->window()->windowHandle(), Qt::LeftButton, {}, InVenster(w, at));
}

// Releases at a point of the window, wherever the widget pressed has gone since.
inline void HandLos(QWindow* venster, QPoint inVenster) {
  QTest::mouseRelease(venster, Qt::LeftButton, {}, inVenster);
}

// Press, about 150 ms of the program at work (the step, the redraw, zero timers), release.
inline void HandKlik(QWidget* w, QPoint at = {}, int vastMs = 150) {
  QWindow* venster = w->window()->windowHandle();
  const QPoint p = InVenster(w, at);
  QTest::mousePress(venster, Qt::LeftButton, {}, p);
  QTest::qWait(vastMs);
  HandLos(venster, p);
  QTest::qWait(0);
}

}  // namespace testutil
