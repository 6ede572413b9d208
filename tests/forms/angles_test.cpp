/*
 * Checks the angle conversions of the forms: decimal degrees to and from grads, decimal degrees
 * split into degrees, minutes and seconds, and such parts joined into grads. Results are compared
 * exactly, except for the seconds just below a whole degree.
 */
#include "forms/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace forms {
namespace {

TEST(Angles, DecimalDegreesUseThePointNineConstantBothWays) {
  EXPECT_EQ(to_decimal_degrees(50.0), 50.0 * 0.9);
  EXPECT_EQ(from_decimal_degrees(45.0), 45.0 / 0.9);
  EXPECT_EQ(from_decimal_degrees(45.0), 50.0);
  EXPECT_EQ(to_decimal_degrees(50.0), 45.0);
  // A division, never a multiplication by 1/0.9: they differ here.
  EXPECT_EQ(from_decimal_degrees(2.5), 2.5 / 0.9);
}

TEST(Angles, DmsSplitKeepsTheSignInTheDegreesOnly) {
  struct Case {
    double degrees;
    std::int32_t d, m;
    double s;
    // Needed only when a negative angle has 0 whole degrees, because an int32 cannot hold -0: -0.5
    // splits into 0, 30 and minus, while -1.5 carries its sign in -1.
    bool minus;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {-1.5,  -1, 30, 0.0, false, "negative angle"},
      {-0.5,   0, 30, 0.0, true,  "between -1 and 0: degrees shown as -0"},
      { 0.5,   0, 30, 0.0, false, "between 0 and 1"},
      { 2.5,   2, 30, 0.0, false, "positive angle"},
      {-0.0,   0,  0, 0.0, false, "negative zero is no negative angle"},
      {45.25, 45, 15, 0.0, false, "quarter degree"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DmsParts p = dms_split(c.degrees);
    EXPECT_EQ(p.degrees, c.d);
    EXPECT_EQ(p.minutes, c.m);
    EXPECT_EQ(p.seconds, c.s);
    EXPECT_EQ(p.minus, c.minus);
  }
}

TEST(Angles, DmsSplitJustBelowAWholeDegreeTruncatesTheMinutes) {
  // The angle is 3.6e-7 seconds short of 3 degrees, so the seconds come to about 59.9999996;
  // rounding the minutes instead of truncating them would give 60.
  const DmsParts p = dms_split(3 - 1e-10);
  EXPECT_EQ(p.degrees, 2);
  EXPECT_EQ(p.minutes, 59);
  EXPECT_LT(p.seconds, 60.0);
  EXPECT_GT(p.seconds, 59.99999);
}

TEST(Angles, DmsSplitOfHugeOrNanAnglesStaysDefined) {
  // Casting a double outside the int32 range, or a NaN, is undefined in C++, so the split must
  // clamp to the limits and turn NaN into 0.
  EXPECT_EQ(dms_split(1e300).degrees, INT32_MAX);
  EXPECT_EQ(dms_split(-1e300).degrees, INT32_MIN);
  EXPECT_EQ(dms_split(std::nan("")).degrees, 0);
}

TEST(Angles, DmsJoinTakesTheSignFromTheDegrees) {
  struct Case {
    std::int32_t d;
    bool minus;
    std::int32_t m;
    double s;
    double degrees;
    // Follows the degrees and the minus flag, not the result: 0 degrees with -30 minutes gives
    // -0.5 but sign 1.
    std::int32_t sign;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      { 2, false,  30, 0.0,  2.5,  1, "positive"},
      {-2, false,  30, 0.0, -2.5, -1, "negative degrees make the angle negative"},
      {-2, false, -30, 0.0, -1.5, -1, "negative minutes are subtracted"},
      { 0, false, -30, 0.0, -0.5,  1, "minutes carry their own sign"},
      { 0, true,   30, 0.0, -0.5, -1, "degrees typed as -0 make the angle negative"},
      { 0, false,  90, 0.0,  1.5,  1, "minutes beyond 60 are simply added"},
      {45, false,  15, 0.0, 45.25, 1, "the worked latitude"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int32_t sign = 0;
    // The sign applies to the whole sum: -2 and -30 give -(2 - 30/60) = -1.5 degrees, then the
    // division by 0.9 yields grads.
    EXPECT_EQ(dms_join(c.d, c.minus, c.m, c.s, sign), c.degrees / 0.9);
    EXPECT_EQ(sign, c.sign);
  }
}

}  // namespace
}  // namespace forms
