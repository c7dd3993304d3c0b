// Number and date format settings of one deliverable (each links its own copy of the base
// library, so each has its own settings), with the fixed Dutch defaults that stand in for the
// operating system's regional settings.
#pragma once

#include <array>
#include <string>

namespace rtl {

struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '-';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "d-M-yyyy";
  std::string LongDateFormat = "d MMMM yyyy";
  std::string ShortTimeFormat = "H:mm";
  std::string LongTimeFormat = "H:mm:ss";
  std::string TimeAMString;  // 24-hour clock: no AM/PM markers
  std::string TimePMString;
  int TwoDigitYearCenturyWindow = 50;
  // Name tables, index 0 = January / Sunday. The run-time library's own (English) names until
  // the framework's start-up puts the Dutch ones in.
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
};

// The settings of this deliverable; conversions without an explicit settings argument use them.
TFormatSettings& FormatSettings();

}  // namespace rtl
