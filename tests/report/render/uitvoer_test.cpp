// Report output through the engine's own objects: preview pages, printing, PDF.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <filesystem>

#include "base/print/printer.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/textfile.h"
#include "report/engine/layoutset.h"
#include "report/engine/rapport.h"
#include "report/render/afdruk.h"
#include "report/render/pagina_opslag.h"
#include "report/render/qt_canvas.h"
#include "report/render/qt_graphic.h"
#include "report/render/render_test_util.h"
#include "report/render/voorbeeld.h"

namespace report {
namespace {

using rendertest::VoortgangLog;
using reporttest::Bytes;
using reporttest::Tekst;

// Sends small hand-made reports through the engine to a PDF writer, a printer, a preview store and
// a device that fails, and checks what comes out. PaginaStream wraps text objects into the stream
// of one page, DriePaginas joins three such pages into a layout set, and the fixture writes that
// to disk and loads it into the report. PDF files are read back with the poppler tools, preview
// pages are compared by pixel with direct painting. The progress log belongs to the fixture, so a
// test that runs output twice clears it in between. A page store has to be opened with BeginDoc
// before pages are recorded in it and closed with EndDoc before they are shown.
std::string PaginaStream(const std::vector<Bytes>& objecten) {
  Bytes p;
  p.Raw("2.16").Begin();
  for (const Bytes& o : objecten) p.Add(o);
  p.End();
  return p.str();
}

// Three pages under the test header (page number) and footer (date): a figure, two figures side
// by side, a text.
std::string DriePaginas() {
  // The first number of Tekst is the top and the second the left: 200, 56 puts a text at x = 56, y
  // = 200. The texts hold one byte per character, so \xE9 comes back from the PDF as the two UTF-8
  // bytes C3 A9.
  return reporttest::LysBestand(
      {{"Saldo", PaginaStream({Tekst(200, 56, 400, 16, {"Saldo per afgeleverd kalf"}),
                               Tekst(200, 500, 100, 16, {"246.35"})})},
       {"Vergelijking",
        PaginaStream({Tekst(200, 56, 300, 16, {"Saldo per afgeleverd kalf"}),
                      Tekst(200, 400, 100, 16, {"246.35"}), Tekst(200, 550, 100, 16, {"316.97"})})},
       {"Toelichting", PaginaStream({Tekst(200, 56, 600, 48, {"Toelichting", "Ros\xE9"})})}},
      1, "Proef", 0, reporttest::ProefElkePagina());
}

// Report fixture with pictures read by Qt and progress kept in a log. The graphic loader is a
// setting shared by the whole process, so it is swapped for the length of one test.
class UitvoerTest : public reporttest::RapportTest {
 protected:
  UitvoerTest() {
    // Setting a loader returns the one it replaces, which is kept here for the destructor to put
    // back.
    vorige_loader_ = SetGraphicLoader(std::make_unique<TQtGraphicLoader>());
    rapport_.SetVoortgang(&voortgang_);
  }
  ~UitvoerTest() override { SetGraphicLoader(std::move(vorige_loader_)); }

  void LaadDriePaginas(const std::string& titel = "Saldo rapport") {
    // The path is kept in lys_ because the preview names a line without a title by its file.
    lys_ = Bestand("drie.lys", DriePaginas());
    Laad({lys_ + "\t" + titel + "\t0\t0\t"});
  }

  std::string Pad(const std::string& naam) const { return (dir_ / naam).string(); }

