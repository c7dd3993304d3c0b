// The job reader: question numbers, the pages and their answers, the end of a job and the model
// it builds.
#include "model/job/leesjob.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/rekenvenster.h"
#include "model/calc/voeding.h"
#include "model/calc/voer.h"
#include "model/model_test_util.h"

namespace {

using dzm::TLeesjob;
namespace Dzm_g = dzm::Dzm_g;

TEST(LeesVraagnummer, SplitsIntoNumberAndIndex) {
  struct Case {
    const char* tekst;
    int nummer, index;
    // The parts are bytes, so larger or negative numbers wrap before they are combined: 300
    // becomes 300 - 256 = 44, and -1 becomes 255.
    std::array<uint8_t, 4> delen;
  } cases[] = {
      {"7.1", 701, 0, {7, 1, 0, 0}},
      {"3", 300, 0, {3, 0, 0, 0}},
      {"3.0", 399, 0, {3, 99, 0, 0}},
      {"3.99", 399, 0, {3, 99, 0, 0}},
      {"3.", 399, 0, {3, 99, 0, 0}},  // an empty part reads as 0
      {"2.99.1.1", 299, 101, {2, 99, 1, 1}},
      {"3.2.99.1", 302, 9901, {3, 2, 99, 1}},
      {"3.1.3", 301, 300, {3, 1, 3, 0}},
      {"4.x", 499, 0, {4, 99, 0, 0}},  // not a number: 0, so 99
      {"", 9900, 0, {99, 0, 0, 0}},
      {"1.300", 144, 0, {1, 44, 0, 0}},       // the low byte of a larger number
      {"1.2.3.4.5", 102, 304, {1, 2, 3, 4}},  // parts after the fourth are not read
      {"-1", 25500, 0, {255, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::array<uint8_t, 4> delen{};
    // Neither start value occurs in the table, so a call that left one of them unwritten would
    // fail, also where 0 is expected.
    int nummer = -1, index = -1;
    dzm::LeesVraagnummer(c.tekst, delen, nummer, index);
    EXPECT_EQ(nummer, c.nummer) << c.tekst;
    EXPECT_EQ(index, c.index) << c.tekst;
    EXPECT_EQ(delen, c.delen) << c.tekst;
  }
}

// Tests drive the reader in two ways: SelectPagina handles one answer directly, and Lees runs a
// whole job. Answers end up in the fields of the job, a model in the global Dzm_g::Bedrijf, and
// messages in the window that SetUp renews.
class LeesjobTest : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
  }
  const std::vector<std::string>& Regels() const { return Dzm_g::RekenVenster->LstVoortgang(); }
  bool Fout() const { return Dzm_g::RekenVenster->FoutOpgetreden; }
  // Needed between cases in one test, since lines pile up and the error flag stays up until it is
  // reset.
  void Wis() {
    Dzm_g::RekenVenster->WisVoortgang();
    Dzm_g::RekenVenster->FoutOpgetreden = false;
  }
  // Reads a job from its lines as the run does.
  std::unique_ptr<TLeesjob> Lees(std::vector<std::string> regels, bool* gelukt = nullptr) {
    auto j = std::make_unique<TLeesjob>(std::move(regels));
    // The name must be set before LeesJob, because the model built there takes it over as its own
    // name.
    j->Naam = "proef";
    bool r = j->LeesJob();
    if (gelukt) *gelukt = r;
    // The job is handed back for its fields. The model is reached through Dzm_g::Bedrijf and does
    // not depend on the job staying alive.
    return j;
  }
};

TEST_F(LeesjobTest, IgnoredAndUnknownQuestionsPerPage) {
  struct Case {
    const char* pagina;
    const char* vraag;
    // Compared as a whole line. The text ends in a blank for some pages and not for others, so the
    // blanks in the table matter.
    const char* fout;  // nullptr: the line is accepted without an error line
  } cases[] = {
      {"ALG", "A12", nullptr},
      {"ALG", "1", nullptr},
      {"ALG", "4", nullptr},
      {"ALG", "5", nullptr},
      {"ALG", "7", nullptr},
      {"ALG", "7.2", nullptr},
      {"ALG", "7.3", nullptr},
      {"ALG", "9", "Onbekend vraagnummer 9 op pagina ALG "},
      {"ALG", "1A", "Onbekend vraagnummer 1A op pagina ALG "},  // a capital counts only first
      {"ALG", "7.1.1", "Onbekend vraagnummer 7.1.1 op pagina ALG "},
      {"ALGROSE", "4A", nullptr},
      {"ALGROSE", "1", nullptr},
      {"ALGROSE", "9.9", "Onbekend vraagnummer 9.9 op pagina ALGROSE"},
      {"MESTALG", "4.5", nullptr},
      {"MESTALG", "x4B", nullptr},
      {"MESTALG", "4.1.1", "Onbekend vraagnummer 4.1.1 op pagina MESTALG "},
      {"VOEALG", "4.1", nullptr},
      {"VOEALG", "5.1", nullptr},
      {"VOEALG", "6.1", nullptr},
      {"VOEALG", "9", "Onbekend vraagnummer 9 op pagina VOEALG "},
      {"VOEMID", "2.5", nullptr},
      {"VOEMID", "1", nullptr},
      {"VOEMID", "6", "Onbekend vraagnummer 6 op pagina VOEMID"},
      {"VOEMID", "3.1.1", "Onbekend vraagnummer 3.1.1 op pagina VOEMID"},
      {"VOEKWAL", "2.99", nullptr},
      {"VOEKWAL", "3.3", nullptr},
      {"VOEKWAL", "1", nullptr},
      {"VOEKWAL", "3.2.1", nullptr},
      {"VOEKWAL", "3.2.2.1.Q", nullptr},
      {"VOEKWAL", "6", "Onbekend vraagnummer 6 op pagina VOEKWAL"},
      {"VOEKWAL", "3.2.4", "Onbekend vraagnummer 3.2.4 op pagina VOEKWAL"},
      {"VOEKWAL", "6.1.1.1", "Onbekend vraagnummer 6.1.1.1 op pagina VOEKWAL"},
      {"RANTSOEN", "1", nullptr},
      {"RANTSOEN", "3.1.3", nullptr},
      {"RANTSOEN", "3.1.3.1", "Onbekend vraagnummer 3.1.3.1 op pagina RANTSOEN"},
      {"RANTSOEN", "2.1.1.1", "Onbekend vraagnummer 2.1.1.1 op pagina RANTSOEN"},
      {"RANTSOEN", "2.1", "Onbekend vraagnummer 2.1 op pagina RANTSOEN"},
      {"RANTSOEN", "4.99.1.4", "Onbekend vraagnummer 4.99.1.4 op pagina RANTSOEN"},
      {"RANTSOEN", "3.99.17", "Onbekend vraagnummer 3.99.17 op pagina RANTSOEN"},
      {"RANTSOEN", "3.1.256.150", "Onbekend vraagnummer 3.1.256.150 op pagina RANTSOEN"},
      {"RDIEECN", "1", nullptr},
      {"RDIEECN", "P1", nullptr},
      {"RDIEECN", "3", "Onbekend vraagnummer 3 op pagina RDIEECN "},
      {"RSLACHT", "5", "Onbekend vraagnummer 5 op pagina RSLACHT "},
      {"RHUITEC", "1", nullptr},
      {"RHUITEC", "3", "Onbekend vraagnummer 3 op pagina RHUITEC "},
      {"RHUIECN", "2.3", "Onbekend vraagnummer 2.3 op pagina RHUIECN "},
      {"RARBTEC", "2.8", "Onbekend vraagnummer 2.8 op pagina RARBTEC "},
      {"RARBECN", "8", "Onbekend vraagnummer 8 op pagina RARBECN "},
      {"RMST", "4", "Onbekend vraagnummer 4 op pagina RMST "},
      {"ROVE", "3", "Onbekend vraagnummer 3 op pagina ROVE "},
      {"ROVE", "2.0.1", "Onbekend vraagnummer 2.0.1 op pagina ROVE "},
  };
  for (const auto& c : cases) {
    Wis();
    // A new job without lines for each row, so that no answer of an earlier row can influence the
    // outcome.
    TLeesjob j({});
    j.SelectPagina(c.pagina, c.vraag, "x");
    // An unknown question must give exactly one line and raise the flag. An accepted one must do
    // neither.
    if (c.fout) {
      EXPECT_EQ(Regels(), std::vector<std::string>{c.fout}) << c.pagina << " " << c.vraag;
      EXPECT_TRUE(Fout());
    } else {
      EXPECT_TRUE(Regels().empty()) << c.pagina << " " << c.vraag;
      EXPECT_FALSE(Fout());
    }
  }
}

TEST_F(LeesjobTest, Pages) {
  TLeesjob j({});
  j.SelectPagina("alg", "7.1", "JA");  // pages are matched without regard to case
  EXPECT_TRUE(j.Bewaren);
  // The end marker and the page E are accepted without a message or an effect that shows here.
  j.SelectPagina("*eod", "1", "x");
  j.SelectPagina("E", "1", "x");
  EXPECT_TRUE(Regels().empty());
  // Unlike "alg" above, this page is matched with regard to case: "E" passes and "e" is unknown.
  // The message repeats the page as it was given.
  j.SelectPagina("e", "1", "x");
  j.SelectPagina("XYZ", "1", "x");
  EXPECT_EQ(Regels(),
            (std::vector<std::string>{"ERROR, proc. Select Pagina, onbekend pagina e",
                                      "ERROR, proc. Select Pagina, onbekend pagina XYZ"}));
}

TEST_F(LeesjobTest, AnswerConversions) {
  TLeesjob j({});
  j.SelectPagina("ALG", "7.1", " J A ");  // blanks removed before the yes/no test
  // Blanks inside the text go as well, giving "eur". The same happens to the number below, where
  // "1 2" is read as 12.
  j.SelectPagina("ALG", "6", "e u r");
  j.SelectPagina("ALG", "1.2", "1 2");
  j.SelectPagina("VOEALG", "5", "ja");  // upper-cased first on this question only
  j.SelectPagina("MESTALG", "4.1", "abc");
  // Well formed, but far beyond the range of the field, so it ends as 0 just like "abc".
  j.SelectPagina("MESTALG", "4.2", "1e400");
  // A length in days is a whole number. 12.5 is not cut off to 12 but counts as not converted.
  j.SelectPagina("MESTALG", "4.6", "12.5");
  // Too large for a 32-bit integer, so the age becomes 0 rather than a wrapped value.
  j.SelectPagina("MESTALG", "4", "99999999999");
  j.SelectPagina("RSLACHT", "2", "56.5");
  // The decimal sign is a point. With a comma the text does not convert, and the price becomes 0,
  // not 3.
  j.SelectPagina("RSLACHT", "3", "3,80");
  EXPECT_TRUE(j.Bewaren);
  EXPECT_EQ(j.Valuta, "eur");
  EXPECT_EQ(j.Alg102, 12);
  EXPECT_TRUE(j.TweeFasen);
  // Texts that do not convert are stored as 0 without an error line.
  EXPECT_EQ(j.BeginGewicht, 0);
  EXPECT_EQ(j.EindGewichtLevend, 0);
  EXPECT_EQ(j.MestDuur, 0);
  EXPECT_EQ(j.LeeftijdAankoop, 0);
  EXPECT_EQ(j.PrijsToeslag, 0);
  EXPECT_FLOAT_EQ(j.Rendement, 56.5f);
  EXPECT_TRUE(Regels().empty());

  j.SelectPagina("ALGROSE", "4.1", "ja");  // the yes/no test itself is exact
  // Only the VOEALG question accepted "ja". Here the field stays false and the refused text is
  // reported, so a yes in lower case is not silently taken as a no.
  EXPECT_FALSE(j.DeelVoeding);
  EXPECT_EQ(Regels(), std::vector<std::string>{"Onbekende ajn in JNTOBOOL ja"});
}

TEST_F(LeesjobTest, EndOfTheJob) {
  bool gelukt = true;
  // A line with one TAB is skipped; the first line without a TAB ends the reading.
  auto j = Lees({"A L G\t7 . 1\t  J A  ", "ALG\t2", "einde", "ALG\t6\teur", "*EOD"}, &gelukt);
  // "einde" has no TAB and does not hold the end marker, so the job counts as failed. The real
  // marker further on is no longer reached.
  EXPECT_FALSE(gelukt);
  // Blanks were removed from the page, the question number and the answer alike before they were
  // used.
  EXPECT_TRUE(j->Bewaren);
  // The currency stands after the line that ended the reading and was therefore never read.
  EXPECT_EQ(j->Valuta, "");

  // The marker may stand anywhere in the closing line. That line has no TAB, so it ends the
  // reading, and the marker in it makes the result true.
  j = Lees({"ALG\t6\teur", "xx *EOD xx"}, &gelukt);
  EXPECT_TRUE(gelukt);
  EXPECT_EQ(j->Valuta, "eur");

  j = Lees({"ALG\t6\teur"}, &gelukt);  // the end of the file reads as an empty line
  EXPECT_FALSE(gelukt);
  EXPECT_EQ(Dzm_g::Bedrijf, nullptr);  // no model asked for: nothing built
  EXPECT_TRUE(Regels().empty());
}

TEST_F(LeesjobTest, ModelRootAndItsReplacement) {
  // Lines before the model's own answer go with the list it clears.
  auto j = Lees({"XYZ\t1\tx", "ALG\t3\t", "VOEKWAL\t3.1.99.1\tKV1", "VOEKWAL\t3.1.99.4\tkgds",
                 "ALG\t3\t", "*EOD"});
  ASSERT_NE(Dzm_g::Bedrijf, nullptr);
  // The unknown page XYZ did give an error line, but the model's answer after it emptied the list.
  // The error flag is down too.
  EXPECT_TRUE(Regels().empty());
  EXPECT_FALSE(Fout());
  // The second root replaced the first and got the whole model.
  EXPECT_EQ(Dzm_g::Bedrijf->AantalVoeders(), 1);
  // The root takes its name from the job that Lees set up.
  EXPECT_EQ(Dzm_g::Bedrijf->Naam, "proef");

  // A model kept by the last set is replaced by the next set's own.
  Lees({"ALG\t3\t", "ALG\t8\tJA", "*EOD"});
  ASSERT_NE(Dzm_g::Bedrijf, nullptr);
  // The answer to question 8 is kept on the root itself, so it can still be seen after the job is
  // gone.
  EXPECT_TRUE(Dzm_g::Bedrijf->ModelBewaren);
  // Marked with a feed, so that the replacement shows by what it holds (the freed root's
  // address may well be handed out again for the new one).
  Dzm_g::Bedrijf->NieuwVoer();
  Lees({"ALG\t3\t", "*EOD"});
  ASSERT_NE(Dzm_g::Bedrijf, nullptr);
  // The marking feed is gone, so this is a new root and not the old one filled again.
  EXPECT_EQ(Dzm_g::Bedrijf->AantalVoeders(), 0);
  // The setting to keep the model is not carried over from the replaced root.
  EXPECT_FALSE(Dzm_g::Bedrijf->ModelBewaren);

  // A set without a model of its own does not build on the kept one.
  Dzm_g::Bedrijf->Naam = "bewaard";
  // Without question 3 there is no new root. The kept one is still in the global, and the job must
  // leave it alone.
  Lees({"ALG\t2\tanders", "*EOD"});
  // Still the name given above. Had the job filled the old root, it would now be "proef".
  EXPECT_EQ(Dzm_g::Bedrijf->Naam, "bewaard");
  EXPECT_EQ(Regels().back(),
            "Fout bij initialiseren van objecten: de rekenset maakt geen nieuw model");
  // A missing model is an error of the job, not a quiet skip as in a job that asks for nothing
  // while no root exists.
  EXPECT_TRUE(Fout());
}

// VLEES leads to no group of animals. The feeding part, switched on by 4.1, looks for a group of
// that name and does not find it. This stops the initialisation, and the reason is reported twice:
// once by the search and once inside the general message.
TEST_F(LeesjobTest, FeedingWithoutAGroupStopsTheModel) {
  Lees({"ALG\t3\t", "ALGROSE\t4.1\tJA", "ALGROSE\t7\tVLEES", "*EOD"});
  // The root remains in place after the failure, so whoever uses it next must reckon with a model
  // that is only partly set up.
  ASSERT_NE(Dzm_g::Bedrijf, nullptr);
  EXPECT_EQ(Dzm_g::Bedrijf->Onderneming->Dierdeel->AantalGroepen(), 0);
  EXPECT_EQ(Regels(), (std::vector<std::string>{
                          "Onbekende Groep in Groep :VLEES",
                          "Fout bij initialiseren van objecten: Onbekende Groep in Groep :VLEES"}));
  // The feeding part itself exists. Its group pointer is null and has to be checked before use.
  EXPECT_EQ(Dzm_g::Bedrijf->Onderneming->Voedingdeel->Groep, nullptr);

  // Without the feeding part another calf type is no error: there is simply no group.
  Wis();
  Lees({"ALG\t3\t", "ALGROSE\t7\tVLEES", "*EOD"});
  EXPECT_TRUE(Regels().empty());
}

// Every answer the job reader keeps, each given a value of its own, arrives in its field and from
// there in the model.
TEST_F(LeesjobTest, EveryAnswerArrives) {
  using J = TLeesjob;
  // One answer as the job gives it, with a function that reads the receiving field back as text.
  // One loop can then compare text with text, whatever the type of the field.
  struct Antwoord {
    const char* pagina;
    const char* vraag;
    std::string waarde;
    std::function<std::string(const J&)> veld;
  };
  // The fractions in the table are multiples of 1/8. A float holds these exactly, so they come
  // back as the same text they were given in.
  auto F = [](float v) { return rtl::FloatToStr(v); };
  auto I = [](int32_t v) { return rtl::IntToStr(v); };
  // Yes/no answers are given as JA, so a field that was not reached shows as NEE and fails.
  auto B = [](bool v) { return std::string(v ? "JA" : "NEE"); };
  // Feed records are counted from 1 here and from 0 in the array. The order is 2.99 as record 1,
  // 3.99 as 2, 3.1 to 3.3 as 3 to 5, 4.1 to 4.4 as 6 to 9, 5.99 as 10 and 5.1 to 5.5 as 11 to 15.
  const auto& V = [](const J& j, int k) -> const dzm::RecVoedermiddel& { return j.Voeders[k - 1]; };
  const auto& R = [](const J& j) -> const dzm::RecRantsoen& { return j.Rantsoen; };
  // The first part of a share question selects the period: 2 the whole, 3 to 5 the phases 0 to 2.
  // The second part selects concentrate, raw material or product, and the third the feed, counted
  // from 1. So 4.2.5 is RawMaterialShares[f1][4].
  const int hele = dzm::RecRantsoen::PhaseSlot(3), f0 = dzm::RecRantsoen::PhaseSlot(0),
            f1 = dzm::RecRantsoen::PhaseSlot(1), f2 = dzm::RecRantsoen::PhaseSlot(2);
  std::vector<Antwoord> antwoorden = {
      {"ALG", "1.1", "S 1", [](const J& j) { return j.Alg101; }},
      {"ALG", "1.2", "2", [&](const J& j) { return I(j.Alg102); }},
      {"ALG", "2", "Omschrijving 3", [](const J& j) { return j.Omschrijving; }},
      {"ALG", "6", "eur", [](const J& j) { return j.Valuta; }},
      {"ALG", "7.1", "JA", [&](const J& j) { return B(j.Bewaren); }},
      {"ALG", "8", "JA", [&](const J& j) { return B(j.ModelBewaren); }},
      {"ALGROSE", "2", "GEHEEL", [](const J& j) { return j.ProgrammaOfDeel; }},
      {"ALGROSE", "3", "DZM", [](const J& j) { return j.Deelprogramma; }},
      {"ALGROSE", "4.1", "JA", [&](const J& j) { return B(j.DeelVoeding); }},
      {"ALGROSE", "4.2", "JA", [&](const J& j) { return B(j.DeelHuisvesting); }},
      {"ALGROSE", "4.3", "JA", [&](const J& j) { return B(j.DeelArbeid); }},
      {"ALGROSE", "5", "Voeding 5", [](const J& j) { return j.VoedingNaam; }},
      {"ALGROSE", "6", "GANG", [](const J& j) { return j.TypeBedrijf; }},
      {"ALGROSE", "7", "NUKA", [](const J& j) { return j.SoortKalf; }},
      {"ALGROSE", "8", "NL", [](const J& j) { return j.Regio; }},
      {"ALGROSE", "9", "170.5", [&](const J& j) { return F(j.AantalPlaatsen); }},
      {"MESTALG", "2", "GEWICHT", [](const J& j) { return j.TypeInvoerGroei; }},
      {"MESTALG", "3", "LEVEND", [](const J& j) { return j.SoortEindGewicht; }},
      {"MESTALG", "4", "16", [&](const J& j) { return I(j.LeeftijdAankoop); }},
      {"MESTALG", "4.1", "47.5", [&](const J& j) { return F(j.BeginGewicht); }},
      {"MESTALG", "4.2", "300.5", [&](const J& j) { return F(j.EindGewichtLevend); }},
      {"MESTALG", "4.3", "170.25", [&](const J& j) { return F(j.EindGewichtKarkas); }},
      {"MESTALG", "4.4", "1200.5", [&](const J& j) { return F(j.GroeiPerDag); }},
      {"MESTALG", "4.6", "210", [&](const J& j) { return I(j.MestDuur); }},
      {"MESTALG", "5.1", "14.5", [&](const J& j) { return F(j.Leegstand); }},
      {"MESTALG", "5.2", "3.5", [&](const J& j) { return F(j.Uitval); }},
      {"VOEALG", "2", "380.5", [&](const J& j) { return F(j.DsDroogvoer); }},
      {"VOEALG", "3.1", "45.5", [&](const J& j) { return F(j.MelkpoederKg); }},
      {"VOEALG", "3.2", "42", [&](const J& j) { return I(j.MelkDagen); }},
      {"VOEALG", "4", "WEKEN", [](const J& j) { return j.EindCriterium; }},
      {"VOEALG", "4.2", "60", [&](const J& j) { return I(j.OpfokDuur); }},
      {"VOEALG", "4.3", "100.5", [&](const J& j) { return F(j.EindGewichtOpfok); }},
      {"VOEALG", "5", "JA", [&](const J& j) { return B(j.TweeFasen); }},
      {"VOEALG", "5.2", "70", [&](const J& j) { return I(j.DuurFase1); }},
      {"VOEALG", "5.3", "180.5", [&](const J& j) { return F(j.EindGewichtFase1); }},
      {"VOEALG", "6.2", "80", [&](const J& j) { return I(j.DuurFase2); }},
      {"VOEALG", "7", "2.5", [&](const J& j) { return F(R(j).FeedLossPct); }},
      {"VOEALG", "8.1", "90.5", [&](const J& j) { return F(j.OpnamePct[0]); }},
      {"VOEALG", "8.2", "91.5", [&](const J& j) { return F(j.OpnamePct[1]); }},
      {"VOEALG", "8.3", "92.5", [&](const J& j) { return F(j.OpnamePct[2]); }},
      {"VOEMID", "3", "3", [&](const J& j) { return I(R(j).ConcentrateCount); }},
      {"VOEMID", "3.1", "KV1", [&](const J& j) { return R(j).ConcentrateNames[0]; }},
      {"VOEMID", "3.2", "KV2", [&](const J& j) { return R(j).ConcentrateNames[1]; }},
      {"VOEMID", "3.3", "KV3", [&](const J& j) { return R(j).ConcentrateNames[2]; }},
      {"VOEMID", "4", "5", [&](const J& j) { return I(R(j).RawMaterialCount); }},
      {"VOEMID", "4.1", "GR1", [&](const J& j) { return R(j).RawMaterialNames[0]; }},
      {"VOEMID", "4.5", "GR5", [&](const J& j) { return R(j).RawMaterialNames[4]; }},
      {"VOEMID", "5", "4", [&](const J& j) { return I(R(j).ProductCount); }},
      {"VOEMID", "5.2", "PR2", [&](const J& j) { return R(j).ProductNames[1]; }},
      {"VOEMID", "5.5", "PR5", [&](const J& j) { return R(j).ProductNames[4]; }},
      // The feeds of the ration's questions, each in its own record.
      {"VOEKWAL", "2.99.99.1", "MELKPOEDER", [&](const J& j) { return V(j, 1).KeyName; }},
      {"VOEKWAL", "3.99.99.1", "V2", [&](const J& j) { return V(j, 2).KeyName; }},
      {"VOEKWAL", "3.1.99.1", "V3", [&](const J& j) { return V(j, 3).KeyName; }},
      {"VOEKWAL", "3.3.99.1", "V5", [&](const J& j) { return V(j, 5).KeyName; }},
      {"VOEKWAL", "4.1.99.1", "V6", [&](const J& j) { return V(j, 6).KeyName; }},
      {"VOEKWAL", "4.4.99.1", "V9", [&](const J& j) { return V(j, 9).KeyName; }},
      {"VOEKWAL", "5.1.99.1", "V11", [&](const J& j) { return V(j, 11).KeyName; }},
      {"VOEKWAL", "5.5.99.1", "V15", [&](const J& j) { return V(j, 15).KeyName; }},
      {"VOEKWAL", "5.99.99.2", "V10 via 5.99", [&](const J& j) { return V(j, 10).Description; }},
      // Every field of one record.
      {"VOEKWAL", "3.2.99.1", "V4", [&](const J& j) { return V(j, 4).KeyName; }},
      {"VOEKWAL", "3.2.99.2", "Omschr 4", [&](const J& j) { return V(j, 4).Description; }},
      {"VOEKWAL", "3.2.1.99", "Eigen", [&](const J& j) { return V(j, 4).OtherDescription; }},
      {"VOEKWAL", "3.2.99.3", "C4", [&](const J& j) { return V(j, 4).Code; }},
      {"VOEKWAL", "3.2.99.4", "kg", [&](const J& j) { return V(j, 4).ContentUnit; }},
      {"VOEKWAL", "3.2.99.5", "100kg", [&](const J& j) { return V(j, 4).PriceUnit; }},
      {"VOEKWAL", "3.2.1.1", "880", [&](const J& j) { return F(V(j, 4).Ds); }},
      {"VOEKWAL", "3.2.1.2", "1001", [&](const J& j) { return F(V(j, 4).Vevi); }},
      {"VOEKWAL", "3.2.1.3", "102", [&](const J& j) { return F(V(j, 4).Dve); }},
      {"VOEKWAL", "3.2.1.4", "-3", [&](const J& j) { return F(V(j, 4).Oeb); }},
      {"VOEKWAL", "3.2.1.5", "175", [&](const J& j) { return F(V(j, 4).Re); }},
      {"VOEKWAL", "3.2.1.6", "306", [&](const J& j) { return F(V(j, 4).Zetm); }},
      {"VOEKWAL", "3.2.1.7", "7.5", [&](const J& j) { return F(V(j, 4).Ca); }},
      {"VOEKWAL", "3.2.1.8", "5.5", [&](const J& j) { return F(V(j, 4).P); }},
      {"VOEKWAL", "3.2.2.1", "1.5", [&](const J& j) { return F(V(j, 4).Cons); }},
      {"VOEKWAL", "3.2.3.1", "31.5", [&](const J& j) { return F(V(j, 4).Price); }},
      // The ration.
      {"RANTSOEN", "2.1.1", "81", [&](const J& j) { return F(R(j).ConcentrateShares[hele][0]); }},
      {"RANTSOEN", "2.2.1", "82", [&](const J& j) { return F(R(j).RawMaterialShares[hele][0]); }},
      {"RANTSOEN", "2.3.1", "83", [&](const J& j) { return F(R(j).ProductShares[hele][0]); }},
      {"RANTSOEN", "3.1.3", "84", [&](const J& j) { return F(R(j).ConcentrateShares[f0][2]); }},
      {"RANTSOEN", "4.2.5", "85", [&](const J& j) { return F(R(j).RawMaterialShares[f1][4]); }},
      {"RANTSOEN", "5.3.2", "86", [&](const J& j) { return F(R(j).ProductShares[f2][1]); }},
      {"RANTSOEN", "5.1.1", "87", [&](const J& j) { return F(R(j).ConcentrateShares[f2][0]); }},
      {"RANTSOEN", "3", "VOERSCHEMA", [&](const J& j) { return R(j).RearingMethod; }},
      {"RANTSOEN", "3.99.1", "0.25", [&](const J& j) { return F(R(j).FeedSchedule[0]); }},
      {"RANTSOEN", "3.99.16", "1.75", [&](const J& j) { return F(R(j).FeedSchedule[15]); }},
      {"RANTSOEN", "4", "T13", [&](const J& j) { return R(j).Text13; }},
      {"RANTSOEN", "4.99.1.3", "14.375", [&](const J& j) { return F(R(j).Values14[2]); }},
      {"RANTSOEN", "4.99.2.5", "14.875", [&](const J& j) { return F(R(j).Values14[7]); }},
      {"RANTSOEN", "5", "T15", [&](const J& j) { return R(j).Text15; }},
      {"RANTSOEN", "5.99.3.5", "16.125", [&](const J& j) { return F(R(j).Values16[12]); }},
      {"RDIEECN", "2", "120.5", [&](const J& j) { return F(j.Kalfprijs); }},
      {"RDIEECN", "4", "ronde", [](const J& j) { return j.Kosten.HealthUnit; }},
      {"RDIEECN", "4.1", "25.5", [&](const J& j) { return F(j.Kosten.HealthCosts); }},
      {"RDIEECN", "5", "dag", [](const J& j) { return j.Kosten.GeneralUnit; }},
      {"RDIEECN", "5.1", "0.125", [&](const J& j) { return F(j.Kosten.GeneralCosts); }},
      {"RDIEECN", "6", "4.5", [&](const J& j) { return F(j.RenteDieren); }},
      {"RSLACHT", "2", "56.5", [&](const J& j) { return F(j.Rendement); }},
      {"RSLACHT", "3", "3.75", [&](const J& j) { return F(j.PrijsToeslag); }},
      {"RSLACHT", "4", "11.5", [&](const J& j) { return F(j.Slachtpremie); }},
      {"RHUITEC", "2", "JA", [&](const J& j) { return B(j.Rhuitec200); }},
      {"RMST", "2", "4.25", [&](const J& j) { return F(j.MestProductie); }},
      {"RMST", "3", "300.5", [&](const J& j) { return F(j.PlaatsingsRuimte); }},
      {"RMST", "4.1", "12.5", [&](const J& j) { return F(j.KostenPlaatsing); }},
      {"RMST", "4.2", "15.5", [&](const J& j) { return F(j.KostenAfvoer); }},
      {"ROVE", "2", "5.5", [&](const J& j) { return F(j.RenteGebouwen); }},
      {"ROVE", "3.1", "30.5", [&](const J& j) { return F(j.VoerVoorraad); }},
      {"ROVE", "3.2", "200.5", [&](const J& j) { return F(j.GrondWaarde); }},
  };
  // The building and labour questions go to numbered places, in the order of their lists.
  const char* huisvesting[] = {"2", "2.1", "2.2", "3", "3.1", "3.2", "4", "4.1", "4.2"};
  // k is captured by value because the functions run after the loop has ended; a reference to it
  // would then dangle. The values 900 to 908 differ, so two exchanged places would show.
  for (int k = 0; k < 9; ++k)
    antwoorden.push_back({"RHUIECN", huisvesting[k], I(900 + k),
                          [&, k](const J& j) { return F(j.Huisvesting[k]); }});
  // The order is that of the places, not of the numbers: 2.7 comes before 2.5 and 2.6. It goes to
  // place 6, and those two to places 7 and 8.
  const char* arbtec[] = {"2", "2.1", "2.2", "2.3", "2.4", "2.7", "2.5", "2.6"};
  for (int k = 0; k < 8; ++k)
    antwoorden.push_back(
        {"RARBTEC", arbtec[k], I(1001 + k), [&, k](const J& j) { return F(j.Arbeid[1 + k]); }});
  const char* arbecn[] = {"2", "3", "4", "5", "6", "7"};
  // These answers fill places 10 to 15. As with the other labour list, the value is 1000 plus the
  // place, so question 4 puts 1012 in Arbeid[12].
  for (int k = 0; k < 6; ++k)
    antwoorden.push_back(
        {"RARBECN", arbecn[k], I(1010 + k), [&, k](const J& j) { return F(j.Arbeid[10 + k]); }});

  // The model's own answer comes first because it empties the list of messages. Placed later, it
  // would hide errors from the answers before it.
  std::vector<std::string> regels = {"ALG\t3\t"};
  for (const auto& a : antwoorden)
    regels.push_back(std::string(a.pagina) + "\t" + a.vraag + "\t" + a.waarde);
  // The table gives these eight feeds no content unit. With kgds Init accepts them, so no line
  // about units gets in among the messages checked below. Feed 3.2 already has its unit in the
  // table.
  for (const char* voer : {"2.99", "3.99", "3.1", "3.3", "4.1", "4.4", "5.1", "5.5"})
    regels.push_back(std::string("VOEKWAL\t") + voer + ".99.4\tkgds");
  regels.push_back("*EOD");
  bool gelukt = false;
  auto j = Lees(regels, &gelukt);
  EXPECT_TRUE(gelukt);
  // The ration names feeds this job does not define; the group's key figures report each of
  // them, and nothing else is reported.
  for (const auto& regel : Regels())
    EXPECT_EQ(regel.rfind("Onbekende voersoort in Voer :", 0), 0u) << regel;
  for (const auto& a : antwoorden) {
    std::string verwacht = a.waarde;
    // The blank is taken out of this text. Names and descriptions such as "Omschrijving 3" and
    // "Voeding 5" keep theirs and are compared unchanged.
    if (std::string(a.vraag) == "1.1" && std::string(a.pagina) == "ALG") verwacht = "S1";
    EXPECT_EQ(a.veld(*j), verwacht) << a.pagina << " " << a.vraag;
  }
  // No question in the lists above leads to places 0 and 9. They must stay 0, which would also
  // show a list that is shifted by one place.
  EXPECT_EQ(j->Arbeid[0], 0);
  EXPECT_EQ(j->Arbeid[9], 0);

  // The model built from them.
  ASSERT_NE(Dzm_g::Bedrijf, nullptr);
  // From here the same answers are followed from the job into the farm, its enterprise and the
  // parts below that.
  const dzm::TBedrijf& b = *Dzm_g::Bedrijf;
  EXPECT_EQ(b.Naam, "proef");
  EXPECT_EQ(b.Omschrijving, j->Omschrijving);
  EXPECT_TRUE(b.Bewaren);
  EXPECT_TRUE(b.ModelBewaren);
  EXPECT_EQ(b.TypeBedrijf, "GANG");
  EXPECT_EQ(b.Valuta, "eur");
  // Feeds in record order; 5.99 wrote into record 10, which has no key name.
  std::vector<std::string> voeders;
  for (const auto& v : b.VoerLijst) voeders.push_back(v->Naam);
  // A record becomes a feed only if it has a key name, so records without one leave no gap. The
  // position in this list is therefore not the record number: V9 stands at index 6.
  EXPECT_EQ(voeders, (std::vector<std::string>{"MELKPOEDER", "V2", "V3", "V4", "V5", "V6", "V9",
                                               "V11", "V15"}));
  // Index 3 still matches record 4, since the four records up to here all have a key name.
  const dzm::TVoer& v4 = *b.VoerLijst[3];
  // The own description takes precedence over "Omschr 4" and is put in lower case behind the
  // prefix.
  EXPECT_EQ(v4.Omschrijving, "Overig - eigen");
  EXPECT_FLOAT_EQ(v4.DS, 0.88f);
  // The contents of this feed are per kg product, so the model holds 1001 / 0.88 = 1137.5 per kg
  // DS, while the job keeps the 1001.
  EXPECT_FLOAT_EQ(v4.VEVI, 1001 / 0.88f);
  // The price is kept as answered, together with its unit. Conversion is left to the price
  // methods.
  EXPECT_FLOAT_EQ(v4.Prijs, 31.5f);
  EXPECT_EQ(v4.EenheidPrijs, "100kg");

  const dzm::TRosevlees& r = *b.Onderneming;
  // Answers 4.1 to 4.3 switch on the three parts below. The economic part is on as well, without
  // an answer of that kind.
  EXPECT_TRUE(r.DeelEconomie);
  EXPECT_TRUE(r.DeelVoeding);
  EXPECT_TRUE(r.DeelHuisvesting);
  EXPECT_TRUE(r.DeelArbeid);
  EXPECT_EQ(r.SoortKalf, "NUKA");
  EXPECT_EQ(r.AantalPlaatsen, j->AantalPlaatsen);
  EXPECT_EQ(r.MestProductie, j->MestProductie);
  EXPECT_EQ(r.PlaatsingsRuimte, j->PlaatsingsRuimte);
  EXPECT_EQ(r.KostenPlaatsing, j->KostenPlaatsing);
  EXPECT_EQ(r.KostenAfvoer, j->KostenAfvoer);

  const dzm::TDieren& d = *r.Dierdeel;
  EXPECT_EQ(d.Kalfprijs, j->Kalfprijs);
  EXPECT_EQ(d.Slachtpremie, j->Slachtpremie);
  // No answer in the table supplies the two spreads, so the model has them at 0.
  EXPECT_EQ(d.SpreidingGewicht, 0);
  EXPECT_EQ(d.SpreidingVlees, 0);
  ASSERT_EQ(d.AantalGroepen(), 1);
  // The list holds its groups by a base type, so the cast also checks that the calf type led to
  // the right kind of group. The fields below may be read only after the null check.
  const auto* g = dynamic_cast<const dzm::TGroepRose*>(d.Groepen[0].get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Naam, "NUKA");
  // The number of places is not copied into the group: its number of animals is still 0.
  EXPECT_EQ(g->Aantal, 0);
  EXPECT_EQ(g->TypeInvoerGroei, j->TypeInvoerGroei);
  EXPECT_EQ(g->SoortEindGewicht, j->SoortEindGewicht);
  EXPECT_EQ(g->BeginGewicht, j->BeginGewicht);
  EXPECT_EQ(g->EindGewichtLevend, j->EindGewichtLevend);
  // End weight and growth were given: the key figures complete the carcass and the length.
  EXPECT_FLOAT_EQ(g->EindGewichtKarkas, j->Rendement / 100 * j->EindGewichtLevend);
  // These two differ from the answers. The length is (300.5 - 47.5) / 1200.5 * 1000 = 210.7,
  // rounded to 211 days where 210 was given. The carcass is 56.5% of 300.5, about 169.8, where
  // 170.25 was given. The division by grams per day explains the factor 1000.
  EXPECT_EQ(g->MestDuur,
            rtl::Round((double{j->EindGewichtLevend} - j->BeginGewicht) / j->GroeiPerDag * 1000));
  EXPECT_EQ(g->OpfokDuur, j->OpfokDuur);
  EXPECT_EQ(g->DuurFase1, j->DuurFase1);
  EXPECT_EQ(g->DuurFase2, j->DuurFase2);
  EXPECT_EQ(g->GroeiPerDag, j->GroeiPerDag);
  EXPECT_EQ(g->Leegstand, j->Leegstand);
  EXPECT_EQ(g->Uitval, j->Uitval);
  EXPECT_EQ(g->MelkpoederKg, j->MelkpoederKg);
  EXPECT_EQ(g->DsDroogvoer, j->DsDroogvoer);
  EXPECT_EQ(g->Rendement, j->Rendement);
  EXPECT_EQ(g->Vleeskleur, 0);
  // Like the meat colour and the fixed price, the payment system has no answer in the table. The
  // model fills in this value itself.
  EXPECT_EQ(g->Uitbetalingssysteem, "OPG");
  EXPECT_EQ(g->PrijsToeslag, j->PrijsToeslag);
  EXPECT_EQ(g->VastePrijs, 0);
  // The ration is compared by whole arrays, so places that received no answer must agree as well.
  EXPECT_EQ(g->Rantsoen.ConcentrateShares, j->Rantsoen.ConcentrateShares);
  EXPECT_EQ(g->Rantsoen.ProductNames, j->Rantsoen.ProductNames);
  EXPECT_EQ(g->Rantsoen.FeedSchedule, j->Rantsoen.FeedSchedule);
  // An assertion that stops the test, because the loop below uses one index for both lists.
  ASSERT_EQ(g->AantalVoeders(), b.AantalVoeders());  // the farm's feeds, in its order
  // The pointers are compared, not the contents: the group refers to the feeds the farm owns. They
  // must therefore live at least as long as the group uses them.
  for (int k = 0; k < g->AantalVoeders(); ++k) EXPECT_EQ(g->VoerLijst[k], b.VoerLijst[k].get());

  const dzm::TEconomie& e = *r.Economiedeel;
  EXPECT_EQ(e.Kosten.HealthUnit, "ronde");
  EXPECT_EQ(e.Kosten.HealthCosts, j->Kosten.HealthCosts);
  EXPECT_EQ(e.Kosten.GeneralUnit, "dag");
  EXPECT_EQ(e.Kosten.GeneralCosts, j->Kosten.GeneralCosts);
  // The whole array is compared, which covers the nine numbered places in one go.
  EXPECT_EQ(e.Huisvesting, j->Huisvesting);
  EXPECT_EQ(e.RenteGebouwen, j->RenteGebouwen);
  EXPECT_EQ(e.RenteDieren, j->RenteDieren);
  EXPECT_EQ(e.VoerVoorraad, j->VoerVoorraad);
  EXPECT_EQ(e.GrondWaarde, j->GrondWaarde);
  EXPECT_EQ(e.Arbeid, j->Arbeid);
  EXPECT_EQ(e.SoortKalf, "NUKA");

  const dzm::TVoeding& v = *r.Voedingdeel;
  EXPECT_EQ(v.Naam, j->VoedingNaam);
  // The feeding part points to the very group held by the animals part, not to a copy, so changes
  // to that group are seen here.
  EXPECT_EQ(v.Groep, g);
  EXPECT_EQ(v.LeeftijdAankoop, j->LeeftijdAankoop);
  EXPECT_EQ(v.MelkDagen, j->MelkDagen);
  EXPECT_TRUE(v.TweeFasen);
  EXPECT_EQ(v.OpnamePct, j->OpnamePct);
  EXPECT_EQ(v.EindCriterium, j->EindCriterium);
  EXPECT_EQ(v.EindGewichtOpfok, j->EindGewichtOpfok);
  EXPECT_EQ(v.EindGewichtFase1, j->EindGewichtFase1);
  // Period lengths come from the group.
  EXPECT_EQ(v.OpfokDagen, 60);
  EXPECT_EQ(v.DagenFase1, 70);
  EXPECT_EQ(v.DagenFase2, 80);
  // The fattening days are the sum of both phases, 70 + 80 = 150. They do not follow the 211 days
  // worked out for the group's MestDuur.
  EXPECT_EQ(v.MestDagen, 150);
}

}  // namespace
