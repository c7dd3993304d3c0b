/*
 * Checks the numeric edit field: its list of allowed ranges, the formats, the stepping by buttons
 * and keys, and the moment at which typed text becomes the value. Text and value are separate
 * here: setText alone changes just the text, and ValidateEntry, Enter, a step or leaving the field
 * takes it over if it is in range. A value set by code is drawn as text and read back, so the
 * format in force affects what is stored. The first tests call the methods directly, while the
 * later ones use shown windows with real timers, mouse input and focus.
 */
#include "base/forms/spin_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "support/hand_klik.h"

namespace forms {
namespace {

using Ranges = std::vector<std::pair<double, double>>;

// Turns the ranges into pairs, which can be compared and printed by the expectations.
Ranges RangesOf(const TlxSpinEdit& edit) {
  Ranges out;
  for (const auto& r : edit.Ranges()) out.emplace_back(r.min, r.max);
  return out;
}

std::string TextOf(const QLineEdit& edit) { return edit.text().toStdString(); }

// The event goes straight to the widget, so it needs neither a shown window nor the focus. An
// empty text stands for a key that types nothing.
void Type(QWidget& w, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
}

void Mouse(QWidget* w, QEvent::Type type) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

TEST(SpinEditTest, StartsWithTheDefaultsAndTheRangeZeroToHundred) {
  TlxSpinEdit edit;
  EXPECT_EQ(edit.DataType(), dtExtended);
  EXPECT_EQ(edit.NumericType(), ntGeneral);
  EXPECT_EQ(edit.Digits(), 12);
  EXPECT_EQ(edit.Decimals(), 2);
  EXPECT_EQ(edit.Increment(), 1.0);
  EXPECT_EQ(edit.MinMax(), "0|100");
  EXPECT_EQ(RangesOf(edit), (Ranges{{0, 100}}));
  EXPECT_TRUE(edit.Validate());
  EXPECT_EQ(edit.Value(), 0);
  EXPECT_EQ(TextOf(edit), "0");
}

TEST(SpinEditTest, ReadsRangeLists) {
  struct Case {
    std::string text;
    Ranges ranges;
  };
  // "-" is the smallest positive value, 5e-324, and not the most negative one, so "-|+" leaves out
  // zero and everything below it. An empty list means the same as "-|+", and "3|3" allows a single
  // value.
  const std::vector<Case> cases = {
      {"0|100", {{0, 100}}},
      {"1|5|10|20", {{1, 5}, {10, 20}}},
      {"-|+", {{5e-324, 1.7e308}}},
      {"", {{5e-324, 1.7e308}}},
      {"-|100", {{5e-324, 100}}},
      {"-5|-1|0.5|2.25", {{-5, -1}, {0.5, 2.25}}},
      {"3|3", {{3, 3}}},
  };
  for (const Case& c : cases) {
    TlxSpinEdit edit;
    edit.SetMinMax(c.text);
    EXPECT_EQ(RangesOf(edit), c.ranges) << c.text;
    EXPECT_EQ(edit.MinMax(), c.text);
  }
}

TEST(SpinEditTest, RefusesMalformedRangeListsAndKeepsTheRangesInForce) {
  struct Case {
    std::string text;
    std::string message;  // empty: a conversion error
  };
  // Builds 101 pairs such as 0|0.5|2|2.5, one more than allowed. They are in order and do not
  // overlap, so their number is the only reason to refuse them.
  std::string too_many;
  for (int i = 0; i < 101; ++i)
    too_many += (i ? "|" : "") + std::to_string(2 * i) + "|" + std::to_string(2 * i) + ".5";
  const std::vector<Case> cases = {
      {"5|1", "Maximum is kleiner dan het minimum in range 1"},
      {"0|10|30|20", "Maximum is kleiner dan het minimum in range 2"},
      {"0|10|10|20", "Range 1 en 2 overlappen elkaar"},
      {"0|10|20|30|25|40", "Range 2 en 3 overlappen elkaar"},
      {"-10|-|0|+", "Range 1 en 2 overlappen elkaar"},  // "-" is the lowest positive value
      {"0|10|20", "Oneven aantal waarden in 0|10|20"},
      {"7", "Oneven aantal waarden in 7"},
      {too_many, "Teveel waarden in " + too_many},
      {"0|x", ""},
      {"0|100|", ""},
      {"0|-", ""},  // "-" stands for the lowest value only before the last place
      {"+|5", ""},  // "+" only in the last place
  };
  for (const Case& c : cases) {
    TlxSpinEdit edit;
    // A valid list goes in first, so the checks after the refusal can tell that neither the text
    // nor the ranges were touched.
    edit.SetMinMax("1|5|10|20");
    if (c.message.empty()) {
      EXPECT_THROW(edit.SetMinMax(c.text), rtl::EConvertError) << c.text;
    } else {
      try {
        edit.SetMinMax(c.text);
        // Reached only when SetMinMax did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "accepted " << c.text;
      } catch (const ElxSpinEdit& e) {
        EXPECT_EQ(e.Message(), c.message);
      }
    }
    EXPECT_EQ(edit.MinMax(), "1|5|10|20");
    EXPECT_EQ(RangesOf(edit), (Ranges{{1, 5}, {10, 20}})) << c.text;
  }
}

TEST(SpinEditTest, HundredRangesAreAllowed) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += (i ? "|" : "") + std::to_string(2 * i) + "|" + std::to_string(2 * i) + ".5";
  TlxSpinEdit edit;
  edit.SetMinMax(text);
  EXPECT_EQ(edit.Ranges().size(), 100u);
}

TEST(SpinEditTest, RangeTestAllowsTheToleranceAndNothingMore) {
  TlxSpinEdit edit;
  // The tolerance lies between the two distances tried: 1e-10 beyond a bound is accepted and 1e-8
  // beyond it is not.
  EXPECT_TRUE(edit.InRange(100.0000000001));
  EXPECT_TRUE(edit.InRange(-0.0000000001));
  EXPECT_FALSE(edit.InRange(100.00000001));
  edit.SetMinMax("-|100");
  // The range now starts just above zero, so even -0.000001 is too far below it.
  EXPECT_FALSE(edit.InRange(-1));
  EXPECT_FALSE(edit.InRange(-0.000001));
  EXPECT_TRUE(edit.InRange(0.5));
  // With validation off InRange no longer looks at the ranges.
  edit.SetValidate(false);
  EXPECT_TRUE(edit.InRange(-1e9));
}

TEST(SpinEditTest, ValuesOutsideTheRangesAreIgnored) {
  TlxSpinEdit edit;
  edit.SetValue(42);
  edit.SetValue(101);
  EXPECT_EQ(edit.Value(), 42);
  EXPECT_EQ(TextOf(edit), "42");
  // The sum is 0.30000000000000004 as a double, and the 12 digits of the display reduce it to 0.3.
  edit.SetValue(0.1 + 0.2);
  EXPECT_EQ(TextOf(edit), "0.3");
}

TEST(SpinEditTest, ANewRangeListMovesTheValueToTheBoundNearestTheLastEntry) {
  struct Case {
    double value;
    std::string min_max;
    double expected;
  };
  // 50 lies 40 above 10 and 10 below 60, so it moves to 60. 35 lies 25 from both, and a tie keeps
  // the bound found first, 10.
  const std::vector<Case> cases = {
      {50, "0|10|60|70", 60}, {35, "0|10|60|70", 10},  // equally near: the earlier bound stays
      {95, "0|10|60|70", 70}, {5, "20|30", 20},       {50, "0|100", 50},  // in range: unchanged
  };
  for (const Case& c : cases) {
    TlxSpinEdit edit;
    // The wide range lets the starting value in, since a value outside the ranges would be
    // ignored.
    edit.SetMinMax("0|1000");
    edit.SetValue(c.value);
    edit.SetMinMax(c.min_max);
    EXPECT_EQ(edit.Value(), c.expected) << c.value << " in " << c.min_max;
  }
}

TEST(SpinEditTest, SwitchingValidationOnMovesAnOutsideValueToTheNearestBound) {
  TlxSpinEdit edit;
  edit.SetValidate(false);
  edit.SetValue(250);
  EXPECT_EQ(edit.Value(), 250);
  edit.SetValidate(true);
  EXPECT_EQ(edit.Value(), 100);
}

TEST(SpinEditTest, DataTypeClampsTheRangesToTheKindsLimits) {
  struct Case {
    TlxDataType type;
    std::string min_max;
    Ranges ranges;
  };
  // Bounds beyond the kind's limits are moved to the nearest limit. For dtShortint both -1000 and
  // -200 become -128, which leaves a range of one value. The lower limit of dtLongint is
  // -2147483647, one above the lowest 32-bit number.
  const std::vector<Case> cases = {
      {dtInteger, "-100000|100000", {{-32768, 32767}}},
      {dtByte, "-5|300", {{0, 255}}},
      {dtShortint, "-1000|-200|0|5", {{-128, -128}, {0, 5}}},
      {dtWord, "-|+", {{5e-324, 65535}}},
      {dtLongint, "-3000000000|3000000000", {{-2147483647, 2147483647}}},
      {dtSingle, "-1|1e39", {{1.5e-45, 3.4e38}}},
      {dtDouble, "-1|1", {{5e-324, 1}}},
      {dtReal, "-1e39|1e39", {{-1.7e38, 1.7e38}}},
      {dtExtended, "-1e300|1e300", {{-1e300, 1e300}}},
  };
  for (const Case& c : cases) {
    TlxSpinEdit edit;
    edit.SetMinMax(c.min_max);
    edit.SetDataType(c.type);
    EXPECT_EQ(RangesOf(edit), c.ranges) << c.min_max;
    // MinMax gives back the list as it was written; the clamping shows in Ranges alone.
    EXPECT_EQ(edit.MinMax(), c.min_max);
  }
}

TEST(SpinEditTest, SingleAndDoubleHoldNoNegativeValues) {
  TlxSpinEdit edit;
  edit.SetMinMax("-50|50");
  edit.SetValue(-20);
  // The lower bound becomes the smallest positive single, so the -20 is now outside and has to
  // move. The test asks only that the result is not negative.
  edit.SetDataType(dtSingle);
  EXPECT_EQ(RangesOf(edit), (Ranges{{1.5e-45, 50}}));
  EXPECT_GE(edit.Value(), 0);
}

TEST(SpinEditTest, ShowsTheValueInTheChosenFormat) {
  struct Case {
    TlxDataType type;
    TlxNumericType numeric;
    uint16_t digits;
    double value;
    std::string text;
    double stored;  // the text drawn is read back
  };
  // With two decimals 3.14159 is drawn as 3.14, and 3.14 is then the value. With three digits in
  // exponent form 31.4159 becomes 3.14E+01, so 31.4 is stored.
  const std::vector<Case> cases = {
      {dtExtended, ntGeneral, 12, 3.14159, "3.14159", 3.14159},
      {dtExtended, ntFixed, 12, 3.14159, "3.14", 3.14},
      {dtExtended, ntExponent, 3, 31.4159, "3.14E+01", 31.4},
      {dtExtended, ntGeneral, 12, 0.00001, "0.00001", 0.00001},
      {dtInteger, ntGeneral, 12, 2.5, "2", 2},  // rounded halves to even, and kept so
      {dtInteger, ntGeneral, 12, 3.5, "4", 4},
      {dtWord, ntFixed, 12, 7.25, "7", 7},  // no fixed display for integers
  };
  for (const Case& c : cases) {
    TlxSpinEdit edit;
    edit.SetDataType(c.type);
    // The kind, digits and format must be set before the value, because the drawing of the value
    // decides what is stored.
    edit.SetDigits(c.digits);
    edit.SetNumericType(c.numeric);
    edit.SetValue(c.value);
    EXPECT_EQ(TextOf(edit), c.text) << c.value;
    EXPECT_DOUBLE_EQ(edit.Value(), c.stored) << c.value;
  }
}

TEST(SpinEditTest, SettingTheSameNumericTypeAgainGoesBackToGeneral) {
  TlxSpinEdit edit;
  edit.SetNumericType(ntFixed);
  EXPECT_EQ(edit.NumericType(), ntFixed);
  // The second call with the same type works as a switch back to ntGeneral, so calling the setter
  // twice is not the same as calling it once.
  edit.SetNumericType(ntFixed);
  EXPECT_EQ(edit.NumericType(), ntGeneral);
  edit.SetDataType(dtInteger);
  // An integer kind does not take the exponent format and stays on ntGeneral.
  edit.SetNumericType(ntExponent);
  EXPECT_EQ(edit.NumericType(), ntGeneral);
}

TEST(SpinEditTest, IntegerKindsKeepAWholeIncrementOfAtLeastOne) {
  TlxSpinEdit edit;
  edit.SetIncrement(0.25);
  EXPECT_EQ(edit.Increment(), 0.25);
  // Changing the kind corrects the increment already set, and later calls are held to the same
  // rule. 0.25 has no whole part and is raised to 1, while 12.5 becomes 12.
  edit.SetDataType(dtInteger);
  EXPECT_EQ(edit.Increment(), 1.0);
  edit.SetIncrement(0.25);
  EXPECT_EQ(edit.Increment(), 1.0);
  edit.SetIncrement(12.5);
  EXPECT_EQ(edit.Increment(), 12.0);
}

// A script of steps: "u" up, "d" down, "k" any other key; values after each step.
struct SpinCase {
  std::string min_max;
  double increment;
  double value;
  std::string typed;  // text typed before the steps, empty for none
  std::string steps;
  // Needs one entry for each character in steps, also for a "k", which leaves the value as it was.
  std::vector<double> values;
};

void RunSpinCases(const std::vector<SpinCase>& cases) {
  for (const SpinCase& c : cases) {
    TlxSpinEdit edit;
    edit.SetMinMax(c.min_max);
    edit.SetIncrement(c.increment);
    edit.SetValue(c.value);
    if (!c.typed.empty()) {
      // The event carries no text, so it inserts nothing; the typed text is put in by the next
      // line.
      Type(edit, Qt::Key_A);  // a key of another kind than the buttons
      edit.setText(QString::fromStdString(c.typed));
    }
    std::vector<double> values;
    for (char s : c.steps) {
      if (s == 'u') edit.SpinUp();
      if (s == 'd') edit.SpinDown();
      if (s == 'k') Type(edit, Qt::Key_Shift);
      values.push_back(edit.Value());
    }
    // Stops here on a difference in length, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(values.size(), c.values.size());
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], c.values[i], 1e-12)
          << c.min_max << " from " << c.value << " step " << i;
  }
}

