/*
 * Does calendar arithmetic by splitting a date serial into year, month and day, changing those and
 * encoding them again, which drops any time of day. The two-digit-year window and the default
 * format live in the run-time library's shared FormatSettings(), so CenturyOf and HasFourDigitYear
 * can answer differently after those settings change.
 */
#include "base/framework/zlk_date_function.h"

#include <string>

namespace zlk {

namespace {

struct Ymd {
  int y = 0, m = 0, d = 0;
};

Ymd Decode(rtl::TDateTime datum) {
  Ymd r;
  rtl::DecodeDate(datum, r.y, r.m, r.d);
  return r;
}

}  // namespace

void InstallDutchDateNames() { InstallDutchDateNames(rtl::FormatSettings()); }

void InstallDutchDateNames(rtl::TFormatSettings& fs) {
  fs.LongMonthNames = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                       "Juli",    "Augustus", "September", "Oktober", "November", "December"};
  for (size_t i = 0; i < fs.LongMonthNames.size(); ++i)
    fs.ShortMonthNames[i] = fs.LongMonthNames[i].substr(0, 3);
  // Cutting gives "Maa", while the Dutch short form of March is "Mrt", so this must follow the
  // loop.
  fs.ShortMonthNames[2] = "Mrt";
  fs.ShortDayNames = {"Zo", "Ma", "Di", "Wo", "Do", "Vr", "Za"};
  fs.LongDayNames = {"Zondag",    "Maandag", "Dinsdag", "Woensdag",
                     "Donderdag", "Vrijdag", "Zaterdag"};
}

rtl::TDateTime AddMonths(int n, rtl::TDateTime datum) {
  const Ymd d = Decode(datum);
  // Months are counted from zero in one number: January 2024 minus 1 is 2024 * 12 + 0 - 1 = 24287,
  // which divides into year 2023 and month 11, December.
  const long long months = static_cast<long long>(d.y) * 12 + (d.m - 1) + n;
  // Floor division, so that going back past January lands in the year before.
  long long year = months / 12;
  long long month = months % 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  const int y = static_cast<int>(year);
  const int m = static_cast<int>(month) + 1;
  const int days = rtl::DaysInAMonth(y, m);
  return rtl::EncodeDate(y, m, d.d > days ? days : d.d);
}

rtl::TDateTime AddYears(int n, rtl::TDateTime datum) {
  const Ymd d = Decode(datum);
  const int day = d.m == 2 && d.d == 29 ? 28 : d.d;
  return rtl::EncodeDate(d.y + n, d.m, day);
}

int YearsBetween(rtl::TDateTime van, rtl::TDateTime tot) {
  const Ymd a = Decode(van);
  const Ymd b = Decode(tot);
  int years = b.y - a.y;
  // The last year counts only once its month and day are reached: 15 March 2000 to 14 March 2020
  // is 19.
  if (b.m < a.m || (b.m == a.m && b.d < a.d)) --years;
  return years;
}

int YearsSinceDate(rtl::TDateTime datum) { return YearsBetween(datum, rtl::Date()); }

int CenturyOf(int jaar) {
  if (jaar >= 100) return jaar / 100;
  // The hundred years that start `window` years before this year, as StrToDate places a
  // two-digit year.
  const int window = rtl::FormatSettings().TwoDigitYearCenturyWindow;
  const int century_base = rtl::CurrentYear() - window;
  // With current year 2024 and window 50 the base is 1974: year 30 starts as 1930, lies below it
  // and becomes 2030, giving 20, while 80 stays 1980 and gives 19.
  int year = century_base / 100 * 100 + jaar;
  if (window > 0 && year < century_base) year += 100;
  return year / 100;
}

int DayOfDate(rtl::TDateTime datum) { return Decode(datum).d; }
int MonthOfDate(rtl::TDateTime datum) { return Decode(datum).m; }
int YearOfDate(rtl::TDateTime datum) { return Decode(datum).y; }

int DayOfYear(rtl::TDateTime datum) {
  const Ymd d = Decode(datum);
  int day = d.d;
  for (int m = 1; m < d.m; ++m) day += rtl::DaysInAMonth(d.y, m);
  return day;
}

int DaysInMonthOfDate(rtl::TDateTime datum) {
  const Ymd d = Decode(datum);
  return rtl::DaysInAMonth(d.y, d.m);
}

bool LeapYear(int jaar) { return rtl::IsLeapYear(jaar); }

bool HasFourDigitYear(std::string_view formaat) {
  const std::string_view format = formaat.empty() ? rtl::FormatSettings().ShortDateFormat : formaat;
  int run = 0;
  for (char c : format) {
    // Only unbroken runs count: "yy-yy" starts again at the hyphen and does not reach 4.
    run = (c == 'y' || c == 'Y') ? run + 1 : 0;
    if (run == 4) return true;
  }
  return false;
}

}  // namespace zlk
