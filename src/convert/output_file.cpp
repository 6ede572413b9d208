#include "convert/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "convert/messages.h"
#include "textio/units/signals.h"
#include "textio/units/system_calls.h"

namespace convert {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

void say_failure(const std::string& name, int error) {
  say_error(name + ": " + std::strerror(error));
}

// What a symbolic link at `path` says: true with `target` set, or false
// with `error` set (EINVAL: `path` is no link; ENOENT: nothing is there).
bool read_link(const std::string& path, std::string& target, int& error) {
  std::vector<char> text(256);
  for (;;) {
    const ssize_t n =
        textio::sys::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    if (static_cast<std::size_t>(n) < text.size()) {
      target.assign(text.data(), static_cast<std::size_t>(n));
      return true;
    }
    // Perhaps cut short: ask again with more room.
    text.resize(text.size() * 2);
  }
}

// The path that `name` leads to, its symbolic links followed as open(2)
// follows them, to a name that is not a link (or to nothing, where a link
// dangles). A relative link is read from the folder that holds it. False,
// with `error` set, when the system cannot tell.
bool follow_links(const std::string& name, std::string& path, int& error) {
  path = name;
  for (int links = 0;; ++links) {
    std::string target;
    if (!read_link(path, target, error)) {
      return error == EINVAL || error == ENOENT;
    }
    if (links == kMostLinks) {
      error = ELOOP;
      return false;
    }
    if (target.front() == '/') {
      path = target;
    } else {
      path.resize(path.rfind('/') + 1);  // npos + 1: no folder at all
      path += target;
    }
  }
}

// Gives the file at `fd` the owner and group of the file it replaces, as
// far as the process may: 0, or the errno of a failure other than that.
int give_owner(int fd, const struct stat& was) {
  if (textio::sys::fchown(fd, was.st_uid, was.st_gid) == 0) return 0;
  if (errno != EPERM) return errno;
  // Not privileged: the group alone, where the user belongs to it.
  if (textio::sys::fchown(fd, static_cast<uid_t>(-1), was.st_gid) == 0 ||
      errno == EPERM) {
    return 0;
  }
  return errno;
}

// The mode, owner and group of the file being replaced, on its
// replacement.
bool take_over(int fd, const struct stat& was, int& error) {
  struct stat now {};
  if (textio::sys::fstat(fd, &now) != 0) {
    error = errno;
    return false;
  }
  // Changing the owner drops the set-id bits, so the mode comes after.
  if (now.st_uid != was.st_uid || now.st_gid != was.st_gid) {
    error = give_owner(fd, was);
    if (error != 0) return false;
  }
  if (textio::sys::fchmod(fd, was.st_mode & 07777) == 0) return true;
  error = errno;
  return false;
}

// A new file gets the modes any new file gets; the temporary file was
// made for its owner alone.
bool as_new_file(int fd, int& error) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (textio::sys::fchmod(fd, 0666 & ~mask) == 0) return true;
  error = errno;
  return false;
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) textio::sys::close_file(fd_);
  if (!temporary_.empty()) {
    const textio::EndingSignalsHeld held;
    textio::sys::unlink(temporary_.c_str());
    textio::forget_temporary_file();
  }
}

bool OutputFile::open(const std::string& name) {
  name_ = name;
  int error = 0;
  std::string target;
  if (!follow_links(name, target, error)) {
    say_failure(name, error);
    return false;
  }
  // Opened for writing as the shell would: this says whether the user may
  // write the file, and is the output itself when it is not a regular
  // file. A FIFO waits here for its reader, as it does for the shell.
  const int fd = textio::sys::above_standard_streams(textio::sys::open_file(
      target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0));
  if (fd < 0) {
    if (errno == ENOENT) return open_temporary(target, nullptr);
    say_failure(name, errno);
    return false;
  }
  struct stat st {};
  if (textio::sys::fstat(fd, &st) != 0) {
    say_failure(name, errno);
    textio::sys::close_file(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    fd_ = fd;
    return true;
  }
  if (textio::sys::close_file(fd) != 0) {
    say_failure(name, errno);
    return false;
  }
  return open_temporary(target, &st);
}

bool OutputFile::open_temporary(const std::string& target,
                                const struct stat* existing) {
  target_ = target;
  std::string path = target + ".XXXXXX";
  {
    // Made and known to the signal handler at once.
    const textio::EndingSignalsHeld held;
    fd_ = textio::sys::open_temporary(path.data());
    if (fd_ < 0) {
      say_failure(name_, errno);
      return false;
    }
    temporary_ = path;
    textio::remove_on_ending_signals(temporary_.c_str());
  }
  int error = 0;
  if (existing != nullptr ? take_over(fd_, *existing, error)
                          : as_new_file(fd_, error)) {
    return true;
  }
  say_failure(name_, error);
  return false;
}

bool OutputFile::close_output() {
  const int fd = fd_;
  fd_ = -1;
  if (textio::sys::close_file(fd) == 0) return true;
  say_failure(name_, errno);
  return false;
}

bool OutputFile::keep() {
  if (temporary_.empty()) return close_output();
  if (textio::sys::sync_file(fd_) != 0) {
    say_failure(name_, errno);
    return false;
  }
  if (!close_output()) return false;
  const textio::EndingSignalsHeld held;
  if (textio::sys::rename(temporary_.c_str(), target_.c_str()) != 0) {
    say_failure(name_, errno);
    return false;
  }
  temporary_.clear();
  textio::forget_temporary_file();
  return true;
}

bool OutputFile::discard() {
  bool closed = true;
  if (fd_ >= 0) closed = close_output();
  if (temporary_.empty()) return closed;
  const textio::EndingSignalsHeld held;
  const bool removed = textio::sys::unlink(temporary_.c_str()) == 0;
  if (!removed) say_failure(temporary_, errno);
  temporary_.clear();
  textio::forget_temporary_file();
  return closed && removed;
}

}  // namespace convert
