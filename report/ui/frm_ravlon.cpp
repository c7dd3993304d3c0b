/*
 * Runs the report window in two modes over one TRapport: mode 0 shows a preview of the pages, mode
 * 1 edits their layout. Layout sets are read into the report, VernieuwVoorbeeld draws them into
 * the page store, and SbxPreview shows that store; printing and exporting go from the report
 * itself. The surface, dialogs, palette and name list of the editor work on the same report, so
 * they are made after it and removed before it. Many commands run inside Guarded, which turns an
 * exception into a message, and leaving the editor first passes VraagOpslaan.
 */
#include "report/ui/frm_ravlon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/print/printer.h"
#include "base/rtl/encoding.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "report/engine/graphic.h"
#include "report/engine/layoutset.h"
#include "report/engine/variabelen.h"
#include "report/render/afdruk.h"
#include "report/render/pagina_opslag.h"
#include "report/render/qt_canvas.h"
#include "report/render/qt_graphic.h"
#include "report/render/voorbeeld.h"
#include "report/ui/design_surface.h"
#include "report/ui/frm_loading.h"
#include "report/ui/frm_ovz_varen_tab.h"
#include "report/ui/frm_variabele.h"
#include "report/ui/frm_zoek_varen_tab.h"
#include "report/ui/object_dialogen.h"
#include "report/ui/ravlonport.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace report {

namespace {

// The window made last: the constructor sets it, and the destructor clears it only if no newer
// window has taken its place.
TFrmRavlon* huidig = nullptr;

const char* const kZoomKeuzes[] = {
    "50%", "75%", "100%", "150%", "200%", "Pagina breedte", "Volledige pagina"};
// Runs parallel to the first five entries of kZoomKeuzes. The two fitted zooms, at index 5 and 6,
// have no percentage and are handled apart in ZetZoom.
constexpr int kZoomProcent[] = {50, 75, 100, 150, 200};
// The index of "100%" in both tables, not a percentage.
constexpr int kZoom100 = 2;

const char* const kLysFilter = "LayoutSet bestanden (*.lys)|*.LYS|Alle bestanden (*.*)|*.*";

// Printing pages shows their objects on the surface, which counts as a change; what only prints
// a set leaves its saved flag as it was.
class TBehoudOpgeslagen {
 public:
  // Takes the flag at construction and puts it back on each way out of the scope, an exception
  // included. It therefore has to be declared before the work that may change the flag.
  explicit TBehoudOpgeslagen(TRapport& r) : r_(r), opgeslagen_(r.Opgeslagen()) {}
  ~TBehoudOpgeslagen() { r_.SetOpgeslagen(opgeslagen_); }

 private:
  TRapport& r_;
  bool opgeslagen_;
};

// Window updates locked for a scope.
class TUpdatesUit {
 public:
  // The earlier state is kept rather than assumed, so that locks can be nested: an inner one finds
  // updates off, leaves them off, and the outer one restores them.
  explicit TUpdatesUit(QWidget* w) : w_(w), aan_(w->updatesEnabled()) {
    w_->setUpdatesEnabled(false);
  }
  ~TUpdatesUit() { w_->setUpdatesEnabled(aan_); }

 private:
  QWidget* w_;
  bool aan_;
};

// Compares the files themselves, so that two spellings of one path or a link to it count as the
// same. The form with an error code does not throw on a failed lookup: a file that cannot be found
// gives false.
bool ZelfdeBestand(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(rtl::ToPath(a), rtl::ToPath(b), ec);
}

// A path without a folder part gives an empty text here, which stands for the current folder.
bool ZelfdeMap(const std::string& a, const std::string& b) {
  return ZelfdeBestand(a.empty() ? "." : a, b.empty() ? "." : b);
}

}  // namespace

TFrmRavlon* TFrmRavlon::Huidig() { return huidig; }

// At most 800 by 600, and smaller only where the screen is: 1920 x 1080 gives 800 x 600, while 640
// x 480 stays as it is.
QSize TFrmRavlon::FormMaat(QSize scherm) {
  return QSize(std::min(scherm.width(), 800), std::min(scherm.height(), 600));
}

// Runs the body of a command and shows a standard exception as a message, so that it does not
// travel on through Qt's event loop. What the body had changed before the throw stays changed; a
// caller that has to know the outcome needs a flag of its own, as BtnStandaardClick has.
template <class F>
void TFrmRavlon::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    rtl::Messages().ShowException(e);
  }
}

// The order of the steps matters. The buttons and menus come before VerbindEditor, which connects
// them; the measuring canvas and the page store come before the report that is given them; and the
// report comes before the editor parts that are built on it.
TFrmRavlon::TFrmRavlon(TLxRavlonport& component, QWidget* parent)
    : TLxForm<QMainWindow>(parent, Qt::Window),
      component_(component),
      pagina_opslag_(std::make_unique<TQtPaginaOpslag>()),
      pdf_(std::make_unique<TPdfSchrijver>(component.Versie())),
      meet_beeld_(std::make_unique<QImage>(8, 8, QImage::Format_ARGB32)) {
  setObjectName(QStringLiteral("FrmRavlon"));
  setWindowModality(Qt::ApplicationModal);
  huidig = this;

  // Texts are measured with the fonts they print in.
  meet_painter_ = std::make_unique<QPainter>(meet_beeld_.get());
  // The 8 by 8 image only gives the painter a device to measure on; nothing drawn there is shown.
  meet_canvas_ = std::make_unique<TQtCanvas>(*meet_painter_);
  // The loader is shared by the whole program, so the former one is kept and put back by the
  // destructor.
  vorige_loader_ = SetGraphicLoader(std::make_unique<TQtGraphicLoader>());

  loading_ = new TFrmLoading(this);

  MaakKnoppen();
  MaakMenus();

  auto* midden = new QWidget(this);
  auto* laag = new QVBoxLayout(midden);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->setSpacing(0);
  SbxPreview = new TVoorbeeldControl(midden);
  SbxPreview->setObjectName(QStringLiteral("SbxPreview"));
  PnlHoofd = new QWidget(midden);
  PnlHoofd->setObjectName(QStringLiteral("PnlHoofd"));
  PnlOnvolledig = new QLabel(midden);
  PnlOnvolledig->setObjectName(QStringLiteral("PnlOnvolledig"));
  PnlOnvolledig->setWordWrap(true);
  // As plain text a "<" in a message is shown as it is and not read as markup.
  PnlOnvolledig->setTextFormat(Qt::PlainText);
  PnlOnvolledig->setMargin(4);
  PnlOnvolledig->setStyleSheet(
      QStringLiteral("QLabel { background: #fff3b0; color: #000000; border-bottom: 1px solid "
                     "#c8a000; }"));
  PnlOnvolledig->hide();
  // Bar, preview and editor share one column. ZetModus shows either SbxPreview or PnlHoofd, and
  // the yellow bar takes room only while ToonOnvolledig has something to say.
  laag->addWidget(PnlOnvolledig);
  laag->addWidget(SbxPreview);
  laag->addWidget(PnlHoofd);
  setCentralWidget(midden);

  PnlStatusBar = new QLabel(this);
  PnlStatusBar->setObjectName(QStringLiteral("PnlStatusBar"));
  PnlGewijzigd = new QLabel(this);
  PnlGewijzigd->setObjectName(QStringLiteral("PnlGewijzigd"));
  PnlGewijzigd->setMinimumWidth(70);
  PnlPaginaInfo = new QLabel(this);
  PnlPaginaInfo->setObjectName(QStringLiteral("PnlPaginaInfo"));
  PnlPaginaInfo->setMinimumWidth(150);
  statusBar()->addWidget(PnlStatusBar, 1);
  statusBar()->addPermanentWidget(PnlGewijzigd);
  statusBar()->addPermanentWidget(PnlPaginaInfo);

  DlgOpenen.Title = "Openen";
  DlgOpenen.Filter = kLysFilter;
  DlgOpenen.DefaultExt = "erf";
  DlgOpslaan.Title = "Opslaan als";
  DlgOpslaan.Filter = kLysFilter;
  DlgOpslaan.DefaultExt = "lys";
  DlgExporteer.Title = "Opslaan als xls-bestand";
  DlgExporteer.Filter = "Tekst bestanden (*.xls)|*.xls|Alle bestanden (*.*)|*.*";
  DlgExporteer.DefaultExt = "xls";
  DlgPdfBestand.Title = "Opslaan als pdf-bestand";
  DlgPdfBestand.Filter = "Pdf-bestanden (*.pdf)|*.PDF|Alle bestanden (*.*)|*.*";
  DlgPdfBestand.DefaultExt = "pdf";

  // FormCreate.
  const QScreen* scherm = QGuiApplication::primaryScreen();
  resize(FormMaat(scherm ? scherm->size() : QSize(800, 600)));
  // The zoom handler listens to activated, which only a choice by the user sends, so this sets the
  // box without starting ZetZoom.
  CbxZoom->setCurrentIndex(kZoom100);
  rapport_ = std::make_unique<TRapport>();
  // Needs the report made just above, and the menus and buttons made earlier.
  VerbindEditor();
  rapport_->SetMeetCanvas(meet_canvas_.get());
  rapport_->SetPaginaOpslag(pagina_opslag_.get());
  // A printer set-up earlier in the run holds for this report too.
  if (forms::PrinterIngesteld()) pagina_opslag_->LeesPrinter(Printer());
  rapport_->SetVoortgang(loading_);
  SbxPreview->SetPaginas(pagina_opslag_.get());
  ZetEditorCommandos();
  ToonPaginaInfo();
  // Comes last of the set-up, because it shows and hides the bars, the surface and the preview and
  // already reads from the report.
  ZetModus(0);
  // The paging keys work from the start.
  EdtSmerig->setFocus();
}

