/*
 * Builds the main window, runs its start-up and handles the commands that do not start a
 * calculation. The constructor makes the info box and the input and report components, then the
 * widgets and menus, and only then runs FormCreate, which fills all of these from the settings
 * file and the loaded model library. What start-up stores (the library, identificatie_, FGrafisch,
 * FOpslaanRekenset) is what the run commands work with later. When a start-up step fails, its
 * message is shown and the steps after it are left out, so the window can exist without a model.
 * The start screen is placed by hand on each resize, from the program name held in the info box.
 */
#include "host/marbomnf.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <tuple>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/framework/zlk_math_function.h"
#include "base/print/afdruk_systeem.h"
#include "base/print/printer.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/files.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"

using forms::FromQString;
using forms::ToQString;
using zlk::IntMin;

namespace host {

namespace {

constexpr int kButtonWidth = 114;
constexpr int kButtonHeight = 50;

// The module name as the about window lists it: without the library's extension.
std::string ModuleName(const std::string& modelPad) {
  std::string name = rtl::ExtractFileName(modelPad);
  const std::string lower = rtl::casefold::LowerCase(name);
  // Only an ending ".so" is cut, in either case: "Reken.SO" gives "Reken". The length test keeps a
  // file called just ".so" from becoming an empty name.
  if (lower.size() > 3 && lower.ends_with(".so")) return name.substr(0, name.size() - 3);
  // Unlike ".so", the first ".dll" is cut wherever it stands, so "reken.dll.1" gives "reken.1".
  // The position is found in the lower-case copy but applied to the name itself, which keeps its
  // own case.
  const std::size_t dll = lower.find(".dll");
  if (dll != std::string::npos) name.erase(dll, 4);
  return name;
}

// A module line of DllVersies: its name (up to and including the first blank) in upper case.
std::string ModuleLine(const std::string& line) {
  const std::size_t blank = line.find(' ');
  // A line of one word is returned as it came, not in upper case; "reken.dll 1.2 test" becomes
  // "REKEN.DLL 1.2 test".
  if (blank == std::string::npos) return line;
  return rtl::casefold::UpperCase(line.substr(0, blank + 1)) + line.substr(blank + 1);
}

// The label's width when its text is set in `points`.
int WidthAt(QLabel* label, int points) {
  // Measuring changes the label: it keeps the font and size of the last call. FormResize relies on
  // this and calls once more with the final size just to set it.
  QFont f = label->font();
  f.setPointSize(points);
  label->setFont(f);
  label->adjustSize();
  return label->width();
}

}  // namespace

// Runs the work of a command and turns a std::exception into a message and the result false;
// anything else thrown passes through. Objects local to the work are destroyed before the message
// shows, so a TRunGuard inside it has already released the busy flag and cleared the sets by then.
bool Guarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    rtl::Messages().ShowException(e);
    return false;
  }
}

// Takes the name from the link Linux keeps to the running executable. When that link cannot be
// read the name is "marbo", which leads to the settings file marbo.ini.
std::string RunningProgramName() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "marbo";
  return rtl::FromPath(exe.filename());
}

// The settings file is named after the program, with the extension replaced: "marbo" leads to
// "marbo.ini". A renamed executable therefore looks for other settings.
std::string SettingsFileOf(const std::string& programName) {
  return rtl::FindProgramFile(rtl::ChangeFileExt(programName, ".ini"));
}

// An empty result means that the settings name no library. FormCreate depends on that to tell a
// missing key from a path that does not load.
std::string ModelPathOf(const rtl::TIniFile& settings) {
  const std::string dll = settings.ReadString("ProgGegevens", "DLL", "");
  return dll.empty() ? std::string() : ResolveModelPath(dll, rtl::ProgramFolder());
}

