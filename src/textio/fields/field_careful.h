// The careful F field, which the fast paths fall back to and are held
// against.
#pragma once

#include <cstddef>

namespace textio {

// format_f worked out from a 23-digit std::to_chars conversion.
// format_f takes this careful path only where its integer fast path does
// not reach (w above 19 or d above 17); it is exposed so that tests can hold
// the two paths against each other and against an exact reference.
std::size_t format_f_careful(double x, int w, int d, char* out);

}  // namespace textio
