/*
 * Checks date and time functions over TDateTime, a number whose whole part counts days from 30
 * December 1899 and whose fraction is the time of day. Encoding is pinned to fixed serials first;
 * later tests build their expected values with EncodeDate and EncodeTime and so rest on that
 * table. Parsing that fills in a year or century reads the clock, which ClockGuard fixes for the
 * length of a scope. Formatting and parsing take a TFormatSettings or fall back on the global one,
 * and the last test joins the two in a round trip.
 */
#include "base/rtl/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/rtl/errors.h"

namespace rtl {
namespace {

// Puts the system clock back however a test ends.
class ClockGuard {
 public:
  explicit ClockGuard(TDateTime now) {
    // The lambda keeps its own copy of now, so the clock stands still until it is reset.
    SetClock([now] { return now; });
  }
  // Returns to the system clock, not to a clock set earlier, so guards must not be nested.
  ~ClockGuard() { ResetClock(); }
};

TEST(DateTimeTest, EncodeDateGivesTheClassLibrarySerial) {
  struct Case {
    int y, m, d;
    double serial;
  };
  // 1 March 1900 is 61: 1 January is 2, January adds 31 and February 28, as 1900 has no leap day.
  // The last two rows are the ends of the accepted range, years 1 and 9999.
  const Case cases[] = {
      {1899, 12, 30, 0},  {1899, 12, 31, 1},       {1900, 1, 1, 2},     {1900, 3, 1, 61},
      {1899, 12, 29, -1}, {1800, 1, 1, -36522},    {2000, 1, 1, 36526}, {2024, 2, 29, 45351},
      {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
    int y = 0, m = 0, d = 0;
    // Decodes the expected serial, not the result of EncodeDate, so matching errors in both
    // directions cannot cancel out.
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
  }
}

// The start, -700000 + 6407 = -693593, is 1 January of year 1. A step of 37 days keeps shifting
// the day and month that are sampled.
TEST(DateTimeTest, EveryDayRoundTrips) {
  // Walks across centuries and leap days in both directions from the serial's day 0.
  for (int serial = -700000 + 6407; serial <= 2958465; serial += 37) {
    int y = 0, m = 0, d = 0;
    DecodeDate(serial, y, m, d);
    // ASSERT stops at the first wrong serial; EXPECT could report tens of thousands.
    ASSERT_EQ(EncodeDate(y, m, d), serial) << serial;
  }
}

TEST(DateTimeTest, InvalidDatesAndTimesAreRefused) {
  struct Case {
    int y, m, d;
  };
  const Case bad_dates[] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                            {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const Case& c : bad_dates) {
    // 123 is a marker: a refused date must leave the caller's variable as it was.
    TDateTime date = 123;
    EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, date));
    EXPECT_EQ(date, 123);
    EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
  }
  TDateTime time = 0;
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, time));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, time));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, time));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, time));
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  // Starting at -1 makes the sum -3 if DecodeDate writes nothing, so 0 shows that NaN really gave
  // zeros.
  int y = -1, m = -1, d = -1;
  DecodeDate(std::nan(""), y, m, d);
  EXPECT_EQ(y + m + d, 0);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2100, 2), 28);
  EXPECT_EQ(DaysInAMonth(2023, 12), 31);
  EXPECT_EQ(DaysInAMonth(2023, 11), 30);
  // An impossible month gives 0 days and no exception.
  EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

TEST(DateTimeTest, TimeOfDay) {
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  struct Case {
    double value;
    int h, n, s, ms;
  };
  const Case cases[] = {
      {EncodeTime(23, 59, 59, 999), 23, 59, 59, 999},
      {EncodeTime(7, 5, 3, 20), 7, 5, 3, 20},
      {36526 + EncodeTime(13, 45, 0, 0), 13, 45, 0, 0},
      {-1.25, 6, 0, 0, 0},          // before 1899 the fraction is taken without sign
      {0.99999999999, 0, 0, 0, 0},  // rounded to the millisecond: the next midnight
  };
  for (const Case& c : cases) {
    // Starts at -1 because several rows expect 0, which an untouched variable must not pass for.
    int h = -1, n = -1, s = -1, ms = -1;
    DecodeTime(c.value, h, n, s, ms);
    EXPECT_EQ(h, c.h) << c.value;
    EXPECT_EQ(n, c.n) << c.value;
    EXPECT_EQ(s, c.s) << c.value;
    EXPECT_EQ(ms, c.ms) << c.value;
  }
  int y = 0, m = 0, d = 0;
  // The day is cut toward zero: -1.25 belongs to day -1, the 29th. Rounding down would give -2,
  // the 28th.
  DecodeDate(-1.25, y, m, d);
  EXPECT_EQ(d, 29);
  // Less than a microsecond before midnight, the date must round up just as the time does.
  // Otherwise the two halves would say 00:00 on the 30th, a day too early.
  DecodeDate(0.99999999999, y, m, d);
  EXPECT_EQ(d, 31);
}

