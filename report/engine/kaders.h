// The frame-line set (the bits of TKader) kept in section "Kaders" of the program's settings
// file.
#pragma once

#include <cstdint>
#include <string>

namespace report {

// The program's settings file (marbo.ini in the program folder).
std::string KadersInstellingen();

// The set from the file's "Kaders" section; a missing section or key counts as off.
uint8_t LeesKaders(const std::string& iniBestand);
// Whether the file holds a "Kaders" section with at least one key: only then have the lines been
// chosen.
bool HeeftKaders(const std::string& iniBestand);
// Writes every key as 1 or 0. Raises rtl::EFileError when the file cannot be written.
void SchrijfKaders(const std::string& iniBestand, uint8_t kaders);

}  // namespace report
