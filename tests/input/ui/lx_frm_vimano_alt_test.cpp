// Alternatives on a question program with three of them (A, B and C in groups a, b and c whose
// references reach pages ALG and ECO): the buttons, their combinations and hints, applying them,
// the extra sets made from them and the unattended run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "alt_fixture.h"
#include "base/forms/qt_text.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_alt.h"
#include "input/ui/lx_frm_message.h"
#include "input/ui/lx_frm_vimano.h"
#include "input/ui/lx_frm_voorkeur.h"
#include "input/ui/lx_vimano.h"
#include "input/ui/lx_vraag_grid.h"
#include "support/test_util.h"

using forms::FromQString;
using zlk::LoadCompositeFromXml;
using zlk::TzlkCompositeWriter;
using zlk::TzlkLoadResult;

namespace input {
namespace {

using test::AltTest;
using test::kAlternatieven;
using test::kEenAlternatief;
using test::kPlaatsen;
using test::kPrijs;
using test::kRente;
using test::Vervang;

TEST(AltKnopTekstTest, Forms) {
  struct Geval {
    const char* text;
    const char* caption;
    const char* description;
    const char* group;
  };
  const Geval gevallen[] = {
      {"A|Meer plaatsen<a>", "A", "Meer plaatsen", "a"},
      {"A|Meer plaatsen", "A", "Meer plaatsen", ""},
      {"Meer plaatsen", "M", "Meer plaatsen", ""},
      {"A|Meer <plaatsen", "A", "Meer <plaatsen", ""},
      {"A|Meer plaatsen>a", "A", "Meer plaatsen>a", ""},
      {"Xy|Twee<gh>", "Xy", "Twee", "gh"},
  };
  for (const Geval& g : gevallen) {
    const TAltKnopTekst t = LeesAltKnopTekst(g.text);
    EXPECT_EQ(t.caption, g.caption) << g.text;
    EXPECT_EQ(t.description, g.description) << g.text;
    EXPECT_EQ(t.group, g.group) << g.text;
  }
}

TEST_F(AltTest, ButtonsFromTheAlternativesPage) {
  Laad();
  ASSERT_EQ(w_->AltKnoppen.size(), 3u);
  ASSERT_EQ(w_->AltLijst().size(), 3u);
  EXPECT_TRUE(w_->AlternatievenBeschikbaar());
  // The buttons in the order of the page, on one line right of the label, of one size and
  // evenly apart, inside their panel.
  const QRect label = w_->LblAlternatieven1->geometry();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Knop(i)->text(), QString(QChar('A' + i)));
    const QRect knop = Knop(i)->geometry();
    EXPECT_EQ(knop.size(), Knop(0)->size());
    EXPECT_EQ(knop.top(), Knop(0)->y());
    EXPECT_GT(knop.left(), i == 0 ? label.right() : Knop(i - 1)->geometry().right());
    EXPECT_LE(knop.top(), label.bottom());
    EXPECT_GE(knop.bottom(), label.top());
    EXPECT_TRUE(w_->PnlAlternatieven->rect().contains(knop));
    EXPECT_TRUE(Knop(i)->isEnabled());
    EXPECT_FALSE(Knop(i)->isChecked());
  }
  EXPECT_EQ(Knop(2)->x() - Knop(1)->x(), Knop(1)->x() - Knop(0)->x());
  // Right of the panel, in this order: the two buttons that make sets, as large as the
  // alternatives' and on their line, then the count of extra sets.
  const QRect paneel = w_->PnlAlternatieven->geometry();
  int rechts = paneel.right();
  for (QWidget* deel :
       {static_cast<QWidget*>(w_->BtnVoegAltToe), static_cast<QWidget*>(w_->BtnVoegAlleAltToe),
        static_cast<QWidget*>(w_->LblnAlt)}) {
    EXPECT_GT(deel->x(), rechts) << deel->objectName().toStdString();
    rechts = deel->geometry().right();
  }
  for (QWidget* knop : {w_->BtnVoegAltToe, w_->BtnVoegAlleAltToe}) {
    EXPECT_EQ(knop->size(), Knop(0)->size());
    EXPECT_EQ(knop->y(), paneel.y() + Knop(0)->y());
  }
  EXPECT_EQ(Hint(Knop(1)), "Andere prijs");
  // A hidden action reads as disabled.
  w_->MitResetKnoppen->setVisible(true);
  EXPECT_TRUE(w_->MitResetKnoppen->isEnabled());

