// Windows metafiles (".wmf") drawn through libwmf: the metafile is played into an image that the
// canvas then scales into the picture's frame like a bitmap.
#pragma once

#include <QImage>
#include <string>

namespace report {

// The metafile in `file` as an image whose longer side is about `langsteZijde` pixels, in the
// proportions the metafile gives. A file that cannot be read, or whose play is not done within the
// time limit, raises rtl::Exception naming it and saying why. The play runs in the program
// "wmfspeler" beside the running program, which is stopped at the limit; the verdict on a file is
// kept while the file stays as it is.
QImage LeesWmf(const std::string& file, int langsteZijde = 1000);

// The limit on one play, in seconds.
constexpr int kWmfTijdslimiet = 5;

// For programs that do not stand in the program folder (tests): the player to start and the
// limit.
void WmfSpelerInstellen(const std::string& speler, int seconden = kWmfTijdslimiet);

}  // namespace report
