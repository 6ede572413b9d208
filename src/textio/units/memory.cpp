#include "textio/units/memory.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include "textio/units/status_line.h"
#include "textio/units/system_calls.h"

namespace textio {
namespace {

pthread_t writing_thread;
std::atomic<bool> exhausted_elsewhere{false};
std::atomic<const MemoryWaker*> waker{nullptr};

void write_text(const char* text) {
  // Nothing can be allocated here, and a failed write cannot be told.
  (void)sys::write_fully(STDERR_FILENO, text);
}

// A helper holds no lock of the pipeline while it converts, so the waker
// may take it; the helper then waits for the end of the process, every
// signal blocked.
[[noreturn]] void stop_this_helper() {
  exhausted_elsewhere.store(true);
  if (const MemoryWaker* w = waker.load()) w->wake(w->arg);
  for (;;) ::pause();
}

void out_of_memory() {
  if (::pthread_equal(::pthread_self(), writing_thread) == 0) {
    stop_this_helper();
  }
  end_for_memory();
}

}  // namespace

void handle_memory_exhaustion() {
  writing_thread = ::pthread_self();
  std::set_new_handler(out_of_memory);
}

void set_memory_waker(const MemoryWaker* w) { waker.store(w); }

bool memory_exhausted_elsewhere() { return exhausted_elsewhere.load(); }

void end_for_memory() {
  erase_shown_status_line();
  write_text("Operating system error: ");
  write_text(std::strerror(ENOMEM));
  write_text("\nMemory allocation failed\n");
  ::_exit(1);
}

}  // namespace textio