TFrmRavlon::~TFrmRavlon() {
  // The editor's windows reach the surface and the page: they go first.
  for (TFrmZoekVarenTab* zoek : findChildren<TFrmZoekVarenTab*>(Qt::FindDirectChildrenOnly))
    delete zoek;
  delete overzicht_;
  overzicht_ = nullptr;
  delete palet_;
  palet_ = nullptr;
  delete oppervlak_;
  oppervlak_ = nullptr;
  dialogen_.reset();
  // The report goes while the canvas, the loading bar and the page store it was given still exist.
  rapport_.reset();
  SetGraphicLoader(std::move(vorige_loader_));
  meet_canvas_.reset();
  // A painter has to be ended while the image it paints on still lives; the canvas on top of it
  // has gone just before.
  if (meet_painter_) meet_painter_->end();
  if (huidig == this) huidig = nullptr;
}

// Builds both tool bars, of which ZetModus shows one at a time. Several editing buttons, such as
// BtnPaginas and BtnStandaard, get their connections only in VerbindEditor, where the surface and
// the dialogs are made.
void TFrmRavlon::MaakKnoppen() {
  // SP_CustomBase stands for "no icon": the button then shows its text. The hint is set twice, as
  // the tip at the mouse and as the status tip that event() puts in the status panel.
  auto knop = [this](QToolBar* balk, const char* naam, const QString& hint, const QString& tekst,
                     QStyle::StandardPixmap icoon = QStyle::SP_CustomBase) {
    auto* b = new QToolButton(balk);
    b->setObjectName(QString::fromLatin1(naam));
    b->setToolTip(hint);
    b->setStatusTip(hint);
    if (icoon != QStyle::SP_CustomBase) {
      b->setIcon(style()->standardIcon(icoon));
    } else {
      b->setText(tekst);
    }
    balk->addWidget(b);
    return b;
  };
  PnlSpeedbarRapport = new QToolBar(this);
  PnlSpeedbarRapport->setObjectName(QStringLiteral("PnlSpeedbarRapport"));
  PnlSpeedbarRapport->setMovable(false);
  addToolBar(PnlSpeedbarRapport);
  QToolBar* r = PnlSpeedbarRapport;
  BtnOpen = knop(r, "BtnOpen", "Openen", {}, QStyle::SP_DialogOpenButton);
  BtnPdfOpslaan = knop(r, "BtnPdfOpslaan", "Opslaan als pdf-bestand voor Acrobat Reader", "PDF");
  BtnExporteren = knop(r, "BtnExporteren", "Opslaan als xls-bestand voor Excel", "XLS");
  BtnAfdrukken = knop(r, "BtnAfdrukken", "Afdrukken", "Afdrukken");
  r->addSeparator();
  BtnEerstePagina = knop(r, "BtnEerstePagina", "Eerste pagina", {}, QStyle::SP_MediaSkipBackward);
  BtnVorigePagina = knop(r, "BtnVorigePagina", "Vorige pagina", {}, QStyle::SP_MediaSeekBackward);
  BtnVolgendePagina =
      knop(r, "BtnVolgendePagina", "Volgende pagina", {}, QStyle::SP_MediaSeekForward);
  BtnLaatstePagina = knop(r, "BtnLaatstePagina", "Laatste pagina", {}, QStyle::SP_MediaSkipForward);
  // Takes the paging keys; it keeps the focus after a zoom choice.
  EdtSmerig = new QLineEdit(r);
  EdtSmerig->setObjectName(QStringLiteral("EdtSmerig"));
  EdtSmerig->setFixedWidth(12);
  // The filter sees the keys before the line edit does, which would otherwise use the arrows, Home
  // and End for its own cursor.
  EdtSmerig->installEventFilter(this);
  r->addWidget(EdtSmerig);
  CbxZoom = new QComboBox(r);
  CbxZoom->setObjectName(QStringLiteral("CbxZoom"));
  CbxZoom->setToolTip(QStringLiteral("Zoom"));
  CbxZoom->setStatusTip(QStringLiteral("Zoom"));
  for (const char* k : kZoomKeuzes) CbxZoom->addItem(QString::fromLatin1(k));
  r->addWidget(CbxZoom);
  r->addSeparator();
  btnEditer = knop(r, "btnEditer", "Editor", "Editor");
  BtnWijzigLijnen = knop(r, "BtnWijzigLijnen", "Omkadering ", "Omkadering");
  BtnGrafisch = knop(r, "BtnGrafisch", "Grafische weergave", "Grafiek");

  connect(BtnOpen, &QToolButton::clicked, this, [this] { MitOpenenClick(); });
  connect(BtnPdfOpslaan, &QToolButton::clicked, this, [this] { MitOpslaanPdfClick(); });
  connect(BtnExporteren, &QToolButton::clicked, this, [this] { MitExporteerClick(); });
  connect(BtnAfdrukken, &QToolButton::clicked, this, [this] { AfdrukkenMetDialoog(); });
  connect(BtnEerstePagina, &QToolButton::clicked, this, [this] { NaarVoorbeeldPagina(1); });
  connect(BtnVorigePagina, &QToolButton::clicked, this,
          [this] { NaarVoorbeeldPagina(HuidigeVoorbeeldPagina() - 1); });
  connect(BtnVolgendePagina, &QToolButton::clicked, this,
          [this] { NaarVoorbeeldPagina(HuidigeVoorbeeldPagina() + 1); });
  connect(BtnLaatstePagina, &QToolButton::clicked, this,
          [this] { NaarVoorbeeldPagina(pagina_opslag_->AantalPaginas()); });
  // Listens to activated and not to a change of index, so that setting the box from code starts
  // nothing.
  connect(CbxZoom, &QComboBox::activated, this, [this] {
    ZetZoom();
    EdtSmerig->setFocus();
  });
  connect(btnEditer, &QToolButton::clicked, this, [this] { MitLayouteditorClick(); });
  connect(BtnGrafisch, &QToolButton::clicked, this, [this] { BtnGrafischClick(); });

  PnlSpeedbarLayout = new QToolBar(this);
  PnlSpeedbarLayout->setObjectName(QStringLiteral("PnlSpeedbarLayout"));
  PnlSpeedbarLayout->setMovable(false);
  addToolBar(PnlSpeedbarLayout);
  QToolBar* l = PnlSpeedbarLayout;
  BtnNieuw = knop(l, "BtnNieuw", "Nieuw", {}, QStyle::SP_FileIcon);
  BtnOpenen = knop(l, "BtnOpenen", "Openen", {}, QStyle::SP_DialogOpenButton);
  BtnBewaren = knop(l, "BtnBewaren", "Opslaan", {}, QStyle::SP_DialogSaveButton);
  l->addSeparator();
  BtnEersteLayout =
      knop(l, "BtnEersteLayout", "Achtergrond layoutpagina", {}, QStyle::SP_MediaSkipBackward);
  BtnVorigeLayout =
      knop(l, "BtnVorigeLayout", "Vorige layoutpagina", {}, QStyle::SP_MediaSeekBackward);
  BtnPaginas = knop(l, "BtnPaginas", "Andere layout pagina kiezen", "Pagina's");
  BtnVolgendeLayout =
      knop(l, "BtnVolgendeLayout", "Volgende layoutpagina", {}, QStyle::SP_MediaSeekForward);
  BtnLaatsteLayout =
      knop(l, "BtnLaatsteLayout", "Laatste layoutpagina", {}, QStyle::SP_MediaSkipForward);
  l->addSeparator();
  BtnLayoutSetProperties =
      knop(l, "BtnLayoutSetProperties", "Layoutset eigenschappen", "Eigenschappen");
  SpeedButton1 = knop(l, "SpeedButton1", "Layoutobjecten toevoegen", "Objecten");
  SpeedButton2 = knop(l, "SpeedButton2", "Preview", "Preview");
  BtnStandaard = knop(l, "BtnStandaard", "Standaard layout", "Standaard");
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { MitRapportageClick(); });
  // The numbers are codes for NaarPagina and not page numbers: 1 to 4 stand for first, previous,
  // next and last, and BtnPaginas sends 0 to choose a page.
  connect(BtnEersteLayout, &QToolButton::clicked, this, [this] { NaarLayoutPagina(1); });
  connect(BtnVorigeLayout, &QToolButton::clicked, this, [this] { NaarLayoutPagina(2); });
  connect(BtnVolgendeLayout, &QToolButton::clicked, this, [this] { NaarLayoutPagina(3); });
  connect(BtnLaatsteLayout, &QToolButton::clicked, this, [this] { NaarLayoutPagina(4); });
  connect(BtnBewaren, &QToolButton::clicked, this, [this] { MitOpslaanClick(); });
}

