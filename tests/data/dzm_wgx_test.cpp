// The shipped question program dzm.wgx as the build put it in the program folder, against its
// source, the reviewed model jobs and the sample sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/textfile.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"
#include "tools/wgxcomp/wgx_source.h"

using input::RegisterVimanoClasses;
using input::TAntwAbstract;
using input::TAntwBlok;
using input::TAntwSet;
using input::tbOnderdrukt;
using input::tbVraag;
using input::thVerplicht;
using input::TPagina;
using input::TPaginaList;
using input::TProgramma;
using input::TVraag;
using input::TVraagList;
using zlk::CloneComposite;
using zlk::LoadCompositeFromXml;
using zlk::NewComposite;
using zlk::TZlkCompositeAbstract;
using zlk::TzlkCompositeReader;
using zlk::TzlkCompositeWriter;

namespace {

std::unique_ptr<TProgramma> AsProgramma(std::unique_ptr<TZlkCompositeAbstract> root) {
  auto* p = dynamic_cast<TProgramma*>(root.get());
  if (p != nullptr) root.release();
  return std::unique_ptr<TProgramma>(p);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    f.push_back(line.substr(from, tab - from));
  f.push_back(line.substr(from));
  return f;
}

// The shipped lookup database, open for the whole test program.
input::LookupDatabase& Database() {
  static input::LookupDatabase db(MARBO_BIN_DIR "/vimano.sqlite");
  return db;
}

// dzm.wgx read and finished with Loaded, its lookups on the shipped database.
std::unique_ptr<TProgramma> ReadDzmWgx() {
  RegisterVimanoClasses();
  return wgxcomp::LoadWgx(MARBO_BIN_DIR "/dzm.wgx", &Database());
}

class DzmWgx : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { programma_ = ReadDzmWgx().release(); }
  static void TearDownTestSuite() {
    delete programma_;
    programma_ = nullptr;
  }

  static TProgramma* programma_;
};

TProgramma* DzmWgx::programma_ = nullptr;

TEST_F(DzmWgx, ReadAndLoadedEqualsItsSourceLoadedAsXml) {
  const std::string source = testutil::ReadBytes(MARBO_SOURCE_DIR "/data/dzm_vragen.xml");
  const wgxcomp::Resolved resolved = wgxcomp::Resolve(source, nullptr);
  auto xml = NewComposite<TProgramma>();
  xml->VraagList()->SetDatabase(&Database());
  ASSERT_TRUE(LoadCompositeFromXml(TProgramma::StaticClass(), resolved.xml, 1, xml.get()));
  EXPECT_TRUE(programma_->IsEqual(xml.get()));
  EXPECT_TRUE(xml->IsEqual(programma_));
  EXPECT_EQ(programma_->VraagList()->Count(), resolved.questions);
}

// The reader gives a property setter the part it has just read instead of a copy: a deep copy
// of every part of the program must be the part itself, in either stream form.
TEST(DzmWgxRead, PartsTakenByTheReaderEqualTheirCopies) {
  RegisterVimanoClasses();
  const std::string bytes = testutil::ReadBytes(MARBO_BIN_DIR "/dzm.wgx");
  std::unique_ptr<TZlkCompositeAbstract> read =
      TzlkCompositeReader::FromBytes(bytes)->ReadComposite();
  ASSERT_NE(read, nullptr);
  std::unique_ptr<TZlkCompositeAbstract> copy = CloneComposite(read.get(), true);
  // The pages: a copied program also lists its questions, which before Loaded it does not.
  const TPaginaList* pages = dynamic_cast<TProgramma&>(*read).LPagina();
  EXPECT_TRUE(pages->IsEqual(dynamic_cast<TProgramma&>(*copy).LPagina()));
  for (bool named : {false, true}) {
    TzlkCompositeWriter of_read, of_copy;
    if (named) {
      of_read.WriteCompositeNamed(read.get());
      of_copy.WriteCompositeNamed(copy.get());
    } else {
      of_read.WriteComposite(read.get());
      of_copy.WriteComposite(copy.get());
    }
    EXPECT_EQ(of_read.Bytes(), of_copy.Bytes()) << (named ? "named form" : "property form");
    if (!named) EXPECT_EQ(of_read.Bytes(), bytes);
  }
}

TEST_F(DzmWgx, PagesInTheModelsOrderWithHelp) {
  TPaginaList* pages = programma_->LPagina();
  const auto& model = wgxcomp::ModelPages();
  ASSERT_EQ(pages->Count(), static_cast<int>(model.size()) + 1);
  for (size_t i = 0; i < model.size(); ++i) {
    TPagina* page = pages->Pagina(static_cast<int>(i) + 1);
    EXPECT_EQ(page->Naam(), model[i]);
    EXPECT_FALSE(page->Tekst().empty()) << model[i];
    EXPECT_GT(page->LHelp()->Count(), 0) << model[i];
  }
  EXPECT_EQ(pages->Pagina(1)->LHelp()->Help(1)->TypeHelp(), thVerplicht);
  EXPECT_EQ(pages->Pagina(pages->Count())->LVraag()->Count(), 1);
  // The input window writes the set's name into the first question.
  EXPECT_EQ(programma_->VraagList()->Vraag(1)->Naam(), "1");
  EXPECT_EQ(wgxcomp::ProgrammaVersie(*programma_),
            "DZM vraagprogramma versie 1.00 (december 2026)");
}