  const TAlt& a = *w_->AltLijst()[0];
  EXPECT_EQ(a.group, "a");
  ASSERT_EQ(a.vragen.size(), 2u);
  EXPECT_EQ(a.vragen[0]->kind, tbVraag);
  EXPECT_EQ(a.vragen[1]->kind, tbInfo);
  ASSERT_EQ(a.verwijzingen.size(), 1u);
  EXPECT_EQ(a.verwijzingen[0]->naar, kPlaatsen);
  EXPECT_EQ(list_->VraagByNr(a.verwijzingen[0]->van)->Toestand(), vtDisplay);
  EXPECT_EQ(w_->AltLijst()[2]->vragen.size(), 2u);
  EXPECT_EQ(w_->AltLijst()[2]->verwijzingen[0]->naar, kRente);
  // The fixed question "0.9" took its default.
  EXPECT_EQ(list_->FindVraag("ALT", "0.9")->GetAntwText(), "alt");

  // Dropped: no alternatives, every button disabled with its note.
  w_->BouwAlternatieven(true);
  EXPECT_TRUE(w_->AltLijst().empty());
  EXPECT_FALSE(Knop(0)->isEnabled());
  EXPECT_FALSE(w_->BtnVoegAltToe->isEnabled());
  w_->BouwAlternatieven(false);
  EXPECT_EQ(w_->AltLijst().size(), 3u);
  EXPECT_EQ(w_->AltKnoppen.size(), 3u);

  // Not available with the component's switch off, or in an unattended run without AutoRun.
  w_->AlternatievenAan = false;
  EXPECT_FALSE(w_->AlternatievenBeschikbaar());
  w_->AlternatievenAan = true;
  w_->SetAutoInvoerSetsAanwezig(true);
  EXPECT_FALSE(w_->AlternatievenBeschikbaar());
  w_->SetAutoRun(true);
  EXPECT_TRUE(w_->AlternatievenBeschikbaar());
}

TEST_F(AltTest, OneAlternativeIsNotAvailableAndXmlMakesNoButtons) {
  Laad(kEenAlternatief);
  EXPECT_EQ(w_->AltKnoppen.size(), 1u);
  EXPECT_FALSE(w_->AlternatievenBeschikbaar());

  TlxFrmVimano xml;
  xml.OnderdrukSchermen = true;
  xml.AlternatievenAan = true;
  xml.LaadProgramma(kAlternatieven, "");
  EXPECT_TRUE(xml.AltKnoppen.empty());
  EXPECT_FALSE(xml.AlternatievenBeschikbaar());
}

TEST_F(AltTest, CombinationsAndHintsWithGroupsABA) {
  Laad(kAlternatieven,
       [](std::string x) { return Vervang(x, "rente&lt;c&gt;", "rente&lt;a&gt;"); });
  w_->UpdateAltKnoppen();
  EXPECT_EQ(Hint(w_->BtnVoegAltToe),
            "Maak een set om de aanpassingen\n\"onder de knoppen\" door te rekenen");
  EXPECT_EQ(Hint(w_->BtnVoegAlleAltToe),
            "Maak sets om alle combinaties van de aanpassingen \n\"onder de knoppen\" door te "
            "rekenen");

  Knop(1)->setChecked(true);
  w_->UpdateAltKnoppen();
  EXPECT_TRUE(w_->BtnVoegAltToe->isEnabled());
  EXPECT_FALSE(w_->BtnVoegAlleAltToe->isEnabled());
  EXPECT_EQ(Hint(w_->BtnVoegAltToe),
            "Maak 1 set om de volgende aanpassing door te rekenen:\n - Andere prijs");
  EXPECT_EQ(Hint(w_->BtnVoegAlleAltToe), Hint(w_->BtnVoegAltToe));
  EXPECT_EQ(Patronen(), (std::vector<std::string>{"010"}));

  Knop(0)->setChecked(true);
  Knop(2)->setChecked(true);
  w_->UpdateAltKnoppen();
  EXPECT_EQ(Patronen(), (std::vector<std::string>{"001", "010", "011", "100", "110"}));
  // A and C share group a: not one set.
  EXPECT_FALSE(w_->Jn1Alternatief());
  EXPECT_FALSE(w_->BtnVoegAltToe->isEnabled());
  EXPECT_TRUE(w_->BtnVoegAlleAltToe->isEnabled());
  const std::string lijst = " - Meer plaatsen +\n - Andere prijs +\n - Andere rente";
  EXPECT_EQ(Hint(w_->BtnVoegAltToe),
            "Maak 1 set om de volgende aanpassingen door te rekenen:\n" + lijst);
  EXPECT_EQ(Hint(w_->BtnVoegAlleAltToe),
            "Maak 5 sets om alle logische combinaties van aanpassingen door te rekenen:\n" + lijst);

  Knop(2)->setChecked(false);
  EXPECT_TRUE(w_->Jn1Alternatief());
  EXPECT_EQ(Patronen(), (std::vector<std::string>{"010", "100", "110"}));
}

