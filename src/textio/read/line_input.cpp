// Line input: a line as it stands, commas, quotes and blanks included.
#include "textio/read/line_input.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace textio {
namespace {

Outcome line_end_of_file(const InputBuffer& in, ReadFailure& failure) {
  failure.message = "End of file";
  failure.line = in.line();
  return Outcome::end;
}

Outcome line_failure(const InputBuffer& in, ReadFailure& failure) {
  failure.message = std::strerror(in.failure_errno());
  failure.line = in.line();
  failure.system = true;
  return Outcome::error;
}

// Keeps the last `length` of the characters taken, the variable's worth.
void keep_last(int c, std::size_t length, std::string& kept) {
  if (length == 0) return;
  if (kept.size() == length) kept.erase(0, 1);
  kept.push_back(static_cast<char>(c));
}

}  // namespace

Outcome read_line(InputBuffer& in, std::size_t width, TextRef text,
                  ReadFailure& failure) {
  failure.system = false;
  std::string kept;
  std::size_t taken = 0;
  while (taken < width) {
    const int c = in.take();
    if (c == InputBuffer::kFailure) return line_failure(in, failure);
    if (c == InputBuffer::kEndOfInput) {
      if (taken == 0) return line_end_of_file(in, failure);
      text.assign(kept);
      return line_end_of_file(in, failure);
    }
    if (c == '\n') {
      text.assign(kept);
      return Outcome::ok;
    }
    if (c == '\r') {
      // An LF straight after the CR belongs to the same line end; anything
      // else is the start of the next line. The line has ended either way,
      // so an end or a failure met while looking is left to the next read.
      const int next = in.take();
      if (next >= 0 && next != '\n') in.untake();
      text.assign(kept);
      return Outcome::ok;
    }
    keep_last(c, text.length, kept);
    ++taken;
  }
  // The line is longer than the width: the rest of it is skipped, and only
  // an LF ends it.
  for (;;) {
    const int c = in.take();
    if (c == InputBuffer::kFailure) return line_failure(in, failure);
    if (c == InputBuffer::kEndOfInput) {
      if (taken > 0) text.assign(kept);
      return line_end_of_file(in, failure);
    }
    if (c == '\n') break;
  }
  text.assign(kept);
  return Outcome::ok;
}

Outcome read_whole_line(InputBuffer& in, std::size_t capacity, WholeLine& line,
                        ReadFailure& failure) {
  failure.system = false;
  // Bytes past the capacity are only counted, so a line of any length is
  // read in the same memory.
  std::string head;
  std::uint64_t length = 0;
  std::uint64_t trimmed = 0;
  for (;;) {
    const int c = in.take();
    if (c == InputBuffer::kFailure) return line_failure(in, failure);
    if (c == InputBuffer::kEndOfInput && length == 0) {
      return line_end_of_file(in, failure);
    }
    if (c == InputBuffer::kEndOfInput || c == '\n' || c == '\r') {
      if (c == '\r') {
        const int next = in.take();
        if (next >= 0 && next != '\n') in.untake();
      }
      line.head = std::move(head);
      line.trimmed_length = trimmed;
      if (c == InputBuffer::kEndOfInput) return line_end_of_file(in, failure);
      return Outcome::ok;
    }
    if (head.size() < capacity) head.push_back(static_cast<char>(c));
    ++length;
    if (c != ' ') trimmed = length;
  }
}

}  // namespace textio
