// The developer's dump of a layout-set file: every value with its offset, also of a file the
// engine refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report/engine/lys_fixture.h"

namespace {

// The status is the program's exit code, or -1 when it could not be started or did not exit
// normally.
struct Uitvoer {
  std::string tekst;
  int status;
};

// The arguments pass through the shell unquoted, so a path with a space would split. Error output
// is merged into the text, which lets the tests look for messages in one place.
Uitvoer Draai(const std::string& args) {
  Uitvoer u{{}, -1};
  FILE* p = popen((std::string(LYSDUMP) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return u;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) u.tekst.append(buf, n);
  const int s = pclose(p);
  // A program ended by a signal gives -1, so a crash cannot pass for the expected exit code 1.
  u.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return u;
}

class LysDumpTest : public reporttest::ReportTest {};

TEST_F(LysDumpTest, RawDumpShowsEveryStreamWithOffsets) {
  const std::string bestand = Bestand("proef.lys", reporttest::ProefBestand());
  const Uitvoer u = Draai("--raw " + bestand);
  EXPECT_EQ(u.status, 0) << u.tekst;
  for (const char* regel :
       {"00000004  versie \"2.16\"", "  00000008  tekst \"TQLMLayoutSet0.01\"",
        "zijden (ruw): 00 01 00 00", "lijndikten (ruw): 00 00 02 00 00 00 00 00",
        "tekst \"Tweede regel\"", "pagina 0 \"Pagina 1\"", "pagina 1 \"Leeg\"",
        "tekst \"vink.ico\"", "geheel getal 1040"}) {
    EXPECT_NE(u.tekst.find(regel), std::string::npos) << regel << "\n" << u.tekst;
  }
}

TEST_F(LysDumpTest, DamagedFileIsDumpedUpToTheFault) {
  const std::string goed = reporttest::ProefBestand();
  // The first 60 bytes still hold the text "Proef", which must appear in the dump before the fault
  // is reported.
  const Uitvoer u = Draai("--raw " + Bestand("kort.lys", goed.substr(0, 60)));
  EXPECT_EQ(u.status, 1);
  EXPECT_NE(u.tekst.find("tekst \"Proef\""), std::string::npos) << u.tekst;
  EXPECT_NE(u.tekst.find("FOUT"), std::string::npos) << u.tekst;
  EXPECT_EQ(Draai("").status, 2);
}

}  // namespace
