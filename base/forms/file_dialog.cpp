/*
 * Runs a file dialog from Windows-style settings and hands back the chosen names. Execute
 * translates the settings to QFileDialog, with QtNameFilters rewriting the filter string, and
 * shows the dialog through RunDialog. FileName and Files serve as input and as output, and on
 * success both are filled.
 */
#include "base/forms/file_dialog.h"

#include <QFileDialog>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"

namespace forms {

std::vector<std::string> QtNameFilters(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets a trailing bar yield one last empty part, so the description before it still has a
  // partner.
  while (start <= filter.size()) {
    const std::size_t bar = filter.find('|', start);
    parts.push_back(
        filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<std::string> filters;
  // A last description without masks is dropped, and an empty filter gives an empty list.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = parts[i];
    // The masks are appended again below, so a list already in the description is cut off: Tekst
    // (*.txt;*.csv)|*.txt;*.csv gives Tekst (*.txt *.csv).
    if (const std::size_t paren = description.find(" ("); paren != std::string::npos)
      description.erase(paren);
    // "*.*" on Windows takes every file, also one without a point.
    std::string masks;
    std::size_t from = 0;
    for (;;) {
      const std::size_t semi = parts[i + 1].find(';', from);
      std::string mask = parts[i + 1].substr(from, semi == std::string::npos ? semi : semi - from);
      if (mask == "*.*") mask = "*";
      if (!masks.empty()) masks += ' ';
      masks += mask;
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
    filters.push_back(description + " (" + masks + ")");
  }
  return filters;
}

bool TFileDialog::Execute(QWidget* parent) {
  QFileDialog dialog(parent, ToQString(Title));
  PrepareFileDialog(dialog);
  dialog.setAcceptMode(kind_ == Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (kind_ == Open)
    dialog.setFileMode(MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(ToQString(DefaultExt));
  QStringList filters;
  for (const std::string& f : QtNameFilters(Filter)) filters << ToQString(f);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  std::string folder = InitialDir;
  // A given InitialDir wins over the folder in FileName; selectFile below gets the bare name.
  if (folder.empty()) folder = rtl::ExtractFilePath(FileName);
  if (!folder.empty()) dialog.setDirectory(ToQString(folder));
  if (!FileName.empty()) dialog.selectFile(ToQString(rtl::ExtractFileName(FileName)));

  if (forms::RunDialog(dialog, Title, rtl::mrCancel) != rtl::mrOk) return false;
  // Shown and answered by the user: take the choice. A script answers without showing the
  // dialog and leaves the names it set.
  if (dialog.result() == QDialog::Accepted) {
    Files.clear();
    for (const QString& f : dialog.selectedFiles()) Files.push_back(FromQString(f));
    FileName = Files.empty() ? std::string() : Files.front();
  } else if (Files.empty() && !FileName.empty()) {
    // When just one of the two outputs was set, the other is filled from it.
    Files.push_back(FileName);
  } else if (FileName.empty() && !Files.empty()) {
    FileName = Files.front();
  }
  // An accepted dialog that leaves no name counts as not chosen.
  return !FileName.empty();
}

}  // namespace forms
