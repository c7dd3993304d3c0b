/*
 * Shared helpers for text, division and density, plus a search through the header lines at the top
 * of an output set for a part and its option.
 */
#include "model/calc/hulpfuncties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rtl/textfile.h"
#include "model/calc/rekenset.h"

namespace dzm {

bool JNTOBOOL(const std::string& Tekst) {
  if (Tekst == "JA") return true;
  if (Tekst == "NEE" || Tekst == "NVT") return false;
  Foutmelding("Onbekende ajn in JNTOBOOL " + Tekst);
  return false;
}

long double VeiligDelen(long double Teller, long double Noemer) {
  return Noemer == 0 ? 0 : Teller / Noemer;
}

std::string VerwijderSpaties(std::string_view Tekst) {
  std::string r(Tekst);
  r.erase(std::remove(r.begin(), r.end(), ' '), r.end());
  return r;
}

float NormaleDichtheid(float X, float Gemiddelde, float Sd) {
  if (Sd < 0) return 0;
  // Must come before the formula, which divides by Sd.
  if (Sd == 0) return X == Gemiddelde ? 1 : 0;
  long double x = X, m = Gemiddelde, sd = Sd;
  long double d = x - m;
  long double r = 1.0L / (sd * std::sqrt(2.0L * std::numbers::pi_v<long double>)) *
                  std::exp(-(d * d) / (2.0L * sd * sd));
  return static_cast<float>(r);
}

bool BevatDeelprogramma(const std::string& FileName, const std::string& Deel,
                        const std::string& Optie) {
  return BevatDeelprogramma(rtl::ReadTextLines(FileName), Deel, Optie);
}

bool BevatDeelprogramma(const std::vector<std::string>& Regels, const std::string& Deel,
                        const std::string& Optie) {
  const std::string d = VerwijderSpaties(Deel).substr(0, 8);
  // An option of more than six characters loses its closing dash: "ABCDEFG" gives "-ABCDEFG",
  // which also matches longer options that begin so.
  const std::string o = ("-" + VerwijderSpaties(Optie) + "-").substr(0, 8);
  for (const std::string& volledig : Regels) {
    // Only the first 60 characters of a line are read.
    const std::string regel = VerwijderSpaties(volledig.substr(0, 60));
    // The first line with the name from its fifth non-blank character decides the answer; later
    // lines are not tried.
    if (regel.size() >= d.size() + 8 && regel.compare(4, d.size(), d) == 0)
      return regel.find(o) != std::string::npos;
    // Any other line that lacks the header start, even an empty one, ends the search.
    if (regel.compare(0, 4, "(---") != 0) return false;
  }
  return false;
}

}  // namespace dzm
