/*
 * Checks what report objects do on the surface: place themselves, draw, export to text and survive
 * a round trip through their records. Objects are made in code or read from hand-built records,
 * the report owns them, and a recording canvas keeps the drawing operations for comparison with
 * exact pixel positions. The fixture's folder, clock, fixed text metrics and message log make the
 * outcomes repeatable. Pictures are looked up in that folder while an object is made or read, so a
 * test must put its files in place first. The helpers for export cells, zero values and decimals
 * are checked on their own.
 */
#include "report/engine/objecten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "lys_fixture.h"
#include "report/engine/ext_func.h"
#include "report/engine/layoutset.h"
#include "report/engine/rapport.h"

namespace report {
namespace {

using reporttest::Bytes;
using reporttest::RapportTest;

// Leaves out the backgrounds and lines the canvas also records, so that a count here is a count of
// printed texts.
std::vector<TCanvasOp> Teksten(const RecordingCanvas& c) { return c.Of(TCanvasOp::kText); }

class ObjectTest : public RapportTest {
 protected:
  template <class T>
  T* Op() {
    // The report takes ownership, so the returned pointer is good until the page is emptied or the
    // test ends.
    return static_cast<T*>(rapport_.VoegObjectToe(std::make_unique<T>(&rapport_)));
  }
  // A record read by the object's reading constructor on the surface.
  template <class T>
  T* Lees(const Bytes& record) {
    // The type code stands before the record and has to be read first, as the reading constructor
    // begins with the values after it. AtEnd then shows that the constructor took the whole record
    // and left no field behind.
    rtl::TReader reader(record.str());
    EXPECT_EQ(reader.ReadInteger(), T(&rapport_).TypeCode());
    auto* o = static_cast<T*>(rapport_.VoegObjectToe(LeesObject<T>(&rapport_, reader)));
    EXPECT_TRUE(reader.AtEnd());
    return o;
  }
  // Gives the bytes a save would write for this object, to be compared with a record put together
  // by hand.
  static std::string Schrijf(const TRapportObject& o) {
    rtl::TWriter w;
    o.WriteToStream(w);
    return w.TakeBytes();
  }
};

// The caption of a label at (10, 4), 100 x 16, printed with its panel at (200, 300); "Kalf" in
// Arial 10 is 28 pixels wide.
TEST_F(ObjectTest, LabelPrintsAlignedAndClippedToItsRectangle) {
  struct Case {
    TAlignment uitlijning;
    std::string tekst;
    int breedte;
    int tekstX;  // -1: nothing drawn
  };
  // With the panel at 200 the label runs from x 210 to 310. Right-aligned text ends 3 pixels
  // before that edge and starts at 310 - 3 - 28 = 279; centred text starts at 210 + 50 - 14 = 246.
  // Text that is too long starts at the left and is cut by the rectangle. A width of 0 or an empty
  // caption draws nothing.
  const Case cases[] = {
      {taLeftJustify, "Kalf", 100, 210},
      {taRightJustify, "Kalf", 100, 310 - 3 - 28},
      {taCenter, "Kalf", 100, 210 + 50 - 14},
      {taLeftJustify, "Een veel te lange tekst voor dit vak", 100, 210},
      {taLeftJustify, "Kalf", 0, -1},
      {taLeftJustify, "", 100, -1},
  };
  auto* object = Op<TTekstObject>();
  auto* label = object->Neem(std::make_unique<TRapportLabel>(object));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tekst + " " + std::to_string(c.uitlijning));
    // The canvas goes on recording, so without this the counts would include the texts of earlier
    // cases.
    canvas_.Clear();
    label->SetBounds(10, 4, c.breedte, 16);
    label->SetAlignment(c.uitlijning);
    label->SetCaption(c.tekst);
    label->Print(200, 300);
    const auto teksten = Teksten(canvas_);
    if (c.tekstX < 0) {
      EXPECT_TRUE(teksten.empty());
      continue;
    }
    ASSERT_EQ(teksten.size(), 1u);
    EXPECT_EQ(teksten[0].from, (TPoint{c.tekstX, 304}));
    EXPECT_EQ(teksten[0].rect, (TRect{210, 304, 310, 320}));
    ASSERT_FALSE(canvas_.Of(TCanvasOp::kFill).empty());
    EXPECT_EQ(canvas_.Of(TCanvasOp::kFill)[0].rect, (TRect{210, 304, 310, 320}));
  }
  // A transparent label draws its text without background; a negative font size is a size.
  canvas_.Clear();
  label->SetTransparent(true);
  label->Font().size = -10;
  label->SetCaption("Kalf");
  label->Print(0, 0);
  ASSERT_EQ(Teksten(canvas_).size(), 1u);
  EXPECT_EQ(Teksten(canvas_)[0].brush.style, TBrushStyle::bsClear);
  EXPECT_EQ(Teksten(canvas_)[0].font.size, 10);
}

