/*
 * Tests the day, time and date edits, first one control at a time and then together in a window.
 * Most checks run through tables of typed text and expected result, with a fresh control per row
 * so that no state carries over. Leaving a control is tried in two ways: ExitMessage calls DoExit
 * directly and needs no focus, while the last tests move real keyboard focus and skip where the
 * platform gives none. The clock and the format settings are global, so FixedToday and
 * ScopedSettings change them for one test and put them back in their destructors.
 */
#include "base/forms/date_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/forms/day_time_edit.h"
#include "base/framework/zlk_exception.h"
#include "base/rtl/datetime.h"
#include "base/rtl/errors.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/messages.h"

namespace forms {
namespace {

// Several rounds, so that events posted while earlier ones are handled get their turn before a
// test looks at the result.
void Process() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Today is fixed for the life of the object.
class FixedToday {
 public:
  FixedToday(int y, int m, int d) {
    // The half day makes the clock stand at noon, so the tests also show that today's own date
    // does not count as passed once the day has begun.
    const rtl::TDateTime now = rtl::EncodeDate(y, m, d) + 0.5;
    rtl::SetClock([now] { return now; });
  }
  ~FixedToday() { rtl::ResetClock(); }
};

// Format settings changed for the life of the object.
class ScopedSettings {
 public:
  // Keeps a copy of the whole record, so a test may change whichever field it needs.
  ScopedSettings() : saved_(rtl::FormatSettings()) {}
  ~ScopedSettings() { rtl::FormatSettings() = saved_; }

