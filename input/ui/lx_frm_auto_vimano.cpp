/*
 * Shows a growing list of text lines in a dialog with a cancel button. The lines are kept in
 * regels_, and the list widget is only a view of them, filled while the dialog is visible. Lines
 * added while it is hidden wait in regels_ until showEvent builds the view again; NeemRegels hands
 * them to the caller and leaves both empty.
 */
#include "input/ui/lx_frm_auto_vimano.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_text.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace input {

TlxFrmAutoVimano::TlxFrmAutoVimano(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmAutoVimano"));
  setWindowTitle(QStringLiteral("Auto-Vimano"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  LstRegels = new QListWidget(this);
  LstRegels->setObjectName(QStringLiteral("LstRegels"));
  LstRegels->setFont(forms::FixedPitchFont());
  // One line each: rows need not be measured one by one.
  LstRegels->setUniformItemSizes(true);
  layout->addWidget(LstRegels);
  BtnAnnuleer = new QPushButton(QStringLiteral("Annuleer"), this);
  BtnAnnuleer->setObjectName(QStringLiteral("BtnAnnuleer"));
  layout->addWidget(BtnAnnuleer, 0, Qt::AlignHCenter);
  // Result 2 differs from the standard QDialog results, 0 for rejected and 1 for accepted.
  connect(BtnAnnuleer, &QPushButton::clicked, this, [this] { done(2); });
  resize(560, 360);
  // Needs the size set just before: on a free area of 1920 by 1080 at the origin the dialog's
  // corner comes at (680, 360).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TlxFrmAutoVimano::VoegRegelToe(const std::string& regel) {
  regels_.push_back(regel);
  if (!isVisible()) return;
  LstRegels->addItem(ToQString(regel));
  Scroll();
}

void TlxFrmAutoVimano::Scroll() {
  // Scrolling lays out every row: once for a whole burst of lines, when the event loop is back.
  if (scroll_gevraagd_) return;
  scroll_gevraagd_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before scrolling, so that a line added later can ask for a new scroll.
    scroll_gevraagd_ = false;
    LstRegels->scrollToBottom();
  });
}

void TlxFrmAutoVimano::WisRegels() {
  regels_.clear();
  LstRegels->clear();
}

std::vector<std::string> TlxFrmAutoVimano::NeemRegels() {
  std::vector<std::string> regels = std::move(regels_);
  WisRegels();
  return regels;
}

void TlxFrmAutoVimano::showEvent(QShowEvent* event) {
  TLxForm<QDialog>::showEvent(event);
  // Emptied first, since all of regels_ is added again and rows still present would appear twice.
  LstRegels->clear();
  for (const std::string& regel : regels_) LstRegels->addItem(ToQString(regel));
  if (!regels_.empty()) Scroll();
}

void TlxFrmAutoVimano::hideEvent(QHideEvent* event) {
  TLxForm<QDialog>::hideEvent(event);
  // Only the rows go; regels_ keeps the lines for the next showing or for NeemRegels.
  LstRegels->clear();
}

}  // namespace input
