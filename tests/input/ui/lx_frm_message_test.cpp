// The input component's message box: buttons by code, layout, icons and the countdown.
#include "input/ui/lx_frm_message.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"

using forms::FromQString;

namespace input {
namespace {

// Fills the message box through Vul and answers it by button clicks, by timer ticks called by
// hand, or through the message service behind ShowModal. The service held by a TScopedMessages
// decides what ShowModal does: the scripted one records the question and gives a queued or default
// answer, the Qt one really shows the box, and the headless one writes a line. Tests fill one box
// several times, so anything wrongly kept from an earlier fill shows up.
const char* const kRekenen =
    "Direct verder met rekenen ?\r\r   Ja   = rekenen\r   Nee = blijf in de invoer";

// The visible buttons, left to right, as captions.
std::vector<std::string> Buttons(const TlxFrmMessage& m) {
  std::vector<QPushButton*> shown;
  // isHidden looks at the button's own state; isVisible would be false for every button while the
  // box itself is not shown.
  for (QPushButton* b : {m.BtnJa, m.BtnNee, m.BtnOpslaanAls, m.BtnAnnuleren})
    if (!b->isHidden()) shown.push_back(b);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  std::vector<std::string> r;
  for (QPushButton* b : shown) r.push_back(FromQString(b->text()));
  return r;
}

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<rtl::TScriptedMessageService>();
    // Taken before the move below empties the unique_ptr. The pointer does not own the service and
    // is valid only while scope_ holds it.
    messages_ = scripted.get();
    scope_ = std::make_unique<rtl::TScopedMessages>(std::move(scripted));
  }
  TlxFrmMessage box_;
  rtl::TScriptedMessageService* messages_ = nullptr;
  // Declared after box_, so it is destroyed first: the box exists before the scripted service is
  // installed and outlives it.
  std::unique_ptr<rtl::TScopedMessages> scope_;
};

TEST_F(MessageTest, ButtonCodesGiveButtonsAndResults) {
  struct Case {
    int code;
    std::vector<std::string> buttons;
    // A caption has the same result under each code listed: "OK" 1, "Annuleren" 2, "&Opslaan
    // als..." 4, "Ja" 6 and "&Nee" 7.
    std::vector<int> results;  // of the same buttons
  } cases[] = {
      {1, {"OK", "Annuleren"}, {1, 2}},
      {2, {"Ja", "&Nee", "Annuleren"}, {6, 7, 2}},
      {3, {"Ja", "&Nee"}, {6, 7}},
      {4, {"OK"}, {1}},
      {5, {"OK", "&Opslaan als..."}, {1, 4}},
      {6, {"Ja", "Annuleren"}, {6, 2}},
      {7, {"Ja", "&Opslaan als...", "Annuleren"}, {6, 4, 2}},
      {9, {"Ja"}, {6}},  // BtnJa alone, as code 7 left it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    box_.Vul("Huidige invoerset opslaan ?", "invoer", "", c.code, 2);
    EXPECT_EQ(Buttons(box_), c.buttons);
    std::vector<QPushButton*> shown;
    // Not sorted by position, unlike Buttons(): the index fits c.results only as long as this
    // order is also the order from left to right.
    for (QPushButton* b : {box_.BtnJa, box_.BtnNee, box_.BtnOpslaanAls, box_.BtnAnnuleren})
      if (!b->isHidden()) shown.push_back(b);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // A click closes the box, so it is opened again for the next button, without a new Vul.
      box_.open();
      shown[i]->click();
      EXPECT_FALSE(box_.isVisible());
      EXPECT_EQ(box_.result(), c.results[i]) << FromQString(shown[i]->text());
    }
  }
  // Code 4 shows "OK" alone, yet dismissing the box gives 2 and not the 1 of a click on it.
  box_.Vul("x", "", "", 4, 0);
  box_.open();
  box_.reject();  // Escape and the close box
  EXPECT_EQ(box_.result(), 2);
}

