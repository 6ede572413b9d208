// A double is M * 2^e with an integer M. For e >= 0 its value is the integer
// M * 2^e; for e < 0 it is M * 5^-e / 10^-e, so the digits are those of the
// integer M * 5^-e with the point moved -e places. Either way one integer
// multiplied up by small factors, held in base-10^9 limbs so that its
// decimal digits can be read off limb by limb.
#include "textio/support/exact_decimal.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace textio {
namespace {

constexpr std::uint32_t kLimbBase = 1'000'000'000;

// Least significant limb first.
using BigDecimal = std::vector<std::uint32_t>;

void multiply(BigDecimal& value, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : value) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  for (; carry != 0; carry /= kLimbBase) {
    value.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
  }
}

// value * base^count, with base^step the largest power below 2^32.
void multiply_power(BigDecimal& value, std::uint32_t base, int step,
                    int count) {
  std::uint32_t chunk = 1;
  for (int i = 0; i < step; ++i) chunk *= base;
  for (; count >= step; count -= step) multiply(value, chunk);
  for (; count > 0; --count) multiply(value, base);
}

std::string to_text(const BigDecimal& value) {
  std::string text = std::to_string(value.back());
  for (std::size_t i = value.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(value[i]);
    text.append(9 - limb.size(), '0');
    text += limb;
  }
  return text;
}

void drop_trailing_zeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

}  // namespace

ExactDecimal exact_decimal(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (mantissa == 0) return {};
  BigDecimal value;
  for (; mantissa != 0; mantissa /= kLimbBase) {
    value.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
  }
  if (exponent >= 0) {
    multiply_power(value, 2, 31, exponent);
  } else {
    multiply_power(value, 5, 13, -exponent);
  }
  ExactDecimal result;
  result.digits = to_text(value);
  result.exponent = static_cast<int>(result.digits.size()) - 1 +
                    (exponent < 0 ? exponent : 0);
  drop_trailing_zeros(result.digits);
  return result;
}

ExactDecimal round_significant(const ExactDecimal& value, std::size_t count) {
  if (value.digits.size() <= count) return value;
  ExactDecimal result{value.digits.substr(0, count), value.exponent};
  const char first_cut = value.digits[count];
  // The digits are trimmed, so anything after a cut 5 makes it a non-tie.
  const bool tie = first_cut == '5' && value.digits.size() == count + 1;
  const bool odd = (result.digits.back() - '0') % 2 == 1;
  if (first_cut > '5' || (first_cut == '5' && (!tie || odd))) {
    std::size_t i = count;
    for (; i > 0 && result.digits[i - 1] == '9'; --i)
      result.digits[i - 1] = '0';
    if (i == 0) {
      result.digits.insert(result.digits.begin(), '1');
      ++result.exponent;
    } else {
      ++result.digits[i - 1];
    }
  }
  drop_trailing_zeros(result.digits);
  return result;
}

}  // namespace textio
