// The Qt text boundary: Windows-1252 text in memory against QString on screen.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace forms {

QString ToQString(std::string_view cp1252);
// Raises rtl::EEncodingError for a character outside Windows-1252 (e.g. typed or pasted in).
std::string FromQString(const QString& text);

}  // namespace forms
