/*
 * Puts messages, questions, modal windows and progress displays through one replaceable service.
 * The box functions of TMessageService build a TMessageRequest and pass it to Ask, which fills in
 * buttons, default and caption before the service's own Show gives the answer.
 * THeadlessMessageService writes one line per message and answers with the default;
 * TScriptedMessageService takes its answers from a queue and records what was shown. Messages()
 * gives the current service and SetMessages exchanges it. Code that calls Show directly must
 * complete the request first, as Show relies on a default button being set.
 */
#include "base/rtl/messages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/rtl/encoding.h"

namespace rtl {

namespace {

// Indexed by the value of TMsgDlgBtn, as is kButtonResults below; a change in the order of that
// type must be made in both tables.
const std::array<std::string, kMsgDlgBtnCount> kButtonCaptions{
    "Ja",      "Nee",  "OK",          "Annuleren",  "Afbreken", "Opnieuw",
    "Negeren", "Alle", "Nee op alle", "Ja op alle", "Help"};

// Help has mrNone because it does not answer the question.
const std::array<TModalResult, kMsgDlgBtnCount> kButtonResults{
    mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};

// The custom kind has no title of its own; Ask uses the application title for it.
const std::array<std::string, mtCustom + 1> kKindTitles{"Waarschuwing", "Fout", "Informatie",
                                                        "Bevestigen", ""};

std::string ProgramFileName() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.filename().string();
}

std::string& ApplicationTitleStore() {
  // Set on first use, so it also works for callers that run before main. When the program's name
  // cannot be read the title is empty.
  static std::string title = ProgramFileName();
  return title;
}

std::unique_ptr<TMessageService>& CurrentService() {
  // Never holds null: it starts with the headless service, and SetMessages replaces a null by a
  // new one.
  static std::unique_ptr<TMessageService> service = std::make_unique<THeadlessMessageService>();
  return service;
}

}  // namespace

// The list follows the order of the enumeration, not the order in which buttons were added.
std::vector<TMsgDlgBtn> TMsgDlgButtons::List() const {
  std::vector<TMsgDlgBtn> list;
  for (int b = 0; b < kMsgDlgBtnCount; ++b)
    if (Contains(static_cast<TMsgDlgBtn>(b))) list.push_back(static_cast<TMsgDlgBtn>(b));
  return list;
}

TModalResult ModalResultOf(TMsgDlgBtn button) { return kButtonResults.at(button); }

const std::string& ButtonCaption(TMsgDlgBtn button) { return kButtonCaptions.at(button); }

const std::string& KindTitle(TMsgDlgType kind) { return kKindTitles.at(kind); }

TMsgDlgBtn DefaultButton(TMsgDlgButtons buttons, std::optional<TMsgDlgBtn> asked) {
  if (buttons.Empty()) return mbOK;
  // A wish counts only when that button is in the set; Help is refused because it gives no answer.
  if (asked && *asked != mbHelp && buttons.Contains(*asked)) return *asked;
  for (TMsgDlgBtn b : {mbOK, mbYes, mbRetry})
    if (buttons.Contains(b)) return b;
  // Help alone is the only set that ends here with Help.
  auto list = buttons.List();
  auto it = std::find_if(list.begin(), list.end(), [](TMsgDlgBtn b) { return b != mbHelp; });
  // For {mbNo, mbCancel} none of the three preferred buttons is present, so the first of the list,
  // mbNo, is taken. front() is valid since an empty set has returned above.
  return it != list.end() ? *it : list.front();
}

// Prefers the most harmless way out: Yes, No and Cancel give Cancel, Yes and No give No. Abort,
// Retry and Ignore have none of the three and give nullopt.
std::optional<TMsgDlgBtn> CancelButton(TMsgDlgButtons buttons) {
  for (TMsgDlgBtn b : {mbCancel, mbNo, mbOK})
    if (buttons.Contains(b)) return b;
  return std::nullopt;
}

const std::string& ApplicationTitle() { return ApplicationTitleStore(); }

void SetApplicationTitle(std::string title) { ApplicationTitleStore() = std::move(title); }

// --- TProgressDisplay ---

