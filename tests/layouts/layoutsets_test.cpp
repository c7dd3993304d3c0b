// The layout sets the program ships (build/bin/*.lys, compiled from data/layouts): they read and
// save back to the same bytes, come back from their source listing, lie clear of one another and
// of the page frame, and show the sample output sets without a message, also as PDF.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "base/rtl/textfile.h"
#include "model/output/rapport_keuze.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/objecten.h"
#include "report/engine/palet_boom.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/engine/variabelen.h"
#include "report/render/afdruk.h"
#include "report/render/pagina_opslag.h"
#include "report/render/qt_canvas.h"
#include "report/render/qt_graphic.h"
#include "report/render/render_test_util.h"
#include "report/render/voorbeeld.h"
#include "tekst_passing.h"

namespace report {
namespace {

namespace fs = std::filesystem;

struct Set {
  std::string naam;
  int plannen;
  int paginas;
  std::string titel;
};

// In the order the report choice writes them.
const std::vector<Set> kSets = {
    {"alg", 4, 1, "Algemeen"},          {"skort", 4, 1, "Verkort overzicht"},
    {"seco", 4, 1, "Economie"},         {"svoe", 4, 1, "Voeding"},
    {"shuisv", 4, 1, "Huisvesting"},    {"sarbeid", 4, 1, "Arbeid"},
    {"ecoinv", 1, 2, "Uitgangspunten"}, {"rosevmd", 1, 1, "Uitgangspunten"},
    {"ecores", 1, 1, "Saldo"},          {"voeinv", 1, 2, "Uitgangspunten"},
    {"voeres", 1, 2, "Resultaten"},     {"voedag", 1, 8, "Uitvoer per dag"},
};

std::string Lys(const Set& s) { return MARBO_BIN_DIR "/" + s.naam + ".lys"; }

// Where two byte strings first differ; empty when they are equal.
std::string Verschil(const std::string& a, const std::string& b) {
  if (a == b) return {};
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return "verschil vanaf byte " + std::to_string(i) + " (lengtes " + std::to_string(a.size()) +
         " en " + std::to_string(b.size()) + ")";
}

// The program folder with the real logo, drawn from its pixels.
class LayoutSetsTest : public reporttest::RapportTest {
 protected:
  LayoutSetsTest() {
    setenv("MARBO_HOME", MARBO_BIN_DIR, 1);
    vorige_loader_ = SetGraphicLoader(std::make_unique<TQtGraphicLoader>());
  }
  ~LayoutSetsTest() override { SetGraphicLoader(std::move(vorige_loader_)); }
  std::unique_ptr<TGraphicLoader> vorige_loader_;

  void LeesDsd(TRapport& r, const char* dsd) {
    TPaletNode boom;
    LeesDSDBestand(std::string(MARBO_SOURCE_DIR "/data/") + dsd, r.Opslag(), boom);
  }

  // The euro definitions with the four sample sets, rewritten by the report choice first.
  void LeesVoorbeelden(TRapport& r) {
    LeesDsd(r, "dzme.dsd");
    std::vector<std::string> sets;
    for (const char* naam :
         {"starter_voeding", "nuka_capaciteit", "nuka_voerschema", "nuka_rantsoen"}) {
      const fs::path doel = dir_ / (std::string(naam) + ".qdm");
      fs::copy_file(MARBO_SOURCE_DIR "/tests/model/samples/" + std::string(naam) + ".qdm", doel);
      sets.push_back(doel.string());
    }
    dzm::SchrijfPlannenTabel(sets);
    for (const std::string& s : sets) LeesUitvoerSet(s, r.Opslag());
  }

