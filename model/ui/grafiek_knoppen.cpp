/*
 * Builds two small widgets for a button bar, a flat icon button and a logo label, each owned by
 * the parent passed in.
 */
#include "model/ui/grafiek_knoppen.h"

#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include "base/forms/qt_kit.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"

namespace dzm {

QToolButton* MaakSnelknop(QWidget* parent, const char* naam, int glyph, const QString& hint) {
  auto* knop = new QToolButton(parent);
  knop->setObjectName(naam);
  knop->setAutoRaise(true);
  // The cast is unchecked, so glyph must be a value of QStyle::StandardPixmap.
  knop->setIcon(parent->style()->standardIcon(static_cast<QStyle::StandardPixmap>(glyph)));
  knop->setToolTip(hint);
  knop->setFixedSize(25, 25);
  return knop;
}

QLabel* MaakLogo(QWidget* parent) {
  auto* logo = new QLabel(parent);
  logo->setObjectName("ImgNgLogo");
  const std::string pad = rtl::FindProgramFile("logo5wit.bmp");
  if (rtl::FileExists(pad)) {
    // A logo that cannot be read leaves the place empty.
    const QPixmap plaatje = forms::PixmapFromFile(pad);
    if (!plaatje.isNull()) logo->setPixmap(plaatje.scaledToHeight(25, Qt::SmoothTransformation));
  }
  // Setting a pixmap does not resize a label that stands outside a layout, so the size is taken
  // here.
  logo->adjustSize();
  return logo;
}

}  // namespace dzm
