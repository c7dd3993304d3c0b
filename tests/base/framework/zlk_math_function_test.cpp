/*
 * Checks float and integer comparison, division without errors, rounding to decimals and a few
 * small choice helpers. Floats count as equal, or as zero, within a tolerance of 1e-9.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/framework/zlk_math_function.h"

namespace zlk {
namespace {

TEST(MathFunctionTest, ComparisonsWithTolerance) {
  // The difference of 5e-10 falls within the tolerance and 2e-9 does not. The bound itself is
  // outside, as 1e-9 is no longer zero below.
  EXPECT_EQ(CompareFloat(1.0, 1.0000000005), 0);
  EXPECT_EQ(CompareFloat(1.0, 1.000000002), -1);
  EXPECT_EQ(CompareFloat(1.000000002, 1.0), 1);
  EXPECT_EQ(CompareInt(3, 4), -1);
  EXPECT_EQ(CompareInt(4, 4), 0);
  EXPECT_EQ(CompareInt(5, 4), 1);
  EXPECT_TRUE(IsZero(5e-10));
  EXPECT_TRUE(IsZero(-5e-10));
  EXPECT_FALSE(IsZero(1e-9));
}

TEST(MathFunctionTest, SafeDivide) {
  EXPECT_DOUBLE_EQ(SafeDivide(1, 4), 0.25);
  EXPECT_EQ(SafeDivide(1, 0), 0);
  // A divisor within the zero tolerance gives 0, just like a real zero.
  EXPECT_EQ(SafeDivide(1, 1e-10), 0);
  EXPECT_EQ(SafeDivide(1e300, 1e-300), 0);  // overflow
  EXPECT_EQ(SafeDivide(std::numeric_limits<double>::quiet_NaN(), 2), 0);
}

TEST(MathFunctionTest, RoundToDecimalsHalvesToEven) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  // The halves used here, such as 1.125 and 1.375, are exact in binary, so they are true ties:
  // 112.5 goes to the even 112 and 137.5 to the even 138.
  const Case cases[] = {
      {2.5, 0, 2},      {3.5, 0, 4},        {-2.5, 0, -2},    {2.4, 0, 2},      {1.125, 2, 1.12},
      {1.375, 2, 1.38}, {-1.125, 2, -1.12}, {10.25, 1, 10.2}, {10.75, 1, 10.8}, {3.14159, 3, 3.142},
      {7, 2, 7},        {0.5, 0, 0},        {1e20, 0, 1e20},  {1.5, 255, 1.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, static_cast<uint8_t>(c.n)), c.expected)
        << c.x << " to " << c.n;
}

TEST(MathFunctionTest, SmallHelpers) {
  EXPECT_EQ(IfThenText(true, "ja", "nee"), "ja");
  EXPECT_EQ(IfThenText(false, "ja", "nee"), "nee");
  EXPECT_EQ(IntMin(5, 5), 5);
  EXPECT_EQ(IntMin(2, -3), -3);
  EXPECT_EQ(IntMax(-1, 3), 3);
  EXPECT_EQ(IntMax(7, 7), 7);
}

}  // namespace
}  // namespace zlk
