// The layout editor's object palette, variable overview and search, on the real report window
// and surface: drags driven with the mouse from the tree and the panels onto the page, into a
// loose-variables table and into the header; the names a set uses; the search in a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "base/rtl/textfile.h"
#include "editor_venster_fixture.h"
#include "ontwerp_test_util.h"
#include "report/engine/maxtabel.h"
#include "report/render/afdruk.h"
#include "report/render/render_test_util.h"
#include "report/ui/frm_ovz_varen_tab.h"
#include "report/ui/frm_ravlon.h"
#include "report/ui/frm_variabele.h"
#include "report/ui/frm_zoek_varen_tab.h"
#include "report/ui/hand_cursors.h"
#include "ui_test_util.h"

namespace report {
namespace {

const std::string kFixtures = MARBO_SOURCE_DIR "/tests/report/ui/fixtures/";
const std::string kPaletDsd = kFixtures + "palet.dsd";
const std::string kPaletSet = kFixtures + "palet.qdm";

class PaletTest : public uitest::EditorVensterTest {
 protected:
  // A new set with header and footer, the palette shown with every node open.
  PaletTest() : EditorVensterTest(kPaletDsd, kPaletSet) {
    frm_->SpeedButton1->click();
    P().MitFullexpandClick();
    QCoreApplication::processEvents();
  }

  TFrmVariabele& P() { return frm_->Palet(); }

  TPaletNode* Node(const std::string& naam) {
    TPaletNode* n = P().ZoekNode(naam);
    EXPECT_NE(n, nullptr) << naam;
    return n;
  }
  QPoint Midden(const std::string& naam) {
    return P().OlnVariabelen->visualItemRect(P().Item(Node(naam))).center();
  }
  // Presses on the node, moves a little on the tree, then over the target and lets go there.
  void Sleep(const std::string& naam, QWidget* doel, QPoint naar) {
    QWidget* boom = P().OlnVariabelen->viewport();
    const QPoint van = Midden(naam);
    QTest::mousePress(boom, Qt::LeftButton, {}, van);
    QTest::mouseMove(boom, van + QPoint(6, 2));
    QTest::mouseMove(doel, naar);
    QTest::mouseRelease(doel, Qt::LeftButton, {}, naar);
  }
  void Sleep(const std::string& naam, QPoint naar) { Sleep(naam, Vp(), naar); }
  void SleepPaneel(QWidget* paneel, QPoint naar) {
    QTest::mousePress(paneel, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(Vp(), naar);
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, naar);
  }
  void DubbelKlik(const std::string& naam) {
    QWidget* boom = P().OlnVariabelen->viewport();
    QTest::mouseClick(boom, Qt::LeftButton, {}, Midden(naam));
    QTest::mouseDClick(boom, Qt::LeftButton, {}, Midden(naam));
  }

