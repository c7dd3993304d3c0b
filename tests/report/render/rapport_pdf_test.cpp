// A report of three pages built from the engine's objects over the shipped data definitions and
// two sample output sets, exported to PDF.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "base/rtl/textfile.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/palet_boom.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/engine/variabelen.h"
#include "report/render/afdruk.h"
#include "report/render/render_test_util.h"

namespace report {
namespace {

const std::string kSamples = MARBO_SOURCE_DIR "/tests/model/samples/";

// The shipped euro definitions with two plans: starters (plan 0) and young calves (plan 1).
void VulOpslag(TRapport& rapport) {
  TPaletNode boom;
  LeesDSDBestand(MARBO_SOURCE_DIR "/data/dzme.dsd", rapport.Opslag(), boom);
  LeesUitvoerSet(kSamples + "starter_voeding.qdm", rapport.Opslag());
  LeesUitvoerSet(kSamples + "nuka_capaciteit.qdm", rapport.Opslag());
}

class RapportPdfTest : public reporttest::RapportTest {
 protected:
  // A layout set of one page made on a surface of its own: a new set with its header and footer
  // (the header showing the page number), then what `maak` puts on the page.
  std::string MaakLys(const std::string& naam, int plannen,
                      const std::function<void(TRapport&)>& maak) {
    TRapport maker;
    VulOpslag(maker);
    maker.ZetLayoutSet(std::make_unique<TLayoutSet>(maker, plannen, false));
    maker.LayoutSet()->plannen = plannen;  // as the properties dialog sets it
    for (const auto& o : maker.Objecten()) {
      auto* kop = dynamic_cast<TContainerObject*>(o.get());
      if (!kop || kop->Soort() != 0) continue;
      auto nummer = std::make_unique<TSysDataObject>(kop);
      nummer->Label().SetSoort(3);
      nummer->Label().SetTekst("Pagina");
      kop->VoegToe(std::move(nummer), 0, 8);
    }
    maak(maker);
    const std::string bestand = (dir_ / naam).string();
    maker.BewaarLayoutSet(bestand);
    return bestand;
  }

