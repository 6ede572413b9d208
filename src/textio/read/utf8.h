// Whether a text is well-formed UTF-8, judged a byte at a time so that a
// text of any length can be judged while only its first bytes are kept;
// and where such a text may be cut without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace textio {

class Utf8Check {
 public:
  void feed(unsigned char byte);
  void feed(std::string_view bytes) {
    for (const char c : bytes) feed(static_cast<unsigned char>(c));
  }
  // Every byte fed so far makes whole, well-formed characters.
  bool valid() const { return !bad_ && owed_ == 0; }

 private:
  int owed_ = 0;  // continuation bytes still owed to the character begun
  // The range the next continuation byte must lie in: narrower after the
  // lead bytes whose next byte rules out overlong forms, surrogates and
  // code points above U+10FFFF.
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
  bool bad_ = false;
};

bool is_utf8(std::string_view text);

// The longest prefix of at most `n` bytes that ends on a character
// boundary, for a text of at least `n` bytes that is well-formed UTF-8
// (the bytes after the first n need not be given).
std::size_t utf8_prefix(std::string_view text, std::size_t n);

}  // namespace textio
