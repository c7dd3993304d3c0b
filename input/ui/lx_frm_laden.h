// The loading window: shown while the question program loads, with a line of dots that grows
// every 250 ms and starts again when it reaches the right edge of the text above it.
#pragma once

#include <QDialog>

#include "base/forms/lxform.h"

class QLabel;
class QTimer;

namespace input {

class TlxFrmLaden : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmLaden(QWidget* owner = nullptr);

  // One tick of the dots (the timer calls it every 250 ms while the window shows).
  void TmrTimer();

  // Callers may give the window another caption and LblBoven another text.
  QLabel* LblBoven;
  QLabel* LblGeduld;
  QTimer* Tmr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

}  // namespace input
