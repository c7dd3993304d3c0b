/*
 * Checks a question program from input to use: it is read from XML or a component stream, linked
 * by Loaded, then questioned, answered, copied, written and freed. Before Loaded the tree holds
 * just what the input gave and the program-wide question list is empty; Loaded expands the
 * repeating group, fills that list and resolves the references. Tests therefore choose between a
 * loaded and a raw tree, and most stream comparisons start from the raw one. A small stream built
 * by hand fixes the byte layout apart from the writer, and also serves as the base for damaged
 * input.
 */
#include "input/engine/lx_programma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/framework/zlk_class_listing.h"
#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"

using zlk::CloneComposite;
using zlk::LoadCompositeFromXml;
using zlk::RttiDataDictionary;
using zlk::TzlkCompositeReader;
using zlk::TzlkCompositeWriter;
using zlk::TzlkLoadResult;
using zlk::TzlkRttiXmlLoad;
using zlk::WriteClassFields;

namespace input {
namespace {

// fixtures/programma.xml: a small question program of two pages of questions, the alternatives
// page and the closing page. Every question kind; blocks with tests, defaults and references; a
// repeating group (question 11, loop i from 1 to 3) whose templates refer inside (12{i}) and
// outside (question 1) the group. Object ids are the questions' positions after the group is
// expanded; there are 4 pages, so question n has the program-wide number n + 4.
const std::string kFixtures = std::string(MARBO_SOURCE_DIR) + "/tests/input/engine/fixtures/";

// Binary mode keeps line ends as they are, which matters for the exact comparison with the class
// listing. A file that cannot be opened gives an empty string, so the failure shows up in the
// caller's check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Programma : public ::testing::Test {
 protected:
  // Readers create objects from the class names in their input, so the classes must be registered
  // before a test loads anything.
  void SetUp() override { RegisterVimanoClasses(); }