  // The named sample output sets copied into `map` and rewritten by the report choice. With a
  // `staart` each set is named as the model names the set of an input set so called: its name
  // with the tail, in the file name and in the set.
  static std::vector<std::string> KopieerPlannen(const fs::path& map,
                                                 const std::vector<std::string>& plannen,
                                                 const std::string& staart = {}) {
    fs::create_directories(map);
    std::vector<std::string> sets;
    for (const std::string& naam : plannen) {
      sets.push_back((map / (naam + staart + ".qdm")).string());
      std::string inhoud =
          rtl::ReadFileBytes(MARBO_SOURCE_DIR "/tests/model/samples/" + naam + ".qdm");
      for (const char* sleutel : {"NAAMINV\t", "NAAMSET\t"}) {
        const std::string regel = std::string(sleutel) + naam;
        const size_t plek = inhoud.find(regel);
        if (plek != std::string::npos) inhoud.insert(plek + regel.size(), staart);
      }
      testutil::WriteBytes(sets.back(), inhoud);
    }
    dzm::SchrijfPlannenTabel(sets);
    return sets;
  }

  static std::string Regel(const Set& s, int plan) {
    return Lys(s) + "\t" + s.titel + "\t" + std::to_string(plan) + "\t1\t";
  }
};

// Without data, and over four plans whose long set names break into lines, so that rows grow
// and rows below them move: what is saved is the design.
TEST_F(LayoutSetsTest, ReadShownAndSavedGivesTheSameBytes) {
  const std::vector<std::string> lang = KopieerPlannen(
      dir_ / "lang", {"starter_voeding", "nuka_capaciteit", "nuka_voerschema", "nuka_rantsoen"},
      "_met_een_heel_lange_naam");
  for (const Set& s : kSets) {
    for (const bool metPlannen : {false, true}) {
      SCOPED_TRACE(s.naam + (metPlannen ? ", lange namen" : ""));
      TRapport r;
      LeesDsd(r, "dzm.dsd");
      if (metPlannen)
        for (const std::string& p : lang) LeesUitvoerSet(p, r.Opslag());
      r.LayoutEntries() = {Regel(s, 0)};
      r.LaadLayoutSet(0);
      ASSERT_EQ(r.AantalLayoutPaginas(), s.paginas);
      EXPECT_EQ(r.LayoutSet()->plannen, s.plannen);
      EXPECT_EQ(r.LayoutSet()->titel, s.titel);
      for (int p = 0; p < s.paginas; ++p) {
        r.GaNaarPagina(p);
        r.BewaarPagina();
      }
      const std::string kopie = (dir_ / (s.naam + ".lys")).string();
      r.BewaarLayoutSet(kopie);
      EXPECT_EQ(Verschil(rtl::ReadFileBytes(kopie), rtl::ReadFileBytes(Lys(s))), "");
    }
  }
  EXPECT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
}

TEST_F(LayoutSetsTest, SourceListingCompilesBackToTheSameBytes) {
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.naam);
    const std::string bron =
        rendertest::Draai(LYSDUMP, {"--dsd", MARBO_SOURCE_DIR "/data/dzm.dsd", "--bin",
                                    MARBO_BIN_DIR, QString::fromStdString(Lys(s))});
    ASSERT_FALSE(bron.empty());
    const fs::path lyt = dir_ / (s.naam + ".lyt"), lys = dir_ / (s.naam + ".lys");
    testutil::WriteBytes(lyt, bron);
    rendertest::Draai(LYSC,
                      {"--bin", MARBO_BIN_DIR, "--dsd", MARBO_SOURCE_DIR "/data/dzm.dsd",
                       QString::fromStdString(lyt.string()), QString::fromStdString(lys.string())});
    ASSERT_TRUE(fs::exists(lys)) << bron;
    EXPECT_EQ(Verschil(rtl::ReadFileBytes(lys.string()), rtl::ReadFileBytes(Lys(s))), "") << bron;
  }
}

