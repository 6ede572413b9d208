// Line input: a line as it stands, commas, quotes and blanks included.
#pragma once

#include <cstddef>

#include "textio/read/fixed_text.h"
#include "textio/read/outcome.h"
#include "textio/units/input_buffer.h"

namespace textio {

// Takes up to `width` characters of the current line into
// `text` (blank-padded) and moves to the next line. Returns ok, error or end.
[[nodiscard]] Outcome read_line(InputBuffer& in, std::size_t width,
                                TextRef text, ReadFailure& failure);

}  // namespace textio
