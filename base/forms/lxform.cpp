#include "base/forms/lxform.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <vector>

namespace forms {

namespace {

// Dynamic properties, so that the copy of this code in the model library and the one in the
// host recognise each other's windows and do not react to each other's changes.
constexpr char kFormProperty[] = "marboLxForm";
constexpr char kBusyProperty[] = "marboLxFormBusy";

bool Busy() { return qApp && qApp->property(kBusyProperty).toBool(); }

class BusyScope {
 public:
  BusyScope() { qApp->setProperty(kBusyProperty, true); }
  ~BusyScope() { qApp->setProperty(kBusyProperty, false); }
};

bool Minimisable(const QWidget* w) {
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

// Watches every top-level window's state changes from one place, so that it works for any
// number of forms and whatever the window manager does to start the change.
class LxFormHook : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange || Busy()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool was_minimised = change->oldState() & Qt::WindowMinimized;
    const bool minimised = w->windowState() & Qt::WindowMinimized;
    if (!was_minimised && minimised && w->property(kFormProperty).toBool())
      MinimiseApplication(w);
    else if (was_minimised && !minimised)
      RestoreApplication(w);
    return false;
  }

 private:
  void MinimiseApplication(QWidget* origin) {
    BusyScope busy;
    group_.clear();
    group_.emplace_back(origin);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == origin || !w->isVisible() || w->isMinimized() || !Minimisable(w)) continue;
      group_.emplace_back(w);
      w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
  }

  // Restoring any window that went down together brings the others back; windows that were
  // minimised on their own before stay so.
  void RestoreApplication(QWidget* restored) {
    const auto found = std::find(group_.begin(), group_.end(), restored);
    if (found == group_.end()) return;
    BusyScope busy;
    const std::vector<QPointer<QWidget>> group = std::move(group_);
    group_.clear();
    for (const QPointer<QWidget>& w : group) {
      if (w && w != restored && w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
  }

  std::vector<QPointer<QWidget>> group_;
};

// The hook of this copy of the library; owned by the application object.
QPointer<LxFormHook>& Hook() {
  static QPointer<LxFormHook> hook;
  return hook;
}

}  // namespace

void InstallLxFormHook(QWidget* form) {
  form->setProperty(kFormProperty, true);
  if (Hook() || !qApp) return;
  Hook() = new LxFormHook(qApp);
  qApp->installEventFilter(Hook());
}

void RemoveLxFormHook() { delete Hook().data(); }

}  // namespace forms
