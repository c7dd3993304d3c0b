#include "input/ui/lx_frm_vimano.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/date_edit.h"
#include "base/forms/day_time_edit.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_string_function.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_alt.h"
#include "input/ui/lx_filehist.h"
#include "input/ui/lx_frm_help.h"
#include "input/ui/lx_frm_laden.h"
#include "input/ui/lx_frm_message.h"
#include "input/ui/lx_frm_voorkeur.h"
#include "input/ui/lx_frm_waarom.h"
#include "input/ui/lx_frm_zoek.h"
#include "input/ui/lx_timer_speed_button.h"
#include "input/ui/lx_vraag_grid.h"

namespace {

constexpr int kBreedte = 800;
constexpr int kHoogte = 600;
constexpr int kSpeedbarHoogte = 29;
constexpr int kKnop = 25;
constexpr int kRijHoogte = 22;
constexpr int kBestandHistoriePositie = 4;
const char* const kFilter = "Invoersets (*.dat)|*.dat|Alle bestanden (*.*)|*.*";

// A hint "short|long": the tooltip shows the short part, the status line the long one.
void ZetHint(QWidget* w, const std::string& hint) {
  const size_t bar = hint.find('|');
  w->setToolTip(ToQString(hint.substr(0, bar)));
  w->setStatusTip(ToQString(bar == std::string::npos ? hint : hint.substr(bar + 1)));
}

QAction* Item(QMenu* menu, const char* caption, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

QAction* Scheiding(QMenu* menu, bool zichtbaar = true) {
  QAction* a = menu->addSeparator();
  a->setVisible(zichtbaar);
  return a;
}

// Delphi-style edit masks in Qt's notation: required and optional digits, letters and
// characters swap their letters; a blank-trim '!' has no counterpart.
QString QtMasker(const std::string& code) {
  std::string mask = code.substr(0, code.find(';'));
  QString out;
  bool letterlijk = false;
  for (char c : mask) {
    if (letterlijk) {
      out += QChar('\\');
      out += QChar::fromLatin1(c);
      letterlijk = false;
      continue;
    }
    switch (c) {
      case '\\':
        letterlijk = true;
        break;
      case '0':
        out += QChar('9');
        break;
      case '9':
        out += QChar('0');
        break;
      case 'L':
        out += QChar('A');
        break;
      case 'l':
        out += QChar('a');
        break;
      case 'A':
        out += QChar('N');
        break;
      case 'a':
        out += QChar('n');
        break;
      case 'C':
        out += QChar('X');
        break;
      case 'c':
        out += QChar('x');
        break;
      case '!':
        break;
      case '_':
        out += QChar(' ');
        break;
      case 'X':
      case 'x':
      case 'N':
      case 'n':
      case 'H':
      case 'h':
      case 'B':
      case 'b':
      case 'D':
      case 'd':
      case '#':
      case '[':
      case ']':
      case '{':
      case '}':
      case '|':
        out += QChar('\\');
        out += QChar::fromLatin1(c);
        break;
      default:
        out += QChar::fromLatin1(c);
        break;
    }
  }
  return out;
}

}  // namespace

// ============================================================================ TlxInvoerBox

TlxInvoerBox::TlxInvoerBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("EdtBox"));
  setMaxLength(54);
}

void TlxInvoerBox::SetInvoerType(const std::string& code) {
  setInputMask(QString());
  type_ = code;
  if (code.empty() || code == "M" || code == "R" || code == "U" || code == "P") return;
  setInputMask(QtMasker(code));
}

char TlxInvoerBox::Filter(char c) {
  const QString tekst = text();
  const int caret = cursorPosition();
  if (type_ == "M" || type_ == "R") {
    const bool alles = hasSelectedText() && selectedText() == tekst;
    const bool na_blank = caret > 0 && tekst[caret - 1] == QChar(' ');
    if (c >= 'a' && c <= 'z' && (tekst.isEmpty() || na_blank || alles)) c = c - 'a' + 'A';
    return c;
  }
  if (type_ == "U") return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (type_ == "P") {
    if (caret <= 3) return (c >= '0' && c <= '9') ? c : 0;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (tekst.size() > 6 || c < 'A' || c > 'Z') return 0;
    if (tekst.size() == 4) {
      setText(tekst + QChar(' '));
      setCursorPosition(5);
    }
    return c;
  }
  return c;
}

void TlxInvoerBox::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  const bool modus = type_ == "M" || type_ == "R" || type_ == "U" || type_ == "P";
  if (!modus || t.size() != 1 || t[0].unicode() < 0x20 || t[0].unicode() == 0x7F) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char c = Filter(t[0].unicode() < 0x80 ? static_cast<char>(t[0].unicode()) : '\x80');
  if (c == 0) {
    event->accept();
    return;
  }
  if (static_cast<unsigned char>(c) >= 0x80) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent ander(event->type(), event->key(), event->modifiers(), QString(QChar::fromLatin1(c)));
  QLineEdit::keyPressEvent(&ander);
}

// ============================================================================ Creation

