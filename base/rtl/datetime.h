// Dates and times as the class library keeps them: a double counting days since 30-12-1899
// (serial 2 is 1-1-1900), the fraction being the time of day. Before 30-12-1899 the serial is
// negative; its whole part is still the day and its fraction, taken without sign, the time
// (-1.25 is 29-12-1899 6:00).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/rtl/format_settings.h"

namespace rtl {

using TDateTime = double;

inline constexpr int kHoursPerDay = 24;
inline constexpr int kMinsPerDay = 24 * 60;
inline constexpr int kSecsPerDay = 24 * 60 * 60;
inline constexpr double kMSecsPerDay = 24.0 * 60 * 60 * 1000;

// Calendar.
bool IsLeapYear(int year);
// Days of the month of the given year; 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);

// Years 1..9999; EncodeDate raises EConvertError "Invalid argument to date encode".
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeDate(int year, int month, int day);
// Year, month and day all 0 for a serial before 1-1-0001 (or not a number at all).
void DecodeDate(TDateTime date, int& year, int& month, int& day);

// Hour 0..23, minutes and seconds 0..59, milliseconds 0..999; EncodeTime raises EConvertError
// "Invalid argument to time encode".
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
// The time of day of the serial, rounded to the millisecond.
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime date);

// Keeps the day of `date_time` and takes the time of day of `new_time` (ReplaceTime), or the
// other way round (ReplaceDate).
void ReplaceTime(TDateTime& date_time, TDateTime new_time);
void ReplaceDate(TDateTime& date_time, TDateTime new_date);

// "Now" comes from a replaceable clock so that tests can fix it; by default the system's local
// time. SetClock(nullptr) or ResetClock() puts the system clock back.
using Clock = std::function<TDateTime()>;
void SetClock(Clock clock);
void ResetClock();
TDateTime Now();
TDateTime Date();  // today, no time
TDateTime Time();  // the time of day only
int CurrentYear();

// The class library's date and time formatting:
//   d dd         day without / with leading zero    ddd dddd  short / long day name
//   ddddd        the short date format               dddddd    the long date format
//   m mm         month (minutes right after an h)    mmm mmmm  short / long month name
//   yy yyyy      two / four digit year               h hh n nn s ss z zzz  time parts
//   t tt         short / long time format            c         short date, then the long time
//                                                              unless the time is 0:00:00
//   am/pm a/p    12-hour clock, marker as written    ampm      the settings' AM/PM texts
//   /  :         the date / time separator           '..' ".." literal text
// Letters may be in either case; any other character stands for itself. An empty format is "c".
std::string FormatDateTime(std::string_view format, TDateTime date_time);
std::string FormatDateTime(std::string_view format, TDateTime date_time, const TFormatSettings& fs);

std::string DateToStr(TDateTime date);  // short date format
std::string DateToStr(TDateTime date, const TFormatSettings& fs);
std::string TimeToStr(TDateTime time);  // long time format
std::string TimeToStr(TDateTime time, const TFormatSettings& fs);
std::string DateTimeToStr(TDateTime date_time);  // "c"
std::string DateTimeToStr(TDateTime date_time, const TFormatSettings& fs);

// Text to date: two or three numbers joined by the date separator, in the order of the short
// date format (day, month, year for d-M-yyyy); two numbers take the current year, a year of one
// or two digits is placed in the century window of the settings. Blanks are allowed around the
// parts. StrToDate raises EConvertError "'<S>' is not a valid date".
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDate(std::string_view s);
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs);

// Text to time: hours, optionally ":" minutes, optionally ":" seconds and "." milliseconds, with
// an optional AM/PM marker before or after. Raises EConvertError "'<S>' is not a valid time".
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToTime(std::string_view s);
TDateTime StrToTime(std::string_view s, const TFormatSettings& fs);

// A date, optionally followed by a time; or a time alone. Raises EConvertError
// "'<S>' is not a valid date and time".
bool TryStrToDateTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDateTime(std::string_view s);
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs);

}  // namespace rtl
