// The report surface TRapport without its designer: it keeps the value store, the layout set and
// its entries, the objects of the page being shown, the margins and page metrics, and the canvas
// objects print on. The layout editor wraps it for selection, grab handles and mouse gestures;
// what needs a dialog goes through TRapportUI, whose own implementation answers as a headless
// viewer does.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/engine/canvas.h"
#include "report/engine/opslag.h"
#include "report/engine/rapport_object.h"

namespace report {

class TLayoutSet;
class TSysteemData;
class TTekst;
class TLosVarTabel;
class TTabelKolomTabel;
class TMaxTabel;
class TPaginaOpslag;
class TAfdrukApparaat;
class TVoortgang;
struct TPaginaRegel;

// Page metrics in design pixels. Without a printer: A4 with the printable area that preview and
// PDF share.
struct TPaginaMaten {
  int papier_breedte = 794;
  int papier_hoogte = 1123;
  int breedte = 770;  // printable
  int hoogte = 1087;
  int offset_x = 12;  // printable area on the paper
  int offset_y = 18;
};

// Page margins, absolute positions on the printable page in design pixels.
struct TMarges {
  int boven = 0;
  int onder = 0;
  int links = 0;
  int rechts = 0;
};

// What the surface asks of the windows around it. Every call has the answer of a run without
// windows: dialogs are not shown (false, nothing changed), nothing is chosen.
class TRapportUI {
 public:
  virtual ~TRapportUI() = default;
  // The layout-set properties dialog: title, plans, margin lines, header and footer switches;
  // writes them into the set (and sets its changed flag) when closed with OK.
  virtual bool EigenschappenDialoog(TLayoutSet& set);
  // The pages dialog on the set's page list: it may rename, add, remove and reorder the entries
  // and sets `gewijzigd`. `gekozen` comes in as the current page and goes out as the page to
  // show: the selected one on OK; on Cancel the current one where it now stands, or the selected
  // one when the current page was removed. The caller takes the list back in every case.
  virtual bool PaginasDialoog(std::vector<TPaginaRegel>& paginas, int& gekozen, int plannen,
                              bool& gewijzigd);
  virtual bool SysteemDataDialoog(TSysteemData& label);
  virtual bool TekstDialoog(TTekst& memo);
  // The container line dialog with the four side widths (top, bottom, left, right).
  virtual bool ContainerLijnenDialoog(std::array<int, 4>& breedtes);
  // The dialogs of the tables.
  virtual bool LosTabelDialoog(TLosVarTabel& tabel);
  virtual bool TabelKolomDialoog(TTabelKolomTabel& tabel);
  virtual bool DataTabelDialoog(TMaxTabel& tabel);
  // An open-file dialog with the class library's filter text; nothing when cancelled.
  virtual std::optional<std::string> KiesBestand(const std::string& filter);
  // Designer: redraw the grab handles of the selection.
  virtual void HerstelHandles() {}
  // Report window: the saved flag changed ("Gewijzigd" panel).
  virtual void OpgeslagenGewijzigd(bool /*opgeslagen*/) {}
  // Report window: the margins menu item follows the margin-lines switch.
  virtual void ZetMargesMenu(bool /*aan*/) {}
  // Whether the report window shows the surface, so a loaded set shows its page at once.
  virtual bool Zichtbaar() { return false; }
};

// A key read from a layout set that holds control bytes was damaged in the file; readable, each
// such byte is written as \xNN.
bool IsBeschadigdeNaam(const std::string& naam);
std::string LeesbareNaam(const std::string& naam);
class TRapport;
// An object dropped because its stored key is damaged: the report is incomplete.
void MeldBeschadigd(TRapport& rapport, const std::string& sleutel);
// An object dropped because the data definitions lack its key ("variabele", "kolom", "tabel"):
// the report shows none of its values and is incomplete; said once per layout set and key.
void MeldNietInDsd(TRapport& rapport, const std::string& soort, const std::string& sleutel);

class TRapport {
 public:
  TRapport();
  ~TRapport();
  TRapport(const TRapport&) = delete;
  TRapport& operator=(const TRapport&) = delete;

  // The component's version text; the layout-set version characters come from it.
  static const std::string& Versie();

  TOpslagList& Opslag() { return *opslag_; }
  const TOpslagList& Opslag() const { return *opslag_; }

  // Dialog and window hooks; null puts the headless answers back. Not owned.
  void SetUI(TRapportUI* ui);
  TRapportUI& UI() { return *ui_; }

