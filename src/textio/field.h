// The fixed-width fields of a line with a layout: how an integer (Iw), a
// real (Fw.d) or a text (A, Aw) becomes the characters of its field. Every
// field writes exactly its width and returns it; nothing is allocated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace textio {

// Iw: `n` right-aligned in `w` positions, with "-" in front when `n` is
// negative or `minus` is set (the "-0" of a zero that belongs to a negative
// value). A sign counts as a position; w asterisks when it does not fit.
std::size_t format_i(std::int32_t n, bool minus, int w, char* out);

// Fw.d, for 1 <= w < kMaxLine and d >= 0: the magnitude rounded to 23
// significant digits from its exact binary value (ties to even), then cut
// at `d` decimals where only the first digit cut off decides (5 or more
// rounds away from zero); "-" whenever the sign bit is set, a 0 before the
// point only when there is room, w asterisks when the number does not fit;
// NaN and the infinities in forms chosen by the width.
std::size_t format_f(double x, int w, int d, char* out);

// The same field worked out from a 23-digit std::to_chars conversion.
// format_f takes this careful path only where its integer fast path does
// not reach (w above 19 or d above 17); it is exposed so that tests can hold
// the two paths against each other and against an exact reference.
std::size_t format_f_careful(double x, int w, int d, char* out);

// Room past the end of a field that the *_in_line variants may overwrite:
// they lay blanks down in whole 16- and 32-byte stores, which a line being
// built left to right covers again with its later fields.
inline constexpr std::size_t kFieldSlack = 32;

// The digits of fast F fields worked out before: a value that comes again
// with the same decimals is not worked out again. The program writes most
// values twice, on the console and into a record, and often with the same
// decimals. A slot is found by the exact bits of the magnitude and d.
class FieldMemo {
 public:
  static constexpr int kTooWide = -1;
  struct Slot {
    std::uint64_t bits = 0;  // of the magnitude
    int decimals = -1;       // none: the slot is empty
    int length = 0;          // N's digits, or kTooWide for 19 and more
    // N to 24 places; the 16 blanks after them are never overwritten and
    // let the field be copied in whole blocks.
    std::array<char, 40> digits = [] {
      std::array<char, 40> blanks{};
      blanks.fill(' ');
      return blanks;
    }();
  };

  Slot& slot(std::uint64_t bits, int decimals) {
    const std::uint64_t key = bits + static_cast<std::uint64_t>(decimals);
    return slots_[(key * 0x9E3779B97F4A7C15) >> (64 - kSlotBits)];
  }

 private:
  static constexpr int kSlotBits = 6;
  std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

// format_f and format_i for a caller whose buffer has kFieldSlack bytes
// to spare after the field; what they leave there is not part of it.
std::size_t format_f_in_line(double x, int w, int d, char* out,
                             FieldMemo& memo);
std::size_t format_i_in_line(std::int32_t n, bool minus, int w, char* out);

// `count` blanks, and up to 15 more bytes after them overwritten.
inline void blanks_in_line(std::size_t count, char* out) {
  constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  for (std::size_t i = 0; i < count; i += sizeof kBlanks) {
    std::memcpy(out + i, kBlanks, sizeof kBlanks);
  }
}

// A: the text as it is, trailing blanks included.
std::size_t format_a(std::string_view text, char* out);

// Aw: the text right-aligned in `w` positions, or its first `w` characters
// when it is longer.
std::size_t format_a(std::string_view text, int w, char* out);

}  // namespace textio
