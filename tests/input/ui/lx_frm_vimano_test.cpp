// The input window on a small question program: the grid, stepping with the keys, validation of
// each editor kind, attention questions, the end of the questions, loading and closing.
#include "input/ui/lx_frm_vimano.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/forms/date_edit.h"
#include "base/forms/day_time_edit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/framework/zlk_filer.h"
#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_frm_help.h"
#include "input/ui/lx_frm_voorkeur.h"
#include "input/ui/lx_frm_waarom.h"
#include "input/ui/lx_frm_zoek.h"
#include "input/ui/lx_timer_speed_button.h"
#include "input/ui/lx_vraag_grid.h"
#include "support/test_util.h"
#include "venster_fixture.h"

using zlk::TzlkCompositeWriter;

namespace input {
namespace {

using test::kProgramma;
using test::VensterTest;

TEST_F(VensterTest, EnterFillsTheGridAndEndsOnce) {
  // The first question: a page row and a question row.
  ASSERT_EQ(w_->Grid().RowCount(), 2);
  EXPECT_EQ(Rij(0).cells[1], "  Algemeen");
  EXPECT_EQ(Rij(1).cells[0], "1");
  EXPECT_EQ(Rij(1).cells[1], "   Omschrijving");
  EXPECT_FALSE(w_->BtnVVor->isEnabled());

  // Shift+Enter on the first question does nothing.
  Toets(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Huidig(), 1);

  // Enter never reaches the editor.
  int enters = 0;
  QObject::connect(w_->EdtBox, &QLineEdit::returnPressed, [&enters] { ++enters; });
  w_->EdtBox->setFocus();
  Toets(Qt::Key_Return);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(Huidig(), 2);
  EXPECT_EQ(Rij(2).cells[2], "rose");
  EXPECT_TRUE(w_->cbxAlpha->isVisible());
  EXPECT_TRUE(w_->BtnVVor->isEnabled());

  Naar(10);
  // The display-only question is shown but never current.
  bool info = false;
  for (const GridRow& r : w_->Grid().rows) info |= r.object == Q(8) && r.cells[2] == "14";
  EXPECT_TRUE(info);
  EXPECT_EQ(w_->PaginaChooser().items.size(), 3u);
  EXPECT_EQ(w_->CbxPagina->count(), 3);
  const int rows = w_->Grid().RowCount();
  EXPECT_EQ(Rij(rows - 1).object, Q(10));
  EXPECT_EQ(Rij(rows - 1).cells[2], "5");

  // Next on the last question: one end row, next disabled, OnCompleted once.
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 10);
  EXPECT_EQ(w_->Grid().RowCount(), rows + 1);
  EXPECT_EQ(Rij(rows).object, nullptr);
  EXPECT_FALSE(w_->BtnVVol->isEnabled());
  EXPECT_FALSE(w_->BtnVlgAttVrg->isEnabled());
  EXPECT_TRUE(w_->BtnVVor->isEnabled());
  EXPECT_EQ(completed_, 1);
  EXPECT_TRUE(w_->EdtSpin->isVisible());
  EXPECT_EQ(w_->Editor(EditorSoort::kSpin).tag, 10);
  // The alternatives page is never landed on, also not by a second press.
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 10);
  EXPECT_EQ(w_->Grid().RowCount(), rows + 1);
}