// Makes the menus of both modes. Two of them are called "&Bestand" and both use Ctrl+O; ZetModus
// keeps only one of the two visible. As with the tool bars, the actions that need the surface or
// the dialogs are connected in VerbindEditor.
void TFrmRavlon::MaakMenus() {
  auto actie = [this](QMenu* menu, const char* naam, const char* tekst,
                      const QKeySequence& sneltoets = {}) {
    QAction* a = menu->addAction(QString::fromLatin1(tekst));
    a->setObjectName(QString::fromLatin1(naam));
    if (!sneltoets.isEmpty()) a->setShortcut(sneltoets);
    return a;
  };
  QMenuBar* balk = menuBar();
  balk->setObjectName(QStringLiteral("MnuRapport"));
  MitBestand = balk->addMenu(QStringLiteral("&Bestand"));
  MitBestand->setObjectName(QStringLiteral("MitBestand"));
  MitLayouteditor = actie(MitBestand, "MitLayouteditor", "&Layout editor");
  MitStreepje = MitBestand->addSeparator();
  MitStreepje->setObjectName(QStringLiteral("MitStreepje"));
  MitZoekVarenTab =
      actie(MitBestand, "MitZoekVarenTab", "&Zoek variabele of tabel in lys-bestanden");
  MitOvzVarenTab = actie(MitBestand, "MitOvzVarenTab", "Overzicht variabelen en tabellen");
  MitBestand->addSeparator();
  MitOpenen = actie(MitBestand, "MitOpenen", "&Openen...", QKeySequence(Qt::CTRL | Qt::Key_O));
  MitOpslaanPdf = actie(MitBestand, "MitOpslaanPdf", "Op&slaan als pdf-bestand...");
  MitExporteer = actie(MitBestand, "MitExporteer", "Opslaan als &xls-bestand...");
  MitBestand->addSeparator();
  MitPaginainstelling = actie(MitBestand, "MitPaginainstelling", "&Printer-Instelling...");
  MitAfdrukken =
      actie(MitBestand, "MitAfdrukken", "Af&drukken...", QKeySequence(Qt::CTRL | Qt::Key_P));
  MitBestand->addSeparator();
  MitAfsluiten = actie(MitBestand, "MitAfsluiten", "&Afsluiten");

  // MnuLayout's "&Bestand" stands in the bar before Help, hidden until editor mode.
  MnuLayout = new QMenu(QStringLiteral("&Bestand"), this);
  MnuLayout->setObjectName(QStringLiteral("MnuLayout"));
  balk->addMenu(MnuLayout);
  MitRapportage = actie(MnuLayout, "MitRapportage", "&Rapportage");
  MnuLayout->addSeparator();
  MitLayoutOvzVarenTab =
      actie(MnuLayout, "MitLayoutOvzVarenTab", "Overzicht variabelen en tabellen");
  MnuLayout->addSeparator();
  MitNieuw = actie(MnuLayout, "MitNieuw", "&Nieuw...", QKeySequence(Qt::CTRL | Qt::Key_N));
  MitLayoutOpenen =
      actie(MnuLayout, "MitLayoutOpenen", "&Openen...", QKeySequence(Qt::CTRL | Qt::Key_O));
  MitOpslaan = actie(MnuLayout, "MitOpslaan", "Op&slaan", QKeySequence(Qt::CTRL | Qt::Key_S));
  MitOpslaanals = actie(MnuLayout, "MitOpslaanals", "Ops&laan als...");
  MnuLayout->addSeparator();
  MitEigenschappen = actie(MnuLayout, "MitEigenschappen", "&Marges");
  MnuLayout->addSeparator();
  MitLayoutAfsluiten = actie(MnuLayout, "MitLayoutAfsluiten", "&Afsluiten");

  MitHelp = balk->addMenu(QStringLiteral("&Help"));
  MitHelp->setObjectName(QStringLiteral("MitHelp"));
  actie(MitHelp, "MitInhoudsopgave", "In&houdsopgave");
  actie(MitHelp, "MitZoeken", "&Zoeken...");
  actie(MitHelp, "MitProduktondersteuning", "&Produktondersteuning");
  MitInfo = actie(MitHelp, "MitInfo", "&Info...");

  // This menu is not in the bar: VerbindEditor gives it to the surface as its popup menu.
  MnuRapportObjecten = new QMenu(this);
  MnuRapportObjecten->setObjectName(QStringLiteral("MnuRapportObjecten"));
  MitWijzig = actie(MnuRapportObjecten, "MitWijzig", "&Wijzig");
  MitVerwijder = actie(MnuRapportObjecten, "MitVerwijder", "&Verwijder");
  MitUitlijnen = actie(MnuRapportObjecten, "MitUitlijnen", "&Uitlijnen");
  MitInfo1 = actie(MnuRapportObjecten, "MitInfo1", "&Info");

  connect(MitLayouteditor, &QAction::triggered, this, [this] { MitLayouteditorClick(); });
  connect(MitOpenen, &QAction::triggered, this, [this] { MitOpenenClick(); });
  connect(MitOpslaanPdf, &QAction::triggered, this, [this] { MitOpslaanPdfClick(); });
  connect(MitExporteer, &QAction::triggered, this, [this] { MitExporteerClick(); });
  connect(MitPaginainstelling, &QAction::triggered, this, [this] { MitPaginainstellingClick(); });
  connect(MitAfdrukken, &QAction::triggered, this, [this] { AfdrukkenMetDialoog(); });
  connect(MitAfsluiten, &QAction::triggered, this, [this] { MitAfsluitenClick(); });
  connect(MitRapportage, &QAction::triggered, this, [this] { MitRapportageClick(); });
  connect(MitOpslaan, &QAction::triggered, this, [this] { MitOpslaanClick(); });
  connect(MitOpslaanals, &QAction::triggered, this, [this] { MitOpslaanalsClick(); });
  connect(MitLayoutAfsluiten, &QAction::triggered, this, [this] { MitAfsluitenClick(); });
  connect(MitInfo, &QAction::triggered, this, [this] { MitInfoClick(); });
}

// Lets the one switch editor_ decide over the editing commands of both modes; it has to run again
// after the switch changes. The arrows for the layout pages depend on the current page as well, so
// their state is left to ToonLayoutPaginaInfo at the end.
void TFrmRavlon::ZetEditorCommandos() {
  for (QAction* a : {MitLayouteditor, MitNieuw, MitLayoutOpenen, MitOpslaan, MitOpslaanals,
                     MitEigenschappen, MitVerwijder, MitUitlijnen, MitInfo1})
    a->setEnabled(editor_);
  for (QToolButton* b : {btnEditer, BtnNieuw, BtnOpenen, BtnBewaren, BtnPaginas,
                         BtnLayoutSetProperties, BtnStandaard})
    b->setEnabled(editor_);
  for (QAction* a : {MitZoekVarenTab, MitOvzVarenTab, MitLayoutOvzVarenTab}) a->setEnabled(editor_);
  SpeedButton1->setEnabled(editor_);
  MitWijzig->setEnabled(editor_);
  BtnWijzigLijnen->setEnabled(editor_);
  ToonLayoutPaginaInfo();
}

