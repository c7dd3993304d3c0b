// The plan open dialog: what it lists, what a choice returns and the currency rule.
#include "input/ui/lx_open_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>

#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "support/test_util.h"

using forms::FromQString;
using forms::ToQString;

namespace input {
namespace {

// Checks the plan open dialog by writing small sets into a temporary folder, showing the form on
// them and calling its handlers as mouse and keyboard would. The settings go in through
// TLxOpenDialog: the form fills its list from Filter, InitialDir and SelValuta when shown, so
// these must be set before Show. A confirmed choice comes back in Bestanden, FileName and
// SelValuta of that same object, so it carries over to the next form unless a test resets it.
// Messages land in a scripted service, where the tests count and read them.
std::string Qdm(const std::string& omschr, const std::string& valuta) {
  std::string s = "(--- DZM-STARTER-UITBETSYS ---)\r\nVERSIE\tDZM 2010.02 - 17 juni 2011\r\n";
  s += "OMSCHR\t" + omschr + "\r\n";
  if (!valuta.empty()) s += "VALUTA\t" + valuta + "\r\n";
  return s;
}

// Members are destroyed in reverse order, so scope_ goes first, while the dialog and the folder
// still exist. messages_ only points at the service handed to scope_ and must not be used after
// it.
class OpenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<rtl::TScriptedMessageService>();
    // The pointer has to be taken before the move on the next line empties scripted.
    messages_ = scripted.get();
    scope_ = std::make_unique<rtl::TScopedMessages>(std::move(scripted));
    // Pairs of label and mask, separated by bars. The first pair is in force when the form opens,
    // so only *.qdm files are listed.
    dialog_.Filter = "DZM uitvoersets (*.qdm)|*.qdm|alle bestanden(*.*)|*.*";
    // The same keys that Qdm writes at the start of its lines; the dialog finds description and
    // currency by them.
    dialog_.VarOmschr = "OMSCHR";
    dialog_.VarValuta = "VALUTA";
    dialog_.InitialDir = dir_.path().string();
  }
  void Write(const std::string& name, const std::string& bytes) {
    testutil::WriteBytes(dir_ / name, bytes);
  }
  // The form, shown (which fills the grid) but not waiting for anyone.
  std::unique_ptr<TOpenDialogFrm> Show() {
    auto frm = std::make_unique<TOpenDialogFrm>(dialog_);
    frm->show();
    return frm;
  }
  // Reads the cells as shown, with the leading space and the lower case the grid gives them. A
  // missing item becomes an empty string, so a test fails on the comparison instead of on a null
  // pointer.
  static std::vector<std::string> Column(const TOpenDialogFrm& frm, int col) {
    std::vector<std::string> r;
    for (int i = 0; i < frm.GrdBestanden->rowCount(); ++i) {
      const QTableWidgetItem* it = frm.GrdBestanden->item(i, col);
      r.push_back(it ? FromQString(it->text()) : "");
    }
    return r;
  }
  // Searches by RijBestand, the name as it is on disk, because the cell text is in lower case.
  // Gives -1 for a file that is not listed.
  static int RowOf(const TOpenDialogFrm& frm, const std::string& name) {
    for (int i = 0; i < frm.GrdBestanden->rowCount(); ++i)
      if (frm.RijBestand(i) == name) return i;
    return -1;
  }
  // Selects the named rows as with Ctrl-clicks, then confirms.
  void Choose(TOpenDialogFrm& frm, const std::vector<std::string>& names) {
    // The plain click drops any earlier selection, so names must hold at least one file. Ctrl
    // toggles, so a name given twice would end up unselected.
    frm.GridMouseUp(RowOf(frm, names.front()), Qt::NoModifier);
    for (size_t i = 1; i < names.size(); ++i)
      frm.GridMouseUp(RowOf(frm, names[i]), Qt::ControlModifier);
    frm.BtnOkClick();
  }
  std::string Path(const std::string& name) const { return dir_.path().string() + "/" + name; }

  testutil::TempDir dir_;
  TLxOpenDialog dialog_;
  rtl::TScriptedMessageService* messages_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> scope_;
};

TEST(OpenDialogItems, Versie) {
  EXPECT_EQ(TLxOpenDialog::Versie(), "VUZERUVEVAVO 2.02 - 5 juni 2000");
}