// Memo rows are as high as an "A" of its font (15 pixels for Arial 10); the memo sits at (1, 1).
TEST_F(ObjectTest, MemoPrintsOneRowPerLineAndCutsOffBelowItsHeight) {
  struct Case {
    int hoogte;
    TAlignment uitlijning;
    std::vector<std::pair<int, int>> rijen;  // top and bottom of each drawn line
    int eersteX;
  };
  // Rows of 15 pixels start at y 1. A memo 20 high ends at 21, so its second row is cut from 31 to
  // 21 and its third is not drawn. The "a" is 7 wide: right-aligned it starts at 100 - 7 = 93,
  // centred at 50 - 3 = 47, with half of 7 rounded down.
  const Case cases[] = {
      {48, taLeftJustify, {{1, 16}, {16, 31}, {31, 46}}, 0},
      {20, taLeftJustify, {{1, 16}, {16, 21}}, 0},
      {48, taRightJustify, {{1, 16}, {16, 31}, {31, 46}}, 100 - 7},
      {48, taCenter, {{1, 16}, {16, 31}, {31, 46}}, 50 - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoogte);
    rapport_.LeegPagina();
    canvas_.Clear();
    auto* object = Op<TTekstObject>();
    // The memo is 2 pixels smaller than its object each way: 102 leaves 100, and the added 2
    // leaves it the height of the case.
    object->SetBounds(0, 0, 102, c.hoogte + 2);
    object->Changed();
    object->Memo().Lines() = {"a", "bb", "ccc"};
    object->Memo().SetAlignment(c.uitlijning);
    object->Print(0, 0);
    const auto teksten = Teksten(canvas_);
    ASSERT_EQ(teksten.size(), c.rijen.size());
    for (size_t i = 0; i < teksten.size(); ++i) {
      EXPECT_EQ(teksten[i].rect, (TRect{0, c.rijen[i].first, 100, c.rijen[i].second}));
      EXPECT_EQ(teksten[i].from.y, c.rijen[i].first);
    }
    EXPECT_EQ(teksten[0].from.x, c.eersteX);
  }
}

TEST_F(ObjectTest, ContainerDrawsTheLinesOfItsSidesAndWritesWidthsOnlyWithLines) {
  // The margins are given as top, left, right and bottom. On a printable page of 770 by 1087 they
  // leave x 56 to 738 and put the bottom margin at 1087 - 47 = 1040.
  rapport_.ZetMarges(32, 56, 32, 47);
  auto* c = Op<TContainerObject>();
  // The height is set before the kind, because a footer stands on the bottom margin and its top
  // follows from its height: 1040 - 35 = 1005.
  c->SetHeight(35);
  c->ZetSoort(1);
  EXPECT_EQ(c->Top(), 1040 - 35);
  EXPECT_EQ(c->Left(), 56);
  EXPECT_EQ(c->Width(), 682);

  c->Print(c->Left(), c->Top());
  EXPECT_TRUE(canvas_.Of(TCanvasOp::kLine).empty());
  Bytes zonder;
  // Without lines the kind comes straight after the four side flags; no widths are stored.
  zonder.Int(12).Basis(1005, 56, 682, 35).Raw(std::string(4, '\0')).Int(1).Begin().End();
  EXPECT_EQ(Schrijf(*c), zonder.str());

  c->ZetLijn(TContainerObject::kOnder, 2);
  EXPECT_TRUE(c->HeeftLijnen());
  c->Print(c->Left(), c->Top());
  const auto lijnen = canvas_.Of(TCanvasOp::kLine);
  ASSERT_EQ(lijnen.size(), 1u);
  // The line lies at the container's top plus its height, 1005 + 35, and its x ends at 56 + 682 -
  // 1 = 737.
  EXPECT_EQ(lijnen[0].from, (TPoint{56, 1040}));
  EXPECT_EQ(lijnen[0].to, (TPoint{56 + 682 - 1, 1040}));
  EXPECT_EQ(lijnen[0].pen.width, 2);
  Bytes met;
  // One line is enough to bring the widths of all four sides into the record, zeros included, in
  // the order of the flags.
  met.Int(12).Basis(1005, 56, 682, 35).Raw(std::string("\0\1\0\0", 4));
  met.Raw16(0).Raw16(2).Raw16(0).Raw16(0).Int(1).Begin().End();
  EXPECT_EQ(Schrijf(*c), met.str());

  // All four sides: top and sides start one pixel down, the bottom lies on the height.
  canvas_.Clear();
  for (int z = 0; z < 4; ++z) c->ZetLijn(z, 1);
  c->Print(0, 0);
  std::vector<std::string> regels;
  for (const auto& l : canvas_.Of(TCanvasOp::kLine)) regels.push_back(l.ToString());
  EXPECT_EQ(regels,
            (std::vector<std::string>{
                "line 0,1-681,1 pen=$000000/1/solid", "line 0,35-681,35 pen=$000000/1/solid",
                "line 0,1-0,35 pen=$000000/1/solid", "line 681,1-681,35 pen=$000000/1/solid"}));
}

