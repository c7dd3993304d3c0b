/*
 * Shows one table of the data store on a page, and prints, paints, exports and streams it in two
 * orientations. KoppelTabel or LeesRecord builds the column and item layouts, after which
 * ControleerTabel looks the table up by its key, empties the cell cache and has the totals
 * computed. CelTekst fills that cache on demand and the totals are sums of its results, so the
 * cache must be sized first. Print and Paint both take their cells from Cellen; TekenLijnen
 * repeats its position arithmetic for the frame, so the two must change together.
 */
#include "report/engine/maxtabel.h"

#include <algorithm>

#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "report/engine/ext_func.h"
#include "report/engine/rapport.h"
#include "report/engine/variabelen.h"

namespace report {

namespace {

// Height in pixels of one text line. Header lines and rows are placed at multiples of it below the
// title; ExportText and the outline in Paint write the same 16 out, so a new height has to be set
// there too.
constexpr int kRij = 16;

void TrekLijn(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// Turns the alignment code kept in a layout into an alignment: 1 is right, 2 is centred, and any
// other value, also one read from a record, falls back to left.
TAlignment Uitlijning(uint8_t code) {
  return code == 1 ? taRightJustify : code == 2 ? taCenter : taLeftJustify;
}

// A number text with d decimals; without decimals (d < 0) in its general form.
std::string MetDecimalen(std::string t, int d) {
  if (d < 0) return rtl::FloatToStr(rtl::StrToFloat(t));
  FormatDecimalen(t, d);
  return t;
}

// The model writes a quantity that is neither to be reformatted nor totalled as "*", blanks and
// the number: the mark keeps the cell a text. The page shows the number; the export keeps the text.
std::string GetoondeCel(const std::string& t) {
  // The length is tested first because t[1] is read next. "* 12" becomes "12", while "* n/a" and a
  // mark followed by blanks alone come back unchanged.
  if (t.size() < 2 || t[0] != '*' || t[1] != ' ') return t;
  const size_t begin = t.find_first_not_of(' ', 1);
  if (begin == std::string::npos) return t;
  const std::string getal = t.substr(begin);
  return IsGetal(getal) ? getal : t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cell layouts

void TVTCelLayout::Assign(const TVTCelLayout& bron) {
  index = bron.index;
  eenheid = bron.eenheid;
  breedte = bron.breedte;
  uitlijning = bron.uitlijning;
  decimalen = bron.decimalen;
  regels = bron.regels;
  zichtbaar = bron.zichtbaar;
  tabel = bron.tabel;
}

// "Jaar#2020" gives two lines and "Jaar#" gives two as well, the second one empty. The rest after
// the last "#" is added even when it is empty, so the result is at least 1.
int TVTCelLayout::SplitsKop(const std::string& tekst) {
  kop.clear();
  size_t begin = 0;
  for (size_t hekje; (hekje = tekst.find('#', begin)) != std::string::npos; begin = hekje + 1) {
    kop.push_back(tekst.substr(begin, hekje - begin));
  }
  kop.push_back(tekst.substr(begin));
  return static_cast<int>(kop.size());
}

// LeesRecord passes a null table for a column the store no longer has, so each step towards the
// store element is checked; the unit and decimals then keep the defaults of the base class.
TVTKolom::TVTKolom(TTabelOpslagList* aTabel, int aIndex) : TVTCelLayout(aTabel, aIndex) {
  uitlijning = taRightJustify;
  if (tabel && index >= 0 && index < tabel->Count() && tabel->Kolom(index)) {
    eenheid = tabel->Kolom(index)->Eenheid();
    decimalen = tabel->Kolom(index)->Decimalen();
  }
}

// Assign leaves the caption lines out, so they are copied here together with the total.
// TVTItem::Kopieer stops at Assign and leaves the target's captions as they were.
void TVTKolom::Kopieer(const TVTKolom& bron) {
  Assign(bron);
  kop = bron.kop;
  totaal = bron.totaal;
  totaal_tekst = bron.totaal_tekst;
}

// The argument is a store index, not necessarily this column's own. A negative value such as -1
// comes back as 0, and so does a column that does not exist.
int TVTKolom::Decimalen(int i) const {
  if (!tabel || i < 0 || i >= tabel->Count() || !tabel->Kolom(i)) return 0;
  return std::max(tabel->Kolom(i)->Decimalen(), 0);
}

TVTItem::TVTItem(TTabelOpslagList* aTabel, int aIndex) : TVTCelLayout(aTabel, aIndex) {
  uitlijning = taLeftJustify;
}

int TVTItem::Decimalen(int i) const {
  return tabel ? std::max(DecimalenOfGeen(tabel->ItemDecimalen(i)), 0) : 0;
}

// ---------------------------------------------------------------------------------------------
// TMaxTabel

TMaxTabel::TMaxTabel(TEigenaar eigenaar) : TAlgTabel(eigenaar) {}

// Decides where the extra header line goes: in Standaard a table with units gets one below the
// captions, in Gespiegeld a table without them does. Layout, Cellen, TekenLijnen and ExportText
// all turn this answer into u.
bool TMaxTabel::HeeftEenheden() const { return tabel_ && tabel_->HeeftEenheden(); }

// A hidden column with its flag set counts too, so room for the totals can be made although no
// shown column has one.
bool TMaxTabel::HeeftTotalen() const {
  return std::any_of(kolommen_.begin(), kolommen_.end(),
                     [](const auto& k) { return k.second->totaal; });
}

// The table must not be null and must be known to the report's store: ControleerTabel at the end
// replaces tabel_ by what the key finds, and drops this object when it finds nothing.
void TMaxTabel::KoppelTabel(TTabelOpslagList* tabel) {
  const TOpslagList& opslag = GetRapport().Opslag();
  tabel_ = tabel;
  tabel_sleutel_ = opslag.SleutelVan(tabel);
  auto& titel = titel_->Lines();
  if (titel.empty()) titel.emplace_back();
  titel[0] = tabel->Omschrijving();
  item_kop = tabel->ItemKop();
  items_.clear();
  kolommen_.clear();
  for (int i = 0; i < tabel->AantalRijen(); ++i) {
    auto item = std::make_unique<TVTItem>(tabel, i);
    item->eenheid = tabel->ItemEenheid(i, haakjes);
    item->decimalen = DecimalenOfGeen(tabel->ItemDecimalen(i));
    // The number of caption lines becomes the height of the row, so a name with one "#" gives a
    // row of two text lines.
    item->regels = item->SplitsKop(tabel->ItemNaam(i));
    items_.emplace_back(HekjesNaarSpaties(tabel->ItemNaam(i)), std::move(item));
  }
  rij_regels = tabel->AantalRijen();
  for (int i = 0; i < tabel->Count(); ++i) {
    kolommen_.emplace_back(HekjesNaarSpaties(tabel->Kolom(i)->VolledigeNaam()),
                           std::make_unique<TVTKolom>(tabel, i));
  }
  const int n = std::max(static_cast<int>(kolommen_.size()), 1);
  for (auto& [naam, kolom] : kolommen_) {
    // The space beside the name column is divided evenly and cut to whole pixels: a width of 600
    // with 100 for the names and 3 columns gives 166 each.
    kolom->breedte = static_cast<int>(rtl::Trunc(static_cast<double>(Width() - naam_breedte_) / n));
    kolom->regels = kolom->SplitsKop(tabel->Kolom(kolom->index)->Naam());
    // The header is as high as the longest caption; Cellen pads the shorter ones with empty lines.
    kop_regels = std::max(kop_regels, kolom->regels);
  }
  ControleerTabel();
}

void TMaxTabel::LeesRecord(rtl::TReader& reader) {
  TAlgTabel::LeesRecord(reader);
  TRapport& r = GetRapport();
  item_kop = reader.ReadString();
  tabel_sleutel_ = reader.ReadString();
  // The record holds the key, not the table itself. A key that is gone, or that now belongs to
  // another kind of element, gives null here, and then each column read below counts as lost.
  tabel_ = dynamic_cast<TTabelOpslagList*>(r.Opslag().Zoek(tabel_sleutel_));
  r.VoegNaamToe(tabel_sleutel_);
  orientatie = reader.ReadInteger();
  haakjes = reader.ReadBoolean();
  kop_regels = reader.ReadInteger();
  eerst_getoond = reader.ReadInteger();
  auto_breedte = reader.ReadBoolean();
  // The number of rows is not in the record but counted below, from the shown columns in
  // Gespiegeld and from the shown items in Standaard.
  rij_regels = 0;
  bool veranderd = false;
  // The record is read to its end in every case, so the page's next object is read right.
  const int n = reader.ReadInteger();
  for (int i = 0; i < n; ++i) {
    const bool bestaat = tabel_ && i < tabel_->Count() && tabel_->Kolom(i);
    std::unique_ptr<TVTKolom> kolom;
    if (bestaat) {
      kolom = std::make_unique<TVTKolom>(tabel_, i);
      kolom->SplitsKop(tabel_->Kolom(i)->Naam());
      kolom->eenheid = tabel_->Kolom(i)->EenheidTekst(haakjes);
    } else {
      // This object only receives the fields of the record and is thrown away at the continue
      // below.
      kolom = std::make_unique<TVTKolom>(nullptr, i);
      veranderd = true;
    }
    kolom->breedte = LeesMaat(reader, "kolombreedte");
    kolom->decimalen = reader.ReadInteger();
    kolom->uitlijning = static_cast<uint8_t>(reader.ReadInteger());
    kolom->regels = reader.ReadInteger();
    kolom->zichtbaar = reader.ReadBoolean();
    kolom->totaal = reader.ReadBoolean();
    // The index is not stored either: a column's place in the record is taken as its place in the
    // store.
    kolom->index = i;
    if (!bestaat) continue;
    if (kolom->zichtbaar && orientatie == kGespiegeld) ++rij_regels;
    kolommen_.emplace_back(HekjesNaarSpaties(tabel_->Kolom(i)->VolledigeNaam()), std::move(kolom));
  }
  const int m = reader.ReadInteger();
  for (int i = 0; i < m; ++i) {
    // One lost column makes the items count as lost too, as the whole table will be dropped. Their
    // fields are still read.
    const bool bestaat = tabel_ && i < tabel_->AantalRijen() && !veranderd;
    auto item = std::make_unique<TVTItem>(tabel_, i);
    if (bestaat) {
      item->SplitsKop(tabel_->ItemNaam(i));
      item->eenheid = tabel_->ItemEenheid(i, haakjes);
    } else {
      veranderd = true;
    }
    item->breedte = LeesMaat(reader, "breedte");
    item->decimalen = reader.ReadInteger();
    item->uitlijning = static_cast<uint8_t>(reader.ReadInteger());
    item->regels = reader.ReadInteger();
    item->zichtbaar = reader.ReadBoolean();
    if (!bestaat) continue;
    if (item->zichtbaar && orientatie == kStandaard) ++rij_regels;
    items_.emplace_back(HekjesNaarSpaties(tabel_->ItemNaam(i)), std::move(item));
  }
  // The message comes once, after all reading is done. Returning here keeps ControleerTabel from
  // computing cells and totals for a partly filled table.
  if (veranderd) {
    rtl::Messages().MessageDlg("Tabel " + tabel_sleutel_ + " is verwijderd uit LYS-bestand" + "\r" +
                                   "vanwege wijzigingen in DSD-bestand",
                               rtl::mtInformation, rtl::mbOK);
    LaatVallen();
    return;
  }
  ControleerTabel();
}

// The fields carry no tags, so LeesRecord must read them in exactly this order and a new field
// belongs at the same place in both. Captions, units and element names are left out because
// reading takes them from the store again.
void TMaxTabel::WriteToStream(rtl::TWriter& writer) const {
  TAlgTabel::WriteToStream(writer);
  writer.WriteString(item_kop);
  writer.WriteString(tabel_sleutel_);
  writer.WriteInteger(orientatie);
  writer.WriteBoolean(haakjes);
  writer.WriteInteger(kop_regels);
  writer.WriteInteger(eerst_getoond);
  writer.WriteBoolean(auto_breedte);
  writer.WriteInteger(static_cast<int32_t>(kolommen_.size()));
  for (const auto& [naam, k] : kolommen_) {
    writer.WriteInteger(k->breedte);
    writer.WriteInteger(k->decimalen);
    writer.WriteInteger(k->uitlijning);
    writer.WriteInteger(k->regels);
    writer.WriteBoolean(k->zichtbaar);
    writer.WriteBoolean(k->totaal);
  }
  writer.WriteInteger(static_cast<int32_t>(items_.size()));
  for (const auto& [naam, i] : items_) {
    writer.WriteInteger(i->breedte);
    writer.WriteInteger(i->decimalen);
    writer.WriteInteger(i->uitlijning);
    writer.WriteInteger(i->regels);
    writer.WriteBoolean(i->zichtbaar);
  }
}

// Has to run again when the number of columns or items changes, since the cache is addressed by
// those numbers.
void TMaxTabel::ControleerTabel() {
  TRapport& r = GetRapport();
  tabel_ = dynamic_cast<TTabelOpslagList*>(r.Opslag().Zoek(tabel_sleutel_));
  if (!tabel_) {
    rtl::Messages().MessageDlg(
        LeesbareNaam(tabel_sleutel_) + " komt niet meer voor in DSD-Bestand ", rtl::mtInformation,
        rtl::mbOK);
    MeldNietInDsd(r, "tabel", tabel_sleutel_);
    LaatVallen();
    return;
  }
  // An entry without a value means not asked for yet, which differs from an empty text that was
  // already fetched.
  cel_teksten_.assign(kolommen_.size() * items_.size(), std::nullopt);
  cel_plan_ = r.Opslag().EerstePlan();
  cel_verschuiving_ = tabel_->ItemVerschuiving();
  // Comes last because the totals are read through CelTekst, which needs the table, plan, shift
  // and cache set above.
  BerekenTotalen();
}

// The cache holds the text as the store gives it; decimals and the hiding of zeros are applied on
// each call, so changing those settings needs no new cache.
std::string TMaxTabel::CelTekst(int k, int i) const {
  // Columns lie one after another in the cache: with 4 items, item 1 of column 2 is at 1 + 2 * 4 =
  // 9. A place past the end gives an empty text.
  const size_t plek = static_cast<size_t>(i) + static_cast<size_t>(k) * items_.size();
  if (plek >= cel_teksten_.size()) return {};
  std::optional<std::string>& cel = cel_teksten_[plek];
  if (!cel) {
    const size_t kk = static_cast<size_t>(k);
    // k is a place in kolommen_, while the store is asked by the index the column carries.
    const int index = kk < kolommen_.size() ? kolommen_[kk].second->index : -1;
    const TOpslagElement* kolom =
        tabel_ && index >= 0 && index < tabel_->Count() ? tabel_->Kolom(index) : nullptr;
    cel = kolom ? kolom->WaardeTekst(cel_plan_, cel_verschuiving_ + i, 9) : std::string();
  }
  std::string t = *cel;
  // Texts leave unformatted, so a marked number still has its mark when GetoondeCel or the export
  // gets it.
  if (t.empty() || !IsGetal(t)) return t;
  // Decimals belong either to the columns or to the items of a table, and this picks the layout
  // that governs the cell.
  const int d = tabel_ && tabel_->HeeftDecimalen()
                    ? DecimalenOfGeen(kolommen_.at(static_cast<size_t>(k)).second->decimalen)
                    : DecimalenOfGeen(items_.at(static_cast<size_t>(i)).second->decimalen);
  t = MetDecimalen(t, d);
  // Tested after the decimals are applied, so a value that rounds to zero is blanked as well.
  if (!ToonNullen() && IsNulWaarde(t)) t.clear();
  return t;
}

// Once one column has a total, the sums are made for all of them. A text in any cell, even in a
// hidden item, ends the sum and leaves the total empty; an empty cell does not, and hidden numbers
// are not added.
void TMaxTabel::BerekenTotalen() {
  if (!HeeftTotalen()) return;
  for (size_t k = 0; k < kolommen_.size(); ++k) {
    double som = 0;
    bool getallen = true;
    for (size_t i = 0; i < items_.size(); ++i) {
      const std::string c = CelTekst(static_cast<int>(k), static_cast<int>(i));
      if (!c.empty() && !IsGetal(c)) {
        getallen = false;
        break;
      }
      // The sum of the values as shown, rounded to their cells' decimals.
      if (items_[i].second->zichtbaar && IsGetal(c)) som += rtl::StrToFloat(c);
    }
    // Two cells of 2.4 shown without decimals add up to 2 + 2 = 4, not 4.8. The sum is kept with
    // 15 decimals and TotaalTekst brings it to those of the column.
    kolommen_[k].second->totaal_tekst =
        getallen ? rtl::FloatToStrF(som, rtl::TFloatFormat::ffFixed, 15, 15) : std::string();
  }
}

// Gives an empty text when the column held texts or no sum was made yet. The column number must
// exist, as at() throws otherwise.
std::string TMaxTabel::TotaalTekst(int k) const {
  const TVTKolom& kolom = *kolommen_.at(static_cast<size_t>(k)).second;
  std::string t = kolom.totaal_tekst;
  if (!IsGetal(t)) return {};
  t = MetDecimalen(t, DecimalenOfGeen(kolom.decimalen));
  if (!ToonNullen() && IsNulWaarde(t)) t.clear();
  return t;
}

void TMaxTabel::Layout() {
  const int u = HeeftEenheden() ? 1 : 0;
  const int th = titel_->Height();
  if (orientatie == kGespiegeld) {
    // With no column units, two caption lines and a title of 16 pixels this is (1 + 2) * 16 + 16 =
    // 64, to which the rows are added.
    int h = ((1 - u) + kop_regels) * kRij + th;
    rij_regels = 0;
    for (const auto& [n, k] : kolommen_)
      if (k->zichtbaar) rij_regels += k->regels;
    SetHeight(h + rij_regels * kRij);
    int w = naam_breedte_;
    // The totals form an extra column here, which borrows the width of the item at eerst_getoond
    // even if that item is hidden. Cellen uses the same width.
    if (eerst_getoond >= 0 && HeeftTotalen() &&
        static_cast<size_t>(eerst_getoond) < items_.size()) {
      w += items_[static_cast<size_t>(eerst_getoond)].second->breedte;
    }
    for (auto& [n, item] : items_) {
      if (item->zichtbaar) w += item->breedte;
      if (tabel_) item->SplitsKop(tabel_->ItemNaam(item->index));
      kop_regels = std::max(kop_regels, static_cast<int>(item->kop.size()));
    }
    SetWidth(w);
  } else {
    // The totals are a row in this orientation, so they add one line to the height instead of a
    // column to the width.
    const int h = (u + kop_regels + (HeeftTotalen() ? 1 : 0)) * kRij + th;
    rij_regels = 0;
    for (const auto& [n, item] : items_)
      if (item->zichtbaar) rij_regels += item->regels;
    SetHeight(h + rij_regels * kRij);
    int w = naam_breedte_;
    for (auto& [n, k] : kolommen_) {
      if (k->zichtbaar) w += k->breedte;
      if (tabel_ && k->index < tabel_->Count()) k->SplitsKop(tabel_->Kolom(k->index)->Naam());
      kop_regels = std::max(kop_regels, static_cast<int>(k->kop.size()));
    }
    SetWidth(w);
  }
  titel_->SetWidth(Width());
}

// Measures in this table's own font on the report's shared canvas and puts the old font back, so
// other users of that canvas notice nothing. Without a report the width is 0.
int TMaxTabel::TekstBreedte(const std::string& tekst) const {
  const TRapport* r = Rapport();
  if (!r) return 0;
  Canvas& c = const_cast<TRapport*>(r)->MeetCanvas();
  const TFont oud = c.Font();
  c.Font() = Font();
  const int w = c.TextWidth(tekst);
  c.Font() = oud;
  return w;
}

// Calls cel for each shown cell with a position relative to the table's corner; Print adds its
// page position, Paint uses it as it is. Without columns or items there are no calls at all.
void TMaxTabel::Cellen(const Cel& cel) const {
  if (kolommen_.empty() || items_.empty()) return;
  const int u = HeeftEenheden() ? 1 : 0;
  const int th = titel_->Height();
  const int w0 = naam_breedte_;
  const TVTItem* eersteItem =
      eerst_getoond >= 0 && static_cast<size_t>(eerst_getoond) < items_.size()
          ? items_[static_cast<size_t>(eerst_getoond)].second.get()
          : nullptr;
  // Advances yo past the whole header, whatever the caption's length: with kop_regels at 3, a
  // caption of one line is followed by two empty cells, so the next cell starts level in each
  // column.
  auto kopCellen = [&](const TVTCelLayout& l, int xo, int& yo) {
    for (const std::string& regel : l.kop) {
      cel(regel, Uitlijning(l.uitlijning), l.breedte, xo, yo);
      yo += kRij;
    }
    for (int j = static_cast<int>(l.kop.size()); j < kop_regels; ++j) {
      cel("", Uitlijning(l.uitlijning), l.breedte, xo, yo);
      yo += kRij;
    }
  };
  if (orientatie == kGespiegeld) {
    int xo = w0;
    for (const auto& [naam, item] : items_) {
      if (!item->zichtbaar) continue;
      int yo = th;
      kopCellen(*item, xo, yo);
      if (u == 0) cel(item->eenheid, Uitlijning(item->uitlijning), item->breedte, xo, yo);
      xo += item->breedte;
    }
    if (HeeftTotalen() && eersteItem) {
      // xo has passed the last shown item by now, which puts the totals to the right of them.
      cel("Totaal", Uitlijning(eersteItem->uitlijning), eersteItem->breedte, xo, th);
    }
    int yo = th + kRij * kop_regels + kRij * (1 - u);
    for (size_t k = 0; k < kolommen_.size(); ++k) {
      const TVTKolom& kolom = *kolommen_[k].second;
      if (!kolom.zichtbaar) continue;
      cel(kolommen_[k].first, taLeftJustify, w0, 0, yo);
      const int tw = TekstBreedte(kolom.eenheid);
      // The unit shares the name's cell and is pushed against its right edge; it comes after the
      // name so that it lies on top of a long one.
      cel(kolom.eenheid, taLeftJustify, tw, w0 - tw, yo);
      int x = w0;
      for (size_t i = 0; i < items_.size(); ++i) {
        const TVTItem& item = *items_[i].second;
        if (!item.zichtbaar) continue;
        cel(GetoondeCel(CelTekst(static_cast<int>(k), static_cast<int>(i))),
            Uitlijning(item.uitlijning), item.breedte, x, yo);
        x += item.breedte;
      }
      if (kolom.totaal && eersteItem) {
        cel(TotaalTekst(static_cast<int>(k)), Uitlijning(eersteItem->uitlijning),
            eersteItem->breedte, x, yo);
      }
      // A row may be several lines high although each of its cells has one line of text, so the
      // step follows regels.
      yo += kolom.regels * kRij;
    }
  } else {
    cel(item_kop, taLeftJustify, w0, 0, th);
    int yo = th + kop_regels * kRij + u * kRij;
    for (const auto& [naam, item] : items_) {
      if (!item->zichtbaar) continue;
      cel(naam, taLeftJustify, w0, 0, yo);
      // Right-aligned text ends 3 pixels before its cell's edge: the cell starts 3 pixels
      // earlier, so the unit still ends there but its first characters are not cut off.
      const int tw = TekstBreedte(item->eenheid) + 3;
      cel(item->eenheid, taRightJustify, tw, w0 - tw, yo);
      yo += item->regels * kRij;
    }
    // yo has moved below the last shown item, where the totals of the columns end up as well.
    if (HeeftTotalen()) cel("Totaal", taLeftJustify, w0, 0, yo);
    int xo = w0;
    for (size_t k = 0; k < kolommen_.size(); ++k) {
      const TVTKolom& kolom = *kolommen_[k].second;
      if (!kolom.zichtbaar) continue;
      int y = th;
      kopCellen(kolom, xo, y);
      if (u == 1) {
        cel(kolom.eenheid, Uitlijning(kolom.uitlijning), kolom.breedte, xo, y);
        y += kRij;
      }
      for (size_t i = 0; i < items_.size(); ++i) {
        const TVTItem& item = *items_[i].second;
        if (!item.zichtbaar) continue;
        cel(GetoondeCel(CelTekst(static_cast<int>(k), static_cast<int>(i))),
            Uitlijning(kolom.uitlijning), kolom.breedte, xo, y);
        y += item.regels * kRij;
      }
      if (kolom.totaal) {
        cel(TotaalTekst(static_cast<int>(k)), Uitlijning(kolom.uitlijning), kolom.breedte, xo, y);
        y += kRij;
      }
      xo += kolom.breedte;
    }
  }
}

bool TMaxTabel::Print(int x, int y) {
  TRapportPanel::Print(x, y);
  Canvas* c = OutputCanvas();
  if (!c) return false;
  if (!kolommen_.empty() && !items_.empty()) {
    // One label is filled anew for each cell. The table owns it until Vrij, without which each
    // print would leave another label behind.
    TRapportLabel* label = Neem(std::make_unique<TRapportLabel>(this));
    label->Font() = Font();
    label->SetParent(nullptr);  // drawn by hand, not as a child
    Cellen([&](const std::string& tekst, TAlignment a, int breedte, int xo, int yo) {
      label->SetCaption(tekst);
      label->SetAlignment(a);
      label->SetWidth(breedte);
      label->Print(x + xo, y + yo);
    });
    Vrij(label);
  }
  // Drawn after the cells so the lines lie on top of them, and also when the table has no cells.
  TekenLijnen(*c, x, y);
  return false;
}

void TMaxTabel::TekenLijnen(Canvas& c, int x, int y) const {
  const uint8_t kaders = TabelKaders();
  const int u = HeeftEenheden() ? 1 : 0;
  const int t = titel_->Height();
  const int h = Height();
  const int w = Width();
  const int w0 = naam_breedte_;
  if (kaders & ktVooreersteW) TrekLijn(c, x + w0, y + t, x + w0, y + h);
  // Running positions of the vertical lines between the shown columns or items.
  auto tussen = [&](const auto& lijst, bool naLaatste) {
    int xo = x + w0;
    bool eerste = true;
    for (const auto& [naam, l] : lijst) {
      if (!l->zichtbaar) continue;
      if (!eerste) TrekLijn(c, xo, y + t, xo, y + h);
      eerste = false;
      xo += l->breedte;
    }
    if (naLaatste) TrekLijn(c, xo, y + t, xo, y + h);
  };
  // Draws a line below each shown row. With basis 2 and rows of 1 and 2 lines, they come at 3 and
  // 5 text lines below the title.
  auto rijen = [&](const auto& lijst, int basis, bool laatsteWit) {
    int s = 0;
    int laatste = -1;
    for (const auto& [naam, l] : lijst) {
      if (!l->zichtbaar) continue;
      s += l->regels;
      laatste = y + t + kRij * (basis + s);
      TrekLijn(c, x, laatste, x + w, laatste);
    }
    // Painting the last line over in white removes it again. The outer frame and title lines
    // follow later, so white cannot wipe them out.
    if (laatsteWit && laatste >= 0) {
      const TColor kleur = c.Pen().color;
      c.Pen().color = clWhite;
      TrekLijn(c, x, laatste, x + w, laatste);
      c.Pen().color = kleur;
    }
  };
  if (orientatie == kGespiegeld) {
    if ((kaders & ktVooreenh) && u == 0) {
      TrekLijn(c, x, y + t + kRij * (kop_regels + 1), x + w, y + t + kRij * (kop_regels + 1));
    }
    if (kaders & ktTussenW) tussen(items_, HeeftTotalen());
    if (kaders & ktTussenRij) rijen(kolommen_, (1 - u) + kop_regels, true);
  } else {
    if ((kaders & ktVooreenh) && u == 1) {
      TrekLijn(c, x, y + t + kRij * (1 + kop_regels), x + w, y + t + kRij * (1 + kop_regels));
    }
    if ((kaders & ktTussenW) && kolommen_.size() > 1) tussen(kolommen_, false);
    if (kaders & ktTussenRij) {
      rijen(items_, u + kop_regels, !HeeftTotalen() && !(kaders & ktBuiten));
    }
  }
  c.Pen().color = clBlack;
  if (kaders & ktBuiten) {
    // The frame lies one pixel outside the table on the left and right, clear of the texts in the
    // outer columns.
    c.Polyline({{x - 1, y}, {x - 1, y + h}, {x + w + 1, y + h}, {x + w + 1, y}, {x - 1, y}});
  }
  if (kaders & ktOnderTitel) TrekLijn(c, x, y + t, x + w, y + t);
  if (kaders & ktOnderKolTitel) {
    TrekLijn(c, x, y + t + kRij * kop_regels, x + w, y + t + kRij * kop_regels);
  }
}

void TMaxTabel::Paint(Canvas& canvas) {
  TRapportPanel::Paint(canvas);
  canvas.Font() = Font();
  Cellen([&](const std::string& tekst, TAlignment a, int breedte, int xo, int yo) {
    // The cell is first wiped in solid white; the brush is then made clear so the text does not
    // get a background of its own.
    canvas.Brush() = TBrush{clWhite, TBrushStyle::bsSolid};
    canvas.FillRect({xo, yo, xo + breedte, yo + kRij});
    canvas.Brush().style = TBrushStyle::bsClear;
    const int tw = canvas.TextWidth(tekst);
    // The name column's texts stand 3 pixels in, other left-aligned cells 1 pixel.
    const int tx = a == taRightJustify ? xo + breedte - 1 - tw
                   : a == taCenter     ? xo + breedte / 2 - tw / 2
                   : xo == 0           ? 3
                                       : xo + 1;
    canvas.TextRect({xo, yo, xo + breedte, yo + kRij}, tx, yo, tekst);
  });
  const TPen oud = canvas.Pen();
  canvas.Pen() = TPen{clBlack, 1, TPenStyle::psDot};
  // The dotted outline is open at the top and starts 16 pixels down.
  canvas.Polyline({{0, 16}, {0, Height() - 1}, {Width() - 1, Height() - 1}, {Width() - 1, 16}});
  canvas.Pen() = oud;
}

int TMaxTabel::ExportText(std::vector<std::string>& lines, int offset) {
  const int regel = TRapportObject::ExportText(lines, offset);
  const auto& titel = titel_->Lines();
  // Only title lines that fit the title's height are exported: 32 pixels gives at most two, even
  // if there are three.
  const int k = std::min(titel_->Height() / 16, static_cast<int>(titel.size()));
  for (int i = 0; i < k; ++i) ExportCel(lines, offset + regel + i, titel[static_cast<size_t>(i)]);
  const int l = offset + regel + k;
  const int u = HeeftEenheden() ? 1 : 0;
  const bool totalen = HeeftTotalen();
  if (orientatie == kGespiegeld) {
    ExportCel(lines, l, "");
    if (u == 0) ExportCel(lines, l + 1, "");
    for (const auto& [naam, item] : items_) {
      if (!item->zichtbaar) continue;
      ExportCel(lines, l, naam);
      if (u == 0) ExportCel(lines, l + 1, item->eenheid);
    }
    if (totalen) ExportCel(lines, l, "Totaal");
    int j = 0;
    for (size_t c = 0; c < kolommen_.size(); ++c) {
      const TVTKolom& kolom = *kolommen_[c].second;
      if (!kolom.zichtbaar) continue;
      // Each shown column takes one line here, whatever its height on the page. With l at 3 and u
      // at 0 the headers are on 3 and 4, so the first row is on 5.
      const int n = l + (1 - u) + j++ + 1;
      ExportCel(lines, n, kolommen_[c].first);
      if (u == 1) ExportCel(lines, n, kolom.eenheid);
      for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].second->zichtbaar) {
          ExportCel(lines, n, CelTekst(static_cast<int>(c), static_cast<int>(i)));
        }
      }
      if (totalen) ExportCel(lines, n, TotaalTekst(static_cast<int>(c)));
    }
  } else {
    ExportCel(lines, l, item_kop);
    if (u == 1) ExportCel(lines, l + 1, item_kop);
    for (const auto& [naam, kolom] : kolommen_) {
      if (!kolom->zichtbaar) continue;
      ExportCel(lines, l, naam);
      if (u == 1) ExportCel(lines, l + 1, kolom->eenheid);
    }
    int j = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      const TVTItem& item = *items_[i].second;
      if (!item.zichtbaar) continue;
      // Hidden items do not raise j, so no line is left blank for them.
      const int n = l + u + j++ + 1;
      ExportCel(lines, n, items_[i].first);
      if (u == 0) ExportCel(lines, n, item.eenheid);
      for (size_t c = 0; c < kolommen_.size(); ++c) {
        if (kolommen_[c].second->zichtbaar) {
          ExportCel(lines, n, CelTekst(static_cast<int>(c), static_cast<int>(i)));
        }
      }
    }
    if (totalen) {
      const int n = l + u + rij_regels + 1;
      ExportCel(lines, n, "Totaal");
      for (size_t c = 0; c < kolommen_.size(); ++c) {
        if (kolommen_[c].second->zichtbaar) ExportCel(lines, n, TotaalTekst(static_cast<int>(c)));
      }
    }
  }
  return regel;
}

bool TMaxTabel::Edit() {
  GetRapport().UI().DataTabelDialoog(*this);
  return false;
}

}  // namespace report
