// The input window: the question grid with the editor of the current question laid over its
// answer, the page chooser and tool bar, the menus and the status line. It is the Qt face of the
// question engine's window: the engine fills the grid, page and editor models and calls the
// services; the window shows those models, writes what the user does back into them and runs
// the navigation steps.
//
// Opening, saving and closing sets and the alternative buttons are commands of their own; the
// window gives them their menu items and buttons and the places below.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "base/forms/lxform.h"
#include "base/rtl/stringlist.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag_list.h"
#include "input/ui/lx_open_dialog.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTextEdit;
class QToolButton;
namespace forms {
class TlxDateEdit;
class TlxDayEdit;
class TlxSpinEdit;
class TlxTimeEdit;
}  // namespace forms
class QAbstractButton;
namespace rtl {
class TIniFile;
}  // namespace rtl

namespace input {

class TlxTimerSpeedButton;
class TLxFilehistMenu;
class TAlt;
class TlxFrmDialog;
class TlxFrmHelp;
class TlxFrmMessage;
class TlxFrmVoorkeur;
class TlxFrmWaarom;
class TlxFrmZoek;
class TlxFrmAutoVimano;
class TlxVimano;
class TProgramma;
class TVraagGridWidget;

// What an event handler asks the window to do afterwards.
enum eVimanoStatus { vsStandaard = 0, vsOpslaan = 2, vsAfgehandeld = 3 };

// The text editor: capitals at word starts ("M", "R"), upper case ("U"), a Dutch postcode ("P")
// or an edit mask.
class TlxInvoerBox : public QLineEdit {
 public:
  explicit TlxInvoerBox(QWidget* parent = nullptr);
  void SetInvoerType(const std::string& code);
  const std::string& InvoerType() const { return type_; }
  // The character as the mode lets it in; 0 when it is refused. May append the postcode's blank.
  char Filter(char c);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string type_;
};

// The save dialog's settings; the dialog is made when the save command runs.
struct TSaveDialogSettings {
  std::string DefaultExt = "dat";
  std::string Filter = "Invoersets (*.dat)|*.dat|Alle bestanden (*.*)|*.*";
  std::string Title = "Opslaan als";
  std::string FileName;  // the current set's file name throughout the window
};

class TlxFrmVimano : public forms::TLxForm<QDialog>, public InputWindow {
 public:
  // With a parent the window is a borderless child that fills it.
  explicit TlxFrmVimano(QWidget* parent = nullptr);
  ~TlxFrmVimano() override;

  // --- What the component sets
  bool AutoBestand = false;
  bool OnderdrukSchermen = false;
  void SetAutoRun(bool on) { auto_run_ = on; }
  void SetBatchBezig(bool on) { batch_bezig_ = on; }
  // The settings file the window reads and writes ("marbo.ini" in the program folder).
  std::string IniBestand;

  // --- Events; each is optional
  std::function<void(TVraagList* list, eVimanoStatus& status)> OnCompleted;
  std::function<void(TVraag* vraag, eVimanoStatus& status)> OnAttentie;
  std::function<void(TVraagList* list, eVimanoStatus& status)> OnGetValues;
  std::function<std::string(TVraagList* list)> OnNameInvoerSet;
  // OnDisplayAntw is the engine window's own.

  // --- Loading and settings
  // Loads the question program once, in the form its extension names (TProgramma::Laad), with
  // the loading window shown meanwhile.
  void LaadProgramma(const std::string& vragen, const std::string& netwerk);
  TProgramma* Programma() const { return programma_.get(); }
  TVraagList* VragenLijst() const { return VraagList(); }
  // Sections "Voorkeuren" and "Zoeken", and the column widths that follow.
  void LeesInstellingen(const rtl::TIniFile& ini);
  void SetKolomBreedte(bool met_nummers);

  // --- Navigation
  void Navigeer(bool vooruit, bool attentie_zoeken, bool afronden);
  void GaNaarPagina(int soort, bool naar_vraag = true);
  // The current question's editor takes the keyboard focus, its text selected.
  void FocusEditor();
  void ToonToelichtingen();
  bool Bezig() const { return bezig_; }
  // Whether the question is the attention question the grid marks.
  bool IsAttentieVraag(const TVraag* vraag) const;
  // Shows every model again (grid, page chooser, editors, buttons).
  void Vernieuw();

