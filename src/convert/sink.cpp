#include "convert/sink.h"

#include <unistd.h>

#include "textio/units/system_calls.h"

namespace convert {
namespace {

// Writes of this size or more keep the system calls few.
constexpr std::size_t kWriteSize = 65536;

}  // namespace

Sink::Sink(int fd, bool line_by_line, std::size_t room)
    : fd_(fd),
      line_by_line_(line_by_line),
      room_(room),
      size_(room + kWriteSize),
      block_(new char[room + kWriteSize]) {}

char* Sink::room() {
  if (size_ - used_ < room_) flush();
  return block_.get() + used_;
}

void Sink::commit(std::size_t size) {
  used_ += size;
  if (line_by_line_ || used_ >= kWriteSize) flush();
}

void Sink::flush() {
  if (failure_errno_ == 0 && used_ > 0) {
    std::size_t written = 0;
    failure_errno_ =
        textio::sys::write_fully(fd_, block_.get(), used_, written);
  }
  // After a refusal nothing more goes out; the run ends with status 2.
  used_ = 0;
}

bool Sink::takes_lines_at_once() const {
  return !line_by_line_ && ::isatty(fd_) != 1;
}

void Sink::write_lines(const char* data, std::size_t size) {
  flush();
  if (failure_errno_ != 0 || size == 0) return;
  std::size_t written = 0;
  failure_errno_ = textio::sys::write_fully(fd_, data, size, written);
}

}  // namespace convert
