/*
 * Lets the user choose the frame lines of tables and shows their effect on three painted samples.
 * The choice is a set of seven bits in which bit i belongs to boxes_[i]; Kaders gathers it from
 * the boxes, and a sample asks for it anew each time it paints. A click therefore only has to
 * repaint the samples. The report page gets the set in done, and only when the dialog was
 * accepted.
 */
#include "report/ui/frm_preview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "report/engine/rapport.h"
#include "report/engine/tabellen.h"

using forms::TLxForm;

namespace report {

namespace {

using Tekenaar = std::function<void(QPainter&, uint8_t)>;

// A paint box that clears itself and lets a sample draw on it with the dialog's set.
class TPaintBox : public QWidget {
 public:
  // The set comes in as a function and not as a value, so that each paint sees the boxes as they
  // stand at that moment.
  TPaintBox(QWidget* parent, const char* naam, int w, int h, Tekenaar teken,
            std::function<uint8_t()> kaders)
      : QWidget(parent), teken_(std::move(teken)), kaders_(std::move(kaders)) {
    setObjectName(naam);
    setFixedSize(w, h);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    teken_(p, kaders_());
  }

 private:
  Tekenaar teken_;
  std::function<uint8_t()> kaders_;
};

// What the three samples share: the font, the row pitch, the grey title bar and the places of
// the texts.
struct Voorbeeld {
  // Measures the font and draws the title band before the sample adds its texts and lines. The
  // sizes follow from the font height: with h = 14 a row is r = 20 high and the bottom edge lies
  // at b = 5 * 20 + 2 = 102, within the 110 pixels of the paint box.
  explicit Voorbeeld(QPainter& painter) : p(painter) {
    QFont f("Arial");
    f.setPixelSize(FontPixelSize(8));
    p.setFont(f);
    h = p.fontMetrics().height();
    r = h + 6;
    b = 5 * r + 2;
    // A QRect made from two corners includes both, so the band ends at x 249 and y r - 1.
    p.fillRect(QRect(QPoint(5, 5), QPoint(250, r) - QPoint(1, 1)), QColor(128, 128, 128));
    p.setPen(Qt::black);
    // The title stands on its grey band as a table's title does; the other texts on the white
    // of the sample.
    p.setBackgroundMode(Qt::TransparentMode);
    Tekst(10, 5, "Titel");
  }
  void Tekst(int x, int y, const QString& t) {
    p.drawText(QRect(x, y, 1000, h), Qt::AlignLeft | Qt::AlignTop, t);
  }
  // Text in row k at column c (x 10, 70, 130, 190).
  void Cel(int k, int c, const QString& t) { Tekst(10 + 60 * c, k * r + 5, t); }
  // A line inside the table: it ends on the outer frame, whose right and bottom edges are at
  // 249 and b - 1, as a printed table's inner lines end on its frame.
  void Lijn(int x1, int y1, int x2, int y2) {
    // Only the right and bottom ends are limited: a line from 5 to 250 is drawn up to x 249.
    p.drawLine(std::min(x1, 249), std::min(y1, b - 1), std::min(x2, 249), std::min(y2, b - 1));
  }
  // As the class library's rectangle: the right and bottom edges lie inside (250, b).
  void Rechthoek() {
    p.setBrush(Qt::NoBrush);
    // QPainter draws an outline one pixel beyond the given width and height, so the width 250 - 4
    // - 1 = 245 from x 4 ends at x 249.
    p.drawRect(QRect(4, 4, 250 - 4 - 1, b - 4 - 1));
  }

