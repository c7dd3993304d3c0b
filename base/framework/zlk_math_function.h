// Number helpers of the framework. Floating values count as equal within 1e-9.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace zlk {

inline constexpr double kFloatTolerance = 1e-9;

int CompareFloat(double a, double b);  // -1, 0 or 1
int CompareInt(int a, int b);          // -1, 0 or 1
bool IsZero(double x);
// 0 when the divisor is (nearly) 0 or the quotient is no finite number.
double SafeDivide(double teller, double noemer);
// X rounded to n decimals, halves to even on the last one.
double RoundToDecimals(double x, uint8_t n);

inline std::string IfThenText(bool voorwaarde, std::string a, std::string b) {
  return voorwaarde ? std::move(a) : std::move(b);
}

inline constexpr int IntMin(int a, int b) { return a >= b ? b : a; }
inline constexpr int IntMax(int a, int b) { return a >= b ? a : b; }

}  // namespace zlk
