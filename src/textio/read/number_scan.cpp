#include "textio/read/number_scan.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "textio/units/fast_paths.h"

namespace textio {
namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kExactPowerMax = 22;
// Digit strings of up to 15 digits, below 2^53, convert to a double
// exactly.
constexpr std::uint64_t kExactMantissaLimit = 1000000000000000;
// Decimal exponents of the leading digit beyond which the result is an
// infinity or zero whatever the digits are.
constexpr std::int64_t kLeadAboveMax = 310;
constexpr std::int64_t kLeadBelowMin = -330;

double with_sign(bool negative, double magnitude) {
  return negative ? -magnitude : magnitude;
}

}  // namespace

bool DecimalDigits::convert_fast(bool negative, std::uint64_t digits,
                                 std::int64_t exponent, double& value) {
  // An exact mantissa and an exact power of ten give a correctly rounded
  // product or quotient.
  if (digits >= kExactMantissaLimit || exponent < -kExactPowerMax ||
      exponent > kExactPowerMax) {
    return false;
  }
  const double mantissa = static_cast<double>(digits);
  const double scale = kExactPowers[static_cast<std::size_t>(
      exponent < 0 ? -exponent : exponent)];
  value =
      with_sign(negative, exponent < 0 ? mantissa / scale : mantissa * scale);
  return true;
}

double DecimalDigits::to_double(bool negative, std::int64_t power) const {
  const std::int64_t exponent = exponent_ + power;
  // The usual numbers of the data files take the fast way.
  double value = 0.0;
  // leading_ holds every digit kept while there are at most 19 of them,
  // and is 10^18 or more beyond that: below 10^15 means 15 digits at most.
  if (!dropped_nonzero_ && fast_paths_on() &&
      convert_fast(negative, leading_, exponent, value)) {
    count_fast_path(FastPath::short_real);
    return value;
  }
  return convert_careful(negative, exponent);
}

void DecimalDigits::add_long_digit(int c, bool fraction) {
  if (count_ == kExactDigits) {
    // leading_ has exactly kExactDigits digits, the first nonzero.
    std::to_chars(digits_.data(), digits_.data() + kExactDigits, leading_);
  }
  if (count_ < kMaxDigits) {
    digits_[count_++] = static_cast<char>(c);
    if (fraction) --exponent_;
  } else {
    if (!fraction) ++exponent_;
    dropped_nonzero_ |= c != '0';
  }
}

double DecimalDigits::convert_careful(bool negative,
                                      std::int64_t exponent) const {
  if (count_ == 0) return with_sign(negative, 0.0);
  std::array<char, kMaxDigits + 32> text;
  std::size_t count = count_;
  if (count_ <= kExactDigits) {
    std::to_chars(text.data(), text.data() + kExactDigits, leading_);
  } else {
    std::copy_n(digits_.begin(), count_, text.begin());
  }
  // Trailing zeros only lengthen the work; they may not be dropped once a
  // nonzero digit was, since the marker digit below must follow them.
  if (!dropped_nonzero_) {
    while (text[count - 1] == '0') {
      --count;
      ++exponent;
    }
  }
  const std::int64_t lead = static_cast<std::int64_t>(count) + exponent - 1;
  const double infinity = std::numeric_limits<double>::infinity();
  if (lead > kLeadAboveMax) return with_sign(negative, infinity);
  if (lead < kLeadBelowMin) return with_sign(negative, 0.0);

  // The kept digits, then a 1 standing for all dropped nonzero digits: no
  // rounding midpoint lies between the two, so both round alike.
  char* out = text.data() + count;
  if (dropped_nonzero_) {
    *out++ = '1';
    --exponent;
  }
  *out++ = 'e';
  out = std::to_chars(out, text.data() + text.size(), exponent).ptr;

  double magnitude = 0.0;
  const auto result = std::from_chars(text.data(), out, magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    magnitude = lead > 0 ? infinity : 0.0;
  }
  return with_sign(negative, magnitude);
}

}  // namespace textio