TEST(SpinEditTest, ButtonsStepWithinAndBetweenRanges) {
  // A step that would leave a range goes to the near bound of the next one: from 10 up to 20, from
  // 11 down to 10 and then 5. At the outer bounds the value stays. 99.5 shows one decimal, so its
  // step is 0.1.
  RunSpinCases({
      {"0|10|20|30", 1, 10, "", "u", {20}},
      {"0|10|20|30", 1, 20, "", "d", {10}},
      {"0|10|20|30", 1, 29, "", "uu", {30, 30}},
      {"0|100", 1, 100, "", "u", {100}},
      {"0|100", 1, 99.5, "", "u", {99.6}},  // the decimals shown set the step
      {"0|100", 1, 0, "", "d", {0}},
      {"1|5|10|20", 1, 4, "", "uu", {5, 10}},
      {"1|5|10|20", 1, 11, "", "dd", {10, 5}},
  });
}

TEST(SpinEditTest, StepAdaptsToTypedDecimalsAndRepeatedClicks) {
  // The first click steps by the last decimal shown: 12.34 goes to 12.35 and 4999 to 5000. Clicks
  // that follow in the same direction then use the increment, 5000 to 6000. Another key in between
  // ("uku") or a change of direction ("ud") brings the small step back.
  RunSpinCases({
      {"0|100", 1, 0, "12.34", "u", {12.35}},
      {"0|100", 1, 0, "12.5", "dd", {12.4, 12.3}},
      {"0|100000", 1000, 4999, "", "uu", {5000, 6000}},
      {"0|100000", 1000, 4999, "", "uuu", {5000, 6000, 7000}},
      {"0|100000", 1000, 4999, "", "uku", {5000, 5000, 5001}},
      {"0|100000", 1000, 5000, "", "ud", {5001, 5000}},
      // Capped by the increment, the display takes the Decimals (2), which then set the step.
      {"0|100000", 1, 4999, "", "uuu", {5000, 5001, 5001.01}},
  });
}

