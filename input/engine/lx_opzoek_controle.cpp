#include "input/engine/lx_opzoek_controle.h"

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

// Table -> the fields read from it, in the order first met.
using TGebruik = std::map<std::string, std::vector<std::string>, ZonderHoofdletters>;

void Voeg(TGebruik& gebruik, const std::string& tabel, const std::string& veld) {
  if (tabel.empty() || veld.empty()) return;
  std::vector<std::string>& velden = gebruik[tabel];
  if (IndexOfName(velden, veld) < 0) velden.push_back(veld);
}

class TGebruikVisitor : public TlxVisitorVimanoAbstract {
 public:
  TGebruikVisitor(const LookupDatabase& db, TGebruik& gebruik)
      : TlxVisitorVimanoAbstract(false), db_(db), gebruik_(gebruik) {}

  void VisitDbQuery(zlk::TZlkCompositeAbstract* c) override {
    for (const auto& [tabel, veld] : db_.ReadColumns(static_cast<TDbQuery*>(c)->Sql()))
      Voeg(gebruik_, tabel, veld);
  }
  void VisitDbTable(zlk::TZlkCompositeAbstract* c) override {
    const auto* t = static_cast<TDbTable*>(c);
    for (const std::string& veld : t->Veldnamen()) Voeg(gebruik_, t->TabelNaam(), veld);
    for (const std::string& veld : t->FilterVelden()) Voeg(gebruik_, t->TabelNaam(), veld);
  }

 private:
  const LookupDatabase& db_;
  TGebruik& gebruik_;
};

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
    for (const std::string& veld : velden) {
      const int i = tabel.FieldIndex(veld);
      if (i < 0) fout("tabel " + tabel.name + " heeft geen veld " + veld);
      bool waarde = false;
      for (const auto& record : tabel.records) waarde = waarde || !record[i].IsNull();
      if (!waarde) fout("tabel " + tabel.name + " heeft geen waarden in veld " + veld);
    }
  }
}

}  // namespace input
