// The numeric edit under the day and time edits, and what the date, day and time edits share:
// Enter moving on to the next control, and a check on leaving that holds the focus on failure.
#pragma once

#include <QLineEdit>
#include <exception>
#include <functional>
#include <string>

namespace lxedit {

// The text as Windows-1252; a character that has no place there becomes '?'.
std::string EditText(const QLineEdit& edit);
// Whether losing the focus means the user leaves the control: not when another window or a popup
// takes the focus, nor when the control is hidden.
bool IsLeaving(const QWidget& widget, Qt::FocusReason reason);
// Enter moves on as Tab does: a Tab key is posted to the control.
void PostTab(QWidget* widget);
// Runs `action` once the mouse buttons held now are all released and that release has been
// handled (a click on a button has done its work), or at once, from the event loop, when none is
// held. A control that takes the focus back after a press elsewhere must wait so: a button that
// loses the focus while it is held drops its click. Nothing runs once `context` is gone.
void AfterMouseRelease(QObject* context, std::function<void()> action);
// The control refuses to be left: all text selected, the focus taken back (once the focus change
// under way is done) and the error shown as the application shows any error.
void RefuseLeave(QLineEdit* edit, const std::exception& error);

}  // namespace lxedit

namespace forms {

class TlxNumEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TlxNumEdit(QWidget* parent = nullptr);

  // While the text is being edited the value is read from it first; a text that is no number
  // gives 0.
  double Value();
  void SetValue(double value);
  // Both 0 (as at creation): no limits.
  double MinValue() const { return min_value_; }
  void SetMinValue(double value) { min_value_ = value; }
  double MaxValue() const { return max_value_; }
  void SetMaxValue(double value) { max_value_ = value; }
  // A FormatFloat format for the text while the control is not being edited.
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string format);
  bool CheckOnExit() const { return check_on_exit_; }
  void SetCheckOnExit(bool on) { check_on_exit_ = on; }
  bool BeepOnError() const { return beep_on_error_; }
  void SetBeepOnError(bool on) { beep_on_error_ = on; }
  bool FormatOnEditing() const { return format_on_editing_; }
  void SetFormatOnEditing(bool on);
  bool ZeroEmpty() const { return zero_empty_; }
  void SetZeroEmpty(bool on);
  bool TabOnEnter() const { return tab_on_enter_; }
  void SetTabOnEnter(bool on) { tab_on_enter_ = on; }

  // The checks on leaving; an exception keeps the focus in the control. This one takes the typed
  // value and, with CheckOnExit, holds it to MinValue..MaxValue.
  virtual void DoExit();

 signals:
  void Changed();
  void Entered();
  void Exited();

 protected:
  // The text is the bare value, as typed, not the display format.
  bool InEditForm() const { return editing_ && !format_on_editing_; }
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Reformat();

  double value_ = 0;
  double min_value_ = 0;
  double max_value_ = 0;
  std::string display_format_;
  bool check_on_exit_ = false;
  bool beep_on_error_ = true;
  bool format_on_editing_ = false;
  bool zero_empty_ = true;
  bool tab_on_enter_ = false;
  bool editing_ = false;  // the text is in its edit form, from entering until a good exit
};

}  // namespace forms
