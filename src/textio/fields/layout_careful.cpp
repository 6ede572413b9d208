// The careful line builder: the notation's own steps, one descriptor at a
// time, each field written to exactly its width by its careful writer. The
// fast builders (layout.cpp, layout_constant.h) are held against it.
#include <cstring>

#include "textio/fields/asterisks.h"
#include "textio/fields/field.h"
#include "textio/fields/layout.h"

namespace textio {
namespace {

// Positions the field of `d` takes with `item`: its width, or the item's
// length for A without a width (1 for an item of another kind).
std::size_t careful_width(const Descriptor& d, const OutItem& item) {
  if (d.width != 0) return d.width;
  return item.kind() == OutItem::Kind::text ? item.text().size() : 1;
}

// The field of `d` with `item`; asterisks when the item is of another kind.
std::size_t careful_field(const Descriptor& d, const OutItem& item, char* out) {
  const int w = d.width;
  switch (d.kind) {
    case FieldKind::integer:
      if (item.kind() != OutItem::Kind::integer) break;
      return format_i(item.integer(), item.minus(), w, out);
    case FieldKind::real:
      if (item.kind() != OutItem::Kind::real) break;
      return format_f_careful(item.real(), w, d.decimals, out);
    case FieldKind::text:
      if (item.kind() != OutItem::Kind::text) break;
      return w == 0 ? format_a(item.text(), out)
                    : format_a(item.text(), w, out);
    case FieldKind::blanks:
      break;
  }
  return fill_asterisks(out, careful_width(d, item));
}

}  // namespace

std::size_t format_line_careful(const Layout& layout,
                                std::span<const OutItem> items, char* out) {
  std::size_t length = 0;
  std::size_t pending = 0;
  std::size_t next = 0;
  for (const Descriptor& d : layout.descriptors()) {
    if (d.kind == FieldKind::blanks) {
      pending += d.width;
      continue;
    }
    if (next == items.size()) break;
    const OutItem& item = items[next++];
    // A field that would not leave room for the line feed ends the line
    // before it.
    if (length + pending + careful_width(d, item) > kMaxLine - 1) break;
    std::memset(out + length, ' ', pending);
    length += pending;
    pending = 0;
    length += careful_field(d, item, out + length);
  }
  // Blanks from X that no field follows are dropped.
  out[length++] = '\n';
  return length;
}

}  // namespace textio
