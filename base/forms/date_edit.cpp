/*
 * Takes a date as masked text and turns it into a TDateTime and back, with 0 standing for no date.
 * DateFormat derives the layout from the short date format and the year setting; ApplyMask builds
 * the input mask from it and SetDate writes text in that same layout, so the two must stay in
 * step. Leaving the control runs focusOutEvent, which calls DoExit to complete and check the text,
 * then either emits Exited or takes the focus back. The calendar, as popup or dialog, ends in
 * Pick, which goes through SetDate.
 */
#include "base/forms/date_edit.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cctype>

#include "base/forms/num_edit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/framework/zlk_date_function.h"
#include "base/framework/zlk_exception.h"
#include "base/framework/zlk_messages.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/format_settings.h"

using zlk::AddMonths;
using zlk::CenturyOf;
using zlk::EZlkError;
using zlk::HasFourDigitYear;
using zlk::kMsgInvalidDate;
using zlk::MonthOfDate;
using zlk::StrToIntSafe;
using zlk::TrimBlanks;

namespace forms {

namespace {

constexpr int kButtonWidth = 20;

// The order of day, month and year in the short date format, as "DMY", "MDY" or "YMD".
std::string DateOrder() {
  const std::string& format = rtl::FormatSettings().ShortDateFormat;
  // Each letter is paired with the place of its first occurrence, so sorting the pairs puts the
  // letters in format order: yyyy-MM-dd gives D at 8, M at 5 and Y at 0, which sorts to YMD.
  std::array<std::pair<size_t, char>, 3> found{};
  int i = 0;
  for (char letter : {'D', 'M', 'Y'}) {
    size_t pos = std::string::npos;
    for (size_t k = 0; k < format.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(format[k])) == letter) {
        pos = k;
        break;
      }
    // A format that lacks one of the three letters counts as day-month-year.
    if (pos == std::string::npos) return "DMY";
    found[i++] = {pos, letter};
  }
  std::sort(found.begin(), found.end());
  return {found[0].second, found[1].second, found[2].second};
}

QDate ToQDate(rtl::TDateTime date) {
  int y, m, d;
  rtl::DecodeDate(date, y, m, d);
  return QDate(y, m, d);
}

}  // namespace

TlxDateEdit::TlxDateEdit(QWidget* parent) : QLineEdit(parent), button_(new QToolButton(this)) {
  button_->setText("...");
  // A click on the button leaves the focus with the edit, so the exit checks do not run before the
  // calendar opens.
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setCursor(Qt::ArrowCursor);
  connect(button_, &QToolButton::clicked, this, [this] { ShowCalendar(); });
  setTextMargins(0, 0, kButtonWidth + 2, 0);
  connect(this, &QLineEdit::textChanged, this, [this] { emit Changed(); });
  ApplyMask();
}

void TlxDateEdit::SetYearDigits(TYearDigits digits) {
  // The date is read while the text still has the old layout and written back once the new mask is
  // set. A text that does not read as a date gives 0 and is emptied here.
  const rtl::TDateTime date = Date();
  year_digits_ = digits;
  ApplyMask();
  SetDate(date);
}

std::string TlxDateEdit::DateFormat() const {
  const bool four = year_digits_ == dyFour || (year_digits_ == dyDefault && HasFourDigitYear());
  std::string format;
  for (char part : DateOrder()) {
    if (!format.empty()) format += rtl::FormatSettings().DateSeparator;
    format += part == 'D' ? "dd" : part == 'M' ? "MM" : four ? "yyyy" : "yy";
  }
  return format;
}

void TlxDateEdit::ApplyMask() {
  std::string mask;
  const char separator = rtl::FormatSettings().DateSeparator;
  for (char c : DateFormat()) {
    if (c == separator) {
      // A separator that is itself a mask character needs a backslash to stand for itself.
      if (std::string_view("AaNnXx90Dd#HhBb><![]{}\\;").find(c) != std::string_view::npos)
        mask += '\\';
      mask += c;
    } else {
      mask += '9';
    }
  }
  // A 9 is an optional digit, so a partial date can be typed, and the character after the
  // semicolon shows blanks as spaces: dd-MM-yyyy gives 99-99-9999.
  setInputMask(ToQString(mask + "; "));
}

std::string TlxDateEdit::Text() const {
  try {
    // displayText keeps the blanks that text() drops, so day, month and year stay at fixed offsets
    // for CompleteDate.
    return FromQString(displayText());
  } catch (const rtl::EEncodingError&) {
    return {};  // the mask lets nothing but digits in
  }
}

void TlxDateEdit::SetText(const std::string& text) { setText(ToQString(text)); }

