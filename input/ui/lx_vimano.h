// The input component: what a host calls for one input run. It checks the question program,
// opens the lookup database, makes the input window with its dialogs, loads the program, and
// then runs the window for one input set or works through a list of sets without it. The host
// reads the jobs to calculate from Rekensets and an unattended run's log from Meldingen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/file_lock.h"
#include "base/rtl/stringlist.h"
#include "input/engine/lx_set_verwerking.h"
#include "input/ui/lx_frm_vimano.h"

class QWidget;

namespace input {

class TVraag;
class TVraagList;
class LookupDatabase;

class TlxVimano {
 public:
  // The marker of AutoInvoerSets that asks for the window all the same.
  static constexpr const char* kAltMarker = "***ALT***";

  // Owner: the host's main window (a form), or none.
  explicit TlxVimano(QWidget* owner = nullptr);
  ~TlxVimano();
  TlxVimano(const TlxVimano&) = delete;
  TlxVimano& operator=(const TlxVimano&) = delete;

  // --- Properties
  // The window's caption while it exists, else the text stored.
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string InvoerSet;
  std::string Netwerk;
  std::function<void(TlxFrmVimano* sender, TVraag* vraag, eVimanoStatus& status)> OnAttentie;
  std::function<void(TlxFrmVimano* sender, TVraagList* list, eVimanoStatus& status)> OnCompleted;
  std::function<void(TlxFrmVimano* sender, TVraag* vraag, std::string& antw, eVimanoStatus& status)>
      OnDisplayAntw;
  std::function<void(TlxFrmVimano* sender, TVraagList* list, eVimanoStatus& status)> OnGetValues;
  std::function<std::string(TlxFrmVimano* sender, TVraagList* list)> OnNameInvoerSet;
  std::string Vragen;
  std::string Tabellen;
  std::string FrwVersie;
  bool Alternatieven = false;
  bool AutoBestand = false;
  bool AutoRun = false;
  bool OnderdrukSchermen = false;

  // --- Public lists
  rtl::TStringList AutoInvoerSets;
  rtl::TStringList Rekensets;
  rtl::TStringList Meldingen;
  // When set, an unattended run hands each log line to it as it comes instead of keeping it in
  // Meldingen, so that a long run does not hold its whole log.
  std::function<void(const std::string& regel)> OnMelding;
  const std::string Versie = "VIMANO 3.11 - 6 september 2007";
  // One per set of the last unattended run, in order; none after an interactive run.
  std::vector<TSetResultaat> Resultaten;

  // One input run; see the header comment. With a parent the window is placed inside it and
  // kept when Execute returns.
  void Execute(QWidget* aParent);
  // An unattended run holds each set it takes, and the files made from it, until the host has
  // calculated, reported and cleaned up; then the host lets them go with this.
  void GeefSetsVrij() { sloten_.clear(); }

  // While Execute runs: the input window and the database.
  TlxFrmVimano* Venster() const { return venster_; }
  LookupDatabase* Database() const { return database_.get(); }
  // Called once the window is made and its program loaded, before the run (tests drive the
  // window from here).
  std::function<void(TlxFrmVimano& venster)> OnVensterKlaar;

 private:
  void OpenDatabase(const std::string& iniBestand);
  void ZoekFrwVersie();
  void OnbewaakteRun();
  // Opens the set into the window for the engine's processing of it.
  TSetOpening OpenSet(const std::string& f);
  // Every alternative combination of the set just processed; a failure makes r failed.
  void MaakAlternatieven(const std::string& f, TSetResultaat& r);
  void InteractieveRun(QWidget* aParent);
  // A log line of the unattended run: to OnMelding, or into Meldingen.
  void Meld(std::string regel);
  void Opruimen(QWidget* aParent);

  QWidget* owner_;
  bool ownerIsForm_;
  std::unique_ptr<LookupDatabase> database_;
  TlxFrmVimano* venster_ = nullptr;  // owned while Execute runs (without a parent)
  std::string caption_;
  bool afbreken_ = false;  // the batch window's Annuleer
  // The sets held until GeefSetsVrij.
  std::vector<std::shared_ptr<rtl::FileLock>> sloten_;
};

}  // namespace input
