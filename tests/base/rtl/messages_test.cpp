/*
 * Checks how message boxes, modal windows and progress displays are answered when nobody sits at
 * the screen. The headless service writes one line for each message and takes the default; the
 * scripted one records requests and answers from a queue until that is empty, then takes the
 * default as well. A message without a caption gets one from its kind or from the application
 * title. The title and the current service are shared by the whole process, so tests that change
 * them must put them back.
 */
#include "base/rtl/messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace rtl {
namespace {

TEST(MessagesTest, DefaultButtonFollowsTheClassLibraryRule) {
  struct Case {
    TMsgDlgButtons buttons;
    std::optional<TMsgDlgBtn> asked;
    TMsgDlgBtn expected;
  };
  // The asked button wins if it is in the set and is not Help. Otherwise OK, Yes or Retry is taken
  // when present, then the first of the set, and OK for an empty set.
  const Case cases[] = {
      {mbOK, std::nullopt, mbOK},
      {mbYesNo, std::nullopt, mbYes},
      {mbYesNoCancel, std::nullopt, mbYes},
      {mbOKCancel, std::nullopt, mbOK},
      {mbAbortRetryIgnore, std::nullopt, mbRetry},
      {mbYesNo, mbNo, mbNo},
      {mbYesNo, mbCancel, mbYes},              // not in the set: ignored
      {mbOK | mbHelp, mbHelp, mbOK},           // Help never answers
      {{mbNo, mbCancel}, std::nullopt, mbNo},  // none of OK, Yes, Retry: the first
      {{mbAbort, mbIgnore}, std::nullopt, mbAbort},
      {TMsgDlgButtons(), std::nullopt, mbOK},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultButton(c.buttons, c.asked), c.expected) << "expected " << c.expected;
  // Cancel goes before No, as the set with both shows; a box with just OK is closed by OK. Abort,
  // Retry and Ignore offer no way out, hence no value.
  EXPECT_EQ(CancelButton(mbYesNoCancel), mbCancel);
  EXPECT_EQ(CancelButton(mbYesNo), mbNo);
  EXPECT_EQ(CancelButton(mbOK), mbOK);
  EXPECT_EQ(CancelButton(mbAbortRetryIgnore), std::nullopt);
}

TEST(MessagesTest, HeadlessWritesOneLineAndTakesTheDefault) {
  std::vector<std::string> lines;
  THeadlessMessageService service([&](const std::string& line) { lines.push_back(line); });

  EXPECT_EQ(service.MessageDlg("Huidige invoerset opslaan ?", mtConfirmation, mbYesNoCancel),
            mrYes);
  // Each line break becomes one blank, with CR LF counting as one break: "\r\r" gives two blanks
  // and "\r\n" one. The given caption takes the place of "Bevestigen".
  EXPECT_EQ(service.MessageDlg("Verder?\r\rJa = rekenen\r\nNee = stoppen", mtConfirmation, mbYesNo,
                               mbNo, "OVAR Vendel"),
            mrNo);
  EXPECT_EQ(service.MessageDlg("Er is geen printer ge\xEFnstalleerd.", mtWarning, mbOK), mrOk);
  EXPECT_EQ(service.MessageDlg("a", mtError, mbAbortRetryIgnore), mrRetry);

  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Bevestigen: Huidige invoerset opslaan ? -> Ja");
  EXPECT_EQ(lines[1], "OVAR Vendel: Verder?  Ja = rekenen Nee = stoppen -> Nee");
  // With OK as the only button there is no choice to report, so the line ends without an arrow and
  // answer.
  EXPECT_EQ(lines[2], "Waarschuwing: Er is geen printer ge\xEFnstalleerd.");
  EXPECT_EQ(lines[3], "Fout: a -> Opnieuw");
}

TEST(MessagesTest, MessageBoxFlagsGiveButtonsIconAndDefault) {
  TScriptedMessageService service;
  // The flags are combined in one number. MB_DEFBUTTON2 means the second button of the set, which
  // is No in Yes, No, Cancel.
  EXPECT_EQ(service.MessageBox("t", "Titel", MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2),
            IDNO);
  EXPECT_EQ(service.MessageBox("t", "Titel", MB_RETRYCANCEL), IDRETRY);
  // There is no third button here, so the default falls back to OK.
  EXPECT_EQ(service.MessageBox("t", "Titel", MB_OK | MB_ICONERROR | MB_DEFBUTTON3), IDOK);
  ASSERT_EQ(service.Records().size(), 3u);
  const TMessageRequest& first = service.Records()[0].request;
  EXPECT_EQ(first.kind, mtWarning);
  EXPECT_EQ(first.caption, "Titel");
  EXPECT_EQ(first.buttons, mbYesNoCancel);
  // A box without an icon flag is of the custom kind.
  EXPECT_EQ(service.Records()[1].request.kind, mtCustom);
  EXPECT_EQ(service.Records()[2].request.kind, mtError);
}

TEST(MessagesTest, CaptionsOfMessagesWithoutOne) {
  const std::string old_title = ApplicationTitle();
  SetApplicationTitle("Marbo test");
  TScriptedMessageService service;
  service.ShowMessage("hallo");
  service.MessageDlg("x", mtInformation, mbOK);
  // The custom kind has no caption of its own, so the application title is used, unlike
  // "Informatie" for the box before.
  service.MessageDlg("x", mtCustom, mbOK);
  service.ShowException(std::runtime_error("Bestand a.dat niet gevonden"));
  // The title is put back before the checks: captions are settled when a message is shown, and a
  // failing ASSERT would leave the test early.
  SetApplicationTitle(old_title);

  const auto& r = service.Records();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].request.caption, "Marbo test");
  EXPECT_EQ(r[0].request.kind, mtCustom);
  EXPECT_EQ(r[1].request.caption, "Informatie");
  EXPECT_EQ(r[2].request.caption, "Marbo test");
  // An exception is of the error kind, yet it carries the application title and not "Fout".
  EXPECT_EQ(r[3].request.caption, "Marbo test");
  EXPECT_EQ(r[3].request.kind, mtError);
  EXPECT_EQ(r[3].request.text, "Bestand a.dat niet gevonden");
}

