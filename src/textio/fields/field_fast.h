// The fast paths of the F field (w <= 19, d <= 17) and of the I field
// (w <= 16), kept inline so that a line builder that knows a field's width
// and decimals while the program compiles gets the layout of the digits
// worked out for those constants. N, the digits of a magnitude at d
// decimals, comes from a FieldMemo slot, filled out of line
// (field_real.cpp) when it does not hold them yet.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textio/fields/asterisks.h"
#include "textio/fields/digit_pairs.h"
#include "textio/fields/field_careful.h"
#include "textio/fields/field_memo.h"
#include "textio/fields/field_slack.h"
#include "textio/units/fast_paths.h"

namespace textio {

inline constexpr int kFastMaxWidth = 19;
inline constexpr int kFastMaxDecimals = 17;

// Works out N for the magnitude with these `bits` at `d` decimals into
// `slot`: its digits to 24 places, or kTooWide.
void fill_slot(FieldMemo::Slot& slot, std::uint64_t bits, int d);

// Whether the fast path takes the field.
inline bool fast_f(double x, int w, int d) {
  return std::isfinite(x) && w <= kFastMaxWidth && d <= kFastMaxDecimals;
}

// Lays out N in Fw.d: blanks, then N's digits copied in whole blocks of 16,
// each block overwriting what the one before it wrote past its end: the
// whole digits (with the sign in front), the point, the decimals.
inline std::size_t emit_slot(const FieldMemo::Slot& slot, bool negative, int w,
                             int d, char* out) {
  const auto width = static_cast<std::size_t>(w);
  const int whole = slot.length > d ? slot.length - d : 0;
  // Positions left for the whole digits.
  const int room = w - d - 1 - (negative ? 1 : 0);
  if (whole > room) return fill_asterisks(out, width);
  // A 0 stands before the point only when there is room for it.
  const int shown = whole == 0 && room > 0 ? 1 : whole;

  fast_blanks(width, out);
  char* const point = out + w - d - 1;
  char* const first = point - shown;
  if (negative) first[-1] = '-';
  const char* const fraction = slot.digits.data() + 24 - d;
  if (shown <= 16) {
    std::memcpy(first, fraction - shown, 16);
  } else {
    std::memcpy(first, fraction - shown, static_cast<std::size_t>(shown));
  }
  *point = '.';
  if (d <= 16) {
    std::memcpy(point + 1, fraction, 16);
  } else {
    std::memcpy(point + 1, fraction, static_cast<std::size_t>(d));
  }
  return width;
}

// The fast field of finite x from `slot`, which is filled for |x| and d
// first unless it holds them already.
inline std::size_t fast_field(double x, int w, int d, FieldMemo::Slot& slot,
                              char* out) {
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  if (slot.bits != bits || slot.decimals != d) {
    fill_slot(slot, bits, d);
  } else {
    count_fast_path(FastPath::f_digits_reused);
  }
  count_fast_path(FastPath::f_digits);
  if (slot.length == FieldMemo::kTooWide) {
    return fill_asterisks(out, static_cast<std::size_t>(w));
  }
  return emit_slot(slot, std::signbit(x), w, d, out);
}

// format_f_fast for a field whose width and decimals are constants.
template <int kW, int kD>
std::size_t format_f_fixed(double x, char* out, FieldMemo& memo) {
  static_assert(kW <= kFastMaxWidth && kD <= kFastMaxDecimals);
  if (!std::isfinite(x)) [[unlikely]] {
    return format_f_careful(x, kW, kD, out);
  }
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  return fast_field(x, kW, kD, memo.slot(bits, kD), out);
}

// The widest I field that the fast path's one store of blanks covers.
inline constexpr int kFastIntegerMaxWidth = 16;

// Iw for w <= kFastIntegerMaxWidth: the digits laid right to left over
// blanks put down first.
inline std::size_t fast_i_field(std::int32_t n, bool minus, int w, char* out) {
  count_fast_path(FastPath::i_quick);
  const std::uint32_t magnitude = n < 0 ? 0U - static_cast<std::uint32_t>(n)
                                        : static_cast<std::uint32_t>(n);
  const bool negative = n < 0 || minus;
  // Positions for the digits; 10 take every magnitude.
  const int room = w - (negative ? 1 : 0);
  if (room < 1 ||
      (room < 10 && magnitude >= kPowers32[static_cast<std::size_t>(room)])) {
    return fill_asterisks(out, static_cast<std::size_t>(w));
  }
  fast_blanks(kFastIntegerMaxWidth, out);
  char* o = write_digits_backwards(magnitude, out + w);
  if (negative) *--o = '-';
  return static_cast<std::size_t>(w);
}

}  // namespace textio
