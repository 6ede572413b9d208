// Reads the same bytes two ways and captures everything the reads did, so
// that the fast paths (which take values and separators in place from the
// input's buffer) can be held against the careful ones:
//   whole:        the bytes come from a file in 64 KiB blocks, as a data
//                 file does, so the in-place readers take what they can;
//   byte by byte: a source delivers one byte per read, so the buffer never
//                 holds the next bytes and every in-place reader declines.
// No test framework here: a unit test and a differential fuzz target both
// build on it.
//
// A script is a list of reads, repeated in order until a read ends in
// `end` or `max_reads` reads have been made. Each read is a string of item
// letters:
//   i  an integer          r  a real
//   t  a text of 8 (a station name)
//   n  a text of 20 (a file name)
//   L  line input of 20 characters (alone in its read)
// Every variable starts at a value no input gives, so a variable left
// unchanged shows as "=".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textio/read/outcome.h"

namespace textio::two_ways {

// What one read did.
struct ReadResult {
  Outcome outcome = Outcome::ok;
  std::string message;             // of an error or end, else empty
  std::uint64_t failure_line = 0;  // of an error or end, else 0
  std::size_t items_done = 0;      // of an error or end, else 0
  bool value_begun = false;        // of an error or end, else false
  // The variables after the read, joined by "|": integers in decimal,
  // with " minus" when the minus flag is set but the sign does not show
  // it (-0), reals as the 16 hex digits of their bits, texts with their
  // padding, "=" for a variable left unchanged.
  std::string values;
  ReadNotes notes;               // what the read took on trust
  std::uint64_t line_after = 0;  // the line the next read starts on
  bool end_mark_after = false;
  friend bool operator==(const ReadResult&, const ReadResult&) = default;
};

// Every read of a run, and the bytes the reads left untaken.
struct Run {
  std::vector<ReadResult> reads;
  std::string rest;
  friend bool operator==(const Run&, const Run&) = default;
};

// The script over `bytes` read whole, and one byte per read.
Run read_whole(std::string_view bytes, std::span<const std::string> script,
               std::size_t max_reads);
Run read_byte_by_byte(std::string_view bytes,
                      std::span<const std::string> script,
                      std::size_t max_reads);

// One read, on one line, for messages.
std::string describe(const ReadResult& read);

// Reads `bytes` both ways; empty when the runs are identical, else where
// they first differ and how.
std::string compare(std::string_view bytes, std::span<const std::string> script,
                    std::size_t max_reads = 100000);

}  // namespace textio::two_ways
