// The main window's runs: input, calculation and report, from the menus and from the command
// line.
#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "base/forms/qt_text.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "host/command_line.h"
#include "host/marbomnf.h"

using forms::FromQString;
using forms::ToQString;
using input::TSetUitkomst;

namespace host {

namespace {

// A model library that keeps asking for another pass is stopped here.
constexpr int kMaxPasses = 100;

// A line may quote a damaged input set: its control characters would reach the terminal as
// commands, so they are shown as '?'. False when the line could not be written, with errno set.
bool StdoutLine(const std::string& line) {
  std::string shown = line;
  for (char& c : shown) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
        b == 0x9D)
      c = '?';
  }
  const std::string text = rtl::Cp1252ToUtf8(shown) + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

std::string NameWithoutExt(const std::string& path) {
  return rtl::ChangeFileExt(rtl::ExtractFileName(path), "");
}

std::string SetResultLine(const TSetResult& result) {
  std::string line = "Invoerset " + result.InvoerSet;
  switch (result.Outcome) {
    case TSetUitkomst::Verwerkt:
      return {};
    case TSetUitkomst::Ontbreekt:
      line += " bestaat niet";
      break;
    case TSetUitkomst::Beschadigd:
      line += " is niet volledig gelezen";
      break;
    case TSetUitkomst::NietTeruggeschreven:
    case TSetUitkomst::Gewijzigd:
      line += " kon niet worden teruggeschreven";
      break;
    case TSetUitkomst::Mislukt:
      line += " is niet verwerkt";
      break;
  }
  if (!result.Reason.empty()) line += ": " + result.Reason;
  return line;
}

// The first error of a calculation's error file. The model's progress lines are the set's name,
// empty lines and lines that begin with a blank or "-"; the others are its errors.
std::string FirstError(const std::vector<std::string>& lines, const std::string& job) {
  const std::string name = NameWithoutExt(job);
  for (const std::string& line : lines) {
    if (line.empty() || line == name || line[0] == ' ' || line[0] == '-') continue;
    return line;
  }
  return {};
}

// The input set a job was made from, as the run named it; a job of no set of the run (an
// alternative plan) names itself.
std::string SetOfJob(const std::vector<TSetResult>& results, const std::string& job) {
  for (const TSetResult& result : results)
    if (rtl::ChangeFileExt(result.InvoerSet, ".job") == job) return result.InvoerSet;
  return job;
}

// The plans a report shows side by side at most.
constexpr int kMaxPlansInReport = 4;

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(rtl::ToPath(a), rtl::ToPath(b), ec);
}

}  // namespace

// Holds the one busy flag of the run commands for a command's life; at its end, also after an
// error, the command's jobs go (unless they are to be kept) and the input sets are cleared.
class TFrmMarbomain::TRunGuard {
 public:
  TRunGuard(TFrmMarbomain& frm, bool endsRun) : frm_(frm), endsRun_(endsRun) {
    frm_.PnlButtons->setEnabled(false);
  }
  ~TRunGuard() {
    frm_.PnlButtons->setEnabled(true);
    if (!endsRun_) return;
    try {
      if (!frm_.FOpslaanRekenset) frm_.DeleteRekensets();
    } catch (...) {
      // Failures to delete are ignored.
    }
    // Only now: the report and the deletions above belong to the sets too.
    frm_.Vimano_->ReleaseSets();
    frm_.Vimano_->AutoInvoerSets().Clear();
  }
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;

 private:
  TFrmMarbomain& frm_;
  bool endsRun_;
};

bool TFrmMarbomain::Busy() const { return !PnlButtons->isEnabled(); }

std::vector<std::string> TFrmMarbomain::ListBoxLines() const { return lines_; }

void TFrmMarbomain::AddLine(const std::string& line) {
  if (lineSink_) lineSink_(line);
  if (!keepLines_) return;
  lines_.push_back(line);
  if (ListBox1->isVisible()) ListBox1->addItem(ToQString(line));
}

void TFrmMarbomain::ClearLines() {
  lines_.clear();
  ListBox1->clear();
}

