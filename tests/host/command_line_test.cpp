#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

TEST(CommandLine, OptionsAndInputSets) {
  struct Case {
    std::vector<std::string> params;
    bool rapport;
    std::vector<std::string> sets;
  };
  const Case cases[] = {
      {{"/data/Set1.dat"}, false, {"/data/Set1.dat"}},  // an absolute path is no option
      {{"sub/Plan"}, false, {"/werk/sub/Plan.dat"}},
      {{"Plan1"}, false, {"/werk/Plan1.dat"}},
      {{"plan.2009"}, false, {"/werk/plan.2009"}},
      {{"/u=j/x"}, false, {"/u=j/x.dat"}},  // a value holds no '/'
      {{"set1", "/u=n"}, false, {"/werk/set1.dat"}},
      {{"set1", "/U=J"}, true, {"/werk/set1.dat"}},
      {{"/x", "set1"}, true, {"/werk/set1.dat"}},
      {{"set1", "/u=j", "/x"}, true, {"/werk/set1.dat"}},
      {{"set1", "/x", "/u=n"}, false, {"/werk/set1.dat"}},
      {{"/u=j"}, true, {}},
      {{"b", "a"}, false, {"/werk/b.dat", "/werk/a.dat"}},
  };
  for (const Case& c : cases) {
    const TCommandLine line = ParseCommandLine(c.params, "/werk");
    EXPECT_EQ(line.Rapport, c.rapport) << c.params[0];
    EXPECT_EQ(line.InvoerSets, c.sets) << c.params[0];
  }
  EXPECT_FALSE(IsOption("/"));
  EXPECT_FALSE(IsOption("/1"));
  EXPECT_TRUE(IsOption("/u="));
}

}  // namespace
}  // namespace host
