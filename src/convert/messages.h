// What the filter says on its own behalf: the usage on standard output,
// complaints and per-line reasons on standard error.
#pragma once

#include <string_view>

namespace convert {

// Writes all of `text` to standard output; false when the system refused.
bool write_out(std::string_view text);

// Writes "utmgeo3d: ", `text` and a line feed to standard error, in one
// write so that lines from several processes do not mix. False when
// standard error refused it.
bool say_error(std::string_view text);

}  // namespace convert
