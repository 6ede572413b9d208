// The calls of system_calls.h in the tests' copy of the program: each kind
// counted, and the one the plan names made to fail. The plan comes from the
// environment, UTMGEO3D_FAULT=<kind>:<n>:<what> (kind read, write, open,
// close, ftruncate, stat, lseek, fsync, fchmod, fchown, rename, unlink,
// readlink, thread; what an errno name or `short`); a temporary file made
// counts as an open. With
// UTMGEO3D_FAULT_COUNTS=<path> the counts of the run are written to that
// file when the process ends, with the descriptor of the call that failed.
#ifdef UTMGEO3D_FAULT_PLAN

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "textio/units/system_calls.h"

namespace textio::sys {
namespace {

enum Kind {
  kRead,
  kWrite,
  kOpen,
  kClose,
  kFtruncate,
  kStat,
  kLseek,
  kFsync,
  kFchmod,
  kFchown,
  kRename,
  kUnlink,
  kReadlink,
  kThread,
  kKinds
};
constexpr std::array<std::string_view, kKinds> kKindNames = {
    "read",  "write",  "open",   "close",  "ftruncate", "stat",     "lseek",
    "fsync", "fchmod", "fchown", "rename", "unlink",    "readlink", "thread"};

struct ErrorName {
  std::string_view name;
  int error;
};
constexpr std::array<ErrorName, 6> kErrors = {{{"EIO", EIO},
                                               {"ENOSPC", ENOSPC},
                                               {"EINTR", EINTR},
                                               {"EBADF", EBADF},
                                               {"EPERM", EPERM},
                                               {"EAGAIN", EAGAIN}}};

enum class Fate { pass, fail, shorten };

class Plan {
 public:
  Plan() {
    const char* counts = std::getenv("UTMGEO3D_FAULT_COUNTS");
    if (counts != nullptr) counts_path_ = counts;
    const char* plan = std::getenv("UTMGEO3D_FAULT");
    if (plan == nullptr) return;
    const std::string_view text = plan;
    const std::size_t first = text.find(':');
    const std::size_t second = text.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
      refuse(text);
    }
    for (int k = 0; k < kKinds; ++k) {
      if (kKindNames[static_cast<std::size_t>(k)] == text.substr(0, first)) {
        kind_ = k;
      }
    }
    nth_ =
        std::strtol(std::string(text.substr(first + 1)).c_str(), nullptr, 10);
    const std::string_view what = text.substr(second + 1);
    shorten_ = what == "short";
    for (const ErrorName& e : kErrors) {
      if (e.name == what) error_ = e.error;
    }
    if (kind_ < 0 || nth_ < 1 || (!shorten_ && error_ == 0)) refuse(text);
  }
  ~Plan() {
    if (counts_path_.empty()) return;
    std::string text;
    for (int k = 0; k < kKinds; ++k) {
      text += kKindNames[static_cast<std::size_t>(k)];
      text += ' ' + std::to_string(counts_[static_cast<std::size_t>(k)]) + '\n';
    }
    if (fired_) text += "failed_fd " + std::to_string(failed_fd_) + '\n';
    const int fd = ::open(counts_path_.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
  }
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;

  // What becomes of this call; errno is set for a failure.
  Fate fate(Kind kind, int fd) {
    const long n = ++counts_[static_cast<std::size_t>(kind)];
    if (fired_ || kind != kind_ || n != nth_) return Fate::pass;
    fired_ = true;
    failed_fd_ = fd;
    if (shorten_) return Fate::shorten;
    errno = error_;
    return Fate::fail;
  }

 private:
  [[noreturn]] static void refuse(std::string_view text) {
    const std::string message =
        "UTMGEO3D_FAULT: not <kind>:<n>:<errno|short>: " + std::string(text) +
        '\n';
    (void)!::write(STDERR_FILENO, message.data(), message.size());
    std::_Exit(125);
  }

  std::string counts_path_;
  int kind_ = -1;
  long nth_ = 0;
  int error_ = 0;
  bool shorten_ = false;
  std::array<long, kKinds> counts_{};
  bool fired_ = false;
  int failed_fd_ = -1;
};

Plan& plan() {
  static Plan the_plan;
  return the_plan;
}

// Half of `size`, at least one byte: a count the system may well give.
std::size_t shortened(std::size_t size) { return size > 1 ? size / 2 : size; }

// A read or a write of `size` bytes made by `call(size)`, failed or
// shortened as the plan says.
template <typename Call>
ssize_t transfer(Kind kind, int fd, std::size_t size, Call call) {
  switch (plan().fate(kind, fd)) {
    case Fate::fail:
      return -1;
    case Fate::shorten:
      return call(shortened(size));
    case Fate::pass:
      break;
  }
  return call(size);
}

}  // namespace

ssize_t read(int fd, void* data, std::size_t size) {
  return transfer(kRead, fd, size,
                  [&](std::size_t n) { return ::read(fd, data, n); });
}

ssize_t write(int fd, const void* data, std::size_t size) {
  return transfer(kWrite, fd, size,
                  [&](std::size_t n) { return ::write(fd, data, n); });
}

int open(const char* path, int flags, mode_t mode) {
  if (plan().fate(kOpen, -1) == Fate::fail) return -1;
  return ::open(path, flags, mode);
}

int close(int fd) {
  if (plan().fate(kClose, fd) == Fate::fail) {
    // The system releases the descriptor whatever close reports.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int ftruncate(int fd, off_t length) {
  if (plan().fate(kFtruncate, fd) == Fate::fail) return -1;
  return ::ftruncate(fd, length);
}

int fstat(int fd, struct stat* st) {
  if (plan().fate(kStat, fd) == Fate::fail) return -1;
  return ::fstat(fd, st);
}

int stat(const char* path, struct stat* st) {
  if (plan().fate(kStat, -1) == Fate::fail) return -1;
  return ::stat(path, st);
}

off_t lseek(int fd, off_t offset, int whence) {
  if (plan().fate(kLseek, fd) == Fate::fail) return -1;
  return ::lseek(fd, offset, whence);
}

int mkostemp(char* path_template, int flags) {
  if (plan().fate(kOpen, -1) == Fate::fail) return -1;
  return ::mkostemp(path_template, flags);
}

int fsync(int fd) {
  if (plan().fate(kFsync, fd) == Fate::fail) return -1;
  return ::fsync(fd);
}

int fchmod(int fd, mode_t mode) {
  if (plan().fate(kFchmod, fd) == Fate::fail) return -1;
  return ::fchmod(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  if (plan().fate(kFchown, fd) == Fate::fail) return -1;
  return ::fchown(fd, owner, group);
}

int rename(const char* from, const char* to) {
  if (plan().fate(kRename, -1) == Fate::fail) return -1;
  return ::rename(from, to);
}

int unlink(const char* path) {
  if (plan().fate(kUnlink, -1) == Fate::fail) return -1;
  return ::unlink(path);
}

ssize_t readlink(const char* path, char* target, std::size_t size) {
  if (plan().fate(kReadlink, -1) == Fate::fail) return -1;
  return ::readlink(path, target, size);
}

// Threads are started by the calling thread alone, so the count needs no
// lock.
int create_thread(pthread_t* thread, void* (*start)(void*), void* arg) {
  if (plan().fate(kThread, -1) == Fate::fail) return errno;
  return ::pthread_create(thread, nullptr, start, arg);
}

}  // namespace textio::sys

#endif