  // --- Layout set and its entries -------------------------------------------------------
  bool HeeftLayoutSet() const { return layout_set_ != nullptr; }
  TLayoutSet* LayoutSet() { return layout_set_.get(); }
  const TLayoutSet* LayoutSet() const { return layout_set_.get(); }
  // Takes the set over. A new set made while another was present loses the objects it put on
  // the surface: free the old one first (VrijLayoutSet).
  void ZetLayoutSet(std::unique_ptr<TLayoutSet> set);
  void VrijLayoutSet();
  // The layout-set lines of the run (file, title, first plan, chart number).
  std::vector<std::string>& LayoutEntries() { return entries_; }
  const std::vector<std::string>& LayoutEntries() const { return entries_; }
  // The 4 version characters of the stream last read or written.
  const std::string& VersieTekens() const { return versie_tekens_; }
  void ZetVersieTekens(std::string tekens) { versie_tekens_ = std::move(tekens); }
  // The version of the stream being read, times 100 (216 for "2.16"); readers choose fields by it.
  int LayoutVersie() const { return layout_versie_; }
  void ZetLayoutVersie(int versie) { layout_versie_ = versie; }
  const std::string& Bestandsnaam() const { return bestandsnaam_; }
  bool Opgeslagen() const { return opgeslagen_; }
  void SetOpgeslagen(bool opgeslagen);
  // Plans side by side on a page of the layout set (0 without one).
  int AantalPlannen() const;
  // Plans side by side on the current page (1 without a layout set).
  int PlannenOpPagina() const;

  // Loads the file of layout entry i and appends its pages. Entry 0 must show plan 0 and makes
  // the new layout set (the caller has freed the previous one). Errors raise rtl::Exception;
  // a file is taken only when read whole.
  void LaadLayoutSet(int i);
  // The entry whose loading failed last since entry 0 was loaded, and its fault; entry -1 when
  // every entry loaded so far was read whole.
  struct TLaadFout {
    int entry = -1;
    std::string fout;
  };
  const TLaadFout& LaadFout() const { return laad_fout_; }
  // The file of the layout-set line the current page came from; empty when no line names it.
  std::string HuidigLayoutBestand() const;
  // What the pages were drawn without, once per subject: a picture that could not be read
  // ("afbeelding <file> kan niet gelezen worden: <reason>"), an object whose stored name is
  // damaged. A report with such faults is incomplete. True the first time a subject is met.
  bool MeldAfbeeldingFout(const std::string& bestand, const std::string& reden);
  bool MeldOnvolledig(const std::string& onderwerp, const std::string& fout);
  // Whether a picture file was refused in this report; it stays refused for the report's life.
  bool AfbeeldingGeweigerd(const std::string& bestand) const;
  const std::vector<std::string>& Onvolledig() const { return onvolledig_; }
  // Saves the layout set: the old file is kept as ".ly~", the new one replaces it whole.
  // rtl::EFileError when it cannot be written; the old file then stays as it was.
  void BewaarLayoutSet(const std::string& bestand);
  // Writes the shown objects into the current page's streams.
  void BewaarPagina();
  // Replaces the shown objects by those of the current page. A damaged stream raises
  // rtl::Exception and leaves the page empty.
  void ToonPagina();
  // Frees the shown objects.
  void LeegPagina();
  void GaNaarPagina(int i);
  // Editor navigation: 0 pages dialog, 1 first, 2 previous, 3 next, 4 last, 5 show again. The
  // pages dialog marks the set modified only when it changed the page list.
  bool NaarPagina(int code);

  // --- The shown page ------------------------------------------------------------------------
  // The report objects on the surface, in component order (page objects, then every-page ones).
  const std::vector<std::unique_ptr<TRapportObject>>& Objecten() const { return objecten_; }
  TRapportObject* VoegObjectToe(std::unique_ptr<TRapportObject> object);
  void VrijObject(TRapportObject* object);
  // Frees every margin line (kind -1) or every container of a kind.
  void VrijKantlijnen();
  void VrijContainers(int soort);

  // Selection (the designer's; objects print and read without it).
  void SelectedObjectAdd(TRapportObject* object);
  void SelectedObjectRemove(TRapportObject* object);
  void SelectedObjectClear();
  bool IsSelected(const TRapportObject* object) const;
  int SelectedObjectCount() const { return static_cast<int>(selectie_.size()); }
  TRapportObject* SelectedObjects(int i) const { return selectie_.at(static_cast<size_t>(i)); }
  void HerstelHandles() { ui_->HerstelHandles(); }

