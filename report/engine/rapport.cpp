/*
 * Turns layout files into pages and the current page's streams into live objects, and back.
 * LaadLayoutSet adds a file's pages to the set, ToonPagina rebuilds the surface from the current
 * page, and BewaarPagina writes the surface into that page's streams. The pointer getoond_ ties
 * the two together: objects are stored only while it equals the set's current page. The selection
 * holds bare pointers into the object list, so objects leave it before they are freed. Faults that
 * cost the report some content are collected once per subject instead of stopping the run.
 */
#include "report/engine/rapport.h"

#include <algorithm>
#include <cmath>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "report/engine/layoutset.h"
#include "report/engine/objecten.h"

namespace report {

// ---------------------------------------------------------------------------------------------
// TRapportUI: a run without windows shows no dialog.

bool TRapportUI::EigenschappenDialoog(TLayoutSet&) { return false; }
bool TRapportUI::PaginasDialoog(std::vector<TPaginaRegel>&, int&, int, bool&) { return false; }
bool TRapportUI::SysteemDataDialoog(TSysteemData&) { return false; }
bool TRapportUI::TekstDialoog(TTekst&) { return false; }
bool TRapportUI::ContainerLijnenDialoog(std::array<int, 4>&) { return false; }
bool TRapportUI::LosTabelDialoog(TLosVarTabel&) { return false; }
bool TRapportUI::TabelKolomDialoog(TTabelKolomTabel&) { return false; }
bool TRapportUI::DataTabelDialoog(TMaxTabel&) { return false; }
std::optional<std::string> TRapportUI::KiesBestand(const std::string&) { return std::nullopt; }

// ---------------------------------------------------------------------------------------------
// TRapport

namespace {

// The version characters as a number times 100; EReadError when they are no number.
int VersieNummer(const std::string& tekens) {
  double v;
  if (!rtl::TryStrToFloat(tekens, v)) {
    throw rtl::EReadError("versie \"" + tekens + "\" is geen getal");
  }
  // Rounded, because a product such as 2.16 * 100 need not be exact in binary and a bare cast
  // would cut a value just under 216 to 215.
  return static_cast<int>(std::lround(v * 100));
}

}  // namespace

// meet_canvas_ takes its pointer from eigen_meet_canvas_, so the class must go on declaring the
// owner first. HerstelMarges likewise needs maten_: the default page gives right 770 and bottom
// 1087.
TRapport::TRapport()
    : opslag_(std::make_unique<TOpslagList>()),
      eigen_meet_canvas_(std::make_unique<RecordingCanvas>()),
      meet_canvas_(eigen_meet_canvas_.get()) {
  versie_tekens_ = TLayoutSet::VersieTekens();
  HerstelMarges();
  LeesKaders();
}

// Objects are freed while the selection and the headless answers still exist; plain member
// destruction would remove those two before the objects.
TRapport::~TRapport() {
  LeegPagina();
  layout_set_.reset();
}

const std::string& TRapport::Versie() {
  static const std::string versie = "RAVLON 2.16 - 13 maart 2009";
  return versie;
}

void TRapport::SetUI(TRapportUI* ui) { ui_ = ui ? ui : &headless_ui_; }

void TRapport::SetMeetCanvas(Canvas* canvas) {
  meet_canvas_ = canvas ? canvas : eigen_meet_canvas_.get();
}

void TRapport::ZetLayoutSet(std::unique_ptr<TLayoutSet> set) {
  if (layout_set_) VrijLayoutSet();
  layout_set_ = std::move(set);
}

// Emptying the surface also clears getoond_, which would otherwise keep the address of a page in
// the freed set.
void TRapport::VrijLayoutSet() {
  LeegPagina();
  layout_set_.reset();
}

void TRapport::SetOpgeslagen(bool opgeslagen) {
  // The window is told of real changes only, so callers may set the same value repeatedly.
  if (opgeslagen == opgeslagen_) return;
  opgeslagen_ = opgeslagen;
  ui_->OpgeslagenGewijzigd(opgeslagen);
}

int TRapport::AantalPlannen() const { return layout_set_ ? layout_set_->plannen : 0; }

int TRapport::PlannenOpPagina() const {
  const THuidigeStreams* p = layout_set_ ? layout_set_->Huidig() : nullptr;
  return p ? p->plannen : 1;
}

// Stored as positions: 20 from the right edge of a 770 wide page becomes 750. A later
// ZetPaginaMaten does not recompute them.
void TRapport::ZetMarges(int boven, int links, int rechtsAfstand, int onderAfstand) {
  marges_.boven = boven;
  marges_.links = links;
  marges_.rechts = maten_.breedte - rechtsAfstand;
  marges_.onder = maten_.hoogte - onderAfstand;
}

void TRapport::ScrollNaar(int x, int y) {
  // As a scroll box does: the objects on the surface move with the view.
  for (auto& o : objecten_) {
    // Scrolling from 0 to 40 moves an object at 100 to 60, and scrolling back restores 100. While
    // scrolled, Left and Top are view positions, not design positions.
    o->SetLeft(o->Left() + scroll_x_ - x);
    o->SetTop(o->Top() + scroll_y_ - y);
  }
  scroll_x_ = x;
  scroll_y_ = y;
}

void TRapport::VoegNaamToe(const std::string& sleutel) {
  overzicht_namen_.push_back(rtl::casefold::UpperCase(sleutel));
}

bool TRapport::BevatNaam(const std::string& naam) const {
  if (naam.empty()) return false;
  const std::string gezocht = rtl::casefold::UpperCase(naam);
  const std::string niveau = gezocht + ".";
  // The name followed by "." counts where a key level starts: "VAST" is no level of
  // "TABVAST.AANTAL".
  auto onder = [&](const std::string& n) {
    // Goes on after a rejected hit, since a later one may start a level: for "VAST",
    // "TABVAST.VAST.X" fails at index 3 and matches at index 8, after the dot.
    for (size_t i = n.find(niveau); i != std::string::npos; i = n.find(niveau, i + 1))
      if (i == 0 || n[i - 1] == '.') return true;
    return false;
  };
  return std::any_of(overzicht_namen_.begin(), overzicht_namen_.end(),
                     [&](const std::string& n) { return n == gezocht || onder(n); });
}

// --- Objects ---------------------------------------------------------------------------------

TRapportObject* TRapport::VoegObjectToe(std::unique_ptr<TRapportObject> object) {
  objecten_.push_back(std::move(object));
  // The pointer stays valid when the vector grows, because only the unique_ptr moves; the
  // selection relies on this.
  return objecten_.back().get();
}

// An object that is not on the surface is only taken out of the selection, not freed.
void TRapport::VrijObject(TRapportObject* object) {
  SelectedObjectRemove(object);
  for (auto it = objecten_.begin(); it != objecten_.end(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<TRapportObject> weg = std::move(*it);
      objecten_.erase(it);
      return;  // freed here, once it is out of the list
    }
  }
}

void TRapport::VrijKantlijnen() {
  // Runs from the back because VrijObject erases from the same list: going forward, freeing index
  // 2 would move index 3 into its place and skip it.
  for (size_t i = objecten_.size(); i-- > 0;) {
    if (dynamic_cast<TKantlijnObject*>(objecten_[i].get())) VrijObject(objecten_[i].get());
  }
}

void TRapport::VrijContainers(int soort) {
  for (size_t i = objecten_.size(); i-- > 0;) {
    auto* c = dynamic_cast<TContainerObject*>(objecten_[i].get());
    if (c && c->Soort() == soort) VrijObject(c);
  }
}

void TRapport::SelectedObjectAdd(TRapportObject* object) {
  // Null and duplicates are ignored; the selection keeps the order in which objects were added.
  if (object && !IsSelected(object)) selectie_.push_back(object);
}

void TRapport::SelectedObjectRemove(TRapportObject* object) {
  selectie_.erase(std::remove(selectie_.begin(), selectie_.end(), object), selectie_.end());
}

void TRapport::SelectedObjectClear() { selectie_.clear(); }

bool TRapport::IsSelected(const TRapportObject* object) const {
  return std::find(selectie_.begin(), selectie_.end(), object) != selectie_.end();
}

// --- Layout set ------------------------------------------------------------------------------

bool IsBeschadigdeNaam(const std::string& naam) {
  for (const char c : naam) {
    // Without the cast, bytes from 0x80 up are negative where char is signed, and accented letters
    // would count as control characters.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

std::string LeesbareNaam(const std::string& naam) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uit;
  for (const char c : naam) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      // Byte 0x1F becomes the four characters \x1F. A backslash already in the name is left alone,
      // so the result is for reading, not for converting back.
      uit += "\\x";
      uit += kHex[b >> 4];
      uit += kHex[b & 0xF];
    } else {
      uit += c;
    }
  }
  return uit;
}

