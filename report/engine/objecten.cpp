/*
 * Creates the objects of a page from their stream records and implements the plain ones: system
 * data, text, pictures, margin lines and the container for headers and footers. LeesObjectRecord
 * picks the class by type code, and the class then reads its fields in the order its WriteToStream
 * wrote them. Most objects wrap one inner control, which they own through Neem and keep in step
 * with their own size in Changed. A container calls LeesObjectRecord again for its contents, while
 * margin lines have their own reader and keep their position in the report's margins.
 */
#include "report/engine/objecten.h"

#include <algorithm>

#include "base/rtl/errors.h"
#include "report/engine/ext_func.h"
#include "report/engine/layoutset.h"
#include "report/engine/maxtabel.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"

namespace report {

namespace {

void TrekLijn(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// Outlines an object on screen. The brush is cleared so the rectangle does not cover what is
// already painted, and pen and brush are put back for the next painter.
void StippelKader(Canvas& c, int w, int h) {
  const TPen pen = c.Pen();
  const TBrush brush = c.Brush();
  c.Pen() = TPen{clBlack, 1, TPenStyle::psDot};
  c.Brush().style = TBrushStyle::bsClear;
  c.Rectangle({0, 0, w, h});
  c.Pen() = pen;
  c.Brush() = brush;
}

}  // namespace

// The caller has already read the code, so the reader stands at the object's own fields. Only the
// low seven bits choose the class: 0x85 and 0x05 mean the same type. An unknown code throws, since
// the length of its record cannot be known.
std::unique_ptr<TRapportObject> LeesObjectRecord(int code, TEigenaar eigenaar,
                                                 rtl::TReader& reader) {
  switch (code & 0x7F) {
    case roSysData:
      return LeesObject<TSysDataObject>(eigenaar, reader);
    case roTekst:
      return LeesObject<TTekstObject>(eigenaar, reader);
    case roVar:
      return LeesObject<TVarObject>(eigenaar, reader);
    case roTabVar:
      return LeesObject<TTabVarObject>(eigenaar, reader);
    case roMaxTabel:
      return LeesObject<TMaxTabel>(eigenaar, reader);
    case roLosVarTabel:
      return LeesObject<TLosVarTabel>(eigenaar, reader);
    case roTabelKolomTabel:
      return LeesObject<TTabelKolomTabel>(eigenaar, reader);
    case roLogo:
      return LeesObject<TLogoObject>(eigenaar, reader);
    case roBitmap:
      return LeesObject<TBitmapObject>(eigenaar, reader);
    case roContainer:
      return LeesObject<TContainerObject>(eigenaar, reader);
    default:
      throw rtl::EReadError("Onbekend objecttype " + std::to_string(code) + " voor positie " +
                            std::to_string(reader.Position()));
  }
}

// ---------------------------------------------------------------------------------------------
// TSysDataObject

TSysDataObject::TSysDataObject(TEigenaar eigenaar) : TRapportObject(eigenaar) {
  SetHeight(16);
  SetWidth(5);
  label_ = Neem(std::make_unique<TSysteemData>(this));
}

void TSysDataObject::LeesRecord(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  label_->ReadFromStream(reader);
}

void TSysDataObject::WriteToStream(rtl::TWriter& writer) const {
  TRapportObject::WriteToStream(writer);
  label_->WriteToStream(writer);
}

bool TSysDataObject::Edit() { return label_->Edit(); }

void TSysDataObject::Changed() {
  // The label is made last in the constructor, so a change reported before that finds none.
  if (label_) label_->Synchroniseer();
  TRapportObject::Changed();
}

int TSysDataObject::ExportText(std::vector<std::string>& lines, int offset) {
  const int regel = TRapportObject::ExportText(lines, offset);
  ExportCel(lines, offset + regel, label_->Caption());
  return regel;
}

// ---------------------------------------------------------------------------------------------
// TTekstObject

TTekstObject::TTekstObject(TEigenaar eigenaar) : TRapportObject(eigenaar) {
  SetHeight(16);
  SetWidth(200);
  memo_ = Neem(std::make_unique<TTekst>(this));
  memo_->SetBounds(1, 1, Width(), Height());
}

void TTekstObject::LeesRecord(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  memo_->ReadFromStream(reader);
  // Set after both records are read, so the memo follows the size of the object and not bounds of
  // its own.
  memo_->SetBounds(1, 1, Width(), Height());
}

void TTekstObject::WriteToStream(rtl::TWriter& writer) const {
  TRapportObject::WriteToStream(writer);
  memo_->WriteToStream(writer);
}

bool TTekstObject::Edit() {
  memo_->Edit();
  return true;
}

void TTekstObject::Changed() {
  if (memo_) {
    // Leaves one pixel free on each side for the outline: an object 200 wide gets a memo of 198.
    memo_->SetWidth(Width() - 2);
    memo_->SetHeight(Height() - 2);
  }
  TRapportObject::Changed();
}

void TTekstObject::Paint(Canvas& canvas) {
  TRapportObject::Paint(canvas);
  StippelKader(canvas, Width(), Height());
}

int TTekstObject::ExportText(std::vector<std::string>& lines, int offset) {
  const int regel = TRapportObject::ExportText(lines, offset);
  const auto& memo = memo_->Lines();
  // The export has as many lines as fit the height, so 40 pixels gives 2. Missing memo lines
  // become empty cells and further ones are left out.
  for (int i = 0; i < Height() / 16; ++i) {
    ExportCel(lines, offset + regel + i,
              static_cast<size_t>(i) < memo.size() ? memo[static_cast<size_t>(i)] : "");
  }
  return regel;
}

// ---------------------------------------------------------------------------------------------
// Pictures

void TGrafObject::Changed() {
  TRapportObject::Changed();
  if (!plaatje_) return;
  plaatje_->SetHeight(Height());
  plaatje_->SetWidth(Width());
  TGraphic& g = plaatje_->Picture();
  if (g.Kind() == TGraphicKind::gkIcon) {
    // Icons are not scaled.
    plaatje_->SetHeight(g.Height());
    plaatje_->SetWidth(g.Width());
  } else {
    g.SetSize(plaatje_->Width(), plaatje_->Height());
  }
}

TLogoObject::TLogoObject(TEigenaar eigenaar) : TGrafObject(eigenaar) {
  plaatje_ = Neem(std::make_unique<TPlaatje>(this, true));
  SetWidth(plaatje_->Width());
  SetHeight(plaatje_->Height());
  Font().color = clWhite;
}

void TLogoObject::LeesRecord(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  plaatje_->ReadFromStream(reader);
}

void TLogoObject::WriteToStream(rtl::TWriter& writer) const {
  TRapportObject::WriteToStream(writer);
  plaatje_->WriteToStream(writer);
}

TBitmapObject::TBitmapObject(TEigenaar eigenaar) : TGrafObject(eigenaar) {
  plaatje_ = Neem(std::make_unique<TPlaatje>(this, false));
}

void TBitmapObject::LeesRecord(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  plaatje_->ReadFromStream(reader);
  // The inner control takes the natural size of the picture, which is known only after the picture
  // has been read.
  plaatje_->SetHeight(plaatje_->Picture().Height());
  plaatje_->SetWidth(plaatje_->Picture().Width());
}

void TBitmapObject::WriteToStream(rtl::TWriter& writer) const {
  TRapportObject::WriteToStream(writer);
  plaatje_->WriteToStream(writer);
}

// After a choice the object takes over the size of the control, the reverse of Changed, where the
// control follows the object.
void TBitmapObject::KiesPlaatje() {
  plaatje_->KiesBestand();
  SetWidth(plaatje_->Width());
  SetHeight(plaatje_->Height());
}

// ---------------------------------------------------------------------------------------------
// TKantlijnObject

TKantlijnObject::TKantlijnObject(TRapport* rapport, int soort)
    : TElkePagina(rapport), soort_(soort) {
  // Making a line overwrites the report's margin of that side with a default, so LeesUitStream has
  // to set the stored value afterwards.
  const TPaginaMaten& m = rapport->PaginaMaten();
  // The defaults lie on the printable page, where the margins of a new page lie too.
  switch (soort_) {
    case 0:
      Marge() = 0;
      break;
    case 1:
      Marge() = m.hoogte;
      break;
    case 2:
      Marge() = 56;
      break;
    case 3:
      Marge() = m.breedte - 32;
      break;
    default:
      break;
  }
  Plaats();
}

std::unique_ptr<TKantlijnObject> TKantlijnObject::LeesUitStream(TRapport* rapport,
                                                                rtl::TReader& reader) {
  // The position is noted before reading so that the message points at the wrong value itself. The
  // range is checked here because Marge treats any other number as the right margin.
  const size_t at = reader.Position();
  const int soort = reader.ReadInteger();
  if (soort < 0 || soort > 3) {
    throw rtl::EReadError("Ongeldige soort kantlijn " + std::to_string(soort) + " op positie " +
                          std::to_string(at));
  }
  auto lijn = std::make_unique<TKantlijnObject>(rapport, soort);
  lijn->Marge() = reader.ReadInteger();
  // The constructor placed the line at its default, so it is placed again for the margin just
  // read.
  lijn->Plaats();
  if (TLayoutSet* set = rapport->LayoutSet()) set->kantlijnen = true;
  return lijn;
}

// Returns a reference into the report's margins: the line has no copy, and assigning to the result
// changes the margin itself. Plaats must follow to move the line.
int& TKantlijnObject::Marge() {
  TMarges& m = GetRapport().Marges();
  switch (soort_) {
    case 0:
      return m.boven;
    case 1:
      return m.onder;
    case 2:
      return m.links;
    default:
      return m.rechts;
  }
}

int TKantlijnObject::Marge() const { return const_cast<TKantlijnObject*>(this)->Marge(); }

// Kinds 0 and 1 are horizontal, the others vertical, each one pixel thick and running over the
// full paper. Placing marks the report as unsaved, also when a line is only made or read.
void TKantlijnObject::Plaats() {
  TRapport& r = GetRapport();
  const TPaginaMaten& m = r.PaginaMaten();
  switch (soort_) {
    case 0:
    case 1:
      SetBounds(0, Marge(), m.papier_breedte, 1);
      break;
    default:
      SetBounds(Marge(), 0, 1, m.papier_hoogte);
      break;
  }
  r.SetOpgeslagen(false);
}

// Writes no base record, as the position follows from the margin. LeesUitStream starts at the
// kind, after the type code.
void TKantlijnObject::WriteToStream(rtl::TWriter& writer) const {
  writer.WriteInteger(roKantlijn);
  writer.WriteInteger(soort_);
  writer.WriteInteger(Marge());
}

void TKantlijnObject::Paint(Canvas& canvas) {
  TRapportObject::Paint(canvas);
  StippelKader(canvas, Width(), Height());
}

// ---------------------------------------------------------------------------------------------
// TContainerObject

TContainerObject::TContainerObject(TEigenaar eigenaar) : TElkePagina(eigenaar) {}

// The loop needs each Vrij to shrink objecten_, which is what Verwijder does. Afterwards the
// layout set is told that the header (0) or footer (1) is gone.
TContainerObject::~TContainerObject() {
  while (!objecten_.empty()) Vrij(objecten_.back());
  if (TRapport* r = Rapport()) {
    if (TLayoutSet* set = r->LayoutSet()) {
      if (soort_ == 0) set->koptekst = false;
      if (soort_ == 1) set->voettekst = false;
    }
  }
}

// The height must be known beforehand, because a footer is placed upwards from the bottom margin:
// with that margin at 1000 and a height of 80 its top is 920. Other kinds keep their place.
void TContainerObject::ZetSoort(int soort) {
  soort_ = soort;
  if (soort != 0 && soort != 1) return;
  const TMarges& m = GetRapport().Marges();
  SetLeft(m.links);
  SetWidth(m.rechts - m.links);
  SetTop(soort == 0 ? m.boven : m.onder - Height());
}

// The position is relative to the container, and Print adds the container's own. The container
// owns the object; the returned pointer is only for use while it stays in there.
TRapportObject* TContainerObject::VoegToe(std::unique_ptr<TRapportObject> object, int x, int y) {
  object->SetLeft(x);
  object->SetTop(y);
  TRapportObject* raw = Neem(std::move(object));
  objecten_.push_back(raw);
  return raw;
}

void TContainerObject::Verwijder(TRapportObject* object) {
  objecten_.erase(std::remove(objecten_.begin(), objecten_.end(), object), objecten_.end());
}

bool TContainerObject::HeeftLijnen() const {
  return std::any_of(vlaggen_.begin(), vlaggen_.end(), [](bool v) { return v; });
}

// A width of 0 or less switches the line off. A side outside the range throws through at().
void TContainerObject::ZetLijn(int zijde, int breedte) {
  breedtes_.at(static_cast<size_t>(zijde)) = static_cast<int16_t>(breedte);
  vlaggen_.at(static_cast<size_t>(zijde)) = breedte > 0;
}

void TContainerObject::LeesRecord(rtl::TReader& reader) {
  LeesBasisRecord(reader);
  const std::string vlaggen = reader.Read(4);
  for (size_t i = 0; i < 4; ++i) vlaggen_[i] = vlaggen[i] != 0;
  // The widths are in the record only if at least one flag is set, and WriteToStream applies the
  // same test; otherwise everything after them would be read from the wrong place.
  if (HeeftLijnen()) {
    const std::string b = reader.Read(8);
    for (size_t i = 0; i < 4; ++i) {
      // Low byte first: 0x2C and 0x01 give 300. Without the unsigned cast a low byte of 0x80 or
      // more could turn negative and spoil the high byte.
      breedtes_[i] = static_cast<int16_t>(static_cast<unsigned char>(b[2 * i]) |
                                          (static_cast<unsigned char>(b[2 * i + 1]) << 8));
    }
  }
  // Comes after the base record because a footer's top depends on the height.
  ZetSoort(reader.ReadInteger());
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    const size_t at = reader.Position();
    const int code = reader.ReadInteger() & 0x7F;
    // Tables and other containers are refused before LeesObjectRecord, which would accept them, so
    // containers cannot be nested.
    if (code != roSysData && code != roTekst && code != roVar && code != roLogo &&
        code != roBitmap) {
      throw rtl::EReadError("Onbekend objecttype " + std::to_string(code) +
                            " in kop- of voettekst op positie " + std::to_string(at));
    }
    if (auto object = LeesObjectRecord(code, this, reader)) {
      objecten_.push_back(Neem(std::move(object)));
    }
  }
  reader.ReadListEnd();
}

void TContainerObject::WriteToStream(rtl::TWriter& writer) const {
  TRapportObject::WriteToStream(writer);
  std::string vlaggen;
  for (bool v : vlaggen_) vlaggen += static_cast<char>(v ? 1 : 0);
  writer.Write(vlaggen);
  if (HeeftLijnen()) {
    std::string b;
    for (int16_t w : breedtes_) {
      b += static_cast<char>(static_cast<uint16_t>(w) & 0xFF);
      b += static_cast<char>(static_cast<uint16_t>(w) >> 8);
    }
    writer.Write(b);
  }
  writer.WriteInteger(soort_);
  writer.WriteListBegin();
  for (const TRapportObject* object : objecten_) object->WriteToStream(writer);
  writer.WriteListEnd();
}

bool TContainerObject::Edit() {
  std::array<int, 4> breedtes{};
  for (size_t i = 0; i < 4; ++i) breedtes[i] = breedtes_[i];
  // The dialog works on a copy, so when it returns false neither the lines nor the saved state
  // change.
  if (GetRapport().UI().ContainerLijnenDialoog(breedtes)) {
    for (int i = 0; i < 4; ++i) ZetLijn(i, breedtes[static_cast<size_t>(i)]);
    GetRapport().SetOpgeslagen(false);
  }
  return false;
}

bool TContainerObject::Print(int x, int y) {
  if (Canvas* c = OutputCanvas()) {
    c->Pen().style = TPenStyle::psSolid;
    const int r = x + Width() - 1;
    const int b = y + Height();
    auto zijde = [&](int i, int x1, int y1, int x2, int y2) {
      if (!vlaggen_[static_cast<size_t>(i)]) return;
      c->Pen().width = breedtes_[static_cast<size_t>(i)];
      TrekLijn(*c, x1, y1, x2, y2);
    };
    zijde(kBoven, x, y + 1, r, y + 1);
    zijde(kOnder, x, b, r, b);
    zijde(kLinks, x, y + 1, x, b);
    zijde(kRechts, r, y + 1, r, b);
  }
  // The loop runs over a copy, so it stays valid if printing an object changes the list. The
  // objects follow the lines and therefore lie on top of them.
  const std::vector<TRapportObject*> objecten = objecten_;
  for (TRapportObject* o : objecten) o->Print(x + o->Left(), y + o->Top());
  return false;
}

void TContainerObject::Paint(Canvas& canvas) {
  StippelKader(canvas, Width(), Height());
  const TPen oud = canvas.Pen();
  canvas.Pen() = TPen{clBlack, 1, TPenStyle::psSolid};
  // The right and bottom lines stay one pixel inside the size, as they would otherwise fall off
  // the canvas. On screen they are one pixel thick whatever their set width.
  const int r = Width() - 1;
  const int b = Height() - 1;
  if (vlaggen_[kBoven]) TrekLijn(canvas, 0, 0, r, 0);
  if (vlaggen_[kOnder]) TrekLijn(canvas, 0, b, r, b);
  if (vlaggen_[kLinks]) TrekLijn(canvas, 0, 0, 0, b);
  if (vlaggen_[kRechts]) TrekLijn(canvas, r, 0, r, b);
  canvas.Pen() = oud;
}

int TContainerObject::ExportText(std::vector<std::string>& lines, int offset) {
  const int regel = TRapportObject::ExportText(lines, offset);
  // A copy is sorted, so the order for printing and saving stays as it was. Objects go from left
  // to right and then downwards; at the same place they keep the order in which they were added.
  std::vector<TRapportObject*> volgorde = objecten_;
  std::stable_sort(volgorde.begin(), volgorde.end(), [](TRapportObject* a, TRapportObject* b) {
    return a->Left() != b->Left() ? a->Left() < b->Left() : a->Top() < b->Top();
  });
  for (TRapportObject* o : volgorde) o->ExportText(lines, offset);
  return regel;
}

}  // namespace report
