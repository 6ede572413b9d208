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
#include "convert/station.h"
#include "textio/fields/field_memo.h"

namespace convert {

// What one thread needs for its lines; nothing in it is shared.
struct Worker {
  textio::FieldMemo memo;
  LineFields fields;
  Station station;
  CsvRow row;
};

// The longest input line, line feed excluded. A longer one is refused
// without being held whole, so memory stays the same whatever the input.
inline constexpr std::size_t kLongestLine = 65536;
// Room the output of one line may take at most: the name and the rest
// fields (each at most a whole line, doubled by CSV quoting) and the
// values.
inline constexpr std::size_t kLineOutRoom = 4 * kLongestLine + 1024;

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

// The error line of the format for a line refused before it was read (too
// long); nothing for records.
std::size_t error_line(const Options& o, const LineError& error, char* out);

// The CSV header row; empty for the other formats.
std::size_t header(const Options& o, char* out);

// The reason in words, as standard error and the error lines give it.
std::size_t reason_text(const LineError& error, char* out);

}  // namespace convert
