// What the header bytes of a convert_bytes input choose: the options of
// `utmgeo3d convert`, how the input reaches it, the shape of output they
// ask for, and the input lines made from the bytes after the header.
//
// Input: 8 header bytes, then the input lines.
//   0  bits 0-2 the input form (mod 6: utm, grads, degrees, dms, xyz, mgrs),
//      bits 3-4 the format (mod 3: text, csv, records), bit 5 --names,
//      bit 6 --strict, bit 7 the input as a named file
//   1  the --to forms, bit i the i-th of utm, grads, degrees, dms, xyz,
//      mgrs, scale, convergence (none: no --to)
//   2  bits 0-3 -p 0..12 (13..15: none), bit 4 "-" named for standard
//      input, bit 5 standard input a pipe, bit 6 values joined (--to=utm,
//      -p3), bit 7 --exact
//   3  --zone: 0 none, 1 auto, 2 nearest, else zone (b >> 1) % 60 + 1, or
//      with --exact (b >> 1) % 61 (0 is UPS); bit 0 south
//   4  bits 0-3 the length of a run of byte 5 (kStretch), bits 4-7 where it
//      goes, in fifteenths of the input; a line end makes a run of blanks
//   6  bits 0-2 how many times the whole input is repeated (kRepeats),
//      bits 3-6 --mgrs-digits 0..11 (12..15: none), bit 7 a ninth header
//      byte follows
//   7  bit 0 short option names (-f, -t, -z), bit 1 words in capitals,
//      bit 2 the zone's hemisphere as a band letter, bits 3-7 which one
//   8  (when bit 7 of byte 6 is set) how the input is read: bits 0-1 text,
//      or --input csv with a comma, a semicolon or a tab between cells;
//      bit 2 --decimal-comma (semicolons and tabs only), bit 3 --order
//      latlon (angles only), bit 4 --dms-letters (where DMS is written),
//      bit 5 a header row of the target's own before the input (name, the
//      form's usual columns, note), bit 6 the delimiter by its name
// Bits not named here are not read. Records are asked for only as the
// filter takes them: not for MGRS input (text instead), always with a zone
// number, never with --to, -p, --exact or --mgrs-digits. Options that do
// nothing together are not asked for either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert_shape.h"

namespace convert_case {

inline constexpr std::size_t kHeader = 8;

// The header's size: kHeader, or one more when byte 6 says so.
std::size_t header_size(const std::uint8_t* h);

enum class Source { standard_input, pipe, named_file };

struct Case {
  std::vector<std::string> args;  // without -j
  bool joined = false;            // values joined to their options
  Source source = Source::standard_input;
  // The header row put before the input; empty: none.
  std::string csv_header;
  convert_shape::Expect expect;
};

// The case the header_size(h) bytes at `h` choose.
Case case_of(const std::uint8_t* h);

// The input lines: the case's header row, then `body` with the run of one
// byte put in, repeated, at most 700 000 bytes and 512 line ends. Valid
// until the next call.
std::string_view input_of(const Case& c, const std::uint8_t* h,
                          std::string_view body);

}  // namespace convert_case
