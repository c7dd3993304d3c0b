// The report window in editor mode: the surface on its main panel, the modified mark, the save
// prompt when the editor closes or goes to the preview, the popup's commands, the standard
// layout, and an edited set that prints the same before and after saving and reopening.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

#include "base/rtl/textfile.h"
#include "editor_venster_fixture.h"
#include "ontwerp_test_util.h"
#include "report/engine/tabellen.h"
#include "report/render/afdruk.h"
#include "report/render/render_test_util.h"
#include "report/ui/frm_ravlon.h"
#include "report/ui/layout_dialogs.h"
#include "ui_test_util.h"

namespace report {
namespace {

using ontwerptest::BijDialoog;

class EditorWindowTest : public uitest::EditorVensterTest {
 protected:
  TTekstObject* Tekst(int left, int top, const std::string& regel) {
    auto t = std::make_unique<TTekstObject>(&R());
    t->SetBounds(left, top, 200, 32);
    t->Memo().Lines() = {regel};
    return static_cast<TTekstObject*>(R().VoegObjectToe(std::move(t)));
  }
  void Sleep(QPoint van, QPoint naar) {
    QTest::mousePress(Vp(), Qt::LeftButton, {}, van);
    QTest::mouseMove(Vp(), naar);
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, naar);
  }
};

TEST_F(EditorWindowTest, EditorShowsTheSurfaceWithANewSet) {
  EXPECT_EQ(frm_->Modus(), 1);
  EXPECT_TRUE(Vlak().isVisible());
  ASSERT_TRUE(R().HeeftLayoutSet());
  EXPECT_EQ(R().LayoutSet()->plannen, 1);
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QStringLiteral("Gewijzigd"));
  for (QAction* a :
       {frm_->MitNieuw, frm_->MitLayoutOpenen, frm_->MitOpslaan, frm_->MitEigenschappen})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  for (QToolButton* b : {frm_->BtnPaginas, frm_->BtnLayoutSetProperties, frm_->BtnStandaard})
    EXPECT_TRUE(b->isEnabled());
  // The page panel names the layout page, not the preview page left behind.
  const TLayoutSet& set = *R().LayoutSet();
  EXPECT_EQ(frm_->PnlPaginaInfo->text().toStdString(), set.PaginaNaam(set.HuidigePagina()));
}

TEST_F(EditorWindowTest, ClosingAndPreviewAskToSave) {
  const std::string bestand = (dir_ / "a.lys").string();
  frm_->DlgOpslaan.FileName = bestand;
  frm_->MitOpslaanClick();
  EXPECT_TRUE(R().Opgeslagen());
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QString());

  // A move marks the set modified.
  Tekst(104, 240, "Verplaatst");
  R().SetOpgeslagen(true);
  Sleep({110, 250}, {110, 282});
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QStringLiteral("Gewijzigd"));

  // Cancel keeps the window and the editor.
  berichten_->QueueAnswer(rtl::mrCancel);
  frm_->close();
  EXPECT_TRUE(frm_->isVisible());
  berichten_->QueueAnswer(rtl::mrCancel);
  frm_->ZetModus(0);
  EXPECT_EQ(frm_->Modus(), 1);
  EXPECT_EQ(berichten_->Records().back().request.text, "Bestand " + bestand + " opslaan ?");

  // Yes saves, and the preview follows.
  berichten_->QueueAnswer(rtl::mrYes);
  frm_->ZetModus(0);
  EXPECT_EQ(frm_->Modus(), 0);
  EXPECT_TRUE(R().Opgeslagen());
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QString());

  // No closes without saving.
  frm_->ZetModus(1);
  R().SetOpgeslagen(false);
  berichten_->QueueAnswer(rtl::mrNo);
  frm_->close();
  EXPECT_FALSE(frm_->isVisible());
}