  // The three lines of the run: a data table of one plan, a column table and a loose-variables
  // table of two plans side by side, a text.
  void LaadRapport() {
    VulOpslag(rapport_);
    const std::string een = MaakLys("een.lys", 1, [](TRapport& r) {
      auto tabel = std::make_unique<TMaxTabel>(&r);
      tabel->SetLeft(56);
      tabel->SetTop(176);
      tabel->KoppelTabel(r.Opslag().TabelBijNaam("TABSALDOROSE"));
      tabel->Refresh();
      r.VoegObjectToe(std::move(tabel));
    });
    const std::string twee = MaakLys("twee.lys", 2, [](TRapport& r) {
      auto kolom = std::make_unique<TTabelKolomTabel>(&r);
      kolom->SetBounds(56, 176, 600, 400);
      kolom->KoppelKolom(r.Opslag().TabelVarBijNaam("TABSALDOROSE", "BEDRAG"),
                         r.Opslag().TabelBijNaam("TABSALDOROSE"));
      kolom->VulRijen();
      r.VoegObjectToe(std::move(kolom));
      auto los = std::make_unique<TLosVarTabel>(&r);
      los->SetBounds(56, 720, 600, 64);
      auto var = std::make_unique<TVarObject>(los.get());
      var->KoppelElement(dynamic_cast<TOpslagElement*>(r.Opslag().Zoek("NAAMSET")));
      los->VoegToe(std::move(var), {0, 32});
      r.VoegObjectToe(std::move(los));
    });
    const std::string drie = MaakLys("drie.lys", 1, [](TRapport& r) {
      auto tekst = std::make_unique<TTekstObject>(&r);
      tekst->SetBounds(56, 176, 600, 32);
      tekst->Memo().Lines() = {"Toelichting bij de saldi", "Ros\xE9 kalveren"};
      r.VoegObjectToe(std::move(tekst));
    });
    Laad(
        {een + "\tSaldo\t0\t1\t", twee + "\tVergelijking\t0\t1\t", drie + "\tToelichting\t0\t1\t"});
  }
};

TEST_F(RapportPdfTest, ThreePagesOfTablesAndText) {
  LaadRapport();
  ASSERT_EQ(rapport_.AantalLayoutPaginas(), 3);
  TPdfSchrijver pdf(TRapport::Versie());
  const std::string bestand = (dir_ / "rapport.pdf").string();
  pdf.SetFilename(bestand);
  ASSERT_TRUE(rapport_.ExportPDF(pdf, 1, 3, 1)) << testing::PrintToString(Meldingen());
  EXPECT_EQ(rendertest::PdfInfo(bestand, "Pages"), "3");
  EXPECT_EQ(rendertest::PdfInfo(bestand, "Page size"), "595.276 x 841.89 pts (A4)");

  // The row of the figure, with one plan on page 1 and two side by side on page 2.
  auto regelMet = [&](int pagina, const std::vector<std::string>& delen) {
    const std::string tekst = rendertest::PdfTekst(bestand, pagina);
    for (const std::string& r : rtl::SplitLines(tekst)) {
      bool alle = true;
      for (const std::string& d : delen) alle &= r.find(d) != std::string::npos;
      if (alle) return true;
    }
    ADD_FAILURE() << "pagina " << pagina << ":\n" << tekst;
    return false;
  };
  regelMet(1, {"Saldo per afgeleverd kalf", "246.35"});
  regelMet(1, {"Pagina 1"});
  regelMet(2, {"Saldo per afgeleverd kalf", "246.35", "316.97"});
  regelMet(2, {"Naam plan", "starter_voeding", "nuka_capaciteit"});
  regelMet(2, {"Pagina 2"});
  regelMet(3, {"Ros\xC3\xA9 kalveren"});
  regelMet(3, {"Pagina 3"});

  // Design pixels at 96 per inch: the one-plan table's outer frame lies dark on its rectangle
  // (a pixel outside left and right), its title band is grey; the two-plan page has no frame.
  rapport_.GaNaarPagina(0);
  const TRapportObject& tabel = *rapport_.Objecten().front();
  ASSERT_EQ(tabel.TypeCode(), roMaxTabel);
  const int x = tabel.Left();
  const int y = tabel.Top();
  const int w = tabel.Width();
  const int h = tabel.Height();
  ASSERT_GT(h, 300);
  // The report's page is the printable area of the A4 sheet, at (12, 18).
  const QImage blad = rendertest::PdfPagina(bestand, 1, dir_.path().string());
  ASSERT_EQ(blad.size(), QSize(794, 1123));
  const QImage een = blad.copy(12, 18, 770, 1087);
  auto donker = [](const QImage& beeld, int px, int py) { return qGray(beeld.pixel(px, py)) < 64; };
  for (int py = y + 1; py < y + h; ++py) {
    ASSERT_TRUE(donker(een, x - 1, py)) << py;
    ASSERT_TRUE(donker(een, x + w + 1, py)) << py;
    ASSERT_FALSE(donker(een, x - 2, py)) << py;
  }
  for (int px = x; px <= x + w; ++px) {
    ASSERT_TRUE(donker(een, px, y)) << px;
    ASSERT_TRUE(donker(een, px, y + h)) << px;
  }
  EXPECT_EQ(een.pixel(x + w - 4, y + 4), qRgb(0xF0, 0xF0, 0xF0));

  rapport_.GaNaarPagina(1);
  const QImage twee =
      rendertest::PdfPagina(bestand, 2, dir_.path().string()).copy(12, 18, 770, 1087);
  for (const auto& o : rapport_.Objecten()) {
    if (o->IsElkePagina()) continue;
    for (int py = o->Top(); py < o->Top() + o->Height(); ++py) {
      ASSERT_FALSE(donker(twee, o->Left() - 1, py)) << py;
    }
  }
}

// With a "Kaders" section the PDF's tables carry the chosen lines on pages of any number of
// plans: the outer frame alone puts it around the two-plan page's tables too; nothing chosen
// leaves the one-plan table without its frame.
TEST_F(RapportPdfTest, ChosenFrameLinesReachThePdf) {
  auto donker = [](const QImage& beeld, int px, int py) { return qGray(beeld.pixel(px, py)) < 64; };
  const struct {
    const char* ini;
    bool omlijnd;
  } gevallen[] = {
      {"[Kaders]\r\nktBuiten=1\r\nktOnderTitel=0\r\n", true},
      {"[Kaders]\r\nktBuiten=0\r\n", false},
  };
  int n = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.ini);
    Bestand("marbo.ini", g.ini);
    rapport_.LeesKaders();
    ASSERT_TRUE(rapport_.KadersGekozen());
    if (n == 0) LaadRapport();
    TPdfSchrijver pdf(TRapport::Versie());
    const std::string bestand = (dir_ / ("kaders" + std::to_string(n++) + ".pdf")).string();
    pdf.SetFilename(bestand);
    ASSERT_TRUE(rapport_.ExportPDF(pdf, 1, 3, 1)) << testing::PrintToString(Meldingen());
    for (int pagina : {1, 2}) {
      rapport_.GaNaarPagina(pagina - 1);
      const QImage beeld =
          rendertest::PdfPagina(bestand, pagina, dir_.path().string()).copy(12, 18, 770, 1087);
      for (const auto& o : rapport_.Objecten()) {
        if (o->IsElkePagina()) continue;
        for (int py = o->Top() + 1; py < o->Top() + o->Height(); ++py) {
          ASSERT_EQ(donker(beeld, o->Left() - 1, py), g.omlijnd) << pagina << ": " << py;
        }
      }
    }
  }
}

}  // namespace
}  // namespace report