// The order of the body matters. FormCreate writes to the info box, both components, the labels
// and the menu items, so each of them must exist before it is called.
TFrmMarbomain::TFrmMarbomain(TStartOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("FrmMarbomain"));
  // Must be filled in before FormCreate, which derives the name of the settings file from it.
  if (options_.ProgramName.empty()) options_.ProgramName = RunningProgramName();
  infoBox_ = std::make_unique<TLxInfoBox>();
  // The options may bring their own maker for either component; without one the standard component
  // is made.
  Vimano_ = options_.MakeInput ? options_.MakeInput(*this) : MakeInputComponent(*this);
  Ravlonport1_ = options_.MakeReport ? options_.MakeReport(*this) : MakeReportComponent(*this);
  Ravlonport1_->SetOnNeedLayoutSet([this](bool aAutoRun, bool& aEuro, rtl::TStringList& aLayoutSets,
                                          rtl::TStringList& aDataSets) {
    return Ravlonport1NeedLayoutSet(aAutoRun, aEuro, aLayoutSets, aDataSets);
  });
  Ravlonport1_->SetOnNeedGrafiek(
      [this](int aWindowState, rtl::TStringList& aDataSets, bool aEuro, std::uint8_t aGrafiek) {
        Ravlonport1NeedGrafiek(aWindowState, aDataSets, aEuro, aGrafiek);
      });
  CreateWidgets();
  CreateMenus();
  FormCreate();
  // The batch dialogs are made with the main window, in every start.
  SelectDatDialog_ = std::make_unique<TSelectDatDialog>(this);
  WijzigDirDialog_ = std::make_unique<TWijzigDirDialog>(this);
  DlgBatchStarten_.Title = "Starten batch-verwerking";
  DlgBatchStarten_.DefaultExt = "dat";
  DlgBatchStarten_.Filter = "Invoer bestanden (*.dat)|*.dat|Alle bestanden (*.*)|*.*";
  // MitStartenClick passes all files chosen here on as the input sets of one batch.
  DlgBatchStarten_.MultiSelect = true;
  DlgOpslaanLogBestand_.Title = "Opslaan log bestand";
  DlgOpslaanLogBestand_.DefaultExt = "log";
  DlgOpslaanLogBestand_.Filter = "Log bestanden (*.log)|*.log|Alle bestanden (*.*)|*.*";
}

TFrmMarbomain::~TFrmMarbomain() {
  // The dialogs are the window's children: they go before it.
  SelectDatDialog_.reset();
  WijzigDirDialog_.reset();
  // FormDestroy
  FUitvoerSets.reset();
  // This pointer leads into the library's code, so it is cleared before the library is unloaded; a
  // call through it afterwards would jump to memory that is no longer mapped.
  identificatie_ = nullptr;
  model_.Unload();
}

