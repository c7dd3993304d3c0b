// Readers that pull one variable or one table column out of an output set, for the chart
// windows.
#pragma once

#include <string>
#include <vector>

namespace dzm {

// The value of the first line NAME TAB value, in upper case (the lines are compared upper-cased);
// the value ends at the next TAB or at the end of the line. Empty when no line has the name. A
// file that cannot be read gives the error box "Uitvoerfile niet gevonden :" and an empty value.
void LeesUitvoerVariabele(const std::string& FileName, std::string& Waarde,
                          const std::string& Naam);

// Column Kolom of table block Tabel: one entry per line after the column-key line, up to and
// including the block's closing line (whose field is therefore the last entry). Empty when the
// table or the column is missing. Cells keep their case. A file that cannot be read gives the
// error box "Uitvoerfile niet gevonden :" and an empty list.
void LeesUitvoerKolom(const std::string& FileName, std::vector<std::string>& Lijst,
                      const std::string& Tabel, const std::string& Kolom);

}  // namespace dzm