 private:
  rtl::TFormatSettings saved_;
};

// What leaving the control raises: the message, or "" when nothing.
template <class Edit>
std::string ExitMessage(Edit& edit) {
  // An exception of another kind is not caught here and fails the test, so an empty answer means
  // that DoExit returned normally.
  try {
    edit.DoExit();
    return "";
  } catch (const rtl::Exception& e) {
    return e.Message();
  }
}

// The pattern is given here rather than taken from ShortDateFormat, so the expected text stays day
// first: Date(2025, 4, 15) gives "15-04-2025".
std::string Date(int y, int m, int d) {
  return rtl::FormatDateTime("dd-mm-yyyy", rtl::EncodeDate(y, m, d));
}

// ---- day edit ----

TEST(DayEditTest, ChecksDayAndMonthOnLeaving) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The typed number is day times 100 plus month, so leading zeros may be missing: "101" is 1
  // January. The month is checked before the day: "0015" has day 0 and month 15, and the month is
  // what gets reported. Empty text is allowed, and text that is no number raises the conversion
  // error instead of a date message.
  const std::vector<Case> cases = {
      {"3102", "Ongeldige dag ingegeven"},
      {"2902", "Ongeldige dag ingegeven"},  // 2001 is no leap year
      {"3112", ""},
      {"101", ""},
      {"3004", ""},
      {"3104", "Ongeldige dag ingegeven"},
      {"1513", "Ongeldige maand ingegeven"},
      {"1500", "Ongeldige maand ingegeven"},
      {"0015", "Ongeldige maand ingegeven"},
      {"12", "Ongeldige dag ingegeven"},  // day 0 of December
      {"", ""},
      {"15x", "'15x' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    TlxDayEdit edit;
    edit.setText(QString::fromStdString(c.text));
    EXPECT_EQ(ExitMessage(edit), c.message) << c.text;
  }
}

// Numbers outside 1 to 365 wrap by whole years: 366 becomes day 1, while 0 and 730 both become day
// 365. January and February of 2001 have 59 days together, so 60 is 1 March (value 103) and 74 is
// 15 March (value 1503).
TEST(DayEditTest, DayNumbersWrapRoundTheYear2001) {
  struct Case {
    int number;
    double value;
    int day_number;
  };
  const std::vector<Case> cases = {
      {1, 101, 1},    {366, 101, 1}, {0, 3112, 365}, {365, 3112, 365},
      {59, 2802, 59}, {60, 103, 60}, {74, 1503, 74}, {730, 3112, 365},
  };
  for (const Case& c : cases) {
    TlxDayEdit edit;
    edit.SetDayNumber(c.number);
    EXPECT_EQ(edit.Value(), c.value) << c.number;
    EXPECT_EQ(edit.GetDayNumber(), c.day_number) << c.number;
  }
}

// The value holds no year: 15 March 2024 is kept as 15 * 100 + 3 = 1503, so the date read back
// falls in 2001.
TEST(DayEditTest, ShowsDayAndMonthAndReadsTheDateIn2001) {
  TlxDayEdit edit;
  edit.SetDate(rtl::EncodeDate(2024, 3, 15));
  EXPECT_EQ(edit.Value(), 1503);
  EXPECT_EQ(edit.text().toStdString(), "15-03");
  EXPECT_EQ(edit.GetDate(), rtl::EncodeDate(2001, 3, 15));
  // Zero is the empty state and not a date, so reading a date from it raises.
  edit.SetValue(0);
  EXPECT_EQ(edit.text().toStdString(), "");
  EXPECT_THROW(edit.GetDate(), rtl::EConvertError);
}

// The last two digits are the month and what stands before them is the day, so "0'-'00" shows 1503
// as 15-03. The separator is quoted and comes from DateSeparator.
TEST(DayEditTest, DisplayFormatFollowsTheShortDateFormat) {
  struct Case {
    std::string format;
    char separator;
    std::string display;
  };
  const std::vector<Case> cases =
      {
          {"d-M-yyyy", '-', "0'-'00"},      {"dd-MM-yyyy", '-', "0'-'00"},
          {"dd/MM/yyyy", '/', "0'/'00"},    {"d-M-yy", '-', "0'-'00"},
          {"yyyy-MM-dd", '-', "'-'00'-'0"},  // year first: the whole format
      };
  for (const Case& c : cases) {
    // A local record passed as an argument, so the global settings stay untouched and need no
    // ScopedSettings.
    rtl::TFormatSettings fs;
    fs.ShortDateFormat = c.format;
    fs.DateSeparator = c.separator;
    EXPECT_EQ(TlxDayEdit::DisplayFormatFor(fs), c.display) << c.format;
  }
}

// ---- time edit ----

TEST(TimeEditTest, ChecksMinutesAndSecondsButNotHours) {
  struct Case {
    TzlkTimeStyle style;
    std::string text;
    bool refused;
  };
  // The short style reads hours and minutes, the long style adds two digits of seconds. Minutes or
  // seconds of 60 and up are refused: "1260" has 60 minutes, "125960" has 60 seconds. Hours have
  // no upper check here, so "9959" passes, as do zero and empty text.
  const std::vector<Case> cases = {
      {tsShort, "1260", true},   {tsShort, "2359", false}, {tsShort, "9959", false},
      {tsShort, "0", false},     {tsShort, "", false},     {tsLong, "126000", true},
      {tsLong, "235959", false}, {tsLong, "129900", true}, {tsLong, "125960", true},
  };
  for (const Case& c : cases) {
    TlxTimeEdit edit;
    edit.SetTimeStyle(c.style);
    edit.setText(QString::fromStdString(c.text));
    EXPECT_EQ(ExitMessage(edit), c.refused ? "Ongeldige tijd ingevuld" : "") << c.text;
  }
}

// Minutes are stored as hours times 100 plus the rest: 750 is 12 hours and 30 minutes, kept as
// 1230, and 65 is kept as 105 and shown as 1:05.
TEST(TimeEditTest, KeepsMinutesAsHoursAndMinutes) {
  TlxTimeEdit edit;
  edit.SetMinutes(750);
  EXPECT_EQ(edit.Value(), 1230);
  EXPECT_EQ(edit.text().toStdString(), "12:30");
  EXPECT_EQ(edit.GetMinutes(), 750);
  edit.SetMinutes(65);
  EXPECT_EQ(edit.text().toStdString(), "1:05");
  EXPECT_EQ(edit.GetMinutes(), 65);
  edit.SetTimeStyle(tsLong);
  // In the long style the seconds do not count towards the minutes: 12:30:45 is still 750.
  edit.SetValue(123045);
  EXPECT_EQ(edit.text().toStdString(), "12:30:45");
  EXPECT_EQ(edit.GetMinutes(), 750);
}

TEST(TimeEditTest, MinutesWhileEditingComeFromTheTypedValue) {
  struct Case {
    TzlkTimeStyle style;
    std::string text;
    int minutes;
  };
  // The style decides what the same digits mean: "830" is 0:08:30 in the long style, so 8 minutes,
  // but 8:30 in the short style, so 8 * 60 + 30 = 510.
  const std::vector<Case> cases = {
      {tsLong, "123045", 750}, {tsLong, "83000", 510},  {tsLong, "830", 8},
      {tsShort, "830", 510},   {tsShort, "2359", 1439}, {tsShort, "", 0},
  };
  for (const Case& c : cases) {
    TlxTimeEdit edit;
    edit.SetTimeStyle(c.style);
    // Sent straight to the control, so the editing state does not depend on a shown window or on
    // platform focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);  // the control is being edited
    QApplication::sendEvent(&edit, &in);
    edit.setText(QString::fromStdString(c.text));
    EXPECT_EQ(edit.GetMinutes(), c.minutes) << c.text;
  }
}

TEST(TimeEditTest, DisplayFormatFollowsTheTimeFormats) {
  rtl::TFormatSettings fs;
  fs.ShortTimeFormat = "h:mm";
  fs.LongTimeFormat = "hh:mm:ss";
  EXPECT_EQ(TlxTimeEdit::DisplayFormatFor(tsShort, fs), "0':'00");
  EXPECT_EQ(TlxTimeEdit::DisplayFormatFor(tsLong, fs), "0':'00':'00");
  // The separator follows TimeSeparator, and "nn" for the minutes gives the same two digits as
  // "mm". The hours keep a single 0 even for "HH", so they show without a leading zero.
  fs.TimeSeparator = '.';
  fs.ShortTimeFormat = "HH.nn";
  EXPECT_EQ(TlxTimeEdit::DisplayFormatFor(tsShort, fs), "0'.'00");
}

// ---- date edit ----

TEST(DateEditTest, WritesDatesInAFixedMask) {
  TlxDateEdit edit;
  EXPECT_EQ(edit.DateFormat(), "dd-MM-yyyy");
  EXPECT_TRUE(edit.IsEmpty());
  EXPECT_EQ(edit.Date(), 0);
  edit.SetDate(rtl::EncodeDate(2025, 4, 5));
  EXPECT_EQ(edit.Text(), "05-04-2025");
  EXPECT_EQ(edit.Date(), rtl::EncodeDate(2025, 4, 5));
  // A part of a date is padded to the full mask. The control is then not empty, yet Date() gives 0
  // because there is no whole date.
  edit.SetText("15");
  EXPECT_EQ(edit.Text(), "15-  -    ");
  EXPECT_EQ(edit.Date(), 0);
  edit.SetDate(0);
  EXPECT_TRUE(edit.IsEmpty());
}

// A missing month is taken from today and a missing year likewise; when the result lies before
// today, it moves on one step. With today at 20 March 2025, "15" moves one month to 15 April and
// "15-02" one year to 2026. The step is taken once: with 2024 typed, 15 March 2024 becomes 15
// April 2024, although that has passed too.
TEST(DateEditTest, CompletesADayOrADayAndMonthToTheNextSuchDate) {
  struct Case {
    std::string typed;
    std::string completed;
  };
  FixedToday today(2025, 3, 20);
  const std::vector<Case> cases = {
      {"15", Date(2025, 4, 15)},  // the 15th of this month has passed
      {"25", Date(2025, 3, 25)},         {"20", Date(2025, 3, 20)},  // today has not passed
      {"15-02", Date(2026, 2, 15)},      {"25-12", Date(2025, 12, 25)},
      {"15-02-2024", Date(2024, 2, 15)},  // complete: as typed
      {"15-  -2024", Date(2024, 4, 15)},  // a month of this year: passed, one month on
      {"15-  -24", Date(2024, 4, 15)},   {"", ""},
  };
  for (const Case& c : cases) {
    TlxDateEdit edit;
    edit.SetText(c.typed);
    edit.CompleteDate();
    if (c.completed.empty())
      EXPECT_TRUE(edit.IsEmpty());
    else
      EXPECT_EQ(edit.Text(), c.completed) << c.typed;
  }
}

// The 31st has not passed on 20 April, so the month stays April, which has 30 days. The error is
// expected rather than a shift to 1 May or to the next month with 31 days.
TEST(DateEditTest, ACompletedDayThatDoesNotExistIsADateError) {
  FixedToday today(2025, 4, 20);
  TlxDateEdit edit;
  edit.SetText("31");
  EXPECT_THROW(edit.CompleteDate(), rtl::EConvertError);
}

TEST(DateEditTest, NoCompletionWithAYearFirstDateFormat) {
  ScopedSettings settings;
  // Changed before the control is made, since the test expects the control to take its mask from
  // this format.
  rtl::FormatSettings().ShortDateFormat = "yyyy-MM-dd";
  FixedToday today(2025, 3, 20);
  TlxDateEdit edit;
  EXPECT_EQ(edit.DateFormat(), "yyyy-MM-dd");
  edit.SetText("15");
  // Read back from the control, because the mask may pad the typed digits.
  const std::string before = edit.Text();
  edit.CompleteDate();
  EXPECT_EQ(edit.Text(), before);
}

TEST(DateEditTest, LeavingChecksTheDate) {
  FixedToday today(2025, 3, 20);
  struct Case {
    std::string typed;
    std::string message;
    std::string text;
  };
  // 29 February tells a leap year from a common one: accepted in 2024, refused in 2025. Empty text
  // may be left without a message.
  const std::vector<Case> cases = {
      {"32-01-2025", "Ongeldige datum ingevuld", ""},
      {"15-13-2025", "Ongeldige datum ingevuld", ""},
      {"29-02-2025", "Ongeldige datum ingevuld", ""},
      {"29-02-2024", "", Date(2024, 2, 29)},
      {"01-02-25", "", Date(2025, 2, 1)},  // a two-digit year is written out
      {"", "", ""},
  };
  for (const Case& c : cases) {
    TlxDateEdit edit;
    edit.SetText(c.typed);
    EXPECT_EQ(ExitMessage(edit), c.message) << c.typed;
    // Refused and empty rows carry no expected text, so for them the message alone is checked.
    if (!c.text.empty()) {
      EXPECT_EQ(edit.Text(), c.text);
    }
  }
}

TEST(DateEditTest, PopupCalendarPicksADate) {
  FixedToday today(2025, 3, 20);
  TlxDateEdit edit;
  edit.show();
  edit.ShowCalendar();
  ASSERT_NE(edit.PopupCalendar(), nullptr);
  auto* calendar = edit.PopupCalendar()->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  // With an empty edit the calendar opens on today's date, which the fixed clock makes
  // predictable.
  EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 20));
  // Emitting the signal by hand avoids having to find the day's cell on screen. The pick closes
  // the popup, so `calendar` must not be used after this.
  emit calendar->clicked(QDate(2025, 6, 7));
  Process();
  EXPECT_EQ(edit.Text(), "07-06-2025");
  EXPECT_EQ(edit.PopupCalendar(), nullptr);
}