TEST(SpinEditTest, AnInvalidTextStepsToTheOuterBounds) {
  TlxSpinEdit edit;
  edit.SetMinMax("10|20|30|40");
  edit.setText("abc");
  // There is no usable number to step from, so up starts at the lowest bound, 10. The text 99
  // below is a number, but outside the ranges, so down starts at the highest bound, 40.
  edit.SpinUp();
  EXPECT_EQ(edit.Value(), 10);
  EXPECT_EQ(TextOf(edit), "10");
  edit.setText("99");
  edit.SpinDown();
  EXPECT_EQ(edit.Value(), 40);
  EXPECT_EQ(TextOf(edit), "40");
}

TEST(SpinEditTest, AReadOnlyEditDoesNotStep) {
  TlxSpinEdit edit;
  edit.SetValue(5);
  // Set after the value, as it is the stepping that a read-only field must refuse.
  edit.setReadOnly(true);
  edit.SpinUp();
  edit.SpinDown();
  EXPECT_EQ(edit.Value(), 5);
}

TEST(SpinEditTest, ATypedTextBecomesTheValueOnlyWhenChecked) {
  TlxSpinEdit edit;
  edit.SetMinMax("1|300");
  edit.SetValue(80);
  int changes = 0;
  QObject::connect(&edit, &TlxSpinEdit::Changed, [&] { ++changes; });
  // Typing 900 passes 9 and 90, which are in range: neither is taken, nor is 900.
  for (const char* text : {"9", "90", "900"}) {
    edit.setText(text);
    EXPECT_EQ(edit.Value(), 80) << text;
  }
  // Checked (leaving, Enter): refused, the text and the value stay.
  for (const char* text : {"900", "1234", "-5", "", "-", "0", "5x"}) {
    edit.setText(text);
    EXPECT_FALSE(edit.ValidateEntry()) << text;
    EXPECT_EQ(edit.Value(), 80) << text;
    EXPECT_EQ(TextOf(edit), text);
  }
  EXPECT_EQ(changes, 0);
  // A number in range is taken as typed; the text is not drawn again.
  edit.setText("12.50");
  EXPECT_EQ(edit.Value(), 80);
  EXPECT_TRUE(edit.ValidateEntry());
  EXPECT_EQ(edit.Value(), 12.5);
  EXPECT_EQ(TextOf(edit), "12.50");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(edit.ValidateEntry());  // nothing new
  EXPECT_EQ(changes, 1);
  // Code and the buttons change the value at once, Changed once each; the same value is no
  // change.
  edit.SetValue(20);
  EXPECT_EQ(changes, 2);
  edit.SetValue(20);
  EXPECT_EQ(changes, 2);
  // The value goes from 20 to 7 to 8, but Changed is counted once, for the end result.
  edit.setText("7");
  edit.SpinUp();  // takes 7, then steps
  EXPECT_EQ(edit.Value(), 8);
  EXPECT_EQ(changes, 3);
  // A typed text a value set by code replaces, or one given up, is shown no more.
  edit.setText("900");
  // Draws the current value again. That is the 8 left by the step, and since the value does not
  // change there is no signal.
  edit.RevertText();
  EXPECT_EQ(TextOf(edit), "8");
  EXPECT_EQ(changes, 3);
}

