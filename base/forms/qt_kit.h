// What every window of the system needs from the kit itself: its own dialogs and buttons in
// Dutch, file dialogs that show a file's name, size and date whole, and a font whose characters
// are really all of one width.
#pragma once

#include <QFont>

class QFileDialog;
class QTranslator;

namespace forms {

// Loads Qt's own Dutch texts ("qtbase_nl" from Qt's translations folder) into the application, so
// that the standard dialogs and buttons of the kit speak Dutch. Call once, after the application
// object exists and before the first window is made. Returns the installed translator (owned by
// the application), or null when the translations are not installed.
QTranslator* InstallDutchTranslations();

// Makes a file dialog the kit's own (so that it speaks the program's language on any desktop) and
// sizes it so that the columns of its list show a file's name, size, type and date whole.
void PrepareFileDialog(QFileDialog& dialog);

// A font at the application font's size whose characters all have the same advance. Some
// families that call themselves monospace are not fixed pitch to the kit (Noto Sans Mono), and the
// system's fixed font may be one of them: the families are tried in order and checked by their
// metrics.
QFont FixedPitchFont();

}  // namespace forms
