// Open and save dialogs on QFileDialog, shown through the message service so that a batch never
// waits and a test answers for the user.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace forms {

class TFileDialog {
 public:
  enum Kind { Open, Save };
  explicit TFileDialog(Kind kind) : kind_(kind) {}

  std::string Title;
  std::string DefaultExt;  // without point; added to a name typed without extension
  // "Description (*.a)|*.a|Description (*.*)|*.*"
  std::string Filter;
  bool MultiSelect = false;  // open dialog: several files at once
  std::string InitialDir;
  // In: the name the dialog starts with. Out: the chosen file (the first of several).
  std::string FileName;
  std::vector<std::string> Files;  // out: every chosen file

  // True when the user chose; FileName and Files then hold the choice. The open dialog accepts
  // only existing files; the save dialog asks before it overwrites.
  bool Execute(QWidget* parent);

 private:
  Kind kind_;
};

// "Description (*.a;*.b)|*.a;*.b|..." as QFileDialog's name filters: "Description (*.a *.b)".
std::vector<std::string> QtNameFilters(const std::string& filter);

}  // namespace forms
