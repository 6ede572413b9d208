// Where the filter's output goes: whole lines into a large block written
// out when it fills, or each line at once for a co-process that talks line
// by line; the lines of a batch converted on the side, to a file or a
// pipe, in one write.
#pragma once

#include <cstddef>
#include <memory>

namespace convert {

class Sink {
 public:
  // `room` is the most one line may take.
  Sink(int fd, bool line_by_line, std::size_t room);
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Where the next line is built: `room` bytes at least, after writing out
  // what the block holds when it has less left.
  char* room();
  // Takes `size` bytes at room() as written.
  void commit(std::size_t size);
  // Writes out what the block holds.
  void flush();
  // Whether whole lines made elsewhere may go out at once (write_lines):
  // not to a co-process or a terminal, which take each line as it comes.
  bool takes_lines_at_once() const;
  // Writes out what the block holds, then the `size` bytes of whole lines
  // at `data` in one write.
  void write_lines(const char* data, std::size_t size);

  // The system refused output: errno of the refusal, 0 while all went out.
  int failure_errno() const { return failure_errno_; }

 private:
  int fd_;
  bool line_by_line_;
  std::size_t room_;
  std::size_t size_;
  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;
  int failure_errno_ = 0;
};

}  // namespace convert