TEST_F(VensterTest, PageKeysAndControlArrows) {
  // The page commands: page help, first and one back, last and one on.
  auto knoppen = [this](bool help, bool eerste, bool laatste) {
    EXPECT_EQ(w_->BtnPagToelichting->isEnabled(), help);
    EXPECT_EQ(w_->MitPagToelichting->isEnabled(), help);
    EXPECT_EQ(w_->MitEerste->isEnabled(), eerste);
    EXPECT_EQ(w_->MitEenTerug->isEnabled(), eerste);
    EXPECT_EQ(w_->MitLaatste->isEnabled(), laatste);
    EXPECT_EQ(w_->MitEenVerder->isEnabled(), laatste);
  };
  Naar(9);
  ASSERT_EQ(w_->CbxPagina->currentIndex(), 2);
  knoppen(false, true, false);  // "Economie" has no help of its own
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(w_->CbxPagina->currentIndex(), 1);
  EXPECT_EQ(Huidig(), 6);  // the first answered question of "Dieren"
  knoppen(true, true, true);
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(w_->CbxPagina->currentIndex(), 0);
  EXPECT_EQ(Huidig(), 1);
  knoppen(true, false, true);
  Toets(Qt::Key_PageUp);  // no line before the first
  EXPECT_EQ(w_->CbxPagina->currentIndex(), 0);
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(w_->CbxPagina->currentIndex(), 1);
  EXPECT_EQ(Huidig(), 6);
  Toets(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Huidig(), 5);
  Toets(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Huidig(), 6);
  // A plain arrow is the editor's.
  Toets(Qt::Key_Down);
  EXPECT_EQ(Huidig(), 6);
}

TEST_F(VensterTest, EveryRefusedAnswerSaysWhyInTheStatusLine) {
  struct Geval {
    int vraag;
    std::function<void()> typ;
    std::string melding;
  } gevallen[] = {
      {2, [this] { w_->cbxAlpha->setCurrentIndex(-1); },
       "ALG 2 \"Soort kalveren\": er is niets gekozen; toegestaan: rose, blank."},
      {3, [this] { w_->EdtSpin->setText(QStringLiteral("5000")); },
       "ALG 3 \"Aantal plaatsen rose kalveren\": \"5000\" is geweigerd; toegestaan: 100 - 2000."},
      // A month above 12; the question has no range to name.
      {5, [this] { w_->EdtDay->setText(QStringLiteral("31-13")); },
       "ALG 5 \"Opzetdag\": \"31-13\" is geweigerd."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.vraag);
    Naar(g.vraag);
    g.typ();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Huidig(), g.vraag);
    EXPECT_EQ(w_->PnlStatusBar->text().toStdString(), " " + g.melding);
    EXPECT_EQ(w_->Weigering(), g.melding);
    // Mended, the step goes on and the line is the next question's.
    if (g.vraag == 2) w_->cbxAlpha->setCurrentIndex(0);
    if (g.vraag == 3) w_->EdtSpin->setText(QStringLiteral("750"));
    if (g.vraag == 5) w_->EdtDay->setText(QStringLiteral("3112"));
    Toets(Qt::Key_Return);
    EXPECT_NE(Huidig(), g.vraag);
    EXPECT_TRUE(w_->Weigering().empty()) << w_->Weigering();
    EXPECT_EQ(w_->PnlStatusBar->text().indexOf(QStringLiteral("geweigerd")), -1);
  }
}

TEST_F(VensterTest, InvalidAnswersKeepTheStep) {
  // A choice without an item.
  Naar(2);
  w_->cbxAlpha->setCurrentIndex(-1);
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 2);
  w_->cbxAlpha->setCurrentIndex(0);
  Toets(Qt::Key_Return);
  ASSERT_EQ(Huidig(), 3);

  // A number out of range.
  w_->EdtSpin->setText(QStringLiteral("5000"));
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 3);
  EXPECT_EQ(QApplication::focusWidget(), w_->EdtSpin);
  w_->EdtSpin->setText(QStringLiteral("750"));
  Toets(Qt::Key_Return);
  ASSERT_EQ(Huidig(), 4);
  EXPECT_EQ(Q(3)->GetAntwText(), "750");

  // A day whose month is 13.
  Naar(5);
  w_->EdtDay->setText(QStringLiteral("31-13"));
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 5);
  EXPECT_EQ(QApplication::focusWidget(), w_->EdtDay);
  w_->EdtDay->setText(QStringLiteral("3112"));
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 6);
  EXPECT_EQ(Q(5)->DisplayText(), "31-12");

  // A time whose minutes are 60.
  Naar(7);
  w_->EdtTime->setText(QStringLiteral("760"));
  Toets(Qt::Key_Return);
  EXPECT_EQ(Huidig(), 7);
}

