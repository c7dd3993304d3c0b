// The input window as the question engine sees it: its flags and preferences, the question grid,
// the page chooser and the six editors as plain models, and the services the engine calls. The
// engine part of every service is here; the Qt window displays the models and adds what only a
// screen has. Without a window the engine works on a headless one whose flags are off.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zlk {
class TZlkCompositeAbstract;
}  // namespace zlk

namespace input {

class TVraag;
class TVraagList;
class TPagina;

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The question grid: three cells and an object per row.
struct GridRow {
  std::array<std::string, 3> cells;
  zlk::TZlkCompositeAbstract* object = nullptr;  // a page, a question or none; not owned
  bool Empty() const {
    return object == nullptr && cells[0].empty() && cells[1].empty() && cells[2].empty();
  }
};

class VraagGrid {
 public:
  VraagGrid() : rows(1) {}
  int RowCount() const { return static_cast<int>(rows.size()); }
  // Grows with empty rows or cuts the rows at the end; the top row stays where it can.
  void SetRowCount(int n);
  // Rows added at the end: the top row stays while the rows from it on fit the visible rows,
  // else the grid scrolls so that its last row is at the bottom.
  void AddRows(int n);
  // The highest top row that leaves no empty space below the last row.
  int MaxTopRow() const;
  // Scrolls; a top row past the last possible one takes that one.
  void SetTopRow(int row);
  // Keeps the top row while the selected row's answer is stepped, so that the question stays
  // where it is (under the mouse on its spin arrow) when the questions after it are cut: the
  // rows below the last may stand empty then. It lapses when another row is selected.
  void HoudTopRow();
  void LaatTopRowLos() { houd_rij_ = -1; }
  TRect CellRect(int col, int row) const;

  std::vector<GridRow> rows;
  int top_row = 0;
  int visible_rows = 20;
  int selected_row = -1;
  int update_lock = 0;
  std::string hint;
  std::array<int, 3> col_widths{0, 490, 280};
  int row_height = 18;

 private:
  int houd_top_ = 0;
  int houd_rij_ = -1;  // the selected row the top row is kept for; -1 none
};

// The page chooser: the titles of the pages with asked questions, each with its first question.
struct PaginaRegel {
  std::string title;
  TVraag* vraag = nullptr;  // not owned
};

class PaginaKeuze {
 public:
  int IndexOf(const std::string& title) const;
  std::vector<PaginaRegel> items;
  int selected = -1;
};

// The six editors.
enum class EditorSoort { kTekst, kSpin, kKeuze, kDatum, kDag, kTijd };
inline constexpr int kEditorCount = 6;

enum class KleurRol { kWindow, kWindowText, kHighlight, kHighlightText };
enum class SpinDataType { dtExtended, dtInteger };

struct EditorModel {
  bool visible = false;
  TRect bounds;
  int tag = -1;  // the number of the question it is bound to
  int help_context = 0;
  std::string hint;
  KleurRol color = KleurRol::kWindow;
  KleurRol font_color = KleurRol::kWindowText;
  bool bold = false;
  std::string text;                // text box, combo box, spin and date edit text
  double value = 0;                // spin value, date, day number or minutes
  std::vector<std::string> items;  // combo box
  int item_index = -1;
  bool dropped_down = false;
  std::string range_list;  // spin edit: minimum|maximum pairs
  SpinDataType data_type = SpinDataType::dtExtended;
  int decimals = 0;
  double increment = 1;
  int max_length = 0;
  std::string input_type;  // text box
  std::function<void()> on_exit;
  std::function<void()> on_change;

  // Programmatic changes of text and value raise the change handler as the controls do; a
  // combo box's selection set by code does not.
  void SetText(const std::string& t);
  void SetValue(double v);
  void SetItemIndex(int i);
};

class InputWindow {
 public:
  virtual ~InputWindow() = default;

  // --- Flags and preferences
  // Automatic mode: the window processes input sets without the user.
  virtual bool BatchBezig() const { return batch_bezig_; }
  // The user changed the set since it was opened or saved.
  virtual bool NieuweSet() const { return nieuwe_set_; }
  virtual void SetNieuweSet(bool value) { nieuwe_set_ = value; }
  // The component's AutoRun: alternatives are evaluated too.
  virtual bool AutoRun() const { return auto_run_; }
  // Preferences "Nieuwe standaard" and "Nieuwe vraag".
  virtual bool NieuweStandaard() const { return nieuwe_standaard_; }
  virtual bool NieuweVraag() const { return nieuwe_vraag_; }
  // The attention mask: reason bits that make a changed question an attention question.
  virtual uint16_t Attentie() const { return attentie_; }
  // Stores the mask unchanged (the preference boxes follow it).
  virtual void SetAttentie(uint16_t mask) { attentie_ = mask; }
  virtual bool Visible() const { return visible_; }

