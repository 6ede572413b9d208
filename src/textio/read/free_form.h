// Free-form (list) input: an ordered list of integers, reals and texts
// separated by blanks, commas, semicolons or line ends; null values, repeat
// counts, the slash, quoted texts, the end rule. Line input, which takes a
// line as it stands, is line_input.h.
#pragma once

#include <span>

#include "textio/read/item.h"
#include "textio/read/outcome.h"
#include "textio/units/input_buffer.h"

namespace textio {

// Reads the items in order from `in`. Returns ok, error or end (never
// stopped); on error and end `failure` holds the message and the line.
[[nodiscard]] Outcome read_free_form(InputBuffer& in,
                                     std::span<const Item> items,
                                     ReadFailure& failure);

}  // namespace textio
