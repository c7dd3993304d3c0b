// Text helpers of the framework. Texts are Windows-1252 bytes; positions count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/rtl/datetime.h"

namespace zlk {

// Filters: only 0-9, A-Z, a-z (AlphaNumOnly), also "_" (IdentifierChars), only letters made
// upper case (LettersUpper), only digits (DigitsOnly).
std::string AlphaNumOnly(std::string_view s);
std::string IdentifierChars(std::string_view s);
std::string LettersUpper(std::string_view s);
std::string DigitsOnly(std::string_view s);
// True when every character is a digit, also for an empty text.
bool IsAllDigits(std::string_view s);

// Character n in upper case; a "j" right after an I made so follows it (the Dutch IJ).
std::string CapitalizeAt(std::string_view s, int n);

// All digits, of the given length (any length when lengte <= 0), ending in the modulo-10 check
// digit of EAN barcodes (weights 3 and 1, 3 next to the check digit).
bool CheckDigitOk(std::string_view s, int lengte);
bool IsEanCode(std::string_view s);  // 8 or 13 digits with a correct check digit

// The first four characters as a little-endian 32-bit number (first character in the low
// byte). Raises rtl::EConvertError for a text shorter than four characters.
int32_t FourCharCode(std::string_view s);

// Number texts with '.' as decimal separator whatever the settings say: decimalen < 0 gives
// the shortest text, else fixed with that many decimals.
std::string FloatToStrPoint(int decimalen, double x);
double StrToFloatPoint(std::string_view s);  // 0 for a text that is no number
// The conversions of the settings; 0 for a text that is no number.
double StrToFloatSafe(std::string_view s);
int StrToIntSafe(std::string_view s);
int StrToIntFromPos(std::string_view s, int van);
// The class library's conversions; today, now or the current time for a text that is none.
rtl::TDateTime StrToDateOrToday(std::string_view s);
rtl::TDateTime StrToDateTimeOrNow(std::string_view s);
rtl::TDateTime StrToTimeOrNow(std::string_view s);

int CountChar(std::string_view s, char c);
std::string CharString(char c, int n);  // empty for n <= 0
std::string Blanks(int n);
std::string PadLeftChar(std::string_view s, int lengte, char c);
std::string PadRightBlanks(std::string_view s, int lengte);
// Every occurrence of `oud` replaced, letter case ignored.
std::string ReplaceTextAll(std::string_view s, std::string_view oud, std::string_view nieuw);

// Blanks and NUL characters removed at the right, the left or both ends.
std::string TrimRightBlanks(std::string_view s);
std::string TrimLeftBlanks(std::string_view s);
std::string TrimBlanks(std::string_view s);
// The same for character c (NUL characters go too).
std::string TrimRightChar(std::string_view s, char c);
std::string TrimLeftChar(std::string_view s, char c);
std::string TrimChar(std::string_view s, char c);

}  // namespace zlk