TEST_F(AltTest, WithoutGroupsNoSingleSet) {
  Laad(kAlternatieven, [](std::string x) {
    for (const char* g : {"&lt;a&gt;", "&lt;b&gt;", "&lt;c&gt;"}) x = Vervang(x, g, "");
    return x;
  });
  Knop(0)->setChecked(true);
  Knop(2)->setChecked(true);
  w_->UpdateAltKnoppen();
  EXPECT_FALSE(w_->BtnVoegAltToe->isEnabled());
  EXPECT_TRUE(w_->BtnVoegAlleAltToe->isEnabled());
  // Without groups every combination is allowed.
  EXPECT_EQ(Patronen(), (std::vector<std::string>{"001", "100", "101"}));
}

TEST_F(AltTest, ApplyingAndRestoringTheReferences) {
  Laad();
  EXPECT_EQ(Antw(kPlaatsen), "500");
  EXPECT_EQ(Antw(kRente), "5");
  for (auto& alt : w_->AltLijst()) alt->SetBasisAntw(*list_);
  Knop(0)->setChecked(true);
  Knop(2)->setChecked(true);
  w_->ToepassenAlternatieven(false);
  EXPECT_TRUE(w_->AltToegepast);
  EXPECT_EQ(Antw(kPlaatsen), "800");
  EXPECT_EQ(Antw(kRente), "8");
  EXPECT_EQ(Antw(kPrijs), "2.5");
  w_->ToepassenAlternatieven(true);
  EXPECT_EQ(Antw(kPlaatsen), "500");
  EXPECT_EQ(Antw(kRente), "5");

  // A value set in the dialog goes into the reference.
  w_->AltLijst()[0]->vragen[0]->value = "1200";
  list_->VraagByNr(w_->AltLijst()[0]->vragen[0]->vraag)->SetAntwText("1200");
  w_->ToepassenAlternatieven(false);
  EXPECT_EQ(Antw(kPlaatsen), "1200");

  // Reset: values gone, buttons up, the answers read from the set forgotten.
  w_->VoegAltAntwToe("1.1");
  w_->VoegAltAntwToe("3.1");
  w_->ResetDezeKnop(0);
  EXPECT_EQ(w_->AltAntwoorden(), (std::vector<std::string>{"3.1"}));
  EXPECT_TRUE(w_->AltLijst()[0]->vragen[0]->value.empty());
  EXPECT_FALSE(Knop(0)->isChecked());
  EXPECT_TRUE(Knop(2)->isChecked());
  w_->ResetAlleAlternatieven();
  EXPECT_FALSE(Knop(2)->isChecked());
  EXPECT_FALSE(w_->AltToegepast);
  EXPECT_TRUE(w_->AltAntwoorden().empty());
}

TEST_F(AltTest, WritingIntoTheSetMarksTheAlternativesWithValues) {
  Laad();
  w_->AltLijst()[1]->heeft_waarden = true;
  w_->AltLijst()[1]->vragen[0]->value = "4.25";
  w_->SetOngewijzigd(true);
  w_->SchrijfAlternatieven();
  EXPECT_EQ(list_->FindVraag("ALT", "1")->GetAntwText(), "NEE");
  EXPECT_EQ(list_->FindVraag("ALT", "2")->GetAntwText(), "JA");
  EXPECT_EQ(list_->FindVraag("ALT", "2.1")->GetAntwText(), "4.25");
  EXPECT_EQ(w_->AltLijst()[1]->verwijzingen[0]->basis, "2.5");
  // A changed set loses the marks.
  w_->SetOngewijzigd(false);
  w_->SchrijfAlternatieven();
  EXPECT_EQ(list_->FindVraag("ALT", "2")->GetAntwText(), "NEE");
}

