// Reading one free-form value of each kind, with its repeat count and the
// separator after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/read/free_form_cursor.h"
#include "textio/read/item.h"
#include "textio/read/outcome.h"
#include "textio/read/utf8.h"

namespace textio {

// The largest magnitude of an integer value; the fast reader takes only
// what the careful one accepts, so both test against this one.
inline constexpr std::uint64_t kMaxMagnitude = 2147483647;

// One value as read, before it goes to its item and, when repeated, to the
// items after it.
struct Value {
  Kind kind = Kind::integer;
  bool null = false;         // leaves its items unchanged
  std::uint32_t repeat = 1;  // r of r*value
  std::int32_t integer = 0;
  bool minus = false;  // the integer was written with a minus sign
  double real = 0.0;
  std::string text;  // at most the `keep` characters asked for
  // The text had more than `keep` characters; then `utf8` has judged all of
  // them, for where the text may be cut.
  bool longer = false;
  Utf8Check utf8;

  void reset(Kind of_kind) {
    kind = of_kind;
    null = false;
    repeat = 1;
    minus = false;
    clear_text();
  }
  void clear_text() {
    text.clear();
    longer = false;
  }
  // Takes `bytes`, which come after the `keep` characters of the text.
  void pass_over(std::string_view bytes) {
    if (!longer) {
      longer = true;
      utf8 = Utf8Check{};
      utf8.feed(text);
    }
    utf8.feed(bytes);
  }
};

// Each reads the value that starts with the next character of `cursor`
// (never a blank) and the separator after it. A text value keeps only its
// first `keep` characters.
Outcome scan_integer(ListCursor& cursor, Value& value);
Outcome scan_real(ListCursor& cursor, Value& value);
Outcome scan_text(ListCursor& cursor, std::size_t keep, Value& value);

// The usual real of a data record, read in place: an optional sign and
// digits with at most one decimal point, 15 significant digits at most,
// whose separator already lies in the input's buffer. Takes it (not the
// separator) and sets `value`; for anything else takes nothing and returns
// false, and scan_real reads the value character by character.
bool scan_fast_real(ListCursor& cursor, double& value);

// The same for an integer: an optional sign and at most 10 digits, of a
// magnitude up to 2147483647; sets value.integer and value.minus.
bool scan_fast_integer(ListCursor& cursor, Value& value);

// The same for the usual text of a data record, an unquoted one that does
// not begin with a digit: its first `keep` characters go to value.text.
bool scan_fast_text(ListCursor& cursor, std::size_t keep, Value& value);

}  // namespace textio
