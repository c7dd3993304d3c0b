// The date edit: a date typed in a fixed day-month-year mask, or picked from a calendar. Partial
// dates are completed on leaving (a day alone: the next such day; day and month: the next such
// date) and the date is checked.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <string>

#include "base/rtl/datetime.h"

class QToolButton;

namespace forms {

enum TCalendarStyle { csPopup, csDialog };
// Years in the text: as the short date format writes them, or four or two digits.
enum TYearDigits { dyDefault, dyFour, dyTwo };

class TlxDateEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TlxDateEdit(QWidget* parent = nullptr);

  // 0 (no date) for an empty text or one that is no date.
  rtl::TDateTime Date() const;
  // 0 empties the text.
  void SetDate(rtl::TDateTime date);
  // The text with its mask blanks ("15-  -    " while a day alone is typed).
  std::string Text() const;
  void SetText(const std::string& text);
  bool IsEmpty() const;

  bool TabOnEnter() const { return tab_on_enter_; }
  void SetTabOnEnter(bool on) { tab_on_enter_ = on; }
  bool CheckOnExit() const { return check_on_exit_; }
  void SetCheckOnExit(bool on) { check_on_exit_ = on; }
  TCalendarStyle CalendarStyle() const { return calendar_style_; }
  void SetCalendarStyle(TCalendarStyle style) { calendar_style_ = style; }
  TYearDigits YearDigits() const { return year_digits_; }
  void SetYearDigits(TYearDigits digits);
  // The date format of the text, in the order of the short date format with two-digit days and
  // months: "dd-MM-yyyy".
  std::string DateFormat() const;

  // Completes a day, or a day and month, to the next such date from today. Only for a short date
  // format in day-month-year order. Raises rtl::EConvertError for a date that does not exist.
  void CompleteDate();
  // What leaving runs: completion, then (with CheckOnExit) the date check, which raises EZlkError.
  virtual void DoExit();

  // Opens the calendar: a popup under the edit, or a dialog.
  void ShowCalendar();
  // The open popup calendar, null when none is open.
  QWidget* PopupCalendar() const { return popup_; }
  QToolButton* Button() const { return button_; }

 signals:
  void Changed();
  void Entered();
  void Exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyMask();
  void ClosePopup();
  void Pick(rtl::TDateTime date);

  QToolButton* button_;
  QPointer<QWidget> popup_;
  bool tab_on_enter_ = true;
  bool check_on_exit_ = true;
  TCalendarStyle calendar_style_ = csPopup;
  TYearDigits year_digits_ = dyDefault;
};

}  // namespace forms