TEST(SpinEditTest, EnterTakesTheTextOrKeepsItRefused) {
  TlxSpinEdit edit;
  edit.SetMinMax("1|300");
  edit.SetValue(80);
  int enters = 0;
  // returnPressed is what reaches the outside of the field, so the count shows whether Enter was
  // let through.
  QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++enters; });
  // Refused: Enter stays here (a dialog's default button does not see it).
  edit.setText("900");
  Type(edit, Qt::Key_Return, "\r");
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(edit.Value(), 80);
  EXPECT_EQ(TextOf(edit), "900");
  // In range: the value first, then Enter goes on.
  edit.setText("120");
  Type(edit, Qt::Key_Return, "\r");
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(edit.Value(), 120);
}

TEST(SpinEditTest, AcceptsNumericKeysOnly) {
  struct Case {
    char key;
    bool integer;  // integer kind
    bool editor_enabled;
    bool accepted;
  };
  // The decimal sign is the point, so the comma is refused, and the integer kinds refuse the point
  // and the E too. Character 3 is what Ctrl+C sends: copying stays possible with the editor
  // disabled, whereas a digit or backspace, which would change the text, does not.
  const std::vector<Case> cases = {
      {'5', false, true, true},     {'+', false, true, true},   {'-', true, true, true},
      {'.', false, true, true},     {'.', true, true, false},   {'e', false, true, true},
      {'E', true, true, false},     {'a', false, true, false},  {',', false, true, false},
      {' ', false, true, false},    {'\b', false, true, true},  {'\r', false, true, false},
      {'\x03', false, true, true},  {'5', false, false, false}, {'\b', false, false, false},
      {'\x03', false, false, true},
  };
  for (const Case& c : cases) {
    TlxSpinEdit edit;
    if (c.integer) edit.SetDataType(dtInteger);
    edit.SetEditorEnabled(c.editor_enabled);
    EXPECT_EQ(edit.AcceptsKey(c.key), c.accepted) << int(c.key);
  }
}

