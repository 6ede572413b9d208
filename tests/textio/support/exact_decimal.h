// The exact decimal value of a double, every digit of it, worked out with
// big-integer arithmetic. It is the yardstick the F field is checked
// against; it allocates and is slow, so it lives beside the tests and the
// program does not ship it.
#pragma once

#include <cstddef>
#include <string>

namespace textio {

struct ExactDecimal {
  // Significant digits: the first and the last are not 0; empty for zero.
  std::string digits;
  // Power of ten of the first digit.
  int exponent = 0;
  friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

// All the digits of |x|, for finite x.
ExactDecimal exact_decimal(double x);

// `value` rounded to `count` >= 1 significant digits, ties to even.
ExactDecimal round_significant(const ExactDecimal& value, std::size_t count);

}  // namespace textio
