#include "base/framework/zlk_math_function.h"

#include <cmath>

namespace zlk {

int CompareFloat(double a, double b) {
  if (a < b - kFloatTolerance) return -1;
  if (a > b + kFloatTolerance) return 1;
  return 0;
}

int CompareInt(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool IsZero(double x) { return -kFloatTolerance < x && x < kFloatTolerance; }

double SafeDivide(double teller, double noemer) {
  if (IsZero(noemer)) return 0;
  const double q = teller / noemer;
  return std::isfinite(q) ? q : 0;
}

double RoundToDecimals(double x, uint8_t n) {
  // nearbyint rounds halves to even in the default rounding mode, which nothing here changes;
  // it works on the double, so large values do not overflow an integer.
  if (n == 0) return std::nearbyint(x);
  const double whole = std::trunc(x);
  const double scale = std::pow(10.0, n);
  const double scaled = (x - whole) * scale;
  // More decimals than a double holds: nothing to round.
  if (!std::isfinite(scaled)) return x;
  return whole + std::nearbyint(scaled) / scale;
}

}  // namespace zlk
