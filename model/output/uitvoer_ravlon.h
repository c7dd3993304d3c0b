// The output-set writer: learns the variables and tables from the binary output definitions,
// collects the output set's lines in memory while the output content fills them, and writes the
// ".qdm" file in one go when asked to save.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace dzm {

// Definition of one variable of the output set.
struct TVarDef {
  int RegelIndex = -1;  // index of its line in Regels; -1 until first written
};

// Definition of one table of the output set.
struct TTabDef {
  std::string Omschrijving;
  int Rijen = 0;
  int Kolommen = 0;  // cells per row line, the first cell included
  bool Genummerd = false;
  int RegelIndex = -1;  // index of the block's description line; -1 until the block exists
};

// Names in the order of the definition file, each with its definition. Lookup is a binary
// search, so the names must stand in ascending byte order, as the definition file gives them.
template <class Def>
class TDefList {
 public:
  void Reserve(size_t aantal) { items_.reserve(aantal); }
  void Add(std::string naam, Def def) {
    items_.push_back({std::move(naam), std::move(def)});
    laatste_ = -1;
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Naam(int i) const { return items_[i].naam; }
  Def& Item(int i) { return items_[i].def; }
  const Def& Item(int i) const { return items_[i].def; }
  // Index of naam; raises rtl::Exception when the name is not found.
  int GetDef(const std::string& naam) const;

 private:
  struct Entry {
    std::string naam;
    Def def;
  };
  std::vector<Entry> items_;
  mutable int laatste_ = -1;  // index found last
};

// One value written to the output set.
class TWaarde {
 public:
  TWaarde() = default;  // no value: refused when written
  TWaarde(int v) : v_(int64_t{v}) {}
  TWaarde(int64_t v) : v_(v) {}
  TWaarde(bool v) : v_(v) {}
  TWaarde(char v) : v_(v) {}
  TWaarde(float v) : v_(double{v}) {}
  TWaarde(double v) : v_(v) {}
  TWaarde(std::string v) : v_(std::move(v)) {}
  TWaarde(const char* v) : v_(std::string(v)) {}
  const auto& Value() const { return v_; }

 private:
  std::variant<std::monostate, int64_t, bool, char, double, std::string> v_;
};

// Position (1-based) of the n-th TAB of regel; length + 1 when it has fewer; 0 for n = 0.
int TabPositie(const std::string& regel, int n);

class TUitvoerRavlon {
 public:
  // Reads the definition file; raises rtl::Exception when it is missing or unreadable.
  explicit TUitvoerRavlon(const std::string& definitieBestand);
  // Hands the room of its lines on to the next output set of the process.
  ~TUitvoerRavlon();
  TUitvoerRavlon(const TUitvoerRavlon&) = delete;
  TUitvoerRavlon& operator=(const TUitvoerRavlon&) = delete;

  std::string UitvoerBestand;
  TDefList<TTabDef> TabelDefs;
  TDefList<TVarDef> VarDefs;
  std::vector<std::string> Regels;
  std::vector<std::string> Deelprogrammas;

  void VulVar(const std::string& naam, const TWaarde& waarde);
  void VulCel(const std::string& tabel, int rij, int kolom, const TWaarde& waarde);
  void VulRij(const std::string& tabel, int rij, std::initializer_list<TWaarde> waarden);
  void VulRij(const std::string& tabel, int rij, const std::vector<TWaarde>& waarden);
  TTabDef& ZoekTabel(const std::string& tabel);

  // The whole output set: header lines, the written lines, then an empty block for every
  // non-numbered table never written. Raises when no header line was given.
  std::vector<std::string> Inhoud() const;
  // Writes Inhoud() to UitvoerBestand (CR LF, replacing an existing file).
  void Opslaan() const;

  static std::string MaakString(const TWaarde& waarde);
  // Appends MaakString(waarde) to regel.
  static void VoegToe(std::string& regel, const TWaarde& waarde);

 private:
  void VulRij(const std::string& tabel, int rij, const TWaarde* waarden, size_t aantal);
  // Empty blocks of the non-numbered tables never written, which end the output set.
  std::vector<std::string> OngeschrevenTabellen() const;

  // The row VulRij makes, kept with its room from row to row.
  std::unique_ptr<char[]> werkRegel_;
  size_t werkRuimte_ = 0;
  void LeesDefinities(const std::string& bestand);
  // Appends the block; ruimteVoorCellen gives its rows room for the cells to come.
  static int MaakTabel(std::vector<std::string>& regels, const std::string& tabel,
                       const TTabDef& def, bool ruimteVoorCellen);
};

}  // namespace dzm