TProgressDisplay::TProgressDisplay(std::string caption, int maximum, bool cancellable)
    : caption_(std::move(caption)), maximum_(std::max(maximum, 0)), cancellable_(cancellable) {}

void TProgressDisplay::SetCaption(std::string caption) {
  // After Close the setters do nothing, so Changed is not called on a closed display.
  if (closed_) return;
  caption_ = std::move(caption);
  Changed();
}

void TProgressDisplay::SetText(std::string text) {
  if (closed_) return;
  text_ = std::move(text);
  Changed();
}

void TProgressDisplay::SetPosition(int position) {
  if (closed_) return;
  // std::clamp needs a maximum that is not below 0; the constructor and SetMaximum see to that.
  position_ = std::clamp(position, 0, maximum_);
  Changed();
}

void TProgressDisplay::SetMaximum(int maximum) {
  if (closed_) return;
  maximum_ = std::max(maximum, 0);
  // Lowering the maximum from 10 to 5 pulls a position of 8 down to 5; raising it again does not
  // bring the 8 back.
  position_ = std::min(position_, maximum_);
  Changed();
}

bool TProgressDisplay::CancelRequested() {
  // Poll comes first so that a cancel it reports is in this same answer. Once closed, the last
  // state is still returned.
  if (!closed_) Poll();
  return cancel_requested_;
}

void TProgressDisplay::RequestCancel() {
  // A request stays set for the life of the display; one that is not cancellable ignores it.
  if (cancellable_) cancel_requested_ = true;
}

void TProgressDisplay::Close() {
  if (closed_) return;
  // Closing runs before the flag is set, and once only, however often Close is called.
  Closing();
  closed_ = true;
}

// --- TMessageService ---

TModalResult TMessageService::MessageDlg(const std::string& text, TMsgDlgType kind,
                                         TMsgDlgButtons buttons,
                                         std::optional<TMsgDlgBtn> default_button,
                                         const std::string& caption) {
  return Ask({kind, text, caption, buttons, default_button});
}

void TMessageService::ShowMessage(const std::string& text) {
  // Passes the title explicitly, as ShowException does; there an empty caption would become the
  // "Fout" of the kind.
  Ask({mtCustom, text, ApplicationTitle(), mbOK, std::nullopt});
}

int TMessageService::MessageBox(const std::string& text, const std::string& caption,
                                unsigned flags) {
  // Buttons in the order Windows places them; the default flag counts in that order.
  static const std::array<std::vector<TMsgDlgBtn>, 6> kSets{{{mbOK},
                                                             {mbOK, mbCancel},
                                                             {mbAbort, mbRetry, mbIgnore},
                                                             {mbYes, mbNo, mbCancel},
                                                             {mbYes, mbNo},
                                                             {mbRetry, mbCancel}}};
  // The lowest four bits choose the button set, the next four the icon and the four after that the
  // default. Flags 0x104 give set 4, Yes and No, with default 1, which is No, and no icon, so the
  // kind is mtCustom.
  unsigned set_index = flags & 0xF;
  // An unknown set falls back to OK alone.
  const auto& order = kSets[set_index < kSets.size() ? set_index : 0];
  TMessageRequest request;
  request.text = text;
  request.caption = caption;
  request.buttons = {};
  for (TMsgDlgBtn b : order) request.buttons = request.buttons | b;
  unsigned def = (flags >> 8) & 0xF;
  // Taken from order and not from request.buttons, which lists in enumeration order: for Retry and
  // Cancel it would put Cancel first. A default past the end becomes the first button.
  request.default_button = order[def < order.size() ? def : 0];
  switch (flags & 0xF0) {
    case MB_ICONERROR:
      request.kind = mtError;
      break;
    case MB_ICONQUESTION:
      request.kind = mtConfirmation;
      break;
    case MB_ICONWARNING:
      request.kind = mtWarning;
      break;
    case MB_ICONINFORMATION:
      request.kind = mtInformation;
      break;
    default:
      request.kind = mtCustom;
  }
  return Ask(std::move(request));
}

void TMessageService::ShowException(const std::exception& e) { ShowException(e.what()); }

void TMessageService::ShowException(const std::string& message) {
  Ask({mtError, message, ApplicationTitle(), mbOK, std::nullopt});
}

