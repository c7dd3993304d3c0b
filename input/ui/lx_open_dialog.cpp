#include "input/ui/lx_open_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"

using forms::FromQString;
using forms::ToQString;
using zlk::TrimBlanks;

namespace input {

namespace {

// The folder list's narrowest width.
constexpr int kMappenBreedte = 200;

// A path has no blanks to wrap at: it may wrap after each '/', and a long folder name every few
// characters, so that the label shows it whole on as many lines as it needs.
QString AfbreekbaarPad(const QString& pad) {
  constexpr int kStuk = 8;
  const QChar breek(0x200B);
  QString r;
  int inNaam = 0;
  for (const QChar c : pad) {
    r += c;
    inNaam = c == QLatin1Char('/') ? 0 : inNaam + 1;
    if (c == QLatin1Char('/') || inNaam % kStuk == 0) r += breek;
  }
  return r;
}

std::string ZonderSpaties(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

// The text between the first and the second TAB, or from the first TAB to the end.
std::string TweedeVeld(const std::string& regel) {
  const size_t tab = regel.find('\t');
  if (tab == std::string::npos) return "";
  const size_t einde = regel.find('\t', tab + 1);
  return regel.substr(tab + 1, einde == std::string::npos ? std::string::npos : einde - tab - 1);
}

// Padded with blanks and cut to 8 characters.
std::string Kolom8(const std::string& s) { return (s + std::string(8, ' ')).substr(0, 8); }

// Where a ".dat" input set keeps one question, for both forms of its lines.
struct TDatVraag {
  bool gezet = false;
  std::string vast;    // fixed columns: page code and question number in columns of 8
  std::string pagina;  // tab form: trimmed, upper case
  std::string vraag;
};

TDatVraag DatVraag(const std::string& pagVr) {
  TDatVraag v;
  if (pagVr.empty()) return v;
  v.gezet = true;
  const size_t spatie = pagVr.find(' ');
  const std::string pagina = spatie == std::string::npos ? "" : pagVr.substr(0, spatie + 1);
  const std::string vraag = spatie == std::string::npos ? pagVr : pagVr.substr(spatie + 1);
  v.vast = rtl::casefold::UpperCase(Kolom8(pagina) + Kolom8(vraag.substr(0, 8)));
  v.pagina = rtl::casefold::UpperCase(TrimBlanks(pagina));
  v.vraag = rtl::casefold::UpperCase(TrimBlanks(vraag));
  return v;
}

std::vector<std::string> Splits(const std::string& s, char scheiding) {
  std::vector<std::string> delen;
  size_t begin = 0;
  for (;;) {
    const size_t i = s.find(scheiding, begin);
    delen.push_back(s.substr(begin, i == std::string::npos ? std::string::npos : i - begin));
    if (i == std::string::npos) break;
    begin = i + 1;
  }
  return delen;
}

// The value of the question in a line of a ".dat" set (upper-cased), or false when the line
// holds another question. A line with a TAB is in tab form (page, question, value, text); any
// other line has fixed columns and its value starts in column 16.
bool DatWaarde(const std::string& regel, const TDatVraag& v, std::string& waarde) {
  if (regel.find('\t') != std::string::npos) {
    const std::vector<std::string> velden = Splits(regel, '\t');
    if (TrimBlanks(velden[0]) != v.pagina || TrimBlanks(velden[1]) != v.vraag) return false;
    waarde = velden.size() > 2 ? velden[2] : "";
    return true;
  }
  if (!regel.starts_with(v.vast)) return false;
  waarde = regel.substr(std::min<size_t>(15, regel.size()));
  return true;
}

void Fout(const std::string& tekst) { rtl::Messages().MessageDlg(tekst, rtl::mtError, rtl::mbOK); }

std::string ExceptionTekst(const std::exception& e) { return e.what(); }

}  // namespace

// ---- TLxOpenDialog ----------------------------------------------------------------------------

const std::string& TLxOpenDialog::Versie() {
  static const std::string versie = "VUZERUVEVAVO 2.02 - 5 juni 2000";
  return versie;
}

bool TLxOpenDialog::Execute(QWidget* parent) {
  Bestanden.clear();
  try {
    TOpenDialogFrm frm(*this, parent);
    const forms::TBovenAan boven(frm);
    frm.exec();
  } catch (const std::exception& e) {
    Fout("Fout in TLxOpenDialog.Execute: " + ExceptionTekst(e));
    return false;
  }
  return !Bestanden.empty();
}

// ---- TOpenDialogFrm ---------------------------------------------------------------------------

TOpenDialogFrm::TOpenDialogFrm(TLxOpenDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog) {
  setObjectName("OpenDialogFrm");
  setWindowTitle(ToQString(dialog_.Title));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  resize(631, 284);

  edtFile = new QLineEdit(this);
  edtFile->setObjectName("edtFile");
  auto* lblFile = new QLabel(QStringLiteral("Bestands&naam:"), this);
  lblFile->setBuddy(edtFile);

  GrdBestanden = new QTableWidget(this);
  GrdBestanden->setObjectName("GrdBestanden");
  GrdBestanden->setColumnCount(3);
  GrdBestanden->setSelectionMode(QAbstractItemView::NoSelection);
  GrdBestanden->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrdBestanden->verticalHeader()->setVisible(false);
  GrdBestanden->verticalHeader()->setDefaultSectionSize(15);
  GrdBestanden->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  GrdBestanden->horizontalHeader()->setMinimumSectionSize(0);
  // The headings stand where their column starts, as the cells do, also in a wide column.
  GrdBestanden->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  GrdBestanden->setShowGrid(true);

  CbxFilter = new QComboBox(this);
  CbxFilter->setObjectName("CbxFilter");
  auto* lblFilter = new QLabel(QStringLiteral("Bestands&typen:"), this);
  lblFilter->setBuddy(CbxFilter);
  const std::vector<std::string> delen = Splits(dialog_.Filter, '|');
  for (size_t i = 0; i + 1 < delen.size(); i += 2)
    CbxFilter->addItem(ToQString(delen[i]), ToQString(delen[i + 1]));

  LblPath = new QLabel(this);
  LblPath->setObjectName("LblPath");
  // A long path takes more lines rather than pushing the list aside; its hint holds it too.
  LblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  LblPath->setWordWrap(true);
  LblPath->setTextFormat(Qt::PlainText);
  LstDirectory = new QListWidget(this);
  LstDirectory->setObjectName("LstDirectory");
  // The folders keep their room however wide the list of plans grows: the window grows instead.
  LstDirectory->setMinimumWidth(kMappenBreedte);
  auto* lblMappen = new QLabel(QStringLiteral("&Mappen:"), this);
  lblMappen->setBuddy(LstDirectory);
  CbxDrive = new QComboBox(this);
  CbxDrive->setObjectName("CbxDrive");
  CbxDrive->addItem(QStringLiteral("/"));
  auto* lblDrive = new QLabel(QStringLiteral("&Stations:"), this);
  lblDrive->setBuddy(CbxDrive);

  BtnOk = new QPushButton(QStringLiteral("Ok"), this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setDefault(true);
  BtnAnnuleren = new QPushButton(QStringLiteral("Annuleer"), this);
  BtnAnnuleren->setObjectName("BtnAnnuleren");
  BtnAnnuleren->setAutoDefault(false);

  // The currency filter: present, but not offered to the user.
  ChkGld = new QCheckBox(QStringLiteral(" gld"), this);
  ChkEur = new QCheckBox(QStringLiteral(" eur"), this);
  ChkNvt = new QCheckBox(QStringLiteral(" nvt"), this);
  auto* lblValuta = new QLabel(QStringLiteral("Valutakeuze:"), this);
  for (QWidget* w : {static_cast<QWidget*>(ChkGld), static_cast<QWidget*>(ChkEur),
                     static_cast<QWidget*>(ChkNvt), static_cast<QWidget*>(lblValuta)})
    w->setVisible(false);

  auto* links = new QVBoxLayout;
  links->addWidget(lblFile);
  links->addWidget(edtFile);
  links->addWidget(GrdBestanden, 1);
  links->addWidget(lblFilter);
  links->addWidget(CbxFilter);
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(lblMappen);
  rechts->addWidget(LblPath);
  rechts->addWidget(LstDirectory, 1);
  rechts->addWidget(lblDrive);
  rechts->addWidget(CbxDrive);
  auto* knoppen = new QVBoxLayout;
  knoppen->addWidget(BtnOk);
  knoppen->addWidget(BtnAnnuleren);
  knoppen->addStretch(1);
  auto* hoofd = new QHBoxLayout(this);
  hoofd->addLayout(links, 3);
  hoofd->addLayout(rechts, 2);
  hoofd->addLayout(knoppen);

  if (!delen.empty()) edtFile->setText(ToQString(delen.size() > 1 ? delen[1] : delen[0]));

  std::string start = dialog_.InitialDir;
  if (start.empty() || !rtl::DirectoryExists(start)) {
    std::error_code fout;
    const auto huidig = std::filesystem::current_path(fout);
    start = fout ? "/" : rtl::FromPath(huidig);
  }
  map_ = rtl::IncludeTrailingPathDelimiter(start);
  VulMappen();

  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { BtnAnnulerenClick(); });
  connect(CbxFilter, &QComboBox::currentIndexChanged, this, [this] { CbxFilterChange(); });
  for (QCheckBox* c : {ChkGld, ChkEur, ChkNvt})
    connect(c, &QCheckBox::toggled, this, [this] { WijzigValuta(); });
  connect(LstDirectory, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const std::string naam = FromQString(item->text());
    if (naam == "..")
      ZetMap(rtl::ExtractFilePath(Pad()));
    else
      ZetMap(map_ + naam);
  });
  connect(CbxDrive, &QComboBox::activated, this, [this] { ZetMap("/"); });