void MeldBeschadigd(TRapport& rapport, const std::string& sleutel) {
  if (!IsBeschadigdeNaam(sleutel)) return;
  // The \x01 in front keeps this subject apart from a picture file of the same name and from the
  // \x02 subjects below.
  rapport.MeldOnvolledig("\x01" + sleutel,
                         "object met beschadigde naam " + LeesbareNaam(sleutel) + " is weggelaten");
}

void MeldNietInDsd(TRapport& rapport, const std::string& soort, const std::string& sleutel) {
  if (IsBeschadigdeNaam(sleutel)) {
    MeldBeschadigd(rapport, sleutel);
    return;
  }
  const std::string bestand = rapport.HuidigLayoutBestand();
  // The file is part of the subject, so a key missing from two layout files is reported for each.
  // The tab marks where the file ends and the key begins.
  rapport.MeldOnvolledig("\x02" + bestand + '\t' + sleutel,
                         (bestand.empty() ? "" : bestand + ": ") + soort + " " +
                             LeesbareNaam(sleutel) + " staat niet in het data definitie bestand");
}

std::string TRapport::HuidigLayoutBestand() const {
  const THuidigeStreams* pagina = layout_set_ ? layout_set_->Huidig() : nullptr;
  // The entry lines can be changed through LayoutEntries(), so a page's entry number is checked
  // before it is used as an index.
  if (!pagina || pagina->entry < 0 || pagina->entry >= static_cast<int>(entries_.size())) return {};
  return TabVeld(entries_[static_cast<size_t>(pagina->entry)], 1);
}

