/*
 * Shows the progress of a calculation in a Qt window and passes the user's actions back. The view
 * builds the widget in Koppel, which must come before the calls that use it. From then on
 * Bijwerken copies the state of the window object into the controls, while log lines arrive one at
 * a time. A click or a close request goes the other way, to the window object, which decides what
 * happens. Events are handled when the calculation asks for it through the message methods.
 */
#include "model/ui/rekenvenster_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "base/forms/lxform.h"
#include "base/forms/qt_text.h"
#include "model/calc/rekenvenster.h"

using forms::TLxForm;
using forms::ToQString;

namespace dzm {

namespace {

class TRekenVensterWidget : public TLxForm<QWidget> {
 public:
  // CustomizeWindowHint drops the default title bar buttons, so only a title is asked for. The
  // widget keeps a plain pointer to venster, which must stay valid as long as clicks and close
  // requests can arrive.
  explicit TRekenVensterWidget(TFrmRekenVenster* venster)
      : TLxForm<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowStaysOnTopHint),
        venster_(venster) {
    setObjectName("FrmRekenVenster");
    setWindowTitle(QStringLiteral("Rekenen"));
    setFixedSize(472, 453);

    auto* kop = new QFrame(this);
    kop->setFrameShape(QFrame::StyledPanel);
    auto* kopLayout = new QVBoxLayout(kop);
    titel_ = new QLabel(QStringLiteral("Rekenen"), kop);
    QFont vet = titel_->font();
    vet.setBold(true);
    titel_->setFont(vet);
    titel_->setAlignment(Qt::AlignCenter);
    LblNaam = new QLabel(kop);
    LblNaam->setObjectName("LblNaam");
    LblNaam->setAlignment(Qt::AlignCenter);
    LblVersie = new QLabel(kop);
    LblVersie->setObjectName("LblVersie");
    LblVersie->setAlignment(Qt::AlignCenter);
    kopLayout->addWidget(titel_);
    kopLayout->addWidget(LblNaam);
    kopLayout->addWidget(LblVersie);

    auto* set = new QHBoxLayout;
    set->addWidget(new QLabel(QStringLiteral("Rekenset:"), this));
    LblNaamInv = new QLabel(this);
    LblNaamInv->setObjectName("LblNaamInv");
    set->addWidget(LblNaamInv, 1);

    LstVoortgang = new QListWidget(this);
    LstVoortgang->setObjectName("LstVoortgang");
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    LstVoortgang->setFont(courier);

    Voortgang = new QProgressBar(this);
    Voortgang->setObjectName("Voortgang");
    Voortgang->setRange(0, 100);

    BtnSluiten = new QPushButton(this);
    BtnSluiten->setObjectName("BtnSluiten");
    BtnSluiten->setDefault(true);
    // Hidden until Bijwerken finds that the window object wants the button shown.
    BtnSluiten->setVisible(false);
    connect(BtnSluiten, &QPushButton::clicked, this, [this] { venster_->BtnSluitenClick(); });
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(BtnSluiten);
    knoppen->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kop);
    layout->addLayout(set);
    layout->addWidget(LstVoortgang, 1);
    layout->addWidget(Voortgang);
    layout->addLayout(knoppen);

    // The fixed size makes rect() valid before the first show. On a free area of 1920 by 1040 at
    // the origin the centre is (959, 519), less (235, 226) for half the window, so it lands at
    // (724, 293).
    if (QScreen* scherm = QGuiApplication::primaryScreen())
      move(scherm->availableGeometry().center() - rect().center());
  }

  QLabel* LblNaam;
  QLabel* LblVersie;
  QLabel* LblNaamInv;
  QListWidget* LstVoortgang;
  QProgressBar* Voortgang;
  QPushButton* BtnSluiten;

 protected:
  // Covers every close request that reaches the widget, also one from the keyboard or the window
  // manager; ignoring the event keeps the window open.
  void closeEvent(QCloseEvent* e) override {
    if (venster_->FormCloseQuery())
      e->accept();
    else
      e->ignore();
  }

 private:
  TFrmRekenVenster* venster_;
  QLabel* titel_;
};

class TQtWeergave : public TRekenVensterWeergave {
 public:
  void Koppel(TFrmRekenVenster* venster) override {
    TRekenVensterWeergave::Koppel(venster);
    widget_ = std::make_unique<TRekenVensterWidget>(venster);
  }
  // release() gives up the pointer without deleting the widget; while the application exists, the
  // unique_ptr deletes it as usual.
  ~TQtWeergave() override {
    // Widgets cannot outlive the application; one that is still there at unload is left alone.
    if (!QCoreApplication::instance()) (void)widget_.release();
  }
  bool Interactief() const override { return true; }
  void Bijwerken() override {
    TRekenVensterWidget& w = *widget_;
    w.LblNaam->setText(ToQString(venster_->LblNaam()));
    w.LblVersie->setText(ToQString(venster_->LblVersie()));
    w.LblNaamInv->setText(ToQString(venster_->LblNaamInv()));
    w.BtnSluiten->setText(ToQString(venster_->BtnSluitenTekst()));
    w.BtnSluiten->setVisible(venster_->BtnSluitenZichtbaar());
    // The bar ignores a value outside 0 to 100 and keeps the one it had.
    w.Voortgang->setValue(venster_->Voortgang());
    // Visibility is touched only when it differs, so a routine refresh does not show or hide the
    // window again.
    if (venster_->Zichtbaar() != w.isVisible()) w.setVisible(venster_->Zichtbaar());
  }
  // Copies only the newest line, so call it once after each line added, never with an empty list.
  // Selecting the last row scrolls it into view: with three lines that is row 2.
  void RegelToegevoegd() override {
    QListWidget* lst = widget_->LstVoortgang;
    lst->addItem(ToQString(venster_->LstVoortgang().back()));
    lst->setCurrentRow(lst->count() - 1);
  }
  void LijstGewist() override { widget_->LstVoortgang->clear(); }
  // Click and close handlers can run inside this call, so the caller's state may have changed when
  // it returns.
  void VerwerkBerichten() override { QCoreApplication::processEvents(); }
  // Sleeps until there is an event, handles what is pending and returns; a caller waiting for one
  // particular answer has to repeat the call.
  void WachtOpBericht() override { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }
  void ZetCursorPijl() override { widget_->setCursor(Qt::ArrowCursor); }
  // Override cursors form a stack and each restore removes one, hence the loop until none is left.
  void ZetSchermCursorStandaard() override {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
  // Blocks the calling thread for 1001 ms; no events are handled on it meanwhile.
  void Pauzeer() override { std::this_thread::sleep_for(std::chrono::milliseconds(1001)); }

 private:
  std::unique_ptr<TRekenVensterWidget> widget_;
};

}  // namespace

// The cast also fails on a null instance or an application without widgets, so the platform name
// is asked for only once a QApplication exists.
bool ToontVensters() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::unique_ptr<TRekenVensterWeergave> MaakQtWeergave() { return std::make_unique<TQtWeergave>(); }

}  // namespace dzm
