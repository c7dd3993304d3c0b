// A numeric edit box with up and down buttons whose allowed values are a list of closed ranges
// ("0|100", "1|5|10|20", "-|+") rather than one minimum and maximum. It keeps a value, shows it in
// a chosen number format, accepts only numeric keys, keeps the focus while its text is no number
// in a range, and steps with an increment that adapts to what the user typed.
//
// Typing changes the text only. A typed text becomes the value when it is checked: on leaving the
// edit, on Enter, by ValidateEntry and first thing in a button step. So a text that is refused
// never leaves a part of it (90 of a refused 900) behind as the value.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "base/rtl/errors.h"

class QTimer;
class QToolButton;

namespace forms {

// Number kinds; the float kinds are dtDouble, dtExtended, dtReal and dtSingle.
enum TlxDataType {
  dtByte,
  dtDouble,
  dtExtended,
  dtInteger,
  dtLongint,
  dtReal,
  dtShortint,
  dtSingle,
  dtWord
};
// Display format of the float kinds.
enum TlxNumericType { ntGeneral, ntExponent, ntFixed };

// A malformed range list.
class ElxSpinEdit : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

bool IsFloatDataType(TlxDataType type);
// The values a kind can hold. The lowest values of dtSingle and dtDouble are their smallest
// positive numbers, so those kinds hold no zero or negative values; dtExtended has no limits.
double DataTypeLowest(TlxDataType type);
double DataTypeHighest(TlxDataType type);

// The up/down button pair. A press steps once at once; held down, it steps again after
// kFirstRepeatMs and then every kRepeatMs until released.
class TlxSpinButton : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  explicit TlxSpinButton(QWidget* parent = nullptr);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }
  QTimer* RepeatTimer() const { return timer_; }

 signals:
  void UpClick();
  void DownClick();

 public slots:
  // What the repeat timer runs: one more step of the button held down.
  void RepeatTick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Press(int direction);
  void Release();
  // Whether the button pressed is still held down by the mouse.
  bool Held() const;
  void Step();

  QToolButton* up_;
  QToolButton* down_;
  QTimer* timer_;
  int direction_ = 0;  // 1 up, -1 down, 0 none held
};

class TlxSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  struct TRange {
    double min;
    double max;
  };
  static constexpr int kMaxRanges = 100;
  static constexpr int kButtonWidth = 15;
  static constexpr int kButtonHeight = 17;

  explicit TlxSpinEdit(QWidget* parent = nullptr);

  TlxDataType DataType() const { return data_type_; }
  void SetDataType(TlxDataType type);
  TlxNumericType NumericType() const { return numeric_type_; }
  // For the float kinds only. Setting the type it already has puts it back to ntGeneral.
  void SetNumericType(TlxNumericType type);
  uint16_t Digits() const { return digits_; }
  void SetDigits(uint16_t digits);
  uint16_t Decimals() const { return decimals_; }
  void SetDecimals(uint16_t decimals);
  // The largest step of the buttons; whole and at least 1 for the integer kinds.
  double Increment() const { return increment_; }
  void SetIncrement(double increment);

  // The range list: values separated by "|", taken in pairs. "-" (not last) is the lowest value,
  // "+" (last) the highest; an empty text is one range over all positive values. Raises
  // ElxSpinEdit for a malformed list and rtl::EConvertError for a value that is no number; the
  // ranges in force then stay as they were.
  const std::string& MinMax() const { return min_max_; }
  void SetMinMax(const std::string& text);
  void ClearMinMax();
  const std::vector<TRange>& Ranges() const { return ranges_; }

  bool Validate() const { return validate_; }
  void SetValidate(bool validate);
  double Value() const { return value_; }
  // Takes a value that differs and lies in a range; any other value is ignored. The text shows it,
  // in place of anything typed.
  void SetValue(double value);
  // Shows the value again in place of a text typed since it was last checked.
  void RevertText();
  // Without it only the buttons change the value.
  bool EditorEnabled() const { return editor_enabled_; }
  void SetEditorEnabled(bool enabled) { editor_enabled_ = enabled; }
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool auto_select) { auto_select_ = auto_select; }
  // The longest text the user may type (the text drawn from the value is never cut).
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length) { max_length_ = length; }

  // Whether the text is a number in a range, which then becomes the value; otherwise a beep, all
  // text selected and the focus kept here.
  bool ValidateEntry();
  bool InRange(double x) const;
  // The step of the next button click, adapted to the typed decimals and to repeated clicks.
  double GetIncrement();

  int AsByte() const;
  int AsInteger() const;
  int AsLongint() const;
  int AsShortint() const;
  int AsWord() const;
  double AsDouble() const;
  double AsReal() const;
  float AsSingle() const;

  virtual bool AcceptsKey(char key) const;
  virtual void SpinUp();
  virtual void SpinDown();

  // Whether a step of the buttons or the arrow keys is running, up to and with its Changed.
  bool Stepping() const { return stepping_; }
  TlxSpinButton* Button() const { return button_; }
  // The lowest height the edit keeps when resized: room for one line of its font.
  int MinimumHeight() const;

 signals:
  // The value changed: a typed text checked, a button step, or a value set by code.
  void Changed();
  void Entered();
  // The focus left with a valid text.
  void Exited();
  // The focus was to leave with a text that is no number in a range: it stays here, the text
  // kept.
  void Refused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  enum TAction { kNone = 0, kUp = 1, kDown = 2, kOther = 3 };

  bool IsFloat() const { return IsFloatDataType(data_type_); }
  bool TextAsNumber(double& x) const;
  // The text as the value when it is a number in a range.
  bool TakeText();
  bool CheckText(bool beep);
  // Runs a change of the value; Changed follows once when the outermost one changed it.
  template <class F>
  void Reporting(F&& change);
  void TakeFocusBack();
  double BaseIncrement(bool* from_text = nullptr) const;
  void AssignValue(double value);
  void SnapToRange();
  void Redraw();
  void StepUp();
  void StepDown();
  void RecordAction(TAction action);
  template <class T>
  T IntegerAs(TlxDataType kind) const;
  double FloatAs(TlxDataType kind) const;

  TlxSpinButton* button_;
  TlxDataType data_type_ = dtExtended;
  TlxNumericType numeric_type_ = ntGeneral;
  uint16_t digits_ = 12;
  uint16_t decimals_ = 2;
  double increment_ = 1.0;
  std::string min_max_;
  std::vector<TRange> ranges_;
  bool validate_ = true;
  double value_ = 0;
  bool editor_enabled_ = true;
  bool auto_select_ = true;
  int max_length_ = 12;
  int shown_decimals_ = 0;               // decimals of the general display
  double last_entered_ = 0;              // what the user last typed or set; snapping aims at it
  TAction actions_[2] = {kNone, kNone};  // the one before last, the last
  int reporting_ = 0;                    // nesting of Reporting
  bool stepping_ = false;

  // Set while a button step runs, in every spin edit of the program.
  static inline bool spinning_ = false;
};

}  // namespace forms