void TFrmMarbomain::RunJobs(bool batch) {
  FUitvoerSets->Clear();
  // A copy: whatever runs while the model works cannot change the jobs of this loop.
  const rtl::TStringList jobs = Vimano_->Rekensets();
  if (jobs.Count() > 0) jobs_.FirstJobFolder = rtl::ExtractFilePath(jobs[0]);
  for (int i = 0; i < jobs.Count(); ++i) {
    const std::string& job = jobs[i];
    const std::string logFile = rtl::ChangeFileExt(job, ".log");
    const std::string errFile = rtl::ChangeFileExt(job, ".err");
    const auto logBefore = rtl::FileStamp(logFile);
    const auto errBefore = rtl::FileStamp(errFile);
    // Progress the model could not save as a file (a full disk), with why.
    std::vector<std::string> nietOpgeslagen;
    const std::string uitvoer = RunRekenProc(model_, this, job, batch, &nietOpgeslagen);
    ++jobs_.Calculated;
    if (!uitvoer.empty()) {
      FUitvoerSets->Add(uitvoer);
      // Every save makes a new file, so an unchanged stamp means the progress file was not
      // written; the model then keeps its progress in the error file, with the reason, or
      // gives it here when that cannot be saved either.
      const auto logAfter = rtl::FileStamp(logFile);
      if (!logAfter || logAfter == logBefore) {
        jobs_.AllLogged = false;
        std::vector<std::string> lines = nietOpgeslagen;
        const auto errAfter = rtl::FileStamp(errFile);
        if (lines.empty() && errAfter && errAfter != errBefore) {
          try {
            lines = rtl::ReadTextLines(errFile);
          } catch (const rtl::EFileError&) {
          }
        }
        std::string reason;
        for (const std::string& line : lines)
          if (line.find(logFile) != std::string::npos) reason = line;
        AddLine(!reason.empty() ? reason : "Voortgangsbestand " + logFile + " is niet geschreven");
      }
      continue;
    }
    jobs_.AllCalculated = false;
    std::vector<std::string> lines = nietOpgeslagen;
    if (lines.empty()) {
      try {
        lines = rtl::ReadTextLines(errFile);
        jobs_.ErrFiles.push_back(errFile);
      } catch (const rtl::EFileError&) {
        lines = {"Rekenset " + job + " is niet doorgerekend; er is geen foutmelding " + errFile};
      }
    }
    for (const std::string& line : lines) jobs_.Errors.Add(line);
    jobs_.Errors.Add("");
    jobs_.Errors.Add("");
    // Error.log has every line; the output says which set failed and why.
    const std::string first = FirstError(lines, job);
    AddLine("Invoerset " + SetOfJob(Vimano_->Resultaten(), job) + " is niet doorgerekend" +
            (first.empty() ? std::string() : ": " + first));
  }
}

std::string TFrmMarbomain::SaveErrorLog() {
  const std::string path = jobs_.FirstJobFolder + "Error.log";
  jobs_.Errors.SaveToFile(path);
  // Only now that their text is safe in the log.
  for (const std::string& errFile : jobs_.ErrFiles) rtl::DeleteFile(errFile);
  jobs_.ErrFiles.clear();
  return path;
}

void TFrmMarbomain::ErrorLogLines() {
  if (jobs_.Errors.Count() == 0) return;
  const std::string path = SaveErrorLog();
  AddLine("");
  AddLine("Er zijn fouten opgetreden in 1 of meerdere rekensets");
  AddLine("Zie foutmelding in " + path);
}

void TFrmMarbomain::DeleteRekensets() {
  const rtl::TStringList& jobs = Vimano_->Rekensets();
  for (int i = 0; i < jobs.Count(); ++i) {
    // A job that stays is named; the results are whole, so the run still counts as done.
    if (!rtl::DeleteFile(jobs[i]) && errno != ENOENT)
      AddLine("Job " + jobs[i] + " is niet verwijderd" + rtl::FileErrorReason(errno));
  }
}

