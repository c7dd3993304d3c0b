// The layout set as a whole in the editor: the modified mark and the save prompt, a new set with
// its standard header and footer, and the pages, properties, margins and standard dialogs.
#include "report/ui/layout_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "base/forms/spin_edit.h"
#include "base/rtl/textfile.h"
#include "ontwerp_test_util.h"
#include "report/engine/variabelen.h"

namespace report {
namespace {

using ontwerptest::BijDialoog;
using ontwerptest::OntwerpTest;

// Returns a saved layout file as one string, so that two saves can be compared byte for byte.
std::string Lees(const std::string& bestand) { return rtl::ReadFileBytes(bestand); }

// The text depends on the saved flag and on the program's name. "Marbo" matches in either case,
// but "marbo2" does not, so the whole name is compared and not just its start.
TEST(GewijzigdTekstTest, EmptyWhenSavedOrInTheHost) {
  EXPECT_EQ(GewijzigdTekst(false, "ontwerp"), "Gewijzigd");
  EXPECT_EQ(GewijzigdTekst(true, "ontwerp"), "");
  EXPECT_EQ(GewijzigdTekst(false, "marbo"), "");
  EXPECT_EQ(GewijzigdTekst(false, "Marbo"), "");
  EXPECT_EQ(GewijzigdTekst(false, "marbo2"), "Gewijzigd");
}

// The callback is registered first, because NieuweSet opens the dialog and does not return until
// the callback has closed it. Inside it the dialog is checked and filled in; after it the
// resulting set, header and footer are.
TEST_F(OntwerpTest, NewSetAsksItsPropertiesAndFillsHeaderAndFooter) {
  berichten_->dialogen = true;
  bool gezien = false;
  BijDialoog<TFrmLayoutsetEigenschappen>([&](TFrmLayoutsetEigenschappen& d) {
    // Proof that the callback ran. Without the flag, a NieuweSet that opened no dialog would skip
    // the checks in here unnoticed.
    gezien = true;
    // One output set: one plan, fixed, and only OK leaves.
    EXPECT_EQ(d.EdtAantalPlannen->AsInteger(), 1);
    EXPECT_FALSE(d.EdtAantalPlannen->isEnabled());
    EXPECT_FALSE(d.BtnAnnuleren->isEnabled());
    // Leaving is tried by call, by close event and by the Escape key; the dialog must withstand
    // each of them.
    d.reject();
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.EdtTitel->setText(QStringLiteral("Saldo"));
    // This click ends the dialog, after which NieuweSet goes on to build the set with the title
    // typed above.
    d.BtnOk->click();
  });
  NieuweSet();
  ASSERT_TRUE(gezien);
  const TLayoutSet& set = *rapport_.LayoutSet();
  EXPECT_EQ(set.plannen, 1);
  EXPECT_EQ(set.titel, "Saldo");
  // A new set counts as unsaved at once, although no file name has been given and nothing was
  // edited by hand.
  EXPECT_FALSE(rapport_.Opgeslagen());
  EXPECT_EQ(paneel_, "Gewijzigd");

  TContainerObject* kop = Container(0);
  ASSERT_NE(kop, nullptr);
  EXPECT_EQ(kop->Lijn(TContainerObject::kOnder), 1);
  // The order in the container matters here: the logo is expected first and the title text second.
  ASSERT_EQ(kop->Objecten().size(), 2u);
  auto* logo = dynamic_cast<TLogoObject*>(kop->Objecten()[0]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Left(), 0);
  EXPECT_EQ(logo->Top(), 16);
  auto* titel = dynamic_cast<TTekstObject*>(kop->Objecten()[1]);
  ASSERT_NE(titel, nullptr);
  EXPECT_EQ(titel->Memo().Lines(), std::vector<std::string>{"Saldo"});
  EXPECT_EQ(titel->Memo().Font(), (TFont{"Arial", 12, fsBold}));
  // 12 points at 96 dots per inch make 12 * 96 / 72 = 16 pixels.
  EXPECT_EQ(FontPixelSize(titel->Memo().Font().size), 16);
  EXPECT_EQ(titel->Width(), 668);
  EXPECT_EQ(titel->Left(), 0);
  EXPECT_EQ(titel->Top(), 65);

  TContainerObject* voet = Container(1);
  ASSERT_NE(voet, nullptr);
  ASSERT_EQ(voet->Objecten().size(), 3u);
  auto* datum = dynamic_cast<TSysDataObject*>(voet->Objecten()[0]);
  auto* nummer = dynamic_cast<TSysDataObject*>(voet->Objecten()[1]);
  auto* versie = dynamic_cast<TVarObject*>(voet->Objecten()[2]);
  // The three casts are checked together before use, since a wrong type at one of the positions
  // gives a null pointer.
  ASSERT_TRUE(datum && nummer && versie);
  EXPECT_EQ(datum->Label().Soort(), 1);
  EXPECT_EQ(datum->Left(), 0);
  EXPECT_EQ(nummer->Label().Soort(), 3);
  // Centred between the margins, on the grid.
  EXPECT_EQ(nummer->Left(), 8 * ((341 - nummer->Width() / 2) / 8));
  EXPECT_EQ(versie->Element(), rapport_.Opslag().Zoek("VERSIE"));
  EXPECT_EQ(versie->NaamLabel().Width(), 0);
  EXPECT_EQ(versie->Velden().GetAlignment(), taRightJustify);
  EXPECT_EQ(versie->Width(), 300);
  // Right-aligned on the grid: the right margin at 738 less the left margin of 56 and the width of
  // 300 leaves 382. The integer division gives 47 steps of 8, so the object starts at 376 and does
  // not pass the margin.
  EXPECT_EQ(versie->Left(), 8 * ((738 - 56 - 300) / 8));
  for (TRapportObject* o : voet->Objecten()) EXPECT_EQ(o->Top(), 16);
}

TEST_F(OntwerpTest, NewSetOfSeveralPlansStartsAtTwo) {
  // The output sets must be loaded before NieuweSet, because the dialog derives its starting
  // number of plans from them and unlocks the field and Annuleren.
  report::LeesUitvoerSet(MARBO_SOURCE_DIR "/tests/model/samples/nuka_capaciteit.qdm",
                         rapport_.Opslag());
  berichten_->dialogen = true;
  BijDialoog<TFrmLayoutsetEigenschappen>([&](TFrmLayoutsetEigenschappen& d) {
    EXPECT_EQ(d.EdtAantalPlannen->AsInteger(), 2);
    EXPECT_TRUE(d.EdtAantalPlannen->isEnabled());
    EXPECT_TRUE(d.BtnAnnuleren->isEnabled());
    d.BtnAnnuleren->click();
  });
  NieuweSet();
  // Cancelling still leaves a usable set with the proposed 2 plans. Plans are counted from 0, so
  // the last plan of the page is 1.
  EXPECT_EQ(rapport_.LayoutSet()->plannen, 2);
  EXPECT_EQ(rapport_.LayoutSet()->Huidig()->laatste_plan, 1);
}

// Each row fills a fresh dialog from the set, types a number of plans and stores the result back
// into the same set.
TEST_F(OntwerpTest, PropertiesDialogRules) {
  struct Rij {
    // 0 stands for a set that has no number of plans yet: it is shown as 1 and Annuleren is
    // disabled, whereas a set with 1 plan can be cancelled.
    int plannen;
    int getoond;
    bool spin_aan;
    bool annuleren_aan;
    int probeer;  // typed afterwards
    int blijft;
  };
  // In the first two rows the field is disabled, so the typed 3 has no effect and 1 is stored.
  // With 3 plans a typed 1 is below the minimum of 2 and 3 returns, while a typed 2 is taken.
  const Rij rijen[] = {
      {0, 1, false, false, 3, 1},
      {1, 1, false, true, 3, 1},
      {3, 3, true, true, 1, 3},
      {3, 3, true, true, 2, 2},
  };
  TLayoutSet set(rapport_, 1, true);
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.plannen);
    set.plannen = r.plannen;
    set.titel = "Oud";
    set.kantlijnen = false;
    // Cleared for each row so that the check at the end shows that storing sets the mark, even in
    // the second row, where no property changes.
    set.gewijzigd = false;
    TFrmLayoutsetEigenschappen d;
    d.Vul(set);
    EXPECT_EQ(d.EdtAantalPlannen->AsInteger(), r.getoond);
    EXPECT_EQ(d.EdtAantalPlannen->isEnabled(), r.spin_aan);
    EXPECT_EQ(d.BtnAnnuleren->isEnabled(), r.annuleren_aan);
    EXPECT_EQ(d.EdtTitel->text(), QStringLiteral("Oud"));
    EXPECT_FALSE(d.Cbxkantlijn->isChecked());
    d.show();
    d.EdtAantalPlannen->setFocus();
    // The typed digit has to replace the old one; without the selection, typing 1 next to 3 would
    // give a number of two digits.
    d.EdtAantalPlannen->selectAll();
    QTest::keyClicks(d.EdtAantalPlannen, QString::number(r.probeer));
    d.EdtAantalPlannen->ValidateEntry();  // what leaving the field (to OK) does
    d.BewaarEigenschappen(set);
    EXPECT_EQ(set.plannen, r.blijft);
    EXPECT_TRUE(set.gewijzigd);
  }
}