TEST_F(EditorWindowTest, PopupDeletesAndDescribes) {
  TTekstObject* t = Tekst(104, 240, "Weg");
  Vlak().viewport()->update();
  QTest::mousePress(Vp(), Qt::LeftButton, {}, {110, 250});
  QTest::mouseRelease(Vp(), Qt::LeftButton, {}, {110, 250});
  QTest::mousePress(Vp(), Qt::RightButton, {}, {110, 250});
  EXPECT_TRUE(frm_->MnuRapportObjecten->isVisible());
  EXPECT_TRUE(frm_->MitVerwijder->isEnabled());
  EXPECT_TRUE(frm_->MitInfo1->isEnabled());
  frm_->MnuRapportObjecten->hide();
  frm_->MitInfo1->trigger();
  EXPECT_EQ(berichten_->Records().back().request.text, "Text");
  const size_t n = R().Objecten().size();
  frm_->MitVerwijder->trigger();
  EXPECT_EQ(R().Objecten().size(), n - 1);
  EXPECT_EQ(R().SelectedObjectCount(), 0);
  (void)t;

  // Nothing selected: the popup offers nothing.
  QTest::mousePress(Vp(), Qt::RightButton, {}, {500, 500});
  EXPECT_FALSE(frm_->MitVerwijder->isEnabled());
  frm_->MnuRapportObjecten->hide();
}

TEST_F(EditorWindowTest, OpeningWithMarginLinesAndAContainerSelected) {
  const std::string bestand = (dir_ / "a.lys").string();
  frm_->DlgOpslaan.FileName = bestand;
  frm_->MitOpslaanClick();
  ASSERT_TRUE(R().Opgeslagen());
  for (const auto& o : R().Objecten()) {
    if (auto* c = dynamic_cast<TContainerObject*>(o.get())) {
      if (!c->Objecten().empty()) R().SelectedObjectAdd(c->Objecten().front());
      R().SelectedObjectAdd(c);
    } else if (dynamic_cast<TKantlijnObject*>(o.get())) {
      R().SelectedObjectAdd(o.get());
    }
  }
  Vlak().HerstelHandles();
  ASSERT_GT(R().SelectedObjectCount(), 6);
  EXPECT_TRUE(Vlak().HoekMarkeringen());
  frm_->DlgOpenen.FileName = bestand;
  berichten_->QueueAnswer(rtl::mrOk);
  frm_->MitOpenenClick();
  EXPECT_EQ(R().SelectedObjectCount(), 0);
  Vlak().repaint();
  EXPECT_EQ(R().Objecten().size(), 6u);
  EXPECT_TRUE(R().Opgeslagen());
}

// The shipped "Algemeen" set opened over a plan whose input set has a long name, which breaks
// into three lines in a plan's column, as the version and the region break into two: a click on
// an object that does not move it changes nothing, and a save without an edit writes the design
// back byte for byte, not the heights and places this plan's values took.
TEST_F(EditorWindowTest, SaveWithoutAnEditLeavesTheFileAsItWas) {
  const std::string bestand = (dir_ / "alg.lys").string();
  std::filesystem::copy_file(MARBO_BIN_DIR "/alg.lys", bestand);
  const std::string voor = rtl::ReadFileBytes(bestand);
  ZetWaarde(dynamic_cast<TOpslagElement*>(R().Opslag().Zoek("NAAMINV")), 0, 0,
            "nuka_capaciteit_met_een_heel_lange_naam");
  R().SetOpgeslagen(true);
  frm_->DlgOpenen.FileName = bestand;
  berichten_->QueueAnswer(rtl::mrOk);
  frm_->MitOpenenClick();
  ASSERT_TRUE(R().HeeftLayoutSet());
  TLosVarTabel* algemeen = nullptr;
  for (const auto& o : R().Objecten())
    if (auto* t = dynamic_cast<TLosVarTabel*>(o.get()); t && t->Top() == 160) algemeen = t;
  ASSERT_NE(algemeen, nullptr);
  ASSERT_GE(algemeen->Height(), algemeen->OntwerpHoogte() + 3 * 16);
  ASSERT_TRUE(R().Opgeslagen());

  Vlak().viewport()->update();
  const QPoint binnen(algemeen->Left() + 20, algemeen->Top() + 24);
  QTest::mouseClick(Vp(), Qt::LeftButton, {}, binnen);
  EXPECT_EQ(R().SelectedObjectCount(), 1);
  // On a grab handle too: a press and release without a move resizes nothing.
  const TGrabHandle* h = Vlak().Handle(8);
  QTest::mouseClick(Vp(), Qt::LeftButton, {}, h->Centre());
  EXPECT_TRUE(R().Opgeslagen());
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QString());

  frm_->DlgOpslaan.FileName = bestand;
  frm_->MitOpslaanClick();
  EXPECT_EQ(rtl::ReadFileBytes(bestand), voor);
}

