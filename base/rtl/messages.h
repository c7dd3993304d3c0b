// Message boxes, questions and progress displays. Every one of them goes through the current
// message service, so that the same code shows a window in an interactive run, writes a line and
// takes the default answer in an automatic run, and answers from a script in a test.
//
// The kinds, buttons and modal results are those of the class library the system was designed
// on; Application.MessageBox's flags and results are kept too. Text is Windows-1252.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rtl {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the buttons stand in a box, left to right.
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
constexpr int kMsgDlgBtnCount = mbHelp + 1;

// A set of buttons: MessageDlg(text, mtError, mbOK), (..., mbYes | mbNo), (..., {mbYes, mbNo}).
class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(TMsgDlgBtn button) : bits_(Bit(button)) {}
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons) bits_ |= Bit(b);
  }
  constexpr bool Contains(TMsgDlgBtn button) const { return (bits_ & Bit(button)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr int Count() const {
    int n = 0;
    for (int b = 0; b < kMsgDlgBtnCount; ++b) n += Contains(static_cast<TMsgDlgBtn>(b));
    return n;
  }
  // The buttons in box order.
  std::vector<TMsgDlgBtn> List() const;
  constexpr TMsgDlgButtons operator|(TMsgDlgButtons other) const {
    return FromBits(bits_ | other.bits_);
  }
  constexpr bool operator==(const TMsgDlgButtons&) const = default;

 private:
  static constexpr uint32_t Bit(TMsgDlgBtn b) { return uint32_t{1} << b; }
  static constexpr TMsgDlgButtons FromBits(uint32_t bits) {
    TMsgDlgButtons r;
    r.bits_ = bits;
    return r;
  }
  uint32_t bits_ = 0;
};

constexpr TMsgDlgButtons operator|(TMsgDlgBtn a, TMsgDlgBtn b) {
  return TMsgDlgButtons(a) | TMsgDlgButtons(b);
}

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// Application.MessageBox: buttons in the low four bits, icon in the next four, default button in
// the next four. The ID results have the same values as the modal results.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10;  // also MB_ICONSTOP, MB_ICONHAND
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;  // also MB_ICONEXCLAMATION
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;  // also MB_ICONASTERISK
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The modal result a button gives (mrNone for Help, which answers nothing).
TModalResult ModalResultOf(TMsgDlgBtn button);
// Dutch button caption: "OK", "Annuleren", "Ja", "Nee", ...
const std::string& ButtonCaption(TMsgDlgBtn button);
// Dutch title of a kind: "Waarschuwing", "Fout", "Informatie", "Bevestigen"; empty for mtCustom.
const std::string& KindTitle(TMsgDlgType kind);

// The button that Enter presses, as the class library chooses it: the one asked for when it is in
// the set (Help never is); else OK, else Yes, else Retry when in the set; else the first button
// of the set. An empty set stands for OK alone.
TMsgDlgBtn DefaultButton(TMsgDlgButtons buttons, std::optional<TMsgDlgBtn> asked = std::nullopt);
// The button that Escape and the close box press: Cancel, else No, else OK; none without them.
std::optional<TMsgDlgBtn> CancelButton(TMsgDlgButtons buttons);

// Title that boxes without a caption of their own carry for mtCustom, ShowMessage and
// ShowException (the class library's application title). By default the program's file name.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string title);

// One box to show. Ask() fills in what was left open: the caption (the kind's title, or the
// application title for mtCustom), the default button, OK for an empty button set.
struct TMessageRequest {
  TMsgDlgType kind = mtInformation;
  std::string text;
  std::string caption;
  TMsgDlgButtons buttons = mbOK;
  std::optional<TMsgDlgBtn> default_button;
};

// One of a component's own modal windows (its own message box, a dialog). Run shows it and waits
// for its answer; only a service that shows windows calls it, the others take DefaultAnswer.
struct TModalWindow {
  std::string caption;
  std::string text;  // what the window says: the line of an unattended run, the test's record
  TModalResult default_answer = mrOk;  // what Enter gives
  std::string default_caption;         // the caption of the button that gives it; may be empty
  std::function<TModalResult()> run;
};

// A progress display for long work: a caption, a text line, a bar from 0 to Maximum and, when
// cancellable, a cancel button. Long work polls CancelRequested(), which also lets the window
// react. This base class shows nothing; the services hand out their own kinds.
class TProgressDisplay {
 public:
  TProgressDisplay(std::string caption, int maximum, bool cancellable);
  virtual ~TProgressDisplay() = default;
  TProgressDisplay(const TProgressDisplay&) = delete;
  TProgressDisplay& operator=(const TProgressDisplay&) = delete;

  void SetCaption(std::string caption);
  void SetText(std::string text);
  void SetPosition(int position);  // kept within 0 to Maximum
  void SetMaximum(int maximum);
  const std::string& Caption() const { return caption_; }
  const std::string& Text() const { return text_; }
  int Position() const { return position_; }
  int Maximum() const { return maximum_; }
  bool Cancellable() const { return cancellable_; }

  // Whether the user asked to stop; lets pending window events run first.
  bool CancelRequested();
  // What the cancel button does; ignored when the display is not cancellable.
  void RequestCancel();
  // Takes the display away; later calls do nothing. Destroying the display closes it too.
  void Close();
  bool IsClosed() const { return closed_; }

 protected:
  virtual void Changed() {}  // caption, text, position or maximum changed
  virtual void Poll() {}     // let the user act on the window
  virtual void Closing() {}  // called once, before the display counts as closed

 private:
  std::string caption_;
  std::string text_;
  int maximum_;
  int position_ = 0;
  bool cancellable_;
  bool cancel_requested_ = false;
  bool closed_ = false;
};

class TMessageService {
 public:
  virtual ~TMessageService() = default;

  // The class library's MessageDlg; caption empty: the kind's title.
  TModalResult MessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                          std::optional<TMsgDlgBtn> default_button = std::nullopt,
                          const std::string& caption = {});
  // A box with OK under the application title.
  void ShowMessage(const std::string& text);
  // Application.MessageBox: returns IDOK ... IDNO.
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
  // What the event loop shows for an exception it caught: its message, unchanged, in an error
  // box under the application title.
  void ShowException(const std::exception& e);
  void ShowException(const std::string& message);
  // The general form the others use.
  TModalResult Ask(TMessageRequest request);
  // A component's own modal window: shown and waited for in an interactive run; in an automatic
  // run, without a display and in tests it is not shown and gives its default or scripted answer.
  TModalResult RunModal(const TModalWindow& window);

  // A new progress display; it stays until closed or destroyed.
  std::unique_ptr<TProgressDisplay> StartProgress(const std::string& caption, int maximum,
                                                  bool cancellable = true);

  // An automatic (batch) run: nothing may wait for a person; boxes give their default answer.
  bool Automatic() const { return automatic_; }
  void SetAutomatic(bool automatic) { automatic_ = automatic; }

 protected:
  // The request as Ask() completed it: caption, default button and buttons are set.
  virtual TModalResult Show(const TMessageRequest& request) = 0;
  // By default the window is not shown and gives its default answer.
  virtual TModalResult ShowWindow(const TModalWindow& window);
  virtual std::unique_ptr<TProgressDisplay> CreateProgress(const std::string& caption, int maximum,
                                                           bool cancellable);

 private:
  bool automatic_ = false;
};