  // The objects of exactly type T placed directly on the page, in order.
  template <class T>
  std::vector<T*> Op() const {
    std::vector<T*> r;
    for (const auto& o : frm_->Rapport().Objecten())
      if (typeid(*o) == typeid(T)) r.push_back(static_cast<T*>(o.get()));
    return r;
  }
  TContainerObject* Kop() {
    for (const auto& o : R().Objecten())
      if (auto* c = dynamic_cast<TContainerObject*>(o.get()); c && c->Soort() == 0) return c;
    return nullptr;
  }
  // A point of the header (surface coordinates) where nothing inside it lies.
  QPoint VrijInKop() {
    TContainerObject* kop = Kop();
    const QRect r = Vlak().ObjectRect(*kop);
    for (int y = r.top() + 2; y < r.bottom(); y += 4)
      for (int x = r.left() + 2; x < r.right(); x += 8)
        if (Vlak().ObjectOnder({x, y}) == kop) return {x, y};
    ADD_FAILURE() << "geen vrije plek in de kop";
    return r.center();
  }
  std::vector<TRapportObject*> Selectie() {
    std::vector<TRapportObject*> s;
    for (int i = 0; i < R().SelectedObjectCount(); ++i) s.push_back(R().SelectedObjects(i));
    return s;
  }
};

TEST_F(PaletTest, TreeShowsTheDataDefinitionsWithPanels) {
  EXPECT_EQ(P().windowTitle(), QStringLiteral("Variabelen"));
  EXPECT_TRUE(P().isVisible());
  EXPECT_FALSE(P().windowFlags() & Qt::WindowStaysOnTopHint);  // not above the dialogs
  QTreeWidget* boom = P().OlnVariabelen;
  ASSERT_EQ(boom->topLevelItemCount(), 6);
  EXPECT_EQ(boom->topLevelItem(0)->text(0), QStringLiteral("Algemeen"));
  EXPECT_EQ(boom->topLevelItem(0)->child(1)->child(1)->text(0), QStringLiteral("Arbeidskosten"));
  EXPECT_EQ(boom->visualItemRect(boom->topLevelItem(0)).height(), 13);
  for (QWidget* w : {static_cast<QWidget*>(P().PnlSysInfo), static_cast<QWidget*>(P().PnlTekst),
                     static_cast<QWidget*>(P().PnlVarTabel), static_cast<QWidget*>(P().PnlLogo)})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(P().PnlBitmap->isHidden());
  EXPECT_TRUE(P().PnlGrafiek->isHidden());
  EXPECT_FALSE(P().PnlGrafiek->isEnabled());

  P().MitFullcollapseClick();
  EXPECT_FALSE(boom->topLevelItem(0)->isExpanded());
  boom->setCurrentItem(boom->topLevelItem(0));
  P().MitExpandtreeClick();
  EXPECT_TRUE(boom->topLevelItem(0)->isExpanded());
  EXPECT_FALSE(boom->topLevelItem(0)->child(1)->isExpanded());
  P().BtnOk->click();
  EXPECT_FALSE(P().isVisible());
}

TEST_F(PaletTest, VariableWithSubVariablesGivesAColumnOfObjects) {
  R().VrijContainers(0);  // the header would take the drop
  R().SetOpgeslagen(true);
  Sleep("Kosten totaal", {130, 100});
  EXPECT_FALSE(P().Sleept());
  const auto vars = Op<TVarObject>();
  ASSERT_EQ(vars.size(), 3u);
  const std::vector<std::string> sleutels = {"KOSTEN", "VOERKOST", "KOSTEN.ARBEID"};
  const std::vector<int> inspringen = {0, 1, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(R().Opslag().SleutelVan(vars[i]->Element()), sleutels[i]);
    EXPECT_EQ(vars[i]->Top(), 96 + 16 * static_cast<int>(i));
    EXPECT_EQ(vars[i]->Left(), R().Marges().links);
    EXPECT_EQ(vars[i]->Inspringen(), inspringen[i]);
  }
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{vars[2]});
  EXPECT_FALSE(R().Opgeslagen());
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QStringLiteral("Gewijzigd"));
}

TEST_F(PaletTest, NonUniqueVariablesAndGroups) {
  struct Geval {
    std::string node;
    std::vector<std::string> sleutels;  // the objects made, top down
    std::vector<int> inspringen;
  };
  const std::vector<Geval> gevallen = {
      // Its parent's object comes first, directly above it.
      {"Arbeidskosten", {"KOSTEN", "KOSTEN.ARBEID"}, {0, 1}},
      // Under a group line: its own object only.
      {"Losse variabele", {".LOS"}, {0}},
      // A group under a variable is not reached through.
      {"Mestafzet", {"MEST"}, {0}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.node);
    for (TVarObject* v : Op<TVarObject>()) R().VrijObject(v);
    Sleep(g.node, {130, 200});
    const auto vars = Op<TVarObject>();
    ASSERT_EQ(vars.size(), g.sleutels.size());
    for (size_t i = 0; i < vars.size(); ++i) {
      EXPECT_EQ(R().Opslag().SleutelVan(vars[i]->Element()), g.sleutels[i]);
      EXPECT_EQ(vars[i]->Top(), 192 + 16 * static_cast<int>(i));
      EXPECT_EQ(vars[i]->Inspringen(), g.inspringen[i]);
    }
  }
}