// ---- what the three share ----

struct Window {
  QWidget window;
  TlxDateEdit* date = new TlxDateEdit;
  TlxDayEdit* day = new TlxDayEdit;
  TlxTimeEdit* time = new TlxTimeEdit;
  QLineEdit* last = new QLineEdit;

  Window() {
    auto* layout = new QVBoxLayout(&window);
    // Adding a widget makes `window` its parent and owner, which is why nothing deletes the four
    // controls. The order of adding is also the order in which Enter walks through them.
    for (QWidget* w : std::initializer_list<QWidget*>{date, day, time, last}) layout->addWidget(w);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    Process();
  }
  // Gives false when the platform has no keyboard focus, but also when the control being left
  // refuses and keeps the focus.
  bool Focus(QWidget* w) {
    w->setFocus();
    Process();
    return w->hasFocus();
  }
};

// The key goes directly to the control; events are then processed so that the move to the next
// control is finished on return.
void PressEnter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w, &press);
  Process();
}

// Each Enter also runs the leaving step of the control: "25" is completed to 25 March 2025, "1503"
// is shown as 15-03 and "830" as 8:30.
TEST(DateDayTimeEditTest, EnterMovesOnToTheNextControl) {
  FixedToday today(2025, 3, 20);
  Window w;
  if (!w.Focus(w.date)) GTEST_SKIP() << "no keyboard focus on this platform";
  w.date->SetText("25");
  PressEnter(w.date);
  EXPECT_TRUE(w.day->hasFocus());
  EXPECT_EQ(w.date->Text(), Date(2025, 3, 25));
  w.day->setText("1503");
  PressEnter(w.day);
  EXPECT_TRUE(w.time->hasFocus());
  EXPECT_EQ(w.day->text().toStdString(), "15-03");
  w.time->setText("830");
  PressEnter(w.time);
  EXPECT_TRUE(w.last->hasFocus());
  EXPECT_EQ(w.time->text().toStdString(), "8:30");
  EXPECT_EQ(w.time->GetMinutes(), 510);
}