// The return value tells the caller whether it may go on: false after Cancel, true after Yes, No
// or when there was nothing to ask. Answers are queued before the call that uses them up.
TEST_F(OntwerpTest, SavePromptAnswers) {
  NieuweSet();
  const std::string bestand = (dir_ / "a.lys").string();
  vlak_->bestandsnaam = [&] { return bestand; };
  ASSERT_FALSE(rapport_.Opgeslagen());

  berichten_->QueueAnswer(rtl::mrCancel);
  EXPECT_FALSE(vlak_->VraagOpslaan());
  ASSERT_EQ(berichten_->Records().size(), 1u);
  EXPECT_EQ(berichten_->Records()[0].request.text, "Bestand " + bestand + " opslaan ?");
  EXPECT_EQ(berichten_->Records()[0].request.buttons, rtl::mbYesNoCancel);
  // Cancel writes nothing, so the set is still modified and the next call asks again.
  EXPECT_FALSE(std::filesystem::exists(bestand));

  berichten_->QueueAnswer(rtl::mrYes);
  EXPECT_TRUE(vlak_->VraagOpslaan());
  EXPECT_TRUE(std::filesystem::exists(bestand));
  EXPECT_EQ(paneel_, "");
  // Nothing modified: no question.
  EXPECT_TRUE(vlak_->VraagOpslaan());
  // Still two messages after three calls, so the last call asked nothing.
  EXPECT_EQ(berichten_->Records().size(), 2u);

  rapport_.SetOpgeslagen(false);
  EXPECT_EQ(paneel_, "Gewijzigd");
  berichten_->QueueAnswer(rtl::mrNo);
  EXPECT_TRUE(vlak_->VraagOpslaan());
  // No also marks the set as saved, although the file was not written, so the same edits do not
  // raise the question twice.
  EXPECT_TRUE(rapport_.Opgeslagen());
  EXPECT_EQ(paneel_, "");
}