TEST(SpinEditTest, TypedKeysAreFilteredAndTheCursorKeysStep) {
  TlxSpinEdit edit;
  edit.SetMinMax("0|1000");
  edit.setText("");
  Type(edit, Qt::Key_1, "1");
  // The letter is filtered out, which leaves "12" as the text.
  Type(edit, Qt::Key_A, "a");
  Type(edit, Qt::Key_2, "2");
  EXPECT_EQ(TextOf(edit), "12");
  EXPECT_EQ(edit.Value(), 0);  // typed, not yet taken
  // Takes the typed 12 and steps to 13 in one go. The two steps down that follow end at 11.
  Type(edit, Qt::Key_Up);
  EXPECT_EQ(edit.Value(), 13);
  Type(edit, Qt::Key_Down);
  Type(edit, Qt::Key_Down);
  EXPECT_EQ(edit.Value(), 11);
}

TEST(SpinEditTest, ButtonRepeatsAfterFourHundredThenEveryHundredMilliseconds) {
  QWidget venster;
  auto* edit = new TlxSpinEdit(&venster);
  edit->SetMinMax("0|100000");
  edit->setGeometry(10, 10, 80, 22);
  venster.resize(200, 100);
  venster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
  // The timer is looked at but not waited for: the test calls RepeatTick itself, which makes the
  // intervals checkable without depending on the speed of the machine.
  QTimer* timer = edit->Button()->RepeatTimer();
  QToolButton* up = edit->Button()->UpButton();

  testutil::HandDruk(up);
  // The press itself makes the first step, before the timer has fired.
  EXPECT_EQ(edit->Value(), 1);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), TlxSpinButton::kFirstRepeatMs);
  edit->Button()->RepeatTick();
  EXPECT_EQ(edit->Value(), 2);
  // The first tick replaces the long opening interval by the short one, and later ticks keep it.
  EXPECT_EQ(timer->interval(), TlxSpinButton::kRepeatMs);
  edit->Button()->RepeatTick();
  EXPECT_EQ(timer->interval(), TlxSpinButton::kRepeatMs);
  testutil::HandLos(venster.windowHandle(), testutil::InVenster(up, {}));
  EXPECT_FALSE(timer->isActive());
  // A tick that was already on its way can arrive after the release, so the value is kept for
  // comparison.
  const double after = edit->Value();
  edit->Button()->RepeatTick();  // a late tick after the release does nothing
  EXPECT_EQ(edit->Value(), after);

  QToolButton* down = edit->Button()->DownButton();
  testutil::HandDruk(down);
  // The other button must start with the long interval again and not with the short one left from
  // before.
  EXPECT_EQ(timer->interval(), TlxSpinButton::kFirstRepeatMs);
  EXPECT_LT(edit->Value(), after);
  testutil::HandLos(venster.windowHandle(), testutil::InVenster(down, {}));
  EXPECT_FALSE(timer->isActive());
}

