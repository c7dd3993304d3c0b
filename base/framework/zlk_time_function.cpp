/*
 * Converts between typed time texts, minute counts and packed time numbers. Reading cuts hours and
 * minutes out of the text by separator or by position; writing formats a minute count, or packs a
 * TDateTime into decimal digits and puts separators between them. The separator is fetched from
 * the format settings at each use.
 */
#include "base/framework/zlk_time_function.h"

#include <cmath>
#include <cstdlib>

#include "base/framework/zlk_string_function.h"

namespace zlk {

namespace {

// Up to `count` characters from 1-based position `index`; a position before the start counts
// from the start.
std::string_view Copy(std::string_view s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > static_cast<int>(s.size())) return {};
  return s.substr(index - 1, count);
}

}  // namespace

int TimeTextToMinutes(std::string_view s) {
  if (s.empty()) return 0;
  int l = static_cast<int>(s.size());
  if (l > 6) l = 5;
  const size_t sep = s.find(rtl::FormatSettings().TimeSeparator);
  int hours = 0;
  int minutes = 0;
  if (sep != std::string_view::npos && static_cast<int>(sep) + 1 <= l) {
    const int p = static_cast<int>(sep) + 1;
    hours = StrToIntSafe(TrimBlanks(Copy(s, 1, p - 1)));
    minutes = StrToIntSafe(TrimBlanks(Copy(s, p + 1, 2)));
  } else {
    // The last two characters are the minutes: "130" gives 1 and 30. A lone "5" leaves no hours,
    // since Copy returns nothing for a negative count, and gives 5 minutes.
    hours = StrToIntSafe(Copy(s, 1, l - 2));
    minutes = StrToIntSafe(Copy(s, l - 1, 2));
  }
  return hours * 60 + minutes;
}

std::string MinutesToTimeText(int n) {
  // Widened first, as the absolute value of the lowest int does not fit an int.
  const long long a = std::llabs(static_cast<long long>(n));
  std::string minutes = std::to_string(a % 60);
  if (minutes.size() < 2) minutes.insert(0, "0");
  return (n < 0 ? "-" : "") + std::to_string(a / 60) + rtl::FormatSettings().TimeSeparator +
         minutes;
}

int TimeToNumber(bool kort, rtl::TDateTime x) {
  int hour = 0, min = 0, sec = 0, msec = 0;
  rtl::DecodeTime(x, hour, min, sec, msec);
  const double whole = std::trunc(x);
  // At most 364 days remain, so the largest number, 364 * 240000 + 235959 = 87595959, fits an int.
  const long long days = std::isfinite(whole) ? static_cast<long long>(std::fmod(whole, 365)) : 0;
  const long long number = days * 240000 + hour * 10000 + min * 100 + sec;
  return static_cast<int>(kort ? number / 100 : number);
}

std::string TimeToText(bool kort, rtl::TDateTime x) {
  // Padding guarantees a digit before the first separator: 509 becomes 00509, then 0:05:09.
  std::string text = PadLeftChar(std::to_string(TimeToNumber(kort, x)), kort ? 3 : 5, '0');
  const char sep = rtl::FormatSettings().TimeSeparator;
  text.insert(text.size() - 2, 1, sep);
  if (!kort) text.insert(text.size() - 5, 1, sep);
  return text;
}

}  // namespace zlk
