#include "report/ui/ravlonport.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/plan_aanvulling.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/render/afdruk.h"
#include "report/render/pagina_opslag.h"
#include "report/ui/frm_loading.h"
#include "report/ui/frm_ravlon.h"

namespace report {

// ---------------------------------------------------------------------------------------------
// TErrFile

TErrFile::~TErrFile() {
  if (open_) {
    file_.flush();
    file_.close();
  }
}

std::string TErrFile::Name() const {
  if (!file_name_.empty()) return file_name_;
  // No output set, no name: nothing can be written.
  if (owner_.DataSets().Count() == 0) return {};
  return rtl::ChangeFileExt(owner_.DataSets()[0], ".err");
}

std::string TErrFile::RunLine() const {
  return "Rapport " + rtl::ExtractFileName(rtl::ChangeFileExt(Name(), ".pdf")) + ":";
}

bool TErrFile::Schrijf(const std::string& regel) {
  if (!open_) {
    try {
      file_name_ = Name();
      if (file_name_.empty()) return false;
      // A line of another's without its line end does not take the run's first line.
      std::string voor;
      if (!run_started_ && rtl::FileExists(file_name_)) {
        std::ifstream in(rtl::ToPath(file_name_), std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
          in.seekg(-1, std::ios::end);
          if (in.get() != '\n') voor = "\r\n";
        }
      }
      file_.clear();
      file_.open(rtl::ToPath(file_name_), std::ios::out | std::ios::app | std::ios::binary);
      open_ = file_.is_open();
      if (open_ && !voor.empty()) file_ << voor;
    } catch (const std::exception&) {
      open_ = false;
    }
    if (!open_) return false;
  }
  try {
    if (!run_started_) file_ << RunLine() << "\r\n";
    run_started_ = true;
    file_ << regel << "\r\n";
    file_.flush();
    return static_cast<bool>(file_);
  } catch (const std::exception&) {
    return false;
  }
}

void TErrFile::DropEarlierRuns() {
  const std::string naam = Name();
  std::error_code ec;
  // Only a file of its own kind: never through a link, never a folder.
  if (naam.empty() ||
      !std::filesystem::is_regular_file(std::filesystem::symlink_status(rtl::ToPath(naam), ec)))
    return;
  std::string bytes;
  int fout = 0;
  if (!rtl::TryReadFileBytes(rtl::ToPath(naam), bytes, fout)) return;
  // The places where a run's lines start: each at the start of a line.
  const std::string kop = RunLine() + "\r\n";
  std::vector<size_t> runs;
  for (size_t at = bytes.find(kop); at != std::string::npos; at = bytes.find(kop, at + 1))
    if (at == 0 || bytes[at - 1] == '\n') runs.push_back(at);
  // This run's lines, when it wrote any, are the last.
  if (runs.empty() || (run_started_ && runs.size() == 1)) return;
  const std::string blijft =
      bytes.substr(0, runs.front()) + (run_started_ ? bytes.substr(runs.back()) : std::string());
  if (open_) {
    file_.flush();
    file_.close();
    open_ = false;
  }
  try {
    if (blijft.empty()) {
      rtl::DeleteFile(naam);
    } else {
      rtl::SaveFileAtomic(naam, blijft, rtl::Durability::Derived);
    }
  } catch (const std::exception&) {
    // What cannot be tidied stays as it was: it still names its report.
  }
}

// ---------------------------------------------------------------------------------------------
// TLxRavlonport

TLxRavlonport::TLxRavlonport(QWidget* owner) : owner_(owner), err_file_(*this) {
  if (!owner_ || !owner_->isWindow())
    throw rtl::Exception("Ravlonport kan alleen een formulier als eigenaar hebben");
  versie_ = "RAVLON 2.16 - 13 maart 2009";
  OpenDialog.Title = "Open datasets";
  OpenDialog.MultiSelect = true;
}

TLxRavlonport::~TLxRavlonport() = default;

std::string TLxRavlonport::DataDefBestand() const {
  if (!Euro) return DataDef;
  return DataDef.substr(0, DataDef.size() >= 4 ? DataDef.size() - 4 : 0) + "e.dsd";
}

void TLxRavlonport::Meld(const std::string& regel) {
  fouten_.push_back(regel);
  if (!err_file_.Schrijf(regel)) {
    if (err_file_.FileName().empty()) rtl::THeadlessMessageService::StderrSink()(regel);
  }
}

std::vector<std::string> TLxRavlonport::OnvolledigBijLezen() const {
  std::vector<std::string> lijst = KeuzeOnvolledig;
  lijst.insert(lijst.end(), onvolledig_.begin(), onvolledig_.end());
  return lijst;
}

bool TLxRavlonport::Execute(std::uint8_t aModus) {
  onvolledig_.clear();
  fouten_.clear();
  if (!AutoRun) return Run(aModus);
  // Nobody waits for an automatic run: every box becomes a line of the error file.
  rtl::TScopedMessages stil(std::make_unique<rtl::THeadlessMessageService>(
      [this](const std::string& regel) { Meld(regel); }));
  rtl::Messages().SetAutomatic(true);
  // However it ends, the owner is closed, so that a batch goes on.
  struct Sluit {
    QWidget* owner;
    ~Sluit() { owner->close(); }
  } sluit{owner_};
  err_file_.BeginRun();
  try {
    // A report made tells of itself: what earlier reports wrote into the error file is no
    // longer true.
    const bool gemaakt = Run(aModus);
    if (gemaakt) err_file_.DropEarlierRuns();
    return gemaakt;
  } catch (const std::exception& e) {
    // A data definition or output set that stops the run: the error file and the caller's
    // line say which file and why.
    Meld(e.what());
    throw;
  }
}

bool TLxRavlonport::Run(std::uint8_t aModus) {
  // However the run ends, the window goes and its preview pages with it.
  auto frm = std::make_unique<TFrmRavlon>(*this, owner_);
  if (aModus == rmBekijken) frm->ZetBekijken(GrafischeUitvoer);
  frm->setWindowTitle(QStringLiteral(" Rapportage "));
  frm->Loading().ZetStil(AutoRun);

  bool go = true;
  PlanAanvullingen.clear();
  KeuzeOnvolledig.clear();
  if (OnNeedLayoutSet) {
    layout_sets_.Clear();
    go =
        OnNeedLayoutSet(*this, AutoRun, Euro, layout_sets_, data_sets_) && layout_sets_.Count() > 0;
  }
  if (!go) return false;

  TRapport& rapport = frm->Rapport();
  const std::string dsd = DataDefBestand();
  if (!rtl::FileExists(dsd))
    throw rtl::Exception("Data definitie bestand " + dsd + " niet gevonden");
  LeesDSDBestand(dsd, rapport.Opslag(), frm->PaletBoom(), &frm->Loading());
  for (int i = 0; i < data_sets_.Count(); ++i) {
    // A set that is not there is no plan: the plans after it move up, and the report is not
    // the one asked for.
    if (!rtl::FileExists(data_sets_[i])) {
      onvolledig_.push_back("uitvoerset " + data_sets_[i] +
                            ": bestand niet gevonden; het plan staat niet in het rapport");
      continue;
    }
    std::vector<std::string> weggelaten;
    const int plan = LeesUitvoerSet(data_sets_[i], rapport.Opslag(), &frm->Loading(), &weggelaten);
    if (static_cast<size_t>(i) < PlanAanvullingen.size())
      LeesPlanAanvulling(PlanAanvullingen[static_cast<size_t>(i)], rapport.Opslag(), plan);
    // Values without a place in the data definitions leave the plan incomplete; a handful
    // names them, the rest is counted.
    constexpr size_t kGenoemd = 10;
    for (size_t w = 0; w < weggelaten.size() && w < kGenoemd; ++w)
      onvolledig_.push_back("uitvoerset " + data_sets_[i] + ": " + weggelaten[w]);
    if (weggelaten.size() > kGenoemd) {
      onvolledig_.push_back("uitvoerset " + data_sets_[i] + ": nog " +
                            std::to_string(weggelaten.size() - kGenoemd) +
                            " namen staan niet in het data definitie bestand");
    }
  }

  TQtPaginaOpslag& opslag = frm->PaginaOpslag();
  opslag.BeginDoc();
  opslag.ZetTitel(Caption);
  int ontbreekt = -1;
  for (int i = layout_sets_.Count() - 1; i >= 0; --i) {
    const std::string bestand = TabVeld(layout_sets_[i], 1);
    if (!rtl::FileExists(bestand)) {
      rtl::Messages().MessageDlg("lys file " + bestand + " niet gevonden", rtl::mtError, rtl::mbOK);
      ontbreekt = i;
    }
  }
  // A missing file is a layout set that cannot be read: as with one that is cut, neither it nor
  // the files after it show, and each is named.
  std::vector<std::string> weggelaten;
  if (ontbreekt >= 0) {
    const std::string bestand = TabVeld(layout_sets_[ontbreekt], 1);
    weggelaten.push_back(bestand + ": bestand niet gevonden");
    for (int i = ontbreekt + 1; i < layout_sets_.Count(); ++i)
      weggelaten.push_back(TabVeld(layout_sets_[i], 1) + ": niet ingelezen na de fout in " +
                           bestand);
    while (layout_sets_.Count() > ontbreekt) layout_sets_.Delete(layout_sets_.Count() - 1);
  }
  if (layout_sets_.Count() > 0) {
    frm->LaadLayoutSets(layout_sets_);
    // Loading stops at a file that cannot be read: neither it nor the files after it show.
    if (const int fout = rapport.LaadFout().entry; fout >= 0) {
      onvolledig_.push_back(TabVeld(layout_sets_[fout], 1) + ": " + rapport.LaadFout().fout);
      for (int i = fout + 1; i < layout_sets_.Count(); ++i)
        onvolledig_.push_back(TabVeld(layout_sets_[i], 1) + ": niet ingelezen na de fout in " +
                              TabVeld(layout_sets_[fout], 1));
    }
  }
  onvolledig_.insert(onvolledig_.end(), weggelaten.begin(), weggelaten.end());
  opslag.EndDoc();
  frm->ZetOnvolledig(OnvolledigBijLezen());
  frm->ToonPaginas();
  frm->Loading().Sluit();

  // The window takes the owner's place: its state, and the owner out of sight meanwhile.
  const bool eigenaarZichtbaar = owner_->isVisible();
  const Qt::WindowStates eigenaarStaat = owner_->windowState() & ~Qt::WindowActive;
  if (eigenaarStaat != Qt::WindowNoState) frm->setWindowState(eigenaarStaat);
  owner_->hide();
  struct Terug {
    QWidget* owner;
    TFrmRavlon* frm;
    bool zichtbaar;
    ~Terug() {
      const Qt::WindowStates staat = frm->windowState() & ~Qt::WindowActive;
      if (staat != Qt::WindowNoState) owner->setWindowState(staat);
      // An owner that was not shown (a command-line run) stays out of sight.
      if (zichtbaar) owner->show();
    }
  } terug{owner_, frm.get(), eigenaarZichtbaar};

  if (!AutoRun) {
    frm->ToonModaal();
    return true;
  }
  try {
    TPdfSchrijver& pdf = frm->PdfSchrijver();
    pdf.SetFilename(rtl::ChangeFileExt(data_sets_[0], ".pdf"));
    const bool geschreven = rapport.ExportPDF(pdf, 1, rapport.AantalLayoutPaginas(), 1);
    QApplication::processEvents();
    // Pages drawn without a picture or an object are no whole report either.
    for (const std::string& fout : rapport.Onvolledig()) onvolledig_.push_back(fout);
    return geschreven;
  } catch (const std::exception& e) {
    Meld(e.what());
    return false;
  }
}

}  // namespace report