TEST_F(LayoutSetsTest, SampleSetsShowWithoutMessage) {
  TRapport r;
  LeesVoorbeelden(r);
  ASSERT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.naam);
    TRapport leeg;
    LeesDsd(leeg, "dzm.dsd");
    leeg.LayoutEntries() = {Regel(s, 0)};
    leeg.LaadLayoutSet(0);
    r.VrijLayoutSet();
    r.LayoutEntries() = {Regel(s, 0)};
    r.LaadLayoutSet(0);
    for (int p = 0; p < s.paginas; ++p) {
      // Every object of the page is read, none dropped.
      leeg.GaNaarPagina(p);
      r.GaNaarPagina(p);
      EXPECT_EQ(r.Objecten().size(), leeg.Objecten().size()) << "pagina " << p;
    }
  }
  EXPECT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
}

struct Rechthoek {
  int l, t, r, b;
  bool Binnen(const Rechthoek& o) const { return l >= o.l && t >= o.t && r <= o.r && b <= o.b; }
  bool Overlapt(const Rechthoek& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

Rechthoek Van(const TRapportControl& c, int x = 0, int y = 0) {
  return {x + c.Left(), y + c.Top(), x + c.Left() + c.Width(), y + c.Top() + c.Height()};
}

TEST_F(LayoutSetsTest, ObjectsLieClearOfEachOtherAndOfTheFrame) {
  TRapport r;
  LeesVoorbeelden(r);
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.naam);
    r.VrijLayoutSet();
    r.LayoutEntries() = {Regel(s, 0)};
    r.LaadLayoutSet(0);
    for (int p = 0; p < s.paginas; ++p) {
      r.GaNaarPagina(p);
      const TMarges& m = r.Marges();
      const Rechthoek marges{m.links, m.boven, m.rechts, m.onder};
      Rechthoek body = marges;
      std::vector<std::pair<std::string, Rechthoek>> objecten;
      for (const auto& o : r.Objecten()) {
        auto* c = dynamic_cast<TContainerObject*>(o.get());
        if (dynamic_cast<TKantlijnObject*>(o.get())) continue;
        const Rechthoek rh = Van(*o);
        EXPECT_TRUE(rh.Binnen(marges)) << "pagina " << p << " object " << o->TypeCode();
        if (!c) {
          objecten.push_back({std::to_string(o->TypeCode()) + "@" + std::to_string(o->Top()), rh});
          continue;
        }
        if (c->Soort() == 0) body.t = rh.b;
        if (c->Soort() == 1) body.b = rh.t;
        std::vector<Rechthoek> inhoud;
        for (TRapportObject* k : c->Objecten()) {
          const Rechthoek kr = Van(*k);
          EXPECT_TRUE(kr.Binnen({0, 0, c->Width(), c->Height()}))
              << "in container " << k->TypeCode();
          for (const Rechthoek& a : inhoud) EXPECT_FALSE(kr.Overlapt(a)) << "in container";
          inhoud.push_back(kr);
        }
      }
      for (size_t i = 0; i < objecten.size(); ++i) {
        EXPECT_TRUE(objecten[i].second.Binnen(body)) << "pagina " << p << " " << objecten[i].first;
        for (size_t j = 0; j < i; ++j) {
          EXPECT_FALSE(objecten[i].second.Overlapt(objecten[j].second))
              << "pagina " << p << " " << objecten[i].first << " en " << objecten[j].first;
        }
      }
    }
  }
}