TEST_F(ObjectTest, NegativeTopAndLeftOfARecordBecomeZero) {
  auto* t = Lees<TTekstObject>(reporttest::Tekst(-5, -3, 50, 16, {"x"}));
  // Position and size are handled apart: the object moves onto the page and keeps its width of 50.
  EXPECT_EQ(t->Top(), 0);
  EXPECT_EQ(t->Left(), 0);
  EXPECT_EQ(t->Width(), 50);
}

TEST_F(ObjectTest, SystemDataTexts) {
  Laad({Bestand("p.lys", reporttest::ProefBestand()) + "\t\t0\t0\t"});
  struct Case {
    int soort;
    std::string tekst;
    bool na;
    std::string caption;
  };
  // Kinds 0 to 4 are the time, the date, both, the page number and the layout's title. The label's
  // own text stands before the value with a blank between them, or after it when na is set. The
  // values come from the fixed clock and the loaded file, where page index 0 counts as 1.
  const Case cases[] = {
      {0, "", false, "14:30"},
      {1, "", false, "3-2-2025"},
      {2, "", false, "3-2-2025 14:30:00"},
      {3, "", false, "1"},
      {3, "Pagina", false, "Pagina 1"},
      {3, "van 2", true, "1 van 2"},
      {4, "Titel:", false, "Titel: Proef"},
  };
  auto* s = Op<TSysDataObject>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    s->Label().SetTekstNa(c.na);
    s->Label().SetTekst(c.tekst);
    s->Label().SetSoort(static_cast<uint8_t>(c.soort));
    EXPECT_EQ(s->Label().Caption(), c.caption);
    // Automatic size: the object takes the label's size, the text's width plus a blank's.
    EXPECT_EQ(s->Width(), 7 * static_cast<int>(c.caption.size() + 1));
  }
  // Page-wide wins over the automatic size: the object starts at 0 and is 784 wide, whatever its
  // caption measures.
  s->Label().SetPaginabreed(true);
  s->Changed();
  EXPECT_EQ(s->Left(), 0);
  EXPECT_EQ(s->Width(), 784);
}

TEST_F(ObjectTest, PageNumberPrintsTheShownPage) {
  Laad({Bestand("p.lys", reporttest::ProefBestand()) + "\t\t0\t0\t"});
  // Index 1 is the page that prints as 2. Both pages share the header that holds this label, so
  // its number has to follow the shown page instead of staying at what it was for the first.
  rapport_.GaNaarPagina(1);
  for (const auto& o : rapport_.Objecten()) o->Print(o->Left(), o->Top());
  bool gevonden = false;
  // The label is printed by its container among other texts, so it is looked for in all of them
  // and not at a fixed place.
  for (const TCanvasOp& t : Teksten(canvas_)) gevonden = gevonden || t.text == "Pagina 2";
  EXPECT_TRUE(gevonden);
}

