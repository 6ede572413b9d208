// The slack a line being built leaves after each field, and the blanks
// laid down in whole stores that rely on it.
#pragma once

#include <cstddef>
#include <cstring>

namespace textio {

// Room past the end of a field that the *_fast functions may overwrite:
// they lay blanks down in whole 16- and 32-byte stores, which a line being
// built left to right covers again with its later fields.
inline constexpr std::size_t kFieldSlack = 32;

// `count` blanks, and up to 15 more bytes after them overwritten.
inline void fast_blanks(std::size_t count, char* out) {
  constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  for (std::size_t i = 0; i < count; i += sizeof kBlanks) {
    std::memcpy(out + i, kBlanks, sizeof kBlanks);
  }
}

}  // namespace textio