  edtFile->installEventFilter(this);
  GrdBestanden->installEventFilter(this);
  GrdBestanden->viewport()->installEventFilter(this);
  edtFile->setFocus();

  if (QScreen* scherm = QGuiApplication::primaryScreen())
    move(scherm->availableGeometry().center() - rect().center());
}

bool TOpenDialogFrm::EnkeleKeuze() const { return dialog_.Filter.find("dat") != std::string::npos; }

std::string TOpenDialogFrm::FilterMasker() const {
  const QVariant v = CbxFilter->currentData();
  return v.isValid() ? FromQString(v.toString()) : std::string("*.*");
}

std::string TOpenDialogFrm::Pad() const { return rtl::ExcludeTrailingPathDelimiter(map_); }

void TOpenDialogFrm::VulMappen() {
  LblPath->setText(AfbreekbaarPad(ToQString(map_)));
  LblPath->setToolTip(ToQString(map_));
  LstDirectory->clear();
  if (map_ != "/") LstDirectory->addItem(QStringLiteral(".."));
  std::vector<std::string> mappen;
  std::error_code fout;
  for (std::filesystem::directory_iterator it(rtl::ToPath(map_), fout), einde; !fout && it != einde;
       it.increment(fout)) {
    std::error_code f2;
    if (!it->is_directory(f2)) continue;
    try {
      mappen.push_back(rtl::FromPath(it->path().filename()));
    } catch (const std::exception&) {
      // A folder name outside the code page is not offered.
    }
  }
  std::sort(mappen.begin(), mappen.end(), [](const std::string& a, const std::string& b) {
    return rtl::casefold::Compare(a, b) < 0;
  });
  for (const std::string& m : mappen) LstDirectory->addItem(ToQString(m));
  LstDirectory->setCurrentRow(-1);
}

void TOpenDialogFrm::ZetMap(const std::string& folder) {
  const std::string map = folder.empty() ? "/" : folder;
  if (!rtl::DirectoryExists(map)) return;
  // A typed "sub/.." comes back as the folder itself.
  map_ = rtl::IncludeTrailingPathDelimiter(rtl::FromPath(rtl::ToPath(map).lexically_normal()));
  VulMappen();
  if (getoond_) VulGrdBestanden();
}

void TOpenDialogFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const std::string& sel = dialog_.SelValuta;
  const QSignalBlocker b1(ChkGld), b2(ChkEur), b3(ChkNvt);
  // "nvt" fixes no currency: after choosing such a set every set stays on offer.
  const bool vrij = sel.empty() || sel == "nvt";
  ChkGld->setChecked(vrij || sel == "gld");
  ChkEur->setChecked(vrij || sel == "eur");
  ChkGld->setEnabled(ChkGld->isChecked());
  ChkEur->setEnabled(ChkEur->isChecked());
  ChkNvt->setChecked(true);
  getoond_ = true;
  CbxFilterChange();
  LstDirectory->setCurrentRow(-1);
}

