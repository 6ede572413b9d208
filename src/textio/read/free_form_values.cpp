#include "textio/read/free_form_values.h"

#include <limits>
#include <string_view>

#include "textio/read/number_scan.h"

namespace textio {
namespace {

constexpr std::uint64_t kMaxRepeat = 200000000;
// Digit strings stop growing past this; anything larger is already too
// large for a repeat count or an integer.
constexpr std::uint64_t kSaturation = 10000000000;
// Exponent digits stop counting past this: far beyond any double, yet
// small enough that adding the position of the decimal point cannot wrap.
constexpr std::int64_t kExponentCap = 1000000000000000;

void append_digit(int c, std::uint64_t& number) {
  if (number <= kSaturation) {
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
}

// `c`, a separator character, stands for a null value (r of them after r*).
Outcome null_value(ListCursor& cursor, int c, Value& value) {
  value.null = true;
  cursor.put_back(c);
  return cursor.consume_separator();
}

// The digits before a "*" were a repeat count.
Outcome accept_repeat(ListCursor& cursor, std::uint64_t count, Value& value) {
  if (count == 0) return cursor.fail(Problem::zero_repeat, cursor.line());
  if (count > kMaxRepeat) {
    return cursor.fail(Problem::repeat_overflow, cursor.line());
  }
  value.repeat = static_cast<std::uint32_t>(count);
  return Outcome::ok;
}

// ---- integers

// Takes the digits from `c` on; returns the character after them. `line`
// gets the line where the magnitude first grew too large.
int integer_digits(ListCursor& cursor, int c, std::uint64_t& magnitude,
                   std::uint64_t& line) {
  while (is_digit(c)) {
    append_digit(c, magnitude);
    if (magnitude > kMaxMagnitude && line == 0) line = cursor.line();
    c = cursor.take_next();
  }
  return c;
}

// After the digits of an integer: `c` must separate it from what follows.
Outcome end_integer(ListCursor& cursor, int c, std::uint64_t magnitude,
                    std::uint64_t overflow_line, Value& value) {
  if (!is_separator(c)) return cursor.reject(Problem::bad_integer, c);
  cursor.put_back(c);
  const Outcome separator = cursor.consume_separator();
  if (separator != Outcome::ok) return separator;
  // Only a complete value with its separator is tested for size.
  if (magnitude > kMaxMagnitude) {
    return cursor.fail(Problem::integer_overflow, overflow_line);
  }
  const auto signed_magnitude = static_cast<std::int32_t>(magnitude);
  value.integer = value.minus ? -signed_magnitude : signed_magnitude;
  return Outcome::ok;
}

// An integer with an optional sign, from its first character `c`.
Outcome signed_integer(ListCursor& cursor, int c, Value& value) {
  if (c == '+' || c == '-') {
    value.minus = c == '-';
    c = cursor.take();
  }
  if (!is_digit(c)) return cursor.reject(Problem::bad_integer, c);
  std::uint64_t magnitude = 0;
  std::uint64_t overflow_line = 0;
  c = integer_digits(cursor, c, magnitude, overflow_line);
  return end_integer(cursor, c, magnitude, overflow_line, value);
}

}  // namespace

Outcome scan_integer(ListCursor& cursor, Value& value) {
  if (scan_fast_integer(cursor, value)) return cursor.consume_separator();
  int c = cursor.take();
  if (is_separator(c)) return null_value(cursor, c, value);
  if (!is_digit(c)) return signed_integer(cursor, c, value);
  std::uint64_t magnitude = 0;
  std::uint64_t overflow_line = 0;
  c = integer_digits(cursor, c, magnitude, overflow_line);
  if (c != '*') return end_integer(cursor, c, magnitude, overflow_line, value);
  const Outcome repeat = accept_repeat(cursor, magnitude, value);
  if (repeat != Outcome::ok) return repeat;
  c = cursor.take();
  if (is_separator(c)) return null_value(cursor, c, value);
  return signed_integer(cursor, c, value);
}

namespace {

// ---- reals

// For digit runs, which follow a character just taken.
auto take_from(ListCursor& cursor) {
  return [&cursor] { return cursor.take_next(); };
}

constexpr int lower(int c) { return c | 0x20; }

// Takes the letters of `word` after the one already taken, any case; `c`
// ends as the last character taken.
bool match_letters(ListCursor& cursor, std::string_view word, int& c) {
  for (const char letter : word) {
    c = cursor.take();
    if (lower(c) != letter) return false;
  }
  return true;
}

// "inf", "infinity" or "nan", any case, from its first letter `c`.
Outcome scan_word(ListCursor& cursor, int c, bool negative, Value& value) {
  double magnitude = std::numeric_limits<double>::infinity();
  bool matched = false;
  if (lower(c) == 'n') {
    magnitude = std::numeric_limits<double>::quiet_NaN();
    negative = false;
    matched = match_letters(cursor, "an", c);
    if (matched) c = cursor.take();
  } else {
    matched = match_letters(cursor, "nf", c);
    if (matched) c = cursor.take();
    if (matched && lower(c) == 'i') {
      matched = match_letters(cursor, "nity", c);
      if (matched) c = cursor.take();
    }
  }
  if (!matched || !is_separator(c)) {
    return cursor.reject(Problem::bad_real, c);
  }
  value.real = negative ? -magnitude : magnitude;
  cursor.put_back(c);
  return cursor.consume_separator();
}

// The exponent digits, from `c`: an optional sign (the sign is all there
// is of an exponent written straight after the mantissa) and at least one
// digit. `c` ends as the character after them.
bool exponent_digits(ListCursor& cursor, int& c, std::int64_t& power) {
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = cursor.take();
  }
  if (!is_digit(c)) return false;
  std::int64_t exponent = 0;
  do {
    if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
    c = cursor.take();
  } while (is_digit(c));
  power = negative ? -exponent : exponent;
  return true;
}

// The rest of a real after the digits before its decimal point, if any:
// the fraction, the exponent, and the separator `c` comes to.
Outcome end_real(ListCursor& cursor, int c, bool negative, bool has_digits,
                 DecimalDigits& digits, Value& value) {
  bool has_mantissa = has_digits;
  if (c == '.') {
    has_mantissa = true;
    c = digits.add_fraction_digits(cursor.take_next(), take_from(cursor));
  }
  if (!has_mantissa) return cursor.reject(Problem::bad_real, c);
  std::int64_t power = 0;
  const bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
  if (letter || c == '+' || c == '-') {
    if (letter) c = cursor.take();
    if (!exponent_digits(cursor, c, power)) {
      return cursor.reject(Problem::bad_real, c);
    }
  }
  if (!is_separator(c)) return cursor.reject(Problem::bad_real, c);
  value.real = digits.to_double(negative, power);
  cursor.put_back(c);
  return cursor.consume_separator();
}

// A real with an optional sign, from its first character `c`.
Outcome signed_real(ListCursor& cursor, int c, Value& value) {
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = cursor.take();
  }
  if (lower(c) == 'i' || lower(c) == 'n') {
    return scan_word(cursor, c, negative, value);
  }
  DecimalDigits digits;
  const bool has_digits = is_digit(c);
  c = digits.add_integer_digits(c, take_from(cursor));
  return end_real(cursor, c, negative, has_digits, digits, value);
}

}  // namespace