// A failed save must return false like Cancel does, so that the caller does not go on and drop the
// edits.
TEST_F(OntwerpTest, SaveThatCannotBeWrittenKeepsTheEditsAndTheMark) {
  NieuweSet();
  const std::filesystem::path map = dir_ / "weg";
  std::filesystem::create_directory(map);
  const std::string bestand = (map / "a.lys").string();
  vlak_->bestandsnaam = [&] { return bestand; };
  Tekst(104, 240);
  rapport_.SetOpgeslagen(false);
  // The folder disappears after the file name was fixed, so writing to it fails even though the
  // user answers Yes.
  std::filesystem::remove(map);
  berichten_->QueueAnswer(rtl::mrYes);
  EXPECT_FALSE(vlak_->VraagOpslaan());
  // The first message is the save question, the second the error about the file.
  ASSERT_EQ(berichten_->Records().size(), 2u);
  EXPECT_EQ(berichten_->Records()[1].request.kind, rtl::mtError);
  EXPECT_NE(berichten_->Records()[1].request.text.find("Kan bestand " + bestand), std::string::npos)
      << berichten_->Records()[1].request.text;
  EXPECT_EQ(paneel_, "Gewijzigd");
  EXPECT_FALSE(rapport_.Opgeslagen());
  // Four margin lines, the header and footer containers, and the one text added above: the failed
  // save removed nothing.
  EXPECT_EQ(rapport_.Objecten().size(), 4u + 2u + 1u);
}

