// The F field against a reference that follows the field's rules digit by
// digit on the exact decimal value of the double, over many doubles: random
// bit patterns, random magnitudes, and values on either side of the
// rounding boundaries of the program's decimals.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "textio/exact_decimal.h"
#include "textio/field.h"

namespace textio {
namespace {

std::string right_aligned(const std::string& text, std::size_t w) {
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

// Fw.d by the rules alone, in strings.
std::string reference_field(double x, int w, int d) {
  const auto width = static_cast<std::size_t>(w);
  if (std::isnan(x)) return right_aligned("NaN", width);
  if (std::isinf(x)) {
    return right_aligned(
        std::string(x < 0 ? "-" : "+") + (width >= 9 ? "Infinity" : "Inf"),
        width);
  }
  const ExactDecimal r = round_significant(exact_decimal(x), 23);
  const auto digit_at = [&r](int power) {
    const long i = long{r.exponent} - power;
    return i >= 0 && i < static_cast<long>(r.digits.size())
               ? r.digits[static_cast<std::size_t>(i)]
               : '0';
  };
  // Positional notation from the leading digit (or the units) down to the
  // d-th decimal; then the first digit cut off decides.
  std::string kept;
  for (int power = std::max(r.exponent, 0); power >= -d; --power) {
    kept += digit_at(power);
  }
  if (digit_at(-d - 1) >= '5') {
    std::size_t i = kept.size();
    for (; i > 0 && kept[i - 1] == '9'; --i) kept[i - 1] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  const auto decimals = static_cast<std::size_t>(d);
  std::string whole = kept.substr(0, kept.size() - decimals);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const std::string fraction = kept.substr(kept.size() - decimals);
  const bool negative = std::signbit(x);
  const std::size_t need = whole.size() + 1 + decimals + (negative ? 1 : 0);
  if (need > width) return std::string(width, '*');
  const bool zero = whole.empty() && need < width;
  return std::string(width - need - (zero ? 1 : 0), ' ') +
         (negative ? "-" : "") + (zero ? "0" : "") + whole + "." + fraction;
}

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

std::vector<double> random_bit_patterns(std::mt19937_64& rng, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i)
    values.push_back(std::bit_cast<double>(rng()));
  return values;
}

std::vector<double> random_magnitudes(std::mt19937_64& rng, int count) {
  std::uniform_real_distribution<double> power(-10.0, 12.0);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    const double m = std::pow(10.0, power(rng));
    values.push_back((rng() & 1) != 0 ? -m : m);
  }
  return values;
}

// The doubles nearest to (k + 1/2) * 10^-d and two neighbours on each side,
// for random k whose values fit the program's fields.
std::vector<double> around_boundaries(std::mt19937_64& rng, int d, int count) {
  std::uniform_int_distribution<std::int64_t> units(0, 100'000'000'000);
  const double scale = 2.0 * std::pow(10.0, d);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    // Scale the range so that small and large magnitudes both turn up.
    const std::int64_t k = units(rng) >> (rng() % 37);
    const double boundary = static_cast<double>(2 * k + 1) / scale;
    double below = boundary;
    double above = boundary;
    values.push_back(boundary);
    for (int step = 0; step < 2; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1e300);
      values.push_back(below);
      values.push_back(above);
      values.push_back(-above);
    }
  }
  return values;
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
}

}  // namespace
}  // namespace textio
