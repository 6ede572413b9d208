// Lines with a layout: the items of a line, the layout notation parsed once
// at compile time, and the builder that puts each item in its field one
// descriptor at a time. Lines of the layout constants the program writes
// are built faster by layout_constant.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "textio/fields/field.h"
#include "textio/fields/layout_notation.h"
#include "textio/fields/out_item.h"

namespace textio {

// One data descriptor of a layout with the X blanks that stand before it.
struct Step {
  Descriptor field;
  std::uint16_t blanks;
};

// A layout such as "(5X,3F17.8)", flattened into its descriptor sequence
// and, for building lines in a single pass, into one step per item:
//   constexpr textio::Layout kCoordinates{"(5X,3F17.8)"};
// An invalid layout written this way does not compile.
class Layout {
 public:
  consteval explicit Layout(std::string_view notation) {
    const std::optional<DescriptorList> parsed = parse_layout(notation);
    if (!parsed) layout_notation_is_invalid();
    list_ = *parsed;
    std::uint16_t blanks = 0;
    for (std::size_t i = 0; i < list_.count; ++i) {
      const Descriptor& d = list_.items[i];
      if (d.kind == FieldKind::blanks) {
        blanks = static_cast<std::uint16_t>(blanks + d.width);
        continue;
      }
      steps_[step_count_++] = {d, blanks};
      blanks = 0;
      sized_by_items_ =
          sized_by_items_ || (d.kind == FieldKind::text && d.width == 0);
    }
  }

  constexpr std::span<const Descriptor> descriptors() const {
    return {list_.items.data(), list_.count};
  }
  // The data descriptors in order; X blanks after the last are dropped.
  constexpr std::span<const Step> steps() const {
    return {steps_.data(), step_count_};
  }
  // Whether a field is as long as its item (A without a width), so that
  // only the items tell how long the line gets.
  constexpr bool sized_by_items() const { return sized_by_items_; }

 private:
  // Not constexpr: reaching it while a layout constant is parsed stops the
  // compilation, with this name in the message.
  static void layout_notation_is_invalid() {}

  DescriptorList list_;
  std::array<Step, DescriptorList::kCapacity> steps_{};
  std::size_t step_count_ = 0;
  bool sized_by_items_ = false;
};

// Builds one line with `layout` into `out`, which has room for kMaxLine
// bytes: each data descriptor takes the next item, blanks from X are
// written only when a field follows them, and the line feed ends the line.
// Stops at the first data descriptor left without an item; items beyond
// the layout's data descriptors are not written. An item of the wrong kind
// for its descriptor is a caller's mistake and shows as asterisks. A text
// field that would not fit in kMaxLine ends the line before it. Returns the
// number of bytes, line feed included. The same as format_line_careful.
std::size_t format_line(const Layout& layout, std::span<const OutItem> items,
                        char* out);

// The careful twin of the line builders: the same line, put together one
// descriptor at a time with pending blanks as the notation describes it,
// each field written by its careful writer to exactly its width
// (format_i, format_f_careful, format_a). `out` has room for kMaxLine
// bytes; nothing after the line is touched.
std::size_t format_line_careful(const Layout& layout,
                                std::span<const OutItem> items, char* out);

// Room the builder of a layout constant's lines (build_line<kLayout> in
// layout_constant.h) needs: a line and the slack its fields may overwrite.
inline constexpr std::size_t kLineRoom = kMaxLine + 32;

}  // namespace textio
