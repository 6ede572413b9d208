// The I and A fields; the F field lives in field_real.cpp.
#include "textio/fields/field.h"

#include <algorithm>
#include <cstring>

#include "textio/fields/asterisks.h"
#include "textio/fields/field_fast.h"

namespace textio {

// Padded fields are built left to right: the blanks first, then the right-aligned content, exactly
// the width in all. A number too long for its field turns into asterisks, whereas a text keeps its
// first characters. The fast variant alone may write past its field.
std::size_t format_i(std::int32_t n, bool minus, int w, char* out) {
  const auto width = static_cast<std::size_t>(w);
  // Through unsigned so that the magnitude of INT32_MIN is representable.
  std::uint32_t magnitude = n < 0 ? 0U - static_cast<std::uint32_t>(n)
                                  : static_cast<std::uint32_t>(n);
  char digits[10];
  std::size_t length = 0;
  // Tests after the first digit so that 0 still gives one.
  do {
    digits[sizeof digits - ++length] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const bool negative = n < 0 || minus;
  const std::size_t need = length + (negative ? 1 : 0);
  // -42 needs 3 positions, so w = 2 gives asterisks; past this check `width - need` cannot wrap.
  if (need > width) return fill_asterisks(out, width);
  char* o = std::fill_n(out, width - need, ' ');
  if (negative) *o++ = '-';
  std::memcpy(o, digits + sizeof digits - length, length);
  return width;
}

std::size_t format_i_fast(std::int32_t n, bool minus, int w, char* out) {
  // The fast path lays down just 16 blanks, too few for wider fields.
  if (w > kFastIntegerMaxWidth || !fast_paths_on()) {
    return format_i(n, minus, w, out);
  }
  return fast_i_field(n, minus, w, out);
}

std::size_t format_a(std::string_view text, char* out) {
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

std::size_t format_a(std::string_view text, int w, char* out) {
  const auto width = static_cast<std::size_t>(w);
  if (width <= text.size()) {
    std::memcpy(out, text.data(), width);
    return width;
  }
  char* o = std::fill_n(out, width - text.size(), ' ');
  std::memcpy(o, text.data(), text.size());
  return width;
}

}  // namespace textio
