// `utmgeo3d convert`: the filter for scripts, run from its arguments.
#pragma once

#include <string_view>
#include <vector>

namespace convert {

// Runs the filter with the arguments after "convert" and returns the exit
// status: 0 every line converted, 1 some were not, 2 the run failed. A long
// regular input file is converted on `default_jobs` threads unless -j says
// otherwise.
int run_convert(const std::vector<std::string_view>& args,
                unsigned default_jobs = 1);

}  // namespace convert
