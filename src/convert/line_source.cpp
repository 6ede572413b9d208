#include "convert/line_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "textio/units/system_calls.h"

namespace convert {

namespace {

// Reads of this size keep the system calls few; a block holds several
// longest lines so that one that is too long shows before it fills.
constexpr std::size_t kBlocksPerLongest = 4;

std::size_t index_in(const char* base, const void* found) {
  return static_cast<std::size_t>(static_cast<const char*>(found) - base);
}

// The first `c` at or after `from` among the `size` bytes at `base`, or
// `size`, given that none lies in [from, known): the bytes are searched
// once for each.
std::size_t first_of(const char* base, std::size_t size, char c,
                     std::size_t from, std::size_t known) {
  const std::size_t at = std::max(known, from);
  if (at == size || base[at] == c) return at;
  const void* found = std::memchr(base + at, c, size - at);
  return found == nullptr ? size : index_in(base, found);
}

// Where the next line begins, after the line end at `stop` among the
// `size` bytes at `base`: a CRLF is one line end.
std::size_t after_line_end(const char* base, std::size_t size,
                           std::size_t stop) {
  const bool crlf =
      base[stop] == '\r' && stop + 1 < size && base[stop + 1] == '\n';
  return stop + (crlf ? 2 : 1);
}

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
    lf_ = std::max(lf_, begin_) - begin_;
    cr_ = std::max(cr_, begin_) - begin_;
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

std::size_t LineSource::next_of(char c, std::size_t from, std::size_t known) {
  return first_of(block_.get(), end_, c, from, known);
}

std::size_t LineSource::last_of(char c, std::size_t from,
                                std::size_t to) const {
  const void* found = ::memrchr(block_.get() + from, c, to - from);
  return found == nullptr ? to : index_in(block_.get(), found);
}

std::size_t LineSource::line_end() {
  lf_ = next_of('\n', begin_, lf_);
  // Most inputs hold no CR at all: one search of each block finds that.
  cr_ = next_of('\r', begin_, cr_);
  if (cr_ >= lf_) return lf_;
  // The next read tells a CR alone from the first half of a CRLF.
  if (cr_ + 1 == end_ && !at_end_) return end_;
  return cr_;
}

std::size_t LineSource::held() const {
  const std::size_t bytes = end_ - begin_;
  return bytes > 0 && block_[end_ - 1] == '\r' ? bytes - 1 : bytes;
}

void LineSource::drop() {
  const bool cr_last = end_ > begin_ && block_[end_ - 1] == '\r';
  if (cr_last) block_[0] = '\r';
  begin_ = 0;
  end_ = cr_last ? 1 : 0;
  lf_ = 0;
  cr_ = 0;
}

LineSource::Outcome LineSource::take(std::size_t stop, std::size_t after,
                                     bool dropped, std::string_view& line) {
  const std::size_t start = begin_;
  begin_ = after;
  ++line_number_;
  if (dropped || stop - start > longest_) return Outcome::too_long;
  line = {block_.get() + start, stop - start};
  return Outcome::line;
}

LineSource::Outcome LineSource::next(std::string_view& line) {
  bool dropped = false;
  for (;;) {
    const std::size_t stop = line_end();
    if (stop < end_) {
      return take(stop, after_line_end(block_.get(), end_, stop), dropped,
                  line);
    }
    // Memory stays bounded: a line longer than the longest is not kept
    // while its end is looked for.
    if (held() > longest_) {
      drop();
      dropped = true;
    }
    if (!fill()) {
      if (failure_errno_ != 0) return Outcome::failure;
      if (end_ == begin_ && !dropped) return Outcome::end;
      // The last line, without its line end or with a CR alone.
      const bool cr_last = end_ > begin_ && block_[end_ - 1] == '\r';
      return take(cr_last ? end_ - 1 : end_, end_, dropped, line);
    }
  }
}

std::string_view LineSource::next_lines(std::size_t most) {
  // Half a block at most, so that the bytes held and those read to top
  // them up always fit.
  most = std::min(most, size_ / 2);
  if (end_ - begin_ < most) (void)fill();
  std::size_t limit = std::min(end_, begin_ + most);
  std::size_t cut = limit;
  // At the end of the input every line held is whole, the last one with or
  // without its line end.
  if (!at_end_ || limit < end_) {
    // A CR as the last byte read may be the first half of a CRLF.
    if (limit == end_ && limit > begin_ && block_[limit - 1] == '\r') --limit;
    const std::size_t lf = last_of('\n', begin_, limit);
    const std::size_t cr = last_of('\r', begin_, limit);
    if (lf == limit && cr == limit) return {};
    if (cr == limit || (lf != limit && lf > cr)) {
      cut = lf + 1;
    } else {
      cut = cr + 1;
      if (cut < end_ && block_[cut] == '\n') ++cut;
    }
  }
  const std::string_view run(block_.get() + begin_, cut - begin_);
  begin_ = cut;
  return run;
}

bool RunLines::next(std::string_view& line, bool& too_long) {
  if (begin_ == run_.size()) return false;
  const char* const base = run_.data();
  lf_ = first_of(base, run_.size(), '\n', begin_, lf_);
  cr_ = first_of(base, run_.size(), '\r', begin_, cr_);
  const std::size_t stop = std::min(lf_, cr_);
  line = run_.substr(begin_, stop - begin_);
  too_long = line.size() > longest_;
  begin_ = stop < run_.size() ? after_line_end(base, run_.size(), stop) : stop;
  return true;
}

}  // namespace convert
