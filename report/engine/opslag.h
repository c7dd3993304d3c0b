// The value store of a report run: every key of the data definition file mapped to a variable
// (TOpslagElement) or a table (TTabelOpslagList), each variable holding one list of values per
// plan (one output set). Keys are compared without regard to letter case.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace report {

class TOpslagList;
class TTabelOpslagList;

// One row's value: a number or a text.
struct TWaardeRecord {
  std::variant<double, std::string> waarde;
};

// The values of one plan, by row. Rows beyond the end or without a record are empty.
class TWaardenLijst {
 public:
  int Count() const { return static_cast<int>(rijen_.size()); }
  void ZetGetal(int rij, double getal);
  void ZetTekst(int rij, std::string tekst);
  // A row beyond the end first gets empty rows up to it; the old record of the row is replaced.
  void ZetWaardeRecord(int rij, std::unique_ptr<TWaardeRecord> record);
  bool IsLeeg(int rij) const;
  bool IsGetalWaarde(int rij) const;
  // A number in fixed notation with `decimalen` decimals (at most 18), in its general form
  // (FloatToStr) when `decimalen` is negative (none); a text unchanged; an empty row gives an
  // empty text.
  std::string WaardeTekst(int rij, int decimalen) const;
  const TWaardeRecord* Record(int rij) const;

 private:
  std::vector<std::unique_ptr<TWaardeRecord>> rijen_;
};

// Base of what the store holds under a key.
class TOpslagObject {
 public:
  virtual ~TOpslagObject() = default;
};

// One variable or one table column.
class TOpslagElement : public TOpslagObject {
 public:
  // Decimals empty: none (-1). Decimals that are no integer: a message, then none.
  TOpslagElement(std::string naam, std::string eenheid, std::string_view decimalenTekst,
                 bool uniek);

  int NieuwPlan();
  int AantalPlannen() const { return static_cast<int>(waarden_.size()); }
  // Null when there is no plan p.
  TWaardenLijst* Waarden(int plan);
  const TWaardenLijst* Waarden(int plan) const;
  std::string WaardeTekst(int plan, int rij, int decimalen) const;

  std::string EenheidTekst(bool haakjes) const;
  const std::string& Eenheid() const { return eenheid_; }
  const std::string& Naam() const { return naam_; }
  void ZetNaam(std::string naam) { naam_ = std::move(naam); }
  // With the prefix flag set: the prefix followed by the name, whose first letter is lowered
  // for good. Otherwise the name alone.
  std::string VolledigeNaam();
  bool HeeftDecimalen() const { return decimalen_ >= 0; }
  int Decimalen() const { return decimalen_; }
  void ZetDecimalen(int decimalen) { decimalen_ = decimalen; }

  const std::string& Voorvoegsel() const { return voorvoegsel_; }
  void ZetVoorvoegsel(std::string voorvoegsel) { voorvoegsel_ = std::move(voorvoegsel); }
  bool MetVoorvoegsel() const { return met_voorvoegsel_; }
  void ZetMetVoorvoegsel(bool aan) { met_voorvoegsel_ = aan; }
  TTabelOpslagList* Tabel() const { return tabel_; }
  void ZetTabel(TTabelOpslagList* tabel) { tabel_ = tabel; }
  bool Uniek() const { return uniek_; }
  bool Sleepbaar() const { return sleepbaar_; }
  void ZetSleepbaar(bool sleepbaar) { sleepbaar_ = sleepbaar; }

 private:
  std::vector<std::unique_ptr<TWaardenLijst>> waarden_;
  std::string eenheid_;
  std::string naam_;
  std::string voorvoegsel_;
  int decimalen_ = -1;
  TTabelOpslagList* tabel_ = nullptr;  // not owned
  bool uniek_;
  bool met_voorvoegsel_ = false;
  bool sleepbaar_ = true;
};

// Stores the text at plan p, row r: as a number when it reads as one (decimal separator '.'),
// else as text. A missing element stores nothing.
void ZetWaarde(TOpslagElement* element, int plan, int rij, const std::string& tekst);

// Unit and decimals of one row of a table.
struct TItemKenmerken {
  std::string eenheid;      // at most 20 characters
  uint8_t decimalen = 255;  // 255: none
};

// A table: its columns (elements owned by the store) and its row items.
class TTabelOpslagList : public TOpslagObject {
 public:
  explicit TTabelOpslagList(bool variabeleItems);

  const std::string& Omschrijving() const { return omschrijving_; }
  void ZetOmschrijving(std::string tekst) { omschrijving_ = std::move(tekst); }
  bool VariabeleItems() const { return variabele_items_; }
  int AantalRijen() const { return aantal_rijen_; }
  int BlokGrootte() const { return blok_grootte_; }
  void ZetAantalRijen(int rijen);  // both the declared count and the block size
  const std::string& ItemKop() const { return item_kop_; }
  void ZetItemKop(std::string kop) { item_kop_ = std::move(kop); }

