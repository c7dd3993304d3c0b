// Small routines of the run that the model's other parts share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dzm {

// "JA" gives true; "NEE" and "NVT" false; any other text false and an error line. Exact
// comparison.
bool JNTOBOOL(const std::string& Tekst);

// Teller / Noemer, or 0 when Noemer is exactly 0.
long double VeiligDelen(long double Teller, long double Noemer);

// The text with every blank removed.
std::string VerwijderSpaties(std::string_view Tekst);

// The normal density at X; for Sd = 0: 1 when X equals the mean, else 0; for Sd < 0: 0.
float NormaleDichtheid(float X, float Gemiddelde, float Sd);

// Whether the output set FileName has a part header for Deel, and that header holds
// "-" + Optie + "-" (cut to 8 characters). Raises rtl::EFileError when the file cannot be read.
bool BevatDeelprogramma(const std::string& FileName, const std::string& Deel,
                        const std::string& Optie);
// The same test on the lines of an output set already read.
bool BevatDeelprogramma(const std::vector<std::string>& Regels, const std::string& Deel,
                        const std::string& Optie);

}  // namespace dzm
