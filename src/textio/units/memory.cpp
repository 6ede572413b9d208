#include "textio/units/memory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "textio/units/status_line.h"
#include "textio/units/system_calls.h"

namespace textio {
namespace {

void write_text(const char* text) {
  // Nothing can be allocated here, and a failed write cannot be told.
  (void)sys::write_fully(STDERR_FILENO, text);
}

[[noreturn]] void out_of_memory() {
  erase_shown_status_line();
  write_text("Operating system error: ");
  write_text(std::strerror(ENOMEM));
  write_text("\nMemory allocation failed\n");
  ::_exit(1);
}

}  // namespace

void handle_memory_exhaustion() { std::set_new_handler(out_of_memory); }

}  // namespace textio