TEST(DateTimeTest, DayOfWeekStartsOnSunday) {
  EXPECT_EQ(DayOfWeek(EncodeDate(1900, 1, 1)), 2);  // a Monday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3) + 0.75), 1);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 9)), 7);
  // Serial -1 guards the negative side, where a plain C++ remainder would be negative and fall
  // outside 1 to 7.
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 29)), 6);  // a Friday, before serial 0
}

TEST(DateTimeTest, ReplaceTimeAndDate) {
  TDateTime value = EncodeDate(2020, 5, 1) + 0.25;
  // Only the fraction of the new time counts: 7.5 sets noon and leaves the date alone. ReplaceDate
  // below likewise drops the 0.9 and keeps noon.
  ReplaceTime(value, 7.5);
  EXPECT_DOUBLE_EQ(value, EncodeDate(2020, 5, 1) + 0.5);
  ReplaceDate(value, EncodeDate(1999, 1, 2) + 0.9);
  EXPECT_DOUBLE_EQ(value, EncodeDate(1999, 1, 2) + 0.5);
  value = -3;
  // Before day 0 the time is subtracted: 06:00 on day -3 is -3.25, whereas -2.75 would be 18:00 on
  // day -2.
  ReplaceTime(value, 0.25);
  EXPECT_DOUBLE_EQ(value, -3.25);
}

TEST(DateTimeTest, InjectedClock) {
  const TDateTime fixed = EncodeDate(2031, 7, 14) + EncodeTime(9, 30, 0, 0);
  {
    // The inner block ends the guard before the checks on the system clock.
    ClockGuard guard(fixed);
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2031, 7, 14));
    // Needs a tolerance: a fraction taken from a five-digit day number keeps fewer bits than a
    // time encoded by itself.
    EXPECT_NEAR(Time(), EncodeTime(9, 30, 0, 0), 1e-9);
    EXPECT_EQ(CurrentYear(), 2031);
  }
  // The system clock again: some day after this code was written.
  EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
  EXPECT_LT(Now(), EncodeDate(2200, 1, 1));
}