  // The fixture loaded as the input window loads it: XML, then Loaded on every leaf.
  static std::unique_ptr<TProgramma> LoadFixture() {
    // With 0 as third argument the second is a file path; DamagedXmlEndsInErrors passes 1 to hand
    // over the XML text itself.
    TzlkLoadResult r =
        LoadCompositeFromXml(TProgramma::StaticClass(), kFixtures + "programma.xml", 0, nullptr);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // with a result. After a failure the caller gets a null pointer.
    EXPECT_NE(r.owned, nullptr);
    return std::unique_ptr<TProgramma>(static_cast<TProgramma*>(r.owned.release()));
  }
  // The fixture as the XML holds it, without Loaded.
  static std::unique_ptr<TProgramma> LoadFixtureRaw() {
    // Going through the loader directly leaves out the Loaded step, so the group still has its
    // templates and the question list is empty.
    TzlkRttiXmlLoad loader("TProgramma");
    EXPECT_TRUE(loader.Open(kFixtures + "programma.xml", 0));
    auto root = loader.TakeRoot();
    return std::unique_ptr<TProgramma>(static_cast<TProgramma*>(root.release()));
  }
  static std::unique_ptr<TProgramma> ReadBytes(std::string bytes) {
    auto reader = TzlkCompositeReader::FromBytes(std::move(bytes));
    auto root = reader->ReadComposite();
    // Bytes left over after the root would mean that reader and data disagree on the layout, even
    // if the tree looks right.
    EXPECT_TRUE(reader->Reader().AtEnd());
    auto* programma = dynamic_cast<TProgramma*>(root.get());
    EXPECT_NE(programma, nullptr);
    // The cast pointer takes over ownership from root, so root must let go before the new
    // unique_ptr is made.
    root.release();
    return std::unique_ptr<TProgramma>(programma);
  }
  static std::string Write(const TProgramma* p) {
    TzlkCompositeWriter writer;
    writer.WriteComposite(p);
    return writer.TakeBytes();
  }
};

TEST_F(Programma, LoadsIdsNumbersAndIndexes) {
  auto p = LoadFixture();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Naam(), "TEST");
  ASSERT_EQ(p->LHelp()->Count(), 1);
  EXPECT_EQ(p->LHelp()->Help(1)->TypeHelp(), thVerplicht);
  TPaginaList* pages = p->LPagina();
  ASSERT_EQ(pages->Count(), 4);
  TVraagList* all = p->VraagList();
  ASSERT_EQ(all->Count(), 20);
  EXPECT_EQ(all->PaginaCount(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(pages->Pagina(i)->GetOID(), i);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(all->Vraag(i)->GetOID(), i);
    EXPECT_EQ(all->Vraag(i)->VraagList(), all);
    EXPECT_EQ(all->VraagByNr(i + 4), all->Vraag(i));
  }
  // Numbering starts after the 4 pages, so page 1 begins at 5. It has 9 questions, so page 2
  // begins at 5 + 9 = 14; that page also has 9, which gives 23, and the alternatives page has one,
  // which gives 24.
  const int first[] = {5, 14, 23, 24};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(pages->Pagina(i)->EersteVraag(), first[i - 1]);
  EXPECT_EQ(pages->Pagina(1)->Tekst(), "Bedrijf");
  EXPECT_EQ(pages->FindPagina("bedrijf"), pages->Pagina(1));
  // Lookup by name ignores the space after the 3, and the lower case "alt" below shows that case
  // in the page name does not count either.
  EXPECT_EQ(all->FindVraag("BEDRIJF", "3 "), all->Vraag(3));
  EXPECT_EQ(all->FindVraag("DIEREN", "16"), all->Vraag(16));
  EXPECT_EQ(all->FindVraag("alt", "1"), all->Vraag(19));
  // A question named 1 exists on BEDRIJF but not on DIEREN: the search stays within the named
  // page.
  EXPECT_EQ(all->FindVraag("DIEREN", "1"), nullptr);
  // VraagNummer returns the program-wide number, not the position: question 3 gives 3 + 4 = 7.
  EXPECT_EQ(all->VraagNummer("BEDRIJF", "3"), 7);
  EXPECT_EQ(all->VraagNummer("DIEREN", "15"), 19);
  EXPECT_EQ(all->Vraag(3)->GetPagina(), pages->Pagina(1));
  EXPECT_EQ(all->Vraag(15)->GetPagina(), pages->Pagina(2));
}

TEST_F(Programma, ExpandsTheRepeatingGroup) {
  auto p = LoadFixture();
  TVraagList* all = p->VraagList();
  auto* group = dynamic_cast<TVraagCollectie*>(all->Vraag(11));
  ASSERT_NE(group, nullptr);
  // Expansion empties the group's own list, while GetVraagCount still gives the 2 templates. Three
  // passes over 2 templates make the 6 questions 12 to 17.
  EXPECT_EQ(group->LVraag()->Count(), 0);
  EXPECT_EQ(group->GetVraagCount(), 2);
  const char* names[] = {"12", "13", "14", "15", "16", "17"};
  const char* texts[] = {"Groep 1",           "Aantal in groep 1", "Groep 2",
                         "Aantal in groep 2", "Groep 3",           "Aantal in groep 3"};
  for (int i = 0; i < 6; ++i) {
    TVraag* q = all->Vraag(12 + i);
    EXPECT_EQ(q->Naam(), names[i]);
    EXPECT_EQ(q->Tekst(), texts[i]);
    TAntw* standaard = q->LAntwBlok()->Blok(0)->Standaard();
    ASSERT_NE(standaard, nullptr);
    // Even i is the first template of a pass, odd i the second. For odd i, question 11 + i is the
    // one just before it in the same pass: i = 3 is question 15, which must refer to 14 and not to
    // 12.
    if (i % 2 == 0) {
      // A reference outside the group keeps its question.
      EXPECT_EQ(standaard->VerwVraag(), all->Vraag(1));
    } else {
      // One inside moves with the copy.
      EXPECT_EQ(standaard->VerwVraag(), all->Vraag(11 + i));
      // The block's test reference must move too, to the test owned by the copy of the same pass;
      // otherwise all passes would depend on the first one's answer.
      TTestVerw* verw = q->LAntwBlok()->Blok(0)->LTestVerw()->TestVerw(0);
      ASSERT_NE(verw->Test(), nullptr);
      EXPECT_EQ(verw->Test(), all->Vraag(11 + i)->LTest()->Test(1));
    }
  }
}

TEST_F(Programma, LinksReferencesBlocksAndTests) {
  auto p = LoadFixture();
  TVraagList* all = p->VraagList();
  TVraag* q3 = all->Vraag(3);
  TAntwBlok* blok = q3->LAntwBlok()->Blok(0);
  EXPECT_EQ(blok->Vraag(), q3);
  EXPECT_EQ(blok->GetVraagOID(), 3);
  EXPECT_EQ(blok->LTestVerw()->TestVerw(0)->Test(), all->Vraag(1)->LTest()->Test(1));
  EXPECT_EQ(all->Vraag(18)->LAntwBlok()->Blok(0)->Standaard()->VerwVraag(), q3);
  auto* verwijs = dynamic_cast<TAntwVerwijs*>(all->Vraag(10)->LAntwBlok()->Blok(0)->Standaard());
  ASSERT_NE(verwijs, nullptr);
  // The text of a reference answer is page, question and value, separated by TABs.
  EXPECT_EQ(verwijs->StrAntw(), "BEDRIJF\t1\trose");

  // The test on question 1 holds once its answer matches.
  all->Vraag(1)->SetAntwText("ROSE");
  // AllTrue looks at the current answer on each call: the same block turns false below once
  // question 1 is answered differently.
  EXPECT_TRUE(blok->LTestVerw()->AllTrue());
  all->Vraag(1)->SetAntwText("blank");
  EXPECT_FALSE(blok->LTestVerw()->AllTrue());
  // References read their question's current answer.
  all->Vraag(3)->SetAntwText("4.25");
  EXPECT_EQ(all->Vraag(18)->LAntwBlok()->Blok(0)->Standaard()->StrAntw(), "4.25");
  // Answering question 12 itself changes neither question 1 nor the default of 12, which keeps
  // reading question 1.
  all->Vraag(12)->SetAntwText("x");
  EXPECT_EQ(all->Vraag(1)->GetAntwText(), "blank");
  EXPECT_EQ(all->Vraag(12)->LAntwBlok()->Blok(0)->Standaard()->StrAntw(), "blank");
}

TEST_F(Programma, AnswersByNumberAndReset) {
  auto p = LoadFixture();
  TVraagList* all = p->VraagList();
  // The number is program-wide, hence the + 4. The result is 1 when the answer is kept and 0 when
  // it is not, including for numbers outside 5 to 24 such as 0 and 99.
  EXPECT_EQ(all->SetInvoerAntwNr(1 + 4, "blank"), 1);
  EXPECT_EQ(all->Vraag(1)->Toestand(), vtBeantwoord);
  EXPECT_TRUE(all->Vraag(1)->Beantwoord());
  EXPECT_EQ(all->SetInvoerAntwNr(9 + 4, "x"), 0);  // a plain question keeps nothing
  EXPECT_EQ(all->Vraag(9)->GetAntwText(), "");
  EXPECT_EQ(all->SetInvoerAntwNr(0, "x"), 0);
  EXPECT_EQ(all->SetInvoerAntwNr(99, "x"), 0);
  all->SetAntw("BEDRIJF", "2", "650");
  EXPECT_EQ(all->GetDisplayAntw("BEDRIJF", "2"), "650");
  EXPECT_EQ(all->GetDisplayAntw("BEDRIJF", "99"), "");
  all->Vraag(20)->SetToestand(vtBeantwoord);
  // The current question is moved away from 1 so that the reset back to 1 can be seen.
  all->SetHuidig(7);
  all->ResetAntwoorden();
  EXPECT_EQ(all->Vraag(1)->Toestand(), vtNieuw);
  // A number question has no empty state here: after the reset its text is "0", not "".
  EXPECT_EQ(all->Vraag(2)->GetAntwText(), "0");
  EXPECT_EQ(all->Vraag(20)->Toestand(), vtBeantwoord);  // the end marker is left alone
  EXPECT_EQ(all->Huidig(), 1);
  EXPECT_EQ(all->Geevalueerd(), 0);
}

TEST_F(Programma, ExpandTekst) {
  auto p = LoadFixture();
  TVraagList* all = p->VraagList();
  // The answer is set with blanks around it to show that ExpandTekst trims it before inserting it.
  static_cast<TAntwAlpha*>(all->Vraag(1)->Antw())->SetStrAntw("  12  ");
  EXPECT_EQ(all->ExpandTekst(2 + 4), "Aantal plaatsen 12 kalveren");
  all->Vraag(3)->SetAntwText("2.5");
  EXPECT_EQ(all->ExpandTekst(18 + 4), "Gewicht 2.5 en 0");
  // A reference ends at the next @ as well as at a space, so "@1@3 !" becomes "12" and "2.5" with
  // nothing between them.
  all->Vraag(9)->SetTekst("@1@3 !");  // one reference right after another
  EXPECT_EQ(all->ExpandTekst(9 + 4), "122.5 !");
  all->Vraag(9)->SetTekst("@3! en @x");  // no numbers: left as they stand
  EXPECT_EQ(all->ExpandTekst(9 + 4), "@3! en @x");
  all->Vraag(9)->SetTekst("Mail info@bedrijf of @");
  EXPECT_EQ(all->ExpandTekst(9 + 4), "Mail info@bedrijf of @");
  all->Vraag(1)->SetAntwText("@3");  // an inserted answer is not expanded again
  all->Vraag(9)->SetTekst("x @1 y");
  EXPECT_EQ(all->ExpandTekst(9 + 4), "x @3 y");
}

TEST_F(Programma, UnknownCodesAskOrGiveZero) {
  auto p = LoadFixture();
  TVraagList* all = p->VraagList();
  auto script = std::make_unique<rtl::TScriptedMessageService>();
  rtl::TScriptedMessageService* seen = script.get();
  rtl::TScopedMessages scope(std::move(script));
  // The queued replies are used in order, one for each question put to the user: yes for the
  // unknown page, no for the unknown question.
  seen->QueueAnswers({rtl::mrYes, rtl::mrNo});
  EXPECT_EQ(all->VraagNummer("ONBEKEND", "1"), -6);
  EXPECT_EQ(all->VraagNummer("BEDRIJF", "77"), -7);
  ASSERT_EQ(seen->Records().size(), 2u);
  EXPECT_EQ(seen->Records()[1].request.text,
            "Onbekend vraagnummer 77 !\r\r Doorgaan met inlezen ?");
  HeadlessInputWindow batch;
  batch.SetBatchBezig(true);
  // The input window is global and batch is a local object, so the previous window must be put
  // back before batch goes out of scope. In batch mode the same lookups give 0 and add no message,
  // which is why the record count stays at 2.
  InputWindow* previous = SetInvoerScherm(&batch);
  EXPECT_EQ(all->VraagNummer("ONBEKEND", "1"), 0);
  EXPECT_EQ(all->VraagNummer("BEDRIJF", "77"), 0);
  SetInvoerScherm(previous);
  EXPECT_EQ(seen->Records().size(), 2u);
}

TEST_F(Programma, StreamRoundTripOfTheUnloadedTree) {
  auto loaded = LoadFixture();
  auto raw = LoadFixtureRaw();
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->VraagList()->Count(), 0);  // not yet linked
  // The raw tree is written, so the expansion and linking must be done again from what the stream
  // holds. Equality with the XML-loaded program is tested both ways, because IsEqual is called on
  // one side only.
  auto read = ReadBytes(Write(raw.get()));
  read->Loaded();
  EXPECT_TRUE(read->IsEqual(loaded.get()));
  EXPECT_TRUE(loaded->IsEqual(read.get()));
  // The default must point into the tree that was read. Question 13 refers to 12, its neighbour in
  // the first pass of the group.
  EXPECT_EQ(read->VraagList()->Vraag(13)->LAntwBlok()->Blok(0)->Standaard()->VerwVraag(),
            read->VraagList()->Vraag(12));

