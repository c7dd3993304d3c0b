// The progress and error files of whole runs, through the model library loaded as the host
// loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/abi/dzm_api.h"
#include "model/model_test_util.h"

namespace {

using modeltest::CrLf;
using modeltest::Folder;

// The caller's result string behind the boundary's callbacks.
struct Text {
  std::string value;
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

// A NUKA farm of 400 places calculated whole: feeding, economics and housing. Figures as on a
// Dutch rosé farm around 2011 (purchase at 16 days and 47 kg, delivery at 300 kg).
std::string Job(const std::string& bewaren) {
  return "ALG\t1\t\r\n"
         "ALG\t2\tProefbedrijf ros\xE9\r\n"
         "ALG\t3\t\r\n"
         "ALG\t6\teur\r\n"
         "ALG\t7.1\t" +
         bewaren +
         "\r\n"
         "ALGROSE\t2\tGEHEEL\r\n"
         "ALGROSE\t3\tDZM\r\n"
         "ALGROSE\t4.1\tJA\r\n"
         "ALGROSE\t4.2\tJA\r\n"
         "ALGROSE\t4.3\tNEE\r\n"
         "ALGROSE\t6\tGANG\r\n"
         "ALGROSE\t7\tNUKA\r\n"
         "ALGROSE\t9\t400\r\n"
         "MESTALG\t2\tGEWICHT\r\n"
         "MESTALG\t3\tLEVEND\r\n"
         "MESTALG\t4\t16\r\n"
         "MESTALG\t4.1\t47\r\n"
         "MESTALG\t4.2\t300\r\n"
         "MESTALG\t5.1\t14\r\n"
         "MESTALG\t5.2\t3.5\r\n"
         "VOEALG\t3.1\t45\r\n"
         "VOEALG\t3.2\t42\r\n"
         "VOEALG\t4\tWEKEN\r\n"
         "VOEALG\t4.2\t60\r\n"
         "VOEALG\t8.1\t90\r\n"
         "VOEALG\t8.2\t95\r\n"
         "VOEALG\t8.3\t95\r\n"
         "VOEMID\t3\t1\r\n"
         "VOEMID\t3.1\tKV1\r\n"
         "VOEKWAL\t2.99.99.1\tMELKPOEDER\r\n"
         "VOEKWAL\t2.99.99.4\tkg\r\n"
         "VOEKWAL\t2.99.99.5\tkg\r\n"
         "VOEKWAL\t2.99.1.1\t960\r\n"
         "VOEKWAL\t2.99.1.2\t1800\r\n"
         "VOEKWAL\t2.99.3.1\t2.1\r\n"
         "VOEKWAL\t3.1.99.1\tKV1\r\n"
         "VOEKWAL\t3.1.99.4\tkgds\r\n"
         "VOEKWAL\t3.1.99.5\t100kg\r\n"
         "VOEKWAL\t3.1.1.1\t880\r\n"
         "VOEKWAL\t3.1.1.2\t1100\r\n"
         "VOEKWAL\t3.1.1.8\t4.5\r\n"
         "VOEKWAL\t3.1.3.1\t26\r\n"
         "RANTSOEN\t2.1.1\t100\r\n"
         "RANTSOEN\t3.1.1\t100\r\n"
         "RANTSOEN\t5.1.1\t100\r\n"
         "RDIEECN\t2\t120\r\n"
         "RSLACHT\t2\t56\r\n"
         "RSLACHT\t3\t3.80\r\n"
         "*EOD\r\n";
}

class VoortgangsbestandTest : public modeltest::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Whole runs write the model's own output: they need the shipped output definitions.
    std::filesystem::copy_file(std::filesystem::path(MARBO_BIN_DIR) / "dzm.DSS", home_ / "dzm.DSS",
                               std::filesystem::copy_options::overwrite_existing);
    // Loaded once and kept, as the host keeps it for its whole life.
    static void* handle =
        dlopen((std::string(MARBO_BIN_DIR) + "/dzm.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    run_ = reinterpret_cast<dzm_RunRekenProc_fn>(dlsym(handle, "RunRekenProc"));
    ASSERT_NE(run_, nullptr);
  }
  // Runs a job as a batch does (a batch never waits for a person) and gives the result.
  std::string Run(const std::string& naam, const std::string& bytes) {
    testutil::WriteBytes(work_ / naam, bytes);
    Text result{"vooraf"};
    run_(nullptr, (Folder(work_) + naam).c_str(), 1, &result.c);
    return result.value;
  }
  std::string Bytes(const std::string& naam) { return testutil::ReadBytes(work_ / naam); }
  bool Exists(const std::string& naam) { return std::filesystem::exists(work_ / naam); }

  dzm_RunRekenProc_fn run_ = nullptr;
};

TEST_F(VoortgangsbestandTest, RunThatKeepsItsOutputSet) {
  EXPECT_EQ(Run("nuka.job", Job("JA")), Folder(work_) + "nuka.qdm");
  EXPECT_EQ(Bytes("nuka.log"),
            CrLf({"nuka", "", "- Stalwaak Davuzorezidu", "", "  Voeding", "  Saldoberekening", "",
                  "  Uitvoertabellen maken", "", "Rekenset nuka is goed gegaan"}));
  EXPECT_TRUE(Exists("nuka.qdm"));
  EXPECT_FALSE(Exists("nuka.err"));
}

TEST_F(VoortgangsbestandTest, RunThatDoesNotKeepItsOutputSet) {
  EXPECT_EQ(Run("nee.job", Job("NEE")), "");
  EXPECT_EQ(Bytes("nee.err"), CrLf({"nee", "", "- Stalwaak Davuzorezidu", "", "  Voeding",
                                    "  Saldoberekening", "", "", "Rekenset nee is goed gegaan"}));
  EXPECT_FALSE(Exists("nee.qdm"));
  EXPECT_FALSE(Exists("nee.log"));
}

TEST_F(VoortgangsbestandTest, RunWithAnUnknownQuestion) {
  std::string job = Job("JA");
  job.insert(job.find("*EOD"), "ALG\t9\tx\r\n");
  EXPECT_EQ(Run("fout.job", job), "");
  EXPECT_EQ(Bytes("fout.err"), CrLf({"Onbekend vraagnummer 9 op pagina ALG ", "fout", "", "",
                                     "Rekenset fout kan niet verder doorgerekend worden"}));
  EXPECT_FALSE(Exists("fout.qdm"));
}

TEST_F(VoortgangsbestandTest, KeptModelIsReplacedByTheNextSet) {
  std::string job = Job("JA");
  job.insert(job.find("ALGROSE"), "ALG\t8\tJA\r\n");
  EXPECT_NE(Run("eerste.job", job), "");
  EXPECT_NE(Run("tweede.job", job), "");
  EXPECT_EQ(Bytes("tweede.log"),
            CrLf({"tweede", "", "- Stalwaak Davuzorezidu", "", "  Voeding", "  Saldoberekening", "",
                  "  Uitvoertabellen maken", "", "Rekenset tweede is goed gegaan"}));
  void* handle = dlopen((std::string(MARBO_BIN_DIR) + "/dzm.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  reinterpret_cast<dzm_CleanUp_fn>(dlsym(handle, "CleanUp"))();
  dlclose(handle);  // only the reference NOLOAD took
}

}  // namespace
