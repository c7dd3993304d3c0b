// The input window's widgets: menus, tool bar, question area, editors and status line, made
// once when the window is created, with their commands connected.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "base/forms/date_edit.h"
#include "base/forms/day_time_edit.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/inifile.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_alt.h"
#include "input/ui/lx_filehist.h"
#include "input/ui/lx_frm_help.h"
#include "input/ui/lx_frm_message.h"
#include "input/ui/lx_frm_vimano.h"
#include "input/ui/lx_frm_voorkeur.h"
#include "input/ui/lx_frm_waarom.h"
#include "input/ui/lx_frm_zoek.h"
#include "input/ui/lx_timer_speed_button.h"
#include "input/ui/lx_vraag_grid.h"

using forms::csDialog;
using forms::dyFour;
using forms::FromQString;
using forms::TlxDateEdit;
using forms::TlxDayEdit;
using forms::TLxForm;
using forms::TlxSpinEdit;
using forms::TlxTimeEdit;
using forms::tsShort;

namespace input {

namespace {

// The fixed x positions on the tool bar are laid out for a window of this width;
// PlaatsRechtsKnoppen subtracts it from the bar's real width to find the shift. A new value here
// therefore moves the buttons as well as changing the opening size.
constexpr int kBreedte = 800;
constexpr int kHoogte = 600;
constexpr int kSpeedbarHoogte = 29;
constexpr int kKnop = 25;
constexpr int kRijHoogte = 22;
// MaakMenus puts four commands above MitBestandScheiding, so counted from zero 4 is the
// separator's place. A command added to or taken from that group calls for a new number here.
constexpr int kBestandHistoriePositie = 4;
// The tool bar: where the search button stands in a window of the opening width, the page
// chooser's narrowest width, the room between it and the buttons on either side.
constexpr int kZoekX = 550;
constexpr int kMinPagina = 150;
constexpr int kTussenruimte = 5;
// A window narrower than this would push the tool bar's buttons over each other.
constexpr int kMinBreedte = 140 + kMinPagina + kTussenruimte + (735 + kKnop - kZoekX) + 4;
const char* const kFilter = "Invoersets (*.dat)|*.dat|Alle bestanden (*.*)|*.*";

// The caption goes through fromUtf8 because some captions hold accented letters, such as
// "Kopiëren". Without a key the action gets no shortcut. The menu owns the action, so the caller
// only keeps a pointer to it.
QAction* Item(QMenu* menu, const char* caption, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

// The separator is returned as an action so that it can be kept and shown or hidden later, just
// like a command.
QAction* Scheiding(QMenu* menu, bool zichtbaar = true) {
  QAction* a = menu->addSeparator();
  a->setVisible(zichtbaar);
  return a;
}
}  // namespace

// Builds the window in an order the parts depend on: first the dialogs and the five Maak methods,
// then the layout that stacks what they made, then the file history, the callbacks and the opening
// state. An error in the last stage is passed on to the creator after creating_ is cleared.
TlxFrmVimano::TlxFrmVimano(QWidget* parent) : TLxForm<QDialog>(parent) {
  setObjectName(QStringLiteral("lxFrmVimano"));
  setWindowTitle(QStringLiteral("invoer"));
  // A parent makes this window a part of another one, which then decides its size; without a
  // parent it is a dialog of its own that sets its size further down.
  embedded_ = parent != nullptr;
  if (embedded_) {
    // A child without border that fills its parent.
    setWindowFlags(Qt::Widget);
    // A parent that already has a layout keeps it and gets this window added to it. Only a parent
    // without one is given a new layout with no margins, which the parent then owns.
    if (parent->layout() == nullptr) {
      auto* l = new QVBoxLayout(parent);
      l->setContentsMargins(0, 0, 0, 0);
    }
    parent->layout()->addWidget(this);
  }
  IniBestand = rtl::FindProgramFile("marbo.ini");
  // Set before MaakVragenVlak makes the widget that draws this grid, so the widget starts out with
  // the right row height.
  Grid().row_height = kRijHoogte;

  FrmHelp = new TlxFrmHelp(this);
  FrmWaarom = new TlxFrmWaarom(this);
  FrmZoek = new TlxFrmZoek(this);
  FrmVoorkeur = new TlxFrmVoorkeur(this);
  FrmMessage = new TlxFrmMessage(this);

  // MaakEditors must come after MaakVragenVlak, because the editors are children of PnlVragen. The
  // menus must be there before the layout takes MnuHoofdmenu and the file history takes
  // MitBestand.
  MaakMenus();
  MaakSpeedbar();
  MaakVragenVlak();
  MaakEditors();
  MaakAlternatievenVlak();

  auto* status = new QWidget(this);
  auto* sl = new QHBoxLayout(status);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->setSpacing(2);
  PnlGewijzigd = new QLabel(status);
  PnlGewijzigd->setObjectName(QStringLiteral("PnlGewijzigd"));
  PnlGewijzigd->setFixedWidth(121);
  PnlGewijzigd->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PnlStatusBar = new QLabel(status);
  PnlStatusBar->setObjectName(QStringLiteral("PnlStatusBar"));
  PnlStatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  sl->addWidget(PnlGewijzigd);
  // The stretch of 1 gives the status text all the width that the fixed 121 pixels of PnlGewijzigd
  // leave over.
  sl->addWidget(PnlStatusBar, 1);

  // Nothing docks at the bottom: the panel, its text and the splitter stay at height 0.
  HSplitter = new QWidget(this);
  HSplitter->setObjectName(QStringLiteral("HSplitter"));
  HSplitter->setFixedHeight(0);
  BottomDockPanel = new QWidget(this);
  BottomDockPanel->setObjectName(QStringLiteral("BottomDockPanel"));
  BottomDockPanel->setFixedHeight(0);
  rtfInfoQuilon = new QTextEdit(BottomDockPanel);
  rtfInfoQuilon->setReadOnly(true);
  rtfInfoQuilon->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // A QDialog has no menu bar of its own; handing it to the layout keeps it above the other
  // widgets and takes its height into account.
  layout->setMenuBar(MnuHoofdmenu);
  layout->addWidget(PnlSpeedbar);
  // The question area is the one item with a stretch factor, so it takes the height gained or lost
  // when the window is resized.
  layout->addWidget(PnlVragen, 1);
  layout->addWidget(HSplitter);
  layout->addWidget(BottomDockPanel);
  layout->addWidget(status);

  FhmBestandHistorie = new TLxFilehistMenu(this);
  FhmBestandHistorie->SetBestandMenu(MitBestand);
  FhmBestandHistorie->SetInvoegPositie(kBestandHistoriePositie);
  FhmBestandHistorie->OnClick = [this](TLxFilehistMenu*, const std::string& bestand) {
    // The file name is copied into the inner function, so opening the file does not depend on the
    // string the history menu passed by reference.
    Opdracht([this, bestand] { FhmBestandHistorieClick(bestand); });
  };
  // Points at a member of this window, so it is filled from the start but must not be used after
  // the window is gone.
  Rekensets = &eigen_rekensets_;

  DlgOpenen.Filter = kFilter;
  DlgOpenen.PagVrOmschr = "ALG 2";
  // The currency is read from the question the model reads it from.
  DlgOpenen.PagVrValuta = "ALG 6";
  DlgOpenen.Title = "Openen";

  // A jump from the search window leaves the user typing in the found question's answer.
  FrmZoek->OnSprong = [this](TVraag*) { Veilig([this] { TerugNaarEditor(); }); };
  FrmVoorkeur->OnVraagnummerTonen = [this](bool nummers) { SetKolomBreedte(nummers); };
  // The alternatives bar and the command that resets its buttons appear and disappear together.
  // Showing or hiding the bar moves the grid, after which OnVerplaatst puts the editor back in
  // place.
  FrmVoorkeur->OnAlternatiefZichtbaar = [this](bool zichtbaar) {
    PnlAlternatievenOnder->setVisible(zichtbaar);
    MitResetKnoppen->setVisible(zichtbaar);
  };

  try {
    // Width and height never larger than the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the opening size stands in for the screen size, so the limits below
    // change nothing. On a screen of 640 by 480 the window opens at 640 by 480.
    const QSize scherm = screen != nullptr ? screen->size() : QSize(kBreedte, kHoogte);
    if (!embedded_) {
      resize(std::min(kBreedte, scherm.width()), std::min(kHoogte, scherm.height()));
      // kMinBreedte comes to 509: 140 + 150 + 5 = 295 up to the search button, 210 from there to
      // the right side of the last button, and 4 to spare. On a narrower screen the screen width
      // is the limit, or the window could not fit.
      setMinimumWidth(std::min(kMinBreedte, scherm.width()));
    }
    // No settings file is not an error: the history is simply not loaded.
    if (rtl::FileExists(IniBestand)) {
      FhmBestandHistorie->LaadHistorie(rtl::TIniFile(IniBestand), "BestandHistorie");
    }
    EdtTime->SetCheckOnExit(false);
    SetKolomBreedte(false);
    // The qualified name calls InputWindow's own version even if this class overrides it. The
    // label is cleared after it, so the window opens with an empty field whatever the call did.
    InputWindow::SetOngewijzigd(true);
    PnlGewijzigd->clear();
    nieuwe_set_ = true;
  } catch (...) {
    // The same two steps as after a successful start, in the same order: creating_ is false before
    // NaResize runs. The error then goes on to whoever creates the window.
    creating_ = false;
    NaResize();
    throw;
  }
  creating_ = false;
  NaResize();
  // Comes last, so that the filter sees the application's events only once every widget exists. If
  // the constructor throws, it is never installed.
  qApp->installEventFilter(this);
}

void TlxFrmVimano::MaakMenus() {
  MnuHoofdmenu = new QMenuBar(this);
  MnuHoofdmenu->setObjectName(QStringLiteral("MnuHoofdmenu"));
  MitBestand = MnuHoofdmenu->addMenu(QStringLiteral("&Bestand"));
  MitNieuw = Item(MitBestand, "&Nieuw...", QKeySequence(Qt::CTRL | Qt::Key_N));
  MitOpenen = Item(MitBestand, "&Openen...", QKeySequence(Qt::CTRL | Qt::Key_O));
  MitOpslaan = Item(MitBestand, "Op&slaan", QKeySequence(Qt::CTRL | Qt::Key_S));
  MitOpslaanals = Item(MitBestand, "Ops&laan als...");
  MitBestandScheiding = Scheiding(MitBestand);
  MitVimanosluiten = Item(MitBestand, "&Invoer sluiten");
  MitSluitenenrekenen = Item(MitBestand, "Invoer sluiten en &rekenen");
  MitAfsluiten = Item(MitBestand, "&Afsluiten");
  // No set is loaded while the window is being built, so there is nothing to save yet; the
  // commands for pages and questions below start disabled in the same way.
  MitOpslaan->setEnabled(false);
  MitOpslaanals->setEnabled(false);
  MitAfsluiten->setVisible(false);

  MitOpties = MnuHoofdmenu->addMenu(QStringLiteral("&Opties"));
  MitKnippen = Item(MitOpties, "K&nippen", QKeySequence(Qt::CTRL | Qt::Key_X));
  MitKopieren = Item(MitOpties, "&Kopiëren", QKeySequence(Qt::CTRL | Qt::Key_C));
  MitPlakken = Item(MitOpties, "&Plakken", QKeySequence(Qt::CTRL | Qt::Key_V));
  for (QAction* a : {MitKnippen, MitKopieren, MitPlakken}) {
    a->setVisible(false);
    a->setShortcutContext(Qt::WidgetShortcut);  // the edits keep their own
  }
  MitOptiesScheiding = Scheiding(MitOpties, false);
  MitVoorkeuren = Item(MitOpties, "&Voorkeuren...");
  MitResetKnoppen = Item(MitOpties, "&Reset alle knoppen");
  MitResetKnoppen->setVisible(false);
  MitResetKnoppen->setEnabled(false);

  MitVragenblokken = MnuHoofdmenu->addMenu(QStringLiteral("&Vragenblokken"));
  MitEerste = Item(MitVragenblokken, "&Eerste");
  MitEenTerug = Item(MitVragenblokken, "Eén &terug");
  MitEenVerder = Item(MitVragenblokken, "Eén  &verder");
  MitLaatste = Item(MitVragenblokken, "&Laatste");
  MitPagToelichting = Item(MitVragenblokken, "&Toelichting...");
  for (QAction* a : {MitEerste, MitEenTerug, MitEenVerder, MitLaatste, MitPagToelichting}) {
    a->setEnabled(false);
  }

  MitVragen = MnuHoofdmenu->addMenu(QStringLiteral("&Vragen"));
  MitVolgendeAttentie = Item(MitVragen, "Volgende &attentievraag");
  MitVolgende = Item(MitVragen, "&Volgende");
  // Insert here and F1 at MitVToelichting work throughout the window, since these actions keep the
  // default shortcut context.
  MitStandaard = Item(MitVragen, "&Standaard antwoord", QKeySequence(Qt::Key_Insert));
  MitVorige = Item(MitVragen, "Vo&rige");
  MitVToelichting = Item(MitVragen, "&Toelichting...", QKeySequence(Qt::Key_F1));
  MitWaarom = Item(MitVragen, "&Waarom...");
  for (QAction* a : {MitStandaard, MitVToelichting, MitWaarom}) a->setEnabled(false);

  MitHelp = MnuHoofdmenu->addMenu(QStringLiteral("&Help"));
  MitInhoud = Item(MitHelp, "In&houdsopgave");
  MitZoeken = Item(MitHelp, "&Zoeken...");
  MitHelpScheiding1 = Scheiding(MitHelp, false);
  MitProduktondersteuning = Item(MitHelp, "&Produktondersteuning");
  MitHelpScheiding2 = Scheiding(MitHelp, false);
  MitInfo = Item(MitHelp, "&Info...");
  for (QAction* a : {MitInhoud, MitProduktondersteuning, MitInfo}) a->setVisible(false);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PmiVolgende = Item(PopupMenu1, "Volgende vraag");
  PmiStandaard = Item(PopupMenu1, "Standaard antwoord");
  PmiStandaard->setShortcut(QKeySequence(Qt::Key_Insert));
  // The main menu already has Insert for the whole window. With the same context here Qt would
  // find the key ambiguous and trigger neither action; this way the popup shows the key and the
  // main menu handles it. The same goes for F1 below.
  PmiStandaard->setShortcutContext(Qt::WidgetShortcut);
  PmiVorige = Item(PopupMenu1, "Vorige vraag");
  PmiToelichting = Item(PopupMenu1, "Toelichting...");
  PmiToelichting->setShortcut(QKeySequence(Qt::Key_F1));
  PmiToelichting->setShortcutContext(Qt::WidgetShortcut);
  PmiStandaard->setEnabled(false);
  PmiToelichting->setEnabled(false);

  // Every menu command runs through Opdracht: no error crosses the event loop.
  auto bind = [this](QAction* a, std::function<void()> f) {
    // The function is copied into the connection, and with this window as context the connection
    // ends when the window is destroyed.
    connect(a, &QAction::triggered, this, [this, f] { Opdracht(f); });
  };
  bind(MitNieuw, [this] { MitNieuwClick(); });
  bind(MitOpenen, [this] { MitOpenenClick(); });
  bind(MitOpslaan, [this] { MitOpslaanClick(); });
  bind(MitOpslaanals, [this] { MitOpslaanalsClick(); });
  bind(MitVimanosluiten, [this] { MitVimanosluitenClick(); });
  bind(MitSluitenenrekenen, [this] { MitSluitenenrekenenClick(); });
  bind(MitAfsluiten, [this] { MitAfsluitenClick(); });
  bind(MitKnippen, [this] { MitKnippenClick(); });
  bind(MitKopieren, [this] { MitKopierenClick(); });
  bind(MitPlakken, [this] { MitPlakkenClick(); });
  bind(MitVoorkeuren, [this] { MitVoorkeurenClick(); });
  // The number tells GaNaarPagina which way to go: 0 first, 1 back, 3 forward, 4 last. The missing
  // 2 is used by the page list, for the page selected there.
  bind(MitEerste, [this] { GaNaarPagina(0); });
  bind(MitEenTerug, [this] { GaNaarPagina(1); });
  bind(MitEenVerder, [this] { GaNaarPagina(3); });
  bind(MitLaatste, [this] { GaNaarPagina(4); });
  bind(MitPagToelichting, [this] { BtnPagToelichtingClick(); });
  bind(MitVolgendeAttentie, [this] { BtnVlgAttVrgClick(); });
  bind(MitVolgende, [this] { BtnVVolClick(); });
  bind(MitStandaard, [this] { BtnStandAntwClick(); });
  bind(MitVorige, [this] { BtnVVorClick(); });
  bind(MitVToelichting, [this] { BtnVToelichtingClick(); });
  bind(MitWaarom, [this] { BtnVWaaromClick(); });
  bind(MitZoeken, [this] { BtnZoekClick(); });
  bind(PmiVolgende, [this] { BtnVVolClick(); });
  bind(PmiStandaard, [this] { BtnStandAntwClick(); });
  bind(PmiVorige, [this] { BtnVVorClick(); });
  bind(PmiToelichting, [this] { BtnVToelichtingClick(); });
}

// The tool bar has no layout: each widget gets a fixed place that fits the opening width, and
// PlaatsRechtsKnoppen later moves the search button and those after it. Buttons with a menu
// counterpart call the same method as the menu, so both ways behave alike.
void TlxFrmVimano::MaakSpeedbar() {
  PnlSpeedbar = new QWidget(this);
  PnlSpeedbar->setObjectName(QStringLiteral("PnlSpeedbar"));
  PnlSpeedbar->setFixedHeight(kSpeedbarHoogte);
  auto knop = [this](QToolButton* b, const char* naam, const std::string& hint,
                     QStyle::StandardPixmap icoon, int x) {
    b->setObjectName(QString::fromLatin1(naam));
    b->setAutoRaise(true);
    b->setIcon(style()->standardIcon(icoon));
    b->setGeometry(x, 2, kKnop, kKnop);
    // A click on a button leaves the keyboard focus where it is, so the click alone does not count
    // as leaving the answer being typed.
    b->setFocusPolicy(Qt::NoFocus);
    ZetHint(b, hint);
    return b;
  };
  BtnNieuw = knop(new QToolButton(PnlSpeedbar), "BtnNieuw", "Nieuw", QStyle::SP_FileIcon, 0);
  BtnOpenen =
      knop(new QToolButton(PnlSpeedbar), "BtnOpenen", "Openen", QStyle::SP_DialogOpenButton, 25);
  BtnOpslaan =
      knop(new QToolButton(PnlSpeedbar), "BtnOpslaan", "Opslaan", QStyle::SP_DialogSaveButton, 55);
  BtnSluitEnReken = knop(new QToolButton(PnlSpeedbar), "BtnSluitEnReken",
                         "Invoer sluiten en rekenen", QStyle::SP_DialogApplyButton, 80);
  BtnMaakJob = knop(new QToolButton(PnlSpeedbar), "BtnMaakJob",
                    "Maak een Job-bestand en Dat-bestand", QStyle::SP_FileLinkIcon, 112);
  BtnOpslaan->setEnabled(false);
  // When shown, this button covers x 112 to 137 and would lie over the page chooser, which starts
  // at 110. PlaatsRechtsKnoppen therefore starts the chooser at 140 when the button is not hidden.
  BtnMaakJob->hide();
  CbxPagina = new QComboBox(PnlSpeedbar);
  CbxPagina->setObjectName(QStringLiteral("CbxPagina"));
  CbxPagina->setGeometry(110, 3, 435, 23);
  CbxPagina->setMaxVisibleItems(20);
  // A click on the page list leaves the keyboard in the answer: a page chosen there is checked
  // first, as every move away from the answer is. Tab still reaches the list.
  CbxPagina->setFocusPolicy(Qt::TabFocus);
  ZetHint(CbxPagina,
          "Kie"
          "s een andere pagina|");
  BtnZoek = knop(new QToolButton(PnlSpeedbar), "BtnZoek", "Zoek naar termen|",
                 QStyle::SP_FileDialogContentsView, 550);
  BtnPagToelichting = knop(new QToolButton(PnlSpeedbar), "BtnPagToelichting", "Pagina-toelichting|",
                           QStyle::SP_FileDialogInfoView, 576);
  BtnVlgAttVrg = knop(new QToolButton(PnlSpeedbar), "BtnVlgAttVrg", "Volgende attentie vraag|",
                      QStyle::SP_MessageBoxWarning, 603);
  // Made apart from the call to knop, because knop returns a plain QToolButton pointer while the
  // member needs the timer button's own type.
  BtnVVol = new TlxTimerSpeedButton(PnlSpeedbar);
  knop(BtnVVol, "BtnVVol", "Volgende vraag|", QStyle::SP_ArrowDown, 630);
  BtnStandAntw = knop(new QToolButton(PnlSpeedbar), "BtnStandAntw", "Standaard overnemen|",
                      QStyle::SP_DialogResetButton, 656);
  BtnVVor = new TlxTimerSpeedButton(PnlSpeedbar);
  knop(BtnVVor, "BtnVVor", "Vorige vraag|", QStyle::SP_ArrowUp, 682);
  BtnVToelichting = knop(new QToolButton(PnlSpeedbar), "BtnVToelichting", "Vraag-toelichting|",
                         QStyle::SP_MessageBoxInformation, 708);
  BtnVWaarom = knop(new QToolButton(PnlSpeedbar), "BtnVWaarom", "Waarom|",
                    QStyle::SP_MessageBoxQuestion, 735);
  for (QToolButton* b : {BtnZoek, BtnPagToelichting, BtnStandAntw, BtnVToelichting, BtnVWaarom}) {
    b->setEnabled(false);
  }
  auto bind = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [this, f] { Opdracht(f); });
  };
  bind(BtnNieuw, [this] { MitNieuwClick(); });
  bind(BtnOpenen, [this] { MitOpenenClick(); });
  bind(BtnOpslaan, [this] { MitOpslaanClick(); });
  bind(BtnSluitEnReken, [this] { MitSluitenenrekenenClick(); });
  bind(BtnMaakJob, [this] { BtnMaakJobClick(); });
  bind(BtnZoek, [this] { BtnZoekClick(); });
  bind(BtnPagToelichting, [this] { BtnPagToelichtingClick(); });
  bind(BtnVlgAttVrg, [this] { BtnVlgAttVrgClick(); });
  bind(BtnVVol, [this] { BtnVVolClick(); });
  bind(BtnStandAntw, [this] { BtnStandAntwClick(); });
  bind(BtnVVor, [this] { BtnVVorClick(); });
  bind(BtnVToelichting, [this] { BtnVToelichtingClick(); });
  bind(BtnVWaarom, [this] { BtnVWaaromClick(); });
  // Only a choice the user makes moves to the page.
  connect(CbxPagina, &QComboBox::activated, this, [this](int index) {
    Opdracht([this, index] {
      PaginaKeuze& pk = PaginaChooser();
      // The combo box and the chooser keep separate lists, so the index is checked against the
      // chooser's before it is used.
      if (index < 0 || index >= static_cast<int>(pk.items.size())) return;
      // The answer is checked before the choice is taken; taking it may take the chosen page
      // away. Refused, the list shows the current page again.
      const std::string titel = pk.items[static_cast<size_t>(index)].title;
      if (!EditorAkkoord()) return;
      // Looked up again by title because accepting the answer can change the list. If page 5 was
      // chosen and page 3 disappears, the title is now found at 4; if the chosen page itself is
      // gone, the result is negative and nothing happens.
      const int gekozen = pk.IndexOf(titel);
      if (gekozen < 0) return;
      pk.selected = gekozen;
      GaNaarPagina(2);
    });
  });
}