// One click is one step, also when the step moves the edit from under the mouse (as a window
// that lays its questions out again does) or hides it; held, the button steps on until released.
TEST(SpinEditTest, OneClickIsOneStepWhereverTheStepPutsTheEdit) {
  // What the window does to the field on each change: leave it, move it 60 pixels down, or hide
  // and show it again. The last two can take the button from under the mouse between press and
  // release.
  enum Na { kBlijft, kVerschuift, kVerdwijnt };
  for (Na na : {kBlijft, kVerschuift, kVerdwijnt}) {
    SCOPED_TRACE(na);
    QWidget venster;
    auto* edit = new TlxSpinEdit(&venster);
    edit->SetMinMax("1|300");
    edit->SetValue(80);
    edit->setGeometry(10, 10, 80, 22);
    venster.resize(200, 200);
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    // Runs inside the step, while the mouse button is still down. The edit is also the context
    // object, so the connection ends with it.
    QObject::connect(edit, &TlxSpinEdit::Changed, edit, [edit, na] {
      if (na == kVerschuift) edit->move(edit->x(), edit->y() + 60);
      if (na == kVerdwijnt) {
        edit->hide();
        edit->show();
      }
    });

    testutil::HandKlik(edit->Button()->UpButton());
    EXPECT_EQ(edit->Value(), 81);
    // Long enough for a first repeat and another one, so a timer that missed the release would
    // show in the value.
    QTest::qWait(TlxSpinButton::kFirstRepeatMs + TlxSpinButton::kRepeatMs);
    EXPECT_EQ(edit->Value(), 81);
    EXPECT_FALSE(edit->Button()->RepeatTimer()->isActive());

    // Held: it goes on (at least one repeat) and stops at the release.
    QToolButton* up = edit->Button()->UpButton();
    // The position is taken before the press, because the step may move the button and the release
    // has to come where the mouse still is.
    const QPoint op = testutil::InVenster(up, {});
    testutil::HandDruk(up);
    QTest::qWait(TlxSpinButton::kFirstRepeatMs + 3 * TlxSpinButton::kRepeatMs);
    testutil::HandLos(venster.windowHandle(), op);
    const double los = edit->Value();
    // The value is 81 before the press, which makes it 82, and at least one repeat makes it 83.
    // When the edit moves or is hidden, only the step of the press itself is required.
    if (na == kBlijft) {
      EXPECT_GE(los, 83);
    } else {
      EXPECT_GE(los, 82);
    }
    // Waits once more to show that the release ended the repeating in all three cases.
    QTest::qWait(TlxSpinButton::kFirstRepeatMs + TlxSpinButton::kRepeatMs);
    EXPECT_EQ(edit->Value(), los);
  }
}

