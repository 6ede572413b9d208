// The words an option takes (forms, formats, orders): read in any case,
// and listed whole when a word is not one of them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace convert {

template <typename T>
struct Choice {
  std::string_view name;
  T value;
};

// Whether two words are the same but for the case of ASCII letters.
bool same_word(std::string_view a, std::string_view b);

template <typename T, std::size_t N>
std::optional<T> choose(const std::array<Choice<T>, N>& choices,
                        std::string_view word) {
  for (const Choice<T>& c : choices) {
    if (same_word(c.name, word)) return c.value;
  }
  return std::nullopt;
}

// "a, b or c": the words of a table, for a complaint.
template <typename T, std::size_t N>
std::string choice_list(const std::array<Choice<T>, N>& choices) {
  std::string list;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) list += i + 1 == N ? " or " : ", ";
    list += choices[i].name;
  }
  return list;
}

// The complaint of a word that is none of a table's.
template <typename T, std::size_t N>
std::string not_one_of(std::string_view what, std::string_view word,
                       const std::array<Choice<T>, N>& choices) {
  return "unknown " + std::string(what) + " '" + std::string(word) +
         "' (one of " + choice_list(choices) + ")";
}

}  // namespace convert
