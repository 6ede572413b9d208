// The plan of an ordered map in the program: helpers start through the
// system-call seam (the tests' copy of the program can refuse them), and
// memory that runs out on a helper ends the run on the thread that writes.
#pragma once

#include <cstddef>

#include "pipeline/ordered_map.h"

namespace pipeline {

[[nodiscard]] Plan program_plan(unsigned threads, std::size_t pieces);

}  // namespace pipeline
