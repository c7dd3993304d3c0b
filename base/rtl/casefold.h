// Letter case of Windows-1252 text as the class library's case-insensitive comparisons see it:
// a-z and the accented letters of the code page fold together; every other byte is itself.
#pragma once

#include <string>
#include <string_view>

namespace rtl::casefold {

// The upper- and lower-case forms of one Windows-1252 byte, and of a text.
char Upper(char c);
char Lower(char c);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Compares as the class library's case-insensitive comparison: < 0, 0 or > 0.
int Compare(std::string_view a, std::string_view b);
bool Equal(std::string_view a, std::string_view b);

}  // namespace rtl::casefold