TEST_F(PaletTest, WhatCannotBeDroppedMakesNothing) {
  const size_t voor = R().Objecten().size();
  R().SetOpgeslagen(true);
  // A variable with a table below it does not drag at all.
  Sleep("Resultaat", {130, 300});
  EXPECT_FALSE(P().Sleept());
  // A group line on the page, a variable on a text object or outside the page.
  Sleep("Algemeen", {130, 300});
  auto tekst = std::make_unique<TTekstObject>(&R());
  tekst->SetBounds(104, 400, 200, 32);
  R().VoegObjectToe(std::move(tekst));
  Sleep("Versie rekenmodel", {110, 410});
  Sleep("Versie rekenmodel", frm_->PnlStatusBar, {5, 5});
  EXPECT_EQ(R().Objecten().size(), voor + 1);
  // The group line's drop was taken by the page (it marks the set); the others were not.
  EXPECT_FALSE(R().Opgeslagen());
  EXPECT_FALSE(P().Sleept());

  // Without a layout set the page takes nothing.
  R().VrijLayoutSet();
  R().SetOpgeslagen(true);
  Sleep("Kosten totaal", {130, 100});
  SleepPaneel(P().PnlTekst, {130, 100});
  EXPECT_TRUE(R().Objecten().empty());
  EXPECT_TRUE(R().Opgeslagen());
}

TEST_F(PaletTest, TablesColumnsAndCells) {
  R().VrijContainers(0);
  // A double click on a column of a table with fixed items adds its items once.
  DubbelKlik("Aantal");
  TPaletNode* aantal = Node("Aantal");
  ASSERT_EQ(aantal->kinderen.size(), 2u);
  EXPECT_EQ(aantal->kinderen[0]->naam, "Nuchtere kalveren");
  EXPECT_EQ(P().Item(aantal)->childCount(), 2);
  DubbelKlik("Aantal");
  EXPECT_EQ(aantal->kinderen.size(), 2u);
  EXPECT_EQ(P().Item(aantal)->childCount(), 2);
  // Items come from the output sets: nothing to add.
  DubbelKlik("Prijs");
  EXPECT_TRUE(Node("Prijs")->kinderen.empty());
  QCoreApplication::processEvents();

  Sleep("Vleeskalveren", {130, 100});
  auto cellen = Op<TTabVarObject>();
  ASSERT_EQ(cellen.size(), 1u);
  EXPECT_EQ(cellen[0]->TabelSleutel(), "TABVAST");
  EXPECT_EQ(cellen[0]->KolomSleutel(), "TABVAST.AANTAL");
  EXPECT_EQ(cellen[0]->Rij(), 1);
  EXPECT_EQ(cellen[0]->Top(), 96);
  EXPECT_EQ(cellen[0]->Velden().Veld(0).Caption(), "380");

  Sleep("Voeders", {130, 200});
  auto tabellen = Op<TMaxTabel>();
  ASSERT_EQ(tabellen.size(), 1u);
  EXPECT_EQ(tabellen[0]->Tabel(), R().Opslag().Zoek("TABVAR"));
  EXPECT_EQ(tabellen[0]->Top(), 192);
  // Bound before it was placed: its column has a width of its own.
  ASSERT_EQ(tabellen[0]->Kolommen().size(), 1u);
  EXPECT_GT(tabellen[0]->Kolommen()[0].second->breedte, 0);
  EXPECT_GT(tabellen[0]->Width(), tabellen[0]->NaamBreedte());
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{tabellen[0]});

  Sleep("Prijs", {130, 400});
  auto kolommen = Op<TTabelKolomTabel>();
  ASSERT_EQ(kolommen.size(), 1u);
  EXPECT_EQ(kolommen[0]->Kolom(), R().Opslag().Zoek("TABVAR.PRIJS"));
  EXPECT_EQ(kolommen[0]->AantalRijen(), 3);
  EXPECT_EQ(kolommen[0]->Top(), 400);
  // Its rows are its column's cells: a variable dropped on it would not be saved, so it is
  // not taken.
  Sleep("Versie rekenmodel", Vlak().ObjectRect(*kolommen[0]).topLeft() + QPoint(20, 24));
  Sleep("Nuchtere kalveren", Vlak().ObjectRect(*kolommen[0]).topLeft() + QPoint(20, 24));
  EXPECT_EQ(kolommen[0]->AantalRijen(), 3);
  EXPECT_TRUE(Op<TVarObject>().empty());
}