void TFrmMarbomain::RunBatchPass(const std::vector<std::string>& sets) {
  rtl::TStringList& autoSets = Vimano_->AutoInvoerSets();
  autoSets.Clear();
  for (const std::string& set : sets) autoSets.Add(set);
  // Every beginning of a line that may name a set: a long batch is not searched once for each
  // set.
  std::unordered_set<std::string> inLog;
  auto logLine = [this, &inLog](const std::string& line) {
    AddLine(line);
    constexpr std::string_view kNamed = "Invoerset ";
    if (!line.starts_with(kNamed)) return;
    for (size_t blank = line.find(' ', kNamed.size()); blank != std::string::npos;
         blank = line.find(' ', blank + 1))
      inLog.insert(line.substr(0, blank + 1));
  };
  // Without input sets the component would open its window for one set. Its log lines are
  // shown as they come, so that a long batch does not keep them.
  if (!sets.empty()) {
    struct Loslaten {
      TInputComponent& c;
      ~Loslaten() { c.SetOnMelding(nullptr); }
    } loslaten{*Vimano_};
    Vimano_->SetOnMelding(logLine);
    Vimano_->Execute(nullptr);
  }
  Panel3->hide();
  if (!sets.empty()) {
    // A component that keeps its lines gives them now.
    const rtl::TStringList& meldingen = Vimano_->Meldingen();
    for (int i = 0; i < meldingen.Count(); ++i) logLine(meldingen[i]);
    for (const TSetResult& result : Vimano_->Resultaten()) {
      // The component's log names each alternative plan it could not make.
      if (result.AlternativesFailed) jobs_.AllSetsDone = false;
      if (result.Outcome == TSetUitkomst::Verwerkt) continue;
      jobs_.AllSetsDone = false;
      // Once is enough when the component's log already names the set.
      if (!inLog.contains("Invoerset " + result.InvoerSet + " ")) AddLine(SetResultLine(result));
    }
  }
  if (sets.empty() || Vimano_->Rekensets().Count() == 0) {
    AddLine("Er zijn geen jobs doorgerekend");
    return;
  }
  RunJobs(true);
  for (int i = 0; i < FUitvoerSets->Count(); ++i) AddLine((*FUitvoerSets)[i]);
}

void TFrmMarbomain::MitInvoerClick() {
  if (Busy()) return;
  ClearLines();
  jobs_ = {};
  Guarded([this] {
    TRunGuard guard(*this, true);
    Vimano_->Execute(nullptr);
    const int count = Vimano_->Rekensets().Count();
    RunJobs(count > 1);
    if (jobs_.Errors.Count() > 0) {
      const std::string path = SaveErrorLog();
      rtl::Messages().ShowMessage(count == 1
                                      ? "Er zijn fouten opgetreden; Zie foutmelding in " + path
                                      : "Er zijn fouten opgetreden in 1 of meerdere "
                                        "rekensets; Zie foutmelding in " +
                                            path);
    }
    show();
    if (FUitvoerSets->Count() > 0) {
      rtl::TStringList& dataSets = Ravlonport1_->DataSets();
      dataSets.Clear();
      dataSets.Add((*FUitvoerSets)[0]);
      Ravlonport1_->SetAutoRun(false);
      Ravlonport1_->SetGrafischeUitvoer(FGrafisch);
      Ravlonport1_->Execute(rmBekijken);
    }
  });
}

void TFrmMarbomain::MitRapportageClick() {
  if (Busy()) return;
  ClearLines();
  Guarded([this] {
    TRunGuard guard(*this, false);
    Ravlonport1_->DataSets().Clear();
    Ravlonport1_->SetAutoRun(false);
    Ravlonport1_->SetGrafischeUitvoer(FGrafisch);
    Ravlonport1_->Execute(rmBekijken);
  });
  show();
}

void TFrmMarbomain::MitStartenClick() {
  if (Busy()) return;
  Vimano_->AutoInvoerSets().Clear();
  ClearLines();
  std::vector<std::string> sets;
  bool chosen = false;
  // Annuleren in either dialog ends the command: nothing runs and nothing is written.
  Guarded([this, &sets, &chosen] {
    if (SelectDatDialog_->ShowModal() != rtl::mrOk) return;
    if (SelectDatDialog_->ItemIndex() == 0) {
      if (WijzigDirDialog_->ShowModal() != rtl::mrOk) return;
      sets = WijzigDirDialog_->SetsBijStart();
    } else {
      if (!DlgBatchStarten_.Execute(this)) return;
      sets = DlgBatchStarten_.Files;
    }
    chosen = true;
  });
  if (!chosen) return;
  jobs_ = {};
  const bool ran = Guarded([this, &sets] {
    TRunGuard guard(*this, true);
    RunBatchPass(sets);
    ErrorLogLines();
  });
  // Kept apart from the list box, which the next run command clears.
  batchLog_ = lines_;
  if (ran && !FLogBestand.empty())
    Guarded([this] { rtl::WriteTextLines(FLogBestand, *batchLog_); });
}