TlxFrmVimano::TlxFrmVimano(QWidget* parent) : TLxForm<QDialog>(parent) {
  setObjectName(QStringLiteral("lxFrmVimano"));
  setWindowTitle(QStringLiteral("invoer"));
  embedded_ = parent != nullptr;
  if (embedded_) {
    // A child without border that fills its parent.
    setWindowFlags(Qt::Widget);
    if (parent->layout() == nullptr) {
      auto* l = new QVBoxLayout(parent);
      l->setContentsMargins(0, 0, 0, 0);
    }
    parent->layout()->addWidget(this);
  }
  IniBestand = rtl::FindProgramFile("marbo.ini");
  Grid().row_height = kRijHoogte;

  FrmHelp = new TlxFrmHelp(this);
  FrmWaarom = new TlxFrmWaarom(this);
  FrmZoek = new TlxFrmZoek(this);
  FrmVoorkeur = new TlxFrmVoorkeur(this);
  FrmMessage = new TlxFrmMessage(this);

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
  layout->setMenuBar(MnuHoofdmenu);
  layout->addWidget(PnlSpeedbar);
  layout->addWidget(PnlVragen, 1);
  layout->addWidget(HSplitter);
  layout->addWidget(BottomDockPanel);
  layout->addWidget(status);

  FhmBestandHistorie = new TLxFilehistMenu(this);
  FhmBestandHistorie->SetBestandMenu(MitBestand);
  FhmBestandHistorie->SetInvoegPositie(kBestandHistoriePositie);
  FhmBestandHistorie->OnClick = [this](TLxFilehistMenu*, const std::string& bestand) {
    Veilig([this, bestand] { FhmBestandHistorieClick(bestand); });
  };
  Rekensets = &eigen_rekensets_;

  DlgOpenen.Filter = kFilter;
  DlgOpenen.PagVrOmschr = "ALG 2";
  // The currency is read from the question the model reads it from.
  DlgOpenen.PagVrValuta = "ALG 6";
  DlgOpenen.Title = "Openen";

  FrmVoorkeur->OnVraagnummerTonen = [this](bool nummers) { SetKolomBreedte(nummers); };
  FrmVoorkeur->OnAlternatiefZichtbaar = [this](bool zichtbaar) {
    PnlAlternatievenOnder->setVisible(zichtbaar);
    MitResetKnoppen->setVisible(zichtbaar);
  };

  try {
    // Width and height never larger than the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize scherm = screen != nullptr ? screen->size() : QSize(kBreedte, kHoogte);
    if (!embedded_) resize(std::min(kBreedte, scherm.width()), std::min(kHoogte, scherm.height()));
    if (rtl::FileExists(IniBestand)) {
      FhmBestandHistorie->LaadHistorie(rtl::TIniFile(IniBestand), "BestandHistorie");
    }
    EdtTime->SetCheckOnExit(false);
    SetKolomBreedte(false);
    InputWindow::SetOngewijzigd(true);
    PnlGewijzigd->clear();
    nieuwe_set_ = true;
  } catch (...) {
    creating_ = false;
    NaResize();
    throw;
  }
  creating_ = false;
  NaResize();
  qApp->installEventFilter(this);
}

TlxFrmVimano::~TlxFrmVimano() {
  qApp->removeEventFilter(this);
  // The child widgets go after the program and the models: nothing they send may reach them.
  for (int k = 0; k < kEditorCount; ++k)
    EditorWidget(static_cast<EditorSoort>(k))->disconnect(this);
  CbxPagina->disconnect(this);
  GrdVragen->OnRijGekozen = nullptr;
  GrdVragen->OnMuisLos = nullptr;
  GrdVragen->OnGescrold = nullptr;
  GrdVragen->IsAttentie = nullptr;
  GrdVragen->OnAttentieGetekend = nullptr;
  if (&InvoerScherm() == this) SetInvoerScherm(nullptr);
  // The editors' handlers point into the program.
  for (int k = 0; k < kEditorCount; ++k) {
    Editor(static_cast<EditorSoort>(k)).on_change = nullptr;
    Editor(static_cast<EditorSoort>(k)).on_exit = nullptr;
  }
  FrmHelp->Vergeet();
  FrmWaarom->Vergeet();
  FrmZoek->SetVraagList(nullptr);
  SetVraagList(nullptr);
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
  PmiStandaard->setShortcutContext(Qt::WidgetShortcut);
  PmiVorige = Item(PopupMenu1, "Vorige vraag");
  PmiToelichting = Item(PopupMenu1, "Toelichting...");
  PmiToelichting->setShortcut(QKeySequence(Qt::Key_F1));
  PmiToelichting->setShortcutContext(Qt::WidgetShortcut);
  PmiStandaard->setEnabled(false);
  PmiToelichting->setEnabled(false);

  // Every menu command runs through Veilig: no error crosses the event loop.
  auto bind = [this](QAction* a, std::function<void()> f) {
    connect(a, &QAction::triggered, this, [this, f] { Veilig(f); });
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
  BtnMaakJob->hide();
  CbxPagina = new QComboBox(PnlSpeedbar);
  CbxPagina->setObjectName(QStringLiteral("CbxPagina"));
  CbxPagina->setGeometry(110, 3, 435, 23);
  CbxPagina->setMaxVisibleItems(20);
  ZetHint(CbxPagina,
          "Kie"
          "s een andere pagina|");
  BtnZoek = knop(new QToolButton(PnlSpeedbar), "BtnZoek", "Zoek naar termen|",
                 QStyle::SP_FileDialogContentsView, 550);
  BtnPagToelichting = knop(new QToolButton(PnlSpeedbar), "BtnPagToelichting", "Pagina-toelichting|",
                           QStyle::SP_FileDialogInfoView, 576);
  BtnVlgAttVrg = knop(new QToolButton(PnlSpeedbar), "BtnVlgAttVrg", "Volgende attentie vraag|",
                      QStyle::SP_MessageBoxWarning, 603);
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
    connect(b, &QToolButton::clicked, this, [this, f] { Veilig(f); });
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
    Veilig([this, index] {
      PaginaChooser().selected = index;
      GaNaarPagina(2);
    });
  });
}

