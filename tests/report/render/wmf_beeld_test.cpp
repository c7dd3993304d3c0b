// Windows metafiles played into images: damaged ones refused before the player sees them, shapes
// filled and outlined as their records say.
#include "report/render/wmf_beeld.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "report/engine/wmf_fixture.h"
#include "support/test_util.h"

namespace report {
namespace {

// Plays `file` in a child process so that a player that never returns cannot hold up the tests:
// the child's answer ("getekend" or the message it raised), or empty when it was still busy
// after 10 seconds and was stopped.
std::string SpeelMetDeadline(const std::string& file) {
  int pijp[2];
  if (pipe(pijp) != 0) return "geen pijp";
  const pid_t kind = fork();
  if (kind == 0) {
    close(pijp[0]);
    std::string uit;
    try {
      uit = LeesWmf(file).isNull() ? "leeg" : "getekend";
    } catch (const rtl::Exception& e) {
      uit = e.Message();
    }
    (void)!write(pijp[1], uit.data(), uit.size());
    _exit(0);
  }
  close(pijp[1]);
  int status = 0;
  bool klaar = false;
  for (int i = 0; i < 100 && !klaar; ++i) {
    klaar = waitpid(kind, &status, WNOHANG) == kind;
    if (!klaar) usleep(100 * 1000);
  }
  std::string uit;
  if (!klaar) {
    kill(kind, SIGKILL);
    waitpid(kind, &status, 0);
  } else {
    char buffer[512];
    ssize_t n;
    while ((n = read(pijp[0], buffer, sizeof buffer)) > 0)
      uit.append(buffer, static_cast<size_t>(n));
  }
  close(pijp[0]);
  return uit;
}

// The player beside the build's program folder, with the real limit unless a test asks less.
class WmfBeeld : public ::testing::Test {
 protected:
  static constexpr const char* kSpeler = MARBO_BIN_DIR "/wmfspeler";
  void SetUp() override { WmfSpelerInstellen(kSpeler); }
  void TearDown() override { WmfSpelerInstellen(kSpeler); }
  std::string Melding(const std::string& file, const std::string& reden) {
    return "Afbeelding " + file + " kan niet gelezen worden: " + reden;
  }
  testutil::TempDir dir_;
};

TEST_F(WmfBeeld, FilesThatWouldHoldThePlayerForEverAreRefused) {
  const struct {
    const char* wat;
    std::string bytes;
    std::string reden;
  } gevallen[] = {
      {"sound", wmffixture::Metafile({wmffixture::StretchDib(wmffixture::Dib(40))}), ""},
      {"bitmap header of 0 bytes", wmffixture::HangendeMetafile(),
       "record 1: de bitmapkop heeft een ongeldige lengte (0)"},
      {"bitmap header of 8 bytes after an end record of 4 words",
       wmffixture::HangendeMetafileNaLangEinde(8),
       "record 2: de bitmapkop heeft een ongeldige lengte (8)"},
  };
  int nr = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const std::string file = (dir_ / ("teken" + std::to_string(++nr) + ".wmf")).string();
    testutil::WriteBytes(file, g.bytes);
    EXPECT_EQ(SpeelMetDeadline(file), g.reden.empty() ? "getekend" : Melding(file, g.reden));
  }
}

TEST_F(WmfBeeld, APlayThatTakesTooLongIsStoppedAtTheLimit) {
  // Minutes of font work for one line of text; the limit made short to keep the test short.
  WmfSpelerInstellen(kSpeler, 1);
  const std::string file = (dir_ / "tekst.wmf").string();
  testutil::WriteBytes(file, wmffixture::LangeTekst());
  EXPECT_EQ(SpeelMetDeadline(file),
            Melding(file, "het WMF-bestand is na 1 seconde nog niet getekend"));
  // A short line in a smaller font is drawn.
  WmfSpelerInstellen(kSpeler);
  const std::string kort = (dir_ / "kort.wmf").string();
  testutil::WriteBytes(kort, wmffixture::LangeTekst(20, 100));
  EXPECT_EQ(SpeelMetDeadline(kort), "getekend");
}

TEST_F(WmfBeeld, APlayerThatGivesNoPictureIsAFailure) {
  const std::string file = (dir_ / "goed.wmf").string();
  testutil::WriteBytes(file, wmffixture::Metafile({wmffixture::StretchDib(wmffixture::Dib(40))}));
  const std::string weg = (dir_ / "weg").string();
  const struct {
    std::string speler;
    std::string reden;
  } gevallen[] = {
      {"/bin/false", "het tekenen van het WMF-bestand brak af"},
      {"/bin/true", "het tekenen van het WMF-bestand brak af"},
      {"/bin/echo", "het WMF-bestand kan niet getekend worden"},  // exit 0, no picture
      {weg, "de WMF-speler " + weg + " kan niet starten"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.speler);
    WmfSpelerInstellen(g.speler);
    EXPECT_EQ(SpeelMetDeadline(file), Melding(file, g.reden));
  }
}

TEST_F(WmfBeeld, AVerdictIsKeptUntilTheFileChanges) {
  const std::string file = (dir_ / "goed.wmf").string();
  const std::string goed = wmffixture::Metafile({wmffixture::StretchDib(wmffixture::Dib(40))});
  testutil::WriteBytes(file, goed);
  EXPECT_FALSE(LeesWmf(file).isNull());
  // Without a player, the picture drawn before is still known; a changed file is not.
  const std::string weg = (dir_ / "weg").string();
  WmfSpelerInstellen(weg);
  EXPECT_FALSE(LeesWmf(file).isNull());
  testutil::WriteBytes(file, goed + std::string(2, '\0'));
  try {
    LeesWmf(file);
    ADD_FAILURE() << "drawn without a player";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), Melding(file, "de WMF-speler " + weg + " kan niet starten"));
  }
}

