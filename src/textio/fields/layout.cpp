#include "textio/fields/layout.h"

#include <algorithm>
#include <cstring>

#include "textio/fast_paths.h"
#include "textio/fields/field.h"
#include "textio/fields/layout_fields.h"

namespace textio {

static_assert(kLineRoom >= kMaxLine + kFieldSlack);

std::size_t build_line(const Layout& layout, std::span<const OutItem> items,
                       char* out, FieldMemo& memo) {
  if (!fast_paths_on()) return format_line_careful(layout, items, out);
  count_fast_path(FastPath::line_steps);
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
    fast_blanks(step.blanks, out + length);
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