  // --- Models
  TVraagList* VraagList() const { return vraag_list_; }
  void SetVraagList(TVraagList* list) { vraag_list_ = list; }
  VraagGrid& Grid() { return grid_; }
  PaginaKeuze& PaginaChooser() { return paginas_; }
  EditorModel& Editor(EditorSoort soort) { return editors_[static_cast<size_t>(soort)]; }
  const EditorModel& Editor(EditorSoort soort) const {
    return editors_[static_cast<size_t>(soort)];
  }

  // --- What the editors hold as the user left them, taken when a step leaves a question;
  // without a window, the models
  // Whether the editor accepts what it holds (it may tell the user why not).
  virtual bool EditorGeldig(EditorSoort) { return true; }
  virtual std::string EditorTekst(EditorSoort soort) { return Editor(soort).text; }
  // The number, date, day of the year or minutes.
  virtual double EditorWaarde(EditorSoort soort) { return Editor(soort).value; }
  virtual int EditorKeuze() { return Editor(EditorSoort::kKeuze).item_index; }

  // --- Services
  virtual void VoegPaginaToe(TPagina* page, TVraag* vraag);
  virtual void VerwijderPagina(TPagina* page);
  // Selects the row and lays the editor of the nearest question at or above it over its answer.
  virtual void ToonVraagRij(int row);
  // The event may change the text; then it goes into the row's answer cell.
  virtual void DisplayAntw(TVraag* vraag, int row, bool ask_host, const std::string& text);
  std::function<void(TVraag* vraag, std::string& text)> OnDisplayAntw;
  virtual void SetInvoerType(const std::string& code);
  // The status panel says " Ongewijzigd" or " Gewijzigd" once evaluation has begun.
  virtual void SetOngewijzigd(bool flag);
  bool Ongewijzigd() const { return ongewijzigd_; }
  const std::string& GewijzigdTekst() const { return gewijzigd_tekst_; }
  // Everything from question n on leaves the grid; false when the user keeps the set open.
  virtual bool WisVanaf(int n, bool ask);
  virtual void SetRekenen(bool on) { rekenen_ = on; }
  bool Rekenen() const { return rekenen_; }
  virtual void EnableOpslaan(bool on);
  bool OpslaanEnabled() const { return opslaan_; }
  virtual void EnableWaarom(bool on) { waarom_ = on; }
  // The page commands follow the chosen line of the page chooser: help when that page has it,
  // first and one back unless on the first line, last and one on unless on the last.
  virtual void UpdatePaginaKnoppen();
  bool PaginaToelichtingEnabled() const { return pag_toelichting_; }
  bool EersteEnabled() const { return eerste_; }
  bool LaatsteEnabled() const { return laatste_; }
  virtual void EnableStandaard(bool on) { standaard_ = on; }
  bool StandaardEnabled() const { return standaard_; }
  virtual void EnableToelichting(bool page_help, bool vraag_help) {
    toelichting_ = page_help || vraag_help;
    pag_toelichting_ = page_help;
  }
  virtual void EnableVolgende(bool on) { volgende_ = on; }
  bool VolgendeEnabled() const { return volgende_; }
  virtual void EnableVorige(bool on) { vorige_ = on; }
  bool VorigeEnabled() const { return vorige_; }
  // The save question; true when the set counts as saved afterwards.
  virtual bool VraagOpslaan(int buttons) { return ongewijzigd_ || buttons < 0; }
  // Entering a question: a refusal of the one before is no longer what the line says.
  virtual void SetStatusTekst(const std::string& text) {
    status_tekst_ = text;
    weigering_.clear();
  }
  const std::string& StatusTekst() const { return status_tekst_; }
  virtual void SetStandaardHint(const std::string& text) { standaard_hint_ = text; }
  const std::string& StandaardHint() const { return standaard_hint_; }
  // The help and why windows follow the current question.
  virtual void ToonToelichting(TVraag* vraag) { toelichting_vraag_ = vraag; }
  TVraag* ToelichtingVraag() const { return toelichting_vraag_; }
  virtual bool AlternatievenOnderZichtbaar() const { return alt_onder_zichtbaar_; }
  virtual int AlternatievenOnderHoogte() const { return alt_onder_hoogte_; }
  // The alternatives (their buttons belong to the window).
  virtual void VoegAltAntwToe(const std::string& name) { alt_antwoorden_.push_back(name); }
  const std::vector<std::string>& AltAntwoorden() const { return alt_antwoorden_; }
  virtual bool AlternatievenBeschikbaar() const { return alt_beschikbaar_; }
  // The component was given input sets to process without the user.
  virtual bool AutoInvoerSetsAanwezig() const { return auto_invoer_sets_; }
  // A line for the batch window's log.
  virtual void LogRegel(const std::string& line) { log_.push_back(line); }
  const std::vector<std::string>& Log() const { return log_; }
  virtual void Beep() {}
  // The answer in the editor was refused, by a step or by a command that saves or closes; the
  // message says why (TVraagList::WeigeringMelding).
  virtual void AntwoordGeweigerd(const std::string& melding) { weigering_ = melding; }
  const std::string& Weigering() const { return weigering_; }
  // The screen cursor: the arrow while the user answers a question box, the hourglass while the
  // window works.
  enum class SchermCursor { kPijl, kZandloper };
  virtual void ZetCursor(SchermCursor cursor) { cursor_ = cursor; }
  SchermCursor Cursor() const { return cursor_; }
  virtual void SetFocus(EditorSoort) {}
  // Lets pending window events run.
  virtual void ProcessEvents() { ++events_processed_; }
  int EventsProcessed() const { return events_processed_; }