bool TlxDateEdit::IsEmpty() const {
  // The mask keeps its separators in an otherwise blank text, so the digits decide.
  const std::string text = Text();
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

rtl::TDateTime TlxDateEdit::Date() const {
  rtl::TDateTime date;
  if (IsEmpty() || !rtl::TryStrToDate(Text(), date)) return 0;
  return date;
}

void TlxDateEdit::SetDate(rtl::TDateTime date) {
  if (date == 0) {
    setText(QString());
    return;
  }
  SetText(rtl::FormatDateTime(DateFormat(), date));
}

void TlxDateEdit::CompleteDate() {
  // The offsets 0, 3 and 6 below fit a two-digit day and month in front of the year, hence the
  // test on the order.
  if (DateOrder() != "DMY") return;
  const std::string text = Text();
  auto part = [&text](size_t from, size_t length) {
    return from < text.size() ? TrimBlanks(text.substr(from, length)) : std::string();
  };
  const int day = StrToIntSafe(part(0, 2));
  int month = StrToIntSafe(part(3, 2));
  const std::string year_text = part(6, std::string::npos);
  // Without a day there is nothing to start from, and a text that has day, month and year is left
  // for DoExit to check.
  if (day == 0 || (month != 0 && !year_text.empty())) return;
  // The step to the next such date is a year when the month was typed and a month when it was not.
  // On 20 May 2024 a lone 15 gives 15 May, already past, so 15 June 2024; 15-03 gives 15 March
  // 2025. Today itself is kept, as it is not earlier.
  int months = 12;
  int year = rtl::CurrentYear();
  if (!year_text.empty()) {
    year = StrToIntSafe(year_text);
    // Two digits are placed in the century window, as the date conversions place them.
    if (year < 100) year += CenturyOf(year) * 100;
  }
  if (month == 0) {
    month = MonthOfDate(rtl::Date());
    months = 1;
  }
  rtl::TDateTime date = rtl::EncodeDate(year, month, day);
  if (date < rtl::Date()) date = AddMonths(months, date);
  SetText(rtl::FormatDateTime(DateFormat(), date));
}

void TlxDateEdit::DoExit() {
  // Completion comes first so that a lone day does not fail the check, and it runs with
  // CheckOnExit off too.
  CompleteDate();
  if (!check_on_exit_ || IsEmpty()) return;
  rtl::TDateTime date;
  if (!rtl::TryStrToDate(Text(), date)) throw EZlkError(kMsgInvalidDate);
  // A two-digit year typed in a four-digit mask is written out.
  SetDate(date);
}

void TlxDateEdit::Pick(rtl::TDateTime date) {
  ClosePopup();
  SetDate(date);
  // The calendar may have held the focus; with the focus back in the edit, the exit checks run
  // when the user moves on.
  setFocus(Qt::OtherFocusReason);
}

void TlxDateEdit::ShowCalendar() {
  const rtl::TDateTime current = Date();
  const QDate start = ToQDate(current != 0 ? current : rtl::Date());
  auto to_date = [](QDate d) { return rtl::EncodeDate(d.year(), d.month(), d.day()); };
  if (calendar_style_ == csDialog) {
    QDialog dialog(this);
    dialog.setWindowTitle(ToQString("Datum"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setSelectedDate(start);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(ToQString("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(ToQString("Annuleren"), QDialogButtonBox::RejectRole);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    const TBovenAan boven(dialog);
    if (dialog.exec() == QDialog::Accepted) Pick(to_date(calendar->selectedDate()));
    return;
  }
  ClosePopup();
  auto* popup = new QFrame(this, Qt::Popup);
  // Closing deletes the popup, and the QPointer popup_ then turns null by itself. Without this
  // attribute closed popups would pile up as children of the edit.
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(1, 1, 1, 1);
  auto* calendar = new QCalendarWidget(popup);
  calendar->setSelectedDate(start);
  layout->addWidget(calendar);
  // Enter emits activated, and a double click can emit both signals; a second Pick just sets the
  // same date again.
  connect(calendar, &QCalendarWidget::clicked, this,
          [this, to_date](QDate d) { Pick(to_date(d)); });
  connect(calendar, &QCalendarWidget::activated, this,
          [this, to_date](QDate d) { Pick(to_date(d)); });
  popup_ = popup;
  popup->move(mapToGlobal(rect().bottomLeft()));
  popup->show();
  calendar->setFocus();
}

void TlxDateEdit::ClosePopup() {
  if (popup_) popup_->close();
}

void TlxDateEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (tab_on_enter_) {
      // Accepted so that Enter does not also reach a parent, such as a dialog with a default
      // button.
      event->accept();
      lxedit::PostTab(this);
      return;
    }
  }
  if ((event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) ||
      event->key() == Qt::Key_F4) {
    event->accept();
    ShowCalendar();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TlxDateEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit Entered();
}

void TlxDateEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Losing the focus to another window or a popup is not leaving: the text may stay half typed.
  if (!lxedit::IsLeaving(*this, event->reason())) return;
  ClosePopup();
  try {
    DoExit();
  } catch (const std::exception& e) {
    // An exception must not pass out of a Qt event handler, so a refused date ends here, without
    // Exited.
    lxedit::RefuseLeave(this, e);
    return;
  }
  emit Exited();
}

void TlxDateEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // One pixel stays free at the top, right and bottom: at width 120 the button starts at 99 and is
  // 20 wide.
  button_->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, std::max(1, height() - 2));
}

}  // namespace forms
