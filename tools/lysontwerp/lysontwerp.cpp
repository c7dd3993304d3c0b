// lysontwerp [--euro] uitvoerset.qdm ... [layoutset.lys ...]
//
// Runs the report component in design mode on the shipped data definitions of the program
// folder (build/bin, or MARBO_HOME) and the given output sets, with the given layout sets loaded;
// the window's "Editor" button leads to the layout editor. Without a layout set the editor
// starts a new one. The sets' currency chooses the data definitions.
#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "report/render/wmf_beeld.h"
#include "tools/lysontwerp/ontwerp.h"

int main(int argc, char** argv) {
  // The program folder holds the data definitions, the logo and the settings.
  if (const char* h = std::getenv("MARBO_HOME"); !h || !*h) setenv("MARBO_HOME", MARBO_BIN_DIR, 1);
  // Metafiles are played by the program folder's player; this program stands elsewhere.
  report::WmfSpelerInstellen(MARBO_BIN_DIR "/wmfspeler");
  QApplication app(argc, argv);
  forms::InstallDutchTranslations();
  forms::InstallDutchLocale();
  rtl::TScopedMessages berichten(std::make_unique<forms::TQtMessageService>());

  QWidget eigenaar;
  eigenaar.setWindowTitle(QStringLiteral("lysontwerp"));
  // The program folder as the program holds names (MARBO_HOME may hold letters beyond ASCII).
  return lysontwerp::Ontwerp(std::vector<std::string>(argv + 1, argv + argc),
                             rtl::ProgramFolder() + "dzm.dsd", eigenaar);
}
