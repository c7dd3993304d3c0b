/*
 * Converts moments to calendar parts and text and back, a moment being one floating-point number:
 * whole days from 30-12-1899, with the time of day as the fraction. Decoding rests on ToTimeStamp,
 * which rounds to the millisecond before it splits day from time. Text is written by Formatter,
 * which walks a format string, and read by Scanner, which follows the separators and part order of
 * the settings. The Try functions report bad input with false, and their counterparts raise
 * EConvertError. The clock in ClockSlot supplies the current moment, also to the parser when a
 * date has no year or a short one.
 */
#include "base/rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "base/rtl/errors.h"

namespace rtl {

namespace {

// Days from 1-1-0001 to 30-12-1899: the serial's day 0 counted from the start of the calendar.
constexpr int64_t kDateDelta = 693594;
// The integer form of the day length, so that ToTimeStamp can split with exact integer division.
constexpr int64_t kMSecsPerDayInt = 86400000;

// Row 0 is for ordinary years, row 1 for leap years; the column is the month less one.
constexpr int kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                   {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// A serial split as the class library splits it: the day counted from 1-1-0001 (which is day
// 1) and the milliseconds of the day. The whole serial is rounded to the millisecond first, so
// 23:59:59.9999 is the next day's midnight.
struct TimeStamp {
  // Zero or less lies before 1-1-0001, and DecodeDate then answers with zeros.
  int64_t date = 0;
  // From 0 up to and including 86399999, also for moments before 30-12-1899.
  int64_t time = 0;
};

// Refused values come back with date 0 and time 0. The limit of 1e8 days keeps the milliseconds
// near 8.6e15, well within 64 bits.
TimeStamp ToTimeStamp(TDateTime value) {
  // Far beyond year 9999 (or not a number): no day at all rather than an overflow.
  if (!std::isfinite(value) || std::fabs(value) > 1e8) return {};
  // 1.5 gives 129600000 ms: one day on, with 43200000 ms left, is 31-12-1899 12:00. -1.25 gives
  // -108000000 ms: one day back and 21600000 ms, so 29-12-1899 06:00 and not 18:00.
  const auto ms = static_cast<int64_t>(std::nearbyint(value * kMSecsPerDay));
  // Division truncates towards zero: the day keeps the sign, the time is the absolute rest.
  return {ms / kMSecsPerDayInt + kDateDelta, (ms < 0 ? -ms : ms) % kMSecsPerDayInt};
}

// Folds only a-z, independent of the locale; other bytes, accented letters included, must be
// identical.
bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Whether `text` starts with `prefix`, letter case ignored.
bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AsciiEqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Made on first use, so it is ready even when called while other static objects are still being
// built. An empty clock stands for the system's.
Clock& ClockSlot() {
  static Clock clock;
  return clock;
}

TDateTime SystemNow() {
  using namespace std::chrono;
  const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  int64_t secs = ms / 1000;
  int64_t msec = ms % 1000;
  // Before 1970 the remainder is negative: -1 ms gives second 0 and -1 ms, which becomes second -1
  // and 999 ms.
  if (msec < 0) {
    msec += 1000;
    --secs;
  }
  const auto t = static_cast<std::time_t>(secs);
  std::tm tm{};
  // Gives local time. Its years count from 1900 and its months from 0, hence the additions below.
  localtime_r(&t, &tm);
  // A leap second counts as the last ordinary one.
  const int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         EncodeTime(tm.tm_hour, tm.tm_min, sec, static_cast<int>(msec));
}

// ---- formatting ----

class Formatter {
 public:
  // Keeps a reference to the settings, which must outlive the formatter. An object serves for one
  // Run, which moves the result out.
  Formatter(TDateTime value, const TFormatSettings& fs) : value_(value), fs_(fs) {}

  std::string Run(std::string_view format) {
    Append(format.empty() ? std::string_view("C") : format);
    return std::move(out_);
  }

 private:
  // Pads with zeros but never cuts: 7 in two digits is 07, and 12 in one digit is still 12.
  void AppendNumber(int number, int digits) {
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    out_ += text;
  }

  // A nested format (ddddd, t, c ...) may itself name a nested format once, not deeper, so
  // a format that names itself cannot loop.
  void Append(std::string_view format) {
    // Run's own format is level 1 and a format it names level 2; anything that one names in turn
    // writes nothing.
    if (level_ >= 2) return;
    ++level_;
    // These belong to one level: a nested format starts without a previous letter and on the
    // 24-hour clock.
    char last_token = ' ';
    bool date_decoded = false;
    bool time_decoded = false;
    bool use_12_hour_clock = false;
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0, msec = 0;
    // Date and time are decoded at most once per level, and only when a letter asks for them.
    auto get_date = [&] {
      if (!date_decoded) DecodeDate(value_, year, month, day);
      date_decoded = true;
    };
    auto get_time = [&] {
      if (!time_decoded) DecodeTime(value_, hour, min, sec, msec);
      time_decoded = true;
    };

    size_t i = 0;
    while (i < format.size()) {
      const char starter = format[i];
      ++i;
      // How often the letter occurs in a row, this one included.
      auto get_count = [&] {
        int count = 1;
        // Compares with the letter as written, so Dd counts as two runs of one. `i` ends after the
        // run.
        while (i < format.size() && format[i] == starter) {
          ++i;
          ++count;
        }
        return count;
      };
      char token = starter;
      if (token >= 'a' && token <= 'z') token = static_cast<char>(token - 32);
      if (token >= 'A' && token <= 'Z') {
        // An M after an hour means minutes: in h:mm the separator leaves `last_token` alone, and
        // so does quoted text. The M is then remembered as N, so a further M is a month again.
        if (token == 'M' && last_token == 'H') token = 'N';
        last_token = token;
      }
      switch (token) {
        case 'Y': {
          const int count = get_count();
          get_date();
          // One or two letters give the last two digits, 1999 as 99; three or more give four, the
          // year 5 as 0005.
          if (count <= 2)
            AppendNumber(year % 100, 2);
          else
            AppendNumber(year, 4);
          break;
        }
        case 'M': {
          const int count = get_count();
          get_date();
          // The month is 0 when the value has no calendar day; the range test keeps that from
          // indexing before the names.
          if (count <= 2)
            AppendNumber(month, count);
          else if (month >= 1 && month <= 12)
            out_ += count == 3 ? fs_.ShortMonthNames[month - 1] : fs_.LongMonthNames[month - 1];
          break;
        }
        case 'D': {
          const int count = get_count();
          if (count <= 2) {
            get_date();
            AppendNumber(day, count);
          } else if (count <= 4) {
            // Stays within 1 to 7 even for a value without a calendar day, so the index needs no
            // test.
            const int dow = DayOfWeek(value_);
            out_ += count == 3 ? fs_.ShortDayNames[dow - 1] : fs_.LongDayNames[dow - 1];
          } else if (count == 5) {
            Append(fs_.ShortDateFormat);
          } else {
            Append(fs_.LongDateFormat);
          }
          break;
        }
        case 'H': {
          int count = get_count();
          get_time();
          // The hour is on a 12-hour clock when an AM/PM marker follows before the next hour.
          bool between_quotes = false;
          // Looks ahead without moving `i`. The first unquoted letter A ends the search, whether
          // or not it starts a marker.
          for (size_t p = i; p < format.size(); ++p) {
            const char c = format[p];
            if ((c == 'A' || c == 'a') && !between_quotes) {
              const std::string_view rest = format.substr(p);
              if (StartsNoCase(rest, "AM/PM") || StartsNoCase(rest, "A/P") ||
                  StartsNoCase(rest, "AMPM"))
                use_12_hour_clock = true;
              break;
            }
            if (c == 'H' || c == 'h') break;
            if (c == '\'' || c == '"') between_quotes = !between_quotes;
          }
          // On the 12-hour clock midnight, hour 0, is written as 12 and 13 as 1; noon stays 12.
          int h = hour;
          if (use_12_hour_clock) {
            if (h == 0)
              h = 12;
            else if (h > 12)
              h -= 12;
          }
          AppendNumber(h, count > 2 ? 2 : count);
          break;
        }
        case 'N': {
          const int count = get_count();
          get_time();
          AppendNumber(min, count > 2 ? 2 : count);
          break;
        }
        case 'S': {
          const int count = get_count();
          get_time();
          AppendNumber(sec, count > 2 ? 2 : count);
          break;
        }
        case 'T': {
          const int count = get_count();
          // A single t takes the short time format, two or more the long one.
          Append(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat);
          break;
        }
        case 'Z': {
          const int count = get_count();
          get_time();
          // Writes the count of milliseconds, not a decimal fraction: 7 ms is 7 with z and 007
          // with zzz.
          AppendNumber(msec, count > 3 ? 3 : count);
          break;
        }
        case 'A': {
          get_time();
          // `i` already stands past the A, so the match starts one back and each branch below adds
          // the marker's length less one. AAAA has to be tried before AAA, which would match it
          // too.
          const std::string_view rest = format.substr(i - 1);
          if (StartsNoCase(rest, "AM/PM")) {
            // The marker is written in the letter case of the format.
            out_ += hour >= 12 ? rest.substr(3, 2) : rest.substr(0, 2);
            i += 4;
            // Also puts hours that come after the marker on the 12-hour clock.
            use_12_hour_clock = true;
          } else if (StartsNoCase(rest, "A/P")) {
            out_ += hour >= 12 ? rest.substr(2, 1) : rest.substr(0, 1);
            i += 2;
            use_12_hour_clock = true;
          } else if (StartsNoCase(rest, "AMPM")) {
            out_ += hour < 12 ? fs_.TimeAMString : fs_.TimePMString;
            i += 3;
            use_12_hour_clock = true;
          } else if (StartsNoCase(rest, "AAAA")) {
            out_ += fs_.LongDayNames[DayOfWeek(value_) - 1];
            i += 3;
          } else if (StartsNoCase(rest, "AAA")) {
            out_ += fs_.ShortDayNames[DayOfWeek(value_) - 1];
            i += 2;
          } else {
            out_ += starter;
          }
          break;
        }
        case 'C': {
          get_count();
          Append(fs_.ShortDateFormat);
          get_time();
          // At midnight only the date is written. Milliseconds do not count here, so half a second
          // past midnight shows no time either.
          if (hour != 0 || min != 0 || sec != 0) {
            out_ += ' ';
            Append(fs_.LongTimeFormat);
          }
          break;
        }
        case '/':
          if (fs_.DateSeparator != '\0') out_ += fs_.DateSeparator;
          break;
        case ':':
          if (fs_.TimeSeparator != '\0') out_ += fs_.TimeSeparator;
          break;
        case '\'':
        case '"': {
          // Only the same kind of quote closes the text, so the other kind can stand inside it.
          // Without a closing quote the rest of the format is copied literally.
          const size_t end = format.find(starter, i);
          if (end == std::string_view::npos) {
            out_ += format.substr(i);
            i = format.size();
          } else {
            out_ += format.substr(i, end - i);
            i = end + 1;
          }
          break;
        }
        default:
          out_ += starter;
      }
    }
    --level_;
  }

  TDateTime value_;
  const TFormatSettings& fs_;
  std::string out_;
  int level_ = 0;
};

// ---- parsing ----

enum class DateOrder { kMDY, kDMY, kYMD };

// The first of day, month or year in the short date format decides the order of the parts.
DateOrder GetDateOrder(std::string_view format) {
  // Masking with 0xDF clears the bit that sets small letters apart, so d matches D. dd-mm-yyyy
  // gives day first; E counts as a year; a format with none of these letters gives month first.
  for (char c : format) {
    switch (c & 0xDF) {
      case 'E':
      case 'Y':
        return DateOrder::kYMD;
      case 'M':
        return DateOrder::kMDY;
      case 'D':
        return DateOrder::kDMY;
    }
  }
  return DateOrder::kMDY;
}

// Reads a text from left to right; the reading methods skip spaces, but not tabs, before what they
// look for. A failed read can leave the position moved, so another interpretation needs a new
// Scanner. It holds only a view, and the text must outlive it.
class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  bool AtEnd() const { return pos_ >= s_.size(); }

  void Blanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }

