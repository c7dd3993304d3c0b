// Layout sets: the page list of a report, read from and written to layout-set files (".lys").
//
// File layout: 4 bytes index offset, 4 version characters ("2.16"), the header (typed values:
// magic text, reserved flag, plans per page, title, current page), the every-page stream with
// its 32-bit size in front, the page streams one after another, and at the index offset the page
// index (list of name, offset, size). A page stream is 4 version characters and a list of object
// records; the every-page stream is a list of margin lines and containers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/rtl/typed_stream.h"

namespace report {

class TRapport;

// Field n (1 to 4) of a layout-set line: file, title, first plan, chart number. Fields are ended
// by TABs; a missing TAB counts as position 255, so a last field without its TAB runs up to
// character 254. Any other n gives an empty text.
std::string TabVeld(std::string_view regel, int n);

// Where one page stream lies in the file.
struct TPagGeg {
  int32_t offset = 0;
  int32_t size = 0;
};

// The page index: page names with their streams' places, in page-list order.
class TLayOutSetIndex {
 public:
  std::vector<std::pair<std::string, TPagGeg>> paginas;
  // Reads the index at `positie`; every place must lie inside the file's first `grens` bytes.
  void Lees(rtl::TReader& reader, size_t positie, size_t grens);
  // Writes it at the writer's end and returns where it starts.
  size_t Schrijf(rtl::TWriter& writer) const;
};

// The every-page stream of one file (margin lines, header, footer), with the version
// characters of that file, by which its records are read.
struct TElkePaginaStream {
  std::string bytes;
  std::string versie;
};

// One page of the page list.
struct THuidigeStreams {
  std::string eigen;                  // the page stream
  TElkePaginaStream* elke = nullptr;  // shared by the pages of one file; owned by the set
  int entry = 0;                      // the layout-set line it came from
  int plannen = 1;                    // plans side by side
  int eerste_plan = -1;
  int laatste_plan = -1;
  int grafiek = -1;  // chart number, -1 none
};

// A page as the pages dialog handles it: name and page, which the dialog may keep, rename,
// reorder, create or drop.
struct TPaginaRegel {
  std::string naam;
  std::unique_ptr<THuidigeStreams> pagina;
};

class TLayoutSet {
 public:
  static constexpr const char* kMagic = "TQLMLayoutSet0.01";
  static constexpr int kMaxPlannen = 10;

  // A set with one empty page "Pagina 1". Not from a file: the margins become the whole page,
  // the properties dialog is shown and the every-page objects chosen there are made.
  TLayoutSet(TRapport& rapport, int plannenOpslag, bool uitBestand);
  ~TLayoutSet();
  TLayoutSet(const TLayoutSet&) = delete;
  TLayoutSet& operator=(const TLayoutSet&) = delete;

  // The 4 version characters of the component ("2.16"), and as one number, the first character
  // in the lowest byte.
  static std::string VersieTekens();
  static uint32_t VersieCode();

  // Appends the pages of a whole file (its bytes). Raises rtl::Exception "Ongeldig LYS-bestand:
  // ..." for a damaged file; the page list and current page then stay as they were. Nothing is read
  // when the entry was loaded already with pages of several plans.
  void Laad(const std::string& bytes, int entry, int eerstePlan);
  // The file's bytes: header, the current page's every-page stream, the pages, the index.
  // Raises rtl::Exception when the plans per page lie outside 1..kMaxPlannen (a file the reader
  // would refuse).
  std::string Bewaar();

  bool MagLaden(int entry) const;
  void ZetPlanBereik(int entry, int plannen, int eerstePlan);
  void KoppelElkePagina();

  // Serialise the shown objects into the current page's streams.
  void BewaarElkePagina();
  void BewaarPaginaObjecten();

  int AantalPaginas() const { return static_cast<int>(paginas_.size()); }
  int HuidigePagina() const;
  void ZetHuidigePagina(int i);  // ignored outside 0..count-1
  THuidigeStreams* Huidig() { return huidig_; }
  const THuidigeStreams* Huidig() const { return huidig_; }
  THuidigeStreams& Pagina(int i) { return *paginas_.at(static_cast<size_t>(i)).pagina; }
  const std::string& PaginaNaam(int i) const { return paginas_.at(static_cast<size_t>(i)).naam; }
  // 0 pages dialog, 1 first, 2 previous, 3 next, 4 last page; true when another page is current
  // (always for the dialog).
  bool Navigeer(int code);

  // The every-page objects of the properties dialog (`vanDialoog` false: a new set); true when
  // the dialog wrote the set (closed with OK).
  bool Eigenschappen(bool vanDialoog);
  void MaakKantlijnen();
  void MaakContainer(int soort);
  void VerwijderKantlijnen();
  void VerwijderContainers(int soort);

  // Fields the dialogs and readers read and write.
  int plannen = 0;
  bool kantlijnen = false;
  bool koptekst = false;
  bool voettekst = false;
  bool gewijzigd = false;
  std::string magic = kMagic;
  bool uit_bestand = false;
  std::string titel;
  bool gereserveerd = false;
  uint32_t index_offset = 0;

 private:
  TElkePaginaStream* NieuweElkePagina(std::string versie);

  TRapport& rapport_;
  std::vector<TPaginaRegel> paginas_;
  THuidigeStreams* huidig_ = nullptr;
  std::vector<std::unique_ptr<TElkePaginaStream>> elke_paginas_;
};

}  // namespace report
