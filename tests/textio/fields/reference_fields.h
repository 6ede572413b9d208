// Fields and lines by their rules alone, in strings, for holding the fast
// field and line builders against: the F field digit by digit from the exact
// decimal value of the double, the I field from the decimal text of the
// integer, a line one descriptor of its layout at a time.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "textio/fields/layout.h"
#include "textio/support/exact_decimal.h"

namespace textio {

inline std::string right_aligned(const std::string& text, std::size_t w) {
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

// |x| rounded to 23 significant digits, kept for the last few magnitudes:
// a line writes the same values in several fields, and working out every
// digit of a tiny or huge double takes long. (The first entries, of bits
// 0, hold the digits of zero, which are none.)
inline const ExactDecimal& rounded_23(double x) {
  struct Entry {
    std::uint64_t bits = 0;
    ExactDecimal value;
  };
  thread_local std::array<Entry, 4> kept{};
  thread_local std::size_t next = 0;
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  for (const Entry& entry : kept) {
    if (entry.bits == bits) return entry.value;
  }
  Entry& entry = kept[next++ % kept.size()];
  entry.bits = bits;
  entry.value = round_significant(exact_decimal(x), 23);
  return entry.value;
}

// Fw.d by the rules alone.
inline std::string reference_field(double x, int w, int d) {
  const auto width = static_cast<std::size_t>(w);
  if (std::isnan(x)) return right_aligned("NaN", width);
  if (std::isinf(x)) {
    return right_aligned(
        std::string(x < 0 ? "-" : "+") + (width >= 9 ? "Infinity" : "Inf"),
        width);
  }
  const ExactDecimal& r = rounded_23(x);
  const auto digit_at = [&r](int power) {
    const long i = long{r.exponent} - power;
    return i >= 0 && i < static_cast<long>(r.digits.size())
               ? r.digits[static_cast<std::size_t>(i)]
               : '0';
  };
  // Positional notation from the leading digit (or the units) down to the
  // d-th decimal; then the first digit cut off decides.
  std::string kept;
  for (int power = std::max(r.exponent, 0); power >= -d; --power) {
    kept += digit_at(power);
  }
  if (digit_at(-d - 1) >= '5') {
    std::size_t i = kept.size();
    for (; i > 0 && kept[i - 1] == '9'; --i) kept[i - 1] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  const auto decimals = static_cast<std::size_t>(d);
  std::string whole = kept.substr(0, kept.size() - decimals);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const std::string fraction = kept.substr(kept.size() - decimals);
  const bool negative = std::signbit(x);
  const std::size_t need = whole.size() + 1 + decimals + (negative ? 1 : 0);
  if (need > width) return std::string(width, '*');
  const bool zero = whole.empty() && need < width;
  return std::string(width - need - (zero ? 1 : 0), ' ') +
         (negative ? "-" : "") + (zero ? "0" : "") + whole + "." + fraction;
}

// Iw, with "-" in front also when `minus` is set (the "-0" of a zero that
// belongs to a negative value).
inline std::string reference_integer(std::int32_t n, bool minus, int w) {
  std::string digits = std::to_string(n);
  if (n >= 0 && minus) digits = "-" + digits;
  return right_aligned(digits, static_cast<std::size_t>(w));
}

// The line by the rules of the notation alone, one descriptor at a time.
inline std::string reference_line(const Layout& layout,
                                  const std::vector<OutItem>& items) {
  std::string line;
  std::size_t pending = 0;
  std::size_t next = 0;
  for (const Descriptor& d : layout.descriptors()) {
    if (d.kind == FieldKind::blanks) {
      pending += d.width;
      continue;
    }
    if (next == items.size()) break;
    const OutItem& item = items[next++];
    line.append(pending, ' ');
    pending = 0;
    switch (d.kind) {
      case FieldKind::integer:
        line += reference_integer(item.integer(), item.minus(), d.width);
        break;
      case FieldKind::real:
        line += reference_field(item.real(), d.width, d.decimals);
        break;
      case FieldKind::text: {
        const std::string text(item.text());
        if (d.width == 0) {
          line += text;
        } else if (d.width <= text.size()) {
          line += text.substr(0, d.width);
        } else {
          line += std::string(d.width - text.size(), ' ') + text;
        }
        break;
      }
      case FieldKind::blanks:
        break;
    }
  }
  return line + "\n";
}

}  // namespace textio