// Completes every request before it is shown. The buttons come first because DefaultButton chooses
// from them; after this default_button has a value, which the Show functions dereference without a
// test.
TModalResult TMessageService::Ask(TMessageRequest request) {
  if (request.buttons.Empty()) request.buttons = mbOK;
  request.default_button = DefaultButton(request.buttons, request.default_button);
  if (request.caption.empty())
    request.caption = request.kind == mtCustom ? ApplicationTitle() : KindTitle(request.kind);
  return Show(request);
}

TModalResult TMessageService::RunModal(const TModalWindow& window) { return ShowWindow(window); }

// The basic service shows nothing and takes the window's own default answer; the headless and
// scripted services have their own version.
TModalResult TMessageService::ShowWindow(const TModalWindow& window) {
  return window.default_answer;
}

std::unique_ptr<TProgressDisplay> TMessageService::StartProgress(const std::string& caption,
                                                                 int maximum, bool cancellable) {
  return CreateProgress(caption, maximum, cancellable);
}

std::unique_ptr<TProgressDisplay> TMessageService::CreateProgress(const std::string& caption,
                                                                  int maximum, bool cancellable) {
  // The plain display only keeps its state, so code that reports progress works without a screen.
  return std::make_unique<TProgressDisplay>(caption, maximum, cancellable);
}

// --- THeadlessMessageService ---

THeadlessMessageService::THeadlessMessageService() : sink_(StderrSink()) {}

THeadlessMessageService::THeadlessMessageService(TMessageSink sink) { SetSink(std::move(sink)); }

void THeadlessMessageService::SetSink(TMessageSink sink) {
  // An empty function is replaced by standard error, so sink_ can be called without a test.
  sink_ = sink ? std::move(sink) : StderrSink();
}

TMessageSink THeadlessMessageService::StderrSink() {
  return [](const std::string& line) {
    // The terminal reads UTF-8.
    std::string text = Cp1252ToUtf8(line);
    // Written by length, so that a NUL in the text does not cut the line short.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  };
}

TMessageSink THeadlessMessageService::FileSink(std::filesystem::path file) {
  return [file = std::move(file)](const std::string& line) {
    // The file is opened for each line and closed again, so it exists from the first message on
    // and nothing stays buffered in between. The bytes go in unconverted, unlike on standard
    // error.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
      out << line << "\r\n";
      out.flush();
    }
    // Tested after the flush, which is where a full disk may first show up; the line then goes to
    // standard error instead of getting lost.
    if (!out) StderrSink()(line);
  };
}

namespace {

// Messages break lines with CR, LF or CR LF; each break becomes one blank.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // Skips the LF of a CR LF pair, so "a\r\nb" becomes "a b" with one blank.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line += ' ';
    } else {
      line += c;
    }
  }
  return line;
}

std::string CaptionPrefix(const std::string& caption) {
  return caption.empty() ? caption : caption + ": ";
}

}  // namespace

std::string THeadlessMessageService::FormatLine(const TMessageRequest& request,
                                                TModalResult answer) {
  std::string line = CaptionPrefix(request.caption) + OneLine(request.text);
  // With a single button there was no choice, so the answer is left out. A question with two
  // buttons reads "Bevestigen: Opslaan? -> Ja".
  if (request.buttons.Count() > 1) {
    for (TMsgDlgBtn b : request.buttons.List()) {
      if (ModalResultOf(b) == answer) {
        line += " -> " + ButtonCaption(b);
        break;
      }
    }
  }
  return line;
}

std::string THeadlessMessageService::FormatLine(const TModalWindow& window) {
  std::string line = CaptionPrefix(window.caption) + OneLine(window.text);
  if (!window.default_caption.empty()) line += " -> " + window.default_caption;
  return line;
}

TModalResult THeadlessMessageService::Show(const TMessageRequest& request) {
  // Relies on Ask having set the default button.
  TModalResult answer = ModalResultOf(*request.default_button);
  sink_(FormatLine(request, answer));
  return answer;
}

TModalResult THeadlessMessageService::ShowWindow(const TModalWindow& window) {
  sink_(FormatLine(window));
  return window.default_answer;
}