TEST(MessagesTest, FileSinkAppendsLinesWithCrLf) {
  // The random number keeps test runs at the same time out of each other's file.
  auto file = std::filesystem::temp_directory_path() /
              ("marbo-messages-" + std::to_string(std::random_device()()) + ".err");
  {
    // The service ends with this block, before the file is read back.
    THeadlessMessageService service(THeadlessMessageService::FileSink(file));
    const std::string old_title = ApplicationTitle();
    SetApplicationTitle("marbo");
    service.ShowException("eerste");
    SetApplicationTitle(old_title);
    service.MessageDlg("tweede", mtError, mbOK);
  }
  std::ostringstream content;
  // Binary mode keeps the CR LF pairs as they stand in the file.
  content << std::ifstream(file, std::ios::binary).rdbuf();
  std::filesystem::remove(file);
  EXPECT_EQ(content.str(), "marbo: eerste\r\nFout: tweede\r\n");
}

TEST(MessagesTest, ScriptedAnswersFromTheQueueThenTheDefault) {
  TScriptedMessageService service;
  service.QueueAnswers({mrNo, mrCancel});
  // The default would be Yes, so mrNo shows that the queue goes first.
  EXPECT_EQ(service.MessageDlg("een", mtConfirmation, mbYesNo), mrNo);
  // The empty default is given only to reach the caption argument behind it.
  EXPECT_EQ(service.MessageDlg("twee", mtConfirmation, mbYesNoCancel, std::nullopt, "Kop"),
            mrCancel);
  EXPECT_EQ(service.PendingAnswers(), 0u);
  // The queue is empty from here on: the asked default gives No, and the next call without one
  // gives Yes.
  EXPECT_EQ(service.MessageDlg("drie", mtConfirmation, mbYesNo, mbNo), mrNo);
  EXPECT_EQ(service.MessageDlg("vier", mtConfirmation, mbYesNo), mrYes);

  const auto& r = service.Records();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1].request.text, "twee");
  EXPECT_EQ(r[1].request.caption, "Kop");
  EXPECT_EQ(r[1].request.buttons, mbYesNoCancel);
  EXPECT_EQ(r[1].request.kind, mtConfirmation);
  EXPECT_EQ(r[1].answer, mrCancel);
  EXPECT_EQ(r[2].request.default_button, mbNo);
}