void TlxFrmVimano::PlaatsRechtsKnoppen() {
  // The buttons from the search button on keep their distance to the right edge.
  const int schuif = PnlSpeedbar->width() - kBreedte;
  const std::array<QToolButton*, 8> rechts{BtnZoek,         BtnPagToelichting, BtnVlgAttVrg,
                                           BtnVVol,         BtnStandAntw,      BtnVVor,
                                           BtnVToelichting, BtnVWaarom};
  const std::array<int, 8> x{550, 576, 603, 630, 656, 682, 708, 735};
  for (size_t i = 0; i < rechts.size(); ++i) {
    rechts[i]->move(std::max(x[i] + schuif, 550 - kBreedte + x[i]), 2);
  }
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
    if (bezig_) return;
    Veilig([this, row] {
      if (TVraag* q = dynamic_cast<TVraag*>(Grid().rows[static_cast<size_t>(row)].object)) {
        if (VraagList() != nullptr) VraagList()->SetHuidig(q->GetOID());
      }
      ToonVraagRij(row);
    });
  };
  GrdVragen->OnMuisLos = [this] { Veilig([this] { ToonToelichtingen(); }); };
  GrdVragen->OnRechtsKlik = [this](const QPoint& at) { PopupMenu1->popup(at); };
  GrdVragen->OnGescrold = [this] {
    HerplaatsEditor();
    ToonEditors();
  };
  // The editors lie on the grid's parent: when the alternatives bar comes or goes, or the window
  // changes size, the grid moves under them.
  GrdVragen->OnVerplaatst = [this] {
    HerplaatsEditor();
    ToonEditors();
  };
}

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
  for (int k = 0; k < kEditorCount; ++k) EditorWidget(static_cast<EditorSoort>(k))->hide();
  VerbindEditors();
}

QWidget* TlxFrmVimano::EditorWidget(EditorSoort soort) const {
  switch (soort) {
    case EditorSoort::kTekst:
      return EdtBox;
    case EditorSoort::kSpin:
      return EdtSpin;
    case EditorSoort::kKeuze:
      return cbxAlpha;
    case EditorSoort::kDatum:
      return EdtDate;
    case EditorSoort::kDag:
      return EdtDay;
    case EditorSoort::kTijd:
      return EdtTime;
  }
  return nullptr;
}

TlxFrmVimano::EditorStand TlxFrmVimano::Stand(const EditorModel& e) const {
  return {e.tag, e.text, e.value, e.items, e.item_index, e.range_list, e.max_length};
}

void TlxFrmVimano::Wijziging(EditorSoort soort, const std::function<void(EditorModel&)>& neem) {
  if (bezig_) return;
  Veilig([&] {
    EditorModel& e = Editor(soort);
    // What the user typed is not put back while the engine takes it.
    schrijvend_ = static_cast<int>(soort);
    try {
      neem(e);
    } catch (...) {
      schrijvend_ = -1;
      throw;
    }
    schrijvend_ = -1;
    stand_[static_cast<size_t>(soort)] = Stand(e);
    Vernieuw();
  });
}

void TlxFrmVimano::VerbindEditors() {
  connect(EdtBox, &QLineEdit::textEdited, this, [this](const QString& t) {
    Wijziging(EditorSoort::kTekst, [&t](EditorModel& e) { e.SetText(FromQString(t)); });
  });
  connect(EdtSpin, &TlxSpinEdit::Changed, this, [this] {
    Wijziging(EditorSoort::kSpin, [this](EditorModel& e) {
      e.text = FromQString(EdtSpin->text());
      e.SetValue(EdtSpin->Value());
    });
  });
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
      try {
        minuten = EdtTime->GetMinutes();
      } catch (const rtl::Exception&) {
        return;  // half typed
      }
      e.SetValue(minuten);
    });
  });
  auto uit = [this](EditorSoort soort) {
    return [this, soort] {
      EditorModel& e = Editor(soort);
      if (e.on_exit && !bezig_) Veilig([&e] { e.on_exit(); });
    };
  };
  connect(EdtSpin, &TlxSpinEdit::Exited, this, uit(EditorSoort::kSpin));
  connect(EdtDate, &TlxDateEdit::Exited, this, uit(EditorSoort::kDatum));
  connect(EdtDay, &TlxDayEdit::Exited, this, uit(EditorSoort::kDag));
  connect(EdtTime, &TlxTimeEdit::Exited, this, uit(EditorSoort::kTijd));
  connect(EdtBox, &QLineEdit::editingFinished, this, uit(EditorSoort::kTekst));
}

// ============================================================================ Showing the models

void TlxFrmVimano::Vernieuw() {
  ZetHint(GrdVragen, Grid().hint);
  GrdVragen->Vernieuw();
  ToonPaginas();
  ToonEditors();
}

void TlxFrmVimano::ToonPaginas() {
  const PaginaKeuze& pk = PaginaChooser();
  QStringList titels;
  for (const PaginaRegel& r : pk.items) titels << ToQString(r.title);
  QStringList nu;
  for (int i = 0; i < CbxPagina->count(); ++i) nu << CbxPagina->itemText(i);
  const QSignalBlocker blocker(CbxPagina);
  if (nu != titels) {
    CbxPagina->clear();
    CbxPagina->addItems(titels);
  }
  CbxPagina->setCurrentIndex(pk.selected < static_cast<int>(pk.items.size()) ? pk.selected : -1);
}