TEST_F(VensterTest, ChangedAnswerMakesAnAttentionQuestion) {
  Naar(10);
  Toets(Qt::Key_Return);  // the end
  ASSERT_EQ(completed_, 1);
  // Back to question 2 and choose "blank": question 3 gets another default.
  Q(2)->ScrollIntoView();
  ASSERT_EQ(Huidig(), 2);
  w_->cbxAlpha->setCurrentIndex(1);
  emit w_->cbxAlpha->activated(1);
  EXPECT_EQ(Q(2)->GetAntwText(), "blank");
  EXPECT_TRUE(w_->BtnVlgAttVrg->isEnabled());

  int attentie = 0;
  w_->OnAttentie = [&attentie](TVraag*, eVimanoStatus&) { ++attentie; };
  w_->BtnVlgAttVrgClick();
  EXPECT_EQ(Huidig(), 3);
  EXPECT_TRUE(w_->IsAttentieVraag(Q(3)));
  EXPECT_EQ(Q(3)->GetAntwText(), "500");  // the answer given stays; the question asks attention

  // The attention cell in the highlight colours.
  const QImage image = w_->GrdVragen->viewport()->grab().toImage();
  const QRect cel = w_->GrdVragen->CelRect(1, Q(3)->Rij());
  const QColor hl = w_->palette().color(QPalette::Highlight);
  const QColor hlt = w_->palette().color(QPalette::HighlightedText);
  int tekst = 0, vlak = 0;
  for (int x = cel.left(); x < cel.right(); ++x) {
    for (int y = cel.top(); y < cel.bottom(); ++y) {
      const QColor c = image.pixelColor(x, y);
      tekst += c == hl;
      vlak += c == hlt;
    }
  }
  EXPECT_GT(tekst, 20);
  EXPECT_GT(vlak, cel.width() * cel.height() / 2);
  EXPECT_GT(attentie, 0);
  w_->OnAttentie = nullptr;

  // No other attention question: the search runs to the end.
  const int before = completed_;
  w_->BtnVlgAttVrgClick();
  EXPECT_FALSE(w_->BtnVlgAttVrg->isEnabled());
  EXPECT_EQ(Huidig(), 10);
  EXPECT_EQ(completed_, before + 1);
}

TEST_F(VensterTest, CompletedStatusesSaveOrClose) {
  int saved = 0;
  struct Opslaand : TlxFrmVimano {
    int* saved;
    void MitOpslaanClick() override { ++*saved; }
  };
  // vsOpslaan: the save command, then the changed flag is cleared.
  completed_status_ = vsOpslaan;
  w_.reset();
  auto* o = new Opslaand;
  o->saved = &saved;
  w_.reset(o);
  SetInvoerScherm(w_.get());
  w_->OnCompleted = [this](TVraagList*, eVimanoStatus& status) {
    ++completed_;
    status = completed_status_;
  };
  w_->LaadProgramma(kProgramma, "");
  list_ = w_->VragenLijst();
  w_->show();
  list_->ResetAntwoorden();
  list_->SetHuidig(1);
  list_->EvaluateNext();
  Naar(10);
  Toets(Qt::Key_Return);
  EXPECT_EQ(completed_, 1);
  EXPECT_EQ(saved, 1);
  EXPECT_FALSE(list_->Gewijzigd());
  EXPECT_TRUE(w_->isVisible());

  // vsAfgehandeld closes with modal result 2.
  // Closing asks to save the changed set first: Nee lets the window close.
  completed_status_ = vsAfgehandeld;
  static_cast<rtl::TScriptedMessageService&>(rtl::Messages()).QueueAnswer(rtl::mrNo);
  Toets(Qt::Key_Return);
  EXPECT_EQ(completed_, 2);
  EXPECT_FALSE(w_->isVisible());
  EXPECT_EQ(w_->result(), 2);
}

TEST_F(VensterTest, WorksWithoutEvents) {
  w_->OnCompleted = nullptr;
  Naar(10);
  Toets(Qt::Key_Return);
  EXPECT_FALSE(w_->BtnVVol->isEnabled());
  EXPECT_TRUE(w_->isVisible());
}

