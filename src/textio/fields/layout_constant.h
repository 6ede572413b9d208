// Lines of a layout constant known while the program compiles: its steps
// are laid down one after the other, each with its kind, width and blanks
// fixed, so that building a line neither loops nor dispatches on kinds.
// The bytes are those of format_line_careful, which takes over for the
// lines this one does not build: lines with fewer items than fields, and
// texts too long for a line, neither of which the program writes.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "textio/fields/field.h"
#include "textio/fields/field_fast.h"
#include "textio/fields/layout.h"
#include "textio/fields/layout_fields.h"
#include "textio/units/fast_paths.h"

namespace textio {

static_assert(kLineRoom >= kMaxLine + kFieldSlack);

namespace detail {

template <Step kStep>
std::size_t put_step(const OutItem& item, char* out, FieldMemo& memo) {
  fast_blanks(kStep.blanks, out);
  constexpr Descriptor kField = kStep.field;
  if constexpr (kField.kind == FieldKind::real &&
                kField.width <= kFastMaxWidth &&
                kField.decimals <= kFastMaxDecimals) {
    if (item.kind() == OutItem::Kind::real) {
      return kStep.blanks + format_f_fixed<kField.width, kField.decimals>(
                                item.real(), out + kStep.blanks, memo);
    }
  }
  if constexpr (kField.kind == FieldKind::integer &&
                kField.width <= kFastIntegerMaxWidth) {
    if (item.kind() == OutItem::Kind::integer) {
      return kStep.blanks + fast_i_field(item.integer(), item.minus(),
                                         kField.width, out + kStep.blanks);
    }
  }
  return kStep.blanks + write_field(kField, item, out + kStep.blanks, memo);
}

// Whether the line holds every field with these items: always, unless a
// field is as long as its item.
template <const Layout& kLayout, std::size_t... I>
bool line_holds(std::span<const OutItem> items, std::index_sequence<I...>) {
  if constexpr (!kLayout.sized_by_items()) {
    return true;
  } else {
    constexpr std::span<const Step> kSteps = kLayout.steps();
    constexpr std::size_t kFixed =
        (std::size_t{0} + ... + (kSteps[I].blanks + kSteps[I].field.width));
    const std::size_t sized =
        (std::size_t{0} + ... +
         (kSteps[I].field.width == 0 ? field_width(kSteps[I].field, items[I])
                                     : 0));
    return kFixed + sized <= kMaxLine - 1;
  }
}

}  // namespace detail

// Builds the line of the layout constant kLayout with `items` into `out`,
// where it will be sent: `out` has room for kLineRoom bytes, and what ends
// up after the line feed is not part of the line. `memo` keeps the digits
// of F fields for values that come again. The bytes are those of
// format_line(kLayout, items, ...).
template <const Layout& kLayout>
std::size_t build_line(std::span<const OutItem> items, char* out,
                       FieldMemo& memo) {
  constexpr std::size_t kCount = kLayout.steps().size();
  constexpr auto kIndices = std::make_index_sequence<kCount>{};
  if (items.size() < kCount || !fast_paths_on() ||
      !detail::line_holds<kLayout>(items.first(kCount), kIndices)) {
    return format_line_careful(kLayout, items, out);
  }
  count_fast_path(FastPath::layout_constant);
  std::size_t length = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((length +=
      detail::put_step<kLayout.steps()[I]>(items[I], out + length, memo)),
     ...);
  }
  (kIndices);
  out[length++] = '\n';
  return length;
}

}  // namespace textio