TEST_F(AltTest, RightButtonOpensThePopUpOfThatButton) {
  Laad();
  w_->show();
  QApplication::processEvents();
  Knop(1)->setChecked(true);
  QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(5, 6), Knop(1)->mapToGlobal(QPointF(5, 6)),
                     Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(Knop(1), &rechts);
  EXPECT_TRUE(w_->PmiWijzig->isEnabled());
  EXPECT_EQ(w_->PnlGewijzigd->property("tag").toInt(), 1);
  EXPECT_TRUE(w_->PMnuAlt->isVisible());
  w_->PMnuAlt->hide();
  // "Wijzig" opens the dialog of the pressed button again; cancelled, the button stays pressed.
  berichten_->QueueAnswer(rtl::mrCancel);
  w_->PmiWijzig->trigger();
  ASSERT_EQ(berichten_->WindowRecords().size(), 1u);
  EXPECT_EQ(berichten_->WindowRecords()[0].caption, "Andere prijs");
  EXPECT_TRUE(Knop(1)->isChecked());
  w_->PmiResetKnop->trigger();
  EXPECT_FALSE(Knop(1)->isChecked());

  // A left press on a raised button leaves "Wijzig" disabled.
  QMouseEvent links(QEvent::MouseButtonPress, QPointF(5, 6), Knop(0)->mapToGlobal(QPointF(5, 6)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Knop(0), &links);
  EXPECT_FALSE(w_->PmiWijzig->isEnabled());
}

TEST_F(AltTest, TheEditorLiesOnItsRowWhenTheWindowOpens) {
  for (bool balk : {true, false}) {
    Laad();
    w_->FrmVoorkeur->ChkPnlZichtbaar->setChecked(balk);
    // As a new set opens: the first question asked, then the window shown.
    list_->ResetAntwoorden();
    list_->SetHuidig(1);
    list_->EvaluateNext();
    w_->show();
    QApplication::processEvents();
    EXPECT_EQ(w_->PnlAlternatievenOnder->isVisible(), balk);
    TVraag* q = list_->Vraag(list_->Huidig());
    ASSERT_NE(q, nullptr);
    auto ligtOpZijnRij = [&](const char* wanneer) {
      QWidget* editor = nullptr;
      for (int k = 0; k < kEditorCount; ++k) {
        QWidget* e = w_->EditorWidget(static_cast<EditorSoort>(k));
        if (e->isVisible()) editor = e;
      }
      ASSERT_NE(editor, nullptr) << wanneer;
      SCOPED_TRACE(std::string(wanneer) + (balk ? " with the bar" : " without the bar"));
      const QRect cel = w_->GrdVragen->CelRect(2, q->Rij());
      const QRect plek(w_->GrdVragen->viewport()->mapTo(w_->PnlVragen, cel.topLeft()), cel.size());
      // Over its answer cell: from the same corner, covering it, and not down into the next row.
      const QRect e = editor->geometry();
      EXPECT_EQ(e.topLeft(), plek.topLeft());
      EXPECT_TRUE(e.contains(plek));
      EXPECT_LT(e.bottom(), plek.bottom() + plek.height() / 2);
    };
    ligtOpZijnRij("on opening");
    w_->resize(w_->width() - 40, w_->height() - 60);
    QApplication::processEvents();
    ligtOpZijnRij("after a resize");
    // The bar comes or goes while the window is open.
    w_->PnlAlternatievenOnder->setVisible(!balk);
    QApplication::processEvents();
    ligtOpZijnRij("after the bar changed");
    w_.reset();
    SetInvoerScherm(previous_);
  }
}

TEST_F(AltTest, PressingAButtonUnderAutoRunConfirmsTheDialog) {
  Laad();
  w_->SetAutoRun(true);
  w_->DlgOpslaan.FileName = dir_.Dir() + "plan1.dat";
  Knop(0)->click();
  EXPECT_TRUE(Knop(0)->isChecked());
  EXPECT_TRUE(berichten_->Records().empty());
  EXPECT_TRUE(berichten_->WindowRecords().empty());
  // The basis set's job is listed once.
  ASSERT_EQ(w_->Rekensets->Count(), 1);
  EXPECT_EQ((*w_->Rekensets)[0], dir_.Dir() + "plan1.job");
  EXPECT_TRUE(w_->AltLijst()[0]->heeft_waarden);
  EXPECT_EQ(w_->AltLijst()[0]->vragen[0]->value, "800");
}

TEST_F(AltTest, CancelledDialogRaisesTheButton) {
  Laad();
  berichten_->QueueAnswer(rtl::mrCancel);
  Knop(1)->click();
  EXPECT_FALSE(Knop(1)->isChecked());
  ASSERT_EQ(berichten_->WindowRecords().size(), 1u);
  EXPECT_EQ(berichten_->WindowRecords()[0].caption, "Andere prijs");
}

}  // namespace

// --- Extra sets

namespace {

std::vector<std::string> Lijst(const rtl::TStringList& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.Count(); ++i) r.push_back(l[i]);
  return r;
}

class AltSetTest : public AltTest {
 protected:
  void SetUp() override {
    AltTest::SetUp();
    Laad();
    plan_ = dir_.Dir() + "plan1.dat";
    w_->OpslaanInvoerSet(plan_);
  }
  // Buttons 1 and 3 pressed with values of their own.
  void DrukAenC() {
    Knop(0)->click();
    Knop(2)->click();
    w_->AltLijst()[0]->vragen[0]->value = "1200";
    w_->AltLijst()[2]->vragen[0]->value = "12";
    w_->AltLijst()[0]->heeft_waarden = true;
    w_->AltLijst()[2]->heeft_waarden = true;
    w_->SetNieuweSet(true);
  }
  std::vector<std::string> Vragen() const {
    std::vector<std::string> r;
    for (const auto& rec : berichten_->WindowRecords())
      if (rec.caption == "OVAR Vendel") r.push_back(rec.text);
    return r;
  }
  std::string plan_;
};

}  // namespace