TEST_F(PaletTest, DropsIntoALooseVariablesTableAndTheHeader) {
  SleepPaneel(P().PnlVarTabel, {130, 300});
  auto losse = Op<TLosVarTabel>();
  ASSERT_EQ(losse.size(), 1u);
  TLosVarTabel* tabel = losse[0];
  tabel->SetHeight(64);
  const QPoint in = Vlak().ObjectRect(*tabel).topLeft() + QPoint(20, 40);
  Sleep("Versie rekenmodel", in);
  ASSERT_EQ(tabel->AantalRijen(), 1);
  EXPECT_EQ(R().Opslag().SleutelVan(tabel->Rij(0).Element()), "VERSIE");
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{tabel});

  // A cell inserted above the first row; the table stays the selection, so deleting it frees
  // table and rows together.
  DubbelKlik("Aantal");
  Sleep("Nuchtere kalveren", Vlak().ObjectRect(*tabel).topLeft() + QPoint(20, 2));
  ASSERT_EQ(tabel->AantalRijen(), 2);
  auto* cel = dynamic_cast<TTabVarObject*>(&tabel->Rij(0));
  ASSERT_NE(cel, nullptr);
  EXPECT_EQ(cel->Rij(), 0);
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{tabel});
  // Tables, columns and panels are not taken by a loose-variables table.
  Sleep("Voeders", Vp(), Vlak().ObjectRect(*tabel).topLeft() + QPoint(20, 2));
  SleepPaneel(P().PnlTekst, Vlak().ObjectRect(*tabel).topLeft() + QPoint(20, 2));
  EXPECT_EQ(tabel->AantalRijen(), 2);
  EXPECT_TRUE(Op<TMaxTabel>().empty());
  EXPECT_TRUE(Op<TTekstObject>().empty());
  Vlak().VerwijderSelectie();
  EXPECT_TRUE(Op<TLosVarTabel>().empty());

  // Into the header: the variable and a system-data panel inside it.
  TContainerObject* kop = Kop();
  ASSERT_NE(kop, nullptr);
  const size_t binnen = kop->Objecten().size();
  const QPoint vrij = VrijInKop();
  Sleep("Versie rekenmodel", vrij);
  ASSERT_EQ(kop->Objecten().size(), binnen + 1);
  auto* var = dynamic_cast<TVarObject*>(kop->Objecten().back());
  ASSERT_NE(var, nullptr);
  const QPoint lokaal = vrij - QPoint(kop->Left(), kop->Top());
  EXPECT_EQ(var->Top(), lokaal.y() / 16 * 16);
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{var});
  SleepPaneel(P().PnlSysInfo, VrijInKop());
  EXPECT_NE(dynamic_cast<TSysDataObject*>(kop->Objecten().back()), nullptr);
  // A table is not placed in a header.
  Sleep("Voeders", VrijInKop());
  EXPECT_EQ(kop->Objecten().size(), binnen + 2);
  EXPECT_TRUE(Op<TMaxTabel>().empty());
}

