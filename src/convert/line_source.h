// Lines of one input, read from a file descriptor in large blocks and
// handed out in place, without their line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace convert {

class LineSource {
 public:
  // What next() found.
  enum class Outcome {
    line,      // a line (the last one may lack its line end)
    too_long,  // a line longer than the longest: skipped, never held whole
    end,       // no more input
    failure,   // the system failed to deliver input: see failure_errno()
  };

  // `longest` is the longest line handed out; a longer one is too_long
  // wherever it falls among the bytes read.
  LineSource(int fd, std::size_t longest);

  // The next line, valid until the next call. A line ends at LF, CRLF or a
  // CR alone (the line ends of old spreadsheet exports); the end is not
  // part of it.
  [[nodiscard]] Outcome next(std::string_view& line);
  // The whole lines that follow, at most `most` bytes of them with their
  // line ends (and the LF of a CRLF just past them), handed out together in
  // place and valid until the next call: RunLines cuts them as next() would.
  // Empty when the next line does not fit, or no whole line is left: next()
  // then reads on, one line at a time.
  [[nodiscard]] std::string_view next_lines(std::size_t most);
  // 1-based number of the line next() returned last; lines handed out by
  // next_lines() are not counted.
  std::uint64_t line_number() const { return line_number_; }
  int failure_errno() const { return failure_errno_; }

 private:
  // Reads more after the bytes still held; false at the end or on failure.
  bool fill();
  // Where the line at begin_ ends among the bytes read: at its LF or CR,
  // or end_ while that is not yet known.
  std::size_t line_end();
  // The first `c` at or after `from` among the bytes read, or end_, given
  // that none lies in [from, known): a block is searched once for each.
  std::size_t next_of(char c, std::size_t from, std::size_t known);
  // The bytes of the line at begin_ read so far, less a CR at their end
  // that may be the start of a CRLF.
  std::size_t held() const;
  // Forgets the bytes of a line too long to hold, all but a CR at their
  // end, which with the byte after it may still end the line.
  void drop();
  // Hands out the line at begin_ that ends at `stop`; the next begins at
  // `after`.
  Outcome take(std::size_t stop, std::size_t after, bool dropped,
               std::string_view& line);

  // The last byte at or after `from` and before `to` that is `c`, or `to`.
  std::size_t last_of(char c, std::size_t from, std::size_t to) const;

  int fd_;
  std::size_t longest_;
  std::size_t size_;
  std::unique_ptr<char[]> block_;
  std::size_t begin_ = 0;  // first byte not handed out
  std::size_t end_ = 0;    // end of the bytes read
  // No LF lies in [begin_, lf_); one lies at lf_ unless lf_ is end_. Kept
  // so that a block of lines that end in CR alone is searched once.
  std::size_t lf_ = 0;
  // The same for CR.
  std::size_t cr_ = 0;
  bool at_end_ = false;
  int failure_errno_ = 0;
  std::uint64_t line_number_ = 0;
};

// Cuts the lines of a run that LineSource::next_lines() handed out, as
// LineSource::next() would have: at LF, CRLF or a CR alone, the last line
// with or without its line end.
class RunLines {
 public:
  RunLines(std::string_view run, std::size_t longest)
      : run_(run), longest_(longest) {}
  // The next line, without its line end; false after the last. A line
  // longer than the longest is too long, as for next().
  bool next(std::string_view& line, bool& too_long);

 private:
  std::string_view run_;
  std::size_t longest_;
  std::size_t begin_ = 0;
  // As in LineSource: no LF lies in [begin_, lf_), nor CR in [begin_, cr_).
  std::size_t lf_ = 0;
  std::size_t cr_ = 0;
};

}  // namespace convert