void TOpenDialogFrm::CbxFilterChange() {
  masker_ = FilterMasker();
  if (getoond_) VulGrdBestanden();
}

void TOpenDialogFrm::WijzigValuta() {
  masker_ = FromQString(edtFile->text());
  if (getoond_) VulGrdBestanden();
}

void TOpenDialogFrm::GetFileInfo(const std::string& FileName, std::string& Omschrijving,
                                 std::string& Valuta, std::string& Reden) const {
  Omschrijving.clear();
  Valuta.clear();
  Reden.clear();
  std::vector<std::string> regels;
  try {
    regels = rtl::ReadTextLines(FileName);
  } catch (const std::exception&) {
    return;  // not readable: no currency, so not listed
  }
  const bool dat = rtl::casefold::LowerCase(rtl::ExtractFileExt(FileName)) == ".dat";
  const TDatVraag vraagOmschr = DatVraag(dialog_.PagVrOmschr);
  const TDatVraag vraagValuta = DatVraag(dialog_.PagVrValuta);
  const std::string sleutelOmschr = rtl::casefold::UpperCase(dialog_.VarOmschr) + '\t';
  bool omschrGevonden = dat ? !vraagOmschr.gezet : dialog_.VarOmschr.empty();
  // An output set's currency is read as the report reads it, below.
  bool valutaGevonden = dat ? !vraagValuta.gezet : true;
  // The value a line gives for a description or currency key, or false.
  const auto waardeVan = [dat](const std::string& regel, const TDatVraag& vraag,
                               const std::string& sleutel, std::string& waarde) {
    if (dat) return DatWaarde(regel, vraag, waarde);
    if (!regel.starts_with(sleutel)) return false;
    waarde = TweedeVeld(regel);
    return true;
  };
  try {
    for (const std::string& origineel : regels) {
      if (omschrGevonden && valutaGevonden) break;
      const std::string regel = rtl::casefold::UpperCase(origineel);
      std::string waarde;
      if (!omschrGevonden && waardeVan(regel, vraagOmschr, sleutelOmschr, waarde)) {
        Omschrijving = waarde;
        omschrGevonden = true;
      }
      if (!valutaGevonden && waardeVan(regel, vraagValuta, "", waarde)) {
        // An input set: the value's first 8 characters (columns 16 to 23 in fixed columns).
        Valuta = ZonderSpaties(rtl::casefold::LowerCase(waarde.substr(0, 8)));
        valutaGevonden = true;
      }
    }
  } catch (const std::exception&) {
    Fout("Fout in GetFileInfo :");
  }
  // A currency the report cannot read would show the set's amounts under another currency's
  // names (an empty value as "nvt"): such a set is not taken, and the reason is kept.
  if (!dat && !dialog_.VarValuta.empty() && !dialog_.GetBekendeValuta(regels, Valuta, Reden)) {
    Valuta.clear();
    return;
  }
  if (Valuta.empty()) Valuta = "nvt";
}