// Builds three strips from top to bottom: the button panel, the area with the start screen over
// the list box, and the status row. Child widgets belong to their Qt parent and are deleted with
// it, so the plain pointers kept here need no delete.
void TFrmMarbomain::CreateWidgets() {
  setBackgroundRole(QPalette::Dark);  // the application workspace

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  PnlButtons = new QWidget(central);
  PnlButtons->setObjectName(QStringLiteral("PnlButtons"));
  auto* buttonRow = new QHBoxLayout(PnlButtons);
  buttonRow->setContentsMargins(2, 2, 2, 2);
  BtnVimano = new QToolButton(PnlButtons);
  BtnVimano->setObjectName(QStringLiteral("BtnVimano"));
  BtnVimano->setText(QStringLiteral("Invoer"));
  BtnRavlon = new QToolButton(PnlButtons);
  BtnRavlon->setObjectName(QStringLiteral("BtnRavlon"));
  BtnRavlon->setText(QStringLiteral("Uitvoer"));
  const std::pair<QToolButton*, const char*> hints[] = {{BtnVimano, "Invoeren van gegevens"},
                                                        {BtnRavlon, "Uitvoer maken"}};
  // The tool tip appears at the mouse; the status tip reaches event() as a StatusTip event and
  // ends up in PnlStatusBar.
  for (auto [button, hint] : hints) {
    button->setToolTip(QString::fromLatin1(hint));
    button->setStatusTip(QString::fromLatin1(hint));
    buttonRow->addWidget(button);
  }
  buttonRow->addStretch();
  connect(BtnVimano, &QToolButton::clicked, this, [this] { MitInvoerClick(); });
  connect(BtnRavlon, &QToolButton::clicked, this, [this] { MitRapportageClick(); });
  // Hidden, yet still in use: its enabled state is the busy flag that Busy() reads and TRunGuard
  // sets. Hiding does not change that state, but disabling one of its parents would, and the run
  // commands would then do nothing.
  PnlButtons->hide();
  column->addWidget(PnlButtons);

  // The list box and, over it, the white start screen; hiding the start screen shows the list.
  auto* area = new QWidget(central);
  auto* stack = new QGridLayout(area);
  stack->setContentsMargins(0, 0, 0, 0);
  ListBox1 = new QListWidget(area);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  QFont courier(QStringLiteral("Courier New"));
  // Where Courier New is not installed, the hint asks Qt for another typewriter font.
  courier.setStyleHint(QFont::TypeWriter);
  ListBox1->setFont(courier);
  stack->addWidget(ListBox1, 0, 0);
  // Its rows are made from the lines kept as text once it shows.
  ListBox1->installEventFilter(this);

  Panel3 = new QWidget(area);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  // Without a filled background the list box in the same grid cell would show through the start
  // screen.
  Panel3->setAutoFillBackground(true);
  Panel3->setBackgroundRole(QPalette::Window);
  QPalette white = Panel3->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel3->setPalette(white);
  stack->addWidget(Panel3, 0, 0);
  Panel3->raise();

  QFont arial(QStringLiteral("Arial"));
  LblPrognaam = new QLabel(Panel3);
  LblPrognaam->setObjectName(QStringLiteral("LblPrognaam"));
  LblProggegs = new QLabel(Panel3);
  LblProggegs->setObjectName(QStringLiteral("LblProggegs"));
  for (QLabel* label : {LblPrognaam, LblProggegs}) {
    label->setFont(arial);
    label->setAttribute(Qt::WA_TranslucentBackground);
  }

  ImgLogo = new QLabel(Panel3);
  ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
  ImgLogo->setCursor(Qt::PointingHandCursor);
  // The picture is stretched to the label's 160 by 80 pixels, whatever its own proportions. A
  // QLabel has no clicked signal, so the mouse press is caught in eventFilter.
  ImgLogo->setScaledContents(true);
  ImgLogo->setGeometry(16, 16, 160, 80);
  ImgLogo->installEventFilter(this);
  ImgLogo->lower();  // the program name stays readable over it

  QFont big = font();
  big.setPixelSize(19);
  const std::tuple<QPushButton**, const char*, const char*> buttons[] = {
      {&BtnInvoer, "BtnInvoer", "&Invoer"},
      {&BtnUitvoer, "BtnUitvoer", "&Rapportage"},
      {&BtnAfsluiten, "BtnAfsluiten", "&Afsluiten"}};
  // The three are as wide as the widest caption needs in this font, and at least 114.
  int buttonWidth = kButtonWidth;
  for (auto [field, name, caption] : buttons) {
    *field = new QPushButton(QString::fromLatin1(caption), Panel3);
    (*field)->setObjectName(QLatin1String(name));
    (*field)->setFont(big);
    // The style's own margin is tight at this size: the caption keeps 16 pixels each side.
    const int captionWidth = QFontMetrics(big).horizontalAdvance((*field)->text().remove('&'));
    // The "&" was removed before measuring because it only marks the shortcut letter and takes no
    // room. A caption of 90 pixels asks for 122; one of 70 asks for 102, so the minimum of 114
    // holds unless the style's own hint is wider.
    buttonWidth = std::max({buttonWidth, (*field)->sizeHint().width(), captionWidth + 32});
  }
  // A second loop, since the common width is known only after the last caption was measured.
  // FormResize takes the width of BtnInvoer for all three, so they must stay equal.
  for (auto [field, name, caption] : buttons) (*field)->resize(buttonWidth, kButtonHeight);
  connect(BtnInvoer, &QPushButton::clicked, this, [this] { MitInvoerClick(); });
  connect(BtnUitvoer, &QPushButton::clicked, this, [this] { MitRapportageClick(); });
  connect(BtnAfsluiten, &QPushButton::clicked, this, [this] { MitAfsluitenClick(); });
  // The close button answers Escape, as a form's cancel button does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { MitAfsluitenClick(); });
  // The stretch factor gives this area all height that the button panel and the status row leave
  // over.
  column->addWidget(area, 1);

  Panel1 = new QFrame(central);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* statusRow = new QHBoxLayout(Panel1);
  statusRow->setContentsMargins(1, 1, 1, 1);
  statusRow->setSpacing(2);
  PnlStatusBar = new QLabel(Panel1);
  PnlStatusBar->setObjectName(QStringLiteral("PnlStatusBar"));
  PnlStatusBar->setFixedWidth(192);
  Panel2 = new QLabel(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  for (QLabel* panel : {PnlStatusBar, Panel2}) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusRow->addWidget(PnlStatusBar);
  statusRow->addWidget(Panel2, 1);
  column->addWidget(Panel1);

  setCentralWidget(central);
}

void TFrmMarbomain::CreateMenus() {
  // Makes a menu item and connects it to a method of the window; a null handler leaves the item
  // unconnected. The inner lambda copies the handler, because the parameter is gone by the time
  // the item is chosen.
  auto add = [this](QMenu* menu, const char* name, const char* caption,
                    void (TFrmMarbomain::*handler)()) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QLatin1String(name));
    if (handler)
      connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  QMenu* bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
  bestand->setObjectName(QStringLiteral("MitBestand"));
  MitInvoer = add(bestand, "MitInvoer", "&Invoer...", &TFrmMarbomain::MitInvoerClick);
  MitRapportage =
      add(bestand, "MitRapportage", "&Rapportage...", &TFrmMarbomain::MitRapportageClick);
  QMenu* batch = bestand->addMenu(QStringLiteral("&Batch"));
  // The action that stands for the submenu in its parent menu: hiding it hides the whole Batch
  // submenu.
  MitBatch = batch->menuAction();
  MitBatch->setObjectName(QStringLiteral("MitBatch"));
  MitStarten = add(batch, "MitStarten", "&Starten...", &TFrmMarbomain::MitStartenClick);
  MitOpslaanlogbestand = add(batch, "MitOpslaanlogbestand", "&Opslaan log bestand...",
                             &TFrmMarbomain::MitOpslaanlogbestandClick);
  MitOpslaanrekenset = add(bestand, "MitOpslaanrekenset", "Opslaan rekenset",
                           &TFrmMarbomain::MitOpslaanrekensetClick);
  // Qt changes the check mark before it sends triggered, so the handler reads the new state from
  // isChecked().
  MitOpslaanrekenset->setCheckable(true);
  bestand->addSeparator();
  MitAfsluiten = add(bestand, "MitAfsluiten", "&Afsluiten", &TFrmMarbomain::MitAfsluitenClick);
  // Shown once start-up has bound the model library.
  MitBatch->setVisible(false);
  MitOpslaanrekenset->setVisible(false);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("MitHelp"));
  MitWebsite = add(help, "MitWebsite", "&Website", &TFrmMarbomain::MitWebsiteClick);
  MitVersiecontrole =
      add(help, "MitVersiecontrole", "&Versiecontrole", &TFrmMarbomain::MitVersiecontroleClick);
  MitVersiecontrole->setStatusTip(QStringLiteral("Contole op nieuwe versie"));
  MitControleUitvoeren = add(help, "MitControleUitvoeren", "...&uitvoeren bij opstarten",
                             &TFrmMarbomain::MitControleUitvoerenClick);
  MitControleUitvoeren->setCheckable(true);
  MitControleUitvoeren->setStatusTip(QStringLiteral("Versiecontrole uitvoeren bij opstarten"));
  help->addSeparator();
  MitInfo = add(help, "MitInfo", "&Info...", &TFrmMarbomain::MitInfoClick);
}