// Every shipped set opened in the editor over the guilder and over the euro data definitions,
// saved without an edit: the file stays byte for byte, the designed "gld" units too; the
// currency is shown, not saved.
class EditorValutaTest : public uitest::EditorVensterTest,
                         public testing::WithParamInterface<const char*> {
 protected:
  EditorValutaTest() : EditorVensterTest(std::string(MARBO_SOURCE_DIR "/data/") + GetParam()) {}
};

TEST_P(EditorValutaTest, EveryShippedSetSavedWithoutAnEditStaysAsItWas) {
  for (const char* naam : {"alg", "skort", "seco", "svoe", "shuisv", "sarbeid", "ecoinv", "rosevmd",
                           "ecores", "voeinv", "voeres", "voedag"}) {
    SCOPED_TRACE(naam);
    const std::string bestand = (dir_ / (std::string(naam) + ".lys")).string();
    std::filesystem::copy_file(std::string(MARBO_BIN_DIR "/") + naam + ".lys", bestand);
    const std::string voor = rtl::ReadFileBytes(bestand);
    R().SetOpgeslagen(true);  // the new set the editor started with
    frm_->DlgOpenen.FileName = bestand;
    berichten_->QueueAnswer(rtl::mrOk);
    frm_->MitOpenenClick();
    ASSERT_TRUE(R().HeeftLayoutSet());
    ASSERT_TRUE(R().Opgeslagen());
    frm_->MitOpslaan->trigger();
    EXPECT_EQ(rtl::ReadFileBytes(bestand), voor);
  }
}

INSTANTIATE_TEST_SUITE_P(Valuta, EditorValutaTest, testing::Values("dzm.dsd", "dzme.dsd"));

TEST_F(EditorWindowTest, StandardSavesAndReopensUnderItsOwnName) {
  const std::string bestand = (dir_ / "Rapport.LYS").string();
  frm_->DlgOpslaan.FileName = bestand;
  R().Marges().links = 64;
  berichten_->dialogen = true;
  BijDialoog<TFrmStandaard>([this](TFrmStandaard& d) {
    EXPECT_EQ(d.EdtLYS->text().toStdString(), (dir_ / "Rapport.LYS").string());
    berichten_->QueueAnswer(rtl::mrYes);
    d.BtnOK->click();
  });
  frm_->BtnStandaard->click();
  EXPECT_TRUE(frm_->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(bestand));
  EXPECT_TRUE(R().Opgeslagen());
  EXPECT_EQ(R().Marges().links, 56);
  EXPECT_EQ(R().LayoutEntries().front().substr(0, bestand.size()), bestand);
}

TEST_F(EditorWindowTest, EditedSetPrintsTheSameAfterSavingAndReopening) {
  // Page 1: moved, resized and deleted objects.
  Tekst(104, 240, "Eerste regel");
  Tekst(104, 320, "Wordt breder");
  Tekst(104, 400, "Verdwijnt");
  Vlak().viewport()->update();
  Sleep({110, 250}, {206, 282});
  QTest::mouseClick(Vp(), Qt::LeftButton, {}, {110, 330});
  const TGrabHandle* h = Vlak().Handle(5);
  Sleep(h->Centre(), h->Centre() + QPoint(160, 0));
  QTest::mouseClick(Vp(), Qt::LeftButton, {}, {110, 410});
  Vlak().VerwijderSelectie();
  // An added page with a text of its own.
  berichten_->dialogen = true;
  BijDialoog<TFrmLayoutSetPaginas>([](TFrmLayoutSetPaginas& d) {
    d.EdtNieuwePagina->setText(QStringLiteral("Toelichting"));
    d.BtnToevoegen->click();
  });
  frm_->BtnPaginas->click();
  berichten_->dialogen = false;
  ASSERT_EQ(R().LayoutSet()->AantalPaginas(), 2);
  EXPECT_EQ(frm_->PnlPaginaInfo->text(), QStringLiteral("Toelichting"));
  Tekst(104, 240, "Tweede pagina");

  R().BewaarPagina();
  const std::string voor = PdfTekst(R(), "voor.pdf");
  EXPECT_NE(voor.find("Eerste regel"), std::string::npos) << voor;
  EXPECT_NE(voor.find("Tweede pagina"), std::string::npos) << voor;
  EXPECT_EQ(voor.find("Verdwijnt"), std::string::npos) << voor;

  OpslaanEnWeerOpenen("bewerkt.lys", voor);
}

}  // namespace
}  // namespace report
