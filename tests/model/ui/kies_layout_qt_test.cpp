// The window "Rapportkeuze" over the state of a report choice.
#include "model/ui/kies_layout_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "model/model_test_util.h"

namespace {

// Each test works on its own copies of the sample plans, so changing or damaging one leaves the
// source tree as it was.
class ReportChoiceWindowTest : public modeltest::ProgramFolderTest {
 protected:
  // Returns the full path of the copy. copy_file throws when the target already exists, so one
  // test can copy a given sample only once into the same folder.
  std::string CopySample(const std::string& name) {
    const std::string path = Folder(work_) + name;
    std::filesystem::copy_file(std::string(MARBO_SOURCE_DIR) + "/tests/model/samples/" + name,
                               path);
    return path;
  }
};

TEST_F(ReportChoiceWindowTest, ControlsFollowTheChoice) {
  std::vector<std::string> sets = {CopySample("nuka_capaciteit.qdm"),
                                   CopySample("starter_economie.qdm")};
  std::vector<std::string> layouts;
  bool euro = false;
  dzm::TRapportKeuze keuze;
  keuze.Versie = "2010.02";
  // The callback takes the place of showing the window: it gets the choice being edited, drives
  // the controls directly and returns whether the window ended as accepted.
  keuze.KiesRapport(euro, layouts, sets, [&](dzm::TRapportKeuze& k) {
    dzm::TFrmKiesLayout w(k);
    EXPECT_EQ(w.windowTitle(), "Rapportkeuze");
    EXPECT_EQ(w.size(), QSize(687, 441));
    EXPECT_EQ(w.LstSets->count(), 2);
    EXPECT_FALSE(w.TabSheetDzm->isHidden());
    EXPECT_TRUE(w.Vakken[dzm::CbxSkort]->isChecked());
    EXPECT_TRUE(w.Vakken[dzm::CbxSVoe]->isEnabled());
    EXPECT_FALSE(w.BtnVerwijder->isEnabled());

    // The group box ticks the boxes under it. Clearing one of them afterwards leaves the group
    // partially ticked, and the choice k follows at once, without waiting for OK.
    w.Groepen[dzm::CbxVoe]->click();
    EXPECT_TRUE(w.Vakken[dzm::CbxDagVoe]->isChecked());
    EXPECT_EQ(w.Groepen[dzm::CbxVoe]->checkState(), Qt::Checked);
    w.Vakken[dzm::CbxDagVoe]->click();
    EXPECT_EQ(w.Groepen[dzm::CbxVoe]->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(k.VakGevinkt(dzm::CbxDagVoe));

    // Row 1 is the last of the two sets, so it can move up but not down.
    w.LstSets->item(1)->setSelected(true);
    EXPECT_TRUE(w.BtnVerwijder->isEnabled());
    EXPECT_TRUE(w.BtnNaarBoven->isEnabled());
    EXPECT_FALSE(w.BtnNaarBeneden->isEnabled());
    w.BtnNaarBoven->click();
    // The window reorders the sets of the choice, while the caller's vector still has its old
    // order here: sets[1] is now first in k. The selection moves along to row 0.
    EXPECT_EQ(k.Sets()[0].pad, sets[1]);
    EXPECT_TRUE(w.LstSets->item(0)->isSelected());
    EXPECT_NE(w.LstSets->toolTip().indexOf("starter_economie.qdm"), -1);

    // OK without a report ticked keeps the window open.
    w.show();
    // The state is read just before each click, so a box already cleared by an earlier click is
    // not ticked again.
    for (QCheckBox* c : w.Vakken)
      if (c->isChecked()) c->click();
    for (QCheckBox* c : w.Groepen)
      if (c->checkState() != Qt::Unchecked) c->click();
    // One click on a partially ticked group box may fill it instead of emptying it, so a second
    // pass clicks whatever is still not unticked.
    for (QCheckBox* c : w.Groepen)
      if (c->checkState() != Qt::Unchecked) c->click();
    w.BtnOK->click();
    EXPECT_TRUE(w.isVisible());
    w.Vakken[dzm::CbxBegroting]->click();
    w.BtnOK->click();
    EXPECT_FALSE(w.isVisible());
    return w.result() == QDialog::Accepted;
  });
  // One message for the whole run, which holds one refused OK and one accepted OK.
  EXPECT_EQ(messages_->Records().size(), 1u);
  EXPECT_EQ(sets.size(), 2u);
  EXPECT_EQ(layouts.size(), 3u);  // alg and the budget of both plans
}

// "Uitvoer per dag" ticked in the window: a plan whose reading stops before its days (a row line
// of TABINVROSE lost) gets no day pages, the sound plan beside it does, and the box names the
// damaged set.
TEST_F(ReportChoiceWindowTest, DayPagesOnlyForAPlanWhoseDaysAreRead) {
  const std::string heel = CopySample("nuka_capaciteit.qdm");
  std::string bytes = testutil::ReadBytes(heel);
  const std::string rij3 = "3\t55.513634\r\n";
  // Without this stop a missing row would pass npos to erase, which throws.
  ASSERT_NE(bytes.find(rij3), std::string::npos);
  // With row 3 gone the line of row 4 follows row 2, which is the mismatch named in the expected
  // message.
  bytes.erase(bytes.find(rij3), rij3.size());
  const std::string gestopt = Folder(work_) + "gestopt.qdm";
  testutil::WriteBytes(gestopt, bytes);

  std::vector<std::string> sets = {gestopt, heel};
  std::vector<std::string> layouts;
  bool euro = false;
  dzm::TRapportKeuze keuze;
  keuze.Versie = "2010.02";
  keuze.Genummerd = dzm::GenummerdeTabellen(std::string(MARBO_BIN_DIR) + "/dzm.DSS");
  keuze.KiesRapport(euro, layouts, sets, [&](dzm::TRapportKeuze& k) {
    dzm::TFrmKiesLayout w(k);
    EXPECT_TRUE(w.Vakken[dzm::CbxDagVoe]->isEnabled());
    w.Vakken[dzm::CbxDagVoe]->click();
    EXPECT_TRUE(w.Vakken[dzm::CbxDagVoe]->isChecked());
    w.show();
    w.BtnOK->click();
    EXPECT_FALSE(w.isVisible());
    return w.result() == QDialog::Accepted;
  });
  std::vector<std::string> dagen;
  for (const std::string& regel : layouts)
    if (regel.find("voedag.lys\t") != std::string::npos) dagen.push_back(regel);
  // The damaged plan comes first in sets, so this single entry also shows that its failure does
  // not stop the plan after it.
  EXPECT_EQ(dagen, std::vector<std::string>{Home() + "voedag.lys\tUitvoer per dag\t1\t1\t"});
  std::vector<std::string> texts;
  for (const auto& rec : messages_->Records()) texts.push_back(rec.request.text);
  EXPECT_EQ(texts, std::vector<std::string>{gestopt +
                                            ": de planeigenschappen zijn niet geschreven: de "
                                            "uitvoerset is beschadigd: tabel TABINVROSE: op rij 3 "
                                            "staat de regel van rij 4"});
  // The damaged file must stay byte for byte as it was.
  EXPECT_EQ(testutil::ReadBytes(gestopt), bytes);
}

TEST_F(ReportChoiceWindowTest, ShownModallyAndCancelled) {
  dzm::TRapportKeuze keuze;
  // Queued before the call below, which blocks in its own event loop. The timer fires inside that
  // loop and presses cancel; without it the call would never return.
  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmKiesLayout");
    w->findChild<QPushButton*>("BtnAnnuleer")->click();
  });
  EXPECT_FALSE(dzm::ToonKiesLayout(keuze));
}

}  // namespace
