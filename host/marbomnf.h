// The host program's main window: start screen, menus and the model library it loads at
// start-up.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rtl/inifile.h"
#include "base/rtl/stringlist.h"
#include "host/batch_dialogs.h"
#include "host/command_line.h"
#include "host/components.h"
#include "host/file_dialogs.h"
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
  // Started with parameters: the command-line batch runs instead of the main window.
  bool Batch() const { return !Params.empty() || !RefusedNames.empty(); }
  // The program file's name; its settings file is this name with ".ini". Empty: the name of the
  // running program.
  std::string ProgramName;
  // Make the input and report components; empty: the ones this build has.
  std::function<std::unique_ptr<TInputComponent>(QWidget& owner)> MakeInput{};
  std::function<std::unique_ptr<TReportComponent>(QWidget& owner)> MakeReport{};
  // Receives the list-box lines of the command-line batch; empty: standard output in UTF-8.
  std::function<void(const std::string& line)> BatchLines{};
  // Parameters naming input sets the program cannot hold (TakeParam): each fails on its own.
  std::vector<TRefusedName> RefusedNames{};
};

// Exit statuses of the command-line batch.
inline constexpr int kExitOk = 0;       // every set read, every job calculated, the PDF written
inline constexpr int kExitFailed = 1;   // something of that failed; the rest still ran
inline constexpr int kExitNothing = 2;  // nothing could run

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
  // The batch of the command-line parameters, without a window; returns the exit status.
  int RunCommandLineBatch();

  const std::string& SettingsFile() const { return settingsFile_; }
  const std::string& ModelPad() const { return FModelPad; }
  const TModelLibrary& ModelLibrary() const { return model_; }
  TLxInfoBox& LxInfoBox() { return *infoBox_; }
  TInputComponent& Vimano() { return *Vimano_; }
  TReportComponent& Ravlonport1() { return *Ravlonport1_; }
  TSelectDatDialog& SelectDatDialog() { return *SelectDatDialog_; }
  TWijzigDirDialog& WijzigDirDialog() { return *WijzigDirDialog_; }
  TFileDialog& DlgBatchStarten() { return DlgBatchStarten_; }
  TFileDialog& DlgOpslaanLogBestand() { return DlgOpslaanLogBestand_; }
  const rtl::TStringList& UitvoerSets() const { return *FUitvoerSets; }
  const std::string& LogBestand() const { return FLogBestand; }
  // The lines of the list box.
  std::vector<std::string> ListBoxLines() const;
  // A run command is under way: the run commands do nothing.
  bool Busy() const;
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
  bool Ravlonport1NeedLayoutSet(bool aAutoRun, bool& aEuro, rtl::TStringList& aLayoutSets,
                                rtl::TStringList& aDataSets);
  void Ravlonport1NeedGrafiek(int aWindowState, rtl::TStringList& aDataSets, bool aEuro,
                              std::uint8_t aGrafiek);

  // The parts the run commands share.
  class TRunGuard;
  void RunJobs(bool batch);
  void RunBatchPass(const std::vector<std::string>& sets);
  std::string SaveErrorLog();
  void ErrorLogLines();
  void DeleteRekensets();
  void AddLine(const std::string& line);
  void ClearLines();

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

  // What the job loops of one command gathered.
  struct TJobRuns {
    rtl::TStringList Errors;            // the error list
    std::vector<std::string> ErrFiles;  // the ".err" files read; they go once Error.log is saved
    std::string FirstJobFolder;         // where Error.log goes
    int Calculated = 0;                 // jobs handed to the model
    bool AllCalculated = true;          // every job gave its output set
    bool AllSetsDone = true;            // every input set read, given its job and its alternatives
    bool AllLogged = true;              // every calculated job wrote its progress file
  };
  TJobRuns jobs_;
  std::function<void(const std::string&)> lineSink_;
  // The list box's lines as text: its rows are made only while it shows. A command-line batch
  // keeps none (nothing shows or saves them), so that a long batch does not grow with them.
  std::vector<std::string> lines_;
  bool keepLines_ = true;
  // The lines of the last menu batch, which "Opslaan log bestand..." saves whatever ran after
  // it; none before the first batch.
  std::optional<std::vector<std::string>> batchLog_;
  // The output sets the report choice could not rewrite, each "<set>: <reason>".
  std::vector<std::string> planFouten_;

  std::unique_ptr<TLxInfoBox> infoBox_;
  std::unique_ptr<TInputComponent> Vimano_;
  std::unique_ptr<TReportComponent> Ravlonport1_;
  std::unique_ptr<TSelectDatDialog> SelectDatDialog_;
  std::unique_ptr<TWijzigDirDialog> WijzigDirDialog_;
  TFileDialog DlgBatchStarten_{TFileDialog::Open};
  TFileDialog DlgOpslaanLogBestand_{TFileDialog::Save};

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

// A command's work: an exception stops it and is shown, as the event loop's handler would.
// False when it was stopped.
bool Guarded(const std::function<void()>& work);

// The settings file of a program: its name with ".ini", in the program folder (found without
// regard to letter case).
std::string SettingsFileOf(const std::string& programName);
// The running program's file name, without folder.
std::string RunningProgramName();
// The model library that the settings name ("ProgGegevens"/"DLL"), as a full path; empty when
// they name none.
std::string ModelPathOf(const rtl::TIniFile& settings);

}  // namespace host