TEST(MessagesTest, ModalWindowIsNeverRunOutsideAnInteractiveService) {
  bool ran = false;
  TModalWindow window{"invoer", "Direct verder met rekenen ?\r\r   Ja   = rekenen", mrYes, "Ja",
                      [&] {
                        // The callback leaves a mark and returns another answer than the default,
                        // so running it would show in two ways.
                        ran = true;
                        return mrNo;
                      }};

  std::vector<std::string> lines;
  THeadlessMessageService headless([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(headless.RunModal(window), mrYes);
  // With both captions empty, the second line below has neither a prefix nor an arrow, while the
  // answer is still mrYes.
  window.default_caption.clear();
  window.caption.clear();
  EXPECT_EQ(headless.RunModal(window), mrYes);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "invoer: Direct verder met rekenen ?     Ja   = rekenen -> Ja",
                       "Direct verder met rekenen ?     Ja   = rekenen"}));

  // Boxes and windows answer from one queue, in the order they come.
  TScriptedMessageService scripted;
  scripted.QueueAnswers({mrNo, mrCancel});
  EXPECT_EQ(scripted.MessageDlg("een", mtConfirmation, mbYesNo), mrNo);
  // The window has no function to run, which is allowed because this service does not call it.
  EXPECT_EQ(scripted.RunModal({"Voorkeuren", "Voorkeuren", mrOk, "OK", nullptr}), mrCancel);
  EXPECT_EQ(scripted.RunModal(window), mrYes);
  ASSERT_EQ(scripted.WindowRecords().size(), 2u);
  EXPECT_EQ(scripted.WindowRecords()[0].caption, "Voorkeuren");
  EXPECT_EQ(scripted.WindowRecords()[0].answer, mrCancel);
  EXPECT_EQ(scripted.WindowRecords()[1].text, window.text);
  EXPECT_EQ(scripted.WindowRecords()[1].default_answer, mrYes);
  EXPECT_EQ(scripted.WindowRecords()[1].answer, mrYes);
  // Windows are recorded apart from boxes, so only the one MessageDlg counts here.
  EXPECT_EQ(scripted.Records().size(), 1u);
  EXPECT_FALSE(ran);
}

TEST(MessagesTest, ScriptedProgressRecordsAndCancels) {
  TScriptedMessageService service;
  // Must be set before the position gets there: at 50 the display starts asking to stop.
  service.CancelProgressAt(50);
  auto progress = service.StartProgress("Afdrukken", 100);
  progress->SetText("Pagina 1");
  EXPECT_FALSE(progress->CancelRequested());
  progress->SetPosition(50);
  EXPECT_TRUE(progress->CancelRequested());
  progress->SetPosition(150);  // beyond the maximum
  EXPECT_EQ(progress->Position(), 100);
  progress->SetCaption("Laden");
  progress.reset();  // closes

  // The position of 150 is logged as 100, the maximum, and the cancel is logged once although the
  // position rises further.
  const std::vector<std::string> expected{
      "start Afdrukken 100", "text Pagina 1", "position 50", "cancel",
      "position 100",        "caption Laden", "close"};
  EXPECT_EQ(service.ProgressLog(), expected);

  // A display without a cancel button never asks to stop; a closed one ignores updates.
  service.CancelProgressAt(0);
  auto fixed = service.StartProgress("Laden", 10, false);
  fixed->SetPosition(5);
  EXPECT_FALSE(fixed->CancelRequested());
  fixed->Close();
  fixed->SetPosition(7);
  EXPECT_EQ(fixed->Position(), 5);
  EXPECT_EQ(service.ProgressLog().back(), "close");
}

TEST(MessagesTest, CurrentServiceCanBeSwappedAndRestored) {
  TMessageService* before = &Messages();
  {
    auto scripted = std::make_unique<TScriptedMessageService>();
    // The scope takes ownership, so this pointer is good only until the block ends.
    TScriptedMessageService* raw = scripted.get();
    TScopedMessages scope(std::move(scripted));
    EXPECT_EQ(&Messages(), raw);
    Messages().ShowMessage("x");
    EXPECT_EQ(raw->Records().size(), 1u);
  }
  EXPECT_EQ(&Messages(), before);

  // Null puts a fresh headless service in place.
  auto previous = SetMessages(nullptr);
  // SetMessages hands the old service over to the caller. It has to be moved back below, or it
  // would be destroyed at the end of this test.
  EXPECT_EQ(previous.get(), before);
  EXPECT_NE(dynamic_cast<THeadlessMessageService*>(&Messages()), nullptr);
  SetMessages(std::move(previous));
  EXPECT_EQ(&Messages(), before);
}

}  // namespace
}  // namespace rtl
