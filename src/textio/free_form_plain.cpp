// The plain reals and texts of data records read in place from the input's
// buffer, without taking them one character at a time. Whatever this reader
// does not take goes the careful way, so both must agree on what they both
// take: a real comes from the same exact conversion (DecimalDigits), and
// only a value that the careful reader would accept is taken here.
#include <algorithm>
#include <cstdint>
#include <string>

#include "textio/free_form_values.h"
#include "textio/number_scan.h"

namespace textio {
namespace {

// Digits from `c` on, as far as the buffer goes: significant ones into
// `digits` and `count` (leading zeros do not count), each one into
// `taken`; false when the buffer ends or more than 15 significant digits
// come, which this reader leaves to the careful one.
bool plain_digits(int& c, const unsigned char*& p, const unsigned char* end,
                  std::uint64_t& digits, std::size_t& count,
                  std::int64_t& taken) {
  constexpr std::size_t kMaxCount = 15;
  while (is_digit(c)) {
    if (count != 0 || c != '0') {
      if (++count > kMaxCount) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    ++taken;
    if (p == end) return false;
    c = *p++;
  }
  return true;
}

}  // namespace

bool scan_plain_real(ListCursor& cursor, double& value) {
  int c = cursor.held();
  if (c < 0) return false;
  const unsigned char* const begin = cursor.buffered_begin();
  const unsigned char* const end = cursor.buffered_end();
  const unsigned char* p = begin;
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    if (p == end) return false;
    c = *p++;
  }
  std::uint64_t digits = 0;
  std::size_t count = 0;
  std::int64_t whole = 0;
  if (!plain_digits(c, p, end, digits, count, whole)) return false;
  std::int64_t fraction = 0;
  if (c == '.') {
    if (p == end) return false;
    c = *p++;
    if (!plain_digits(c, p, end, digits, count, fraction)) return false;
  }
  // A lone point, an exponent, a repeat count, a word: the careful way.
  if (whole + fraction == 0 || !is_separator(c)) return false;
  if (!DecimalDigits::exact_short(negative, digits, count, -fraction, value)) {
    return false;
  }
  // Everything before the separator, which stays to be consumed.
  cursor.take_run(static_cast<std::size_t>(p - 1 - begin));
  return true;
}

bool scan_plain_text(ListCursor& cursor, std::size_t keep, std::string& text) {
  const int c = cursor.held();
  // Quotes, and digits that may be a repeat count, go the careful way.
  if (c < 0 || is_separator(c) || is_digit(c) || c == '\'' || c == '"') {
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
  return true;
}

}  // namespace textio
