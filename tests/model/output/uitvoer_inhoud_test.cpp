// Pieces of the output content on the shipped output definitions: display names, the check of
// the ration's contents and the region.
#include "model/output/uitvoer_inhoud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/rtl/format_settings.h"
#include "model/calc/bedrijf.h"
#include "model/job/leesjob.h"
#include "model/model_test_util.h"
#include "model/output/uitvoer_ravlon.h"

namespace {

const std::string kDss = std::string(MARBO_BIN_DIR) + "/dzm.DSS";
// Compared as a whole line, so the name, the tab and the text must match byte for byte.
const char* const kOpmerking =
    "OPMVOE\t* Let op: Voederwaarde valt buiten de range om in DZM betrouwbare berekeningen "
    "uit te voeren";

bool Has(const dzm::TUitvoerRavlon& u, const std::string& line) {
  return std::find(u.Regels.begin(), u.Regels.end(), line) != u.Regels.end();
}

// Apart from BIO and Gang, which get words of their own, the name is the code with its first
// letter in upper case and the rest in lower: vARKEN becomes Varken. The byte C9 passes unchanged
// and an empty code stays empty.
TEST(OutputContent, SoortNaam) {
  const struct {
    const char* code;
    const char* naam;
  } cases[] = {{"NUKA", "Nuka"},      {"nuka", "Nuka"},         {"STARTER", "Starter"},
               {"BIO", "Biologisch"}, {"Gang", "Gangbaar"},     {"KALVEREN", "Kalveren"},
               {"vARKEN", "Varken"},  {"\xC9TAGE", "\xC9tage"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(dzm::SoortNaam(c.code), c.naam) << c.code;
}

TEST(OutputContent, RationContentsOutsideTheirRangeAreMarked) {
  // The setting is shared by the process; fixing it here keeps texts such as 6.0 independent of
  // the locale.
  rtl::FormatSettings().DecimalSeparator = '.';
  const struct {
    // The range depends on the row too: DS 960 is marked in row 2 but not in row 1. A half goes
    // up, 20.5 to 21, and the decimals differ: none for DVE, one for P, two for CA/P.
    int rij;
    const char* kenmerk;
    float waarde;
    const char* tekst;
  } cases[] = {
      {2, "DS", 960, "960*"},    {1, "DS", 960, "960"},       {4, "DS", 700, "700"},
      {3, "DS", 319.4f, "319*"}, {2, "VEVI", 1161, "1161*"},  {2, "DVE", 69.5f, "70*"},
      {2, "OEB", -20, "-20"},    {2, "OEB", 20.5f, "21*"},    {2, "P", 6, "6.0"},
      {2, "P", 1.9f, "1.9*"},    {2, "CA", 12.34f, "12.3"},   {2, "RE", 400, "400"},
      {2, "ZETM", 9, "9"},       {2, "CA/P", 1.256f, "1.26"},
  };
  for (const auto& c : cases) {
    // A new writer per case, or the remark from a marked value would still be there for the next
    // one.
    dzm::TUitvoerRavlon u(kDss);
    dzm::SchrijfGehalte(u, c.rij, 3, c.kenmerk, c.waarde);
    // RegelIndex is the line of the table's description, so row n lies n lines further.
    const dzm::TTabDef& t = u.ZoekTabel("TABGEHRANTSOEN");
    EXPECT_EQ(u.Regels[t.RegelIndex + c.rij], "\t\t\t" + std::string(c.tekst) + "\t\t\t\t\t\t")
        << c.kenmerk << " " << c.waarde;
    const bool gemarkeerd = std::string(c.tekst).back() == '*';
    EXPECT_EQ(Has(u, kOpmerking), gemarkeerd) << c.kenmerk << " " << c.waarde;
  }
  // The remark stays one line, however many values are marked.
  dzm::TUitvoerRavlon u(kDss);
  dzm::SchrijfGehalte(u, 2, 1, "DS", 960);
  dzm::SchrijfGehalte(u, 3, 1, "DS", 961);
  EXPECT_EQ(std::count(u.Regels.begin(), u.Regels.end(), kOpmerking), 1);
}

TEST(OutputContent, Region) {
  const struct {
    const char* code;
    const char* regio;  // nullptr: no REGIO line
  } cases[] = {
      {"NL", "Nederland"},     {"NLD", "Nederland"},     {"NW", "Noord- en West-Nederland"},
      {"Z", "Zuid Nederland"}, {"ZH", "Zuid Nederland"}, {"NH", nullptr},
      {"N", nullptr},          {"nl", nullptr},          {"", nullptr}};
  for (const auto& c : cases) {
    dzm::TUitvoerRavlon u(kDss);
    dzm::TBedrijf b;
    b.TypeBedrijf = "GANG";
    b.Onderneming->SoortKalf = "STARTER";
    dzm::TLeesjob j({});
    j.Regio = c.code;
    j.AantalPlaatsen = 350;
    dzm::SchrijfBedrijf(u, b, j);
    // The whole list is compared, so an unknown code such as NH, or the lower-case nl, must add no
    // REGIO line and leave the other lines in order.
    std::vector<std::string> expected = {"RTYPEBEDRIJF\tGangbaar", "RSRTBEDRIJF\tStarter"};
    if (c.regio) expected.push_back(std::string("REGIO\t") + c.regio);
    expected.push_back("NROSEPLAATS\t350.000000");
    EXPECT_EQ(u.Regels, expected) << c.code;
  }
}

}  // namespace