void TlxFrmVimano::ToonEditors() {
  for (int k = 0; k < kEditorCount; ++k) {
    const auto soort = static_cast<EditorSoort>(k);
    EditorModel& e = Editor(soort);
    QWidget* w = EditorWidget(soort);
    const EditorStand nieuw = Stand(e);
    EditorStand& oud = stand_[static_cast<size_t>(k)];
    if (!(nieuw == oud) && k != schrijvend_) {
      const QSignalBlocker blocker(w);
      switch (soort) {
        case EditorSoort::kTekst:
          EdtBox->setMaxLength(e.max_length > 0 ? e.max_length : 54);
          EdtBox->setText(ToQString(e.text));
          break;
        case EditorSoort::kSpin:
          EdtSpin->SetDataType(e.data_type == SpinDataType::dtInteger ? dtInteger : dtExtended);
          EdtSpin->SetDecimals(static_cast<uint16_t>(std::max(0, e.decimals)));
          EdtSpin->SetIncrement(e.increment > 0 ? e.increment : 1);
          try {
            EdtSpin->SetMinMax(e.range_list);
          } catch (const rtl::Exception&) {
            EdtSpin->ClearMinMax();
          }
          EdtSpin->SetValue(e.value);
          if (e.text.empty() && e.value == 0) {
            EdtSpin->setText(QString());
          } else if (EdtSpin->Value() != e.value) {
            EdtSpin->setText(ToQString(rtl::FloatToStr(e.value)));
          }
          break;
        case EditorSoort::kKeuze: {
          QStringList items;
          for (const std::string& s : e.items) items << ToQString(s);
          QStringList nu;
          for (int i = 0; i < cbxAlpha->count(); ++i) nu << cbxAlpha->itemText(i);
          if (nu != items) {
            cbxAlpha->clear();
            cbxAlpha->addItems(items);
          }
          cbxAlpha->setCurrentIndex(e.item_index);
          break;
        }
        case EditorSoort::kDatum:
          EdtDate->SetDate(e.value);
          break;
        case EditorSoort::kDag:
          if (e.value > 0) {
            EdtDay->SetDayNumber(static_cast<int>(e.value));
          } else {
            EdtDay->SetValue(0);
          }
          break;
        case EditorSoort::kTijd:
          EdtTime->SetMinutes(static_cast<int>(e.value));
          break;
      }
      oud = nieuw;
    }
    const TRect& b = e.bounds;
    w->setGeometry(b.left, b.top, std::max(0, b.right - b.left), std::max(0, b.bottom - b.top));
    QPalette pal = w->palette();
    const QPalette& basis = palette();
    auto kleur = [&basis](KleurRol rol) {
      switch (rol) {
        case KleurRol::kWindow:
          return basis.color(QPalette::Base);
        case KleurRol::kWindowText:
          return basis.color(QPalette::Text);
        case KleurRol::kHighlight:
          return basis.color(QPalette::Highlight);
        case KleurRol::kHighlightText:
          return basis.color(QPalette::HighlightedText);
      }
      return basis.color(QPalette::Base);
    };
    pal.setColor(QPalette::Base, kleur(e.color));
    pal.setColor(QPalette::Text, kleur(e.font_color));
    w->setPalette(pal);
    QFont f = w->font();
    f.setBold(e.bold);
    w->setFont(f);
    ZetHint(w, e.hint);
    w->setVisible(e.visible);
    if (e.visible) w->raise();
  }
}

void TlxFrmVimano::HerplaatsEditor() {
  VraagGrid& g = Grid();
  const int row = g.selected_row;
  if (row < 0 || row >= g.RowCount()) return;
  auto* q = dynamic_cast<TVraag*>(g.rows[static_cast<size_t>(row)].object);
  if (q == nullptr) return;
  const bool zichtbaar = row >= g.top_row && row < g.top_row + g.visible_rows;
  if (zichtbaar || g.RowCount() <= g.visible_rows) {
    q->PlaceEditor(g.CellRect(2, row));
    return;
  }
  // Out of sight: the editor leaves the view with its row.
  for (int k = 0; k < kEditorCount; ++k) {
    EditorModel& e = Editor(static_cast<EditorSoort>(k));
    if (e.visible) e.bounds = {0, -30, 0, -30};
  }
}

void TlxFrmVimano::ToonHint(const std::string& hint) {
  PnlStatusBar->setText(ToQString(" " + hint));
}

bool TlxFrmVimano::IsAttentieVraag(const TVraag* vraag) const {
  const TVraagList* list = VraagList();
  return vraag != nullptr && list != nullptr && list->Gewijzigd() &&
         (list->Redenen() & Attentie()) != 0 && vraag->GetOID() == list->Geevalueerd();
}

TVraag* TlxFrmVimano::HuidigeVraag() const {
  TVraagList* list = VraagList();
  return list != nullptr && list->Huidig() >= 1 ? list->Vraag(list->Huidig()) : nullptr;
}

TVraag* TlxFrmVimano::GeselecteerdeVraag() const {
  const VraagGrid& g = const_cast<TlxFrmVimano*>(this)->Grid();
  if (g.selected_row < 0 || g.selected_row >= g.RowCount()) return nullptr;
  return dynamic_cast<TVraag*>(g.rows[static_cast<size_t>(g.selected_row)].object);
}

void TlxFrmVimano::Veilig(const std::function<void()>& opdracht) {
  try {
    opdracht();
  } catch (const std::exception& e) {
    rtl::Messages().ShowException(e);
  }
  Vernieuw();
}

// ============================================================================ Services

bool TlxFrmVimano::NieuweStandaard() const { return FrmVoorkeur->ChkNieuwDefeoRanges->isChecked(); }
bool TlxFrmVimano::NieuweVraag() const { return FrmVoorkeur->ChkNieuweVraag->isChecked(); }
uint16_t TlxFrmVimano::Attentie() const { return FrmVoorkeur->Attentie(); }
void TlxFrmVimano::SetAttentie(uint16_t mask) { FrmVoorkeur->SetAttentie(mask); }

void TlxFrmVimano::VoegPaginaToe(TPagina* page, TVraag* vraag) {
  InputWindow::VoegPaginaToe(page, vraag);
  ToonPaginas();
}

void TlxFrmVimano::VerwijderPagina(TPagina* page) {
  InputWindow::VerwijderPagina(page);
  ToonPaginas();
}

void TlxFrmVimano::ToonVraagRij(int row) {
  InputWindow::ToonVraagRij(row);
  HerplaatsEditor();
  GrdVragen->Vernieuw();
  ToonEditors();
}

void TlxFrmVimano::DisplayAntw(TVraag* vraag, int row, bool ask_host, const std::string& text) {
  InputWindow::DisplayAntw(vraag, row, ask_host, text);
  GrdVragen->viewport()->update();
}