void TFrmMarbomain::MitOpslaanlogbestandClick() {
  Guarded([this] {
    for (;;) {
      if (!DlgOpslaanLogBestand_.Execute(this)) {
        DlgOpslaanLogBestand_.FileName = FLogBestand;
        return;
      }
      const std::string chosen = DlgOpslaanLogBestand_.FileName;
      if (SameFolder(rtl::ExtractFilePath(chosen), rtl::ProgramFolder())) {
        rtl::Messages().MessageDlg("Bestand mag niet in deze directory opgeslagen worden!",
                                   rtl::mtError, rtl::mbOK);
        continue;
      }
      if (batchLog_) {
        rtl::WriteTextLines(chosen, *batchLog_);
        FLogBestand = chosen;
      } else {
        FLogBestand = chosen;
        // Nothing to save yet: no empty file, but the name is kept for the next batch.
        rtl::Messages().ShowMessage(
            "Er is nog geen batch gedraaid, dus er is geen log om op "
            "te slaan. Het log van de volgende batch wordt opgeslagen "
            "in " +
            chosen);
      }
      return;
    }
  });
}

bool TFrmMarbomain::Ravlonport1NeedLayoutSet(bool, bool& aEuro, rtl::TStringList& aLayoutSets,
                                             rtl::TStringList& aDataSets) {
  // The model's choice is automatic when the program was started with parameters, whatever
  // the report component asks.
  planFouten_.clear();
  std::vector<std::vector<std::string>> aanvullingen;
  const bool gekozen = KiesLayout(model_, options_.Batch(), aEuro, aLayoutSets, aDataSets,
                                  &planFouten_, &aanvullingen);
  // The report shows a set the choice had to leave as it was under its number here.
  Ravlonport1_->ZetKeuzeUitkomst(planFouten_, aanvullingen);
  return gekozen;
}

void TFrmMarbomain::Ravlonport1NeedGrafiek(int aWindowState, rtl::TStringList& aDataSets,
                                           bool aEuro, std::uint8_t aGrafiek) {
  Grafieken(model_, aWindowState, aDataSets, aEuro, aGrafiek);
}

