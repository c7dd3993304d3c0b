#include "model/output/uitvoer_ravlon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "model/output/uitvoer_definities.h"

namespace dzm {

template <class Def>
int TDefList<Def>::GetDef(const std::string& naam) const {
  // The writers fill a table row after row: the name asked last is often asked again.
  if (laatste_ >= 0 && items_[laatste_].naam == naam) return laatste_;
  int result = -1;
  if (!items_.empty()) {
    // std::string compares bytes as unsigned char: the ordinal order of the definition file.
    int lo = 0;
    int hi = Count() - 1;
    while (lo != hi) {
      int mid = (lo + hi) / 2;
      if (items_[mid].naam < naam)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (items_[lo].naam == naam) result = lo;
  }
  if (result < 0) throw rtl::Exception("TDefList.GetDef: Onbekende Variabele of Tabelnaam " + naam);
  laatste_ = result;
  return result;
}

template class TDefList<TVarDef>;
template class TDefList<TTabDef>;

int TabPositie(const std::string& regel, int n) {
  if (n <= 0) return 0;
  int found = 0;
  for (size_t i = 0; i < regel.size(); ++i) {
    if (regel[i] == '\t' && ++found == n) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(regel.size()) + 1;
}

namespace {

// Lines of output sets done with, kept empty with their room: a batch makes one output set
// after another, each with some thousand lines of much the same length.
std::vector<std::string>& VrijeRegels() {
  static std::vector<std::string> vrij;
  return vrij;
}

// Lines of the output set made last.
size_t laatsteAantalRegels = 0;

// An empty line, with the room of one done with when there is one.
std::string NieuweRegel() {
  std::vector<std::string>& vrij = VrijeRegels();
  if (vrij.empty()) return {};
  std::string regel = std::move(vrij.back());
  vrij.pop_back();
  return regel;
}

}  // namespace

TUitvoerRavlon::TUitvoerRavlon(const std::string& definitieBestand) {
  LeesDefinities(definitieBestand);
  Regels.reserve(laatsteAantalRegels);
}

TUitvoerRavlon::~TUitvoerRavlon() {
  laatsteAantalRegels = Regels.size();
  std::vector<std::string>& vrij = VrijeRegels();
  // Enough for the largest output set; what lies beyond goes.
  constexpr size_t kHoogstens = 2048;
  for (std::string& regel : Regels) {
    if (vrij.size() >= kHoogstens) break;
    regel.clear();
    vrij.push_back(std::move(regel));
  }
}

void TUitvoerRavlon::LeesDefinities(const std::string& bestand) {
  // Every run reads the same file: what it gave is kept while it stays the same, unchanged.
  static std::string gelezen;
  static std::optional<rtl::TFileStamp> gelezenStempel;
  static TUitvoerDefinities bewaard;
  const std::optional<rtl::TFileStamp> stempel = rtl::FileStamp(bestand);
  if (!stempel || rtl::StampTooRecent(*stempel) || bestand != gelezen ||
      stempel != gelezenStempel) {
    gelezenStempel.reset();
    bewaard = LeesUitvoerDefinities(bestand);
    gelezen = bestand;
    gelezenStempel = stempel;
  }
  TabelDefs.Reserve(bewaard.Tabellen.size());
  for (const auto& [naam, def] : bewaard.Tabellen) TabelDefs.Add(naam, def);
  VarDefs.Reserve(bewaard.Variabelen.size());
  for (const auto& naam : bewaard.Variabelen) VarDefs.Add(naam, TVarDef{});
}

std::string TUitvoerRavlon::MaakString(const TWaarde& waarde) {
  std::string tekst;
  VoegToe(tekst, waarde);
  return tekst;
}

namespace {

constexpr size_t kGetalRuimte = std::max<size_t>(rtl::kFixedRoom, 24);

// Room the text of waarde takes at most.
size_t Ruimte(const TWaarde& waarde) {
  if (const auto* tekst = std::get_if<std::string>(&waarde.Value())) return tekst->size();
  return kGetalRuimte;
}

// Writes MaakString(waarde) at p, which has Ruimte(waarde) room; gives the end of what it wrote.
char* Schrijf(char* p, const TWaarde& waarde) {
  const auto& v = waarde.Value();
  if (const double* d = std::get_if<double>(&v)) {
    // An infinite or undefined number would corrupt the output set: it is an error of the run.
    if (!std::isfinite(*d))
      throw rtl::Exception("TUitvoerRavlon.MaakString: getal is oneindig of ongedefinieerd");
    return p + rtl::FormatFixed(p, *d, 6);  // the picture "0.000000"
  }
  if (const int64_t* i = std::get_if<int64_t>(&v))
    return std::to_chars(p, p + kGetalRuimte, *i).ptr;
  if (const std::string* t = std::get_if<std::string>(&v))
    return std::copy(t->begin(), t->end(), p);
  if (const bool* b = std::get_if<bool>(&v)) {
    const std::string_view t = *b ? "TRUE" : "FALSE";
    return std::copy(t.begin(), t.end(), p);
  }
  if (const char* c = std::get_if<char>(&v)) {
    *p = *c;
    return p + 1;
  }
  throw rtl::Exception("TUitvoerRavlon.MaakString: variabele type niet toegestaan");
}

}  // namespace

void TUitvoerRavlon::VoegToe(std::string& regel, const TWaarde& waarde) {
  if (const auto* tekst = std::get_if<std::string>(&waarde.Value())) {
    regel += *tekst;
    return;
  }
  char buf[kGetalRuimte];
  regel.append(buf, Schrijf(buf, waarde));
}

void TUitvoerRavlon::VulVar(const std::string& naam, const TWaarde& waarde) {
  TVarDef& def = VarDefs.Item(VarDefs.GetDef(naam));
  std::string regel = naam + '\t' + MaakString(waarde);
  if (def.RegelIndex < 0) {
    Regels.push_back(std::move(regel));
    def.RegelIndex = static_cast<int>(Regels.size()) - 1;
  } else {
    Regels[def.RegelIndex] = std::move(regel);
  }
}

int TUitvoerRavlon::MaakTabel(std::vector<std::string>& regels, const std::string& tabel,
                              const TTabDef& def, bool ruimteVoorCellen) {
  regels.push_back("(" + tabel);
  regels.push_back(def.Omschrijving);
  int result = static_cast<int>(regels.size()) - 1;
  const size_t aantalTabs = def.Kolommen > 1 ? def.Kolommen - 1 : 0;
  // Room for what the cells mostly get (a number of six decimals), so that filling a row
  // seldom has to move it.
  const size_t ruimte = ruimteVoorCellen ? 10 * aantalTabs + 8 : 0;
  for (int r = 1; r <= def.Rijen; ++r) {
    std::string& regel = regels.emplace_back(ruimteVoorCellen ? NieuweRegel() : std::string());
    regel.reserve(ruimte);
    if (def.Genummerd) rtl::AppendIntToStr(regel, r);
    regel.append(aantalTabs, '\t');
  }
  regels.push_back(")" + tabel);
  return result;
}

TTabDef& TUitvoerRavlon::ZoekTabel(const std::string& tabel) {
  TTabDef& def = TabelDefs.Item(TabelDefs.GetDef(tabel));
  if (def.RegelIndex < 0) def.RegelIndex = MaakTabel(Regels, tabel, def, true);
  return def;
}

void TUitvoerRavlon::VulCel(const std::string& tabel, int rij, int kolom, const TWaarde& waarde) {
  TTabDef& def = ZoekTabel(tabel);
  if (rij < 1 || rij > def.Rijen)
    throw rtl::Exception("TUitvoerRavlon.VulCel: Illegaal Rijnr " + rtl::IntToStr(rij) +
                         " bij wegschrijven tabel " + tabel);
  if (kolom < 1 || kolom > def.Kolommen - 1)
    throw rtl::Exception("TUitvoerRavlon.VulCel: Illegaal Kolomnr " + rtl::IntToStr(kolom) +
                         " bij wegschrijven  tabel " + tabel);
  const std::string tekst = MaakString(waarde);
  std::string& regel = Regels[def.RegelIndex + rij];
  const size_t voor = TabPositie(regel, kolom);
  const size_t na = TabPositie(regel, kolom + 1);
  // The cell runs up to the next TAB, or to the end of a line that has none.
  regel.replace(voor, std::min(na - 1, regel.size()) - voor, tekst);
}

void TUitvoerRavlon::VulRij(const std::string& tabel, int rij,
                            std::initializer_list<TWaarde> waarden) {
  VulRij(tabel, rij, waarden.begin(), waarden.size());
}

void TUitvoerRavlon::VulRij(const std::string& tabel, int rij,
                            const std::vector<TWaarde>& waarden) {
  VulRij(tabel, rij, waarden.data(), waarden.size());
}

void TUitvoerRavlon::VulRij(const std::string& tabel, int rij, const TWaarde* waarden,
                            size_t aantal) {
  TTabDef& def = ZoekTabel(tabel);
  int verwacht = static_cast<int>(aantal) + (def.Genummerd ? 1 : 0);
  if (def.Kolommen != verwacht)
    throw rtl::Exception("TUitvoerRavlon.VulRij: Aantal Kolommen klopt niet " + tabel);
  if (rij < 1 || rij > def.Rijen)
    throw rtl::Exception("TUitvoerRavlon.VulRij: Rijnummer klopt niet " + tabel);
  // Made in a buffer that keeps its room from row to row, with room for the longest text of
  // every value, then copied in one piece; a value refused leaves the row as it was.
  size_t ruimte = kGetalRuimte + 1;
  for (size_t i = 0; i < aantal; ++i) ruimte += Ruimte(waarden[i]) + 1;
  if (werkRuimte_ < ruimte) {
    werkRuimte_ = std::max(ruimte, 2 * werkRuimte_);
    werkRegel_ = std::make_unique_for_overwrite<char[]>(werkRuimte_);
  }
  char* const begin = werkRegel_.get();
  char* p = begin;
  if (def.Genummerd) {
    p = std::to_chars(p, p + kGetalRuimte, rij).ptr;
    *p++ = '\t';
  }
  for (size_t i = 0; i < aantal; ++i) {
    if (i > 0) *p++ = '\t';
    p = Schrijf(p, waarden[i]);
  }
  Regels[def.RegelIndex + rij].assign(begin, static_cast<size_t>(p - begin));
}

std::vector<std::string> TUitvoerRavlon::OngeschrevenTabellen() const {
  if (Deelprogrammas.empty())
    throw rtl::Exception("TUitvoerRavlon.Destroy: Deelprogrammas niet ingevuld ");
  std::vector<std::string> result;
  for (int i = 0; i < TabelDefs.Count(); ++i) {
    const TTabDef& def = TabelDefs.Item(i);
    if (def.RegelIndex < 0 && !def.Genummerd) MaakTabel(result, TabelDefs.Naam(i), def, false);
  }
  return result;
}

std::vector<std::string> TUitvoerRavlon::Inhoud() const {
  std::vector<std::string> rest = OngeschrevenTabellen();
  std::vector<std::string> result = Deelprogrammas;
  result.insert(result.end(), Regels.begin(), Regels.end());
  result.insert(result.end(), rest.begin(), rest.end());
  return result;
}

void TUitvoerRavlon::Opslaan() const {
  // The lines of Inhoud(), joined without copying them first.
  const std::vector<std::string> rest = OngeschrevenTabellen();
  size_t grootte = 0;
  for (const auto* deel : {&Deelprogrammas, &Regels, &rest})
    for (const std::string& regel : *deel) grootte += regel.size() + 2;
  // One buffer for every output set of the process: a batch makes one set after another.
  static std::string tekst;
  tekst.clear();
  tekst.reserve(grootte);
  for (const auto* deel : {&Deelprogrammas, &Regels, &rest}) {
    for (const std::string& regel : *deel) {
      tekst += regel;
      tekst += "\r\n";
    }
  }
  // The next run of the job makes it again: no flush to disk.
  rtl::SaveFileAtomic(UitvoerBestand, tekst, rtl::Durability::Derived);
}

}  // namespace dzm