TEST(DateDayTimeEditTest, AnErrorOnLeavingIsShownAndTheFocusStays) {
  rtl::TScopedMessages scoped(std::make_unique<rtl::TScriptedMessageService>());
  // The cast relies on the scripted service installed just above, which must therefore stay in
  // scope for the whole test.
  auto& messages = static_cast<rtl::TScriptedMessageService&>(rtl::Messages());
  Window w;
  if (!w.Focus(w.day)) GTEST_SKIP() << "no keyboard focus on this platform";
  int exits = 0;
  QObject::connect(w.day, &TlxDayEdit::Exited, [&] { ++exits; });
  w.day->setText("3102");
  // The result is ignored on purpose, since the refusal of 31 February is expected to bring the
  // focus back to the day edit.
  w.Focus(w.last);
  EXPECT_TRUE(w.day->hasFocus());
  EXPECT_EQ(w.day->selectedText().toStdString(), "3102");
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_EQ(messages.Records()[0].request.text, "Ongeldige dag ingegeven");
  // A refused exit does not count as leaving, so Exited stays silent until the valid 28 February
  // below.
  EXPECT_EQ(exits, 0);

  w.day->setText("2802");
  EXPECT_TRUE(w.Focus(w.time));
  EXPECT_EQ(exits, 1);
  w.time->setText("1275");
  w.Focus(w.last);
  EXPECT_TRUE(w.time->hasFocus());
  // Two records in all: the valid day added none, and the 75 minutes of "1275" added the second.
  ASSERT_EQ(messages.Records().size(), 2u);
  EXPECT_EQ(messages.Records()[1].request.text, "Ongeldige tijd ingevuld");
}

}  // namespace
}  // namespace forms
