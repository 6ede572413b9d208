#include "textio/units/output_buffer.h"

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
    ::sigprocmask(SIG_BLOCK, &all, &saved_);
  }
  ~SignalsHeld() {
    if (hold_) ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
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
  first_written_ = false;
  // Standard output, even on a regular file, may be shared with others:
  // only the files the program opened itself are held to whole records.
  records_file_ = first != FirstRecord::flush;
  failure_errno_ = 0;
  used_ = 0;
}

void OutputBuffer::detach() {
  fd_ = -1;
  used_ = 0;
}

bool OutputBuffer::write_all(const char* data, std::size_t size) {
  const SignalsHeld held(records_file_);
  std::size_t written = 0;
  const int error = sys::write_fully(fd_, data, size, written);
  if (error == 0) return true;
  failure_errno_ = error;
  take_back(written);
  return false;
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

bool OutputBuffer::write_record(const char* data, std::size_t size) {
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
      // Not parted by a signal: the first record without the cut would
      // leave it in front of the old records.
      const SignalsHeld held(true);
      if (!flush()) return false;
      const off_t end = sys::lseek(fd_, 0, SEEK_CUR);
      if (end < 0 || sys::truncate_file(fd_, end) != 0) {
        failure_errno_ = errno;
        return false;
      }
      // From here on the file ends where this run's records end.
      first_ = FirstRecord::nothing;
      return true;
    }
  }
  return true;
}

}  // namespace textio
