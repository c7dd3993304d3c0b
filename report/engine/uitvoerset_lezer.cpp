#include "report/engine/uitvoerset_lezer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "report/engine/rapport.h"
#include "report/engine/tekst.h"

namespace report {

namespace {

// A warning about what is wrong in an output set names the set: with several sets in a report
// the user cannot tell otherwise which one is meant.
void Waarschuw(const std::string& bestand, const std::string& tekst) {
  rtl::Messages().MessageDlg("Uitvoerset " + bestand + ": " + tekst, rtl::mtWarning, rtl::mbOK);
}

// Names met before in this file, without regard to letter case.
class GezieneNamen {
 public:
  // False when the name was there already.
  bool VoegToe(const std::string& naam) { return namen_.insert(naam).second; }

 private:
  struct ZonderCase {
    bool operator()(const std::string& a, const std::string& b) const {
      return rtl::casefold::Compare(a, b) < 0;
    }
  };
  std::set<std::string, ZonderCase> namen_;
};

// The column keys of a block: a trailing TAB adds no column.
std::vector<std::string> Kolommen(std::string_view regel) {
  std::vector<std::string> kolommen;
  while (!regel.empty()) kolommen.emplace_back(NextField(regel));
  return kolommen;
}

// A line as the writer opens a table block: "(" and the name, no TAB. A row holds TABs between
// its cells, so inside a block such a line is no row.
bool IsTabelBegin(std::string_view regel) {
  return !regel.empty() && regel[0] == '(' && regel.find('\t') == std::string_view::npos;
}

// Whether the file's last line has its line end, as the writer ends every line.
bool EindigtMetRegeleinde(const std::string& bestand) {
  std::ifstream in(rtl::ToPath(bestand), std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

}  // namespace

int LeesUitvoerSet(const std::string& bestand, TOpslagList& opslag, TVoortgang* voortgang,
                   std::vector<std::string>* weggelaten) {
  auto laatWeg = [weggelaten](const std::string& wat) {
    if (weggelaten != nullptr &&
        std::find(weggelaten->begin(), weggelaten->end(), wat) == weggelaten->end()) {
      weggelaten->push_back(wat);
    }
  };
  if (voortgang) voortgang->ToonVoortgang({}, "UitvoerSet:", rtl::casefold::LowerCase(bestand), 0);
  const int plan = opslag.Nieuwplan();

  std::vector<std::string> regels = rtl::ReadTextLines(bestand);
  // A file cut inside its last line: a variable there holds part of its value (600 cut to 60),
  // which is not read. What the cut left out makes the set incomplete, and that is said.
  const bool afgebroken = !EindigtMetRegeleinde(bestand);
  size_t begin = 0;
  while (begin < regels.size() && regels[begin].find("(---") != std::string::npos) ++begin;
  const size_t n = regels.size() - begin;
  auto regel = [&](size_t k) -> const std::string& { return regels[begin + k]; };
  auto toon = [&](size_t c) {
    if (voortgang && n > 0) {
      voortgang->ToonVoortgang(
          {}, {}, {},
          static_cast<int>(rtl::Round(static_cast<double>(c) * 100.0 / static_cast<double>(n))));
    }
  };

  GezieneNamen gezien;
  int rij = 0;  // the row index last set in this file
  size_t k = 0;
  while (k < n) {
    const std::string& r = regel(k);
    if (!r.empty() && r[0] == '(') {
      const std::string sleutel = r.substr(1);
      // Only a table takes a block; any other key reads on as ordinary lines.
      auto* tabel = dynamic_cast<TTabelOpslagList*>(opslag.Zoek(sleutel));
      if (tabel == nullptr) {
        Waarschuw(bestand, "Tabel \"" + sleutel + "\" bestaat niet.");
        laatWeg("tabel " + LeesbareNaam(sleutel) + " staat niet in het data definitie bestand");
        ++k;
        toon(k);
        continue;
      }
      if (!gezien.VoegToe(sleutel)) {
        Waarschuw(bestand, "De Tabel \"" + sleutel + "\" komt meerdere keren voor in rekenbestand");
      }
      // A block that runs to the end of the file takes every line after its start as a row:
      // the plan lacks what stood there, and the report says so.
      auto zonderEinde = [&] {
        Waarschuw(bestand, "Tabel \"" + sleutel + "\" heeft geen einde: de regel \")" + sleutel +
                               "\" ontbreekt.");
        if (weggelaten != nullptr) {
          weggelaten->insert(weggelaten->begin(),
                             "tabel " + LeesbareNaam(sleutel) + " heeft geen einde");
        }
      };
      // Whether the end line stands somewhere after the current line.
      auto heeftEinde = [&] {
        for (size_t e = k; e < n; ++e)
          if (regel(e) == ")" + sleutel) return true;
        return false;
      };
      // A line that opens a table, before this one's end, means the block was broken into:
      // each row after it would be taken one place off, under another item. Reading stops
      // there, as at a block without its end.
      auto binnenTabel = [&](const std::string& begin) {
        Waarschuw(bestand,
                  "Tabel \"" + sleutel + "\" is beschadigd: de regel \"" + LeesbareNaam(begin) +
                      "\" staat in de tabel; de rest van de uitvoerset is niet ingelezen.");
        if (weggelaten != nullptr) {
          weggelaten->insert(weggelaten->begin(), "tabel " + LeesbareNaam(sleutel) +
                                                      " is beschadigd: de regel \"" +
                                                      LeesbareNaam(begin) + "\" staat in de tabel");
        }
      };
      if (++k >= n) {
        zonderEinde();
        break;
      }
      if (IsTabelBegin(regel(k))) {
        heeftEinde() ? binnenTabel(regel(k)) : zonderEinde();
        break;
      }
      const std::vector<std::string> kolommen = Kolommen(regel(k));
      // Each column is looked up once per block, so an unknown column is reported once.
      std::vector<TOpslagElement*> elementen(kolommen.size(), nullptr);
      for (size_t c = 0; c < kolommen.size(); ++c) {
        if (kolommen[c] == "ITEM") continue;
        elementen[c] = opslag.TabelVarBijNaam(sleutel, kolommen[c], "Uitvoerset " + bestand + ": ");
        if (elementen[c] == nullptr) {
          laatWeg("kolom " + LeesbareNaam(sleutel + "." + kolommen[c]) +
                  " staat niet in het data definitie bestand");
        }
      }
      const std::string eind = ")" + sleutel;
      // A variable-items table holds one block per plan; rows beyond this plan's block would
      // push every later plan's items out of place.
      const int64_t blokEinde = (static_cast<int64_t>(plan) + 1) * tabel->BlokGrootte();
      const bool metItems = tabel->VariabeleItems() &&
                            std::find(kolommen.begin(), kolommen.end(), "ITEM") != kolommen.end();
      bool teVeelGemeld = false;
      auto vol = [&] {
        if (tabel->AantalItems() < blokEinde) return false;
        if (!teVeelGemeld) {
          teVeelGemeld = true;
          const std::string rijen = std::to_string(tabel->BlokGrootte());
          Waarschuw(bestand, "Tabel \"" + sleutel + "\" heeft meer dan " + rijen +
                                 " rijen; de overige rijen zijn overgeslagen.");
          laatWeg("tabel " + LeesbareNaam(sleutel) + " heeft meer rijen dan de " + rijen +
                  " van het data definitie bestand; de overige rijen zijn overgeslagen");
        }
        return true;
      };
      // A table with fixed items takes its rows by their place; each row carries its item's
      // number all the same. A row whose number is not its place means a line was lost or
      // moved: every row from there on would stand under another item's label.
      const auto itemKolom = std::find(kolommen.begin(), kolommen.end(), "ITEM");
      auto verkeerdeRij = [&](int plaats) -> std::optional<int> {
        if (tabel->VariabeleItems() || itemKolom == kolommen.end()) return std::nullopt;
        std::string_view rest = regel(k);
        for (auto c = kolommen.begin(); c != itemKolom; ++c) NextField(rest);
        int nummer = 0;
        if (!rtl::TryStrToInt(NextField(rest), nummer) || nummer == plaats) return std::nullopt;
        return nummer;
      };
      int teller = 0;
      ++k;
      toon(k);
      bool gebroken = false;
      bool verkeerd = false;
      while (k < n && regel(k) != eind) {
        if (IsTabelBegin(regel(k))) {
          gebroken = true;
          break;
        }
        // The file ends inside the block: its last line may be cut short ("5\t11" of
        // "5\t1176.33"), and a value cut short is no value.
        if (k + 1 == n) {
          ++k;
          break;
        }
        if (const std::optional<int> nummer = verkeerdeRij(teller + 1)) {
          const std::string wat = "op rij " + std::to_string(teller + 1) +
                                  " staat de regel van rij " + std::to_string(*nummer);
          Waarschuw(bestand, "Tabel \"" + sleutel + "\" is beschadigd: " + wat +
                                 "; de rest van de uitvoerset is niet ingelezen.");
          if (weggelaten != nullptr) {
            weggelaten->insert(weggelaten->begin(),
                               "tabel " + LeesbareNaam(sleutel) + " is beschadigd: " + wat);
          }
          verkeerd = true;
          break;
        }
        std::string_view rest = regel(k);
        // Decided before the row's first cell: cells ahead of the item column would otherwise
        // land on the last row that was kept.
        bool overslaan = metItems && vol();
        for (size_t c = 0; c < kolommen.size(); ++c) {
          const std::string veld(NextField(rest));
          if (kolommen[c] != "ITEM") {
            if (!overslaan) ZetWaarde(elementen[c], plan, rij, veld);
          } else if (!tabel->VariabeleItems()) {
            rij = teller;
          } else if (overslaan || vol()) {
            overslaan = true;
          } else {
            rij = tabel->VoegItemToe(plan, veld, {}, {});
          }
        }
        ++teller;
        ++k;
        toon(k);
      }
      if (verkeerd) break;
      if (gebroken) {
        heeftEinde() ? binnenTabel(regel(k)) : zonderEinde();
        break;
      }
      if (k >= n) {
        zonderEinde();
        break;
      }
      ++k;
      toon(k);
      continue;
    }
    if (!r.empty() && !(afgebroken && k + 1 == n)) {
      std::string_view rest = r;
      const std::string sleutel(NextField(rest));
      const std::string waarde(NextField(rest));
      auto* element = dynamic_cast<TOpslagElement*>(opslag.Zoek(sleutel));
      if (element == nullptr) {
        Waarschuw(bestand,
                  "Variabele \"" + sleutel + "\" bestaat niet. (niet gevonden in eenhedenbestand)");
        laatWeg("variabele " + LeesbareNaam(sleutel) + " staat niet in het data definitie bestand");
      } else {
        if (!gezien.VoegToe(sleutel)) {
          Waarschuw(bestand,
                    "Variabele \"" + sleutel + "\" komt meerdere keren voor in rekenbestand");
        }
        ZetWaarde(element, plan, 0, waarde);
      }
    }
    ++k;
    toon(k);
  }
  if (voortgang) {
    voortgang->ToonVoortgang({}, {}, {}, 100);
    voortgang->Sluit();
  }
  return plan;
}

}  // namespace report
