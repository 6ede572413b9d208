/*
 * Supplies input bytes from a file descriptor, block by block, or from a text held in memory, and
 * counts the lines passed.
 */
#include "textio/input_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace textio {

void InputBuffer::attach(int fd) {
  detach();
  fd_ = fd;
}

void InputBuffer::attach_text(std::string_view bytes) {
  detach();
  text_.assign(bytes);
  begin_ = reinterpret_cast<const unsigned char*>(text_.data());
  cur_ = begin_;
  end_ = begin_ + text_.size();
}

void InputBuffer::detach() {
  fd_ = -1;
  end_mark_ = false;
  failure_errno_ = 0;
  begin_ = cur_ = end_ = nullptr;
  lines_before_ = 0;
  text_.clear();
}

std::uint64_t InputBuffer::line() const {
  return lines_before_ + 1 +
         static_cast<std::uint64_t>(std::count(begin_, cur_, '\n'));
}

int InputBuffer::refill() {
  if (fd_ < 0) return kEndOfInput;
  // Line feeds taken from the old block are added up before the read overwrites it, or line()
  // would lose them.
  lines_before_ += static_cast<std::uint64_t>(std::count(begin_, cur_, '\n'));
  begin_ = cur_ = end_ = block_.data();
  for (;;) {
    const ssize_t n = ::read(fd_, block_.data(), block_.size());
    if (n > 0) {
      end_ = block_.data() + n;
      // The first byte is handed over as already taken, so cur_ ends one past it.
      return *cur_++;
    }
    if (n == 0) return kEndOfInput;
    if (errno == EINTR) continue;
    failure_errno_ = errno;
    return kFailure;
  }
}

}  // namespace textio