// With "eur" chosen, a.qdm drops out for its currency and f.txt for the mask. c.qdm has no VALUTA
// line and counts as nvt, which fits beside any currency.
TEST_F(OpenDialogTest, ListsOnlyTheChosenCurrencyAndNvt) {
  Write("B.qdm", Qdm("Plan Euro", "eur"));
  Write("a.qdm", Qdm("Plan Gulden", "gld"));
  Write("c.qdm", Qdm("Zonder valuta", ""));
  Write("d.qdm", Qdm("Dollar", "usd"));
  Write("e.qdm", Qdm("Nvt", "NVT"));
  Write("f.txt", Qdm("Ander masker", "eur"));
  dialog_.SelValuta = "eur";
  auto frm = Show();
  // A currency the report cannot read stays in view, whatever the filter, to say why.
  EXPECT_EQ(Column(*frm, 0), (std::vector<std::string>{"b.qdm", "c.qdm", "d.qdm", "e.qdm"}));
  EXPECT_EQ(Column(*frm, 1),
            (std::vector<std::string>{" plan euro", " zonder valuta",
                                      " onbekende valuta \"usd\" (eur of gld verwacht)", " nvt"}));
  EXPECT_EQ(Column(*frm, 2), (std::vector<std::string>{" eur", " nvt", " ", " nvt"}));
  EXPECT_EQ(frm->RijBestand(0), "B.qdm");  // shown in lower case, opened as it is named
  // Four rows leave the currency column hidden; ManyFilesShowTheCurrencyColumn has nine and sees
  // it. The cells are filled either way, which is why Column can read them.
  EXPECT_TRUE(frm->GrdBestanden->isColumnHidden(2));
  EXPECT_FALSE(frm->ChkGld->isChecked());
  EXPECT_FALSE(frm->ChkGld->isEnabled());

  // An empty SelValuta sets no currency, so the guilder plan joins the list; f.txt stays out
  // because the mask still holds.
  dialog_.SelValuta = "";
  auto alle = Show();
  EXPECT_EQ(Column(*alle, 0),
            (std::vector<std::string>{"a.qdm", "b.qdm", "c.qdm", "d.qdm", "e.qdm"}));
}

TEST_F(OpenDialogTest, ManyFilesShowTheCurrencyColumn) {
  for (int i = 0; i < 9; ++i) Write("p" + std::to_string(i) + ".qdm", Qdm("p", "eur"));
  auto frm = Show();
  EXPECT_EQ(frm->GrdBestanden->rowCount(), 9);
  EXPECT_FALSE(frm->GrdBestanden->isColumnHidden(2));
  // A narrow column beside the names.
  EXPECT_GT(frm->GrdBestanden->columnWidth(2), 0);
  EXPECT_LT(frm->GrdBestanden->columnWidth(2), frm->GrdBestanden->columnWidth(0));
}

TEST_F(OpenDialogTest, NamesAndDescriptionsAreShownWhole) {
  // In a folder with a long path, so that the path cannot push the list aside.
  const std::string diep = std::string(120, 'm');
  std::filesystem::create_directories(dir_ / diep);
  dialog_.InitialDir = (dir_ / diep).string();
  const std::string lang =
      "Starter met voeding volgens het nieuwe schema en een hogere prijs voor het vlees";
  Write(diep + "/nuka_capaciteit_2024.qdm", Qdm("Kort", "eur"));
  Write(diep + "/starter_economie_basis.qdm", Qdm(lang, "eur"));
  auto frm = Show();
  frm->resize(631, 284);
  // Lets the layout act on the new size; widths measured before this would be the old ones.
  QApplication::processEvents();
  QTableWidget& grid = *frm->GrdBestanden;
  ASSERT_EQ(grid.rowCount(), 2);
  const QFontMetrics fm(grid.font());
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      const QTableWidgetItem* item = grid.item(row, col);
      EXPECT_GE(grid.columnWidth(col), fm.horizontalAdvance(item->text())) << row << " " << col;
      // The cells start with a space as a margin, the tooltips do not.
      EXPECT_EQ(item->toolTip(), item->text().trimmed());
    }
  }
  EXPECT_EQ(grid.columnWidth(0) >= 80 && grid.columnWidth(1) >= 290, true);
  // Row 1 holds the long description, since "nuka" sorts before "starter".
  EXPECT_EQ(FromQString(grid.item(1, 1)->toolTip()), rtl::casefold::LowerCase(lang));
  // The heading "Omschrijving" stays in view beside the names, whatever the path.
  const QFontMetrics kop(grid.horizontalHeader()->font());
  EXPECT_GE(grid.viewport()->width(),
            grid.columnWidth(0) + kop.horizontalAdvance(QStringLiteral(" Omschrijving")));
  EXPECT_GE(grid.viewport()->width(), grid.columnWidth(0) + 290);
  // The folders keep their panel's width, and the path stands whole on as many lines as it needs.
  const std::string pad = (dir_ / diep).string() + "/";
  EXPECT_EQ(FromQString(frm->LblPath->toolTip()), pad);
  // The label text carries zero-width spaces (0x200B) where a line may break. They have to be
  // taken out before comparing, while the tooltip holds the bare path.
  EXPECT_EQ(FromQString(frm->LblPath->text().remove(QChar(0x200B))), pad);
  EXPECT_GE(frm->LstDirectory->width(), 200);
  EXPECT_GE(frm->LblPath->width(), frm->LstDirectory->width() - 2);
}

