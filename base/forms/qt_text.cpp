#include "base/forms/qt_text.h"

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"

namespace forms {

QString ToQString(std::string_view cp1252) {
  // Every Windows-1252 character lies in the basic plane: one UTF-16 unit per byte.
  QString text(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char c : cp1252)
    *out++ = QChar(static_cast<char16_t>(rtl::Cp1252ToUnicode(static_cast<unsigned char>(c))));
  return text;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar unit : text) {
    char byte;
    if (unit.isSurrogate() || !rtl::UnicodeToCp1252(unit.unicode(), byte)) {
      // The UTF-8 route gives the message that names the text and the character.
      rtl::Utf8ToCp1252(text.toStdString());
      throw rtl::EEncodingError("Tekst bevat tekens die niet in Windows-1252 passen");
    }
    out += byte;
  }
  return out;
}

}  // namespace forms