  std::string lys_;
  VoortgangLog voortgang_;
  std::unique_ptr<TGraphicLoader> vorige_loader_;
};

TEST_F(UitvoerTest, PdfHoldsEveryPageAtItsSizeWithItsText) {
  LaadDriePaginas();
  TPdfSchrijver pdf(TRapport::Versie());
  pdf.SetFilename(Pad("uit.pdf"));
  ASSERT_TRUE(rapport_.ExportPDF(pdf, 1, rapport_.AantalLayoutPaginas(), 1));
  EXPECT_TRUE(Meldingen().empty());

  const std::string bestand = Pad("uit.pdf");
  EXPECT_EQ(rendertest::PdfInfo(bestand, "Pages"), "3");
  EXPECT_EQ(rendertest::PdfInfo(bestand, "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(rendertest::PdfInfo(bestand, "Creator"), "RAVLON 2.16 - 13 maart 2009");
  // Every font embedded (the column after the encoding).
  const std::vector<std::string> fonts =
      rtl::SplitLines(rendertest::Draai("pdffonts", {QString::fromStdString(bestand)}));
  // pdffonts prints two lines of headings, so more than two lines means that at least one font is
  // listed; the loop starts after them.
  ASSERT_GT(fonts.size(), 2u);
  for (size_t i = 2; i < fonts.size(); ++i)
    EXPECT_NE(fonts[i].find("Identity-H       yes"), std::string::npos) << fonts[i];

  const std::string p1 = rendertest::PdfTekst(bestand, 1);
  EXPECT_NE(p1.find("Saldo per afgeleverd kalf"), std::string::npos) << p1;
  EXPECT_NE(p1.find("246.35"), std::string::npos) << p1;
  EXPECT_NE(p1.find("Pagina 1"), std::string::npos) << p1;
  const std::string p2 = rendertest::PdfTekst(bestand, 2);
  // The two figures on one line of the page.
  bool opEenRegel = false;
  for (const std::string& r : rtl::SplitLines(p2))
    opEenRegel |= r.find("246.35") != std::string::npos && r.find("316.97") != std::string::npos;
  EXPECT_TRUE(opEenRegel) << p2;
  EXPECT_NE(p2.find("Pagina 2"), std::string::npos) << p2;
  EXPECT_NE(rendertest::PdfTekst(bestand, 3).find("Ros\xC3\xA9"), std::string::npos);

  // Design pixels one to one at 96 per inch from the printable area's corner at (12, 18): the
  // header's bottom line is dark on its row.
  const QImage beeld = rendertest::PdfPagina(bestand, 1, dir_.path().string());
  // A4 is 210 by 297 mm, at 96 per inch 793.7 by 1122.5 pixels, which the rendering rounds up.
  ASSERT_EQ(beeld.size(), QSize(794, 1123));
  // The header's bottom line of 2 pixels: two black rows, nothing half-grey around them.
  int donker = 0;
  // Reads one column, 300 pixels into the printable area, over rows 120 to 149 of the page. A line
  // lying between two pixel rows would show as grey between 64 and 192 and fail here.
  for (int y = 18 + 120; y < 18 + 150; ++y) {
    const int grijs = qGray(beeld.pixel(12 + 300, y));
    EXPECT_TRUE(grijs < 64 || grijs > 192) << y << ": " << grijs;
    donker += grijs < 64;
  }
  EXPECT_EQ(donker, 2);
  EXPECT_LT(qGray(beeld.pixel(12 + 300, 18 + 135)), 64);

  // Progress: caption and part first, each page's number, then "Laden" and closed.
  EXPECT_EQ(voortgang_.log.front(), "Afdrukken|Pagina:||0");
  EXPECT_EQ(voortgang_.log.back(), "sluit");
  EXPECT_EQ(voortgang_.log[voortgang_.log.size() - 2], "Laden|||100");
  // The report lets go of the output canvas at the end, so later drawing cannot land in a finished
  // document.
  EXPECT_EQ(rapport_.OutputCanvas(), nullptr);
}

// Every word of a PDF with its box, as pdftotext -bbox gives it.
std::vector<std::string> Woorden(const std::string& pdf) {
  const std::string uit =
      rendertest::Draai("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  std::vector<std::string> woorden;
  for (const std::string& r : rtl::SplitLines(uit))
    if (r.find("<word") != std::string::npos) woorden.push_back(r);
  return woorden;
}

// Reads one attribute from a word's line: for xMin="65.2" it skips the name and two characters
// more, and std::stod stops at the closing quote. Gives -1 when the attribute is not there.
double Maat(const std::string& woord, const std::string& naam) {
  const size_t pos = woord.find(naam + "=\"");
  return pos == std::string::npos ? -1 : std::stod(woord.substr(pos + naam.size() + 2));
}

TEST_F(UitvoerTest, PdfTextStandsWherePrintingToAFileOnA4PutsIt) {
  LaadDriePaginas();
  TPdfSchrijver pdf(TRapport::Versie());
  pdf.SetFilename(Pad("export.pdf"));
  ASSERT_TRUE(rapport_.ExportPDF(pdf, 1, 3, 1));
  // The application's printer where the system has none: A4 with its printable area at (12, 18).
  forms::TPrinterEigenaar eigenaar;
  QPrinter& printer = forms::Printer();
  ASSERT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Pad("druk.pdf")));
  const TPaginaMaten m = PrinterMaten(printer);
  // The margins are the same on both sides: 794 - 2 * 12 = 770 wide and 1123 - 2 * 18 = 1087 high.
  EXPECT_EQ(m.papier_breedte, 794);
  EXPECT_EQ(m.papier_hoogte, 1123);
  EXPECT_EQ(m.breedte, 770);
  EXPECT_EQ(m.hoogte, 1087);
  EXPECT_EQ(m.offset_x, 12);
  EXPECT_EQ(m.offset_y, 18);
  TPrinterApparaat apparaat(printer);
  rapport_.Afdrukken(apparaat, 1, 3, 1);

  const std::vector<std::string> export_woorden = Woorden(Pad("export.pdf"));
  const std::vector<std::string> druk_woorden = Woorden(Pad("druk.pdf"));
  ASSERT_GT(export_woorden.size(), 10u);
  // The counts must agree before the loop, which pairs the words by index and would otherwise read
  // past the shorter list.
  ASSERT_EQ(export_woorden.size(), druk_woorden.size());
  for (size_t i = 0; i < export_woorden.size(); ++i) {
    // The boxes are in points, so the 0.5 allowed is about two thirds of a pixel at 96 per inch.
    for (const char* maat : {"xMin", "yMin", "xMax", "yMax"})
      EXPECT_NEAR(Maat(export_woorden[i], maat), Maat(druk_woorden[i], maat), 0.5)
          << export_woorden[i] << " / " << druk_woorden[i];
  }
}

TEST_F(UitvoerTest, ReportWithoutLayoutSetGivesOneEmptyPage) {
  TPdfSchrijver pdf(TRapport::Versie());
  pdf.SetFilename(Pad("leeg.pdf"));
  // Last page 0 lies before first page 1, an empty range; the export still succeeds and writes one
  // page.
  ASSERT_TRUE(rapport_.ExportPDF(pdf, 1, 0, 1));
  EXPECT_EQ(rendertest::PdfInfo(Pad("leeg.pdf"), "Pages"), "1");
}

TEST_F(UitvoerTest, PdfIntoAMissingFolderFailsWithOneMessageAndNoFile) {
  LaadDriePaginas();
  const std::string bestand = Pad("bestaat-niet/uit.pdf");
  TPdfSchrijver pdf(TRapport::Versie());
  pdf.SetFilename(bestand);
  // A failed export returns false instead of raising, and leaves one message that names the file.
  // The writer must also be out of its printing state, or it could not be used again below.
  EXPECT_FALSE(rapport_.ExportPDF(pdf, 1, 3, 1));
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_NE(Meldingen()[0].find("uit.pdf"), std::string::npos) << Meldingen()[0];
  EXPECT_FALSE(std::filesystem::exists(bestand));
  EXPECT_FALSE(pdf.Printing());
  EXPECT_EQ(voortgang_.log.back(), "sluit");
  // A good name afterwards works with the same writer.
  pdf.SetFilename(Pad("uit.pdf"));
  EXPECT_TRUE(rapport_.ExportPDF(pdf, 1, 3, 1));
  EXPECT_EQ(rendertest::PdfInfo(Pad("uit.pdf"), "Pages"), "3");
}

TEST_F(UitvoerTest, PrintingPagesTwoToThreeInTwoCopies) {
  LaadDriePaginas();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Pad("druk.pdf")));
  TPrinterApparaat apparaat(printer);
  rapport_.Afdrukken(apparaat, 2, 3, 2);
  EXPECT_FALSE(rapport_.IsPrinting());

