// The digits of a decimal number as they are scanned, kept in bounded memory
// however long the number is, and their conversion to the nearest double.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace textio {

class DecimalDigits {
 public:
  static constexpr bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

  // A midpoint between two neighbouring doubles, where rounding turns, has
  // at most 768 significant digits; past this many digits a number only
  // needs to remember whether what it drops is zero.
  static constexpr std::size_t kMaxDigits = 800;

  // Digits before the decimal point (or of a number without one), from
  // `c` on; `take` gives the next character. Returns the first non-digit.
  template <typename Take>
  int add_integer_digits(int c, Take take) {
    // The usual number fits the exact head; locals keep it in registers.
    std::uint64_t leading = leading_;
    std::size_t count = count_;
    while (is_decimal_digit(c) && count < kExactDigits) {
      if (count != 0 || c != '0') {
        leading = leading * 10 + static_cast<std::uint64_t>(c - '0');
        ++count;
      }
      c = take();
    }
    leading_ = leading;
    count_ = count;
    while (is_decimal_digit(c)) {
      add_long_digit(c, false);
      c = take();
    }
    return c;
  }
  // Digits after the decimal point, from `c` on, as above.
  template <typename Take>
  int add_fraction_digits(int c, Take take) {
    std::uint64_t leading = leading_;
    std::size_t count = count_;
    std::int64_t exponent = exponent_;
    while (is_decimal_digit(c) && count < kExactDigits) {
      if (count != 0 || c != '0') {
        leading = leading * 10 + static_cast<std::uint64_t>(c - '0');
        ++count;
      }
      --exponent;
      c = take();
    }
    leading_ = leading;
    count_ = count;
    exponent_ = exponent;
    while (is_decimal_digit(c)) {
      add_long_digit(c, true);
      c = take();
    }
    return c;
  }

  // The integer the digits spell, saturated just above `limit`; for repeat
  // counts and other digit strings without a decimal point.
  std::uint64_t whole_number(std::uint64_t limit) const {
    if (exponent_ != 0 || count_ > kExactDigits) return limit + 1;
    return leading_ > limit ? limit + 1 : leading_;
  }

  // The number times ten to `power`, correctly rounded; beyond the range of
  // a double it becomes infinity, below it zero or a subnormal.
  double to_double(bool negative, std::int64_t power) const;

  // `digits` times 10^`exponent`, when digits < 10^15 (15 significant
  // digits at most) and the two are exact as doubles and so is their
  // correctly rounded product or quotient: the usual numbers of the data
  // files. False for the others, which to_double works out the careful way.
  static bool convert_fast(bool negative, std::uint64_t digits,
                           std::int64_t exponent, double& value);

 private:
  // Digits kept exactly in `leading_`: every 19-digit number fits 64 bits.
  static constexpr std::size_t kExactDigits = 19;

  // Past kExactDigits the digits are kept as text.
  void add_long_digit(int c, bool fraction);
  double convert_careful(bool negative, std::int64_t power) const;

  std::size_t count_ = 0;      // significant digits kept
  std::uint64_t leading_ = 0;  // their value, while count_ <= kExactDigits
  std::int64_t exponent_ = 0;  // value = digits * 10^exponent_
  bool dropped_nonzero_ = false;
  std::array<char, kMaxDigits> digits_;  // once count_ > kExactDigits
};

}  // namespace textio
