// The input side of a unit: bytes from a file descriptor (or, for tests, from
// a fixed text), one at a time, with the unit's end mark and line count.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace textio {

class InputBuffer {
 public:
  static constexpr int kEndOfInput = -1;  // the source reports its end
  static constexpr int kFailure = -2;     // the system failed to deliver input

  InputBuffer() = default;
  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;

  // Reads from `fd` from now on. A terminal delivers a line per read and
  // reports its end once per end-of-input key press, so an end is never
  // remembered: every take() at the end asks the source again.
  void attach(int fd);
  // Serves exactly these bytes, then reports the end at every request.
  void attach_text(std::string_view bytes);
  void detach();
  // Takes whole lines into `piece` (replacing what it held): up to and
  // including the first line feed at or after `least` bytes (at least 1).
  // True when the piece ended there; false when the input ended or failed
  // first: the piece then holds the lines before, and the bytes of a line
  // the input cut short are left to the next take().
  [[nodiscard]] bool take_lines(std::size_t least, std::string& piece);
  // Gives back `bytes`, the last taken, so that the next take() calls
  // return them again, then what was buffered after them; the counts go
  // back with them. `line_feed_before`: whether the byte before them ended
  // a line.
  void put_back(std::string_view bytes, bool line_feed_before);
  // Whether the last byte taken was a line feed (before any: false).
  bool after_line_feed() const {
    return cur_ != begin_ ? cur_[-1] == '\n' : line_feed_before_;
  }

  // The next byte (0 to 255), kEndOfInput or kFailure.
  int take() {
    if (cur_ != end_) return *cur_++;
    return refill();
  }
  // Gives back the byte the last take() returned, so that the next take()
  // returns it again; valid only right after a take() that returned a byte.
  void untake() { --cur_; }

  // The bytes that the next take() calls return without asking the source,
  // for a reader that looks ahead in place; skip() takes `count` of them.
  const unsigned char* buffered_begin() const { return cur_; }
  const unsigned char* buffered_end() const { return end_; }
  void skip(std::size_t count) { cur_ += count; }

  // Set when the unit is connected to an empty file, and the first time a
  // free-form read finds the input exhausted; never cleared.
  bool end_mark() const { return end_mark_; }
  void set_end_mark() { end_mark_ = true; }

  // errno of the failure; once the system has failed to deliver input,
  // every later take() reports the same failure without asking again: a
  // terminal that fails with EIO would fail for ever.
  int failure_errno() const { return failure_errno_; }
  bool failed() const { return failure_errno_ != 0; }
  // From now on every take() that asks the source fails with `error`.
  void fail(int error) { failure_errno_ = error; }

  // 1-based number of the line that the next byte taken belongs to. Each
  // call counts on from where the last one left off, so that a caller
  // that asks at every record pays for each line feed once.
  std::uint64_t line() const;
  // 1-based number of the line of the last byte taken: a line feed belongs
  // to the line it ends.
  std::uint64_t line_of_last_taken() const {
    return line() - (after_line_feed() ? 1 : 0);
  }
  // How many bytes have been taken so far.
  std::uint64_t offset() const {
    return bytes_before_ + static_cast<std::uint64_t>(cur_ - begin_);
  }
  // How many bytes the source has delivered so far: those taken and those
  // buffered.
  std::uint64_t delivered() const {
    return bytes_before_ + static_cast<std::uint64_t>(end_ - begin_);
  }

 private:
  int refill();

  static constexpr std::size_t kSize = 65536;
  int fd_ = -1;
  bool end_mark_ = false;
  int failure_errno_ = 0;
  const unsigned char* begin_ = nullptr;
  const unsigned char* cur_ = nullptr;
  const unsigned char* end_ = nullptr;
  std::uint64_t lines_before_ = 0;  // line feeds in the bytes before begin_
  std::uint64_t bytes_before_ = 0;  // the bytes before begin_
  bool line_feed_before_ = false;   // the byte before begin_ was a line feed
  // How far line() has counted, and the line feeds before that point.
  mutable const unsigned char* counted_to_ = nullptr;
  mutable std::uint64_t counted_lines_ = 0;
  std::string text_;
  std::array<unsigned char, kSize> block_{};
};

}  // namespace textio