TEST_F(AltSetTest, OneSetOfButtonsOneAndThree) {
  DrukAenC();
  ASSERT_TRUE(w_->BtnVoegAltToe->isEnabled());
  berichten_->QueueAnswer(rtl::mrNo);  // stay in the input
  w_->BtnVoegAltToe->click();

  const std::string map = dir_.Dir() + "plan1/";
  EXPECT_TRUE(rtl::FileExists(map + "AxC.dat"));
  EXPECT_TRUE(rtl::FileExists(map + "AxC.job"));
  EXPECT_EQ(testutil::ReadBytes(map + "alternatieven.lst"), "AxC.dat\r\nAxC.job\r\n");
  EXPECT_EQ(Lijst(*w_->Rekensets),
            (std::vector<std::string>{dir_.Dir() + "plan1.job", map + "AxC.job"}));
  EXPECT_EQ(w_->Verwerkt, (std::vector<std::string>{"101"}));
  EXPECT_EQ(w_->LblnAlt->text(), QStringLiteral("extra sets: 1"));
  EXPECT_EQ(w_->DlgOpslaan.FileName, plan_);
  EXPECT_EQ(w_->Tag, 0);
  EXPECT_FALSE(w_->BatchBezig());
  // The basis answers are back.
  EXPECT_EQ(Antw(kPlaatsen), "500");
  EXPECT_EQ(Antw(kRente), "5");
  ASSERT_FALSE(Vragen().empty());
  EXPECT_EQ(Vragen().back(),
            "Direct verder met rekenen ?\r\r   Ja   = rekenen\r   Nee = blijf in de invoer");

  // The job equals one written by hand from the basis with the referenced answers changed.
  list_->VraagByNr(kPlaatsen)->SetAntwText("1200");
  list_->VraagByNr(kRente)->SetAntwText("12");
  list_->Vraag(1)->SetAntwText("AxC");
  list_->WriteJob(dir_.Dir() + "hand.job");
  EXPECT_EQ(testutil::ReadBytes(map + "AxC.job"), testutil::ReadBytes(dir_.Dir() + "hand.job"));
}

TEST_F(AltSetTest, TheSamePatternTwiceAsks) {
  DrukAenC();
  berichten_->QueueAnswer(rtl::mrNo);
  w_->BtnVoegAltToe->click();
  // Again: "is al verwerkt" Ja, "altijd opnieuw" Ja, then stay.
  berichten_->QueueAnswers({rtl::mrYes, rtl::mrYes, rtl::mrNo});
  w_->BtnVoegAltToe->click();
  std::vector<std::string> v = Vragen();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1], "De invoer van set \"AxC\" is al verwerkt. \rOpnieuw verwerken ?");
  EXPECT_EQ(v[2], "Verwerkte sets altijd opnieuw verwerken ?");
  EXPECT_EQ(w_->OpnieuwVerwerken, 1);
  // From now on it is made again without a question.
  berichten_->QueueAnswer(rtl::mrNo);
  w_->BtnVoegAltToe->click();
  EXPECT_EQ(Vragen().size(), 5u);
  EXPECT_EQ(w_->Verwerkt.size(), 1u);

  // Nee twice: skipped from now on, and nothing more is asked.
  w_->OpnieuwVerwerken = 0;
  berichten_->QueueAnswers({rtl::mrNo, rtl::mrYes});
  w_->BtnVoegAltToe->click();
  EXPECT_EQ(Vragen().back(),
            "Verwerkte sets in het vervolg overslaan (dus niet opnieuw verwerken) ?");
  EXPECT_EQ(w_->OpnieuwVerwerken, 2);
  const size_t n = Vragen().size();
  w_->BtnVoegAltToe->click();
  EXPECT_EQ(Vragen().size(), n);
}

TEST_F(AltSetTest, AllCombinationsAndTheCloseBox) {
  DrukAenC();
  Knop(1)->click();
  w_->AltLijst()[1]->vragen[0]->value = "4";
  berichten_->QueueAnswer(rtl::mrNo);
  w_->BtnVoegAlleAltToe->click();
  const std::string map = dir_.Dir() + "plan1/";
  for (const char* naam : {"xxC", "xBx", "xBC", "Axx", "AxC", "ABx", "ABC"}) {
    EXPECT_TRUE(rtl::FileExists(map + naam + std::string(".dat"))) << naam;
  }
  EXPECT_EQ(w_->Rekensets->Count(), 8);
  EXPECT_EQ(w_->LblnAlt->text(), QStringLiteral("extra sets: 7"));
  // Only the last set asks to go on.
  EXPECT_EQ(Vragen().size(), 1u);
  // The buttons keep the last pattern.
  EXPECT_TRUE(Knop(0)->isChecked() && Knop(1)->isChecked() && Knop(2)->isChecked());

  // The close box deletes what was made; a person's files stay.
  testutil::WriteBytes(dir_ / "alternatieven", "van de gebruiker");
  w_->done(2);
  EXPECT_EQ(w_->Rekensets->Count(), 0);
  EXPECT_FALSE(rtl::FileExists(dir_.Dir() + "plan1.job"));
  EXPECT_FALSE(rtl::DirectoryExists(map));
  EXPECT_TRUE(rtl::FileExists(plan_));
  EXPECT_TRUE(rtl::FileExists(dir_.Dir() + "alternatieven"));
}

