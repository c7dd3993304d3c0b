// The shipped question program against the model's job reader: every question that a job can
// carry is a line the reader knows or ignores, so no answer of the program stops a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/framework/zlk_filer.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenvenster.h"
#include "model/job/leesjob.h"
#include "model_test_util.h"

namespace {

// A value of the question's own kind: its first allowed answer or its default for text
// questions (so yes/no questions give "JA" or "NEE"), 0 for numbers.
std::string Waarde(const TVraag& vraag) {
  if (dynamic_cast<const TVraagGetal*>(&vraag) != nullptr) return "0";
  for (int b = 0; b < vraag.LAntwBlok()->Count(); ++b) {
    TAntwBlok* blok = vraag.LAntwBlok()->Blok(b);
    if (blok->LAntw()->Count() > 0 && blok->LAntw()->GetAntw(0) != nullptr)
      return blok->LAntw()->GetAntw(0)->StrAntw();
    if (blok->Standaard() != nullptr && !blok->Standaard()->StrAntw().empty())
      return blok->Standaard()->StrAntw();
  }
  return "x";
}

class VraagprogrammaJob : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    dzm::Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
    RegisterVimanoClasses();
  }
};

TEST_F(VraagprogrammaJob, EveryQuestionIsALineTheReaderKnows) {
  TzlkCompositeReader reader{std::filesystem::path(MARBO_BIN_DIR "/dzm.wgx")};
  auto root = reader.ReadComposite();
  auto* programma = dynamic_cast<TProgramma*>(root.get());
  ASSERT_NE(programma, nullptr);
  programma->Loaded();
  TPaginaList* pages = programma->LPagina();
  int lines = 0;
  // The alternatives page never reaches a job; the closing page ends the program.
  for (int p = 1; p <= pages->Count() - 2; ++p) {
    TPagina* page = pages->Pagina(p);
    for (int q = 1; q <= page->LVraag()->Count(); ++q) {
      TVraag* vraag = page->LVraag()->Vraag(q);
      dzm::Dzm_g::RekenVenster->WisVoortgang();
      dzm::TLeesjob job({});
      job.SelectPagina(page->Naam(), vraag->Naam(), Waarde(*vraag));
      EXPECT_TRUE(dzm::Dzm_g::RekenVenster->LstVoortgang().empty())
          << page->Naam() << " " << vraag->Naam() << ": "
          << (dzm::Dzm_g::RekenVenster->LstVoortgang().empty()
                  ? ""
                  : dzm::Dzm_g::RekenVenster->LstVoortgang().front());
      ++lines;
    }
  }
  EXPECT_GT(lines, 300);
}

}  // namespace