  // A loaded program written and read again needs no expansion: it is the same program.
  auto again = ReadBytes(Write(loaded.get()));
  again->Loaded();
  EXPECT_TRUE(again->IsEqual(loaded.get()));
  EXPECT_EQ(again->VraagList()->Count(), 20);

  // A difference shows.
  read->VraagList()->Vraag(14)->SetTekst("anders");
  EXPECT_FALSE(read->IsEqual(loaded.get()));
}

TEST_F(Programma, ReferenceAnswerWithAnInnerNumberStreams) {
  auto q = TVraag::Make<TVraagInteger>(nullptr, nullptr);
  // The text names page P1 and question 2 but has no value yet. The adopted number answer supplies
  // it, so the whole reads P1, 2 and 42 with TABs between.
  auto verwijs = TAntwVerwijs::Make(nullptr, "P1\t2\t");
  verwijs->AdoptAntwVerwijs(q->CreateAntw(verwijs.get(), "42", 2));
  TzlkCompositeWriter writer;
  writer.WriteComposite(verwijs.get());
  // The reader is a temporary that is gone after this statement; the object it returned has its
  // own owner and lives on.
  auto read = TzlkCompositeReader::FromBytes(writer.TakeBytes())->ReadComposite();
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsEqual(verwijs.get()));
  EXPECT_EQ(static_cast<TAntwVerwijs*>(read.get())->AntwVerwijs()->ClassName(), "TAntwInteger");
  EXPECT_EQ(static_cast<TAntwVerwijs*>(read.get())->StrAntw(), "P1\t2\t42");
}

