// The message service on Qt: message boxes with Dutch buttons and a small progress window.
// In an automatic run, or in a process without a QApplication, it shows nothing and behaves as
// the headless service (whose sink Headless() gives access to).
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/messages.h"

class QDialog;

namespace forms {

class TQtMessageService : public rtl::TMessageService {
 public:
  TQtMessageService();
  ~TQtMessageService() override;
  // Takes the boxes of an automatic run.
  rtl::THeadlessMessageService& Headless() { return *headless_; }

 protected:
  rtl::TModalResult Show(const rtl::TMessageRequest& request) override;
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& window) override;
  std::unique_ptr<rtl::TProgressDisplay> CreateProgress(const std::string& caption, int maximum,
                                                        bool cancellable) override;

 private:
  bool ShowsWindows() const;
  std::unique_ptr<rtl::THeadlessMessageService> headless_;
};

}  // namespace forms

namespace forms {

// Runs a dialog of a component's own modally through the current message service: its exec()
// in an interactive run, else the default answer (a headless line, or the scripted answer of a
// test). The caption is the dialog's title; Text says what it asks.
rtl::TModalResult RunDialog(QDialog& dialog, const std::string& text,
                            rtl::TModalResult default_answer,
                            const std::string& default_caption = {});

// For as long as it lives, a modal window about to be shown stands above the program's windows
// that stay on top (a help window left open), which would otherwise cover the question it asks.
// Those windows step down beside the others meanwhile, open where they are: one that stayed on
// top would rise over the question again at a click, and the window under it would seem to hang.
class TBovenAan {
 public:
  explicit TBovenAan(QWidget& venster);
  ~TBovenAan();
  TBovenAan(const TBovenAan&) = delete;
  TBovenAan& operator=(const TBovenAan&) = delete;

 private:
  class Volger;
  QWidget& venster_;
  bool gezet_ = false;
  std::vector<QPointer<QWidget>> verlaagd_;  // back on top afterwards
  std::unique_ptr<Volger> volger_;
};

// The program's title, which boxes without a caption of their own carry. It is kept on the
// application object too, so that a loaded library's copy of this code takes the same title.
void ZetProgrammaTitel(const std::string& titel);
// Takes the title the program gave, when it gave one.
void NeemProgrammaTitelOver();

}  // namespace forms