// The numbered steps build on each other: settings, library path, library, then everything the
// library tells about itself. The exceptions of steps 3 to 21 end in the one catch at the bottom.
// A failure before step 10 leaves the Batch menu hidden, and RunCommandLineBatch does nothing
// without identificatie_.
void TFrmMarbomain::FormCreate() {
  // 1. Hints reach the status panel through event().
  // 2.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size = screen->size();
    // The size the window returns to when it is no longer maximized: 800 by 600, or less on a
    // smaller screen. A screen of 1024 by 600 gives 800 by 600, one of 640 by 480 its full size.
    resize(IntMin(size.width(), 800), IntMin(size.height(), 600));
  }
  // Set to fixed characters, so that numbers formatted with these settings do not follow the
  // user's locale.
  rtl::FormatSettings().DecimalSeparator = '.';
  rtl::FormatSettings().ThousandSeparator = ',';
  FHostVersie = "MARBO 5.17 - 26 augustus 2009";
  FUitvoerSets = std::make_unique<rtl::TStringList>();
  setWindowState(windowState() | Qt::WindowMaximized);

  try {
    // 3. Without its settings the program cannot work: it ends after start-up, which goes on
    // with the defaults.
    settingsFile_ = SettingsFileOf(options_.ProgramName);
    if (!rtl::FileExists(settingsFile_)) {
      rtl::Messages().MessageDlg("Het INI-bestand " + rtl::casefold::LowerCase(settingsFile_) +
                                     " bestaat niet.\nNeem contact op met uw leverancier.",
                                 rtl::mtError, rtl::mbOK);
      // Only noted here. RunCommandLineBatch tests it and returns kExitNothing before it reads the
      // parameters.
      terminateRequested_ = true;
    }

    // 4. Not in a batch: it never prints, and asking the print system could hold it (see main).
    // The windowed program says a print service that is down or does not answer as such, not
    // as a machine without printers.
    if (!options_.Batch()) {
      std::string printer;
      // The starting value also serves when the query below throws: the warning then says that no
      // printer is installed.
      forms::TAfdrukDienst dienst = forms::TAfdrukDienst::Antwoordt;
      try {
        // The application's printer asked the print service when it was made.
        forms::Printer();
        // Has to follow the call of Printer(), which is what asks the print service.
        dienst = forms::LaatsteAfdrukDienst();
        printer = FromQString(QPrinterInfo::defaultPrinterName());
        // Any printer is enough to leave out the warning, so without a default one the first
        // available counts. The name itself is not used further.
        if (printer.empty()) {
          const QStringList printers = QPrinterInfo::availablePrinterNames();
          if (!printers.isEmpty()) printer = FromQString(printers.first());
        }
      } catch (...) {
      }
      if (printer.empty()) {
        // The byte EF is the i with diaeresis in Windows-1252, the encoding these texts are kept
        // in.
        const char* waarom = dienst == forms::TAfdrukDienst::NietBereikbaar
                                 ? "Het afdruksysteem is niet bereikbaar."
                             : dienst == forms::TAfdrukDienst::AntwoordtNiet
                                 ? "Het afdruksysteem antwoordt niet."
                                 : "Er is geen printer ge\xEFnstalleerd.";
        rtl::Messages().MessageDlg(
            std::string(waarom) + "\r\nDit kan problemen geven bij het rekenen of rapporten maken.",
            rtl::mtWarning, rtl::mbOK);
      }
    }

    // 5.
    const rtl::TIniFile ini(settingsFile_);
    FVersieControle = ini.ReadBool("Gebruik", "VersieControle", false);
    FOpslaanRekenset = ini.ReadBool("Gebruik", "OpslaanRekenset", false);

    // 6. Settings that name no library would make the folder the library's path. Without
    // settings the one message above has said it all.
    FModelPad = ModelPathOf(ini);
    // A missing file has been reported in step 3, so start-up stops quietly here. A file that
    // exists without the key goes on to the exception below, which this method's own catch shows.
    if (FModelPad.empty() && !rtl::FileExists(settingsFile_)) return;
    if (FModelPad.empty())
      throw rtl::Exception("Het INI-bestand " + settingsFile_ +
                           " noemt geen modelbibliotheek: de sleutel DLL in sectie "
                           "[ProgGegevens] ontbreekt of is leeg");
    // 7.
    MitControleUitvoeren->setChecked(FVersieControle);
    // 8.
    LoadModelDll();
    // 9. A library without it is some other library in the model's place.
    identificatie_ = reinterpret_cast<dzm_Identificatie_fn>(model_.FindExport("Identificatie"));
    // Must come before the first call of Identificatie(), which uses the pointer without testing
    // it.
    if (identificatie_ == nullptr)
      throw rtl::Exception(FModelPad + " is geen modelbibliotheek: Identificatie ontbreekt");
    // 10.
    FGrafisch = true;
    Vimano_->SetAlternatieven(true);
    MitBatch->setVisible(true);
    // 11.
    LblProggegs->setText(ToQString(Identificatie(1) + ", versie " + Identificatie(12)));
    // 12. The logo is a plain file name in the program folder.
    const std::string logoName = Identificatie(14);
    std::string logo;
    if (!logoName.empty() && logoName.find('/') == std::string::npos) {
      logo = rtl::FindProgramFile(logoName);
      if (rtl::FileExists(logo)) {
        const QPixmap picture = forms::PixmapFromFile(logo);
        if (!picture.isNull()) ImgLogo->setPixmap(picture);
      } else {
        // From here an empty path means that there is no logo file, and step 14 then leaves the
        // info box's own logo in place.
        logo.clear();
      }
    }
    // 13.
    MitOpslaanrekenset->setVisible(true);
    // Setting the mark from code sends no triggered signal, so MitOpslaanrekensetClick does not
    // run and the settings are not written back.
    MitOpslaanrekenset->setChecked(FOpslaanRekenset);
    // 14.
    TLxInfoBox& info = *infoBox_;
    info.ProgAfkorting = Identificatie(1);
    info.ProgNaam = Identificatie(2);
    info.Versie = Identificatie(12);
    info.Datum = Identificatie(4);
    info.Programmeur = Identificatie(5);
    if (!logo.empty()) info.Logo = logo;
    // An empty answer for the help desk or the web address keeps the value the info box already
    // has. The three fields for the version check are taken over even when empty, because step 15
    // judges by them.
    if (std::string s = Identificatie(19); !s.empty()) info.Helpdesk = s;
    if (std::string s = Identificatie(15); !s.empty()) info.WebAdres = s;
    info.VersieAdres = Identificatie(16);
    info.VersieFile = Identificatie(17);
    info.DownloadAdres = Identificatie(18);
    // 15.
    FVersieControleMogelijk =
        !info.VersieAdres.empty() && !info.VersieFile.empty() && !info.DownloadAdres.empty();
    // The check needs both addresses and the file name. If one is empty, both menu items
    // disappear, and Init and MitVersiecontroleClick do nothing.
    MitVersiecontrole->setVisible(FVersieControleMogelijk);
    MitControleUitvoeren->setVisible(FVersieControleMogelijk);
    // 16.
    Ravlonport1_->SetDataDef(Identificatie(6));
    Ravlonport1_->SetOpenDialogDefaultExt(Identificatie(7));
    Ravlonport1_->SetOpenDialogFilter(Identificatie(8));
    // 17.
    Vimano_->SetNetwerk(Identificatie(9));
    Vimano_->SetVragen(Identificatie(10));
    Vimano_->SetTabellen(Identificatie(11));
    // 18.
    info.AddDll("Reken",
                ModuleName(FModelPad) + " build " + Identificatie(13) + " - " + info.Datum);
    info.AddDll("Marbo", FHostVersie);
    info.AddDll("Invoer", Vimano_->Versie());
    info.AddDll("Uitvoer", Ravlonport1_->Versie());
    // 19. Optional.
    if (auto dllVersies = reinterpret_cast<dzm_DllVersies_fn>(model_.FindExport("DllVersies"))) {
      rtl::TStringList lijst;
      CallDllVersies(dllVersies, lijst);
      for (int i = 0; i < lijst.Count(); ++i) info.AddDll("Reken", ModuleLine(lijst[i]));
    }
    // 20. The lookup database is an SQLite file in the table folder: there are no session
    // folders to set.
    // 21.
    setWindowTitle(ToQString(info.ProgNaam));
    forms::ZetProgrammaTitel(info.ProgNaam);
  } catch (const std::exception& e) {
    // As the class library's default handler: the message, then the window opens as far as it
    // came.
    rtl::Messages().ShowException(e);
  }
}

