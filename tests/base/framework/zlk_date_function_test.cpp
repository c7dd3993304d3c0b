/*
 * Checks the Dutch date names, the adding of months and years, whole years between dates, the
 * century chosen for a year and the parts of a date. A date is a day count with the time of day as
 * its fraction, so adding 0.5 means noon. Where a result depends on today, the test first fixes
 * the shared runtime clock with a guard object, which lets go of it at the end of the scope.
 */
#include <gtest/gtest.h>

#include "base/framework/zlk_date_function.h"
#include "base/rtl/errors.h"

namespace zlk {
namespace {

using rtl::EncodeDate;

// Fixes the clock for one scope and frees it even when the test leaves early. It remembers no
// earlier clock, so use guards one after the other and do not nest them.
class ClockGuard {
 public:
  explicit ClockGuard(rtl::TDateTime now) {
    // The lambda copies now, because the clock function outlives the constructor's parameter.
    rtl::SetClock([now] { return now; });
  }
  ~ClockGuard() { rtl::ResetClock(); }
};

TEST(DateFunctionTest, DutchNamesAfterStartUp) {
  InstallDutchDateNames();
  InstallDutchDateNames();  // a second call changes nothing
  const rtl::TFormatSettings& fs = rtl::FormatSettings();
  EXPECT_EQ(fs.ShortMonthNames[2], "Mrt");
  EXPECT_EQ(fs.LongDayNames[0], "Zondag");
  const std::array<std::string, 12> short_months{"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun",
                                                 "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
  EXPECT_EQ(fs.ShortMonthNames, short_months);
  EXPECT_EQ(fs.LongMonthNames[7], "Augustus");
  EXPECT_EQ(fs.ShortDayNames[6], "Za");
  EXPECT_EQ(rtl::FormatDateTime("dddd d mmmm yyyy (ddd, mmm)", EncodeDate(2024, 3, 3)),
            "Zondag 3 Maart 2024 (Zo, Mrt)");
}

TEST(DateFunctionTest, AddMonthsAndYears) {
  struct Case {
    const char* what;
    rtl::TDateTime result, expected;
  };
  // A day that the target month lacks becomes that month's last day: 25 months back from 31-3-2008
  // is February 2006, so the 28th. Adding years turns 29 February into the 28th even when the
  // target year, 2012, is a leap year.
  const Case cases[] = {
      {"+1 from 31-1 leap", AddMonths(1, EncodeDate(2008, 1, 31)), EncodeDate(2008, 2, 29)},
      {"+1 from 31-1", AddMonths(1, EncodeDate(2009, 1, 31)), EncodeDate(2009, 2, 28)},
      {"-1 into last year", AddMonths(-1, EncodeDate(2009, 1, 15)), EncodeDate(2008, 12, 15)},
      {"+14", AddMonths(14, EncodeDate(2008, 11, 30)), EncodeDate(2010, 1, 30)},
      {"-25", AddMonths(-25, EncodeDate(2008, 3, 31)), EncodeDate(2006, 2, 28)},
      {"0 drops the time", AddMonths(0, EncodeDate(2008, 3, 31) + 0.5), EncodeDate(2008, 3, 31)},
      {"+1 year from 29-2", AddYears(1, EncodeDate(2008, 2, 29)), EncodeDate(2009, 2, 28)},
      {"+4 years from 29-2", AddYears(4, EncodeDate(2008, 2, 29)), EncodeDate(2012, 2, 28)},
      {"-3 years", AddYears(-3, EncodeDate(2008, 7, 1)), EncodeDate(2005, 7, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_THROW(AddYears(9000, EncodeDate(2008, 7, 1)), rtl::EConvertError);
}

TEST(DateFunctionTest, YearsBetween) {
  EXPECT_EQ(YearsBetween(EncodeDate(2000, 5, 10), EncodeDate(2010, 5, 10)), 10);
  EXPECT_EQ(YearsBetween(EncodeDate(2000, 5, 10), EncodeDate(2010, 5, 9)), 9);
  EXPECT_EQ(YearsBetween(EncodeDate(2000, 5, 10), EncodeDate(2010, 4, 30)), 9);
  // The year numbers differ by 0, and 1 January comes before 10 May, so one is taken off.
  EXPECT_EQ(YearsBetween(EncodeDate(2000, 5, 10), EncodeDate(2000, 1, 1)), -1);
  ClockGuard clock(EncodeDate(2025, 6, 1) + 0.5);
  EXPECT_EQ(YearsSinceDate(EncodeDate(1980, 6, 1)), 45);
  EXPECT_EQ(YearsSinceDate(EncodeDate(1980, 6, 2)), 44);
}

TEST(DateFunctionTest, CenturyOfFollowsTheTwoDigitYearWindow) {
  struct Case {
    int this_year, year, century;
  };
  // The window starts 50 years before this year. In 2025 that is 1975, so 75 means 1975 and 74
  // means 2074; in 2060 it is 2010, so 9 means 2109. Years from 100 on are simply divided by 100.
  const Case cases[] = {
      {2025, 2008, 20},
      {2025, 1999, 19},
      {2025, 100, 1},
      {2025, 74, 20},
      {2025, 75, 19},
      {2025, 0, 20},
      {2050, 0, 20},
      {2050, 99, 20},
      {2049, 99, 19},
      // Past the middle of the century the window reaches into the next one.
      {2060, 30, 20},
      {2060, 9, 21},
      {2060, 10, 20},
  };
  for (const Case& c : cases) {
    ClockGuard clock(EncodeDate(c.this_year, 7, 1));
    EXPECT_EQ(CenturyOf(c.year), c.century) << c.this_year << " " << c.year;
    // The same century as the date conversion gives the two-digit year.
    if (c.year < 100) {
      const std::string text =
          "1-1-" + std::string(c.year < 10 ? "0" : "") + std::to_string(c.year);
      EXPECT_EQ(YearOfDate(rtl::StrToDate(text)) / 100, c.century) << text;
    }
  }
}

TEST(DateFunctionTest, PartsOfADate) {
  const rtl::TDateTime leap = EncodeDate(2008, 3, 1) + 0.75;
  EXPECT_EQ(DayOfDate(leap), 1);
  EXPECT_EQ(MonthOfDate(leap), 3);
  EXPECT_EQ(YearOfDate(leap), 2008);
  // 31 + 29 + 1 days; the time of day does not shift the count.
  EXPECT_EQ(DayOfYear(leap), 61);
  EXPECT_EQ(DayOfYear(EncodeDate(2009, 3, 1)), 60);
  EXPECT_EQ(DayOfYear(EncodeDate(2009, 1, 1)), 1);
  EXPECT_EQ(DayOfYear(EncodeDate(2008, 12, 31)), 366);
  EXPECT_EQ(DaysInMonthOfDate(EncodeDate(2008, 2, 10)), 29);
  EXPECT_EQ(DaysInMonthOfDate(EncodeDate(1900, 2, 10)), 28);
  EXPECT_EQ(DaysInMonthOfDate(EncodeDate(2009, 4, 10)), 30);
  EXPECT_TRUE(LeapYear(2000));
  EXPECT_FALSE(LeapYear(2100));
}

TEST(DateFunctionTest, HasFourDigitYear) {
  EXPECT_TRUE(HasFourDigitYear());  // d-M-yyyy
  EXPECT_TRUE(HasFourDigitYear("dd/MM/YYYY"));
  EXPECT_TRUE(HasFourDigitYear("yYyY-mm"));
  EXPECT_FALSE(HasFourDigitYear("dd-mm-yy"));
  // Four letters y are not enough, they must stand next to each other.
  EXPECT_FALSE(HasFourDigitYear("yy-yy"));
}

}  // namespace
}  // namespace zlk