TEST_F(PaletTest, EachPanelGivesItsObject) {
  SleepPaneel(P().PnlSysInfo, {130, 200});
  SleepPaneel(P().PnlTekst, {130, 300});
  SleepPaneel(P().PnlVarTabel, {130, 400});
  SleepPaneel(P().PnlLogo, {130, 500});
  ASSERT_EQ(Op<TSysDataObject>().size(), 1u);
  ASSERT_EQ(Op<TTekstObject>().size(), 1u);
  ASSERT_EQ(Op<TLosVarTabel>().size(), 1u);
  ASSERT_EQ(Op<TLogoObject>().size(), 1u);
  EXPECT_EQ(Op<TSysDataObject>()[0]->Top(), 192);
  EXPECT_EQ(Op<TTekstObject>()[0]->Top(), 288);
  EXPECT_EQ(Op<TLosVarTabel>()[0]->Top(), 400);
  EXPECT_EQ(Op<TLogoObject>()[0]->Top(), 496);
  EXPECT_EQ(Selectie(), std::vector<TRapportObject*>{Op<TLogoObject>()[0]});
}

TEST_F(PaletTest, HiddenBitmapPanelAsksForItsPictureFirst) {
  struct Kiezer : TRapportUI {
    std::string bestand;
    int gevraagd = 0;
    std::optional<std::string> KiesBestand(const std::string&) override {
      ++gevraagd;
      return bestand;
    }
  } kiezer;
  kiezer.bestand = (dir_ / "logo5wit.bmp").string();
  Vlak().SetObjectDialogen(&kiezer);
  SleepPaneel(P().PnlBitmap, {130, 200});
  Vlak().SetObjectDialogen(nullptr);
  EXPECT_EQ(kiezer.gevraagd, 1);
  const auto plaatjes = Op<TBitmapObject>();
  ASSERT_EQ(plaatjes.size(), 1u);
  EXPECT_EQ(plaatjes[0]->Top(), 192);
  // Not in a header.
  SleepPaneel(P().PnlBitmap, VrijInKop());
  EXPECT_EQ(Op<TBitmapObject>().size(), 1u);
  EXPECT_EQ(kiezer.gevraagd, 1);
}

TEST_F(PaletTest, DragOverShowsWhereADropIsTaken) {
  auto cursor = [] {
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
  };
  auto isHand = [] {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->pixmap().cacheKey() == HandDragCursor().pixmap().cacheKey();
  };
  EXPECT_EQ(P().OlnVariabelen->viewport()->cursor().pixmap().cacheKey(),
            HandCursor().pixmap().cacheKey());
  EXPECT_EQ(P().PnlTekst->cursor().pixmap().cacheKey(), HandCursor().pixmap().cacheKey());

  QWidget* boom = P().OlnVariabelen->viewport();
  const QPoint van = Midden("Voeders");
  QTest::mousePress(boom, Qt::LeftButton, {}, van);
  QTest::mouseMove(boom, van + QPoint(6, 2));
  ASSERT_TRUE(P().Sleept());
  EXPECT_EQ(P().SleepSoort(), TFrmVariabele::kTabel);
  EXPECT_TRUE(isHand());
  QTest::mouseMove(Vp(), {130, 300});  // the page
  EXPECT_TRUE(isHand());
  QTest::mouseMove(Vp(), VrijInKop());  // a header takes any drag
  EXPECT_TRUE(isHand());
  auto tekst = std::make_unique<TTekstObject>(&R());
  tekst->SetBounds(104, 400, 200, 32);
  R().VoegObjectToe(std::move(tekst));
  QTest::mouseMove(Vp(), {110, 410});  // a text takes none
  EXPECT_EQ(cursor(), Qt::ForbiddenCursor);
  QTest::mouseMove(frm_->PnlStatusBar, {5, 5});
  EXPECT_EQ(cursor(), Qt::ForbiddenCursor);
  QTest::mouseRelease(frm_->PnlStatusBar, Qt::LeftButton, {}, {5, 5});
  EXPECT_FALSE(P().Sleept());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Only the palette's drags: anything else is refused by the page.
  EXPECT_TRUE(Vlak().RapportDragOver(P().OlnVariabelen));
  EXPECT_TRUE(Vlak().RapportDragOver(P().PnlLogo));
  EXPECT_FALSE(Vlak().RapportDragOver(P().BtnOk));
  EXPECT_FALSE(Vlak().RapportDragOver(nullptr));
}