TEST_F(Programma, CopyIsEqualAndIndependent) {
  auto loaded = LoadFixture();
  auto copy = CloneComposite(loaded.get(), true);
  auto* p = static_cast<TProgramma*>(copy.get());
  EXPECT_TRUE(p->IsEqual(loaded.get()));
  EXPECT_EQ(p->VraagList()->Count(), 20);
  // The copy must have its own questions, and the page found through a copied question must be the
  // copy's page, not the original's.
  EXPECT_NE(p->VraagList()->Vraag(3), loaded->VraagList()->Vraag(3));
  EXPECT_EQ(p->VraagList()->Vraag(3)->GetPagina(), p->LPagina()->Pagina(1));
}

TEST_F(Programma, FreesCleanlyInEitherOrder) {
  {
    auto p = LoadFixture();  // pages in file order, through the destructor
  }
  auto p = LoadFixture();
  // Questions are reachable from both their page and the program's list, so removing either side
  // first must not free one twice or leave a dangling pointer. Here the pages go first and the
  // list still counts 20.
  TPaginaList* pages = p->LPagina();
  while (pages->Count() > 0) pages->Delete(pages->Count() - 1, false);  // the last page first
  EXPECT_EQ(p->VraagList()->Count(), 20);  // the question list still holds them, and frees them
  p.reset();
  auto q = LoadFixture();
  // Now the other way round: after the program's list is cleared, page 1 still has its 9
  // questions, and q frees the rest when it goes out of scope.
  q->VraagList()->Clear();  // the question list first keeps every question
  EXPECT_EQ(q->LPagina()->Pagina(1)->LVraag()->Count(), 9);
}

