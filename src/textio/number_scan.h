// The digits of a decimal number as they are scanned, kept in bounded memory
// however long the number is, and their conversion to the nearest double.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace textio {

class DecimalDigits {
 public:
  // A midpoint between two neighbouring doubles, where rounding turns, has
  // at most 768 significant digits; past this many digits a number only
  // needs to remember whether what it drops is zero.
  static constexpr std::size_t kMaxDigits = 800;

  // A digit before the decimal point (or of a number without one).
  void add_integer_digit(int c) {
    if (count_ == 0 && c == '0') return;
    if (count_ < kMaxDigits) {
      store(c);
    } else {
      ++exponent_;
      dropped_nonzero_ |= c != '0';
    }
  }
  // A digit after the decimal point.
  void add_fraction_digit(int c) {
    if (count_ == 0 && c == '0') {
      --exponent_;
    } else if (count_ < kMaxDigits) {
      store(c);
      --exponent_;
    } else {
      dropped_nonzero_ |= c != '0';
    }
  }

  // The integer the digits spell, saturated just above `limit`; for repeat
  // counts and other digit strings without a decimal point.
  std::uint64_t whole_number(std::uint64_t limit) const {
    if (exponent_ != 0 || count_ > kExactDigits) return limit + 1;
    return leading_ > limit ? limit + 1 : leading_;
  }

  // The number times ten to `power`, correctly rounded; beyond the range of
  // a double it becomes infinity, below it zero or a subnormal.
  double to_double(bool negative, std::int64_t power);

 private:
  // Digits kept exactly in `leading_`: every 19-digit number fits 64 bits.
  static constexpr std::size_t kExactDigits = 19;

  void store(int c) {
    if (count_ < kExactDigits) {
      leading_ = leading_ * 10 + static_cast<std::uint64_t>(c - '0');
    }
    digits_[count_++] = static_cast<char>(c);
  }
  double convert_slow(bool negative, std::int64_t power) const;

  std::size_t count_ = 0;      // significant digits kept
  std::uint64_t leading_ = 0;  // their value, while count_ <= kExactDigits
  std::int64_t exponent_ = 0;  // value = digits * 10^exponent_
  bool dropped_nonzero_ = false;
  std::array<char, kMaxDigits> digits_;
};

}  // namespace textio
