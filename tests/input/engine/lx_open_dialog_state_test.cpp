// The plan open dialog's plain part: the entries it returns and the currency a file declares.
#include "input/engine/lx_open_dialog_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/rtl/messages.h"
#include "support/test_util.h"

namespace input {
namespace {

class OpenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<rtl::TScriptedMessageService>();
    // The raw pointer is taken before the move, because scope_ then owns the service and the tests
    // still read its records.
    messages_ = scripted.get();
    scope_ = std::make_unique<rtl::TScopedMessages>(std::move(scripted));
    dialog_.VarValuta = "VALUTA";
  }
  void Write(const std::string& name, const std::string& bytes) {
    testutil::WriteBytes(dir_ / name, bytes);
  }
  std::string Path(const std::string& name) const { return dir_.path().string() + "/" + name; }

  testutil::TempDir dir_;
  TLxOpenDialogState dialog_;
  rtl::TScriptedMessageService* messages_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> scope_;
};

TEST(OpenDialogItems, EntryParts) {
  // The entry is split at the first bar only, so "x|y|z" gives path "x" and currency "y|z".
  struct Case {
    std::string entry, path, valuta;
  } cases[] = {{"/a/b.qdm|eur", "/a/b.qdm", "eur"},
               {"/a/b.qdm", "/a/b.qdm", ""},
               {"/a/b.qdm|", "/a/b.qdm", ""},
               {"x|y|z", "x", "y|z"}};
  for (const Case& c : cases) {
    // Both start as "old", so an empty result shows that the output was written and not left
    // alone.
    std::string path = "old", valuta = "old";
    TLxOpenDialogState::GetItemBestand(c.entry, path);
    TLxOpenDialogState::GetItemValuta(c.entry, valuta);
    EXPECT_EQ(path, c.path) << c.entry;
    EXPECT_EQ(valuta, c.valuta) << c.entry;
  }
}

TEST_F(OpenDialogTest, GetValutaReadsTheKeyLine) {
  // Two lines hold the key in different case; the earlier one gives EUR, returned as "eur", and
  // "gld" is ignored.
  Write("a.qdm", "OMSCHR\tx\r\nvaluta\tEUR\tmeer\r\nVALUTA\tgld\r\n");
  Write("b.qdm", "OMSCHR\tx\r\n");
  std::string v = "vooraf";
  dialog_.GetValuta(Path("a.qdm"), v);
  EXPECT_EQ(v, "eur");  // the first line, key without regard to case, field up to the next TAB
  dialog_.GetValuta(Path("b.qdm"), v);
  EXPECT_EQ(v, "");
  // The call for b.qdm emptied v, so it is filled again to show that a missing file leaves it as
  // it was and reports one message.
  v = "vooraf";
  dialog_.GetValuta(Path("ontbreekt.qdm"), v);
  EXPECT_EQ(v, "vooraf");
  ASSERT_EQ(messages_->Records().size(), 1u);
  EXPECT_EQ(messages_->Records()[0].request.text.rfind("Fout in Opndlgng.GetValuta: ", 0), 0u);
}

}  // namespace
}  // namespace input
