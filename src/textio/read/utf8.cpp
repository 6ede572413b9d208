#include "textio/read/utf8.h"

namespace textio {

void Utf8Check::feed(unsigned char byte) {
  if (bad_) return;
  if (owed_ > 0) {
    if (byte < low_ || byte > high_) {
      bad_ = true;
      return;
    }
    low_ = 0x80;
    high_ = 0xBF;
    --owed_;
    return;
  }
  if (byte < 0x80) return;
  if (byte >= 0xC2 && byte <= 0xDF) {
    owed_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    owed_ = 2;
    if (byte == 0xE0) low_ = 0xA0;   // overlong below U+0800
    if (byte == 0xED) high_ = 0x9F;  // surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    owed_ = 3;
    if (byte == 0xF0) low_ = 0x90;   // overlong below U+10000
    if (byte == 0xF4) high_ = 0x8F;  // above U+10FFFF
  } else {
    bad_ = true;  // a continuation byte first, C0, C1, F5 to FF
  }
}

bool is_utf8(std::string_view text) {
  Utf8Check check;
  check.feed(text);
  return check.valid();
}

std::size_t utf8_prefix(std::string_view text, std::size_t n) {
  if (n == 0) return 0;
  // The last character that begins before byte n, and its length from its
  // lead byte.
  std::size_t start = n - 1;
  while (start > 0 &&
         (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
  }
  const auto lead = static_cast<unsigned char>(text[start]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4;
  return start + length > n ? start : n;
}

}  // namespace textio
