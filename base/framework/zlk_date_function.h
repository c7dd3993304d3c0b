// Date helpers of the framework, on the run-time library's date serials, and the Dutch month
// and day names.
#pragma once

#include <string_view>

#include "base/rtl/datetime.h"
#include "base/rtl/format_settings.h"

namespace zlk {

// Puts the Dutch month and day names into the name tables of FormatSettings() (or of the given
// settings). Each deliverable calls it once at start-up; calling it again does no harm.
void InstallDutchDateNames();
void InstallDutchDateNames(rtl::TFormatSettings& fs);

// N months later (earlier for negative N); the day is cut to the length of the month reached.
// The result is a date without time.
rtl::TDateTime AddMonths(int n, rtl::TDateTime datum);
// N years later; 29 February becomes 28 February first, whatever the year reached.
rtl::TDateTime AddYears(int n, rtl::TDateTime datum);
// Whole years from `van` to `tot`.
int YearsBetween(rtl::TDateTime van, rtl::TDateTime tot);
int YearsSinceDate(rtl::TDateTime datum);
// The century (19 for 1900-1999) of a year; a year below 100 is placed in the settings'
// two-digit-year window, as the date conversions place it.
int CenturyOf(int jaar);

int DayOfDate(rtl::TDateTime datum);
int MonthOfDate(rtl::TDateTime datum);
int YearOfDate(rtl::TDateTime datum);
int DayOfYear(rtl::TDateTime datum);  // 1 for 1 January
int DaysInMonthOfDate(rtl::TDateTime datum);
bool LeapYear(int jaar);
// Whether the format (the short date format when empty) writes the year with four digits.
bool HasFourDigitYear(std::string_view formaat = {});

}  // namespace zlk