TEST_F(MessageTest, IconsAndText) {
  struct Case {
    int icon;
    // Null means that no icon may show, as for 0 and 4, the values just outside 1 to 3. They come
    // last, so an icon from an earlier fill must be hidden again.
    QLabel* TlxFrmMessage::*shown;
  } cases[] = {{1, &TlxFrmMessage::ImgFout},
               {2, &TlxFrmMessage::ImgVraag},
               {3, &TlxFrmMessage::ImgInfo},
               {0, nullptr},
               {4, nullptr}};
  for (const Case& c : cases) {
    box_.Vul("Eerste regel\rTweede regel", "Fout", "naam", 4, c.icon);
    for (auto img : {&TlxFrmMessage::ImgFout, &TlxFrmMessage::ImgVraag, &TlxFrmMessage::ImgInfo})
      EXPECT_EQ(!(box_.*img)->isHidden(), img == c.shown) << c.icon;
  }
  EXPECT_EQ(box_.LblMessage->text(), QStringLiteral("Eerste regel\nTweede regel"));
  EXPECT_TRUE(box_.LblMessage->font().bold());
  EXPECT_EQ(box_.windowTitle(), QStringLiteral("Fout"));
}

TEST_F(MessageTest, LayoutCentresTheButtonsUnderTheText) {
  // The visible buttons in one row under the text and the icon: of one size, each caption whole,
  // evenly apart and centred in the box, which holds them, the text and the icon.
  const auto rij = [this] {
    std::vector<QPushButton*> knoppen;
    for (QPushButton* b : {box_.BtnJa, box_.BtnNee, box_.BtnOpslaanAls, box_.BtnAnnuleren})
      if (!b->isHidden()) knoppen.push_back(b);
    std::sort(knoppen.begin(), knoppen.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    // ASSERT leaves only this lambda, not the test, and it compiles because the lambda returns
    // void.
    ASSERT_FALSE(knoppen.empty());
    const QRect vak = box_.rect();
    const QRect tekst = box_.LblMessage->geometry();
    EXPECT_TRUE(vak.contains(tekst));
    for (QLabel* icoon : {box_.ImgFout, box_.ImgVraag, box_.ImgInfo}) {
      if (icoon->isHidden()) continue;
      EXPECT_TRUE(vak.contains(icoon->geometry()));
      EXPECT_GT(knoppen[0]->y(), icoon->geometry().bottom());
    }
    for (size_t i = 0; i < knoppen.size(); ++i) {
      const QRect k = knoppen[i]->geometry();
      SCOPED_TRACE(FromQString(knoppen[i]->text()));
      EXPECT_EQ(k.size(), knoppen[0]->size());
      EXPECT_EQ(k.top(), knoppen[0]->y());
      EXPECT_GT(k.top(), tekst.bottom());
      EXPECT_TRUE(vak.contains(k));
      EXPECT_GE(k.width(),
                knoppen[i]->fontMetrics().horizontalAdvance(knoppen[i]->text().remove(QChar('&'))));
      if (i > 0) {
        // QRect::right() is left + width - 1, so touching buttons already differ by 1: one at 10
        // and 80 wide ends at 89, the next starts at 90. A real gap is therefore more than 1.
        const int tussen = k.left() - knoppen[i - 1]->geometry().right();
        EXPECT_GT(tussen, 1);
        EXPECT_EQ(tussen, knoppen[1]->x() - knoppen[0]->geometry().right());
      }
    }
    // Compares the margins left and right of the row; the 1 allows for an odd number of spare
    // pixels.
    EXPECT_NEAR(knoppen.front()->x(), vak.right() - knoppen.back()->geometry().right(), 1);
  };

  // A short text: the buttons decide the width; one line is lower than the icon.
  box_.Vul("Opslaan ?", "invoer", "", 2, 2);
  // These two conditions depend on the font. If they fail, the text is not the short case meant
  // here, so the test stops.
  ASSERT_LT(box_.LblMessage->height(), box_.ImgVraag->height());
  ASSERT_LT(box_.LblMessage->geometry().right(), box_.BtnAnnuleren->geometry().right());
  {
    SCOPED_TRACE("short text");
    rij();
  }
  // Beside the row a margin narrower than a button.
  EXPECT_LT(box_.BtnJa->x(), box_.BtnJa->width());

  // Code 5 with a long text of five lines: the text decides, the two buttons stay centred.
  const std::string lang(200, 'w');
  box_.Vul(lang + "\r2\r3\r4\r5", "OVAR Vendel", "", 5, 3);
  ASSERT_GT(box_.LblMessage->height(), box_.ImgInfo->height());
  {
    SCOPED_TRACE("long text");
    rij();
  }
  // The row is centred and narrower than the text, so the margin beside the text must be smaller
  // than the one beside the row.
  EXPECT_LT(box_.rect().right() - box_.LblMessage->geometry().right(), box_.BtnJa->x());
}

TEST_F(MessageTest, CountdownAnswersJaAfterFifteenTicks) {
  box_.Vul(kRekenen, "invoer", "", 3, 2);
  EXPECT_TRUE(box_.AftellenActief());
  EXPECT_EQ(box_.TmrRekenen->interval(), 1000);
  box_.open();
  // The count starts at 15, so 14 ticks leave 1 with the box still open; the next one reaches 0
  // and closes it with 6.
  for (int i = 0; i < 14; ++i) box_.TmrRekenenTimer();
  EXPECT_EQ(box_.BtnJa->text(), QStringLiteral("Ja  (1)"));
  EXPECT_TRUE(box_.isVisible());
  box_.TmrRekenenTimer();
  EXPECT_EQ(box_.BtnJa->text(), QStringLiteral("Ja  (0)"));
  EXPECT_FALSE(box_.isVisible());
  EXPECT_EQ(box_.result(), 6);
  EXPECT_FALSE(box_.AftellenActief());

  // Any other text: no countdown; an answer stops a running one.
  box_.Vul("Huidige invoerset opslaan ?", "invoer", "", 2, 2);
  EXPECT_FALSE(box_.AftellenActief());
  EXPECT_EQ(box_.BtnJa->text(), QStringLiteral("Ja"));
  // The countdown is chosen by the text, not by the button code: capitals make no difference, and
  // the lines after the question may be missing.
  box_.Vul("DIRECT VERDER MET REKENEN ?", "invoer", "", 3, 2);
  EXPECT_TRUE(box_.AftellenActief());
  box_.open();
  box_.BtnNee->click();
  EXPECT_EQ(box_.result(), 7);
  EXPECT_FALSE(box_.AftellenActief());
}

TEST(MessageShown, CountdownLeftAloneClosesTheShownBoxWithJa) {
  auto service = std::make_unique<forms::TQtMessageService>();
  rtl::TScopedMessages scope(std::move(service));
  TlxFrmMessage box;
  box.Vul(kRekenen, "invoer", "", 3, 2);
  QString laatste;
  // ShowModal blocks until the box closes, so the ticks have to come from inside its event loop.
  // The zero timer fires once that loop runs.
  QTimer::singleShot(0, &box, [&] {
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.focusWidget(), box.BtnJa);
    for (int i = 0; i < 15 && box.isVisible(); ++i) {
      box.TmrRekenenTimer();
      laatste = box.BtnJa->text();
    }
  });
  EXPECT_EQ(box.ShowModal(), 6);
  EXPECT_EQ(laatste, QStringLiteral("Ja  (0)"));
}

