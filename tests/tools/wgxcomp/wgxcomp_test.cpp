// The question program compiler: a small program with every page the model knows compiles,
// reads back equal to its source, and each fault of a broken copy is refused with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/framework/zlk_data_dictionary.h"
#include "base/framework/zlk_filer.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"
#include "tools/wgxcomp/wgx_source.h"

using input::RegisterVimanoClasses;
using input::TAntwBlok;
using input::TProgramma;
using zlk::TzlkCompositeReader;

namespace {

// The database that the lookups of the test program run against. The cases below count on its
// table voeders having the fields ds, naam and omschrijving, and on valuta having koers and code.
const char kDatabase[] = MARBO_BIN_DIR "/vimano.sqlite";

// One question with a default on each of the model's other pages.
std::string OtherPages() {
  std::string s;
  // The order counts: the compiler expects a given page at each place, as the case with VOEALX
  // shows. These 14 stand between ALG and ALT, and with the closing page the program has 17.
  for (const char* page :
       {"ALGROSE", "MESTALG", "VOEALG", "VOEMID", "VOEKWAL", "RANTSOEN", "RDIEECN", "RSLACHT",
        "RHUITEC", "RHUIECN", "RARBTEC", "RARBECN", "RMST", "ROVE"})
    s += std::string("    <TPagina Naam=\"") + page +
         "\" Tekst=\"Pagina\">\n"
         "      <LVraag>\n"
         "        <TVraagAlpha Naam=\"1\" Tekst=\"Vraag\">\n"
         "          <LAntwBlok>\n"
         "            <TAntwBlok TypeBlok=\"tbVraag\">\n"
         "              <Standaard ClassType=\"TAntwAlpha\" StrAntw=\"x\"/>\n"
         "            </TAntwBlok>\n"
         "          </LAntwBlok>\n"
         "        </TVraagAlpha>\n"
         "      </LVraag>\n"
         "    </TPagina>\n";
  return s;
}

// ALG 1 is position 1, so its program-wide number is 1 + 17 pages = 18.
std::string Source() {
  // Three forms of reference appear here. [[#ALG 1]] stands for the question's position, 1; [[ALG
  // 1]] for its program-wide number, 18; [[%ALG 1 gerst]] for the OID of that test, 2. The refusal
  // cases search this text literally, indentation included, so a change of layout can stop a case
  // from finding its place.
  return std::string(
             "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
             "<!-- a comment is no program: [[NERGENS 1]] -->\n"
             "<TProgramma Naam=\"T\">\n"
             "  <LHelp>\n"
             "    <THelp TypeHelp=\"thOpvraagbaar\" Tekst=\"Proefprogramma\"/>\n"
             "    <THelp TypeHelp=\"thOpvraagbaar\" Tekst=\"Versie 1.00\"/>\n"
             "  </LHelp>\n"
             "  <LPagina>\n"
             "    <TPagina Naam=\"ALG\" Tekst=\"Algemeen\">\n"
             "      <LVraag>\n"
             "        <TVraagAlpha Naam=\"1\" Tekst=\"Voer\">\n"
             "          <LAntwBlok>\n"
             "            <TAntwBlok TypeBlok=\"tbVraag\">\n"
             "              <LAntw>\n"
             "                <TAntwAlpha StrAntw=\"GERST\"/>\n"
             "                <TAntwAlpha StrAntw=\"CCM\"/>\n"
             "              </LAntw>\n"
             "              <Standaard ClassType=\"TAntwAlpha\" StrAntw=\"GERST\"/>\n"
             "            </TAntwBlok>\n"
             "          </LAntwBlok>\n"
             "          <LTest>\n"
             "            <TTest Label=\"ccm\">\n"
             "              <LAntw>\n"
             "                <TAntwAlpha StrAntw=\"CCM\"/>\n"
             "              </LAntw>\n"
             "            </TTest>\n"
             "            <TTest Label=\"gerst\">\n"
             "              <LAntw>\n"
             "                <TAntwAlpha StrAntw=\"GERST\"/>\n"
             "              </LAntw>\n"
             "            </TTest>\n"
             "          </LTest>\n"
             "        </TVraagAlpha>\n"
             "        <TVraagFloat Naam=\"2\" Tekst=\"Prijs van @[[#ALG 1]]\">\n"
             "          <LAntwBlok>\n"
             "            <TAntwBlokGetal TypeBlok=\"tbVraag\">\n"
             "              <LAntw>\n"
             "                <TAntwSet>\n"
             "                  <Minimum ClassType=\"TAntwFloat\" StrAntw=\"0\"/>\n"
             "                  <Maximum ClassType=\"TAntwFloat\" StrAntw=\"100\"/>\n"
             "                </TAntwSet>\n"
             "              </LAntw>\n"
             "              <Standaard ClassType=\"TAntwFloat\" StrAntw=\"18\"/>\n"
             "              <LTestVerw>\n"
             "                <TTestVerw OIDVraag=\"[[#ALG 1]]\" OIDTest=\"[[%ALG 1 gerst]]\"/>\n"
             "              </LTestVerw>\n"
             "            </TAntwBlokGetal>\n"
             "            <TAntwBlokGetal TypeBlok=\"tbOnderdrukt\">\n"
             "              <Standaard ClassType=\"TAntwFloat\" StrAntw=\"0\"/>\n"
             "            </TAntwBlokGetal>\n"
             "          </LAntwBlok>\n"
             "        </TVraagFloat>\n"
             "        <TVraagAlpha Naam=\"3\" Tekst=\"Bewaren\">\n"
             "          <LAntwBlok>\n"
             "            <TAntwBlok TypeBlok=\"tbOnderdrukt\">\n"
             "              <Standaard ClassType=\"TAntwAlpha\" StrAntw=\"JA\"/>\n"
             "            </TAntwBlok>\n"
             "          </LAntwBlok>\n"
             "        </TVraagAlpha>\n"
             "        <TVraagFloat Naam=\"4\" Tekst=\"DS\">\n"
             "          <LAntwBlok>\n"
             "            <TAntwBlokGetal TypeBlok=\"tbInfo\">\n"
             "              <Standaard ClassType=\"TAntwFloatTable\">\n"
             "                <RsOpdracht ClassType=\"TDbTableGetal\" "
             "Opdracht=\"(voeders(ds(ds(ds(naam(=(=A[[ALG 1]](0\"/>\n"
             "              </Standaard>\n"
             "            </TAntwBlokGetal>\n"
             "          </LAntwBlok>\n"
             "        </TVraagFloat>\n"
             "        <TVraagFloat Naam=\"5\" Tekst=\"Koers\">\n"
             "          <LAntwBlok>\n"
             "            <TAntwBlokGetal TypeBlok=\"tbInfo\">\n"
             "              <Standaard ClassType=\"TAntwFloatQuery\">\n"
             "                <RsOpdracht ClassType=\"TDbQueryGetal\" Opdracht=\"SELECT 0, 1, "
             "koers FROM valuta WHERE code = (=A[[ALG 1]] (2\"/>\n"
             "              </Standaard>\n"
             "            </TAntwBlokGetal>\n"
             "          </LAntwBlok>\n"
             "        </TVraagFloat>\n"
             "      </LVraag>\n"
             "    </TPagina>\n") +
         OtherPages() +
         "    <TPagina Naam=\"ALT\" Tekst=\"Alternatieven\">\n"
         "      <LVraag>\n"
         "        <TVraagAlpha Naam=\"1\" Tekst=\"P|Prijs hoger&lt;p&gt;\">\n"
         "          <LAntwBlok>\n"
         "            <TAntwBlok TypeBlok=\"tbVraag\">\n"
         "              <Standaard ClassType=\"TAntwAlpha\" StrAntw=\"NEE\"/>\n"
         "            </TAntwBlok>\n"
         "          </LAntwBlok>\n"
         "        </TVraagAlpha>\n"
         "        <TVraagFloat Naam=\"1.1\" Tekst=\"Prijs|ALG 2\">\n"
         "          <LAntwBlok>\n"
         "            <TAntwBlokGetal TypeBlok=\"tbVraag\">\n"
         "              <Standaard ClassType=\"TAntwFloat\" StrAntw=\"20\"/>\n"
         "            </TAntwBlokGetal>\n"
         "          </LAntwBlok>\n"
         "        </TVraagFloat>\n"
         "        <TVraagFloat Naam=\"1.1.1\" Tekst=\"Prijs =&gt; ALG 2\">\n"
         "          <LAntwBlok>\n"
         "            <TAntwBlokGetal TypeBlok=\"tbInfo\">\n"
         "              <Standaard ClassType=\"TAntwFloat\" StrAntw=\"20\"/>\n"
         "            </TAntwBlokGetal>\n"
         "          </LAntwBlok>\n"
         "        </TVraagFloat>\n"
         "      </LVraag>\n"
         "    </TPagina>\n"
         "    <TPagina Naam=\"*EOP\" Tekst=\"Einde\">\n"
         "      <LVraag>\n"
         "        <TVraag Naam=\"*EOV\" Tekst=\"Einde\"/>\n"
         "      </LVraag>\n"
         "    </TPagina>\n"
         "  </LPagina>\n"
         "</TProgramma>\n";
}

int LineOf(const std::string& text, size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// Gives each test its own directory and its own open database. Resolve is called on text in memory
// with db_, while Compile goes through files and hands the compiler the path of the same database.
class WgxComp : public ::testing::Test {
 protected:
  // Runs before each test, so the classes are registered before a source is resolved or a compiled
  // program is read. In a run of the whole fixture the registration is repeated in one process.
  void SetUp() override { RegisterVimanoClasses(); }

  // Round trip through files: writes the source, compiles it and reads the result back as an
  // object tree. A SourceError from the compiler passes straight to the caller, and the result is
  // null when the root read is no TProgramma.
  std::unique_ptr<TProgramma> Compile(const std::string& source) {
    testutil::WriteBytes(dir_ / "bron.xml", source);
    wgxcomp::CompileFile(dir_ / "bron.xml", kDatabase, dir_ / "uit.wgx");
    auto read = TzlkCompositeReader(dir_ / "uit.wgx").ReadComposite();
    auto* p = dynamic_cast<TProgramma*>(read.get());
    // Ownership moves only after the cast has succeeded; with another root, read keeps the object
    // and destroys it, and the caller gets null.
    if (p != nullptr) read.release();
    return std::unique_ptr<TProgramma>(p);
  }

  // Shared by all compilations within one test, which use the same bron.xml and uit.wgx. The check
  // for a left-over file at the end of the refusal test works because no case there is meant to
  // compile.
  testutil::TempDir dir_;
  input::LookupDatabase db_{kDatabase};
};

TEST_F(WgxComp, ResolvesNamesAndGivesIds) {
  wgxcomp::Resolved r = wgxcomp::Resolve(Source(), &db_);
  EXPECT_EQ(r.pages, 17);
  // Five questions on ALG, one on each of the 14 generated pages, three on ALT and the closing
  // one: 23.
  EXPECT_EQ(r.questions, 5 + 14 + 3 + 1);
  EXPECT_NE(r.xml.find("Tekst=\"Prijs van @1\""), std::string::npos);
  // Of the two tests of ALG 1, gerst is the second, hence OIDTest 2; OIDVraag is the position, not
  // the number 18.
  EXPECT_NE(r.xml.find("<TTestVerw OIDVraag=\"1\" OIDTest=\"2\"/>"), std::string::npos);
  // Commands name a question by its program-wide number: position 1 plus 17 pages.
  EXPECT_NE(r.xml.find("(=A18(0\""), std::string::npos);
  EXPECT_NE(r.xml.find("code = (=A18 (2\""), std::string::npos);
  EXPECT_NE(r.xml.find("<TPagina OID=\"17\" Naam=\"*EOP\""), std::string::npos);
  // Positions run on through the pages, so the last question carries the count of all questions,
  // 23.
  EXPECT_NE(r.xml.find("<TVraag OID=\"23\" Naam=\"*EOV\""), std::string::npos);
  EXPECT_NE(r.xml.find("<TTest OID=\"2\" Label=\"gerst\">"), std::string::npos);
  EXPECT_EQ(r.xml.find("[["), std::string::npos);  // the comment went with its names
}

TEST_F(WgxComp, WrittenProgramReadsBackAsItsSource) {
  auto p = Compile(Source());
  ASSERT_NE(p, nullptr);
  // Compile returns the program as it was read, without this call; the lists and links are
  // examined only after it.
  p->Loaded();
  EXPECT_EQ(p->LPagina()->Count(), 17);
  ASSERT_EQ(p->VraagList()->Count(), 23);
  // VraagByNr takes the program-wide number, so 18 is ALG 1, whereas Vraag below takes the
  // position.
  EXPECT_EQ(p->VraagList()->VraagByNr(18)->Naam(), "1");
  // Page 2 is ALGROSE. Its first question follows the five of ALG, so it has position 6 and number
  // 23; that this equals the count of questions is a coincidence.
  EXPECT_EQ(p->LPagina()->Pagina(2)->EersteVraag(), 6 + 17);
  // Position 2 is ALG 2, and block 0 its first, the asked one. Blocks and TestVerw count from 0,
  // questions and tests from 1.
  TAntwBlok* blok = p->VraagList()->Vraag(2)->LAntwBlok()->Blok(0);
  ASSERT_EQ(blok->LTestVerw()->Count(), 1);
  // Compares pointers: the link must lead to the very test object held by ALG 1, not to an equal
  // copy.
  EXPECT_EQ(blok->LTestVerw()->TestVerw(0)->Test(), p->VraagList()->Vraag(1)->LTest()->Test(2));
  // The version is the text of the second THelp in the source, not of the first.
  EXPECT_EQ(wgxcomp::ProgrammaVersie(*p), "Versie 1.00");
}

// One edit of the good source and the refusal it must cause. A single edit per case keeps it clear
// which fault is being reported. The last two fields have defaults, so a case fills them only when
// the fault is reported on another line or found later.
struct Broken {
  const char* name;
  const char* find;  // the first occurrence is replaced; its line is the fault's line
  const char* replace;
  const char* message;   // a part of the refusal
  // Negative when the fault belongs to an enclosing element: a removed default is reported on its
  // TAntwBlok, one line up (-1), and a second closing question on the TPagina, two lines up (-2).
  int line_offset = 0;   // where the fault is reported, from the replaced text's line
  // Set by three cases: two defaults outside their allowed answers and the lookup of a text as a
  // number.
  bool compile = false;  // found in the loaded program (CompileFile), not while resolving
};

TEST_F(WgxComp, RefusesBrokenSourcesWithTheirLine) {
  // Since only the first match is replaced, find must be long enough to reach the intended place.
  // The default 20 occurs in both ALT 1.1 and ALT 1.1.1, and the text running on to the end of
  // LVraag singles out the second. The code " 2" shows that a leading blank does not make a code
  // different: it clashes with "2" and is reported as written, hence the two blanks in that
  // message.
  const Broken cases[] = {
      {"unknown question", "OIDVraag=\"[[#ALG 1]]\"", "OIDVraag=\"[[#ALG 9]]\"",
       "unknown question ALG 9"},
      {"unknown page", "(=A[[ALG 1]](0", "(=A[[ALX 1]](0", "unknown page ALX"},
      {"unknown test", "[[%ALG 1 gerst]]", "[[%ALG 1 rogge]]", "unknown test rogge of ALG 1"},
      {"malformed name", "[[#ALG 1]]\">", "[[#ALG1]]\">", "is no [[PAGE CODE]]"},
      {"unknown class", "<Standaard ClassType=\"TAntwAlpha\" StrAntw=\"JA\"/>",
       "<Standaard ClassType=\"TAntwAlfa\" StrAntw=\"JA\"/>", "unknown class TAntwAlfa"},
      {"unknown property", "<TAntwBlok TypeBlok=\"tbOnderdrukt\">",
       "<TAntwBlok TypeBlk=\"tbOnderdrukt\">", "class TAntwBlok has no property TypeBlk"},
      {"unknown part",
       "<LTestVerw>\n                <TTestVerw OIDVraag=\"[[#ALG 1]]\" "
       "OIDTest=\"[[%ALG 1 gerst]]\"/>\n              </LTestVerw>",
       "<LTestVerwen>\n</LTestVerwen>", "class TAntwBlokGetal has no property LTestVerwen"},
      {"duplicate code", "<TVraagAlpha Naam=\"3\"", "<TVraagAlpha Naam=\" 2\"",
       "code  2 is twice on page ALG"},
      {"duplicate code in another case", "<TVraagFloat Naam=\"1.1.1\"", "<TVraagFloat Naam=\"1.1\"",
       "code 1.1 is twice on page ALT"},
      {"long code", "<TVraagAlpha Naam=\"3\"", "<TVraagAlpha Naam=\"3.1.1.123\"",
       "code 3.1.1.123 is longer than 8 characters"},
      {"long page code", "<TPagina Naam=\"RHUIECN\"", "<TPagina Naam=\"RHUIECON1\"",
       "page code RHUIECON1 is longer than 8"},
      {"later question", "Tekst=\"Prijs van @[[#ALG 1]]\"", "Tekst=\"Prijs van @[[#ALG 3]]\"",
       "reference to the later question ALG 3 in ALG 2"},
      {"own question", "(=A[[ALG 1]](0", "(=A[[ALG 4]](0", "reference to its own question ALG 4"},
      {"number by hand", "OIDVraag=\"[[#ALG 1]]\"", "OIDVraag=\"1\"",
       "OIDVraag takes one [[#PAGE CODE]], no number"},
      {"program-wide number as id", "OIDVraag=\"[[#ALG 1]]\"", "OIDVraag=\"[[ALG 1]]\"",
       "OIDVraag takes one [[#PAGE CODE]]"},
      {"position by hand after @", "Tekst=\"Prijs van @[[#ALG 1]]\"", "Tekst=\"Prijs van @1\"",
       "question number written by hand in Tekst: @1"},
      {"program-wide number after @", "Tekst=\"Prijs van @[[#ALG 1]]\"",
       "Tekst=\"Prijs van @[[ALG 1]]\"", "Tekst names questions as @[[#PAGE CODE]]"},
      {"number by hand in a command", "(=A[[ALG 1]](0", "(=A18(0",
       "question number written by hand in Opdracht: (=A18(0"},
      {"position in a command", "(=A[[ALG 1]](0", "(=A[[#ALG 1]](0",
       "Opdracht names questions as [[PAGE CODE]]"},
      {"id by hand", "<TPagina Naam=\"ROVE\"", "<TPagina OID=\"15\" Naam=\"ROVE\"",
       "OID is given by the compiler"},
      {"asked without default", "              <Standaard ClassType=\"TAntwAlpha\" StrAntw=\"x\"/>",
       "", "asked question ALGROSE 1 has neither a default nor allowed answers", -1},
      {"suppressed default outside its answers", "<TAntwBlok TypeBlok=\"tbOnderdrukt\">",
       "<TAntwBlok TypeBlok=\"tbOnderdrukt\"><LAntw><TAntwAlpha StrAntw=\"NEE\"/></LAntw>",
       "suppressed question ALG 3: default JA is not among its allowed answers", 0, true},
      {"display default outside its range",
       "<Standaard ClassType=\"TAntwFloat\" StrAntw=\"20\"/>\n"
       "            </TAntwBlokGetal>\n          </LAntwBlok>\n        </TVraagFloat>\n      "
       "</LVraag>",
       "<LAntw><TAntwSet><Minimum ClassType=\"TAntwFloat\" StrAntw=\"0\"/><Maximum "
       "ClassType=\"TAntwFloat\" StrAntw=\"10\"/></TAntwSet></LAntw>"
       "<Standaard ClassType=\"TAntwFloat\" StrAntw=\"20\"/>\n"
       "            </TAntwBlokGetal>\n          </LAntwBlok>\n        </TVraagFloat>\n      "
       "</LVraag>",
       "display question ALT 1.1.1: default 20 is not among its allowed answers", -1, true},
      {"lookup field", "(voeders(ds(ds(ds(", "(voeders(ds(dss(ds(",
       "table voeders has no field dss"},
      {"lookup predicate field", "(naam(=(=A", "(name(=(=A", "table voeders has no field name"},
      {"lookup table", "(voeders(ds(", "(voedsel(ds(", "TDbTableGetal does not run"},
      {"lookup value", "(naam(=(=A[[ALG 1]](0", "(naam(=(A[[ALG 1]](0", "must begin with"},
      {"lookup of a text as a number", "(voeders(ds(ds(ds(naam(=(=A[[ALG 1]](0",
       "(voeders(omschrijving(ds(ds(naam(=(!AGERST(0",
       "the lookup of ALG 4 does not run: Fout in opzoekopdracht", 0, true},
      {"query column", "koers FROM valuta", "koerz FROM valuta", "TDbQueryGetal does not run"},
      {"query columns", "SELECT 0, 1, koers", "SELECT 0, koers", "gives 2 columns, not 3"},
      {"query end", "[[ALG 1]] (2\"", "[[ALG 1]](2\"", "must end in a blank"},
      {"command end", "[[ALG 1]](0\"", "[[ALG 1]](\"", "must end in \"(\" and the number"},
      {"page order", "<TPagina Naam=\"VOEALG\"", "<TPagina Naam=\"VOEALX\"",
       "page VOEALX where page VOEALG must stand"},
      {"page missing", "<TPagina Naam=\"ALT\"", "<TPagina Naam=\"ALT2\"",
       "page ALT2 where page ALT must stand"},
      {"no closing page",
       "    <TPagina Naam=\"*EOP\" Tekst=\"Einde\">\n      <LVraag>\n"
       "        <TVraag Naam=\"*EOV\" Tekst=\"Einde\"/>\n      </LVraag>\n    </TPagina>\n  "
       "</LPagina>",
       "  </LPagina>", "after page ALT exactly one closing page must follow"},
      {"closing page with two questions", "<TVraag Naam=\"*EOV\" Tekst=\"Einde\"/>",
       "<TVraag Naam=\"*EOV\" Tekst=\"Einde\"/><TVraag Naam=\"*EOW\"/>",
       "the closing page must hold exactly one question", -2},
      {"alternative names an unknown question", "Tekst=\"Prijs =&gt; ALG 2\"",
       "Tekst=\"Prijs =&gt; ALG 12\"", "unknown question ALG 12"},
      {"alternative value names an unknown page", "Tekst=\"Prijs|ALG 2\"",
       "Tekst=\"Prijs|ALGEMEEN 2\"", "unknown page ALGEMEEN"},
      {"UTF-8 source", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "the source must be Windows-1252"},
      {"byte-order mark", "<?xml", "\xEF\xBB\xBF<?xml", "a UTF-8 byte-order mark"},
      {"unclosed comment", "[[NERGENS 1]] -->", "[[NERGENS 1]]", "comment without its end"},
      {"unclosed element", "<TAntwBlok TypeBlok=\"tbOnderdrukt\">\n",
       "<TAntwBlok TypeBlok=\"tbOnderdrukt\"", "<Standaard ClassType is no attribute name"},
  };
  // Built once; each case edits its own copy, and line numbers are counted in this unbroken text.
  const std::string source = Source();
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t at = source.find(c.find);
    // A find text that no longer occurs in the source would test nothing. This check is fatal and
    // ends the whole test, so later cases do not run.
    ASSERT_NE(at, std::string::npos);
    std::string broken = source;
    broken.replace(at, std::string(c.find).size(), c.replace);
    // Start values that no case expects: if the source is accepted, message stays empty and line
    // stays -1, and both checks below fail.
    int line = -1;
    std::string message;
    try {
      if (c.compile) {
        // CompileFile goes on past the resolving to the loaded program, where a default can be
        // compared with its allowed answers.
        Compile(broken);
      } else {
        wgxcomp::Resolve(broken, &db_);
      }
    } catch (const wgxcomp::SourceError& e) {
      // Only SourceError is caught; another exception ends the test as a failure, so a refusal
      // that carries no line is not accepted.
      line = e.Line();
      message = e.Message();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The replaced text starts at the closing page, but the fault is reported at the list of
    // pages, far above it. That distance depends on the length of all the pages between, so the
    // case asks only for a real line.
    if (std::string(c.name) == "no closing page") {
      EXPECT_GT(line, 0) << message;  // the page list's
    } else {
      // The edit leaves everything before its offset unchanged, so the line counted in the good
      // source is also the line in the broken one.
      EXPECT_EQ(line, LineOf(source, at) + c.line_offset) << message;
    }
  }
  // A refused program leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "uit.wgx"));
}

}  // namespace
