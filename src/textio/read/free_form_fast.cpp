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

// An optional sign and digits, taken in place: how both fast numbers
// begin.
struct SignedDigits {
  const unsigned char* begin;  // the buffered bytes after the held one
  const unsigned char* p;      // after `c`
  const unsigned char* end;
  int c;  // the first character after the digits
  bool minus;
  std::uint64_t digits = 0;
  std::int64_t taken = 0;  // digits counted, leading zeros too
};

// False when there is no held character or the buffer ends first.
bool fast_sign_and_digits(ListCursor& cursor, SignedDigits& n) {
  n.c = cursor.held();
  if (n.c < 0 || !cursor.fast()) return false;
  n.begin = n.p = cursor.buffered_begin();
  n.end = cursor.buffered_end();
  n.minus = n.c == '-';
  if (n.c == '-' || n.c == '+') {
    if (n.p == n.end) return false;
    n.c = *n.p++;
  }
  return fast_digits(n.c, n.p, n.end, n.digits, n.taken);
}

}  // namespace

bool scan_fast_real(ListCursor& cursor, double& value) {
  SignedDigits n;
  if (!fast_sign_and_digits(cursor, n)) return false;
  std::int64_t fraction = 0;
  if (n.c == '.') {
    if (n.p == n.end) return false;
    n.c = *n.p++;
    if (!fast_digits(n.c, n.p, n.end, n.digits, fraction)) return false;
  }
  // A lone point, an exponent, a repeat count, a word: the careful way;
  // and more digits than a 64-bit integer holds.
  constexpr std::int64_t kExactDigits = 19;
  const std::int64_t taken = n.taken + fraction;
  if (taken == 0 || taken > kExactDigits || !is_separator(n.c)) return false;
  if (!DecimalDigits::convert_fast(n.minus, n.digits, -fraction, value)) {
    return false;
  }
  // Everything before the separator, which stays to be consumed.
  cursor.take_run(static_cast<std::size_t>(n.p - 1 - n.begin));
  count_fast_path(FastPath::plain_real);
  return true;
}

bool scan_fast_integer(ListCursor& cursor, Value& value) {
  SignedDigits n;
  if (!fast_sign_and_digits(cursor, n)) return false;
  // A repeat count, a bad integer, an overflow: the careful way, which also
  // tells them apart.
  constexpr std::int64_t kMaxDigits = 10;
  if (n.taken == 0 || n.taken > kMaxDigits || n.digits > kMaxMagnitude ||
      !is_separator(n.c)) {
    return false;
  }
  const auto signed_magnitude = static_cast<std::int32_t>(n.digits);
  value.integer = n.minus ? -signed_magnitude : signed_magnitude;
  value.minus = n.minus;
  cursor.take_run(static_cast<std::size_t>(n.p - 1 - n.begin));
  count_fast_path(FastPath::plain_integer);
  return true;
}

bool scan_fast_text(ListCursor& cursor, std::size_t keep, Value& value) {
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
  const std::string_view rest(reinterpret_cast<const char*>(begin),
                              static_cast<std::size_t>(p - begin));
  if (keep > 0) {
    value.text.push_back(static_cast<char>(c));
    value.text.append(rest.substr(0, keep - 1));
    if (rest.size() >= keep) value.pass_over(rest.substr(keep - 1));
  } else {
    const char first = static_cast<char>(c);
    value.pass_over({&first, 1});
    value.pass_over(rest);
  }
  cursor.take_run(static_cast<std::size_t>(p - begin));
  count_fast_path(FastPath::plain_text);
  return true;
}

}  // namespace textio