// A placeable metafile of 2880 by 1440 units (two inches by one) made of `records`, each given
// as its function and its parameter words.
struct Record {
  unsigned functie;
  std::vector<unsigned> woorden;
};

std::string Metafile(const std::vector<Record>& records) {
  std::string m;
  auto w16 = [&m](unsigned v) {
    m += static_cast<char>(v & 0xFF);
    m += static_cast<char>((v >> 8) & 0xFF);
  };
  auto w32 = [&](unsigned v) {
    w16(v & 0xFFFF);
    w16(v >> 16);
  };
  w32(0x9AC6CDD7);
  for (unsigned v : {0u, 0u, 0u, 2880u, 1440u, 1440u}) w16(v);
  w32(0);
  unsigned som = 0;
  for (size_t i = 0; i < 20; i += 2)
    som ^= static_cast<unsigned char>(m[i]) | (static_cast<unsigned char>(m[i + 1]) << 8);
  w16(som);
  const size_t kop = m.size();
  for (unsigned v : {1u, 9u, 0x300u}) w16(v);
  w32(0);   // size in words, filled in below
  w16(4);   // objects
  w32(16);  // the longest record
  w16(0);
  std::vector<Record> alle{{0x020B, {0, 0}}, {0x020C, {1440, 2880}}};  // window origin, extent
  alle.insert(alle.end(), records.begin(), records.end());
  alle.push_back({0x0000, {}});
  for (const Record& r : alle) {
    w32(static_cast<unsigned>(3 + r.woorden.size()));
    w16(r.functie);
    for (unsigned w : r.woorden) w16(w);
  }
  const unsigned woorden = static_cast<unsigned>((m.size() - kop) / 2);
  for (int i = 0; i < 4; ++i) m[kop + 6 + i] = static_cast<char>((woorden >> (8 * i)) & 0xFF);
  return m;
}

