/*
 * Lets the user enter a number as text or step it with two small buttons or the arrow keys, and
 * keeps it inside a list of ranges. Typed text stays mere text until Enter, a step or loss of
 * focus has it parsed and tested; only then does it replace value_. In the other direction, a
 * value set by code or by a step is formatted into the text and read back, so that the number held
 * matches the one drawn. Changes run inside Reporting, which joins nested ones into a single
 * Changed signal. The last two user actions and the decimals on show decide how large the next
 * step is.
 */
#include "base/forms/spin_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/forms/num_edit.h"
#include "base/forms/qt_text.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/numbers.h"

namespace forms {

namespace {

constexpr double kTolerance = 1e-9;
constexpr double kLowestPositive = 5e-324;  // "-" in a range list
constexpr double kHighest = 1.7e308;        // "+" in a range list

// Halves to even, without the integer overflow of rtl::Round for huge values.
double RoundHalfEven(double x) { return std::nearbyint(x); }

// Decimals of the shortest text of the value, counting those an exponent adds.
int DecimalsOf(double value) {
  const std::string text = rtl::FloatToStr(value);
  const size_t sep = text.find(rtl::FormatSettings().DecimalSeparator);
  const size_t e = text.find('E');
  int decimals = 0;
  if (sep != std::string::npos)
    decimals = static_cast<int>((e == std::string::npos ? text.size() : e) - sep - 1);
  // A negative exponent adds decimals and a positive one takes them away: "1,5E-5" has one decimal
  // before the E and ends at 1 + 5 = 6, while "1E20" goes to -20 and is clamped to 0.
  if (e != std::string::npos) decimals -= rtl::StrToIntDef(text.substr(e + 1), 0);
  return std::clamp(decimals, 0, 18);
}

// Characters after the decimal separator of a typed text.
int DecimalsTyped(const std::string& text) {
  // Trailing zeros count here, unlike in DecimalsOf: "2,50" gives 2, so a typed precision survives
  // the next redraw and sets the size of a step.
  const size_t sep = text.find(rtl::FormatSettings().DecimalSeparator);
  return sep == std::string::npos ? 0 : static_cast<int>(text.size() - sep - 1);
}

// Runs a button step with the program-wide spinning flag set.
class SpinningScope {
 public:
  explicit SpinningScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag instead of restoring its former state, so two scopes on the same flag must not
  // be nested. SpinUp and StepUp nest theirs on different flags.
  ~SpinningScope() { flag_ = false; }
  SpinningScope(const SpinningScope&) = delete;
  SpinningScope& operator=(const SpinningScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

bool IsFloatDataType(TlxDataType type) {
  return type == dtDouble || type == dtExtended || type == dtReal || type == dtSingle;
}

double DataTypeLowest(TlxDataType type) {
  switch (type) {
    case dtByte:
      return 0;
    case dtInteger:
      return -32768;
    case dtLongint:
      return -2147483647;
    case dtShortint:
      return -128;
    case dtWord:
      return 0;
    case dtReal:
      return -1.7e38;
    case dtSingle:
      return 1.5e-45;
    case dtDouble:
      return 5e-324;
    case dtExtended:
      break;
  }
  // No finite value fails a comparison with infinity, so this type sets no limit of its own.
  return -std::numeric_limits<double>::infinity();
}

double DataTypeHighest(TlxDataType type) {
  switch (type) {
    case dtByte:
      return 255;
    case dtInteger:
      return 32767;
    case dtLongint:
      return 2147483647;
    case dtShortint:
      return 127;
    case dtWord:
      return 65535;
    case dtReal:
      return 1.7e38;
    case dtSingle:
      return 3.4e38;
    case dtDouble:
      return 1.7e308;
    case dtExtended:
      break;
  }
  return std::numeric_limits<double>::infinity();
}

// ---- TlxSpinButton ----

TlxSpinButton::TlxSpinButton(QWidget* parent)
    : QWidget(parent),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      timer_(new QTimer(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    // The focus stays in the edit while the buttons are used.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
  }
  setFocusPolicy(Qt::NoFocus);
  // Connected to pressed, not clicked: the first step comes as the button goes down, and the timer
  // can repeat it while it stays down.
  connect(up_, &QToolButton::pressed, this, [this] { Press(1); });
  connect(down_, &QToolButton::pressed, this, [this] { Press(-1); });
  connect(up_, &QToolButton::released, this, &TlxSpinButton::Release);
  connect(down_, &QToolButton::released, this, &TlxSpinButton::Release);
  connect(timer_, &QTimer::timeout, this, &TlxSpinButton::RepeatTick);
}

void TlxSpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With an odd height the lower button gets the spare pixel: 19 splits into 9 and 10.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void TlxSpinButton::Press(int direction) {
  // The direction must be set before Step, which reads it. The timer starts before the step too:
  // if a handler of the step lets the release through, Release stops a running timer, whereas a
  // start afterwards would set it going again.
  direction_ = direction;
  timer_->start(kFirstRepeatMs);
  Step();
}

void TlxSpinButton::Release() {
  direction_ = 0;
  timer_->stop();
}

bool TlxSpinButton::Held() const {
  if (direction_ == 0) return false;
  // The step may move or hide the edit under the mouse: a release off the button, or one that
  // reaches no button at all, ends the press as one on it does.
  const QToolButton* button = direction_ > 0 ? up_ : down_;
  return button->isDown() && button->isVisible() && button->isEnabled() &&
         (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void TlxSpinButton::RepeatTick() {
  if (!Held()) {
    Release();
    return;
  }
  // The first tick comes after the longer wait set by Press or whatever kFirstRepeatMs holds; from
  // then on the interval is kRepeatMs. The test avoids restarting the timer at each tick.
  if (timer_->interval() != kRepeatMs) timer_->start(kRepeatMs);
  Step();
}

void TlxSpinButton::Step() {
  if (direction_ > 0) emit UpClick();
  if (direction_ < 0) emit DownClick();
}

// ---- TlxSpinEdit ----

TlxSpinEdit::TlxSpinEdit(QWidget* parent) : QLineEdit(parent), button_(new TlxSpinButton(this)) {
  button_->resize(kButtonWidth, kButtonHeight);
  button_->setCursor(Qt::ArrowCursor);
  connect(button_, &TlxSpinButton::UpClick, this, [this] { SpinUp(); });
  connect(button_, &TlxSpinButton::DownClick, this, [this] { SpinDown(); });
  setTextMargins(0, 0, kButtonWidth + 2, 0);
  // The ranges must be there before the first Redraw, because the text it draws is read back
  // through InRange.
  SetMinMax("0|100");
  Redraw();
}

// Runs a change and emits Changed at most once, from the outermost call, if the value differs from
// what it was at the start. A step that calls SetValue, which calls Reporting again, therefore
// gives one signal, and a value that goes from 5 to 6 and back gives none. An exception restores
// the depth and passes on without a signal.
template <class F>
void TlxSpinEdit::Reporting(F&& change) {
  const double before = value_;
  ++reporting_;
  try {
    change();
  } catch (...) {
    --reporting_;
    throw;
  }
  --reporting_;
  // The depth is back at zero before the signal goes out, so a handler that sets another value has
  // that change reported as well.
  if (reporting_ == 0 && value_ != before) emit Changed();
}

void TlxSpinEdit::SetDataType(TlxDataType type) {
  Reporting([this, type] {
    data_type_ = type;
    if (!IsFloat()) numeric_type_ = ntGeneral;
    const double lo = DataTypeLowest(type);
    const double hi = DataTypeHighest(type);
    if (type != dtExtended) {
      // Narrows the ranges themselves: "-100|1000" becomes 0 to 255 for dtByte. A later, wider
      // type does not bring the old bounds back; that takes a new SetMinMax.
      for (TRange& r : ranges_) {
        r.min = std::clamp(r.min, lo, hi);
        r.max = std::clamp(r.max, lo, hi);
      }
    }
    // A value that fits the type and lay in a range still lies in it after the clamping, so
    // testing the type's limits is enough. The snap must follow the clamping, or it could pick a
    // bound the type cannot hold.
    if (value_ < lo || value_ > hi) SnapToRange();
    SetIncrement(BaseIncrement());
    Redraw();
  });
}

void TlxSpinEdit::SetNumericType(TlxNumericType type) {
  if (!IsFloat()) return;
  // Asking for the format already in force switches back to ntGeneral, and the text stays as drawn
  // until the next redraw.
  if (type == numeric_type_) {
    numeric_type_ = ntGeneral;
    return;
  }
  numeric_type_ = type;
  Reporting([this] { Redraw(); });
}

void TlxSpinEdit::SetDigits(uint16_t digits) {
  digits_ = digits;
  Reporting([this] { Redraw(); });
}

void TlxSpinEdit::SetDecimals(uint16_t decimals) {
  decimals_ = decimals;
  // General format draws with shown_decimals_, which follows the text and the value; the fixed and
  // exponent formats use decimals_. Setting the property starts both at the same number.
  shown_decimals_ = decimals;
  Reporting([this] { Redraw(); });
}

void TlxSpinEdit::SetIncrement(double increment) {
  // Whole-number types need a whole step of at least 1: 0.3 becomes 1, and 2.5 rounds to the even
  // 2.
  increment_ = IsFloat() ? increment : std::max(1.0, RoundHalfEven(increment));
}

void TlxSpinEdit::SetMinMax(const std::string& text) {
  // Built aside, so that a malformed list leaves the ranges in force untouched.
  std::vector<TRange> ranges;
  if (text.empty()) {
    ranges.push_back({kLowestPositive, kHighest});
  } else {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      const size_t bar = text.find('|', start);
      parts.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    std::vector<double> values;
    for (size_t i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      // A "-" counts as the smallest positive number anywhere but at the end, and "+" as the
      // highest only at the end. So "-5|-1|-|9" gives the ranges -5 to -1 and just above 0 to 9.
      if (!last && parts[i] == "-")
        values.push_back(kLowestPositive);
      else if (last && parts[i] == "+")
        values.push_back(kHighest);
      else
        values.push_back(rtl::StrToFloat(parts[i]));
    }
    if (values.size() % 2 != 0) throw ElxSpinEdit("Oneven aantal waarden in " + text);
    if (values.size() / 2 > kMaxRanges) throw ElxSpinEdit("Teveel waarden in " + text);
    for (size_t i = 0; i < values.size(); i += 2) {
      const int number = static_cast<int>(i / 2) + 1;
      const TRange range{values[i], values[i + 1]};
      if (range.max < range.min)
        throw ElxSpinEdit("Maximum is kleiner dan het minimum in range " + std::to_string(number));
      // Ranges must rise and may not even touch: "0|5|5|9" is refused. StepUp and StepDown rely on
      // this order to find the neighbouring range.
      if (!ranges.empty() && range.min <= ranges.back().max)
        throw ElxSpinEdit("Range " + std::to_string(number - 1) + " en " + std::to_string(number) +
                          " overlappen elkaar");
      ranges.push_back(range);
    }
  }
  ranges_ = std::move(ranges);
  min_max_ = text;
  if (!InRange(value_)) Reporting([this] { SnapToRange(); });
}

// Does not lift the limits: an empty list stands for one range of positive numbers, so a negative
// value snaps into it while validation is on.
void TlxSpinEdit::ClearMinMax() { SetMinMax(""); }

void TlxSpinEdit::SetValidate(bool validate) {
  validate_ = validate;
  if (validate && !InRange(value_)) Reporting([this] { SnapToRange(); });
}

// A value outside the ranges is ignored without an error, and an equal one does not redraw, so
// this call does not wipe out a refused text; RevertText does.
void TlxSpinEdit::SetValue(double value) {
  if (value != value_ && InRange(value)) Reporting([this, value] { AssignValue(value); });
}

void TlxSpinEdit::RevertText() {
  Reporting([this] { Redraw(); });
}

void TlxSpinEdit::AssignValue(double value) {
  // During a step the decimals on show are kept: 1,9 plus 0,1 is drawn as "2,0", not "2", and the
  // next step is again 0,1.
  if (!spinning_) shown_decimals_ = DecimalsOf(value);
  value_ = value;
  last_entered_ = value;
  Redraw();
}

bool TlxSpinEdit::InRange(double x) const {
  // With validation off everything passes, so setting, typing and stepping are all unbounded.
  if (!validate_) return true;
  return std::any_of(ranges_.begin(), ranges_.end(), [x](const TRange& r) {
    return r.min - kTolerance <= x && x <= r.max + kTolerance;
  });
}

// Moves to the bound nearest to last_entered_. The comparison is strict, so on a tie the lower
// bound wins: with "0|10|20|30" and 15 entered last, 10 and 20 are both 5 away and 10 is taken.
void TlxSpinEdit::SnapToRange() {
  if (ranges_.empty()) return;
  double best = ranges_.front().min;
  double best_distance = std::abs(best - last_entered_);
  for (const TRange& r : ranges_) {
    for (double bound : {r.min, r.max}) {
      const double distance = std::abs(bound - last_entered_);
      if (distance < best_distance) {
        best = bound;
        best_distance = distance;
      }
    }
  }
  AssignValue(best);
}

void TlxSpinEdit::Redraw() {
  std::string text;
  if (IsFloat()) {
    switch (numeric_type_) {
      case ntExponent:
        text = rtl::FloatToStrF(value_, rtl::TFloatFormat::ffExponent, digits_, decimals_);
        break;
      case ntFixed:
        text = rtl::FloatToStrF(value_, rtl::TFloatFormat::ffFixed, digits_, decimals_);
        break;
      case ntGeneral:
        text = rtl::FloatToStrF(value_, rtl::TFloatFormat::ffFixed, digits_, shown_decimals_);
        break;
    }
  } else {
    value_ = RoundHalfEven(value_);
    text = rtl::FormatFloat("0", value_);
  }
  const QString drawn = ToQString(text);
  // Setting the same text again would still move the cursor to the end and clear the undo history.
  if (drawn == this->text()) return;
  setText(drawn);
  // The value is the number shown: the format may round it.
  TakeText();
}

bool TlxSpinEdit::TextAsNumber(double& x) const {
  try {
    const std::string text = FromQString(this->text());
    return !text.empty() && rtl::TryStrToFloat(text, x);
  } catch (const rtl::EEncodingError&) {
    return false;  // pasted characters that are no number anyway
  }
}

bool TlxSpinEdit::TakeText() {
  double x;
  // A refused text changes nothing: value_, last_entered_ and the decimals keep the last accepted
  // entry, which SnapToRange and RevertText build on.
  if (!TextAsNumber(x) || !InRange(x)) return false;
  value_ = x;
  last_entered_ = x;
  shown_decimals_ = DecimalsTyped(text().toStdString());
  return true;
}

bool TlxSpinEdit::CheckText(bool beep) {
  if (!TakeText()) {
    if (beep) QApplication::beep();
    selectAll();
    TakeFocusBack();
    return false;
  }
  return true;
}

void TlxSpinEdit::TakeFocusBack() {
  if (hasFocus()) return;
  // Not from inside the focus change that is running now, nor before the mouse that took the
  // focus away is released: the click it makes comes first.
  lxedit::AfterMouseRelease(this, [this] {
    // This runs later, when the control may have been hidden or disabled in the meantime.
    if (isVisible() && isEnabled()) {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    }
  });
}

bool TlxSpinEdit::ValidateEntry() {
  bool valid = false;
  // Changed goes out before this returns, so listeners know the new value before Enter reaches a
  // default button or Exited is emitted.
  Reporting([this, &valid] { valid = CheckText(true); });
  return valid;
}

// Proposes a step. Typed decimals decide first: "2,50" gives 0.01. Otherwise, when the last two
// actions were the same, it is the largest power of ten from 10 up to a million that divides the
// rounded value: 300 gives 100, 320 gives 10, and 0 gives a million, which GetIncrement then caps.
// In other cases it is 1.
double TlxSpinEdit::BaseIncrement(bool* from_text) const {
  const std::string text = this->text().toStdString();
  const int typed = DecimalsTyped(text);
  if (from_text) *from_text = false;
  if (text.find(rtl::FormatSettings().DecimalSeparator) != std::string::npos && typed >= 1) {
    if (from_text) *from_text = true;
    return std::pow(10.0, -typed);
  }
  // Only actions the user took count as a repeat (a new control has none).
  if (actions_[0] == actions_[1] && actions_[1] != kNone) {
    const double whole = RoundHalfEven(value_);
    for (double step : {1000000.0, 100000.0, 10000.0, 1000.0, 100.0, 10.0})
      if (std::fmod(whole, step) == 0) return step;
  }
  return 1;
}

double TlxSpinEdit::GetIncrement() {
  bool from_text;
  const double base = BaseIncrement(&from_text);
  // For a step not taken from typed decimals, increment_ is a ceiling rather than a fixed step:
  // with 50, a repeated step at 300 is cut from 100 to 50, but at 320 it stays 10.
  if (!from_text && RoundHalfEven(base) > RoundHalfEven(increment_)) {
    // The step may be a fraction the present text has no room for: 3 plus 0.25 drawn without
    // decimals would show "3" and be read back as 3.
    shown_decimals_ = decimals_;
    return increment_;
  }
  return base;
}

void TlxSpinEdit::RecordAction(TAction action) {
  actions_[0] = actions_[1];
  actions_[1] = action;
}

void TlxSpinEdit::SpinUp() {
  // Two flags with different spans: spinning_ ends with StepUp, while stepping_ is still set when
  // Reporting emits Changed afterwards.
  SpinningScope stepping(stepping_);
  Reporting([this] { StepUp(); });
}

void TlxSpinEdit::StepUp() {
  SpinningScope spinning(spinning_);
  if (isReadOnly()) {
    QApplication::beep();
    return;
  }
  // Recorded before GetIncrement looks at the actions, so the second step in a row already counts
  // as a repeat.
  RecordAction(kUp);
  if (!CheckText(false)) {
    // An unusable text gives way to the lowest bound. SetValue does nothing if that is already the
    // value, so the Redraw is needed to replace the text.
    if (!ranges_.empty()) SetValue(ranges_.front().min);
    Redraw();
    return;
  }
  const double step = GetIncrement();
  if (InRange(value_ + step)) {
    SetValue(value_ + step);
    return;
  }
  // The step leaves the range: go on to the start of the next one, or stop at the last maximum.
  // With "0|10|20|30" and a step of 1, 10 goes to 20, and 30 stays 30.
  for (size_t i = 0; i < ranges_.size(); ++i) {
    if (i + 1 == ranges_.size()) {
      SetValue(ranges_[i].max);
    } else if (ranges_[i].max >= value_) {
      SetValue(ranges_[i + 1].min);
      break;
    }
  }
}

void TlxSpinEdit::SpinDown() {
  SpinningScope stepping(stepping_);
  Reporting([this] { StepDown(); });
}

void TlxSpinEdit::StepDown() {
  SpinningScope spinning(spinning_);
  if (isReadOnly()) {
    QApplication::beep();
    return;
  }
  RecordAction(kDown);
  if (!CheckText(false)) {
    if (!ranges_.empty()) SetValue(ranges_.back().max);
    Redraw();
    return;
  }
  const double step = GetIncrement();
  if (InRange(value_ - step)) {
    SetValue(value_ - step);
    return;
  }
  // Searched from the top, so the first range starting at or below the value is the one it is in:
  // with "0|10|20|30", 20 goes down to 10.
  for (size_t i = ranges_.size(); i-- > 0;) {
    if (i > 0 && ranges_[i].min <= value_) {
      SetValue(ranges_[i - 1].max);
      break;
    }
    if (i == 0) {
      // A step that only misses the minimum by what the display cannot show lands on it.
      const std::string shown =
          rtl::FloatToStrF(value_ - step, rtl::TFloatFormat::ffFixed, digits_, shown_decimals_);
      double x;
      if (rtl::TryStrToFloat(shown, x) && x >= ranges_[0].min) SetValue(ranges_[0].min);
    }
  }
}

bool TlxSpinEdit::AcceptsKey(char key) const {
  const auto c = static_cast<unsigned char>(key);
  // Control characters other than Backspace still pass, so that copying works in a control that
  // only the buttons may change.
  if (!editor_enabled_ && (key == '\b' || c >= 32)) return false;
  if (c < 32) return key != '\r';
  if ((key >= '0' && key <= '9') || key == '+' || key == '-') return true;
  if (key == 'E' || key == 'e' || key == rtl::FormatSettings().DecimalSeparator) return IsFloat();
  return false;
}

void TlxSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    SpinUp();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Down) {
    SpinDown();
    event->accept();
    return;
  }
  // Any key but the two arrows breaks a run of equal steps, so the next step starts small again.
  // Arrow keys and buttons record the same actions and can continue each other's run.
  RecordAction(kOther);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter takes the typed text as the value before anything acts on it (a dialog's default
    // button); a text that is refused keeps Enter here.
    if (!ValidateEntry()) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Pasted text is not filtered by character here; it is judged as a whole when the entry is next
  // checked.
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
    if (!editor_enabled_ || isReadOnly()) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Handled before the character test, since Delete can carry character 127 as its text, which
  // AcceptsKey refuses.
  if (event->key() == Qt::Key_Delete) {
    if (editor_enabled_) QLineEdit::keyPressEvent(event);
    event->accept();
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1) {
    const char16_t unit = typed.at(0).unicode();
    // A character outside ASCII is no numeric key.
    const char key = unit < 128 ? static_cast<char>(unit) : '\x7f';
    if (!AcceptsKey(key)) {
      QApplication::beep();
      event->accept();
      return;
    }
    // Selected characters do not count, as the typed one replaces them: eight characters with
    // three selected count as five. Control characters add no length and skip the test.
    if (static_cast<unsigned char>(key) >= 32 &&
        text().size() - selectedText().size() >= max_length_) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TlxSpinEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // With a mouse button down the focus came from a click, which should place the cursor instead.
  if (auto_select_ && QApplication::mouseButtons() == Qt::NoButton) selectAll();
  emit Entered();
}

void TlxSpinEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window or a popup (the context menu) taking the focus is no leaving; nor is hiding.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
      !isVisible())
    return;
  if (ValidateEntry()) {
    emit Exited();
  } else {
    emit Refused();
  }
}

int TlxSpinEdit::MinimumHeight() const {
  // Borders of one pixel each, a quarter character of leading and one line of the font.
  constexpr int kBorderHeight = 1;
  const int own = QFontMetrics(font()).height();
  const int system = QFontMetrics(QApplication::font()).height();
  // With a font 20 pixels high and an application font of 16 this is 4 + 4 + 20 = 28.
  return 4 * kBorderHeight + std::min(system, own) / 4 + own;
}

void TlxSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  if (height() < MinimumHeight()) {
    resize(width(), MinimumHeight());  // places the button in the resize this brings
    return;
  }
  button_->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, std::max(1, height() - 2));
}

void TlxSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The caller owns the menu Qt creates here. Its commands bypass keyPressEvent, so the editing
  // ones must be switched off separately; they are found by object name because their captions are
  // translated.
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  if (!editor_enabled_) {
    for (QAction* action : menu->actions()) {
      const QString name = action->objectName();
      if (name == "edit-paste" || name == "edit-cut" || name == "edit-delete")
        action->setEnabled(false);
    }
  }
  menu->exec(event->globalPos());
}

template <class T>
T TlxSpinEdit::IntegerAs(TlxDataType kind) const {
  // Tested before the rounding and the cast, so the cast cannot overflow: 300 read as a byte gives
  // 0, and so does 255.4, while 254.5 rounds to 254.
  if (value_ < DataTypeLowest(kind) || value_ > DataTypeHighest(kind)) return 0;
  return static_cast<T>(RoundHalfEven(value_));
}

double TlxSpinEdit::FloatAs(TlxDataType kind) const {
  if (value_ < DataTypeLowest(kind) || value_ > DataTypeHighest(kind)) return 0;
  return value_;
}

int TlxSpinEdit::AsByte() const { return IntegerAs<int>(dtByte); }
int TlxSpinEdit::AsInteger() const { return IntegerAs<int>(dtInteger); }
int TlxSpinEdit::AsLongint() const { return IntegerAs<int>(dtLongint); }
int TlxSpinEdit::AsShortint() const { return IntegerAs<int>(dtShortint); }
int TlxSpinEdit::AsWord() const { return IntegerAs<int>(dtWord); }
double TlxSpinEdit::AsDouble() const { return FloatAs(dtDouble); }
double TlxSpinEdit::AsReal() const { return FloatAs(dtReal); }
float TlxSpinEdit::AsSingle() const { return static_cast<float>(FloatAs(dtSingle)); }

}  // namespace forms