// Puts the design surface in PnlHoofd and connects it both ways: commands of the window go to the
// surface and the dialogs, while the surface reaches the window through the function members set
// here. It is meant to run once, from the constructor; a second run would connect each command
// twice.
void TFrmRavlon::VerbindEditor() {
  oppervlak_ = new DesignSurface(*rapport_, PnlHoofd);
  oppervlak_->setObjectName(QStringLiteral("Oppervlak"));
  auto* laag = new QVBoxLayout(PnlHoofd);
  laag->setContentsMargins(0, 0, 0, 0);
  laag->addWidget(oppervlak_);
  oppervlak_->SetPopupMenu(MnuRapportObjecten);
  dialogen_ = std::make_unique<TObjectDialogen>(*rapport_, this);
  oppervlak_->SetObjectDialogen(dialogen_.get());
  oppervlak_->wijzig = [this] { MitWijzigClick(); };
  oppervlak_->toon_gewijzigd = [this](const std::string& t) {
    PnlGewijzigd->setText(ToQString(t));
  };
  oppervlak_->marges_menu = [this](bool aan) { MitEigenschappen->setEnabled(aan); };
  // Asked at the moment of use, so the surface sees the name the set has then and not the one it
  // had at the start.
  oppervlak_->bestandsnaam = [this] { return DlgOpslaan.FileName; };
  oppervlak_->opslaan = [this] {
    MitOpslaanClick();
    // MitOpslaanClick returns nothing and shows its faults itself, so the saved flag has to tell
    // the surface whether the save went through. A file dialog that is cancelled leaves the flag
    // as it was.
    return rapport_->Opgeslagen();
  };
  connect(MnuRapportObjecten, &QMenu::aboutToShow, this, [this] { MnuRapportObjectenPopup(); });
  connect(MitVerwijder, &QAction::triggered, this, [this] { MitVerwijderClick(); });
  connect(MitUitlijnen, &QAction::triggered, this, [this] { MitUitlijnenClick(); });
  connect(MitWijzig, &QAction::triggered, this, [this] { MitWijzigClick(); });
  connect(BtnWijzigLijnen, &QToolButton::clicked, this, [this] { BtnWijzigLijnenClick(); });
  connect(MitInfo1, &QAction::triggered, this, [this] { MitInfo1Click(); });
  // NieuweLayoutSet has no guard of its own, because ZetModus calls it too and catches its faults
  // with another message.
  connect(MitNieuw, &QAction::triggered, this, [this] { Guarded([this] { NieuweLayoutSet(); }); });
  connect(BtnNieuw, &QToolButton::clicked, this,
          [this] { Guarded([this] { NieuweLayoutSet(); }); });
  connect(MitLayoutOpenen, &QAction::triggered, this, [this] { MitOpenenClick(); });
  connect(BtnOpenen, &QToolButton::clicked, this, [this] { MitOpenenClick(); });
  connect(BtnPaginas, &QToolButton::clicked, this, [this] { NaarLayoutPagina(0); });
  connect(BtnLayoutSetProperties, &QToolButton::clicked, this,
          [this] { BtnLayoutSetPropertiesClick(); });
  connect(MitEigenschappen, &QAction::triggered, this, [this] { MitEigenschappenClick(); });
  connect(BtnStandaard, &QToolButton::clicked, this, [this] { BtnStandaardClick(); });

  palet_ = new TFrmVariabele(*oppervlak_, palet_boom_, this);
  overzicht_ = new TFrmOvzVarenTab(*rapport_, this);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(MitOvzVarenTab, &QAction::triggered, this, [this] { MitOvzVarenTabClick(); });
  connect(MitLayoutOvzVarenTab, &QAction::triggered, this, [this] { MitOvzVarenTabClick(); });
  connect(MitZoekVarenTab, &QAction::triggered, this, [this] { MitZoekVarenTabClick(); });
}

void TFrmRavlon::SpeedButton1Click() {
  // The place is worked out only for a hidden palette, so one that the user moved stays where it
  // is while it is open.
  if (!palet_->isVisible()) PlaatsPalet();
  palet_->show();
  palet_->raise();
}

void TFrmRavlon::PlaatsPalet() {
  // Beside the window when the screen has room there, else over the right edge of the design
  // surface, level with its top: never over the menu bar or the tool bars.
  const QRect vlak(oppervlak_->mapToGlobal(QPoint(0, 0)), oppervlak_->size());
  const QRect raam = frameGeometry();
  const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect ruimte = scherm != nullptr ? scherm->availableGeometry() : raam;
  const QSize maat = palet_->size();
  int x = raam.right() + 1;
  // right() is the last pixel inside a rectangle, hence the + 1 and - 1. With the window ending at
  // x 999, a palette of 200 wide runs from 1000 to 1199 and fits when the screen reaches at least
  // 1199.
  if (x + maat.width() - 1 > ruimte.right()) {
    x = vlak.right() - maat.width() + 1;
    // A visible scroll bar of the surface stays reachable: the palette moves left by its width.
    if (QScrollBar* balk = oppervlak_->verticalScrollBar(); balk != nullptr && balk->isVisible())
      x -= balk->width();
  }
  // clamp requires that its upper bound is not below its lower one. For a palette wider than the
  // screen the plain difference would be, so max lifts it to the left edge, which then decides.
  // The height is treated the same way.
  x = std::clamp(x, ruimte.left(), std::max(ruimte.left(), ruimte.right() - maat.width() + 1));
  const int y = std::clamp(vlak.top(), ruimte.top(),
                           std::max(ruimte.top(), ruimte.bottom() - maat.height() + 1));
  palet_->move(x, y);
}

void TFrmRavlon::MitOvzVarenTabClick() {
  // Shown again, it lists the names of the set loaded now.
  overzicht_->hide();
  // Without the hide before it this would do nothing for an open window: the list is filled in
  // showEvent, and a window already visible gets no new one.
  overzicht_->show();
  overzicht_->raise();
}

void TFrmRavlon::MitZoekVarenTabClick() {
  // Each call opens another search window. They are children of this window, and those still there
  // at the end are deleted first in the destructor.
  auto* zoek = new TFrmZoekVarenTab(*this, this);
  zoek->show();
}

// Turns the window into one for viewing, printing and exporting: the commands to open and to edit
// are switched off and hidden as well, and this method has no way back. The state given to
// BtnGrafisch holds until ToonPaginaInfo works it out again for the page on view.
void TFrmRavlon::ZetBekijken(bool grafisch) {
  BtnOpen->setEnabled(false);
  for (QAction* a : {MitOpenen, MitLayouteditor, MitZoekVarenTab, MitOvzVarenTab}) {
    a->setEnabled(false);
    a->setVisible(false);
  }
  for (QToolButton* b : {btnEditer, BtnWijzigLijnen}) {
    b->setEnabled(false);
    // A widget on a toolbar is shown and hidden through its action.
    for (QAction* a : PnlSpeedbarRapport->actions())
      if (PnlSpeedbarRapport->widgetForAction(a) == b) a->setVisible(false);
  }
  MitStreepje->setVisible(false);
  MitHelp->menuAction()->setVisible(false);
  BtnGrafisch->setEnabled(grafisch);
}

// Shows the window and waits in a local event loop until closeEvent calls bij_sluiten_. Because
// the wait is handed to the message service as a function, the service decides whether and when it
// runs.
void TFrmRavlon::ToonModaal() {
  rtl::Messages().RunModal({FromQString(windowTitle()), "Rapport", rtl::mrOk, "", [this] {
                              QEventLoop lus;
                              bij_sluiten_ = [&lus] { lus.quit(); };
                              sluiten_ = false;
                              show();
                              // A close during show() comes before the loop runs, and quitting a
                              // loop that is not running has no effect. The flag sluiten_
                              // remembers such a close, so that exec is not entered and left
                              // waiting.
                              if (!sluiten_) lus.exec();
                              // The callback refers to the loop on this stack, so it has to be
                              // gone before the function returns.
                              bij_sluiten_ = nullptr;
                              return rtl::mrOk;
                            }});
}

// The question about unsaved changes is put only in mode 1; ZetModus puts the same question when
// that mode is left for the preview. After a refusal neither sluiten_ nor the callback is touched,
// so a modal run goes on.
void TFrmRavlon::closeEvent(QCloseEvent* event) {
  // FormCloseQuery: the editor may keep the window open for unsaved changes.
  if (modus_ == 1 && !VraagOpslaan()) {
    event->ignore();
    return;
  }
  event->accept();
  sluiten_ = true;
  loading_->close();
  if (bij_sluiten_) bij_sluiten_();
}

// The fitted zooms depend on the size of the view and have to be worked out again. With a fixed
// percentage the zoom stays the same, but ZetZoom does bring the view back to its beginning.
void TFrmRavlon::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ZetZoom();
}

