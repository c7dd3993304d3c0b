#include "input/engine/lx_vraag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"
#include "blok_fixture.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_vraag_list.h"

using zlk::CloneComposite;
using zlk::NewComposite;

namespace input {
namespace {

using test::RangeFixture;

// --- Question kinds

TEST(Vraag, KindsMakeTheirAnswersFromDefinitions) {
  struct Case {
    char type;
    const char* definition;
    const char* cls;  // empty: no answer
  };
  const Case cases[] = {
      {'A', "ja", "TAntwAlpha"},
      {'A', "=5", "TAntwAlphaVerw"},
      {'A', "", ""},
      {'A', "==1+2", ""},
      {'A', "=#x", "TAntwAlphaQuery"},
      {'A', "=#(t(a(b(c(0", "TAntwAlphaTable"},
      {'A', "=$(t(a(0", "TAntwAlphaTableMulti"},
      {'A', "=*SELECT a FROM t (0", "TAntwAlphaQueryMulti"},
      {'*', "=#(t(a(b(c(0", "TAntwAlphaTable"},
      {'D', "==(TODAY(0", "TAntwDateReken"},
      {'D', "=#x", ""},
      {'N', "==(1(0", "TAntwDayReken"},
      {'T', "==(1(0", "TAntwTimeReken"},
      {'F', "==(2(3(*(1", "TAntwFloatReken"},
      {'F', "=#SELECT 1, 2, 3 (0", "TAntwFloatQuery"},
      {'F', "=@(t(a(b(c(0", "TAntwFloatTable"},
      {'F', "=$(t(a(0", ""},
      {'I', "==(2(3(*(0", "TAntwIntegerReken"},
      {'I', "=#(t(a(b(c(0", "TAntwIntegerTable"},
      {'I', "=#SELECT 1, 2, 3 (0", "TAntwIntegerQuery"},
      {'*', "f.dat", "TAntwAlpha"},
      {'D', "01012000", "TAntwDate"},
      {'D', "=5", "TAntwDateVerw"},
      {'N', "0101", "TAntwDay"},
      {'N', "=5", "TAntwDayVerw"},
      {'F', "2.5", "TAntwFloat"},
      {'F', "=5", "TAntwFloatVerw"},
      {'I', "3", "TAntwInteger"},
      {'I', "=5", "TAntwIntegerVerw"},
      {'T', "7:30", "TAntwTime"},
      {'T', "=5", "TAntwTimeVerw"},
      {'L', "tekst", "TAntwLang"},
      {'L', "=5", "TAntwLang"},
      {'L', "", ""},
      {'V', "P\tQ\tja", "TAntwVerwijs"},
      {'V', "", ""},
      {'{', "x", "TAntw"},
      {'?', "x", "TAntw"},
      {'?', "", ""},
  };
  for (const Case& c : cases) {
    auto q = CreateVraagOfType(c.type, nullptr, nullptr);
    auto antw = q->CreateAntw(nullptr, c.definition, 2);
    EXPECT_EQ(antw != nullptr ? antw->ClassName() : std::string(), c.cls)
        << c.type << " " << c.definition;
  }
}

TEST(Vraag, KindsTypeCodesAnswersBlocksAndTests) {
  struct Case {
    char type;
    const char* cls;
    const char* antw;
    const char* blok;
    const char* test;
  };
  const Case cases[] = {
      {'A', "TVraagAlpha", "TAntwAlpha", "TAntwBlok", "TTest"},
      {'*', "TVraagData", "TAntwAlpha", "TAntwBlok", "TTest"},
      {'D', "TVraagDate", "TAntwDate", "TAntwBlokGetal", "TTestGetal"},
      {'N', "TVraagDay", "TAntwDay", "TAntwBlokGetal", "TTestGetal"},
      {'F', "TVraagFloat", "TAntwFloat", "TAntwBlokGetal", "TTestGetal"},
      {'I', "TVraagInteger", "TAntwInteger", "TAntwBlokGetal", "TTestGetal"},
      {'L', "TVraagLang", "TAntwLang", "TAntwBlok", "TTest"},
      {'T', "TVraagTime", "TAntwTime", "TAntwBlokGetal", "TTestGetal"},
      {'V', "TVraagVerwijs", "TAntwVerwijs", "TAntwBlok", "TTest"},
      {'{', "TVraagCollectie", "", "TAntwBlokCollectie", "TTest"},
      {'x', "TVraag", "", "TAntwBlok", "TTest"},
  };
  for (const Case& c : cases) {
    auto q = CreateVraagOfType(c.type, nullptr, nullptr);
    EXPECT_EQ(q->ClassName(), c.cls);
    EXPECT_EQ(q->TypeCode(), c.type == 'x' ? ' ' : c.type);
    EXPECT_EQ(q->Antw() != nullptr ? q->Antw()->ClassName() : std::string(), c.antw);
    EXPECT_EQ(q->NewAntwBlok(q->LAntwBlok())->ClassName(), c.blok);
    q->NewTest(q->LTest());
    TTest* second = q->NewTest(q->LTest());
    EXPECT_EQ(second->ClassName(), c.test);
    EXPECT_EQ(second->GetOID(), 2);
    EXPECT_EQ(second->Vraag(), q.get());
    EXPECT_EQ(q->Toestand(), vtNieuw);
  }
}

TEST(Vraag, ResetEmptiesTheAnswer) {
  rtl::SetClock([] { return rtl::EncodeDate(2024, 1, 2); });
  const char* types = "A*DNFILTV";
  for (const char* t = types; *t != '\0'; ++t) {
    auto q = CreateVraagOfType(*t, nullptr, nullptr);
    q->SetAntwText(*t == 'V' ? "P\tQ\tw" : "12");
    q->SetBeantwoord(true);
    q->SetToestand(vtBeantwoord);
    q->SetInvoerRegel("P\tQ\t12");
    q->ResetAntw();
    EXPECT_FALSE(q->Beantwoord());
    EXPECT_EQ(q->Toestand(), vtNieuw);
    EXPECT_EQ(q->InvoerRegel(), "");
    const std::string expected = *t == 'D' ? rtl::FloatToStr(rtl::EncodeDate(2024, 1, 2))
                                 : std::string("AL*V").find(*t) != std::string::npos ? ""
                                                                                     : "0";
    EXPECT_EQ(q->GetAntwText(), expected) << *t;
  }
  rtl::ResetClock();
}

TEST(Vraag, NormalizeInputForTheLog) {
  auto day = TVraag::Make<TVraagDay>(nullptr, nullptr);
  EXPECT_EQ(day->NormalizeInput("1"), "0101");
  EXPECT_EQ(day->NormalizeInput("365"), "3112");
  EXPECT_EQ(day->NormalizeInput("geen"), "3112");
  auto time = TVraag::Make<TVraagTime>(nullptr, nullptr);
  EXPECT_EQ(time->NormalizeInput("geen"), "0:00");
  EXPECT_EQ(time->NormalizeInput("90"), "1:30");
  auto alpha = TVraag::Make<TVraagAlpha>(nullptr, nullptr);
  EXPECT_EQ(alpha->NormalizeInput(" x "), " x ");
}

TEST(Vraag, DefaultsTakenByKind) {
  auto f = TVraag::Make<TVraagFloat>(nullptr, nullptr);
  TAntwBlok* fb = f->NewAntwBlok(f->LAntwBlok());
  fb->SetStandaard(TAntwFloat::Make(nullptr, "2.25").get());
  f->TakeBlokStandaard(fb);
  EXPECT_EQ(f->GetAntwText(), "2.25");
  f->SetMTekst("1");
  EXPECT_EQ(f->DisplayText(), "2.3");
  f->SetMTekst("x");
  EXPECT_THROW(f->DisplayText(), rtl::EConvertError);

  auto lang = TVraag::Make<TVraagLang>(nullptr, nullptr);
  TAntwBlok* lb = lang->NewAntwBlok(lang->LAntwBlok());
  lb->SetStandaard(TAntwLang::Make(nullptr, "std").get());
  lang->TakeBlokStandaard(lb);
  EXPECT_EQ(lang->GetAntwText(), "");  // a long text takes no default
  // Automatic mode: a text the set does not give takes the default as any answer does; a text
  // it gives stays.
  uint8_t state = vtNieuw;
  lang->SetFromBlok(lb, state);
  EXPECT_EQ(state, vtStandaard);
  EXPECT_EQ(lang->GetAntwText(), "std");
  lang->SetAntwText("eigen");
  lang->SetFromBlok(lb, state);
  EXPECT_EQ(state, vtBeantwoord);
  EXPECT_EQ(lang->GetAntwText(), "eigen");

  RangeFixture r;  // automatic mode: the nearest bound replaces the answer
  r.q->AntwInteger()->SetIntValue(14);
  state = vtBeantwoord;
  r.q->SetFromBlok(r.blok, state);
  EXPECT_EQ(r.q->GetAntwText(), "10");
  EXPECT_EQ(state, vtMaximum);

  auto keep = TVraag::Make<TVraagInteger>(nullptr, nullptr);  // nothing to pick: kept
  TAntwBlok* kb = keep->NewAntwBlok(keep->LAntwBlok());
  keep->SetAntwText("4");
  keep->SetFromBlok(kb, state);
  EXPECT_EQ(keep->GetAntwText(), "4");
}

TEST(Vraag, GroupCounters) {
  auto g = TVraag::Make<TVraagCollectie>(nullptr, nullptr);
  EXPECT_EQ(g->TelMin(), 1);
  EXPECT_EQ(g->TelMax(), 1);
  EXPECT_EQ(g->TelNaam(), "I");
  EXPECT_EQ(g->Sortering(), 'O');
  g->SetTelMax(0);
  EXPECT_EQ(g->TelMin(), 0);
  g->SetTelMin(4);
  EXPECT_EQ(g->TelMax(), 4);
  g->SetSortering('c');
  EXPECT_EQ(g->Sortering(), 'C');
  g->SetSortering('x');
  EXPECT_EQ(g->Sortering(), 'O');
  EXPECT_EQ(g->GetVraagCount(), 0);
  TVraag::Make<TVraagAlpha>(nullptr, nullptr).release()->AddTo(g->LVraag(), -1);
  TVraag::Make<TVraagAlpha>(nullptr, nullptr).release()->AddTo(g->LVraag(), -1);
  EXPECT_EQ(g->GetVraagCount(), 2);
  g->TakeVraagCount();
  EXPECT_EQ(g->LVraag()->Count(), 0);
  EXPECT_EQ(g->GetVraagCount(), 2);
}

TEST(Vraag, NoteerRedenByPosition) {
  auto list = NewComposite<TVraagList>();
  auto q = TVraag::Make<TVraagAlpha>(nullptr, list.get());
  q->SetOID(4);
  list->SetHuidig(4);  // the question itself: listed every time
  EXPECT_FALSE(q->NoteerReden(rdStandaard));
  EXPECT_FALSE(q->NoteerReden(rdVerwijzing));
  EXPECT_EQ(list->Attentie()->Count(), 2);
  EXPECT_EQ(list->Redenen(), rdStandaard | rdVerwijzing);
  list->SetRedenen(0);
  list->SetHuidig(6);  // a later question uses it: changed, its marker allows
  q->SetMarkering(6);
  EXPECT_TRUE(q->NoteerReden(rdVoorwaarde));
  EXPECT_TRUE(list->Gewijzigd());
  EXPECT_TRUE(list->OpzoekenVuil());
  q->SetMarkering(7);  // already taken into account up to 7
  list->SetGewijzigd(false);
  EXPECT_FALSE(q->NoteerReden(rdVoorwaarde));
  EXPECT_FALSE(list->Gewijzigd());
  list->SetHuidig(2);  // an earlier question: nothing
  EXPECT_FALSE(q->NoteerReden(rdStandaard));
  EXPECT_EQ(list->Redenen(), rdVoorwaarde);
  list->Attentie()->BijwerkenMarkeringen(0);
}

TEST(Vraag, CopyClonesOwnedPartsAndKeepsReferences) {
  auto list = NewComposite<TVraagList>();
  auto q = TVraag::Make<TVraagFloat>(nullptr, list.get());
  q->SetNaam("3");
  q->SetTekst("Prijs");
  q->SetAntwText("1.5");
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  blok->AddAntwoorden("0", "10");
  q->NewTest(q->LTest())->AddAntwoorden("1", "2");
  auto copy = CloneComposite(q.get(), true);
  auto* c = static_cast<TVraagFloat*>(copy.get());
  EXPECT_TRUE(c->IsEqual(q.get()));
  EXPECT_EQ(c->VraagList(), list.get());
  EXPECT_NE(c->LAntwBlok()->Blok(0), blok);
  EXPECT_EQ(c->LAntwBlok()->Blok(0)->Vraag(), c);  // the copied block belongs to the copy
  c->SetAntwText("2");
  EXPECT_FALSE(c->IsEqual(q.get()));
}

}  // namespace

namespace {

TEST(Vraag, DefinitionTextsAndItemRecords) {
  auto q = TVraag::Make<TVraagFloat>(nullptr, nullptr);
  std::string text;
  EXPECT_TRUE(q->LeesSpecTekst("==1+2", text));
  EXPECT_EQ(text, "1+2");
  std::string record = "12      ";
  record += std::string("\xA1\x86\x01\x00", 4);  // 100001: a help start stored 100000 too high
  record += std::string(4, '\0') + "Prijs per kg";
  record.resize(70, ' ');
  record += 'F';
  q->InitFromRecord(record);
  EXPECT_EQ(q->Naam(), "12      ");
  EXPECT_EQ(q->HelpStart(), 1);
  EXPECT_EQ(q->Tekst().substr(0, 12), "Prijs per kg");
  // Reduced once only: 200001 is read as 100001.
  record.replace(8, 4, std::string("\x41\x0D\x03\x00", 4));
  q->InitFromRecord(record);
  EXPECT_EQ(q->HelpStart(), 100001);
}

}  // namespace
}  // namespace input
