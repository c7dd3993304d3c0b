/*
 * Table tests for reading the program's arguments. TakeParam turns one raw UTF-8 argument into a
 * Windows-1252 parameter or into a refused name with a reason, and ParseCommandLine turns the
 * parameters into a report switch and a list of input set paths. The closing check of the second
 * test joins the two: it parses the "/u=?" that TakeParam leaves behind.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

// A relative name is put under the working folder, and a name without an extension gets ".dat":
// "sub/Plan" becomes "/werk/sub/Plan.dat", while "plan.2009" keeps its own ending. Of two options
// the later one decides: "/x" then "/u=n" gives no report.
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
  // A slash needs a letter after it to start an option; an option with an empty value still counts
  // as one.
  EXPECT_FALSE(IsOption("/"));
  EXPECT_FALSE(IsOption("/1"));
  EXPECT_TRUE(IsOption("/u="));
}

TEST(CommandLine, ANameTheProgramCannotHoldIsKeptApartWithItsReason) {
  struct Case {
    std::string arg;  // as the system gives it: UTF-8 bytes
    std::vector<std::string> params;
    std::string shown;  // of a refused name; empty: none refused
    std::string reason;
  };
  const std::string outside =
      "de naam heeft een teken dat niet in Windows-1252 staat; geef het bestand een naam met "
      "alleen zulke tekens";
  const std::string noUtf8 =
      "de naam is geen geldige UTF-8-tekst; geef het bestand een andere naam";
  // The two bytes C3 A9 become the single byte E9, and the euro sign's three bytes become 80. What
  // has no such byte shows as one '?'.
  const Case cases[] = {
      {"plan.dat", {"plan.dat"}, "", ""},
      {"caf\xC3\xA9.dat", {"caf\xE9.dat"}, "", ""},
      {"plan_\xC5\x91.dat", {}, "plan_?.dat", outside},
      {"plan_\xFF.dat", {}, "plan_?.dat", noUtf8},
      {"/map/\xE2\x82\xAC\xC5\x91", {}, "/map/\x80?", outside},
      // An option stays an option: a value it cannot hold is no "j".
      {"/u=\xC5\x91", {"/u=?"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    std::vector<std::string> params;
    std::vector<TRefusedName> refused;
    TakeParam(c.arg, params, refused);
    EXPECT_EQ(params, c.params);
    ASSERT_EQ(refused.size(), c.shown.empty() ? 0u : 1u);
    if (!refused.empty()) {
      EXPECT_EQ(refused[0].Shown, c.shown);
      EXPECT_EQ(refused[0].Reason, c.reason);
    }
  }
  EXPECT_FALSE(ParseCommandLine({"/u=?"}, "/werk").Rapport);
}

}  // namespace
}  // namespace host
