// What the floor programs share: whole lines of a file read in 64 KiB
// pieces, and the blank-separated words of a line read with from_chars.
#pragma once

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace floor_text {

// Whole lines of a file, read in 64 KiB pieces.
class Lines {
 public:
  explicit Lines(int fd) : fd_(fd) {}
  // The next line without its LF; false at the end.
  bool next(std::string_view& line) {
    for (;;) {
      const void* lf = std::memchr(buf_.data() + pos_, '\n', end_ - pos_);
      if (lf != nullptr) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) -
                                                 buf_.data());
        line = {buf_.data() + pos_, at - pos_};
        pos_ = at + 1;
        return true;
      }
      std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
      end_ -= pos_;
      pos_ = 0;
      const ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
      if (n <= 0) return false;
      end_ += static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::array<char, 65536> buf_{};
};

// The blank-separated words of one line.
class Words {
 public:
  explicit Words(std::string_view line)
      : p_(line.data()), end_(p_ + line.size()) {}
  std::string_view word() {
    while (p_ != end_ && *p_ == ' ') ++p_;
    const char* start = p_;
    while (p_ != end_ && *p_ != ' ') ++p_;
    return {start, static_cast<std::size_t>(p_ - start)};
  }
  double real() {
    const std::string_view w = word();
    double v = 0;
    std::from_chars(w.data(), w.data() + w.size(), v);
    return v;
  }
  int integer() {
    const std::string_view w = word();
    int v = 0;
    std::from_chars(w.data(), w.data() + w.size(), v);
    return v;
  }

 private:
  const char* p_;
  const char* end_;
};

}  // namespace floor_text
