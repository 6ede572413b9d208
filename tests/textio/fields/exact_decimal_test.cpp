/*
 * Checks how a double is expanded into all its decimal digits and how such digits are rounded to a
 * given count. A value is held as digits without a point, with the exponent giving the power of
 * ten of the first digit, so "3125" with -2 reads 0.03125. The sign is dropped. The expansion is
 * tried on ordinary values and at both ends of the double range, while the rounding starts from
 * digit strings made by hand, so it does not depend on the expansion.
 */
#include "textio/support/exact_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace textio {
namespace {

TEST(FieldExactDecimal, ExpandsEveryDigitOfTheBinaryValue) {
  struct Case {
    double value;
    const char* digits;
    int exponent;
    const char* what;
  };
  // Expected digits are the integer M * 5^-e (or M * 2^e) worked out apart.
  // clang-format off
  const Case cases[] = {
    {1.0,         "1",                                                        0,  "one"},
    {-2.5,        "25",                                                       0,  "sign dropped"},
    {0.1,         "1000000000000000055511151231257827021181583404541015625", -1,  "0.1 is stored a little above"},
    {0.03125,     "3125",                                                    -2,  "exact binary fraction"},
    {1e23,        "99999999999999991611392",                                 22,  "integer just below 10^23"},
    {0x1p100,     "1267650600228229401496703205376",                         30,  "2^100"},
    {1.0 + 0x1p-23, "100000011920928955078125",                               0,  "24 digits ending in a tie"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactDecimal e = exact_decimal(c.value);
    EXPECT_EQ(e.digits, c.digits);
    EXPECT_EQ(e.exponent, c.exponent);
  }
}

TEST(FieldExactDecimal, ReachesTheExtremesOfTheFormat) {
  // Zero has no leading digit to take an exponent from, so both zeros must equal the default
  // value. A caller that needs the sign of -0.0 has to read it from the double.
  EXPECT_EQ(exact_decimal(0.0), ExactDecimal{});
  EXPECT_EQ(exact_decimal(-0.0), ExactDecimal{});

  const ExactDecimal largest = exact_decimal(DBL_MAX);
  EXPECT_EQ(largest.exponent, 308);
  EXPECT_EQ(largest.digits.size(), 309u);
  EXPECT_EQ(largest.digits.substr(0, 17), "17976931348623157");
  EXPECT_EQ(largest.digits.substr(300), "124858368");

  // 2^-1074 = 5^1074 / 10^1074, and 5^1074 has 751 digits.
  const ExactDecimal smallest = exact_decimal(std::nextafter(0.0, 1.0));
  // The first of the 751 digits stands at power 750 - 1074 = -324.
  EXPECT_EQ(smallest.exponent, -324);
  EXPECT_EQ(smallest.digits.size(), 751u);
  EXPECT_EQ(smallest.digits.substr(0, 20), "49406564584124654417");
  EXPECT_EQ(smallest.digits.substr(746), "65625");
}

// "995" with exponent 3 is 9950. Cut to two digits it is a tie after the odd 99, which goes up to
// 100, so the trimmed digits are "1" and the exponent rises to 4.
TEST(FieldExactDecimal, RoundsToSignificantDigitsWithTiesToEven) {
  struct Case {
    const char* digits;
    int exponent;
    std::size_t count;
    const char* rounded;
    int rounded_exponent;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
    {"125",   0, 2, "12",  0, "tie, even digit stays"},
    {"135",   0, 2, "14",  0, "tie, odd digit goes up"},
    {"1251",  0, 2, "13",  0, "just above a tie"},
    {"1249",  0, 2, "12",  0, "just below a tie"},
    {"995",   3, 2, "1",   4, "tie on a 9 carries out in front"},
    {"1999",  0, 3, "2",   0, "carry leaves trailing zeros, trimmed"},
    {"12",   -1, 5, "12", -1, "fewer digits than asked"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ExactDecimal r =
        round_significant(ExactDecimal{c.digits, c.exponent}, c.count);
    EXPECT_EQ(r.digits, c.rounded);
    EXPECT_EQ(r.exponent, c.rounded_exponent);
  }
}

}  // namespace
}  // namespace textio