TEST(SpinEditTest, ResizingKeepsRoomForOneLineOfTheFont) {
  TlxSpinEdit edit;
  const int own = QFontMetrics(edit.font()).height();
  const int system = QFontMetrics(QApplication::font()).height();
  // Four pixels, a quarter of the smaller font height and one line of the field's own font. With
  // both heights 16 that is 4 + 4 + 16 = 24; the division drops the remainder.
  EXPECT_EQ(edit.MinimumHeight(), 4 + std::min(own, system) / 4 + own);
  edit.show();
  // Far too low for a line of text, so the field must set itself back to its minimum. A greater
  // height, tried next, is left alone.
  edit.resize(120, 3);
  QApplication::processEvents();
  EXPECT_EQ(edit.height(), edit.MinimumHeight());
  edit.resize(120, edit.MinimumHeight() + 10);
  QApplication::processEvents();
  EXPECT_EQ(edit.height(), edit.MinimumHeight() + 10);
}

TEST(SpinEditTest, TypedAccessorsGiveZeroOutsideTheirKind) {
  TlxSpinEdit edit;
  edit.SetMinMax("-|+");
  // 300.5 is above the 255 of a byte and the 127 of a shortint, so those two give 0 and not a
  // clamped or wrapped number. The wider whole kinds give 300. A float holds 300.5 exactly, so it
  // can be compared without a margin.
  edit.SetValue(300.5);
  EXPECT_EQ(edit.AsByte(), 0);
  EXPECT_EQ(edit.AsInteger(), 300);
  EXPECT_EQ(edit.AsWord(), 300);
  EXPECT_EQ(edit.AsShortint(), 0);
  EXPECT_EQ(edit.AsLongint(), 300);
  EXPECT_EQ(edit.AsDouble(), 300.5);
  EXPECT_EQ(edit.AsSingle(), 300.5f);
}

