/*
 * Pins the exact text of Fw.d fields, each exactly w characters wide, as the fast and the careful
 * formatter write them. Tables of values go through one check that runs both formatters against
 * the same literal, covering signs, carries, ties, overflow, infinities and NaN. Two further tests
 * look at the double rounding behind a field: the value is first rounded to 23 significant digits
 * with ties to even, and then the first digit cut off decides, 5 or more going away from zero.
 * Those tests take the exact digits of the double to show that their inputs really sit on the
 * boundary.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "textio/fields/field.h"
#include "textio/support/exact_decimal.h"

namespace textio {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The tables also use it negated, to show that the sign of a NaN never reaches the field.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills the field with '?' first, so a position the formatter leaves unwritten shows up in the
// comparison. The returned length must be w even when the value does not fit and the field is all
// asterisks.
std::string fast_field(double x, int w, int d) {
  std::string out(static_cast<std::size_t>(w), '?');
  EXPECT_EQ(format_f(x, w, d, out.data()), static_cast<std::size_t>(w));
  return out;
}

std::string careful_field(double x, int w, int d) {
  std::string out(static_cast<std::size_t>(w), '?');
  EXPECT_EQ(format_f_careful(x, w, d, out.data()), static_cast<std::size_t>(w));
  return out;
}

struct Case {
  double x;
  int w;
  int d;
  // The whole field with its leading blanks, so it must be exactly w characters long.
  const char* field;
  const char* what;
};

// Every row must come out the same from the fast and the careful path.
void check(const Case& c) {
  SCOPED_TRACE(c.what);
  // Both paths are held to the literal and not just to each other, so an error they share still
  // fails.
  EXPECT_EQ(fast_field(c.x, c.w, c.d), c.field);
  EXPECT_EQ(careful_field(c.x, c.w, c.d), c.field);
}

// The point and d decimals are always written, and a leading 0 only when a position is left for
// it: -0.5 in F7.5 is "-.50000", since "-0.50000" needs 8. The width is judged after rounding and
// with the sign: -1000.0 in F9.4 needs 10 positions and becomes asterisks. Rounding goes by the
// stored double, not the decimal in the source: 2.00005 is stored just below the tie, so its first
// cut digit is 4 and the field ends in 2.0000.
TEST(FieldF, WorkedExamples) {
  // clang-format off
  const Case cases[] = {
    {2.5,              9, 4, "   2.5000",         "plain value"},
    {100.0,            9, 4, " 100.0000",         "three digits in front"},
    {-999.9999,        9, 4, "-999.9999",         "negative, exactly full"},
    {12000.0,          9, 4, "*********",         "too many digits in front"},
    {-1000.0,          9, 4, "*********",         "the sign makes it too wide"},
    {9.99996,          9, 4, "  10.0000",         "carry adds a digit in front"},
    {0.99996,          9, 4, "   1.0000",         "carry reaches the units"},
    {99999.99996,      9, 4, "*********",         "carry makes it too wide"},
    {0.00005,          9, 4, "   0.0001",         "first cut digit 5 rounds up"},
    {0.00004,          9, 4, "   0.0000",         "first cut digit 4 rounds down"},
    {0.000005,         9, 4, "   0.0000",         "first cut digit 0"},
    {-0.00004,         9, 4, "  -0.0000",         "negative rounding to zero"},
    {-0.0,             9, 4, "  -0.0000",         "minus zero"},
    {-0.00005,         9, 4, "  -0.0001",         "negative rounding up"},
    {0.00999996,       9, 4, "   0.0100",         "carry through the decimals"},
    {0.03125,          9, 4, "   0.0313",         "exact tie goes away from zero"},
    {1.03125,          9, 4, "   1.0313",         "exact tie with a units digit"},
    {2.00005,          9, 4, "   2.0000",         "stored a little below a tie"},
    {1.00015,          9, 4, "   1.0002",         "stored a little above a tie"},
    {0.5,              8, 5, " 0.50000",          "room for the leading 0"},
    {-0.5,             8, 5, "-0.50000",          "sign and leading 0 fill it"},
    {12.5,             8, 5, "12.50000",          "exactly full"},
    {-12.5,            8, 5, "********",          "sign makes it too wide"},
    {59.999996,        9, 5, " 60.00000",         "seconds carried to 60"},
    {-179.123456789,  13, 8, "-179.12345679",     "longitude in degrees"},
    {2.5,             13, 8, "   2.50000000",     "DEC record longitude"},
    {90.0,            12, 8, " 90.00000000",      "DEC record latitude"},
    {-90.0,           12, 8, "-90.00000000",      "negative latitude, full"},
    {123.456789012345,17, 8, "     123.45678901", "geographic line"},
    {-0.000000004,    17, 8, "      -0.00000000", "negative to zero, 8 places"},
    {-0.000000005,    17, 8, "      -0.00000001", "negative rounding up, 8 places"},
    {6378137.0,       14, 4, "  6378137.0000",    "geocentric line"},
    {1e16,            17, 8, "*****************", "far too large"},
    {0.5,              7, 5, "0.50000",           "leading 0 fits exactly"},
    {-0.5,             7, 5, "-.50000",           "no room for the leading 0"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

// Most rows sit one position either side of a limit. Zero in F5.4 loses its leading 0 and gives
// ".0000", and in F4.4 even that does not fit; minus zero needs one position more for its sign.
// 0.125 in F4.2 gives 0.13, where ties to even would give 0.12. 0.1 in F19.17 ends in 1 because
// the 18th decimal of the stored value is 5.
TEST(FieldF, RoundingSituations) {
  const double denormal_min = std::nextafter(0.0, 1.0);
  // clang-format off
  const Case cases[] = {
    {0.0,              4, 4, "****",              "zero, no room for the point"},
    {0.0,              5, 4, ".0000",             "zero, no room for the 0"},
    {0.0,              6, 4, "0.0000",            "zero, 0 exactly fits"},
    {0.0,             17, 8, "       0.00000000", "zero, wide field"},
    {0.0,              1, 0, ".",                 "zero, no decimals"},
    {0.0,              2, 0, "0.",                "zero, no decimals, 0 fits"},
    {-0.0,             6, 4, "-.0000",            "minus zero, no room for 0"},
    {-0.0,             5, 4, "*****",             "minus zero, sign too wide"},
    {-0.03125,         9, 4, "  -0.0313",         "negative exact tie"},
    {0.125,            4, 2, "0.13",              "tie on an even digit still up"},
    {2.5,              3, 0, " 3.",               "tie at no decimals"},
    {-2.5,             3, 0, "-3.",               "negative tie at no decimals"},
    {9.9999,           6, 4, "9.9999",            "fits without a carry"},
    {9.99996,          6, 4, "******",            "carry overflows the field"},
    {0.99996,          6, 4, "1.0000",            "carry fills the field"},
    {0.99996,          5, 4, "*****",             "carry needs the units digit"},
    {999.99996,        8, 4, "********",          "carry makes a fourth digit"},
    {99999.99994,      9, 4, "*********",         "five digits never fit F9.4"},
    {9999.99996,       9, 4, "*********",         "carry to five digits"},
    {9999.99994,       9, 4, "9999.9999",         "four digits, no carry"},
    {denormal_min,     9, 4, "   0.0000",         "smallest subnormal"},
    {-denormal_min,    9, 4, "  -0.0000",         "negative subnormal"},
    {DBL_MIN,         17, 8, "       0.00000000", "smallest normal"},
    {DBL_MAX,         17, 8, "*****************", "largest double"},
    {-DBL_MAX,         9, 4, "*********",         "most negative double"},
    {4294967296.0,    15, 4, "4294967296.0000",   "2^32, exactly full"},
    {9007199254740992.0, 17, 0, "9007199254740992.", "2^53, every digit"},
    {0.1,             19, 17, "0.10000000000000001", "stored above, many places"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

// The long form needs 9 positions, a sign and eight letters, and the short one 4. Infinity carries
// a sign even when positive, unlike a finite value. NaN needs only 3 positions.
TEST(FieldF, InfinityAndNaNFormsByWidth) {
  // clang-format off
  const Case cases[] = {
    {kInf,    9, 4, "+Infinity",         "full form from 9 positions"},
    {-kInf,  17, 8, "        -Infinity", "full form right-aligned"},
    {kInf,    8, 5, "    +Inf",          "short form below 9"},
    {-kInf,   4, 1, "-Inf",              "short form exactly full"},
    {kInf,    3, 1, "***",               "no form fits"},
    {kNaN,   14, 4, "           NaN",    "NaN right-aligned"},
    {-kNaN,   9, 4, "      NaN",         "NaN shows no sign"},
    {kNaN,    3, 1, "NaN",               "NaN exactly full"},
    {kNaN,    2, 1, "**",                "NaN does not fit"},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

// The careful path relies on std::to_chars being exact with ties to even.
// 1 + 2^-23 and 1 + 3 * 2^-23 have exactly 24 significant digits, the last
// a 5: a tie at the 23rd digit, once on an even digit and once on an odd.
TEST(FieldF, TwentyThreeDigitTiesGoToEven) {
  struct Tie {
    double x;
    const char* chars;
    const char* field;
    const char* what;
  };
  // clang-format off
  const Tie ties[] = {
    {1.0 + 0x1p-23,     "1.0000001192092895507812e+00", "  1.0000001192092895507812", "even digit stays"},
    {1.0 + 3 * 0x1p-23, "1.0000003576278686523438e+00", "  1.0000003576278686523438", "odd digit goes up"},
  };
  // clang-format on
  for (const Tie& t : ties) {
    SCOPED_TRACE(t.what);
    // One digit beyond the 23 kept, so with a final 5 the value is an exact tie and not merely
    // close to one.
    EXPECT_EQ(exact_decimal(t.x).digits.size(), 24u);
    char text[40];
    // Precision 22 counts the digits after the point, which makes 23 significant digits with the
    // one in front.
    const auto result = std::to_chars(text, text + sizeof text, t.x,
                                      std::chars_format::scientific, 22);
    // std::to_chars writes no terminating null, so the string must end at result.ptr.
    EXPECT_EQ(std::string(text, result.ptr), t.chars);
    // F26.22 shows all 23 digits and cuts off nothing but zeros, so the tie to even stays visible.
    // Rounding the exact value half up would end the first field in 3 instead of 2.
    EXPECT_EQ(fast_field(t.x, 26, 22), t.field);
  }
}

// A double whose 16th decimal is a 4 followed by 9s up to the 23rd
// significant digit, and whose following digits round those 9s up: the
// 23-digit rounding turns the first cut digit into a 5, so F.15 rounds up
// where a cut of the exact value would round down. 1 + k * 2^-52 has that
// form when k * 5^15 = 2^36 - g (mod 2^37) with a small g: then
// m * 10^15 ends in .5 - g / 2^37, which the 23 digits see as .5 for
// g <= 6871 and as .4999999 from 6872 on.
TEST(FieldF, TwentyThreeDigitRoundingDecidesTheCut) {
  // Inverse of 5^15 modulo 2^64 by Newton's iteration; its low 37 bits are
  // the inverse modulo 2^37.
  const std::uint64_t five15 = 30517578125;
  std::uint64_t inverse = five15;
  // Relies on unsigned arithmetic wrapping modulo 2^64. An odd number is its own inverse modulo 8,
  // so the start has 3 correct bits and each round doubles them: 6, 12, 24, 48, 96. Five rounds
  // cover the 64 bits and the sixth is spare.
  for (int i = 0; i < 6; ++i) inverse *= 2 - five15 * inverse;
  ASSERT_EQ(five15 * inverse, 1u);
  const std::uint64_t mask = (std::uint64_t{1} << 37) - 1;
  int rounded_up = 0;
  // Six values on each side of the switch. The 23 digits reach seven places past the 15th decimal,
  // so they round to .5 while g / 2^37 is at most 0.00000005, that is for g up to 6871.
  for (std::uint64_t g = 6866; g <= 6877; ++g) {
    SCOPED_TRACE(g);
    // Solves k * 5^15 = 2^36 - g modulo 2^37. The mask keeps k below 2^37, so it fits in the 52
    // fraction bits of a double.
    const std::uint64_t k = (((std::uint64_t{1} << 36) - g) * inverse) & mask;
    // Exact: k * 2^-52 is a whole number of steps between the doubles just above 1, so the sum is
    // not rounded and x keeps the intended digits.
    const double x = 1.0 + std::ldexp(static_cast<double>(k), -52);
    // The exact digits: 1, fifteen decimals, then 4999999 up to the 23rd
    // significant digit; the 24th decides.
    const ExactDecimal exact = exact_decimal(x);
    ASSERT_EQ(exact.exponent, 0);
    ASSERT_EQ(exact.digits.substr(16, 7), "4999999");
    // Index 23 is the 24th digit. A 5 or more there turns 4999999 into 5000000, and the first cut
    // digit from 4 into 5.
    const bool up = exact.digits[23] >= '5';
    EXPECT_EQ(up, g <= 6871);
    rounded_up += up ? 1 : 0;
    // The unit and fifteen decimals taken as one integer, about 10^15, so adding 1 raises the last
    // decimal and std::stoull has room to spare.
    const std::uint64_t kept =
        std::stoull(exact.digits.substr(0, 16)) + (up ? 1 : 0);
    const std::string digits = std::to_string(kept);
    const std::string expected =
        "  " + digits.substr(0, 1) + "." + digits.substr(1);
    EXPECT_EQ(fast_field(x, 19, 15), expected);
    EXPECT_EQ(careful_field(x, 19, 15), expected);
    // The minus sign takes the place of the second blank, so the field stays 19 wide and the
    // rounding depends on magnitude alone.
    EXPECT_EQ(fast_field(-x, 19, 15), " -" + expected.substr(2));
  }
  // Only g from 6866 to 6871 round up. The count makes sure the loop has met both outcomes.
  EXPECT_EQ(rounded_up, 6);
}

}  // namespace
}  // namespace textio
