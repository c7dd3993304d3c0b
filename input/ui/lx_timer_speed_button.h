// A tool button that repeats its click while it is held: the first repeat after 400 ms, then one
// every 100 ms, and one more click when it is released over the button.
//
// The input window disables itself while a navigation step runs. That must not release a held
// button, or holding "next" would stop after one step: while only its window is disabled the
// button stays down and skips the ticks. A release during that time (which a disabled window
// never receives) ends the hold without a click, and a button that is disabled itself lets go.
#pragma once

#include <QToolButton>

namespace input {

class TlxTimerSpeedButton : public QToolButton {
 public:
  static constexpr int kEersteHerhaling = 400;
  static constexpr int kHerhaling = 100;

  explicit TlxTimerSpeedButton(QWidget* parent = nullptr);
  ~TlxTimerSpeedButton() override;

 protected:
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void VolgLoslaten(bool on);
  void LaatLos();

  bool volgt_ = false;  // watching the application for the release
};

}  // namespace input
