/*
 * Repeats raw system calls until each has one final outcome, so callers never see EINTR from these
 * loops. Both forms of write_fully share one loop, and open_temporary passes its new descriptor
 * through above_standard_streams before handing it out.
 */
#include "textio/units/system_calls.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace textio::sys {

ssize_t read_some(int fd, void* data, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

int write_fully(int fd, const char* data, std::size_t size,
                std::size_t& written) {
  written = 0;
  while (written < size) {
    // If 4 of 10 bytes are taken, the next call offers the 6 from data + 4; size 0 makes no call.
    const ssize_t n = write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A file that takes nothing and tells no reason would be asked for
    // ever: the same as a full device.
    if (n == 0) return ENOSPC;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

int write_fully(int fd, std::string_view text) {
  std::size_t written = 0;
  return write_fully(fd, text.data(), text.size(), written);
}

int open_file(const char* path, int flags, mode_t mode) {
  for (;;) {
    const int fd = open(path, flags, mode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

int close_file(int fd) {
  if (close(fd) == 0 || errno == EINTR) return 0;
  return -1;
}

int truncate_file(int fd, off_t length) {
  for (;;) {
    if (ftruncate(fd, length) == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

int sync_file(int fd) {
  for (;;) {
    if (fsync(fd) == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

int open_temporary(char* path_template) {
  // A failed attempt may leave the X's replaced: each try starts afresh.
  const std::string pristine = path_template;
  for (;;) {
    const int fd = mkostemp(path_template, O_CLOEXEC);
    if (fd >= 0) {
      const int moved = above_standard_streams(fd);
      if (moved < 0) {
        const int error = errno;
        // The caller gets no descriptor, so the name must not stay behind; unlink may overwrite
        // errno, hence the saved copy.
        unlink(path_template);
        errno = error;
      }
      return moved;
    }
    if (errno != EINTR) return -1;
    // The length is unchanged, so the terminating null still stands.
    std::memcpy(path_template, pristine.c_str(), pristine.size());
  }
}

int above_standard_streams(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  // Picks the lowest free descriptor from 3 up; the duplicate keeps the file open when `fd` is
  // closed.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  close_file(fd);
  errno = error;
  return moved;
}

}  // namespace textio::sys
