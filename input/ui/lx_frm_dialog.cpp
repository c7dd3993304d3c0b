/*
 * Shows one alternative as a grid of caption, basis answer and alternative value, with one spin
 * edit and one combo box moved over the value cell being edited. Vul must come first: it keeps the
 * caller's pointers and builds the rows, after which ShowModal has Toon place the first editor.
 * Input goes into the cell texts and reaches the alternative in BtnOKClick, so Annuleren drops it.
 * Rows count from 1 in the methods and in rij_, columns from 0. While vullend_ is set, editor
 * signals are not taken for input.
 */
#include "input/ui/lx_frm_dialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"
#include "input/ui/lx_alt.h"

using forms::dtExtended;
using forms::FromQString;
using forms::TLxForm;
using forms::TlxSpinEdit;
using forms::ToQString;
using zlk::TrimBlanks;
using zlk::TrimLeftBlanks;
using zlk::TrimRightBlanks;

namespace input {

namespace {

constexpr int kRij = 24;

bool IsLeeg(const std::string& s) { return rtl::casefold::Equal(s, "leeg"); }

std::vector<std::string> Splits(const std::string& text, char sep) {
  std::vector<std::string> delen;
  size_t begin = 0;
  for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, begin)) {
    delen.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  delen.push_back(text.substr(begin));
  return delen;
}

// "page code" and "question code" after "|" or "=>", leading blanks skipped.
TVraag* Genoemd(const TVraagList& list, const std::string& naam) {
  const std::string t = TrimLeftBlanks(naam);
  const size_t blank = t.find(' ');
  if (blank == std::string::npos) return nullptr;
  return list.FindVraag(t.substr(0, blank), TrimBlanks(t.substr(blank + 1)));
}

// Every "@" with a number and a blank becomes the display answer of that question.
std::string VervangVerwijzingen(const TVraagList& list, std::string text) {
  // With "40" as the answer to question 12, "@12 jaar" becomes "40 jaar": the blank only ends the
  // number and stays. An unknown number is replaced by nothing.
  size_t at = text.find('@');
  while (at != std::string::npos) {
    size_t end = at + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > at + 1 && end < text.size() && text[end] == ' ') {
      const TVraag* q = list.VraagByNr(rtl::StrToInt(text.substr(at + 1, end - at - 1)));
      const std::string antw = q != nullptr ? q->DisplayText() : std::string();
      text.replace(at, end - at, antw);
      // The search goes on behind the inserted answer, so an "@" inside an answer is not expanded
      // in its turn.
      at = text.find('@', at + antw.size());
    } else {
      at = text.find('@', at + 1);
    }
  }
  return text;
}

}  // namespace

// Each round makes the step ten times larger and takes off a decimal, down to none. From 0 to 100
// the span is 101, which takes three rounds (10.1, 1.01, 0.101): increment 10, no decimals. Equal
// limits give a span of 1, so the loop is skipped and 0.01 with two decimals remains.
TSpinStap SpinStap(double minimum, double maximum) {
  TSpinStap s{2, 0.01};
  double span = maximum - minimum + 1;
  while (span > 1) {
    span /= 10;
    s.increment *= 10;
    if (s.decimals > 0) --s.decimals;
  }
  return s;
}