TEST_F(VensterTest, ClosingWritesPreferencesAndSearch) {
  w_->FrmVoorkeur->CbxVraagnrTonen->setChecked(true);
  w_->FrmZoek->ChkHeelWoord->setChecked(true);
  for (const char* t : {"a", "b", "c", "d", "e", "f", "g"}) w_->FrmZoek->VoegHistorieToe(t);
  w_->close();
  EXPECT_FALSE(w_->isVisible());
  EXPECT_EQ(w_->result(), 2);
  rtl::TIniFile ini(dir_.Dir() + "marbo.ini");
  EXPECT_TRUE(ini.ReadBool("Voorkeuren", "Vraagnummer tonen", false));
  EXPECT_TRUE(ini.ReadBool("Voorkeuren", "Nieuwe standaard", false));
  EXPECT_FALSE(ini.ValueExists("Voorkeuren", "Alternatief zichtbaar"));
  EXPECT_TRUE(ini.ReadBool("Zoeken", "Hele woorden", false));
  EXPECT_FALSE(ini.ReadBool("Zoeken", "Hoofd-/kleine letters", true));
  EXPECT_EQ(ini.ReadString("Zoeken", "5", ""), "e");
  EXPECT_FALSE(ini.ValueExists("Zoeken", "6"));
  EXPECT_EQ(ini.ReadInteger("BestandHistorie", "FileHistCount", -1), 0);

  // The next run reads them back.
  TlxFrmVimano ander;
  ander.LeesInstellingen(ini);
  w_->SetKolomBreedte(true);  // the columns of a window that shows the question numbers
  EXPECT_EQ(ander.Grid().col_widths, w_->Grid().col_widths);
  EXPECT_EQ(ander.FrmZoek->Historie(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_TRUE(ander.FrmZoek->ChkHeelWoord->isChecked());
}

TEST_F(VensterTest, UnwritableSettingsDoNotStopClosing) {
  // A folder where the settings file should be: every write fails.
  std::filesystem::create_directory(dir_ / "map.ini");
  w_->IniBestand = dir_.Dir() + "map.ini";
  w_->close();
  EXPECT_FALSE(w_->isVisible());
  EXPECT_EQ(w_->result(), 2);
}

TEST_F(VensterTest, HelpOpensFromTheCurrentQuestion) {
  Naar(4);
  w_->BtnVToelichtingClick();
  EXPECT_TRUE(w_->FrmHelp->isVisible());
  EXPECT_EQ(w_->FrmHelp->windowTitle(), QStringLiteral("Toelichting bij vraag 4"));
  w_->BtnPagToelichtingClick();
  EXPECT_EQ(w_->FrmHelp->windowTitle(), QStringLiteral("Toelichting bij pagina Algemeen"));
  // The open help window follows the current question.
  Toets(Qt::Key_Return);
  EXPECT_EQ(w_->FrmHelp->Vraag(), Q(5));
}

TEST_F(VensterTest, QuestionsAndDialogsStandAboveTheHelpWindow) {
  // Shown for real: the help window stays on top, and what the window asks must not go under it.
  rtl::TScopedMessages echt(std::make_unique<forms::TQtMessageService>());
  Naar(4);
  w_->BtnPagToelichtingClick();
  ASSERT_TRUE(w_->FrmHelp->isVisible());
  ASSERT_TRUE(w_->FrmHelp->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const std::vector<std::pair<const char*, std::function<void()>>> gevallen = {
      {"Invoerset opslaan ?", [this] { w_->done(2); }},
      {"Opslaan als", [this] { w_->MitOpslaanalsClick(); }},
      {"Openen", [this] { w_->MitOpenenClick(); }},
      {"foutmelding", [] { InvoerProblemDialog(3, "XYZ"); }},
  };
  for (const auto& [naam, vraag] : gevallen) {
    SCOPED_TRACE(naam);
    QString getoond;
    bool boven = false;
    // Looks at the modal window once it is up, and closes it as Annuleren.
    QTimer kijk;
    kijk.setInterval(0);
    QObject::connect(&kijk, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) return;
      kijk.stop();
      getoond = d->windowTitle();
      boven = d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      d->reject();
    });
    kijk.start();
    vraag();
    kijk.stop();
    EXPECT_FALSE(getoond.isEmpty());
    EXPECT_TRUE(boven) << getoond.toStdString();
    EXPECT_TRUE(w_->isVisible());
  }
}

TEST_F(VensterTest, AClickOnTheHelpWindowCannotRaiseItOverAQuestion) {
  // The help and why windows stay on top. Were they still so while a question is up, a click on
  // one would raise it over the question, whose window then seems to hang: while it is up they
  // step down beside the window's other windows, the question alone on top.
  rtl::TScopedMessages echt(std::make_unique<forms::TQtMessageService>());
  Naar(4);
  w_->BtnPagToelichtingClick();
  w_->BtnVWaaromClick();
  QWidget* help = w_->FrmHelp;
  QWidget* waarom = w_->FrmWaarom;
  auto boven = [](QWidget* w) {
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w->windowHandle() != nullptr &&
           w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
  };
  ASSERT_TRUE(help->isVisible() && waarom->isVisible());
  ASSERT_TRUE(boven(help) && boven(waarom));
  const WId help_id = help->winId();
  const std::vector<std::pair<const char*, std::function<void()>>> gevallen = {
      {"Invoerset opslaan ?", [this] { w_->done(2); }},
      {"aandelen", [] { rtl::Messages().MessageDlg("Totaal is 40", rtl::mtWarning, rtl::mbOK); }},
      {"Opslaan als", [this] { w_->MitOpslaanalsClick(); }},
      {"Zoek tekst", [this] { w_->BtnZoekClick(); }},
  };
  for (const auto& [naam, vraag] : gevallen) {
    SCOPED_TRACE(naam);
    QString getoond;
    bool vraag_boven = false;
    bool help_boven = true;
    bool waarom_boven = true;
    bool zichtbaar = false;
    QTimer kijk;
    kijk.setInterval(0);
    QObject::connect(&kijk, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr || d == w_.get()) return;
      kijk.stop();
      getoond = d->windowTitle();
      vraag_boven = boven(d);
      help_boven = help->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
                   help->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
      waarom_boven = waarom->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
                     waarom->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
      zichtbaar = help->isVisible() && waarom->isVisible();
      d->reject();
    });
    kijk.start();
    vraag();
    kijk.stop();
    EXPECT_FALSE(getoond.isEmpty());
    EXPECT_TRUE(vraag_boven) << getoond.toStdString();
    EXPECT_FALSE(help_boven);
    EXPECT_FALSE(waarom_boven);
    // They stay where the user put them, open, and are on top again once the question is gone.
    EXPECT_TRUE(zichtbaar);
    EXPECT_TRUE(boven(help) && boven(waarom));
    EXPECT_TRUE(help->isVisible() && waarom->isVisible());
    EXPECT_EQ(help->winId(), help_id);
  }
}

