// The character level of one free-form read: taking characters with the end
// mark rule, the look-ahead, the line-end, comma and complete flags, blanks,
// separators and line ends; and how a read that stops records why.
#pragma once

#include <cstddef>
#include <cstdint>

#include "textio/read/item.h"
#include "textio/read/outcome.h"
#include "textio/units/fast_paths.h"
#include "textio/units/input_buffer.h"

namespace textio {

// The bad values of free-form input, each with its own message.
enum class Problem {
  bad_integer,
  integer_overflow,
  bad_real,
  bad_string,
  zero_repeat,
  repeat_overflow,
};

constexpr bool is_blank(int c) { return c == ' ' || c == '\t'; }
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
constexpr bool is_line_end(int c) { return c == '\n' || c == '\r'; }
constexpr bool is_separator(int c) {
  return is_blank(c) || c == ',' || c == ';' || c == '/' || is_line_end(c);
}

class ListCursor {
 public:
  // What take() returns when the input is exhausted with the end mark
  // already set: the read stops at once with `end`.
  static constexpr int kEnd = -1;

  ListCursor(InputBuffer& in, ReadFailure& failure)
      : in_(in), failure_(failure) {}

  int take() {
    const int held = look_ahead_;
    if (held >= 0) {
      // The look-ahead was the last character taken: last_ describes it.
      look_ahead_ = kNone;
      return held;
    }
    return take_next();
  }
  // take() for a caller that holds no look-ahead: the one that has just
  // taken a character and not put it back. Runs of digits and letters
  // go this way.
  int take_next() {
    const int c = in_.take();
    if (c < 0) [[unlikely]] {
      return take_dry();
    }
    last_ = is_line_end(c) ? Last::line_end : Last::other;
    return c;
  }
  // `c`, the last character taken, becomes the look-ahead: the next
  // character taken.
  void put_back(int c) { look_ahead_ = c; }

  // Whether the readers in place may be tried: always in the program as
  // shipped, where the answer is known while it compiles.
  static bool fast() { return fast_paths_on(); }
  // For a reader that looks ahead in place: the look-ahead (negative when
  // none is held), the input's buffered bytes after it, and taking the
  // look-ahead with the first `count` of them, none of them a line end.
  int held() const { return look_ahead_; }
  const unsigned char* buffered_begin() const { return in_.buffered_begin(); }
  const unsigned char* buffered_end() const { return in_.buffered_end(); }
  void take_run(std::size_t count) {
    look_ahead_ = kNone;
    in_.skip(count);
    last_ = Last::other;
  }
  // Takes blanks; returns the first other character, left as look-ahead.
  int skip_blanks() {
    int c = take();
    while (is_blank(c)) c = take();
    if (c != kEnd) put_back(c);
    return c;
  }

  Outcome consume_separator() {
    // The usual separators of a data record come straight from the buffer:
    // one blank before the next value, or the line feed after the last.
    if (fast() && look_ahead_ < 0) {
      const unsigned char* const p = in_.buffered_begin();
      const std::ptrdiff_t left = in_.buffered_end() - p;
      if (left >= 2 && p[0] == ' ' && !is_separator(p[1])) {
        in_.skip(2);
        comma_ = false;
        last_ = Last::other;
        look_ahead_ = p[1];
        count_fast_path(FastPath::separator);
        return Outcome::ok;
      }
      if (left >= 1 && p[0] == '\n') {
        in_.skip(1);
        comma_ = false;
        last_ = Last::line_end;
        count_fast_path(FastPath::separator);
        return Outcome::ok;
      }
    }
    return consume_any_separator();
  }
  Outcome move_on_after_line_end();
  // A new read: every flag clear.
  void start() {
    last_ = Last::other;
    comma_ = complete_ = false;
  }
  // After the last item: drops the rest of the line, applies the end rule.
  Outcome finish();

  // The last character taken was a CR or LF.
  bool line_end() const { return last_ != Last::other; }
  bool comma() const { return comma_; }
  bool complete() const { return complete_; }

  // 1-based number of the item being read, for the messages.
  void set_item(std::size_t item) { item_ = item; }
  std::uint64_t line() const { return in_.line(); }
  // Notes what the read took on trust, at the line of the last character
  // taken; only the first of each kind in a read counts.
  void note(std::uint64_t ReadNotes::*kind) {
    if (kind == &ReadNotes::kept) failure_.item_kept = true;
    std::uint64_t& line = failure_.notes.*kind;
    if (line == 0) line = in_.line_of_last_taken();
  }

  // The read stops with `end`, or with `error` when it was the system's
  // failure to deliver input that stopped it.
  Outcome end_of_file();
  // The bad character `c` (or kEnd) stops the read; a bad number drops the
  // rest of its line first.
  Outcome reject(Problem problem, int c);
  // The read stops on `problem`, met on `line`; nothing more is consumed.
  Outcome fail(Problem problem, std::uint64_t line);
  Outcome kind_mismatch(Kind pending, Kind expected);

 private:
  static constexpr int kNone = -1;

  Outcome consume_any_separator();

  // The first time the input runs dry it reads as the end of the last
  // line, so a last line without its LF still finishes a read. Input the
  // system failed to deliver is no end: the read stops at once, and
  // end_of_file() tells why.
  int take_dry() {
    if (in_.end_mark() || in_.failed()) return kEnd;
    in_.set_end_mark();
    last_ = Last::dry_line_end;
    return '\n';
  }

  // What the last character taken was: the LF that an exhausted input
  // reads as is told apart, since it ends no line of the input.
  enum class Last { other, line_end, dry_line_end };

  InputBuffer& in_;
  ReadFailure& failure_;
  int look_ahead_ = kNone;
  Last last_ = Last::other;
  bool comma_ = false;     // the last separator held a comma or semicolon
  bool complete_ = false;  // a slash ended the list
  std::size_t item_ = 1;
};

}  // namespace textio
