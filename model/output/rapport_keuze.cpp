#include "model/output/rapport_keuze.h"

#include <algorithm>
#include <string_view>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "model/calc/hulpfuncties.h"
#include "model/output/uitvoer_definities.h"

using input::TLxOpenDialogState;

namespace dzm {

namespace {

constexpr TVakDef kVakken[kAantalVakken] = {
    {"CbxSkort", "Verkort overzicht", 8, true},
    {"CbxSEco", "Economie", 8, true},
    {"CbxSVoe", "Voeding", 8, true},
    {"CbxSHui", "Huisvesting", 8, false},
    {"CbxSArb", "Arbeid", 8, false},
    {"CbxAlgEco", "Uitgangspunten ", 4, true},
    {"CbxBegroting", "Saldo", 4, true},
    {"CbxKostprijs", "Kostprijs", 4, false},
    {"CbxAlgVoe", "Uitgangspunten", 7, true},
    {"CbxResVoe", "Resultaten", 7, true},
    {"CbxDagVoe", "Uitvoer per dag", 7, true},
    {"CbxAlgHui", "Uitgangspunten", 6, true},
    {"CbxHPrijzen", "Prijzen, afschr+onderh", 6, true},
    {"CbxHResult", "Resultaten", 6, true},
    {"CbxAlgArb", "Uitgangspunten", 5, true},
    {"CbxATaakt", "Taaktijden", 5, true},
    {"CbxAResult", "Resultaten", 5, true},
};

constexpr TGroepDef kGroepen[kAantalGroepen] = {
    {"CbxEco", "     Economie", 4, true},
    {"CbxVoe", "     Voeding", 7, true},
    {"CbxHui", "     Huisvesting", 6, false},
    {"CbxArb", "     Arbeid", 5, false},
};

// The summaries, in the order of their layout-set lines, with their files and chart numbers.
struct TSamenvatting {
  TRapportVak vak;
  const char* bestand;
  const char* grafiek;
};
constexpr TSamenvatting kSamenvattingen[] = {
    {CbxSkort, "skort.lys", "1"}, {CbxSEco, "seco.lys", "1"},    {CbxSVoe, "svoe.lys", "1"},
    {CbxSHui, "shuisv.lys", "2"}, {CbxSArb, "sarbeid.lys", "3"},
};

constexpr const char* kFoutPlanEigenschappen =
    "Er zijn fouten opgetreden bij het maken van de planeigenschappen.";
constexpr int kTabPlannenRijen = 50;
constexpr const char* kTabPlannenKop = "(TABPLANNEN";  // as the output-set writer opens a block
constexpr const char* kTabPlannenEinde = ")TABPLANNEN";
// The feeding days: every set with feeding in its part headers holds them.
constexpr const char* kDagTabel = "TABVOEDAG";

int GroepVanTag(int tag) {
  for (int g = 0; g < kAantalGroepen; ++g)
    if (kGroepen[g].tag == tag) return g;
  return -1;
}

// "<set>: <reason>", the reason without the file's name when the message starts with it.
std::string FoutVan(const std::string& set, const std::string& melding) {
  for (const std::string& kop :
       {"Kan bestand " + set + " niet schrijven: ", "Kan bestand " + set + " niet lezen: "}) {
    if (melding.starts_with(kop))
      return set + ": de planeigenschappen zijn niet geschreven: " + melding.substr(kop.size());
  }
  return set + ": de planeigenschappen zijn niet geschreven: " + melding;
}

// What a read of the set gave as its fault: the message without its head that names the file.
std::string LeesReden(const std::string& set, const std::string& melding) {
  const std::string kop = "Kan bestand " + set + " niet lezen: ";
  return melding.starts_with(kop) ? melding.substr(kop.size()) : melding;
}

// A piece of a line for a message: at most 40 characters, control bytes as '?'.
std::string Leesbaar(const std::string& tekst) {
  std::string uit = tekst.substr(0, 40);
  for (char& c : uit)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return uit;
}

// Whether the first line is the header line the model starts an output set with, whole: its farm
// part ("(--- DZM-NUKA-UITBETSYS ---)") or a part set ("(--- DEEL-VOED ---)").
bool BegintMetKopregel(const std::vector<std::string>& regels) {
  if (regels.empty()) return false;
  const std::string& eerste = regels.front();
  constexpr std::string_view kEinde = " ---)";
  if (eerste.size() < kEinde.size() ||
      eerste.compare(eerste.size() - kEinde.size(), kEinde.size(), kEinde) != 0)
    return false;
  for (const std::string_view deel : {"(--- DZM", "(--- DEEL"}) {
    if (eerste.size() > deel.size() && eerste.compare(0, deel.size(), deel) == 0 &&
        (eerste[deel.size()] == '-' || eerste[deel.size()] == ' '))
      return true;
  }
  return false;
}

// Why a set without the header line of this model's farm part or part set is no output set:
// empty, no text, or what its first line holds instead.
std::string GeenUitvoerSet(const std::string& set) {
  std::vector<std::string> regels;
  try {
    regels = rtl::ReadTextLines(set);
  } catch (const std::exception& e) {
    return LeesReden(set, e.what());
  }
  if (regels.empty() || (regels.size() == 1 && regels.front().empty()))
    return "het bestand is leeg";
  for (const std::string& regel : regels)
    if (regel.find('\0') != std::string::npos) return "het is geen tekstbestand";
  std::string eerste = regels.front();
  std::replace(eerste.begin(), eerste.end(), '\t', ' ');
  return "het heeft geen kopregel \"(--- DZM-... ---)\" of \"(--- DEEL-... ---)\" van dit model; "
         "de eerste regel is \"" +
         Leesbaar(eerste) + "\"";
}

// A line as the writer opens a table block: "(" and the name, no TAB (a row holds TABs between
// its cells). The report reads it so inside a block too, and stops there.
bool IsTabelBegin(const std::string& regel) {
  return !regel.empty() && regel[0] == '(' && regel.find('\t') == std::string::npos;
}

// What the report reads of a set as it stands: the tables whose blocks it reads to their end
// line, and the lines that empty each field that should hold a number and holds none, for the
// report to read after the set.
struct TLezing {
  std::vector<std::string> heleTabellen;
  std::vector<std::string> zonderGetal;
};

// The fields of one set that should hold a number and hold none: the first is named, the others
// counted.
class TGeenGetal {
 public:
  void Meld(std::string waar, const std::string& waarde) {
    if (aantal_++ > 0) return;
    // A run of blanks (a quantity stands after forty) as one.
    std::string kort;
    for (char c : waarde)
      if (c != ' ' || !kort.ends_with(' ')) kort += c;
    eerste_ = std::move(waar) + ": '" + Leesbaar(kort) + "' is geen getal";
  }
  bool Leeg() const { return aantal_ == 0; }
  std::string Reden() const {
    if (aantal_ == 0) return {};
    std::string reden = "de uitvoerset is beschadigd: " + eerste_;
    if (aantal_ == 2) reden += " (en nog 1 waarde die geen getal is)";
    if (aantal_ > 2)
      reden += " (en nog " + std::to_string(aantal_ - 1) + " waarden die geen getal zijn)";
    return reden;
  }

