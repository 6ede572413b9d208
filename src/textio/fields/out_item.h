// The items of an output line.
#pragma once

#include <cstdint>
#include <string_view>

namespace textio {

// One item of an output line: an integer, a real or a text. Items only
// point at their text, so a line must be built before the text goes away.
class OutItem {
 public:
  enum class Kind : std::uint8_t { integer, real, text };

  // Implicit on purpose: call sites read like the item lists of the lines.
  constexpr OutItem(std::int32_t value)
      : kind_(Kind::integer), minus_(value < 0), integer_(value) {}
  constexpr OutItem(double value) : kind_(Kind::real), real_(value) {}
  constexpr OutItem(std::string_view text) : kind_(Kind::text), text_(text) {}
  constexpr OutItem(const char* text) : OutItem(std::string_view(text)) {}

  // An integer that is written with a minus sign also when it is 0 and
  // `minus` is true ("-0").
  static constexpr OutItem signed_integer(std::int32_t value, bool minus) {
    OutItem item(value);
    item.minus_ = item.minus_ || minus;
    return item;
  }

  constexpr Kind kind() const { return kind_; }
  // Only meaningful for the item's own kind.
  constexpr std::int32_t integer() const { return integer_; }
  constexpr bool minus() const { return minus_; }
  constexpr double real() const { return real_; }
  constexpr std::string_view text() const { return text_; }

 private:
  Kind kind_;
  bool minus_ = false;
  union {
    std::int32_t integer_;
    double real_;
    std::string_view text_;
  };
};

}  // namespace textio
