// What every window of the system needs from the kit itself: its own dialogs and buttons in
// Dutch, file dialogs that show a file's name, size and date whole, and a font whose characters
// are really all of one width.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <string>

class QFileDialog;
class QTranslator;

namespace forms {

// Loads Qt's own Dutch texts ("qtbase_nl" from Qt's translations folder) into the application, so
// that the standard dialogs and buttons of the kit speak Dutch, with the few texts of the print
// dialog that catalogue lacks. Call once, after the application object exists and before the
// first window is made. Returns the installed catalogue (owned by the application), or null when
// the translations are not installed.
QTranslator* InstallDutchTranslations();

// Makes Dutch (Netherlands) the application's default locale, whatever the system's is, so that
// the kit's dialogs, the names of file types and dates read Dutch. The program's own number texts
// do not depend on it: they are made by the run-time library (base/rtl) with its own separators.
void InstallDutchLocale();

// The kit's file list writes a file's size and date in the system's locale; with this delegate
// they follow the application's, as the rest of the dialog does.
class FileListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The text the list shows in the cell.
  QString Text(const QModelIndex& index) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Makes a file dialog the kit's own (so that it speaks the program's language on any desktop) and
// sizes it so that the columns of its list show a file's name, size, type and date whole.
void PrepareFileDialog(QFileDialog& dialog);

// A font at the application font's size whose characters all have the same advance. Some
// families that call themselves monospace are not fixed pitch to the kit (Noto Sans Mono), and the
// system's fixed font may be one of them: the families are tried in order and checked by their
// metrics.
QFont FixedPitchFont();

// The picture in a file (a name as the program holds it), read as the program reads every file;
// a null pixmap when it cannot be read, is no picture, or is shorter than its header says.
QPixmap PixmapFromFile(const std::string& file);

}  // namespace forms
