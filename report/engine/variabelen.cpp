/*
 * Turns elements of the report's store into report lines and reads and writes those lines as
 * records. Once KoppelElement has bound an object to its element, ShowValues turns the element
 * into captions and Changed places the labels and derives the line's height from the wrapped
 * values. An unbound object has only its layout and settings, so a record is read in a fixed
 * order: settings, then binding, then the saved decimals over the element's own. A table cell
 * takes the same path with an element it builds from the rows of its column.
 */
#include "report/engine/variabelen.h"

#include <algorithm>
#include <cstdlib>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "report/engine/ext_func.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"

namespace report {

// ---------------------------------------------------------------------------------------------
// TVarVelden

TVarVelden::TVarVelden(TVarObject* object, int n) : object_(object) {
  for (int i = 0; i < n; ++i) VoegToe();
}

// The object takes ownership of the label; velden_ keeps a bare pointer for as long as the object
// holds it. A label added later starts right-aligned in window colour, whatever the others have.
void TVarVelden::VoegToe() {
  auto* veld = object_->Neem(std::make_unique<TRapportLabel>(object_));
  veld->SetAlignment(taRightJustify);
  veld->SetColor(clWindow);
  // A value too wide for its plan's column breaks into lines within it, at the page's font, so
  // that every value of a row has one size and stands under its own plan.
  veld->SetAfbreken(true);
  velden_.push_back(veld);
}

TAlignment TVarVelden::GetAlignment() const {
  return velden_.empty() ? taRightJustify : velden_.front()->Alignment();
}

void TVarVelden::SetAlignment(TAlignment a) {
  for (TRapportLabel* v : velden_) v->SetAlignment(a);
}

int TVarVelden::Breedte() const { return velden_.empty() ? 0 : velden_.front()->Width(); }

void TVarVelden::SetBreedte(int w) {
  for (TRapportLabel* v : velden_) v->SetWidth(w);
}

// Grey is not stored as a flag but read back from the first label's colour, so SetGrijs has to
// keep using clBtnFace for it.
bool TVarVelden::GetGrijs() const {
  return !velden_.empty() && velden_.front()->Color() == clBtnFace;
}

void TVarVelden::SetGrijs(bool grijs) {
  for (TRapportLabel* v : velden_) v->SetColor(grijs ? clBtnFace : clWindow);
}

void TVarVelden::SetAantal(int n) {
  while (Aantal() < n) VoegToe();
  // The object frees the label while velden_.back() still points to it; only then is the pointer
  // dropped. The test on zero ends the loop at an empty row when n is negative.
  while (Aantal() > n && Aantal() > 0) {
    object_->Vrij(velden_.back());
    velden_.pop_back();
  }
}

// ---------------------------------------------------------------------------------------------
// TVarInstellingen

void TVarInstellingen::Lees(rtl::TReader& reader) {
  naam_left = LeesMaat(reader, "naamleft");
  naam_width = LeesMaat(reader, "naambreedte");
  eenheid_left = LeesMaat(reader, "eenheidleft");
  eenheid_width = LeesMaat(reader, "eenheidbreedte");
  eenheid_uitlijning = reader.ReadInteger();
  waarde_uitlijning = reader.ReadInteger();
  inspringen = reader.ReadInteger();
  haakjes = reader.ReadBoolean();
  eenheid_voor = reader.ReadBoolean();
  grijs = reader.ReadBoolean();
  decimalen = reader.ReadInteger();
  eenheid = reader.ReadString();
  ouder_naam = reader.ReadBoolean();
}

void TVarInstellingen::Schrijf(rtl::TWriter& writer) const {
  writer.WriteInteger(naam_left);
  writer.WriteInteger(naam_width);
  writer.WriteInteger(eenheid_left);
  writer.WriteInteger(eenheid_width);
  writer.WriteInteger(eenheid_uitlijning);
  writer.WriteInteger(waarde_uitlijning);
  writer.WriteInteger(inspringen);
  writer.WriteBoolean(haakjes);
  writer.WriteBoolean(eenheid_voor);
  writer.WriteBoolean(grijs);
  writer.WriteInteger(decimalen);
  writer.WriteString(eenheid);
  writer.WriteBoolean(ouder_naam);
}

namespace {

// Codes other than 1 and 2 give left alignment instead of an error.
TAlignment Uitlijning(int code) {
  return code == 1 ? taRightJustify : code == 2 ? taCenter : taLeftJustify;
}

}  // namespace

// The match is case-sensitive and may fall anywhere in the text: "mln eur" counts as a currency,
// "EUR" does not.
bool IsValutaEenheid(const std::string& eenheid) {
  return eenheid.find("gld") != std::string::npos || eenheid.find("eur") != std::string::npos;
}

// With "gld" in the design and "eur" shown, "gld" is saved. If the shown unit is "m3", or the
// design held no currency, the shown unit is saved.
std::string TeBewarenEenheid(const std::string& getoond, const std::string& ontwerp) {
  return !ontwerp.empty() && IsValutaEenheid(getoond) ? ontwerp : getoond;
}

// ---------------------------------------------------------------------------------------------
// TVarObject

TVarObject::TVarObject(TEigenaar eigenaar) : TRapportObject(eigenaar) {
  // Rows of a loose-variables table are selected and dropped on as the table.
  if (auto* tabel = dynamic_cast<TLosVarTabel*>(Owner())) SetSelectieDoel(tabel);
  // The name and unit labels must exist before Changed runs, since it works with their widths.
  naam_ = Neem(std::make_unique<TRapportLabel>(this));
  naam_->SetBounds(0, 0, 200, 16);
  eenheid_ = Neem(std::make_unique<TRapportLabel>(this));
  eenheid_->SetAlignment(taRightJustify);
  eenheid_->SetWidth(50);
  const TRapport* r = Rapport();
  // Without a report, or with no plans on the page, there is still one value label, which
  // GetAlignment and the other first-label readers rely on.
  velden_ = std::make_unique<TVarVelden>(this, std::max(r ? r->PlannenOpPagina() : 1, 1));
  SetHeight(16);
  SetWidth(r ? StandaardBreedte() : 700);
  Changed();
}

// Each level is three spaces, so level 2 gives six. A negative level gives no spaces but is kept
// as it is for saving. The caption changes only when ToonNaam or ShowValues next runs.
void TVarObject::SetInspringen(int n) {
  inspringen_ = n;
  inspring_tekst_ = std::string(static_cast<size_t>(std::max(n, 0)) * 3, ' ');
}

// The first element stays: later calls do nothing. A null element leaves the object unbound, with
// -1 decimals, and open to a later binding.
void TVarObject::KoppelElement(TOpslagElement* element) {
  if (element_) return;
  element_ = element;
  decimalen_ = element ? element->Decimalen() : -1;
  // The flag keeps its value; the call is made for the ShowValues in it, which fills the captions
  // from the new element.
  SetToonNullen(ToonNullen());
}

// Ignored while unbound and for an element without decimals (-1). Settings applied before binding
// therefore don't reach decimalen_, and the readers call this again afterwards.
void TVarObject::SetDecimalen(int n) {
  if (n == decimalen_ || n < 0 || !element_ || element_->Decimalen() == -1) return;
  decimalen_ = n;
  ShowValues();
}

void TVarObject::ToonEenheid() {
  eenheid_->SetCaption(haakjes_ && !eenheid_tekst_.empty() ? "(" + eenheid_tekst_ + ")"
                                                           : eenheid_tekst_);
}

void TVarObject::SetHaakjes(bool haakjes) {
  if (haakjes == haakjes_) return;
  haakjes_ = haakjes;
  ToonEenheid();
}

void TVarObject::SetEenheid(const std::string& eenheid) {
  if (eenheid == eenheid_tekst_) return;
  eenheid_tekst_ = eenheid;
  ToonEenheid();
}

void TVarObject::SetEenheidVoor(bool voor) {
  if (voor == eenheid_voor_) return;
  eenheid_voor_ = voor;
  Changed();
}

void TVarObject::SetToonNullen(bool toon) {
  SetToonNullenVlag(toon);
  ShowValues();
}

void TVarObject::ToonNaam() {
  if (!element_) return;
  // The prefix switch sits on the element, not on this object, so it is set just before the full
  // name is asked for.
  element_->ZetMetVoorvoegsel(ouder_naam_);
  naam_->SetCaption(ouder_naam_ ? HekjesNaarSpaties(element_->VolledigeNaam())
                                : HekjesNaarSpaties(inspring_tekst_ + element_->VolledigeNaam()));
}

void TVarObject::ShowValues() {
  if (!element_) {
    Changed();
    return;
  }
  TRapport& r = GetRapport();
  element_->ZetMetVoorvoegsel(ouder_naam_);
  SetInspringen(inspringen_);
  naam_->SetCaption(inspring_tekst_ + element_->VolledigeNaam());
  // Label i shows plan eerste + i: with first plan 2 and three labels, the line shows plans 2, 3
  // and 4.
  const int eerste = r.Opslag().EerstePlan();
  // The model's version is one text for the footer; a row of a loose-variables table stands in
  // the table's plan columns and shows each plan's own version there.
  if (rtl::casefold::Equal(r.Opslag().SleutelVan(element_), "VERSIE") &&
      !dynamic_cast<TLosVarTabel*>(Owner())) {
    velden_->SetAantal(1);
    velden_->Veld(0).SetCaption(element_->WaardeTekst(eerste, 0, decimalen_));
  } else {
    for (int i = 0; i < velden_->Aantal(); ++i) {
      std::string t = element_->WaardeTekst(eerste + i, 0, decimalen_);
      // The zero test looks at the text as formatted with decimalen_, not at the stored number. A
      // suppressed zero leaves its column empty but in place.
      if (!ToonNullen() && IsNulWaarde(t)) t.clear();
      velden_->Veld(i).SetCaption(t);
    }
  }
  // Once bound, the element's unit replaces the one the settings gave.
  SetEenheid(element_->Eenheid());
  // Comes after the captions, because the height depends on how many lines the new texts take.
  Changed();
}

void TVarObject::Changed() {
  if (velden_) {
    const int n = std::max(velden_->Aantal(), 1);
    // Name and unit come off first and the plans share the rest evenly. At width 700 with 200 and
    // 50 taken, four plans get 450 / 4 = 112 each; the 2 left over stay empty at the right. Taking
    // n as at least 1 prevents a division by zero.
    const int breedte = (Width() - naam_->Width() - eenheid_->Width()) / n;
    velden_->SetBreedte(breedte);
    int x = naam_->Left() + naam_->Width();
    // In that same example, a unit in front stands at 200 and the values at 250, 362, 474 and 586;
    // a unit behind moves the values to start at 200.
    if (eenheid_voor_) {
      eenheid_->SetLeft(x);
      x += eenheid_->Width();
    }
    for (int i = 0; i < velden_->Aantal(); ++i) {
      velden_->Veld(i).SetLeft(x);
      x += breedte;
    }
    if (!eenheid_voor_) eenheid_->SetLeft(x);
  }
  // The line is as high as the value that takes the most lines.
  int regels = 1;
  // Measuring needs the column widths set above, since they decide where a value breaks. Without a
  // report there is no canvas to measure on and the line stays one line high.
  if (TRapport* r = velden_ ? Rapport() : nullptr) {
    for (int i = 0; i < velden_->Aantal(); ++i)
      regels = std::max(regels, velden_->Veld(i).MeetRegels(r->MeetCanvas()));
  }
  const int hoogte = regels * TRapportLabel::kRegelHoogte;
  if (velden_) {
    naam_->SetHeight(hoogte);
    eenheid_->SetHeight(hoogte);
    for (int i = 0; i < velden_->Aantal(); ++i) velden_->Veld(i).SetHeight(hoogte);
  }
  SetHeight(hoogte);
  // A value of three lines gives a growth of two line heights; a line without wrapping gives 0.
  groei_ = hoogte - TRapportLabel::kRegelHoogte;
  TRapportObject::Changed();
}

TVarInstellingen TVarObject::Instellingen() const {
  TVarInstellingen i;
  i.naam_left = naam_->Left();
  i.naam_width = naam_->Width();
  i.eenheid_left = eenheid_->Left();
  i.eenheid_width = eenheid_->Width();
  i.eenheid_uitlijning = eenheid_->Alignment();
  i.waarde_uitlijning = velden_->GetAlignment();
  i.inspringen = inspringen_;
  i.haakjes = haakjes_;
  i.eenheid_voor = eenheid_voor_;
  i.grijs = velden_->GetGrijs();
  // Unbound, the decimals read stay what they were.
  i.decimalen = element_ ? decimalen_ : gelezen_decimalen_;
  // The label may show the currency of the open set, so the unit is not saved straight from the
  // caption text.
  i.eenheid = TeBewarenEenheid(eenheid_tekst_, ontwerp_valuta_);
  i.ouder_naam = ouder_naam_;
  return i;
}

void TVarObject::ZetInstellingen(const TVarInstellingen& i) {
  naam_->SetLeft(i.naam_left);
  naam_->SetWidth(i.naam_width);
  // This position holds until the next Changed, which places the unit again by eenheid_voor_ and
  // the widths.
  eenheid_->SetLeft(i.eenheid_left);
  eenheid_->SetWidth(i.eenheid_width);
  eenheid_->SetAlignment(Uitlijning(i.eenheid_uitlijning));
  velden_->SetAlignment(Uitlijning(i.waarde_uitlijning));
  SetInspringen(i.inspringen);
  SetHaakjes(i.haakjes);
  SetEenheidVoor(i.eenheid_voor);
  velden_->SetGrijs(i.grijs);
  SetDecimalen(i.decimalen);
  // A currency stored as unit comes from the data definition instead, in the set's currency.
  if (IsValutaEenheid(i.eenheid)) {
    ontwerp_valuta_ = i.eenheid;
  } else {
    // Forgets a currency from earlier settings; otherwise TeBewarenEenheid could save it in place
    // of a currency shown later.
    ontwerp_valuta_.clear();
    SetEenheid(i.eenheid);
  }
  // Takes effect in the caption when ToonNaam or ShowValues next runs.
  ouder_naam_ = i.ouder_naam;
}

void TVarObject::Assign(const TVarObject& bron) {
  naam_->SetLeft(bron.naam_->Left());
  naam_->SetWidth(bron.naam_->Width());
  eenheid_->SetLeft(bron.eenheid_->Left());
  eenheid_->SetWidth(bron.eenheid_->Width());
  eenheid_->SetAlignment(bron.eenheid_->Alignment());
  velden_->SetAlignment(bron.velden_->GetAlignment());
  velden_->SetGrijs(bron.velden_->GetGrijs());
  SetHaakjes(bron.haakjes_);
  SetEenheidVoor(bron.eenheid_voor_);
  ouder_naam_ = bron.ouder_naam_;
}

void TVarObject::LeesBasisEnInstellingen(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  TVarInstellingen i;
  i.Lees(reader);
  ZetInstellingen(i);
  // ZetInstellingen can't apply the decimals to an unbound object, so they are kept here until an
  // element is bound, and for saving if none ever is.
  gelezen_decimalen_ = i.decimalen;
}

void TVarObject::LeesRecord(rtl::TReader& reader) {
  LeesBasisEnInstellingen(reader);
  // A record without a key leaves the object unbound. Table cells are written that way and bind
  // themselves afterwards.
  if (!reader.ReadBoolean()) return;
  const std::string sleutel = reader.ReadString();
  TRapport& r = GetRapport();
  // A key that is found but doesn't belong to a single element also gives null, and is handled
  // like a missing one.
  auto* element = dynamic_cast<TOpslagElement*>(r.Opslag().Zoek(sleutel));
  if (!element) {
    rtl::Messages().MessageDlg(
        "Object " + LeesbareNaam(sleutel) + " komt niet meer voor In DSD-Bestand",
        rtl::mtInformation, rtl::mbOK);
    MeldNietInDsd(r, "variabele", sleutel);
    LaatVallen();
    return;
  }
  // Must precede SetDecimalen, which needs an element. With 2 decimals in the element and 0 in the
  // record, binding sets 2 and the next call makes it 0.
  KoppelElement(element);
  // Decimals chosen in the display settings survive saving.
  SetDecimalen(gelezen_decimalen_);
  r.VoegNaamToe(sleutel);
}

void TVarObject::SchrijfVarRecord(rtl::TWriter& writer, bool metSleutel) const {
  writer.WriteInteger(roVar);
  SchrijfBasisRecord(writer);
  Instellingen().Schrijf(writer);
  const std::string sleutel = metSleutel ? GetRapport().Opslag().SleutelVan(element_) : "";
  // The flag tells the reader whether a key follows; an empty key is written as false with nothing
  // after it.
  writer.WriteBoolean(!sleutel.empty());
  if (!sleutel.empty()) writer.WriteString(sleutel);
}

void TVarObject::WriteToStream(rtl::TWriter& writer) const { SchrijfVarRecord(writer, true); }

int TVarObject::ExportText(std::vector<std::string>& lines, int offset) {
  const int regel = TRapportObject::ExportText(lines, offset);
  // A name column narrower than 2 counts as hidden, yet still gives an empty cell so that the
  // values stay in their columns.
  std::string naam = naam_->Width() < 2 ? std::string() : naam_->Caption();
  // Marks the indent in the text: at level 1 "   Omzet" becomes " . Omzet".
  if (inspringen_ > 0 && naam.size() >= 2) naam[1] = '.';
  const int n = offset + regel;
  ExportCel(lines, n, naam);
  // The unit's cell goes on the same side of the values as on the page. With three plans a line
  // has five cells: name, unit and three values.
  if (eenheid_voor_) ExportCel(lines, n, eenheid_->Caption());
  for (int i = 0; i < velden_->Aantal(); ++i) ExportCel(lines, n, velden_->Veld(i).Caption());
  if (!eenheid_voor_) ExportCel(lines, n, eenheid_->Caption());
  return regel;
}

// ---------------------------------------------------------------------------------------------
// TTabVarObject

std::unique_ptr<TOpslagElement> MaakCelElement(const TOpslagList& opslag, TTabelOpslagList& tabel,
                                               TOpslagElement& kolom, int rij) {
  // A table keeps units either per column or per row item, and decimals likewise but
  // independently, so each is chosen on its own. The unit is cut to 20 characters.
  const std::string eenheid =
      (tabel.HeeftEenheden() ? kolom.Eenheid() : tabel.ItemEenheid(rij, false)).substr(0, 20);
  const int decimalen = tabel.HeeftDecimalen() ? DecimalenOfGeen(kolom.Decimalen())
                                               : DecimalenOfGeen(tabel.ItemDecimalen(rij));
  auto element = std::make_unique<TOpslagElement>(tabel.ItemNaam(rij), eenheid, "", kolom.Uniek());
  element->ZetDecimalen(decimalen);
  // Every plan from its own rows: a variable-items table holds one block of rows per plan.
  for (int p = 0; p < opslag.AantalPlannen(); ++p) {
    // The plan must be added before ZetWaarde can fill it.
    element->NieuwPlan();
    // With blocks of 12 rows, row 3 of plan 2 is read from 2 * 12 + 3 = 27; in other tables every
    // plan reads row 3.
    const int bron = tabel.VariabeleItems() ? p * tabel.BlokGrootte() + rij : rij;
    ZetWaarde(element.get(), p, 0, kolom.WaardeTekst(p, bron, decimalen));
  }
  return element;
}

TTabVarObject::TTabVarObject(TEigenaar eigenaar) : TVarObject(eigenaar) {}

// eigen_element_ is destroyed before the TVarObject part, which would otherwise be left with a
// dangling element_ during its own destruction.
TTabVarObject::~TTabVarObject() {
  // The labels refer to nothing of the element; it goes before the base's parts.
  element_ = nullptr;
}

void TTabVarObject::KoppelCel(const std::string& tabelSleutel, const std::string& kolomSleutel,
                              int rij) {
  // The row and keys are stored before any lookup, so a cell that can't be bound is still written
  // with the same reference.
  rij_ = rij;
  tabel_sleutel_ = tabelSleutel;
  kolom_sleutel_ = kolomSleutel;
  TOpslagList& opslag = GetRapport().Opslag();
  auto* tabel = dynamic_cast<TTabelOpslagList*>(opslag.Zoek(tabelSleutel));
  auto* kolom = dynamic_cast<TOpslagElement*>(opslag.Zoek(kolomSleutel));
  if (!tabel || !kolom) return;
  tabel_ = tabel;
  kolom_ = kolom;
  // Valid rows run from 0 to AantalRijen() - 1. Outside that range no element is made, and Kolom()
  // gives none although kolom_ is set.
  if (rij < 0 || rij > tabel->AantalRijen() - 1) {
    rtl::Messages().ShowMessage("Tabelvariabele bestaat niet meer");
    return;
  }
  eigen_element_ = MaakCelElement(opslag, *tabel, *kolom, rij);
  KoppelElement(eigen_element_.get());
  // The name shown with its parent is the column's name, a space and the row's name. Binding has
  // already filled the captions without this prefix, so ShowValues has to run again.
  eigen_element_->ZetVoorvoegsel(HekjesNaarSpaties(kolom->VolledigeNaam()) + " ");
  ShowValues();
}

void TTabVarObject::LeesRecord(rtl::TReader& reader) {
  // Taken before the read, so that the error reports where the inner record should start.
  const size_t at = reader.Position();
  if (reader.ReadInteger() != roVar) {
    throw rtl::EReadError("Tabelcel zonder variabelerecord op positie " + std::to_string(at));
  }
  TVarObject::LeesRecord(reader);
  if (Vervallen()) return;
  // Table, column and row follow the inner record in the order WriteToStream puts them.
  const std::string tabel = reader.ReadString();
  const std::string kolom = reader.ReadString();
  const int rij = reader.ReadInteger();
  KoppelCel(tabel, kolom, rij);
  // Binding took the decimals of the cell's element; this puts the saved choice back.
  SetDecimalen(gelezen_decimalen_);
  // SetDecimalen refreshes only when it changes something, and an unbound cell still needs laying
  // out with the settings just read.
  ShowValues();
}

void TTabVarObject::WriteToStream(rtl::TWriter& writer) const {
  // Two type codes follow each other: roTabVar for the cell, then the roVar that SchrijfVarRecord
  // writes and LeesRecord checks.
  writer.WriteInteger(roTabVar);
  // Written without a key because the cell's element is its own and not one of the store; the
  // table key, column key and row below identify it.
  SchrijfVarRecord(writer, false);
  writer.WriteString(tabel_sleutel_);
  writer.WriteString(kolom_sleutel_);
  writer.WriteInteger(rij_);
}

}  // namespace report
