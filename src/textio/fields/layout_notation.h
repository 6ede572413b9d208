// The layout notation ("(5X,3(F14.4,3X))"): the descriptors a layout stands
// for, and the parser that flattens a notation into them. Everything here is
// constexpr so that layout constants are parsed while the program compiles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace textio {

// Longest line a layout can make, line feed included. The fixed widths of a
// layout are held to kMaxLine - 1 when it is parsed; only a text field
// without a width can ask for more (see format_line).
inline constexpr std::size_t kMaxLine = 256;

enum class FieldKind : std::uint8_t {
  blanks,   // nX: `width` blanks, written only when a field follows
  integer,  // Iw
  real,     // Fw.d
  text,     // Aw, or A when `width` is 0 (as long as the item)
};

struct Descriptor {
  FieldKind kind;
  std::uint16_t width;
  std::uint16_t decimals;
  friend constexpr bool operator==(const Descriptor&,
                                   const Descriptor&) = default;
};

// A layout's descriptors with every repeat count expanded.
struct DescriptorList {
  static constexpr std::size_t kCapacity = 64;
  std::array<Descriptor, kCapacity> items{};
  std::size_t count = 0;
};

namespace detail {

// Recursive descent over the notation. Blanks are skipped wherever they
// stand (inside numbers too) and letters may be of either case.
class LayoutParser {
 public:
  constexpr explicit LayoutParser(std::string_view text) : text_(text) {}

  constexpr bool parse(DescriptorList& out) {
    return take('(') && list(out, 0) && take(')') && peek() == '\0' &&
           !too_large_ && fixed_width(out) <= static_cast<int>(kMaxLine) - 1;
  }

 private:
  // Deeper nesting than any sensible layout; it bounds the recursion.
  static constexpr int kMaxDepth = 8;
  // Larger numbers could not fit in a line anyway.
  static constexpr int kMaxNumber = 9999;

  // The next character that is not a blank, in upper case; '\0' at the end.
  constexpr char peek() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ == text_.size()) return '\0';
    const char c = text_[pos_];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }

  constexpr bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // False when no digit stands here. A number too large for any line
  // spoils the whole parse.
  constexpr bool number(int& value) {
    char c = peek();
    if (c < '0' || c > '9') return false;
    value = 0;
    for (; c >= '0' && c <= '9'; c = peek()) {
      if (value <= kMaxNumber) value = value * 10 + (c - '0');
      ++pos_;
    }
    too_large_ = too_large_ || value > kMaxNumber;
    return !too_large_;
  }

  constexpr bool list(DescriptorList& out, int depth) {
    do {
      if (!element(out, depth)) return false;
    } while (take(','));
    return true;
  }

  // nX, or an optional repeat count before I, F, A or a parenthesised list.
  constexpr bool element(DescriptorList& out, int depth) {
    int count = 1;
    const bool counted = number(count);
    if (too_large_ || count < 1) return false;
    if (take('X')) return counted && append(out, FieldKind::blanks, count, 0);
    if (take('(')) {
      const std::size_t first = out.count;
      if (depth == kMaxDepth || !list(out, depth + 1) || !take(')')) {
        return false;
      }
      return repeat(out, first, count);
    }
    const std::size_t first = out.count;
    return data_descriptor(out) && repeat(out, first, count);
  }

  constexpr bool data_descriptor(DescriptorList& out) {
    int width = 0;
    if (take('I')) {
      return number(width) && width > 0 &&
             append(out, FieldKind::integer, width, 0);
    }
    if (take('F')) {
      int decimals = 0;
      return number(width) && width > 0 && take('.') && number(decimals) &&
             append(out, FieldKind::real, width, decimals);
    }
    if (take('A')) {
      if (number(width) && width == 0) return false;
      return append(out, FieldKind::text, width, 0);
    }
    return false;
  }

  // Copies the descriptors from `first` on until they stand `count` times.
  static constexpr bool repeat(DescriptorList& out, std::size_t first,
                               int count) {
    const std::size_t size = out.count - first;
    for (int copy = 1; copy < count; ++copy) {
      for (std::size_t i = 0; i < size; ++i) {
        const Descriptor d = out.items[first + i];
        if (!append(out, d.kind, d.width, d.decimals)) return false;
      }
    }
    return true;
  }

  static constexpr bool append(DescriptorList& out, FieldKind kind, int width,
                               int decimals) {
    if (out.count == DescriptorList::kCapacity) return false;
    out.items[out.count++] = {kind, static_cast<std::uint16_t>(width),
                              static_cast<std::uint16_t>(decimals)};
    return true;
  }

  // Every position the layout fixes: X blanks and the I, F and Aw fields.
  static constexpr int fixed_width(const DescriptorList& list) {
    int total = 0;
    for (std::size_t i = 0; i < list.count; ++i) total += list.items[i].width;
    return total;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool too_large_ = false;
};

}  // namespace detail

// The descriptors of `notation`; empty when it is not a valid layout.
constexpr std::optional<DescriptorList> parse_layout(
    std::string_view notation) {
  DescriptorList list;
  if (!detail::LayoutParser(notation).parse(list)) return std::nullopt;
  return list;
}

}  // namespace textio