// Receives one line of text (Windows-1252, without line end).
using TMessageSink = std::function<void(const std::string& line)>;

// Shows nothing and never waits: each box becomes one line for the sink and gives its default
// answer. The line is the caption, ": ", the text with its line breaks as blanks and, when the box
// offers a choice, " -> " and the caption of the button taken. Progress displays show nothing.
class THeadlessMessageService : public TMessageService {
 public:
  THeadlessMessageService();  // writes to stderr, in UTF-8
  explicit THeadlessMessageService(TMessageSink sink);
  void SetSink(TMessageSink sink);

  static TMessageSink StderrSink();
  // Appends each line with CR LF to the file; a file that cannot be written gets the line on
  // stderr instead, because a message must never be lost nor break the run.
  static TMessageSink FileSink(std::filesystem::path file);
  // The line written for a box and its answer.
  static std::string FormatLine(const TMessageRequest& request, TModalResult answer);
  // The line written for a modal window: caption, ": ", the text on one line and, when the
  // window names it, " -> " and the caption of the default button.
  static std::string FormatLine(const TModalWindow& window);

 protected:
  TModalResult Show(const TMessageRequest& request) override;
  TModalResult ShowWindow(const TModalWindow& window) override;

 private:
  TMessageSink sink_;
};

// For tests: records every box and modal window and answers both from one queue of scripted
// answers, or with the default answer when the queue is empty. Progress displays record what is
// done to them as lines: "start <caption> <maximum>", "caption <c>", "text <t>", "position <p>",
// "maximum <m>", "cancel", "close".
class TScriptedMessageService : public TMessageService {
 public:
  struct Record {
    TMessageRequest request;  // as completed by Ask()
    TModalResult answer;
  };
  struct WindowRecord {
    std::string caption;
    std::string text;
    TModalResult default_answer;
    TModalResult answer;
  };

  TScriptedMessageService();
  void QueueAnswer(TModalResult answer) { answers_.push_back(answer); }
  void QueueAnswers(std::initializer_list<TModalResult> answers);
  std::size_t PendingAnswers() const { return answers_.size() - next_answer_; }
  const std::vector<Record>& Records() const { return records_; }
  const std::vector<WindowRecord>& WindowRecords() const { return window_records_; }
  const std::vector<std::string>& ProgressLog() const { return state_->progress_log; }
  // The next progress display asks to be cancelled once its position reaches this value.
  void CancelProgressAt(int position) { state_->cancel_at = position; }

 protected:
  TModalResult Show(const TMessageRequest& request) override;
  TModalResult ShowWindow(const TModalWindow& window) override;
  std::unique_ptr<TProgressDisplay> CreateProgress(const std::string& caption, int maximum,
                                                   bool cancellable) override;

 private:
  TModalResult NextAnswer(TModalResult default_answer);

  struct ProgressState {
    std::vector<std::string> progress_log;
    std::optional<int> cancel_at;
  };
  class ScriptedProgress;

  std::vector<TModalResult> answers_;
  std::size_t next_answer_ = 0;
  std::vector<Record> records_;
  std::vector<WindowRecord> window_records_;
  // Shared with the progress displays, which may outlive the service in a careless test.
  std::shared_ptr<ProgressState> state_;
};

// The current service. Until one is set, a headless service writing to stderr.
TMessageService& Messages();
// Installs a service and returns the previous one; null installs a new headless service.
std::unique_ptr<TMessageService> SetMessages(std::unique_ptr<TMessageService> service);

// Installs a service for the life of the object and puts the previous one back afterwards.
class TScopedMessages {
 public:
  explicit TScopedMessages(std::unique_ptr<TMessageService> service)
      : previous_(SetMessages(std::move(service))) {}
  ~TScopedMessages() { SetMessages(std::move(previous_)); }
  TScopedMessages(const TScopedMessages&) = delete;
  TScopedMessages& operator=(const TScopedMessages&) = delete;

 private:
  std::unique_ptr<TMessageService> previous_;
};

}  // namespace rtl
