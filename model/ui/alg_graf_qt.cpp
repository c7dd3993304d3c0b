#include "model/ui/alg_graf_qt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/print/print_opdracht.h"
#include "base/print/printer.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "model/ui/leesbare_grafiek.h"

using forms::FromQString;
using forms::ToQString;

namespace dzm {

// Made with its chart at once: a chart given later would leave the view's first chart behind.
TGrafiekView::TGrafiekView(int tag, QChart* chart, QWidget* parent)
    : QChartView(chart, parent), tag_(tag) {
  setFrameShape(QFrame::NoFrame);
  setRenderHint(QPainter::Antialiasing);
}

void TGrafiekView::ZetGeselecteerd(bool aan) {
  geselecteerd_ = aan;
  setFrameShape(aan ? QFrame::Box : QFrame::NoFrame);
  setLineWidth(1);
}

void TGrafiekView::mousePressEvent(QMouseEvent* event) {
  QChartView::mousePressEvent(event);
  if (Klik) Klik(this);
  event->accept();  // else the panel below takes the click too, and clears the selection
}

void ZetLinkerAs(QChart* chart, int MinorTicks, double Minimum, double Maximum, double Increment) {
  const auto assen = chart->axes(Qt::Vertical);
  for (QAbstractAxis* as : assen) {
    auto* waarden = qobject_cast<QValueAxis*>(as);
    if (!waarden || as->alignment() != Qt::AlignLeft) continue;
    ZetBereik(waarden, Minimum, Maximum);
    waarden->setTickAnchor(Minimum);
    ZetAsStap(chart, waarden, Increment, MinorTicks);
  }
}

void KopieerNaarKlembord(QChartView* grafiek) {
  if (!grafiek) return;
  QApplication::clipboard()->setPixmap(grafiek->grab());
}

namespace {

// Lays the chart out at the size, its labels fitted to it as on screen.
void ZetMaat(QChart* chart, const QSizeF& maat) {
  chart->resize(maat);
  PasLeesbaarAan(chart);
}

}  // namespace

std::string EersteTitelRegel(const QChartView* grafiek) {
  QString titel = grafiek->chart() ? grafiek->chart()->title() : QString();
  return FromQString(titel.section(QLatin1Char('\n'), 0, 0));
}

TFrmPrintGrafieken::TFrmPrintGrafieken(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("FrmPrintGrafieken");
  setWindowTitle(ToQString("Afdrukken van Grafieken"));
  setFixedSize(429, 198);
  if (QScreen* scherm = screen()) move(scherm->availableGeometry().center() - rect().center());

  GrpGrafieken = new QGroupBox(QStringLiteral("Grafieken"), this);
  GrpGrafieken->setObjectName("GrpGrafieken");
  GrpGrafieken->setGeometry(8, 6, 281, 185);

  GrpOrientatie = new QGroupBox(ToQString("Ori\xEBntatie"), this);
  GrpOrientatie->setObjectName("GrpOrientatie");
  GrpOrientatie->setGeometry(300, 6, 121, 73);
  RbStaand = new QRadioButton(QStringLiteral("Staand"), GrpOrientatie);
  RbLiggend = new QRadioButton(QStringLiteral("Liggend"), GrpOrientatie);
  auto* orientatie = new QVBoxLayout(GrpOrientatie);
  orientatie->addWidget(RbStaand);
  orientatie->addWidget(RbLiggend);
  RbLiggend->setChecked(true);

  // The group is as high as its title and both choices need ("Liggend" keeps its descenders);
  // the buttons below it move down as far as it grows.
  const int groei = std::max(0, GrpOrientatie->sizeHint().height() - GrpOrientatie->height());
  GrpOrientatie->resize(GrpOrientatie->width(), GrpOrientatie->height() + groei);

  BtnSetup = new QPushButton(QStringLiteral("Printer &Keuze"), this);
  BtnSetup->setObjectName("BtnSetup");
  BtnSetup->setGeometry(300, 92 + groei, 121, 27);
  BtnPrint = new QPushButton(QStringLiteral("&Afdrukken"), this);
  BtnPrint->setObjectName("BtnPrint");
  BtnPrint->setGeometry(300, 126 + groei, 121, 27);
  BtnOk = new QPushButton(QStringLiteral("&Sluiten"), this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setGeometry(300, 160 + groei, 121, 27);
  if (groei > 0) setFixedSize(429, 198 + groei);

  connect(BtnSetup, &QPushButton::clicked, this, [this] { BtnSetupClick(); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] {
    try {
      BtnPrintClick();
    } catch (const std::exception& e) {
      rtl::Messages().ShowException(e);
    }
  });
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmPrintGrafieken::~TFrmPrintGrafieken() = default;

std::vector<QCheckBox*> TFrmPrintGrafieken::Vakjes() const { return vakjes_; }

void TFrmPrintGrafieken::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFrmPrintGrafieken::FormShow() {
  for (QCheckBox* vakje : vakjes_) delete vakje;
  vakjes_.clear();
  for (size_t i = 0; i < GrafiekLijst.size(); ++i) {
    // A chart without a title (one that shows no plan) is named by its place, and has nothing
    // to print.
    const std::string& titel = GrafiekLijst[i].first;
    auto* vakje = new QCheckBox(
        ToQString(titel.empty() ? "Grafiek " + std::to_string(i + 1) : titel), GrpGrafieken);
    if (titel.empty() && GrafiekLijst[i].second != nullptr)
      vakje->setEnabled(!GrafiekLijst[i].second->isHidden());
    vakje->setGeometry(8, 32 + 24 * static_cast<int>(i), 250, 17);
    vakje->setProperty("Tag", static_cast<int>(i));
    vakje->setChecked(false);
    vakje->show();
    vakjes_.push_back(vakje);
  }
}

QPrinter& TFrmPrintGrafieken::Printer() { return forms::Printer(); }

void TFrmPrintGrafieken::BtnSetupClick() {
  // The system's print dialog as a printer choice: it prints nothing, its button says so.
  forms::PeilVoorDialoog();
  QPrinter& printer = Printer();
  const QPageLayout voor = printer.pageLayout();
  // The copies, pages and order chosen here are this dialog's: the shared printer keeps none of
  // them.
  printer.setCopyCount(kopieen_);
  printer.setPageOrder(omgekeerd_ ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
  forms::TPrintDialoog dialoog(&printer, this);
  dialoog.setWindowTitle(QStringLiteral("Printer Keuze"));
  dialoog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  for (QDialogButtonBox* knoppen : dialoog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = knoppen->button(QDialogButtonBox::Ok))
      ok->setText(QStringLiteral("&Kiezen"));
  forms::TPapierVanPrinter papier(printer);
  const bool gekozen = forms::RunDialog(dialoog, "Printer Keuze", rtl::mrCancel) == rtl::mrOk;
  if (gekozen) {
    forms::HoudPapier(printer, voor, dialoog);
    kopieen_ = std::max(1, printer.copyCount());
    pagina_set_ = forms::DialoogKeuze(dialoog).set;
    omgekeerd_ = printer.pageOrder() == QPrinter::LastPageFirst;
    // Paper chosen here holds for the report too.
    if (!printer.pageLayout().pageSize().isEquivalentTo(voor.pageSize()))
      forms::ZetPrinterIngesteld();
  }
  printer.setCopyCount(1);
  printer.setPageOrder(QPrinter::FirstPageFirst);
}

void TFrmPrintGrafieken::BtnPrintClick() {
  std::vector<QChartView*> aangevinkt;
  for (QCheckBox* vakje : vakjes_) {
    if (!vakje->isChecked()) continue;
    int tag = vakje->property("Tag").toInt();
    if (tag >= 0 && static_cast<size_t>(tag) < GrafiekLijst.size())
      aangevinkt.push_back(GrafiekLijst[tag].second);
  }
  if (aangevinkt.empty()) {
    rtl::Messages().MessageDlg("Er is geen grafiek geselecteerd!!!!", rtl::mtError, rtl::mbOK);
    return;
  }
  // A page per chart, the even or odd ones when the printer choice asked, in its order and
  // copies.
  std::vector<QChartView*> kopie;
  for (size_t i = 0; i < aangevinkt.size(); ++i)
    if (forms::InPaginaSet(static_cast<int>(i) + 1, pagina_set_)) kopie.push_back(aangevinkt[i]);
  if (omgekeerd_) std::reverse(kopie.begin(), kopie.end());
  std::vector<QChartView*> gekozen;
  for (int k = 0; k < kopieen_; ++k) gekozen.insert(gekozen.end(), kopie.begin(), kopie.end());
  if (gekozen.empty()) {
    rtl::Messages().ShowMessage("Er valt niets te printen");
    return;
  }
  QPrinter& printer = Printer();
  // The chosen orientation holds for this print only.
  const QPageLayout::Orientation vorige = printer.pageLayout().orientation();
  struct Herstel {
    QPrinter& printer;
    QPageLayout::Orientation orientatie;
    ~Herstel() { printer.setPageOrientation(orientatie); }
  } herstel{printer, vorige};
  printer.setPageOrientation(RbStaand->isChecked() ? QPageLayout::Portrait
                                                   : QPageLayout::Landscape);
  // One print job with a page per chart, so that printing to a file keeps every chart. A job
  // that fails is thrown away whole and leaves the printer as it was.
  forms::TPrintOpdracht opdracht(printer, "Grafieken");
  QPainter& painter = opdracht.Begin();
  // Each chart is laid out anew for the page, as at 96 pixels an inch, and drawn through its
  // scene, so that the page holds text and lines rather than a picture of the screen.
  const QSizeF maat = opdracht.Apparaat().pageLayout().paintRectPixels(96).size();
  for (size_t i = 0; i < gekozen.size(); ++i) {
    if (i > 0) opdracht.NieuwePagina();
    QChart* chart = gekozen[i]->chart();
    const QSizeF scherm = chart->size();
    ZetMaat(chart, maat);
    chart->scene()->render(&painter, QRectF(painter.viewport()), QRectF(chart->scenePos(), maat));
    ZetMaat(chart, scherm);
  }
  opdracht.Einde();
}

}  // namespace dzm