TEST_F(OpenDialogTest, AFolderKeepsItsPanelAndItsPathWhole) {
  const std::string map = "plannen van het bedrijf/voorjaar 2026/kalveren";
  std::filesystem::create_directories(dir_ / map);
  const std::string lang =
      "Starter met voeding volgens het nieuwe schema en een hogere prijs voor het vlees en "
      "een lagere prijs voor het voer";
  Write(map + "/starter_economie_basis_met_een_lange_naam.qdm", Qdm(lang, "eur"));
  auto frm = Show();
  frm->resize(631, 284);
  QApplication::processEvents();
  const int mappen = frm->LstDirectory->width();
  // Into the folder with the long names, as the user double-clicks his way there.
  frm->ZetMap((dir_ / map).string());
  QApplication::processEvents();
  ASSERT_EQ(frm->GrdBestanden->rowCount(), 1);
  EXPECT_GE(frm->LstDirectory->width(), std::min(mappen, 200));
  EXPECT_GE(frm->LstDirectory->width(), 200);
  // The path stands whole: wrapped onto lines, none wider than the label, all in view.
  const QLabel& pad = *frm->LblPath;
  EXPECT_EQ(FromQString(pad.text().remove(QChar(0x200B))), (dir_ / map).string() + "/");
  // For a wrapping label the minimum width is that of its longest unbreakable piece, and
  // heightForWidth is the height its lines take at the present width. Both fitting means nothing
  // is cut off on either side.
  EXPECT_LE(pad.minimumSizeHint().width(), pad.width());
  EXPECT_LE(pad.heightForWidth(pad.width()), pad.height());
  EXPECT_TRUE(frm->rect().contains(pad.geometry()));
  EXPECT_FALSE(pad.geometry().intersects(frm->LstDirectory->geometry()));
}

TEST_F(OpenDialogTest, EmptyFolderOffersNothingToChoose) {
  auto frm = Show();
  EXPECT_EQ(frm->GrdBestanden->rowCount(), 0);  // no blank row under the headings
  // Row 0 does not exist here: the click must be ignored, and OK without a selection must leave
  // Bestanden and FileName empty.
  frm->GridMouseUp(0, Qt::NoModifier);
  frm->BtnOkClick();
  EXPECT_TRUE(dialog_.Bestanden.empty());
  EXPECT_EQ(dialog_.FileName, "");
}

// Within one choice the rows are judged from the top down, and the first real currency binds those
// below it: after e1 (eur) both the gld and the nvt sets are refused. The currency from an earlier
// choice does not bind in that way, since n1 and n2 are accepted under "eur" and turn SelValuta
// into "nvt".
TEST_F(OpenDialogTest, CurrencyRuleOfAChoice) {
  Write("e1.qdm", Qdm("e1", "eur"));
  Write("e2.qdm", Qdm("e2", "eur"));
  Write("g1.qdm", Qdm("g1", "gld"));
  Write("g2.qdm", Qdm("g2", "gld"));
  Write("n1.qdm", Qdm("n1", ""));
  Write("n2.qdm", Qdm("n2", "nvt"));
  struct Case {
    // The currency in force before the choice, which also filters the list; g1 and g2 can be
    // clicked only because it is empty in their case.
    std::string selValuta;
    std::vector<std::string> chosen;  // in grid order
    // Each accepted file is returned as its path, a bar and its currency; the loop puts the folder
    // in front.
    std::vector<std::string> accepted;
    std::string newSelValuta;
    std::string message;
  } cases[] = {
      {"",
       {"e1.qdm", "n1.qdm"},
       {"e1.qdm|eur"},
       "eur",
       "De valuta van uitvoerset \"n1.qdm\" is anders dan de valuta van het plan dat eerder in de "
       "lijst met selecties staat (eur) en wordt daarom gewijgerd."},
      {"eur", {"n1.qdm", "n2.qdm"}, {"n1.qdm|nvt", "n2.qdm|nvt"}, "nvt", ""},
      {"",
       {"e1.qdm", "g1.qdm", "g2.qdm", "n2.qdm"},
       {"e1.qdm|eur"},
       "eur",
       "De valuta van uitvoersets \"g1.qdm; g2.qdm en n2.qdm\" zijn anders dan de valuta van "
       "geselecteerde plannen die hoger in de lijst met selecties staan (eur) en worden daarom "
       "gewijgerd."},
      {"", {"e1.qdm", "e2.qdm"}, {"e1.qdm|eur", "e2.qdm|eur"}, "eur", ""},
  };
  for (const Case& c : cases) {
    dialog_.SelValuta = c.selValuta;
    dialog_.Bestanden.clear();
    // The service keeps its records through the loop, so each case counts from where the last one
    // ended.
    const size_t before = messages_->Records().size();
    auto frm = Show();
    Choose(*frm, c.chosen);
    std::vector<std::string> expected;
    for (const std::string& a : c.accepted) expected.push_back(Path(a));
    EXPECT_EQ(dialog_.Bestanden, expected) << c.chosen.front();
    EXPECT_EQ(dialog_.SelValuta, c.newSelValuta);
    // FileName is the bare path of the first accepted file, without the bar and the currency.
    EXPECT_EQ(dialog_.FileName, Path(c.chosen.front()));
    if (c.message.empty()) {
      EXPECT_EQ(messages_->Records().size(), before);
    } else {
      ASSERT_EQ(messages_->Records().size(), before + 1);
      EXPECT_EQ(messages_->Records().back().request.text, c.message);
      EXPECT_EQ(messages_->Records().back().request.kind, rtl::mtInformation);
    }
  }
}

