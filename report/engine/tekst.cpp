/*
 * Splits TAB-separated text one field at a time, shortening the caller's view as it goes.
 */
#include "report/engine/tekst.h"

namespace report {

std::string_view NextField(std::string_view& rest) {
  const size_t tab = rest.find('\t');
  std::string_view field = rest.substr(0, tab);
  rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
  return field;
}

}  // namespace report
