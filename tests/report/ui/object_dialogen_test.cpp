// The object dialogs driven as a user does: opened through the change command on the selection,
// changed with mouse and keys, closed with OK, "&Toepassen" or Annuleren.
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QFontDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "base/forms/spin_edit.h"
#include "base/rtl/errors.h"
#include "dialoog_fixture.h"
#include "report/engine/objecten.h"
#include "report/engine/variabelen.h"
#include "report/render/qt_canvas.h"
#include "report/render/qt_graphic.h"
#include "report/render/wmf_beeld.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/frm_systeemdata.h"

using forms::TlxSpinEdit;

namespace report {
namespace {

using dialoogtest::BijModaal;
using dialoogtest::Kind;
using dialoogtest::Klik;
using dialoogtest::KlikOp;
using dialoogtest::Typ;

// Adds two builders on top of the shared dialog fixture. Both put an object on the page with a
// known font or width, so that the numbers expected after a dialog can be told from the starting
// ones.
class ObjectDialogenTest : public dialoogtest::DialoogTest {
 protected:
  // Tests lean on the defaults: an object that a dialog left alone is recognised by top 200 and
  // Arial 10. Changed() comes last, once lines, font and height are set.
  TTekstObject* Tekst(std::vector<std::string> regels, int top = 200, int size = 10) {
    auto* t = Op<TTekstObject>(top);
    t->Memo().Lines() = std::move(regels);
    t->Memo().Font() = TFont{"Arial", size};
    t->SetHeight(48);
    t->Changed();
    return t;
  }
  // The fixed width of 500 is what the display dialog must show for a selection of these. A test
  // that needs another width sets it on the returned object.
  TVarObject* Var(const std::string& sleutel, int top) {
    auto* v = Op<TVarObject>(top);
    v->KoppelElement(E(sleutel));
    v->SetWidth(500);
    v->Changed();
    return v;
  }
};

TEST_F(ObjectDialogenTest, TextMadePageWideTakesTheUsableWidthAndLineHeight) {
  // Arial 8 on the measuring canvas: an "A" 13 pixels high.
  TTekstObject* t = Tekst({"een", "twee", "drie"}, 200, 8);
  // The lambda works on the open dialog; the checks after Wijzig see what the dialog wrote back to
  // the object.
  Wijzig(t, [this](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Tekst");
    EXPECT_EQ(Kind<QPlainTextEdit>(d, "EdtMemo")->toPlainText(), "een\ntwee\ndrie");
    EXPECT_EQ(Kind<QSpinBox>(d, "EdtTop")->maximum(), rapport_.GridBreedte());
    Klik(d, "ChkPagBreed");
    Klik(d, "BtnOk");
  });
  EXPECT_TRUE(t->Memo().Paginabreed());
  // Three lines of 14 pixels, one more than the height of the "A"; the 48 set by Tekst is
  // replaced.
  EXPECT_EQ(t->Height(), 42);
  EXPECT_EQ(t->Width(), rapport_.GridBreedte() - 1);
  EXPECT_FALSE(rapport_.Opgeslagen());
}

// Each case presses the font button once for every answer and then confirms the text dialog once.
// Only the last answer counts: after {true, false} the accepted choice is dropped again and the
// text keeps Arial 10.
TEST_F(ObjectDialogenTest, TextFontTakenOnlyWhenTheFontDialogLastEndedWithOk) {
  struct Geval {
    std::vector<bool> keuzes;  // the font dialog's answers, in order
    bool nieuw;
  };
  for (const Geval& g : {Geval{{true}, true}, Geval{{true, false}, false}, Geval{{false}, false},
                         Geval{{false, true}, true}}) {
    TTekstObject* t = Tekst({"Kop"});
    Wijzig(t, [&g](QWidget* d) {
      for (bool ok : g.keuzes) {
        // Set up before the click, because the font dialog runs modally inside it and has to be
        // answered before the click returns.
        BijModaal(
            [ok](QWidget* f) {
              auto* fd = qobject_cast<QFontDialog*>(f);
              ASSERT_NE(fd, nullptr);
              // Another font is chosen for a refusal too, so that there is something to discard.
              fd->setCurrentFont(QFont("Liberation Serif", 14));
              ok ? fd->accept() : fd->reject();
            },
            d);
        Klik(d, "BtnFont");
      }
      Klik(d, "BtnOk");
    });
    EXPECT_EQ(t->Memo().Font().size, g.nieuw ? 14 : 10);
    EXPECT_EQ(t->Memo().Font().name, g.nieuw ? "Liberation Serif" : "Arial");
    // Removed after each case, so that the next one starts from a fresh object in Arial 10.
    rapport_.VrijObject(t);
  }
  // OK on the font as it was keeps its name, though another family stands in for it.
  TTekstObject* t = Tekst({"Kop"});
  Wijzig(t, [](QWidget* d) {
    BijModaal([](QWidget* f) { static_cast<QDialog*>(f)->accept(); }, d);
    Klik(d, "BtnFont");
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(t->Memo().Font(), (TFont{"Arial", 10}));
}

// Every font dialog opens at the object's own family, size, weight and style; OK on it as it
// opened changes nothing.
TEST_F(ObjectDialogenTest, FontDialogsOpenAtTheObjectsFont) {
  // Bold, italic, both and neither, each at another size, so that a style or size left over from
  // the previous round shows up.
  const TFont fonts[] = {{"Arial", 12, fsBold},
                         {"Times New Roman", 9, fsItalic},
                         {"Courier New", 11, fsBold | fsItalic},
                         {"Arial", 10}};
  for (const TFont& font : fonts) {
    SCOPED_TRACE(font.name + " " + std::to_string(font.size) + " " + std::to_string(font.style));
    TTekstObject* t = Tekst({"Economie"});
    t->Memo().Font() = font;
    auto* s = Op<TSysDataObject>(400);
    s->Label().Font() = font;
    for (TRapportObject* o : std::initializer_list<TRapportObject*>{t, s}) {
      // Filled from inside the nested dialog and read after Wijzig has returned, hence declared
      // outside both lambdas.
      QFont getoond;
      Wijzig(o, [&getoond](QWidget* d) {
        BijModaal(
            [&getoond](QWidget* f) {
              getoond = qobject_cast<QFontDialog*>(f)->currentFont();
              static_cast<QDialog*>(f)->accept();
            },
            d);
        Klik(d, "BtnFont");
        Klik(d, "BtnOk");
      });
      // The machine may lack the family and show a substitute, so the shown family is compared
      // with what Qt resolves the font to, not with the name stored in the object.
      EXPECT_EQ(getoond.family(), QFontInfo(NaarQFont(font)).family());
      EXPECT_EQ(getoond.pointSize(), font.size);
      EXPECT_EQ(getoond.bold(), (font.style & fsBold) != 0);
      EXPECT_EQ(getoond.italic(), (font.style & fsItalic) != 0);
    }
    // The stored name must come back unchanged even when the dialog showed a substitute family.
    EXPECT_EQ(t->Memo().Font(), font);
    EXPECT_EQ(s->Label().Font(), font);
    rapport_.VrijObject(t);
    rapport_.VrijObject(s);
  }
}

// A placeable metafile of `b` by `h` units (1440 an inch) that fills its frame with red.
std::string RodeWmf(int b, int h) {
  // The bytes are built up in order: a placeable header of 22 bytes, a metafile header of 18, then
  // the records. Sizes inside the metafile count in 16-bit words, not in bytes.
  std::string m;
  // Low byte first, whatever the machine: 1440 is 0x05A0 and is written as A0 05. w32 writes its
  // low word first in the same way.
  auto w16 = [&m](unsigned v) {
    m += static_cast<char>(v & 0xFF);
    m += static_cast<char>((v >> 8) & 0xFF);
  };
  auto w32 = [&](unsigned v) {
    w16(v & 0xFFFF);
    w16(v >> 16);
  };
  w32(0x9AC6CDD7);
  // The frame runs from (0, 0) to (b, h); at 1440 units an inch, 2880 by 1440 is a picture of 2 by
  // 1 inch.
  for (unsigned v : {0u, 0u, 0u, static_cast<unsigned>(b), static_cast<unsigned>(h), 1440u}) w16(v);
  w32(0);
  unsigned som = 0;
  // The checksum is the exclusive or of the ten words written so far (4 + 12 + 4 bytes), so it
  // must be taken before it is appended itself.
  for (size_t i = 0; i < 20; i += 2)
    som ^= static_cast<unsigned char>(m[i]) | (static_cast<unsigned char>(m[i + 1]) << 8);
  w16(som);
  // The size filled in at the end counts from here; the placeable header is not part of it.
  const size_t kop = m.size();
  for (unsigned v : {1u, 9u, 0x300u}) w16(v);
  w32(0);  // size in words, filled in below
  // The brush and the pen. They are numbered in order of creation, which is why the select records
  // below name 0 and 1.
  w16(2);  // objects
  // That is the pen record. A longer record added below would have to raise this number.
  w32(8);  // the longest record
  w16(0);
  // Every record starts with its own length in words, the length field included: 2 for the length,
  // 1 for the function and 2 for the arguments make 5.
  w32(5), w16(0x020B), w16(0), w16(0);                                    // window origin
  // Metafile records store their arguments last one first, so the height precedes the width here,
  // and the rectangle below runs bottom, right, top, left.
  w32(5), w16(0x020C), w16(static_cast<unsigned>(h)), w16(static_cast<unsigned>(b));  // extent
  w32(7), w16(0x02FC), w16(0), w32(0x0000FF), w16(0);  // a solid red brush
  w32(4), w16(0x012D), w16(0);                         // selected
  w32(8), w16(0x02FA), w16(5), w32(0), w32(0);         // a null pen: no outline
  w32(4), w16(0x012D), w16(1);                         // selected
  w32(7), w16(0x041B), w16(static_cast<unsigned>(h)), w16(static_cast<unsigned>(b)), w16(0),
      w16(0);  // the rectangle
  // The closing record, without arguments; a reader stops here.
  w32(3), w16(0);
  // With the records above this comes to 9 words of header and 43 of records, 52 in all.
  const unsigned woorden = static_cast<unsigned>((m.size() - kop) / 2);
  // The size field lies 6 bytes into the metafile header, after the three words written first.
  for (int i = 0; i < 4; ++i) m[kop + 6 + i] = static_cast<char>((woorden >> (8 * i)) & 0xFF);
  return m;
}

// The picture command opens the file dialog through the message service with the picture
// filter; a bitmap, icon or metafile loaded into the picture is drawn scaled into its frame.
TEST_F(ObjectDialogenTest, PictureCommandChoosesAFileThatDrawsIntoItsFrame) {
  // Setting a loader hands back the one in use, which is kept here and put back at the end.
  auto vorige = SetGraphicLoader(std::make_unique<TQtGraphicLoader>());
  WmfSpelerInstellen(MARBO_BIN_DIR "/wmfspeler");
  // Twice as wide as high, like the metafile and the 60 by 30 frame below, so that the picture can
  // fill that frame without being distorted.
  QImage rood(8, 4, QImage::Format_RGB32);
  rood.fill(Qt::red);
  const std::string bmp = (dir_ / "rood.bmp").string();
  const std::string ico = (dir_ / "rood.ico").string();
  const std::string wmf = (dir_ / "rood.wmf").string();
  ASSERT_TRUE(rood.save(QString::fromStdString(bmp), "BMP"));
  ASSERT_TRUE(rood.scaled(16, 16).save(QString::fromStdString(ico), "ICO"));
  testutil::WriteBytes(wmf, RodeWmf(2880, 1440));
  // soort is the number the picture must report after loading. It also decides the expected size:
  // 0, the icon, stays 16 by 16, the others take the frame.
  const struct {
    std::string bestand;
    uint8_t soort;
  } gevallen[] = {{bmp, 1}, {ico, 0}, {wmf, 2}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    auto* plaatje = Op<TBitmapObject>(300, 100);
    QString filter, titel;
    // Runs while KiesPlaatje is waiting for its file dialog; filter and title are carried out by
    // reference and checked afterwards.
    BijModaal([&](QWidget* f) {
      auto* fd = qobject_cast<QFileDialog*>(f);
      ASSERT_NE(fd, nullptr);
      filter = fd->nameFilters().join("|");
      titel = fd->windowTitle();
      // Typed into the name field as a user does (selectFile leaves a focused field alone).
      auto* naam = fd->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(naam, nullptr);
      naam->setText(QString::fromStdString(g.bestand));
      // QFileDialog keeps its accept() protected; as its OK button does.
      QMetaObject::invokeMethod(fd, "accept", Qt::DirectConnection);
    });
    plaatje->KiesPlaatje();
    EXPECT_EQ(titel, "Openen");  // shown through the message service, as every modal dialog
    EXPECT_TRUE(filter.contains("*.BMP") && filter.contains("*.ICO") && filter.contains("*.WMF"))
        << filter.toStdString();
    TPlaatje& label = plaatje->Plaatje();
    EXPECT_EQ(label.Soort(), g.soort);
    ASSERT_FALSE(label.Picture().Empty()) << label.Bestand() << testing::PrintToString(Meldingen());
    // A frame of its own; an icon keeps its size.
    plaatje->SetBounds(100, 300, 60, 30);
    plaatje->Changed();
    const int b = label.Picture().Width();
    const int h = label.Picture().Height();
    EXPECT_EQ(std::make_pair(b, h), g.soort == 0 ? std::make_pair(16, 16) : std::make_pair(60, 30));
    // Large enough to leave white around the frame, which begins at (100, 300) and ends at (160,
    // 330) for the bitmap and the metafile.
    QImage pagina(200, 400, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
      QPainter p(&pagina);
      TQtCanvas canvas(p);
      rapport_.SetOutputCanvas(&canvas);
      plaatje->Print(plaatje->Left(), plaatje->Top());
      // The canvas lives only in this block, so the report must not keep pointing at it.
      rapport_.SetOutputCanvas(nullptr);
    }
    // Two points inside must be red and two just outside white. For a 60 by 30 picture these are
    // (130, 315) and (158, 328), then (162, 315) and (130, 332), which shows that it fills its
    // frame and stops there.
    EXPECT_EQ(pagina.pixelColor(100 + b / 2, 300 + h / 2), QColor(Qt::red));
    EXPECT_EQ(pagina.pixelColor(100 + b - 2, 300 + h - 2), QColor(Qt::red));
    EXPECT_EQ(pagina.pixelColor(100 + b + 2, 300 + h / 2), QColor(Qt::white));
    EXPECT_EQ(pagina.pixelColor(100 + b / 2, 300 + h + 2), QColor(Qt::white));
    rapport_.VrijObject(plaatje);
  }
  EXPECT_TRUE(Meldingen().empty()) << testing::PrintToString(Meldingen());
  SetGraphicLoader(std::move(vorige));
}

// A picture file that is there but cannot be read says so, with its name and why; a missing one
// is not found.
TEST_F(ObjectDialogenTest, UnreadablePictureSaysWhyMissingOneIsNotFound) {
  auto vorige = SetGraphicLoader(std::make_unique<TQtGraphicLoader>());
  const std::string kapot = (dir_ / "kapot.wmf").string();
  testutil::WriteBytes(kapot, "geen metafile");
  const std::string kort = (dir_ / "kort.wmf").string();
  // 40 bytes hold exactly the two headers, 22 + 18. The placeable header is intact, but the
  // metafile announces 52 words and has only the 9 of its header.
  testutil::WriteBytes(kort, RodeWmf(2880, 1440).substr(0, 40));
  const std::string weg = (dir_ / "weg.wmf").string();
  const struct {
    std::string bestand;
    std::string melding;
  } gevallen[] = {
      {kapot, "Afbeelding " + kapot + " kan niet gelezen worden: geen WMF-bestand"},
      {kort, "Afbeelding " + kort + " kan niet gelezen worden: "},
      {weg, weg + " niet gevonden!!"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    const size_t voor = Meldingen().size();
    auto* plaatje = Op<TBitmapObject>(300, 100);
    plaatje->Plaatje().LaadBestand(g.bestand);
    // One message for each failed load, neither silence nor a second report.
    ASSERT_EQ(Meldingen().size(), voor + 1);
    // rfind from position 0 tests whether the message begins with the expected text. For the
    // truncated file the reason after the colon is left open.
    EXPECT_EQ(Meldingen().back().rfind(g.melding, 0), 0u) << Meldingen().back();
    EXPECT_TRUE(plaatje->Plaatje().Picture().Empty());
    rapport_.VrijObject(plaatje);
  }
  SetGraphicLoader(std::move(vorige));
}

TEST_F(ObjectDialogenTest, TextApplyStaysCancelKeepsWhatWasApplied) {
  TTekstObject* t = Tekst({"Oud"});
  Wijzig(t, [](QWidget* d) {
    // Toepassen writes "Eerste" to the object with the dialog still open. The three changes after
    // it, to text, grey and top, are pending when Annuleren comes and must all be dropped.
    Typ(d, "EdtMemo", "Eerste");
    Klik(d, "BtnToepassen");
    Typ(d, "EdtMemo", "Tweede");
    Klik(d, "ChkGrijs");
    Typ(d, "EdtTop", "320");
    Klik(d, "BtnAnnuleren");
  });
  EXPECT_EQ(t->Memo().Lines(), std::vector<std::string>{"Eerste"});
  EXPECT_FALSE(t->Memo().GetGrijs());
  EXPECT_EQ(t->Top(), 200);

  // Moving: top and left are taken over.
  Wijzig(t, [](QWidget* d) {
    Typ(d, "EdtTop", "320");
    Typ(d, "EdtLeft", "64");
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(t->Top(), 320);
  EXPECT_EQ(t->Left(), 64);
}

TEST_F(ObjectDialogenTest, TextOutsideWindows1252IsRefusedAndKept) {
  TTekstObject* t = Tekst({"Oud"});
  Wijzig(t, [this](QWidget* d) {
    Typ(d, "EdtMemo", QString::fromUtf8("Kalf \xC5\x91"));  // o with double acute
    Klik(d, "BtnOk");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Meldingen().back(), "Tekst bevat tekens die niet in Windows-1252 passen");
    // The refused OK leaves the dialog open, so it has to be closed here before Wijzig can return.
    Klik(d, "BtnAnnuleren");
  });
  EXPECT_EQ(t->Memo().Lines(), std::vector<std::string>{"Oud"});
}

TEST_F(ObjectDialogenTest, SystemDataRefusesTheReportTitleAndWritesBack) {
  auto* s = Op<TSysDataObject>();
  s->Label().SetSoort(1);
  // Shown in the dialog as the first choice of GrpAfmetingen; choosing the second one further on
  // must switch it off.
  s->Label().SetAutoSize(true);
  s->Changed();
  Wijzig(s, [this](QWidget* d) {
    auto* soort = Kind<TRadioGroep>(d, "GrpSysInfo");
    EXPECT_EQ(soort->ItemIndex(), 1);
    EXPECT_EQ(Kind<TRadioGroep>(d, "GrpAfmetingen")->ItemIndex(), 0);
    KlikOp(soort->Knop(4));
    EXPECT_EQ(Meldingen().back(), TFrmSysteemdata::kTitelUit);
    // The refused choice falls back to the first entry, not to entry 1 that was selected before.
    EXPECT_EQ(soort->ItemIndex(), 0);
    KlikOp(soort->Knop(3));
    Typ(d, "EdtTekst", "Pagina");
    Klik(d, "ChkGrijs");
    Klik(d, "BtnOk");
  });
  // The check in the dialog compares the message with this same constant, so its text is pinned
  // down separately.
  EXPECT_EQ(std::string(TFrmSysteemdata::kTitelUit),
            "RapportTitel is uitgeschakeld! Werkt niet goed (zie UtilsObj r 1110)");
  const TSysteemData& l = s->Label();
  EXPECT_EQ(l.Soort(), 3);
  EXPECT_EQ(l.Tekst(), "Pagina");
  EXPECT_TRUE(l.GetGrijs());
  EXPECT_EQ(l.Caption(), "Pagina 1");
  EXPECT_TRUE(l.AutoSize());

  // Information before the text, page-wide; Annuleren after "&Toepassen" keeps that.
  Wijzig(s, [](QWidget* d) {
    Klik(d, "ChkPosSysInfo");
    KlikOp(Kind<TRadioGroep>(d, "GrpAfmetingen")->Knop(1));
    Klik(d, "BtnToepassen");
    // Grey was switched on by the first dialog. This click would switch it off, but it comes after
    // "&Toepassen" and is lost with Annuleren.
    Klik(d, "ChkGrijs");
    Klik(d, "BtnAnnuleren");
  });
  EXPECT_EQ(l.Caption(), "1 Pagina");
  EXPECT_TRUE(l.Paginabreed());
  EXPECT_FALSE(l.AutoSize());
  EXPECT_TRUE(l.GetGrijs());
  EXPECT_EQ(s->Width(), rapport_.HorzScrollRange());
}

TEST_F(ObjectDialogenTest, AlignmentKeepsTheOffsetEvenAndLinesUpUnderTheFirst) {
  auto* a = Tekst({"a"}, 100);
  auto* b = Tekst({"b"}, 200);
  a->SetLeft(120);
  b->SetLeft(300);
  // The order of selecting matters: a comes first and is the object that b is lined up under.
  rapport_.SelectedObjectAdd(a);
  rapport_.SelectedObjectAdd(b);
  const int links = rapport_.Marges().links;
  BijModaal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Uitlijnen");
    auto* offset = Kind<QSpinBox>(d, "EdtVerschuiving");
    struct Geval {
      const char* getypt;
      int waarde;
    };
    // Odd input goes to the even number nearer to zero: 7 becomes 6, -3 becomes -2 and -9 becomes
    // -8. The last case leaves -8 in the field for the "&Toepassen" that follows.
    for (const Geval& g : {Geval{"7", 6}, Geval{"-3", -2}, Geval{"16", 16}, Geval{"-9", -8}}) {
      offset->setFocus();
      QTest::keyClick(offset, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(offset, g.getypt);
      // Leaving the field completes the input, so the value is read only after this.
      QTest::keyClick(offset, Qt::Key_Tab);
      EXPECT_EQ(offset->value(), g.waarde) << g.getypt;
    }
    Klik(d, "BtnToepassen");  // left with -8
    auto* keuze = Kind<TRadioGroep>(d, "GrpHorizontaal");
    // Lining up under the first object takes no offset, so the field is disabled for as long as
    // this choice stands.
    KlikOp(keuze->Knop(3));
    EXPECT_FALSE(offset->isEnabled());
    KlikOp(keuze->Knop(0));
    EXPECT_TRUE(offset->isEnabled());
    KlikOp(keuze->Knop(3));
    Klik(d, "BtnAnnuleren");
  });
  dialogen_.Uitlijnen();
  // The left margin moved by -8 and brought down to a multiple of 8: a margin of 100 would give 92
  // and then 88.
  EXPECT_EQ(a->Left(), 8 * ((links - 8) / 8));
  EXPECT_EQ(b->Left(), a->Left());

  BijModaal([](QWidget* d) {
    EXPECT_EQ(Kind<QSpinBox>(d, "EdtVerschuiving")->value(), 0);  // reset on every show
    KlikOp(Kind<TRadioGroep>(d, "GrpHorizontaal")->Knop(3));
    Klik(d, "BtnOk");
  });
  // Moves a away from b after the first alignment, so that b can only arrive at 40 by following a.
  a->SetLeft(40);
  dialogen_.Uitlijnen();
  EXPECT_EQ(b->Left(), 40);
}

TEST_F(ObjectDialogenTest, ContainerLinesFollowTheirCheckBoxes) {
  auto* kop = Zoek<TContainerObject>();
  ASSERT_NE(kop, nullptr);
  kop->ZetLijn(TContainerObject::kOnder, 3);
  kop->ZetLijn(TContainerObject::kBoven, 0);
  Wijzig(kop, [](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Layout van ");
    auto* onder = Kind<QSpinBox>(d, "EdtOnder");
    EXPECT_TRUE(Kind<QCheckBox>(d, "ChkOnder")->isChecked());
    EXPECT_EQ(onder->value(), 3);
    EXPECT_TRUE(onder->isEnabled());
    EXPECT_FALSE(Kind<QCheckBox>(d, "ChkBoven")->isChecked());
    EXPECT_FALSE(Kind<QSpinBox>(d, "EdtBoven")->isEnabled());
    // Switching a line off sets its width to 0 and disables the field. Switching it on again
    // starts at 1, not at the former 3, and 1 is then also the minimum, so a line that is on
    // cannot have width 0.
    Klik(d, "ChkOnder");
    EXPECT_EQ(onder->value(), 0);
    EXPECT_FALSE(onder->isEnabled());
    Klik(d, "ChkOnder");
    EXPECT_EQ(onder->value(), 1);
    EXPECT_EQ(onder->minimum(), 1);
    Klik(d, "ChkLinks");
    Klik(d, "BtnAnnuleren");
  });
  EXPECT_EQ(kop->Lijn(TContainerObject::kOnder), 3);
  EXPECT_FALSE(kop->LijnAan(TContainerObject::kLinks));
  Wijzig(kop, [](QWidget* d) {
    // Off and on again without typing a width: the 3 that survived Annuleren above becomes 1.
    Klik(d, "ChkOnder");
    Klik(d, "ChkOnder");
    Klik(d, "ChkLinks");
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(kop->Lijn(TContainerObject::kOnder), 1);
  EXPECT_EQ(kop->Lijn(TContainerObject::kLinks), 1);
  EXPECT_TRUE(kop->LijnAan(TContainerObject::kLinks));
  EXPECT_FALSE(kop->LijnAan(TContainerObject::kBoven));
}

TEST_F(ObjectDialogenTest, DisplaySettingsChangeEverySelectedVariableButNotTheirDecimals) {
  TVarObject* a = Var("SALDO", 300);
  TVarObject* b = Var("HALF", 320);
  rapport_.SelectedObjectAdd(a);
  rapport_.SelectedObjectAdd(b);
  BijModaal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Weergave variabelen");
    EXPECT_FALSE(Kind<TlxSpinEdit>(d, "EdtDecimalen")->isVisible());
    EXPECT_EQ(Kind<TlxSpinEdit>(d, "EdtTotaleBreedte")->Value(), 500);
    // The field is hidden while several variables are selected. It is given a value all the same,
    // to show that OK does not pass it on: the objects keep 2 and 1 decimals.
    Kind<TlxSpinEdit>(d, "EdtDecimalen")->SetValue(0);
    Kind<TlxSpinEdit>(d, "EdtTotaleBreedte")->SetValue(600);
    Kind<TlxSpinEdit>(d, "EdtOmschrijvingBreedte")->SetValue(180);
    KlikOp(Kind<TRadioGroep>(d, "GrpEenheidWeergave")->Knop(1));
    KlikOp(Kind<TRadioGroep>(d, "GrpWaarde")->Knop(0));
    KlikOp(Kind<TRadioGroep>(d, "GrpVolgorde")->Knop(0));
    Klik(d, "CbxGrijs");
    Klik(d, "ChkNulWrgv");
    Klik(d, "BtnOk");
  });
  // Takes the current selection as its subject, so both objects have to be selected before this
  // call.
  dialogen_.Wijzig();
  for (TVarObject* v : {a, b}) {
    EXPECT_EQ(v->Width(), 600);
    EXPECT_EQ(v->NaamLabel().Width(), 180);
    EXPECT_FALSE(v->Haakjes());
    EXPECT_FALSE(v->EenheidVoor());
    EXPECT_EQ(v->Velden().GetAlignment(), taLeftJustify);
    EXPECT_TRUE(v->Velden().GetGrijs());
    EXPECT_TRUE(v->ToonNullen());
  }
  EXPECT_EQ(a->Decimalen(), 2);
  EXPECT_EQ(b->Decimalen(), 1);

  // One object alone takes its decimals.
  Kies(a);
  BijModaal([](QWidget* d) {
    Kind<TlxSpinEdit>(d, "EdtDecimalen")->SetValue(0);
    Klik(d, "BtnOk");
  });
  dialogen_.Wijzig();
  EXPECT_EQ(a->Decimalen(), 0);
  EXPECT_EQ(a->Velden().Veld(0).Caption(), "246");
}

TEST_F(ObjectDialogenTest, ChangeCommandRefusesAMixedSelection) {
  TVarObject* v = Var("SALDO", 300);
  TTekstObject* t = Tekst({"x"});
  rapport_.SelectedObjectAdd(v);
  rapport_.SelectedObjectAdd(t);
  try {
    dialogen_.Wijzig();
    FAIL() << "geen fout";
  } catch (const rtl::Exception& e) {
    // The message names the class of the object that does not fit among the variables.
    EXPECT_STREQ(e.what(), "TFrmHoofdFormulier.MitWijzigClick: TTekstObject in de lijst");
  }
  // Nothing selected: the display dialog has nothing to show.
  rapport_.SelectedObjectClear();
  dialogen_.Wijzig();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Opened and confirmed without a change, every object saves as it was; also a variable object
// wider than the width range and a text placed below the usable width.
TEST_F(ObjectDialogenTest, ConfirmedWithoutChangeTheFileStaysByteIdentical) {
  // The empty last line would vanish if the memo's text were split carelessly. The top of 900 lies
  // above the maximum of EdtTop, and a spin box limits what it is given, so writing the field back
  // blindly would move the text.
  Tekst({"Regel", ""}, 900);
  auto* s = Op<TSysDataObject>(400);
  s->Label().SetSoort(0);
  s->Label().SetTekst("Tijd");
  s->Changed();
  Var("SALDO", 300)->SetWidth(760);
  Var("HALF", 340);
  const std::string voor = Bewaar("a.lys");
  struct Geval {
    const char* naam;
    // A function instead of a pointer, so that each object is looked up only when its turn comes.
    std::function<TRapportObject*()> object;
    const char* ok;
  };
  const std::vector<Geval> gevallen = {
      {"tekst", [this] { return Zoek<TTekstObject>(); }, "BtnOk"},
      {"systeemdata", [this] { return Zoek<TSysDataObject>(); }, "BtnOk"},
      {"kop", [this] { return Zoek<TContainerObject>(0); }, "BtnOk"},
      {"voet", [this] { return Zoek<TContainerObject>(1); }, "BtnOk"},
      {"breed", [this] { return Zoek<TVarObject>(0); }, "BtnOk"},
      {"half", [this] { return Zoek<TVarObject>(1); }, "BtnOk"},
  };
  for (const Geval& g : gevallen) {
    Wijzig(g.object(), [&g](QWidget* d) { Klik(d, g.ok); });
    // Compared after every dialog, so that a difference is reported under the name of the one that
    // caused it.
    EXPECT_EQ(Bewaar("b.lys"), voor) << g.naam;
  }
  EXPECT_EQ(Zoek<TVarObject>(0)->Width(), 760);
  EXPECT_EQ(Zoek<TTekstObject>()->Top(), 900);
}

// Changes made in the dialogs survive saving and reading again.
TEST_F(ObjectDialogenTest, ChangesSurviveSavingAndReopening) {
  Tekst({"Oud"});
  Var("SALDO", 300);
  Wijzig(Zoek<TTekstObject>(), [](QWidget* d) {
    Typ(d, "EdtMemo", "Nieuw\nTweede regel");
    Klik(d, "ChkGrijs");
    Klik(d, "BtnOk");
  });
  Wijzig(Zoek<TContainerObject>(), [](QWidget* d) {
    Klik(d, "ChkRechts");
    Klik(d, "BtnOk");
  });
  Wijzig(Zoek<TVarObject>(), [](QWidget* d) {
    Kind<TlxSpinEdit>(d, "EdtEenheidBreedte")->SetValue(80);
    KlikOp(Kind<TRadioGroep>(d, "GrpEenheidUitlijn")->Knop(0));
    Klik(d, "BtnOk");
  });
  const std::string eerst = Bewaar("c.lys");
  // From here on the objects come from the file, so they are looked up again rather than kept as
  // pointers from before.
  Heropen("c.lys");
  EXPECT_EQ(Zoek<TTekstObject>()->Memo().Lines(),
            (std::vector<std::string>{"Nieuw", "Tweede regel"}));
  EXPECT_TRUE(Zoek<TContainerObject>()->LijnAan(TContainerObject::kRechts));
  EXPECT_EQ(Zoek<TVarObject>()->EenheidLabel().Width(), 80);
  EXPECT_EQ(Zoek<TVarObject>()->EenheidLabel().Alignment(), taLeftJustify);
  // Saving what was just read must give the same bytes, so reading loses or alters nothing that is
  // written.
  EXPECT_EQ(Bewaar("d.lys"), eerst);
}

// Without a person (a script, an unattended run) the dialogs are not shown and change nothing.
TEST_F(ObjectDialogenTest, ScriptedRunShowsNoDialogAndChangesNothing) {
  static_cast<ontwerptest::Berichten*>(messages_)->dialogen = false;
  TTekstObject* t = Tekst({"Oud"});
  Kies(t);
  // No handler is set up for a dialog: with dialogs switched off the call must return by itself.
  dialogen_.Wijzig();
  EXPECT_EQ(t->Memo().Lines(), std::vector<std::string>{"Oud"});
  // The window is still recorded with its caption, which shows that the command did reach the text
  // dialog.
  ASSERT_FALSE(messages_->WindowRecords().empty());
  EXPECT_EQ(messages_->WindowRecords().back().caption, "Tekst");
  EXPECT_FALSE(dialogen_.Omkadering());
}

}  // namespace
}  // namespace report
