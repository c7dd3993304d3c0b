// The repeating speed button held while its window is disabled for a step.
#include "input/ui/lx_timer_speed_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace input {
namespace {

// Sends mouse events straight to the button and counts its clicked and released signals while the
// button or its window is switched off and on. The fixture presses the button during set-up, so
// each of its tests starts with a held button and both counts at zero. No test runs the event loop
// after the press, so auto-repeat adds no clicks to the counts.
void Mouse(QWidget* w, QEvent::Type type) {
  const QPointF at = QRectF(w->rect()).center();
  // Qt wants the buttons still down after the event, hence none for a release.
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class SpeedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button_ = new TlxTimerSpeedButton(&window_);
    button_->resize(25, 25);
    QObject::connect(button_, &QAbstractButton::clicked, [this] { ++clicks_; });
    QObject::connect(button_, &QAbstractButton::released, [this] { ++releases_; });
    window_.show();
    Mouse(button_, QEvent::MouseButtonPress);
    ASSERT_TRUE(button_->isDown());
  }
  QWidget window_;
  TlxTimerSpeedButton* button_ = nullptr;
  int clicks_ = 0;
  int releases_ = 0;
};

TEST(SpeedButton, RepeatsAfterFourHundredThenEveryHundredMs) {
  TlxTimerSpeedButton b;
  EXPECT_TRUE(b.autoRepeat());
  EXPECT_EQ(b.autoRepeatDelay(), 400);
  EXPECT_EQ(b.autoRepeatInterval(), 100);
}

TEST_F(SpeedButtonTest, DisablingTheWindowKeepsTheHold) {
  window_.setEnabled(false);
  EXPECT_TRUE(button_->isDown());
  EXPECT_EQ(releases_, 0);
  window_.setEnabled(true);
  EXPECT_TRUE(button_->isDown());
  Mouse(button_, QEvent::MouseButtonRelease);
  EXPECT_FALSE(button_->isDown());
  // The click comes from the release alone; switching the window off and on added none.
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(releases_, 1);
}

TEST_F(SpeedButtonTest, ReleaseDuringTheStepEndsTheHoldWithoutAClick) {
  window_.setEnabled(false);
  Mouse(button_, QEvent::MouseButtonRelease);  // a disabled window gets no release
  // The hold ends at the release itself, before the window is enabled again, so no later event has
  // to clean it up.
  EXPECT_FALSE(button_->isDown());
  EXPECT_EQ(releases_, 1);
  window_.setEnabled(true);
  EXPECT_FALSE(button_->isDown());
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(releases_, 1);
}

TEST_F(SpeedButtonTest, ButtonDisabledItselfLetsGo) {
  // Directly: as any button.
  button_->setEnabled(false);
  EXPECT_FALSE(button_->isDown());
  EXPECT_EQ(releases_, 1);

  // During the step (the end reached, next disabled): it lets go when the window comes back.
  button_->setEnabled(true);
  // A second hold, with one release already counted from the first; that is why the total below is
  // 2.
  Mouse(button_, QEvent::MouseButtonPress);
  window_.setEnabled(false);
  // The button already counts as disabled through its window, so its own disabling changes nothing
  // visible until the window returns.
  button_->setEnabled(false);
  EXPECT_TRUE(button_->isDown());
  window_.setEnabled(true);
  EXPECT_FALSE(button_->isDown());
  // Enabling a parent does not enable a child that was disabled explicitly.
  EXPECT_FALSE(button_->isEnabled());
  EXPECT_EQ(releases_, 2);
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace input