  // Up to four digits are read; a fifth one stays and makes the text invalid.
  bool Number(int& number, int& digits) {
    Blanks();
    size_t i = pos_;
    int n = 0;
    // The limit is on the value: 12345 stops after 1234 and leaves the 5, while 00012 is read
    // whole as 12 with five digits.
    while (i < s_.size() && s_[i] >= '0' && s_[i] <= '9' && n < 1000) {
      n = n * 10 + (s_[i] - '0');
      ++i;
    }
    if (i == pos_) return false;
    digits = static_cast<int>(i - pos_);
    pos_ = i;
    number = n;
    return true;
  }

  bool Char(char c) {
    Blanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Symbol(std::string_view symbol) {
    // An empty marker would match anywhere, and unset AM text in the settings would then turn each
    // time into a morning one.
    if (symbol.empty()) return false;
    Blanks();
    if (StartsNoCase(s_.substr(pos_), symbol)) {
      pos_ += symbol.size();
      return true;
    }
    return false;
  }

  bool Date(TDateTime& date, const TFormatSettings& fs) {
    const DateOrder order = GetDateOrder(fs.ShortDateFormat);
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    // Two numbers with a separator between them are the least that makes a date; the third is
    // optional.
    if (!(Number(n1, l1) && Char(fs.DateSeparator) && Number(n2, l2))) return false;
    int y = 0, m = 0, d = 0;
    if (Char(fs.DateSeparator)) {
      if (!Number(n3, l3)) return false;
      // Counts the digits as written, so 24 is completed with a century but 0024 stays the year
      // 24.
      int year_digits = l3;
      switch (order) {
        case DateOrder::kMDY:
          y = n3, m = n1, d = n2;
          break;
        case DateOrder::kDMY:
          y = n3, m = n2, d = n1;
          break;
        case DateOrder::kYMD:
          y = n1, m = n2, d = n3, year_digits = l1;
          break;
      }
      if (year_digits <= 2) {
        // The two-digit year lands in the hundred years starting `window` years ago.
        const int window = fs.TwoDigitYearCenturyWindow;
        // With a window of 50 in 2024 the base is 1974: 80 becomes 1980, and 30 becomes 1930,
        // which lies before the base and moves to 2030. With a window of 0 the year lands in the
        // base's own century.
        const int century_base = CurrentYear() - window;
        y += century_base / 100 * 100;
        if (window > 0 && y < century_base) y += 100;
      }
    } else {
      // The year comes from Now(), so a clock set with SetClock decides it.
      y = CurrentYear();
      if (order == DateOrder::kYMD)
        m = n1, d = n2;
      else
        m = n2, d = n1;
    }
    // One separator after the full date is accepted, as in 3-4-2024-. Trailing spaces are skipped
    // so that the caller's AtEnd test holds.
    Char(fs.DateSeparator);
    Blanks();
    return TryEncodeDate(y, m, d, date);
  }

  bool Time(TDateTime& time, const TFormatSettings& fs) {
    int base_hour = -1;
    // The marker may stand before or after the time. The settings' own texts are tried first, then
    // plain AM and PM.
    if (Symbol(fs.TimeAMString) || Symbol("AM"))
      base_hour = 0;
    else if (Symbol(fs.TimePMString) || Symbol("PM"))
      base_hour = 12;
    if (base_hour >= 0) Blanks();
    int hour = 0, min = 0, sec = 0, msec = 0, digits = 0;
    if (!Number(hour, digits)) return false;
    // Minutes, seconds and milliseconds may each be left out from the right, so 14 is 14:00; a
    // separator with no number after it is refused.
    if (Char(fs.TimeSeparator)) {
      if (!Number(min, digits)) return false;
      if (Char(fs.TimeSeparator)) {
        if (!Number(sec, digits)) return false;
        // The digits count milliseconds and are no decimal fraction: 10:00:00.5 is 5 ms past ten.
        if (Char(fs.DecimalSeparator) && !Number(msec, digits)) return false;
      }
    }
    // Looked for only when no marker came first, so a time with one at both ends leaves text over
    // and is refused by the caller.
    if (base_hour < 0) {
      if (Symbol(fs.TimeAMString) || Symbol("AM"))
        base_hour = 0;
      else if (Symbol(fs.TimePMString) || Symbol("PM"))
        base_hour = 12;
    }
    if (base_hour >= 0) {
      // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM 12 and 1 PM 13, while 0 and
      // 13 are refused.
      if (hour == 0 || hour > 12) return false;
      if (hour == 12) hour = 0;
      hour += base_hour;
    }
    Blanks();
    return TryEncodeTime(hour, min, sec, msec, time);
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

[[noreturn]] void ConvertError(std::string_view s, const char* what) {
  throw EConvertError("'" + std::string(s) + "' is not a valid " + what);
}

}  // namespace

// By the Gregorian rule 2000 is a leap year and 1900 is not.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Gives 0 for a month outside 1 to 12 instead of reading outside the table.
int DaysInAMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[IsLeapYear(year) ? 1 : 0][month - 1];
}

// Accepts 1-1-0001 up to and including 31-12-9999; `date` is written only on success.
bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInAMonth(year, month)) return false;
  const int leap = IsLeapYear(year) ? 1 : 0;
  int64_t days = day;
  for (int m = 1; m < month; ++m) days += kMonthDays[leap][m - 1];
  const int64_t y = year - 1;
  // Adds the days of the full years before this one. For 1-1-1900 that is 693135 + 474 - 18 + 4 =
  // 693595; with the day itself 693596, and less kDateDelta it gives 2.
  days += y * 365 + y / 4 - y / 100 + y / 400;
  date = static_cast<TDateTime>(days - kDateDelta);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date))
    throw EConvertError("Invalid argument to date encode");
  return date;
}

