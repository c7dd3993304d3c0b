/*
 * Plays the input and report components with plain file operations instead of real calculations.
 * An input run turns set files into job files and notes an outcome for each set; a report run
 * notes what it was given and may write a tiny PDF. Tests set the public switches before a run and
 * read the recorded lists after it.
 */
#include "fake_components.h"

#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/textfile.h"

using input::TSetUitkomst;

namespace hosttest {

std::vector<std::string> Lines(const rtl::TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

void FakeInput::Execute(QWidget*) {
  ++Executions;
  AutoRunSeen.push_back(AutoRun());
  // Only the results of the last run remain, while Executions and AutoRunSeen keep growing over
  // the runs.
  rekensets_.Clear();
  meldingen_.Clear();
  resultaten_.clear();
  const rtl::TStringList& sets = AutoInvoerSets();
  // The marker counts only as the first set; such a run is left to the script and makes no jobs
  // from files.
  if (sets.Count() == 0 || sets[0] == "***ALT***") {
    if (Interactive) Interactive(*this);
    if (Fail) throw rtl::Exception("Invoer mislukt");
    return;
  }
  for (int i = 0; i < sets.Count(); ++i) {
    const std::string set = sets[i];
    meldingen_.Add(set);
    if (!rtl::FileExists(set)) {
      resultaten_.push_back({set, TSetUitkomst::Ontbreekt, {}});
      continue;
    }
    const std::string bytes = rtl::ReadFileBytes(set);
    const std::vector<std::string> lines = rtl::SplitLines(bytes);
    // An empty file has no last line to look at, so it is tested first and counts as damaged.
    if (lines.empty() || lines.back() != "*EOD") {
      resultaten_.push_back({set, TSetUitkomst::Beschadigd, "het einde ontbreekt"});
      continue;
    }
    const std::string job = rtl::ChangeFileExt(set, ".job");
    rtl::SaveFileAtomic(job, bytes);
    rtl::SaveFileAtomic(set, bytes);
    rekensets_.Add(job);
    resultaten_.push_back({set, TSetUitkomst::Verwerkt, {}});
    for (const std::string& fout : AltFouten) meldingen_.Add("Invoerset " + set + ": " + fout);
    // back() is the entry pushed just above, so this has to come after the push.
    resultaten_.back().AlternativesFailed = !AltFouten.empty();
  }
  // Raised after the loop, so the jobs and outcomes of this run can still be read.
  if (Fail) throw rtl::Exception("Invoer mislukt");
}

bool FakeReport::Execute(std::uint8_t aModus) {
  Run run{aModus, AutoRun(), GrafischeUitvoer(), {}, {}};
  rtl::TStringList layoutSets;
  bool go = true;
  if (AskLayoutSets && onNeedLayoutSet_) {
    bool euro = false;
    go = onNeedLayoutSet_(AutoRun(), euro, layoutSets, DataSets()) && layoutSets.Count() > 0;
  }
  run.dataSets = Lines(DataSets());
  run.layoutSets = Lines(layoutSets);
  Runs.push_back(run);
  if (AskChart && onNeedGrafiek_) onNeedGrafiek_(0, DataSets(), false, 1);
  // Without layout sets an automatic run reports failure, but an interactive one still returns
  // true.
  if (!go) return !AutoRun();
  if (!AutoRun()) return true;
  // The empty check also guards the DataSets()[0] that names the PDF: "a.qdm" gives "a.pdf".
  if (FailPdf || DataSets().Count() == 0) return false;
  std::string pdf = "%PDF-1.4 nep\n";
  for (const std::string& set : run.dataSets) pdf += set + "\n";
  rtl::SaveFileAtomic(rtl::ChangeFileExt(DataSets()[0], ".pdf"), pdf);
  return true;
}

}  // namespace hosttest
