// How many threads a file run may use: the processors the process may run
// on, capped by the UTMGEO3D_THREADS environment variable.
#pragma once

namespace textio {

// The processors this process may run on (at least 1).
unsigned processors_available();

// The thread count for `processors` processors and the value of
// UTMGEO3D_THREADS (null when it is not set). A whole number from 1 up
// caps the count; anything else (empty, 0, a sign, letters, a number
// too large to hold) leaves it alone, so that a mistyped setting does not
// quietly stop the run from using its processors.
unsigned thread_count(unsigned processors, const char* setting);

// thread_count(processors_available(), getenv("UTMGEO3D_THREADS")).
unsigned thread_count();

}  // namespace textio