// Works from the fixed places and the present width, not from where the buttons stand now, so
// repeated calls do not add up. The job button counts as present unless it was hidden explicitly,
// which also holds while the window itself is not yet shown.
void TlxFrmVimano::PlaatsRechtsKnoppen() {
  // The buttons from the search button on keep their distance to the right edge; in a narrower
  // window the page chooser gives way to them, down to its minimum width.
  const bool metJob = !BtnMaakJob->isHidden();
  // Both cases end at the same point: 140 + 405 and 110 + 435 are both 545, which leaves the 5
  // pixels of kTussenruimte before the search button at 550.
  const int paginaLinks = metJob ? 140 : 110;
  const int paginaBreed = metJob ? 405 : 435;
  // Without the job button, a bar of 1000 gives a shift of 200 and puts the search button at 750.
  // At 600 the shift is -200 and the button stands at 350. At 500 the lower limit of 110 + 150 + 5
  // - 550 = -285 wins over -300, and the button stops at 265.
  const int schuif =
      std::max(PnlSpeedbar->width() - kBreedte, paginaLinks + kMinPagina + kTussenruimte - kZoekX);
  const std::array<QToolButton*, 8> rechts{BtnZoek,         BtnPagToelichting, BtnVlgAttVrg,
                                           BtnVVol,         BtnStandAntw,      BtnVVor,
                                           BtnVToelichting, BtnVWaarom};
  // The same places as in MaakSpeedbar, in the order of the buttons above. A button moved there
  // must be moved here too, or it jumps at the first call.
  const std::array<int, 8> x{kZoekX, 576, 603, 630, 656, 682, 708, 735};
  for (size_t i = 0; i < rechts.size(); ++i) rechts[i]->move(x[i] + schuif, 2);
  // Must follow the moves, since it reads the search button's new place. At a width of 600 the
  // chooser gets 350 - 5 - 110 = 235; in a wide window it stays at its full 435.
  CbxPagina->setGeometry(paginaLinks, 3,
                         std::min(paginaBreed, BtnZoek->x() - kTussenruimte - paginaLinks), 23);
}