void TlxFrmVimano::SetInvoerType(const std::string& code) {
  InputWindow::SetInvoerType(code);
  EdtBox->SetInvoerType(code);
}

void TlxFrmVimano::SetOngewijzigd(bool flag) {
  InputWindow::SetOngewijzigd(flag);
  PnlGewijzigd->setText(ToQString(GewijzigdTekst()));
}

bool TlxFrmVimano::WisVanaf(int n, bool ask) {
  if (!InputWindow::WisVanaf(n, ask)) return false;
  if (n == 1) {
    if (FrmHelp->isVisible()) FrmHelp->close();
    if (FrmWaarom->isVisible()) FrmWaarom->close();
    FrmHelp->Vergeet();
    FrmWaarom->Vergeet();
    EnableToelichting(false, false);
    EnableVorige(false);
    EnableStandaard(false);
    EnableWaarom(false);
  }
  GrdVragen->Vernieuw();
  return true;
}

void TlxFrmVimano::SetRekenen(bool on) {
  InputWindow::SetRekenen(on);
  BtnSluitEnReken->setEnabled(on);
  MitSluitenenrekenen->setEnabled(on);
  if (Tag != 1 && AlternatievenBeschikbaar()) BouwAlternatieven(!on);
  BtnMaakJob->setEnabled(on);
}

void TlxFrmVimano::EnableOpslaan(bool on) {
  if (on && AutoBestand) return;
  opslaan_ = on;
  BtnOpslaan->setEnabled(on);
  MitOpslaan->setEnabled(on);
  MitOpslaanals->setEnabled(on);
  EnableWaarom(on);
}

void TlxFrmVimano::EnableWaarom(bool on) {
  InputWindow::EnableWaarom(on);
  BtnVWaarom->setEnabled(on);
  MitWaarom->setEnabled(on);
  BtnZoek->setEnabled(on);
}

void TlxFrmVimano::UpdatePaginaKnoppen() {
  if (programma_ == nullptr) return;
  InputWindow::UpdatePaginaKnoppen();
  BtnPagToelichting->setEnabled(PaginaToelichtingEnabled());
  MitPagToelichting->setEnabled(PaginaToelichtingEnabled());
  MitEerste->setEnabled(EersteEnabled());
  MitEenTerug->setEnabled(EersteEnabled());
  MitLaatste->setEnabled(LaatsteEnabled());
  MitEenVerder->setEnabled(LaatsteEnabled());
}

void TlxFrmVimano::EnableStandaard(bool on) {
  InputWindow::EnableStandaard(on);
  BtnStandAntw->setEnabled(on);
  MitStandaard->setEnabled(on);
  PmiStandaard->setEnabled(on);
}

void TlxFrmVimano::EnableToelichting(bool page_help, bool vraag_help) {
  InputWindow::EnableToelichting(page_help, vraag_help);
  pagina_help_ = page_help;
  vraag_help_ = vraag_help;
  BtnPagToelichting->setEnabled(page_help);
  MitPagToelichting->setEnabled(page_help);
  BtnVToelichting->setEnabled(vraag_help);
  MitVToelichting->setEnabled(vraag_help);
  PmiToelichting->setEnabled(vraag_help);
}

void TlxFrmVimano::EnableVolgende(bool on) {
  InputWindow::EnableVolgende(on);
  BtnVVol->setEnabled(on);
  MitVolgende->setEnabled(on);
  PmiVolgende->setEnabled(on);
  BtnVlgAttVrg->setEnabled(on);
}

void TlxFrmVimano::EnableVorige(bool on) {
  InputWindow::EnableVorige(on);
  BtnVVor->setEnabled(on);
  MitVorige->setEnabled(on);
  PmiVorige->setEnabled(on);
}

void TlxFrmVimano::SetStatusTekst(const std::string& text) {
  InputWindow::SetStatusTekst(text);
  ToonHint(text);
}

void TlxFrmVimano::SetStandaardHint(const std::string& text) {
  InputWindow::SetStandaardHint(text);
  ZetHint(BtnStandAntw, text);
}

void TlxFrmVimano::ToonToelichting(TVraag* vraag) {
  InputWindow::ToonToelichting(vraag);
  if (FrmHelp->isVisible()) FrmHelp->ToonToelichting(vraag);
  if (FrmWaarom->isVisible()) FrmWaarom->ToonWaarom(vraag);
}

bool TlxFrmVimano::AlternatievenOnderZichtbaar() const {
  return !PnlAlternatievenOnder->isHidden();
}

int TlxFrmVimano::AlternatievenOnderHoogte() const { return PnlAlternatievenOnder->height(); }

void TlxFrmVimano::Beep() { QApplication::beep(); }

void TlxFrmVimano::ZetCursor(SchermCursor cursor) {
  InputWindow::ZetCursor(cursor);
  // The hourglass is set by a scope of work (opening a set, loading the program) that puts the
  // cursor back when it ends: only that scope's cursor is changed, so the two stay balanced.
  // Outside such a scope the cursor is the arrow already.
  if (QApplication::overrideCursor() == nullptr) return;
  QApplication::changeOverrideCursor(cursor == SchermCursor::kPijl ? Qt::ArrowCursor
                                                                   : Qt::WaitCursor);
}