  const std::string bestand = Pad("druk.pdf");
  ASSERT_EQ(rendertest::PdfInfo(bestand, "Pages"), "4");
  // Copies come out as whole sets, 2, 3, 2, 3, and not page by page as 2, 2, 3, 3.
  const int verwacht[] = {2, 3, 2, 3};
  for (int i = 0; i < 4; ++i) {
    const std::string tekst = rendertest::PdfTekst(bestand, i + 1);
    EXPECT_NE(tekst.find("Pagina " + std::to_string(verwacht[i])), std::string::npos) << tekst;
  }
  // Design pixels scaled once to the printer, from the printable area's corner: the text that
  // stands at (56, 200) on the page starts there at 96 per inch.
  const TPaginaMaten m = PrinterMaten(printer);
  const QImage beeld = rendertest::PdfPagina(bestand, 1, dir_.path().string());
  // Looks for the leftmost dark pixel in the 16 rows of the text, starting from the page width so
  // that an empty strip fails the upper bound. The 4 pixels of play leave room for the white space
  // before the first letter.
  int links = beeld.width();
  for (int y = m.offset_y + 200; y < m.offset_y + 216; ++y)
    for (int x = 0; x < beeld.width(); ++x)
      if (qGray(beeld.pixel(x, y)) < 128) links = std::min(links, x);
  EXPECT_GE(links, m.offset_x + 56);
  EXPECT_LE(links, m.offset_x + 60);
  // Two pages make steps of 50, counted within a copy: the value reaches 100 after the first copy
  // and falls back to 50 during the second.
  EXPECT_EQ(voortgang_.Procenten(), (std::vector<int>{0, 0, 50, 50, 100, 100, 50, 50, 100, 100}));
  EXPECT_EQ(voortgang_.log.front(), "Afdrukken|Pagina:||0");
  EXPECT_EQ(voortgang_.log[1], "||2|0");
  EXPECT_EQ(voortgang_.log.back(), "sluit");
}

// A device that fails on its second page.
class FoutApparaat : public TAfdrukApparaat {
 public:
  void BeginDoc() override { printing = true; }
  Canvas& PaginaCanvas() override { return canvas; }
  // The first page is still drawn, on the recording canvas; the failure comes when the report asks
  // for the second.
  void NieuwePagina() override { throw rtl::Exception("Printer weg"); }
  void EndDoc() override { printing = false; }
  // Leaves a mark of its own, since `printing` alone would not tell an aborted document from one
  // ended normally.
  void Afbreken() override {
    printing = false;
    afgebroken = true;
  }
  bool Printing() const override { return printing; }
  RecordingCanvas canvas;
  bool printing = false;
  bool afgebroken = false;
};

TEST_F(UitvoerTest, FailedPrintEndsTheDocumentAndClosesTheProgressFirst) {
  LaadDriePaginas();
  FoutApparaat apparaat;
  // Printing passes the exception on to its caller, but first aborts the document, closes the
  // progress and lets go of the canvas.
  EXPECT_THROW(rapport_.Afdrukken(apparaat, 1, 3, 1), rtl::Exception);
  EXPECT_TRUE(apparaat.afgebroken);
  EXPECT_FALSE(rapport_.IsPrinting());
  EXPECT_EQ(voortgang_.log.back(), "sluit");
  EXPECT_EQ(rapport_.OutputCanvas(), nullptr);

  // The PDF export says so, ends the writer and reports the failure.
  FoutApparaat pdf;
  // The log still ends in the "sluit" of the failed print, which would satisfy the check below
  // even if the export never closed its progress.
  voortgang_.log.clear();
  EXPECT_FALSE(rapport_.ExportPDF(pdf, 1, 3, 1));
  EXPECT_TRUE(pdf.afgebroken);
  EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Printer weg"}));
  EXPECT_EQ(voortgang_.log.back(), "sluit");
}

TEST_F(UitvoerTest, PrinterThatCannotStartRaisesAndLeavesNoProgress) {
  LaadDriePaginas();
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The folders do not exist, so the printer cannot open its output file and the failure comes at
  // the start of the document, before any page.
  printer.setOutputFileName(QString::fromStdString(Pad("geen/map/druk.pdf")));
  TPrinterApparaat apparaat(printer);
  EXPECT_THROW(rapport_.Afdrukken(apparaat, 1, 3, 1), rtl::Exception);
  EXPECT_FALSE(apparaat.Printing());
  EXPECT_EQ(voortgang_.log.back(), "sluit");
}

// Runs once with a title and once without; in the second case the progress must show the path of
// the layout set instead.
TEST_F(UitvoerTest, PreviewRecordsEveryPageWithItsLineTitleOrFile) {
  struct Geval {
    std::string titel;
    bool metTitel;
  };
  for (const Geval& g : {Geval{"Saldo rapport", true}, Geval{"", false}}) {
    SCOPED_TRACE(g.titel);
    LaadDriePaginas(g.titel);
    // Leaves just the calls of MaakVoorbeeld to compare.
    voortgang_.log.clear();
    TQtPaginaOpslag opslag;
    opslag.BeginDoc();
    rapport_.SetPaginaOpslag(&opslag);
    rapport_.MaakVoorbeeld();
    opslag.EndDoc();
    EXPECT_EQ(opslag.AantalPaginas(), 3);
    EXPECT_EQ(opslag.HuidigePagina(), 1);
    const std::string naam = g.metTitel ? g.titel : lys_;
    // Before a page comes the name with the share done so far, after it the new share alone: 1/3
    // gives 33, 2/3 gives 67 by rounding, and 3/3 gives 100. One more 100 ends the run.
    EXPECT_EQ(voortgang_.log, (std::vector<std::string>{
                                  "|Rapport:|" + naam + "|0", "|||33", "|Rapport:|" + naam + "|33",
                                  "|||67", "|Rapport:|" + naam + "|67", "|||100", "|||100"}));
    // The store lives for one pass of the loop, so the report must drop its pointer before the
    // store is destroyed. The layout set is released as well, because the next pass loads a new
    // one.
    rapport_.SetPaginaOpslag(nullptr);
    rapport_.VrijLayoutSet();
  }
}

TEST_F(UitvoerTest, PreviewPageReplaysToTheSamePixelsAsDirectPainting) {
  LaadDriePaginas();
  TQtPaginaOpslag opslag;
  opslag.BeginDoc();
  rapport_.SetPaginaOpslag(&opslag);
  rapport_.MaakVoorbeeld();
  opslag.EndDoc();
  const TPaginaMaten m = opslag.Maten();

  for (int pagina = 1; pagina <= 3; ++pagina) {
    SCOPED_TRACE(pagina);
    QImage direct(m.papier_breedte, m.papier_hoogte, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
      QPainter painter(&direct);
      painter.translate(m.offset_x, m.offset_y);
      TQtCanvas canvas(painter);
      rapport_.SetOutputCanvas(&canvas);
      // The report counts its pages from 0, the store from 1.
      rapport_.GaNaarPagina(pagina - 1);
      for (const auto& o : rapport_.Objecten()) o->Print(o->Left(), o->Top());
      // The canvas goes out of scope at the end of this block, so the report may not keep its
      // address.
      rapport_.SetOutputCanvas(nullptr);
    }
    // Through the recording, on a device of another resolution.
    QImage opnieuw(m.papier_breedte, m.papier_hoogte, QImage::Format_RGB32);
    opnieuw.setDotsPerMeterX(4724);  // 120 per inch
    opnieuw.setDotsPerMeterY(4724);
    opnieuw.fill(Qt::white);
    {
      QPainter painter(&opnieuw);
      // Font, pen and brush are set to something striking beforehand: a recorded page has to bring
      // its own state, and whatever it took over from the painter would show in the pixels.
      painter.setFont(QFont("Courier", 30));
      painter.setPen(QPen(Qt::red, 5));
      painter.setBrush(Qt::green);
      SpeelPagina(painter, *opslag.Pagina(pagina), QPointF(m.offset_x, m.offset_y), 1.0);
    }
    opnieuw.setDotsPerMeterX(direct.dotsPerMeterX());
    opnieuw.setDotsPerMeterY(direct.dotsPerMeterY());
    EXPECT_TRUE(direct == opnieuw);
    EXPECT_NE(direct, QImage(direct.size(), direct.format()));
  }
}

TEST_F(UitvoerTest, PreviewControlShowsTheWholePageAtHalfSizeAndFitted) {
  LaadDriePaginas();
  TQtPaginaOpslag opslag;
  opslag.BeginDoc();
  rapport_.SetPaginaOpslag(&opslag);
  rapport_.MaakVoorbeeld();
  opslag.EndDoc();

  TVoorbeeldControl control;
  control.resize(800, 650);
  control.show();
  control.SetPaginas(&opslag);
  EXPECT_EQ(control.PageNumber(), 1);
  // Numbers outside 1 to 3 are ignored and not moved to the nearest page: 4 leaves the control on
  // page 1.
  control.SetPageNumber(4);
  control.SetPageNumber(0);
  EXPECT_EQ(control.PageNumber(), 1);
  control.SetPageNumber(3);
  EXPECT_EQ(control.PageNumber(), 3);

  // Starts from a zoom at which the paper is far larger than the window, so fitting really has to
  // shrink it.
  control.SetZoom(200);
  control.ZoomVolledigePagina();
  const QRect vol = control.PapierVak();
  EXPECT_TRUE(control.viewport()->rect().contains(vol)) << vol.width() << "x" << vol.height();
  EXPECT_GT(vol.height(), 560);

  control.SetZoom(50);
  const QRect half = control.PapierVak();
  // Half of 794 by 1123 is 397 by 561.5, and the height is rounded up.
  EXPECT_EQ(half.size(), QSize(397, 562));
  EXPECT_TRUE(control.viewport()->rect().contains(half));
  const QImage beeld = control.viewport()->grab().toImage();
  // Paper white at its corners, grey around it, the drawing on it.
  EXPECT_EQ(beeld.pixel(half.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255));
  // QRect::bottomRight() is the last pixel inside the rectangle, so one step back is still on the
  // paper.
  EXPECT_EQ(beeld.pixel(half.bottomRight() - QPoint(1, 1)), qRgb(255, 255, 255));
  EXPECT_EQ(beeld.pixel(half.topLeft() - QPoint(2, 2)), qRgb(0x80, 0x80, 0x80));
  bool getekend = false;
  for (int y = half.top(); y <= half.bottom() && !getekend; ++y)
    for (int x = half.left(); x <= half.right() && !getekend; ++x)
      getekend = qGray(beeld.pixel(x, y)) < 128;
  EXPECT_TRUE(getekend);
}

// Every kind of canvas call: fills, outlines, lines of several pens, texts plain, decorated and
// cut off, an image twice.
void TekenProef(Canvas& c, const TGraphic& beeld) {
  c.Brush() = {0xE0E0E0, TBrushStyle::bsSolid};
  c.FillRect({10, 10, 300, 40});
  c.Font().size = 12;
  c.TextRect({10, 10, 300, 40}, 12, 14, "Saldo per afgeleverd kalf");
  c.Brush().style = TBrushStyle::bsClear;
  c.Font().style = fsUnderline;
  c.TextRect({10, 50, 300, 80}, 12, 54, "Onderstreept 246.35");
  c.Font().size = 18;
  c.Font().style = fsStrikeOut | fsBold;
  // At size 18 the text is wider than its rectangle, which ends at x = 90, so the cut goes through
  // the strike-out line too.
  c.TextRect({10, 90, 90, 120}, 12, 94, "Doorgehaald en afgesneden");
  // Starts from a fresh font, so that size, bold and strike-out do not carry on into the italic
  // text.
  c.Font() = TFont{};
  c.Font().style = fsItalic;
  c.Font().color = 0x0000FF;
  c.TextRect({10, 130, 300, 160}, 12, 134, "Ros\xE9kalveren 316.97");
  c.Pen() = {clBlack, 2, TPenStyle::psSolid};
  c.MoveTo(10, 170);
  c.LineTo(300, 170);
  c.Pen() = {0x808080, 1, TPenStyle::psDot};
  c.Polyline({{10, 180}, {300, 180}, {300, 220}});
  c.Pen() = {clBlack, 1, TPenStyle::psSolid};
  c.Brush() = {0xF0F0F0, TBrushStyle::bsSolid};
  c.Rectangle({10, 230, 120, 290});
  // Without a pen the second rectangle has its fill but no outline.
  c.Pen().style = TPenStyle::psClear;
  c.Rectangle({130, 230, 240, 290});
  // The picture of 16 by 8 is drawn five times its size and then two and a half times.
  c.StretchDraw({250, 230, 330, 270}, beeld);
  c.StretchDraw({250, 280, 290, 300}, beeld);
}

// A recorded page looks at every zoom as the same calls recorded as a picture and played back.
TEST(PaginaOpslag, PagesDrawAsPicturesOfTheSameCallsAtEveryZoom) {
  QImage logo(16, 8, QImage::Format_RGB32);
  // Red grows with x and green with y, so a picture that is shifted, mirrored or scaled
  // differently gives other pixels.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) logo.setPixel(x, y, qRgb(x * 16, y * 32, 128));
  const TQtGraphic beeld(TGraphicKind::gkBitmap, logo);

  TQtPaginaOpslag opslag;
  opslag.BeginDoc();
  TekenProef(opslag.PaginaCanvas(), beeld);
  // The next page starts from a new canvas's state.
  opslag.NieuwePagina();
  // The first page ends with a red italic font, and TekenProef sets only the size before its first
  // text. State carried over would therefore make that text red and italic on page 2.
  TekenProef(opslag.PaginaCanvas(), beeld);
  opslag.EndDoc();
  // Qt's own recording of the same calls serves as the measure for the store's pages.
  QPicture plaatje;
  {
    QPainter painter(&plaatje);
    TQtCanvas canvas(painter);
    TekenProef(canvas, beeld);
  }

  for (const int pagina : {1, 2}) {
    for (const double schaal : {1.0, 0.5, 0.75, 1.5, 2.0}) {
      SCOPED_TRACE(std::to_string(pagina) + " op " + std::to_string(schaal));
      auto wit = [&] {
        // Sizes are cut to whole pixels: at 0.75 the 340 by 310 area becomes 255 by 232.
        QImage b(static_cast<int>(340 * schaal), static_cast<int>(310 * schaal),
                 QImage::Format_RGB32);
        b.fill(Qt::white);
        return b;
      };
      QImage nieuw = wit(), oud = wit();
      // The page played on a device of another resolution.
      nieuw.setDotsPerMeterX(4724);  // 120 per inch
      nieuw.setDotsPerMeterY(4724);
      {
        QPainter painter(&nieuw);
        painter.setFont(QFont("Courier", 30));
        SpeelPagina(painter, *opslag.Pagina(pagina), QPointF(3 * schaal, 2 * schaal), schaal);
      }
      {
        QPainter painter(&oud);
        // Moves before scaling, so the shift is in pixels of the image, just like the point passed
        // to SpeelPagina above.
        painter.translate(3 * schaal, 2 * schaal);
        painter.scale(schaal, schaal);
        painter.drawPicture(0, 0, plaatje);
      }
      nieuw.setDotsPerMeterX(oud.dotsPerMeterX());
      nieuw.setDotsPerMeterY(oud.dotsPerMeterY());
      EXPECT_TRUE(nieuw == oud);
    }
  }
}

TEST(PaginaOpslag, DocumentPagesAndMetrics) {
  TQtPaginaOpslag opslag;
  // Before BeginDoc there is no page to draw on, and asking for its canvas raises.
  EXPECT_THROW(opslag.PaginaCanvas(), rtl::Exception);
  opslag.BeginDoc();
  EXPECT_EQ(opslag.AantalPaginas(), 1);
  opslag.NieuwePagina();
  opslag.BeginDoc();  // nothing while open
  EXPECT_EQ(opslag.AantalPaginas(), 2);
  opslag.EndDoc();
  EXPECT_TRUE(opslag.Klaar());
  EXPECT_EQ(opslag.HuidigePagina(), 1);
  // There are two pages, so 3 is ignored and the current page stays 1.
  opslag.ZetHuidigePagina(3);
  EXPECT_EQ(opslag.HuidigePagina(), 1);
  opslag.ZetHuidigePagina(2);
  EXPECT_EQ(opslag.HuidigePagina(), 2);
  opslag.BeginDoc();  // a finished document is cleaned up first
  EXPECT_EQ(opslag.AantalPaginas(), 1);
  // Works on a document that is still open as well, and leaves no pages and 0 as the current page.
  opslag.CleanUp();
  EXPECT_EQ(opslag.AantalPaginas(), 0);
  EXPECT_EQ(opslag.HuidigePagina(), 0);

  // A4 until a printer says otherwise.
  EXPECT_EQ(opslag.Maten().papier_breedte, 794);
  EXPECT_EQ(opslag.Maten().offset_y, 18);
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
  // Letter is 8.5 by 11 inches, at 96 per inch 816 by 1056. Margins of 0.5 inch left and right
  // take off 96 and those of 0.25 above and below 48, leaving 720 by 1008 from the corner (48,
  // 24).
  opslag.LeesPrinter(printer);
  EXPECT_EQ(opslag.Maten().papier_breedte, 816);
  EXPECT_EQ(opslag.Maten().papier_hoogte, 1056);
  EXPECT_EQ(opslag.Maten().breedte, 720);
  EXPECT_EQ(opslag.Maten().hoogte, 1008);
  EXPECT_EQ(opslag.Maten().offset_x, 48);
  EXPECT_EQ(opslag.Maten().offset_y, 24);
}

}  // namespace
}  // namespace report
