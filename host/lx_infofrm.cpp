/*
 * Builds the about window in two stages. The constructor makes the widgets at provisional places
 * with empty values; Fill then reads the texts from the owner box, stacks the rows that have a
 * value, sizes the module list to its lines and derives the panel, window and footer positions
 * from that. Clicks on the logo and the two links, and focus on the list, arrive through
 * eventFilter, since plain labels have no click signal. The window refers to the box and does not
 * copy it, so the box must stay alive.
 */
#include "host/lx_infofrm.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_text.h"
#include "base/rtl/files.h"
#include "base/rtl/stringlist.h"
#include "host/lx_infobox.h"

using forms::ToQString;

namespace host {

namespace {

// Equals the 474 pixels of the logo and the panel plus a margin of 9 on both sides.
constexpr int kClientWidth = 492;
constexpr int kRowHeight = 13;
constexpr int kTabStop = 75;     // the module text's column in the module list
// The constructor places the first row at this same height as a literal; Fill's value is the one
// that counts in the end.
constexpr int kEersteRij = 79;   // the first row under the program's name
constexpr int kRijAfstand = 18;  // from one row to the next
constexpr int kVoorLijst = 14;   // between the last row and the module list
constexpr int kOnderMarge = 13;  // below the last row or the module list

// The parent owns the label. Captions pass a null name and get no object name. The height is one
// row plus 2 pixels, 15 in all, which Fill uses again as the least height of a row.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(QLatin1String(name));
  label->setGeometry(left, top, width, kRowHeight + 2);
  return label;
}

// Module lines are a name, a TAB and a text: the text stands in its own column.
class TabDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the item's background through the style and then the text itself in two pieces, because
  // the standard drawing would put the whole line, TAB included, in one run.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    // -1 when the line has no TAB; the whole text then goes in the first column and the second is
    // skipped.
    const int tab = text.indexOf(QLatin1Char('\t'));
    const QRect r = option.rect;
    // The view uses the same painter for its other items, so font and pen are put back afterwards.
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, tab < 0 ? text : text.left(tab));
    if (tab >= 0) {
      painter->drawText(r.adjusted(kTabStop, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        text.mid(tab + 1));
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Keeps the rows at exactly the height Fill multiplies by the number of modules; a taller row
    // would be cut off, as the list has no scroll bar.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
  }
};

}  // namespace

// Lengths are counted in bytes of the std::string. A name of 45 with blanks at index 12 and 30 is
// cut at 30: the first part has 30 characters, the second the 14 after the blank. A blank at index
// 39 or later is not considered.
std::pair<std::string, std::string> SplitProgramName(const std::string& naam) {
  if (naam.size() <= 40) return {naam, std::string()};
  // The last blank among characters 1 to 39.
  const std::size_t blank = naam.find_last_of(' ', 38);
  // Without a usable blank the name is not broken inside a word: it goes whole to the second line,
  // up to 255 characters.
  if (blank == std::string::npos) return {std::string(), naam.substr(0, 255)};
  return {naam.substr(0, blank), naam.substr(blank + 1, 255)};
}

