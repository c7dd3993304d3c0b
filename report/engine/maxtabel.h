// The full data table: a whole table of the data definition for the first plan of the page,
// items down and columns across (Standaard) or the other way round (Gespiegeld), with a header
// of caption lines, optionally a line of units and totals.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/engine/opslag.h"
#include "report/engine/tabellen.h"

namespace report {

// The layout of one column or item: width, decimals, alignment, caption lines, visibility.
class TVTCelLayout {
 public:
  TVTCelLayout(TTabelOpslagList* aTabel, int aIndex) : index(aIndex), tabel(aTabel) {}
  virtual ~TVTCelLayout() = default;

  // Copies everything but the caption lines.
  virtual void Assign(const TVTCelLayout& bron);
  // The decimals of element i in the store, at least 0.
  virtual int Decimalen(int i) const = 0;
  // The caption lines: the text split at every "#" (an empty text is one empty line); returns
  // their number.
  int SplitsKop(const std::string& tekst);

  int breedte = 125;
  std::string eenheid;
  int decimalen = -1;
  bool zichtbaar = true;
  uint8_t uitlijning = taLeftJustify;
  int index = 0;
  int regels = 1;
  std::vector<std::string> kop;
  TTabelOpslagList* tabel = nullptr;  // not owned
};

class TVTKolom : public TVTCelLayout {
 public:
  TVTKolom(TTabelOpslagList* tabel, int index);
  void Kopieer(const TVTKolom& bron);
  int Decimalen(int i) const override;

  bool totaal = false;
  std::string totaal_tekst;
};

class TVTItem : public TVTCelLayout {
 public:
  TVTItem(TTabelOpslagList* tabel, int index);
  void Kopieer(const TVTItem& bron) { Assign(bron); }
  int Decimalen(int i) const override;
};

class TMaxTabel : public TAlgTabel {
 public:
  enum { kGespiegeld = 0, kStandaard = 1 };

  explicit TMaxTabel(TEigenaar eigenaar);
  int TypeCode() const override { return roMaxTabel; }

  // Binds a new table (a palette drop) to a store table.
  void KoppelTabel(TTabelOpslagList* tabel);
  // Looks the table up again and fills the cell texts of the page's first plan.
  void ControleerTabel();
  void BerekenTotalen();
  std::string CelTekst(int kolom, int item) const;
  std::string TotaalTekst(int kolom) const;
  bool HeeftEenheden() const;
  bool HeeftTotalen() const;

  TTabelOpslagList* Tabel() const { return tabel_; }
  const std::string& TabelSleutel() const { return tabel_sleutel_; }
  std::vector<std::pair<std::string, std::unique_ptr<TVTKolom>>>& Kolommen() { return kolommen_; }
  std::vector<std::pair<std::string, std::unique_ptr<TVTItem>>>& Items() { return items_; }

  int orientatie = kStandaard;
  bool haakjes = true;
  int kop_regels = 1;
  int rij_regels = 0;
  int eerst_getoond = 0;
  bool auto_breedte = true;
  std::string item_kop;

  void Layout() override;
  bool Print(int x, int y) override;
  void Paint(Canvas& canvas) override;
  int ExportText(std::vector<std::string>& lines, int offset) override;
  bool Edit() override;
  void WriteToStream(rtl::TWriter& writer) const override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;

 private:
  using Cel = std::function<void(const std::string& tekst, TAlignment uitlijning, int breedte,
                                 int xo, int yo)>;
  // Every cell of the table at its place (x, y of the table's corner on the output).
  void Cellen(const Cel& cel) const;
  void TekenLijnen(Canvas& c, int x, int y) const;
  int TekstBreedte(const std::string& tekst) const;

  std::vector<std::pair<std::string, std::unique_ptr<TVTKolom>>> kolommen_;
  std::vector<std::pair<std::string, std::unique_ptr<TVTItem>>> items_;
  // The cell texts of the plan ControleerTabel found, each made when first asked for: a page
  // shows few of a table's cells.
  mutable std::vector<std::optional<std::string>> cel_teksten_;
  int cel_plan_ = 0;
  int cel_verschuiving_ = 0;
  std::string tabel_sleutel_;
  TTabelOpslagList* tabel_ = nullptr;
};

}  // namespace report