TEST_F(LayoutSetsTest, ReportOfEverySetAsPdf) {
  LeesVoorbeelden(rapport_);
  std::vector<std::string> regels;
  std::vector<const Set*> paginaSet;
  for (const Set& s : kSets) {
    regels.push_back(Regel(s, s.plannen == 1 ? 1 : 0));
    for (int p = 0; p < s.paginas; ++p) paginaSet.push_back(&s);
  }
  Laad(regels);
  const int n = static_cast<int>(paginaSet.size());
  ASSERT_EQ(rapport_.AantalLayoutPaginas(), n);
  TPdfSchrijver pdf(TRapport::Versie());
  const std::string bestand = (dir_ / "rapport.pdf").string();
  pdf.SetFilename(bestand);
  ASSERT_TRUE(rapport_.ExportPDF(pdf, 1, n, 1)) << testing::PrintToString(Meldingen());
  EXPECT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
  ASSERT_EQ(rendertest::PdfInfo(bestand, "Pages"), std::to_string(n));
  if (const char* bewaar = std::getenv("MARBO_LAYOUTS_PDF"))
    fs::copy_file(bestand, bewaar, fs::copy_options::overwrite_existing);

  for (int p = 1; p <= n; ++p) {
    const Set& s = *paginaSet[static_cast<size_t>(p - 1)];
    SCOPED_TRACE(s.naam + " pagina " + std::to_string(p));
    const std::string tekst = rendertest::PdfTekst(bestand, p);
    EXPECT_NE(tekst.find(s.titel), std::string::npos) << tekst;
    if (s.plannen == 1) EXPECT_NE(tekst.find("nuka_capaciteit"), std::string::npos) << tekst;
    if (s.naam == "seco") {
      EXPECT_TRUE(rendertest::RegelMet(
          tekst, {"Saldo per afgeleverd kalf", "246.35", "316.97", "439.28", "284.61"}))
          << tekst;
    }
    // The logo's rose inside the header.
    const QImage beeld = rendertest::PdfPagina(bestand, p, dir_.path().string());
    bool roze = false;
    for (int y = 16; y < 152 && !roze; ++y) {
      for (int x = 56; x < 738 && !roze; ++x) {
        const QColor c = beeld.pixelColor(x, y);
        roze = std::abs(c.red() - 236) < 12 && std::abs(c.green() - 143) < 12 &&
               std::abs(c.blue() - 160) < 12;
      }
    }
    EXPECT_TRUE(roze);
  }
  // The day table runs from day 1 on the first of its pages to day 350 on the last.
  auto eersteWoord = [](const std::string& tekst, const std::string& woord) {
    for (const std::string& r : rtl::SplitLines(tekst)) {
      const size_t b = r.find_first_not_of(' ');
      if (b != std::string::npos && r.compare(b, woord.size() + 1, woord + " ") == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(eersteWoord(rendertest::PdfTekst(bestand, n - 7), "1"));
  EXPECT_FALSE(eersteWoord(rendertest::PdfTekst(bestand, n - 7), "45"));
  EXPECT_TRUE(eersteWoord(rendertest::PdfTekst(bestand, n - 6), "45"));
  EXPECT_TRUE(eersteWoord(rendertest::PdfTekst(bestand, n), "350"));
}

// The five sample plans in reports of one, two and four plans, in every place of a report.
std::vector<std::vector<std::string>> Rapporten() {
  const std::vector<std::string> vb = {"starter_economie", "starter_voeding", "nuka_capaciteit",
                                       "nuka_voerschema", "nuka_rantsoen"};
  std::vector<std::vector<std::string>> r;
  for (size_t i = 0; i < vb.size(); ++i) r.push_back({vb[i]});
  for (size_t i = 0; i < vb.size(); ++i) r.push_back({vb[i], vb[(i + 1) % vb.size()]});
  for (size_t i = 0; i < vb.size(); ++i) {
    std::vector<std::string> vier;
    for (size_t j = 1; j <= 4; ++j) vier.push_back(vb[(i + j) % vb.size()]);
    r.push_back(vier);
  }
  return r;
}

// The text export of the plans side by side over four long set names, which break into lines on
// the pages: a row of the export holds the cells of one row of the page, its name first.
TEST_F(LayoutSetsTest, TextExportKeepsEachRowOnItsOwnLineWithLongNames) {
  const std::vector<std::string> sets =
      KopieerPlannen(dir_ / "lang", Rapporten().back(), "_met_een_heel_lange_naam");
  TRapport r;
  LeesDsd(r, "dzme.dsd");
  for (const std::string& s : sets) LeesUitvoerSet(s, r.Opslag());
  for (const Set& s : kSets) {
    if (s.plannen == 1) continue;
    SCOPED_TRACE(s.naam);
    r.VrijLayoutSet();
    r.LayoutEntries() = {Regel(s, 0)};
    r.LaadLayoutSet(0);
    std::vector<std::string> regels;
    r.ExporteerPagina(0, regels);
    // Names of rows and titles of tables on these pages, each on a line of its own.
    const std::set<std::string> namen = {"Naam invoerset",
                                         "Datum berekening",
                                         "Valuta",
                                         "Versie rekenmodel",
                                         "Bedrijf",
                                         "Type bedrijf",
                                         "Soort kalveren",
                                         "Regio",
                                         "Planeigenschappen",
                                         "Voeding over de hele mestperiode"};
    for (const std::string& regel : regels) {
      std::stringstream cellen(regel);
      int gevonden = 0;
      for (std::string cel; std::getline(cellen, cel, '\t');) gevonden += namen.count(cel);
      EXPECT_LE(gevonden, 1) << regel;
    }
  }
}

// A tail for a sample's name of `n` characters, words joined by '_' as file names often are.
std::string Staart(size_t n) {
  std::string s;
  while (s.size() < n) s += "_met_een_heel_lange_naam";
  return s.substr(0, n);
}

// Every text of every page of every set stands whole in its field, clear of the others and
// covered by nothing, with the sample plans in every place of reports of one, two and four plans,
// and in a report of four plans whose set names break into three lines in a plan's column (the
// rows grow and what stands below them moves down); each set of one plan a page is laid out for
// every plan of the report.
TEST_F(LayoutSetsTest, EveryTextFitsItsFieldAndNoTwoOverlap) {
  passing::MetendeCanvas canvas;
  struct Keuze {
    std::vector<std::string> plannen;
    std::string staart;
    bool alleenPerPlan = false;  // only the sets of one plan a page
  };
  std::vector<Keuze> keuzes;
  for (const std::vector<std::string>& plannen : Rapporten()) keuzes.push_back({plannen, {}});
  // Names that break into three lines in a plan's column, that run past the day pages' name
  // field, and as long as a file name can be (255 bytes with ".qdm"); the table of plans on the
  // pages of several plans does not break its cells into lines, so the longest names are laid
  // out on the pages of one plan.
  const std::vector<std::string> vier = Rapporten().back();
  keuzes.push_back({vier, "_met_een_heel_lange_naam"});
  keuzes.push_back({vier, Staart(45)});
  size_t langste = 0;
  for (const std::string& p : vier) langste = std::max(langste, p.size());
  keuzes.push_back({vier, Staart(255 - 4 - langste), true});
  int rapport = 0;
  for (const auto& [plannen, staart, alleenPerPlan] : keuzes) {
    const fs::path map = dir_ / ("rapport" + std::to_string(rapport++));
    const std::vector<std::string> sets = KopieerPlannen(map, plannen, staart);
    TRapport r;
    r.SetMeetCanvas(&canvas);
    LeesDsd(r, "dzme.dsd");
    for (const std::string& s : sets) LeesUitvoerSet(s, r.Opslag());
    const int n = static_cast<int>(sets.size());
    std::string rapportNaam;
    for (const std::string& p : plannen) rapportNaam += (rapportNaam.empty() ? "" : "+") + p;
    if (!staart.empty()) rapportNaam += ", namen " + std::to_string(staart.size()) + " langer";
    for (const Set& s : kSets) {
      if (alleenPerPlan && s.plannen != 1) continue;
      r.VrijLayoutSet();
      r.LayoutEntries().clear();
      for (int p = 0; p < (s.plannen == 1 ? n : 1); ++p) r.LayoutEntries().push_back(Regel(s, p));
      for (size_t i = 0; i < r.LayoutEntries().size(); ++i) r.LaadLayoutSet(static_cast<int>(i));
      for (int pg = 0; pg < r.AantalLayoutPaginas(); ++pg) {
        r.GaNaarPagina(pg);
        const std::string waar = rapportNaam + ": " + s.naam + " pagina " +
                                 std::to_string(pg % s.paginas + 1) + " plan " +
                                 std::to_string(pg / s.paginas + 1);
        for (const std::string& fout : passing::Fouten(r, canvas, waar)) ADD_FAILURE() << fout;
      }
    }
  }
  EXPECT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
}

// On every page of several plans, in reports of one, two and four plans, measured with the
// recording canvas's fixed metrics and with the real fonts: the values of a row have one font
// size, not below the page's font, and each plan's value stands whole in its own field, inside
// that plan's column and under the plan's name in the row "Naam plan" (the two overlap across).
TEST_F(LayoutSetsTest, ValuesOfARowHaveOneSizeAndStandUnderTheirPlan) {
  passing::MetendeCanvas echt;
  RecordingCanvas vast;
  const auto rapporten = Rapporten();
  for (RecordingCanvas* canvas : {&vast, static_cast<RecordingCanvas*>(&echt)}) {
    for (size_t keuze : {0u, 5u, 10u}) {
      const std::vector<std::string>& plannen = rapporten[keuze];
      const int n = static_cast<int>(plannen.size());
      const fs::path map = dir_ / ("plannen" + std::to_string(n) + (canvas == &vast ? "v" : "e"));
      const std::vector<std::string> sets = KopieerPlannen(map, plannen);
      TRapport r;
      r.SetMeetCanvas(canvas);
      LeesDsd(r, "dzme.dsd");
      for (const std::string& s : sets) LeesUitvoerSet(s, r.Opslag());
      for (const Set& s : kSets) {
        if (s.plannen == 1) continue;
        SCOPED_TRACE(s.naam + ", " + std::to_string(n) + " plannen" +
                     (canvas == &vast ? "" : ", echte letters"));
        r.VrijLayoutSet();
        r.LayoutEntries() = {Regel(s, 0)};
        r.LaadLayoutSet(0);
        r.GaNaarPagina(0);
        // Every variable line of the page, with where it stands.
        struct Rij {
          TVarObject* v;
          int x, y;
        };
        std::vector<Rij> rijen;
        for (const auto& o : r.Objecten()) {
          if (o->IsElkePagina()) continue;
          if (auto* v = dynamic_cast<TVarObject*>(o.get()))
            rijen.push_back({v, v->Left(), v->Top()});
          if (auto* t = dynamic_cast<TLosVarTabel*>(o.get())) {
            for (int i = 0; i < t->AantalRijen(); ++i) {
              TVarObject& v = t->Rij(i);
              rijen.push_back({&v, t->Left() + v.Left(), t->Top() + v.Top()});
            }
          }
        }
        // Per line and plan the texts drawn in that plan's field.
        r.SetOutputCanvas(canvas);
        auto teksten = [&](const Rij& rij) {
          canvas->Clear();
          rij.v->Print(rij.x, rij.y);
          std::vector<std::vector<TCanvasOp>> perPlan(static_cast<size_t>(n));
          for (const TCanvasOp& op : canvas->Of(TCanvasOp::kText)) {
            for (int p = 0; p < n && p < rij.v->Velden().Aantal(); ++p) {
              if (op.rect.left == rij.x + rij.v->Velden().Veld(p).Left())
                perPlan[static_cast<size_t>(p)].push_back(op);
            }
          }
          return perPlan;
        };
        auto breedte = [&](const TCanvasOp& op) {
          canvas->Font() = op.font;
          return canvas->TextWidth(op.text);
        };
        const auto kop = std::find_if(rijen.begin(), rijen.end(), [&](const Rij& rij) {
          return r.Opslag().SleutelVan(rij.v->Element()) == "NAAMSET";
        });
        ASSERT_NE(kop, rijen.end());
        const auto namen = teksten(*kop);
        for (const Rij& rij : rijen) {
          const std::string naam = rij.v->NaamLabel().Caption();
          const auto perPlan = teksten(rij);
          int punten = 0;
          for (int p = 0; p < n; ++p) {
            const auto& plan = perPlan[static_cast<size_t>(p)];
            if (plan.empty()) continue;
            ASSERT_EQ(namen[static_cast<size_t>(p)].size(), 1u);
            const TCanvasOp& kolom = namen[static_cast<size_t>(p)][0];
            const int naamLinks = kolom.from.x;
            const int naamRechts = naamLinks + breedte(kolom);
            for (const TCanvasOp& op : plan) {
              SCOPED_TRACE(naam + " plan " + std::to_string(p + 1) + " \"" + op.text + "\"");
              if (punten == 0) punten = op.font.size;
              EXPECT_EQ(op.font.size, punten);
              EXPECT_GE(op.font.size, rij.v->Font().size);
              const int links = op.from.x;
              const int rechts = links + breedte(op);
              EXPECT_GE(links, op.rect.left);
              EXPECT_LE(rechts, op.rect.right);
              EXPECT_GE(links, kolom.rect.left);
              EXPECT_LE(rechts, kolom.rect.right);
              EXPECT_TRUE(links < naamRechts && naamLinks < rechts)
                  << "van " << links << " tot " << rechts << ", de naam van " << naamLinks
                  << " tot " << naamRechts;
            }
          }
        }
        r.SetOutputCanvas(nullptr);
      }
    }
  }
  EXPECT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
}

// The check itself, on a page made here: a text too wide for its field, a name too long for its
// name column and two texts on one place are named; what fits is not.
TEST_F(LayoutSetsTest, TextCheckNamesWhatDoesNotFit) {
  passing::MetendeCanvas canvas;
  TRapport r;
  r.SetMeetCanvas(&canvas);
  LeesDsd(r, "dzm.dsd");
  auto tekst = [&](const std::string& regel, int top, int left, int breedte) {
    auto t = std::make_unique<TTekstObject>(&r);
    t->SetBounds(left, top, breedte, 18);
    t->Memo().Lines() = {regel};
    t->Changed();
    r.VoegObjectToe(std::move(t));
  };
  tekst("Economie", 160, 56, 300);                             // fits
  tekst("Gemiddeld aantal aanwezige kalveren", 200, 56, 120);  // too narrow
  tekst("Plan", 240, 56, 100);
  tekst("Bedrijf", 240, 70, 100);  // on top of "Plan"
  auto var = std::make_unique<TVarObject>(&r);
  var->SetBounds(56, 280, 600, 16);
  var->KoppelElement(dynamic_cast<TOpslagElement*>(r.Opslag().Zoek("NROSE")));
  var->NaamLabel().SetWidth(150);
  var->Changed();
  r.VoegObjectToe(std::move(var));

  const std::vector<std::string> fouten = passing::Fouten(r, canvas, "proef pagina 1");
  auto gemeld = [&](const std::string& deel) {
    return std::count_if(fouten.begin(), fouten.end(),
                         [&](const std::string& f) { return f.find(deel) != std::string::npos; });
  };
  EXPECT_EQ(fouten.size(), 4u) << testing::PrintToString(fouten);
  EXPECT_EQ(gemeld("proef pagina 1 / tekst top 200 / \"Gemiddeld aantal aanwezige kalveren\": "),
            1);
  EXPECT_EQ(gemeld("proef pagina 1 / variabele top 280 / \"Gemiddeld aantal aanwezige kalveren\""),
            1);
  EXPECT_EQ(gemeld("/ tekst top 240 / \"Bedrijf\": over proef pagina 1 / tekst top 240 / \"Plan\""),
            1);
  EXPECT_EQ(gemeld("proef pagina 1 / variabele top 280 / \"(kalveren)\""), 1);
  EXPECT_EQ(gemeld("Economie"), 0);

  // Made wide enough, nothing is left.
  r.LeegPagina();
  tekst("Gemiddeld aantal aanwezige kalveren", 200, 56, 300);
  EXPECT_TRUE(passing::Fouten(r, canvas, "proef").empty());
}

// Pages drawn as they are made, each on a device of its own through the Qt canvas.
template <class Device>
class DirecteOpslag : public TPaginaOpslag {
 public:
  DirecteOpslag(std::function<std::unique_ptr<Device>()> nieuw, QPointF plaats = {})
      : nieuw_(nieuw), plaats_(plaats) {
    NieuwePagina();
  }
  Canvas& PaginaCanvas() override { return *canvas_; }
  void NieuwePagina() override {
    canvas_.reset();
    painter_.reset();
    paginas.push_back(nieuw_());
    painter_ = std::make_unique<QPainter>(paginas.back().get());
    painter_->translate(plaats_);
    canvas_ = std::make_unique<TQtCanvas>(*painter_);
  }
  void Klaar() {
    canvas_.reset();
    painter_.reset();
  }
  std::vector<std::unique_ptr<Device>> paginas;

 private:
  std::function<std::unique_ptr<Device>()> nieuw_;
  QPointF plaats_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
};

QImage Papier(const TPaginaMaten& m, double schaal) {
  QImage beeld(static_cast<int>(std::lround(m.papier_breedte * schaal)),
               static_cast<int>(std::lround(m.papier_hoogte * schaal)), QImage::Format_RGB32);
  beeld.fill(Qt::white);
  return beeld;
}

// The preview pages of a real report draw the same pixels as the report drawn straight on an
// image, and at every zoom as pages recorded as pictures.
TEST_F(LayoutSetsTest, PreviewPagesDrawAsTheReportDrawnStraight) {
  LeesVoorbeelden(rapport_);
  // Tables of four plans, a page of one plan, the day table.
  const std::vector<std::string> regels = {Regel(kSets[1], 0), Regel(kSets[2], 0),
                                           Regel(kSets[6], 1), Regel(kSets[11], 1)};
  Laad(regels);
  const int n = rapport_.AantalLayoutPaginas();
  ASSERT_EQ(n, 1 + 1 + 2 + 8);

  TQtPaginaOpslag opslag;
  const TPaginaMaten m = opslag.Maten();
  opslag.BeginDoc();
  rapport_.SetPaginaOpslag(&opslag);
  rapport_.MaakVoorbeeld();
  opslag.EndDoc();
  ASSERT_EQ(opslag.AantalPaginas(), n);

  DirecteOpslag<QImage> direct([&] { return std::make_unique<QImage>(Papier(m, 1.0)); },
                               QPointF(m.offset_x, m.offset_y));
  rapport_.SetPaginaOpslag(&direct);
  rapport_.MaakVoorbeeld();
  direct.Klaar();
  DirecteOpslag<QPicture> plaatjes([] { return std::make_unique<QPicture>(); });
  rapport_.SetPaginaOpslag(&plaatjes);
  rapport_.MaakVoorbeeld();
  plaatjes.Klaar();
  rapport_.SetPaginaOpslag(nullptr);
  ASSERT_EQ(direct.paginas.size(), static_cast<size_t>(n));
  ASSERT_EQ(plaatjes.paginas.size(), static_cast<size_t>(n));

  for (int p = 1; p <= n; ++p) {
    SCOPED_TRACE("pagina " + std::to_string(p));
    const QImage& verwacht = *direct.paginas[static_cast<size_t>(p - 1)];
    for (const double schaal : {1.0, 0.5, 0.75, 0.93, 1.5, 2.0}) {
      SCOPED_TRACE(schaal);
      const QPointF plaats(m.offset_x * schaal, m.offset_y * schaal);
      QImage nieuw = Papier(m, schaal);
      {
        QPainter painter(&nieuw);
        SpeelPagina(painter, *opslag.Pagina(p), plaats, schaal);
      }
      if (schaal == 1.0) EXPECT_TRUE(nieuw == verwacht);
      QImage oud = Papier(m, schaal);
      {
        QPainter painter(&oud);
        painter.translate(plaats);
        painter.scale(schaal, schaal);
        painter.drawPicture(0, 0, *plaatjes.paginas[static_cast<size_t>(p - 1)]);
      }
      EXPECT_TRUE(nieuw == oud);
    }
  }
}

}  // namespace
}  // namespace report
