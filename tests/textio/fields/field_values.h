// Doubles that put the F field to the test: random bit patterns, random
// magnitudes, and the neighbours of the rounding boundaries at d decimals.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace textio {

inline std::vector<double> random_bit_patterns(std::mt19937_64& rng,
                                               int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i)
    values.push_back(std::bit_cast<double>(rng()));
  return values;
}

inline std::vector<double> random_magnitudes(std::mt19937_64& rng, int count) {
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
inline std::vector<double> around_boundaries(std::mt19937_64& rng, int d,
                                             int count) {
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

}  // namespace textio