void TlxFrmVimano::SetFocus(EditorSoort soort) {
  QWidget* w = EditorWidget(soort);
  if (w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void TlxFrmVimano::ProcessEvents() {
  InputWindow::ProcessEvents();
  QCoreApplication::processEvents();
}

void TlxFrmVimano::SetKolomBreedte(bool met_nummers) {
  Grid().col_widths =
      met_nummers ? std::array<int, 3>{110, 435, 225} : std::array<int, 3>{0, 490, 280};
  HerplaatsEditor();
  Vernieuw();
}

void TlxFrmVimano::LeesInstellingen(const rtl::TIniFile& ini) {
  FrmVoorkeur->LeesInstellingen(ini);
  FrmZoek->LeesInstellingen(ini);
  SetKolomBreedte(FrmVoorkeur->VraagnummerTonen());
}

// ============================================================================ Loading

void TlxFrmVimano::LaadProgramma(const std::string& vragen, const std::string& netwerk) {
  if (programma_ != nullptr) return;
  RegisterVimanoClasses();
  auto laden = std::make_unique<TlxFrmLaden>(this);
  if (!OnderdrukSchermen) laden->show();
  QCoreApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Herstel {
    std::unique_ptr<TlxFrmLaden>& laden;
    ~Herstel() {
      laden.reset();
      QApplication::restoreOverrideCursor();
    }
  } herstel{laden};
  const std::string ext = rtl::casefold::UpperCase(rtl::ExtractFileExt(vragen));
  std::unique_ptr<TProgramma> programma;
  if (ext == ".XML") {
    TzlkLoadResult r = LoadCompositeFromXml(TProgramma::StaticClass(), vragen, 0, nullptr);
    if (r.owned == nullptr) throw rtl::EFileError("Bestand " + vragen + " niet gevonden");
    programma.reset(dynamic_cast<TProgramma*>(r.owned.release()));
  } else if (ext == ".DMP" || ext == ".WGX") {
    // The stream forms are found without regard to the case of their names.
    const std::string naam =
        rtl::ExtractFileName(rtl::ChangeFileExt(vragen, ext == ".DMP" ? ".dmp" : ".wgx"));
    const std::string pad = rtl::FindFileInFolder(rtl::ExtractFilePath(vragen), naam);
    std::unique_ptr<TZlkCompositeAbstract> gelezen;
    // A damaged program is named to the user, with where and what is wrong in it.
    try {
      TzlkCompositeReader reader(pad);
      gelezen = ext == ".DMP" ? reader.ReadCompositeNamed() : reader.ReadComposite();
    } catch (const EZlkLeesFout& e) {
      throw rtl::EReadError("Vragenprogramma " + pad + " is beschadigd op positie " +
                            std::to_string(e.Positie()) + ": " + e.Reden());
    } catch (const rtl::EReadError& e) {
      throw rtl::EReadError("Vragenprogramma " + pad + " is beschadigd: " + e.what());
    }
    programma.reset(dynamic_cast<TProgramma*>(gelezen.get()));
    if (programma == nullptr)
      throw rtl::EReadError("Bestand " + pad + " bevat geen vragenprogramma");
    (void)gelezen.release();
    programma->Loaded();
  } else {
    // The pair of record files: question definitions and the network.
    programma = NewComposite<TProgramma>();
    programma->LeesTekstProgramma(vragen, netwerk);
  }
  if (programma == nullptr)
    throw rtl::EReadError("Bestand " + vragen + " bevat geen vragenprogramma");
  programma_ = std::move(programma);
  SetVraagList(programma_->VraagList());
  // A program from XML has no alternative buttons.
  if (ext != ".XML") VoegAlternatievenToe();
  FrmZoek->SetVraagList(programma_->VraagList());
}

// ============================================================================ Showing, resizing,
// closing

void TlxFrmVimano::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  gesloten_ = false;
  rtfInfoQuilon->hide();
  BottomDockPanel->setFixedHeight(0);
  Veilig([this] {
    // The alternatives bar first: the editor is laid below it.
    if (AlternatievenBeschikbaar() && FrmVoorkeur->AlternatiefZichtbaar()) {
      PnlAlternatievenOnder->show();
      BtnVoegAltToe->show();
      BtnVoegAlleAltToe->show();
      LblnAlt->show();
      MitResetKnoppen->setVisible(true);
      if (QLayout* l = PnlVragen->layout()) l->activate();
    }
    if (TVraag* q = HuidigeVraag()) ToonVraagRij(q->Rij());
    ToonToelichtingen();
    if (AutoBestand) {
      EnableOpslaan(false);
      BtnOpenen->setEnabled(false);
      MitOpenen->setEnabled(false);
    }
  });
}

void TlxFrmVimano::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!eerste_resize_) BottomDockPanel->setFixedHeight(0);
  eerste_resize_ = false;
  PlaatsRechtsKnoppen();
  NaResize();
}

void TlxFrmVimano::NaResize() {
  if (creating_ || BatchBezig() || sluitend_) return;
  // The grid keeps its last row at the bottom and the current question in view.
  VraagGrid& g = Grid();
  g.SetTopRow(g.MaxTopRow());
  TVraagList* list = VraagList();
  if (programma_ != nullptr && list != nullptr && list->Huidig() >= 1 && !AutoRun()) {
    if (TVraag* q = list->Vraag(list->Huidig())) q->ScrollIntoView();
  }
  HerplaatsEditor();
  Vernieuw();
}

void TlxFrmVimano::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window; its close commands do.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TlxFrmVimano::closeEvent(QCloseEvent* event) {
  if (sluitend_) {
    event->accept();
    return;
  }
  // The close box closes with modal result 2.
  event->ignore();
  done(2);
}

void TlxFrmVimano::done(int result) {
  if (!BatchBezig() && VraagList() != nullptr) {
    bool sluiten = false;
    Veilig([&] { sluiten = FormCloseQuery(result); });
    if (!sluiten) return;
  }
  sluitend_ = true;
  if (!gesloten_) FormClose();
  gesloten_ = true;
  QDialog::done(result);
  sluitend_ = false;
}

void TlxFrmVimano::FormClose() {
  // A settings file that cannot be written does not keep the window open.
  try {
    rtl::TIniFile ini(IniBestand);
    FhmBestandHistorie->BewaarHistorie(ini, "BestandHistorie");
    FrmVoorkeur->BewaarInstellingen(ini);
    FrmZoek->BewaarInstellingen(ini);
  } catch (...) {
  }
  alternatieven_.clear();
}

