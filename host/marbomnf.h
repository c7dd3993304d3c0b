// The host program's main window: start screen, menus and the model library it loads at
// start-up.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/stringlist.h"
#include "host/components.h"
#include "host/lx_infobox.h"
#include "host/model_library.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace host {

struct TStartOptions {
  std::vector<std::string> Params;  // the command-line parameters
  // The program file's name; its settings file is this name with ".ini". Empty: the name of the
  // running program.
  std::string ProgramName;
};

class TFrmMarbomain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrmMarbomain(TStartOptions options = {}, QWidget* parent = nullptr);
  ~TFrmMarbomain() override;

  // After the window exists, interactive start only: the version check when asked for.
  void Init();
  // The settings file was missing: the program should end instead of running.
  bool TerminateRequested() const { return terminateRequested_; }
  // Places the start screen's labels and buttons for the window's size.
  void FormResize();

  const std::string& SettingsFile() const { return settingsFile_; }
  const std::string& ModelPad() const { return FModelPad; }
  const TModelLibrary& ModelLibrary() const { return model_; }
  TLxInfoBox& LxInfoBox() { return *infoBox_; }
  const TInputComponentStandIn& Vimano() const { return Vimano_; }
  const TReportComponentStandIn& Ravlonport1() const { return Ravlonport1_; }
  bool OpslaanRekenset() const { return FOpslaanRekenset; }
  bool VersieControle() const { return FVersieControle; }
  bool VersieControleMogelijk() const { return FVersieControleMogelijk; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateWidgets();
  void CreateMenus();
  void FormCreate();
  void LoadModelDll();
  std::string Identificatie(unsigned char index) const;
  void ShowHint(const QString& hint);

  void MitInvoerClick();
  void MitRapportageClick();
  void MitStartenClick();
  void MitOpslaanlogbestandClick();
  void MitOpslaanrekensetClick();
  void MitControleUitvoerenClick();
  void MitVersiecontroleClick();
  void MitWebsiteClick();
  void MitInfoClick();
  void MitAfsluitenClick();
  void NotYetAvailable(const std::string& command);

  TStartOptions options_;
  std::string settingsFile_;
  bool terminateRequested_ = false;

  // Fields of the window.
  TModelLibrary model_;
  dzm_Identificatie_fn identificatie_ = nullptr;
  std::string FModelPad;
  std::string FHostVersie;
  std::unique_ptr<rtl::TStringList> FUitvoerSets;
  bool FOpslaanRekenset = false;
  bool FVersieControle = false;
  bool FVersieControleMogelijk = false;
  bool FGrafisch = false;
  std::string FLogBestand;

  std::unique_ptr<TLxInfoBox> infoBox_;
  TInputComponentStandIn Vimano_;
  TReportComponentStandIn Ravlonport1_;

  // Widgets, owned by the window.
  QWidget* PnlButtons = nullptr;
  QToolButton* BtnVimano = nullptr;
  QToolButton* BtnRavlon = nullptr;
  QListWidget* ListBox1 = nullptr;
  QWidget* Panel3 = nullptr;
  QLabel* LblPrognaam = nullptr;
  QLabel* LblProggegs = nullptr;
  QLabel* ImgLogo = nullptr;
  QPushButton* BtnInvoer = nullptr;
  QPushButton* BtnUitvoer = nullptr;
  QPushButton* BtnAfsluiten = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* PnlStatusBar = nullptr;
  QLabel* Panel2 = nullptr;

  QAction* MitInvoer = nullptr;
  QAction* MitRapportage = nullptr;
  QAction* MitBatch = nullptr;
  QAction* MitStarten = nullptr;
  QAction* MitOpslaanlogbestand = nullptr;
  QAction* MitOpslaanrekenset = nullptr;
  QAction* MitAfsluiten = nullptr;
  QAction* MitWebsite = nullptr;
  QAction* MitVersiecontrole = nullptr;
  QAction* MitControleUitvoeren = nullptr;
  QAction* MitInfo = nullptr;
};

// The settings file of a program: its name with ".ini", in the program folder (found without
// regard to letter case).
std::string SettingsFileOf(const std::string& programName);
// The running program's file name, without folder.
std::string RunningProgramName();

}  // namespace host
