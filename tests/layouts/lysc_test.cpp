// The compiler of layout-set sources: its errors name the file and the line.
#include <gtest/gtest.h>

#include <QProcess>

#include "support/test_util.h"

namespace {

// What one compiler run leaves for a test to check: its exit code and everything it wrote to
// standard error.
struct Uitvoer {
  int status;
  std::string fout;
};

// Writes `bron` to b.lyt in `dir` and runs the compiler on it with b.lys as output. Every call
// reuses the same two names, so a b.lys from an earlier call stays visible to later checks in that
// directory.
Uitvoer Lysc(const testutil::TempDir& dir, const std::string& bron) {
  testutil::WriteBytes(dir / "b.lyt", bron);
  QProcess p;
  p.start(LYSC,
          {"--bin", MARBO_BIN_DIR, "--dsd", MARBO_SOURCE_DIR "/data/dzm.dsd", "--dsd",
           MARBO_SOURCE_DIR "/data/dzme.dsd", QString::fromStdString((dir / "b.lyt").string()),
           QString::fromStdString((dir / "b.lys").string())});
  // The exit code and the error text are read only after this wait of at most 60 seconds.
  p.waitForFinished(60000);
  return {p.exitCode(), p.readAllStandardError().toStdString()};
}

TEST(Lysc, ErrorsNameFileAndLine) {
  testutil::TempDir dir;
  // These are three complete lines, so the line under test is number 4. The losvartabel case spans
  // several lines, and its fault sits on the second of them, hence 5.
  const std::string kop = "titel \"T\"\nplannen 1\npagina \"P\"\n";
  const struct {
    std::string regel;
    std::string fout;
  } gevallen[] = {
      {"var ONBEKEND", "b.lyt:4: ONBEKEND is geen variabele"},
      {"kolomtabel TABINVROSE.WAARDE rijen 0-15", "b.lyt:4: rij 15 bestaat niet"},
      {"var NAAMSET breedte", "b.lyt:4: veld breedte zonder waarde"},
      {"var NAAMSET kleur 3", "b.lyt:4: onbekend veld kleur"},
      {"tekst \"open", "b.lyt:4: tekst zonder sluitend"},
      {"losvartabel\n  datatabel TABSLACHT\neinde", "b.lyt:5: in een losvartabel alleen"},
      {"tekst \"\xE2\x82\xAC \xE2\x9C\x93\"", "b.lyt:4: teken buiten Windows-1252"},
      // Drawing such an object would overflow the page's arithmetic.
      {"var NAAMSET breedte 2147483600",
       "b.lyt:4: breedte 2147483600 ligt buiten de pagina (0 tot 32767)"},
      {"var NAAMSET left 32768", "b.lyt:4: left 32768 ligt buiten de pagina (0 tot 32767)"},
      {"var NAAMSET top -1", "b.lyt:4: top -1 ligt buiten de pagina (0 tot 32767)"},
      {"var NAAMSET naambreedte 99999",
       "b.lyt:4: naambreedte 99999 ligt buiten de pagina (0 tot 32767)"},
  };
  // The failing sources run before the good ones below, because a b.lys left by a successful run
  // would break the check that no output exists.
  for (const auto& g : gevallen) {
    const Uitvoer u = Lysc(dir, kop + g.regel + "\n");
    EXPECT_EQ(u.status, 1) << g.regel;
    EXPECT_NE(u.fout.find(g.fout), std::string::npos) << g.regel << "\n" << u.fout;
    EXPECT_FALSE(std::filesystem::exists(dir / "b.lys"));
  }
  // Without plans per page no set can be made.
  const Uitvoer u = Lysc(dir, "titel \"T\"\npagina \"P\"\n");
  EXPECT_NE(u.fout.find("b.lyt:2: eerst plannen"), std::string::npos) << u.fout;
  EXPECT_EQ(Lysc(dir, kop + "var NAAMSET\n").status, 0);
  // Both ends of the range are allowed: 32767 and 0 pass, while 32768 and -1 fail above.
  EXPECT_EQ(Lysc(dir, kop + "var NAAMSET left 32767 breedte 0\n").status, 0);
}

}  // namespace