// The reverse of the e1 and n1 case in CurrencyRuleOfAChoice: nvt on top binds nothing, so eur
// below it is still accepted and becomes the currency of the whole choice.
TEST_F(OpenDialogTest, NvtBeforeARealCurrencyIsAccepted) {
  // Sorted in the grid: "a" (nvt) comes before "b" (eur).
  Write("a.qdm", Qdm("a", "nvt"));
  Write("b.qdm", Qdm("b", "eur"));
  auto frm = Show();
  Choose(*frm, {"a.qdm", "b.qdm"});
  EXPECT_EQ(dialog_.Bestanden,
            (std::vector<std::string>{Path("a.qdm") + "|nvt", Path("b.qdm") + "|eur"}));
  EXPECT_EQ(dialog_.SelValuta, "eur");
}

// The names are padded to two digits so that they sort by number and row 7 is p07.qdm. The steps
// build on one another: each starts from the selection the one before it left, and OK in between
// does not clear it.
TEST_F(OpenDialogTest, SelectionRules) {
  for (int i = 0; i < 12; ++i)
    Write("p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".qdm", Qdm("p", "eur"));
  auto frm = Show();
  using S = std::set<int>;
  frm->GridMouseUp(10, Qt::NoModifier);
  frm->GridMouseUp(2, Qt::ControlModifier);
  EXPECT_EQ(frm->Selectie(), (S{2, 10}));
  frm->BtnOkClick();
  EXPECT_EQ(dialog_.FileName, Path("p02.qdm"));  // the first selected row
  EXPECT_EQ(dialog_.Bestanden.front(), Path("p02.qdm") + "|eur");

  frm->GridMouseUp(2, Qt::ControlModifier);  // toggles off
  EXPECT_EQ(frm->Selectie(), (S{10}));
  frm->GridMouseUp(7, Qt::ShiftModifier);  // from the highest selected row
  EXPECT_EQ(frm->Selectie(), (S{7, 8, 9, 10}));
  frm->GridMouseUp(4, Qt::NoModifier);
  EXPECT_EQ(frm->Selectie(), (S{4}));
  // The second argument is the row the key has arrived at. With row 4 selected, Shift and Down to
  // 6 give 4 to 6.
  frm->GridKeyUp(Qt::Key_Down, 6, Qt::ShiftModifier);  // anchor: the first selected row
  EXPECT_EQ(frm->Selectie(), (S{4, 5, 6}));
  // Row 2 lies above the selection 4 to 6, so the range runs from its last row, 6, up to 2 and
  // nothing already selected is lost.
  frm->GridKeyUp(Qt::Key_Up, 2, Qt::ShiftModifier);  // above the selection: from the last
  EXPECT_EQ(frm->Selectie(), (S{2, 3, 4, 5, 6}));
  frm->GridKeyUp(Qt::Key_A, 9, Qt::NoModifier);  // other keys change nothing
  EXPECT_EQ(frm->Selectie(), (S{2, 3, 4, 5, 6}));
  frm->GridKeyUp(Qt::Key_Down, 9, Qt::NoModifier);
  EXPECT_EQ(frm->Selectie(), (S{9}));
  // Focus entering the grid adds its row to the selection; unlike a plain click it does not drop
  // row 9.
  frm->GridEnter(1);
  EXPECT_EQ(frm->Selectie(), (S{1, 9}));
}

// With the input set filter a choice holds one file, so the modifiers lose their meaning: Ctrl on
// row 1 replaces row 0 instead of adding to it, and Shift gives one row instead of a range.
TEST_F(OpenDialogTest, InputSetFilterAllowsOneFile) {
  // An old input set in fixed columns: page code and question number in columns of 8.
  Write("plan1.dat", "ALG     2       Eerste plan\r\nALG     4.1     eur\r\n");
  Write("plan2.dat", "ALG     2       Tweede plan\r\nALG     4.1     gld\r\n");
  dialog_.Filter = "Invoersets (*.dat)|*.dat";
  // Page code and question number, with a space between them. They do for input sets what
  // VarOmschr and VarValuta do for output sets.
  dialog_.PagVrOmschr = "ALG 2";
  dialog_.PagVrValuta = "ALG 4.1";
  auto frm = Show();
  EXPECT_EQ(Column(*frm, 1), (std::vector<std::string>{"  eerste plan", "  tweede plan"}));
  EXPECT_EQ(Column(*frm, 2), (std::vector<std::string>{" eur", " gld"}));
  frm->GridMouseUp(0, Qt::NoModifier);
  frm->GridMouseUp(1, Qt::ControlModifier);
  EXPECT_EQ(frm->Selectie(), (std::set<int>{1}));
  frm->GridMouseUp(0, Qt::ShiftModifier);
  EXPECT_EQ(frm->Selectie(), (std::set<int>{0}));
}

TEST_F(OpenDialogTest, InputSetsInBothForms) {
  // Old sets have fixed columns; the program writes page, question, value and question text
  // separated by TABs. Neighbouring questions ("21", "4.10") must not be taken for the keys.
  Write("oud.dat", "ALG     2       Oud plan\r\nALG     4.1     gld\r\n*EOD\r\n");
  // The second line has spaces around its page and question, so the keys must match after
  // trimming. Question 4.10 says gld in each set, so a match on the first characters would give
  // the wrong currency: nieuw_geen.dat has no 4.1 line at all and must come out as nvt.
  const auto tab = [](const std::string& omschr, const std::string& valuta) {
    std::string s = "ALG\t21\tnee\tAndere vraag\r\nALG \t 2 \t" + omschr +
                    "\tOmschrijving van het plan\r\nALG\t4.10\tgld\tNog een vraag\r\n";
    if (!valuta.empty()) s += "ALG\t4.1\t" + valuta + "\tValuta (gld of eur)\r\n";
    return s + "*EOD\r\n";
  };
  Write("nieuw_eur.dat", tab("Nieuw plan", "eur"));
  Write("nieuw_gld.dat", tab("Gulden plan", "gld"));
  Write("nieuw_geen.dat", tab("Zonder valuta", ""));
  dialog_.Filter = "Invoersets (*.dat)|*.dat";
  dialog_.PagVrOmschr = "ALG 2";
  dialog_.PagVrValuta = "ALG 4.1";
  struct Case {
    std::string selValuta;
    std::vector<std::string> listed;
  } cases[] = {
      {"", {"nieuw_eur.dat", "nieuw_geen.dat", "nieuw_gld.dat", "oud.dat"}},
      {"eur", {"nieuw_eur.dat", "nieuw_geen.dat"}},
      {"gld", {"nieuw_geen.dat", "nieuw_gld.dat", "oud.dat"}},
      // "nvt" fixes no currency.
      {"nvt", {"nieuw_eur.dat", "nieuw_geen.dat", "nieuw_gld.dat", "oud.dat"}},
  };
  for (const Case& c : cases) {
    dialog_.SelValuta = c.selValuta;
    auto frm = Show();
    EXPECT_EQ(Column(*frm, 0), c.listed) << c.selValuta;
  }
  // The loop ended with "nvt" in SelValuta.
  dialog_.SelValuta = "";
  auto frm = Show();
  EXPECT_EQ(Column(*frm, 1), (std::vector<std::string>{" nieuw plan", " zonder valuta",
                                                       " gulden plan", "  oud plan"}));
  EXPECT_EQ(Column(*frm, 2), (std::vector<std::string>{" eur", " nvt", " gld", " gld"}));
}

// Choosing only n.qdm stores "nvt" in SelValuta. The next form must treat that like an empty value
// and list e.qdm and g.qdm as well, or the user could no longer pick a plan with a real currency.
TEST_F(OpenDialogTest, NvtChoiceKeepsEveryCurrencyOnOffer) {
  Write("e.qdm", Qdm("e", "eur"));
  Write("g.qdm", Qdm("g", "gld"));
  Write("n.qdm", Qdm("n", "nvt"));
  auto frm = Show();
  Choose(*frm, {"n.qdm"});
  EXPECT_EQ(dialog_.SelValuta, "nvt");
  auto weer = Show();
  EXPECT_EQ(Column(*weer, 0), (std::vector<std::string>{"e.qdm", "g.qdm", "n.qdm"}));
}

// Adds typing to the fixture. Enter decides by the text: a mask refills the list, a folder is
// entered, and anything else is taken as a file name.
class TypedTextTest : public OpenDialogTest {
 protected:
  void Type(TOpenDialogFrm& frm, const std::string& text) {
    frm.edtFile->setText(ToQString(text));
    // Setting the text does not act by itself; the Enter key does. sendEvent delivers it at once,
    // so the result can be checked on the next line.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(frm.edtFile, &enter);
  }
  static std::string Folder(const TOpenDialogFrm& frm) {
    return FromQString(frm.LblPath->text().remove(QChar(0x200B)));
  }
};

TEST_F(TypedTextTest, MaskRefillsTheList) {
  Write("a.qdm", Qdm("a", "eur"));
  Write("b.txt", Qdm("b", "eur"));
  Write("c.txt", Qdm("c", "gld"));
  auto frm = Show();
  EXPECT_EQ(frm->edtFile->text(), "*.qdm");
  // Selects a row first, to show that Enter on a mask refills the list and does not confirm that
  // row.
  frm->GridMouseUp(0, Qt::NoModifier);
  Type(*frm, "*.txt");
  EXPECT_EQ(Column(*frm, 0), (std::vector<std::string>{"b.txt", "c.txt"}));
  // A semicolon joins masks, and ? stands for one character, so "?.txt" finds b.txt and c.txt.
  Type(*frm, "*.qdm;?.txt");  // longer, still a mask
  EXPECT_EQ(Column(*frm, 0), (std::vector<std::string>{"a.qdm", "b.txt", "c.txt"}));
  EXPECT_TRUE(frm->isVisible());
  EXPECT_TRUE(dialog_.Bestanden.empty());
}

TEST_F(TypedTextTest, FolderIsEnteredUnderTheSameMask) {
  Write("top.qdm", Qdm("top", "eur"));
  std::filesystem::create_directories(dir_.path() / "sub");
  std::filesystem::create_directories(dir_.path() / "oudere_sets");
  Write("sub/s.qdm", Qdm("s", "eur"));
  Write("sub/s.txt", Qdm("s", "eur"));
  Write("oudere_sets/o.qdm", Qdm("o", "eur"));
  auto frm = Show();
  frm->GridMouseUp(0, Qt::NoModifier);
  const std::string top = Folder(*frm);
  // Each step starts in the folder the one before it reached: sub, then its neighbour oudere_sets,
  // then back to the top, then oudere_sets again by a name in capitals. The mask returns to the
  // field after each, ready for the next folder.
  for (const std::string typed : {"sub", "../oudere_sets", "..", "OUDERE_SETS"}) {
    Type(*frm, typed);
    EXPECT_TRUE(frm->isVisible()) << typed;
    EXPECT_EQ(frm->edtFile->text(), "*.qdm") << typed;
  }
  // The path shows the folder as it is named on disk, not as it was typed.
  EXPECT_EQ(Folder(*frm), top + "oudere_sets/");
  EXPECT_EQ(Column(*frm, 0), std::vector<std::string>{"o.qdm"});
  Type(*frm, "../sub");
  EXPECT_EQ(Folder(*frm), top + "sub/");
  // s.txt lies in the same folder and stays out, because the mask *.qdm went along.
  EXPECT_EQ(Column(*frm, 0), std::vector<std::string>{"s.qdm"});
  EXPECT_TRUE(dialog_.Bestanden.empty());
  EXPECT_EQ(dialog_.FileName, "");
}

// An output set is taken only when the report can read its currency line (GetBekendeValuta);
// one it refuses is listed greyed with the reason, and a click on it or its typed name says why
// and chooses nothing.
TEST_F(TypedTextTest, OutputSetsWhoseCurrencyTheReportCannotRead) {
  struct Case {
    std::string naam;
    std::string regels;  // the currency lines of the set
    std::string valuta;  // taken with this currency; empty: refused
    std::string reden;
  } cases[] = {
      {"geen.qdm", "", "nvt", ""},
      {"nvt.qdm", "VALUTA\tnvt\r\n", "nvt", ""},
      {"eur.qdm", "VALUTA\teur\r\n", "eur", ""},
      {"gld.qdm", "VALUTA\tGLD\r\n", "gld", ""},
      {"leeg.qdm", "VALUTA\t\r\n", "", "de regel VALUTA heeft geen waarde (eur of gld verwacht)"},
      {"spatie.qdm", "VALUTA\teur \r\n", "", "onbekende valuta \"eur \" (eur of gld verwacht)"},
      {"usd.qdm", "VALUTA\tusd\r\n", "", "onbekende valuta \"usd\" (eur of gld verwacht)"},
      {"eur_gld.qdm", "VALUTA\teur\r\nVALUTA\tgld\r\n", "",
       "de regel VALUTA staat er meer dan eens in, met verschillende waarden"},
      {"eur_eur.qdm", "VALUTA\teur\r\nVALUTA\teur\r\n", "eur", ""},
  };
  // Qdm with an empty currency writes no VALUTA line, so the lines of the case are the only ones.
  // All sets are written before the loop, because the refused ones need eur.qdm beside them.
  for (const Case& c : cases) Write(c.naam, Qdm("plan", "") + c.regels);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naam);
    dialog_.SelValuta = "";
    dialog_.Bestanden.clear();
    const size_t before = messages_->Records().size();
    auto frm = Show();
    const int rij = RowOf(*frm, c.naam);
    ASSERT_GE(rij, 0);
    const QTableWidgetItem& omschr = *frm->GrdBestanden->item(rij, 1);
    EXPECT_EQ(frm->RijReden(rij), c.reden);
    // A refused row is disabled in the grid, which is what makes it grey.
    EXPECT_EQ(frm->GrdBestanden->item(rij, 0)->flags().testFlag(Qt::ItemIsEnabled),
              c.reden.empty());
    if (c.reden.empty()) {
      EXPECT_EQ(FromQString(omschr.text()), " plan");
      Choose(*frm, {c.naam});
      EXPECT_EQ(dialog_.Bestanden, std::vector<std::string>{Path(c.naam) + "|" + c.valuta});
      EXPECT_EQ(messages_->Records().size(), before);
      continue;
    }
    const std::string melding =
        "De valuta van uitvoerset \"" + c.naam + "\" kan niet gelezen worden: " + c.reden + ".";
    // The reason takes the place of the description, so "plan" is not shown for a refused set.
    EXPECT_EQ(FromQString(omschr.text()), " " + c.reden);
    EXPECT_EQ(FromQString(omschr.toolTip()), c.reden);
    EXPECT_EQ(omschr.foreground().color(),
              frm->GrdBestanden->palette().color(QPalette::Disabled, QPalette::WindowText));
    // A click, alone or added to another row, says why and leaves the selection as it was; the
    // keys and the focus do not select it either.
    const int ander = RowOf(*frm, "eur.qdm");
    frm->GridMouseUp(ander, Qt::NoModifier);
    frm->GridMouseUp(rij, Qt::NoModifier);
    frm->GridMouseUp(rij, Qt::ControlModifier);
    frm->GridEnter(rij);
    EXPECT_EQ(frm->Selectie(), std::set<int>{ander});
    // A plain arrow key drops the old selection before it takes the new row. The refused row is
    // not taken, so nothing is left selected.
    frm->GridKeyUp(Qt::Key_Down, rij, Qt::NoModifier);
    EXPECT_TRUE(frm->Selectie().empty());
    // Two messages, one for each mouse click on the refused row. GridEnter and the key must pass
    // over it silently.
    ASSERT_EQ(messages_->Records().size(), before + 2);
    for (size_t i = before; i < before + 2; ++i) {
      EXPECT_EQ(messages_->Records()[i].request.text, melding);
      EXPECT_EQ(messages_->Records()[i].request.kind, rtl::mtWarning);
    }
    // Its name typed: said the same way, and the dialog stays.
    Type(*frm, c.naam);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(dialog_.Bestanden.empty());
    ASSERT_EQ(messages_->Records().size(), before + 3);
    EXPECT_EQ(messages_->Records().back().request.text, melding);
  }
}

