// The search for a variable or table in layout-set files: every layout-set file of a folder is
// loaded into the report window in turn, and those that use the name are listed.
#pragma once

#include <QWidget>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace report {

class TFrmRavlon;

class TFrmZoekVarenTab : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmZoekVarenTab(TFrmRavlon& venster, QWidget* parent = nullptr);

  QLineEdit* Edttabelnaam;
  QLineEdit* EdtDir;
  QToolButton* BtnDir;
  QLineEdit* EdtBestandsCriteria;
  QListWidget* LbxBestanden;
  QListWidget* LbxResultaten;
  QPushButton* BtnZoek;

  // Only when the folder exists. The shown set is kept when its edits are not given up: the
  // save prompt comes before the first file is loaded, and Cancel searches nothing.
  void BtnZoekClick();
  // The folder dialog; the chosen folder goes into EdtDir.
  void BtnDirClick();
  // The files of the folder that match the mask (without regard to case), with their full
  // paths, sorted into LbxBestanden: no folders, no hidden files (names starting with "."), no
  // ".ini" files.
  void VulBestanden(const std::string& map, const std::string& masker);
  // Frees the layout set the report page shows.
  void VerwijderHuidigeLayoutset();

 private:
  TFrmRavlon& venster_;
};

}  // namespace report
