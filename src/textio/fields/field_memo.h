// Digits of F fields worked out before, kept for the values that come again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace textio {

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

}  // namespace textio