TEST_F(AltSetTest, SavingTheChangedSetRemovesTheAlternativesMadeFromItsOldAnswers) {
  DrukAenC();
  berichten_->QueueAnswer(rtl::mrNo);  // stay in the input
  w_->BtnVoegAltToe->click();
  const std::string map = dir_.Dir() + "plan1/";
  ASSERT_TRUE(rtl::FileExists(map + "AxC.dat"));
  testutil::WriteBytes(map + "AxC.qdm", "berekend");
  testutil::WriteBytes(map + "eigen.txt", "van de gebruiker");

  // Saved again unchanged: the alternatives still belong to it.
  w_->OpslaanInvoerSet(plan_);
  EXPECT_TRUE(rtl::FileExists(map + "AxC.dat"));
  EXPECT_TRUE(rtl::FileExists(map + "AxC.qdm"));
  EXPECT_EQ(w_->Verwerkt.size(), 1u);

  // An answer changed (as a step does) and saved under its own name: what was made from the
  // old answers goes, and is neither calculated nor taken for made; the person's file stays.
  list_->VraagByNr(test::kPrijs)->SetAntwText("9");
  w_->SetOngewijzigd(false);
  w_->OpslaanInvoerSet(plan_);
  for (const char* naam : {"AxC.dat", "AxC.job", "AxC.qdm"})
    EXPECT_FALSE(rtl::FileExists(map + naam)) << naam;
  EXPECT_TRUE(rtl::FileExists(map + "eigen.txt"));
  EXPECT_EQ(testutil::ReadBytes(map + "alternatieven.lst"), "");  // still the system's folder
  EXPECT_EQ(Lijst(*w_->Rekensets), (std::vector<std::string>{dir_.Dir() + "plan1.job"}));
  EXPECT_TRUE(w_->Verwerkt.empty());
  EXPECT_EQ(w_->LblnAlt->text(), QString());
  EXPECT_TRUE(rtl::FileExists(plan_));

  // Made again from the new answers, without "is al verwerkt".
  berichten_->QueueAnswer(rtl::mrNo);
  w_->BtnVoegAltToe->click();
  EXPECT_TRUE(rtl::FileExists(map + "AxC.dat"));
  for (const std::string& vraag : Vragen())
    EXPECT_EQ(vraag.find("is al verwerkt"), std::string::npos) << vraag;
  EXPECT_EQ(w_->LblnAlt->text(), QStringLiteral("extra sets: 1"));
}

TEST_F(AltSetTest, AFolderOfAPersonIsNotUsed) {
  std::filesystem::create_directory(dir_ / "plan1");
  testutil::WriteBytes(dir_ / "plan1" / "eigen.txt", "van de gebruiker");
  DrukAenC();
  w_->BtnVoegAltToe->click();
  ASSERT_FALSE(berichten_->Records().empty());
  EXPECT_EQ(berichten_->Records().back().request.text,
            "Fout TlxFrmVimano.AlternatiefOpslaan: De map " + dir_.Dir() +
                "plan1 is niet door het programma gemaakt; er is geen alternatief in "
                "weggeschreven");
  EXPECT_FALSE(rtl::FileExists(dir_.Dir() + "plan1/AxC.dat"));
  EXPECT_TRUE(rtl::FileExists(dir_.Dir() + "plan1/eigen.txt"));
  EXPECT_EQ(w_->Tag, 0);
  EXPECT_EQ(w_->LblnAlt->text(), QString());

  // Once the person's folder is moved away the set is made: it was refused, not made.
  std::filesystem::rename(dir_ / "plan1", dir_ / "bewaard");
  berichten_->QueueAnswer(rtl::mrNo);  // stay in the input
  w_->BtnVoegAltToe->click();
  EXPECT_TRUE(rtl::FileExists(dir_.Dir() + "plan1/AxC.dat"));
  for (const std::string& vraag : Vragen())
    EXPECT_EQ(vraag.find("is al verwerkt"), std::string::npos) << vraag;
  EXPECT_EQ(w_->LblnAlt->text(), QStringLiteral("extra sets: 1"));
}