void TlxFrmVimano::MaakVragenVlak() {
  PnlVragen = new QWidget(this);
  PnlVragen->setObjectName(QStringLiteral("PnlVragen"));
  auto* l = new QVBoxLayout(PnlVragen);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  PnlAlternatievenOnder = new QWidget(PnlVragen);
  PnlAlternatievenOnder->setObjectName(QStringLiteral("PnlAlternatievenOnder"));
  PnlAlternatievenOnder->hide();
  GrdVragen = new TVraagGridWidget(Grid(), PnlVragen);
  l->addWidget(PnlAlternatievenOnder);
  l->addWidget(GrdVragen, 1);
  GrdVragen->IsAttentie = [this](TVraag* q) { return IsAttentieVraag(q); };
  GrdVragen->OnAttentieGetekend = [this](TVraag* q) {
    if (!OnAttentie) return;
    eVimanoStatus status = vsStandaard;
    OnAttentie(q, status);
  };
  GrdVragen->OnRijGekozen = [this](int row) {
    // Selections made while the window itself is at work are ignored, so its own changes to the
    // grid do not start another move.
    if (bezig_) return;
    Veilig([this, row] {
      // Rows can also hold something other than a question, such as a page title; the cast then
      // gives null and the click moves nowhere. The row must be a valid index, as it is used
      // directly.
      auto* q = dynamic_cast<TVraag*>(Grid().rows[static_cast<size_t>(row)].object);
      if (q == nullptr) return;
      // A click on the current question skips the check, so the user can go on with an answer that
      // is not finished yet.
      if (q != HuidigeVraag()) {
        // Another question leaves the answer: it is checked as Enter checks it. Taken, it may
        // have taken the chosen row away.
        if (!EditorAkkoord() || !q->Gesteld() || q->Rij() < 0) return;
      }
      if (VraagList() != nullptr) VraagList()->SetHuidig(q->GetOID());
      // The row is asked for again instead of using the clicked one, because accepting the answer
      // can add or remove rows above it. Clicked at row 12 with two rows added above, the question
      // is now at 14.
      ToonVraagRij(q->Rij());
    });
  };
  // A click on a page row, an information row or below the rows leaves the answer too.
  GrdVragen->OnKlikNaast = [this] {
    // The outcome is not needed here, as no move to another question follows.
    if (!bezig_) Veilig([this] { EditorAkkoord(); });
  };
  GrdVragen->OnMuisLos = [this] { Veilig([this] { ToonToelichtingen(); }); };
  GrdVragen->OnRechtsKlik = [this](const QPoint& at) { PopupMenu1->popup(at); };
  GrdVragen->OnGescrold = [this] {
    // The editors are not part of the grid and do not scroll with it. They are placed first and
    // shown afterwards, so that none appears at its old spot.
    HerplaatsEditor();
    ToonEditors();
  };
  // The editors lie on the grid's parent: when the alternatives bar comes or goes, or the window
  // changes size, the grid moves under them.
  GrdVragen->OnVerplaatst = [this] {
    // The columns come first, because the editor has to fit a cell whose place and width depend on
    // them.
    PasKolommenAan();
    HerplaatsEditor();
    ToonEditors();
  };
}