  // --- Commands
  void BtnVVolClick() { Navigeer(true, false, true); }
  void BtnVVorClick() { Navigeer(false, false, true); }
  void BtnVlgAttVrgClick() { Navigeer(true, true, true); }
  void BtnPagToelichtingClick();
  void BtnVToelichtingClick();
  void BtnVWaaromClick();
  void BtnZoekClick();
  void MitVoorkeurenClick();
  void BtnStandAntwClick();
  void MitKnippenClick();
  void MitKopierenClick();
  void MitPlakkenClick();
  // The set commands.
  virtual void MitNieuwClick();
  virtual void MitOpenenClick();
  virtual void MitOpslaanClick();
  virtual void MitOpslaanalsClick();
  virtual void MitVimanosluitenClick();
  virtual void MitSluitenenrekenenClick();
  virtual void MitAfsluitenClick();
  virtual void BtnMaakJobClick();
  // A recent file was chosen.
  virtual void FhmBestandHistorieClick(const std::string& bestand);

  // --- Input sets and job files
  // The component that runs the window; none when the window runs alone.
  TlxVimano* Vimano = nullptr;
  // The job list the window adds to: the component's, else the window's own.
  rtl::TStringList* Rekensets;
  // Alternative sets were made: closing deletes the jobs listed (a flag, not a list entry, so
  // that no file of that name is ever deleted).
  bool Alternatieven = false;
  // The batch window of an unattended run; its lines are the run's log.
  TlxFrmAutoVimano* FrmAutoVimano = nullptr;
  void LogRegel(const std::string& line) override;

  enum class TOpenUitkomst { Geopend, Nieuw, Geweigerd, Gestopt };
  void NieuweInvoerSet();
  // Opens the set; a file that does not exist starts a new one (Nieuw). Geweigerd: the user kept
  // the current set; Gestopt: the user stopped reading and a new set began.
  TOpenUitkomst OpenInvoerSet(const std::string& f, bool keep);
  // What the last opening read from its file.
  const InvoerSetResultaat& Lezing() const { return lezing_; }
  // OnGetValues supplied the answers of the last opening.
  bool WaardenGeleverd() const { return geleverd_; }
  // Opens the set; once it is open, says so when alternatives made from it lie in its folder.
  void OpenInvoerSetEnControleer(const std::string& f);
  // After an opening: when the set held values its questions could not take, their lines are
  // kept for the message and the first of those questions that is asked becomes the current
  // one, marked for attention (`gemarkeerd`). False when every value was taken.
  bool NeemGeweigerdeWaarden(const std::string& f, bool& gemarkeerd);
  // Shows the message on refused values of the last opening, once.
  void MeldGeweigerdeWaarden();
  // Makes `q` the current question, marked for attention; the questions after it are asked
  // again from there, as after a change.
  void ZetOpAttentie(TVraag* q);
  // Before a command writes a job: a check of the answers that fails (a phase's shares that are
  // no ration) would give a plan the batch refuses for the same set, so no job is written. The
  // window says why and puts the user on the asked question before the check, marked for
  // attention. True when refused; `melding` (when given) receives the message.
  bool JobGeweigerd(std::string* melding = nullptr);
  // The current question's editor as Enter checks it, before a command saves or closes: a value
  // refused there (out of its range, not chosen, ...) is refused here too, the editor keeping
  // it; a valid one is taken. False when refused.
  bool EditorAkkoord();
  // Escape: the current question's editor shows the answer the question holds again, in place
  // of what was typed and not taken; the status line says so.
  void ZetAntwoordTerug();
  // False when nothing was saved: the file was saved by another window or a run since this
  // window read or saved it, and the user kept it (or saved elsewhere, which `DialoogOpslaan`
  // then did).
  bool OpslaanInvoerSet(const std::string& f);
  // Removes what the system made in the set's alternatives folder, and forgets those sets.
  void VerwijderOudeAlternatieven(const std::string& f);
  // False for a set whose last reading skipped lines: written back unasked, it would lose them.
  bool MagTerugschrijven(const std::string& f) const;
  bool DialoogOpslaan();
  bool VraagOpslaan(int buttons) override;
  void ToonBestandInTitel(const std::string& f);
  // The window's current folder: its dialogs set it; names without a folder are taken in it.
  // The process's working folder never changes.
  std::string Map;
  std::string InMap(const std::string& naam) const;
  // Says so in a message when the name has an extension of a file the system writes itself
  // (EigenExtensie).
  bool EigenExtensieGemeld(const std::string& f);
  // The save dialog: the start folder and name in, the path chosen out (empty: cancelled).
  // Tests replace it.
  std::function<std::string(const std::string& map, const std::string& naam)> KiesOpslaan;
  // The same for the plan open dialog (empty: cancelled).
  std::function<std::string()> KiesOpenen;
  // The closing rules; false keeps the window open.
  bool FormCloseQuery(int result);

