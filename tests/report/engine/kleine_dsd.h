// A small data definition and its output sets, shared by the report tests: the version, two
// variables, a table of fixed items and a table of variable items.
#pragma once

#include <string>

#include "report_test_util.h"

namespace report {

// A small definition: the version, two variables, a table of three fixed items with item units
// and no column decimals (two items without a name), a table of variable items (3 a plan).
inline const std::string kDsd =
    "kop\r\n" + reporttest::Regel({"1", "0", "1", "0", "", "Groep", "", ""}) +
    reporttest::Regel({"2", "1", "1", "0", "VERSIE", "Versie", "", ""}) +
    reporttest::Regel({"3", "1", "1", "0", "SALDO", "Saldo per kalf", "euro/kalf", "2"}) +
    reporttest::Regel({"4", "1", "1", "0", "HALF", "Half", "kg", "1"}) +
    reporttest::Regel({"5", "1", "1", "1", "TABVAST", "Kosten", "-1", "3"}) +
    reporttest::Regel({"6", "5", "0", "0", "ITEM", "Post", "", ""}) +
    reporttest::Regel({"", "5", "0", "0", "", "Voer#kalveren", "kg", "1"}) +
    reporttest::Regel({"", "5", "0", "0", "", "  ", "st", "0"}) +
    reporttest::Regel({"", "5", "0", "0", "", "", "", ""}) +
    reporttest::Regel({"7", "5", "0", "0", "BEDRAG", "Bedrag", "", ""}) +
    reporttest::Regel({"8", "5", "0", "0", "SOORT", "Soort", "", ""}) +
    reporttest::Regel({"9", "1", "1", "1", "TABVAR", "Rantsoen", "0", "3"}) +
    reporttest::Regel({"10", "9", "0", "0", "ITEM", "Fase", "", ""}) +
    reporttest::Regel({"11", "9", "0", "0", "KG", "Kilo", "kg", "1"});

inline std::string Set(int p) {
  const char* saldo[] = {"246.35", "316.97", "0"};
  const char* half[] = {"0", "0.5", "-0"};
  const char* bedrag[][3] = {{"10.25", "20", "0"}, {"11", "21", "1"}, {"12", "22", "2"}};
  std::string s = "VERSIE\tv1.0-" + std::to_string(p) + "\r\nSALDO\t" + saldo[p] + "\r\nHALF\t" +
                  half[p] + "\r\n(TABVAST\r\nITEM\tBEDRAG\tSOORT\r\n";
  for (int r = 0; r < 3; ++r) {
    s += std::to_string(r + 1) + "\t" + bedrag[p][r] + "\t" + (r == 1 ? "tekst" : "") + "\r\n";
  }
  s += ")TABVAST\r\n(TABVAR\r\nITEM\tKG\r\n";
  for (int r = 0; r < 3; ++r) {
    s += "Fase" + std::to_string(p) + std::to_string(r) + "\t" + std::to_string(100 * p + r) +
         ".25\r\n";
  }
  return s + ")TABVAR\r\n";
}

}  // namespace report