int TFrmMarbomain::RunCommandLineBatch() {
  // The lines are the batch's result: one that cannot be written fails the run, as with any
  // command-line tool.
  int linesError = 0;
  if (options_.BatchLines) {
    lineSink_ = options_.BatchLines;
  } else {
    lineSink_ = [&linesError](const std::string& line) {
      if (!StdoutLine(line) && linesError == 0) linesError = errno != 0 ? errno : EIO;
    };
  }
  struct SinkReset {
    TFrmMarbomain& frm;
    ~SinkReset() {
      frm.lineSink_ = nullptr;
      frm.keepLines_ = true;
    }
  } sinkReset{*this};
  keepLines_ = false;
  // Start-up has said what is missing: settings or the model library.
  if (terminateRequested_ || !identificatie_) return kExitNothing;

  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  const TCommandLine line = ParseCommandLine(options_.Params, ec ? "/" : rtl::FromPath(cwd));
  auto ovar = reinterpret_cast<dzm_OVARVeebezetting_fn>(model_.FindExport("OVARVeebezetting"));
  bool done = ovar == nullptr;

  int status = kExitOk;
  auto failed = [&status] { status = std::max(status, kExitFailed); };
  jobs_ = {};
  planFouten_.clear();
  {
    TRunGuard guard(*this, true);
    // A set whose name the program cannot hold fails alone; the others still run.
    std::vector<std::string> refusedNames;
    for (const TRefusedName& refused : options_.RefusedNames) refusedNames.push_back(refused.Shown);
    const std::vector<std::string> refusedSets =
        ParseCommandLine(refusedNames, ec ? "/" : rtl::FromPath(cwd)).InvoerSets;
    for (size_t i = 0; i < refusedSets.size(); ++i) {
      AddLine("Invoerset " + refusedSets[i] +
              " is niet verwerkt: " + options_.RefusedNames[i].Reason);
      failed();
    }
    if (line.InvoerSets.empty() && refusedSets.empty()) {
      AddLine("Onbekende invoerfile: ");
      status = kExitNothing;
    } else if (!line.InvoerSets.empty()) {
      const std::string& last = line.InvoerSets.back();
      try {
        for (int pass = 1;; ++pass) {
          ClearLines();
          Vimano_->SetAutoRun(true);
          RunBatchPass(line.InvoerSets);
          // A pass that made no jobs has nothing a further pass could change.
          if (Vimano_->Rekensets().Count() == 0) done = true;
          if (!done) done = ovar(last.c_str()) != 0;
          if (done) break;
          if (pass == kMaxPasses) {
            AddLine("Gestopt na " + std::to_string(kMaxPasses) + " rondes: de veebezetting van " +
                    last + " is niet bepaald");
            failed();
            break;
          }
        }
      } catch (const std::exception& e) {
        rtl::Messages().ShowException(e);
        status = jobs_.Calculated == 0 ? kExitNothing : kExitFailed;
      }
      if (!jobs_.AllSetsDone || !jobs_.AllCalculated || !jobs_.AllLogged) failed();
    }

    if (!Guarded([this] { ErrorLogLines(); })) failed();

    if (line.Rapport && status != kExitNothing) {
      const rtl::TStringList& jobs = Vimano_->Rekensets();
      auto setOfJob = [this](const std::string& job) {
        return SetOfJob(Vimano_->Resultaten(), job);
      };
      const bool report = FUitvoerSets->Count() > 0 && jobs.Count() > 0 &&
                          NameWithoutExt((*FUitvoerSets)[0]) == NameWithoutExt(jobs[0]);
      bool written = false;
      if (!report) {
        // The report belongs to the first plan: without it there is none, and the output says
        // so.
        AddLine(jobs.Count() == 0 || line.InvoerSets.empty()
                    ? "Rapport niet gemaakt: er is geen plan berekend"
                    : "Rapport niet gemaakt: het eerste plan (" + setOfJob(jobs[0]) +
                          ") is niet berekend");
      } else {
        Guarded([this, &written] {
          Ravlonport1_->DataSets().Assign(*FUitvoerSets);
          Ravlonport1_->SetAutoRun(true);
          Ravlonport1_->SetGrafischeUitvoer(FGrafisch);
          written = Ravlonport1_->Execute(rmBekijken);
        });
        // A report without the pages of a layout set is no success, nor one that was not
        // written: the error file has the details, the output says which file and why.
        for (const std::string& missing : Ravlonport1_->Onvolledig()) {
          AddLine("Rapport onvolledig: " + missing);
          failed();
        }
        // Sets the report choice could not number or give the table of plans.
        for (const std::string& fout : planFouten_) {
          AddLine("Rapport onvolledig: " + fout);
          failed();
        }
        // A report holds at most four plans: the sets after them are named.
        for (int i = kMaxPlansInReport; written && i < FUitvoerSets->Count(); ++i) {
          AddLine("Rapport onvolledig: " + (*FUitvoerSets)[i] + ": niet in het rapport, dat ten " +
                  "hoogste " + std::to_string(kMaxPlansInReport) + " plannen bevat");
          failed();
        }
        if (!written) {
          const std::vector<std::string>& errors = Ravlonport1_->Fouten();
          AddLine(errors.empty() ? "Rapport niet gemaakt"
                                 : "Rapport niet gemaakt: " + errors.back());
        }
      }
      if (!written) failed();
    }
  }
  // The batch log is not written.
  if (linesError != 0) {
    rtl::Messages().MessageDlg(
        "De regels van de batch konden niet naar de standaarduitvoer "
        "geschreven worden" +
            rtl::FileErrorReason(linesError),
        rtl::mtError, rtl::mbOK);
    failed();
  }
  return status;
}

}  // namespace host
