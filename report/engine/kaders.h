// The frame-line set: which frame lines tables draw, kept in section "Kaders" of the program's
// settings file.
#pragma once

#include <cstdint>
#include <string>

namespace report {

enum TKaderType : uint8_t {
  ktBuiten = 1,          // outer frame
  ktTussenW = 2,         // between values
  ktTussenRij = 4,       // between rows
  ktOnderTitel = 8,      // below the title
  ktOnderKolTitel = 16,  // below the column titles
  ktVooreenh = 32,       // before the unit column
  ktVooreersteW = 64,    // before the first value
};

// The program's settings file (marbo.ini in the program folder).
std::string KadersInstellingen();

// The set from the file's "Kaders" section; a missing section or key counts as off.
uint8_t LeesKaders(const std::string& iniBestand);
// Writes every key as 1 or 0. Raises rtl::EFileError when the file cannot be written.
void SchrijfKaders(const std::string& iniBestand, uint8_t kaders);

}  // namespace report
