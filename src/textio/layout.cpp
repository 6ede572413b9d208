#include "textio/layout.h"

#include <algorithm>
#include <cstring>

#include "textio/field.h"

namespace textio {
namespace {

static_assert(kLineRoom >= kMaxLine + kFieldSlack);

// Positions the field of `descriptor` takes with `item`.
std::size_t field_width(const Descriptor& descriptor, const OutItem& item) {
  if (descriptor.width != 0) return descriptor.width;
  return item.kind() == OutItem::Kind::text ? item.text().size() : 1;
}

// Copies a text of any length without a call for the short ones, which
// are nearly all of them (station names, tags, separators).
void copy_text(std::string_view text, char* out) {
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
std::size_t text_field(std::string_view text, std::size_t w, char* out) {
  if (w <= text.size()) {
    copy_text(text.substr(0, w), out);
  } else {
    blanks_in_line(w - text.size(), out);
    copy_text(text, out + w - text.size());
  }
  return w;
}

// Writes the field of `descriptor` with `item`; may overwrite up to
// kFieldSlack bytes after it.
std::size_t write_field(const Descriptor& descriptor, const OutItem& item,
                        char* out, FieldMemo& memo) {
  const int w = descriptor.width;
  switch (descriptor.kind) {
    case FieldKind::integer:
      if (item.kind() != OutItem::Kind::integer) break;
      return format_i_in_line(item.integer(), item.minus(), w, out);
    case FieldKind::real:
      if (item.kind() != OutItem::Kind::real) break;
      return format_f_in_line(item.real(), w, descriptor.decimals, out, memo);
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
  const std::size_t width = field_width(descriptor, item);
  std::memset(out, '*', width);
  return width;
}

}  // namespace

std::size_t build_line(const Layout& layout, std::span<const OutItem> items,
                       char* out, FieldMemo& memo) {
  const std::span<const Step> steps = layout.steps();
  const std::size_t count = std::min(steps.size(), items.size());
  // The parser holds a layout's fixed widths to a line; only a field as
  // long as its item can ask for more.
  const bool may_overflow = layout.sized_by_items();
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Step& step = steps[i];
    const OutItem& item = items[i];
    // Only a text longer than the line can hold gets here; the line ends
    // before it rather than run past the caller's room.
    if (may_overflow &&
        length + step.blanks + field_width(step.field, item) > kMaxLine - 1) {
      break;
    }
    blanks_in_line(step.blanks, out + length);
    length += step.blanks;
    length += write_field(step.field, item, out + length, memo);
  }
  out[length++] = '\n';
  return length;
}

std::size_t format_line(const Layout& layout, std::span<const OutItem> items,
                        char* out) {
  char line[kLineRoom];
  FieldMemo memo;
  const std::size_t length = build_line(layout, items, line, memo);
  std::memcpy(out, line, length);
  return length;
}

}  // namespace textio