  // --- Alternatives
  // The component's Alternatieven: the alternatives page becomes buttons.
  bool AlternatievenAan = false;
  void SetAutoInvoerSetsAanwezig(bool on) { auto_invoer_sets_ = on; }
  // 1 while an alternative set is being made.
  int Tag = 0;
  // Button patterns of the sets made; names of the alternative answers read from the set.
  std::vector<std::string> Verwerkt;
  bool AltToegepast = false;
  int OpnieuwVerwerken = 0;  // 0 ask, 1 always make again, 2 always skip

  bool AlternatievenBeschikbaar() const override;
  const std::vector<std::unique_ptr<TAlt>>& AltLijst() const { return alternatieven_; }
  void VoegAlternatiefToe(const std::string& text);
  // Every main question of page "ALT" as an alternative with its button.
  void VoegAlternatievenToe();
  void BouwAlternatieven(bool wissen);
  int AantalAlternatieven(bool pressed_only) const;
  void ToepassenAlternatieven(bool restore);
  void ResetAlleAlternatieven();
  void VulAlternatieven(std::vector<std::string>& list);
  bool Jn1Alternatief();
  void UpdateAltKnoppen();
  void VulLblnAlt(int n);
  bool HeeftAltAntw(const std::string& name) const;
  // Writes the alternatives into the questions of page "ALT" before a set is saved.
  void SchrijfAlternatieven();
  void BtnAltClick(int index, bool was_pressed);
  // Whether the alternative `index` still stands: taking a changed answer drops the
  // alternatives until the questions after it are answered again.
  bool AltBestaat(int index) const;
  void ResetDezeKnop(int index);
  void BtnVoegAltToeClick();
  void BtnVoegAlleAltToeClick();
  // Makes the extra set of the pressed buttons.
  void AlternatiefOpslaan(int number, int total);
  // The unattended run: every button whose alternative holds values pressed, then every
  // combination made.
  void MaakAlleAlternatieven();
  // The alternatives an unattended run could not make, each with its reason (no box may be
  // asked there).
  std::vector<std::string> AltFouten;
  // Per button the first letter of its caption when pressed, else "x": the name of the set.
  std::string AltLetters() const;
  // The alternatives page; none without one.
  TPagina* AltPagina() const;

  QWidget* PnlAlternatieven;
  QLabel* LblAlternatieven1;
  QToolButton *BtnVoegAltToe, *BtnVoegAlleAltToe;
  QLabel* LblnAlt;
  std::vector<QToolButton*> AltKnoppen;
  QMenu* PMnuAlt;
  QAction *PmiWijzig, *PmiResetKnop, *PmiResetAlle;
  TlxFrmDialog* FrmDialog;

