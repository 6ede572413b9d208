#include "textio/units/status_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "textio/units/system_calls.h"

namespace textio {
namespace {

// Carriage return, and ECMA-48 "erase in line" from the cursor to the end.
constexpr std::string_view kReturn = "\r";
constexpr std::string_view kEraseToEnd = "\033[K";
constexpr std::string_view kErase = "\r\033[K";

// The one line shown in the process; there is only ever one.
StatusLine* g_shown = nullptr;

// A status line that cannot be shown is not worth a stop.
void show_or_not(int fd, std::string_view text) {
  (void)sys::write_fully(fd, text);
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
  // A line never shown is never the one shown: the status lines of a file
  // run's workers end without looking at what the main thread shows.
  if (shown_ && g_shown == this) g_shown = nullptr;
}

bool StatusLine::on_terminal() const { return ::isatty(fd_) == 1; }

void StatusLine::show(std::string_view text) {
  std::string line(kReturn);
  line += text.substr(0, room_on_line(fd_, text.size()));
  line += kEraseToEnd;
  show_or_not(fd_, line);
  shown_ = true;
  g_shown = this;
}

void StatusLine::erase() {
  if (!shown_) return;
  show_or_not(fd_, kErase);
  shown_ = false;
  if (g_shown == this) g_shown = nullptr;
}

void erase_shown_status_line() {
  if (g_shown != nullptr) g_shown->erase();
}

}  // namespace textio
