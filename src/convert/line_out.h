// An output line under construction: texts, and numbers exactly rounded
// from their binary values by the same fields as the dialog's, without the
// blanks that right-align them there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "textio/fields/field_memo.h"
#include "utmgeo3d/types.h"

namespace convert {

// `out` must have room for the line and 16 bytes more: numbers are copied
// in whole blocks.
class LineOut {
 public:
  LineOut(char* out, textio::FieldMemo& memo)
      : begin_(out), o_(out), memo_(memo) {}

  void text(std::string_view t) {
    // An empty view may have no bytes to point at.
    if (t.empty()) return;
    std::memcpy(o_, t.data(), t.size());
    o_ += t.size();
  }
  void put(char c) { *o_++ = c; }
  // `x` with `d` decimals (0..17), "-" whenever its sign bit is set, as an
  // F field writes it. False, with nothing written, for a number too large
  // for any field.
  bool real(double x, int d);
  // [-]D:MM:SS with the seconds at `d` decimals (1..17); D carries the sign,
  // also as -0 for an angle between -1 and 0 degrees. Seconds must be below
  // 60 and minutes below 60; seconds that round to 60 are carried into the
  // minutes, and so into the degrees.
  bool dms(const utmgeo3d::Dms& parts, int d);

  std::size_t size() const { return static_cast<std::size_t>(o_ - begin_); }
  char* end() const { return o_; }

 private:
  // `count` of a slot's digits, copied in one block of 16 when they fit it:
  // the bytes after them are overwritten, which the room of a line allows.
  void copy_digits(const char* digits, int count);

  char* begin_;
  char* o_;
  textio::FieldMemo& memo_;
};

}  // namespace convert
