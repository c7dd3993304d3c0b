#include "report/ui/dialoog_hulp.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/forms/qt_messages.h"
#include "base/rtl/messages.h"

namespace report {

TRadioGroep::TRadioGroep(const QString& titel, const QStringList& items, QWidget* parent)
    : QGroupBox(titel, parent), knoppen_(this) {
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* knop = new QRadioButton(items[i], this);
    knoppen_.addButton(knop, i);
    layout->addWidget(knop);
  }
  connect(&knoppen_, &QButtonGroup::idClicked, this, [this](int id) {
    if (bijKlik) bijKlik(id);
  });
}

void TRadioGroep::SetItemIndex(int i) {
  if (QAbstractButton* knop = knoppen_.button(i)) {
    knop->setChecked(true);
  } else if (QAbstractButton* gekozen = knoppen_.checkedButton()) {
    knoppen_.setExclusive(false);
    gekozen->setChecked(false);
    knoppen_.setExclusive(true);
  }
}

QRadioButton* TRadioGroep::Knop(int i) const {
  return static_cast<QRadioButton*>(knoppen_.button(i));
}

QFont NaarQFont(const TFont& font) {
  QFont f(QString::fromLatin1(font.name.c_str()));
  if (font.size > 0) {
    f.setPointSize(font.size);
  } else if (font.size < 0) {
    f.setPixelSize(-font.size);
  }
  f.setBold(font.style & fsBold);
  f.setItalic(font.style & fsItalic);
  f.setUnderline(font.style & fsUnderline);
  f.setStrikeOut(font.style & fsStrikeOut);
  return f;
}

TFont VanQFont(const QFont& font, const TFont& oud) {
  TFont f = oud;
  // The family that stands in for the old name (Liberation Sans for Arial) keeps that name.
  if (font.family() != QFontInfo(NaarQFont(oud)).family()) {
    f.name = font.family().toLatin1().toStdString();
  }
  f.size =
      font.pointSize() > 0 ? font.pointSize() : -static_cast<int>(std::lround(font.pixelSize()));
  f.style = static_cast<uint8_t>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                 (font.underline() ? fsUnderline : 0) |
                                 (font.strikeOut() ? fsStrikeOut : 0));
  return f;
}

TKnoppen MaakKnoppen(QDialog* dialoog, QBoxLayout* hoofd, const QString& ok,
                     const QString& annuleren, bool toepassenMidden) {
  auto knop = [dialoog](const QString& tekst, const char* naam) {
    auto* b = new QPushButton(tekst, dialoog);
    b->setObjectName(naam);
    return b;
  };
  TKnoppen k{knop(ok, "BtnOk"), knop(annuleren, "BtnAnnuleren"),
             knop("&Toepassen", "BtnToepassen")};
  auto* rij = new QHBoxLayout;
  rij->addWidget(k.ok);
  if (toepassenMidden) rij->addWidget(k.toepassen);
  rij->addWidget(k.annuleren);
  if (!toepassenMidden) rij->addWidget(k.toepassen);
  hoofd->addLayout(rij);
  k.ok->setDefault(true);
  return k;
}

bool ToonModaal(QDialog& dialoog) {
  return forms::RunDialog(dialoog, dialoog.windowTitle().toStdString(), rtl::mrCancel) ==
             rtl::mrOk &&
         dialoog.result() == QDialog::Accepted;
}

bool KiesLettertype(QWidget* parent, TFont& font) {
  // The dialog lists the families the system has: a stored name that another family stands in
  // for (Arial) is opened at that family, or the dialog falls back to its first with no style.
  QFont begin = NaarQFont(font);
  const QFontInfo info(begin);
  begin.setFamily(info.family());
  begin.setStyleName(info.styleName());
  QFontDialog dialoog(parent);
  dialoog.setCurrentFont(begin);
  dialoog.setObjectName("FontDialog");
  // What the dialog made of the font; accepted as it stands, the font keeps its own name.
  const QFont getoond = dialoog.currentFont();
  if (!ToonModaal(dialoog)) return false;
  if (dialoog.selectedFont() != getoond) font = VanQFont(dialoog.selectedFont(), font);
  return true;
}

}  // namespace report