TEST_F(PaletTest, DroppedObjectsSurviveSavingAndReopening) {
  Sleep("Kosten totaal", {130, 200});
  DubbelKlik("Aantal");
  Sleep("Vleeskalveren", {130, 256});
  Sleep("Voeders", {130, 288});
  Sleep("Prijs", {130, 480});
  SleepPaneel(P().PnlVarTabel, {130, 600});
  Sleep("Mestafzet", Vlak().ObjectRect(*Op<TLosVarTabel>()[0]).topLeft() + QPoint(20, 8));

  R().BewaarPagina();
  const std::string voor = PdfTekst(R(), "voor.pdf");
  for (const char* tekst : {"Kosten totaal", "12345", "8000", "4345", "380", "Melkpoeder", "2.15",
                            "0.31", "Mestafzet", "830"})
    EXPECT_NE(voor.find(tekst), std::string::npos) << tekst << "\n" << voor;

  OpslaanEnWeerOpenen("palet.lys", voor);
}

// ---------------------------------------------------------------------------------------------
// Overview and search

// A layout set of the palette's data definitions with a variable object of each key given.
std::string PaletLys(const std::filesystem::path& map, const std::string& naam,
                     const std::vector<std::string>& sleutels, const std::string& tabel = {}) {
  TRapport maker;
  TPaletNode boom;
  LeesDSDBestand(kPaletDsd, maker.Opslag(), boom);
  maker.ZetLayoutSet(std::make_unique<TLayoutSet>(maker, 1, false));
  maker.LayoutSet()->plannen = 1;
  int top = 96;
  for (const std::string& s : sleutels) {
    auto var = std::make_unique<TVarObject>(&maker);
    var->SetBounds(56, top, 600, 16);
    var->KoppelElement(dynamic_cast<TOpslagElement*>(maker.Opslag().Zoek(s)));
    maker.VoegObjectToe(std::move(var));
    top += 16;
  }
  if (!tabel.empty()) {
    auto t = std::make_unique<TMaxTabel>(&maker);
    t->SetBounds(56, top, 600, 64);
    t->KoppelTabel(dynamic_cast<TTabelOpslagList*>(maker.Opslag().Zoek(tabel)));
    maker.VoegObjectToe(std::move(t));
  }
  const std::string bestand = (map / naam).string();
  maker.BewaarLayoutSet(bestand);
  return bestand;
}

TEST(BevatNaamTest, NameOrALevelBelowIt) {
  TRapport r;
  for (const char* n : {"kosten", "TABVAST.AANTAL", "A.B.C", "KOSTEN"}) r.VoegNaamToe(n);
  EXPECT_EQ(r.OverzichtNamen(),
            (std::vector<std::string>{"KOSTEN", "TABVAST.AANTAL", "A.B.C", "KOSTEN"}));
  const std::vector<std::pair<std::string, bool>> gevallen = {
      {"KOSTEN", true},  {"Kosten", true}, {"TABVAST", true}, {"tabvast.aantal", true},
      {"AANTAL", false}, {"KOST", false},  {"VAST", false},   {"B", true},
      {"A.B", true},     {"C", false},     {"", false},       {"TABVAST.", false},
  };
  for (const auto& [naam, verwacht] : gevallen) EXPECT_EQ(r.BevatNaam(naam), verwacht) << naam;
  r.LeegOverzicht();
  EXPECT_FALSE(r.BevatNaam("KOSTEN"));
}

