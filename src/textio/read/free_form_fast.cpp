// The fast path of free-form input: the usual reals, integers and texts of
// data records read in place from the input's buffer, without taking them
// one character at a time. Whatever this reader does not take goes the
// careful way, so both must agree on what they both take: a real comes from
// the same exact conversion (DecimalDigits), and only a value that the
// careful reader would accept is taken here.
#include <algorithm>
#include <cstdint>
#include <string>

#include "textio/read/free_form_values.h"
#include "textio/read/number_scan.h"

namespace textio {
namespace {

// Digits from `c` on, as far as the buffer goes, into `digits`, which stays
// exact while there are 19 of them at most; `taken` counts them all, leading
// zeros too. False when the buffer ends first.
bool fast_digits(int& c, const unsigned char*& p, const unsigned char* end,
                 std::uint64_t& digits, std::int64_t& taken) {
  auto digit = static_cast<unsigned>(c - '0');
  while (digit <= 9) {
    digits = digits * 10 + digit;
    ++taken;
    if (p == end) return false;
    c = *p++;
    digit = static_cast<unsigned>(c - '0');
  }
  return true;
}

}  // namespace

bool scan_fast_real(ListCursor& cursor, double& value) {
  int c = cursor.held();
  if (c < 0 || !cursor.fast()) return false;
  const unsigned char* const begin = cursor.buffered_begin();
  const unsigned char* const end = cursor.buffered_end();
  const unsigned char* p = begin;
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    if (p == end) return false;
    c = *p++;
  }
  std::uint64_t digits = 0;
  std::int64_t whole = 0;
  if (!fast_digits(c, p, end, digits, whole)) return false;
  std::int64_t fraction = 0;
  if (c == '.') {
    if (p == end) return false;
    c = *p++;
    if (!fast_digits(c, p, end, digits, fraction)) return false;
  }
  // A lone point, an exponent, a repeat count, a word: the careful way;
  // and more digits than a 64-bit integer holds.
  constexpr std::int64_t kExactDigits = 19;
  const std::int64_t taken = whole + fraction;
  if (taken == 0 || taken > kExactDigits || !is_separator(c)) return false;
  if (!DecimalDigits::convert_fast(negative, digits, -fraction, value)) {
    return false;
  }
  // Everything before the separator, which stays to be consumed.
  cursor.take_run(static_cast<std::size_t>(p - 1 - begin));
  count_fast_path(FastPath::plain_real);
  return true;
}

bool scan_fast_integer(ListCursor& cursor, Value& value) {
  int c = cursor.held();
  if (c < 0 || !cursor.fast()) return false;
  const unsigned char* const begin = cursor.buffered_begin();
  const unsigned char* const end = cursor.buffered_end();
  const unsigned char* p = begin;
  const bool minus = c == '-';
  if (c == '-' || c == '+') {
    if (p == end) return false;
    c = *p++;
  }
  std::uint64_t magnitude = 0;
  std::int64_t taken = 0;
  if (!fast_digits(c, p, end, magnitude, taken)) return false;
  // A repeat count, a bad integer, an overflow: the careful way, which also
  // tells them apart.
  constexpr std::int64_t kMaxDigits = 10;
  constexpr std::uint64_t kMaxMagnitude = 2147483647;
  if (taken == 0 || taken > kMaxDigits || magnitude > kMaxMagnitude ||
      !is_separator(c)) {
    return false;
  }
  const auto signed_magnitude = static_cast<std::int32_t>(magnitude);
  value.integer = minus ? -signed_magnitude : signed_magnitude;
  value.minus = minus;
  cursor.take_run(static_cast<std::size_t>(p - 1 - begin));
  count_fast_path(FastPath::plain_integer);
  return true;
}

bool scan_fast_text(ListCursor& cursor, std::size_t keep, std::string& text) {
  const int c = cursor.held();
  // Quotes, and digits that may be a repeat count, go the careful way.
  if (c < 0 || is_separator(c) || is_digit(c) || c == '\'' || c == '"' ||
      !cursor.fast()) {
    return false;
  }
  const unsigned char* const begin = cursor.buffered_begin();
  const unsigned char* const end = cursor.buffered_end();
  const unsigned char* p = begin;
  while (p != end && !is_separator(*p)) ++p;
  if (p == end) return false;
  if (keep > 0) {
    text.push_back(static_cast<char>(c));
    const auto rest = static_cast<std::size_t>(p - begin);
    text.append(reinterpret_cast<const char*>(begin), std::min(rest, keep - 1));
  }
  cursor.take_run(static_cast<std::size_t>(p - begin));
  count_fast_path(FastPath::plain_text);
  return true;
}

}  // namespace textio