bool TRapport::MeldAfbeeldingFout(const std::string& bestand, const std::string& reden) {
  // The bare file name is the subject, which is what AfbeeldingGeweigerd searches for.
  return MeldOnvolledig(bestand, "afbeelding " + bestand + " kan niet gelezen worden: " + reden);
}

// For a subject met again the first message stands and the new one is dropped. Both lists grow
// together, so equal indexes belong together.
bool TRapport::MeldOnvolledig(const std::string& onderwerp, const std::string& fout) {
  if (std::find(onvolledig_onderwerpen_.begin(), onvolledig_onderwerpen_.end(), onderwerp) !=
      onvolledig_onderwerpen_.end())
    return false;
  onvolledig_onderwerpen_.push_back(onderwerp);
  onvolledig_.push_back(fout);
  return true;
}

bool TRapport::AfbeeldingGeweigerd(const std::string& bestand) const {
  // Damaged object names have subjects of their own, which start with a control character.
  return std::find(onvolledig_onderwerpen_.begin(), onvolledig_onderwerpen_.end(), bestand) !=
         onvolledig_onderwerpen_.end();
}

void TRapport::LaadLayoutSet(int i) {
  // Only entry 0 clears the fault: when entry 2 fails and entry 3 then loads, LaadFout still names
  // entry 2.
  if (i == 0) laad_fout_ = {};
  try {
    LaadEntry(i);
  } catch (const std::exception& e) {
    // The automatic run names the file that left its pages out of the report.
    laad_fout_ = {i, e.what()};
    // Passes on the original exception with its own type.
    throw;
  }
}

