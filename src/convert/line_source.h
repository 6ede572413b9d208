// Lines of one input, read from a file descriptor in large blocks and
// handed out in place, without their line feeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace convert {

class LineSource {
 public:
  // What next() found.
  enum class Got {
    line,      // a line (the last one may lack its line feed)
    too_long,  // a line longer than the block: skipped whole
    end,       // no more input
    failure,   // the system failed to deliver input: see failure_errno()
  };

  // `longest` is the longest line handed out whole.
  LineSource(int fd, std::size_t longest);

  // The next line, valid until the next call; a carriage return before the
  // line feed is not part of it.
  Got next(std::string_view& line);
  // 1-based number of the line next() returned last.
  std::uint64_t line_number() const { return line_number_; }
  int failure_errno() const { return failure_errno_; }

 private:
  // Reads more after the bytes still held; false at the end or on failure.
  bool fill();

  int fd_;
  std::size_t longest_;
  std::size_t size_;
  std::unique_ptr<char[]> block_;
  std::size_t begin_ = 0;  // first byte not handed out
  std::size_t end_ = 0;    // end of the bytes read
  bool at_end_ = false;
  int failure_errno_ = 0;
  std::uint64_t line_number_ = 0;
};

}  // namespace convert