TEST_F(ObjectTest, OldLayoutsHaveNoFontStylesInSystemData) {
  Bytes p;
  // The page's own version 1.04 decides how its records are read, although the file around it says
  // 2.16. Such a record lacks the four font-style values after the font size; a reader that
  // expected them would take the next fields for styles and get out of step.
  p.Raw("1.04").Begin().Int(1).Basis(0, 0, 80, 16);
  p.Bool(true).Bool(false).Int(80).Int(16).Bool(false).Str("Arial").Int(9);
  p.Bool(false).Int(4).Str("");
  p.End();
  Laad({Bestand("oud.lys", reporttest::LysBestand({{"P", p.str()}}, 1, "Oud", 0,
                                                  Bytes().Begin().End().str())) +
        "\t\t0\t0\t"});
  rapport_.ToonPagina();
  ASSERT_EQ(rapport_.Objecten().size(), 1u);
  auto* s = dynamic_cast<TSysDataObject*>(rapport_.Objecten()[0].get());
  ASSERT_NE(s, nullptr);
  // Kind 4 with an empty text shows the file's title and nothing else.
  EXPECT_EQ(s->Label().Caption(), "Oud");
  EXPECT_TRUE(s->Label().GetGrijs());
  EXPECT_EQ(s->Label().Font().size, 9);
}