bool TOpenDialogFrm::Aangeboden(const std::string& valuta) const {
  return (ChkGld->isChecked() && valuta == "gld") || (ChkEur->isChecked() && valuta == "eur") ||
         (ChkNvt->isChecked() && valuta == "nvt");
}

void TOpenDialogFrm::VulGrdBestanden() {
  GrdBestanden->clearContents();
  // An empty folder shows the headings alone.
  GrdBestanden->setRowCount(0);
  GrdBestanden->setHorizontalHeaderLabels(
      {QStringLiteral(" Plan"), QStringLiteral(" Omschrijving"), QString()});
  GrdBestanden->setColumnWidth(0, 80);
  GrdBestanden->setColumnWidth(1, 290);
  GrdBestanden->setColumnHidden(2, true);
  try {
    struct TBestand {
      std::string naam;  // as on disk; the grid shows it in lower case
      std::string omschrijving;
      std::string valuta;
      std::string reden;  // why it cannot be chosen; empty when it can
    };
    std::vector<TBestand> bestanden;
    std::set<std::string> gezien;
    for (const std::string& masker : Splits(masker_, ';')) {
      if (masker.empty()) continue;
      for (const std::string& naam : rtl::ListFiles(map_, masker)) {
        if (!gezien.insert(naam).second) continue;
        std::string omschr, valuta, reden;
        GetFileInfo(map_ + naam, omschr, valuta, reden);
        valuta = rtl::casefold::LowerCase(valuta);
        // A set whose currency cannot be read stays in view, whatever the currency filter,
        // greyed and with the reason in place of its description, so that the user sees why it
        // cannot be chosen.
        if (!reden.empty())
          bestanden.push_back({naam, reden, "", reden});
        else if (Aangeboden(valuta))
          bestanden.push_back({naam, rtl::casefold::LowerCase(omschr), valuta, ""});
      }
    }
    if (bestanden.size() > 8) {
      GrdBestanden->setColumnHidden(2, false);
      GrdBestanden->setColumnWidth(2, 25);
    }
    std::stable_sort(bestanden.begin(), bestanden.end(), [](const TBestand& a, const TBestand& b) {
      return rtl::casefold::LowerCase(a.naam) < rtl::casefold::LowerCase(b.naam);
    });
    GrdBestanden->setRowCount(static_cast<int>(bestanden.size()));
    for (int r = 0; r < static_cast<int>(bestanden.size()); ++r) {
      const TBestand& b = bestanden[r];
      auto* naam = new QTableWidgetItem(ToQString(rtl::casefold::LowerCase(b.naam)));
      naam->setData(Qt::UserRole, ToQString(b.naam));
      naam->setData(Qt::UserRole + 1, ToQString(b.reden));
      GrdBestanden->setItem(r, 0, naam);
      GrdBestanden->setItem(r, 1, new QTableWidgetItem(ToQString(" " + b.omschrijving)));
      GrdBestanden->setItem(r, 2, new QTableWidgetItem(ToQString(" " + b.valuta)));
      if (!b.reden.empty())
        for (int k = 0; k < GrdBestanden->columnCount(); ++k)
          GrdBestanden->item(r, k)->setFlags(GrdBestanden->item(r, k)->flags() &
                                             ~Qt::ItemIsEnabled);
    }
  } catch (const std::exception&) {
    // The list shows what could be read.
  }
  PasKolommenAan();
  selectie_.clear();
  Herteken();
}