Outcome scan_real(ListCursor& cursor, Value& value) {
  if (scan_fast_real(cursor, value.real)) return cursor.consume_separator();
  int c = cursor.take();
  if (is_separator(c)) return null_value(cursor, c, value);
  if (!is_digit(c)) return signed_real(cursor, c, value);
  // Digits first: a mantissa, or a repeat count if a "*" follows them.
  DecimalDigits digits;
  c = digits.add_integer_digits(c, take_from(cursor));
  if (c != '*') return end_real(cursor, c, false, true, digits, value);
  const Outcome repeat =
      accept_repeat(cursor, digits.whole_number(kMaxRepeat), value);
  if (repeat != Outcome::ok) return repeat;
  c = cursor.take();
  if (is_separator(c)) return null_value(cursor, c, value);
  return signed_real(cursor, c, value);
}

namespace {

// ---- texts

void keep_char(int c, std::size_t keep, Value& value) {
  const char byte = static_cast<char>(c);
  if (value.text.size() < keep) {
    value.text.push_back(byte);
  } else {
    value.pass_over({&byte, 1});
  }
}

// An unquoted text from `c` on, up to the next separator character.
Outcome unquoted_text(ListCursor& cursor, int c, std::size_t keep,
                      Value& value) {
  while (!is_separator(c)) {
    if (c == ListCursor::kEnd) return cursor.end_of_file();
    keep_char(c, keep, value);
    c = cursor.take_next();
  }
  cursor.put_back(c);
  return cursor.consume_separator();
}

// A quoted text after its opening `quote`.
Outcome quoted_text(ListCursor& cursor, int quote, std::size_t keep,
                    Value& value) {
  int c = 0;
  for (;;) {
    c = cursor.take_next();
    if (c == ListCursor::kEnd) return cursor.end_of_file();
    if (c == quote) {
      c = cursor.take_next();
      if (c != quote) break;  // a doubled quote stands for one
    } else if (is_line_end(c)) {
      continue;  // the text goes on on the next line
    }
    keep_char(c, keep, value);
  }
  // "!" may follow straight away: it starts the next value.
  if (!is_separator(c) && c != '!') {
    return cursor.reject(Problem::bad_string, c);
  }
  cursor.put_back(c);
  return cursor.consume_separator();
}

Outcome text_from(ListCursor& cursor, int c, std::size_t keep, Value& value) {
  if (c == '\'' || c == '"') return quoted_text(cursor, c, keep, value);
  return unquoted_text(cursor, c, keep, value);
}

}  // namespace

Outcome scan_text(ListCursor& cursor, std::size_t keep, Value& value) {
  if (scan_fast_text(cursor, keep, value)) {
    return cursor.consume_separator();
  }
  int c = cursor.take();
  if (is_separator(c)) return null_value(cursor, c, value);
  if (!is_digit(c)) return text_from(cursor, c, keep, value);
  // Digits first: the start of an unquoted text, or a repeat count if a
  // "*" follows them.
  std::uint64_t count = 0;
  do {
    append_digit(c, count);
    keep_char(c, keep, value);
    c = cursor.take_next();
  } while (is_digit(c));
  if (c != '*') return unquoted_text(cursor, c, keep, value);
  const Outcome repeat = accept_repeat(cursor, count, value);
  if (repeat != Outcome::ok) return repeat;
  value.clear_text();
  c = cursor.take();
  if (is_separator(c)) return null_value(cursor, c, value);
  return text_from(cursor, c, keep, value);
}

}  // namespace textio
