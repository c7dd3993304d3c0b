// The run's small shared routines.
#include "model/calc/hulpfuncties.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/rtl/errors.h"
#include "model/calc/dzm_g.h"
#include "model/calc/rekenvenster.h"
#include "model/model_test_util.h"

namespace {

using modeltest::CrLf;

// Adds nothing to its base; it gives the tests the work_ folder in which they write their set
// files.
class HulpTest : public modeltest::ProgramFolderTest {};

TEST_F(HulpTest, JntoboolIsExactAndReportsUnknownAnswers) {
  // JNTOBOOL reports an unknown answer in this global window, where the test reads it back, so the
  // window is made before the first call.
  dzm::Dzm_g::RekenVenster = std::make_unique<dzm::TFrmRekenVenster>(nullptr);
  const auto& v = *dzm::Dzm_g::RekenVenster;
  EXPECT_TRUE(dzm::JNTOBOOL("JA"));
  EXPECT_FALSE(dzm::JNTOBOOL("NEE"));
  // NVT is a known answer that means false, so it leaves FoutOpgetreden clear. That is checked
  // before the unknown answers below set the flag.
  EXPECT_FALSE(dzm::JNTOBOOL("NVT"));
  EXPECT_FALSE(v.FoutOpgetreden);
  EXPECT_FALSE(dzm::JNTOBOOL("ja"));
  EXPECT_FALSE(dzm::JNTOBOOL(" JA"));
  EXPECT_TRUE(v.FoutOpgetreden);
  // The second line has two spaces before JA: one from the message, one from the answer itself,
  // which is reported untrimmed.
  EXPECT_EQ(v.LstVoortgang(), (std::vector<std::string>{"Onbekende ajn in JNTOBOOL ja",
                                                        "Onbekende ajn in JNTOBOOL  JA"}));
}

TEST_F(HulpTest, SmallNumberHelpers) {
  // A zero divisor gives 0 instead of an infinity or a NaN, also for 0/0.
  EXPECT_EQ(dzm::VeiligDelen(1, 0), 0);
  EXPECT_EQ(dzm::VeiligDelen(0, 0), 0);
  EXPECT_EQ(dzm::VeiligDelen(3, -2), -1.5L);
  // With a spread of 0 the density is 1 exactly at the mean and 0 elsewhere; a negative spread
  // gives 0 even at the mean.
  EXPECT_EQ(dzm::NormaleDichtheid(5, 5, 0), 1.0f);
  EXPECT_EQ(dzm::NormaleDichtheid(5.5f, 5, 0), 0.0f);
  EXPECT_EQ(dzm::NormaleDichtheid(5, 5, -1), 0.0f);
  EXPECT_FLOAT_EQ(dzm::NormaleDichtheid(0, 0, 1), 0.39894228f);
  // One spread from the mean: 0.39894228 / 2 * exp(-0.5) = 0.12098536.
  EXPECT_FLOAT_EQ(dzm::NormaleDichtheid(12, 10, 2), 0.12098536f);
  EXPECT_EQ(dzm::VerwijderSpaties(" a b  c "), "abc");
}

TEST_F(HulpTest, BevatDeelprogramma) {
  const std::string set = Folder(work_) + "set.qdm";
  testutil::WriteBytes(
      set, CrLf({"(--- DZM-NUKA-UITBETSYS ---)", "(--- VOED ---)", "NAAM\tx", "(--- HUISV ---)"}));
  // A name must match a whole part between dashes, so NUK does not find NUKA. Spaces in the
  // arguments are dropped, and an empty option asks for the part alone. HUISV stands after the
  // NAAM line, where the headers have ended, so it is not found.
  struct Case {
    const char* deel;
    const char* optie;
    bool result;
  } cases[] = {{"DZM", "NUKA", true},      {"DZM", "STARTER", false}, {"DZM", "", true},
               {"DZM", "UITBETSYS", true}, {"VOED", "", true},        {"D ZM", "NU KA", true},
               {"HUISV", "", false},       {"DEEL", "", false},       {"DZM", "NUK", false}};
  for (const auto& c : cases)
    EXPECT_EQ(dzm::BevatDeelprogramma(set, c.deel, c.optie), c.result) << c.deel << "/" << c.optie;
}

TEST_F(HulpTest, BevatDeelprogrammaStopsAtTheFirstLineThatIsNoHeader) {
  const std::string set = Folder(work_) + "set.qdm";
  testutil::WriteBytes(set, CrLf({"NAAM\tx", "(--- DZM-NUKA-UITBETSYS ---)"}));
  EXPECT_FALSE(dzm::BevatDeelprogramma(set, "DZM", ""));
  // Only the first 60 characters of a line count.
  testutil::WriteBytes(
      set, CrLf({"(--- " + std::string(60, 'X') + "-NUKA- ---)", "(--- DZM-NUKA ---)"}));
  // The first header has 5 characters before its 60 X's, so -NUKA- falls past the limit. It still
  // counts as a header, and the search goes on to the second line.
  EXPECT_TRUE(dzm::BevatDeelprogramma(set, "DZM", "NUKA"));
  // VOED ends at character 11 and 60 spaces follow, so the X lies beyond what is compared.
  testutil::WriteBytes(set, CrLf({"(---   VOED" + std::string(60, ' ') + "-X- ---)"}));
  EXPECT_FALSE(dzm::BevatDeelprogramma(set, "VOED", "X"));
  // A missing set file throws; it is not answered with false.
  EXPECT_THROW(dzm::BevatDeelprogramma(Folder(work_) + "geen.qdm", "DZM", ""), rtl::EFileError);
}

}  // namespace