  // --- Page, margins, canvas --------------------------------------------------------------
  const TPaginaMaten& PaginaMaten() const { return maten_; }
  void ZetPaginaMaten(const TPaginaMaten& maten) { maten_ = maten; }
  TMarges& Marges() { return marges_; }
  const TMarges& Marges() const { return marges_; }
  // Top and left as given; right and bottom as distances from the printable page's edges.
  void ZetMarges(int boven, int links, int rechtsAfstand, int onderAfstand);
  // The margins enclose the whole printable page.
  void HerstelMarges() { ZetMarges(0, 0, 0, 0); }
  // The designer's snap grid steps.
  static constexpr int kGridX = 8;
  static constexpr int kGridY = 16;
  int GridBreedte() const { return marges_.rechts - marges_.links; }
  // The scroll ranges: the paper rounded down to a multiple of 16.
  int HorzScrollRange() const { return maten_.papier_breedte / 16 * 16; }
  int VertScrollRange() const { return maten_.papier_hoogte / 16 * 16; }
  // The designer's scroll position (0 in a viewer).
  int ScrollX() const { return scroll_x_; }
  int ScrollY() const { return scroll_y_; }
  // Scrolls as a scroll box does: the objects on the surface move with the view.
  void ScrollNaar(int x, int y);
  // The page whose objects the surface shows (null: none); a new layout set sets it.
  void ZetGetoond(const void* pagina) { getoond_ = pagina; }

  // The canvas objects print on (page store, printer, PDF); null outside printing. Not owned.
  Canvas* OutputCanvas() const { return output_canvas_; }
  void SetOutputCanvas(Canvas* canvas) { output_canvas_ = canvas; }
  // The canvas texts are measured on (the report window's); by default fixed metrics.
  Canvas& MeetCanvas() { return *meet_canvas_; }
  void SetMeetCanvas(Canvas* canvas);

  // The frame-line set (bits of the "Kaders" settings).
  uint8_t Kaders() const { return kaders_; }
  void ZetKaders(uint8_t kaders) { kaders_ = kaders; }
  // Reads the set from the program's settings file (when the surface is made) and writes it back
  // (when the frame-line dialog is confirmed).
  void LeesKaders();
  void SchrijfKaders();
  // True once the lines have been chosen: the settings file had a "Kaders" section when it was
  // read, or the set has been written since. Tables then draw the set, else their own default.
  bool KadersGekozen() const { return kaders_gekozen_; }

  // --- Output: preview pages, printing, PDF, text export ----------------------------------
  // The preview page store and the loading window; not owned, null: none.
  void SetPaginaOpslag(TPaginaOpslag* opslag) { pagina_opslag_ = opslag; }
  void SetVoortgang(TVoortgang* voortgang) { voortgang_ = voortgang; }
  // The top at which each shown object prints, in the order of Objecten(). An object that lies
  // below another in the design (wholly below its design bottom, across the same width) stays
  // below it when values broke into lines and the one above grew: as long as the growth fits in
  // the room between them nothing moves; past that, the object moves down under it, with the
  // room the design left between them up to a blank line; never under the footer or past the
  // bottom margin (a page too full keeps the object there as far down as it fits, at least at
  // its design place). Every-page objects keep their place.
  std::vector<int> DrukTops() const;
  // Layout pages (0 without a layout set).
  int AantalLayoutPaginas() const;
  // Prints every layout page into the page store, whose document the caller has begun.
  void MaakVoorbeeld();
  // Shows page i (0-based) and prints it on the printer while it prints, else on the page store.
  bool TekenPagina(int i);
  // Shows page i (0-based) and, while a printer or PDF writer prints, prints it there.
  void DrukPagina(int i);
  // Prints pages van..tot (1-based) `kopieen` times, copy after copy. On an error the document is
  // broken off and the loading window closed before the error passes on.
  void Afdrukken(TAfdrukApparaat& printer, int van, int tot, int kopieen);
  // Prints exactly the pages listed (1-based, in the list's order; pages outside the layout set
  // are left out) `kopieen` times, copy after copy; errors as Afdrukken.
  void AfdrukkenPaginas(TAfdrukApparaat& printer, const std::vector<int>& paginas, int kopieen);
  // Writes pages van..tot to the PDF writer, whose file the caller has named. An error is shown
  // through the message service, the writer broken off (no file is left) and false returned.
  bool ExportPDF(TAfdrukApparaat& schrijver, int van, int tot, int kopieen);
  // True while the report printer prints.
  bool IsPrinting() const;
  // Design pixels to printer pixels for objects. Printing scales in the canvas, so objects keep
  // design pixels: both are the identity.
  static int SchaalX(int x) { return x; }
  static int SchaalY(int y) { return y; }
  // The cells of every page, TAB-separated, a form-feed line between pages, into the file
  // (Windows-1252, CR LF, saved whole). rtl::EFileError when it cannot be written.
  void ExporteerTekst(const std::string& bestand);
  // Adds the cells of page i (0-based) after the lines already there.
  void ExporteerPagina(int i, std::vector<std::string>& regels);

