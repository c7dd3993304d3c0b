// The report choice: which output sets (plans, at most 4) and which reports go into one report,
// the layout-set lines that tell the report component what to load, and the rewrite of the
// chosen output sets that gives each its plan number as set name and the first a table of plan
// properties.
//
// This is the state behind the dialog "Rapportkeuze": the window (model/ui) shows it and calls
// the operations below for the user's actions; without a window (automatic mode, no display)
// the same state gives the default choice.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "input/engine/lx_open_dialog_state.h"
#include "model/output/uitvoer_soorten.h"

namespace dzm {

// The report check boxes, in the order of the dialog.
enum TRapportVak : int {
  CbxSkort,
  CbxSEco,
  CbxSVoe,
  CbxSHui,
  CbxSArb,
  CbxAlgEco,
  CbxBegroting,
  CbxKostprijs,
  CbxAlgVoe,
  CbxResVoe,
  CbxDagVoe,
  CbxAlgHui,
  CbxHPrijzen,
  CbxHResult,
  CbxAlgArb,
  CbxATaakt,
  CbxAResult,
  kAantalVakken
};

// The group boxes over the detail reports.
enum TGroepVak : int { CbxEco, CbxVoe, CbxHui, CbxArb, kAantalGroepen };

enum class TVinkStaat { Uit, Aan, Grijs };

struct TVakDef {
  const char* naam;
  const char* caption;
  int tag;         // 8 summaries, 4 economics, 7 feeding, 6 housing, 5 labour
  bool zichtbaar;  // shown on the form (its group may still be hidden)
};
const TVakDef& VakDef(TRapportVak vak);
struct TGroepDef {
  const char* naam;
  const char* caption;
  int tag;
  bool zichtbaar;
};
const TGroepDef& GroepDef(TGroepVak groep);

// One listed output set.
struct TSetRegel {
  std::string pad;
  std::string valuta;
  bool geselecteerd = false;
  // The parts its header holds.
  bool dzm = false, deel = false, voed = false, huisv = false, arbeid = false, bijprod = false;
  // The report reads its feeding days whole: the only table a report of them shows. A set whose
  // reading stops before their end (a table damaged before them) has none to show.
  bool dagen = false;

  std::string Entry() const { return pad + "|" + valuta; }
};

inline constexpr int kMaxPlannen = 4;
inline constexpr const char* kTeveelPlannen =
    "Er kunnen slechts 4 plannen in een rapport opgenomen worden.";

class TRapportKeuze {
 public:
  TRapportKeuze();

  // The model's version number: an added set belongs to it when one of its lines holds both
  // "VERSIE" and this text.
  std::string Versie;
  bool AutoRun = false;
  // The tables every output set holds, written or not (VasteTabellen): a chosen set without one
  // of them was cut short. Empty: not checked.
  std::vector<std::string> Tabellen;
  // The tables whose rows carry their number (GenummerdeTabellen): a row whose number is not
  // its place was lost or moved. Empty: not checked.
  std::vector<std::string> Genummerd;
  // The variables and columns that hold a number: a cell there that is no number was changed
  // after the set was written. Empty: not checked.
  TGetalVelden Getallen;
  // After KiesRapport: the sets left out for want of their currency and, after MaakLayoutSets,
  // the chosen sets whose rewrite failed, each "<set>: <reason>".
  std::vector<std::string> PlanFouten;
  // After MaakLayoutSets, one entry per chosen set: for a set that was left as it was, the
  // output-set lines the rewrite would have given it (its plan number as set name, and for the
  // first set the table of plan properties), for the report to read in place of its own;
  // empty for a set that was rewritten.
  std::vector<std::vector<std::string>> PlanAanvullingen;
  // What the plan open dialog is set up with and returns.
  input::TLxOpenDialogState DlgOpenNG;

  // Runs the plan open dialog on DlgOpenNG; true when files were chosen (DlgOpenNG.Bestanden).
  // Handed in by the window; empty: no dialog can be shown.
  using TOpenDialoog = std::function<bool(input::TLxOpenDialogState&)>;
  TOpenDialoog OpenDialoog;

  // Shows the dialog modally; true when it closed with OK. Empty: no window can be shown.
  using TToonDialoog = std::function<bool(TRapportKeuze&)>;

  // The dialog's entry: aDataSets holds the sets the report already has and receives the chosen
  // ones in plan order; aLayoutSets receives the layout-set lines. Cancel leaves both (and
  // aEuro) as they came, with aLayoutSets empty. Returns true.
  bool KiesRapport(bool& aEuro, std::vector<std::string>& aLayoutSets,
                   std::vector<std::string>& aDataSets, const TToonDialoog& toon);