TEST(DateTimeTest, FormatDateTime) {
  TFormatSettings fs;  // Dutch defaults with the library's own English names
  // Month 3 and minute 7 differ, so each m shows which one was taken: "mm" gives 03, "hh:mm" gives
  // 14:07.
  const TDateTime value = EncodeDate(2008, 3, 5) + EncodeTime(14, 7, 9, 45);
  // Five past midnight, because the 12-hour clock must write hour 0 as 12.
  const TDateTime morning = EncodeDate(2008, 3, 5) + EncodeTime(0, 5, 0, 0);
  const TDateTime midnight = EncodeDate(2008, 3, 5);
  struct Case {
    const char* format;
    TDateTime value;
    const char* expected;
  };
  // An empty format acts as "c", and "c" leaves out the time at exactly midnight. Unterminated
  // quotes run to the end of the format. The am/pm marker takes its case from the format and turns
  // the hour to 12-hour form, even for "ampm" with empty texts: 14 becomes 02.
  const Case cases[] = {
      {"dd-mm-yyyy", value, "05-03-2008"},
      {"dd-mm-yyyy hh:nn:ss", value, "05-03-2008 14:07:09"},
      {"hh:nn:ss", value, "14:07:09"},
      {"dd-mm-yy", value, "05-03-08"},
      {"dd-mm", value, "05-03"},
      {"hh:nn", value, "14:07"},
      {"ddmm", value, "0503"},
      {"dd", value, "05"},
      {"yyyy", value, "2008"},
      {"yyy", value, "2008"},
      {"dd/MM/yyyy", value, "05-03-2008"},  // '/' is the date separator of the settings
      {"d-m-y", value, "5-3-08"},
      {"h:m:s", value, "14:7:9"},  // m right after h is the minute
      {"hh:mm", value, "14:07"},
      {"H:mm:ss", value, "14:07:09"},
      {"mm", value, "03"},  // without an h before it: the month
      {"z zzz", value, "45 045"},
      {"ddddd", value, "5-3-2008"},
      {"dddddd", value, "5 March 2008"},
      {"t", value, "14:07"},
      {"tt", value, "14:07:09"},
      {"c", value, "5-3-2008 14:07:09"},
      {"c", midnight, "5-3-2008"},
      {"", value, "5-3-2008 14:07:09"},
      {"ddd dddd mmm mmmm", value, "Wed Wednesday Mar March"},
      {"aaa aaaa", value, "Wed Wednesday"},
      {"'dd' \"mm\" dd", value, "dd mm 05"},
      {"yyyy'-unterminated", value, "2008-unterminated"},
      {"h:nn am/pm", value, "2:07 pm"},
      {"h:nn AM/PM", morning, "12:05 AM"},
      {"h a/p", value, "2 p"},
      {"hh:nn ampm", value, "02:07 "},    // the settings have no AM/PM texts
      {"hh 'am/pm'", value, "14 am/pm"},  // quoted: no 12-hour clock
      {"dd-mm-yyyy", -1.25, "29-12-1899"},
      {"yyyy-mm-dd hh:nn", 2, "1900-01-01 00:00"},
      {"[x]", value, "[x]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateTime(c.format, c.value, fs), c.expected) << c.format;
  }
}

TEST(DateTimeTest, FormatUsesTheSettings) {
  TFormatSettings fs;
  fs.DateSeparator = '/';
  fs.TimeSeparator = '.';
  fs.ShortDateFormat = "dd/MM/yyyy";
  fs.LongTimeFormat = "hh:nn:ss";
  fs.TimeAMString = "vm";
  fs.TimePMString = "nm";
  // The name arrays count from 0, so 2 is March and 0 is Sunday, while DayOfWeek counts Sunday as
  // 1.
  fs.ShortMonthNames[2] = "Mrt";
  fs.LongDayNames[0] = "Zondag";
  const TDateTime sunday = EncodeDate(2024, 3, 3) + EncodeTime(15, 0, 0, 0);
  EXPECT_EQ(FormatDateTime("c", sunday, fs), "03/03/2024 15.00.00");
  EXPECT_EQ(FormatDateTime("dddd d mmm", sunday, fs), "Zondag 3 Mrt");
  EXPECT_EQ(FormatDateTime("h ampm", sunday, fs), "3 nm");
  EXPECT_EQ(DateToStr(sunday, fs), "03/03/2024");
  EXPECT_EQ(TimeToStr(sunday, fs), "15.00.00");
  // A format that names itself stops instead of looping.
  fs.ShortDateFormat = "ddddd|";
  // The inner ddddd adds nothing, but the text after it is still written.
  EXPECT_EQ(FormatDateTime("ddddd", sunday, fs), "|");
}

// These calls read the global settings, so a test that changes those must put them back.
TEST(DateTimeTest, ToStrWithTheGlobalSettings) {
  const TDateTime value = EncodeDate(2010, 11, 9) + EncodeTime(8, 3, 0, 0);
  EXPECT_EQ(DateToStr(value), "9-11-2010");
  EXPECT_EQ(TimeToStr(value), "8:03:00");
  EXPECT_EQ(DateTimeToStr(value), "9-11-2010 8:03:00");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2010, 11, 9)), "9-11-2010");
}

