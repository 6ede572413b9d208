// Bytes of the input as a message shows them: a terminal reading the
// message must not act on a byte of a hostile line, and a field of any
// length must fit a message of bounded size.
#pragma once

#include <cstddef>
#include <string_view>

namespace convert {

// The bytes of a field a message quotes at most; a longer field is cut
// where a character ends within them and "..." follows.
inline constexpr std::size_t kShownFieldBytes = 40;
// The most shown_field() writes: every byte quoted as \xHH, and "...".
inline constexpr std::size_t kShownFieldRoom = 4 * kShownFieldBytes + 3;

// Writes `field` at `out` as messages show it, cut to kShownFieldBytes:
// control characters (C0, DEL, C1) and bytes that are not part of a
// well-formed UTF-8 character as \xHH, the backslash as \\ so that every
// escape reads back one way, other characters as they are. `out` has room
// for kShownFieldRoom bytes; returns the bytes written.
std::size_t shown_field(std::string_view field, char* out);

}  // namespace convert
