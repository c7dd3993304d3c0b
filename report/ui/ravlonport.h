// The report component TLxRavlonport: what its host sets (data definitions, output sets, the two
// events), one run that reads, loads and shows the report or in automatic mode writes it as a
// PDF, and the report error file TErrFile that an automatic run appends its errors to.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/forms/file_dialog.h"
#include "base/rtl/stringlist.h"

class QWidget;

namespace report {

class TLxRavlonport;

// Modes of Execute.
inline constexpr std::uint8_t rmOntwerpen = 0;  // the layout editor
inline constexpr std::uint8_t rmBekijken = 1;   // the viewer: every editor command off

// Window states as the events pass them.
enum TWindowState : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// Asked at the start of each run for the layout-set lines; may change the output sets and the
// currency. False, or no lines: nothing is shown.
using TNeedLayoutSet =
    std::function<bool(TLxRavlonport& Sender, bool aAutoRun, bool& aEuro,
                       rtl::TStringList& aLayoutSets, rtl::TStringList& aDataSets)>;
// The report window's chart button; Sender is the report window.
using TNeedGrafiek =
    std::function<void(QWidget* Sender, TWindowState aWindowState, rtl::TStringList& aDataSets,
                       bool aEuro, std::uint8_t aGrafiek)>;

// The report error file: named after the first output set (".err") when the first line comes,
// appended to, each line on disk at once. The lines of each run follow a line of their own,
// "Rapport <name>.pdf:", that tells them from what others wrote there (the model's error file
// has the same name).
class TErrFile {
 public:
  explicit TErrFile(const TLxRavlonport& owner) : owner_(owner) {}
  ~TErrFile();
  TErrFile(const TErrFile&) = delete;
  TErrFile& operator=(const TErrFile&) = delete;

  // Appends the line with CR LF. False when it could not be written: without an output set the
  // file has no name, and a file that cannot be opened or written loses the line.
  bool Schrijf(const std::string& regel);

  // A new run: its first line comes under a line of its own.
  void BeginRun() { run_started_ = false; }
  // After a run that wrote its report: what earlier runs wrote into the file goes, and the file
  // with it when nothing else is left; what this run wrote, and what others wrote before the
  // first run's lines, stays.
  void DropEarlierRuns();

  const std::string& FileName() const { return file_name_; }
  bool IsOpen() const { return open_; }

 private:
  std::string Name() const;
  // "Rapport <name>.pdf:": the line above each run's lines.
  std::string RunLine() const;

  const TLxRavlonport& owner_;
  std::string file_name_;
  std::ofstream file_;
  bool open_ = false;
  bool run_started_ = false;
};

class TLxRavlonport {
 public:
  // The owner must be a window (the host's main window); else rtl::Exception "Ravlonport kan
  // alleen een formulier als eigenaar hebben" before anything is made.
  explicit TLxRavlonport(QWidget* owner);
  ~TLxRavlonport();
  TLxRavlonport(const TLxRavlonport&) = delete;
  TLxRavlonport& operator=(const TLxRavlonport&) = delete;

  QWidget* Owner() const { return owner_; }

  // Published, in this order.
  std::string Caption;
  bool AutoRun = false;
  std::string DataDef;
  rtl::TStringList& DataSets() { return data_sets_; }
  const rtl::TStringList& DataSets() const { return data_sets_; }
  void SetDataSets(const rtl::TStringList& lines) { data_sets_.Assign(lines); }
  rtl::TStringList& LayoutSets() { return layout_sets_; }
  void SetLayoutSets(const rtl::TStringList& lines) { layout_sets_.Assign(lines); }
  TNeedLayoutSet OnNeedLayoutSet;
  TNeedGrafiek OnNeedGrafiek;
  bool GrafischeUitvoer = false;
  bool Euro = false;
  TErrFile& ErrFile() { return err_file_; }
  // Set by OnNeedLayoutSet for the run it answers, emptied before it is raised. Per line of
  // DataSets: output-set lines read for that plan in place of its own lines of the same names
  // (the values a set that could not be rewritten should have had). And what the choice could
  // not do, each line saying why: the report window shows the report as incomplete.
  std::vector<std::vector<std::string>> PlanAanvullingen;
  std::vector<std::string> KeuzeOnvolledig;

  // "RAVLON 2.16 - 13 maart 2009".
  const std::string& Versie() const { return versie_; }
  // For output sets; the host sets its extension and filter, nothing shows it.
  forms::TFileDialog OpenDialog{forms::TFileDialog::Open};

  // One report run. In automatic mode nothing waits: boxes go to the error file, the whole
  // report is written as a PDF beside the first output set, the owner is closed, and the result
  // says whether the PDF was written. Otherwise the report window is shown modally and the
  // result is true once it closes. Data definitions or output sets that cannot be read raise.
  bool Execute(std::uint8_t aModus);
  // After an automatic run: the layout sets whose pages the report lacks, each as its file and
  // what kept it out ("file: fault"), and every line the run wrote to the error file.
  const std::vector<std::string>& Onvolledig() const { return onvolledig_; }
  // What made the report being read incomplete: output sets read only in part, layout sets
  // left out, and what the choice of sets could not do; the pages drawn add their own.
  std::vector<std::string> OnvolledigBijLezen() const;
  const std::vector<std::string>& Fouten() const { return fouten_; }

  // The data definition file a run reads: with Euro the name with "e" before ".dsd".
  std::string DataDefBestand() const;

 private:
  bool Run(std::uint8_t aModus);
  // An automatic run's line: into the error file, or on standard error when it has no name.
  void Meld(const std::string& regel);

  QWidget* owner_;
  std::string versie_;
  rtl::TStringList data_sets_;
  rtl::TStringList layout_sets_;
  TErrFile err_file_;
  std::vector<std::string> onvolledig_;
  std::vector<std::string> fouten_;
};

}  // namespace report
