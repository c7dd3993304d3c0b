// The table dialogs driven as a user does: the loose-variables table's lines, the data table's
// columns, items and cell settings, the table-column table's rows.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

#include "base/forms/spin_edit.h"
#include "dialoog_fixture.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/frm_tabel_wijzig.h"

namespace report {
namespace {

using dialoogtest::BijModaal;
using dialoogtest::Kind;
using dialoogtest::Klik;
using dialoogtest::KlikOp;
using dialoogtest::Typ;

// Returns the texts in list order, so that one comparison covers the number of lines, their order
// and their wording.
QStringList Regels(QListWidget* lijst) {
  QStringList r;
  for (int i = 0; i < lijst->count(); ++i) r << lijst->item(i)->text();
  return r;
}

// The item's rectangle is in viewport coordinates, so the click must go to the viewport and not to
// the list widget. The row has to exist; passing Shift extends the selection from the row clicked
// before.
void KlikRij(QListWidget* lijst, int rij, Qt::KeyboardModifiers toetsen = {}) {
  const QRect plek = lijst->visualItemRect(lijst->item(rij));
  QTest::mouseClick(lijst->viewport(), Qt::LeftButton, toetsen, plek.center());
}

class TabelDialogenTest : public dialoogtest::DialoogTest {
 protected:
  TLosVarTabel* LosTabel(const std::vector<std::string>& sleutels) {
    auto* t = Op<TLosVarTabel>(300);
    for (const std::string& s : sleutels) {
      // The variable is bound before it is handed over, because the move gives it to the table and
      // leaves v empty.
      auto v = std::make_unique<TVarObject>(t);
      v->KoppelElement(E(s));
      t->VoegToe(std::move(v), {0, 6000});
    }
    return t;
  }
  // The var objects sitting in the table, rows or not.
  static int VarKinderen(const TLosVarTabel& t) {
    int n = 0;
    // Counting the children instead of the rows shows whether a removed line's object was really
    // freed or is still hanging in the table.
    for (const TRapportControl* c : t.Controls()) n += dynamic_cast<const TVarObject*>(c) ? 1 : 0;
    return n;
  }
};

// A blank line reads ">" when it is inserted and again when the dialog is opened, but is empty
// right after BtnToepassen. In the table it is a row with an empty name and no element.
TEST_F(TabelDialogenTest, LooseTableBlankLineBecomesAnUnboundVariable) {
  TLosVarTabel* t = LosTabel({"SALDO", "HALF"});
  const int breedte = t->Width();
  Wijzig(t, [](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Losse variabelen tabel");
    auto* lijst = Kind<QListWidget>(d, "LstVars");
    EXPECT_EQ(Regels(lijst), (QStringList{"Saldo per kalf", "Half"}));
    auto* leeg = Kind<QToolButton>(d, "BtnLegeRegel");
    // Inserting needs exactly one selected row, because the new line goes directly below it. With
    // nothing selected the button is off, and a later test finds it off with two rows selected.
    EXPECT_FALSE(leeg->isEnabled());
    EXPECT_EQ(leeg->toolTip(), "Lege regel invoegen");
    KlikRij(lijst, 0);
    EXPECT_TRUE(leeg->isEnabled());
    EXPECT_FALSE(Kind<QToolButton>(d, "BtnNaarBoven")->isEnabled());
    KlikOp(leeg);
    EXPECT_EQ(Regels(lijst), (QStringList{"Saldo per kalf", ">", "Half"}));
    Klik(d, "BtnToepassen");
    EXPECT_EQ(Regels(lijst), (QStringList{"Saldo per kalf", "", "Half"}));
    // Confirming after applying must not add the blank line a second time: the table ends with
    // three rows, not four.
    Klik(d, "BtnOk");
  });
  ASSERT_EQ(t->AantalRijen(), 3);
  EXPECT_EQ(t->RijNaam(1), "");
  EXPECT_EQ(t->Rij(1).Element(), nullptr);
  // Two rows of 16 lie above row 2, which makes 32 below the title. The blank row therefore takes
  // as much height as a bound one.
  EXPECT_EQ(t->Rij(2).Top(), t->Titel().Height() + 32);
  EXPECT_EQ(t->Width(), breedte);
  Wijzig(t, [](QWidget* d) {
    EXPECT_EQ(Regels(Kind<QListWidget>(d, "LstVars")),
              (QStringList{"Saldo per kalf", ">", "Half"}));
    Klik(d, "BtnAnnuleren");
  });

  // Saved and read again, the blank line stays an unbound row.
  const std::string eerst = Bewaar("los.lys");
  Heropen("los.lys");
  TLosVarTabel* terug = Zoek<TLosVarTabel>();
  ASSERT_NE(terug, nullptr);
  ASSERT_EQ(terug->AantalRijen(), 3);
  EXPECT_EQ(terug->Rij(1).Element(), nullptr);
  // Saving what was just read must give the same bytes, so nothing about the unbound row is lost
  // or added on the way.
  EXPECT_EQ(Bewaar("los2.lys"), eerst);
}

// Opening a dialog and confirming it must not change the report by itself, for instance by
// rounding a size or filling in a default. Comparing the saved bytes catches such changes in
// properties this test does not name.
TEST_F(TabelDialogenTest, LooseTableConfirmedWithoutChangeSavesTheSameBytes) {
  LosTabel({"SALDO", "HALF"})->Titel().Lines() = {"Titel"};
  const std::string voor = Bewaar("l.lys");
  Wijzig(Zoek<TLosVarTabel>(), [](QWidget* d) { Klik(d, "BtnOk"); });
  EXPECT_EQ(Bewaar("l2.lys"), voor);
  // The title through its own dialog, from the table's.
  Wijzig(Zoek<TLosVarTabel>(), [](QWidget* d) {
    // The handler has to be in place before BtnBewerk is clicked. The title dialog is modal, so
    // that click does not return until something closes it.
    BijModaal(
        [](QWidget* tekst) {
          EXPECT_EQ(tekst->windowTitle(), "Tekst");
          Klik(tekst, "BtnOk");
        },
        d);
    Klik(d, "BtnBewerk");
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(Bewaar("l3.lys"), voor);
}

TEST_F(TabelDialogenTest, LooseTableRemovedLineFreedOnlyWhenApplied) {
  TLosVarTabel* t = LosTabel({"SALDO", "HALF", "VERSIE"});
  // Both halves make the same edit through this lambda, so BtnAnnuleren against BtnOk is the one
  // difference between them.
  auto verwijderTweede = [](QWidget* d) {
    auto* lijst = Kind<QListWidget>(d, "LstVars");
    KlikRij(lijst, 1);
    Klik(d, "BtnVerwijderRegel");
    EXPECT_EQ(Regels(lijst), (QStringList{"Saldo per kalf", "Versie"}));
  };
  Wijzig(t, [&](QWidget* d) {
    verwijderTweede(d);
    Klik(d, "BtnAnnuleren");
  });
  ASSERT_EQ(t->AantalRijen(), 3);
  EXPECT_EQ(t->Rij(1).Element(), E("HALF"));
  // Three children after cancelling: the removed line's object was kept while the dialog was open
  // and is back in its old place, still bound to HALF.
  EXPECT_EQ(VarKinderen(*t), 3);

  Wijzig(t, [&](QWidget* d) {
    verwijderTweede(d);
    Klik(d, "BtnOk");
  });
  ASSERT_EQ(t->AantalRijen(), 2);
  EXPECT_EQ(t->RijNaam(1), "Versie");
  EXPECT_EQ(VarKinderen(*t), 2);  // freed with the dialog
  // Two rows of 16 are left under the title, so the height has shrunk along with the removed row.
  EXPECT_EQ(t->Height(), t->Titel().Height() + 32);
}

TEST_F(TabelDialogenTest, LooseTableMovesBlocksAndKeepsTheWidthForABlankFirstLine) {
  TLosVarTabel* t = LosTabel({"SALDO", "HALF", "VERSIE"});
  t->SetWidth(600);
  t->Changed();
  Wijzig(t, [](QWidget* d) {
    auto* lijst = Kind<QListWidget>(d, "LstVars");
    KlikRij(lijst, 1);
    // Shift-click makes a block of rows 1 and 2, which then moves as one and keeps its inner
    // order.
    KlikRij(lijst, 2, Qt::ShiftModifier);
    Klik(d, "BtnNaarBoven");
    EXPECT_EQ(Regels(lijst), (QStringList{"Half", "Versie", "Saldo per kalf"}));
    // The selection travels with the block. BtnNaarBeneden can therefore move the same two rows
    // back without a new click, and BtnNaarBoven goes off because the block now touches the top.
    EXPECT_TRUE(lijst->item(0)->isSelected() && lijst->item(1)->isSelected());
    EXPECT_FALSE(Kind<QToolButton>(d, "BtnNaarBoven")->isEnabled());
    EXPECT_FALSE(Kind<QToolButton>(d, "BtnLegeRegel")->isEnabled());  // two selected
    Klik(d, "BtnNaarBeneden");
    EXPECT_EQ(Regels(lijst), (QStringList{"Saldo per kalf", "Half", "Versie"}));
    // A blank line moved to the top.
    KlikRij(lijst, 0);
    Klik(d, "BtnLegeRegel");
    KlikRij(lijst, 1);
    Klik(d, "BtnNaarBoven");
    EXPECT_EQ(Regels(lijst), (QStringList{">", "Saldo per kalf", "Half", "Versie"}));
    Typ(d, "EdtTitelhoogte", "32");
    Klik(d, "BtnOk");
  });
  // The first row has no variable any more to take a width from, and the table must still keep the
  // 600 it was given.
  EXPECT_EQ(t->Width(), 600);
  EXPECT_EQ(t->Titel().Height(), 32);
  ASSERT_EQ(t->AantalRijen(), 4);
  EXPECT_EQ(t->Rij(0).Element(), nullptr);
  EXPECT_EQ(t->Rij(0).Top(), 32);
}

class DataTabelTest : public TabelDialogenTest {
 protected:
  DataTabelTest() {
    // Margins around the whole printable page: a default table width of 700.
    rapport_.HerstelMarges();
    for (const auto& o : rapport_.Objecten()) {
      if (auto* lijn = dynamic_cast<TKantlijnObject*>(o.get())) lijn->Plaats();
      if (auto* c = dynamic_cast<TContainerObject*>(o.get())) c->ZetSoort(c->Soort());
    }
    // The table is put down after the page has its new margins, so that the sums in the tests
    // start from 700. With 100 for the names that leaves 600 to share: 150 for each of four
    // columns, or 200 for each of three items.
    tabel_ = Op<TMaxTabel>(300, 8);
    tabel_->KoppelTabel(T("TABVIER"));
    tabel_->SetNaamBreedte(100);
    tabel_->Refresh();
  }
  // A plain pointer to a table the report holds. A test that saves first looks the table up again
  // before it goes on.
  TMaxTabel* tabel_ = nullptr;
};

TEST_F(DataTabelTest, AllColumnsMovedShareTheWidthAndShowTheFirstOnesSettings) {
  EXPECT_EQ(tabel_->StandaardBreedte(), 700);
  Wijzig(tabel_, [](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Wijzig Tabel");
    auto* tonen = Kind<QListWidget>(d, "LbxKolTonen");
    auto* beschikbaar = Kind<QListWidget>(d, "LbxKolBeschikbaar");
    EXPECT_EQ(Regels(tonen), (QStringList{"Kol A", "Kol B", "Kol C", "Kol D"}));
    EXPECT_EQ(Kind<QGroupBox>(d, "GrpInstellingen")->title(), "Kolom Instellingen");
    EXPECT_EQ(Kind<QCheckBox>(d, "ChkAutoKolBreedte")->text(), "KolomBreedte Automatisch");
    Klik(d, "BtnExclAllKol");
    EXPECT_EQ(tonen->count(), 0);
    EXPECT_FALSE(Kind<QToolButton>(d, "BtnExclKol")->isEnabled());
    EXPECT_FALSE(Kind<QGroupBox>(d, "GrpInstellingen")->isEnabled());
    // Two back by hand, the rest with the include-all button.
    KlikRij(beschikbaar, 2);
    Klik(d, "BtnInclKol");
    // Kol C goes back first and on its own, yet after BtnInclAllKol it stands third again. Columns
    // return to the table's order, not to the order in which they were included.
    EXPECT_EQ(Regels(tonen), QStringList{"Kol C"});
    Klik(d, "BtnInclAllKol");
    EXPECT_EQ(Regels(tonen), (QStringList{"Kol A", "Kol B", "Kol C", "Kol D"}));
    EXPECT_EQ(tonen->currentRow(), 0);
    EXPECT_TRUE(Kind<QGroupBox>(d, "GrpInstellingen")->isEnabled());
    EXPECT_EQ(Kind<QSpinBox>(d, "EdtWidth")->value(), 150);
    EXPECT_FALSE(Kind<QSpinBox>(d, "EdtWidth")->isEnabled());  // automatic widths
    Klik(d, "BtnOk");
  });
  for (auto& [naam, k] : tabel_->Kolommen()) {
    EXPECT_EQ(k->breedte, 150) << naam;
    EXPECT_TRUE(k->zichtbaar);
  }
  EXPECT_EQ(tabel_->eerst_getoond, 0);
  // Names and columns together, 100 + 600, fill the default width of 700 exactly.
  EXPECT_EQ(tabel_->Width(), 100 + 4 * 150);
}

// Mirroring swaps the roles: the items now lie across the page and share the 600, and the captions
// of the settings speak of items instead of columns.
TEST_F(DataTabelTest, MirroredWithTotalsDividesByOneMore) {
  Wijzig(tabel_, [](QWidget* d) {
    auto* orientatie = Kind<TRadioGroep>(d, "GrpOrientatie");
    KlikOp(orientatie->Knop(0));
    EXPECT_EQ(Kind<QGroupBox>(d, "GrpInstellingen")->title(), "Item Instellingen");
    EXPECT_EQ(Kind<QCheckBox>(d, "ChkAutoKolBreedte")->text(), "ItemBreedte Automatisch");
    auto* items = Kind<QListWidget>(d, "LbxRijTonen");
    EXPECT_EQ(items->count(), 3);
    EXPECT_EQ(Kind<QSpinBox>(d, "EdtWidth")->value(), 200);  // 600 / 3
    Kind<QCheckBox>(d, "Chktotaal")->setChecked(true);       // hidden: set as a program would
    // The width is worked out again by calling the dialog directly, so that the next check sees
    // the share with the total counted in: the total takes a fourth part beside the three items.
    static_cast<TFrmTabelWijzig*>(d)->AutoBreedte();
    EXPECT_EQ(Kind<QSpinBox>(d, "EdtWidth")->value(), 150);  // 600 / (3 + 1)
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(tabel_->orientatie, TMaxTabel::kGespiegeld);
  for (auto& [naam, item] : tabel_->Items()) EXPECT_EQ(item->breedte, 150) << naam;
  EXPECT_EQ(tabel_->eerst_getoond, 0);
}

TEST_F(DataTabelTest, CancelAfterEditingWidthsLeavesTheTable) {
  const std::string voor = Bewaar("t.lys");
  tabel_ = Zoek<TMaxTabel>();
  Wijzig(tabel_, [](QWidget* d) {
    // Taking automatic widths off is what makes EdtWidth accept input; while they are on, the
    // field shows the equal share and is disabled.
    Klik(d, "ChkAutoKolBreedte");
    auto* tonen = Kind<QListWidget>(d, "LbxKolTonen");
    KlikRij(tonen, 1);
    EXPECT_TRUE(Kind<QSpinBox>(d, "EdtWidth")->isEnabled());
    Typ(d, "EdtWidth", "200");
    // The dialog's own layout already holds 200 before anything is confirmed. Edits gather there,
    // which is how cancelling can drop the width, the alignment and the excluded column together.
    EXPECT_EQ(static_cast<TFrmTabelWijzig*>(d)->Layout(tonen, 1).breedte, 200);
    auto* uitlijning = Kind<QComboBox>(d, "cbxAlign");
    uitlijning->setFocus();
    QTest::keyClick(uitlijning, Qt::Key_Down);
    Klik(d, "BtnExclKol");
    Klik(d, "BtnAnnuleren");
  });
  EXPECT_EQ(Bewaar("t2.lys"), voor);
  // Confirmed without a change, the file stays the same too.
  Wijzig(Zoek<TMaxTabel>(), [](QWidget* d) { Klik(d, "BtnOk"); });
  EXPECT_EQ(Bewaar("t3.lys"), voor);
}

TEST_F(DataTabelTest, AppliedSettingsSurviveSavingAndReopening) {
  Wijzig(tabel_, [](QWidget* d) {
    Klik(d, "ChkAutoKolBreedte");
    auto* tonen = Kind<QListWidget>(d, "LbxKolTonen");
    KlikRij(tonen, 0);
    Klik(d, "BtnExclKol");  // Kol A out; Kol B selected in its place
    EXPECT_EQ(Regels(tonen), (QStringList{"Kol B", "Kol C", "Kol D"}));
    EXPECT_EQ(tonen->currentRow(), 0);
    // Kol B is the current row after the removal, but the settings stay off until a row is
    // clicked. Without the click below, the width could not be typed.
    EXPECT_FALSE(Kind<QGroupBox>(d, "GrpInstellingen")->isEnabled());
    KlikRij(tonen, 0);
    EXPECT_TRUE(Kind<QGroupBox>(d, "GrpInstellingen")->isEnabled());
    Typ(d, "EdtWidth", "180");
    KlikRij(Kind<QListWidget>(d, "LbxRijTonen"), 2);
    // The settings box serves both lists, so a click in one clears the selection in the other.
    // Otherwise it would be unclear which of the two an edit is for.
    EXPECT_FALSE(Kind<QListWidget>(d, "LbxKolTonen")->item(0)->isSelected());
    Klik(d, "BtnExclRij");
    Klik(d, "ChkEenheidMetHaakjes");
    Klik(d, "ChkNulWrgv");
    Klik(d, "BtnOk");
  });
  // This is the position of the first shown column among all columns, hidden ones included: Kol A
  // at 0 is out, so it becomes 1.
  EXPECT_EQ(tabel_->eerst_getoond, 1);
  EXPECT_FALSE(tabel_->Kolommen()[0].second->zichtbaar);
  EXPECT_EQ(tabel_->Kolommen()[1].second->breedte, 180);
  EXPECT_FALSE(tabel_->Items()[2].second->zichtbaar);
  EXPECT_FALSE(tabel_->haakjes);
  // Switching the brackets off changes how the unit is shown; the stored unit stays "kg" without
  // them.
  EXPECT_EQ(tabel_->Kolommen()[1].second->eenheid, "kg");
  EXPECT_TRUE(tabel_->ToonNullen());
  const std::string eerst = Bewaar("d.lys");
  Heropen("d.lys");
  TMaxTabel* terug = Zoek<TMaxTabel>();
  ASSERT_NE(terug, nullptr);
  // An equal share among the three shown columns would be 600 / 3 = 200, so 180 shows that the
  // typed width was read back and not worked out again.
  EXPECT_EQ(terug->Kolommen()[1].second->breedte, 180);
  EXPECT_FALSE(terug->auto_breedte);
  EXPECT_EQ(Bewaar("d2.lys"), eerst);
}

TEST_F(DataTabelTest, CaptionLinesBelongToTheOtherAxisAndNoShownColumnGivesNoKey) {
  Wijzig(tabel_, [](QWidget* d) {
    auto* regels = Kind<QSpinBox>(d, "EdtnRijen");
    EXPECT_EQ(regels->value(), 1);
    // In "Standaard" the items carry the caption lines.
    KlikRij(Kind<QListWidget>(d, "LbxRijTonen"), 1);
    EXPECT_TRUE(Kind<QListWidget>(d, "LbxKolTonen")->selectedItems().isEmpty());
    Typ(d, "EdtnRijen", "2");
    // The typed value is in the dialog's layout at once, without BtnToepassen. After BtnOk just
    // the clicked item has two lines and the item before it keeps one.
    EXPECT_EQ(
        static_cast<TFrmTabelWijzig*>(d)->Layout(Kind<QListWidget>(d, "LbxRijTonen"), 1).regels, 2);
    Klik(d, "BtnExclAllKol");
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(tabel_->Items()[1].second->regels, 2);
  EXPECT_EQ(tabel_->Items()[0].second->regels, 1);
  // With every column hidden there is no first one to point to, and -1 says so; code that uses it
  // as an index has to check for that.
  EXPECT_EQ(tabel_->eerst_getoond, -1);
  for (auto& [naam, k] : tabel_->Kolommen()) EXPECT_FALSE(k->zichtbaar) << naam;
}

TEST_F(TabelDialogenTest, ColumnTableRowsShownAndHidden) {
  auto* t = Op<TTabelKolomTabel>(300);
  t->KoppelKolom(E("TABVAST.BEDRAG"), T("TABVAST"));
  t->VulRijen();
  t->SetWidth(520);
  t->Changed();
  ASSERT_EQ(t->AantalRijen(), 3);
  const std::string voor = Bewaar("k.lys");
  t = Zoek<TTabelKolomTabel>();
  Wijzig(t, [](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Wijzig");
    auto* zicht = Kind<QListWidget>(d, "lbxZicht");
    EXPECT_EQ(zicht->count(), 3);
    EXPECT_EQ(zicht->currentRow(), 0);
    Klik(d, "BtnOk");
  });
  EXPECT_EQ(Bewaar("k2.lys"), voor);

  t = Zoek<TTabelKolomTabel>();
  const int breedte = t->Width();
  Wijzig(t, [](QWidget* d) {
    Klik(d, "MkAllOnZicht");
    EXPECT_EQ(Kind<QListWidget>(d, "lbxZicht")->count(), 0);
    auto* niet = Kind<QListWidget>(d, "lbxNietZicht");
    EXPECT_EQ(niet->count(), 3);
    EXPECT_EQ(niet->currentRow(), 0);
    // Applying makes the hiding final. The row brought back after it is undone by BtnAnnuleren, so
    // the table ends with no rows and not with one, and not with the three it began with.
    Klik(d, "BtnToepassen");
    KlikRij(niet, 1);
    Klik(d, "btnMkZicht");
    EXPECT_EQ(Kind<QListWidget>(d, "lbxZicht")->count(), 1);
    EXPECT_EQ(niet->count(), 2);
    Klik(d, "BtnAnnuleren");
  });
  EXPECT_EQ(t->AantalRijen(), 0);
  EXPECT_EQ(t->Width(), breedte);
  // RijLijst() keeps its entries when nothing is shown, unlike the rows counted by AantalRijen().
  // The entry's flag and that of its object must agree, or the dialog and the drawn table would
  // differ.
  for (const TViewLijstElement& e : t->RijLijst()) {
    EXPECT_FALSE(e.zichtbaar);
    EXPECT_FALSE(e.object->KolomTabelZichtbaar());
  }

  // One row shown again, saved and read back.
  Wijzig(t, [](QWidget* d) {
    KlikRij(Kind<QListWidget>(d, "lbxNietZicht"), 2);
    Klik(d, "btnMkZicht");
    Klik(d, "BtnOk");
  });
  ASSERT_EQ(t->AantalRijen(), 1);
  // Rij() counts the shown rows and RijLijst() all of them, so the one row brought back is number
  // 0 in the first and number 2 in the second.
  EXPECT_EQ(t->Rij(0).Element(), t->RijLijst()[2].element.get());
  const std::string eerst = Bewaar("k3.lys");
  Heropen("k3.lys");
  ASSERT_NE(Zoek<TTabelKolomTabel>(), nullptr);
  EXPECT_EQ(Zoek<TTabelKolomTabel>()->AantalRijen(), 1);
  EXPECT_EQ(Bewaar("k4.lys"), eerst);
}

}  // namespace
}  // namespace report
