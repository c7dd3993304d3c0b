/*
 * Edits four line thicknesses with a tick box and a spin box per side, where 0 stands for no line.
 * ToonLijnen loads them, a click on a tick box switches its spin box between 0 and 1, and Breedtes
 * reads the result from the spin boxes alone. Nothing is written to a container here: the values
 * stay in the dialog until Breedtes is called.
 */
#include "report/ui/frm_wzg_container.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "report/ui/dialoog_hulp.h"

using forms::TLxForm;

namespace report {

TFrmWzgContainer::TFrmWzgContainer(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName("FrmWzgContainer");
  setWindowTitle("Layout van ");
  setWindowFlags(Qt::Dialog);
  auto* hoofd = new QVBoxLayout(this);
  auto* rooster = new QGridLayout;
  rooster->addWidget(new QLabel("Lijnen", this), 0, 0);
  rooster->addWidget(new QLabel("Dikte", this), 0, 1);
  // This order fixes the index in checks_ and spins_, and so the order that ToonLijnen and
  // Breedtes use.
  const char* namen[] = {"Boven", "Onder", "Links", "Rechts"};
  for (size_t i = 0; i < 4; ++i) {
    checks_[i] = new QCheckBox(namen[i], this);
    checks_[i]->setObjectName(QString("Chk") + namen[i]);
    spins_[i] = new QSpinBox(this);
    spins_[i]->setObjectName(QString("Edt") + namen[i]);
    spins_[i]->setRange(0, 10);
    rooster->addWidget(checks_[i], static_cast<int>(i) + 1, 0);
    rooster->addWidget(spins_[i], static_cast<int>(i) + 1, 1);
    QSpinBox* spin = spins_[i];
    // The clicked signal fires for the user and not for setChecked, so ToonLijnen can tick a box
    // without its thickness being reset to 1.
    connect(checks_[i], &QCheckBox::clicked, this, [spin](bool aan) {
      spin->setEnabled(aan);
      // The minimum moves first: with it still at 1, setting 0 on unticking would be raised back
      // to 1.
      spin->setMinimum(aan ? 1 : 0);
      spin->setValue(aan ? 1 : 0);
    });
  }
  ChkBoven = checks_[0];
  ChkOnder = checks_[1];
  ChkLinks = checks_[2];
  ChkRechts = checks_[3];
  EdtBoven = spins_[0];
  EdtOnder = spins_[1];
  EdtLinks = spins_[2];
  EdtRechts = spins_[3];
  hoofd->addLayout(rooster);
  auto* knoppen = new QHBoxLayout;
  BtnOk = new QPushButton("&Ok", this);
  BtnOk->setObjectName("BtnOk");
  BtnAnnuleren = new QPushButton("&Annuleren", this);
  BtnAnnuleren->setObjectName("BtnAnnuleren");
  knoppen->addWidget(BtnOk);
  knoppen->addWidget(BtnAnnuleren);
  hoofd->addLayout(knoppen);
  BtnOk->setDefault(true);
  velden_ = new TGetalVelden(this);
  for (size_t i = 0; i < 4; ++i) velden_->Voeg(spins_[i], QString("Dikte ") + namen[i]);
  velden_->Bewaak(BtnOk);
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (velden_->Controleer()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmWzgContainer::ToonLijnen(const std::array<int, 4>& breedtes) {
  for (size_t i = 0; i < 4; ++i) {
    const bool aan = breedtes[i] > 0;
    checks_[i]->setChecked(aan);
    spins_[i]->setEnabled(aan);
    // A thickness outside the usual range widens it, so filling never changes a line.
    spins_[i]->setMinimum(std::min(aan ? 1 : 0, breedtes[i]));
    // A thickness of 14 gives the range 1 to 14, where a fixed 10 would clamp it.
    spins_[i]->setMaximum(std::max(10, breedtes[i]));
    spins_[i]->setValue(breedtes[i]);
  }
}

std::array<int, 4> TFrmWzgContainer::Breedtes() const {
  std::array<int, 4> b{};
  for (size_t i = 0; i < 4; ++i) b[i] = spins_[i]->value();
  return b;
}

}  // namespace report
