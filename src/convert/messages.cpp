#include "convert/messages.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "textio/units/system_calls.h"

namespace convert {

bool write_out(std::string_view text) {
  const int error = textio::sys::write_fully(STDOUT_FILENO, text);
  if (error == 0) return true;
  say_error("standard output: " + std::string(std::strerror(error)));
  return false;
}

bool say_error(std::string_view text) {
  std::string line = "utmgeo3d: ";
  line.append(text);
  line.push_back('\n');
  return textio::sys::write_fully(STDERR_FILENO, line) == 0;
}

}  // namespace convert
