#include "textio/read/free_form_cursor.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace textio {
namespace {

struct ProblemText {
  const char* format;
  bool drops_line;  // the rest of the line goes with the bad value
};

// Indexed by Problem.
constexpr std::array<ProblemText, 6> kProblemTexts = {{
    {"Bad integer for item %d in list input", true},
    {"Integer overflow while reading item %d", false},
    {"Bad real number in item %d of list input", true},
    {"Invalid string input in item %d", false},
    {"Zero repeat count in item %d of list input", false},
    {"Repeat count overflow in item %d of list input", false},
}};

// Indexed by Kind.
constexpr std::array<const char*, 3> kKindNames = {"INTEGER", "REAL",
                                                   "CHARACTER"};

const ProblemText& text_of(Problem problem) {
  return kProblemTexts[static_cast<std::size_t>(problem)];
}

// `format` with each %d or %s replaced by the next of `args`.
std::string fill(std::string_view format,
                 std::initializer_list<std::string_view> args) {
  std::string message;
  const std::string_view* arg = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const bool placeholder = format[i] == '%' && i + 1 < format.size() &&
                             (format[i + 1] == 'd' || format[i + 1] == 's');
    if (placeholder && arg != args.end()) {
      message += *arg++;
      ++i;
    } else {
      message += format[i];
    }
  }
  return message;
}

}  // namespace

Outcome ListCursor::consume_any_separator() {
  const int first = skip_blanks();
  if (first == kEnd) return end_of_file();
  comma_ = false;
  take();
  switch (first) {
    case ',':
    case ';':
      comma_ = true;
      if (skip_blanks() == kEnd) return end_of_file();
      break;
    case '/':
      complete_ = true;
      break;
    case '\r': {
      const int next = take();
      if (next == kEnd) return end_of_file();
      if (next != '\n') put_back(next);
      break;
    }
    case '\n':
      break;
    default:
      // Blanks alone made the separator.
      put_back(first);
      break;
  }
  return Outcome::ok;
}

Outcome ListCursor::move_on_after_line_end() {
  for (;;) {
    if (skip_blanks() == kEnd) return end_of_file();
    const int c = take();
    if (is_line_end(c)) continue;  // empty and blank lines
    if (c == ',') {
      if (comma_) {
        // A comma ended the last line too: the next item is null.
        put_back(c);
        return Outcome::ok;
      }
      const int next = skip_blanks();
      if (next == kEnd) return end_of_file();
      if (is_line_end(next)) continue;
      return Outcome::ok;
    }
    if (c == '/') {
      complete_ = true;
      return Outcome::ok;
    }
    put_back(c);
    return Outcome::ok;
  }
}

Outcome ListCursor::finish() {
  if (line_end()) return Outcome::ok;
  for (;;) {
    const int c = take();
    if (c == kEnd) return end_of_file();
    if (c == '\n') break;
  }
  // The rest of the line ran into the end of the input: the record was
  // not finished by a line end, so the read counts as having met the end.
  if (in_.end_mark()) return end_of_file();
  return Outcome::ok;
}

Outcome ListCursor::end_of_file() {
  failure_.line = in_.line();
  if (in_.failed()) {
    failure_.message = std::strerror(in_.failure_errno());
    failure_.system = true;
    return Outcome::error;
  }
  failure_.message = "End of file";
  return Outcome::end;
}

Outcome ListCursor::reject(Problem problem, int c) {
  if (c == kEnd) return end_of_file();
  std::uint64_t line = in_.line();
  // A line end that makes a value bad belongs to the line it ends; only an
  // LF from the input has been counted, not the one the end read as.
  if (c == '\n' && last_ == Last::line_end) --line;
  const Outcome outcome = fail(problem, line);
  if (text_of(problem).drops_line) {
    put_back(c);
    // An end of input met here changes nothing: the error came first.
    int skipped = take();
    while (skipped != kEnd && skipped != '\n') skipped = take();
  }
  return outcome;
}

Outcome ListCursor::fail(Problem problem, std::uint64_t line) {
  failure_.message = fill(text_of(problem).format, {std::to_string(item_)});
  failure_.line = line;
  return Outcome::error;
}

Outcome ListCursor::kind_mismatch(Kind pending, Kind expected) {
  failure_.message = fill(
      "Read type %s where %s was expected for item %d",
      {kKindNames[static_cast<std::size_t>(pending)],
       kKindNames[static_cast<std::size_t>(expected)], std::to_string(item_)});
  failure_.line = in_.line();
  return Outcome::error;
}

}  // namespace textio