// --- Pages ---------------------------------------------------------------------------------

std::vector<TPaginaRegel> Lijst(int n) {
  std::vector<TPaginaRegel> lijst;
  for (int i = 1; i <= n; ++i) {
    auto p = std::make_unique<THuidigeStreams>();
    // Each page gets its own content, so a test can tell whether the content stayed with its page
    // after a change of name.
    p->eigen = "pagina " + std::to_string(i);
    lijst.push_back({"P" + std::to_string(i), std::move(p)});
  }
  return lijst;
}

// The dialog edits the list it is given directly, so the checks read the list itself. Its other
// two arguments are the index of the current page and the number of plans for a page that is
// added.
TEST_F(OntwerpTest, PagesDialogAddsDeletesAndRenames) {
  {
    // Adding to two pages proposes page 3 and closes at once with it chosen.
    std::vector<TPaginaRegel> lijst = Lijst(2);
    TFrmLayoutSetPaginas d(lijst, 0, 2);
    EXPECT_EQ(d.EdtNieuwePagina->text(), QStringLiteral("Pagina 3"));
    EXPECT_FALSE(d.BtnVerwijderen->isEnabled());
    EXPECT_FALSE(d.Gewijzigd());
    d.EdtNieuwePagina->clear();
    EXPECT_FALSE(d.BtnToevoegen->isEnabled());
    d.EdtNieuwePagina->setText(QStringLiteral("Pagina 3"));
    EXPECT_TRUE(d.BtnToevoegen->isEnabled());
    d.BtnToevoegen->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(lijst.size(), 3u);
    EXPECT_EQ(lijst[2].naam, "Pagina 3");
    EXPECT_EQ(lijst[2].pagina->plannen, 2);
    EXPECT_EQ(lijst[2].pagina->eerste_plan, 0);
    // With 2 plans a new page runs from plan 0 up to and including plan 1.
    EXPECT_EQ(lijst[2].pagina->laatste_plan, 1);
    EXPECT_EQ(d.Gekozen(true), 2);
    EXPECT_TRUE(d.Gewijzigd());
  }
  {
    // The first page is never deleted; deleting the last selects the new last.
    std::vector<TPaginaRegel> lijst = Lijst(3);
    TFrmLayoutSetPaginas d(lijst, 0, 1);
    // The handler is called directly, past the disabled button, to show that it refuses the first
    // page by itself.
    d.BtnVerwijderenClick();
    EXPECT_EQ(lijst.size(), 3u);
    d.LstPaginas->setCurrentRow(2);
    EXPECT_TRUE(d.BtnVerwijderen->isEnabled());
    d.BtnVerwijderen->click();
    ASSERT_EQ(lijst.size(), 2u);
    EXPECT_EQ(d.LstPaginas->currentRow(), 1);
    EXPECT_EQ(lijst[1].naam, "P2");
    // Cancelled: the current page stays current.
    EXPECT_EQ(d.Gekozen(false), 0);
  }
  {
    // A renamed page keeps its content.
    berichten_->dialogen = true;
    std::vector<TPaginaRegel> lijst = Lijst(2);
    TFrmLayoutSetPaginas d(lijst, 1, 1);
    BijDialoog<QInputDialog>([](QInputDialog& v) {
      EXPECT_EQ(v.windowTitle(), QStringLiteral("Wijzig pagina naam"));
      EXPECT_EQ(v.textValue(), QStringLiteral("P2"));
      v.setTextValue(QStringLiteral("Kosten"));
      v.accept();
    });
    d.BtnWijzigClick();
    EXPECT_EQ(lijst[1].naam, "Kosten");
    // Only the name in the list changes; the page object behind it is still the second one.
    EXPECT_EQ(lijst[1].pagina->eigen, "pagina 2");
    EXPECT_EQ(d.LstPaginas->item(1)->text(), QStringLiteral("Kosten"));
    EXPECT_TRUE(d.Gewijzigd());
  }
}

