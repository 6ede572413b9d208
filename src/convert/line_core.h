// The filter's work on one line: cut it, read its station, convert it and
// format what the options ask for. A line's output depends on that line and
// the options alone, so lines may be converted in any order or in parallel
// pieces, each with a Worker of its own, and joined in input order.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/csv_input.h"
#include "convert/line_fields.h"
#include "convert/options.h"
#include "convert/shown.h"
#include "convert/station.h"
#include "textio/fields/field_memo.h"
#include "textio/fields/layout_notation.h"

namespace convert {

// What one thread needs for the lines of one set of options; nothing in it
// is shared.
struct Worker {
  explicit Worker(const Options& o) : converter(converter_of(o)) {}

  utmgeo3d::Converter converter;  // made once, not for every line
  textio::FieldMemo memo;
  LineFields fields;
  Station station;
  CsvRow row;
};

// The longest input line, its line end excluded. A longer one is refused
// without being held whole, so memory stays the same whatever the input.
inline constexpr std::size_t kLongestLine = 65536;
inline constexpr Reason kLineTooLong = "line longer than 65536 bytes";
static_assert(kLongestLine == 65536, "kLineTooLong says the limit");
// The most reason_text() writes: a fixed reason, kept whole up to this
// room, and the field it quotes.
inline constexpr std::size_t kReasonRoom = 256 + kShownFieldRoom;
// Room the output of one line may take at most: the name and the rest
// fields (together at most a line, doubled by CSV quoting, and their
// quotes), the values (at most 16, each a field of at most kMaxLine and
// the 16 bytes its digits' block copy may pass it by), and the reason of
// an error row (doubled by CSV quoting too), and for a CSV row shorter
// than its header a comma for each column it lacks (the header is a line
// too).
inline constexpr std::size_t kLineOutRoom = 4 * kLongestLine + 1024;
static_assert(kLineOutRoom >= 2 * kLongestLine + 4 +
                                  16 * (textio::kMaxLine + 16) +
                                  2 * kReasonRoom + 2 + kLongestLine + 1,
              "a line's output fits its room whatever its bytes");

// What became of one line.
struct LineResult {
  std::size_t size = 0;  // bytes written at `out`
  LineError error;       // set when the line was not converted
};

// Converts `line` (without its line feed) into `out`, which has room for
// kLineOutRoom bytes: the output line(s), a comment passed on, the error
// line of the format, or nothing.
LineResult convert_line(const Options& o, Worker& w, std::string_view line,
                        char* out);

// The error line of the format for a line refused as too long before it
// was read; nothing for records.
LineResult too_long_line(const Options& o, char* out);

// The CSV header row; empty for the other formats.
std::size_t header(const Options& o, char* out);

// The reason in words, as standard error and the error lines give it, the
// field quoted as shown_field() shows it; `out` has room for kReasonRoom
// bytes.
std::size_t reason_text(const LineError& error, char* out);

}  // namespace convert
