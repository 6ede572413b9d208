#include "convert/shown.h"

#include <cstring>

#include "textio/read/utf8.h"

namespace convert {
namespace {

// The length of the well-formed UTF-8 character at the start of `text`, 0
// when its first byte does not begin one.
std::size_t character_at(std::string_view text) {
  textio::Utf8Check check;
  for (std::size_t n = 1; n <= 4 && n <= text.size(); ++n) {
    check.feed(static_cast<unsigned char>(text[n - 1]));
    if (check.valid()) return n;
  }
  return 0;
}

// C0 controls and DEL, and the C1 controls U+0080 to U+009F (C2 80 to
// C2 9F), which some terminals obey as well.
bool is_control(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return first < 0x20 || first == 0x7F;
  return first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

char* escape_byte(unsigned char byte, char* out) {
  constexpr char kHex[] = "0123456789abcdef";
  *out++ = '\\';
  *out++ = 'x';
  *out++ = kHex[byte >> 4];
  *out++ = kHex[byte & 0xF];
  return out;
}

}  // namespace

std::size_t shown_field(std::string_view field, char* out) {
  char* o = out;
  std::size_t at = 0;
  while (at < field.size()) {
    const std::string_view left = field.substr(at);
    const std::size_t length = character_at(left);
    const std::size_t taken = length == 0 ? 1 : length;
    if (field.size() > kShownFieldBytes && at + taken > kShownFieldBytes) {
      for (const char dot : std::string_view("...")) *o++ = dot;
      break;
    }
    const std::string_view character = left.substr(0, taken);
    if (length == 0 || is_control(character)) {
      for (const char c : character) {
        o = escape_byte(static_cast<unsigned char>(c), o);
      }
    } else if (character == "\\") {
      *o++ = '\\';
      *o++ = '\\';
    } else {
      std::memcpy(o, character.data(), taken);
      o += taken;
    }
    at += taken;
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace convert
