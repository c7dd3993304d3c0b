// The about window: the program's identification, the database engine's version, the loaded
// modules, the help desk and the web address.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace host {

class TLxInfoBox;

// The program name as the about window shows it: on one line when it has at most 40 characters,
// else split at its last blank among the first 39 (the first line empty when there is none).
// The second of the pair is empty for one line.
std::pair<std::string, std::string> SplitProgramName(const std::string& naam);

class TFrmInfo : public QDialog {
  Q_OBJECT

 public:
  TFrmInfo(TLxInfoBox& owner, QWidget* parent = nullptr);
  // Puts the information box's texts into the window and sizes it.
  void Fill();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LblWebsiteMouseDown();
  void LstDllsClick();

  TLxInfoBox& owner_;
  QLabel* ImgLogo;
  QFrame* PnlInfo;
  QLabel* LblProgrammaNaam;
  QLabel* LblProgrammaAfkorting;
  QLabel* LblVersie;
  QLabel* LblDatum;
  QLabel* LblBDEVersie;
  QLabel* LblProgrammeur;
  QLabel* LblDllsCaption;
  QListWidget* LstDlls;
  QFrame* PnlFooter;
  QLabel* LblHelpdesk;
  QLabel* LblWebsite;
  QPushButton* BtnOK;
  QLabel* kopHelpdesk_;
  QLabel* kopWebsite_;
  // The rows of caption and value, top to bottom.
  std::vector<std::pair<QLabel*, QLabel*>> rijen_;
};

}  // namespace host