void TOpenDialogFrm::PasKolommenAan() {
  // Names and descriptions are shown whole: the columns grow from 80 and 290 to what they hold
  // (the grid then scrolls sideways), and each cell's hint holds its whole text.
  const QFontMetrics fm(GrdBestanden->font());
  constexpr int kMarge = 12;
  for (int col = 0; col < 2; ++col) {
    int breedte = col == 0 ? 80 : 290;
    if (const QTableWidgetItem* kop = GrdBestanden->horizontalHeaderItem(col))
      breedte = std::max(
          breedte,
          QFontMetrics(GrdBestanden->horizontalHeader()->font()).horizontalAdvance(kop->text()) +
              2 * kMarge);
    for (int row = 0; row < GrdBestanden->rowCount(); ++row) {
      QTableWidgetItem* item = GrdBestanden->item(row, col);
      if (item == nullptr) continue;
      item->setToolTip(item->text().trimmed());
      breedte = std::max(breedte, fm.horizontalAdvance(item->text()) + kMarge);
    }
    GrdBestanden->setColumnWidth(col, breedte);
  }
  // The list keeps room for the names and 290 pixels of description whatever the folder's path:
  // the window grows rather than the list shrinking.
  GrdBestanden->setMinimumWidth(
      GrdBestanden->columnWidth(0) + std::min(GrdBestanden->columnWidth(1), 290) +
      GrdBestanden->verticalScrollBar()->sizeHint().width() + 2 * GrdBestanden->frameWidth() +
      (GrdBestanden->isColumnHidden(2) ? 0 : GrdBestanden->columnWidth(2)));
}

std::string TOpenDialogFrm::RijBestand(int Row) const {
  const QTableWidgetItem* item = GrdBestanden->item(Row, 0);
  return item ? FromQString(item->data(Qt::UserRole).toString()) : std::string();
}

std::string TOpenDialogFrm::RijReden(int Row) const {
  const QTableWidgetItem* item = GrdBestanden->item(Row, 0);
  return item ? FromQString(item->data(Qt::UserRole + 1).toString()) : std::string();
}

std::string TOpenDialogFrm::GetGridValuta(int Row) const {
  const QTableWidgetItem* item = GrdBestanden->item(Row, 2);
  return item ? ZonderSpaties(FromQString(item->text())) : std::string();
}