// Takes whole cycles of 400, 100, 4 and 1 years off the day count, then walks the months. A value
// with no calendar day gives 0 for all three parts, which callers have to allow for.
void DecodeDate(TDateTime date, int& year, int& month, int& day) {
  constexpr int64_t kD1 = 365;
  constexpr int64_t kD4 = kD1 * 4 + 1;
  constexpr int64_t kD100 = kD4 * 25 - 1;
  constexpr int64_t kD400 = kD100 * 4 + 1;
  int64_t t = ToTimeStamp(date).date;
  if (t <= 0) {
    year = month = day = 0;
    return;
  }
  // Counting from 0 makes the divisions below yield completed cycles.
  --t;
  int64_t y = 1 + t / kD400 * 400;
  t %= kD400;
  int64_t i = t / kD100;
  int64_t d = t % kD100;
  // The last day of a 400-year cycle would open a fifth century: for 31-12-2000 the quotient is 4
  // with remainder 0. It belongs to the fourth century, so one goes back with its days.
  if (i == 4) {
    --i;
    d += kD100;
  }
  y += i * 100;
  y += d / kD4 * 4;
  d %= kD4;
  i = d / kD1;
  d %= kD1;
  // The same for years: the last day of a four-year cycle, 31 December of its leap year, has
  // quotient 4 and becomes day 365, counted from 0, of the fourth year.
  if (i == 4) {
    --i;
    d += kD1;
  }
  y += i;
  const int leap = IsLeapYear(static_cast<int>(y)) ? 1 : 0;
  int m = 1;
  // `d` counts from 0: 30 stays 31 January, while 31 moves on to 1 February.
  while (d >= kMonthDays[leap][m - 1]) {
    d -= kMonthDays[leap][m - 1];
    ++m;
  }
  year = static_cast<int>(y);
  month = m;
  day = static_cast<int>(d + 1);
}

