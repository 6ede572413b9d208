// What the filter says on its own behalf: the usage on standard output,
// complaints and per-line reasons on standard error.
#pragma once

#include <string_view>

namespace convert {

// Writes all of `text` to standard output; false when the system refused.
bool write_out(std::string_view text);

// Writes "utmgeo3d: ", `text` and a line feed to standard error, in one
// write so that lines from several processes do not mix.
void say_error(std::string_view text);

// Whether standard error refused a line: what it would have said is lost,
// so the run cannot end as if all were told.
bool error_refused();

}  // namespace convert
