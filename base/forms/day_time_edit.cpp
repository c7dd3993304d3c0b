/*
 * Puts a day of the year and a time of day on top of the numeric edit by packing their fields into
 * one decimal number. TlxNumEdit holds that number and handles the focus; the classes here supply
 * a display format derived from the format settings, the conversions to and from dates and
 * minutes, and a DoExit. Both DoExit methods check the fields in the typed digits first and then
 * call the base, which takes the value and applies its limits.
 */
#include "base/forms/day_time_edit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "base/framework/zlk_date_function.h"
#include "base/framework/zlk_exception.h"
#include "base/framework/zlk_messages.h"
#include "base/framework/zlk_string_function.h"
#include "base/framework/zlk_time_function.h"
#include "base/rtl/numbers.h"

using zlk::DayOfDate;
using zlk::DayOfYear;
using zlk::EZlkError;
using zlk::kMsgInvalidTime;
using zlk::MonthOfDate;
using zlk::TimeTextToMinutes;

namespace forms {

namespace {

// Walks a date or time format: the separator becomes a quoted literal, the first letter of each
// run adds the digit places `places` gives for it (nothing for other letters).
template <class Places>
std::string NumberFormatOf(std::string_view format, char separator, Places places) {
  std::string out;
  char previous = 0;
  for (char c : format) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == separator) {
      // Quoting makes FormatFloat print the separator as it stands instead of reading it as a
      // format character.
      out += std::string("'") + separator + "'";
      previous = 0;
      continue;
    }
    if (upper != previous) out += places(upper);
    previous = upper;
  }
  return out;
}

}  // namespace

// ---- TlxDayEdit ----

TlxDayEdit::TlxDayEdit(QWidget* parent) : TlxNumEdit(parent) {
  SetCheckOnExit(true);
  SetTabOnEnter(true);
  SetDisplayFormat(DisplayFormatFor(rtl::FormatSettings()));
}

std::string TlxDayEdit::DisplayFormatFor(const rtl::TFormatSettings& fs) {
  std::string upper;
  for (char c : fs.ShortDateFormat)
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t y = upper.find('Y');
  const size_t p = y == std::string::npos ? 0 : y + 1;  // 1-based, 0 for none
  // Cuts off the year and the separator before it: in d-M-yyyy the year starts at place 5, so the
  // first 3 characters, d-M, remain.
  const std::string_view part = p > 2 ? std::string_view(fs.ShortDateFormat).substr(0, p - 2)
                                      : std::string_view(fs.ShortDateFormat);
  return NumberFormatOf(part, fs.DateSeparator, [](char c) -> std::string {
    if (c == 'D') return "0";
    if (c == 'M') return "00";
    return "";
  });
}

rtl::TDateTime TlxDayEdit::GetDate() {
  // 1503 splits into day 15 and month 3, so 15 March 2001.
  const auto v = static_cast<int>(rtl::Round(Value()));
  return rtl::EncodeDate(kYear, v % 100, v / 100);
}

int TlxDayEdit::GetDayNumber() { return DayOfYear(GetDate()); }

void TlxDayEdit::SetDate(rtl::TDateTime datum) {
  SetValue(DayOfDate(datum) * 100 + MonthOfDate(datum));
}

void TlxDayEdit::SetDayNumber(int n) {
  // The day is counted on from 31 December 2000: 60 gives 1 March 2001, 366 becomes 1 and 0
  // becomes 365.
  int day = n % 365;
  if (day == 0) day = 365;
  SetDate(rtl::EncodeDate(kYear - 1, 12, 31) + day);
}

void TlxDayEdit::DoExit() {
  const std::string text = lxedit::EditText(*this);
  if (!text.empty()) {
    const int v = rtl::StrToInt(text);
    const int month = v % 100;
    // The month is checked before the day because DaysInAMonth needs a real month. 2902 fails, as
    // February 2001 has 28 days.
    if (month < 1 || month > 12) throw EZlkError("Ongeldige maand ingegeven");
    const int day = v / 100;
    if (day < 1 || day > rtl::DaysInAMonth(kYear, month))
      throw EZlkError("Ongeldige dag ingegeven");
  }
  TlxNumEdit::DoExit();
}

// ---- TlxTimeEdit ----

TlxTimeEdit::TlxTimeEdit(QWidget* parent) : TlxNumEdit(parent) {
  SetCheckOnExit(true);
  SetTabOnEnter(true);
  SetTimeStyle(tsShort);
}

std::string TlxTimeEdit::DisplayFormatFor(TzlkTimeStyle style, const rtl::TFormatSettings& fs) {
  const std::string& format = style == tsShort ? fs.ShortTimeFormat : fs.LongTimeFormat;
  return NumberFormatOf(format, fs.TimeSeparator, [](char c) -> std::string {
    if (c == 'H') return "0";
    if (c == 'M' || c == 'N' || c == 'S') return "00";
    return "";
  });
}

void TlxTimeEdit::SetTimeStyle(TzlkTimeStyle style) {
  // The number held is not converted; just the way it is shown and read changes.
  time_style_ = style;
  SetDisplayFormat(DisplayFormatFor(style, rtl::FormatSettings()));
}

int TlxTimeEdit::GetMinutes() {
  const double value = Value();
  // Outside the edit form the text carries separators and is read as a time text.
  if (!InEditForm()) return TimeTextToMinutes(lxedit::EditText(*this));
  // The edit form has no separators to read by: split the value as HHMMSS or HHMM. Kept within
  // the integer range so that a run of digits pasted in cannot overflow.
  const auto v = static_cast<long long>(std::clamp(std::trunc(value), -2147483647.0, 2147483647.0));
  // The long style drops its seconds: 143059 becomes 1430, which is 14 x 60 + 30 = 870 minutes.
  const long long hhmm = time_style_ == tsLong ? v / 100 : v;
  return static_cast<int>(hhmm / 100 * 60 + hhmm % 100);
}

// 870 gives 14 x 100 + 30 = 1430.
void TlxTimeEdit::SetMinutes(int n) { SetValue((n / 60) * 100 + n % 60); }

void TlxTimeEdit::DoExit() {
  const std::string text = lxedit::EditText(*this);
  if (!text.empty()) {
    const int v = rtl::StrToInt(text);
    // The last two digits are minutes or seconds, depending on the style. In the long style the
    // last four are minutes and seconds, so 146000 fails on 6000.
    if (v % 100 >= 60 || (time_style_ == tsLong && v % 10000 > 5999))
      throw EZlkError(kMsgInvalidTime);
  }
  TlxNumEdit::DoExit();
}

}  // namespace forms
