// How the program meets the signals the system may send it in the middle
// of a run.
#pragma once

#include <signal.h>

namespace textio {

// A file that reaches the process's file size limit is refused output like
// a full disk (the run-time error stop with "File too large"), rather than
// a crash with a core dump. Interrupts, terminations, hang-ups and a
// closed pipe keep their default actions: the run ends at once, leaving
// only whole records in the result file. Installed for the rest of the
// process.
void settle_signal_actions();

// While a run writes a temporary file, an interrupt, termination, hang-up
// or closed pipe first removes it, then ends the process as the signal
// would have; a signal its parent set to be ignored stays ignored.
// `path` must live until forget_temporary_file(); at most one at a time.
void remove_on_ending_signals(const char* path);
// The temporary file is gone or has its final name: the signals end the
// process without touching it.
void forget_temporary_file();

// Holds those four signals off in this thread while it lives, so that the
// temporary file and what the handler knows of it change together; a
// signal that came meanwhile acts when it goes.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace textio
