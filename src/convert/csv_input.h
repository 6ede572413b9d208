// CSV input: the header row chooses the columns, and each row then gives
// the fields of a station in the order the text lines give them, so that
// both are read, converted and written by the same code.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/csv_columns.h"
#include "convert/csv_record.h"
#include "convert/line_fields.h"
#include "convert/options.h"
#include "convert/station.h"

namespace convert {

// The columns of one CSV input, from its header row.
struct CsvLayout {
  ColumnMap map;
  std::vector<std::string> header;  // the header's cells, as values
  // The columns that hold no part of the station, in order: kept beside
  // the values in the output.
  std::vector<std::size_t> others;
  bool has_name() const { return map.at(Role::name) != ColumnMap::kNone; }
};

// Reads the header row (a byte order mark before it skipped) into
// `layout`; a complaint when it names no usable column.
std::optional<std::string> read_header(std::string_view line, const Options& o,
                                       CsvLayout& layout);

// What one thread needs for the rows it reads.
struct CsvRow {
  CsvRecord record;
  // Room for the coordinates whose decimal comma became a point.
  std::array<std::string, 3> numbers;
  // The cells those were made from, as typed.
  std::array<std::string_view, 3> typed;
  std::string rest;  // the other cells, as the output writes them
};

// Cuts a row of the input `o.csv` describes and lays the station's cells
// into `fields` ([name] [zone] three coordinates, a height left out when
// empty), the other cells into `row.rest`: joined by blanks for text
// output, each after a comma and quoted as needed for CSV output. `blank`
// is set for a row with no cell filled, which holds no station.
LineError row_fields(const Options& o, std::string_view line, CsvRow& row,
                     LineFields& fields, bool& blank);

// The name cell of the row last cut; empty when the input has none.
std::string_view row_name(const Options& o, const CsvRow& row);

// `error` with its field moved into `line` when it points into the row's
// own room (a decimal comma made a point, doubled quotes made single), as
// its reason must outlive the next row: the field as typed, or none. A
// header name, which lasts the input, stays.
LineError anchored(const Options& o, const LineError& error,
                   std::string_view line, const CsvRow& row);

}  // namespace convert
