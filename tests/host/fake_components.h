// Scripted stand-ins of the input and report components for the host's tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/components.h"

namespace hosttest {

// Unattended runs take an input set's bytes as its job when they end in a line "*EOD": the
// job file is the set's name with ".job", the set is written back unchanged. A set without
// that line is damaged and left alone; a missing set gets nothing. An interactive run does what
// the test's script does.
class FakeInput : public host::TInputComponentBase {
 public:
  FakeInput() : TInputComponentBase("VIMANO 3.11 - 6 september 2007") {}
  void Execute(QWidget* aParent) override;

  // The interactive run: the script adds the jobs the input window would make.
  std::function<void(FakeInput&)> Interactive;
  rtl::TStringList& Jobs() { return rekensets_; }
  // The run raises once it has done its work.
  bool Fail = false;
  // Alternative plans that could not be made, logged for every set that was done.
  std::vector<std::string> AltFouten;
  int Executions = 0;
  std::vector<bool> AutoRunSeen;  // AutoRun at each run
};

class FakeReport : public host::TReportComponentBase {
 public:
  FakeReport() : TReportComponentBase("RAVLON 2.16 - 13 maart 2009") {}
  bool Execute(std::uint8_t aModus) override;
  void ZetKeuzeUitkomst(const std::vector<std::string>& onvolledig,
                        const std::vector<std::vector<std::string>>& aanvullingen) override {
    KeuzeOnvolledig = onvolledig;
    PlanAanvullingen = aanvullingen;
  }
  // What the layout-set event gave the last run.
  std::vector<std::string> KeuzeOnvolledig;
  std::vector<std::vector<std::string>> PlanAanvullingen;

  struct Run {
    std::uint8_t modus;
    bool autoRun;
    bool grafisch;
    std::vector<std::string> dataSets;  // as the run read them, after the layout-set event
    std::vector<std::string> layoutSets;
  };
  std::vector<Run> Runs;
  // Ask the host for the layout sets at the start of a run.
  bool AskLayoutSets = true;
  // An automatic run that fails to write its PDF.
  bool FailPdf = false;
  // Raise the chart event with these data sets during the run.
  bool AskChart = false;
};

std::vector<std::string> Lines(const rtl::TStringList& list);

}  // namespace hosttest