// The editors are made after the grid on the same parent, so Qt stacks them above it. No layout
// manages them; HerplaatsEditor puts them in place.
void TlxFrmVimano::MaakEditors() {
  EdtSpin = new TlxSpinEdit(PnlVragen);
  EdtSpin->setObjectName(QStringLiteral("EdtSpin"));
  EdtBox = new TlxInvoerBox(PnlVragen);
  cbxAlpha = new QComboBox(PnlVragen);
  cbxAlpha->setObjectName(QStringLiteral("cbxAlpha"));
  EdtDate = new TlxDateEdit(PnlVragen);
  EdtDate->setObjectName(QStringLiteral("EdtDate"));
  EdtDate->SetYearDigits(dyFour);
  EdtDate->SetCalendarStyle(csDialog);
  EdtDay = new TlxDayEdit(PnlVragen);
  EdtDay->setObjectName(QStringLiteral("EdtDay"));
  EdtDay->setMaxLength(5);
  EdtTime = new TlxTimeEdit(PnlVragen);
  EdtTime->setObjectName(QStringLiteral("EdtTime"));
  EdtTime->SetTimeStyle(tsShort);
  EdtTime->setMaxLength(5);
  // Runs over the kinds by number, so the values of EditorSoort must run from 0 to kEditorCount -
  // 1 and each must have its widget by now. Connecting comes after this, so the settings above do
  // not reach the models as changes by the user.
  for (int k = 0; k < kEditorCount; ++k) EditorWidget(static_cast<EditorSoort>(k))->hide();
  VerbindEditors();
}