// Hour 24 and second 60 are refused, and `time` is written only on success. The result is a part
// of a day: 12:00 is 43200000 / 86400000 = 0.5.
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) {
  if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 ||
      msec >= 1000)
    return false;
  time = (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime time = 0;
  if (!TryEncodeTime(hour, min, sec, msec, time))
    throw EConvertError("Invalid argument to time encode");
  return time;
}

// Works on the rounded milliseconds: 0.75 is 64800000 ms, so 18:00. The sign of the value plays no
// part.
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec) {
  int64_t ms = ToTimeStamp(time).time;
  hour = static_cast<int>(ms / 3600000);
  ms %= 3600000;
  min = static_cast<int>(ms / 60000);
  ms %= 60000;
  sec = static_cast<int>(ms / 1000);
  msec = static_cast<int>(ms % 1000);
}

// 1 is Sunday and 7 Saturday, so the name tables Formatter indexes with the result less one have
// to start at Sunday.
int DayOfWeek(TDateTime date) {
  const int64_t t = ToTimeStamp(date).date;
  // Day 1 (1-1-0001) was a Monday; before it the count runs on backwards.
  return static_cast<int>(((t % 7) + 7) % 7) + 1;
}

// The time is added away from zero: -1.25 with the new time 0.5 becomes -1.5, the same day at
// 12:00.
void ReplaceTime(TDateTime& date_time, TDateTime new_time) {
  date_time = std::trunc(date_time);
  const double time = std::fabs(new_time - std::trunc(new_time));
  date_time = date_time >= 0 ? date_time + time : date_time - time;
}

