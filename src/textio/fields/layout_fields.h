// Writing one field of a line being built: each function may overwrite up
// to kFieldSlack bytes after its field, which the line's later fields (or
// the slack after the line) cover. Shared by the line builders of layout.h and
// layout_constant.h.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "textio/fields/asterisks.h"
#include "textio/fields/field.h"
#include "textio/fields/layout_notation.h"
#include "textio/fields/out_item.h"

namespace textio {

// Positions the field of `descriptor` takes with `item`.
inline std::size_t field_width(const Descriptor& descriptor,
                               const OutItem& item) {
  if (descriptor.width != 0) return descriptor.width;
  return item.kind() == OutItem::Kind::text ? item.text().size() : 1;
}

// Copies a text of any length without a call for the short ones, which
// are nearly all of them (station names, tags, separators).
inline void copy_text(std::string_view text, char* out) {
  const char* in = text.data();
  const std::size_t n = text.size();
  if (n > 16) {
    std::memcpy(out, in, n);
  } else if (n >= 8) {
    // Two overlapping 8-byte moves cover 8 to 16 bytes.
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n > 0) {
    out[0] = in[0];
    out[n / 2] = in[n / 2];
    out[n - 1] = in[n - 1];
  }
}

// A text in `w` positions: its first w characters, or right-aligned.
inline std::size_t text_field(std::string_view text, std::size_t w, char* out) {
  if (w <= text.size()) {
    copy_text(text.substr(0, w), out);
  } else {
    fast_blanks(w - text.size(), out);
    copy_text(text, out + w - text.size());
  }
  return w;
}

// The field of `descriptor` with `item`. An item of another kind than its
// descriptor's shows as asterisks.
inline std::size_t write_field(const Descriptor& descriptor,
                               const OutItem& item, char* out,
                               FieldMemo& memo) {
  const int w = descriptor.width;
  switch (descriptor.kind) {
    case FieldKind::integer:
      if (item.kind() != OutItem::Kind::integer) break;
      return format_i_fast(item.integer(), item.minus(), w, out);
    case FieldKind::real:
      if (item.kind() != OutItem::Kind::real) break;
      return format_f_fast(item.real(), w, descriptor.decimals, out, memo);
    case FieldKind::text:
      if (item.kind() != OutItem::Kind::text) break;
      if (w == 0) {
        copy_text(item.text(), out);
        return item.text().size();
      }
      return text_field(item.text(), descriptor.width, out);
    case FieldKind::blanks:
      break;
  }
  return fill_asterisks(out, field_width(descriptor, item));
}

}  // namespace textio
