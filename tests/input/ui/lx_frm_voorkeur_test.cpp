// The preferences dialog: the attention mask, the alternatives page and the settings it keeps.
#include "input/ui/lx_frm_voorkeur.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "support/test_util.h"

namespace input {
namespace {

// Drives the preferences dialog through its widgets and checks how the attention mask, the tick
// boxes, the two callbacks and the ini settings follow from one another. A Boxes value is a
// snapshot of the ticks, compared as a whole. SetAttentie goes from mask to boxes and keeps the
// number as given, whereas a click goes from boxes to a newly computed mask. Whether alternatives
// are available decides what their page shows, what OK reports and what is saved.
struct Boxes {
  bool overig, standaard, nieuw, buiten;
  bool operator==(const Boxes&) const = default;
};

// The values reach Boxes by position, and four bools in another order would still compile.
// ChkNieuwDefeoRanges fills standaard and ChkEerderAntwBuitenRange fills buiten.
Boxes Ticks(const TlxFrmVoorkeur& v) {
  return {v.ChkOverig->isChecked(), v.ChkNieuwDefeoRanges->isChecked(),
          v.ChkNieuweVraag->isChecked(), v.ChkEerderAntwBuitenRange->isChecked()};
}

TEST(VoorkeurTest, MadeWithMaskFortySevenOnTheFirstPage) {
  TlxFrmVoorkeur v;
  EXPECT_EQ(v.Attentie(), 47);
  EXPECT_EQ(Ticks(v), (Boxes{true, true, true, true}));
  EXPECT_EQ(v.Notebook->currentIndex(), 0);
  EXPECT_EQ(v.Notebook->tabText(0), QStringLiteral("Vraagnummer"));
  EXPECT_EQ(v.Notebook->count(), 4);
  EXPECT_FALSE(v.ChkEerderAntwBuitenRange->isEnabled());
  EXPECT_TRUE(v.BtnAnnuleren->isHidden());
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Voorkeuren"));
  EXPECT_FALSE(v.VraagnummerTonen());
  EXPECT_TRUE(v.PaginaToelichting());
  EXPECT_TRUE(v.VraagToelichting());
}

// Bit 8 ticks ChkOverig, 1 ChkNieuwDefeoRanges, 32 ChkNieuweVraag and 4 ChkEerderAntwBuitenRange.
// So 47 & ~0x0B, which is 36 or 32 + 4, ticks the last two. Bits without a box, such as 2 and
// 0x8000, tick nothing but must still come back from Attentie.
TEST(VoorkeurTest, SetAttentieTicksTheBoxesAndKeepsTheMask) {
  struct Case {
    uint16_t mask;
    Boxes boxes;
  } cases[] = {
      {0, {false, false, false, false}},        {1, {false, true, false, false}},
      {2, {false, false, false, false}},        {4, {false, false, false, true}},
      {8, {true, false, false, false}},         {32, {false, false, true, false}},
      {47 & ~0x0B, {false, false, true, true}}, {4095, {true, true, true, true}},
      {0x8000, {false, false, false, false}},
  };
  TlxFrmVoorkeur v;
  for (const Case& c : cases) {
    v.SetAttentie(c.mask);
    EXPECT_EQ(Ticks(v), c.boxes) << c.mask;
    EXPECT_EQ(v.Attentie(), c.mask);
  }
}

// A click builds the mask anew instead of flipping one bit: from 47, unticking ChkNieuweVraag
// gives 4048 + 11 + 4 = 4063, with bits that 47 did not have. The 4048 + 11 part survives
// unticking ChkOverig and goes once ChkNieuwDefeoRanges is off too, which leaves 36.
TEST(VoorkeurTest, ClicksRecomputeTheMask) {
  TlxFrmVoorkeur v;
  v.ChkNieuweVraag->click();
  EXPECT_EQ(v.Attentie(), 4048 + 11 + 4);
  v.ChkNieuweVraag->click();
  EXPECT_EQ(v.Attentie(), 4048 + 11 + 32 + 4);
  v.ChkOverig->click();  // alone it changes nothing yet
  EXPECT_EQ(v.Attentie(), 4095);
  v.ChkNieuwDefeoRanges->click();
  EXPECT_EQ(v.Attentie(), 32 + 4);
  v.ChkEerderAntwBuitenRange->click();  // disabled: no click
  EXPECT_EQ(v.Attentie(), 32 + 4);
}

TEST(VoorkeurTest, AlternativesPageAndOk) {
  std::vector<bool> zichtbaar;
  std::vector<bool> nummers;
  TlxFrmVoorkeur v;
  v.OnAlternatiefZichtbaar = [&](bool on) { zichtbaar.push_back(on); };
  v.OnVraagnummerTonen = [&](bool on) { nummers.push_back(on); };
  v.CbxVraagnrTonen->click();
  v.CbxVraagnrTonen->click();
  EXPECT_EQ(nummers, (std::vector<bool>{true, false}));

  v.open();
  // isHidden looks at the widget's own state, so the answer does not depend on which tab is in
  // front; isVisible would.
  EXPECT_FALSE(v.LblAltNietBeschikbaar->isHidden());
  EXPECT_TRUE(v.ChkPnlZichtbaar->isHidden());
  v.BtnOk->click();
  EXPECT_EQ(v.result(), 1);
  // Without alternatives OK still closes with 1, but the callback stays silent.
  EXPECT_TRUE(zichtbaar.empty());

  v.SetAlternatievenBeschikbaar(true);
  v.open();
  EXPECT_TRUE(v.LblAltNietBeschikbaar->isHidden());
  EXPECT_FALSE(v.ChkPnlZichtbaar->isHidden());
  v.ChkPnlZichtbaar->click();
  v.BtnOk->click();
  EXPECT_EQ(zichtbaar, std::vector<bool>{false});
}

TEST(VoorkeurTest, SettingsReadAndWritten) {
  testutil::TempDir dir;
  rtl::TIniFile ini(dir.Dir() + "marbo.ini");
  TlxFrmVoorkeur v;
  v.LeesInstellingen(ini);  // no file: the defaults
  EXPECT_FALSE(v.VraagnummerTonen());
  EXPECT_TRUE(v.AlternatiefZichtbaar());

  ini.WriteString("Voorkeuren", "Vraagnummer tonen", "1");
  ini.WriteString("Voorkeuren", "Nieuwe vraag", "0");
  ini.WriteString("Voorkeuren", "Vraag-toelichting", "0");
  ini.WriteString("Voorkeuren", "Alternatief zichtbaar", "0");
  v.LeesInstellingen(ini);
  EXPECT_TRUE(v.VraagnummerTonen());
  EXPECT_FALSE(v.ChkNieuweVraag->isChecked());
  EXPECT_FALSE(v.VraagToelichting());
  EXPECT_TRUE(v.PaginaToelichting());
  EXPECT_FALSE(v.AlternatiefZichtbaar());

  testutil::TempDir dir2;
  rtl::TIniFile out(dir2.Dir() + "marbo.ini");
  // The value for "Alternatief zichtbaar" is false in memory here, yet its key is left out as long
  // as no alternatives are available.
  v.BewaarInstellingen(out);
  EXPECT_EQ(testutil::ReadBytes(dir2 / "marbo.ini"),
            "[Voorkeuren]\r\nVraagnummer tonen=1\r\nNieuwe standaard=1\r\nNieuwe vraag=0\r\n"
            "Pagina-toelichting=1\r\nVraag-toelichting=0\r\n");
  v.SetAlternatievenBeschikbaar(true);
  v.BewaarInstellingen(out);
  // The default "?" tells a missing key apart from a stored "0".
  EXPECT_EQ(out.ReadString("Voorkeuren", "Alternatief zichtbaar", "?"), "0");
}

TEST(VoorkeurTest, ShownThroughTheMessageService) {
  auto scripted = std::make_unique<rtl::TScriptedMessageService>();
  // Taken before the move, which leaves scripted empty.
  auto* s = scripted.get();
  rtl::TScopedMessages scope(std::move(scripted));
  TlxFrmVoorkeur v;
  EXPECT_EQ(v.ShowModal(), 1);
  ASSERT_EQ(s->WindowRecords().size(), 1u);
  EXPECT_EQ(s->WindowRecords()[0].caption, "Voorkeuren");
}

}  // namespace
}  // namespace input
