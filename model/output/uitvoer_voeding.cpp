// The feeding output: the feeds and their contents, the ration per phase with a check of its
// contents, the phase results, the use and purchase of every feed and 350 simulated days.
// Every quotient here is 0 when its divisor is 0.
#include <string>
#include <vector>

#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/groep.h"
#include "model/calc/hulpfuncties.h"
#include "model/calc/rekenset.h"
#include "model/calc/voeding.h"
#include "model/calc/voer.h"
#include "model/output/uitvoer_hulp.h"
#include "model/output/uitvoer_inhoud.h"
#include "model/output/uitvoer_ravlon.h"

namespace dzm {

namespace {

constexpr int kMaxVoederKwaliteit = 20;  // feeds TABVOEKWAL has rows for
// A fixed row, so the totals stand in the same place however many feeds the ration has.
constexpr int kTotaalRij = 20;           // row of the totals in TABVOEVOER and TABVOEECN
constexpr int kDagen = 350;              // days of TABVOEDAG

double Gedeeld(double teller, double noemer) {
  return static_cast<double>(VeiligDelen(teller, noemer));
}

// One feed of the ration: its kind letter, its index within the kind and the feed.
struct RantsoenVoer {
  char soort;
  // Counts from 1, as DsOpname and its like are asked; Aandeel takes 1 off for the share arrays.
  int index;
  // May be null when the name is not found; Omschrijving then gives an empty name and the row is
  // still written.
  const TVoer* voer;
};

// The feeds of the ration in the order of the output: concentrates, raw materials, products.
std::vector<RantsoenVoer> RantsoenVoeders(const TBedrijf& b, const TGroepRose& g) {
  const RecRantsoen& r = g.Rantsoen;
  std::vector<RantsoenVoer> lijst;
  auto voeg = [&](char soort, int aantal, const auto& namen) {
    // Bounded by the count and by the size of the name array, so a count larger than the array
    // cannot read past its end.
    for (int i = 1; i <= aantal && i <= static_cast<int>(namen.size()); ++i)
      lijst.push_back({soort, i, b.ZoekVoer(namen[i - 1])});
  };
  // This order sets the rows of the feeds in TABRANTSOEN, TABVOEVOER and TABVOEECN.
  voeg('K', r.ConcentrateCount, r.ConcentrateNames);
  voeg('G', r.RawMaterialCount, r.RawMaterialNames);
  voeg('P', r.ProductCount, r.ProductNames);
  return lijst;
}

// The share of a ration feed in phase Fase.
float Aandeel(const TGroepRose& g, const RantsoenVoer& v, int Fase) {
  const int slot = RecRantsoen::PhaseSlot(Fase);
  const RecRantsoen& r = g.Rantsoen;
  switch (v.soort) {
    case 'K':
      return r.ConcentrateShares[slot][v.index - 1];
    case 'G':
      return r.RawMaterialShares[slot][v.index - 1];
    default:
      return r.ProductShares[slot][v.index - 1];
  }
}

std::string Omschrijving(const TVoer* voer) { return voer ? voer->Omschrijving : std::string(); }

// The days of a phase; a phase is written only when it has days (the rearing only for young
// calves), the whole period always.
int DagenVanFase(const TGroepRose& g, int Fase) {
  switch (Fase) {
    case 0:
      return g.IsNuka() ? g.OpfokDuur : 0;
    case 1:
      return g.DuurFase1;
    case 2:
      return g.DuurFase2;
    default:
      return g.MestDuur;
  }
}

// Phase 3 is the whole period and passes even with 0 days. For a skipped phase the cells stay
// empty, which differs from a written 0.
bool FaseGeschreven(const TGroepRose& g, int Fase) {
  return Fase == 3 || DagenVanFase(g, Fase) > 0;
}

void SchrijfVoerKwaliteit(TUitvoerRavlon& u, const TBedrijf& b) {
  const int n = b.AantalVoeders();
  for (int i = 1; i <= n; ++i) {
    const TVoer& v = *b.VoerLijst[i - 1];
    // A feed past the twentieth gets a message instead of a row. Rows run from 2 for the first
    // feed to 21 for the twentieth.
    if (i > kMaxVoederKwaliteit) {
      Foutmelding("Voer " + v.Omschrijving +
                  " past niet meer in de tabel voederkwaliteit (ten hoogste " +
                  rtl::IntToStr(kMaxVoederKwaliteit) + " voeders)");
      continue;
    }
    // The contents are divided by this factor; the ratio of CA to P is not, since the factor would
    // cancel out. VulRij refuses the row when the number of values does not match the columns in
    // the definitions, so a column added there needs a value here.
    const double f = v.Omrekenfactor;
    u.VulRij(
        "TABVOEKWAL", i + 1,
        {v.Omschrijving, v.DS * 1000.0, v.EenheidGehalte, Gedeeld(v.VEVI, f), Gedeeld(v.DVE, f),
         Gedeeld(v.OEB, f), Gedeeld(v.RE, f), Gedeeld(v.ZETM, f), Gedeeld(v.CA, f), Gedeeld(v.P, f),
         Gedeeld(v.CA, v.P), v.CONS, v.Prijs, v.EenheidPrijs});
  }
}

void SchrijfRantsoen(TUitvoerRavlon& u, const TGroepRose& g,
                     const std::vector<RantsoenVoer>& voeders) {
  // The feeds start at row 2 here whether or not there is milk powder, unlike in
  // SchrijfVoerGebruik.
  int rij = 2;
  for (const RantsoenVoer& v : voeders)
    u.VulRij("TABRANTSOEN", rij++,
             {Omschrijving(v.voer), Aandeel(g, v, 0), Aandeel(g, v, 1), Aandeel(g, v, 2),
              Aandeel(g, v, 3)});
}

void SchrijfGehalteRantsoen(TUitvoerRavlon& u, const TGroepRose& g) {
  static const char* const kKenmerken[8] = {"DS", "VEVI", "DVE", "OEB", "RE", "ZETM", "CA", "P"};
  for (int fase = 0; fase <= 3; ++fase) {
    if (!FaseGeschreven(g, fase)) continue;
    // Phase 0 lands in row 1, the row that ControleerVoederwaarde takes for the rearing and does
    // not test against a range. Changing this offset would move that exception to another phase.
    const int rij = fase + 1;
    for (int k = 0; k < 8; ++k) {
      float waarde = g.KenmerkRantsoen(kKenmerken[k], fase);
      // Only DS is scaled, and before the check, because its range is in the scaled unit: 0.45
      // becomes 450 and lies within 320 to 700, while 0.45 itself would get a star.
      if (k == 0) waarde *= 1000;
      SchrijfGehalte(u, rij, k + 1, kKenmerken[k], waarde);
    }
    SchrijfGehalte(
        u, rij, 9, "CA/P",
        static_cast<float>(Gedeeld(g.KenmerkRantsoen("CA", fase), g.KenmerkRantsoen("P", fase))));
  }
}

void SchrijfMesterij(TUitvoerRavlon& u, const TVoeding& v) {
  u.VulRij("TABVOEMEST", 1, {v.EindGewicht});
  u.VulRij("TABVOEMEST", 2, {v.EindKarkas});
  u.VulRij("TABVOEMEST", 3, {v.EindRendement});
}

void SchrijfFasen(TUitvoerRavlon& u, const TGroepRose& g, const TVoeding& v) {
  for (int fase = 0; fase <= 3; ++fase) {
    if (!FaseGeschreven(g, fase)) continue;
    const int kol = fase + 1;
    // Held as a double, so that the division by 7 below keeps its fraction: 200 days give 28.57
    // weeks, not 28.
    const double dagen = DagenVanFase(g, fase);
    const double begin = v.GewichtBegin(fase);
    const double eind = v.GewichtEind(fase);
    const char* t = "TABVOEALG";
    u.VulCel(t, 1, kol, v.BeginFase(fase));
    u.VulCel(t, 2, kol, v.EindFase(fase));
    u.VulCel(t, 3, kol, dagen / 7);
    u.VulCel(t, 4, kol, begin);
    u.VulCel(t, 5, kol, eind);
    u.VulCel(t, 6, kol, eind - begin);
    // Growth per day times 1000: a gain of 150 in 120 days gives 1250.
    u.VulCel(t, 7, kol, Gedeeld(eind - begin, dagen) * 1000);
    u.VulCel(t, 8, kol, Gedeeld(v.TotaleDsOpname(fase), dagen));
    u.VulCel(t, 9, kol, Gedeeld(v.VeviOpname(fase), dagen));
    u.VulCel(t, 10, kol, v.Voederconversie(fase));

    u.VulCel("TABVOERES", 1, kol, v.PrijsPerKgDs(fase));
    u.VulCel("TABVOERES", 2, kol, v.VoerkostenPerDag(fase));
    u.VulCel("TABVOERES", 3, kol, v.VoerkostenPerKgGroei(fase));
  }
}

void SchrijfVoerGebruik(TUitvoerRavlon& u, const TGroepRose& g, const TVoeding& v, const TVoer* mp,
                        const std::vector<RantsoenVoer>& voeders) {
  const double perAanwezig = g.AfgeleverdPerAanwezig();
  const double aanwezig = g.AantalAanwezig();
  // Writes one row of TABVOEECN, with the purchase cost on three scales. A cost of 500 with 1.5
  // delivered per animal present and 100 present gives 500, 750 and 75000.
  auto economie = [&](int rij, const std::string& naam, char soort, int index) {
    const double kosten = v.KostenAankoop(soort, index, 3);
    u.VulRij("TABVOEECN", rij,
             {naam, v.DsAankoop(soort, index, 3), kosten, kosten * perAanwezig,
              kosten * perAanwezig * aanwezig});
  };
  int rij = 2;
  // Milk powder, when there is any, takes row 2 and moves the other feeds down by one. Both tables
  // use the same rij, so a feed has the same row in each. Its intake in phases 1 and 2 is written
  // as a plain 0.
  if (mp) {
    u.VulRij("TABVOEVOER", rij,
             {mp->Omschrijving, v.DsOpname('M', 1, 0), 0, 0, v.DsOpname('M', 1, 3),
              v.DsAankoop('M', 1, 3), v.KostenAankoop('M', 1, 3)});
    economie(rij, mp->Omschrijving, 'M', 1);
    ++rij;
  }
  for (const RantsoenVoer& f : voeders) {
    u.VulRij(
        "TABVOEVOER", rij,
        {Omschrijving(f.voer), v.DsOpname(f.soort, f.index, 0), v.DsOpname(f.soort, f.index, 1),
         v.DsOpname(f.soort, f.index, 2), v.DsOpname(f.soort, f.index, 3),
         v.DsAankoop(f.soort, f.index, 3), v.KostenAankoop(f.soort, f.index, 3)});
    economie(rij, Omschrijving(f.voer), f.soort, f.index);
    ++rij;
  }
  u.VulRij("TABVOEVOER", kTotaalRij,
           {"Totaal", v.DsOpname('T', 0, 0), v.DsOpname('T', 0, 1), v.DsOpname('T', 0, 2),
            v.DsOpname('T', 0, 3), v.DsAankoop('T', 0, 3), v.KostenAankoop('T', 0, 3)});
  economie(kTotaalRij, "Totaal", 'T', 0);
}

// DS content of the mix of concentrates and raw materials a calf eats in a phase, in grams per
// kg product.
double DsGehalteMengsel(const TGroepRose& g, const TVoeding& v, int fase) {
  const double k = v.DsOpname('K', 0, fase);
  const double r = v.DsOpname('G', 0, fase);
  // Dry matter divided by its content gives the product eaten, so the two kinds weigh in by
  // product and not by dry matter. With 4 at content 0.8 and 3 at 0.5 the product is 5 + 6 = 11,
  // and 7 / 11 * 1000 gives 636. A phase without intake gives 0.
  const double product =
      Gedeeld(k, g.KenmerkKrachtvoer("DS", fase)) + Gedeeld(r, g.KenmerkGrondstoffen("DS", fase));
  return Gedeeld(k + r, product) * 1000;
}

void SchrijfDsGehaltes(TUitvoerRavlon& u, const TGroepRose& g, const TVoeding& v, const TVoer* mp) {
  // Without milk powder the variable is not written at all, so this leaves no DSGEHMP line in the
  // output set.
  if (mp) u.VulVar("DSGEHMP", mp->DsGehalte() * 1000.0);
  u.VulVar("DSGEHKVOPFOK", DsGehalteMengsel(g, v, 0));
  u.VulVar("DSGEHKVGROEI", DsGehalteMengsel(g, v, 1));
  u.VulVar("DSGEHKVAFMEST", DsGehalteMengsel(g, v, 2));
}

void SchrijfDagen(TUitvoerRavlon& u, const TGroepRose& g, const TVoeding& v, const TVoer* mp) {
  // 0 without milk powder, which makes the quotient for the milk column 0 as well.
  const double dsMelkpoeder = mp ? mp->DsGehalte() : 0;
  // DS contents of the concentrates and of the raw materials per phase.
  double dsKrachtvoer[3], dsGrondstof[3];
  for (int f = 0; f < 3; ++f) {
    dsKrachtvoer[f] = g.KenmerkKrachtvoer("DS", f);
    dsGrondstof[f] = g.KenmerkGrondstoffen("DS", f);
  }
  // VEVI eaten in the rearing counts on in the fattening.
  double veviOpfok = 0;
  // VeviCum of the last rearing day is the total of the rearing. The bounds keep the index within
  // DagenOpfok; outside them the total stays 0.
  if (g.IsNuka() && v.OpfokDagen >= 1 && v.OpfokDagen <= TVoeding::kDagenOpfok)
    veviOpfok = v.DagenOpfok[v.OpfokDagen - 1].VeviCum;
  const double gewichtBegin = v.GewichtBegin(3);

  for (int d = 1; d <= kDagen; ++d) {
    RecDag dag;
    // Row d is the day on which the calf is d days older than at purchase: bought at 14 days, row
    // 1 is age 15.
    v.ZoekDag(v.LeeftijdAankoop + d, dag);
    const bool opfok = dag.Fase == 0;
    // The content arrays hold phases 0 to 2; a day with a higher phase takes the contents of phase
    // 2 and stays within them.
    const int f = dag.Fase <= 2 ? dag.Fase : 2;
    // Stays empty, and so gives an empty cell, for a day outside rearing and growth that lies past
    // MestDagen.
    std::string fase;
    if (opfok)
      fase = "Opfok";
    else if (dag.Fase == 1)
      fase = "Groei";
    else if (dag.Dag <= v.MestDagen)
      fase = "Afmesten";
    const double groei = dag.GroeiDag;
    // A rearing day already holds its own running total, so the rearing is added only afterwards:
    // 50000 from the rearing and 200000 so far in the fattening give 250000. Adding as double
    // avoids the rounding of a float sum.
    const double veviTotNu = opfok ? dag.VeviCum : double{dag.VeviCum} + veviOpfok;
    u.VulRij("TABVOEDAG", d,
             {d, v.LeeftijdAankoop + d, opfok ? "Opfok" : "Mest", static_cast<int>(dag.Dag), fase,
              dag.GewEind, groei * 1000, opfok ? Gedeeld(dag.DsMelk, dsMelkpoeder) : 0.0,
              Gedeeld(dag.DsKrachtvoer[0], dsKrachtvoer[f]) +
                  Gedeeld(dag.DsGrondstof[0], dsGrondstof[f]),
              dag.DsProduct[0], opfok ? double{dag.DsTotaal} + dag.DsMelk : double{dag.DsTotaal},
              Gedeeld(dag.DsTotaal, groei), Gedeeld(dag.Vevi / 1000.0, groei),
              Gedeeld(veviTotNu / 1000, dag.GewEind - gewichtBegin), dag.Vevi});
  }
}

}  // namespace

// Gives the text for the cell and, as a side effect, sets the remark OPMVOE when the value is out
// of range. Several such values leave one remark, since VulVar replaces the line it wrote before.
std::string ControleerVoederwaarde(TUitvoerRavlon& Uitvoer, const std::string& Kenmerk,
                                   float Waarde, int Rij) {
  const char* formaat = "0";
  if (Kenmerk == "CA" || Kenmerk == "P")
    formaat = "0.0";
  else if (Kenmerk == "CA/P")
    formaat = "0.00";
  std::string tekst = rtl::FormatFloat(formaat, Waarde);
  if (Rij == 1) return tekst;  // the rearing has no range of its own

  struct Bereik {
    const char* kenmerk;
    float laag, hoog;
  };
  static const Bereik kBereiken[] = {
      {"DS", 320, 700}, {"VEVI", 1020, 1160}, {"DVE", 70, 110}, {"OEB", -20, 20}, {"P", 2, 6}};
  for (const Bereik& b : kBereiken) {
    // The value itself is tested, not its rounded text, so a VEVI of 1160.4 gets a star although
    // 1160 is within range. The limits belong to the range. A characteristic without an entry,
    // such as RE or CA/P, never gets a star.
    if (Kenmerk == b.kenmerk && (Waarde < b.laag || Waarde > b.hoog)) {
      tekst += "*";
      Uitvoer.VulVar("OPMVOE",
                     "* Let op: Voederwaarde valt buiten de range om in DZM betrouwbare "
                     "berekeningen uit te voeren");
    }
  }
  return tekst;
}

void SchrijfGehalte(TUitvoerRavlon& Uitvoer, int Rij, int Kolom, const std::string& Kenmerk,
                    float Waarde) {
  Uitvoer.VulCel("TABGEHRANTSOEN", Rij, Kolom,
                 ControleerVoederwaarde(Uitvoer, Kenmerk, Waarde, Rij));
}

void SchrijfVoeding(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf) {
  const TRosevlees& r = *Bedrijf.Onderneming;
  // Comes before the group and the feeding part are fetched, so neither is touched when this part
  // is not asked for.
  if (!r.DeelVoeding) return;
  const TGroepRose& g = UitvoerGroep(Bedrijf);
  const TVoeding& v = *r.Voedingdeel;
  const TVoer* mp = g.IsNuka() ? g.ZoekVoer(kMelkpoeder) : nullptr;
  const std::vector<RantsoenVoer> voeders = RantsoenVoeders(Bedrijf, g);

  // A table's block is added to the output set when it is first written to, so the order of these
  // calls is the order of the blocks in the file.
  SchrijfVoerKwaliteit(Uitvoer, Bedrijf);
  SchrijfRantsoen(Uitvoer, g, voeders);
  SchrijfGehalteRantsoen(Uitvoer, g);
  SchrijfMesterij(Uitvoer, v);
  SchrijfFasen(Uitvoer, g, v);
  SchrijfVoerGebruik(Uitvoer, g, v, mp, voeders);
  SchrijfDsGehaltes(Uitvoer, g, v, mp);
  SchrijfDagen(Uitvoer, g, v, mp);
}

}  // namespace dzm