void TRapport::LaadEntry(int i) {
  if (i < 0 || i >= static_cast<int>(entries_.size())) {
    throw rtl::Exception("TRapport.LaadLayoutSet: er is geen layoutset-regel " + std::to_string(i));
  }
  const std::string& regel = entries_[static_cast<size_t>(i)];
  const std::string bestand = TabVeld(regel, 1);
  const std::string planTekst = TabVeld(regel, 3);
  int eerstePlan = 0;
  if (!rtl::TryStrToInt(planTekst, eerstePlan)) {
    throw rtl::Exception("TRapport.LaadLayoutSet: eerste plan \"" + planTekst + "\" is geen getal");
  }
  if (i == 0) {
    // The old set goes before the new file is read, so a failed load of entry 0 leaves no layout
    // set at all.
    VrijLayoutSet();
    if (eerstePlan != 0) {
      throw rtl::Exception("TRapport.LaadLayoutSet: de eerste layoutset moet bij plan 0 beginnen");
    }
  } else if (!layout_set_) {
    throw rtl::Exception("TRapport.LaadLayoutSet: er is geen layoutset om aan toe te voegen");
  }
  const std::string bytes = rtl::ReadFileBytes(bestand);
  if (i == 0) {
    // Built aside and taken over only after Laad returns; an exception discards the half-read set.
    auto set = std::make_unique<TLayoutSet>(*this, 1, true);
    set->Laad(bytes, 0, 0);
    layout_set_ = std::move(set);
  } else {
    layout_set_->Laad(bytes, i, eerstePlan);
  }
  if (ui_->Zichtbaar()) ToonPagina();
  SetOpgeslagen(true);
}

void TRapport::BewaarLayoutSet(const std::string& bestand) {
  if (!layout_set_) throw rtl::Exception("TRapport.BewaarLayoutSet: er is geen layoutset");
  // NaarPagina stores the shown page before it moves, which brings its edits into the set. It can
  // also mark the set modified; the flag is put right only after the file has been written.
  NaarPagina(1);
  BewaarPagina();
  // The bytes are made before any file is touched, so an error here leaves both the old file and
  // its backup alone.
  const std::string bytes = layout_set_->Bewaar();
  if (rtl::FileExists(bestand)) {
    // The backup is a convenience: when it cannot be made the save goes on.
    try {
      rtl::SaveFileAtomic(rtl::ChangeFileExt(bestand, ".ly~"), rtl::ReadFileBytes(bestand));
    } catch (const rtl::Exception&) {
    }
  }
  rtl::SaveFileAtomic(bestand, bytes);
  // Name and flag change only after a successful write; SaveFileAtomic throwing skips both.
  bestandsnaam_ = bestand;
  SetOpgeslagen(true);
}

void TRapport::BewaarPagina() {
  // Only the objects of the current page may go into its streams; a surface that shows
  // nothing (a viewer that never showed the page) must not empty them.
  if (!layout_set_ || !getoond_ || getoond_ != layout_set_->Huidig()) return;
  // Takes the scroll offset out of Left and Top, so the objects are stored at their design places.
  // The view stays at the top afterwards.
  ScrollNaar(0, 0);
  layout_set_->BewaarElkePagina();
  layout_set_->BewaarPaginaObjecten();
}

void TRapport::LeegPagina() {
  SelectedObjectClear();
  while (!objecten_.empty()) {
    // Each object leaves the list before it is destroyed at the end of the pass, so the list never
    // holds one that is being freed.
    std::unique_ptr<TRapportObject> weg = std::move(objecten_.back());
    objecten_.pop_back();
  }
  getoond_ = nullptr;
}

void TRapport::ToonPagina() {
  LeegPagina();
  if (!layout_set_ || !layout_set_->Huidig()) return;
  THuidigeStreams* pagina = layout_set_->Huidig();
  // Objects read from the page report themselves changed as they are made; reading a page
  // changes nothing in the set.
  const BehoudOpgeslagen behoud(*this);
  // The objects show the plans of this page.
  opslag_->ZetEerstePlan(std::max(pagina->eerste_plan, 0));
  // The last plan is never below the first: a page with first 2 and last -1 shows plans 2 to 2.
  // The first must therefore be set before this line.
  opslag_->ZetLaatstePlan(std::max(pagina->laatste_plan, opslag_->EerstePlan()));
  try {
    // An empty own stream is skipped, as it lacks even the version characters. The every-page
    // reader is called regardless, because it also resets the set's switches.
    if (!pagina->eigen.empty()) LeesPaginaStream(pagina->eigen);
    LeesElkePaginaStream(pagina->elke ? pagina->elke->bytes : std::string(),
                         pagina->elke ? pagina->elke->versie : TLayoutSet::VersieTekens());
  } catch (const rtl::Exception& e) {
    // Drops the objects read before the fault and leaves getoond_ null, so BewaarPagina cannot
    // overwrite the page's streams with a partial page.
    LeegPagina();
    const int i = layout_set_->HuidigePagina();
    // The file the page came from, when the run's entries name it.
    std::string bestand;
    if (pagina->entry >= 0 && pagina->entry < static_cast<int>(entries_.size()))
      bestand = " " + TabVeld(entries_[static_cast<size_t>(pagina->entry)], 1);
    throw rtl::Exception("Ongeldig LYS-bestand" + bestand + ": pagina \"" +
                         layout_set_->PaginaNaam(i) + "\": " + e.Message());
  }
  // Reading left the page's own version here; the current one is put back.
  versie_tekens_ = TLayoutSet::VersieTekens();
  ScrollNaar(0, 0);
  // Set last, so only a page that was read whole counts as shown.
  getoond_ = pagina;
}