bool TlxFrmVimano::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ToonHint(FromQString(static_cast<QStatusTipEvent*>(event)->tip()));
    return true;
  }
  return QDialog::event(event);
}

// ============================================================================ Keys

bool TlxFrmVimano::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w == nullptr || (w != this && !isAncestorOf(w))) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress && !bezig_) {
    auto* knop = qobject_cast<QToolButton*>(w);
    if (knop != nullptr && knop->property("altIndex").isValid() && AltKnopEvent(knop, event)) {
      return true;
    }
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      if (bezig_) return true;
      if (watched == CbxPagina && KeyChordMaakJob(static_cast<QKeyEvent*>(event))) return true;
      return Toets(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      // While a step runs the window takes no input (a held button still gets its release).
      return bezig_;
    default:
      return QDialog::eventFilter(watched, event);
  }
}

bool TlxFrmVimano::Toets(QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods == Qt::NoModifier) {
        Veilig([this] { BtnVVolClick(); });
      } else if (mods == Qt::ShiftModifier) {
        if (BtnVVor->isEnabled()) Veilig([this] { BtnVVorClick(); });
      }
      return true;
    case Qt::Key_PageUp:
      Veilig([this] { GaNaarPagina(1); });
      return true;
    case Qt::Key_PageDown:
      Veilig([this] { GaNaarPagina(3); });
      return true;
    case Qt::Key_Up:
      if (mods != Qt::ControlModifier) return false;
      Veilig([this] { BtnVVorClick(); });
      return true;
    case Qt::Key_Down:
      if (mods != Qt::ControlModifier) return false;
      Veilig([this] { BtnVVolClick(); });
      return true;
    default:
      return false;
  }
}

// ============================================================================ Navigation

bool TlxFrmVimano::Overgeslagen(int p) const {
  TVraagList* list = VraagList();
  if (p >= list->Count()) return false;
  TVraag* q = list->Vraag(p);
  if (q == nullptr) return false;
  if (p > 2 && p <= list->Huidig() && q->Toestand() != vtBeantwoord) return true;
  const TPagina* page = q->GetPagina();
  return page != nullptr && rtl::casefold::Equal(TrimRightBlanks(page->Naam()), "ALT");
}

bool TlxFrmVimano::ValideerHuidige(int& p) {
  TVraagList* list = VraagList();
  if (p == 1) return true;
  TVraag* q = list->Vraag(p);
  if (q == nullptr) return true;
  if (!q->Gesteld()) {
    // An unasked question: back to the nearest asked one, not below question 3.
    while (p > 3) {
      TVraag* v = list->Vraag(p);
      if (v != nullptr && v->Gesteld()) break;
      --p;
    }
    return true;
  }
  if (dynamic_cast<TVraagGetal*>(q) != nullptr) {
    if (!EdtSpin->ValidateEntry()) return false;
    if (!BatchBezig()) {
      EditorModel& e = Editor(EditorSoort::kSpin);
      e.text = FromQString(EdtSpin->text());
      e.value = EdtSpin->Value();
      q->EditorChanged();
    }
    return true;
  }
  if (auto* lang = dynamic_cast<TVraagLang*>(q)) {
    if (!lang->RequiredFilled()) return false;
    EditorModel& e = Editor(EditorSoort::kTekst);
    e.text = FromQString(EdtBox->text());
    q->EditorChanged();
    return true;
  }
  if (dynamic_cast<TVraagDate*>(q) != nullptr) {
    EditorModel& e = Editor(EditorSoort::kDatum);
    e.text = EdtDate->Text();
    e.value = EdtDate->Date();
    q->EditorChanged();
    return q->Blok() == nullptr || q->Blok()->IsAllowed();
  }
  const bool dag = dynamic_cast<TVraagDay*>(q) != nullptr;
  if (dag || dynamic_cast<TVraagTime*>(q) != nullptr) {
    // The last two characters are the month or the minutes.
    QLineEdit* edit = dag ? static_cast<QLineEdit*>(EdtDay) : static_cast<QLineEdit*>(EdtTime);
    const std::string tekst = TrimBlanks(FromQString(edit->text()));
    if (tekst.size() >= 2 && rtl::StrToInt(tekst.substr(tekst.size() - 2)) >= (dag ? 13 : 60)) {
      return false;
    }
    EditorModel& e = Editor(dag ? EditorSoort::kDag : EditorSoort::kTijd);
    e.value = dag ? EdtDay->GetDayNumber() : EdtTime->GetMinutes();
    q->EditorChanged();
    return q->Blok() == nullptr || q->Blok()->IsAllowed();
  }
  if (dynamic_cast<TVraagData*>(q) != nullptr) return true;
  if (dynamic_cast<TVraagAlpha*>(q) != nullptr) {
    EditorModel& e = Editor(EditorSoort::kKeuze);
    e.SetItemIndex(cbxAlpha->currentIndex());
    q->EditorChanged();
    if (cbxAlpha->currentIndex() >= 0) return true;
    Beep();
    return false;
  }
  return true;
}

