#include "textio/layout.h"

#include <cstring>

#include "textio/field.h"

namespace textio {
namespace {

// Positions the field of `descriptor` takes with `item`.
std::size_t field_width(const Descriptor& descriptor, const OutItem& item) {
  if (descriptor.width != 0) return descriptor.width;
  return item.kind() == OutItem::Kind::text ? item.text().size() : 1;
}

std::size_t write_field(const Descriptor& descriptor, const OutItem& item,
                        char* out) {
  const int w = descriptor.width;
  switch (descriptor.kind) {
    case FieldKind::integer:
      if (item.kind() != OutItem::Kind::integer) break;
      return format_i(item.integer(), item.minus(), w, out);
    case FieldKind::real:
      if (item.kind() != OutItem::Kind::real) break;
      return format_f(item.real(), w, descriptor.decimals, out);
    case FieldKind::text:
      if (item.kind() != OutItem::Kind::text) break;
      return w == 0 ? format_a(item.text(), out)
                    : format_a(item.text(), w, out);
    case FieldKind::blanks:
      break;
  }
  const std::size_t width = field_width(descriptor, item);
  std::memset(out, '*', width);
  return width;
}

}  // namespace

std::size_t format_line(const Layout& layout, std::span<const OutItem> items,
                        char* out) {
  std::size_t length = 0;
  std::size_t pending = 0;
  std::size_t next = 0;
  for (const Descriptor& descriptor : layout.descriptors()) {
    if (descriptor.kind == FieldKind::blanks) {
      pending += descriptor.width;
      continue;
    }
    if (next == items.size()) break;
    const OutItem& item = items[next++];
    // Only a text longer than the line can hold gets here; the line ends
    // before it rather than run past the caller's room.
    if (length + pending + field_width(descriptor, item) > kMaxLine - 1) {
      break;
    }
    std::memset(out + length, ' ', pending);
    length += pending;
    pending = 0;
    length += write_field(descriptor, item, out + length);
  }
  out[length++] = '\n';
  return length;
}

}  // namespace textio