bool TFrmRavlon::event(QEvent* event) {
  // ShowHint: the hint of the control under the mouse in the status panel.
  if (event->type() == QEvent::StatusTip) {
    // The event ends here on purpose: QMainWindow would show the tip as a temporary message that
    // covers the panels in the status bar.
    PnlStatusBar->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

bool TFrmRavlon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EdtSmerig && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    switch (key) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        EdtSmerigKeyDown(key);
        // True keeps the key from the line edit; other keys go on to it.
        return true;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// The paging keys turn to another page and start at its beginning, while the arrows scroll by one
// step within the page. The scroll steps need no test of their own, because a scroll bar keeps its
// value within its range.
void TFrmRavlon::EdtSmerigKeyDown(int key) {
  const int pagina = HuidigeVoorbeeldPagina();
  QScrollBar* h = SbxPreview->horizontalScrollBar();
  QScrollBar* v = SbxPreview->verticalScrollBar();
  switch (key) {
    case Qt::Key_PageUp:
      NaarVoorbeeldPagina(pagina - 1);
      SbxPreview->ScrollNaarBegin();
      break;
    case Qt::Key_PageDown:
      NaarVoorbeeldPagina(pagina + 1);
      SbxPreview->ScrollNaarBegin();
      break;
    case Qt::Key_End:
      NaarVoorbeeldPagina(pagina_opslag_->AantalPaginas());
      SbxPreview->ScrollNaarBegin();
      break;
    case Qt::Key_Home:
      NaarVoorbeeldPagina(1);
      SbxPreview->ScrollNaarBegin();
      break;
    case Qt::Key_Left:
      h->setValue(h->value() - h->singleStep());
      break;
    case Qt::Key_Right:
      h->setValue(h->value() + h->singleStep());
      break;
    case Qt::Key_Up:
      v->setValue(v->value() - v->singleStep());
      break;
    case Qt::Key_Down:
      v->setValue(v->value() + v->singleStep());
      break;
    default:
      break;
  }
}

int TFrmRavlon::HuidigeVoorbeeldPagina() const { return SbxPreview->PageNumber(); }

// ---------------------------------------------------------------------------------------------
// Preview

void TFrmRavlon::LaadLayoutSets(const rtl::TStringList& regels) {
  // LaadLayoutSet gets only an index, so the lines have to stand in the report before the loop
  // starts.
  std::vector<std::string>& entries = rapport_->LayoutEntries();
  entries.clear();
  for (int i = 0; i < regels.Count(); ++i) entries.push_back(regels[i]);
  samengevoegd_.clear();
  // A filled samengevoegd_ means that the pages of several sets stand together, and saving then
  // asks for a new file. For a single line it stays empty and the file name is taken from field 1,
  // the first field of the line, so the caller has to pass at least one line.
  if (regels.Count() > 1)
    for (int i = 0; i < regels.Count(); ++i) samengevoegd_.push_back(TabVeld(regels[i], 1));
  // The pages of one set are saved back into its file; those of several are one new set.
  const std::string bestand = samengevoegd_.empty() ? TabVeld(regels[0], 1) : std::string();
  int i = 0;
  try {
    for (; i < regels.Count(); ++i) {
      rapport_->LaadLayoutSet(i);
      // Set after a successful read only. For several sets the name is empty, which makes Opslaan
      // ask for one.
      DlgOpslaan.FileName = bestand;
    }
    ZetTitel({});
  } catch (const std::exception& e) {
    // The line says which set failed, the reader's fault why.
    rtl::Messages().MessageDlg("Fout bij inlezen LYS-bestand " + regels[i] + "\n" + e.what(),
                               rtl::mtError, rtl::mbOK);
    // What was read before the damaged line is shown all the same.
    if (i == 0) return;
  }
  if (modus_ == 1) {
    ToonLayoutPaginaInfo();
    PnlHoofd->update();
    ZetTitel(bestand);
  } else if (!component_.AutoRun) {
    // An automatic run prints its PDF straight from the layout pages and shows no preview.
    Guarded([this] { VernieuwVoorbeeld(); });
    SbxPreview->viewport()->update();
  }
}

// Draws the whole report into the page store again. The title and page sizes are set before the
// drawing starts, and EndDoc comes before ToonPaginas shows the result. The canvas belongs to the
// store, so the report has to let go of it on both ways out.
void TFrmRavlon::VernieuwVoorbeeld() {
  TBehoudOpgeslagen behoud(*rapport_);
  TQtPaginaOpslag& opslag = *pagina_opslag_;
  opslag.BeginDoc();
  if (const TLayoutSet* set = rapport_->LayoutSet()) opslag.ZetTitel(set->titel);
  rapport_->ZetPaginaMaten(opslag.Maten());
  try {
    rapport_->SetOutputCanvas(&opslag.PaginaCanvas());
    loading_->ToonVoortgang("Laden", {}, {}, 0);
    rapport_->MaakVoorbeeld();
  } catch (...) {
    // The same closing steps as after a good run, so that the pages drawn so far are shown and the
    // loading bar goes away; then the exception goes on to the caller, which shows the message.
    opslag.EndDoc();
    rapport_->SetOutputCanvas(nullptr);
    ToonPaginas();
    loading_->Sluit();
    throw;
  }
  opslag.EndDoc();
  rapport_->SetOutputCanvas(nullptr);
  ToonPaginas();
  loading_->Sluit();
  ZegKleinPapier();
}

// Has to run after each change of the store's content, so that the view, the page number and the
// bar with messages agree again.
void TFrmRavlon::ToonPaginas() {
  SbxPreview->SetPaginas(pagina_opslag_.get());
  ToonPaginaInfo();
  ToonOnvolledig();
}

void TFrmRavlon::ZetOnvolledig(std::vector<std::string> meldingen) {
  onvolledig_ = std::move(meldingen);
  ToonOnvolledig();
}

void TFrmRavlon::ToonOnvolledig() {
  // Two sources come together: the messages given to ZetOnvolledig, which stay until that is
  // called again, and those the report found in its last run. A message from both stands once, and
  // when there are none the bar disappears.
  std::vector<std::string> alles = onvolledig_;
  if (rapport_)
    for (const std::string& m : rapport_->Onvolledig())
      if (std::find(alles.begin(), alles.end(), m) == alles.end()) alles.push_back(m);
  if (alles.empty()) {
    PnlOnvolledig->hide();
    PnlOnvolledig->clear();
    return;
  }
  // A few reasons stand in the bar; the hint holds them all.
  constexpr size_t kGetoond = 3;
  std::string tekst = "Dit rapport is onvolledig:";
  std::string alle = tekst;
  for (size_t i = 0; i < alles.size(); ++i) {
    if (i < kGetoond) tekst += "\n" + alles[i];
    alle += "\n" + alles[i];
  }
  // Five messages give three lines and "en nog 2 meldingen"; four give three lines and "en nog 1
  // melding".
  if (alles.size() > kGetoond)
    tekst += "\nen nog " + std::to_string(alles.size() - kGetoond) +
             (alles.size() - kGetoond == 1 ? " melding" : " meldingen") +
             " (wijs deze balk aan om alles te zien)";
  PnlOnvolledig->setText(ToQString(tekst));
  PnlOnvolledig->setToolTip(ToQString(alle));
  PnlOnvolledig->show();
}

void TFrmRavlon::ToonPaginaInfo() {
  const int pagina = HuidigeVoorbeeldPagina();
  const int aantal = pagina_opslag_->AantalPaginas();
  PnlPaginaInfo->setText(QStringLiteral("Pagina %1 van %2").arg(pagina).arg(aantal));
  // Pages count from 1 and 0 means there is none: going back is off then, and with a count of 0
  // going on is off too.
  const bool terug = pagina != 1 && pagina != 0;
  BtnEerstePagina->setEnabled(terug);
  BtnVorigePagina->setEnabled(terug);
  const bool verder = pagina != aantal;
  BtnVolgendePagina->setEnabled(verder);
  BtnLaatstePagina->setEnabled(verder);
  bool grafisch = false;
  if (TLayoutSet* set = rapport_->LayoutSet(); set && component_.GrafischeUitvoer) {
    // A preview page is matched with the layout page at the same place, so preview page 3 looks at
    // Pagina(2). A grafiek of 0 or more means that the page has a chart.
    const int i = pagina - 1;
    grafisch = i >= 0 && i < set->AantalPaginas() && set->Pagina(i).grafiek >= 0;
  }
  BtnGrafisch->setEnabled(grafisch);
}

void TFrmRavlon::NaarVoorbeeldPagina(int n) {
  {
    // The lock ends with this inner block, because asking a widget to update has no effect while
    // its updates are off.
    TUpdatesUit uit(this);
    SbxPreview->SetPageNumber(n);
    // The number is read back from the control and not taken from n, so that the store and the
    // panel follow the page that is really on view.
    pagina_opslag_->ZetHuidigePagina(SbxPreview->PageNumber());
    ToonPaginaInfo();
  }
  SbxPreview->viewport()->update();
}

// The indices 0 to 4 take their percentage from kZoomProcent, and 5 and 6 fit the page to the
// view. Without a choice (-1) the zoom stays, and only the scrolling and the repaint remain.
void TFrmRavlon::ZetZoom() {
  const int keuze = CbxZoom->currentIndex();
  // Twice: the first may add or take away the scroll bars the fitted zooms depend on.
  for (int keer = 0; keer < 2; ++keer) {
    if (keuze >= 0 && keuze < 5) {
      SbxPreview->SetZoom(kZoomProcent[keuze]);
    } else if (keuze == 5) {
      SbxPreview->ZoomPaginaBreedte();
    } else if (keuze == 6) {
      SbxPreview->ZoomVolledigePagina();
    }
  }
  SbxPreview->ScrollNaarBegin();
  SbxPreview->viewport()->update();
}

QPrinter& TFrmRavlon::Printer() { return forms::Printer(); }

void TFrmRavlon::AfdrukkenMetDialoog() {
  Guarded([this] {
    if (!pagina_opslag_->Klaar()) return;
    // Printing runs from the layout, so the layout pages are counted here and not the pages in the
    // preview.
    const int aantal = rapport_->AantalLayoutPaginas();
    if (aantal == 0) {
      rtl::Messages().ShowMessage("Er valt niets te printen");
      return;
    }
    forms::PeilVoorDialoog();
    QPrinter& printer = Printer();
    // Noted before the dialog can change it; HoudPapier gets it after an accepted dialog.
    const QPageLayout ingesteld = printer.pageLayout();
    // The dialog shows what the printer holds when it is made: every page, one copy.
    printer.setFromTo(1, aantal);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setCopyCount(1);
    forms::TPrintDialoog dialoog(&printer, this);
    dialoog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintSelection);
    dialoog.setMinMax(1, aantal);
    forms::TPapierVanPrinter papier(printer);
    if (forms::RunDialog(dialoog, "Afdrukken", rtl::mrOk) != rtl::mrOk) {
      // The printer is shared and outlives this call, so a number of copies typed before a cancel
      // must not remain for the next print.
      printer.setCopyCount(1);
      return;
    }
    forms::HoudPapier(printer, ingesteld, dialoog);
    DrukAfZoalsGekozen(aantal, forms::DialoogKeuze(dialoog));
  });
}

void TFrmRavlon::DrukAfZoalsGekozen(int aantal, const forms::TDialoogKeuze& dialoog) {
  QPrinter& printer = Printer();
  // The page on view goes along, as the dialog may have been answered with a choice that depends
  // on it.
  const forms::TPaginaKeuze keuze =
      forms::NeemPaginaKeuze(printer, aantal, HuidigeVoorbeeldPagina(), dialoog);
  if (keuze.paginas.empty()) {
    rtl::Messages().ShowMessage("Er valt niets te printen");
    return;
  }
  TBehoudOpgeslagen behoud(*rapport_);
  // The device is made only after the test for an empty choice, so that such a choice does not
  // start a print job.
  TPrinterApparaat apparaat(printer);
  rapport_->AfdrukkenPaginas(apparaat, keuze.paginas, keuze.kopieen);
}

void TFrmRavlon::MitPaginainstellingClick() {
  Guarded([this] {
    const forms::TAfdrukDienst dienst = forms::PeilAfdrukDienst();
    QPrinter& printer = Printer();
    if (!forms::MaakPrinterKlaarVoorInstelling(printer)) {
      // A print service that is down or silent is said as such, not as a machine without
      // printers.
      std::string waarom = forms::DienstReden(dienst);
      // An absent service, or one that gives no reason, gets the general text. In the other case
      // the first letter of the reason becomes a capital, since it opens the sentence here; the
      // test for an empty text also guards that access to its first character.
      if (dienst == forms::TAfdrukDienst::Afwezig || waarom.empty())
        waarom = "Er is geen printer ge\xEFnstalleerd";
      else
        waarom[0] = 'H';
      rtl::Messages().MessageDlg(waarom + ": er is geen printer om in te stellen.",
                                 rtl::mtInformation, rtl::mbOK);
      return;
    }
    QPageSetupDialog dialoog(&printer, this);
    forms::TPapierVanPrinter papier(printer);
    if (forms::RunDialog(dialoog, "Printer-Instelling", rtl::mrCancel) != rtl::mrOk) return;
    // Reached only after OK. A report window made later checks this mark in its constructor and
    // then starts with the printer's paper.
    forms::ZetPrinterIngesteld();
    NeemPapierOver();
  });
}

// The store reads the paper first, because the sizes for the report and the test in ZegKleinPapier
// both come from it. papier_ keeps the printer's layout for VolgPapier to compare with later.
void TFrmRavlon::NeemPapierOver() {
  pagina_opslag_->LeesPrinter(Printer());
  papier_ = Printer().pageLayout();
  rapport_->ZetPaginaMaten(pagina_opslag_->Maten());
  ZetZoom();
  ZegKleinPapier();
}

void TFrmRavlon::ZegKleinPapier() {
  // The pages keep the size of the paper the layout sets are made for (A4); on smaller paper
  // their right-hand side and foot are cut off. Said once for each such paper chosen.
  const TPaginaMaten& m = pagina_opslag_->Maten();
  // A default TPaginaMaten holds the A4 sizes.
  const TPaginaMaten a4;
  // One pixel is allowed for rounding: paper one pixel narrower than A4 still counts as large
  // enough. Paper that fits also clears klein_papier_, so choosing the same small paper again
  // later gives the warning again.
  if (m.papier_breedte + 1 >= a4.papier_breedte && m.papier_hoogte + 1 >= a4.papier_hoogte) {
    klein_papier_ = {};
    return;
  }
  if (component_.AutoRun || klein_papier_ == std::pair{m.papier_breedte, m.papier_hoogte}) return;
  klein_papier_ = {m.papier_breedte, m.papier_hoogte};
  // Sizes are in pixels of 1/96 inch: 794 * 25.4 / 96 is 210.08 and is shown as 210.
  const auto mm = [](int px) { return std::to_string(std::lround(px * 25.4 / 96.0)); };
  rtl::Messages().MessageDlg(
      "Het papier (" + mm(m.papier_breedte) + " x " + mm(m.papier_hoogte) +
          " mm) is kleiner dan de pagina's van het rapport (" + mm(a4.papier_breedte) + " x " +
          mm(a4.papier_hoogte) +
          " mm): een deel van elke pagina valt buiten het papier en wordt niet getoond en niet "
          "afgedrukt.",
      rtl::mtWarning, rtl::mbOK);
}

// Compares the printer with papier_, which therefore has to be filled before the chart windows
// open. Margins are compared in millimetres, so that a mere change of unit does not count as other
// paper.
void TFrmRavlon::VolgPapier() {
  // The chart windows share the printer: paper chosen there holds for the report too.
  const QPageLayout nu = Printer().pageLayout();
  if (nu.pageSize().isEquivalentTo(papier_.pageSize()) &&
      nu.margins(QPageLayout::Millimeter) == papier_.margins(QPageLayout::Millimeter))
    return;
  forms::ZetPrinterIngesteld();
  NeemPapierOver();
}

// Proposes the first ten characters of NAAMINV as a file name: "Noord/Zuid straat" with ".xls"
// gives "Noord_Zuid.xls". When the element is missing, has another type or cannot be read, the
// name is "Bestand" with the extension, so that a failed proposal does not stop the export.
std::string TFrmRavlon::StandaardNaam(const std::string& extensie) const {
  try {
    if (const auto* e = dynamic_cast<const TOpslagElement*>(rapport_->Opslag().Zoek("NAAMINV"))) {
      std::string naam = e->WaardeTekst(0, 0, -1).substr(0, 10);
      // A name proposes a file, never a folder.
      std::replace(naam.begin(), naam.end(), '/', '_');
      return naam + extensie;
    }
  } catch (const std::exception&) {
  }
  return "Bestand" + extensie;
}

void TFrmRavlon::Exporteer(forms::TFileDialog& dialoog, const std::string& extensie, bool pdf) {
  const std::string standaard = StandaardNaam(extensie);
  if (pdf && !pagina_opslag_->Klaar()) return;
  // Goes on asking until a file outside the program's own folder is chosen or the user gives up.
  // Each round starts again from the proposed name.
  for (;;) {
    dialoog.FileName = standaard;
    // For a PDF made from the editor, unsaved changes are dealt with after the file is chosen and
    // before anything is written. Backing out of that question counts as cancelling the export.
    if (!dialoog.Execute(this) || (pdf && modus_ == 1 && !VraagOpslaan())) {
      if (!pdf) dialoog.FileName.clear();
      return;
    }
    std::string gekozen = dialoog.FileName;
    // A bare name lies in the folder the dialog showed.
    if (rtl::ExtractFilePath(gekozen).empty() && !dialoog.InitialDir.empty())
      gekozen = rtl::IncludeTrailingPathDelimiter(dialoog.InitialDir) + gekozen;
    if (!ZelfdeMap(rtl::ExtractFilePath(gekozen), rtl::ProgramFolder())) {
      TBehoudOpgeslagen behoud(*rapport_);
      if (pdf) {
        pdf_->SetFilename(gekozen);
        rapport_->ExportPDF(*pdf_, 1, rapport_->AantalLayoutPaginas(), 1);
        QApplication::processEvents();
      } else {
        rapport_->ExporteerTekst(gekozen);
      }
      return;
    }
    rtl::Messages().MessageDlg("Bestand mag niet in deze directory opgeslagen worden!",
                               rtl::mtError, rtl::mbOK);
  }
}

void TFrmRavlon::MitExporteerClick() {
  Guarded([this] { Exporteer(DlgExporteer, ".xls", false); });
}

void TFrmRavlon::MitOpslaanPdfClick() {
  Guarded([this] { Exporteer(DlgPdfBestand, ".pdf", true); });
}

void TFrmRavlon::MitOpenenClick() {
  Guarded([this] {
    if (!DlgOpenen.Execute(this)) return;
    // Asked only after a file was chosen, so that cancelling the file dialog does not bother the
    // user with a question about saving.
    if (modus_ == 1 && !VraagOpslaan()) return;
    Open(DlgOpenen.FileName);
  });
}

// Replaces the loaded set with the one in the file. It does not ask about unsaved changes:
// MitOpenenClick does that first, and BtnStandaardClick comes here only after a save.
void TFrmRavlon::Open(const std::string& bestand) {
  Guarded([&] {
    rapport_->VrijLayoutSet();
    rapport_->ScrollNaar(0, 0);
    rtl::TStringList lijst;
    // A line as LaadLayoutSets expects it: the file name in the first tab field, with the others
    // empty or zero.
    lijst.Add(bestand + "\t\t0\t0\t");
    // In preview mode LaadLayoutSets leads to VernieuwVoorbeeld, which runs its own BeginDoc and
    // EndDoc inside this pair; the store has to accept that.
    pagina_opslag_->BeginDoc();
    LaadLayoutSets(lijst);
    pagina_opslag_->EndDoc();
    ToonPaginas();
  });
}

void TFrmRavlon::MitAfsluitenClick() { close(); }

void TFrmRavlon::MitInfoClick() { rtl::Messages().ShowMessage(component_.Versie()); }

void TFrmRavlon::BtnGrafischClick() {
  Guarded([this] {
    TLayoutSet* set = rapport_->LayoutSet();
    const int i = HuidigeVoorbeeldPagina() - 1;
    // The same test as in ToonPaginaInfo; a page outside the set gives -1 here.
    const int grafiek = set && i >= 0 && i < set->AantalPaginas() ? set->Pagina(i).grafiek : -1;
    const Qt::WindowStates s = windowState();
    // A minimised window can carry the maximised flag as well, so minimised is tested first.
    const TWindowState staat = s.testFlag(Qt::WindowMinimized)   ? wsMinimized
                               : s.testFlag(Qt::WindowMaximized) ? wsMaximized
                                                                 : wsNormal;
    const bool zichtbaar = isVisible();
    hide();
    // The destructor brings the window back, so this also happens when the chart handler throws. A
    // window that was not visible before stays hidden.
    struct Terug {
      TFrmRavlon* f;
      bool zichtbaar;
      ~Terug() {
        if (zichtbaar) f->show();
      }
    } terug{this, zichtbaar};
    // The paper before the charts, to see whether their print set-up changed it. Taken only
    // here: a report that is never shown (a batch) makes no printer.
    papier_ = Printer().pageLayout();
    if (component_.OnNeedGrafiek)
      component_.OnNeedGrafiek(this, staat, component_.DataSets(), component_.Euro,
                               static_cast<std::uint8_t>(grafiek));
    VolgPapier();
  });
}

// ---------------------------------------------------------------------------------------------
// Editor mode

void TFrmRavlon::ZetModus(int modus) {
  // The question comes before the first change: when the user backs out, the mode, the bars and
  // the palette are still those of the editor.
  if (modus == 0 && modus_ == 1 && !VraagOpslaan()) return;
  // Set first: the page panel follows the mode being entered, not the one being left.
  modus_ = modus;
  // The palette belongs to the layout editor: it goes with it and comes back with it.
  if (modus == 0 && palet_ != nullptr && palet_->isVisible()) {
    // Only a palette that was open is remembered, so one the user had closed stays closed when the
    // editor comes back.
    palet_verborgen_ = true;
    palet_->hide();
  } else if (modus == 1 && palet_verborgen_) {
    palet_verborgen_ = false;
    palet_->show();
  }
  {
    TUpdatesUit uit(this);
    PnlHoofd->setVisible(modus == 1);
    PnlSpeedbarLayout->setVisible(modus == 1);
    SbxPreview->setVisible(modus == 0);
    PnlSpeedbarRapport->setVisible(modus == 0);
    rapport_->ScrollNaar(0, 0);
    if (modus == 0) {
      // The page being edited, counted from 1 as the preview does: layout index 2 becomes preview
      // page 3. It is read before VernieuwVoorbeeld, since drawing works through the layout pages.
      // Without a current page it is page 1.
      const int doel = rapport_->HeeftLayoutSet() && rapport_->LayoutSet()->Huidig()
                           ? rapport_->LayoutSet()->HuidigePagina() + 1
                           : 1;
      MitBestand->menuAction()->setVisible(true);
      MnuLayout->menuAction()->setVisible(false);
      pagina_opslag_->CleanUp();
      if (rapport_->HeeftLayoutSet()) Guarded([this] { VernieuwVoorbeeld(); });
      // MitRapportageClick sets the flag when a set is loaded, so that the preview opens at the
      // page that was being edited.
      if (toon_layout_pagina_) pagina_opslag_->ZetHuidigePagina(doel);
      ToonPaginas();
    } else {
      try {
        if (rapport_->HeeftLayoutSet()) {
          // Preview page n is layout page n - 1. When there is no preview page the number is 0,
          // and max turns the resulting -1 into the first page.
          rapport_->GaNaarPagina(std::max(0, HuidigeVoorbeeldPagina() - 1));
        } else {
          NieuweLayoutSet();
        }
      } catch (const std::exception&) {
        rtl::Messages().MessageDlg("Fout bij laden pagina in setmode ", rtl::mtError, rtl::mbOK);
      }
      // These steps stand after the handler, so the menus and the panel also switch when the page
      // could not be loaded.
      MitBestand->menuAction()->setVisible(false);
      MnuLayout->menuAction()->setVisible(true);
      ToonLayoutPaginaInfo();
      PnlHoofd->update();
    }
  }
}

void TFrmRavlon::MitLayouteditorClick() { ZetModus(1); }

void TFrmRavlon::MitRapportageClick() {
  // Has to be set before the switch, because ZetModus reads it there.
  toon_layout_pagina_ = rapport_->HeeftLayoutSet();
  ZetModus(0);
}

void TFrmRavlon::ToonLayoutPaginaInfo() {
  TLayoutSet* set = rapport_->LayoutSet();
  // Without a set both numbers are -1. In a set of three pages laatste is 2: at index 1 the four
  // arrows are on, at index 2 only those that go back.
  const int i = set ? set->HuidigePagina() : -1;
  const int laatste = set ? set->AantalPaginas() - 1 : -1;
  // The panel is shared with the preview, which writes its own page number there, so the name of
  // the layout page is written only in editor mode.
  if (modus_ == 1)
    PnlPaginaInfo->setText(set && i >= 0 ? ToQString(set->PaginaNaam(i)) : QString());
  BtnEersteLayout->setEnabled(editor_ && set && i > 0);
  BtnVorigeLayout->setEnabled(editor_ && set && i > 0);
  BtnVolgendeLayout->setEnabled(editor_ && set && i < laatste);
  BtnLaatsteLayout->setEnabled(editor_ && set && i < laatste);
}

void TFrmRavlon::NaarLayoutPagina(int code) {
  Guarded([&] {
    TUpdatesUit uit(this);
    // The panel and the arrows are renewed only when NaarPagina returns true.
    if (rapport_->NaarPagina(code)) ToonLayoutPaginaInfo();
  });
}

void TFrmRavlon::ZetTitel(const std::string& bestand) {
  std::string titel = FromQString(windowTitle());
  // Everything from the first " - " goes, so that names do not pile up: "Rapport - a.lys" becomes
  // "Rapport - b.lys" for B.LYS and "Rapport" for an empty name. The fixed part of the title can
  // therefore not contain " - " itself.
  if (const size_t p = titel.find(" - "); p != std::string::npos) titel.erase(p);
  if (!bestand.empty()) {
    std::string naam = rtl::ExtractFileName(bestand);
    std::transform(naam.begin(), naam.end(), naam.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    titel += " - " + naam;
  }
  setWindowTitle(ToQString(titel));
}

void TFrmRavlon::BewaarBestand(const std::string& bestand) {
  std::error_code ec;
  const auto rechten = std::filesystem::status(rtl::ToPath(bestand), ec).permissions();
  // Only an existing file without write permission for its owner is turned away here; a new file,
  // or one whose status cannot be read, goes on to the save. The way out is another name, through
  // MitOpslaanalsClick, which comes back here with it.
  if (!ec && rtl::FileExists(bestand) &&
      (rechten & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    rtl::Messages().ShowMessage(bestand +
                                " is read-only. Het bestand kan alleen bewaard worden onder een "
                                "andere naam.");
    MitOpslaanalsClick();
    return;
  }
  ZetTitel(bestand);
  // When this throws, samengevoegd_ keeps its files, so that the next attempt to save joined sets
  // still asks for a new name.
  rapport_->BewaarLayoutSet(bestand);
  // Saved whole: from now on this file is the set.
  samengevoegd_.clear();
}

void TFrmRavlon::MitOpslaanClick() {
  Guarded([this] {
    if (!DlgOpslaan.FileName.empty()) {
      BewaarBestand(DlgOpslaan.FileName);
    } else {
      MitOpslaanalsClick();
    }
  });
}

void TFrmRavlon::MitOpslaanalsClick() {
  Guarded([this] {
    // Joined sets get their name from KiesNieuweNaam, which refuses the files the pages came from;
    // a single set may be written over its own file.
    if (samengevoegd_.empty() ? DlgOpslaan.Execute(this) : KiesNieuweNaam())
      BewaarBestand(DlgOpslaan.FileName);
  });
}

// Tells the user first that all pages go into one file and then asks until the name is new or the
// dialog is cancelled. The accepted name stays in DlgOpslaan, where the caller takes it from.
bool TFrmRavlon::KiesNieuweNaam() {
  std::string namen;
  for (const std::string& b : samengevoegd_)
    namen += (namen.empty() ? "" : ", ") + rtl::ExtractFileName(b);
  rtl::Messages().MessageDlg("De pagina's van alle geladen layoutsets (" + namen +
                                 ") worden samen in \xE9\xE9n nieuw bestand opgeslagen. Kies de "
                                 "naam van dat bestand.",
                             rtl::mtInformation, rtl::mbOK);
  for (;;) {
    // Emptied in each round, so that a name just refused is not proposed again.
    DlgOpslaan.FileName.clear();
    if (!DlgOpslaan.Execute(this)) return false;
    const std::string gekozen = DlgOpslaan.FileName;
    // For a name that does not exist yet ZelfdeBestand gives false, which is what lets a new file
    // through.
    if (std::none_of(samengevoegd_.begin(), samengevoegd_.end(),
                     [&](const std::string& b) { return ZelfdeBestand(b, gekozen); }))
      return true;
    rtl::Messages().MessageDlg(gekozen +
                                   " is een van de geladen layoutsets en blijft zoals het is. "
                                   "Kies een nieuwe naam.",
                               rtl::mtError, rtl::mbOK);
  }
}

void TFrmRavlon::NieuweLayoutSet() {
  // Asked before anything is cleared, so that backing out keeps the set, its file name and the
  // title.
  if (!VraagOpslaan()) return;
  // Without a file name the first Opslaan asks for one, and the new set cannot be written over the
  // file of the previous one.
  DlgOpslaan.FileName.clear();
  samengevoegd_.clear();
  ZetTitel({});
  oppervlak_->NieuweLayoutSet();
  ToonLayoutPaginaInfo();
}

bool TFrmRavlon::VraagOpslaan() { return oppervlak_->VraagOpslaan(); }

void TFrmRavlon::BtnLayoutSetPropertiesClick() {
  Guarded([this] {
    TLayoutSet* set = rapport_->LayoutSet();
    if (!set) return;
    // The set's own changed flag may still stand from an earlier change: only the answer of
    // this dialog counts.
    if (set->Eigenschappen(true)) {
      rapport_->NaarPagina(5);
      rapport_->SetOpgeslagen(false);
    }
    ToonLayoutPaginaInfo();
  });
}

void TFrmRavlon::MitEigenschappenClick() {
  Guarded([this] { oppervlak_->Marges(); });
}

void TFrmRavlon::BtnStandaardClick() {
  // The set is saved and read again under its own name, letter case kept.
  const std::string bestand = DlgOpslaan.FileName;
  // Keeps the user from starting another command on this window while the set is being rebuilt.
  // Guarded holds back a standard exception, so that the window is switched on again after a
  // failure as well.
  setEnabled(false);
  bool ok = false;
  Guarded([&] { ok = oppervlak_->Standaard(bestand); });
  setEnabled(true);
  if (!ok) return;
  // A set without a file of its own (a new one, or the pages of several) gets its name now.
  if (bestand.empty())
    MitOpslaanalsClick();
  else
    Guarded([&] { BewaarBestand(bestand); });
  // The set is read back only when it was really saved: after a cancelled file choice or a failed
  // write, reading would replace the new layout with an older file.
  if (DlgOpslaan.FileName.empty() || !rapport_->Opgeslagen()) return;
  Open(DlgOpslaan.FileName);
}

void TFrmRavlon::MitVerwijderClick() { oppervlak_->VerwijderSelectie(); }

void TFrmRavlon::MitUitlijnenClick() {
  Guarded([this] { dialogen_->Uitlijnen(); });
  oppervlak_->viewport()->update();
}

void TFrmRavlon::MitWijzigClick() {
  Guarded([this] { dialogen_->Wijzig(); });
  // Stands outside the guard, so the handles and the view are also brought up to date when the
  // dialog ended with an exception.
  oppervlak_->HerstelHandles();
  oppervlak_->viewport()->update();
}

void TFrmRavlon::BtnWijzigLijnenClick() {
  Guarded([this] { dialogen_->Omkadering(); });
  TUpdatesUit uit(this);
  // The page on view is noted before the store is cleaned and set again after the redraw, so that
  // the user stays at the same page with the new lines. The redraw follows the dialog whether or
  // not it was accepted, as no answer is read here.
  const int pagina = HuidigeVoorbeeldPagina();
  pagina_opslag_->CleanUp();
  if (rapport_->HeeftLayoutSet()) Guarded([this] { VernieuwVoorbeeld(); });
  pagina_opslag_->ZetHuidigePagina(pagina);
  SbxPreview->SetPaginas(pagina_opslag_.get());
  ToonPaginaInfo();
  SbxPreview->update();
}

void TFrmRavlon::MitInfo1Click() {
  if (rapport_->SelectedObjectCount() == 0) return;
  // With several objects selected only the first is described, and an object without a text to
  // show gives no message.
  if (auto tekst = ObjectInfo(*rapport_->SelectedObjects(0), rapport_->Opslag()))
    rtl::Messages().ShowMessage(*tekst);
}

void TFrmRavlon::MnuRapportObjectenPopup() {
  const int n = rapport_->SelectedObjectCount();
  MitVerwijder->setEnabled(n > 0);
  MitUitlijnen->setEnabled(n > 0);
  MitInfo1->setEnabled(n > 0);
  // One selected object can be changed whatever its type, several together only when each is a
  // TVarObject: two of those switch MitWijzig on, one of them with an object of another type
  // switches it off.
  bool allemaal = true;
  for (int i = 0; i < n; ++i)
    allemaal = allemaal && dynamic_cast<TVarObject*>(rapport_->SelectedObjects(i)) != nullptr;
  MitWijzig->setEnabled(n > 0 && (n == 1 || allemaal));
}

}  // namespace report