  // --- The engine's services on screen
  bool BatchBezig() const override { return batch_bezig_; }
  bool NieuweStandaard() const override;
  bool NieuweVraag() const override;
  uint16_t Attentie() const override;
  void SetAttentie(uint16_t mask) override;
  bool Visible() const override { return isVisible(); }
  void VoegPaginaToe(TPagina* page, TVraag* vraag) override;
  void VerwijderPagina(TPagina* page) override;
  void ToonVraagRij(int row) override;
  void DisplayAntw(TVraag* vraag, int row, bool ask_host, const std::string& text) override;
  void SetInvoerType(const std::string& code) override;
  void SetOngewijzigd(bool flag) override;
  bool WisVanaf(int n, bool ask) override;
  void SetRekenen(bool on) override;
  void EnableOpslaan(bool on) override;
  void EnableWaarom(bool on) override;
  void UpdatePaginaKnoppen() override;
  void EnableStandaard(bool on) override;
  void EnableToelichting(bool page_help, bool vraag_help) override;
  void EnableVolgende(bool on) override;
  void EnableVorige(bool on) override;
  void SetStatusTekst(const std::string& text) override;
  void SetStandaardHint(const std::string& text) override;
  void ToonToelichting(TVraag* vraag) override;
  bool AlternatievenOnderZichtbaar() const override;
  int AlternatievenOnderHoogte() const override;
  void Beep() override;
  // Shown in the status line until the next question is entered; a hint that goes gives way to
  // it again.
  void AntwoordGeweigerd(const std::string& melding) override;
  void ZetCursor(SchermCursor cursor) override;
  void SetFocus(EditorSoort soort) override;
  void ProcessEvents() override;
  bool EditorGeldig(EditorSoort soort) override;
  std::string EditorTekst(EditorSoort soort) override;
  double EditorWaarde(EditorSoort soort) override;
  int EditorKeuze() override;

  // --- Components
  QMenuBar* MnuHoofdmenu;
  QMenu* MitBestand;
  QAction *MitNieuw, *MitOpenen, *MitOpslaan, *MitOpslaanals, *MitBestandScheiding,
      *MitVimanosluiten, *MitSluitenenrekenen, *MitAfsluiten;
  QMenu* MitOpties;
  QAction *MitKnippen, *MitKopieren, *MitPlakken, *MitOptiesScheiding, *MitVoorkeuren,
      *MitResetKnoppen;
  QMenu* MitVragenblokken;
  QAction *MitEerste, *MitEenTerug, *MitEenVerder, *MitLaatste, *MitPagToelichting;
  QMenu* MitVragen;
  QAction *MitVolgendeAttentie, *MitVolgende, *MitStandaard, *MitVorige, *MitVToelichting,
      *MitWaarom;
  QMenu* MitHelp;
  QAction *MitInhoud, *MitZoeken, *MitHelpScheiding1, *MitProduktondersteuning, *MitHelpScheiding2,
      *MitInfo;
  QMenu* PopupMenu1;
  QAction *PmiVolgende, *PmiStandaard, *PmiVorige, *PmiToelichting;

  QWidget* PnlSpeedbar;
  QToolButton *BtnNieuw, *BtnOpenen, *BtnOpslaan, *BtnSluitEnReken, *BtnMaakJob;
  QComboBox* CbxPagina;
  QToolButton *BtnZoek, *BtnPagToelichting, *BtnVlgAttVrg, *BtnStandAntw, *BtnVToelichting,
      *BtnVWaarom;
  TlxTimerSpeedButton *BtnVVol, *BtnVVor;
  QWidget* PnlVragen;
  QWidget* PnlAlternatievenOnder;
  TVraagGridWidget* GrdVragen;
  forms::TlxSpinEdit* EdtSpin;
  TlxInvoerBox* EdtBox;
  QComboBox* cbxAlpha;
  forms::TlxDateEdit* EdtDate;
  forms::TlxDayEdit* EdtDay;
  forms::TlxTimeEdit* EdtTime;
  QLabel* PnlGewijzigd;
  QLabel* PnlStatusBar;
  QWidget* BottomDockPanel;
  QTextEdit* rtfInfoQuilon;
  QWidget* HSplitter;
  TLxFilehistMenu* FhmBestandHistorie;
  TSaveDialogSettings DlgOpslaan;
  TLxOpenDialog DlgOpenen;

  // The dialogs, one each while the window lives.
  TlxFrmHelp* FrmHelp;
  TlxFrmWaarom* FrmWaarom;
  TlxFrmZoek* FrmZoek;
  TlxFrmVoorkeur* FrmVoorkeur;
  TlxFrmMessage* FrmMessage;

  // The editor widget of a kind.
  QWidget* EditorWidget(EditorSoort soort) const;

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // A hint "short|long": the tooltip shows the short part, the status line the long one.
  static void ZetHint(QWidget* w, const std::string& hint);