// A message service that notes the cursor while a box is up and answers as told.
class CursorBijBericht : public rtl::TMessageService {
 public:
  explicit CursorBijBericht(rtl::TModalResult antwoord) : antwoord_(antwoord) {}
  std::vector<Qt::CursorShape> vormen;

 protected:
  rtl::TModalResult Show(const rtl::TMessageRequest&) override {
    const QCursor* c = QApplication::overrideCursor();
    vormen.push_back(c != nullptr ? c->shape() : Qt::ArrowCursor);
    return antwoord_;
  }

 private:
  rtl::TModalResult antwoord_;
};

TEST_F(VensterTest, TheInputProblemBoxShowsTheArrow) {
  struct Geval {
    int kind;
    rtl::TModalResult antwoord;
    Qt::CursorShape daarna;
  };
  const Geval gevallen[] = {
      {3, rtl::mrYes, Qt::WaitCursor},  // reading goes on
      {4, rtl::mrYes, Qt::WaitCursor},  {3, rtl::mrNo, Qt::ArrowCursor},
      {1, rtl::mrYes, Qt::ArrowCursor}, {2, rtl::mrNo, Qt::ArrowCursor},
  };
  for (const Geval& g : gevallen) {
    auto service = std::make_unique<CursorBijBericht>(g.antwoord);
    CursorBijBericht* gezien = service.get();
    rtl::TScopedMessages scope(std::move(service));
    // Opening a set shows the hourglass for as long as it reads.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InvoerProblemDialog(g.kind, "X");
    ASSERT_EQ(gezien->vormen.size(), 1u);
    EXPECT_EQ(gezien->vormen[0], Qt::ArrowCursor) << g.kind;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), g.daarna) << g.kind << " " << g.antwoord;
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the reading's scope stays balanced
  }
  // Without work going on the box changes no cursor.
  rtl::TScopedMessages scope(std::make_unique<CursorBijBericht>(rtl::mrYes));
  InvoerProblemDialog(4, "X");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(VensterTest, AfterThePageListAndEveryDialogTheKeyboardIsTheAnswers) {
  testutil::TempDir elders;  // not the program's folder
  Naar(10);
  ASSERT_EQ(QApplication::focusWidget(), w_->EdtSpin);
  // The page list by keyboard: an arrow chooses "Dieren".
  w_->CbxPagina->setFocus();
  Toets(Qt::Key_Up);
  EXPECT_EQ(Huidig(), 6);
  EXPECT_EQ(QApplication::focusWidget(), w_->EdtDate);
  // And by mouse: "Economie".
  w_->CbxPagina->setFocus();
  emit w_->CbxPagina->activated(2);
  EXPECT_EQ(Huidig(), 9);
  EXPECT_EQ(QApplication::focusWidget(), w_->cbxAlpha);
  Toets(Qt::Key_Return);
  ASSERT_EQ(Huidig(), 10);

  // A dialog leaves the keyboard elsewhere in the window; the command gives it back.
  w_->KiesOpslaan = [&](const std::string&, const std::string&) {
    w_->GrdVragen->setFocus();
    return elders.Dir() + "plan.dat";
  };
  for (QAction* a : {w_->MitOpslaan, w_->MitOpslaanals, w_->MitVoorkeuren, w_->MitZoeken}) {
    w_->GrdVragen->setFocus();
    a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w_->EdtSpin) << a->text().toStdString();
  }
  EXPECT_TRUE(std::filesystem::exists(elders / "plan.dat"));
  // What is typed next is the answer.
  w_->EdtSpin->selectAll();
  QKeyEvent zeven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
  QApplication::sendEvent(QApplication::focusWidget(), &zeven);
  EXPECT_EQ(w_->EdtSpin->text(), QStringLiteral("7"));
}