TEST(SpinEditTest, LeavingWithAnInvalidTextKeepsTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new TlxSpinEdit;
  auto* other = new QLineEdit;
  layout->addWidget(edit);
  layout->addWidget(other);
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  QApplication::processEvents();
  // Some platforms give no window the keyboard focus. The test would then say nothing about
  // leaving the field, so it is skipped.
  if (!edit->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
  int exits = 0;
  int refusals = 0;
  QObject::connect(edit, &TlxSpinEdit::Exited, [&] { ++exits; });
  QObject::connect(edit, &TlxSpinEdit::Refused, [&] { ++refusals; });

  edit->setText("500");
  other->setFocus();
  // The focus may come back through a posted event, and that event can post others, so several
  // passes are made before looking.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(edit->hasFocus());
  // The refused text is selected, so that the next key typed replaces it.
  EXPECT_EQ(edit->selectedText(), "500");
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(edit->Value(), 0);

  edit->setText("50");
  other->setFocus();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(other->hasFocus());
  // Exited comes only with the accepted text, and the number of refusals stays at the one from
  // before.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(edit->Value(), 50);
}

// A click on another field's arrow while this one holds a refused text: the arrow steps once, and
// the focus comes back here once the mouse is released.
TEST(SpinEditTest, ARefusedTextTakesTheFocusBackAfterAClickElsewhere) {
  QWidget venster;
  auto* a = new TlxSpinEdit(&venster);
  auto* b = new TlxSpinEdit(&venster);
  a->setGeometry(10, 10, 80, 22);
  b->setGeometry(10, 50, 80, 22);
  venster.resize(200, 100);
  venster.show();
  QApplication::setActiveWindow(&venster);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
  a->setFocus();
  // With the old text selected, the keys typed next replace it instead of being added to it.
  a->selectAll();
  QTest::keyClicks(a, "900");
  testutil::HandKlik(b->Button()->UpButton());
  // The focus returns after the mouse is released, so the event loop needs time. The wait also
  // lasts as long as the first repeat interval, and b must still have made one step, from 0 to 1.
  QTest::qWait(TlxSpinButton::kFirstRepeatMs);
  EXPECT_EQ(b->Value(), 1);
  EXPECT_EQ(QApplication::focusWidget(), a);
  EXPECT_EQ(a->text(), QStringLiteral("900"));
  EXPECT_EQ(a->selectedText(), QStringLiteral("900"));
}

}  // namespace
}  // namespace forms