  struct EditorStand {
    int tag = -2;
    std::string text;
    double value = 0;
    std::vector<std::string> items;
    int item_index = -1;
    std::string range_list;
    int max_length = 0;
    bool operator==(const EditorStand&) const = default;
  };

  void MaakMenus();
  void MaakSpeedbar();
  void MaakVragenVlak();
  void MaakEditors();
  void MaakAlternatievenVlak();
  void AltFout(const char* operatie, const std::exception& e);
  bool AltKnopEvent(QToolButton* knop, QEvent* event);
  bool VraagAlt(const std::string& text);
  void VerbindEditors();
  // The page chooser and the buttons right of it share the tool bar's width without overlapping.
  void PlaatsRechtsKnoppen();
  // The grid's columns from their widths by preference, narrowed to the grid's width: the answer
  // first, down to its minimum, then the question text.
  void PasKolommenAan();
  bool Toets(QKeyEvent* key);
  void FormClose();
  void NaResize();
  // The editor lies over the selected row's answer, or out of sight when that row is not shown.
  void HerplaatsEditor();
  void ToonEditors();
  void ToonPaginas();
  void ToonHint(const std::string& hint);
  void Wijziging(EditorSoort soort, const std::function<void(EditorModel&)>& neem);
  EditorStand Stand(const EditorModel& e) const;
  TVraag* HuidigeVraag() const;
  TVraag* GeselecteerdeVraag() const;
  // Runs a command; an error is shown as the application shows errors.
  void Veilig(const std::function<void()>& opdracht);
  // A command of a button, a menu, the page chooser or a key: afterwards the keyboard is back
  // in the current answer's editor, whatever dialog the command showed.
  void Opdracht(const std::function<void()>& opdracht);
  void TerugNaarEditor();
  // The status line says why the editor's answer is refused, as a refused step says it.
  void MeldWeigering(EditorSoort soort);
  // The answer changed (taken, stepped by the arrows, the default): why an earlier one was
  // refused no longer holds, and the status line shows the question's hint again.
  void WeigeringVoorbij();

  // The save dialog until the user picks a place a set may go (not the program's folder, not an
  // extension of the system's own files) or cancels (empty).
  std::string KiesBestand(std::string map, std::string naam);
  // Adds the job to Rekensets when it exists and is not listed: first or last.
  void NeemJob(const std::string& job, bool eerst);
  // Ctrl+Alt+Shift+I on the page chooser shows or hides the job button.
  bool KeyChordMaakJob(QKeyEvent* key);

  // OpslaanInvoerSet without asking: false (and `gevonden` the file's bytes) when the file is
  // not `verwacht` when it is about to be replaced.
  bool SchrijfInvoerSet(const std::string& f, const std::shared_ptr<const std::string>& verwacht,
                        std::shared_ptr<const std::string>& gevonden);
  // The bytes the current set's file held when this window last read or saved it; what a save
  // over it compares with.
  void ZetBasis(const std::string& f, std::shared_ptr<const std::string> inhoud);

  rtl::TStringList eigen_rekensets_;
  InvoerSetResultaat lezing_;
  std::string basis_bestand_;
  std::shared_ptr<const std::string> basis_inhoud_;
  // The message on values of the opened set that were refused, until it is shown.
  std::string geweigerd_melding_;
  // Sets whose last reading skipped lines.
  std::vector<std::string> onvolledig_gelezen_;
  bool geleverd_ = false;
  std::unique_ptr<TProgramma> programma_;
  std::vector<std::unique_ptr<TAlt>> alternatieven_;
  bool knop_was_ingedrukt_ = false;
  bool batch_was_ = false;
  bool bezig_ = false;
  bool creating_ = true;
  bool eerste_resize_ = true;
  std::array<int, 3> kolommen_{0, 490, 280};  // the grid's column widths by preference
  bool sluitend_ = false;
  QElapsedTimer events_klok_;  // since the batch last let the window handle its events
  bool gesloten_ = false;      // the settings were written for this closing
  bool embedded_ = false;
  std::string laatste_pagina_;  // the page whose help opened by itself last
  bool pagina_help_ = false;
  bool vraag_help_ = false;
  std::array<EditorStand, kEditorCount> stand_{};
  int schrijvend_ = -1;  // the editor whose text the engine is taking
};

}  // namespace input