// The currency is ALG 6 as the model reads it; a question 4.1 would stop every run.
TEST_F(DzmWgx, AsksWhatTheModelReads) {
  TVraagList* list = programma_->VraagList();
  EXPECT_NE(list->FindVraag("ALG", "6"), nullptr);
  EXPECT_EQ(list->FindVraag("ALG", "4.1"), nullptr);
  EXPECT_EQ(list->FindVraag("ALT", "0.9"), nullptr);
  EXPECT_NE(list->FindVraag("ALGROSE", "8"), nullptr);  // the region code
  // Always the same answers: the model is made and kept, as the whole program.
  const struct {
    const char* page;
    const char* code;
    const char* value;
  } fixed[] = {
      {"ALG", "3", "JA"}, {"ALG", "7.1", "JA"}, {"ALGROSE", "2", "DZM"}, {"ALGROSE", "3", "DZM"}};
  for (const auto& f : fixed) {
    TVraag* q = list->FindVraag(f.page, f.code);
    ASSERT_NE(q, nullptr) << f.page << " " << f.code;
    ASSERT_EQ(q->LAntwBlok()->Count(), 1) << f.page << " " << f.code;
    TAntwBlok* blok = q->LAntwBlok()->Blok(0);
    EXPECT_EQ(blok->TypeBlok(), tbOnderdrukt) << f.page << " " << f.code;
    ASSERT_NE(blok->Standaard(), nullptr) << f.page << " " << f.code;
    EXPECT_EQ(blok->Standaard()->StrAntw(), f.value) << f.page << " " << f.code;
  }
  int groups = 0;
  TPagina* alt = programma_->LPagina()->FindPagina("ALT");
  ASSERT_NE(alt, nullptr);
  for (int i = 1; i <= alt->LVraag()->Count(); ++i) {
    TVraag* q = alt->LVraag()->Vraag(i);
    if (q->Naam().find('.') == std::string::npos && q->Tekst().find('|') != std::string::npos &&
        q->Tekst().find('<') != std::string::npos && q->Tekst().back() == '>')
      ++groups;
  }
  EXPECT_GE(groups, 3);
}

// Every line of the reviewed model jobs names a question of the program; the milk replacer's
// identity lines are 2.99.0.k, as a code of 2.99.99.k would be 9 characters.
TEST_F(DzmWgx, KnowsEveryLineOfTheReviewedJobs) {
  int jobs = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(MARBO_SOURCE_DIR "/tests/model/samples")) {
    if (entry.path().extension() != ".job") continue;
    ++jobs;
    for (const std::string& line : rtl::ReadTextLines(entry.path().string())) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 3) continue;
      std::string code = f[1];
      if (f[0] == "VOEKWAL" && code.rfind("2.99.99.", 0) == 0) code = "2.99.0." + code.substr(8);
      EXPECT_NE(programma_->VraagList()->FindVraag(f[0], code), nullptr)
          << entry.path().filename() << ": " << line;
    }
  }
  EXPECT_GE(jobs, 5);
}

TEST_F(DzmWgx, SampleSetsInTheProgramFolderNameItsQuestions) {
  int sets = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(MARBO_SOURCE_DIR "/data/voorbeelden")) {
    ++sets;
    const auto copy = std::filesystem::path(MARBO_BIN_DIR "/voorbeelden") / entry.path().filename();
    EXPECT_EQ(testutil::ReadBytes(copy), testutil::ReadBytes(entry.path())) << copy;
    for (const std::string& line : rtl::ReadTextLines(entry.path().string())) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 3) continue;
      TVraag* vraag = programma_->VraagList()->FindVraag(f[0], f[1]);
      ASSERT_NE(vraag, nullptr) << entry.path().filename() << ": " << line;
      // A set holds only what is asked: a question that is never asked has no line.
      bool asked = false;
      for (int b = 0; b < vraag->LAntwBlok()->Count(); ++b)
        asked = asked || vraag->LAntwBlok()->Blok(b)->TypeBlok() == tbVraag;
      EXPECT_TRUE(asked) << entry.path().filename() << ": " << line;
    }
  }
  EXPECT_GE(sets, 5);
}

// Whether a value is among the constant allowed answers of one of the question's asked blocks;
// true when an asked block has no constant list to hold it against (a lookup, or none).
bool AllowedSomewhere(TVraag& vraag, const std::string& value) {
  static const std::set<std::string> constants = {"TAntwAlpha", "TAntwFloat", "TAntwInteger"};
  vraag.SetAntwText(value);
  for (int b = 0; b < vraag.LAntwBlok()->Count(); ++b) {
    TAntwBlok* blok = vraag.LAntwBlok()->Blok(b);
    if (blok->TypeBlok() != tbVraag) continue;
    bool constant = blok->LAntw()->Count() > 0;
    for (int i = 0; i < blok->LAntw()->Count() && constant; ++i) {
      TAntwAbstract* a = blok->LAntw()->GetAntwAbstract(i);
      if (auto* set = dynamic_cast<TAntwSet*>(a))
        constant = set->Minimum() != nullptr && set->Maximum() != nullptr &&
                   constants.count(set->Minimum()->ClassName()) &&
                   constants.count(set->Maximum()->ClassName());
      else
        constant = a != nullptr && constants.count(a->ClassName());
    }
    if (!constant || blok->IsAllowed()) return true;
  }
  return false;
}

// The sample sets' values fit the ranges and choices of their questions, so that reading a set
// overwrites nothing.
TEST(DzmWgxSets, ValuesWithinTheAllowedAnswers) {
  auto programma = ReadDzmWgx();
  for (const auto& entry :
       std::filesystem::directory_iterator(MARBO_SOURCE_DIR "/data/voorbeelden")) {
    for (const std::string& line : rtl::ReadTextLines(entry.path().string())) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 3) continue;
      TVraag* vraag = programma->VraagList()->FindVraag(f[0], f[1]);
      ASSERT_NE(vraag, nullptr) << line;
      EXPECT_TRUE(AllowedSomewhere(*vraag, f[2])) << entry.path().filename() << ": " << line;
    }
  }
}

}  // namespace
