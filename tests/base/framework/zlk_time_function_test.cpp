/*
 * Checks the conversions between times and texts, minutes or plain decimal numbers. The texts use
 * the time separator from the shared format settings, which the last test changes and restores.
 */
#include <gtest/gtest.h>

#include "base/framework/zlk_time_function.h"

namespace zlk {
namespace {

using rtl::EncodeTime;

TEST(TimeFunctionTest, TimeTextToMinutes) {
  struct Case {
    const char* text;
    int minutes;
  };
  // Without a separator the last two digits are the minutes, so 130 is 1:30 and 45 is just 45
  // minutes. The seven-digit text is cut to 12345 and read as 123:45.
  const Case cases[] = {
      {"", 0},          {"1:30", 90},
      {"130", 90},      {"12:5", 725},
      {"0130", 90},     {"1 :30", 90},
      {"5", 5},         {"45", 45},
      {"2359", 1439},   {"12:", 720},
      {":30", 30},      {"ab", 0},
      {"100:00", 6000}, {"1234567", 123 * 60 + 45},  // longer than six: only the first five count
  };
  for (const Case& c : cases) EXPECT_EQ(TimeTextToMinutes(c.text), c.minutes) << c.text;
}

TEST(TimeFunctionTest, MinutesToTimeText) {
  struct Case {
    int minutes;
    const char* text;
  };
  const Case cases[] = {{90, "1:30"},   {0, "0:00"},      {5, "0:05"},
                        {-90, "-1:30"}, {6000, "100:00"}, {1439, "23:59"}};
  for (const Case& c : cases) {
    EXPECT_EQ(MinutesToTimeText(c.minutes), c.text) << c.minutes;
    // Negative values are left out of the way back; just their text is checked.
    if (c.minutes >= 0) {
      EXPECT_EQ(TimeTextToMinutes(c.text), c.minutes) << c.text;
    }
  }
}

TEST(TimeFunctionTest, TimeToNumberAndText) {
  struct Case {
    rtl::TDateTime x;
    int long_number, short_number;
    const char* long_text;
    const char* short_text;
  };
  // The number is the time written without separators, so 1:05:09 gives 10509. The short form
  // drops the seconds without rounding: 23:59:59 gives 2359. For 366 days, 366 mod 365 = 1 day
  // adds 24 hours to the 2, which makes 26.
  const Case cases[] = {
      {EncodeTime(1, 5, 9, 0), 10509, 105, "1:05:09", "1:05"},
      {0, 0, 0, "0:00:00", "0:00"},
      {EncodeTime(0, 0, 7, 0), 7, 0, "0:00:07", "0:00"},
      {EncodeTime(23, 59, 59, 0), 235959, 2359, "23:59:59", "23:59"},
      {1 + EncodeTime(1, 0, 0, 0), 250000, 2500, "25:00:00", "25:00"},    // a day counts 24 h
      {366 + EncodeTime(2, 0, 0, 0), 260000, 2600, "26:00:00", "26:00"},  // days mod 365
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeToNumber(false, c.x), c.long_number) << c.long_text;
    EXPECT_EQ(TimeToNumber(true, c.x), c.short_number) << c.short_text;
    EXPECT_EQ(TimeToText(false, c.x), c.long_text);
    EXPECT_EQ(TimeToText(true, c.x), c.short_text);
  }
}

TEST(TimeFunctionTest, FollowsTheTimeSeparator) {
  rtl::TFormatSettings& fs = rtl::FormatSettings();
  // Saved because the settings are shared with the other tests, which expect a colon.
  const char saved = fs.TimeSeparator;
  fs.TimeSeparator = '.';
  EXPECT_EQ(TimeTextToMinutes("1.30"), 90);
  EXPECT_EQ(MinutesToTimeText(90), "1.30");
  EXPECT_EQ(TimeToText(false, EncodeTime(1, 5, 9, 0)), "1.05.09");
  fs.TimeSeparator = saved;
}

}  // namespace
}  // namespace zlk
