#include "convert/messages.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "textio/units/system_calls.h"

namespace convert {
namespace {

// Set from whichever thread says something; read once the run is over.
std::atomic<bool> g_error_refused{false};

}  // namespace

bool write_out(std::string_view text) {
  const int error = textio::sys::write_fully(STDOUT_FILENO, text);
  if (error == 0) return true;
  say_error("standard output: " + std::string(std::strerror(error)));
  return false;
}

void say_error(std::string_view text) {
  std::string line = "utmgeo3d: ";
  line.append(text);
  line.push_back('\n');
  if (textio::sys::write_fully(STDERR_FILENO, line) != 0) {
    g_error_refused = true;
  }
}
bool error_refused() { return g_error_refused; }

}  // namespace convert