void TlxFrmVimano::VerbindEditors() {
  // textEdited fires for typing but not for setText, so filling the box from the program does not
  // come back as a change. The text is captured by reference, so Wijziging must run the function
  // before it returns.
  connect(EdtBox, &QLineEdit::textEdited, this, [this](const QString& t) {
    Wijziging(EditorSoort::kTekst, [&t](EditorModel& e) { e.SetText(FromQString(t)); });
  });
  connect(EdtSpin, &TlxSpinEdit::Changed, this, [this] {
    // A step keeps the page where it is: the arrow stays under the mouse that holds it.
    if (EdtSpin->Stepping() && !bezig_) Grid().HoudTopRow();
    // Comes after HoudTopRow, because passing on the new value can change the rows, and by then
    // the grid must know that its top row is to stay.
    Wijziging(EditorSoort::kSpin, [this](EditorModel& e) {
      e.text = FromQString(EdtSpin->text());
      e.SetValue(EdtSpin->Value());
    });
  });
  // activated is sent only for a choice by the user, also when the same item is chosen again;
  // setting the index from the program does not send it.
  connect(cbxAlpha, &QComboBox::activated, this, [this](int i) {
    Wijziging(EditorSoort::kKeuze, [i](EditorModel& e) {
      e.SetItemIndex(i);
      if (e.on_change) e.on_change();
    });
  });
  connect(EdtDate, &TlxDateEdit::Changed, this, [this] {
    Wijziging(EditorSoort::kDatum, [this](EditorModel& e) {
      e.text = EdtDate->Text();
      e.SetValue(EdtDate->Date());
    });
  });
  connect(EdtTime, &TlxTimeEdit::Changed, this, [this] {
    Wijziging(EditorSoort::kTijd, [this](EditorModel& e) {
      double minuten = 0;
      // An incomplete time makes GetMinutes throw. The return leaves only this inner function, so
      // the model keeps its last value and no message appears while the user is still typing.
      try {
        minuten = EdtTime->GetMinutes();
      } catch (const rtl::Exception&) {
        return;  // half typed
      }
      e.SetValue(minuten);
    });
  });
  // Makes the handler for one kind of editor. The model is looked up when the editor is left, not
  // when it is connected. Nothing runs if the model has no on_exit, or while the window is busy
  // and may itself be moving the focus.
  auto uit = [this](EditorSoort soort) {
    return [this, soort] {
      EditorModel& e = Editor(soort);
      if (e.on_exit && !bezig_) Veilig([&e] { e.on_exit(); });
    };
  };
  connect(EdtSpin, &TlxSpinEdit::Exited, this, uit(EditorSoort::kSpin));
  // The keyboard leaving for another control with a number refused: the edit keeps it, and the
  // status line says why.
  connect(EdtSpin, &TlxSpinEdit::Refused, this, [this] {
    if (!bezig_) Veilig([this] { MeldWeigering(EditorSoort::kSpin); });
  });
  connect(EdtDate, &TlxDateEdit::Exited, this, uit(EditorSoort::kDatum));
  connect(EdtDay, &TlxDayEdit::Exited, this, uit(EditorSoort::kDag));
  connect(EdtTime, &TlxTimeEdit::Exited, this, uit(EditorSoort::kTijd));
  // editingFinished is sent on Enter as well as when the focus leaves, so on_exit of the text
  // model must be able to run more than once for one answer.
  connect(EdtBox, &QLineEdit::editingFinished, this, uit(EditorSoort::kTekst));
}

}  // namespace input