  QPainter& p;
  int h = 0;
  int r = 0;
  int b = 0;
};

}  // namespace

TFrmPreview::TFrmPreview(TRapport& rapport, QWidget* owner)
    : TLxForm<QDialog>(owner), rapport_(rapport) {
  setObjectName("FrmPreview");
  setWindowTitle("Preview");
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* hoofd = new QHBoxLayout(this);
  auto* groep = new QGroupBox("Kaders", this);
  auto* groepLayout = new QVBoxLayout(groep);
  // The order of both arrays is the bit order of the set, and the assignments to ChkBuiten and the
  // others below follow it too. Moving one entry changes which line its box switches.
  const char* namen[] = {"ChkBuiten",        "ChkTussenW",  "ChkTussenRij", "ChkOnderTitel",
                         "ChkOnderKoltitel", "ChkVoorEenh", "ChkVeersteW"};
  const char* teksten[] = {"Buitenlangs",      "Tussen waarden", "Tussen Rijen",      "Onder Titel",
                           "OnderKolom titel", "Voor eenheid",   "Voor eerste waarde"};
  const uint8_t kaders = rapport.Kaders();
  for (size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i] = new QCheckBox(teksten[i], groep);
    boxes_[i]->setObjectName(namen[i]);
    // A set of 5 has bits 0 and 2 on, so ChkBuiten and ChkTussenRij start checked.
    boxes_[i]->setChecked(kaders & (1u << i));
    groepLayout->addWidget(boxes_[i]);
    connect(boxes_[i], &QCheckBox::clicked, this, [this] { CbxClicked(); });
  }
  ChkBuiten = boxes_[0];
  ChkTussenW = boxes_[1];
  ChkTussenRij = boxes_[2];
  ChkOnderTitel = boxes_[3];
  ChkOnderKoltitel = boxes_[4];
  ChkVoorEenh = boxes_[5];
  ChkVeersteW = boxes_[6];
  hoofd->addWidget(groep);

  auto* rechts = new QVBoxLayout;
  Notebook = new QTabWidget(this);
  Notebook->setObjectName("Notebook");
  // The paint boxes keep this function with its pointer to the dialog; as descendants of the
  // dialog they do not outlive it.
  auto set = [this] { return Kaders(); };
  PbxKolxRijVoorbeeld =
      new TPaintBox(Notebook, "PbxKolxRijVoorbeeld", 260, 110, TekenTabkolxRijVoorbeeld, set);
  PbxRijxKolVoorbeeld =
      new TPaintBox(Notebook, "PbxRijxKolVoorbeeld", 314, 110, TekenTabRijxKolVoorbeeld, set);
  PbxVarVoorbeeld = new TPaintBox(Notebook, "PbxVarVoorbeeld", 260, 110, TekenVarVoorbeeld, set);
  Notebook->addTab(PbxKolxRijVoorbeeld, "Tabel Kolom x Rij");
  Notebook->addTab(PbxRijxKolVoorbeeld, "Tabel Rij x Kolom");
  Notebook->addTab(PbxVarVoorbeeld, "Variabelen");
  rechts->addWidget(Notebook);
  auto* knoppen = new QHBoxLayout;
  BtnOK = new QPushButton("&Ok", this);
  BtnOK->setObjectName("BtnOK");
  BtnCancel = new QPushButton("&Annuleren", this);
  BtnCancel->setObjectName("BtnCancel");
  knoppen->addStretch();
  knoppen->addWidget(BtnOK);
  knoppen->addWidget(BtnCancel);
  rechts->addLayout(knoppen);
  hoofd->addLayout(rechts);
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(578, 250);
}

uint8_t TFrmPreview::Kaders() const {
  uint8_t set = 0;
  // The reverse of the filling in the constructor: boxes 0 and 3 checked give 1 | 8 = 9.
  for (size_t i = 0; i < boxes_.size(); ++i)
    if (boxes_[i]->isChecked()) set = static_cast<uint8_t>(set | (1u << i));
  return set;
}

void TFrmPreview::CbxClicked() {
  PbxKolxRijVoorbeeld->update();
  PbxRijxKolVoorbeeld->update();
  PbxVarVoorbeeld->update();
}

// Both accept and reject end here, which makes this the one place where the set is handed over.
// The page takes it before the write, so the choice holds for this run even when the settings file
// cannot be written; the message tells why, and the dialog closes all the same.
void TFrmPreview::done(int r) {
  if (r == QDialog::Accepted) {
    rapport_.ZetKaders(Kaders());
    try {
      rapport_.SchrijfKaders();
    } catch (const rtl::Exception& e) {
      rtl::Messages().ShowMessage(e.what());
    }
  }
  QDialog::done(r);
}