TEST_F(PaletTest, OverviewListsEachNameOnceInOrder) {
  const std::string bestand =
      PaletLys(dir_.path(), "ovz.lys", {"VOERKOST", "KOSTEN", "VERSIE", "KOSTEN"}, "TABVAR");
  R().VrijLayoutSet();
  rtl::TStringList regels;
  regels.Add(bestand + "\t\t0\t0\t");
  frm_->LaadLayoutSets(regels);
  frm_->MitOvzVarenTabClick();
  QListWidget* lijst = frm_->Overzicht().LstVarOverzicht;
  std::vector<std::string> namen;
  for (int i = 0; i < lijst->count(); ++i) namen.push_back(lijst->item(i)->text().toStdString());
  EXPECT_EQ(namen, (std::vector<std::string>{"KOSTEN", "TABVAR", "VERSIE", "VOERKOST"}));
  frm_->Overzicht().close();
  EXPECT_EQ(lijst->count(), 0);
  EXPECT_EQ(R().OverzichtNamen().size(), 5u);
  // Freeing the set empties the names.
  R().VrijLayoutSet();
  EXPECT_TRUE(R().OverzichtNamen().empty());
}

class ZoekTest : public PaletTest {
 protected:
  ZoekTest() {
    map_ = dir_.path() / "lys";
    std::filesystem::create_directories(map_ / "sub.lys");
    a_ = PaletLys(map_, "a.lys", {"KOSTEN.ARBEID"});
    b_ = PaletLys(map_, "B.LYS", {"VERSIE"}, "TABVAR");
    c_ = (map_ / "c.lys").string();
    testutil::WriteBytes(c_, "geen layoutset");
    PaletLys(map_, ".verborgen.lys", {"KOSTEN"});
    PaletLys(map_ / "sub.lys", "d.lys", {"KOSTEN"});
    testutil::WriteBytes(map_ / "notities.txt", "tekst");
    testutil::WriteBytes(map_ / "marbo.ini", "[Kaders]\r\n");
    frm_->MitZoekVarenTabClick();
    zoek_ = frm_->findChild<TFrmZoekVarenTab*>();
  }

  std::vector<std::string> Lijst(QListWidget* l) {
    std::vector<std::string> r;
    for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->text().toStdString());
    return r;
  }
  void Zoek(const std::string& naam, const std::string& masker = "*.lys") {
    zoek_->Edttabelnaam->setText(QString::fromStdString(naam));
    zoek_->EdtDir->setText(QString::fromStdString(map_.string()));
    zoek_->EdtBestandsCriteria->setText(QString::fromStdString(masker));
    zoek_->BtnZoek->click();
  }

  std::filesystem::path map_;
  std::string a_, b_, c_;
  TFrmZoekVarenTab* zoek_ = nullptr;
};

TEST_F(ZoekTest, FindsTheFilesThatUseTheName) {
  ASSERT_NE(zoek_, nullptr);
  EXPECT_TRUE(zoek_->isVisible());
  EXPECT_EQ(zoek_->EdtBestandsCriteria->text(), QStringLiteral("*.lys"));
  R().SetOpgeslagen(true);
  Zoek("kosten");
  EXPECT_EQ(Lijst(zoek_->LbxBestanden), (std::vector<std::string>{a_, b_, c_}));
  EXPECT_EQ(Lijst(zoek_->LbxResultaten), std::vector<std::string>{a_});
  EXPECT_EQ(zoek_->LbxBestanden->currentRow(), 2);
  // The damaged file was told of, and the search went on past it.
  const auto& records = berichten_->Records();
  const std::string fout = "Fout bij inlezen LYS-bestand " + c_;
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [&](const auto& r) { return r.request.text.rfind(fout, 0) == 0; }));

  Zoek("TABVAR");
  EXPECT_EQ(Lijst(zoek_->LbxResultaten), std::vector<std::string>{b_});
  Zoek("ARBEID");
  EXPECT_TRUE(Lijst(zoek_->LbxResultaten).empty());

  // "*" takes every file but the hidden ones and the settings file.
  Zoek("VERSIE", "*");
  const std::string notities = (map_ / "notities.txt").string();
  EXPECT_EQ(Lijst(zoek_->LbxBestanden), (std::vector<std::string>{a_, b_, c_, notities}));
  EXPECT_EQ(Lijst(zoek_->LbxResultaten), std::vector<std::string>{b_});
}