TEST_F(VensterTest, TypingGoesIntoTheAnswer) {
  auto typ = [this](QChar c) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w_->EdtBox, &key);
  };
  w_->EdtBox->setFocus();
  typ('a');
  typ('c');
  w_->EdtBox->setCursorPosition(1);
  typ('b');
  EXPECT_EQ(w_->EdtBox->text(), QStringLiteral("abc"));
  EXPECT_EQ(w_->EdtBox->cursorPosition(), 2);
  EXPECT_EQ(Q(1)->GetAntwText(), "abc");
  EXPECT_EQ(Rij(1).cells[2], "abc");
  EXPECT_EQ(w_->PnlGewijzigd->text(), QStringLiteral(" Gewijzigd"));
}

TEST_F(VensterTest, PageHelpThatMustBeShownOpensOnce) {
  Naar(5);
  EXPECT_FALSE(w_->FrmHelp->isVisible());
  Toets(Qt::Key_Return);
  ASSERT_EQ(Huidig(), 6);
  EXPECT_TRUE(w_->FrmHelp->isVisible());
  EXPECT_EQ(w_->FrmHelp->windowTitle(), QStringLiteral("Toelichting bij pagina Dieren"));
  EXPECT_EQ(w_->FrmHelp->MemHelp->toPlainText(), QStringLiteral("Lees eerst over de dieren"));
  w_->FrmHelp->close();
  Toets(Qt::Key_Return);
  EXPECT_FALSE(w_->FrmHelp->isVisible());  // the same page: not again
  // Without the preference it stays shut.
  Q(2)->ScrollIntoView();
  w_->ToonToelichtingen();
  w_->FrmVoorkeur->ChkPaginaTl->setChecked(false);
  Naar(6);
  EXPECT_FALSE(w_->FrmHelp->isVisible());
}

