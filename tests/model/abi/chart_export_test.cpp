// The chart export at the boundary: what it does without a screen, for charts that do not
// exist, and with lists the caller left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/abi/dzm_api.h"
#include "model/model_test_util.h"

namespace {

struct Text {
  std::string value;
  dzm_text c{this, [](void* s) { return static_cast<Text*>(s)->value.c_str(); },
             [](void* s, const char* b, size_t n) { static_cast<Text*>(s)->value.assign(b, n); }};
};

struct List {
  std::vector<std::string> lines;
  dzm_list c{
      this, [](void* s) { return static_cast<List*>(s)->lines.size(); },
      [](void* s, size_t i) { return static_cast<List*>(s)->lines.at(i).c_str(); },
      [](void* s, const char* b, size_t n) { static_cast<List*>(s)->lines.emplace_back(b, n); },
      [](void* s) { static_cast<List*>(s)->lines.clear(); }};
};

using ChartExportTest = modeltest::ProgramFolderTest;

TEST_F(ChartExportTest, WithoutAScreenTheChartsFailWithAMessage) {
  // The test program's application is offscreen: no window may wait there for a person.
  List sets;
  sets.lines = {(work_ / "plan.qdm").string()};
  for (unsigned char grafiek : {0, 1}) {
    for (int toestand : {DZM_WS_NORMAL, DZM_WS_MINIMIZED, DZM_WS_MAXIMIZED}) {
      Text fout;
      EXPECT_EQ(Grafieken(toestand, &sets.c, 1, grafiek, &fout.c), -1);
      EXPECT_EQ(fout.value, "Fout bij tonen van grafieken: er is geen beeldscherm beschikbaar");
    }
  }
  EXPECT_TRUE(messages_->Records().empty());  // nothing was read, nothing shown
  EXPECT_EQ(sets.lines.size(), 1u);           // the caller's list is left as it was
}

TEST_F(ChartExportTest, OtherChartNumbersDoNothing) {
  for (unsigned char grafiek : {2, 3, 255}) {
    Text fout{"vooraf"};
    EXPECT_EQ(Grafieken(DZM_WS_NORMAL, nullptr, 0, grafiek, &fout.c), 0);
    EXPECT_EQ(fout.value, "vooraf");
  }
}

TEST_F(ChartExportTest, MissingListAndMessageAreTolerated) {
  Text fout;
  EXPECT_EQ(Grafieken(DZM_WS_NORMAL, nullptr, 0, 1, &fout.c), -1);
  EXPECT_FALSE(fout.value.empty());
  EXPECT_EQ(Grafieken(DZM_WS_NORMAL, nullptr, 0, 0, nullptr), -1);
}

}  // namespace
