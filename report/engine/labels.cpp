/*
 * Measures, draws and streams the text and picture controls of a report. Print draws on the output
 * canvas at an offset and does nothing without one, while Paint draws from the control's own
 * origin on the canvas it is given. Captions run through TekenTekst, which takes the lines
 * MeetRegels stored or breaks the text afresh with BreekAf. ReadFromStream and WriteToStream go by
 * position, so a field added to one needs the same place in the other. Pictures come from
 * GraphicLoader, and a refusal is noted with the report.
 */
#include "report/engine/labels.h"

#include <algorithm>
#include <cstdlib>

#include "base/rtl/casefold.h"
#include "base/rtl/datetime.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "report/engine/ext_func.h"
#include "report/engine/layoutset.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"

namespace report {

namespace {

void Lijn(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void LeesStijl(rtl::TReader& reader, TFont& font) {
  // Cleared first, so that no style of the earlier font survives. The order of the four flags must
  // be the same as in SchrijfStijl.
  font.style = 0;
  for (uint8_t bit : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (reader.ReadBoolean()) font.style |= bit;
}

void SchrijfStijl(rtl::TWriter& writer, const TFont& font) {
  for (uint8_t bit : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    writer.WriteBoolean((font.style & bit) != 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomRapportControl

TCustomRapportControl::TCustomRapportControl(TRapportControl* owner) : TRapportControl(owner) {
  // A label takes its parent's colour and font.
  SetColor(owner->Color());
  Font() = owner->Font();
}

namespace {

// A text that breaks into lines keeps this much of its field free, so that it stands apart from
// the next field's text.
constexpr int kVrij = 3;

// A blank at the end of a line takes no visible room, so BreekAf measures its lines without it.
std::string ZonderEindSpaties(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A number broken over lines would read as two numbers.
bool IsGetalTekst(const std::string& s) {
  // Goes by the characters alone: "1.250,00" passes, but so does a range such as "10-12".
  return !s.empty() && s.find_first_not_of("0123456789.,-+") == std::string::npos;
}

// The text whole when it is at most `past` pixels wide, else in lines of at most `ruimte` pixels:
// broken after a blank, or after a hyphen or an underscore inside a word; a word wider than a line
// where it must, a number not at all.
std::vector<std::string> BreekAf(Canvas& c, const std::string& tekst, int past, int ruimte) {
  // Two limits: a text that fits within past stays whole even when it is wider than ruimte, which
  // counts only once the text has to be broken. Without any room it also stays whole.
  if (ruimte <= 0 || c.TextWidth(tekst) <= past) return {tekst};
  // First the text is cut into pieces at each place where a break is allowed; nothing is measured
  // yet.
  std::vector<std::string> stukken;
  std::string stuk;
  for (size_t i = 0; i < tekst.size(); ++i) {
    const char ch = tekst[i];
    stuk += ch;
    // False before a blank and at the end of the text, so in a run of blanks only the last one can
    // end a piece.
    const bool binnen = i + 1 < tekst.size() && tekst[i + 1] != ' ';
    // A dash between blanks ends its line rather than begins the next.
    const bool streep =
        binnen && tekst[i + 1] == '-' && (i + 2 == tekst.size() || tekst[i + 2] == ' ');
    // "Noord-Holland - kust" gives "Noord-", "Holland - " and "kust". A hyphen at the start or
    // after a blank is no break, which keeps a minus sign with its number.
    if ((ch == ' ' && binnen && !streep) ||
        ((ch == '-' || ch == '_') && binnen && i > 0 && tekst[i - 1] != ' ')) {
      stukken.push_back(std::move(stuk));
      // A string that was moved from has no specified content, so it is cleared before reuse.
      stuk.clear();
    }
  }
  if (!stuk.empty()) stukken.push_back(std::move(stuk));
  std::vector<std::string> regels;
  std::string regel;
  for (const std::string& s : stukken) {
    // Then the pieces are joined for as long as the line fits. The test for an empty line prevents
    // an empty row in front of a piece that is too wide by itself.
    if (!regel.empty() && c.TextWidth(ZonderEindSpaties(regel + s)) > ruimte) {
      regels.push_back(ZonderEindSpaties(regel));
      regel.clear();
    }
    regel += s;
    // Reached with a line that is still too wide by itself. It is cut by width unless it is a
    // number or not even its first character fits; without that last test the cutting would go on
    // in a field too narrow for one character.
    while (c.TextWidth(ZonderEindSpaties(regel)) > ruimte &&
           !IsGetalTekst(ZonderEindSpaties(regel)) && c.TextWidth(regel.substr(0, 1)) <= ruimte) {
      // Starts at 1, so each pass removes something and the loop ends. With characters of 10
      // pixels and room for 35, "abcdefgh" becomes "abc", "def" and the remainder "gh".
      size_t n = 1;
      while (n < regel.size() && c.TextWidth(regel.substr(0, n + 1)) <= ruimte) ++n;
      regels.push_back(regel.substr(0, n));
      regel.erase(0, n);
    }
  }
  regel = ZonderEindSpaties(regel);
  // There is at least one line in the result, if need be an empty one.
  if (!regel.empty() || regels.empty()) regels.push_back(regel);
  return regels;
}

}  // namespace

// Returns the number of lines and stores them with the caption and width they were made for, so
// that TekenTekst can tell whether they still apply.
int TCustomRapportControl::MeetRegels(Canvas& c) {
  if (!afbreken_) return 1;
  const TFont oud = c.Font();
  c.Font() = Font();
  // The same absolute size as in Print, so the text is broken at the widths it will have there.
  c.Font().size = std::abs(Font().size);
  regels_ = BreekAf(c, caption_, Width() - Marge(), Width() - kVrij);
  regels_tekst_ = caption_;
  regels_breedte_ = Width();
  c.Font() = oud;
  return static_cast<int>(regels_.size());
}

void TCustomRapportControl::TekenTekst(Canvas& c, int left, int top, int right, int bottom) {
  if (left == right || top == bottom || caption_.empty()) return;
  const int marge = Marge();
  std::vector<std::string> regels{caption_};
  // Stored lines are matched on caption and width, not on the font; after a change of font
  // MeetRegels has to run again.
  if (afbreken_) {
    // The lines laid out for this caption and width; measured here when there are none.
    regels = regels_tekst_ == caption_ && regels_breedte_ == right - left
                 ? regels_
                 : BreekAf(c, caption_, right - left - Marge(), right - left - kVrij);
  }
  int y = top;
  // A line that would start at or below the bottom is left out.
  for (size_t i = 0; i < regels.size() && y < bottom; ++i, y += kRegelHoogte) {
    const std::string& regel = regels[i];
    int x = left;
    if (Alignment() == taRightJustify) {
      x = right - marge - c.TextWidth(regel);
    } else if (Alignment() == taCenter) {
      // Both halves are rounded down separately: from 10 to 111 with a text of 40 pixels, x is 10
      // + 50 - 20 = 40.
      x = left + (right - left) / 2 - c.TextWidth(regel) / 2;
    }
    // Each line is held to its own strip, except the last, which gets all the height that remains.
    const int onder = i + 1 < regels.size() ? std::min(bottom, y + kRegelHoogte) : bottom;
    c.TextRect({left, y, right, onder}, x, y, regel);
  }
}

bool TCustomRapportControl::Print(int x, int y) {
  Canvas* c = OutputCanvas();
  if (!c) return true;
  c->Font() = Font();
  c->Font().size = std::abs(Font().size);
  c->Brush() = TBrush{Color(), TBrushStyle::bsSolid};
  const int left = x + Left();
  const int right = left + Width();
  const int top = y + Top();
  const int bottom = top + Height();
  if (left != right && Height() != 0) c->FillRect({left, top, right, bottom});
  if (transparent_) c->Brush().style = TBrushStyle::bsClear;
  TekenTekst(*c, left, top, right, bottom);
  return true;
}

void TCustomRapportControl::Paint(Canvas& c) {
  c.Font() = Font();
  c.Brush() = TBrush{Color(), TBrushStyle::bsSolid};
  if (!transparent_) c.FillRect({0, 0, Width(), Height()});
  // The background is already there, so the text is drawn without a fill of its own.
  c.Brush().style = TBrushStyle::bsClear;
  TekenTekst(c, 0, 0, Width(), Height());
}

bool TCustomRapportControl::DragOver(int sleepSoort) {
  // Dragging is decided by the selection target; without one the drop is refused.
  return SelectieDoel() ? SelectieDoel()->DragOver(sleepSoort) : false;
}

// ---------------------------------------------------------------------------------------------
// TRapportLabel

TRapportLabel::TRapportLabel(TRapportControl* owner) : TCustomRapportControl(owner) {
  SetHeight(16);
}

bool TRapportLabel::Print(int x, int y) {
  TCustomRapportControl::Print(x, y);
  Canvas* c = OutputCanvas();
  if (c && frame_.pen.width > 0) {
    c->Brush() = brush_;
    c->Pen() = frame_.pen;
  }
  return true;
}

void TRapportLabel::Paint(Canvas& c) {
  TCustomRapportControl::Paint(c);
  const TPen oud = c.Pen();
  c.Pen() = frame_.pen;
  const int w = Width();
  const int h = Height();
  if (frame_.draw_top) Lijn(c, 0, 0, w, 0);
  // Row h - 1 is the last one inside the control; a line at h would fall outside it. The right
  // side does the same with w - 1.
  if (frame_.draw_bottom) Lijn(c, 0, h - 1, w, h - 1);
  if (frame_.draw_left) Lijn(c, 0, 0, 0, h);
  if (frame_.draw_right) Lijn(c, w - 1, 0, w - 1, h);
  // Top and left sides without a frame line are dotted instead, in the same pen colour.
  c.Pen().style = TPenStyle::psDot;
  if (!frame_.draw_top) Lijn(c, 0, 0, w, 0);
  if (!frame_.draw_left) Lijn(c, 0, 0, 0, h);
  c.Pen().color = oud.color;
  c.Pen().style = oud.style;
}

// ---------------------------------------------------------------------------------------------
// TSysteemData

TSysteemData::TSysteemData(TSysDataObject* owner) : TRapportLabel(owner) {
  SetAlignment(taLeftJustify);
  SetGrijs(false);
  SetTransparent(false);
  Font() = TFont{"Arial", 10};
  SetAutoSize(true);
  // Font and autosize have to be set by now: the caption is measured in that font, and
  // Synchroniseer then settles the size between this control and its owner.
  BepaalTekst();
  Synchroniseer();
}

void TSysteemData::SetCaption(std::string caption) {
  TRapportLabel::SetCaption(std::move(caption));
  // The width follows the text plus one blank. Without a report there is no canvas to measure on
  // and the width stays as it was.
  if (TRapport* r = Rapport()) {
    Canvas& c = r->MeetCanvas();
    const TFont oud = c.Font();
    c.Font() = Font();
    SetWidth(c.TextWidth(Caption()) + c.TextWidth(" "));
    // The report's measuring canvas gets its own font back for whoever measures next.
    c.Font() = oud;
  }
}

void TSysteemData::SetSoort(uint8_t soort) {
  soort_ = soort;
  BepaalTekst();
}

void TSysteemData::SetTekst(std::string tekst) {
  tekst_ = std::move(tekst);
  BepaalTekst();
}

// Builds the value for the kind, joins it with the fixed text and sets the caption, which also
// adjusts the width. The owner is told last, when the new caption is in place.
void TSysteemData::BepaalTekst() {
  std::string waarde;
  const TRapport* r = Rapport();
  const TLayoutSet* set = r ? r->LayoutSet() : nullptr;
  switch (soort_) {
    case 0:
      waarde = rtl::FormatDateTime("t", rtl::Now());
      break;
    case 1:
      waarde = rtl::FormatDateTime("c", rtl::Date());
      break;
    case 2:
      waarde = rtl::FormatDateTime("c", rtl::Now());
      break;
    case 3:
      // The page counter starts at 0, so the first page shows 1. Without a layout set the value
      // stays empty.
      if (set) waarde = std::to_string(set->HuidigePagina() + 1);
      break;
    case 4:
      if (set) waarde = set->titel;
      break;
    default:
      break;
  }
  // With the text "Pagina" and the value 3 this gives "Pagina 3", or "3 Pagina" when tekst_na_ is
  // set.
  if (tekst_.empty()) {
    SetCaption(waarde);
  } else if (tekst_na_) {
    SetCaption(waarde + " " + tekst_);
  } else {
    SetCaption(tekst_ + " " + waarde);
  }
  if (auto* object = dynamic_cast<TSysDataObject*>(Owner())) object->Changed();
}

// Settles which side decides the size: across the page, the owner is first stretched to the scroll
// range and then copied; with autosize this control decides; otherwise the owner does.
void TSysteemData::Synchroniseer() {
  auto* object = dynamic_cast<TSysDataObject*>(Owner());
  if (!object) return;
  if (paginabreed_) {
    object->SetLeft(0);
    if (const TRapport* r = Rapport()) object->SetWidth(r->HorzScrollRange());
    SetHeight(object->Height());
    SetWidth(object->Width());
  } else if (AutoSize()) {
    object->SetHeight(Height());
    object->SetWidth(Width());
  } else {
    SetHeight(object->Height());
    SetWidth(object->Width());
  }
}

void TSysteemData::ReadFromStream(rtl::TReader& reader) {
  SetGrijs(reader.ReadBoolean());
  paginabreed_ = reader.ReadBoolean();
  SetWidth(LeesMaat(reader, "breedte"));
  SetHeight(LeesMaat(reader, "hoogte"));
  SetAutoSize(reader.ReadBoolean());
  Font().name = reader.ReadString();
  Font().size = reader.ReadInteger();
  const TRapport* r = Rapport();
  // Layouts of version 1.04 and before have no font styles here.
  if (r && r->LayoutVersie() > 104) LeesStijl(reader, Font());
  // Read before the kind and the text, because SetSoort and SetTekst both rebuild the caption with
  // it.
  tekst_na_ = reader.ReadBoolean();
  const int soort = reader.ReadInteger();
  SetSoort(static_cast<uint8_t>(soort));
  SetTekst(reader.ReadString());
}

void TSysteemData::WriteToStream(rtl::TWriter& writer) const {
  writer.WriteBoolean(GetGrijs());
  writer.WriteBoolean(paginabreed_);
  writer.WriteInteger(Width());
  writer.WriteInteger(Height());
  writer.WriteBoolean(AutoSize());
  writer.WriteString(Font().name);
  writer.WriteInteger(Font().size);
  // The styles are written without a test, so the layout must carry a version above 104 for the
  // reader to expect them.
  SchrijfStijl(writer, Font());
  writer.WriteBoolean(tekst_na_);
  writer.WriteInteger(soort_);
  writer.WriteString(tekst_);
}

bool TSysteemData::Edit() {
  if (TRapport* r = Rapport()) r->UI().SysteemDataDialoog(*this);
  return true;
}

bool TSysteemData::Print(int x, int y) {
  // Determined anew for each print, since the time and the page number change after the control is
  // made.
  BepaalTekst();
  return TRapportLabel::Print(x, y);
}

// ---------------------------------------------------------------------------------------------
// TTekst

TTekst::TTekst(TRapportControl* owner) : TRapportControl(owner) {
  Font() = TFont{"Arial", 10};
  SetGrijs(false);
}

void TTekst::ReadFromStream(rtl::TReader& reader) {
  // Emptied first, so that reading replaces the lines instead of adding to them. The list has an
  // end mark and no count.
  lines_.clear();
  reader.ReadListBegin();
  while (!reader.EndOfList()) lines_.push_back(reader.ReadString());
  reader.ReadListEnd();
  SetGrijs(reader.ReadBoolean());
  paginabreed_ = reader.ReadBoolean();
  Font().name = reader.ReadString();
  Font().size = reader.ReadInteger();
  // Here the styles are read for each layout version, unlike in TSysteemData.
  LeesStijl(reader, Font());
}

void TTekst::WriteToStream(rtl::TWriter& writer) const {
  writer.WriteListBegin();
  for (const std::string& regel : lines_) writer.WriteString(regel);
  writer.WriteListEnd();
  writer.WriteBoolean(GetGrijs());
  writer.WriteBoolean(paginabreed_);
  writer.WriteString(Font().name);
  writer.WriteInteger(Font().size);
  SchrijfStijl(writer, Font());
}

bool TTekst::Edit() {
  if (TRapport* r = Rapport()) r->UI().TekstDialoog(*this);
  return true;
}

bool TTekst::Print(int x, int y) {
  Canvas* c = OutputCanvas();
  if (!c || lines_.empty() || Width() == 0 || Height() == 0) return true;
  // The row height is taken from the report's measuring canvas, while the widths for alignment
  // below come from the output canvas.
  const int lh = TekstHoogte(Rapport()->MeetCanvas(), "A", Font());
  c->Font() = Font();
  c->Brush() = TBrush{Color(), TBrushStyle::bsSolid};
  c->FillRect({x, y, x + Width(), y + Height()});
  c->Brush().style = TBrushStyle::bsClear;
  const int onderkant = y + Top() + Height();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int top = y + Top() + static_cast<int>(i) * lh;
    // With a height of 40 and rows of 16, the rows run from 0 to 16, 16 to 32 and 32 to 40; the
    // fourth would start at 48 and ends the loop.
    const int bottom = std::min(top + lh, onderkant);
    if (top >= bottom) break;  // rows below the memo are cut off
    const std::string& regel = lines_[i];
    int tx = x;
    if (Alignment() == taRightJustify) {
      tx = x + Width() - c->TextWidth(regel);
    } else if (Alignment() == taCenter) {
      tx = x + Width() / 2 - c->TextWidth(regel) / 2;
    }
    c->TextRect({x, top, x + Width(), bottom}, tx, top, regel);
  }
  return true;
}

void TTekst::Paint(Canvas& c) {
  c.Font() = Font();
  c.Brush() = TBrush{Color(), TBrushStyle::bsSolid};
  c.FillRect({0, 0, Width(), Height()});
  c.Brush().style = TBrushStyle::bsClear;
  // Measured after the font is set, for the step has to suit this canvas.
  const int lh = c.TextHeight("A");
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int top = static_cast<int>(i) * lh;
    if (top >= Height()) break;
    c.TextRect({0, top, Width(), std::min(top + lh, Height())}, 0, top, lines_[i]);
  }
}

bool TTekst::DragOver(int sleepSoort) {
  return SelectieDoel() ? SelectieDoel()->DragOver(sleepSoort) : false;
}

// ---------------------------------------------------------------------------------------------
// TPlaatje

namespace {

// The reason in a loader's message "Afbeelding <file> kan niet gelezen worden: <reason>".
std::string Reden(const std::string& melding, const std::string& bestand) {
  const std::string kop = "Afbeelding " + bestand + " kan niet gelezen worden: ";
  // rfind from position 0 tests only the start of the text. A message without that start is
  // returned whole.
  return melding.rfind(kop, 0) == 0 ? melding.substr(kop.size()) : melding;
}

// A name from a layout file must name a file in the program folder itself.
bool IsKaleNaam(const std::string& naam) {
  // A slash, backslash or colon anywhere refuses the name, so "sub/logo.bmp" and "C:logo.bmp" both
  // fail.
  return !naam.empty() && naam != "." && naam != ".." &&
         naam.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

// Starts with an empty bitmap, so picture_ can be used even when nothing is loaded.
TPlaatje::TPlaatje(TRapportControl* owner, bool logo)
    : TRapportLabel(owner), picture_(std::make_unique<TGraphic>(TGraphicKind::gkBitmap)) {
  if (logo) LaadBestand(rtl::FindProgramFile(kLogoBestand));
}

void TPlaatje::LaadBestand(const std::string& bestand, bool gekozen) {
  bestand_ = bestand;
  naam_ = rtl::ExtractFileName(bestand);
  // The extension sets the kind; with another extension soort_ keeps its earlier value.
  const std::string ext = rtl::casefold::UpperCase(rtl::ExtractFileExt(bestand));
  if (ext == ".WMF") {
    soort_ = 2;
  } else if (ext == ".ICO") {
    soort_ = 0;
  } else if (ext == ".BMP") {
    soort_ = 1;
  }
  // The old picture is dropped before loading, so after a failure an empty one remains and not the
  // previous image.
  picture_ = std::make_unique<TGraphic>(static_cast<TGraphicKind>(std::min<int>(soort_, 2)));
  const TRapport* r = Rapport();
  if (!rtl::FileExists(bestand)) {
    Weiger(bestand, bestand + " niet gevonden!!", "bestand niet gevonden", gekozen);
  } else if (gekozen || !r || !r->AfbeeldingGeweigerd(bestand)) {
    // A file that is there but cannot be read: the loader's message names it and says why. A
    // file the report refused already is not read (nor played) again on its next page.
    try {
      picture_ = GraphicLoader().Load(bestand);
    } catch (const rtl::Exception& e) {
      Weiger(bestand, e.Message(), Reden(e.Message(), bestand), gekozen);
    }
  }
  // A metafile gets this size whatever its header says, even when loading failed. ReadFromStream
  // puts the stored size over it afterwards.
  if (soort_ == 2) picture_->SetSize(250, 46);
  SetHeight(picture_->Height());
  SetWidth(picture_->Width());
}

void TPlaatje::KiesBestand() {
  TRapport* r = Rapport();
  if (!r) return;
  const auto gekozen = r->UI().KiesBestand(
      "Bitmaps (*.bmp)|*.BMP|Ikonen (*.ico)|*.ICO| Metafiles (*.wmf)|*.WMF|Alle Bestanden "
      "(*.*)|*.*");
  // Marked as chosen, so a file refused earlier is tried again and a failure is shown each time.
  if (gekozen) LaadBestand(*gekozen, true);
}

void TPlaatje::Weiger(const std::string& bestand, const std::string& melding,
                      const std::string& reden, bool gekozen) {
  // Every page that shows the picture reads it again: the report says it once.
  TRapport* r = Rapport();
  // Called before gekozen is looked at, so the report also records the failure of a chosen file.
  // Without a report each failure counts as new.
  const bool nieuw = !r || r->MeldAfbeeldingFout(bestand, reden);
  if (nieuw || gekozen) rtl::Messages().MessageDlg(melding, rtl::mtError, rtl::mbOK);
}

void TPlaatje::ReadFromStream(rtl::TReader& reader) {
  const int soort = reader.ReadInteger();
  soort_ = static_cast<uint8_t>(soort);
  picture_ =
      std::make_unique<TGraphic>(static_cast<TGraphicKind>(soort >= 0 && soort <= 2 ? soort : 1));
  // For a kind outside 0 to 2 nothing more is stored, as WriteToStream also stops there; reading
  // on would take the fields of whatever comes next.
  if (soort < 0 || soort > 2) return;
  const std::string naam = reader.ReadString();
  bestand_ = rtl::ProgramFolder() + naam;
  naam_ = naam;
  // A name that is not bare is not looked up at all and ends as not found.
  const std::string gevonden = IsKaleNaam(naam) ? rtl::FindProgramFile(naam) : std::string();
  if (gevonden.empty() || !rtl::FileExists(gevonden)) {
    Weiger(bestand_, "De File " + bestand_ + " Niet gevonden ", "bestand niet gevonden", false);
  } else {
    LaadBestand(gevonden);
    // LaadBestand has put the path it found in here; the stored name is restored with it.
    bestand_ = rtl::ProgramFolder() + naam;
    naam_ = naam;  // written back as it was stored
  }
  // Tests the kind from the stream and not soort_, which LaadBestand may have changed by the
  // extension. The sizes are also read when the file was not found, because they are in the stream
  // and what follows would shift.
  if (soort == 2) {
    const int w = LeesMaat(reader, "breedte");
    const int h = LeesMaat(reader, "hoogte");
    SetWidth(w);
    SetHeight(h);
    picture_->SetSize(w, h);
  }
}

void TPlaatje::WriteToStream(rtl::TWriter& writer) const {
  writer.WriteInteger(soort_);
  if (soort_ > 2) return;
  writer.WriteString(naam_);
  if (soort_ == 2) {
    writer.WriteInteger(Width());
    writer.WriteInteger(Height());
  }
}

bool TPlaatje::Print(int x, int y) {
  if (Canvas* c = OutputCanvas()) {
    c->StretchDraw({x, y, x + picture_->Width(), y + picture_->Height()}, *picture_);
  }
  return true;
}

void TPlaatje::Paint(Canvas& c) {
  // First the background and the frame lines, then the picture on top of them.
  TRapportLabel::Paint(c);
  c.StretchDraw({0, 0, picture_->Width(), picture_->Height()}, *picture_);
}

}  // namespace report