// Needs FModelPad, which FormCreate has filled and found not empty. The library stays loaded until
// the destructor, since function pointers into it are kept.
void TFrmMarbomain::LoadModelDll() { model_.Load(FModelPad); }

// Asks the model library for one of its texts by number. May be called only once FormCreate has
// bound identificatie_.
std::string TFrmMarbomain::Identificatie(unsigned char index) const {
  return CallIdentificatie(identificatie_, index);
}

// The check at start-up, done only when the user switched it on and the library gave the data for
// it. A failing check shows its message and does not stop the start.
void TFrmMarbomain::Init() {
  if (FVersieControle && FVersieControleMogelijk) {
    Guarded([this] { infoBox_->CheckVersion(false); });
  }
}

// The base class comes first, so that its own handling of the new size is done before the start
// screen is arranged.
void TFrmMarbomain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// Places the labels and buttons of the start screen, which are in no layout, from the size of the
// window. The steps depend on each other: the second label is fitted to the final width of the
// first and placed below its final position.
void TFrmMarbomain::FormResize() {
  const int w = width();
  const int h = height();
  const int clientWidth = width();

  // 1.
  LblPrognaam->setText(ToQString(infoBox_->ProgNaam));
  // Back to the left margin before measuring. The fit test of step 2 adds the label's x, and after
  // an earlier resize that would still be the centred position.
  LblPrognaam->move(16, LblPrognaam->y());
  LblProggegs->move(16, LblProggegs->y());

  // 2. As large as fits, at most 72 points; never below 1.
  int size = 72;
  while (size > 1 && LblPrognaam->x() + WidthAt(LblPrognaam, size) > w - 50) --size;
  // The text that fits is also capped by the window's width. At 800 pixels the label may take 734
  // (800 - 50 - 16) and at most 32 points; at 1920 the cap would be 77, so the limit of 72 holds.
  size = std::max(1, std::min<int>(size, static_cast<int>(rtl::Round(clientWidth / 25.0))));
  // The loop may have left the label larger than the capped size. It is set again here, because
  // step 3 compares with its width.
  WidthAt(LblPrognaam, size);

  // 3.
  size = 72;
  while (size > 1 && WidthAt(LblProggegs, size) > LblPrognaam->width()) --size;
  // Smaller than the name by design of the formula: 800 pixels give 23 - 6 = 17 points, 1920 give
  // 55 - 6 = 49. A width of 200 would give 0, which the outer max raises to 1.
  size = std::max(1, std::min<int>(size, static_cast<int>(rtl::Round(clientWidth / 35.0)) - 6));
  WidthAt(LblProggegs, size);

  // 4.
  LblPrognaam->move((w - LblPrognaam->width()) / 2, (h / 7) * 2);
  LblProggegs->move((w - LblProggegs->width()) / 2, LblPrognaam->y() + LblPrognaam->height() + 4);

  // 5.
  // With 29 pixels between them (143 - 114): wider buttons keep the gaps and the group centred.
  const int top = ((h - kButtonHeight) / 10) * 8;
  // With buttons of 114 in a window of 800: step is 143 and left is (800 - 402) / 2 = 199, so the
  // buttons start at 199, 342 and 485.
  const int buttonWidth = BtnInvoer->width();
  const int step = buttonWidth + 29;
  const int left = (w - (3 * buttonWidth + 60)) / 2;
  BtnInvoer->move(left, top);
  BtnUitvoer->move(left + step, top);
  BtnAfsluiten->move(left + 2 * step, top);
}

