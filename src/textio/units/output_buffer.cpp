#include "textio/units/output_buffer.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstring>

#include "textio/units/system_calls.h"

namespace textio {
namespace {

// A signal whose action ends the process, arriving while a regular file
// takes a block, cuts the write at a page boundary, in the middle of a
// record. Held off for the write, it acts as soon as the write is done.
class SignalsHeld {
 public:
  explicit SignalsHeld(bool hold) : hold_(hold) {
    if (!hold_) return;
    sigset_t all;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &saved_);
  }
  ~SignalsHeld() {
    if (hold_) ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  bool hold_;
  sigset_t saved_{};
};

}  // namespace

void OutputBuffer::attach(int fd, bool terminal, FirstRecord first) {
  fd_ = fd;
  terminal_ = terminal;
  first_ = first;
  settled_ = false;
  log_ = nullptr;
  // Standard output, even on a regular file, may be shared with others:
  // only the files the program opened itself are held to whole records.
  records_file_ = first != FirstRecord::flush;
  failure_errno_ = 0;
  used_ = 0;
  head_kept_ = false;
  old_head_.clear();
}

void OutputBuffer::attach_log(RecordLog& log, std::uint32_t stream) {
  attach(-1, false, FirstRecord::nothing);
  records_file_ = false;
  log_ = &log;
  stream_ = stream;
}

void OutputBuffer::detach() {
  fd_ = -1;
  used_ = 0;
  log_ = nullptr;
}

bool OutputBuffer::write_all(const char* data, std::size_t size) {
  if (log_ != nullptr) {
    log_->bytes[stream_].append(data, size);
    return true;
  }
  const SignalsHeld held(records_file_);
  if (first_ == FirstRecord::cut && !head_kept_ && !keep_old_head(size)) {
    return false;
  }
  std::size_t written = 0;
  const int error = sys::write_fully(fd_, data, size, written);
  if (error == 0) return true;
  failure_errno_ = error;
  if (first_ == FirstRecord::cut) {
    put_back_old_head();
  } else {
    take_back(written);
  }
  return false;
}

bool OutputBuffer::keep_old_head(std::size_t size) {
  head_kept_ = true;
  old_size_ = sys::lseek(fd_, 0, SEEK_END);
  if (old_size_ < 0 || sys::lseek(fd_, 0, SEEK_SET) != 0) {
    failure_errno_ = errno;
    return false;
  }
  const auto old_size = static_cast<std::size_t>(old_size_);
  old_head_.resize(size < old_size ? size : old_size);
  std::size_t got = 0;
  while (got < old_head_.size()) {
    const ssize_t n =
        sys::read_some(fd_, old_head_.data() + got, old_head_.size() - got);
    if (n == 0) break;  // the file has shrunk under the run
    if (n < 0) {
      // A file that may only be written cannot be read back: its first
      // record goes as it always has, unguarded.
      if (errno == EBADF) break;
      failure_errno_ = errno;
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  old_head_.resize(got);
  if (sys::lseek(fd_, 0, SEEK_SET) != 0) {
    failure_errno_ = errno;
    return false;
  }
  return true;
}

void OutputBuffer::put_back_old_head() {
  if (!head_kept_ || sys::lseek(fd_, 0, SEEK_SET) != 0) return;
  std::size_t written = 0;
  if (sys::write_fully(fd_, old_head_.data(), old_head_.size(), written) == 0) {
    (void)sys::truncate_file(fd_, old_size_);
  }
}

// A full disk or the file size limit may take part of a block before
// refusing the rest; what was taken ends in a cut record. The file's end
// is this run's own once its first record is on it, so it can go back to
// where the block began. Before that, old content lies beyond the block.
void OutputBuffer::take_back(std::size_t written) {
  if (written == 0 || !records_file_ || first_ != FirstRecord::nothing) return;
  const off_t end = sys::lseek(fd_, 0, SEEK_CUR);
  const off_t start = end - static_cast<off_t>(written);
  if (end < 0 || start < 0) return;
  if (sys::truncate_file(fd_, start) == 0) sys::lseek(fd_, start, SEEK_SET);
}

bool OutputBuffer::flush() {
  // After a refusal nothing more goes out, lest a later record land after
  // the gap the refused block left.
  if (refused()) used_ = 0;
  if (used_ == 0) return !refused();
  const std::size_t n = used_;
  used_ = 0;  // a refused block is dropped: it would fail again
  return write_all(block_.data(), n);
}

bool OutputBuffer::write_record(const char* data, std::size_t size,
                                Where where) {
  if (refused()) return false;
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
  if (!settled_) {
    if (ok) return after_record(size, where);
    settled_ = true;
  }
  return ok;
}

// An existing result file keeps its old content until the first record of
// the run is on it; from then on it holds only this run's records.
bool OutputBuffer::after_record(std::size_t size, Where where) {
  if (log_ != nullptr) {
    log_->records.push_back({static_cast<std::uint32_t>(size), stream_, where});
    return true;
  }
  settled_ = true;
  switch (first_) {
    case FirstRecord::nothing:
      return true;
    case FirstRecord::flush:
      return flush();
    case FirstRecord::cut: {
      // Not parted by a signal: the first record without the cut would
      // leave it in front of the old records.
      const SignalsHeld held(true);
      if (!flush()) return false;
      const off_t end = sys::lseek(fd_, 0, SEEK_CUR);
      if (end < 0 || sys::truncate_file(fd_, end) != 0) {
        failure_errno_ = errno;
        put_back_old_head();
        return false;
      }
      // From here on the file ends where this run's records end.
      first_ = FirstRecord::nothing;
      old_head_.clear();
      old_head_.shrink_to_fit();
      return true;
    }
  }
  return true;
}

}  // namespace textio