void TlxFrmVimano::Navigeer(bool vooruit, bool attentie_zoeken, bool afronden) {
  TVraagList* list = VraagList();
  if (bezig_ || list == nullptr) return;
  bezig_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Herstel {
    TlxFrmVimano* w;
    ~Herstel() {
      QApplication::restoreOverrideCursor();
      w->bezig_ = false;
      try {
        w->Vernieuw();
        w->ToonToelichtingen();
      } catch (...) {
      }
    }
  };
  {
    Herstel herstel{this};
    SetOngewijzigd(false);
    int p = list->Huidig();
    if (ValideerHuidige(p)) {
      const int n = list->Count();
      bool eerste = true;
      bool verder = true;
      while (verder) {
        if (!eerste) p = list->Huidig();
        eerste = false;
        const int start = p;
        do {
          p += vooruit ? 1 : -1;
        } while (p < n && p >= 0 && Overgeslagen(p));
        if (p < 0) p = 0;
        ProcessEvents();
        TVraag* vorige = list->Vraag(p - 1);
        const TPagina* page = vorige != nullptr ? vorige->GetPagina() : nullptr;
        if (page == nullptr || !rtl::casefold::Equal(TrimRightBlanks(page->Naam()), "ALT")) {
          list->SetHuidig(p);
        } else {
          SetRekenen(true);
        }
        const int r = list->EvaluateNext();
        bool einde = false;
        if (!(r <= 1 && p < n)) {
          einde = true;
          VraagGrid& g = Grid();
          if (g.RowCount() > 0 && g.rows.back().object != nullptr) g.SetRowCount(g.RowCount() + 1);
          g.SetTopRow(g.MaxTopRow());
          EnableVolgende(false);
          list->SetHuidig(start);
          if (TVraag* q = list->Vraag(start)) q->ScrollIntoView();
        }
        ProcessEvents();
        verder = attentie_zoeken && !einde &&
                 !(list->Gewijzigd() && (list->Redenen() & Attentie()) != 0);
      }
    }
  }
  if (afronden && !BtnVlgAttVrg->isEnabled()) {
    eVimanoStatus status = vsStandaard;
    if (OnCompleted) OnCompleted(list, status);
    if (status == vsOpslaan) {
      MitOpslaanClick();
      list->SetGewijzigd(false);
    } else if (status == vsAfgehandeld) {
      done(2);
      return;
    }
    // The editor returns to the last question.
    EnableVolgende(true);
    Navigeer(false, false, true);
    Navigeer(true, false, true);
    EnableVolgende(false);
    EnableVorige(true);
  }
}

void TlxFrmVimano::GaNaarPagina(int soort, bool naar_vraag) {
  PaginaKeuze& pk = PaginaChooser();
  TVraagList* list = VraagList();
  if (pk.items.empty() || list == nullptr) return;
  const int laatste = static_cast<int>(pk.items.size()) - 1;
  int i = std::clamp(pk.selected, 0, laatste);
  switch (soort) {
    case 0:
      i = 0;
      break;
    case 1:
      i = std::max(0, i - 1);
      break;
    case 3:
      i = std::min(laatste, i + 1);
      break;
    case 4:
      i = laatste;
      break;
    default:
      break;
  }
  pk.selected = i;
  ToonPaginas();
  if (!naar_vraag) return;
  TVraag* eerste = pk.items[static_cast<size_t>(i)].vraag;
  if (eerste == nullptr) return;
  // From the page's first asked question to the first one answered on or after it.
  for (int j = std::max(1, static_cast<int>(eerste->GetOID())); j < list->Count(); ++j) {
    TVraag* q = list->Vraag(j);
    if (q != nullptr && q->Gesteld() && q->Toestand() == vtBeantwoord) {
      q->ScrollIntoView();
      return;
    }
  }
}

void TlxFrmVimano::ToonToelichtingen() {
  TVraag* q = GeselecteerdeVraag();
  if (q == nullptr) return;
  for (int k = 0; k < kEditorCount; ++k) {
    const EditorModel& e = Editor(static_cast<EditorSoort>(k));
    QWidget* w = EditorWidget(static_cast<EditorSoort>(k));
    if (e.visible && e.tag == q->GetOID() && w->isVisible() && w->isEnabled()) {
      w->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
  }
  const TPagina* page = q->GetPagina();
  const std::string code = page != nullptr ? page->Naam() : std::string();
  const THelpList* ph = page != nullptr ? page->LHelp() : nullptr;
  const THelpList* vh = q->LHelp();
  if (ph != nullptr && ph->Count() > 0 && FrmVoorkeur->PaginaToelichting() &&
      code != laatste_pagina_ && ph->Help(1)->TypeHelp() == thVerplicht) {
    BtnPagToelichtingClick();
  } else if (vh != nullptr && vh->Count() > 0 && FrmVoorkeur->VraagToelichting() &&
             vh->Help(1)->TypeHelp() == thVerplicht) {
    BtnVToelichtingClick();
  }
  laatste_pagina_ = code;
}

// ============================================================================ Commands

void TlxFrmVimano::BtnPagToelichtingClick() {
  FrmHelp->RbVragenblok->setChecked(true);
  FrmHelp->ToonToelichting(HuidigeVraag());
  FrmHelp->show();
}

void TlxFrmVimano::BtnVToelichtingClick() {
  FrmHelp->RbVraag->setChecked(true);
  FrmHelp->ToonToelichting(HuidigeVraag());
  FrmHelp->show();
}

void TlxFrmVimano::BtnVWaaromClick() {
  FrmWaarom->ToonWaarom(HuidigeVraag());
  FrmWaarom->show();
}

void TlxFrmVimano::BtnZoekClick() {
  FrmZoek->SetVraagList(VraagList());
  FrmZoek->ShowModal();
}

void TlxFrmVimano::MitVoorkeurenClick() {
  FrmVoorkeur->SetAlternatievenBeschikbaar(AlternatievenBeschikbaar());
  FrmVoorkeur->ShowModal();
}

void TlxFrmVimano::BtnStandAntwClick() {
  TVraagList* list = VraagList();
  if (list == nullptr || list->Huidig() < 1) return;
  if (TVraag* q = list->Vraag(list->Huidig())) q->UseStandaard();
}

void TlxFrmVimano::MitKnippenClick() {
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->cut();
}

void TlxFrmVimano::MitKopierenClick() {
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->copy();
}

void TlxFrmVimano::MitPlakkenClick() {
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->paste();
}
