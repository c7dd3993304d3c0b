#include "base/forms/qt_messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <map>

#include "base/forms/qt_text.h"

namespace forms {

namespace {

// Messages break lines with a bare CR too; Qt breaks only on LF.
QString BoxText(const std::string& text) {
  QString s = ToQString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

QMessageBox::Icon IconOf(rtl::TMsgDlgType kind) {
  switch (kind) {
    case rtl::mtWarning:
      return QMessageBox::Warning;
    case rtl::mtError:
      return QMessageBox::Critical;
    case rtl::mtInformation:
      return QMessageBox::Information;
    case rtl::mtConfirmation:
      return QMessageBox::Question;
    case rtl::mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

QWidget* ActiveParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

class ProgressWindow : public QDialog {
 public:
  explicit ProgressWindow(rtl::TProgressDisplay& display) : display_(display) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Only the cancel button may be used while the work runs: the events processed during the
    // work must not start other commands.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumWidth(300);
    bar_ = new QProgressBar(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    cancel_ = new QPushButton(QStringLiteral("Annuleren"), this);
    cancel_->setVisible(display.Cancellable());
    connect(cancel_, &QPushButton::clicked, this, [this] { display_.RequestCancel(); });
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  }

  void Update() {
    setWindowTitle(ToQString(display_.Caption()));
    label_->setText(BoxText(display_.Text()));
    bar_->setRange(0, display_.Maximum());
    bar_->setValue(display_.Position());
  }

  QPushButton* CancelButton() { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The window goes when the work ends; closing it asks the work to stop.
    event->ignore();
    display_.RequestCancel();
  }
  void reject() override { display_.RequestCancel(); }  // Escape

 private:
  rtl::TProgressDisplay& display_;
  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

class QtProgress : public rtl::TProgressDisplay {
 public:
  QtProgress(const std::string& caption, int maximum, bool cancellable)
      : TProgressDisplay(caption, maximum, cancellable),
        window_(std::make_unique<ProgressWindow>(*this)) {
    window_->setObjectName(QStringLiteral("ProgressWindow"));
    window_->Update();
    window_->show();
    QCoreApplication::processEvents();
  }
  ~QtProgress() override { Close(); }

 protected:
  void Changed() override {
    window_->Update();
    QCoreApplication::processEvents();
  }
  void Poll() override { QCoreApplication::processEvents(); }
  void Closing() override {
    window_->hide();
    window_.reset();
  }

 private:
  std::unique_ptr<ProgressWindow> window_;
};

}  // namespace

TQtMessageService::TQtMessageService()
    : headless_(std::make_unique<rtl::THeadlessMessageService>()) {}

TQtMessageService::~TQtMessageService() = default;

bool TQtMessageService::ShowsWindows() const {
  return !Automatic() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

rtl::TModalResult TQtMessageService::Show(const rtl::TMessageRequest& request) {
  if (!ShowsWindows()) return headless_->Ask(request);

  QPointer<QWidget> ouder = ActiveParent();
  QMessageBox box(IconOf(request.kind), ToQString(request.caption), BoxText(request.text),
                  QMessageBox::NoButton, ouder);
  // The window the message came from takes the keyboard back once it is answered, also where no
  // window manager hands it back.
  struct TerugNaar {
    QPointer<QWidget>& w;
    ~TerugNaar() {
      if (w && w->isVisible()) w->activateWindow();
    }
  } terug{ouder};
  box.setTextFormat(Qt::PlainText);
  std::map<QAbstractButton*, rtl::TMsgDlgBtn> buttons;
  auto escape = rtl::CancelButton(request.buttons);
  for (rtl::TMsgDlgBtn b : request.buttons.List()) {
    // One role for all keeps the class library's order whatever the desktop's button layout.
    QPushButton* button = box.addButton(ToQString(rtl::ButtonCaption(b)), QMessageBox::ActionRole);
    buttons[button] = b;
    if (b == *request.default_button) box.setDefaultButton(button);
    if (escape && b == *escape) box.setEscapeButton(button);
  }
  const TBovenAan boven(box);
  for (;;) {
    box.exec();
    auto it = buttons.find(box.clickedButton());
    if (it == buttons.end()) return rtl::mrCancel;
    // There is no help to show: Help leaves the question open.
    if (it->second != rtl::mbHelp) return rtl::ModalResultOf(it->second);
  }
}

rtl::TModalResult TQtMessageService::ShowWindow(const rtl::TModalWindow& window) {
  if (!ShowsWindows() || !window.run) return headless_->RunModal(window);
  return window.run();
}

std::unique_ptr<rtl::TProgressDisplay> TQtMessageService::CreateProgress(const std::string& caption,
                                                                         int maximum,
                                                                         bool cancellable) {
  if (!ShowsWindows()) return TMessageService::CreateProgress(caption, maximum, cancellable);
  return std::make_unique<QtProgress>(caption, maximum, cancellable);
}

rtl::TModalResult RunDialog(QDialog& dialog, const std::string& text,
                            rtl::TModalResult default_answer, const std::string& default_caption) {
  return rtl::Messages().RunModal(
      {FromQString(dialog.windowTitle()), text, default_answer, default_caption, [&dialog] {
         const TBovenAan boven(dialog);
         return dialog.exec();
       }});
}

namespace {

bool BlijftBoven(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Changes the hint of a window that is up without hiding it: QWidget::setWindowFlags would hide
// it and make it anew. The window manager is told through the window itself.
void ZetBlijftBoven(QWidget& w, bool boven) {
  Qt::WindowFlags flags = w.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, boven);
  if (QWindow* handle = w.windowHandle()) {
    w.overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    w.setWindowFlags(flags);
  }
}

}  // namespace

class TBovenAan::Volger : public QObject {
 public:
  explicit Volger(TBovenAan& boven) : boven_(boven) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      for (const QPointer<QWidget>& w : boven_.verlaagd_)
        if (w && w->isVisible()) w->raise();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TBovenAan& boven_;
};

TBovenAan::TBovenAan(QWidget& venster) : venster_(venster) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == &venster || !w->isVisible() || !BlijftBoven(*w)) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) continue;
    ZetBlijftBoven(*w, false);
    verlaagd_.emplace_back(w);
  }
  if (verlaagd_.empty()) return;
  // Each time the question has the focus, the windows stepped down go above the window they
  // belong to again (the window manager may have raised that over them): they stay readable.
  volger_ = std::make_unique<Volger>(*this);
  venster.installEventFilter(volger_.get());
  if (venster.isVisible() || BlijftBoven(venster)) return;
  venster.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  gezet_ = true;
}

TBovenAan::~TBovenAan() {
  volger_.reset();
  // A window shown again later asks anew whether it must stand above another.
  if (gezet_ && !venster_.isVisible()) venster_.setWindowFlag(Qt::WindowStaysOnTopHint, false);
  for (auto it = verlaagd_.rbegin(); it != verlaagd_.rend(); ++it)
    if (*it) ZetBlijftBoven(**it, true);
}

namespace {
constexpr char kTitel[] = "marbo.titel";
}  // namespace

void ZetProgrammaTitel(const std::string& titel) {
  rtl::SetApplicationTitle(titel);
  if (QCoreApplication* app = QCoreApplication::instance())
    app->setProperty(kTitel, QByteArray(titel.data(), static_cast<qsizetype>(titel.size())));
}

void NeemProgrammaTitelOver() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  const QVariant titel = app->property(kTitel);
  if (titel.isValid()) rtl::SetApplicationTitle(titel.toByteArray().toStdString());
}

}  // namespace forms
