// Small text helpers of the report engine. Text is Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace report {

// Takes the text up to the next TAB (or to the end) from `rest`, and the TAB with it.
std::string_view NextField(std::string_view& rest);

}  // namespace report
