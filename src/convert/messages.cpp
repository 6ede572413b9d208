#include "convert/messages.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace convert {
namespace {

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool write_out(std::string_view text) {
  if (write_all(STDOUT_FILENO, text)) return true;
  say_error("standard output: " + std::string(std::strerror(errno)));
  return false;
}

void say_error(std::string_view text) {
  std::string line = "utmgeo3d: ";
  line.append(text);
  line.push_back('\n');
  // Nothing more can be said when standard error refuses.
  [[maybe_unused]] const bool said = write_all(STDERR_FILENO, line);
}

}  // namespace convert
