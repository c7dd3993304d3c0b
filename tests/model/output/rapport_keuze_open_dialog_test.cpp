// The report choice's "Toevoegen" without a window: the plan open dialog is handed in, and the
// choice adds what it returns under its own rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rtl/messages.h"
#include "model/output/rapport_keuze.h"
#include "support/test_util.h"

using input::TLxOpenDialogState;

namespace {

struct DialogCase {
  const char* name;
  bool handedIn;
  bool chosen;                        // what the dialog answers
  std::vector<std::string> entries;   // file names in the work folder, with "|" currency
  std::vector<std::string> expected;  // file names listed afterwards
  std::vector<std::string> messages;  // boxes shown, with the work folder left out
};

TEST(ReportChoiceOpenDialog, AddsWhatTheHandedInDialogReturns) {
  const DialogCase cases[] = {
      {"no dialog handed in", false, true, {"a.qdm|eur"}, {}, {}},
      {"dialog cancelled", true, false, {"a.qdm|eur"}, {}, {}},
      {"chosen", true, true, {"a.qdm|eur", "c.qdm|eur"}, {"a.qdm", "c.qdm"}, {}},
      {"other version refused",
       true,
       true,
       {"b.qdm|eur", "a.qdm|eur"},
       {"a.qdm"},
       {"b.qdm hoort niet bij deze versie."}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TempDir work;
    testutil::WriteBytes(work / "a.qdm", "VERSIE\tDZM 3.1\r\nVALUTA\teur\r\n");
    testutil::WriteBytes(work / "b.qdm", "VERSIE\tDZM 2.0\r\nVALUTA\teur\r\n");
    testutil::WriteBytes(work / "c.qdm", "VERSIE\tDZM 3.1\r\nVALUTA\teur\r\n");
    auto scripted = std::make_unique<rtl::TScriptedMessageService>();
    rtl::TScriptedMessageService* boxes = scripted.get();
    rtl::TScopedMessages scope(std::move(scripted));

    dzm::TRapportKeuze keuze;
    keuze.Versie = "DZM 3.1";
    keuze.DlgOpenNG.SelValuta = "nvt";
    std::optional<TLxOpenDialogState> shown;
    if (c.handedIn) {
      keuze.OpenDialoog = [&](TLxOpenDialogState& dialog) {
        shown = dialog;
        dialog.Bestanden.clear();
        for (const std::string& e : c.entries) dialog.Bestanden.push_back(work.Dir() + e);
        dialog.SelValuta = "eur";  // as a confirmed choice leaves it
        return c.chosen;
      };
    }
    keuze.BtnToevoegClick();

    std::vector<std::string> listed;
    for (const dzm::TSetRegel& s : keuze.Sets()) listed.push_back(s.pad.substr(work.Dir().size()));
    EXPECT_EQ(listed, c.expected);
    std::vector<std::string> messages;
    for (const auto& r : boxes->Records()) {
      std::string text = r.request.text;
      if (text.starts_with(work.Dir())) text.erase(0, work.Dir().size());
      messages.push_back(text);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(shown.has_value(), c.handedIn);
    if (shown) {
      // The dialog is set up by the choice, with the currency fixed so far.
      EXPECT_EQ(shown->Title, "Openen");
      EXPECT_EQ(shown->VarOmschr, "OMSCHR");
      EXPECT_EQ(shown->VarValuta, "VALUTA");
      EXPECT_EQ(shown->SelValuta, "nvt");
    }
    // The listed sets decide the currency the dialog offers next.
    EXPECT_EQ(keuze.DlgOpenNG.SelValuta, c.expected.empty() ? (c.handedIn ? "eur" : "nvt") : "eur");
  }
}

TEST(RapportKeuzeOpenDialog, EachAddStartsInTheFolderLastUsed) {
  testutil::TempDir work;
  std::filesystem::create_directories(work / "plannen");
  testutil::WriteBytes(work / "plannen" / "a.qdm", "VERSIE\tDZM 3.1\r\nVALUTA\teur\r\n");
  testutil::WriteBytes(work / "plannen" / "b.qdm", "VERSIE\tDZM 3.1\r\nVALUTA\teur\r\n");
  rtl::TScopedMessages scope(std::make_unique<rtl::TScriptedMessageService>());
  dzm::TRapportKeuze keuze;
  keuze.Versie = "DZM 3.1";
  std::vector<std::string> begonnen;
  std::vector<std::string> kiezen{"a.qdm", "", "b.qdm"};
  size_t keer = 0;
  keuze.OpenDialoog = [&](TLxOpenDialogState& dialog) {
    begonnen.push_back(dialog.InitialDir);
    const std::string naam = kiezen.at(keer++);
    dialog.Bestanden.clear();
    if (naam.empty()) return false;  // Annuleer
    dialog.Bestanden.push_back((work / "plannen" / naam).string() + "|eur");
    return true;
  };
  for (int i = 0; i < 3; ++i) keuze.BtnToevoegClick();
  const std::string map = (work / "plannen").string() + "/";
  // The first starts where the dialog starts by itself; then in the folder of the sets added.
  EXPECT_EQ(begonnen, (std::vector<std::string>{"", map, map}));
  EXPECT_EQ(keuze.Sets().size(), 2u);
}

}  // namespace
