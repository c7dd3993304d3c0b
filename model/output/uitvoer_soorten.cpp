/*
 * Sorts the variables and table columns of an output set into text, number and starred number by
 * fixed lists of names, and tests a written value against its kind. GetalVelden runs the output
 * definitions through VariabeleSoort and KolomSoort and keeps the fields that are not text. A
 * checker then looks a field up in that TGetalVelden and hands its kind and value to
 * IsWaardeVanSoort. Definitions that cannot be read come out empty, which leaves no field to
 * check.
 */
#include "model/output/uitvoer_soorten.h"

#include <algorithm>

#include "base/rtl/casefold.h"
#include "base/rtl/files.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/numbers.h"

namespace dzm {

namespace {

// What the output content writes as text (names, units, dates, remarks); every other variable
// and column gets a number or nothing.
constexpr std::string_view kTekstVariabelen[] = {
    "DATUM", "NAAMINV",     "NAAMSET",      "OMSCHR", "OPMVOE",
    "REGIO", "RSRTBEDRIJF", "RTYPEBEDRIJF", "VALUTA", "VERSIE",
};
struct TKolom {
  std::string_view tabel, kolom;
};
constexpr TKolom kTekstKolommen[] = {
    {"TABSALDOROSE", "EENHEID"}, {"TABSALDOROSE", "PRIJSEENHEID"}, {"TABVOEDAG", "FASE"},
    {"TABVOEDAG", "PERIODE"},    {"TABVOEKWAL", "EENHGEHALTE"},    {"TABVOEKWAL", "EENHPRIJS"},
};
// The balance writes its quantities, and the prices it has none of, as texts with a star.
constexpr TKolom kGemarkeerdeKolommen[] = {
    {"TABSALDOROSE", "HOEVEELHEID"},
    {"TABSALDOROSE", "PRIJS"},
};
// The feed values of the ration are starred where they leave the range the model trusts.
constexpr std::string_view kGemarkeerdeTabel = "TABGEHRANTSOEN";

bool Is(std::string_view a, std::string_view b) { return rtl::casefold::Equal(a, b); }

std::string_view ZonderBlanco(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsGetal(std::string_view s) {
  // Output sets carry '.' whatever the program has set.
  static const rtl::TFormatSettings punt;
  double v = 0;
  return rtl::TryStrToFloat(s, v, punt);
}

}  // namespace

TVeldSoort VariabeleSoort(std::string_view naam) {
  for (std::string_view t : kTekstVariabelen)
    if (Is(naam, t)) return TVeldSoort::Tekst;
  return TVeldSoort::Getal;
}

// The order of the tests decides: ITEM is settled first, so in the table where every other column
// may carry a star it is still a plain number or a text. A column in no list is a number.
TVeldSoort KolomSoort(std::string_view tabel, std::string_view kolom, bool genummerd) {
  // Under ITEM stands the row's number, or the name of its feed or item.
  if (kolom == "ITEM") return genummerd ? TVeldSoort::Getal : TVeldSoort::Tekst;
  for (const TKolom& k : kTekstKolommen)
    if (Is(tabel, k.tabel) && Is(kolom, k.kolom)) return TVeldSoort::Tekst;
  for (const TKolom& k : kGemarkeerdeKolommen)
    if (Is(tabel, k.tabel) && Is(kolom, k.kolom)) return TVeldSoort::GemarkeerdGetal;
  if (Is(tabel, kGemarkeerdeTabel)) return TVeldSoort::GemarkeerdGetal;
  return TVeldSoort::Getal;
}

bool IsWaardeVanSoort(std::string_view waarde, TVeldSoort soort) {
  if (waarde.empty()) return true;
  switch (soort) {
    case TVeldSoort::Tekst:
      return true;
    case TVeldSoort::Getal:
      return IsGetal(waarde);
    // One star goes, in front or else behind, with the blanks around it: "*  12.5" and "12.5*"
    // both leave "12.5". A second star stays and reaches the number test. A star alone leaves
    // nothing and fits, as an empty field does.
    case TVeldSoort::GemarkeerdGetal: {
      std::string_view getal = ZonderBlanco(waarde);
      if (getal.starts_with('*'))
        getal.remove_prefix(1);
      else if (getal.ends_with('*'))
        getal.remove_suffix(1);
      getal = ZonderBlanco(getal);
      return getal.empty() || IsGetal(getal);
    }
  }
  return true;
}

bool TGetalVelden::IsGetalVariabele(std::string_view naam) const {
  return std::any_of(Variabelen.begin(), Variabelen.end(),
                     [&](const std::string& v) { return Is(v, naam); });
}

// The pointer points into Tabellen, so it holds only as long as that list is not changed.
const TGetalVelden::TTabel* TGetalVelden::Tabel(std::string_view naam) const {
  for (const TTabel& t : Tabellen)
    if (Is(t.naam, naam)) return &t;
  return nullptr;
}

TVeldSoort TGetalVelden::Soort(const TTabel& tabel, std::string_view kolom) {
  for (const auto& [naam, soort] : tabel.kolommen)
    if (Is(naam, kolom)) return soort;
  // A column not kept by GetalVelden counts as text, and IsWaardeVanSoort accepts any text, so an
  // unknown column is never refused.
  return TVeldSoort::Tekst;
}

TGetalVelden GetalVelden(const TUitvoerDefinities& definities) {
  TGetalVelden velden;
  for (const std::string& v : definities.Variabelen)
    if (VariabeleSoort(v) != TVeldSoort::Tekst) velden.Variabelen.push_back(v);
  for (const auto& [naam, def] : definities.Tabellen) {
    TGetalVelden::TTabel tabel{naam, {}};
    std::string_view rest = def.Omschrijving;
    while (!rest.empty()) {
      // The description is cut at its TABs: "ITEM\tDS\tVEVI" gives three names. Without a further
      // TAB, find gives npos, substr takes all that is left and the loop ends.
      const size_t tab = rest.find('\t');
      const std::string kolom(rest.substr(0, tab));
      rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
      const TVeldSoort soort = KolomSoort(naam, kolom, def.Genummerd);
      if (soort != TVeldSoort::Tekst) tabel.kolommen.emplace_back(kolom, soort);
    }
    // A table with nothing but text columns is left out too, so Tabel gives nullptr for it just as
    // for an unknown table.
    if (!tabel.kolommen.empty()) velden.Tabellen.push_back(std::move(tabel));
  }
  return velden;
}

TGetalVelden GetalVelden(const std::string& definitieBestand) {
  return GetalVelden(DefinitiesVoorControle(definitieBestand));
}

TUitvoerDefinities DefinitiesVoorControle(const std::string& definitieBestand) {
  if (!rtl::FileExists(definitieBestand)) return {};
  try {
    return LeesUitvoerDefinities(definitieBestand);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace dzm