// A row that cannot be chosen drops out of a range, and a double click on it takes nothing.
TEST_F(OpenDialogTest, ARefusedRowIsLeftOutOfEveryChoice) {
  Write("a.qdm", Qdm("a", "eur"));
  Write("b.qdm", Qdm("b", "usd"));
  Write("c.qdm", Qdm("c", "eur"));
  dialog_.SelValuta = "eur";
  auto frm = Show();
  ASSERT_EQ(Column(*frm, 0), (std::vector<std::string>{"a.qdm", "b.qdm", "c.qdm"}));
  frm->GridMouseUp(0, Qt::NoModifier);
  frm->GridMouseUp(2, Qt::ShiftModifier);
  EXPECT_EQ(frm->Selectie(), (std::set<int>{0, 2}));
  // The range now runs from row 0 to row 1. Row 1 is refused, so only row 0 is left.
  frm->GridKeyUp(Qt::Key_Down, 1, Qt::ShiftModifier);
  EXPECT_EQ(frm->Selectie(), (std::set<int>{0}));
  // Brings back rows 0 and 2, so that the double click below has a selection it could wrongly
  // confirm.
  frm->GridMouseUp(2, Qt::ShiftModifier);
  const size_t before = messages_->Records().size();
  QApplication::processEvents();
  // The point must lie inside the visible part of the grid, or the event would not hit row 1.
  frm->GrdBestanden->scrollToItem(frm->GrdBestanden->item(1, 0));
  const QPoint punt = frm->GrdBestanden->visualItemRect(frm->GrdBestanden->item(1, 0)).center();
  // Item views get their mouse events through the viewport, so position and receiver are both the
  // viewport's. Only the double click is sent, without a release, and it must not give a message
  // of its own.
  QMouseEvent dubbel(QEvent::MouseButtonDblClick, punt,
                     frm->GrdBestanden->viewport()->mapToGlobal(punt), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frm->GrdBestanden->viewport(), &dubbel);
  EXPECT_TRUE(frm->isVisible());
  EXPECT_TRUE(dialog_.Bestanden.empty());
  EXPECT_EQ(messages_->Records().size(), before);
  // The double click has left the selection alone: OK still returns rows 0 and 2, without the
  // refused one between them.
  frm->BtnOkClick();
  EXPECT_EQ(dialog_.Bestanden,
            (std::vector<std::string>{Path("a.qdm") + "|eur", Path("c.qdm") + "|eur"}));
}

