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

// How a value went to its item.
enum class Stored {
  value,    // the item holds the value
  nothing,  // a null value left the item as it was
  cut,      // a text longer than its variable lost its last characters
};

// A text longer than its variable keeps its first characters. When the
// whole text is well-formed UTF-8 the cut falls on a character boundary, so
// that no half character reaches a result file; other bytes are cut where
// the length falls. Out of line, so that the reals of a record, the usual
// values, are stored without making room for it.
[[gnu::noinline]] Stored store_text(const Value& value, TextRef dest) {
  const std::string_view text = value.text;
  if (!value.longer && text.size() <= dest.length) [[likely]] {
    dest.assign(text);
    return Stored::value;
  }
  const bool whole_utf8 = value.longer ? value.utf8.valid() : is_utf8(text);
  dest.assign(text.substr(
      0, whole_utf8 ? utf8_prefix(text, dest.length) : dest.length));
  return Stored::cut;
}

Stored store(const Value& value, const Item& item) {
  if (value.null) [[unlikely]] {
    return Stored::nothing;
  }
  switch (item.kind()) {
    case Kind::integer:
      *item.integer_dest() = value.integer;
      if (bool* minus = item.minus_dest()) *minus = value.minus;
      return Stored::value;
    case Kind::real:
      *item.real_dest() = value.real;
      return Stored::value;
    case Kind::text:
      return store_text(value, item.text_dest());
  }
  return Stored::value;
}

// What the read takes on trust when a value did not go to its item whole.
void note_stored(ListCursor& cursor, Stored stored) {
  cursor.note(stored == Stored::cut ? &ReadNotes::cut : &ReadNotes::kept);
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
  failure.item_kept = false;
  failure.notes = {};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    cursor.set_item(i + 1);
    failure.items_done = i;
    if (pending_left > 0) {
      if (!pending.null && pending.kind != item.kind()) {
        return cursor.kind_mismatch(pending.kind, item.kind());
      }
      if (const Stored stored = store(pending, item); stored != Stored::value)
          [[unlikely]] {
        note_stored(cursor, stored);
      }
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
    if (const Stored stored = store(value, item); stored != Stored::value)
        [[unlikely]] {
      note_stored(cursor, stored);
    }
    if (value.repeat > 1) {
      std::swap(pending, value);
      pending_left = pending.repeat - 1;
    }
  }
  failure.items_done = items.size();
  return cursor.finish();
}

}  // namespace textio