  // Keys the readers met, in capitals, for the variable overview; freeing the set empties it.
  void VoegNaamToe(const std::string& sleutel);
  // Whether the set uses the name: a key equal to it (without regard to case), or one with a
  // level that is the name followed by "." (a key a level below it). No name: false.
  bool BevatNaam(const std::string& naam) const;
  const std::vector<std::string>& OverzichtNamen() const { return overzicht_namen_; }
  void LeegOverzicht() { overzicht_namen_.clear(); }

 private:
  // Puts the saved flag back as it was when the scope ends: showing, previewing and printing
  // pages make and lay out objects, which changes nothing in the set.
  class BehoudOpgeslagen {
   public:
    explicit BehoudOpgeslagen(TRapport& r) : r_(r), opgeslagen_(r.opgeslagen_) {}
    ~BehoudOpgeslagen() { r_.SetOpgeslagen(opgeslagen_); }
    BehoudOpgeslagen(const BehoudOpgeslagen&) = delete;
    BehoudOpgeslagen& operator=(const BehoudOpgeslagen&) = delete;

   private:
    TRapport& r_;
    bool opgeslagen_;
  };

  void LeesPaginaStream(const std::string& stream);
  void LaadEntry(int i);
  // Tells the loading window; the percentage is kept for calls that change only the texts.
  void Voortgang(const std::string& caption, const std::string& onderdeel, const std::string& naam,
                 int procent);
  // Caption "Laden", then the window closes.
  void SluitVoortgang();
  // Every report object of the surface prints at its place on the output canvas.
  void DrukObjecten();
  // Pages van..tot, copy after copy, on the device whose document has begun.
  // Prints the pages (1-based) copy after copy; the progress after the k-th page of a copy is
  // k out of `geheel`.
  void DrukReeks(TAfdrukApparaat& apparaat, const std::vector<int>& paginas, int kopieen,
                 int geheel);
  void DrukAf(TAfdrukApparaat& printer, const std::vector<int>& paginas, int kopieen, int geheel);
  // Ends a print or PDF run: no device, no output canvas, the loading window closed.
  void EindeAfdruk();
  void LeesElkePaginaStream(const std::string& stream, const std::string& versie);

  std::unique_ptr<TOpslagList> opslag_;
  std::unique_ptr<TLayoutSet> layout_set_;
  std::vector<std::string> entries_;
  TLaadFout laad_fout_;
  std::vector<std::string> onvolledig_;
  std::vector<std::string> onvolledig_onderwerpen_;
  std::string versie_tekens_;
  int layout_versie_ = 0;
  std::string bestandsnaam_;
  bool opgeslagen_ = true;
  std::vector<std::unique_ptr<TRapportObject>> objecten_;
  const void* getoond_ = nullptr;  // the THuidigeStreams the objects came from
  std::vector<TRapportObject*> selectie_;
  TPaginaMaten maten_;
  TMarges marges_;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  Canvas* output_canvas_ = nullptr;
  std::unique_ptr<Canvas> eigen_meet_canvas_;
  Canvas* meet_canvas_ = nullptr;
  uint8_t kaders_ = 0;
  bool kaders_gekozen_ = false;
  TPaginaOpslag* pagina_opslag_ = nullptr;
  TVoortgang* voortgang_ = nullptr;
  int voortgang_pct_ = 0;
  TAfdrukApparaat* printer_ = nullptr;  // while Afdrukken prints
  TAfdrukApparaat* pdf_ = nullptr;      // while ExportPDF writes
  std::vector<std::string> overzicht_namen_;
  TRapportUI headless_ui_;
  TRapportUI* ui_ = &headless_ui_;
};

}  // namespace report
