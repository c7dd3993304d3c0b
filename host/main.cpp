// The program block of marbo: without parameters the main window and its message loop; with
// parameters the main window is made (start-up runs in full) but never shown, and the
// command-line batch runs instead.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/framework/zlk_date_function.h"
#include "base/print/printer.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "host/marbomnf.h"

using zlk::InstallDutchDateNames;

namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A script reads a batch's standard output and error: only the program's own lines belong
// there. Qt's warnings are dropped unless a developer asks for them with MARBO_QT_WARNINGS=1;
// a fatal one is always told, as the program ends on it.
void QtMessagesInBatch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  static const bool shown = [] {
    const char* v = std::getenv("MARBO_QT_WARNINGS");
    return v != nullptr && *v != '\0' && std::string(v) != "0";
  }();
  if (!shown && type != QtFatalMsg) return;
  const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that stops early (`marbo ... | head -1`) must not end the run halfway, with sets
  // written back and not calculated and the run's hold left: a line that cannot be written
  // fails with EPIPE instead, and the batch says so and goes on, as with a full disk.
  std::signal(SIGPIPE, SIG_IGN);
  // A batch of the command line opens no window, so it needs no display (and a display that
  // cannot be reached must not stop it); without a display the program can still run a batch.
  if (!std::getenv("QT_QPA_PLATFORM") && (argc > 1 || !HasDisplay()))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc > 1) qInstallMessageHandler(QtMessagesInBatch);
  // The model library is tried in a child before the application starts its threads, and
  // loads there while the application sets itself up. Settings that cannot be read are said
  // at start-up.
  try {
    host::StartLoadTest(
        host::ModelPathOf(rtl::TIniFile(host::SettingsFileOf(host::RunningProgramName()))));
  } catch (const std::exception&) {
  }
  QApplication app(argc, argv);
  // One printer with its settings for the report and chart windows of the whole run. A batch
  // neither prints nor needs a printer (its PDF is drawn by the program itself): it makes no
  // printer and never asks the print system, which could hold it for minutes when a print
  // server takes the connection and does not answer.
  std::optional<forms::TPrinterEigenaar> printer;
  if (argc <= 1) printer.emplace();
  forms::InstallDutchTranslations();
  forms::InstallDutchLocale();

  rtl::TFormatSettings& fs = rtl::FormatSettings();
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  InstallDutchDateNames();

  host::TStartOptions options;
  // A name the program cannot hold fails only its own set; the batch says which and why.
  for (int i = 1; i < argc; ++i) host::TakeParam(argv[i], options.Params, options.RefusedNames);

  // Nobody can answer a box when there is no screen or when a batch runs: messages then go to
  // stderr and take their default answer.
  const QString platform = QGuiApplication::platformName();
  const bool headless = options.Batch() || platform == QLatin1String("offscreen") ||
                        platform == QLatin1String("minimal");
  auto messages = std::make_unique<forms::TQtMessageService>();
  messages->SetAutomatic(headless);
  rtl::SetMessages(std::move(messages));

  int result = EXIT_SUCCESS;
  {
    host::TFrmMarbomain frmMarbomain(options);
    if (!options.Batch()) {
      if (headless) {
        // An invisible window would wait for ever for a user who cannot see it.
        rtl::Messages().MessageDlg(
            "Er is geen beeldscherm beschikbaar: start marbo in een grafische omgeving.",
            rtl::mtError, rtl::mbOK);
        result = EXIT_FAILURE;
      } else if (frmMarbomain.TerminateRequested()) {
        result = EXIT_FAILURE;
      } else {
        frmMarbomain.Init();
        frmMarbomain.show();
        result = app.exec();
      }
    } else {
      result = frmMarbomain.RunCommandLineBatch();
    }
  }
  rtl::SetMessages(nullptr);
  return result;
}
