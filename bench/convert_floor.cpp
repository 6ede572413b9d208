// convert_floor: the least the filter's jobs have to do, as a yardstick for
// `utmgeo3d convert`. It reads the same lines (std::from_chars) and writes,
// per station, a line of the same shape as the filter's text output (the
// name, the zone, the values with std::to_chars at the same decimals,
// blank-separated) through 64 KiB blocks, without any geodesy: the values
// it writes are stand-ins made from the input, of the same size as the
// real results.
//
//   convert_floor JOB < DATA > OUT
//
// JOB: utm-degrees-xyz (NAME E N H in, NAME lon lat x y z h out),
// xyz-utm-degrees (NAME X Y Z in, NAME zone E N lon lat h out),
// dms-utm (NAME d m s d m s H in, NAME zone E N h out).
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "floor_text.h"

namespace {

class Block {
 public:
  Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { flush(); }
  char* room() {
    if (used_ > kSize - 1024) flush();
    return buf_.data() + used_;
  }
  void commit(std::size_t n) { used_ += n; }
  void flush() {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t n = ::write(1, buf_.data() + done, used_ - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    used_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 65536;
  std::size_t used_ = 0;
  std::array<char, kSize> buf_{};
};

using floor_text::Words;

class Out {
 public:
  explicit Out(char* o) : begin_(o), o_(o) {}
  Out& text(std::string_view t) {
    std::memcpy(o_, t.data(), t.size());
    o_ += t.size();
    return *this;
  }
  Out& real(double v, int d) {
    *o_++ = ' ';
    o_ = std::to_chars(o_, o_ + 64, v, std::chars_format::fixed, d).ptr;
    return *this;
  }
  std::size_t end() {
    *o_++ = '\n';
    return static_cast<std::size_t>(o_ - begin_);
  }

 private:
  char* begin_;
  char* o_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string_view job = argv[1];
  const int kind = job == "utm-degrees-xyz"   ? 0
                   : job == "xyz-utm-degrees" ? 1
                   : job == "dms-utm"         ? 2
                                              : -1;
  if (kind < 0) return 2;
  static floor_text::Lines lines(0);
  static Block block;
  std::string_view line;
  while (lines.next(line)) {
    Words w(line);
    const std::string_view name = w.word();
    Out o(block.room());
    o.text(name);
    if (kind == 0) {
      const double e = w.real();
      const double n = w.real();
      const double h = w.real();
      o.real(e * 1e-5, 9).real(n * 1e-5, 9);
      o.real(e * 9, 4).real(e * 0.5, 4).real(n * 0.9, 4).real(h, 4);
    } else if (kind == 1) {
      const double x = w.real();
      const double y = w.real();
      const double z = w.real();
      o.text(" 31n").real(y + 500000, 4).real(z, 4);
      o.real(y * 1e-5, 9).real(z * 1e-5, 9).real(x * 1e-4, 4);
    } else {
      double v[7];
      for (double& d : v) d = w.real();
      o.text(" 31n").real((v[0] + v[1] + v[2]) * 1e5, 4);
      o.real((v[3] + v[4] + v[5]) * 1e5, 4).real(v[6], 4);
    }
    block.commit(o.end());
  }
  return 0;
}
