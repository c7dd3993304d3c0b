/*
 * Shows the names the report page has collected in a window of its own. The list is rebuilt from
 * the page at each show and emptied at each close, so names added in between appear at the next
 * show. The page is held by reference and has to stay alive as long as the window can be shown.
 */
#include "report/ui/frm_ovz_varen_tab.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"
#include "report/engine/rapport.h"

using forms::ToQString;

namespace report {

TFrmOvzVarenTab::TFrmOvzVarenTab(TRapport& rapport, QWidget* parent)
    : QWidget(parent, Qt::Window), rapport_(rapport) {
  setObjectName("FrmOvzVarenTab");
  setWindowTitle("Overzicht variabelen en tabellen");
  auto* kolom = new QVBoxLayout(this);
  kolom->setContentsMargins(4, 4, 4, 4);
  LstVarOverzicht = new QListWidget(this);
  LstVarOverzicht->setObjectName("LstVarOverzicht");
  kolom->addWidget(LstVarOverzicht);
  auto* rij = new QHBoxLayout;
  rij->addStretch();
  BtnSluiten = new QPushButton("&Sluiten", this);
  BtnSluiten->setObjectName("BtnSluiten");
  rij->addWidget(BtnSluiten);
  kolom->addLayout(rij);
  connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
  resize(300, 400);
}

void TFrmOvzVarenTab::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape as a QDialog does. Escape with a modifier key goes on
  // to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFrmOvzVarenTab::showEvent(QShowEvent* event) {
  std::vector<std::string> namen = rapport_.OverzichtNamen();
  std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
    return rtl::casefold::Compare(a, b) < 0;
  });
  // unique drops only neighbouring equals, so the sort has to come first. Names that differ in
  // letter case are not equal and both stay.
  namen.erase(std::unique(namen.begin(), namen.end()), namen.end());
  LstVarOverzicht->clear();
  for (const std::string& naam : namen) LstVarOverzicht->addItem(ToQString(naam));
  QWidget::showEvent(event);
}

void TFrmOvzVarenTab::closeEvent(QCloseEvent* event) {
  LstVarOverzicht->clear();
  QWidget::closeEvent(event);
}

}  // namespace report
