/*
 * Keeps a set of frame lines as one yes/no key per bit in an ini section and rebuilds the byte
 * from those keys. Reading and writing both walk kSleutels, so a pair added there takes part in
 * both; renaming a key makes existing files read as off for it.
 */
#include "report/engine/kaders.h"

#include <array>
#include <utility>

#include "base/rtl/files.h"
#include "base/rtl/inifile.h"
#include "report/engine/tabellen.h"

namespace report {

namespace {

constexpr const char* kSectie = "Kaders";

// In the order the keys are read and written.
constexpr std::array<std::pair<const char*, TKader>, 7> kSleutels{{
    {"ktBuiten", ktBuiten},
    {"ktOnderTitel", ktOnderTitel},
    {"ktTussenW", ktTussenW},
    {"ktTussenRij", ktTussenRij},
    {"ktVooreersteW", ktVooreersteW},
    {"ktVooreenh", ktVooreenh},
    {"ktOnderKolTitel", ktOnderKolTitel},
}};

}  // namespace

std::string KadersInstellingen() { return rtl::FindProgramFile("marbo.ini"); }

uint8_t LeesKaders(const std::string& iniBestand) {
  const rtl::TIniFile ini(iniBestand);
  uint8_t kaders = 0;
  for (const auto& [sleutel, bit] : kSleutels)
    if (ini.ReadBool(kSectie, sleutel, false)) kaders |= bit;
  return kaders;
}

bool HeeftKaders(const std::string& iniBestand) {
  return rtl::TIniFile(iniBestand).SectionExists(kSectie);
}

void SchrijfKaders(const std::string& iniBestand, uint8_t kaders) {
  rtl::TIniFile ini(iniBestand);
  // Keys that are off are written too, so HeeftKaders also recognises a saved empty set.
  for (const auto& [sleutel, bit] : kSleutels) ini.WriteBool(kSectie, sleutel, (kaders & bit) != 0);
}

}  // namespace report