void TRapport::LeesPaginaStream(const std::string& stream) {
  rtl::TReader reader(stream);
  versie_tekens_ = reader.Read(4);
  // "2.16" becomes 216. It must be known before the first record, since the object readers choose
  // their fields by it.
  layout_versie_ = VersieNummer(versie_tekens_);
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    const size_t at = reader.Position();
    // Only the low seven bits name the type: 0x83 is read as 3. Code 6 is refused although it lies
    // within the range.
    const int code = reader.ReadInteger() & 0x7F;
    if (code < roSysData || code > roTabelKolomTabel || code == 6) {
      throw rtl::EReadError("Onbekend objecttype " + std::to_string(code) + " op positie " +
                            std::to_string(at));
    }
    // A record may yield no object; nothing is added then and reading goes on with the next.
    if (auto object = LeesObjectRecord(code, this, reader)) VoegObjectToe(std::move(object));
  }
  reader.ReadListEnd();
}

void TRapport::LeesElkePaginaStream(const std::string& stream, const std::string& versie) {
  // Reset before the empty check, so a page without an every-page stream does not keep the
  // switches of the previous page.
  layout_set_->kantlijnen = false;
  layout_set_->koptekst = false;
  layout_set_->voettekst = false;
  if (stream.empty()) return;
  // Unlike a page's own stream, this one does not start with version characters; the caller
  // supplies them.
  layout_versie_ = VersieNummer(versie);
  rtl::TReader reader(stream);
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    const size_t at = reader.Position();
    const int code = reader.ReadInteger() & 0xFF;
    if (code == roKantlijn) {
      VoegObjectToe(TKantlijnObject::LeesUitStream(this, reader));
    } else if (code == roContainer) {
      auto container = LeesObject<TContainerObject>(this, reader);
      // Kind 0 is the header and kind 1 the footer. The kind is read before the container is moved
      // away.
      if (container->Soort() == 0) layout_set_->koptekst = true;
      if (container->Soort() == 1) layout_set_->voettekst = true;
      VoegObjectToe(std::move(container));
    } else {
      throw rtl::EReadError("Onbekend objecttype " + std::to_string(code) +
                            " in de elke-pagina-stroom op positie " + std::to_string(at));
    }
  }
  reader.ReadListEnd();
}

void TRapport::GaNaarPagina(int i) {
  if (!layout_set_) return;
  // Nothing is stored first, unlike in NaarPagina: call BewaarPagina beforehand if changes to the
  // shown objects must be kept.
  layout_set_->ZetHuidigePagina(i);
  ToonPagina();
}

bool TRapport::NaarPagina(int code) {
  if (!layout_set_) return false;
  // Must come before Navigeer: once the current page has changed, getoond_ no longer matches and
  // BewaarPagina would store nothing.
  BewaarPagina();
  const bool verder = code == 5 ? true : layout_set_->Navigeer(code);
  if (verder) {
    // The pages dialog says itself whether it changed the page list; opened and closed without
    // a change, it leaves the set as it was.
    if (code != 0 || layout_set_->gewijzigd) SetOpgeslagen(false);
    // ToonPagina restores the saved flag it finds on entry, so the value set just above survives
    // the rebuilding of the objects.
    ToonPagina();
  } else if (layout_set_->gewijzigd) {
    // No page to go to, yet the page list may have been changed in the dialog; the set then counts
    // as modified while the surface stays as it is.
    SetOpgeslagen(false);
  }
  return verder;
}

}  // namespace report
