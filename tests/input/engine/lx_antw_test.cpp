/*
 * Drives the typed answers of a questionnaire mostly through their texts: Make or SetStrAntw takes
 * a text, and StrAntw, DisplayText and the typed getters show what became of it. Ranges and
 * references build on these answers, a range by comparing with its two bounds and a reference by
 * reading the question it is linked to. Answers of unlike families raise EInvalidCast when they
 * are compared or read through a reference. The fixture replaces the program's clock and has to
 * put it back after each test. The routines at the end, among them a dialog run with scripted
 * replies, work without that fixture.
 */
#include "input/engine/lx_antw.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "base/rtl/messages.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag.h"

using zlk::CloneComposite;
using zlk::NewComposite;

namespace input {
namespace {

// Today is fixed so that date answers made from empty texts can be checked.
class AntwTest : public ::testing::Test {
 protected:
  void SetUp() override {
    today_ = rtl::EncodeDate(2024, 5, 17);
    // The clock stands at noon, half a day past today_. Date answers must equal today_ exactly, so
    // one that kept the time of day would fail.
    rtl::SetClock([this] { return today_ + 0.5; });
  }
  // The clock function holds a pointer to this fixture, so it has to be taken away before the
  // fixture is destroyed.
  void TearDown() override { rtl::ResetClock(); }
  rtl::TDateTime today_ = 0;
};

// The two kinds treat an empty text differently: TAntwAlpha ignores it and keeps what it had,
// TAntwLang is cleared by it. Blanks alone clear both.
TEST_F(AntwTest, TextAndLongTextTakeEmptyAndBlankTexts) {
  auto alpha = TAntwAlpha::Make(nullptr, "kalf  ");
  EXPECT_EQ(alpha->StrAntw(), "kalf");
  alpha->SetStrAntw("");
  EXPECT_EQ(alpha->StrAntw(), "kalf");  // an empty text changes nothing
  alpha->SetStrAntw("   ");
  EXPECT_EQ(alpha->StrAntw(), "");  // blanks only: empty

  auto lang = TAntwLang::Make(nullptr, "lang verhaal");
  lang->SetStrAntw("");
  EXPECT_EQ(lang->StrAntw(), "");
  lang->SetStrAntw("x");
  lang->SetStrAntw("  ");
  EXPECT_EQ(lang->StrAntw(), "");
}

TEST_F(AntwTest, SqlTexts) {
  // Blanks go at both ends, and a single quote inside the text is doubled so that it does not end
  // the SQL string.
  EXPECT_EQ(TAntwAlpha::Make(nullptr, "  O'Brien ")->SqlText(), "'O''Brien'");
  EXPECT_EQ(TAntwLang::Make(nullptr, "zeg \"ja\"")->SqlText(), "\"zeg \"ja\"\"");
  EXPECT_EQ(TAntwFloat::Make(nullptr, "2.5")->SqlText(), "2.5");
}

TEST_F(AntwTest, FloatAndIntegerTexts) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // One object goes through the cases in turn, so a text that changes nothing shows the value left
  // by the case before. That is why the blank and the empty text both still give 2.5, while abc
  // gives 0: an unreadable text replaces the old value, an empty one does not.
  auto f = TAntwFloat::Make(nullptr, "2.5");
  for (const Case& c : {Case{" ", "2.5"}, Case{"", "2.5"}, Case{"abc", "0"}, Case{" 0.1 ", "0.1"},
                        Case{"1e3", "1000"}}) {
    f->SetStrAntw(c.text);
    EXPECT_EQ(f->StrAntw(), c.expected) << "'" << c.text << "'";
  }
  // The first case keeps the 7 given here. After that each text sets a value: anything that is not
  // wholly a decimal number gives 0, also when it starts well, as 1.5 and 1 2 do. The length of
  // the text does not matter, since leading zeros do not count towards the limit.
  auto i = TAntwInteger::Make(nullptr, "7");
  // Decimal text only; a whole number beyond the integers stops at their nearest end.
  for (const Case& c :
       {Case{"", "7"}, Case{"1.5", "0"}, Case{" 12 ", "12"}, Case{"x", "0"}, Case{"0x10", "0"},
        Case{"$10", "0"}, Case{"x10", "0"}, Case{"0xFFFFFFFF", "0"}, Case{"+8", "8"},
        Case{"-", "0"}, Case{"1 2", "0"}, Case{"2147483647", "2147483647"},
        Case{"2147483648", "2147483647"}, Case{"-2147483648", "-2147483648"},
        Case{"-2147483649", "-2147483648"}, Case{"000000000000000000000000000000042", "42"},
        Case{"99999999999999999999999999999999999999999", "2147483647"}}) {
    i->SetStrAntw(c.text);
    EXPECT_EQ(i->StrAntw(), c.expected) << "'" << c.text << "'";
  }
  // ReadWhole tells apart what the answer itself cannot show: no number at all gives nullopt, and
  // the flag says whether the number was cut off at an end of the range.
  bool beyond = false;
  EXPECT_EQ(TAntwInteger::ReadWhole("-99999999999", &beyond), std::numeric_limits<int>::min());
  EXPECT_TRUE(beyond);
  EXPECT_EQ(TAntwInteger::ReadWhole("0x10", &beyond), std::nullopt);
  // The same value as for -99999999999, but reached exactly, so the flag has to be false again.
  EXPECT_EQ(TAntwInteger::ReadWhole("-2147483648", &beyond), std::numeric_limits<int>::min());
  EXPECT_FALSE(beyond);
  i->SetValue(2.5L);  // read rounded, halves to even
  EXPECT_EQ(i->IntValue(), 2);
}

// Eight digits are read as day, month and year, the same as the form with separators. Texts that
// give no date, such as 31 February in 31021999, become today instead of raising.
TEST_F(AntwTest, DatesFromDigitsSeparatorsAndNothing) {
  auto digits = TAntwDate::Make(nullptr, "15031999");
  auto separated = TAntwDate::Make(nullptr, "15-3-1999");
  EXPECT_EQ(digits->GetDate(), rtl::EncodeDate(1999, 3, 15));
  // Equality looks at the date and not at the text it was made from.
  EXPECT_TRUE(digits->IsEqual(separated.get()));
  EXPECT_EQ(digits->Compare(separated.get()), 0);
  EXPECT_EQ(digits->DisplayText(), "15-03-1999");
  EXPECT_EQ(TAntwDate::Make(nullptr, "")->GetDate(), today_);
  EXPECT_EQ(TAntwDate::Make(nullptr, "geen datum")->GetDate(), today_);
  EXPECT_EQ(TAntwDate::Make(nullptr, "31021999")->GetDate(), today_);
  // Today is fixed at 17 May 2024, exactly the birthday, and that day already counts: 24 and not
  // 23.
  EXPECT_EQ(TAntwDate::CreateFromDate(nullptr, rtl::EncodeDate(2000, 5, 17))->AgeInYears(), 24);
}

// A day is stored as its number in a year of 365 days: 15 March is 31 + 28 + 15 = 74 and 31
// December is 365. There is no 29 February in such a year, so 2902 gives 0 like any unreadable
// text, and 0 is shown as 31-12.
TEST_F(AntwTest, DaysOfTheYear) {
  struct Case {
    std::string text;
    int day;
    std::string shown;
  };
  for (const Case& c : {Case{"0101", 1, "01-01"}, Case{"3112", 365, "31-12"},
                        Case{"2902", 0, "31-12"}, Case{"1503", 74, "15-03"}, Case{"", 0, "31-12"},
                        Case{"abc", 0, "31-12"}, Case{"3102", 0, "31-12"}}) {
    auto day = TAntwDay::Make(nullptr, c.text);
    EXPECT_EQ(day->IntValue(), c.day) << c.text;
    EXPECT_EQ(day->DisplayText(), c.shown) << c.text;
  }
}

// A time is a number of minutes. Without a separator the last two digits are the minutes, so 130
// is 1:30 or 90. With one, 12:5 is 12 * 60 + 5 = 725, and the minutes are shown in two digits.
TEST_F(AntwTest, TimesOfTheDay) {
  struct Case {
    std::string text;
    int minutes;
    std::string shown;
  };
  for (const Case& c : {Case{"1:30", 90, "1:30"}, Case{"130", 90, "1:30"}, Case{"", 0, "0:00"},
                        Case{"12:5", 725, "12:05"}, Case{"x", 0, "0:00"}}) {
    auto time = TAntwTime::Make(nullptr, c.text);
    EXPECT_EQ(time->GetMinutes(), c.minutes) << c.text;
    EXPECT_EQ(time->DisplayText(), c.shown) << c.text;
  }
  auto negative = TAntwTime::Make(nullptr, "");
  // The sign stands once, in front of the whole time: -90 is one hour and thirty minutes below
  // zero.
  negative->SetMinutes(-90);
  EXPECT_EQ(negative->DisplayText(), "-1:30");
}

TEST_F(AntwTest, TextComparisons) {
  // The text {nn} equals a text that is filled in, whatever it says, but not an empty one.
  auto nn = TAntwAlpha::Make(nullptr, "{nn}");
  EXPECT_EQ(nn->Compare(TAntwAlpha::Make(nullptr, "iets").get()), 0);
  EXPECT_EQ(nn->Compare(TAntwAlpha::Make(nullptr, "").get()), 1);
  auto b = TAntwAlpha::Make(nullptr, "B");
  // TAntwAlpha compares without regard to letter case, unlike TAntwLang below.
  EXPECT_EQ(b->Compare(TAntwAlpha::Make(nullptr, "b").get()), 0);
  EXPECT_EQ(b->Compare(TAntwAlpha::Make(nullptr, "a").get()), -1);  // the other is smaller
  EXPECT_EQ(b->Compare(TAntwAlpha::Make(nullptr, "c").get()), 1);
  auto lang = TAntwLang::Make(nullptr, "B");
  EXPECT_NE(lang->Compare(TAntwAlpha::Make(nullptr, "b").get()), 0);  // letter case counts
  // Answers of another family cannot be compared.
  EXPECT_THROW(b->Compare(TAntwFloat::Make(nullptr, "1").get()), EInvalidCast);
  // The refusal works from both sides, whichever of the two answers is asked.
  EXPECT_THROW(TAntwInteger::Make(nullptr, "1")->Compare(b.get()), EInvalidCast);
}

TEST_F(AntwTest, RangesUseTheirBoundsInOrder) {
  auto range = NewComposite<TAntwSet>();
  // The bounds are given the wrong way round on purpose. The range puts them in order for its
  // texts and comparisons, without exchanging what is stored.
  range->AdoptMinimum(TAntwFloat::Make(range.get(), "10"));
  range->AdoptMaximum(TAntwFloat::Make(range.get(), "5"));
  EXPECT_EQ(range->HintText(), "5 - 10");
  EXPECT_EQ(range->EditorListText(), "5|10");
  // The result tells where the other answer lies: 0 inside the range, -1 below it, 1 above it.
  EXPECT_EQ(range->Compare(TAntwFloat::Make(nullptr, "7").get()), 0);
  EXPECT_EQ(range->Compare(TAntwFloat::Make(nullptr, "4").get()), -1);
  EXPECT_EQ(range->Compare(TAntwFloat::Make(nullptr, "10").get()), 0);  // inclusive
  EXPECT_EQ(range->Compare(TAntwFloat::Make(nullptr, "10.5").get()), 1);
  // The stored bounds stay where they were, whatever was asked first.
  EXPECT_EQ(range->Minimum()->StrAntw(), "10");

  // Two equal bounds are shown as one value and not as 5 - 5.
  auto one = NewComposite<TAntwSet>();
  one->AdoptMinimum(TAntwInteger::Make(one.get(), "5"));
  one->AdoptMaximum(TAntwInteger::Make(one.get(), "5"));
  EXPECT_EQ(one->HintText(), "5");

  auto half = NewComposite<TAntwSet>();  // a missing bound takes the other one
  half->AdoptMinimum(TAntwInteger::Make(half.get(), "3"));
  EXPECT_EQ(half->HintText(), "3");
  EXPECT_EQ(half->Compare(TAntwInteger::Make(nullptr, "3").get()), 0);
  // With only a minimum of 3 the range is the single value 3 and not open upwards, so 4 lies above
  // it.
  EXPECT_EQ(half->Compare(TAntwInteger::Make(nullptr, "4").get()), 1);
}

// A reference answer has three parts with a TAB between them. In the fixed form the first two each
// fill eight positions: P1 and 12 are both followed by six blanks. Both forms come out with TABs.
TEST_F(AntwTest, ReferenceAnswerTabAndFixedForms) {
  auto tab = TAntwVerwijs::Make(nullptr, "P1\t12\tja");
  auto fixed = TAntwVerwijs::Make(nullptr, "P1      12      ja");
  EXPECT_EQ(tab->StrAntw(), "P1\t12\tja");
  EXPECT_EQ(fixed->StrAntw(), tab->StrAntw());
  // Only the last part takes part in the comparison, and letter case does not count.
  EXPECT_EQ(tab->Compare(TAntwAlpha::Make(nullptr, "JA").get()), 0);
  tab->SetStrAntw("P2\t3\t");  // an empty value keeps the inner text
  EXPECT_EQ(tab->StrAntw(), "P2\t3\tja");
  // Emptied, the reference is empty: no lone TAB, no value left behind.
  tab->SetStrAntw("");
  EXPECT_EQ(tab->StrAntw(), "");
  // The same form as P2 above, but now there is no earlier value to keep, so the last part stays
  // empty.
  tab->SetStrAntw("P3\t4\t");
  EXPECT_EQ(tab->StrAntw(), "P3\t4\t");
}

// In these cases the first character separates empty, plain and operator texts, and the second one
// refines the operator: another operator gives 3, # or @ gives 4, $ or * gives 5, and the rest
// gives 2. An operator standing alone also gives 2, so the second character may be absent.
TEST(AntwRoutines, ClassifyAntwSpec) {
  struct Case {
    const char* definition;
    int kind;
  };
  for (const Case& c : {Case{"", 0}, Case{"ja", 1}, Case{"5", 1}, Case{"=12", 2}, Case{"<3", 2},
                        Case{"==1", 3}, Case{">>", 3}, Case{"=#x", 4}, Case{"<@", 4},
                        Case{"=$q", 5}, Case{">*", 5}, Case{"=", 2}}) {
    EXPECT_EQ(ClassifyAntwSpec(c.definition), c.kind) << c.definition;
  }
}

// With true the parts in braces are returned, joined and with their braces; with false, what is
// left without them. A name without braces has an empty loop part.
TEST(AntwRoutines, LoopPart) {
  EXPECT_EQ(LoopPart("L{i}3", true), "{i}");
  EXPECT_EQ(LoopPart("L{i}3", false), "L3");
  EXPECT_EQ(LoopPart("{a}{b}x", true), "{a}{b}");
  EXPECT_EQ(LoopPart("{a}{b}x", false), "x");
  EXPECT_EQ(LoopPart("12", true), "");
}

TEST(AntwRoutines, InvoerProblemDialogTextsAndResults) {
  struct Case {
    int kind;
    const char* text;
    const char* message;
    rtl::TModalResult answer;
    int result;
  };
  // The results do not follow the reply in the same way for each kind. For kind 1 mrYes gives 7
  // and for kind 2 mrNo gives 6, while for kind 3 mrYes gives 6 and for kind 4 mrNo gives 7. The
  // blanks behind the question number of kind 1 are dropped, but the page code of kind 3 keeps its
  // blank.
  const Case cases[] = {
      {1, "12  ",
       "Vraag 12 ontbreekt in invoerbestand !\r\r Doorgaan met inlezen, gestelde vragen laten "
       "staan ?",
       rtl::mrYes, 7},
      {2, "13",
       "Vraag 13 niet verwacht in invoerbestand !\r\r Doorgaan met inlezen, gestelde "
       "vragen laten staan ?",
       rtl::mrNo, 6},
      {3, "BEDRIJF ", "Onbekende paginacode BEDRIJF  !\r\r Doorgaan met inlezen ?", rtl::mrYes, 6},
      {4, "99", "Onbekend vraagnummer 99 !\r\r Doorgaan met inlezen ?", rtl::mrNo, 7},
  };
  for (const Case& c : cases) {
    auto script = std::make_unique<rtl::TScriptedMessageService>();
    // Taken before the service is moved into scope, which owns it from then on. The pointer stays
    // good until the end of this round of the loop.
    rtl::TScriptedMessageService* seen = script.get();
    rtl::TScopedMessages scope(std::move(script));
    HeadlessInputWindow window;
    // With all sixteen bits set, the check below shows exactly which ones the dialog clears: 0x0B
    // is bits 0, 1 and 3.
    window.SetAttentie(0xFFFF);
    // Starting from the hourglass, an arrow seen afterwards must have been set by the dialog.
    window.ZetCursor(InputWindow::SchermCursor::kZandloper);
    InputWindow* previous = SetInvoerScherm(&window);
    seen->QueueAnswer(c.answer);
    EXPECT_EQ(InvoerProblemDialog(c.kind, c.text), c.result) << c.kind;
    // The arrow for the box; the hourglass again only when Ja goes on reading a page or number.
    EXPECT_EQ(window.Cursor(), c.kind >= 3 && c.answer == rtl::mrYes
                                   ? InputWindow::SchermCursor::kZandloper
                                   : InputWindow::SchermCursor::kPijl)
        << c.kind;
    // Put back before the fatal assertion below, which could leave the test while the program
    // still pointed at this local window.
    SetInvoerScherm(previous);
    ASSERT_EQ(seen->Records().size(), 1u);
    EXPECT_EQ(seen->Records()[0].request.text, c.message);
    EXPECT_EQ(seen->Records()[0].request.kind, rtl::mtError);
    EXPECT_EQ(seen->Records()[0].request.buttons, rtl::mbYesNo);
    EXPECT_EQ(window.Attentie(), 0xFFFF & ~0x0B);
  }
}

// Reference answers against questions of their family.
class VerwTest : public AntwTest {};

TEST_F(VerwTest, FloatReferenceFollowsItsQuestion) {
  auto target = TVraag::Make<TVraagFloat>(nullptr, nullptr);
  target->SetOID(7);
  target->SetAntwText("3.5");
  auto verw = TAntwFloatVerw::Make(nullptr, nullptr);
  // Knowing the number of the question is not yet a link. Until SetVerwVraag the value is 0 and
  // CheckDependencies reports false, although a question with OID 7 exists.
  verw->SetOIDVraag(7);
  EXPECT_EQ(verw->Value(), 0);
  EXPECT_EQ(verw->OIDVraag(), 7);
  EXPECT_FALSE(verw->CheckDependencies(rdStandaard));
  verw->SetVerwVraag(target.get());
  EXPECT_EQ(static_cast<double>(verw->Value()), 3.5);
  EXPECT_EQ(verw->StrAntw(), "3.5");
  // The reference holds no copy: a new answer to the question shows at once in the reference.
  target->SetAntwText("4");
  EXPECT_EQ(verw->StrAntw(), "4");
  EXPECT_TRUE(verw->IsVerw());
  EXPECT_EQ(verw->VerwVraag(), target.get());
}

// StrAntw of these references gives the bare number, 74 or 450, while DisplayText gives the
// readable form: day 74 is 15-03, and 450 minutes is 7 * 60 + 30, so 7:30.
TEST_F(VerwTest, DayAndTimeReferencesReadTheReferencedValueEverywhere) {
  auto day_q = TVraag::Make<TVraagDay>(nullptr, nullptr);
  day_q->AntwDay()->SetIntValue(74);
  auto day = TAntwDayVerw::Make(nullptr, day_q.get());
  EXPECT_EQ(day->IntValue(), 74);
  EXPECT_EQ(static_cast<double>(day->Value()), 74);
  EXPECT_EQ(day->StrAntw(), "74");
  EXPECT_EQ(day->DisplayText(), "15-03");
  EXPECT_EQ(day->Compare(TAntwDay::Make(nullptr, "1503").get()), 0);

  auto time_q = TVraag::Make<TVraagTime>(nullptr, nullptr);
  time_q->AntwTime()->SetMinutes(450);
  auto time = TAntwTimeVerw::Make(nullptr, time_q.get());
  EXPECT_EQ(time->GetMinutes(), 450);
  EXPECT_EQ(time->IntValue(), 450);
  EXPECT_EQ(time->StrAntw(), "450");
  EXPECT_EQ(time->DisplayText(), "7:30");
  EXPECT_EQ(time->Compare(TAntwTime::Make(nullptr, "7:30").get()), 0);

  auto text_q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  text_q->SetAntwText("rosé");
  auto text = TAntwAlphaVerw::Make(nullptr, text_q.get());
  EXPECT_EQ(text->StrAntw(), "rosé");
  auto date_q = TVraag::Make<TVraagDate>(nullptr, nullptr);
  // The question was given no answer, so the reference shows the fixed today.
  auto date = TAntwDateVerw::Make(nullptr, date_q.get());
  EXPECT_EQ(date->GetDate(), today_);
  EXPECT_EQ(date->DisplayText(), "17-05-2024");
}

TEST_F(VerwTest, ReferenceToAnAnswerOfAnotherFamilyRaises) {
  auto text_q = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  auto verw = TAntwFloatVerw::Make(nullptr, text_q.get());
  // Making the reference to a text question is accepted; only reading its value raises.
  EXPECT_THROW(verw->Value(), EInvalidCast);
}

// The reference's own loop text counts only while there is no link. Linked, it gives the braces
// from the question's name, 12{i}. Unlinking clears both loop text and number; the earlier {j}
// does not come back.
TEST_F(VerwTest, LoopDefineComesFromTheLinkedQuestion) {
  auto q = TVraag::Make<TVraagInteger>(nullptr, nullptr);
  q->SetNaam("12{i}");
  q->SetOID(12);
  auto verw = TAntwIntegerVerw::Make(nullptr, nullptr);
  verw->SetLoopDefine("{j}");
  EXPECT_EQ(verw->LoopDefine(), "{j}");
  verw->SetVerwVraag(q.get());
  EXPECT_EQ(verw->LoopDefine(), "{i}");
  EXPECT_EQ(verw->OIDVraag(), 12);
  verw->SetVerwVraag(nullptr);
  EXPECT_EQ(verw->LoopDefine(), "");
  EXPECT_EQ(verw->OIDVraag(), -1);
}

TEST(AntwCopy, CopiesAndComparesOwnedParts) {
  auto range = NewComposite<TAntwSet>();
  range->AdoptMinimum(TAntwFloat::Make(range.get(), "1"));
  range->AdoptMaximum(TAntwFloat::Make(range.get(), "2"));
  auto copy = CloneComposite(range.get(), true);
  EXPECT_TRUE(copy->IsEqual(range.get()));
  // The copy must have bounds of its own. If they were shared, setting the copy's maximum to 3
  // would change the original too, and the two would still be equal.
  EXPECT_NE(static_cast<TAntwSet*>(copy.get())->Minimum(), range->Minimum());
  static_cast<TAntwSet*>(copy.get())->Maximum()->SetStrAntw("3");
  EXPECT_FALSE(copy->IsEqual(range.get()));

  auto verwijs = TAntwVerwijs::Make(nullptr, "P\tQ\tja");
  auto verwijs_copy = CloneComposite(verwijs.get(), true);
  EXPECT_TRUE(verwijs_copy->IsEqual(verwijs.get()));
  EXPECT_EQ(static_cast<TAntwVerwijs*>(verwijs_copy.get())->StrAntw(), "P\tQ\tja");
}

}  // namespace
}  // namespace input
