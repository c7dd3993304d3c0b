#include "input/engine/lx_opzoek_controle.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/rtl/casefold.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_composite_base.h"
#include "input/engine/lx_opdracht.h"
#include "input/engine/lx_programma.h"

namespace input {

namespace {

struct ZonderHoofdletters {
  bool operator()(const std::string& a, const std::string& b) const {
    return rtl::casefold::LowerCase(a) < rtl::casefold::LowerCase(b);
  }
};

// How the program uses a field it reads.
enum : unsigned {
  kGetal = 1,             // the result of a number lookup
  kGetalAlsNumeriek = 2,  // a number when the database declares the field numeric: a number
                          // comparison, or a field a number query reads
  kGeheelAlsInteger = 4,  // a whole number when the field is an integer field
  kVergeleken = 8,        // compared with an answer: as text it tells the records apart
};

struct TVeldGebruik {
  std::string veld;
  unsigned hoe = 0;
};

// Table -> the fields read from it, in the order first met.
using TGebruik = std::map<std::string, std::vector<TVeldGebruik>, ZonderHoofdletters>;

void Voeg(TGebruik& gebruik, const std::string& tabel, const std::string& veld, unsigned hoe) {
  if (tabel.empty() || veld.empty()) return;
  std::vector<TVeldGebruik>& velden = gebruik[tabel];
  for (TVeldGebruik& v : velden) {
    if (rtl::casefold::Equal(v.veld, veld)) {
      v.hoe |= hoe;
      return;
    }
  }
  velden.push_back({veld, hoe});
}

class TGebruikVisitor : public TlxVisitorVimanoAbstract {
 public:
  TGebruikVisitor(const LookupDatabase& db, TGebruik& gebruik)
      : TlxVisitorVimanoAbstract(false), db_(db), gebruik_(gebruik) {}

  void VisitDbQuery(zlk::TZlkCompositeAbstract* c) override {
    // Which column a result is computed from and which a condition compares is not known
    // here: every column counts as both.
    const unsigned hoe =
        kVergeleken | (dynamic_cast<TDbQueryGetal*>(c) != nullptr ? kGetalAlsNumeriek : 0u);
    for (const auto& [tabel, veld] : db_.ReadColumns(static_cast<TDbQuery*>(c)->Sql()))
      Voeg(gebruik_, tabel, veld, hoe);
  }
  void VisitDbTable(zlk::TZlkCompositeAbstract* c) override {
    const auto* t = static_cast<TDbTable*>(c);
    const unsigned resultaat = dynamic_cast<const TDbTableGetal*>(t) != nullptr ? kGetal : 0u;
    for (const std::string& veld : t->Veldnamen()) Voeg(gebruik_, t->TabelNaam(), veld, resultaat);
    for (const auto& [veld, vergelijking] : t->FilterVelden()) {
      unsigned hoe = kVergeleken;
      if (vergelijking == TDbTable::TVergelijking::GetalAlsNumeriek) hoe |= kGetalAlsNumeriek;
      if (vergelijking == TDbTable::TVergelijking::GeheelAlsInteger) hoe |= kGeheelAlsInteger;
      Voeg(gebruik_, t->TabelNaam(), veld, hoe);
    }
  }

 private:
  const LookupDatabase& db_;
  TGebruik& gebruik_;
};

bool AlsGetal(const TVeldGebruik& v, const DbTable::Field& veld) {
  return (v.hoe & kGetal) != 0 || ((v.hoe & kGetalAlsNumeriek) != 0 && veld.IsNumeric()) ||
         ((v.hoe & kGeheelAlsInteger) != 0 && veld.IsInteger());
}

// A stored number that is not finite has no text (AsText raises).
bool IsOneindig(const DbValue& waarde) {
  return waarde.kind() == DbValue::Kind::Real && !waarde.IsNumber();
}

// "rij 3 (naam GERST)": the record by its place and the texts the program finds it by.
std::string RijTekst(const DbTable& tabel, const std::vector<int>& sleutels, size_t r) {
  std::string tekst = "rij " + std::to_string(r + 1);
  std::string waarden;
  for (const int i : sleutels) {
    const DbValue& waarde = tabel.records[r][static_cast<size_t>(i)];
    waarden += (waarden.empty() ? "" : ", ") + tabel.fields[static_cast<size_t>(i)].name + " " +
               (IsOneindig(waarde) ? std::string("oneindig") : waarde.AsText());
  }
  return waarden.empty() ? tekst : tekst + " (" + waarden + ")";
}

std::string WaardeTekst(const DbValue& waarde) {
  if (waarde.IsEmpty()) return "leeg";
  std::string tekst = waarde.AsText();
  if (tekst.size() > 40) tekst = tekst.substr(0, 40) + "...";
  return "\"" + tekst + "\"";
}

}  // namespace

void ControleerOpzoekDatabase(TProgramma& programma, const LookupDatabase& db) {
  TGebruik gebruik;
  TGebruikVisitor visitor(db, gebruik);
  zlk::VisitComposite(&programma, &visitor);
  const auto fout = [&db](const std::string& tekst) {
    throw EDatabaseError("Database " + db.FileName() + ": " + tekst);
  };
  for (const auto& [naam, velden] : gebruik) {
    const DbTable tabel = db.ReadTable(naam);
    if (tabel.records.empty()) fout("tabel " + tabel.name + " is leeg");
    std::vector<int> getallen;
    std::vector<int> sleutels;
    for (const TVeldGebruik& v : velden) {
      const int i = tabel.FieldIndex(v.veld);
      if (i < 0) fout("tabel " + tabel.name + " heeft geen veld " + v.veld);
      bool waarde = false;
      for (const auto& record : tabel.records) waarde = waarde || !record[i].IsNull();
      if (!waarde) fout("tabel " + tabel.name + " heeft geen waarden in veld " + v.veld);
      if (AlsGetal(v, tabel.fields[static_cast<size_t>(i)])) {
        getallen.push_back(i);
      } else if ((v.hoe & kVergeleken) != 0) {
        sleutels.push_back(i);
      }
    }
    std::sort(sleutels.begin(), sleutels.end());
    // A lookup that meets such a value gives nothing, and the answers it bounds would be
    // replaced.
    for (size_t r = 0; r < tabel.records.size(); ++r) {
      for (const int i : getallen) {
        const DbValue& waarde = tabel.records[r][static_cast<size_t>(i)];
        if (!waarde.IsNumber()) {
          fout("tabel " + tabel.name + ", " + RijTekst(tabel, sleutels, r) + ", veld " +
               tabel.fields[static_cast<size_t>(i)].name +
               (IsOneindig(waarde) ? " heeft geen eindig getal"
                                   : " heeft geen getal (" + WaardeTekst(waarde) + ")"));
        }
      }
    }
  }
}

}  // namespace input
