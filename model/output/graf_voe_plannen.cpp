#include "model/output/graf_voe_plannen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "model/calc/hulpfuncties.h"
#include "model/calc/rekenset.h"
#include "model/output/alg_graf.h"
#include "model/output/rapport_keuze.h"

namespace dzm::grafvoe {

namespace {

const std::array<TSoortGrafiek, 6>& Soorten() {
  static const std::array<TSoortGrafiek, 6> soorten{{
      {"Gewicht", 50, 4, {"= Gewicht (kg)"}},
      {"Groei", 200, 4, {"= Groei (g/dag)"}},
      {"Opname ds",
       1,
       4,
       {"= Melkpoeder (kg ds)", "= Kv + droge prod (kg ds)", "= Vochtige producten (kg ds)"}},
      {"Opname VEVI", 100, 4, {"= VEVI-opname per dag (vevi)"}},
      {"Voederconversie", 1, 4, {"= Voederconversie (kVEVI/kg groei)"}},
      {"Voederconversie cumulatief", 1, 4, {"= Voederconversie cumulatief (kVEVI/kg groei)"}},
  }};
  return soorten;
}

// What is wrong in a set and where; LeesPlannen puts the set's name in front.
class Beschadigd : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

float Getal(const std::string& tekst, const std::string& waar) {
  double v = 0;
  if (!rtl::TryStrToFloat(tekst, v)) throw Beschadigd(waar + ": '" + tekst + "' is geen getal");
  return static_cast<float>(v);
}

int GeheelGetal(const std::string& tekst, const std::string& waar) {
  int v = 0;
  if (!rtl::TryStrToInt(tekst, v))
    throw Beschadigd(waar + ": '" + tekst + "' is geen geheel getal");
  return v;
}

// A length or an age that no day count holds comes only from a damaged set.
int Dagen(int64_t dagen, const char* wat) {
  if (dagen < std::numeric_limits<int>::min() || dagen > std::numeric_limits<int>::max())
    throw Beschadigd(std::string(wat) + " buiten bereik: " + std::to_string(dagen));
  return static_cast<int>(dagen);
}

void LeesPlan(const std::string& set, TPlan& plan);

// Range of an axis: the minimum two steps further down when below 0, the maximum one step
// further up when above 0.
TAsBereik Bereik(double vmin, double vmax, double stap) {
  TAsBereik as;
  double laag = static_cast<double>(rtl::Trunc(vmin / stap));
  if (vmin < 0) laag -= 2;
  double hoog = static_cast<double>(rtl::Trunc(vmax / stap));
  if (vmax > 0) hoog += 1;
  as.Minimum = laag * stap;
  as.Maximum = hoog * stap;
  return as;
}

}  // namespace

const TSoortGrafiek& SoortGrafiek(int soort) { return Soorten().at(soort - 1); }

int SoortVanNaam(const std::string& naam) {
  for (int k = 1; k <= 6; ++k)
    if (naam == SoortGrafiek(k).Naam) return k;
  return 0;
}

float Waarde(const TDag& dag, int soort) {
  switch (soort) {
    case 1:
      return dag.GEW;
    case 2:
      return dag.GR;
    case 3:
      return dag.OPNDS;
    case 4:
      return dag.OPNVEVI;
    case 5:
      return dag.VCVEVI;
    case 6:
      return dag.VCVEVICUM;
    default:
      return 0;
  }
}

std::vector<std::unique_ptr<TPlan>> LeesPlannen(const std::vector<std::string>& sets) {
  std::vector<std::unique_ptr<TPlan>> plannen;
  // A row whose number is not its place was lost or moved: a day under another day's values.
  // A value that is no number where one belongs likewise. The definitions are read once; without
  // them nothing is checked.
  const TUitvoerDefinities defs = DefinitiesVoorControle(UitvoerDefinitieBestand());
  const std::vector<std::string> genummerd = GenummerdeTabellen(defs);
  const TGetalVelden getallen = GetalVelden(defs);
  for (const std::string& set : sets) {
    // A set the report choice had to leave as it was may hold rows under other days or none
    // at all: its charts would show what is not there. A set that cannot be read is said by
    // the readers below.
    std::vector<std::string> regels;
    try {
      regels = rtl::ReadTextLines(set);
    } catch (const rtl::Exception&) {
      regels.clear();
    }
    if (!regels.empty())
      if (const std::string reden = SetSchade(regels, {}, genummerd, getallen); !reden.empty())
        throw rtl::Exception("Uitvoerset " + set + ": " + reden);
    plannen.push_back(std::make_unique<TPlan>());
    try {
      LeesPlan(set, *plannen.back());
    } catch (const Beschadigd& e) {
      throw rtl::Exception("Uitvoerset " + set + " is beschadigd: " + e.what());
    }
  }
  return plannen;
}

namespace {

void LeesPlan(const std::string& set, TPlan& plan) {
  LeesUitvoerVariabele(set, plan.Naam, "NAAMSET");
  // A set without the feeding part has no day table to draw: its chart keeps the name only.
  if (!BevatDeelprogramma(set, "VOED", "")) return;
  plan.Voeding = true;

  std::vector<std::string> lijst;
  LeesUitvoerKolom(set, lijst, "TABVOEALG", "TOTAAL");
  if (lijst.size() < 3) throw Beschadigd("TABVOEALG heeft minder dan drie rijen");
  plan.MestDuur =
      Dagen(rtl::Round(Getal(lijst[2], "TABVOEALG, rij 3") * 7.0), "TABVOEALG: mestduur");

  const char* gehalten[4] = {"DSGEHMP", "DSGEHKVOPFOK", "DSGEHKVGROEI", "DSGEHKVAFMEST"};
  for (int i = 0; i < 4; ++i) {
    std::string waarde;
    LeesUitvoerVariabele(set, waarde, gehalten[i]);
    if (!waarde.empty()) plan.DsGehalte[i] = Getal(waarde, gehalten[i]) / 1000;
  }

  const char* kolommen[] = {"FASE",  "LFT",   "GEW",     "GR",     "OPNMP",    "OPNKV",
                            "OPNPR", "OPNDS", "OPNVEVI", "VCVEVI", "VCVEVICUM"};
  for (const std::string kolom : kolommen) {
    LeesUitvoerKolom(set, lijst, "TABVOEDAG", kolom);
    int soort = 0;
    for (size_t k = 0; k < AantalDagen; ++k) {
      TDag& dag = plan.Dagen[k];
      bool heeft = k + 1 < lijst.size() && !lijst[k].empty();
      if (kolom == "FASE") {
        // A day without a phase keeps the one of the day before it.
        if (heeft) {
          dag.FASE = lijst[k];
          std::string fase = rtl::casefold::UpperCase(dag.FASE);
          soort = fase == "OPFOK" ? 1 : fase == "GROEI" ? 2 : 3;
        }
        dag.Soort = soort;
        continue;
      }
      if (!heeft) continue;
      const std::string& cel = lijst[k];
      const std::string waar = "TABVOEDAG, kolom " + kolom + ", rij " + std::to_string(k + 1);
      if (kolom == "LFT")
        dag.LFT = GeheelGetal(cel, waar);
      else if (kolom == "GEW")
        dag.GEW = Getal(cel, waar);
      else if (kolom == "GR")
        dag.GR = Getal(cel, waar);
      else if (kolom == "OPNMP")
        dag.OPNMP = Getal(cel, waar) * plan.DsGehalte[0];
      else if (kolom == "OPNKV")
        dag.OPNKV = Getal(cel, waar) * plan.DsGehalte[dag.Soort];
      else if (kolom == "OPNPR")
        dag.OPNPR = Getal(cel, waar);
      else if (kolom == "OPNDS")
        dag.OPNDS = Getal(cel, waar);
      else if (kolom == "OPNVEVI")
        dag.OPNVEVI = Getal(cel, waar);
      else if (kolom == "VCVEVI")
        dag.VCVEVI = Getal(cel, waar);
      else
        dag.VCVEVICUM = Getal(cel, waar);
    }
  }
  plan.EindLeeftijd =
      Dagen(int64_t{plan.Dagen[0].LFT} + plan.MestDuur, "TABVOEDAG: leeftijd aan het eind");
}

}  // namespace

TAsBereik LinkerAs(const std::vector<std::unique_ptr<TPlan>>& plannen, int soort) {
  double vmin = 0, vmax = 0;
  for (const auto& plan : plannen)
    for (const TDag& dag : plan->Dagen) {
      vmin = std::min<double>(vmin, Waarde(dag, soort));
      vmax = std::max<double>(vmax, Waarde(dag, soort));
    }
  return Bereik(vmin, vmax, SoortGrafiek(soort).Stap);
}

TAsBereik OnderAs(const std::vector<std::unique_ptr<TPlan>>& plannen) {
  double amin = 0, amax = 0;
  for (const auto& plan : plannen)
    for (const TDag& dag : plan->Dagen) {
      amin = std::min<double>(amin, dag.LFT);
      amax = std::max<double>(amax, dag.LFT);
    }
  TAsBereik as = Bereik(amin, amax, 10);
  as.Maximum = std::min(as.Maximum, 400.0);
  return as;
}

int SerieKleur(int n) {
  switch (n) {
    case 1:
      return 0x800000;
    case 2:
      return 0x808000;
    case 3:
      return (166 << 16) | (202 << 8) | 240;
    default:
      return n * 1000000 + 10030928;
  }
}

}  // namespace dzm::grafvoe