TEST_F(ObjectTest, ExportLines) {
  struct Case {
    std::string wat;
    int top, hoogte;
    std::vector<std::string> memo;
    int regel;
    std::vector<std::string> verwacht;  // lines from offset 2 on
  };
  const Case cases[] = {
      {"laag object op top 0", 0, 15, {"x"}, 0, {""}},
      {"top 17", 17, 16, {"x"}, 2, {"", "", "\tx"}},
      {"40 hoog: twee regels", 0, 40, {"een", "twee", "drie"}, 0, {"\teen", "\ttwee"}},
      {"ontbrekende memoregel", 16, 32, {"een"}, 1, {"", "\teen", "\t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wat);
    rapport_.LeegPagina();
    auto* t = Op<TTekstObject>();
    t->SetTop(c.top);
    t->SetHeight(c.hoogte);
    t->Memo().Lines() = c.memo;
    // Two lines are there already and the export starts behind them. The returned line number
    // leaves that offset out: top 17 gives 2, not 4.
    std::vector<std::string> regels = {"a", "b"};
    EXPECT_EQ(t->ExportText(regels, 2), c.regel);
    ASSERT_GE(regels.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(regels.begin() + 2, regels.end()), c.verwacht);
  }
}

TEST_F(ObjectTest, ContainerExportsByLeftThenTop) {
  auto* c = Op<TContainerObject>();
  c->SetTop(32);
  c->SetHeight(64);
  auto tekst = [&](int left, int top, const std::string& t) {
    auto o = std::make_unique<TTekstObject>(c);
    o->SetHeight(16);
    o->Memo().Lines() = {t};
    c->VoegToe(std::move(o), left, top);
  };
  // The right-hand text is added first on purpose. Cells are appended to their line, so an export
  // in order of adding would put "rechts" before "links boven".
  tekst(300, 0, "rechts");
  tekst(0, 32, "links onder");
  tekst(0, 0, "links boven");
  std::vector<std::string> regels;
  EXPECT_EQ(c->ExportText(regels, 0), 2);
  // The container's own rows (64 pixels from line 2) are there too.
  EXPECT_EQ(regels,
            (std::vector<std::string>{"", "", "\tlinks boven\trechts", "", "\tlinks onder", ""}));
}

TEST(ExportCel, CellRules) {
  struct Case {
    std::string tekst, cel;
  };
  // Blanks, TABs and carriage returns around the text are taken off. A text that starts with a
  // minus sign but is no number gets a point in front, while "-5" stays as it is. Three or more
  // dashes at the start become a rule of ten and the rest is dropped; one or two dashes alone are
  // left as they are.
  const Case cases[] = {
      {"  12.5 ", "12.5"},
      {"- Saldo", ".- Saldo"},
      {"-Kosten", ".-Kosten"},
      {"-5", "-5"},
      {"-", "-"},
      {"---", "----------"},
      {"--- x", "----------"},
      {"--", "--"},
      {"", ""},
      {"\tx\r", "x"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> regels;
    ExportCel(regels, 1, c.tekst);
    ASSERT_EQ(regels.size(), 2u);
    EXPECT_EQ(regels[1], "\t" + c.cel) << c.tekst;
  }
  // On a line that already has a cell, the new one is added at the end behind its own TAB.
  std::vector<std::string> regels = {"\ta"};
  ExportCel(regels, 0, "b");
  EXPECT_EQ(regels[0], "\ta\tb");
}

TEST(ExtFunc, ZeroValuesNumbersAndDecimals) {
  // A zero may have a sign, decimals, an exponent or blanks around it. An empty string is not
  // zero, and neither is "0,0", because the comma is no decimal sign here.
  const std::pair<std::string, bool> nul[] = {{"", false},    {"0", true},    {" 0.00 ", true},
                                              {"-0", true},   {"+0.0", true}, {"0E0", true},
                                              {"0,0", false}, {"0.5", false}, {"1", false}};
  for (const auto& [t, v] : nul) EXPECT_EQ(IsNulWaarde(t), v) << t;
  EXPECT_TRUE(IsGetal("12.5"));
  EXPECT_TRUE(IsGetal(" -3 "));
  EXPECT_FALSE(IsGetal(""));
  EXPECT_FALSE(IsGetal("1,5"));
  EXPECT_FALSE(BestaatUit("", "a"));
  EXPECT_EQ(HekjesNaarSpaties("Kosten#per#kalf"), "Kosten per kalf");

  // The number of decimals is kept between 0 and 8: asking for 12 gives 8, and -1 counts as 0.
  // Halves go up, so 12.5 becomes 13, and a negative value that rounds to zero loses its minus
  // sign.
  const std::tuple<std::string, int, std::string> dec[] = {
      {"12.345", 2, "12.35"}, {"12.5", 0, "13"},
      {"-0.004", 2, "0.00"},  {"1.123456789", 12, "1.12345679"},
      {"7", 3, "7.000"},      {"2.5", -1, "3"}};
  for (const auto& [t, n, v] : dec) {
    std::string s = t;
    FormatDecimalen(s, n);
    EXPECT_EQ(s, v) << t << " " << n;
  }
  std::string geen = "abc";
  EXPECT_THROW(FormatDecimalen(geen, 2), rtl::EConvertError);
}

TEST_F(ObjectTest, PicturesFromTheProgramFolder) {
  struct Case {
    std::string naam;
    int soort;
    bool gevonden;
    int w, h;
  };
  // Upper and lower case make no difference in finding a file. A name with a folder part ends like
  // a missing one: an empty picture and one message.
  const Case cases[] = {
      {"vink.ico", 0, true, 32, 32},       {"VINK.ICO", 0, true, 32, 32},
      {"logo5wit.bmp", 1, true, 240, 120}, {"weg.bmp", 1, false, 0, 0},
      {"../logo5wit.bmp", 1, false, 0, 0}, {"sub/vink.ico", 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naam);
    messages_->Records();
    const size_t voor = Meldingen().size();
    Bytes r;
    // The record says 10 x 10, so the picture sizes checked below can only come from the file.
    // Those 10 x 10 must also stand unchanged in the record that is written back.
    r.Int(9).Basis(0, 0, 10, 10).Int(c.soort).Str(c.naam);
    auto* b = Lees<TBitmapObject>(r);
    EXPECT_EQ(b->Plaatje().Picture().Empty(), !c.gevonden);
    EXPECT_EQ(b->Plaatje().Width(), c.w);
    EXPECT_EQ(b->Plaatje().Height(), c.h);
    if (c.gevonden) {
      EXPECT_EQ(Meldingen().size(), voor);
    } else {
      ASSERT_EQ(Meldingen().size(), voor + 1);
      EXPECT_EQ(Meldingen().back(), "De File " + dir_.Dir() + c.naam + " Niet gevonden ");
    }
    // Written back as stored.
    EXPECT_EQ(Schrijf(*b), r.str());
  }
}

TEST_F(ObjectTest, MetafileKeepsItsStoredSizeWithoutAPicture) {
  Bestand("teken.wmf", "geen echte metafile");
  Bytes r;
  // Kind 2 has two more values after the name, the width and height of the picture. They give the
  // size when the file cannot be read.
  r.Int(9).Basis(0, 0, 300, 60).Int(2).Str("teken.wmf").Int(300).Int(60);
  auto* b = Lees<TBitmapObject>(r);
  EXPECT_TRUE(b->Plaatje().Picture().Empty());
  EXPECT_EQ(b->Plaatje().Width(), 300);
  EXPECT_EQ(b->Plaatje().Height(), 60);
  ASSERT_EQ(Meldingen().size(), 1u);
  // There, but no metafile: it says so and why, it is not "not found".
  const std::string kapot =
      "Afbeelding " + dir_.Dir() + "teken.wmf kan niet gelezen worden: geen WMF-bestand";
  EXPECT_EQ(Meldingen()[0], kapot);
  EXPECT_EQ(Schrijf(*b), r.str());

  // Chosen in a dialog, a metafile takes the size 250 x 46.
  b->Plaatje().LaadBestand(dir_.Dir() + "teken.wmf");
  EXPECT_EQ(b->Plaatje().Width(), 250);
  EXPECT_EQ(b->Plaatje().Height(), 46);
  EXPECT_EQ(Meldingen().back(), kapot);
  b->Plaatje().LaadBestand(dir_.Dir() + "weg.wmf");
  // A missing file chosen through LaadBestand gets this text, which differs from the one for a
  // missing name in a record.
  EXPECT_EQ(Meldingen().back(), dir_.Dir() + "weg.wmf niet gevonden!!");
}

TEST_F(ObjectTest, PositionsAndSizesBeyondAPageAreADamagedRecord) {
  // 2147483600 + 300 is more than a 32-bit int can hold, so a right edge worked out from such a
  // record would overflow. Reading stops with an error that names the field, its value and the
  // allowed range.
  const struct {
    int top, left, breedte, hoogte;
    const char* fout;
  } gevallen[] = {
      {0, 0, 2147483600, 16, "breedte 2147483600 ligt buiten de pagina (0 tot 32767)"},
      {0, 2147483600, 300, 16, "left 2147483600 ligt buiten de pagina (0 tot 32767)"},
      {40000, 0, 300, 16, "top 40000 ligt buiten de pagina (0 tot 32767)"},
      {0, 0, 300, -5, "hoogte -5 ligt buiten de pagina (0 tot 32767)"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.fout);
    Bytes r;
    r.Int(9).Basis(g.top, g.left, g.breedte, g.hoogte).Int(1).Str("weg.bmp");
    rtl::TReader reader(r.str());
    // Takes the type code off by hand, as the reading constructor expects to start at the values
    // after it.
    reader.ReadInteger();
    try {
      LeesObject<TBitmapObject>(&rapport_, reader);
      ADD_FAILURE() << "read";
    } catch (const rtl::EReadError& e) {
      EXPECT_EQ(e.Message(), g.fout);
    }
  }
  // A position just off the page's edge is put on it, as before.
  Bytes r;
  // Positions of -3 are put at 0 without an error, and 32767 is the largest width that passes.
  r.Int(9).Basis(-3, -3, 32767, 16).Int(1).Str("weg.bmp");
  auto* b = Lees<TBitmapObject>(r);
  EXPECT_EQ(b->Top(), 0);
  EXPECT_EQ(b->Width(), 32767);
}

TEST_F(ObjectTest, PicturesThatCannotBeReadMakeTheReportIncomplete) {
  // The file begins with the letters BM but ends long before a full header, so it exists and still
  // cannot be read as a picture.
  Bestand("kapot.bmp", "BM kapot");
  Bytes r;
  r.Int(9).Basis(0, 0, 300, 60).Int(1).Str("kapot.bmp");
  Lees<TBitmapObject>(r);
  Lees<TBitmapObject>(r);  // once per file
  Bytes weg;
  weg.Int(9).Basis(0, 0, 300, 60).Int(1).Str("weg.bmp");
  Lees<TBitmapObject>(weg);
  // Three objects but two files: each file is listed once, in the order in which it was first met,
  // with its own reason.
  ASSERT_EQ(rapport_.Onvolledig().size(), 2u);
  EXPECT_EQ(rapport_.Onvolledig()[0],
            "afbeelding " + dir_.Dir() + "kapot.bmp kan niet gelezen worden: geen BMP-bestand");
  EXPECT_EQ(rapport_.Onvolledig()[1],
            "afbeelding " + dir_.Dir() + "weg.bmp kan niet gelezen worden: bestand niet gevonden");
}

TEST_F(ObjectTest, MissingLogoGivesAMessageAndAnEmptyPicture) {
  // The file has to go before the logo is made, because making the object is what loads the
  // picture and gives the message.
  std::filesystem::remove(dir_ / "logo5wit.bmp");
  auto* logo = Op<TLogoObject>();
  EXPECT_TRUE(logo->Plaatje().Picture().Empty());
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen()[0], dir_.Dir() + "logo5wit.bmp niet gevonden!!");
  canvas_.Clear();
  logo->Print(0, 0);
  EXPECT_TRUE(canvas_.Of(TCanvasOp::kPicture).empty());
}

TEST_F(ObjectTest, PictureIsDrawnAtTheObjectsSizeButAnIconAtItsOwn) {
  auto* logo = Op<TLogoObject>();
  // Half of the picture's 240 x 120, so the result shows that the object's size counts: 8 + 60 =
  // 68 below and 16 + 120 = 136 at the right.
  logo->SetBounds(16, 8, 120, 60);
  logo->Changed();
  logo->Print(16, 8);
  auto p = canvas_.Of(TCanvasOp::kPicture);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].ToString(), "picture 16,8-136,68 logo5wit.bmp");

  Bytes r;
  r.Int(9).Basis(0, 0, 64, 64).Int(0).Str("vink.ico");
  auto* icoon = Lees<TBitmapObject>(r);
  // The object is 64 x 64, and even after Changed the icon keeps the 32 pixels of its file.
  icoon->Changed();
  EXPECT_EQ(icoon->Plaatje().Width(), 32);
}