TEST_F(VensterTest, StandardAnswerAndPopup) {
  Naar(3);
  ASSERT_EQ(Q(3)->GetAntwText(), "500");
  // Typed and not yet taken (no key left the answer): the default replaces the text.
  w_->EdtSpin->setText(QStringLiteral("750"));
  EXPECT_EQ(Q(3)->GetAntwText(), "500");
  EXPECT_TRUE(w_->BtnStandAntw->isEnabled());
  EXPECT_EQ(w_->BtnStandAntw->toolTip(), QStringLiteral("Standaard: 500"));
  w_->BtnStandAntwClick();
  EXPECT_EQ(Q(3)->GetAntwText(), "500");
  EXPECT_EQ(w_->EdtSpin->Value(), 500);
  EXPECT_EQ(w_->EdtSpin->text(), QStringLiteral("500"));
  EXPECT_EQ(Rij(Q(3)->Rij()).cells[2], "500");
  // Taken and then the default again.
  w_->EdtSpin->setText(QStringLiteral("750"));
  ASSERT_TRUE(w_->EditorAkkoord());
  EXPECT_EQ(Q(3)->GetAntwText(), "750");
  w_->BtnStandAntwClick();
  EXPECT_EQ(Q(3)->GetAntwText(), "500");
  EXPECT_EQ(w_->EdtSpin->text(), QStringLiteral("500"));

  QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w_->GrdVragen->viewport(), &rechts);
  EXPECT_TRUE(w_->PopupMenu1->isVisible());
  w_->PopupMenu1->hide();
}

TEST_F(VensterTest, EditorLeavesTheViewWithItsRow) {
  w_->resize(800, 200);
  QApplication::processEvents();
  Naar(10);
  const VraagGrid& g = w_->Grid();
  ASSERT_GT(g.RowCount(), g.visible_rows);
  // The rows asked below the view scrolled the grid to its end; the scroll bar shows it.
  EXPECT_EQ(g.top_row, g.MaxTopRow());
  EXPECT_EQ(w_->GrdVragen->verticalScrollBar()->maximum(), g.MaxTopRow());
  EXPECT_EQ(w_->GrdVragen->verticalScrollBar()->value(), g.top_row);
  const QRect cel = w_->GrdVragen->CelRect(2, Q(10)->Rij());
  EXPECT_EQ(w_->EdtSpin->geometry().top(), cel.top() + w_->GrdVragen->y());
  w_->GrdVragen->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  EXPECT_EQ(g.top_row, 0);
  EXPECT_LE(w_->Editor(EditorSoort::kSpin).bounds.bottom, 0);  // above the rows in view
  EXPECT_LT(w_->EdtSpin->geometry().bottom(), 0);
  w_->GrdVragen->verticalScrollBar()->setValue(w_->GrdVragen->verticalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_EQ(w_->EdtSpin->geometry().top(),
            w_->GrdVragen->CelRect(2, Q(10)->Rij()).top() + w_->GrdVragen->y());
}

TEST_F(VensterTest, HeldNextButtonSurvivesAStep) {
  QMouseEvent druk(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w_->BtnVVol, &druk);
  ASSERT_TRUE(w_->BtnVVol->isDown());
  w_->BtnVVolClick();
  EXPECT_EQ(Huidig(), 2);
  EXPECT_TRUE(w_->BtnVVol->isDown());
  QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w_->BtnVVol, &los);
  EXPECT_FALSE(w_->BtnVVol->isDown());
  EXPECT_EQ(Huidig(), 3);  // the release clicks once more
}

