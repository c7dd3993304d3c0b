/*
 * Builds a small fixed-size window with a few labels and a bar, and refreshes it from inside the
 * work it reports on. ToonVoortgang shows the window by itself at the first report and after that
 * redraws at most once per kInterval, so that frequent reports cost little. Sluit closes it, and a
 * later report brings it back.
 */
#include "report/ui/frm_loading.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <chrono>

#include "base/forms/qt_text.h"

using forms::TLxForm;
using forms::ToQString;

namespace report {

TFrmLoading::TFrmLoading(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("FrmLoading"));
  setWindowTitle(QStringLiteral("Laden"));
  // A single border without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(452, 83);
  LblOnderdeel = new QLabel(QStringLiteral("Loading Set: "), this);
  LblOnderdeel->setObjectName(QStringLiteral("LblOnderdeel"));
  LblOnderdeel->setGeometry(16, 12, 90, 17);
  LblName = new QLabel(this);
  LblName->setObjectName(QStringLiteral("LblName"));
  LblName->setGeometry(112, 12, 324, 17);
  LblVoortgang = new QLabel(QStringLiteral("Voortgang"), this);
  LblVoortgang->setGeometry(16, 44, 90, 17);
  GgeLoad = new QProgressBar(this);
  GgeLoad->setObjectName(QStringLiteral("GgeLoad"));
  GgeLoad->setGeometry(112, 44, 310, 17);
  GgeLoad->setRange(0, 100);
  GgeLoad->setTextVisible(false);
}

void TFrmLoading::ToonVoortgang(const std::string& caption, const std::string& onderdeel,
                                const std::string& naam, int percentage) {
  if (stil_) return;
  // The bar never stops the work it shows.
  try {
    if (!caption.empty()) setWindowTitle(ToQString(caption));
    if (!onderdeel.empty()) LblOnderdeel->setText(ToQString(onderdeel));
    if (!naam.empty()) LblName->setText(ToQString(naam));
    // Values outside 0 to 100 are pulled to the nearest end, since QProgressBar ignores a value
    // outside its range: 130 shows as a full bar.
    GgeLoad->setValue(std::clamp(percentage, 0, 100));
    const auto nu = std::chrono::steady_clock::now();
    // A hidden window is centred and shown without regard to the interval, so the first report is
    // visible at once.
    if (!isVisible()) {
      if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
      show();
    } else if (nu - getoond_ < kInterval) {
      // The readers report every line: the screen follows a few dozen times a second.
      return;
    }
    getoond_ = nu;
    // The caller is still busy in its own loop, so the window has to be painted and the pending
    // events handled from here.
    repaint();
    QApplication::processEvents();
  } catch (...) {
  }
}

void TFrmLoading::Sluit() { close(); }

}  // namespace report