// A one-page program put together from the stream layout by hand.
std::string Str(const std::string& text) { return static_cast<char>(text.size()) + text; }
// A field value has a type byte in front of the length, so "ja" becomes 6, 2, j, a. Class names
// use Str without that byte.
std::string VStr(const std::string& text) { return "\x06" + Str(text); }
// A type byte and one value byte, so v must fit in a signed byte.
std::string Int8(int v) { return std::string("\x02") + static_cast<char>(v); }
// Built by count, because a string made from the literal "\0" would stop at the zero and be empty.
const std::string kEnd(1, '\0');
// A list that has items puts them between these two end bytes, as the block list in
// HandMadeProgram does.
std::string EmptyList(const std::string& cls) { return Str(cls) + Str("") + kEnd + kEnd; }

// Built from the inside out: block, question, page, program. Fields have no names in these bytes,
// so only their order tells them apart; in each class here it is alphabetical, LAntwBlok, LHelp,
// LTest, Naam, OID, Tekst for a question. A value out of place would be read into the wrong field.
std::string HandMadeProgram() {
  const std::string blok = Str("TAntwBlok") + /* LAntw */ EmptyList("TAntwList") +
                           /* LTestVerw */ EmptyList("TTestVerwList") +
                           /* Standaard */ Str("TAntwAlpha") + VStr("ja") + kEnd + kEnd +
                           /* TypeBlok */ Int8(1) + kEnd + kEnd;
  const std::string vraag = Str("TVraagAlpha") +
                            /* LAntwBlok */ Str("TAntwBlokList") + Str("") + kEnd + blok + kEnd +
                            /* LHelp */ EmptyList("THelpList") +
                            /* LTest */ EmptyList("TTestList") +
                            /* Naam */ VStr("1") + /* OID */ Int8(1) +
                            /* Tekst */ VStr("Vraag") + kEnd + kEnd;
  // The closing question, named *EOV, is a plain TVraag and counts as the second question of the
  // page.
  const std::string eind = Str("TVraag") + EmptyList("TAntwBlokList") + EmptyList("THelpList") +
                           EmptyList("TTestList") + VStr("*EOV") + Int8(2) + VStr("") + kEnd + kEnd;
  const std::string pagina = Str("TPagina") + /* LHelp */ EmptyList("THelpList") +
                             /* LVraag */ Str("TVraagList") + Str("") + kEnd + vraag + eind + kEnd +
                             /* Naam */ VStr("P1") + /* OID */ Int8(1) +
                             /* Tekst */ VStr("Pagina") + kEnd + kEnd;
  return Str("TProgramma") + /* LHelp */ EmptyList("THelpList") +
         /* LPagina */ Str("TPaginaList") + Str("") + kEnd + pagina + kEnd +
         /* Naam */ VStr("HAND") + kEnd + kEnd;
}

