// What the program does when memory cannot be obtained: a message on
// standard error and exit status 1, never an abort with a core dump.
#pragma once

namespace textio {

// Installs the handler for the rest of the process. The calling thread is
// the one that writes: memory that runs out on it ends the run at once.
void handle_memory_exhaustion();

// Memory that runs out on any other thread (a helper converting a piece)
// must not end the run there, in the middle of the writing thread's
// record: the helper stops for good, marks the run, and calls the waker
// (null: none) so that the writing thread finds the mark at its next wait
// and ends the run itself, between whole records.
struct MemoryWaker {
  void (*wake)(void* arg);
  void* arg;
};
void set_memory_waker(const MemoryWaker* waker);
[[nodiscard]] bool memory_exhausted_elsewhere();
// The end of the run for memory: the status line erased, the message,
// exit status 1.
[[noreturn]] void end_for_memory();

}  // namespace textio
