// The economics output: the calves, slaughter, prices, feed properties, housing, labour, manure,
// other costs, the balance per calf and the farm budget.
#include <string>
#include <vector>

#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/run_state.h"
#include "model/calc/voer.h"
#include "model/output/uitvoer_hulp.h"
#include "model/output/uitvoer_inhoud.h"
#include "model/output/uitvoer_ravlon.h"

namespace dzm {

namespace {

// A quotient the output itself works out: nothing over nothing is 0 (no raw materials in the
// ration, no hours), anything else over 0 is an error line of the run.
float Deel(double teller, double noemer, const std::string& tabel, int rij) {
  return Quotient(teller, noemer, "uitvoer " + tabel + " rij " + rtl::IntToStr(rij));
}

// A quantity of the balance: a text the report shows as it stands.
std::string Hoeveelheid(const char* formaat, double waarde) {
  // With format "0" a value of 312.4 becomes a star, 40 spaces and 312.
  return "*" + std::string(40, ' ') + rtl::FormatFloat(formaat, waarde);
}

// The eleven values of a row of TABVOER for a feed or a kind of feed, its properties asked by
// name.
template <class Kenmerk>
std::vector<TWaarde> VoerWaarden(Kenmerk kenmerk, TWaarde laatste) {
  // Both fill a column of their own and their ratio: CA 6 and P 4 give 1.5. With P at 0 the ratio
  // is set to 0 instead of divided.
  const float ca = kenmerk("CA");
  const float p = kenmerk("P");
  return {kenmerk("DS") * 1000.0,
          kenmerk("VEVI"),
          kenmerk("DVE"),
          kenmerk("OEB"),
          kenmerk("RE"),
          kenmerk("ZETM"),
          ca,
          p,
          p == 0 ? 0.0 : double{ca} / p,
          kenmerk("CONS"),
          laatste};
}

void SchrijfInvRose(TUitvoerRavlon& u, const TGroepRose& g) {
  const char* t = "TABINVROSE";
  u.VulRij(t, 1, {g.BeginGewicht});
  u.VulRij(t, 2, {g.EindGewichtLevend});
  u.VulRij(t, 3, {g.Rendement});
  u.VulRij(t, 4, {g.EindGewichtKarkas});
  u.VulRij(t, 5, {g.GroeiPerDag});
  u.VulRij(t, 6, {static_cast<int>(g.MestDuur)});
  u.VulRij(t, 7, {g.RondesPerJaar()});
  u.VulRij(t, 8, {g.Leegstand});
  u.VulRij(t, 9, {g.AfgeleverdPerAanwezig()});
  u.VulRij(t, 10, {g.Uitval});
  u.VulRij(t, 11, {g.MelkpoederKg});
  u.VulRij(t, 12, {Deel(g.DsKrachtvoer, g.KenmerkKrachtvoer("DS", 3), t, 12)});
  u.VulRij(t, 13, {Deel(g.DsGrondstof, g.KenmerkGrondstoffen("DS", 3), t, 13)});
  u.VulRij(t, 14, {g.DsProduct});
  u.VulRij(t, 15, {g.Voederconversie()});
}

// The row numbers are places in TABSLACHT. Rows 2 and 8 to 10 get no value here, so the numbers
// must not be closed up.
void SchrijfSlacht(TUitvoerRavlon& u, const TGroepRose& g, const TDieren& d) {
  const char* t = "TABSLACHT";
  u.VulRij(t, 1, {g.Rendement});
  u.VulRij(t, 3, {g.Vleeskleur});
  u.VulRij(t, 4, {d.SpreidingGewicht});
  u.VulRij(t, 5, {d.SpreidingVlees});
  u.VulRij(t, 6, {g.PrijsToeslag});
  u.VulRij(t, 7, {g.Basisprijs()});
  u.VulRij(t, 11, {g.Vleesprijs()});
}

// mp may be null; row 3 is then not written and the later rows keep their numbers.
void SchrijfPrijzen(TUitvoerRavlon& u, const TGroepRose& g, const TDieren& d, const TVoer* mp) {
  const char* t = "TABRPRIJS";
  u.VulRij(t, 1, {g.Vleesprijs()});
  u.VulRij(t, 2, {d.Kalfprijs});
  // Per kg whatever unit the price was entered in, as the balance prices it and the report
  // labels it.
  if (mp) u.VulRij(t, 3, {mp->KgPrijs()});
  u.VulRij(t, 4, {g.KenmerkKrachtvoer("PRHKG", 3)});
  u.VulRij(t, 5, {g.KenmerkGrondstoffen("PRHKG", 3)});
  u.VulRij(t, 6, {g.KenmerkProducten("PRVEVI", 3)});
}

// The rows share the column order of VoerWaarden; each lambda only decides where a property is
// asked. Row 1 is a single feed, is skipped when mp is null and counts a property it lacks as 0.
// Its last column is 0, where the other rows carry FeedLossPct.
void SchrijfVoer(TUitvoerRavlon& u, const TGroepRose& g, const TVoer* mp) {
  const char* t = "TABVOER";
  const float verlies = g.Rantsoen.FeedLossPct;
  if (mp) {
    u.VulRij(t, 1, VoerWaarden([mp](const char* k) { return mp->Kenmerk(k).value_or(0); }, 0));
  }
  u.VulRij(t, 2, VoerWaarden([&g](const char* k) { return g.KenmerkKrachtvoer(k, 3); }, verlies));
  u.VulRij(t, 3, VoerWaarden([&g](const char* k) { return g.KenmerkGrondstoffen(k, 3); }, verlies));
  u.VulRij(t, 4, VoerWaarden([&g](const char* k) { return g.KenmerkProducten(k, 3); }, verlies));
  u.VulRij(t, 5, VoerWaarden([&g](const char* k) { return g.KenmerkRantsoen(k, 3); }, verlies));
}

void SchrijfHuisvesting(TUitvoerRavlon& u, const TEconomie& e) {
  for (int rij = 1; rij <= 3; ++rij) {
    // Row 1 takes elements 0 to 2, row 2 takes 3 to 5 and row 3 takes 6 to 8, so Huisvesting must
    // hold at least nine values.
    const int i = (rij - 1) * 3;
    u.VulRij("TABHUISVR", rij, {e.Huisvesting[i], e.Huisvesting[i + 1], e.Huisvesting[i + 2]});
  }
}

void SchrijfArbeid(TUitvoerRavlon& u, const TEconomie& e) {
  const char* t = "TABARBEIDR";
  const double perAje = e.UrenPerAje();
  // Labour paid by the year without hours (a partner, family, others) has no rate per hour.
  auto perUur = [](float kosten, float uren) { return uren == 0 ? 0.0 : double{kosten} / uren; };
  struct Rij {
    double aje, uren, tarief;
  };
  // The first two rows start from AJE and multiply to hours; the other four start from hours and
  // divide. With perAje 2000, 1.5 AJE is 3000 hours and 500 hours is 0.25 AJE.
  const Rij rijen[6] = {
      {e.AjeOndernemer(), e.AjeOndernemer() * perAje, e.TariefOndernemer()},
      {e.AjeVast(), e.AjeVast() * perAje, e.TariefVast()},
      {Deel(e.UrenLos(), perAje, t, 3), e.UrenLos(), e.TariefLos()},
      {Deel(e.UrenPartner(), perAje, t, 4), e.UrenPartner(),
       perUur(e.KostenPartner(), e.UrenPartner())},
      {Deel(e.UrenGezin(), perAje, t, 5), e.UrenGezin(), perUur(e.KostenGezin(), e.UrenGezin())},
      {Deel(e.UrenOverig(), perAje, t, 6), e.UrenOverig(),
       perUur(e.KostenOverig(), e.UrenOverig())},
  };
  double aje = 0, uren = 0;
  for (int i = 0; i < 6; ++i) {
    u.VulCel(t, i + 1, 1, rijen[i].aje);
    u.VulCel(t, i + 1, 2, rijen[i].uren);
    u.VulCel(t, i + 1, 3, rijen[i].tarief);
    aje += rijen[i].aje;
    uren += rijen[i].uren;
  }
  // AJE and hours are added up, but rates cannot be: the rate of row 7 is total labour cost over
  // total hours, so 60000 over 3000 hours gives 20.
  u.VulCel(t, 7, 1, aje);
  u.VulCel(t, 7, 2, uren);
  u.VulCel(t, 7, 3, uren == 0 ? 0.0 : e.kostenarbeid("TOTAAL") / uren);
}

void SchrijfMest(TUitvoerRavlon& u, const TRosevlees& r) {
  const char* t = "TABMESTR";
  u.VulRij(t, 1, {r.MestProductie});
  u.VulRij(t, 2, {r.PlaatsingsRuimte});
  u.VulRij(t, 3, {r.KostenPlaatsing});
  u.VulRij(t, 4, {r.KostenAfvoer});
}

void SchrijfOverigeUitgaven(TUitvoerRavlon& u, const TGroepRose& g, const TEconomie& e) {
  const char* t = "TABOVUITGR";
  u.VulRij(t, 1, {g.ToegKosten("GEZONDHEID")});
  u.VulRij(t, 2, {g.ToegKosten("ALGEMEEN")});
  u.VulRij(t, 3, {e.RenteGebouwen});
  u.VulRij(t, 4, {e.RenteDieren});
  u.VulRij(t, 5, {e.VoerVoorraad});
  u.VulRij(t, 6, {e.GrondWaarde});
  u.VulRij(t, 7, {g.DierkapitaalPerDier()});
}

// Detail rows fill five cells: quantity, unit, price, unit of the price and amount. Except in row
// 20, the amount is asked from the model and not worked out from the cells beside it. Quantities
// are rounded text, so multiplying the cells need not give the amount exactly.
void SchrijfSaldo(TUitvoerRavlon& u, const TGroepRose& g, const TDieren& d, const TEconomie& e,
                  const TRosevlees& r, const TVoer* mp) {
  const char* t = "TABSALDOROSE";
  // For rows without quantity or price: fills only the fifth column, where the detail rows have
  // their amount.
  auto bedrag = [&](int rij, double waarde) { u.VulCel(t, rij, 5, waarde); };

  bedrag(1, g.Opbrengst("TOTAAL"));
  u.VulRij(t, 2,
           {Hoeveelheid("0", g.EindGewichtKarkas), " kg", g.Vleesprijs(), "  /kg",
            g.Opbrengst("ROSEKALF")});
  u.VulRij(t, 3, {'1', " stuks", d.Slachtpremie, "  /stuk", g.Opbrengst("SLACHTPREMIE")});
  u.VulRij(t, 4, {'1', " stuks", d.Kalfprijs, "  /stuk", g.ToegKosten("KALF")});
  bedrag(5, g.ToegKosten("VOER"));
  if (mp) {
    // Raises MelkpoederKg for the percentage CONS: 288 kg at a CONS of 4 is 288 / 0.96 = 300 kg.
    // At a CONS of 100 the divisor is 0.
    const double kg = Deel(g.MelkpoederKg, 1 - mp->CONS / 100.0, t, 6);
    // The row is in kg whatever unit the price was entered in.
    u.VulRij(t, 6, {Hoeveelheid("0", kg), " kg", mp->KgPrijs(), "  /kg", g.KostenVoer("MELK")});
  }
  {
    // The inner Deel corrects for CONS, the outer one goes from DS to kg: 835.2 at a CONS of 4 is
    // 870, and at a DS of 0.87 that is 1000 kg. The price in this row is per 100 kg, not per kg.
    const double kv = Deel(Deel(g.DsKrachtvoer, 1 - g.KenmerkKrachtvoer("CONS", 3) / 100.0, t, 7),
                           g.KenmerkKrachtvoer("DS", 3), t, 7);
    u.VulRij(t, 7,
             {Hoeveelheid("0", kv), " kg", g.KenmerkKrachtvoer("PRHKG", 3), "  /100 kg",
              g.KostenVoer("KV")});
  }
  {
    const double gr = Deel(Deel(g.DsGrondstof, 1 - g.KenmerkGrondstoffen("CONS", 3) / 100.0, t, 8),
                           g.KenmerkGrondstoffen("DS", 3), t, 8);
    u.VulRij(t, 8,
             {Hoeveelheid("0", gr), " kg", g.KenmerkGrondstoffen("PRHKG", 3), "  /100 kg",
              g.KostenVoer("GR")});
  }
  {
    // This quantity is in VEVI, so DsProduct is multiplied by VEVI instead of divided by DS, and
    // the 1000 makes it kVEVI. With VEVI 900, DsProduct 960 and CONS 4: 864000 / 0.96 / 1000 =
    // 900.
    const double kvevi = Deel(double{g.KenmerkProducten("VEVI", 3)} * g.DsProduct,
                              1 - g.KenmerkProducten("CONS", 3) / 100.0, t, 9) /
                         1000;
    u.VulRij(t, 9,
             {Hoeveelheid("0", kvevi), " kVEVI", g.KenmerkProducten("PRVEVI", 3), "  /kVEVI",
              g.KostenVoer("P")});
  }
  bedrag(10, g.SaldoVoerKalf());
  bedrag(11, g.ToegKosten("OVERIG"));
  u.VulRij(t, 12,
           {Hoeveelheid("0", g.MestDuur), " dagen", e.KostenGezondheid(), "  /dag",
            g.ToegKosten("GEZONDHEID")});
  u.VulRij(t, 13,
           {Hoeveelheid("0", g.MestDuur), " dagen", e.KostenAlgemeen(), "  /dag",
            g.ToegKosten("ALGEMEEN")});
  u.VulRij(
      t, 14,
      {Hoeveelheid("0.0", g.Uitval), " %", g.Investering("DIER"), ' ', g.ToegKosten("UITVAL")});
  bedrag(15, g.Saldo(false, false, false));
  {
    // One price per m3 from two rates, each weighed by its percentage: 75 % at 4 and 25 % at 12
    // gives 3 + 3 = 6. The percentages are not scaled to a total of 100 here.
    const double prijs = g.PercentagePlaatsing() / 100.0 * r.KostenPlaatsing +
                         g.PercentageAfvoer() / 100.0 * r.KostenAfvoer;
    u.VulRij(t, 16, {Hoeveelheid("0.0", g.MestPerRonde()), " m3", prijs, "  /m3", g.KostenMest()});
  }
  u.VulRij(t, 17,
           {Hoeveelheid("0.0", e.RenteDieren), " %", g.Investering("TOTAAL"), "",
            g.RenteDierkapitaal()});
  // Kept because row 18 shows it, rows 19 and 20 show it as their price and row 20 calculates with
  // it.
  const float saldo = g.Saldo(true, false, false);
  bedrag(18, saldo);
  const std::string perKalf = Hoeveelheid("0", saldo);
  u.VulRij(t, 19,
           {Hoeveelheid("0.00", g.AfgeleverdPerAanwezig()), " kalveren", perKalf, "  /kalf",
            g.Saldo(true, true, false)});
  // Worked out from the unrounded saldo, not from the text beside it: 250.4 times 0.95 is 237.88,
  // while the price cell shows 250.
  u.VulRij(t, 20,
           {Hoeveelheid("0.00", g.AfgeleverdPerPlaats()), " kalveren", perKalf, "  /kalf",
            double{saldo} * g.AfgeleverdPerPlaats()});
  bedrag(21, double{g.ToegKosten("KALF")} + g.ToegKosten("VOER"));
}

// Row 2 asks for TOTAAL instead of adding rows 3 to 8, so nothing here ties the total to the rows
// below it.
void SchrijfBegroting(TUitvoerRavlon& u, const TEconomie& e) {
  const char* t = "TABBEGROTINGR";
  u.VulRij(t, 1, {e.Saldo(false)});
  u.VulRij(t, 2, {e.NietToegKosten("TOTAAL")});
  u.VulRij(t, 3, {e.NietToegKosten("ARBEID")});
  u.VulRij(t, 4, {e.NietToegKosten("AFSCHRIJV")});
  u.VulRij(t, 5, {e.NietToegKosten("ONRZ")});
  u.VulRij(t, 6, {e.NietToegKosten("ALGEMEEN")});
  u.VulRij(t, 7, {e.NietToegKosten("MEST")});
  u.VulRij(t, 8, {e.NietToegKosten("RENTE")});
  u.VulRij(t, 9, {e.Resultaat()});
  u.VulRij(t, 10, {e.kostenarbeid("ARBEIDOND")});
  u.VulRij(t, 11, {e.Arbeidsinkomen()});
}

}  // namespace

// DeelEconomie is tested before Dierdeel and Economiedeel are dereferenced. UitvoerGroep throws
// when the group is missing, which happens before the first value is written.
void SchrijfEconomie(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf) {
  const TRosevlees& r = *Bedrijf.Onderneming;
  if (!r.DeelEconomie) return;
  const TGroepRose& g = UitvoerGroep(Bedrijf);
  const TDieren& d = *r.Dierdeel;
  const TEconomie& e = *r.Economiedeel;
  // Milk powder only for young calves, which are reared on it.
  const TVoer* mp = r.SoortKalf == "NUKA" ? g.ZoekVoer(kMelkpoeder) : nullptr;

  // mp is null for calf types other than NUKA and when the feed is not found; row 3 of TABRPRIJS,
  // row 1 of TABVOER and row 6 of TABSALDOROSE then get no value.
  Uitvoer.VulVar("RBEZET", g.Bezetting());
  Uitvoer.VulVar("NROSE", g.AantalAanwezig());
  Uitvoer.VulVar("NROSEAFL", g.AantalAfgeleverd());
  SchrijfInvRose(Uitvoer, g);
  SchrijfSlacht(Uitvoer, g, d);
  SchrijfPrijzen(Uitvoer, g, d, mp);
  SchrijfVoer(Uitvoer, g, mp);
  SchrijfHuisvesting(Uitvoer, e);
  SchrijfArbeid(Uitvoer, e);
  SchrijfMest(Uitvoer, r);
  SchrijfOverigeUitgaven(Uitvoer, g, e);
  SchrijfSaldo(Uitvoer, g, d, e, r, mp);
  SchrijfBegroting(Uitvoer, e);
}

}  // namespace dzm
