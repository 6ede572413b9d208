// What the program does when memory cannot be obtained: a message on
// standard error and exit status 1, never an abort with a core dump.
#pragma once

namespace textio {

// Installs the handler for the rest of the process.
void handle_memory_exhaustion();

}  // namespace textio
