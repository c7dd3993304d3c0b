// Small text helpers of the report engine. Text is Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace report {

// The lower-case form of one Windows-1252 byte (the counterpart of rtl::casefold::Upper).
char LowerChar(char c);
// The class library's AnsiLowerCase, for text that is only shown.
std::string LowerCase(std::string_view s);

// Takes the text up to the next TAB (or to the end) from `rest`, and the TAB with it.
std::string_view NextField(std::string_view& rest);

}  // namespace report
