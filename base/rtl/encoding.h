// Windows-1252 text, as held in memory, against UTF-8: the form of file names on this system.
// Every Windows-1252 byte has a Unicode character (the five bytes the code page leaves undefined
// map to the control characters of the same number, as Windows does), so that direction never
// fails; the other way refuses any character the code page lacks with EEncodingError.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rtl {

std::string Cp1252ToUtf8(std::string_view cp1252);
// Raises EEncodingError for invalid UTF-8 or a character outside Windows-1252.
std::string Utf8ToCp1252(std::string_view utf8);

// The file-name boundary. FromPath raises EEncodingError for a name outside Windows-1252.
std::filesystem::path ToPath(std::string_view cp1252);
std::string FromPath(const std::filesystem::path& path);

// One character each way, for the other text boundaries.
char32_t Cp1252ToUnicode(unsigned char byte);
// False when the code page has no such character.
bool UnicodeToCp1252(char32_t code, char& byte);

// Decodes one UTF-8 character at s[i] and moves i past it; false (moving one byte) for an
// ill-formed sequence: overlong forms, surrogates and values above U+10FFFF included.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& code);
// Appends a character of the Basic Multilingual Plane (all Windows-1252 needs) as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

// Whether text read from a file is UTF-8 rather than Windows-1252: well-formed UTF-8 that holds
// at least one multi-byte character (plain ASCII is the same in both).
bool LooksLikeUtf8(std::string_view bytes);
// UTF-8 to Windows-1252 without raising: a character the code page lacks, or an ill-formed
// byte, becomes '?' and `lossless` turns false.
std::string Utf8ToCp1252Lossy(std::string_view utf8, bool& lossless);
// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace rtl