TEST_F(OntwerpTest, CancelAfterDeletingTheCurrentPageShowsTheSelectedOne) {
  NieuweSet();
  berichten_->dialogen = true;
  // Two pages added through the dialog; each becomes current.
  for (const char* naam : {"Twee", "Drie"}) {
    BijDialoog<TFrmLayoutSetPaginas>([naam](TFrmLayoutSetPaginas& d) {
      d.EdtNieuwePagina->setText(QString::fromLatin1(naam));
      d.BtnToevoegen->click();
    });
    // Page number 0 opens the pages dialog, so the callback has to be registered before this call.
    ASSERT_TRUE(rapport_.NaarPagina(0));
  }
  TLayoutSet& set = *rapport_.LayoutSet();
  ASSERT_EQ(set.AantalPaginas(), 3);
  EXPECT_EQ(set.HuidigePagina(), 2);
  EXPECT_EQ(set.Huidig()->laatste_plan, 0);
  Tekst(104, 240);

  // The current (last) page deleted, then Annuleren.
  BijDialoog<TFrmLayoutSetPaginas>([](TFrmLayoutSetPaginas& d) {
    EXPECT_EQ(d.LstPaginas->currentRow(), 2);
    // The deletion takes effect at once, and Annuleren does not bring the page back. The current
    // page is then gone, so the newly selected last page has to take its place.
    d.BtnVerwijderen->click();
    d.BtnAnnuleer->click();
  });
  rapport_.NaarPagina(0);
  ASSERT_EQ(set.AantalPaginas(), 2);
  EXPECT_EQ(set.HuidigePagina(), 1);
  EXPECT_EQ(set.PaginaNaam(1), "Twee");
  EXPECT_FALSE(rapport_.Opgeslagen());

  // Another page deleted and Annuleren: the current page stays, where it now stands.
  rapport_.NaarPagina(4);
  BijDialoog<TFrmLayoutSetPaginas>([](TFrmLayoutSetPaginas& d) {
    d.LstPaginas->setCurrentRow(0);
    d.LstPaginas->setCurrentRow(1);
    d.BtnAnnuleer->click();
  });
  rapport_.NaarPagina(0);
  EXPECT_EQ(set.HuidigePagina(), 1);
}

// --- Margins -------------------------------------------------------------------------------

TEST_F(OntwerpTest, MarginsDialogShowsAndAppliesDistances) {
  NieuweSet();
  const std::string a = (dir_ / "a.lys").string();
  const std::string b = (dir_ / "b.lys").string();
  // This save is the reference for the one after OK, which must not differ by a single byte.
  rapport_.BewaarLayoutSet(a);
  {
    TFrmEigenschappen d(rapport_);
    EXPECT_EQ(d.EdtBoven->AsInteger(), 0);
    // The fields show distances from the edge of the paper, while Marges() holds positions. The
    // right margin at 738 on a width of 770 is therefore shown as 32.
    EXPECT_EQ(d.EdtLinks->AsInteger(), 56);
    EXPECT_EQ(d.EdtOnder->AsInteger(), 0);
    EXPECT_EQ(d.EdtRechts->AsInteger(), 32);
    EXPECT_EQ(d.EdtBoven->Increment(), 16);
    EXPECT_EQ(d.EdtLinks->Increment(), 8);
    // Confirmed unchanged: the same file.
    d.BtnOk->click();
  }
  rapport_.BewaarLayoutSet(b);
  EXPECT_EQ(Lees(a), Lees(b));
  {
    TFrmEigenschappen d(rapport_);
    d.show();
    d.EdtBoven->setFocus();
    d.EdtBoven->selectAll();
    // A negative distance is not kept: once the field is left, both its value and its text are 0.
    QTest::keyClicks(d.EdtBoven, "-5");
    d.EdtBoven->ValidateEntry();  // what leaving the field does
    EXPECT_EQ(d.EdtBoven->AsInteger(), 0);
    EXPECT_EQ(d.EdtBoven->text(), QStringLiteral("0"));
    d.EdtOnder->SetValue(48);
    d.EdtRechts->SetValue(40);
    d.EdtBoven->SetValue(32);
    d.BtnToepassen->click();
    EXPECT_TRUE(d.isVisible());
    d.BtnCancel->click();
  }
  // Toepassen stays after Annuleren.
  EXPECT_EQ(rapport_.Marges().onder, 1087 - 48);
  // The distance is turned back into a position: 770 - 40 = 730.
  EXPECT_EQ(rapport_.Marges().rechts, 770 - 40);
  EXPECT_EQ(rapport_.Marges().boven, 32);
  // The margin lines on the page must move along with the margins: 0 is the top line, 1 the
  // bottom, 2 the left and 3 the right.
  EXPECT_EQ(Kantlijn(1)->Top(), 1087 - 48);
  EXPECT_EQ(Kantlijn(3)->Left(), 770 - 40);
  EXPECT_EQ(Kantlijn(0)->Top(), 32);
}