 protected:
  bool batch_bezig_ = false;
  bool nieuwe_set_ = false;
  bool auto_run_ = false;
  bool nieuwe_standaard_ = true;
  bool nieuwe_vraag_ = true;
  uint16_t attentie_ = 47;  // as the preferences dialog starts
  bool visible_ = false;
  bool ongewijzigd_ = true;
  bool rekenen_ = false;
  bool opslaan_ = false;
  bool waarom_ = false;
  bool standaard_ = false;
  bool toelichting_ = false;
  bool pag_toelichting_ = false;
  bool eerste_ = false;
  bool laatste_ = false;
  bool volgende_ = false;
  bool vorige_ = false;
  bool alt_onder_zichtbaar_ = false;
  bool auto_invoer_sets_ = false;
  bool alt_beschikbaar_ = false;
  int alt_onder_hoogte_ = 0;
  std::string status_tekst_;
  std::string weigering_;
  std::string gewijzigd_tekst_;
  std::vector<std::string> alt_antwoorden_;
  std::string standaard_hint_;
  TVraag* toelichting_vraag_ = nullptr;
  std::vector<std::string> log_;
  int events_processed_ = 0;
  SchermCursor cursor_ = SchermCursor::kPijl;

 private:
  TVraagList* vraag_list_ = nullptr;
  VraagGrid grid_;
  PaginaKeuze paginas_;
  std::array<EditorModel, kEditorCount> editors_;
};

// Everything in memory; tests and automatic runs set the flags directly.
class HeadlessInputWindow : public InputWindow {
 public:
  void SetBatchBezig(bool value) { batch_bezig_ = value; }
  void SetAutoRun(bool value) { auto_run_ = value; }
  void SetNieuweStandaard(bool value) { nieuwe_standaard_ = value; }
  void SetNieuweVraag(bool value) { nieuwe_vraag_ = value; }
  void SetVisible(bool value) { visible_ = value; }
  void SetAutoInvoerSets(bool value) { auto_invoer_sets_ = value; }
  void SetAlternatievenBeschikbaar(bool value) { alt_beschikbaar_ = value; }
  void SetAlternatievenOnder(bool visible, int height) {
    alt_onder_zichtbaar_ = visible;
    alt_onder_hoogte_ = height;
  }
  // What VraagOpslaan answers (true: the set counts as saved).
  void SetOpslaanAntwoord(bool value) { opslaan_antwoord_ = value; }
  bool VraagOpslaan(int) override { return ongewijzigd_ || opslaan_antwoord_; }

 private:
  bool opslaan_antwoord_ = true;
};

// The current input window; a headless one while none is set.
InputWindow& InvoerScherm();
// Sets the current window (not owned; none goes back to the headless one). Returns the previous.
InputWindow* SetInvoerScherm(InputWindow* window);
// True in automatic mode.
inline bool AutomaticMode() { return InvoerScherm().BatchBezig(); }

}  // namespace input