TEST_F(ObjectTest, SurfaceAlignmentAndDefaultWidth) {
  rapport_.ZetMarges(0, 56, 32, 0);
  auto* t = Op<TTekstObject>();
  t->SetWidth(100);
  // The printable width of 770 less the side margins of 32 and 56.
  EXPECT_EQ(t->StandaardBreedte(), 682);
  // Kinds 0, 1 and 2 are left, right and centre. The expected places fit a room of 676, which is 6
  // less than the default width: right is 56 + 676 - 100 = 632 and centre is 56 + (676 - 100) / 2
  // = 344.
  const std::pair<int, int> soorten[] = {{0, 56}, {1, 632}, {2, 344}};
  for (const auto& [soort, left] : soorten) {
    t->Uitlijnen(soort, 0);
    EXPECT_EQ(t->Left(), left) << soort;
  }
  t->Uitlijnen(0, 20);
  EXPECT_EQ(t->Left(), 72);
  rapport_.ZetMarges(0, 0, 0, 0);
  // With all margins at 0 the default is 700 and not the full 770.
  EXPECT_EQ(t->StandaardBreedte(), 700);
  EXPECT_FALSE(rapport_.Opgeslagen());

  t->Selecteer();
  EXPECT_TRUE(rapport_.IsSelected(t));

  // The cast picks the constructor that takes a report, since a text object can also be made on a
  // container. An object without a report throws in GetRapport instead of returning null.
  TTekstObject los(static_cast<TRapport*>(nullptr));
  try {
    los.GetRapport();
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "TRapportObject.GetRapport: niet gevonden");
  }
}