void TOpenDialogFrm::Herteken() {
  const QPalette p = GrdBestanden->palette();
  for (int r = 0; r < GrdBestanden->rowCount(); ++r) {
    const bool gekozen = selectie_.count(r) != 0;
    const bool geweigerd = !RijReden(r).empty();
    for (int k = 0; k < GrdBestanden->columnCount(); ++k) {
      QTableWidgetItem* item = GrdBestanden->item(r, k);
      if (!item) {
        item = new QTableWidgetItem;
        GrdBestanden->setItem(r, k, item);
      }
      item->setBackground(p.color(gekozen ? QPalette::Highlight : QPalette::Base));
      item->setForeground(
          geweigerd ? p.color(QPalette::Disabled, QPalette::WindowText)
                    : p.color(gekozen ? QPalette::HighlightedText : QPalette::WindowText));
    }
  }
  GrdBestanden->viewport()->update();
}

void TOpenDialogFrm::MeldGeweigerd(const std::string& naam, const std::string& reden) const {
  rtl::Messages().MessageDlg(
      "De valuta van uitvoerset \"" + naam + "\" kan niet gelezen worden: " + reden + ".",
      rtl::mtWarning, rtl::mbOK);
}

void TOpenDialogFrm::ZonderGeweigerd() {
  std::erase_if(selectie_, [this](int r) { return !RijReden(r).empty(); });
}

void TOpenDialogFrm::GridEnter(int Row) {
  if (Row < 0 || Row >= GrdBestanden->rowCount() || !RijReden(Row).empty()) return;
  selectie_.insert(Row);
  Herteken();
}

void TOpenDialogFrm::GridMouseUp(int Row, Qt::KeyboardModifiers modifiers) {
  if (Row < 0 || Row >= GrdBestanden->rowCount()) return;
  // A row that cannot be chosen says why, and leaves the selection as it was.
  if (const std::string reden = RijReden(Row); !reden.empty()) {
    MeldGeweigerd(RijBestand(Row), reden);
    return;
  }
  modifiers &= ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier && !EnkeleKeuze()) {
    if (!selectie_.erase(Row)) selectie_.insert(Row);
  } else if (modifiers == Qt::ShiftModifier && !EnkeleKeuze()) {
    const int van = selectie_.empty() ? Row : *selectie_.rbegin();
    for (int r = std::min(van, Row); r <= std::max(van, Row); ++r) selectie_.insert(r);
  } else {
    selectie_ = {Row};
  }
  ZonderGeweigerd();
  Herteken();
}

void TOpenDialogFrm::GridKeyUp(int Key, int Row, Qt::KeyboardModifiers modifiers) {
  if (Key != Qt::Key_Left && Key != Qt::Key_Up && Key != Qt::Key_Right && Key != Qt::Key_Down)
    return;
  if (Row < 0 || Row >= GrdBestanden->rowCount()) return;
  modifiers &= ~Qt::KeypadModifier;
  if (modifiers == Qt::ShiftModifier && !EnkeleKeuze() && !selectie_.empty()) {
    const int anker = Row < *selectie_.begin() ? *selectie_.rbegin() : *selectie_.begin();
    selectie_.clear();
    for (int r = std::min(anker, Row); r <= std::max(anker, Row); ++r) selectie_.insert(r);
  } else {
    selectie_ = {Row};
  }
  ZonderGeweigerd();
  Herteken();
}

void TOpenDialogFrm::BtnOkClick() {
  // Rows without a file (the empty row of an empty list) choose nothing.
  std::vector<TKeuze> gekozen;
  for (int r : selectie_)
    if (!RijBestand(r).empty()) gekozen.push_back({RijBestand(r), GetGridValuta(r)});
  Bevestig(gekozen);
}

