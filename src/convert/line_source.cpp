#include "convert/line_source.h"

#include <cerrno>
#include <cstring>

#include "textio/units/system_calls.h"

namespace convert {

namespace {

// Reads of this size keep the system calls few; a block holds several
// longest lines so that one that is too long shows before it fills.
constexpr std::size_t kBlocksPerLongest = 4;

}  // namespace

LineSource::LineSource(int fd, std::size_t longest)
    : fd_(fd),
      longest_(longest),
      size_(kBlocksPerLongest * (longest + 1)),
      block_(new char[kBlocksPerLongest * (longest + 1)]) {}

bool LineSource::fill() {
  if (at_end_ || failure_errno_ != 0) return false;
  if (begin_ > 0) {
    std::memmove(block_.get(), block_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const ssize_t n =
      textio::sys::read_some(fd_, block_.get() + end_, size_ - end_);
  if (n > 0) {
    end_ += static_cast<std::size_t>(n);
    return true;
  }
  if (n == 0) {
    at_end_ = true;
    return false;
  }
  failure_errno_ = errno;
  return false;
}

LineSource::Got LineSource::next(std::string_view& line) {
  std::size_t searched = begin_;
  bool skipping = false;
  for (;;) {
    char* const base = block_.get();
    const void* lf = std::memchr(base + searched, '\n', end_ - searched);
    if (lf != nullptr) {
      const auto at =
          static_cast<std::size_t>(static_cast<const char*>(lf) - base);
      const std::size_t start = begin_;
      begin_ = at + 1;
      ++line_number_;
      if (skipping) return Got::too_long;
      std::size_t stop = at;
      if (stop > start && base[stop - 1] == '\r') --stop;
      line = {base + start, stop - start};
      return Got::line;
    }
    if (end_ - begin_ > longest_) {
      // More than the longest line without a line feed: drop it and look
      // for the end of the line in what follows.
      skipping = true;
      begin_ = end_ = 0;
    }
    searched = end_ - begin_;
    if (!fill()) {
      if (failure_errno_ != 0) return Got::failure;
      if (end_ == begin_ && !skipping) return Got::end;
      // The last line, without its line feed.
      ++line_number_;
      const std::size_t start = begin_;
      begin_ = end_;
      if (skipping) return Got::too_long;
      std::size_t stop = end_;
      if (stop > start && block_[stop - 1] == '\r') --stop;
      line = {block_.get() + start, stop - start};
      return Got::line;
    }
  }
}

}  // namespace convert