// Leaves the value labels empty; Fill must follow before the window is shown.
TFrmInfo::TFrmInfo(TLxInfoBox& owner, QWidget* parent) : QDialog(parent), owner_(owner) {
  setObjectName(QStringLiteral("FrmInfo"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  resize(kClientWidth, 364);

  ImgLogo = new QLabel(this);
  ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
  ImgLogo->setGeometry(9, 8, 474, 72);
  ImgLogo->setAlignment(Qt::AlignCenter);
  ImgLogo->setCursor(Qt::PointingHandCursor);
  ImgLogo->installEventFilter(this);

  PnlInfo = new QFrame(this);
  PnlInfo->setObjectName(QStringLiteral("PnlInfo"));
  PnlInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PnlInfo->setGeometry(9, 86, 474, 232);

  LblProgrammaNaam = new QLabel(PnlInfo);
  LblProgrammaNaam->setObjectName(QStringLiteral("LblProgrammaNaam"));
  QFont big = font();
  big.setPixelSize(24);
  big.setBold(true);
  LblProgrammaNaam->setFont(big);
  LblProgrammaNaam->setGeometry(20, 10, 440, 62);
  LblProgrammaNaam->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  QLabel* kopProgramma = MakeLabel(PnlInfo, nullptr, QStringLiteral("Programma:"), 20, 79, 92);
  LblProgrammaAfkorting = MakeLabel(PnlInfo, "LblProgrammaAfkorting", {}, 115, 79, 340);
  QLabel* kopVersie = MakeLabel(PnlInfo, nullptr, QStringLiteral("Versie:"), 20, 97, 92);
  LblVersie = MakeLabel(PnlInfo, "LblVersie", {}, 115, 97, 317);
  LblVersie->setWordWrap(true);
  LblVersie->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QLabel* kopDatum = MakeLabel(PnlInfo, nullptr, QStringLiteral("Versiedatum:"), 20, 115, 92);
  LblDatum = MakeLabel(PnlInfo, "LblDatum", {}, 115, 115, 340);
  // The lookup database is SQLite: its version stands where the database engine's belongs.
  QLabel* kopDatabase = MakeLabel(PnlInfo, nullptr, QStringLiteral("SQLite versie:"), 20, 169, 92);
  LblBDEVersie = MakeLabel(PnlInfo, "LblBDEVersie", {}, 115, 169, 340);
  QLabel* kopProgrammeur =
      MakeLabel(PnlInfo, nullptr, QStringLiteral("Ontwikkeld door:"), 20, 187, 92);
  LblProgrammeur = MakeLabel(PnlInfo, "LblProgrammeur", {}, 115, 187, 340);
  LblProgrammeur->setWordWrap(true);
  LblProgrammeur->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Fill lays out the rows in this order and skips those without a value, so a new row has to be
  // added here to be placed and hidden with the others.
  rijen_ = {{kopProgramma, LblProgrammaAfkorting},
            {kopVersie, LblVersie},
            {kopDatum, LblDatum},
            {kopDatabase, LblBDEVersie},
            {kopProgrammeur, LblProgrammeur}};
  LblDllsCaption = MakeLabel(PnlInfo, "LblDlls", QStringLiteral("Geladen DLL's:"), 20, 219, 92);

  LstDlls = new QListWidget(PnlInfo);
  LstDlls->setObjectName(QStringLiteral("LstDlls"));
  LstDlls->setGeometry(115, 219, 329, 0);
  LstDlls->setFrameShape(QFrame::NoFrame);
  // setItemDelegate does not take ownership; the list as parent deletes the delegate.
  LstDlls->setItemDelegate(new TabDelegate(LstDlls));
  // No scroll bars are needed, as Fill makes the list as high as its rows together.
  LstDlls->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LstDlls->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LstDlls->installEventFilter(this);

  PnlFooter = new QFrame(this);
  PnlFooter->setObjectName(QStringLiteral("PnlFooter"));
  PnlFooter->setGeometry(0, 86 + 232 + 6, kClientWidth, 56);
  kopHelpdesk_ = MakeLabel(PnlFooter, nullptr, QStringLiteral("Helpdesk:"), 12, 10, 60);
  LblHelpdesk = MakeLabel(PnlFooter, "LblHelpdesk", {}, 75, 10, 300);
  kopWebsite_ = MakeLabel(PnlFooter, nullptr, QStringLiteral("Website:"), 12, 30, 60);
  LblWebsite = MakeLabel(PnlFooter, "LblWebsite", {}, 75, 30, 300);
  QFont underlined = LblWebsite->font();
  underlined.setUnderline(true);
  LblWebsite->setFont(underlined);
  for (QLabel* link : {LblHelpdesk, LblWebsite}) {
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }
  BtnOK = new QPushButton(QStringLiteral("OK"), PnlFooter);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnOK->setGeometry(400, 15, 75, 25);
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Call it once per window: a short program name shifts its label down from where it stands, so a
// second call would shift it again.
void TFrmInfo::Fill() {
  // A logo that is not set, not found or not readable leaves the label empty, though still
  // clickable.
  if (!owner_.Logo.empty() && rtl::FileExists(owner_.Logo)) {
    const QPixmap logo = forms::PixmapFromFile(owner_.Logo);
    if (!logo.isNull()) {
      // Fitted inside 474 by 72 without distortion: a picture of 948 by 100 becomes 474 by 50.
      ImgLogo->setPixmap(
          logo.scaled(ImgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
  }
  LblHelpdesk->setText(ToQString(owner_.Helpdesk));
  LblWebsite->setText(ToQString("http://" + owner_.WebAdres));
  for (QLabel* l : {kopHelpdesk_, LblHelpdesk}) l->setVisible(!owner_.Helpdesk.empty());
  for (QLabel* l : {kopWebsite_, LblWebsite}) l->setVisible(!owner_.WebAdres.empty());
  LblProgrammaAfkorting->setText(ToQString(owner_.ProgAfkorting));

  auto [first, second] = SplitProgramName(owner_.ProgNaam);
  // The same limit of 40 as in SplitProgramName; the two must change together. A single line is
  // moved 20 pixels down, to the middle of the space for two.
  if (owner_.ProgNaam.size() <= 40) {
    LblProgrammaNaam->move(LblProgrammaNaam->x(), LblProgrammaNaam->y() + 20);
    LblProgrammaNaam->setText(ToQString(first));
  } else {
    LblProgrammaNaam->setText(ToQString(first) + QLatin1Char('\n') + ToQString(second));
  }

  LblVersie->setText(ToQString(owner_.Versie));
  LblDatum->setText(ToQString(owner_.Datum));
  LblBDEVersie->setText(ToQString(DatabaseVersion()));
  LblProgrammeur->setText(ToQString(owner_.Programmeur));

  // One row under the other, each as high as its text (a version too wide for its line takes a
  // second one); a row without a value is left out.
  int y = kEersteRij;
  for (const auto& [kop, waarde] : rijen_) {
    // Looks at the text and not at isVisible(), which is false for every label as long as the
    // window is not shown.
    const bool getoond = !waarde->text().isEmpty();
    kop->setVisible(getoond);
    waarde->setVisible(getoond);
    if (!getoond) continue;
    int hoogte = kRowHeight + 2;
    // The version gets at most one extra line: its row grows from 15 to 28 and the next one starts
    // 31 lower instead of 18.
    if (waarde == LblVersie && fontMetrics().horizontalAdvance(waarde->text()) > waarde->width())
      hoogte += kRowHeight;
    // The other wrapping value, the developer's name, takes as many lines as its width asks for.
    if (waarde->wordWrap() && waarde != LblVersie)
      hoogte = std::max(waarde->heightForWidth(waarde->width()), hoogte);
    kop->move(kop->x(), y);
    waarde->setGeometry(waarde->x(), y, waarde->width(), hoogte);
    y += kRijAfstand + (hoogte - kRowHeight - 2);
  }

  // Shown sorted as the class library sorts: without regard to letter case.
  rtl::TStringList sorted;
  // Sorting happens in a local list, so the box keeps its own order. Both settings come before the
  // lines are added, and equal lines are all kept.
  sorted.SetSorted(true);
  sorted.SetDuplicates(rtl::dupAccept);
  sorted.AddStrings(owner_.Dlls());
  LstDlls->clear();
  for (int i = 0; i < sorted.Count(); ++i) {
    // Giving the list as parent also appends the item; the list owns it, and clear() above deletes
    // earlier ones.
    auto* item = new QListWidgetItem(ToQString(sorted[i]), LstDlls);
    item->setSizeHint(QSize(LstDlls->width(), kRowHeight));
  }
  const int listHeight = kRowHeight * sorted.Count();
  // With five single-line rows y ends at 79 + 5 * 18 = 169, so the list starts at 183. Three
  // modules take 39, which makes the panel 183 + 39 + 13 = 235 high; without modules it is 169 +
  // 13 = 182.
  const int lijstTop = y + kVoorLijst;
  LblDllsCaption->move(LblDllsCaption->x(), lijstTop);
  LstDlls->setGeometry(LstDlls->x(), lijstTop, LstDlls->width(), listHeight);
  LstDlls->setVisible(sorted.Count() > 0);
  LblDllsCaption->setVisible(sorted.Count() > 0);
  PnlInfo->resize(PnlInfo->width(),
                  sorted.Count() == 0 ? y + kOnderMarge : lijstTop + listHeight + kOnderMarge);

  // 148 is the panel's top (86), the gap below it (6) and the footer (56). A panel of 235 gives a
  // window of 383 with the footer at 327.
  const int height = PnlInfo->height() + 148;
  setFixedSize(kClientWidth, height);
  PnlFooter->move(0, height - PnlFooter->height());
}

bool TFrmInfo::eventFilter(QObject* watched, QEvent* event) {
  // A press of any mouse button counts, and the help desk label leads to the website as well.
  // Returning true ends the event here.
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == ImgLogo || watched == LblHelpdesk || watched == LblWebsite)) {
    LblWebsiteMouseDown();
    return true;
  }
  // Focus on the list goes straight on to the OK button, but the event itself still takes its
  // normal course.
  if (event->type() == QEvent::FocusIn && watched == LstDlls) LstDllsClick();
  return QDialog::eventFilter(watched, event);
}

void TFrmInfo::LblWebsiteMouseDown() { GotoWebsite(owner_); }

void TFrmInfo::LstDllsClick() { BtnOK->setFocus(); }

}  // namespace host