TEST_F(AltTest, ACaptionThatCannotBeAFileNameIsAnErrorOfTheProgram) {
  Laad(kAlternatieven, [](std::string x) { return Vervang(x, "C|Andere", "/|Andere"); });
  w_->OpslaanInvoerSet(dir_.Dir() + "plan1.dat");
  Knop(2)->setChecked(true);
  w_->AltLijst()[2]->heeft_waarden = true;
  w_->AlternatiefOpslaan(1, 1);
  ASSERT_FALSE(berichten_->Records().empty());
  EXPECT_NE(berichten_->Records().back().request.text.find("letter die niet in een bestandsnaam"),
            std::string::npos);
  EXPECT_FALSE(rtl::DirectoryExists(dir_.Dir() + "plan1"));
}

TEST_F(AltSetTest, LeftAloneTheLastSetGoesOnToCalculate) {
  TPagina* page = list_->Pagina(1);
  w_->VoegPaginaToe(page, list_->Vraag(1));
  DrukAenC();
  w_->show();
  w_->BtnVoegAltToe->click();
  // The question counts down and answers Ja by itself.
  const auto& laatste = berichten_->WindowRecords().back();
  EXPECT_EQ(laatste.text.substr(0, 26), "Direct verder met rekenen ");
  EXPECT_EQ(laatste.default_answer, rtl::mrYes);
  EXPECT_EQ(w_->result(), 1);
  EXPECT_FALSE(w_->isVisible());
  // The jobs stay for the host, the basis set's first.
  EXPECT_EQ(Lijst(*w_->Rekensets),
            (std::vector<std::string>{dir_.Dir() + "plan1.job", dir_.Dir() + "plan1/AxC.job"}));
  EXPECT_TRUE(rtl::FileExists(dir_.Dir() + "plan1/AxC.job"));
  EXPECT_FALSE(w_->Alternatieven);

  // The countdown itself: fifteen ticks answer Ja.
  w_->FrmMessage->Vul(laatste.text, "OVAR Vendel", "", TlxFrmMessage::kJaNee,
                      TlxFrmMessage::kIconVraag);
  EXPECT_TRUE(w_->FrmMessage->AftellenActief());
  for (int i = 0; i < 15; ++i) w_->FrmMessage->TmrRekenenTimer();
  EXPECT_EQ(w_->FrmMessage->result(), rtl::mrYes);
}

// --- The unattended run