// Brushes and pens: a COLORREF is 0x00BBGGRR, written as two words.
Record Kwast(unsigned stijl, unsigned kleur) {
  return {0x02FC, {stijl, kleur & 0xFFFF, kleur >> 16, 0}};
}
Record Pen(unsigned stijl, unsigned breedte, unsigned kleur) {
  return {0x02FA, {stijl, breedte, 0, kleur & 0xFFFF, kleur >> 16}};
}
Record Kies(unsigned object) { return {0x012D, {object}}; }
Record Verwijder(unsigned object) { return {0x01F0, {object}}; }
// Shapes take bottom, right, top, left.
Record Ellips(unsigned l, unsigned t, unsigned r, unsigned b) { return {0x0418, {b, r, t, l}}; }
Record Rechthoek(unsigned l, unsigned t, unsigned r, unsigned b) { return {0x041B, {b, r, t, l}}; }

constexpr unsigned kRood = 0x0000FF;
constexpr unsigned kZwart = 0x000000;
constexpr unsigned kSolid = 0, kHol = 1;  // brush styles
constexpr unsigned kLijn = 0, kGeen = 5;  // pen styles

bool Donker(const QColor& c) { return c.red() < 96 && c.green() < 96 && c.blue() < 96; }

TEST_F(WmfBeeld, EllipsesAreFilledAndOutlinedAsTheirBrushAndPenSay) {
  testutil::TempDir dir;
  const struct {
    const char* naam;
    unsigned kwast, pen;
    bool vol, rand;
  } gevallen[] = {
      {"gevuld zonder rand", kSolid, kGeen, true, false},
      {"gevuld met rand", kSolid, kLijn, true, true},
      {"alleen rand", kHol, kLijn, false, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string bestand = (dir / "ellips.wmf").string();
    // The ellipse fills the picture's frame.
    testutil::WriteBytes(bestand, Metafile({Kwast(g.kwast, kRood), Kies(0), Pen(g.pen, 30, kZwart),
                                            Kies(1), Ellips(0, 0, 2880, 1440)}));
    const QImage beeld = LeesWmf(bestand, 1000);
    // About 1000 by 500 pixels; a wide pen widens the picture a little.
    const int w = beeld.width();
    const int h = beeld.height();
    ASSERT_EQ(w, 1000);
    ASSERT_NEAR(h, 500, 10);
    const QColor midden = beeld.pixelColor(w / 2, h / 2);
    EXPECT_EQ(midden, g.vol ? QColor(Qt::red) : QColor(Qt::white)) << midden.name().toStdString();
    // Filled to its edge: just inside the ellipse's top, bottom, left and right.
    for (const QPoint p :
         {QPoint(w / 2, 20), QPoint(w / 2, h - 21), QPoint(20, h / 2), QPoint(w - 21, h / 2)}) {
      EXPECT_EQ(beeld.pixelColor(p) == QColor(Qt::red), g.vol) << p.x() << "," << p.y();
    }
    // Its corners stay empty.
    for (const QPoint p :
         {QPoint(20, 20), QPoint(w - 21, 20), QPoint(20, h - 21), QPoint(w - 21, h - 21)}) {
      EXPECT_EQ(beeld.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    }
    // The outline crosses the middle row near the left edge.
    bool rand = false;
    for (int x = 0; x < 15; ++x) rand |= Donker(beeld.pixelColor(x, h / 2));
    EXPECT_EQ(rand, g.rand);
  }
}

TEST_F(WmfBeeld, RectanglesAndEllipsesSideBySide) {
  testutil::TempDir dir;
  const std::string bestand = (dir / "twee.wmf").string();
  testutil::WriteBytes(bestand,
                       Metafile({Kwast(kSolid, kRood), Kies(0), Pen(kGeen, 0, kZwart), Kies(1),
                                 Rechthoek(0, 0, 1440, 1440), Verwijder(0), Kwast(kSolid, 0xFF0000),
                                 Kies(0), Ellips(1440, 0, 2880, 1440)}));
  const QImage beeld = LeesWmf(bestand, 1000);
  EXPECT_EQ(beeld.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(beeld.pixelColor(750, 250), QColor(Qt::blue));
  EXPECT_EQ(beeld.pixelColor(980, 20), QColor(Qt::white));
}

}  // namespace
}  // namespace report
