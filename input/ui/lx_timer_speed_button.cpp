#include "input/ui/lx_timer_speed_button.h"

#include <QApplication>
#include <QMouseEvent>

namespace input {

TlxTimerSpeedButton::TlxTimerSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRepeat(true);
  setAutoRepeatDelay(kEersteHerhaling);
  setAutoRepeatInterval(kHerhaling);
  setAutoRaise(true);
}

TlxTimerSpeedButton::~TlxTimerSpeedButton() { VolgLoslaten(false); }

void TlxTimerSpeedButton::VolgLoslaten(bool on) {
  if (on == volgt_) return;
  volgt_ = on;
  if (on)
    qApp->installEventFilter(this);
  else if (qApp)
    qApp->removeEventFilter(this);
}

void TlxTimerSpeedButton::LaatLos() {
  VolgLoslaten(false);
  if (!isDown()) return;
  setDown(false);  // also stops the repeat
  emit released();
}

void TlxTimerSpeedButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // Disabled through its window only: keep the hold (the base class would let go).
    const bool viaVenster = !isEnabled() && !testAttribute(Qt::WA_ForceDisabled);
    if (viaVenster && isDown()) {
      VolgLoslaten(true);
      QWidget::changeEvent(event);
      return;
    }
    if (isEnabled()) VolgLoslaten(false);
  }
  QToolButton::changeEvent(event);
}

void TlxTimerSpeedButton::timerEvent(QTimerEvent* event) {
  if (isDown() && !isEnabled()) {
    // Disabled itself while its window was disabled: no event told it, so let go here.
    if (testAttribute(Qt::WA_ForceDisabled)) LaatLos();
    // Else a step is running: skip the tick.
    return;
  }
  QToolButton::timerEvent(event);
}

bool TlxTimerSpeedButton::eventFilter(QObject* watched, QEvent* event) {
  if (volgt_ && !isEnabled()) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      LaatLos();
    } else if (event->type() == QEvent::EnabledChange && testAttribute(Qt::WA_ForceDisabled)) {
      // The window comes back while the button was disabled itself: no event reaches it.
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isEnabled() && w->isAncestorOf(this)) LaatLos();
    }
  }
  return QToolButton::eventFilter(watched, event);
}

}  // namespace input
