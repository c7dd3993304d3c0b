// The search window: finding questions by their text, its history, and Enter in its field.
#include "input/ui/lx_frm_zoek.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

#include "base/forms/spin_edit.h"
#include "venster_fixture.h"

namespace input {
namespace {

using test::VensterTest;

TEST_F(VensterTest, SearchTable) {
  Naar(10);
  TlxFrmZoek& z = *w_->FrmZoek;
  struct Geval {
    const char* term;
    bool kapitalen, heel;
    const char* uitkomst;
  };
  const Geval gevallen[] = {
      {"kalveren", false, false, "2 vragen gevonden"},
      {"KALVEREN", true, false, "Geen vragen gevonden !"},
      {"prijs", false, false, "1 vraag gevonden !"},
      {"kalver", false, true, "Geen vragen gevonden !"},
      {"kalver", false, false, "2 vragen gevonden"},
      {"Soort", true, true, "1 vraag gevonden !"},
      {"rustdagen", false, false, "Geen vragen gevonden !"},  // display only
  };
  for (const Geval& g : gevallen) {
    z.ChkKapitalen->setChecked(g.kapitalen);
    z.ChkHeelWoord->setChecked(g.heel);
    z.CbxZoek->setEditText(QString::fromLatin1(g.term));
    z.BtnZoekenClick();
    EXPECT_EQ(z.LblnItems->text().toStdString(), g.uitkomst) << g.term;
  }
  EXPECT_EQ(z.Historie(), (std::vector<std::string>{"rustdagen", "Soort", "kalver", "prijs",
                                                    "KALVEREN", "kalveren"}));
  // A click on a result scrolls its question into view.
  z.ChkKapitalen->setChecked(false);
  z.CbxZoek->setEditText(QStringLiteral("soort"));
  z.BtnZoekenClick();
  ASSERT_EQ(z.LstZoek->count(), 1);
  z.LstZoekClick(0);
  EXPECT_EQ(Huidig(), 2);
  // An empty term does nothing.
  z.CbxZoek->setEditText(QString());
  z.BtnZoekenClick();
  EXPECT_EQ(z.LstZoek->count(), 1);
}

TEST_F(VensterTest, EnterInTheSearchFieldSearches) {
  Naar(10);
  TlxFrmZoek& z = *w_->FrmZoek;
  z.show();
  // The key reaches the combo box, which has the focus, or its line edit.
  for (QWidget* doel :
       {static_cast<QWidget*>(z.CbxZoek), static_cast<QWidget*>(z.CbxZoek->lineEdit())}) {
    z.LstZoek->clear();
    z.CbxZoek->setEditText(QStringLiteral("kalveren"));
    for (int toets : {Qt::Key_Return, Qt::Key_Enter}) {
      z.LblnItems->clear();
      QKeyEvent druk(QEvent::KeyPress, toets,
                     toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      QApplication::sendEvent(doel, &druk);
      EXPECT_TRUE(druk.isAccepted());
      EXPECT_EQ(z.LblnItems->text(), QStringLiteral("2 vragen gevonden")) << toets;
      EXPECT_EQ(z.LstZoek->count(), 2);
    }
  }
  EXPECT_EQ(Huidig(), 10);  // the input window took no step
  EXPECT_EQ(z.Historie(), std::vector<std::string>{"kalveren"});
  z.close();
}

TEST_F(VensterTest, ADoubleClickedResultTakesTheKeyboardFocus) {
  Naar(10);
  ASSERT_EQ(w_->focusWidget(), w_->EdtSpin);  // the current question's editor
  TlxFrmZoek& z = *w_->FrmZoek;
  z.CbxZoek->setEditText(QStringLiteral("soort"));
  z.BtnZoekenClick();
  ASSERT_EQ(z.LstZoek->count(), 1);
  z.LstZoekDblClick(0);
  QApplication::processEvents();
  EXPECT_EQ(Huidig(), 2);
  // Typing goes to the found question: its choice editor has the focus.
  EXPECT_TRUE(w_->cbxAlpha->isVisible());
  EXPECT_EQ(w_->focusWidget(), w_->cbxAlpha);
}

}  // namespace
}  // namespace input
