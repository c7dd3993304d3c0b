// Small helpers the report objects share: caption texts, zero values, number texts and the cells
// of the text export.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/engine/canvas.h"

namespace report {

// Every "#" (the line break of captions) becomes a blank.
std::string HekjesNaarSpaties(std::string_view text);
// Height of the text in the font, measured on the canvas; the canvas keeps its own font.
int TekstHoogte(Canvas& canvas, std::string_view text, const TFont& font);
// True when the text is not empty and every character is in the set.
bool BestaatUit(std::string_view text, std::string_view set);
// A non-empty text of only blanks, signs, points, zeros and exponent letters.
bool IsNulWaarde(std::string_view text);
// True when the text reads as a number (decimal separator '.'); an empty text is none.
bool IsGetal(std::string_view text);
// Replaces a number text by the number with n decimals (0 to 8; more count as 8). The text must
// be a number (rtl::EConvertError otherwise).
void FormatDecimalen(std::string& text, int n);

// Appends TAB and the cell to line n of the text export: blanks around the text removed, a point
// in front of a cell that starts with a minus and a blank or a letter, and a cell that starts with
// "---" becomes ten minus signs. The list grows to hold line n.
void ExportCel(std::vector<std::string>& lines, int n, std::string_view text);

}  // namespace report
