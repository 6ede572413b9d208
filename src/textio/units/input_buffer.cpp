#include "textio/units/input_buffer.h"

#include <cerrno>
#include <cstring>

#include "textio/units/system_calls.h"

namespace textio {

void InputBuffer::attach(int fd) {
  detach();
  fd_ = fd;
}

void InputBuffer::attach_text(std::string_view bytes) {
  detach();
  text_.assign(bytes);
  begin_ = reinterpret_cast<const unsigned char*>(text_.data());
  cur_ = begin_;
  end_ = begin_ + text_.size();
}

void InputBuffer::detach() {
  fd_ = -1;
  end_mark_ = false;
  failure_errno_ = 0;
  begin_ = cur_ = end_ = nullptr;
  lines_before_ = 0;
  bytes_before_ = 0;
  line_feed_before_ = false;
  counted_to_ = nullptr;
  text_.clear();
}

namespace {

// Line feeds in [begin, end), found by the library's vectorised search:
// a data file's lines run to a few dozen bytes.
std::uint64_t line_feeds(const unsigned char* p, const unsigned char* end) {
  std::uint64_t count = 0;
  while (p != end) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (lf == nullptr) break;
    ++count;
    p = static_cast<const unsigned char*>(lf) + 1;
  }
  return count;
}

}  // namespace

bool InputBuffer::take_lines(std::size_t least, std::string& piece) {
  piece.clear();
  const bool line_feed_before = after_line_feed();
  for (;;) {
    const auto buffered = static_cast<std::size_t>(end_ - cur_);
    // The piece may end at a line feed from this byte of the block on.
    const std::size_t from =
        piece.size() < least ? least - piece.size() - 1 : 0;
    if (from < buffered) {
      const void* lf = std::memchr(cur_ + from, '\n', buffered - from);
      if (lf != nullptr) {
        const auto size = static_cast<std::size_t>(
            static_cast<const unsigned char*>(lf) + 1 - cur_);
        piece.append(reinterpret_cast<const char*>(cur_), size);
        cur_ += size;
        return true;
      }
    }
    piece.append(reinterpret_cast<const char*>(cur_), buffered);
    cur_ = end_;
    if (refill() < 0) break;
    untake();
  }
  // The input ended or failed: a line it cut short goes back.
  const std::size_t last = piece.rfind('\n');
  const std::size_t whole = last == std::string::npos ? 0 : last + 1;
  if (whole < piece.size()) {
    put_back(std::string_view(piece).substr(whole),
             whole > 0 || line_feed_before);
    piece.resize(whole);
  }
  return false;
}

void InputBuffer::put_back(std::string_view bytes, bool line_feed_before) {
  const std::uint64_t from = offset() - bytes.size();
  const std::uint64_t lines =
      line() - 1 -
      line_feeds(
          reinterpret_cast<const unsigned char*>(bytes.data()),
          reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size()));
  std::string text(bytes);
  text.append(reinterpret_cast<const char*>(cur_),
              static_cast<std::size_t>(end_ - cur_));
  text_ = std::move(text);
  begin_ = cur_ = reinterpret_cast<const unsigned char*>(text_.data());
  end_ = begin_ + text_.size();
  bytes_before_ = from;
  lines_before_ = lines;
  line_feed_before_ = line_feed_before;
  counted_to_ = nullptr;
}

std::uint64_t InputBuffer::line() const {
  // The block is refilled in place: a refill or an untake leaves the count
  // pointing where it no longer holds.
  if (counted_to_ == nullptr || counted_to_ > cur_) {
    counted_to_ = begin_;
    counted_lines_ = lines_before_;
  }
  counted_lines_ += line_feeds(counted_to_, cur_);
  counted_to_ = cur_;
  return counted_lines_ + 1;
}

int InputBuffer::refill() {
  if (fd_ < 0) return kEndOfInput;
  if (failed()) return kFailure;
  lines_before_ += line_feeds(begin_, cur_);
  bytes_before_ += static_cast<std::uint64_t>(cur_ - begin_);
  if (cur_ != begin_) line_feed_before_ = cur_[-1] == '\n';
  counted_to_ = nullptr;
  begin_ = cur_ = end_ = block_.data();
  const ssize_t n = sys::read_some(fd_, block_.data(), block_.size());
  if (n > 0) {
    end_ = block_.data() + n;
    return *cur_++;
  }
  if (n == 0) return kEndOfInput;
  failure_errno_ = errno;
  return kFailure;
}

}  // namespace textio
