/*
 * Builds small metafiles in memory, some sound and some with one damaged field, and checks which
 * of them are accepted. Each case is written to a temporary file and loaded through
 * THeaderGraphicLoader. Accepted cases also go straight to ControleerWmf, while refused ones must
 * raise an rtl::Exception whose text matches exactly.
 */
#include "report/engine/wmf_controle.h"

#include <gtest/gtest.h>

#include <string>

#include "base/rtl/errors.h"
#include "report/engine/graphic.h"
#include "support/test_util.h"
#include "wmf_fixture.h"

namespace report {
namespace {

using namespace wmffixture;

// The count must not exceed the string's size: the unsigned subtraction would wrap and substr
// would return the whole string.
std::string Zonder(std::string s, size_t achteraan) { return s.substr(0, s.size() - achteraan); }

// Overwrites four bytes at `at` in little-endian order, so 2 becomes 02 00 00 00; at + 3 must lie
// inside the string. The rest of the file, including the header's sizes, keeps its old values.
std::string MetLengte(std::string s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The first record starts after the placeable (22) and the standard header (18).
constexpr size_t kRecord1 = 40;

TEST(WmfControle, RefusesDamagedRecordsAndBitmapsBeforeTheyArePlayed) {
  const std::string goed = Metafile({StretchDib(Dib(40))});
  std::string zonderBitmap;
  // 4 + 14 bytes of parameters make a record of 3 + 9 = 12 words with no bitmap behind them.
  Le(zonderBitmap, 0x00CC0020, 4);
  zonderBitmap += std::string(14, '\0');
  struct Geval {
    const char* wat;
    std::string bytes;
    std::string reden;  // empty: accepted
  };
  // Reasons number records from 1, so a bitmap behind the 4-word function-0 record is in record 2.
  // Dib adds no pixels from 64 units up: the 100 x 100 header promises 300 * 100 bytes that the
  // record lacks. Cutting 6 bytes removes exactly the 3-word end record.
  const Geval gevallen[] = {
      {"sound", goed, ""},
      {"bitmap with a core header", Metafile({StretchDib(Dib(12))}), ""},
      {"DIBBITBLT without a bitmap", Metafile({Record(0x0940, zonderBitmap)}), ""},
      {"bitmap header of 0 bytes", HangendeMetafile(),
       "record 1: de bitmapkop heeft een ongeldige lengte (0)"},
      {"bitmap header of 0 bytes after an end record of 4 words", HangendeMetafileNaLangEinde(0),
       "record 2: de bitmapkop heeft een ongeldige lengte (0)"},
      {"bitmap header of 8 bytes after an end record of 4 words", HangendeMetafileNaLangEinde(8),
       "record 2: de bitmapkop heeft een ongeldige lengte (8)"},
      {"bitmap header of 39 bytes", Metafile({StretchDib(Dib(39))}),
       "record 1: de bitmapkop heeft een ongeldige lengte (39)"},
      {"bitmap header past its record", Metafile({StretchDib(Dib(1000))}),
       "record 1: de bitmapkop is langer dan het record"},
      {"bitmap without width", Metafile({StretchDib(Dib(40, 0, 4))}),
       "record 1: de bitmap heeft ongeldige afmetingen (0 x 4)"},
      {"bitmap of 7 bits", Metafile({StretchDib(Dib(40, 4, 4, 7))}),
       "record 1: de bitmap heeft een ongeldige kleurdiepte (7)"},
      {"bitmap larger than its record", Metafile({StretchDib(Dib(40, 100, 100))}),
       "record 1: de bitmap is groter dan het record"},
      {"record size beyond the file", MetLengte(goed, kRecord1, 0x7FFFFFFF),
       "record 1 heeft een ongeldige lengte (2147483647 woorden)"},
      {"record size below 3 words", MetLengte(goed, kRecord1, 2),
       "record 1 heeft een ongeldige lengte (2 woorden)"},
      {"no end record", Zonder(goed, 6), "het bestand houdt op voor het eindrecord"},
      {"largest record too small", Metafile({StretchDib(Dib(40))}, 3),
       "record 1 is langer dan de kop van het bestand opgeeft"},
      {"largest record beyond the file", Metafile({StretchDib(Dib(40))}, 0x7FFFFFFF),
       "de kop van het WMF-bestand geeft een ongeldige recordlengte (2147483647)"},
  };
  testutil::TempDir dir;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const std::string file = (dir / "teken.wmf").string();
    testutil::WriteBytes(file, g.bytes);
    if (g.reden.empty()) {
      EXPECT_NO_THROW(ControleerWmf(file, g.bytes));
      EXPECT_NO_THROW(THeaderGraphicLoader().Load(file));
      continue;
    }
    // The message includes the full path, so it has to be built per run from the temporary
    // directory.
    const std::string melding = "Afbeelding " + file + " kan niet gelezen worden: " + g.reden;
    try {
      THeaderGraphicLoader().Load(file);
      ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), melding);
    }
  }
}

}  // namespace
}  // namespace report
