// Whole runs of the filter in process, on text written to a scratch file,
// with the output taken from the -o file and standard error from a scratch
// file of its own.
#pragma once

#include <string>
#include <vector>

namespace convert_test {

struct FilterRun {
  int status = -1;
  std::string output;
  std::string error;                // what the run wrote to standard error
  std::vector<std::string> inputs;  // the scratch files, as named to the run
};

// Runs `utmgeo3d convert ARGS... -o OUT FILE...` with one scratch file per
// text in `inputs`.
FilterRun run_filter(const std::vector<std::string>& args,
                     const std::vector<std::string>& inputs);

}  // namespace convert_test
