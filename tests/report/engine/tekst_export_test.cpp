// The text export of the report surface and the frame-line settings.
#include "report/engine/tekst_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/rtl/errors.h"
#include "base/rtl/inifile.h"
#include "lys_fixture.h"
#include "report/engine/kaders.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"
#include "report/engine/voortgang.h"

namespace report {
namespace {

using reporttest::Bytes;
using reporttest::Tekst;

// The lines are changed in place. A leading TAB goes first; after that a TAB followed by a padding
// character and exactly five blanks shrinks to the TAB alone.
TEST(SchoonExportRegels, LeadingTabAndPaddingCells) {
  struct Geval {
    std::string in;
    std::string uit;
  };
  const std::string lang(300, 'a');
  // In the second case the leading TAB is gone before the padding is looked for, so the first cell
  // keeps its dot and blanks while the second cell loses them.
  const Geval gevallen[] = {
      {"\tKalf\t.     Ros\xE9", "Kalf\tRos\xE9"},
      {"\t.     Kalf\t.     b", ".     Kalf\tb"},  // the first cell's pattern lost its TAB
      {"a\tx     b\t_     c", "a\tb\tc"},
      {"a\tX     b", "a\tX     b"},         // exact: no capital
      {"a\t.    b", "a\t.    b"},           // four blanks
      {"a\t.     .     b", "a\t.     b"},   // not looked at again
      {"\t" + lang + "\tb", lang + "\tb"},  // kept whole
      {"", ""},
      {"\f", "\f"},
  };
  for (const Geval& g : gevallen) {
    std::vector<std::string> regels{g.in};
    SchoonExportRegels(regels);
    EXPECT_EQ(regels[0], g.uit) << g.in;
  }
}

// Records the progress calls as text in one log, so a test can check their order as well as their
// values.
class Voortgang : public TVoortgang {
 public:
  void ToonVoortgang(const std::string& caption, const std::string& onderdeel,
                     const std::string& naam, int percentage) override {
    log.push_back(caption + "|" + onderdeel + "|" + naam + "|" + std::to_string(percentage));
  }
  void Sluit() override { log.push_back("sluit"); }
  std::vector<std::string> log;
};

class TekstExportTest : public reporttest::RapportTest {
 protected:
  TekstExportTest() { rapport_.SetVoortgang(&voortgang_); }

  // Page 1: two texts on the first line (the right one a padded cell), a second line with a
  // character of Windows-1252, a line of 300 characters; page 2: one text on its second line.
  void LaadTweePaginas() {
    Bytes p1;
    p1.Raw("2.16").Begin();
    // The right-hand text is added before the left-hand one: the export must order cells by
    // position, not by the order in which they were added.
    p1.Add(Tekst(0, 300, 100, 16, {".     Ros\xE9"}));
    // This text is two lines of 16 high, so its second line becomes an export line of its own,
    // above the text at 32.
    p1.Add(Tekst(0, 0, 200, 32, {"Kalf", "Ros\xE9"}));
    p1.Add(Tekst(32, 0, 700, 16, {std::string(300, 'w')}));
    p1.End();
    Bytes p2;
    // Starting at 16 leaves the first line of the page empty, which the export keeps as a blank
    // line.
    p2.Raw("2.16").Begin().Add(Tekst(16, 8, 200, 16, {"Tweede pagina"})).End();
    const std::string lys =
        Bestand("twee.lys", reporttest::LysBestand({{"Een", p1.str()}, {"Twee", p2.str()}}, 1, "T",
                                                   0, Bytes().Begin().End().str()));
    Laad({lys + "\t\t0\t0\t"});
  }

  Voortgang voortgang_;
};

TEST_F(TekstExportTest, TwoPagesEqualTheFileWrittenByHand) {
  LaadTweePaginas();
  const std::string bestand = (dir_ / "uit.xls").string();
  rapport_.ExporteerTekst(bestand);
  // A form feed on its own line separates the pages; none follows the last page.
  const std::string verwacht =
      "Kalf\tRos\xE9\r\n"
      "Ros\xE9\r\n" +
      std::string(300, 'w') +
      "\r\n"
      "\f\r\n"
      "\r\n"
      "Tweede pagina\r\n";
  EXPECT_EQ(testutil::ReadBytes(bestand), verwacht);
  // Each of the two pages adds half: 50, then 100. The percentage and caption are set back before
  // the progress is closed.
  EXPECT_EQ(voortgang_.log,
            (std::vector<std::string>{"Exporteren|Bestand|" + bestand + "|0", "|||50", "|||100",
                                      "|||0", "Laden|||0", "sluit"}));
}

TEST_F(TekstExportTest, FileThatCannotBeWrittenRaisesAfterClosingTheProgress) {
  LaadTweePaginas();
  // The folder "geen" is never made, so the file cannot be opened for writing.
  const std::string bestand = (dir_ / "geen" / "uit.xls").string();
  EXPECT_THROW(rapport_.ExporteerTekst(bestand), rtl::EFileError);
  // The progress must be closed on the error path too, or it would stay open after the exception.
  EXPECT_EQ(voortgang_.log.back(), "sluit");
  EXPECT_FALSE(std::filesystem::exists(bestand));
}

TEST_F(TekstExportTest, FrameLinesFromTheSettingsFile) {
  const std::string ini = (dir_ / "marbo.ini").string();
  Bestand("marbo.ini", "[Algemeen]\r\nTaal=NL\r\n");
  // Starting with all bits set shows that keys missing from the file clear their bits instead of
  // leaving the old ones.
  rapport_.ZetKaders(0xFF);
  rapport_.LeesKaders();
  EXPECT_EQ(rapport_.Kaders(), 0);

  // ktVooreersteW comes last on purpose for the checks below: its key is the one still at 1 in the
  // file after the loop.
  const TKader bits[] = {ktBuiten,        ktTussenW,  ktTussenRij,  ktOnderTitel,
                         ktOnderKolTitel, ktVooreenh, ktVooreersteW};
  for (TKader bit : bits) {
    SCOPED_TRACE(static_cast<int>(bit));
    rapport_.ZetKaders(bit);
    rapport_.SchrijfKaders();
    // Clearing the value in memory makes sure that the bit checked next comes from the file.
    rapport_.ZetKaders(0);
    rapport_.LeesKaders();
    EXPECT_EQ(rapport_.Kaders(), bit);
  }
  // The keys in their order, the other section untouched.
  EXPECT_EQ(testutil::ReadBytes(ini),
            "[Algemeen]\r\nTaal=NL\r\n\r\n[Kaders]\r\nktBuiten=0\r\nktOnderTitel=0\r\n"
            "ktTussenW=0\r\nktTussenRij=0\r\nktVooreersteW=1\r\nktVooreenh=0\r\n"
            "ktOnderKolTitel=0\r\n");
  // Writing one key leaves the others alone, so reading now combines two bits.
  rtl::TIniFile(ini).WriteString("Kaders", "ktTussenRij", "1");
  EXPECT_EQ(LeesKaders(ini), ktVooreersteW | ktTussenRij);
  // A new surface reads them.
  EXPECT_EQ(TRapport().Kaders(), ktVooreersteW | ktTussenRij);
}

}  // namespace
}  // namespace report
