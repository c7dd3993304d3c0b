#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/rtl/errors.h"
#include "base/rtl/format_settings.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_frm_file.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "support/test_util.h"

using zlk::NewComposite;

namespace input {
namespace {

using namespace std::string_literals;

std::string Int32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
std::string Pad(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// A page or question record of the question-definition file: code (8), help start (4), number
// (4), text (54), kind (1).
std::string Item(const std::string& code, int32_t help, int32_t nummer, const std::string& tekst,
                 char kind = ' ') {
  return Pad(code, 8) + Int32(help) + Int32(nummer) + Pad(tekst, 54) + kind;
}
// A help, program or text record: the text padded to 71 bytes.
std::string Tekst(const std::string& tekst) { return Pad(tekst, 71); }

// A record of the network file: kind (1), end of block (4), unused (4), from (8), to (8),
// third text (8), flag (1), question number (4).
std::string Knoop(char kind, int32_t einde, const std::string& van, const std::string& tot,
                  const std::string& derde, int32_t vraag) {
  return std::string(1, kind) + Int32(einde) + Int32(0) + Pad(van, 8) + Pad(tot, 8) +
         Pad(derde, 8) + "x" + Int32(vraag);
}
// A scope record: the network record that ends a "B" test's scope in bytes 14-17.
std::string Bereik(int32_t einde) {
  return std::string(13, ' ') + Int32(einde) + std::string(21, ' ');
}

// The hand-made program: pages PAG1 (questions 1-4), PAG2 (5-7) and "alt" (8-10) and the end
// mark (records 1-4); ten questions and "*EOV" (records 5-15: question k has the program-wide
// number 4 + k); the program record with two help lines (16-18); help of page 1 (19-20) and of
// questions 1, 3 and 4 (21-24); a calculation text over two records (25-26): question 2 times
// 2, one decimal.
struct Bestanden {
  std::vector<std::string> vragen = {
      Item("PAG1", 100019, 5, "** Bedrijf **"),
      Item("PAG2", -21, 9, "Dieren"),
      Item("alt", -21, 12, "Alternatieven"),
      Item("*EOP", -21, 15, ""),
      Item("100", 21, 0, "Soort kalveren", 'A'),
      Item("200", -23, 0, "Aantal plaatsen", 'I'),
      Item("300", 23, 0, "Prijs per kg", 'F'),
      Item("400", 24, 0, "Opmerking", 'L'),
      Item("1", -25, 0, "Startdatum", 'D'),
      Item("2", -25, 0, "Verwijzing", 'V'),
      Item("3", -25, 0, "Opzetdag", 'N'),
      Item("1", -25, 0, "Alternatief prijs", 'A'),
      Item("2", -25, 0, "Voertijd", 'T'),
      Item("2.1", -25, 0, "PAG1 300 3", 'A'),
      Item("*EOV", -25, 16, ""),
      Tekst("xTESTPRGrest"),
      Tekst("!Hulp bij het programma"),
      Tekst(" tweede regel"),
      Tekst("!Lees dit eerst"),
      Tekst(" Gegevens van het bedrijf"),
      Tekst("!Kies rose of blank"),
      Tekst(" M: RR "),
      Tekst(" M:2\0\0"s),
      Tekst(" Vrije tekst"),
      Tekst("(=6(2>"),
      Tekst("(*(1"),
  };
  // Question 1 asks rose or blank; question 2 a range and a value without upper bound, with a
  // "B" test T1 on question 1 (scope to record 8); question 3 a block with a range up to a
  // maximum calculated by the text of record 25 and a suppressed block with a "T" test T2 and a "B"
  // test T3 on question 2 (scope to record 11); question 4 a plain block that T1 and T3 reach; the
  // date an info block, the reference a default from bytes 10-33, the day an initial value, the
  // alternative an allowed value.
  std::vector<std::string> netwerk = {
      Knoop('?', 0, "rose", "", "rose", 5),       // 1
      Knoop('?', -1, "blank", "", "", 5),         // 2
      Knoop('?', 0, "100", "2000", "500", 6),     // 3
      Knoop('B', 0, "rose", "", "A5", 6),         // 4
      Knoop('V', -1, "3000", "", "", 6),          // 5
      Knoop('?', -1, "0", "==25", "2.5", 7),      // 6
      Knoop('T', 0, "blank", "", "A5", 7),        // 7
      Knoop('#', 0, "rose", "", "", 7),           // 8
      Knoop('B', 0, "100", "600", "I6", 7),       // 9
      Knoop('!', -1, "", "", "0", 7),             // 10
      Knoop('?', -1, "", "", "", 8),              // 11
      Knoop('@', -1, "", "", "1-1-2024", 9),      // 12
      Knoop('?', -1, "PAG1", "100", "rose", 10),  // 13
      Knoop('I', -1, "", "", "1503", 11),         // 14
      Knoop('?', -1, "alt", "", "", 12),          // 15
      Knoop('N', 0, "", "", "", 0),               // 16
      Bereik(8),                                  // 17
      Bereik(11),                                 // 18
  };

  static std::string Join(const std::vector<std::string>& records) {
    std::string all;
    for (const std::string& r : records) all += r;
    return all;
  }
};

class TekstProgramma : public ::testing::Test {
 protected:
  void SetUp() override { RegisterVimanoClasses(); }

  std::unique_ptr<TProgramma> Laad(const std::string& vragen, const std::string& netwerk,
                                   std::vector<std::string>* alt = nullptr,
                                   int* records = nullptr) {
    testutil::WriteBytes(dir_ / "p.frm", vragen);
    testutil::WriteBytes(dir_ / "p.net", netwerk);
    auto p = NewComposite<TProgramma>();
    TProgramma::AltCallback callback;
    if (alt != nullptr) callback = [alt](const std::string& t) { alt->push_back(t); };
    const int r = p->LeesTekstProgramma(dir_.Dir() + "p.frm", dir_.Dir() + "p.net", callback);
    if (records != nullptr) *records = r;
    return p;
  }
  std::unique_ptr<TProgramma> Laad(const Bestanden& b, std::vector<std::string>* alt = nullptr,
                                   int* records = nullptr) {
    return Laad(Bestanden::Join(b.vragen), Bestanden::Join(b.netwerk), alt, records);
  }
  // The message of the load's error; empty when it loaded.
  std::string Fout(const Bestanden& b) {
    try {
      Laad(b);
    } catch (const rtl::Exception& e) {
      return e.Message();
    }
    return {};
  }

  testutil::TempDir dir_;
};

std::vector<const TTest*> Testen(const TAntwBlok* blok) {
  std::vector<const TTest*> testen;
  for (int i = 0; i < blok->LTestVerw()->Count(); ++i) {
    testen.push_back(blok->LTestVerw()->TestVerw(i)->Test());
  }
  return testen;
}

TEST_F(TekstProgramma, LoadsPagesQuestionsAndTheirIds) {
  std::vector<std::string> alt;
  int records = 0;
  auto p = Laad(Bestanden{}, &alt, &records);
  EXPECT_EQ(records, 18);
  TPaginaList* pages = p->LPagina();
  TVraagList* all = p->VraagList();
  ASSERT_EQ(pages->Count(), 4);
  ASSERT_EQ(all->Count(), 11);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(pages->Pagina(i)->GetOID(), i);
  for (int i = 1; i <= 11; ++i) {
    EXPECT_EQ(all->Vraag(i)->GetOID(), i);
    EXPECT_EQ(all->Vraag(i)->VraagList(), all);
  }
  EXPECT_EQ(pages->Pagina(1)->Tekst(), "Bedrijf");
  EXPECT_EQ(pages->Pagina(1)->Naam(), "PAG1    ");
  // Page 2 holds the questions from its first-question number up to page 3's less one.
  TVraagList* pag2 = pages->Pagina(2)->LVraag();
  ASSERT_EQ(pag2->Count(), 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(pag2->Vraag(k), all->Vraag(4 + k));
  EXPECT_EQ(all->Vraag(6)->GetPagina(), pages->Pagina(2));
  EXPECT_EQ(pages->Pagina(4)->LVraag()->Count(), 1);
  EXPECT_EQ(pages->Pagina(4)->LVraag()->Vraag(1), all->Vraag(11));
  // Kinds by the 71st byte; the end mark is a plain question.
  EXPECT_NE(dynamic_cast<TVraagAlpha*>(all->Vraag(1)), nullptr);
  EXPECT_NE(dynamic_cast<TVraagInteger*>(all->Vraag(2)), nullptr);
  EXPECT_NE(dynamic_cast<TVraagLang*>(all->Vraag(4)), nullptr);
  EXPECT_NE(dynamic_cast<TVraagVerwijs*>(all->Vraag(6)), nullptr);
  EXPECT_NE(dynamic_cast<TVraagTime*>(all->Vraag(9)), nullptr);
  EXPECT_EQ(all->Vraag(11)->TypeCode(), ' ');
  // Padded codes are found by their trimmed form.
  EXPECT_EQ(all->FindVraag("PAG1", "100"), all->Vraag(1));
  EXPECT_EQ(all->FindVraag("pag2 ", "3"), all->Vraag(7));
  EXPECT_EQ(all->FindVraag("ALT", "2.1"), all->Vraag(10));
  EXPECT_EQ(all->VraagNummer("PAG2", "2"), 10);
  // The alternatives page calls back for the codes without a point.
  // Texts stand as stored, 54 characters.
  EXPECT_EQ(alt, (std::vector<std::string>{Pad("Alternatief prijs", 54), Pad("Voertijd", 54)}));
  // The question file is not held once the load has ended.
  EXPECT_EQ(all->VraagBestand(), nullptr);
  // The scope records began after record 16; two "B" tests took one each.
  EXPECT_EQ(all->BereikRecord(), 18);
}

TEST_F(TekstProgramma, TheProgramsLoaderReadsThePairForAnExtensionOfItsOwn) {
  const Bestanden b;
  testutil::WriteBytes(dir_ / "p.Vrg", Bestanden::Join(b.vragen));
  testutil::WriteBytes(dir_ / "p.net", Bestanden::Join(b.netwerk));
  std::unique_ptr<TProgramma> p = TProgramma::Laad(dir_.Dir() + "p.Vrg", dir_.Dir() + "p.net");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->LPagina()->Count(), 4);
  EXPECT_EQ(p->VraagList()->Count(), 11);
  EXPECT_EQ(p->Naam(), "TESTPRG");
}

TEST_F(TekstProgramma, ReadsTheProgramRecordAndAllHelp) {
  auto p = Laad(Bestanden{});
  EXPECT_EQ(p->Naam(), "TESTPRG");
  EXPECT_EQ(p->HelpStart(), 17);
  ASSERT_EQ(p->LHelp()->Count(), 2);
  EXPECT_EQ(p->LHelp()->Help(1)->TypeHelp(), thVerplicht);
  EXPECT_EQ(p->LHelp()->Help(1)->Tekst(), Pad("Hulp bij het programma", 54));
  EXPECT_EQ(p->LHelp()->Help(2)->TypeHelp(), thOpvraagbaar);
  TPagina* pag1 = p->LPagina()->Pagina(1);
  EXPECT_EQ(pag1->HelpStart(), 19);
  ASSERT_EQ(pag1->LHelp()->Count(), 2);
  EXPECT_EQ(pag1->LHelp()->Help(1)->Tekst(), Pad("Lees dit eerst", 54));
  EXPECT_EQ(p->LPagina()->Pagina(2)->LHelp()->Count(), 0);
  TVraagList* all = p->VraagList();
  ASSERT_EQ(all->Vraag(1)->LHelp()->Count(), 1);
  EXPECT_EQ(all->Vraag(1)->MTekst(), "RR");
  EXPECT_EQ(all->Vraag(2)->LHelp()->Count(), 0);
  EXPECT_EQ(all->Vraag(3)->LHelp()->Count(), 0);
  EXPECT_EQ(all->Vraag(3)->MTekst(), "2");
  ASSERT_EQ(all->Vraag(4)->LHelp()->Count(), 1);
  EXPECT_EQ(all->Vraag(4)->LHelp()->Help(1)->Tekst(), Pad("Vrije tekst", 54));
}

TEST_F(TekstProgramma, ReadsBlocksDefaultsAndTestsWithinTheirScope) {
  auto p = Laad(Bestanden{});
  TVraagList* all = p->VraagList();
  TVraag* q1 = all->Vraag(1);
  ASSERT_EQ(q1->LAntwBlok()->Count(), 1);
  TAntwBlok* b = q1->LAntwBlok()->Blok(0);
  EXPECT_EQ(b->TypeBlok(), tbVraag);
  ASSERT_NE(b->Standaard(), nullptr);
  EXPECT_EQ(b->Standaard()->StrAntw(), "rose");
  EXPECT_EQ(GetKeuzeTekstBlok(b), "rose\r\nblank");
  ASSERT_EQ(q1->LTest()->Count(), 2);
  const TTest* t1 = q1->LTest()->Test(1);
  const TTest* t2 = q1->LTest()->Test(2);
  EXPECT_EQ(t2->LAntw()->Count(), 2);  // "blank" and, from the "#" record, "rose"
  const TTest* t3 = all->Vraag(2)->LTest()->Test(1);
  ASSERT_NE(t3, nullptr);
  EXPECT_EQ(t3->LAntw()->GetAntwSet(0)->Minimum()->StrAntw(), "100");
  EXPECT_EQ(t3->LAntw()->GetAntwSet(0)->Maximum()->StrAntw(), "600");

  // The "V" record adds a range without upper bound and leaves the kind.
  TAntwBlok* b2 = all->Vraag(2)->LAntwBlok()->Blok(0);
  EXPECT_EQ(b2->TypeBlok(), tbVraag);
  EXPECT_EQ(b2->Standaard()->StrAntw(), "500");
  ASSERT_EQ(b2->LAntw()->Count(), 2);
  EXPECT_NE(b2->LAntw()->GetAntwSet(1)->Minimum(), nullptr);
  EXPECT_EQ(b2->LAntw()->GetAntwSet(1)->Maximum(), nullptr);
  EXPECT_EQ(Testen(b2), (std::vector<const TTest*>{t1}));

  TVraag* q3 = all->Vraag(3);
  ASSERT_EQ(q3->LAntwBlok()->Count(), 2);
  EXPECT_EQ(Testen(q3->LAntwBlok()->Blok(0)), (std::vector<const TTest*>{t1}));
  // The calculation's text was read by record number, with its continuation.
  TAntwSet* bereik = q3->LAntwBlok()->Blok(0)->LAntw()->GetAntwSet(0);
  ASSERT_NE(bereik, nullptr);
  auto* berekend = dynamic_cast<RsAntw*>(bereik->Maximum());
  ASSERT_NE(berekend, nullptr);
  ASSERT_NE(berekend->RsOpdracht(), nullptr);
  EXPECT_EQ(berekend->RsOpdracht()->Opdracht(), "(=6(2(*(1");
  all->Vraag(2)->SetAntwText("300");
  EXPECT_EQ(bereik->Maximum()->Value(), 600);
  TAntwBlok* onderdrukt = q3->LAntwBlok()->Blok(1);
  EXPECT_EQ(onderdrukt->TypeBlok(), tbOnderdrukt);
  EXPECT_EQ(onderdrukt->Standaard()->StrAntw(), "0");
  EXPECT_EQ(Testen(onderdrukt), (std::vector<const TTest*>{t1, t2, t3}));
  // T1's scope ended at record 8, but it stays while T3 above it is in force.
  EXPECT_EQ(Testen(all->Vraag(4)->LAntwBlok()->Blok(0)), (std::vector<const TTest*>{t1, t3}));
  EXPECT_TRUE(Testen(all->Vraag(5)->LAntwBlok()->Blok(0)).empty());
  EXPECT_EQ(all->Vraag(5)->LAntwBlok()->Blok(0)->TypeBlok(), tbInfo);
  const auto* datum =
      dynamic_cast<const TAntwDate*>(all->Vraag(5)->LAntwBlok()->Blok(0)->Standaard());
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(datum->GetDate(), 45292);
  EXPECT_EQ(all->Vraag(7)->LAntwBlok()->Blok(0)->TypeBlok(), tbInitial);
  const auto* dag = dynamic_cast<const TAntwDay*>(all->Vraag(7)->LAntwBlok()->Blok(0)->Standaard());
  ASSERT_NE(dag, nullptr);
  EXPECT_EQ(dag->Value(), 74);

  // The reference's default comes from bytes 10-33 and finds its question by padded codes.
  TAntwBlok* verw = all->Vraag(6)->LAntwBlok()->Blok(0);
  EXPECT_EQ(verw->TypeBlok(), tbVraag);
  EXPECT_EQ(verw->LAntw()->Count(), 0);
  ASSERT_NE(verw->Standaard(), nullptr);
  EXPECT_EQ(verw->Standaard()->StrAntw(), "PAG1\t100\trose");
  EXPECT_EQ(GetKeuzeTekstBlok(all->Vraag(8)->LAntwBlok()->Blok(0)), "alt");
}

TEST_F(TekstProgramma, RestoresTheNumberSeparators) {
  rtl::TFormatSettings& fs = rtl::FormatSettings();
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  auto p = Laad(Bestanden{});
  const auto* standaard =
      dynamic_cast<const TAntwGetal*>(p->VraagList()->Vraag(3)->LAntwBlok()->Blok(0)->Standaard());
  ASSERT_NE(standaard, nullptr);
  EXPECT_EQ(standaard->Value(), 2.5L);
  EXPECT_EQ(fs.DecimalSeparator, ',');
  // Also when the network fails; the question file is let go as well.
  Bestanden b;
  b.netwerk[0] = Knoop('?', 0, "rose", "", "rose", 99);
  testutil::WriteBytes(dir_ / "p.frm", Bestanden::Join(b.vragen));
  testutil::WriteBytes(dir_ / "p.net", Bestanden::Join(b.netwerk));
  auto mislukt = NewComposite<TProgramma>();
  EXPECT_THROW(mislukt->LeesTekstProgramma(dir_.Dir() + "p.frm", dir_.Dir() + "p.net"),
               rtl::Exception);
  EXPECT_EQ(mislukt->VraagList()->VraagBestand(), nullptr);
  EXPECT_EQ(fs.DecimalSeparator, ',');
  EXPECT_EQ(fs.ThousandSeparator, '.');
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
}

TEST_F(TekstProgramma, DamagedFilesEndInDutchErrors) {
  // "%" stands for the files' folder.
  struct Case {
    const char* wat;
    void (*maak)(Bestanden&);
    std::string fout;
  };
  const std::vector<Case> cases = {
      {"block of a question the program lacks",
       [](Bestanden& b) { b.netwerk[2] = Knoop('?', 0, "100", "2000", "500", 16); },
       "Fout in netwerkbestand %p.net, record 3: vraag 16 bestaat niet"},
      {"block of a page number",
       [](Bestanden& b) { b.netwerk[0] = Knoop('?', 0, "rose", "", "rose", 4); },
       "Fout in netwerkbestand %p.net, record 1: vraag 4 bestaat niet"},
      {"test on a question the program lacks",
       [](Bestanden& b) { b.netwerk[6] = Knoop('T', 0, "blank", "", "A-3", 7); },
       "Fout in netwerkbestand %p.net, record 7: vraag -3 bestaat niet"},
      {"scope record past the end", [](Bestanden& b) { b.vragen[14] = Item("*EOV", -25, 17, ""); },
       "Fout in netwerkbestand %p.net, record 9: bereikrecord 19 ontbreekt"},
      {"page beyond the questions", [](Bestanden& b) { b.vragen[3] = Item("*EOP", -21, 16, ""); },
       "Fout in vragenbestand %p.frm, record 4: vraag 16 bestaat niet"},
      {"end mark without question", [](Bestanden& b) { b.vragen[3] = Item("*EOP", -21, 0, ""); },
       "Fout in vragenbestand %p.frm, record 4: vraag 0 bestaat niet"},
  };
  for (const Case& c : cases) {
    Bestanden b;
    c.maak(b);
    std::string verwacht = c.fout;
    verwacht.replace(verwacht.find('%'), 1, dir_.Dir());
    EXPECT_EQ(Fout(b), verwacht) << c.wat;
  }
}

TEST_F(TekstProgramma, TenBTestsAtOnceAreRefused) {
  // After the blocks of the fixture (records 1-15) and one more (16), a block of question 4
  // made of n "B" records; then "N" and the scope records.
  for (int n : {9, 10}) {
    Bestanden b;
    b.netwerk.resize(15);
    b.netwerk.push_back(Knoop('?', -1, "", "", "", 13));
    for (int i = 0; i < n; ++i) b.netwerk.push_back(Knoop('B', 0, "rose", "", "A5", 8));
    b.netwerk.push_back(Knoop('N', 0, "", "", "", 0));
    b.vragen[14] = Item("*EOV", -25, 17 + n, "");
    b.netwerk.push_back(Bereik(8));
    b.netwerk.push_back(Bereik(11));
    for (int i = 0; i < n; ++i) b.netwerk.push_back(Bereik(1000));
    if (n == 9) {
      auto p = Laad(b);
      EXPECT_EQ(p->VraagList()->Vraag(1)->LTest()->Count(), 11);
    } else {
      EXPECT_EQ(Fout(b), "Fout in netwerkbestand " + dir_.Dir() + "p.net, record 26: meer dan 9 " +
                             "B-testen tegelijk");
    }
  }
}

TEST_F(TekstProgramma, ShortRecordsEndReading) {
  const Bestanden b;
  const std::string vragen = Bestanden::Join(b.vragen);
  const std::string netwerk = Bestanden::Join(b.netwerk);
  // A network cut inside record 4: the blocks before it stand, the rest is not read.
  auto p = Laad(vragen, netwerk.substr(0, 3 * 38 + 20));
  TVraagList* all = p->VraagList();
  EXPECT_EQ(all->Vraag(2)->LAntwBlok()->Count(), 1);
  EXPECT_EQ(all->Vraag(2)->LTest()->Count(), 0);
  EXPECT_EQ(all->Vraag(3)->LAntwBlok()->Count(), 0);
  // Cut further on, the scope records of its "B" tests are gone.
  EXPECT_THROW(Laad(vragen, netwerk.substr(0, 11 * 38 + 20)), rtl::Exception);
  // The question file cut inside question 3: two questions, no pages can be linked past them.
  EXPECT_THROW(Laad(vragen.substr(0, 6 * 71 + 30), netwerk), rtl::Exception);
  // Cut inside the help: the help read so far stands.
  p = Laad(vragen.substr(0, 19 * 71 + 10), netwerk);
  EXPECT_EQ(p->LPagina()->Pagina(1)->LHelp()->Count(), 1);
  EXPECT_EQ(p->VraagList()->Vraag(1)->LHelp()->Count(), 0);
  // Missing files.
  auto leeg = NewComposite<TProgramma>();
  EXPECT_THROW(leeg->LeesTekstProgramma(dir_.Dir() + "p.frm", dir_.Dir() + "weg.net"),
               rtl::EFileError);
  EXPECT_THROW(leeg->LeesTekstProgramma(dir_.Dir() + "weg.frm", dir_.Dir() + "p.net"),
               rtl::EFileError);
}

// Damaged files (cut short, bytes changed) load or end in an error; never a crash or a hang.
TEST_F(TekstProgramma, SurvivesDamage) {
  const Bestanden b;
  const std::string vragen = Bestanden::Join(b.vragen);
  const std::string netwerk = Bestanden::Join(b.netwerk);
  std::mt19937 random(19);
  int fouten = 0;
  for (int ronde = 0; ronde < 300; ++ronde) {
    std::string v = vragen;
    std::string n = netwerk;
    std::string& doel = ronde % 2 == 0 ? v : n;
    if (ronde % 5 == 0) {
      doel.resize(random() % doel.size());
    } else {
      for (int k = 0; k < 1 + ronde % 4; ++k) {
        doel[random() % doel.size()] = static_cast<char>(random() % 256);
      }
    }
    try {
      Laad(v, n);
    } catch (const rtl::Exception&) {
      ++fouten;
    }
  }
  EXPECT_GT(fouten, 0);
}

}  // namespace
}  // namespace input
