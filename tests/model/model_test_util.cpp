/*
 * Sets up and clears the surroundings for model tests: SetUp points MARBO_HOME at the fixture's
 * own folder, fills it with an ini file and a compiled output description, and captures messages,
 * while TearDown drops the model's global objects and puts the environment back. The free
 * functions build input bytes and read PDF text.
 */
#include "model_test_util.h"

#include <cstdio>

#include "base/rtl/textfile.h"
#include "base/rtl/typed_stream.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenset.h"
#include "model/calc/rekenvenster.h"
#include "model/job/leesjob.h"
#include "model/output/uitvoer_ravlon.h"
#include "tools/dsscomp/dss_source.h"

namespace modeltest {

std::string TestDss() {
  // Compiled on the first call only; later calls in the same process copy the kept bytes.
  static const std::string bytes = dsscomp::Compile(dsscomp::ParseSource(
      rtl::ReadFileBytes(std::string(MARBO_SOURCE_DIR) + "/tests/model/data/uitvoer_test.txt")));
  return bytes;
}

// Writes table headers without cells, then an empty second list: (2, 3, 4) gives T1 and T2, each
// declaring 3 rows and 4 columns.
std::string DssMetTabellen(int tabellen, int32_t rijen, int32_t kolommen) {
  rtl::TWriter w;
  w.WriteListBegin();
  for (int t = 1; t <= tabellen; ++t) {
    w.WriteString("T" + std::to_string(t));
    w.WriteString("Tabel");
    w.WriteInteger(rijen);
    w.WriteInteger(kolommen);
    w.WriteBoolean(false);
  }
  w.WriteListEnd();
  w.WriteListBegin();
  w.WriteListEnd();
  return w.TakeBytes();
}

std::string CrLf(std::initializer_list<std::string> lines) {
  std::string r;
  for (const auto& l : lines) r += l + "\r\n";
  return r;
}

std::string Folder(const testutil::TempDir& dir) { return dir.path().string() + "/"; }

std::string PdfTekst(const std::filesystem::path& pdf) {
  std::string tekst;
  // Error output is dropped, so a failed conversion shows up only as missing text.
  const std::string opdracht = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  if (FILE* p = popen(opdracht.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) tekst.append(buf, n);
    pclose(p);
  }
  return tekst;
}

void ProgramFolderTest::SetUp() {
  if (const char* h = std::getenv("MARBO_HOME")) {
    // Kept apart from the value, so that TearDown can tell an unset variable from an empty one.
    hadHome_ = true;
    oldHome_ = h;
  }
  setenv("MARBO_HOME", home_.path().c_str(), 1);
  WriteIni("[ProgGegevens]\r\nPROG=DZM\r\nAUTORUN=0\r\n");
  testutil::WriteBytes(home_ / "dzm.DSS", TestDss());
  auto scripted = std::make_unique<rtl::TScriptedMessageService>();
  // Taken before the move, which hands ownership over.
  messages_ = scripted.get();
  scope_ = std::make_unique<rtl::TScopedMessages>(std::move(scripted));
}

void ProgramFolderTest::TearDown() {
  dzm::ZetLeesjobMaker(nullptr);
  dzm::ZetWeergaveMaker(nullptr);
  dzm::Dzm_g::Leesjob.reset();
  dzm::Dzm_g::Uitvoer.reset();
  dzm::Dzm_g::Bedrijf.reset();
  dzm::Dzm_g::RekenVenster.reset();
  scope_.reset();
  if (hadHome_)
    setenv("MARBO_HOME", oldHome_.c_str(), 1);
  else
    unsetenv("MARBO_HOME");
}

void ProgramFolderTest::WriteIni(const std::string& body) {
  testutil::WriteBytes(home_ / "marbo.ini", body);
}

}  // namespace modeltest
