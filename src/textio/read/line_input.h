// Line input: a line as it stands, commas, quotes and blanks included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/read/fixed_text.h"
#include "textio/read/outcome.h"
#include "textio/units/input_buffer.h"

namespace textio {

// Takes up to `width` characters of the current line into
// `text` (blank-padded) and moves to the next line. Returns ok, error or end.
[[nodiscard]] Outcome read_line(InputBuffer& in, std::size_t width,
                                TextRef text, ReadFailure& failure);

// A line taken whole however long it is, in bounded memory: at most
// `capacity` of its bytes are kept, and the length of the whole line
// without its trailing blanks is counted.
struct WholeLine {
  std::string head;                  // the first bytes of the line
  std::uint64_t trimmed_length = 0;  // the whole line, trailing blanks cut

  // Whether `head` holds the line up to its last character that is not a
  // blank.
  bool fits() const { return trimmed_length <= head.size(); }
  // The line without its trailing blanks, as far as `head` holds it.
  std::string_view trimmed() const {
    return std::string_view(head).substr(0,
                                         fits() ? trimmed_length : head.size());
  }
};

// Takes the current line whole into `line` and moves to the next line. A
// line ends at an LF or a CR (an LF right after the CR belongs to it), as
// for read_line. Returns ok, error or end; on `end` before the first
// character and on `error`, `line` is unchanged.
[[nodiscard]] Outcome read_whole_line(InputBuffer& in, std::size_t capacity,
                                      WholeLine& line, ReadFailure& failure);

}  // namespace textio
