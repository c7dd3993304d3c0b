// Windows metafiles (".wmf") drawn through libwmf: the metafile is played into an image that the
// canvas then scales into the picture's frame like a bitmap.
#pragma once

#include <QImage>
#include <string>

namespace report {

// The metafile in `file` as an image whose longer side is about `langsteZijde` pixels, in the
// proportions the metafile gives. A file that cannot be read raises rtl::Exception naming it and
// saying why.
QImage LeesWmf(const std::string& file, int langsteZijde = 1000);

}  // namespace report