TEST_F(Programma, ReadsAHandMadeStream) {
  auto p = ReadBytes(HandMadeProgram());
  // Without this call the program-wide list would still be empty and FindVraag would have nothing
  // to search.
  p->Loaded();
  EXPECT_EQ(p->Naam(), "HAND");
  ASSERT_EQ(p->VraagList()->Count(), 2);
  TVraag* q = p->VraagList()->FindVraag("P1", "1");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->ClassName(), "TVraagAlpha");
  EXPECT_EQ(q->LAntwBlok()->Blok(0)->TypeBlok(), tbVraag);
  EXPECT_EQ(q->LAntwBlok()->Blok(0)->Standaard()->StrAntw(), "ja");
  EXPECT_EQ(p->LPagina()->Pagina(1)->Tekst(), "Pagina");
  // One page takes number 1, so the first question gets 1 + 1 = 2.
  EXPECT_EQ(p->LPagina()->Pagina(1)->EersteVraag(), 2);
  // Our writer puts the same program down byte for byte.
  EXPECT_EQ(Write(ReadBytes(HandMadeProgram()).get()), HandMadeProgram());
}

TEST_F(Programma, DamagedStreamsEndInErrors) {
  const std::string good = HandMadeProgram();
  // Cuts the stream at every length from 0 up to one byte short of whole. Each cut must end in
  // EReadError, never in a partly read program.
  for (size_t n = 0; n < good.size(); ++n) {
    auto reader = TzlkCompositeReader::FromBytes(good.substr(0, n));
    EXPECT_THROW(reader->ReadComposite(), rtl::EReadError) << n;
  }
  std::string unknown = good;
  // The new name also has 11 letters, so the length byte stays right and the unknown class is the
  // only thing wrong.
  unknown.replace(unknown.find("TVraagAlpha"), 11, "TVraagOmega");
  EXPECT_THROW(TzlkCompositeReader::FromBytes(unknown)->ReadComposite(), rtl::EReadError);
  // A page without questions cannot be numbered.
  std::string empty_page = Str("TProgramma") + EmptyList("THelpList") + Str("TPaginaList") +
                           Str("") + kEnd + Str("TPagina") + EmptyList("THelpList") +
                           EmptyList("TVraagList") + VStr("LEEG") + Int8(1) + VStr("") + kEnd +
                           kEnd + kEnd + VStr("") + kEnd + kEnd;
  // Reading succeeds, since the layout is correct; it is Loaded that rejects the page. The text of
  // the error is checked as well, hence try and catch instead of EXPECT_THROW.
  auto p = ReadBytes(empty_page);
  try {
    p->Loaded();
    FAIL() << "no error";
  } catch (const rtl::EReadError& e) {
    EXPECT_EQ(std::string(e.what()), "Pagina LEEG heeft geen vragen");
  }
}

