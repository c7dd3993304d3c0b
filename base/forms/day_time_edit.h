// The day edit (a day of the year typed as day and month, kept as day x 100 + month and always
// read in the year 2001) and the time edit (a time of day kept as HHMM or HHMMSS).
#pragma once

#include <string>

#include "base/forms/num_edit.h"
#include "base/rtl/datetime.h"
#include "base/rtl/format_settings.h"

namespace forms {

class TlxDayEdit : public TlxNumEdit {
  Q_OBJECT

 public:
  // The year every day is read in (no leap year).
  static constexpr int kYear = 2001;

  explicit TlxDayEdit(QWidget* parent = nullptr);

  // Raises rtl::EConvertError for a value that is no day (0 included).
  rtl::TDateTime GetDate();
  int GetDayNumber();  // 1 to 365
  void SetDate(rtl::TDateTime datum);
  // 1 is 1 January; 365, 366 mod 365 and 0 wrap round the year.
  void SetDayNumber(int n);

  // EZlkError for a month or day that does not exist in 2001.
  void DoExit() override;

  // The display format made from the short date format: "0'-'00" for d-M-yyyy.
  static std::string DisplayFormatFor(const rtl::TFormatSettings& fs);
};

enum TzlkTimeStyle { tsLong, tsShort };

class TlxTimeEdit : public TlxNumEdit {
  Q_OBJECT

 public:
  explicit TlxTimeEdit(QWidget* parent = nullptr);

  TzlkTimeStyle TimeStyle() const { return time_style_; }
  void SetTimeStyle(TzlkTimeStyle style);
  int GetMinutes();
  void SetMinutes(int n);

  // EZlkError for minutes (or, in the long style, seconds) of 60 or more; hours are free.
  void DoExit() override;

  // The display format made from the short or long time format: "0':'00" for H:mm.
  static std::string DisplayFormatFor(TzlkTimeStyle style, const rtl::TFormatSettings& fs);

 private:
  TzlkTimeStyle time_style_ = tsShort;
};

}  // namespace forms
