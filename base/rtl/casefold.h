// Letter case of Windows-1252 text as the class library's case-insensitive comparisons see it:
// a-z and the accented letters of the code page fold together; every other byte is itself.
#pragma once

#include <string>
#include <string_view>

namespace rtl::casefold {

// The upper-case form of one Windows-1252 byte.
char Upper(char c);
// Compares as the class library's case-insensitive comparison: < 0, 0 or > 0.
int Compare(std::string_view a, std::string_view b);
bool Equal(std::string_view a, std::string_view b);

}  // namespace rtl::casefold
