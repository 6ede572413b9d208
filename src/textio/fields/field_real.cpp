// The F field (Fw.d). The magnitude is rounded twice: to 23 significant
// digits from its exact binary value (ties to even), then at d decimals,
// where only the first digit cut off decides. Both roads below produce N,
// the twice-rounded magnitude times 10^d, and lay it out in the field.
//
// Fast path, for w <= 19 and d <= 17 (all of the program's fields): the
// double is M * 2^e with an integer M of at most 53 bits, so m * 10^(d+1),
// cut to an integer, and the exact remainder behind it come out of one
// 128-bit multiplication and one shift; N's digits then come out eight at
// a time and are copied into the field in whole blocks.
// Careful path, for wider fields and more decimals: std::to_chars gives the
// 23 significant digits, correctly rounded with ties to even, and the cut is
// made on those digits, and the digit string is laid out left to right.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "textio/fields/asterisks.h"
#include "textio/fields/digit_pairs.h"
#include "textio/fields/field.h"
#include "textio/fields/field_fast.h"
#include "textio/fields/layout_notation.h"

namespace textio {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr int kSignificant = 23;

constexpr auto kPow10 = [] {
  std::array<U128, kSignificant> powers{};
  U128 power = 1;
  for (U128& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// 10^0 to 10^19, the powers a 64-bit integer holds.
constexpr auto kPow10x64 = [] {
  std::array<std::uint64_t, 20> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) {
    powers[i] = static_cast<std::uint64_t>(kPow10[i]);
  }
  return powers;
}();

// For v >= 1. 1233 / 4096 is just below log10(2), so `guess` is the digit
// count or one less.
int digit_count(std::uint64_t v) {
  const int guess = (64 - std::countl_zero(v)) * 1233 >> 12;
  return guess + (v >= kPow10x64[static_cast<std::size_t>(guess)] ? 1 : 0);
}

std::size_t asterisks(std::size_t w, char* out) {
  return fill_asterisks(out, w);
}

// Lays out N (`digits`, without leading zeros, empty for 0) in Fw.d.
std::size_t emit(bool negative, std::string_view digits, std::size_t w,
                 std::size_t d, char* out) {
  const std::size_t length = digits.size();
  const std::size_t whole = length > d ? length - d : 0;
  const std::size_t need = whole + 1 + d + (negative ? 1 : 0);
  if (need > w) return asterisks(w, out);
  std::size_t blanks = w - need;
  const bool zero = whole == 0 && blanks > 0;
  if (zero) --blanks;
  char* o = std::fill_n(out, blanks, ' ');
  if (negative) *o++ = '-';
  if (zero) *o++ = '0';
  o = std::copy_n(digits.data(), whole, o);
  *o++ = '.';
  const std::size_t behind = length - whole;
  o = std::fill_n(o, d - behind, '0');
  std::copy_n(digits.data() + whole, behind, o);
  return w;
}

std::size_t format_special(double x, std::size_t w, char* out) {
  const bool negative = std::signbit(x);
  std::string_view text = negative ? "-Infinity" : "+Infinity";
  if (std::isnan(x)) {
    text = "NaN";
  } else if (w < text.size()) {
    text = negative ? "-Inf" : "+Inf";
  }
  if (text.size() > w) return asterisks(w, out);
  char* o = std::fill_n(out, w - text.size(), ' ');
  std::memcpy(o, text.data(), text.size());
  return w;
}

// Whether rounding the magnitude to 23 significant digits carries into the
// first cut digit, `q`'s last. That happens when the fraction behind q,
// r / 2^s, consists of 9s up to the 23rd significant digit and what follows
// them rounds up: when 1 - r / 2^s <= 10^-n / 2, n being the count of
// fraction digits among the 23. At equality the tie goes to the even digit,
// which is the one after the carry since the digit before it is a 9.
bool carries_into_cut(std::uint64_t q, U128 r, int s) {
  if (r == 0) return false;
  const U128 gap = (U128{1} << s) - r;
  const U128 half = U128{1} << (s - 1);
  // q has at most 19 digits, so n >= 4, and 10^4 > 2^13: a gap this wide
  // never carries. That settles nearly every value without the product.
  if (gap > (half >> 13)) return false;
  const int n = kSignificant - digit_count(q);
  U128 product = 0;
  if (__builtin_mul_overflow(gap, kPow10[static_cast<std::size_t>(n)],
                             &product)) {
    return false;
  }
  return product <= half;
}

// m * 10^(d+1) cut to an integer (`cut`, its last digit the first digit
// cut off) and the fraction cut from it, r / 2^s, for m = mantissa * 2^e.
// False when the cut has 20 digits or more.
bool cut_any(std::uint64_t mantissa, int exponent, std::uint64_t ten_d1,
             U128& cut, U128& r, int& s) {
  r = 0;
  s = 0;
  cut = 0;
  if (exponent >= 0) {
    // From 2^64 on, 20 digits stand in front of the point.
    if (exponent > 63 - 52) return false;
    cut = U128{mantissa << exponent} * ten_d1;
  } else if (exponent > -128) {
    s = -exponent;
    const U128 product = U128{mantissa} * ten_d1;
    cut = product >> s;
    r = product & ((U128{1} << s) - 1);
  }
  return true;
}

// N for a fast field, or false when it has 19 digits or more, which no
// fast field holds.
bool scale_fast(double m, int d, std::uint64_t& scaled) {
  const auto bits = std::bit_cast<std::uint64_t>(m);
  const auto biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const std::uint64_t ten_d1 = kPow10x64[static_cast<std::size_t>(d) + 1];
  std::uint64_t cut = 0;
  if (exponent < 0 && exponent > -64) {
    // Magnitudes from 2^-11 to 2^53, nearly all the program writes: the
    // fraction cut off fits 64 bits, and so must the cut.
    const int s = -exponent;
    const U128 product = U128{mantissa} * ten_d1;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    if ((high >> s) != 0) return false;
    cut = (high << (64 - s)) | (low >> s);
    const std::uint64_t r = low & ((std::uint64_t{1} << s) - 1);
    if (cut >= kPow10x64[19]) return false;
    // Only a fraction whose first 14 bits are ones can carry (see
    // carries_into_cut); with fewer bits than 14 none does.
    if (s >= 14 && (r >> (s - 14)) == 0x3FFF && cut != 0 &&
        carries_into_cut(cut, r, s)) {
      ++cut;
    }
  } else {
    U128 q = 0;
    U128 r = 0;
    int s = 0;
    if (!cut_any(mantissa, exponent, ten_d1, q, r, s)) {
      return false;
    }
    // Then N would have 19 digits or more, which no fast field holds.
    if (q >= kPow10[19]) return false;
    cut = static_cast<std::uint64_t>(q);
    if (cut != 0 && carries_into_cut(cut, r, s)) ++cut;
  }
  // The first digit cut off decides. A cut of 0 is left as it is: below one
  // unit of the first cut digit, the 23-digit rounding can lift the
  // magnitude to that unit but no further, and the field shows zero.
  scaled = (cut + 5) / 10;
  return true;
}

// N from the 23 significant digits of `m` > 0 into `digits` (room for
// kMaxLine); false when N alone is at least w digits long.
bool scale_careful(double m, std::size_t w, std::size_t d, char* digits,
                   std::size_t& length) {
  // "D.DDDDDDDDDDDDDDDDDDDDDe-XXX" at most.
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, m, std::chars_format::scientific,
                    kSignificant - 1)
          .ptr;
  char significant[kSignificant];
  significant[0] = text[0];
  std::memcpy(significant + 1, text + 2, kSignificant - 1);
  const char* e = text + kSignificant + 1;  // the 'e'
  int exponent = 0;
  std::from_chars(e + 2, end, exponent);
  if (e[1] == '-') exponent = -exponent;
  // Digits of N before the cut's carry.
  const long kept = exponent + static_cast<long>(d) + 1;
  length = 0;
  if (kept >= static_cast<long>(w)) return false;
  if (kept < 0) return true;  // the first cut digit is a leading zero
  const auto count = static_cast<std::size_t>(kept);
  for (; length < count; ++length) {
    digits[length] = length < kSignificant ? significant[length] : '0';
  }
  if (count >= kSignificant || significant[count] < '5') return true;
  std::size_t i = count;
  for (; i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
  if (i > 0) {
    ++digits[i - 1];
  } else {
    std::memmove(digits + 1, digits, length++);
    digits[0] = '1';
  }
  return true;
}

}  // namespace

void fill_slot(FieldMemo::Slot& slot, std::uint64_t bits, int d) {
  slot.bits = bits;
  slot.decimals = d;
  std::uint64_t n = 0;
  if (!scale_fast(std::bit_cast<double>(bits), d, n)) {
    slot.length = FieldMemo::kTooWide;
    return;
  }
  slot.length = n == 0 ? 0 : digit_count(n);
  // The last 8 digits at once; the few before them (for the program's
  // fields, 1 to 8) two at a time.
  constexpr std::uint64_t k8 = 100000000;
  char* const digits = slot.digits.data();
  std::memset(digits, '0', 16);
  write_8_digits(static_cast<std::uint32_t>(n % k8), digits + 16);
  if (n >= k8) write_digits_backwards(n / k8, digits + 16);
}

std::size_t format_f_fast(double x, int w, int d, char* out, FieldMemo& memo) {
  if (!fast_f(x, w, d) || !fast_paths_on()) [[unlikely]] {
    return format_f_careful(x, w, d, out);
  }
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  return fast_field(x, w, d, memo.slot(bits, d), out);
}

std::size_t format_f(double x, int w, int d, char* out) {
  if (!fast_f(x, w, d) || !fast_paths_on())
    return format_f_careful(x, w, d, out);
  char field[kFastMaxWidth + kFieldSlack];
  FieldMemo::Slot slot;
  const std::size_t width = fast_field(x, w, d, slot, field);
  std::memcpy(out, field, width);
  return width;
}

std::size_t format_f_careful(double x, int w, int d, char* out) {
  const auto width = static_cast<std::size_t>(w);
  const auto decimals = static_cast<std::size_t>(d);
  if (!std::isfinite(x)) return format_special(x, width, out);
  char digits[kMaxLine + 1];
  std::size_t length = 0;
  if (x != 0 && !scale_careful(std::fabs(x), width, decimals, digits, length)) {
    return asterisks(width, out);
  }
  return emit(std::signbit(x), {digits, length}, width, decimals, out);
}

}  // namespace textio