// A typed name goes before the selected row and is matched without regard to capitals, but
// returned as named on disk. It may lie in a subfolder, and it must fit the currency in force:
// gulden.qdm is refused under "eur", while the nvt set is taken. "lang" has no wildcard and is no
// folder, so it is looked up as a file.
TEST_F(TypedTextTest, FileNameChoosesThatFile) {
  Write("a.qdm", Qdm("a", "eur"));
  Write("Plan_Oud.qdm", Qdm("oud", "eur"));
  Write("gulden.qdm", Qdm("g", "gld"));
  std::filesystem::create_directories(dir_.path() / "sub");
  Write("sub/s.qdm", Qdm("s", "nvt"));
  dialog_.SelValuta = "eur";
  struct Case {
    std::string typed;
    std::string message;  // empty: the file is chosen
    std::string chosen;
  } cases[] = {
      {"plan_oud.qdm", "", "Plan_Oud.qdm|eur"},
      {"onbekend.qdm", "Het bestand \"onbekend.qdm\" is niet gevonden.", ""},
      {"lang", "Het bestand \"lang\" is niet gevonden.", ""},
      {"gulden.qdm", "De valuta van \"gulden.qdm\" (gld) kan hier niet gekozen worden.", ""},
      {"sub/s.qdm", "", "sub/s.qdm|nvt"},
  };
  for (const Case& c : cases) {
    dialog_.Bestanden.clear();
    dialog_.FileName.clear();
    const size_t before = messages_->Records().size();
    auto frm = Show();
    frm->GridMouseUp(0, Qt::NoModifier);  // a.qdm, another file
    Type(*frm, c.typed);
    if (c.message.empty()) {
      EXPECT_FALSE(frm->isVisible()) << c.typed;
      EXPECT_EQ(frm->result(), QDialog::Accepted);
      EXPECT_EQ(dialog_.Bestanden, std::vector<std::string>{Path(c.chosen)});
      // SelValuta takes the currency of the chosen file, so after sub/s.qdm it reads "nvt".
      EXPECT_EQ(dialog_.FileName + "|" + dialog_.SelValuta, Path(c.chosen));
      EXPECT_EQ(messages_->Records().size(), before);
    } else {
      EXPECT_TRUE(frm->isVisible()) << c.typed;
      EXPECT_TRUE(dialog_.Bestanden.empty());
      ASSERT_EQ(messages_->Records().size(), before + 1);
      EXPECT_EQ(messages_->Records().back().request.text, c.message);
    }
    // A choice may have changed SelValuta, and the next case needs "eur" again.
    dialog_.SelValuta = "eur";
  }
}