// Puts the old time onto the new date. The copy is needed because `date_time` still has to supply
// its time.
void ReplaceDate(TDateTime& date_time, TDateTime new_date) {
  TDateTime result = new_date;
  ReplaceTime(result, date_time);
  date_time = result;
}

// Takes effect for everything that goes through Now(), including parsed dates with a missing or
// short year, until ResetClock.
void SetClock(Clock clock) { ClockSlot() = std::move(clock); }

void ResetClock() { ClockSlot() = nullptr; }

TDateTime Now() {
  const Clock& clock = ClockSlot();
  return clock ? clock() : SystemNow();
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  // The clock is read once, so the whole part taken off belongs to the same moment.
  const TDateTime now = Now();
  return std::fabs(now - std::trunc(now));
}

int CurrentYear() {
  int year = 0, month = 0, day = 0;
  DecodeDate(Now(), year, month, day);
  return year;
}

std::string FormatDateTime(std::string_view format, TDateTime date_time) {
  return FormatDateTime(format, date_time, FormatSettings());
}

std::string FormatDateTime(std::string_view format, TDateTime date_time,
                           const TFormatSettings& fs) {
  return Formatter(date_time, fs).Run(format);
}

std::string DateToStr(TDateTime date) { return DateToStr(date, FormatSettings()); }
std::string DateToStr(TDateTime date, const TFormatSettings& fs) {
  // ddddd names the short date format, which thereby runs as a nested format.
  return FormatDateTime("ddddd", date, fs);
}