TEST_F(Programma, DamagedXmlEndsInErrors) {
  const std::string xml = ReadFile(kFixtures + "programma.xml");
  // Half of the document leaves elements open, so it is not well-formed.
  EXPECT_THROW(
      LoadCompositeFromXml(TProgramma::StaticClass(), xml.substr(0, xml.size() / 2), 1, nullptr),
      rtl::EReadError);
  // This XML is well-formed, but its page has no questions. Loading includes the Loaded step, so
  // the error comes out of the load call itself.
  EXPECT_THROW(LoadCompositeFromXml(TProgramma::StaticClass(),
                                    "<TProgramma><LPagina><TPagina Naam=\"X\"/></LPagina>"
                                    "</TProgramma>",
                                    1, nullptr),
               rtl::EReadError);
}

TEST_F(Programma, RegistrationAndClassFieldsListing) {
  // SetUp has already registered the classes, so this is a repeated call.
  RegisterVimanoClasses();  // once, however often it is called
  for (const zlk::ClassInfo* cls : VimanoClasses()) {
    // Each class must be creatable from its name alone, as a reader does it, and must give that
    // same name back.
    auto made = RttiDataDictionary().CreateObject(cls->Name());
    ASSERT_NE(made, nullptr) << cls->Name();
    EXPECT_EQ(made->ClassName(), cls->Name());
  }
  std::vector<std::string> names;
  for (const zlk::ClassInfo* cls : VimanoClasses()) names.push_back(cls->Name());
  std::ostringstream listing;
  WriteClassFields(listing, names);
  // The listing must match the fixture byte for byte, in the order of VimanoClasses. A changed
  // field or class order therefore needs a new class_fields.txt.
  EXPECT_EQ(listing.str(), ReadFile(kFixtures + "class_fields.txt"));
}