bool TFrmMarbomain::event(QEvent* event) {
  // Handled here and not passed on, because the hints belong in the window's own panel, not in a
  // QStatusBar. Qt sends an empty tip when the mouse leaves an item, and that clears the panel.
  if (event->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

bool TFrmMarbomain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImgLogo && event->type() == QEvent::MouseButtonPress) {
    MitWebsiteClick();  // ImgLogoMouseDown
    return true;
  }
  // AddLine adds a row only while the list box is visible, so lines added before that exist only
  // in lines_. After 40 such lines the count is 0 against 40 and the rows are made again; with
  // equal counts a repeated Show changes nothing. The event itself still goes on to the base
  // class.
  if (watched == ListBox1 && event->type() == QEvent::Show &&
      ListBox1->count() != static_cast<int>(lines_.size())) {
    // Rows that were already there are among lines_ too; without clearing they would appear twice.
    ListBox1->clear();
    for (const std::string& line : lines_) ListBox1->addItem(ToQString(line));
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFrmMarbomain::ShowHint(const QString& hint) { PnlStatusBar->setText(hint); }

void TFrmMarbomain::MitOpslaanrekensetClick() {
  Guarded([this] {
    const bool check = MitOpslaanrekenset->isChecked();
    rtl::TIniFile(settingsFile_).WriteBool("Gebruik", "OpslaanRekenset", check);
    // Changed only after the write succeeded, so a failed write leaves the running program as it
    // was. TRunGuard reads the flag at the end of a run, so the choice counts for the next run
    // without a restart.
    FOpslaanRekenset = check;
  });
}

void TFrmMarbomain::MitControleUitvoerenClick() {
  // Takes effect at the next start.
  Guarded([this] {
    rtl::TIniFile(settingsFile_)
        .WriteBool("Gebruik", "VersieControle", MitControleUitvoeren->isChecked());
  });
}

void TFrmMarbomain::MitVersiecontroleClick() {
  if (FVersieControleMogelijk) Guarded([this] { infoBox_->CheckVersion(true); });
}

void TFrmMarbomain::MitWebsiteClick() {
  // Reached from the Help menu and from a press on the logo alike.
  Guarded([this] { GotoWebsite(*infoBox_); });
}

void TFrmMarbomain::MitInfoClick() {
  Guarded([this] { infoBox_->ShowInfo(this); });
}

void TFrmMarbomain::MitAfsluitenClick() { close(); }

}  // namespace host