 private:
  int aantal_ = 0;
  std::string eerste_;
};

// The fields of a line, split at its TABs (the last one ends at the line's end).
std::vector<std::string> Velden(const std::string& regel) {
  std::vector<std::string> velden;
  size_t begin = 0;
  for (;;) {
    const size_t tab = regel.find('\t', begin);
    velden.push_back(regel.substr(begin, tab == std::string::npos ? tab : tab - begin));
    if (tab == std::string::npos) return velden;
    begin = tab + 1;
  }
}

std::string MetTabs(const std::vector<std::string>& velden) {
  std::string regel;
  for (size_t i = 0; i < velden.size(); ++i) regel += (i == 0 ? "" : "\t") + velden[i];
  return regel;
}

// The set as it is written for plan n: its set name "SET" n and no table of plan properties.
// The lines are taken as the report reads them, header lines first, then variable lines and
// table blocks from "(" + name to ")" + name, so that a row is never taken for the set name or
// a table. A block without its end line would take everything after its start with it, one
// with a table start inside it is broken into, and a set without one of `tabellen` was cut
// short, and so was a set with feeding in its part headers and without its days. A row of one
// of `genummerd` whose number is not its place was lost or moved. A field of `getallen` that is
// no number was changed after the set was written. The reason is returned and `nieuw` is of no
// use. `lezing`, when given, receives what the report reads of the set as it stands.
std::string HerschrevenSet(const std::vector<std::string>& regels, size_t n,
                           const std::vector<std::string>& tabellen,
                           const std::vector<std::string>& genummerd, const TGetalVelden& getallen,
                           std::vector<std::string>& nieuw, TLezing* lezing = nullptr) {
  std::vector<std::string> gezien;
  TGeenGetal geenGetal;
  // A damage that stops the report's reading there; the fields that are no number before it
  // are named first.
  auto gestopt = [&geenGetal](const std::string& reden) {
    return geenGetal.Leeg() ? reden : geenGetal.Reden() + "; " + reden;
  };
  size_t k = 0;
  while (k < regels.size() && regels[k].find("(---") != std::string::npos)
    nieuw.push_back(regels[k++]);
  while (k < regels.size()) {
    const std::string& regel = regels[k];
    if (regel.size() > 1 && regel[0] == '(' && !regel.starts_with("(---")) {
      const std::string naam = regel.substr(1);
      // The line after the start names the columns; the rows follow it.
      const std::string eind = ")" + naam;
      size_t e = k + 1;
      if (e < regels.size() && !IsTabelBegin(regels[e])) ++e;
      while (e < regels.size() && regels[e] != eind && !IsTabelBegin(regels[e])) ++e;
      if (e >= regels.size() || std::find(regels.begin() + static_cast<std::ptrdiff_t>(e),
                                          regels.end(), eind) == regels.end())
        return gestopt("de uitvoerset is beschadigd: tabel " + Leesbaar(naam) +
                       " heeft geen einde");
      if (regels[e] != eind) {
        return gestopt("de uitvoerset is beschadigd: tabel " + Leesbaar(naam) +
                       " bevat de regel \"" + Leesbaar(regels[e]) + "\"");
      }
      if (std::find(genummerd.begin(), genummerd.end(), naam) != genummerd.end()) {
        // Rows k + 2 .. e - 1, numbered from 1.
        for (size_t r = k + 2; r < e; ++r) {
          const std::string& rij = regels[r];
          int nummer = 0;
          const auto plaats = static_cast<int>(r - k - 1);
          if (rtl::TryStrToInt(rij.substr(0, rij.find('\t')), nummer) && nummer != plaats) {
            return gestopt("de uitvoerset is beschadigd: tabel " + Leesbaar(naam) + ": op rij " +
                           std::to_string(plaats) + " staat de regel van rij " +
                           std::to_string(nummer));
          }
        }
      }
      // The cells of its number columns, under the keys of its own column line as the report
      // takes them.
      if (const TGetalVelden::TTabel* def = getallen.Tabel(naam); def != nullptr && k + 2 <= e) {
        const std::vector<std::string> kolommen = Velden(regels[k + 1]);
        std::vector<std::string> blok(regels.begin() + static_cast<std::ptrdiff_t>(k),
                                      regels.begin() + static_cast<std::ptrdiff_t>(e) + 1);
        bool geleegd = false;
        for (size_t r = k + 2; r < e; ++r) {
          std::vector<std::string> velden = Velden(regels[r]);
          bool rijGeleegd = false;
          for (size_t c = 0; c < velden.size() && c < kolommen.size(); ++c) {
            if (IsWaardeVanSoort(velden[c], TGetalVelden::Soort(*def, kolommen[c]))) continue;
            geenGetal.Meld("tabel " + Leesbaar(naam) + ", rij " + std::to_string(r - k - 1) +
                               ", kolom " + Leesbaar(kolommen[c]),
                           velden[c]);
            velden[c].clear();
            rijGeleegd = true;
          }
          if (rijGeleegd) {
            blok[r - k] = MetTabs(velden);
            geleegd = true;
          }
        }
        if (geleegd && lezing)
          lezing->zonderGetal.insert(lezing->zonderGetal.end(), blok.begin(), blok.end());
      }
      gezien.push_back(naam);
      if (lezing) lezing->heleTabellen.push_back(naam);
      if (regel != kTabPlannenKop)
        nieuw.insert(nieuw.end(), regels.begin() + static_cast<std::ptrdiff_t>(k),
                     regels.begin() + static_cast<std::ptrdiff_t>(e) + 1);
      k = e + 1;
      continue;
    }
    if (const size_t tab = regel.find('\t'); tab != std::string::npos) {
      const std::string naam = regel.substr(0, tab);
      const std::string waarde = Velden(regel.substr(tab + 1)).front();
      if (getallen.IsGetalVariabele(naam) && !IsWaardeVanSoort(waarde, TVeldSoort::Getal)) {
        geenGetal.Meld("variabele " + Leesbaar(naam), waarde);
        if (lezing) lezing->zonderGetal.push_back(naam + "\t");
      }
    }
    nieuw.push_back(regel.starts_with("NAAMSET\t") ? "NAAMSET\tSET" + std::to_string(n) : regel);
    ++k;
  }
  std::string ontbreekt;
  int aantal = 0;
  for (const std::string& tabel : tabellen) {
    if (std::find(gezien.begin(), gezien.end(), tabel) != gezien.end()) continue;
    ontbreekt += (aantal++ == 0 ? "" : ", ") + tabel;
  }
  std::string reden;
  if (aantal == 1) reden = "de uitvoerset is onvolledig: tabel " + ontbreekt + " ontbreekt";
  if (aantal > 1) reden = "de uitvoerset is onvolledig: de tabellen " + ontbreekt + " ontbreken";
  // The writer puts the days after every other table of the feeding.
  if (reden.empty() && BevatDeelprogramma(regels, "VOED", "") &&
      std::find(gezien.begin(), gezien.end(), kDagTabel) == gezien.end())
    reden = std::string("de uitvoerset is onvolledig: tabel ") + kDagTabel + " ontbreekt";
  return reden.empty() ? geenGetal.Reden() : gestopt(reden);
}

std::string NaTab(const std::string& regel) {
  const size_t tab = regel.find('\t');
  return tab == std::string::npos ? "" : regel.substr(tab + 1);
}

}  // namespace

const TVakDef& VakDef(TRapportVak vak) { return kVakken[vak]; }
const TGroepDef& GroepDef(TGroepVak groep) { return kGroepen[groep]; }

TRapportKeuze::TRapportKeuze() {
  DlgOpenNG.Title = "Openen";
  DlgOpenNG.VarOmschr = "OMSCHR";
  DlgOpenNG.VarValuta = "VALUTA";
  groepVink_.fill(TVinkStaat::Uit);
}

TSetRegel TRapportKeuze::MaakRegel(const std::string& pad, const std::string& valuta,
                                   bool* kopregel) const {
  TSetRegel r;
  r.pad = pad;
  r.valuta = valuta;
  // The set is read once for every question asked of it.
  const std::vector<std::string> regels = rtl::ReadTextLines(pad);
  if (kopregel != nullptr) *kopregel = BegintMetKopregel(regels);
  r.dzm = BevatDeelprogramma(regels, "DZM", "");
  r.deel = BevatDeelprogramma(regels, "DEEL", "");
  r.voed = BevatDeelprogramma(regels, "VOED", "");
  r.huisv = BevatDeelprogramma(regels, "HUISV", "");
  r.arbeid = BevatDeelprogramma(regels, "ARBEID", "");
  r.bijprod = BevatDeelprogramma(regels, "DZM", "BIJPROD");
  // The days the report reads: none when its reading stops at a table damaged before them.
  if (r.voed) {
    std::vector<std::string> nieuw;
    TLezing lezing;
    HerschrevenSet(regels, 1, {}, Genummerd, {}, nieuw, &lezing);
    r.dagen = std::find(lezing.heleTabellen.begin(), lezing.heleTabellen.end(), kDagTabel) !=
              lezing.heleTabellen.end();
  }
  return r;
}

bool TRapportKeuze::KiesRapport(bool& aEuro, std::vector<std::string>& aLayoutSets,
                                std::vector<std::string>& aDataSets, const TToonDialoog& toon) {
  sets_.clear();
  PlanFouten.clear();
  // The first plan fixes the report's currency: one that cannot be read would show every amount
  // under another currency's names, so there is no report.
  auto valutaVanEerste = [&](std::string& valuta) {
    std::string fout;
    if (!DlgOpenNG.GetBekendeValuta(aDataSets.front(), valuta, fout))
      throw rtl::Exception("de valuta van uitvoerset " + aDataSets.front() +
                           " kan niet gelezen worden: " + LeesReden(aDataSets.front(), fout));
  };
  if (!aDataSets.empty()) valutaVanEerste(DlgOpenNG.SelValuta);
  if (aDataSets.size() > kMaxPlannen)
    rtl::Messages().MessageDlg(kTeveelPlannen, rtl::mtInformation, rtl::mbOK);
  for (size_t i = 0; i < aDataSets.size() && i < kMaxPlannen; ++i) {
    std::string valuta;
    if (i == 0) {
      valutaVanEerste(valuta);
    } else if (std::string fout; !DlgOpenNG.GetBekendeValuta(aDataSets[i], valuta, fout)) {
      // A plan of unknown currency is left out, and said.
      PlanFouten.push_back(aDataSets[i] + ": niet in het rapport: de valuta kan niet gelezen " +
                           "worden: " + LeesReden(aDataSets[i], fout));
      rtl::Messages().MessageDlg(PlanFouten.back(), rtl::mtError, rtl::mbOK);
      continue;
    }
    if (valuta.empty()) valuta = "nvt";
    // One report has one currency, as the plan open dialog offers: a plan in another one would
    // show its amounts under that currency's names, so it is left out, and said. A plan without
    // amounts ("nvt") fixes none; the first plan with one does.
    if (std::string& rapport = DlgOpenNG.SelValuta; valuta != "nvt") {
      if (rapport.empty() || rapport == "nvt") {
        rapport = valuta;
      } else if (valuta != rapport) {
        PlanFouten.push_back(aDataSets[i] + ": niet in het rapport: de valuta (" + valuta +
                             ") is niet die van het rapport (" + rapport + ")");
        rtl::Messages().MessageDlg(PlanFouten.back(), rtl::mtError, rtl::mbOK);
        continue;
      }
    }
    bool kopregel = false;
    TSetRegel r = MaakRegel(aDataSets[i], valuta, &kopregel);
    // The model starts every output set with the header line of its farm part (DZM) or of a
    // part set (DEEL). A set without it is no output set of this model (any more): it would
    // leave the report without pages, so it is no plan, and is left as it is. Without its
    // first plan there is no report.
    if ((!r.dzm && !r.deel) || !kopregel) {
      const std::string reden = GeenUitvoerSet(r.pad);
      if (i == 0)
        throw rtl::Exception("het eerste plan (" + r.pad + ") is geen uitvoerset: " + reden);
      PlanFouten.push_back(r.pad + ": niet in het rapport: het is geen uitvoerset: " + reden);
      rtl::Messages().MessageDlg(PlanFouten.back(), rtl::mtError, rtl::mbOK);
      continue;
    }
    sets_.push_back(std::move(r));
  }
  ZetRapportKeuzes();
  ZetKnoppen();
  ZetStandaardKeuze();
  // In automatic mode, and where no window can be shown, nobody can answer: the default choice.
  if (AutoRun || !toon || toon(*this)) MaakLayoutSets(aEuro, aLayoutSets, aDataSets);
  return true;
}

void TRapportKeuze::ZetVak(TRapportVak v, bool gevinkt) { vakVink_[v] = gevinkt; }

void TRapportKeuze::ZetRapportKeuzes() {
  for (int v = 0; v < kAantalVakken; ++v)
    if (kVakken[v].tag > 3) vakAan_[v] = false;
  for (size_t i = 0; i < sets_.size() && i < kMaxPlannen; ++i) {
    const TSetRegel& s = sets_[i];
    vakAan_[CbxSkort] = true;
    if (s.dzm) {
      vakAan_[CbxSEco] = vakAan_[CbxAlgEco] = vakAan_[CbxBegroting] = true;
      vakAan_[CbxKostprijs] = false;
    }
    if (s.voed)
      vakAan_[CbxSVoe] = vakAan_[CbxAlgVoe] = vakAan_[CbxResVoe] = vakAan_[CbxDagVoe] = true;
    if (s.huisv)
      vakAan_[CbxSHui] = vakAan_[CbxAlgHui] = vakAan_[CbxHPrijzen] = vakAan_[CbxHResult] = true;
    if (s.arbeid)
      vakAan_[CbxSArb] = vakAan_[CbxAlgArb] = vakAan_[CbxATaakt] = vakAan_[CbxAResult] = true;
  }
  for (int g = 0; g < kAantalGroepen; ++g) {
    groepAan_[g] = false;
    for (int v = 0; v < kAantalVakken; ++v)
      if (kVakken[v].tag == kGroepen[g].tag && vakAan_[v]) groepAan_[g] = true;
  }
  for (int v = 0; v < kAantalVakken; ++v)
    if (kVakken[v].tag > 3 && !vakAan_[v]) vakVink_[v] = false;
  for (int g = 0; g < kAantalGroepen; ++g) VolgGroep(static_cast<TGroepVak>(g));
  if (!sets_.empty()) {
    tabSheetDzm_ = true;
    for (size_t i = 0; i < sets_.size() && i < kMaxPlannen; ++i)
      if (!sets_[i].dzm && !sets_[i].deel) tabSheetDzm_ = false;
  }
  ZetStandaardKeuze();
}

void TRapportKeuze::ZetStandaardKeuze() {
  for (TRapportVak v : {CbxSkort, CbxSEco, CbxSVoe})
    if (vakAan_[v]) vakVink_[v] = true;
}

void TRapportKeuze::ZetKnoppen() {
  const bool iets =
      std::any_of(sets_.begin(), sets_.end(), [](const TSetRegel& s) { return s.geselecteerd; });
  naarBoven_ = !sets_.empty() && !sets_.front().geselecteerd && iets;
  naarBeneden_ = !sets_.empty() && !sets_.back().geselecteerd && iets;
  verwijder_ = iets;
  toevoeg_ = sets_.size() < kMaxPlannen;
}

void TRapportKeuze::Selecteer(int index, bool geselecteerd) {
  if (index >= 0 && index < static_cast<int>(sets_.size()))
    sets_[index].geselecteerd = geselecteerd;
  ZetKnoppen();
}

void TRapportKeuze::BtnNaarBovenClick() {
  for (size_t i = 1; i < sets_.size(); ++i)
    if (sets_[i].geselecteerd) std::swap(sets_[i], sets_[i - 1]);
  ZetKnoppen();
}

void TRapportKeuze::BtnNaarBenedenClick() {
  for (size_t i = sets_.size() >= 2 ? sets_.size() - 1 : 0; i-- > 0;)
    if (sets_[i].geselecteerd) std::swap(sets_[i], sets_[i + 1]);
  ZetKnoppen();
}

void TRapportKeuze::BtnToevoegClick() {
  if (!OpenDialoog || !OpenDialoog(DlgOpenNG)) return;
  // The next "Toevoegen" of this choice starts in the folder the sets came from.
  if (!DlgOpenNG.Bestanden.empty()) {
    std::string pad;
    TLxOpenDialogState::GetItemBestand(DlgOpenNG.Bestanden.front(), pad);
    const std::string map = rtl::ExtractFilePath(pad);
    if (!map.empty()) DlgOpenNG.InitialDir = map;
  }
  VoegToe(DlgOpenNG.Bestanden);
}

void TRapportKeuze::VoegToe(const std::vector<std::string>& entries) {
  auto bijwerken = [this] {
    ZetKnoppen();
    ZetRapportKeuzes();
    ZetValutaUitLijst();
  };
  try {
    for (const std::string& entry : entries) {
      std::string pad, valuta;
      TLxOpenDialogState::GetItemBestand(entry, pad);
      TLxOpenDialogState::GetItemValuta(entry, valuta);
      // One file is one plan: the same path is never listed twice.
      if (std::any_of(sets_.begin(), sets_.end(),
                      [&](const TSetRegel& s) { return s.pad == pad; })) {
        rtl::Messages().ShowMessage(pad + " is al geselecteerd.");
        continue;
      }
      bool eigenVersie = false;
      for (const std::string& regel : rtl::ReadTextLines(pad)) {
        if (regel.find("VERSIE") != std::string::npos && regel.find(Versie) != std::string::npos) {
          eigenVersie = true;
          break;
        }
      }
      if (!eigenVersie) {
        rtl::Messages().ShowMessage(pad + " hoort niet bij deze versie.");
        continue;
      }
      if (sets_.size() >= kMaxPlannen) throw rtl::Exception(kTeveelPlannen);
      sets_.push_back(MaakRegel(pad, valuta));
    }
  } catch (...) {
    bijwerken();
    throw;
  }
  bijwerken();
}

void TRapportKeuze::BtnVerwijderClick() {
  std::erase_if(sets_, [](const TSetRegel& s) { return s.geselecteerd; });
  ZetValutaUitLijst();
  ZetKnoppen();
  ZetRapportKeuzes();
}

// The report's currency follows the listed sets: a real currency ("gld" or "eur") wins over
// "nvt" (sets without amounts), whatever their order, so that euro sets are never shown with
// the guilder definitions. The plan open dialog lists only sets of this currency or "nvt".
void TRapportKeuze::ZetValutaUitLijst() {
  std::string valuta;
  for (const TSetRegel& s : sets_) {
    if (s.valuta.empty()) continue;
    if (valuta.empty() || valuta == "nvt") valuta = s.valuta;
  }
  DlgOpenNG.SelValuta = valuta;
}

void TRapportKeuze::VolgGroep(TGroepVak groep) {
  // A group box without an available report shows nothing ticked.
  if (!groepAan_[groep]) {
    groepVink_[groep] = TVinkStaat::Uit;
    return;
  }
  int aan = 0, gevinkt = 0;
  for (int v = 0; v < kAantalVakken; ++v) {
    if (kVakken[v].tag != kGroepen[groep].tag || !vakAan_[v]) continue;
    ++aan;
    if (vakVink_[v]) ++gevinkt;
  }
  groepVink_[groep] =
      gevinkt == 0 ? TVinkStaat::Uit : (gevinkt == aan ? TVinkStaat::Aan : TVinkStaat::Grijs);
}

void TRapportKeuze::GroepClick(TGroepVak groep) {
  if (!groepAan_[groep]) return;
  const TVinkStaat nieuw = groepVink_[groep] == TVinkStaat::Aan ? TVinkStaat::Uit : TVinkStaat::Aan;
  groepVink_[groep] = nieuw;
  for (int v = 0; v < kAantalVakken; ++v)
    if (kVakken[v].tag == kGroepen[groep].tag) vakVink_[v] = nieuw == TVinkStaat::Aan && vakAan_[v];
}

void TRapportKeuze::VakClick(TRapportVak vak) {
  if (!vakAan_[vak]) return;
  ZetVak(vak, !vakVink_[vak]);
  const int g = GroepVanTag(kVakken[vak].tag);
  if (g >= 0) VolgGroep(static_cast<TGroepVak>(g));
}

bool TRapportKeuze::MagSluitenMetOk() const {
  const bool iets = std::any_of(vakVink_.begin(), vakVink_.end(), [](bool b) { return b; }) ||
                    std::any_of(groepVink_.begin(), groepVink_.end(),
                                [](TVinkStaat s) { return s == TVinkStaat::Aan; });
  if (!iets)
    rtl::Messages().MessageDlg("Er is geen rapport geselecteerd.", rtl::mtError, rtl::mbOK);
  return iets;
}

void TRapportKeuze::MaakLayoutSets(bool& aEuro, std::vector<std::string>& aLayoutSets,
                                   std::vector<std::string>& aDataSets) {
  aDataSets.clear();
  for (const TSetRegel& s : sets_) aDataSets.push_back(s.pad);
  for (std::string& fout :
       SchrijfPlannenTabel(aDataSets, Tabellen, Genummerd, &PlanAanvullingen, Getallen))
    PlanFouten.push_back(std::move(fout));

  auto regel = [&](const char* bestand, const std::string& titel, const std::string& plan,
                   const char* grafiek) {
    aLayoutSets.push_back(rtl::FindProgramFile(bestand) + '\t' + titel + '\t' + plan + '\t' +
                          grafiek + '\t');
  };
  if (tabSheetDzm_) {
    regel("alg.lys", "Algemeen", "0", "1");
    for (const TSamenvatting& s : kSamenvattingen)
      if (vakVink_[s.vak]) regel(s.bestand, kVakken[s.vak].caption, "0", s.grafiek);
    for (size_t n = 0; n < sets_.size() && n < kMaxPlannen; ++n) {
      const TSetRegel& set = sets_[n];
      const std::string plan = std::to_string(n);
      if (set.dzm) {
        if (vakVink_[CbxAlgEco]) {
          regel("ecoinv.lys", kVakken[CbxAlgEco].caption, plan, "1");
          if (set.bijprod) regel("rosevmd.lys", kVakken[CbxAlgEco].caption, plan, "1");
        }
        if (vakVink_[CbxBegroting]) regel("ecores.lys", kVakken[CbxBegroting].caption, plan, "1");
      }
      if (set.voed) {
        if (vakVink_[CbxAlgVoe]) regel("voeinv.lys", kVakken[CbxAlgVoe].caption, plan, "1");
        if (vakVink_[CbxResVoe]) regel("voeres.lys", kVakken[CbxResVoe].caption, plan, "1");
        // A set whose days the report does not read would give pages of days without values;
        // the rewrite has said why it is incomplete.
        if (vakVink_[CbxDagVoe] && set.dagen)
          regel("voedag.lys", kVakken[CbxDagVoe].caption, plan, "1");
      }
    }
  }
  aEuro = DlgOpenNG.SelValuta == "eur";
}

std::vector<std::string> MaakTabPlannen(
    const std::vector<std::pair<std::string, std::string>>& plannen) {
  std::vector<std::string> blok = {kTabPlannenKop, "ITEM\tTEKST"};
  for (size_t n = 0; n < plannen.size(); ++n) {
    blok.push_back("\t");
    blok.push_back("SET" + std::to_string(n + 1) + "\t");
    blok.push_back("Naam invoerset\t" + plannen[n].first);
    blok.push_back("Omschrijving\t" + plannen[n].second);
  }
  while (blok.size() < 2 + kTabPlannenRijen) blok.push_back("");
  blok.push_back(kTabPlannenEinde);
  return blok;
}

std::vector<std::string> VasteTabellen(const TUitvoerDefinities& definities) {
  std::vector<std::string> tabellen;
  for (const auto& [naam, def] : definities.Tabellen)
    if (!def.Genummerd) tabellen.push_back(naam);
  return tabellen;
}

std::vector<std::string> GenummerdeTabellen(const TUitvoerDefinities& definities) {
  std::vector<std::string> tabellen;
  for (const auto& [naam, def] : definities.Tabellen)
    if (def.Genummerd) tabellen.push_back(naam);
  return tabellen;
}

std::vector<std::string> VasteTabellen(const std::string& definities) {
  return VasteTabellen(DefinitiesVoorControle(definities));
}

std::vector<std::string> GenummerdeTabellen(const std::string& definities) {
  return GenummerdeTabellen(DefinitiesVoorControle(definities));
}

std::string SetSchade(const std::vector<std::string>& regels,
                      const std::vector<std::string>& tabellen,
                      const std::vector<std::string>& genummerd, const TGetalVelden& getallen) {
  std::vector<std::string> nieuw;
  return HerschrevenSet(regels, 1, tabellen, genummerd, getallen, nieuw);
}

std::vector<std::string> SchrijfPlannenTabel(const std::vector<std::string>& sets,
                                             const std::vector<std::string>& tabellen,
                                             const std::vector<std::string>& genummerd,
                                             std::vector<std::vector<std::string>>* aanvullingen,
                                             const TGetalVelden& getallen) {
  std::vector<std::string> fouten;
  if (aanvullingen) aanvullingen->assign(sets.size(), {});
  if (sets.empty()) return fouten;
  std::vector<std::vector<std::string>> inhoud(sets.size());
  std::vector<bool> gelezen(sets.size(), false);
  std::vector<std::pair<std::string, std::string>> plannen(sets.size());
  bool leesFout = false;
  for (size_t i = 0; i < sets.size(); ++i) {
    try {
      inhoud[i] = rtl::ReadTextLines(sets[i]);
      gelezen[i] = true;
    } catch (const std::exception& e) {
      leesFout = true;
      fouten.push_back(FoutVan(sets[i], e.what()));
      continue;
    }
    for (const std::string& regel : inhoud[i]) {
      if (regel.starts_with("NAAMINV\t")) plannen[i].first = NaTab(regel);
      if (regel.starts_with("OMSCHR\t")) plannen[i].second = NaTab(regel);
    }
  }
  if (leesFout) rtl::Messages().MessageDlg(kFoutPlanEigenschappen, rtl::mtError, rtl::mbOK);
  const std::vector<std::string> blok = MaakTabPlannen(plannen);
  // A set left as it was keeps the name and properties of an earlier report: the report reads
  // what this rewrite would have given it instead, so its column still carries its number here
  // and the first plan's table of plans still lists the others. A value that is no number is
  // not shown: the report reads its field empty.
  auto laatStaan = [&](size_t i, const TLezing& lezing) {
    if (!aanvullingen) return;
    std::vector<std::string>& regels = (*aanvullingen)[i];
    regels.push_back("NAAMSET\tSET" + std::to_string(i + 1));
    if (i == 0) regels.insert(regels.end(), blok.begin(), blok.end());
    regels.insert(regels.end(), lezing.zonderGetal.begin(), lezing.zonderGetal.end());
  };

  for (size_t i = 0; i < sets.size(); ++i) {
    if (!gelezen[i]) continue;
    std::vector<std::string> nieuw;
    nieuw.reserve(inhoud[i].size() + blok.size());
    TLezing lezing;
    // A set that is not whole is left as it was: the rewrite would cut it further, or pass on
    // as sound what was changed in it.
    if (const std::string reden =
            HerschrevenSet(inhoud[i], i + 1, tabellen, genummerd, getallen, nieuw, &lezing);
        !reden.empty()) {
      fouten.push_back(FoutVan(sets[i], reden));
      rtl::Messages().MessageDlg(fouten.back(), rtl::mtError, rtl::mbOK);
      laatStaan(i, lezing);
      continue;
    }
    if (i == 0) nieuw.insert(nieuw.end(), blok.begin(), blok.end());
    // Through a temporary file of its own beside the set, never through a fixed name: a
    // user's file of that name, or another report run in the same folder, stays untouched.
    try {
      rtl::SaveFileAtomic(sets[i], rtl::JoinLines(nieuw), rtl::Durability::Durable);
    } catch (const std::exception& e) {
      rtl::Messages().MessageDlg(e.what(), rtl::mtError, rtl::mbOK);
      fouten.push_back(FoutVan(sets[i], e.what()));
      laatStaan(i, lezing);
    }
  }
  return fouten;
}

}  // namespace dzm