TEST_F(OpenDialogTest, ExecuteReturnsTheChoice) {
  Write("a.qdm", Qdm("a", "eur"));
  // Left over from an earlier run, to show that Execute replaces the list and does not add to it.
  dialog_.Bestanden = {"van de vorige keer"};
  // Execute blocks until the dialog closes, so the clicks are queued beforehand; the timer fires
  // in the dialog's own event loop, when the form is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* frm = dynamic_cast<TOpenDialogFrm*>(QApplication::activeModalWidget());
    ASSERT_NE(frm, nullptr);
    frm->GridMouseUp(0, Qt::NoModifier);
    frm->BtnOk->click();
  });
  EXPECT_TRUE(dialog_.Execute());
  EXPECT_EQ(dialog_.Bestanden, std::vector<std::string>{Path("a.qdm") + "|eur"});

  QTimer::singleShot(0, [] {
    auto* frm = dynamic_cast<TOpenDialogFrm*>(QApplication::activeModalWidget());
    ASSERT_NE(frm, nullptr);
    frm->BtnAnnuleren->click();
  });
  EXPECT_FALSE(dialog_.Execute());
  // Cancel also empties the list: the a.qdm from the first run must not look like a new choice.
  EXPECT_TRUE(dialog_.Bestanden.empty());
}

}  // namespace
}  // namespace input
