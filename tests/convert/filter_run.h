// Whole runs of the filter in process, on text written to a scratch file,
// with the output taken from the -o file and standard error set aside.
#pragma once

#include <string>
#include <vector>

namespace convert_test {

struct FilterRun {
  int status = -1;
  std::string output;
};

// Runs `utmgeo3d convert ARGS... -o OUT FILE...` with one scratch file per
// text in `inputs`.
FilterRun run_filter(const std::vector<std::string>& args,
                     const std::vector<std::string>& inputs);

}  // namespace convert_test