TEST(VensterAutoBestand, OpenAndSaveStayDisabled) {
  rtl::TScopedMessages messages(std::make_unique<rtl::TScriptedMessageService>());
  TlxFrmVimano w;
  w.AutoBestand = true;
  w.EnableOpslaan(true);
  w.show();
  EXPECT_FALSE(w.BtnOpenen->isEnabled());
  EXPECT_FALSE(w.MitOpenen->isEnabled());
  w.EnableOpslaan(true);
  EXPECT_FALSE(w.BtnOpslaan->isEnabled());
  EXPECT_FALSE(w.MitOpslaanals->isEnabled());
  w.AutoBestand = false;
  w.EnableOpslaan(true);
  EXPECT_TRUE(w.BtnOpslaan->isEnabled());
  w.AutoBestand = true;
  w.EnableOpslaan(false);
  EXPECT_FALSE(w.BtnOpslaan->isEnabled());
}

class LaadTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("MARBO_HOME", dir_.Dir().c_str(), 1); }
  void TearDown() override { unsetenv("MARBO_HOME"); }
  testutil::TempDir dir_;
  rtl::TScopedMessages messages_{std::make_unique<rtl::TScriptedMessageService>()};
};

TEST_F(LaadTest, LoaderByExtensionWithoutRegardToCase) {
  const std::string xml = dir_.Dir() + "prog.XmL";
  testutil::WriteBytes(xml, testutil::ReadBytes(kProgramma));
  TlxFrmVimano w;
  w.OnderdrukSchermen = true;
  w.LaadProgramma(xml, "");
  ASSERT_NE(w.Programma(), nullptr);
  EXPECT_EQ(w.VragenLijst()->Count(), 12);

  // ".WGX" reads the file written as ".wgx".
  TzlkCompositeWriter writer;
  writer.WriteComposite(w.Programma());
  writer.SaveToFile(dir_ / "prog.wgx");
  TlxFrmVimano w2;
  w2.OnderdrukSchermen = true;
  w2.LaadProgramma(dir_.Dir() + "prog.WGX", "");
  ASSERT_NE(w2.Programma(), nullptr);
  EXPECT_EQ(w2.VragenLijst()->Count(), 12);
}

TEST_F(LaadTest, OtherExtensionsReadTheRecordFilesAndMissingOnesRaise) {
  TlxFrmVimano w;
  w.OnderdrukSchermen = true;
  EXPECT_THROW(w.LaadProgramma(dir_.Dir() + "prog.frm", dir_.Dir() + "prog.net"), rtl::Exception);
  EXPECT_EQ(w.Programma(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(InvoerBoxTest, TypingByMode) {
  struct Geval {
    const char* type;
    const char* keys;
    const char* text;
  };
  const Geval gevallen[] = {
      {"P", "1234ab", "1234 AB"}, {"P", "12345", "1234"},        {"P", "1234abc", "1234 AB"},
      {"P", "a1b2", "12"},        {"M", "oud dorp", "Oud Dorp"}, {"R", "de wit", "De Wit"},
      {"U", "ab-c1", "AB-C1"},    {"", "oud dorp", "oud dorp"},
  };
  for (const Geval& g : gevallen) {
    TlxInvoerBox box;
    box.SetInvoerType(g.type);
    for (const char* k = g.keys; *k != '\0'; ++k) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(*k)));
      QApplication::sendEvent(&box, &key);
    }
    EXPECT_EQ(box.text().toStdString(), g.text) << g.type << " " << g.keys;
  }
  // "M": only after a blank; a letter typed between o and u stays as typed.
  TlxInvoerBox box;
  box.SetInvoerType("M");
  box.setText(QStringLiteral("oud dorp"));
  box.setCursorPosition(1);
  QKeyEvent x(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(&box, &x);
  EXPECT_EQ(box.text(), QStringLiteral("oxud dorp"));
  box.setCursorPosition(0);
  QApplication::sendEvent(&box, &x);
  EXPECT_EQ(box.text(), QStringLiteral("xoxud dorp"));
  // Another code is an edit mask; "M" takes it off again.
  box.SetInvoerType("0000;1;_");
  EXPECT_FALSE(box.inputMask().isEmpty());
  box.SetInvoerType("M");
  EXPECT_TRUE(box.inputMask().isEmpty());
}

}  // namespace
}  // namespace input