// --- TScriptedMessageService ---

class TScriptedMessageService::ScriptedProgress : public TProgressDisplay {
 public:
  ScriptedProgress(std::shared_ptr<ProgressState> state, const std::string& caption, int maximum,
                   bool cancellable)
      : TProgressDisplay(caption, maximum, cancellable),
        state_(std::move(state)),
        cancel_at_(state_->cancel_at) {
    // The planned cancel is taken out of the shared state, so it applies to this display and not
    // to the next one.
    state_->cancel_at.reset();
    // Maximum() is logged rather than the argument, so a negative maximum appears as 0.
    Log("start " + caption + " " + std::to_string(Maximum()));
    last_ = {Caption(), Text(), Position(), Maximum()};
  }
  // Close must run here, while this class still exists: from the base destructor the call of
  // Closing would no longer reach the override, and "close" would be missing from the log.
  ~ScriptedProgress() override { Close(); }

 protected:
  void Changed() override {
    // Log only what changed, so that each setter gives one line.
    if (Caption() != last_.caption) Log("caption " + Caption());
    // Setting the same value again logs nothing. Lowering the maximum below the position logs the
    // maximum first and then the position.
    if (Text() != last_.text) Log("text " + Text());
    if (Maximum() != last_.maximum) Log("maximum " + std::to_string(Maximum()));
    if (Position() != last_.position) Log("position " + std::to_string(Position()));
    last_ = {Caption(), Text(), Position(), Maximum()};
    // Checked after any change, not in the constructor. With a cancel at 3, a jump from 2 to 5
    // triggers it too.
    if (cancel_at_ && Position() >= *cancel_at_ && Cancellable()) {
      // Cleared so that later changes do not log the cancel again.
      cancel_at_.reset();
      Log("cancel");
      RequestCancel();
    }
  }
  void Closing() override { Log("close"); }

 private:
  struct Shown {
    std::string caption, text;
    int position, maximum;
  };
  void Log(std::string line) { state_->progress_log.push_back(std::move(line)); }

  // Shared with the service, so the log stays valid whichever of the two is destroyed first. It
  // must be declared before cancel_at_, whose initializer reads it.
  std::shared_ptr<ProgressState> state_;
  std::optional<int> cancel_at_;
  Shown last_;
};

TScriptedMessageService::TScriptedMessageService() : state_(std::make_shared<ProgressState>()) {}

void TScriptedMessageService::QueueAnswers(std::initializer_list<TModalResult> answers) {
  // Added behind the answers still waiting, so several calls form one queue.
  answers_.insert(answers_.end(), answers);
}

TModalResult TScriptedMessageService::NextAnswer(TModalResult default_answer) {
  // Boxes and windows draw from the same queue in the order they are shown; when it is used up the
  // default applies. An answer is not checked against the buttons offered.
  return next_answer_ < answers_.size() ? answers_[next_answer_++] : default_answer;
}

TModalResult TScriptedMessageService::Show(const TMessageRequest& request) {
  TModalResult answer = NextAnswer(ModalResultOf(*request.default_button));
  // Records the request as Ask completed it, with the final caption and default button.
  records_.push_back({request, answer});
  return answer;
}

TModalResult TScriptedMessageService::ShowWindow(const TModalWindow& window) {
  TModalResult answer = NextAnswer(window.default_answer);
  window_records_.push_back({window.caption, window.text, window.default_answer, answer});
  return answer;
}

std::unique_ptr<TProgressDisplay> TScriptedMessageService::CreateProgress(
    const std::string& caption, int maximum, bool cancellable) {
  return std::make_unique<ScriptedProgress>(state_, caption, maximum, cancellable);
}

// --- the current service ---

TMessageService& Messages() { return *CurrentService(); }

// Hands back the previous service, so the caller can restore it later or let it go. References
// obtained from Messages() before the exchange belong to that old service and end with it.
std::unique_ptr<TMessageService> SetMessages(std::unique_ptr<TMessageService> service) {
  if (!service) service = std::make_unique<THeadlessMessageService>();
  std::swap(service, CurrentService());
  return service;
}

}  // namespace rtl
