// The speed-bar pieces both chart windows share.
#pragma once

#include <QString>

class QLabel;
class QStyle;
class QToolButton;
class QWidget;

namespace dzm {

// A flat speed button with a glyph of the style and a hint.
QToolButton* MaakSnelknop(QWidget* parent, const char* naam, int glyph, const QString& hint);
// The logo of the program folder ("logo5wit.bmp"); an empty label when it is not there.
QLabel* MaakLogo(QWidget* parent);

}  // namespace dzm