std::string TimeToStr(TDateTime time) { return TimeToStr(time, FormatSettings()); }
std::string TimeToStr(TDateTime time, const TFormatSettings& fs) {
  // tt names the long time format.
  return FormatDateTime("tt", time, fs);
}

std::string DateTimeToStr(TDateTime date_time) {
  return DateTimeToStr(date_time, FormatSettings());
}
std::string DateTimeToStr(TDateTime date_time, const TFormatSettings& fs) {
  return FormatDateTime("c", date_time, fs);
}

bool TryStrToDate(std::string_view s, TDateTime& value) {
  return TryStrToDate(s, value, FormatSettings());
}

bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
  Scanner scanner(s);
  TDateTime date = 0;
  // The text has to be used up, so anything left after the date makes it invalid; `value` then
  // keeps what it had.
  if (!scanner.Date(date, fs) || !scanner.AtEnd()) return false;
  value = date;
  return true;
}

TDateTime StrToDate(std::string_view s) { return StrToDate(s, FormatSettings()); }

TDateTime StrToDate(std::string_view s, const TFormatSettings& fs) {
  TDateTime value = 0;
  if (!TryStrToDate(s, value, fs)) ConvertError(s, "date");
  return value;
}

bool TryStrToTime(std::string_view s, TDateTime& value) {
  return TryStrToTime(s, value, FormatSettings());
}

bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
  Scanner scanner(s);
  TDateTime time = 0;
  // As with dates, text left over after the time is refused and `value` stays as it was.
  if (!scanner.Time(time, fs) || !scanner.AtEnd()) return false;
  value = time;
  return true;
}

TDateTime StrToTime(std::string_view s) { return StrToTime(s, FormatSettings()); }

TDateTime StrToTime(std::string_view s, const TFormatSettings& fs) {
  TDateTime value = 0;
  if (!TryStrToTime(s, value, fs)) ConvertError(s, "time");
  return value;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value) {
  return TryStrToDateTime(s, value, FormatSettings());
}

bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
  Scanner scanner(s);
  TDateTime date = 0;
  TDateTime time = 0;
  // A date alone is taken as midnight. On any failure the whole text is read again from its start
  // as a time, so 14:30 gives about 0.604 with no date part.
  if (!scanner.Date(date, fs) || !(scanner.AtEnd() || scanner.Time(time, fs)) || !scanner.AtEnd())
    return TryStrToTime(s, value, fs);
  // Before 30-12-1899 the time counts away from zero, like the day.
  value = date >= 0 ? date + time : date - time;
  return true;
}

TDateTime StrToDateTime(std::string_view s) { return StrToDateTime(s, FormatSettings()); }

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs) {
  TDateTime value = 0;
  if (!TryStrToDateTime(s, value, fs)) ConvertError(s, "date and time");
  return value;
}

}  // namespace rtl
