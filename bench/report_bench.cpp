// The full four-plan report of the sample output sets: the report choice with every report it
// offers ticked, then reading, loading, the preview, the PDF and the text export on the report
// window, and the whole automatic run of the component from reading to a finished PDF. Prints the
// page count and the time of each step (the best of a few rounds); REPORT_BENCH_BEWAAR keeps the
// files in the temporary folder report_bench, REPORT_BENCH_RONDES sets the rounds. Run it on the
// release build after the program folder (build/bin) has been built.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/rtl/files.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/messages.h"
#include "model/output/rapport_keuze.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/render/afdruk.h"
#include "report/render/pagina_opslag.h"
#include "report/render/voorbeeld.h"
#include "report/ui/frm_loading.h"
#include "report/ui/frm_ravlon.h"
#include "report/ui/ravlonport.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

double Ms(Klok::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The best time of `rondes` runs of f, in milliseconds.
double Beste(int rondes, const std::function<void()>& f) {
  double beste = 1e300;
  for (int i = 0; i < rondes; ++i) {
    const auto t0 = Klok::now();
    f();
    beste = std::min(beste, Ms(Klok::now() - t0));
  }
  return beste;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The program folder with the data definitions, layout sets and logo.
  setenv("MARBO_HOME", MARBO_BIN_DIR, 1);
  QApplication app(argc, argv);
  rtl::FormatSettings().DecimalSeparator = '.';
  rtl::FormatSettings().ThousandSeparator = ',';
  rtl::SetMessages(std::make_unique<rtl::THeadlessMessageService>());
  rtl::Messages().SetAutomatic(true);

  const fs::path map = fs::temp_directory_path() / "report_bench";
  fs::remove_all(map);
  fs::create_directories(map);
  rtl::TStringList sets;
  for (const char* naam :
       {"starter_voeding", "nuka_capaciteit", "nuka_voerschema", "nuka_rantsoen"}) {
    const fs::path doel = map / (std::string(naam) + ".qdm");
    fs::copy_file(std::string(MARBO_SOURCE_DIR "/tests/model/samples/") + naam + ".qdm", doel);
    sets.Add(doel.string());
  }

  // The report choice: every report it offers, the sets rewritten with their plan table.
  rtl::TStringList regels;
  bool euro = false;
  {
    dzm::TRapportKeuze keuze;
    std::vector<std::string> dataSets, layoutSets;
    for (int i = 0; i < sets.Count(); ++i) dataSets.push_back(sets[i]);
    keuze.KiesRapport(euro, layoutSets, dataSets, [](dzm::TRapportKeuze& k) {
      for (int v = 0; v < dzm::kAantalVakken; ++v) {
        const auto vak = static_cast<dzm::TRapportVak>(v);
        if (dzm::VakDef(vak).zichtbaar && k.VakIngeschakeld(vak) && !k.VakGevinkt(vak))
          k.VakClick(vak);
      }
      return true;
    });
    for (const std::string& r : layoutSets) regels.Add(r);
  }
  const std::string dsd = rtl::FindProgramFile(euro ? "dzme.dsd" : "dzm.dsd");
  std::printf("layoutsets: %d, plannen: %d, %s\n", regels.Count(), sets.Count(),
              rtl::ExtractFileName(dsd).c_str());

  // REPORT_BENCH_RONDES: fewer rounds, e.g. for a run under a profiler.
  const char* rondesTekst = std::getenv("REPORT_BENCH_RONDES");
  const int kRondes = rondesTekst ? std::max(1, std::atoi(rondesTekst)) : 5;
  QWidget eigenaar;
  report::TLxRavlonport component(&eigenaar);
  component.DataDef = rtl::FindProgramFile("dzm.dsd");
  component.Euro = euro;
  component.DataSets().Assign(sets);

  int paginas = 0;
  double lezen = 0, laden = 0, voorbeeld = 0, pdf = 0, tekst = 0, bladeren = 0, bladerenMax = 0;
  for (int ronde = 0; ronde < kRondes; ++ronde) {
    report::TFrmRavlon frm(component, &eigenaar);
    report::TRapport& rapport = frm.Rapport();
    auto min = [&](double& v, double nieuw) { v = ronde == 0 ? nieuw : std::min(v, nieuw); };
    auto t0 = Klok::now();
    report::LeesDSDBestand(dsd, rapport.Opslag(), frm.PaletBoom(), &frm.Loading());
    for (int i = 0; i < sets.Count(); ++i)
      report::LeesUitvoerSet(sets[i], rapport.Opslag(), &frm.Loading());
    auto t1 = Klok::now();
    rapport.LayoutEntries().clear();
    for (int i = 0; i < regels.Count(); ++i) rapport.LayoutEntries().push_back(regels[i]);
    for (int i = 0; i < regels.Count(); ++i) rapport.LaadLayoutSet(i);
    auto t2 = Klok::now();
    frm.VernieuwVoorbeeld();
    auto t3 = Klok::now();
    frm.PdfSchrijver().SetFilename((map / "rapport.pdf").string());
    if (!rapport.ExportPDF(frm.PdfSchrijver(), 1, rapport.AantalLayoutPaginas(), 1)) return 1;
    auto t4 = Klok::now();
    rapport.ExporteerTekst((map / "rapport.xls").string());
    auto t5 = Klok::now();
    paginas = frm.PaginaOpslag().AantalPaginas();
    // Paging through the preview: each page painted as the window shows it.
    frm.show();
    double langste = 0;
    const auto p0 = Klok::now();
    for (int p = 1; p <= paginas; ++p) {
      const auto q0 = Klok::now();
      frm.NaarVoorbeeldPagina(p);
      frm.SbxPreview->viewport()->grab();
      langste = std::max(langste, Ms(Klok::now() - q0));
    }
    min(bladeren, Ms(Klok::now() - p0) / std::max(1, paginas));
    min(bladerenMax, langste);
    min(lezen, Ms(t1 - t0));
    min(laden, Ms(t2 - t1));
    min(voorbeeld, Ms(t3 - t2));
    min(pdf, Ms(t4 - t3));
    min(tekst, Ms(t5 - t4));
  }
  std::printf("pagina's: %d\n", paginas);
  std::printf("lezen (dsd + 4 uitvoersets): %8.1f ms\n", lezen);
  std::printf("layoutsets laden:            %8.1f ms\n", laden);
  std::printf("voorbeeld opbouwen:          %8.1f ms (%.2f ms per pagina)\n", voorbeeld,
              paginas ? voorbeeld / paginas : 0.0);
  std::printf("voorbeeldpagina tonen:       %8.1f ms gemiddeld, %.1f ms langst\n", bladeren,
              bladerenMax);
  std::printf("pdf-bestand:                 %8.1f ms\n", pdf);
  std::printf("tekstexport:                 %8.1f ms\n", tekst);

  // The component's automatic run, from reading to a finished PDF.
  component.AutoRun = true;
  component.LayoutSets().Assign(regels);
  bool geschreven = true;
  double cpu = 1e300;
  const double heel = Beste(kRondes, [&] {
    const std::clock_t c0 = std::clock();
    geschreven &= component.Execute(report::rmBekijken);
    cpu = std::min(cpu, 1000.0 * double(std::clock() - c0) / CLOCKS_PER_SEC);
  });
  // Processor time as well: on a busy machine the wall clock waits for the others.
  std::printf("automatische run tot pdf:    %8.1f ms (processortijd %.1f ms)%s\n", heel, cpu,
              geschreven ? "" : " (MISLUKT)");
  if (!std::getenv("REPORT_BENCH_BEWAAR")) fs::remove_all(map);
  return geschreven ? 0 : 1;
}
