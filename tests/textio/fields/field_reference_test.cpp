// The F field against a reference that follows the field's rules digit by
// digit on the exact decimal value of the double, over many doubles: random
// bit patterns, random magnitudes, and values on either side of the
// rounding boundaries of the program's decimals. format_f is the field of
// the output path too (format_f_fast), so this holds what the program
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "textio/fields/field.h"
#include "textio/fields/field_values.h"
#include "textio/fields/reference_fields.h"

namespace textio {
namespace {

struct Format {
  int w;
  int d;
};

// The program's F fields.
constexpr Format kProgramFormats[] = {{17, 8}, {9, 5}, {14, 4}, {13, 8},
                                      {12, 8}, {9, 4}, {15, 4}, {8, 5}};

// Compares both paths with the reference; reports the first few mismatches.
void check_all(const std::vector<double>& values,
               std::span<const Format> formats) {
  int mismatches = 0;
  std::string fast;
  std::string careful;
  for (const double x : values) {
    for (const Format f : formats) {
      const std::string expected = reference_field(x, f.w, f.d);
      fast.assign(static_cast<std::size_t>(f.w), '?');
      careful.assign(static_cast<std::size_t>(f.w), '?');
      format_f(x, f.w, f.d, fast.data());
      format_f_careful(x, f.w, f.d, careful.data());
      if (fast == expected && careful == expected) continue;
      if (++mismatches > 10) continue;
      ADD_FAILURE() << "x = " << std::hexfloat << x << " F" << f.w << "." << f.d
                    << ": reference [" << expected << "] fast [" << fast
                    << "] careful [" << careful << "]";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FieldReference, RandomBitPatterns) {
  std::mt19937_64 rng(20240611);
  check_all(random_bit_patterns(rng, 20000), kProgramFormats);
}

TEST(FieldReference, RandomMagnitudes) {
  std::mt19937_64 rng(4649776);
  check_all(random_magnitudes(rng, 30000), kProgramFormats);
}

TEST(FieldReference, AroundRoundingBoundaries) {
  std::mt19937_64 rng(500000);
  for (const int d : {4, 5, 8}) {
    SCOPED_TRACE(d);
    check_all(around_boundaries(rng, d, 4000), kProgramFormats);
  }
}

// Fields beyond the program's: more decimals on the fast path (up to w 19
// and d 17), and wider fields that only the careful path takes.
TEST(FieldReference, OtherWidthsAndDecimals) {
  constexpr Format kFormats[] = {{19, 9}, {19, 12}, {19, 15}, {19, 17},
                                 {20, 8}, {25, 12}, {30, 22}, {40, 3},
                                 {6, 0},  {3, 1},   {1, 0}};
  std::mt19937_64 rng(6378137);
  check_all(random_magnitudes(rng, 10000), kFormats);
  check_all(random_bit_patterns(rng, 5000), kFormats);
  // Whole parts of 16 to 19 digits, the longest the fast path lays out.
  constexpr Format kLongWhole[] = {{19, 0}, {19, 1}, {18, 0}, {17, 0}};
  std::vector<double> large = {
      1e17, 1e18, 9.999999999999999e17, 123456789012345678.0, -4.5e16, 5e15};
  for (int i = 0; i < 2000; ++i) {
    large.push_back(std::ldexp(static_cast<double>(rng() >> 11), 4 + i % 8));
  }
  check_all(large, kLongWhole);
}

}  // namespace
}  // namespace textio
