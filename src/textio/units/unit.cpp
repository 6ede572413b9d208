/*
 * Ties a descriptor to a unit's input and output buffers and releases it again. Both public ways
 * to connect go through the private one, which takes the file's kind and size from a single fstat
 * and derives from them how the first written record behaves. A unit closes only a descriptor it
 * owns.
 */
#include "textio/units/unit.h"

#include <unistd.h>

#include <cerrno>

#include "textio/units/system_calls.h"

namespace textio {

int Unit::connect(int fd, std::string_view name, Access access) {
  fd_ = fd;
  name_.assign(name);
  access_ = access;
  struct stat st {};
  const bool known = sys::fstat(fd, &st) == 0;
  // Kept at once, because isatty below may overwrite errno.
  const int error = known ? 0 : errno;
  device_ = known ? st.st_dev : 0;
  serial_ = known ? st.st_ino : 0;
  const bool terminal = ::isatty(fd) == 1;
  const bool regular = known && S_ISREG(st.st_mode);
  const bool empty = regular && st.st_size == 0;
  terminal_ = terminal;
  regular_size_ = regular ? static_cast<std::uint64_t>(st.st_size) : 0;

  input_.attach(fd);
  if (empty) input_.set_end_mark();

  OutputBuffer::FirstRecord first = OutputBuffer::FirstRecord::nothing;
  if (!regular) {
    first = OutputBuffer::FirstRecord::flush;
  } else if (!empty) {
    first = OutputBuffer::FirstRecord::cut;
  }
  output_.attach(fd, terminal, first);
  return error;
}

void Unit::connect_standard(int fd, std::string_view name, Access access) {
  const int error = connect(fd, name, access);
  owns_fd_ = false;
  // Standard output is never cut; its first record is written at once so
  // the banner is out before the first answer is awaited.
  output_.attach(fd, ::isatty(fd) == 1, OutputBuffer::FirstRecord::flush);
  if (error != 0) {
    input_.fail(error);
    output_.refuse(error);
  }
}

int Unit::connect_file(int fd, std::string_view path, Access access) {
  owns_fd_ = true;
  return connect(fd, path, access);
}

bool Unit::close(int& error) {
  if (!connected()) return true;
  // The flush needs the descriptor still open, so it comes before the close.
  bool ok = output_.flush();
  if (!ok) error = output_.failure_errno();
  // The close call stands before the test of ok, so an owned descriptor is released even after a
  // failed flush, whose errno is then the one reported.
  if (owns_fd_ && sys::close_file(fd_) != 0 && ok) {
    ok = false;
    error = errno;
  }
  fd_ = -1;
  owns_fd_ = false;
  terminal_ = false;
  regular_size_ = 0;
  name_.clear();
  input_.detach();
  output_.detach();
  return ok;
}

}  // namespace textio