TlxFrmDialog::TlxFrmDialog(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmDialog"));
  setWindowTitle(QStringLiteral("Dialoog"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  GrdVragen = new QTableWidget(0, 3, this);
  GrdVragen->setObjectName(QStringLiteral("GrdVragen"));
  GrdVragen->verticalHeader()->hide();
  GrdVragen->verticalHeader()->setDefaultSectionSize(kRij);
  GrdVragen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The grid is as high as its rows: a scroll bar would only take room.
  GrdVragen->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  GrdVragen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrdVragen->setSelectionMode(QAbstractItemView::SingleSelection);
  GrdVragen->setPalette(QPalette(palette().color(QPalette::Window)));
  GrdVragen->setColumnWidth(0, 370);
  GrdVragen->setColumnWidth(1, 70);
  GrdVragen->setColumnWidth(2, 120);
  GrdVragen->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Alternatief")});
  GrdVragen->move(8, 8);
  GrdVragen->resize(370 + 70 + 120 + 2 * GrdVragen->frameWidth(), 100);
  // Both editors are children of the viewport, because PlaatsEditor places them with
  // visualItemRect, which gives viewport coordinates.
  EdtFloat = new TlxSpinEdit(GrdVragen->viewport());
  EdtFloat->setObjectName(QStringLiteral("EdtFloat"));
  EdtFloat->hide();
  EdtFloat->installEventFilter(this);
  CbxAlpha = new QComboBox(GrdVragen->viewport());
  CbxAlpha->setObjectName(QStringLiteral("CbxAlpha"));
  CbxAlpha->hide();
  BtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BtnOK->setDefault(true);
  BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
  // Only the value column of an editable row can be chosen.
  connect(GrdVragen, &QTableWidget::cellClicked, this, [this](int row, int col) {
    // A refused number keeps its editor: the current cell goes back to the row being edited. rij_
    // counts from 1, setCurrentCell from 0.
    if (!EditorGeldig()) {
      GrdVragen->setCurrentCell(rij_ - 1, 2);
      return;
    }
    if (col == 2 && !IsInfo(row + 1)) PlaatsEditor(row + 1);
  });
  connect(EdtFloat, &TlxSpinEdit::Changed, this, [this] {
    if (vullend_ || rij_ < 0) return;
    double v = EdtFloat->Value();
    if (v < 0.00001) v = 0;
    const TVraag* q = RijVraag(rij_);
    const bool geheel = dynamic_cast<const TVraagInteger*>(q) != nullptr;
    ZetCel(rij_, 2, geheel ? rtl::IntToStr(static_cast<int64_t>(v)) : rtl::FloatToStr(v));
    BerekenInfo();
  });
  connect(CbxAlpha, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (vullend_ || rij_ < 0) return;
    ZetCel(rij_, 2, FromQString(t));
  });
}

std::string TlxFrmDialog::Cel(int row, int col) const {
  const QTableWidgetItem* item = GrdVragen->item(row - 1, col);
  return item != nullptr ? FromQString(item->text()) : std::string();
}

void TlxFrmDialog::ZetCel(int row, int col, const std::string& text) {
  QTableWidgetItem* item = GrdVragen->item(row - 1, col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    GrdVragen->setItem(row - 1, col, item);
  }
  item->setText(ToQString(text));
}

// Null for a row outside the grid, and for each row after Sluit, which empties vragen_.
TVraag* TlxFrmDialog::RijVraag(int row) const {
  if (list_ == nullptr || row < 1 || row > static_cast<int>(vragen_.size())) return nullptr;
  return list_->VraagByNr(vragen_[static_cast<size_t>(row - 1)]);
}

bool TlxFrmDialog::IsInfo(int row) const {
  if (alt_ == nullptr || row < 1 || row > static_cast<int>(alt_->vragen.size())) return false;
  return alt_->vragen[static_cast<size_t>(row - 1)]->kind == tbInfo;
}

// "Lengte|P1 A.2" gives "Lengte", while "|P1 A.2" borrows the text of the named question, or stays
// empty when that is not found. References are filled in last, so those in a borrowed text are
// replaced too.
std::string TlxFrmDialog::Bijschrift(const TVraag* q) const {
  std::string t = q->Tekst();
  const size_t bar = t.find('|');
  if (bar == 0) {
    const TVraag* genoemd = Genoemd(*list_, t.substr(1));
    t = genoemd != nullptr ? genoemd->Tekst() : std::string();
  } else if (bar != std::string::npos) {
    t = t.substr(0, bar);
  }
  return TrimRightBlanks(VervangVerwijzingen(*list_, t));
}

void TlxFrmDialog::Vul(const std::string& caption, TAlt* alt, TVraagList* list,
                       const std::vector<std::string>* alt_antwoorden,
                       const std::string& set_naam) {
  alt_ = alt;
  list_ = list;
  alt_antwoorden_ = alt_antwoorden;
  vullend_ = true;
  setWindowTitle(ToQString(caption));
  EdtFloat->hide();
  CbxAlpha->hide();
  const std::string naam = rtl::ChangeFileExt(rtl::ExtractFileName(set_naam), "");
  GrdVragen->setHorizontalHeaderLabels(
      {QString(), ToQString(rtl::casefold::UpperCase(naam)), QStringLiteral("Alternatief")});
  vragen_.clear();
  bewerkbaar_ = 0;
  rij_ = -1;
  GrdVragen->clearContents();
  GrdVragen->setRowCount(static_cast<int>(alt->vragen.size()));
  for (size_t i = 0; i < alt->vragen.size(); ++i) {
    const TAltVraag& v = *alt->vragen[i];
    // Stored even when the question is not found below, so that index row - 1 means the same row
    // in vragen_ and in alt->vragen.
    vragen_.push_back(v.vraag);
    const int row = static_cast<int>(i) + 1;
    if (v.kind == tbVraag) ++bewerkbaar_;
    const TVraag* q = list->VraagByNr(v.vraag);
    if (q == nullptr) continue;
    std::string bijschrift = Bijschrift(q);
    if (!bijschrift.empty())
      bijschrift = rtl::casefold::UpperCase(bijschrift.substr(0, 1)) + bijschrift.substr(1);
    ZetCel(row, 0, bijschrift);
    const size_t bar = q->Tekst().find('|');
    const TVraag* basis =
        bar != std::string::npos ? Genoemd(*list, q->Tekst().substr(bar + 1)) : nullptr;
    ZetCel(row, 1, basis != nullptr ? basis->DisplayText() : std::string());
    const std::string waarde = v.GetWaarde(*list, *alt_antwoorden);
    ZetCel(row, 2, IsLeeg(waarde) ? std::string() : waarde);
    if (v.kind == tbInfo) {
      QTableWidgetItem* item = GrdVragen->item(row - 1, 2);
      QFont f = item->font();
      f.setBold(true);
      // The lower bound keeps the size above zero, as Qt requires; pointSizeF gives -1 for a font
      // set in pixels.
      f.setPointSizeF(std::max(1.0, f.pointSizeF() - 2));
      item->setFont(f);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setText(QStringLiteral("info"));
    }
    // Only the value of an editable row can be chosen.
    for (int col = 0; col < 3; ++col) {
      QTableWidgetItem* item = GrdVragen->item(row - 1, col);
      if (item != nullptr && (col < 2 || v.kind == tbInfo)) item->setFlags(Qt::ItemIsEnabled);
    }
  }
  // Has to come before the placing below: the buttons and the window take their position and size
  // from the grid's new width.
  PasKolommenAan();
  const int hoogte = GrdVragen->rowCount() * (kRij + 1) +
                     GrdVragen->horizontalHeader()->sizeHint().height() +
                     2 * GrdVragen->frameWidth();
  GrdVragen->setFixedHeight(hoogte);
  const int top = GrdVragen->y() + hoogte + 11;
  BtnOK->move(GrdVragen->x() + GrdVragen->width() - 2 * 90 - 10, top);
  BtnAnnuleren->move(GrdVragen->x() + GrdVragen->width() - 90, top);
  BtnOK->resize(85, 25);
  BtnAnnuleren->resize(85, 25);
  setFixedSize(GrdVragen->x() * 2 + GrdVragen->width(), top + 25 + 41);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  vullend_ = false;
}

void TlxFrmDialog::PasKolommenAan() {
  // The set's name in the heading and the values are shown whole: their columns grow from the
  // widths the dialog was made with, and the window with them. A caption too long for its column
  // can be read in its hint.
  const std::array<int, 3> basis{370, 70, 120};
  const QFontMetrics kop(GrdVragen->horizontalHeader()->font());
  constexpr int kMarge = 16;
  int totaal = 0;
  for (int col = 0; col < 3; ++col) {
    int breedte = basis[static_cast<size_t>(col)];
    if (col > 0) {
      if (const QTableWidgetItem* item = GrdVragen->horizontalHeaderItem(col))
        breedte = std::max(breedte, kop.horizontalAdvance(item->text()) + kMarge);
    }
    for (int row = 0; row < GrdVragen->rowCount(); ++row) {
      QTableWidgetItem* item = GrdVragen->item(row, col);
      if (item == nullptr) continue;
      // Measured in the item's own font, since info rows have a smaller bold one. A value of 130
      // pixels needs 146 and widens column 2 from 120 to 146.
      const int nodig = QFontMetrics(item->font()).horizontalAdvance(item->text()) + kMarge;
      if (col > 0) {
        breedte = std::max(breedte, nodig);
      } else {
        item->setToolTip(nodig > breedte ? item->text() : QString());
      }
    }
    GrdVragen->setColumnWidth(col, breedte);
    totaal += breedte;
  }
  GrdVragen->setFixedWidth(totaal + 2 * GrdVragen->frameWidth());
}

void TlxFrmDialog::Toon() {
  // Leading info rows are skipped, but the loop stops at the last row, so the index stays inside
  // the grid when all rows are info.
  int row = 1;
  while (IsInfo(row) && row < static_cast<int>(vragen_.size())) ++row;
  if (!vragen_.empty()) {
    GrdVragen->setCurrentCell(row - 1, 2);
    PlaatsEditor(row);
  }
  BerekenInfo();
}

void TlxFrmDialog::PlaatsEditor(int row) {
  EdtFloat->hide();
  CbxAlpha->hide();
  TVraag* q = RijVraag(row);
  if (q == nullptr) return;
  rij_ = row;
  vullend_ = true;
  // Clears vullend_ on each way out, including the early return for a cell without a number; if it
  // stayed set, later input would not reach the cells.
  struct Klaar {
    bool& f;
    ~Klaar() { f = false; }
  } klaar{vullend_};
  TAntwBlok* blok = GeldigBlok(q);
  // Without a block from GeldigBlok the question's last one supplies the ranges or choices. A
  // question without blocks leaves blok null, hence the test in the loop over the answers.
  if (blok == nullptr && q->LAntwBlok()->Count() > 0) {
    blok = q->LAntwBlok()->Blok(q->LAntwBlok()->Count() - 1);
  }
  const QRect cel = GrdVragen->visualItemRect(GrdVragen->item(row - 1, 2));
  if (dynamic_cast<TVraagGetal*>(q) != nullptr) {
    const std::string ranges = GetKeuzeTekstBlok(blok);
    EdtFloat->SetDataType(dtExtended);
    EdtFloat->SetMinMax(ranges);
    double laag = 0;
    double hoog = 0;
    // The first and last piece bound the ranges as a whole: "1|10|20|50" runs from 1 to 50, a span
    // of 50, which gives a step of 1 without decimals. With fewer than two pieces both limits stay
    // 0 and the step is 0.01.
    const std::vector<std::string> delen = Splits(ranges, '|');
    if (delen.size() >= 2) {
      rtl::TryStrToFloat(delen.front(), laag);
      rtl::TryStrToFloat(delen.back(), hoog);
    }
    const TSpinStap stap = SpinStap(laag, hoog);
    EdtFloat->SetDecimals(static_cast<uint16_t>(stap.decimals));
    EdtFloat->SetIncrement(stap.increment);
    double waarde = 0;
    if (!rtl::TryStrToFloat(Cel(row, 2), waarde)) return;
    EdtFloat->SetValue(waarde);
    EdtFloat->setGeometry(cel);
    EdtFloat->show();
    EdtFloat->setFocus();
  } else if (dynamic_cast<TVraagAlpha*>(q) != nullptr) {
    CbxAlpha->clear();
    for (int i = 0; blok != nullptr && i < blok->LAntw()->Count(); ++i) {
      const TAntwAbstract* a = blok->LAntw()->GetAntwAbstract(i);
      if (a != nullptr && !IsLeeg(a->EditorListText())) {
        CbxAlpha->addItem(ToQString(a->EditorListText()));
      }
    }
    // The cell's text is selected if the list has it, otherwise the block's default; -1 selects
    // nothing. As vullend_ is set, this selection is not written to the cell.
    int i = CbxAlpha->findText(ToQString(Cel(row, 2)));
    if (i < 0) i = CbxAlpha->findText(ToQString(BlokStandaard(blok)));
    CbxAlpha->setCurrentIndex(i);
    CbxAlpha->setGeometry(cel);
    CbxAlpha->setVisible(CbxAlpha->count() > 1);
  } else {
    rtl::Messages().MessageDlg("DIALOG Error 14: geen TVraagGetal of TVraagAlpha", rtl::mtError,
                               rtl::TMsgDlgButtons{rtl::mbOK});
  }
}

// Works out the default of a row's question by first giving the questions before it on its page
// the answers of this dialog. Only names with the same first character and a dot count: for "B1.3"
// that takes in "B1.2", but not "A1.1" or "B2". Each gets its cell value if it has an editable row
// up to this one, otherwise its own block default. Without a page, or when the question's own name
// has no dot, the result is empty.
std::string TlxFrmDialog::Afgeleid(int row) {
  TVraag* d = RijVraag(row);
  if (d == nullptr || list_ == nullptr) return {};
  const TPagina* page = d->GetPagina();
  const std::string code_d = TrimBlanks(d->Naam());
  const int eerste = vragen_.empty() ? 0 : vragen_.front();
  std::vector<std::pair<TVraag*, std::string>> bewaard;
  std::string uitkomst;
  for (int i = 0; page != nullptr && i < page->LVraag()->Count(); ++i) {
    auto* j = dynamic_cast<TVraag*>(page->LVraag()->GetItem(i));
    if (j == nullptr) continue;
    const std::string code = TrimBlanks(j->Naam());
    if (code.empty() || code[0] != code_d[0] || code.find('.') == std::string::npos) continue;
    if (j == d) {
      // Lookups cached before the answers changed could lead to another block, so the cache goes
      // first. The loop ends at d, so the row's own cell plays no part in its default.
      list_->ResetOpzoekCache();
      uitkomst = BlokStandaard(GeldigBlok(d));
      break;
    }
    const int nr = j->ProgrammaNummer();
    // Questions numbered below that of the first row keep the answer they have.
    if (nr < eerste) continue;
    int r = 0;
    for (int k = 1; k <= row; ++k) {
      if (vragen_[static_cast<size_t>(k - 1)] == nr && !IsInfo(k)) r = k;
    }
    if (r > 0) {
      // The cell value only stands in for the real answer, which is kept here and put back after
      // the loop.
      bewaard.emplace_back(j, j->GetAntwText());
      j->SetAntwText(Cel(r, 2));
    } else {
      j->TakeBlokStandaard(GeldigBlok(j));
    }
  }
  for (auto& [q, antw] : bewaard) q->SetAntwText(antw);
  return IsLeeg(uitkomst) ? std::string() : uitkomst;
}

void TlxFrmDialog::BerekenInfo() {
  if (alt_ == nullptr) return;
  for (int row = 1; row <= static_cast<int>(vragen_.size()); ++row) {
    if (!IsInfo(row)) continue;
    // The cell keeps showing "info"; the value rides along with it.
    GrdVragen->item(row - 1, 2)->setData(Qt::UserRole, ToQString(Afgeleid(row)));
  }
}

std::string TlxFrmDialog::Info(int row) const {
  const QTableWidgetItem* item = GrdVragen->item(row - 1, 2);
  return item != nullptr ? FromQString(item->data(Qt::UserRole).toString()) : std::string();
}

// An empty or non-numeric default leaves the spin edit as it was.
void TlxFrmDialog::StandaardInvoegen() {
  if (rij_ < 0) return;
  double v = 0;
  if (rtl::TryStrToFloat(Afgeleid(rij_), v)) EdtFloat->SetValue(v);
}

bool TlxFrmDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EdtFloat && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
    StandaardInvoegen();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// A hidden editor passes without a beep. isHidden, unlike isVisible, looks at the editor's own
// state, so a number is also checked while the dialog itself is not on screen.
bool TlxFrmDialog::EditorGeldig() {
  // As in the question grid: a number outside its ranges is refused with a beep and the editor
  // keeps it, selected; the cell holds the last value that was inside.
  return EdtFloat->isHidden() || rij_ < 1 || EdtFloat->ValidateEntry();
}

void TlxFrmDialog::BtnOKClick() {
  if (bewerkbaar_ == 0) {
    done(2);
    return;
  }
  if (!EditorGeldig()) return;
  bool opgeslagen = false;
  for (int row = 1; row <= static_cast<int>(vragen_.size()); ++row) {
    TAltVraag& v = *alt_->vragen[static_cast<size_t>(row - 1)];
    if (v.kind == tbInfo) continue;
    const std::string waarde = Cel(row, 2);
    // A row is skipped only if its cell equals both the basis and the value in force. With basis
    // 10 and alternative 12, typing 10 is stored because it replaces the 12, and leaving 12 is
    // stored because it differs from the basis.
    if (Cel(row, 1) == waarde && waarde == v.GetWaarde(*list_, *alt_antwoorden_)) continue;
    v.value = waarde;
    if (OnNieuweSet) OnNieuweSet();
    opgeslagen = true;
  }
  // done comes after the loop because it empties vragen_. With nothing stored the dialog stays
  // open; AutoRun only drops the message.
  if (opgeslagen) {
    alt_->SetHint();
    alt_->heeft_waarden = true;
    done(1);
  } else if (!AutoRun) {
    rtl::Messages().MessageDlg("Alternatief en basisset zijn gelijk!", rtl::mtError,
                               rtl::TMsgDlgButtons{rtl::mbOK});
  }
}

int TlxFrmDialog::ShowModal() {
  Toon();
  return forms::RunDialog(*this, "Alternatief", 1, "OK");
}

void TlxFrmDialog::Sluit() { vragen_.clear(); }

// OK, Annuleren and Escape all close through here, so the row numbers go each time and Vul has to
// run again before the next ShowModal.
void TlxFrmDialog::done(int result) {
  Sluit();
  QDialog::done(result);
}

}  // namespace input