void TOpenDialogFrm::Bevestig(const std::vector<TKeuze>& gekozen) {
  try {
    if (!gekozen.empty()) dialog_.FileName = Pad() + "/" + gekozen.front().naam;
    std::string c;
    std::vector<std::string> geweigerd;
    for (const TKeuze& keuze : gekozen) {
      const std::string& valuta = keuze.valuta;
      if (c.empty() || c == "nvt") c = valuta;
      if (c == valuta) dialog_.SelValuta = valuta;
      if (c != "nvt" && valuta != c) {
        geweigerd.push_back(keuze.naam);
        continue;
      }
      dialog_.Bestanden.push_back(Pad() + "/" + keuze.naam + (c.empty() ? "" : "|" + c));
    }
    if (!geweigerd.empty()) {
      std::string namen;
      for (size_t i = 0; i < geweigerd.size(); ++i) {
        if (i > 0) namen += i + 1 == geweigerd.size() ? " en " : "; ";
        namen += geweigerd[i];
      }
      const std::string tekst =
          geweigerd.size() == 1
              ? "De valuta van uitvoerset \"" + namen + "\" is anders dan de " +
                    "valuta van het plan dat eerder in de lijst met selecties staat " + "(" + c +
                    ") en wordt daarom gewijgerd."
              : "De valuta van uitvoersets \"" + namen + "\" zijn anders dan de " +
                    "valuta van geselecteerde plannen die hoger in de lijst met selecties staan " +
                    "(" + c + ") en worden daarom gewijgerd.";
      rtl::Messages().MessageDlg(tekst, rtl::mtInformation, rtl::mbOK);
    }
  } catch (const std::exception& e) {
    Fout("Fout in uLxOpndlgFrm.BtnOkClick: " + ExceptionTekst(e));
  }
  done(QDialog::Accepted);
}

void TOpenDialogFrm::BtnAnnulerenClick() { done(QDialog::Rejected); }

void TOpenDialogFrm::edtFileEnter() {
  try {
    std::string tekst = FromQString(edtFile->text());
    // A folder and a name: go to the folder first, then take the name.
    if (tekst.find('/') != std::string::npos) {
      const std::string pad = tekst.starts_with('/') ? tekst : map_ + tekst;
      const std::string map = rtl::DirectoryExists(pad) ? pad : rtl::ExtractFilePath(pad);
      if (rtl::DirectoryExists(map)) {
        ZetMap(map);
        tekst = map == pad ? "" : rtl::ExtractFileName(pad);
      }
    }
    // Empty text or a mask: list the folder under it.
    if (tekst.empty() || tekst.find_first_of("*?") != std::string::npos) {
      if (!tekst.empty()) masker_ = tekst;
      edtFile->setText(ToQString(masker_));
      VulGrdBestanden();
      return;
    }
    // A name of this folder, letter case aside: a folder to go to, or the file chosen.
    const std::string pad =
        tekst.find('/') == std::string::npos ? rtl::FindFileInFolder(map_, tekst) : "";
    if (!pad.empty() && rtl::DirectoryExists(pad)) {
      ZetMap(pad);
      edtFile->setText(ToQString(masker_));
      return;
    }
    if (pad.empty() || !rtl::FileExists(pad)) {
      rtl::Messages().MessageDlg("Het bestand \"" + tekst + "\" is niet gevonden.", rtl::mtWarning,
                                 rtl::mbOK);
      return;
    }
    std::string omschrijving, valuta, reden;
    GetFileInfo(pad, omschrijving, valuta, reden);
    valuta = rtl::casefold::LowerCase(valuta);
    const std::string naam = rtl::ExtractFileName(pad);
    if (!reden.empty()) {
      MeldGeweigerd(naam, reden);
    } else if (valuta.empty()) {
      rtl::Messages().MessageDlg("Het bestand \"" + naam + "\" kan niet gelezen worden.",
                                 rtl::mtWarning, rtl::mbOK);
    } else if (!Aangeboden(valuta)) {
      rtl::Messages().MessageDlg(
          "De valuta van \"" + naam + "\" (" + valuta + ") kan hier niet gekozen worden.",
          rtl::mtWarning, rtl::mbOK);
    } else {
      Bevestig({{naam, valuta}});
    }
  } catch (const std::exception& e) {
    Fout(ExceptionTekst(e));
  }
}

bool TOpenDialogFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtFile && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      edtFileEnter();
      return true;
    }
  } else if (watched == GrdBestanden) {
    if (event->type() == QEvent::FocusIn) {
      GridEnter(GrdBestanden->currentRow());
    } else if (event->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(event);
      GridKeyUp(k->key(), GrdBestanden->currentRow(), k->modifiers());
    }
  } else if (watched == GrdBestanden->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton)
        GridMouseUp(GrdBestanden->rowAt(m->position().toPoint().y()), m->modifiers());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      // A double click on a row that cannot be chosen confirms nothing: its click said why.
      const int rij =
          GrdBestanden->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
      if (rij < 0 || RijReden(rij).empty()) BtnOkClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace input