TEST(ProgrammaVorm, TheExtensionChoosesTheLoaderWithoutRegardToCase) {
  using V = TProgramma::TVorm;
  const struct {
    const char* bestand;
    V vorm;
  } gevallen[] = {
      {"/p/dzm.xml", V::kXml},
      {"/p/dzm.XmL", V::kXml},
      {"/p/dzm.dmp", V::kDmp},
      {"/p/dzm.DMP", V::kDmp},
      {"/p/dzm.wgx", V::kWgx},
      {"/p/dzm.WGX", V::kWgx},
      {"/p/dzm.frm", V::kRecordBestanden},
      {"/p/dzm", V::kRecordBestanden},
      {"/p/dzm.xml.bak", V::kRecordBestanden},
      {"/p.xml/dzm", V::kRecordBestanden},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.bestand);
    EXPECT_EQ(TProgramma::VormVan(g.bestand), g.vorm);
    // Only a program from XML leaves its alternatives page without buttons.
    EXPECT_EQ(TProgramma::MaaktAlternatieven(g.bestand), g.vorm != V::kXml);
  }
}

TEST_F(Programma, LoadsEachFormAndNamesWhatIsWrong) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir / "prog.XmL", ReadFile(kFixtures + "programma.xml"));
  std::unique_ptr<TProgramma> xml = TProgramma::Laad(dir.Dir() + "prog.XmL", "");
  ASSERT_NE(xml, nullptr);
  const int vragen = xml->VraagList()->Count();
  EXPECT_EQ(vragen, LoadFixture()->VraagList()->Count());

  // The stream forms are read from the name in lower case, whatever case they are asked by.
  TzlkCompositeWriter wgx;
  // The raw tree is written, so the counts below agree only if Laad runs Loaded after reading. The
  // temporary program lives until the end of the statement, long enough for the writer.
  wgx.WriteComposite(LoadFixtureRaw().get());
  wgx.SaveToFile(dir / "prog.wgx");
  TzlkCompositeWriter dmp;
  // The .dmp form comes from WriteCompositeNamed, the .wgx form from WriteComposite; each
  // extension needs its own writer call.
  dmp.WriteCompositeNamed(LoadFixtureRaw().get());
  dmp.SaveToFile(dir / "prog.dmp");
  for (const char* naam : {"prog.WGX", "prog.Dmp"}) {
    SCOPED_TRACE(naam);
    std::unique_ptr<TProgramma> p = TProgramma::Laad(dir.Dir() + naam, "");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->VraagList()->Count(), vragen);  // Loaded expanded the repeating group
  }

  // What is wrong, in Dutch: a missing file, a damaged stream, a stream of something else.
  const auto fout = [&](const std::string& bestand, const std::string& netwerk = "") {
    try {
      TProgramma::Laad(dir.Dir() + bestand, netwerk.empty() ? "" : dir.Dir() + netwerk);
    } catch (const rtl::Exception& e) {
      return std::string(e.what());
    }
    return std::string("geladen");
  };
  EXPECT_EQ(fout("weg.xml"), "Bestand " + dir.Dir() + "weg.xml niet gevonden");
  testutil::WriteBytes(dir / "kapot.wgx", "geen vragenprogramma");
  // Only the start of the text is compared; what follows may describe the damage in more detail.
  EXPECT_EQ(fout("kapot.wgx").rfind("Vragenprogramma " + dir.Dir() + "kapot.wgx is beschadigd", 0),
            0u)
      << fout("kapot.wgx");
  TzlkCompositeWriter ander;
  // A question list is a sound stream with the wrong root class, so it must be told apart from a
  // damaged file.
  ander.WriteComposite(LoadFixtureRaw()->VraagList());
  ander.SaveToFile(dir / "lijst.wgx");
  EXPECT_EQ(fout("lijst.wgx"), "Bestand " + dir.Dir() + "lijst.wgx bevat geen vragenprogramma");
  // Any other extension reads the pair of record files.
  EXPECT_THROW(TProgramma::Laad(dir.Dir() + "prog.frm", dir.Dir() + "prog.net"), rtl::EFileError);
}

}  // namespace
}  // namespace input
