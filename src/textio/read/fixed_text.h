// Fixed-length text variables (station 8, type 3): always exactly N
// characters, padded on the right with blanks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace textio {

// A view of a fixed-length text variable of any length, for the readers.
struct TextRef {
  char* data;
  std::size_t length;

  // Stores `text`: its first `length` characters, or all of it padded with
  // blanks.
  void assign(std::string_view text) const {
    const std::size_t n = std::min(text.size(), length);
    std::copy_n(text.data(), n, data);
    std::fill(data + n, data + length, ' ');
  }
};

template <std::size_t N>
class FixedText {
 public:
  constexpr FixedText() { chars_.fill(' '); }
  constexpr explicit FixedText(std::string_view text) { assign(text); }

  constexpr void assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    for (std::size_t i = 0; i < N; ++i) chars_[i] = i < n ? text[i] : ' ';
  }
  constexpr std::string_view view() const { return {chars_.data(), N}; }
  // The text without its trailing blanks.
  constexpr std::string_view trimmed() const {
    std::size_t n = N;
    while (n > 0 && chars_[n - 1] == ' ') --n;
    return {chars_.data(), n};
  }
  TextRef ref() { return {chars_.data(), N}; }
  friend constexpr bool operator==(const FixedText&,
                                   const FixedText&) = default;

 private:
  std::array<char, N> chars_{};
};

}  // namespace textio
