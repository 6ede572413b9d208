#include "textio/output_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace textio {

void OutputBuffer::attach(int fd, bool terminal, FirstRecord first) {
  fd_ = fd;
  terminal_ = terminal;
  first_ = first;
  first_written_ = false;
  failure_errno_ = 0;
  used_ = 0;
}

void OutputBuffer::detach() {
  fd_ = -1;
  used_ = 0;
}

bool OutputBuffer::write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure_errno_ = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool OutputBuffer::flush() {
  if (used_ == 0) return true;
  const std::size_t n = used_;
  used_ = 0;  // a refused block is dropped: it would fail again
  return write_all(block_.data(), n);
}

bool OutputBuffer::write_record(const char* data, std::size_t size) {
  bool ok = true;
  if (terminal_) {
    ok = write_all(data, size);
  } else if (size > kDirect) {
    ok = flush() && write_all(data, size);
  } else {
    if (size > kBlock - used_) ok = flush();
    std::memcpy(block_.data() + used_, data, size);
    used_ += size;
  }
  if (!first_written_) {
    if (ok) return after_first_record();
    first_written_ = true;
  }
  return ok;
}

// An existing result file keeps its old content until the first record of
// the run is on it; from then on it holds only this run's records.
bool OutputBuffer::after_first_record() {
  first_written_ = true;
  switch (first_) {
    case FirstRecord::nothing:
      return true;
    case FirstRecord::flush:
      return flush();
    case FirstRecord::cut: {
      if (!flush()) return false;
      const off_t end = ::lseek(fd_, 0, SEEK_CUR);
      if (end < 0 || ::ftruncate(fd_, end) != 0) {
        failure_errno_ = errno;
        return false;
      }
      return true;
    }
  }
  return true;
}

}  // namespace textio