// An object whose values took `groei` pixels beyond its design height.
class Gegroeid : public TRapportObject {
 public:
  // The arguments give top before left, while SetBounds wants left first. The bounds hold the
  // grown height, and Groei tells how much of it is growth.
  Gegroeid(TRapport* r, int top, int left, int breedte, int ontwerp, int groei)
      : TRapportObject(r), groei_(groei) {
    SetBounds(left, top, breedte, ontwerp + groei);
  }
  int Groei() const override { return groei_; }

 private:
  int groei_;
};

// Where objects print when the one at the top grew: growth that fits in the room below it moves
// nothing; past that, what lies below across the same width moves under it with the design's
// room up to a blank line, and takes what is joined below it along; an object beside it and the
// every-page objects stay where they are. The design height is what a save writes.
TEST_F(ObjectTest, WhatLiesBelowAGrownObjectPrintsBelowIt) {
  struct Geval {
    int ruimte, groei, b_top;
  };
  // The grown object ends at 100 + 32 + groei. With a room of 16, a growth of 16 ends at 148 and
  // just touches the next object, which stays. A growth of 32 ends at 164, so the next object goes
  // to 164 + 16 = 180. With a room of 32 and a growth of 48 it goes to 180 + 16 = 196.
  const Geval gevallen[] = {
      {16, 0, 148},                  // nothing grew
      {16, 16, 148},                 // the room takes it
      {16, 32, 100 + 32 + 32 + 16},  // one line past the room
      {32, 48, 100 + 32 + 48 + 16},  // a room of two lines keeps one
      {0, 16, 100 + 32 + 16},        // joined below: stays joined
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE("ruimte " + std::to_string(g.ruimte) + ", groei " + std::to_string(g.groei));
    rapport_.LeegPagina();
    auto* a = static_cast<Gegroeid*>(
        rapport_.VoegObjectToe(std::make_unique<Gegroeid>(&rapport_, 100, 0, 300, 32, g.groei)));
    const int b_ontwerp = 100 + 32 + g.ruimte;
    // In component order after the object below it, so that the order of the page counts.
    rapport_.VoegObjectToe(std::make_unique<Gegroeid>(&rapport_, b_ontwerp + 16, 250, 50, 16, 0));
    // This one runs from x 200 to 500 and shares 200 to 300 with the grown object, which is enough
    // to be moved by it.
    rapport_.VoegObjectToe(std::make_unique<Gegroeid>(&rapport_, b_ontwerp, 200, 300, 16, 0));
    // From x 400 to 500 this object lies wholly to the right of the grown one, which ends at 300.
    rapport_.VoegObjectToe(std::make_unique<Gegroeid>(&rapport_, 140, 400, 100, 16, 0));
    auto* voet = static_cast<TContainerObject*>(
        rapport_.VoegObjectToe(std::make_unique<TContainerObject>(&rapport_)));
    // This container does share its width with the grown object, yet it keeps its top because it
    // is an every-page object.
    voet->SetBounds(0, 150, 300, 35);
    // The tops come in the order in which the objects were added, not in that of the page: index 1
    // is the object that lies below index 2.
    const std::vector<int> tops = rapport_.DrukTops();
    ASSERT_EQ(tops.size(), 5u);
    EXPECT_EQ(tops[0], 100);
    EXPECT_EQ(tops[2], g.b_top);
    EXPECT_EQ(tops[1], g.b_top + 16);  // joined below the moved one
    EXPECT_EQ(tops[3], 140);
    EXPECT_EQ(tops[4], 150);
    // Top, left, width, then the design height.
    rtl::TReader record(Schrijf(*a));
    for (int i = 0; i < 3; ++i) record.ReadInteger();
    EXPECT_EQ(record.ReadInteger(), 32);
  }

  // Near the footer: pushed only as far as the page goes, never under the footer.
  rapport_.LeegPagina();
  auto* voet = static_cast<TContainerObject*>(
      rapport_.VoegObjectToe(std::make_unique<TContainerObject>(&rapport_)));
  voet->SetHeight(35);
  voet->ZetSoort(1);
  const int bodem = voet->Top();
  rapport_.VoegObjectToe(std::make_unique<Gegroeid>(&rapport_, bodem - 160, 0, 300, 32, 64));
  // The grown object ends at bodem - 160 + 96 = bodem - 64. One blank line further this object
  // would start at bodem - 48 and, being 80 high, reach 32 pixels past the footer's top, so it is
  // held at bodem - 80.
  rapport_.VoegObjectToe(std::make_unique<Gegroeid>(&rapport_, bodem - 112, 0, 300, 80, 0));
  EXPECT_EQ(rapport_.DrukTops(), (std::vector<int>{bodem, bodem - 160, bodem - 80}));
}

