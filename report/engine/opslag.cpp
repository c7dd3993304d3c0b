/*
 * Holds the values of a report run and turns them back into text. Objects enter through
 * TOpslagList, which owns them and finds them by a sorted, case-blind key index; Nieuwplan then
 * gives each indexed element a value list for the new plan. After that, ZetWaarde can fill rows,
 * and WaardeTekst formats them. Tables keep their row items in one flat list, a block per plan
 * when the items are variable, and ask the store for the page's first and last plan to find the
 * right block.
 */
#include "report/engine/opslag.h"

#include <algorithm>

#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "base/rtl/stringlist.h"
#include "report/engine/tekst.h"

namespace report {

namespace {

// Output sets always carry '.' as their decimal separator, whatever the program has set.
const rtl::TFormatSettings& PuntNotatie() {
  static const rtl::TFormatSettings fs;
  return fs;
}

// An empty unit stays empty even when brackets are asked for, so no bare "()" is printed.
std::string TussenHaakjes(const std::string& eenheid, bool haakjes) {
  if (haakjes && !eenheid.empty()) return "(" + eenheid + ")";
  return eenheid;
}

}  // namespace

// --- TWaardenLijst ---

void TWaardenLijst::ZetGetal(int rij, double getal) {
  auto record = std::make_unique<TWaardeRecord>();
  record->waarde = getal;
  ZetWaardeRecord(rij, std::move(record));
}

void TWaardenLijst::ZetTekst(int rij, std::string tekst) {
  auto record = std::make_unique<TWaardeRecord>();
  record->waarde = std::move(tekst);
  ZetWaardeRecord(rij, std::move(record));
}

void TWaardenLijst::ZetWaardeRecord(int rij, std::unique_ptr<TWaardeRecord> record) {
  if (rij < 0) return;
  const auto r = static_cast<size_t>(rij);
  // The gap is filled with null records, which count as empty: writing row 4 of an empty list
  // makes Count 5 and leaves rows 0 to 3 empty.
  if (r >= rijen_.size()) rijen_.resize(r + 1);
  rijen_[r] = std::move(record);
}

const TWaardeRecord* TWaardenLijst::Record(int rij) const {
  if (rij < 0 || static_cast<size_t>(rij) >= rijen_.size()) return nullptr;
  return rijen_[static_cast<size_t>(rij)].get();
}

bool TWaardenLijst::IsLeeg(int rij) const { return Record(rij) == nullptr; }

bool TWaardenLijst::IsGetalWaarde(int rij) const {
  const TWaardeRecord* record = Record(rij);
  return record != nullptr && std::holds_alternative<double>(record->waarde);
}

std::string TWaardenLijst::WaardeTekst(int rij, int decimalen) const {
  const TWaardeRecord* record = Record(rij);
  if (record == nullptr) return {};
  if (const auto* tekst = std::get_if<std::string>(&record->waarde)) return *tekst;
  // No decimals is no count of decimals: the number in its general form.
  if (decimalen < 0) return rtl::FloatToStr(std::get<double>(record->waarde), PuntNotatie());
  // Negative counts have already returned, so in effect the clamp only caps large ones: 25 becomes
  // 18.
  return rtl::FloatToStrF(std::get<double>(record->waarde), rtl::TFloatFormat::ffFixed, 18,
                          std::clamp(decimalen, 0, 18), PuntNotatie());
}

// --- TOpslagElement ---

TOpslagElement::TOpslagElement(std::string naam, std::string eenheid,
                               std::string_view decimalenTekst, bool uniek)
    : eenheid_(std::move(eenheid)), naam_(std::move(naam)), uniek_(uniek) {
  if (decimalenTekst.empty()) return;
  int decimalen = -1;
  if (rtl::TryStrToInt(decimalenTekst, decimalen)) {
    decimalen_ = decimalen;
  } else {
    rtl::Messages().ShowMessage(
        "TOpslagElement.Create: kan decimalen string niet converteren in eenheden bestand");
  }
}

int TOpslagElement::NieuwPlan() {
  // The position of the new list is its plan number, which TOpslagList::Nieuwplan checks against
  // its own count.
  waarden_.push_back(std::make_unique<TWaardenLijst>());
  return static_cast<int>(waarden_.size()) - 1;
}

TWaardenLijst* TOpslagElement::Waarden(int plan) {
  if (plan < 0 || static_cast<size_t>(plan) >= waarden_.size()) return nullptr;
  return waarden_[static_cast<size_t>(plan)].get();
}

const TWaardenLijst* TOpslagElement::Waarden(int plan) const {
  if (plan < 0 || static_cast<size_t>(plan) >= waarden_.size()) return nullptr;
  return waarden_[static_cast<size_t>(plan)].get();
}

std::string TOpslagElement::WaardeTekst(int plan, int rij, int decimalen) const {
  const TWaardenLijst* lijst = Waarden(plan);
  return lijst == nullptr ? std::string{} : lijst->WaardeTekst(rij, decimalen);
}

std::string TOpslagElement::EenheidTekst(bool haakjes) const {
  return TussenHaakjes(eenheid_, haakjes);
}

std::string TOpslagElement::VolledigeNaam() {
  std::string result;
  if (met_voorvoegsel_) {
    result = voorvoegsel_;
    // This changes the stored name, so Naam() also returns the lowered form afterwards: prefix
    // "max. " with "Druk" gives "max. druk", and Naam() then gives "druk".
    if (!naam_.empty()) naam_[0] = rtl::casefold::Lower(naam_[0]);
  }
  return result + naam_;
}

void ZetWaarde(TOpslagElement* element, int plan, int rij, const std::string& tekst) {
  if (element == nullptr) return;
  TWaardenLijst* lijst = element->Waarden(plan);
  // The plan must have been opened with NieuwPlan first; a value for an unknown plan is dropped
  // silently.
  if (lijst == nullptr) return;
  double getal = 0;
  // The choice made here decides the later output: "12.5" becomes a number that WaardeTekst
  // formats anew, while unreadable text comes back exactly as it was stored.
  if (rtl::TryStrToFloat(tekst, getal, PuntNotatie())) {
    lijst->ZetGetal(rij, getal);
  } else {
    lijst->ZetTekst(rij, tekst);
  }
}

// --- TTabelOpslagList ---

TTabelOpslagList::TTabelOpslagList(bool variabeleItems) : variabele_items_(variabeleItems) {}

void TTabelOpslagList::ZetAantalRijen(int rijen) {
  aantal_rijen_ = rijen;
  blok_grootte_ = rijen;
}

void TTabelOpslagList::VoegKolomToe(std::string sleutel, TOpslagElement* element) {
  kolommen_.push_back({std::move(sleutel), element});
}

int TTabelOpslagList::IndexVanKolom(std::string_view sleutel) const {
  for (size_t i = 0; i < kolommen_.size(); ++i) {
    if (rtl::casefold::Equal(kolommen_[i].sleutel, sleutel)) return static_cast<int>(i);
  }
  return -1;
}

// With first plan 2 and blocks of 10 rows the shift is 20. A table with fixed items has no shift,
// as all plans share one set of items.
int TTabelOpslagList::ItemVerschuiving() const {
  if (!variabele_items_ || opslag_ == nullptr) return 0;
  return opslag_->EerstePlan() * blok_grootte_;
}

std::string TTabelOpslagList::ItemNaam(int rij) const {
  const int i = rij + ItemVerschuiving();
  if (i < 0 || i >= AantalItems()) return {};
  if (variabele_items_ && rij >= 0 && rij < blok_grootte_) {
    size_t einde = items_.size();
    if (opslag_ != nullptr && opslag_->LaatstePlan() >= 0) {
      // The last plan is inclusive, hence the + 1. With blocks of 3, first plan 1 and last plan 2,
      // row 1 starts at item 4 and the search ends before item 9, so it tries items 4 and 7.
      einde = std::min(einde, static_cast<size_t>(opslag_->LaatstePlan() + 1) *
                                  static_cast<size_t>(blok_grootte_));
    }
    // A step of one block reaches the same row in the next plan. The row test above guarantees a
    // block size of at least 1, so the loop always advances.
    for (size_t j = static_cast<size_t>(i); j < einde; j += static_cast<size_t>(blok_grootte_)) {
      if (!items_[j].opgevuld && !items_[j].naam.empty()) return items_[j].naam;
    }
  }
  // No plan of the page named the row itself, so the item's own text is used, be it a filler's
  // copied name or an empty one.
  return items_[static_cast<size_t>(i)].naam;
}

// Indexes without ItemVerschuiving: the unit comes from the item at the given position, whichever
// plan the page starts with.
std::string TTabelOpslagList::ItemEenheid(int rij, bool haakjes) const {
  if (rij < 0 || rij >= AantalItems()) return {};
  return TussenHaakjes(items_[static_cast<size_t>(rij)].kenmerken.eenheid, haakjes);
}

// Two results mean no decimals: -1 for a row outside the list, and 255 for an item that was given
// none.
int TTabelOpslagList::ItemDecimalen(int rij) const {
  if (rij < 0 || rij >= AantalItems()) return -1;
  return items_[static_cast<size_t>(rij)].kenmerken.decimalen;
}

int TTabelOpslagList::VoegItemToe(int plan, const std::string& naam, std::string_view eenheidTekst,
                                  std::string_view decimalenTekst) {
  Item item{naam, {}};
  item.kenmerken.eenheid = std::string(eenheidTekst.substr(0, 20));
  // A byte, as the decimals of an item are kept; the text must be an integer.
  if (!decimalenTekst.empty()) {
    // StrToInt throws on other text, before the list has been touched. "-1" is stored as 255,
    // which means none.
    item.kenmerken.decimalen = static_cast<uint8_t>(rtl::StrToInt(decimalenTekst));
  }
  if (plan > 0) {
    // With plan 2, blocks of 10 and 13 items present, 20 are required: 7 fillers are added and the
    // item itself lands at index 20. The product is 64-bit so that it can't overflow an int.
    const int64_t vereist = static_cast<int64_t>(plan) * blok_grootte_;
    Item kopie = item;
    // The mark lets ItemNaam pass over the copy and look for a name in a later plan.
    kopie.opgevuld = true;
    while (static_cast<int64_t>(items_.size()) < vereist) items_.push_back(kopie);
  }
  items_.push_back(std::move(item));
  return static_cast<int>(items_.size()) - 1;
}

void TTabelOpslagList::ZetItemNaam(int rij, const std::string& naam) {
  if (rij < 0) return;
  if (static_cast<size_t>(rij) >= items_.size()) items_.resize(static_cast<size_t>(rij) + 1);
  items_[static_cast<size_t>(rij)].naam = naam;
  // A filler that is named becomes a real item; with the mark left on, ItemNaam would skip the new
  // name.
  items_[static_cast<size_t>(rij)].opgevuld = false;
}

bool TTabelOpslagList::HeeftEenheden() const {
  return std::any_of(kolommen_.begin(), kolommen_.end(), [](const KolomEntry& k) {
    return k.element != nullptr && !k.element->Eenheid().empty();
  });
}

bool TTabelOpslagList::HeeftDecimalen() const {
  return std::any_of(kolommen_.begin(), kolommen_.end(), [](const KolomEntry& k) {
    return k.element != nullptr && k.element->Decimalen() != -1;
  });
}

// --- TOpslagList ---

void TOpslagList::Bewaar(std::unique_ptr<TOpslagObject> object) {
  // The table needs this link to ask for the page's plans. It must be set before the move, which
  // empties the pointer.
  if (auto* tabel = dynamic_cast<TTabelOpslagList*>(object.get())) tabel->ZetOpslag(this);
  owned_.push_back(std::move(object));
}

// On a miss, index is the place where the key belongs, which Add uses to insert: with "a" and "C"
// present, "B" gives false and index 1.
bool TOpslagList::Find(std::string_view sleutel, int& index) const {
  auto it = std::lower_bound(
      index_.begin(), index_.end(), sleutel,
      [](const Entry& e, std::string_view k) { return rtl::casefold::Compare(e.sleutel, k) < 0; });
  index = static_cast<int>(it - index_.begin());
  return it != index_.end() && rtl::casefold::Compare(it->sleutel, sleutel) == 0;
}

int TOpslagList::Add(std::string sleutel, TOpslagObject* object) {
  int index = 0;
  if (Find(sleutel, index)) {
    throw rtl::EStringListError("String list does not allow duplicates");
  }
  // Inserting moves the later entries up, so an index obtained earlier may point to another key
  // afterwards.
  index_.insert(index_.begin() + index, Entry{std::move(sleutel), object});
  return index;
}

std::string TOpslagList::SleutelVan(const TOpslagObject* object) const {
  for (const Entry& e : index_)
    if (e.object == object && object != nullptr) return e.sleutel;
  return {};
}

int TOpslagList::IndexOf(std::string_view sleutel) const {
  int index = 0;
  return Find(sleutel, index) ? index : -1;
}

TOpslagObject* TOpslagList::Zoek(std::string_view sleutel) const {
  const int i = IndexOf(sleutel);
  return i < 0 ? nullptr : index_[static_cast<size_t>(i)].object;
}

// Elements must be in the index before the first plan is opened. One added after plan 0 would
// return 0 where 1 is expected, and the exception follows; the plan count and the elements already
// visited stay extended. Owned elements outside the index get no list here.
int TOpslagList::Nieuwplan() {
  const int n = aantal_plannen_;
  aantal_plannen_ = n + 1;
  for (const Entry& entry : index_) {
    if (auto* element = dynamic_cast<TOpslagElement*>(entry.object)) {
      if (element->NieuwPlan() != n) {
        throw rtl::Exception("TOpslagList.Nieuwplan: Result klopt niet.");
      }
    }
  }
  return n;
}

TTabelOpslagList* TOpslagList::TabelBijNaam(std::string_view sleutel) const {
  // The cast also gives null when the key belongs to a variable, so that case gets the same
  // message as a missing key.
  auto* tabel = dynamic_cast<TTabelOpslagList*>(Zoek(sleutel));
  if (tabel == nullptr) {
    rtl::Messages().ShowMessage("TOpslagList.TabelBijNaam: kan " + std::string(sleutel) +
                                " niet vinden");
  }
  return tabel;
}

TOpslagElement* TOpslagList::TabelVarBijNaam(std::string_view tabel, std::string_view kolom,
                                             std::string_view herkomst) const {
  auto* element =
      dynamic_cast<TOpslagElement*>(Zoek(std::string(tabel) + "." + std::string(kolom)));
  if (element == nullptr) {
    rtl::Messages().ShowMessage(std::string(herkomst) + "TOpslagList.TabelVarBijNaam: kan " +
                                std::string(tabel) + ", " + std::string(kolom) + " niet vinden");
  }
  return element;
}

}  // namespace report
