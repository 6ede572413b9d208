#include "textio/units/status_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace textio {
namespace {

// Carriage return, and ECMA-48 "erase in line" from the cursor to the end.
constexpr std::string_view kReturn = "\r";
constexpr std::string_view kEraseToEnd = "\033[K";
constexpr std::string_view kErase = "\r\033[K";

// The one line shown in the process; there is only ever one.
StatusLine* g_shown = nullptr;

void write_fully(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;  // a status line that cannot be shown is not worth a stop
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The columns a line may take without wrapping, or the text's own length
// when the width is not known.
std::size_t room_on_line(int fd, std::size_t wanted) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return wanted;
  // The last column is left free: some terminals wrap on writing it.
  const std::size_t columns = size.ws_col - 1u;
  return wanted < columns ? wanted : columns;
}

}  // namespace

StatusLine::~StatusLine() {
  if (g_shown == this) g_shown = nullptr;
}

bool StatusLine::on_terminal() const { return ::isatty(fd_) == 1; }

void StatusLine::show(std::string_view text) {
  std::string line(kReturn);
  line += text.substr(0, room_on_line(fd_, text.size()));
  line += kEraseToEnd;
  write_fully(fd_, line);
  shown_ = true;
  g_shown = this;
}

void StatusLine::erase() {
  if (!shown_) return;
  write_fully(fd_, kErase);
  shown_ = false;
  if (g_shown == this) g_shown = nullptr;
}

void erase_shown_status_line() {
  if (g_shown != nullptr) g_shown->erase();
}

}  // namespace textio
