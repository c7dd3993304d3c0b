/*
 * Sets a value as one kind and reads it as the others, covering text, numbers, dates, durations,
 * callbacks and owned objects. Further tests cover the currency and postcode data of the locale,
 * and the check on e-mail addresses. The clock and the country are shared by the whole process, so
 * tests that depend on them hold a ClockGuard, which restores both at the end of its scope.
 * Table-driven tests stream the input into the check, so a failure names its row.
 */
#include <gtest/gtest.h>

#include "base/framework/zlk_adt.h"
#include "base/rtl/datetime.h"

namespace zlk {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

// Freezes the clock at the given moment. The destructor also sets the country back to 31, although
// the constructor does not touch it, so a test that changes the country needs a guard even if the
// date does not matter to it.
class ClockGuard {
 public:
  explicit ClockGuard(rtl::TDateTime now) {
    rtl::SetClock([now] { return now; });
  }
  ~ClockGuard() {
    rtl::ResetClock();
    TzlkLocaleSingleton::Instance().SetCountry(31);
  }
};

TEST(TypedValueTest, BooleanFromEveryKind) {
  TzlkADT v;
  v.SetBoolean(true);
  EXPECT_EQ(v.AsChar(), 'T');
  EXPECT_EQ(v.AsString(), "T");
  EXPECT_EQ(v.AsInteger(), 1);
  v.SetBoolean(false);
  EXPECT_EQ(v.AsChar(), 'F');

  struct Case {
    const char* text;
    bool expected;
  };
  for (const Case& c : {Case{"ja", true}, Case{"Ja", true}, Case{"true", true}, Case{"1", true},
                        Case{"yes", true}, Case{"nee", false}, Case{"0", false}, Case{"", false}}) {
    v.SetText(c.text);
    EXPECT_EQ(v.AsBoolean(), c.expected) << c.text;
  }
  // Not zero counts as true; going through a whole number first would turn 0.5 into 0 and so into
  // false.
  v.SetFloat(0.5);
  EXPECT_TRUE(v.AsBoolean());
  v.SetMinutes(0);
  EXPECT_FALSE(v.AsBoolean());
}

TEST(TypedValueTest, NumbersFromTextAndBack) {
  TzlkADT v;
  v.SetText("42");
  EXPECT_EQ(v.AsInteger(), 42);
  EXPECT_DOUBLE_EQ(v.AsFloat(), 42);
  // Text that is no number reads as 0 and raises nothing.
  v.SetText("geen getal");
  EXPECT_EQ(v.AsInteger(), 0);
  EXPECT_DOUBLE_EQ(v.AsFloat(), 0);
  v.SetFloat(2.5);
  EXPECT_EQ(v.AsInteger(), 2);  // halves to even
  EXPECT_EQ(v.AsString(), "2.50");
  v.SetFloat(1234567.891);
  EXPECT_EQ(v.AsString(), "1,234,567.89");
  v.SetAmount(-1234.5);
  EXPECT_EQ(v.AsString(), "-1,234.50");
}

TEST(TypedValueTest, DatesAndTimes) {
  ClockGuard clock(EncodeDate(2024, 5, 17) + EncodeTime(9, 30, 0, 0));
  const rtl::TDateTime moment = EncodeDate(2023, 2, 1) + EncodeTime(6, 15, 40, 0);
  TzlkADT v;
  v.SetDateTime(moment);
  EXPECT_EQ(v.AsString(), "01-02-2023 06:15:40");
  EXPECT_DOUBLE_EQ(v.AsDate(), EncodeDate(2023, 2, 1));
  EXPECT_NEAR(v.AsTime(), EncodeTime(6, 15, 40, 0), 1e-9);
  // 6:15:40 is 375.67 minutes, rounded to 376.
  EXPECT_EQ(v.AsMinutes(), 6 * 60 + 16);

  v.SetDate(moment);  // the time goes
  EXPECT_EQ(v.AsString(), "01-02-2023");
  EXPECT_DOUBLE_EQ(v.AsTime(), 0);
  EXPECT_EQ(v.AsMinutes(), 0);

  v.SetTime(moment);  // the day goes
  EXPECT_EQ(v.AsString(), "06:15:40");
  EXPECT_DOUBLE_EQ(v.AsDate(), 0);
  // A quarter of a day rounds to 0 whole days.
  EXPECT_EQ(v.AsInteger(), 0);

  // Text that is no date reads as today's date, not as 0; hence the frozen clock.
  v.SetText("geen datum");
  EXPECT_DOUBLE_EQ(v.AsDate(), EncodeDate(2024, 5, 17));
  v.SetText("1:30");
  EXPECT_EQ(v.AsMinutes(), 90);

  TzlkADT empty;
  // An empty value reads as the current moment when asked for a date, but as empty text when asked
  // for a string.
  EXPECT_DOUBLE_EQ(empty.AsDate(), EncodeDate(2024, 5, 17));
  EXPECT_DOUBLE_EQ(empty.AsDateTime(), EncodeDate(2024, 5, 17) + EncodeTime(9, 30, 0, 0));
  EXPECT_EQ(empty.AsString(), "");
}

TEST(TypedValueTest, DurationsInHoursMinutesAndSeconds) {
  TzlkADT v;
  // The text keeps counting hours beyond 24, while the date and time readings split the same 1530
  // minutes into 1 day and 1:30.
  v.SetMinutes(25 * 60 + 30);  // a day and 1:30
  EXPECT_EQ(v.AsString(), "25:30");
  EXPECT_DOUBLE_EQ(v.AsDate(), 1);
  EXPECT_NEAR(v.AsTime(), EncodeTime(1, 30, 0, 0), 1e-12);
  EXPECT_NEAR(v.AsDateTime(), 1 + EncodeTime(1, 30, 0, 0), 1e-12);
  v.SetHours(3);
  EXPECT_EQ(v.AsMinutes(), 180);
  EXPECT_EQ(v.AsString(), "3:00");
  // 3725 is 3600 + 2 * 60 + 5. A value set in seconds shows them in its text; one set in minutes
  // or hours does not.
  v.SetSeconds(3725);  // 1:02:05
  EXPECT_EQ(v.AsMinutes(), 62);
  EXPECT_EQ(v.AsString(), "1:02:05");
}

TEST(TypedValueTest, CallbacksAreReadEachTime) {
  int calls = 0;
  TzlkADT v;
  // The callback runs on each read and its result is not kept, so the counter moves from 1 to 2.
  // It refers to calls, which has to outlive the value.
  v.SetTextCallback([&calls] { return "waarde " + std::to_string(++calls); });
  EXPECT_EQ(v.Kind(), zlk::adt::kTextCallback);
  EXPECT_EQ(v.AsString(), "waarde 1");
  EXPECT_EQ(v.AsString(), "waarde 2");
  v.SetFloatCallback([] { return 7.25; });
  EXPECT_EQ(v.AsString(), "7.25");
  EXPECT_EQ(v.AsInteger(), 7);
}

TEST(TypedValueTest, ChangingTheKindReleasesOwnedValues) {
  TzlkADT v;
  v.SetObject(std::make_unique<TzlkObjectAbstract>());
  EXPECT_NE(v.AsObject(), nullptr);
  v.SetText("tekst");  // the object is freed (the leak check would see it otherwise)
  EXPECT_EQ(v.AsObject(), nullptr);
  v.SetKind(zlk::adt::kInteger);
  // Going back to the text kind does not bring the old text back.
  v.SetKind(zlk::adt::kText);
  EXPECT_EQ(v.AsString(), "");  // the text went with the kind change
}

TEST(TypedValueTest, LocaleCurrencyFollowsTheEuro) {
  TzlkLocaleSingleton& locale = TzlkLocaleSingleton::Instance();
  struct Case {
    int country;
    int year;
    const char* code;
    int decimals;
    const char* letters;
    const char* mask;
  };
  // The years 2001 and 2002 lie on either side of the change to the euro. For country 32 the
  // decimals change with it, from 0 to 2.
  const Case cases[] = {
      {31, 2024, "EUR", 2, "NL", "9999 >ll;1; "}, {31, 2001, "NLG", 2, "NL", "9999 >ll;1; "},
      {32, 2001, "BEF", 0, "B", "9999;1; "},      {32, 2002, "EUR", 2, "B", "9999;1; "},
      {49, 2001, "DEM", 2, "D", "99999;1; "},     {49, 2010, "EUR", 2, "D", "99999;1; "},
  };
  for (const Case& c : cases) {
    // One guard for each row: at the end of the pass it resets the country too, so the checks have
    // to stay inside the loop.
    ClockGuard clock(EncodeDate(c.year, 1, 1));
    locale.SetCountry(c.country);
    EXPECT_EQ(locale.CurrencyCode(), c.code) << c.country << " " << c.year;
    EXPECT_EQ(locale.CurrencyDecimals(), c.decimals) << c.country << " " << c.year;
    EXPECT_EQ(locale.CountryLetters(), c.letters);
    EXPECT_EQ(locale.PostcodeMaskText(), c.mask);
  }
  {
    ClockGuard clock(EncodeDate(2024, 1, 1));
    locale.SetCountry(44);
    // A country without data gives empty strings. PostcodeMask takes the country as an argument
    // and does not depend on the current one.
    EXPECT_EQ(locale.CountryLetters(), "");
    EXPECT_EQ(locale.PostcodeMask(44), "");
    EXPECT_EQ(locale.PostcodeMask(49), "99999;1; ");
  }
  EXPECT_EQ(locale.Country(), 31);  // the guard puts the Netherlands back
}

TEST(TypedValueTest, AmountsUseTheCurrencyDecimals) {
  ClockGuard clock(EncodeDate(2001, 6, 1));
  TzlkLocaleSingleton::Instance().SetCountry(32);
  TzlkADT v;
  v.SetAmount(1234.5);
  // In 2001 country 32 still has a currency without decimals. The half goes up to 1,235 here,
  // whereas AsInteger rounds halves to even.
  EXPECT_EQ(v.AsString(), "1,235");
}

TEST(TypedValueTest, EmailAddresses) {
  struct Case {
    const char* address;
    bool valid;
  };
  // The part before the @ consists of pieces between dots, none of them empty; a quoted piece may
  // hold a space or an escaped quote. The domain needs at least two labels, and a hyphen may stand
  // only inside a label.
  const Case cases[] = {
      {"jan.jansen@voorbeeld.nl", true},
      {"jan@voorbeeld", false},  // one label
      {"jan..jansen@voorbeeld.nl", false},
      {".jan@voorbeeld.nl", false},
      {"jan.@voorbeeld.nl", false},
      {"\"jan jansen\"@voorbeeld.nl", true},
      {"\"jan\\\"s\"@voorbeeld.nl", true},  // an escaped quote
      {"\"jan\r\"@voorbeeld.nl", false},
      {"\"open@voorbeeld.nl", false},
      {"\"jan\".jansen@voorbeeld.nl", true},
      {"jan@-voorbeeld.nl", false},
      {"jan@voorbeeld-.nl", false},
      {"jan@voor-beeld.nl", true},
      {"jan@voorbeeld..nl", false},
      {"jan@voorbeeld.nl.", false},
      {"j!#$%&'*+-=?^_`{|}~@a.b", true},
      {"j\xe9@a.b", true},  // characters 128-255 stand in atoms
      {"jan jansen@voorbeeld.nl", false},
      {"jan@voor_beeld.nl", false},
      {"@voorbeeld.nl", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidEmail(c.address), c.valid) << c.address;
}

}  // namespace
}  // namespace zlk
