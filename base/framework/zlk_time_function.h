// Times of day and durations as typed texts ("1:30", "130"), with the time separator of the
// settings.
#pragma once

#include <string>
#include <string_view>

#include "base/rtl/datetime.h"

namespace zlk {

// "1:30", "130" and "12:5" give 90, 90 and 725 minutes; an empty text 0.
int TimeTextToMinutes(std::string_view s);
// 90 gives "1:30", -90 "-1:30".
std::string MinutesToTimeText(int n);
// The time as the number HHMMSS (kort: HHMM); whole days count as 24 hours each (days mod 365).
int TimeToNumber(bool kort, rtl::TDateTime x);
// That number with separators: "1:05" (kort) or "1:05:09".
std::string TimeToText(bool kort, rtl::TDateTime x);

}  // namespace zlk
