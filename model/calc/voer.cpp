/*
 * Turns one feed's job record into contents per kg DS and answers questions about those contents
 * and the feed's price. Init has to run first: it derives the factor from the content unit and
 * stores the converted contents. PriceIn relies on that, because DS and the converted VEVI are the
 * divisors and multipliers that take the entered price to a price per kg DS, per 1000 VEVI or per
 * kg product. Kenmerk hands out the same values by name and works a price out again each time it
 * is asked.
 */
#include "model/calc/voer.h"

#include <string_view>

#include "model/calc/bedrijf.h"
#include "model/calc/rekenset.h"
#include "model/calc/run_state.h"

namespace dzm {

namespace {

// Units are compared in lower case without blanks, so "Kg DS" matches "kgds".
std::string UnitKey(const std::string& unit) {
  std::string r;
  for (char c : unit) {
    if (c == ' ') continue;
    r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return r;
}

std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Bytes are taken as unsigned, so accented letters (128 and up) count as visible; as signed
// characters they could be negative and look like control characters.
bool HasVisibleCharacters(const std::string& s) {
  for (unsigned char c : s)
    if (c > ' ') return true;
  return false;
}

}  // namespace

TVoer::TVoer(TBedrijf* owner) : TModelObject(owner) {}

void TVoer::Init(const RecVoedermiddel& rec) {
  Naam = rec.KeyName;
  Omschrijving = HasVisibleCharacters(rec.OtherDescription)
                     ? "Overig - " + AsciiLower(rec.OtherDescription)
                     : rec.Description;
  EenheidGehalte = rec.ContentUnit;
  EenheidPrijs = rec.PriceUnit;
  // The record gives DS in g per kg product: 880 becomes 0.88.
  DS = rec.Ds / 1000.0f;
  CONS = rec.Cons;
  Prijs = rec.Price;
  Slot = rec.Slot;

  const std::string unit = UnitKey(rec.ContentUnit);
  bool perKgProduct = false;
  // With 880 g DS the factor is 1000 / 880 = 1.136, so 940 VEVI per kg product is stored as 1068
  // per kg DS.
  if (unit == "kg") {
    perKgProduct = true;
    // Without DS there is no factor; the contents below report it when they need one.
    Omrekenfactor = rec.Ds == 0 ? 0 : static_cast<float>(1000.0 / rec.Ds);
  } else if (unit == "kgds") {
    Omrekenfactor = 1;
  } else {
    Foutmelding("Voer.Init: Onbekende eenheden in eenhhoev :" + rec.ContentUnit);
    // Factor 0 makes the seven contents below 0 as well; the feed keeps its name, DS and price.
    Omrekenfactor = 0;
  }

  const float* const entered[] = {&rec.Vevi, &rec.Dve, &rec.Oeb, &rec.Re,
                                  &rec.Zetm, &rec.Ca,  &rec.P};
  // Both lists must keep the same order, because entry i of the one is converted into entry i of
  // the other.
  float* const stored[] = {&VEVI, &DVE, &OEB, &RE, &ZETM, &CA, &P};
  bool undefined = false;
  for (int i = 0; i < 7; ++i) {
    *stored[i] = *entered[i] * Omrekenfactor;
    // Contents per kg product of a feed without DS have no value per kg DS.
    if (perKgProduct && DS == 0 && *entered[i] != 0) undefined = true;
  }
  // One line per feed, however many contents are affected. The text uses Naam and Slot, so both
  // must be filled before this point.
  if (undefined) Foutmelding("Deling door nul in gehalten van voer " + Naam + NulIn(kDs));
}

std::string TVoer::NulIn(Veld veld) const {
  if (Slot.empty()) return {};
  return veld == kDs ? ": VOEKWAL " + Slot + ".1.1 (drogestofgehalte) is 0"
                     : ": VOEKWAL " + Slot + ".1.2 (VEVI) is 0";
}

float TVoer::PriceIn(Price soort) const {
  const std::string unit = UnitKey(EenheidPrijs);
  const double vevi = VEVI / 1000.0;
  // At DS 0.88 a price of 22 per 100 kg gives 22 / (0.88 * 100) = 0.25 per kg DS.
  auto perDs = [&](double divisor, const char* op) {
    return Quotient(Prijs, DS * divisor, std::string(op) + " van voer " + Naam + NulIn(kDs));
  };
  switch (soort) {
    case Price::DS:
      if (unit == "kgds") return Prijs;
      if (unit == "kg") return perDs(1, "dsprijs");
      if (unit == "100kg") return perDs(100, "dsprijs");
      if (unit == "ton") return perDs(1000, "dsprijs");
      // VEVI is per kg DS after Init, so this is already the price per kg DS.
      if (unit == "kvevi") return static_cast<float>(Prijs * vevi);
      Foutmelding("Voeders : Onbekende eenheden in dsprijs :" + unit);
      return 0;
    case Price::VEVI: {
      // Which answer gave the divisor 0, so that the line says what to mend.
      const bool perKgDs = unit == "kgds" || unit == "kvevi";
      // DS is named first when it takes part in the divisor: for contents entered per kg product,
      // DS 0 has already made VEVI 0 in Init, so DS is the answer behind both zeros.
      const std::string context =
          "veviprijs van voer " + Naam + NulIn(!perKgDs && DS == 0 ? kDs : kVevi);
      if (unit == "kgds") return Quotient(Prijs, vevi, context);
      if (unit == "kg") return Quotient(Prijs, DS * vevi, context);
      if (unit == "100kg") return Quotient(Prijs, DS * vevi * 100, context);
      if (unit == "ton") return Quotient(Prijs, DS * vevi * 1000, context);
      if (unit == "kvevi") return Prijs;
      Foutmelding("Voeders : Onbekende eenheden in veviprijs :" + unit);
      return 0;
    }
    case Price::KG:
      if (unit == "kgds") return Prijs * DS;
      if (unit == "kg") return Prijs;
      if (unit == "100kg") return Prijs / 100.0f;
      if (unit == "ton") return Prijs / 1000.0f;
      // The price per 1000 VEVI times the thousands of VEVI in a kg product: 0.25 at DS 0.88 and
      // 1000 VEVI per kg DS gives 0.22.
      if (unit == "kvevi") return static_cast<float>(double{Prijs} * DS * vevi);
      Foutmelding("Voeders : Onbekende eenheden in kgprijs :" + unit);
      return 0;
  }
  return 0;
}

float TVoer::DsPrijs() const { return PriceIn(Price::DS); }

float TVoer::VeviPrijs() const { return PriceIn(Price::VEVI); }

float TVoer::KgPrijs() const { return PriceIn(Price::KG); }

float TVoer::HkgPrijs() const { return KgPrijs() * 100.0f; }

// Names must match exactly, in capitals. A known name gives a value even when that is 0, so an
// empty result means an unknown name and nothing else.
std::optional<float> TVoer::Kenmerk(const std::string& kenmerk) const {
  // Asked for every feed on every day: compared as views, which the compiler does in place.
  const std::string_view naam = kenmerk;
  if (naam == "DS") return DsGehalte();
  if (naam == "VEVI") return VEVI;
  if (naam == "DVE") return DVE;
  if (naam == "OEB") return OEB;
  if (naam == "RE") return RE;
  if (naam == "ZETM") return ZETM;
  if (naam == "CA") return CA;
  if (naam == "P") return P;
  if (naam == "CONS") return CONS;
  if (naam == "PRHKG") return HkgPrijs();
  if (naam == "PRVEVI") return VeviPrijs();
  if (naam == "PRDS") return DsPrijs();
  return std::nullopt;
}

}  // namespace dzm