  // Columns: key (without the table's prefix) -> element, in the order they were added.
  int Count() const { return static_cast<int>(kolommen_.size()); }
  const std::string& KolomSleutel(int i) const { return kolommen_.at(i).sleutel; }
  TOpslagElement* Kolom(int i) const { return kolommen_.at(i).element; }
  void VoegKolomToe(std::string sleutel, TOpslagElement* element);
  int IndexVanKolom(std::string_view sleutel) const;

  int AantalItems() const { return static_cast<int>(items_.size()); }
  int ItemVerschuiving() const;
  // The name of row `rij` for the current page. Of a variable-items table: that of the page's
  // first plan, or, when that plan's set did not name the row (an economics-only plan has no
  // feeding tables, a damaged set stops before them), that of the first later plan of the page
  // that did.
  std::string ItemNaam(int rij) const;
  std::string ItemEenheid(int rij, bool haakjes) const;
  int ItemDecimalen(int rij) const;
  // Appends an item for the plan; the blocks of earlier plans that lack items are first filled
  // with copies of this one. Returns the index of the appended item.
  int VoegItemToe(int plan, const std::string& naam, std::string_view eenheidTekst,
                  std::string_view decimalenTekst);
  // Names item `rij` of the list (the blocks of all plans counted), adding empty items up to
  // it; its unit and decimals stay as they were.
  void ZetItemNaam(int rij, const std::string& naam);

  bool HeeftEenheden() const;
  bool HeeftDecimalen() const;

  // The store whose first plan of the current page shifts the items; set by the store.
  void ZetOpslag(const TOpslagList* opslag) { opslag_ = opslag; }

 private:
  struct KolomEntry {
    std::string sleutel;
    TOpslagElement* element;  // not owned
  };
  struct Item {
    std::string naam;
    TItemKenmerken kenmerken;
    bool opgevuld = false;  // a copy that fills the block of a plan that lacked the item
  };
  std::string omschrijving_;
  bool variabele_items_;
  int aantal_rijen_ = 0;
  int blok_grootte_ = 0;
  std::vector<Item> items_;
  std::string item_kop_;
  std::vector<KolomEntry> kolommen_;
  const TOpslagList* opslag_ = nullptr;
};

// The store. It owns every element and table it was given, also those that stay out of the
// key index (a duplicate key), so that other references to them stay valid for the whole run.
class TOpslagList {
 public:
  TOpslagList() = default;
  TOpslagList(const TOpslagList&) = delete;
  TOpslagList& operator=(const TOpslagList&) = delete;

  // Takes ownership; the object is not yet reachable by key.
  template <class T>
  T* Neem(std::unique_ptr<T> object) {
    T* raw = object.get();
    Bewaar(std::move(object));
    return raw;
  }
  // Puts an owned object under a key. A key already present (in any letter case) is refused
  // with EStringListError and the index stays as it was.
  int Add(std::string sleutel, TOpslagObject* object);

  int Count() const { return static_cast<int>(index_.size()); }
  const std::string& Sleutel(int i) const { return index_.at(i).sleutel; }
  TOpslagObject* Element(int i) const { return index_.at(i).object; }
  int IndexOf(std::string_view sleutel) const;  // -1 when absent
  TOpslagObject* Zoek(std::string_view sleutel) const;
  // The key the object stands under; empty when it is not in the index.
  std::string SleutelVan(const TOpslagObject* object) const;

  int Nieuwplan();
  int AantalPlannen() const { return aantal_plannen_; }

  // Missing or no table: a message, and null.
  TTabelOpslagList* TabelBijNaam(std::string_view sleutel) const;
  // The element under table key + "." + column key. Missing or no element: a message, and null;
  // `herkomst` goes before the message (the file that names the column).
  TOpslagElement* TabelVarBijNaam(std::string_view tabel, std::string_view kolom,
                                  std::string_view herkomst = {}) const;

  // First plan of the layout page being shown; it shifts the items of variable-items tables.
  int EerstePlan() const { return eerste_plan_; }
  void ZetEerstePlan(int plan) { eerste_plan_ = plan; }
  // Last plan of that page, as far as a row's name is looked for in the plans after the first;
  // -1: every plan after it.
  int LaatstePlan() const { return laatste_plan_; }
  void ZetLaatstePlan(int plan) { laatste_plan_ = plan; }

 private:
  struct Entry {
    std::string sleutel;
    TOpslagObject* object;  // owned through owned_
  };
  void Bewaar(std::unique_ptr<TOpslagObject> object);
  bool Find(std::string_view sleutel, int& index) const;

  std::vector<std::unique_ptr<TOpslagObject>> owned_;
  std::vector<Entry> index_;  // sorted without regard to case
  int aantal_plannen_ = 0;
  int eerste_plan_ = 0;
  int laatste_plan_ = -1;
};

}  // namespace report
