/*
 * Drives the formatters, mostly made by name through the registry: a test sets a text or number,
 * calls Prettify, Complete, Validate or Step, and then looks at the resulting text, value, error
 * message or change events. Prettify and Complete rewrite the text, while Validate reports bad
 * input by throwing EZlkError and turns a good date or time into a typed value. The results also
 * depend on two pieces of shared state, the clock and the current country, which the fixture puts
 * back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/framework/zlk_exception.h"
#include "base/framework/zlk_prettify.h"
#include "base/rtl/datetime.h"

namespace zlk {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

// Fixes today at 17 May 2024 and the country; both go back afterwards.
class FormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtl::SetClock([] { return EncodeDate(2024, 5, 17) + EncodeTime(10, 0, 0, 0); });
  }
  void TearDown() override {
    rtl::ResetClock();
    // The country sits in a singleton that outlives the fixture. Without this line the next test
    // would start with the last country set, and the texts expected for 31 would no longer match.
    TzlkLocaleSingleton::Instance().SetCountry(31);
  }

  // The check records a failure and still returns the pointer, because a fatal gtest assertion
  // cannot be used in a function that returns a value. Callers use the result at once, so pass
  // registered names.
  static std::unique_ptr<TzlkPrettifyAbstract> Make(const std::string& format) {
    auto f = CreatePrettify(format);
    EXPECT_NE(f, nullptr) << format;
    return f;
  }
  // The text after Prettify.
  static std::string Prettified(const std::string& format, const std::string& text) {
    auto f = Make(format);
    f->SetValueText(text);
    f->Prettify();
    return f->AsString();
  }
  // The message of Validate; empty when the text is valid.
  static std::string ValidateMessage(TzlkPrettifyAbstract& f) {
    // Just EZlkError becomes a text. Any other exception passes through and fails the test.
    try {
      f.Validate();
    } catch (const EZlkError& e) {
      return e.what();
    }
    return {};
  }
  // Works on a formatter of its own. Use the other overload to look at the value or kind that
  // Validate leaves behind.
  static std::string ValidateMessage(const std::string& format, const std::string& text) {
    auto f = Make(format);
    f->SetValueText(text);
    return ValidateMessage(*f);
  }
};

TEST_F(FormatterTest, RegistryMakesEveryFormat) {
  struct Case {
    const char* name;
    int value_kind;
  };
  const Case cases[] = {
      {"Default", 0},
      {"CapFirst", 1},
      {"InitCap", 1},
      {"UpperCase", 1},
      {"LowerCase", 1},
      {"AlphaNumeric", 1},
      {"AlphaNumUnderscore", 1},
      {"Bank/Giro", 1},
      {"EAN8", 1},
      {"EAN13", 1},
      {"Email", 1},
      {"EmailList", 1},
      {"Naam", 1},
      {"Postcode", 1},
      {"StrNumeric", 1},
      {"Telefoon", 1},
      {"Voorletters", 1},
      {"StrDateDMY", 1},
      {"Numeric", 2},
      {"Currency", 2},
      {"CurrencyPlus", 2},
      {"Date", 3},
      {"dd-mm-yyyy", 3},
      {"dd-mm-yy", 3},
      {"dd-mm", 3},
      {"Time", 4},
      {"hh:nn:ss", 4},
      {"hh:nn", 4},
      {"hhh:nn", 4},
  };
  // Fatal on purpose: the loop indexes the registry by position and would run past its end if it
  // were shorter. The order of the registry is checked too, so a new format has to be added at the
  // same place in both lists.
  ASSERT_EQ(PrettifyRegistry().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(PrettifyRegistry()[i].first, cases[i].name);
    auto f = Make(cases[i].name);
    EXPECT_EQ(f->FormatName(), cases[i].name);
    EXPECT_EQ(f->ValueKind(), cases[i].value_kind) << cases[i].name;
    EXPECT_EQ(f->AsString(), "");
    EXPECT_EQ(f->CountryCode(), 31);
  }
  EXPECT_NE(CreatePrettify("naam"), nullptr);  // letter case ignored
  EXPECT_EQ(CreatePrettify("Onbekend"), nullptr);
}

TEST_F(FormatterTest, TextsArePrettified) {
  struct Case {
    const char* format;
    const char* text;
    const char* expected;
  };
  // Telefoon puts the area code in brackets and groups the rest in pairs from the right, so
  // 1234567 becomes 1 23 45 67; a number starting with 00 gets no area code. Bank/Giro chooses its
  // grouping by length: seven digits 12 34 567, nine with dots, ten in pairs. Postcode drops other
  // characters and whatever follows the second letter. EAN8 fills up with zeros on the left. The
  // texts hold one byte per character, with \xe9 and \xc9 as the small and capital accented e.
  const Case cases[] = {
      {"CapFirst", "ijsselmeer", "IJsselmeer"},
      {"CapFirst", "jan DE vries", "Jan DE vries"},
      {"InitCap", "JAN DE VRIES", "Jan de vries"},
      {"UpperCase", "caf\xe9 ijs", "CAF\xc9 IJS"},
      {"LowerCase", "CAF\xc9 IJS", "caf\xe9 ijs"},
      {"AlphaNumeric", "a-b c_1!", "abc1"},
      {"AlphaNumUnderscore", "a-b c_1!", "ab_c_1"},
      {"StrNumeric", "tel: 06-123", "06123"},
      {"Naam", "de heer van den berg-jansen", "De Heer Van Den Berg-Jansen"},
      {"Naam", "d'hont", "d'Hont"},
      {"Naam", "JAN A", "Jan a"},  // the last character stays
      {"Naam", "ijsbrand o.j. de wit", "IJsbrand O.J. De Wit"},
      {"Voorletters", "j.p. b", "J.P.B."},
      {"Voorletters", "", ""},
      {"Postcode", "1234ab", "1234 AB"},
      {"Postcode", " 1234 a-b c", "1234 AB"},
      {"Postcode", "1234", "1234"},
      {"Telefoon", "0201234567", "(020) 1 23 45 67"},
      {"Telefoon", "06-12345678", "(06) 12 34 56 78"},
      {"Telefoon", "0513123456", "(0513) 12 34 56"},
      {"Telefoon", "0800 1234", "(0800) 12 34"},
      {"Telefoon", "1234567", "1 23 45 67"},
      {"Telefoon", "123456", "12 34 56"},
      {"Telefoon", "0031", "00 31"},
      {"Telefoon", "01", "(01) "},  // an area code cut short keeps what there is
      {"Bank/Giro", "123456789", "12.34.56.789"},
      {"Bank/Giro", "1234567", "12 34 567"},
      {"Bank/Giro", "12 3456 7890", "12 34 56 78 90"},
      {"Bank/Giro", "1", "1"},
      {"EAN8", "1234", "00001234"},
      {"EAN13", "40063-81333931", "4006381333931"},
      {"Email", " jan @ voorbeeld.nl.", "jan@voorbeeld.nl"},
      {"EmailList", "a@b.nl ; c@d.nl.", "a@b.nl;c@d.nl"},
      {"StrDateDMY", "01022024", "01-02-2024"},
      {"StrDateDMY", "5/7/2024", "05-07-2024"},
      {"StrDateDMY", "3112", "31-12"},
      {"StrDateDMY", "4", "04"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Prettified(c.format, c.text), c.expected) << c.format << " " << c.text;
}

TEST_F(FormatterTest, CountrySpecificTexts) {
  struct Case {
    int country;
    const char* format;
    const char* text;
    const char* prettified;
    const char* message;
  };
  // The country decides both the clean-up and the check. For 32 a postcode is cut to four digits,
  // for 49 to five, and for 44 letters and digits are kept as capitals. The last row passes
  // although the same nine digits fail the bank check under 31.
  const Case cases[] = {
      {32, "Postcode", "10000b", "1000", ""},
      {32, "Postcode", "0999", "0999", "Ongeldige postcode"},
      {49, "Postcode", "123456", "12345", ""},
      {49, "Postcode", "09999", "09999", "Ongeldige postcode"},
      {44, "Postcode", "sw1a 1aa", "SW1A1AA", ""},
      {32, "Telefoon", "0201234567", "0201234567", ""},
      {32, "Bank/Giro", "123456788", "123456788", ""},
  };
  for (const Case& c : cases) {
    // The country is set before Make, so it holds for everything the formatter does, from its
    // creation on.
    TzlkLocaleSingleton::Instance().SetCountry(c.country);
    auto f = Make(c.format);
    f->SetValueText(c.text);
    f->Prettify();
    EXPECT_EQ(f->AsString(), c.prettified) << c.country << " " << c.text;
    EXPECT_EQ(ValidateMessage(*f), c.message) << c.country << " " << c.text;
  }
  TzlkLocaleSingleton::Instance().SetCountry(49);
  // The mask follows the country as well: five digits for 49, and four digits, a space and two
  // letters for 31, with > turning the letters into capitals.
  EXPECT_EQ(Make("Postcode")->EditMask(), "99999;1; ");
  TzlkLocaleSingleton::Instance().SetCountry(31);
  EXPECT_EQ(Make("Postcode")->EditMask(), "9999 >ll;1; ");
}

TEST_F(FormatterTest, TextsAreValidated) {
  struct Case {
    const char* format;
    const char* text;
    const char* message;  // empty: valid
  };
  // Validate judges the text as it stands, so 1234 ab fails for its small letters although
  // Prettify would correct them. With weights 9 down to 1, bank number 123456789 adds up to 165, a
  // multiple of 11, while 123456788 gives 164. For 1236 the sum is 1*3 + 2 + 3*3 + 6 = 20, a
  // multiple of 10, and the missing leading zeros do no harm. Blank texts pass, and so do empty
  // entries in a mail list.
  const Case cases[] = {
      {"Postcode", "1234 AB", ""},
      {"Postcode", "9999ZZ", ""},
      {"Postcode", "", ""},
      {"Postcode", "0999 AB", "Ongeldige postcode"},
      {"Postcode", "1234", "Ongeldige postcode"},
      {"Postcode", "1234 A1", "Ongeldige postcode"},
      {"Postcode", "1234 ab", "Ongeldige postcode"},
      {"Postcode", "12A4 AB", "Ongeldige postcode"},
      {"Bank/Giro", "12.34.56.789", ""},
      {"Bank/Giro", "123456788", "Ongeldig bankrekeningnummer"},
      {"Bank/Giro", "1234567", ""},  // only nine-digit numbers carry the check
      {"EAN8", "1236", ""},
      {"EAN8", "00001234", "Ongeldige EAN8-barcode ingevuld"},
      {"EAN8", "12a6", "Ongeldige EAN8-barcode ingevuld"},
      {"EAN13", "4006381333931", ""},
      {"EAN13", "4006381333932", "Ongeldige EAN13-barcode ingevuld"},
      {"Email", "jan.jansen@voorbeeld.nl", ""},
      {"Email", "jan@voorbeeld", "Ongeldig Email adres"},
      {"Email", "  ", ""},
      {"EmailList", "a@b.nl; c@d.nl", ""},
      {"EmailList", "a@b.nl;;c@d.nl", ""},
      {"EmailList", "a@b.nl;fout", "Ongeldig Email adres"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValidateMessage(c.format, c.text), c.message) << c.format << " " << c.text;
}

TEST_F(FormatterTest, NumericFormats) {
  TzlkPrettifyNumeric n;
  EXPECT_EQ(n.Decimals(), 2);
  EXPECT_EQ(n.DisplayFormat(), ",0.00;-,0.00");
  EXPECT_EQ(n.EditFormat(), ",0.00;-,0.00");
  n.SetDecimals(0);
  EXPECT_EQ(n.EditFormat(), ",0.;-,0.");
  // Without decimals the increment is rounded to a whole number of at least 1, so 0.3 becomes 1
  // and 2.6 becomes 3. With two decimals 0.25 is kept.
  n.SetIncrement(0.3);
  EXPECT_DOUBLE_EQ(n.Increment(), 1);
  n.SetIncrement(2.6);
  EXPECT_DOUBLE_EQ(n.Increment(), 3);
  n.SetDecimals(2);
  n.SetIncrement(0.25);
  EXPECT_DOUBLE_EQ(n.Increment(), 0.25);

  TzlkPrettifyCurrency c;
  c.SetDecimals(5);  // the currency's decimals hold
  EXPECT_EQ(c.Decimals(), 2);
  TzlkPrettifyCurrencyPlus plus;
  EXPECT_EQ(plus.DisplayFormat(), "\x80 ,0.00;-\x80 ,0.00");
  std::vector<std::string> events;
  // The handler is set before the value, because the event raised by SetFloat is what the test
  // collects. It carries the displayed text, with the minus sign in front of the currency sign.
  plus.SetOnChange([&](TzlkPrettifyAbstract&, const std::string& text) { events.push_back(text); });
  plus.SetFloat(-1234.5);
  EXPECT_EQ(events, std::vector<std::string>{"-\x80 1,234.50"});
}

TEST_F(FormatterTest, NumericRanges) {
  TzlkPrettifyNumeric n;
  // The text holds pairs of minimum and maximum: here 0 to 10 and 20 to an open end. The open end
  // counts as 1e13, which MaxValue returns below; MinValue gives the lower bound of the first
  // range.
  n.SetRangeText("0|10|20|+");
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"5", ""},
      {"25", ""},
      {"10", ""},
      {"10.0000000001", ""},  // bounds within the float tolerance
      {"15", "Waarde valt buiten de range(s) 0,10,20,+"},
      {"-1", "Waarde valt buiten de range(s) 0,10,20,+"},
  };
  for (const Case& c : cases) {
    n.SetValueText(c.text);
    EXPECT_EQ(ValidateMessage(n), c.message) << c.text;
  }
  EXPECT_DOUBLE_EQ(n.MinValue(), 0);
  EXPECT_DOUBLE_EQ(n.MaxValue(), 1e13);
}

TEST_F(FormatterTest, NumericRangeTextErrorsKeepThePreviousRanges) {
  std::string many;
  // Builds 101 ranges, 0|1|2|3 and so on. They are in order and do not overlap, so their number is
  // the one reason left to refuse them.
  for (int i = 0; i < 101; ++i)
    many += std::to_string(i * 2) + "|" + std::to_string(i * 2 + 1) + "|";
  // Drops the last bar, which would otherwise start another value.
  many.pop_back();
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"0|10|20", "Oneven aantal waarden in 0|10|20"},
      {"10|0", "Maximum is kleiner dan het minimum in range 1"},
      {"0|10|30|20", "Maximum is kleiner dan het minimum in range 2"},
      {"0|10|5|20", "Range 1 en 2 overlappen elkaar"},
      {many, "Teveel waarden in " + many},
  };
  TzlkPrettifyNumeric n;
  // Valid ranges to fall back on. Each refused text has to leave them in force, so a text must be
  // checked in full before anything is stored.
  n.SetRangeText("1|5");
  for (const Case& c : cases) {
    try {
      n.SetRangeText(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const EZlkError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(n.RangeText(), "1|5");
    // 7 lies outside 1|5 but inside 0|10, with which several refused texts begin. An error here
    // shows that the old ranges still do the checking, and not just that the old text is still
    // returned.
    n.SetValueText("7");
    EXPECT_NE(ValidateMessage(n), "");
  }
  n.SetRangeText("0|10|10|20");  // ranges may touch
  // An empty text takes the ranges away, after which Validate has no bounds to test against.
  n.SetRangeText("");
  EXPECT_EQ(ValidateMessage(n), "");
}

TEST_F(FormatterTest, NumericValueMovesIntoNewRanges) {
  struct Case {
    double value;
    const char* ranges;
    double expected;
  };
  // A value outside the ranges goes to the nearest bound: in the gap between 10 and 20, 14 moves
  // down to 10 and 16 moves up to 20. A minus sign stands for an open lower end, which counts as
  // -1e13.
  const Case cases[] = {
      {50, "0|10", 10},       {-3, "0|10", 0}, {14, "0|10|20|30", 10},
      {16, "0|10|20|30", 20}, {5, "0|10", 5},  {-2e13, "-|+", -1e13},
  };
  for (const Case& c : cases) {
    TzlkPrettifyNumeric n;
    // The value goes in first, while there are no ranges yet. It is the later SetRangeText that
    // has to move it.
    n.SetFloat(c.value);
    n.SetRangeText(c.ranges);
    EXPECT_DOUBLE_EQ(n.AsFloat(), c.expected) << c.value << " in " << c.ranges;
  }
}

TEST_F(FormatterTest, NumericSteps) {
  struct Case {
    const char* ranges;
    double increment;
    double from;
    bool up;
    double expected;
  };
  // A step that lands in a gap goes on to the bound on the far side: 10 + 1 = 11 lies between 10
  // and 20, so the result is 20, and 20 - 1 = 19 goes down to 10. Where no range lies in that
  // direction, the value stays. Without ranges the increment is simply added or taken off.
  const Case cases[] = {
      {"0|10|20|+", 1, 10, true, 20},  // over the gap
      {"0|10|20|+", 1, 20, false, 10}, {"0|10|20|+", 1, 5, true, 6},
      {"0|10|20|+", 1, 0, false, 0},    // below the first minimum: stays
      {"0|10|20|30", 1, 30, true, 30},  // beyond the last maximum: stays
      {"", 2.5, 1, true, 3.5},         {"", 1, 1, false, 0},
  };
  for (const Case& c : cases) {
    TzlkPrettifyNumeric n;
    n.SetRangeText(c.ranges);
    n.SetIncrement(c.increment);
    n.SetFloat(c.from);
    int changes = 0;
    // Set after SetFloat, so that the counter sees just the change made by Step. A step that
    // leaves the value where it was must raise no event.
    n.SetOnChange([&](TzlkPrettifyAbstract&, const std::string&) { ++changes; });
    n.Step(c.up);
    EXPECT_DOUBLE_EQ(n.AsFloat(), c.expected) << c.ranges << " from " << c.from;
    EXPECT_EQ(changes, c.expected != c.from ? 1 : 0) << c.ranges << " from " << c.from;
  }
}

TEST_F(FormatterTest, NumericMinimumAndMaximum) {
  // The calls build on each other, so their order matters. A bound not yet set counts as 0, which
  // gives 0|100. The bound being set wins and pulls the other along if they would cross: minimum 3
  // lifts the maximum from 0 to 3, and maximum 0 then brings the minimum back to 0.
  TzlkPrettifyNumeric n;
  n.SetMaxValue(100);
  EXPECT_EQ(n.RangeText(), "0|100");
  n.SetMinValue(-5);
  EXPECT_EQ(n.RangeText(), "-5|100");
  n.SetMaxValue(-10);  // the minimum follows a lower maximum
  EXPECT_EQ(n.RangeText(), "-10|-10");
  n.SetMinValue(0);  // both bounds 0: no ranges
  EXPECT_EQ(n.RangeText(), "");
  n.SetMinValue(3);
  EXPECT_EQ(n.RangeText(), "3|3");
  n.SetMaxValue(0);
  EXPECT_EQ(n.RangeText(), "");
}

TEST_F(FormatterTest, DatesAreCompleted) {
  struct Case {
    const char* format;
    const char* text;
    const char* expected;  // nullptr: "Ongeldige datum ingevuld"
  };
  // Missing parts are filled in from today, 17 May 2024, looking forward: 20 is still to come this
  // month, while 10 has passed and moves to June. A missing day becomes the 1st. A two-digit year
  // follows the window that starts at 1974, so 99 means 1999 and 24 means 2024. An empty mask
  // stays as it is. The dd-mm format accepts 29-02 without asking for a leap year.
  const Case cases[] = {
      {"Date", "15-6-2024", "15-6-2024"},
      {"Date", " 5- 6-2024", "5-6-2024"},
      {"Date", "15-6", "15-6-2024"},
      {"Date", "1-3", "1-3-2025"},  // without a year: the next 1 March
      {"Date", "20", "20-5-2024"},
      {"Date", "10", "10-6-2024"},  // without a month: the next 10th
      {"Date", "-6-2024", "1-6-2024"},
      {"Date", "15-6-24", "15-6-2024"},
      {"Date", "15-6-99", "15-6-1999"},
      {"Date", "1-3-2020", "1-3-2020"},  // a full date stays in the past
      {"Date", "", ""},
      {"Date", "  -  -    ", "  -  -    "},
      {"Date", "31-2-2024", nullptr},
      {"Date", "12-ab-2024", nullptr},
      {"Date", "12-5-2024x", nullptr},
      {"dd-mm-yyyy", "5-6-2024", "05-06-2024"},
      {"dd-mm-yy", "5-6-2024", "05-06-24"},
      {"dd-mm", "5-6", "05-06"},
      {"dd-mm", "29-02", "29-02"},
      {"dd-mm", "30-02", nullptr},
  };
  for (const Case& c : cases) {
    auto f = Make(c.format);
    f->SetValueText(c.text);
    try {
      f->Complete();
      // Reached when Complete did not throw, so a row that expects an error fails here; the catch
      // block tests the opposite.
      EXPECT_NE(c.expected, nullptr) << c.format << " " << c.text;
      if (c.expected) EXPECT_EQ(f->AsString(), c.expected) << c.format << " " << c.text;
    } catch (const EZlkError& e) {
      EXPECT_EQ(c.expected, nullptr) << c.format << " " << c.text;
      EXPECT_EQ(std::string(e.what()), "Ongeldige datum ingevuld");
    }
  }
}

TEST_F(FormatterTest, DatesAreValidated) {
  auto f = Make("Date");
  f->SetValueText("15-6");
  // Validate fills in the missing year and replaces the text by a date value, which Kind and
  // AsDate show next.
  EXPECT_EQ(ValidateMessage(*f), "");
  EXPECT_EQ(f->Kind(), zlk::adt::kDate);
  EXPECT_DOUBLE_EQ(f->AsDate(), EncodeDate(2024, 6, 15));
  f->SetValueText("  -  -    ");
  EXPECT_EQ(ValidateMessage(*f), "");
  // Unlike Complete, Validate turns a mask without digits into an empty text.
  EXPECT_EQ(f->AsString(), "");
  f->SetValueText("29-2-2023");
  EXPECT_EQ(ValidateMessage(*f), "Ongeldige datum ingevuld");

  // Day and month alone still become a full date. The 29th has to survive, so the year behind it
  // must be a leap year; the test leaves open which one.
  auto day_month = Make("dd-mm");
  day_month->SetValueText("29-02");
  EXPECT_EQ(ValidateMessage(*day_month), "");
  EXPECT_EQ(rtl::FormatDateTime("dd-mm", day_month->AsDate()), "29-02");
}

TEST_F(FormatterTest, DateAndTimeFormats) {
  struct Case {
    const char* format;
    const char* display;
    const char* edit;
    const char* mask;
  };
  // The display format may be shorter than the edit format: Time shows H without a leading zero
  // but edits with hh, in line with the two positions in its mask. For hhh the mask has three.
  const Case cases[] = {
      {"Date", "d-M-yyyy", "d-M-yyyy", "!99-99-9999;1; "},
      {"dd-mm-yy", "dd-mm-yy", "dd-mm-yy", "!99-99-99;1; "},
      {"dd-mm", "dd-mm", "dd-mm", "!99-99;1; "},
      {"Time", "H:nn:ss", "hh:nn:ss", "!99:99:99;1; "},
      {"hh:nn", "hh:nn", "hh:nn", "!99:99;1; "},
      {"hhh:nn", "hhh:nn", "hhh:nn", "!999:99;1; "},
  };
  for (const Case& c : cases) {
    auto f = Make(c.format);
    EXPECT_EQ(f->DisplayFormat(), c.display) << c.format;
    EXPECT_EQ(f->EditFormat(), c.edit) << c.format;
    EXPECT_EQ(f->EditMask(), c.mask) << c.format;
  }
  EXPECT_TRUE(Make("Date")->UsesFourDigitYear());

  auto date = Make("Date");
  std::vector<std::string> events;
  date->SetOnChange(
      [&](TzlkPrettifyAbstract&, const std::string& text) { events.push_back(text); });
  // Setting the text raises the first event and Validate the second. Both texts are the same
  // because the edit format d-M-yyyy adds no leading zeros.
  date->SetValueText("3-4-2024");
  date->Validate();  // now a date value, passed on in the edit format
  EXPECT_EQ(events, (std::vector<std::string>{"3-4-2024", "3-4-2024"}));
}

TEST_F(FormatterTest, TimesAreValidated) {
  struct Case {
    const char* format;
    const char* text;
    const char* message;
    const char* value;  // AsString afterwards
  };
  // Missing minutes or seconds count as 0, so 7:5 becomes 07:05:00. Too many hours have a message
  // of their own, with a limit of 23 or, for hhh:nn, 999. After an error the text stays exactly as
  // typed, so the user can correct it.
  const Case cases[] = {
      {"Time", "12:34:56", "", "12:34:56"},
      {"Time", "7:5", "", "07:05:00"},
      {"Time", "23:59:59", "", "23:59:59"},
      {"Time", "  :  :  ", "", ""},
      {"Time", "24:00:00", "Max. 23 uren toegestaan", "24:00:00"},
      {"Time", "12:60:00", "Ongeldige tijd ingevuld", "12:60:00"},
      {"Time", "12:00:60", "Ongeldige tijd ingevuld", "12:00:60"},
      {"Time", "12:ab", "Ongeldige tijd ingevuld", "12:ab"},
      {"Time", "-1:00", "Ongeldige tijd ingevuld", "-1:00"},
      {"hh:nn", "08:30", "", "08:30:00"},
      {"hhh:nn", "120:30", "", "120:30"},
      {"hhh:nn", "999:59", "", "999:59"},
      {"hhh:nn", "1000:00", "Max. 999 uren toegestaan", "1000:00"},
      {"hhh:nn", "10:75", "Ongeldige tijd ingevuld", "10:75"},
  };
  for (const Case& c : cases) {
    auto f = Make(c.format);
    f->SetValueText(c.text);
    EXPECT_EQ(ValidateMessage(*f), c.message) << c.format << " " << c.text;
    EXPECT_EQ(f->AsString(), c.value) << c.format << " " << c.text;
  }
  auto hours = Make("hhh:nn");
  hours->SetValueText("120:30");
  hours->Validate();
  // Hours can go past a day here, so the value is kept as a number of minutes: 120 * 60 + 30 =
  // 7230.
  EXPECT_EQ(hours->Kind(), zlk::adt::kMinutes);
  EXPECT_EQ(hours->AsMinutes(), 120 * 60 + 30);
}

TEST_F(FormatterTest, TimesAreAligned) {
  struct Case {
    const char* format;
    const char* text;
    const char* completed;
  };
  // Complete fills each part with zeros on the left up to its width in the format, three digits
  // for hhh, and adds missing parts as 00. An empty text stays empty.
  const Case cases[] = {
      {"Time", "1:5", "01:05:00"},
      {"Time", "", ""},
      {"hh:nn", "7", "07:00"},
      {"hhh:nn", "5:3", "005:03"},
  };
  for (const Case& c : cases) {
    auto f = Make(c.format);
    f->SetValueText(c.text);
    f->Complete();
    EXPECT_EQ(f->AsString(), c.completed) << c.format << " " << c.text;
  }
  auto f = Make("hh:nn");
  f->SetValueText("7");
  // Typing the separator after a single digit first fills the hours, so 7 becomes 07. The key is
  // returned and not added to the formatter's own text; the digit that follows changes nothing.
  EXPECT_EQ(f->FilterKey(2, ':'), ':');
  EXPECT_EQ(f->AsString(), "07");
  EXPECT_EQ(f->FilterKey(2, '5'), '5');
  EXPECT_EQ(f->AsString(), "07");
}

}  // namespace
}  // namespace zlk
