/*
 * Drives the Qt message service through real windows: message boxes, component dialogs, the
 * progress window and the handling of windows that stay on top. A box blocks its caller, so
 * WhenBoxShown is called first and its callback inspects and closes the box from within the box's
 * own event loop. In automatic mode the same calls answer without a window and write a line to the
 * sink. TBovenAan works by lifetime, so the nested blocks in its test mark when a window has the
 * top layer.
 */
#include "base/forms/qt_messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace forms {
namespace {

// The active modal widget is tried first, which picks the innermost box when several are open. The
// search through the visible top-level windows is the fallback, and null means that no box is up
// yet.
QMessageBox* FindMessageBox() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return box;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// Runs `act` on the box once it is shown; gives up (closing nothing) after a few tries.
void WhenBoxShown(std::function<void(QMessageBox*)> act, int tries = 50) {
  // With the default of 50 this makes at most 51 tries 20 ms apart, about one second. Each try is
  // a new single shot, so nothing keeps firing once the box is found.
  QTimer::singleShot(20, [act = std::move(act), tries] {
    if (QMessageBox* box = FindMessageBox())
      act(box);
    else if (tries > 0)
      WhenBoxShown(act, tries - 1);
  });
}

QStringList ButtonTexts(QMessageBox* box) {
  QStringList texts;
  // Left to right as laid out.
  auto buttons = box->buttons();
  // buttons() does not promise the order on screen, so the horizontal position decides. That needs
  // a box that has been laid out, which holds once it is shown.
  std::sort(buttons.begin(), buttons.end(),
            [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
  for (QAbstractButton* b : buttons) texts << b->text();
  return texts;
}

QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text) {
  for (QAbstractButton* b : box->buttons())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(QtMessagesTest, BoxShowsDutchButtonsAndGivesTheClickedResult) {
  TQtMessageService service;
  QStringList texts;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool default_is_no = false;
  // Must come before MessageDlg, which does not return until the callback has clicked a button.
  WhenBoxShown([&](QMessageBox* box) {
    texts = ButtonTexts(box);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    default_is_no = box->defaultButton() && box->defaultButton()->text() == "Nee";
    ButtonWithText(box, "Annuleren")->click();
  });
  // The carriage return in the text is expected as a newline in the box.
  rtl::TModalResult result = service.MessageDlg("Invoerset a.dat opslaan ?\rZeker",
                                                rtl::mtConfirmation, rtl::mbYesNoCancel, rtl::mbNo);
  EXPECT_EQ(result, rtl::mrCancel);
  EXPECT_EQ(texts, QStringList({"Ja", "Nee", "Annuleren"}));
  EXPECT_EQ(title, "Bevestigen");
  EXPECT_EQ(text, "Invoerset a.dat opslaan ?\nZeker");
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_TRUE(default_is_no);
}

TEST(QtMessagesTest, EveryButtonHasItsDutchCaptionAndResult) {
  TQtMessageService service;
  // The captions are expected in this same order from left to right, so the test fixes the layout
  // as well as the translations.
  const rtl::TMsgDlgButtons all{rtl::mbYes,     rtl::mbNo,       rtl::mbOK,     rtl::mbCancel,
                                rtl::mbAbort,   rtl::mbRetry,    rtl::mbIgnore, rtl::mbAll,
                                rtl::mbNoToAll, rtl::mbYesToAll, rtl::mbHelp};
  QStringList texts;
  WhenBoxShown([&](QMessageBox* box) {
    texts = ButtonTexts(box);
    ButtonWithText(box, "Nee op alle")->click();
  });
  EXPECT_EQ(service.MessageDlg("Welke?", rtl::mtWarning, all), rtl::mrNoToAll);
  EXPECT_EQ(texts, QStringList({"Ja", "Nee", "OK", "Annuleren", "Afbreken", "Opnieuw", "Negeren",
                                "Alle", "Nee op alle", "Ja op alle", "Help"}));
}

TEST(QtMessagesTest, EscapeAndTitleOfErrorAndCustomBoxes) {
  TQtMessageService service;
  QString title;
  WhenBoxShown([&](QMessageBox* box) {
    title = box->windowTitle();
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);  // the No button of a Yes/No box
  });
  EXPECT_EQ(service.MessageDlg("Doorgaan ?", rtl::mtError, rtl::mbYesNo), rtl::mrNo);
  EXPECT_EQ(title, "Fout");

  QString converted;
  WhenBoxShown([&](QMessageBox* box) {
    converted = box->windowTitle();
    box->close();  // the close box: the OK button of an OK box
  });
  // The title is shared by the whole process, so the old one is kept and put back after the box
  // closes.
  const std::string old_title = rtl::ApplicationTitle();
  // Bytes E9 and 80 are é and € in Windows-1252. Read as Latin-1, 80 would be a control character,
  // so the euro sign shows that the right code page is used.
  rtl::SetApplicationTitle("Geb\xE9 \x80");
  service.ShowMessage("x");
  rtl::SetApplicationTitle(old_title);
  EXPECT_EQ(converted, QString::fromUtf8("Geb\u00e9 \u20ac"));
}

TEST(QtMessagesTest, AutomaticRunShowsNothing) {
  TQtMessageService service;
  std::vector<std::string> lines;
  service.Headless().SetSink([&](const std::string& line) { lines.push_back(line); });
  service.SetAutomatic(true);
  // Answers at once with Yes, and the sink line joins the title, the question and the caption of
  // that answer.
  EXPECT_EQ(service.MessageDlg("Opslaan ?", rtl::mtConfirmation, rtl::mbYesNo), rtl::mrYes);
  EXPECT_EQ(lines, std::vector<std::string>{"Bevestigen: Opslaan ? -> Ja"});
  auto progress = service.StartProgress("Rekenen", 100);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtMessagesTest, ComponentDialogRunsOnlyInAnInteractiveRun) {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Voorkeuren"));
  {
    auto service = std::make_unique<TQtMessageService>();
    // The scope takes over ownership of the service, so this raw pointer is good only inside the
    // block.
    TQtMessageService* qt = service.get();
    rtl::TScopedMessages scope(std::move(service));
    // 7 is the test's own number: getting it back shows that RunDialog passes on the dialog's
    // result unchanged.
    QTimer::singleShot(20, &dialog, [&dialog] { dialog.done(7); });
    EXPECT_EQ(RunDialog(dialog, "Voorkeuren", rtl::mrOk, "OK"), 7);

    std::vector<std::string> lines;
    qt->Headless().SetSink([&](const std::string& line) { lines.push_back(line); });
    qt->SetAutomatic(true);
    // No timer closes the dialog this time, so the call returns only if the dialog is not run. The
    // result is then the mrOk passed in.
    EXPECT_EQ(RunDialog(dialog, "Voorkeuren kiezen", rtl::mrOk, "OK"), rtl::mrOk);
    EXPECT_EQ(lines, std::vector<std::string>{"Voorkeuren: Voorkeuren kiezen -> OK"});
  }
  auto scripted = std::make_unique<rtl::TScriptedMessageService>();
  rtl::TScriptedMessageService* s = scripted.get();
  rtl::TScopedMessages scope(std::move(scripted));
  // The queued answer goes before the mrOk passed to RunDialog.
  s->QueueAnswer(rtl::mrCancel);
  EXPECT_EQ(RunDialog(dialog, "x", rtl::mrOk), rtl::mrCancel);
  ASSERT_EQ(s->WindowRecords().size(), 1u);
  EXPECT_EQ(s->WindowRecords()[0].caption, "Voorkeuren");
  EXPECT_FALSE(dialog.isVisible());
}

// On top, and so in the window manager's top layer: false for a window still in the normal one.
bool Boven(const QWidget& w) {
  // Both the widget's flag and that of its native window must be set, since the two can differ. A
  // widget without a native window counts as not on top.
  return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowHandle() != nullptr &&
         w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}
// True when either flag is set. It is not the opposite of Boven: a window with one of the two
// flags fails both EXPECT_TRUE(Boven) and EXPECT_FALSE(ErgensBoven).
bool ErgensBoven(const QWidget& w) {
  return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
         (w.windowHandle() != nullptr &&
          w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(QtMessagesTest, WindowsOnTopStepDownWhileAQuestionIsOpen) {
  // A window that stays on top and is clicked rises over every other one in its layer: while a
  // question is open it is the only window of the program up there.
  QWidget hoofd;
  hoofd.show();
  QDialog help(&hoofd);
  help.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
  help.show();
  // Changing flags through setWindowFlags hides a widget and may give it a new native window. An
  // unchanged id together with isVisible shows that this did not happen.
  const WId help_id = help.winId();
  QDialog zoek(&hoofd);
  zoek.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
  ASSERT_TRUE(Boven(help));
  {
    QDialog vraag(&hoofd);
    const TBovenAan boven(vraag);
    EXPECT_TRUE(vraag.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(ErgensBoven(help));
    // Without being hidden or made anew: it stays open where the user put it.
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.winId(), help_id);
    vraag.show();
    EXPECT_TRUE(Boven(vraag));
    {
      // A question the question asks: it alone is on top, until it goes.
      QDialog fout(&vraag);
      // The inner object takes the layer from vraag as well as help, and its end gives it back to
      // vraag alone, because the outer one still exists.
      const TBovenAan ook_boven(fout);
      fout.show();
      EXPECT_TRUE(Boven(fout));
      EXPECT_FALSE(ErgensBoven(vraag));
      EXPECT_FALSE(ErgensBoven(help));
      fout.hide();
    }
    EXPECT_TRUE(Boven(vraag));
    EXPECT_FALSE(ErgensBoven(help));
    vraag.hide();
  }
  EXPECT_TRUE(Boven(help));
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(help.winId(), help_id);
  {
    // A modal window that stays on top of its own (the search window) has the layer alone too.
    const TBovenAan boven(zoek);
    zoek.show();
    EXPECT_TRUE(Boven(zoek));
    EXPECT_FALSE(ErgensBoven(help));
    zoek.hide();
  }
  EXPECT_TRUE(Boven(help));
  // zoek had the flag before TBovenAan was made for it, so it must still have it afterwards.
  EXPECT_TRUE(zoek.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // A help window closed while the question was open comes back on top when shown again.
  {
    QDialog vraag(&hoofd);
    const TBovenAan boven(vraag);
    // help is hidden when boven is destroyed at the end of this block, so its flag must be given
    // back to a window that is not visible.
    help.hide();
  }
  help.show();
  EXPECT_TRUE(Boven(help));
}

TEST(QtMessagesTest, ProgressWindowCancelSetsTheFlag) {
  TQtMessageService service;
  auto progress = service.StartProgress("Afdrukken", 10);
  progress->SetText("Pagina 1");
  progress->SetPosition(3);
  EXPECT_FALSE(progress->CancelRequested());

  QWidget* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "ProgressWindow" && w->isVisible()) window = w;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Afdrukken");
  QPushButton* cancel = nullptr;
  for (auto* b : window->findChildren<QPushButton*>())
    if (b->text() == "Annuleren") cancel = b;
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  EXPECT_TRUE(progress->CancelRequested());

  // The window must be gone from the list of top-level widgets, not merely hidden, because this
  // loop does not look at visibility.
  progress->Close();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "ProgressWindow");
}

}  // namespace
}  // namespace forms
