// The same bytes read three ways through the two-ways harness of the tests
// (tests/textio/support/two_ways.h): whole, in the unit's 64 KiB blocks,
// where the fast readers take what they can; one byte per read, where every
// fast reader declines; and whole again with every fast path off. Each read
// must end alike in all three: outcome, message, failure line, items done,
// whether a value had begun, every variable bitwise, the line the next read
// starts on and the end mark; and the bytes left untaken must be the same.
// The first difference stops the target with the reads that differ.
//
// Input: byte 0 chooses keyboard answers (bit 0 clear) or data-file records
// (bit 0 set, bits 1 and 2 the record). Keyboard answers follow the
// dialog's read statements, one per read, three bits each from bytes 1 and
// 2, five in turn. The bytes after the first three are the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "textio/support/two_ways.h"
#include "textio/units/fast_paths.h"

namespace {

constexpr std::size_t kHeader = 3;

// The dialog's read statements in the harness's item letters: i integer,
// r real, t station name, L line input.
// clang-format off
constexpr const char* kKeyboard[8] = {
    "i",    // mode, zone, hemisphere, angle form, continuation
    "r",    // zone-assistance longitude, altitude
    "rrr",  // coordinates
    "iir",  // degrees, minutes, seconds
    "L",    // type, station name, file names
    "L",
    "L",
    "rrr",
};
constexpr const char* kRecords[4] = {
    "trrr",      // UTM and TRD records
    "rrr",       // GEO records in grads or decimal degrees
    "tiiriirr",  // GEO records in degrees, minutes, seconds
    "trrr",
};
// clang-format on

std::vector<std::string> script_from(const std::uint8_t* header) {
  if ((header[0] & 1u) != 0) return {kRecords[(header[0] >> 1) & 3u]};
  const unsigned bits = header[1] | (static_cast<unsigned>(header[2]) << 8);
  std::vector<std::string> script;
  for (std::size_t i = 0; i < 5; ++i) {
    script.emplace_back(kKeyboard[(bits >> (3 * i)) & 7u]);
  }
  return script;
}

[[noreturn]] void differ(const std::string& how) {
  std::fprintf(stderr, "reader_diff: %s\n", how.c_str());
  std::abort();
}

// Where the whole reading and the one with the fast paths off part.
std::string difference(const textio::two_ways::Run& fast,
                       const textio::two_ways::Run& careful,
                       const std::vector<std::string>& script) {
  const std::size_t n = std::min(fast.reads.size(), careful.reads.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (fast.reads[i] == careful.reads[i]) continue;
    return "read " + std::to_string(i + 1) + " (" + script[i % script.size()] +
           "):\n  fast paths:   " + textio::two_ways::describe(fast.reads[i]) +
           "\n  careful only: " + textio::two_ways::describe(careful.reads[i]);
  }
  if (fast.reads.size() != careful.reads.size()) {
    return std::to_string(fast.reads.size()) + " reads with the fast paths, " +
           std::to_string(careful.reads.size()) + " without";
  }
  return "left untaken: fast paths \"" + fast.rest + "\", careful only \"" +
         careful.rest + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < kHeader) return 0;
  const std::vector<std::string> script = script_from(data);
  const std::string_view input(reinterpret_cast<const char*>(data + kHeader),
                               size - kHeader);
  // Every read takes a byte, or ends the run at the end of the input.
  const std::size_t max_reads = input.size() + 2;

  const std::string by_byte =
      textio::two_ways::compare(input, script, max_reads);
  if (!by_byte.empty()) {
    differ("whole and one byte per read differ at " + by_byte);
  }
  const textio::two_ways::Run fast =
      textio::two_ways::read_whole(input, script, max_reads);
  textio::testing::set_fast_paths(false);
  const textio::two_ways::Run careful =
      textio::two_ways::read_whole(input, script, max_reads);
  textio::testing::set_fast_paths(true);
  if (!(fast == careful)) {
    differ("the fast paths on and off differ at " +
           difference(fast, careful, script));
  }
  return 0;
}
