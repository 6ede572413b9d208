// The fixed-width fields of a line with a layout: how an integer (Iw), a
// real (Fw.d) or a text (A, Aw) becomes the characters of its field. Every
// field writes exactly its width and returns it; nothing is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textio/fields/field_careful.h"
#include "textio/fields/field_memo.h"
#include "textio/fields/field_slack.h"

namespace textio {

// Iw: `n` right-aligned in `w` positions, with "-" in front when `n` is
// negative or `minus` is set (the "-0" of a zero that belongs to a negative
// value). A sign counts as a position; w asterisks when it does not fit.
std::size_t format_i(std::int32_t n, bool minus, int w, char* out);

// Fw.d, for 1 <= w < kMaxLine and d >= 0: the magnitude rounded to 23
// significant digits from its exact binary value (ties to even), then cut
// at `d` decimals where only the first digit cut off decides (5 or more
// rounds away from zero); "-" whenever the sign bit is set, a 0 before the
// point only when there is room, w asterisks when the number does not fit;
// NaN and the infinities in forms chosen by the width.
std::size_t format_f(double x, int w, int d, char* out);

// format_f and format_i for a caller whose buffer has kFieldSlack bytes
// to spare after the field; what they leave there is not part of it.
std::size_t format_f_fast(double x, int w, int d, char* out, FieldMemo& memo);
std::size_t format_i_fast(std::int32_t n, bool minus, int w, char* out);

// A: the text as it is, trailing blanks included.
std::size_t format_a(std::string_view text, char* out);

// Aw: the text right-aligned in `w` positions, or its first `w` characters
// when it is longer.
std::size_t format_a(std::string_view text, int w, char* out);

}  // namespace textio