TEST_F(ZoekTest, AFolderThatDoesNotExistDoesNothing) {
  const size_t meldingen = berichten_->Records().size();
  zoek_->EdtDir->setText(QString::fromStdString((dir_.path() / "nergens").string()));
  zoek_->BtnZoek->click();
  EXPECT_EQ(zoek_->LbxBestanden->count(), 0);
  EXPECT_TRUE(R().HeeftLayoutSet());
  EXPECT_EQ(berichten_->Records().size(), meldingen);
}

TEST_F(ZoekTest, UnsavedEditsAreAskedForFirst) {
  Sleep("Versie rekenmodel", {130, 200});
  ASSERT_FALSE(R().Opgeslagen());
  const size_t objecten = R().Objecten().size();
  berichten_->QueueAnswer(rtl::mrCancel);
  Zoek("KOSTEN");
  EXPECT_EQ(berichten_->Records().back().request.text.rfind("Bestand ", 0), 0u);
  EXPECT_TRUE(zoek_->LbxResultaten->count() == 0);
  EXPECT_EQ(R().Objecten().size(), objecten);
  EXPECT_FALSE(R().Opgeslagen());
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QStringLiteral("Gewijzigd"));

  // No: the edits go and the search runs.
  berichten_->QueueAnswer(rtl::mrNo);
  Zoek("KOSTEN");
  EXPECT_EQ(Lijst(zoek_->LbxResultaten), std::vector<std::string>{a_});
}

}  // namespace

TEST_F(PaletTest, OpensBesideTheSurfaceBelowNoDialogAndNotInThePreview) {
  report::TFrmVariabele& palet = frm_->Palet();
  // A tool window of the report window, not one that stays above every window (and so above
  // the dialogs the report window opens).
  EXPECT_EQ(palet.parentWidget(), frm_.get());
  EXPECT_TRUE(palet.isWindow());
  EXPECT_EQ(palet.windowType(), Qt::Tool);
  EXPECT_FALSE(palet.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  frm_->SpeedButton1Click();
  QApplication::processEvents();
  ASSERT_TRUE(palet.isVisible());
  const QRect plek(palet.pos(), palet.size());
  const auto globaal = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  // Not over the menu bar or the tool bars, level with the surface's top or beside the window.
  EXPECT_FALSE(plek.intersects(globaal(frm_->menuBar())));
  for (QToolBar* balk : frm_->findChildren<QToolBar*>()) {
    if (balk->isVisible()) EXPECT_FALSE(plek.intersects(globaal(balk)));
  }
  EXPECT_GE(plek.top(), globaal(&Vlak()).top());
  EXPECT_TRUE(palet.screen()->availableGeometry().contains(plek));

  // The preview has no use for it; back in the editor it is there again.
  berichten_->QueueAnswer(rtl::mrNo);  // leave the editor without saving
  frm_->ZetModus(0);
  EXPECT_FALSE(palet.isVisible());
  frm_->ZetModus(1);
  EXPECT_TRUE(palet.isVisible());
  palet.close();
  berichten_->QueueAnswer(rtl::mrNo);
  frm_->ZetModus(0);
  frm_->ZetModus(1);
  EXPECT_FALSE(palet.isVisible());  // closed by the user: it stays closed
}

}  // namespace report