TEST_F(AltTest, UnattendedRunMakesEveryCombinationOfEverySet) {
  // Two sets written by the window: plan1 with A and C holding values, plan2 with B.
  Laad();
  const std::string plan1 = dir_.Dir() + "plan1.dat";
  const std::string plan2 = dir_.Dir() + "plan2.dat";
  auto schrijf = [this](const std::string& f, std::initializer_list<int> met) {
    for (auto& alt : w_->AltLijst()) alt->heeft_waarden = false;
    for (int i : met) {
      w_->AltLijst()[static_cast<size_t>(i)]->heeft_waarden = true;
      w_->AltLijst()[static_cast<size_t>(i)]->vragen[0]->value = i == 0   ? "1200"
                                                                 : i == 1 ? "4"
                                                                          : "12";
    }
    w_->SetOngewijzigd(true);
    w_->OpslaanInvoerSet(f);
  };
  schrijf(plan1, {0, 2});
  schrijf(plan2, {1});
  w_.reset();
  SetInvoerScherm(previous_);
  const std::string wgx = dir_.Dir() + "prog.wgx";

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.Dir() + "vimano.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE regio (code TEXT, naam TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  testutil::WriteBytes(dir_ / "vimano.net", "");
  // A folder of that name made by a person.
  std::filesystem::create_directory(dir_ / "plan2");
  testutil::WriteBytes(dir_ / "plan2" / "notities.txt", "van de gebruiker");

  auto run = [&] {
    auto v = std::make_unique<TlxVimano>();
    v->Vragen = wgx;
    v->Netwerk = dir_.Dir() + "vimano.net";
    v->Tabellen = dir_.Dir();
    v->AutoRun = true;
    v->Alternatieven = true;
    v->AutoInvoerSets.Add(plan1);
    v->AutoInvoerSets.Add(plan2);
    v->Execute(nullptr);
    return v;
  };
  std::unique_ptr<TlxVimano> v = run();
  const std::string m1 = dir_.Dir() + "plan1/";
  EXPECT_EQ(Lijst(v->Rekensets),
            (std::vector<std::string>{dir_.Dir() + "plan1.job", m1 + "xxC.job", m1 + "Axx.job",
                                      m1 + "AxC.job", dir_.Dir() + "plan2.job"}));
  EXPECT_TRUE(berichten_->Records().empty());
  EXPECT_TRUE(berichten_->WindowRecords().empty());
  // plan2's folder is left as it was, and the log says why.
  EXPECT_FALSE(rtl::FileExists(dir_.Dir() + "plan2/xBx.dat"));
  EXPECT_EQ(rtl::ListFiles(dir_.Dir() + "plan2", "*"), (std::vector<std::string>{"notities.txt"}));
  bool gemeld = false;
  for (int i = 0; i < v->Meldingen.Count(); ++i) {
    gemeld = gemeld ||
             v->Meldingen[i].find("plan2 is niet door het programma gemaakt") != std::string::npos;
  }
  EXPECT_TRUE(gemeld);
  // Each set's own log, then the reason: the alternative sets read and written add no lines.
  EXPECT_EQ(Lijst(v->Meldingen),
            (std::vector<std::string>{
                plan1, "", "", plan2, "", "",
                "Invoerset " + plan2 + ": alternatief xBx is niet gemaakt: De map " + dir_.Dir() +
                    "plan2 is niet door het programma gemaakt; er is geen "
                    "alternatief in weggeschreven"}));
  // The basis set was done; its alternative fails the run.
  ASSERT_EQ(v->Resultaten.size(), 2u);
  EXPECT_TRUE(v->Resultaten[0].AltFouten.empty());
  EXPECT_EQ(v->Resultaten[1].Uitkomst, TSetUitkomst::Verwerkt);
  EXPECT_EQ(v->Resultaten[1].AltFouten.size(), 1u);
  // The alternative set holds the values applied.
  const std::string axc = testutil::ReadBytes(m1 + "AxC.job");
  EXPECT_NE(axc.find("ALG\t2\t1200"), std::string::npos) << axc;
  EXPECT_NE(axc.find("ECO\t4\t12"), std::string::npos) << axc;

  // Again, with a person's file in plan1/ and a spoiled set of the system there.
  testutil::WriteBytes(dir_ / "plan1" / "eigen.txt", "van de gebruiker");
  testutil::WriteBytes(dir_ / "plan1" / "AxC.dat", "kapot");
  v = run();
  EXPECT_EQ(v->Rekensets.Count(), 5);
  EXPECT_EQ(testutil::ReadBytes(m1 + "eigen.txt"), "van de gebruiker");
  EXPECT_NE(testutil::ReadBytes(m1 + "AxC.dat"), "kapot");
  EXPECT_EQ(testutil::ReadBytes(m1 + "AxC.job"), axc);
}

// An alternative whose default lies outside its own range leaves the set's value refused, and
// reading stops on the alternatives page before they are built: the run names the question and
// fails, where it used to make no alternative and say nothing.
TEST_F(AltTest, UnattendedAlternativesThatCannotBeBuiltAreNamed) {
  const auto buiten = [](std::string x) {
    return Vervang(x, "<Standaard ClassType=\"TAntwInteger\" StrAntw=\"8\"/>",
                   "<Standaard ClassType=\"TAntwInteger\" StrAntw=\"30\"/>");
  };
  Laad(kAlternatieven, buiten);
  const std::string plan = dir_.Dir() + "plan.dat";
  w_->AltLijst()[2]->heeft_waarden = true;
  w_->AltLijst()[2]->vragen[0]->value = "30";
  w_->SetOngewijzigd(true);
  w_->OpslaanInvoerSet(plan);
  ASSERT_NE(testutil::ReadBytes(plan).find("ALT\t3.1\t30\t"), std::string::npos);
  w_.reset();
  SetInvoerScherm(previous_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.Dir() + "vimano.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE regio (code TEXT, naam TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  testutil::WriteBytes(dir_ / "vimano.net", "");

  TlxVimano v;
  v.Vragen = dir_.Dir() + "prog.wgx";
  v.Netwerk = dir_.Dir() + "vimano.net";
  v.Tabellen = dir_.Dir();
  v.AutoRun = true;
  v.Alternatieven = true;
  v.AutoInvoerSets.Add(plan);
  v.Execute(nullptr);
  EXPECT_EQ(Lijst(v.Rekensets), std::vector<std::string>{dir_.Dir() + "plan.job"});
  ASSERT_EQ(v.Resultaten.size(), 1u);
  EXPECT_EQ(v.Resultaten[0].AltFouten,
            std::vector<std::string>{"alternatieven zijn niet gemaakt: vraag ALT 3.1 heeft geen "
                                     "toegestane waarde (30)"});
  ASSERT_GT(v.Meldingen.Count(), 0);
  EXPECT_EQ(Lijst(v.Meldingen).back(),
            "Invoerset " + plan + ": " + v.Resultaten[0].AltFouten.front());
  EXPECT_TRUE(berichten_->Records().empty());
}
}  // namespace input