// Each of the rows 1 to 4 is one variable: name, unit and two values. The upright lines at x 64,
// 124 and 184 stand 6 pixels left of the texts in columns 1, 2 and 3, which start at 70, 130 and
// 190.
void TFrmPreview::TekenVarVoorbeeld(QPainter& p, uint8_t kaders) {
  Voorbeeld v(p);
  for (int k = 1; k <= 4; ++k) {
    v.Cel(k, 0, QString("Regel %1").arg(k));
    v.Cel(k, 1, k == 1 ? "Eenheid 1" : "Eenheid 2");
    v.Cel(k, 2, QString("Waarde%1.1").arg(k));
    v.Cel(k, 3, QString("Waarde%1.2").arg(k));
  }
  const int r = v.r;
  if (kaders & ktBuiten) v.Rechthoek();
  if (kaders & ktVooreenh) v.Lijn(64, r, 64, v.b);
  if (kaders & ktVooreersteW) v.Lijn(124, r, 124, v.b);
  if (kaders & ktTussenW) v.Lijn(184, r, 184, v.b);
  if (kaders & ktTussenRij) {
    for (int k = 2; k <= 4; ++k) v.Lijn(5, k * r, 250, k * r);
  }
  if (kaders & ktOnderTitel) v.Lijn(5, r, 250, r);
}

// Columns run across here: row 1 holds their titles, row 2 their units, and rows 3 and 4 the
// values. The line of ktVooreenh therefore lies flat at 3 * r, between units and values, while
// ktTussenW gives upright lines.
void TFrmPreview::TekenTabkolxRijVoorbeeld(QPainter& p, uint8_t kaders) {
  Voorbeeld v(p);
  v.Cel(1, 0, "Item");
  for (int c = 1; c <= 3; ++c) {
    v.Cel(1, c, QString("Kolom %1").arg(c));
    v.Cel(2, c, QString("Eenheid %1").arg(c));
  }
  for (int j = 1; j <= 2; ++j) {
    v.Cel(2 + j, 0, QString("Rij %1").arg(j));
    for (int c = 1; c <= 3; ++c) v.Cel(2 + j, c, QString("Waarde%1.%2").arg(c).arg(j));
  }
  const int r = v.r;
  if (kaders & ktBuiten) v.Rechthoek();
  if (kaders & ktOnderTitel) v.Lijn(5, r, 250, r);
  if (kaders & ktVooreenh) v.Lijn(5, 3 * r, 250, 3 * r);
  if (kaders & ktVooreersteW) v.Lijn(64, r, 64, v.b);
  if (kaders & ktTussenW) {
    v.Lijn(124, r, 124, v.b);
    v.Lijn(184, r, 184, v.b);
  }
  if (kaders & ktTussenRij) v.Lijn(5, 4 * r, 250, 4 * r);
  if (kaders & ktOnderKolTitel) v.Lijn(5, 2 * r, 250, 2 * r);
}

// The same kind of table turned on its side: each column of values has become a row with its unit
// beside it. The directions change along: ktVooreenh now stands upright at x 64, ktTussenW gives
// the flat lines at 3 * r and 4 * r, and ktTussenRij the upright one at x 184, between "Rij 1" and
// "Rij 2".
void TFrmPreview::TekenTabRijxKolVoorbeeld(QPainter& p, uint8_t kaders) {
  Voorbeeld v(p);
  v.Cel(1, 2, "Rij 1");
  v.Cel(1, 3, "Rij 2");
  for (int c = 1; c <= 3; ++c) {
    v.Cel(1 + c, 0, QString("Kolom %1").arg(c));
    v.Cel(1 + c, 1, QString("Eenheid %1").arg(c));
    v.Cel(1 + c, 2, c == 1 ? "Waarde1.1" : QString("Waarde %1.1").arg(c));
    v.Cel(1 + c, 3, c == 1 ? "Waarde1.2" : QString("Waarde %1.2").arg(c));
  }
  const int r = v.r;
  if (kaders & ktBuiten) v.Rechthoek();
  if (kaders & ktOnderTitel) v.Lijn(5, r, 250, r);
  if (kaders & ktVooreenh) v.Lijn(64, r, 64, v.b);
  if (kaders & ktVooreersteW) v.Lijn(124, r, 124, v.b);
  if (kaders & ktOnderKolTitel) v.Lijn(5, 2 * r, 250, 2 * r);
  if (kaders & ktTussenW) {
    v.Lijn(5, 3 * r, 250, 3 * r);
    v.Lijn(5, 4 * r, 250, 4 * r);
  }
  if (kaders & ktTussenRij) v.Lijn(184, r, 184, v.b);
}

}  // namespace report
