// Fields filled with asterisks: a value too wide for its positions, or an
// item of another kind than its field. Counted where that happens, off the
// path of the usual field, so that a writer can tell whether a line it
// wrote lost a value without looking at the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace textio {

namespace detail {
// Each thread counts its own: a worker of a file run tells the lines it
// writes by the fields it filled.
inline thread_local std::uint64_t asterisk_fields = 0;
}  // namespace detail

// Fields filled with asterisks so far on this thread.
inline std::uint64_t asterisk_fields() { return detail::asterisk_fields; }

// Fills `width` positions at `out` with asterisks; returns `width`.
inline std::size_t fill_asterisks(char* out, std::size_t width) {
  ++detail::asterisk_fields;
  std::memset(out, '*', width);
  return width;
}

}  // namespace textio
