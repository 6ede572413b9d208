/*
 * Hands the line to the careful builder, so `out` needs no slack.
 */
#include "textio/fields/layout.h"

namespace textio {

std::size_t format_line(const Layout& layout, std::span<const OutItem> items,
                        char* out) {
  return format_line_careful(layout, items, out);
}

}  // namespace textio
