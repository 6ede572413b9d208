#include "convert/sink.h"

#include <unistd.h>

#include <cerrno>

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
  std::size_t done = 0;
  while (done < used_ && failure_errno_ == 0) {
    const ssize_t n = ::write(fd_, block_.get() + done, used_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0) {
      failure_errno_ = EIO;
    } else if (errno != EINTR) {
      failure_errno_ = errno;
    }
  }
  // After a refusal nothing more goes out; the run ends with status 2.
  used_ = 0;
}

}  // namespace convert