  // ---- state the window shows ----
  const std::vector<TSetRegel>& Sets() const { return sets_; }
  bool VakIngeschakeld(TRapportVak v) const { return vakAan_[v]; }
  bool VakGevinkt(TRapportVak v) const { return vakVink_[v]; }
  bool GroepIngeschakeld(TGroepVak g) const { return groepAan_[g]; }
  TVinkStaat GroepStaat(TGroepVak g) const { return groepVink_[g]; }
  bool TabSheetDzmZichtbaar() const { return tabSheetDzm_; }
  bool BtnNaarBovenAan() const { return naarBoven_; }
  bool BtnNaarBenedenAan() const { return naarBeneden_; }
  bool BtnVerwijderAan() const { return verwijder_; }
  bool BtnToevoegAan() const { return toevoeg_; }

  // ---- the user's actions ----
  void Selecteer(int index, bool geselecteerd);  // then ZetKnoppen
  void LstSetsClick() { ZetKnoppen(); }
  void BtnNaarBovenClick();
  void BtnNaarBenedenClick();
  // Runs the plan open dialog (OpenDialoog) and adds what it returns (VoegToe).
  void BtnToevoegClick();
  // Adds the entries of the plan open dialog ("path|currency"): already listed, of another
  // version or beyond the fourth set are refused. Raises rtl::Exception at the fifth set and
  // when a set cannot be read; the lists and buttons are refreshed all the same.
  void VoegToe(const std::vector<std::string>& entries);
  void BtnVerwijderClick();
  // A click on a group box: an unchecked one checks its enabled boxes, a checked one unchecks
  // them, a grey one becomes checked.
  void GroepClick(TGroepVak groep);
  // A click on a report box: its check flips, its group box follows.
  void VakClick(TRapportVak vak);
  // OK may close the dialog only when a report is ticked; else the error box and false.
  bool MagSluitenMetOk() const;

  void ZetRapportKeuzes();
  void ZetKnoppen();
  void ZetStandaardKeuze();
  // After OK or in automatic mode: the chosen sets, their rewrite and the layout-set lines.
  void MaakLayoutSets(bool& aEuro, std::vector<std::string>& aLayoutSets,
                      std::vector<std::string>& aDataSets);

 private:
  // With `kopregel`: whether the set starts with a whole header line of the model.
  TSetRegel MaakRegel(const std::string& pad, const std::string& valuta,
                      bool* kopregel = nullptr) const;
  void ZetVak(TRapportVak v, bool gevinkt);
  void VolgGroep(TGroepVak groep);  // the child boxes' handler
  void ZetValutaUitLijst();

  std::vector<TSetRegel> sets_;
  std::array<bool, kAantalVakken> vakAan_{};
  std::array<bool, kAantalVakken> vakVink_{};
  std::array<bool, kAantalGroepen> groepAan_{};
  std::array<TVinkStaat, kAantalGroepen> groepVink_{};
  bool tabSheetDzm_ = true;
  bool naarBoven_ = false, naarBeneden_ = false, verwijder_ = false, toevoeg_ = true;
};

// Rewrites the output sets (numbered 1.. in order): each one's NAAMSET line becomes
// "NAAMSET" TAB "SET" n and an earlier table of plan properties is dropped; the first gets the
// table TABPLANNEN of every set's input-set name and description. Each file is replaced as a
// whole through a temporary file of its own beside it, so a failure leaves it as it was; a set
// that is not whole (a table without its end line or with a table start inside it, a row of one
// of `genummerd` whose number is not its place, one of `tabellen` missing, feeding in its part
// headers without its days, a field of `getallen` that is no number) is not rewritten at all.
// Failures are shown in an error box, the other sets are still done, and each set not done is
// returned as "<set>: <reason>". With `aanvullingen`, it receives one entry per set: for a set
// that was read but left as it was, the lines its rewrite would have given the report (see
// TRapportKeuze::PlanAanvullingen), and those that leave its values that are no number empty.
std::vector<std::string> SchrijfPlannenTabel(
    const std::vector<std::string>& sets, const std::vector<std::string>& tabellen = {},
    const std::vector<std::string>& genummerd = {},
    std::vector<std::vector<std::string>>* aanvullingen = nullptr,
    const TGetalVelden& getallen = {});

// Why the output set with these lines is not whole (as above), or empty when it is: the test the
// rewrite makes before it touches a set.
std::string SetSchade(const std::vector<std::string>& regels,
                      const std::vector<std::string>& tabellen,
                      const std::vector<std::string>& genummerd = {},
                      const TGetalVelden& getallen = {});

// The tables of the output definition file that the writer puts in every output set: those
// that are not numbered. Empty when the file cannot be read.
std::vector<std::string> VasteTabellen(const std::string& definities);
std::vector<std::string> VasteTabellen(const TUitvoerDefinities& definities);
// The tables of the output definition file whose rows carry their number. Empty when the file
// cannot be read.
std::vector<std::string> GenummerdeTabellen(const std::string& definities);
std::vector<std::string> GenummerdeTabellen(const TUitvoerDefinities& definities);

// The TABPLANNEN block for the sets' (input-set name, description) pairs.
std::vector<std::string> MaakTabPlannen(
    const std::vector<std::pair<std::string, std::string>>& plannen);

}  // namespace dzm
