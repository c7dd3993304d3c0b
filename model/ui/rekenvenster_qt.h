// The progress window on Qt, and the test whether the library may show windows at all.
#pragma once

#include <memory>

namespace dzm {

class TRekenVensterWeergave;

// True when the process has a QApplication on a real display (not the offscreen or minimal
// platform): only then does the library show windows and may it wait for the user.
bool ToontVensters();

// The progress window as a Qt window. Needs a QApplication.
std::unique_ptr<TRekenVensterWeergave> MaakQtWeergave();

}  // namespace dzm