// --- Standard ------------------------------------------------------------------------------

TEST_F(OntwerpTest, StandardDialogShowsAndAppliesByItsOwnRules) {
  NieuweSet();
  TContainerObject* kop = Container(0);
  TContainerObject* voet = Container(1);
  // A header object at left 300: shown as title, applied as logo.
  auto* x = kop->VoegToe(std::make_unique<TTekstObject>(kop), 300, 20);
  auto* ng =
      static_cast<TTekstObject*>(voet->VoegToe(std::make_unique<TTekstObject>(voet), 500, 8));
  ng->Memo().Lines() = {"NG = niet gevuld"};
  // Set apart from the standard 56, so that applying has a left margin to put back.
  rapport_.Marges().links = 64;
  {
    TFrmStandaard d(rapport_, "Rapport.LYS");
    EXPECT_EQ(d.CbxStandaard->currentText(), QStringLiteral("OVAR"));
    EXPECT_EQ(d.EdtLYS->text(), QStringLiteral("Rapport.LYS"));
    EXPECT_FALSE(d.BtnLYS->isEnabled());
    // An empty field also converts to 0 here, which is why the empty logo row is checked on its
    // text instead.
    auto toont = [&](int rij) {
      return std::make_pair(d.Rij(rij).links->text().toInt(), d.Rij(rij).top->text().toInt());
    };
    EXPECT_EQ(toont(TFrmStandaard::kMarges), std::make_pair(64, 32));
    EXPECT_EQ(toont(TFrmStandaard::kTitel), std::make_pair(300, 20));
    // The logo stands at left 0, so it shows as the title before the object at 300 does.
    EXPECT_TRUE(d.Rij(TFrmStandaard::kLogo).links->text().isEmpty());
    EXPECT_EQ(toont(TFrmStandaard::kVersie), std::make_pair(0, 65));
    EXPECT_EQ(toont(TFrmStandaard::kDatum), std::make_pair(0, 16));
    EXPECT_EQ(toont(TFrmStandaard::kNG), std::make_pair(500, 8));
    EXPECT_EQ(d.Rij(TFrmStandaard::kNr).std_links->AsInteger(), 328);
    EXPECT_FALSE(d.Rij(TFrmStandaard::kNr).std_links->isEnabled());

    // Cancel in the confirmation keeps the dialog open; No closes without applying.
    d.show();
    berichten_->QueueAnswer(rtl::mrCancel);
    d.BtnOK->click();
    EXPECT_TRUE(d.isVisible());
    berichten_->QueueAnswer(rtl::mrNo);
    d.BtnOK->click();
    // No ends the dialog with the result of a cancel, and the object keeps its place.
    EXPECT_EQ(d.result(), rtl::mrCancel);
    EXPECT_EQ(x->Left(), 300);
    EXPECT_EQ(berichten_->Records().back().request.text,
              "Aanpassen LYS-bestand ? (Bestand wordt opgeslagen!)");
    // Applies directly, without the confirmation that the OK button asks for first.
    d.Toepassen();
  }
  EXPECT_EQ(rapport_.Marges().links, 56);
  EXPECT_EQ(rapport_.Marges().rechts, 770 - 32);
  EXPECT_EQ(Kantlijn(2)->Left(), 56);
  // The object from the title row ends up at the logo's place and size: from 300, 20 to 0, 16, and
  // 667 by 48.
  EXPECT_EQ(QRect(x->Left(), x->Top(), x->Width(), x->Height()), QRect(0, 16, 667, 48));
  EXPECT_EQ(std::make_pair(ng->Left(), ng->Top()), std::make_pair(368, 16));
  // The title (left 0) is no logo: it goes to its own place.
  EXPECT_EQ(kop->Objecten()[1]->Top(), 65);
}

}  // namespace
}  // namespace report
