// The switch that turns every fast path of textio off, so that only their
// careful twins run, and a count of the fast paths taken. Tests and fuzz
// targets hold whole runs made with and without the fast paths against each
// other, on copies of the program built with UTMGEO3D_FAST_PATH_SWITCH; the
// program as shipped is built without it and has no switch at all. Header
// only, in the lowest room, so that every room above may read it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace textio {

// Each fast path, with the careful twin it stands in for.
enum class FastPath {
  separator,        // a blank or LF after a value taken from the buffer
                    // (consume_any_separator)
  plain_integer,    // an integer read in place (the character scan)
  plain_real,       // a real read in place (the character scan)
  plain_text,       // an unquoted name read in place (the character scan)
  short_real,       // digits and a power of ten exact as doubles, one
                    // product or quotient (std::from_chars)
  f_digits,         // F digits from 64-bit integer arithmetic
                    // (format_f_careful, from std::to_chars)
  f_digits_reused,  // F digits of a value written before (worked out again)
  i_quick,          // I field over blanks laid down in one store (format_i)
  layout_constant,  // a line of a layout constant with its steps fixed while
                    // the program compiles (format_line_careful, descriptor
                    // by descriptor)
  line_in_place,    // a line built in the unit's block (built aside, copied)
  whole_piece,      // a unit's records of a file run's piece in one write
                    // (written one by one)
};
inline constexpr std::size_t kFastPathCount = 11;

#ifdef UTMGEO3D_FAST_PATH_SWITCH
// Built only into the copies of the program that tests and fuzz targets
// make: the switch, read where each fast path begins.
namespace detail {
inline bool fast_paths_off = false;
}  // namespace detail

// False only while a test or fuzz target has turned the fast paths off.
inline bool fast_paths_on() { return !detail::fast_paths_off; }

namespace testing {
// Turns every fast path on or off.
inline void set_fast_paths(bool on) { detail::fast_paths_off = !on; }
}  // namespace testing
#else
// The program as shipped has no switch to read: every fast path is always
// on, and the test of it costs nothing.
constexpr bool fast_paths_on() { return true; }
#endif

#ifdef UTMGEO3D_COUNT_FAST_PATHS
// Built only into the tests that prove the switch: how often each fast
// path was taken.
// The workers of a file run count too.
inline std::array<std::atomic<std::uint64_t>, kFastPathCount>
    fast_path_counts{};
inline void count_fast_path(FastPath path) {
  fast_path_counts[static_cast<std::size_t>(path)].fetch_add(
      1, std::memory_order_relaxed);
}
#else
inline void count_fast_path(FastPath) {}
#endif

}  // namespace textio
