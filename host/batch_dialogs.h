// The two dialogs of the interactive batch: how to choose the input sets, and the folder whose
// input sets run.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "base/forms/lxform.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace host {

class TSelectDatDialog : public forms::TLxForm<QDialog> {
 public:
  explicit TSelectDatDialog(QWidget* parent = nullptr);
  // 0: every input set of a folder; 1: a selection of files.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // OK (mrOk) or Annuleren (mrCancel).
  int ShowModal();

  QButtonGroup* Opties;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;
};

// A folder list coupled to a list of the folder's input sets ("*.dat"). Linux has no drives,
// so there is no drive box.
class TWijzigDirDialog : public forms::TLxForm<QDialog> {
 public:
  explicit TWijzigDirDialog(QWidget* parent = nullptr);
  // The folder highlighted in the folder list, whose files the file list shows and whose input
  // sets the batch runs; ending in '/'.
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& folder);
  // The names (without folder) of the file list.
  std::vector<std::string> FileNames() const;
  // The input sets as the batch starts (full paths): the folder read again, then those the
  // list showed that are gone since, for the batch to name.
  std::vector<std::string> SetsBijStart() const;
  // Reads the folder again: sets saved or copied there since the last time are listed.
  int ShowModal();

  QListWidget* DirectoryLB;
  QListWidget* FileListBox1;
  QLabel* LblDirectory;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuleren;

 private:
  void Fill();
  // The label and the file list, for the folder highlighted.
  void VulBestanden();
  std::string directory_;
};

}  // namespace host
