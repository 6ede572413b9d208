#include "convert/line_fields.h"

#include "convert/numbers.h"

namespace convert {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// What a byte is to the cutter, and what the first byte of a field says of
// looks_numeric(): yes, or ask (i and n may begin a spelling of infinity
// or NaN). Every byte of every line is looked at, so one look in a table
// answers each question.
enum Kind : unsigned char {
  kBlank = 1,
  kComma = 2,
  kNumberStart = 4,
  kAsk = 8,
};
constexpr auto kKinds = [] {
  std::array<unsigned char, 256> kinds{};
  const auto mark = [&kinds](std::string_view bytes, Kind kind) {
    for (const char c : bytes) kinds[static_cast<unsigned char>(c)] = kind;
  };
  mark(" \t", kBlank);
  mark(",", kComma);
  mark("0123456789+-.", kNumberStart);
  mark("iInN", kAsk);
  return kinds;
}();

unsigned kind_of(char c) { return kKinds[static_cast<unsigned char>(c)]; }

// Bit `i` set when `field`, not empty, looks like a number.
unsigned numeric_bit(std::string_view field, std::size_t i) {
  const unsigned kind = kind_of(field[0]);
  const bool numeric =
      kind == kNumberStart || (kind == kAsk && looks_numeric(field));
  return static_cast<unsigned>(numeric) << i;
}

std::string_view trim_end(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool LineFields::cut(std::string_view line) {
  line_ = line;
  cells_ = false;
  more_ = false;
  tail_ = {};
  // The marks are kept in locals while cutting: stored through `this`
  // they would be read back after every field.
  std::size_t count = 0;
  unsigned commas = 0;
  unsigned numeric = 0;
  const auto done = [&](bool ok) {
    count_ = count;
    commas_ = commas;
    numeric_ = numeric;
    return ok;
  };
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end && kind_of(*p) == kBlank) ++p;
  if (p != end && *p == ',') return done(false);
  while (p != end) {
    const char* const start = p;
    while (p != end && (kind_of(*p) & (kBlank | kComma)) == 0) ++p;
    if (count == kMost) {
      more_ = true;
      tail_ = trim_end({start, static_cast<std::size_t>(end - start)});
      numeric |= numeric_bit(tail_, count);
      return done(true);
    }
    const std::string_view field{start, static_cast<std::size_t>(p - start)};
    numeric |= numeric_bit(field, count);
    fields_[count++] = field;
    // The separator: blanks, at most one comma, blanks.
    while (p != end && kind_of(*p) == kBlank) ++p;
    if (p != end && *p == ',') {
      commas |= 1U << count;
      ++p;
      while (p != end && kind_of(*p) == kBlank) ++p;
      if (p == end || *p == ',') return done(false);
    }
  }
  return done(true);
}

void LineFields::assign(const std::string_view* fields, std::size_t count) {
  line_ = {};
  cells_ = true;
  count_ = count;
  more_ = false;
  commas_ = 0;
  numeric_ = 0;
  tail_ = {};
  for (std::size_t i = 0; i < count; ++i) {
    fields_[i] = fields[i];
    if (looks_numeric(fields[i])) numeric_ |= 1U << i;
  }
}

std::string_view LineFields::from(std::size_t i) const {
  if (cells_) return {};
  if (i < count_) {
    const std::size_t start =
        static_cast<std::size_t>(fields_[i].data() - line_.data());
    return trim_end(line_.substr(start));
  }
  if (i == count_ && more_) return tail_;
  return {};
}

bool is_comment(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  return i == line.size() || line[i] == '#';
}

}  // namespace convert
