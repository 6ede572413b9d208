// Strict reading of the fields of an input line: plain decimals, whole
// numbers and zone fields, each taken whole or refused with a reason.
#pragma once

#include <cstdint>
#include <string_view>

namespace convert {

// Why a field was refused; nullptr when it was read.
using Reason = const char*;

// A plain decimal: an optional sign, digits with an optional point (at
// least one digit), an optional exponent. Correctly rounded to the nearest
// double; a magnitude beyond the largest double, and infinity or NaN spelled
// out (inf, infinity, nan in any case), are refused as not finite; one below
// the least rounds to zero.
Reason read_real(std::string_view field, double& value);

// Whether `text`, without its sign, spells infinity or NaN as other
// programs write them: inf, infinity or nan in any case.
bool spells_non_finite(std::string_view text);

// Whether a field begins as a number does (sign, digit or point) or spells
// infinity or NaN: such a field is a value that must read, any other may
// start the rest fields. Every field of every line is asked, so the first
// byte settles it but for fields that begin with i or n.
inline bool looks_numeric(std::string_view field) {
  if (field.empty()) return false;
  const char c = field[0];
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return true;
  const char lower = static_cast<char>(c | 0x20);
  return (lower == 'i' || lower == 'n') && spells_non_finite(field);
}

// Whole degrees or minutes: an optional sign and up to nine digits.
// `minus` is set for a typed sign, so that -0 keeps it.
Reason read_whole(std::string_view field, std::int32_t& value, bool& minus);

}  // namespace convert
