#include "convert/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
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

}  // namespace

Reason read_real(std::string_view field, double& value) {
  std::string_view body = field;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (!plain_decimal(body)) return "not a number";
  double magnitude = 0.0;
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

bool looks_numeric(std::string_view field) {
  if (field.empty()) return false;
  const char c = field[0];
  return is_digit(c) || c == '+' || c == '-' || c == '.';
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

bool parse_zone_field(std::string_view field, std::int32_t& number,
                      bool& south) {
  if (field.size() < 2 || field.size() > 3) return false;
  const char h = field.back();
  if (h != 'n' && h != 'N' && h != 's' && h != 'S') return false;
  std::int32_t z = 0;
  for (const char c : field.substr(0, field.size() - 1)) {
    if (!is_digit(c)) return false;
    z = z * 10 + (c - '0');
  }
  number = z;
  south = h == 's' || h == 'S';
  return true;
}

}  // namespace convert
