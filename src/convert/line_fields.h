// An input line cut into its fields: separated by blanks, tabs, or one
// comma with blanks around it allowed.
#pragma once

#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <string_view>

namespace convert {

// The fields a station needs at most (a name and the seven of degrees,
// minutes and seconds), and where the rest of the line begins.
class LineFields {
 public:
  static constexpr std::size_t kMost = 8;
  static_assert(kMost < sizeof(unsigned) * CHAR_BIT);

  // Cuts `line` (without its line feed). Returns false when two commas
  // stand between fields with nothing but blanks between them, or a comma
  // begins or ends the line: an empty field.
  bool cut(std::string_view line);
  // Takes fields already cut (the cells of a CSV row), at most kMost, with
  // nothing after them.
  void assign(const std::string_view* fields, std::size_t count);

  std::size_t count() const { return count_; }
  std::string_view operator[](std::size_t i) const { return fields_[i]; }
  // The line from field `i` on, as typed, without trailing blanks: the rest
  // fields when the station ends before field `i`. Empty when `i` is past
  // the last field.
  std::string_view from(std::size_t i) const;
  // Whether more than kMost fields were found: then from(kMost) holds the
  // ones not cut.
  bool more() const { return more_; }
  // Whether the separator before field `i` (1 to count(), count() standing
  // for the fields not cut when more() holds) has a comma in it.
  bool comma_before(std::size_t i) const { return (commas_ >> i) & 1U; }
  // Whether the fields are cells given by assign(): each holds what its
  // column names, and there is no line and no rest around them.
  bool cells() const { return cells_; }
  // Whether field `i` (count() standing for the fields not cut when more()
  // holds) looks like a number, as looks_numeric() tells.
  bool numeric(std::size_t i) const { return (numeric_ >> i) & 1U; }
  // One past the run of fields from `i` on that look like numbers.
  std::size_t numeric_end(std::size_t i) const {
    return i + static_cast<std::size_t>(std::countr_zero(~numeric_ >> i));
  }
  // Whether the separators before fields `first` + 1 to `end` - 1 have a
  // comma in some and none in others.
  bool mixed_separators(std::size_t first, std::size_t end) const {
    const unsigned between = ((1U << end) - 1U) & ~((2U << first) - 1U);
    return (commas_ & between) != 0 && (~commas_ & between) != 0;
  }

 private:
  std::array<std::string_view, kMost> fields_{};
  std::size_t count_ = 0;
  bool more_ = false;
  unsigned commas_ = 0;   // bit i: comma_before(i)
  unsigned numeric_ = 0;  // bit i: numeric(i)
  bool cells_ = false;
  std::string_view line_;
  std::string_view tail_;  // the line from the first field not cut
};

// Whether a line is a comment: blank, or # as its first non-blank.
bool is_comment(std::string_view line);

}  // namespace convert