class LijnenUI : public TRapportUI {
 public:
  // Keeps the widths it was offered and answers with others, so that the test sees both directions
  // of the hook. The order is that of the sides, top, bottom and left first, and 0 means no line.
  bool ContainerLijnenDialoog(std::array<int, 4>& b) override {
    gezien = b;
    b = {0, 3, 1, 0};
    return true;
  }
  std::array<int, 4> gezien{};
};

TEST_F(ObjectTest, ContainerEditGoesThroughTheDialogHook) {
  auto* c = Op<TContainerObject>();
  c->ZetLijn(TContainerObject::kBoven, 2);
  EXPECT_FALSE(c->Edit());  // headless: nothing changes
  EXPECT_EQ(c->Lijn(TContainerObject::kBoven), 2);
  LijnenUI ui;
  rapport_.SetUI(&ui);
  c->Edit();
  // The report outlives this local object, so its pointer is taken back before the test ends.
  rapport_.SetUI(nullptr);
  EXPECT_EQ(ui.gezien, (std::array<int, 4>{2, 0, 0, 0}));
  // The answer 0 switches off the top line, which had a width of 2 before the dialog.
  EXPECT_FALSE(c->LijnAan(TContainerObject::kBoven));
  EXPECT_TRUE(c->LijnAan(TContainerObject::kOnder));
  EXPECT_EQ(c->Lijn(TContainerObject::kOnder), 3);
  EXPECT_TRUE(c->LijnAan(TContainerObject::kLinks));
}

}  // namespace
}  // namespace report
