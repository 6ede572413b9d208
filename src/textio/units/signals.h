// How the program meets the signals the system may send it in the middle
// of a run.
#pragma once

namespace textio {

// A file that reaches the process's file size limit is refused output like
// a full disk (the run-time error stop with "File too large"), rather than
// a crash with a core dump. Interrupts, terminations, hang-ups and a
// closed pipe keep their default actions: the run ends at once, leaving
// only whole records in the result file. Installed for the rest of the
// process.
void settle_signal_actions();

}  // namespace textio
