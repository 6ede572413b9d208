#include "convert/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace convert {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is [digits][.digits][e[sign]digits] with a digit in the
// mantissa: the grammar of a plain decimal after its sign.
bool plain_decimal(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

// Powers of ten that doubles hold exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common case, digits with a point and no exponent whose digits make
// an integer below 2^53: that integer and the power of ten are exact
// doubles, and one division of exact doubles is correctly rounded. False,
// with nothing read, for anything else, which std::from_chars takes.
bool quick_decimal(std::string_view text, double& magnitude) {
  std::uint64_t digits = 0;
  int count = 0;
  int after_point = -1;
  for (const char c : text) {
    if (is_digit(c)) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
      if (after_point >= 0) ++after_point;
    } else if (c == '.' && after_point < 0) {
      after_point = 0;
    } else {
      return false;
    }
    if (count > 15) return false;
  }
  if (count == 0) return false;
  const int decimals = after_point < 0 ? 0 : after_point;
  magnitude = static_cast<double>(digits) / kExactTens[decimals];
  return true;
}

}  // namespace

bool spells_non_finite(std::string_view text) {
  constexpr std::string_view kSpellings[] = {"inf", "infinity", "nan"};
  for (const std::string_view s : kSpellings) {
    if (text.size() != s.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < s.size() && same; ++i) {
      same = (text[i] | 0x20) == s[i];
    }
    if (same) return true;
  }
  return false;
}

Reason read_real(std::string_view field, double& value) {
  std::string_view body = field;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  double magnitude = 0.0;
  if (quick_decimal(body, magnitude)) {
    value = negative ? -magnitude : magnitude;
    return nullptr;
  }
  if (spells_non_finite(body)) return "not finite";
  if (!plain_decimal(body)) return "not a number";
  const auto [end, ec] =
      std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (ec == std::errc::result_out_of_range) {
    // Overflow or underflow: strtod tells which, rounding an underflow
    // correctly to zero or a subnormal.
    const std::string copy(body);
    magnitude = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(magnitude)) return "not finite";
  } else if (ec != std::errc() || end != body.data() + body.size()) {
    return "not a number";
  }
  value = negative ? -magnitude : magnitude;
  return nullptr;
}

Reason read_whole(std::string_view field, std::int32_t& value, bool& minus) {
  std::string_view body = field;
  minus = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    minus = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body.size() > 9) return "not a whole number";
  std::int32_t magnitude = 0;
  for (const char c : body) {
    if (!is_digit(c)) return "not a whole number";
    magnitude = magnitude * 10 + (c - '0');
  }
  value = minus ? -magnitude : magnitude;
  return nullptr;
}

}  // namespace convert
