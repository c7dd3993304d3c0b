// Variable objects: one variable of the data definition on one line, a name, a unit and one value
// per plan shown on the page; and the cell object that shows one cell of a table that way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/engine/labels.h"
#include "report/engine/opslag.h"
#include "report/engine/rapport_object.h"

namespace report {

class TVarObject;

// "No decimals" as a count: an element's -1 and an item's 255 are none (-1).
inline int DecimalenOfGeen(int decimalen) {
  return decimalen < 0 || decimalen == 255 ? -1 : decimalen;
}

// A unit in a currency ("gld", "gld/jaar", "euro"): shown as the data definitions of the report's
// currency give it, saved as the design holds it.
bool IsValutaEenheid(const std::string& eenheid);
// The unit a record saves: the shown one, but a currency unit as the record read held it, so that
// a set opened over plans in another currency is saved as it was.
std::string TeBewarenEenheid(const std::string& getoond, const std::string& ontwerp);

// The row of value labels of a variable object, one per plan column.
class TVarVelden {
 public:
  // n right-aligned labels on the object, window colour.
  TVarVelden(TVarObject* object, int n);

  int Aantal() const { return static_cast<int>(velden_.size()); }
  TRapportLabel& Veld(int i) { return *velden_.at(static_cast<size_t>(i)); }
  const TRapportLabel& Veld(int i) const { return *velden_.at(static_cast<size_t>(i)); }
  // Read from the first label, set on every label.
  TAlignment GetAlignment() const;
  void SetAlignment(TAlignment a);
  int Breedte() const;
  void SetBreedte(int w);
  bool GetGrijs() const;
  void SetGrijs(bool grijs);
  // Appends right-aligned labels or frees labels from the end until there are n.
  void SetAantal(int n);

 private:
  void VoegToe();
  TVarObject* object_;
  std::vector<TRapportLabel*> velden_;  // owned by the object
};

// The 13 display settings of a variable object as its record holds them.
struct TVarInstellingen {
  int naam_left = 0;
  int naam_width = 200;
  int eenheid_left = 0;
  int eenheid_width = 50;
  int eenheid_uitlijning = taRightJustify;
  int waarde_uitlijning = taRightJustify;
  int inspringen = 0;
  bool haakjes = true;
  bool eenheid_voor = true;
  bool grijs = false;
  int decimalen = 0;
  std::string eenheid;
  bool ouder_naam = false;

  void Lees(rtl::TReader& reader);
  void Schrijf(rtl::TWriter& writer) const;
};

class TVarObject : public TRapportObject {
 public:
  explicit TVarObject(TEigenaar eigenaar);
  int TypeCode() const override { return roVar; }

  TRapportLabel& NaamLabel() { return *naam_; }
  TRapportLabel& EenheidLabel() { return *eenheid_; }
  TVarVelden& Velden() { return *velden_; }
  TOpslagElement* Element() const { return element_; }
  int Decimalen() const { return decimalen_; }
  bool Haakjes() const { return haakjes_; }
  bool EenheidVoor() const { return eenheid_voor_; }
  const std::string& Eenheid() const { return eenheid_tekst_; }
  int Inspringen() const { return inspringen_; }
  void SetInspringen(int n);
  bool OuderNaam() const { return ouder_naam_; }
  void SetOuderNaam(bool o) { ouder_naam_ = o; }
  bool KolomTabelZichtbaar() const { return kolom_tabel_zichtbaar_; }
  void SetKolomTabelZichtbaar(bool z) { kolom_tabel_zichtbaar_ = z; }

  // Binds an unbound object to a store element and takes its decimals.
  void KoppelElement(TOpslagElement* element);
  void SetDecimalen(int n);
  void SetHaakjes(bool haakjes);
  void SetEenheid(const std::string& eenheid);
  void SetEenheidVoor(bool voor);
  void SetToonNullen(bool toon);
  // Refreshes only the name.
  void ToonNaam();
  // The display settings of another variable object (not decimals, indent, unit, show-zero).
  void Assign(const TVarObject& bron);

  // The settings as a record saves them (a currency unit as the design holds it).
  TVarInstellingen Instellingen() const;
  void ZetInstellingen(const TVarInstellingen& i);

  void ShowValues() override;
  // Lays the labels out along the line; a value that breaks into lines makes it higher.
  void Changed() override;
  int Groei() const override { return groei_; }
  void WriteToStream(rtl::TWriter& writer) const override;
  int ExportText(std::vector<std::string>& lines, int offset) override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;
  // The record after its type code, without the bound flag and key.
  void LeesBasisEnInstellingen(rtl::TReader& reader);
  void SchrijfVarRecord(rtl::TWriter& writer, bool metSleutel) const;
  TOpslagElement* element_ = nullptr;  // not owned
  int gelezen_decimalen_ = 0;          // from the record's settings, kept while unbound

 private:
  void ToonEenheid();
  bool haakjes_ = true;
  TRapportLabel* naam_ = nullptr;
  TRapportLabel* eenheid_ = nullptr;
  std::unique_ptr<TVarVelden> velden_;
  std::string eenheid_tekst_;
  std::string ontwerp_valuta_;  // a currency unit the settings gave, kept for saving
  bool eenheid_voor_ = true;
  int decimalen_ = 0;
  int inspringen_ = 0;
  std::string inspring_tekst_;
  bool kolom_tabel_zichtbaar_ = true;
  bool ouder_naam_ = false;
  int groei_ = 0;  // the lines beyond the first that its values take
};

// One cell of a table (a row of one column) shown as a variable; it owns the element it makes.
class TTabVarObject : public TVarObject {
 public:
  explicit TTabVarObject(TEigenaar eigenaar);
  ~TTabVarObject() override;
  int TypeCode() const override { return roTabVar; }

  // Binds to the cell; keys are store keys (the column's with its table's prefix). Every plan of
  // the store is copied, each from its own rows.
  void KoppelCel(const std::string& tabelSleutel, const std::string& kolomSleutel, int rij);
  int Rij() const { return rij_; }
  const std::string& TabelSleutel() const { return tabel_sleutel_; }
  const std::string& KolomSleutel() const { return kolom_sleutel_; }
  // The store's column element of a bound cell; none while the cell is unbound.
  const TOpslagElement* Kolom() const { return Element() ? kolom_ : nullptr; }

  void WriteToStream(rtl::TWriter& writer) const override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;

 private:
  std::string tabel_sleutel_;
  std::string kolom_sleutel_;
  int rij_ = 0;
  TTabelOpslagList* tabel_ = nullptr;
  TOpslagElement* kolom_ = nullptr;
  std::unique_ptr<TOpslagElement> eigen_element_;
};

// Makes a store element for row r of a column, with every plan of the store copied from its own
// rows; shared by cell objects and column tables.
std::unique_ptr<TOpslagElement> MaakCelElement(const TOpslagList& opslag, TTabelOpslagList& tabel,
                                               TOpslagElement& kolom, int rij);

}  // namespace report