TEST_F(MessageTest, ShownThroughTheMessageService) {
  box_.Vul("Huidige invoerset opslaan ?", "invoer", "", 6, 2);
  EXPECT_EQ(box_.ShowModal(), 6);  // the default: BtnJa
  messages_->QueueAnswer(2);
  box_.Vul("Er zijn geen extra sets gemaakt.", "OVAR Vendel", "", 1, 3);
  EXPECT_EQ(box_.ShowModal(), 2);
  const auto& r = messages_->WindowRecords();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].caption, "invoer");
  EXPECT_EQ(r[0].text, "Huidige invoerset opslaan ?");
  EXPECT_EQ(r[0].default_answer, 6);
  EXPECT_EQ(r[1].default_answer, 1);
  EXPECT_FALSE(box_.isVisible());

  // Unattended: one line and Ja, and the countdown does not go on after it.
  std::vector<std::string> lines;
  // Takes over from the scripted service for the rest of the test, so this ShowModal is answered
  // without a queued answer.
  rtl::TScopedMessages headless(std::make_unique<rtl::THeadlessMessageService>(
      [&](const std::string& line) { lines.push_back(line); }));
  box_.Vul(kRekenen, "invoer", "", 3, 2);
  EXPECT_EQ(box_.ShowModal(), 6);
  EXPECT_FALSE(box_.AftellenActief());
  // Each \r becomes one space: two of them and the three spaces before "Ja" give five.
  EXPECT_EQ(lines, std::vector<std::string>{"invoer: Direct verder met rekenen ?     Ja   = "
                                            "rekenen    Nee = blijf in de invoer -> Ja"});
}

}  // namespace
}  // namespace input