TEST(DateTimeTest, StrToDate) {
  // 2025 supplies the year missing from "15-3" and places the two-digit years. The window starts
  // 50 years back, at 1975, so 75 is 1975 and 74 becomes 2074.
  ClockGuard guard(EncodeDate(2025, 6, 1));
  TFormatSettings fs;
  struct Case {
    const char* text;
    int y, m, d;
  };
  const Case cases[] = {
      {"15-3-2008", 2008, 3, 15},  {"01-02-2003", 2003, 2, 1}, {" 1 - 2 - 2003 ", 2003, 2, 1},
      {"15-3", 2025, 3, 15},       {"15-3-08", 2008, 3, 15},   {"15-3-74", 2074, 3, 15},
      {"15-3-75", 1975, 3, 15},    {"15-3-99", 1999, 3, 15},   {"29-2-2024", 2024, 2, 29},
      {"15-3-2008-", 2008, 3, 15}, {"1-1-1800", 1800, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDateTime value = 0;
    ASSERT_TRUE(TryStrToDate(c.text, value, fs));
    EXPECT_EQ(value, EncodeDate(c.y, c.m, c.d));
    EXPECT_EQ(StrToDate(c.text, fs), value);
  }
  // A closing separator is accepted after a full date but not after "15-3-", and a time after the
  // date is refused too.
  const char* bad[] = {"",          "15",          "15-",       "15-3-",
                       "15/3/2008", "32-1-2008",   "29-2-2023", "15-13-2008",
                       "1-1-20081", "15-3-2008 x", "a-1-2008",  "15-3-2008 12:00"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    TDateTime value = 42;
    EXPECT_FALSE(TryStrToDate(text, value, fs));
    EXPECT_EQ(value, 42);
  }
  try {
    StrToDate("31-2-2008", fs);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'31-2-2008' is not a valid date");
  }
}

TEST(DateTimeTest, StrToDateFollowsTheShortDateFormat) {
  ClockGuard guard(EncodeDate(2060, 1, 1));
  TFormatSettings fs;
  // The order of the letters in ShortDateFormat decides the order of the fields; a date without a
  // year keeps the remaining order, so "3/15" is month, then day.
  fs.ShortDateFormat = "yyyy/MM/dd";
  fs.DateSeparator = '/';
  EXPECT_EQ(StrToDate("2008/3/15", fs), EncodeDate(2008, 3, 15));
  EXPECT_EQ(StrToDate("3/15", fs), EncodeDate(2060, 3, 15));
  fs.ShortDateFormat = "M/d/yyyy";
  EXPECT_EQ(StrToDate("3/15/2008", fs), EncodeDate(2008, 3, 15));
  // The century window moves with the clock: from 2010 to 2109.
  EXPECT_EQ(StrToDate("3/15/30", fs), EncodeDate(2030, 3, 15));
  // 2009 lies before the window's start, 2060 - 50 = 2010, so 09 moves up a century.
  EXPECT_EQ(StrToDate("3/15/09", fs), EncodeDate(2109, 3, 15));
  fs.TwoDigitYearCenturyWindow = 0;  // 0: always this century
  EXPECT_EQ(StrToDate("3/15/09", fs), EncodeDate(2009, 3, 15));
}

TEST(DateTimeTest, StrToTime) {
  TFormatSettings fs;
  struct Case {
    const char* text;
    int h, n, s, ms;
  };
  // Missing minutes and seconds count as 0. The marker may stand on either side and in either
  // case; 12 am is hour 0 and 12 pm stays 12.
  const Case cases[] = {
      {"14:30", 14, 30, 0, 0},       {"8", 8, 0, 0, 0},         {" 8 : 05 : 09 ", 8, 5, 9, 0},
      {"8:05:09.250", 8, 5, 9, 250}, {"2:15 PM", 14, 15, 0, 0}, {"12:00 am", 0, 0, 0, 0},
      {"pm 12:01", 12, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(StrToTime(c.text, fs), EncodeTime(c.h, c.n, c.s, c.ms));
  }
  // With a marker the hour must be 1 to 12, which rules out "13:00 PM" and "0 AM".
  const char* bad[] = {"", "24:00", "12:60", "1:2:60", "13:00 PM", "0 AM", "12:", "12.30", "x"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    TDateTime value = 0;
    EXPECT_FALSE(TryStrToTime(text, value, fs));
  }
  try {
    StrToTime("25:00");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'25:00' is not a valid time");
  }
}

TEST(DateTimeTest, StrToDateTime) {
  ClockGuard guard(EncodeDate(2025, 6, 1));
  TFormatSettings fs;
  struct Case {
    const char* text;
    double expected;
  };
  // A time alone falls on day 0. In the last row 06:00 is taken away from day -1, giving -1.25 and
  // not -0.75.
  const Case cases[] = {
      {"15-3-2008 14:30:15", EncodeDate(2008, 3, 15) + EncodeTime(14, 30, 15, 0)},
      {"15-3-2008", EncodeDate(2008, 3, 15)},
      {"14:30", EncodeTime(14, 30, 0, 0)},
      {"29-12-1899 6:00", -1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(StrToDateTime(c.text, fs), c.expected);
  }
  TDateTime value = 0;
  EXPECT_FALSE(TryStrToDateTime("15-3-2008 25:00", value, fs));
  EXPECT_FALSE(TryStrToDateTime("15-3-2008 14:00 x", value, fs));
  try {
    StrToDateTime("morgen");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'morgen' is not a valid date and time");
  }
}

TEST(DateTimeTest, FormatAndParseRoundTrip) {
  TFormatSettings fs;
  // Each value is a whole number of eighths of a day, so it is exact in binary and loses nothing
  // in text that stops at seconds. The walk jumps from -13.375 to 984 and so misses the values
  // between -1 and 0, which could not round trip: -0.25 and 0.25 are both 06:00 on day 0.
  for (double serial = -5000.25; serial < 80000; serial += 997.375) {
    const std::string text = DateTimeToStr(serial, fs);
    SCOPED_TRACE(text);
    EXPECT_DOUBLE_EQ(StrToDateTime(text, fs), serial);
  }
}

}  // namespace
}  // namespace rtl
