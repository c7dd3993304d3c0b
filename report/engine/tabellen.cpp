/*
 * Lays out, prints, exports and streams tables that stack variable objects under a title. A change
 * runs through Changed, which fits the title to the table's width and calls Layout, and Layout
 * stacks the rows and sets the table's height. Both table kinds share rijen_, a list of bare
 * pointers: the loose-variables table hands its row objects to Neem, while the column table keeps
 * them in lijst_ and passes the visible ones on in VulRijen. KoppelKolom therefore has to run
 * before VulRijen. Reading and writing mirror each other field by field and must change together.
 */
#include "report/engine/tabellen.h"

#include <algorithm>

#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "report/engine/ext_func.h"
#include "report/engine/rapport.h"

namespace report {

namespace {

void TrekLijn(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// An empty string counts as blank too: the search finds no character other than a space.
bool IsLeeg(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TAlgTabel

TAlgTabel::TAlgTabel(TEigenaar eigenaar) : TRapportObject(eigenaar) {
  SetColor(Owner() ? Owner()->Color() : clWindow);
  titel_ = Neem(std::make_unique<TTekst>(this));
  titel_->SetBounds(0, 0, 0, 16);
  titel_->SetGrijs(true);
  SetWidth(Rapport() ? StandaardBreedte() : 700);
  titel_->SetWidth(Width());
}

void TAlgTabel::SetNaamBreedte(int w) {
  if (w == naam_breedte_) return;
  naam_breedte_ = w;
  Layout();
}

void TAlgTabel::Changed() {
  titel_->SetWidth(Width());
  Layout();
  TRapportObject::Changed();
}

uint8_t TAlgTabel::TabelKaders() const {
  const TRapport* r = Rapport();
  if (!r) return 0;
  if (r->KadersGekozen()) return r->Kaders();
  return r->PlannenOpPagina() < 2 ? ktBuiten : 0;
}

void TAlgTabel::LeesRecord(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  titel_->ReadFromStream(reader);
  titel_->SetHeight(LeesMaat(reader, "titelhoogte"));
  naam_breedte_ = LeesMaat(reader, "naamkolom");
  titel_->SetWidth(Width());
}

void TAlgTabel::WriteToStream(rtl::TWriter& writer) const {
  TRapportObject::WriteToStream(writer);
  titel_->WriteToStream(writer);
  writer.WriteInteger(titel_->Height());
  writer.WriteInteger(naam_breedte_);
}

// ---------------------------------------------------------------------------------------------
// TLosVarTabel

TLosVarTabel::TLosVarTabel(TEigenaar eigenaar) : TAlgTabel(eigenaar) {
  SetHeight(titel_->Height());
}

TVarObject* TLosVarTabel::VoegToe(std::unique_ptr<TVarObject> object, TPoint punt) {
  TVarObject* raw = Neem(std::move(object));
  VoegRijToe(raw, punt);
  return raw;
}

void TLosVarTabel::VoegRijToe(TVarObject* object, TPoint punt) {
  // Runs before the insertion, so the settings come from the old first row even when the new row
  // lands above it. The first row of an empty table keeps its own.
  if (!rijen_.empty()) object->Assign(*rijen_.front().second);
  // The comparison is strict: with rows at 16, 32 and 48, a drop at y = 32 goes in before the row
  // at 48.
  auto plek = std::find_if(rijen_.begin(), rijen_.end(),
                           [&](const auto& rij) { return rij.second->Top() > punt.y; });
  rijen_.insert(plek, {object->NaamLabel().Caption(), object});
  Changed();
}

void TLosVarTabel::LeesRecord(rtl::TReader& reader) {
  TAlgTabel::LeesRecord(reader);
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    // Taken before the type code is read, so the error below points at the start of the row's
    // record.
    const size_t at = reader.Position();
    // Just the low seven bits select the row type; 0x85 and 0x05 count as the same code.
    const int code = reader.ReadInteger() & 0x7F;
    std::unique_ptr<TVarObject> rij;
    if (code == roVar) {
      rij = LeesObject<TVarObject>(this, reader);
    } else if (code == roTabVar) {
      rij = LeesObject<TTabVarObject>(this, reader);
    } else {
      // An unknown record cannot be skipped here, so reading stops.
      throw rtl::EReadError("Onbekend objecttype " + std::to_string(code) +
                            " in een tabel met losse variabelen op positie " + std::to_string(at));
    }
    // Far below every row, so rows keep their stream order.
    if (rij) VoegToe(std::move(rij), {0, 6000});
  }
  reader.ReadListEnd();
}

void TLosVarTabel::WriteToStream(rtl::TWriter& writer) const {
  TAlgTabel::WriteToStream(writer);
  writer.WriteListBegin();
  for (const auto& rij : rijen_) rij.second->WriteToStream(writer);
  writer.WriteListEnd();
}

// Stacks the rows without gaps from the title's lower edge. Each row is shifted by the summed
// growth of the rows above it: growths of 0, 16 and 0 give shifts of 0, 0 and 16.
void TLosVarTabel::Layout() {
  int y = titel_->Height();
  int groei = 0;
  for (auto& [naam, rij] : rijen_) {
    rij->SetBounds(0, y, Width(), rij->Height());
    // In the table's width a row's values may take another number of lines.
    rij->Changed();
    rij->ZetVerschuiving(groei);
    groei += rij->Groei();
    // Read back from the row, because Changed may have altered the height passed to SetBounds.
    y = rij->Top() + rij->Height();
  }
  SetHeight(y);
  if (TRapport* r = Rapport()) r->HerstelHandles();
}

int TLosVarTabel::Groei() const {
  int groei = 0;
  for (const auto& rij : rijen_) groei += rij.second->Groei();
  return groei;
}

bool TLosVarTabel::Print(int x, int y) {
  TRapportPanel::Print(x, y);
  Canvas* c = OutputCanvas();
  if (!c) return false;
  const uint8_t kaders = TabelKaders();
  c->Pen().color = clBlack;
  const int th = titel_->Height();
  const int w = Width();
  const int h = Height();
  if (kaders & ktBuiten) {
    // The frame lies one pixel outside the table on the left and top: a table of 100 by 50 at (10,
    // 20) gets corners (9, 19) and (110, 70).
    c->Polyline({{x - 1, y - 1}, {x - 1, y + h}, {x + w, y + h}, {x + w, y - 1}, {x - 1, y - 1}});
  }
  if (kaders & ktOnderTitel) TrekLijn(*c, x, y + th, x + w - 1, y + th);
  if (kaders & ktTussenRij) {
    // Starts at the second row; the line above the first row belongs to ktOnderTitel.
    for (size_t i = 1; i < rijen_.size(); ++i) {
      const int top = y + rijen_[i].second->Top();
      TrekLijn(*c, x, top, x + w, top);
    }
  }
  if (!rijen_.empty()) {
    // The first row's field positions place the vertical lines for the whole table.
    TVarObject& eerste = *rijen_.front().second;
    if (kaders & ktTussenW) {
      // Starts at 1, so three fields give two lines; the line before field 0 has its own bit,
      // ktVooreersteW.
      for (int d = 1; d < eerste.Velden().Aantal(); ++d) {
        const int vx = x + eerste.Velden().Veld(d).Left();
        TrekLijn(*c, vx, y + th, vx, y + h);
      }
    }
    if (kaders & ktVooreersteW) {
      const int vx = x + eerste.Velden().Veld(0).Left();
      TrekLijn(*c, vx, y + th, vx, y + h);
    }
    if (kaders & ktVooreenh) {
      const int vx = x + eerste.EenheidLabel().Left();
      TrekLijn(*c, vx, y + th, vx, y + h);
    }
  }
  return false;
}

bool TLosVarTabel::DragOver(int sleepSoort) { return sleepSoort == 1 || sleepSoort == 2; }

int TLosVarTabel::ExportText(std::vector<std::string>& lines, int offset) {
  const int regel = TRapportObject::ExportText(lines, offset);
  // One text line per 16 pixels of title height, so 40 pixels give 2. Title lines beyond that are
  // not exported, and missing ones become empty cells.
  const int n = titel_->Height() / 16;
  const auto& titel = titel_->Lines();
  for (int i = 0; i < n; ++i) {
    ExportCel(lines, offset + regel + i,
              static_cast<size_t>(i) < titel.size() ? titel[static_cast<size_t>(i)] : "");
  }
  const int rijOffset = n > 0 ? offset + regel + n - 1 : offset + regel;
  for (auto& rij : rijen_) rij.second->ExportText(lines, rijOffset);
  return regel;
}

bool TLosVarTabel::Edit() {
  GetRapport().UI().LosTabelDialoog(*this);
  return false;
}

// ---------------------------------------------------------------------------------------------
// TTabelKolomTabel

TTabelKolomTabel::TTabelKolomTabel(TEigenaar eigenaar) : TLosVarTabel(eigenaar) {}

TTabelKolomTabel::~TTabelKolomTabel() {
  // rijen_ lives in the base class and outlasts lijst_, so its bare pointers go before the objects
  // they point to.
  LeegRijen();
  lijst_.clear();
}

// Needs a non-null column and table. Rows are appended to lijst_, which is not cleared here.
void TTabelKolomTabel::KoppelKolom(TOpslagElement* kolom, TTabelOpslagList* tabel) {
  auto& titel = titel_->Lines();
  if (std::all_of(titel.begin(), titel.end(), [](const std::string& s) { return s.empty(); })) {
    titel = {HekjesNaarSpaties(kolom->VolledigeNaam())};  // a title has no caption lines
  }
  kolom_ = kolom;
  tabel_ = tabel;
  TOpslagList& opslag = GetRapport().Opslag();
  // Built after the title is filled in, so a blank title yields the column's own name as prefix.
  const std::string voorvoegsel = (titel.empty() ? std::string() : titel.front()) + " ";
  int leeg = 0;
  for (int r = 0; r < tabel->AantalRijen(); ++r) {
    TViewLijstElement e;
    e.object = std::make_unique<TVarObject>(this);
    e.element = MaakCelElement(opslag, *tabel, *kolom, r);
    e.element->ZetVoorvoegsel(voorvoegsel);
    // The bare pointer survives the move into lijst_, since moving a unique_ptr leaves its object
    // in place.
    e.object->KoppelElement(e.element.get());
    e.index = r;
    e.naam = HekjesNaarSpaties(e.object->NaamLabel().Caption());
    // Blank names are numbered from 0 in table order: (Leeg 0), (Leeg 1).
    if (IsLeeg(e.naam)) e.naam = "(Leeg " + std::to_string(leeg++) + ")";
    lijst_.push_back(std::move(e));
  }
}

void TTabelKolomTabel::VulRijen() {
  LeegRijen();
  for (TViewLijstElement& e : lijst_) {
    if (e.zichtbaar) {
      // The large y puts each row last, which keeps the order of lijst_. Ownership stays with
      // lijst_.
      VoegRijToe(e.object.get(), {0, 6000});
      e.object->SetParent(this);
      e.object->ToonNaam();
    } else {
      e.object->SetParent(nullptr);
    }
  }
  // Lays out again after the names are shown, and also covers the case where no row is visible and
  // VoegRijToe never ran.
  Changed();
}

void TTabelKolomTabel::LeesRecord(rtl::TReader& reader) {
  // Skips the loose-variables reader on purpose: this record holds keys and row flags, not a list
  // of row objects.
  TAlgTabel::LeesRecord(reader);
  SetHeight(titel_->Height());
  SetTop(LeesMaat(reader, "top", true));
  const int left = LeesMaat(reader, "left", true);
  const TRapport& r = GetRapport();
  // The stored left includes the scroll position: 300 stored with a scroll of 120 gives 180, and
  // writing adds the 120 back.
  SetLeft(OpRapport() ? left - r.ScrollX() : left);
  SetWidth(LeesMaat(reader, "breedte"));
  const std::string kolomSleutel = reader.ReadString();
  const std::string tabelSleutel = reader.ReadString();
  // A key that leads to another kind of element gives null as well and is treated as missing.
  auto* kolom = dynamic_cast<TOpslagElement*>(r.Opslag().Zoek(kolomSleutel));
  auto* tabel = dynamic_cast<TTabelOpslagList*>(r.Opslag().Zoek(tabelSleutel));
  // The last row index, not the count: 5 rows are stored as 4, an empty table as -1.
  const int n = reader.ReadInteger();
  GetRapport().VoegNaamToe(kolomSleutel);
  if (!kolom || !tabel) {
    // The rest of the record is still consumed, so the reader ends up where the next record
    // starts.
    for (int i = 0; i <= n; ++i) {
      reader.ReadBoolean();
      reader.ReadInteger();
    }
    if (n >= 0) {
      TVarInstellingen weg;
      weg.Lees(reader);
      reader.ReadBoolean();
    }
    rtl::Messages().MessageDlg(LeesbareNaam(kolomSleutel) + " komt niet meer voor in DSD-bestand",
                               rtl::mtInformation, rtl::mbOK);
    MeldNietInDsd(GetRapport(), "kolom", kolomSleutel);
    LaatVallen();
    return;
  }
  KoppelKolom(kolom, tabel);
  bool veranderd = false;
  for (int i = 0; i <= n; ++i) {
    const bool zichtbaar = reader.ReadBoolean();
    const int index = reader.ReadInteger();
    // Stored rows beyond the current table are read and dropped. If the table has more rows than
    // were stored, the extra ones stay visible with their own index.
    if (static_cast<size_t>(i) < lijst_.size()) {
      TViewLijstElement& e = lijst_[static_cast<size_t>(i)];
      e.zichtbaar = zichtbaar;
      e.index = index;
      e.object->SetKolomTabelZichtbaar(zichtbaar);
    } else {
      veranderd = true;
    }
  }
  // The stored row count says whether settings follow, whatever the table holds now.
  if (n >= 0) {
    TVarInstellingen instellingen;
    instellingen.Lees(reader);
    if (IsValutaEenheid(instellingen.eenheid)) ontwerp_valuta_ = instellingen.eenheid;
    const bool nullen = reader.ReadBoolean();
    if (!lijst_.empty()) {
      TVarObject& eerste = *lijst_.front().object;
      eerste.ZetInstellingen(instellingen);
      // One show-zero flag is stored for the whole table (the settings dialog sets it on every
      // row); given to the first row only, the other rows would lose it on every reading.
      for (TViewLijstElement& e : lijst_) {
        e.object->Assign(eerste);
        e.object->SetToonNullen(nullen);
      }
    }
  }
  if (veranderd) {
    rtl::Messages().MessageDlg(kolomSleutel + " is veranderd in DSD-bestand", rtl::mtInformation,
                               rtl::mbOK);
    LaatVallen();
    return;
  }
  VulRijen();
}

void TTabelKolomTabel::WriteToStream(rtl::TWriter& writer) const {
  TAlgTabel::WriteToStream(writer);
  const TRapport& r = GetRapport();
  writer.WriteInteger(Top());
  writer.WriteInteger(OpRapport() ? Left() + r.ScrollX() : Left());
  writer.WriteInteger(Width());
  writer.WriteString(r.Opslag().SleutelVan(kolom_));
  writer.WriteString(r.Opslag().SleutelVan(tabel_));
  // The cast to a signed type comes before the subtraction, so an empty list gives -1.
  writer.WriteInteger(static_cast<int32_t>(lijst_.size()) - 1);
  for (const TViewLijstElement& e : lijst_) {
    writer.WriteBoolean(e.zichtbaar);
    writer.WriteInteger(e.index);
  }
  // Matches the reader, which expects settings only when the stored index is 0 or higher.
  if (lijst_.empty()) return;
  // The first visible row's settings; with none visible, the first row's.
  const TViewLijstElement* bron = &lijst_.front();
  for (const TViewLijstElement& e : lijst_) {
    if (e.zichtbaar) {
      bron = &e;
      break;
    }
  }
  // A copy, so choosing the unit to store leaves the row's own settings unchanged.
  TVarInstellingen instellingen = bron->object->Instellingen();
  instellingen.eenheid = TeBewarenEenheid(instellingen.eenheid, ontwerp_valuta_);
  instellingen.Schrijf(writer);
  writer.WriteBoolean(bron->object->ToonNullen());
}

bool TTabelKolomTabel::Edit() {
  GetRapport().UI().TabelKolomDialoog(*this);
  return false;
}

}  // namespace report
