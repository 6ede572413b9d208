#include "textio/read/free_form.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "textio/read/free_form_cursor.h"
#include "textio/read/free_form_values.h"
#include "textio/read/utf8.h"

namespace textio {
namespace {

// Sets `null` when the first item gets no value: the read began with a
// comma, a semicolon or a slash. Empty and blank lines before the first
// value are skipped.
Outcome begin_first_item(ListCursor& cursor, bool& null) {
  cursor.start();
  const int c = cursor.skip_blanks();
  if (c == ListCursor::kEnd) return cursor.end_of_file();
  if (!is_separator(c)) return Outcome::ok;
  const Outcome separator = cursor.consume_separator();
  if (separator != Outcome::ok) return separator;
  if (cursor.comma() || !cursor.line_end()) {
    null = true;
    return Outcome::ok;
  }
  const Outcome moved = cursor.move_on_after_line_end();
  null = cursor.complete();
  return moved;
}

// Sets `null` when a slash has ended the list. A line end never makes a
// null value: the value is looked for on the lines that follow.
Outcome begin_later_item(ListCursor& cursor, bool& null) {
  if (!cursor.complete() && !cursor.line_end()) {
    if (cursor.skip_blanks() == ListCursor::kEnd) return cursor.end_of_file();
  }
  if (!cursor.complete() && cursor.line_end()) {
    // The record goes on past the line its first value was on.
    cursor.note(&ReadNotes::ran_on);
    const Outcome moved = cursor.move_on_after_line_end();
    if (moved != Outcome::ok) return moved;
  }
  null = cursor.complete();
  return Outcome::ok;
}

Outcome scan_value(ListCursor& cursor, Kind kind, std::size_t keep,
                   Value& value) {
  value.reset(kind);
  switch (kind) {
    case Kind::integer:
      return scan_integer(cursor, value);
    case Kind::real:
      return scan_real(cursor, value);
    case Kind::text:
      return scan_text(cursor, keep, value);
  }
  return Outcome::error;
}

// A text longer than its variable keeps its first characters. When the
// whole text is well-formed UTF-8 the cut falls on a character boundary, so
// that no half character reaches a result file; other bytes are cut where
// the length falls.
void store_cut_text(const Value& value, TextRef dest) {
  const std::string_view text = value.text;
  const bool whole_utf8 = value.longer ? value.utf8.valid() : is_utf8(text);
  dest.assign(text.substr(
      0, whole_utf8 ? utf8_prefix(text, dest.length) : dest.length));
}

// Stores the value; returns false when a text did not fit its variable.
bool store(const Value& value, const Item& item) {
  if (value.null) return true;
  switch (item.kind()) {
    case Kind::integer:
      *item.integer_dest() = value.integer;
      if (bool* minus = item.minus_dest()) *minus = value.minus;
      return true;
    case Kind::real:
      *item.real_dest() = value.real;
      return true;
    case Kind::text: {
      const TextRef dest = item.text_dest();
      if (value.longer || value.text.size() > dest.length) [[unlikely]] {
        store_cut_text(value, dest);
        return false;
      }
      dest.assign(value.text);
      return true;
    }
  }
  return true;
}

// A text value is kept only as long as the longest text item could use it:
// a repeated text may go to a longer item than its own.
std::size_t longest_text(std::span<const Item> items) {
  std::size_t longest = 0;
  for (const Item& item : items) {
    if (item.kind() == Kind::text) {
      longest = std::max(longest, item.text_dest().length);
    }
  }
  return longest;
}

}  // namespace

Outcome read_free_form(InputBuffer& in, std::span<const Item> items,
                       ReadFailure& failure) {
  ListCursor cursor(in, failure);
  const std::size_t keep = longest_text(items);
  Value value;
  Value pending;  // a repeated value still owed to later items
  std::uint32_t pending_left = 0;
  failure.value_begun = false;
  failure.system = false;
  failure.notes = {};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    cursor.set_item(i + 1);
    failure.items_done = i;
    if (pending_left > 0) {
      if (!pending.null && pending.kind != item.kind()) {
        return cursor.kind_mismatch(pending.kind, item.kind());
      }
      if (pending.null) cursor.note(&ReadNotes::kept);
      if (!store(pending, item)) cursor.note(&ReadNotes::cut);
      --pending_left;
      continue;
    }
    bool null = false;
    const Outcome begun = i == 0 ? begin_first_item(cursor, null)
                                 : begin_later_item(cursor, null);
    if (begun != Outcome::ok) return begun;
    if (null) {
      cursor.note(&ReadNotes::kept);
      continue;
    }
    failure.value_begun = true;
    const Outcome scanned = scan_value(cursor, item.kind(), keep, value);
    if (scanned != Outcome::ok) return scanned;
    if (value.null) cursor.note(&ReadNotes::kept);
    if (!store(value, item)) cursor.note(&ReadNotes::cut);
    if (value.repeat > 1) {
      std::swap(pending, value);
      pending_left = pending.repeat - 1;
    }
  }
  failure.items_done = items.size();
  return cursor.finish();
}

}  // namespace textio
