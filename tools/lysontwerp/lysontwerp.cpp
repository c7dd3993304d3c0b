// lysontwerp [--euro] uitvoerset.qdm ... [layoutset.lys ...]
//
// Runs the report component in design mode on the shipped data definitions of the program
// folder (build/bin, or MARBO_HOME) and the given output sets, with the given layout sets loaded;
// the window's "Editor" button leads to the layout editor. Without a layout set the editor
// starts a new one.
#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "report/render/wmf_beeld.h"
#include "report/ui/ravlonport.h"

namespace {

bool IsLayoutSet(const std::string& naam) {
  return naam.size() > 4 && rtl::casefold::Equal(naam.substr(naam.size() - 4), ".lys");
}

}  // namespace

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
  try {
    report::TLxRavlonport ravlon(&eigenaar);
    ravlon.DataDef = std::string(std::getenv("MARBO_HOME")) + "/dzm.dsd";
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--euro") {
        ravlon.Euro = true;
      } else if (IsLayoutSet(arg)) {
        // The first line must show plan 0; each further set shows its pages from plan 0 too.
        ravlon.LayoutSets().Add(arg + "\t\t0\t0\t");
      } else {
        ravlon.DataSets().Add(arg);
      }
    }
    if (ravlon.DataSets().Count() == 0) {
      std::cerr << "gebruik: lysontwerp [--euro] uitvoerset.qdm ... [layoutset.lys ...]\n";
      return 2;
    }
    ravlon.Execute(report::rmOntwerpen);
  } catch (const std::exception& e) {
    rtl::Messages().ShowException(e);
    return 1;
  }
  return 0;
}
