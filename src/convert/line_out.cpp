#include "convert/line_out.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "textio/fields/field.h"
#include "textio/fields/field_fast.h"
#include "textio/fields/layout_notation.h"

namespace convert {
namespace {

// The fast field's widest: values up to 10^13 m at 4 decimals fit it.
constexpr int kQuickWidth = 19;
// The widest field the careful writer takes, for the rare value beyond.
constexpr int kWidestField = static_cast<int>(textio::kMaxLine) - 1;

// The field of `x` at `d` decimals in `width` positions, into `field`
// (which has kFieldSlack bytes to spare), without its leading blanks;
// empty when it shows asterisks.
std::string_view trimmed(const char* field, std::size_t width) {
  std::size_t first = 0;
  while (first < width && field[first] == ' ') ++first;
  if (field[first] == '*') return {};
  return {field + first, width - first};
}

}  // namespace

void LineOut::copy_digits(const char* digits, int count) {
  // Whole blocks of 16, which the room after a line allows and the slot's
  // 16 trailing bytes cover; only `count` of them are kept.
  if (count <= 16) {
    std::memcpy(o_, digits, 16);
  } else {
    std::memcpy(o_, digits, static_cast<std::size_t>(count));
  }
  o_ += count;
}

bool LineOut::real(double x, int d) {
  // The digits of the F field's fast path, N = the magnitude at d decimals,
  // laid out without the blanks that right-align them in a field.
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  if (std::isfinite(x) && d <= textio::kFastMaxDecimals) {
    textio::FieldMemo::Slot& slot = memo_.slot(bits, d);
    if (slot.bits != bits || slot.decimals != d) {
      textio::fill_slot(slot, bits, d);
    }
    if (slot.length != textio::FieldMemo::kTooWide) {
      if (std::signbit(x)) put('-');
      // A 0 before the point when N has no whole digits.
      const int whole = slot.length > d ? slot.length - d : 1;
      const char* const point = slot.digits.data() + 24 - d;
      copy_digits(point - whole, whole);
      if (d > 0) {
        put('.');
        copy_digits(point, d);
      }
      return true;
    }
  }
  // Both fields outlive `shown`, which points into one of them.
  char quick[kQuickWidth + textio::kFieldSlack];
  char wide[textio::kMaxLine];
  std::string_view shown =
      trimmed(quick, textio::format_f_fast(x, kQuickWidth, d, quick, memo_));
  if (shown.empty()) {
    shown = trimmed(wide, textio::format_f(x, kWidestField, d, wide));
    if (shown.empty()) return false;
  }
  // No decimals: a whole number, without the point a field ends in.
  if (d == 0) shown.remove_suffix(1);
  text(shown);
  return true;
}

bool LineOut::dms(const utmgeo3d::Dms& parts, int d) {
  const bool negative = parts.degrees < 0 || parts.minus;
  std::uint32_t degrees = parts.degrees < 0
                              ? 0U - static_cast<std::uint32_t>(parts.degrees)
                              : static_cast<std::uint32_t>(parts.degrees);
  std::int32_t minutes = parts.minutes;
  double seconds = parts.seconds;
  char* const start = end();
  // Written a second time only after a carry: one copy of the writing, so
  // that it stays inline for every angle.
  for (;;) {
    if (negative) put('-');
    char digits[10];
    std::size_t n = 0;
    std::uint32_t rest = degrees;
    do {
      digits[n++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (n > 0) put(digits[--n]);
    put(':');
    put(static_cast<char>('0' + minutes / 10 % 10));
    put(static_cast<char>('0' + minutes % 10));
    put(':');
    // Seconds below 10 get a leading zero: SS.sss.
    char* const mark = end();
    if (!real(seconds, d)) return false;
    if (mark[1] == '.') {
      std::memmove(mark + 1, mark,
                   size() - static_cast<std::size_t>(mark - begin_));
      *mark = '0';
      ++o_;
    }
    // Seconds just short of 60 may round to 60 at d decimals: that is the
    // next whole minute, and 60 minutes the next whole degree, as a reader
    // of the angle expects (45:00:00, not 44:59:60). Seconds are below 60,
    // so shown as 60 they can only have rounded up to it.
    if (mark[0] != '6' || mark[1] != '0') [[likely]] {
      return true;
    }
    o_ = start;
    seconds = 0.0;
    if (++minutes == 60) {
      minutes = 0;
      ++degrees;
    }
  }
}

}  // namespace convert
