// The frame-line options dialog: its boxes on the bits of the set, the settings file after OK
// and Cancel, and the lines of the three samples where they must be drawn.
#include "report/ui/frm_preview.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QTabWidget>

#include "dialoog_fixture.h"
#include "report/engine/tabellen.h"

namespace report {
namespace {

using dialoogtest::BijModaal;
using dialoogtest::Kind;
using dialoogtest::Klik;

// The order is the bit order of the set: box i stands for bit i, which is what the shift in Kies
// relies on. Moving a name here makes Kies click the wrong box.
const char* const kBoxen[] = {"ChkBuiten",        "ChkTussenW",  "ChkTussenRij", "ChkOnderTitel",
                              "ChkOnderKoltitel", "ChkVoorEenh", "ChkVeersteW"};

class FrmPreviewTest : public dialoogtest::DialoogTest {
 protected:
  FrmPreviewTest() {
    // The settings file has to exist before LeesKaders runs, because the set of 9 that the tests
    // start from comes out of it.
    ini_ = Bestand("marbo.ini", kIni);
    rapport_.LeesKaders();
  }
  // Only two of the seven keys are present. The other sections and the comment line are there so
  // that a test can see them survive a save.
  static constexpr const char* kIni =
      "[Algemeen]\r\nTaal=NL\r\n[Kaders]\r\nktBuiten=1\r\nktOnderTitel=1\r\n; eigen regel\r\n"
      "[Laatste]\r\nBestand=a.lys\r\n";
  // Opens the dialog, clicks the boxes whose state differs from `aan` and closes it.
  bool Kies(uint8_t aan, const char* knop) {
    // The clicks are handed over before Omkadering is called, since that call returns only once
    // the dialog is closed; its result is true after OK and false after Cancel.
    BijModaal([aan, knop](QWidget* d) {
      for (int i = 0; i < 7; ++i) {
        auto* box = Kind<QCheckBox>(d, kBoxen[i]);
        // A click toggles, so a box already in the wanted state must be left alone. From 9 to 127
        // this clicks five boxes, from 127 to 0 all seven.
        if (box->isChecked() != ((aan >> i) & 1)) Klik(d, kBoxen[i]);
      }
      Klik(d, knop);
    });
    return dialogen_.Omkadering();
  }
  std::string ini_;
};

TEST_F(FrmPreviewTest, OpensWithTheBoxesOfTheSet) {
  // ktBuiten is bit 0 and ktOnderTitel bit 3, so 1 + 8 = 9.
  EXPECT_EQ(rapport_.Kaders(), 9);
  TFrmPreview d(rapport_, &venster_);
  EXPECT_EQ(d.windowTitle(), "Preview");
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(d.size(), QSize(578, 250));
  const std::vector<std::pair<const char*, const char*>> teksten = {
      {"ChkBuiten", "Buitenlangs"},
      {"ChkTussenW", "Tussen waarden"},
      {"ChkTussenRij", "Tussen Rijen"},
      {"ChkOnderTitel", "Onder Titel"},
      {"ChkOnderKoltitel", "OnderKolom titel"},
      {"ChkVoorEenh", "Voor eenheid"},
      {"ChkVeersteW", "Voor eerste waarde"}};
  for (const auto& [naam, tekst] : teksten) {
    auto* box = Kind<QCheckBox>(&d, naam);
    EXPECT_EQ(box->text(), tekst);
    EXPECT_EQ(box->isChecked(),
              std::string(naam) == "ChkBuiten" || std::string(naam) == "ChkOnderTitel")
        << naam;
  }
  auto* tabs = Kind<QTabWidget>(&d, "Notebook");
  EXPECT_EQ(tabs->tabText(0), "Tabel Kolom x Rij");
  EXPECT_EQ(tabs->tabText(1), "Tabel Rij x Kolom");
  EXPECT_EQ(tabs->tabText(2), "Variabelen");
  EXPECT_EQ(Kind<QWidget>(&d, "PbxRijxKolVoorbeeld")->size(), QSize(314, 110));
}

TEST_F(FrmPreviewTest, OkStoresTheSetAndWritesTheSevenKeysCancelWritesNothing) {
  EXPECT_TRUE(Kies(127, "BtnOK"));
  EXPECT_EQ(rapport_.Kaders(), 127);
  std::string ini = testutil::ReadBytes(ini_);
  // Five of these keys are missing from the starting file, so OK has to add them and not just
  // change existing ones.
  for (const char* sleutel : {"ktBuiten", "ktOnderTitel", "ktTussenW", "ktTussenRij",
                              "ktVooreersteW", "ktVooreenh", "ktOnderKolTitel"}) {
    EXPECT_NE(ini.find(std::string(sleutel) + "=1"), std::string::npos) << sleutel;
  }
  EXPECT_NE(ini.find("Taal=NL"), std::string::npos);
  EXPECT_NE(ini.find("; eigen regel"), std::string::npos);
  EXPECT_NE(ini.find("Bestand=a.lys"), std::string::npos);

  EXPECT_TRUE(Kies(0, "BtnOK"));
  EXPECT_EQ(rapport_.Kaders(), 0);
  // Reading the file again proves that the zero was written and is not just still in memory.
  rapport_.LeesKaders();
  EXPECT_EQ(rapport_.Kaders(), 0);

  // Taken after the save of 0, so the cancelled dialog, in which two boxes are clicked, is
  // compared with the file as it then stood.
  const std::string voor = testutil::ReadBytes(ini_);
  EXPECT_FALSE(Kies(ktTussenRij | ktBuiten, "BtnCancel"));
  EXPECT_EQ(rapport_.Kaders(), 0);
  EXPECT_EQ(testutil::ReadBytes(ini_), voor);
}

// The samples' lines where the dialog's geometry puts them: the pixel on the line is black with
// its bit on and white without.
TEST_F(FrmPreviewTest, SampleLinesFollowTheBoxes) {
  QFont f("Arial");
  f.setPixelSize(FontPixelSize(8));
  // The row height follows the font's metrics, so the probes move along with the font in use. With
  // a text height of 14, r is 20 and b is 102.
  const int r = QFontMetrics(f).height() + 6;
  const int b = 5 * r + 2;
  struct Punt {
    const char* box;
    int bit;
    const char* voorbeeld;
    int x;
    int y;
  };
  // Points at x = 247 sit just inside the right frame line at 249 and probe horizontal lines at
  // multiples of r; points at b - 3 lie in the bottom row and probe vertical ones. One bit can be
  // horizontal in one sample and vertical in the transposed one, as with ktTussenRij and
  // ktTussenW.
  const std::vector<Punt> punten = {
      {"ChkTussenRij", ktTussenRij, "PbxVarVoorbeeld", 247, 2 * r},
      {"ChkTussenRij", ktTussenRij, "PbxVarVoorbeeld", 247, 3 * r},
      {"ChkTussenRij", ktTussenRij, "PbxVarVoorbeeld", 247, 4 * r},
      {"ChkTussenRij", ktTussenRij, "PbxKolxRijVoorbeeld", 247, 4 * r},
      {"ChkTussenRij", ktTussenRij, "PbxRijxKolVoorbeeld", 184, b - 3},
      {"ChkBuiten", ktBuiten, "PbxVarVoorbeeld", 4, b - 3},
      {"ChkBuiten", ktBuiten, "PbxVarVoorbeeld", 249, r + 3},
      {"ChkOnderTitel", ktOnderTitel, "PbxKolxRijVoorbeeld", 247, r},
      {"ChkVoorEenh", ktVooreenh, "PbxVarVoorbeeld", 64, b - 3},
      {"ChkVoorEenh", ktVooreenh, "PbxKolxRijVoorbeeld", 247, 3 * r},
      {"ChkVeersteW", ktVooreersteW, "PbxRijxKolVoorbeeld", 124, b - 3},
      {"ChkTussenW", ktTussenW, "PbxKolxRijVoorbeeld", 184, b - 3},
      {"ChkTussenW", ktTussenW, "PbxRijxKolVoorbeeld", 247, 3 * r},
      {"ChkOnderKoltitel", ktOnderKolTitel, "PbxRijxKolVoorbeeld", 247, 2 * r},
  };
  rapport_.ZetKaders(0);
  TFrmPreview d(rapport_, &venster_);
  d.show();
  for (const Punt& p : punten) {
    auto* box = Kind<QCheckBox>(&d, p.box);
    auto* pbx = Kind<QWidget>(&d, p.voorbeeld);
    // On first, then off: each point leaves its box cleared, so the next one again sees a set
    // holding only its own bit.
    for (bool aan : {true, false}) {
      if (box->isChecked() != aan) dialoogtest::KlikOp(box);
      EXPECT_EQ(d.Kaders(), aan ? p.bit : 0);
      const QImage beeld = pbx->grab().toImage();
      EXPECT_EQ(beeld.pixelColor(p.x, p.y), aan ? QColor(Qt::black) : QColor(Qt::white))
          << p.voorbeeld << " " << p.box << " " << aan;
    }
  }
  // The title bar is grey, its text on the grey.
  const QImage beeld = Kind<QWidget>(&d, "PbxVarVoorbeeld")->grab().toImage();
  // x = 240 is meant to lie to the right of the title text, and (2, 2) lies outside the frame,
  // whose left line is at x = 4.
  EXPECT_EQ(beeld.pixelColor(240, 6), QColor(128, 128, 128));
  EXPECT_EQ(beeld.pixelColor(2, 2), QColor(Qt::white));
}

// With every line on, each sample draws its lines inside the outer frame, as a printed table
// does, and its title on the grey band without a white box around it.
TEST_F(FrmPreviewTest, SamplesKeepTheirLinesInsideTheFrame) {
  QFont f("Arial");
  f.setPixelSize(FontPixelSize(8));
  const int r = QFontMetrics(f).height() + 6;
  const int b = 5 * r + 2;
  rapport_.ZetKaders(127);
  TFrmPreview d(rapport_, &venster_);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Preview");
  for (const char* naam : {"PbxVarVoorbeeld", "PbxKolxRijVoorbeeld", "PbxRijxKolVoorbeeld"}) {
    SCOPED_TRACE(naam);
    const QImage beeld = Kind<QWidget>(&d, naam)->grab().toImage();
    int buiten = 0;
    int wit = 0;
    for (int y = 0; y < beeld.height(); ++y) {
      for (int x = 0; x < beeld.width(); ++x) {
        const QColor c = beeld.pixelColor(x, y);
        // The frame's last row is b - 1 and its last column 249, so anything coloured from b or
        // 250 onwards has run past it.
        if ((y >= b || x >= 250) && c != QColor(Qt::white)) ++buiten;
        // Only the inside of the band counts, clear of the frame and of the line under the title.
        // Text pixels are not pure white, so a white one means a background box was painted.
        if (x > 5 && x < 249 && y > 5 && y < r - 1 && c == QColor(Qt::white)) ++wit;
      }
    }
    EXPECT_EQ(buiten, 0) << "outside the frame";
    EXPECT_EQ(wit, 0) << "white in the title band";
    // Without this, a frame drawn too short would also give zero pixels outside.
    EXPECT_EQ(beeld.pixelColor(4, b - 1), QColor(Qt::black));
  }
}

}  // namespace
}  // namespace report
