// Decimal digits two at a time, for the fields: one division by 100 gives
// two digits, looked up in a table of the pairs 00 to 99.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace textio {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// 10^0 to 10^9.
inline constexpr std::array<std::uint32_t, 10> kPowers32 = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The 8 digits of `v` < 10^8, leading zeros included, at `out`: the halves
// and quarters come from independent divisions, with no chain of them.
inline void write_8_digits(std::uint32_t v, char* out) {
  const std::uint32_t high = v / 10000;
  const std::uint32_t low = v % 10000;
  std::memcpy(out, kDigitPairs + 2 * std::size_t{high / 100}, 2);
  std::memcpy(out + 2, kDigitPairs + 2 * std::size_t{high % 100}, 2);
  std::memcpy(out + 4, kDigitPairs + 2 * std::size_t{low / 100}, 2);
  std::memcpy(out + 6, kDigitPairs + 2 * std::size_t{low % 100}, 2);
}

// Writes the digits of `v` (a single 0 for 0) so that they end just before
// `end`; returns where they begin.
inline char* write_digits_backwards(std::uint64_t v, char* end) {
  char* o = end;
  while (v >= 100) {
    o -= 2;
    std::memcpy(o, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (v >= 10) {
    o -= 2;
    std::memcpy(o, kDigitPairs + 2 * v, 2);
  } else {
    *--o = static_cast<char>('0' + v);
  }
  return o;
}

}  // namespace textio
