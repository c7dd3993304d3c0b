/*
 * Holds the one settings object, built on the first call.
 */
#include "base/rtl/format_settings.h"

namespace rtl {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace rtl
