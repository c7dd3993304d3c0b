/*
 * Builds the loading window and keeps its dots moving: showEvent lays out the labels and starts
 * the timer, each timeout lengthens LblGeduld, and hideEvent stops the timer, so that a hidden
 * window does no work.
 */
#include "input/ui/lx_frm_laden.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

using forms::TLxForm;

namespace input {

namespace {

constexpr int kBreedte = 320;
constexpr int kHoogte = 80;

}  // namespace

TlxFrmLaden::TlxFrmLaden(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmLaden"));
  // No border icons, kept above the window that is loading.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  // Callers widen it to a line of their own.
  resize(kBreedte, kHoogte);
  LblBoven = new QLabel(QStringLiteral("Bezig met het laden van de vragen."), this);
  LblBoven->setObjectName(QStringLiteral("LblBoven"));
  LblBoven->move(16, 16);
  LblBoven->adjustSize();
  LblGeduld = new QLabel(QStringLiteral("Even geduld"), this);
  LblGeduld->setObjectName(QStringLiteral("LblGeduld"));
  LblGeduld->move(16, 44);
  LblGeduld->adjustSize();
  Tmr = new QTimer(this);
  Tmr->setInterval(250);
  connect(Tmr, &QTimer::timeout, this, [this] { TmrTimer(); });
}

void TlxFrmLaden::showEvent(QShowEvent* event) {
  // Measured and centred again at each show, because the text and the window's width may have
  // changed since the constructor. LblGeduld starts at the same left edge.
  LblBoven->adjustSize();
  LblBoven->move((width() - LblBoven->width()) / 2, LblBoven->y());
  LblGeduld->move(LblBoven->x(), LblGeduld->y());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Tmr->start();
  QDialog::showEvent(event);
}

void TlxFrmLaden::hideEvent(QHideEvent* event) {
  Tmr->stop();
  QDialog::hideEvent(event);
}

void TlxFrmLaden::TmrTimer() {
  LblGeduld->setText(LblGeduld->text() + QStringLiteral(" ."));
  LblGeduld->adjustSize();
  // The new width is tested in the same tick that added the dot, so a line that reaches the edge
  // is reset before it is painted.
  const int rand = LblBoven->x() + LblBoven->width();
  if (LblGeduld->x() + LblGeduld->width() >= rand) {
    LblGeduld->setText(QStringLiteral("Even geduld"));
    LblGeduld->adjustSize();
  }
}

}  // namespace input
